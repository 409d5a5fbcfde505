// The 2D sticker reveal of the chest shop, used when the 3D one cannot run: the icon pops up in the middle
// of the popup's canvas, stays, then flies up and shrinks.
#include <string>
#include <utility>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UITween.h"
#include "game/Popups/Shop/ShopChestPopup.h"

namespace Cube::Popups::Shop {

// Takes the stickers by value, so the routine keeps its own copy across the waits. Each way out
// with a sticker in hand goes through ApplyPrizeOnce.
engine::Routine ShopChestPopup::ShowAndAnimateSticker2D(std::vector<StickerTempData> stickers) {
    if (stickers.empty()) co_return;
    const std::string path = engine::Resources::ToResourcesPath(stickers.front().StickerData.IconPath);
    std::shared_ptr<engine::Sprite> sprite =
        path.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(path);
    // Without a picture or a canvas there is nothing to show, but the sticker is the player's all the same.
    if (!sprite) {
        engine::Log::Error("[ShopChestPopup] Failed to load sticker sprite: " + path);
        ApplyPrizeOnce(stickers);
        co_return;
    }
    engine::ui::Canvas* canvas = GetComponentInParent<engine::ui::Canvas>(true);
    if (!canvas) {
        engine::Log::Error("[ShopChestPopup] No Canvas found in parent");
        ApplyPrizeOnce(stickers);
        co_return;
    }

    engine::ui::Image* image = engine::ui::CreateImage("StickerDisplay2D", canvas->GetTransform(),
                                                       {StickerSize, StickerSize}, {1, 1, 1, 1}, sprite);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    engine::ui::RectTransform* rect = image->GetRectTransform();
    // With anchors and pivot in the middle, the anchored position is the offset from the canvas's
    // centre, so the flight below only has to change y.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta({StickerSize, StickerSize});
    engine::GameObject* shown = image->GetGameObject();
    // These references can be tested after a wait, when the icon may have been destroyed; the bare
    // rect pointer is used again only under such a test.
    const engine::Ref<engine::GameObject> icon(shown);
    const engine::Ref<engine::Transform> t(shown->GetTransform());
    // Starts at nothing, so the icon is not seen at full size before the pop-in begins.
    t->SetLocalScale(glm::vec3(0.0f));

    engine::Tween::Scale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true).SetLink(shown);
    // The 0.3 covers the pop-in, so with a present duration of 1.0 the icon stands at full size
    // for about one second of the 1.3.
    co_await engine::WaitForSecondsRealtime(StickerPresentDuration + 0.3f);

    if (icon) {
        const float screenHeight = static_cast<float>(engine::Input::ScreenSize().y);
        engine::ui::UITween::AnchorPos(rect, {0.0f, screenHeight}, StickerFlyDuration)
            .SetEase(engine::Ease::InBack)
            .SetUpdate(true)
            .SetLink(shown);
        // Runs as long as the move, so the icon has shrunk to nothing by the time it reaches its
        // end point.
        engine::Tween::Scale(t, 0.0f, StickerFlyDuration)
            .SetEase(engine::Ease::InBack)
            .SetUpdate(true)
            .SetLink(shown);
    }
    co_await engine::WaitForSecondsRealtime(StickerFlyDuration);

    // Outside the check on the icon: the prize goes in even if the picture was lost on the way.
    ApplyPrizeOnce(stickers);
    if (icon) {
        engine::Tween::Kill(icon.Get());
        engine::Object::Destroy(icon.Get());
    }
}

}  // namespace Cube::Popups::Shop
