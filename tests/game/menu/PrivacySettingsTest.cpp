/*
 * Checks the privacy row of the menu: it shows the stored consent answer, reopens the consent
 * dialog and passes a new answer on. A change goes from the component to the label, the
 * preferences and the ad networks, whose calls the fixture records in a journal.
 */
#include "game/menu/PrivacySettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "tests/game/ads/AdsFixture.h"

namespace game::testing {
namespace {

// The menu scene after the start-up scene: the privacy row's label, the consent dialog, the row's component.
class PrivacySettingsTest : public AdsFixture {
  protected:
    PrivacySettingsTest() {
        // Runs whenever a menu scene is built, so the three pointers follow the newest scene and
        // not one already replaced. The label and the dialog are wired up before the first frame.
        menuObjects = [this](engine::Scene& s) {
            label_ = &s.createObject("PrivacyValue").addComponent<engine::Text>();
            dialog_ = &s.createObject("ConsentDialog");
            dialog_->setActive(false);
            privacy_ = &s.createObject("Privacy").addComponent<PrivacySettings>();
            privacy_->consentText = label_;
            privacy_->consentDialog = dialog_;
        };
    }
    void toMenu(int stored) {
        // The answer has to be stored before the start, which then needs 3.5 s to pass from the
        // start-up scene to the menu. Forgetting at the end drops the calls made during start-up,
        // so the tests see just those caused by the row.
        consent(stored);
        start();
        seconds(3.5f);
        ASSERT_EQ(engine->activeSceneIndex(), 1);
        forget();
    }

    engine::Text* label_ = nullptr;
    engine::SceneObject* dialog_ = nullptr;
    PrivacySettings* privacy_ = nullptr;
};

TEST_F(PrivacySettingsTest, TheRowReopensTheDialogAndTheNewAnswerReachesEveryNetworkAtOnce) {
    toMenu(0);
    EXPECT_EQ(label_->text, "Declined");

    privacy_->OpenConsent();
    EXPECT_TRUE(dialog_->activeSelf());
    EXPECT_TRUE(journal().empty()) << "opening the dialog tells the networks nothing";

    privacy_->SetConsent(true);
    EXPECT_FALSE(dialog_->activeSelf());
    EXPECT_EQ(label_->text, "Agreed");
    EXPECT_EQ(engine->prefs().getInt(keys::GDPRPolicy), 1);
    // The full list is compared, so each network must be told exactly once and in this order.
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             "Audience Network.setDataProcessingOptions(options=, country=0, state=0)",
                             "Chartboost.setPIDataUseConsent(consent=YesBehavioral)",
                             "AppLovin.setHasUserConsent(consent=true)",
                             "Unity Ads.setMetaData(category=gdpr, consent=true)",
                         }));

    forget();
    privacy_->OpenConsent();
    privacy_->SetConsent(false);
    EXPECT_EQ(label_->text, "Declined");
    EXPECT_EQ(engine->prefs().getInt(keys::GDPRPolicy), 0);
    EXPECT_EQ(journal("AppLovin"), (std::vector<std::string>{"AppLovin.setHasUserConsent(consent=false)"}));
}

TEST_F(PrivacySettingsTest, TheRowShowsTheStoredAnswer) {
    const std::pair<int, const char*> cases[] = {{1, "Agreed"}, {0, "Declined"}, {-1, "Not asked"}};
    for (const auto& [stored, shown] : cases) {
        engine->prefs().setInt(keys::GDPRPolicy, stored);
        // Loads the menu directly, without the start-up scene, once for each stored value. The
        // frame after it lets the component start and fill its label; -1 stands for a question not
        // yet answered.
        engine->loadSceneNow(
            "menu", [this](engine::Scene& s) { menuObjects(s); }, 1);
        frames(1);
        EXPECT_EQ(label_->text, shown) << stored;
    }
}

}  // namespace
}  // namespace game::testing
