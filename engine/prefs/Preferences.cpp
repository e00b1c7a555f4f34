/*
 * Lookups and changes work on a sorted map in memory, filled from the backing once, in the
 * constructor. The setters and deleteKey raise dirty_ when they alter the map, and flush hands the
 * whole map to the backing if that flag is up. A successful save lowers the flag; a failed one
 * leaves it up, so the next flush tries again.
 */
#include "engine/prefs/Preferences.h"

#include <charconv>

#include "engine/Log.h"

namespace engine {

Preferences::Preferences(Log& log, std::unique_ptr<PreferencesBacking> backing)
    : log_(log), backing_(std::move(backing)) {
    if (backing_) {
        values_ = backing_->load(log_);
    }
}

Preferences::~Preferences() {
    flush();
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    // A key stored with the other kind counts as absent here: after setFloat("volume", 0.5f),
    // getInt("volume", 3) returns 3 although hasKey("volume") is true.
    if (it == values_.end() || it->second.kind != PreferenceValue::Kind::Int) {
        return defaultValue;
    }
    return it->second.intValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.kind != PreferenceValue::Kind::Float) {
        return defaultValue;
    }
    return it->second.floatValue;
}

bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::setInt(std::string_view key, int value) {
    set(key, PreferenceValue::ofInt(value));
}

void Preferences::setFloat(std::string_view key, float value) {
    set(key, PreferenceValue::ofFloat(value));
}

void Preferences::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void Preferences::set(std::string_view key, PreferenceValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        dirty_ = true;
    } else if (!(it->second == value)) {
        it->second = value;
        dirty_ = true;
    }
}

void Preferences::flush() {
    if (!dirty_ || !backing_) {
        // Without a backing there is nothing to wait for, so pending changes stop counting as
        // unsaved; with one, dirty_ is already false here.
        dirty_ = dirty_ && backing_ != nullptr;
        return;
    }
    if (backing_->save(values_, log_)) {
        dirty_ = false;
    }
}

std::string Preferences::dump() const {
    std::string out;
    for (const auto& [key, value] : values_) {
        // Large enough for any int or shortest-form float, so the conversion cannot run out of
        // room and res.ec is not checked.
        char buf[64];
        auto res = value.kind == PreferenceValue::Kind::Int
                       ? std::to_chars(buf, buf + sizeof buf, value.intValue)
                       : std::to_chars(buf, buf + sizeof buf, value.floatValue);
        out += key;
        out += '=';
        out.append(buf, res.ptr);
        out += '\n';
    }
    return out;
}

}  // namespace engine
