/*
 * Fills the level selection's tiles from the stored records each time that panel is raised.
 * PanelShown, subscribed while the component is enabled, lets one panel state through to Refresh,
 * which does the daily tile first and then the title, times and stars of the chosen mode. Nothing
 * is cached, so a record made since the last showing appears at the next one.
 */
#include "game/menu/LevelTilesView.h"

#include <cstdio>
#include <optional>

#include "engine/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/core/DailyChoice.h"
#include "game/core/Menu_EventManager.h"
#include "game/core/StoredRecord.h"
#include "game/hud/CompletionStarsView.h"
#include "game/menu/Menu_UI_Controllers.h"

namespace game {
namespace {

constexpr int kStarsPerLevel = 3;
constexpr int kNightGroup = 2;  // as the level scene picks the layout group: 2 and above is night

}  // namespace

void LevelTilesView::onEnable() {
    subscriptions_.add(Menu_EventManager::CurrentPanelStateEvent, this, &LevelTilesView::PanelShown);
}

void LevelTilesView::onDisable() {
    subscriptions_.clear();
}

void LevelTilesView::PanelShown(eMenuPanelState state) {
    if (state == eMenuPanelState::LevelSelectionPanel) {
        Refresh();
    }
}

void LevelTilesView::RefreshDaily() {
    const engine::Preferences& prefs = engine().prefs();
    const int date = DailyChoice::offered.date;
    if (dailyDate) {
        char text[16];
        // The date is one packed number: 12340506 gives 12340506 / 10000 = 1234, 123405 % 100 = 5
        // and 12340506 % 100 = 6, so the text is 1234-05-06.
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
        dailyDate->text = date != 0 ? text : dailyNone;
    }
    // Date 0 means no level is offered: the record is not looked up, the time is blank and the
    // stars are unlit.
    const std::optional<float> best = date != 0 ? DailyChoice::BestSeconds(prefs) : std::nullopt;
    if (dailyBest) {
        dailyBest->text = best ? FormatSeconds(*best) : "";
    }
    const int earned = date != 0 ? DailyChoice::Stars(prefs).value_or(0) : 0;
    for (std::size_t i = 0; i < dailyStars.size(); ++i) {
        if (dailyStars[i]) {
            dailyStars[i]->color = earned > static_cast<int>(i) ? litColor : unlitColor;
        }
    }
}

void LevelTilesView::Refresh() {
    RefreshDaily();
    // Mode 0, with nothing chosen yet in this run, counts as day.
    const bool night = static_cast<int>(Menu_UI_Controllers::modeSelectionState) >= kNightGroup;
    const engine::Preferences& prefs = engine().prefs();
    const std::size_t title = night ? 1 : 0;
    if (modeTitle && title < modeTitles.size()) {
        modeTitle->text = modeTitles[title];
    }
    for (std::size_t i = 0; i < bestTimes.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const std::optional<float> best = StoredRecord::BestSeconds(prefs, night, level);
        if (bestTimes[i]) {
            bestTimes[i]->text = best ? FormatSeconds(*best) : "";
        }
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Index 7 is level 7 / 3 + 1 = 3 and star 7 % 3 + 1 = 2, lit when that level's best is at
        // least 2 stars.
        const int level = static_cast<int>(i) / kStarsPerLevel + 1;
        const int star = static_cast<int>(i) % kStarsPerLevel + 1;
        if (stars[i]) {
            stars[i]->color =
                StoredRecord::Stars(prefs, night, level).value_or(0) >= star ? litColor : unlitColor;
        }
    }
}

}  // namespace game
