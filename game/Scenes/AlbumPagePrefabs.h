#pragma once
// The album pages as prepared objects. Each page file content/Resources/Albums/<name>.json (written by
// tools/make_stickers.py) is registered under its resources path ("Albums/animals_page"), which is what an
// album's PagePrefabPath turns into. The page built from it has a background and one slot per sticker
// icon: the icon image, its star group with the star image, and the new stamp.

#include <filesystem>
#include <string>

namespace game {

// Registers every page file of `folder` not registered yet; a file that does not parse is an error naming
// it, and its page is left out.
void RegisterAlbumPagePrefabs(const std::filesystem::path& folder);
void RegisterAlbumPagePrefabs();

}  // namespace game
