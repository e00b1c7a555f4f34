#pragma once

// The Unity Ads SDK as the game uses it: start with a game id, one listener for placement readiness and
// ad results, consent metadata, show by placement id, and a banner placed at a position.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace adsdk {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
// "Failed", "Skipped", "Finished".
std::string_view showResultName(ShowResult result);

enum class UnityBannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomCenter = 4,
    BottomRight = 5,
    Center = 6
};

// A metadata record of one category, e.g. "gdpr" with "consent" = "true".
struct UnityMetaData {
    std::string category;
    std::vector<std::pair<std::string, std::string>> entries;

    explicit UnityMetaData(std::string c) : category(std::move(c)) {}
    void set(std::string key, std::string value) { entries.emplace_back(std::move(key), std::move(value)); }
};

class UnityAdsListener {
  public:
    virtual ~UnityAdsListener() = default;
    virtual void OnUnityAdsReady(const std::string& placementId) = 0;
    virtual void OnUnityAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
    virtual void OnUnityAdsDidError(const std::string& message) = 0;
    virtual void OnUnityAdsDidStart(const std::string& placementId) = 0;
};

class UnityAdsSdk {
  public:
    virtual ~UnityAdsSdk() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    // The listener hears callbacks while `alive` lives (or until removed). Adding it again changes nothing.
    virtual void addListener(UnityAdsListener& listener, std::weak_ptr<const void> alive) = 0;
    virtual void removeListener(UnityAdsListener& listener) = 0;
    virtual void setMetaData(const UnityMetaData& metaData) = 0;
    virtual bool isReady() const = 0;  // the default placement
    virtual bool isReady(const std::string& placementId) const = 0;
    virtual void show(const std::string& placementId) = 0;

    virtual bool bannerIsLoaded() const = 0;
    virtual void bannerSetPosition(UnityBannerPosition position) = 0;
    // Loads the banner of the placement and shows it.
    virtual void bannerShow(const std::string& placementId) = 0;
    // Shows the banner already loaded.
    virtual void bannerShowLoaded() = 0;
    virtual void bannerHide(bool destroy) = 0;
};

}  // namespace adsdk
