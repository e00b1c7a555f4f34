/*
 * Fixes the payload type of each listed signal at compile time, then checks how components use the
 * shared signals at run time. The signals are static and outlive a test, so the fixture counts
 * registrations before and after each one. Fake components subscribe in onEnable, drop the same
 * pairs in onDisable, and write what they hear into one journal, whose order is the evidence. The
 * level-start test follows a raise whose handler makes a new subscription and starts two further
 * raises.
 */
#include "game/core/EventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "game/core/Menu_EventManager.h"

namespace game {
namespace {

// Exact comparison: payload order, and whether a string goes by value or by const reference, both
// count, and an empty list means a signal without payload.
template <class SignalType, class... Payload>
constexpr bool carries = std::is_same_v<SignalType, Signal<Payload...>>;

static_assert(carries<decltype(EventManager::VehicleTransmitionTypeEvent), eVehicleTransmitionType>);
static_assert(carries<decltype(EventManager::StartEngineEvent), bool>);
static_assert(carries<decltype(EventManager::SwitchVehicleEvent), int>);
static_assert(carries<decltype(EventManager::SwitchVehicleControlsEvent), engine::SceneObject*>);
static_assert(carries<decltype(EventManager::SwitchSteerControlEvent), eSteerControlType>);
static_assert(carries<decltype(EventManager::MiniMapTargetEvent), engine::SceneObject*>);
static_assert(carries<decltype(EventManager::SetModeStateEvent), eModeState>);
static_assert(carries<decltype(EventManager::CameraSettingEvent), int>);
static_assert(carries<decltype(EventManager::GamePauseEvent), bool>);
static_assert(carries<decltype(EventManager::GameCompleteEvent)>);
static_assert(carries<decltype(EventManager::GameFailEvent)>);
static_assert(carries<decltype(EventManager::GameTimeUpEvent)>);
static_assert(carries<decltype(EventManager::GameCrashedEvent), bool>);
static_assert(carries<decltype(EventManager::RateUSEvent), bool>);
// Handlers get the text by reference, so one that needs it after the call must copy it.
static_assert(carries<decltype(EventManager::ObjectiveDialogeEvent), bool, const std::string&>);
static_assert(carries<decltype(EventManager::LevelCompleteCamEvent)>);
static_assert(carries<decltype(EventManager::ClickSoundEvent)>);
static_assert(carries<decltype(EventManager::ParkingBarActiveEvent), bool>);
static_assert(carries<decltype(EventManager::ParkingBarProgressEvent), float>);
static_assert(carries<decltype(EventManager::SetWrongWayParking), bool>);
static_assert(carries<decltype(EventManager::SetScoreTextEvent), int>);
static_assert(carries<decltype(EventManager::ResetVehicleEvent)>);
static_assert(carries<decltype(EventManager::CheckPointPickEvent)>);
static_assert(carries<decltype(EventManager::ManualGearChangeEvent), bool>);
static_assert(carries<decltype(EventManager::SpeedoMeterEvent), eSpeedoMeterUnitType>);
static_assert(carries<decltype(EventManager::CheckPointsCompleteStatusEvent), bool>);
static_assert(carries<decltype(Menu_EventManager::CurrentPanelStateEvent), eMenuPanelState>);
static_assert(carries<decltype(Menu_EventManager::SetScoreEvent)>);
static_assert(carries<decltype(Menu_EventManager::SettingPanelEvent), bool>);
static_assert(carries<decltype(Menu_EventManager::ModePanelEvent), bool>);
static_assert(carries<decltype(Menu_EventManager::GaragePanelEvent), bool>);

// Registrations of every signal of both registries; they outlive each test, so each test must leave
// none behind.
std::size_t registrationsOnTheBus() {
    using E = EventManager;
    using M = Menu_EventManager;
    // A signal missing from this sum could leak a handler unnoticed, so a new one in either
    // registry belongs here as well.
    return E::VehicleTransmitionTypeEvent.HandlerCount() + E::StartEngineEvent.HandlerCount() +
           E::SwitchVehicleEvent.HandlerCount() + E::SwitchVehicleControlsEvent.HandlerCount() +
           E::SwitchSteerControlEvent.HandlerCount() + E::MiniMapTargetEvent.HandlerCount() +
           E::SetModeStateEvent.HandlerCount() + E::CameraSettingEvent.HandlerCount() +
           E::GamePauseEvent.HandlerCount() + E::GameCompleteEvent.HandlerCount() +
           E::GameFailEvent.HandlerCount() + E::GameTimeUpEvent.HandlerCount() +
           E::GameCrashedEvent.HandlerCount() + E::RateUSEvent.HandlerCount() +
           E::ObjectiveDialogeEvent.HandlerCount() + E::LevelCompleteCamEvent.HandlerCount() +
           E::ClickSoundEvent.HandlerCount() + E::ParkingBarActiveEvent.HandlerCount() +
           E::ParkingBarProgressEvent.HandlerCount() + E::SetWrongWayParking.HandlerCount() +
           E::SetScoreTextEvent.HandlerCount() + E::ResetVehicleEvent.HandlerCount() +
           E::CheckPointPickEvent.HandlerCount() + E::ManualGearChangeEvent.HandlerCount() +
           E::SpeedoMeterEvent.HandlerCount() + E::CheckPointsCompleteStatusEvent.HandlerCount() +
           M::CurrentPanelStateEvent.HandlerCount() + M::SetScoreEvent.HandlerCount() +
           M::SettingPanelEvent.HandlerCount() + M::ModePanelEvent.HandlerCount() +
           M::GaragePanelEvent.HandlerCount();
}

using Journal = std::vector<std::string>;

// Leftover registrations would point at fakes that were locals of the finished test and no longer
// exist.
class EventManagerTest : public ::testing::Test {
  protected:
    // Fatal, so the test body does not run on top of foreign handlers.
    void SetUp() override { ASSERT_EQ(registrationsOnTheBus(), 0u) << "an earlier test left handlers"; }
    // Blames the test that leaked; without it the failure would show up only in the next one.
    void TearDown() override { EXPECT_EQ(registrationsOnTheBus(), 0u) << "this test left handlers"; }

    Journal journal;
};

// Components follow the bus convention: subscribe on enable, unsubscribe the same set on disable. The
// lifecycle hooks are called directly here, as the engine would call them.
class FakeHud : public engine::Component {
  public:
    // The journal belongs to the fixture and outlives the component.
    explicit FakeHud(Journal& journal) : journal_(journal) {}
    void onEnable() override {
        // Receiver and member function together identify a registration; onDisable must name the
        // same two to remove it.
        EventManager::GameCompleteEvent.Subscribe(this, &FakeHud::GameComplete);
        EventManager::ObjectiveDialogeEvent.Subscribe(this, &FakeHud::SetObjectDialoge);
    }
    void onDisable() override {
        EventManager::GameCompleteEvent.Unsubscribe(this, &FakeHud::GameComplete);
        EventManager::ObjectiveDialogeEvent.Unsubscribe(this, &FakeHud::SetObjectDialoge);
    }

  private:
    void GameComplete() { journal_.push_back("complete"); }
    void SetObjectDialoge(bool shown, const std::string& text) {
        journal_.push_back(std::string(shown ? "objective " : "no objective ") + text);
    }
    Journal& journal_;
};

TEST_F(EventManagerTest, AComponentEnabledDisabledAndEnabledAgainHearsEachLaterRaiseOnce) {
    FakeHud hud(journal);
    hud.onEnable();
    hud.onDisable();
    // Raised between disable and enable, so it must leave no entry.
    EventManager::GameCompleteEvent.Raise();
    // If onDisable had left its registration behind, enabling again would make two and "complete"
    // would appear twice.
    hud.onEnable();

    EventManager::GameCompleteEvent.Raise();
    EventManager::ObjectiveDialogeEvent.Raise(true, "Reach the bay");
    hud.onDisable();
    // Not heard any more; otherwise a third entry, "no objective ", would follow.
    EventManager::ObjectiveDialogeEvent.Raise(false, "");

    EXPECT_EQ(journal, (Journal{"complete", "objective Reach the bay"}));
}

class FakeDetector : public engine::Component {
  public:
    explicit FakeDetector(Journal& journal) : journal_(journal) {}
    // Called by the vehicle manager's handler, not by the test, to stand for a vehicle that
    // becomes active in the middle of a raise.
    void onEnable() override { EventManager::SetModeStateEvent.Subscribe(this, &FakeDetector::SetMode); }
    void onDisable() override { EventManager::SetModeStateEvent.Unsubscribe(this, &FakeDetector::SetMode); }

  private:
    // The enumeration is written as its stored number, so Advanced becomes "mode 2".
    void SetMode(eModeState mode) { journal_.push_back("mode " + std::to_string(static_cast<int>(mode))); }
    Journal& journal_;
};

class FakeCamera : public engine::Component {
  public:
    explicit FakeCamera(Journal& journal) : journal_(journal) {}
    void onEnable() override {
        EventManager::SwitchVehicleControlsEvent.Subscribe(this, &FakeCamera::DefaultCameraPos);
    }
    void onDisable() override {
        EventManager::SwitchVehicleControlsEvent.Unsubscribe(this, &FakeCamera::DefaultCameraPos);
    }

  private:
    void DefaultCameraPos(engine::SceneObject* vehicle) {
        // Only null or not is recorded, since the test announces no real vehicle.
        journal_.push_back(vehicle == nullptr ? "camera on nothing" : "camera on vehicle");
    }
    Journal& journal_;
};

// Level start as the vehicle manager runs it: the handler of the vehicle switch activates the vehicle (its
// detector subscribes then), announces it and raises the mode, all inside the outer raise.
class FakeVehicleManager : public engine::Component {
  public:
    FakeVehicleManager(Journal& journal, FakeDetector& detector) : journal_(journal), detector_(detector) {}
    void onEnable() override {
        EventManager::SwitchVehicleEvent.Subscribe(this, &FakeVehicleManager::SetVehicleControls);
    }
    void onDisable() override {
        EventManager::SwitchVehicleEvent.Unsubscribe(this, &FakeVehicleManager::SetVehicleControls);
    }

  private:
    void SetVehicleControls(int vehiclenum) {
        journal_.push_back("vehicle " + std::to_string(vehiclenum));
        // Has to come before the mode is raised: a raise reaches the handlers registered when it
        // begins, so a detector enabled later would miss it.
        detector_.onEnable();
        EventManager::SwitchVehicleControlsEvent.Raise(nullptr);
        EventManager::SetModeStateEvent.Raise(eModeState::Advanced);
        // Written after both nested raises, so their entries standing before it prove that Raise
        // returns only when its handlers have run.
        journal_.push_back("vehicle done");
    }
    Journal& journal_;
    FakeDetector& detector_;
};

TEST_F(EventManagerTest, LevelStartNestedRaisesFinishInsideTheVehicleSwitchAndReachTheNewVehicle) {
    FakeDetector detector(journal);
    FakeCamera camera(journal);
    FakeVehicleManager vehicles(journal, detector);
    camera.onEnable();
    vehicles.onEnable();

    EventManager::SetModeStateEvent.Raise(eModeState::Advanced);  // no vehicle yet: nobody hears it
    journal.push_back("layout");
    EventManager::SwitchVehicleEvent.Raise(2);
    journal.push_back("switch returned");

    // The first mode raise writes nothing. The switch to 2 writes its own entry, then the
    // camera's, the detector's and its closing one, and only then does the outer raise return.
    EXPECT_EQ(journal, (Journal{"layout", "vehicle 2", "camera on nothing", "mode 2", "vehicle done",
                                "switch returned"}));
    // Enabled inside the handler, yet the test must disable it, or TearDown counts one
    // registration too many.
    detector.onDisable();
    camera.onDisable();
    vehicles.onDisable();
}

}  // namespace
}  // namespace game
