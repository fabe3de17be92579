/*
 * Fills the objective list of a battle and swaps in override lines. UIObjectiveInfo matches models
 * to pair slots by index, and each pair slot writes the text, colour and marks of its line through
 * Fill. SetObjectiveInfo comes first, as it also decides which lines are visible;
 * ReplaceObjectiveInfo then changes the lines that have an override.
 */
#include "game/combat/presentation/widgets/ui_objective_info.h"

#include "engine/animation/animator.h"

namespace pellinor {

REGISTER_COMPONENT(UIObjectiveSlot);
REGISTER_COMPONENT(UIObjectivePairSlot);
REGISTER_COMPONENT(UIObjectiveInfo);

void UIObjectiveSlot::Describe(Fields& fields) {
    fields("objectiveText", objectiveText);
    fields.Optional("clearColor", clearColor);
    fields.Optional("unclearColor", unclearColor);
}

// The colour depends on failure alone, so an objective that is still open gets clearColor as well.
void UIObjectiveSlot::SetObjectiveText(const std::string& text, bool isFailed) {
    objectiveText->SetText(text);
    objectiveText->SetColor(isFailed ? unclearColor : clearColor);
}

void UIObjectivePairSlot::Describe(Fields& fields) {
    fields.Optional("animator", animator);
    fields("objectiveSlot", objectiveSlot);
    fields("overrideObjectiveSlot", overrideObjectiveSlot);
    fields.Optional("clearIcon", clearIcon);
    fields.Optional("unclearIcon", unclearIcon);
}

// Without an objective the line keeps its former text and marks.
void UIObjectivePairSlot::Show(const UIObjectivePairSlotModel& model) {
    if (model.ObjectiveModel)
        Fill(*objectiveSlot, *model.ObjectiveModel, model.IsFailed, model.IsShowIcon);
}

void UIObjectivePairSlot::Replace(const UIObjectivePairSlotModel& model) {
    // Returning before the trigger keeps a line without an override from playing the animation.
    if (!model.OverrideObjectiveModel)
        return;
    PlayAnimation(HASH_TRIGGER_SHOW);
    Fill(*overrideObjectiveSlot, *model.OverrideObjectiveModel, model.IsFailed, model.IsShowIcon);
}

void UIObjectivePairSlot::SetObjectiveInfos(const std::optional<UIGenericActObjectiveModel>& objective, bool isFailed,
                                            bool isShowIcon) {
    if (objective)
        Fill(*objectiveSlot, *objective, isFailed, isShowIcon);
}

void UIObjectivePairSlot::PlayAnimation(std::string_view trigger) {
    if (animator)
        animator->SetTrigger(trigger);
}

void UIObjectivePairSlot::Fill(UIObjectiveSlot& slot, const UIGenericActObjectiveModel& objective, bool isFailed,
                               bool isShowIcon) {
    slot.Show();
    slot.SetObjectiveText(objective.LocalizationDesc, isFailed);
    // The two marks are never on together, and without isShowIcon both are off. They are shared by
    // both slots, so filling the override replaces the marks of the first objective.
    if (clearIcon)
        clearIcon->SetActive(isShowIcon && objective.IsCompleted);
    if (unclearIcon)
        unclearIcon->SetActive(isShowIcon && !objective.IsCompleted);
}

void UIObjectiveInfo::Describe(Fields& fields) {
    fields("container", container);
    fields("objectivePairSlots", objectivePairSlots);
}

void UIObjectiveInfo::SetObjectiveInfo(const std::optional<UIObjectiveInfoModel>& model) {
    if (!model)
        return;
    // With three slots and two models, the third slot is hidden; with five models, the last two
    // are not shown. A null slot still uses up its index, so its model is skipped too.
    for (std::size_t i = 0; i < objectivePairSlots.size(); ++i) {
        if (!objectivePairSlots[i])
            continue;
        // A line hidden by a shorter list before comes back for a longer one.
        if (i < model->ObjectiveModels.size()) {
            objectivePairSlots[i]->SetActive(true);
            objectivePairSlots[i]->Show(model->ObjectiveModels[i]);
        } else
            objectivePairSlots[i]->Hide();
    }
}

void UIObjectiveInfo::ReplaceObjectiveInfo(const std::optional<UIObjectiveInfoModel>& model) {
    if (!model)
        return;
    // Lines beyond this count stay as they are, where SetObjectiveInfo would hide them.
    const std::size_t count = std::min(objectivePairSlots.size(), model->ObjectiveModels.size());
    for (std::size_t i = 0; i < count; ++i)
        if (objectivePairSlots[i])
            objectivePairSlots[i]->Replace(model->ObjectiveModels[i]);
}

} // namespace pellinor
