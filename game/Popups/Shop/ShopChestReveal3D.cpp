// The 3D sticker reveal of the chest shop: the sticker's card is made in the world, moved in screen space
// (pixels and a depth in front of the camera) so that it arcs to the middle, bounces in depth, stays on
// show, then spins and flies off the top.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/Popups/Shop/ShopChestPopup.h"
#include "game/Popups/Shop/StickerRevealMath.h"

namespace Cube::Popups::Shop {

namespace {

constexpr const char* Tag = "[ShopChestPopup] ";

// Keeps the pixel position and swaps the depth, held at 0.1 or more so the point stays in front of
// the camera.
glm::vec3 WithDepth(glm::vec3 point, float depth) {
    return {point.x, point.y, std::max(depth, 0.1f)};
}

}  // namespace

// The first entry for a source wins. The pointer leads into ChestAnimationConfigs and holds only
// while that list is unchanged.
const ChestAnimationConfig* ShopChestPopup::GetChestAnimationConfig(StickerSource source) const {
    for (const ChestAnimationConfig& config : ChestAnimationConfigs)
        if (config.Source == source) return &config;
    return nullptr;
}

// An override above 0 is used as it is, so 0.5 gives 0.5; the default of -1 falls back to the
// popup's own value, which is raised to at least 0.01.
float ShopChestPopup::GetStage1Duration(const ChestAnimationConfig* config) const {
    if (config && config->Stage1DurationOverride > 0.0f) return config->Stage1DurationOverride;
    return std::max(Stage1Duration, 0.01f);
}

float ShopChestPopup::GetStage2Duration(const ChestAnimationConfig* config) const {
    if (config && config->Stage2DurationOverride > 0.0f) return config->Stage2DurationOverride;
    return std::max(Stage2Duration, 0.01f);
}

// Zero and negative heights are real settings, so no value can mean "unset"; the fallback applies
// only when the chest has no config.
float ShopChestPopup::GetStage1CurveHeight(const ChestAnimationConfig* config) const {
    return config ? config->Stage1CurveHeight : 120.0f;
}

// Whatever can rule out the 3D reveal is checked before the routine is made, so a false return
// leaves the routine untouched and no sticker object behind. On true, the new object belongs to
// AnimateSticker3D, which destroys it at its end.
bool ShopChestPopup::TryCreateAndAnimate3DSticker(const StickerTempData& selectedSticker,
                                                  StickerSource source,
                                                  const std::vector<StickerTempData>& stickers,
                                                  engine::Routine& routine) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Warning(std::string(Tag) + "No main camera found. Falling back to 2D reward flow.");
        return false;
    }
    const std::string path = engine::Resources::ToResourcesPath(selectedSticker.StickerData.PrefabPath);
    const engine::PrefabFactory* prefab =
        path.empty() || !engine::Prefabs::Has(path) ? nullptr : engine::Prefabs::Find(path);
    const ChestAnimationConfig* config = GetChestAnimationConfig(source);

    const engine::Transform* spawnPoint = config ? config->StickerSpawnPoint.Get() : nullptr;
    const glm::vec3 spawnPosition = spawnPoint ? spawnPoint->Position() : GetTransform()->Position();
    // The quaternion is written w first, so this is no rotation.
    const glm::quat spawnRotation = spawnPoint ? spawnPoint->Rotation() : glm::quat(1, 0, 0, 0);
    const engine::Transform* particlesPoint = config ? config->ParticlesSpawnPoint.Get() : nullptr;
    const glm::vec3 particlesPosition = particlesPoint ? particlesPoint->Position() : spawnPosition;
    const glm::quat particlesRotation = particlesPoint ? particlesPoint->Rotation() : spawnRotation;

    engine::GameObject* sticker = prefab ? engine::Prefabs::Instantiate(*prefab, nullptr) : nullptr;
    if (!sticker) {
        engine::Log::Warning(std::string(Tag) + "Failed to load sticker prefab: " + path +
                             ". Falling back to 2D.");
        return false;
    }
    sticker->GetTransform()->SetPositionAndRotation(spawnPosition, spawnRotation);
    sticker->SetName("ShopChestSticker3D");
    // The config is copied and the objects go in as references, because the routine runs on over
    // many frames after these local pointers are gone.
    routine = AnimateSticker3D(engine::Ref<engine::GameObject>(sticker), stickers,
                               config ? std::optional<ChestAnimationConfig>(*config) : std::nullopt,
                               engine::Ref<engine::Camera>(camera), particlesPosition, particlesRotation);
    return true;
}

engine::Routine ShopChestPopup::AnimateSticker3D(engine::Ref<engine::GameObject> stickerObj,
                                                 std::vector<StickerTempData> stickers,
                                                 std::optional<ChestAnimationConfig> config,
                                                 engine::Ref<engine::Camera> mainCamera,
                                                 glm::vec3 particleSpawnPosition,
                                                 glm::quat particleSpawnRotation) {
    // Points into the routine's own copy, which lives as long as the routine does.
    const ChestAnimationConfig* cfg = config ? &*config : nullptr;
    if (stickerObj && mainCamera) {
        engine::Transform* t = stickerObj->GetTransform();
        // World scale is read before the parent is dropped. Without a parent, local and world
        // scale are the same, so the steps below can simply write the local scale.
        const glm::vec3 startScale = t->LossyScale();
        const glm::quat startRotation = t->Rotation();
        t->SetParent(nullptr, true);
        t->SetLocalScale(startScale);
        glm::vec3 start = mainCamera->WorldToScreenPoint(t->Position());
        // A point behind the camera has no usable depth. The replacement also keeps start.z above
        // zero for the division that gives centerScale.
        if (start.z <= 0.0f) start.z = std::max(DefaultStartDepth, 0.1f);

        SpawnOptionalStickerVfx(StickerFlyStartVfxPrefab, particleSpawnPosition, particleSpawnRotation);

        const glm::ivec2 screen = mainCamera->ScreenSize();
        const glm::vec2 offset = cfg ? cfg->CenterScreenOffset : glm::vec2(0.0f);
        // With a 1080 by 1920 screen, no offset, a start depth of 12 and the default multiplier of
        // 0.42, the centre is (540, 960) at depth 5.04.
        const glm::vec3 center{offset.x + static_cast<float>(screen.x) / 2.0f,
                               offset.y + static_cast<float>(screen.y) / 2.0f,
                               std::max(start.z * CenterDepthMultiplier, 0.1f)};
        // Multiplied on the right, so the tilt turns about the sticker's own axes, whatever way it
        // was facing at the start.
        const glm::quat centerRotation = startRotation * engine::EulerDegreesToQuat(CenterTiltEuler);
        // Nearer by the depth ratio, so it looks CenterScaleMultiplier times its starting size.
        const glm::vec3 centerScale = startScale * CenterScaleMultiplier * (center.z / start.z);

        co_await AnimateStickerScreenSpace(stickerObj, mainCamera, start, center, startScale, centerScale,
                                           startRotation, centerRotation, GetStage1Duration(cfg),
                                           GetStage1CurveHeight(cfg), 0.0f);
        // The sticker may have been destroyed during the wait, so the reference is tested again
        // before use.
        if (stickerObj)
            SpawnOptionalStickerVfx(StickerCenterBounceVfxPrefab, stickerObj->GetTransform()->Position(),
                                    stickerObj->GetTransform()->Rotation());
        if (EnableCenterBounce)
            co_await PlayCenterBounce(stickerObj, mainCamera, center, centerScale, centerRotation);
        co_await engine::WaitForSecondsRealtime(StickerPresentDuration);

        if (stickerObj && mainCamera) {
            engine::Transform* st = stickerObj->GetTransform();
            // Read afresh rather than taken from center, so the flight starts where the sticker
            // now is, even if the camera moved in the meantime.
            glm::vec3 from = mainCamera->WorldToScreenPoint(st->Position());
            if (from.z <= 0.0f) from = center;
            // Ends 100 pixels above the top edge in the middle of the screen, without the chest's
            // centre offset, and at the depth it has now.
            const glm::vec3 target{static_cast<float>(screen.x) / 2.0f, static_cast<float>(screen.y) + 100.0f,
                                   std::max(from.z, 0.1f)};
            const glm::quat rotation = st->Rotation();
            // The sticker's own z axis in world space, fixed before the flight, so the card spins
            // within its own plane instead of tumbling.
            const glm::vec3 axis = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
            co_await AnimateStickerScreenSpace(stickerObj, mainCamera, from, target, st->LocalScale(),
                                               glm::vec3(0.0f), rotation, rotation, GetStage2Duration(cfg),
                                               0.0f, Stage2SpinDegrees, axis);
        }
    }
    // Reached also when the sticker or camera was missing or vanished on the way; the prize does
    // not depend on the animation.
    ApplyPrizeOnce(stickers);
    if (stickerObj) engine::Object::Destroy(stickerObj.Get());
}

// Moves the sticker between two screen points, where x and y are pixels and z is the depth in
// front of the camera. Each frame turns the current point into a world position again, so the path
// holds on screen even if the camera moves. It ends early, without the final pose, when the
// sticker or camera disappears.
engine::Routine ShopChestPopup::AnimateStickerScreenSpace(engine::Ref<engine::GameObject> stickerObj,
                                                          engine::Ref<engine::Camera> camera,
                                                          glm::vec3 startScreenPos, glm::vec3 targetScreenPos,
                                                          glm::vec3 startScale, glm::vec3 targetScale,
                                                          glm::quat startRotation, glm::quat targetRotation,
                                                          float duration, float arcHeight, float spinDegrees,
                                                          std::optional<glm::vec3> spinWorldAxis) {
    if (!stickerObj || !camera) co_return;
    // Keeps the division below from being by zero when a caller passes a duration of 0.
    duration = std::max(duration, 0.0001f);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (!stickerObj || !camera) co_return;
        // Unscaled time, since the paused game would otherwise leave this loop without progress.
        elapsed += engine::Time::UnscaledDeltaTime();
        const float e = RevealMath::Ease(elapsed / duration);
        engine::Transform* t = stickerObj->GetTransform();
        t->SetPosition(camera->ScreenToWorldPoint(
            RevealMath::ScreenPointAt(startScreenPos, targetScreenPos, e, arcHeight)));
        t->SetLocalScale(startScale + (targetScale - startScale) * e);
        // The spin follows the same easing as the move: at e = 0.5 a spin of 360 degrees has
        // turned 180.
        t->SetRotation(RevealMath::WithSpin(glm::slerp(startRotation, targetRotation, e), e * spinDegrees,
                                            spinWorldAxis));
        co_await engine::NextFrame();
    }
    if (!stickerObj || !camera) co_return;
    engine::Transform* t = stickerObj->GetTransform();
    // Frames rarely add up to the exact duration, so the end pose is set outright. The next stage
    // takes its start from these same values and would otherwise show a jump.
    t->SetPosition(camera->ScreenToWorldPoint(targetScreenPos));
    t->SetLocalScale(targetScale);
    t->SetRotation(RevealMath::WithSpin(targetRotation, spinDegrees, spinWorldAxis));
}

// Three equal legs: away from the camera, closer than the centre, then back to it. A centre depth
// of 5.04 gives about 5.75, then 4.13, then 5.04 with the default multipliers, at 0.08 seconds a
// leg for a duration of 0.24. Depth and scale work in the same direction, so the sticker looks
// smaller, then larger.
engine::Routine ShopChestPopup::PlayCenterBounce(engine::Ref<engine::GameObject> stickerObj,
                                                 engine::Ref<engine::Camera> camera,
                                                 glm::vec3 centerScreenPos, glm::vec3 centerScale,
                                                 glm::quat centerRotation) {
    if (!stickerObj) co_return;
    const glm::vec3 back = WithDepth(centerScreenPos, centerScreenPos.z * CenterBounceBackDepthMultiplier);
    const glm::vec3 close = WithDepth(centerScreenPos, centerScreenPos.z * CenterBounceCloseDepthMultiplier);
    const glm::vec3 backScale = centerScale * CenterBounceBackScaleMultiplier;
    const glm::vec3 closeScale = centerScale * CenterBounceCloseScaleMultiplier;
    const float leg = std::max(CenterBounceDuration, 0.01f) / 3.0f;
    const engine::Transform* t = stickerObj->GetTransform();
    // The first leg starts from the scale and rotation the sticker really has. The later legs use
    // computed values only, so they do not touch the transform pointer after a wait.
    co_await AnimateStickerScreenSpace(stickerObj, camera, centerScreenPos, back, t->LocalScale(), backScale,
                                       t->Rotation(), centerRotation, leg, 0.0f, 0.0f);
    co_await AnimateStickerScreenSpace(stickerObj, camera, back, close, backScale, closeScale, centerRotation,
                                       centerRotation, leg, 0.0f, 0.0f);
    co_await AnimateStickerScreenSpace(stickerObj, camera, close, centerScreenPos, closeScale, centerScale,
                                       centerRotation, centerRotation, leg, 0.0f, 0.0f);
}

void ShopChestPopup::SpawnOptionalStickerVfx(const engine::PrefabFactory& vfxPrefab, glm::vec3 position,
                                             glm::quat rotation) {
    if (!vfxPrefab) return;
    engine::GameObject* vfx = engine::Prefabs::Instantiate(vfxPrefab, nullptr);
    if (!vfx) return;
    vfx->GetTransform()->SetPositionAndRotation(position, rotation);
    const auto systems = vfx->GetComponentsInChildren<engine::ParticleSystem>(true);
    // Done for the whole list before the first Play, so no system starts on the paused clock.
    for (engine::ParticleSystem* system : systems) system->Main().useUnscaledTime = true;
    for (engine::ParticleSystem* system : systems) system->Play(false);
    // Gone after its life on real time: the game is paused under the shop.
    engine::Ref<engine::GameObject> copy(vfx);
    // Not linked to the popup, so the effect is still removed if the popup goes first; the
    // reference covers the effect itself having gone before then.
    engine::Tween::DelayedCall(
        GetVfxLifetimeSeconds(*vfx),
        [copy] {
            if (copy) engine::Object::Destroy(copy.Get());
        },
        true);
}

float ShopChestPopup::GetVfxLifetimeSeconds(const engine::GameObject& vfxInstance) {
    return RevealMath::VfxLifetimeSeconds(RevealMath::ParticleSpans(vfxInstance));
}

}  // namespace Cube::Popups::Shop
