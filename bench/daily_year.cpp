// The daily level over consecutive days: each date's level is generated and proved (the novice autopilot
// wins it in both modes, then the expert sets par) as the game does before offering it.
//
//   bench_daily_year [FIRST-DATE [DAYS]]     default: 2027-01-01 and 365 days
//
// Prints one line per date and then "key=value" figures: dates proved, candidates dropped, and the wall
// seconds of generating and proving a date (mean and slowest).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/DailyLevel.h"
#include "app/DataDirectory.h"
#include "game/daily/DailyDate.h"

int main(int argc, char** argv) {
    const auto first = game::DailyDate::parse(argc > 1 ? argv[1] : "2027-01-01");
    const long days = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 365;
    if (!first || days < 1) {
        std::fprintf(stderr, "usage: bench_daily_year [YYYY-MM-DD [DAYS]]\n");
        return 2;
    }
    const std::string data = app::DataDirectory::find(app::DataDirectory::runningExecutable());
    const app::DailyPlayground playground(data + "/scenes/level.json");
    int proved = 0;
    int dropped = 0;
    double total = 0.0;
    double slowest = 0.0;
    std::map<std::string, int> kinds;
    for (long i = 0; i < days; ++i) {
        const game::DailyDate date = first->plusDays(i);
        const auto started = std::chrono::steady_clock::now();
        const auto level = playground.prove(static_cast<std::uint64_t>(date.number()));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        total += seconds;
        slowest = std::max(slowest, seconds);
        if (level) {
            ++proved;
            dropped += level->candidate;
            ++kinds[level->course.title];
            std::printf("%s  %-28s candidate %d  countdown %3d s  par %3d/%3d s  %.2f s\n",
                        date.text().c_str(), level->course.title.c_str(), level->candidate,
                        level->limitSeconds, level->parDay, level->parNight, seconds);
        } else {
            std::printf("%s  not proved  %.2f s\n", date.text().c_str(), seconds);
        }
    }
    for (const auto& [title, count] : kinds) {
        std::printf("kind \"%s\"=%d\n", title.c_str(), count);
    }
    std::printf("dates=%ld\nproved=%d\ncandidates_dropped=%d\nmean_seconds=%.3f\nslowest_seconds=%.3f\n",
                days, proved, dropped, total / static_cast<double>(days), slowest);
    return proved == days ? 0 : 1;
}
