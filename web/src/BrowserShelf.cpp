/*
 * Forwards each change to the wrapped folder, whose empty result means success and triggers the
 * push. The caller gets that same string back, so it tells of the folder's change, not of whether
 * the push completed.
 */
#include "web/src/BrowserShelf.h"

extern "C" {
// browser.js
void curbside_storage_push();
}

namespace web {

std::string BrowserShelf::write(const std::string& name, std::string_view content) {
    std::string error = folder_->write(name, content);
    if (error.empty()) {
        curbside_storage_push();
    }
    return error;
}

std::string BrowserShelf::setAside(const std::string& name) {
    std::string error = folder_->setAside(name);
    if (error.empty()) {
        curbside_storage_push();
    }
    return error;
}

std::string BrowserShelf::remove(const std::string& name) {
    std::string error = folder_->remove(name);
    if (error.empty()) {
        curbside_storage_push();
    }
    return error;
}

}  // namespace web
