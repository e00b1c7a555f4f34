#pragma once

#include <optional>
#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

// The day's generated level of this run. The program proves it before any scene exists and adds its layout
// (named "Daily") as the last child of each mode group of the level scene; the menu's DAILY tile chooses
// it, and the level scene then plays it in place of the stored "levelno", which a daily run leaves alone
// (as it leaves the level locks and the shipped levels' records). Its records are kept per date
// ("DailyStars<yyyymmdd>", "DailyBest<yyyymmdd>") for the last kKeptDays days, and its reward is paid
// once a day ("DailyRewardDate" holds the date last paid).
class DailyChoice {
  public:
    struct Offer {
        int date = 0;      // yyyymmdd; 0 when no daily level is offered
        int keepFrom = 0;  // yyyymmdd of the oldest day whose records and ghosts are kept
        int limitSeconds = 0;
        int parDay = 0;
        int parNight = 0;
    };

    static constexpr int kKeptDays = 30;
    static constexpr std::string_view kLayoutName = "Daily";

    static Offer offered;
    static bool chosen;  // set by the DAILY tile, cleared when the menu plays a shipped level

    static bool Playing() { return chosen && offered.date != 0; }
    // Whether a win of the daily now pays the reward: not yet paid for the offered date.
    static bool RewardDue(const engine::Preferences& prefs);
    static void StoreRewardPaid(engine::Preferences& prefs);

    // The record of the offered date; a damaged value (wrong type, out of range) counts as absent.
    static std::optional<int> Stars(const engine::Preferences& prefs);
    static std::optional<float> BestSeconds(const engine::Preferences& prefs);
    // Deletes the records of the days before `offered.keepFrom`.
    static void PruneRecords(engine::Preferences& prefs);
    // The date of a daily key or file name that starts with `prefix` and goes on with yyyymmdd; none for
    // anything else.
    static std::optional<int> DateIn(std::string_view name, std::string_view prefix);
};

}  // namespace game
