#pragma once
// The room scene opened from the game scene in a window test, once its loading overlay has lifted.

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/CoreRoom/RoomSceneController.h"
#include "game/Loading/LoadingController.h"

namespace window_test {

// The room scene's controller, or null when a frame failed or the room did not show within ten seconds.
inline Room::RoomSceneController* OpenRoomScene(engine::Engine& engine, engine::sdl::SdlBackend& backend) {
    engine.GetScenes().LoadScene("SceneRooms");
    auto uncovered = [&engine]() -> Room::RoomSceneController* {
        auto* loading = engine.GetScenes().FindObjectOfType<Cube::LoadingController>(true);
        auto* scene = engine.GetScenes().FindObjectOfType<Room::RoomSceneController>();
        return scene && loading && !loading->IsCovering() ? scene : nullptr;
    };
    for (int i = 0; i < 600 && !uncovered(); ++i)
        if (!backend.RunFrame(1.0 / 60.0)) return nullptr;
    return uncovered();
}

}  // namespace window_test
