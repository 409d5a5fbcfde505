#pragma once
// Base of every loaded asset (sprites, textures, audio clips, text). Assets are shared: the asset manager
// keeps one object per file and type, so loading a path twice gives the very same object, which the game
// relies on to compare sprites by identity.

#include <string>
#include <utility>

namespace engine {

class Asset {
  public:
    virtual ~Asset() = default;
    // The file stem ("Assets/Rooms/R1/sofa.png" -> "sofa") unless the loader named it.
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

  private:
    std::string name;
};

// The contents of a text file (any bytes; binary files load as text assets too).
class TextAsset final : public Asset {
  public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : text(std::move(text)) {}
    const std::string& Text() const { return text; }

  private:
    std::string text;
};

}  // namespace engine
