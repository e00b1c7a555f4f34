/*
 * Turns the scene tree into a flat list of items once per frame and draws that list several ways:
 * into a shadow map, as the world, and from above as the minimap. collect() has to run first,
 * since the world and the map read the same items and local lights. A pass names a camera,
 * lighting, height limit and set of items; its opaque items are drawn before its see-through ones.
 * The minimap keeps still items in a cached layer, redrawn when their signature changes, and draws
 * only the moving ones live.
 */
#include "engine/backends/sdl_gl/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Light.h"
#include "engine/render/MapView.h"
#include "engine/render/Marker.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderSources.h"
#include "engine/ui/UiSystem.h"

namespace engine::sdl_gl {

namespace {

// For renderers without a material.
constexpr glm::vec4 kDefaultColor{0.7f, 0.7f, 0.72f, 1.0f};
// Stands in when the render settings have no skybox material; it is bright enough to count as day.
constexpr glm::vec3 kDaySky{0.42f, 0.64f, 0.92f};
constexpr glm::vec4 kMarkerColor{1.0f, 0.78f, 0.1f, 1.0f};
// An alpha of 0.9 sends paint through the blended pass. addBayOutline() raises it to 1 for its
// lines, which makes them opaque.
constexpr glm::vec4 kPaintColor{0.96f, 0.96f, 0.94f, 0.9f};
constexpr glm::vec4 kBayFill{1.0f, 0.85f, 0.2f, 0.3f};
constexpr glm::vec3 kMapGround{0.16f, 0.22f, 0.17f};  // the minimap where nothing is
constexpr float kDecalLift = 0.05f;  // markings sit above road and lot surfaces a few centimetres thick

// Names must match exactly, case included. An unknown or empty name gives a plain surface, without
// a warning.
SurfacePattern patternOf(std::string_view name) {
    static const std::pair<std::string_view, SurfacePattern> table[] = {
        {"stripes", SurfacePattern::Stripes},
        {"checker", SurfacePattern::Checker},
        {"hazard", SurfacePattern::Hazard},
        {"arrow", SurfacePattern::Arrow},
        {"road", SurfacePattern::Road},
        {"bay", SurfacePattern::Bay},
        {"grass", SurfacePattern::Grass},
        {"zebra", SurfacePattern::Zebra},
        {"dashed", SurfacePattern::Dashed},
        {"concrete", SurfacePattern::Concrete},
        {"kerb", SurfacePattern::Kerb},
        {"facade", SurfacePattern::Facade},
        {"facade_lit", SurfacePattern::FacadeLit},
        {"foliage", SurfacePattern::Foliage},
        {"worn_paint", SurfacePattern::WornPaint},
        {"painted_arrow", SurfacePattern::PaintedArrow},
    };
    for (const auto& [n, p] : table) {
        if (n == name) {
            return p;
        }
    }
    return SurfacePattern::None;
}

// Whether a sphere lies at least partly inside the view volume of `viewProj` (its six planes).
float luminance(const glm::vec3& c) {
    // The weights add up to 1, so white gives 1 and kDaySky about 0.61.
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Read from right to left: scaled first, then turned, then moved, so the scale acts along the
// object's own axes.
glm::mat4 localMatrix(const SceneObject& o) {
    return glm::translate(glm::mat4(1.0f), o.localPosition()) * glm::mat4_cast(o.localRotation()) *
           glm::scale(glm::mat4(1.0f), o.localScale());
}

// The bottom centre and footprint of a trigger volume, from its box collider (or the object alone).
struct Footprint {
    glm::vec3 center;
    glm::vec2 size;
};
// `fallback` is the size to assume for an object without a box collider; its position then serves
// as the centre.
Footprint footprintOf(const SceneObject& object, const glm::mat4& world, glm::vec2 fallback) {
    if (const auto* box = object.getComponent<BoxCollider>()) {
        // Half the height below the box's centre, in the object's own space: a box 2 high centred
        // at y 1 has its bottom at y 0.
        const glm::vec3 bottom = box->center - glm::vec3(0.0f, box->size.y * 0.5f, 0.0f);
        return {glm::vec3(world * glm::vec4(bottom, 1.0f)), {box->size.x, box->size.z}};
    }
    return {glm::vec3(world[3]), fallback};
}

// Brings the three axes back to length 1 and keeps rotation and position, so the sizes that
// markings pass to addItem() are not stretched by the object's scale. Each axis needs a length
// above zero to be normalised.
glm::mat4 withoutScale(const glm::mat4& world) {
    glm::mat4 m(1.0f);
    for (int c = 0; c < 3; ++c) {
        m[c] = glm::vec4(glm::normalize(glm::vec3(world[c])), 0.0f);
    }
    m[3] = world[3];
    return m;
}

}  // namespace

SceneDrawer::SceneDrawer(GlProfile profile, Engine& engine, PassClock& clock, Settings settings)
    : engine_(engine),
      clock_(clock),
      profile_(profile),
      settings_(settings),
      meshes_([&engine](const std::string& name) {
          engine.log().warning("renderer: unknown mesh \"" + name + "\", drawn as a box");
      }),
      sceneShaders_(profile, [&engine](const std::string& why) { engine.log().warning("renderer: " + why); }),
      effects_(profile, clock) {
    // The core profile refuses to draw without a bound vertex array. The sky and the map layer use
    // no vertex data, so they bind this empty one.
    glGenVertexArrays(1, &emptyVao_);
}

SceneDrawer::~SceneDrawer() {
    glDeleteVertexArrays(1, &emptyVao_);
}

// Rebuilds both lists from nothing, the persistent scene first. Without an active scene, the
// persistent one is still drawn.
void SceneDrawer::collect() {
    items_.clear();
    localLights_.clear();
    auto walk = [this](Scene& scene) {
        for (SceneObject* root : scene.roots()) {
            collectObject(*root, glm::mat4(1.0f), false, false);
        }
    };
    walk(engine_.persistentScene());
    if (engine_.hasActiveScene()) {
        walk(engine_.activeScene());
    }
}

// Walks the tree depth first, handing each child its parent's world matrix. An inactive or
// destroyed object ends the walk there, so its children are not drawn and their lights do not
// shine.
void SceneDrawer::collectObject(SceneObject& object, const glm::mat4& parentWorld, bool parentHighlighted,
                                bool parentMoving) {
    if (!object.activeSelf() || object.isDestroyed()) {
        return;
    }
    const glm::mat4 world = parentWorld * localMatrix(object);
    const Marker* marker = object.getComponent<Marker>();
    const bool marked = marker && marker->shown();
    const bool lit = marked && marker->highlight;
    const bool highlighted = lit || parentHighlighted;
    // A rigidbody makes everything beneath it moving as well: the wheels of a car must stay out of
    // the minimap's cached layer along with its body.
    const bool moving = parentMoving || object.getComponent<Rigidbody>() != nullptr;
    for (const auto& c : object.components()) {
        if (const auto* light = dynamic_cast<const Light*>(c.get())) {
            addLocalLight(*light, world);
        }
        auto* r = dynamic_cast<MeshRenderer*>(c.get());
        if (!r || !r->enabled()) {
            continue;
        }
        const Material* m = r->material;
        // The offset is applied inside the object's own space, so it turns and scales with the
        // object.
        addItem(r->mesh, world * glm::translate(glm::mat4(1.0f), r->offset), r->size,
                m ? m->color : kDefaultColor, m ? glm::vec3(m->emission) : glm::vec3(0.0f),
                m ? patternOf(m->pattern) : SurfacePattern::None, highlighted, true)
            .moving = moving || highlighted;  // a highlight's bands run with time
    }
    if (marked) {
        // One marking can add several items, so all those from this index on are treated alike. An
        // index stays good when the vector grows; a pointer would not.
        const std::size_t first = items_.size();
        addMarking(object, *marker, world);
        for (std::size_t i = first; i < items_.size(); ++i) {
            items_[i].moving = true;  // markings bob, turn, and come and go with the level's progress
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        // Children receive this object's own highlight, not one it inherited, so a highlight
        // reaches direct children and stops there. Movement is passed all the way down.
        collectObject(*object.child(i), world, lit, moving);
    }
}

// Directional lights are left out because findSun() deals with them. The rest are only gathered
// here; at night drawWorld() chooses which of them count.
void SceneDrawer::addLocalLight(const Light& light, const glm::mat4& world) {
    if (light.kind == LightKind::Directional || !light.enabled()) {
        return;
    }
    LocalLights::Source s;
    s.position = glm::vec3(world[3]);
    const glm::vec3 axis(world[2]);
    // An object scaled to nothing along z has no usable axis and gets +z, since normalising a zero
    // vector gives NaN.
    s.direction = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0.0f, 0.0f, 1.0f);
    s.color = glm::vec3(light.color) * std::max(light.intensity, 0.0f);
    s.range = light.range;
    // An angle of 0 marks a light that is not a spot, so a real spot is kept at 1 or more and
    // cannot be mistaken for one.
    s.spotAngle = light.kind == LightKind::Spot ? std::max(light.spotAngle, 1.0f) : 0.0f;
    localLights_.add(s);
}

// Picks the drawing method by the marker's shape name; a name not known here draws nothing. The
// bay outline stands apart from the table because it also takes the glow, which low graphics holds
// at 0.
void SceneDrawer::addMarking(SceneObject& object, const Marker& marker, const glm::mat4& world) {
    using Draw = void (SceneDrawer::*)(SceneObject&, const glm::mat4&);
    static const std::pair<std::string_view, Draw> table[] = {
        {"floatingArrow", &SceneDrawer::addFloatingArrow},
        {"groundArrow", &SceneDrawer::addGroundArrow},
    };
    if (marker.shape == "bayOutline") {
        addBayOutline(object, world, lowGraphics() ? 0.0f : marker.glow);
    }
    for (const auto& [name, draw] : table) {
        if (name == marker.shape) {
            (this->*draw)(object, world);
        }
    }
}

void SceneDrawer::addFloatingArrow(SceneObject& object, const glm::mat4& world) {
    // Bobs and turns above the object: seen from afar and on the minimap.
    const float t = static_cast<float>(engine_.time().unscaledTime);
    // Height of the object's top when it has no box collider to tell.
    float top = 2.5f;
    if (const auto* box = object.getComponent<BoxCollider>()) {
        top = box->center.y + box->size.y * 0.5f;
    }
    // With the default top the arrow hovers around 3.9 above the object's origin and swings
    // between 3.55 and 4.25.
    const glm::vec3 at = glm::vec3(world[3]) + glm::vec3(0.0f, top + 1.4f + 0.35f * std::sin(t * 3.0f), 0.0f);
    // From right to left: tipped by 90 degrees about x, so that the mesh's +z points down, then
    // spun about the vertical, then moved into place. Spinning before tipping would make the arrow
    // roll.
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), at) *
                        glm::rotate(glm::mat4(1.0f), t * 1.5f, glm::vec3(0.0f, 1.0f, 0.0f)) *
                        glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    addItem("arrow", m, {1.4f, 0.35f, 1.8f}, kMarkerColor, glm::vec3(0.45f, 0.32f, 0.02f),
            SurfacePattern::None, false, true);
}

void SceneDrawer::addGroundArrow(SceneObject& object, const glm::mat4& world) {
    const Footprint f = footprintOf(object, world, {2.0f, 3.0f});
    glm::mat4 m = withoutScale(world);
    // The extra centimetre keeps the arrow above a bay fill at the same spot; at equal heights the
    // two would flicker.
    m[3] = glm::vec4(f.center + glm::vec3(0.0f, kDecalLift + 0.01f, 0.0f), 1.0f);
    // A share of the footprint, but capped: the fallback of 2 by 3 gives 1.2 by 2.4, while a bay
    // of 3 by 5.5 hits both caps at 1.8 by 2.6.
    addItem("arrow", m, {std::min(f.size.x * 0.6f, 1.8f), 0.02f, std::min(f.size.y * 0.8f, 2.6f)},
            kPaintColor, glm::vec3(0.15f), SurfacePattern::None, false, false);
}

void SceneDrawer::addBayOutline(SceneObject& object, const glm::mat4& world, float glow) {
    // The bay's outline and a light fill, painted on the ground under the object. While the vehicle
    // settles in it (`glow` above 0) the outline shines and pulses, brighter as the bay fills.
    const Footprint f = footprintOf(object, world, {3.0f, 5.5f});
    glm::mat4 base = withoutScale(world);
    base[3] = glm::vec4(f.center + glm::vec3(0.0f, kDecalLift, 0.0f), 1.0f);
    const glm::vec2 h = f.size * 0.5f;
    // The lines widen from 0.14 to 0.20 as the glow goes from 0 to 1.
    const float line = 0.14f + 0.06f * glow;
    // Swings between half the glow and all of it, so the shine never goes out while there is glow.
    // At glow 0 it stays 0.
    const float pulse =
        glow * (0.75f + 0.25f * std::sin(static_cast<float>(engine_.time().unscaledTime) * 9.0f));
    // Alpha is 1 at both ends of the mix, so the lines are opaque items while the fill below them
    // is blended.
    const glm::vec4 lineColor = glm::mix(glm::vec4(glm::vec3(kPaintColor), 1.0f), kMarkerColor, glow);
    const glm::vec3 lineGlow = glm::mix(glm::vec3(0.2f), glm::vec3(1.2f, 0.9f, 0.2f), pulse);
    // The fill's alpha runs from 0.3 without glow to 0.55 at full glow, which keeps the ground
    // visible through it.
    addItem("plane", base, {f.size.x, 1.0f, f.size.y}, kBayFill + glm::vec4(0.0f, 0.0f, 0.0f, 0.25f * glow),
            glm::vec3(0.1f, 0.08f, 0.0f) + glm::vec3(0.5f, 0.4f, 0.05f) * pulse, SurfacePattern::None, false,
            false);
    // Left, right and +z sides; the -z side stays open. Each line is moved in by half its width so
    // that its outer edge lies on the footprint's edge: a bay 3 wide with lines of 0.14 has its
    // left line centred at -1.43.
    const std::pair<glm::vec3, glm::vec3> lines[] = {
        {{-h.x + line * 0.5f, 0.0f, 0.0f}, {line, 0.03f, f.size.y}},
        {{h.x - line * 0.5f, 0.0f, 0.0f}, {line, 0.03f, f.size.y}},
        {{0.0f, 0.0f, h.y - line * 0.5f}, {f.size.x, 0.03f, line}},
    };
    for (const auto& [offset, size] : lines) {
        addItem("box", base * glm::translate(glm::mat4(1.0f), offset), size, lineColor, lineGlow,
                SurfacePattern::None, false, false);
    }
}

// Works out once everything that the passes need for an item. The returned reference points into
// items_, so it is good only until the next item is added.
SceneDrawer::Item& SceneDrawer::addItem(const std::string& mesh, const glm::mat4& world,
                                        const glm::vec3& size, const glm::vec4& color,
                                        const glm::vec3& emission, SurfacePattern pattern, bool highlight,
                                        bool castsShadow) {
    Item item;
    // A bare pointer that the item does not own: the mesh has to stay in place in meshes_ for as
    // long as items refer to it.
    item.mesh = &meshes_.get(mesh, size);
    // A metric mesh already has its real size, so scaling it again would apply the size twice.
    item.model = item.mesh->metric ? world : world * glm::scale(glm::mat4(1.0f), size);
    // The inverse transpose keeps normals at right angles to their surface when the scale differs
    // between axes.
    item.normalMatrix = glm::mat4(glm::transpose(glm::inverse(glm::mat3(item.model))));
    item.color = color;
    item.emission = emission;
    item.size = size;
    item.variant.pattern = pattern;
    item.variant.highlight = highlight;
    // See-through items cast no shadow: the map holds only depth and would show them as solid.
    item.castsShadow = castsShadow && color.a > 0.99f;
    // The item's origin, used for the height limit and for sorting by distance. Visibility tests
    // use the bounds' centre, which may lie elsewhere.
    item.worldPosition = glm::vec3(world[3]);
    const glm::mat3 axes(item.model);
    // The longest axis decides, so the sphere still encloses an unevenly scaled mesh: axes of 2, 1
    // and 3 triple the radius.
    const float stretch = std::max({glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])});
    item.boundsCenter = glm::vec3(item.model * glm::vec4(item.mesh->center, 1.0f));
    item.boundsRadius = item.mesh->radius * stretch;
    return items_.emplace_back(item);
}

// The enabled camera with the greatest depth wins. On a tie the first one found stays, and the
// persistent scene is searched first. Nothing is returned when no camera is active, and the caller
// then has only a sky to draw.
std::optional<CameraView> SceneDrawer::findCamera(float aspect) const {
    const Camera* best = nullptr;
    auto consider = [&best](Component& c) {
        auto* cam = dynamic_cast<Camera*>(&c);
        if (cam && cam->isActiveAndEnabled() && (!best || cam->depth > best->depth)) {
            best = cam;
        }
    };
    engine_.persistentScene().forEachComponent(consider);
    if (engine_.hasActiveScene()) {
        engine_.activeScene().forEachComponent(consider);
    }
    if (!best) {
        return std::nullopt;
    }
    const SceneObject& o = best->object();
    CameraView v;
    v.position = o.position();
    v.forward = o.forward();
    v.view = CameraView::viewFrom(v.position, o.rotation());
    // The limits keep the matrix usable whatever the camera holds: an angle of 0 or 180 degrees, a
    // near plane of 0 or a far plane equal to the near one would break the perspective division.
    v.projection =
        glm::perspective(glm::radians(std::clamp(best->fieldOfView, 5.0f, 170.0f)), aspect,
                         std::max(best->nearPlane, 0.01f), std::max(best->farPlane, best->nearPlane + 1.0f));
    return v;
}

// Takes the first active directional light and ignores further ones. With none, the defaults of
// Sun stand.
SceneDrawer::Sun SceneDrawer::findSun() const {
    Sun sun;
    const Light* light = nullptr;
    auto consider = [&light](Component& c) {
        auto* l = dynamic_cast<Light*>(&c);
        if (l && !light && l->kind == LightKind::Directional && l->isActiveAndEnabled()) {
            light = l;
        }
    };
    engine_.persistentScene().forEachComponent(consider);
    if (engine_.hasActiveScene()) {
        engine_.activeScene().forEachComponent(consider);
    }
    if (light) {
        sun.direction = glm::normalize(light->object().forward());
        sun.color = glm::vec3(light->color) * std::max(light->intensity, 0.0f);
        // Needs soft shadows on the light itself, a light that shines and graphics above low.
        // drawWorld() rules shadows out at night as well.
        sun.shadows = light->shadows == ShadowType::Soft && light->intensity > 0.0f && !lowGraphics();
    }
    return sun;
}

// Builds the sun's view of a square 76 units wide placed mostly ahead of the camera, so that few
// shadow texels are spent on what lies behind it.
glm::mat4 SceneDrawer::shadowViewProjection(const Sun& sun, const CameraView& camera) const {
    constexpr float kRadius = 38.0f;
    // Only the horizontal direction counts, so looking up or down does not shift the square. A
    // camera facing straight up or down has none and falls back to +z.
    glm::vec3 flatForward(camera.forward.x, 0.0f, camera.forward.z);
    flatForward =
        glm::length(flatForward) > 1e-3f ? glm::normalize(flatForward) : glm::vec3(0.0f, 0.0f, 1.0f);
    // 38 * 0.55 puts the centre 20.9 ahead, leaving 17.1 of the square behind the camera when it
    // lines up with the view.
    glm::vec3 center = camera.position + flatForward * (kRadius * 0.55f);
    // With the sun nearly overhead, a vertical up vector would be parallel to the view direction
    // and lookAt could not build its axes.
    const glm::vec3 up =
        std::abs(sun.direction.y) > 0.98f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    glm::mat4 view = glm::lookAt(center - sun.direction * 120.0f, center, up);
    // Snap the centre to whole shadow texels so that edges do not crawl as the camera moves.
    const float texel = 2.0f * kRadius / static_cast<float>(settings_.shadowMapSize);
    // The world's origin serves as a fixed reference point. Shifting the view until it falls on a
    // whole texel makes every still point land on the same part of a texel from frame to frame.
    // With a map of 2048 texels, one covers about 0.037 units.
    glm::vec4 origin = view * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec2 snapped = glm::round(glm::vec2(origin) / texel) * texel;
    view = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * view;
    // The eye stands 120 before the centre, so the depth range of 1 to 260 reaches well to both
    // sides of it.
    return glm::ortho(-kRadius, kRadius, -kRadius, kRadius, 1.0f, 260.0f) * view;
}

ShaderProgram& SceneDrawer::shadowShader() {
    if (!shadowShader_) {
        shadowShader_ = std::make_unique<ShaderProgram>(profile_, "shadow", ShaderSources::shadowVertex(),
                                                        ShaderSources::shadowFragment());
    }
    return *shadowShader_;
}

// One program each for day and night, built when first needed and kept.
ShaderProgram& SceneDrawer::skyShader(bool night) {
    std::unique_ptr<ShaderProgram>& sky = skyShaders_[night ? 1 : 0];
    if (!sky) {
        sky = std::make_unique<ShaderProgram>(profile_, night ? "sky/night" : "sky/day",
                                              ShaderSources::skyVertex(), ShaderSources::skyFragment(night));
    }
    return *sky;
}

bool SceneDrawer::lowGraphics() const {
    return engine_.renderSettings().graphics == GraphicsQuality::Low;
}

// Judged by the brightness of the sky colour alone; no clock or light takes part. Fog, lighting,
// shadows and the choice of sky program all follow from it.
bool SceneDrawer::night() const {
    const Material* sky = engine_.renderSettings().skybox;
    return luminance(sky ? glm::vec3(sky->color) : kDaySky) < 0.25f;
}

// Writes the depth of the shadow casters as the sun sees them. It leaves the shadow map's
// framebuffer bound, so the caller has to bind its own target again.
void SceneDrawer::drawShadowPass(const glm::mat4& lightViewProj) {
    if (!shadowMap_) {
        shadowMap_ = std::make_unique<ShadowMap>(settings_.shadowMapSize);  // a night never needs it
    }
    shadowMap_->beginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Both sides of a face write depth, so thin or open meshes cast shadows whichever way they
    // face.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the sun, so that lit surfaces do not shadow
    // themselves in specks.
    glPolygonOffset(2.0f, 4.0f);
    ShaderProgram& shader = shadowShader();
    shader.use();
    shader.set("uLightViewProj", lightViewProj);
    for (const Item& item : items_) {
        // Only what the sun's view holds can cast a shadow into the map.
        if (item.castsShadow && sphereInView(lightViewProj, item.boundsCenter, item.boundsRadius)) {
            shader.set("uModel", item.model);
            drawItem(item);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneDrawer::drawSky(const CameraView& camera, const Sun& sun) {
    // Drawn after the opaque world on the far plane: only the pixels that nothing covers run the sky.
    const Material* sky = engine_.renderSettings().skybox;
    const glm::vec3 color = sky ? glm::vec3(sky->color) : kDaySky;
    glm::mat4 rotationOnly = camera.view;
    // Dropping the camera's translation leaves only its rotation, so the sky stays infinitely far
    // away however far the camera moves.
    rotationOnly[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the same depth as the cleared buffer, so a strict less-than test would
    // reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    ShaderProgram& shader = skyShader(luminance(color) < 0.25f);
    shader.use();
    shader.set("uInvViewProj", glm::inverse(camera.projection * rotationOnly));
    shader.set("uSkyColor", color);
    shader.set("uSunDir", sun.direction);
    shader.set("uSunColor", sun.color);
    glBindVertexArray(emptyVao_);
    // A single triangle without vertex data; the vertex shader has to make its corners from the
    // vertex index.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    clock_.countDraw();
    // Put back because glClear obeys this mask too: left off, later depth clears would do nothing.
    glDepthMask(GL_TRUE);
}

void SceneDrawer::drawItem(const Item& item) {
    MeshLibrary::draw(*item.mesh);
    clock_.countDraw();
}

// Sets what stays the same for a whole pass. useVariant() calls it once per program and pass, as
// uniform values stay with their program.
void SceneDrawer::setPassUniforms(ShaderProgram& s, const Pass& pass) {
    const bool dark = night();
    const Material* sky = engine_.renderSettings().skybox;
    const glm::vec3 skyColor = sky ? glm::vec3(sky->color) : kDaySky;
    s.set("uViewProj", pass.camera.viewProjection());
    s.set("uLightViewProj", pass.lightViewProj);
    s.set("uLightDir", pass.sun.direction);
    s.set("uLightColor", pass.sun.color);
    s.set("uAmbient", glm::vec3(engine_.renderSettings().ambientSkyColor));
    s.set("uShadowTexel", 1.0f / static_cast<float>(settings_.shadowMapSize));
    // Texture unit 0, the one that bindShadowMap() fills.
    s.set("uShadowMap", 0);
    s.set("uCameraPos", pass.camera.position);
    // Fog is the sky colour drawn towards white, by 45 percent in daylight but only 12 at night,
    // when pale fog would glow. By night it is also three times as dense.
    s.set("uFogColor", glm::mix(skyColor, glm::vec3(1.0f), dark ? 0.12f : 0.45f));
    s.set("uFogDensity", dark ? 0.012f : 0.004f);
    s.set("uTime", static_cast<float>(engine_.time().unscaledTime));
    if (pass.lighting == SceneLighting::Night) {
        constexpr int n = LocalLights::kMax;
        // The arrays are sent whole from the address of their first element. drawWorld() must have
        // chosen the lights before a night pass begins.
        glUniform4fv(s.uniform("uLightPosRange"), n, &chosenLights_.positionRange[0].x);
        glUniform4fv(s.uniform("uLightColorInner"), n, &chosenLights_.colorInner[0].x);
        glUniform4fv(s.uniform("uLightDirOuter"), n, &chosenLights_.directionOuter[0].x);
    }
}

void SceneDrawer::setItemUniforms(ShaderProgram& s, const Item& item) {
    s.set("uModel", item.model);
    s.set("uNormalMatrix", item.normalMatrix);
    s.set("uColor", item.color);
    s.set("uEmission", item.emission);
    s.set("uSize", item.size);
    // Together these turn mesh coordinates into metres and into shares of the item's size. For a
    // size of (4, 1, 2), a unit mesh gets (4, 1, 2) and (1, 1, 1); a metric mesh gets (1, 1, 1)
    // and (0.25, 1, 0.5).
    s.set("uMetresPerUnit", item.mesh->metric ? glm::vec3(1.0f) : item.size);
    s.set("uUnitPerMesh", item.mesh->metric ? 1.0f / item.size : glm::vec3(1.0f));
}

// Finds the program for an item under this pass's lighting and sets its uniforms. False means that
// there is no such program, and the caller leaves the item out.
bool SceneDrawer::useVariant(const Pass& pass, const Item& item) {
    // A copy, because the same item is drawn by other passes under other lighting.
    SceneVariant variant = item.variant;
    variant.lighting = pass.lighting;
    if (pass.lighting == SceneLighting::Night && variant.pattern == SurfacePattern::Facade) {
        variant.pattern = SurfacePattern::FacadeLit;  // by night some windows are lit
    }
    ShaderProgram* program = sceneShaders_.get(variant);
    if (!program) {
        return false;
    }
    if (program != current_) {
        program->use();
        current_ = program;
        if (std::find(prepared_.begin(), prepared_.end(), program) == prepared_.end()) {
            setPassUniforms(*program, pass);
            prepared_.push_back(program);
        }
    }
    setItemUniforms(*program, item);
    return true;
}

// Fills order_ with indices into items_, overwriting the previous selection. An item is tested for
// set, height, transparency and then view, with the sphere test last because it costs most.
void SceneDrawer::gatherVisible(const Pass& pass, bool seeThrough) {
    const glm::mat4 viewProj = pass.camera.viewProjection();
    order_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        // For Still and Moving the two comparisons have to agree: a moving item matches only
        // Moving, a still one only Still.
        const bool inSet = pass.set == ItemSet::All || item.moving == (pass.set == ItemSet::Moving);
        if (inSet && item.worldPosition.y <= pass.maxHeight && (item.color.a < 0.99f) == seeThrough &&
            sphereInView(viewProj, item.boundsCenter, item.boundsRadius)) {
            order_.push_back(i);
        }
    }
}

void SceneDrawer::bindShadowMap(const Pass& pass) {
    if (pass.lighting == SceneLighting::SunShadowed && shadowMap_) {
        shadowMap_->bindTexture(0);
    } else {
        // Unit 0 is emptied because drawLayerInto() leaves the map layer's texture there, and
        // sampling a texture while drawing into it is undefined.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

void SceneDrawer::drawOpaque(const Pass& pass) {
    current_ = nullptr;
    // A new pass has new values, so every program must be given them again. drawSeeThrough() does
    // not clear this list and therefore has to follow drawOpaque() with the same pass.
    prepared_.clear();
    bindShadowMap(pass);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the z flip of the view mirrors the meshes' counter-clockwise faces
    glDisable(GL_BLEND);
    gatherVisible(pass, false);
    // Grouped by variant, so that each program is switched to once.
    std::stable_sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
        return items_[a].variant.key() < items_[b].variant.key();
    });
    for (std::size_t i : order_) {
        if (useVariant(pass, items_[i])) {
            drawItem(items_[i]);
        }
    }
}

void SceneDrawer::drawSeeThrough(const Pass& pass) {
    // Far to near, blended, without writing depth.
    gatherVisible(pass, true);
    const glm::vec3 eye = pass.camera.position;
    // Distances run from the eye to each item's origin. Blending depends on order: a nearer pane
    // has to be mixed over what is already behind it.
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        return glm::distance(items_[a].worldPosition, eye) > glm::distance(items_[b].worldPosition, eye);
    });
    bindShadowMap(pass);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on, so solid things still hide these items, but they do not hide one
    // another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (std::size_t i : order_) {
        if (useVariant(pass, items_[i])) {
            drawItem(items_[i]);
        }
    }
    // Restored so that later depth clears and opaque drawing work again.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws the 3D view into whichever framebuffer is bound on entry, within the rectangle given by
// `origin` and `size`. The shadow map comes first because the world samples it; see-through items
// come after the sky so that it shows through them.
void SceneDrawer::drawWorld(const CameraView& camera, glm::ivec2 size, glm::ivec2 origin) {
    const Sun sun = findSun();
    // By night the sun is the moon (no shadows) and the nearest lamps and headlights light the world.
    const bool dark = night();
    const bool shadows = sun.shadows && !dark;
    const glm::mat4 lightViewProj = shadowViewProjection(sun, camera);
    lastViewProjection_ = camera.viewProjection();
    lastLightViewProjection_ = lightViewProj;
    lastShadows_ = shadows;
    GLint target = 0;
    // The caller may have bound the window, the game's framebuffer or the scaled one, so the
    // binding is asked for instead of assumed.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    if (shadows) {
        drawShadowPass(lightViewProj);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        clock_.mark("shadows");
    }
    // Set after the shadow pass, which draws at the map's own size.
    glViewport(origin.x, origin.y, size.x, size.y);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (dark) {
        chosenLights_ = localLights_.choose(camera.viewProjection(), camera.position);
    }
    const SceneLighting lighting = dark      ? SceneLighting::Night
                                   : shadows ? SceneLighting::SunShadowed
                                             : SceneLighting::Sun;
    const Pass pass{camera, sun, lightViewProj, lighting};
    drawOpaque(pass);
    clock_.mark("world");
    drawSky(camera, sun);
    clock_.mark("sky");
    drawSeeThrough(pass);
    clock_.mark("world");
    if (!lowGraphics()) {
        const glm::vec3 ambient(engine_.renderSettings().ambientSkyColor);
        // Effects get one flat light, the ambient colour plus 70 percent of the sun's, held to 1
        // per channel. Low graphics leaves effects out altogether.
        effects_.draw(engine_.effects(), camera, glm::min(glm::vec3(1.0f), ambient + sun.color * 0.7f));
        clock_.mark("effects");
    }
}

// For a frame without a camera: a fixed 60 degree view is enough, since the sky depends on
// direction alone.
void SceneDrawer::drawSkyOnly(glm::ivec2 size, glm::ivec2 origin) {
    glViewport(origin.x, origin.y, size.x, size.y);
    CameraView v;
    v.projection =
        glm::perspective(glm::radians(60.0f),
                         static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1)), 0.1f, 100.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawSky(v, findSun());
}

ShaderProgram& SceneDrawer::layerShader() {
    if (!layerShader_) {
        layerShader_ = std::make_unique<ShaderProgram>(profile_, "map layer", ShaderSources::mapLayerVertex(),
                                                       ShaderSources::mapLayerFragment());
    }
    return *layerShader_;
}

// Two frames with the same value can share one cached layer. The height limit counts only through
// the items it lets in, so a change of limit that adds or drops nothing keeps the layer.
std::uint64_t SceneDrawer::stillSignature(float maxHeight) const {
    // FNV-1a over what each still item looks like and where it stands.
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) {
            hash = (hash ^ p[i]) * 1099511628211ull;
        }
    };
    for (const Item& item : items_) {
        if (!item.moving && item.worldPosition.y <= maxHeight) {
            // The mesh goes in by address, not by content, so a signature means something only
            // within one run.
            mix(&item.mesh, sizeof item.mesh);
            mix(&item.model, sizeof item.model);
            mix(&item.color, sizeof item.color);
            mix(&item.variant, sizeof item.variant);
        }
    }
    return hash;
}

// Draws the still items from straight above into the cached layer, framed to hold all of them, not
// just the part the map shows. The map can then move and turn without a redraw. The layer's
// framebuffer stays bound for the caller to replace.
void SceneDrawer::drawStillLayer(std::uint64_t signature, float maxHeight, const Sun& sun) {
    glm::vec2 lo(1e9f);
    glm::vec2 hi(-1e9f);
    for (const Item& item : items_) {
        if (!item.moving && item.worldPosition.y <= maxHeight) {
            const glm::vec2 c(item.boundsCenter.x, item.boundsCenter.z);
            lo = glm::min(lo, c - item.boundsRadius);
            hi = glm::max(hi, c + item.boundsRadius);
        }
    }
    // With no still items the bounds are still inside out. They collapse to the origin, which
    // leaves an empty square of ground 4 wide.
    if (lo.x > hi.x) {
        lo = hi = glm::vec2(0.0f);
    }
    const glm::vec2 middle = (lo + hi) * 0.5f;
    // A square around the longer side with a margin of 2: bounds of 80 by 50 give a half size of
    // 42.
    const float half = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f + 2.0f;
    CameraView v;
    v.position = glm::vec3(middle.x, maxHeight + 150.0f, middle.y);
    v.forward = glm::vec3(0.0f, -1.0f, 0.0f);
    v.view =
        CameraView::viewFrom(v.position, CameraView::lookRotation(v.forward, glm::vec3(0.0f, 0.0f, 1.0f)));
    v.projection = glm::ortho(-half, half, -half, half, 1.0f, 400.0f);
    // Kept for drawLayerInto(), which needs it in later frames when the layer is not redrawn.
    layerViewProj_ = v.viewProjection();
    layer_.begin(signature, kMapGround);
    const Pass pass{v, sun, glm::mat4(1.0f), SceneLighting::Flat, maxHeight, ItemSet::Still};
    drawOpaque(pass);
    drawSeeThrough(pass);
}

void SceneDrawer::drawLayerInto(const CameraView& view) {
    // Where the viewport's corners fall on the layer: from the map's view into the world, then into the
    // layer's (both look straight down, so any height will do).
    const glm::mat4 toLayer = layerViewProj_ * glm::inverse(view.viewProjection());
    glm::vec2 uv[4];
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks left or right and bit 1 bottom or top, giving (-1,-1), (1,-1), (-1,1),
        // (1,1): the order a triangle strip needs.
        const glm::vec4 corner(float(i & 1) * 2.0f - 1.0f, float(i >> 1) * 2.0f - 1.0f, 0.0f, 1.0f);
        const glm::vec4 p = toLayer * corner;
        // Clip space runs from -1 to 1 and textures from 0 to 1, hence the half and the shift.
        uv[i] = glm::vec2(p) / p.w * 0.5f + 0.5f;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    ShaderProgram& shader = layerShader();
    shader.use();
    glUniform2fv(shader.uniform("uUv"), 4, &uv[0].x);
    shader.set("uLayer", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, layer_.texture());
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    clock_.countDraw();
}

// Called in the middle of the UI's drawing, so it works inside `rect` only and puts the
// framebuffer and viewport back before it returns.
void SceneDrawer::drawMiniMap(const MapView& map, const ScreenRect& rect, glm::ivec2 framebufferSize) {
    clock_.mark("hud");  // the UI drawn before the map
    // Rounded outwards to whole pixels: from 10.4 to 110.2 the map covers 10 to 111, so no partly
    // covered edge is left out.
    const glm::ivec2 lo = glm::ivec2(glm::floor(rect.min));
    const glm::ivec2 size = glm::ivec2(glm::ceil(rect.max)) - lo;
    if (size.x <= 1 || size.y <= 1) {
        return;
    }
    // Without an active target the map looks at the world's origin with +z up.
    glm::vec3 center(0.0f);
    glm::vec3 heading(0.0f, 0.0f, 1.0f);
    if (map.target && map.target->activeInHierarchy()) {
        center = map.target->position();
        const glm::vec3 f = map.target->forward();
        // A target pointing straight up or down has no heading on the map, so the default stays.
        if (glm::length(glm::vec2(f.x, f.z)) > 1e-3f) {
            heading = glm::normalize(glm::vec3(f.x, 0.0f, f.z));
        }
    }
    CameraView v;
    v.position = center + glm::vec3(0.0f, 150.0f, 0.0f);
    v.forward = glm::vec3(0.0f, -1.0f, 0.0f);
    v.view = CameraView::viewFrom(v.position, CameraView::lookRotation(v.forward, heading));
    // The view size is the height of the map in the world; the width follows from the shape: 60
    // with an aspect of 1.5 shows 90 by 60.
    const float half = std::max(map.viewSizeMetres, 1.0f) * 0.5f;
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    v.projection = glm::ortho(-half * aspect, half * aspect, -half, half, 1.0f, 400.0f);
    const Sun sun = findSun();
    // The map looks under roofs: nothing higher than a storey above the target. Whole metres, so that a
    // car rocking on its springs does not draw the layer again.
    const float maxHeight = std::floor(center.y) + 8.0f;
    const std::uint64_t signature = stillSignature(maxHeight);
    // The costly part runs only when still items have changed. Drawing the layer binds its own
    // framebuffer, so the UI's target is remembered and bound again.
    if (!layer_.holds(signature)) {
        GLint target = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
        drawStillLayer(signature, maxHeight, sun);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
    // glClear ignores the viewport but obeys the scissor; without it the depth of the whole frame
    // would be cleared. It also cuts off the items that reach over the map's edge.
    glEnable(GL_SCISSOR_TEST);
    glScissor(lo.x, lo.y, size.x, size.y);
    glViewport(lo.x, lo.y, size.x, size.y);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawLayerInto(v);
    // The layer writes no depth, so moving items lie on top of every still one, whatever their
    // heights.
    const Pass pass{v, sun, glm::mat4(1.0f), SceneLighting::Flat, maxHeight, ItemSet::Moving};
    drawOpaque(pass);
    drawSeeThrough(pass);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    clock_.mark("minimap");
}

}  // namespace engine::sdl_gl
