#pragma once
// Where a chest kind's 3D sticker and its fly-start effect start, and how its reveal's timings differ from
// the shop's own.

#include <glm/vec2.hpp>

#include "engine/scene/Object.h"
#include "game/DataModel/Stickers/StickersDataModel.h"

namespace engine {
class Transform;
}

namespace Cube::Popups::Shop {

struct ChestAnimationConfig {
    DataModel::StickerSource Source = DataModel::StickerSource::FreeVideoChest;
    engine::Ref<engine::Transform> StickerSpawnPoint;    // none: the popup's own position
    engine::Ref<engine::Transform> ParticlesSpawnPoint;  // none: the sticker's spawn pose
    glm::vec2 CenterScreenOffset{0.0f, 0.0f};            // pixels from the screen's middle
    float Stage1CurveHeight = 120.0f;                    // pixels; any value, also 0 or negative
    float Stage1DurationOverride = -1.0f;                // used when above 0
    float Stage2DurationOverride = -1.0f;                // used when above 0
};

}  // namespace Cube::Popups::Shop
