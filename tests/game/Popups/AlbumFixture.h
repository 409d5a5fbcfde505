#pragma once
// The sticker album on the real puzzle scene: stickers handed out as a prize hands them out (new, or a
// duplicate of an owned one), stickers owned and already seen, and the album opened through the manager.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Stickers/GameSession.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "game/Popups/Album/StickersAlbumPage.h"
#include "game/Popups/Album/StickersAlbumPopup.h"
#include "tests/game/Popups/PopupFlow.h"

namespace testing_game {

class AlbumScene : public PopupScene {
  protected:
    using Album = Cube::Popups::StickersAlbumPopup;

    void StartAlbum(std::shared_ptr<const GameMeta> meta = ContentMeta()) {
        StartScene(std::move(meta));
        ASSERT_TRUE(WaitPlaying());
    }

    static DataModel::StickersDataModel& Stickers() { return *Services::StickersDataModel; }
    static DataModel::GameSession& Session() { return *Services::GameDataModel->GameSession; }
    static int Coins() { return Services::GameDataModel->GetCoins(); }

    // As a prize gives it: new when not owned yet, else a duplicate not yet shown.
    static void Give(const std::string& album, int index, int times = 1) {
        for (int i = 0; i < times; ++i) {
            const auto& owned = Stickers().GetAlbum(album);
            DataModel::StickersDataModel::StickerTempData prize;
            prize.AlbumId = album;
            prize.StickerIndex = index;
            prize.Count = static_cast<std::size_t>(index) < owned.size() ? owned[index] : 0;
            Stickers().ApplyStickersPrize({prize});
        }
    }
    // Owned and seen: no mark.
    static void Own(const std::string& album, std::vector<int> indices) {
        for (int index : indices) Stickers().Albums[album][static_cast<std::size_t>(index)] = 1;
        Stickers().Save();
    }

    // Opens the album and stays at the moment of its Show (the cascade counts from here).
    Album* OpenAlbum() {
        auto* popups = Cube::Popups::PopupsManager::Instance.Get();
        return popups ? popups->Show<Album>() : nullptr;
    }
    static void CloseAlbum(Album* album) { Cube::Popups::PopupsManager::Instance->Hide(album); }

    // Advances to `seconds` after the album opened, counted from `openedAt`.
    void AdvanceTo(double seconds) {
        if (seconds > clock) engine.Advance(seconds - clock);
        clock = std::max(clock, seconds);
    }
    void RestartClock() { clock = 0.0; }

    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveInHierarchy();
    }
    static Cube::Popups::StickersAlbumPage* Page(Album* album, int index) {
        engine::GameObject* object = album->LoadedPageObject(index);
        return object ? object->GetComponent<Cube::Popups::StickersAlbumPage>() : nullptr;
    }

    double clock = 0.0;
};

}  // namespace testing_game
