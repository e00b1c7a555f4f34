#pragma once

#include <string>

namespace engine {

// The font files the UI's text is drawn with: the regular and the bold face (TrueType).
struct FontFiles {
    std::string regular;
    std::string bold;
};

}  // namespace engine
