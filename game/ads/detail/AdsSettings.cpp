/*
 * Ties setting names to fields of AdsManager and copies JSON values into them. One table drives
 * everything: find looks a name up, problem checks a value against the type and range of the
 * field, and apply uses both before it writes. The member pointer stored in a row decides which
 * check and which conversion run, so a new setting of a supported type needs no more than a new
 * row.
 */
#include "game/ads/detail/AdsSettings.h"

#include <nlohmann/json.hpp>

namespace game {

// Built on the first call and kept until the program ends, so pointers into it, such as those
// returned by find, stay valid.
const std::vector<AdsSetting>& AdsSettings::table() {
    using M = AdsManager;
    // The texts are the keys expected in the JSON and are matched exactly, so respelling one makes
    // files with the old spelling lose that setting. A row for an int field has to give its range:
    // the defaults of 0 and 0 would accept nothing but 0.
    static const std::vector<AdsSetting> kTable{
        {"splashDeactiveTime", &M::splashDeactiveTime},
        {"interstitialMinIntervalSeconds", &M::interstitialMinIntervalSeconds},
        {"FB_BannerAdViewPosition", &M::FB_BannerAdViewPosition, 0, 2},
        {"Admob_BannerPosition", &M::Admob_BannerPosition, 0, 6},
        {"unity_BannerPosition", &M::unity_BannerPosition, 0, 6},
        {"Enable_FaceBookAdNetwork", &M::Enable_FaceBookAdNetwork},
        {"Enable_AdmobAdNetwork", &M::Enable_AdmobAdNetwork},
        {"Enable_UnityAdNetwork", &M::Enable_UnityAdNetwork},
        {"Enable_ApplovinAdNetwork", &M::Enable_ApplovinAdNetwork},
        {"Enable_ChartboostAdNetwork", &M::Enable_ChartboostAdNetwork},
        {"EnableFaceBook_Banner", &M::EnableFaceBook_Banner},
        {"EnableAdmob_Banner", &M::EnableAdmob_Banner},
        {"EnableUnity_Banner", &M::EnableUnity_Banner},
        {"admob_Android_appId", &M::admob_Android_appId},
        {"admob_IOS_appId", &M::admob_IOS_appId},
        {"AdmobBanner_Android_Id", &M::AdmobBanner_Android_Id},
        {"admobBanner_IOS_Id", &M::admobBanner_IOS_Id},
        {"admob_Interstitial_AndroidId", &M::admob_Interstitial_AndroidId},
        {"admob_Interstitial_IOSId", &M::admob_Interstitial_IOSId},
        {"admob_Rewarded_AndroidId", &M::admob_Rewarded_AndroidId},
        {"admob_Rewarded_IOSId", &M::admob_Rewarded_IOSId},
        {"chartboost_Android_Appid", &M::chartboost_Android_Appid},
        {"chartboost_IOS_Appid", &M::chartboost_IOS_Appid},
        {"chartboost_Android_App_Signature", &M::chartboost_Android_App_Signature},
        {"chartboost_IOS_App_Signature", &M::chartboost_IOS_App_Signature},
        {"UnityAd_AndroidId", &M::UnityAd_AndroidId},
        {"UnityAd_IOSId", &M::UnityAd_IOSId},
        {"Unity_Android_Banner_PlacementId", &M::Unity_Android_Banner_PlacementId},
        {"Unity_IOS_Banner_PlacementId", &M::Unity_IOS_Banner_PlacementId},
        {"Unity_Android_Video_PlacementId", &M::Unity_Android_Video_PlacementId},
        {"Unity_IOS_Video_PlacementId", &M::Unity_IOS_Video_PlacementId},
        {"Unity_Android_RewardVideo_PlacementId", &M::Unity_Android_RewardVideo_PlacementId},
        {"Unity_IOS_RewardVideo_PlacementId", &M::Unity_IOS_RewardVideo_PlacementId},
        {"FB_Banner_AndroidID", &M::FB_Banner_AndroidID},
        {"FB_Banner_IOSID", &M::FB_Banner_IOSID},
        {"FB_Interstitial_AndroidID", &M::FB_Interstitial_AndroidID},
        {"FB_Interstitial_IOSID", &M::FB_Interstitial_IOSID},
        {"FB_RewardedVideo_AndroidID", &M::FB_RewardedVideo_AndroidID},
        {"FB_RewardedVideo_IOSID", &M::FB_RewardedVideo_IOSID},
        {"applovinAndroidKey", &M::applovinAndroidKey},
        {"applovinIOSKey", &M::applovinIOSKey},
        {"rateUsLink", &M::rateUsLink},
        {"moreAppsLink", &M::moreAppsLink},
        {"RewardedVideoActive", &M::RewardedVideoActive},
        {"TestAdsEnable", &M::TestAdsEnable},
        {"PrivacyPloicyURL", &M::PrivacyPloicyURL},
        {"debugLogEnable", &M::debugLogEnable},
    };
    return kTable;
}

// A linear, case-sensitive search. An unknown name gives nullptr, which callers have to test.
const AdsSetting* AdsSettings::find(std::string_view name) {
    for (const auto& s : table()) {
        if (name == s.name) {
            return &s;
        }
    }
    return nullptr;
}

// The visitor picks its overload by the type of the member pointer. The pointer itself is not
// used, so no manager is needed to check a value.
std::string AdsSettings::problem(const AdsSetting& setting, const nlohmann::json& value) {
    struct Check {
        const nlohmann::json& value;
        const AdsSetting& setting;
        std::string operator()(bool AdsManager::*) const {
            return value.is_boolean() ? "" : "expected true or false";
        }
        std::string operator()(int AdsManager::*) const {
            // Compared as long long, before any narrowing to int: 4294967296 is refused here,
            // although cut to 32 bits it would turn into 0 and seem to fit. With a range of 0 to
            // 6, the value 6 passes and 7 fails, and so does 6.0, which the JSON library holds as
            // a floating-point number.
            const bool fits = value.is_number_integer() && value.get<long long>() >= setting.minimum &&
                              value.get<long long>() <= setting.maximum;
            return fits ? ""
                        : "expected a whole number from " + std::to_string(setting.minimum) + " to " +
                              std::to_string(setting.maximum);
        }
        std::string operator()(float AdsManager::*) const {
            // Whole numbers are accepted too, so both 30 and 30.5 fit. The upper bound is
            // exclusive: 999999 passes and 1000000 does not.
            return value.is_number() && value.get<double>() >= 0.0 && value.get<double>() < 1e6
                       ? ""
                       : "expected a number of seconds, 0 or more";
        }
        std::string operator()(std::string AdsManager::*) const {
            return value.is_string() ? "" : "expected a text";
        }
    };
    return std::visit(Check{value, setting}, setting.member);
}

void AdsSettings::apply(const nlohmann::json& settings, AdsManager& manager) {
    // Anything but an object has no named entries to apply, so the manager keeps its current
    // values.
    if (!settings.is_object()) {
        return;
    }
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const AdsSetting* setting = find(it.key());
        // An unknown name or unfit value skips just this entry; its field keeps the old value and
        // the loop goes on. The null test has to come first because problem needs a real setting,
        // and the check spares get_to a value of the wrong type, on which it would throw.
        if (!setting || !problem(*setting, it.value()).empty()) {
            continue;
        }
        // The lambda is compiled once for each pointer type in the variant, so get_to converts to
        // exactly the type of the field.
        std::visit([&](auto member) { it.value().get_to(manager.*member); }, setting->member);
    }
}

}  // namespace game
