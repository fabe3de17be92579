/*
 * Drives the player profile page, from loading its visuals to sending the player's edits.
 * PlayerProfileMenuState asks PlayerProfileMenuHandler to show a profile; the handler creates the
 * visualizers for that opening and, once the page has loaded, builds the state machine. The main
 * state fetches and fills the page, the layout state edits copies of the stored layouts, and both
 * open edit popups through a routine in their base class. Edits live in working fields until a
 * confirm sends them to the profile manager, whose events then update the page. Leaving a state
 * ends its subscriptions and routines and releases its atlases.
 */
#include "game/social/states/player_profile_states.h"

#include "game/app/game_controller.h"
#include "game/backend/models/player_model.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/lobby/states/lobby_state.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/localization/localization_manager.h"
#include "game/social/player_profile_manager.h"
#include "game/social/visualizers/player_profile_visualizer.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "PlayerProfileStateController");
constexpr Logger HANDLER_LOG("{0}| ", "PlayerProfileMenuHandler");

} // namespace

REGISTER_MENU_STATE(PlayerProfileMenuState);

// ---- Shared base

BasePlayerProfileState::BasePlayerProfileState(const PlayerProfileStateParam& param)
    : BaseState(param.EventHandler), PlayerProfileMenuHandler(param.PlayerProfileMenuHandler),
      PlayerProfileStateController(param.PlayerProfileStateController) {}

BasePlayerProfileState::~BasePlayerProfileState() = default;

// The routine is stopped before the references are cleared, because it goes through the handler
// when it resumes.
void BasePlayerProfileState::Dispose() {
    popupRoutine.Stop();
    PlayerProfileMenuHandler = nullptr;
    PlayerProfileStateController = nullptr;
    BaseState::Dispose();
}

void BasePlayerProfileState::LogEnterState() {
    LOG.Info("Entered {0} state", Name());
}

void BasePlayerProfileState::LogExitState() {
    LOG.Info("Exit {0} state", Name());
}

void BasePlayerProfileState::ShowAdjustmentPopup(AdjustmentPopupTypeEnum type,
                                                 const ProfileLayoutInfoModel& layoutInfoModel,
                                                 CharacterIconPopupModeEnum mode) {
    // A request made while another popup is still opening is dropped, not queued; a restart here
    // would cancel the one on its way.
    if (IsPopupOpening())
        return;
    popupRoutine.Restart(ShowPopupRoutine(type, layoutInfoModel, mode));
}

// Opens a popup in stages: wait for the page, load the popups if needed, preload the atlases of
// this kind, then show. The layout is taken by value because the routine outlives the call that
// started it, and a reference could dangle after the first wait.
Routine BasePlayerProfileState::ShowPopupRoutine(AdjustmentPopupTypeEnum type, ProfileLayoutInfoModel layoutInfoModel,
                                                 CharacterIconPopupModeEnum mode) {
    co_await WaitUntil([this] {
        return PlayerProfileMenuHandler && PlayerProfileMenuHandler->PlayerProfileVisualizer() &&
               PlayerProfileMenuHandler->PlayerProfileVisualizer()->IsLoaded();
    });
    const Owned<PlayerProfileAdjustmentPopupVisualizer>& popups = PlayerProfileMenuHandler->AdjustmentPopupVisualizer();
    if (!popups)
        co_return;
    using PopupState = PlayerProfileAdjustmentPopupVisualizer::State;
    // The popups are loaded on the first edit of an opening and not with the page. In another
    // state than None a load was already started, and the wait below is enough.
    if (popups->CurrentState() == PopupState::None)
        popups->Load();
    // The handler and the popups are looked up again on each check, since they may go away during
    // the wait. The wait also ends in that case, so the routine returns just below instead of
    // waiting for a load that cannot finish.
    co_await WaitUntil([this] {
        const auto* handler = PlayerProfileMenuHandler.Get();
        return !handler || !handler->AdjustmentPopupVisualizer() ||
               handler->AdjustmentPopupVisualizer()->CurrentState() == PopupState::Loaded;
    });
    if (!PlayerProfileMenuHandler || !PlayerProfileMenuHandler->AdjustmentPopupVisualizer())
        co_return;
    // Each kind's atlases are preloaded once a stay; a kind with none counts as loaded.
    if (!CachedPreloadAtlasIds.TryGet(type)) {
        // The flag is shared by the callback and the routine, so it stays valid for whichever of
        // them lasts longer. It exists before the preload begins, so a callback that runs during
        // the call is noticed too.
        const auto isPreloaded = std::make_shared<bool>(false);
        const Guid id = PlayerProfileMenuHandler->AdjustmentPopupVisualizer()->PreloadAtlas(
            type, Bind(this, [isPreloaded] { *isPreloaded = true; }));
        // The id is stored before the wait, so ReleasePreloadedAtlases can release the atlas even
        // if the routine is stopped halfway.
        CachedPreloadAtlasIds[type] = id;
        co_await WaitUntil([isPreloaded] { return *isPreloaded; });
    }
    // From here on HidePopup has a popup to close; before this point it only needs to stop the
    // routine.
    isPopupOpen = true;
    ShowPopup(type, layoutInfoModel, mode);
}

// Handles the kinds that need nothing but the layout. PlayerProfileMainState has its own version
// for name, signature and title, which passes other kinds on to this one. An unknown kind is
// logged and shows nothing.
void BasePlayerProfileState::ShowPopup(AdjustmentPopupTypeEnum type, const ProfileLayoutInfoModel& layoutInfoModel,
                                       CharacterIconPopupModeEnum mode) {
    PlayerProfileAdjustmentPopupVisualizer& popups = *PlayerProfileMenuHandler->AdjustmentPopupVisualizer();
    switch (type) {
    case AdjustmentPopupTypeEnum::CharacterIcon: popups.ShowCharacterIconAdjustmentPopup(layoutInfoModel, mode); break;
    case AdjustmentPopupTypeEnum::Background: popups.ShowBackgroundAdjustmentPopup(layoutInfoModel); break;
    case AdjustmentPopupTypeEnum::Memory: popups.ShowMemoryAdjustmentPopup(layoutInfoModel); break;
    default: LOG.Error("{0}: Invalid AdjustmentPopupTypeEnum: {1}", "ShowAdjustmentPopup", int(type)); break;
    }
}

// Gives back what ShowPopupRoutine preloaded, one id for each kind of popup. The ids are forgotten
// even when the popups are already gone, so the next stay in the state preloads again.
void BasePlayerProfileState::ReleasePreloadedAtlases() {
    const Owned<PlayerProfileAdjustmentPopupVisualizer>* popups =
        PlayerProfileMenuHandler ? &PlayerProfileMenuHandler->AdjustmentPopupVisualizer() : nullptr;
    for (const auto& [type, id] : CachedPreloadAtlasIds)
        if (popups && *popups)
            (*popups)->UnPreloadAtlas(id);
    CachedPreloadAtlasIds.clear();
}

void BasePlayerProfileState::HidePopup() {
    // The flag is read before it is reset. A popup that is still opening is cancelled by stopping
    // the routine, and the visualizer is asked to hide only if one was really shown, so a call
    // with nothing open has no visible effect.
    const bool wasOpen = isPopupOpen;
    popupRoutine.Stop();
    isPopupOpen = false;
    if (wasOpen && PlayerProfileMenuHandler && PlayerProfileMenuHandler->AdjustmentPopupVisualizer())
        PlayerProfileMenuHandler->AdjustmentPopupVisualizer()->HideCurrentOpenPopup();
}

// ---- Main state

void PlayerProfileMainState::Initialize() {
    BasePlayerProfileState::Initialize();
    AddTransitionTo(PlayerProfileStateTypeEnum::Layout);
}

// Subscribing comes before the routine starts, because the routine waits for a reply that only the
// subscribed handler can record.
void PlayerProfileMainState::OnEnterState() {
    BasePlayerProfileState::OnEnterState();
    SetupVariables();
    Subscribe();
    mainRoutine.Restart(MainRoutine());
}

// Fills the working fields from the stored player data. CloseEdit calls it again to throw away
// what was typed or picked without a confirm.
void PlayerProfileMainState::SetupVariables() {
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    if (!users)
        return;
    playerName = users->UserData().GetPlayerData().Name();
    playerSignature = users->UserData().GetPlayerProfile().Signature();
    selectedCharacterIconId = users->UserData().GetPlayerProfile().AvatarId();
    ReadSelectedTitles();
}

// Returns true only if both title words were found. The prefix is stored before the suffix is
// looked up, so a false result can still come with a new prefix in the working field.
bool PlayerProfileMainState::ReadSelectedTitles() {
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    if (!users)
        return false;
    const PlayerProfileData& profile = users->UserData().GetPlayerProfile();
    const std::optional<std::string> prefix = profile.TryGetTitleByType(TitleType::Prefix);
    if (!prefix) {
        LOG.Error("SetupVariables: can't get selected prefix title from player");
        return false;
    }
    selectedPrefixTitleId = *prefix;
    const std::optional<std::string> suffix = profile.TryGetTitleByType(TitleType::Suffix);
    if (!suffix) {
        LOG.Error("SetupVariables: can't get selected suffix title from player");
        return false;
    }
    selectedSuffixTitleId = *suffix;
    return true;
}

void PlayerProfileMainState::Subscribe() {
    // Clearing first keeps a repeated call from connecting the same handler twice.
    subscriptions.Clear();
    // The class keyword is needed here: a member has the same name as the type and hides it inside
    // this class.
    const Ref<class PlayerProfileMenuHandler> handler = PlayerProfileMenuHandler;
    if (!handler)
        return;
    if (const Ref<PlayerProfileManager>& manager = handler->PlayerProfileManager()) {
        subscriptions.Add(manager->EventGetPlayerProfilesResponded, this,
                          &PlayerProfileMainState::OnGetPlayerProfilesResponded);
        // The reply's result decides: a failure is only logged and the page keeps the old name. On
        // success the name is read back from the player's data, so the page shows what was stored
        // and not what was typed.
        subscriptions.Add(manager->EventPlayerNameUpdated, this, [this](bool isSuccess) {
            if (!isSuccess) {
                LOG.Error("OnPlayerNameUpdated: Failed to update player name.");
                return;
            }
            const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
            playerName = users->UserData().GetPlayerData().Name();
            if (playerProfileInfoModel)
                playerProfileInfoModel->SetName(playerName);
            Repopulate(LocalizationKeys::MainMenu::PlayerProfile::NAME_UPDATED);
        });
        // The signature, like the avatar below, follows one pattern: refresh the working field
        // from the player's data, copy it into the page's model if there is one, then repopulate
        // with a matching toast.
        subscriptions.Add(manager->EventPlayerSignatureUpdated, this, [this] {
            playerSignature = SharedContext::Get<UserDataManager>()->UserData().GetPlayerProfile().Signature();
            if (playerProfileInfoModel)
                playerProfileInfoModel->SetSignature(playerSignature);
            Repopulate(LocalizationKeys::MainMenu::PlayerProfile::SIGNATURE_UPDATED);
        });
        subscriptions.Add(manager->EventPlayerAvatarUpdated, this, [this] {
            selectedCharacterIconId = SharedContext::Get<UserDataManager>()->UserData().GetPlayerProfile().AvatarId();
            if (playerProfileInfoModel)
                playerProfileInfoModel->AvatarInfo.SetAvatar(selectedCharacterIconId);
            Repopulate(LocalizationKeys::MainMenu::PlayerProfile::PROFILE_IMAGE_UPDATED);
        });
        subscriptions.Add(manager->EventPlayerTitleUpdated, this, [this] {
            // A reply that left the player without one of the two words changes nothing on the page.
            if (!ReadSelectedTitles())
                return;
            if (playerProfileInfoModel)
                playerProfileInfoModel->TitleInfo.SetTitles(
                    *SharedContext::Get<UserDataManager>()->UserData().GetPlayerProfile().PlayerTitles());
            Repopulate(LocalizationKeys::MainMenu::PlayerProfile::TITLE_UPDATED);
        });
    }
    // The page's models carry finished texts (title, dates, cadet names), so a new language fills it again.
    if (const Ref<LocalizationManager> localization = SharedContext::Get<LocalizationManager>())
        subscriptions.Add(localization->DataUpdated, this, [this] {
            // Before the first fill there is nothing to redraw, and MainRoutine will fill the page
            // itself, so the handler waits for isPopulated.
            if (isPopulated && playerProfileInfoModel && PlayerProfileMenuHandler)
                PlayerProfileMenuHandler->PlayerProfileVisualizer()->Populate(&*playerProfileInfoModel,
                                                                              PlayerProfileMenuHandler->IsPreview());
        });
    // The edit buttons only open popups. Nothing is sent to the manager until the confirm handler
    // of that popup runs.
    if (const Owned<PlayerProfileVisualizer>& page = handler->PlayerProfileVisualizer()) {
        subscriptions.Add(page->EventEditNameButtonClicked, this,
                          [this] { StartPopup(AdjustmentPopupTypeEnum::Name); });
        subscriptions.Add(page->EventEditSignatureButtonClicked, this,
                          [this] { StartPopup(AdjustmentPopupTypeEnum::Signature); });
        subscriptions.Add(page->EventEditProfileImageButtonClicked, this, [this] {
            StartPopup(AdjustmentPopupTypeEnum::CharacterIcon, CharacterIconPopupModeEnum::Avatar);
        });
        subscriptions.Add(page->EventEditTitleButtonClicked, this,
                          [this] { StartPopup(AdjustmentPopupTypeEnum::Title); });
        subscriptions.Add(page->EventEditProfileLayoutButtonClicked, this, [this] {
            // The page must have its profile and no popup may be on its way, since the change of
            // state would tear that popup down.
            if (!IsPopupOpening() && playerProfileInfoModel && PlayerProfileStateController)
                PlayerProfileStateController->ChangeState(PlayerProfileStateTypeEnum::Layout);
        });
        subscriptions.Add(page->EventCopyUIDButtonClicked, this, [this] {
            if (const Owned<ToastPopupVisualizer>& toast = PlayerProfileMenuHandler->ToastPopupVisualizer())
                toast->ShowToastMessage(LocalizationKeys::MainMenu::PlayerProfile::COPIED);
            if (const Ref<GameController> game = SharedContext::Get<GameController>();
                game && game->GetPelAnalyticsHandler())
                game->GetPelAnalyticsHandler()->SendMainMenuCopyUID(AnalyticsEventValues::WhereUIDcopied::Profile);
        });
    }
    // The popups object exists from the start of the opening, although its content is loaded on
    // the first edit, so its events can be connected now.
    if (const Owned<PlayerProfileAdjustmentPopupVisualizer>& popups = handler->AdjustmentPopupVisualizer()) {
        subscriptions.Add(popups->EventCloseButtonClicked, this, &PlayerProfileMainState::CloseEdit);
        subscriptions.Add(popups->EventCancelButtonClicked, this, &PlayerProfileMainState::CloseEdit);
        subscriptions.Add(popups->EventEditNameInputTextChanged, this,
                          &PlayerProfileMainState::OnEditNameInputTextChanged);
        subscriptions.Add(popups->EventEditNameConfirmButtonClicked, this,
                          &PlayerProfileMainState::OnEditNameConfirmButtonClicked);
        subscriptions.Add(popups->EventEditSignatureInputTextChanged, this,
                          &PlayerProfileMainState::OnEditSignatureInputTextChanged);
        subscriptions.Add(popups->EventEditSignatureConfirmButtonClicked, this,
                          &PlayerProfileMainState::OnEditSignatureConfirmButtonClicked);
        // Picking a word only changes the working field. Both words are sent together on confirm,
        // so changing the prefix alone sends the present suffix along with it.
        subscriptions.Add(popups->EventPrefixTitleSelected, this,
                          [this](const std::string& id) { selectedPrefixTitleId = id; });
        subscriptions.Add(popups->EventSuffixTitleSelected, this,
                          [this](const std::string& id) { selectedSuffixTitleId = id; });
        // The popup closes without waiting for the answer; the page changes only when
        // EventPlayerTitleUpdated arrives.
        subscriptions.Add(popups->EventEditTitleConfirmButtonClicked, this, [this] {
            if (const Ref<PlayerProfileManager>& manager = PlayerProfileMenuHandler->PlayerProfileManager())
                manager->UpdatePlayerTitle(selectedPrefixTitleId, selectedSuffixTitleId);
            HidePopup();
        });
        subscriptions.Add(popups->EventCharacterNodeSelected, this,
                          [this](const std::string& id) { selectedCharacterIconId = id; });
        // As with titles, the picked icon is sent and the popup is closed at once, and the page
        // follows with EventPlayerAvatarUpdated.
        subscriptions.Add(popups->EventEditCharacterIconConfirmButtonClicked, this, [this] {
            if (const Ref<PlayerProfileManager>& manager = PlayerProfileMenuHandler->PlayerProfileManager())
                manager->UpdatePlayerAvatar(selectedCharacterIconId);
            HidePopup();
        });
    }
}

// Fetches the profile, loads the pictures that its layout needs, and reveals the page only when
// they are ready. The transition screen covers the whole wait and is taken down on success as well
// as on a failed fetch.
Routine PlayerProfileMainState::MainRoutine() {
    const Ref<class PlayerProfileMenuHandler> handler = PlayerProfileMenuHandler;
    if (!handler || !handler->PlayerProfileManager())
        co_return;
    if (handler->LoadingVisualizer())
        handler->LoadingVisualizer()->EnableLoadingTransitionScreen();
    isPopulated = false;
    // Set before the request goes out, so a reply that comes during the call can clear it. In the
    // other order that reply would be overwritten and the wait below would not end.
    isRequestGetPlayerProfiles = true;
    handler->PlayerProfileManager()->GetPlayerProfiles(handler->PlayerCode());
    co_await WaitUntil([this] { return !isRequestGetPlayerProfiles; });
    // The wait also ends on a failed reply, which leaves no model. There is nothing to show then,
    // so the page asks to be hidden.
    if (!playerProfileInfoModel) {
        if (PlayerProfileMenuHandler->LoadingVisualizer())
            PlayerProfileMenuHandler->LoadingVisualizer()->DisableLoadingTransitionScreen();
        PlayerProfileMenuHandler->RequestHide();
        co_return;
    }
    const ProfileLayoutInfoModel layout = GetCurrentPlayerProfileLayoutInfo();
    // Reset before the preload starts, so a callback that runs during the call is not lost. An
    // empty id means that no atlas load is pending, and the flag is then set by hand so the page
    // does not wait.
    isAtlasPreloaded = false;
    preloadedAtlasId = PlayerProfileMenuHandler->PlayerProfileVisualizer()->PreloadAtlas(
        layout, playerProfileInfoModel->AvatarInfo.AvatarId, Bind(this, [this] { isAtlasPreloaded = true; }));
    if (preloadedAtlasId.IsEmpty())
        isAtlasPreloaded = true;
    // Both flags start as done, and only a picture that is really requested sets its flag back. A
    // layout without showcase characters or a memory therefore does not hold up the wait.
    isMemoryBackgroundShown = true;
    isCharacterSplashShown = true;
    // Only the first showcase character is waited for. For a duo layout with characters X and Y, X
    // clears the flag until its splash is shown, while Y is requested below without a callback and
    // may appear later.
    if (!layout.ShowcaseIds.empty() && layout.Layout != ProfileLayoutType::Memory) {
        isCharacterSplashShown = false;
        PlayerProfileMenuHandler->PlayerProfileVisualizer()->ShowCharacterSplash(
            layout.ShowcaseIds.front(), Bind(this, [this] { isCharacterSplashShown = true; }));
    }
    // The duo's second cadet stands on the right.
    if (layout.Layout == ProfileLayoutType::Duo && layout.ShowcaseIds.size() > 1)
        PlayerProfileMenuHandler->PlayerProfileVisualizer()->ShowCharacterSplash(layout.ShowcaseIds[1], {}, true);
    // A memory layout waits for its background in place of a character splash, so at most one of
    // these two flags is ever pending.
    if (layout.Layout == ProfileLayoutType::Memory) {
        isMemoryBackgroundShown = false;
        PlayerProfileMenuHandler->PlayerProfileVisualizer()->ShowMemoryBackground(
            layout.MemoryId, Bind(this, [this] { isMemoryBackgroundShown = true; }));
    }
    // For a memory layout this waits for the atlas and the background, for a solo layout with a
    // character for the atlas and the splash; the flag that is not used is already true.
    co_await WaitUntil([this] { return isAtlasPreloaded && isMemoryBackgroundShown && isCharacterSplashShown; });
    // The page is filled before it is shown, so it does not appear empty. After that isPopulated
    // lets a language change fill it again.
    PlayerProfileMenuHandler->PlayerProfileVisualizer()->Populate(&*playerProfileInfoModel,
                                                                  PlayerProfileMenuHandler->IsPreview());
    PlayerProfileMenuHandler->PlayerProfileVisualizer()->Show();
    isPopulated = true;
    if (PlayerProfileMenuHandler->LoadingVisualizer())
        PlayerProfileMenuHandler->LoadingVisualizer()->DisableLoadingTransitionScreen();
}

// May be called only once playerProfileInfoModel is set. If the current layout has no entry, a
// default model is returned, so callers need not handle a missing layout.
ProfileLayoutInfoModel PlayerProfileMainState::GetCurrentPlayerProfileLayoutInfo() const {
    const ProfileInfoModel& info = playerProfileInfoModel->ProfileInfo;
    const ProfileLayoutInfoModel* found = info.Layouts.TryGet(info.CurrentLayout);
    return found ? *found : ProfileLayoutInfoModel();
}

// Every fetch answers every listener: a profile that another screen asked for is not the one this page waits for,
// and would put another player on it.
void PlayerProfileMainState::OnGetPlayerProfilesResponded(bool isSuccess,
                                                          const Shared<GetPlayerProfilesResponseModel>& reply) {
    // Only a successful reply is matched by its code. A failed one goes on and ends the wait, and
    // if no model has arrived MainRoutine then closes the page.
    if (isSuccess && reply && PlayerProfileMenuHandler && reply->Code != PlayerProfileMenuHandler->PlayerCode())
        return;
    isRequestGetPlayerProfiles = false;
    if (isSuccess && reply)
        playerProfileInfoModel =
            PlayerProfileHelper::ConvertGetPlayerProfilesResponseModelToPlayerProfileInfoModel(*reply);
}

// Presses are ignored until the profile is there. The layout passed on is empty, because the
// popups opened from this page start from the working fields or choose an avatar.
void PlayerProfileMainState::StartPopup(AdjustmentPopupTypeEnum type, CharacterIconPopupModeEnum mode) {
    if (playerProfileInfoModel)
        ShowAdjustmentPopup(type, {}, mode);
}

// The text and title popups start from the working fields, which hold the stored values unless an
// edit is under way.
void PlayerProfileMainState::ShowPopup(AdjustmentPopupTypeEnum type, const ProfileLayoutInfoModel& layoutInfoModel,
                                       CharacterIconPopupModeEnum mode) {
    PlayerProfileAdjustmentPopupVisualizer& popups = *PlayerProfileMenuHandler->AdjustmentPopupVisualizer();
    switch (type) {
    case AdjustmentPopupTypeEnum::Name: popups.ShowNameAdjustmentPopup(playerName); break;
    case AdjustmentPopupTypeEnum::Signature: popups.ShowSignatureAdjustmentPopup(playerSignature); break;
    case AdjustmentPopupTypeEnum::Title:
        popups.ShowTitleAdjustmentPopup(selectedPrefixTitleId, selectedSuffixTitleId);
        break;
    default: BasePlayerProfileState::ShowPopup(type, layoutInfoModel, mode); break;
    }
}

// Closing without a confirm drops the edit. If the stored name is Ana and Anabel was typed,
// playerName goes back to Ana and the next popup starts with it.
void PlayerProfileMainState::CloseEdit() {
    HidePopup();
    SetupVariables();
}

void PlayerProfileMainState::OnEditNameInputTextChanged(const std::string& text) {
    // Taken before the field is overwritten, because the popup is updated only when the text
    // becomes empty or stops being empty. Going from empty to A updates it, A to Al does not, and
    // clearing the text updates it again.
    const bool wasEmpty = playerName.empty();
    playerName = text;
    const Owned<PlayerProfileAdjustmentPopupVisualizer>& popups = PlayerProfileMenuHandler->AdjustmentPopupVisualizer();
    if (text.empty())
        popups->UpdateNameAdjustmentPopup(true, false, NameVerificationErrorTypeEnum::None);
    else if (wasEmpty)
        popups->UpdateNameAdjustmentPopup(false, true, NameVerificationErrorTypeEnum::None);
}

void PlayerProfileMainState::OnEditNameConfirmButtonClicked() {
    NameVerificationErrorTypeEnum error = NameVerificationErrorTypeEnum::None;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    // The name is checked locally first, and VerifyName fills in the error that the popup shows. A
    // name that fails, or missing game data, leaves the popup open with the typed text kept.
    if (gameData && gameData->VerifyName(playerName, error)) {
        PlayerProfileMenuHandler->PlayerProfileManager()->UpdatePlayerName(playerName);
        HidePopup();
        return;
    }
    PlayerProfileMenuHandler->AdjustmentPopupVisualizer()->UpdateNameAdjustmentPopup(playerName.empty(), false, error);
}

// Unlike the name, the signature updates its popup on every change, since the text itself is
// passed along. The last argument is true while typing and false only after a failed check on
// confirm.
void PlayerProfileMainState::OnEditSignatureInputTextChanged(const std::string& text) {
    playerSignature = text;
    PlayerProfileMenuHandler->AdjustmentPopupVisualizer()->UpdateSignatureAdjustmentPopup(text, text.empty(), true);
}

void PlayerProfileMainState::OnEditSignatureConfirmButtonClicked() {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    // A signature that fails the check is not sent; the popup stays open with the typed text, so
    // the player can correct it.
    if (!gameData || !gameData->VerifySignature(playerSignature)) {
        PlayerProfileMenuHandler->AdjustmentPopupVisualizer()->UpdateSignatureAdjustmentPopup(
            playerSignature, playerSignature.empty(), false);
        return;
    }
    PlayerProfileMenuHandler->PlayerProfileManager()->UpdatePlayerSignature(playerSignature);
    HidePopup();
}

// Redraws the whole page after an edit was accepted. Callers must change playerProfileInfoModel
// first, because the page is filled from it. Without a model or a handler neither the page nor the
// toast is touched.
void PlayerProfileMainState::Repopulate(std::string_view toastKey) {
    if (!playerProfileInfoModel || !PlayerProfileMenuHandler)
        return;
    PlayerProfileMenuHandler->PlayerProfileVisualizer()->Populate(&*playerProfileInfoModel, false);
    if (const Owned<ToastPopupVisualizer>& toast = PlayerProfileMenuHandler->ToastPopupVisualizer())
        toast->ShowToastMessage(toastKey);
}

void PlayerProfileMainState::OnExitState() {
    // Subscriptions and the main routine end first, so neither an event nor a finished wait can
    // reach the model that is reset further down.
    subscriptions.Clear();
    mainRoutine.Stop();
    HidePopup();
    // An empty id means that no atlas was preloaded, as when the state is left before the profile
    // arrived, and then there is nothing to release.
    if (!preloadedAtlasId.IsEmpty() && PlayerProfileMenuHandler && PlayerProfileMenuHandler->PlayerProfileVisualizer())
        PlayerProfileMenuHandler->PlayerProfileVisualizer()->UnPreloadAtlas(preloadedAtlasId);
    preloadedAtlasId = {};
    playerProfileInfoModel.reset();
    isRequestGetPlayerProfiles = false;
    isPopulated = false;
    ReleasePreloadedAtlases();
    BasePlayerProfileState::OnExitState();
}

// ---- Layout state

void PlayerProfileLayoutState::Initialize() {
    BasePlayerProfileState::Initialize();
    AddTransitionTo(PlayerProfileStateTypeEnum::Main);
}

// Copies the stored layouts, so edits change only the copies until a confirm sends one of them.
// Entries without a model are skipped. Leaving the state drops the copies, and entering it again
// reads the stored layouts anew.
void PlayerProfileLayoutState::SetupVariables() {
    cachedProfileLayoutInfos.clear();
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    if (!users)
        return;
    const PlayerProfileData& profile = users->UserData().GetPlayerProfile();
    if (const auto& layouts = profile.PlayerProfileLayouts())
        for (const auto& [type, stored] : *layouts) {
            if (!stored)
                continue;
            ProfileLayoutInfoModel copy;
            copy.Layout = stored->Layout;
            copy.ShowcaseIds = stored->ShowcaseIds;
            copy.BackgroundId = stored->BackgroundId;
            copy.MemoryId = stored->MemoryId;
            copy.IsShowData = stored->IsShowData;
            cachedProfileLayoutInfos[type] = std::move(copy);
        }
    selectedProfileLayoutType = profile.CurrentLayout();
}

// The pointer leads into cachedProfileLayoutInfos, so writing through it edits the working copy.
// It must not be kept across SetupVariables or OnExitState, which clear the map. A type without an
// entry is logged and gives null, which callers have to test.
ProfileLayoutInfoModel* PlayerProfileLayoutState::Selected() {
    ProfileLayoutInfoModel* layout = cachedProfileLayoutInfos.TryGet(selectedProfileLayoutType);
    if (!layout)
        LOG.Error("{0}: cached player profile layouts doesn't contain InfoModel for {1}", "PlayerProfileLayoutState",
                  int(selectedProfileLayoutType));
    return layout;
}

// Sets the picked ids to those of the selected layout, so that confirming without a new pick
// writes back the same values. If the number of showcase ids does not fit the layout, the error is
// logged and the character ids stay as they were.
void PlayerProfileLayoutState::SetupSelectedVariables() {
    const ProfileLayoutInfoModel* layout = Selected();
    if (!layout)
        return;
    if (layout->Layout == ProfileLayoutType::Memory) {
        // selectedBackgroundId serves both kinds of picture: it holds a memory id for the memory
        // layout and a background id for the others. The confirm handler makes the same
        // distinction.
        selectedBackgroundId = layout->MemoryId;
        return;
    }
    selectedBackgroundId = layout->BackgroundId;
    if (layout->Layout == ProfileLayoutType::Duo) {
        if (layout->ShowcaseIds.size() != DUO_SHOW_CASE_CHARACTER_AMOUNT) {
            LOG.Error("SetupSelectedVariables : showcase ids amount not met requirement for duo layout");
            return;
        }
        selectedLeftShowcaseId = layout->ShowcaseIds[LEFT_SHOW_CASE_CHARACTER_INDEX];
        selectedRightShowcaseId = layout->ShowcaseIds[RIGHT_SHOW_CASE_CHARACTER_INDEX];
        return;
    }
    if (layout->ShowcaseIds.size() != SOLO_SHOW_CASE_CHARACTER_AMOUNT) {
        LOG.Error("SetupSelectedVariables : showcase ids amount not met requirement for solo layout");
        return;
    }
    soloSelectedShowcaseId = layout->ShowcaseIds[0];
}

void PlayerProfileLayoutState::OnEnterState() {
    BasePlayerProfileState::OnEnterState();
    // The order matters: the selected ids are read from the copies, and both must be in place
    // before events or the routine use them.
    SetupVariables();
    SetupSelectedVariables();
    Subscribe();
    layoutRoutine.Restart(LayoutRoutine());
}

Routine PlayerProfileLayoutState::LayoutRoutine() {
    if (!PlayerProfileMenuHandler || !PlayerProfileMenuHandler->LayoutPopupVisualizer())
        co_return;
    PlayerProfileLayoutPopupVisualizer& popup = *PlayerProfileMenuHandler->LayoutPopupVisualizer();
    // The layout popup belongs to the handler and lasts for the whole opening, so a second visit
    // to this state finds it loaded or loading and must not load it again.
    if (!popup.HasLoadStarted())
        popup.Load();
    const auto isPreloaded = std::make_shared<bool>(false);
    preloadedAtlasId = popup.PreloadAtlas(Bind(this, [isPreloaded] { *isPreloaded = true; }));
    // Both the atlas and the popup have to be ready before it is filled, and they may finish in
    // either order. The popup is looked up again through the handler on each check.
    co_await WaitUntil([this, isPreloaded] {
        return *isPreloaded && PlayerProfileMenuHandler && PlayerProfileMenuHandler->LayoutPopupVisualizer() &&
               PlayerProfileMenuHandler->LayoutPopupVisualizer()->IsLoaded();
    });
    if (const ProfileLayoutInfoModel* layout = Selected())
        PlayerProfileMenuHandler->LayoutPopupVisualizer()->Populate(*layout);
}

void PlayerProfileLayoutState::Subscribe() {
    subscriptions.Clear();
    const Ref<class PlayerProfileMenuHandler> handler = PlayerProfileMenuHandler;
    // Without the layout popup there is nothing to edit in this state, so no event is connected.
    if (!handler || !handler->LayoutPopupVisualizer())
        return;
    if (const Ref<PlayerProfileManager>& manager = handler->PlayerProfileManager())
        subscriptions.Add(manager->EventPlayerProfileUpdated, this, [this] {
            PlayerProfileMenuHandler->LayoutPopupVisualizer()->HidePopup();
            if (const Owned<ToastPopupVisualizer>& toast = PlayerProfileMenuHandler->ToastPopupVisualizer())
                toast->ShowToastMessage(LocalizationKeys::MainMenu::PlayerProfile::PROFILE_UPDATED);
            // Entering the main state runs its routine, which fetches the profile again, so the
            // page is rebuilt from a new reply and not from the copies edited here.
            PlayerProfileStateController->ChangeState(PlayerProfileStateTypeEnum::Main);
        });
    PlayerProfileLayoutPopupVisualizer& popup = *handler->LayoutPopupVisualizer();
    // Cancel and close simply go back. OnExitState clears the copied layouts, so edits that were
    // not confirmed are lost.
    const auto leave = [this] { PlayerProfileStateController->ChangeState(PlayerProfileStateTypeEnum::Main); };
    subscriptions.Add(popup.EventCancelButtonClicked, this, leave);
    subscriptions.Add(popup.EventCloseButtonClicked, this, leave);
    // Sends only the layout selected now; changes made to the copies of other layouts are not part
    // of the request. The state is left later, when EventPlayerProfileUpdated arrives.
    subscriptions.Add(popup.EventConfirmButtonClicked, this, [this] {
        const ProfileLayoutInfoModel* layout = Selected();
        if (layout && PlayerProfileMenuHandler->PlayerProfileManager())
            PlayerProfileMenuHandler->PlayerProfileManager()->UpdatePlayerProfileLayout(
                layout->Layout, layout->ShowcaseIds, layout->BackgroundId, layout->MemoryId, layout->IsShowData);
    });
    subscriptions.Add(popup.EventProfileLayoutTypeChanged, this, [this](ProfileLayoutType type) {
        // Another layout leaves the edit of the last one unfinished.
        if (std::exchange(editedLayoutType, std::nullopt))
            HidePopup();
        // The type has to change first, because both SetupSelectedVariables and Selected look the
        // layout up by it.
        selectedProfileLayoutType = type;
        SetupSelectedVariables();
        if (const ProfileLayoutInfoModel* layout = Selected())
            PlayerProfileMenuHandler->LayoutPopupVisualizer()->Populate(*layout);
    });
    // Toggles the flag in the copy and then sets the check box from the copy, so the two cannot
    // drift apart.
    subscriptions.Add(popup.EventShowCharacterDataCheckBoxClicked, this, [this] {
        if (ProfileLayoutInfoModel* layout = Selected()) {
            layout->SetIsShowData(!layout->IsShowData);
            PlayerProfileMenuHandler->LayoutPopupVisualizer()->SetCheckBoxState(layout->IsShowData);
        }
    });
    subscriptions.Add(popup.EventEditRepresentativeButtonClicked, this, [this] {
        EditSelectedLayout(AdjustmentPopupTypeEnum::CharacterIcon, selectedProfileLayoutType == ProfileLayoutType::Duo
                                                                       ? CharacterIconPopupModeEnum::Duo
                                                                       : CharacterIconPopupModeEnum::Solo);
    });
    // The memory layout picks a memory where the others pick a background. Both choices end in the
    // same confirm handler, which tells them apart by the edited layout.
    subscriptions.Add(popup.EventEditBackgroundButtonClicked, this, [this] {
        EditSelectedLayout(selectedProfileLayoutType == ProfileLayoutType::Memory
                               ? AdjustmentPopupTypeEnum::Memory
                               : AdjustmentPopupTypeEnum::Background);
    });
    // These popups are shared with the main state, which listens to several of the same events.
    // Each state clears its subscriptions on exit, so a confirm reaches only the state that is
    // active.
    if (const Owned<PlayerProfileAdjustmentPopupVisualizer>& popups = handler->AdjustmentPopupVisualizer()) {
        subscriptions.Add(popups->EventCloseButtonClicked, this, &PlayerProfileLayoutState::OnAdjustmentPopupClosed);
        subscriptions.Add(popups->EventCancelButtonClicked, this, &PlayerProfileLayoutState::OnAdjustmentPopupClosed);
        subscriptions.Add(popups->EventBackgroundNodeSelected, this,
                          [this](const std::string& id) { selectedBackgroundId = id; });
        subscriptions.Add(popups->EventEditBackgroundConfirmButtonClicked, this,
                          &PlayerProfileLayoutState::OnEditBackgroundConfirmButtonClicked);
        // A single pick and the left and right picks are kept in separate fields, so choosing for
        // a duo does not overwrite the choice for a solo layout.
        subscriptions.Add(popups->EventCharacterNodeSelected, this,
                          [this](const std::string& id) { soloSelectedShowcaseId = id; });
        subscriptions.Add(popups->EventLeftCharacterNodeSelected, this,
                          [this](const std::string& id) { selectedLeftShowcaseId = id; });
        subscriptions.Add(popups->EventRightCharacterNodeSelected, this,
                          [this](const std::string& id) { selectedRightShowcaseId = id; });
        subscriptions.Add(popups->EventEditCharacterIconConfirmButtonClicked, this,
                          &PlayerProfileLayoutState::OnEditCharacterIconConfirmButtonClicked);
    }
}

void PlayerProfileLayoutState::EditSelectedLayout(AdjustmentPopupTypeEnum type, CharacterIconPopupModeEnum mode) {
    const ProfileLayoutInfoModel* layout = Selected();
    // The opening check is repeated here although ShowAdjustmentPopup makes it too: otherwise a
    // dropped request would still change editedLayoutType, and the popup already on its way would
    // be confirmed into the wrong layout.
    if (!layout || IsPopupOpening())
        return;
    // Remembers which layout the popup belongs to, since the confirm handlers write into this one.
    editedLayoutType = selectedProfileLayoutType;
    ShowAdjustmentPopup(type, *layout, mode);
}

// Picks that were not confirmed are replaced by the ids in the copy. If the copy has background P
// and Q was picked, selectedBackgroundId is P again after closing.
void PlayerProfileLayoutState::OnAdjustmentPopupClosed() {
    editedLayoutType.reset();
    HidePopup();
    SetupSelectedVariables();
}

// A confirm writes into the layout that its popup was opened for, and a popup that this stay did not open (one still
// fading out from the last) changes nothing.
void PlayerProfileLayoutState::OnEditBackgroundConfirmButtonClicked() {
    // The exchange reads and clears the type in one step, so a second confirm from the same popup
    // finds no layout and changes nothing.
    const std::optional<ProfileLayoutType> edited = std::exchange(editedLayoutType, std::nullopt);
    HidePopup();
    ProfileLayoutInfoModel* layout = edited ? cachedProfileLayoutInfos.TryGet(*edited) : nullptr;
    if (!layout)
        return;
    if (*edited == ProfileLayoutType::Memory)
        layout->SetMemoryId(selectedBackgroundId);
    else
        layout->SetBackgroundId(selectedBackgroundId);
    // Only the copy and the preview in the layout popup change here. The manager hears of it when
    // the layout popup itself is confirmed.
    PlayerProfileMenuHandler->LayoutPopupVisualizer()->UpdateSelectedBackgroundImage(*layout, selectedBackgroundId);
}

void PlayerProfileLayoutState::OnEditCharacterIconConfirmButtonClicked() {
    const std::optional<ProfileLayoutType> edited = std::exchange(editedLayoutType, std::nullopt);
    HidePopup();
    ProfileLayoutInfoModel* layout = edited ? cachedProfileLayoutInfos.TryGet(*edited) : nullptr;
    // The memory layout takes no showcase characters, so a character confirm for it is dropped.
    if (!layout || *edited == ProfileLayoutType::Memory)
        return;
    if (*edited == ProfileLayoutType::Duo) {
        // The ids are written by index, so the count is tested first; a list of another length is
        // logged and left unchanged, because the writes below could go past its end.
        if (layout->ShowcaseIds.size() != DUO_SHOW_CASE_CHARACTER_AMOUNT) {
            LOG.Error("OnEditCharacterIconConfirmButtonClicked : showcase ids amount not met requirement for duo "
                      "layout");
            return;
        }
        layout->ShowcaseIds[RIGHT_SHOW_CASE_CHARACTER_INDEX] = selectedRightShowcaseId;
        layout->ShowcaseIds[LEFT_SHOW_CASE_CHARACTER_INDEX] = selectedLeftShowcaseId;
    } else {
        if (layout->ShowcaseIds.size() != SOLO_SHOW_CASE_CHARACTER_AMOUNT) {
            LOG.Error("OnEditCharacterIconConfirmButtonClicked : showcase ids amount not met requirement for solo "
                      "layout");
            return;
        }
        // Solo layouts hold one character, so the picked id replaces the first entry.
        layout->ShowcaseIds[0] = soloSelectedShowcaseId;
    }
    PlayerProfileMenuHandler->LayoutPopupVisualizer()->UpdateSelectedShowcaseCharacterImage(*layout);
}

// Drops the copies and everything loaded for this visit. It is the common way out for cancel,
// close and an accepted update, which is why it hides the layout popup itself.
void PlayerProfileLayoutState::OnExitState() {
    subscriptions.Clear();
    editedLayoutType.reset();
    HidePopup();
    if (PlayerProfileMenuHandler && PlayerProfileMenuHandler->LayoutPopupVisualizer())
        PlayerProfileMenuHandler->LayoutPopupVisualizer()->HidePopup();
    cachedProfileLayoutInfos.clear();
    // The picked ids are cleared as well, because SetupSelectedVariables can return without
    // setting them, and ids from the last visit would then remain.
    selectedBackgroundId.clear();
    soloSelectedShowcaseId.clear();
    selectedLeftShowcaseId.clear();
    selectedRightShowcaseId.clear();
    layoutRoutine.Stop();
    if (PlayerProfileMenuHandler && PlayerProfileMenuHandler->LayoutPopupVisualizer())
        PlayerProfileMenuHandler->LayoutPopupVisualizer()->UnPreloadAtlas(preloadedAtlasId);
    preloadedAtlasId = {};
    ReleasePreloadedAtlases();
    BasePlayerProfileState::OnExitState();
}

// ---- Machine

PlayerProfileStateController::PlayerProfileStateController(pellinor::PlayerProfileMenuHandler& handler)
    : StateController(nullptr), param{this, this, &handler} {
    // Both states receive the same param, which holds this controller and the handler; through the
    // handler they share the visualizers.
    AddState<PlayerProfileMainState>(param);
    AddState<PlayerProfileLayoutState>(param);
    InitializeStates();
    // Building the controller already opens the main state. LoadRoutine therefore creates it last,
    // after the page has loaded and the popup visualizers have been initialized.
    StartStateMachine(PlayerProfileStateTypeEnum::Main);
}

// ---- Handler

PlayerProfileMenuHandler::PlayerProfileMenuHandler() = default;
PlayerProfileMenuHandler::~PlayerProfileMenuHandler() = default;

void PlayerProfileMenuHandler::Init(Ref<pellinor::HeaderBarVisualizer> headerBar) {
    headerBarVisualizer = std::move(headerBar);
    playerProfileManager = SharedContext::Get<pellinor::PlayerProfileManager>();
    // The shared context is asked first, and the game controller is the fallback. If neither has a
    // manager the field stays null, and MainRoutine then returns without a fetch.
    if (!playerProfileManager)
        if (const Ref<GameController> game = SharedContext::Get<GameController>())
            playerProfileManager = game->GetPlayerProfileManager().Get();
    // The loading screen and the toast are made once and serve every opening until Dispose, while
    // the page and its popups are made anew by ShowPlayerProfile.
    loadingVisualizer = MakeOwned<pellinor::LoadingVisualizer>();
    loadingVisualizer->Init();
    toastPopupVisualizer = MakeOwned<pellinor::ToastPopupVisualizer>();
    toastPopupVisualizer->Init(false);
}

// Starts an opening for the player with the given code. The page appears later: LoadRoutine loads
// the visuals, then the main state fetches the profile and shows it.
void PlayerProfileMenuHandler::ShowPlayerProfile(const std::string& code, bool preview) {
    // An opening that was not hidden first gives way: left alone its page would stay loaded and on screen for good.
    if (playerProfileVisualizer)
        DisposeOpening();
    if (const Ref<GameController> game = SharedContext::Get<GameController>(); game && game->GetPelAnalyticsHandler())
        game->GetPelAnalyticsHandler()->SendGenericScreenVisit("playerProfile");
    // Set after the earlier opening was disposed, because DisposeOpening clears both the code and
    // the preview flag. They must be in place before the main state starts, which reads them for
    // its request and its fill.
    isPreview = preview;
    playerCode = code;
    playerProfileVisualizer = MakeOwned<pellinor::PlayerProfileVisualizer>();
    playerProfileVisualizer->Init();
    adjustmentPopupVisualizer = MakeOwned<PlayerProfileAdjustmentPopupVisualizer>();
    layoutPopupVisualizer = MakeOwned<PlayerProfileLayoutPopupVisualizer>();
    loadRoutine.Restart(LoadRoutine());
    playerProfileVisualizer->EventCloseButtonClicked.Add(this, &PlayerProfileMenuHandler::RequestHide);
}

// Raises the transition screen and leaves it up at the end: the main state started by the
// controller takes it down when the page is filled or the fetch has failed.
Routine PlayerProfileMenuHandler::LoadRoutine() {
    if (loadingVisualizer)
        loadingVisualizer->EnableLoadingTransitionScreen();
    DisableHeaderBar();
    if (playerProfileVisualizer->CurrentState() == PlayerProfileVisualizer::State::None)
        playerProfileVisualizer->Load();
    // The page's components must be there before the popups are initialized and the controller
    // starts, since the main state uses both on entry.
    co_await WaitUntil([this] { return playerProfileVisualizer && playerProfileVisualizer->IsLoaded(); });
    adjustmentPopupVisualizer->Init();
    layoutPopupVisualizer->Init();
    playerProfileStateController = MakeOwned<PlayerProfileStateController>(*this);
}

void PlayerProfileMenuHandler::DisableHeaderBar() {
    if (headerBarVisualizer)
        headerBarVisualizer->DisableHeaderBar();
}

// Takes down one opening and can be called when there is none, as each visualizer and the
// controller is tested first. Hide, Dispose and a new ShowPlayerProfile all come through here.
void PlayerProfileMenuHandler::DisposeOpening() {
    if (playerProfileVisualizer)
        playerProfileVisualizer->EventCloseButtonClicked.Remove(this);
    // Stopped first, so the routine cannot build a controller on visualizers that are being
    // disposed.
    loadRoutine.Stop();
    // The machine goes before the visualizers, because its states reach them through this handler
    // when they release atlases and hide popups.
    if (playerProfileStateController)
        playerProfileStateController->Dispose();
    playerProfileStateController = nullptr;
    if (layoutPopupVisualizer)
        layoutPopupVisualizer->Dispose();
    layoutPopupVisualizer = nullptr;
    if (adjustmentPopupVisualizer)
        adjustmentPopupVisualizer->Dispose();
    if (playerProfileVisualizer)
        playerProfileVisualizer->Dispose();
    playerProfileVisualizer = nullptr;
    adjustmentPopupVisualizer = nullptr;
    playerCode.clear();
    isPreview = false;
}

// Ends the opening but keeps the loading screen, the toast and the manager, so another profile can
// be shown without a new Init.
void PlayerProfileMenuHandler::Hide() {
    DisposeOpening();
}

// Ends the handler's own use: besides the opening it drops what Init set up, so Init has to run
// again before the next ShowPlayerProfile.
void PlayerProfileMenuHandler::Dispose() {
    DisposeOpening();
    if (loadingVisualizer)
        loadingVisualizer->Dispose();
    if (toastPopupVisualizer)
        toastPopupVisualizer->Dispose();
    loadingVisualizer = nullptr;
    toastPopupVisualizer = nullptr;
    playerProfileManager = nullptr;
    headerBarVisualizer = nullptr;
    HANDLER_LOG.Info("Disposed");
}

// ---- Menu state

PlayerProfileMenuState::PlayerProfileMenuState(const MenuStateParam& param) : BaseMenuState(param) {}

PlayerProfileMenuState::~PlayerProfileMenuState() = default;

void PlayerProfileMenuState::Initialize() {
    BaseMenuState::Initialize();
    AddTransitionTo(MenuStateTypeEnum::MainMenu);
}

// The handler belongs to the lobby and is looked up on each call, so this state holds no reference
// of its own. The result is null when there is no parent lobby.
Ref<PlayerProfileMenuHandler> PlayerProfileMenuState::Handler() const {
    const Ref<LobbyState> lobby = ParentState();
    return lobby ? lobby->GetPlayerProfileMenuHandler().Get() : nullptr;
}

void PlayerProfileMenuState::OnEnterState() {
    BaseMenuState::OnEnterState();
    const Ref<PlayerProfileMenuHandler> handler = Handler();
    if (!handler || !userDataManager)
        return;
    // Connected before the profile is shown, so a request to hide finds its listener from the
    // start of the opening.
    handler->EventHidePlayerProfileMenu.Add(this, &PlayerProfileMenuState::OnHidePlayerProfileMenu);
    // The menu state opens the player's own profile by the code in the player's data, and not as a
    // preview.
    handler->ShowPlayerProfile(userDataManager->UserData().GetPlayerData().Code(), false);
}

void PlayerProfileMenuState::OnHidePlayerProfileMenu() {
    // Goes back to where the player came from if the navigation recorded it, and otherwise to the
    // main menu, so the page can be left in both cases.
    if (HasNavigationBackData())
        NavigateBack();
    else
        SetState(MenuStateTypeEnum::MainMenu);
}

void PlayerProfileMenuState::OnExitState() {
    if (const Ref<PlayerProfileMenuHandler> handler = Handler()) {
        // The handler is held by the lobby and can outlive this stay, so the listener has to be
        // removed here; otherwise the next entry would add another.
        handler->EventHidePlayerProfileMenu.Remove(this);
        handler->Hide();
    }
    BaseMenuState::OnExitState();
}

} // namespace pellinor
