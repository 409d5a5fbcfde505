#pragma once
// A headless engine whose first scene holds the boot object, with a small configuration of its own. The
// services are shut down after each test, since their fields live for the process.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/Boot/Services.h"
#include "game/Boot/SignalBus.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/Scenes/GameScenes.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/Press.h"

namespace testing_game {

inline std::shared_ptr<GameMeta> TestMeta() {
    auto meta = std::make_shared<GameMeta>();
    meta->StartHintsValue = 2;
    meta->StartShuffleValue = 1;
    meta->StartCoins = 150;
    meta->StarsChests = {{30, 1}, {50, 2}};
    meta->SpecialGameLevels.resize(3);
    meta->GameLevels.resize(4);
    return meta;
}

// Floats from a list, in turn (the last one repeats); integers at their minimum.
class ScriptedRandom final : public engine::IRandomSource {
  public:
    explicit ScriptedRandom(std::vector<float> values) : values(std::move(values)) {}
    int RangeInt(int min, int) override { return min; }
    float RangeFloat(float, float) override {
        const float v = values[std::min(next, values.size() - 1)];
        ++next;
        return v;
    }

  private:
    std::vector<float> values;
    std::size_t next = 0;
};

class BootedGame : public ::testing::Test {
  protected:
    ~BootedGame() override { Services::Shutdown(); }

    void Boot(std::shared_ptr<const GameMeta> meta = TestMeta()) {
        engine.Scenes().RegisterScene("GameScene",
                                      [meta](engine::Scene& scene) { game::BuildBootObjects(scene, meta); });
        engine.LoadSceneNow("GameScene");
    }
    engine::PrefsStore& Store() { return *engine::Prefs::Current(); }
    SignalBus& Bus() { return *Services::SignalBus; }

    // Counts the fires of a signal type.
    template <class TSignal>
    int* Count() {
        auto counter = std::make_unique<int>(0);
        int* raw = counter.get();
        Bus().Subscribe<TSignal>(raw, std::function<void()>([raw] { ++*raw; }));
        counters.push_back(std::move(counter));
        return raw;
    }

    // Checked presses (tests/support/Press.h) and the frames that handle them; a press that cannot reach
    // its object fails the test at the caller's line.
    template <class Target>
    bool Press(const Target* target,
               const engine::testing::Where& where = engine::testing::Where::current()) {
        return engine::testing::Press(engine, target, where);
    }
    template <class Target>
    bool PressCovered(const Target* target,
                      const engine::testing::Where& where = engine::testing::Where::current()) {
        return engine::testing::PressCovered(engine, target, where);
    }
    bool PressAnywhere(glm::vec2 point,
                       const engine::testing::Where& where = engine::testing::Where::current()) {
        return engine::testing::PressAnywhere(engine, point, where);
    }

    engine::testing::HeadlessEngine engine;

  private:
    std::vector<std::unique_ptr<int>> counters;
};

}  // namespace testing_game
