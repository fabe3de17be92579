#pragma once

#include "game/operation/widgets/base_ui_operation_act_info_panel.h"
#include "game/operation/widgets/ui_generic_act_info.h"
#include "game/operation/widgets/ui_generic_act_selection_models.h"

namespace pellinor {

class ButtonWithEvent;
class UIGenericActSelection;
class UISimpleAtlasSpriteLoader;

struct UIAnimaHarvestHeaderModel {
    std::string LocalizationName;
    std::string LocalizationDesc;
    std::string BgAtlasName;
    std::string BgAssetName;
};

struct UIAnimaHarvestModel {
    UIAnimaHarvestHeaderModel HeaderModel;
    UIGenericActSelectionModel ActSelectionModel;
    UIGenericActInfoModel ActInfoModel;
};

/// The hunting ground over its acts: its picture, name and description.
class UIAnimaHarvestHeader : public Component {
public:
    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void SetData(const UIAnimaHarvestHeaderModel& model);

private:
    Ref<Text> modeName;
    Ref<Text> modeDesc;
    Ref<Image> modeBG;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The page "AnimaHarvest": one ground's acts in a row, the chosen act's information with its sweep, and the ways
/// to the grounds beside it.
class UIAnimaHarvestPanel : public BaseUIOperationActInfoPanel {
public:
    Event<> EventNextModeButtonClicked;
    Event<> EventPreviousModeButtonClicked;
    Event<std::string> EventActSelected;

    void Describe(Fields& fields) override;
    void Initialize() override;
    void Dispose() override;
    void SetData(const UIAnimaHarvestModel& model);

protected:
    void SubscribeEvent() override;
    void UnSubscribeEvent() override;

private:
    void OnNextClicked() { EventNextModeButtonClicked(); }
    void OnPreviousClicked() { EventPreviousModeButtonClicked(); }
    void OnActSelected(std::string actId) { EventActSelected(actId); }

    Ref<UIAnimaHarvestHeader> animaHarvestHeader;
    Ref<UIGenericActSelection> actSelection;
    Ref<ButtonWithEvent> previousButton;
    Ref<ButtonWithEvent> nextButton;
};

} // namespace pellinor
