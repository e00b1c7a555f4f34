/*
 * Shows the stored consent answer as a word and passes a new one on. SetConsent hands the dialog's
 * answer to the ad manager or, without one, writes the preference itself. showAnswer then reads
 * the preference back, so the label shows what is stored, not what was clicked.
 */
#include "game/menu/PrivacySettings.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdsManager.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"

namespace game {
namespace {

const char* answerLabel(int stored) {
    switch (stored) {
        case 1:
            return "Agreed";
        case 0:
            return "Declined";
        default:
            return "Not asked";
    }
}

}  // namespace

void PrivacySettings::onStart() {
    showAnswer();
}

void PrivacySettings::showAnswer() {
    if (consentText) {
        // The fallback -1 is neither 1 nor 0, so with nothing stored the switch takes its default
        // and the label reads "Not asked".
        consentText->text = answerLabel(engine().prefs().getInt(keys::GDPRPolicy, -1));
    }
}

void PrivacySettings::OpenConsent() {
    if (consentDialog) {
        consentDialog->setActive(true);
    }
    EventManager::ClickSoundEvent.Raise();
}

void PrivacySettings::SetConsent(bool isAgree) {
    if (AdsManager::instance) {
        AdsManager::instance->ChangeConsent(isAgree);
    } else {
        // No ad manager (the scene on its own): the answer is still kept for when the networks start.
        engine().prefs().setInt(keys::GDPRPolicy, isAgree ? 1 : 0);
    }
    if (consentDialog) {
        consentDialog->setActive(false);
    }
    showAnswer();
    EventManager::ClickSoundEvent.Raise();
}

}  // namespace game
