#pragma once
// A purchase of a colour for one object of the current room; ColorizeObjectCommand runs inside the fire.

namespace Room::Commands {

class ColorizeObjectSignal {
  public:
    ColorizeObjectSignal(int objectIndex, int colorIndex)
        : objectIndex(objectIndex), colorIndex(colorIndex) {}
    int ObjectIndex() const { return objectIndex; }
    int ColorIndex() const { return colorIndex; }

  private:
    int objectIndex;
    int colorIndex;
};

}  // namespace Room::Commands
