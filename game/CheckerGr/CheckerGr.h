#pragma once
// The device-motion check of the first level: while listening it samples the gyroscope every frame and
// keeps the strongest rotation rate seen. The peak is never reset; it lives as long as the component,
// so a restarted level 1 keeps the earlier attempt's peak and a new puzzle scene starts from 0.

#include "engine/scene/Component.h"

namespace DefaultNamespace {

class CheckerGr final : public engine::Component {
  public:
    static constexpr double RegularThreshold = 0.4;  // radians per second

    // With a gyroscope: switch it on and listen. Without one nothing happens.
    void StartListening();
    // The gyroscope stays on.
    void StopListening() { isListening = false; }
    bool IsRegular() const { return static_cast<double>(value) >= RegularThreshold; }
    float GetValue() const { return value; }
    bool IsListening() const { return isListening; }

  protected:
    void Update() override;

  private:
    bool isListening = false;
    float value = 0.0f;
};

}  // namespace DefaultNamespace
