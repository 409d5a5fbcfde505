#pragma once
// The 3D sticker cards and the reveal's effects as prepared objects. Each sticker with a PrefabPath gets
// a card registered under that path's resources path: a thin card facing the camera, its face the
// picture content/Resources/<resources path>.png (drawn by tools/make_shop_pictures.py from the sticker's
// own picture), unlit and drawn above the UI. A card whose picture cannot be read builds nothing, so the
// shop falls back to its 2D reveal.

#include "engine/scene/Component.h"
#include "engine/scene/Prefabs.h"

class GameMeta;

namespace game {

// The card's size in world units (its picture is 256 x 320).
inline constexpr float StickerCardWidth = 1.9f;
inline constexpr float StickerCardHeight = 2.375f;

void RegisterStickerCardPrefabs(const GameMeta& meta);

// Registers the configuration's cards when created (the configuration is known once the boot objects woke).
class StickerCardRegistry final : public engine::Component {
  protected:
    void Awake() override;
};

// A gold burst where the sticker leaves its chest, and a white one where it reaches the middle; both play
// once on real time, above the UI.
engine::PrefabFactory StickerFlyStartVfx();
engine::PrefabFactory StickerCenterBounceVfx();

}  // namespace game
