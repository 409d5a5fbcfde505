#pragma once
// The signals of one colour edit in the room scene: a point picked, a colour tried on, the edit ended.

namespace Room {

class EditPointSelectedSignal {
  public:
    explicit EditPointSelectedSignal(int objectIndex) : objectIndex(objectIndex) {}
    int ObjectIndex() const { return objectIndex; }

  private:
    int objectIndex;
};

// A preview: the room shows the colour, nothing is stored or charged.
class ColorFittingSignal {
  public:
    ColorFittingSignal(int objectIndex, int colorIndex) : objectIndex(objectIndex), colorIndex(colorIndex) {}
    int ObjectIndex() const { return objectIndex; }
    int ColorIndex() const { return colorIndex; }

  private:
    int objectIndex;
    int colorIndex;
};

// Fired without a payload object: Cancel or Apply ended the edit.
class CompleteRoomEditingSignal {};

}  // namespace Room
