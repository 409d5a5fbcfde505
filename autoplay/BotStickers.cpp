#include "autoplay/BotStickers.h"

#include <cstdio>
#include <vector>

#include "autoplay/AutoplayBot.h"
#include "autoplay/BotChestShop.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/Boot/Services.h"
#include "game/CoreGame/GameController.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Meta/GameMeta.h"
#include "game/DataModel/Stickers/GameSession.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "game/Popups/Album/StickersAlbumPopup.h"
#include "game/Popups/PopupsManager.h"

namespace Cube {

namespace {

using Stage = GameController::StickerFlyStage;

}  // namespace

bool BotStickers::Fail(const std::string& why) const {
    // A refused press is the reason, whatever the visit said after it.
    std::printf("%s\n", bot.Refused().empty() ? why.c_str() : (why + " - " + bot.Refused()).c_str());
    std::fflush(stdout);
    return false;
}

bool BotStickers::FinishBonus(const AutoplayResult& level) {
    engine::Ref<GameController> c(bot.Controller());
    if (!c) return Fail("bonus level " + std::to_string(level.level) + ": no puzzle scene");
    std::string sticker = "none";
    if (!c->SelectedStickers().empty()) {
        const auto& prize = c->SelectedStickers().front();
        const bool isNew = prize.Count == 0;
        sticker = prize.AlbumId + "/" + std::to_string(prize.StickerIndex) + (isNew ? " new" : " duplicate");
        ++received;
        ++(isNew ? fresh : duplicates);
    }
    // Every other bonus level the bot lets the wait at the centre run out.
    const bool tapCollect = bonusLevels++ % 2 == 0;
    // A sticker with no picture (or no camera) is paid at once and the next level is on its way already.
    bot.WaitFor(
        [&] { return !c || !c->StickerAnimationInProgress() || c->FlyStage() == Stage::WaitingForCollect; },
        10.0);
    bool collected = false;
    if (c && c->FlyStage() == Stage::WaitingForCollect && tapCollect) {
        bot.WaitFor([] { return false; }, c->CenterHoldMinTime + 0.05);
        // The press ends the wait as it goes down (a tap anywhere does), so the overlay has gone before the
        // release would click: the sign is the sticker on its way.
        const bool pressed = bot.press.Press(c->StickerCollectButton.Get());
        collected = pressed && c && c->FlyStage() != Stage::WaitingForCollect;
        if (!collected)
            return Fail("bonus level " + std::to_string(level.level) + ": Collect could not be pressed");
    }
    if (!bot.WaitFor([&] { return !c || !c->StickerAnimationInProgress(); }, 15.0))
        return Fail("bonus level " + std::to_string(level.level) + ": the sticker flight did not end");
    if (!bot.WaitFor([&] { return c && c->IsPlaying() && !c->BonusActive(); }, 60.0))
        return Fail("bonus level " + std::to_string(level.level) + ": no normal level followed");
    std::printf("bonus %s, sticker %s, %s\n", AutoplayBot::Line(level).c_str(), sticker.c_str(),
                collected ? "collected" : "waited");
    std::fflush(stdout);
    return true;
}

namespace {

// What an opening should pay, by the album's rules, from the marks as they stand: on the first page with
// something unread, 5 coins per new sticker owned and per new duplicate, and the album's reward when those
// new stickers complete it for the first time.
struct AlbumDue {
    int page = -1;
    int shown = 0;
    int coins = 0;
};

// From the marks an opening finds: the album's cascade clears the live ones as it pays.
AlbumDue DueFromMarks(const Popups::StickersAlbumPopup::Marks& marks) {
    AlbumDue due;
    const auto* meta = Services::GameMeta.get();
    const auto* model = Services::StickersDataModel.get();
    if (!meta || !model) return due;
    auto markAt = [](const auto& lists, const std::string& id, std::size_t i) {
        const auto it = lists.find(id);
        return it != lists.end() && i < it->second.size() ? static_cast<int>(it->second[i]) : 0;
    };
    const auto& albums = meta->Stickers.Albums;
    for (std::size_t a = 0; a < albums.size(); ++a) {
        const auto& album = albums[a];
        const std::vector<int>& owned = model->GetAlbum(album.ID);
        auto ownedAt = [&owned](std::size_t i) { return i < owned.size() ? owned[i] : 0; };
        int fresh = 0, repeats = 0, complete = 0;
        for (std::size_t i = 0; i < album.Stickers.size(); ++i) {
            if (ownedAt(i) >= 1) {
                ++complete;
                fresh += markAt(marks.stickers, album.ID, i);
                repeats += markAt(marks.duplicates, album.ID, i);
            }
        }
        if (fresh + repeats == 0) continue;
        due.page = static_cast<int>(a);
        due.shown = fresh + repeats;
        due.coins = Popups::StickersAlbumPopup::CoinsPerSticker * due.shown;
        const bool completes = complete == static_cast<int>(album.Stickers.size()) && fresh >= 1 &&
                               !model->GetIsPrizeReceived(album.ID);
        if (completes) due.coins += album.Reward;
        break;
    }
    return due;
}

Popups::StickersAlbumPopup* OpenAlbum() {
    if (auto* popups = Popups::PopupsManager::Instance.Get())
        for (Popups::Popup* open : popups->OpenWindows())
            if (auto* album = dynamic_cast<Popups::StickersAlbumPopup*>(open)) return album;
    return nullptr;
}

bool Shows(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

}  // namespace

bool BotStickers::VisitAlbumIfBadge(long long& expected) {
    engine::Ref<GameController> c(bot.Controller());
    // A level that does not stand is for PlayLevel to report.
    if (!c || !bot.WaitFor([&] { return c && c->IsPlaying(); }, 60.0)) return true;
    if (!Shows(c->AlbumButtonBadge)) return true;
    bot.WaitFor([] { return false; }, 1.0);  // the loading overlay fades out
    // A popup the level opened (rate-us, the ladder's notice) comes first; the badge waits for the next
    // level.
    auto* popups = Popups::PopupsManager::Instance.Get();
    if (!c || !Shows(c->AlbumButtonBadge) || !popups || !popups->OpenWindows().empty()) return true;
    const auto* session = Services::GameDataModel ? Services::GameDataModel->GameSession.get() : nullptr;
    if (!session) return Fail("album: no session of marks");
    const AlbumDue due = DueFromMarks({session->CloneNewStickers(), session->CloneNewDuplicates()});
    auto& model = *Services::GameDataModel;
    const int before = model.GetCoins();
    if (!bot.Press(c->AlbumButton ? c->AlbumButton->GetComponent<engine::ui::Button>() : nullptr))
        return Fail("album: its button could not be pressed");
    engine::Ref<Popups::StickersAlbumPopup> album(OpenAlbum());
    if (!album) return Fail("album: the popup did not open");
    const int page = album->CurrentPage();
    // The cascade, its coin flights and an album reward's video run their course.
    const auto settle = [&] {
        const bool settled = bot.WaitFor(
            [&] {
                return !album || (album->OwedCoins() == 0 && album->ActiveThrows() == 0 &&
                                  !album->IsPlayCompletionReward() && !Shows(album->InteractionBlocker) &&
                                  !Shows(album->VideoContainer));
            },
            120.0);
        if (!album) return Fail("album: the popup went away");
        if (!settled) return Fail("album: the presentation did not end");
        bot.WaitFor([] { return false; }, 0.6);  // the bank hides
        return true;
    };
    if (!settle()) return false;
    int dueCoins = due.coins;
    // The chest shop behind the album's chest button, when a chest can be had; closing it after an award
    // brings the album back, which presents the new sticker.
    const ChestShopVisit chests = BotChestShop(bot.backend).Visit();
    if (!chests.failure.empty()) return Fail(chests.failure);
    if (chests.chests > 0) {
        album = engine::Ref<Popups::StickersAlbumPopup>(OpenAlbum());
        if (!album) return Fail("album: it did not come back after the chest shop");
        const AlbumDue again = DueFromMarks(album->MarksAtShow());
        if (!settle()) return false;
        dueCoins += again.coins;
        if (expected >= 0) expected -= chests.coinsSpent;
    }
    engine::ui::Button* close = nullptr;
    for (auto* b : album->GetGameObject()->GetComponentsInChildren<engine::ui::Button>())
        if (b->GetGameObject()->GetName() == "CloseButton") close = b;
    if (!bot.Press(close)) return Fail("album: its close button could not be pressed");
    bot.WaitFor([] { return false; }, 0.5);
    // The album's own pay-outs: what the chests cost is not its doing.
    const int paid = model.GetCoins() - before + chests.coinsSpent;
    ++albumVisits;
    albumCoins += paid;
    if (expected >= 0) expected += dueCoins;
    std::printf("album: page %d, %d stickers presented, %d coins paid (due %d)\n", page, due.shown, paid,
                dueCoins);
    std::fflush(stdout);
    return true;
}

void BotStickers::PrintSummary() const {
    std::printf("stickers: %d received (%d new, %d duplicates), album opened %d times, %lld coins paid\n",
                received, fresh, duplicates, albumVisits, albumCoins);
    std::fflush(stdout);
}

}  // namespace Cube
