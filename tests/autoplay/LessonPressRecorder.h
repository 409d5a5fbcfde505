#pragma once
// Watches the real frame loop for the bot's lesson presses: every mouse press the game saw, with the point
// the lesson's finger or arrow showed on the frame before it (none while no lesson showed one).

#include <optional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/CoreRoom/Tutorial/RoomTutorialController.h"
#include "game/Tutorial/CoreTutorialController.h"
#include "game/Tutorial/TutorialFinger.h"

namespace testing_game {

class LessonPressRecorder : public engine::Component {
  public:
    struct Press {
        glm::vec2 at{0.0f};
        std::optional<glm::vec2> tip;
    };
    std::vector<Press> presses;

    // Adds one to the scene that runs now.
    static LessonPressRecorder* AddToScene() {
        auto* scenes = engine::SceneManager::Current();
        if (!scenes) return nullptr;
        return scenes->ActiveScene()
            .CreateGameObject("LessonPressRecorder")
            ->AddComponent<LessonPressRecorder>();
    }

    // The presses made while a tip showed, and how many of them landed within `pixels` of it.
    int PressesAtTips() const { return Count(false); }
    int PressesOnTips(float pixels = 1.0f) const { return Count(true, pixels); }

    void Update() override {
        if (engine::Input::GetMouseButtonDown(0)) presses.push_back({engine::Input::MousePosition(), tip});
        tip = ShownTip();
    }

  private:
    int Count(bool within, float pixels = 1.0f) const {
        int n = 0;
        for (const Press& p : presses)
            if (p.tip && (!within || glm::distance(p.at, *p.tip) <= pixels)) ++n;
        return n;
    }

    // The arrow first (it points at the hint button while the finger waits), else the finger.
    static std::optional<glm::vec2> ShownTip() {
        auto* scenes = engine::SceneManager::Current();
        if (!scenes) return std::nullopt;
        if (auto* room = scenes->FindObjectOfType<Room::Tutorial::RoomTutorialController>(true))
            return room->ArrowTipScreenPoint();
        auto* core = scenes->FindObjectOfType<Tutorial::CoreTutorialController>(true);
        if (!core) return std::nullopt;
        if (auto arrow = core->ArrowTipScreenPoint()) return arrow;
        return core->Tutorial_1 ? core->Tutorial_1->TipScreenPoint() : std::nullopt;
    }

    std::optional<glm::vec2> tip;
};

}  // namespace testing_game
