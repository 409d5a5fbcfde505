#include "engine/runtime/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/fx/VideoPlayer.h"
#include "engine/prefs/Prefs.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineOptions engineOptions)
    : options(std::move(engineOptions)),
      paths(Paths::Resolve(options.dataDir)),
      clock(options.clock ? std::move(options.clock) : std::make_unique<SystemClock>()),
      random(options.seed ? std::make_unique<SeededRandomSource>(*options.seed)
                          : std::make_unique<SeededRandomSource>()),
      scenes(std::make_unique<SceneManager>()) {
    previous = current;
    current = this;
    Paths::SetCurrent(&paths);
    TimeState::SetCurrent(&time);
    Clock::SetCurrent(clock.get());
    Random::SetCurrent(random.get());
    Prefabs::SetCurrent(&prefabs);
    SceneManager::SetCurrent(scenes.get());

    prefs = options.inMemoryPrefs ? PrefsStore::InMemory() : PrefsStore::Open(paths.dataDir / "prefs.db");
    Prefs::SetCurrent(prefs.get());
    assets = std::make_unique<AssetManager>(paths.contentDir);
    AssetManager::SetCurrent(assets.get());
    RegisterRenderAssetLoaders(*assets);
    web = std::make_unique<WebRequestManager>(paths.streamingAssetsDir);
    WebRequestManager::SetCurrent(web.get());
    // Loads and requests started in frame N complete here in frame N+1 at the earliest.
    AddFrameHook(FrameStage::AsyncPump, [this](const FrameInfo&) {
        assets->Pump();
        web->Pump();
    });
    // Outside-service stand-ins. The event log is written only by an engine that keeps user data (a test
    // engine with in-memory preferences and no data folder writes nothing, nor does a run whose store could
    // not write its folder: it has said once that it keeps nothing).
    const bool storeWrites = options.inMemoryPrefs || !prefs->IsInMemory();
    sdkHost = sdk::SdkHost::FromFolders(paths.contentDir, paths.dataDir,
                                        storeWrites && (!options.inMemoryPrefs || !options.dataDir.empty()));
    sdk::SdkHost::SetCurrent(sdkHost.get());
    AddFrameHook(FrameStage::AsyncPump,
                 [this](const FrameInfo&) { sdkHost->Pump(time.UnscaledTime(), time.FrameCount()); });

    // Sound: clips load through the assets; playback moves on by the frame's real time, so a clip ends after
    // its length whatever the time scale (a sound device attached by the window backend consumes samples).
    RegisterAudioAssetLoaders(*assets);
    RegisterVideoAssetLoaders(*assets);
    audio = std::make_unique<AudioMixer>();
    AudioMixer::SetCurrent(audio.get());
    AddFrameHook(FrameStage::AsyncPump, [this](const FrameInfo& f) { audio->Advance(f.unscaledDeltaTime); });
    // Application services and platform stand-ins install themselves; share results arrive a frame later.
    platform = std::make_unique<PlatformServices>();
    // What the notification centre is asked goes to the event log beside the outside services' calls.
    platform->GetNotifications().SetReportSink(
        [host = sdkHost.get()](const std::string& call,
                               const std::vector<LocalNotifications::Field>& fields) {
            std::vector<sdk::SdkField> out;
            for (const auto& [name, value] : fields) out.push_back(sdk::SdkField::Text(name, value));
            host->Core().RecordCall("notifications", call, std::move(out));
        });
    AddFrameHook(FrameStage::AsyncPump, [this](const FrameInfo&) { platform->Pump(); });

    // Input state and pointer events: injected input is applied and dispatched once per frame.
    input = std::make_unique<InputSystem>();
    AddFrameHook(FrameStage::Input, [this](const FrameInfo&) { input->Frame(time.UnscaledTime()); });

    // The UI installs itself as current. Its layout is brought up to date before drawing (the backend's
    // render hook, added later, builds the UI draw list from it) and so also before the next frame's
    // hit-testing.
    ui = std::make_unique<ui::UISystem>();
    AddFrameHook(FrameStage::Render, [this](const FrameInfo&) { ui->UpdateLayout(); });

    tweens = std::make_unique<TweenManager>();
    TweenManager::SetCurrent(tweens.get());
    AddFrameHook(FrameStage::Tweens,
                 [this](const FrameInfo& f) { tweens->Update(f.deltaTime, f.unscaledDeltaTime); });
    routines = std::make_unique<RoutineManager>();
    RoutineManager::SetCurrent(routines.get());
    AddFrameHook(FrameStage::Routines, [this](const FrameInfo&) { routines->Tick(); });
    AddFrameHook(FrameStage::EndOfFrame, [this](const FrameInfo&) { routines->TickEndOfFrame(); });

    // --- other modules: create the manager, install it as current, add its frame hook, e.g.
    //   tweens = std::make_unique<TweenManager>();
    //   TweenManager::SetCurrent(tweens.get());
    //   AddFrameHook(FrameStage::Tweens, [this](const FrameInfo& f) { tweens->Tick(f.deltaTime,
    //   f.unscaledDeltaTime); });
}

Engine::~Engine() {
    // Routine frames before the scene objects, so no frame outlives the component it runs on.
    RoutineManager::SetCurrent(nullptr);
    routines.reset();
    // Scene objects first: their OnDestroy may still call the other managers.
    scenes.reset();
    hooks.clear();
    platform.reset();  // puts back the services it replaced

    // --- other modules: clear their current here (before their members are destroyed).
    TweenManager::SetCurrent(nullptr);
    AudioMixer::SetCurrent(nullptr);
    input.reset();
    sdk::SdkHost::SetCurrent(nullptr);
    WebRequestManager::SetCurrent(nullptr);
    AssetManager::SetCurrent(nullptr);
    Prefs::SetCurrent(nullptr);

    SceneManager::SetCurrent(nullptr);
    Prefabs::SetCurrent(nullptr);
    Random::SetCurrent(nullptr);
    Clock::SetCurrent(nullptr);
    TimeState::SetCurrent(nullptr);
    Paths::SetCurrent(nullptr);
    current = previous && previous != this ? previous : nullptr;
    if (current) {
        // An outer engine (rare: nested test fixtures) gets its subsystems back.
        Paths::SetCurrent(&current->paths);
        TimeState::SetCurrent(&current->time);
        Clock::SetCurrent(current->clock.get());
        Random::SetCurrent(current->random.get());
        Prefabs::SetCurrent(&current->prefabs);
        SceneManager::SetCurrent(current->scenes.get());
        Prefs::SetCurrent(current->prefs.get());
        AssetManager::SetCurrent(current->assets.get());
        WebRequestManager::SetCurrent(current->web.get());
        sdk::SdkHost::SetCurrent(current->sdkHost.get());
        TweenManager::SetCurrent(current->tweens.get());
        AudioMixer::SetCurrent(current->audio.get());
        RoutineManager::SetCurrent(current->routines.get());
    }
}

Engine* Engine::Current() {
    return current;
}

void Engine::SetClock(std::unique_ptr<IClock> value) {
    if (!value) return;
    clock = std::move(value);
    if (current == this) Clock::SetCurrent(clock.get());
}

void Engine::SetRandomSource(std::unique_ptr<IRandomSource> value) {
    if (!value) return;
    random = std::move(value);
    if (current == this) Random::SetCurrent(random.get());
}

FrameHookId Engine::AddFrameHook(FrameStage stage, FrameHook hook) {
    const std::uint64_t id = nextHookId++;
    hooks.push_back({id, stage, std::move(hook)});
    return FrameHookId{id};
}

void Engine::RemoveFrameHook(FrameHookId id) {
    for (auto& hook : hooks)
        if (hook.id == id.value) {
            hook.fn = nullptr;  // dropped after the stage; the list may be being walked
            hooksRemoved = true;
        }
}

void Engine::RunStage(FrameStage stage, const FrameInfo& info) {
    // Hooks added during a stage run from the next frame on (index bound fixed up front).
    const std::size_t count = hooks.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (hooks[i].stage != stage || !hooks[i].fn) continue;
        FrameHook fn = hooks[i].fn;  // a copy: the hook may remove itself or add others
        fn(info);
    }
    if (hooksRemoved) {
        hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](const Hook& h) { return !h.fn; }),
                    hooks.end());
        hooksRemoved = false;
    }
}

void Engine::Step(double deltaSeconds) {
    time.Advance(deltaSeconds);
    const FrameInfo info{time.DeltaTime(), time.UnscaledDeltaTime(), time.FrameCount()};

    RunStage(FrameStage::AsyncPump, info);
    RunStage(FrameStage::Input, info);
    scenes->RunStarts();
    scenes->RunUpdates();
    RunStage(FrameStage::Routines, info);
    RunStage(FrameStage::Tweens, info);
    scenes->RunLateUpdates();
    RunStage(FrameStage::Render, info);
    RunStage(FrameStage::EndOfFrame, info);
    scenes->ProcessDestroys(time.ScaledTime());
    scenes->ProcessPendingLoad();
}

}  // namespace engine
