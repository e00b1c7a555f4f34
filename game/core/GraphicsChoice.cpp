/*
 * Maps the stored graphics number to the renderer's quality and the effects switch. Store writes
 * the preference before calling Apply, because Apply reads it back; start-up and a change by the
 * player thus share one path.
 */
#include "game/core/GraphicsChoice.h"

#include "engine/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Effects.h"
#include "engine/render/RenderSettings.h"
#include "game/core/PreferenceKeys.h"

namespace game {

bool GraphicsChoice::IsLow(engine::Engine& engine) {
    return engine.prefs().getInt(keys::graphics, 1) == 0;
}

void GraphicsChoice::Store(engine::Engine& engine, bool low) {
    engine.prefs().setInt(keys::graphics, low ? 0 : 1);
    Apply(engine);
}

void GraphicsChoice::Apply(engine::Engine& engine) {
    const bool low = IsLow(engine);
    engine.renderSettings().graphics = low ? engine::GraphicsQuality::Low : engine::GraphicsQuality::High;
    engine.effects().setEnabled(!low);
}

}  // namespace game
