#pragma once

// The ad manager's settings that scene files and the ads configuration file may set, as one table: field
// name, member, and for integers the allowed range.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/ads/AdsManager.h"

namespace game {

struct AdsSetting {
    using Member =
        std::variant<bool AdsManager::*, int AdsManager::*, float AdsManager::*, std::string AdsManager::*>;

    const char* name;
    Member member;
    int minimum = 0;  // integers only
    int maximum = 0;
};

class AdsSettings {
  public:
    static const std::vector<AdsSetting>& table();
    static const AdsSetting* find(std::string_view name);
    // What is wrong with `value` for `setting`; empty when it fits.
    static std::string problem(const AdsSetting& setting, const nlohmann::json& value);
    // Sets every field named in `settings` (values already checked; others are skipped).
    static void apply(const nlohmann::json& settings, AdsManager& manager);
};

}  // namespace game
