#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// A calendar day (proleptic Gregorian, UTC), as the daily level is keyed by it.
struct DailyDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    // "YYYY-MM-DD" of a day that exists (years 2000 to 9999); nothing otherwise.
    static std::optional<DailyDate> parse(std::string_view text);
    // The day `days` days after 1970-01-01.
    static DailyDate fromDaysSinceEpoch(long days);
    // Today in UTC, from the machine's clock.
    static DailyDate today();

    long daysSinceEpoch() const;
    DailyDate plusDays(long days) const { return fromDaysSinceEpoch(daysSinceEpoch() + days); }
    // yyyymmdd, as the day's keys and its seed have it.
    int number() const { return year * 10000 + month * 100 + day; }
    std::string text() const;

    bool operator==(const DailyDate&) const = default;
};

}  // namespace game
