/*
 * Converts days between text, year-month-day fields and a running day count. Day arithmetic passes
 * through the count, so month ends and leap days need no handling of their own. The two
 * conversions undo each other and must keep the same offset and March-based year.
 */
#include "game/daily/DailyDate.h"

#include <cstdio>
#include <ctime>

namespace game {
namespace {

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `m` must be 1 to 12 because it indexes the table; parse tests the month before it calls this.
int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

bool digitsAt(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<DailyDate> DailyDate::parse(std::string_view text) {
    DailyDate d;
    // The length test comes first, so the fixed positions read after it exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digitsAt(text, 0, 4, d.year) ||
        !digitsAt(text, 5, 2, d.month) || !digitsAt(text, 8, 2, d.day)) {
        return std::nullopt;
    }
    if (d.year < 2000 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month)) {
        return std::nullopt;
    }
    return d;
}

// Days from civil and back, in integers only (H. Hinnant's algorithms).
long DailyDate::daysSinceEpoch() const {
    // Years start in March here, which puts the leap day last: 2024-02-29 counts in year 2023 as
    // day 365, the first day being 0.
    const long y = year - (month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DailyDate DailyDate::fromDaysSinceEpoch(long days) {
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long doe = days - era * 146097;
    // Taking out the leap days first keeps an era's last day in its year: 146096 becomes 145999,
    // and dividing by 365 gives 399.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    DailyDate d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

DailyDate DailyDate::today() {
    return fromDaysSinceEpoch(static_cast<long>(std::time(nullptr) / 86400));
}

std::string DailyDate::text() const {
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", year, month, day);
    return out;
}

}  // namespace game
