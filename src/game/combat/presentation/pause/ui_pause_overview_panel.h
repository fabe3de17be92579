#pragma once

#include "game/combat/presentation/pause/ui_pause_popup_panel.h"
#include "game/combat/presentation/widgets/ui_precombat.h"

namespace pellinor {

/// One objective row of the overview, as the stage asks it of the player.
struct UIPauseObjectiveRowModel {
    std::string LocalizationDesc;
    bool IsCompleted = false;
    bool IsFailed = false;
    bool IsShowIcon = true;
};

struct UIPausePopupOverviewPanelModel {
    std::string StageNameKey;
    std::vector<std::string> StageNameParams;
    /// Left empty by the battle, so the song row stays hidden.
    std::string SongNameKey;
    std::optional<int> RecommendLevelNumber;
    /// Atlas and sprite of each recommended element.
    std::vector<std::pair<std::string, std::string>> ElementNodes;
    std::vector<UIPauseObjectiveRowModel> ObjectiveInfos;
    /// The blitz, arena or tower modifiers of the battle, one slot each.
    Shared<UIBaseGameplayModifierPanelModel> ModiferInfo;
    std::string ObjectiveHeaderKey;
};

/// One objective of the stage, ticked once it is met.
class UIPauseObjectiveInfo : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIPauseObjectiveRowModel& model);
    void Depopulate() {}

private:
    Ref<engine::Text> objectiveText;
    Ref<SceneObject> clearedIcon;
    Ref<SceneObject> unclearedIcon;
    Color defaultTextColor = Color::FromHex(0xF2F4FA);
    Color failTextColor = Color::FromHex(0xF2606B);
};

/// The objectives of the stage under their heading, or the modifiers of a blitz, arena or tower battle.
class UIPausePopupOverviewObjectivePanel : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const std::vector<UIPauseObjectiveRowModel>& objectives,
                  const UIBaseGameplayModifierPanelModel* modifierModel, const std::string& objectiveHeaderKey);
    void PopulateObjectiveInfos(const std::vector<UIPauseObjectiveRowModel>& objectives);
    /// Slots are created on first need and kept; a later model with fewer slots leaves the rest as they were.
    void PopulateModifierInfo(const UIBaseGameplayModifierPanelModel* model);
    /// The slot template of the model's kind, instantiated under the holder; null for any other kind.
    Ref<UIBaseModifierSlot> CreateModifierSlot(const UIBaseModifierSlotModel* model);
    void DepopulateObjectiveInfos();
    void DepopulateModifierInfos();
    void Depopulate();
    void Dispose();

    const std::optional<std::vector<Ref<UIBaseModifierSlot>>>& ModifierSlots() const { return modifierSlots; }

private:
    Ref<engine::Text> objectiveTitleText;
    std::vector<Ref<UIPauseObjectiveInfo>> objectiveInfos;
    Ref<Transform> modifierHolder;
    Ref<UIBaseModifierSlot> blitzModifierSlotTemplate;
    Ref<UIBaseModifierSlot> arenaModifierSlotTemplate;
    Ref<UIBaseModifierSlot> towerModifierSlotTemplate;
    std::optional<std::vector<Ref<UIBaseModifierSlot>>> modifierSlots;
};

/// The stage overview tab: the stage's name, the level and elements it recommends, and its objectives.
class UIPausePopupOverviewPanel : public BaseUIPausePopupPanel {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIPausePopupOverviewPanelModel& model);
    void Depopulate();
    void SetRecommendLevel(std::optional<int> level);
    void PopulateElementNodes(const std::vector<std::pair<std::string, std::string>>& nodes);
    void DepopulateElementNodes();

protected:
    void OnDestroyed() override;

private:
    Ref<engine::Text> stageNameText;
    Ref<engine::Text> songNameText;
    Ref<SceneObject> songParent;
    Ref<SceneObject> recommendLevelTitle;
    Ref<engine::Text> recommendLevelNumberText;
    Ref<SceneObject> recommendElementTitle;
    std::vector<Ref<Image>> recommendElementNodes;
    Ref<UIPausePopupOverviewObjectivePanel> objectivePanel;
    UISimpleAtlasSpriteLoader spriteLoader;

public:
};

} // namespace pellinor
