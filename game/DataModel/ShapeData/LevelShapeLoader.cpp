#include "game/DataModel/ShapeData/LevelShapeLoader.h"

#include <exception>
#include <filesystem>

#include "engine/assets/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/web/WebRequest.h"
#include "game/DataModel/ShapeData/WebRequestExtension.h"

namespace DataModel {

engine::Task<std::shared_ptr<LevelShapeData>> LoadStreamingAssetsLevelShape(std::string levelName) {
    try {
        const engine::WebRequestManager* manager = engine::WebRequestManager::Current();
        const std::filesystem::path root =
            manager ? manager->StreamingAssetsRoot() : engine::Paths::StreamingAssetsDir();
        // The name comes from configuration; it may not step outside the shapes folder.
        std::string why;
        const auto path = engine::JoinInside(root / "LevelShapes", levelName, &why);
        if (!path) {
            engine::Log::Error("Level shape \"" + levelName +
                               "\" is not a file name inside LevelShapes: " + why);
            co_return nullptr;
        }

        engine::WebRequest request = engine::WebRequest::Get(path->string());
        const engine::WebRequestResult result = co_await WebRequestExtension::GetAwaiter(request.Send());
        const bool read = result == engine::WebRequestResult::Success;
        std::string text;
        if (read)
            text = request.DownloadText();
        else
            engine::Log::Error(std::string(engine::ToString(result)) + ": " + request.Error());
        request.Release();

        // A failed request has been reported and has no text; an empty file that was read is reported here.
        std::shared_ptr<LevelShapeData> shape = read ? LevelShapeData::ParseFile(text, path->string())
                                                     : LevelShapeData::Parse(text, path->string());
        co_return shape;
    } catch (const std::exception& e) {
        // Never an exception across the game: the caller sees no shape, as for any failed load.
        engine::Log::Error("Level shape \"" + levelName + "\" failed to load: " + e.what());
        co_return nullptr;
    }
}

}  // namespace DataModel
