#pragma once

#include "game/foundation/prelude.h"
#include "game/foundation/state/state_controller.h"

namespace engine {
class RectTransform;
}

namespace pellinor {

struct BaseFriendModel;
struct BlitzModel;
class CadetMenuHandler;
class GameStateController;
class LobbyState;
class LocalizedText;
struct SquadInfo;
struct GameModeEnum;
class UIMainMenuQuickMenuPanel;
class UIOperationButton;
struct AnimaHarvestActData;
struct MissionModeActData;
struct TacticalDrillActData;
enum class CadetMode;

/// Read-only questions about where the player is in the menus, walked down from the top-level state each time they
/// are asked. The tutorial scripts wait on these and read the values that the menus show.
///
///     co_await WaitUntil([] { return TutorialHelper::IsEnterOperationState<OperationSelectionState>(); });
class TutorialHelper {
public:
    static constexpr float SQUARE_HIGHLIGHT_FACTOR = 2;
    static constexpr int MAX_BLITZ_SQUAD_AMOUNT = 2;

    /// The lobby is loaded, its menu is the main menu and that menu has no loading screen or side menu open.
    static bool IsMainMenuAvailable();
    template <class T>
    static bool IsEnterMainmenuState() {
        return dynamic_cast<T*>(CurrentMenuState().Get()) != nullptr;
    }
    /// The lobby's menu is the operation menu and its current state is a `T`.
    template <class T>
    static bool IsEnterOperationState() {
        return dynamic_cast<T*>(CurrentOperationState().Get()) != nullptr;
    }
    template <class T>
    static bool IsEnterCadetState(CadetMode cadetMode) {
        return dynamic_cast<T*>(CurrentCadetState(cadetMode).Get()) != nullptr;
    }
    /// The lobby's menu is the friend menu and its current state is a `T`.
    template <class T>
    static bool IsEnterFriendState() {
        return dynamic_cast<T*>(CurrentFriendState().Get()) != nullptr;
    }
    /// The headquarters are the top-level state and their hangout menu shows the meeting.
    static bool IsEnterHangoutState();
    static bool IsOperationSelectionMainPanelShowed();
    static bool IsBlitzMainPanelShown();
    /// The blitz screen's standing and rooms; empty off the blitz screen.
    static std::vector<Ref<engine::SceneObject>> BlitzStandingAndRoomAreas();
    /// Whether the blitz screen's selected difficulty keeps its intensity locked; empty off the blitz screen.
    static std::optional<bool> IsBlitzIntensityLocked();
    static bool IsOpeningSceneLoadCompleted();
    /// Whether the cover between two screens has gone, so that a copy shows over the screen itself.
    static bool IsLoadingTransitionOver();

    [[nodiscard]] static Shared<MissionModeActData> TryGetCurrentMissionModeActData();
    [[nodiscard]] static Shared<AnimaHarvestActData> TryGetCurrentAnimaHarvestActData();
    [[nodiscard]] static Shared<TacticalDrillActData> TryGetCurrentTacticalDrillActData();
    /// Empty when the character screen shows no one.
    [[nodiscard]] static std::string TryGetCurrentCadetSelectedCharacterId();
    [[nodiscard]] static std::optional<Vector3> TryGetBondCharacterSelectionNodeTransformByIndex(int index);
    /// Opens the bond tab of the owned character shown, as a tap on the tab does, when another tab is up; false
    /// off the character screen.
    static bool ReturnToCadetBondTab();
    /// The character list's tile of the character, null when the character screen lists no such tile.
    [[nodiscard]] static const engine::RectTransform* TryGetCadetCharacterSelectNode(const std::string& characterId);
    /// Whether the stats tab of the character screen shows the red dot of its level-up button.
    [[nodiscard]] static bool IsCadetLevelUpDotShown();
    /// The OK button of the recruitment result while the result's buttons are shown; null otherwise.
    [[nodiscard]] static const engine::RectTransform* TryGetRecruitmentResultOKButton();
    /// The card of the main story's chapter node of this chapter, while the chapter list shows it.
    [[nodiscard]] static const engine::RectTransform* TryGetMainStoryChapterButton(const std::string& chapterId);
    /// The enter button of the main story's act node of this act, while the act list shows it.
    [[nodiscard]] static const engine::RectTransform* TryGetMainStoryActEnterButton(const std::string& actId);
    /// The label that the shown banner's roll button of that price position shows; null when none shows.
    [[nodiscard]] static const LocalizedText* TryGetRecruitmentRollButtonLabel(int buttonPos);
    /// The lobby header bar's currency figures while they are shown; null otherwise.
    [[nodiscard]] static Ref<engine::SceneObject> TryGetHeaderBarCurrencies();
    struct BlitzScoreInfo {
        int BlitzScore = 0;
        int BlitzRank = 0;
        bool HasPrevSeasonReward = false;
    };
    [[nodiscard]] static std::optional<BlitzScoreInfo> TryGetPlayerBlitzScoreInfoFromOperationSelectionState();
    /// The operation selection's card of a mode while the selection is loaded; null otherwise, and for a mode without
    /// a card of the assault page.
    [[nodiscard]] static const UIOperationButton* TryGetOperationModeCard(GameModeEnum gameMode);
    [[nodiscard]] static std::optional<BlitzScoreInfo> TryGetPlayerBlitzScoreInfoFromOperationBlitzState();
    [[nodiscard]] static std::optional<std::vector<Shared<BaseFriendModel>>> TryGetFriendPactMemberModels();
    [[nodiscard]] static Shared<BlitzModel> TryGetPlayerBlitzModel();

    /// The player's two blitz squads; an entry is empty where there is no such squad.
    static std::array<Shared<SquadInfo>, MAX_BLITZ_SQUAD_AMOUNT> GetBlitzSquadInfos();
    /// The owned characters that the account did not start with, in the owned table's order.
    static std::vector<std::string> GetNonDefaultCharacters();
    static std::optional<std::string> GetNonDefaultCharacter();

    static Vector2 ConvertToSquareHighlightSize(const engine::RectTransform& rectTransform);
    /// The rectangle's centre as an offset from the screen centre, in canvas units.
    static Vector3 ConvertToSquareHighlightPosition(const engine::RectTransform* rectTransform, Vector2 canvasScale);

    /// The lobby while it is the top-level state, else empty.
    [[nodiscard]] static Ref<LobbyState> TryGetLobbyState();
    /// The main menu's row of menu buttons while the main menu is the lobby's menu, else empty.
    [[nodiscard]] static Ref<UIMainMenuQuickMenuPanel> TryGetMainMenuQuickMenu();
    /// The lobby's current menu; empty outside the lobby.
    static Ref<BaseState> CurrentMenuState();
    /// The operation menu's current state; empty outside the operation menu.
    static Ref<BaseState> CurrentOperationState();
    static Ref<BaseState> CurrentFriendState();

private:
    static Ref<BaseState> CurrentCadetState(CadetMode cadetMode);
    static Ref<CadetMenuHandler> TryGetCadetMenuHandler();
};

} // namespace pellinor
