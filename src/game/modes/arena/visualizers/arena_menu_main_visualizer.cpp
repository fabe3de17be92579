/*
 * Drives the arena main page from load to unload and fills its widgets. Init takes the shared
 * services, LoadPanel asks the page loader for the page, and OnPanelLoaded keeps the typed panel,
 * relays its button events to this object's own events and then calls the caller back. From then
 * on the setters push data straight into the panel; while uiArenaMainPanel is null they return
 * without effect. Squad data passes through SetSquadTeam, PairGroupOf and SlotOf, which turn
 * character ids into slot models with the help of GameDataManager.
 */
#include "game/modes/arena/visualizers/arena_menu_main_visualizer.h"

#include "game/backend/models/squad_models.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/modes/arena/arena_ui_model_converter.h"
#include "game/modes/arena/leaderboard/arena_leaderboard_notification_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {
namespace {

constexpr Logger LOG("ArenaMenuMainVisualizer: ");
constexpr std::string_view SEASON_ENDS_KEY = LocalizationKeys::MainMenu::Operation::Arena::SEASON_ENDS_IN;
constexpr std::string_view NEXT_SEASON_KEY = LocalizationKeys::MainMenu::Operation::Arena::NEXT_SEASON_IN;

} // namespace

// The constructor and destructor are defined here, where ArenaUIModelConverter is a complete type.
// The unique_ptr that owns it cannot be destroyed where only the header's forward declaration is
// visible.
ArenaMenuMainVisualizer::ArenaMenuMainVisualizer() = default;
ArenaMenuMainVisualizer::~ArenaMenuMainVisualizer() = default;

void ArenaMenuMainVisualizer::Init() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    arenaModelConverter = std::make_unique<ArenaUIModelConverter>();
}

void ArenaMenuMainVisualizer::Dispose() {
    // The page goes first, because UnloadPanel still needs uiPageLoader to release it; clearing
    // the references earlier would leave the page loaded.
    UnloadPanel();
    if (arenaModelConverter)
        arenaModelConverter->Dispose();
    arenaModelConverter = nullptr;
    uiPageLoader = nullptr;
    gameDataManager = nullptr;
}

void ArenaMenuMainVisualizer::LoadPanel(Callback<> onLoaded) {
    // The id marks a load in progress as well as a finished one, so a second call is refused until
    // UnloadPanel clears it.
    if (IsLoadPanelCalled()) {
        LOG.Error("loadPageId already has value. Do not call LoadPanel() again.");
        return;
    }
    // Before Init or after Dispose there is no loader. The id stays empty, so a later call can
    // still load.
    if (!uiPageLoader)
        return;
    loadArenaPanelId = uiPageLoader->LoadUIPage(
        UIPageEnum::ArenaMainPanel,
        Bind(this, [this, onLoaded](Ref<BaseUIPage> page) { OnPanelLoaded(std::move(page), onLoaded); }));
}

void ArenaMenuMainVisualizer::OnPanelLoaded(Ref<BaseUIPage> page, Callback<> onLoaded) {
    uiArenaMainPanel = dynamic_cast<UIArenaMainPanel*>(page.Get());
    // On failure onLoaded is not called and loadArenaPanelId stays set, so UnloadPanel has to run
    // before another LoadPanel is accepted.
    if (!uiArenaMainPanel) {
        LOG.Error("Failed to load UIArenaMainPanel.");
        return;
    }
    uiArenaMainPanel->Init();
    // Subscribed before onLoaded runs, so the callback can already fill and show a panel whose
    // buttons are connected.
    Subscribe();
    if (onLoaded)
        onLoaded();
}

void ArenaMenuMainVisualizer::ShowPanel() {
    if (uiArenaMainPanel)
        uiArenaMainPanel->Show();
}

void ArenaMenuMainVisualizer::Subscribe() {
    if (!uiArenaMainPanel) {
        LOG.Error("UIArenaMainPanel is null. Cannot subscribe to events.");
        return;
    }
    UIArenaMainPanel& panel = *uiArenaMainPanel;
    // Each relay is registered under this object, which is the key Unsubscribe passes to Remove. A
    // relay added here needs its counterpart there.
    panel.AttackTeam()->EventButtonClicked.Relay(this, EventAttackButtonClicked);
    panel.DefenseTeam()->EventButtonClicked.Relay(this, EventDefenseButtonClicked);
    panel.Ticket()->EventPrimeTicketButtonClicked.Relay(this, EventPrimeTicketClicked);
    panel.EventShopButtonClicked.Relay(this, EventShopButtonClicked);
    panel.EventHistoryButtonClicked.Relay(this, EventHistoryButtonClicked);
    panel.DefenseReward()->EventButtonClicked.Relay(this, EventDefenseRewardsButtonClicked);
    panel.SeasonRank()->EventLeaderboardButtonClicked.Relay(this, EventLeaderboardButtonClicked);
    panel.SeasonRank()->EventRewardsButtonClicked.Relay(this, EventLeaderboardRewardsButtonClicked);
}

void ArenaMenuMainVisualizer::Unsubscribe() {
    if (!uiArenaMainPanel) {
        LOG.Error("UIArenaMainPanel is null. Cannot unsubscribe from events.");
        return;
    }
    UIArenaMainPanel& panel = *uiArenaMainPanel;
    for (Event<>* source : {&panel.EventShopButtonClicked, &panel.EventHistoryButtonClicked})
        source->Remove(this);
    if (panel.AttackTeam())
        panel.AttackTeam()->EventButtonClicked.Remove(this);
    if (panel.DefenseTeam())
        panel.DefenseTeam()->EventButtonClicked.Remove(this);
    if (panel.Ticket())
        panel.Ticket()->EventPrimeTicketButtonClicked.Remove(this);
    if (panel.DefenseReward())
        panel.DefenseReward()->EventButtonClicked.Remove(this);
    if (panel.SeasonRank()) {
        panel.SeasonRank()->EventLeaderboardButtonClicked.Remove(this);
        panel.SeasonRank()->EventRewardsButtonClicked.Remove(this);
    }
}

void ArenaMenuMainVisualizer::UnloadPanel() {
    // The panel exists only after a successful load, while the id exists from the moment of the
    // request. The two are therefore handled apart, and a load still under way, or one that
    // failed, is also handed back to the loader.
    if (uiArenaMainPanel) {
        Unsubscribe();
        uiArenaMainPanel->Dispose();
        uiArenaMainPanel = nullptr;
    }
    if (IsLoadPanelCalled() && uiPageLoader)
        uiPageLoader->UnloadUIPage(loadArenaPanelId);
    // An empty id makes IsLoadPanelCalled false again, which allows the next LoadPanel.
    loadArenaPanelId = {};
}

bool ArenaMenuMainVisualizer::HasPanel(std::string_view failure) const {
    if (uiArenaMainPanel)
        return true;
    LOG.Error("UIArenaMainPanel is null. {0}", failure);
    return false;
}

void ArenaMenuMainVisualizer::SetTicketsAmount(const std::string& standardTicketText,
                                               const std::string& primeTicketText) {
    if (!HasPanel("Cannot refresh tickets."))
        return;
    uiArenaMainPanel->Ticket()->SetStandardTicketText(standardTicketText);
    uiArenaMainPanel->Ticket()->SetPrimeTicketText(primeTicketText);
}

void ArenaMenuMainVisualizer::SetSeasonTimer(bool isEnabled, bool isDuringSeason, const std::string& localizedTime) {
    if (!HasPanel("Cannot set season timer."))
        return;
    // The label is one of two localization keys, while the time arrives as finished text. A panel
    // without a timer widget is skipped silently.
    if (uiArenaMainPanel->SeasonTimer())
        uiArenaMainPanel->SeasonTimer()->SetModel(
            {isEnabled, std::string(isDuringSeason ? SEASON_ENDS_KEY : NEXT_SEASON_KEY), localizedTime});
}

void ArenaMenuMainVisualizer::SetAttackSquadTeam(const std::string& localizedTitle,
                                                 const Shared<SquadInfo>& squadInfo) {
    if (HasPanel("Cannot set squad team."))
        SetSquadTeam(*uiArenaMainPanel->AttackTeam(), localizedTitle, squadInfo.Get());
}

void ArenaMenuMainVisualizer::SetDefenseSquadTeam(const std::string& localizedTitle,
                                                  const Shared<SquadInfo>& squadInfo) {
    if (HasPanel("Cannot set squad team."))
        SetSquadTeam(*uiArenaMainPanel->DefenseTeam(), localizedTitle, squadInfo.Get());
}

void ArenaMenuMainVisualizer::SetSquadTeam(UIArenaSetTeam& team, const std::string& titleKey, const SquadInfo* squad) {
    UIArenaSetTeamModel model{titleKey, std::nullopt, std::nullopt};
    // Without a squad both groups stay nullopt and only the title is given. With one, four
    // characters are split into pairs: indices 0 and 1, then 2 and 3.
    if (squad) {
        model.CharacterGroup1 = PairGroupOf(*squad, 0);
        model.CharacterGroup2 = PairGroupOf(*squad, 2);
    }
    team.Depopulate();
    team.Populate(model);
}

UIArenaPairCharacterGroupModel ArenaMenuMainVisualizer::PairGroupOf(const SquadInfo& squad, int firstIndex) const {
    // A squad may hold fewer than four ids. With three, firstIndex 2 reads Characters[2] and gets
    // an empty string for index 3, so the second slot keeps the default model. The size is cast to
    // int to compare it with a signed index.
    const auto idAt = [&](int index) {
        return index < static_cast<int>(squad.Characters.size()) ? squad.Characters[index] : std::string();
    };
    UIArenaPairCharacterGroupModel pair;
    pair.CharacterSlot1 = SlotOf(idAt(firstIndex));
    pair.CharacterSlot2 = SlotOf(idAt(firstIndex + 1));
    const Shared<CharacterPairingInfo> pairing = squad.TryGetCharacterPairingInfo(firstIndex);
    // A bond is shown only between two present characters. Rival is tested first and Friend only
    // if that failed, so at most one flag is set; another bond type sets both to false.
    if (!idAt(firstIndex).empty() && !idAt(firstIndex + 1).empty() && pairing) {
        pair.IsRivalImageActive = pairing->BondType == BondTypeEnum::Rival;
        pair.IsFriendImageActive = !pair.IsRivalImageActive && pairing->BondType == BondTypeEnum::Friend;
    }
    return pair;
}

// The player's own character: the portrait in its rarity frame, with the glow of a high quality.
UIArenaCharacterSlotModel ArenaMenuMainVisualizer::SlotOf(const std::string& characterId) const {
    UIArenaCharacterSlotModel slot;
    // The default model is returned here and after either failed lookup; IsEmpty is set to false
    // only once both records exist.
    if (characterId.empty() || !gameDataManager)
        return slot;
    const Shared<PlayableCharacterAssetData> asset = gameDataManager->TryGetPlayableCharacterAssetData(characterId);
    if (!asset) {
        LOG.Error("Asset data for Character ID {0} does not exist.", characterId);
        return slot;
    }
    const Shared<PlayableCharacterData> data = gameDataManager->TryGetPlayableCharacterData(characterId);
    if (!data) {
        LOG.Error("Playable character data for Character ID {0} does not exist.", characterId);
        return slot;
    }
    // A record without a rarity is drawn as Rare, so the frame, background and glow color below
    // can be read from rarity without another check.
    const CharacterRarityEnum rarity = data->CharacterRarity ? data->CharacterRarity : CharacterRarityEnum::Rare;
    slot.IsEmpty = false;
    slot.CharacterAtlasName = asset->CharacterIconAtlas;
    slot.CharacterAssetName = asset->CharacterIconName;
    const Ref<UserDataManager> userData = SharedContext::Get<UserDataManager>();
    // Null when user data is absent or the character is not unlocked; the glow then stays off,
    // while the portrait is still shown.
    const Shared<PlayerCharacterModel> own =
        userData ? userData->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(characterId) : nullptr;
    slot.IsShowBGVFX = own && CharacterHelper::IsHighQuality(own->Quality);
    slot.BGVFXColor = rarity->TryGetHighStarQualityVFXColor().value_or(Color{0, 0, 0, 0});
    slot.CharacterRarityIconModel = UIArenaCharacterRarityIconModel(
        std::string(UISpriteAtlasEnum(UISpriteAtlasEnum::CharacterRarityAtlas)->AtlasName),
        std::string(rarity->CharacterFrameIconName),
        std::string(UISpriteAtlasEnum(UISpriteAtlasEnum::CharacterRarityBGAtlas)->AtlasName),
        std::string(rarity->BackgroundIconName));
    return slot;
}

void ArenaMenuMainVisualizer::SetAttackButtonDuringSeason(bool isDuringSeason) {
    if (HasPanel("Cannot set attack button interactable."))
        uiArenaMainPanel->AttackTeam()->SetDuringSeason(isDuringSeason);
}

void ArenaMenuMainVisualizer::SetSeasonModifierEnabled(bool isEnabled) {
    if (HasPanel("Cannot set modifiers enabled state."))
        uiArenaMainPanel->StageBonus()->SetEnabled(isEnabled);
}

void ArenaMenuMainVisualizer::SetSeasonModifier(const std::optional<std::vector<std::string>>& modifierIds) {
    // HasPanel comes first, so only a missing panel is logged; a missing converter, as before
    // Init, ends the call silently.
    if (!HasPanel("Cannot set modifiers.") || !arenaModelConverter)
        return;
    const UIArenaStageBonusModel model = arenaModelConverter->ConvertDataToUIArenaStageBonusModel(modifierIds);
    uiArenaMainPanel->StageBonus()->Depopulate();
    uiArenaMainPanel->StageBonus()->Populate(model);
}

void ArenaMenuMainVisualizer::SetCurrentRank(int currentRank, bool isDuringSeason) {
    if (!uiArenaMainPanel)
        return;
    // Ranks start at 1: 0 or a negative value becomes "-", while 57 becomes "57".
    const std::string rankText = currentRank < 1 ? std::string(NO_RANK_TEXT) : std::to_string(currentRank);
    uiArenaMainPanel->SeasonRank()->Set(
        {isDuringSeason, isDuringSeason, rankText, ArenaLeaderboardNotificationHelper::HasNotification()});
}

void ArenaMenuMainVisualizer::SetDefenseReward(bool hasClaimableReward) {
    if (HasPanel("Cannot set defense reward."))
        uiArenaMainPanel->DefenseReward()->SetStatus(hasClaimableReward, hasClaimableReward);
}

} // namespace pellinor
