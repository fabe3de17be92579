/*
 * Fills the stage tab of the pause popup from one model and clears it again. The overview panel
 * writes the stage name, song, level and element icons itself and hands the objectives, modifiers
 * and heading to the objective panel. Objective rows and element images are given sets that are
 * switched on or off, while modifier slots are instantiated from templates when first needed and
 * then reused. Depopulate unloads the sprites and clears the slots but keeps them in their list.
 * The slots are disposed of when the overview panel is destroyed.
 */
#include "game/combat/presentation/pause/ui_pause_overview_panel.h"

#include "game/foundation/logging.h"
#include "game/modes/tower/widgets/ui_tower_mode_panel.h"

namespace pellinor {

REGISTER_COMPONENT(UIPauseObjectiveInfo);
REGISTER_COMPONENT(UIPausePopupOverviewObjectivePanel);
REGISTER_COMPONENT(UIPausePopupOverviewPanel);

namespace {

constexpr Logger LOG = Logger("{0}| ", "UIPausePopupOverviewPanel");

} // namespace

void UIPauseObjectiveInfo::Describe(Fields& fields) {
    fields("objectiveText", objectiveText);
    fields("clearedIcon", clearedIcon);
    fields("unclearedIcon", unclearedIcon);
    fields.Optional("defaultTextColor", defaultTextColor);
    fields.Optional("failTextColor", failTextColor);
}

void UIPauseObjectiveInfo::Populate(const UIPauseObjectiveRowModel& model) {
    objectiveText->SetText(model.LocalizationDesc);
    objectiveText->SetColor(model.IsFailed ? failTextColor : defaultTextColor);
    // IsShowIcon off hides both icons; otherwise exactly one shows. Failure changes only the
    // colour, so a row that is failed and not completed has the fail colour and the uncleared
    // icon.
    clearedIcon->SetActive(model.IsShowIcon && model.IsCompleted);
    unclearedIcon->SetActive(model.IsShowIcon && !model.IsCompleted);
}

void UIPausePopupOverviewObjectivePanel::Describe(Fields& fields) {
    fields("objectiveTitleText", objectiveTitleText);
    fields("objectiveInfos", objectiveInfos);
    fields("modifierHolder", modifierHolder);
    fields("blitzModifierSlotTemplate", blitzModifierSlotTemplate);
    fields("arenaModifierSlotTemplate", arenaModifierSlotTemplate);
    fields("towerModifierSlotTemplate", towerModifierSlotTemplate);
}

void UIPausePopupOverviewObjectivePanel::Populate(const std::vector<UIPauseObjectiveRowModel>& objectives,
                                                  const UIBaseGameplayModifierPanelModel* modifierModel,
                                                  const std::string& objectiveHeaderKey) {
    LocalizationHelper::SetLocalizedText(objectiveTitleText.Get(), objectiveHeaderKey);
    PopulateObjectiveInfos(objectives);
    // Modifiers are optional: with null or an empty list no slot is created, and modifierSlots
    // stays unset until a battle first brings some.
    if (modifierModel && !modifierModel->ModifierSlotModels.empty())
        PopulateModifierInfo(modifierModel);
}

void UIPausePopupOverviewObjectivePanel::PopulateModifierInfo(const UIBaseGameplayModifierPanelModel* model) {
    if (!model)
        return;
    // Emplacing only while unset matters: doing it again would replace the vector and lose the
    // slots already standing under the holder, and nothing could then depopulate or dispose of
    // them.
    if (!modifierSlots)
        modifierSlots.emplace();
    // The list grows by at most one slot per step, so entry i exists by the time it is read. With
    // two slots kept and three models, steps 0 and 1 reuse their slots and step 2 creates the
    // third.
    for (int i = 0; i < Count(model->ModifierSlotModels); i++) {
        const Shared<UIBaseModifierSlotModel>& slotModel = model->ModifierSlotModels[i];
        // A model no slot can show keeps its place empty, so that the slots after it stay on their own models.
        if (i >= Count(*modifierSlots))
            modifierSlots->push_back(CreateModifierSlot(slotModel.Get()));
        // Taken only after the push_back above, which may move the vector's storage and would
        // leave an earlier reference dangling.
        const Ref<UIBaseModifierSlot>& slot = (*modifierSlots)[i];
        if (slot && slotModel) {
            slot->GetSceneObject()->SetActive(true);
            slot->Populate(*slotModel);
        }
    }
}

// The template follows the runtime type of the model. A null model fails each cast and so ends as
// null, like an unknown kind.
Ref<UIBaseModifierSlot> UIPausePopupOverviewObjectivePanel::CreateModifierSlot(const UIBaseModifierSlotModel* model) {
    Ref<UIBaseModifierSlot> slotTemplate;
    if (dynamic_cast<const UIBlitzModifierSlotModel*>(model))
        slotTemplate = blitzModifierSlotTemplate;
    else if (dynamic_cast<const UIArenaModifierSlotModel*>(model))
        slotTemplate = arenaModifierSlotTemplate;
    else if (dynamic_cast<const UITowerModifierSlotModel*>(model))
        slotTemplate = towerModifierSlotTemplate;
    // Also covers a known kind whose template was not assigned.
    if (!slotTemplate)
        return nullptr;
    const Ref<UIBaseModifierSlot> slot = Instantiate(slotTemplate, modifierHolder.Get());
    // Init runs once per slot, at creation; later Populate calls reuse the slot without it. Its
    // counterpart is the Dispose loop below.
    slot->Init();
    return slot;
}

// Null entries are a normal part of the list, as they hold the place of models without a template,
// so each loop over the slots has to check for them.
void UIPausePopupOverviewObjectivePanel::DepopulateModifierInfos() {
    if (modifierSlots)
        for (const Ref<UIBaseModifierSlot>& slot : *modifierSlots)
            if (slot)
                slot->Depopulate();
}

void UIPausePopupOverviewObjectivePanel::Depopulate() {
    DepopulateObjectiveInfos();
    DepopulateModifierInfos();
}

void UIPausePopupOverviewObjectivePanel::Dispose() {
    if (modifierSlots)
        for (const Ref<UIBaseModifierSlot>& slot : *modifierSlots)
            if (slot)
                slot->Dispose();
    // Back to unset, so a second Dispose finds nothing to do and a later PopulateModifierInfo
    // starts a new list.
    modifierSlots.reset();
}

void UIPausePopupOverviewObjectivePanel::PopulateObjectiveInfos(
    const std::vector<UIPauseObjectiveRowModel>& objectives) {
    // The loop runs over the rows, not the objectives. With three rows and two objectives the
    // third row is hidden; with five objectives only the first three are shown.
    for (int i = 0; i < Count(objectiveInfos); i++) {
        const Ref<UIPauseObjectiveInfo>& row = objectiveInfos[i];
        row->SetActive(i < Count(objectives));
        if (i < Count(objectives))
            row->Populate(objectives[i]);
    }
}

void UIPausePopupOverviewObjectivePanel::DepopulateObjectiveInfos() {
    for (const Ref<UIPauseObjectiveInfo>& row : objectiveInfos)
        if (row)
            row->Depopulate();
}

void UIPausePopupOverviewPanel::Describe(Fields& fields) {
    fields("stageNameText", stageNameText);
    fields("songNameText", songNameText);
    fields("songParent", songParent);
    fields("recommendLevelTitle", recommendLevelTitle);
    fields("recommendLevelNumberText", recommendLevelNumberText);
    fields("recommendElementTitle", recommendElementTitle);
    fields("recommendElementNodes", recommendElementNodes);
    fields("objectivePanel", objectivePanel);
}

void UIPausePopupOverviewPanel::Populate(const UIPausePopupOverviewPanelModel& model) {
    // A missing name is logged and the text left as it was; the rest of the tab is still filled.
    if (model.StageNameKey.empty())
        LOG.Error("Populate Stage Name key is missing");
    else
        stageNameText->SetText(LocalizationHelper::GetLocalizedString(model.StageNameKey, model.StageNameParams));
    songParent->SetActive(!model.SongNameKey.empty());
    if (!model.SongNameKey.empty())
        LocalizationHelper::SetLocalizedText(songNameText.Get(), model.SongNameKey);
    SetRecommendLevel(model.RecommendLevelNumber);
    PopulateElementNodes(model.ElementNodes);
    objectivePanel->Populate(model.ObjectiveInfos, model.ModiferInfo.Get(), model.ObjectiveHeaderKey);
}

// Presence decides, not the value: no level hides both title and number, while a level of 0 is
// shown as "0".
void UIPausePopupOverviewPanel::SetRecommendLevel(std::optional<int> level) {
    recommendLevelTitle->SetActive(level.has_value());
    recommendLevelNumberText->GetSceneObject()->SetActive(level.has_value());
    if (level)
        recommendLevelNumberText->SetText(std::to_string(*level));
}

void UIPausePopupOverviewPanel::PopulateElementNodes(const std::vector<std::pair<std::string, std::string>>& nodes) {
    recommendElementTitle->SetActive(!nodes.empty());
    // Images beyond the list are hidden and nothing is loaded for them; nodes beyond the images
    // are ignored. An empty list hides the title and each image.
    for (int i = 0; i < Count(recommendElementNodes); i++) {
        const Ref<Image>& image = recommendElementNodes[i];
        image->GetSceneObject()->SetActive(i < Count(nodes));
        if (i < Count(nodes))
            spriteLoader.LoadSprite(image.Get(), nodes[i].first, nodes[i].second, 1, 1, {}, true);
    }
}

void UIPausePopupOverviewPanel::DepopulateElementNodes() {
    // One loader serves all the element images, so this drops them together; the next
    // PopulateElementNodes loads them anew.
    spriteLoader.UnloadAll();
}

void UIPausePopupOverviewPanel::Depopulate() {
    DepopulateElementNodes();
    objectivePanel->Depopulate();
}

void UIPausePopupOverviewPanel::OnDestroyed() {
    // The objective panel may already be gone during teardown, hence the check that Populate and
    // Depopulate do without.
    if (objectivePanel)
        objectivePanel->Dispose();
    // UnloadAll in Depopulate leaves the loader in use for the next Populate; here it is finished
    // with, before the base class ends its own part.
    spriteLoader.Dispose();
    BaseUIPausePopupPanel::OnDestroyed();
}

} // namespace pellinor
