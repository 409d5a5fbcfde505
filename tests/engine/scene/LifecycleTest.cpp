/*
 * Checks which component hooks run, and in what order, as objects are created, switched on and
 * off, disabled and destroyed. Recorder components append strings such as "a.Awake" to one shared
 * journal, and the tests compare it with an expected sequence, clearing it between phases. There
 * is no running frame loop: Start, Update, LateUpdate and deferred destroys happen when a test
 * calls the matching stage on the scene manager, usually through Frame. Objects made with the
 * static GameObject::Create go to the current manager's active scene, so the fixture makes its
 * manager current before a test body runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/support/LifecycleRecorder.h"

using namespace engine;
using engine::testing::Journal;
using engine::testing::LifecycleRecorder;

namespace {

// A scene manager with the frame stages run by hand.
struct SceneFixture : ::testing::Test {
    Journal journal;  // outlives the manager, whose teardown still writes to it
    SceneManager scenes;

    SceneFixture() { SceneManager::SetCurrent(&scenes); }
    // This body runs before the members are destroyed, so when the manager tears down its objects
    // it is no longer the current one.
    ~SceneFixture() override { SceneManager::SetCurrent(nullptr); }

    // Under an active parent, or at the root, AddComponent wakes the recorder inside this call, so
    // the journal already holds tag.Awake and tag.OnEnable on return. Tests that care only about
    // later hooks clear the journal first. Under an inactive parent nothing is written yet.
    GameObject* Make(const std::string& tag, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(tag, parent);
        go->AddComponent<LifecycleRecorder>(journal, tag);
        return go;
    }
    // The order of the stages is what the tests rely on. Starts come before updates, so a
    // component added during an update waits for the next frame to start, and destroys come after
    // the late updates, so an object marked during a frame still finishes it.
    void Frame() {
        scenes.RunStarts();
        scenes.RunUpdates();
        scenes.RunLateUpdates();
        scenes.ProcessDestroys(0.0);
        scenes.ProcessPendingLoad();
    }
    bool Has(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
    // A missing entry gives journal.size(), which is larger than any real index. A check that one
    // index is less than another therefore fails when the left entry is missing.
    std::ptrdiff_t IndexOf(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) - journal.begin();
    }
};

}  // namespace

TEST_F(SceneFixture, LoadedSceneWakesEveryActiveObjectInSceneOrderBeforeAnyStart) {
    scenes.RegisterScene("Level", [&](Scene& scene) {
        GameObject* a = scene.CreateGameObject("a");
        a->AddComponent<LifecycleRecorder>(journal, "a");
        // Created before "off" and "b" but below "a", so the expected order a, a1, b is both
        // creation order and depth-first order.
        GameObject* child = scene.CreateGameObject("a1", a->GetTransform());
        child->AddComponent<LifecycleRecorder>(journal, "a1");
        GameObject* off = scene.CreateGameObject("off");
        off->AddComponent<LifecycleRecorder>(journal, "off");
        // Switched off while the builder still runs, so the object is already inactive when the
        // scene wakes and leaves no entry in the journal.
        off->SetActive(false);
        GameObject* b = scene.CreateGameObject("b");
        b->AddComponent<LifecycleRecorder>(journal, "b");
        EXPECT_TRUE(journal.empty()) << "nothing wakes while the builder runs";
    });
    scenes.LoadSceneNow("Level");
    // Awake and OnEnable come as a pair for each object; it is not all Awakes first and then all
    // OnEnables.
    EXPECT_EQ(journal,
              (Journal{"a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable", "b.Awake", "b.OnEnable"}));
    journal.clear();
    Frame();
    // Each stage goes through all three objects before the next stage begins, so b.Start precedes
    // a.Update.
    EXPECT_EQ(journal, (Journal{"a.Start", "a1.Start", "b.Start", "a.Update", "a1.Update", "b.Update",
                                "a.LateUpdate", "a1.LateUpdate", "b.LateUpdate"}));
}

TEST_F(SceneFixture, ObjectActivatedLaterWakesOnceAndStartsBeforeItsFirstUpdate) {
    GameObject* parent = GameObject::Create("p");
    // Must come before AddComponent: on an active object the recorder would wake as it is added,
    // and the empty-journal check below would fail.
    parent->SetActive(false);
    parent->AddComponent<LifecycleRecorder>(journal, "p");
    GameObject* child = Make("c", parent->GetTransform());
    EXPECT_TRUE(journal.empty()) << "no Awake on inactive objects";
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    parent->SetActive(true);
    // One SetActive call wakes the whole subtree, parent first. The child was active itself all
    // along and was held back only by its parent.
    EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    journal.clear();
    Frame();
    EXPECT_LT(IndexOf("c.Start"), IndexOf("c.Update"));

    journal.clear();
    // Taken as a baseline, because the child was created under an inactive parent and the test
    // makes no assumption about what that did to the count.
    const auto before = child->DeactivationCount();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(child->DeactivationCount(), before + 1) << "a parent's deactivation counts for the child";
    // Both directions go parent first; the disable pass does not run in reverse.
    EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}));
    Frame();
    EXPECT_FALSE(Has("c.Awake") || Has("c.Start")) << "Awake and Start happen once";
}

TEST_F(SceneFixture, EnabledFlagDrivesOnEnableOnDisableAndUpdates) {
    GameObject* go = GameObject::Create("x");
    auto* r = go->AddComponent<LifecycleRecorder>(journal, "x");
    EXPECT_EQ(journal, (Journal{"x.Awake", "x.OnEnable"})) << "added at run time: awake at once";
    Frame();
    EXPECT_EQ(r->updates, 1);
    journal.clear();

    r->SetEnabled(false);
    // The repeated call changes nothing: the final journal has one x.OnDisable for these two
    // calls.
    r->SetEnabled(false);
    EXPECT_FALSE(r->IsActiveAndEnabled());
    Frame();
    EXPECT_EQ(r->updates, 1) << "no Update while disabled";
    r->SetEnabled(true);
    // The enabled flag stays true here. OnDisable fires because the object goes inactive, so the
    // hook follows the flag and the activity of the object together.
    go->SetActive(false);
    Frame();
    EXPECT_EQ(r->updates, 1) << "no Update while inactive";
    EXPECT_EQ(journal, (Journal{"x.OnDisable", "x.OnEnable", "x.OnDisable"}));
}

TEST_F(SceneFixture, ComponentDisabledAtWakeAwakesButStartsOnlyWhenEnabled) {
    scenes.RegisterScene("S", [&](Scene& scene) {
        auto* r = scene.CreateGameObject("d")->AddComponent<LifecycleRecorder>(journal, "d");
        // The builder runs before anything wakes, so the component is already disabled when its
        // turn comes. At run time AddComponent would have called OnEnable before this line could
        // act.
        r->SetEnabled(false);
    });
    scenes.LoadSceneNow("S");
    Frame();
    // Awake needs only an active object. OnEnable, Start and the updates also need the enabled
    // flag, so a full frame adds nothing.
    EXPECT_EQ(journal, (Journal{"d.Awake"}));
    scenes.FindObjectOfType<LifecycleRecorder>(true)->SetEnabled(true);
    Frame();
    EXPECT_EQ(journal, (Journal{"d.Awake", "d.OnEnable", "d.Start", "d.Update", "d.LateUpdate"}));
}

TEST_F(SceneFixture, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdate) {
    struct Spawner : Component {
        Journal* journal = nullptr;
        bool done = false;
        void Update() override {
            // Without this guard each frame would add another recorder, and the second frame's
            // journal would hold extra "late" entries.
            if (done) return;
            done = true;
            GetGameObject()->AddComponent<LifecycleRecorder>(*journal, "late");
        }
    };
    GameObject* go = GameObject::Create("s");
    // The pointer can be set after AddComponent because it is first read in Update, which does not
    // run until Frame.
    go->AddComponent<Spawner>()->journal = &journal;
    Frame();
    // The recorder was added in RunUpdates, after this frame's RunStarts had passed. It wakes at
    // once but is left out of both Update and LateUpdate until it has started.
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"})) << "no Update before its Start";
    Frame();
    EXPECT_EQ(journal,
              (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(SceneFixture, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* parent = Make("p");
    GameObject* child = Make("c", parent->GetTransform());
    // The Refs turn null when their targets are destroyed. The raw pointers do not, so after
    // ProcessDestroys the test asks only the Refs.
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<LifecycleRecorder> recorder(child->GetComponent<LifecycleRecorder>());
    Frame();
    journal.clear();

    Object::Destroy(parent);
    Object::Destroy(parent);  // twice is once
    EXPECT_TRUE(parentRef && childRef) << "still there until the frame ends";
    EXPECT_TRUE(parent->IsDestroying());
    // The stages are called one by one here to look at the state between the Destroy call and its
    // processing. A marked object still gets its Update.
    scenes.RunUpdates();
    EXPECT_EQ(journal, (Journal{"p.Update", "c.Update"}));
    journal.clear();
    scenes.ProcessDestroys(0.0);
    // The whole subtree is disabled before the first OnDestroy, so p.OnDestroy runs when the child
    // is disabled but has not yet had its own OnDestroy.
    EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorder) << "a Ref to a component of a destroyed object reads null";
    EXPECT_EQ(scenes.ActiveScene().ObjectCount(), 0u);
    Object::Destroy(parentRef.Get());  // null: ignored
}

TEST_F(SceneFixture, DestroyImmediateActsAtOnce) {
    GameObject* parent = Make("p");
    GameObject* child = Make("c", parent->GetTransform());
    // A sibling that must survive. Once "c" is gone it moves from child index 1 to 0, which shows
    // that the child list was closed up at once.
    Make("c2", parent->GetTransform());
    Ref<GameObject> childRef(child);
    journal.clear();
    Object::DestroyImmediate(child);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 1u);
    EXPECT_EQ(parent->GetTransform()->GetChild(0)->GetGameObject()->GetName(), "c2");
    EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnDestroy"}));
    Object::DestroyImmediate(childRef.Get());  // null: ignored
    Frame();
    EXPECT_FALSE(Has("c.Update"));
}

TEST_F(SceneFixture, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = Make("x");
    Ref<LifecycleRecorder> r(go->GetComponent<LifecycleRecorder>());
    Object::Destroy(r.Get());
    EXPECT_TRUE(r);
    Frame();
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponent<LifecycleRecorder>(), nullptr);
    EXPECT_EQ(go->ComponentCount(), 1u) << "the Transform stays";
    // A Transform cannot be destroyed on its own: the request is answered with an error in the
    // log.
    ScopedLogCapture capture;
    Object::Destroy(go->GetTransform());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Transform"));
}

TEST_F(SceneFixture, DestroyFromInsideHooksIsSafe) {
    // OnDestroy of one object destroys another at once; Update destroys its own object at once.
    struct Killer : Component {
        // Left empty on the second Killer below, so its OnDestroy passes null to DestroyImmediate,
        // which ignores it.
        Ref<GameObject> victim;
        bool inUpdate = false;
        void Update() override {
            // This destroys the component whose Update is running, so it has to be the last thing
            // the method does: no member may be touched after it.
            if (inUpdate) DestroyImmediate(GetGameObject());
        }
        void OnDestroy() override { DestroyImmediate(victim.Get()); }
    };
    GameObject* victim = Make("victim");
    GameObject* parent = GameObject::Create("parent");
    auto* killer = parent->AddComponent<Killer>();
    killer->victim = victim;
    Make("child", parent->GetTransform());
    Ref<GameObject> victimRef(victim);
    // The killer's OnDestroy removes "victim" while this subtree is still being torn down. The
    // child's OnDestroy entry shows that the outer teardown carried on to the end.
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(victimRef);
    EXPECT_TRUE(Has("child.OnDestroy"));

    GameObject* self = GameObject::Create("self");
    self->AddComponent<Killer>()->inUpdate = true;
    // Created after "self", so its updates must still happen although an object ahead of it
    // vanishes in the middle of the update pass.
    Make("after");
    Frame();
    Frame();
    EXPECT_TRUE(Has("after.Update"));
    // Only "after" is left: victim, parent, child and self have all been destroyed.
    EXPECT_EQ(scenes.ActiveScene().ObjectCount(), 1u);
}

TEST_F(SceneFixture, GetComponentFamilies) {
    struct Marker : Component {};
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->GetTransform());
    GameObject* hidden = GameObject::Create("hidden", root->GetTransform());
    // Created after "hidden" but placed below "a", so depth-first order (deep, hidden) differs
    // from creation order and the checks below can tell them apart.
    GameObject* deep = GameObject::Create("deep", a->GetTransform());
    auto* onHidden = hidden->AddComponent<Marker>();
    auto* onDeep = deep->AddComponent<Marker>();
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), onDeep) << "inactive objects skipped";
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), onDeep) << "depth first: a's subtree before hidden";
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{onDeep, onHidden}));
    EXPECT_EQ(deep->GetTransform()->GetComponentInParent<Marker>(), onDeep) << "itself first";
    // The search goes upwards through "a" and "root", neither of which has a Marker; the one on
    // "deep" lies below and is not considered.
    EXPECT_EQ(a->GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(onDeep->GetComponent<Transform>(), deep->GetTransform());
    EXPECT_EQ(scenes.FindObjectOfType<Marker>(), onDeep);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST_F(SceneFixture, ComponentToggledAndDestroyedBeforeItsStartLeavesNothingToStart) {
    // Off and on again before the first frame asks for a Start twice; the destroy must clear both asks.
    GameObject* go = Make("t");
    auto* r = go->GetComponent<LifecycleRecorder>();
    r->SetEnabled(false);
    r->SetEnabled(true);
    // The enabled flag was toggled above; this toggles the object, the other way of disabling and
    // enabling a component that has not started.
    go->SetActive(false);
    go->SetActive(true);
    Object::DestroyImmediate(r);
    GameObject* other = Make("o");
    // The same toggle on a component that survives: two asks must still give a single o.Start.
    other->GetComponent<LifecycleRecorder>()->SetEnabled(false);
    other->GetComponent<LifecycleRecorder>()->SetEnabled(true);
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Journal{"o.Start", "o.Update", "o.LateUpdate"}));
}
