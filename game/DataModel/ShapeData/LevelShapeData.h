#pragma once
// The content of one level shape file: its extent and the occupied cells.
//
// File format (JSON):
//   {"dimension": [{"width": W, "height": H, "depth": D}],
//    "voxels": [{"id": 0, "x": 0, "y": 0, "z": 0}, ...]}
// Only dimension[0] is used. Each size is the highest coordinate a voxel may have on that axis, so a
// voxel lies in 0..size inclusive and the level's grid is size + 1 cells along each axis.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace DataModel {

struct LevelShapeDataDimension {
    int width = 0;
    int height = 0;
    int depth = 0;
};

struct LevelShapeDataVoxel {
    int id = 0;  // carried with the cell, read by nothing
    int x = 0;
    int y = 0;
    int z = 0;
};

struct LevelShapeData {
    std::vector<LevelShapeDataDimension> dimension;
    std::vector<LevelShapeDataVoxel> voxels;

    // Largest size value accepted on any axis; keeps a hostile file from forcing a huge grid.
    static constexpr int MaxSize = 127;
    // Most voxels a shape may have: far above any authored shape, far below a full 128-a-side grid (whose
    // set-up takes seconds and gigabytes).
    static constexpr std::size_t MaxVoxels = 32768;

    // Reads and validates a shape file's text. An empty text is no shape (null, nothing logged: the loader
    // already reported why it has none). Malformed JSON, a missing or mistyped member, a size outside
    // 0..MaxSize, no voxels, more than MaxVoxels, a voxel outside the grid or two voxels in one cell is an
    // error line "<fileName>: <fault>" and null. On failure `fault` (when given) receives the same fault
    // text.
    static std::unique_ptr<LevelShapeData> Parse(std::string_view text, std::string_view fileName,
                                                 std::string* fault = nullptr);

    // The same for the text of a file that was read: an empty file is the fault "the file is empty", so
    // every place that reads shape files reports it alike.
    static std::unique_ptr<LevelShapeData> ParseFile(std::string_view text, std::string_view fileName,
                                                     std::string* fault = nullptr);

    // The same checks on a record built in code: empty when valid, otherwise the fault.
    std::string Validate() const;
};

}  // namespace DataModel
