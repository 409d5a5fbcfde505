// The popup stack on the real engine: a booted scene with the game's popup layer and a few popups of the
// test's own, opened and closed through the scene's PopupsManager.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/CoreGame/Signals/CubeSignals.h"
#include "game/Popups/PopupsManager.h"
#include "game/Scenes/SceneOverlays.h"
#include "tests/game/Boot/BootFixture.h"

namespace popup_test {

using Cube::Popups::Popup;
using Cube::Popups::PopupsManager;

// Checks the popup stack through three views of it: the manager's list of open windows, the active
// children of the popup root and the pause signals fired. BootWith comes first in a test: it
// builds a scene holding the popup types named in its template arguments and keeps pointers to
// them in that same order, so popups[0] is the first type named. The popups do nothing but count
// their hooks, apart from one that opens another while it closes. Tests then show and hide through
// the manager and compare the three views after each step.
struct Counts {
    int awake = 0;
    int showed = 0;
    int hid = 0;
};

// Counts the calls the manager and the popup base make to each hook. The counts are public so that
// a test can tell a hook called once from one that was skipped or repeated.
class CountingPopup : public Popup {
  public:
    Counts counts;

  protected:
    void Awake() override { ++counts.awake; }
    void Showed() override { ++counts.showed; }
    void Hid() override { ++counts.hid; }
};

namespace Pause {
class PausePopup : public CountingPopup {};
}  // namespace Pause
// Also a PausePopup, so a request for the base type matches both. The tests use it to see how Show
// and Hide treat several matches.
class SpecialPausePopup : public Pause::PausePopup {};
class RateUsPopup : public CountingPopup {};
class AlbumPopup : public CountingPopup {};
// Reopens the album from its Hid, as the chest shop does.
class ShopPopup : public CountingPopup {
  protected:
    // Opens the album while the manager is still inside its Hide of this popup, so the stack
    // changes in the middle of a close. The album has to be among the booted popups for this to
    // open anything.
    void Hid() override {
        CountingPopup::Hid();
        PopupsManager::Instance->Show<AlbumPopup>();
    }
};
namespace Missing {
// Never added to a scene, so a request for it finds no window.
class MissingPopup : public Popup {};
}  // namespace Missing

class PopupsManagerTest : public testing_game::BootedGame {
  protected:
    // Builds the scene with the given popups, in list order; `activeAfterManager` adds one more popup
    // that the scene data leaves active, after the manager in scene order.
    template <class... T>
    void BootWith(bool activeAfterManager = false) {
        auto meta = testing_game::TestMeta();
        // The builder runs later, inside LoadSceneNow. Its fold over the comma operator calls Add
        // from left to right, which gives the manager's list and the popups member the order of
        // the template arguments.
        engine.Scenes().RegisterScene("GameScene", [this, meta, activeAfterManager](engine::Scene& scene) {
            game::BuildBootObjects(scene, meta);
            game::SceneOverlays overlays = game::BuildSceneOverlays(scene);
            root = overlays.popupRoot;
            (Add<T>(overlays), ...);
            if (activeAfterManager) {
                // Created without a parent and left active, unlike the popups placed by Add. It is
                // not put into popups either, so the indexes that tests use do not shift.
                auto* late = engine::ui::CreateUIObject("LatePopup", nullptr)->GetGameObject();
                overlays.popups->AddPopup(late->AddComponent<RateUsPopup>());
            }
        });
        engine.LoadSceneNow("GameScene");
        pauses.clear();
        // Subscribed after the load, so pause signals fired during set-up would not be seen and
        // each test starts from an empty list.
        Bus().Subscribe<Cube::Signals::ChangePauseSignal>(
            &pauses,
            std::function<void(const Cube::Signals::ChangePauseSignal*)>(
                [this](const Cube::Signals::ChangePauseSignal* s) { pauses.push_back(s->value()); }));
    }
    // The object is named with typeid, whose text differs between compilers. Tests therefore
    // compare against Name(popup) and do not spell the name out.
    template <class T>
    void Add(game::SceneOverlays& overlays) {
        engine::GameObject* go =
            engine::ui::CreateUIObject(typeid(T).name(), overlays.popupRoot)->GetGameObject();
        go->SetActive(false);  // popups are placed closed
        T* popup = go->AddComponent<T>();
        overlays.popups->AddPopup(popup);
        popups.push_back(popup);
    }
    PopupsManager& Manager() { return *PopupsManager::Instance; }
    engine::GameObject* Divider() { return Manager().Divider(); }
    // The names of the root's active children, in sibling order.
    std::vector<std::string> VisibleOrder() const {
        // Skips inactive children, so popups that are closed or hidden below another leave no gap
        // in the result. The last name is the one in front.
        std::vector<std::string> out;
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            engine::GameObject* go = root->GetChild(i)->GetGameObject();
            if (go->ActiveSelf()) out.push_back(go->GetName());
        }
        return out;
    }
    static std::string Name(const Popup* p) { return p->GetGameObject()->GetName(); }

    engine::Transform* root = nullptr;
    std::vector<Popup*> popups;
    std::vector<bool> pauses;
};

TEST_F(PopupsManagerTest, EveryPopupIsCreatedAtSetUpAndThenClosed) {
    BootWith<Pause::PausePopup, RateUsPopup>(true);
    ASSERT_TRUE(PopupsManager::Instance);
    auto late = engine::SceneManager::Current()->FindObjectsOfType<RateUsPopup>(true);
    // One comes from the list and one is the late, active one. Both must have been woken exactly
    // once: the closed one is not forgotten, and the active one is not woken a second time by the
    // manager.
    ASSERT_EQ(late.size(), 2u);
    for (RateUsPopup* p : late) {
        EXPECT_EQ(p->counts.awake, 1) << Name(p);
        EXPECT_FALSE(p->GetGameObject()->ActiveSelf()) << Name(p);
    }
    // The list holds base pointers, so the cast is needed to reach the counts. It is valid because
    // the popups that the tests boot all derive from CountingPopup.
    EXPECT_EQ(static_cast<CountingPopup*>(popups[0])->counts.awake, 1);
    EXPECT_FALSE(Divider()->ActiveSelf());
    EXPECT_TRUE(Manager().OpenWindows().empty());
}

TEST_F(PopupsManagerTest, APopupOverAnotherPausesAgainAndClosingShowsTheOneBelow) {
    BootWith<Pause::PausePopup, RateUsPopup>();
    auto* pause = Manager().Show<Pause::PausePopup>();
    ASSERT_EQ(pause, popups[0]);
    // The list as it grows in this test: true for the first popup, true again for the second,
    // nothing when the upper one closes, and false once the last one is gone.
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    EXPECT_EQ(VisibleOrder(), (std::vector<std::string>{"PopupDivider", Name(pause)}));

    auto* rateUs = Manager().Show<RateUsPopup>();
    ASSERT_EQ(rateUs, popups[1]);
    EXPECT_EQ(pauses, (std::vector<bool>{true, true}));
    EXPECT_FALSE(pause->GetGameObject()->ActiveSelf());
    EXPECT_EQ(VisibleOrder(), (std::vector<std::string>{"PopupDivider", Name(rateUs)}));
    // VisibleOrder leaves inactive children out, so this looks at the full list of siblings: the
    // shown popup must come last of all, behind no hidden one.
    EXPECT_EQ(root->GetChild(root->ChildCount() - 1)->GetGameObject(), rateUs->GetGameObject());
    EXPECT_TRUE(Manager().IsTop<RateUsPopup>());

    Manager().Hide(rateUs);
    EXPECT_EQ(pauses, (std::vector<bool>{true, true}));  // the pause popup is still open
    EXPECT_EQ(VisibleOrder(), (std::vector<std::string>{"PopupDivider", Name(pause)}));
    EXPECT_EQ(root->GetChild(root->ChildCount() - 1)->GetGameObject(), pause->GetGameObject());
    EXPECT_EQ(rateUs->counts.hid, 1);

    Manager().Hide(pause);
    EXPECT_EQ(pauses, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(VisibleOrder().empty());
    EXPECT_FALSE(Manager().IsTop<Pause::PausePopup>());

    Manager().Hide(pause);  // not open: nothing
    EXPECT_EQ(pauses.size(), 3u);
}

TEST_F(PopupsManagerTest, RefusedOpensFireNothingAndNameTheType) {
    BootWith<Pause::PausePopup>();
    Manager().Show<Pause::PausePopup>();
    // Drops the signal of the successful open above, so the empty list at the end speaks for the
    // two refused ones alone.
    pauses.clear();
    engine::ScopedLogCapture log;

    // Refused with null even though the popup is open, so a caller cannot use Show to get hold of
    // a popup that is already showing.
    EXPECT_EQ(Manager().Show<Pause::PausePopup>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Popup already opened"));
    EXPECT_EQ(Manager().Show<Missing::MissingPopup>(), nullptr);
    // The name in the log is the full type name with dots between the namespaces.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Window not found - popup_test.Missing.MissingPopup"));

    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(Manager().OpenWindows().size(), 1u);
}

TEST_F(PopupsManagerTest, ShowOpensEveryListedPopupOfTheTypeSubclassesIncluded) {
    BootWith<Pause::PausePopup, RateUsPopup, SpecialPausePopup>();
    Pause::PausePopup* result = Manager().Show<Pause::PausePopup>();
    EXPECT_EQ(result, popups[2]);  // the subclass, last in the list, ends on top
    EXPECT_EQ(Manager().OpenWindows(), (std::vector<Popup*>{popups[0], popups[2]}));
    // One call opened two popups, and each open fired its own pause.
    EXPECT_EQ(pauses, (std::vector<bool>{true, true}));
    EXPECT_EQ(VisibleOrder(), (std::vector<std::string>{"PopupDivider", Name(popups[2])}));
    EXPECT_FALSE(Manager().IsShowed<RateUsPopup>());
    EXPECT_TRUE(Manager().IsShowed<SpecialPausePopup>());

    // Both open popups match the type, but a single call closes just the first match from the
    // bottom, popups[0]. The subclass stays open, so no false is fired.
    Manager().Hide<Pause::PausePopup>();  // one only, from the bottom
    EXPECT_EQ(Manager().OpenWindows(), (std::vector<Popup*>{popups[2]}));
    EXPECT_EQ(pauses, (std::vector<bool>{true, true}));
}

TEST_F(PopupsManagerTest, ClosingFromTheMiddleKeepsTheTopAboveTheDivider) {
    BootWith<Pause::PausePopup, RateUsPopup, AlbumPopup>();
    Manager().Show<Pause::PausePopup>();
    Manager().Show<RateUsPopup>();
    auto* album = Manager().Show<AlbumPopup>();

    // The stack is [0], [1], [2] and the middle one closes, leaving [0], [2]. The album must stay
    // in view, and the pause popup at the bottom must not be brought up as it would be after
    // closing the top.
    Manager().Hide(popups[1]);
    EXPECT_EQ(Manager().OpenWindows(), (std::vector<Popup*>{popups[0], album}));
    EXPECT_EQ(VisibleOrder(), (std::vector<std::string>{"PopupDivider", Name(album)}));
    EXPECT_EQ(pauses, (std::vector<bool>{true, true, true}));
}

TEST_F(PopupsManagerTest, APopupOpenedFromHidEndsOnTopAndKeepsThePause) {
    BootWith<AlbumPopup, ShopPopup>();
    auto* shop = Manager().Show<ShopPopup>();
    // Closing the shop calls its Hid, which opens the album before this call returns. When the
    // stack is looked at again it is not empty, so the two pauses stand without a false after
    // them.
    Manager().Hide(shop);
    ASSERT_EQ(Manager().OpenWindows(), (std::vector<Popup*>{popups[0]}));
    EXPECT_EQ(pauses, (std::vector<bool>{true, true}));
    EXPECT_FALSE(shop->GetGameObject()->ActiveSelf());
    EXPECT_EQ(VisibleOrder(), (std::vector<std::string>{"PopupDivider", Name(popups[0])}));
}

TEST_F(PopupsManagerTest, TheScaleInRunsOnUnscaledTimeToItsEndEvenWhenClosedEarly) {
    BootWith<Pause::PausePopup>();
    // With scaled time stopped, growth can come only from unscaled time. A popup that pauses the
    // game depends on this, or it would stay at scale 0.
    engine::Time::SetTimeScale(0.0f);
    auto* pause = Manager().Show<Pause::PausePopup>();
    // Read before a frame has run: the popup starts from nothing, and 0.1 s later it is somewhere
    // between 0 and 1.
    EXPECT_EQ(pause->GetTransform()->LocalScale(), glm::vec3(0.0f));
    engine.Advance(0.1);
    const float partway = pause->GetTransform()->LocalScale().x;
    EXPECT_GT(partway, 0.0f);
    EXPECT_LT(partway, 1.0f);

    Manager().Hide(pause);
    // Closing completes the popup's task at once, while the scale-in is still under way and Showed
    // has not been called yet.
    engine::Task<void> task = pause->PopupTask();
    EXPECT_EQ(task.Status(), engine::TaskStatus::RanToCompletion);
    EXPECT_EQ(pause->counts.showed, 0);
    // Makes 0.4 s in all, enough for the scale-in to finish. Showed is then called once and the
    // scale ends at 1 although the popup is already closed, so code in Showed cannot assume an
    // open popup.
    engine.Advance(0.3);
    EXPECT_EQ(pause->counts.showed, 1);
    EXPECT_FLOAT_EQ(pause->GetTransform()->LocalScale().x, 1.0f);

    engine::ScopedLogCapture log;
    pause->Hide();  // completing the same showing again is only logged
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can't set result for popup task!"));
    // The time scale is static state and outlives this test's objects, so it is put back to normal
    // speed for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace popup_test
