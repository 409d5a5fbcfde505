/*
 * Checks how UI objects are placed by an anchor and an offset, on an engine without a window. The
 * first test pins a button to a corner of the canvas and puts a label inside it with the default
 * anchor. The second hands over things that cannot be placed and expects error lines and no
 * movement.
 */
#include "game/Scenes/UiLayout.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/HeadlessEngine.h"

namespace {

namespace ui = engine::ui;

TEST(UiLayout, PlacePinsTheAnchorAndOffsetsThePivotFromIt) {
    engine::testing::HeadlessEngine headless;
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    ui::Button* button = ui::CreateButton("Button", canvas->GetTransform(), {220, 160}, "");
    game::Place(button, {-160.0f, 140.0f}, game::AnchorBottomRight);
    auto* rect = button->GetGameObject()->GetComponent<ui::RectTransform>();
    // Equal minimum and maximum make the anchor a single point, here x 1 and y 0, the bottom right
    // corner. The button follows that corner when the parent changes size and is not stretched.
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(-160.0f, 140.0f));

    // Centred by default: the offset is the local position in a centred parent.
    ui::Text* label =
        game::CreateLabel("Label", button->GetTransform(), "x3", 40.0f, {200, 60}, {0.0f, -35.0f});
    EXPECT_FALSE(label->RaycastTarget());
    EXPECT_EQ(label->GetTransform()->LocalPosition(), glm::vec3(0.0f, -35.0f, 0.0f));
}

TEST(UiLayout, PlacingWhatIsNoUiObjectIsAnErrorAndMovesNothing) {
    engine::testing::HeadlessEngine headless;
    engine::ScopedLogCapture capture;
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    game::Place(plain->GetTransform(), {10.0f, 10.0f});
    // A null object is reported under the name "(none)" instead of being dereferenced.
    game::Place(nullptr, {10.0f, 10.0f});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Place: Plain is not a UI object"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Place: (none) is not a UI object"));
    // Neither coordinate took the offset of 10, so the refusal comes before anything is written.
    EXPECT_EQ(plain->GetTransform()->LocalPosition(), glm::vec3(0.0f));
}

}  // namespace
