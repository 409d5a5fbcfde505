/*
 * Registers two loaders for the same image extensions, told apart by the asset type requested; the
 * sprite loader decodes the file as a texture and wraps the whole picture.
 */
#include "engine/render/RenderAssets.h"

#include "engine/assets/AssetManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

void RegisterRenderAssetLoaders(AssetManager& assets) {
    const std::vector<std::string> images = {".png", ".jpg", ".jpeg"};
    assets.RegisterLoader<Texture>(images, [](const std::filesystem::path& file, std::string& error) {
        return Texture::LoadFile(file, error);
    });
    assets.RegisterLoader<Sprite>(images, [](const std::filesystem::path& file, std::string& error) {
        std::shared_ptr<Texture> texture = Texture::LoadFile(file, error);
        // LoadFile has already filled `error`. The typed empty pointer keeps both returns of the
        // lambda the same type, which its deduced return type requires.
        if (!texture) return std::shared_ptr<Sprite>();
        auto sprite = Sprite::Create(std::move(texture));
        sprite->SetName(file.stem().string());
        return sprite;
    });
}

}  // namespace engine
