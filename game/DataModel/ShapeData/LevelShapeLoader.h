#pragma once
// Reads a level's shape file from the streamed-assets folder "LevelShapes" through a web request.

#include <memory>
#include <string>

#include "engine/routine/Task.h"
#include "game/DataModel/ShapeData/LevelShapeData.h"

namespace DataModel {

// Completes on the main thread with a freshly parsed shape (never shared between loads: generation and the
// pieces treat it as theirs), or with null after an error line: "{result}: {error}" for a failed request,
// "<file>: <fault>" for a malformed or invalid file, or a refusal for a name that leaves the folder.
engine::Task<std::shared_ptr<LevelShapeData>> LoadStreamingAssetsLevelShape(std::string levelName);

}  // namespace DataModel
