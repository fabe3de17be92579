// The lobby character: its art and voice, its lines when tapped, and the popup that changes it.

#include "engine/core/random.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/dialog_data.h"
#include "game/lobby/lobby_controller.h"
#include "game/lobby/states/main_menu_state.h"
#include "game/lobby/visualizers/main_menu_visualizer.h"
#include "game/services/sound/game_data_sound_manager.h"

namespace pellinor {

// Copies the player's saved id before loading starts. An empty id stays empty in lobbyCharacterId
// even though a default character is then shown, so later comparisons with the player data are
// made between the two raw ids.
void MainMenuState::SetUpLobbyCharacterComponents() {
    lobbyCharacterId = userDataManager->UserData().GetPlayerData().ExplorationCharacterId();
    LoadLobbyCharacterComponents(lobbyCharacterId);
}

void MainMenuState::LoadLobbyCharacterComponents(const std::string& characterId) {
    // The fallback applies to this load alone; the art, the background and the voices are all
    // fetched for the id chosen here.
    const std::string shownId =
        characterId.empty() ? gameDataManager->GetGameConfig()->DefaultExplorationCharacterId : characterId;
    loadLobbyCharacterRoutine.Restart(LoadLobbyCharacterComponentsRoutine(shownId));
}

Routine MainMenuState::LoadLobbyCharacterComponentsRoutine(std::string characterId) {
    // Lowered for the whole load, so IsMainMenuUILoadCompleted answers false again while a changed
    // character is coming in.
    isLobbyCharacterComponentsLoadCompleted = false;
    mainMenuVisualizer->PopulateLobbyBG(characterId);
    // Shared, because a restarted routine leaves its callbacks behind.
    const Shared<bool> isSplashArtDone = MakeShared<bool>(false);
    // Both flags exist before either load starts, because LoadLobbyVO can call back before it
    // returns.
    const Shared<bool> isVoiceDone = MakeShared<bool>(false);
    mainMenuVisualizer->SpawnSplashArt(characterId, Bind(this, [isSplashArtDone] { *isSplashArtDone = true; }));
    LoadLobbyVO(characterId, Bind(this, [isVoiceDone] { *isVoiceDone = true; }));
    // The art and the voices may finish in either order; a callback that never came would hold the
    // routine, and the loading screen, here.
    co_await WaitUntil([isSplashArtDone, isVoiceDone] { return *isSplashArtDone && *isVoiceDone; });
    isLobbyCharacterComponentsLoadCompleted = true;
    // A confirmed change leaves its popup open, and it is closed here once the new character has
    // loaded.
    mainMenuVisualizer->HideCharacterSelectPopup();
    HideLoadingScreen();
}

void MainMenuState::LoadLobbyVO(const std::string& characterId, Callback<> callback) {
    // Has to come before the new load, which overwrites the only id by which the previous voices
    // can be released.
    UnloadLobbyVO();
    SetUpLobbyDialogData(characterId);
    // A set, so a voice shared by several lines is requested once.
    Set<std::string> voiceIds;
    for (const auto& [key, voiceId] : *dialogLocalizationKeyToVOIdMapper)
        voiceIds.insert(voiceId);
    // With nothing to load, the callback is run at once so that the waiting routine can go on;
    // lobbyVOLoadId stays empty.
    if (voiceIds.empty()) {
        callback();
        return;
    }
    lobbyVOLoadId = gameDataSoundManager->LoadSoundId(std::move(voiceIds), std::move(callback));
}

void MainMenuState::SetUpLobbyDialogData(const std::string& characterId) {
    // Emptied before the lookup, so a character without dialog data ends up with no lines instead
    // of keeping the previous character's, and LoadLobbyVO can read the map either way.
    dialogLocalizationKeyToVOIdMapper.emplace();
    const Shared<LobbyCharacterDialogData> dialog = gameDataManager->TryGetLobbyCharacterDialogData(characterId);
    if (!dialog) {
        LogError(fmt::format("{}|{}: Unable to find dialog data for character {}.", ClassName(), "SetUpLobbyDialogData",
                             characterId));
        return;
    }
    cachedDialogSide = dialog->DialogSide;
    for (size_t index = 0; index < dialog->DialogLocalizationKeys.size(); ++index) {
        // Lines and voices are paired by position. With three keys and two voices, indexes 0 and 1
        // are kept and the third line is dropped, so it is never drawn.
        if (index >= dialog->DialogVOIds.size()) {
            LogError(fmt::format("{}|{}: Dialog data for character {} doesn't contain VO Id for dialog at index {}.",
                                 ClassName(), "SetUpLobbyDialogData", characterId, index));
            break;
        }
        (*dialogLocalizationKeyToVOIdMapper)[dialog->DialogLocalizationKeys[index]] = dialog->DialogVOIds[index];
    }
}

// An empty id means that nothing is loaded, which makes repeated calls harmless. The id is reset
// even if the sound manager is already gone.
void MainMenuState::UnloadLobbyVO() {
    if (lobbyVOLoadId == Guid::Empty())
        return;
    if (gameDataSoundManager)
        gameDataSoundManager->UnloadSoundId(lobbyVOLoadId);
    lobbyVOLoadId = Guid::Empty();
}

void MainMenuState::OnInteractionButtonClicked() {
    if (isShowingLobbyDialog)
        return;
    showLobbyDialogRoutine.Restart(ShowLobbyDialogRoutine());
}

// The line just shown is left out of the draw, so that no line plays twice in a row; a character with a single line
// repeats it, and one with none says nothing and leaves the next tap free.
Routine MainMenuState::ShowLobbyDialogRoutine() {
    if (!dialogLocalizationKeyToVOIdMapper) {
        LogError(
            fmt::format("{}|{}: Unable to show lobby dialog for character {} due to cached dialog data being null.",
                        ClassName(), "ShowLobbyDialogRoutine", lobbyCharacterId));
        co_return;
    }
    std::vector<std::pair<std::string, std::string>> candidates;
    // With lines a, b and c and b shown last, the draw is between a and c.
    for (const auto& [key, voiceId] : *dialogLocalizationKeyToVOIdMapper)
        if (key != latestLobbyDialogLocalizationKey)
            candidates.emplace_back(key, voiceId);
    if (candidates.empty() && !dialogLocalizationKeyToVOIdMapper->empty())
        candidates.emplace_back(*dialogLocalizationKeyToVOIdMapper->begin());
    if (candidates.empty())
        co_return;
    // Raised only once a line is certain to be shown, since OnInteractionButtonClicked ignores
    // taps until it is lowered at the end.
    isShowingLobbyDialog = true;
    const auto [key, voiceId] = candidates.at(Random::Index(candidates.size()));
    latestLobbyDialogLocalizationKey = key;
    mainMenuVisualizer->ShowDialogNode(cachedDialogSide);
    // The voice starts before the text is awaited, so the two overlap. If the text takes 3 seconds
    // and the voice 5, the node hides after about 7. Without a playing voice, only the text and
    // the delay count.
    const std::optional<PlaySoundResult> voice = gameDataSoundManager->StartPlay(voiceId, true, false, false);
    co_await mainMenuVisualizer->ShowLobbyDialogRoutine(key);
    co_await WaitWhile([&voice] { return voice && voice->IsPlaying(); });
    co_await WaitSeconds(HIDE_DIALOG_DELAY_TIME);
    mainMenuVisualizer->HideDialogNode();
    isShowingLobbyDialog = false;
}

void MainMenuState::OnChangeCharacterButtonClicked() {
    // Forgets a pick that was never confirmed, so confirming without a new pick does nothing.
    selectedCharacterId.clear();
    const std::vector<Shared<PlayerCharacterModel>> owned =
        userDataManager->UserData().GetPlayerCharacter().OwnedCharacters().Values();
    cachedOwnedCharacterIds = mainMenuVisualizer->PopulateCharacterSelectPopup(lobbyCharacterId, owned);
    mainMenuVisualizer->ShowCharacterSelectPopup();
}

// The popup leaves out the characters that have no art, so a node's index is read against the nodes it shows.
void MainMenuState::OnChangeCharacterNodeClicked(int index) {
    if (index < 0 || index >= Count(cachedOwnedCharacterIds)) {
        LogError("OnChangeCharacterNodeClicked: cachedOwnedCharacters is null or index is out of range");
        return;
    }
    // Read before the popup is filled again below, which replaces the list that the index refers
    // to.
    selectedCharacterId = cachedOwnedCharacterIds[index];
    const std::vector<Shared<PlayerCharacterModel>> owned =
        userDataManager->UserData().GetPlayerCharacter().OwnedCharacters().Values();
    cachedOwnedCharacterIds = mainMenuVisualizer->PopulateCharacterSelectPopup(selectedCharacterId, owned);
}

void MainMenuState::OnChangeCharacterConfirmButtonClicked() {
    if (selectedCharacterId.empty() || selectedCharacterId == lobbyCharacterId || !lobbyController)
        return;
    // lobbyCharacterId is left alone here; it changes only when OnExplorationCharacterUpdated
    // finds a different id in the player data.
    lobbyController->UpdateExplorationCharacter(selectedCharacterId);
    ShowLoadingScreen();
}

void MainMenuState::OnChangeCharacterCloseButtonClicked() {
    mainMenuVisualizer->HideCharacterSelectPopup();
}

// A change that the backend refused leaves the character as it was: the popup stays, and the loading screen that the
// confirmation put up comes down.
void MainMenuState::OnExplorationCharacterUpdated() {
    // With A shown, a player data id of B starts the load of B, whose routine takes the loading
    // screen down; an id that is still A means there is nothing to load.
    if (userDataManager->UserData().GetPlayerData().ExplorationCharacterId() != lobbyCharacterId) {
        SetUpLobbyCharacterComponents();
        return;
    }
    HideLoadingScreen();
}

} // namespace pellinor
