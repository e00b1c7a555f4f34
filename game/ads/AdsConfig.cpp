/*
 * Reads the ads configuration from JSON into two parts: the manager's settings, kept as JSON
 * values, and the behaviour of the sandbox ad networks. load and loadIfPresent fetch the text and
 * the environment's key, parse walks the document with one read function per section, and
 * settleSdkKey then brings the AppLovin key into both parts. The first problem found ends the
 * reading with an AdsConfigError, so a caller never gets a half-read configuration. createPlatform
 * finally turns the result into a sandbox platform.
 */
#include "game/ads/AdsConfig.h"

#include <cstdlib>

#include "adsdk/ChartboostSdk.h"
#include "adsdk/SandboxPlatform.h"
#include "engine/Printable.h"
#include "engine/TextFile.h"
#include "engine/scenefile/JsonReader.h"
#include "game/ads/detail/AdsSettings.h"

namespace game {
namespace {

constexpr const char* kKeySetting = "applovinAndroidKey";
// Shared by the file's key and the environment's, so neither failure shows the key itself.
constexpr const char* kKeyForm = "expected 86 letters, digits or '-' (the value is not shown)";

// Messages name the file, the place (line and column, when the document's places are known) and the path of
// known names; a name the configuration does not know is never quoted, since it may be anything, a secret
// written in the wrong place included.
class Reader {
  public:
    // The places are borrowed, not copied, and may be null; they have to outlive the Reader. The
    // file name is made printable once here, for all later messages.
    Reader(const std::string& file, const engine::JsonPlaces* places)
        : file_(engine::printable(file)), places_(places) {}

    // `path` holds known names only.
    [[noreturn]] void fail(const std::string& path, const std::string& what) const {
        throw AdsConfigError(file_ + ": " + placeOf("/" + path) + path + ": " + what);
    }
    // The member `name` of the object at the known `parent` path is not one the configuration knows (or
    // holds a name of the file's own choosing); `name` is used for its place only.
    [[noreturn]] void failMember(const std::string& parent, const std::string& name,
                                 const std::string& what) const {
        // The name goes into the pointer that finds the line and column, and the message shows
        // only the parent. An unknown member of "sandbox" is reported as "sandbox: unknown key",
        // with its place in front when known; at the top level the parent is shown as "/".
        const std::string pointer = engine::JsonPlaces::member(parent.empty() ? "" : "/" + parent, name);
        throw AdsConfigError(file_ + ": " + placeOf(pointer) + (parent.empty() ? "/" : parent) + ": " + what);
    }
    const nlohmann::json& object(const nlohmann::json& parent, const std::string& key,
                                 const std::string& path) const {
        // at() throws when the key is missing, but the callers pass keys they have just met while
        // walking the same parent.
        const nlohmann::json& j = parent.at(key);
        if (!j.is_object()) {
            fail(path, "expected an object");
        }
        return j;
    }
    double number(const nlohmann::json& j, const std::string& path, double minimum, double maximum) const {
        // The type is tested first because get<double> throws on a text or an object. Both limits
        // are allowed values, and whole numbers are accepted too.
        if (!j.is_number() || j.get<double>() < minimum || j.get<double>() > maximum) {
            fail(path, "expected a number from " + trim(minimum) + " to " + trim(maximum));
        }
        return j.get<double>();
    }
    std::string text(const nlohmann::json& j, const std::string& path) const {
        if (!j.is_string()) {
            fail(path, "expected a text");
        }
        return j.get<std::string>();
    }

  private:
    std::string placeOf(const std::string& pointer) const {
        const std::string place = places_ ? places_->of(pointer) : "";
        return place.empty() ? "" : place + ": ";
    }
    // to_string writes six decimals, so 3600 becomes "3600.000000", then "3600." once the zeros
    // are cut, then "3600". The decimal point stops the cut, which keeps the zeros of 3600 itself;
    // 2.5 stays "2.5".
    static std::string trim(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') {
            s.pop_back();
        }
        return s;
    }
    const std::string file_;
    const engine::JsonPlaces* places_;
};

void readSettings(const Reader& r, const nlohmann::json& section, AdsConfig& config) {
    for (auto it = section.begin(); it != section.end(); ++it) {
        const std::string path = "AdsManager/" + it.key();
        // Only a name that is found may appear in a message, so the unknown case goes through
        // failMember and the later check through fail with the full path.
        const AdsSetting* setting = AdsSettings::find(it.key());
        if (!setting) {
            r.failMember("AdsManager", it.key(), "unknown setting (its name is not shown)");
        }
        // An empty answer means the value suits the setting. The value is stored only after this
        // check.
        if (std::string why = AdsSettings::problem(*setting, it.value()); !why.empty()) {
            r.fail(path, why);
        }
        config.managerSettings[it.key()] = it.value();
    }
}

// Writes straight into the behaviour it is given, so a key left out of the file keeps the value
// that was there before.
void readFormat(const Reader& r, const nlohmann::json& j, const std::string& path, adsdk::Network network,
                adsdk::FormatBehaviour& b) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string key = path + "/" + it.key();
        if (it.key() == "fillRate") {
            b.fillRate = r.number(it.value(), key, 0.0, 1.0);
        } else if (it.key() == "loadLatency") {
            b.loadLatency = r.number(it.value(), key, 0.0, 3600.0);
        } else if (it.key() == "duration") {
            b.duration = r.number(it.value(), key, 0.0, 3600.0);
        } else if (it.key() == "failure") {
            b.failure = r.text(it.value(), key);
            // Only Chartboost's failures are held to a fixed set of names; the other networks
            // accept any text.
            if (network == adsdk::Network::Chartboost && !adsdk::impressionErrorNamed(b.failure)) {
                r.fail(key, "expected a Chartboost impression error name such as \"NoAdFound\"");
            }
        } else {
            r.failMember(path, it.key(), "unknown key (fillRate, loadLatency, failure, duration)");
        }
    }
}

// [red, green, blue, alpha], each 0 to 1.
glm::vec4 readColour(const Reader& r, const nlohmann::json& j, const std::string& path) {
    // The length is checked before the loop so that indexes 0 to 3 exist. A bad blue value is then
    // reported under the path ending in "cardColour/2".
    if (!j.is_array() || j.size() != 4) {
        r.fail(path, "expected [red, green, blue, alpha], each from 0 to 1");
    }
    glm::vec4 colour;
    for (int i = 0; i < 4; ++i) {
        colour[i] = static_cast<float>(
            r.number(j[static_cast<std::size_t>(i)], path + "/" + std::to_string(i), 0.0, 1.0));
    }
    return colour;
}

void readNetworks(const Reader& r, const nlohmann::json& networks, adsdk::SandboxConfig& sandbox) {
    for (auto n = networks.begin(); n != networks.end(); ++n) {
        const std::string path = "sandbox/networks/" + n.key();
        const auto network = adsdk::networkNamed(n.key());
        if (!network) {
            r.failMember("sandbox/networks", n.key(),
                         "unknown network (AdMob, Audience Network, Unity Ads, AppLovin, Chartboost)");
        }
        const nlohmann::json& formats = r.object(networks, n.key(), path);
        for (auto f = formats.begin(); f != formats.end(); ++f) {
            // The colour sits beside the ad formats in a network's object, so it is taken out
            // before the format lookup, which would refuse its name.
            if (f.key() == "cardColour") {
                sandbox.cardColours[static_cast<std::size_t>(*network)] =
                    readColour(r, f.value(), path + "/cardColour");
                continue;
            }
            const auto format = adsdk::formatNamed(f.key());
            if (!format) {
                r.failMember(path, f.key(), "unknown ad format (banner, interstitial, rewarded)");
            }
            // Once network and format are both known, behaviour() picks the entry to fill, and the
            // network goes along because the failure check depends on it.
            readFormat(r, r.object(formats, f.key(), path + "/" + f.key()), path + "/" + f.key(), *network,
                       sandbox.behaviour(*network, *format));
        }
    }
}

void readSandbox(const Reader& r, const nlohmann::json& section, adsdk::SandboxConfig& sandbox) {
    for (auto it = section.begin(); it != section.end(); ++it) {
        const std::string path = "sandbox/" + it.key();
        if (it.key() == "seed") {
            // The unsigned test refuses negative numbers and fractions, and the limit makes the
            // narrowing to 32 bits lossless: 4294967295 passes, 4294967296 is refused.
            if (!it.value().is_number_unsigned() || it.value().get<unsigned long long>() > 0xffffffffull) {
                r.fail(path, "expected a whole number from 0 to 4294967295");
            }
            sandbox.seed = it.value().get<std::uint32_t>();
        } else if (it.key() == "networks") {
            readNetworks(r, r.object(section, it.key(), path), sandbox);
        } else if (it.key() == "unityPlacements") {
            // A list in the file replaces the placements already there instead of adding to them;
            // without this key they stay as they were.
            sandbox.unityPlacements.clear();
            const nlohmann::json& placements = r.object(section, it.key(), path);
            for (auto p = placements.begin(); p != placements.end(); ++p) {
                // A value that is not a text becomes an empty result as well, so a wrong type and
                // an unknown format share one message. The placement's name is the file's own
                // choice, so it is not quoted.
                const auto format =
                    p.value().is_string() ? adsdk::formatNamed(p.value().get<std::string>()) : std::nullopt;
                if (!format) {
                    r.failMember(path, p.key(),
                                 "expected a placement's format: banner, interstitial or rewarded");
                }
                sandbox.unityPlacements[p.key()] = *format;
            }
        } else if (it.key() == "unityDefaultPlacement") {
            sandbox.unityDefaultPlacement = r.text(it.value(), path);
        } else {
            r.failMember("sandbox", it.key(),
                         "unknown key (seed, networks, unityPlacements, unityDefaultPlacement)");
        }
    }
}

// The environment's key wins over the file's; either must have the key's form.
void settleSdkKey(const Reader& r, const std::optional<std::string>& environmentKey, AdsConfig& config) {
    std::string key;
    if (config.managerSettings.contains(kKeySetting)) {
        key = config.managerSettings[kKeySetting].get<std::string>();
        // The file's key is checked even when the environment's will replace it, so a malformed
        // one is reported either way. An empty key counts as no key.
        if (!key.empty() && !adsdk::isWellFormedAppLovinKey(key)) {
            r.fail(std::string("AdsManager/") + kKeySetting, kKeyForm);
        }
    }
    // A variable that is set but empty is treated like one that is not set, and the file's key
    // stands.
    if (environmentKey && !environmentKey->empty()) {
        if (!adsdk::isWellFormedAppLovinKey(*environmentKey)) {
            // Thrown directly, not through the Reader, because the fault lies in the variable and
            // the message should not point at the file.
            throw AdsConfigError(std::string(AdsConfig::kSdkKeyVariable) + ": " + kKeyForm);
        }
        key = *environmentKey;
    }
    // Manager and sandbox must end up with the same key: with one key in the file and another in
    // the environment, both receive the environment's. Without a key the manager's settings are
    // left untouched, so no entry is added for it.
    config.sandbox.appLovinSdkKey = key;
    if (!key.empty()) {
        config.managerSettings[kKeySetting] = key;
    }
}

}  // namespace

// Works on a document already in memory and reads neither files nor the environment, so both keys
// come from its arguments. Either section may be missing; an empty object gives a configuration
// with its default values.
AdsConfig AdsConfig::parse(const nlohmann::json& document, const std::string& file,
                           const std::optional<std::string>& environmentKey,
                           const engine::JsonPlaces* places) {
    const Reader r(file, places);
    if (!document.is_object()) {
        r.fail("/", "expected an object with \"AdsManager\" and \"sandbox\"");
    }
    AdsConfig config;
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() == "AdsManager") {
            readSettings(r, r.object(document, it.key(), it.key()), config);
        } else if (it.key() == "sandbox") {
            readSandbox(r, r.object(document, it.key(), it.key()), config.sandbox);
        } else {
            r.failMember("", it.key(), "unknown key (AdsManager, sandbox)");
        }
    }
    // This has to follow the loop, since it reads the key that readSettings stored and writes into
    // both sections.
    settleSdkKey(r, environmentKey, config);
    return config;
}

AdsConfig AdsConfig::load(const std::string& path) {
    // A missing file is an error here, while loadIfPresent reports it as an empty result for
    // callers that can do without one.
    auto config = loadIfPresent(path);
    if (!config) {
        throw AdsConfigError(engine::printable(path) + ": cannot open file (No such file or directory)");
    }
    return std::move(*config);
}

std::optional<AdsConfig> AdsConfig::loadIfPresent(const std::string& path) {
    // Declared outside the try block because the parse further down still needs its value, places
    // and warnings.
    engine::JsonDocument document;
    try {
        const auto text = engine::readTextFileIfPresent(path, engine::kMaxJsonBytes);
        if (!text) {
            return std::nullopt;
        }
        document = engine::parseJsonDocument(*text, path, true);
    } catch (const engine::TextFileError& e) {
        // Read and syntax errors are turned into AdsConfigError, so a caller needs to catch only
        // that type for a bad configuration.
        throw AdsConfigError(e.what());
    } catch (const engine::JsonError& e) {
        throw AdsConfigError(e.what());
    }
    std::optional<std::string> environmentKey;
    // getenv returns null for a variable that is not set, and a std::string must not be built from
    // null.
    if (const char* value = std::getenv(kSdkKeyVariable)) {
        environmentKey = value;
    }
    try {
        // The places belong to the local document. That is enough, as the Reader using them exists
        // only during parse.
        AdsConfig config = parse(document.value, path, environmentKey, &document.places);
        config.warnings = std::move(document.warnings);
        return config;
    } catch (const AdsConfigError&) {
        // Rethrown first so that the exact message is not replaced by the general one below.
        throw;
    } catch (const std::exception&) {
        // Not expected from a checked document; still one line, and no value of the file in it.
        throw AdsConfigError(engine::printable(path) +
                             ": the configuration cannot be read (an unexpected value)");
    }
}

// The caller owns the platform and installs it itself, as playScene does, which also keeps it
// alive longer than the engine. The configuration is not changed, so it can create more than one
// platform.
std::unique_ptr<adsdk::SandboxPlatform> AdsConfig::createPlatform(engine::Engine* engine) const {
    auto platform = std::make_unique<adsdk::SandboxPlatform>(engine, sandbox);
    platform->setManagerSettings(managerSettings);
    return platform;
}

}  // namespace game
