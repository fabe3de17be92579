/*
 * Declares the hangout menu as a state machine with one state. The controller builds HangoutState
 * from a HangoutStateParam, and BaseHangoutState keeps the controller, view and event module that
 * it works with. HangoutState adds the services, which are set only between entry and exit, and
 * the data of one meeting: who was met, who is selected and the bond before the request. Outside
 * code can read the two ids and build a result model; the rest is driven by events.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/exploration/hangout_models.h"
#include "game/foundation/navigation/base_state_with_navigation.h"
#include "game/foundation/state/state_controller.h"

namespace pellinor {

// Forward declarations are enough here because the classes are held through pointer wrappers; the
// source file includes the full types.
class BaseGameEventServiceModule;
class ExplorationController;
class ExplorationInputHandler;
class ExplorationState;
class GameController;
class GameDataManager;
class GameDataSoundManager;
class GameEventServiceManager;
class HangoutManager;
class HangoutVisualizer;
class LoadingVisualizer;
class OptionSettingController;
class UserDataManager;
struct GameConditionGroupData;
// Returned by value inside an optional, so code that calls CreateHangoutResultPopupModel needs the
// full definition.
struct UIHangoutResultPopupModel;

struct HangoutStateTypeColumns {
    int TypeIndex;
};
// The number is the TypeIndex that HangoutState::Type returns, which ties the state to the enum
// value that the controller starts the machine with.
STRING_ENUM_WITH(HangoutStateTypeEnum, HangoutStateTypeColumns, (Hangout, "Hangout", 1));

class HangoutStateController;

/// What the hangout menu's states are built with.
struct HangoutStateParam {
    IStateHandler* EventHandler = nullptr;
    // The types are qualified because each member has the same name as its type, and the plain
    // name would change meaning inside the struct.
    pellinor::HangoutStateController* HangoutStateController = nullptr;
    pellinor::GameController* GameController = nullptr;
    pellinor::HangoutVisualizer* HangoutVisualizer = nullptr;
};

/// The base of the hangout menu's states.
class BaseHangoutState : public BaseStateWithParent<ExplorationState> {
public:
    static constexpr const char* HANGOUT_EVENT_MODULE_ID = "hangout/module";

    explicit BaseHangoutState(const HangoutStateParam& param);
    void Dispose() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;

    Ref<pellinor::HangoutStateController> hangoutStateController;
    Ref<pellinor::GameController> gameController;
    Ref<pellinor::HangoutVisualizer> hangoutVisualizer;
    // Set only between entry and exit, and null even then if the module isn't found.
    Ref<BaseGameEventServiceModule> hangoutEventServiceModule;
    Ref<GameEventServiceManager> gameEventServiceManager;
};

/// The hangout menu: the character met, the partner and the candidates with their bond to it, the confirm popup,
/// the request, and the result. Leaving it reports the talk and records it on the device.
class HangoutState : public BaseHangoutState {
public:
    // Gathered during the visit and sent on exit. IsHangout is set when a reply with met ids
    // arrives; the character, first-time and auto-path values are filled in just before sending.
    struct HangoutAnalyticParam {
        std::string CharacterId;
        bool IsHangout = false;
        bool IsFirstTimeToday = false;
        bool AlreadyHangout = false;
        bool UseAutoPath = false;
    };

    explicit HangoutState(const HangoutStateParam& param);
    ~HangoutState() override;
    int Type() const override { return HangoutStateTypeEnum(HangoutStateTypeEnum::Hangout)->TypeIndex; }

    // Empty until PopulateUI has filled the node list, and again after exit.
    const std::string& SelectedCharacterId() const { return selectedCharacterId; }
    const std::string& HangoutCharacterId() const { return hangoutCharacterId; }
    /// Nothing when a record the result needs is missing.
    [[nodiscard]] std::optional<UIHangoutResultPopupModel>
    CreateHangoutResultPopupModel(const std::string& leftCharacterId, const std::string& rightCharacterId) const;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Routine PopulateUI();
    void Subscribe();
    void Unsubscribe();
    void PopulateSortingArea();
    void PopulateHangoutCharacterSelectionNodeList(bool isFirstBuild);
    [[nodiscard]] std::optional<float> TryGetBondXP(const std::string& metCharacterId,
                                                    const std::string& partnerId) const;
    [[nodiscard]] std::optional<HangoutSelectedCharacterInfoModel> BuildSelectedCharacterInfo() const;
    void PopulateHangoutCharacterSelectionButton(bool isRaisingEvent);
    void PopulateHangoutInteractingCharacter();
    void OnSelectedHangoutCharacterChanged(const std::string& characterId);
    void OnStartHangoutButtonClicked();
    void OnCancelHangoutButtonClicked();
    void OnCharacterSelectionButtonClicked();
    void OnConfirmCharacterButtonClicked();
    void OnSortDropDownValueChanged(int index);
    void OnSortDirectionButtonClicked();
    void OnPopupDisableToggleValueChanged(bool isOn);
    void OnPopupConfirmButtonClicked();
    void OnPopupCancelButtonClicked();
    void OnResultPopupCompleted();
    void OnResultLevelUpShown();
    void OnAlreadyHangoutCharacterUpdated();
    void OnHangoutCompleted(const std::optional<Set<std::string>>& alreadyHangoutCharacterIds);
    // Ignores the event's payload: the module event has the same effect as the view's button, so a
    // second one closes the list again.
    void OnModuleCharacterSelectionButtonClicked(const std::any&) { OnCharacterSelectionButtonClicked(); }
    void StartHangout();
    void CacheBondProgression();
    void PopulateAndShowHangoutResult();
    void PlaySound(const std::string& soundId) const;
    void Close();

    // Filled once in the constructor and loaded as one set, so a sound that the menu plays should
    // be listed here.
    Set<std::string> UI_SFX_HASHSET;
    Ref<ExplorationController> explorationController;
    Ref<OptionSettingController> optionSettingController;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<HangoutManager> hangoutManager;
    // Created anew on each entry, so it is null before the first one.
    Owned<LoadingVisualizer> loadingVisualizer;
    RoutineSlot populateUIRoutine;
    // The character met. It stays fixed for the visit and is one half of each bond lookup.
    std::string hangoutCharacterId;
    // The character the player walks as, used as the default partner.
    std::string explorationCharacterId;
    // The partner that will be sent; changed by the view's selection event or by a list rebuild.
    std::string selectedCharacterId;
    bool isCharacterSelectionOpen = false;
    // Index into characterSelectionSortTypes; it is range checked before it is stored.
    int currentSortingTypeIndex = 0;
    bool isSortAscending = false;
    std::vector<HangoutCharacterSortingTypeEnum> characterSelectionSortTypes;
    // The pair's total XP just before the request, not a live value.
    float currentBondXP = 0;
    // Whether the unlock condition already held before the request; it has meaning only when
    // cachedConditionGroup is set.
    bool cachedHasHungout = false;
    Shared<GameConditionGroupData> cachedConditionGroup;
    /// The result is shown only for a hangout that this visit sent.
    bool isWaitingForHangoutReply = false;
    Ref<GameDataSoundManager> gameDataSoundManager;
    Ref<ExplorationInputHandler> explorationInputHandler;
    HangoutAnalyticParam hangoutAnalyticParams;
    // Empty when no load was requested, which tells the exit that there is nothing to unload.
    std::optional<Guid> soundLoadId;
    Subscriptions subscriptions;
};

/// The hangout menu's machine, opened by the headquarters for one meeting and disposed when it closes.
class HangoutStateController : public StateController {
public:
    // Only registers and initializes the state; InitStateMachine has to be called to enter it.
    HangoutStateController(ExplorationState* parentState, GameController& gameController,
                           HangoutVisualizer* hangoutVisualizer);
    void InitStateMachine();
    Ref<HangoutState> GetHangoutState() const;
};

} // namespace pellinor
