#pragma once

#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {

// An ad the sandbox networks put on screen: a full-screen test-ad card (interstitial, rewarded video) or a
// banner strip. The window draws it over the game and routes taps on its close control to `close`.
struct AdScreen {
    enum class Kind { FullScreen, Banner };
    Kind kind = Kind::FullScreen;
    std::string network;              // shown on the card: "AdMob", "Unity Ads", ...
    std::string format;               // "Interstitial", "Rewarded video", "Banner"
    std::string position = "bottom";  // banners: "top", "bottom", "top-left", "top-right", "bottom-left", ...
    std::function<void()> close;      // full-screen ads: the player closed it
    glm::vec4 colour{0.45f, 0.30f, 0.60f, 1.0f};  // the card's header and the banner's tag
};

// Asked every frame for the ads on screen, bottom first.
using AdScreenSource = std::function<std::vector<AdScreen>()>;

}  // namespace engine
