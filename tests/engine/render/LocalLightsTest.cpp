#include "engine/render/LocalLights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::LocalLights;

// A camera at the origin looking along +z (the view flips z into OpenGL's eye space), 60 m deep.
glm::mat4 forwardView() {
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 60.0f) * view;
}

LocalLights::Source lamp(glm::vec3 at, float range = 5.0f) {
    LocalLights::Source s;
    s.position = at;
    s.color = glm::vec3(1.0f);
    s.range = range;
    return s;
}

TEST(LocalLightsTest, KeepsTheNearestInViewAndLeavesTheOtherSlotsDark) {
    LocalLights lights;
    lights.add(lamp({0, 0, 40}));
    lights.add(lamp({0, 0, -30}));  // behind the camera, out of reach of the view
    lights.add(lamp({0, 0, 10}));
    lights.add(lamp({0, 0, 0}, 0.0f));                    // no reach: never kept
    lights.add({{0, 0, 5}, {0, 0, 1}, glm::vec3(0.0f)});  // no light: never kept
    const LocalLights::Packed& p = lights.choose(forwardView(), glm::vec3(0.0f));
    ASSERT_EQ(lights.chosenCount(), 2);
    EXPECT_FLOAT_EQ(p.positionRange[0].z, 10.0f);
    EXPECT_FLOAT_EQ(p.positionRange[1].z, 40.0f);
    for (int i = 2; i < LocalLights::kMax; ++i) {
        EXPECT_EQ(glm::vec3(p.colorInner[i]), glm::vec3(0.0f)) << i;
        EXPECT_GT(p.positionRange[i].w, 0.0f) << i;  // the shader divides by the range
    }
}

TEST(LocalLightsTest, KeepsAtMostTheShadersCountAndForgetsLastFramesLights) {
    LocalLights lights;
    for (int i = 0; i < LocalLights::kMax + 3; ++i) {
        lights.add(lamp({0, 0, 50.0f - 5.0f * static_cast<float>(i)}));
    }
    lights.choose(forwardView(), glm::vec3(0.0f));
    EXPECT_EQ(lights.chosenCount(), LocalLights::kMax);
    lights.clear();
    const LocalLights::Packed& p = lights.choose(forwardView(), glm::vec3(0.0f));
    EXPECT_EQ(lights.chosenCount(), 0);
    EXPECT_EQ(glm::vec3(p.colorInner[0]), glm::vec3(0.0f));
}

TEST(LocalLightsTest, ASpotsConeCosinesBoundItsSoftEdgeAndAPointHasNone) {
    LocalLights lights;
    LocalLights::Source spot = lamp({0, 0, 5});
    spot.spotAngle = 60.0f;
    lights.add(spot);
    lights.add(lamp({0, 0, 6}));
    const LocalLights::Packed& p = lights.choose(forwardView(), glm::vec3(0.0f));
    const float outer = p.directionOuter[0].w;
    const float inner = p.colorInner[0].w;
    EXPECT_NEAR(outer, std::cos(glm::radians(30.0f)), 1e-5f);
    EXPECT_GT(inner, outer);  // the shader divides by their difference
    EXPECT_LT(inner, 1.0f);
    // A point light: every direction lies inside its "cone", so the shader's cone factor is 1.
    EXPECT_LT(p.directionOuter[1].w, -1.0f);
    EXPECT_GE(-1.0f - p.directionOuter[1].w, p.colorInner[1].w - p.directionOuter[1].w);
}

}  // namespace
