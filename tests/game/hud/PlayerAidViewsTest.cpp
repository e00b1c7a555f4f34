// The HUD's explaining views: the stars and times of a win, the rule that ended an attempt, the hit limit
// by night. Each sits on a small scene of the texts and images it writes.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerAidEvents.h"
#include "game/core/PreferenceKeys.h"
#include "game/hud/CompletionStarsView.h"
#include "game/hud/DriveReadout.h"
#include "game/hud/FailMessageView.h"
#include "game/hud/HitCounterView.h"
#include "support/EngineFixture.h"
#include "vehicle/VehicleController.h"

namespace game::testing {
namespace {

// The tests count stars by exact colour, so the view has to copy these two values unchanged.
constexpr glm::vec4 kLit{1, 0.8f, 0.1f, 1};
constexpr glm::vec4 kUnlit{1, 1, 1, 0.2f};

// A completion dialog with three stars and two texts, held frozen as after a win. Results are sent
// in as events, and the star count and sounds are read back from the images and the audio log.
class CompletionStars : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        load([this](engine::Scene& s) {
            engine::SceneObject& dialog = s.createObject("Dialog");
            view = &dialog.addComponent<CompletionStarsView>();
            for (int i = 0; i < 3; ++i) {
                view->stars.push_back(&s.createObject("Star", &dialog).addComponent<engine::Image>());
            }
            view->timeText = &s.createObject("Taken", &dialog).addComponent<engine::Text>();
            view->recordText = &s.createObject("Record", &dialog).addComponent<engine::Text>();
            view->effects = &s.createObject("Effects").addComponent<engine::AudioSource>();
            view->starSound = "star";
            view->litColor = kLit;
            view->unlitColor = kUnlit;
            view->revealSeconds = 0.5f;
        });
        frames(1);
        // Set after the first frame, so the view has started. From here game time no longer moves,
        // and the stars can light only if the view counts real time.
        engine->time().timeScale = 0.0f;  // the game stands still behind the completion dialog
    }
    int lit() const {
        return static_cast<int>(std::count_if(view->stars.begin(), view->stars.end(),
                                              [](engine::Image* s) { return s->color == kLit; }));
    }
    // Counts the whole log, which these tests do not clear, so the number is a running total.
    long starSounds() const {
        const auto& events = engine->audio().events();
        return std::count_if(events.begin(), events.end(), [](const engine::AudioEvent& e) {
            return e.kind == engine::AudioEvent::Kind::PlayOneShot && e.clip == "star";
        });
    }
    // A win that sets no record: two stars against a best of three, and 17.26 s against a best of
    // 12 s.
    static LevelResult twoStarWin() {
        LevelResult r;
        r.level = 1;
        r.stars = 2;
        r.seconds = 17.26f;
        r.parSeconds = 15;
        r.bestStars = 3;
        r.bestSeconds = 12.0f;
        return r;
    }

    CompletionStarsView* view = nullptr;
};

TEST_F(CompletionStars, TheEarnedStarsLightOneAtATimeWhileTheGameIsFrozenEachWithASound) {
    engine->prefs().setInt(keys::sound, 1);
    PlayerAidEvents::LevelResultEvent.Raise(twoStarWin());
    // Nothing is lit at once; the texts, by contrast, are complete as soon as the event returns.
    // 17.26 s is shown rounded to 17.3.
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(view->timeText->text, "17.3 s");
    EXPECT_EQ(view->recordText->text, "par 15 s   best 12.0 s");

    // The checks fall just past each reveal, which are 0.5 s apart: 0.55 s is past the first at
    // 0.5, and 1.05 s in all is past the second at 1.0.
    seconds(0.55f);
    EXPECT_EQ(lit(), 1);
    EXPECT_EQ(starSounds(), 1);
    seconds(0.5f);
    EXPECT_EQ(lit(), 2);
    // Runs to about 3 s, well past 1.5 s, when a third star would have lit.
    seconds(2.0f);
    EXPECT_EQ(lit(), 2) << "the third star was not earned";
    EXPECT_EQ(starSounds(), 2);
    EXPECT_EQ(view->stars[2]->color, kUnlit);
}

TEST_F(CompletionStars, TheStarsAreSilentWithSoundOff) {
    engine->prefs().setInt(keys::sound, 0);
    LevelResult best = twoStarWin();
    // The stored best stays at 12 s, faster than this win, so the text is shown to follow the flag
    // and not a comparison of the times.
    best.newBestTime = true;
    PlayerAidEvents::LevelResultEvent.Raise(best);
    seconds(2.0f);
    // The stars still light; only their sounds depend on the setting.
    EXPECT_EQ(lit(), 2);
    EXPECT_EQ(starSounds(), 0);
    EXPECT_EQ(view->recordText->text, "par 15 s   new best!");
}

// The fail and continue texts written by one view. The checkpoint count it depends on is global,
// so it is reset before and after each test.
class FailMessages : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        Constants::Reset();
        load([this](engine::Scene& s) {
            view = &s.createObject("Hud").addComponent<FailMessageView>();
            view->failText = &s.createObject("FailText").addComponent<engine::Text>();
            view->crashedText = &s.createObject("CrashedText").addComponent<engine::Text>();
            // Indexed by rule: an empty text for no rule, then those for leaving the course,
            // hurdle hits and contact, as the cases below expect.
            view->ruleTexts = {"", "Off.", "Three hits.", "Contact."};
            view->restartText = "Restart.";
            view->continueFromCheckpoint = "From your checkpoint.";
            view->continueFromStart = "From the start.";
        });
        frames(1);
    }
    void TearDown() override { Constants::Reset(); }

    FailMessageView* view = nullptr;
};

TEST_F(FailMessages, TheDialogsNameTheRuleAndWhereAContinueGoesOnFrom) {
    struct Case {
        eFailRule rule;
        int checkpointsTaken;
        bool ruleAfterFail;  // the rule may be reported just after the failure it caused
        const char* fail;
        const char* crashed;
    };
    // No checkpoint taken means a continue from the start; one or two both mean from the
    // checkpoint. The last row sends the rule after the failure.
    const Case cases[] = {
        {eFailRule::OffCourse, 0, false, "Off. Restart.", "Off. From the start."},
        {eFailRule::HurdleHits, 2, false, "Three hits. Restart.", "Three hits. From your checkpoint."},
        {eFailRule::Contact, 1, true, "Contact. Restart.", "Contact. From your checkpoint."},
    };
    for (const Case& c : cases) {
        Constants::checkpointscount = c.checkpointsTaken;
        // Both orders must end in the same texts, so a rule that arrives late has to rewrite what
        // the failure already wrote.
        if (c.ruleAfterFail) {
            EventManager::GameFailEvent.Raise();
            PlayerAidEvents::RuleBrokenEvent.Raise(c.rule);
        } else {
            PlayerAidEvents::RuleBrokenEvent.Raise(c.rule);
            EventManager::GameFailEvent.Raise();
        }
        EXPECT_EQ(view->failText->text, c.fail);
        EXPECT_EQ(view->crashedText->text, c.crashed);
        // Also keeps the rows apart, as all of them share one view.
        EventManager::ResetVehicleEvent.Raise();  // a continue: the next attempt's rule is not known yet
        EXPECT_EQ(view->rule(), eFailRule::None);
    }
}

TEST_F(FailMessages, AFailureWithNoRuleReportedSaysOnlyWhatComesNext) {
    EventManager::GameFailEvent.Raise();
    // With no rule there is no sentence in front, and no stray space left where it would have
    // been.
    EXPECT_EQ(view->failText->text, "Restart.");
    EXPECT_EQ(view->crashedText->text, "From the start.");
}

class HitCounter : public testing_support::EngineFixture {};

TEST_F(HitCounter, TheLimitAndCaptionShowOnlyInTheModeWhereHitsCount) {
    engine::SceneObject* limit = nullptr;
    load([&](engine::Scene& s) {
        auto& view = s.createObject("Hud").addComponent<HitCounterView>();
        limit = &s.createObject("HitLimit");
        // The empty slot checks that the view passes over a null entry on each mode change.
        view.countedOnly = {limit, nullptr};
    });
    frames(1);
    // The shown mode comes first, so the later ones have to hide the object again.
    for (auto [mode, shown] : {std::pair{eModeState::Advanced, true}, std::pair{eModeState::Beginner, false},
                               std::pair{eModeState::Challenge, false}}) {
        EventManager::SetModeStateEvent.Raise(mode);
        EXPECT_EQ(limit->activeSelf(), shown) << static_cast<int>(mode);
    }
}

TEST_F(HitCounter, EachCountedHitPopsUpOnceMore) {
    engine::SceneObject* popup = nullptr;
    load([&](engine::Scene& s) {
        auto& view = s.createObject("Hud").addComponent<HitCounterView>();
        popup = &s.createObject("HitPopup");
        popup->addComponent<engine::OneShotAnimation>().seconds = 0.5f;
        // Hidden to begin with, so the view has to activate it as well as play it.
        popup->setActive(false);
        view.popup = popup;
    });
    frames(1);
    const auto& animation = *popup->getComponent<engine::OneShotAnimation>();
    PlayerAidEvents::HurdleHitEvent.Raise(1);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(animation.playing());
    // Just past the animation's 0.5 s, so the first popup has ended.
    seconds(0.6f);
    EXPECT_FALSE(animation.playing());
    // The second hit must start the animation afresh, even if the object was left active by the
    // first.
    PlayerAidEvents::HurdleHitEvent.Raise(2);
    EXPECT_TRUE(animation.playing());
}

// The drive readout: reverse stands out (its backing and letter change colour, a beep as it is selected) and
// the wheel marker slides towards the side the wheels point to.
TEST(DriveReadoutTest, ReverseIsMarkedAndBeepedOnceAndTheWheelMarkerFollowsTheWheels) {
    // Declared before the engine, which keeps a pointer to it, so that it is destroyed after the
    // engine.
    engine::Log log;
    log.setEchoToStderr(false);
    engine::Engine engine(std::make_unique<engine::Preferences>(log), &log);
    engine.prefs().setInt(keys::sound, 1);
    DriveReadout* view = nullptr;
    vehicle::VehicleController* car = nullptr;
    engine.loadSceneNow("fixture", [&](engine::Scene& s) {
        view = &s.createObject("Hud").addComponent<DriveReadout>();
        view->gearText = &s.createObject("Gear").addComponent<engine::Text>();
        view->gearBack = &s.createObject("GearBack").addComponent<engine::Image>();
        view->beeper = &s.createObject("Beeper").addComponent<engine::AudioSource>();
        view->reverseSound = "reverse";
        view->wheelMarker = &s.createObject("Marker").addComponent<engine::RectLayout>();
        view->wheelText = &s.createObject("Angle").addComponent<engine::Text>();
        car = &s.createObject("Car").addComponent<vehicle::VehicleController>();
    });
    // Raised once the scene is loaded, so that the readout is there to learn which car to follow.
    EventManager::SwitchVehicleControlsEvent.Raise(&car->object());
    const auto beeps = [&] {
        const auto& events = engine.audio().events();
        return std::count_if(events.begin(), events.end(), [](const engine::AudioEvent& e) {
            return e.kind == engine::AudioEvent::Kind::PlayOneShot && e.clip == "reverse";
        });
    };
    // Half of full lock to the negative side. The marker moves to minus half its travel, while the
    // text gives the size without a sign: 18 degrees, half of a 36 degree limit.
    car->steerAngleDegrees = -0.5f * car->tuning.maxSteerDegrees;
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(view->gearText->text, "D");
    EXPECT_EQ(view->gearBack->color, view->driveColor);
    EXPECT_FLOAT_EQ(view->wheelMarker->anchoredPosition.x, -0.5f * view->wheelTravel);
    EXPECT_EQ(view->wheelText->text, "18\u00b0");
    // Starting in drive makes no sound.
    EXPECT_EQ(beeps(), 0);

    car->direction = vehicle::VehicleController::Direction::Reverse;
    engine.runFrame(1.0f / 60.0f);
    // A second frame in reverse: a beep tied to the state and not to the change would now have
    // sounded twice.
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(view->gearText->text, "R");
    EXPECT_EQ(view->gearBack->color, view->reverseColor);
    EXPECT_EQ(view->gearText->color, view->reverseTextColor);
    EXPECT_EQ(beeps(), 1) << "once, as reverse is selected";

    engine.prefs().setInt(keys::sound, 0);
    car->direction = vehicle::VehicleController::Direction::Drive;
    // The view needs a frame in drive to notice the change; without it the next reverse would not
    // count as newly selected, and the silence would prove nothing about the setting.
    engine.runFrame(1.0f / 60.0f);
    car->direction = vehicle::VehicleController::Direction::Reverse;
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(beeps(), 1) << "silent with sound off";
}

}  // namespace
}  // namespace game::testing
