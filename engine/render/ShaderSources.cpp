/*
 * Holds the GLSL text for the scene, shadow, sky, map layer and UI passes. Most of it is fixed
 * strings; the scene fragment shader is assembled per SceneVariant from shared declarations, one
 * pattern body, one lighting block and a common main, and the sky has a day and a night form. The
 * vertex and fragment strings of a pass are tied together by the names and types of their in and
 * out variables, so both sides change together. No string has a #version line, so one must be put
 * in front before compiling.
 */
#include "engine/render/ShaderSources.h"

#include <iterator>

#include "engine/render/LocalLights.h"

namespace engine {

const char* ShaderSources::sceneVertex() {
    // Position is carried in three forms: world space for light and fog, metres for pattern
    // spacing, and mesh units for shapes that fit the face. For a mesh 4 m wide, a corner at x =
    // 0.5 in a unit mesh needs factors 4 and 1, and a corner at x = 2 in a metric mesh needs 1 and
    // 0.25; both arrive as 2 m and 0.5 units. The local normal stays untransformed so that
    // patterns follow the object's own faces when it turns.
    return R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTint;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uMetresPerUnit;
uniform vec3 uUnitPerMesh;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vTint;
out vec3 vMetres;
out vec3 vUnit;
out vec3 vLocalNormal;
out vec4 vLightClip;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vTint = aTint;
    vMetres = aPosition * uMetresPerUnit;
    vUnit = aPosition * uUnitPerMesh;
    vLocalNormal = aNormal;
    vLightClip = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)GLSL";
}

namespace {

// What every scene variant shares: inputs, the noise and face helpers the patterns use, the sun's light.
constexpr const char* kSceneCommon = R"GLSL(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vTint;
in vec3 vMetres;
in vec3 vUnit;
in vec3 vLocalNormal;
in vec4 vLightClip;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uTime;
uniform vec3 uSize;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;

float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
// In-plane coordinates of the face the fragment lies on (top faces use x and z).
vec2 facePlane(vec3 p, vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return p.zy;
    return p.xy;
}
bool isTop(vec3 n) { return n.y > 0.7; }
const vec3 kPaint = vec3(0.96, 0.96, 0.94);
const vec3 kWornTo = vec3(0.27, 0.28, 0.3);  // paint worn through to the asphalt under it
// Set by a pattern for the share of its colour that glows of itself (lit windows by night).
float patternGlow = 0.0;
float wear(vec2 m) { return smoothstep(0.6, 0.82, noise(m * vec2(4.0, 1.4))) * 0.85; }
)GLSL";

// The body of `vec3 pattern(vec3 base, vec2 m, vec2 u, vec2 extent)` for each surface pattern: `m` is the
// face's in-plane position in metres, `u` in mesh units (-0.5..0.5 across the face), `extent` the face's
// size in metres. Index = SurfacePattern.
constexpr const char* kPatterns[] = {
    /* None */ "return base;",
    /* Stripes */ "return mix(base, kPaint, step(0.5, fract((m.x + m.y) / 0.9)));",
    /* Checker */
    "return mix(base, vec3(0.06), step(0.5, fract(m.x * 0.5)) == step(0.5, fract(m.y * 0.5)) ? 1.0 : 0.0);",
    /* Hazard */ "return mix(base, vec3(0.08), step(0.5, fract((m.x + m.y) / 0.9)));",
    /* Arrow */ R"GLSL(
    if (!isTop(vLocalNormal)) return base;
    bool shaft = abs(u.x) < 0.12 && u.y > -0.42 && u.y < 0.06;
    bool head = u.y >= 0.0 && u.y < 0.42 && abs(u.x) < (0.42 - u.y) * 1.05;
    return (shaft || head) ? kPaint : base;)GLSL",
    /* Road */ R"GLSL(
    vec3 c = base * (0.86 + 0.14 * noise(m * 3.0) + 0.12 * noise(m * 0.31));
    if (!isTop(vLocalNormal)) return c;
    float edge = (0.5 - abs(u.x)) * extent.x;
    if (edge > 0.25 && edge < 0.4) return mix(kPaint, c, wear(m));
    if (extent.x > 5.0 && abs(m.x) < 0.07 && fract(m.y / 6.0) < 0.5) return mix(vec3(0.95, 0.8, 0.2), c, wear(m));
    return c;)GLSL",
    /* Bay */ R"GLSL(
    if (!isTop(vLocalNormal)) return base;
    float edge = min((0.5 - abs(u.x)) * extent.x, (0.5 - abs(u.y)) * extent.y);
    return edge < 0.14 ? mix(kPaint, base, wear(m)) : base;)GLSL",
    /* Grass */ R"GLSL(
    float mown = isTop(vLocalNormal) ? 0.05 * step(0.5, fract(m.x / 5.0)) : 0.0;
    return base * (0.78 + mown + 0.25 * noise(m * 1.3) + 0.1 * noise(m * 9.0));)GLSL",
    /* Zebra */ "return isTop(vLocalNormal) ? mix(base, kPaint, step(0.5, fract(m.x / 1.0))) : base;",
    /* Dashed */ "return (isTop(vLocalNormal) && abs(m.x) < 0.07 && fract(m.y / 4.0) < 0.5) ? kPaint : base;",
    /* Concrete */ R"GLSL(
    vec3 c = base * (0.88 + 0.14 * noise(m * 2.3) + 0.06 * noise(m * 11.0));
    vec2 joint = abs(fract(m / 3.0) - 0.5);
    return max(joint.x, joint.y) > 0.49 ? c * 0.8 : c;)GLSL",
    /* Kerb */ R"GLSL(
    float along = extent.x > extent.y ? m.x : m.y;
    vec3 c = base * (0.9 + 0.12 * noise(m * 4.0));
    return fract(along) < 0.04 ? c * 0.72 : c;)GLSL",
    /* Facade */ R"GLSL(
    if (abs(vLocalNormal.y) > 0.5) return base;
    vec2 cell = fract(m / 3.0);
    bool pane = cell.x > 0.2 && cell.x < 0.8 && cell.y > 0.3 && cell.y < 0.82;
    return pane ? vec3(0.16, 0.2, 0.26) + 0.2 * hash(floor(m / 3.0)) : base * (0.95 + 0.05 * noise(m * 0.8));)GLSL",
    /* FacadeLit */ R"GLSL(
    if (abs(vLocalNormal.y) > 0.5) return base;
    vec2 cell = fract(m / 3.0);
    bool pane = cell.x > 0.2 && cell.x < 0.8 && cell.y > 0.3 && cell.y < 0.82;
    bool lit = hash(floor(m / 3.0) + 7.0) > 0.7;
    patternGlow = pane && lit ? 0.8 : 0.0;
    return pane ? (lit ? vec3(1.0, 0.8, 0.45) : vec3(0.06, 0.07, 0.1)) : base;)GLSL",
    /* Foliage */ R"GLSL(
    return base * (0.7 + 0.4 * noise(m * 1.9) + 0.12 * noise(m * 7.0));)GLSL",
    /* WornPaint */ "return mix(base, kWornTo, wear(m));",
    /* PaintedArrow */ R"GLSL(
    bool shaft = abs(u.x) < 0.12 && u.y > -0.42 && u.y < 0.06;
    bool head = u.y >= 0.0 && u.y < 0.42 && abs(u.x) < (0.42 - u.y) * 1.05;
    if (!isTop(vLocalNormal) || !(shaft || head)) discard;  // a decal: only the paint is drawn
    return mix(base, kWornTo, wear(m));)GLSL",
};
// The table is indexed by the enum value, so entries must stand in the enum's order. The assertion
// compares the count only: it does not notice two swapped entries, and an enumerator added after
// PaintedArrow has to be named here as the new last one.
static_assert(std::size(kPatterns) == static_cast<std::size_t>(SurfacePattern::PaintedArrow) + 1);

// The lighting of each variant: the sun with its shadow map, the sun alone, the night's moon with the
// nearest local lights, or the minimap's flat look.
constexpr const char* kLightings[] = {
    /* SunShadowed */ R"GLSL(
float shadowFactor(float ndl) {
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    // One tap of the hardware's 2x2 comparison filter, taken outside any branch: the software renderer
    // samples a whole block of pixels at once only there. Outside the map there is no shadow.
    float lit = texture(uShadowMap, vec3(p.xy, p.z - mix(0.0012, 0.0004, ndl)));
    bool outside = any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p, vec3(1.0)));
    return outside ? 1.0 : lit;
}
vec3 light(vec3 base, vec3 emission, vec3 n) {
    float ndl = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = uAmbient * (0.62 + 0.38 * n.y);
    vec3 lit = base * (ambient + uLightColor * ndl * shadowFactor(ndl)) + emission;
    float fog = 1.0 - exp(-uFogDensity * length(vWorld - uCameraPos));
    return mix(lit, uFogColor, fog);
})GLSL",
    /* Sun */ R"GLSL(
vec3 light(vec3 base, vec3 emission, vec3 n) {
    float ndl = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = uAmbient * (0.62 + 0.38 * n.y);
    vec3 lit = base * (ambient + uLightColor * ndl) + emission;
    float fog = 1.0 - exp(-uFogDensity * length(vWorld - uCameraPos));
    return mix(lit, uFogColor, fog);
})GLSL",
    /* Night */ R"GLSL(
uniform vec4 uLightPosRange[LOCAL_LIGHTS];
uniform vec4 uLightColorInner[LOCAL_LIGHTS];
uniform vec4 uLightDirOuter[LOCAL_LIGHTS];
// Each local light, every slot on every pixel (an unused slot is dark): a smooth fall to nothing at its
// range, the spot's cone with a soft rim, and a little wrap so that a beam reads on what stands across it.
vec3 localLight(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < LOCAL_LIGHTS; ++i) {
        vec3 toLight = uLightPosRange[i].xyz - vWorld;
        float d2 = dot(toLight, toLight);
        vec3 l = toLight * inversesqrt(max(d2, 1e-4));
        float r = uLightPosRange[i].w;
        float reach = clamp(1.0 - d2 / (r * r), 0.0, 1.0);
        float cone = clamp((dot(-l, uLightDirOuter[i].xyz) - uLightDirOuter[i].w) /
                               (uLightColorInner[i].w - uLightDirOuter[i].w), 0.0, 1.0);
        float ndl = clamp(dot(n, l) * 0.8 + 0.2, 0.0, 1.0);
        sum += uLightColorInner[i].rgb * (reach * reach * cone * cone * ndl / (1.0 + 0.015 * d2));
    }
    return sum;
}
vec3 light(vec3 base, vec3 emission, vec3 n) {
    float ndl = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = uAmbient * (0.62 + 0.38 * n.y);
    vec3 lit = base * (ambient + uLightColor * ndl + localLight(n)) + emission;
    float fog = 1.0 - exp(-uFogDensity * length(vWorld - uCameraPos));
    return mix(lit, uFogColor, fog);
})GLSL",
    /* Flat */ R"GLSL(
vec3 light(vec3 base, vec3 emission, vec3 n) {
    return base * (0.75 + 0.25 * max(n.y, 0.0)) + emission;
})GLSL",
};

// sceneFragment indexes this table without a range check, so it needs one entry per enumerator, in
// the same order, with Flat last. Each entry must define `light(base, emission, n)` with the same
// signature, because the shared main calls it.
static_assert(std::size(kLightings) == static_cast<std::size_t>(SceneLighting::Flat) + 1);

// The tint's alpha both blends in the material colour and gates the pattern: at 0.5 or below the
// pattern is skipped, so glass or tyres stay plain. `surface` has to run before the emission is
// summed, since a pattern such as FacadeLit sets `patternGlow` as it runs. The highlight whitens
// moving bands by 55% and adds a pulse between 0.05 and 0.45 of the base colour. The normal is
// normalised here because interpolation shortens it.
constexpr const char* kSceneMain = R"GLSL(
vec3 surface(vec3 base) {
    return pattern(base, facePlane(vMetres, vLocalNormal), facePlane(vUnit, vLocalNormal),
                   facePlane(uSize, vLocalNormal));
}
void main() {
    vec3 base = mix(vTint.rgb, uColor.rgb, vTint.a);
    if (vTint.a > 0.5) base = surface(base);
    vec3 emission = uEmission + base * patternGlow;
#ifdef HIGHLIGHT
    float band = step(0.5, fract((vMetres.x + vMetres.y + vMetres.z) * 0.7 - uTime * 1.2));
    base = mix(base, vec3(1.0), band * 0.55);
    emission += base * (0.25 + 0.2 * sin(uTime * 6.0));
#endif
    fragColor = vec4(light(base, emission, normalize(vNormal)), uColor.a);
}
)GLSL";

}  // namespace

std::string ShaderSources::sceneFragment(const SceneVariant& variant) {
    const auto pattern = static_cast<std::size_t>(variant.pattern);
    // GLSL needs names declared before use, which fixes the order of the pieces: defines, shared
    // inputs and helpers, `pattern`, `light`, then the main that calls both.
    std::string s = variant.highlight ? "#define HIGHLIGHT\n" : "";
    // The array length in the Night block comes from the C++ constant, so the shader's slots and
    // the engine's limit cannot drift apart.
    s += "#define LOCAL_LIGHTS " + std::to_string(LocalLights::kMax) + "\n";
    s += kSceneCommon;
    s += "vec3 pattern(vec3 base, vec2 m, vec2 u, vec2 extent) {\n";
    s += kPatterns[pattern < std::size(kPatterns) ? pattern : 0];
    s += "\n}\n";
    // Except in Flat, ambient light depends on the normal's height, from 1.0 facing up through
    // 0.62 sideways to 0.24 facing down, and fog grows with distance: density 0.01 at 100 m hides
    // about 63%. The shadow lookup is biased by 0.0012 at grazing light and 0.0004 head-on, which
    // keeps surfaces from shadowing themselves. At night a local light at half its range keeps
    // 0.75 squared, about 56%, before its other factors. The cone divides by inner minus outer
    // cosine, so the two must differ even in an unused slot.
    s += kLightings[static_cast<std::size_t>(variant.lighting)];
    s += kSceneMain;
    return s;
}

int ShaderSources::patternCount() {
    // The count includes None, so valid pattern indices run from 0 to one less than this.
    return static_cast<int>(std::size(kPatterns));
}

// Uses the same model and light matrices as sceneVertex does for `vLightClip`. The depth stored
// here is compared with the one computed there, so a change to either transform must be made in
// both. Position is the only attribute read, at the same location as in the scene shader.
const char* ShaderSources::shadowVertex() {
    return R"GLSL(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)GLSL";
}

// Nothing is discarded, so a mesh drawn with this casts its whole outline, even where the
// PaintedArrow pattern leaves pixels out.
const char* ShaderSources::shadowFragment() {
    return R"GLSL(
void main() {}  // depth only: the shadow map has no colour
)GLSL";
}

const char* ShaderSources::skyVertex() {
    // Draw three vertices with no attributes: indices 0, 1 and 2 become (-1, -1), (3, -1) and (-1,
    // 3), one triangle that covers the screen without a diagonal seam. The depth comes out at
    // exactly 1, so over a buffer cleared to 1 the depth test must accept equal values.
    return R"GLSL(
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The far point under each corner: linear across the screen, so the pixels get it interpolated.
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn after the world, only where nothing is
}
)GLSL";
}

std::string ShaderSources::skyFragment(bool night) {
    // `uNight` is a constant here despite its uniform-like name, so nothing has to be set for it.
    // NIGHT additionally picks stars instead of the sun, which leaves the sun uniforms unused at
    // night and possibly absent from the linked program.
    std::string s = night ? "const float uNight = 1.0;\n#define NIGHT\n" : "const float uNight = 0.0;\n";
    // The colour goes from a whitened horizon to the plain sky colour by a height of 0.55, about
    // 33 degrees up, and below the horizon it is flat. Stars light roughly one grid cell in 286;
    // adding 0.35 to the divisor keeps the grid finite at the horizon, where they also fade out.
    // By day a very high power draws the small disc and a low one the wide glow. `uSunDir` points
    // away from the sun, hence the minus.
    s += R"GLSL(
in vec4 vFar;
out vec4 fragColor;
uniform vec3 uSkyColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w);
    float h = dir.y;
    vec3 horizon = mix(uSkyColor, vec3(1.0), mix(0.45, 0.12, uNight));
    vec3 col = mix(horizon, uSkyColor * mix(0.8, 0.6, uNight), smoothstep(0.0, 0.55, h));
    if (h < 0.0) col = horizon * 0.85;
#ifdef NIGHT
    if (h > 0.0) {
        vec2 cell = floor(dir.xz / (h + 0.35) * 180.0);
        float star = step(0.9965, hash(cell));
        col += vec3(star) * smoothstep(0.02, 0.25, h) * 0.85;
    }
#else
    float s = max(dot(dir, -uSunDir), 0.0);
    col += uSunColor * (pow(s, 900.0) * 3.0 + pow(s, 12.0) * 0.12);
#endif
    fragColor = vec4(col, 1.0);
}
)GLSL";
    return s;
}

const char* ShaderSources::mapLayerVertex() {
    // Draw a strip of four vertices without attributes. Indices 0 to 3 give lower left, lower
    // right, upper left and upper right, and `uUv` must follow that order. Separate coordinates
    // per corner allow the layer to be shown shifted, scaled or turned.
    return R"GLSL(
uniform vec2 uUv[4];  // where the viewport's corners fall on the layer, in strip order
out vec2 vUv;
void main() {
    vec2 p = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vUv = uUv[gl_VertexID];
    gl_Position = vec4(p, 0.0, 1.0);
}
)GLSL";
}

const char* ShaderSources::mapLayerFragment() {
    // Alpha is forced to 1, so whatever the layer texture holds in its alpha channel has no
    // effect.
    return R"GLSL(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uLayer;
void main() { fragColor = vec4(texture(uLayer, vUv).rgb, 1.0); }
)GLSL";
}

const char* ShaderSources::uiVertex() {
    // Positions are in the units of `uScreen` with the origin at the bottom left: on an 800 x 600
    // screen (400, 150) becomes (0, -0.5). Rectangle size and shape are flat, taken from a single
    // vertex of each triangle, so all the corners of one rectangle must carry the same values.
    return R"GLSL(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aRectSize;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec2 aTexel;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vTexel;
out vec4 vColor;
flat out vec2 vRectSize;
flat out vec4 vShape;
void main() {
    vUv = aUv;
    vTexel = aTexel;
    vColor = aColor;
    vRectSize = aRectSize;
    vShape = aShape;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";
}

const char* ShaderSources::uiFragment() {
    // Shape 1 is a rounded rectangle, 2 a circle, a negative value an atlas mask, and the rest a
    // plain rectangle. The value is truncated towards zero, so atlas sprites need -1 or lower.
    // Coverage is 0.5 minus the distance, which gives an edge one pixel wide: 1 at half a pixel
    // inside, 0.5 on the line, 0 at half a pixel outside. The corner radius is limited to half the
    // shorter side. Fill method 1 grows along v, 2 sweeps from +v towards +u (0.25 keeps a
    // quarter), and others grow along u.
    return R"GLSL(
in vec2 vUv;
in vec2 vTexel;
in vec4 vColor;
flat in vec2 vRectSize;
flat in vec4 vShape;  // sprite shape (negative: sampled from the atlas), corner radius, fill amount, method
out vec4 fragColor;
uniform sampler2D uTexture;

float boxDistance(vec2 p, vec2 hs, float r) {
    vec2 q = abs(p) - hs + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
bool filled(vec2 uv, float fill, int method) {
    if (fill >= 1.0) return true;
    if (method == 1) return uv.y <= fill;
    if (method == 2) {
        vec2 d = uv - 0.5;
        float a = atan(d.x, d.y);
        if (a < 0.0) a += 6.28318530718;
        return a <= fill * 6.28318530718;
    }
    return uv.x <= fill;
}
void main() {
    if (!filled(vUv, vShape.z, int(vShape.w))) discard;
    // Rectangles, rounded rectangles and circles are worked out here (signed distance in pixels from the
    // centre); glyphs and the other sprites are masks in the atlas (texel coordinates).
    int shape = int(vShape.x);
    vec2 hs = vRectSize * 0.5;
    vec2 p = (vUv - 0.5) * vRectSize;
    float r = min(hs.x, hs.y);
    float d = shape == 2 ? length(p) - r : boxDistance(p, hs, shape == 1 ? min(vShape.y, r) : 0.0);
    float alpha = shape < 0 ? texture(uTexture, vTexel / vec2(textureSize(uTexture, 0))).r
                            : clamp(0.5 - d, 0.0, 1.0);
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)GLSL";
}

}  // namespace engine
