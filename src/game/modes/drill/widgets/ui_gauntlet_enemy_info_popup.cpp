/*
 * Fills the gauntlet's enemy popup with a title, the boss's card and a list of skills, on top of
 * what the base popup shows. Populate spreads one model over a pool of skill nodes cloned from a
 * template, the title and the card, then passes the same model to the base. Tab clicks arrive
 * through overridden handlers that show the skill group for one tab and hide it for the other.
 * Depopulate blanks the nodes but keeps them for the next Populate, and Dispose empties the pool.
 */
#include "game/modes/drill/widgets/ui_gauntlet_enemy_info_popup.h"

#include "engine/ui/text.h"
#include "game/foundation/logging.h"

namespace pellinor {
namespace {

void SetText(Text* text, const std::string& value, std::string_view owner) {
    if (!text) {
        DebugLogHelper::LogError(fmt::format("[{}]| SetText: Text component is null.", owner), LogChannel::All);
        return;
    }
    text->SetText(value);
}

} // namespace

void UIGauntletEnemyInfoSkillDetailNode::Describe(Fields& fields) {
    fields("skillNameText", skillNameText);
    fields("skillDetailText", skillDetailText);
}

void UIGauntletEnemyInfoSkillDetailNode::Populate(const UIGauntletEnemyInfoSkillDetailNodeModel& model) {
    SetText(skillNameText.Get(), model.SkillNameString, "UIGauntletEnemyInfoSkillDetailNode");
    SetText(skillDetailText.Get(), model.SkillDetailString, "UIGauntletEnemyInfoSkillDetailNode");
}

void UIGauntletEnemyInfoSkillDetailNode::Depopulate() {
    SetText(skillNameText.Get(), "", "UIGauntletEnemyInfoSkillDetailNode");
    SetText(skillDetailText.Get(), "", "UIGauntletEnemyInfoSkillDetailNode");
}

REGISTER_COMPONENT(UIGauntletEnemyInfoSkillDetailNode);

void UIGauntletEnemyInfoPopup::Describe(Fields& fields) {
    BaseUIEnemyInfoPopup::Describe(fields);
    fields("skillDetailTabGroup", skillDetailTabGroup);
    fields("skillDetailTitleText", skillDetailTitleText);
    fields("characterInfoCard", characterInfoCard);
    fields("skillDetailNodeTemplate", skillDetailNodeTemplate);
    fields("skillDetailNodeContainer", skillDetailNodeContainer);
}

void UIGauntletEnemyInfoPopup::Init() {
    BaseUIEnemyInfoPopup::Init();
    characterInfoCard->Init();
    // The pool starts empty, so the first Populate with skills creates its nodes from the
    // template.
    skillDetailNodes.clear();
}

void UIGauntletEnemyInfoPopup::Populate(const UIGauntletEnemyInfoPopupModel* model) {
    if (!model)
        return;
    PopulateSkillDetailNodes(model->SkillDetailNodeModels);
    SetText(skillDetailTitleText.Get(), model->SkillDetailTitleString, "UIGauntletEnemyInfoPopup");
    // The optional card becomes a pointer: the address of the held model, or null when the act has
    // no card.
    characterInfoCard->Populate(model->CharacterInfoCardModel ? &*model->CharacterInfoCardModel : nullptr);
    BaseUIEnemyInfoPopup::Populate(model);
}

// Nodes are made as they are needed and kept for the popup's life; the surplus waits switched off.
void UIGauntletEnemyInfoPopup::PopulateSkillDetailNodes(
    const std::optional<std::vector<UIGauntletEnemyInfoSkillDetailNodeModel>>& models) {
    if (!models)
        return;
    // The pool only grows here. With 3 skills, then 2, then 4, it makes three nodes, none, and one
    // more.
    while (skillDetailNodes.size() < models->size()) {
        const Ref<UIGauntletEnemyInfoSkillDetailNode> node =
            Instantiate(skillDetailNodeTemplate.Get(), skillDetailNodeContainer);
        node->Init();
        skillDetailNodes.push_back(node);
    }
    // The loop runs over the pool, not the models, so that surplus nodes are reached too: with 3
    // nodes and 2 models, node 2 is switched off and keeps its old text. An empty list switches
    // every node off, unlike none, which returns above.
    for (size_t index = 0; index < skillDetailNodes.size(); ++index) {
        const bool isShown = index < models->size();
        skillDetailNodes[index]->GetSceneObject()->SetActive(isShown);
        if (isShown)
            skillDetailNodes[index]->Populate((*models)[index]);
    }
}

void UIGauntletEnemyInfoPopup::Depopulate() {
    BaseUIEnemyInfoPopup::Depopulate();
    // Nodes that are switched off are blanked as well, and none changes its active state; the next
    // Populate decides that.
    for (const Ref<UIGauntletEnemyInfoSkillDetailNode>& node : skillDetailNodes)
        if (node)
            node->Depopulate();
    SetText(skillDetailTitleText.Get(), "", "UIGauntletEnemyInfoPopup");
}

void UIGauntletEnemyInfoPopup::Dispose() {
    for (const Ref<UIGauntletEnemyInfoSkillDetailNode>& node : skillDetailNodes)
        if (node)
            node->Dispose();
    skillDetailNodes.clear();
    if (characterInfoCard)
        characterInfoCard->Dispose();
    BaseUIEnemyInfoPopup::Dispose();
}

void UIGauntletEnemyInfoPopup::OnEnemyListTabButtonClicked(std::string tabId) {
    BaseUIEnemyInfoPopup::OnEnemyListTabButtonClicked(tabId);
    // The base handles the tab change first; this class adds only the visibility of its skill
    // group, which the base popup does not know.
    skillDetailTabGroup->SetActive(true);
}

void UIGauntletEnemyInfoPopup::OnElementPropertiesTabButtonClicked(std::string tabId) {
    BaseUIEnemyInfoPopup::OnElementPropertiesTabButtonClicked(tabId);
    skillDetailTabGroup->SetActive(false);
}

REGISTER_COMPONENT(UIGauntletEnemyInfoPopup);

} // namespace pellinor
