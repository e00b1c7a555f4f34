/*
 * Compares the preference keys with literal texts, both the single constants and the ones built
 * from an index. The expected texts are typed out rather than derived, so a respelled key fails
 * here before it can miss saved data.
 */
#include "game/core/PreferenceKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

// The texts are the stored data's own keys: a changed letter loses the player's saved state.
TEST(PreferenceKeys, SingleKeysAreSpelledAsTheStoredDataHasThem) {
    // Odd spellings such as "transmision" are part of the key and must stay.
    const std::vector<std::pair<std::string_view, std::string_view>> table = {
        {keys::levelno, "levelno"},
        {keys::vehicleno, "vehicleno"},
        {keys::cash, "cash"},
        {keys::mode, "mode"},
        {keys::sound, "sound"},
        {keys::music, "music"},
        {keys::transmision, "transmision"},
        {keys::SteeringControlType, "SteeringControlType"},
        {keys::tiltsensitivity, "tiltsensitivity"},
        {keys::metrics, "metrics"},
        {keys::rateuscount, "rateuscount"},
        {keys::GDPRPolicy, "GDPRPolicy"},
    };
    for (const auto& [key, text] : table) {
        EXPECT_EQ(key, text);
    }
}

TEST(PreferenceKeys, FamilyKeysPutThePlainDecimalIndexBetweenTheFixedParts) {
    // Indices of one to three digits appear without padding; for vehicles the number stands
    // between two texts, so 10 gives "vehicle10lock".
    const std::vector<std::pair<std::string, std::string>> table = {
        {keys::levelLockKey(0), "LevelLock0"},       {keys::levelLockKey(3), "LevelLock3"},
        {keys::levelLockKey(14), "LevelLock14"},     {keys::levelLockKey(100), "LevelLock100"},
        {keys::vehicleLockKey(0), "vehicle0lock"},   {keys::vehicleLockKey(3), "vehicle3lock"},
        {keys::vehicleLockKey(10), "vehicle10lock"},
    };
    for (const auto& [key, text] : table) {
        EXPECT_EQ(key, text);
    }
}

}  // namespace
}  // namespace game
