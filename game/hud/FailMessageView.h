#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/PlayerAidEvents.h"
#include "game/core/Subscriptions.h"

namespace engine {
class Text;
}

namespace game {

// Says on the fail and continue dialogs which rule ended the attempt, and whether a continue goes on from
// the last scoring checkpoint or from the start (none was passed yet).
class FailMessageView : public engine::Component {
  public:
    engine::Text* failText = nullptr;
    engine::Text* crashedText = nullptr;
    std::vector<std::string> ruleTexts;  // by eFailRule: none, off the course, three hits, any contact
    std::string restartText;             // after the rule on the fail dialog
    std::string continueFromCheckpoint;  // after the rule on the continue offer
    std::string continueFromStart;

    void onEnable() override;
    void onDisable() override;

    eFailRule rule() const { return rule_; }

  private:
    void NoteRule(eFailRule rule);
    void ShowFailure();
    void ContinueAttempt();
    std::string ruleText() const;

    eFailRule rule_ = eFailRule::None;
    Subscriptions subscriptions_;
};

}  // namespace game
