/*
 * Declares the drill chapter page, its header and the models that fill them. The owner of the page
 * passes one UITacticalDrillModel to SetData and listens to the panel's public events; the widgets
 * inside stay private. The header raises its currency event to the panel, which repeats it under
 * the same name, so listeners need to know only the panel.
 */
#pragma once

#include "game/operation/widgets/base_ui_operation_act_info_panel.h"
#include "game/operation/widgets/ui_generic_act_info.h"
#include "game/operation/widgets/ui_generic_act_selection_models.h"

namespace pellinor {

class ButtonWithEvent;
class UIGenericActSelection;
class UIGenericRecommendElements;
class UISimpleAtlasSpriteLoader;

// The texts are localization keys except RechargeTimerText, which is shown as it is given.
struct UITacticalDrillHeaderModel {
    std::string LocalizationName;
    std::string BgAtlasName;
    std::string BgAssetName;
    std::string RechargeTimerText;
    std::string CurrencyLocalizationKey;
    // Arguments for the string behind CurrencyLocalizationKey; both are needed together whenever
    // the counter is refreshed.
    std::vector<std::string> CurrencyParams;
    // Hides or shows the recharge object; the timer text is set in either case.
    bool IsShowRecharge = false;
    std::vector<UIRecommendElementsWithIconModel> RecommendElements;
    std::string BonusStatLocalizationKey;
    std::string BonusStatParam;
};

// One full fill of the page, with one part each for the header, the act row and the act
// information.
struct UITacticalDrillModel {
    UITacticalDrillHeaderModel HeaderModel;
    UIGenericActSelectionModel ActSelectionModel;
    UIGenericActInfoModel ActInfoModel;
};

/// The drill chapter over its acts: its name, bonus and favoured elements, and the ticket counter with its timer.
class UITacticalDrillHeader : public Component {
public:
    Event<> EventTacticalDrillCurrencyButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void SetData(const UITacticalDrillHeaderModel& model);
    void SetCurrencyText(const std::string& localizationKey, const std::vector<std::string>& parameters);
    void SetActiveRechargeTimer(bool isActive);
    void SetRechargeTimer(const std::string& text);

private:
    void OnCurrencyClicked() { EventTacticalDrillCurrencyButtonClicked(); }

    Ref<Text> modeName;
    Ref<Image> modeBG;
    Ref<SceneObject> rechargeObject;
    Ref<Text> rechargeTimer;
    Ref<Text> currencyText;
    Ref<ButtonWithEvent> currencyButton;
    std::vector<Ref<UIGenericRecommendElements>> recommendElements;
    Ref<Text> bonusStatText;
    // Exists between Initialize and Dispose, and holds the picture loaded into modeBG.
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The page "TacticalDrill": one chapter's acts in a row, the chosen act's information with its sweep, and the ways
/// to the chapters beside it.
class UITacticalDrillPanel : public BaseUIOperationActInfoPanel {
public:
    // The panel only reports that a neighbouring chapter was asked for; it changes no data itself
    // and waits for another SetData.
    Event<> EventNextModeButtonClicked;
    Event<> EventPreviousModeButtonClicked;
    Event<> EventTacticalDrillCurrencyButtonClicked;
    // Carries the ID of the act chosen in the row.
    Event<std::string> EventActSelected;

    void Describe(Fields& fields) override;
    void Initialize() override;
    void Dispose() override;
    void SetData(const UITacticalDrillModel& model);
    void SetCurrencyText(const std::string& currencyLocalizationKey, const std::vector<std::string>& currencyParams);
    void SetActiveRechargeTimer(bool isActive);
    void SetRechargeTimerText(const std::string& rechargeText);

protected:
    // Both overrides share the IsSubscribed flag and must stay mirror images: an event added in
    // one has to be removed in the other.
    void SubscribeEvent() override;
    void UnSubscribeEvent() override;

private:
    void OnNextClicked() { EventNextModeButtonClicked(); }
    void OnPreviousClicked() { EventPreviousModeButtonClicked(); }
    void OnCurrencyClicked() { EventTacticalDrillCurrencyButtonClicked(); }
    void OnActSelected(std::string actId) { EventActSelected(actId); }

    // The widgets below are bound by name in Describe, and Initialize uses them without a null
    // check, so they must be assigned by then.
    Ref<UITacticalDrillHeader> tacticalDrillHeader;
    Ref<UIGenericActSelection> actSelection;
    Ref<ButtonWithEvent> previousButton;
    Ref<ButtonWithEvent> nextButton;
};

} // namespace pellinor
