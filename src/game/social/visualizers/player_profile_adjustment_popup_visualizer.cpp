/*
 * Runs the popups of the profile page in which the player edits the name, signature, title, icons,
 * background or memory. Init and a finished Load come first, since the Show methods refuse to work
 * without the page's panel. A Show method sets the current popup type, registers the popup on
 * first use and fills it; for the selection popups it also caches the owned ids in node order.
 * Clicks come back as indices into those caches and leave as ids in events. HideCurrentOpenPopup
 * waits until the popup has closed, then clears its content and the current type.
 */
#include "engine/core/enum_names.h"
#include "engine/core/text.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/profile_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"
#include "game/social/visualizers/player_profile_visualizer.h"
#include "game/social/widgets/base_ui_text_adjustment_popup.h"
#include "game/social/widgets/ui_background_selection_popup.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "PlayerProfileAdjustmentPopupVisualizer");
constexpr std::string_view EMPTY_SIGNATURE_KEY = LocalizationKeys::MainMenu::PlayerProfile::SIGNATURE_EMPTY;
constexpr std::string_view CHARACTER_COUNT_KEY = LocalizationKeys::MainMenu::PlayerProfile::SIGNATURE_CHARACTER_COUNT;
constexpr std::string_view RESTRICTED_SIGNATURE_KEY =
    LocalizationKeys::MainMenu::PlayerProfile::SIGNATURE_RESTRICTED_WORD;
constexpr std::string_view POPUP_ICON_ATLAS = "PopupIcon_Atlas";
constexpr std::string_view PROFILE_IMAGE_POPUP_ICON = "ProfileImage_Popup_Icon";
constexpr std::string_view PROFILE_CUSTOM_POPUP_ICON = "ProfileCustom_Popup_Icon";

UIGenericSecondaryButtonModel ConfirmModel(std::string_view key) {
    return UIGenericSecondaryButtonModel::FromKey(std::string(key));
}

// Gives the position of the id, or NON_SELECTED_INDEX when it is empty or not in the list. In {a,
// b, c}, b gives 1 and x gives NON_SELECTED_INDEX. An empty id is never matched, even if the list
// held one.
int IndexOf(const std::vector<std::string>& ids, const std::string& id) {
    const auto found = std::ranges::find(ids, id);
    return found == ids.end() || id.empty() ? PlayerProfileAdjustmentPopupVisualizer::NON_SELECTED_INDEX
                                            : int(found - ids.begin());
}

} // namespace

// Clears the popup map without unsubscribing, so after popups were registered Dispose has to run
// before another Init.
void PlayerProfileAdjustmentPopupVisualizer::Init() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    // Without a config the signature limits keep the values they had.
    if (const Shared<GameConfig> config = gameDataManager ? gameDataManager->GetGameConfig() : nullptr) {
        maxSignatureLine = config->MaxSignatureLine;
        maxSignatureLength = config->MaxSignatureLength;
    }
    popupMapper.clear();
    currentState = State::None;
    currentAdjustmentPopup = AdjustmentPopupTypeEnum::None;
    currentCharacterIconPopupMode = CharacterIconPopupModeEnum::None;
}

// Starts the page load once for each round of Init and Dispose; a call in any state but None is
// logged and refused.
void PlayerProfileAdjustmentPopupVisualizer::Load() {
    if (currentState != State::None) {
        LOG.Error("{0}: Can't perform loading process in {1} state.", "Load", EnumName(currentState));
        return;
    }
    if (hasLoadCanvasCoroutine) {
        LOG.Error("{0}: Can't perform loading process due to {1} is not null.", "Load", "loadCanvasCoroutine");
        return;
    }
    // State and flag are set before the routine starts. If it finished within Restart, setting
    // Loading afterwards would overwrite its Loaded.
    currentState = State::Loading;
    hasLoadCanvasCoroutine = true;
    loadCanvasCoroutine.Restart(LoadCanvasProcess());
}

// Asks for the profile page, waits for it and takes its panel, which the Show methods test before
// doing anything.
Routine PlayerProfileAdjustmentPopupVisualizer::LoadCanvasProcess() {
    if (!uiPageLoader)
        co_return;
    // An id that is already set means the page was requested, so it is not requested twice;
    // Dispose empties it again.
    if (playerProfilePageLoadedId.IsEmpty())
        playerProfilePageLoadedId =
            uiPageLoader->LoadUIPage(UIPageEnum::PlayerProfile, Bind(this, [this](Ref<BaseUIPage> page) {
                                         // The cast gives null for a null page as well as for a
                                         // page of another type, so the one test after the wait
                                         // covers both.
                                         mainCanvas = dynamic_cast<UIMainPlayerProfileCanvas*>(page.Get());
                                     }));
    // The wait also ends when the loader goes away, as otherwise it could never finish.
    co_await WaitUntil([this] { return !uiPageLoader || uiPageLoader->IsLoadDone(playerProfilePageLoadedId); });
    if (!mainCanvas) {
        LOG.Error("LoadCanvasProcess: Loading process is completed but the result is null");
        co_return;
    }
    panel = mainCanvas->MainPlayerProfilePanel();
    // Set last, so Loaded implies that both the canvas and the panel are there.
    currentState = State::Loaded;
}

// Fetches a popup from the canvas the first time its type is asked for, subscribes to it and
// remembers it; later calls return the remembered one, so its handlers are not added with every
// opening. Callers test the panel first, because the canvas is used here without a check. The
// operation and the name serve only the log line.
Component* PlayerProfileAdjustmentPopupVisualizer::TryRegisterPopup(AdjustmentPopupTypeEnum type,
                                                                    std::string_view operation,
                                                                    std::string_view popupName) {
    if (const Ref<Component> registered = popupMapper.GetOr(type))
        return registered.Get();
    Component* popup = nullptr;
    switch (type) {
    case AdjustmentPopupTypeEnum::Name: popup = mainCanvas->GetAdjustNamePopup().Get(); break;
    case AdjustmentPopupTypeEnum::Signature: popup = mainCanvas->GetAdjustSignaturePopup().Get(); break;
    case AdjustmentPopupTypeEnum::Title: popup = mainCanvas->GetAdjustTitlePopup().Get(); break;
    case AdjustmentPopupTypeEnum::CharacterIcon: popup = mainCanvas->GetCharacterIconSettingPopup().Get(); break;
    // One popup serves both types. It is stored under each of the two keys, so either type finds
    // it later.
    case AdjustmentPopupTypeEnum::Background:
    case AdjustmentPopupTypeEnum::Memory: popup = mainCanvas->GetAdjustBackgroundPopup().Get(); break;
    default: break;
    }
    if (!popup) {
        LOG.Error("{0}: Can't showing {1} adjustment popup cause popup is missing", operation, popupName);
        return nullptr;
    }
    // Stored only once the popup is known to exist, so a failed attempt is tried afresh at the
    // next Show.
    popupMapper[type] = popup;
    SubscribePopup(type, *popup);
    return popup;
}

// Presses that carry no index are relayed straight to this object's events. Node clicks go through
// a handler here, because the index has to be turned into an id and the marks have to move.
void PlayerProfileAdjustmentPopupVisualizer::SubscribePopup(AdjustmentPopupTypeEnum type, Component& popup) {
    // Adding the same relay twice does nothing, so the popup that serves both backgrounds and memories is followed
    // once.
    if (auto* selector = dynamic_cast<BaseSelectorUIPopup*>(&popup)) {
        selector->EventCancelButtonClicked.Relay(this, EventCancelButtonClicked);
        selector->EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
    }
    switch (type) {
    // The static casts in this switch hold only because TryRegisterPopup picked the popup by the
    // same type; the two switches must stay in step.
    case AdjustmentPopupTypeEnum::Name: {
        auto& name = static_cast<UINameAdjustmentPopup&>(popup);
        name.EventInputTextChanged.Relay(this, EventEditNameInputTextChanged);
        name.EventConfirmButtonClicked.Relay(this, EventEditNameConfirmButtonClicked);
        break;
    }
    case AdjustmentPopupTypeEnum::Signature: {
        auto& signature = static_cast<UISignatureAdjustmentPopup&>(popup);
        signature.EventInputTextChanged.Relay(this, EventEditSignatureInputTextChanged);
        signature.EventConfirmButtonClicked.Relay(this, EventEditSignatureConfirmButtonClicked);
        break;
    }
    case AdjustmentPopupTypeEnum::Title: {
        auto& title = static_cast<UITitleSelectionPopup&>(popup);
        // Both lists report to one handler, and the flag tells it which cache and which index the
        // click belongs to.
        title.EventPrefixNodeClicked.Add(this, [this](int index) { OnTitleNodeClicked(true, index); });
        title.EventSuffixNodeClicked.Add(this, [this](int index) { OnTitleNodeClicked(false, index); });
        title.EventConfirmButtonClicked.Relay(this, EventEditTitleConfirmButtonClicked);
        break;
    }
    case AdjustmentPopupTypeEnum::CharacterIcon: {
        auto& icons = static_cast<UICharacterIconSelectionPopup&>(popup);
        icons.EventCharacterNodeClicked.Add(this, &PlayerProfileAdjustmentPopupVisualizer::OnCharacterIconNodeClicked);
        icons.EventConfirmButtonClicked.Relay(this, EventEditCharacterIconConfirmButtonClicked);
        // Cancel and close are wired here because this popup has events of its own for them; the
        // hiding and unsubscribing code also treats it apart from BaseSelectorUIPopup.
        icons.EventCancelButtonClicked.Relay(this, EventCancelButtonClicked);
        icons.EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
        break;
    }
    case AdjustmentPopupTypeEnum::Background:
    case AdjustmentPopupTypeEnum::Memory: {
        auto& background = static_cast<UIBackgroundSelectionPopup&>(popup);
        background.EventBackgroundNodeClicked.Add(this,
                                                  &PlayerProfileAdjustmentPopupVisualizer::OnBackgroundNodeClicked);
        background.EventConfirmButtonClicked.Relay(this, EventEditBackgroundConfirmButtonClicked);
        break;
    }
    default: break;
    }
}

// Works from the popup alone, without its type, by trying each cast. The casts do not exclude one
// another: a popup that passes several has the events of each taken off. An event added in
// SubscribePopup needs its removal here.
void PlayerProfileAdjustmentPopupVisualizer::UnsubscribePopup(Component& popup) {
    if (auto* selector = dynamic_cast<BaseSelectorUIPopup*>(&popup))
        for (EventBase* event :
             std::initializer_list<EventBase*>{&selector->EventConfirmButtonClicked,
                                               &selector->EventCancelButtonClicked, &selector->EventCloseButtonClicked})
            event->Remove(this);
    if (auto* text = dynamic_cast<BaseUITextAdjustmentPopup*>(&popup))
        text->EventInputTextChanged.Remove(this);
    if (auto* title = dynamic_cast<UITitleSelectionPopup*>(&popup)) {
        title->EventPrefixNodeClicked.Remove(this);
        title->EventSuffixNodeClicked.Remove(this);
    }
    if (auto* icons = dynamic_cast<UICharacterIconSelectionPopup*>(&popup))
        for (EventBase* event :
             std::initializer_list<EventBase*>{&icons->EventCharacterNodeClicked, &icons->EventConfirmButtonClicked,
                                               &icons->EventCancelButtonClicked, &icons->EventCloseButtonClicked})
            event->Remove(this);
    if (auto* background = dynamic_cast<UIBackgroundSelectionPopup*>(&popup))
        background->EventBackgroundNodeClicked.Remove(this);
}

// Walks a copy of the map, so a change to popupMapper during the unsubscribing could not disturb
// the loop. Background and memory may both hold the same popup, which then passes through twice.
void PlayerProfileAdjustmentPopupVisualizer::Dispose() {
    // The popups stay set up: the page's own panel owns their lifetime.
    for (const auto& [type, popup] : Map<AdjustmentPopupTypeEnum, Ref<Component>>(popupMapper))
        if (popup)
            UnsubscribePopup(*popup);
    popupMapper.clear();
    // Has to come before the loader and the page id are cleared, since the unload needs both.
    if (currentState != State::None && uiPageLoader && !playerProfilePageLoadedId.IsEmpty())
        uiPageLoader->UnloadUIPage(playerProfilePageLoadedId);
    // An empty id lets the next LoadCanvasProcess request the page again.
    playerProfilePageLoadedId = Guid();
    mainCanvas = nullptr;
    currentState = State::None;
    // Both routines work on members that are being cleared here, so neither may go on after this.
    // A hide that is still waiting is dropped, and the resets below do the clearing that
    // DepopulatePopup would have done.
    loadCanvasCoroutine.Stop();
    hidePopupCoroutine.Stop();
    hasLoadCanvasCoroutine = false;
    panel = nullptr;
    uiPageLoader = nullptr;
    gameDataManager = nullptr;
    cachedCharacterIconIds.clear();
    cachedBackgroundIds.clear();
    cachedPrefixTitleNodeIds.clear();
    cachedSuffixTitleNodeIds.clear();
    // The indices are reset together with the caches they point into, so none outlives its list.
    selectedCharacterIconIndex = selectedLeftCharacterIconIndex = selectedRightCharacterIconIndex =
        selectedBackgroundIndex = selectedPrefixTitleIndex = selectedSuffixTitleIndex = NON_SELECTED_INDEX;
    currentAdjustmentPopup = AdjustmentPopupTypeEnum::None;
    currentCharacterIconPopupMode = CharacterIconPopupModeEnum::None;
}

// One lookup for the four kinds that share ProfileData, so the code that fills nodes need not know
// which kind it shows. Gives null for another type. It uses gameDataManager without a check and so
// belongs between Init and Dispose.
Shared<ProfileData> PlayerProfileAdjustmentPopupVisualizer::TryGetRecord(RewardTypeEnum type,
                                                                         const std::string& id) const {
    switch (type) {
    case RewardTypeEnum::ProfileAvatar: return gameDataManager->TryGetAvatarData(id);
    case RewardTypeEnum::ProfileShowcase: return gameDataManager->TryGetProfileShowcaseData(id);
    case RewardTypeEnum::ProfileBackground: return gameDataManager->TryGetBackgroundData(id);
    case RewardTypeEnum::ProfileMemory: return gameDataManager->TryGetMemoryData(id);
    default: return nullptr;
    }
}

// ---- Name and signature

void PlayerProfileAdjustmentPopupVisualizer::ShowNameAdjustmentPopup(const std::string& name) {
    if (!panel) {
        LOG.Error("ShowNameAdjustmentPopup: Can't showing name adjustment popup cause main canvas is missing");
        return;
    }
    // The update and hide methods go by this type, so it is set before the popup appears.
    currentAdjustmentPopup = AdjustmentPopupTypeEnum::Name;
    if (!TryRegisterPopup(AdjustmentPopupTypeEnum::Name, "ShowNameAdjustmentPopup", "name"))
        return;
    // Opens as neither empty nor refused, so the name the player already has is shown without a
    // complaint; UpdateNameAdjustmentPopup brings the later verdicts.
    const UINameAdjustmentPopupModel model = PlayerProfileHelper::ConvertDataToUINameAdjustmentPopupModel(
        false, true, NameVerificationErrorTypeEnum::None, false);
    panel->NamePopup()->Populate(&model);
    panel->NamePopup()->SetDefaultInputFieldText(name);
    panel->NamePopup()->Show();
}

// Refreshes only the verdict on the name. The input text is left alone, so what the player is
// typing is not replaced.
void PlayerProfileAdjustmentPopupVisualizer::UpdateNameAdjustmentPopup(bool isNameEmpty, bool isPass,
                                                                       NameVerificationErrorTypeEnum errorType) {
    // A verdict that arrives while another popup is current must not be applied to the name popup.
    if (currentAdjustmentPopup != AdjustmentPopupTypeEnum::Name) {
        LOG.Error("UpdateNameAdjustmentPopup: Can't updating name adjustment popup cause not match with current "
                  "popup type");
        return;
    }
    if (!popupMapper.GetOr(AdjustmentPopupTypeEnum::Name)) {
        LOG.Error("UpdateNameAdjustmentPopup: Can't updating name adjustment popup cause popup is missing");
        return;
    }
    const UINameAdjustmentPopupModel model =
        PlayerProfileHelper::ConvertDataToUINameAdjustmentPopupModel(isNameEmpty, isPass, errorType, false);
    panel->NamePopup()->Populate(&model);
}

void PlayerProfileAdjustmentPopupVisualizer::ShowSignatureAdjustmentPopup(const std::string& signature) {
    if (!panel) {
        LOG.Error(
            "ShowSignatureAdjustmentPopup: Can't showing signature adjustment popup cause main canvas is missing");
        return;
    }
    currentAdjustmentPopup = AdjustmentPopupTypeEnum::Signature;
    if (!TryRegisterPopup(AdjustmentPopupTypeEnum::Signature, "ShowSignatureAdjustmentPopup", "signature"))
        return;
    // The signature passed in counts as accepted; only its emptiness is worked out here, to choose
    // the hint.
    const UISignatureAdjustmentPopupModel model = GetSignatureModel(signature, signature.empty(), true);
    // The model carries the line and length limits, so they reach the popup before the text does.
    panel->SignaturePopup()->Populate(&model);
    panel->SignaturePopup()->SetDefaultInputFieldText(signature);
    panel->SignaturePopup()->Show();
}

// Emptiness and acceptance are the caller's verdicts and are not checked against the text. With
// isEmpty set the counter shows 0 whatever the signature holds.
void PlayerProfileAdjustmentPopupVisualizer::UpdateSignatureAdjustmentPopup(const std::string& signature, bool isEmpty,
                                                                            bool isPass) {
    if (currentAdjustmentPopup != AdjustmentPopupTypeEnum::Signature) {
        LOG.Error("UpdateSignatureAdjustmentPopup: Can't updating signature adjustment popup cause not match with "
                  "current popup type");
        return;
    }
    if (!popupMapper.GetOr(AdjustmentPopupTypeEnum::Signature)) {
        LOG.Error("UpdateSignatureAdjustmentPopup: Can't updating signature adjustment popup cause popup is missing");
        return;
    }
    const UISignatureAdjustmentPopupModel model = GetSignatureModel(signature, isEmpty, isPass);
    panel->SignaturePopup()->Populate(&model);
}

// Builds the frame, the description and the counter from the two verdicts. An empty signature gets
// the hint, a refused one the styled warning, an accepted one no description; emptiness is tested
// first and wins for the text. The counter takes UTF-16 units: two letters and one emoji outside
// the basic plane count as 4.
UISignatureAdjustmentPopupModel PlayerProfileAdjustmentPopupVisualizer::GetSignatureModel(const std::string& signature,
                                                                                          bool isEmpty,
                                                                                          bool isPass) const {
    std::string description;
    if (isEmpty) {
        description = LocalizationHelper::GetLocalizedString(EMPTY_SIGNATURE_KEY);
    } else if (!isPass) {
        description = LocalizationHelper::GetLocalizedString(RESTRICTED_SIGNATURE_KEY);
        // The style is written into the finished string here, while the key set further down leads
        // to plain text.
        TextStyleUtilities::ApplyStyleToString(description, "ColorStatusWarningText");
    }
    // The count is of 16-bit units, as the field's own limit is.
    const int length = isEmpty ? 0 : Utf16Length(signature);
    // An empty signature may be kept, so only a refused one is framed as a warning.
    UISignatureAdjustmentPopupModel model{
        std::string(PlayerProfileHelper::CHARACTER_PROFILE_ATLAS_NAME),
        std::string(isPass ? PlayerProfileHelper::EDIT_NAME_INPUTFIELD_DEFAULT_BG_NAME
                           : PlayerProfileHelper::EDIT_NAME_INPUTFIELD_WARNING_BG_NAME),
        description,
        maxSignatureLine,
        maxSignatureLength,
        LocalizationHelper::GetLocalizedString(
            CHARACTER_COUNT_KEY, std::vector<std::string>{std::to_string(length), std::to_string(maxSignatureLength)})};
    // The rule follows a change of language while the popup is open.
    if (isEmpty) {
        model.ValidationDescriptionKey = std::string(EMPTY_SIGNATURE_KEY);
    } else if (!isPass) {
        model.ValidationDescriptionKey = std::string(RESTRICTED_SIGNATURE_KEY);
        // Text looked up again from the key has no style in it, so the style's name travels with
        // the key.
        model.ValidationDescriptionStyle = "ColorStatusWarningText";
    }
    return model;
}

// ---- Title

void PlayerProfileAdjustmentPopupVisualizer::ShowTitleAdjustmentPopup(const std::string& prefixId,
                                                                      const std::string& suffixId) {
    if (!panel) {
        LOG.Error("ShowTitleAdjustmentPopup: Can't showing title adjustment popup cause main canvas is missing");
        return;
    }
    currentAdjustmentPopup = AdjustmentPopupTypeEnum::Title;
    if (!TryRegisterPopup(AdjustmentPopupTypeEnum::Title, "ShowTitleAdjustmentPopup", "title"))
        return;
    // A profile without a slot of a kind cannot show the popup; an empty id in the slot is a title taken off, and
    // shows with no word of that kind chosen.
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    // The profile is asked only whether it has a slot of each kind. The words marked as chosen
    // come from the two ids passed in.
    const PlayerProfileData* profile = users ? &users->UserData().GetPlayerProfile() : nullptr;
    if (!profile || !profile->TryGetTitleByType(TitleType::Prefix)) {
        LOG.Error("ShowTitleAdjustmentPopup: Can't showing title adjustment popup cause popup selectedPrefixTitleId is "
                  "missing");
        return;
    }
    if (!profile->TryGetTitleByType(TitleType::Suffix)) {
        LOG.Error("ShowTitleAdjustmentPopup: Can't showing title adjustment popup cause popup selectedSuffixTitleId is "
                  "missing");
        return;
    }
    // Position i in a cache must be node i of the matching list, because a click brings only the
    // index. Both are therefore emptied here and filled in the same pass below.
    cachedPrefixTitleNodeIds.clear();
    cachedSuffixTitleNodeIds.clear();
    UITitleSelectionPopupModel model;
    const auto owned = PlayerProfileHelper::TryGetOwnedIds(RewardTypeEnum::Title);
    // No result means that the inventory could not be read. An empty list is a valid answer and
    // opens the popup without nodes.
    if (!owned) {
        LOG.Error("ShowTitleAdjustmentPopup: Can't showing title adjustment popup cause can't get all titles in "
                  "inventory");
        return;
    }
    for (const std::string& id : *owned) {
        const Shared<TitleData> title = gameDataManager->TryGetTitleData(id);
        // A title without a record is left out of the cache and of the nodes alike, which keeps
        // the two aligned.
        if (!title) {
            LOG.Error("CacheTitleNodeInfo: title {0} doesn't exist in game data", id);
            continue;
        }
        // Any type other than Prefix goes to the suffix list. Owned titles p1, s1, p2 give the
        // prefixes {p1, p2} and the suffixes {s1}, so a click on prefix 1 means p2.
        const bool isPrefix = title->Type == TitleType::Prefix;
        (isPrefix ? cachedPrefixTitleNodeIds : cachedSuffixTitleNodeIds).push_back(id);
        (isPrefix ? model.PrefixNodeModels : model.SuffixNodeModels)
            .push_back({title->LocalizationDescription, id == (isPrefix ? prefixId : suffixId)});
    }
    // An id that is not among the owned titles counts as not chosen, and UpdateTitlePreview then
    // keeps the confirm button off.
    selectedPrefixTitleIndex = IndexOf(cachedPrefixTitleNodeIds, prefixId);
    selectedSuffixTitleIndex = IndexOf(cachedSuffixTitleNodeIds, suffixId);
    panel->TitlePopup()->Populate(&model);
    // Needs the caches and both indices set above, and also decides whether confirm can be pressed
    // when the popup opens.
    UpdateTitlePreview();
    panel->TitlePopup()->Show();
}

// Moves the mark in one of the two lists, refreshes the preview and reports the new id. The other
// list keeps its choice.
void PlayerProfileAdjustmentPopupVisualizer::OnTitleNodeClicked(bool isPrefix, int index) {
    if (currentAdjustmentPopup != AdjustmentPopupTypeEnum::Title) {
        LOG.Error("UpdateTitleSelectedBackground: Can't updating title adjustment popup cause not match with current "
                  "popup type");
        return;
    }
    const std::vector<std::string>& ids = isPrefix ? cachedPrefixTitleNodeIds : cachedSuffixTitleNodeIds;
    // Also catches a click that comes after the caches were emptied.
    if (index < 0 || index >= Count(ids))
        return;
    UITitleSelectionPopup& popup = *panel->TitlePopup();
    // A reference to the member, so the assignment below changes the stored selection itself.
    int& selected = isPrefix ? selectedPrefixTitleIndex : selectedSuffixTitleIndex;
    const auto mark = [&popup, isPrefix](int at, bool isShown) {
        if (isPrefix)
            popup.SetPrefixShowSelectedBackgroundAtIndex(at, isShown);
        else
            popup.SetSuffixShowSelectedBackgroundAtIndex(at, isShown);
    };
    // A second tap on the chosen word takes it away.
    const bool isClearing = selected == index;
    if (selected != NON_SELECTED_INDEX)
        mark(selected, false);
    selected = isClearing ? NON_SELECTED_INDEX : index;
    if (!isClearing)
        mark(index, true);
    UpdateTitlePreview();
    // Listeners get an empty id when the word was taken away.
    const std::string id = isClearing ? std::string() : ids[index];
    (isPrefix ? EventPrefixTitleSelected : EventSuffixTitleSelected)(id);
}

// Run after every change of either index: it renews the preview text and the state of the confirm
// button together.
void PlayerProfileAdjustmentPopupVisualizer::UpdateTitlePreview() {
    // NON_SELECTED_INDEX is no position in the list, so it is turned into an empty id before
    // anything is looked up.
    const auto idAt = [](const std::vector<std::string>& ids, int index) {
        return index == NON_SELECTED_INDEX ? std::string() : ids[index];
    };
    // When no text can be made from the two ids, the preview keeps what it showed.
    if (auto preview = PlayerProfileLocalizationHelper::TryGetLocalizedTitle(
            idAt(cachedPrefixTitleNodeIds, selectedPrefixTitleIndex),
            idAt(cachedSuffixTitleNodeIds, selectedSuffixTitleIndex)))
        panel->TitlePopup()->SetPreviewTitle(*preview);
    // A title is two words: with one taken away there is nothing to confirm, and a profile sent without one could not
    // open this popup again.
    if (const Ref<UIGenericSecondaryButton>& confirm = panel->TitlePopup()->ConfirmButton())
        confirm->SetInteractable(selectedPrefixTitleIndex != NON_SELECTED_INDEX &&
                                 selectedSuffixTitleIndex != NON_SELECTED_INDEX);
}

// ---- Character icons

void PlayerProfileAdjustmentPopupVisualizer::ShowCharacterIconAdjustmentPopup(
    const ProfileLayoutInfoModel& layoutInfoModel, CharacterIconPopupModeEnum mode) {
    if (!panel) {
        LOG.Error("ShowCharacterIconAdjustmentPopup: Can't showing character icon adjustment popup cause main canvas "
                  "is missing");
        return;
    }
    currentAdjustmentPopup = AdjustmentPopupTypeEnum::CharacterIcon;
    if (!TryRegisterPopup(AdjustmentPopupTypeEnum::CharacterIcon, "ShowCharacterIconAdjustmentPopup", "character icon"))
        return;
    // The mode decides how OnCharacterIconNodeClicked reads a click: one choice that moves, or a
    // left and right pair.
    currentCharacterIconPopupMode = mode;
    cachedCharacterIconIds.clear();
    // Avatar and Solo use the single index, Duo the pair. All three are reset, so that a choice
    // left from another mode does not light a node.
    selectedCharacterIconIndex = selectedLeftCharacterIconIndex = selectedRightCharacterIconIndex = NON_SELECTED_INDEX;
    const bool isAvatar = mode == CharacterIconPopupModeEnum::Avatar;
    const RewardTypeEnum type = isAvatar ? RewardTypeEnum::ProfileAvatar : RewardTypeEnum::ProfileShowcase;
    // The amount matters only to the showcase modes; an avatar popup reads no showcase ids and
    // skips the test.
    const size_t required =
        mode == CharacterIconPopupModeEnum::Duo ? DUO_SHOW_CASE_CHARACTER_AMOUNT : SOLO_SHOW_CASE_CHARACTER_AMOUNT;
    // Guards the reads of ShowcaseIds by position further down, which would run past the end of a
    // shorter list.
    const bool isCountMet = isAvatar || layoutInfoModel.ShowcaseIds.size() == required;
    if (!isCountMet)
        LOG.Error("{}", mode == CharacterIconPopupModeEnum::Duo
                            ? "CacheDuoShowcaseCharacterIconInfo : showcase ids amount not met requirement for duo "
                              "layout"
                            : "CacheSoloShowcaseCharacterIconInfo : showcase ids amount not met requirement for solo "
                              "layout");
    std::optional<UICharacterIconSelectionPopupModel> model;
    if (isCountMet) {
        const auto owned = PlayerProfileHelper::TryGetOwnedIds(type);
        // Unlike the title and background popups, this one goes on without an inventory: the list
        // is taken as empty and the popup opens without nodes.
        if (!owned)
            LOG.Error("{0} : can't get items with type {1} from player inventory", "ShowCharacterIconAdjustmentPopup",
                      int(type));
        // Only ids with a record enter the cache, and the node loop below relies on that when it
        // uses the record without a test. A showcase without one is dropped silently, an avatar is
        // logged.
        for (const std::string& id : owned.value_or(std::vector<std::string>{})) {
            if (TryGetRecord(type, id))
                cachedCharacterIconIds.push_back(id);
            else if (isAvatar)
                LOG.Error("CacheAvatarIconInfo: Avatar {0} doesn't exist in game data", id);
        }
        if (isAvatar) {
            const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
            // The current avatar comes from the user data, as the layout holds only the showcase
            // ids.
            selectedCharacterIconIndex = IndexOf(cachedCharacterIconIds, users ? users->GetAvatarId() : "");
        } else if (mode == CharacterIconPopupModeEnum::Solo) {
            selectedCharacterIconIndex = IndexOf(cachedCharacterIconIds, layoutInfoModel.ShowcaseIds[0]);
        } else {
            // An id that is no longer owned leaves its side unset, so a Duo popup can open with
            // one side or both still to be chosen.
            selectedLeftCharacterIconIndex =
                IndexOf(cachedCharacterIconIds, layoutInfoModel.ShowcaseIds[LEFT_SHOW_CASE_CHARACTER_INDEX]);
            selectedRightCharacterIconIndex =
                IndexOf(cachedCharacterIconIds, layoutInfoModel.ShowcaseIds[RIGHT_SHOW_CASE_CHARACTER_INDEX]);
        }
        model = UICharacterIconSelectionPopupModel{
            .TitleLocalizationKey = isAvatar ? LocalizationKeys::MainMenu::PlayerProfile::ADJUST_IMAGE_HEADER
                                    : mode == CharacterIconPopupModeEnum::Solo
                                        ? LocalizationKeys::MainMenu::PlayerProfile::SELECT_REPRESENTATIVE_HEADER
                                        : LocalizationKeys::MainMenu::PlayerProfile::SELECT_REPRESENTATIVE_DUO_HEADER,
            .PopupIconAtlasName = std::string(POPUP_ICON_ATLAS),
            .PopupIconSpriteName = std::string(PROFILE_IMAGE_POPUP_ICON),
            .ConfirmButtonModel = ConfirmModel(
                isAvatar ? LocalizationKeys::MainMenu::PlayerProfile::ADJUST_IMAGE_CONFIRM_BUTTON
                         : LocalizationKeys::MainMenu::PlayerProfile::SELECT_REPRESENTATIVE_CHANGE_BUTTON)};
        // Nodes are made in cache order, so a node's index is the index of its id.
        for (int index = 0; index < Count(cachedCharacterIconIds); ++index) {
            const Shared<ProfileData> record = TryGetRecord(type, cachedCharacterIconIds[index]);
            // In Duo, with {a, b, c} cached, c on the left and a on the right, node 2 gets the
            // left indicator, node 0 the right one, both glow and node 1 stays plain.
            const bool isLeft = index == selectedLeftCharacterIconIndex,
                       isRight = index == selectedRightCharacterIconIndex;
            const bool isCurrent = index == selectedCharacterIconIndex;
            model->NodeModels.push_back({.IconAtlasName = record->IconAtlas,
                                         .IconSpriteName = record->IconName,
                                         .IsShowGlowEffect = isCurrent || isLeft || isRight,
                                         .IsShowSelectedFrame = isAvatar && isCurrent,
                                         .IsShowLeftIndicator = isLeft,
                                         .IsShowRightIndicator = isRight});
        }
    } else {
        LOG.Error("ConvertDataToUICharacterIconAdjustmentPopupModel: can't convert data to "
                  "UICharacterIconSelectionPopupModel because characterIconNodes is null");
    }
    const Ref<UICharacterIconSelectionPopup>& popup = panel->AvatarPopup();
    // A null model is handed over when the showcase count did not fit the mode; the popup is shown
    // in that case too.
    popup->Populate(model ? &*model : nullptr);
    // A pair needs both sides before it can be confirmed; the other modes do not touch the button
    // here.
    if (mode == CharacterIconPopupModeEnum::Duo)
        popup->SetComfirmButtonInteractable(selectedLeftCharacterIconIndex != NON_SELECTED_INDEX &&
                                            selectedRightCharacterIconIndex != NON_SELECTED_INDEX);
    popup->Show();
}

// Applies a click by the mode the popup was opened in: it moves the marks, stores the new index or
// indices and reports each change as an id.
void PlayerProfileAdjustmentPopupVisualizer::OnCharacterIconNodeClicked(int index) {
    if (currentAdjustmentPopup != AdjustmentPopupTypeEnum::CharacterIcon) {
        LOG.Error("UpdateCharacterIconSelected: Can't updating character icon adjustment popup cause not match with "
                  "current popup type");
        return;
    }
    if (!popupMapper.GetOr(AdjustmentPopupTypeEnum::CharacterIcon)) {
        LOG.Error("UpdateCharacterIconSelected: Can't updating character icon adjustment popup cause popup is missing");
        return;
    }
    // Ignores an index outside the cache, including one that arrives after DepopulatePopup emptied
    // it.
    if (index < 0 || index >= Count(cachedCharacterIconIds))
        return;
    UICharacterIconSelectionPopup& popup = *panel->AvatarPopup();
    const std::string& id = cachedCharacterIconIds[index];
    switch (currentCharacterIconPopupMode) {
    case CharacterIconPopupModeEnum::Avatar:
    case CharacterIconPopupModeEnum::Solo: {
        // The frame belongs to avatars alone, as in the nodes built by
        // ShowCharacterIconAdjustmentPopup.
        const bool isFramed = currentCharacterIconPopupMode == CharacterIconPopupModeEnum::Avatar;
        // The old mark goes first, so a click on the chosen node ends with it marked again: here a
        // second click does not clear the choice, as it does for titles, but sends the same id
        // once more.
        if (selectedCharacterIconIndex != NON_SELECTED_INDEX)
            popup.SetIsSelectedAtIndex(selectedCharacterIconIndex, false, false, false, false);
        popup.SetIsSelectedAtIndex(index, true, isFramed, false, false);
        selectedCharacterIconIndex = index;
        EventCharacterNodeSelected(id);
        return;
    }
    // A click on a chosen icon frees its side, and any other fills the first free side, left
    // before right. From an empty pair, clicks on 3, 5, 3, 4 give left 3, right 5, left free, left
    // 4. With both sides taken, a click on a third icon changes nothing: one of the two has to be
    // freed first.
    case CharacterIconPopupModeEnum::Duo:
        if (index == selectedLeftCharacterIconIndex) {
            popup.SetIsSelectedAtIndex(index, false, false, false, false);
            selectedLeftCharacterIconIndex = NON_SELECTED_INDEX;
            // An empty id tells listeners that the left side was freed.
            EventLeftCharacterNodeSelected("");
        } else if (index == selectedRightCharacterIconIndex) {
            popup.SetIsSelectedAtIndex(index, false, false, false, false);
            selectedRightCharacterIconIndex = NON_SELECTED_INDEX;
            EventRightCharacterNodeSelected("");
        } else if (selectedLeftCharacterIconIndex == NON_SELECTED_INDEX) {
            popup.SetIsSelectedAtIndex(index, true, false, true, false);
            selectedLeftCharacterIconIndex = index;
            EventLeftCharacterNodeSelected(id);
        } else if (selectedRightCharacterIconIndex == NON_SELECTED_INDEX) {
            popup.SetIsSelectedAtIndex(index, true, false, false, true);
            selectedRightCharacterIconIndex = index;
            EventRightCharacterNodeSelected(id);
        }
        // Checked after every Duo click, since each one may complete the pair or break it.
        popup.SetComfirmButtonInteractable(selectedLeftCharacterIconIndex != NON_SELECTED_INDEX &&
                                           selectedRightCharacterIconIndex != NON_SELECTED_INDEX);
        return;
    // DepopulatePopup sets this mode, so a click on a popup that was already cleared does nothing.
    case CharacterIconPopupModeEnum::None: return;
    }
}

// ---- Backgrounds and memories

void PlayerProfileAdjustmentPopupVisualizer::ShowBackgroundAdjustmentPopup(const ProfileLayoutInfoModel& layout) {
    ShowBackgroundOrMemory(layout, false);
}

void PlayerProfileAdjustmentPopupVisualizer::ShowMemoryAdjustmentPopup(const ProfileLayoutInfoModel& layout) {
    ShowBackgroundOrMemory(layout, true);
}

// One path for both kinds, which share a popup and a cache. The flag picks the inventory type, the
// texts and the layout id that marks the current choice.
void PlayerProfileAdjustmentPopupVisualizer::ShowBackgroundOrMemory(const ProfileLayoutInfoModel& layout,
                                                                    bool isMemory) {
    if (!panel) {
        LOG.Error("{0}: Can't showing {1} adjustment popup cause main canvas is missing",
                  isMemory ? "ShowMemoryAdjustmentPopup" : "ShowBackgroundAdjustmentPopup",
                  isMemory ? "memory" : "background");
        return;
    }
    const std::string_view operation = isMemory ? "ShowMemoryAdjustmentPopup" : "ShowBackgroundAdjustmentPopup";
    const std::string_view kind = isMemory ? "memory" : "background";
    // Kept as two types although the popup is shared, since the log lines and the preloading tell
    // them apart.
    currentAdjustmentPopup = isMemory ? AdjustmentPopupTypeEnum::Memory : AdjustmentPopupTypeEnum::Background;
    if (!TryRegisterPopup(currentAdjustmentPopup, operation, kind))
        return;
    const RewardTypeEnum type = isMemory ? RewardTypeEnum::ProfileMemory : RewardTypeEnum::ProfileBackground;
    cachedBackgroundIds.clear();
    const auto owned = PlayerProfileHelper::TryGetOwnedIds(type);
    // Without an inventory the popup is not shown; an empty inventory goes on and shows no nodes.
    if (!owned) {
        LOG.Error("{0}: Can't populate {1} adjustment popup cause can't get background with {2} in inventory",
                  operation, kind, int(type));
        return;
    }
    // An id without a record is logged and left out, so each cached id can be looked up again
    // below and its position matches its node.
    for (const std::string& id : *owned) {
        if (TryGetRecord(type, id))
            cachedBackgroundIds.push_back(id);
        else
            LOG.Error("{0} {1} doesn't exist in game data",
                      isMemory ? "CacheBackgroundIconInfo: Memory" : "CacheBackgroundIconInfo: Background", id);
    }
    // Cached {m1, m2, m3} with m3 in the layout gives 2. An id that is not owned leaves no node
    // marked.
    selectedBackgroundIndex = IndexOf(cachedBackgroundIds, isMemory ? layout.MemoryId : layout.BackgroundId);
    UIBackgroundSelectionPopupModel model{
        .TitleLocalizationKey = isMemory ? LocalizationKeys::MainMenu::PlayerProfile::SELECT_MEMORY_HEADER
                                         : LocalizationKeys::MainMenu::PlayerProfile::SELECT_BACKGROUND_HEADER,
        .PopupIconAtlasName = std::string(POPUP_ICON_ATLAS),
        .PopupIconSpriteName = std::string(PROFILE_CUSTOM_POPUP_ICON),
        .ConfirmButtonModel =
            ConfirmModel(isMemory ? LocalizationKeys::MainMenu::PlayerProfile::SELECT_MEMORY_CHANGE_BUTTON
                                  : LocalizationKeys::MainMenu::PlayerProfile::SELECT_BACKGROUND_CHANGE_BUTTON)};
    for (int index = 0; index < Count(cachedBackgroundIds); ++index) {
        const Shared<ProfileData> record = TryGetRecord(type, cachedBackgroundIds[index]);
        const bool isCurrent = index == selectedBackgroundIndex;
        // The current node gets both marks, the same pair that OnBackgroundNodeClicked sets on a
        // newly chosen one.
        model.NodeModels.push_back({record->IconAtlas, record->IconName, isCurrent, isCurrent});
    }
    panel->BackgroundPopup()->Populate(&model);
    panel->BackgroundPopup()->Show();
}

// Handles both kinds, as they share the cache and the selected index. A click under any other
// popup type is dropped without a log line.
void PlayerProfileAdjustmentPopupVisualizer::OnBackgroundNodeClicked(int index) {
    if (currentAdjustmentPopup != AdjustmentPopupTypeEnum::Background &&
        currentAdjustmentPopup != AdjustmentPopupTypeEnum::Memory)
        return;
    if (index < 0 || index >= Count(cachedBackgroundIds))
        return;
    UIBackgroundSelectionPopup& popup = *panel->BackgroundPopup();
    // Unmarking comes before marking, so a second click on the chosen node leaves it marked.
    if (selectedBackgroundIndex != NON_SELECTED_INDEX)
        popup.SetIsSelectedAtIndex(selectedBackgroundIndex, false, false);
    popup.SetIsSelectedAtIndex(index, true, true);
    selectedBackgroundIndex = index;
    // One event reports backgrounds and memories alike, so a listener has to know which of the two
    // popups it opened.
    EventBackgroundNodeSelected(cachedBackgroundIds[index]);
}

// ---- Preloading

std::vector<std::string>
PlayerProfileAdjustmentPopupVisualizer::GetAtlasesToPreload(AdjustmentPopupTypeEnum type) const {
    // Filled through the helper below in order of first use: icons from atlases A, B and A give
    // {A, B}. Empty names are left out.
    std::vector<std::string> atlases;
    const auto add = [&atlases](const std::string& atlas) {
        if (!atlas.empty() && std::ranges::find(atlases, atlas) == atlases.end())
            atlases.push_back(atlas);
    };
    // `missing` begins the line that an id without a record logs.
    const auto addOwned = [&](RewardTypeEnum rewardType, std::string_view method, std::string_view missing) {
        const auto owned = PlayerProfileHelper::TryGetOwnedIds(rewardType);
        if (!owned) {
            LOG.Error("{0} : can't get items with type {1} from player inventory", method, int(rewardType));
            return false;
        }
        for (const std::string& id : *owned) {
            const Shared<ProfileData> record = TryGetRecord(rewardType, id);
            // One missing record ends the walk, unlike in the Show methods, which skip the id and
            // go on. Atlases added before it stay in the list.
            if (!record) {
                LOG.Error("{0} {1} doesn't exist in gamedata", missing, id);
                return false;
            }
            add(record->IconAtlas);
        }
        return true;
    };
    switch (type) {
    case AdjustmentPopupTypeEnum::Name:
    case AdjustmentPopupTypeEnum::Signature: add(std::string(PlayerProfileHelper::CHARACTER_PROFILE_ATLAS_NAME)); break;
    // The title popup names no atlas to load ahead, so PreloadAtlas calls back at once for it.
    case AdjustmentPopupTypeEnum::Title: break;
    case AdjustmentPopupTypeEnum::CharacterIcon:
        addOwned(RewardTypeEnum::ProfileAvatar, "GetIconAdjustmentPopupAtlasesToPreload",
                 "GetIconAdjustmentPopupAtlasesToPreload : avatar id");
        break;
    case AdjustmentPopupTypeEnum::Background:
        // The atlas of the popup's own icon is added only when each owned id had its record.
        if (addOwned(RewardTypeEnum::ProfileBackground, "GetBackgroundAdjustmentPopupAtlasesToPreload",
                     "GetBackgroundAdjustmentPopupAtlasesToPreload : background id"))
            add(std::string(POPUP_ICON_ATLAS));
        break;
    case AdjustmentPopupTypeEnum::Memory:
        if (addOwned(RewardTypeEnum::ProfileMemory, "GetMemoryAdjustmentPopupAtlasesToPreload",
                     "GetMemoryAdjustmentPopupAtlasesToPreload : memory id"))
            add(std::string(POPUP_ICON_ATLAS));
        break;
    case AdjustmentPopupTypeEnum::None:
        LOG.Error("{0}: Invalid AdjustmentPopupTypeEnum: {1}", "GetAtlasesToPreload", int(type));
        break;
    }
    return atlases;
}

// Starts loading what the popup of this type needs. The id returned is what UnPreloadAtlas takes
// to let the atlases go, so the caller keeps it.
Guid PlayerProfileAdjustmentPopupVisualizer::PreloadAtlas(AdjustmentPopupTypeEnum type, Callback<> callback) const {
    const std::vector<std::string> atlases = GetAtlasesToPreload(type);
    // With nothing to load the callback runs before this method returns, so a caller must not
    // count on having the id by then. The callback has to be set, as it is called without a test.
    if (atlases.empty()) {
        callback();
        return {};
    }
    return UISimpleAtlasSpriteHelper::PreloadAtlases(atlases, std::move(callback));
}

// Accepts the empty id that PreloadAtlas returns when it had nothing to load.
void PlayerProfileAdjustmentPopupVisualizer::UnPreloadAtlas(Guid id) const {
    if (!id.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(id);
}

// ---- Hiding

void PlayerProfileAdjustmentPopupVisualizer::HideCurrentOpenPopup() {
    // Nothing is open when a popup refused to show.
    if (currentAdjustmentPopup == AdjustmentPopupTypeEnum::None)
        return;
    // Looked up under the current type; a popup that was never registered is not found here and
    // cannot be hidden.
    const Ref<Component> popup = popupMapper.GetOr(currentAdjustmentPopup);
    if (!popup) {
        LOG.Error("{0}: Can't hide {1} adjustment popup cause popup is missing", "HideCurrentOpenPopup",
                  int(currentAdjustmentPopup));
        return;
    }
    // The current type stays set while the popup closes, because DepopulatePopup needs it to know
    // what to clear.
    hidePopupCoroutine.Restart(HidePopupRoutine(popup));
}

// Hides the popup, waits until it has closed and only then empties it, so its content stays in
// place while it closes. The icon popup has its own branch because it reports being closed in
// another way.
Routine PlayerProfileAdjustmentPopupVisualizer::HidePopupRoutine(Ref<Component> popup) {
    if (const Ref<BaseSelectorUIPopup> selector = popup.As<BaseSelectorUIPopup>()) {
        selector->Hide();
        // A popup destroyed during the wait also ends it; otherwise the routine would wait for a
        // state that never comes.
        co_await WaitUntil([selector] { return !selector || selector->IsStateHide(); });
    } else if (const Ref<UICharacterIconSelectionPopup> icons = popup.As<UICharacterIconSelectionPopup>()) {
        icons->Hide();
        co_await WaitUntil([icons] { return !icons || !icons->IsShown(); });
    }
    DepopulatePopup();
}

// Empties the current popup and the caches behind it, then marks that none is open. What is
// cleared depends on the current type, so that is reset last.
void PlayerProfileAdjustmentPopupVisualizer::DepopulatePopup() {
    const Ref<Component> popup = popupMapper.GetOr(currentAdjustmentPopup);
    switch (currentAdjustmentPopup) {
    case AdjustmentPopupTypeEnum::Name:
    case AdjustmentPopupTypeEnum::Signature: {
        // The cast gives null for a missing popup and for one of another class, so one test serves
        // for both.
        auto* text = dynamic_cast<BaseUITextAdjustmentPopup*>(popup.Get());
        if (!text) {
            LOG.Error("{}",
                      currentAdjustmentPopup == AdjustmentPopupTypeEnum::Name
                          ? "DepopulatePopup: Can't depopulate name adjustment popup cause popup is missing"
                          : "DepopulatePopup: Can't depopulate signature adjustment popup cause popup is missing");
            return;
        }
        text->Depopulate();
        break;
    }
    case AdjustmentPopupTypeEnum::Title: {
        auto* title = dynamic_cast<UITitleSelectionPopup*>(popup.Get());
        if (!title) {
            LOG.Error("DepopulatePopup: Can't depopulate title adjustment popup cause popup is missing");
            return;
        }
        title->Depopulate();
        // Caches and indices go together, so no index is left that points into an emptied list.
        cachedPrefixTitleNodeIds.clear();
        cachedSuffixTitleNodeIds.clear();
        selectedPrefixTitleIndex = selectedSuffixTitleIndex = NON_SELECTED_INDEX;
        break;
    }
    case AdjustmentPopupTypeEnum::CharacterIcon: {
        auto* icons = dynamic_cast<UICharacterIconSelectionPopup*>(popup.Get());
        if (!icons) {
            LOG.Error("DepopulatePopup: Can't depopulate character icon adjustment popup cause popup is missing");
            return;
        }
        icons->Depopulate();
        // With the cache empty and the mode None, a late click finds nothing to select; the next
        // Show resets the icon indices before it uses them.
        cachedCharacterIconIds.clear();
        currentCharacterIconPopupMode = CharacterIconPopupModeEnum::None;
        break;
    }
    case AdjustmentPopupTypeEnum::Background:
    case AdjustmentPopupTypeEnum::Memory: {
        auto* background = dynamic_cast<UIBackgroundSelectionPopup*>(popup.Get());
        if (!background) {
            LOG.Error("{0}: Can't depopulate {1} adjustment popup cause popup is missing", "DepopulatePopup",
                      currentAdjustmentPopup == AdjustmentPopupTypeEnum::Memory ? "memory" : "background");
            return;
        }
        background->Depopulate();
        // The empty cache makes OnBackgroundNodeClicked ignore each index until the next Show
        // fills it and works out the selection anew.
        cachedBackgroundIds.clear();
        break;
    }
    default: LOG.Error("{0}: Invalid AdjustmentPopupTypeEnum: {1}", "DepopulatePopup", int(currentAdjustmentPopup));
    }
    // From here on the update methods and click handlers refuse to act, and HideCurrentOpenPopup
    // returns at once, until a Show method sets a type again.
    currentAdjustmentPopup = AdjustmentPopupTypeEnum::None;
}

} // namespace pellinor
