#pragma once
// Follows the lessons on the real scene as a new player does (the bot's own follower, through injected
// pointer events): for flow tests that pass through level 1 or 5 on their way to something else.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autoplay/BotTutorial.h"
#include "tests/support/HeadlessEngine.h"

namespace testing_game {

// Every lesson move asked for, one after another, until none is (at most `moves`); the steps shown. A
// lesson press that cannot reach its object fails the test.
inline std::vector<std::string> FollowLessons(engine::testing::HeadlessEngine& engine, int moves = 20) {
    Cube::BotTutorial player([&engine](int frames) { engine.Step(frames); });
    std::vector<std::string> steps;
    for (int i = 0; i < moves; ++i) {
        std::string step = player.Follow();
        if (step.empty()) break;
        steps.push_back(std::move(step));
    }
    EXPECT_EQ(player.Refused(), "") << "a lesson's press";
    return steps;
}

}  // namespace testing_game
