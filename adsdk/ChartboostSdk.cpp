/*
 * Translates Chartboost's error values to text, and impression errors also back from text. The
 * tables are indexed by enumerator value, so they must follow the order of the enums in
 * ChartboostSdk.h.
 */
#include "adsdk/ChartboostSdk.h"

#include <array>

namespace adsdk {
namespace {

constexpr std::array<std::string_view, 8> kImpressionErrorNames{
    "Internal",          "InternetUnavailable",      "NetworkFailure",  "NoAdFound",
    "SessionNotStarted", "ImpressionAlreadyVisible", "InvalidLocation", "VideoUnavailable"};
// Not interchangeable with the table above: "Internal" is index 4 here but index 0 there.
constexpr std::array<std::string_view, 5> kClickErrorNames{"UriInvalid", "UriUnrecognized", "AgeGateFailure",
                                                           "NoHostActivity", "Internal"};

}  // namespace

std::string_view impressionErrorName(CBImpressionError error) {
    return kImpressionErrorNames[static_cast<std::size_t>(error)];
}

// Needs the exact spelling, for instance "NoAdFound" for value 3; other text gives no value.
std::optional<CBImpressionError> impressionErrorNamed(std::string_view name) {
    for (std::size_t i = 0; i < kImpressionErrorNames.size(); ++i) {
        if (kImpressionErrorNames[i] == name) {
            return static_cast<CBImpressionError>(i);
        }
    }
    return std::nullopt;
}

std::string_view clickErrorName(CBClickError error) {
    return kClickErrorNames[static_cast<std::size_t>(error)];
}

}  // namespace adsdk
