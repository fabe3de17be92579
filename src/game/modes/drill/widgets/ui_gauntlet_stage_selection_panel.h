#pragma once

#include "game/foundation/time/date_time_helper.h"
#include "game/operation/widgets/base_ui_operation_act_info_panel.h"
#include "game/operation/widgets/ui_generic_act_info.h"
#include "game/operation/widgets/ui_generic_act_selection_models.h"

namespace pellinor {

class ButtonWithEvent;
class UIActDifficultyButton;
class UISimpleAtlasSpriteLoader;

struct UIGauntletStageSelectionPanelModel {
    /// The time to the weekly reset, as a key and its numbers so that it follows a change of language.
    DateTimeHelper::CountdownText LocalizedCountdownText;
    std::string EnemyPortraitAtlasName;
    std::string EnemyPortraitAssetName;
    std::string ChapterBackgroundAtlasName;
    std::string ChapterBackgroundAssetName;
    bool IsEnablePreviousArenabutton = false;
    bool IsEnableNextArenabutton = false;
    UIGenericActInfoModel ActInfoModel;
    std::vector<UIActDifficultyButtonModel> ActDifficultyButtonModels;
};

/// The page "Gauntlet": one boss's portrait over its ground, a button per difficulty, the time to the weekly reset,
/// and the chosen difficulty's rewards and entry.
class UIGauntletStageSelectionPanel : public BaseUIOperationActInfoPanel {
public:
    Event<std::string> EventActButtonClicked;
    Event<> EventNextBossButtonClicked;
    Event<> EventPreviousBossButtonClicked;
    Event<> EventEnemyInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize() override;
    void Dispose() override;
    void PopulateMainPanel(const UIGauntletStageSelectionPanelModel& model);
    void PopulateEndCountdownText(const DateTimeHelper::CountdownText& countdown);
    void Depopulate();

protected:
    void SubscribeEvent() override;
    void UnSubscribeEvent() override;

private:
    void OnActButtonClicked(std::string actId);
    void OnNextClicked() { EventNextBossButtonClicked(); }
    void OnPreviousClicked() { EventPreviousBossButtonClicked(); }
    void OnEnemyInfoClicked() { EventEnemyInfoButtonClicked(); }
    void PopulateDifficultyButtons(const std::vector<UIActDifficultyButtonModel>& models);
    void SetImage(Image* targetImage, const std::string& atlasName, const std::string& spriteName);
    void LogError(std::string_view message) const;

    Ref<Text> endDateCountdownText;
    Ref<Image> enemyPortraitImage;
    Ref<Image> chapterBackgroundImage;
    Ref<ButtonWithEvent> enemyInfoButton;
    Ref<ButtonWithEvent> previousButton;
    Ref<ButtonWithEvent> nextButton;
    std::vector<Ref<UIActDifficultyButton>> actDifficultyButtons;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

} // namespace pellinor
