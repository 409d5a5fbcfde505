#pragma once
// Small value types of the tween layer.

#include <cstdint>
#include <type_traits>

namespace engine {

// What a looping tween does at the end of each cycle.
enum class LoopType {
    Restart,      // jump back to the start value
    Yoyo,         // play the next cycle backwards
    Incremental,  // carry on from the end value by the same change
};

// Rotation tweens work on Euler angles (degrees).
enum class RotateMode {
    Fast,           // each axis takes the shorter way round (at most 180 degrees)
    FastBeyond360,  // the angles move exactly from start to end, so (0,0,360) is one full turn
};

// Identity a group of tweens is tagged with: any object's address or an integer. Kill by id compares these.
class TweenId {
  public:
    TweenId() = default;
    TweenId(std::nullptr_t) {}
    template <class T>
    TweenId(T* object)
        : kind(object ? Kind::Pointer : Kind::None), value(reinterpret_cast<std::uintptr_t>(object)) {}
    template <class T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>) TweenId(T number)
        : kind(Kind::Integer), value(static_cast<std::uint64_t>(number)) {}

    bool IsSet() const { return kind != Kind::None; }
    friend bool operator==(const TweenId& a, const TweenId& b) = default;

  private:
    enum class Kind : std::uint8_t { None, Pointer, Integer };
    Kind kind = Kind::None;
    std::uint64_t value = 0;
};

}  // namespace engine
