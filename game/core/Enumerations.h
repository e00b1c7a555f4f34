#pragma once

#include <cstdint>

// The enumerations that signal payloads and stored preferences carry. Their values are stored and passed
// as 32-bit integers and must never change.
namespace game {

enum class eModeState : std::int32_t { Beginner = 1, Advanced = 2, Challenge = 3 };

enum class eMenuPanelState : std::int32_t {
    ModeSelectionPanel = 1,
    GaragePanel = 2,
    SettingPanel = 3,
    LevelSelectionPanel = 4,
    TapPlayPanel = 5,
    HeaderPanel = 6,
    LoadingPanel = 7,
    ExitPanel = 8,
    InfoPanel = 9,
};

enum class eSteerControlType : std::int32_t { SteeringWheel = 1, SteeringButton = 2, SteeringTilt = 3 };

enum class eVehicleTransmitionType : std::int32_t { Automatic = 1, Manual = 2 };

enum class eSpeedoMeterUnitType : std::int32_t { KMH = 1, MPH = 2 };

enum class GearType : std::int32_t { Drive = 1, Reverse = 2 };

enum class eVehicleDriveControls : std::int32_t { RWD = 0, FWD = 1, AWD = 2 };

}  // namespace game
