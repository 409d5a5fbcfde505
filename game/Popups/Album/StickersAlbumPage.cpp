#include "game/Popups/Album/StickersAlbumPage.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace Cube::Popups {

namespace {

// The match ignores case and accepts the word anywhere, so "Stars_3" and "goldSTAR" both count.
bool IsStarName(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("star") != std::string::npos;
}

engine::ui::Image* ImageOf(const engine::Transform* t) {
    return t ? t->GetGameObject()->GetComponent<engine::ui::Image>() : nullptr;
}

// The star image of a star group: its first star-named child's image, or the image of that child's first
// child that has one (null when none has). Deeper levels are not searched. Nothing when the group has no
// star-named child at all.
std::optional<engine::ui::Image*> FindStarImage(const engine::Transform* group) {
    for (engine::Transform* child : group->Children()) {
        if (!IsStarName(child->GetGameObject()->GetName())) continue;
        if (engine::ui::Image* own = ImageOf(child)) return own;
        for (engine::Transform* grandchild : child->Children())
            if (engine::ui::Image* image = ImageOf(grandchild)) return image;
        return static_cast<engine::ui::Image*>(nullptr);  // found, without an image
    }
    return std::nullopt;
}

}  // namespace

void StickersAlbumPage::Awake() {
    FindSlots();
}

void StickersAlbumPage::FindSlots() {
    Items.clear();
    ItemsNewStamps.clear();
    ItemsStars.clear();
    ItemsStarImages.clear();
    for (engine::Transform* candidate : GetTransform()->Children()) {
        engine::ui::Image* item = ImageOf(candidate);
        if (!item) continue;
        engine::ui::Image* stamp = nullptr;
        engine::GameObject* stars = nullptr;
        engine::ui::Image* starImage = nullptr;
        for (engine::Transform* child : candidate->Children()) {
            if (IsStarName(child->GetGameObject()->GetName())) {
                stars = child->GetGameObject();
                // A later star group without a star-named child keeps the image an earlier one found.
                if (const auto found = FindStarImage(child)) starImage = *found;
            } else {
                // The last child without "star" in its name decides the stamp.
                stamp = ImageOf(child);
            }
        }
        if (!stamp) continue;
        Items.emplace_back(item);
        ItemsNewStamps.emplace_back(stamp);
        ItemsStars.emplace_back(stars);
        ItemsStarImages.emplace_back(starImage);
    }
}

int StickersAlbumPage::FindItemIndexBySprite(const std::shared_ptr<engine::Sprite>& sprite) const {
    if (!sprite) return -1;
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i] && Items[i]->GetSprite() == sprite) return static_cast<int>(i);
    return -1;
}

}  // namespace Cube::Popups
