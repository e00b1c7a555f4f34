/*
 * Runs the clock, fill draws and full-screen cards behind the sandbox networks. Work is posted
 * with a due time and runs when pump() drains the queue.
 */
#include "adsdk/detail/SandboxCore.h"

namespace adsdk {

SandboxCore::SandboxCore(SandboxConfig config) : config_(std::move(config)) {
    // One stream per network: one network's requests do not change what another draws.
    for (std::size_t i = 0; i < draws_.size(); ++i) {
        // With seed 1 the first three streams start from 1, 7920 and 15839.
        draws_[i].seed(config_.seed + static_cast<std::uint32_t>(i) * 7919u);
    }
    screen_.setColours(config_.cardColours);
}

void SandboxCore::pump(double unscaledNow) {
    // The clock never runs backwards: pump(5) followed by pump(3) drains at 5 again.
    now_ = std::max(now_, unscaledNow);
    queue_.drain(now_);
}

void SandboxCore::after(double seconds, std::function<void()> callback) {
    queue_.post(now_ + std::max(0.0, seconds), std::move(callback));
}

void SandboxCore::record(Network network, std::string call,
                         std::vector<std::pair<std::string, std::string>> args) {
    journal_.record(std::string(networkName(network)), std::move(call), std::move(args));
}

void SandboxCore::load(Network network, AdFormat format,
                       std::function<void(bool filled, const std::string& failure)> answer) {
    const FormatBehaviour& b = config_.behaviour(network, format);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Drawn from [0, 1): a rate of 0 never fills, 1 always does. Drawing at request time keeps
    // results independent of latency.
    const bool filled = unit(draws_[static_cast<std::size_t>(network)]) < b.fillRate;
    after(b.loadLatency,
          [answer = std::move(answer), filled, failure = b.failure] { answer(filled, failure); });
}

void SandboxCore::present(Network network, AdFormat format, std::function<void(bool completed)> ended) {
    const double duration = config_.behaviour(network, format).duration;
    // Shared by the close button and the timer. With a duration of 30, a close at 10 reports false
    // and the timer then finds no card.
    auto once = std::make_shared<std::function<void(bool)>>(std::move(ended));
    auto id = std::make_shared<std::uint64_t>(0);
    *id = screen_.present(std::string(networkName(network)), std::string(formatName(format)),
                          [this, id, once, duration] { finish(*id, duration <= 0.0, once); });
    if (duration > 0.0) {
        after(duration, [this, id, once] { finish(*id, true, once); });
    }
}

void SandboxCore::finish(std::uint64_t id, bool completed,
                         const std::shared_ptr<std::function<void(bool)>>& ended) {
    // Whichever path removes the card first wins.
    if (!screen_.remove(id) || !*ended) {
        return;
    }
    auto call = std::exchange(*ended, nullptr);
    // The close may come from outside the frame (the script runner): the SDK answers on the frame loop.
    after(0.0, [call = std::move(call), completed] { call(completed); });
}

}  // namespace adsdk
