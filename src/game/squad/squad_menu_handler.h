#pragma once

#include "game/backend/models/squad_models.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/squad/squad_menu_types.h"

namespace pellinor {

class BaseState;
class CadetMenuHandler;
class CoroutineHelper;
class EmptySquadCanvasVisualizer;
class HeaderBarVisualizer;
class LoadingVisualizer;
class LobbyController;
class PelAnalyticsHandler;
class PlayerProfileMenuHandler;
class SquadManager;
class SquadMenuDraftSubstate;
class SquadMenuSubstateController;
class SquadSceneVisualizer;
class StateContextManager;
class StateNavigationManager;
struct ActDataMaterialFinderModel;
struct AdditionalDataContainer;
struct PlayerCharacterModel;
struct RecipeDataMaterialFinderModel;
struct ShopDataMaterialFinderModel;

/// The squad screen. One lives as long as the lobby, and every place that lets the player look at or change a squad
/// shows it: a host fills the parameters and calls `Show`, listens to the events, and calls `Hide`.
///
///     squadMenuHandler->EventDeployButtonClicked.Add(this, &OperationExpeditionState::OnDeployButtonClicked);
///     squadMenuHandler->Show(SquadMenuHandler::SquadMenuHandlerParams(SquadTypeEnum::Main, GameModeEnum::Mission));
class SquadMenuHandler : public Object {
public:
    static constexpr std::string_view ANALYTIC_SCREEN_NAME = "squad";

    /// What a host asks the squad screen to show.
    struct SquadMenuHandlerParams {
        SquadMenuHandlerParams() = default;
        explicit SquadMenuHandlerParams(SquadTypeEnum squadType, GameModeEnum gameMode = {},
                                        std::optional<int> recommendLevel = {},
                                        std::optional<std::vector<ElementTypeEnum>> recommendElements = {},
                                        std::string stageNameLocalizationKey = {},
                                        std::optional<std::vector<std::string>> stageNameLocalizationParams = {},
                                        Shared<pellinor::SquadInfo> squadInfo = nullptr,
                                        std::optional<std::vector<Shared<PlayerCharacterModel>>> characterDatas = {},
                                        std::optional<int> squadIndex = {}, bool showDeployButton = true,
                                        SquadMenuSubstateTypeEnum subMenu = {},
                                        std::optional<int> selectedCharacterSlot = {},
                                        std::string cadetMenuSelectedCharacterId = {});

        SquadTypeEnum SquadType;
        /// Empty outside a pre-battle step.
        GameModeEnum GameMode;
        /// Always set: 0 when the host gave none.
        std::optional<int> RecommendLevel;
        std::optional<std::vector<ElementTypeEnum>> RecommendElements;
        /// Where each preset fights a stage of its own (a blitz squad fights its own room): the recommended elements
        /// of each preset by its index, shown in place of `RecommendElements` while that preset is on show.
        std::vector<std::vector<ElementTypeEnum>> RecommendElementsBySquadIndex;
        std::string StageNameLocalizationKey;
        std::optional<std::vector<std::string>> StageNameLocalizationParams;
        /// A squad handed in instead of a stored preset, with the character data that goes with it.
        Shared<pellinor::SquadInfo> SquadInfo;
        std::optional<std::vector<Shared<PlayerCharacterModel>>> CharacterDatas;
        /// None opens the active preset.
        std::optional<int> SquadIndex;
        bool ShowDeployButton = true;
        /// None opens the display.
        SquadMenuSubstateTypeEnum SubMenu;
        std::optional<int> SelectedCharacterSlot;
        std::string CadetMenuSelectedCharacterId;
    };

    /// After the screen has hidden itself: true when the player asked for the main menu.
    Event<bool> EventHideSquadMenu;
    Event<> EventDeployButtonClicked;
    /// The character screen, opened over the squad screen, sends the player where a material is earned or kept. The
    /// character screen has hidden itself by then, and `CurrentCadetMenuSelectedCharacterId` names the character it
    /// showed, so that the host's back record can reopen it.
    Event<const ActDataMaterialFinderModel&> EventMaterialFinderNavigateToOperation;
    Event<const RecipeDataMaterialFinderModel&> EventMaterialFinderNavigateToAlchemy;
    Event<const ShopDataMaterialFinderModel&> EventMaterialFinderNavigateToShop;
    Event<const Shared<AdditionalDataContainer>&> EventNavigateToInventory;

    SquadMenuHandler();
    ~SquadMenuHandler() override;

    void Initialize(Ref<HeaderBarVisualizer> headerBar, Ref<CadetMenuHandler> cadetMenu = nullptr,
                    Ref<PlayerProfileMenuHandler> playerProfileMenu = nullptr);
    void Dispose();
    void Show(SquadMenuHandlerParams parameters);
    /// Safe on a hidden screen.
    void Hide();
    bool IsShown() const { return isShown; }

    void OnBackButtonClicked(bool isGoToMainMenu);
    void OnDeployButtonClicked() { EventDeployButtonClicked(); }
    /// Keeps the first content of each index until the backend accepts a formation.
    void CacheAutoFormationOriginalSquadInfo(int squadIndex, Shared<SquadInfo> squadInfo);
    void SetCharacterSlotIndex(int index) { currentCharacterSlotIndex = index; }
    /// Once the draft page is there, the character screen asked for by the parameters opens over it, once per `Show`.
    void OnDraftMenuLoadCompleted(SquadMenuDraftSubstate* draftState);

    /// None while no sub-state runs.
    Ref<BaseState> GetCurrentSquadState() const;
    SquadMenuSubstateTypeEnum ActiveSquadMenu() const;
    int CurrentCharacterSlotIndex() const { return currentCharacterSlotIndex; }
    const std::string& CurrentCadetMenuSelectedCharacterId() const { return currentCadetMenuSelectedCharacterId; }
    /// The lobby's character screen, which the draft and the pact member step open over the squad screen.
    const Ref<pellinor::CadetMenuHandler>& GetCadetMenuHandler() const { return cadetMenuHandler; }
    /// The lobby's profile screen, which the pact member step opens over the squad screen for a lender.
    const Ref<pellinor::PlayerProfileMenuHandler>& GetPlayerProfileMenuHandler() const {
        return playerProfileMenuHandler;
    }
    const Owned<SquadMenuSubstateController>& GetSubstateController() const { return squadMenuSubstateController; }
    const Owned<SquadSceneVisualizer>& GetSceneVisualizer() const { return squadSceneVisualizer; }
    bool IsLoaded() const { return squadMenuSubstateController != nullptr; }

private:
    Routine WaitForLoading();
    void OnCanvasLoaded(bool isLoaded);
    void OnSceneLoaded(bool isLoaded);
    void OnLoadFailed();
    void OnNavigationStart(const std::string& destination);
    void OnSquadPresetUpdated() { autoFormationOriginalSquadInfo.clear(); }
    void SubscribeCadetMenuNavigation();
    /// Remembers the character the character screen showed and hides that screen, before a trip leaves the squad.
    void LeaveCadetMenu();
    void OnCadetNavigateToOperation(const ActDataMaterialFinderModel& actData);
    void OnCadetNavigateToAlchemy(const RecipeDataMaterialFinderModel& recipeModel);
    void OnCadetNavigateToShop(const ShopDataMaterialFinderModel& shopModel);
    void OnCadetNavigateToInventory(const Shared<AdditionalDataContainer>& container);
    void RestoreAutoFormation();

    Ref<StateContextManager> stateContextManager;
    Ref<StateNavigationManager> navigationManager;
    Ref<SquadManager> squadManager;
    Ref<LobbyController> lobbyController;
    Ref<HeaderBarVisualizer> headerBarVisualizer;
    Ref<pellinor::CadetMenuHandler> cadetMenuHandler;
    Ref<pellinor::PlayerProfileMenuHandler> playerProfileMenuHandler;
    Ref<PelAnalyticsHandler> pelAnalyticsHandler;
    Owned<SquadMenuSubstateController> squadMenuSubstateController;
    Owned<EmptySquadCanvasVisualizer> canvasVisualizer;
    Owned<SquadSceneVisualizer> squadSceneVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
    SquadTypeEnum currentSquadType;
    /// Presets as they were before an automatic formation that the backend has not accepted yet; none for one that
    /// did not exist.
    Map<int, Shared<SquadInfo>> autoFormationOriginalSquadInfo;
    std::optional<SquadMenuHandlerParams> parameters;
    RoutineSlot canvasLoadRoutine;
    RoutineSlot sceneLoadRoutine;
    RoutineSlot waitRoutine;
    Subscriptions subscriptions;
    int currentCharacterSlotIndex = 0;
    std::string currentCadetMenuSelectedCharacterId;
    bool isLoadedUISquadCanvas = false;
    bool isLoadedSquadScene = false;
    bool isFinishedSetupCamera = false;
    bool isLoadFailed = false;
    bool isEnterContext = false;
    bool isShown = false;
};

} // namespace pellinor
