// An armed reverse hint shows at once: on the real puzzle scene every piece is off its place within the
// next frame, and back on it when the hint is cancelled.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/scene/Transform.h"
#include "game/CoreGame/Cube/CubeObject.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "tests/game/CoreGame/PuzzleSceneFixture.h"

namespace {

using CoreGame::Cube::CubeObject;

class HintShakeShows : public testing_game::PuzzleScene {};

TEST_F(HintShakeShows, EveryPieceMovesOnTheFrameAfterTheHintIsArmed) {
    StartScene(ContentMeta(), 0);
    Services::GameDataModel->JumpLevel(3);
    for (int i = 0; i < 600 && !(controller && Controller().IsPlaying()); ++i) engine.Step(1);
    ASSERT_TRUE(controller && Controller().IsPlaying());
    Services::GameDataModel->SetHints(2);
    const auto& pieces = Controller().Board().allCubes;
    ASSERT_FALSE(pieces.empty());

    Bus().Fire<Cube::Signals::HintSignal>();
    engine.Step(1);
    for (CubeObject* p : pieces) {
        ASSERT_TRUE(p->Motion);
        EXPECT_GT(glm::length(p->Motion->LocalPosition()), 0.0f)
            << "a piece stands still with the hint armed";
    }
    Bus().Fire<Cube::Signals::HintSignal>();
    engine.Step(1);
    for (CubeObject* p : pieces) EXPECT_EQ(p->Motion->LocalPosition(), glm::vec3(0.0f));
}

}  // namespace
