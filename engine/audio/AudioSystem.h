#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource;

// What a source did, for tests and for the headless record of what would be heard.
struct AudioEvent {
    enum class Kind { Play, Stop, PlayOneShot };
    Kind kind;
    std::string source;  // path of the source's scene object
    std::string clip;
};

// Output device seam: the window backend mixes the playing sources into a real device.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void sourcePlayed(AudioSource& source, const AudioClip& clip, bool oneShot) = 0;
    virtual void sourceStopped(AudioSource& source) = 0;
    virtual void sourceGone(AudioSource& source) = 0;
};

// Clip library and master mixer state.
class AudioSystem {
  public:
    AudioSystem();
    ~AudioSystem();

    const AudioClip* clip(std::string_view name) const;
    void addClip(AudioClip clip);
    const std::map<std::string, AudioClip, std::less<>>& clips() const { return clips_; }

    void setOutput(AudioOutput* output) { output_ = output; }
    AudioOutput* output() const { return output_; }

    void setMasterVolume(float v) { masterVolume_ = v; }
    float masterVolume() const { return masterVolume_; }
    // Paused, every sound holds its place (the output plays silence) and goes on from there when resumed.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    void record(AudioEvent event);
    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }

    // Sources register so the output can mix them.
    void addSource(AudioSource& s) { sources_.push_back(&s); }
    void removeSource(AudioSource& s);
    const std::vector<AudioSource*>& sources() const { return sources_; }

  private:
    std::map<std::string, AudioClip, std::less<>> clips_;
    AudioOutput* output_ = nullptr;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
    std::vector<AudioEvent> events_;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
