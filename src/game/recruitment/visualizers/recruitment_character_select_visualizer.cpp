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
constexpr char CAMPAIGN_TITLE_KEY[] = "recruitment/select/title";
constexpr char SELECTION_BOX_TITLE_KEY[] = "inventory/character-selection/title";
constexpr char CAMPAIGN_DESCRIPTION_KEY[] = "recruitment/select/description";
constexpr char SELECTION_BOX_DESCRIPTION_KEY[] = "inventory/character-selection/description";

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
        result.push_back(CreateModel(rewardId, (*reward)->ItemId));
    }
    return result;
}

UIRecruitmentFeatureCharacterModel RecruitmentCharacterSelectVisualizer::CreateModel(const std::string& rewardId,
                                                                                     const std::string& characterId) {
    UIRecruitmentFeatureCharacterModel model{.RewardId = rewardId, .CharacterId = characterId};
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (const Shared<PlayableCharacterAssetData> asset =
            gameData ? gameData->TryGetPlayableCharacterAssetData(characterId) : nullptr) {
        model.NameKey = asset->LocalizedNameKey;
        model.PortraitAtlas = asset->FullBodyCharacterAtlas;
        model.PortraitSprite = asset->FullBodyCharacterImageName;
    }
    return model;
}

void RecruitmentCharacterSelectVisualizer::ShowPopup(const std::vector<std::string>& characterIds,
                                                     const std::string& selectedCharacterId,
                                                     const std::string& /*boxIconAtlasName*/,
                                                     const std::string& /*boxIconAssetName*/) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    std::vector<UIRecruitmentFeatureCharacterModel> cards;
    for (const std::string& id : characterIds) {
        if (!gameData || !gameData->TryGetPlayableCharacterAssetData(id)) {
            LOG.Error("ConvertToModel: character asset or data not found for character id {0}.", id);
            continue;
        }
        cards.push_back(CreateModel(id, id));
    }
    isSelectionBox = true;
    Open(std::move(cards), selectedCharacterId);
}

void RecruitmentCharacterSelectVisualizer::ShowPopup(const LootBoxDataByCampaign& campaign,
                                                     const std::string& selectedRewardId) {
    isSelectionBox = false;
    Open(CreateModels(campaign), selectedRewardId);
}

void RecruitmentCharacterSelectVisualizer::Open(std::vector<UIRecruitmentFeatureCharacterModel> cards,
                                                const std::string& selectedRewardId) {
    models = std::move(cards);
    selected = selectedRewardId;
    isShowing = true;
    isHidden = false;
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
        popup->EventCloseButtonClicked.Add(this, &RecruitmentCharacterSelectVisualizer::ClosePopup);
    }
    popup->SetHeader(isSelectionBox ? SELECTION_BOX_TITLE_KEY : CAMPAIGN_TITLE_KEY,
                     isSelectionBox ? SELECTION_BOX_DESCRIPTION_KEY : CAMPAIGN_DESCRIPTION_KEY, isSelectionBox);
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
    if (const Ref<UIRecruitmentCharacterSelectPopup> popup = page.Get(); popup && isShowing) {
        popup->Hide();
        isHidden = true;
    }
}

void RecruitmentCharacterSelectVisualizer::ReOpenPopup() {
    isHidden = false;
    if (isShowing)
        OnLoaded();
}

void RecruitmentCharacterSelectVisualizer::ClosePopup() {
    if (!HasActivePopup())
        return;
    HidePopup();
    isHidden = false;
    EventCloseButtonClicked();
}

} // namespace pellinor
