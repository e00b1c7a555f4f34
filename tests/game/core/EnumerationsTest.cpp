/*
 * Pins the numeric side of the enumerations: their 32-bit storage at compile time and the number
 * of each listed member at run time. Reordering or inserting members in the header could shift
 * numbers that stored data relies on, and these checks catch it.
 */
#include "game/core/Enumerations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <vector>

namespace game {
namespace {

// A fixed underlying type also makes it valid to cast any stored 32-bit number to the enumeration,
// even one that names no member.
static_assert(std::is_same_v<std::underlying_type_t<eModeState>, std::int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<eMenuPanelState>, std::int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<eSteerControlType>, std::int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<eVehicleTransmitionType>, std::int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<eSpeedoMeterUnitType>, std::int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<GearType>, std::int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<eVehicleDriveControls>, std::int32_t>);

// Gives members of different enumerations one common type, so they fit in a single table.
template <class E>
std::int32_t stored(E value) {
    return static_cast<std::int32_t>(value);
}

// These numbers are what the preferences store and the payloads hold.
TEST(Enumerations, MembersKeepTheirStoredValues) {
    // Drive controls count from 0, the others from 1, so a zero is RWD there and no listed member
    // elsewhere.
    const std::vector<std::pair<std::int32_t, std::int32_t>> table = {
        {stored(eModeState::Beginner), 1},
        {stored(eModeState::Advanced), 2},
        {stored(eModeState::Challenge), 3},
        {stored(eMenuPanelState::ModeSelectionPanel), 1},
        {stored(eMenuPanelState::GaragePanel), 2},
        {stored(eMenuPanelState::SettingPanel), 3},
        {stored(eMenuPanelState::LevelSelectionPanel), 4},
        {stored(eMenuPanelState::TapPlayPanel), 5},
        {stored(eMenuPanelState::HeaderPanel), 6},
        {stored(eMenuPanelState::LoadingPanel), 7},
        {stored(eMenuPanelState::ExitPanel), 8},
        {stored(eMenuPanelState::InfoPanel), 9},
        {stored(eSteerControlType::SteeringWheel), 1},
        {stored(eSteerControlType::SteeringButton), 2},
        {stored(eSteerControlType::SteeringTilt), 3},
        {stored(eVehicleTransmitionType::Automatic), 1},
        {stored(eVehicleTransmitionType::Manual), 2},
        {stored(eSpeedoMeterUnitType::KMH), 1},
        {stored(eSpeedoMeterUnitType::MPH), 2},
        {stored(GearType::Drive), 1},
        {stored(GearType::Reverse), 2},
        {stored(eVehicleDriveControls::RWD), 0},
        {stored(eVehicleDriveControls::FWD), 1},
        {stored(eVehicleDriveControls::AWD), 2},
    };
    // The row number, counted from 0, identifies the failing pair, as the table holds no names.
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].first, table[i].second) << "row " << i;
    }
}

}  // namespace
}  // namespace game
