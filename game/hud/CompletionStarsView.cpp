/*
 * Turns one level result into the completion dialog's texts and a timed star reveal. The result
 * event resets the reveal and writes both texts at once; after that each update counts a timer
 * down and lights the next star until lit_ reaches earned_. Both counts start at zero, so updates
 * before the first result do nothing.
 */
#include "game/hud/CompletionStarsView.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/core/PlayerAidEvents.h"
#include "game/core/PreferenceKeys.h"

namespace game {

std::string FormatSeconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(seconds));
    return text;
}

void CompletionStarsView::onEnable() {
    subscriptions_.add(PlayerAidEvents::LevelResultEvent, this, &CompletionStarsView::ShowResult);
}

void CompletionStarsView::onDisable() {
    subscriptions_.clear();
}

void CompletionStarsView::ShowResult(const LevelResult& result) {
    earned_ = result.stars;
    lit_ = 0;
    untilNext_ = revealSeconds;
    for (engine::Image* star : stars) {
        if (star) {
            star->color = unlitColor;
        }
    }
    if (timeText) {
        timeText->text = FormatSeconds(result.seconds);
    }
    if (recordText) {
        // With no par (zero or less) the string starts empty, which also drops the three-space gap
        // before the best time.
        std::string record = result.parSeconds > 0 ? "par " + std::to_string(result.parSeconds) + " s" : "";
        record += (record.empty() ? "" : "   ") + std::string(result.newBestTime ? "new best!" : "best ") +
                  (result.newBestTime ? "" : FormatSeconds(result.bestSeconds));
        recordText->text = record;
    }
}

void CompletionStarsView::onUpdate() {
    if (lit_ >= earned_) {
        return;
    }
    untilNext_ -= engine().time().unscaledDeltaTime;
    if (untilNext_ <= 0.0f) {
        LightNextStar();
        // Adds to the remainder instead of resetting it: a timer at -0.05 gives a next wait of
        // 0.40 with the default 0.45.
        untilNext_ += revealSeconds;
    }
}

void CompletionStarsView::LightNextStar() {
    if (static_cast<std::size_t>(lit_) < stars.size() && stars[static_cast<std::size_t>(lit_)]) {
        stars[static_cast<std::size_t>(lit_)]->color = litColor;
    }
    // Counts even when the slot is null or past the end; otherwise onUpdate would never reach
    // earned_ and would repeat the sound without end.
    ++lit_;
    if (effects && !starSound.empty() && engine().prefs().getInt(keys::sound, 0) == 1) {
        effects->playOneShot(starSound);
    }
}

}  // namespace game
