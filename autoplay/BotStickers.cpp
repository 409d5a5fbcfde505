#include "autoplay/BotStickers.h"

#include <cstdio>

#include "autoplay/AutoplayBot.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/Boot/Services.h"
#include "game/CoreGame/GameController.h"
#include "game/DataModel/Core/GameDataModel.h"

namespace Cube {

namespace {

using Stage = GameController::StickerFlyStage;

}  // namespace

bool BotStickers::Fail(const std::string& why) const {
    std::printf("%s\n", why.c_str());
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
        collected = c && bot.Press(c->StickerCollectButton.Get());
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

bool BotStickers::VisitAlbumIfBadge(long long&) {
    return true;
}

void BotStickers::PrintSummary() const {
    std::printf("stickers: %d received (%d new, %d duplicates), album opened %d times, %lld coins paid\n",
                received, fresh, duplicates, albumVisits, albumCoins);
    std::fflush(stdout);
}

}  // namespace Cube
