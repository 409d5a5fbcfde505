#pragma once
// Loaders of the render asset types for the asset manager: Texture and Sprite from .png / .jpg / .jpeg
// content (stb_image). Through the manager they are interned per path and named by their file stem.
//     RegisterRenderAssetLoaders(assets);
//     std::shared_ptr<Sprite> star = Resources::Load<Sprite>("Stars/star5");

namespace engine {

class AssetManager;

void RegisterRenderAssetLoaders(AssetManager& assets);

}  // namespace engine
