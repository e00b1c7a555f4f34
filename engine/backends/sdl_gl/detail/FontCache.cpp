/*
 * Turns a requested weight and text height into a baked atlas. The height becomes a whole pixel
 * size, and the pair is looked up in a map. On a miss the face's file is read, once for all sizes,
 * and baked. Failures are kept as null entries, so asking again costs only the lookup.
 */
#include "engine/backends/sdl_gl/detail/FontCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace engine::sdl_gl {
namespace {

constexpr int kMinPixels = 6;
constexpr int kMaxPixels = 160;

}  // namespace

FontCache::FontCache(UiAtlas& atlas, std::function<void(const std::string&)> warn, FontFiles files)
    : atlas_(atlas), warn_(std::move(warn)) {
    faces_[0].path = std::move(files.regular);
    faces_[1].path = std::move(files.bold);
}

FontCache::~FontCache() = default;

bool FontCache::ensureLoaded(Face& face) {
    if (!face.tried) {
        // Set before the read, so an unreadable file is not opened again for each new size; empty
        // `data` stands for the failure.
        face.tried = true;
        std::ifstream in(face.path, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        face.data.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(face.data.data()),
                     static_cast<std::streamsize>(face.data.size()))) {
            face.data.clear();
        }
    }
    return !face.data.empty();
}

const FontAtlas* FontCache::atlas(bool bold, float pixelHeight) {
    // 13.6 becomes 14, 2 becomes 6 and 500 becomes 160, so close heights share an atlas and a
    // weight has at most 155 of them.
    const int px = std::clamp(static_cast<int>(std::lround(pixelHeight)), kMinPixels, kMaxPixels);
    const auto key = std::make_pair(bold, px);
    if (auto it = atlases_.find(key); it != atlases_.end()) {
        return it->second.get();
    }
    Face& face = faces_[bold ? 1 : 0];
    std::unique_ptr<FontAtlas> baked;
    if (ensureLoaded(face)) {
        baked = FontAtlas::bake(face.data, static_cast<float>(px), atlas_);
    }
    if (!baked && !face.warned && warn_) {
        face.warned = true;
        warn_(face.path);
    }
    return atlases_.emplace(key, std::move(baked)).first->second.get();
}

}  // namespace engine::sdl_gl
