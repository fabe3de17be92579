/*
 * Shows the gauntlet's two bosses side by side and reports which chapter the player picks. Models
 * travel down from panel to group to node and detail panel; a click travels back up, from the
 * node's button through the node's event to the panel's own, carrying the chapter id that the node
 * stored when it was populated. Init attaches these handlers and Dispose removes them, while
 * Populate and Depopulate change only content. Init must therefore run before a click is heard,
 * and Populate before there is an id to report.
 */
#include "game/modes/drill/widgets/ui_gauntlet_boss_selection.h"

#include "engine/ui/text.h"
#include "game/foundation/logging.h"
#include "game/operation/widgets/ui_operation_character_info_card.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {
namespace {

void LogError(std::string_view className, std::string_view message) {
    DebugLogHelper::LogError(fmt::format("{0}| {1}", className, message), LogChannel::All);
}

// A missing text is logged and skipped, so the rest of the caller's Populate or Depopulate still
// runs.
void SetText(Text* text, const std::string& value, std::string_view className) {
    if (!text)
        return LogError(className, "SetText: Text component is missing");
    text->SetText(value);
}

} // namespace

void UIGauntletBossSelectionNode::Describe(Fields& fields) {
    fields("bossHeaderNameText", bossHeaderNameText);
    fields("characterCard", characterCard);
    fields("chapterButton", chapterButton);
}

void UIGauntletBossSelectionNode::Init() {
    characterCard->Init();
    chapterButton->ButtonClicked.Add(this, &UIGauntletBossSelectionNode::OnChapterButtonClicked);
}

void UIGauntletBossSelectionNode::Populate(const UIGauntletBossSelectionNodeModel& model) {
    gauntletChapterId = model.GauntletChapterId;
    SetText(bossHeaderNameText.Get(), model.BossHeaderName, "UIGauntletBossSelectionNode");
    // The card gets a pointer into the caller's model, which is valid only as long as that model
    // lives.
    characterCard->Populate(&model.CharacterInfoCardModel);
}

void UIGauntletBossSelectionNode::Depopulate() {
    SetText(bossHeaderNameText.Get(), "", "UIGauntletBossSelectionNode");
    characterCard->Depopulate();
    gauntletChapterId.clear();
}

void UIGauntletBossSelectionNode::OnChapterButtonClicked() {
    // The stored id doubles as the sign that the node holds a boss: it is empty before Populate
    // and again after Depopulate or Dispose, and a click in that state is logged and goes no
    // further.
    if (gauntletChapterId.empty())
        return LogError("UIGauntletBossSelectionNode", "OnBossNodeClicked: GauntletChapterId is null or empty");
    EventBossNodeClicked(gauntletChapterId);
}

void UIGauntletBossSelectionNode::Dispose() {
    if (chapterButton)
        chapterButton->ButtonClicked.Remove(this);
    if (characterCard)
        characterCard->Dispose();
    gauntletChapterId.clear();
}

REGISTER_COMPONENT(UIGauntletBossSelectionNode);

void UIGauntletBossSelectionDetailPanel::Describe(Fields& fields) {
    fields("bossSkillDetailText", bossSkillDetailText);
}

void UIGauntletBossSelectionDetailPanel::Populate(const UIGauntletBossSelectionDetailPanelModel& model) {
    SetText(bossSkillDetailText.Get(), model.BossSkillDetailString, "UIGauntletBossSelectionDetailPanel");
}

void UIGauntletBossSelectionDetailPanel::Depopulate() {
    SetText(bossSkillDetailText.Get(), "", "UIGauntletBossSelectionDetailPanel");
}

REGISTER_COMPONENT(UIGauntletBossSelectionDetailPanel);

void UIGauntletBossGroup::Describe(Fields& fields) {
    fields("bossNode", bossNode);
    fields("detailPanel", detailPanel);
}

void UIGauntletBossGroup::Init() {
    bossNode->Init();
    detailPanel->Init();
}

// None does not blank the group: the boss, the skills and the clickable id of an earlier call stay
// until Depopulate. A panel model with only a left boss thus changes the left side alone.
void UIGauntletBossGroup::Populate(const std::optional<UIGauntletBossGroupModel>& model) {
    if (!model)
        return;
    bossNode->Populate(model->BossNodeModel);
    detailPanel->Populate(model->DetailPanelModel);
}

void UIGauntletBossGroup::Depopulate() {
    bossNode->Depopulate();
    detailPanel->Depopulate();
}

void UIGauntletBossGroup::Dispose() {
    if (bossNode)
        bossNode->Dispose();
    if (detailPanel)
        detailPanel->Dispose();
}

REGISTER_COMPONENT(UIGauntletBossGroup);

void UIGauntletBossSelectionPanel::Describe(Fields& fields) {
    BaseUIPageWithAnimation::Describe(fields);
    fields("leftBossGroup", leftBossGroup);
    fields("rightBossGroup", rightBossGroup);
}

void UIGauntletBossSelectionPanel::Init() {
    for (const Ref<UIGauntletBossGroup>& group : {leftBossGroup, rightBossGroup}) {
        group->Init();
        // The panel listens to the node directly; the group only gives access to it and relays
        // nothing.
        group->BossNode()->EventBossNodeClicked.Add(this, &UIGauntletBossSelectionPanel::OnBossNodeClicked);
    }
}

void UIGauntletBossSelectionPanel::Populate(const std::optional<UIGauntletBossSelectionPanelModel>& model) {
    if (!model)
        return;
    leftBossGroup->Populate(model->LeftBossGroupModel);
    rightBossGroup->Populate(model->RightBossGroupModel);
}

void UIGauntletBossSelectionPanel::Depopulate() {
    leftBossGroup->Depopulate();
    rightBossGroup->Depopulate();
}

// The id is this handler's own copy, so a listener that depopulates the page, and so clears the
// node's stored id, does not alter the value passed on.
void UIGauntletBossSelectionPanel::OnBossNodeClicked(std::string chapterId) {
    if (chapterId.empty())
        return LogError("UIGauntletBossSelectionPanel", "OnBossNodeClicked: GauntletChapterId is null or empty");
    EventBossNodeClicked(chapterId);
}

void UIGauntletBossSelectionPanel::Dispose() {
    for (const Ref<UIGauntletBossGroup>& group : {leftBossGroup, rightBossGroup})
        if (group) {
            // The panel takes its handler off the node before the group is disposed, since the
            // node's Dispose detaches only the node's own button handler.
            if (group->BossNode())
                group->BossNode()->EventBossNodeClicked.Remove(this);
            group->Dispose();
        }
}

REGISTER_COMPONENT(UIGauntletBossSelectionPanel);

} // namespace pellinor
