#include "game/Scenes/BonusObjects.h"

#include "engine/core/MathUtil.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/CoreGame/GameController.h"
#include "game/Scenes/HudSprites.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/StickerCardPrefabs.h"
#include "game/Scenes/UiLayout.h"

namespace game {

namespace {

constexpr glm::vec2 AnchorTopRight{1.0f, 1.0f};
constexpr glm::vec2 AnchorBottom{0.5f, 0.0f};
// The sticker's card about half a bonus shape wide (23 units); the 256-pixel icon (100 pixels per unit)
// that stands in when a card fails comes out a third wider.
constexpr float FigurineScale = 23.0f / StickerCardWidth;

// A short burst of sparks that does not loop.
engine::GameObject* MakeSparkBurst(const char* name, int count, float speed, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    auto* sparks = root->AddComponent<engine::ParticleSystem>();
    engine::ParticleMainModule& main = sparks->Main();
    main.duration = 0.3f;
    main.loop = false;
    main.startLifetime = engine::MinMaxValue::Range(0.4f, 0.8f);
    main.startSpeed = engine::MinMaxValue::Range(speed * 0.5f, speed);
    main.startSize = engine::MinMaxValue::Range(0.4f, 1.0f);
    main.startColor = {1.0f, 1.0f, 1.0f, 0.95f};  // white reads on the bright bonus picture too
    main.maxParticles = count;
    sparks->Emission().rateOverTime = 0.0f;
    sparks->Emission().bursts = {{0.0f, count}};
    sparks->SetShapeRadius(2.0f);
    return root;
}

void RegisterStickerVfx() {
    if (!engine::Prefabs::Has(StickerFlyStartVfxName))
        engine::Prefabs::Register(StickerFlyStartVfxName, [](engine::Transform* parent) {
            return MakeSparkBurst(StickerFlyStartVfxName, 24, 40.0f, parent);
        });
    if (!engine::Prefabs::Has(StickerCenterBounceVfxName))
        engine::Prefabs::Register(StickerCenterBounceVfxName, [](engine::Transform* parent) {
            return MakeSparkBurst(StickerCenterBounceVfxName, 32, 25.0f, parent);
        });
}

}  // namespace

void WireBonusObjects(Cube::GameController& controller, engine::Scene& scene, engine::Transform* hudRoot,
                      const PopupKit& kit) {
    RegisterStickerVfx();
    controller.StickerFlyStartVfxPrefab = StickerFlyStartVfxName;
    controller.StickerCenterBounceVfxPrefab = StickerCenterBounceVfxName;

    // At the shape's centre, in the plane of a flat shape as a level starts: the sticker hides among the
    // pieces and shows as they leave. A root of its own, so however the shape was turned, the next sticker
    // starts in that plane again. At the flight's start it is turned back to face the camera.
    engine::GameObject* figurine = scene.CreateGameObject("Figurine");
    figurine->GetTransform()->SetLocalEulerAngles(Cube::GameController::ShapeStartEuler);
    figurine->GetTransform()->SetLocalScale({FigurineScale, FigurineScale, 1.0f});
    controller.Figurine = figurine->GetTransform();
    controller.BonusStickerPresentationEulerOffset = engine::QuatToEulerDegrees(
        glm::inverse(engine::EulerDegreesToQuat(Cube::GameController::ShapeStartEuler)));
    if (!hudRoot) return;

    engine::ui::Button* album =
        engine::ui::CreateButton("AlbumButton", hudRoot, {150.0f, 150.0f}, "", HudSprite("album"));
    Place(album, {-110.0f, -270.0f}, AnchorTopRight);
    engine::ui::Image* badge = engine::ui::CreateImage("Badge", album->GetTransform(), {52.0f, 52.0f},
                                                       {1, 1, 1, 1}, HudSprite("badge"));
    badge->SetRaycastTarget(false);
    Place(badge, {-18.0f, -18.0f}, AnchorTopRight);
    album->OnClick().AddListener([self = engine::Ref<Cube::GameController>(&controller)] {
        if (self) self->OnShowAlbumPopup();
    });
    album->GetGameObject()->SetActive(false);  // the set-up shows it once stickers are unlocked
    badge->GetGameObject()->SetActive(false);
    controller.AlbumButton = album->GetGameObject();
    controller.AlbumButtonBadge = badge->GetGameObject();

    engine::ui::Text* caption = CreateLabel("BonusLevelText", hudRoot, "BONUS LEVEL", 64.0f, {700.0f, 90.0f},
                                            {0.0f, 330.0f}, AnchorBottom);
    caption->SetAlignment(engine::TextAnchor::MiddleCenter);
    caption->SetColor(KitGold);
    caption->GetGameObject()->SetActive(false);
    controller.BonusLevelText = caption->GetGameObject();

    // Over the whole screen but taking no pointer itself, so a tap anywhere still reaches the game.
    engine::ui::RectTransform* overlay = engine::ui::CreateUIObject("StickerCollectOverlay", hudRoot);
    overlay->StretchToParent();
    const KitButton collect = kit.Button("StickerCollectButton", overlay->GetTransform(), {440.0f, 150.0f},
                                         KitButtonStyle::Green, "Collect", {0.0f, 520.0f}, AnchorBottom);
    overlay->GetGameObject()->SetActive(false);
    controller.StickerCollectOverlay = overlay->GetGameObject();
    controller.StickerCollectButton = collect.button;
}

}  // namespace game
