#pragma once

#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Log;

// One stored value: a 32-bit integer or a 32-bit float.
struct PreferenceValue {
    enum class Kind { Int, Float };
    Kind kind = Kind::Int;
    int intValue = 0;
    float floatValue = 0.0f;

    static PreferenceValue ofInt(int v) { return {Kind::Int, v, 0.0f}; }
    static PreferenceValue ofFloat(float v) { return {Kind::Float, 0, v}; }
    // Floats compare by their bits: storing -0.0 over 0.0 is a change, and a NaN equals itself.
    bool operator==(const PreferenceValue& other) const {
        return kind == other.kind && intValue == other.intValue &&
               std::bit_cast<std::uint32_t>(floatValue) == std::bit_cast<std::uint32_t>(other.floatValue);
    }
};

using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// Where the values persist. `load` reads what is valid and reports damage in the log; `save` replaces the
// whole stored content with `values` and returns false when that did not happen (the old content stays).
class PreferencesBacking {
  public:
    virtual ~PreferencesBacking() = default;
    virtual PreferenceMap load(Log& log) = 0;
    virtual bool save(const PreferenceMap& values, Log& log) = 0;
};

// The persistent key-value preferences store. Writes go to memory at once and reach the backing in one
// replace when the frame ends (`flush`); a failed save keeps the values and rewrites everything at the next
// flush. Without a backing it is the in-memory store used by unit tests.
class Preferences {
  public:
    Preferences(Log& log, std::unique_ptr<PreferencesBacking> backing = nullptr);
    ~Preferences();

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool hasKey(std::string_view key) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void deleteKey(std::string_view key);

    // Persists pending writes; does nothing when nothing changed since the last successful save.
    void flush();
    bool hasUnsavedChanges() const { return dirty_; }

    const PreferenceMap& values() const { return values_; }
    // Sorted "key=value" lines: ints in decimal, floats in their shortest round-trip form.
    std::string dump() const;

  private:
    void set(std::string_view key, PreferenceValue value);

    Log& log_;
    std::unique_ptr<PreferencesBacking> backing_;
    PreferenceMap values_;
    bool dirty_ = false;
};

}  // namespace engine
