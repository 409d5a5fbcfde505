#pragma once
// The colour panel of the room scene. A tapped edit point opens it with one sample per colour offered for
// its object and the object's price; a sample previews its colour on the room, Apply buys it (or opens the
// not-enough-stars popup), Cancel drops the preview. Either ends the edit.

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Boot/SignalBus.h"
#include "game/CoreRoom/Tutorial/RoomTutorialTrigger.h"

class GameMeta;
namespace engine {
class Transform;
}
namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui
namespace DataModel {
class GameDataModel;
class RoomsDataModel;
}  // namespace DataModel

namespace Room {

class ColorPanelColorSample;
class EditPointSelectedSignal;

class SelectObjectColorPanel final : public engine::Component {
  public:
    static constexpr float ShownY = 300.0f;
    static constexpr float HiddenY = 0.0f;
    static constexpr float SlideSeconds = 0.3f;

    // Scene data. The template sample is a child of ColorsContainer; the engine copies no live object, so
    // the scene data also hands over the factory that builds the template, and a copy is a fresh build.
    engine::Ref<ColorPanelColorSample> ColorSample;
    engine::Ref<engine::Transform> ColorsContainer;
    engine::Ref<engine::ui::Text> PriceLabel;
    std::function<ColorPanelColorSample*(engine::Transform* parent)> SampleFactory;

    int ObjectIndex = -1;
    int SelectedColorIndex = -1;

    void OnObjectSelected(const EditPointSelectedSignal* signal);
    void SetupColorsPanel();
    void ClearColors();
    void OnColorSelected(int colorIndex);
    void OnApplyPressed();
    void OnCancelPressed();
    void Show();
    void Hide();

    const std::vector<engine::Ref<ColorPanelColorSample>>& ColorItems() const { return _colorItems; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void FireTrigger(Tutorial::RoomTutorialTrigger trigger);
    void Slide(float y, bool announce);

    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::CanvasGroup> _group;  // blocks taps only while the panel is up
    std::vector<engine::Ref<ColorPanelColorSample>> _colorItems;

    ::SignalBus* SignalBus = nullptr;
    DataModel::RoomsDataModel* RoomsDataModel = nullptr;
    const ::GameMeta* GameMeta = nullptr;
    DataModel::GameDataModel* GameDataModel = nullptr;
    ::SignalBus::Subscriptions<SelectObjectColorPanel> subscriptions{this};
};

}  // namespace Room
