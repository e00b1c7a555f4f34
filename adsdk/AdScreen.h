#pragma once

// What the ad SDKs put on screen: full-screen "test ad" cards (interstitials and rewarded videos, the last
// one shown on top) and banner strips. The window renderer draws from here; the script runner's `close-ad`
// and a click on a card's close control end the card on top through closeCurrent().

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "adsdk/AdKinds.h"
#include "adsdk/SandboxConfig.h"

namespace adsdk {

struct ShownAd {
    std::uint64_t id = 0;
    std::string network;  // "AdMob", "Audience Network", "Unity Ads", "AppLovin", "Chartboost"
    std::string format;   // "interstitial" or "rewarded"
    glm::vec4 colour = kDefaultCardColour;
};

struct BannerStrip {
    std::uint64_t id = 0;
    std::string network;
    std::string position;  // "top", "bottom", "top-left", ..., "centre", "custom"
    bool visible = false;
    glm::vec4 colour = kDefaultCardColour;
};

class AdScreen {
  public:
    AdScreen() { colours_.fill(kDefaultCardColour); }

    // The header colour of each network's cards and banners (the sandbox configuration's).
    void setColours(const std::array<glm::vec4, kNetworkCount>& colours) { colours_ = colours; }

    // Puts a card on top; `close` runs when the player closes it.
    std::uint64_t present(std::string network, std::string format, std::function<void()> close);
    // Takes the card off the screen (the SDK ended it); false when it was not shown.
    bool remove(std::uint64_t id);
    bool isShown(std::uint64_t id) const;

    // The card on top, if any.
    std::optional<ShownAd> current() const;
    std::vector<ShownAd> cards() const;
    // Closes the card on top as the player would; false when none is shown.
    bool closeCurrent();

    std::uint64_t addBanner(std::string network, std::string position);
    void setBanner(std::uint64_t id, std::string position, bool visible);
    void removeBanner(std::uint64_t id);
    std::vector<BannerStrip> banners() const;
    std::vector<BannerStrip> visibleBanners() const;

  private:
    struct Card {
        ShownAd ad;
        std::function<void()> close;
    };
    std::vector<Card> cards_;
    glm::vec4 colourOf(const std::string& network) const;

    std::vector<BannerStrip> banners_;
    std::array<glm::vec4, kNetworkCount> colours_;
    std::uint64_t nextId_ = 1;
};

}  // namespace adsdk
