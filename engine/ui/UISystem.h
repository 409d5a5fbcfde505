#pragma once
// The UI's per-engine state: the enabled canvases, the screen size they lay out for, the focused input field.
// The Engine owns one and installs it as Current() (tests can make their own: the constructor installs it,
// the destructor puts back the previous one). Nothing in it runs by itself: the renderer's BuildUIDrawList
// and the raycaster's hit-test both bring the layout up to date first, so what is hit is what was drawn.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Object.h"
#include "engine/ui/UIDrawList.h"

namespace engine::ui {

class Canvas;
class Graphic;
class InputField;

struct UIRaycastHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
    int canvasRank = 0;        // position of the canvas in draw order (higher = nearer the viewer)
    int depth = 0;             // position of the graphic in its canvas' draw order
    float distance = 0;        // camera canvases: distance along the pointer's ray; overlay: 0
};

enum class UIKey { Backspace, Submit, Cancel };

class UISystem {
  public:
    UISystem();
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    static UISystem* Current();

    // The screen size in pixels the canvases lay out for: the last size BuildUIDrawList (or SetScreenSize)
    // gave, else the current InputState's screen size (which cameras use too), else 1080 x 1920.
    glm::vec2 ScreenSize() const;
    void SetScreenSize(glm::vec2 pixels);

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // Live enabled root canvases, back to front.
    std::vector<Canvas*> SortedCanvases() const;

    // Canvas rects, rect transforms and changed layout groups, top-down.
    void UpdateLayout();
    UIDrawList BuildDrawList();
    // Every raycast-target graphic under the screen point that the pointer may hit, topmost first.
    std::vector<UIRaycastHit> RaycastAll(glm::vec2 screenPoint);
    // The same for one root canvas.
    std::vector<UIRaycastHit> RaycastCanvas(const Canvas* canvas, glm::vec2 screenPoint);

    // Text typed on the keyboard (or injected by a test) goes to the focused input field.
    void InjectTextInput(std::string_view utf8);
    void InjectKey(UIKey key);
    InputField* FocusedField() const { return focused.Get(); }
    void SetFocusedField(InputField* field);

  private:
    std::vector<UIRaycastHit> Raycast(const Canvas* only, glm::vec2 screenPoint);

    std::vector<Ref<Canvas>> canvases;  // in the order they were enabled
    glm::vec2 screenSize{0, 0};         // 0: not set
    Ref<InputField> focused;
    UISystem* previous = nullptr;
};

}  // namespace engine::ui
