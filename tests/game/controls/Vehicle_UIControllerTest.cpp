/*
 * Checks how the control bridge turns stored driving preferences into static vehicle settings,
 * announcements and a gear flag on the current vehicle. The preferences are written first, then
 * startLevel builds the scene, announces the car and runs the frame in which the bridge starts.
 * Signal recorders note what is announced, while the settings and the vehicle's controller show
 * what was applied. Later changes made through the bridge act on the running level and leave the
 * stored choice alone.
 */
#include "game/controls/Vehicle_UIController.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/prefs/Preferences.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/level/SignalRecorder.h"
#include "support/EngineFixture.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehiclePhysicsSettings.h"

namespace game::testing {
namespace {

using vehicle::SpeedUnit;
using vehicle::VehiclePhysicsSettings;

// The bridge in a scene of its own, with one vehicle that a test announces as the vehicle manager would.
class ControlBridge : public testing_support::EngineFixture {
  protected:
    // Reset both before and after, because the settings are static: a test neither inherits values
    // from an earlier one nor leaves its own behind.
    ControlBridge() { VehiclePhysicsSettings::reset(); }
    ~ControlBridge() override { VehiclePhysicsSettings::reset(); }

    // With the default argument the car is announced before the first frame, so the bridge already
    // knows it when it starts. Passing false leaves the bridge without a vehicle, and the test
    // raises the event itself later.
    void startLevel(bool announceBeforeStartUp = true) {
        load([&](engine::Scene& s) {
            bridge_ = &s.createObject("Controls").addComponent<Vehicle_UIController>();
            car_ = &s.createObject("Car");
            controller_ = &car_->addComponent<vehicle::VehicleController>();
            secondCar_ = &s.createObject("SecondCar");
            secondCar_->addComponent<vehicle::VehicleController>();
        });
        if (announceBeforeStartUp) {
            EventManager::SwitchVehicleControlsEvent.Raise(car_);
        }
        frames(1);
    }
    // Looked up on each call, so it may be used only after startLevel has created the second car.
    vehicle::VehicleController& second() { return *secondCar_->getComponent<vehicle::VehicleController>(); }

    Vehicle_UIController* bridge_ = nullptr;
    engine::SceneObject* car_ = nullptr;
    engine::SceneObject* secondCar_ = nullptr;
    vehicle::VehicleController* controller_ = nullptr;
    // Both recorders are members and so listen before the scene exists. Their counts therefore
    // include the announcements made during start-up.
    SignalRecorder<eSteerControlType> steering{EventManager::SwitchSteerControlEvent};
    SignalRecorder<eVehicleTransmitionType> transmissions{EventManager::VehicleTransmitionTypeEvent};
};

// The optional fields are what the preferences hold before the level starts; an empty one means
// that the key is never written. The fields after them are what must be stored, announced and
// applied afterwards.
struct StartUpCase {
    const char* name;
    std::optional<int> steering;
    std::optional<int> transmission;
    std::optional<float> tilt;
    std::optional<int> metrics;
    // Expected.
    int storedSteering;
    int storedTransmission;
    bool wheel;
    bool accelerometer;
    bool automaticShifting;
    bool semiAutomatic;
    float tiltSensitivity;
    SpeedUnit unit;
};

class ControlStartUp : public ControlBridge, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(ControlStartUp, AppliesAndAnnouncesTheStoredDrivingSettings) {
    const StartUpCase& c = GetParam();
    auto& prefs = engine->prefs();
    // Absent keys stay absent instead of being written as 0, since a missing value and an invalid
    // one are separate cases in the table.
    if (c.steering)
        prefs.setInt(keys::SteeringControlType, *c.steering);
    if (c.transmission)
        prefs.setInt(keys::transmision, *c.transmission);
    if (c.tilt)
        prefs.setFloat(keys::tiltsensitivity, *c.tilt);
    if (c.metrics)
        prefs.setInt(keys::metrics, *c.metrics);

    startLevel();

    // Read without a fallback of its own: the bridge must have written the value in force back,
    // even when it started from an absent or invalid one.
    EXPECT_EQ(prefs.getInt(keys::SteeringControlType), c.storedSteering);
    EXPECT_EQ(prefs.getInt(keys::transmision), c.storedTransmission);
    // An ASSERT, because last() below needs a recorded call. The count of one also rules out a
    // second announcement during start-up.
    ASSERT_EQ(steering.count(), 1u);
    EXPECT_EQ(steering.last(), static_cast<eSteerControlType>(c.storedSteering));
    ASSERT_EQ(transmissions.count(), 1u);
    EXPECT_EQ(transmissions.last(), static_cast<eVehicleTransmitionType>(c.storedTransmission));
    EXPECT_EQ(bridge_->steerCount, c.storedSteering);
    EXPECT_EQ(bridge_->count, c.storedTransmission);
    EXPECT_EQ(VehiclePhysicsSettings::steerWithWheel, c.wheel);
    EXPECT_EQ(VehiclePhysicsSettings::steerWithAccelerometer, c.accelerometer);
    EXPECT_EQ(VehiclePhysicsSettings::automaticGearShifting, c.automaticShifting);
    EXPECT_EQ(controller_->semiAutomaticGear, c.semiAutomatic);
    EXPECT_EQ(VehiclePhysicsSettings::tiltSensitivity, c.tiltSensitivity);
    EXPECT_EQ(VehiclePhysicsSettings::speedUnit, c.unit);
}

// In each row the four stored values come first, then the expected ones. TiltInMiles stores
// steering 3, transmission 1, tilt 0.25 and metrics 2: the accelerometer steers and the wheel does
// not, gears shift automatically with the semi-automatic flag off, and the speed unit is miles per
// hour.
const StartUpCase kStartUpCases[] = {
    // Tilt steering works before the slider was ever moved: it starts where the slider shows it, 0.5.
    {"FirstLevelEver", {}, {}, {}, {}, 2, 1, false, false, true, false, 0.5f, SpeedUnit::KilometresPerHour},
    {"WheelAndManual", 1, 2, 0.7f, 1, 1, 2, true, false, false, true, 0.7f, SpeedUnit::KilometresPerHour},
    {"TiltInMiles", 3, 1, 0.25f, 2, 3, 1, false, true, true, false, 0.25f, SpeedUnit::MilesPerHour},
    // Values that name no steering type or transmission count as absent: the defaults are used and stored,
    // so the HUD lays out its controls and the steering switch steps from a real type.
    {"SevenAndZero", 7, 0, 0.5f, 1, 2, 1, false, false, true, false, 0.5f, SpeedUnit::KilometresPerHour},
    {"MinusOneAndThree", -1, 3, 0.5f, 1, 2, 1, false, false, true, false, 0.5f, SpeedUnit::KilometresPerHour},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Stored, ControlStartUp, ::testing::ValuesIn(kStartUpCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Preferences keep the type along with the value. The floats 3.0 and 2.0 would mean tilt and
// manual if they were converted, but the bridge falls back to buttons and automatic.
TEST_F(ControlBridge, DrivingSettingsStoredAsFloatsCountAsAbsent) {
    engine->prefs().setFloat(keys::SteeringControlType, 3.0f);
    engine->prefs().setFloat(keys::transmision, 2.0f);
    startLevel();

    EXPECT_EQ(steering.last(), eSteerControlType::SteeringButton);
    EXPECT_EQ(transmissions.last(), eVehicleTransmitionType::Automatic);
    // Compares the whole stored value, type included, so the float must have been replaced by an
    // integer.
    EXPECT_EQ(engine->prefs().values().at(std::string(keys::transmision)), engine::PreferenceValue::ofInt(1));
    EXPECT_EQ(engine->prefs().values().at(std::string(keys::SteeringControlType)),
              engine::PreferenceValue::ofInt(2));
}

TEST_F(ControlBridge, TakesTheAnnouncedVehiclesController) {
    startLevel();

    EXPECT_EQ(bridge_->carControlScript, controller_);
    EXPECT_EQ(log.count("set ui controls"), 1);
}

TEST_F(ControlBridge, AManualStartReachesAVehicleAnnouncedAfterTheStartUp) {
    engine->prefs().setInt(keys::transmision, 2);
    startLevel(false);
    // The bridge has already started with manual gears but knows no vehicle, so the flag is still
    // off until the announcement below.
    EXPECT_FALSE(controller_->semiAutomaticGear);

    EventManager::SwitchVehicleControlsEvent.Raise(car_);

    EXPECT_TRUE(controller_->semiAutomaticGear);
}

TEST_F(ControlBridge, ALaterVehicleTakesTheGearFlagOnlyFromTheNextChange) {
    engine->prefs().setInt(keys::transmision, 2);
    startLevel();

    EventManager::SwitchVehicleControlsEvent.Raise(secondCar_);
    // Announcing another vehicle after start-up does not copy the transmission in force to it.
    EXPECT_FALSE(second().semiAutomaticGear);

    // The first change goes from manual to automatic and the second back to manual, so the flag
    // has to reach the second car through these calls.
    bridge_->ChangeVehicleTransmision();
    bridge_->ChangeVehicleTransmision();
    EXPECT_TRUE(second().semiAutomaticGear);
}

TEST_F(ControlBridge, TheSteeringSwitchCyclesTiltWheelButtonsWithoutStoringIt) {
    startLevel();  // buttons
    // The inner pair holds the wheel flag first and the accelerometer flag second. Starting from
    // type 2, the switch goes to 3, then 1, then back to 2; with buttons both flags are off.
    const std::pair<eSteerControlType, std::pair<bool, bool>> expected[] = {
        {eSteerControlType::SteeringTilt, {false, true}},
        {eSteerControlType::SteeringWheel, {true, false}},
        {eSteerControlType::SteeringButton, {false, false}},
    };
    for (const auto& [type, flags] : expected) {
        bridge_->SwitchSteerControl();
        EXPECT_EQ(steering.last(), type);
        EXPECT_EQ(VehiclePhysicsSettings::steerWithWheel, flags.first);
        EXPECT_EQ(VehiclePhysicsSettings::steerWithAccelerometer, flags.second);
    }
    EXPECT_EQ(engine->prefs().getInt(keys::SteeringControlType), 2);
}

TEST_F(ControlBridge, AnUnknownSteeringTypeChangesNothing) {
    // Starts from the wheel, so that one flag is on and a fallback to buttons would be noticed.
    engine->prefs().setInt(keys::SteeringControlType, 1);
    startLevel();

    bridge_->ChangeSteerControlRuntime(eSteerControlType{7});

    EXPECT_TRUE(VehiclePhysicsSettings::steerWithWheel);
    EXPECT_FALSE(VehiclePhysicsSettings::steerWithAccelerometer);
}

// presses lists the transmission expected after each press, so it begins with the opposite of the
// stored one.
struct ToggleCase {
    const char* name;
    int stored;
    std::vector<eVehicleTransmitionType> presses;
};

class TransmissionToggle : public ControlBridge, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(TransmissionToggle, StartsFromTheTransmissionInForceAndAlternates) {
    engine->prefs().setInt(keys::transmision, GetParam().stored);
    startLevel();

    for (eVehicleTransmitionType expected : GetParam().presses) {
        bridge_->ChangeVehicleTransmision();
        const bool manual = expected == eVehicleTransmitionType::Manual;
        EXPECT_EQ(transmissions.last(), expected);
        // The static setting and the flag on the vehicle are opposites, and each press has to move
        // both together.
        EXPECT_EQ(VehiclePhysicsSettings::automaticGearShifting, !manual);
        EXPECT_EQ(controller_->semiAutomaticGear, manual);
    }
    // With 1 stored, three presses end in manual and the preference still reads 1: the toggle
    // lasts only for the running level.
    EXPECT_EQ(engine->prefs().getInt(keys::transmision), GetParam().stored);
}

using T = eVehicleTransmitionType;
INSTANTIATE_TEST_SUITE_P(Starts, TransmissionToggle,
                         ::testing::Values(ToggleCase{"Automatic", 1, {T::Manual, T::Automatic, T::Manual}},
                                           ToggleCase{"Manual", 2, {T::Automatic, T::Manual}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlBridge, TheEngineButtonRelaysItsStateAndClicks) {
    startLevel();
    // Created after the start-up, so these recorders count only what the two button calls raise.
    SignalRecorder engineButton(EventManager::StartEngineEvent);
    SignalRecorder clicks(EventManager::ClickSoundEvent);

    bridge_->EngineStart(true);
    bridge_->EngineStart(false);

    ASSERT_EQ(engineButton.count(), 2u);
    // A recorded call is a tuple of the event's arguments, so the state is taken out by index. The
    // first call is on, the last one off.
    EXPECT_TRUE(std::get<0>(engineButton.calls[0]));
    EXPECT_FALSE(engineButton.last());
    EXPECT_EQ(clicks.count(), 2u);
}

}  // namespace
}  // namespace game::testing
