/*
 * Saves go through the wrapped store first, then to browser.js, which also handles mounting.
 */
#include "web/src/BrowserStorage.h"

extern "C" {
// browser.js
void curbside_storage_mount(const char* folder, void (*ready)(int));
void curbside_storage_push();
}

namespace web {

bool BrowserStorage::save(const engine::PreferenceMap& values, engine::Log& log) {
    if (!file_->save(values, log)) {
        return false;
    }
    curbside_storage_push();
    // The push returns no result, so true vouches only for the wrapped store's write.
    return true;
}

void BrowserStorage::mount(const std::string& folder, void (*ready)(int persistent)) {
    curbside_storage_mount(folder.c_str(), ready);
}

}  // namespace web
