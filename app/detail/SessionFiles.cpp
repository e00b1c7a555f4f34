/*
 * Opens a session's log and preferences store in an order that lets bad flags stop it before the
 * log or the store is opened. open gathers the preferences paths, checks the output flags against
 * them, opens the log and then builds the store on a chain of file layers. That chain stays here
 * after takePreferences hands the store over, because the store's file works through it, so this
 * object must outlive the store.
 */
#include "app/detail/SessionFiles.h"

#include <cstdlib>
#include <iostream>

#include "app/detail/SaveJournalFileIo.h"
#include "engine/Log.h"
#include "engine/Printable.h"
#include "engine/TextFile.h"
#include "engine/host/Host.h"
#include "engine/prefs/DiskFaultFileIo.h"
#include "engine/prefs/FileShelf.h"
#include "engine/prefs/PreferencesFile.h"
#include "engine/prefs/PreferencesPath.h"

namespace app {
namespace {

// Test seams of the preferences store.
constexpr const char* kDiskFaultsVariable = "CURBSIDE_DISK_FAULTS";
constexpr const char* kSaveJournalVariable = "CURBSIDE_SAVE_JOURNAL";

}  // namespace

SessionFiles::SessionFiles(const Options& options, engine::Host& host) : options_(options), host_(host) {}

SessionFiles::~SessionFiles() = default;

std::unique_ptr<engine::Preferences> SessionFiles::takePreferences() {
    // A second call gives null, as does a call after open has failed.
    return std::move(prefs_);
}

std::unique_ptr<engine::FileShelf> SessionFiles::ghostShelf() const {
    if (ghostFolder_.empty()) {
        return nullptr;
    }
    // The innermost layer is the plain disk, so ghost files meet neither the chosen faults nor the
    // journal.
    return host_.keepShelf(std::make_unique<engine::FolderShelf>(ghostFolder_, *prefsIo_.front()));
}

std::optional<int> SessionFiles::checkOutputFlags(const std::vector<std::string>& kept) const {
    if (options_.headless && (options_.screenshotFile || options_.windowSize)) {
        std::cerr << "curbside: " << (options_.screenshotFile ? "--screenshot" : "--window")
                  << " is for window mode and does nothing with --headless; drop one of them\n";
        return 2;
    }
    // Checked before anything is written: a refused path is left as it is.
    const std::pair<const std::optional<std::string>*, const char*> outputs[] = {
        {&options_.logFile, "the log file"},
        {&options_.adsJournal, "the ads journal"},
        {&options_.screenshotFile, "the screenshot"},
    };
    for (const auto& [path, what] : outputs) {
        if (!*path) {
            continue;
        }
        if (auto problem = engine::outputPathProblem(**path, kept)) {
            std::cerr << "curbside: cannot write " << what << " " << engine::printable(**path) << ": "
                      << *problem << "\n";
            return 2;
        }
    }
    return std::nullopt;
}

std::optional<int> SessionFiles::open(std::ostream* infoEcho, bool throwaway) {
    log_ = std::make_unique<engine::Log>();
    log_->setInfoEcho(options_.verbose ? &std::cerr : infoEcho);
    // The file the store keeps, its links followed once; empty when the values are kept in memory only.
    std::string prefsPath;
    std::vector<std::string> kept;
    if (auto path = host_.preferencesPath()) {
        kept.push_back(engine::followLinks(*path));
        prefsPath = kept.back();
    }
    if (options_.prefsPath) {
        kept.push_back(engine::followLinks(*options_.prefsPath));
        // The path from the options wins, yet the host's path stays in the list: with host file A
        // and option file B the store uses B, and each output flag is checked against both.
        prefsPath = kept.back();
    }
    if (auto failed = checkOutputFlags(kept)) {
        return failed;
    }
    if (options_.logFile && !log_->openFile(*options_.logFile)) {
        std::cerr << "curbside: cannot write the log file " << engine::printable(*options_.logFile) << "\n";
        return 2;
    }
    // Tested first, so a throwaway session does not log the missing folder. Both memory branches
    // leave ghostFolder_ empty, which makes ghostShelf return null.
    if (throwaway) {
        prefs_ = std::make_unique<engine::Preferences>(*log_);
    } else if (prefsPath.empty()) {
        log_->error("no per-user data folder (HOME unset): preferences are kept in memory only");
        prefs_ = std::make_unique<engine::Preferences>(*log_);
    } else {
        if (auto failed = makePreferencesIo(prefsPath)) {
            return failed;
        }
        ghostFolder_ = engine::FileShelf::folderBeside(prefsPath, "ghosts");
        // The store's file gets the outermost layer, so its writes go through the test seams
        // before they reach the disk.
        std::unique_ptr<engine::PreferencesBacking> backing =
            std::make_unique<engine::PreferencesFile>(prefsPath, *prefsIo_.back());
        backing = host_.keepPreferences(std::move(backing));
        prefs_ = std::make_unique<engine::Preferences>(*log_, std::move(backing));
    }
    return std::nullopt;
}

std::optional<int> SessionFiles::makePreferencesIo(const std::string& prefsPath) {
    prefsIo_.push_back(std::make_unique<engine::FileIo>());
    // A disk that fails chosen writes, for playing on a full or failing disk.
    if (const char* plan = std::getenv(kDiskFaultsVariable)) {
        std::string error;
        auto rules = engine::DiskFaultFileIo::parse(plan, error);
        if (!rules) {
            std::cerr << "curbside: " << kDiskFaultsVariable << ": " << engine::printable(error) << "\n";
            return 2;
        }
        // Each layer refers to the one before it; the layers are held by pointer, so they stay put
        // when the vector grows.
        prefsIo_.push_back(std::make_unique<engine::DiskFaultFileIo>(*prefsIo_.back(), std::move(*rules)));
    }
    // A copy of every content saved, for the kill test.
    if (const char* folder = std::getenv(kSaveJournalVariable); folder && *folder) {
        // Wrapped around the faults, so with both variables set a content is journaled before a
        // chosen fault can fail its write. An empty value counts as unset.
        prefsIo_.push_back(std::make_unique<SaveJournalFileIo>(*prefsIo_.back(), prefsPath, folder));
    }
    return std::nullopt;
}

}  // namespace app
