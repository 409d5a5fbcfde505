// The add-hint, message, consent and developer popups on the real puzzle scene, and the room scene's
// not-enough-coins and developer popups, headless on the fake clock with the SDK stand-ins.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/SdkHost.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScreenTap.h"
#include "engine/ui/Text.h"
#include "game/Ads/RewardedAds/ShowRewardedAdsSignal.h"
#include "game/Ads/Signals/AdsSignals.h"
#include "game/CoreGame/ComboBar/ComboBar.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/CoreGame/TopBar/HintButton.h"
#include "game/CoreGame/TopBar/UndoButton.h"
#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/GamePrefs.h"
#include "game/Loading/LoadingSignals.h"
#include "game/Popups/AddHint/AddHintPopup.h"
#include "game/Popups/AddHint/CoinsBadge.h"
#include "game/Popups/Developer/DeveloperPopup.h"
#include "game/Popups/Developer/RoomsDeveloperPopup.h"
#include "game/Popups/GDPR/GDPRPopup.h"
#include "game/Popups/Message/MessagePopup.h"
#include "game/Popups/NotEnoughStar/NotEnoughStarPopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/Popups/GameFlowPopupsBuilder.h"
#include "tests/game/Popups/PopupFlow.h"

namespace {

using Cube::Popups::PopupsManager;
using Cube::Popups::AddHint::AddHintPopup;
using Cube::Popups::AddHint::CoinsBadge;
using Cube::Popups::Developer::DeveloperPopup;
using Cube::Popups::GDPR::GDPRPopup;
using Cube::Popups::Message::MessagePopup;
using DataModel::HintType;

// Opens each small popup on a running scene, presses its buttons and reads the effect from the
// game model, the preference store, the captured log and the popup's own widgets. StartPuzzle sets
// up most tests: it stores the level, starts the scene, waits for play and only then subscribes to
// the signals under test. Those signals land as text in events, in order of arrival, and tests
// compare the whole list so that an extra or repeated signal fails too. The last test builds a
// small room scene of its own instead.
class SmallPopups : public testing_game::PopupScene {
  protected:
    void StartPuzzle(std::shared_ptr<const GameMeta> meta = ContentMeta(), int level = 2) {
        testing_game::UseQuickAds(engine);
        // Written before the scene starts, because the level is taken from the store while the
        // scene comes up.
        Store().SetInt(DataModel::GamePrefs::LEVEL, level);
        StartScene(std::move(meta));
        (void)WaitPlaying();
        // Subscribed after play has begun, so signals sent during start-up do not appear in
        // events.
        Bus().Subscribe<Ads::ShowRewardedAdsSignal>(
            this,
            std::function<void(const Ads::ShowRewardedAdsSignal*)>(
                [this](const Ads::ShowRewardedAdsSignal* s) {
                    // Records the placement with the video, for example "video add_hint", so a
                    // test can tell which offer asked for it.
                    if (s) events.push_back("video " + std::string(Ads::ToString(s->Action().placement())));
                }));
        Record<Cube::Signals::RestartGameFromMenuSignal>("RestartFromMenu");
        Record<Cube::Signals::ShowCoreSceneSignal>("ShowCoreScene");
    }
    // Notes that a signal arrived, without its contents. The lambda keeps the pointer and not a
    // copy of the text, so name must outlive the subscription; string literals do.
    template <class TSignal>
    void Record(const char* name) {
        Bus().Subscribe<TSignal>(this, std::function<void()>([this, name] { events.push_back(name); }));
    }

    // Shared by all subscriptions of the fixture; a test that goes through several rounds clears
    // it between them.
    std::vector<std::string> events;
};

// ---- add-hint

struct AddHintRow {
    const char* name;
    HintType type;
    int coins;
    bool interactable;
    // The gains are differences from the counts before the purchase, so the rows do not depend on
    // what the player starts with.
    int coinsAfter, hintsGained, undosGained;
};

void PrintTo(const AddHintRow& row, std::ostream* os) {
    *os << row.name;
}

// The price is 900 for either type and a pack holds 3: 1200 - 900 leaves 300, 900 leaves 0, and
// 899 buys nothing.
const AddHintRow kAddHintRows[] = {
    {"hints, 899 coins", HintType::HINT, 899, false, 899, 0, 0},
    {"hints, 900 coins", HintType::HINT, 900, true, 0, 3, 0},
    {"undos, 899 coins", HintType::UNDO, 899, false, 899, 0, 0},
    {"undos, 1200 coins", HintType::UNDO, 1200, true, 300, 0, 3},
};

class AddHintPriceTable : public SmallPopups, public ::testing::WithParamInterface<AddHintRow> {};

TEST_P(AddHintPriceTable, BuyIsInteractableFromThePriceOnAndBuysThePack) {
    const AddHintRow& row = GetParam();
    StartPuzzle();
    SetCoins(row.coins);
    auto& model = *Services::GameDataModel;
    const int hints = model.Hints(), undos = model.Undos();
    AddHintPopup* popup = Open<AddHintPopup>();
    ASSERT_TRUE(popup);
    // Setup chooses what the popup sells, so it has to run before the button state is read or the
    // pack is bought.
    popup->Setup(row.type);
    EXPECT_EQ(popup->BuyButton->Interactable(), row.interactable);
    // Tapped in the refused rows as well, to show that the shut button takes no coins.
    Tap(popup->BuyButton.Get());
    EXPECT_EQ(model.GetCoins(), row.coinsAfter);
    EXPECT_EQ(model.Hints() - hints, row.hintsGained);
    EXPECT_EQ(model.Undos() - undos, row.undosGained);
    // A purchase closes the popup; a refused tap leaves it open.
    EXPECT_EQ(IsOpen<AddHintPopup>(), !row.interactable);
}

INSTANTIATE_TEST_SUITE_P(Rows, AddHintPriceTable, ::testing::ValuesIn(kAddHintRows));

TEST_F(SmallPopups, AddHintSetUpForUndoShowsTheUndoPicturesAndThePackSize) {
    StartPuzzle();
    AddHintPopup* popup = Open<AddHintPopup>();
    ASSERT_TRUE(popup);
    popup->Setup(HintType::UNDO);
    EXPECT_EQ(popup->HintIcon->GetSprite(), popup->UndoSprite);
    EXPECT_EQ(popup->WatchHintIcon->GetSprite(), popup->WatchUndoSprite);
    EXPECT_EQ(popup->HintCount->GetText(), "x3");
    // The same open popup is set up a second time, so the undo pictures must be replaced and not
    // just set once on opening.
    popup->Setup(HintType::HINT);
    EXPECT_EQ(popup->HintIcon->GetSprite(), popup->HintSprite);
    EXPECT_EQ(popup->WatchHintIcon->GetSprite(), popup->WatchHintSprite);
    EXPECT_EQ(popup->HintCount->GetText(), "x3");
}

TEST_F(SmallPopups, AddHintWatchEarnsOneOfItsTypeByVideoAndCloses) {
    StartPuzzle();
    auto& model = *Services::GameDataModel;
    // Both types run in one scene, which also shows that the popup can be opened and set up anew
    // after a video.
    for (HintType type : {HintType::HINT, HintType::UNDO}) {
        events.clear();
        // Read again in each round, because the hint earned in the first would otherwise count in
        // the second.
        const int hints = model.Hints(), undos = model.Undos();
        AddHintPopup* popup = Open<AddHintPopup>();
        ASSERT_TRUE(popup);
        popup->Setup(type);
        Tap(popup->WatchButton.Get());
        // The popup closes at the tap, before the video has ended; the reward arrives afterwards
        // and cannot depend on the popup being open.
        EXPECT_FALSE(IsOpen<AddHintPopup>());
        engine.Advance(2.0);
        const bool undo = type == HintType::UNDO;
        // Exactly one video, requested under the placement that belongs to the type.
        EXPECT_EQ(events, std::vector<std::string>{undo ? "video add_undo" : "video add_hint"});
        EXPECT_EQ(model.Hints() - hints, undo ? 0 : 1);
        EXPECT_EQ(model.Undos() - undos, undo ? 1 : 0);
    }
}

TEST_F(SmallPopups, CoinsByVideoReEnableAddHintBuyAndTheBadgeFollowsTheBalance) {
    StartPuzzle();
    // Chosen so that one video tips the balance over the price: 850 + 100 = 950, and a pack costs
    // 900.
    SetCoins(850);
    AddHintPopup* popup = Open<AddHintPopup>();
    ASSERT_TRUE(popup);
    popup->Setup(HintType::HINT);
    auto* badge = popup->GetGameObject()->GetComponentInChildren<CoinsBadge>();
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->Coins->GetText(), "850");
    ASSERT_FALSE(popup->BuyButton->Interactable());
    Tap(popup->GetMoneyButton.Get());
    // Unlike the watch button, the coin offer keeps the popup open so the player can go on to buy.
    EXPECT_TRUE(IsOpen<AddHintPopup>());
    engine.Advance(2.0);
    EXPECT_EQ(Services::GameDataModel->GetCoins(), 950);
    EXPECT_EQ(badge->Coins->GetText(), "950");
    // The button was shut when the popup was set up, so it has to react to the new balance without
    // another Setup.
    EXPECT_TRUE(popup->BuyButton->Interactable());
}

// ---- message and consent

TEST_F(SmallPopups, TheMessagePopupShowsItsTextsAndCloses) {
    StartPuzzle();
    MessagePopup* popup = Open<MessagePopup>();
    ASSERT_TRUE(popup);
    // The texts are given after the popup is shown, so the labels must change while it is open.
    popup->SetMessage("Saved", "Your room is stored.");
    EXPECT_EQ(popup->Title->GetText(), "Saved");
    EXPECT_EQ(popup->Message->GetText(), "Your room is stored.");
    Tap(Named(popup, "CloseButton"));
    EXPECT_FALSE(IsOpen<MessagePopup>());
}

TEST_F(SmallPopups, ConsentLinksOpenThePolicyAndAcceptReportsConsentAndCloses) {
    auto meta = std::make_shared<GameMeta>(*ContentMeta());
    // A recognisable value, so the check below proves that the link comes from the configuration.
    meta->PolicyLink = "https://example.org/policy";
    StartPuzzle(meta);
    std::vector<bool> accepted;
    Bus().Subscribe<Ads::Signals::GDPRAcceptSignal>(
        this, std::function<void(const Ads::Signals::GDPRAcceptSignal*)>(
                  [&accepted](const Ads::Signals::GDPRAcceptSignal* s) {
                      if (s) accepted.push_back(s->Accepted());
                  }));
    GDPRPopup* popup = Open<GDPRPopup>();
    ASSERT_TRUE(popup);
    Tap(Named(popup, "TermsButton"));
    Tap(Named(popup, "PrivacyButton"));
    std::vector<std::string> urls;
    for (const auto& u : engine::ApplicationServices::Current()->OpenedUrls()) urls.push_back(u.url);
    // Two equal entries, one for each tap: the terms and privacy buttons lead to the same
    // configured link.
    EXPECT_EQ(urls, std::vector<std::string>(2, "https://example.org/policy"));
    // Reading the policy is not consent, so the popup must still be waiting for an answer.
    EXPECT_TRUE(IsOpen<GDPRPopup>());
    Tap(Named(popup, "AcceptButton"));
    // One entry, so a single tap reports consent once and as accepted.
    EXPECT_EQ(accepted, std::vector<bool>{true});
    EXPECT_FALSE(IsOpen<GDPRPopup>());
}

TEST_F(SmallPopups, AnEmptyPolicyLinkOpensNothingAndWarns) {
    auto meta = std::make_shared<GameMeta>(*ContentMeta());
    meta->PolicyLink.clear();
    StartPuzzle(meta);
    GDPRPopup* popup = Open<GDPRPopup>();
    ASSERT_TRUE(popup);
    engine::ScopedLogCapture log;
    // The handler is called directly, which keeps the check on the link handling and away from the
    // tap.
    popup->OnPrivacyPolicy();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no policy link"));
    EXPECT_TRUE(engine::ApplicationServices::Current()->OpenedUrls().empty());
}

// ---- the developer screen

struct JumpRow {
    const char* text;
    bool accepted;
    int level;  // after the press; the scene starts on level 5
};

// The quotes keep the leading blank of " 9" visible in a failure message.
void PrintTo(const JumpRow& row, std::ostream* os) {
    *os << '"' << row.text << '"';
}

// The whole text has to be a number. A parser such as std::stoi would skip the blank in " 9" and
// stop at the x in "7x", accepting 9 and 7; both are refused here, as is "1.5". 1 is the lowest
// level taken, and 0 and -3 fall below it.
const JumpRow kJumpRows[] = {
    {"12", true, 12}, {"1", true, 1},    {"abc", false, 5}, {"0", false, 5},  {"-3", false, 5},
    {"", false, 5},   {"1.5", false, 5}, {"7x", false, 5},  {" 9", false, 5},
};

class DeveloperJumpTable : public SmallPopups, public ::testing::WithParamInterface<JumpRow> {};

TEST_P(DeveloperJumpTable, JumpsOnlyToAWholeNumberOfOneOrMore) {
    const JumpRow& row = GetParam();
    // Starting on 5, which no accepted row asks for, makes a jump and a refusal give different
    // levels.
    StartPuzzle(ContentMeta(), 5);
    DeveloperPopup* popup = Open<DeveloperPopup>();
    ASSERT_TRUE(popup);
    popup->levelField->SetText(row.text);
    engine::ScopedLogCapture log;
    Tap(Named(popup, "JumpButton"));
    EXPECT_EQ(Services::GameDataModel->level, row.level);
    EXPECT_EQ(Store().GetInt(DataModel::GamePrefs::LEVEL, 0), row.level) << "stored at once";
    EXPECT_EQ(IsOpen<DeveloperPopup>(), !row.accepted) << "a refused jump keeps the screen open";
    // An accepted jump restarts the game once, and a refused one sends nothing.
    EXPECT_EQ(events,
              row.accepted ? std::vector<std::string>{"RestartFromMenu"} : std::vector<std::string>{});
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "is not a level"), !row.accepted);
}

INSTANTIATE_TEST_SUITE_P(Rows, DeveloperJumpTable, ::testing::ValuesIn(kJumpRows));

TEST_F(SmallPopups, TheDeveloperLevelStepsStoreRestartAndCloseAndPrevStaysAtOne) {
    StartPuzzle(ContentMeta(), 1);
    auto& model = *Services::GameDataModel;
    // There is no level below 1, so the number stays, but the press still restarts the level and
    // closes the screen.
    Tap(Named(Open<DeveloperPopup>(), "PrevLevelButton"));
    EXPECT_EQ(model.level, 1);
    EXPECT_FALSE(IsOpen<DeveloperPopup>());
    // The level is set up again under the loading overlay first.
    for (int i = 0; i < 600 && !Controller().IsPlaying(); ++i) engine.Step(1);
    // Extra time after play resumes, so the overlay is out of the way before the next button is
    // tapped.
    engine.Advance(1.0);
    Tap(Named(Open<DeveloperPopup>(), "NextLevelButton"));
    EXPECT_EQ(model.level, 2);
    EXPECT_EQ(Store().GetInt(DataModel::GamePrefs::LEVEL, 0), 2);
    // One restart per press, the one that could not lower the level included.
    EXPECT_EQ(events, std::vector<std::string>(2, "RestartFromMenu"));
}

// Hide UI fades the top bar and the group of the hint button and the combo bar; the undo and home buttons
// stay as they are.
TEST_F(SmallPopups, TheDeveloperScreenHidesAndShowsTheHudAndStaysOpen) {
    StartPuzzle();
    DeveloperPopup* popup = Open<DeveloperPopup>();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->TopBar);
    ASSERT_TRUE(popup->HintCombo);
    const auto* scene = engine::SceneManager::Current();
    // Asks for the effective alpha and not a group's own value, since a part can be faded by a
    // group further up that it shares with others.
    const auto alphaOf = [](const engine::Component* part) {
        return engine::ui::EffectiveGroupState(part->GetGameObject()).alpha;
    };
    const engine::Component* faded[] = {popup->TopBar.Get(),
                                        scene->FindObjectOfType<Quillo::HintButton>(true),
                                        scene->FindObjectOfType<CoreGame::ComboBar::ComboBar>(true)};
    // The control: a part of the same screen that must keep full alpha while the others fade.
    const engine::Component* kept = scene->FindObjectOfType<Cube::UndoButton>(true);
    // Checked before alphaOf is used, because it dereferences the part it is given.
    ASSERT_TRUE(faded[1] && faded[2] && kept);
    Tap(Named(popup, "HideUIButton"));
    for (const engine::Component* part : faded)
        EXPECT_EQ(alphaOf(part), 0.0f) << part->GetGameObject()->GetName();
    EXPECT_EQ(alphaOf(kept), 1.0f);
    Tap(Named(popup, "ShowUIButton"));
    for (const engine::Component* part : faded)
        EXPECT_EQ(alphaOf(part), 1.0f) << part->GetGameObject()->GetName();
    EXPECT_TRUE(IsOpen<DeveloperPopup>());
    engine::ScopedLogCapture log;
    // Pressed after the HUD buttons, which also shows that the screen still works once the
    // interface has been hidden and shown again.
    Tap(Named(popup, "AllStickersButton"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[CHEAT] All stickers added to all albums"));
}

TEST_F(SmallPopups, MarkingThePlayerWritesBothFlagsAndOldIsUndoneAtTheNextStartOnLevelOne) {
    StartPuzzle(ContentMeta(), 1);
    DeveloperPopup* popup = Open<DeveloperPopup>();
    ASSERT_TRUE(popup);
    Tap(Named(popup, "UserOldButton"));
    // The default of -1 tells a stored 0 apart from a flag that was never written.
    EXPECT_EQ(Store().GetInt(DataModel::GamePrefs::STICKERS_UNLOCKED, -1), 0);
    EXPECT_EQ(Store().GetInt(DataModel::GamePrefs::PURCHASES_AND_RATING_UNLOCKED, -1), 0);
    EXPECT_TRUE(Services::GameDataModel->GetStickersUnlocked()) << "the running model keeps its flags";
    Tap(Named(popup, "UserNewButton"));
    EXPECT_EQ(Store().GetInt(DataModel::GamePrefs::STICKERS_UNLOCKED, -1), 1);
    EXPECT_EQ(Store().GetInt(DataModel::GamePrefs::PURCHASES_AND_RATING_UNLOCKED, -1), 1);
    popup->SetUserIsOld();
    // Stands for the next start: loading on level 1 treats the player as new and writes the
    // sticker flag back from 0 to 1.
    Services::GameDataModel->Load();
    EXPECT_EQ(Store().GetInt(DataModel::GamePrefs::STICKERS_UNLOCKED, -1), 1) << "level 1 is a new player";
}

// ---- the room scene's popups

TEST_F(SmallPopups, NotEnoughCoinsPlayGoesToThePuzzleThenClosesAndTheRoomsDeveloperScreenCloses) {
    // Only the boot objects, the overlays and the room popups are built; the popups are placed in
    // what BuildSceneOverlays returns, so that call has to come first.
    engine.Scenes().RegisterScene("SceneRooms", [](engine::Scene& scene) {
        game::BuildBootObjects(scene, ContentMeta());
        game::BuildRoomScenePopups(game::BuildSceneOverlays(scene), game::PopupKit::Load());
    });
    engine.LoadSceneNow("SceneRooms");
    engine.Step(5);
    std::vector<std::string> order;
    // Runs while the signal is being delivered, so the text records whether the popup was still
    // open at that moment. Looking afterwards could not tell the order.
    Bus().Subscribe<Cube::Signals::ShowCoreSceneSignal>(
        this, std::function<void()>([&order] {
            order.push_back(PopupsManager::Instance->IsShowed<::Popups::NotEnoughStarPopup>()
                                ? "scene signal, popup open"
                                : "scene signal, popup closed");
        }));
    auto* popup = PopupsManager::Instance->Show<::Popups::NotEnoughStarPopup>();
    ASSERT_TRUE(popup);
    engine.Advance(0.4);
    // No room scene lifts the loading overlay here: the buttons are clicked, not tapped.
    Named(popup, "PlayButton")->OnClick().Invoke();
    // One signal, sent before the popup closes; closing first would record "popup closed" instead.
    EXPECT_EQ(order, std::vector<std::string>{"scene signal, popup open"});
    EXPECT_FALSE(PopupsManager::Instance->IsShowed<::Popups::NotEnoughStarPopup>());

    // Shown after the first popup has gone, so the empty window list at the end covers both of
    // them.
    auto* developer = PopupsManager::Instance->Show<::Popups::RoomsDeveloperPopup>();
    ASSERT_TRUE(developer);
    engine.Advance(0.4);
    Named(developer, "CloseButton")->OnClick().Invoke();
    EXPECT_TRUE(PopupsManager::Instance->OpenWindows().empty());
}

}  // namespace
