/*
 * Turns page description files into named page builders, and builds a page's object tree when one
 * is asked for. Registration reads a file into a layout, loads its pictures once ahead of time and
 * hands the layout to a builder registered under the folder's and the file's name. The builder
 * works from that kept layout, not from the file, and asks for the pictures again by the same
 * paths. A name that is already registered is left as it is.
 */
#include "game/Scenes/AlbumPagePrefabs.h"

#include <memory>
#include <system_error>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/AssetManager.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Popups/Album/StickersAlbumPage.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/UiLayout.h"

namespace game {

namespace {

// One sticker slot: the sticker's icon (a resources path) at a point of the page.
struct PageSlot {
    std::string Icon;
    glm::vec2 Position{0.0f, 0.0f};
    // Side of the sticker's square; the frame, star picture and stamp are all sized from it.
    float Size = 220.0f;
    void Read(const engine::JsonReader& r) {
        r.Get("Icon", Icon);
        r.Get("Position", Position);
        r.Get("Size", Size);
    }
};

// A page file: its pictures are resources paths.
struct PageLayout {
    std::string Title;
    glm::vec4 TitleColor = KitInk;
    glm::vec2 Size{960.0f, 1100.0f};
    std::string Background;
    std::string Frame;
    std::string Stamp;
    std::string Star;
    std::vector<PageSlot> Slots;
    void Read(const engine::JsonReader& r) {
        r.Get("Title", Title);
        r.Get("TitleColor", TitleColor);
        r.Get("Size", Size);
        r.Get("Background", Background);
        r.Get("Frame", Frame);
        r.Get("Stamp", Stamp);
        r.Get("Star", Star);
        r.Get("Slots", Slots);
    }
};

// An empty path gives a null sprite without asking the loader, so a page file may leave a picture
// out.
std::shared_ptr<engine::Sprite> SpriteAt(const std::string& resourcesPath) {
    return resourcesPath.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(resourcesPath);
}

// Slot children: the star group first, the new stamp last (the last child without "star" in its name).
engine::GameObject* BuildPage(const PageLayout& layout, const std::string& name, engine::Transform* parent) {
    engine::ui::Image* root =
        engine::ui::CreateImage(name, parent, layout.Size, {1, 1, 1, 1}, SpriteAt(layout.Background));
    root->SetRaycastTarget(false);
    engine::Transform* page = root->GetTransform();
    if (!layout.Title.empty()) {
        // Placed from the page size: a 960 x 1100 page gives a label 880 wide at y = 550 - 70 =
        // 480.
        engine::ui::Text* title =
            CreateLabel("Title", page, layout.Title, 64.0f, {layout.Size.x - 80.0f, 90.0f},
                        {0.0f, layout.Size.y / 2.0f - 70.0f});
        title->SetColor(layout.TitleColor);
    }
    // Looked up once and shared by all slots; only the icon differs from slot to slot.
    const auto frame = SpriteAt(layout.Frame);
    const auto stamp = SpriteAt(layout.Stamp);
    const auto star = SpriteAt(layout.Star);
    for (std::size_t i = 0; i < layout.Slots.size(); ++i) {
        const PageSlot& slot = layout.Slots[i];
        const std::string n = std::to_string(i);
        const glm::vec2 size{slot.Size, slot.Size};
        // Made before the sticker, so it comes earlier among the page's children. At size 220 it
        // is 246.4 wide, leaving a rim of 13.2 on each side.
        engine::ui::Image* back =
            engine::ui::CreateImage("Frame" + n, page, size * 1.12f, {1, 1, 1, 1}, frame);
        back->SetRaycastTarget(false);
        Place(back, slot.Position);
        engine::ui::Image* item =
            engine::ui::CreateImage("Sticker" + n, page, size, {1, 1, 1, 1}, SpriteAt(slot.Icon));
        item->SetRaycastTarget(false);
        item->SetPreserveAspect(true);
        Place(item, slot.Position);
        // Parented to the sticker, as the stamp is, so both follow it when it moves.
        engine::ui::RectTransform* stars = engine::ui::CreateUIObject("Stars", item->GetTransform(), size);
        engine::ui::Image* starImage = engine::ui::CreateImage(
            "StarImage", stars->GetTransform(), {slot.Size * 0.8f, slot.Size * 0.32f}, {1, 1, 1, 1}, star);
        starImage->SetRaycastTarget(false);
        starImage->SetPreserveAspect(true);
        // For size 220 the stamp is 110 x 55, at (79.2, 92.4) from its anchor on the sticker.
        engine::ui::Image* newStamp = engine::ui::CreateImage(
            "New", item->GetTransform(), {slot.Size * 0.5f, slot.Size * 0.25f}, {1, 1, 1, 1}, stamp);
        newStamp->SetRaycastTarget(false);
        Place(newStamp, {slot.Size * 0.36f, slot.Size * 0.42f});
    }
    // Added last, when the slots and their children are already there.
    root->GetGameObject()->AddComponent<Cube::Popups::StickersAlbumPage>();
    return root->GetGameObject();
}

// Decodes the page's pictures into the resources cache now, while the scene is built under the loading
// screen: decoded on the album's first opening they held that frame for over 10 ms.
void PreloadPictures(const PageLayout& layout) {
    for (const std::string* path : {&layout.Background, &layout.Frame, &layout.Stamp, &layout.Star})
        SpriteAt(*path);
    for (const PageSlot& slot : layout.Slots) SpriteAt(slot.Icon);
}

}  // namespace

void RegisterAlbumPagePrefabs(const std::filesystem::path& folder) {
    std::error_code error;
    // The error code overload makes a missing or unreadable folder return false instead of
    // throwing.
    if (!std::filesystem::is_directory(folder, error)) {
        engine::Log::Error("Album pages: no page folder " + folder.string());
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the order of registration and log messages
    // repeatable.
    std::sort(files.begin(), files.end());
    // The folder's last part becomes the prefix, so a path ending in a separator would give just
    // "/".
    const std::string prefix = folder.filename().string() + "/";
    for (const auto& file : files) {
        const std::string name = prefix + file.stem().string();
        if (engine::Prefabs::Has(name)) continue;
        // Shared with the builder below, which keeps the layout alive after this loop ends.
        auto layout = std::make_shared<PageLayout>();
        if (!engine::LoadJsonRecordFile(file, *layout).ok) continue;  // the reader named the file
        PreloadPictures(*layout);
        engine::Prefabs::Register(name, [layout, stem = file.stem().string()](engine::Transform* parent) {
            return BuildPage(*layout, stem, parent);
        });
    }
}

void RegisterAlbumPagePrefabs() {
    RegisterAlbumPagePrefabs(engine::Paths::ContentDir() / "Resources" / "Albums");
}

}  // namespace game
