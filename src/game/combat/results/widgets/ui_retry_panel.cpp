/*
 * Runs the defeat panel, which offers a retry, a way on, the battle report and, when a model is
 * given, cards that suggest what to upgrade. StartDefeatSequence is the entry point: it fills the
 * texts, team level and cards first and then triggers the matching show animation. Clicks travel
 * upward by relays, from a card to the list panel and from there to the retry panel's own events,
 * so the owner listens in one place. Init connects this chain and Dispose takes it apart.
 */
#include "game/combat/results/widgets/ui_retry_panel.h"

#include "engine/animation/animator.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"

#include <algorithm>

namespace pellinor {

void UIDefeatUpgradeCard::Describe(Fields& fields) {
    fields("gameButton", gameButton);
    fields("gaugeImage", gaugeImage);
    fields("recommendLevelText", recommendLevelText);
    fields("defaultGaugeColor", defaultGaugeColor);
    fields("dangerGaugeColor", dangerGaugeColor);
    fields("criticalCardBorder", criticalCardBorder);
}

void UIDefeatUpgradeCard::Init() {
    gameButton->ButtonClicked.Add(this, &UIDefeatUpgradeCard::OnCardClicked);
}

void UIDefeatUpgradeCard::Dispose() {
    if (gameButton)
        gameButton->ButtonClicked.Remove(this);
}

// Sets every part that Depopulate resets, including the button, so a card that was emptied can be
// clicked again. The critical flag drives both the gauge color and the border.
void UIDefeatUpgradeCard::Populate(const UIDefeatUpgradeCardModel& model) {
    recommendLevelText->SetText(model.RecommendLevelText);
    gaugeImage->SetColor(model.IsCritical ? dangerGaugeColor : defaultGaugeColor);
    gaugeImage->SetFillAmount(model.GaugeLevel);
    criticalCardBorder->SetActive(model.IsCritical);
    gameButton->SetInteractable(true);
}

void UIDefeatUpgradeCard::Depopulate() {
    recommendLevelText->SetText("");
    gaugeImage->SetColor(defaultGaugeColor);
    gaugeImage->SetFillAmount(0);
    criticalCardBorder->SetActive(false);
    gameButton->SetInteractable(false);
}

void UIDefeatMatchingElementNode::Describe(Fields& fields) {
    fields("elementText", elementText);
    fields("elementImage", elementImage);
}

// After this, Populate still sets the text but loads no sprite until Init has run again.
void UIDefeatMatchingElementNode::Dispose() {
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void UIDefeatMatchingElementNode::Populate(const UIDefeatMatchingElementNodeModel& model) {
    elementText->SetText(model.ElementText);
    // An empty atlas or sprite name skips the load, so the image keeps what it showed before,
    // while the text has already changed.
    if (spriteLoader && !model.ElementAtlas.empty() && !model.ElementSprite.empty())
        spriteLoader->LoadSprite(elementImage.Get(), model.ElementAtlas, model.ElementSprite);
}

void UIDefeatMatchingElementNode::Depopulate() {
    elementText->SetText("");
    if (spriteLoader)
        spriteLoader->UnloadSprite(elementImage.Get());
}

void UIDefeatMatchingElementCard::Describe(Fields& fields) {
    fields("recElementNodes", recElementNodes);
    fields("separateLine", separateLine);
}

// Nodes start hidden, and Populate shows those that have an element.
void UIDefeatMatchingElementCard::Init() {
    for (const Ref<UIDefeatMatchingElementNode>& node : recElementNodes) {
        node->Init();
        node->SetActive(false);
    }
}

void UIDefeatMatchingElementCard::Dispose() {
    for (const Ref<UIDefeatMatchingElementNode>& node : recElementNodes)
        if (node)
            node->Dispose();
}

// Shows as many nodes as have both a place on the card and a model. With 3 nodes and 2 models,
// nodes 0 and 1 are filled and node 2 is emptied and hidden; models beyond the last node are
// ignored.
void UIDefeatMatchingElementCard::Populate(const UIDefeatMatchingElementModel& model) {
    const int shown = static_cast<int>(std::min(recElementNodes.size(), model.RecElementModels.size()));
    for (int index = 0; index < static_cast<int>(recElementNodes.size()); ++index) {
        const Ref<UIDefeatMatchingElementNode>& node = recElementNodes[index];
        if (index < shown) {
            node->SetActive(true);
            node->Populate(model.RecElementModels[index]);
        } else {
            // Emptied as well as hidden, so the sprite of an element shown earlier is unloaded.
            node->Depopulate();
            node->SetActive(false);
        }
    }
    // Tests the number of nodes really shown, not the number of models, so elements that found no
    // node do not bring up the line.
    separateLine->SetActive(shown >= NUMBER_ELEMENTS_FOR_SEPARATE_LINE);
}

void UIDefeatMatchingElementCard::Depopulate() {
    for (const Ref<UIDefeatMatchingElementNode>& node : recElementNodes) {
        node->Depopulate();
        node->SetActive(false);
    }
    separateLine->SetActive(false);
}

void UIUpgradeListPanel::Describe(Fields& fields) {
    fields("memberLevelCard", memberLevelCard);
    fields("skillLevelCard", skillLevelCard);
    fields("enhancementValueCard", enhancementValueCard);
    fields("matchingElementCard", matchingElementCard);
}

// The cards are initialized and then relayed, so a click on one of the three upgrade cards comes
// out as this panel's own event.
void UIUpgradeListPanel::Init() {
    for (const Ref<UIDefeatUpgradeCard>& card : {memberLevelCard, skillLevelCard, enhancementValueCard})
        card->Init();
    matchingElementCard->Init();
    memberLevelCard->EventCardClicked.Relay(this, EventMemberLevelCardClicked);
    skillLevelCard->EventCardClicked.Relay(this, EventSkillLevelCardClicked);
    enhancementValueCard->EventCardClicked.Relay(this, EventEnhancementValueCardClicked);
}

void UIUpgradeListPanel::Dispose() {
    for (const Ref<UIDefeatUpgradeCard>& card : {memberLevelCard, skillLevelCard, enhancementValueCard}) {
        if (!card)
            continue;
        // Disconnects this panel's relay before the card is disposed; the card's own Dispose then
        // removes its handler from the button.
        card->EventCardClicked.Remove(this);
        card->Dispose();
    }
    if (matchingElementCard)
        matchingElementCard->Dispose();
}

void UIUpgradeListPanel::Populate(const UIUpgradeListModel& model) {
    memberLevelCard->Populate(model.MemberLevelCardModel);
    skillLevelCard->Populate(model.SkillLevelCardModel);
    enhancementValueCard->Populate(model.EnhancementValueCardModel);
    matchingElementCard->Populate(model.MatchingElementCardModel);
}

void UIUpgradeListPanel::Depopulate() {
    for (const Ref<UIDefeatUpgradeCard>& card : {memberLevelCard, skillLevelCard, enhancementValueCard})
        card->Depopulate();
    matchingElementCard->Depopulate();
}

void UIRetryPanel::Describe(Fields& fields) {
    fields("retryButton", retryButton);
    fields("continueButton", continueButton);
    fields("battleReportButton", battleReportButton);
    fields("continueButtonText", continueButtonText);
    fields("refundText", refundText);
    fields("teamLevel", teamLevel);
    fields("upgradeListPanel", upgradeListPanel);
    fields("animator", animator);
}

// Expects the list panel and the three buttons to be bound, as they are used unchecked. Running it
// twice without Dispose would add the relays again.
void UIRetryPanel::Init() {
    upgradeListPanel->Init();
    upgradeListPanel->EventMemberLevelCardClicked.Relay(this, EventMemberLevelCardClicked);
    upgradeListPanel->EventSkillLevelCardClicked.Relay(this, EventSkillLevelCardClicked);
    upgradeListPanel->EventEnhancementValueCardClicked.Relay(this, EventEnhancementValueCardClicked);
    upgradeListPanel->EventMatchingElementCardClicked.Relay(this, EventMatchingElementCardClicked);
    retryButton->ButtonClicked.Relay(this, EventRetryButtonClicked);
    continueButton->ButtonClicked.Relay(this, EventContinueButtonClicked);
    battleReportButton->ButtonClicked.Relay(this, EventBattleReportButtonClicked);
}

void UIRetryPanel::Dispose() {
    for (const Ref<GameButton>& button : {retryButton, continueButton, battleReportButton})
        if (button)
            button->ButtonClicked.Remove(this);
    // The buttons are disconnected above this test, so they are cleaned up even when the list
    // panel is already gone.
    if (!upgradeListPanel)
        return;
    upgradeListPanel->EventMemberLevelCardClicked.Remove(this);
    upgradeListPanel->EventSkillLevelCardClicked.Remove(this);
    upgradeListPanel->EventEnhancementValueCardClicked.Remove(this);
    upgradeListPanel->EventMatchingElementCardClicked.Remove(this);
    upgradeListPanel->Dispose();
}

// Show comes last, so the content is in place before the animation starts, and it needs the result
// of the card step to pick its trigger.
void UIRetryPanel::StartDefeatSequence(const UIRetryPanelModel& defeatModel) {
    SetContinueButtonText(defeatModel.ContinueButtonLocalizationKey);
    SetUITeamLevel(defeatModel.PlayerSummaryModel);
    const auto& summary = defeatModel.PlayerSummaryModel;
    // Without a player summary the flag is false and the parameters are null, which hides the
    // refund text. Otherwise the pointer refers into the caller's model and is used just during
    // this call.
    SetRefundText(summary && summary->IsRequireEntryCurrency, summary ? &summary->RequiredCurrencyParams : nullptr);
    const bool hasCards = SetUpgradeRecommendationCard(defeatModel.HasUpgradeCard, defeatModel.UpgradeListModel);
    SetBattleReportButton(defeatModel.HasBattleReport);
    Show(hasCards);
}

void UIRetryPanel::SetContinueButtonText(std::string_view localizationKey) {
    LocalizationHelper::SetLocalizedText(continueButtonText.Get(), localizationKey);
}

// Cards are offered only with a model to fill them; without one the panel shows as a defeat without cards.
bool UIRetryPanel::SetUpgradeRecommendationCard(bool hasUpgradeCard,
                                                const std::optional<UIUpgradeListModel>& upgradeListModel) {
    const bool hasCards = hasUpgradeCard && upgradeListModel.has_value();
    if (hasUpgradeCard && !hasCards)
        DebugLogHelper::LogError("UIRetryPanel|StartDefeatSequence: upgrade cards asked for without a model.",
                                 LogChannel::StagingAndDevelopment);
    // A request for cards without a model hides the list and returns false; so does a model
    // without a request, but that case is not logged. Content from an earlier defeat stays in the
    // hidden list until the next Populate.
    upgradeListPanel->SetActive(hasCards);
    if (hasCards)
        upgradeListPanel->Populate(*upgradeListModel);
    return hasCards;
}

void UIRetryPanel::SetUITeamLevel(const std::optional<UIPlayerSummaryModel>& model) {
    // Without a summary the whole widget is hidden, and its old values are left as they were.
    teamLevel->SetActive(model.has_value());
    if (!model)
        return;
    teamLevel->SetXPBar(UITeamLevel::Ratio(model->CurrentLevelXP, model->CurrentLevelMaxXP));
    teamLevel->SetCurrentXPText(model->CurrentLevelXP, model->CurrentLevelMaxXP);
    teamLevel->SetGainedXPText(model->GainedXP);
    teamLevel->SetCurrentLevelText(model->CurrentLevel);
    teamLevel->SetLevelUpText(model->IsLevelUp);
}

void UIRetryPanel::SetRefundText(bool isRequireEntryCurrency, const std::array<std::string, 2>* params) {
    refundText->SetActive(isRequireEntryCurrency);
    // A text that is not needed is hidden and not rewritten. The two parameters are copied into a
    // vector for the localization call.
    if (isRequireEntryCurrency && params)
        LocalizationHelper::SetLocalizedText(refundText.Get(), REFUND_TEXT_KEY,
                                             std::vector<std::string>(params->begin(), params->end()));
}

// Remembers whether cards were shown and picks the animation to match.
void UIRetryPanel::Show(bool hasCard) {
    hasShownCards = hasCard;
    SetActive(true);
    // Clears triggers still pending, such as a hide that has not been played yet, so that it
    // cannot fire together with or after the show.
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->SetTrigger(hasCard ? SHOW_TRIGGER_KEY : SHOW_NO_CARD_TRIGGER_KEY);
}

// Just starts the hide animation: the panel object is not deactivated here, since that would cut
// the animation off.
void UIRetryPanel::Hide() {
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->SetTrigger(HIDE_TRIGGER_KEY);
}

REGISTER_COMPONENT(UIDefeatUpgradeCard);
REGISTER_COMPONENT(UIDefeatMatchingElementNode);
REGISTER_COMPONENT(UIDefeatMatchingElementCard);
REGISTER_COMPONENT(UIUpgradeListPanel);
REGISTER_COMPONENT(UIRetryPanel);

} // namespace pellinor
