/*
 * Loads the recruitment page, turns campaign records into what the banner list and the selected
 * banner show, and preloads the atlases and art they use. Load must finish before Populate is
 * accepted; OnPageLoaded stores canvas and panel, and while these are null the methods that fill
 * or show the page change nothing on screen. SelectAndPopulateCampaign and PreloadAssets both
 * build a banner through CreateBannerModel, so the art that is preloaded is chosen by the same
 * rules as the art that is shown. Dispose returns the state to None, from which Load can run
 * again.
 */
#include "game/recruitment/visualizers/recruitment_main_visualizer.h"

#include "engine/core/format.h"

#include "game/app/game_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/loot_box_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {
namespace {

constexpr Logger LOG("RecruitmentMainVisualizer: ");

std::string AtlasOf(UISpriteAtlasEnum atlas) {
    return std::string(atlas->AtlasName);
}

// Empty names must stay out of the set: a character without records yields a node whose atlas
// names are empty, and they would otherwise be handed to the atlas loader.
void AddAtlas(Set<std::string>& atlases, const std::string& atlas) {
    if (!atlas.empty())
        atlases.insert(atlas);
}

// The remaining-time line: days and hours while the campaign ends soon, a plain "long" text otherwise.
void SetRemainingTime(UIRecruitmentDetailBlockModel& block, std::optional<TimeSpan> remaining) {
    if (!remaining)
        return;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const int longDays = gameData ? gameData->GetRecruitmentLongRemainingDays() : 0;
    // With a threshold of 7, 6 days and 23 hours give the parameters "6" and "23", while exactly 7
    // days take the long text. Without game data the threshold is 0, so a time that has not run
    // out also takes the long text.
    if (remaining->Days() < longDays) {
        block.LocalizedRemainingTimeKey = LocalizationKeys::Recruitment::Main::REMAINING_TIME;
        block.RemainingTimeParams = {std::to_string(remaining->Days()), std::to_string(remaining->Hours())};
    } else {
        block.LocalizedRemainingTimeKey = LocalizationKeys::Recruitment::Main::LONG_REMAINING_TIME;
    }
}

} // namespace

RecruitmentMainVisualizer::RecruitmentMainVisualizer() = default;
RecruitmentMainVisualizer::~RecruitmentMainVisualizer() = default;

void RecruitmentMainVisualizer::Load() {
    // Accepted only in State::None, so a second call while loading or after it is refused until
    // Dispose has run.
    if (currentState != State::None) {
        LOG.Error("loadState is not none. Unable to perform Load()");
        return;
    }
    // Set before the load starts, so the Loaded set by the callbacks cannot be overwritten by it.
    currentState = State::Loading;
    page.Load(UIPageEnum::RecruitmentCanvas, Bind(this, &RecruitmentMainVisualizer::OnPageLoaded),
              Bind(this, &RecruitmentMainVisualizer::OnPageFailed));
}

void RecruitmentMainVisualizer::OnPageLoaded() {
    canvas = page.Get();
    panel = canvas ? canvas->RecruitMainPanel() : nullptr;
    if (panel) {
        // Relayed under this object, the key Dispose uses to remove them; an event added here
        // needs its removal there.
        panel->EventBannerButtonClicked.Relay(this, EventBannerButtonClicked);
        panel->EventRollButtonClicked.Relay(this, EventRollButtonClicked);
        panel->EventGachaInfoButtonClicked.Relay(this, EventGachaInfoButtonClicked);
        panel->EventDetailCharacterButtonClicked.Relay(this, EventDetailCharacterButtonClicked);
        panel->EventDetailButtonClicked.Relay(this, EventDetailButtonClicked);
        panel->EventChangeCadetButtonClicked.Relay(this, EventChangeCadetButtonClicked);
    }
    Hide();
    currentState = State::Loaded;
}

// A failed load also ends in Loaded, with canvas and panel still null. Populate with campaigns
// then passes its state test and stops at the missing panel, and Show and Hide do nothing.
void RecruitmentMainVisualizer::OnPageFailed() {
    LOG.Error("Failed to load the recruitment page.");
    currentState = State::Loaded;
}

void RecruitmentMainVisualizer::Show() {
    if (canvas)
        canvas->Show();
}

void RecruitmentMainVisualizer::Hide() {
    if (canvas)
        canvas->Hide();
}

UIRecruitmentBannerListModel
RecruitmentMainVisualizer::CreateBannerListModel(const LootBoxController::CampaignMap& campaigns) {
    UIRecruitmentBannerListModel model;
    // Follows the order of the map and leaves out campaigns without data, so a banner's position
    // counts only those with data. Highlighting is left to SelectAndPopulateCampaign.
    for (const auto& [id, campaign] : campaigns) {
        if (!campaign.CampaignData)
            continue;
        const LootBoxCampaignData& data = *campaign.CampaignData;
        model.BannerModels.push_back({.IsTagEventActive = data.IsEvent,
                                      .NameLocalizedKey = data.ButtonLocalizationNameKey,
                                      .IsHighlighted = false,
                                      .IconAtlasName = data.ButtonBannerAtlas,
                                      .IconSpriteName = data.ButtonBannerSprite});
    }
    return model;
}

void RecruitmentMainVisualizer::Populate(const LootBoxController::CampaignMap& availableCampaigns) {
    if (currentState < State::Loaded) {
        LOG.Error("currentState is not Loaded. Unable to perform Populate()");
        return;
    }
    if (availableCampaigns.empty()) {
        currentState = State::Populated;
        LOG.Error("Populate: an empty campaign list cannot be shown.");
        return;
    }
    panel = canvas ? canvas->RecruitMainPanel() : nullptr;
    if (!panel)
        return;
    currentState = State::Populating;
    panel->PopulateBannerList(CreateBannerListModel(availableCampaigns));
    currentState = State::Populated;
}

void RecruitmentMainVisualizer::SelectAndPopulateCampaign(const LootBoxDataByCampaign& campaign,
                                                          const LootBoxCampaignAdditionalData& additionalData,
                                                          int highlightIndex) {
    if (!panel || !campaign.CampaignData)
        return;
    const TimeSpan* remaining = additionalData.RemainingTimeByCampaignId.TryGet(campaign.CampaignData->ID);
    std::optional<TimeSpan> remainingTime;
    // Zero ticks are treated like a missing entry, so no remaining-time text is set.
    if (remaining && remaining->Ticks() != 0)
        remainingTime = *remaining;
    panel->ShowHighlightBanner(highlightIndex);
    // CreateBannerModel reads CampaignData without a test, which the check at the top covers; it
    // returns a model on every path, so the result can be dereferenced.
    panel->PopulateBanner(*CreateBannerModel(campaign, additionalData, remainingTime));
}

void RecruitmentMainVisualizer::DePopulateBannerList() {
    if (panel)
        panel->DePopulateBannerList();
}

void RecruitmentMainVisualizer::DePopulateMainBannerPanel() {
    if (panel)
        panel->DePopulateBanner();
}

// Yields a pair only when both records exist and the character is active, so callers can use both
// without further tests. It logs nothing itself and leaves that to the callers for whom a miss is
// an error.
std::optional<std::pair<Shared<PlayableCharacterAssetData>, Shared<PlayableCharacterData>>>
RecruitmentMainVisualizer::TryGetCharacterAssetAndData(const std::string& characterId) const {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (!gameData || characterId.empty())
        return std::nullopt;
    Shared<PlayableCharacterAssetData> asset = gameData->TryGetPlayableCharacterAssetData(characterId);
    Shared<PlayableCharacterData> data = gameData->TryGetPlayableCharacterData(characterId);
    if (!asset || !data || !data->IsActive)
        return std::nullopt;
    return std::pair{std::move(asset), std::move(data)};
}

UIRecruitmentDetailNodeModel RecruitmentMainVisualizer::CreateDetailNodeModel(const std::string& characterId) const {
    const auto records = TryGetCharacterAssetAndData(characterId);
    // Returns an empty node instead of none, so the block keeps one node per featured id, in the
    // same order.
    if (!records) {
        LOG.Error("Cannot find character asset or data with ID: {0}, Asset: {1}", characterId, "False");
        return {};
    }
    const auto& [asset, data] = *records;
    const CharacterRarityEnum rarity = data->CharacterRarity;
    const ElementTypeEnum element = data->ElementTypes.empty() ? ElementTypeEnum() : data->ElementTypes.front();
    return {.AtlasBGIcon = AtlasOf(UISpriteAtlasEnum::CharacterRarityBGAtlas),
            .SpriteBGIcon = rarity ? std::string(rarity->BackgroundIconName) : "",
            .AtlasFrameIcon = AtlasOf(UISpriteAtlasEnum::CharacterRarityAtlas),
            .SpriteFrameIcon = rarity ? std::string(rarity->CharacterFrameIconName) : "",
            .AtlasElementIcon = AtlasOf(UISpriteAtlasEnum::ElementAtlas),
            .SpriteElementIcon = element ? std::string(element->BgName) : "",
            .AtlasRoleIcon = AtlasOf(UISpriteAtlasEnum::RoleIconAtlas),
            .SpriteRoleIcon = data->Role ? std::string(data->Role->IconName) : "",
            .AtlasCharacterIcon = asset->CharacterIconAtlas,
            .SpriteCharacterIcon = asset->CharacterIconName};
}

// Takes the headline chosen in CreateBannerModel, which is empty for a campaign without featured
// items or a usable choice; an empty id and an unusable character both give a default model.
UIRecruitmentGachaInfoModel RecruitmentMainVisualizer::CreateGachaInfoModel(const std::string& characterId) const {
    const auto records = TryGetCharacterAssetAndData(characterId);
    if (!records)
        return {};
    const auto& [asset, data] = *records;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<CharacterGlobalConfig>& config = gameData->GetCharacterGlobalConfig();
    const ElementTypeEnum element = data->ElementTypes.empty() ? ElementTypeEnum() : data->ElementTypes.front();
    return {.HasGachaInfo = true,
            .AtlasRoleIconName = AtlasOf(UISpriteAtlasEnum::RoleIconAtlas),
            .SpriteRoleIconName = data->Role ? std::string(data->Role->IconName) : "",
            .AtlasElementIconName = AtlasOf(UISpriteAtlasEnum::ElementAtlas),
            .SpriteElementIconName = element ? std::string(element->BgName) : "",
            .LocalizedCharacterNameKey = asset->LocalizedNameKey,
            .QualityStarCount = config ? config->StartingQuality : 0,
            .AtlasRarityIconName = AtlasOf(UISpriteAtlasEnum::CharacterRarityStarAtlas),
            .SpriteRarityIconName = data->CharacterRarity ? std::string(data->CharacterRarity->StarIconName) : ""};
}

// Follows a chain: the player's chosen reward id, its reward record, the record's item id, the
// character's asset. A break in it gives an empty model, whose empty BannerPrefabName makes
// CreateBannerModel fall back to the campaign's own art. CampaignData must not be null.
RecruitmentMainVisualizer::SelectedCharacterAssetModel
RecruitmentMainVisualizer::ConvertToSelectedCharacterModel(const LootBoxDataByCampaign& campaign,
                                                           const LootBoxCampaignAdditionalData& data) const {
    const LootBoxCampaignInfoModel* info = data.PlayerCampaignInfoByCampaignId.TryGet(campaign.CampaignData->ID);
    if (!info || info->SelectedRewardFromPool.empty())
        return {};
    const Shared<LootBoxRewardData>* reward = campaign.RewardDataById.TryGet(info->SelectedRewardFromPool);
    if (!reward || !*reward)
        return {};
    const auto records = TryGetCharacterAssetAndData((*reward)->ItemId);
    if (!records) {
        LOG.Error("ConvertToSelectedCharacterModel: Cannot find character asset or data with ID: {0}",
                  (*reward)->ItemId);
        return {};
    }
    const PlayableCharacterAssetData& asset = *records->first;
    return {asset.LootBoxMainBannerAssetName, asset.CharacterIconAtlas, asset.CharacterIconName};
}

// Builds the parts both banner kinds share, then the kind's own part, and joins them at the end.
// CampaignData must not be null. PreloadAssets passes no remaining time, since it reads only atlas
// and art names from the result.
std::unique_ptr<UIBaseRecruitmentBannerModel>
RecruitmentMainVisualizer::CreateBannerModel(const LootBoxDataByCampaign& campaign,
                                             const LootBoxCampaignAdditionalData& additionalData,
                                             std::optional<TimeSpan> remainingTime) const {
    const LootBoxCampaignData& data = *campaign.CampaignData;
    const bool isBeginner = data.BannerType == LootBoxBannerTypeEnum::Beginner;
    // A beginner banner shows the featured cadet the player chose, in its art and in its name card alike.
    std::string headline = data.FeaturedItemIDs.empty() ? std::string() : data.FeaturedItemIDs.front();
    // The choice replaces the headline only if its character can be used. With featured ids A and
    // B and a chosen reward for B the headline is B; were B inactive it would stay A.
    if (isBeginner)
        if (const LootBoxCampaignInfoModel* info = additionalData.PlayerCampaignInfoByCampaignId.TryGet(data.ID))
            if (const Shared<LootBoxRewardData>* reward = campaign.RewardDataById.TryGet(info->SelectedRewardFromPool);
                reward && *reward && TryGetCharacterAssetAndData((*reward)->ItemId))
                headline = (*reward)->ItemId;

    UIRecruitmentDetailBlockModel block{.LocalizedDetailNameKey = data.LocalizationNameKey,
                                        .IsShowingRemainingTime = data.EndDate.has_value()};
    SetRemainingTime(block, remainingTime);
    for (const std::string& characterId : data.FeaturedItemIDs)
        block.DetailNodes.push_back(CreateDetailNodeModel(characterId));

    const Ref<GameController> game = SharedContext::Get<GameController>();
    const Ref<LootBoxController> loot = game ? game->GetRecruitmentManager().Get() : nullptr;
    const bool isUnlocked = !loot || loot->IsCampaignUnlockByCondition(data);
    std::vector<UIRecruitmentRollButtonModel> buttons;
    for (const auto& [id, price] : campaign.PriceDataById) {
        if (!price)
            continue;
        const int* held = additionalData.PlayerCurrencyById.TryGet(price->CurrencyID);
        // An empty currency map lets the price pass, while a filled map without this currency does
        // not. With a price of 300, holding 300 is enough and 299 is not.
        const bool canPay = additionalData.PlayerCurrencyById.empty() || (held && *held >= price->Price);
        // Lack of currency disables the button on a beginner banner alone; on another unlocked
        // banner the button stays enabled whatever the player holds.
        const bool isEnabled = isUnlocked && (!isBeginner || canPay);
        // A campaign that shows its currency names it and the price on each button, a price of nothing included.
        UIGenericSecondaryButtonModel button =
            !data.IsDisplayCurrency
                ? UIGenericSecondaryButtonModel::FromKey(
                      LocalizationKeys::Recruitment::Button::RECRUIT_BUTTON_NO_CURRENCY, {}, !isEnabled)
                : UIGenericSecondaryButtonModel::FromKey(
                      LocalizationKeys::Recruitment::Button::RECRUIT_BUTTON,
                      {std::to_string(price->CurrencyID ? price->CurrencyID->SpriteIconIndex : 0),
                       ToText(price->Price, "N0")},
                      !isEnabled);
        button.ButtonSFXType = GameButtonSFXTypeEnum::None;
        buttons.push_back({.ButtonPos = price->ButtonPos, .ButtonModel = std::move(button)});
    }
    // Highest ButtonPos first: positions 1, 3, 2 become 3, 2, 1. The stable sort keeps the map's
    // order for equal positions.
    std::ranges::stable_sort(buttons, std::greater<>(), &UIRecruitmentRollButtonModel::ButtonPos);

    const Map<std::string, int>* counters = additionalData.PlayerGuaranteeAmountByCampaignId.TryGet(data.ID);
    const int count = counters ? counters->GetOr(GUARANTEE_COUNT_RATE, 0) : 0;
    const int total = data.GuaranteeCount.value_or(0);
    // The locked look needs a text to explain it; a locked campaign without a key shows it only
    // through its disabled buttons.
    const bool isShownLocked = !data.LockConditionLocalizationKey.empty() && !isUnlocked;

    std::unique_ptr<UIBaseRecruitmentBannerModel> model;
    if (isBeginner) {
        const SelectedCharacterAssetModel selected = ConvertToSelectedCharacterModel(campaign, additionalData);
        auto beginner = std::make_unique<UIRecruitmentBeginnerBannerModel>();
        // Before a choice, or when the chosen character has no banner art, the campaign's own art
        // is used.
        beginner->BannerArtAssetName =
            selected.BannerPrefabName.empty() ? data.MainBannerPrefab : selected.BannerPrefabName;
        beginner->AtlasCharacterIcon = selected.IconAtlasName;
        beginner->SpriteCharacterIcon = selected.IconSpriteName;
        model = std::move(beginner);
    } else {
        auto banner = std::make_unique<UIRecruitmentMainBannerModel>();
        banner->BannerArtAssetName = data.MainBannerPrefab;
        banner->IsTagEventActive = data.IsEvent;
        banner->IsUnlockConditionActive = isShownLocked;
        banner->LocalizedUnlockConditionTextKey = data.LockConditionLocalizationKey;
        model = std::move(banner);
    }
    model->DetailBlock = std::move(block);
    model->RollButtons = std::move(buttons);
    model->GachaInfo = CreateGachaInfoModel(headline);
    model->GuaranteeCount = count;
    model->TotalGuarantee = total;
    // A lock key hides the guarantee even after the campaign is unlocked. With a total of 50 and
    // no key it is active; without a GuaranteeCount the total is 0 and it is not.
    model->IsGuaranteeActive = total > 0 && data.LockConditionLocalizationKey.empty();
    return model;
}

// The set drops repeats, since the nodes name the same shared atlases again and again. The
// beginner argument may be null or another kind of banner: the cast then gives null and adds
// nothing.
std::vector<std::string> RecruitmentMainVisualizer::NeededAtlases(const UIBaseRecruitmentBannerModel& model,
                                                                  const UIBaseRecruitmentBannerModel* beginner) {
    Set<std::string> atlases;
    for (const UIRecruitmentDetailNodeModel& node : model.DetailBlock.DetailNodes)
        for (const std::string* atlas : {&node.AtlasBGIcon, &node.AtlasFrameIcon, &node.AtlasElementIcon,
                                         &node.AtlasRoleIcon, &node.AtlasCharacterIcon})
            AddAtlas(atlases, *atlas);
    AddAtlas(atlases, model.GachaInfo.AtlasRoleIconName);
    if (const auto* selected = dynamic_cast<const UIRecruitmentBeginnerBannerModel*>(beginner))
        AddAtlas(atlases, selected->AtlasCharacterIcon);
    return {atlases.begin(), atlases.end()};
}

void RecruitmentMainVisualizer::PreloadAssets(const LootBoxController::CampaignMap& availableCampaigns,
                                              const LootBoxCampaignAdditionalData& additionalData,
                                              Callback<> callback) {
    if (preloadedAtlases.IsHeld())
        UnPreloadAssets();
    Set<std::string> atlases;
    for (const UIRecruitmentBannerModel& banner : CreateBannerListModel(availableCampaigns).BannerModels)
        AddAtlas(atlases, banner.IconAtlasName);
    Set<std::string> arts;
    for (const auto& [id, campaign] : availableCampaigns) {
        if (!campaign.CampaignData)
            continue;
        const std::unique_ptr<UIBaseRecruitmentBannerModel> model =
            CreateBannerModel(campaign, additionalData, std::nullopt);
        for (const std::string& atlas : NeededAtlases(*model, model.get()))
            atlases.insert(atlas);
        if (!model->BannerArtAssetName.empty())
            arts.insert(model->BannerArtAssetName);
    }
    preloadCallback = std::move(callback);
    // The atlases load in one request and count as one; each art that LoadAsset accepts adds one.
    // Five atlases and three arts with one refused give 1 + 2 = 3, so the callback is due at the
    // third OnAssetLoaded.
    preloadCounter = atlases.empty() ? 0 : 1;
    const Ref<UIBannerArtHolder> holder = panel ? panel->BannerArtHolder() : nullptr;
    std::vector<std::string> started;
    for (const std::string& art : arts)
        if (holder && holder->LoadAsset(art, Bind(this, &RecruitmentMainVisualizer::OnAssetLoaded)))
            ++preloadCounter;
    // With no atlas and no art under way OnAssetLoaded would not be called, so the callback runs
    // here.
    if (atlases.empty()) {
        if (preloadCounter <= 0)
            preloadCallback();
        return;
    }
    const Callback<> done = Bind(this, &RecruitmentMainVisualizer::OnAssetLoaded);
    // Success and failure share one handler, so a failed atlas load still counts down and the
    // callback comes: it tells that loading has ended, not that it succeeded.
    preloadedAtlases.Load(LoadSource::Atlases({atlases.begin(), atlases.end()}), done, done);
}

void RecruitmentMainVisualizer::OnAssetLoaded() {
    // The callback is taken out of the member before it runs, so it runs once, and a callback that
    // starts another preload does not have its new callback cleared.
    if (--preloadCounter <= 0 && preloadCallback)
        std::exchange(preloadCallback, {})();
}

void RecruitmentMainVisualizer::UnPreloadAssets() {
    if (panel && panel->BannerArtHolder())
        panel->BannerArtHolder()->ClearAll();
    preloadedAtlases.Release();
}

void RecruitmentMainVisualizer::Dispose() {
    // Order matters: contents and subscriptions are removed while the panel still exists, then the
    // page is released, and the pointers are cleared after it.
    if (currentState != State::None) {
        UnPreloadAssets();
        DePopulateMainBannerPanel();
        DePopulateBannerList();
        if (panel) {
            for (Event<int>* event : {&panel->EventBannerButtonClicked, &panel->EventRollButtonClicked,
                                      &panel->EventDetailCharacterButtonClicked})
                event->Remove(this);
            for (Event<>* event : {&panel->EventGachaInfoButtonClicked, &panel->EventDetailButtonClicked,
                                   &panel->EventChangeCadetButtonClicked})
                event->Remove(this);
        }
        page.Release();
    }
    canvas = nullptr;
    panel = nullptr;
    // Dropped so that a load ending later reaches OnAssetLoaded without calling the owner.
    preloadCallback = {};
    currentState = State::None;
}

} // namespace pellinor
