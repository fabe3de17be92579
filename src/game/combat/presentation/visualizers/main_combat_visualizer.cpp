/*
 * Loads the combat page with its two canvases, passes battle state to their widgets and sends
 * their button events on as its own. LoadUIMainCombat runs the chain as one routine: canvases,
 * page, skill gauges, event relays, then the completion callback. The other methods fill or change
 * what is loaded, and many do nothing while there is no page. Two flags let the start sequence run
 * once per load. ReleaseUIMainCombat gives back the page and canvases, while the gauges are kept
 * until Dispose or until a new load replaces them.
 */
#include "game/combat/presentation/visualizers/main_combat_visualizer.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/service.h"
#include "game/backend/models/squad_models.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/presentation/input/ui_machina_skill_panel.h"
#include "game/combat/presentation/pause/ui_pause_popup_panel.h"
#include "game/combat/presentation/widgets/ui_main_combat_controls.h"
#include "game/combat/skills/handlers/machina_skill_status_model.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/sound_data.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/scene/camera_helper.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"
#include "game/ui/text_style_utilities.h"

#include <cmath>

#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("{0}| ", "MainCombatVisualizer").On(LogChannel::All);
// The loading and portrait lines name the visualizer and the operation as "[MainCombatVisualizer].Operation: ...".
constexpr Logger MEMBER_LOG = Logger("[MainCombatVisualizer].").On(LogChannel::All);

// The type in front keeps several kinds of gauge for one character apart in the same map: type
// "Flash" and character "c01" give "Flash:c01". Storing and finding a gauge must both build the
// key here.
std::string GaugeKeyOf(std::string_view type, std::string_view characterId) {
    return fmt::format("{}:{}", type, characterId);
}

} // namespace

// Has to run before a load. Without the data and asset managers no gauges are loaded, and without
// the controller the skill input gets no raycaster; the methods test for each instead of failing.
void MainCombatVisualizer::Init() {
    gameplayController = SharedContext::Get<GameplayController>();
    assetManager = SharedContext::Get<AssetManager>();
    gameDataManager = SharedContext::Get<GameDataManager>();
}

void MainCombatVisualizer::Dispose() {
    Unsubscribe();
    // The gauges hang under the page's icons, so they are released while the page is still there.
    for (const auto& [key, handle] : skillGuageLookUp)
        if (handle)
            handle->Release();
    skillGuageLookUp.clear();
    // A battle left while its combat screen is still on the way has none to close, which is no fault.
    ReleaseUIMainCombat();
    hasUIMainCombat = false;
    // From here on GetUICharacterFlashSkillParams returns only empty entries.
    gameplayController = nullptr;
}

void MainCombatVisualizer::LoadUIMainCombat(RequiredComponentDataContainer dataContainer,
                                            Callback<Ref<UIMainCombat>> onLoadCompleted, Callback<> onLoadFailed) {
    loadMainCombatRoutine.Restart(
        LoadMainCombatProcess(std::move(dataContainer), std::move(onLoadCompleted), std::move(onLoadFailed)));
}

// Ends in onLoadFailed when a canvas or the page cannot come and in onLoadCompleted when all is
// ready. Neither is called when a page is already there or on its way, or when the routine is
// stopped. The parameters are taken by value because the routine goes on after its caller has
// returned.
Routine MainCombatVisualizer::LoadMainCombatProcess(RequiredComponentDataContainer dataContainer,
                                                    Callback<Ref<UIMainCombat>> onLoadCompleted,
                                                    Callback<> onLoadFailed) {
    // OnCanvasLoadFailed only sets this flag, so a failure left from an earlier attempt would end
    // this one.
    hasLoadFailed = false;
    co_await LoadCanvasProcess();
    if (hasLoadFailed) {
        if (onLoadFailed)
            onLoadFailed();
        co_return;
    }
    // LoadCanvasProcess answers a repeated request with a log line and no failure, so such a
    // request comes this far and has to be stopped here, before it loads the page again.
    if (isLoadingMainCombat || hasUIMainCombat) {
        MEMBER_LOG.Error("LoadUIMainCombatProcess: Main Combat UI has been loaded, can't perform load "
                         "process");
        co_return;
    }
    isLoadingMainCombat = true;
    // No success callback is needed: the wait below ends either way, and the reference then tells
    // success from failure.
    uiMainCombat.Load(UIPageEnum::MainCombat, {}, Bind(this, &MainCombatVisualizer::OnMainCombatPageFailed));
    co_await WaitUntil([this] { return !uiMainCombat.IsLoading(); });
    if (!uiMainCombat) {
        // A page that cannot come leaves the battle through its load error instead of waiting for ever.
        isLoadingMainCombat = false;
        LOG.Error("LoadUIMainCombat: Loading process is completed but the result is null");
        if (onLoadFailed)
            onLoadFailed();
        co_return;
    }
    // Set before the gauges load, so GetUIMainCombat and the start sequence can already use the
    // page while the gauges are on their way.
    hasUIMainCombat = true;
    uiMainCombat->Initialize();
    // The gauges are created under the page's flash skill icons, so the page has to come first.
    // Character i gets icon i.
    co_await LoadSkillGuages(std::string(GAMEPLAY_SKILL_GUAGE_TYPE), dataContainer.Characters,
                             uiMainCombat->UIFlashSkillPanel()->FlashSkills());
    isLoadingMainCombat = false;
    // Relayed only now, so a click during the gauge load reaches no listener, yet before the
    // callback, so the caller finds the events working.
    Subscribe();
    if (onLoadCompleted)
        onLoadCompleted(uiMainCombat.Get());
}

Routine MainCombatVisualizer::LoadCanvasProcess() {
    // Testing the first canvas is enough, because both are started together and released together.
    if (uiGameplayCanvas.IsLoaded() || uiGameplayCanvas.IsLoading()) {
        MEMBER_LOG.Error("LoadCanvasProcess: Gameplay Canvas has been loaded, can't perform load "
                         "process");
        co_return;
    }
    uiGameplayCanvas.Load(UIPageEnum::GameplayCanvas,
                          Bind(this,
                               [this] {
                                   if (const Ref<Camera> camera =
                                           CameraHelper::TryGetOverlayCamera(OverlayCameraType::UI))
                                       uiGameplayCanvas->SetRenderCamera(camera.Get());
                                   else
                                       LOG.Error("LoadCanvasProcess: Can't get ui camera for gameplay canvas");
                               }),
                          Bind(this, &MainCombatVisualizer::OnCanvasLoadFailed));
    uiGameplayOverlayCanvas.Load(UIPageEnum::GameplayOverlayCanvas,
                                 Bind(this,
                                      [this] {
                                          // The pause popup is part of this canvas, so both
                                          // references hold only as long as it does.
                                          // ReleaseUIMainCombat clears them before it releases the
                                          // canvas.
                                          popupContainer = uiGameplayOverlayCanvas->PopupContainer();
                                          uiPausePopupPanel = popupContainer ? popupContainer->PausePopup() : nullptr;
                                      }),
                                 Bind(this, &MainCombatVisualizer::OnCanvasLoadFailed));
    // Both loads are already running, so waiting for one after the other takes no longer than the
    // slower of the two. A failed load ends its wait as well, which is why the flag is read only
    // afterwards.
    co_await WaitUntil([this] { return !uiGameplayCanvas.IsLoading(); });
    co_await WaitUntil([this] { return !uiGameplayOverlayCanvas.IsLoading(); });
    if (hasLoadFailed)
        co_return;
    // The raycaster comes from the loaded canvas, so it can be handed over no earlier. A battle
    // without a controller or skill input goes on without this step.
    if (gameplayController && gameplayController->GetSkillInputController())
        gameplayController->GetSkillInputController()->SetUIRaycaster(uiGameplayCanvas->UIRaycaster().Get());
}

// Serves both canvases. It may run twice, which changes nothing, and it leaves it to the waiting
// routine to read the flag and report the failure once.
void MainCombatVisualizer::OnCanvasLoadFailed() {
    LOG.Error("LoadCanvasProcess: a battle canvas failed to load");
    hasLoadFailed = true;
}

// Only logs, because LoadMainCombatProcess finds the empty reference after its wait and calls the
// failure callback itself.
void MainCombatVisualizer::OnMainCombatPageFailed() {
    LOG.Error("LoadUIMainCombat: the main combat page failed to load");
}

// Starts all gauges before waiting for the first, so they load side by side. The lists are copies,
// since they are needed again after the routine has been suspended.
Routine MainCombatVisualizer::LoadSkillGuages(std::string type, std::vector<std::string> characters,
                                              std::vector<Ref<UICharacterFlashSkill>> icons) {
    // Icons are matched to characters by position. Four characters with three icons load no gauge
    // at all, where going on would read past the last icon.
    if (Count(icons) < Count(characters) || !gameDataManager || !assetManager)
        co_return;
    for (int i = 0; i < Count(characters); i++) {
        const std::string& characterId = characters[i];
        const Shared<BaseCharacterData> data = gameDataManager->TryGetCharacterData(characterId);
        // Missing character data gives NONE and an empty element list gives the default value; the
        // test below is there to drop both. With several elements the first one picks the gauge
        // asset.
        const ElementTypeEnum element =
            !data ? ElementTypeEnum::NONE
                  : (data->ElementTypes.empty() ? ElementTypeEnum() : data->ElementTypes.front());
        if (!element || element == ElementTypeEnum::NONE || !icons[i])
            continue;
        const std::string key = GaugeKeyOf(type, characterId);
        // The key may be taken by an earlier load, or by the same character listed twice. The old
        // gauge is released before its entry is overwritten, as the map would no longer lead to
        // it.
        if (const Shared<AssetObjectHandle>* old = skillGuageLookUp.TryGet(key); old && *old)
            (*old)->Release();
        skillGuageLookUp[key] = assetManager->InstantiateAsync(std::string(element->GameplayDiaBgAssetName),
                                                               icons[i]->FlashSkillParentTransform());
    }
    // The waits go over a copy, because Dispose can clear the map while the routine is suspended
    // and that would break the iteration. The copied handles also keep their objects alive until
    // the loop is done.
    const Map<std::string, Shared<AssetObjectHandle>> handles = skillGuageLookUp;
    for (const auto& [key, handle] : handles) {
        if (!handle)
            continue;
        const Shared<AssetObjectHandle> held = handle;
        // A handle that has become invalid ends the wait too, so it cannot hold up the whole load.
        co_await WaitUntil([held] { return held->IsDone() || !held->IsValid(); });
        // A failed gauge does not fail the load. Its character later gets an empty entry in
        // GetUICharacterFlashSkillParams.
        if (!held->IsSuccess())
            MEMBER_LOG.Error("LoadSkillGuages: Guage[{}] UI Not Found", key);
    }
}

// Gives null while the gauge is unknown, still loading or failed, so callers need to test only the
// result.
Ref<UISkillGaugeIcon> MainCombatVisualizer::TryGetSkillGauge(const std::string& characterId) const {
    const Shared<AssetObjectHandle>* handle =
        skillGuageLookUp.TryGet(GaugeKeyOf(GAMEPLAY_SKILL_GUAGE_TYPE, characterId));
    if (!handle || !*handle || !(*handle)->IsSuccess() || !(*handle)->Asset())
        return nullptr;
    return (*handle)->Asset()->GetComponent<UISkillGaugeIcon>();
}

Ref<UIMainCombat> MainCombatVisualizer::GetUIMainCombat() const {
    // The flag is set only when the load routine has seen the page arrive, so a page still loading
    // is not handed out.
    if (!hasUIMainCombat) {
        MEMBER_LOG.Error("GetUIMainCombat: Don't have Main Combat UI, Please load it first");
        return nullptr;
    }
    return uiMainCombat.Get();
}

void MainCombatVisualizer::Subscribe() {
    // Clearing first keeps a second call from relaying each click twice.
    subscriptions.Clear();
    // The page and the popup come from separate loads, so either can be missing and the other is
    // still connected. Listeners attach to this class's events, and so need not attach again when
    // a new page is loaded.
    if (uiMainCombat) {
        UIMainCombat& page = *uiMainCombat;
        subscriptions.Relay(page.EventPauseButtonClicked, this, EventPauseButtonClicked);
        subscriptions.Relay(page.EventAutoButtonClicked, this, EventAutoButtonClicked);
        subscriptions.Relay(page.EventCombatSpeedLevelUpdated, this, EventCombatSpeedLevelUpdated);
        subscriptions.Relay(page.EventFlashSkillBlockerClicked, this, EventFlashSkillBlockerClicked);
        subscriptions.Relay(page.EventSkipCutsceneButtonClicked, this, EventSkipCutsceneButtonClicked);
    }
    if (uiPausePopupPanel) {
        pellinor::UIPausePopupPanel& popup = *uiPausePopupPanel;
        subscriptions.Relay(popup.EventBackgroundButtonClicked, this, EventPopupBackgroundButtonClicked);
        subscriptions.Relay(popup.EventTabClicked, this, EventPausePopupTabClicked);
        subscriptions.Relay(popup.EventCloseButtonClicked, this, EventPausePopupCloseButtonClicked);
        subscriptions.Relay(popup.EventResumeButtonClicked, this, EventPausePopupResumeButtonClicked);
        subscriptions.Relay(popup.EventRestartButtonClicked, this, EventPausePopupRestartButtonClicked);
        subscriptions.Relay(popup.EventForfeitButtonClicked, this, EventPausePopupForfeitButtonClicked);
    }
}

void MainCombatVisualizer::Unsubscribe() {
    subscriptions.Clear();
}

void MainCombatVisualizer::UnloadUIMainCombat() {
    // The warning does not stop the release, since the canvases and the popup can be there without
    // a page.
    if (!uiMainCombat)
        LOG.Warning("UIMainCombat reference is null when try to close UIMainCombat");
    ReleaseUIMainCombat();
}

void MainCombatVisualizer::ReleaseUIMainCombat() {
    Unsubscribe();
    // Stopped before the page goes. A load still waiting would otherwise wake, find the reference
    // empty and report a failure for a page that was closed on purpose.
    loadMainCombatRoutine.Stop();
    // Has to come before Release, which gives up the reference it is called through.
    if (uiMainCombat)
        uiMainCombat->Dispose();
    uiMainCombat.Release();
    hasUIMainCombat = false;
    isLoadingMainCombat = false;
    // Disposed while the overlay canvas that holds it is still loaded.
    if (popupContainer)
        popupContainer->Dispose();
    popupContainer = nullptr;
    uiPausePopupPanel = nullptr;
    uiGameplayCanvas.Release();
    uiGameplayOverlayCanvas.Release();
    // With both flags cleared, the next page can play its start sequence again.
    hasStartUICombatSequence = false;
    hasFinishedUICombatSequence = false;
}

std::vector<std::optional<UICharacterFlashSkillParams>>
MainCombatVisualizer::GetUICharacterFlashSkillParams(const std::vector<std::string>& characters) const {
    // One entry per character, in the same order, whatever fails below. If the second of three has
    // no gauge, entries 0 and 2 are filled and entry 1 stays empty, so the icons keep their
    // places.
    std::vector<std::optional<UICharacterFlashSkillParams>> params(characters.size());
    if (!gameplayController || !gameDataManager)
        return params;
    for (int i = 0; i < Count(characters); i++) {
        const std::string& id = characters[i];
        if (id.empty())
            continue;
        const Ref<BaseCharacterController> character = gameplayController->TryGetPlayerCharacter(id);
        if (!character)
            continue;
        // Without a stats controller the quality is left empty, not zero, so CharacterHelper can
        // tell an unknown quality from a real one.
        const std::optional<int> quality =
            character->StatsController() ? std::optional<int>(character->StatsController()->Quality()) : std::nullopt;
        const Shared<FlashSkillData> flash = gameDataManager->TryGetFlashSkillDataByCharacterId(
            id, CharacterHelper::GetSkillQuality(id, CharacterSkillTypeEnum::Flash, quality));
        const Shared<BaseCharacterData> data = gameDataManager->TryGetCharacterData(id);
        const Shared<PlayableCharacterAssetData> asset = gameDataManager->TryGetPlayableCharacterAssetData(id);
        if (!flash || !data || !asset)
            continue;
        // The gauge must have finished loading, so the flash skill panel is to be initialised
        // after LoadUIMainCombat has reported completion.
        const Ref<UISkillGaugeIcon> gauge = TryGetSkillGauge(id);
        if (!gauge) {
            MEMBER_LOG.Error("GetUICharacterFlashSkillParams: Character[{}] Skill Guage UI Not Found", id);
            continue;
        }
        UICharacterFlashSkillParams entry;
        entry.CharacterID = id;
        entry.SkillID = flash->Id;
        entry.IconAtlasName = flash->CombatAtlasName;
        entry.IconSpriteName = flash->CombatIconName;
        entry.FlashSkillAtlasName = asset->SkillIconAtlas;
        entry.FlashSKillSpriteName = flash->SkillIconName;
        entry.ElementType = data->ElementTypes.empty() ? ElementTypeEnum() : data->ElementTypes.front();
        entry.SetUISkillGaugeIcon(gauge);
        entry.IsShowEffect = true;
        params[i] = std::move(entry);
    }
    return params;
}

// In the result an empty entry means no bond, true a Friend bond and false a bond of another type.
std::vector<std::optional<bool>> MainCombatVisualizer::GetBondInfo(const BaseSquadInfo& squad) const {
    std::vector<std::optional<bool>> bonds(SQUAD_MAX_BONDS);
    // Characters stand in pairs, so every second index is asked about and then halved: 0, 2 and 4
    // give bonds 0, 1 and 2. A fifth character without a partner is still asked about, at index 4.
    // The bound below keeps a larger squad from writing past the end.
    for (int i = 0; i < Count(squad.Characters); i += 2) {
        const Shared<CharacterPairingInfo> pairing = squad.TryGetCharacterPairingInfo(i);
        if (pairing && pairing->BondType && i / 2 < SQUAD_MAX_BONDS)
            bonds[i / 2] = pairing->BondType == BondTypeEnum::Friend;
    }
    return bonds;
}

void MainCombatVisualizer::InitFlashSkillPanel(const BaseSquadInfo& activeSquad,
                                               const CharacterList& playableCharacters, bool isFlashSkillLocked) {
    if (!uiMainCombat)
        return;
    uiMainCombat->UIFlashSkillPanel()->Initialize(GetUICharacterFlashSkillParams(activeSquad.Characters),
                                                  GetBondInfo(activeSquad), isFlashSkillLocked);
    // Energy follows once the panel has its entries, so the icons start from the characters'
    // present energy without waiting for its next change.
    for (const Ref<BaseCharacterController>& character : playableCharacters) {
        const Ref<PlayerCharacterController> player = character.As<PlayerCharacterController>();
        // One wrong entry is logged and passed over, and the others still get their energy.
        if (!player) {
            LOG.Error("Incorrect character type when try to cast to PlayerCharacterController");
            continue;
        }
        const float cost = player->StatsController() ? player->StatsController()->FlashSkillCost() : 0;
        UpdateEnergy(player->GetGameDataID(), player->Energy(), cost);
    }
}

void MainCombatVisualizer::InitPopupPanel() {
    if (popupContainer)
        popupContainer->Initialize();
}

void MainCombatVisualizer::InitTimer(float timeLimit) {
    if (uiMainCombat)
        uiMainCombat->GameplayTimer()->Initialize(timeLimit);
}

void MainCombatVisualizer::InitSettingGroupPanel(bool isAutoButtonLocked, bool isAutoEnabled, bool isPauseButtonLocked,
                                                 bool isSpeedButtonLocked, CombatSpeedLevel currentCombatSpeed) {
    if (!uiMainCombat)
        return;
    uiMainCombat->UISettingsGroup()->Initialize({.IsAutoButtonLocked = isAutoButtonLocked,
                                                 .IsAutoEnabled = isAutoEnabled,
                                                 .IsPauseButtonLocked = isPauseButtonLocked,
                                                 .IsSpeedButtonLocked = isSpeedButtonLocked,
                                                 .CurrentCombatSpeed = currentCombatSpeed});
}

// The button gets the reverse of the mode: SkipCutscene gives false and any other mode gives true.
// UpdateSkipCutsceneButtonStatus follows the same rule, and the two have to stay alike.
void MainCombatVisualizer::InitSkipCutsceneButton(bool isLocked, CutscenePlayModeEnum currentCutscenePlayMode) {
    if (uiMainCombat)
        uiMainCombat->SkipCutsceneButton()->Initialize(isLocked,
                                                       currentCutscenePlayMode != CutscenePlayModeEnum::SkipCutscene);
}

// The key and its parameters are turned into text here, so the page gets a finished string and no
// key.
void MainCombatVisualizer::SetStageName(const std::string& localizationKey,
                                        const std::vector<std::string>& localizationParams) {
    if (uiMainCombat)
        uiMainCombat->SetStageName(LocalizationHelper::GetLocalizedString(localizationKey, localizationParams));
}

void MainCombatVisualizer::SetSongInformation(const std::string& soundId) {
    if (!uiMainCombat || !gameDataManager)
        return;
    // A credit for music that nobody hears (no sound device open, or the music or everything muted) would tell a lie.
    AudioMixer& mixer = Service<AudioMixer>();
    // Either gain alone can silence the music: with the master at 0.8 and the music at 0 the
    // credit is blanked. The empty model also removes the credit of an earlier song.
    if (!mixer.HasOutput() || mixer.Master().Gain() <= 0 || mixer.Music().Gain() <= 0) {
        uiMainCombat->GameplaySong()->Set({});
        return;
    }
    const Shared<SoundData> sound = gameDataManager->TryGetSoundData(soundId);
    // An unknown ID leaves the credit as it was, unlike the silent case above.
    if (!sound) {
        LOG.Error("Failed to get sound data with ID: {}", soundId);
        return;
    }
    uiMainCombat->GameplaySong()->Set(
        {.SongNameKey = sound->LocalizationSoundKey, .ComposerNameKey = sound->LocalizationComposerKey});
}

std::optional<UIMachinaSkillButtonModel>
MainCombatVisualizer::TryCreateMachinaSkillButtonModel(const MachinaSkillStatusModel& status) const {
    const Shared<MachinaSkillData> data =
        gameDataManager ? gameDataManager->TryGetMachinaSkillDataById(status.MachinaSkillId) : nullptr;
    if (!data) {
        LOG.Error("PopulateMachinaSkill: no machina skill data with id {}", status.MachinaSkillId);
        return std::nullopt;
    }
    // A skill without an element asks for the default style. Whether it gets a button then depends
    // on that style having a colour.
    const ColorStyleEnum style = status.ElementType ? status.ElementType->ColorStyle : ColorStyleEnum();
    const std::optional<StyleColor> color = TextStyleUtilities::TryGetColorStyle(style);
    if (!color) {
        LOG.Error("{}: can't get color style with {}", "TryGetColorFromElementType", EnumName(style));
        return std::nullopt;
    }
    // A status without a user gets a default Guid, so the button is still built but names no
    // character.
    return UIMachinaSkillButtonModel{
        .SkillId = status.MachinaSkillId,
        .SkillUserUId = status.SkillUser ? status.SkillUser->GetUId() : Guid(),
        .SkillIconAtlasName = data->SkillIconAtlasName,
        .SkillIconName = data->SkillIconName,
        .LocalizedSkillName = LocalizationHelper::GetLocalizedString(data->LocalizationName),
        .SkillBGColor = color->Value,
        .MachinaPointRequire = data->MachinaPointRequire,
        .IsActive = status.IsAvailable,
    };
}

// Skills without data or colour are left out, so the panel gets only the buttons that were built.
void MainCombatVisualizer::PopulateMachinaSkill(bool isMachinaWheelEnable, int currentMachinaPoint, int maxMachinaPoint,
                                                const std::vector<MachinaSkillStatusModel>& statusModels) {
    if (!uiMainCombat)
        return;
    UIMachinaSkillPanelModel model{.MachinaWheelModel = {isMachinaWheelEnable, currentMachinaPoint, maxMachinaPoint}};
    for (const MachinaSkillStatusModel& status : statusModels)
        if (std::optional<UIMachinaSkillButtonModel> button = TryCreateMachinaSkillButtonModel(status))
            model.MachinaSkillButtonModels.push_back(std::move(*button));
    uiMainCombat->UIMachinaSkillPanel()->Populate(model);
}

void MainCombatVisualizer::SetRemainingEnemyText(const std::string& text) {
    if (uiMainCombat)
        uiMainCombat->SetRemainingEnemyText(text);
}

void MainCombatVisualizer::UpdateEnergy(const std::string& characterID, float energy, float cost) {
    if (uiMainCombat)
        uiMainCombat->UIFlashSkillPanel()->UpdateEnergy(characterID, energy, cost);
}

void MainCombatVisualizer::SetCharacterDead(const std::string& characterID) {
    if (uiMainCombat)
        uiMainCombat->UIFlashSkillPanel()->SetCharacterDead(characterID);
}

void MainCombatVisualizer::UpdateGameSpeed(CombatSpeedLevel level) {
    if (uiMainCombat)
        uiMainCombat->UpdateGameSpeed(level);
}

void MainCombatVisualizer::UpdateAutoButtonEnableStatus(bool isEnableAuto) {
    if (!uiMainCombat)
        return;
    // The enabled state and the outline both show whether auto is on, so they are changed
    // together.
    const Ref<UISettingGroupButton>& button = uiMainCombat->UISettingsGroup()->AutoButton();
    button->SetButtonEnableStatus(isEnableAuto);
    button->SetOutlineEffectStatus(isEnableAuto);
}

void MainCombatVisualizer::UpdatePauseButtonEnabled(bool isEnabled) {
    if (uiMainCombat)
        uiMainCombat->UISettingsGroup()->PauseButton()->SetButtonEnableStatus(isEnabled);
}

void MainCombatVisualizer::UpdateSkipCutsceneButtonStatus(CutscenePlayModeEnum mode) {
    if (uiMainCombat)
        uiMainCombat->SkipCutsceneButton()->SetButtonActiveStatus(mode != CutscenePlayModeEnum::SkipCutscene);
}

void MainCombatVisualizer::UpdateMachinaSkill(int currentMachinaPoint,
                                              const std::vector<MachinaSkillStatusModel>& statusModels) {
    UIMachinaSkillPanelUpdateModel model{.CurrentMachinaPoint = currentMachinaPoint};
    // Keyed by skill ID and not by position, because PopulateMachinaSkill may have left out
    // buttons and the indexes would no longer match. If an ID occurs twice, the last status
    // counts.
    for (const MachinaSkillStatusModel& status : statusModels)
        model.MachinaSkillButtonsStatus[status.MachinaSkillId] = status.IsAvailable;
    uiMainCombat->UIMachinaSkillPanel()->UpdateCurrentMachinaSkillButtonStatus(model);
}

void MainCombatVisualizer::UpdateMachinaSkillCooldownTimer(const std::string& machinaSkillId, float cooldownLeft) {
    // The text is rounded, but the end of the cooldown is judged by the exact time. At 0.3 seconds
    // the text is already "0" while the last argument is still false; it turns true at zero or
    // below.
    const int seconds = RoundToInt(cooldownLeft);
    uiMainCombat->UIMachinaSkillPanel()->UpdateCurrentMachinaSkillButtonCooldownTimer(
        machinaSkillId, std::to_string(seconds), cooldownLeft <= 0);
}

void MainCombatVisualizer::ShowMachinaSkillPanel() {
    uiMainCombat->ShowMachinaPanel();
}

void MainCombatVisualizer::HideMachinaSkillPanel() {
    uiMainCombat->HideMachinaPanel();
}

void MainCombatVisualizer::SetMachinaSkillPanelDisableStatus(bool isDisable) {
    uiMainCombat->SetMachinaSkillPanelDisableStatus(isDisable);
}

void MainCombatVisualizer::ShowCancelSkillButton() {
    if (uiMainCombat)
        uiMainCombat->ShowCancelSkillButton();
}

void MainCombatVisualizer::HideCancelSkillButton() {
    if (uiMainCombat)
        uiMainCombat->HideCancelButton();
}

void MainCombatVisualizer::SetFlashSkillCharacterInputStatus(const std::string& characterId, bool isActive) {
    if (uiMainCombat)
        uiMainCombat->SetFlashSkillCharacterInputStatus(characterId, isActive);
}

// Goes by the Guid, the kind of ID that the button models carry in SkillUserUId, while flash skill
// input goes by a string ID.
void MainCombatVisualizer::SetMachinaSkillCharacterInputStatus(Guid characterUId, bool isActive) {
    if (uiMainCombat)
        uiMainCombat->SetMachinaSkillCharacterInputStatus(characterUId, isActive);
}

void MainCombatVisualizer::ShowUIComponents() {
    if (uiMainCombat)
        uiMainCombat->ShowRootCanvasGroup();
}

void MainCombatVisualizer::HideUIComponents() {
    if (uiMainCombat)
        uiMainCombat->HideRootCanvasGroup();
}

void MainCombatVisualizer::HideStageData() {
    uiMainCombat->DisableStageData();
}

void MainCombatVisualizer::DisableUIMainCombatInteractable() {
    if (uiMainCombat)
        uiMainCombat->DisableInteractable();
}

// Hides the panel without the input lock, the delay and the wait for the animation that
// HideUIMainCombatRoutine adds.
void MainCombatVisualizer::HideUIMainCombatPanel() {
    if (uiMainCombat)
        uiMainCombat->HidePanel();
}

Routine MainCombatVisualizer::StartStageUISequenceRoutine(Callback<> onStartUISequenceFinished) {
    // Only ReleaseUIMainCombat clears this flag, so a second call for the same page ends here and
    // its callback is not called.
    if (hasStartUICombatSequence)
        co_return;
    hasStartUICombatSequence = true;
    hasFinishedUICombatSequence = false;
    // An arrived page ends the wait through the flag, a failed one through the end of loading. The
    // page's load must have begun by now, or the wait ends at once and the sequence stops with the
    // error below.
    co_await WaitUntil([this] { return hasUIMainCombat || !uiMainCombat.IsLoading(); });
    if (!uiMainCombat) {
        LOG.Error("StartStageUISequenceRoutine: the start sequence cannot play because the combat page is null");
        co_return;
    }
    // A reference of its own, since uiMainCombat can be released during the waits that follow.
    const Ref<UIMainCombat> page = uiMainCombat.Get();
    page->ShowPanel();
    co_await WaitAnimationEnd(page->PanelAnimator().Get());
    // The three parts start together and are then waited for in turn, so the sequence goes on when
    // the slowest has finished.
    page->ShowStageData();
    page->ShowSetting();
    page->ShowCharacterGroup();
    co_await WaitAnimationEnd(page->StageDataAnimator().Get());
    co_await WaitAnimationEnd(page->SettingAnimator().Get());
    co_await WaitAnimationEnd(page->CharacterGroupAnimator().Get());
    co_await WaitSeconds(HIDE_STAGE_NAME_DELAY);
    // The page can disappear during the delay, and the sequence then ends without its callback.
    if (!page)
        co_return;
    page->HideStageName();
    co_await WaitAnimationEnd(page->StageDataAnimator().Get());
    // Set before the callback, so a listener that calls FinishStageUISequenceAtOnce from there
    // changes nothing.
    hasFinishedUICombatSequence = true;
    if (onStartUISequenceFinished)
        onStartUISequenceFinished();
}

void MainCombatVisualizer::FinishStageUISequenceAtOnce() {
    // Acts only while the sequence is under way with its page loaded. Before the start, after the
    // end and on a second call it does nothing.
    if (!hasStartUICombatSequence || hasFinishedUICombatSequence || !hasUIMainCombat || !uiMainCombat)
        return;
    // Only the flag and the look of the page change here; the callback given to
    // StartStageUISequenceRoutine is not called from this method.
    hasFinishedUICombatSequence = true;
    uiMainCombat->ShowAsAfterStartSequence();
}

Routine MainCombatVisualizer::HideUIMainCombatRoutine(Callback<> onHideUICompleted) {
    // Without a page the routine ends and onHideUICompleted is not called, and the same holds for
    // a page that disappears during the delay. A caller must not depend on that callback alone.
    if (!uiMainCombat)
        co_return;
    const Ref<UIMainCombat> page = uiMainCombat.Get();
    // Input is cut off before the delay, so no button can be pressed on a page that is about to
    // go.
    page->DisableInteractable();
    co_await WaitSeconds(HIDE_UI_DELAY);
    if (!page)
        co_return;
    page->HidePanel();
    co_await WaitAnimationEnd(page->PanelAnimator().Get());
    if (onHideUICompleted)
        onHideUICompleted();
}

void MainCombatVisualizer::OpenPausePopup() {
    // The container arrives with the overlay canvas and not with the combat page, so it is what
    // has to be tested here.
    if (popupContainer)
        popupContainer->OpenPausePopup();
}

void MainCombatVisualizer::ClosePausePopup() {
    if (popupContainer)
        popupContainer->ClosePausePopup();
}

void MainCombatVisualizer::ShowPausePopupButtonGroup() {
    // The panel is looked up once, when the overlay canvas loads, and can be missing even if the
    // container is there. That is why it has a test of its own.
    if (uiPausePopupPanel)
        uiPausePopupPanel->ShowButtonGroup();
}

void MainCombatVisualizer::HidePausePopupButtonGroup() {
    if (uiPausePopupPanel)
        uiPausePopupPanel->HideButtonGroup();
}

void MainCombatVisualizer::UpdatePausePopupAutoMachinaStatusIcon(bool isOn) {
    if (uiPausePopupPanel)
        uiPausePopupPanel->UpdateAutoMachinaStatusIcon(isOn);
}

void MainCombatVisualizer::ResetPausePopupTabState(GameplayPauseStateTypeEnum tabState) {
    if (uiPausePopupPanel)
        uiPausePopupPanel->ResetPausePopupTabState(tabState);
}

void MainCombatVisualizer::UpdateRestartButtonEnable(bool isEnabled) {
    if (uiPausePopupPanel)
        uiPausePopupPanel->SetRestartButtonActive(isEnabled);
}

} // namespace pellinor
