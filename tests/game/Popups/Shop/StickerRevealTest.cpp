// The sticker reveal's motion: its stage values, the screen-space sums, the effects' lifetimes, and the 3D
// reveal run on the real puzzle scene's camera.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Popups/Shop/StickerRevealMath.h"
#include "tests/game/Popups/Shop/ShopFixture.h"

namespace {

using Cube::Popups::Shop::ChestAnimationConfig;
using DataModel::StickerSource;
namespace RevealMath = Cube::Popups::Shop::RevealMath;

// ---- the sums

TEST(RevealMathTest, TheArcLiftsOnlyYAndAnArcOfNothingIsAStraightLine) {
    // The points differ on every axis and y is offset differently from x, so a mixed-up component
    // would show.
    const glm::vec3 a{100, 200, 10}, b{500, 900, 4};
    // The lift is the sine of half a turn: nothing at 0 and 1, so the ends stay on the points,
    // about 84.9 at 0.25 and the full 120 at 0.5.
    for (float e : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        SCOPED_TRACE(e);
        const glm::vec3 straight = RevealMath::ScreenPointAt(a, b, e, 0.0f);
        const glm::vec3 lerp = a + (b - a) * e;
        EXPECT_NEAR(glm::distance(straight, lerp), 0.0f, 1e-3f);
        const glm::vec3 arced = RevealMath::ScreenPointAt(a, b, e, 120.0f);
        EXPECT_FLOAT_EQ(arced.x, lerp.x);
        EXPECT_FLOAT_EQ(arced.z, lerp.z);
        EXPECT_NEAR(arced.y - lerp.y, std::sin(e * 3.14159265f) * 120.0f, 1e-3f);
    }
    // Input outside 0 to 1 is clamped. In between the curve is 3t² - 2t³, so 0.25 gives 0.1875 -
    // 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(RevealMath::Ease(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(RevealMath::Ease(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(RevealMath::Ease(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(RevealMath::Ease(2.0f), 1.0f);
}

TEST(RevealMathTest, ASpinAboutAWorldAxisComposesOnTheLeftAndWithoutOneAboutTheOwnUpOnTheRight) {
    // A quarter turn about x takes forward (0, 0, 1) to (0, -1, 0) and up (0, 1, 0) to (0, 0, 1),
    // which makes the two orders of multiplication tell apart.
    const glm::quat tilted = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    const glm::vec3 forward{0, 0, 1};
    // About the world y: the tilted forward (0, -1, 0) lies on the axis and stays.
    const glm::quat world = RevealMath::WithSpin(tilted, 90.0f, glm::vec3(0, 5, 0));
    // The axis passed in has length 5, so this also shows that only its direction counts.
    EXPECT_NEAR(glm::distance(world * forward, tilted * forward), 0.0f, 1e-5f);
    // About its own up, which the tilt turned to world z: the forward turns away.
    const glm::quat own = RevealMath::WithSpin(tilted, 90.0f, std::nullopt);
    // Forward goes from (0, -1, 0) to (1, 0, 0), a distance of about 1.41.
    EXPECT_GT(glm::distance(own * forward, tilted * forward), 1.0f);

    // No spin at all, a spin axis too short to point anywhere, and the smallest spin that still counts.
    EXPECT_EQ(RevealMath::WithSpin(tilted, 0.0f, glm::vec3(0, 1, 0)), tilted);
    // An exact comparison: the rotation must come back untouched, since normalizing so short an
    // axis would give no usable direction.
    EXPECT_EQ(RevealMath::WithSpin(tilted, 90.0f, glm::vec3(0, 0.000001f, 0)), tilted);
    EXPECT_EQ(RevealMath::WithSpin(tilted, std::numeric_limits<float>::denorm_min(), std::nullopt), tilted);
    // A thousandth of a degree moves the components by about 6e-6, far more than a float's step
    // near 0.7, so the difference is real.
    EXPECT_NE(RevealMath::WithSpin(tilted, 1e-3f, glm::vec3(1, 0, 0)), tilted);
}

TEST(RevealMathTest, AnEffectLivesFiveSecondsWithoutParticlesElseItsLongestSpanAndAMargin) {
    // A system's span is the sum of its three numbers plus 0.3 s: 0.5 + 1 + 2 + 0.3 = 3.8. The
    // second row would come to 0.4 and is raised to 0.5, and with several systems the longest one
    // decides.
    struct Row {
        std::vector<RevealMath::ParticleSpan> systems;
        float seconds;
    };
    const Row rows[] = {
        {{}, 5.0f},
        {{{0.0f, 0.05f, 0.05f}}, 0.5f},
        {{{0.5f, 1.0f, 2.0f}}, 3.8f},
        {{{0.0f, 1.0f, 1.0f}, {0.5f, 1.0f, 2.0f}, {0.0f, 0.1f, 0.1f}}, 3.8f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.systems.size());
        EXPECT_FLOAT_EQ(RevealMath::VfxLifetimeSeconds(row.systems), row.seconds);
    }
}

// ---- on the real scene

class StickerReveal : public testing_game::ShopScene {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests use shop and camera
    // without checking them.
    void SetUp() override {
        StartShop();
        ASSERT_NE(OpenShop(), nullptr);
        camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
    }
    // Makes the 3D sticker of one drawn sticker as the award would; Go() starts its reveal.
    engine::GameObject* Reveal(StickerSource source) {
        // The prize and the routine are members, so they are still there when Go starts the reveal
        // after this call has returned.
        prize = Services::StickersDataModel->GetStickersPrize(1, source);
        if (prize.empty()) return nullptr;
        // Creates the sticker and fills routine but does not run it, which lets a test measure the
        // starting pose first.
        if (!shop->TryCreateAndAnimate3DSticker(prize.front(), source, prize, routine)) return nullptr;
        for (auto* t : engine::SceneManager::Current()->FindObjectsOfType<engine::Transform>())
            if (t->GetGameObject()->GetName() == "ShopChestSticker3D") return t->GetGameObject();
        return nullptr;
    }
    // Moves the routine out, so each Go needs a Reveal before it.
    void Go() { engine::StartRoutine(shop, std::move(routine)); }
    // x and y are screen positions and z is the depth from the camera, which the depth checks rely
    // on.
    glm::vec3 Screen(engine::GameObject* object) const {
        return camera->WorldToScreenPoint(object->GetTransform()->Position());
    }
    glm::vec2 Centre() const { return glm::vec2(camera->ScreenSize()) / 2.0f; }

    engine::Camera* camera = nullptr;
    std::vector<DataModel::StickersDataModel::StickerTempData> prize;
    engine::Routine routine;
};

TEST_F(StickerReveal, AChestWithAnOverrideAndNoSpawnPointsStartsAtThePopupAndReachesTheCentreInTheOverride) {
    ChestAnimationConfig config;
    config.Source = StickerSource::EpicChest;
    config.Stage1DurationOverride = 0.2f;
    shop->ChestAnimationConfigs = {config};
    // Without the bounce the sticker rests at the centre after stage 1, so its position can be
    // measured there.
    shop->EnableCenterBounce = false;
    engine::GameObject* sticker = Reveal(StickerSource::EpicChest);
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(sticker->GetTransform()->Rotation(), glm::quat(1, 0, 0, 0));
    // Taken before Go, since the depth changes as the sticker flies.
    const float startDepth = Screen(sticker).z;
    Go();
    // Past the override of 0.2 s but well short of the usual 0.75 s, so only the override can have
    // brought it here.
    engine.Advance(0.25);
    const glm::vec3 at = Screen(sticker);
    EXPECT_NEAR(at.x, Centre().x, 0.5f);
    EXPECT_NEAR(at.y, Centre().y, 0.5f);
    // The flight ends at 0.42 of the depth it started from, which brings the sticker nearer to the
    // camera.
    EXPECT_NEAR(at.z, startDepth * 0.42f, 1e-2f);
}

TEST_F(StickerReveal, WithoutAConfigStageOneTakesItsOwnDurationAndArc) {
    shop->ChestAnimationConfigs.clear();
    EXPECT_FLOAT_EQ(shop->GetStage1Duration(nullptr), 0.75f);
    EXPECT_FLOAT_EQ(shop->GetStage1CurveHeight(nullptr), 120.0f);
    ChestAnimationConfig flat;
    // Zero means different things in the two fields: as a height it is taken as given and makes
    // the path straight, as a duration it counts as not set.
    flat.Stage1CurveHeight = 0.0f;
    flat.Stage1DurationOverride = 0.0f;  // not above 0: the field's value
    flat.Stage2DurationOverride = 1.5f;
    EXPECT_FLOAT_EQ(shop->GetStage1CurveHeight(&flat), 0.0f);
    EXPECT_FLOAT_EQ(shop->GetStage1Duration(&flat), 0.75f);
    EXPECT_FLOAT_EQ(shop->GetStage2Duration(&flat), 1.5f);
    shop->Stage1Duration = 0.0f;
    // A field of 0 is raised to 0.01 s, so the stage always has a length above zero.
    EXPECT_FLOAT_EQ(shop->GetStage1Duration(nullptr), 0.01f);
    EXPECT_EQ(shop->GetChestAnimationConfig(StickerSource::BigChest), nullptr);

    // Stage 1 of 0.01 s: at the centre on the stage's first frame.
    shop->EnableCenterBounce = false;
    engine::GameObject* sticker = Reveal(StickerSource::BigChest);
    ASSERT_NE(sticker, nullptr);
    Go();
    engine.Step(1);
    const glm::vec3 at = Screen(sticker);
    EXPECT_NEAR(at.x, Centre().x, 0.5f);
    EXPECT_NEAR(at.y, Centre().y, 0.5f);
}

TEST_F(StickerReveal, AStickerStartingBehindTheCameraStartsAtTheDefaultDepth) {
    engine::GameObject* point = engine::GameObject::Create("Behind");
    // Ten units back from the camera along z, where a projected depth would not be usable as a
    // start.
    point->GetTransform()->SetPosition(camera->GetTransform()->Position() - glm::vec3(0, 0, 10));
    ChestAnimationConfig config;
    config.Source = StickerSource::BigChest;
    config.StickerSpawnPoint = engine::Ref<engine::Transform>(point->GetTransform());
    config.Stage1DurationOverride = 0.1f;
    shop->ChestAnimationConfigs = {config};
    shop->EnableCenterBounce = false;
    engine::GameObject* sticker = Reveal(StickerSource::BigChest);
    ASSERT_NE(sticker, nullptr);
    Go();
    engine.Advance(0.2);
    // The starting depth becomes 6, and the flight scales it as usual: 6 * 0.42 = 2.52.
    EXPECT_NEAR(Screen(sticker).z, 6.0f * 0.42f, 1e-3f);
}

TEST_F(StickerReveal, TheBounceAddsItsTimeBeforeTheHoldAndThePrizeComesOnceAtTheEnd) {
    for (bool bounce : {false, true}) {
        SCOPED_TRACE(bounce);
        shop->EnableCenterBounce = bounce;
        // Read again for each pass, because the pass before has already added a sticker.
        const int owned = StickersOwned();
        ASSERT_NE(Reveal(StickerSource::BigChest), nullptr);
        Go();
        // 0.75 + 1.0 + 0.8 = 2.55 s without the bounce, 0.24 s more with it.
        engine.Advance(2.45);
        EXPECT_EQ(StickersOwned(), owned);
        // 2.65 s in total: past the end at 2.55 s without the bounce, but before 2.79 s with it,
        // so only one of the passes has its prize.
        engine.Advance(0.2);
        EXPECT_EQ(StickersOwned(), owned + (bounce ? 0 : 1));
        // 2.95 s in total, past both ends.
        engine.Advance(0.3);
        EXPECT_EQ(StickersOwned(), owned + 1);
        engine.Advance(0.5);
        EXPECT_EQ(StickersOwned(), owned + 1);
    }
}

TEST_F(StickerReveal, EffectsPlayOnRealTimeAndAreGoneAfterTheirLife) {
    // The particle system sits on a child of the effect's root, so handling the root object alone
    // would not reach it.
    engine::PrefabFactory burst = [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("Burst", parent);
        engine::GameObject* child = engine::GameObject::Create("Inner", root->GetTransform());
        auto* system = child->AddComponent<engine::ParticleSystem>();
        system->Main().playOnAwake = false;
        system->Main().loop = false;
        system->Main().duration = 0.5f;
        // The delay and the lifetime are ranges, and the effect has to last long enough for the
        // upper end of both.
        system->Main().startDelay = engine::MinMaxValue::Range(0.1f, 0.2f);
        system->Main().startLifetime = engine::MinMaxValue::Range(0.3f, 0.5f);
        return root;
    };
    shop->SpawnOptionalStickerVfx(burst, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    // An empty factory is accepted and must neither crash nor create an object.
    shop->SpawnOptionalStickerVfx({}, {0, 0, 0}, glm::quat(1, 0, 0, 0));  // absent: nothing
    engine::ParticleSystem* system = nullptr;
    for (auto* s : engine::SceneManager::Current()->FindObjectsOfType<engine::ParticleSystem>())
        if (s->GetGameObject()->GetName() == "Inner") system = s;
    ASSERT_NE(system, nullptr);
    // The factory did not set this, so the spawning did. On scaled time the particles would stand
    // still while the game is paused.
    EXPECT_TRUE(system->Main().useUnscaledTime);
    // Uses the upper ends of the ranges. The lower ends would give 0.1 + 0.5 + 0.3 + 0.3 = 1.2 s
    // and could cut off the last particles.
    EXPECT_FLOAT_EQ(Cube::Popups::Shop::ShopChestPopup::GetVfxLifetimeSeconds(*system->GetGameObject()),
                    1.5f);
    EXPECT_TRUE(Exists("Burst"));
    engine.Advance(1.7);  // 0.2 + 0.5 + 0.5 + 0.3, the game paused under the shop
    EXPECT_FALSE(Exists("Burst"));
}

}  // namespace
