/*
 * Checks scene loading and prefab instantiation. LoadScene only records a request, and
 * ProcessPendingLoad carries it out: the old scene is torn down, the new one is built and then
 * wakes, while objects moved to the persistent scene stay. Prefab builders work in a similar way,
 * since the tree a builder returns wakes after the builder has finished. As in the lifecycle
 * tests, recorders write to a shared journal, which is declared before the manager because
 * recorders can still write to it during teardown.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/LifecycleRecorder.h"

using namespace engine;
using engine::testing::Journal;
using engine::testing::LifecycleRecorder;

namespace {

struct SceneLoadFixture : ::testing::Test {
    Journal journal;
    SceneManager scenes;
    PrefabRegistry prefabs;

    SceneLoadFixture() {
        SceneManager::SetCurrent(&scenes);
        Prefabs::SetCurrent(&prefabs);
        // Both scenes get the same one-object builder. The lambda keeps name as a pointer, which
        // stays valid because it points to a string literal. The object is called "OneObj", but
        // its journal tag is plain "One".
        for (const char* name : {"One", "Two"})
            scenes.RegisterScene(name, [this, name](Scene& scene) {
                scene.CreateGameObject(std::string(name) + "Obj")
                    ->AddComponent<LifecycleRecorder>(journal, name);
            });
    }
    ~SceneLoadFixture() override {
        SceneManager::SetCurrent(nullptr);
        Prefabs::SetCurrent(nullptr);
    }
};

}  // namespace

TEST_F(SceneLoadFixture, LoadIsDeferredAndReplacesTheSceneButNotPersistentObjects) {
    scenes.LoadSceneNow("One");
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<LifecycleRecorder>(journal, "keeper");
    GameObject* keptChild = GameObject::Create("keptChild", keeper->GetTransform());
    Object::DontDestroyOnLoad(keptChild);  // takes its root along
    Ref<GameObject> keeperRef(keeper), keptRef(keptChild);
    // The call on the child moved the root too: the keeper now belongs to another scene, so
    // replacing the active scene does not reach it.
    EXPECT_EQ(keeper->GetScene(), &scenes.PersistentScene());
    journal.clear();

    SceneManager::LoadScene("Two");
    EXPECT_TRUE(journal.empty()) << "nothing happens inside the call";
    EXPECT_EQ(scenes.ActiveScene().Name(), "One");
    scenes.ProcessPendingLoad();
    // The old scene is completely gone before the new one wakes, and the keeper has no entries at
    // all: it is neither disabled nor woken again.
    EXPECT_EQ(journal, (Journal{"One.OnDisable", "One.OnDestroy", "Two.Awake", "Two.OnEnable"}));
    EXPECT_EQ(scenes.ActiveScene().Name(), "Two");
    EXPECT_TRUE(keeperRef && keptRef);
    EXPECT_EQ(keptChild->GetTransform()->GetParent(), keeper->GetTransform());
    EXPECT_NE(scenes.FindObjectOfType<LifecycleRecorder>(), nullptr);
    // One recorder is on the object of scene "Two", the other on the keeper; keptChild has none.
    EXPECT_EQ(scenes.FindObjectsOfType<LifecycleRecorder>().size(), 2u) << "active scene and persistent";
}

TEST_F(SceneLoadFixture, UnknownSceneIsAnErrorAndChangesNothing) {
    scenes.LoadSceneNow("One");
    ScopedLogCapture capture;
    journal.clear();
    SceneManager::LoadScene("Nowhere");
    // Run although the load was refused, to show that no request was left waiting.
    scenes.ProcessPendingLoad();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(scenes.ActiveScene().Name(), "One");
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneLoadFixture, PrefabsBuildAwakeTreesUnderAParentOrAtAPose) {
    Prefabs::Register("Piece", [this](Transform* parent) {
        GameObject* root = GameObject::Create("Piece", parent);
        root->AddComponent<LifecycleRecorder>(journal, "root");
        GameObject::Create("Arrow", root->GetTransform())->AddComponent<LifecycleRecorder>(journal, "arrow");
        journal.push_back("built");  // the tree wakes only once it is complete
        return root;
    });
    Transform* container = GameObject::Create("Container")->GetTransform();
    // The offset separates world from local placement: a pose with y = 2 read as local would end
    // up at a world y of 12, and the check further down expects 2.
    container->SetLocalPosition({0, 10, 0});

    GameObject* piece = Prefabs::Instantiate("Piece", container);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(journal, (Journal{"built", "root.Awake", "root.OnEnable", "arrow.Awake", "arrow.OnEnable"}));
    EXPECT_EQ(piece->GetTransform()->GetParent(), container);
    EXPECT_NE(piece->GetTransform()->Find("Arrow"), nullptr);

    // The typed form returns the component instead of the object. glm::quat takes w first, so (1,
    // 0, 0, 0) is no rotation.
    auto* posed =
        Prefabs::Instantiate<LifecycleRecorder>("Piece", {1, 2, 3}, glm::quat(1, 0, 0, 0), container);
    ASSERT_NE(posed, nullptr);
    EXPECT_NEAR(posed->GetTransform()->Position().y, 2.0f, 1e-5f) << "world pose";

    ScopedLogCapture capture;
    EXPECT_EQ(Prefabs::Instantiate("Missing"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Missing"));
    // A builder may return null. Instantiate then logs an error and returns null itself, so
    // callers have one failure value to check.
    Prefabs::Register("Empty", [](Transform*) -> GameObject* { return nullptr; });
    EXPECT_EQ(Prefabs::Instantiate("Empty"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "built nothing"));
}
