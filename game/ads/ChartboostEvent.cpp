/*
 * Turns Chartboost SDK events into debug log lines. onEnable picks a platform, remembers it and
 * attaches one handler per event, each wrapped by bind and registered under the token life_;
 * onDisable detaches the same list with that token. When an event fires, the wrapper calls the
 * handler on this component, which builds its line with the text overloads and passes it to log.
 * The handlers change no state of the component, so they do not depend on the order of events. An
 * event added to one list belongs in the other too.
 */
#include "game/ads/ChartboostEvent.h"

#include <functional>

#include "adsdk/AdPlatform.h"
#include "game/ads/AdsManager.h"

namespace game {
namespace {

// The three overloads let a handler write text(x) for a location or either kind of error; the
// argument's type picks the conversion.
std::string text(const adsdk::CBLocation& location) {
    return location.toString();
}
// The explicit std::string lets the handlers join the name to a literal with +.
std::string text(adsdk::CBImpressionError error) {
    return std::string(adsdk::impressionErrorName(error));
}
std::string text(adsdk::CBClickError error) {
    return std::string(adsdk::clickErrorName(error));
}

// debugLog is static, so a handler can log without first checking that a manager exists.
void log(const std::string& line) {
    AdsManager::debugLog(line);
}

// The manager's own platform wins while a manager exists; otherwise the current one is used, which
// can be null. The answer can therefore differ between two calls, which is why onDisable compares
// it with the remembered pointer.
adsdk::AdPlatform* platform() {
    return AdsManager::instance ? &AdsManager::instance->platform() : adsdk::AdPlatform::current();
}

}  // namespace

// Args is deduced from the handler's signature, so a const CBLocation& parameter stays a reference
// in the wrapper, and the handler's result is passed back, which the two bool handlers need. The
// lambda holds a plain this and must not run after the component is destroyed. The return type is
// deduced from the body, so this definition has to stand above its uses in onEnable.
template <class R, class... Args>
auto ChartboostEvent::bind(R (ChartboostEvent::*handler)(Args...)) {
    return [this, handler](Args... args) { return std::invoke(handler, this, args...); };
}

void ChartboostEvent::onEnable() {
    // Stored before the null check: with no platform the member stays null, and the matching
    // onDisable then has nothing to detach.
    subscribedTo_ = platform();
    if (!subscribedTo_) {
        return;
    }
    adsdk::ChartboostEvents& e = subscribedTo_->chartboost().events();
    e.didInitialize.subscribe(life_, bind(&ChartboostEvent::didInitialize));
    e.didFailToLoadInterstitial.subscribe(life_, bind(&ChartboostEvent::didFailToLoadInterstitial));
    e.didDismissInterstitial.subscribe(life_, bind(&ChartboostEvent::didDismissInterstitial));
    e.didCloseInterstitial.subscribe(life_, bind(&ChartboostEvent::didCloseInterstitial));
    e.didClickInterstitial.subscribe(life_, bind(&ChartboostEvent::didClickInterstitial));
    e.didCacheInterstitial.subscribe(life_, bind(&ChartboostEvent::didCacheInterstitial));
    e.shouldDisplayInterstitial.subscribe(life_, bind(&ChartboostEvent::shouldDisplayInterstitial));
    e.didDisplayInterstitial.subscribe(life_, bind(&ChartboostEvent::didDisplayInterstitial));
    e.didFailToRecordClick.subscribe(life_, bind(&ChartboostEvent::didFailToRecordClick));
    e.didFailToLoadRewardedVideo.subscribe(life_, bind(&ChartboostEvent::didFailToLoadRewardedVideo));
    e.didDismissRewardedVideo.subscribe(life_, bind(&ChartboostEvent::didDismissRewardedVideo));
    e.didCloseRewardedVideo.subscribe(life_, bind(&ChartboostEvent::didCloseRewardedVideo));
    e.didClickRewardedVideo.subscribe(life_, bind(&ChartboostEvent::didClickRewardedVideo));
    e.didCacheRewardedVideo.subscribe(life_, bind(&ChartboostEvent::didCacheRewardedVideo));
    e.shouldDisplayRewardedVideo.subscribe(life_, bind(&ChartboostEvent::shouldDisplayRewardedVideo));
    e.didCompleteRewardedVideo.subscribe(life_, bind(&ChartboostEvent::didCompleteRewardedVideo));
    e.didDisplayRewardedVideo.subscribe(life_, bind(&ChartboostEvent::didDisplayRewardedVideo));
    e.didPauseClickForConfirmation.subscribe(life_, bind(&ChartboostEvent::didPauseClickForConfirmation));
    e.willDisplayVideo.subscribe(life_, bind(&ChartboostEvent::willDisplayVideo));
}

void ChartboostEvent::onDisable() {
    // Only from the platform subscribed to, and only while it is still the installed one.
    if (!subscribedTo_ || subscribedTo_ != platform()) {
        // Only the pointer's value has been compared so far. A platform that is no longer
        // installed may be gone, so it is forgotten without being dereferenced.
        subscribedTo_ = nullptr;
        return;
    }
    // No handler is named here: the wrappers are fresh lambdas that cannot be compared, so the
    // token given at subscription identifies them.
    adsdk::ChartboostEvents& e = subscribedTo_->chartboost().events();
    e.didInitialize.unsubscribe(life_);
    e.didFailToLoadInterstitial.unsubscribe(life_);
    e.didDismissInterstitial.unsubscribe(life_);
    e.didCloseInterstitial.unsubscribe(life_);
    e.didClickInterstitial.unsubscribe(life_);
    e.didCacheInterstitial.unsubscribe(life_);
    e.shouldDisplayInterstitial.unsubscribe(life_);
    e.didDisplayInterstitial.unsubscribe(life_);
    e.didFailToRecordClick.unsubscribe(life_);
    e.didFailToLoadRewardedVideo.unsubscribe(life_);
    e.didDismissRewardedVideo.unsubscribe(life_);
    e.didCloseRewardedVideo.unsubscribe(life_);
    e.didClickRewardedVideo.unsubscribe(life_);
    e.didCacheRewardedVideo.unsubscribe(life_);
    e.shouldDisplayRewardedVideo.unsubscribe(life_);
    e.didCompleteRewardedVideo.unsubscribe(life_);
    e.didDisplayRewardedVideo.unsubscribe(life_);
    e.didPauseClickForConfirmation.unsubscribe(life_);
    e.willDisplayVideo.unsubscribe(life_);
    // With the pointer cleared, a second onDisable in a row takes the early return above.
    subscribedTo_ = nullptr;
}

void ChartboostEvent::didInitialize(bool status) {
    log(std::string("didInitialize: ") + (status ? "True" : "False"));
}

void ChartboostEvent::didFailToLoadInterstitial(const adsdk::CBLocation& location,
                                                adsdk::CBImpressionError error) {
    log("didFailToLoadInterstitial: " + text(error) + " at location " + text(location));
}

void ChartboostEvent::didDismissInterstitial(const adsdk::CBLocation& location) {
    log("didDismissInterstitial: " + text(location));
}

void ChartboostEvent::didCloseInterstitial(const adsdk::CBLocation& location) {
    log("didCloseInterstitial: " + text(location));
}

void ChartboostEvent::didClickInterstitial(const adsdk::CBLocation& location) {
    log("didClickInterstitial: " + text(location));
}

void ChartboostEvent::didCacheInterstitial(const adsdk::CBLocation& location) {
    log("didCacheInterstitial: " + text(location));
}

// The answer travels back through bind to the event's sender. The "True" in the log line is fixed
// text, not the returned value, so the two have to be changed together.
bool ChartboostEvent::shouldDisplayInterstitial(const adsdk::CBLocation& location) {
    log("shouldDisplayInterstitial @" + text(location) + " : True");
    return true;
}

void ChartboostEvent::didDisplayInterstitial(const adsdk::CBLocation& location) {
    log("didDisplayInterstitial: " + text(location));
}

void ChartboostEvent::didFailToRecordClick(const adsdk::CBLocation& location, adsdk::CBClickError error) {
    log("didFailToRecordClick: " + text(error) + " at location: " + text(location));
}

void ChartboostEvent::didFailToLoadRewardedVideo(const adsdk::CBLocation& location,
                                                 adsdk::CBImpressionError error) {
    log("didFailToLoadRewardedVideo: " + text(error) + " at location " + text(location));
}

void ChartboostEvent::didDismissRewardedVideo(const adsdk::CBLocation& location) {
    log("didDismissRewardedVideo: " + text(location));
}

void ChartboostEvent::didCloseRewardedVideo(const adsdk::CBLocation& location) {
    log("didCloseRewardedVideo: " + text(location));
}

void ChartboostEvent::didClickRewardedVideo(const adsdk::CBLocation& location) {
    log("didClickRewardedVideo: " + text(location));
}

void ChartboostEvent::didCacheRewardedVideo(const adsdk::CBLocation& location) {
    log("didCacheRewardedVideo: " + text(location));
}

// As with the interstitial question, the logged "True" is a literal that must be kept in step with
// the return value.
bool ChartboostEvent::shouldDisplayRewardedVideo(const adsdk::CBLocation& location) {
    log("shouldDisplayRewardedVideo @" + text(location) + " : True");
    return true;
}

// The reward is only written to the log, and no balance changes here. A reward of 5, for example,
// gives "didCompleteRewardedVideo: reward 5 at location " followed by the location's text.
void ChartboostEvent::didCompleteRewardedVideo(const adsdk::CBLocation& location, int reward) {
    log("didCompleteRewardedVideo: reward " + std::to_string(reward) + " at location " + text(location));
}

void ChartboostEvent::didDisplayRewardedVideo(const adsdk::CBLocation& location) {
    log("didDisplayRewardedVideo: " + text(location));
}

// The one handler that logs nothing; it is still attached and detached with the others, so both
// lists name it.
void ChartboostEvent::didPauseClickForConfirmation() {}

void ChartboostEvent::willDisplayVideo(const adsdk::CBLocation& location) {
    log("willDisplayVideo: " + text(location));
}

}  // namespace game
