#pragma once
// The pieces main() puts together: engine options from the flags, the scenes, and the frame loop on the
// chosen backend.

#include "app/Options.h"
#include "engine/runtime/Engine.h"

namespace app {

engine::EngineOptions MakeEngineOptions(const Options& options);

// Registers the scenes the game starts with ("GameScene", empty for now).
void RegisterScenes(engine::Engine& engine);

// Runs frames until --frames are done or the process is asked to stop (SIGINT/SIGTERM); returns the exit
// code. Without a window backend in the build, runs headless and says so.
int RunLoop(engine::Engine& engine, const Options& options);

}  // namespace app
