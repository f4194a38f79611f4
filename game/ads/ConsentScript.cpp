/*
 * Opens the first scene with either the consent dialog or the loading bar, depending on the saved
 * IsFirstTime value, and leads to the main menu. Awake sets the links before either can be used.
 * The saved value is also the answer that AdsManager's ad requests read through
 * PlayerAgreedToPersonalisedAds.
 */
#include "game/ads/ConsentScript.h"

#include <string_view>

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scenes/SceneLoading.h"
#include "engine/time/Time.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SceneTable.h"
#include "platform/analytics_sdk/Analytics.h"

namespace {

// Each label's web site; its pages sit at the same paths on every site.
std::string_view SiteOf(Publisher account) {
    switch (account) {
        case Publisher::Publisher_Dovrinth:
            return "https://www.dovrinth.example";
        case Publisher::Publisher_Marrowby:
            return "https://www.marrowby.example";
        case Publisher::Publisher_Tessaly:
            return "https://www.tessaly.example";
        case Publisher::Publisher_Quillfen:
            return "https://www.quillfen.example";
        case Publisher::None:
        // These two have no site, and the empty result tells setPrivayandTermsLink to leave the
        // links as they are.
        case Publisher::Publisher_Velloran:
            break;
    }
    return {};
}

void OpenLink(const std::string& link, std::string_view what) {
    // Happens when the account has no site and no link was set on the object.
    if (link.empty()) {
        engine::Log::Info("no " + std::string(what) + " link is set for this build");
        return;
    }
    engine::Device::OpenURL(link);
}

}  // namespace

void ConsentScript::Awake() {
    engine::Time::SetTimeScale(1);
    dialog = gameObject()->Child(0);
    // The first scene may sit on its bar for a while; a phone must not dim meanwhile.
    engine::Device::SetNeverSleep(true);
    setPrivayandTermsLink();
    platform::analytics::Analytics::Instance().Initialize();
    // Any value but 0 skips the dialog, while consent needs exactly 1: a stored 2 would show the
    // loading bar and still count as not agreed.
    if (engine::Prefs::GetInt(core::keys::IsFirstTime) == 0) {
        if (dialog)
            dialog->SetActive(true);
        if (fake_loading)
            fake_loading->SetActive(false);
    } else if (fake_loading) {
        fake_loading->SetActive(true);
    }
}

void ConsentScript::Yes() {
    if (fake_loading)
        fake_loading->SetActive(true);
    // Stored before the menu is loaded, so ad requests made there already see the answer.
    engine::Prefs::SetInt(core::keys::IsFirstTime, 1);
    engine::SceneLoading::LoadScene(core::MainMenuSceneIndex);
}

// Must not store a refusal: the loading bar ends here too, and that would wipe out a returning
// player's earlier YES.
void ConsentScript::No() {
    if (dialog)
        dialog->SetActive(false);
    engine::SceneLoading::LoadScene(core::MainMenuSceneIndex);
}

void ConsentScript::openPrivacyPolicy() {
    OpenLink(PrivacyPolicyLink, "privacy-policy");
}

void ConsentScript::openTermPolicy() {
    OpenLink(TermConditionsLink, "terms-of-use");
}

void ConsentScript::setPrivayandTermsLink() {
    const std::string_view site = SiteOf(account);
    if (site.empty())
        return;
    // The site has no trailing slash, so each path brings its own.
    PrivacyPolicyLink = std::string(site) + "/privacy-policy.htm";
    TermConditionsLink = std::string(site) + "/terms-of-use.htm";
}

// Only an explicit YES counts: a save holding anything else was never agreed on.
bool PlayerAgreedToPersonalisedAds() {
    return engine::Prefs::GetInt(core::keys::IsFirstTime) == 1;
}
