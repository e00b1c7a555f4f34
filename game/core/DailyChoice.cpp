/*
 * Reads and writes the preferences that belong to the day's level: its reward date, its stars and
 * best time, and the removal of outdated records. The date in `offered` selects the keys and
 * `keepFrom` sets the age limit, so `offered` has to be filled in before these methods are called.
 */
#include "game/core/DailyChoice.h"

#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "game/core/RecordKeys.h"
#include "game/core/StoredRecord.h"

namespace game {
namespace {

constexpr std::size_t kDateDigits = 8;

}  // namespace

DailyChoice::Offer DailyChoice::offered;
bool DailyChoice::chosen = false;

bool DailyChoice::RewardDue(const engine::Preferences& prefs) {
    // Tests for a different date, not a later one, so a stored date ahead of the offered one also
    // leaves the reward due.
    return offered.date != 0 && prefs.getInt(keys::DailyRewardDate, 0) != offered.date;
}

void DailyChoice::StoreRewardPaid(engine::Preferences& prefs) {
    prefs.setInt(keys::DailyRewardDate, offered.date);
}

std::optional<int> DailyChoice::Stars(const engine::Preferences& prefs) {
    return StoredRecord::StarsAt(prefs, keys::dailyStarsKey(offered.date));
}

std::optional<float> DailyChoice::BestSeconds(const engine::Preferences& prefs) {
    return StoredRecord::BestSecondsAt(prefs, keys::dailyBestKey(offered.date));
}

std::optional<int> DailyChoice::DateIn(std::string_view name, std::string_view prefix) {
    // Text after the eight digits is accepted, so a caller that needs an exact key checks the
    // length itself, as PruneRecords does.
    if (name.size() < prefix.size() + kDateDigits || name.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    int date = 0;
    for (char c : name.substr(prefix.size(), kDateDigits)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        date = date * 10 + (c - '0');
    }
    return date;
}

void DailyChoice::PruneRecords(engine::Preferences& prefs) {
    // Keys are collected first so that nothing is deleted while the stored values are being
    // walked.
    std::vector<std::string> old;
    for (const auto& [key, value] : prefs.values()) {
        for (std::string_view prefix : {keys::dailyStarsPrefix, keys::dailyBestPrefix}) {
            const std::optional<int> date = DateIn(key, prefix);
            // Dates written yyyymmdd compare as plain integers: 20240131 is below 20240201. A
            // `keepFrom` of 0 deletes nothing.
            if (date && key.size() == prefix.size() + kDateDigits && *date < offered.keepFrom) {
                old.push_back(key);
            }
        }
    }
    for (const std::string& key : old) {
        prefs.deleteKey(key);
    }
}

}  // namespace game
