/*
 * Loads three pieces of conversation UI on demand, the button panel, the history popup and the
 * summary popup, and relays their clicks as events of the visualizer that owns them. Loading spans
 * several frames, so each visualizer runs it as a routine in a slot, and the page is checked again
 * once the wait is over. The two popups also have a hide routine, which waits for the popup to
 * finish hiding before Cleanup releases the page. Show and hide share one page handle, so a new
 * show first ends a hide that is still running.
 */
#include "game/story/visualizers/dialogue_control_visualizers.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"

#include "engine/core/text.h"

namespace pellinor {
namespace {

constexpr Logger BUTTON_LOG("pellinor::DialogueButtonVisualizer| ");
constexpr Logger HISTORY_LOG("pellinor::DialogueHistoryVisualizer| ");
constexpr Logger SUMMARY_LOG("pellinor::StorySummaryPopupVisualizer| ");

// Empty text counts as blank, since all_of holds for an empty range. The parameter is unsigned
// because isspace is undefined for negative values, which a plain char can give for bytes outside
// ASCII.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char each) { return std::isspace(each); });
}

} // namespace

void DialogueButtonVisualizer::LoadUIComponent() {
    loadRoutine.Restart(LoadUIComponentCoroutine());
}

Routine DialogueButtonVisualizer::LoadUIComponentCoroutine() {
    dialogueButtonPanel.Load(UIPageEnum::DialogueButton);
    co_await WaitWhile([this] { return dialogueButtonPanel.IsLoading(); });
    if (!dialogueButtonPanel) {
        BUTTON_LOG.On(LogChannel::All).Error("LoadUIComponent: the dialogue button panel is missing");
        // Tells listeners to stop waiting, since the routine ends here.
        EventLoadDialogueButtonPanelFailed();
        co_return;
    }
    UIDialogueButtonPanel& panel = *dialogueButtonPanel;
    panel.Init();
    panel.EventAutoModeButtonClicked.Relay(this, EventAutoModeButtonClicked);
    panel.EventSkipButtonClicked.Relay(this, EventSkipButtonClicked);
    panel.EventHistoryButtonClicked.Relay(this, EventHistoryButtonClicked);
    panel.EventSkipEventCGButtonClicked.Relay(this, EventSkipEventCGButtonClicked);
    // Raised last, when the panel is initialised and its clicks are relayed, so a listener can use
    // the panel straight away.
    EventLoadDialogueButtonPanelFinished();
}

// A load that is still waiting is stopped too, so neither its finished nor its failed event comes
// later.
void DialogueButtonVisualizer::UnloadUIComponent() {
    dialogueButtonPanel.DisposeAndRelease();
    loadRoutine.Stop();
}

// A call made before the panel has loaded is dropped, not remembered; the caller has to show the
// panel after the finished event. The same holds for the setters below.
void DialogueButtonVisualizer::ShowUI() {
    if (dialogueButtonPanel)
        dialogueButtonPanel->Show();
}

void DialogueButtonVisualizer::HideUI() {
    if (dialogueButtonPanel)
        dialogueButtonPanel->Hide();
}

void DialogueButtonVisualizer::SetAutoModeIndicatorActive(bool isActive) {
    if (dialogueButtonPanel)
        dialogueButtonPanel->SetAutoModeIndicatorActive(isActive);
}

// Reads as false while there is no panel.
bool DialogueButtonVisualizer::IsAutoModeIndicatorActive() const {
    return dialogueButtonPanel && dialogueButtonPanel->IsAutoModeIndicatorActive();
}

void DialogueButtonVisualizer::SetSkipEventCGButtonActive(bool isActive) {
    if (dialogueButtonPanel)
        dialogueButtonPanel->SetSkipEventCGButtonActive(isActive);
}

void DialogueHistoryVisualizer::Init() {
    gameDataManager = SharedContext::Get<GameDataManager>();
}

// Closes the popup at once, without the wait that HideRoutine makes.
void DialogueHistoryVisualizer::Dispose() {
    Cleanup();
    showRoutine.Stop();
    hideRoutine.Stop();
    gameDataManager = nullptr;
}

void DialogueHistoryVisualizer::ShowPopup(std::vector<Shared<engine::DialogueSubtitle>> cacheDialogue,
                                          Callback<> callback) {
    // A hide still under way would release the page that this show loads.
    if (hideRoutine.IsRunning()) {
        hideRoutine.Stop();
        // The stopped hide never reaches its own Cleanup, so the old popup is emptied and released
        // here, before the new load begins.
        Cleanup();
    }
    showRoutine.Restart(ShowRoutine(std::move(cacheDialogue), std::move(callback)));
}

void DialogueHistoryVisualizer::HidePopup() {
    hideRoutine.Restart(HideRoutine());
}

// The lines and the callback are taken by value because the routine goes on after ShowPopup has
// returned; references to the caller's arguments could dangle after the first wait.
Routine DialogueHistoryVisualizer::ShowRoutine(std::vector<Shared<engine::DialogueSubtitle>> lines,
                                               Callback<> callback) {
    dialogueHistoryPopup.Load(UIPageEnum::DialogueHistoryPopup);
    co_await WaitWhile([this] { return dialogueHistoryPopup.IsLoading(); });
    if (!dialogueHistoryPopup) {
        HISTORY_LOG.On(LogChannel::All).Error("ShowPopup: the dialogue history popup is missing");
        // The callback is not run on this path, so it means that the popup is up, not merely that
        // the attempt has ended.
        co_return;
    }
    UIDialogueHistoryPopup& popup = *dialogueHistoryPopup;
    popup.Init();
    const std::vector<UIDialogueHistoryNodeModel> models = CreateUIDialogueHistoryNodeModels(lines);
    popup.Show();
    popup.Populate(&models);
    popup.EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
    if (callback)
        callback();
}

// Without a popup there is nothing to wait for and the handle is released directly.
Routine DialogueHistoryVisualizer::HideRoutine() {
    if (const Ref<UIDialogueHistoryPopup> popup = dialogueHistoryPopup.Get()) {
        popup->Hide();
        co_await popup->WaitHideAndSetDisable();
    }
    Cleanup();
}

void DialogueHistoryVisualizer::Cleanup() {
    if (const Ref<UIDialogueHistoryPopup> popup = dialogueHistoryPopup.Get()) {
        popup->Depopulate();
        popup->Dispose();
    }
    // Stands outside the check so that the handle is also released when no popup came out of the
    // load.
    dialogueHistoryPopup.Release();
}

// The order of the tests decides the node type. An empty line, a player line with a blank name and
// a line whose speaker is named "  " give two models: the first is dropped, the second is Player
// because that test comes before the blank name test, and the third is Narrator.
std::vector<UIDialogueHistoryNodeModel> DialogueHistoryVisualizer::CreateUIDialogueHistoryNodeModels(
    const std::vector<Shared<engine::DialogueSubtitle>>& lines) const {
    std::vector<UIDialogueHistoryNodeModel> models;
    for (const Shared<engine::DialogueSubtitle>& line : lines) {
        if (!line || line->formattedText.empty())
            continue;
        if (line->isSpeakerPlayer) {
            models.emplace_back(HistoryNodeType::Player, line->speakerDisplayName, line->formattedText);
            continue;
        }
        if (!line->hasSpeaker || IsBlank(line->speakerDisplayName)) {
            models.emplace_back(HistoryNodeType::Narrator, line->formattedText);
            continue;
        }
        // The lookup uses the internal speaker name in lower case, so "Mira" is searched as
        // "mira", while the node shows the display name. Without a data manager the result is null
        // and the line is treated like one of an unknown character.
        const Shared<PlayableCharacterAssetData> asset =
            gameDataManager ? gameDataManager->TryGetPlayableCharacterAssetData(engine::ToLower(line->speakerName))
                            : nullptr;
        if (!asset) {
            HISTORY_LOG.On(LogChannel::All)
                .Error("CreateUIDialogueHistoryNodeModel: Can't find asset data for {}", line->speakerName);
            // The line is kept without an icon, so missing asset data does not leave a gap in the
            // history.
            models.emplace_back(HistoryNodeType::Character, line->speakerDisplayName, line->formattedText);
            continue;
        }
        models.emplace_back(HistoryNodeType::Character, line->speakerDisplayName, line->formattedText,
                            asset->CharacterIconAtlas, asset->CharacterIconName);
    }
    return models;
}

void StorySummaryPopupVisualizer::Dispose() {
    Cleanup();
    showRoutine.Stop();
    hideRoutine.Stop();
}

void StorySummaryPopupVisualizer::ShowPopup(std::string titleLocalizationKey, std::string summaryLocalizationKey,
                                            Callback<> callback) {
    if (hideRoutine.IsRunning()) {
        // Left running, the hide would go on to its Cleanup and release the page being loaded for
        // this show.
        hideRoutine.Stop();
        Cleanup();
    }
    showRoutine.Restart(
        ShowRoutine(std::move(titleLocalizationKey), std::move(summaryLocalizationKey), std::move(callback)));
}

void StorySummaryPopupVisualizer::HidePopup() {
    hideRoutine.Restart(HideRoutine());
}

Routine StorySummaryPopupVisualizer::ShowRoutine(std::string titleKey, std::string summaryKey, Callback<> callback) {
    storySummaryPopup.Load(UIPageEnum::StorySummaryPopup);
    co_await WaitWhile([this] { return storySummaryPopup.IsLoading(); });
    if (!storySummaryPopup) {
        SUMMARY_LOG.On(LogChannel::All).Error("ShowPopup: the story summary popup is missing");
        co_return;
    }
    UIStorySummaryPopup& popup = *storySummaryPopup;
    popup.Init();
    // The texts are looked up and filled in before Show, so the popup does not appear without
    // them.
    popup.Populate(LocalizationHelper::GetLocalizedString(titleKey),
                   LocalizationHelper::GetLocalizedString(summaryKey));
    popup.Show();
    popup.EventCancelButtonClicked.Relay(this, EventCancelButtonClicked);
    popup.EventConfirmButtonClicked.Relay(this, EventConfirmButtonClicked);
    // Runs once the popup is shown and both buttons are relayed.
    if (callback)
        callback();
}

Routine StorySummaryPopupVisualizer::HideRoutine() {
    if (const Ref<UIStorySummaryPopup> popup = storySummaryPopup.Get()) {
        popup->Hide();
        co_await popup->WaitHideAndSetDisable();
    }
    // Reached only after the hide has finished, because Cleanup disposes the popup.
    Cleanup();
}

void StorySummaryPopupVisualizer::Cleanup() {
    if (const Ref<UIStorySummaryPopup> popup = storySummaryPopup.Get())
        popup->Dispose();
    storySummaryPopup.Release();
}

} // namespace pellinor
