/*
 * Checks a badge counter and a mesh colouring component on objects in the UI fixture's scene. The
 * counter writes its number into a label and shows or hides the object it sits on. The colouring
 * gives its object a painted copy of the mesh, so others sharing the original are unaffected. Both
 * log a warning when the part they work on is missing.
 */
#include "game/Helps/CounterContainer.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/Helps/ShaderBatching.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;

class Badges : public engine::ui::testing::UIFixture {};

TEST_F(Badges, CounterShowsThePlainNumberAndSwitchesItsOwnObject) {
    ui::Image* badge = CreateImage("Badge", Root(), {60, 60});
    auto* counter = badge->GetGameObject()->AddComponent<Helps::CounterContainer>();
    counter->Counter = CreateText("Count", badge->GetTransform(), "", 30, {60, 60});
    counter->SetCounter(12);
    EXPECT_EQ(counter->Counter->GetText(), "12");
    counter->SetCounter(-3);
    EXPECT_EQ(counter->Counter->GetText(), "-3");
    counter->HideCounter();
    EXPECT_FALSE(badge->GetGameObject()->ActiveSelf());
    counter->ShowCounter();
    EXPECT_TRUE(badge->GetGameObject()->ActiveSelf());

    ScopedLogCapture log;
    counter->Counter = nullptr;
    counter->SetCounter(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no Counter label"));
}

TEST_F(Badges, ShaderBatchingPaintsItsOwnMeshCopyOnce) {
    auto shared = Mesh::CreateQuad();
    GameObject* a = GameObject::Create("A");
    // The object stays inactive until mesh and colour are set, so that activation finds both in
    // place.
    a->SetActive(false);
    a->AddComponent<MeshFilter>()->SetSharedMesh(shared);
    a->AddComponent<ShaderBatching>()->color = {0, 0.5f, 1, 1};
    a->SetActive(true);
    const auto& colors = a->GetComponent<MeshFilter>()->SharedMesh()->Colors();
    ASSERT_EQ(colors.size(), shared->VertexCount());
    for (const auto& c : colors) EXPECT_EQ(c, glm::vec4(0, 0.5f, 1, 1));
    EXPECT_TRUE(shared->Colors().empty());  // the shared mesh keeps its own colours

    ScopedLogCapture log;
    // This object is active from the start, so the missing mesh is reported without stepping a
    // frame.
    GameObject::Create("NoMesh")->AddComponent<ShaderBatching>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no mesh to colour"));
}

}  // namespace
