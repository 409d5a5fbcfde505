/*
 * Makes the objects of the sticker reveal and offers them as prefab factories.
 * RegisterStickerCardPrefabs walks the configured albums and registers a factory for each new card
 * path; the picture is read and the card built only when that factory runs. StickerCardRegistry
 * starts this from Awake, so Services::GameMeta has to be set by then. The two effect functions
 * return factories around BuildBurst that differ in name, colour, particle count and speed.
 */
#include "game/Scenes/StickerCardPrefabs.h"

#include <memory>
#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Boot/Services.h"
#include "game/DataModel/Meta/GameMeta.h"

namespace game {

namespace {

engine::GameObject* BuildCard(const std::string& resourcesPath, const std::shared_ptr<engine::Mesh>& mesh,
                              engine::Transform* parent) {
    std::shared_ptr<engine::Texture> face = engine::Resources::Load<engine::Texture>(resourcesPath);
    // Checked before any object is created, so a failed load leaves nothing half built under the
    // parent.
    if (!face) {
        engine::Log::Warning("Sticker card \"" + resourcesPath + "\": its picture cannot be read");
        return nullptr;
    }
    auto material = std::make_shared<engine::Material>("Unlit", "StickerCard");
    material->SetTexture("_MainTex", face);

    engine::GameObject* root = engine::GameObject::Create("StickerCard", parent);
    engine::GameObject* body = engine::GameObject::Create("Card", root->GetTransform());
    // The scale goes on the child, so the root keeps its own scale free for whoever animates the
    // card. 1.9 / 2.375 is 0.8, the same ratio as the 256 x 320 picture, so the face is not
    // distorted.
    body->GetTransform()->SetLocalScale({StickerCardWidth, StickerCardHeight, 0.08f});
    body->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = body->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    // Shown in front of the shop's dialog.
    renderer->SetSortingLayer(engine::kSortingLayerAboveUI);
    return root;
}

engine::GameObject* BuildBurst(const char* name, engine::Transform* parent, glm::vec4 color, int count,
                               float speedMin, float speedMax) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* burst = object->AddComponent<engine::ParticleSystem>();
    auto& main = burst->Main();
    main.useUnscaledTime = true;
    // Building the effect shows nothing yet; it has to be told to play.
    main.playOnAwake = false;
    main.loop = false;
    main.duration = 0.3f;
    main.startLifetime = engine::MinMaxValue::Range(0.5f, 0.9f);
    main.startSpeed = engine::MinMaxValue::Range(speedMin, speedMax);
    main.startSize = engine::MinMaxValue::Range(0.04f, 0.1f);
    main.startColor = color;
    // The cap equals the burst size, so the whole burst fits: with a count of 30, all 30 particles
    // may be alive at once.
    main.maxParticles = count;
    // No steady stream: everything comes from the single burst at time 0. The particles live 0.5
    // to 0.9, so they outlast the 0.3 duration.
    burst->Emission().rateOverTime = 0.0f;
    burst->Emission().bursts = {{0.0f, count}};
    burst->Render().sortingLayer = engine::kSortingLayerAboveUI;
    burst->SetShapeRadius(0.3f);
    return object;
}

}  // namespace

void RegisterStickerCardPrefabs(const GameMeta& meta) {
    // One cube serves all the cards. Each factory captures the shared pointer, which keeps the
    // mesh alive after this function returns.
    const std::shared_ptr<engine::Mesh> mesh = engine::Mesh::CreateCube();
    for (const auto& album : meta.Stickers.Albums)
        for (const auto& sticker : album.Stickers) {
            const std::string path = engine::Resources::ToResourcesPath(sticker.PrefabPath);
            // A path that is already registered keeps its first factory, so stickers sharing a
            // path, or a second call, add nothing.
            if (path.empty() || engine::Prefabs::Has(path)) continue;
            engine::Prefabs::Register(
                path, [path, mesh](engine::Transform* parent) { return BuildCard(path, mesh, parent); });
        }
}

void StickerCardRegistry::Awake() {
    if (Services::GameMeta)
        RegisterStickerCardPrefabs(*Services::GameMeta);
    else
        engine::Log::Error("Sticker cards: no configuration; the chest shop reveals in 2D");
}

engine::PrefabFactory StickerFlyStartVfx() {
    return [](engine::Transform* parent) {
        return BuildBurst("StickerFlyStartVfx", parent, {1.0f, 0.82f, 0.25f, 1.0f}, 30, 2.0f, 5.0f);
    };
}

engine::PrefabFactory StickerCenterBounceVfx() {
    return [](engine::Transform* parent) {
        return BuildBurst("StickerCenterBounceVfx", parent, {1.0f, 0.97f, 0.85f, 1.0f}, 40, 3.0f, 7.0f);
    };
}

}  // namespace game
