#pragma once

#include "engine/core/guid.h"
#include "game/foundation/state/state_controller.h"
#include "game/lobby/states/base_menu_state.h"
#include "game/social/player_profile_info.h"
#include "game/social/visualizers/player_profile_visualizer.h"

namespace pellinor {

class HeaderBarVisualizer;
class LoadingVisualizer;
class PlayerProfileAdjustmentPopupVisualizer;
class PlayerProfileLayoutPopupVisualizer;
class PlayerProfileManager;
class PlayerProfileMenuHandler;
class PlayerProfileStateController;
class PlayerProfileVisualizer;
class ToastPopupVisualizer;
struct GetPlayerProfilesResponseModel;

struct PlayerProfileStateColumns {
    int TypeIndex;
};
STRING_ENUM_WITH(PlayerProfileStateTypeEnum, PlayerProfileStateColumns, (Main, "Main", 0), (Layout, "Layout", 1));

struct PlayerProfileStateParam {
    IStateHandler* EventHandler = nullptr;
    pellinor::PlayerProfileStateController* PlayerProfileStateController = nullptr;
    pellinor::PlayerProfileMenuHandler* PlayerProfileMenuHandler = nullptr;
};

/// What the profile's states share: the handler's page and popups, and the routine that opens an edit popup, one at
/// a time.
class BasePlayerProfileState : public BaseState {
public:
    explicit BasePlayerProfileState(const PlayerProfileStateParam& param);
    ~BasePlayerProfileState() override;
    void Dispose() override;
    bool IsPopupOpening() const { return popupRoutine.IsRunning() || isPopupOpen; }

protected:
    void LogEnterState() override;
    void LogExitState() override;
    /// Opens one edit popup once the page is there; further edit buttons wait until it is hidden.
    void ShowAdjustmentPopup(AdjustmentPopupTypeEnum type, const ProfileLayoutInfoModel& layoutInfoModel = {},
                             CharacterIconPopupModeEnum mode = CharacterIconPopupModeEnum::None);
    virtual void ShowPopup(AdjustmentPopupTypeEnum type, const ProfileLayoutInfoModel& layoutInfoModel,
                           CharacterIconPopupModeEnum mode);
    void HidePopup();
    Routine ShowPopupRoutine(AdjustmentPopupTypeEnum type, ProfileLayoutInfoModel layoutInfoModel,
                             CharacterIconPopupModeEnum mode);

    Ref<pellinor::PlayerProfileMenuHandler> PlayerProfileMenuHandler;
    Ref<pellinor::PlayerProfileStateController> PlayerProfileStateController;
    void ReleasePreloadedAtlases();

    RoutineSlot popupRoutine;
    bool isPopupOpen = false;
    /// The atlases of each popup kind, preloaded the first time it opens during this stay.
    Map<AdjustmentPopupTypeEnum, Guid> CachedPreloadAtlasIds;
};

/// The profile page with its name, avatar and signature popups. Another player's profile runs it too, without the
/// edit buttons.
class PlayerProfileMainState : public BasePlayerProfileState {
public:
    using BasePlayerProfileState::BasePlayerProfileState;
    int Type() const override { return PlayerProfileStateTypeEnum::Main->TypeIndex; }
    void Initialize() override;

    const std::optional<PlayerProfileInfoModel>& ProfileInfo() const { return playerProfileInfoModel; }
    bool IsPopulated() const { return isPopulated; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

    void ShowPopup(AdjustmentPopupTypeEnum type, const ProfileLayoutInfoModel& layoutInfoModel,
                   CharacterIconPopupModeEnum mode) override;

private:
    void SetupVariables();
    /// Takes the player's equipped first and last words; false (logged) when the player data lacks one.
    bool ReadSelectedTitles();
    void Subscribe();
    Routine MainRoutine();
    /// The current layout of the fetched profile, or an empty one.
    ProfileLayoutInfoModel GetCurrentPlayerProfileLayoutInfo() const;
    void StartPopup(AdjustmentPopupTypeEnum type, CharacterIconPopupModeEnum mode = CharacterIconPopupModeEnum::None);
    void CloseEdit();
    void Repopulate(std::string_view toastKey);
    void OnGetPlayerProfilesResponded(bool isSuccess, const Shared<GetPlayerProfilesResponseModel>& reply);
    void OnEditNameInputTextChanged(const std::string& text);
    void OnEditNameConfirmButtonClicked();
    void OnEditSignatureInputTextChanged(const std::string& text);
    void OnEditSignatureConfirmButtonClicked();

    std::string playerName;
    std::string playerSignature;
    std::string selectedCharacterIconId;
    std::string selectedPrefixTitleId;
    std::string selectedSuffixTitleId;
    std::optional<PlayerProfileInfoModel> playerProfileInfoModel;
    RoutineSlot mainRoutine;
    bool isRequestGetPlayerProfiles = false;
    bool isAtlasPreloaded = false;
    bool isMemoryBackgroundShown = true;
    bool isCharacterSplashShown = true;
    bool isPopulated = false;
    Guid preloadedAtlasId;
    Subscriptions subscriptions;
};

/// The layout editor: every change is made on copies of the player's layouts, and only the chosen layout's copy is
/// sent when the player saves.
class PlayerProfileLayoutState : public BasePlayerProfileState {
public:
    using BasePlayerProfileState::BasePlayerProfileState;
    int Type() const override { return PlayerProfileStateTypeEnum::Layout->TypeIndex; }
    void Initialize() override;

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    static constexpr size_t SOLO_SHOW_CASE_CHARACTER_AMOUNT = 1;
    static constexpr size_t DUO_SHOW_CASE_CHARACTER_AMOUNT = 2;
    static constexpr int LEFT_SHOW_CASE_CHARACTER_INDEX = 0;
    static constexpr int RIGHT_SHOW_CASE_CHARACTER_INDEX = 1;

    void SetupVariables();
    void SetupSelectedVariables();
    void Subscribe();
    ProfileLayoutInfoModel* Selected();
    void OnEditBackgroundConfirmButtonClicked();
    void OnEditCharacterIconConfirmButtonClicked();
    void OnAdjustmentPopupClosed();
    /// Remembers the layout being edited and opens the popup, unless one is already on its way.
    void EditSelectedLayout(AdjustmentPopupTypeEnum type,
                            CharacterIconPopupModeEnum mode = CharacterIconPopupModeEnum::None);
    Routine LayoutRoutine();

    Map<ProfileLayoutType, ProfileLayoutInfoModel> cachedProfileLayoutInfos;
    ProfileLayoutType selectedProfileLayoutType = ProfileLayoutType::Solo;
    /// The layout whose picture or cadets the open popup edits; none while no popup of this stay is open.
    std::optional<ProfileLayoutType> editedLayoutType;
    std::string selectedBackgroundId;
    std::string soloSelectedShowcaseId;
    std::string selectedLeftShowcaseId;
    std::string selectedRightShowcaseId;
    Guid preloadedAtlasId;
    RoutineSlot layoutRoutine;
    Subscriptions subscriptions;
};

/// The profile's own machine; it is built each time a profile opens.
class PlayerProfileStateController : public StateController {
public:
    explicit PlayerProfileStateController(pellinor::PlayerProfileMenuHandler& handler);

private:
    PlayerProfileStateParam param;
};

/// Opens a player's profile page over the screen that asks, and closes it when that screen says so. The lobby has
/// one; the profile menu, the friend screen and the squad screen's pact members use it.
class PlayerProfileMenuHandler : public Object {
public:
    /// The page's close button, or a profile that could not be fetched.
    Event<> EventHidePlayerProfileMenu;

    PlayerProfileMenuHandler();
    ~PlayerProfileMenuHandler() override;

    void Init(Ref<pellinor::HeaderBarVisualizer> headerBarVisualizer);
    void ShowPlayerProfile(const std::string& playerCode, bool isPreview);
    void Hide();
    void DisableHeaderBar();
    void Dispose();
    void RequestHide() { EventHidePlayerProfileMenu(); }

    const Ref<pellinor::PlayerProfileManager>& PlayerProfileManager() const { return playerProfileManager; }
    const Owned<pellinor::PlayerProfileVisualizer>& PlayerProfileVisualizer() const { return playerProfileVisualizer; }
    const Owned<PlayerProfileAdjustmentPopupVisualizer>& AdjustmentPopupVisualizer() const {
        return adjustmentPopupVisualizer;
    }
    const Owned<PlayerProfileLayoutPopupVisualizer>& LayoutPopupVisualizer() const { return layoutPopupVisualizer; }
    const Owned<pellinor::ToastPopupVisualizer>& ToastPopupVisualizer() const { return toastPopupVisualizer; }
    const Owned<pellinor::LoadingVisualizer>& LoadingVisualizer() const { return loadingVisualizer; }
    const Owned<pellinor::PlayerProfileStateController>& StateController() const {
        return playerProfileStateController;
    }
    bool IsPreview() const { return isPreview; }
    const std::string& PlayerCode() const { return playerCode; }
    bool IsShown() const { return !playerCode.empty(); }

private:
    Routine LoadRoutine();
    void DisposeOpening();

    Ref<pellinor::PlayerProfileManager> playerProfileManager;
    Owned<pellinor::PlayerProfileVisualizer> playerProfileVisualizer;
    Owned<PlayerProfileAdjustmentPopupVisualizer> adjustmentPopupVisualizer;
    Owned<PlayerProfileLayoutPopupVisualizer> layoutPopupVisualizer;
    Owned<pellinor::ToastPopupVisualizer> toastPopupVisualizer;
    Owned<pellinor::LoadingVisualizer> loadingVisualizer;
    bool isPreview = false;
    std::string playerCode;
    Ref<pellinor::HeaderBarVisualizer> headerBarVisualizer;
    Owned<pellinor::PlayerProfileStateController> playerProfileStateController;
    RoutineSlot loadRoutine;
};

/// The lobby menu of the player's own profile, from the main menu's profile button.
class PlayerProfileMenuState : public BaseMenuState, public IStateTraversal {
public:
    explicit PlayerProfileMenuState(const MenuStateParam& param);
    ~PlayerProfileMenuState() override;

    int Type() const override { return MenuStateTypeEnum::PlayerProfile->TypeIndex; }
    void Initialize() override;
    bool IsBGMPlayable() const override { return true; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    Ref<PlayerProfileMenuHandler> Handler() const;
    void OnHidePlayerProfileMenu();
};

} // namespace pellinor
