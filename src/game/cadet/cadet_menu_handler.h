/*
 * Declares the controller of a screen that shows one character in one of three modes and loads its
 * pieces through separate routines. The public show methods ask for an owned or a previewed
 * character; the private callbacks and completion flags follow the loading stages. Requests to
 * leave or to navigate go out as events, so listeners outside the class carry them out. The inline
 * queries read the flags and pointers directly, so an answer can change while a load is under way.
 */
#pragma once

#include "game/cadet/cadet_menu_types.h"
#include "game/cadet/cadet_navigation.h"
#include "game/services/localization/localization_keys.h"

namespace engine {
class Camera;
}

namespace pellinor {

// Named without a definition, which is enough for the pointers and references in this header. An
// inline body that reaches inside one of these types needs its full header here, so such code
// belongs in the source file.
class BaseCadetMenuSubstate;
class BaseGameEventServiceModule;
class BaseState;
class CadetCanvasVisualizer;
class CadetMenuSubstateController;
class CadetMenuVisualizer;
class FullBodyArtVisualizer;
class GameController;
class GameDataManager;
class GameEventServiceManager;
class HeaderBarVisualizer;
class LoadingVisualizer;
class LobbyLightManager;
class PelAnalyticsHandler;
class RewardPopupVisualizer;
class StateContextManager;
class UserDataManager;
struct ActDataMaterialFinderModel;
struct AdditionalDataContainer;
struct PlayerCharacterModel;
struct RecipeDataMaterialFinderModel;
struct ShopDataMaterialFinderModel;

/// The character screen: one character at a time, an owned one beside the list of all owned characters, or a preview
/// of one that the player does not own. The lobby keeps one; every menu that shows a character uses it and hides it
/// again when it raises `EventHideCadetMenu`.
///
///     cadetMenuHandler->EventHideCadetMenu.Add(this, &SquadMenuPactMemberSubstate::OnHideCadetMenu);
///     cadetMenuHandler->ShowPreviewCadet(PreviewCharacterModel::FromRentalCharacter(rental));
class CadetMenuHandler : public Object {
public:
    static constexpr int MIN_CHARACTER_PROGRESSION_VALUE = 1;
    static constexpr int MIN_CHARACTER_LIMIT_BREAK_VALUE = 0;
    static constexpr std::string_view CADET_EVENT_MODULE_ID = "cadet/module";
    static constexpr std::string_view TUTORIAL_EVENT_MODULE_ID = "tutorial/module";
    static constexpr std::string_view ANALYTIC_SCREEN_NAME = "members";
    static constexpr std::string_view TITLE_KEY = LocalizationKeys::Cadet::Generic::TITLE;

    // Both defaults lead to the same tab: the Stats submenu has the Stats substate in its State
    // column and is no child panel. Keep the pair in step when changing either one.
    const CadetMenuSubmenuEnum DEFAULT_SUBMENU = CadetMenuSubmenuEnum::Stats;
    const CadetMenuSubstateTypeEnum DEFAULT_SUBSTATE = CadetMenuSubstateTypeEnum::Stats;
    /// The tabs on which the character's full-body art is loaded.
    const Set<int> CADET_CHARACTER_ART_ACTIVE_STATE_INDEXS;

    Event<> EventHideCadetMenu;
    Event<> EventGoFromCadetToMainMenu;
    // The navigation events pass their data by reference. A listener that needs the data after its
    // callback returns has to copy it.
    Event<const ActDataMaterialFinderModel&> EventNavigateToOperation;
    Event<const RecipeDataMaterialFinderModel&> EventNavigateToAlchemy;
    Event<const ShopDataMaterialFinderModel&> EventNavigateToShop;
    Event<const Shared<AdditionalDataContainer>&> EventNavigateToInventory;

    CadetMenuHandler();
    ~CadetMenuHandler() override;

    void Init(Ref<HeaderBarVisualizer> headerBarVisualizer);
    void Dispose();

    void ShowPlayerCadet(const std::string& characterID);
    // A submenu is finer than a tab, and its columns tell where it lives. StatsLevelUp belongs to
    // the Stats tab, index 0, and is a panel inside it; Gear belongs to the AnimaGear tab, index
    // 1, and is the tab itself.
    void ShowPlayerCadetOnSubMenu(const std::string& characterID, CadetMenuSubmenuEnum submenu);
    // Takes a tab only, so a child panel such as SkillFlash cannot be asked for here; that needs
    // the submenu variant.
    void ShowPlayerCadetOnState(const std::string& characterID, CadetMenuSubstateTypeEnum substate);
    /// At the minimum or the maximum progression of a character of the game data.
    void ShowPreviewCadet(const std::string& characterID);
    /// One given snapshot, as for a rented or a lent character.
    void ShowPreviewCadet(const PreviewCharacterModel& previewCharacterModel);
    /// An owned character, shown as a fixed preview.
    void ShowPreviewCadet(const Shared<PlayerCharacterModel>& characterModel);
    /// Does not raise `EventHideCadetMenu`; safe on a hidden screen.
    void Hide();

    void PopulateUI();
    void ShowUI();
    void ToggleMinMaxLevelButton();
    // Raises the event and nothing else. The screen stays as it is until a listener calls Hide, so
    // a menu that opens a preview must be subscribed before the player can go back.
    void TriggerPreviewBackButton() { EventHideCadetMenu(); }
    void UpdateCharacterSelectionPanel();
    void ShowRewardPopup(const Map<std::string, int>* newItems);
    void ToSkillUpgrade();
    void ExitSkillUpgrade();
    void ToAnimaGearUpgrade();
    void ExitAnimaGearUpgrade();
    void ToBondDetail();
    void ExitBondDetail();
    void EnableTransitionScreen();
    // This and the next three methods only pass a request on to the listeners; they neither hide
    // the screen nor change its state.
    void OnNavigateToOperation(const ActDataMaterialFinderModel& data) { EventNavigateToOperation(data); }
    void OnNavigateToAlchemy(const RecipeDataMaterialFinderModel& data) { EventNavigateToAlchemy(data); }
    void OnNavigateToShop(const ShopDataMaterialFinderModel& data) { EventNavigateToShop(data); }
    void OnNavigateToInventory(const Shared<AdditionalDataContainer>& container) {
        EventNavigateToInventory(container);
    }

    /// Builds a snapshot of the game data's minimum or maximum progression; none, with a log, when the data lacks a
    /// row that it needs.
    [[nodiscard]] std::optional<PreviewCharacterModel> TryCreatePreviewCharacterModel(const std::string& characterId,
                                                                                      bool isMaxLevel) const;
    [[nodiscard]] std::optional<SkillTable>
    TryCreateCharacterSkillProgression(const std::string& characterId, int quality,
                                       const Map<CharacterSkillTypeEnum, int>& skillLevels) const;
    /// The owned characters that the list shows, in the order of the player's data.
    std::vector<CharacterSelectIconDataWithAtlasName> BuildCharacterList() const;

    Ref<BaseState> GetCurrentState() const;
    // Reads Player on a new handler too, because that is the field's initial value. The mode alone
    // does not tell whether a character is on screen; ask IsShown for that.
    CadetMode CurrentCadetMode() const { return currentCadetMode; }
    // Refers to the handler's own field, so the text changes when another character is selected.
    // Copy it to remember the earlier one.
    const std::string& SelectedCharacterId() const { return selectedCharacterId; }
    // Returned by value, but a snapshot of an owned or a rented character still reads that
    // character's live maps. Keep the returned object while using references obtained from its
    // accessors.
    std::optional<PreviewCharacterModel> CurrentPreviewCharacter() const;
    CadetMenuSubstateTypeEnum CurrentSubstate() const;
    // Either flag is enough: a completed show, or a UI that is populated on a change of state.
    // Code that clears just one of them can leave this true.
    bool IsShown() const { return isShowCharacterCompleted || isPopulateUIOnStateChanged; }
    // Tests only whether the canvas object exists and ignores the completion flags, so a true
    // result does not rule out that IsShown is true as well.
    bool IsPreparing() const { return cadetCanvasVisualizer != nullptr; }
    bool IsPreviewMaxLevel() const { return isPreviewMaxLevel; }
    Ref<LoadingVisualizer> GetLoadingVisualizer() const;
    Ref<CadetMenuVisualizer> GetCadetMenuVisualizer() const;
    Ref<CadetCanvasVisualizer> GetCadetCanvasVisualizer() const;
    Ref<FullBodyArtVisualizer> GetFullBodyArtVisualizer() const;
    const Ref<HeaderBarVisualizer>& GetHeaderBarVisualizer() const { return headerBarVisualizer; }
    // Hands out the handler's own slot without passing on ownership. The slot can be null, and the
    // reference must not outlive the handler.
    const Owned<CadetMenuSubstateController>& GetSubstateController() const { return cadetSubStateController; }

private:
    void PrepareShow();
    void StartLoading();
    void OnCanvasesLoaded();
    void OnPageLoaded(bool isPlayerPage);
    void InitCadetMenuSubstateController();
    Ref<Camera> GetRenderCamera() const;
    // The id is taken by value so that the routine has its own copy. A reference could point at a
    // string that is gone, or that has changed, by the time the routine resumes.
    Routine ShowPlayerCadetPanel(std::string requestedCharacterId);
    Routine ShowPreviewCadetPanel();
    Routine NavigateSubmenu(CadetMenuSubmenuEnum submenu);
    Routine NavigateSubstate(CadetMenuSubstateTypeEnum substate);
    Routine WaitUntilShown();
    void ShowPlayer(const std::string& characterID);
    void OnCharacterSelected(const std::string& characterId);
    void OnModuleCharacterSelected(const std::any& param);
    void ChangeSubstage(CadetMenuSubstateTypeEnum subStage);
    void DoLoadFullBodyArtProcess();
    void OnFullBodyArtLoaded();
    void OnFullBodyArtButtonPressed();
    void OnFullBodyArtBackButtonClicked();
    void OnLoadStateComponentCompleted();
    void OnBackButtonClicked();
    // Adapts the back button to the callback shape with a std::any argument; the argument is
    // ignored, so both routes behave alike.
    void OnModuleBackButtonClicked(const std::any&) { OnBackButtonClicked(); }
    void OnMainMenuButtonClicked();
    bool TryCloseStateUpgradePanel();
    bool TryCloseStateTooltipPanel();
    void EnableHeaderBar();
    void UpdateDotNotifications();
    void ResetLobbyLight();
    void StopRoutines();
    void ClearPreparationFlags();
    void DisposeScreen();
    void LogError(std::string_view message) const;

    CadetMode currentCadetMode = CadetMode::Player;
    std::string selectedCharacterId;
    Owned<CadetCanvasVisualizer> cadetCanvasVisualizer;
    Ref<HeaderBarVisualizer> headerBarVisualizer;
    Owned<FullBodyArtVisualizer> fullBodyArtVisualizer;
    Owned<CadetMenuVisualizer> cadetMenuVisualizer;
    Owned<RewardPopupVisualizer> rewardPopupVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;

    RoutineSlot loadCadetCanvasCoroutine;
    RoutineSlot loadFullBodyArtPanelCoroutine;
    RoutineSlot loadCharacterSelectPanelCoroutine;
    RoutineSlot loadPlayerCadetPanelCoroutine;
    RoutineSlot loadPreviewCadetPanelCoroutine;
    RoutineSlot showPlayerCadetPanelCoroutine;
    RoutineSlot showPreviewCadetPanelCoroutine;
    RoutineSlot navigateSubmenuCoroutine;
    RoutineSlot navigateSubstateCoroutine;

    Ref<GameController> gameController;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<GameEventServiceManager> gameEventServiceManager;
    Owned<CadetMenuSubstateController> cadetSubStateController;
    Ref<LobbyLightManager> lobbyLightManager;
    Ref<StateContextManager> stateContextManager;
    Ref<BaseGameEventServiceModule> cadetEventServiceModule;
    Ref<BaseGameEventServiceModule> tutorialEventServiceModule;
    Ref<PelAnalyticsHandler> pelAnalyticsHandler;

    // The fixed snapshot belongs to the mode with one given progression; the minimum and maximum
    // pair belongs to the mode that switches between them. An empty optional means that no such
    // snapshot is held.
    std::optional<PreviewCharacterModel> fixedPreviewCharacterModel;
    std::optional<PreviewCharacterModel> minPreviewCharacterModel;
    std::optional<PreviewCharacterModel> maxPreviewCharacterModel;

    Subscriptions playerDataSubscriptions;
    // False stands for the minimum side, so a new handler starts there.
    bool isPreviewMaxLevel = false;
    bool isHeaderBarSubscribed = false;
    bool isLoadPlayerCadetCompleted = false;
    bool isLoadPreviewCadetCompleted = false;
    bool isLoadCharacterSelectPanelCompleted = false;
    bool isLoadStateComponentCompleted = false;
    bool isSelectedCharacterArtPopulated = false;
    // Together with the next flag this decides IsShown. Both start false, so a new handler reports
    // that it is not shown.
    bool isShowCharacterCompleted = false;
    bool isPopulateUIOnStateChanged = false;
    bool isMemberContextEntered = false;

    std::vector<CharacterSelectIconDataWithAtlasName> playerCharactersIconAtlasLookup;
};

} // namespace pellinor
