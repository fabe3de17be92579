#include "game/recruitment/widgets/ui_recruitment_result_panels.h"

#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

REGISTER_COMPONENT(UIRecruitmentAnimationCanvas);
REGISTER_COMPONENT(UIRecruitmentResultCard);
REGISTER_COMPONENT(UIRecruitmentResultSummaryCanvas);

// ---- UIRecruitmentAnimationCanvas

void UIRecruitmentAnimationCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("introGroup", introGroup);
    fields("loopGroup", loopGroup);
    fields("stampGroup", stampGroup);
    fields("outroGroup", outroGroup);
    fields("stampFlash", stampFlash);
    fields("skipButton", skipButton);
}

void UIRecruitmentAnimationCanvas::Init() {
    skipButton->ButtonClicked.Add(this, &UIRecruitmentAnimationCanvas::OnSkipClicked);
    Clear();
}

void UIRecruitmentAnimationCanvas::Dispose() {
    if (skipButton)
        skipButton->ButtonClicked.Remove(this);
}

void UIRecruitmentAnimationCanvas::ShowPhase(int phase, Color rarityColour) {
    introGroup->SetActive(phase == 0);
    loopGroup->SetActive(phase == 1);
    stampGroup->SetActive(phase == 2 || phase == 3);
    outroGroup->SetActive(phase == 3);
    stampFlash->SetColor(rarityColour);
}

// ---- UIRecruitmentResultCard

void UIRecruitmentResultCard::Describe(Fields& fields) {
    fields("iconImage", iconImage);
    fields("rarityFrame", rarityFrame);
    fields("nameText", nameText);
    fields("rarityStars", rarityStars);
    fields("newBadge", newBadge);
    fields("shardGroup", shardGroup);
    fields("shardText", shardText);
}

void UIRecruitmentResultCard::Dispose() {
    spriteLoader.Dispose();
    if (rarityStars)
        rarityStars->Dispose();
}

void UIRecruitmentResultCard::Populate(const UIRecruitmentResultCharacterModel& model) {
    characterId = model.CharacterId;
    spriteLoader.LoadSprite(iconImage, model.IconAtlas, model.IconSprite);
    rarityFrame->SetColor(Color::TryParseHtml(model.RarityColour).value_or(Color::WHITE));
    LocalizationHelper::SetLocalizedText(nameText, model.NameKey);
    rarityStars->SetRarity(model.RarityTier, model.RarityStarIcon);
    newBadge->SetActive(model.IsNew);
    shardGroup->SetActive(model.ShardAmount > 0);
    if (model.ShardAmount > 0)
        LocalizationHelper::SetLocalizedText(shardText, "recruitment/result/x-amount",
                                             std::vector<std::string>{std::to_string(model.ShardAmount)});
}

// ---- UIRecruitmentResultSummaryCanvas

void UIRecruitmentResultSummaryCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    cards.Describe(fields, "cardTemplate", "cardParent");
    fields("summaryGroup", summaryGroup);
    fields("buttonPanel", buttonPanel);
    fields("recruitButton", recruitButton);
    fields("recruitButtonText", recruitButtonText);
    fields("okButton", okButton);
    fields("rerollButton", rerollButton);
    fields("continueButton", continueButton);
    fields("detailsButton", detailsButton);
}

void UIRecruitmentResultSummaryCanvas::Init() {
    recruitButton->ButtonClicked.Add(this, &UIRecruitmentResultSummaryCanvas::OnRecruitClicked);
    okButton->ButtonClicked.Add(this, &UIRecruitmentResultSummaryCanvas::OnOKClicked);
    rerollButton->ButtonClicked.Add(this, &UIRecruitmentResultSummaryCanvas::OnRerollClicked);
    continueButton->ButtonClicked.Add(this, &UIRecruitmentResultSummaryCanvas::OnContinueClicked);
    detailsButton->ButtonClicked.Add(this, &UIRecruitmentResultSummaryCanvas::OnDetailsClicked);
    Depopulate();
}

void UIRecruitmentResultSummaryCanvas::Dispose() {
    for (GameButton* each :
         {recruitButton.Get(), okButton.Get(), rerollButton.Get(), continueButton.Get(), detailsButton.Get()})
        if (each)
            each->ButtonClicked.Remove(this);
    cards.Dispose();
}

void UIRecruitmentResultSummaryCanvas::DisplaySummary(const std::vector<UIRecruitmentResultCharacterModel>& models) {
    cards.Populate(models);
    summaryGroup->SetActive(!models.empty());
}

void UIRecruitmentResultSummaryCanvas::DisplayButtonPanel(const UIRecruitmentResultButtonPanelModel& model) {
    buttonPanel->SetActive(true);
    recruitButton->SetActive(model.IsRecruitAgainShown);
    okButton->SetActive(model.IsOKShown);
    rerollButton->SetActive(model.IsRerollShown);
    continueButton->SetActive(model.IsContinueShown);
    detailsButton->SetActive(model.IsDetailsShown);
    if (model.Currency && model.Currency->SpriteIconIndex >= 0)
        LocalizationHelper::SetLocalizedText(
            recruitButtonText, "recruitment/result/recruit-button",
            std::vector<std::string>{std::to_string(model.Currency->SpriteIconIndex), std::to_string(model.Price)});
    else
        LocalizationHelper::SetLocalizedText(recruitButtonText, "recruitment/result/recruit-button-no-currency");
    recruitButtonText->SetColor(model.IsAffordable ? Color::FromHex(0x1B2547) : Color::FromHex(0xF2606B));
}

void UIRecruitmentResultSummaryCanvas::Depopulate() {
    cards.Clear();
    summaryGroup->SetActive(false);
    buttonPanel->SetActive(false);
}

} // namespace pellinor
