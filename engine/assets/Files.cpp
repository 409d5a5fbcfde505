/*
 * Reads whole files into memory and checks that paths stay inside a folder. ReadWholeFile tests
 * existence, kind and size before it opens anything. JoinInside works on the text of a name alone,
 * while IsInsideFolder asks the file system and so also sees where symbolic links lead.
 */
#include "engine/assets/Files.h"

#include <fstream>
#include <system_error>

namespace engine {

bool ReadWholeFile(const std::filesystem::path& file, std::string& out, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) {
        error = file.string() + ": no such file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        error = file.string() + ": not a regular file";
        return false;
    }
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > MaxReadFileBytes) {
        error =
            file.string() + (ec ? ": cannot read its size (" + ec.message() + ")" : ": too large to read");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened for reading";
        return false;
    }
    // Bytes go into a local string first, so `out` keeps its old content when the read fails.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken gives fewer bytes and counts as a failure.
    if (in.gcount() != static_cast<std::streamsize>(size)) {
        error = file.string() + ": read failed";
        return false;
    }
    out = std::move(bytes);
    return true;
}

std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& base, std::string_view relative,
                                                std::string* why) {
    auto refuse = [&](const char* reason) -> std::optional<std::filesystem::path> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (relative.empty()) return refuse("the name is empty");
    if (relative.find('\0') != std::string_view::npos) return refuse("the name holds a NUL character");
    std::filesystem::path rel{std::string(relative)};
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        return refuse("the name is an absolute path");
    // Compares whole components: "a/../b" is refused even though it would end up inside, while
    // "a..b" is an ordinary name.
    for (const auto& part : rel)
        if (part == "..") return refuse("the name steps out of its folder with '..'");
    return (base / rel).lexically_normal();
}

bool IsInsideFolder(const std::filesystem::path& folder, const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path root = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    if (!root.has_filename()) root = root.parent_path();  // a trailing separator
    auto t = target.begin();
    // Going component by component keeps "/data/ab" from passing as inside "/data/a", which a
    // plain string prefix test would allow.
    for (const auto& part : root) {
        if (t == target.end() || part != *t) return false;
        ++t;
    }
    return true;
}

}  // namespace engine
