/*
 * Builds the model of the character picker, loads its page and fills the popup when the page
 * arrives. Both ways to show it end in Open, which parks the model in waitingModel until OnLoaded
 * takes it out. The held page is the state the rest depends on: while it is held a further
 * ShowPopup does nothing, and ClosePopup, Dispose or a failed load lets it go again. A pick leaves
 * as a relayed event, and the owner's answer comes back through SelectCharacter.
 */
#include "game/recruitment/visualizers/recruitment_character_select_visualizer.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/loot_box_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {
namespace {

constexpr Logger LOG("[BasePopupVisualizer] | ");

} // namespace

void RecruitmentCharacterSelectVisualizer::Init() {}

// Gives a node only for an active character with both records; otherwise it logs and returns
// nullopt, and the callers leave that character out. The reward id passes through untouched
// because a pick is reported by it: the campaign's reward id in one case, the character id in the
// other.
std::optional<UIRecruitmentCharacterSelectNodeModel>
RecruitmentCharacterSelectVisualizer::TryCreateNode(const std::string& characterId, const std::string& rewardId) const {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<PlayableCharacterAssetData> asset =
        gameData ? gameData->TryGetPlayableCharacterAssetData(characterId) : nullptr;
    const Shared<PlayableCharacterData> data = gameData ? gameData->TryGetPlayableCharacterData(characterId) : nullptr;
    if (!asset || !data || !data->IsActive) {
        LOG.Error("ConvertToModel: character asset or data not found for character id {0}.", characterId);
        return std::nullopt;
    }
    // A character with several elements shows the first. Without one the empty enum value tests
    // false below, so the sprite name stays empty while the atlas name is still set.
    const ElementTypeEnum element = data->ElementTypes.empty() ? ElementTypeEnum() : data->ElementTypes.front();
    return UIRecruitmentCharacterSelectNodeModel{
        .AtlasElementIcon = std::string(UISpriteAtlasEnum::ElementAtlas->AtlasName),
        .SpriteElementIcon = element ? std::string(element->BgName) : "",
        .AtlasRoleIcon = std::string(UISpriteAtlasEnum::RoleIconAtlas->AtlasName),
        .SpriteRoleIcon = data->Role ? std::string(data->Role->IconName) : "",
        .AtlasCharacterIcon = asset->CharacterIconAtlas,
        .SpriteCharacterIcon = asset->CharacterIconName,
        .CharacterNameKey = asset->LocalizedNameKey,
        .RewardId = rewardId};
}

UIRecruitmentCharacterSelectModel
RecruitmentCharacterSelectVisualizer::ConvertToModel(const LootBoxDataByCampaign& campaign,
                                                     const LootBoxCampaignAdditionalData& additionalData) const {
    UIRecruitmentCharacterSelectModel model{.TitleLocalizationKey =
                                                LocalizationKeys::Recruitment::CharacterSelect::TITLE};
    if (!campaign.CampaignData)
        return model;
    const LootBoxCampaignData& data = *campaign.CampaignData;
    if (const LootBoxCampaignInfoModel* info = additionalData.PlayerCampaignInfoByCampaignId.TryGet(data.ID))
        model.SelectedRewardId = info->SelectedRewardFromPool;
    // Nodes keep the order of FeatureRewards, and a reward without a record or a usable character
    // is skipped: three ids with one unknown give two nodes.
    for (const std::string& rewardId : data.FeatureRewards) {
        const Shared<LootBoxRewardData>* reward = campaign.RewardDataById.TryGet(rewardId);
        if (!reward || !*reward) {
            LOG.Error("ConvertToModel: reward data not found for reward id {0}.", rewardId);
            continue;
        }
        if (std::optional<UIRecruitmentCharacterSelectNodeModel> node = TryCreateNode((*reward)->ItemId, rewardId))
            model.CharacterSelectNodes.push_back(std::move(*node));
    }
    return model;
}

// Here a node's reward id is the character id itself, so selectedCharacterId can be compared with
// it directly. Only this variant switches the close button on and fills the box button; the
// campaign variant leaves both at their defaults.
UIRecruitmentCharacterSelectModel RecruitmentCharacterSelectVisualizer::ConvertToModel(
    const std::vector<std::string>& characterIds, const std::string& selectedCharacterId,
    const std::string& boxIconAtlasName, const std::string& boxIconAssetName) const {
    UIRecruitmentCharacterSelectModel model{.TitleLocalizationKey =
                                                LocalizationKeys::MainMenu::Inventory::CHARACTER_SELECTION_TITLE,
                                            .SelectedRewardId = selectedCharacterId,
                                            .IsCloseButtonActive = true};
    for (const std::string& characterId : characterIds)
        if (std::optional<UIRecruitmentCharacterSelectNodeModel> node = TryCreateNode(characterId, characterId))
            model.CharacterSelectNodes.push_back(std::move(*node));
    model.SelectionBoxButtonModel =
        UITextWithSpriteGroupModel{.IconAtlasName = boxIconAtlasName,
                                   .IconAssetName = boxIconAssetName,
                                   .LeftText = LocalizationHelper::GetLocalizedString(
                                       LocalizationKeys::Recruitment::CharacterSelect::CHOOSE_BUTTON),
                                   .RightText = "",
                                   .LeftTextKey = LocalizationKeys::Recruitment::CharacterSelect::CHOOSE_BUTTON};
    return model;
}

void RecruitmentCharacterSelectVisualizer::ShowPopup(const LootBoxDataByCampaign& campaign,
                                                     const LootBoxCampaignAdditionalData& additionalData) {
    // Tests for a held page, not a visible one: a popup put away with HidePopup also blocks this
    // call and comes back through ReOpenPopup.
    if (HasActivePopup())
        return;
    Open(ConvertToModel(campaign, additionalData));
}

void RecruitmentCharacterSelectVisualizer::ShowPopup(const std::vector<std::string>& characterIds,
                                                     const std::string& selectedCharacterId,
                                                     const std::string& boxIconAtlasName,
                                                     const std::string& boxIconAssetName) {
    if (HasActivePopup())
        return;
    Open(ConvertToModel(characterIds, selectedCharacterId, boxIconAtlasName, boxIconAssetName));
}

void RecruitmentCharacterSelectVisualizer::Open(UIRecruitmentCharacterSelectModel model) {
    waitingModel = std::move(model);
    page.Load(UIPageEnum::RecruitmentCharacterSelectCanvas, Bind(this, &RecruitmentCharacterSelectVisualizer::OnLoaded),
              Bind(this, [this] {
                  LOG.Error("LoadPopup : Fail to load popup canvas");
                  // State is cleared before the event, so a handler that calls ShowPopup again
                  // finds no page held.
                  waitingModel.reset();
                  page.Release();
                  EventShowPopupFailed();
              }));
}

void RecruitmentCharacterSelectVisualizer::OnLoaded() {
    const Ref<UIRecruitmentCharacterSelectPopup> popup = page.Get();
    // ClosePopup and Dispose empty waitingModel, so a load that ends after them shows nothing and
    // raises no event.
    if (!popup || !waitingModel)
        return;
    // Subscribing and Init happen once per loaded popup; the flag is reset wherever a loaded popup
    // is let go. A second subscription could pass each click on twice.
    if (!std::exchange(isPopupInitialized, true)) {
        SubscribePopupEvents(popup.Get());
        popup->Init();
    }
    popup->Populate(*std::exchange(waitingModel, std::nullopt));
    popup->GetTransform()->SetAsLastSibling();
    popup->Show();
    EventShowPopupSuccessed();
}

// The first three events go straight to the owner's subscribers. The close button runs ClosePopup
// instead, which raises EventCloseButtonClicked itself after the clean-up. Subscriptions are made
// under this object, the key by which UnsubscribePopupEvents removes them, so an event added here
// needs its removal there.
void RecruitmentCharacterSelectVisualizer::SubscribePopupEvents(UIRecruitmentCharacterSelectPopup* popup) {
    if (!popup) {
        LOG.Error("SubscribePopupEvents: popup is null.");
        return;
    }
    popup->EventSelectCharacterButtonClicked.Relay(this, EventCharacterSelected);
    popup->EventChooseCharacterButtonClicked.Relay(this, EventChooseCharacterButtonClicked);
    popup->EventCharacterDetailButtonClicked.Relay(this, EventCharacterDetailButtonClicked);
    popup->EventCloseButtonClicked.Add(this, &RecruitmentCharacterSelectVisualizer::ClosePopup);
}

void RecruitmentCharacterSelectVisualizer::UnsubscribePopupEvents(UIRecruitmentCharacterSelectPopup* popup) {
    if (!popup) {
        LOG.Error("UnsubscribePopupEvents: popup is null.");
        return;
    }
    popup->EventSelectCharacterButtonClicked.Remove(this);
    popup->EventChooseCharacterButtonClicked.Remove(this);
    popup->EventCharacterDetailButtonClicked.Remove(this);
    popup->EventCloseButtonClicked.Remove(this);
}

void RecruitmentCharacterSelectVisualizer::SelectCharacter(const std::string& rewardId) {
    const Ref<UIRecruitmentCharacterSelectPopup> popup = page.Get();
    if (!popup) {
        LOG.Error("SelectCharacter: popup is null.");
        return;
    }
    popup->SelectCharacter(rewardId);
}

void RecruitmentCharacterSelectVisualizer::HidePopup() {
    if (const Ref<UIRecruitmentCharacterSelectPopup> popup = page.Get())
        popup->Hide();
}

void RecruitmentCharacterSelectVisualizer::ReOpenPopup() {
    if (const Ref<UIRecruitmentCharacterSelectPopup> popup = page.Get())
        popup->Show();
}

// Narrower than HasActivePopup: false while the page is still loading and after HidePopup, though
// the page is held.
bool RecruitmentCharacterSelectVisualizer::IsShowing() const {
    const Ref<UIRecruitmentCharacterSelectPopup> popup = page.Get();
    return popup && popup->IsActiveInHierarchy();
}

// The page hides at once, so the clean-up follows the hide directly.
void RecruitmentCharacterSelectVisualizer::ClosePopup() {
    const Ref<UIRecruitmentCharacterSelectPopup> popup = page.Get();
    if (!HasActivePopup())
        return;
    waitingModel.reset();
    // The page can be held before its popup exists; then these steps are skipped, while the
    // release and the event below still happen.
    if (popup) {
        popup->Hide();
        popup->DePopulate();
        popup->Dispose();
        UnsubscribePopupEvents(popup.Get());
    }
    isPopupInitialized = false;
    page.Release();
    // Raised last, so that a subscriber can open the next popup from within its handler.
    EventCloseButtonClicked();
}

// Ends without Hide, DePopulate or EventCloseButtonClicked, so the owner is not told of a close as
// it is by ClosePopup.
void RecruitmentCharacterSelectVisualizer::Dispose() {
    if (const Ref<UIRecruitmentCharacterSelectPopup> popup = page.Get()) {
        popup->Dispose();
        UnsubscribePopupEvents(popup.Get());
    }
    isPopupInitialized = false;
    waitingModel.reset();
    page.Release();
}

} // namespace pellinor
