#pragma once

#include <string>

#include "engine/Component.h"
#include "game/core/Subscriptions.h"

namespace engine {
class AudioSource;
}

namespace game {

// Background music and interface sound effects: stopped and resumed as play is paused, resumed, failed or
// completed. The switches are the stored "music" and "sound" (1 on); every decision reads them at that
// moment.
class SoundManager : public engine::Component {
  public:
    engine::AudioSource* backGroundMusicSource = nullptr;  // governed by "music"
    engine::AudioSource* generalMusicSource = nullptr;     // governed by "sound"; carries the one-shots
    std::string clickSound;
    std::string checkPointPick;
    std::string GameCompleteSound;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    // For the settings panel: true stops the source, false plays it, whatever the switches say.
    void StopBackGroundSound(bool isstop);
    void StopGenericSoundSound(bool isstop);

  private:
    void ClickSoundPlay();
    void CheckPointSoundPlay();
    void StopAllSounds(bool isStop);
    void PlayAllSounds();
    void StopSounds();
    void GameCompleteSoundPlay();

    bool switchedOn(std::string_view key) const;
    void playOneShot(const std::string& clip);
    Subscriptions subscriptions_;
};

}  // namespace game
