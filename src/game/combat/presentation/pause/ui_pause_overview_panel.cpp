#include "game/combat/presentation/pause/ui_pause_overview_panel.h"

#include "game/foundation/logging.h"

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
    clearedIcon->SetActive(model.IsShowIcon && model.IsCompleted);
    unclearedIcon->SetActive(model.IsShowIcon && !model.IsCompleted);
}

void UIPausePopupOverviewObjectivePanel::Describe(Fields& fields) {
    fields("objectiveTitleText", objectiveTitleText);
    fields("objectiveInfos", objectiveInfos);
}

void UIPausePopupOverviewObjectivePanel::Populate(const std::vector<UIPauseObjectiveRowModel>& objectives,
                                                  const std::string& objectiveHeaderKey) {
    LocalizationHelper::SetLocalizedText(objectiveTitleText.Get(), objectiveHeaderKey);
    PopulateObjectiveInfos(objectives);
}

void UIPausePopupOverviewObjectivePanel::PopulateObjectiveInfos(
    const std::vector<UIPauseObjectiveRowModel>& objectives) {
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
    if (model.StageNameKey.empty())
        LOG.Error("Populate Stage Name key is missing");
    else
        stageNameText->SetText(LocalizationHelper::GetLocalizedString(model.StageNameKey, model.StageNameParams));
    songParent->SetActive(!model.SongNameKey.empty());
    if (!model.SongNameKey.empty())
        LocalizationHelper::SetLocalizedText(songNameText.Get(), model.SongNameKey);
    SetRecommendLevel(model.RecommendLevelNumber);
    PopulateElementNodes(model.ElementNodes);
    objectivePanel->Populate(model.ObjectiveInfos, model.ObjectiveHeaderKey);
}

void UIPausePopupOverviewPanel::SetRecommendLevel(std::optional<int> level) {
    recommendLevelTitle->SetActive(level.has_value());
    recommendLevelNumberText->GetSceneObject()->SetActive(level.has_value());
    if (level)
        recommendLevelNumberText->SetText(std::to_string(*level));
}

void UIPausePopupOverviewPanel::PopulateElementNodes(const std::vector<std::pair<std::string, std::string>>& nodes) {
    recommendElementTitle->SetActive(!nodes.empty());
    for (int i = 0; i < Count(recommendElementNodes); i++) {
        const Ref<Image>& image = recommendElementNodes[i];
        image->GetSceneObject()->SetActive(i < Count(nodes));
        if (i < Count(nodes))
            spriteLoader.LoadSprite(image.Get(), nodes[i].first, nodes[i].second, 1, 1, {}, true);
    }
}

void UIPausePopupOverviewPanel::DepopulateElementNodes() {
    spriteLoader.UnloadAll();
}

void UIPausePopupOverviewPanel::Depopulate() {
    DepopulateElementNodes();
    objectivePanel->Depopulate();
}

void UIPausePopupOverviewPanel::OnDestroyed() {
    if (objectivePanel)
        objectivePanel->Dispose();
    spriteLoader.Dispose();
    BaseUIPausePopupPanel::OnDestroyed();
}

} // namespace pellinor
