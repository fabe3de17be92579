/*
 * Fills the arena's main page and turns its button clicks into events for whoever owns the page.
 * Each block takes a ready-made model or plain flags, switches its scene objects on or off and
 * sets its texts, and holds no game rules of its own. Clicks go the other way: a GameButton calls
 * a private handler, which raises the block's public event. The main panel's Init and Dispose
 * reach the two teams, the stage bonus and the season rank; the ticket and defence reward blocks
 * connect their buttons on creation instead, and the timer has no button.
 */
#include "game/modes/arena/widgets/ui_arena_main_panel.h"

#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

REGISTER_COMPONENT(UIArenaSetTeam);
REGISTER_COMPONENT(UIArenaStageBonus);
REGISTER_COMPONENT(UIArenaSeasonRank);
REGISTER_COMPONENT(UIArenaSeasonTimer);
REGISTER_COMPONENT(UIArenaTicket);
REGISTER_COMPONENT(UIArenaDefenseReward);
REGISTER_COMPONENT(UIArenaMainPanel);

// ---- UIArenaSetTeam

void UIArenaSetTeam::Describe(Fields& fields) {
    fields("defaultGroup", defaultGroup);
    fields("lockedGroup", lockedGroup);
    fields("button", button);
    fields("defaultButtonText", defaultButtonText);
    fields("lockedButtonText", lockedButtonText);
    fields("characterGroup1", characterGroup1);
    fields("characterGroup2", characterGroup2);
}

// The pairs are initialised here because the main panel only knows the team block, not the groups
// inside it.
void UIArenaSetTeam::Init() {
    characterGroup1->Init();
    characterGroup2->Init();
    button->ButtonClicked.Add(this, &UIArenaSetTeam::OnButtonClicked);
}

// Undoes Init piece by piece. Each reference is tested on its own, so a block that is only partly
// there still releases the rest.
void UIArenaSetTeam::Dispose() {
    if (button)
        button->RemoveListener(this);
    if (characterGroup1)
        characterGroup1->Dispose();
    if (characterGroup2)
        characterGroup2->Dispose();
}

void UIArenaSetTeam::Populate(const UIArenaSetTeamModel& model) {
    SetText(model.LocalizedTitleKey);
    characterGroup1->Populate(model.CharacterGroup1);
    characterGroup2->Populate(model.CharacterGroup2);
    // Populate without a model only hides the bond mark, so the slots would keep the characters
    // shown before. SetEmpty is what clears them.
    if (!model.CharacterGroup1)
        characterGroup1->SetEmpty();
    if (!model.CharacterGroup2)
        characterGroup2->SetEmpty();
}

void UIArenaSetTeam::SetText(const std::string& key) {
    // Both labels get the same title whatever the season state, so SetDuringSeason can swap the
    // groups without the text being set again.
    for (Text* label : {defaultButtonText.Get(), lockedButtonText.Get()}) {
        // An empty key means no title: the label is cleared rather than looked up under an empty
        // key.
        if (key.empty())
            LocalizationHelper::ClearLocalizedTextValues(label);
        else
            LocalizationHelper::SetLocalizedText(label, key);
    }
}

void UIArenaSetTeam::Depopulate() {
    characterGroup1->Depopulate();
    characterGroup2->Depopulate();
}

// Exactly one of the two groups is active after this call. Populate does not touch this state, so
// the caller sets it separately.
void UIArenaSetTeam::SetDuringSeason(bool isDuringSeason) {
    defaultGroup->SetActive(isDuringSeason);
    lockedGroup->SetActive(!isDuringSeason);
}

// ---- UIArenaStageBonus

void UIArenaStageBonus::Describe(Fields& fields) {
    fields("bonusGroup", bonusGroup);
    fields("bonus", bonus);
    fields("bonusModifierTexts", bonusModifierTexts);
    fields("noBonus", noBonus);
    fields("modifierIcons", modifierIcons);
}

void UIArenaStageBonus::Populate(const UIArenaStageBonusModel& model) {
    bonus->SetActive(model.HasBonusModifier);
    noBonus->SetActive(!model.HasBonusModifier);
    // Without a modifier the icon and text lists of the model are not read, so they may be left
    // empty.
    if (!model.HasBonusModifier)
        return;
    SetModifierIcons(model.ModifierIconInfos);
    SetModifierTexts(model.LocalizedModifierText);
}

// Walks the icon slots of the layout, not the model's entries. With two slots and one entry, slot
// 0 is shown and slot 1 hidden; with three entries, the third is ignored.
void UIArenaStageBonus::SetModifierIcons(const std::vector<std::pair<std::string, std::string>>& infos) {
    for (size_t i = 0; i < modifierIcons.size(); ++i) {
        const bool isShown = i < infos.size();
        modifierIcons[i]->SetActive(isShown);
        // A load needs both the atlas and the sprite name, so an entry lacking either makes no
        // request.
        if (isShown && !infos[i].first.empty() && !infos[i].second.empty())
            loader.LoadSprite(modifierIcons[i], infos[i].first, infos[i].second);
    }
}

// Follows the same slot rule as the icons but counts on its own list, so one icon with two texts
// shows one icon and two lines. The texts arrive localized and are set as they are.
void UIArenaStageBonus::SetModifierTexts(const std::vector<std::string>& texts) {
    for (size_t i = 0; i < bonusModifierTexts.size(); ++i) {
        const bool isShown = i < texts.size();
        bonusModifierTexts[i]->SetActive(isShown);
        if (isShown)
            bonusModifierTexts[i]->SetText(texts[i]);
    }
}

// Switches the whole block, while Populate chooses between the bonus and the no-bonus look inside
// it. The two are independent, so populating does not bring a disabled block back.
void UIArenaStageBonus::SetEnabled(bool isEnabled) {
    bonusGroup->SetActive(isEnabled);
}

// ---- UIArenaSeasonRank

void UIArenaSeasonRank::Describe(Fields& fields) {
    fields("groupButton", groupButton);
    fields("leaderboardButton", leaderboardButton);
    fields("leaderboardButtonDuringSeason", leaderboardButtonDuringSeason);
    fields("leaderboardButtonOffSeason", leaderboardButtonOffSeason);
    fields("rewardsButton", rewardsButton);
    fields("rewardsButtonDuringSeason", rewardsButtonDuringSeason);
    fields("rewardsButtonOffSeason", rewardsButtonOffSeason);
    fields("rewardsButtonNotification", rewardsButtonNotification);
    fields("seasonRankText", seasonRankText);
}

void UIArenaSeasonRank::Init() {
    // The group button and the leaderboard button share a handler, so listeners cannot tell which
    // of them was pressed.
    groupButton->ButtonClicked.Add(this, &UIArenaSeasonRank::OnLeaderboardClicked);
    leaderboardButton->ButtonClicked.Add(this, &UIArenaSeasonRank::OnLeaderboardClicked);
    rewardsButton->ButtonClicked.Add(this, &UIArenaSeasonRank::OnRewardsClicked);
}

void UIArenaSeasonRank::Dispose() {
    for (GameButton* each : {groupButton.Get(), leaderboardButton.Get(), rewardsButton.Get()})
        if (each)
            each->RemoveListener(this);
}

// The leaderboard and rewards buttons have separate season flags, so one can show its season look
// while the other shows its off-season look.
void UIArenaSeasonRank::Set(const UIArenaSeasonRankModel& model) {
    SetLeaderboardButton(model.IsLeaderboardButtonDuringSeason);
    SetRewardsButton(model.IsRewardsButtonDuringSeason);
    seasonRankText->SetText(model.RankText);
    rewardsButtonNotification->SetActive(model.IsRewardsButtonNotificationEnabled);
}

void UIArenaSeasonRank::SetLeaderboardButton(bool isDuringSeason) {
    leaderboardButtonDuringSeason->SetActive(isDuringSeason);
    leaderboardButtonOffSeason->SetActive(!isDuringSeason);
}

void UIArenaSeasonRank::SetRewardsButton(bool isDuringSeason) {
    rewardsButtonDuringSeason->SetActive(isDuringSeason);
    rewardsButtonOffSeason->SetActive(!isDuringSeason);
}

// ---- UIArenaSeasonTimer

void UIArenaSeasonTimer::Describe(Fields& fields) {
    fields("seasonTimerGroup", seasonTimerGroup);
    fields("headerText", headerText);
    fields("countDownText", countDownText);
}

// The header is a localization key, but the countdown is finished text. Nothing here counts down:
// the caller passes a new model whenever the time shown has to change.
void UIArenaSeasonTimer::SetModel(const UIArenaSeasonTimerModel& model) {
    seasonTimerGroup->SetActive(model.IsGroupEnabled);
    SetHeaderText(model.LocalizationHeaderKey);
    countDownText->SetText(model.LocalizedCountdownText);
}

void UIArenaSeasonTimer::SetHeaderText(const std::string& key) {
    if (key.empty())
        LocalizationHelper::ClearLocalizedTextValues(headerText);
    else
        LocalizationHelper::SetLocalizedText(headerText, key);
}

// ---- UIArenaTicket

void UIArenaTicket::Describe(Fields& fields) {
    fields("standardTicketCountText", standardTicketCountText);
    fields("primeTicketCountText", primeTicketCountText);
    fields("primeTicketButton", primeTicketButton);
}

void UIArenaTicket::OnCreated() {
    primeTicketButton->ButtonClicked.Add(this, &UIArenaTicket::OnPrimeTicketClicked);
}

// ---- UIArenaDefenseReward

void UIArenaDefenseReward::Describe(Fields& fields) {
    fields("button", button);
    fields("notification", notification);
    fields("defaultState", defaultState);
    fields("disableState", disableState);
}

void UIArenaDefenseReward::OnCreated() {
    button->ButtonClicked.Add(this, &UIArenaDefenseReward::OnClicked);
}

// One flag drives both the button's interactability and its look, so the two cannot disagree. The
// notification is independent and can show on a disabled button as well.
void UIArenaDefenseReward::SetStatus(bool isInteractable, bool hasNotification) {
    button->SetInteractable(isInteractable);
    defaultState->SetActive(isInteractable);
    disableState->SetActive(!isInteractable);
    notification->SetActive(hasNotification);
}

// ---- UIArenaMainPanel

void UIArenaMainPanel::Describe(Fields& fields) {
    // The base class describes its own fields here; without this call they would be left out.
    BaseUIPageWithAnimation::Describe(fields);
    fields("attackTeam", attackTeam);
    fields("defenseTeam", defenseTeam);
    fields("stageBonus", stageBonus);
    fields("ticket", ticket);
    fields("defenseReward", defenseReward);
    fields("seasonRank", seasonRank);
    fields("seasonTimer", seasonTimer);
    fields("shopButton", shopButton);
    fields("historyButton", historyButton);
}

// Must run before the page is used, since clicks on the shop, history, team and rank buttons reach
// no handler until then.
void UIArenaMainPanel::Init() {
    shopButton->ButtonClicked.Add(this, &UIArenaMainPanel::OnShopClicked);
    historyButton->ButtonClicked.Add(this, &UIArenaMainPanel::OnHistoryClicked);
    attackTeam->Init();
    defenseTeam->Init();
    stageBonus->Init();
    seasonRank->Init();
}

// Mirrors Init, with a test before each step so that it also copes with references that are not
// set.
void UIArenaMainPanel::Dispose() {
    for (GameButton* each : {shopButton.Get(), historyButton.Get()})
        if (each)
            each->RemoveListener(this);
    if (attackTeam)
        attackTeam->Dispose();
    if (defenseTeam)
        defenseTeam->Dispose();
    if (stageBonus)
        stageBonus->Dispose();
    if (seasonRank)
        seasonRank->Dispose();
}

} // namespace pellinor
