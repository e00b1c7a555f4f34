#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/DailyLevel.h"

namespace engine {
class Log;
}

namespace app {

// The day's level of a playing session. It is proved when the session starts, before the session's own
// engine exists (a proof drives engines of its own, which share the game's class-wide signals and state),
// offered to the menu through game::DailyChoice, and added to the level scene's document as it is read.
class DailyOffer {
  public:
    // Test seam: the day to offer, YYYY-MM-DD, in place of the machine's UTC date.
    static constexpr const char* kTodayVariable = "CURBSIDE_TODAY";

    // Proves the day's level on the level scene `levelScenePath` and offers it; offers none when no
    // candidate of the day can be won, or the scene cannot be read (the session reports that file itself).
    // Returns an exit status (2) when the test seam holds no date.
    std::optional<int> prove(const std::string& levelScenePath, engine::Log& log);

    // `document` with the day's layouts added; unchanged when no level is offered.
    std::shared_ptr<const nlohmann::json> addTo(std::shared_ptr<const nlohmann::json> document,
                                                const std::string& file) const;

    // "daily YYYY-MM-DD" while the day's level is played (the outcome line's name for it); none otherwise.
    static std::optional<std::string> playedLabel();

  private:
    std::optional<DailyLevel> level_;
};

}  // namespace app
