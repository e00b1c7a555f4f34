#pragma once

#include <string>

#include "adsdk/AppLovinSdk.h"
#include "engine/Component.h"

namespace game {

// Receives AppLovin's event texts (on the scene object named "ApplovinCustomEvents"): logs them while the
// manager's debugLogEnable is on and asks for a new interstitial or rewarded video once one was closed.
class ApplovinCustomEvents : public engine::Component, public adsdk::AppLovinEventReceiver {
  public:
    void onAppLovinEventReceived(const std::string& ev) override;
};

}  // namespace game
