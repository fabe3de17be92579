#include "game/recruitment/visualizers/recruitment_character_select_visualizer.h"

#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/loot_box_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/recruitment/loot_box_controller.h"

namespace pellinor {
namespace {

constexpr Logger LOG("RecruitmentCharacterSelectVisualizer: ");

} // namespace

void RecruitmentCharacterSelectVisualizer::Dispose() {
    if (const Ref<UIRecruitmentCharacterSelectPopup> popup = page.Get())
        popup->Dispose();
    page.Release();
    isShowing = false;
    isPopupInitialized = false;
}

std::vector<UIRecruitmentFeatureCharacterModel>
RecruitmentCharacterSelectVisualizer::CreateModels(const LootBoxDataByCampaign& campaign) {
    std::vector<UIRecruitmentFeatureCharacterModel> result;
    if (!campaign.CampaignData)
        return result;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    for (const std::string& rewardId : campaign.CampaignData->FeatureRewards) {
        const Shared<LootBoxRewardData>* reward = campaign.RewardDataById.TryGet(rewardId);
        if (!reward || !*reward) {
            LOG.Error("CreateModels: no reward data with id {0}.", rewardId);
            continue;
        }
        UIRecruitmentFeatureCharacterModel model{.RewardId = rewardId, .CharacterId = (*reward)->ItemId};
        const Shared<PlayableCharacterAssetData> asset =
            gameData ? gameData->TryGetPlayableCharacterAssetData((*reward)->ItemId) : nullptr;
        if (asset) {
            model.NameKey = asset->LocalizedNameKey;
            model.PortraitAtlas = asset->FullBodyCharacterAtlas;
            model.PortraitSprite = asset->FullBodyCharacterImageName;
        }
        result.push_back(std::move(model));
    }
    return result;
}

void RecruitmentCharacterSelectVisualizer::ShowPopup(const LootBoxDataByCampaign& campaign,
                                                     const std::string& selectedRewardId) {
    models = CreateModels(campaign);
    selected = selectedRewardId;
    isShowing = true;
    if (!page.IsHeld())
        return page.Load(UIPageEnum::RecruitmentCharacterSelectCanvas,
                         Bind(this, &RecruitmentCharacterSelectVisualizer::OnLoaded), Bind(this, [this] {
                             LOG.Error("ShowPopup: the popup page could not be loaded.");
                             isShowing = false;
                         }));
    OnLoaded();
}

void RecruitmentCharacterSelectVisualizer::OnLoaded() {
    const Ref<UIRecruitmentCharacterSelectPopup> popup = page.Get();
    if (!popup || !isShowing)
        return;
    if (!std::exchange(isPopupInitialized, true)) {
        popup->Init();
        popup->EventCharacterSelected.Relay(this, EventCharacterSelected);
        popup->EventChooseCharacterButtonClicked.Relay(this, EventChooseCharacterButtonClicked);
        popup->EventCharacterDetailButtonClicked.Relay(this, EventCharacterDetailButtonClicked);
    }
    popup->Populate(models, selected);
    popup->GetTransform()->SetAsLastSibling();
    popup->Show();
}

void RecruitmentCharacterSelectVisualizer::MarkSelected(const std::string& rewardId) {
    selected = rewardId;
    if (const Ref<UIRecruitmentCharacterSelectPopup> popup = page.Get())
        popup->MarkSelected(rewardId);
}

void RecruitmentCharacterSelectVisualizer::HidePopup() {
    isShowing = false;
    if (const Ref<UIRecruitmentCharacterSelectPopup> popup = page.Get())
        popup->Hide();
}

void RecruitmentCharacterSelectVisualizer::HideOverlaidPopup() {
    if (const Ref<UIRecruitmentCharacterSelectPopup> popup = page.Get(); popup && isShowing)
        popup->Hide();
}

void RecruitmentCharacterSelectVisualizer::ReOpenPopup() {
    if (isShowing)
        OnLoaded();
}

} // namespace pellinor
