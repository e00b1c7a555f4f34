/*
 * Keeps the calls made into the SDKs in the order they were recorded, and gives them back filtered
 * by network or by call name. The filters return copies, so a result stays valid when more calls
 * are recorded or the journal is cleared.
 */
#include "adsdk/Journal.h"

namespace adsdk {

std::string JournalEntry::arg(std::string_view key) const {
    for (const auto& [k, v] : args) {
        if (k == key) {
            // The first argument with this key wins if the key was recorded twice.
            return v;
        }
    }
    return {};
}

// Values are not quoted or escaped. A call "show" on "AdMob" with unit a and npa 1 reads
// "AdMob.show(unit=a, npa=1)"; without arguments it ends in "()".
std::string JournalEntry::text() const {
    std::string out = network + "." + call + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        out += (i ? ", " : "") + args[i].first + "=" + args[i].second;
    }
    return out + ")";
}

void Journal::record(std::string network, std::string call,
                     std::vector<std::pair<std::string, std::string>> args) {
    entries_.push_back({std::move(network), std::move(call), std::move(args)});
}

std::vector<std::string> Journal::texts(std::string_view network) const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        // An empty network means no filter.
        if (network.empty() || e.network == network) {
            out.push_back(e.text());
        }
    }
    return out;
}

std::vector<JournalEntry> Journal::calls(std::string_view call) const {
    std::vector<JournalEntry> out;
    for (const auto& e : entries_) {
        if (e.call == call) {
            out.push_back(e);
        }
    }
    return out;
}

}  // namespace adsdk
