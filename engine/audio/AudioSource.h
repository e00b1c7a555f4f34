#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

struct AudioClip;

// Plays its own clip (looped or not) and one-shots over it. The scene sets `clipName`.
class AudioSource : public Component {
  public:
    std::string clipName;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;
    float pitch = 1.0f;

    void play();
    void stop();
    void playOneShot(const AudioClip& clip);
    void playOneShot(const std::string& clipName);
    bool isPlaying() const { return playing_; }
    const AudioClip* clip() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    bool playing_ = false;
    bool registered_ = false;
};

}  // namespace engine
