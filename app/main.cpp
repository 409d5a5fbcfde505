// cubepuzzle: parse the flags, take the data folder, make the engine, register the scenes, pick a backend,
// run the loop.

#include <iostream>

#include "app/DataFolder.h"
#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/Scenes/LevelPreview.h"

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseOptions(argc, argv);
    if (!parsed.Ok()) {
        std::cerr << "cubepuzzle: " << parsed.error << "\n";
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::cout << app::HelpText();
        return 0;
    }
    if (options.quiet) engine::Log::SetConsoleMinimum(engine::LogLevel::Warning);
    if (options.verbose) engine::Log::SetConsoleMinimum(engine::LogLevel::Debug);

    // Chosen, checked and locked before the engine opens the store in it; kept until the engine is gone.
    app::DataFolder dataFolder;
    if (std::string error = dataFolder.Prepare(options); !error.empty()) {
        std::cerr << "cubepuzzle: " << error << "\n";
        return 2;
    }
    app::Options effective = options;
    effective.dataDir = dataFolder.DataDirFlag();

    engine::Engine engine(app::MakeEngineOptions(effective));
    app::RegisterScenes(engine);
    if (options.level) game::RegisterLevelPreviewScene(engine.GetScenes(), *options.level);
    const std::string firstScene = !options.scene.empty() ? options.scene
                                   : options.level        ? game::kLevelPreviewScene
                                                          : "GameScene";
    if (!engine.GetScenes().HasScene(firstScene)) {
        std::cerr << "cubepuzzle: unknown scene \"" << firstScene << "\"\n";
        return 2;
    }
    engine.GetScenes().LoadSceneNow(firstScene);
    return app::RunLoop(engine, options);
}
