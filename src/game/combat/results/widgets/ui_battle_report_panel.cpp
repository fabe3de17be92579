/*
 * Draws the battle report page: columns of character bars for one chosen statistic, with a blitz
 * variant that adds squad buttons and an arena variant that adds player headers. A column first
 * receives its characters, which shows the needed slots and gives their bars character ids; the
 * report data that follows is matched to the bars by those ids. Bars keep a target height and
 * number, and a routine started when the page opens grows them from zero to these targets. Clicks
 * leave the panel as events, so a listener decides what to show next and calls back into the
 * panel.
 */
#include "game/combat/results/widgets/ui_battle_report_panel.h"

#include "engine/animation/animator.h"
#include "engine/core/format.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/logging.h"
#include "game/foundation/text/numeric_value_helper.h"
#include "game/services/localization/localization_keys.h"

#include <algorithm>
#include <cmath>

namespace pellinor {

void UICharacterStatSlot::Describe(Fields& fields) {
    fields("characterIcon", characterIcon);
    fields("characterNameText", characterNameText);
    fields("rarityBGIcon", rarityBGIcon);
    fields("rarityFrameIcon", rarityFrameIcon);
}

// Leaves the loader null, and SetIcon then skips loading until Init makes a new one.
void UICharacterStatSlot::Dispose() {
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void UICharacterStatSlot::SetIcon(const Ref<Image>& image, const std::string& atlasName,
                                  const std::string& spriteName) {
    // A missing image is logged and skipped, so the slot's other pictures and its name are still
    // set.
    if (!image)
        return DebugLogHelper::LogError(Format("{0}| {1}: Icon ref is null", "UICharacterStatSlot", "SetIcon"));
    // Without a loader, or with an empty atlas or sprite name, the image keeps the picture it had
    // and nothing is logged.
    if (spriteLoader && !atlasName.empty() && !spriteName.empty())
        spriteLoader->LoadSprite(image.Get(), atlasName, spriteName);
}

void UICharacterStatSlot::SetCharacterStatSlot(const UIBattleReportCharacterSlotModel& model) {
    SetIcon(characterIcon, model.CharacterIconAtlasName, model.CharacterIconSpriteName);
    SetIcon(rarityFrameIcon, model.RarityFrameIconAtlasName, model.RarityFrameIconSpriteName);
    SetIcon(rarityBGIcon, model.RarityBGIconAtlasName, model.RarityBGIconSpriteName);
    SetCharacterName(LocalizationHelper::GetLocalizedString(model.CharacterName));
}

void UICharacterStatBar::Describe(Fields& fields) {
    fields("barImage", barImage);
    fields("amountText", amountText);
    fields("crownIcon", crownIcon);
}

// Must run before SetStatAmount: it stores the id by which the report data is looked up and the
// full height from which targets are computed. The bar is left at height zero.
void UICharacterStatBar::SetupStatBar(const std::string& id) {
    characterID = id;
    RectTransform& bar = *RectTransform::Of(barImage.Get());
    // The layout height is read once, because the code below sets it to zero and later draws
    // change it. With a layout height of 200, a second setup would otherwise take 0 or a
    // half-grown height as the maximum.
    if (!hasMaxHeight) {
        maxHeight = bar.SizeDelta().y;
        hasMaxHeight = true;
    }
    bar.SetSizeDelta({bar.SizeDelta().x, 0});
}

void UICharacterStatBar::Draw(float amount, float height) {
    RectTransform& bar = *RectTransform::Of(barImage.Get());
    bar.SetSizeDelta({bar.SizeDelta().x, height});
    amountText->SetText(NumericValueHelper::GetTruncatedNumberText(amount, 0));
}

// Stores the target and draws it at once, without growth. With a full height of 200 and a ratio of
// 0.25 the target height is 50. A growth already running reads the new target on its next step,
// since AnimUI works from these fields.
void UICharacterStatBar::SetStatAmount(float amount, float ratio) {
    targetSizeDelta = {RectTransform::Of(barImage.Get())->SizeDelta().x, maxHeight * ratio};
    targetAmount = amount;
    Draw(targetAmount, targetSizeDelta.y);
}

// Height and number use the same share, so they rise together: at 0.5, a target of 1000 at height
// 50 is drawn as 500 at height 25. The targets themselves stay unchanged.
void UICharacterStatBar::AnimUI(float value) {
    const float share = std::clamp(value, 0.0f, 1.0f);
    Draw(share * targetAmount, share * targetSizeDelta.y);
}

// Hidden first, so that its appearance starts again on every change.
void UICharacterStatBar::SetCrownActive(bool isActive) {
    crownIcon->SetActive(false);
    if (isActive)
        crownIcon->SetActive(true);
}

bool UICharacterStatBar::IsCrownShown() const {
    return crownIcon->IsActiveSelf();
}

// The optional fields have defaults in the header, so a page may omit them. The growth curve is
// not listed here and keeps its ease-in-out default.
void UIBattleReportStat::Describe(Fields& fields) {
    fields.Optional("DEFAULT_RATIO", DEFAULT_RATIO);
    fields("characterStatSlots", characterStatSlots);
    fields("characterStatBars", characterStatBars);
    fields.Optional("durationTime", durationTime);
    fields.Optional("startDelay", startDelay);
    fields.Optional("delayBar", delayBar);
}

void UIBattleReportStat::Init() {
    for (const Ref<UICharacterStatSlot>& slot : characterStatSlots)
        slot->Init();
}

void UIBattleReportStat::Dispose() {
    // The growth is stopped before the slots are released, so it does not go on drawing bars of a
    // disposed column.
    growRoutine.Stop();
    for (const Ref<UICharacterStatSlot>& slot : characterStatSlots)
        if (slot)
            slot->Dispose();
}

// Shows as many slots and bars as there are characters and hides the rest. It has to come before
// SetCharacterStatBar, which relies on the count and the bar ids set here.
void UIBattleReportStat::SetCharacterStatSlot(const std::vector<UIBattleReportCharacterSlotModel>& models) {
    characterAmount = static_cast<int>(models.size());
    for (int index = 0; index < static_cast<int>(characterStatSlots.size()); ++index) {
        const bool isShown = index < characterAmount;
        characterStatSlots[index]->SetActive(isShown);
        // The bar list may be shorter than the slot list; a slot without a bar still shows its
        // portrait and name.
        if (index < static_cast<int>(characterStatBars.size()))
            characterStatBars[index]->SetActive(isShown);
        if (!isShown)
            continue;
        characterStatSlots[index]->SetCharacterStatSlot(models[index]);
        if (index < static_cast<int>(characterStatBars.size()))
            characterStatBars[index]->SetupStatBar(models[index].CharacterId);
    }
    // Characters beyond the last slot are dropped from the count: with 6 models and 5 slots it
    // ends as 5.
    characterAmount = std::min(characterAmount, static_cast<int>(characterStatSlots.size()));
}

// One record draws each character's share of the side's total; a shared reference scale draws two sides alike.
void UIBattleReportStat::SetCharacterStatBar(const BattleReportData* data) {
    // Without data the bars keep their previous numbers, heights and crowns.
    if (!data)
        return DebugLogHelper::LogError("UIBattleReportStat| SetCharacterStatBar: battleReportData is null");
    // Covers just the bars that were given a character by the last slot setup; hidden bars may
    // still hold an older id.
    const int count = std::min(characterAmount, static_cast<int>(characterStatBars.size()));
    for (int index = 0; index < count; ++index) {
        UICharacterStatBar& bar = *characterStatBars[index];
        const auto stat = data->CharacterStats.find(bar.CharacterID());
        // A character without an entry in the record gets a bar of zero rather than keeping the
        // value of the statistic shown before.
        const float value = stat == data->CharacterStats.end() ? 0.0f : stat->second;
        const float scale =
            data->ReportReferenceScale != 0 ? static_cast<float>(data->ReportReferenceScale) : data->SumAmount;
        // The value is rounded down before the division, while the number passed on stays
        // unrounded. With a value of 250.7 and a total of 1000 the ratio is 0.25; with a reference
        // scale of 500 it is 0.5. A scale of zero would divide by zero, so the default ratio is
        // used instead.
        const float ratio = scale != 0 ? std::floor(value) / scale : DEFAULT_RATIO;
        bar.SetStatAmount(value, ratio);
        bar.SetCrownActive(bar.CharacterID() == data->MVPCharacterID);
    }
}

void UIBattleReportStat::SetStatBarColor(Color color) {
    for (const Ref<UICharacterStatBar>& bar : characterStatBars)
        bar->SetBarColor(color);
}

// Restarting the slot means that opening the report again begins a new growth instead of running
// two over the same bars.
void UIBattleReportStat::StartAnimate() {
    growRoutine.Restart(GrowRoutine());
}

// Grows the bars one after another, each starting `delayBar` seconds after the one before. The
// list is taken once at the start, so a bar shown later is not animated, but targets are read at
// each step and may change during the growth.
Routine UIBattleReportStat::GrowRoutine() {
    std::vector<Ref<UICharacterStatBar>> bars;
    for (const Ref<UICharacterStatBar>& bar : characterStatBars)
        if (bar->IsActiveSelf())
            bars.push_back(bar);
    // With the default times and 5 bars this gives 0.5 + 0.1 * 5 = 1.0 second. The last bar starts
    // at 0.4 and is full at 0.9, so the loop covers its whole growth.
    const float total = durationTime + delayBar * static_cast<float>(bars.size());
    // Set to zero before the wait, so the bars stay empty during the start delay.
    for (const Ref<UICharacterStatBar>& bar : bars)
        bar->AnimUI(0);
    co_await WaitSeconds(startDelay);
    for (float elapsed = 0; elapsed < total; elapsed += Clock::DeltaTime()) {
        for (size_t k = 0; k < bars.size(); ++k) {
            const float start = delayBar * static_cast<float>(k);
            // The clamp keeps a bar at 0 until its turn and at 1 once it is full. The third bar
            // starts at 0.2, so at 0.45 seconds its progress is (0.45 - 0.2) / 0.5 = 0.5. A
            // duration of zero skips the division and shows the bar full.
            const float progress = durationTime > 0 ? std::clamp((elapsed - start) / durationTime, 0.0f, 1.0f) : 1;
            if (bars[k])
                bars[k]->AnimUI(std::clamp(animationCurve.Evaluate(progress), 0.0f, 1.0f));
        }
        co_await NextFrame();
    }
    // The loop ends on frame times, so its last step may fall short of the end; this puts the bars
    // exactly on their targets.
    for (const Ref<UICharacterStatBar>& bar : bars)
        if (bar)
            bar->AnimUI(1);
}

void UIBattleReportPanel::Describe(Fields& fields) {
    fields("animator", animator);
    fields("headerText", headerText);
    fields("bgIcon", bgIcon);
    fields("closeButton", closeButton);
    fields("outerAreaButton", outerAreaButton);
    fields("damageDealtStatButton", damageDealtStatButton);
    fields("damageDealtStatButtonImage", damageDealtStatButtonImage);
    fields("damageTakenStatButton", damageTakenStatButton);
    fields("damageTakenStatButtonImage", damageTakenStatButtonImage);
    fields("healingOuputStatButton", healingOuputStatButton);
    fields("healingOutputStatButtonImage", healingOutputStatButtonImage);
    fields.Optional("defaultSprite", defaultSprite);
    fields.Optional("damageDealtSprite", damageDealtSprite);
    fields.Optional("damageTakenSprite", damageTakenSprite);
    fields.Optional("healingOutputSprite", healingOutputSprite);
    fields("damageDealtColor", damageDealtColor);
    fields("damageTakenColor", damageTakenColor);
    fields("healingOutputColor", healingOutputColor);
    fields("defaultColor", defaultColor);
    fields("reportStats", reportStats);
}

void UIBattleReportPanel::LogError(std::string_view message) {
    DebugLogHelper::LogError(message, LogChannel::StagingAndDevelopment);
}

// Subscribe is virtual, so a derived panel connects its own buttons through this same call. The
// buttons must be bound by then, since Subscribe uses them unchecked.
void UIBattleReportPanel::Init() {
    for (const Ref<UIBattleReportStat>& stat : reportStats)
        stat->Init();
    Subscribe();
}

void UIBattleReportPanel::Dispose() {
    // Also virtual, so the buttons added by a derived panel are disconnected here too.
    Unsubscribe();
    statReportRoutine.Stop();
    for (const Ref<UIBattleReportStat>& stat : reportStats)
        if (stat)
            stat->Dispose();
}

void UIBattleReportPanel::Subscribe() {
    closeButton->ButtonClicked.Add(this, &UIBattleReportPanel::OnClose);
    outerAreaButton->ButtonClicked.Add(this, &UIBattleReportPanel::OnClose);
    damageDealtStatButton->ButtonClicked.Relay(this, EventDamageDealtStatButtonClicked);
    damageTakenStatButton->ButtonClicked.Relay(this, EventDamageTakenStatButtonClicked);
    healingOuputStatButton->ButtonClicked.Relay(this, EventHealingOutputStatButtonClicked);
}

// Handlers and relays were both added under this panel, so one removal for each button covers
// either kind. Buttons are checked because some may already be gone when the page is torn down.
void UIBattleReportPanel::Unsubscribe() {
    for (const Ref<GameButton>& button :
         {closeButton, outerAreaButton, damageDealtStatButton, damageTakenStatButton, healingOuputStatButton})
        if (button)
            button->ButtonClicked.Remove(this);
}

void UIBattleReportPanel::Show() {
    // Hide and the report routine both switch the animator off, so it has to be switched on again
    // for the page to animate when it opens.
    animator->SetEnabled(true);
    SetActive(true);
    for (const Ref<UIBattleReportStat>& stat : reportStats)
        stat->StartAnimate();
}

void UIBattleReportPanel::Hide() {
    SetActive(false);
    animator->SetEnabled(false);
    for (const Ref<UIBattleReportStat>& stat : reportStats)
        stat->StopAnimate();
}

void UIBattleReportPanel::SetCharacterStatSlot(const std::vector<UIBattleReportCharacterSlotModel>& models, int index) {
    if (index < 0 || index >= static_cast<int>(reportStats.size()))
        return LogError(Format("{0}| {1}: Invalid set index[{2}] for reports({3})", "UIBattleReportPanel",
                               "SetCharacterStatSlot", index, reportStats.size()));
    reportStats[index]->SetCharacterStatSlot(models);
}

void UIBattleReportPanel::SetStatReport(BattleReportStatType statType,
                                        const std::vector<Shared<BattleReportData>>& battleReportDatas) {
    // The routine indexes the columns by the position of the data without a check of its own, so
    // this test keeps it in range. Fewer records than columns is allowed; the extra columns then
    // keep their old values and take just the new color.
    if (reportStats.size() < battleReportDatas.size())
        return LogError(Format("{0}| {1}: reportStats[{2}] not support battleReportDatas[{3}] )", "UIBattleReportPanel",
                               "SetStatReport", reportStats.size(), battleReportDatas.size()));
    // A new choice replaces one that is still waiting for its frame, so quick switching ends on
    // the last statistic asked for.
    statReportRoutine.Restart(StatReportRoutine(statType, battleReportDatas));
}

// A statistic outside the three known ones falls through to the default color; StatSprite follows
// the same pattern for the picture.
Color UIBattleReportPanel::StatColor(BattleReportStatType statType) const {
    if (statType == BattleReportStatType::DamageDealt)
        return damageDealtColor;
    if (statType == BattleReportStatType::DamageTaken)
        return damageTakenColor;
    if (statType == BattleReportStatType::HealingOuput)
        return healingOutputColor;
    return defaultColor;
}

const std::string& UIBattleReportPanel::StatSprite(BattleReportStatType statType) const {
    if (statType == BattleReportStatType::DamageDealt)
        return damageDealtSprite;
    if (statType == BattleReportStatType::DamageTaken)
        return damageTakenSprite;
    if (statType == BattleReportStatType::HealingOuput)
        return healingOutputSprite;
    return defaultSprite;
}

void UIBattleReportPanel::SetHeaderText(BattleReportStatType statType) {
    std::string_view key;
    if (statType == BattleReportStatType::DamageDealt)
        key = LocalizationKeys::Gameplay::Result::BattleReport::TOTAL_DAMAGE;
    else if (statType == BattleReportStatType::DamageTaken)
        key = LocalizationKeys::Gameplay::Result::BattleReport::DAMAGE_TAKEN;
    else if (statType == BattleReportStatType::HealingOuput)
        key = LocalizationKeys::Gameplay::Result::BattleReport::TOTAL_HEALING;
    // The result is empty both for a statistic without a key and for a key without a text, so the
    // two cases share the fallback below.
    const std::optional<std::string> stat = key.empty() ? std::nullopt : LocalizationHelper::TryGetLocalizedString(key);
    const std::string header =
        LocalizationHelper::GetLocalizedString(LocalizationKeys::Gameplay::Result::BattleReport::HEADER);
    if (!stat) {
        headerText->SetText(header);
        return LogError(Format("{0}|{1}: Unable to find localized header for {2} stat.", "UIBattleReportPanel",
                               "SetHeaderText", statType.Value()));
    }
    // The two texts are joined without a separator, so any space or colon between them has to come
    // from the localized strings.
    headerText->SetText(header + *stat);
}

// Takes the data by value because the routine may pause for a frame, by which time the caller's
// list may no longer exist. The shared pointers keep the records alive until they are drawn.
Routine UIBattleReportPanel::StatReportRoutine(BattleReportStatType statType,
                                               std::vector<Shared<BattleReportData>> datas) {
    // Ends the opening animation before the new values are set: a state at 0.4 of its length is
    // moved to its end, one already at 1 or more is left alone. The frame of waiting gives the
    // animator time to apply that pose before it is switched off. With the animator already off
    // there is no wait.
    if (animator->IsEnabled()) {
        if (animator->CurrentState().normalizedTime < 1)
            animator->Play(animator->CurrentState().shortNameHash, 1);
        co_await NextFrame();
        animator->SetEnabled(false);
    }
    // Set after the wait, so ShownStat still gives the previous statistic until the page really
    // changes.
    shownStat = statType;
    const Color color = StatColor(statType);
    // All three buttons are reset first, so the one chosen before loses its color without having
    // to be remembered.
    for (const Ref<Image>& image :
         {damageDealtStatButtonImage, damageTakenStatButtonImage, healingOutputStatButtonImage})
        image->SetColor(defaultColor);
    if (statType == BattleReportStatType::DamageDealt)
        damageDealtStatButtonImage->SetColor(color);
    else if (statType == BattleReportStatType::DamageTaken)
        damageTakenStatButtonImage->SetColor(color);
    else if (statType == BattleReportStatType::HealingOuput)
        healingOutputStatButtonImage->SetColor(color);
    for (const Ref<UIBattleReportStat>& stat : reportStats)
        stat->SetStatBarColor(color);
    SetHeaderText(statType);
    for (size_t index = 0; index < datas.size(); ++index)
        reportStats[index]->SetCharacterStatBar(datas[index].Get());
    bgIcon->SetGlyph(StatSprite(statType));
}

// The base call binds the shared buttons and columns, which the base Subscribe and Show use
// unchecked.
void UIBlitzBattleReportPanel::Describe(Fields& fields) {
    UIBattleReportPanel::Describe(fields);
    fields("firstSquadToggleButton", firstSquadToggleButton);
    fields("secondSquadToggleButton", secondSquadToggleButton);
    fields("firstSquadSelectedIndicator", firstSquadSelectedIndicator);
    fields("secondSquadSelectedIndicator", secondSquadSelectedIndicator);
}

void UIBlitzBattleReportPanel::Subscribe() {
    UIBattleReportPanel::Subscribe();
    firstSquadToggleButton->ButtonClicked.Add(this, &UIBlitzBattleReportPanel::OnFirstSquad);
    secondSquadToggleButton->ButtonClicked.Add(this, &UIBlitzBattleReportPanel::OnSecondSquad);
}

void UIBlitzBattleReportPanel::Unsubscribe() {
    UIBattleReportPanel::Unsubscribe();
    for (const Ref<GameButton>& button : {firstSquadToggleButton, secondSquadToggleButton})
        if (button)
            button->ButtonClicked.Remove(this);
}

// A click does not move the mark by itself; it raises the squad index, and the mark changes when
// this is called. Index 0 marks the first squad and 1 the second, while another value such as -1
// clears both marks.
void UIBlitzBattleReportPanel::SetSquadSelectionButtons(int selectedSquadIndex) {
    firstSquadSelectedIndicator->SetActive(selectedSquadIndex == FIRST_SQUAD_INDEX);
    secondSquadSelectedIndicator->SetActive(selectedSquadIndex == SECOND_SQUAD_INDEX);
}

void UIArenaBattleReportPlayerInfo::Describe(Fields& fields) {
    fields("rankNumberText", rankNumberText);
    fields("nameText", nameText);
    fields("playerTitle", playerTitle);
    fields("stageResultText", stageResultText);
}

void UIArenaBattleReportPlayerInfo::SetTitle(const std::string& title) {
    // An empty title hides its text object, so a title left from an earlier report does not stay
    // on screen.
    playerTitle->SetActive(!title.empty());
    playerTitle->SetText(title);
}

void UIArenaBattleReportPanel::Describe(Fields& fields) {
    UIBattleReportPanel::Describe(fields);
    fields("playerInfos", playerInfos);
}

void UIArenaBattleReportPanel::SetArenaInfo(const UIArenaBattleReportPlayerInfoModel& first,
                                            const UIArenaBattleReportPlayerInfoModel& second) {
    // Pairs the first model with header 0 and the second with header 1, by pointer so that the
    // models are not copied. With one header on the page the first is filled and the second is
    // dropped without an error.
    for (const auto& [index, model] : {std::pair{0, &first}, std::pair{1, &second}}) {
        if (index >= static_cast<int>(playerInfos.size()))
            return;
        UIArenaBattleReportPlayerInfo& info = *playerInfos[index];
        info.SetRankNumber(model->RankNumber);
        info.SetName(model->Name);
        info.SetTitle(model->Title);
        info.SetStageResult(model->StageResult);
    }
}

REGISTER_COMPONENT(UICharacterStatSlot);
REGISTER_COMPONENT(UICharacterStatBar);
REGISTER_COMPONENT(UIBattleReportStat);
REGISTER_COMPONENT(UIBattleReportPanel);
REGISTER_COMPONENT(UIBlitzBattleReportPanel);
REGISTER_COMPONENT(UIArenaBattleReportPlayerInfo);
REGISTER_COMPONENT(UIArenaBattleReportPanel);

} // namespace pellinor
