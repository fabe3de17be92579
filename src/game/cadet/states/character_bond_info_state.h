#pragma once

#include "game/cadet/states/base_cadet_menu_substate.h"
#include "game/foundation/navigation/base_state_with_navigation.h"

namespace pellinor {

class CharacterBondInfoState;
class CharacterBondInfoStateController;
class CharacterBondInfoVisualizer;

// clang-format off
struct CharacterBondStateColumns {
    int TypeIndex = 0;
};
/// The two inner states of the bond tab.
STRING_ENUM_WITH(CharacterBondStateTypeEnum, CharacterBondStateColumns,
    (PartnerSelection, "PartnerSelection", 0), (PartnerInfo, "PartnerInfo", 1));
// clang-format on

struct CharacterBondStateParam {
    IStateHandler* EventHandler = nullptr;
    CharacterBondInfoStateController* BondStateController = nullptr;
    pellinor::GameController* GameController = nullptr;
};

/// The base of the bond tab's inner states: the tab's visualizer and handler, the partner list, and the sort input.
class BaseCharacterBondInfoState : public BaseStateWithParent<CharacterBondInfoState> {
public:
    static constexpr std::string_view EVENT_MODULE_ID = "cadet/module";

    explicit BaseCharacterBondInfoState(const CharacterBondStateParam& param);
    void Dispose() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;

    void PopulateBondPanel();
    void OnDropdownValueChanged(int index);
    void OnSortButtonClicked();

    Ref<CharacterBondInfoStateController> StateController;
    Ref<pellinor::GameController> GameController;
    Ref<CharacterBondInfoVisualizer> BondInfoVisualizer;
    Ref<pellinor::CadetMenuHandler> CadetMenuHandler;
    Ref<BaseGameEventServiceModule> CadetEventServiceModule;
};

/// The list of partners of the selected character.
class CharacterBondPartnerSelectionState : public BaseCharacterBondInfoState {
public:
    using BaseCharacterBondInfoState::BaseCharacterBondInfoState;

    int Type() const override { return CharacterBondStateTypeEnum::PartnerSelection->TypeIndex; }
    void Initialize() override;
    /// Back to the highest bond first, and the list built again.
    void RepopulateBondPanel();
    bool TryGetCharacterSelectionNodeWorldPositionByIndex(int index, Vector3& worldPos) const;
    void ChoosePartner(int index);

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void OnBondCharacterIndexSelected(const std::any& param);

    bool isSubscribed = false;
};

/// The chosen pair: both characters side by side and the stat panel.
class CharacterBondPartnerInfoState : public BaseCharacterBondInfoState {
public:
    using BaseCharacterBondInfoState::BaseCharacterBondInfoState;

    int Type() const override { return CharacterBondStateTypeEnum::PartnerInfo->TypeIndex; }
    void Initialize() override;
    void SetSelectedNodeAtIndex(int index);
    /// The pair's names, level and bonuses filled again for the same pair, with the tooltip left as it is.
    void RepopulateStatPanel();

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    /// A partner named by its place in the list while a pair is shown: that partner's pair, announced as chosen.
    void OnBondCharacterIndexSelected(const std::any& param);

    bool isSubscribed = false;
};

/// The bond tab's machine of two inner states.
class CharacterBondInfoStateController : public pellinor::StateController {
public:
    CharacterBondInfoStateController(CharacterBondInfoState* ownerState, pellinor::GameController* gameController);
    void InitStateMachine() { StartStateMachine(CharacterBondStateTypeEnum::PartnerSelection); }
};

/// The bond tab: the partners of the selected owned character, and one chosen pair's bond in detail.
class CharacterBondInfoState : public BaseCadetMenuSubstate {
public:
    static constexpr int SHOWCASE_SELECTED_CHARACTER_INDEX = 0;
    static constexpr int SHOWCASE_PARTNER_CHARACTER_INDEX = 1;

    using BaseCadetMenuSubstate::BaseCadetMenuSubstate;
    using BaseCadetMenuSubstate::PopulateUI;
    ~CharacterBondInfoState() override;

    int Type() const override { return CadetMenuSubstateTypeEnum::Bond->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    CadetMenuSubstateTypeEnum CurrentSubstate() const override { return CadetMenuSubstateTypeEnum::Bond; }
    void PopulateUI() override;
    void CleanupStateCoroutines() override;

    Ref<BaseState> GetCurrentState() const;
    void SetSelectedPartnerCharacterID(const std::string& id);
    void GoToPartnerSelectionState();
    bool IsInPartnerInfoState() const;

    const Ref<pellinor::CadetMenuHandler>& GetCadetMenuHandler() const { return cadetMenuHandler; }
    std::string SelectedCharacterID() const { return selectedCharacterID(); }
    const std::optional<std::string>& SelectedPartnerCharacterID() const { return selectedPartnerCharacterID; }
    const Owned<CharacterBondInfoVisualizer>& Visualizer() const { return characterBondInfoVisualizer; }
    const Owned<CharacterBondInfoStateController>& BondStateController() const { return bondStateController; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void PopulateUI(const PreviewCharacterModel& previewCharacterModel, bool isPreviewButtonEnable,
                    bool isPreviewMaxLevel) override;

private:
    Routine MainRoutine();
    void OnCurveLayoutDisableStatus(const std::any& param);

    Owned<CharacterBondInfoStateController> bondStateController;
    RoutineSlot mainRoutine;
    Owned<CharacterBondInfoVisualizer> characterBondInfoVisualizer;
    std::optional<std::string> selectedPartnerCharacterID;
};

} // namespace pellinor
