#pragma once
// A sprite (or a plain colour when there is none) stretched over the element's rect, optionally filled
// part-way (gauges: horizontal; timers: radial), kept at the sprite's aspect, or cut in nine (sliced: the
// corners keep their size, the edges and the middle stretch, so one small picture makes a panel of any size).

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawList.h"

namespace engine::ui {

enum class ImageType { Simple, Filled, Sliced };

class Image : public Graphic {
  public:
    // Sprites are interned assets: compare them by pointer.
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }
    ImageType Type() const { return type; }
    void SetType(ImageType value) { type = value; }
    ImageFillMethod FillMethod() const { return fillMethod; }
    void SetFillMethod(ImageFillMethod value) { fillMethod = value; }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);  // clamped to 0..1 (NaN becomes 0)
    FillOrigin GetFillOrigin() const { return fillOrigin; }
    void SetFillOrigin(FillOrigin value) { fillOrigin = value; }
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    // Sliced: the width of the corners in sprite pixels (the same on every side). Corners are drawn at the
    // sprite's own scale, smaller when the rect is too small for two of them.
    float SliceBorder() const { return sliceBorder; }
    void SetSliceBorder(float pixels);  // at least 0 (NaN becomes 0)
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

    // Sizes the rect to the sprite's own size in canvas units (nothing without a sprite).
    void SetNativeSize();
    glm::vec2 PreferredSize() const override;
    void AppendDrawItems(DrawContext& context) const override;

  private:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    ImageFillMethod fillMethod = ImageFillMethod::Radial360;
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float sliceBorder = 0;

    void AppendSliced(DrawContext& context, const UIRect& r) const;
};

}  // namespace engine::ui
