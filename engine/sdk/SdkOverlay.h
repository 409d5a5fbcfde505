#pragma once
// The full-screen overlay of a shown video or of the consent dialog: an overlay canvas sorted above every
// other canvas, a dim background that takes every pointer (the game behind gets no input), a title, a
// line of text (the countdown) and up to two buttons. It lives in the persistent scene, so a scene load
// under it leaves it alone; its owner (AdsSdk) destroys it.

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace engine::sdk {

inline constexpr int kSdkOverlaySortingOrder = 30000;

class SdkOverlay final : public Component {
  public:
    struct Content {
        std::string title;
        std::string primaryLabel;  // empty: no button
        std::function<void()> onPrimary;
        std::string secondaryLabel;
        std::function<void()> onSecondary;
    };

    // Builds the overlay object (in the persistent scene of the current SceneManager); null without one.
    static SdkOverlay* Create(const std::string& name, Content content);

    void SetLine(std::string text);
    const std::string& Title() const;
    const std::string& Line() const;
    ui::Button* PrimaryButton() const { return primary.Get(); }
    ui::Button* SecondaryButton() const { return secondary.Get(); }

  private:
    Ref<ui::Text> title;
    Ref<ui::Text> line;
    Ref<ui::Button> primary;
    Ref<ui::Button> secondary;
};

}  // namespace engine::sdk
