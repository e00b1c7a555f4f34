#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/Enumerations.h"
#include "game/core/Subscriptions.h"

namespace engine {
class AudioSource;
class Image;
class SceneObject;
class Text;
struct Material;
}  // namespace engine

namespace game {

// The parking coach, on every vehicle beside the parking detection: while the vehicle is inside the bay's
// entry volume it shows how many of the bay's ten parking volumes the vehicle covers ("IN BAY 7/10"), its
// offset from the bay's centre line, its angle to it and the move along its own axis that brings it into
// place ("forward 0.4 m", "back 0.3 m", "in place"; in metres or feet as "metrics" says), fills a ring
// over the seconds the win needs while every volume is covered, colours the bay outline (idle, some
// covered, all covered), and runs four corner proximity sensors: the distance from each corner of the
// vehicle to the nearest solid of the layout, in three steps, shown on the HUD and beside the car, with a
// beep whose rate rises as the gap closes (only with "sound" on; silent after 2 s at a standstill).
//
// The place it coaches towards is the middle of the bay's parking volumes, and its words agree with the
// win: a car of the garage that it calls centred, straight and in place covers every volume. The bay's
// "StopLine" is moved to where this vehicle's front (or, backing in, its rear) stands when in place.
//
// It reads the same contacts as the parking detection and changes nothing the level's rules decide.
class ParkingCoach : public engine::Component {
  public:
    engine::SceneObject* levelManager = nullptr;  // root of the layouts, as the parking detection's
    engine::SceneObject* panel = nullptr;         // shown while inside the entry volume
    engine::Text* coverText = nullptr;
    engine::Text* offsetText = nullptr;
    engine::Text* angleText = nullptr;
    engine::Text* alongText = nullptr;
    engine::Image* holdRing = nullptr;                    // radial: fills while every volume is covered
    float winSeconds = 2.0f;                              // the covered time the win needs
    std::vector<engine::Image*> sensors;                  // front left, front right, rear left, rear right
    std::vector<glm::vec4> stepColors;                    // steps 0 (clear) to 3 (closest)
    std::vector<float> stepDistances{1.2f, 0.7f, 0.35f};  // metres below which steps 1, 2, 3 begin
    std::vector<engine::SceneObject*> cornerMarks;        // beside the car, in the sensors' order
    std::vector<const engine::Material*> stepMaterials;   // a corner mark's look by step (none: hidden)
    engine::AudioSource* beeper = nullptr;
    std::string beepSound;
    std::vector<float> beepIntervals{0.6f, 0.3f, 0.12f};  // seconds between beeps at steps 1, 2, 3
    const engine::Material* idleMaterial = nullptr;       // the bay outline's look by coverage
    const engine::Material* partMaterial = nullptr;
    const engine::Material* fullMaterial = nullptr;

    // Within these the readout says "centred", "straight" and "in place".
    static constexpr float kCentredMetres = 0.05f;
    static constexpr float kStraightDegrees = 0.5f;
    static constexpr float kInPlaceMetres = 0.1f;

    void onEnable() override;
    void onDisable() override;
    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;
    void onTriggerEnter(engine::SceneObject& other) override;
    void onTriggerExit(engine::SceneObject& other) override;

    // Read-outs, for tests and tools.
    bool inBay() const { return inside_; }
    int covered() const { return static_cast<int>(covered_.size()); }
    float offsetMetres() const { return offset_; }  // positive: right of the centre line
    float angleDegrees() const { return angle_; }   // positive: turned to the right of the bay's axis
    float alongMetres() const { return along_; }    // the move into place: positive forward, negative back
    float heldSeconds() const { return held_; }     // seconds every volume has been covered
    const std::array<float, 4>& cornerGaps() const { return gaps_; }
    const std::array<int, 4>& cornerSteps() const { return steps_; }
    // Finds the layout's bay and solids again (done on the mode signal at level start).
    void SetMode(eModeState mode);

  private:
    struct Solid {
        glm::vec2 centre;
        glm::vec2 axisX;  // unit, the box's own x axis on the ground
        glm::vec2 half;
        const engine::SceneObject* body = nullptr;  // a light body (a cone) that a knock moves
        glm::vec3 boxCentre{0.0f};                  // in the body's own frame
    };

    void FindSolids(engine::SceneObject& layout);
    void FindTarget();
    void PlaceStopLine() const;
    void FollowMovedSolids();
    void Measure();
    void ShowCornerMarks() const;
    void ShowHoldRing();
    void ShowReadout() const;
    void ShowBayOutline() const;
    void Beep(int closestStep);
    void LeaveBay();
    void StartOver();
    int stepOf(float gap) const;
    float gapFrom(glm::vec2 point) const;

    engine::SceneObject* bay_ = nullptr;
    engine::SceneObject* entry_ = nullptr;
    std::vector<Solid> solids_;
    std::vector<engine::SceneObject*> covered_;  // parking volumes the car is in, each once
    bool inside_ = false;
    float offset_ = 0.0f;
    float angle_ = 0.0f;
    float along_ = 0.0f;
    float held_ = 0.0f;
    glm::vec3 target_{0.0f};  // the car's centre in place, in the bay's own frame
    std::array<float, 4> gaps_{};
    std::array<int, 4> steps_{};
    float stillSeconds_ = 0.0f;
    float untilBeep_ = 0.0f;
    Subscriptions subscriptions_;
};

}  // namespace game
