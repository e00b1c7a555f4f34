#pragma once

// State the five sandbox networks share: their settings, the callback queue the frame loop drains, the
// journal, the screen, the unscaled clock and the seeded fill draws. Ad objects hold it weakly, so an ad
// object that outlives its platform turns inert instead of dangling.

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "adsdk/AdKinds.h"
#include "adsdk/AdScreen.h"
#include "adsdk/CallbackQueue.h"
#include "adsdk/Journal.h"
#include "adsdk/SandboxConfig.h"

namespace adsdk {

class SandboxCore {
  public:
    explicit SandboxCore(SandboxConfig config);

    SandboxConfig& config() { return config_; }
    Journal& journal() { return journal_; }
    AdScreen& screen() { return screen_; }
    CallbackQueue& queue() { return queue_; }
    double now() const { return now_; }

    // Advances the unscaled clock and runs the callbacks that are due.
    void pump(double unscaledNow);
    // Runs `callback` on the frame-loop thread after `seconds` of unscaled time (0: at the next drain).
    void after(double seconds, std::function<void()> callback);

    void record(Network network, std::string call,
                std::vector<std::pair<std::string, std::string>> args = {});

    // Draws whether a request fills now, and answers it after the load latency with (filled, failure text).
    void load(Network network, AdFormat format,
              std::function<void(bool filled, const std::string& failure)> answer);

    // Shows a full-screen card. `ended(completed)` runs once, on the frame-loop thread: completed when the
    // card played its whole duration (or, with no duration, when the player closed it), not when closed
    // early.
    void present(Network network, AdFormat format, std::function<void(bool completed)> ended);

  private:
    void finish(std::uint64_t id, bool completed, const std::shared_ptr<std::function<void(bool)>>& ended);

    SandboxConfig config_;
    Journal journal_;
    AdScreen screen_;
    CallbackQueue queue_;
    double now_ = 0.0;
    std::array<std::mt19937, kNetworkCount> draws_;
};

}  // namespace adsdk
