#include "game/ads/ApplovinCustomEvents.h"

#include <array>

#include "adsdk/AdPlatform.h"
#include "game/ads/AdsManager.h"

namespace game {
namespace {

enum class Test { Contains, Equals };
enum class Reload { None, Interstitial, Rewarded };

// The array sizes must equal the number of rows: a spare row would hold a null word, which
// std::string::find must not be given.
struct Row {
    Test test;
    const char* word;
    const char* line;
    Reload reload;
};

// Each list acts on its first matching row; the interstitial list is tried first, then the rewarded one.
constexpr std::array<Row, 4> kInterstitialRows{{
    {Test::Contains, "DISPLAYEDINTER", "Applovin interstitial is shown now", Reload::None},
    {Test::Contains, "HIDDENINTER", "Applovin interstitial was closed", Reload::Interstitial},
    {Test::Contains, "LOADEDINTER", "Applovin interstitial ad was successfully loaded.", Reload::None},
    {Test::Equals, "LOADINTERFAILED", "Applovin interstitial ad failed to load.", Reload::None},
}};
constexpr std::array<Row, 4> kRewardedRows{{
    // No reward is granted here: the caller that asked for the video has paid already.
    {Test::Contains, "REWARDAPPROVEDINFO", "Applovin Rewarded ad display", Reload::None},
    {Test::Contains, "LOADEDREWARDED", "Applovin rewarded video was successfully loaded.", Reload::None},
    {Test::Contains, "LOADREWARDEDFAILED", "Applovin rewarded video failed to load.", Reload::None},
    {Test::Contains, "HIDDENREWARDED", "Applovin rewarded video was closed", Reload::Rewarded},
}};

bool matches(const Row& row, const std::string& ev) {
    return row.test == Test::Equals ? ev == row.word : ev.find(row.word) != std::string::npos;
}

// The SDKs for a reload: through the manager, AppLovin has heard the consent answer before it loads.
adsdk::AdPlatform* platform() {
    return AdsManager::instance ? &AdsManager::instance->informed(adsdk::Network::AppLovin)
                                : adsdk::AdPlatform::current();
}

template <std::size_t N>
void actOnFirstMatch(const std::array<Row, N>& rows, const std::string& ev) {
    for (const Row& row : rows) {
        if (!matches(row, ev)) {
            continue;
        }
        AdsManager::debugLog(row.line);
        adsdk::AdPlatform* ads = platform();
        if (ads && row.reload == Reload::Interstitial) {
            ads->appLovin().preloadInterstitial();
        } else if (ads && row.reload == Reload::Rewarded) {
            ads->appLovin().loadRewardedInterstitial();
        }
        // Leaves this table only. "HIDDENINTER" fails the first interstitial row, matches the
        // second, is logged and preloads an interstitial; the rewarded table is then still
        // searched and finds nothing.
        return;
    }
}

}  // namespace

void ApplovinCustomEvents::onAppLovinEventReceived(const std::string& ev) {
    actOnFirstMatch(kInterstitialRows, ev);
    actOnFirstMatch(kRewardedRows, ev);
}

}  // namespace game
