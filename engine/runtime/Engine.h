#pragma once
// The engine context: owns the subsystems, installs each as its X::Current() while it lives, and runs frames.
//
// One frame, Engine::Step(dt), in this fixed order:
//   1. time advance             TimeState::Advance(dt): delta, scaled delta, frame count
//   2. FrameStage::AsyncPump    completions of async work (asset loads, web requests, SDK callbacks)
//   3. FrameStage::Input        input dispatch (pointer events to scene objects)
//   4. starts                   Start of components that have not started yet
//   5. updates                  Update of every active and enabled component
//   6. FrameStage::Routines     routines resume
//   7. FrameStage::Tweens       tweens advance (FrameInfo has the scaled and unscaled delta)
//   8. late updates             LateUpdate of every active and enabled component
//   9. FrameStage::Render       drawing (the backend's renderer)
//  10. FrameStage::EndOfFrame   end-of-frame waits, screen capture
//  11. deferred destroys        Destroy() calls of this frame, delayed destroys that came due
//  12. pending scene load       the old scene destroyed, the new one built and woken
//
// Other modules plug in with AddFrameHook(stage, fn); hooks of one stage run in the order they were added.
// A module that has a manager adds a member below, creates and installs it in the constructor and clears it
// in the destructor (Engine.cpp shows where).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/RenderAssets.h"
#include "engine/routine/RoutineManager.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/SdkHost.h"
#include "engine/services/PlatformServices.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "engine/web/WebRequest.h"

namespace engine {

enum class FrameStage { AsyncPump, Input, Routines, Tweens, Render, EndOfFrame };

struct FrameInfo {
    float deltaTime = 0.0f;  // scaled
    float unscaledDeltaTime = 0.0f;
    std::int64_t frameCount = 0;
};

using FrameHook = std::function<void(const FrameInfo&)>;

struct FrameHookId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

struct EngineOptions {
    std::string dataDir;                // --data-dir; empty: the usual rules (engine/core/Paths.h)
    std::optional<std::uint32_t> seed;  // --seed; none: a random seed
    std::unique_ptr<IClock> clock;      // none: the system clock
    bool inMemoryPrefs = false;         // tests: keep preferences in memory, write no file
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The last Engine constructed that is still alive.
    static Engine* Current();

    // Runs one frame that lasted `deltaSeconds` of real time.
    void Step(double deltaSeconds);

    FrameHookId AddFrameHook(FrameStage stage, FrameHook hook);
    // Safe from inside a hook; unknown ids are ignored.
    void RemoveFrameHook(FrameHookId id);

    TimeState& GetTime() { return time; }
    SceneManager& GetScenes() { return *scenes; }
    ui::UISystem& GetUI() { return *ui; }
    InputSystem& GetInput() { return *input; }
    PrefabRegistry& GetPrefabs() { return prefabs; }
    TweenManager& GetTweens() { return *tweens; }
    RoutineManager& GetRoutines() { return *routines; }
    IClock& GetClock() { return *clock; }
    IRandomSource& GetRandom() { return *random; }
    const PathSettings& GetPaths() const { return paths; }
    PrefsStore& GetPrefs() { return *prefs; }
    AssetManager& GetAssets() { return *assets; }
    WebRequestManager& GetWeb() { return *web; }
    sdk::SdkHost& GetSdk() { return *sdkHost; }
    AudioMixer& GetAudio() { return *audio; }
    PlatformServices& GetPlatform() { return *platform; }
    const EngineOptions& Options() const { return options; }

    // Replace the clock or the random source (tests); installed as current at once.
    void SetClock(std::unique_ptr<IClock> value);
    void SetRandomSource(std::unique_ptr<IRandomSource> value);

  private:
    void RunStage(FrameStage stage, const FrameInfo& info);

    EngineOptions options;
    PathSettings paths;
    TimeState time;
    std::unique_ptr<IClock> clock;
    std::unique_ptr<IRandomSource> random;
    PrefabRegistry prefabs;

    // --- managers of other modules go here: declared before `scenes`, so they outlive the scene objects
    // (whose OnDestroy may still call them)
    std::unique_ptr<PrefsStore> prefs;       // <data>/prefs.db, or in memory for tests
    std::unique_ptr<AssetManager> assets;    // pumped at FrameStage::AsyncPump
    std::unique_ptr<WebRequestManager> web;  // pumped at FrameStage::AsyncPump, after the assets
    std::unique_ptr<sdk::SdkHost> sdkHost;   // outside-service stand-ins, pumped at AsyncPump after the web
    std::unique_ptr<AudioMixer> audio;       // sound playback, moved on at AsyncPump by the real frame time
    std::unique_ptr<PlatformServices> platform;  // app services, haptics, share, notifications, capture

    std::unique_ptr<InputSystem> input;        // applied and dispatched at FrameStage::Input
    std::unique_ptr<ui::UISystem> ui;          // canvases, layout, focused input field
    std::unique_ptr<TweenManager> tweens;      // advanced at FrameStage::Tweens
    std::unique_ptr<RoutineManager> routines;  // resumed at FrameStage::Routines and FrameStage::EndOfFrame

    std::unique_ptr<SceneManager> scenes;

    struct Hook {
        std::uint64_t id;
        FrameStage stage;
        FrameHook fn;
    };
    std::vector<Hook> hooks;
    std::uint64_t nextHookId = 1;
    bool hooksRemoved = false;
    Engine* previous = nullptr;
};

}  // namespace engine
