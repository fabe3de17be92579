/*
 * Drives the recruitment popup and its chance, details and history tabs. RecruitmentTabsVisualizer
 * loads the page and the atlases side by side and reports back once both are there. The three tab
 * visualizers take the popup from it in their constructors and keep what they got, so they have to
 * be built after that point; without a popup their Populate changes little more than their state.
 * Each Populate first switches the popup to its own tab and then fills it from campaign data. The
 * history tab gets its rows in a separate step, which is refused until Populate has run.
 */
#include "game/recruitment/visualizers/recruitment_tabs_visualizers.h"

#include "game/app/game_controller.h"
#include "game/backend/models/loot_box_models.h"
#include "game/backend/models/response_model.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/loot_box_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger().On(LogChannel::StagingAndDevelopment);
constexpr std::string_view PERCENT_KEY = LocalizationKeys::Recruitment::Popup::Chance::PERCENT;
constexpr std::string_view PERCENT_GUARANTEE_KEY = LocalizationKeys::Recruitment::Popup::Chance::PERCENT_GUARANTEE;
constexpr std::string_view PAGE_NUMBER_KEY = LocalizationKeys::Recruitment::Popup::History::PAGE_NUMBER;
constexpr std::string_view TIME_KEY = LocalizationKeys::Recruitment::Popup::History::TIME;

std::string AtlasOf(UISpriteAtlasEnum atlas) {
    return std::string(atlas->AtlasName);
}

} // namespace

// ---- RecruitmentTabsVisualizer

RecruitmentTabsVisualizer::RecruitmentTabsVisualizer(LootBoxDataByCampaign campaign, bool isDetailTabActive,
                                                     bool isHistoryTabActive)
    : data(std::move(campaign)), isDetailTabActive(isDetailTabActive), isHistoryTabActive(isHistoryTabActive) {}

// Collects into a set because rewards often share an atlas: two rewards of the same group add its
// background atlas once. The element and role atlases go in whatever the campaign holds, as the
// chance nodes draw from them.
std::vector<std::string> RecruitmentTabsVisualizer::GetPreloadAtlases() const {
    Set<std::string> atlases{AtlasOf(UISpriteAtlasEnum::ElementAtlas), AtlasOf(UISpriteAtlasEnum::RoleIconAtlas)};
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    for (const auto& [id, reward] : data.RewardDataById) {
        if (!reward)
            continue;
        if (reward->RandomGroup && !reward->RandomGroup->IconBGAtlas.empty())
            atlases.insert(std::string(reward->RandomGroup->IconBGAtlas));
        // Without game data the asset is null for each reward, so each one is logged and skipped.
        // The group's background atlas has already been added by then.
        const Shared<PlayableCharacterAssetData> asset =
            gameData ? gameData->TryGetPlayableCharacterAssetData(reward->ItemId) : nullptr;
        if (!asset) {
            LOG.Error("Fail to find characterAsset for characterID: {0}", reward->ItemId);
            continue;
        }
        if (!asset->CharacterIconAtlas.empty())
            atlases.insert(asset->CharacterIconAtlas);
    }
    return {atlases.begin(), atlases.end()};
}

// Works only from the None state. A second call logs an error and leaves the first call's callback
// in place.
void RecruitmentTabsVisualizer::Load(Callback<> onLoaded) {
    if (currentState != RecruitmentTabsLoadState::None)
        return LOG.Error("loadState is not none. Unable to perform Load()");
    // Set before either load starts, because OnPageLoaded ignores calls in any state but Loading.
    currentState = RecruitmentTabsLoadState::Loading;
    onLoadedCallback = std::move(onLoaded);
    const std::vector<std::string> atlases = GetPreloadAtlases();
    // With nothing to preload no atlas callback would come, so the flag is set here; otherwise
    // OnPageLoaded would wait for it forever.
    if (atlases.empty())
        isAtlasPreloadDone = true;
    else
        preloadedAtlasID = UISimpleAtlasSpriteHelper::PreloadAtlases(atlases, Bind(this, [this] {
                                                                         isAtlasPreloadDone = true;
                                                                         OnPageLoaded();
                                                                     }));
    // The page load does not wait for the atlases, and either may finish first. If the page fails,
    // isPageDone stays false and onLoaded is not called.
    page.Load(UIPageEnum::RecruitmentTabsPopup,
              Bind(this,
                   [this] {
                       isPageDone = true;
                       OnPageLoaded();
                   }),
              Bind(this, [] { LOG.Error("Load: the popup page could not be loaded; the popup stays closed."); }));
}

// Both loads end here, and the first to finish returns at the check. If the page comes first,
// isAtlasPreloadDone is still false; the atlas callback then calls again and gets through. Once
// the state is Loaded, further calls do nothing.
void RecruitmentTabsVisualizer::OnPageLoaded() {
    if (!isAtlasPreloadDone || !isPageDone || currentState != RecruitmentTabsLoadState::Loading)
        return;
    const Ref<UIRecruitmentTabsPopup> popup = page.Get();
    if (!popup)
        return LOG.Error("Load: the popup page is not a recruitment tabs popup.");
    popup->Init();
    // The two flags given to the constructor decide whether the detail and history tabs are
    // offered for this campaign.
    popup->SetActiveDetailToggle(isDetailTabActive);
    popup->SetActiveHistoryToggle(isHistoryTabActive);
    // The flag keeps the handlers from being attached twice; UnSubscribe clears it.
    if (!std::exchange(isSubscribed, true)) {
        popup->EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
        popup->EventTabToggled.Add(this, &RecruitmentTabsVisualizer::OnTabToggled);
    }
    // The state changes before the callback runs, so the callback already sees a loaded popup.
    // Moving the callback into a local lets it call Dispose, which overwrites the member, without
    // destroying the function that is still running.
    currentState = RecruitmentTabsLoadState::Loaded;
    if (Callback<> callback = std::move(onLoadedCallback))
        callback();
}

// The popup's tab names and the state types are separate enums, so a new tab needs a case here. An
// unknown value is logged and treated as the chance tab.
RecruitmentTabsStateTypeEnum RecruitmentTabsVisualizer::ToStateType(UIRecruitmentTabsPopup::TabNameEnum tabName) {
    switch (tabName) {
    case UIRecruitmentTabsPopup::TabNameEnum::History: return RecruitmentTabsStateTypeEnum::History;
    case UIRecruitmentTabsPopup::TabNameEnum::Detail: return RecruitmentTabsStateTypeEnum::Details;
    case UIRecruitmentTabsPopup::TabNameEnum::Chance: return RecruitmentTabsStateTypeEnum::Chance;
    }
    LOG.Error("Unknown tabName: {0}", static_cast<int>(tabName));
    return RecruitmentTabsStateTypeEnum::Chance;
}

// isOn is passed on unfiltered, so a listener has to tell a tab going off from one coming on.
void RecruitmentTabsVisualizer::OnTabToggled(bool isOn, UIRecruitmentTabsPopup::TabNameEnum tabName) {
    EventOnTabToggled(isOn, ToStateType(tabName));
}

void RecruitmentTabsVisualizer::Show() {
    if (const Ref<UIRecruitmentTabsPopup> popup = page.Get()) {
        popup->GetTransform()->SetAsLastSibling();
        popup->Show();
    }
}

void RecruitmentTabsVisualizer::Hide() {
    if (const Ref<UIRecruitmentTabsPopup> popup = page.Get())
        popup->Hide();
}

// Reaches the popup through the page, so it has to run before Unload gives the page back. The flag
// is cleared even when the popup is already gone.
void RecruitmentTabsVisualizer::UnSubscribe() {
    if (const Ref<UIRecruitmentTabsPopup> popup = page.Get(); popup && isSubscribed) {
        popup->EventCloseButtonClicked.Remove(this);
        popup->EventTabToggled.Remove(this);
    }
    isSubscribed = false;
}

void RecruitmentTabsVisualizer::Unload() {
    // Both the page and the atlases go back, so a closed popup holds nothing.
    page.DisposeAndRelease();
    // The handle is empty when nothing was preloaded. Resetting it afterwards keeps a second
    // Unload, for example one through Dispose, from returning the same atlases twice.
    if (!preloadedAtlasID.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(preloadedAtlasID);
    preloadedAtlasID = {};
}

void RecruitmentTabsVisualizer::Dispose() {
    Unload();
    data.Clear();
    // Lets go of whatever the caller's callback captured, which matters when the popup is disposed
    // before its load has finished.
    onLoadedCallback = {};
}

// ---- RecruitmentChanceVisualizer

RecruitmentChanceVisualizer::RecruitmentChanceVisualizer(const RecruitmentTabsVisualizer& tabsVisualizer)
    : tabsPopup(tabsVisualizer.TabsPopup()) {
    tabsChance = tabsPopup ? tabsPopup->TabsChance() : nullptr;
    // Taken once here and reused by each Populate. Without game data the lookups stay empty, and
    // ConvertToChanceNodeModel then logs an error for each reward it is given.
    if (const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>()) {
        characterAssetLookup = gameData->GetAllPlayableCharacterAssetData();
        characterDataLookup = gameData->GetAllActivePlayableCharacterData();
        if (const Shared<CharacterGlobalConfig>& config = gameData->GetCharacterGlobalConfig())
            characterStartingQuality = config->StartingQuality;
    }
}

// Can be called again for another campaign: the model is rebuilt from scratch each time, while the
// click relay is attached on the first call only.
void RecruitmentChanceVisualizer::Populate(const LootBoxDataByCampaign& campaign) {
    currentState = RecruitmentTabPopulateState::Populating;
    if (tabsPopup)
        tabsPopup->SwitchToTab(UIRecruitmentTabsPopup::TabNameEnum::Chance);
    const UIRecruitmentTabsChanceModel model = ConvertToTabsChanceModel(campaign);
    if (tabsChance) {
        tabsChance->Populate(model);
        if (!std::exchange(isSubscribed, true))
            tabsChance->EventIconButtonClicked.Relay(this, EventIconButtonClicked);
    }
    currentState = RecruitmentTabPopulateState::Populated;
}

// Clearing the flag lets a later Populate attach the relay again.
void RecruitmentChanceVisualizer::UnSubscribe() {
    if (tabsChance && isSubscribed)
        tabsChance->EventIconButtonClicked.Remove(this);
    isSubscribed = false;
}

void RecruitmentChanceVisualizer::Dispose() {
    // Has to come first, as it needs tabsChance to detach the relay.
    UnSubscribe();
    tabsPopup = nullptr;
    tabsChance = nullptr;
    characterAssetLookup.clear();
    characterDataLookup.clear();
}

// Finds the rates through the price data: the first price entry names a rate id, and that id is
// looked up in RateDataById. Further price entries are not consulted. Missing data is logged and
// gives a default Rates.
RecruitmentChanceVisualizer::Rates RecruitmentChanceVisualizer::GetRates(const LootBoxDataByCampaign& campaign) {
    Rates rates;
    if (campaign.PriceDataById.empty() || !campaign.PriceDataById.Values().front()) {
        LootBoxController::LogError("Price data is null.");
        return rates;
    }
    const std::string& rateId = campaign.PriceDataById.Values().front()->Rate;
    const Shared<LootBoxRateData>* rate = campaign.RateDataById.TryGet(rateId);
    if (!rate || !*rate) {
        LootBoxController::LogError("Unable to find rate: " + rateId);
        return rates;
    }
    rates.Legend = (*rate)->LegendRate;
    rates.Epic = (*rate)->EpicRate;
    rates.Rare = (*rate)->RareRate;
    // The rates are shares of this sum and need not add up to 100: rates of 10, 30 and 160 give a
    // total of 200, so the first group gets 5 percent.
    rates.Total = rates.Rare + rates.Legend + rates.Epic;
    // The total is used as a divisor in ConvertToChanceGroupModel. With 1 in place of 0 and three
    // rates of 0, the groups come out at 0 percent.
    if (rates.Total <= 0) {
        LootBoxController::LogError("Total rate is less than or equal to 0.");
        rates.Total = 1;
    }
    return rates;
}

UIRecruitmentTabsChanceModel
RecruitmentChanceVisualizer::ConvertToTabsChanceModel(const LootBoxDataByCampaign& campaign) const {
    UIRecruitmentTabsChanceModel model;
    const Rates rates = GetRates(campaign);
    // The order of these calls is the order of the groups in the model, rarest first.
    ConvertAndAddChanceGroupModel(model, LootBoxRateGroupEnum::Legendary, rates.Legend, rates.Total, campaign);
    ConvertAndAddChanceGroupModel(model, LootBoxRateGroupEnum::Epic, rates.Epic, rates.Total, campaign);
    ConvertAndAddChanceGroupModel(model, LootBoxRateGroupEnum::Rare, rates.Rare, rates.Total, campaign);
    return model;
}

void RecruitmentChanceVisualizer::ConvertAndAddChanceGroupModel(UIRecruitmentTabsChanceModel& model,
                                                                LootBoxRateGroupEnum group, int rate, int total,
                                                                const LootBoxDataByCampaign& campaign) const {
    const std::vector<Shared<LootBoxRewardData>> rewards = GetRewardsByRarity(campaign, group);
    // A group without rewards is left out, but its rate stays in the total, so the other
    // percentages are not scaled up. With rates of 5, 15 and 80 and no epic rewards, the legendary
    // group still shows 5 percent.
    if (rewards.empty())
        return;
    model.Groups.push_back(ConvertToChanceGroupModel(group->CharacterRarity, rate, total, rewards, campaign));
}

// Null rewards are dropped here, which is why the conversion methods further on dereference the
// list's entries without a check.
std::vector<Shared<LootBoxRewardData>>
RecruitmentChanceVisualizer::GetRewardsByRarity(const LootBoxDataByCampaign& campaign, LootBoxRateGroupEnum group) {
    std::vector<Shared<LootBoxRewardData>> result;
    for (const auto& [id, reward] : campaign.RewardDataById)
        if (reward && reward->RandomGroup == group)
            result.push_back(reward);
    return result;
}

// Returns none, after logging, for a rarity other than these three; the group is then shown
// without a guarantee percentage.
std::optional<double> RecruitmentChanceVisualizer::TryGetIncludeGuaranteePercent(CharacterRarityEnum rarity,
                                                                                 const LootBoxCampaignData& campaign) {
    if (rarity == CharacterRarityEnum::Rare)
        return campaign.IncludeGuaranteePercentRare;
    if (rarity == CharacterRarityEnum::Epic)
        return campaign.IncludeGuaranteePercentEpic;
    if (rarity == CharacterRarityEnum::Legend)
        return campaign.IncludeGuaranteePercentLegen;
    LootBoxController::LogError("characterRarity[] isn't support.");
    return std::nullopt;
}

UIRecruitmentChanceGroupModel
RecruitmentChanceVisualizer::ConvertToChanceGroupModel(CharacterRarityEnum rarity, int rate, int total,
                                                       const std::vector<Shared<LootBoxRewardData>>& rewards,
                                                       const LootBoxDataByCampaign& campaign) const {
    // The 100.0 forces floating-point division: a rate of 15 in a total of 200 gives 7.5, where
    // integers would give 7.
    double groupPercent = rate * 100.0 / total;
    const std::optional<double> guarantee =
        campaign.CampaignData ? TryGetIncludeGuaranteePercent(rarity, *campaign.CampaignData) : std::nullopt;
    // The rare group never shows a guarantee, even when the campaign has a value for it.
    const bool isGuaranteeShown = guarantee.has_value() && rarity != CharacterRarityEnum::Rare;
    std::optional<double> overrideSum;
    UIRecruitmentChanceGroupModel model;
    // The nodes need the percentage derived from the rates, so they are built before groupPercent
    // is replaced. If rewards carry overrides of 0.3 and 0.2, the group's header shows their sum,
    // 0.5, so that it agrees with its nodes.
    model.Nodes = ConvertToChanceNodeList(rewards, groupPercent, overrideSum);
    if (overrideSum)
        groupPercent = *overrideSum;
    model.PercentKey = std::string(isGuaranteeShown ? PERCENT_GUARANTEE_KEY : PERCENT_KEY);
    model.PercentParams = {GetFormattedRate(groupPercent)};
    // Pushed only together with the guarantee key, and after the group percentage, so the
    // parameters fit the chosen text.
    if (isGuaranteeShown)
        model.PercentParams.push_back(GetFormattedRate(*guarantee));
    model.StarsCount = characterStartingQuality;
    // The effect shown depends on the rarity and the starting quality together; the returned pair
    // is unpacked into the two model fields.
    std::tie(model.QualityVFXToShowAmount, model.QualityVFXColor) =
        CharacterHelper::GetDisplayQualityVFXInfo(rarity, characterStartingQuality);
    if (rarity)
        model.RarityIconSpriteName = rarity->StarIconName;
    return model;
}

// Splits the group's percentage among its rewards by weight: with 20 percent and weights of 1 and
// 3, the nodes get 5 and 15. overrideSum is an output that stays none unless a listed reward has a
// fixed percentage.
std::vector<UIRecruitmentChanceNodeModel>
RecruitmentChanceVisualizer::ConvertToChanceNodeList(const std::vector<Shared<LootBoxRewardData>>& rewards,
                                                     double groupPercent, std::optional<double>& overrideSum) const {
    int sum = 0;
    for (const Shared<LootBoxRewardData>& reward : rewards)
        sum += reward->Weight;
    std::vector<UIRecruitmentChanceNodeModel> nodes;
    for (const Shared<LootBoxRewardData>& reward : rewards) {
        // Such rewards get no node, and an override on them is not counted. As long as weights are
        // not negative, this also keeps a sum of 0 from being used as a divisor below.
        if (reward->Weight < 1)
            continue;
        double percent = 0;
        // A fixed percentage is shown as it stands, whatever the weight. value_or starts the sum
        // at the first override, so none still means that there was no override, as distinct from
        // a sum of 0.
        if (reward->OverridePercent) {
            percent = *reward->OverridePercent;
            overrideSum = overrideSum.value_or(0) + percent;
        } else {
            // The cast comes before the division; dividing the integers first would give 0 for a
            // weight smaller than the sum.
            percent = static_cast<double>(reward->Weight) / sum * groupPercent;
        }
        nodes.push_back(ConvertToChanceNodeModel(*reward, percent));
    }
    return nodes;
}

UIRecruitmentChanceNodeModel RecruitmentChanceVisualizer::ConvertToChanceNodeModel(const LootBoxRewardData& reward,
                                                                                   double percent) const {
    const Shared<PlayableCharacterAssetData>* asset = characterAssetLookup.TryGet(reward.ItemId);
    const Shared<PlayableCharacterData>* character = characterDataLookup.TryGet(reward.ItemId);
    // A node needs both records, so a character found in only one lookup counts as missing. The
    // default node returned is still appended by the caller.
    if (!asset || !*asset || !character || !*character) {
        LootBoxController::LogError("Fail to find asset and character data for id: " + reward.ItemId);
        return {};
    }
    const PlayableCharacterData& data = **character;
    const CharacterRarityEnum rarity = data.CharacterRarity;
    UIRecruitmentChanceNodeModel node;
    node.CharacterBGAtlas = AtlasOf(UISpriteAtlasEnum::CharacterRarityBGAtlas);
    node.CharacterFrameAtlas = AtlasOf(UISpriteAtlasEnum::CharacterRarityAtlas);
    // Rarity, group, element and role can each be empty; the sprite names that depend on them then
    // keep their defaults while the rest of the node is filled.
    if (rarity) {
        node.CharacterBGSprite = rarity->BackgroundIconName;
        node.CharacterFrameSprite = rarity->CharacterFrameIconName;
    }
    if (reward.RandomGroup) {
        node.CharacterElementBGAtlas = reward.RandomGroup->IconBGAtlas;
        node.CharacterElementBGSprite = reward.RandomGroup->IconBGSprite;
    }
    node.CharacterIconAtlas = (*asset)->CharacterIconAtlas;
    node.CharacterIconSprite = (*asset)->CharacterIconName;
    node.CharacterElementAtlas = AtlasOf(UISpriteAtlasEnum::ElementAtlas);
    // Only the first element type is shown, even for a character with several.
    if (!data.ElementTypes.empty() && data.ElementTypes.front())
        node.CharacterElementSprite = data.ElementTypes.front()->BgName;
    node.CharacterRoleIconAtlas = AtlasOf(UISpriteAtlasEnum::RoleIconAtlas);
    if (data.Role)
        node.CharacterRoleIconSprite = data.Role->IconName;
    node.NameKey = (*asset)->LocalizedNameKey;
    node.PercentKey = std::string(PERCENT_KEY);
    node.PercentParam = GetFormattedRate(percent);
    node.CharacterID = reward.ItemId;
    return node;
}

// ---- RecruitmentDetailsVisualizer

RecruitmentDetailsVisualizer::RecruitmentDetailsVisualizer(const RecruitmentTabsVisualizer& tabsVisualizer)
    : tabsPopup(tabsVisualizer.TabsPopup()) {
    tabsDetails = tabsPopup ? tabsPopup->TabsDetails() : nullptr;
}

UIRecruitmentTabsDetailsModel
RecruitmentDetailsVisualizer::ConvertToRecruitmentTabsDetailsModel(const LootBoxDetailsData* details) {
    // Null details are allowed: Populate then hands the tab an empty model instead of skipping it.
    if (!details)
        return {};
    // Designated initialisers have to follow the order in which the members are declared.
    return {.HeaderTextKey = details->HeaderKey, .DetailTextKeyList = details->DetailKeys};
}

// Takes no subscription, so unlike the other two tabs this one has nothing to detach afterwards.
void RecruitmentDetailsVisualizer::Populate(const LootBoxDetailsData* details) {
    currentState = RecruitmentTabPopulateState::Populating;
    if (tabsPopup)
        tabsPopup->SwitchToTab(UIRecruitmentTabsPopup::TabNameEnum::Detail);
    if (tabsDetails)
        tabsDetails->Populate(ConvertToRecruitmentTabsDetailsModel(details));
    currentState = RecruitmentTabPopulateState::Populated;
}

// ---- RecruitmentHistoryVisualizer

RecruitmentHistoryVisualizer::RecruitmentHistoryVisualizer(const RecruitmentTabsVisualizer& tabsVisualizer)
    : tabsPopup(tabsVisualizer.TabsPopup()) {
    tabsHistory = tabsPopup ? tabsPopup->TabsHistory() : nullptr;
    if (const Ref<GameController> game = SharedContext::Get<GameController>())
        recruitmentManager = game->GetRecruitmentManager().Get();
    if (const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>()) {
        characterAssetLookup = gameData->GetAllPlayableCharacterAssetData();
        characterDataLookup = gameData->GetAllActivePlayableCharacterData();
    }
    // Attached here and not in Populate, so repeated calls of Populate cannot attach them twice.
    // Dispose removes them.
    if (tabsHistory) {
        tabsHistory->EventPreviousPageButtonClicked.Relay(this, EventPreviousButtonClicked);
        tabsHistory->EventNextPageButtonClicked.Relay(this, EventNextButtonClicked);
    }
}

// Prepares the tab without any records; these follow through SetHistoryRecordsDisplay. The close
// button is switched on again because SetAllButtonsInteractable(false) may have left it off.
void RecruitmentHistoryVisualizer::Populate() {
    currentState = RecruitmentTabPopulateState::Populating;
    if (tabsPopup) {
        tabsPopup->SwitchToTab(UIRecruitmentTabsPopup::TabNameEnum::History);
        tabsPopup->SetCloseButtonInteractable(true);
    }
    if (tabsHistory)
        tabsHistory->Populate();
    currentState = RecruitmentTabPopulateState::Populated;
}

// Covers the popup's close button as well as the two paging buttons, so each call with false needs
// a later one with true, or the player cannot close the popup with it. Logs an error and changes
// nothing before Populate has run.
void RecruitmentHistoryVisualizer::SetAllButtonsInteractable(bool isInteractable) {
    if (currentState != RecruitmentTabPopulateState::Populated)
        return LOG.Error("currentState is not populated. Unable to SetAllButtonsInteractable().");
    if (tabsHistory) {
        tabsHistory->SetPreviousButtonInteractable(isInteractable);
        tabsHistory->SetNextButtonInteractable(isInteractable);
    }
    if (tabsPopup)
        tabsPopup->SetCloseButtonInteractable(isInteractable);
}

void RecruitmentHistoryVisualizer::SetHistoryRecordsDisplay(const LootBoxController::HistoryPage& page) {
    if (currentState != RecruitmentTabPopulateState::Populated)
        return LOG.Error("currentState is not populated. Unable to set history record.");
    if (tabsHistory)
        tabsHistory->SetHistoryRecordDisplay(ConvertToUIRecruitmentTabsHistoryModel(page));
}

UIRecruitmentTabsHistoryModel
RecruitmentHistoryVisualizer::ConvertToUIRecruitmentTabsHistoryModel(const LootBoxController::HistoryPage& page) const {
    UIRecruitmentTabsHistoryModel model;
    // An empty history gets no page label, since the key and its parameters are left unset.
    if (page.Total > 0) {
        model.CurrentPageKey = std::string(PAGE_NUMBER_KEY);
        model.CurrentPageParams = {std::to_string(page.Page), std::to_string(page.LastPage)};
    }
    model.IsPreviousPageButtonActive = page.ShowPrevious;
    model.IsNextPageButtonActive = page.ShowNext;
    // Walks the page backwards, so records A, B, C become rows C, B, A. Null records are skipped.
    for (auto record = page.Data.rbegin(); record != page.Data.rend(); ++record)
        if (*record)
            model.HistoryRows.push_back(ConvertToUIRecruitmentHistoryRowModel(**record));
    return model;
}

// Each lookup may fail on its own: the row is still returned, with that field left at its default,
// so an old record of an unknown character keeps its time and type.
UIRecruitmentHistoryRowModel
RecruitmentHistoryVisualizer::ConvertToUIRecruitmentHistoryRowModel(const LootBoxHistoryModel& record) const {
    UIRecruitmentHistoryRowModel row;
    if (const Shared<PlayableCharacterAssetData>* asset = characterAssetLookup.TryGet(record.ItemId); asset && *asset)
        row.NameKey = (*asset)->LocalizedNameKey;
    if (recruitmentManager)
        if (const Shared<LootBoxCampaignData> campaign =
                recruitmentManager->TryGetCampaignDataByLootBoxId(record.LootBoxId))
            row.TypeKey = campaign->LocalizationNameKey;
    if (const Shared<PlayableCharacterData>* character = characterDataLookup.TryGet(record.ItemId);
        character && *character)
        row.CharacterRarity = (*character)->CharacterRarity;
    row.TimeKey = std::string(TIME_KEY);
    // The record's time is converted to the player's local time first, because ConvertToTimeParam
    // formats what it is given without converting.
    row.TimeParams = ConvertToTimeParam(record.CreateAt.ToLocalTime());
    return row;
}

// The order is month, day, year, hour, minute, second, and the localized time text relies on it.
// Case matters in the formats: MM is the month and mm the minutes, and HH counts 24 hours, so
// 14:07:09 ends the list with "14", "07", "09".
std::vector<std::string> RecruitmentHistoryVisualizer::ConvertToTimeParam(DateTime localTime) {
    return {localTime.ToString("MM"), localTime.ToString("dd"), localTime.ToString("yyyy"),
            localTime.ToString("HH"), localTime.ToString("mm"), localTime.ToString("ss")};
}

void RecruitmentHistoryVisualizer::Dispose() {
    if (tabsHistory) {
        tabsHistory->EventPreviousPageButtonClicked.Remove(this);
        tabsHistory->EventNextPageButtonClicked.Remove(this);
    }
    characterAssetLookup.clear();
    characterDataLookup.clear();
    recruitmentManager = nullptr;
    // Back at None, a late call to SetHistoryRecordsDisplay or SetAllButtonsInteractable is logged
    // and refused, so it does not work with the cleared lookups.
    currentState = RecruitmentTabPopulateState::None;
}

} // namespace pellinor
