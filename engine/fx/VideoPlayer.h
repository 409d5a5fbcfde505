#pragma once
// Video without a codec: a clip is a sequence of frames (textures at a frame rate) or just a length, and
// the player shows the current frame's texture. Playback runs on real (unscaled) time, so a video in a
// paused popup goes on. Reaching the end raises the loop-point event; a looping player starts over, one
// that does not loop stops there.
//
// Clip files (".video", JSON): {"fps": 12, "frames": ["f0.png", "f1.png"]} with frame files relative to the
// clip file, or {"duration": 3.5} for a clip that only takes time.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

namespace engine {

class AssetManager;
class Texture;

class VideoClip final : public Asset {
  public:
    // A clip of frames shown at `frameRate` frames per second (positive, else 30).
    VideoClip(std::vector<std::shared_ptr<Texture>> frames, double frameRate);
    // A clip with no pictures that lasts `seconds` (negative or non-finite values give 0).
    explicit VideoClip(double seconds);

    static std::shared_ptr<VideoClip> LoadFile(const std::filesystem::path& file, std::string& error);

    double Length() const { return length; }
    double FrameRate() const { return frameRate; }
    std::size_t FrameCount() const { return frames.size(); }
    // The frame shown at `time` seconds (null for a clip without pictures).
    const std::shared_ptr<Texture>& FrameAt(double time) const;

  private:
    std::vector<std::shared_ptr<Texture>> frames;
    double frameRate = 30.0;
    double length = 0.0;
};

// Registers the VideoClip loader for ".video" files.
void RegisterVideoAssetLoaders(AssetManager& assets);

class VideoPlayer : public Component {
  public:
    using Handler = std::function<void(VideoPlayer& source)>;
    using HandlerId = std::uint64_t;

    const std::shared_ptr<VideoClip>& Clip() const { return clip; }
    // Setting a clip (or none) stops the one playing.
    void SetClip(std::shared_ptr<VideoClip> value);
    bool IsLooping() const { return looping; }
    void SetLooping(bool value) { looping = value; }
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    // Plays from where it is (the start after Stop or the end). Without a clip: a warning, nothing plays.
    void Play();
    void Pause() { playing = false; }
    // Stops and goes back to the start.
    void Stop();
    bool IsPlaying() const { return playing; }
    double Time() const { return time; }
    // The picture to show now (null without a frame-sequence clip).
    const Texture* CurrentTexture() const;

    // Loop point reached: the end of the clip. Handlers may add or remove handlers, or destroy the player.
    HandlerId AddLoopPointReached(Handler handler);
    void RemoveLoopPointReached(HandlerId id);

    // Moves playback on by `seconds`; Update calls it with the unscaled frame time.
    void Advance(double seconds);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void RaiseLoopPoint();

    std::shared_ptr<VideoClip> clip;
    bool looping = true;
    bool playOnAwake = false;
    bool playing = false;
    double time = 0.0;
    struct Entry {
        HandlerId id;
        Handler fn;
    };
    std::vector<Entry> handlers;
    HandlerId nextHandler = 1;
};

}  // namespace engine
