/*
 * Names a show result by using its enum value as an index, so both orders must match.
 */
#include "adsdk/UnityAdsSdk.h"

#include <array>

namespace adsdk {

std::string_view showResultName(ShowResult result) {
    static constexpr std::array<std::string_view, 3> kNames{"Failed", "Skipped", "Finished"};
    return kNames[static_cast<std::size_t>(result)];
}

}  // namespace adsdk
