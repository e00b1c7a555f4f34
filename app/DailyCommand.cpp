/*
 * Turns the daily flags into a seed, proves a level from it and lets the autopilot play that level
 * once more by day. The flags are checked before the scene file is read, so a bad command costs no
 * proof. The outcome goes to stdout, while the proof's details, with a timing that varies between
 * runs, go to stderr along with the errors.
 */
#include "app/DailyCommand.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/DailyLevel.h"
#include "app/DataDirectory.h"
#include "game/daily/DailyDate.h"

namespace app {
namespace {

std::optional<std::uint64_t> parseSeed(const std::string& text) {
    // Nineteen digits is the longest text that must fit: 9,999,999,999,999,999,999 is below 2^64
    // (about 1.8e19), so the sum below cannot overflow. An empty text would otherwise come out as
    // seed 0.
    if (text.empty() || text.size() > 19) {
        return std::nullopt;
    }
    std::uint64_t seed = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        seed = seed * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return seed;
}

}  // namespace

int runDaily(const Options& options) {
    // Refuses both seeds together but not the absence of both: the caller must have set one, since
    // the else branch below dereferences dailySeed.
    if (!options.headless || options.scriptFile || options.soakSeed || (options.daily && options.dailySeed)) {
        std::cerr << "curbside: --daily and --daily-seed play headless, one of them, without a script or "
                     "--soak\n";
        return 2;
    }
    std::string label;
    std::uint64_t seed = 0;
    if (options.daily) {
        const auto date = game::DailyDate::parse(*options.daily);
        if (!date) {
            std::cerr << "curbside: --daily " << *options.daily << ": not a date of the form YYYY-MM-DD\n";
            return 2;
        }
        // The number is the date's digits, so 2024-03-05 becomes seed 20240305. DailyOffer::prove
        // seeds with the same number, so both go through the same candidates for a day.
        seed = static_cast<std::uint64_t>(date->number());
        label = "daily " + date->text();
    } else {
        const auto parsed = parseSeed(*options.dailySeed);
        if (!parsed) {
            std::cerr << "curbside: --daily-seed " << *options.dailySeed << ": not a whole number\n";
            return 2;
        }
        seed = *parsed;
        label = "daily seed " + std::to_string(seed);
    }
    const std::string data =
        options.dataDir ? *options.dataDir : DataDirectory::find(DataDirectory::runningExecutable());
    try {
        const DailyPlayground playground(data + "/scenes/level.json");
        const auto started = std::chrono::steady_clock::now();
        const std::optional<DailyLevel> level = playground.prove(seed);
        const double proofSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!level) {
            std::cerr << "curbside: " << label << ": none of the " << DailyPlayground::kCandidates
                      << " candidates could be won by the novice\n";
            return 3;
        }
        // A further drive on the final countdown, because prove() keeps the expert's seconds but
        // not the outcome or the time left.
        const DailyDrive drive = playground.drive(level->course, false, false, level->limitSeconds,
                                                  level->parDay, level->parNight);
        char line[256];
        std::snprintf(line, sizeof line, "%s (day): %s, %02d:%02d left, countdown %d:%02d, par %d s",
                      label.c_str(), drive.outcome.c_str(), drive.timeLeft / 60, drive.timeLeft % 60,
                      level->limitSeconds / 60, level->limitSeconds % 60, level->parDay);
        std::cout << line << std::endl;
        std::snprintf(
            line, sizeof line,
            "%s: \"%s\", candidate %d, novice %.1f s, expert %.1f s by day and %.1f s by night, par "
            "by night %d s, proved in %.2f s",
            label.c_str(), level->course.title.c_str(), level->candidate, level->noviceSeconds,
            level->expertDaySeconds, level->expertNightSeconds, level->parNight, proofSeconds);
        std::cerr << line << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "curbside: " << e.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace app
