#pragma once

#include "engine/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The settings panel's privacy row: shows the stored answer to the consent question and reopens the
// consent dialog, so that a player can give consent later or withdraw it. The dialog's answer is stored in
// "GDPRPolicy" and passed to every ad network at once.
class PrivacySettings : public engine::Component {
  public:
    engine::Text* consentText = nullptr;           // "Agreed", "Declined" or "Not asked"
    engine::SceneObject* consentDialog = nullptr;  // this scene's consent dialog

    void onStart() override;

    // The row's button.
    void OpenConsent();
    // The dialog's buttons: agree passes true, decline false.
    void SetConsent(bool isAgree);

  private:
    void showAnswer();
};

}  // namespace game
