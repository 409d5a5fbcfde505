#pragma once
// The shared names of the stored keys. A few models keep their own key names (rating, stars chest, the
// per-album sticker keys), and the revenue bookkeeping uses literal keys.

namespace DataModel {

class GamePrefs {
  public:
    static constexpr const char* SOUNDS = "quillo.sounds";
    static constexpr const char* VIBRA = "quillo.vibra";
    static constexpr const char* DARK_THEME = "quillo.dark_theme";  // never read or written
    static constexpr const char* LEVEL = "quillo.level";
    static constexpr const char* HINTS = "quillo.hints";
    static constexpr const char* UNDOS = "quillo.undos";
    static constexpr const char* GIFT_PROGRESS = "quillo.gift_progress";
    static constexpr const char* GAMES_PLAYED = "quillo.games_played";
    static constexpr const char* COINS = "coins";
    static constexpr const char* INTER_SHOWED_ALL_TIME = "inter_showed_all_time";
    static constexpr const char* REWARD_SHOWED_ALL_TIME = "reward_showed_all_time";
    static constexpr const char* LAST_FREE_CHEST_OPEN = "LAST_FREE_CHEST_OPEN";
    static constexpr const char* HINT_COLLECTED = "quillo.hint_collected";
    static constexpr const char* RATED = "quillo.rated";
    static constexpr const char* CAN_SHOW_NATIVE_RATE =
        "quillo.can_show_native_rate";                                // never read or written
    static constexpr const char* STARS_CHEST = "quillo.stars_chest";  // never read or written
    static constexpr const char* CHEST_GATHERED = "quillo.CHEST_GATHERED";
    // The room id lives under "..._new"; "quillo.current_room" holds the completed-rooms count.
    static constexpr const char* CURRENT_ROOM = "quillo.current_room_new";
    static constexpr const char* COMPLETED_ROOMS = "quillo.current_room";
    static constexpr const char* STARS_COUNT = "quillo.stars_count";
    static constexpr const char* CURRENT_ROOM_COLORS = "quillo.currentRoomColors";
    static constexpr const char* TUTORIAL_PHASE = "quillo.tutorial_phase";
    static constexpr const char* TUTORIAL_HOME_PHASE = "quillo.tutorial_home_phase";
    static constexpr const char* LAST_VISIT_LEVEL = "game.lastVisitLevel";
    static constexpr const char* FIRST_SESSION_STARTED_TIMESTAMP =
        "quillo.FIRST_SESSION_STARTED_TIMESTAMP";               // never read or written
    static constexpr const char* LAUNCHED = "quillo.LAUNCHED";  // never read or written
    static constexpr const char* ADS_ENABLED = "adsEnabled";    // never read or written
    static constexpr const char* FIRST_LAUNCH = "firstLaunch";
    static constexpr const char* PURCHASES_AND_RATING_UNLOCKED = "PURCHASES_AND_RATING_UNLOCKED";
    static constexpr const char* STICKERS_UNLOCKED = "STICKERS_UNLOCKED";
    static constexpr const char* CURRENT_SPECIAL_LEVEL_IDX = "CURRENT_SPECIAL_LEVEL_IDX";
};

}  // namespace DataModel
