#include "game/recruitment/widgets/ui_recruitment_character_select_popup.h"

#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

REGISTER_COMPONENT(UIRecruitmentFeatureCharacterCard);
REGISTER_COMPONENT(UIRecruitmentCharacterSelectPopup);

void UIRecruitmentFeatureCharacterCard::Describe(Fields& fields) {
    fields("button", button);
    fields("portraitImage", portraitImage);
    fields("nameText", nameText);
    fields("selectedFrame", selectedFrame);
    fields("detailButton", detailButton);
}

void UIRecruitmentFeatureCharacterCard::Init() {
    button->ButtonClicked.Add(this, &UIRecruitmentFeatureCharacterCard::OnClicked);
    detailButton->ButtonClicked.Add(this, &UIRecruitmentFeatureCharacterCard::OnDetailClicked);
}

void UIRecruitmentFeatureCharacterCard::Populate(const UIRecruitmentFeatureCharacterModel& model) {
    rewardId = model.RewardId;
    LocalizationHelper::SetLocalizedText(nameText, model.NameKey);
    spriteLoader.LoadSprite(portraitImage, model.PortraitAtlas, model.PortraitSprite);
    SetSelected(false);
}

void UIRecruitmentCharacterSelectPopup::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    cards.Describe(fields, "cardTemplate", "cardParent");
    fields("chooseButton", chooseButton);
    fields.Optional("titleText", titleText);
    fields.Optional("descriptionText", descriptionText);
    fields.Optional("closeButton", closeButton);
}

void UIRecruitmentCharacterSelectPopup::Init() {
    cards.OnCreated(Bind(this, [this](UIRecruitmentFeatureCharacterCard& card) {
        card.EventClicked.Relay(this, EventCharacterSelected);
        card.EventDetailClicked.Relay(this, EventCharacterDetailButtonClicked);
    }));
    chooseButton->ButtonClicked.Add(this, &UIRecruitmentCharacterSelectPopup::OnChooseClicked);
    if (closeButton)
        closeButton->ButtonClicked.Add(this, &UIRecruitmentCharacterSelectPopup::OnCloseClicked);
}

void UIRecruitmentCharacterSelectPopup::Dispose() {
    if (chooseButton)
        chooseButton->ButtonClicked.Remove(this);
    if (closeButton)
        closeButton->ButtonClicked.Remove(this);
    cards.Dispose();
}

void UIRecruitmentCharacterSelectPopup::Populate(const std::vector<UIRecruitmentFeatureCharacterModel>& models,
                                                 const std::string& selectedRewardId) {
    cards.Populate(models);
    MarkSelected(selectedRewardId);
}

void UIRecruitmentCharacterSelectPopup::SetHeader(const std::string& titleKey, const std::string& descriptionKey,
                                                  bool isCloseButtonActive) {
    if (titleText)
        LocalizationHelper::SetLocalizedText(titleText.Get(), titleKey);
    if (descriptionText)
        LocalizationHelper::SetLocalizedText(descriptionText.Get(), descriptionKey);
    if (closeButton)
        closeButton->GetSceneObject()->SetActive(isCloseButtonActive);
}

void UIRecruitmentCharacterSelectPopup::MarkSelected(const std::string& rewardId) {
    for (const Ref<UIRecruitmentFeatureCharacterCard>& card : cards)
        card->SetSelected(card->RewardId() == rewardId);
    chooseButton->SetInteractable(!rewardId.empty());
}

} // namespace pellinor
