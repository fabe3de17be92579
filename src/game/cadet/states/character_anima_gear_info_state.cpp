/*
 * Runs the character screen's gear tab: it shows a character's three gears with their bonuses and,
 * for an owned character, lets the player spend tickets on gear experience or advance a gear's
 * tier. Entering creates the view, hooks up its events and loads the panel; PopulateUI then loads
 * the gear model, rebuilds the cached gear infos and fills the page from them. Ticket picks, the
 * price and the cap flag are shared by the tap, hold, auto-select and confirm handlers, so a
 * changed pick goes through UpdateAnimaGearPreviewLevel. Confirmed upgrades return as character
 * manager events, which rebuild the cache before the panels.
 */
#include "game/cadet/states/character_anima_gear_info_state.h"

#include "engine/core/clock.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/cadet_menu_types.h"
#include "game/data/character/bonus_stat_info.h"
#include "game/data/character/character_manager.h"
#include "game/data/character/upgrade_item_info.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"
#include "game/inventory/material_finder_helper.h"
#include "game/ui/loading_visualizer.h"

namespace pellinor {

namespace {

// The bonus total of the gear tab holds the gears' bonuses alone.
OverrideStatConfig AnimaGearOnly(OverrideStatConfig config) {
    // The config arrives by value and only these four switches change, so a preview's own
    // progression values pass through untouched. Both the owned and the preview path wrap their
    // config here, which keeps their totals comparable.
    config.IsBondStatCalculationDisable = true;
    config.IsCharacterProgressionStatCalculationDisable = true;
    config.IsSquadElementStatCalculationDisable = true;
    config.IsEnhancementStatCalculationDisable = true;
    return config;
}

} // namespace

CharacterAnimaGearInfoState::CharacterAnimaGearInfoState(const CadetSubstateParam& param)
    : BaseCadetMenuSubstate(param) {}

CharacterAnimaGearInfoState::~CharacterAnimaGearInfoState() = default;

// The message is passed as an argument and not as the format string, so braces inside an ID or a
// preformatted text are not read as placeholders.
void CharacterAnimaGearInfoState::LogError(std::string_view message) const {
    Logger("{0}| ", "CharacterAnimaGearInfoState").On(LogChannel::All).Error("{}", message);
}

void CharacterAnimaGearInfoState::Initialize() {
    BaseCadetMenuSubstate::Initialize();
    AddTransitionsToOtherTabs({CadetMenuSubstateTypeEnum::Stats, CadetMenuSubstateTypeEnum::Enhancement,
                               CadetMenuSubstateTypeEnum::Skills, CadetMenuSubstateTypeEnum::Bond,
                               CadetMenuSubstateTypeEnum::Profile});
    // Picks and gear infos are rebuilt on demand, so the state starts with none and lookups give
    // null until UpdateAnimaGearInfos has run.
    upgradeGearLevelMaterialUsages.clear();
    cachedAnimaGearInfos.clear();
    const Ref<GameDataManager> data = gameDataManager();
    // Without a game config the multiplier is 0. Every price then comes out as 0, and
    // OnConfirmLevelUpButtonPressed sends nothing at price 0.
    xpToCurrencyMultiplier = data && data->GetGameConfig() ? data->GetGameConfig()->XPToCurrencyMultiplier : 0;
}

// The view lives from here until OnExitState or Dispose. It has to exist before Subscribe, which
// skips the view's events when there is none.
void CharacterAnimaGearInfoState::OnEnterState() {
    BaseCadetMenuSubstate::OnEnterState();
    characterAnimaGearInfoVisualizer = MakeOwned<CharacterAnimaGearInfoVisualizer>();
    characterAnimaGearInfoVisualizer->Init(cadetMenuHandler ? cadetMenuHandler->GetCadetCanvasVisualizer() : nullptr);
    Subscribe();
    if (LoadingVisualizer)
        LoadingVisualizer->EnableLoadingTransitionScreen();
    // The callback is built once and moved into whichever load is chosen; only one branch of the
    // conditional runs, so it is moved once. It reports the panel as loaded to whoever waits for
    // this tab.
    Callback<> completed = Bind(this, [this] { TriggerEventLoadComponentCompleted(); });
    loadRoutine.Restart(currentCadetMode() != CadetMode::Player
                            ? characterAnimaGearInfoVisualizer->LoadPreviewCharacterPanel(std::move(completed))
                            : characterAnimaGearInfoVisualizer->LoadPlayerCharacterPanel(std::move(completed)));
}

// Hooks up two sources with different lifetimes: the view, which is made anew on each entry, and
// the character manager, which is not owned here. Each handler added here needs its counterpart in
// Unsubscribe.
void CharacterAnimaGearInfoState::Subscribe() {
    if (characterAnimaGearInfoVisualizer) {
        CharacterAnimaGearInfoVisualizer& view = *characterAnimaGearInfoVisualizer;
        view.EventAnimaGearPathButtonPressed.Add(this, &CharacterAnimaGearInfoState::OnAnimaGearButtonPressed);
        view.EventMaterialButtonPointerDown.Add(this, &CharacterAnimaGearInfoState::OnMaterialButtonPointerDown);
        view.EventMaterialButtonPointerUp.Add(this, &CharacterAnimaGearInfoState::OnMaterialButtonPointerUp);
        view.EventDecreaseMaterialButtonPointerDown.Add(
            this, &CharacterAnimaGearInfoState::OnDecreaseMaterialButtonPointerDown);
        view.EventDecreaseMaterialButtonPointerUp.Add(this,
                                                      &CharacterAnimaGearInfoState::OnDecreaseMaterialButtonPointerUp);
        view.EventCancelButtonPressed.Add(this, &CharacterAnimaGearInfoState::OnCancelButtonPressed);
        view.EventAutoSelectButtonPressed.Add(this, &CharacterAnimaGearInfoState::OnAutoSelectButtonPressed);
        view.EventConfirmLevelUpButtonPressed.Add(this, &CharacterAnimaGearInfoState::OnConfirmLevelUpButtonPressed);
        view.EventConfirmLimitBreakButtonPressed.Add(this,
                                                     &CharacterAnimaGearInfoState::OnConfirmLimitBreakButtonPressed);
        // The minimum and maximum buttons call the same toggle, so the handler holds which of the
        // two levels is showing and this state only forwards the press.
        view.EventPreviewMinLevelButtonClicked.Add(this, [this] {
            if (cadetMenuHandler)
                cadetMenuHandler->ToggleMinMaxLevelButton();
        });
        view.EventPreviewMaxLevelButtonClicked.Add(this, [this] {
            if (cadetMenuHandler)
                cadetMenuHandler->ToggleMinMaxLevelButton();
        });
        view.EventPreviewBackButtonClicked.Add(this, [this] {
            if (cadetMenuHandler)
                cadetMenuHandler->TriggerPreviewBackButton();
        });
        view.EventMaterialFinderDropAreaButtonClicked.Add(
            this, &CharacterAnimaGearInfoState::OnMaterialFinderDropAreaButtonClicked);
    }
    if (const Ref<CharacterManager> characters = characterManager()) {
        characters->EventAnimaGearXPUpdatedFromItem.Add(this,
                                                        &CharacterAnimaGearInfoState::OnAnimaGearXPUpdatedFromItem);
        characters->EventAnimaGearTierUpdated.Add(this, &CharacterAnimaGearInfoState::OnAnimaGearTierUpdated);
    }
}

// Must run while the view is still held, since the view's part is skipped once the pointer is
// null. The manager's part matters most after leaving: a handler left there would still be called
// for upgrades while this tab is closed.
void CharacterAnimaGearInfoState::Unsubscribe() {
    if (characterAnimaGearInfoVisualizer) {
        CharacterAnimaGearInfoVisualizer& view = *characterAnimaGearInfoVisualizer;
        view.EventAnimaGearPathButtonPressed.Remove(this);
        view.EventMaterialButtonPointerDown.Remove(this);
        view.EventMaterialButtonPointerUp.Remove(this);
        view.EventDecreaseMaterialButtonPointerDown.Remove(this);
        view.EventDecreaseMaterialButtonPointerUp.Remove(this);
        view.EventCancelButtonPressed.Remove(this);
        view.EventAutoSelectButtonPressed.Remove(this);
        view.EventConfirmLevelUpButtonPressed.Remove(this);
        view.EventConfirmLimitBreakButtonPressed.Remove(this);
        view.EventPreviewMinLevelButtonClicked.Remove(this);
        view.EventPreviewMaxLevelButtonClicked.Remove(this);
        view.EventPreviewBackButtonClicked.Remove(this);
        view.EventMaterialFinderDropAreaButtonClicked.Remove(this);
    }
    if (const Ref<CharacterManager> characters = characterManager()) {
        characters->EventAnimaGearXPUpdatedFromItem.Remove(this);
        characters->EventAnimaGearTierUpdated.Remove(this);
    }
}

// Fills the tab for the selected owned character. The work is finished in LoadModelThenPopulate,
// so the panel is not yet filled when this returns. Without asset data the page is hidden, so that
// it does not keep showing another character.
void CharacterAnimaGearInfoState::PopulateUI() {
    BaseCadetMenuSubstate::PopulateUI();
    if (!characterAnimaGearInfoVisualizer)
        return;
    const std::string id = selectedCharacterID();
    const Shared<PlayableCharacterAssetData> asset =
        gameDataManager() ? gameDataManager()->TryGetPlayableCharacterAssetData(id) : nullptr;
    if (!asset) {
        LogError("PopulateUI: gameData doesn't contain playable character asset data for ID " + id);
        characterAnimaGearInfoVisualizer->HideUIPage();
        return;
    }
    loadRoutine.Restart(LoadModelThenPopulate(asset->ShowcaseAnimaGearModelPath));
}

// The path is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first suspension. The cache and the stat config are both set before
// PopulatePanel, which reads them.
Routine CharacterAnimaGearInfoState::LoadModelThenPopulate(std::string modelPath) {
    co_await characterAnimaGearInfoVisualizer->LoadAnimaGearModel(std::move(modelPath), [] {});
    UpdateAnimaGearInfos();
    overrideStatConfig = AnimaGearOnly(OverrideStatConfig());
    PopulatePanel();
}

// Rebuilds the cache from one of two sources: the given paths for a preview, or the owned
// character's progression when the argument is null. The cache is emptied first, so after an early
// return a gear that was not built is simply not found, and the panels that look it up stop there.
void CharacterAnimaGearInfoState::UpdateAnimaGearInfos(const AnimaGearPaths* overridePathProgression) {
    cachedAnimaGearInfos.clear();
    const std::string id = selectedCharacterID();
    const Ref<GameDataManager> data = gameDataManager();
    const Ref<CharacterManager> characters = characterManager();
    const Shared<BaseCharacterData> character = data ? data->TryGetCharacterData(id) : nullptr;
    if (!character || !characters) {
        LogError("UpdateAnimaGearInfos: doesn't contain base character data for ID : " + id);
        return;
    }
    // The shared pointer declared next stays in scope for the whole method because paths may point
    // into the model it holds; declared inside the branch, it could let that model go while the
    // loop still reads it.
    const AnimaGearPaths* paths = overridePathProgression;
    Shared<PlayerCharacterModel> owned;
    if (!paths) {
        owned = userDataManager() ? userDataManager()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(id)
                                  : nullptr;
        if (!owned) {
            LogError("UpdateAnimaGearInfos: userData doesn't contain characterModel for ID : " + id);
            return;
        }
        paths = &owned->AnimaGearPathsProgression;
    }
    // A missing config gives 0, and as the top-tier test below is an equality, a gear of tier 1 or
    // more is then not marked as being at the top tier.
    const int maxTier = data->GetGameConfig() ? data->GetGameConfig()->MaxEquipmentTier : 0;
    for (const EquipmentAttributeEnum attribute :
         {EquipmentAttributeEnum::Offensive, EquipmentAttributeEnum::Defensive, EquipmentAttributeEnum::Utility}) {
        const auto path = paths->find(attribute);
        // A lent character's preview comes without its gear: each gear shows at its start, with no progress.
        const bool isLentPreview = overridePathProgression && paths->empty();
        // Only a preview with no paths at all gets the starting values. A preview that has some
        // paths but lacks this one is treated as an error, just like an owned character.
        if (path == paths->end() && !isLentPreview) {
            LogError(fmt::format("{}: character doesn't contain gear progression for path : {}", "UpdateAnimaGearInfos",
                                 int(attribute)));
            return;
        }
        const EquipmentProgressionModel gear =
            path != paths->end() ? path->second : EquipmentProgressionModel{.Tier = 1, .XP = 0};
        const auto tierData = data->GetEquipmentTierMaxLevelData().GetOr(gear.Tier);
        if (!tierData) {
            LogError(fmt::format("{}: equipmentTierMaxLevelData doesn't contain max level data for tier {}",
                                 "UpdateAnimaGearInfos", gear.Tier));
            return;
        }
        // The level depends on both experience and tier, because the tier's maximum level caps it.
        // The same experience can therefore read as a higher level after a tier advance.
        const LevelInfo level = characters->GetAnimaGearLevel(gear.XP, tierData->MaxLevel);
        cachedAnimaGearInfos.emplace_back(
            attribute, AnimaGearInfoModel{level.IsReachMaxLevel, gear.Tier == maxTier, level.Level,
                                          character->GetGearType(attribute), gear.Tier, gear.XP,
                                          int(level.CurrentLevelXPRequired), int(level.NextLevelXPRequired)});
    }
}

// Returns a pointer into the cache, or null when the gear is not there, as with no gear selected.
// The pointer is good only until the next UpdateAnimaGearInfos, which clears the cache, so take it
// anew after a rebuild.
const AnimaGearInfoModel* CharacterAnimaGearInfoState::FindGearInfo(EquipmentAttributeEnum attribute) const {
    for (const auto& [path, info] : cachedAnimaGearInfos)
        if (path == attribute)
            return &info;
    return nullptr;
}

// Redraws the main page from the cache and overrideStatConfig without refreshing either, so
// callers update those first. The selected gear's part does nothing while no gear is selected.
void CharacterAnimaGearInfoState::PopulatePanel() {
    if (!characterAnimaGearInfoVisualizer || !characterManager())
        return;
    const std::string id = selectedCharacterID();
    const BonusStatInfo total =
        characterManager()->GetBonusStatsFromAllCalculation(id, nullptr, overrideStatConfig, true);
    characterAnimaGearInfoVisualizer->PopulatePlayerMainPanel(id, total, cachedAnimaGearInfos,
                                                              selectedEquipmentAttribute);
    PopulateSelectedGearInfo();
    // Filled again over an open upgrade (a change of language): its texts follow, its picks and price stay.
    if (const AnimaGearInfoModel* gear = FindGearInfo(selectedEquipmentAttribute); gear && IsAnimaGearUpgradePanelOpen)
        characterAnimaGearInfoVisualizer->RefreshUpgradePanelTexts(selectedEquipmentAttribute, *gear);
    characterAnimaGearInfoVisualizer->ShowUIPlayerPage();
}

// Shows the bonus of the selected gear alone, worked out from its cached experience and tier,
// whereas the main panel's total covers all the gears.
void CharacterAnimaGearInfoState::PopulateSelectedGearInfo() {
    const AnimaGearInfoModel* gear = FindGearInfo(selectedEquipmentAttribute);
    if (!gear || !characterAnimaGearInfoVisualizer || !characterManager())
        return;
    const BonusStatInfo current = characterManager()->GetBonusStatsFromAnimaGearPath(
        selectedCharacterID(), selectedEquipmentAttribute, gear->XP, gear->Tier);
    characterAnimaGearInfoVisualizer->PopulateInfoPanel(current, *gear, selectedEquipmentAttribute);
}

// A press in a preview only changes the info panel and never opens the upgrade page. For an owned
// character it also starts a fresh upgrade for that gear.
void CharacterAnimaGearInfoState::OnAnimaGearButtonPressed(EquipmentAttributeEnum attribute) {
    selectedEquipmentAttribute = attribute;
    if (cadetMenuHandler && cadetMenuHandler->CurrentCadetMode() != CadetMode::Player) {
        const std::optional<PreviewCharacterModel> preview = cadetMenuHandler->CurrentPreviewCharacter();
        if (!preview)
            return LogError("CharacterAnimaGearInfoState| OnAnimaGearButtonPressed: Preview character can't be null "
                            "when not in player cadet mode");
        return PopulatePreviewAnimaGearInfoPanel(attribute, *preview);
    }
    PopulateSelectedGearInfo();
    // PopulateUpgradePanel sets every pick back to 0, so the price goes back to 0 with them; a
    // price left from the gear chosen before could otherwise be confirmed for this one.
    levelUpPrice = 0;
    PopulateUpgradePanel();
    // The page is filled before it is shown. With the panel already open, choosing another gear
    // only refills it, and the handler is not told to enter the upgrade layout a second time.
    if (!IsAnimaGearUpgradePanelOpen && cadetMenuHandler && characterAnimaGearInfoVisualizer) {
        cadetMenuHandler->ToAnimaGearUpgrade();
        characterAnimaGearInfoVisualizer->ShowUIUpgradePage();
        IsAnimaGearUpgradePanelOpen = true;
    }
}

// Does nothing unless the panel is open, so both the cancel button and OnExitState can call it. It
// needs the view and therefore has to come before the view is released.
void CharacterAnimaGearInfoState::CloseAnimaGearUpgradePanel() {
    if (!IsAnimaGearUpgradePanelOpen || !characterAnimaGearInfoVisualizer || !cadetMenuHandler)
        return;
    // A button may still be held when the panel closes; without these stops the hold would go on
    // changing picks and price behind the hidden page.
    increaseRoutine.Stop();
    decreaseRoutine.Stop();
    characterAnimaGearInfoVisualizer->HideUIUpgradePage();
    cadetMenuHandler->ExitAnimaGearUpgrade();
    IsAnimaGearUpgradePanelOpen = false;
}

// The picks themselves stay in the map until PopulateUpgradePanel rebuilds it at the next opening;
// the zero price is what keeps them from being confirmed meanwhile.
void CharacterAnimaGearInfoState::OnCancelButtonPressed() {
    levelUpPrice = 0;
    CloseAnimaGearUpgradePanel();
}

std::optional<BonusStatInfo> CharacterAnimaGearInfoState::TryCreateCurrentBonusStatInfo() const {
    const AnimaGearInfoModel* gear = FindGearInfo(selectedEquipmentAttribute);
    if (!gear || !characterManager()) {
        LogError("TryCreateCurrentBonusStatInfo: can't get anima gear info");
        return std::nullopt;
    }
    return characterManager()->GetBonusStatsFromAnimaGearPath(selectedCharacterID(), selectedEquipmentAttribute,
                                                              gear->XP, gear->Tier);
}

// Bonuses are calculated from experience, so the level is first turned into the total experience
// at which it begins. A level missing from the table counts as 0 experience. Both managers are
// used unchecked, so the caller has to check them first, as PopulateUpgradePanel does.
BonusStatInfo CharacterAnimaGearInfoState::GetAnimaGearBonusStat(int level, int tier) const {
    const auto xp = gameDataManager()->GetEquipmentXPData().GetOr(level);
    return characterManager()->GetBonusStatsFromAnimaGearPath(selectedCharacterID(), selectedEquipmentAttribute,
                                                              xp ? xp->CumulativeXPRequired : 0, tier);
}

// Prepares both uses of the page, levelling with tickets and advancing the tier, and starts with
// no ticket picked. It reads the cached gear, so after an upgrade UpdateAnimaGearInfos has to run
// before it.
void CharacterAnimaGearInfoState::PopulateUpgradePanel() {
    const AnimaGearInfoModel* found = FindGearInfo(selectedEquipmentAttribute);
    if (!found)
        return LogError(fmt::format("{}: cachedAnimaGearInfos doesn't contain anima gear info for path {}",
                                    "PopulateUpgradePanel", int(selectedEquipmentAttribute)));
    const AnimaGearInfoModel gear = *found;
    const Ref<GameDataManager> data = gameDataManager();
    const Ref<CharacterManager> characters = characterManager();
    if (!data || !characters || !data->GetGameConfig() || !characterAnimaGearInfoVisualizer)
        return;
    // With the picks back at 0 the preview is no longer at the cap. A flag left at true would make
    // OnMaterialButtonPointerDown ignore every ticket.
    isPreviewXPStatReachMaxLevel = false;
    const int maxTier = data->GetGameConfig()->MaxEquipmentTier;
    if (gear.Tier > maxTier)
        return LogError(fmt::format("PopulateUpgradePanel: tier {} is above the maximum tier {}", gear.Tier, maxTier));
    const std::optional<BonusStatInfo> current = TryCreateCurrentBonusStatInfo();
    if (!current)
        return LogError(
            "PopulateUpgradePanel: Can't populate panel due to can't create current progression bonus stat info");
    const auto tierData = data->GetEquipmentTierMaxLevelData().GetOr(gear.Tier);
    // Held at the top tier so that the lookup below still finds a row: with a maximum of 5, tier 4
    // looks up 5 and tier 5 looks up 5 again.
    const int nextTier = std::min(gear.Tier + 1, maxTier);
    const auto nextTierData = data->GetEquipmentTierMaxLevelData().GetOr(nextTier);
    if (!tierData || !nextTierData)
        return LogError(fmt::format("{}: equipmentTierMaxLevelData doesn't contain max level data for tier {}",
                                    "PopulateUpgradePanel", tierData ? nextTier : gear.Tier));
    const LevelInfo level = characters->GetAnimaGearLevel(gear.XP, tierData->MaxLevel);
    // These start as the gear's present state and stay so when it has reached both the top level
    // and the top tier; the next bonus is then a default one.
    int nextProgressionTier = gear.Tier, nextProgressionLevel = level.Level;
    BonusStatInfo next;
    // Below the cap the next step is one level in the same tier: with a maximum level of 10, a
    // gear at level 9 previews level 10. Only at the cap does the preview turn to the next tier.
    if (!level.IsReachMaxLevel) {
        nextProgressionLevel = std::min(level.Level + 1, tierData->MaxLevel);
        next = GetAnimaGearBonusStat(nextProgressionLevel, gear.Tier);
    } else if (gear.Tier < maxTier) {
        // The advance keeps the gear's experience, so the gear stands in the next tier at the level that experience
        // reaches there, with that level's bonus: what the tab shows once the advance is done.
        nextProgressionTier = nextTier;
        nextProgressionLevel =
            std::max(ANIMA_GEAR_MIN_LEVEL, characters->GetAnimaGearLevel(gear.XP, nextTierData->MaxLevel).Level);
        next = GetAnimaGearBonusStat(nextProgressionLevel, nextTier);
    }
    const std::string id = selectedCharacterID();
    // The requirements are asked for the next tier even while the gear can still gain levels,
    // since the page receives the tier's materials and currency in both cases.
    const std::optional<UpgradeRequirements> requirements =
        characters->TryGetUpgradeRequirements(id, CharacterUpgradeTypeEnum::Gear, nextTier);
    if (!requirements)
        return LogError("PopulateUpgradePanel: can't get upgrade requirement : " + id);
    // Each ticket's tile tells where more of it is earned; a ticket that cannot tell is left out.
    Map<Shared<UpgradeLevelMaterialData>, UpgradeLevelMaterialInfoModel> tickets;
    upgradeGearLevelMaterialUsages.clear();
    // The pair is taken by value because the info is completed here and then moved into the
    // tickets map.
    for (auto [ticket, info] :
         characters->GetActiveUpgradeLevelMaterialsFromInventory(LevelUpgradeMaterialSubtype::GearTicket, false)) {
        info.MaterialFinderModel = TryCreateMaterialFinderModel(ticket->ID);
        if (!info.MaterialFinderModel) {
            LogError("PopulateUpgradePanel: can't get material finder data of gear ticket " + ticket->ID);
            continue;
        }
        // The amount is read before the info is moved away on the next line. A ticket enters both
        // maps or neither, so each tile shown has a pick entry under the same ID for the button
        // handlers to find.
        upgradeGearLevelMaterialUsages[ticket->ID] = {0, info.Amount, ticket->XPAmount};
        tickets[ticket] = std::move(info);
    }
    const std::string softCurrency(CurrencyId(CurrencyId::SoftCurrency).Value());
    const auto currency = requirements->Currencies.find(softCurrency);
    if (currency == requirements->Currencies.end())
        return LogError(fmt::format("{}: can't get currency info with {}", "PopulateUpgradePanel", softCurrency));
    // A copy, because the requirements are const and each material still needs its finder data.
    // Unlike a ticket, a material without finder data stays in the list, since it is still part of
    // the cost.
    Map<std::string, UpgradeMaterialInfo> materials = requirements->UpgradeMaterials;
    for (auto& [materialId, material] : materials)
        material.MaterialFinderModel = TryCreateMaterialFinderModel(materialId);
    characterAnimaGearInfoVisualizer->PopulateUpgradePanel(
        selectedEquipmentAttribute, *current, next, tickets, materials, nextProgressionTier, nextProgressionLevel, gear,
        currency->second.RequiredAmount, currency->second.OwnedAmount, requirements->IsReachRequirement);
}

// Recalculates everything that follows from the picks: preview level, bonus, price and cap flag.
// It has to run after each change to a using count, or the confirm button would send a price that
// does not match the tickets.
void CharacterAnimaGearInfoState::UpdateAnimaGearPreviewLevel() {
    const AnimaGearInfoModel* gear = FindGearInfo(selectedEquipmentAttribute);
    const Ref<GameDataManager> data = gameDataManager();
    if (!gear || !data || !characterManager() || !characterAnimaGearInfoVisualizer)
        return;
    // Each ticket adds its experience times its pick: 3 tickets of 100 and 2 of 500 add 1300,
    // which puts a gear at 200 experience at 1500 in the preview.
    int addedXP = 0;
    for (const auto& [material, usage] : upgradeGearLevelMaterialUsages)
        addedXP += usage.XPAmount * usage.UsingCount;
    const int previewXP = gear->XP + addedXP;
    const auto tierData = data->GetEquipmentTierMaxLevelData().GetOr(gear->Tier);
    if (!tierData)
        return LogError(fmt::format("{}: equipmentTierMaxLevelData doesn't contain max level data for tier {}",
                                    "UpdateAnimaGearPreviewLevel", gear->Tier));
    const LevelInfo preview = characterManager()->GetAnimaGearLevel(previewXP, tierData->MaxLevel);
    // Read by the tap handler and the increase routine to refuse further tickets. It is
    // recalculated on every change, so taking a ticket back can lift the block again.
    isPreviewXPStatReachMaxLevel = preview.IsReachMaxLevel;
    const BonusStatInfo bonus = characterManager()->GetBonusStatsFromAnimaGearPath(
        selectedCharacterID(), selectedEquipmentAttribute, previewXP, gear->Tier);
    // Needed for the price at the cap. With a multiplier of 5, a gear at 900 and a cap at 1000,
    // two tickets of 100 reach 1100, and the price is 5 * (1000 - 900) = 500, not 5 * 200 = 1000.
    const auto capXP = data->GetEquipmentXPData().GetOr(tierData->MaxLevel);
    if (!capXP)
        return LogError(
            fmt::format("{}: can't get equipment xp data from {}", "UpdateAnimaGearPreviewLevel", tierData->MaxLevel));
    // XP beyond the tier's cap is not charged.
    levelUpPrice = isPreviewXPStatReachMaxLevel ? xpToCurrencyMultiplier * (capXP->CumulativeXPRequired - gear->XP)
                                                : addedXP * xpToCurrencyMultiplier;
    const bool hasEnoughCurrency =
        userDataManager() &&
        userDataManager()->UserData().GetPlayerWallet().HasEnoughCurrency(levelUpPrice, CurrencyId::SoftCurrency);
    const int maxTier = data->GetGameConfig() ? data->GetGameConfig()->MaxEquipmentTier : 0;
    characterAnimaGearInfoVisualizer->UpdatePreviewAnimaGearLevelUp(
        bonus, gear->Tier, previewXP, preview.Level, int(preview.CurrentLevelXPRequired),
        int(preview.NextLevelXPRequired), levelUpPrice, isPreviewXPStatReachMaxLevel, gear->Tier == maxTier,
        hasEnoughCurrency);
}

// A press counts one ticket at once, so a short tap has an effect, and then starts the routine
// that goes on counting while the button is held. Nothing is added at the level cap or when all
// owned tickets are picked.
void CharacterAnimaGearInfoState::OnMaterialButtonPointerDown(const std::string& materialID) {
    if (isPreviewXPStatReachMaxLevel)
        return;
    // The opposite hold is stopped first, so that the two routines never change the counts against
    // each other.
    decreaseRoutine.Stop();
    const auto usage = upgradeGearLevelMaterialUsages.find(materialID);
    if (usage == upgradeGearLevelMaterialUsages.end())
        return LogError("IncreaseUsingCountRoutine: upgradeLevelMaterialUsages doesn't contain material info for ID " +
                        materialID);
    if (usage->second.UsingCount >= usage->second.InventoryCount)
        return;
    ++usage->second.UsingCount;
    const int count = usage->second.UsingCount;
    UpdateAnimaGearPreviewLevel();
    if (characterAnimaGearInfoVisualizer)
        characterAnimaGearInfoVisualizer->SetMaterialButtonUsingCount(count);
    increaseRoutine.Restart(IncreaseUsingCountRoutine(materialID));
}

void CharacterAnimaGearInfoState::OnMaterialButtonPointerUp() {
    increaseRoutine.Stop();
}

// Mirrors the increase handler but has no cap check, because taking tickets back is how the player
// gets below the cap again. The count does not go under 0.
void CharacterAnimaGearInfoState::OnDecreaseMaterialButtonPointerDown(const std::string& materialID) {
    increaseRoutine.Stop();
    const auto usage = upgradeGearLevelMaterialUsages.find(materialID);
    if (usage == upgradeGearLevelMaterialUsages.end())
        return LogError("DecreaseUsingCountRoutine: upgradeLevelMaterialUsages doesn't contain material info for ID " +
                        materialID);
    if (usage->second.UsingCount < 1)
        return;
    --usage->second.UsingCount;
    const int count = usage->second.UsingCount;
    UpdateAnimaGearPreviewLevel();
    if (characterAnimaGearInfoVisualizer)
        characterAnimaGearInfoVisualizer->SetMaterialButtonUsingCount(count);
    decreaseRoutine.Restart(DecreaseUsingCountRoutine(materialID));
}

void CharacterAnimaGearInfoState::OnDecreaseMaterialButtonPointerUp() {
    decreaseRoutine.Stop();
}

// Repeats the increase while the button is held, until pointer up stops it, the tickets run out or
// the cap is reached. The ID is taken by value because the routine outlives the event that passed
// it.
Routine CharacterAnimaGearInfoState::IncreaseUsingCountRoutine(std::string materialID) {
    if (!upgradeGearLevelMaterialUsages.contains(materialID)) {
        LogError("IncreaseUsingCountRoutine: upgradeLevelMaterialUsages doesn't contain material info for ID " +
                 materialID);
        co_return;
    }
    const int owned = upgradeGearLevelMaterialUsages[materialID].InventoryCount;
    float holdTime = 0;
    // The entry is looked up again on every pass, since the map can be cleared or rebuilt while
    // the routine is suspended; an iterator kept across a wait could be invalid.
    while (upgradeGearLevelMaterialUsages.contains(materialID) &&
           upgradeGearLevelMaterialUsages[materialID].UsingCount < owned) {
        // First the hold time builds up frame by frame without counting. With a threshold of 0.5
        // seconds and frames of 0.25, two passes only wait and the third adds a ticket.
        if (holdTime < HOLD_TIME_THRESHOLD) {
            holdTime += Clock::DeltaTime();
        } else {
            // Checked before each added ticket, because the previous one may have reached the cap;
            // going on would spend tickets whose experience is lost.
            if (isPreviewXPStatReachMaxLevel)
                co_return;
            const int count = ++upgradeGearLevelMaterialUsages[materialID].UsingCount;
            UpdateAnimaGearPreviewLevel();
            if (characterAnimaGearInfoVisualizer)
                characterAnimaGearInfoVisualizer->SetMaterialButtonUsingCount(count);
            // The frame wait below follows this one, so a step takes the interval and then at
            // least one more frame.
            co_await WaitSeconds(USING_COUNT_INCREASE_INTERVAL);
        }
        co_await NextFrame();
    }
}

// The counterpart for taking tickets back, with the same delay before it repeats. From a pick of
// 3, the first press leaves 2 and holding on goes to 1 and 0, where the loop ends.
Routine CharacterAnimaGearInfoState::DecreaseUsingCountRoutine(std::string materialID) {
    if (!upgradeGearLevelMaterialUsages.contains(materialID)) {
        LogError("DecreaseUsingCountRoutine: upgradeLevelMaterialUsages doesn't contain material info for ID " +
                 materialID);
        co_return;
    }
    float holdTime = 0;
    while (upgradeGearLevelMaterialUsages.contains(materialID) &&
           upgradeGearLevelMaterialUsages[materialID].UsingCount >= 1) {
        if (holdTime < HOLD_TIME_THRESHOLD) {
            holdTime += Clock::DeltaTime();
        } else {
            const int count = --upgradeGearLevelMaterialUsages[materialID].UsingCount;
            UpdateAnimaGearPreviewLevel();
            if (characterAnimaGearInfoVisualizer)
                characterAnimaGearInfoVisualizer->SetMaterialButtonUsingCount(count);
            co_await WaitSeconds(USING_COUNT_DECREASE_INTERVAL);
        }
        co_await NextFrame();
    }
}

// Lets the character manager choose tickets for the stretch from the gear's experience to its
// tier's cap, then writes the choice into the same picks the buttons use, so manual changes can
// follow.
void CharacterAnimaGearInfoState::OnAutoSelectButtonPressed() {
    const AnimaGearInfoModel* gear = FindGearInfo(selectedEquipmentAttribute);
    const Ref<GameDataManager> data = gameDataManager();
    if (!gear || !data || !characterManager())
        return LogError("OnAutoSelectButtonPressed: can't get selected anima gear info");
    const auto tierData = data->GetEquipmentTierMaxLevelData().GetOr(gear->Tier);
    if (!tierData)
        return LogError(fmt::format("{}: equipmentTierMaxLevelData doesn't contain max level data for tier {}",
                                    "OnAutoSelectButtonPressed", gear->Tier));
    const auto capXP = data->GetEquipmentXPData().GetOr(tierData->MaxLevel);
    if (!capXP)
        return LogError(
            fmt::format("{}: can't get equipment xp data from {}", "OnAutoSelectButtonPressed", tierData->MaxLevel));
    Map<std::string, int> counts;
    for (const auto& [ticket, count] : characterManager()->TryGetAutoUpgradeLevelMaterialsFromInventory(
             capXP->CumulativeXPRequired, gear->XP, LevelUpgradeMaterialSubtype::GearTicket)) {
        // A ticket without a tile has no pick to take the count.
        const auto usage = upgradeGearLevelMaterialUsages.find(ticket->ID);
        if (usage == upgradeGearLevelMaterialUsages.end())
            continue;
        // The pick is limited to the amount recorded when the panel was filled: a choice of 7 with
        // 5 recorded becomes 5. The tile gets this limited number too, so it agrees with the
        // price.
        usage->second.UsingCount = std::min(count, usage->second.InventoryCount);
        counts[ticket->ID] = usage->second.UsingCount;
    }
    // Comes after the whole loop, so that level, price and cap flag are worked out once from the
    // finished choice.
    UpdateAnimaGearPreviewLevel();
    if (characterAnimaGearInfoVisualizer)
        characterAnimaGearInfoVisualizer->UpdateUpgradeMaterialButtonsFromAutoSelect(counts);
}

// Sends the picks and the price last worked out by UpdateAnimaGearPreviewLevel. Nothing on screen
// changes here; the panels follow when the manager raises EventAnimaGearXPUpdatedFromItem.
void CharacterAnimaGearInfoState::OnConfirmLevelUpButtonPressed() {
    const std::string id = selectedCharacterID();
    if (id.empty())
        return LogError("OnConfirmLevelUpButtonPressed: selectedCharacterID could not be null or empty before send "
                        "update equipment xp request to backend");
    // A price of 0 means there is nothing to buy: no ticket is picked, the panel was cancelled, or
    // the gear already stands at its cap.
    if (levelUpPrice == 0 || !characterManager())
        return;
    CharacterManager::Amounts items;
    // Tickets with no pick stay in the map with a count of 0, so they are filtered out and the
    // request names only what is spent.
    for (const auto& [material, usage] : upgradeGearLevelMaterialUsages)
        if (usage.UsingCount != 0)
            items[material] = usage.UsingCount;
    CharacterManager::Amounts currencies;
    currencies[std::string(CurrencyId(CurrencyId::SoftCurrency).Value())] = levelUpPrice;
    characterManager()->UpdateCharacterEquipmentXPFromItem(id, selectedEquipmentAttribute, currencies, items);
}

// Needs no picks or price from this state: the manager gets only the character and the gear. The
// result comes back through EventAnimaGearTierUpdated.
void CharacterAnimaGearInfoState::OnConfirmLimitBreakButtonPressed() {
    const std::string id = selectedCharacterID();
    if (id.empty())
        return LogError("OnConfirmLimitBreakButtonPressed: selectedCharacterID could not be null or empty before send "
                        "upgrade equipment tier request to backend");
    if (characterManager())
        characterManager()->UpgradeCharacterEquipmentTier(id, selectedEquipmentAttribute);
}

// The order matters: the cache takes the new experience first, since both panels read it.
// Refilling the upgrade panel also rereads the owned tickets and sets the picks to 0. The reward
// popup appears only when the upgrade gave something back.
void CharacterAnimaGearInfoState::OnAnimaGearXPUpdatedFromItem(const Map<std::string, int>& newItems) {
    UpdateAnimaGearInfos();
    PopulatePanel();
    PopulateUpgradePanel();
    if (!newItems.empty() && cadetMenuHandler)
        cadetMenuHandler->ShowRewardPopup(&newItems);
}

// The same refresh as after a level-up. The gear now has a higher tier cap, so the upgrade panel
// can go back from advancing the tier to spending tickets.
void CharacterAnimaGearInfoState::OnAnimaGearTierUpdated() {
    UpdateAnimaGearInfos();
    PopulatePanel();
    PopulateUpgradePanel();
}

// The counterpart of PopulateUI for a character that is previewed and not read from the player's
// data. The ID and the progression come from the model passed in, and the two flags are only
// carried along to the preview button.
void CharacterAnimaGearInfoState::PopulateUI(const PreviewCharacterModel& previewCharacterModel,
                                             bool isPreviewButtonEnable, bool isPreviewMaxLevel) {
    if (!characterAnimaGearInfoVisualizer)
        return;
    const std::string& id = previewCharacterModel.CharacterID;
    const Shared<PlayableCharacterAssetData> asset =
        gameDataManager() ? gameDataManager()->TryGetPlayableCharacterAssetData(id) : nullptr;
    if (!asset) {
        LogError("PopulateUI: gameData doesn't contain playable character asset data for ID " + id);
        characterAnimaGearInfoVisualizer->HideUIPage();
        return;
    }
    loadRoutine.Restart(LoadPreviewModelThenPopulate(asset->ShowcaseAnimaGearModelPath, previewCharacterModel,
                                                     isPreviewButtonEnable, isPreviewMaxLevel));
}

// The model is copied into the coroutine because the caller's reference may be gone by the time
// the gear model has loaded.
Routine CharacterAnimaGearInfoState::LoadPreviewModelThenPopulate(std::string modelPath,
                                                                  PreviewCharacterModel previewCharacterModel,
                                                                  bool isPreviewButtonEnable, bool isPreviewMaxLevel) {
    co_await characterAnimaGearInfoVisualizer->LoadAnimaGearModel(std::move(modelPath), [] {});
    PopulatePreviewCharacterUI(previewCharacterModel, isPreviewButtonEnable, isPreviewMaxLevel);
}

void CharacterAnimaGearInfoState::PopulatePreviewCharacterUI(const PreviewCharacterModel& preview,
                                                             bool isPreviewButtonEnable, bool isPreviewMaxLevel) {
    if (!characterAnimaGearInfoVisualizer || !characterManager() || !gameDataManager())
        return;
    // Passing the preview's paths keeps UpdateAnimaGearInfos from looking for an owned character,
    // which would fail for one the player has not unlocked.
    UpdateAnimaGearInfos(&preview.AnimaGearPathsProgression());
    const Shared<PlayableCharacterData> data = gameDataManager()->TryGetPlayableCharacterData(preview.CharacterID);
    if (!data)
        return LogError("SetOverrideStatConfigWithPreviewData: can't get character stat info from " +
                        preview.CharacterID);
    // Gives the stat calculation the preview's level, quality and other progression in place of
    // the player's own. The gear-only switches are then set on top, so the total still holds gear
    // bonuses alone.
    overrideStatConfig =
        AnimaGearOnly(OverrideStatConfig(preview.XP, preview.Quality, preview.LimitBreak,
                                         preview.AnimaGearPathsProgression(), preview.CharacterSkillsProgression(),
                                         preview.EnhancementPresets(), preview.EnhancementPresetIndex, nullptr, data));
    const BonusStatInfo total =
        characterManager()->GetBonusStatsFromAllCalculation(preview.CharacterID, nullptr, overrideStatConfig, true);
    characterAnimaGearInfoVisualizer->PopulatePreviewMainPanel(total, cachedAnimaGearInfos, selectedEquipmentAttribute);
    characterAnimaGearInfoVisualizer->SetPreviewButton(isPreviewButtonEnable, isPreviewMaxLevel);
    characterAnimaGearInfoVisualizer->ShowUIPreviewPage();
    // A preview opens on the offensive gear, then keeps the gear chosen before.
    if (isDefaultGearButtonTriggered && selectedEquipmentAttribute != EquipmentAttributeEnum::None)
        return PopulatePreviewAnimaGearInfoPanel(selectedEquipmentAttribute, preview);
    // The flag set below is cleared only in Dispose and the chosen gear is kept on exit, so
    // leaving the tab and coming back to a preview shows the same gear again.
    characterAnimaGearInfoVisualizer->TriggerDefaultAnimaGearButton();
    isDefaultGearButtonTriggered = true;
}

// Serves both a gear press and a refill of the preview page. It rebuilds the cache from the
// preview itself, so its result does not depend on which character filled the cache before.
void CharacterAnimaGearInfoState::PopulatePreviewAnimaGearInfoPanel(EquipmentAttributeEnum attribute,
                                                                    const PreviewCharacterModel& preview) {
    selectedEquipmentAttribute = attribute;
    UpdateAnimaGearInfos(&preview.AnimaGearPathsProgression());
    const AnimaGearInfoModel* gear = FindGearInfo(attribute);
    if (!gear || !characterAnimaGearInfoVisualizer || !characterManager())
        return;
    const BonusStatInfo current =
        characterManager()->GetBonusStatsFromAnimaGearPath(preview.CharacterID, attribute, gear->XP, gear->Tier);
    characterAnimaGearInfoVisualizer->PopulatePreviewInfoPanel(current, *gear, attribute);
}

// Undoes OnEnterState in reverse: panel closed, events removed, view released, and the base state
// left last. The chosen gear is not reset, so it is still selected at the next entry.
void CharacterAnimaGearInfoState::OnExitState() {
    // The screen leaves the upgrade layout with the tab, so that the next tab has its list and this one opens the
    // panel again.
    CloseAnimaGearUpgradePanel();
    Unsubscribe();
    if (characterAnimaGearInfoVisualizer) {
        characterAnimaGearInfoVisualizer->HideUIPage();
        // The member is already null when Dispose runs on the old view, so anything that reaches
        // this state during the disposal meets the null checks and not a half-disposed view.
        std::exchange(characterAnimaGearInfoVisualizer, nullptr)->Dispose();
    }
    cachedAnimaGearInfos.clear();
    upgradeGearLevelMaterialUsages.clear();
    isPreviewXPStatReachMaxLevel = false;
    levelUpPrice = 0;
    loadRoutine.Stop();
    increaseRoutine.Stop();
    decreaseRoutine.Stop();
    BaseCadetMenuSubstate::OnExitState();
}

// Stops the load and both holds but leaves the view, the picks and the price as they are; clearing
// those belongs to OnExitState and Dispose.
void CharacterAnimaGearInfoState::CleanupStateCoroutines() {
    BaseCadetMenuSubstate::CleanupStateCoroutines();
    loadRoutine.Stop();
    increaseRoutine.Stop();
    decreaseRoutine.Stop();
}

// Works whether or not OnExitState ran before: after an exit the view is already null and its
// steps are skipped. Unlike an exit, it also forgets the stat config and that a preview has opened
// its default gear.
void CharacterAnimaGearInfoState::Dispose() {
    Unsubscribe();
    if (characterAnimaGearInfoVisualizer)
        std::exchange(characterAnimaGearInfoVisualizer, nullptr)->Dispose();
    cachedAnimaGearInfos.clear();
    upgradeGearLevelMaterialUsages.clear();
    isPreviewXPStatReachMaxLevel = false;
    // Only the flag is reset; the handler is not told to leave the upgrade layout, which is what
    // CloseAnimaGearUpgradePanel does on a normal exit.
    IsAnimaGearUpgradePanelOpen = false;
    isDefaultGearButtonTriggered = false;
    overrideStatConfig = OverrideStatConfig();
    levelUpPrice = 0;
    BaseCadetMenuSubstate::Dispose();
}

} // namespace pellinor
