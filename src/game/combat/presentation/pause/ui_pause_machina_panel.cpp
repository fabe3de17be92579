/*
 * Drives the machina tab of the pause popup: skill statuses become node models, the panel spreads
 * them over a fixed row of nodes, and clicks and drags travel back out as events. Input climbs
 * from the drag and drop components to the node, then the panel, then the visualizer, each level
 * forwarding to the next. Nothing here reorders skills or switches auto use; those actions are
 * only reported, and the tab changes when a populate or set method is called again. The visualizer
 * needs Init for its data and SetUIComponent for its panel before it can fill anything. Binding a
 * panel initializes its nodes, and releasing it disposes them.
 */
#include "game/combat/presentation/pause/ui_pause_machina_panel.h"

#include "engine/animation/animator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/presentation/pause/ui_pause_popup_panel.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/description_localization.h"
#include "game/ui/text_style_utilities.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("{0}| ", "GameplayPauseMachinaVisualizer").On(LogChannel::All);

} // namespace

REGISTER_COMPONENT(UIPausePopupMachinaSkillNodeDragEvent);
REGISTER_COMPONENT(UIPausePopupMachinaDroppableArea);
REGISTER_COMPONENT(UIPausePopupMachinaSkillNode);
REGISTER_COMPONENT(UIPausePopupMachinaPanel);

void UIPausePopupMachinaSkillNodeDragEvent::Describe(Fields& fields) {
    fields("placeHolderObject", placeHolderObject);
    fields("canvasGroup", canvasGroup);
    fields.Optional("dragLayer", dragLayer);
}

// The index doubles as the ready mark: OnBeginDrag refuses a drag while it is negative, which is
// what Dispose sets it back to.
void UIPausePopupMachinaSkillNodeDragEvent::Initialize(int nodeIndex, Transform* layer) {
    givenDragLayer = layer;
    RememberHome();
    index = nodeIndex;
}

// Clearing isDragging also stops a drag under way, because OnDrag does nothing without it.
void UIPausePopupMachinaSkillNodeDragEvent::Dispose() {
    originalParent = nullptr;
    originalPosition = {0, 0, 0};
    originalSiblingIndex = 0;
    index = -1;
    isDragging = false;
}

// Lifted above the tab and let through to the pointer, so that the node underneath takes the drop.
void UIPausePopupMachinaSkillNodeDragEvent::OnBeginDrag(PointerEventData& /*eventData*/) {
    if (index < 0)
        return;
    isDragging = true;
    // Raised before the node changes parent, so listeners still find it at its usual place in the
    // hierarchy.
    EventBeginDrag();
    // The world position is taken before the change of parent and put back after it, so the node
    // does not jump when the drag layer has another origin or scale.
    const Vector3 world = GetTransform()->Position();
    if (placeHolderObject)
        placeHolderObject->SetActive(true);
    // The component's own dragLayer wins over the layer handed to Initialize. With neither set,
    // the node stays under its present parent and is only moved to the end of its siblings.
    if (Transform* layer = dragLayer ? dragLayer.Get() : givenDragLayer.Get())
        GetTransform()->SetParent(layer);
    // The last sibling is drawn on top of the others under the same parent.
    GetTransform()->SetAsLastSibling();
    GetTransform()->SetPosition(world);
    canvasGroup->SetBlocksRaycasts(false);
}

// Moves the node by the pointer's step, measured in the parent's own space. Both the present and
// the previous pointer position are converted, since a raw screen delta would be off under a
// scaled canvas. For example, a node at (10, 20) whose pointer goes from local (100, 50) to (104,
// 47) lands at (14, 17). When the parent is no RectTransform or a conversion fails, the node stays
// put for this event.
void UIPausePopupMachinaSkillNodeDragEvent::OnDrag(PointerEventData& eventData) {
    if (!isDragging)
        return;
    const Vector3 position = GetTransform()->LocalPosition();
    const auto* parent = dynamic_cast<RectTransform*>(GetTransform()->Parent());
    const std::optional<Vector2> point = parent ? parent->TryScreenToLocal(eventData.position) : std::nullopt;
    const std::optional<Vector2> before =
        parent ? parent->TryScreenToLocal(eventData.position - eventData.delta) : std::nullopt;
    if (point && before)
        GetTransform()->SetLocalPosition({position.x + point->x - before->x, position.y + point->y - before->y, 0});
}

void UIPausePopupMachinaDroppableArea::Describe(Fields& fields) {
    fields("auraObject", auraObject);
}

// Turning the aura off also hides one that is already lit, while turning it on shows nothing until
// the pointer next enters.
void UIPausePopupMachinaDroppableArea::SetShowAuraOnPointerEnter(bool isShow) {
    isShowAura = isShow;
    if (!isShow)
        auraObject->SetActive(false);
}

// Reports the index of the node that was dropped here, not of the node that received it. Dragged
// objects without the drag component, or a drag without an object, are ignored.
void UIPausePopupMachinaDroppableArea::OnDrop(PointerEventData& eventData) {
    const SceneObject* dragged = eventData.pointerDrag.Get();
    const Ref<UIPausePopupMachinaSkillNodeDragEvent> drag =
        dragged ? dragged->GetComponent<UIPausePopupMachinaSkillNodeDragEvent>() : nullptr;
    if (drag)
        EventMachinaSkillNodeSwapped(drag->Index());
}

void UIPausePopupMachinaDroppableArea::OnPointerEnter(PointerEventData& /*eventData*/) {
    if (isShowAura)
        auraObject->SetActive(true);
}

// Hides the aura whatever the flag says, so it cannot stay lit after the pointer has left.
void UIPausePopupMachinaDroppableArea::OnPointerExit(PointerEventData& /*eventData*/) {
    auraObject->SetActive(false);
}

void UIPausePopupMachinaSkillNode::Describe(Fields& fields) {
    fields("skillToggle", skillToggle);
    fields("skillIcon", skillIcon);
    fields("skillBG", skillBG);
    fields("skillCostFrame", skillCostFrame);
    fields("headerIcon", headerIcon);
    fields("selectedFrame", selectedFrame);
    fields("skillCostText", skillCostText);
    fields("skillIndexText", skillIndexText);
    fields("autoUseDisableMask", autoUseDisableMask);
    fields("lockedSkillIcon", lockedSkillIcon);
    fields("selectedIcon", selectedIcon);
    fields("nodeDragEvent", nodeDragEvent);
    fields("nodeDroppableArea", nodeDroppableArea);
}

// Handlers are added here and removed in Dispose, so the two calls belong in pairs. The sprite
// loader is made only when there is none, as Dispose drops it.
void UIPausePopupMachinaSkillNode::Initialize(int index, Transform* dragLayer) {
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    nodeIndex = index;
    // Indices count from zero but players see them from one: node 0 is labelled "1".
    skillIndexText->SetText(std::to_string(index + 1));
    nodeDragEvent->Initialize(index, dragLayer);
    // Has to run before the first Populate, which paints the node with the colours read here.
    SetupColors();
    nodeDragEvent->EventBeginDrag.Add(this, &UIPausePopupMachinaSkillNode::OnBeginDrag);
    nodeDragEvent->EventEndDrag.Add(this, &UIPausePopupMachinaSkillNode::OnEndDrag);
    nodeDroppableArea->EventMachinaSkillNodeSwapped.Add(this, &UIPausePopupMachinaSkillNode::OnDropped);
    skillToggle->EventToggleValueChanged.Add(this, &UIPausePopupMachinaSkillNode::OnToggleChanged);
}

// Copies the enabled and disabled colours of the icon, index, cost and cost frame from the shared
// styles into the node. The first style that is missing is logged and ends the loop, so it and the
// ones after it in the table keep the colours they had.
void UIPausePopupMachinaSkillNode::SetupColors() {
    const std::pair<ColorStyleEnum, Color*> styles[] = {
        {ColorStyleEnum::ColorPausePopupActiveMachinaSkillHeader, &enabledAutoUseIconColor},
        {ColorStyleEnum::ColorPausePopupInactiveMachinaSkillHeader, &disabledAutoUseIconColor},
        {ColorStyleEnum::ColorPausePopupActiveMachinaSkillIndex, &enabledIndexTextColor},
        {ColorStyleEnum::ColorPausePopupInactiveMachinaSkillIndex, &disabledIndexTextColor},
        {ColorStyleEnum::ColorPausePopupActiveMachinaSkillCost, &enabledCostTextColor},
        {ColorStyleEnum::ColorPausePopupInactiveMachinaSkillCost, &disabledCostTextColor},
        {ColorStyleEnum::ColorPausePopupActiveMachinaSkillCostFrame, &enabledCostFrameColor},
        {ColorStyleEnum::ColorPausePopupInactiveMachinaSkillCostFrame, &disabledCostFrameColor}};
    for (const auto& [style, color] : styles) {
        const std::optional<StyleColor> found = TextStyleUtilities::TryGetColorStyle(style);
        if (!found) {
            DebugLogHelper::LogError(
                fmt::format("{}| {}: can't get color {}", ClassName(), "SetupColors", EnumName(style)));
            return;
        }
        *color = found->Value;
    }
}

// Two flags steer the look separately: IsSkillEnabled sets the cost colours and the mask, and
// IsAutoUseEnabled sets the frame, header and index. Without a sprite loader the icon is left as
// it is, but the rest is still updated.
void UIPausePopupMachinaSkillNode::Populate(const UIPausePopupMachinaSkillNodeModel& model) {
    if (spriteLoader)
        spriteLoader->LoadSprite(skillIcon.Get(), model.SkillIconAtlas, model.SkillIconName, 1, 1, {}, true);
    skillBG->SetColor(model.SkillBGColor);
    skillCostText->SetText(model.SkillCostText);
    SetSkillAutoUseEnabled(model.IsSkillEnabled);
    SetFrameIcon(model.IsAutoUseEnabled);
    SetLockedSkillIconActive(model.IsLocked);
}

void UIPausePopupMachinaSkillNode::SetSkillAutoUseEnabled(bool isEnabled) {
    skillCostText->SetColor(isEnabled ? enabledCostTextColor : disabledCostTextColor);
    skillCostFrame->SetColor(isEnabled ? enabledCostFrameColor : disabledCostFrameColor);
    autoUseDisableMask->SetActive(!isEnabled);
}

void UIPausePopupMachinaSkillNode::SetFrameIcon(bool isEnabled) {
    const Color color = isEnabled ? enabledAutoUseIconColor : disabledAutoUseIconColor;
    selectedFrame->SetColor(color);
    headerIcon->SetColor(color);
    skillIndexText->SetColor(isEnabled ? enabledIndexTextColor : disabledIndexTextColor);
}

std::string UIPausePopupMachinaSkillNode::CostText() const {
    return skillCostText->GetText();
}

// The components are checked for null first, so a node with some of them gone can still be
// released. The index goes back to -1, which matches no skill position.
void UIPausePopupMachinaSkillNode::Dispose() {
    if (nodeDragEvent) {
        nodeDragEvent->EventBeginDrag.Remove(this);
        nodeDragEvent->EventEndDrag.Remove(this);
        nodeDragEvent->Dispose();
    }
    if (nodeDroppableArea)
        nodeDroppableArea->EventMachinaSkillNodeSwapped.Remove(this);
    if (skillToggle)
        skillToggle->EventToggleValueChanged.Remove(this);
    nodeIndex = -1;
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void UIPausePopupMachinaPanel::Describe(Fields& fields) {
    fields("autoUseButton", autoUseButton);
    fields("autoUseButtonAnimator", autoUseButtonAnimator);
    fields("machinaSkillNodes", machinaSkillNodes);
    fields("arrows", arrows);
    fields("selectedSkillNameText", selectedSkillNameText);
    fields("selectedSkillCostText", selectedSkillCostText);
    fields("selectedSkillDescriptionText", selectedSkillDescriptionText);
    fields("selectedSkillAutoUseButton", selectedSkillAutoUseButton);
    fields("selectedSkillAutoUseButtonAnimator", selectedSkillAutoUseButtonAnimator);
    fields("selectedSkillLockedIcon", selectedSkillLockedIcon);
    fields.Optional("dragLayer", dragLayer);
}

// Clears the earlier subscriptions first, so that a second call does not forward each event twice.
// The handlers the nodes add for themselves are not in this set; they go when the node is
// disposed.
void UIPausePopupMachinaPanel::Initialize() {
    subscriptions.Clear();
    // Nodes are lifted to the panel's drag layer or, when none is assigned, to the panel itself.
    for (int i = 0; i < Count(machinaSkillNodes); i++)
        machinaSkillNodes[i]->Initialize(i, dragLayer ? dragLayer.Get() : GetTransform());
    subscriptions.Add(autoUseButton->ButtonClicked, this, &UIPausePopupMachinaPanel::OnAutoUseClicked);
    subscriptions.Add(selectedSkillAutoUseButton->ButtonClicked, this,
                      &UIPausePopupMachinaPanel::OnSelectedSkillAutoUseClicked);
    for (const Ref<UIPausePopupMachinaSkillNode>& node : machinaSkillNodes) {
        subscriptions.Relay(node->EventBeginDragMachinaNode, this, EventBeginDragMachinaNode);
        subscriptions.Relay(node->EventEndDragMachinaNode, this, EventEndDragMachinaNode);
        subscriptions.Relay(node->EventMachinaSkillNodeSwapped, this, EventMachinaSkillNodeSwapped);
        subscriptions.Relay(node->EventSkillButtonClicked, this, EventMachinaSkillNodeClicked);
    }
}

void UIPausePopupMachinaPanel::Dispose() {
    subscriptions.Clear();
    for (const Ref<UIPausePopupMachinaSkillNode>& node : machinaSkillNodes)
        if (node)
            node->Dispose();
}

// Arrows are hidden with the nodes they lead to, and shown again only by the page.
void UIPausePopupMachinaPanel::SetMachinaSkillNodes(const std::vector<UIPausePopupMachinaSkillNodeModel>& models) {
    // There is a fixed number of nodes, and models beyond it are not shown. Arrow i - 1 leads to
    // node i, so node 0 has none: with four nodes and two models, nodes 2 and 3 are hidden along
    // with arrows 1 and 2.
    for (int i = 0; i < Count(machinaSkillNodes); i++) {
        if (i < Count(models)) {
            machinaSkillNodes[i]->Populate(models[i]);
            machinaSkillNodes[i]->Show();
            continue;
        }
        machinaSkillNodes[i]->Hide();
        if (i > 0 && i - 1 < Count(arrows))
            arrows[i - 1]->SetActive(false);
    }
}

// Refreshes one node and leaves its neighbours and the arrows alone. An index outside the row is
// ignored.
void UIPausePopupMachinaPanel::SetMachinaSkillNodeAtIndex(const UIPausePopupMachinaSkillNodeModel& model, int index) {
    if (index < 0 || index >= Count(machinaSkillNodes))
        return;
    machinaSkillNodes[index]->Populate(model);
    machinaSkillNodes[index]->Show();
}

// Marks the node whose index equals SkillIndex and unmarks the other visible ones; a hidden node
// keeps the mark it had. An index that matches no visible node leaves none of them marked.
void UIPausePopupMachinaPanel::SetSelectedSkillInfo(const UIPausePopupSelectedMachinaSkillInfoModel& info) {
    for (const Ref<UIPausePopupMachinaSkillNode>& node : machinaSkillNodes)
        if (node->IsActiveSelf())
            node->SetSelectedIconActive(node->NodeIndex() == info.SkillIndex);
    SetText(selectedSkillNameText.Get(), info.SkillNameText);
    SetText(selectedSkillDescriptionText.Get(), info.SkillDescriptionText);
    SetText(selectedSkillCostText.Get(), info.SkillCostText);
    SetIsSelectedSkillLocked(info.IsLocked);
    // A locked skill cannot be switched, so its button keeps the look it had.
    if (!info.IsLocked)
        SetSelectedSkillAutoUseButton(info.IsAutoUsed);
}

// Hidden nodes are skipped and keep their earlier setting.
void UIPausePopupMachinaPanel::SetMachinaSkillNodeShowAuraOnPointerEnter(bool isShow) {
    for (const Ref<UIPausePopupMachinaSkillNode>& node : machinaSkillNodes)
        if (node->IsActiveSelf())
            node->SetShowAuraOnPointerEnter(isShow);
}

// SetText leaves the old words in a hidden text, so the active state has to be checked or the name
// of an earlier skill would be returned.
std::string UIPausePopupMachinaPanel::SelectedSkillName() const {
    return selectedSkillNameText->IsActiveSelf() ? selectedSkillNameText->GetText() : "";
}

// Starts the clip at its finished time, so the button takes its final look at once instead of
// playing the change.
void UIPausePopupMachinaPanel::ShowEndPose(engine::Animator* animator, bool isEnabled) {
    if (animator)
        animator->Play(isEnabled ? AUTO_ON_ANIM_ID : AUTO_OFF_ANIM_ID, FINISHED_NORMALIZED_TIME);
}

// Unlike ShowEndPose, this goes through the animator's triggers, so the change of state is played
// out.
void UIPausePopupMachinaPanel::Animate(engine::Animator* animator, bool isEnabled) {
    ResetAndSetTrigger(animator, isEnabled ? HASH_TRIGGER_ON : HASH_TRIGGER_OFF);
}

// An empty text hides its object and keeps what it showed.
void UIPausePopupMachinaPanel::SetText(Text* text, const std::string& value) {
    if (!text)
        return;
    if (value.empty()) {
        text->SetActive(false);
        return;
    }
    text->SetText(value);
    text->SetActive(true);
}

void GameplayPauseMachinaVisualizer::Init() {
    gameDataManager = SharedContext::Get<GameDataManager>();
    userDataManager = SharedContext::Get<UserDataManager>();
    gameplayController = SharedContext::Get<GameplayController>();
}

// The panel is released first, then the managers are let go. Populate calls made afterwards find
// no panel and return.
void GameplayPauseMachinaVisualizer::Dispose() {
    ResetUIComponent();
    gameDataManager = nullptr;
    userDataManager = nullptr;
    gameplayController = nullptr;
}

// A null popup is logged and the panel bound before stays in use. A popup that has no machina
// panel ends the same way, through the check in the other overload.
void GameplayPauseMachinaVisualizer::SetUIComponent(UIPausePopupPanel* uiPausePanel) {
    if (!uiPausePanel) {
        LOG.Error("SetUIComponent: uiPausePanel can't be null.");
        return;
    }
    SetUIComponent(uiPausePanel->UIMachinaPanel().Get());
}

void GameplayPauseMachinaVisualizer::SetUIComponent(UIPausePopupMachinaPanel* machinaPanel) {
    if (!machinaPanel) {
        LOG.Error("SetUIComponent: uiPanel can't be null.");
        return;
    }
    // Releases the earlier panel before binding the new one, even when both are the same, so its
    // handlers are removed before Initialize adds them again.
    ResetUIComponent();
    uiPanel = machinaPanel;
    uiPanel->Initialize();
    UIPausePopupMachinaPanel& panel = *uiPanel;
    panelSubscriptions.Relay(panel.EventAutoUseButtonClicked, this, EventAutoUseButtonClicked);
    panelSubscriptions.Relay(panel.EventSelectedSkillAutoUseButtonClicked, this,
                             EventSelectedSkillAutoUseButtonClicked);
    panelSubscriptions.Relay(panel.EventMachinaSkillNodeClicked, this, EventMachinaSkillNodeClicked);
    panelSubscriptions.Relay(panel.EventBeginDragMachinaNode, this, EventBeginDragMachinaNode);
    panelSubscriptions.Relay(panel.EventEndDragMachinaNode, this, EventEndDragMachinaNode);
    panelSubscriptions.Relay(panel.EventMachinaSkillNodeSwapped, this, EventMachinaSkillNodeSwapped);
}

// Relays are cut before the panel is disposed, so nothing it raises meanwhile gets out through the
// visualizer. Calling this with no panel bound does no harm.
void GameplayPauseMachinaVisualizer::ResetUIComponent() {
    panelSubscriptions.Clear();
    if (uiPanel)
        uiPanel->Dispose();
    uiPanel = nullptr;
}

// Builds what a node shows from the skill's data and its status. The result is empty when there is
// no data manager, no data for the id, or no colour for the element; only the missing colour is
// logged.
std::optional<UIPausePopupMachinaSkillNodeModel>
GameplayPauseMachinaVisualizer::TryCreateNodeModel(const MachinaSkillStatusModel& statusModel, bool isAutoUsed) const {
    const Shared<MachinaSkillData> data =
        gameDataManager ? gameDataManager->TryGetMachinaSkillDataById(statusModel.MachinaSkillId) : nullptr;
    if (!data)
        return std::nullopt;
    // A status without an element falls back to the default style value, which still has to be
    // found below for the node to be made.
    const ColorStyleEnum style = statusModel.ElementType ? statusModel.ElementType->ColorStyle : ColorStyleEnum();
    const std::optional<StyleColor> color = TextStyleUtilities::TryGetColorStyle(style);
    if (!color) {
        LOG.Error("{}: can't get color style with {}", "TryGetColorFromElementType", EnumName(style));
        return std::nullopt;
    }
    // A locked skill counts as disabled even if its status says auto used. The tab-wide isAutoUsed
    // affects only the second flag: with an unlocked, auto used skill and the tab's switch off,
    // IsSkillEnabled is true and IsAutoUseEnabled is false, so the cost looks active while the
    // frame and index look inactive.
    const bool isSkillEnabled = !statusModel.IsLocked && statusModel.IsAutoUsed;
    return UIPausePopupMachinaSkillNodeModel{.SkillIconName = data->SkillIconName,
                                             .SkillIconAtlas = data->SkillIconAtlasName,
                                             .SkillCostText = std::to_string(data->MachinaPointRequire),
                                             .SkillBGColor = color->Value,
                                             .IsLocked = statusModel.IsLocked,
                                             .IsSkillEnabled = isSkillEnabled,
                                             .IsAutoUseEnabled = isAutoUsed && isSkillEnabled};
}

// A status without data or colour is left out, and the skills after it move one node forward.
void GameplayPauseMachinaVisualizer::PopulateMachinaSkillNodes(const std::vector<MachinaSkillStatusModel>& statusModels,
                                                               bool isAutoUsed) {
    if (!uiPanel)
        return;
    // With statuses A, B and C where B has no data, A goes to node 0, C to node 1, and node 2 is
    // hidden. If no model can be made, the empty list hides the whole row.
    std::vector<UIPausePopupMachinaSkillNodeModel> models;
    for (const MachinaSkillStatusModel& status : statusModels)
        if (std::optional<UIPausePopupMachinaSkillNodeModel> model = TryCreateNodeModel(status, isAutoUsed))
            models.push_back(std::move(*model));
    uiPanel->SetMachinaSkillNodes(models);
}

// When no model can be made, the node keeps what it showed, whereas filling the whole row leaves
// such a skill out.
void GameplayPauseMachinaVisualizer::PopulateMachinaSkillNodeAtIndex(int index,
                                                                     const MachinaSkillStatusModel& statusModel,
                                                                     bool isAutoUsed) {
    if (!uiPanel)
        return;
    if (const std::optional<UIPausePopupMachinaSkillNodeModel> model = TryCreateNodeModel(statusModel, isAutoUsed))
        uiPanel->SetMachinaSkillNodeAtIndex(*model, index);
}

// Fills the details of the selected skill and marks its node through the same index. The
// description is built for the skill's present level. The auto use state here comes from the skill
// alone and does not depend on the tab-wide switch, unlike the frame of its node.
void GameplayPauseMachinaVisualizer::PopulateMachinaSkillDescription(int index,
                                                                     const MachinaSkillStatusModel& statusModel) {
    const Shared<MachinaSkillData> data =
        gameDataManager ? gameDataManager->TryGetMachinaSkillDataById(statusModel.MachinaSkillId) : nullptr;
    if (!uiPanel || !data)
        return;
    uiPanel->SetSelectedSkillInfo(
        {.SkillIndex = index,
         .SkillNameText = LocalizationHelper::GetLocalizedString(data->LocalizationName),
         .SkillDescriptionText = CharacterSkillLocalizationHelper::GetLocalizedSkillDescriptionString(
             data->LocalizationDesc, statusModel.SkillLevel),
         .SkillCostText = std::to_string(data->MachinaPointRequire),
         .IsLocked = statusModel.IsLocked,
         .IsAutoUsed = !statusModel.IsLocked && statusModel.IsAutoUsed});
}

// Like the calls below it, this does nothing while no panel is bound, and the request is not kept
// for a panel bound later.
void GameplayPauseMachinaVisualizer::SetAutoUseButton(bool isEnabled) {
    if (uiPanel)
        uiPanel->SetAutoUseButton(isEnabled);
}

void GameplayPauseMachinaVisualizer::PlayAutoUseButtonAnimation(bool isEnabled) {
    if (uiPanel)
        uiPanel->PlayAutoUseButtonAnimation(isEnabled);
}

// The panel has a single button for the selected skill, so the index is not used; callers have to
// make sure that the skill they mean is the one on display.
void GameplayPauseMachinaVisualizer::PlaySelectedSkillAutoUseButtonAnimation(int /*skillIndex*/, bool isEnabled) {
    if (uiPanel)
        uiPanel->PlaySelectedSkillAutoUseButtonAnimation(isEnabled);
}

void GameplayPauseMachinaVisualizer::SetMachinaSkillNodeShowAuraOnPointerEnter(bool isShow) {
    if (uiPanel)
        uiPanel->SetMachinaSkillNodeShowAuraOnPointerEnter(isShow);
}

} // namespace pellinor
