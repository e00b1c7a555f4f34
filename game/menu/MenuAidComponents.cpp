/*
 * Tells the component registry about three menu helpers, pairing a text key with a member pointer
 * for each field. The compiler checks the pointer but not the key, so a key changed here must also
 * change wherever it is used as text. No operations are registered, so none of the three offers a
 * call by name.
 */
#include "game/menu/MenuAidComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "engine/ui/UiComponents.h"
#include "game/menu/GarageHints.h"
#include "game/menu/LevelTilesView.h"
#include "game/menu/TitleCar.h"

namespace game {

void registerMenuAidComponents(engine::ComponentRegistry& r) {
    // LevelTilesView checks its image and text pointers for null before writing, so a tile may
    // lack any of them. The list lengths decide how many tiles are filled.
    r.add<LevelTilesView>("LevelTilesView")
        .field("stars", &LevelTilesView::stars)
        .field("bestTimes", &LevelTilesView::bestTimes)
        .field("modeTitle", &LevelTilesView::modeTitle)
        .field("modeTitles", &LevelTilesView::modeTitles)
        .field("litColor", &LevelTilesView::litColor)
        .field("unlitColor", &LevelTilesView::unlitColor)
        .field("dailyStars", &LevelTilesView::dailyStars)
        .field("dailyBest", &LevelTilesView::dailyBest)
        .field("dailyDate", &LevelTilesView::dailyDate)
        .field("dailyNone", &LevelTilesView::dailyNone);
    r.add<TitleCar>("TitleCar")
        .field("cars", &TitleCar::cars)
        .field("degreesPerSecond", &TitleCar::degreesPerSecond);
    r.add<GarageHints>("GarageHints")
        .field("prices", &GarageHints::prices)
        .field("buyImage", &GarageHints::buyImage)
        .field("buyHint", &GarageHints::buyHint)
        .field("playImage", &GarageHints::playImage)
        .field("playLabel", &GarageHints::playLabel)
        .field("playCaption", &GarageHints::playCaption)
        .field("lockedPlayCaption", &GarageHints::lockedPlayCaption)
        .field("disabledColor", &GarageHints::disabledColor)
        .field("cashTexts", &GarageHints::cashTexts)
        .field("flashColor", &GarageHints::flashColor)
        .field("flashSeconds", &GarageHints::flashSeconds);
}

}  // namespace game
