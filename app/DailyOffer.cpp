/*
 * Proves today's level once, publishes its date, countdown and pars in DailyChoice, and keeps the
 * course so that addTo can put it into the level scene's document. What the menu is offered and
 * what the scene holds thus come from the same level_. Having no level is not an error: the offer
 * stays empty and addTo hands documents back as they came.
 */
#include "app/DailyOffer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "engine/Log.h"
#include "engine/Printable.h"
#include "game/core/DailyChoice.h"
#include "game/daily/DailyDate.h"

namespace app {

std::optional<int> DailyOffer::prove(const std::string& levelScenePath, engine::Log& log) {
    // Cleared first, so that each early return below leaves nothing on offer.
    game::DailyChoice::offered = {};
    game::DailyChoice::chosen = false;
    game::DailyDate today = game::DailyDate::today();
    if (const char* seam = std::getenv(kTodayVariable)) {
        const auto date = game::DailyDate::parse(seam);
        if (!date) {
            std::cerr << "curbside: " << kTodayVariable << ": " << engine::printable(seam)
                      << " is not a date of the form YYYY-MM-DD\n";
            return 2;
        }
        today = *date;
    }
    const auto started = std::chrono::steady_clock::now();
    try {
        level_ = DailyPlayground(levelScenePath).prove(static_cast<std::uint64_t>(today.number()));
    } catch (const std::exception&) {
        return std::nullopt;  // the session's own check of the file says what is wrong with it
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!level_) {
        log.warning("daily : no candidate of " + today.text() + " could be won; no daily level today");
        return std::nullopt;
    }
    // Today counts as one of the kept days: keeping 7 would make the oldest six days back.
    const game::DailyDate oldestKept = today.plusDays(1 - game::DailyChoice::kKeptDays);
    // Published only after the proof, because each drive puts back the offer it found when it
    // began.
    game::DailyChoice::offered = {today.number(), oldestKept.number(), level_->limitSeconds, level_->parDay,
                                  level_->parNight};
    char line[160];
    std::snprintf(line, sizeof line, "daily : %s \"%s\", countdown %d s, proved in %.2f s",
                  today.text().c_str(), level_->course.title.c_str(), level_->limitSeconds, seconds);
    log.info(line);
    return std::nullopt;
}

std::shared_ptr<const nlohmann::json> DailyOffer::addTo(std::shared_ptr<const nlohmann::json> document,
                                                        const std::string& file) const {
    if (!level_ || !document) {
        return document;
    }
    // The shared document is const and may have other holders, so the layouts go into a copy.
    auto withDaily = std::make_shared<nlohmann::json>(*document);
    DailyPlayground::addLayouts(*withDaily, level_->course, file);
    return withDaily;
}

std::optional<std::string> DailyOffer::playedLabel() {
    if (!game::DailyChoice::Playing()) {
        return std::nullopt;
    }
    const int date = game::DailyChoice::offered.date;
    char label[24];
    // Splits the date's digits: 20240305 gives 2024, then 202403 % 100 = 3, then 5.
    std::snprintf(label, sizeof label, "daily %04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
    return label;
}

}  // namespace app
