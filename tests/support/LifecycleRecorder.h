#pragma once
// A component that writes every lifecycle hook it gets as "<tag>.<Hook>" into a shared journal, for tests
// that check hook order.

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class LifecycleRecorder : public Component {
  public:
    LifecycleRecorder(Journal& journal, std::string tag) : journal(journal), tag(std::move(tag)) {}

    int updates = 0;
    int lateUpdates = 0;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override {
        ++lateUpdates;
        Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) { journal.push_back(tag + "." + hook); }
    Journal& journal;
    std::string tag;
};

}  // namespace engine::testing
