#include "adsdk/AdPlatform.h"

namespace adsdk {
namespace {

AdPlatform* installed = nullptr;

}  // namespace

AdPlatform::~AdPlatform() {
    if (installed == this) {
        installed = nullptr;
    }
}

AdPlatform* AdPlatform::current() {
    return installed;
}

void AdPlatform::install(AdPlatform* platform) {
    installed = platform;
}

}  // namespace adsdk
