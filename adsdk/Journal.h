#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace adsdk {

// One call the game made into an ad SDK, with its arguments as texts.
struct JournalEntry {
    std::string network;
    std::string call;
    std::vector<std::pair<std::string, std::string>> args;

    // The value of argument `key`, or empty text.
    std::string arg(std::string_view key) const;
    // "Network.call(key=value, ...)".
    std::string text() const;
};

// Every call into the sandbox SDKs, in order. Tests read it.
class Journal {
  public:
    void record(std::string network, std::string call,
                std::vector<std::pair<std::string, std::string>> args = {});
    const std::vector<JournalEntry>& entries() const { return entries_; }
    // The entries as texts, only those of `network` when given.
    std::vector<std::string> texts(std::string_view network = {}) const;
    // The calls named `call` (of any network).
    std::vector<JournalEntry> calls(std::string_view call) const;
    void clear() { entries_.clear(); }

  private:
    std::vector<JournalEntry> entries_;
};

}  // namespace adsdk
