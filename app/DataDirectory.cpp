/*
 * Builds an ordered list of possible data folders, partly fixed at build time, and picks the first
 * with a "scenes" folder inside.
 */
#include "app/DataDirectory.h"

#include <system_error>

namespace app {

// `executable` is unused where no installed data folder is known (the browser build).
std::vector<std::filesystem::path> DataDirectory::candidates(
    [[maybe_unused]] const std::filesystem::path& executable) {
    std::vector<std::filesystem::path> dirs;
#ifdef CURBSIDE_INSTALLED_DATA_DIR
    // An empty path has no parent, so the installed folder would wrongly be taken from the working
    // folder.
    if (!executable.empty()) {
        dirs.push_back((executable.parent_path() / CURBSIDE_INSTALLED_DATA_DIR).lexically_normal());
    }
#endif
#ifdef CURBSIDE_DEFAULT_DATA_DIR
    dirs.emplace_back(CURBSIDE_DEFAULT_DATA_DIR);
#endif
    dirs.emplace_back("data");
    return dirs;
}

std::string DataDirectory::find(const std::filesystem::path& executable) {
    const auto dirs = candidates(executable);
    for (const auto& dir : dirs) {
        std::error_code error;
        // The error_code form makes an unreadable folder count as absent instead of throwing.
        if (std::filesystem::is_directory(dir / "scenes", error)) {
            return dir.string();
        }
    }
    // The list is never empty, since "data" is added last in every build.
    return dirs.back().string();
}

std::filesystem::path DataDirectory::runningExecutable() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

}  // namespace app
