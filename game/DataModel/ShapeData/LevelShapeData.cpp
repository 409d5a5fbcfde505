#include "game/DataModel/ShapeData/LevelShapeData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"

namespace DataModel {

namespace {

using Json = nlohmann::json;

std::string Cell(int x, int y, int z) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

// Reads an integer member into `out`. Returns the fault, or empty when it was read (or may be missing).
std::string ReadInt(const Json& object, const char* member, int& out, std::string_view where, bool required) {
    const auto it = object.find(member);
    if (it == object.end()) {
        if (!required) return {};
        return std::string(where) + " has no \"" + member + "\"";
    }
    if (!it->is_number_integer()) return std::string(where) + ": \"" + member + "\" is not an integer";
    const auto value = it->get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::string(where) + ": \"" + member + "\" is out of range";
    out = static_cast<int>(value);
    return {};
}

std::string ReadDocument(const Json& doc, LevelShapeData& shape) {
    if (!doc.is_object()) return "the document is not a JSON object";

    const auto dims = doc.find("dimension");
    if (dims == doc.end()) return "no \"dimension\" member";
    if (!dims->is_array()) return "\"dimension\" is not an array";
    if (dims->empty()) return "\"dimension\" is empty";
    shape.dimension.reserve(dims->size());
    for (std::size_t i = 0; i < dims->size(); ++i) {
        const Json& entry = (*dims)[i];
        const std::string where = "dimension " + std::to_string(i);
        if (!entry.is_object()) return where + " is not an object";
        LevelShapeDataDimension d;
        for (auto [member, field] :
             {std::pair{"width", &d.width}, {"height", &d.height}, {"depth", &d.depth}})
            if (auto fault = ReadInt(entry, member, *field, where, true); !fault.empty()) return fault;
        shape.dimension.push_back(d);
    }

    const auto voxels = doc.find("voxels");
    if (voxels == doc.end()) return "no \"voxels\" member";
    if (!voxels->is_array()) return "\"voxels\" is not an array";
    shape.voxels.reserve(voxels->size());
    for (std::size_t i = 0; i < voxels->size(); ++i) {
        const Json& entry = (*voxels)[i];
        const std::string where = "voxel " + std::to_string(i);
        if (!entry.is_object()) return where + " is not an object";
        LevelShapeDataVoxel v;
        if (auto fault = ReadInt(entry, "id", v.id, where, false); !fault.empty()) return fault;
        for (auto [member, field] : {std::pair{"x", &v.x}, {"y", &v.y}, {"z", &v.z}})
            if (auto fault = ReadInt(entry, member, *field, where, true); !fault.empty()) return fault;
        shape.voxels.push_back(v);
    }
    return shape.Validate();
}

}  // namespace

std::string LevelShapeData::Validate() const {
    if (dimension.empty()) return "\"dimension\" is empty";
    const LevelShapeDataDimension& d = dimension[0];
    for (auto [name, size] : {std::pair{"width", d.width}, {"height", d.height}, {"depth", d.depth}})
        if (size < 0 || size > MaxSize)
            return std::string(name) + " " + std::to_string(size) + " is outside 0.." +
                   std::to_string(MaxSize);
    if (voxels.empty()) return "the shape has no voxels";

    const int w = d.width + 1, h = d.height + 1, depth = d.depth + 1;
    std::vector<int> owner(static_cast<std::size_t>(w) * h * depth, -1);
    for (std::size_t i = 0; i < voxels.size(); ++i) {
        const LevelShapeDataVoxel& v = voxels[i];
        if (v.x < 0 || v.x >= w || v.y < 0 || v.y >= h || v.z < 0 || v.z >= depth)
            return "voxel " + std::to_string(i) + " at " + Cell(v.x, v.y, v.z) +
                   " lies outside the grid 0.." + std::to_string(d.width) + " x 0.." +
                   std::to_string(d.height) + " x 0.." + std::to_string(d.depth);
        int& cell = owner[(static_cast<std::size_t>(v.x) * h + v.y) * depth + v.z];
        if (cell >= 0)
            return "voxels " + std::to_string(cell) + " and " + std::to_string(i) + " share the cell " +
                   Cell(v.x, v.y, v.z);
        cell = static_cast<int>(i);
    }
    return {};
}

std::unique_ptr<LevelShapeData> LevelShapeData::Parse(std::string_view text, std::string_view fileName,
                                                      std::string* fault) {
    if (fault) fault->clear();
    if (text.empty()) return nullptr;

    std::string problem;
    auto shape = std::make_unique<LevelShapeData>();
    try {
        problem = ReadDocument(Json::parse(text.begin(), text.end()), *shape);
    } catch (const Json::exception& e) {
        problem = std::string("malformed JSON: ") + e.what();
    }

    if (problem.empty()) return shape;
    engine::Log::Error(std::string(fileName) + ": " + problem);
    if (fault) *fault = problem;
    return nullptr;
}

}  // namespace DataModel
