/*
 * Connects the widgets of five settings panels with whoever owns the popup. Data goes in through
 * Populate, which hands each widget its part of a model; player input comes out through Subscribe,
 * which relays widget events to the panel's own public events. The panels keep no setting values
 * in members of their own, so the owner acts on an event and then calls back in. References listed
 * in Describe must be assigned before Init and Subscribe, which use them untested, whereas
 * Unsubscribe and the Dispose overrides skip null widget references.
 */
#include "game/settings/widgets/ui_settings_panels.h"

#include "engine/animation/animator.h"
#include "engine/ui/slider.h"
#include "game/foundation/animation/animator_helpers.h"

namespace pellinor {

REGISTER_COMPONENT(UISettingsPopupGameplayPanel);
REGISTER_COMPONENT(UISettingsPopupGraphicsPanel);
REGISTER_COMPONENT(UISettingsPopupAudioPanel);
REGISTER_COMPONENT(UISettingsPopupAccountPanel);
REGISTER_COMPONENT(UISettingsPopupOthersPanel);

void UISettingsPopupGameplayPanel::Describe(Fields& fields) {
    fields("cutsceneOptionDropdown", cutsceneOptionDropdown);
    fields("cameraShakingOptionDropdown", cameraShakingOptionDropdown);
    fields("explorationControlDropdown", explorationControlDropdown);
    fields("languageOptionDropdown", languageOptionDropdown);
    fields("onceADayCheckbox", onceADayCheckbox);
}

// Gathers the raw pointers afresh on each call, so a reference that has become null shows up as a
// null entry and callers that may run during teardown have to test it. A fifth dropdown needs the
// array size raised as well as an entry here: with size 5 and four entries the last pointer would
// be null, and Init would dereference it.
std::array<UISettingsDropdown*, 4> UISettingsPopupGameplayPanel::Dropdowns() const {
    return {cutsceneOptionDropdown.Get(), cameraShakingOptionDropdown.Get(), explorationControlDropdown.Get(),
            languageOptionDropdown.Get()};
}

// The widgets are initialised before the base class runs its own Init, so whatever the base does
// there already finds them ready. Keep that order when adding a widget.
void UISettingsPopupGameplayPanel::Init() {
    for (UISettingsDropdown* dropdown : Dropdowns())
        dropdown->Init();
    onceADayCheckbox->Init(false);
    BaseUISettingsPopupPanel::Init();
}

// Value changes are wired one by one because each dropdown has its own target event, so a new
// dropdown needs a line here too. Tooltip clicks can go through the loop since they all end in the
// same event.
void UISettingsPopupGameplayPanel::Subscribe() {
    cutsceneOptionDropdown->EventDropdownValueChanged.Relay(this, EventCutsceneOptionDropdownValueChanged);
    cameraShakingOptionDropdown->EventDropdownValueChanged.Relay(this, EventCameraShakingOptionDropdownValueChanged);
    explorationControlDropdown->EventDropdownValueChanged.Relay(this, EventExplorationControlDropdownValueChanged);
    languageOptionDropdown->EventDropdownValueChanged.Relay(this, EventLanguageOptionDropdownValueChanged);
    for (UISettingsDropdown* dropdown : Dropdowns())
        dropdown->EventTooltipButtonClicked.Relay(this, EventTooltipButtonClicked);
    onceADayCheckbox->EventCheckboxToggled.Relay(this, EventOnceADayCheckboxToggled);
}

// Passes the same this pointer that Subscribe registered with, which is how the relays are found
// again. Each event relayed in Subscribe needs its Remove here, or a widget could go on forwarding
// into a panel that is finished.
void UISettingsPopupGameplayPanel::Unsubscribe() {
    for (UISettingsDropdown* dropdown : Dropdowns())
        if (dropdown) {
            dropdown->EventDropdownValueChanged.Remove(this);
            dropdown->EventTooltipButtonClicked.Remove(this);
        }
    if (onceADayCheckbox)
        onceADayCheckbox->EventCheckboxToggled.Remove(this);
}

// Runs in the opposite order to Init: the base class is disposed first, while the widgets are
// still intact, and the widgets after it. The null tests let a panel with a missing widget still
// dispose of the others.
void UISettingsPopupGameplayPanel::Dispose() {
    BaseUISettingsPopupPanel::Dispose();
    for (UISettingsDropdown* dropdown : Dropdowns())
        if (dropdown)
            dropdown->Dispose();
    if (onceADayCheckbox)
        onceADayCheckbox->Dispose();
}

void UISettingsPopupGameplayPanel::Populate(const UISettingsPopupGameplayPanelModel& model) {
    cutsceneOptionDropdown->Populate(model.CutsceneOptionDropdownModel);
    cameraShakingOptionDropdown->Populate(model.CameraShakingOptionDropdownModel);
    explorationControlDropdown->Populate(model.ExplorationControlDropdownModel);
    languageOptionDropdown->Populate(model.LanguageOptionDropdownModel);
    onceADayCheckbox->Populate(model.OnceADayCheckboxModel);
}

// Unlike Dispose, this makes no null tests, so the widgets must still exist when it is called.
void UISettingsPopupGameplayPanel::Depopulate() {
    for (UISettingsDropdown* dropdown : Dropdowns())
        dropdown->Depopulate();
    onceADayCheckbox->Depopulate();
}

void UISettingsPopupGameplayPanel::SetInteractableCutsceneOption(bool isInteractable) {
    cutsceneOptionDropdown->SetInteractable(isInteractable);
}

void UISettingsPopupGraphicsPanel::Describe(Fields& fields) {
    // Paired with rows by index, so both lists must keep the same order: NAMES[1],
    // frameRateDropdown, fills rows[1], which carries the frame-rate event and model. Swapping two
    // names still compiles but would send one dropdown's changes out through the other's event.
    static constexpr std::array<std::string_view, DROPDOWN_COUNT> NAMES = {
        "graphicSettingsDropdown",   "frameRateDropdown",
        "renderQualityDropdown",     "characterQualityDropdown",
        "environmentDetailDropdown", "lightAndShadowQualityDropdown",
        "antiAliasingDropdown",      "specialEffectsQualityDropdown",
        "shaderQualityDropdown"};
    for (size_t i = 0; i < rows.size(); ++i)
        fields(NAMES[i], rows[i].dropdown);
}

void UISettingsPopupGraphicsPanel::Init() {
    for (const Row& row : rows)
        row.dropdown->Init();
    BaseUISettingsPopupPanel::Init();
}

void UISettingsPopupGraphicsPanel::Subscribe() {
    for (const Row& row : rows) {
        // The row holds a pointer to one of this panel's events, and dereferencing it gives Relay
        // the event itself. The const on the row protects only the pointer, not the event behind
        // it.
        row.dropdown->EventDropdownValueChanged.Relay(this, *row.event);
        row.dropdown->EventTooltipButtonClicked.Relay(this, EventTooltipButtonClicked);
    }
}

void UISettingsPopupGraphicsPanel::Unsubscribe() {
    for (const Row& row : rows)
        if (row.dropdown) {
            row.dropdown->EventDropdownValueChanged.Remove(this);
            row.dropdown->EventTooltipButtonClicked.Remove(this);
        }
}

void UISettingsPopupGraphicsPanel::Dispose() {
    BaseUISettingsPopupPanel::Dispose();
    for (const Row& row : rows)
        if (row.dropdown)
            row.dropdown->Dispose();
}

void UISettingsPopupGraphicsPanel::Populate(const UISettingsPopupGraphicsPanelModel& model) {
    // The member access row.model binds tighter than the .* operator, so this reads as
    // model.*(row.model). For rows[1] that is model.FrameRateDropdownModel.
    for (const Row& row : rows)
        row.dropdown->Populate(model.*row.model);
}

void UISettingsPopupGraphicsPanel::Depopulate() {
    for (const Row& row : rows)
        row.dropdown->Depopulate();
}

void UISettingsPopupGraphicsPanel::ForceDisableSettings() {
    for (const Row& row : rows)
        row.dropdown->SetInteractable(false);
}

void UISettingsPopupAudioPanel::Describe(Fields& fields) {
    // One line per volume row, in the order of rows, and within a line the slider, the mute toggle
    // and the muted marker, in the order the row's Describe takes them. Index 2, for instance,
    // binds the three sfx keys to the row that reports through EventSFXVolumeChanged.
    static constexpr std::array<std::array<std::string_view, 3>, 4> NAMES = {{
        {"masterSlider", "masterMuteToggle", "selectedMasterMute"},
        {"bgmSlider", "bgmMuteToggle", "selectedBGMMute"},
        {"sfxSlider", "sfxMuteToggle", "selectedSFXMute"},
        {"voiceSlider", "voiceMuteToggle", "selectedVoiceMute"},
    }};
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].volume.Describe(fields, NAMES[i][0], NAMES[i][1], NAMES[i][2]);
    fields("voiceOverContainer", voiceOverContainer);
}

void UISettingsPopupAudioPanel::Subscribe() {
    // The row is taken by non-const reference because it holds its volume widget set by value: a
    // const row would make that const as well, and a copy would subscribe a temporary.
    for (Row& row : rows)
        row.volume.Subscribe(this, *row.volumeEvent, *row.muteEvent);
}

void UISettingsPopupAudioPanel::Unsubscribe() {
    for (Row& row : rows)
        row.volume.Unsubscribe(this);
}

void UISettingsPopupAudioPanel::Populate(const UISettingsPopupAudioPanelModel& model) {
    for (Row& row : rows)
        row.volume.Populate(model.*row.model);
}

// Hides the container object only. The voice row stays in rows, so it is still populated and
// subscribed like the other three.
void UISettingsPopupAudioPanel::DisableVoiceOver() {
    voiceOverContainer->SetActive(false);
}

// The guest flag is worked out from the constructor's parameters, so it depends neither on member
// order nor on the strings being moved. With Facebook signed in and the other two not, it is
// !false && !true && !false, which is false; with all three signed out it is true.
UISettingsPopupAccountPanelModel::UISettingsPopupAccountPanelModel(
    std::string uid, bool isGoogleSignedIn, std::string googleAccountName,
    UIGenericSecondaryButtonModel googleSignInButtonModel, bool isFacebookSignedIn, std::string facebookAccountName,
    UIGenericSecondaryButtonModel facebookSignInButtonModel, bool isAppleSignedIn, std::string appleAccountName,
    UIGenericSecondaryButtonModel appleSignInButtonModel, bool isShowGoogleSignInButton,
    bool isShowFacebookSignInButton, bool isShowAppleSignInButton)
    : UID(std::move(uid)), IsGoogleSignedIn(isGoogleSignedIn), GoogleAccountName(std::move(googleAccountName)),
      GoogleSignInButtonModel(std::move(googleSignInButtonModel)), IsFacebookSignedIn(isFacebookSignedIn),
      FacebookAccountName(std::move(facebookAccountName)),
      FacebookSignInButtonModel(std::move(facebookSignInButtonModel)), IsAppleSignedIn(isAppleSignedIn),
      AppleAccountName(std::move(appleAccountName)), AppleSignInButtonModel(std::move(appleSignInButtonModel)),
      IsGuestAccount(!isGoogleSignedIn && !isFacebookSignedIn && !isAppleSignedIn),
      IsShowGoogleSignInButton(isShowGoogleSignInButton), IsShowFacebookSignInButton(isShowFacebookSignInButton),
      IsShowAppleSignInButton(isShowAppleSignInButton) {}

void UISettingsPopupAccountPanel::Describe(Fields& fields) {
    fields("uidText", uidText);
    fields("uidCopyButton", uidCopyButton);
    fields("googleSignInButton", googleSignInButton);
    fields("googleAccountNameText", googleAccountNameText);
    fields("facebookSignInButton", facebookSignInButton);
    fields("facebookAccountNameText", facebookAccountNameText);
    fields("appleSignInButton", appleSignInButton);
    fields("appleAccountNameText", appleAccountNameText);
    fields("accountNamesComponent", accountNamesComponent);
    fields("guestAccountComponent", guestAccountComponent);
    fields("signOutComponent", signOutComponent);
    fields("signOutButton", signOutButton);
    fields("contactSupportComponent", contactSupportComponent);
    fields("contactSupportButton", contactSupportButton);
    fields("deleteAccountButton", deleteAccountButton);
}

void UISettingsPopupAccountPanel::Subscribe() {
    uidCopyButton->ButtonClicked.Relay(this, EventUIDCopyButtonClicked);
    signOutButton->ButtonClicked.Relay(this, EventSignOutButtonClicked);
    contactSupportButton->ButtonClicked.Relay(this, EventContactSupportButtonClicked);
    deleteAccountButton->ButtonClicked.Relay(this, EventDeleteAccountButtonClicked);
    googleSignInButton->EventButtonClicked.Relay(this, EventGoogleSignInButtonClicked);
    facebookSignInButton->EventButtonClicked.Relay(this, EventFacebookSignInButtonClicked);
    appleSignInButton->EventButtonClicked.Relay(this, EventAppleSignInButtonClicked);
}

// Two loops are needed because the two button types have no list in common: GameButton raises
// ButtonClicked, while UIGenericSecondaryButton raises EventButtonClicked. A new button belongs in
// the loop that matches its type.
void UISettingsPopupAccountPanel::Unsubscribe() {
    for (GameButton* button :
         {uidCopyButton.Get(), signOutButton.Get(), contactSupportButton.Get(), deleteAccountButton.Get()})
        if (button)
            button->ButtonClicked.Remove(this);
    for (UIGenericSecondaryButton* button :
         {googleSignInButton.Get(), facebookSignInButton.Get(), appleSignInButton.Get()})
        if (button)
            button->EventButtonClicked.Remove(this);
}

void UISettingsPopupAccountPanel::Populate(const UISettingsPopupAccountPanelModel& model) {
    uidText->SetText(model.UID);
    // Before the player's record has arrived (on the title screen) there is no UID to copy.
    uidCopyButton->SetActive(!model.UID.empty());
    // One entry per provider, so that all three go through the same steps. The entries point into
    // the model instead of copying its strings and button models, which holds because the table
    // does not outlive this call.
    const std::tuple<UIGenericSecondaryButton*, Text*, bool, const std::string*, const UIGenericSecondaryButtonModel*,
                     bool>
        providers[] = {{googleSignInButton, googleAccountNameText, model.IsGoogleSignedIn, &model.GoogleAccountName,
                        &model.GoogleSignInButtonModel, model.IsShowGoogleSignInButton},
                       {facebookSignInButton, facebookAccountNameText, model.IsFacebookSignedIn,
                        &model.FacebookAccountName, &model.FacebookSignInButtonModel, model.IsShowFacebookSignInButton},
                       {appleSignInButton, appleAccountNameText, model.IsAppleSignedIn, &model.AppleAccountName,
                        &model.AppleSignInButtonModel, model.IsShowAppleSignInButton}};
    for (const auto& [button, nameText, isSignedIn, name, buttonModel, isShown] : providers) {
        // Filled in for each provider, including those whose button is hidden at the end of the
        // method.
        button->Populate(*buttonModel);
        nameText->SetActive(false);
        if (isSignedIn)
            nameText->SetText(*name);
    }
    // These three objects hang on the one flag, so the guest notice never shows together with the
    // account names or sign-out. For a player signed in with Apple alone, the flag is false: the
    // notice is hidden and the other two are shown.
    guestAccountComponent->SetActive(model.IsGuestAccount);
    accountNamesComponent->SetActive(!model.IsGuestAccount);
    signOutComponent->SetActive(!model.IsGuestAccount);
    // Done last so that the model's show flag has the final word on each sign-in button, whatever
    // the steps above did to it. The flag is independent of being signed in.
    for (const auto& [button, nameText, isSignedIn, name, buttonModel, isShown] : providers)
        button->SetActive(isShown);
}

// Switches off the enclosing component rather than the button. Populate does not touch that
// component, so populating again does not bring it back.
void UISettingsPopupAccountPanel::ForceDisableContactSupport() {
    contactSupportComponent->SetActive(false);
}

void UISettingsPopupOthersPanel::Describe(Fields& fields) {
    fields("fullResourceNotiButton", fullResourceNotiButton);
    fields("fullResourceNotiButtonAnimator", fullResourceNotiButtonAnimator);
    fields("updateNotiButton", updateNotiButton);
    fields("updateNotiButtonAnimator", updateNotiButtonAnimator);
    fields("inGameNotiComponent", inGameNotiComponent);
    fields("dailyTaskNotiButton", dailyTaskNotiButton);
    fields("dailyTaskNotiButtonAnimator", dailyTaskNotiButtonAnimator);
    fields("itemAcquiredNotiButton", itemAcquiredNotiButton);
    fields("itemAcquiredNotiButtonAnimator", itemAcquiredNotiButtonAnimator);
    fields("discordButton", discordButton);
    fields("facebookButton", facebookButton);
    fields("youtubeButton", youtubeButton);
    fields("creditsButton", creditsButton);
    fields("termOfServiceButton", termOfServiceButton);
    fields("privacyButton", privacyButton);
    fields("codeRedeemButton", codeRedeemButton);
}

// The one table that ties each button to its event; Subscribe and Unsubscribe both walk it, so a
// button added here is connected and disconnected without further changes. Entries may hold a null
// button if its reference is unset.
std::vector<std::pair<GameButton*, Event<>*>> UISettingsPopupOthersPanel::Buttons() {
    return {{fullResourceNotiButton, &EventFullResourceNotiButtonClicked},
            {updateNotiButton, &EventUpdateNotiButtonClicked},
            {dailyTaskNotiButton, &EventDailtyTaskNotiButtonClicked},
            {itemAcquiredNotiButton, &EventItemAcquiredNotiButtonClicked},
            {discordButton, &EventDiscordButtonClicked},
            {facebookButton, &EventFacebookButtonClicked},
            {youtubeButton, &EventYoutubeButtonClicked},
            {creditsButton, &EventCreditsButtonClicked},
            {termOfServiceButton, &EventTermOfServiceButtonClicked},
            {privacyButton, &EventPrivacyButtonClicked},
            {codeRedeemButton, &EventRedeemCodeButtonClicked}};
}

void UISettingsPopupOthersPanel::Subscribe() {
    // The vector returned by Buttons lives until the loop ends, so binding to its entries by
    // reference is sound. The relays point at the panel's event members, not at the vector.
    for (const auto& [button, event] : Buttons())
        button->ButtonClicked.Relay(this, *event);
}

void UISettingsPopupOthersPanel::Unsubscribe() {
    for (const auto& [button, event] : Buttons())
        if (button)
            button->ButtonClicked.Remove(this);
}

// Starts the clip at its end, so the switch appears in its final position without a visible slide.
// An enabled switch gets Play with Anim_AutoSkillButton_On and 1.0. A switch without an animator
// is skipped.
void UISettingsPopupOthersPanel::ShowEndPose(engine::Animator* animator, bool isEnabled) {
    if (animator)
        animator->Play(isEnabled ? AUTO_ON_ANIM_ID : AUTO_OFF_ANIM_ID, FINISHED_NORMALIZED_TIME);
}

// Goes through a trigger instead of naming a clip, so the animator makes its own transition to the
// new state. Meant for a change while the panel is open; ShowEndPose serves the first display.
void UISettingsPopupOthersPanel::Animate(engine::Animator* animator, bool isEnabled) {
    ResetAndSetTrigger(animator, isEnabled ? HASH_TRIGGER_ON : HASH_TRIGGER_OFF);
}

// Sets the four switches only. The link, page and code buttons take nothing from the model.
void UISettingsPopupOthersPanel::Populate(const UISettingsPopupOthersPanelModel& model) {
    ShowEndPose(fullResourceNotiButtonAnimator, model.IsFullResourceNotiEnabled);
    ShowEndPose(updateNotiButtonAnimator, model.IsUpdateNotiEnabled);
    ShowEndPose(dailyTaskNotiButtonAnimator, model.IsDailyTaskNotiEnabled);
    ShowEndPose(itemAcquiredNotiButtonAnimator, model.IsItemAcquiredNotiEnabled);
}

void UISettingsPopupOthersPanel::ForceDisableInGameNotification() {
    inGameNotiComponent->SetActive(false);
}

// Hides the button but leaves its relay in place; Unsubscribe still removes it in the usual way.
void UISettingsPopupOthersPanel::ForceDisableCredits() {
    creditsButton->SetActive(false);
}

} // namespace pellinor
