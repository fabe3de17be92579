/*
 * Answers questions about the menus by walking down from the top-level game state afresh on each
 * call, casting at each level to the state type expected there. The walk goes from the game state
 * to the lobby's menu, then to that menu's own state, and on through visualizers and panels to a
 * value or a widget. A missing object or a state of another type ends it in an empty result, so
 * being on the wrong screen is an ordinary answer and not an error. Queries gated on the loaded
 * lobby are also empty while it loads. ReturnToCadetBondTab alone also presses a button.
 */
#include "game/tutorial/tutorial_helper.h"
#include "game/recruitment/recruitment_visualizer.h"
#include "game/recruitment/states/recruitment_menu_state.h"
#include "game/recruitment/visualizers/recruitment_main_visualizer.h"
#include "game/recruitment/widgets/ui_recruitment_main_panel.h"
#include "game/recruitment/widgets/ui_recruitment_result_panels.h"
#include "game/services/localization/localized_components.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/app/states/opening_state.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/states/base_cadet_menu_substate.h"
#include "game/cadet/states/character_bond_info_state.h"
#include "game/cadet/states/character_stat_info_state.h"
#include "game/cadet/visualizers/cadet_menu_visualizer.h"
#include "game/cadet/visualizers/character_stat_info_visualizer.h"
#include "game/cadet/widgets/ui_cadet_panels.h"
#include "game/cadet/widgets/ui_character_stat_info_panels.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/exploration/states/exploration_state.h"
#include "game/exploration/states/hangout_state.h"
#include "game/foundation/shared_context.h"
#include "game/lobby/states/lobby_state.h"
#include "game/lobby/states/main_menu_state.h"
#include "game/lobby/visualizers/main_menu_visualizer.h"
#include "game/lobby/widgets/ui_main_menu.h"
#include "game/lobby/widgets/ui_main_menu_parts.h"
#include "game/modes/blitz/blitz_manager.h"
#include "game/modes/blitz/states/operation_blitz_state.h"
#include "game/modes/blitz/visualizers/blitz_main_visualizer.h"
#include "game/modes/blitz/widgets/ui_blitz_main_panel.h"
#include "game/modes/drill/states/drill_states.h"
#include "game/modes/harvest/states/anima_harvest_states.h"
#include "game/operation/states/main_story_state.h"
#include "game/operation/states/operation_expedition_state.h"
#include "game/operation/states/operation_menu_state.h"
#include "game/operation/states/operation_selection_state.h"
#include "game/operation/visualizers/main_story_visualizer.h"
#include "game/operation/visualizers/operation_menu_visualizer.h"
#include "game/operation/widgets/ui_main_story.h"
#include "game/operation/widgets/ui_operation_menu_panel.h"
#include "game/social/states/friend_menu_state.h"
#include "game/squad/squad_menu_handler.h"
#include "game/squad/states/squad_menu_pact_member_substate.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/header/ui_header_bar_page.h"
#include "game/ui/loading_screen.h"

namespace pellinor {

namespace {

// Null when no game controller is registered as well as when it has no state controller yet; the
// walks that start here pass that on as an empty result.
Ref<BaseState> CurrentGameState() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    if (!game || !game->GetStateController())
        return nullptr;
    return game->GetStateController()->CurrentState();
}

// A dynamic_cast of null is null, so calls can be chained without a check between them. It also
// accepts classes derived from T. The raw pointer does not keep the state alive, so use it within
// the call and do not store it.
template <class T>
T* As(const Ref<BaseState>& state) {
    return dynamic_cast<T*>(state.Get());
}

/// The lobby when it is loaded and the top-level state.
Ref<LobbyState> TryGetLoadedLobbyState() {
    // TryGetLobbyState already returns a lobby that is still loading; here it counts as absent,
    // since its menus may not be ready to read.
    const Ref<LobbyState> lobby = TutorialHelper::TryGetLobbyState();
    return lobby && !lobby->IsLoading() ? lobby : nullptr;
}

/// The operation menu's current state while the lobby is loaded.
Ref<BaseState> CurrentLoadedOperationState() {
    // The loaded lobby is only a gate. CurrentOperationState finds the lobby again from the top
    // and does not check loading itself.
    return TryGetLoadedLobbyState() ? TutorialHelper::CurrentOperationState() : nullptr;
}

} // namespace

Ref<LobbyState> TutorialHelper::TryGetLobbyState() {
    return As<LobbyState>(CurrentGameState());
}

// Goes through CurrentMenuState, so unlike IsMainMenuAvailable it can answer while the lobby is
// still loading.
Ref<UIMainMenuQuickMenuPanel> TutorialHelper::TryGetMainMenuQuickMenu() {
    const MainMenuState* mainMenu = As<MainMenuState>(CurrentMenuState());
    // The main menu can be the current state without a visualizer, so that is tested apart from
    // the state.
    const Ref<UIMainMenu> panel =
        mainMenu && mainMenu->GetMainMenuVisualizer() ? mainMenu->GetMainMenuVisualizer()->MainMenuPanel() : nullptr;
    return panel ? panel->QuickMenuPanel() : nullptr;
}

Ref<BaseState> TutorialHelper::CurrentMenuState() {
    const Ref<LobbyState> lobby = TryGetLobbyState();
    return lobby ? lobby->GetCurrentState() : nullptr;
}

// Third level of the walk: the game state must be the lobby and the lobby's menu the operation
// menu, whose own current state is returned. With the friend menu open, for example, the cast
// fails and the result is null.
Ref<BaseState> TutorialHelper::CurrentOperationState() {
    OperationMenuState* operation = As<OperationMenuState>(CurrentMenuState());
    return operation ? operation->GetCurrentState() : nullptr;
}

Ref<BaseState> TutorialHelper::CurrentFriendState() {
    FriendMenuState* friendMenu = As<FriendMenuState>(CurrentMenuState());
    return friendMenu ? friendMenu->GetCurrentFriendState() : nullptr;
}

// The handler hangs on the lobby and not on its current menu, so a result does not prove that the
// character screen is open. Callers look at the handler's mode or current state to learn that.
Ref<CadetMenuHandler> TutorialHelper::TryGetCadetMenuHandler() {
    const Ref<LobbyState> lobby = TryGetLobbyState();
    return lobby && lobby->GetCadetMenuHandler() ? lobby->GetCadetMenuHandler().Get() : nullptr;
}

// A handler in another mode gives null even if its current state has the type that the caller is
// after, so the mode is part of the question.
Ref<BaseState> TutorialHelper::CurrentCadetState(CadetMode cadetMode) {
    const Ref<CadetMenuHandler> cadet = TryGetCadetMenuHandler();
    return cadet && cadet->CurrentCadetMode() == cadetMode ? cadet->GetCurrentState() : nullptr;
}

// Needs three things in turn: a loaded lobby, the main menu as its current state, and that menu's
// own consent.
bool TutorialHelper::IsMainMenuAvailable() {
    const Ref<LobbyState> lobby = TryGetLoadedLobbyState();
    const MainMenuState* mainMenu = lobby ? As<MainMenuState>(lobby->GetCurrentState()) : nullptr;
    return mainMenu && mainMenu->IsAvailable();
}

// Not gated on the loaded lobby; the answer rests on the state's own panel flag.
bool TutorialHelper::IsOperationSelectionMainPanelShowed() {
    const OperationSelectionState* selection = As<OperationSelectionState>(CurrentOperationState());
    return selection && selection->IsMainPanelShowed();
}

// Starts from the exploration state and not the lobby, so it is false whenever the lobby is on
// top.
bool TutorialHelper::IsEnterHangoutState() {
    const ExplorationState* exploration = As<ExplorationState>(CurrentGameState());
    return exploration && As<HangoutState>(exploration->GetCurrentHangoutState());
}

// The squad screen opened from a room stands over the blitz screen, which stays the current state under it.
bool TutorialHelper::IsBlitzMainPanelShown() {
    const OperationBlitzState* blitz = As<OperationBlitzState>(CurrentOperationState());
    // Without the last test the answer would stay true while the squad screen covers the panel.
    return blitz && blitz->IsMainPanelShown() && !blitz->IsSubscribedSquadMenu();
}

std::vector<Ref<SceneObject>> TutorialHelper::BlitzStandingAndRoomAreas() {
    const OperationBlitzState* blitz = As<OperationBlitzState>(CurrentOperationState());
    // The visualizer is tested before its panel is asked for. The list is therefore empty off the
    // screen and also on it before the panel exists, and a caller cannot tell the two apart.
    const Ref<UIBlitzMainPanel> panel = blitz && blitz->MainVisualizer() ? blitz->MainVisualizer()->Panel() : nullptr;
    return panel ? panel->StandingAndRoomAreas() : std::vector<Ref<SceneObject>>{};
}

// Read the contained value: a bare test of the optional only says whether the blitz screen is up,
// and is true for an unlocked intensity too.
std::optional<bool> TutorialHelper::IsBlitzIntensityLocked() {
    const OperationBlitzState* blitz = As<OperationBlitzState>(CurrentOperationState());
    return blitz ? std::optional(blitz->IsIntensityLocked()) : std::nullopt;
}

bool TutorialHelper::IsLoadingTransitionOver() {
    const Ref<ILoadingCanvas> canvas = SharedContext::Get<ILoadingCanvas>();
    // With no canvas registered there is no cover to wait for, so the answer is true, where the
    // other yes-or-no queries answer false for a missing object. With a canvas both conditions
    // count: ready but still transitioning gives false.
    return !canvas || (canvas->IsMenuPanelShowReadied() && !canvas->IsTransitioning());
}

// Turns false again once another state replaces the opening, so a wait on it has to begin while
// the opening is still on top.
bool TutorialHelper::IsOpeningSceneLoadCompleted() {
    const OpeningState* opening = As<OpeningState>(CurrentGameState());
    return opening && opening->IsSceneLoaded();
}

// Null does not say why: the lobby may be loading, another state may be current, or the expedition
// may have no act.
Shared<MissionModeActData> TutorialHelper::TryGetCurrentMissionModeActData() {
    const OperationExpeditionState* expedition = As<OperationExpeditionState>(CurrentLoadedOperationState());
    return expedition ? expedition->CurrentActData() : nullptr;
}

// The harvest mode runs states of its own, and the act is read from its act selection state. Any
// other state inside the mode gives null, although the mode is open.
Shared<AnimaHarvestActData> TutorialHelper::TryGetCurrentAnimaHarvestActData() {
    const OperationAnimaHarvestState* harvest = As<OperationAnimaHarvestState>(CurrentLoadedOperationState());
    const AnimaHarvestActSelectionState* acts =
        harvest ? As<AnimaHarvestActSelectionState>(harvest->GetCurrentState()) : nullptr;
    return acts ? acts->CurrentActData : nullptr;
}

// Follows the same two steps as the anima harvest query, through the drill mode's own act
// selection state.
Shared<TacticalDrillActData> TutorialHelper::TryGetCurrentTacticalDrillActData() {
    const OperationTacticalDrillState* drill = As<OperationTacticalDrillState>(CurrentLoadedOperationState());
    const TacticalDrillActSelectionState* acts =
        drill ? As<TacticalDrillActSelectionState>(drill->GetCurrentState()) : nullptr;
    return acts ? acts->CurrentActData : nullptr;
}

// Checks neither the cadet mode nor which menu is open, so an id alone does not prove that the
// character screen is showing.
std::string TutorialHelper::TryGetCurrentCadetSelectedCharacterId() {
    const Ref<CadetMenuHandler> cadet = TryGetLoadedLobbyState() ? TryGetCadetMenuHandler() : nullptr;
    return cadet ? cadet->SelectedCharacterId() : std::string();
}

// Goes two states deep, from the bond tab to its partner selection. Despite the name, the result
// is a world position and not a transform.
std::optional<Vector3> TutorialHelper::TryGetBondCharacterSelectionNodeTransformByIndex(int index) {
    const Ref<CadetMenuHandler> cadet = TryGetLoadedLobbyState() ? TryGetCadetMenuHandler() : nullptr;
    const CharacterBondInfoState* bond = cadet ? As<CharacterBondInfoState>(cadet->GetCurrentState()) : nullptr;
    const CharacterBondPartnerSelectionState* selection =
        bond ? As<CharacterBondPartnerSelectionState>(bond->GetCurrentState()) : nullptr;
    Vector3 worldPos(0);
    // The index is not checked here. A failed lookup gives nullopt, so the zero that worldPos
    // starts with never passes for a position.
    if (!selection || !selection->TryGetCharacterSelectionNodeWorldPositionByIndex(index, worldPos))
        return std::nullopt;
    return worldPos;
}

// True means that the bond tab is up or has just been asked for, so a caller that needs the tab
// itself should still wait for its state.
bool TutorialHelper::ReturnToCadetBondTab() {
    const Ref<CadetMenuHandler> cadet = TryGetLoadedLobbyState() ? TryGetCadetMenuHandler() : nullptr;
    const Ref<CadetMenuVisualizer> menu = cadet ? cadet->GetCadetMenuVisualizer() : nullptr;
    // Other cadet modes are refused, as the tab belongs to the player's own characters.
    if (!menu || cadet->CurrentCadetMode() != CadetMode::Player)
        return false;
    // Pressing only when another tab is current makes repeated calls harmless once the bond tab is
    // up.
    if (!As<CharacterBondInfoState>(cadet->GetCurrentState()))
        menu->EventBondInfoButtonPressed();
    return true;
}

const RectTransform* TutorialHelper::TryGetCadetCharacterSelectNode(const std::string& characterId) {
    const Ref<CadetMenuHandler> cadet = TryGetLoadedLobbyState() ? TryGetCadetMenuHandler() : nullptr;
    const Ref<CadetMenuVisualizer> menu = cadet ? cadet->GetCadetMenuVisualizer() : nullptr;
    if (!menu || !menu->PlayerPanel())
        return nullptr;
    // A tile can exist while hidden, so a matching id is not enough; a hidden match is passed over
    // and the search goes on. The pointer refers to a live widget, so ask again instead of keeping
    // it.
    for (const Ref<UICharacterSelectNode>& node : menu->PlayerPanel()->CharacterSelectNodes())
        if (node && node->CharacterID() == characterId && node->GetSceneObject()->IsActiveInHierarchy())
            return RectTransform::Of(node.Get());
    return nullptr;
}

bool TutorialHelper::IsCadetLevelUpDotShown() {
    const Ref<CadetMenuHandler> cadet = TryGetLoadedLobbyState() ? TryGetCadetMenuHandler() : nullptr;
    // Looks at the tab that is current now, so false can mean either no dot or another tab.
    const CharacterStatInfoState* stats = cadet && cadet->GetSubstateController()
                                              ? As<CharacterStatInfoState>(cadet->GetSubstateController()->CurrentTab())
                                              : nullptr;
    const CharacterStatInfoVisualizer* visualizer = stats ? stats->Visualizer().Get() : nullptr;
    const Ref<UIPlayerCharacterStatInfoPanel> page = visualizer ? visualizer->PlayerPanel() : nullptr;
    return page && page->DefaultPanel() && page->DefaultPanel()->IsLevelUpDotShown();
}

// Returns the rectangle of the node's button, not of the whole node.
const RectTransform* TutorialHelper::TryGetMainStoryChapterButton(const std::string& chapterId) {
    const MainStoryState* story = As<MainStoryState>(CurrentLoadedOperationState());
    const MainStoryVisualizer* visualizer = story ? story->GetMainStoryVisualizer().Get() : nullptr;
    const Ref<UIMainStory> page = visualizer ? visualizer->Page() : nullptr;
    if (!page)
        return nullptr;
    // The id, the visibility and the button are tested together, so a node without a button is
    // skipped like a hidden one.
    for (const Ref<UIChapterNode>& node : page->ChapterNodes())
        if (node && node->ChapterId() == chapterId && node->IsActiveInHierarchy() && node->ChapterButton())
            return RectTransform::Of(node->ChapterButton().Get());
    return nullptr;
}

const RectTransform* TutorialHelper::TryGetMainStoryActEnterButton(const std::string& actId) {
    const MainStoryState* story = As<MainStoryState>(CurrentLoadedOperationState());
    const MainStoryVisualizer* visualizer = story ? story->GetMainStoryVisualizer().Get() : nullptr;
    const Ref<UIMainStory> page = visualizer ? visualizer->Page() : nullptr;
    if (!page)
        return nullptr;
    // Act nodes are judged by their own IsShown, where chapter nodes are judged by being active in
    // the hierarchy.
    for (const Ref<UIStoryActNode>& node : page->ActNodes())
        if (node && node->ActId() == actId && node->IsShown() && node->EnterButton())
            return RectTransform::Of(node->EnterButton().Get());
    return nullptr;
}

const RectTransform* TutorialHelper::TryGetRecruitmentResultOKButton() {
    const Ref<LobbyState> lobby = TryGetLoadedLobbyState();
    const RecruitmentMenuState* recruitment = lobby ? As<RecruitmentMenuState>(lobby->GetCurrentState()) : nullptr;
    const RecruitmentVisualizer* visualizer = recruitment ? recruitment->RecruitmentVisualizer().Get() : nullptr;
    // The result's buttons sit on an overlay canvas of their own, so the walk leaves the
    // recruitment visualizer here and not through the main panel.
    const Ref<UIRecruitmentResultOverlayCanvas> overlay = visualizer ? visualizer->OverlayCanvas() : nullptr;
    const Ref<UIRecruitmentResultButtonPanel> panel = overlay ? overlay->ResultButtonPanel() : nullptr;
    const Ref<GameButton> ok = panel ? panel->OKButton() : nullptr;
    // The button can exist while a hidden parent keeps it off the screen, so the whole hierarchy
    // has to be active.
    if (!ok || !ok->GetSceneObject()->IsActiveInHierarchy())
        return nullptr;
    return RectTransform::Of(ok.Get());
}

// The header bar belongs to the lobby and not to one menu, so this works whichever menu is
// current.
Ref<SceneObject> TutorialHelper::TryGetHeaderBarCurrencies() {
    const Ref<LobbyState> lobby = TryGetLoadedLobbyState();
    const HeaderBarHandler* handler = lobby ? lobby->GetHeaderBarHandler().Get() : nullptr;
    const Ref<HeaderBarVisualizer> visualizer = handler ? handler->HeaderBarVisualizer() : nullptr;
    const Ref<UIHeaderBarPage> page = visualizer ? visualizer->HeaderBarPage() : nullptr;
    const Ref<UIHeaderBarPanel> panel = page ? page->HeaderBarPanel() : nullptr;
    const Ref<UICurrencyPanel> currencies = panel ? panel->CurrencyPanel() : nullptr;
    if (!currencies || !currencies->GetSceneObject()->IsActiveInHierarchy())
        return nullptr;
    return currencies->GetSceneObject();
}

const LocalizedText* TutorialHelper::TryGetRecruitmentRollButtonLabel(int buttonPos) {
    const Ref<LobbyState> lobby = TryGetLoadedLobbyState();
    const RecruitmentMenuState* recruitment = lobby ? As<RecruitmentMenuState>(lobby->GetCurrentState()) : nullptr;
    const RecruitmentMainVisualizer* visualizer =
        recruitment ? recruitment->RecruitmentMainVisualizer().Get() : nullptr;
    const Ref<UIRecruitMainPanel> panel = visualizer ? visualizer->Panel() : nullptr;
    if (!panel)
        return nullptr;
    // The casts give both banners one common type, which the braced list needs in order to be
    // looped over. The main banner comes first and so wins if both are active.
    for (const UIBaseRecruitmentBanner* banner :
         {static_cast<const UIBaseRecruitmentBanner*>(panel->MainBanner().Get()),
          static_cast<const UIBaseRecruitmentBanner*>(panel->BeginnerBanner().Get())}) {
        // A missing or hidden banner is skipped and does not end the search, so the beginner
        // banner still gets its turn.
        if (!banner || !banner->GetSceneObject()->IsActiveInHierarchy())
            continue;
        // If the active main banner has no shown button at position 1, say, the loop ends and the
        // beginner banner is searched for position 1. The text is tested as well, because the
        // label is read from it.
        for (const Ref<UIRecruitmentRollButton>& roll : banner->RollButtons())
            if (roll && roll->ButtonPos() == buttonPos && roll->GetSceneObject()->IsActiveInHierarchy() &&
                roll->Button() && roll->Button()->ShownButtonText())
                return roll->Button()->ShownButtonText()->GetComponent<LocalizedText>().Get();
    }
    return nullptr;
}

std::optional<TutorialHelper::BlitzScoreInfo> TutorialHelper::TryGetPlayerBlitzScoreInfoFromOperationSelectionState() {
    const OperationSelectionState* selection = As<OperationSelectionState>(CurrentLoadedOperationState());
    if (!selection)
        return std::nullopt;
    // Here the reward flag is a real answer from the selection state, unlike in the query on the
    // blitz state.
    return BlitzScoreInfo{selection->BlitzScore(), selection->BlitzRank(),
                          selection->IsPreviousSeasonRewardClaimable()};
}

const UIOperationButton* TutorialHelper::TryGetOperationModeCard(GameModeEnum gameMode) {
    const OperationSelectionState* selection = As<OperationSelectionState>(CurrentLoadedOperationState());
    const Ref<OperationMenuVisualizer> view = selection ? selection->GetOperationMenuVisualizer() : nullptr;
    const Ref<UIOperationMenuPanel> panel = view ? view->Panel() : nullptr;
    const Ref<UIAssaultPanel> assault = panel ? panel->AssaultPanel() : nullptr;
    // Each case below reads from this panel, so its absence has to end the call before the switch.
    if (!assault)
        return nullptr;
    // Three modes have a card here. A new card needs its own case, or its mode falls through to
    // null.
    switch (gameMode) {
    case GameModeEnum::Blitz: return assault->BlitzButton().Get();
    case GameModeEnum::TacticalDrill: return assault->TacticalDrillsButton().Get();
    case GameModeEnum::AnimaHarvest: return assault->AnimaHarvestButton().Get();
    default: return nullptr;
    }
}

std::optional<TutorialHelper::BlitzScoreInfo> TutorialHelper::TryGetPlayerBlitzScoreInfoFromOperationBlitzState() {
    const OperationBlitzState* blitz = As<OperationBlitzState>(CurrentLoadedOperationState());
    if (!blitz)
        return std::nullopt;
    // The blitz state is not asked about last season's reward. The false is a fixed filler, so
    // take that flag from the operation selection query.
    return BlitzScoreInfo{blitz->CurrentTotalScore(), blitz->CurrentRank(), false};
}

// Unlike the other value queries, this one does not wait for the lobby to finish loading.
std::optional<std::vector<Shared<BaseFriendModel>>> TutorialHelper::TryGetFriendPactMemberModels() {
    const Ref<LobbyState> lobby = TryGetLobbyState();
    // Points at the lobby's Owned so that ownership stays where it is. That takes two tests below:
    // the pointer for the lobby, and what it points at for the handler.
    const Owned<SquadMenuHandler>* squad = lobby ? &lobby->GetSquadMenuHandler() : nullptr;
    const SquadMenuPactMemberSubstate* pact =
        squad && *squad ? As<SquadMenuPactMemberSubstate>((*squad)->GetCurrentSquadState()) : nullptr;
    // A missing lookup gives nullopt, which keeps "not known" apart from the empty list of a
    // lookup with no friends in it.
    if (!pact || !pact->FriendModelLookup())
        return std::nullopt;
    // Copies the shared pointers in the lookup's order, so the caller's list keeps the models
    // alive even if the lookup changes.
    std::vector<Shared<BaseFriendModel>> models;
    for (const auto& [id, model] : *pact->FriendModelLookup())
        models.push_back(model);
    return models;
}

// Asks the shared manager and not a menu state, so it does not depend on the screen that is open.
Shared<BlitzModel> TutorialHelper::TryGetPlayerBlitzModel() {
    const Ref<BlitzManager> blitz = SharedContext::Get<BlitzManager>();
    return blitz ? blitz->GetPlayerBlitzModel() : nullptr;
}

std::array<Shared<SquadInfo>, TutorialHelper::MAX_BLITZ_SQUAD_AMOUNT> TutorialHelper::GetBlitzSquadInfos() {
    // The entries start empty, so the early return still hands back a full array of two empty
    // squads.
    std::array<Shared<SquadInfo>, MAX_BLITZ_SQUAD_AMOUNT> squads;
    const Ref<GameController> game = SharedContext::Get<GameController>();
    if (!game || !game->GetSquadManager())
        return squads;
    // The position in the array is the squad's index. If only squad 1 exists, entry 0 stays empty
    // and squad 1 is not moved up.
    for (int index = 0; index < MAX_BLITZ_SQUAD_AMOUNT; ++index)
        squads[index] = game->GetSquadManager()->TryGetSquadInfo(SquadTypeEnum::Blitz, index);
    return squads;
}

std::vector<std::string> TutorialHelper::GetNonDefaultCharacters() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    // The player data has to pass this check before UserData is read. Until then the list is
    // empty, just as it is for a player who owns only default characters.
    if (!game || !game->GetUserDataManager() || !game->GetUserDataManager()->VerifyPlayerData())
        return {};
    const Shared<GameConfig>& config = game->GetGameDataManager()->GetGameConfig();
    std::vector<std::string> ids;
    for (const auto& [id, character] : game->GetUserDataManager()->UserData().GetPlayerCharacter().OwnedCharacters()) {
        // With A, B and C owned and A a default, the list is B, C. With no config nothing counts
        // as a default, and it is A, B, C.
        if ((!config || !Contains(config->DefaultCharacters, id)) && !Contains(ids, id))
            ids.push_back(id);
    }
    return ids;
}

std::optional<std::string> TutorialHelper::GetNonDefaultCharacter() {
    std::vector<std::string> ids = GetNonDefaultCharacters();
    if (ids.empty())
        return std::nullopt;
    // front() returns a reference, so without the move the string would be copied out of a vector
    // that is about to be destroyed.
    return std::move(ids.front());
}

// Doubles both sides and keeps the proportions: 100 by 60 becomes 200 by 120, so the result is
// square only for a square rectangle.
Vector2 TutorialHelper::ConvertToSquareHighlightSize(const RectTransform& rectTransform) {
    return rectTransform.Size() * SQUARE_HIGHLIGHT_FACTOR;
}

// On a 1920 by 1080 screen with a canvas scale of 2, a centre at (1160, 640) gives ((1160 - 960) /
// 2, (640 - 540) / 2), which is (100, 50).
Vector3 TutorialHelper::ConvertToSquareHighlightPosition(const RectTransform* rectTransform, Vector2 canvasScale) {
    Vector3 center(0);
    // A null rectangle is accepted and leaves the centre at zero, which on that same screen comes
    // out as (-480, -270) and not as the middle.
    if (rectTransform) {
        for (const Vector3& corner : rectTransform->WorldCorners())
            center += corner;
        // The mean of the four corners is the centre wherever the rectangle's pivot lies.
        center /= 4.0f;
    }
    const Vector2 screen = Service<Screen>().Size();
    // Subtracting half the screen size takes the corners to be in screen pixels. Both scale
    // components are divisors and must not be zero; z passes through unscaled.
    return {(center.x - screen.x * 0.5f) / canvasScale.x, (center.y - screen.y * 0.5f) / canvasScale.y, center.z};
}

} // namespace pellinor
