#pragma once
// One face group of a piece's view: picks its picture from the shared material's texture array through
// the "_TextureIndex" property, so all pieces share one material without copies.

#include "engine/scene/Component.h"

class CubeSurface : public engine::Component {
  public:
    int Index = 0;  // the picture's layer

    // Writes the index into the renderer's property block (done on the first frame; callable earlier).
    void Apply();

  protected:
    void Start() override { Apply(); }
};
