#pragma once

#include <stdexcept>

namespace engine {

// A scene load error: the message names the file and the JSON path.
class SceneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
