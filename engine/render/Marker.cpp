/*
 * Combines the component's enabled state with an optional tag condition.
 */
#include "engine/render/Marker.h"

#include "engine/SceneObject.h"

namespace engine {

bool Marker::shown() const {
    return enabled() && (whileTagged.empty() || object().compareTag(whileTagged));
}

}  // namespace engine
