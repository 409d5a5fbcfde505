#pragma once
// A headless engine with the UI and the pointer event system running in its frame loop, and an overlay
// canvas on a 1080 x 1920 screen (one canvas unit = one pixel). Clicks go through the real hit-testing.

#include <memory>

#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "tests/support/HeadlessEngine.h"

namespace engine::ui::testing {

class UIFixture : public ::testing::Test {
  protected:
    UIFixture() {
        input->State().SetScreenSize({1080, 1920});
        canvas = CreateCanvas("Canvas");
    }

    Transform* Root() const { return canvas->GetTransform(); }

    // A press and release at the point, a frame each.
    void Click(glm::vec2 at) {
        input->State().InjectMouseDown(at);
        headless.Step();
        input->State().InjectMouseUp(at);
        headless.Step();
    }

    Image* Box(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size) {
        Image* image = CreateImage(name, parent, size);
        image->GetRectTransform()->SetAnchoredPosition(position);
        return image;
    }

    // Canvas units -> screen pixels on the default 1080 x 1920 overlay: the canvas centre is (540, 960).
    static glm::vec2 Screen(glm::vec2 canvasPoint) { return canvasPoint + glm::vec2(540, 960); }

    engine::testing::HeadlessEngine headless;
    InputSystem* input = &headless.GetEngine().GetInput();
    UISystem* ui = &headless.GetEngine().GetUI();
    Canvas* canvas = nullptr;
};

}  // namespace engine::ui::testing
