#pragma once
// Developer scene "LevelPreview": level N's board with its theme, to turn and zoom with the mouse, without
// the puzzle's controller or services. Started by `--level N`.

#include <filesystem>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

struct GameMeta;

class PinchZoom;

namespace engine {
class SceneManager;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Cube {
class BgRotator;
}

namespace game {

inline constexpr const char* kLevelPreviewScene = "LevelPreview";

// Builds the level on its first frame: the hand-made container on levels 1 and 5, otherwise the
// generated board from the level's seed.
class LevelPreview : public engine::Component {
  public:
    int level = 1;
    std::shared_ptr<const GameMeta> meta;
    engine::Ref<engine::Transform> Container;
    engine::Ref<engine::SpriteRenderer> Bg;
    engine::Ref<PinchZoom> Zoom;
    engine::Ref<Cube::BgRotator> BgRotator;

    // The number of pieces made (0 when the level could not be built).
    int Pieces() const { return pieces; }
    bool Build();

  protected:
    void Start() override;

  private:
    int pieces = 0;
};

// Registers "LevelPreview" for level `level` with the configuration in `configFolder`.
void RegisterLevelPreviewScene(engine::SceneManager& scenes, int level,
                               const std::filesystem::path& configFolder);
void RegisterLevelPreviewScene(engine::SceneManager& scenes, int level);

}  // namespace game
