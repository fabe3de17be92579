/*
 * Connects the exploration code to the lobby's main menu page: clicks on the page come out as this
 * class's events, and show, hide and populate calls go in. The page is fetched anew through
 * MainMenuPanel() in each call and may be absent, in which case the call does nothing or returns
 * an empty result. Subscribe and Unsubscribe form a pair guarded by HasSubscribed(). Icon atlases
 * are preloaded apart from the page, under a Guid that the caller keeps and hands back to release
 * them.
 */
#include "game/exploration/visualizers/exploration_visualizer.h"

#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/exploration/exploration_controller.h"
#include "game/exploration/hangout_models.h"
#include "game/exploration/visualizers/character_hangout_info_ui_model_converter.h"
#include "game/exploration/widgets/ui_exploration_widgets.h"
#include "game/foundation/logging.h"
#include "game/lobby/widgets/ui_main_menu.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

// Both names are read once from the enum records and stay constant; every node built in
// PopulateHangoutCharacterPanel gets the same two.
ExplorationVisualizer::ExplorationVisualizer()
    : HANGOUT_ATLAS_NAME(UISpriteAtlasEnum(UISpriteAtlasEnum::HangoutAtlas)->AtlasName),
      HANGOUT_AVAILABLE_EMOJI_NAME(EmojiTypeEnum(EmojiTypeEnum::Ellipsis)->SpriteIconName) {}

void ExplorationVisualizer::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("ExplorationVisualizer| {}", message));
}

// The guard keeps a second call from adding the relays twice. The base class subscribes first, and
// this class's relays follow only if the page exists.
void ExplorationVisualizer::Subscribe() {
    if (HasSubscribed())
        return;
    LobbyMainVisualizer::Subscribe();
    const Ref<UIMainMenu> page = MainMenuPanel();
    if (!page)
        return;
    page->EventHangoutButtonClicked.Relay(this, EventHangoutButtonClicked);
    page->EventShowHideButtonClicked.Relay(this, EventShowHideButtonClicked);
    page->EventHangoutPanelCharacterNodeClicked.Relay(this, EventHangoutPanelCharacterNodeClicked);
    page->EventLobbyButtonClicked.Relay(this, EventLobbyButtonClicked);
}

// Undoes Subscribe in reverse order, with the relays of this class first and the base class last.
// Each event relayed in Subscribe needs its Remove here.
void ExplorationVisualizer::Unsubscribe() {
    if (!HasSubscribed())
        return;
    if (const Ref<UIMainMenu> page = MainMenuPanel()) {
        page->EventHangoutButtonClicked.Remove(this);
        page->EventShowHideButtonClicked.Remove(this);
        page->EventHangoutPanelCharacterNodeClicked.Remove(this);
        page->EventLobbyButtonClicked.Remove(this);
    }
    LobbyMainVisualizer::Unsubscribe();
}

// Like the other forwarding methods below, this keeps no record of the request: a call made while
// the page is absent is dropped, not carried out later.
void ExplorationVisualizer::ShowHeadquarterPanel() {
    if (const Ref<UIMainMenu> page = MainMenuPanel())
        page->ShowHeadquarterPanel();
}

std::vector<Ref<RectTransform>> ExplorationVisualizer::HeadquarterCoveringRects() const {
    const Ref<UIMainMenu> page = MainMenuPanel();
    return page ? page->HeadquarterCoveringRects() : std::vector<Ref<RectTransform>>{};
}

void ExplorationVisualizer::ShowHangoutCharacterPanel() {
    if (const Ref<UIMainMenu> page = MainMenuPanel())
        page->ShowHangoutCharacterPanel();
}

void ExplorationVisualizer::HideHangoutCharacterPanel() {
    if (const Ref<UIMainMenu> page = MainMenuPanel())
        page->HideHangoutCharacterPanel();
}

void ExplorationVisualizer::ShowHangoutButton() {
    if (const Ref<UIMainMenu> page = MainMenuPanel())
        page->ShowHangoutButton();
}

void ExplorationVisualizer::HideHangoutButton() {
    if (const Ref<UIMainMenu> page = MainMenuPanel())
        page->HideHangoutButton();
}

// DeselectedHangoutCharacter comes through here with -1, so the panel receives that value as the
// sign for no selection.
void ExplorationVisualizer::SetSelectedHangoutCharacter(int index) {
    if (const Ref<UIMainMenu> page = MainMenuPanel())
        page->HangoutCharacterPanel()->SetSelectedHangoutCharacterNodes(index);
}

void ExplorationVisualizer::ResetJoystick() {
    if (const Ref<UIMainMenu> page = MainMenuPanel())
        page->ResetJoystick();
}

// The returned object belongs to the page, and it is null without one, so callers have to test it.
SceneObject* ExplorationVisualizer::GetGraphicRaycaster() const {
    const Ref<UIMainMenu> page = MainMenuPanel();
    return page ? page->GetSceneObject() : nullptr;
}

void ExplorationVisualizer::PopulateHangoutCharacterPanel(const std::vector<HangoutCharacterInfoModel>& infos) {
    const Ref<UIMainMenu> page = MainMenuPanel();
    if (!page)
        return;
    std::vector<UIHangoutCharacterModel> models;
    // Characters without icon data are left out, which moves the later ones up: if the second of
    // three is missing, the third lands at position 1 of models, not 2.
    for (const HangoutCharacterInfoModel& info : infos) {
        const std::optional<CharacterIconAssetData> icon =
            CharacterHelper::TryGetCharacterIconAssetData(info.CharacterId);
        if (!icon) {
            LogError(fmt::format("PopulateHangoutCharacterPanel: Unable to get character icon asset data for "
                                 "characterId <{}>.",
                                 info.CharacterId));
            continue;
        }
        models.push_back({info.CharacterId, CharacterHangoutInfoUIModelConverter::ToIconModel(*icon),
                          HANGOUT_ATLAS_NAME, HANGOUT_AVAILABLE_EMOJI_NAME, info.IsHangoutAvailable});
    }
    page->PopulateHangoutCharacterPanel(models);
    // An index selected before refers to the former nodes, so the selection is cleared once the
    // new ones are in place.
    DeselectedHangoutCharacter();
}

void ExplorationVisualizer::ForceUpdateHangoutCharacterPanelStatus(bool isShow) {
    if (const Ref<UIMainMenu> page = MainMenuPanel())
        page->ForceUpdateHangoutCharacterPanelStatus(isShow);
}

// Returns the Guid that UnPreloadAtlas needs to release this preload, so the caller must keep it.
// IDs without asset data are logged and passed over, and the remaining atlases are still
// requested.
Guid ExplorationVisualizer::PreloadAtlas(const std::vector<std::string>& characterIds, Callback<> callback) {
    std::vector<std::string> atlases;
    for (const std::string& id : characterIds) {
        const Shared<PlayableCharacterAssetData> asset =
            gameDataManager ? gameDataManager->TryGetPlayableCharacterAssetData(id) : nullptr;
        if (!asset) {
            LogError(fmt::format("GetAtlasToPreload: game data doesn't contain asset data for characterId : {}", id));
            continue;
        }
        // Characters can share an atlas, so each name is requested once: atlases A, B, A give the
        // list A, B.
        if (std::ranges::find(atlases, asset->CharacterIconAtlas) == atlases.end())
            atlases.push_back(asset->CharacterIconAtlas);
    }
    return UISimpleAtlasSpriteHelper::PreloadAtlases(atlases, std::move(callback));
}

void ExplorationVisualizer::UnPreloadAtlas(Guid id) {
    // An empty Guid stands for no preload held, so callers can pass their stored id without
    // testing it first.
    if (id != Guid::Empty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(id);
}

} // namespace pellinor
