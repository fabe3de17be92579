#pragma once

#include "game/backend/models/squad_models.h"
#include "game/foundation/logging.h"
#include "game/foundation/navigation/base_state_with_navigation.h"
#include "game/squad/squad_menu_handler.h"

namespace pellinor {

class BaseGameEventServiceModule;
class ConfirmPopupVisualizer;
class CoroutineHelper;
class EmptySquadCanvasVisualizer;
class GameDataManager;
class GameEventServiceManager;
class HeaderBarVisualizer;
class SquadMenuState;
class SquadMenuSubstateController;
class SquadSceneVisualizer;
class ToastPopupVisualizer;
class UserDataManager;
struct PlayableCharacterData;
struct PlayerCharacterModel;
struct SquadBonusElementData;

/// What every sub-state of the squad screen is built from.
struct SquadSubstateParam {
    IStateHandler* EventHandler = nullptr;
    pellinor::SquadMenuSubstateController* SquadSubstateController = nullptr;
    pellinor::SquadMenuHandler* SquadMenuHandler = nullptr;
    const SquadMenuHandler::SquadMenuHandlerParams* SquadMenuHandlerParams = nullptr;
    Ref<pellinor::HeaderBarVisualizer> HeaderBarVisualizer;
    Ref<pellinor::SquadSceneVisualizer> SquadSceneVisualizer;
    Ref<EmptySquadCanvasVisualizer> CanvasVisualizer;
};

/// The base of the display, draft and pact-member steps of the squad screen: the services, the screen's shared
/// visualizers, the header bar's buttons while the sub-state is current, and a confirm and a toast popup of its own.
class BaseSquadMenuSubstate : public BaseStateWithParent<SquadMenuState> {
public:
    static constexpr std::string_view SQUAD_EVENT_MODULE_ID = "squad/module";

    enum class ConfirmPopupType {
        None = 0,
        CharacterAlreadyExist = 1,
        PactMemberAlreadyExist = 2,
        PactMemberDiscardChange = 3,
        PactMemberInvalidSlot = 4
    };

    /// One slot's character as the squad screens show it, and its playable record; both empty for an empty slot.
    struct CharacterDatas {
        std::vector<Shared<PlayerCharacterModel>> PlayerCharacters;
        std::vector<Shared<PlayableCharacterData>> PlayableCharacters;
    };

    explicit BaseSquadMenuSubstate(const SquadSubstateParam& param);
    ~BaseSquadMenuSubstate() override;

    void Initialize() override;
    void Dispose() override;
    /// Answers whether the screen changed to that sub-state.
    bool SetState(int state);
    virtual void SetSquadData() {}
    ConfirmPopupType CurrentConfirmPopupType() const { return currentConfirmPopupType; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void LogEnterState() override;
    void LogExitState() override;

    virtual void OnBackButtonClicked();
    virtual void OnMainMenuButtonClicked();
    virtual void OnConfirmPopupConfirmButtonClicked() { currentConfirmPopupType = ConfirmPopupType::None; }

    void SubscribeEventHeaderBar();
    void UnsubscribeEventHeaderBar();
    CharacterDatas GetCharacterDatas(const SquadInfo& squadInfo) const;
    std::string GetBonusElementText(const SquadBonusElementData& data) const;
    /// Opens the tooltip of the bonus for `count` different elements through `open` (its key, count and text). The
    /// tap that opened it does not close it; the next press anywhere does, through `close`, and still reaches what it
    /// hits. Without a bonus record for the count it logs under `stateName` and opens nothing.
    void OpenBonusElementTooltip(int count, std::string_view stateName,
                                 std::function<void(std::string_view, std::string, std::string)> open,
                                 std::function<void()> close);
    /// Stops waiting for the press that closes the tooltip, leaving it as it is.
    void StopBonusElementTooltip();
    /// A pact member stands in the fourth place only: a swap of two places that would move it, or move another
    /// cadet into its place, is refused before anything changes.
    static bool IsSwapMovingPactMember(const SquadInfo& squad, int characterIndex1, int characterIndex2);
    struct HeaderBarSettings {
        std::string TitleLocalizationKey;
        bool IsMainMenuButtonActive = true;
        std::optional<std::vector<std::string>> ActiveCurrencies;
    };
    HeaderBarSettings GetHeaderBarSettings() const;
    /// Copies of the presets being edited: only the active one where a character may stand in several presets.
    std::vector<Shared<SquadInfo>> GetSquadInfos() const;
    void RestoreSquadInfos(const std::vector<Shared<SquadInfo>>& squads) const;
    Ref<BaseGameEventServiceModule> FindSquadEventModule() const;
    Logger MethodLog() const { return Logger("{0}| {1}: ", Name()); }

    Ref<SquadMenuSubstateController> squadMenuSubstateController;
    Ref<pellinor::SquadMenuHandler> squadMenuHandler;
    GameModeEnum gameMode;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<SquadManager> squadManager;
    Ref<GameEventServiceManager> gameEventServiceManager;
    Ref<BaseGameEventServiceModule> SquadEventModule;
    Ref<HeaderBarVisualizer> headerBarVisualizer;
    Ref<SquadSceneVisualizer> squadSceneVisualizer;
    Ref<EmptySquadCanvasVisualizer> canvasVisualizer;
    Owned<ConfirmPopupVisualizer> confirmPopupVisualizer;
    Owned<ToastPopupVisualizer> toastPopupVisualizer;
    SquadTypeEnum squadType;
    ConfirmPopupType currentConfirmPopupType = ConfirmPopupType::None;
    bool isDisposed = false;

private:
    void OnConfirmPopupClosed() { currentConfirmPopupType = ConfirmPopupType::None; }

    Routine WaitForTouchToCloseBonusElementTooltipRoutine(std::function<void()> close);

    bool isSubscribedHeaderBar = false;
    bool isShowBonusElementTooltip = false;
    RoutineSlot tooltipRoutine;
};

} // namespace pellinor
