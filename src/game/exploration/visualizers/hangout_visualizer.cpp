/*
 * Runs the hangout screens: it loads the hangout and exploration pages, passes their widget events
 * on as its own, and fills the widgets with models from the converter. Init comes first, then
 * LoadUIComponent, whose routine starts both page loads; the page callbacks store the widget
 * pointers on which the later calls rely. Many calls do nothing while their widget is null, but
 * the result popup calls use theirs directly. The balloon flag and covering rects are kept here,
 * so they can be set before the page arrives. Dispose unsubscribes before it unloads, since
 * unloading clears the pointers.
 */
#include "game/exploration/visualizers/hangout_visualizer.h"

#include "engine/core/enum_names.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/exploration/characters/exploration_character_controller.h"
#include "game/exploration/widgets/ui_exploration_widgets.h"
#include "game/exploration/widgets/ui_hangout_popups.h"
#include "game/exploration/widgets/ui_hangout_selection.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/widgets/ui_item_sort.h"
#include "game/services/assets/splash_art_loader.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/localization_manager.h"
#include "game/story/widgets/ui_splash_art.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

namespace {
constexpr Logger LOG("HangoutVisualizer| ");
} // namespace

HangoutVisualizer::~HangoutVisualizer() = default;

// Must run before loading and before any populate call: it creates the converter, which those
// calls use without a null test, and sets the state None that LoadUIComponent asks for.
void HangoutVisualizer::Init() {
    gameDataManager = SharedContext::Get<GameDataManager>();
    uiModelConverter = std::make_unique<CharacterHangoutInfoUIModelConverter>(gameDataManager.Get());
    currentState = State::None;
}

// Starts loading only from None and only while no routine runs; a call in any other state is
// logged and ignored. It returns at once, and the widgets become available later through the page
// callbacks.
void HangoutVisualizer::LoadUIComponent() {
    if (currentState != State::None)
        return LOG.Error("{}: Can't perform loading process in {} state.", "LoadUIComponent", EnumName(currentState));
    if (loadUIComponentRoutine.IsRunning())
        return LOG.Error("{}: Can't perform loading process due to {} is not null.", "LoadUIComponent",
                         "loadUIComponentRoutine");
    // The state is set before the routine starts. Set afterwards, it could overwrite the Loaded of
    // a routine that ran through at once.
    currentState = State::Loading;
    loadUIComponentRoutine.Restart(LoadUIComponentProcess());
}

Routine HangoutVisualizer::LoadUIComponentProcess() {
    // This flag, not currentState, records that pages were requested. UnloadUIComponent reads it
    // to know whether there is anything to release, and clears it again.
    if (isLoadPageCalled) {
        LOG.Error("LoadUIComponentProcess: Load process should not be called multiple times without unloading.");
        co_return;
    }
    isLoadPageCalled = true;
    hangoutPage.Load(UIPageEnum::Hangout, Bind(this, &HangoutVisualizer::OnHangoutPageLoaded),
                     Bind(this, [] { LOG.Error("LoadUIComponentProcess: Canvas can not be null."); }));
    explorationPage.Load(UIPageEnum::Exploration, Bind(this, &HangoutVisualizer::OnExplorationPageLoaded),
                         Bind(this, [] { LOG.Error("LoadUIComponentProcess: Canvas can not be null."); }));
    // Both loads were started above, so they overlap, and waiting for them one after the other
    // takes only as long as the slower one. Loaded then means that neither page is still loading;
    // whether a widget exists is told by its pointer.
    co_await WaitWhile([this] { return hangoutPage.IsLoading(); });
    co_await WaitWhile([this] { return explorationPage.IsLoading(); });
    currentState = State::Loaded;
}

// Each pointer is stored as it is tested, so a missing widget stops here with the earlier ones
// already set. SubscribeWidgets uses all three without testing them, so it may run only after the
// last check has passed.
void HangoutVisualizer::OnHangoutPageLoaded() {
    uiHangoutCanvas = hangoutPage.Get();
    if (!(uiHangoutCharacterSelectionPanel = uiHangoutCanvas->CharacterSelectionPanel()))
        return LOG.Error("LoadUIComponentProcess: Hangout character selection panel can not be null.");
    if (!(uiHangoutConfirmPopup = uiHangoutCanvas->ConfirmPopup()))
        return LOG.Error("LoadUIComponentProcess: Hangout confirm popup can not be null.");
    if (!(uiHangoutResultPopup = uiHangoutCanvas->HangoutResultPopup()))
        return LOG.Error("LoadUIComponentProcess: Hangout result popup can not be null.");
    // The result popup is initialized before its events are connected and before anything can
    // populate it.
    uiHangoutResultPopup->Init();
    SubscribeWidgets();
}

void HangoutVisualizer::OnExplorationPageLoaded() {
    uiExplorationCanvas = explorationPage.Get();
    if (!(uiHangoutBalloonPanel = uiExplorationCanvas->HangoutBalloonPanel()))
        return LOG.Error("LoadUIComponentProcess: Hangout balloon panel can not be null.");
    // Hands over the rects that were set while the page was still loading; SetBalloonCoveringRects
    // could only store them then.
    uiHangoutBalloonPanel->SetCoveringRects(balloonCoveringRects);
}

// Keeps the rects in either case and passes them on at once if the panel exists. Together with
// OnExplorationPageLoaded this makes the order of setting and loading irrelevant.
void HangoutVisualizer::SetBalloonCoveringRects(std::vector<Ref<RectTransform>> rects) {
    balloonCoveringRects = std::move(rects);
    if (uiHangoutBalloonPanel)
        uiHangoutBalloonPanel->SetCoveringRects(balloonCoveringRects);
}

// Each relay is registered under this, the key by which UnsubscribeWidgets removes it. An event
// added here needs its Remove there.
void HangoutVisualizer::SubscribeWidgets() {
    UIHangoutCharacterSelectionPanel& panel = *uiHangoutCharacterSelectionPanel;
    panel.EventStartButtonClicked.Relay(this, EventStartHangoutButtonClicked);
    panel.EventCancelButtonClicked.Relay(this, EventCancelHangoutButtonClicked);
    UIHangoutCharacterSelectionList& list = *panel.CharacterSelectionList();
    list.EventSelectCharacterButtonClicked.Relay(this, EventSelectedHangoutCharacterChanged);
    list.EventConfirmButtonClicked.Relay(this, EventConfirmCharacterButtonClicked);
    // A click on the background raises the same event as the confirm button, so listeners cannot
    // tell the two apart.
    list.EventBGButtonClicked.Relay(this, EventConfirmCharacterButtonClicked);
    list.CharacterSort()->EventDropDownValueChanged.Relay(this, EventSortDropDownValueChanged);
    list.CharacterSort()->EventSortButtonClicked.Relay(this, EventSortDirectionButtonClicked);
    panel.CharacterSelectionButton()->EventButtonClicked.Relay(this, EventCharacterSelectionButtonClicked);
    uiHangoutConfirmPopup->EventDontShowAgainToggleValueChanged.Relay(this, EventPopupDisableToggleValueChanged);
    uiHangoutConfirmPopup->EventConfirmButtonClicked.Relay(this, EventPopupConfirmButtonClicked);
    uiHangoutConfirmPopup->EventCancelButtonClicked.Relay(this, EventPopupCancelButtonClicked);
    uiHangoutResultPopup->EventResultSequenceEnded.Relay(this, EventResultPopupCompleted);
    uiHangoutResultPopup->EventResultLevelUpShown.Relay(this, EventResultLevelUpShown);
    // Texts are resolved when a model is built, so a language change has to trigger a new populate
    // of what is on show.
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Add(this, &HangoutVisualizer::OnLanguageChanged);
}

// Fills the partner button and the met character again from their stored records, which hold keys
// and IDs instead of finished text. Nothing happens for a record that has not been set yet.
void HangoutVisualizer::OnLanguageChanged() {
    // The optional is copied on purpose: the populate call assigns to shownPartner, and a
    // reference into that same member would make the argument alias its target. The same holds for
    // shownInteracting below.
    if (const std::optional<HangoutSelectedCharacterInfoModel> partner = shownPartner)
        PopulateHangoutCharacterSelectionButton(*partner);
    if (const std::optional<HangoutInteractingCharacterInfoModel> interacting = shownInteracting)
        PopulateHangoutInteractingCharacter(*interacting);
}

// Can run at any stage, even when loading never finished or stopped at a missing widget, because
// each pointer is tested by itself. It must run before UnloadUIComponent sets these pointers to
// null, or the relays would stay registered.
void HangoutVisualizer::UnsubscribeWidgets() {
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        localization->DataUpdated.Remove(this);
    // Forgets the stored records, so that a later language change has nothing old to show again.
    shownPartner.reset();
    shownInteracting.reset();
    if (uiHangoutCharacterSelectionPanel) {
        uiHangoutCharacterSelectionPanel->EventStartButtonClicked.Remove(this);
        uiHangoutCharacterSelectionPanel->EventCancelButtonClicked.Remove(this);
        if (const Ref<UIHangoutCharacterSelectionList>& list =
                uiHangoutCharacterSelectionPanel->CharacterSelectionList()) {
            list->EventSelectCharacterButtonClicked.Remove(this);
            list->EventConfirmButtonClicked.Remove(this);
            list->EventBGButtonClicked.Remove(this);
            if (list->CharacterSort()) {
                list->CharacterSort()->EventDropDownValueChanged.Remove(this);
                list->CharacterSort()->EventSortButtonClicked.Remove(this);
            }
        }
        if (uiHangoutCharacterSelectionPanel->CharacterSelectionButton())
            uiHangoutCharacterSelectionPanel->CharacterSelectionButton()->EventButtonClicked.Remove(this);
    }
    if (uiHangoutConfirmPopup) {
        uiHangoutConfirmPopup->EventDontShowAgainToggleValueChanged.Remove(this);
        uiHangoutConfirmPopup->EventConfirmButtonClicked.Remove(this);
        uiHangoutConfirmPopup->EventCancelButtonClicked.Remove(this);
    }
    if (uiHangoutResultPopup) {
        uiHangoutResultPopup->EventResultSequenceEnded.Remove(this);
        uiHangoutResultPopup->EventResultLevelUpShown.Remove(this);
    }
}

// The order counts: events are removed while the widget pointers are still set, then the pages are
// released. The converter drops its own reference to the game data before this class does the
// same.
void HangoutVisualizer::Dispose() {
    UnsubscribeWidgets();
    UnloadUIComponent();
    DespawnSplashArt();
    loadUIComponentRoutine.Stop();
    if (uiModelConverter)
        uiModelConverter->Dispose();
    gameDataManager = nullptr;
}

void HangoutVisualizer::UnloadUIComponent() {
    // Runs first, while the panels still exist, and also when no page was ever requested; the null
    // tests inside make that harmless.
    Depopulate();
    if (!isLoadPageCalled)
        return;
    // The result popup comes from the hangout page, so it is disposed before that page is
    // released.
    if (uiHangoutResultPopup)
        uiHangoutResultPopup->Dispose();
    hangoutPage.Release();
    explorationPage.Release();
    // With the pointers cleared, the guarded methods turn into no-ops again instead of reaching
    // into released pages.
    uiHangoutCanvas = nullptr;
    uiExplorationCanvas = nullptr;
    uiHangoutBalloonPanel = nullptr;
    uiHangoutCharacterSelectionPanel = nullptr;
    uiHangoutConfirmPopup = nullptr;
    uiHangoutResultPopup = nullptr;
    isLoadPageCalled = false;
}

void HangoutVisualizer::Depopulate() {
    if (uiHangoutBalloonPanel)
        uiHangoutBalloonPanel->Depopulate();
    DepopulateHangoutCharacterSelection();
}

// Builds one balloon for each character that is not null, keyed by its transform, and gives them
// all the same emoji. An empty list still reaches the panel.
void HangoutVisualizer::PopulateHangoutBalloonPanel(
    const std::vector<Ref<ExplorationCharacterController>>& characterControllers) {
    if (!uiHangoutBalloonPanel)
        return;
    std::vector<Ref<Transform>> targets;
    for (const Ref<ExplorationCharacterController>& character : characterControllers)
        if (character)
            targets.emplace_back(character->GetTransform());
    uiHangoutBalloonPanel->PopulateHangoutBalloonNodes(targets);
    // Every balloon shows that its character can be met.
    for (const Ref<Transform>& target : targets)
        uiHangoutBalloonPanel->UpdateBalloonEmoji(
            target.Get(), std::string(UISpriteAtlasEnum(UISpriteAtlasEnum::HangoutAtlas)->AtlasName),
            std::string(EmojiTypeEnum(EmojiTypeEnum::Ellipsis)->SpriteIconName));
    // The flag holds the last wish from ShowHangoutBalloon or HideHangoutBalloon, so filling the
    // panel does not bring back balloons that were hidden.
    if (!isHangoutBalloonActive)
        uiHangoutBalloonPanel->Hide();
}

// The flag is set before the panel is tested, so a call made before the page has loaded still
// takes effect when the balloons are populated.
void HangoutVisualizer::ShowHangoutBalloon() {
    isHangoutBalloonActive = true;
    if (uiHangoutBalloonPanel)
        uiHangoutBalloonPanel->Show();
}

void HangoutVisualizer::HideHangoutBalloon() {
    isHangoutBalloonActive = false;
    if (uiHangoutBalloonPanel)
        uiHangoutBalloonPanel->Hide();
}

// The callback runs once the art has been handled, and also when the character has no asset data
// or nothing could be spawned, so a caller may wait on it. Without the selection panel the method
// returns and the callback is not run.
void HangoutVisualizer::SpawnHangoutTargetSplashArt(const std::string& characterId, Callback<> callback) {
    if (!uiHangoutCharacterSelectionPanel)
        return;
    const Ref<UIHangoutInteractingCharacter>& met = uiHangoutCharacterSelectionPanel->HangoutInteractingCharacter();
    // The loader is created on first use, tied to the holder of the current panel, and reused for
    // later characters until DespawnSplashArt drops it.
    if (!splashArtLoader) {
        splashArtLoader = MakeOwned<SplashArtSimpleLoader>();
        splashArtLoader->Init(met->L2DHolder().Get());
    }
    // A character without asset data has no art to wait for.
    if (!gameDataManager || !gameDataManager->TryGetPlayableCharacterAssetData(characterId)) {
        if (callback)
            callback();
        return;
    }
    // The callback is captured by value because the spawn may finish after this method has
    // returned.
    splashArtLoader->SpawnSplashArt(characterId, met->CharacterArt().Get(), nullptr,
                                    Bind(this, [callback](Ref<SceneObject> spawned) {
                                        if (spawned) {
                                            if (const auto art = spawned->GetComponent<UISplashArtControllerBase>())
                                                art->PlayAnimation();
                                            else
                                                LOG.Error("OnSplashArtSpawned: UISplashArtController is null");
                                        }
                                        if (callback)
                                            callback();
                                    }));
}

void HangoutVisualizer::DespawnSplashArt() {
    // The member is emptied before Dispose runs, so a call that comes back here meanwhile finds
    // nothing left to dispose of, and the next spawn creates a new loader.
    if (splashArtLoader)
        std::exchange(splashArtLoader, nullptr)->Dispose();
}

void HangoutVisualizer::PopulateSorting(const std::vector<std::string>& dropDownTexts, int currentIndex,
                                        bool isSortAscending) {
    if (uiHangoutCharacterSelectionPanel)
        uiHangoutCharacterSelectionPanel->CharacterSelectionList()->PopulateDropDown(dropDownTexts, currentIndex,
                                                                                     isSortAscending);
}

void HangoutVisualizer::PopulateHangoutCharacterSelectionNodeList(
    const std::vector<HangoutCharacterSelectionNodeInfoModel>& infos, HangoutCharacterSortingTypeEnum sortType,
    bool isSortAscending) {
    if (!uiHangoutCharacterSelectionPanel)
        return;
    // Conversion has to come before sorting: the name order compares CharacterNameText, which
    // exists only in the converted models. Records that the converter drops never reach the list.
    std::vector<UIHangoutCharacterSelectionNodeModel> models =
        uiModelConverter->ConvertToUIHangoutCharacterSelectionNodeListModel(infos);
    CharacterHangoutInfoUIModelConverter::SortCharacterSelectionNodeModels(models, sortType, isSortAscending);
    uiHangoutCharacterSelectionPanel->CharacterSelectionList()->Populate(models);
}

void HangoutVisualizer::SetHangoutCharacterSelectionDefaultNode(const std::string& characterId) {
    if (uiHangoutCharacterSelectionPanel)
        uiHangoutCharacterSelectionPanel->CharacterSelectionList()->SetDefaultNode(characterId);
}

void HangoutVisualizer::SetSortDirection(bool isSortAscending) {
    if (uiHangoutCharacterSelectionPanel)
        uiHangoutCharacterSelectionPanel->CharacterSelectionList()->CharacterSort()->SetSortDirection(isSortAscending);
}

void HangoutVisualizer::DepopulateHangoutCharacterSelection() {
    // The list is tested as well as the panel, because this also runs during unloading through
    // Depopulate.
    if (uiHangoutCharacterSelectionPanel && uiHangoutCharacterSelectionPanel->CharacterSelectionList())
        uiHangoutCharacterSelectionPanel->CharacterSelectionList()->Depopulate();
}

void HangoutVisualizer::PopulateHangoutCharacterSelectionButton(const HangoutSelectedCharacterInfoModel& info) {
    if (!uiHangoutCharacterSelectionPanel)
        return;
    // Stored before the conversion, so a language change tries this partner again even if the
    // conversion fails now. On failure the button keeps what it showed before.
    shownPartner = info;
    if (const std::optional<UIHangoutSelectedCharacterModel> model =
            uiModelConverter->ConvertToUIHangoutSelectedCharacterModel(info))
        uiHangoutCharacterSelectionPanel->CharacterSelectionButton()->Populate(*model);
}

void HangoutVisualizer::PopulateHangoutInteractingCharacter(const HangoutInteractingCharacterInfoModel& info) {
    if (!uiHangoutCharacterSelectionPanel)
        return;
    shownInteracting = info;
    const std::optional<UIInteractingCharacterModel> model =
        uiModelConverter->ConvertUIHangoutInteractingCharacter(info);
    if (!model)
        return;
    // The start button's text contains the met character's localized name, so it is set together
    // with the character. If the conversion fails, both stay as they were.
    uiHangoutCharacterSelectionPanel->HangoutInteractingCharacter()->Populate(*model);
    uiHangoutCharacterSelectionPanel->SetStartButtonText(LocalizationHelper::GetLocalizedString(
        LocalizationKeys::MainMenu::Hangout::CONFIRM_BUTTON, {model->CharacterNameText}));
}

void HangoutVisualizer::ShowCharacterSelectionPanel() {
    if (uiHangoutCharacterSelectionPanel)
        uiHangoutCharacterSelectionPanel->Show();
}

void HangoutVisualizer::HideCharacterSelectionPanel() {
    if (uiHangoutCharacterSelectionPanel)
        uiHangoutCharacterSelectionPanel->Hide();
}

// The list and the arrow on the partner button change together here and in
// HideCharacterSelectionList. Showing the list by another path would leave the arrow in its old
// position.
void HangoutVisualizer::ShowCharacterSelectionList() {
    if (!uiHangoutCharacterSelectionPanel)
        return;
    uiHangoutCharacterSelectionPanel->CharacterSelectionList()->Show();
    uiHangoutCharacterSelectionPanel->CharacterSelectionButton()->SetArrowStatus(true);
}

void HangoutVisualizer::HideCharacterSelectionList() {
    if (!uiHangoutCharacterSelectionPanel)
        return;
    uiHangoutCharacterSelectionPanel->CharacterSelectionList()->Hide();
    uiHangoutCharacterSelectionPanel->CharacterSelectionButton()->SetArrowStatus(false);
}

// Only sets the description; ShowHangoutConfirmPopup makes the popup visible. The selected
// partner's name fills the first argument of the text and the met character's name the second. If
// either has no asset data, the description stays unchanged.
void HangoutVisualizer::PopulateConfirmPopup(const std::string& selectedCharacterId,
                                             const std::string& hangoutCharacterId) {
    if (!uiHangoutConfirmPopup || !gameDataManager)
        return;
    const Shared<PlayableCharacterAssetData> partner =
        gameDataManager->TryGetPlayableCharacterAssetData(selectedCharacterId);
    const Shared<PlayableCharacterAssetData> met =
        gameDataManager->TryGetPlayableCharacterAssetData(hangoutCharacterId);
    if (!partner || !met)
        return LOG.Error("PopulateConfirmPopup: gameData doesn't contain playable character asset data for ID {}",
                         selectedCharacterId);
    uiHangoutConfirmPopup->SetDescriptionText(
        LocalizationHelper::GetLocalizedString(LocalizationKeys::MainMenu::Hangout::CONFIRM_POPUP_DESCRIPTION,
                                               {LocalizationHelper::GetLocalizedString(partner->LocalizedNameKey),
                                                LocalizationHelper::GetLocalizedString(met->LocalizedNameKey)}));
}

void HangoutVisualizer::ShowHangoutConfirmPopup() {
    if (uiHangoutConfirmPopup)
        uiHangoutConfirmPopup->Show();
}

void HangoutVisualizer::HideHangoutConfirmPopup() {
    if (uiHangoutConfirmPopup)
        uiHangoutConfirmPopup->Hide();
}

// Fills the popup before showing it, so no earlier result appears. This and the three methods
// below use the popup without a null test, so they may be called only between a successful
// OnHangoutPageLoaded and UnloadUIComponent.
void HangoutVisualizer::PopulateAndShowHangoutResultPopup(const UIHangoutResultPopupModel& model) {
    uiHangoutResultPopup->Populate(model);
    ShowHangoutResultPopup();
}

void HangoutVisualizer::ShowHangoutResultPopup() {
    uiHangoutResultPopup->Show();
}

void HangoutVisualizer::HideHangoutResultPopup() {
    uiHangoutResultPopup->Hide();
}

// Switches off the story unlock text alone; the rest of the popup and its visibility are not
// changed.
void HangoutVisualizer::ForceDisableStoryUnlockText() {
    uiHangoutResultPopup->SetStoryUnlockTextActiveStatus(false);
}

} // namespace pellinor
