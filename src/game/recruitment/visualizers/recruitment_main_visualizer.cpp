#include "game/recruitment/visualizers/recruitment_main_visualizer.h"

#include "game/app/game_controller.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/loot_box_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/recruitment/recruitment_seen_campaign_manager.h"
#include "game/services/localization/localization_helper.h"

namespace pellinor {
namespace {

constexpr Logger LOG("RecruitmentMainVisualizer: ");
constexpr std::string_view LEGEND_RATE_GROUP = "legen_rate";
/// Beyond this a campaign counts as always open.
constexpr int LONG_REMAINING_DAYS = 365;

void SetRemainingTime(UIRecruitmentMainBannerModel& model, const LootBoxCampaignAdditionalData& data,
                      const std::string& campaignId) {
    const TimeSpan* remaining = data.RemainingTimeByCampaignId.TryGet(campaignId);
    if (!remaining)
        return;
    if (remaining->Days() > LONG_REMAINING_DAYS) {
        model.RemainingTimeKey = "recruitment/banner/long-remaining-time";
        return;
    }
    model.RemainingTimeKey = "recruitment/banner/remaining-time";
    model.RemainingTimeParams = {std::to_string(std::max(remaining->Days(), 0)),
                                 std::to_string(std::max(remaining->Hours(), 0))};
}

bool IsAffordable(const LootBoxPriceData& price) {
    const Ref<UserDataManager> user = SharedContext::Get<UserDataManager>();
    return user && user->UserData().GetPlayerWallet().GetPlayerCurrency(price.CurrencyID) >= price.Price;
}

} // namespace

RecruitmentMainVisualizer::RecruitmentMainVisualizer() = default;
RecruitmentMainVisualizer::~RecruitmentMainVisualizer() = default;

void RecruitmentMainVisualizer::Dispose() {
    if (const Ref<UIRecruitmentMainPanel> panel = page.Get()) {
        panel->Depopulate();
        panel->Dispose();
    }
    page.Release();
    assets.Release();
    state = RecruitmentVisualizerState::None;
}

void RecruitmentMainVisualizer::Load() {
    if (state != RecruitmentVisualizerState::None)
        return;
    state = RecruitmentVisualizerState::Loading;
    page.Load(UIPageEnum::RecruitmentCanvas, Bind(this, &RecruitmentMainVisualizer::OnLoaded),
              Bind(this, &RecruitmentMainVisualizer::OnFailed));
}

void RecruitmentMainVisualizer::OnLoaded() {
    const Ref<UIRecruitmentMainPanel> panel = page.Get();
    if (!panel)
        return OnFailed();
    panel->Init();
    panel->EventRollButtonClicked.Relay(this, EventRollButtonClicked);
    panel->EventBannerButtonClicked.Relay(this, EventBannerButtonClicked);
    panel->EventDetailButtonClicked.Relay(this, EventDetailButtonClicked);
    panel->EventChangeCadetButtonClicked.Relay(this, EventChangeCadetButtonClicked);
    panel->EventDetailCharacterButtonClicked.Relay(this, EventDetailCharacterButtonClicked);
    panel->Hide();
    state = RecruitmentVisualizerState::Loaded;
}

void RecruitmentMainVisualizer::OnFailed() {
    LOG.Error("Failed to load the recruitment page.");
    state = RecruitmentVisualizerState::Failed;
}

void RecruitmentMainVisualizer::PreloadAssets(const LootBoxController::CampaignMap& lookup,
                                              const LootBoxCampaignAdditionalData&, Callback<> onReady) {
    Set<std::string> atlases;
    for (const auto& [id, campaign] : lookup) {
        if (!campaign.CampaignData)
            continue;
        for (const std::string* atlas :
             {&campaign.CampaignData->ButtonBannerAtlas, &campaign.CampaignData->MainBannerBGAtlas,
              &campaign.CampaignData->MainBannerAtlas})
            if (!atlas->empty())
                atlases.insert(*atlas);
        for (const auto& [rewardId, reward] : campaign.RewardDataById)
            if (const auto icon = reward ? CharacterHelper::TryGetCharacterIconAssetData(reward->ItemId) : std::nullopt)
                atlases.insert(icon->IconAtlasName);
        for (const std::string& characterId : campaign.CampaignData->FeaturedItemIDs)
            if (const auto icon = CharacterHelper::TryGetCharacterIconAssetData(characterId))
                for (const std::string* atlas :
                     {&icon->IconAtlasName, &icon->RarityBackgroundAtlasName, &icon->RarityFrameAtlasName})
                    if (!atlas->empty())
                        atlases.insert(*atlas);
    }
    assets.Release();
    assets.Load(LoadSource::Atlases({atlases.begin(), atlases.end()}), onReady, onReady);
}

bool RecruitmentMainVisualizer::Populate(const LootBoxController::CampaignMap& lookup) {
    const Ref<UIRecruitmentMainPanel> panel = page.Get();
    if (!panel) {
        LOG.Error("Populate: the page is not loaded.");
        return false;
    }
    std::vector<UIRecruitmentBannerButtonModel> models;
    const Ref<GameController> game = SharedContext::Get<GameController>();
    const Ref<LootBoxController> recruitment = game ? game->GetRecruitmentManager().Get() : nullptr;
    const std::vector<std::string> newIds =
        recruitment ? recruitment->GetRecruitmentSeenCampaignManager().GetNewCampaignIds() : std::vector<std::string>{};
    for (const auto& [id, campaign] : lookup) {
        if (!campaign.CampaignData)
            continue;
        const LootBoxCampaignData& data = *campaign.CampaignData;
        models.push_back({.CampaignId = id,
                          .NameKey = data.ButtonLocalizationNameKey.empty() ? data.LocalizationNameKey
                                                                            : data.ButtonLocalizationNameKey,
                          .IconAtlas = data.ButtonBannerAtlas,
                          .IconSprite = data.ButtonBannerSprite,
                          .IsEvent = data.IsEvent,
                          .IsNew = std::ranges::find(newIds, id) != newIds.end()});
    }
    panel->PopulateBanners(models);
    if (models.empty()) {
        LOG.Error("Populate: there is no campaign to show.");
        return false;
    }
    return true;
}

// A featured id without its character's art has no node, as the preview could not show it.
std::vector<std::string> RecruitmentMainVisualizer::ShownFeaturedCharacterIds(const LootBoxCampaignData& campaign) {
    std::vector<std::string> ids;
    for (const std::string& characterId : campaign.FeaturedItemIDs)
        if (CharacterHelper::TryGetCharacterIconAssetData(characterId))
            ids.push_back(characterId);
    return ids;
}

UIRecruitmentMainBannerModel
RecruitmentMainVisualizer::CreateBannerModel(const LootBoxDataByCampaign& campaign,
                                             const LootBoxCampaignAdditionalData& additionalData) {
    const LootBoxCampaignData& data = *campaign.CampaignData;
    UIRecruitmentMainBannerModel model{.NameKey = data.LocalizationNameKey,
                                       .DescriptionKey = data.LocalizationDescriptionKey,
                                       .BackgroundAtlas = data.MainBannerBGAtlas,
                                       .BackgroundSprite = data.MainBannerBGSprite,
                                       .CharacterAtlas = data.MainBannerAtlas,
                                       .CharacterSprite = data.MainBannerSprite,
                                       .IsChangeCadetShown = !data.FeatureRewards.empty(),
                                       .IsDetailShown = true};
    SetRemainingTime(model, additionalData, data.ID);
    const Ref<GameController> game = SharedContext::Get<GameController>();
    const LootBoxController* loot = game ? game->GetRecruitmentManager().Get() : nullptr;
    const bool isUnlocked = !loot || loot->IsCampaignUnlockByCondition(data);
    model.IsUnlockConditionActive = !data.LockConditionLocalizationKey.empty() && !isUnlocked;
    model.LocalizedUnlockConditionTextKey = data.LockConditionLocalizationKey;
    // A campaign that names its lock never counts towards its guarantee on the banner.
    if (data.GuaranteeCount && data.LockConditionLocalizationKey.empty()) {
        const Map<std::string, int>* counters = additionalData.PlayerGuaranteeAmountByCampaignId.TryGet(data.ID);
        const int* counted = counters ? counters->TryGet(std::string(LEGEND_RATE_GROUP)) : nullptr;
        model.GuaranteeRemaining = std::max(*data.GuaranteeCount - (counted ? *counted : 0), 1);
    }
    if (const LootBoxCampaignInfoModel* info = additionalData.PlayerCampaignInfoByCampaignId.TryGet(data.ID)) {
        const Shared<LootBoxRewardData>* reward = campaign.RewardDataById.TryGet(info->SelectedRewardFromPool);
        if (!info->SelectedRewardFromPool.empty() && reward && *reward)
            if (const auto icon = CharacterHelper::TryGetCharacterIconAssetData((*reward)->ItemId))
                model.ChosenFeatureNameKey = icon->NameLocalizationKey;
    }
    for (const auto& [id, price] : campaign.PriceDataById) {
        if (!price)
            continue;
        model.RollButtons.push_back(
            {.ButtonPos = price->ButtonPos,
             .Currency = price->CurrencyID,
             .Price = price->Price,
             .Amount = price->Amount,
             .IsAffordable = IsAffordable(*price),
             .IsEnabled = isUnlocked && (data.BannerType != LootBoxBannerTypeEnum::Beginner || IsAffordable(*price))});
    }
    std::ranges::stable_sort(model.RollButtons, {}, &UIRecruitmentRollButtonModel::ButtonPos);
    for (const std::string& characterId : ShownFeaturedCharacterIds(data)) {
        const auto icon = CharacterHelper::TryGetCharacterIconAssetData(characterId);
        model.DetailNodes.push_back({.AtlasBGIcon = icon->RarityBackgroundAtlasName,
                                     .SpriteBGIcon = icon->RarityBackgroundSpriteName,
                                     .AtlasFrameIcon = icon->RarityFrameAtlasName,
                                     .SpriteFrameIcon = icon->RarityFrameSpriteName,
                                     .AtlasCharacterIcon = icon->IconAtlasName,
                                     .SpriteCharacterIcon = icon->IconSpriteName});
    }
    return model;
}

void RecruitmentMainVisualizer::SelectAndPopulateCampaign(const LootBoxDataByCampaign& campaign,
                                                          const LootBoxCampaignAdditionalData& additionalData,
                                                          int bannerIndex) {
    const Ref<UIRecruitmentMainPanel> panel = page.Get();
    if (!panel || !campaign.CampaignData) {
        LOG.Error("SelectAndPopulateCampaign: no page or no campaign.");
        return;
    }
    panel->SelectBanner(bannerIndex, CreateBannerModel(campaign, additionalData));
}

void RecruitmentMainVisualizer::Show() {
    if (const Ref<UIRecruitmentMainPanel> panel = page.Get())
        panel->Show();
}

void RecruitmentMainVisualizer::Hide() {
    if (const Ref<UIRecruitmentMainPanel> panel = page.Get())
        panel->Hide();
}

} // namespace pellinor
