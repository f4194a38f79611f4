#include "scenes/menu/InterimMainMenu.h"

#include <algorithm>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/core/Coins.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/core/Progress.h"
#include "game/core/SceneTable.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLoader.h"

namespace scenes::menu {

using engine::Prefs;
namespace keys = core::keys;

namespace {

constexpr int kFirstMap = 0;

}  // namespace

int InterimMainMenu::FurthestLevel() {
    return std::max(1, Prefs::GetInt(keys::RampsUnlocked));
}

void InterimMainMenu::Start() {
    // A Restart or Next earlier in the run must not skip the on-foot start of the next Play.
    GameManager::from_next = false;
    if (coinsText)
        coinsText->text = std::to_string(core::CoinBalance());
    if (levelText)
        levelText->text = "LEVEL " + std::to_string(FurthestLevel());
}

void InterimMainMenu::Play() {
    // A second tap while the level loads would queue a second load.
    if (loading_)
        return;
    if (Prefs::GetInt(keys::EconomyIntialized) != 1)
        core::WriteFirstRunValues();
    Prefs::SetInt(keys::mode_is, core::CareerMode);
    Prefs::SetInt(keys::map_is, kFirstMap);
    Prefs::SetInt(keys::selected_level_is, FurthestLevel());
    loading_ = LevelLoader::LoadThroughInstance(std::string(core::GamePlayScene));
}

}  // namespace scenes::menu
