#pragma once

#include "game/modes/blitz/widgets/ui_blitz_popups.h"
#include "game/ui/popups/base_popup_visualizer.h"

namespace pellinor {

class GameDataManager;
struct BlitzSeasonModel;

/// Shows the previous season's result when its reward can still be claimed, and relays its two buttons.
class BlitzPreviousSeasonRankVisualizer : public BasePopupVisualizer<UIBlitzPreviousSeasonRankPopup> {
public:
    static constexpr std::string_view EMPTY_TEXT = "-";

    Event<> EventClaimButtonClicked;
    Event<> EventDoneButtonClicked;

    void Init() override;
    void Dispose() override;
    void ShowPopup(Shared<BlitzSeasonModel> previousBlitzSeasonModel);
    void HideBlitzPreviousSeasonRankPopup();
    UIBlitzPreviousSeasonRankPopupModel
    ConvertToUIBlitzPreviousSeasonRankPopupModel(const BlitzSeasonModel* model) const;

protected:
    void SubscribePopupEvents(UIBlitzPreviousSeasonRankPopup& popup) override;
    void UnsubscribePopupEvents(UIBlitzPreviousSeasonRankPopup& popup) override;

private:
    Ref<GameDataManager> gameDataManager;
    RoutineSlot hideRoutine;
};

/// Shows, stage by stage, every enemy of the blitz campaign at the chosen difficulty, and closes it again.
class BlitzEnemyInfoVisualizer : public BasePopupVisualizer<UIBlitzEnemyInfoPopup> {
public:
    void Init() override;
    void Dispose() override;
    void ShowPopup(const std::vector<std::string>& stageIds);
    void HideBlitzEnemyInfoPopup();
    static UIBlitzEnemyInfoPopupModel ConvertToUIBlitzEnemyInfoPopupModel(const std::vector<std::string>& stageIds);
    static UIGenericHeaderTabButtonModel ConvertToUIGenericHeaderTabButtonModel(std::string_view localizationKey,
                                                                                bool isSelected);

protected:
    void SubscribePopupEvents(UIBlitzEnemyInfoPopup& popup) override;
    void UnsubscribePopupEvents(UIBlitzEnemyInfoPopup& popup) override;

private:
    RoutineSlot hideRoutine;
};

} // namespace pellinor
