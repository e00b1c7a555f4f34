/*
 * Each frame reads the displayed vehicle and the cash from the preferences and recolours the
 * buttons and their texts to match. A change in cash since the last frame starts a timed flash of
 * the readouts. onStart has to run first, as it saves the original colours that the buttons and
 * readouts return to.
 */
#include "game/menu/GarageHints.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/core/PreferenceKeys.h"

namespace game {

void GarageHints::onStart() {
    buyColor_ = buyImage ? buyImage->color : glm::vec4(1.0f);
    playColor_ = playImage ? playImage->color : glm::vec4(1.0f);
    for (engine::Text* text : cashTexts) {
        // Null entries get a colour too, so that both vectors keep the same indices.
        cashColors_.push_back(text ? text->color : glm::vec4(1.0f));
    }
    // Starts at the stored cash, so opening the garage does not itself count as a change.
    lastCash_ = engine().prefs().getInt(keys::cash, 0);
}

void GarageHints::onUpdate() {
    const engine::Preferences& prefs = engine().prefs();
    const int cash = prefs.getInt(keys::cash, 0);
    ShowButtons(prefs.getInt(keys::vehicleno, 0), cash);
    if (cash != lastCash_) {
        lastCash_ = cash;
        flashLeft_ = flashSeconds;
    }
    FlashCash(engine().time().unscaledDeltaTime);
}

void GarageHints::ShowButtons(int vehicle, int cash) {
    const bool owned = vehicle == 0 || engine().prefs().getInt(keys::vehicleLockKey(vehicle), 0) == 1;
    const bool known = vehicle >= 0 && vehicle < static_cast<int>(prices.size());
    // An index without a price counts as 0, which no cash of 0 or more falls short of. With price
    // 500 and cash 300, an unowned vehicle's hint reads "need $200 more".
    const int price = known ? prices[static_cast<std::size_t>(vehicle)] : 0;
    const bool short_ = !owned && cash < price;
    if (buyImage) {
        buyImage->color = short_ ? disabledColor : buyColor_;
    }
    if (buyHint) {
        buyHint->text = short_ ? "need $" + std::to_string(price - cash) + " more" : "";
    }
    if (playImage) {
        playImage->color = owned ? playColor_ : disabledColor;
    }
    if (playLabel) {
        playLabel->text = owned ? playCaption : lockedPlayCaption;
    }
}

// The readouts start in the flash colour and fade back to their own.
void GarageHints::FlashCash(float seconds) {
    if (flashLeft_ <= 0.0f) {
        return;
    }
    flashLeft_ = std::max(0.0f, flashLeft_ - seconds);
    // At the default 1.2 seconds, 0.6 left gives t = 0.5, halfway between the two colours; the
    // last step gives 0, which restores the saved colour before the early return takes over.
    const float t = flashSeconds > 0.0f ? flashLeft_ / flashSeconds : 0.0f;
    for (std::size_t i = 0; i < cashTexts.size() && i < cashColors_.size(); ++i) {
        if (cashTexts[i]) {
            cashTexts[i]->color = glm::mix(cashColors_[i], flashColor, t);
        }
    }
}

}  // namespace game
