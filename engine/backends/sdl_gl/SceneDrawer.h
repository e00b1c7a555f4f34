#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/sdl_gl/GlProfile.h"
#include "engine/backends/sdl_gl/detail/EffectsDrawer.h"
#include "engine/backends/sdl_gl/detail/MeshLibrary.h"
#include "engine/backends/sdl_gl/detail/MiniMapLayer.h"
#include "engine/backends/sdl_gl/detail/PassClock.h"
#include "engine/backends/sdl_gl/detail/SceneShaders.h"
#include "engine/backends/sdl_gl/detail/ShaderProgram.h"
#include "engine/backends/sdl_gl/detail/ShadowMap.h"
#include "engine/render/CameraView.h"
#include "engine/render/LocalLights.h"
#include "engine/render/ShaderSources.h"

namespace engine {
class Engine;
class Light;
class MapView;
class Marker;
class SceneObject;
struct ScreenRect;
}  // namespace engine

namespace engine::sdl_gl {

// Draws the 3D world: sky, sun shadows, the scenes' mesh renderers, and the markings the scene data asks
// for (Marker: floating arrows over what is to be taken next, ground arrows, bay outlines).
class SceneDrawer {
  public:
    struct Settings {
        int shadowMapSize = 2048;
    };

    SceneDrawer(GlProfile profile, Engine& engine, PassClock& clock, Settings settings);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Gathers this frame's draw list from the scenes.
    void collect();
    // The enabled camera with the highest depth, or none.
    std::optional<CameraView> findCamera(float aspect) const;
    // Sky, shadow pass and world into the viewport of `size` pixels at `origin` of the bound framebuffer.
    void drawWorld(const CameraView& camera, glm::ivec2 size, glm::ivec2 origin = glm::ivec2(0));
    // Sky alone, for frames without a camera, into the same kind of viewport.
    void drawSkyOnly(glm::ivec2 size, glm::ivec2 origin = glm::ivec2(0));
    // A top-down view centred on the map's target, heading up, into `rect` (pixels, bottom-left origin).
    void drawMiniMap(const MapView& map, const ScreenRect& rect, glm::ivec2 framebufferSize);

    std::size_t itemCount() const { return items_.size(); }

    struct Item {
        const GpuMesh* mesh = nullptr;
        glm::mat4 model{1.0f};
        glm::mat4 normalMatrix{1.0f};
        glm::vec4 color{1.0f};
        glm::vec3 emission{0.0f};
        glm::vec3 size{1.0f};
        SceneVariant variant;  // its lighting is chosen by the pass that draws it
        bool castsShadow = true;
        glm::vec3 worldPosition{0.0f};
        glm::vec3 boundsCenter{0.0f};  // a sphere around the item in the world, for culling
        float boundsRadius = 0.0f;
        bool moving = false;  // under a rigid body, or a marking: not part of the minimap's still layer
    };
    // This frame's draw list and the world pass's camera and sun matrices (measurements and tools).
    const std::vector<Item>& items() const { return items_; }
    const glm::mat4& lastViewProjection() const { return lastViewProjection_; }
    const glm::mat4& lastLightViewProjection() const { return lastLightViewProjection_; }
    bool lastShadows() const { return lastShadows_; }

  private:
    struct Sun {
        glm::vec3 direction{0.3f, -1.0f, 0.4f};  // the way the light travels
        glm::vec3 color{0.0f};
        bool shadows = false;
    };

    void collectObject(SceneObject& object, const glm::mat4& parentWorld, bool parentHighlighted,
                       bool parentMoving);
    void addLocalLight(const Light& light, const glm::mat4& world);
    void addMarking(SceneObject& object, const Marker& marker, const glm::mat4& world);
    void addFloatingArrow(SceneObject& object, const glm::mat4& world);
    void addGroundArrow(SceneObject& object, const glm::mat4& world);
    void addBayOutline(SceneObject& object, const glm::mat4& world, float glow);
    Item& addItem(const std::string& mesh, const glm::mat4& world, const glm::vec3& size,
                  const glm::vec4& color, const glm::vec3& emission, SurfacePattern pattern, bool highlight,
                  bool castsShadow);
    Sun findSun() const;
    glm::mat4 shadowViewProjection(const Sun& sun, const CameraView& camera) const;
    void drawShadowPass(const glm::mat4& lightViewProj);
    void drawSky(const CameraView& camera, const Sun& sun);
    enum class ItemSet { All, Still, Moving };
    // What one pass of scene items draws with: the camera, the sun, the lighting of its variants, the
    // height above which items are left out (the minimap looks under roofs), and which items.
    struct Pass {
        const CameraView& camera;
        const Sun& sun;
        glm::mat4 lightViewProj{1.0f};
        SceneLighting lighting = SceneLighting::Sun;
        float maxHeight = 1e9f;
        ItemSet set = ItemSet::All;
    };
    // A fingerprint of the still items under `maxHeight`: what the minimap's layer shows.
    std::uint64_t stillSignature(float maxHeight) const;
    // Draws the still items under `maxHeight` from straight above into the minimap's layer.
    void drawStillLayer(std::uint64_t signature, float maxHeight, const Sun& sun);
    void drawLayerInto(const CameraView& view);
    // Indices of the items the pass sees (inside its view, not too high), opaque or see-through.
    void gatherVisible(const Pass& pass, bool seeThrough);
    void bindShadowMap(const Pass& pass);
    void drawOpaque(const Pass& pass);
    void drawSeeThrough(const Pass& pass);
    // Switches to the item's variant for the pass (setting the pass's uniforms the first time the pass
    // uses that program); false when the variant does not build.
    bool useVariant(const Pass& pass, const Item& item);
    void setPassUniforms(ShaderProgram& s, const Pass& pass);
    void setItemUniforms(ShaderProgram& s, const Item& item);
    void drawItem(const Item& item);
    ShaderProgram& skyShader(bool night);
    ShaderProgram& layerShader();
    ShaderProgram& shadowShader();
    bool night() const;
    bool lowGraphics() const;

    Engine& engine_;
    PassClock& clock_;
    GlProfile profile_;
    Settings settings_;
    std::unique_ptr<ShaderProgram> shadowShader_;   // built on first use, like the variants
    std::unique_ptr<ShaderProgram> skyShaders_[2];  // day, night
    std::unique_ptr<ShaderProgram> layerShader_;
    MiniMapLayer layer_;
    glm::mat4 layerViewProj_{1.0f};
    ShaderProgram* current_ = nullptr;            // the variant in use in this pass
    std::vector<const ShaderProgram*> prepared_;  // variants given this pass's uniforms
    std::unique_ptr<ShadowMap> shadowMap_;        // made by the first shadow pass
    MeshLibrary meshes_;
    SceneShaders sceneShaders_;
    EffectsDrawer effects_;
    GLuint emptyVao_ = 0;
    std::vector<Item> items_;
    LocalLights localLights_;             // this frame's point and spot lights
    LocalLights::Packed chosenLights_{};  // the few the night pass draws
    std::vector<std::size_t> order_;
    glm::mat4 lastViewProjection_{1.0f};
    glm::mat4 lastLightViewProjection_{1.0f};
    bool lastShadows_ = false;
};

}  // namespace engine::sdl_gl
