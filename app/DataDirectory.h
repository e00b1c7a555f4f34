#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Where the game's data folder is when --data does not say: beside the installed binary's prefix first
// (so an installed game runs from any working folder), then the source tree the binary was built from,
// then "data" in the working folder.
class DataDirectory {
  public:
    // The folders tried, in order, for a binary at `executable`.
    static std::vector<std::filesystem::path> candidates(const std::filesystem::path& executable);
    // The first candidate that holds the scenes, else the last candidate.
    static std::string find(const std::filesystem::path& executable);
    // This process's own binary (empty when the platform cannot say).
    static std::filesystem::path runningExecutable();
};

}  // namespace app
