#include "game/hud/FailMessageView.h"

#include "engine/ui/UiComponents.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"

namespace game {

void FailMessageView::onEnable() {
    subscriptions_.add(PlayerAidEvents::RuleBrokenEvent, this, &FailMessageView::NoteRule);
    subscriptions_.add(EventManager::GameFailEvent, this, &FailMessageView::ShowFailure);
    subscriptions_.add(EventManager::ResetVehicleEvent, this, &FailMessageView::ContinueAttempt);
}

void FailMessageView::onDisable() {
    subscriptions_.clear();
}

// The rule is usually reported just before the failure it causes; the texts are written on either.
void FailMessageView::NoteRule(eFailRule rule) {
    rule_ = rule;
    ShowFailure();
}

void FailMessageView::ContinueAttempt() {
    rule_ = eFailRule::None;
}

std::string FailMessageView::ruleText() const {
    const auto index = static_cast<std::size_t>(rule_);
    return index < ruleTexts.size() ? ruleTexts[index] : std::string();
}

void FailMessageView::ShowFailure() {
    const std::string rule = ruleText();
    const std::string gap = rule.empty() ? "" : " ";
    if (failText) {
        failText->text = rule + gap + restartText;
    }
    if (crashedText) {
        // A continue puts the vehicle on the restart point: a scoring checkpoint once one was taken.
        crashedText->text =
            rule + gap + (Constants::checkpointscount > 0 ? continueFromCheckpoint : continueFromStart);
    }
}

}  // namespace game
