#pragma once
// File helpers shared by the asset loaders and local web requests.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Larger files are refused rather than read into memory (no content of ours comes near this).
inline constexpr std::uintmax_t MaxReadFileBytes = 256u * 1024u * 1024u;

// Reads the whole file into `out`; false with `error` naming the file when it is missing, not a regular file,
// unreadable or larger than MaxReadFileBytes.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out, std::string& error);

// base / relative for a name that came from configuration or a caller: refuses an empty name, absolute names,
// root names and any ".." step, so the result lies inside base (before symbolic links). `why` says why not.
std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& base, std::string_view relative,
                                                std::string* why = nullptr);

// True when `path` lies inside (or is) `folder` once both are resolved, symbolic links included.
bool IsInsideFolder(const std::filesystem::path& folder, const std::filesystem::path& path);

}  // namespace engine
