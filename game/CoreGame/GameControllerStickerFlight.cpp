// The controller's sticker flight at a bonus win: from the shape to the centre of the screen, a bounce
// there, the wait for the collect, the spinning flight into the album button, the prize, the album
// button's bounce and the next level. Each move is a routine of its own, so stopping the flight leaves
// them to end by themselves (they end at once once the sticker is gone).

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreGame/GameController.h"
#include "game/CoreGame/GameControllerSteps.h"
#include "game/CoreGame/Signals/CubeSignals.h"

namespace Cube {

using namespace GameControllerSteps;

namespace {

// The rotation turned by `degrees`: about a world axis when one is given (one shorter than 0.00001 turns
// nothing), else about the object's own up axis.
glm::quat Turned(const glm::quat& rotation, float degrees, const std::optional<glm::vec3>& worldAxis) {
    // The order of the product picks the axis: a turn on the right is about the object's own up
    // axis, and one on the left, as in the last line, is about the world axis.
    if (!worldAxis) return rotation * engine::AngleAxis(degrees, {0.0f, 1.0f, 0.0f});
    const float length = glm::length(*worldAxis);
    // The negated comparison also catches a NaN length. A near-zero axis has no usable direction,
    // and dividing by its length below would spoil the rotation.
    if (!(length >= 0.00001f)) return rotation;
    return engine::AngleAxis(degrees, *worldAxis / length) * rotation;
}

// Factor that keeps an object's apparent size when its depth changes in a perspective view: going
// from depth 10 to 5 gives 0.5, half the size at half the distance.
float SafeDepthRatio(float depth, float startDepth) {
    // The start depths are kept above 0 by the flight; a zero here would blow the scale up.
    return startDepth > 0.0f ? depth / startDepth : 1.0f;
}

}  // namespace

// Relies on _stickerAnimationInProgress being true already, as neither this nor the routine sets
// it. FinishStickerFlight clears both the flag and the handle, so storing the handle of a flight
// that has already ended would bring back a stale one.
void GameController::StartStickerFlight() {
    engine::RoutineHandle handle = engine::StartRoutine(this, AnimateStickerToAlbumAndFinish());
    // A flight that ended at once (a fall-back) has already set the next level up.
    if (_stickerAnimationInProgress) _stickerFlyCoroutine = handle;
}

// All flight state is cleared before the signal is fired, so its listeners find no flight in
// progress. The argument affects only the log line.
void GameController::FinishStickerFlight(bool arrived) {
    _stickerAnimationInProgress = false;
    _stickerFlyStage = StickerFlyStage::None;
    _stickerFlyCoroutine = {};
    if (arrived)
        engine::Log::Info("[GC] AnimateStickerToAlbumAndFinish: Firing StartGameSignal for next level");
    SignalBus->Fire<Signals::StartGameSignal>();
}

// Unless it is stopped, each path tries to pay the prize and ends in FinishStickerFlight, so the
// next level starts even without a banner or camera. The banner and camera can vanish during any
// wait, so they are held by handle and tested again before later use.
engine::Routine GameController::AnimateStickerToAlbumAndFinish() {
    engine::Log::Info("[GC] AnimateStickerToAlbumAndFinish: Starting sticker fly animation");
    if (!_stickerBanner) {
        engine::Log::Warning(
            "[GC] AnimateStickerToAlbumAndFinish: No sticker banner to animate, applying prize directly");
        TryApplySelectedStickerPrizeOnce();
        FinishStickerFlight(false);
        co_return;
    }
    engine::Ref<engine::Camera> camera(engine::Camera::Main());
    if (!camera) {
        engine::Log::Error("[GC] AnimateStickerToAlbumAndFinish: No main camera found");
        TryApplySelectedStickerPrizeOnce();
        DestroyStickerBanner();
        FinishStickerFlight(false);
        co_return;
    }

    // To the centre.
    engine::Transform* sticker = _stickerBanner->GetTransform();
    const glm::vec3 worldPosition = sticker->Position();
    const glm::vec3 scale = _hasStickerInitialWorldScale ? _stickerInitialWorldScale : sticker->LossyScale();
    const glm::quat rotation =
        _hasStickerInitialWorldRotation ? _stickerInitialWorldRotation : sticker->Rotation();
    const glm::quat presentation = rotation * engine::EulerDegreesToQuat(BonusStickerPresentationEulerOffset);
    // Taken out of the container, the sticker no longer follows the shape. With no parent its
    // local scale is its world scale, which is why the recorded world scale can be set directly on
    // the next line.
    sticker->SetParent(nullptr, true);
    sticker->SetLocalScale(scale);
    sticker->SetRotation(presentation);
    // From here it flies over the heads-up display into the album button.
    SetStickerBannerSortingLayer(engine::kSortingLayerAboveUI);
    const glm::vec3 start = camera->WorldToScreenPoint(worldPosition);
    // A depth of 0 or less means that the sticker is level with the camera or behind it. The
    // flight then starts from depth 5, as the scale ratios below divide by this value.
    const float startDepth = start.z > 0.0f ? start.z : 5.0f;
    _stickerFlyStage = StickerFlyStage::ToCenter;
    SpawnOptionalStickerVfx(StickerFlyStartVfxPrefab, worldPosition, presentation);
    const glm::ivec2 screen = camera->ScreenSize();
    // Screen points here hold x and y in pixels and the distance from the camera in z. On a 1080
    // by 1920 screen with no offset the centre is (540, 960); a start depth of 8 with a multiplier
    // of 0.5 gives z = 4.
    const glm::vec3 center{screen.x / 2.0f + CenterScreenOffset.x, screen.y / 2.0f + CenterScreenOffset.y,
                           std::max(startDepth * CenterDepthMultiplier, 0.1f)};
    const glm::quat centerRotation = presentation * engine::EulerDegreesToQuat(CenterTiltEuler);
    // The depth ratio cancels the growth that comes from moving closer, so CenterScaleMultiplier
    // alone sets the change in apparent size. In the example above the ratio is 4 / 8 = 0.5.
    const glm::vec3 centerScale = scale * CenterScaleMultiplier * SafeDepthRatio(center.z, startDepth);
    co_await AnimateStickerScreenSpace(camera.Get(), {start.x, start.y, startDepth}, center, scale,
                                       centerScale, presentation, centerRotation,
                                       std::max(CenterAnimDuration, 0.01f), CurveHeight, 0.0f);

    // At the centre.
    if (_stickerBanner)
        SpawnOptionalStickerVfx(StickerCenterBounceVfxPrefab, _stickerBanner->GetTransform()->Position(),
                                _stickerBanner->GetTransform()->Rotation());
    // The bounce ends in the same centre pose it is given, so leaving it out doesn't change where
    // the next move starts.
    if (EnableCenterBounce) co_await PlayCenterBounce(camera.Get(), center, centerScale, centerRotation);

    // Waiting for the collect.
    _collectConfirmed = false;
    // Opens the window in which ConfirmCollectOnce accepts a press. The flag is cleared just
    // before, so the wait starts unconfirmed.
    _stickerFlyStage = StickerFlyStage::WaitingForCollect;
    SetCollectOverlayVisible(UseCollectButton && StickerCollectOverlay);
    co_await WaitForCollectInputOrTimeout();

    // To the album.
    SetCollectOverlayVisible(false);
    _stickerFlyStage = StickerFlyStage::ToAlbum;
    // If the banner or camera is gone, only this move is skipped; the prize, the button's bounce
    // and the next level still follow.
    if (_stickerBanner && camera) {
        engine::Transform* t = _stickerBanner->GetTransform();
        glm::vec3 from = camera->WorldToScreenPoint(t->Position());
        if (from.z <= 0.0f) from = center;  // behind the camera: from the centre instead
        const glm::vec3 album = GetAlbumButtonScreenPosition(camera.Get());
        // Half the present depth, held between 0.1 and 5: 6 gives 3, 16 gives 5, and 0.1 gives
        // 0.1. It replaces the depth of the button's own position.
        const float depth = std::max(std::min(from.z * 0.5f, 5.0f), 0.1f);
        // The sticker arrives at 0.3 of its apparent size. Going from depth 6 to 3, its real scale
        // falls to 0.3 * 0.5 = 0.15 of what it was.
        const glm::vec3 targetScale = t->LocalScale() * 0.3f * SafeDepthRatio(depth, from.z);
        // The sticker's forward axis, taken once in world space so that it stays fixed while the
        // sticker turns. Start and target rotation are the same, so the spin is the only turning
        // in this move.
        const glm::vec3 spinAxis = t->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::quat now = t->Rotation();
        co_await AnimateStickerScreenSpace(camera.Get(), from, {album.x, album.y, depth}, t->LocalScale(),
                                           targetScale, now, now, std::max(ToAlbumAnimDuration, 0.01f), 0.0f,
                                           ToAlbumSpinDegrees, spinAxis);
    }

    // Arrival.
    engine::Log::Info("[GC] AnimateStickerToAlbumAndFinish: Animation complete, applying sticker prize");
    // Paid before the button's bounce. An album opened during the bounce still counts as an
    // interruption, but the paid flag keeps the prize from being given twice.
    TryApplySelectedStickerPrizeOnce();
    if (AlbumButtonBadge) AlbumButtonBadge->SetActive(true);
    DestroyStickerBanner();
    co_await SpringBounceAlbumButton();
    FinishStickerFlight(true);
}

// Moves the banner between two screen points, turning each frame's point into a world position, so
// the path keeps its form on the screen whatever the camera's angle. Scale, rotation, arc and spin
// share one eased progress value. It returns early, without an error, when the banner or camera is
// gone.
engine::Routine GameController::AnimateStickerScreenSpace(engine::Camera* cameraIn, glm::vec3 startScreenPos,
                                                          glm::vec3 targetScreenPos, glm::vec3 startScale,
                                                          glm::vec3 targetScale, glm::quat startRotation,
                                                          glm::quat targetRotation, float duration,
                                                          float arcHeight, float spinDegrees,
                                                          std::optional<glm::vec3> spinWorldAxis) {
    engine::Ref<engine::Camera> camera(cameraIn);
    if (!_stickerBanner || !camera) co_return;
    duration = std::max(duration, 0.0001f);  // a caller's zero must not divide
    float elapsed = 0.0f;
    while (true) {
        // Tested on every pass, since an interruption can destroy the banner between two frames.
        if (!_stickerBanner || !camera) co_return;
        engine::Transform* t = _stickerBanner->GetTransform();
        // Writes the exact target after the last step. The full spin is kept, so 720 degrees ends
        // in the target rotation, while 90 would leave the sticker a quarter turn away from it.
        if (elapsed >= duration) {
            t->SetPosition(camera->ScreenToWorldPoint(targetScreenPos));
            t->SetLocalScale(targetScale);
            t->SetRotation(spinDegrees != 0.0f ? Turned(targetRotation, spinDegrees, spinWorldAxis)
                                               : targetRotation);
            co_return;
        }
        elapsed += engine::Time::DeltaTime();
        const float k = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Eases in and out: a quarter of the time gives 0.0625 * 2.5 = 0.156 of the way, half
        // gives 0.5, and the end gives exactly 1.
        const float s = k * k * (3.0f - 2.0f * k);
        glm::vec3 point = startScreenPos + (targetScreenPos - startScreenPos) * s;
        // The sine is 0 at both ends and 1 halfway, so the arc shifts neither the start nor the
        // target and peaks at arcHeight pixels.
        point.y += std::sin(s * glm::pi<float>()) * arcHeight;
        t->SetPosition(camera->ScreenToWorldPoint(point));
        const glm::quat turned = glm::slerp(startRotation, targetRotation, s);
        t->SetRotation(spinDegrees != 0.0f ? Turned(turned, s * spinDegrees, spinWorldAxis) : turned);
        t->SetLocalScale(startScale + (targetScale - startScale) * s);
        co_await engine::NextFrame();
    }
}

// Three moves of equal length: to the back depth, to the close depth and to the centre again. A
// duration of 0.6 gives 0.2 seconds each. If the banner goes on the way, the remaining moves
// return at once.
engine::Routine GameController::PlayCenterBounce(engine::Camera* camera, glm::vec3 centerScreenPos,
                                                 glm::vec3 centerScale, glm::quat centerRotation) {
    if (!_stickerBanner) co_return;
    engine::Ref<engine::Camera> keep(camera);
    const float leg = std::max(CenterBounceDuration, 0.01f) / 3.0f;
    const glm::vec3 back{centerScreenPos.x, centerScreenPos.y,
                         std::max(centerScreenPos.z * CenterBounceBackDepthMultiplier, 0.1f)};
    const glm::vec3 close{centerScreenPos.x, centerScreenPos.y,
                          std::max(centerScreenPos.z * CenterBounceCloseDepthMultiplier, 0.1f)};
    const glm::vec3 backScale = centerScale * CenterBounceBackScaleMultiplier;
    const glm::vec3 closeScale = centerScale * CenterBounceCloseScaleMultiplier;
    // This plain pointer serves only for the first move's arguments. After that wait the banner
    // may be gone, so the later moves use computed values. Starting from the actual scale and
    // rotation avoids a jump.
    engine::Transform* t = _stickerBanner->GetTransform();
    co_await AnimateStickerScreenSpace(keep.Get(), centerScreenPos, back, t->LocalScale(), backScale,
                                       t->Rotation(), centerRotation, leg, 0.0f, 0.0f);
    co_await AnimateStickerScreenSpace(keep.Get(), back, close, backScale, closeScale, centerRotation,
                                       centerRotation, leg, 0.0f, 0.0f);
    co_await AnimateStickerScreenSpace(keep.Get(), close, centerScreenPos, closeScale, centerScale,
                                       centerRotation, centerRotation, leg, 0.0f, 0.0f);
}

// Ends on a confirmed collect or on the time limit; the flight goes on in the same way after both.
// The limit is never below the minimum hold, so a hold of 1 second with a timeout of 0.5 waits 1
// second.
engine::Routine GameController::WaitForCollectInputOrTimeout() {
    const float minimum = std::max(CenterHoldMinTime, 0.0f);
    const float limit = std::max(AutoContinueTimeout, minimum);
    float elapsed = 0.0f;
    while (true) {
        if (elapsed >= limit) co_return;
        elapsed += engine::Time::UnscaledDeltaTime();
        // Taps on the screen aren't read during the minimum hold. A press of the collect button in
        // that time does set the flag and takes effect as soon as the hold is over.
        if (elapsed >= minimum) {
            const bool pointerDown = engine::Input::GetMouseButtonDown(0) ||
                                     (engine::Input::TouchCount() > 0 &&
                                      engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
            if (AllowTapAnywhere && pointerDown) ConfirmCollectOnce();
            if (_collectConfirmed) co_return;
        }
        co_await engine::NextFrame();
    }
}

// Swings the button's scale around the one it has at the start, which must therefore be its
// resting scale. The button is tested each frame because it can disappear during the bounce.
engine::Routine GameController::SpringBounceAlbumButton() {
    if (!AlbumButton) co_return;
    engine::Ref<engine::GameObject> button = AlbumButton;
    const glm::vec3 base = button->GetTransform()->LocalScale();
    constexpr float Duration = 0.4f, Amplitude = 0.3f, Frequency = 3.0f, Decay = 8.0f;
    float elapsed = 0.0f;
    for (bool first = true;; first = false) {
        if (!button) co_return;
        if (!first && elapsed >= Duration) {
            // Puts back the exact scale; a remainder of the swing would otherwise become the base
            // of the next bounce.
            button->GetTransform()->SetLocalScale(base);
            co_return;
        }
        elapsed += engine::Time::DeltaTime();
        const float t = elapsed / Duration;
        // Three full waves over the 0.4 seconds, fading as exp(-8t). The first crest, at t = 1/12,
        // gives 1 + 0.3 * exp(-0.667), about 1.15 times the resting scale.
        const float factor =
            1.0f + Amplitude * std::sin(2.0f * glm::pi<float>() * Frequency * t) * std::exp(-Decay * t);
        button->GetTransform()->SetLocalScale(base * factor);
        co_await engine::NextFrame();
    }
}

// Gives the button's place in pixels. The z differs between the branches, and the flight ignores
// it in favour of its own depth.
glm::vec3 GameController::GetAlbumButtonScreenPosition(const engine::Camera* mainCamera) const {
    if (!AlbumButton) {
        const glm::ivec2 screen = mainCamera ? mainCamera->ScreenSize() : engine::Input::ScreenSize();
        engine::Log::Warning("[GC] No album button in the scene; the sticker flies to the screen's top");
        return {screen.x / 2.0f, static_cast<float>(screen.y), 0.0f};
    }
    const glm::vec3 world = AlbumButton->GetTransform()->Position();
    const engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(AlbumButton.Get());
    // On an overlay canvas the world position is already in pixels, so projecting it through the
    // camera would give a wrong point. Without a camera there is nothing to project with, and the
    // position is used as it stands.
    if ((canvas && canvas->EffectiveRenderMode() == engine::CanvasRenderMode::ScreenSpaceOverlay) ||
        !mainCamera)
        return {world.x, world.y, 0.0f};
    return mainCamera->WorldToScreenPoint(world);
}

// An empty prefab name means that no effect is wanted. The copy is set to be destroyed after its
// own computed lifetime, so neither the end nor the interruption of the flight has to clean it up.
void GameController::SpawnOptionalStickerVfx(const std::string& prefab, glm::vec3 position,
                                             glm::quat rotation) {
    if (prefab.empty()) return;
    engine::GameObject* copy = engine::Prefabs::Instantiate(prefab, position, rotation);
    if (!copy) return;  // the registry has logged why
    engine::Object::Destroy(copy, GetVfxLifetimeSeconds(copy));
}

float GameController::GetVfxLifetimeSeconds(const engine::GameObject* vfxInstance) {
    const auto systems = vfxInstance ? vfxInstance->GetComponentsInChildren<engine::ParticleSystem>(true)
                                     : std::vector<engine::ParticleSystem*>{};
    if (systems.empty()) return 5.0f;
    float longest = 0.0f;
    for (const engine::ParticleSystem* system : systems) {
        const engine::ParticleMainModule& main = system->Main();
        // A particle emitted at the very end of the duration still lives its full lifetime, so the
        // three maxima are added: a delay of 0.5, a duration of 1 and a lifetime of 2 give 3.5
        // seconds.
        longest = std::max(longest, main.startDelay.Max() + main.duration + main.startLifetime.Max());
    }
    // A margin of 0.3 seconds is added, so the 3.5 above becomes 3.8. The floor of 0.5 applies to
    // very short effects; one without particle systems has already returned 5.
    return std::max(longest + 0.3f, 0.5f);
}

}  // namespace Cube
