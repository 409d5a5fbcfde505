// Colouring in the real room scene: previews on the room's material, a purchase short of coins, and the
// last colouring that finishes the room and pays the gift chest.

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Ads/AdsService.h"
#include "game/CoreRoom/ColorPanel/ColorPanelColorSample.h"
#include "game/CoreRoom/ColorPanel/SelectObjectColorPanel.h"
#include "game/CoreRoom/EditPoint/EditObjectPoint.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/Popups/Chest/ChestPopup.h"
#include "game/Popups/NotEnoughStar/NotEnoughStarPopup.h"
#include "tests/game/CoreRoom/RoomSceneFixture.h"
#include "tests/game/Popups/PopupFlow.h"

namespace {

using namespace testing_game;
using Cube::Popups::Gift::ChestPopup;

// Works on the scene and content the game itself uses, so prices, colours and awards are read from
// the settings instead of being written into the tests. The helpers look objects up at each call
// and keep no pointers between taps.
class RoomSceneEdit : public RoomSceneTest {
  protected:
    // Also waits 0.4 s for the panel to slide in, so a sample can be tapped right after it. An
    // index without a point goes to Press as null.
    bool TapPoint(int i, const engine::testing::Where& where = engine::testing::Where::current()) {
        const auto& points = RoomOf()->EditObjectPoints;
        const bool known = i >= 0 && static_cast<std::size_t>(i) < points.size();
        if (!Press(known ? points[static_cast<std::size_t>(i)].Get() : nullptr, where)) return false;
        engine.Advance(0.4);
        return true;
    }
    static Room::SelectObjectColorPanel* Panel() {
        return engine::SceneManager::Current()->FindObjectOfType<Room::SelectObjectColorPanel>();
    }
    // Needs the panel open on an object, since its samples are what `k` counts through.
    bool TapSample(int k, const engine::testing::Where& where = engine::testing::Where::current()) {
        const auto& items = Panel()->ColorItems();
        const bool known =
            k >= 0 && static_cast<std::size_t>(k) < items.size() && items[static_cast<std::size_t>(k)];
        return Press(known ? items[static_cast<std::size_t>(k)]
                                 ->GetGameObject()
                                 ->GetComponentInChildren<engine::ui::Button>()
                           : nullptr,
                     where);
    }
    // `name` is that of a button below the panel, such as "ApplyButton".
    bool TapPanel(const char* name, const engine::testing::Where& where = engine::testing::Where::current()) {
        return Press(ButtonNamed(Panel(), name), where);
    }
    // Reads what the room's material shows at this moment, preview included. Objects count from 0
    // here and from 1 in the material: object 0 is "_Object_1_Color".
    static glm::vec4 Shown(int object) {
        return RoomMaterial()->GetColor("_Object_" + std::to_string(object + 1) + "_Color");
    }
    // The configured colour, alpha included, from the current room. Both indices must exist in its
    // settings.
    static glm::vec4 Offered(int object, int color) {
        const auto& room =
            Services::GameMeta
                ->RoomsSettings[static_cast<std::size_t>(Services::RoomsDataModel->GetCurrentRoomIndex())];
        return room.RoomObjectSettings[static_cast<std::size_t>(object)]
            .Colors[static_cast<std::size_t>(color)];
    }
    static void SetCoins(int coins) {
        auto& model = *Services::GameDataModel;
        // AddCoins takes a change, so the present balance is subtracted first.
        model.AddCoins(coins - model.GetCoins());
    }
    // Every object but the last coloured with its first colour.
    static std::string AllButLast() {
        const auto& room = ContentMeta()->RoomsSettings.front();
        std::string colors;
        // Builds the form StoreColors takes, one index per object joined by semicolons, with -1
        // for uncoloured. Three objects give "0;0;-1".
        for (std::size_t i = 0; i < room.RoomObjectSettings.size(); ++i)
            colors += (i ? ";" : "") + std::string(i + 1 < room.RoomObjectSettings.size() ? "0" : "-1");
        return colors;
    }
    static int LastObject() {
        return static_cast<int>(ContentMeta()->RoomsSettings.front().RoomObjectSettings.size()) - 1;
    }
    // False for an unset reference and for an object hidden by an inactive parent.
    static bool Shows(const engine::Ref<engine::ui::RectTransform>& rect) {
        return rect && rect->GetGameObject()->ActiveInHierarchy();
    }
};

// What the material shows for an object without a stored colour.
const glm::vec4 Grey{0.5f, 0.5f, 0.5f, 1.0f};

TEST_F(RoomSceneEdit, APreviewThenAnEditEndWithoutAPurchaseShowsTheStoredColourAgain) {
    // Object 0 is uncoloured and object 1 has colour 1. Stored before the scene is entered, so the
    // room comes up with them.
    StoreColors("-1;1");
    ASSERT_TRUE(EnterBuilt());
    // With no coins, Apply cannot buy and has to end in the popup.
    SetCoins(0);
    struct Case {
        const char* name;
        int object;
        glm::vec4 stored;
        const char* end;
        bool popup;
    };
    // Built after EnterBuilt, because Offered reads the booted services.
    const Case cases[] = {
        {"cancel on an uncoloured object", 0, Grey, "CancelButton", false},
        {"apply short of coins on a coloured one", 1, Offered(1, 1), "ApplyButton", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TapPoint(c.object));
        // Colour 2 is stored on neither object, so a preview can be told from the stored colour.
        ASSERT_TRUE(TapSample(2));
        EXPECT_EQ(Shown(c.object), Offered(c.object, 2)) << "the preview, with its configured alpha";
        ASSERT_TRUE(TapPanel(c.end));
        // Checked with no time advanced in between: the stored colour is back as soon as the edit
        // ends.
        EXPECT_EQ(Shown(c.object), c.stored);
        EXPECT_EQ(IsPopupOpen<Popups::NotEnoughStarPopup>(), c.popup);
        EXPECT_EQ(Services::GameDataModel->GetCoins(), 0);
        // Closed before the next case, whose taps would otherwise meet the popup.
        if (c.popup) Cube::Popups::PopupsManager::Instance->Hide<Popups::NotEnoughStarPopup>();
        engine.Advance(0.5);
    }
}

TEST_F(RoomSceneEdit, TheLastColouringFinishesTheRoomAndPaysTheGiftChestOnceDoubledByAVideo) {
    // One object is left to colour, so a single purchase completes the room.
    StoreColors(AllButLast());
    UseQuickAds(engine);
    ASSERT_TRUE(EnterBuilt());
    Services::AdsService->Setup({});
    // The video must be ready before the purchase, because the chest opens straight from it and
    // offers x2Btn just when a video is there.
    for (int i = 0; i < 600 && !Services::AdsService->HasRewardedVideo(); ++i) engine.Step(1);
    ASSERT_TRUE(Services::AdsService->HasRewardedVideo());
    SetCoins(1000);
    const int price = ContentMeta()->RoomsSettings.front().RoomObjectSettings.back().Price;
    const auto* chestSettings = ContentMeta()->GetChestByType(Cube::Popups::Gift::ChestType::LEVEL_CHEST);
    ASSERT_TRUE(chestSettings);
    // The sums below count coins, so an award of another type would make them meaningless.
    ASSERT_EQ(chestSettings->FirstAward.Type, Cube::Popups::Gift::ChestSettings::ChestAwardType::COINS);
    const int award = chestSettings->FirstAward.Count;

    ASSERT_TRUE(TapPoint(LastObject()));
    ASSERT_TRUE(TapSample(0));
    ASSERT_TRUE(TapPanel("ApplyButton"));
    // Checked before the chest pays, so the balance shows the price alone.
    EXPECT_EQ(Services::GameDataModel->GetCoins(), 1000 - price);
    EXPECT_TRUE(Services::RoomsDataModel->IsCurrentRoomComplete());
    auto* chest = engine::SceneManager::Current()->FindObjectOfType<ChestPopup>(true);
    ASSERT_TRUE(chest);
    EXPECT_TRUE(IsPopupOpen<ChestPopup>()) << "the finished room gives its chest";
    // Finishing the room swaps the play button for skip and share while the chest is still open.
    EXPECT_FALSE(Shows(Scene()->PlayButton));
    EXPECT_TRUE(Shows(Scene()->SkipButton));
    EXPECT_TRUE(Shows(Scene()->ShareButton));

    // Time for the opening animation to bring up x2Btn.
    engine.Advance(1.2);
    ASSERT_TRUE(chest->x2Btn && chest->x2Btn->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(Press(chest->x2Btn.Get()));
    // Ends when the chest closes after the video, or after 600 frames, in which case the next
    // check fails.
    for (int i = 0; i < 600 && IsPopupOpen<ChestPopup>(); ++i) engine.Step(1);
    EXPECT_FALSE(IsPopupOpen<ChestPopup>());
    // The award counts twice in total, not twice on top of a first payment: with a price of 150
    // and an award of 200 it would be 1000 - 150 + 400 = 1250.
    EXPECT_EQ(Services::GameDataModel->GetCoins(), 1000 - price + 2 * award);
    engine.Advance(3.0);
    EXPECT_EQ(Services::GameDataModel->GetCoins(), 1000 - price + 2 * award) << "paid once";
    // Where the two buttons rest once their movement is over, at equal distances on either side.
    EXPECT_EQ(Scene()->SkipButton->AnchoredPosition().x, -274.0f);
    EXPECT_EQ(Scene()->ShareButton->AnchoredPosition().x, 274.0f);
}

}  // namespace
