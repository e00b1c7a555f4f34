#pragma once

#include "engine/Component.h"

namespace engine {
class Preferences;
class Text;
}  // namespace engine

namespace game {

// The settings' "set centre" button: the way the phone rests when it is tapped becomes straight ahead for
// tilt steering. The sideways tilt is stored as "tiltcentre" (g, -1..1) and applies at once.
class TiltCentre : public engine::Component {
  public:
    engine::Text* label = nullptr;  // the button's caption: says when the centre was just set

    void onStart() override;
    void SetTiltCentre();

    // The stored centre, 0 when there is none or it is out of range (a damaged store).
    static float Stored(const engine::Preferences& prefs);
};

}  // namespace game
