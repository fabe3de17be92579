/*
 * Implements the widgets of the attack page and of the popup that shows the last season's ranking.
 * UIArenaAttackPanel gives each opponent entry its index in Init; a click on an entry's button
 * travels up with that index through the entry's event to the page's own event. Filling sets
 * populatedCount, and Show starts a routine that reveals that many entries one by one, so the
 * opponents have to be set before Show. UIArenaSeasonRankPopup spreads its models over a fixed row
 * of UIArenaSeasonTopRankNode and raises an event when its close button is pressed.
 */
#include "game/modes/arena/widgets/ui_arena_attack_panel.h"

#include "game/foundation/logging.h"
#include "game/social/widgets/ui_player_title.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {
namespace {

constexpr Logger POPUP_LOG("UIArenaSeasonRankPopup| ");
constexpr Logger NODE_LOG("UIArenaSeasonTopRankNode| ");
/// The pause between two entries of the attack page as they come in.
constexpr float ENTRY_SHOW_INTERVAL = 0.08f;

void SetImage(UISimpleAtlasSpriteLoader& loader, Image* image, const std::string& atlasName,
              const std::string& iconName, const Logger& log) {
    if (!image) {
        log.Error("SetImage: image ref is missing");
        return;
    }
    // An empty name leaves the image as it is; it does not clear it.
    if (atlasName.empty() || iconName.empty())
        return;
    loader.LoadSprite(image, atlasName, iconName, 1, 0);
}

} // namespace

REGISTER_COMPONENT(UIArenaOpponentInfo);
REGISTER_COMPONENT(UIArenaAttackPanel);
REGISTER_COMPONENT(UIArenaSeasonTopRankNode);
REGISTER_COMPONENT(UIArenaSeasonRankPopup);

// ---- UIArenaOpponentInfo

void UIArenaOpponentInfo::Describe(Fields& fields) {
    fields("profileIcon", profileIcon);
    fields("nameText", nameText);
    fields("levelText", levelText);
    fields("titleText", titleText);
    fields("rankText", rankText);
    fields("squadPairingGroups", squadPairingGroups);
    fields("selectButton", selectButton);
    fields("parentObject", parentObject);
}

void UIArenaOpponentInfo::Init(int entryIndex) {
    index = entryIndex;
    for (const Ref<UIArenaPairCharacterGroup>& group : squadPairingGroups)
        group->Init();
    selectButton->ButtonClicked.Add(this, &UIArenaOpponentInfo::OnSelectClicked);
}

void UIArenaOpponentInfo::Dispose() {
    // The null checks let Dispose run on an entry whose children are already gone or were never
    // set.
    if (selectButton)
        selectButton->RemoveListener(this);
    for (const Ref<UIArenaPairCharacterGroup>& group : squadPairingGroups)
        if (group)
            group->Dispose();
    spriteLoader.Dispose();
}

void UIArenaOpponentInfo::Populate(const UIArenaOpponentInfoModel& model) {
    // Without both names the current avatar stays, so Depopulate is what removes an old one.
    if (!model.ProfileIconAtlasName.empty() && !model.ProfileIconAssetName.empty())
        spriteLoader.LoadSprite(profileIcon, model.ProfileIconAtlasName, model.ProfileIconAssetName);
    nameText->SetText(model.NameString);
    levelText->SetText(model.LevelString);
    titleText->SetText(model.Title.TitleString);
    rankText->SetText(model.RankString);
    // The shorter of the two lists decides: with two groups and one model, the second group keeps
    // its earlier contents.
    for (size_t i = 0; i < squadPairingGroups.size() && i < model.PairingGroupModels.size(); ++i)
        squadPairingGroups[i]->Populate(model.PairingGroupModels[i]);
}

void UIArenaOpponentInfo::Depopulate() {
    spriteLoader.UnloadAll();
    for (Text* label : {nameText.Get(), levelText.Get(), titleText.Get(), rankText.Get()})
        if (label)
            label->SetText("");
    for (const Ref<UIArenaPairCharacterGroup>& group : squadPairingGroups)
        if (group)
            group->Depopulate();
}

// ---- UIArenaAttackPanel

void UIArenaAttackPanel::Describe(Fields& fields) {
    BaseUIPageWithAnimation::Describe(fields);
    fields("seasonTimer", seasonTimer);
    fields("stageBonus", stageBonus);
    fields("refreshButton", refreshButton);
    fields("refreshCooldownText", refreshCooldownText);
    fields("arenaOpponentInfos", arenaOpponentInfos);
    fields("seasonRankText", seasonRankText);
}

void UIArenaAttackPanel::Init() {
    for (size_t i = 0; i < arenaOpponentInfos.size(); ++i) {
        // Entries learn their position here; the click event carries it back unchanged, so it
        // matches the order of the models given to SetOpponentInfos.
        arenaOpponentInfos[i]->Init(static_cast<int>(i));
        arenaOpponentInfos[i]->EventSelectButtonClicked.Add(this, &UIArenaAttackPanel::OnSelectClicked);
    }
    stageBonus->Init();
    refreshButton->EventButtonClicked.Add(this, &UIArenaAttackPanel::OnRefreshClicked);
}

void UIArenaAttackPanel::Dispose() {
    // Stopped before the entries are disposed of, so that the routine cannot show one afterwards.
    showEntriesRoutine.Stop();
    if (refreshButton)
        refreshButton->EventButtonClicked.Remove(this);
    for (const Ref<UIArenaOpponentInfo>& entry : arenaOpponentInfos)
        if (entry) {
            entry->EventSelectButtonClicked.Remove(this);
            entry->Dispose();
        }
    if (stageBonus)
        stageBonus->Dispose();
}

void UIArenaAttackPanel::PopulateMainPanel(const UIArenaAttackPanelModel& model) {
    SetStageBonus(model.StageBonusModel);
    SetRankText(model.SeasonRankString);
    SetOpponentInfos(model.ArenaOpponentInfoModels);
}

// Entries beyond the models keep what they showed; they stay hidden, since the show brings in only as many entries as
// there are opponents.
void UIArenaAttackPanel::SetOpponentInfos(const std::vector<UIArenaOpponentInfoModel>& models) {
    // Limited by both lists: five models for three entries give 3, two models give 2.
    // ShowEntriesRoutine reads this count.
    populatedCount = static_cast<int>(std::min(models.size(), arenaOpponentInfos.size()));
    for (int i = 0; i < populatedCount; ++i)
        arenaOpponentInfos[i]->Populate(models[i]);
}

void UIArenaAttackPanel::PopulateRefreshButton(bool isOnCooldown, const std::string& cooldownString) {
    // The button shows its own label in both looks; the remaining time sits under it.
    refreshButton->SetInteractable(!isOnCooldown);
    refreshCooldownText->SetActive(isOnCooldown);
    // The text is left alone while hidden and set again at the next cooldown.
    if (isOnCooldown)
        refreshCooldownText->SetText(cooldownString);
}

void UIArenaAttackPanel::Depopulate() {
    for (const Ref<UIArenaOpponentInfo>& entry : arenaOpponentInfos)
        if (entry)
            entry->Depopulate();
    if (stageBonus)
        stageBonus->Depopulate();
}

void UIArenaAttackPanel::HideOpponentInfos() {
    // Without the stop, a routine still running would show entries again after they were hidden
    // here.
    showEntriesRoutine.Stop();
    for (const Ref<UIArenaOpponentInfo>& entry : arenaOpponentInfos)
        if (entry)
            entry->Hide();
}

void UIArenaAttackPanel::Show() {
    BaseUIPageWithAnimation::Show();
    // A restart begins again at entry 0. With populatedCount still 0, no entry is shown.
    showEntriesRoutine.Restart(ShowEntriesRoutine());
}

Routine UIArenaAttackPanel::ShowEntriesRoutine() {
    // The count is read again at each step, because SetOpponentInfos can change it during a wait.
    for (int i = 0; i < populatedCount && i < static_cast<int>(arenaOpponentInfos.size()); ++i) {
        // The wait comes before each entry, the first included: three entries appear about 0.08,
        // 0.16 and 0.24 seconds after the start.
        co_await WaitSeconds(ENTRY_SHOW_INTERVAL);
        arenaOpponentInfos[i]->Show();
    }
}

// ---- UIArenaSeasonTopRankNode

void UIArenaSeasonTopRankNode::Describe(Fields& fields) {
    fields("nameText", nameText);
    fields("title", title);
    fields("profileIcon", profileIcon);
}

void UIArenaSeasonTopRankNode::Populate(const UIArenaSeasonTopRankNodeModel& model) {
    nameText->SetText(model.Name);
    nameText->SetColor(TextStyleUtilities::GetColor(model.NameColor));
    title->Depopulate();
    SetImage(spriteLoader, profileIcon, model.AvatarIconAtlasName, model.AvatarIconSpriteName, NODE_LOG);
    title->Populate(model.Title);
}

// ---- UIArenaSeasonRankPopup

void UIArenaSeasonRankPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("topRankNodes", topRankNodes);
    fields("previousSeasonRankGroup", previousSeasonRankGroup);
    fields("previousRankText", previousRankText);
    fields("closeButton", closeButton);
}

void UIArenaSeasonRankPopup::Init() {
    for (const Ref<UIArenaSeasonTopRankNode>& node : topRankNodes)
        node->Init();
    closeButton->ButtonClicked.Add(this, &UIArenaSeasonRankPopup::OnCloseClicked);
}

void UIArenaSeasonRankPopup::Dispose() {
    if (closeButton)
        closeButton->RemoveListener(this);
    for (const Ref<UIArenaSeasonTopRankNode>& node : topRankNodes)
        if (node)
            node->Dispose();
}

void UIArenaSeasonRankPopup::Populate(const UIArenaSeasonRankPopupModel& model) {
    PopulateTopRankNodes(model.TopRankNodeModels);
    if (previousRankText)
        previousRankText->SetText(model.PreviousRankString);
    // The player's own rank needs no separate group when the player already stands among the top
    // nodes, so it is hidden then. The state is set on both outcomes, so a popup populated again
    // can show the group once more.
    previousSeasonRankGroup->SetActive(!model.IsPlayerInTopDisplayRank);
}

void UIArenaSeasonRankPopup::PopulateTopRankNodes(
    const std::vector<std::optional<UIArenaSeasonTopRankNodeModel>>& models) {
    // The loop runs over the nodes, not the models, so surplus models are ignored and every node
    // gets a definite active state. With three nodes and two models, the third node is logged and
    // hidden.
    for (size_t i = 0; i < topRankNodes.size(); ++i) {
        if (i >= models.size()) {
            POPUP_LOG.Error("{0}: topRankNodeModels doesn't valid for index {1}", "PopulateTopRankNodes", i);
            topRankNodes[i]->SetActive(false);
            continue;
        }
        // Turns a node back on that an earlier, shorter list had hidden.
        topRankNodes[i]->SetActive(true);
        if (models[i])
            topRankNodes[i]->Populate(*models[i]);
    }
}

} // namespace pellinor
