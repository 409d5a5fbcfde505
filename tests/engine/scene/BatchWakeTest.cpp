// Waking a built tree when hooks destroy or add parts of it, and the bookkeeping lists when many objects
// come and go between frames.

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Object.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/support/LifecycleRecorder.h"

using namespace engine;
using engine::testing::Journal;
using engine::testing::LifecycleRecorder;

namespace {

// Runs a callback in its Awake (or Update), then records like the others.
class Hook : public LifecycleRecorder {
  public:
    // Either callback may be empty; the component then acts as a plain recorder.
    Hook(Journal& journal, std::string tag, std::function<void(Hook&)> onAwake,
         std::function<void(Hook&)> onUpdate = {})
        : LifecycleRecorder(journal, std::move(tag)),
          onAwake(std::move(onAwake)),
          onUpdate(std::move(onUpdate)) {}

  protected:
    // The callback comes before the base call, so whatever it wakes or destroys is journaled ahead
    // of this component's own Awake.
    void Awake() override {
        if (onAwake) onAwake(*this);
        LifecycleRecorder::Awake();
    }
    void Update() override {
        if (onUpdate) onUpdate(*this);
        LifecycleRecorder::Update();
    }

  private:
    std::function<void(Hook&)> onAwake, onUpdate;
};

// Only the scene manager and the prefab registry are installed, with no engine; the tests call the
// frame's passes directly.
struct BatchWake : ::testing::Test {
    Journal journal;
    SceneManager scenes;
    PrefabRegistry prefabs;
    BatchWake() {
        SceneManager::SetCurrent(&scenes);
        Prefabs::SetCurrent(&prefabs);
    }
    // Clears the globals while the members they point to are still alive.
    ~BatchWake() override {
        Prefabs::SetCurrent(nullptr);
        SceneManager::SetCurrent(nullptr);
    }
    void Frame() {
        // Starts come before updates, so a component waiting to start gets its Start and first
        // Update in the same call.
        scenes.RunStarts();
        scenes.RunUpdates();
        scenes.RunLateUpdates();
        scenes.ProcessDestroys(0.0);
    }
};

}  // namespace

TEST_F(BatchWake, AnAwakeThatDestroysOrAddsPartsOfTheTreeWakesOnlyWhatIsStillThere) {
    LifecycleRecorder* doomed = nullptr;  // set while building, used when the tree wakes
    const GameObject* root = Prefabs::Instantiate([&](Transform* parent) {
        GameObject* go = GameObject::Create("root", parent);
        GameObject* child = GameObject::Create("child", go->GetTransform());
        child->AddComponent<LifecycleRecorder>(journal, "child");
        GameObject* other = GameObject::Create("other", go->GetTransform());
        // The killer comes first on the object: the others are destroyed or added before their turn.
        go->AddComponent<Hook>(journal, "killer", [&, child](Hook& self) {
            // The callback runs after the builder has returned. The builder's local child is
            // therefore captured by value, while doomed belongs to the test and is captured by
            // reference, since it is assigned only after this callback is made.
            Object::DestroyImmediate(doomed);
            Object::DestroyImmediate(child);
            self.GetGameObject()->AddComponent<LifecycleRecorder>(journal, "added");
        });
        // Setting this after the killer is added is early enough, because no Awake runs until the
        // whole tree is built.
        doomed = go->AddComponent<LifecycleRecorder>(journal, "doomed");
        go->AddComponent<LifecycleRecorder>(journal, "after");
        other->AddComponent<LifecycleRecorder>(journal, "other");
        return go;
    });
    ASSERT_NE(root, nullptr);
    // The doomed component and the child never woke, so they leave no entries, not even for their
    // destruction. The added one wakes at once, inside the killer's Awake.
    EXPECT_EQ(journal, (Journal{"added.Awake", "added.OnEnable", "killer.Awake", "killer.OnEnable",
                                "after.Awake", "after.OnEnable", "other.Awake", "other.OnEnable"}));
    // Only the other child is left under the root.
    EXPECT_EQ(root->ChildCount(), 1u);
}

TEST_F(BatchWake, TreesBuiltAndDestroyedBetweenFramesLeaveOnlyTheSurvivorsToStartAndUpdate) {
    // In all, 3 rounds of 600 trees with two components each come and go, 3,600 components,
    // without a single frame between them.
    for (int round = 0; round < 3; ++round) {
        std::vector<GameObject*> made;
        for (int i = 0; i < 600; ++i)
            made.push_back(Prefabs::Instantiate([&](Transform* parent) {
                GameObject* go = GameObject::Create("piece", parent);
                go->AddComponent<LifecycleRecorder>(journal, "gone");
                go->AddComponent<LifecycleRecorder>(journal, "gone");
                return go;
            }));
        // Destroyed before any frame, so none of them may ever get a Start.
        for (GameObject* go : made) Object::DestroyImmediate(go);
    }
    journal.clear();
    // Its Update makes more updaters while the update list is walked.
    GameObject* keeper = GameObject::Create("keeper");
    int spawned = 0;
    keeper->AddComponent<Hook>(journal, "keeper", nullptr, [&](Hook&) {
        for (int i = 0; i < 100; ++i)
            GameObject::Create("late")->AddComponent<LifecycleRecorder>(journal, "late");
        ++spawned;
    });
    // Only the keeper counts; the destroyed components must not linger in the total.
    EXPECT_EQ(scenes.TickingComponentCount(), 1u);
    Frame();
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keeper.Start"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "gone.Start"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Update"), 0) << "they start next frame";
    // The keeper and its 100 new components, already counted though not yet started.
    EXPECT_EQ(scenes.TickingComponentCount(), 101u);
    journal.clear();
    // The keeper makes another 100 in this frame. They wait for the next one in turn, so the
    // counts below are 100 and not 200.
    Frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Start"), 100);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Update"), 100);
}
