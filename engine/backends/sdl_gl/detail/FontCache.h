#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/sdl_gl/FontAtlas.h"
#include "engine/host/FontFiles.h"

namespace engine::sdl_gl {

// The faces of the host's font files (Host::fontFiles), baked on demand at each pixel height the UI asks
// for (rounded to whole pixels).
class FontCache {
  public:
    // `warn` hears once about each font file that cannot be read (its text is then not drawn).
    // The glyphs go into `atlas`, which must outlive the cache.
    FontCache(UiAtlas& atlas, std::function<void(const std::string&)> warn, FontFiles files);
    ~FontCache();

    // Null when the face's file could not be read.
    const FontAtlas* atlas(bool bold, float pixelHeight);

  private:
    struct Face {
        std::string path;
        std::vector<unsigned char> data;
        bool tried = false;
        bool warned = false;
    };
    bool ensureLoaded(Face& face);

    UiAtlas& atlas_;
    std::function<void(const std::string&)> warn_;
    Face faces_[2];
    std::map<std::pair<bool, int>, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace engine::sdl_gl
