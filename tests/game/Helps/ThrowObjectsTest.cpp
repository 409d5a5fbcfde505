/*
 * Runs the throwing component in a headless UI and checks how its copies grow, shrink, fly and
 * vanish, when the caller is told, and how long the target stays shown. The fixture builds a
 * layer, a sample image and two end points; a test then sets up a thrower, calls one of its throw
 * methods and steps frames. Copies are counted as children of the layer, so nothing else may be
 * parented there. The times in a test add up from its throw, so changing one step moves every
 * later check.
 */
#include "game/Helps/ThrowObjects.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;

// 60 Hz frames: `seconds` of frames from now.
constexpr int Frames(double seconds) {
    // The added 0.5 rounds to the nearest frame. Differences such as 2.55 - 1.8 can fall just
    // below a whole frame, and plain truncation would then lose one.
    return static_cast<int>(seconds * 60.0 + 0.5);
}

class ThrowFixture : public engine::ui::testing::UIFixture {
  protected:
    ThrowFixture() {
        layer = CreateUIObject("Layer", Root(), {1080, 1920});
        sample = CreateImage("Coin", Root(), {64, 48}, {1, 0.8f, 0, 1});
        from = CreateUIObject("From", Root(), {10, 10})->GetTransform();
        from->SetPosition({-200, -300, 0});
        to = CreateUIObject("To", Root(), {10, 10})->GetTransform();
        to->SetPosition({300, 700, 0});
    }

    // Built inactive so the scene data is in place when it is created, as a scene build does.
    Helps::ThrowObjects* MakeThrower(int count, bool autoShowHide = false) {
        GameObject* go = GameObject::Create("Thrower");
        go->SetActive(false);
        auto* t = go->AddComponent<Helps::ThrowObjects>();
        t->CountThrowStars = count;
        t->PointFrom = from;
        t->PointTo = to;
        t->ObjectSample = sample->GetTransform();
        t->AnimationLayer = layer;
        t->AutoShowHide = autoShowHide;
        // Activation comes last because the component checks its count then: after MakeThrower(0)
        // the error is already logged, before any throw.
        go->SetActive(true);
        return t;
    }
    Transform* Copy(std::size_t i) const { return layer->GetTransform()->GetChild(i); }
    bool TargetShown() const { return to->GetGameObject()->ActiveSelf(); }

    RectTransform* layer = nullptr;
    ui::Image* sample = nullptr;
    Transform* from = nullptr;
    Transform* to = nullptr;
    ScopedLogCapture log;
};

// The five-coin timeline: the first copy is full size at 0.2 s, arrives at 0.8 s and is gone after
// 1.2 s, and the last ends at 1.8 s. The reported 1.75 s is therefore slightly shorter than the
// real flight, and the callback follows the real end.
TEST_F(ThrowFixture, FiveCopiesFlyOnUnscaledTimeAndTheLastEndsAfterTheReportedDuration) {
    auto* thrower = MakeThrower(5);
    EXPECT_FLOAT_EQ(thrower->GetThrowDuration(), 1.75f);
    Time::SetTimeScale(0.0f);  // a paused game: the throw still runs
    int completions = 0;
    thrower->Throw([&] { ++completions; });
    ASSERT_EQ(layer->GetTransform()->ChildCount(), 5u);
    // All copies exist from the start; those still waiting for their turn sit at the start point
    // with scale 0.
    EXPECT_EQ(Copy(4)->LocalScale(), glm::vec3(0.0f));
    EXPECT_NEAR(Copy(4)->Position().x, -200.0f, 1e-3f);
    const auto* image = Copy(0)->GetGameObject()->GetComponent<ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Color(), sample->Color());

    headless.Step(Frames(0.2));  // the first copy has grown
    EXPECT_NEAR(Copy(0)->LocalScale().x, 1.0f, 1e-3f);
    headless.Step(Frames(0.3));  // 0.5 s: shrunk to 0.3 half way through the flight
    EXPECT_NEAR(Copy(0)->LocalScale().x, 0.3f, 1e-3f);
    headless.Step(Frames(0.3));  // 0.8 s: arrived
    EXPECT_NEAR(Copy(0)->Position().x, 300.0f, 1e-2f);
    EXPECT_NEAR(Copy(0)->Position().y, 700.0f, 1e-2f);
    headless.Step(Frames(0.4) + 1);  // just past 1.2 s: the first copy is gone
    EXPECT_EQ(layer->GetTransform()->ChildCount(), 4u);

    // The steps so far are 12 + 18 + 18 + 25 = 73 frames. These 32 make 105, exactly 1.75 s, and
    // the next 4 make 109, just past 1.8 s.
    headless.Step(Frames(1.75 - 1.2) - 1);  // the counters would start about now; the last coin still flies
    EXPECT_EQ(completions, 0);
    headless.Step(Frames(1.8 - 1.75) + 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(layer->GetTransform()->ChildCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Animation complete!"));
    headless.Step(Frames(1.0));
    EXPECT_EQ(completions, 1);
    Time::SetTimeScale(1.0f);
}

TEST_F(ThrowFixture, AutoShowHideKeepsTheTargetUpUntilHalfASecondAfterTheLastThrow) {
    auto* thrower = MakeThrower(5, true);
    to->GetGameObject()->SetActive(false);
    thrower->Throw(nullptr);
    EXPECT_TRUE(TargetShown());
    headless.Step(Frames(0.3));
    // The second throw starts at 0.3 s, so its end at 2.1 s decides the hide, which is due at 2.6
    // s. The checks at about 2.55 s and 2.65 s lie on either side of it.
    thrower->Throw(nullptr);  // ends at 2.1 s
    EXPECT_EQ(thrower->ActiveThrows(), 2);
    headless.Step(Frames(1.8 - 0.3) + 1);  // the first has ended
    EXPECT_EQ(thrower->ActiveThrows(), 1);
    headless.Step(Frames(2.55 - 1.8));
    EXPECT_TRUE(TargetShown());
    headless.Step(Frames(0.1));  // 2.65 s
    EXPECT_FALSE(TargetShown());
    EXPECT_EQ(thrower->ActiveThrows(), 0);

    // A throw during the hide delay cancels the pending hide.
    thrower->Throw(nullptr);
    headless.Step(Frames(1.8) + 1);
    EXPECT_TRUE(TargetShown());
    headless.Step(Frames(0.2));
    thrower->Throw(nullptr);
    // The first throw's hide was due 2.3 s after it began. The second began about 2.0 s in, so
    // these 24 frames reach about 2.4 s with the target still up.
    headless.Step(Frames(0.4));  // past where the first hide would have fired
    EXPECT_TRUE(TargetShown());
    // Counted from the second throw, 24 + 115 = 139 frames are just past its own hide at 2.3 s.
    headless.Step(Frames(1.8 - 0.4 + 0.5) + 1);
    EXPECT_FALSE(TargetShown());
}

TEST_F(ThrowFixture, ACountBelowOneOrAMissingPointNeverStallsTheCaller) {
    // Set so in the scene: reported, nothing thrown, and the caller goes on at once.
    auto* refused = MakeThrower(0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CountThrowStars 0 is below 1"));
    EXPECT_EQ(refused->CountThrowStars, 0) << "kept as set";
    int done = 0;
    refused->Throw([&] { ++done; });
    // The callback has run before Throw returns, with no frame stepped. The 2 s that follow show
    // that it is not called a second time.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(layer->GetTransform()->ChildCount(), 0u);
    headless.Step(Frames(2.0));
    EXPECT_EQ(done, 1);

    struct Case {
        const char* what;
        std::function<void(Helps::ThrowObjects&, std::function<void()>)> call;
    };
    for (const Case& c : {
             Case{"count set to -1 later",
                  [](Helps::ThrowObjects&t, std::function<void()> done) {
                      // Set after activation, so the count has to be checked again at the throw
                      // itself.
                      t.CountThrowStars = -1;
                      t.ThrowTo({0, 0, 0}, {1, 1, 0}, done);
                  }},
             Case{"no PointFrom",
                  [](Helps::ThrowObjects&t, std::function<void()> done) {
                      t.PointFrom = nullptr;
                      t.Throw(done);
                  }},
             Case{"no PointTo",
                  [](Helps::ThrowObjects&t, std::function<void()> done) {
                      t.PointTo = nullptr;
                      // The start is passed in, which leaves the missing PointTo as the only
                      // reason to refuse.
                      t.ThrowFrom({0, 0, 0}, done);
                  }},
             Case{"no sample",
                  [](Helps::ThrowObjects&t, std::function<void()> done) {
                      t.ObjectSample = nullptr;
                      t.Throw(done);
                  }},
         }) {
        SCOPED_TRACE(c.what);
        // Each case spoils a field of its thrower, so it gets its own. A refused throw must also
        // leave ActiveThrows at 0, since a throw still counted would put off the hide.
        auto* thrower = MakeThrower(5, true);
        int completions = 0;
        c.call(*thrower, [&] { ++completions; });
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(thrower->ActiveThrows(), 0);
        EXPECT_EQ(layer->GetTransform()->ChildCount(), 0u);
    }
}

TEST_F(ThrowFixture, AThrowerDestroyedMidFlightLeavesNoCopyAndCallsNothingLate) {
    auto* thrower = MakeThrower(3, true);
    int completions = 0;
    thrower->Throw([&] { ++completions; });
    headless.Step(Frames(0.5));
    Object::DestroyImmediate(thrower->GetGameObject());
    // Even a five-coin throw ends within 1.8 s, so a callback still pending after the destruction
    // would have shown up by now.
    headless.Step(Frames(2.0));
    EXPECT_EQ(layer->GetTransform()->ChildCount(), 0u);
    EXPECT_EQ(completions, 0);
}

}  // namespace
