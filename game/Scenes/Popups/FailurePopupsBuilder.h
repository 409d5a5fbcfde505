#pragma once
// The failure and video-offer popups under the popup layer, each listed with its manager: times-up, lose,
// revive and watch-video. Each has its own builder; the offer popups share one layout (Buy beside Watch at
// the card's foot, get-money above them, the close button hidden until the popup shows it).

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace Cube::Popups {
class OfferPopup;
namespace TimesUp {
class TimesUpPopup;
}
namespace Lose {
class LosePopup;
}
namespace Revive {
class RevivePopup;
}
namespace WatchVideo {
class WatchVideoPopup;
}
}  // namespace Cube::Popups

namespace game {

class PopupKit;
struct PopupIcons;
struct SceneOverlays;

// The countdown the revive popup offers, in seconds.
inline constexpr int ReviveSeconds = 5;

struct OfferButtons {
    engine::ui::Button *close = nullptr, *buy = nullptr, *watch = nullptr, *getMoney = nullptr;
    engine::ui::Text* buyLabel = nullptr;
};

// All null without the popup layer.
Cube::Popups::TimesUp::TimesUpPopup* BuildTimesUpPopup(const SceneOverlays& overlays, const PopupKit& kit,
                                                       const PopupIcons& icons);
Cube::Popups::Lose::LosePopup* BuildLosePopup(const SceneOverlays& overlays, const PopupKit& kit,
                                              const PopupIcons& icons);
Cube::Popups::Revive::RevivePopup* BuildRevivePopup(const SceneOverlays& overlays, const PopupKit& kit,
                                                    const PopupIcons& icons, int seconds = ReviveSeconds);
Cube::Popups::WatchVideo::WatchVideoPopup* BuildWatchVideoPopup(const SceneOverlays& overlays,
                                                                const PopupKit& kit, const PopupIcons& icons);

// The offer buttons on `card`, wired to `popup`'s handlers; Buy shows `price` (coins).
OfferButtons BuildOfferButtons(const PopupKit& kit, engine::ui::Image* card, Cube::Popups::OfferPopup* popup,
                               int price);

}  // namespace game
