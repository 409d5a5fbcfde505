/*
 * Turns the text of a shape file into a LevelShapeData, or into one fault text that says what is
 * wrong. ParseFile deals with an empty file and hands other text to Parse, which runs a
 * ShapeReader over it and returns the record only when no fault came back. The reader walks a
 * single pointer through the text; its methods return false on failure, keep the first fault and
 * unwind to Read. Syntax and member types are judged during reading, sizes, bounds and shared
 * cells afterwards by Validate, which also works alone on a record built in code.
 */
#include "game/DataModel/ShapeData/LevelShapeData.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"

namespace DataModel {

namespace {

std::string Cell(int x, int y, int z) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

// Shared by the reader, which stops at the cap, and by Validate, so both report it in the same
// words.
std::string TooManyVoxels() {
    return "the shape has more than " + std::to_string(LevelShapeData::MaxVoxels) + " voxels";
}

// A strict JSON reader for shape files. Shapes can hold thousands of voxels and load while a level starts,
// so it reads straight into the records instead of building a document first; any other member is
// skipped (it must still be valid JSON).
class ShapeReader {
  public:
    // Keeps pointers into `text` and a reference to `shape`, so both must outlive the reader. The
    // text needs no terminating zero because reads are checked against `end`. Nothing rewinds p
    // between calls, so one reader serves one Read.
    ShapeReader(std::string_view text, LevelShapeData& shape)
        : p(text.data()), begin(text.data()), end(text.data() + text.size()), shape(shape) {}

    // Empty when the text was read, otherwise the fault.
    std::string Read() {
        SkipSpace();
        if (p == end || *p != '{') {
            // The other value is scanned to its end first, so broken text gets the more exact
            // fault: `nul` is an invalid literal at byte 0, while `[1]` is well formed and only
            // then "not a JSON object".
            if (!SkipValue(0)) return fault;
            SkipSpace();
            if (p != end) return Malformed("unexpected text after the document");
            return "the document is not a JSON object";
        }
        // These tell an absent member from one that is present but empty, which gets a different
        // message.
        bool haveDimension = false, haveVoxels = false;
        const bool ok = ReadObject([&](std::string_view key) {
            if (key == "dimension") {
                haveDimension = true;
                // A repeated member replaces the earlier one instead of adding to it; "voxels"
                // does the same.
                shape.dimension.clear();
                return ReadRecords("dimension", "dimension", [&](const Where& where) {
                    LevelShapeDataDimension d;
                    const Field fields[] = {
                        {"width", &d.width, true}, {"height", &d.height, true}, {"depth", &d.depth, true}};
                    if (!ReadFields(where, fields)) return false;
                    shape.dimension.push_back(d);
                    return true;
                });
            }
            if (key == "voxels") {
                haveVoxels = true;
                shape.voxels.clear();
                // A voxel record takes about 30 bytes in our files; the rest of the text bounds the count.
                shape.voxels.reserve(
                    std::min<std::size_t>(static_cast<std::size_t>(end - p) / 28, LevelShapeData::MaxVoxels));
                return ReadRecords("voxels", "voxel", [&](const Where& where) {
                    LevelShapeDataVoxel v;
                    const Field fields[] = {
                        {"id", &v.id, false}, {"x", &v.x, true}, {"y", &v.y, true}, {"z", &v.z, true}};
                    if (!ReadFields(where, fields)) return false;
                    // Stop at the cap rather than read a hostile file to its end.
                    if (shape.voxels.size() == LevelShapeData::MaxVoxels) return Fail(TooManyVoxels());
                    shape.voxels.push_back(v);
                    return true;
                });
            }
            return SkipValue(1);
        });
        // A fault met while reading wins over a missing member, because the members can only be
        // judged once the whole object has been read.
        if (!ok) return fault;
        SkipSpace();
        if (p != end) return Malformed("unexpected text after the document");
        if (!haveDimension) return "no \"dimension\" member";
        if (shape.dimension.empty()) return "\"dimension\" is empty";
        if (!haveVoxels) return "no \"voxels\" member";
        return shape.Validate();
    }

  private:
    // Names an element for messages ("voxel 12"), built only when something is wrong with it.
    struct Where {
        const char* item;
        std::size_t index;
        std::string Text() const { return std::string(item) + " " + std::to_string(index); }
    };
    // Ties a member name to the int that receives it. `out` points into the record that the
    // calling lambda holds on its stack, so a Field is valid only during that ReadFields call. A
    // member that is not required keeps the record's default when absent.
    struct Field {
        std::string_view name;
        int* out;
        bool required;
    };
    // Bounds the recursion of SkipValue, so deeply nested input ends in a fault instead of using
    // up the stack. Depth 64 is still read, 65 is refused.
    static constexpr int MaxDepth = 64;

    // Reads "[{...}, ...]"; `readOne` reads one element's members (its name for messages is "<item> <i>").
    template <class ReadOne>
    bool ReadRecords(const char* member, const char* item, ReadOne&& readOne) {
        SkipSpace();
        if (p == end || *p != '[') {
            // A value of the wrong type is skipped before it is reported, so a syntax error inside
            // it comes out with its byte position. Elements and fields of the wrong type are
            // handled the same way below.
            if (!fault.empty() || !SkipValue(1)) return false;
            return Fail(std::string("\"") + member + "\" is not an array");
        }
        ++p;
        SkipSpace();
        // The empty array must be caught before the loop, which demands an element on every turn.
        // That is also why a trailing comma is refused: after it, `]` is taken for a value and
        // fails as an invalid number.
        if (p != end && *p == ']') return ++p, true;
        for (std::size_t i = 0;; ++i) {
            SkipSpace();
            const Where where{item, i};
            if (p == end || *p != '{') {
                if (!SkipValue(2)) return false;
                return Fail(where.Text() + " is not an object");
            }
            // readOne starts with p on the opening brace and must leave it just past the closing
            // one, where the separator is expected.
            if (!readOne(where)) return false;
            SkipSpace();
            if (p != end && *p == ',') {
                ++p;
                continue;
            }
            if (p != end && *p == ']') return ++p, true;
            return MalformedFail("expected ',' or ']'");
        }
    }

    template <std::size_t N>
    bool ReadFields(const Where& where, const Field (&fields)[N]) {
        // Runs parallel to `fields`. When a name is repeated in one object, the last value stays.
        bool seen[N] = {};
        const bool ok = ReadObject([&](std::string_view key) {
            for (std::size_t f = 0; f < N; ++f)
                if (SameName(key, fields[f].name)) {
                    seen[f] = true;
                    return ReadInt(where, fields[f]);
                }
            return SkipValue(3);
        });
        if (!ok) return false;
        // The first missing field in the order of `fields` is the one named: element 12 with only
        // "x" and "z" gives `voxel 12 has no "y"`.
        for (std::size_t f = 0; f < N; ++f)
            if (fields[f].required && !seen[f])
                return Fail(where.Text() + " has no \"" + std::string(fields[f].name) + "\"");
        return true;
    }

    // Field names are a few letters; an inline compare beats a library call per member.
    static bool SameName(std::string_view key, std::string_view name) {
        if (key.size() != name.size()) return false;
        for (std::size_t i = 0; i < key.size(); ++i)
            if (key[i] != name[i]) return false;
        return true;
    }

    bool ReadInt(const Where& where, const Field& field) {
        SkipSpace();
        // The usual value: a small non-negative integer. Anything longer, signed, with a leading zero or
        // going on as a fraction or exponent takes the full number grammar below.
        if (p != end && IsDigit(*p)) {
            // At most nine digits are taken here, so the value is at most 999,999,999 and cannot
            // overflow an int. A tenth digit is still at q afterwards and sends the number to
            // ReadAnyInt.
            const char* q = p;
            int value = 0;
            while (q != end && q - p < 9 && IsDigit(*q)) value = value * 10 + (*q++ - '0');
            // A lone 0 is fine, but 007 goes to ReadAnyInt, where the grammar reads just the first
            // 0; ReadObject then finds a digit instead of ',' or '}' and reports the text as
            // malformed.
            const bool leadingZero = *p == '0' && q - p > 1;
            if (!leadingZero && (q == end || !(IsDigit(*q) || *q == '.' || *q == 'e' || *q == 'E'))) {
                *field.out = value;
                // p moves only on success, so the slow path starts again at the first character.
                p = q;
                return true;
            }
        }
        return ReadAnyInt(where, field);
    }

    // Kept out of line so that the message building for rare cases does not swell ReadInt, which
    // runs for every coordinate.
    [[gnu::noinline]] bool ReadAnyInt(const Where& where, const Field& field) {
        const char* start = p;
        if (p != end && (*p == '-' || (*p >= '0' && *p <= '9'))) {
            bool integer = false;
            int64_t value = 0;
            bool overflow = false;
            if (!ScanNumber(integer, value, overflow)) return false;
            // The spelling decides, not the value: 1.0 and 1e3 are refused although both are whole
            // numbers.
            if (!integer)
                return Fail(where.Text() + ": \"" + std::string(field.name) + "\" is not an integer");
            // `overflow` covers numbers too large for 64 bits, the comparison those that fit there
            // but not in an int, such as 2147483648.
            if (overflow || value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max())
                return Fail(where.Text() + ": \"" + std::string(field.name) + "\" is out of range");
            *field.out = static_cast<int>(value);
            return true;
        }
        p = start;
        if (!SkipValue(4)) return false;
        return Fail(where.Text() + ": \"" + std::string(field.name) + "\" is not an integer");
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // "{" members "}", calling onMember(key) with p on the value; onMember reads or skips it.
    template <class OnMember>
    bool ReadObject(OnMember&& onMember) {
        // The callers have already checked that p is on the brace.
        ++p;  // '{'
        SkipSpace();
        if (p != end && *p == '}') return ++p, true;
        // Lives outside the loop because `key` may be a view into it and has to stay valid while
        // onMember runs. The next escaped name overwrites it, so onMember must not keep the key.
        std::string decoded;
        std::string_view key;
        for (;;) {
            SkipSpace();
            // This also refuses a trailing comma, since `}` is then found where a name has to be.
            if (p == end || *p != '"') return MalformedFail("expected a member name");
            if (!ScanKey(key, decoded)) return false;
            SkipSpace();
            if (p == end || *p != ':') return MalformedFail("expected ':'");
            ++p;
            // onMember must consume exactly one value; the separator check below relies on p being
            // just past it.
            if (!onMember(key)) return false;
            SkipSpace();
            if (p != end && *p == ',') {
                ++p;
                continue;
            }
            if (p != end && *p == '}') return ++p, true;
            return MalformedFail("expected ',' or '}'");
        }
    }

    // Checks and steps over one value of any type without storing it. Nested objects and arrays
    // call back here with depth + 1, so members nobody reads still have to be valid JSON.
    bool SkipValue(int depth) {
        if (depth > MaxDepth) return MalformedFail("nested too deeply");
        SkipSpace();
        if (p == end) return MalformedFail("unexpected end of text");
        switch (*p) {
            case '{':
                return ReadObject([&](std::string_view) { return SkipValue(depth + 1); });
            case '[': {
                ++p;
                SkipSpace();
                if (p != end && *p == ']') return ++p, true;
                for (;;) {
                    if (!SkipValue(depth + 1)) return false;
                    SkipSpace();
                    if (p != end && *p == ',') {
                        ++p;
                        continue;
                    }
                    if (p != end && *p == ']') return ++p, true;
                    return MalformedFail("expected ',' or ']'");
                }
            }
            case '"':
                return ScanString(nullptr);
            case 't':
                return Literal("true");
            case 'f':
                return Literal("false");
            case 'n':
                return Literal("null");
            // Whatever starts like no other value must be a number, so a stray character is
            // reported as "invalid number".
            default: {
                bool integer;
                int64_t value;
                bool overflow;
                return ScanNumber(integer, value, overflow);
            }
        }
    }

    bool Literal(const char* word) {
        const std::size_t n = std::strlen(word);
        // The length test comes first so that memcmp does not read beyond `end`. Text after the
        // word, as in `truex`, is left for the caller to refuse.
        if (static_cast<std::size_t>(end - p) < n || std::memcmp(p, word, n) != 0)
            return MalformedFail("invalid literal");
        p += n;
        return true;
    }

    // JSON number grammar; `integer` when it has no fraction or exponent.
    bool ScanNumber(bool& integer, int64_t& value, bool& overflow) {
        integer = true;
        value = 0;
        overflow = false;
        const bool negative = p != end && *p == '-';
        if (negative) ++p;
        if (p == end || *p < '0' || *p > '9') return MalformedFail("invalid number");
        // JSON allows no digits after a leading zero, so the integer part ends here and the rest
        // of `012` is left for the caller to refuse.
        if (*p == '0') {
            ++p;
        } else {
            while (p != end && *p >= '0' && *p <= '9') {
                const int digit = *p++ - '0';
                // Tests value * 10 + digit against the limit without computing it:
                // 9223372036854775807 passes and 9223372036854775808 does not. The flag stays set
                // once raised, and `value` means nothing from then on.
                if (value > (std::numeric_limits<int64_t>::max() - digit) / 10)
                    overflow = true;
                else
                    value = value * 10 + digit;
            }
        }
        if (p != end && *p == '.') {
            integer = false;
            ++p;
            if (p == end || *p < '0' || *p > '9') return MalformedFail("invalid number");
            while (p != end && *p >= '0' && *p <= '9') ++p;
        }
        if (p != end && (*p == 'e' || *p == 'E')) {
            integer = false;
            ++p;
            if (p != end && (*p == '+' || *p == '-')) ++p;
            if (p == end || *p < '0' || *p > '9') return MalformedFail("invalid number");
            while (p != end && *p >= '0' && *p <= '9') ++p;
        }
        // `value` is zero or positive here, so negating it cannot overflow.
        if (negative) value = -value;
        return true;
    }

    // A member name at p (on its opening quote). A name without escapes is a view into the text; any other
    // goes through the full string scan, which decodes it into `decoded` or reports the fault where it is.
    bool ScanKey(std::string_view& key, std::string& decoded) {
        const char* start = p + 1;
        for (const char* q = start; q != end; ++q) {
            const char c = *q;
            if (c == '"') {
                key = std::string_view(start, static_cast<std::size_t>(q - start));
                p = q + 1;
                return true;
            }
            // p is still on the opening quote, so ScanString reads the name again from its start
            // and can place a fault exactly.
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20) break;
        }
        if (!ScanString(&decoded)) return false;
        key = decoded;
        return true;
    }

    // A string at p (on its opening quote); its text goes to `out` when given (escapes decoded).
    bool ScanString(std::string* out) {
        ++p;
        if (out) out->clear();
        while (p != end) {
            const char c = *p++;
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return MalformedFail("control character in a string");
            if (c != '\\') {
                if (out) out->push_back(c);
                continue;
            }
            // A backslash as the last byte leaves the loop and is reported as an unterminated
            // string.
            if (p == end) break;
            const char e = *p++;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    if (out) out->push_back(e);
                    break;
                case 'b':
                    if (out) out->push_back('\b');
                    break;
                case 'f':
                    if (out) out->push_back('\f');
                    break;
                case 'n':
                    if (out) out->push_back('\n');
                    break;
                case 'r':
                    if (out) out->push_back('\r');
                    break;
                case 't':
                    if (out) out->push_back('\t');
                    break;
                case 'u': {
                    unsigned code = 0;
                    for (int i = 0; i < 4; ++i, ++p) {
                        if (p == end) return MalformedFail("unexpected end of text");
                        const char h = *p;
                        code <<= 4;
                        if (h >= '0' && h <= '9')
                            code |= static_cast<unsigned>(h - '0');
                        else if (h >= 'a' && h <= 'f')
                            code |= static_cast<unsigned>(h - 'a' + 10);
                        else if (h >= 'A' && h <= 'F')
                            code |= static_cast<unsigned>(h - 'A' + 10);
                        else
                            return MalformedFail("invalid \\u escape");
                    }
                    // Member names we look for are plain ASCII; any other code point only has to differ.
                    if (out) out->push_back(code < 0x80 ? static_cast<char>(code) : '\x7f');
                    break;
                }
                default:
                    return MalformedFail("invalid escape");
            }
        }
        return MalformedFail("unterminated string");
    }

    void SkipSpace() {
        // Most calls stand on a token already; every JSON space character is at or below ' '.
        while (p != end && static_cast<unsigned char>(*p) <= ' ' &&
               (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
            ++p;
    }

    std::string Malformed(const char* what) {
        return "malformed JSON at byte " + std::to_string(p - begin) + ": " + what;
    }
    bool MalformedFail(const char* what) {
        // The first fault is kept, because it is the one closest to the cause. Returning false
        // lets a caller report and unwind in one statement; Fail works the same way, without a
        // byte position.
        if (fault.empty()) fault = Malformed(what);
        return false;
    }
    bool Fail(std::string what) {
        if (fault.empty()) fault = std::move(what);
        return false;
    }

    const char* p;
    const char* begin;
    const char* end;
    LevelShapeData& shape;
    std::string fault;
};

}  // namespace

// The order of the checks matters: sizes are limited before they set the size of the grid, and
// each voxel is tested against the bounds before it is used as an index.
std::string LevelShapeData::Validate() const {
    if (dimension.empty()) return "\"dimension\" is empty";
    const LevelShapeDataDimension& d = dimension[0];
    for (auto [name, size] : {std::pair{"width", d.width}, {"height", d.height}, {"depth", d.depth}})
        if (size < 0 || size > MaxSize)
            return std::string(name) + " " + std::to_string(size) + " is outside 0.." +
                   std::to_string(MaxSize);
    if (voxels.empty()) return "the shape has no voxels";
    if (voxels.size() > MaxVoxels) return TooManyVoxels();

    // A size is the highest coordinate, so a width of 4 means x = 0..4 and five cells, and a width
    // of 0 still has one.
    const int w = d.width + 1, h = d.height + 1, depth = d.depth + 1;
    // Holds for each cell the index of the voxel in it, or -1 when free. With MaxSize on all axes
    // that is 128 * 128 * 128 = 2,097,152 entries.
    std::vector<int> owner(static_cast<std::size_t>(w) * h * depth, -1);
    for (std::size_t i = 0; i < voxels.size(); ++i) {
        const LevelShapeDataVoxel& v = voxels[i];
        if (v.x < 0 || v.x >= w || v.y < 0 || v.y >= h || v.z < 0 || v.z >= depth)
            return "voxel " + std::to_string(i) + " at " + Cell(v.x, v.y, v.z) +
                   " lies outside the grid 0.." + std::to_string(d.width) + " x 0.." +
                   std::to_string(d.height) + " x 0.." + std::to_string(d.depth);
        // z runs fastest, then y, then x. With sizes 1, 2 and 3, h is 3 and `depth` is 4, so voxel
        // (1, 2, 3) lands at (1 * 3 + 2) * 4 + 3 = 23, the last of the 24 cells.
        int& cell = owner[(static_cast<std::size_t>(v.x) * h + v.y) * depth + v.z];
        if (cell >= 0)
            return "voxels " + std::to_string(cell) + " and " + std::to_string(i) + " share the cell " +
                   Cell(v.x, v.y, v.z);
        // The cast keeps the index intact because the count was held to MaxVoxels above.
        cell = static_cast<int>(i);
    }
    return {};
}

std::unique_ptr<LevelShapeData> LevelShapeData::Parse(std::string_view text, std::string_view fileName,
                                                      std::string* fault) {
    // Clearing first removes the fault of an earlier call. A null result with an empty fault
    // therefore means that the text was empty.
    if (fault) fault->clear();
    if (text.empty()) return nullptr;

    auto shape = std::make_unique<LevelShapeData>();
    const std::string problem = ShapeReader(text, *shape).Read();
    // On a fault the partly filled record is dropped with `shape`, so a caller gets a complete
    // shape or none.
    if (problem.empty()) return shape;
    engine::Log::Error(std::string(fileName) + ": " + problem);
    if (fault) *fault = problem;
    return nullptr;
}

std::unique_ptr<LevelShapeData> LevelShapeData::ParseFile(std::string_view text, std::string_view fileName,
                                                          std::string* fault) {
    // Only the empty text is handled here, because Parse would return null for it without a fault
    // or a log line.
    if (!text.empty()) return Parse(text, fileName, fault);
    const std::string problem = "the file is empty";
    engine::Log::Error(std::string(fileName) + ": " + problem);
    if (fault) *fault = problem;
    return nullptr;
}

}  // namespace DataModel
