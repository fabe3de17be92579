#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/operation/widgets/ui_generic_act_objective_model.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// One objective line: its text, with an override that a special act swaps in.
struct UIObjectivePairSlotModel {
    bool IsFailed = false;
    /// Shows the cleared or uncleared mark.
    bool IsShowIcon = false;
    std::optional<UIGenericActObjectiveModel> ObjectiveModel;
    std::optional<UIGenericActObjectiveModel> OverrideObjectiveModel;
};

struct UIObjectiveInfoModel {
    std::vector<UIObjectivePairSlotModel> ObjectiveModels;
};

struct UIObjectivePanelModel {
    GameModeEnum GameMode;
    bool IsSpecialAct = false;
    std::string LocalizedTitleKey;
    std::optional<UIObjectiveInfoModel> ObjectiveInfoModel;
};

/// The text of one objective, in the colour of its outcome.
class UIObjectiveSlot : public Component {
public:
    void Describe(Fields& fields) override;
    void SetObjectiveText(const std::string& text, bool isFailed);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    std::string ObjectiveText() const { return objectiveText->GetText(); }

private:
    Ref<Text> objectiveText;
    Color clearColor = Color::WHITE;
    Color unclearColor = Color::WHITE;
};

/// An objective with its cleared or uncleared mark, and the slot that a special act's override slides into.
class UIObjectivePairSlot : public Component {
public:
    static constexpr std::string_view HASH_TRIGGER_SHOW = "show";

    void Describe(Fields& fields) override;
    /// Fills the line; the pair slot's own object is left as it is.
    void Show(const UIObjectivePairSlotModel& model);
    void Hide() { SetActive(false); }
    void Replace(const UIObjectivePairSlotModel& model);
    void SetObjectiveInfos(const std::optional<UIGenericActObjectiveModel>& objective, bool isFailed, bool isShowIcon);
    void PlayAnimation(std::string_view trigger);

    const Ref<UIObjectiveSlot>& ObjectiveSlot() const { return objectiveSlot; }
    bool IsClearIconShown() const { return clearIcon && clearIcon->IsActiveSelf(); }
    bool IsUnclearIconShown() const { return unclearIcon && unclearIcon->IsActiveSelf(); }

private:
    void Fill(UIObjectiveSlot& slot, const UIGenericActObjectiveModel& objective, bool isFailed, bool isShowIcon);

    Ref<engine::Animator> animator;
    Ref<UIObjectiveSlot> objectiveSlot;
    Ref<UIObjectiveSlot> overrideObjectiveSlot;
    Ref<SceneObject> clearIcon;
    Ref<SceneObject> unclearIcon;
};

/// A list of objective lines, as many as its asset holds.
class UIObjectiveInfo : public Component {
public:
    void Describe(Fields& fields) override;
    void SetObjectiveInfo(const std::optional<UIObjectiveInfoModel>& model);
    /// Replaces only as many lines as both the model and the widget have.
    void ReplaceObjectiveInfo(const std::optional<UIObjectiveInfoModel>& model);
    void SetActive(bool isActive) { container->SetActive(isActive); }

    const std::vector<Ref<UIObjectivePairSlot>>& PairSlots() const { return objectivePairSlots; }

private:
    Ref<SceneObject> container;
    std::vector<Ref<UIObjectivePairSlot>> objectivePairSlots;
};

} // namespace pellinor
