/*
 * Injects mouse and touch input and checks which handlers the event system calls, and in what
 * order. A test places objects with screen rects in one shared raycaster, injects input, and runs
 * frames to have it processed. Handlers append to a journal owned by the fixture, so comparing the
 * whole list also catches events that are missing, extra or out of order. The fixture makes its
 * scene manager the current one for as long as a test runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Raycaster.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes "<tag>.<event>" for every pointer event it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    Recorder(Journal& journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData& e) override {
        Note("click");
        lastClick = e;
    }
    void OnBeginDrag(const PointerEventData&) override { Note("begin"); }
    void OnDrag(const PointerEventData&) override { Note("drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("end"); }
    PointerEventData lastClick;

  private:
    void Note(const char* what) { journal.push_back(tag + "." + what); }
    Journal& journal;
    std::string tag;
};

class ClickOnly : public Component, public IPointerClickHandler {
  public:
    ClickOnly(Journal& journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
    void OnPointerClick(const PointerEventData&) override { journal.push_back(tag + ".click"); }
    Journal& journal;
    std::string tag;
};

// Destroys its own object from inside the press callback, so the handler no longer exists when
// control returns to the event system. The click handler is there to fail the test if the release
// still reaches it.
class DestroyOnDown : public Component, public IPointerDownHandler, public IPointerClickHandler {
  public:
    void OnPointerDown(const PointerEventData&) override { Object::DestroyImmediate(GetGameObject()); }
    void OnPointerClick(const PointerEventData&) override { ADD_FAILURE() << "clicked a destroyed object"; }
};

// A stand-in UI raycaster: hits its targets whose screen rect holds the point, later ones on top.
class RectRaycaster : public BaseRaycaster {
  public:
    struct Target {
        GameObject* object;
        glm::vec4 rect;  // x, y, w, h
    };
    explicit RectRaycaster(int priority = kUIRaycastPriority) : priority(priority) {}
    int Priority() const override { return priority; }
    // Reports a hit for each target that holds the point, with its index as depth, so a target
    // pushed later lies above an earlier one. Edges count as inside: for {0, 0, 100, 100} a point
    // at x = 100 hits and one at x = 100.5 does not. Hits go out in list order, lowest first;
    // picking the topmost is left to the event system.
    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) const override {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const glm::vec4& r = targets[i].rect;
            if (e.position.x < r.x || e.position.y < r.y || e.position.x > r.x + r.z ||
                e.position.y > r.y + r.w)
                continue;
            RaycastResult hit;
            hit.gameObject = Ref<GameObject>(targets[i].object);
            hit.depth = static_cast<int>(i);
            out.push_back(hit);
        }
    }
    std::vector<Target> targets;
    int priority;
};

struct EventFixture : ::testing::Test {
    // Members are built before this body runs, so the manager handed out is complete. The
    // destructor body clears the pointer before the members go, so no pointer to a dead manager
    // stays behind.
    EventFixture() { SceneManager::SetCurrent(&scenes); }
    ~EventFixture() override { SceneManager::SetCurrent(nullptr); }

    GameObject* Make(const char* name, GameObject* parent = nullptr) {
        return scenes.ActiveScene().CreateGameObject(name, parent ? parent->GetTransform() : nullptr);
    }
    // Makes the canvas on first use and then returns the same raycaster. Buttons therefore share
    // one target list, and the order in which a test creates them is their stacking order.
    RectRaycaster* UI() {
        if (!ui) ui = Make("canvas")->AddComponent<RectRaycaster>();
        return ui;
    }
    GameObject* Button(const char* name, glm::vec4 rect, GameObject* parent = nullptr) {
        GameObject* go = Make(name, parent);
        UI()->targets.push_back({go, rect});
        return go;
    }
    // Time moves on after the frame, so the first frame runs at time 0.
    void Frame() {
        input.Frame(time);
        time += 1.0 / 60.0;
    }
    // The press and the release are queued together but are taken on separate frames, which is why
    // two frames are run: the first delivers the press, the second the release and a possible
    // click.
    void Tap(glm::vec2 at) {
        state().InjectMouseDown(at);
        state().InjectMouseUp(at);
        Frame();
        Frame();
    }
    InputState& state() { return input.State(); }

    SceneManager scenes;
    InputSystem input;
    RectRaycaster* ui = nullptr;
    Journal journal;
    double time = 0.0;
};

}  // namespace

TEST_F(EventFixture, TopmostTargetTakesThePointerAndBlocksWhatIsBelow) {
    GameObject* panel = Button("panel", {0, 0, 1080, 1920});
    panel->AddComponent<Recorder>(journal, "panel");
    // Covers y from 0 to 1000, so a tap at y = 500 hits it first, while a tap at y = 1500 passes
    // it and hits the panel.
    GameObject* blocker = Button("blocker", {0, 0, 1080, 1000});  // on top, handles nothing
    (void)blocker;
    GameObject* bg = Make("background");
    bg->AddComponent<BackgroundReceiver>();
    bg->AddComponent<Recorder>(journal, "bg");

    Tap({500, 500});  // under the blocker: swallowed, nothing below gets it
    EXPECT_TRUE(journal.empty());
    Tap({500, 1500});  // only the panel
    EXPECT_EQ(journal, (Journal{"panel.down", "panel.up", "panel.click"}));

    journal.clear();
    // Takes the targets out of the raycaster but leaves the objects alive, so the panel's recorder
    // could still write if something reached it.
    UI()->targets.clear();
    Tap({500, 1500});  // nothing of the UI left: the background receiver catches it
    EXPECT_EQ(journal, (Journal{"bg.down", "bg.up", "bg.click"}));
}

TEST_F(EventFixture, HigherPriorityRaycasterWinsWhateverItsDepth) {
    GameObject* low = Make("low");
    auto* lowCaster = low->AddComponent<RectRaycaster>(kPhysicsRaycastPriority);
    // This target and the button are both the first in their own raycaster, so both hits have
    // depth 0 and depth cannot decide between them.
    lowCaster->targets.push_back({low, {0, 0, 100, 100}});
    low->AddComponent<Recorder>(journal, "low");
    Button("high", {0, 0, 100, 100})->AddComponent<Recorder>(journal, "high");
    Tap({50, 50});
    EXPECT_EQ(journal, (Journal{"high.down", "high.up", "high.click"}));
}

TEST_F(EventFixture, EventsBubbleToTheNearestEnabledHandler) {
    GameObject* root = Make("root");
    root->AddComponent<Recorder>(journal, "root");
    GameObject* mid = Make("mid", root);
    auto* midHandler = mid->AddComponent<ClickOnly>(journal, "mid");
    GameObject* leaf = Button("leaf", {0, 0, 100, 100}, mid);
    (void)leaf;

    Tap({50, 50});
    // Down bubbles past mid (no down handler) to root; the click goes to mid, the nearest click handler,
    // which is not the object that took the press, so no click.
    EXPECT_EQ(journal, (Journal{"root.down", "root.up"}));

    journal.clear();
    // A disabled handler is passed over in the search. Press and click now both end at root, so
    // they agree and the click is delivered.
    midHandler->SetEnabled(false);
    Tap({50, 50});
    EXPECT_EQ(journal, (Journal{"root.down", "root.up", "root.click"}));

    journal.clear();
    // With root's recorder gone, mid both takes the press and is the nearest click handler, so the
    // two match again.
    Object::DestroyImmediate(root->GetComponent<Recorder>());
    midHandler->SetEnabled(true);
    Tap({50, 50});
    EXPECT_EQ(journal, (Journal{"mid.click"})) << "without a down handler the click handler takes the press";
}

TEST_F(EventFixture, DragThresholdDecidesBetweenClickAndDrag) {
    Button("target", {0, 0, 1080, 1920})->AddComponent<Recorder>(journal, "t");
    struct Case {
        float move;
        Journal expected;
    };
    // The threshold is 10 px and reaching it is enough: 9.9 px still gives a click, 10 px begins a
    // drag. Begin and drag arrive together in the frame of the move. On release, up comes before
    // end, and a drag leaves no click.
    const Case cases[] = {
        {0, {"t.down", "t.up", "t.click"}},
        {9.9f, {"t.down", "t.up", "t.click"}},
        {10, {"t.down", "t.begin", "t.drag", "t.up", "t.end"}},
        {200, {"t.down", "t.begin", "t.drag", "t.up", "t.end"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        state().InjectMouseDown({500, 500});
        Frame();
        // The move gets a frame of its own, between the press and the release, so that the drag is
        // decided while the button is held.
        state().InjectMousePosition({500 + c.move, 500});
        Frame();
        state().InjectMouseUp({500 + c.move, 500});
        Frame();
        EXPECT_EQ(journal, c.expected) << "moved " << c.move << " px";
    }
}

TEST_F(EventFixture, ThresholdScalesWithScreenWidthUnlessFixed) {
    EXPECT_FLOAT_EQ(input.Events().DragThreshold(), 10.0f);
    // The threshold grows with the width: 2160 is twice the default 1080, so 10 px becomes 20 px.
    // A value set in pixels replaces this and stays 5 on the same wide screen.
    state().SetScreenSize({2160, 3840});
    EXPECT_FLOAT_EQ(input.Events().DragThreshold(), 20.0f);
    input.Events().SetDragThresholdPixels(5);
    EXPECT_FLOAT_EQ(input.Events().DragThreshold(), 5.0f);

    Button("target", {0, 0, 2160, 3840})->AddComponent<Recorder>(journal, "t");
    state().InjectMouseDown({100, 100});
    Frame();
    // A move of 6 px passes the fixed 5 px but not the scaled 20 px, so a drag here shows that the
    // fixed value is the one in use.
    state().InjectMousePosition({106, 100});
    Frame();
    EXPECT_EQ(journal, (Journal{"t.down", "t.begin", "t.drag"}));
}

TEST_F(EventFixture, DragEventsCarryPressAndDeltaAndGoToTheDragTarget) {
    // Copies each event as it arrives, since the checks run after the whole drag is over.
    struct Probe : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
        std::vector<PointerEventData> seen;
        void OnBeginDrag(const PointerEventData& e) override { seen.push_back(e); }
        void OnDrag(const PointerEventData& e) override { seen.push_back(e); }
        void OnEndDrag(const PointerEventData& e) override { seen.push_back(e); }
    };
    GameObject* shape = Make("shape");
    auto* probe = shape->AddComponent<Probe>();
    // The piece is a child of the shape and handles clicks but no drags. The press therefore stays
    // with the piece, while the drag bubbles up to the shape.
    GameObject* piece = Button("piece", {0, 0, 100, 100}, shape);
    piece->AddComponent<ClickOnly>(journal, "piece");

    state().InjectMouseDown({50, 50});
    Frame();
    state().InjectMousePosition({80, 50});
    Frame();
    state().InjectMousePosition({300, 60});  // off the piece: the drag stays with the shape
    Frame();
    state().InjectMouseUp({300, 60});
    Frame();

    // The release happens at the last position, so it adds an end but no further drag.
    ASSERT_EQ(probe->seen.size(), 4u);  // begin, drag, drag, end
    EXPECT_EQ(probe->seen[0].pressPosition, glm::vec2(50, 50));
    EXPECT_EQ(probe->seen[1].delta, glm::vec2(30, 0));
    // The delta runs from the previous frame and not from the press: 300 - 80 = 220 and 60 - 50 =
    // 10.
    EXPECT_EQ(probe->seen[2].delta, glm::vec2(220, 10));
    EXPECT_EQ(probe->seen[2].pointerPress.Get(), piece)
        << "the piece took the press through its click handler";
    EXPECT_EQ(probe->seen[2].pointerDrag.Get(), shape);
    EXPECT_TRUE(journal.empty()) << "a drag begun on a piece does not click it";
}

TEST_F(EventFixture, ReleaseElsewhereIsNoClick) {
    Button("a", {0, 0, 100, 100})->AddComponent<Recorder>(journal, "a");
    Button("b", {200, 0, 100, 100})->AddComponent<ClickOnly>(journal, "b");
    // The pointer moves 200 px, which would pass the default threshold. Ruling the drag out leaves
    // the different target as the reason why no click comes.
    input.Events().SetDragThresholdPixels(1000);  // no drag however far
    state().InjectMouseDown({50, 50});
    Frame();
    state().InjectMouseUp({250, 50});
    Frame();
    // At the release the pointer is over b, whose click handler did not take the press, so neither
    // object is clicked.
    EXPECT_EQ(journal, (Journal{"a.down", "a.up"}));
}

TEST_F(EventFixture, TwoFingersAreIndependentPointers) {
    Button("left", {0, 0, 500, 1920})->AddComponent<Recorder>(journal, "L");
    Button("right", {580, 0, 500, 1920})->AddComponent<Recorder>(journal, "R");

    state().InjectTouchDown(0, {100, 100});
    Frame();
    // A move of 200 px passes the threshold and starts a drag. Finger 1 lands in the same frame
    // and must neither end that drag nor lose its own click.
    state().InjectTouchMove(0, {100, 300});  // finger 0 drags on the left
    state().InjectTouchDown(1, {800, 100});  // finger 1 taps on the right meanwhile
    Frame();
    state().InjectTouchUp(1, {800, 100});
    Frame();
    state().InjectTouchUp(0, {100, 300});
    Frame();

    // In the frame the two fingers share, finger 0's begin and drag come before finger 1's down.
    EXPECT_EQ(journal,
              (Journal{"L.down", "L.begin", "L.drag", "R.down", "R.up", "R.click", "L.up", "L.end"}));
    // Pointers are looked up by finger id, and finger 1's data can still be fetched after it has
    // lifted.
    EXPECT_EQ(input.Events().GetPointer(1)->pointerId, 1);
}

TEST_F(EventFixture, MouseFromTouchesDoesNotDoubleTheEvents) {
    Button("b", {0, 0, 100, 100})->AddComponent<Recorder>(journal, "b");
    state().InjectTouchDown(0, {50, 50});
    state().InjectTouchUp(0, {50, 50});
    // The first finger also acts as the mouse. Press and release need two frames; the other two
    // give a late duplicate from the mouse side time to show up.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(journal, (Journal{"b.down", "b.up", "b.click"}));
}

// A touch screen next to a mouse: a finger landing while the mouse drags must neither take over the
// mouse button nor hide the mouse's release, or the mouse drag never ends.
TEST_F(EventFixture, AMouseDragEndsWhenReleasedWhileAFingerIsDown) {
    Button("L", {0, 0, 400, 1000})->AddComponent<Recorder>(journal, "L");
    Button("R", {600, 0, 400, 1000})->AddComponent<Recorder>(journal, "R");
    state().InjectMouseDown({100, 100});
    Frame();
    state().InjectMousePosition({100, 300});
    Frame();
    // The finger lands on R while the mouse is still dragging on L, so R gets its own down as a
    // separate pointer.
    state().InjectTouchDown(0, {800, 100});
    Frame();
    EXPECT_TRUE(state().GetMouseButton(0));
    // The mouse is released first, with the finger still on the screen. L must get its up and end
    // now, before the finger lifts and clicks R.
    state().InjectMouseUp({100, 300});
    Frame();
    EXPECT_FALSE(state().GetMouseButton(0));
    state().InjectTouchUp(0, {800, 100});
    Frame();
    Frame();
    EXPECT_EQ(journal,
              (Journal{"L.down", "L.begin", "L.drag", "R.down", "L.up", "L.end", "R.up", "R.click"}));
}

TEST_F(EventFixture, CancelledTouchReleasesWithoutClick) {
    Button("b", {0, 0, 100, 100})->AddComponent<Recorder>(journal, "b");
    // The finger id is 4 although this is the sole touch, so ids need not start at 0.
    state().InjectTouchDown(4, {50, 50});
    Frame();
    // A cancelled touch still delivers up, so a handler that saw the press also sees it end, but
    // it does not count as a click.
    state().InjectTouchCancel(4);
    Frame();
    EXPECT_EQ(journal, (Journal{"b.down", "b.up"}));
}

TEST_F(EventFixture, HandlerDestroyingItsObjectEndsThatPointerQuietly) {
    GameObject* doomed = Button("doomed", {0, 0, 100, 100});
    doomed->AddComponent<DestroyOnDown>();
    // The object goes during the first frame, so the release in the second has no handler left to
    // call.
    Tap({50, 50});
    EXPECT_EQ(scenes.ActiveScene().RootObjects().size(), 1u) << "only the canvas is left";
}

TEST_F(EventFixture, ThrowingHandlerIsLoggedAndOthersStillRun) {
    struct Thrower : Component, IPointerClickHandler {
        void OnPointerClick(const PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    GameObject* b = Button("b", {0, 0, 100, 100});
    // Added before the recording component on the same object. The exception must be caught per
    // handler, or the click would not get as far as the second one.
    b->AddComponent<Thrower>();
    b->AddComponent<ClickOnly>(journal, "b");
    ScopedLogCapture log;
    Tap({50, 50});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(journal, (Journal{"b.click"}));
}

TEST_F(EventFixture, RaycastersRegisterWhileEnabled) {
    // The count follows the enabled state in both directions, and destroying the object takes its
    // raycaster out as well.
    RectRaycaster* caster = UI();
    EXPECT_EQ(input.Events().RaycasterCount(), 1u);
    caster->SetEnabled(false);
    EXPECT_EQ(input.Events().RaycasterCount(), 0u);
    caster->SetEnabled(true);
    EXPECT_EQ(input.Events().RaycasterCount(), 1u);
    Object::DestroyImmediate(caster->GetGameObject());
    EXPECT_EQ(input.Events().RaycasterCount(), 0u);

    // A system made after the raycasters finds them.
    Make("late")->AddComponent<BackgroundReceiver>();
    // Built on the fixture's input state after the receiver exists. The receiver counts as a
    // raycaster itself, which gives the one that is found.
    EventSystem later(&state());
    EXPECT_EQ(later.RaycasterCount(), 1u);
}
