/*
 * Loads clips from JSON and plays them by advancing a clock; the picture is looked up from that
 * clock on demand and never stored. Advance is the centre: it adds the elapsed time, wraps or
 * stops at the clip's end, and raises the loop-point event for each end it crosses. Handlers run
 * in the middle of that loop and may change the clip, the handler list or the player itself, so
 * state is settled before each call and checked again after it.
 */
#include "engine/fx/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetManager.h"
#include "engine/assets/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr int kMaxLoopsPerStep = 1000;
// FrameAt returns a reference, so the no-picture case needs an object that outlives the call.
const std::shared_ptr<Texture> kNoFrame;
}  // namespace

VideoClip::VideoClip(std::vector<std::shared_ptr<Texture>> frameList, double rate)
    : frames(std::move(frameList)), frameRate(std::isfinite(rate) && rate > 0.0 ? rate : 30.0) {
    // Uses the corrected rate: 24 frames at 12 per second last 2 s.
    length = static_cast<double>(frames.size()) / frameRate;
}

VideoClip::VideoClip(double seconds) : length(std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0) {}

const std::shared_ptr<Texture>& VideoClip::FrameAt(double t) const {
    if (frames.empty()) return kNoFrame;
    // At 12 frames per second, t = 0.3 gives 3.6, so frame 3. At t equal to the length the index
    // is one past the end and is clamped, which keeps the last picture up when playback stops. The
    // clamp is done in double, before the cast, so a huge t cannot overflow the index.
    const double index = std::floor((std::isfinite(t) ? std::max(0.0, t) : 0.0) * frameRate);
    return frames[static_cast<std::size_t>(std::min(index, static_cast<double>(frames.size() - 1)))];
}

std::shared_ptr<VideoClip> VideoClip::LoadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open video clip " + file.string();
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns off exceptions; a syntax error comes back as a discarded value
    // instead.
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file.string() + ": not a JSON object";
        return nullptr;
    }
    std::shared_ptr<VideoClip> clip;
    // "frames" wins when both keys are present; "duration" is then not read.
    if (doc.contains("frames")) {
        const auto& list = doc["frames"];
        const auto rate = doc.find("fps");
        if (rate != doc.end() && !rate->is_number()) {
            error = file.string() + ": \"fps\" must be a number";
            return nullptr;
        }
        const double fps = rate != doc.end() ? rate->get<double>() : 30.0;
        if (!list.is_array() || list.empty() || !(fps > 0.0)) {
            error = file.string() + ": \"frames\" must be a non-empty list and \"fps\" positive";
            return nullptr;
        }
        std::vector<std::shared_ptr<Texture>> frames;
        for (const auto& entry : list) {
            if (!entry.is_string()) {
                error = file.string() + ": frame names must be strings";
                return nullptr;
            }
            std::string why;
            const auto framePath = JoinInside(file.parent_path(), entry.get<std::string>(), &why);
            if (!framePath) {
                error = file.string() + ": frame '" + entry.get<std::string>() +
                        "' leaves the clip's folder (" + why + ")";
                return nullptr;
            }
            auto texture = Texture::LoadFile(*framePath, why);
            // Every frame is loaded here, up front, and one that fails rejects the whole clip.
            if (!texture) {
                error = file.string() + ": frame '" + entry.get<std::string>() + "': " + why;
                return nullptr;
            }
            frames.push_back(std::move(texture));
        }
        clip = std::make_shared<VideoClip>(std::move(frames), fps);
    } else if (doc.contains("duration") && doc["duration"].is_number() &&
               doc["duration"].get<double>() > 0.0) {
        clip = std::make_shared<VideoClip>(doc["duration"].get<double>());
    } else {
        error = file.string() + ": needs \"frames\" or a positive \"duration\"";
        return nullptr;
    }
    clip->SetName(file.stem().string());
    return clip;
}

void RegisterVideoAssetLoaders(AssetManager& assets) {
    assets.RegisterLoader<VideoClip>(
        {".video"}, [](const std::filesystem::path& f, std::string& e) { return VideoClip::LoadFile(f, e); });
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> value) {
    Stop();
    clip = std::move(value);
}

void VideoPlayer::Play() {
    if (!clip) {
        Log::Warning("VideoPlayer on '" + (GetGameObject() ? GetGameObject()->GetName() : std::string()) +
                     "': no clip to play");
        return;
    }
    // Only a clock at the end is rewound; after Pause it continues from where it was.
    if (clip->Length() > 0.0 && time >= clip->Length()) time = 0.0;
    playing = true;
}

void VideoPlayer::Stop() {
    playing = false;
    time = 0.0;
}

const Texture* VideoPlayer::CurrentTexture() const {
    return clip ? clip->FrameAt(time).get() : nullptr;
}

VideoPlayer::HandlerId VideoPlayer::AddLoopPointReached(Handler handler) {
    // Real ids start at 1, so 0 means nothing was added, and removing 0 matches no entry.
    if (!handler) return 0;
    handlers.push_back({nextHandler, std::move(handler)});
    return nextHandler++;
}

void VideoPlayer::RemoveLoopPointReached(HandlerId id) {
    for (auto& e : handlers)
        if (e.id == id) e.fn = nullptr;  // dropped later: the list may be being walked
}

void VideoPlayer::RaiseLoopPoint() {
    auto life = Life();
    std::erase_if(handlers, [](const Entry& e) { return !e.fn; });
    // Handlers added by a handler wait for the next loop point.
    const std::size_t count = handlers.size();
    // Walked by index because a handler that adds another may reallocate the vector. `life` is
    // tested before `handlers` is touched again, since the last call may have destroyed this
    // player.
    for (std::size_t i = 0; i < count && life->alive; ++i) {
        if (!handlers[i].fn) continue;
        Handler fn = handlers[i].fn;  // a copy: the handler may remove itself
        fn(*this);
    }
}

void VideoPlayer::OnEnable() {
    // Runs at the moment of enabling, so the clip must be set by then; a later SetClip does not
    // start playback.
    if (playOnAwake && clip) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::Update() {
    Advance(Time::UnscaledDeltaTime());
}

void VideoPlayer::Advance(double seconds) {
    if (!playing || !clip || !(seconds > 0.0) || !std::isfinite(seconds)) return;
    const double length = clip->Length();
    auto life = Life();
    time += seconds;
    // A 2 s looping clip at 1.5 s with a 5 s step reaches 6.5, raises the event three times and
    // ends at 0.5. Time left when the cap is hit stays in `time` for the next call.
    for (int loops = 0; playing && time >= length && loops < kMaxLoopsPerStep; ++loops) {
        const std::shared_ptr<VideoClip> playingClip = clip;
        // A clip of length 0 ends even when looping, since subtracting 0 would never bring the
        // clock below the end.
        if (looping && length > 0.0) {
            time -= length;
        } else {
            time = length;
            // Set before the event, so a handler may call Play to start over and the loop sees the
            // new state.
            playing = false;
        }
        RaiseLoopPoint();
        if (!life->alive || clip != playingClip) return;  // destroyed, or a handler changed the clip
    }
}

}  // namespace engine
