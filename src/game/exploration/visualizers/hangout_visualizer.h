/*
 * Declares the view of the hangout screen, which is spread over two canvases, each with its own
 * page handle and loaded callback. Loading runs as a coroutine, so it can last several frames, and
 * callers follow it through CurrentState. Data comes in through the populate and set calls as ids,
 * models or plain values, and the player's actions go out through the public events. The covering
 * rects, the balloon-active flag and the models on show are members here as well as being handed
 * to widgets, so they can be applied again when a panel or a language changes.
 */
#pragma once

#include "game/exploration/hangout_models.h"
#include "game/exploration/visualizers/character_hangout_info_ui_model_converter.h"
#include "game/ui/pages/page_handle.h"

namespace engine {
class RectTransform;
}

namespace pellinor {

class ExplorationCharacterController;
class SplashArtSimpleLoader;
class GameDataManager;
class UIExplorationCanvas;
class UIHangoutBalloonPanel;
class UIHangoutCanvas;
class UIHangoutCharacterSelectionPanel;
class UIHangoutConfirmPopup;
class UIHangoutResultPopup;
// A forward declaration is enough because the model is only taken by const reference here.
struct UIHangoutResultPopupModel;

/// The hangout screen: the balloons over the day's characters, and, while a meeting is open, its selection panel and
/// its two popups. It fills them from the menu's records and passes their events on.
class HangoutVisualizer : public Object {
public:
    // None is the starting value. A caller that needs the widgets must tell Loading from Loaded,
    // and not merely test that the state has left None.
    enum class State { None = 0, Loading = 1, Loaded = 2 };

    Event<std::string> EventSelectedHangoutCharacterChanged;
    Event<> EventStartHangoutButtonClicked;
    Event<> EventCancelHangoutButtonClicked;
    Event<> EventCharacterSelectionButtonClicked;
    Event<> EventConfirmCharacterButtonClicked;
    Event<int> EventSortDropDownValueChanged;
    Event<> EventSortDirectionButtonClicked;
    Event<bool> EventPopupDisableToggleValueChanged;
    Event<> EventPopupConfirmButtonClicked;
    Event<> EventPopupCancelButtonClicked;
    Event<> EventResultPopupCompleted;
    Event<> EventResultLevelUpShown;

    // Defined out of line, where SplashArtSimpleLoader can be a complete type; here it is only
    // declared, and splashArtLoader owns one.
    ~HangoutVisualizer() override;
    void Init();
    void LoadUIComponent();
    void Dispose();
    void UnloadUIComponent();
    void Depopulate();

    State CurrentState() const { return currentState; }
    bool IsInteractHangoutCharacterWithAutoNavigate() const { return isInteractWithAutoNavigate; }
    // Only stores the flag that the getter above returns; the call itself starts no movement and
    // no meeting. The last value wins, so true followed by false reads back as false.
    void InteractHangoutCharacter(bool useAutoNavigate) { isInteractWithAutoNavigate = useAutoNavigate; }

    void PopulateHangoutBalloonPanel(const std::vector<Ref<ExplorationCharacterController>>& characterControllers);
    void ShowHangoutBalloon();
    void HideHangoutBalloon();
    /// The parts of the pages over the scene that the balloons hide under while they meet them; kept for a balloon
    /// panel that loads later.
    void SetBalloonCoveringRects(std::vector<Ref<RectTransform>> rects);
    void SpawnHangoutTargetSplashArt(const std::string& characterId, Callback<> callback);
    void DespawnSplashArt();
    void PopulateSorting(const std::vector<std::string>& dropDownTexts, int currentIndex, bool isSortAscending);
    void PopulateHangoutCharacterSelectionNodeList(const std::vector<HangoutCharacterSelectionNodeInfoModel>& infos,
                                                   HangoutCharacterSortingTypeEnum sortType, bool isSortAscending);
    void SetHangoutCharacterSelectionDefaultNode(const std::string& characterId);
    void SetSortDirection(bool isSortAscending);
    void DepopulateHangoutCharacterSelection();
    void PopulateHangoutCharacterSelectionButton(const HangoutSelectedCharacterInfoModel& selectedCharacterInfo);
    void PopulateHangoutInteractingCharacter(const HangoutInteractingCharacterInfoModel& interactingCharacterInfo);
    void ShowCharacterSelectionPanel();
    void HideCharacterSelectionPanel();
    void ShowCharacterSelectionList();
    void HideCharacterSelectionList();
    void PopulateConfirmPopup(const std::string& selectedCharacterId, const std::string& hangoutCharacterId);
    void ShowHangoutConfirmPopup();
    void HideHangoutConfirmPopup();
    void PopulateAndShowHangoutResultPopup(const UIHangoutResultPopupModel& model);
    void ShowHangoutResultPopup();
    void HideHangoutResultPopup();
    void ForceDisableStoryUnlockText();

    // These three getters return the member itself, not a copy, so a kept reference shows whatever
    // the member holds later. Each Ref is null until a widget has been assigned to it, so test it
    // before use.
    const Ref<UIHangoutCharacterSelectionPanel>& SelectionPanel() const { return uiHangoutCharacterSelectionPanel; }
    const Ref<UIHangoutResultPopup>& ResultPopup() const { return uiHangoutResultPopup; }
    const Ref<UIHangoutBalloonPanel>& BalloonPanel() const { return uiHangoutBalloonPanel; }
    // Borrowed pointer: the visualizer keeps ownership through its unique_ptr, so callers must not
    // delete it or keep it longer than the visualizer. It is null as long as no converter has been
    // made.
    const CharacterHangoutInfoUIModelConverter* Converter() const { return uiModelConverter.get(); }

private:
    Routine LoadUIComponentProcess();
    void OnHangoutPageLoaded();
    void OnExplorationPageLoaded();
    void SubscribeWidgets();
    void UnsubscribeWidgets();
    /// The partner and the cadet met are written again in a new language.
    void OnLanguageChanged();

    State currentState = State::None;
    bool isInteractWithAutoNavigate = false;
    Ref<UIHangoutCanvas> uiHangoutCanvas;
    Ref<UIExplorationCanvas> uiExplorationCanvas;
    Ref<UIHangoutBalloonPanel> uiHangoutBalloonPanel;
    // The setter takes its vector by value, so a caller that later edits its own list does not
    // change this one.
    std::vector<Ref<RectTransform>> balloonCoveringRects;
    Ref<UIHangoutCharacterSelectionPanel> uiHangoutCharacterSelectionPanel;
    Ref<UIHangoutConfirmPopup> uiHangoutConfirmPopup;
    Ref<UIHangoutResultPopup> uiHangoutResultPopup;
    Ref<GameDataManager> gameDataManager;
    Owned<SplashArtSimpleLoader> splashArtLoader;
    std::unique_ptr<CharacterHangoutInfoUIModelConverter> uiModelConverter;
    RoutineSlot loadUIComponentRoutine;
    bool isLoadPageCalled = false;
    // Starts true although no balloon panel is held yet, so the wish to show balloons is on record
    // before there is a panel to apply it to.
    bool isHangoutBalloonActive = true;
    // Both models are held by value, so writing the texts again does not depend on the caller's
    // objects still being alive. An empty optional means there is nothing to write again. Holding
    // them in place also needs their full definitions from hangout_models.h.
    std::optional<HangoutSelectedCharacterInfoModel> shownPartner;
    std::optional<HangoutInteractingCharacterInfoModel> shownInteracting;
    PageHandle<UIHangoutCanvas> hangoutPage;
    PageHandle<UIExplorationCanvas> explorationPage;
};

} // namespace pellinor
