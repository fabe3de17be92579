#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/tutorial/ui/base_tutorial_page_visualizer.h"

namespace pellinor {

class UIGenericSecondaryButton;
class UISquadCharacterSlot;
struct UIGenericSecondaryButtonModel;
struct UISquadCharacterSlotModel;

/// Copies of the controls that the squad tutorials let the player press: the main menu's operation button, the
/// expedition's area text and enter button, an empty squad place, one character of the draft list, and the squad's
/// confirm, deploy and auto-formation buttons. Each copy stands where the real control stands on that screen shape.
class UITutorialSquadPanel : public BaseUIPage {
public:
    Event<> EventOperationButtonClicked;
    Event<> EventEnterActButtonClicked;
    Event<> EventSquadEmptyButtonClicked;
    Event<std::string> EventSquadSelectSlotClicked;
    Event<> EventSquadConfirmButtonClicked;
    Event<> EventSquadDeployButtonClicked;
    Event<> EventSquadAutoFormationButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Unsubscribe();

    void SetOperationButton(bool isActive) { operationButton->SetActive(isActive); }
    void SetAreaTextContainer(bool isActive) { areaTextContainer->SetActive(isActive); }
    const Ref<SceneObject>& ActDetailsArea() const { return actDetailsArea; }
    Ref<SceneObject> EnterActButtonObject() const;
    void SetEnterActButton(bool isActive);
    void SetSquadEmptyButton(bool isActive) { squadEmptyButton->SetActive(isActive); }
    /// Over a place that a cadet fills, the copy offers a swap instead of an addition.
    void SetSquadSlotFilled(bool isFilled) {
        addCadetFace->SetActive(!isFilled);
        swapCadetFace->SetActive(isFilled);
    }
    void SetSquadCharacterNode(bool isActive);
    void SetSquadConfirmButton(bool isActive) { squadConfirmButton->SetActive(isActive); }
    void SetSquadDeployButton(bool isActive) { squadDeployButton->SetActive(isActive); }
    void SetSquadAutoFormationButton(bool isActive) { squadAutoFormationButton->SetActive(isActive); }
    void SetupSquadCharacterNode(const UISquadCharacterSlotModel* model);
    void SetupEnterActButton(const UIGenericSecondaryButtonModel& model);
    /// Puts the enter copy over the expedition's enter button, or over the narrower one of the other modes.
    void PlaceEnterActButton(bool isExpedition);

private:
    void OnOperationButtonClicked() { Raise(EventOperationButtonClicked); }
    void OnEnterActButtonClicked() { Raise(EventEnterActButtonClicked); }
    void OnSquadEmptyButtonClicked() { Raise(EventSquadEmptyButtonClicked); }
    void OnSquadSelectSlotClicked(std::string characterId);
    void OnSquadConfirmButtonClicked() { Raise(EventSquadConfirmButtonClicked); }
    void OnSquadDeployButtonClicked() { Raise(EventSquadDeployButtonClicked); }
    void OnSquadAutoFormationButtonClicked() { Raise(EventSquadAutoFormationButtonClicked); }
    static void Raise(Event<>& event) {
        if (event.HasListeners())
            event();
    }

    Ref<GameButton> operationButton;
    Ref<SceneObject> areaTextContainer;
    Ref<SceneObject> actDetailsArea;
    Ref<UIGenericSecondaryButton> enterExpeditionButton;
    Ref<SceneObject> expeditionEnterArea;
    Ref<SceneObject> modeEnterArea;
    Ref<GameButton> squadEmptyButton;
    Ref<SceneObject> addCadetFace;
    Ref<SceneObject> swapCadetFace;
    Ref<UISquadCharacterSlot> squadCharacterNode;
    Ref<GameButton> squadConfirmButton;
    Ref<GameButton> squadDeployButton;
    Ref<GameButton> squadAutoFormationButton;
    bool isInitialized = false;
};

/// The squad tutorials' page over the shared tutorial canvas. It starts loading as soon as it is made, and counts as
/// loaded once the page and the icon atlas that its character copy draws from are there.
class TutorialSquadVisualizer : public BaseTutorialPageVisualizer {
public:
    static constexpr int EXPECTED_CHARACTER_LEVEL = 2;
    static constexpr int EXPECTED_CHARACTER_QUALITY = 2;

    Event<> EventOperationButtonClicked;
    Event<> EventEnterActButtonClicked;
    Event<> EventSquadEmptyButtonClicked;
    Event<const std::string&> EventSquadSelectSlotClicked;
    Event<> EventSquadConfirmButtonClicked;
    Event<> EventSquadDeployButtonClicked;
    Event<> EventSquadAutoFormationButtonClicked;

    TutorialSquadVisualizer();
    ~TutorialSquadVisualizer() override;
    void Dispose() override;

    /// The copy shows the character at a fixed level and quality, whatever the player's own one has.
    void SetupSquadCharacterNode(const std::string& characterId);
    /// Always enabled, with the cost shown plain.
    void SetupEnterActButton(int currencyAmountRequire, GameModeEnum gameMode);
    [[nodiscard]] static std::optional<UIGenericSecondaryButtonModel> GetEnterActButtonModel(int currencyAmountRequire,
                                                                                             GameModeEnum gameMode);

    void SetOperationButton(bool isActive) { OnPanel(&UITutorialSquadPanel::SetOperationButton, isActive); }
    void SetAreaTextContainer(bool isActive) { OnPanel(&UITutorialSquadPanel::SetAreaTextContainer, isActive); }
    /// The marker over the expedition's act objectives and rewards; null without a page.
    Ref<SceneObject> ActDetailsArea() const { return mainPanel ? mainPanel->ActDetailsArea() : nullptr; }
    void SetEnterActButton(bool isActive) { OnPanel(&UITutorialSquadPanel::SetEnterActButton, isActive); }
    /// The enter copy, which the dialog keeps clear of; null without a page.
    Ref<SceneObject> EnterActButtonObject() const { return mainPanel ? mainPanel->EnterActButtonObject() : nullptr; }
    void SetSquadEmptyButton(bool isActive) { OnPanel(&UITutorialSquadPanel::SetSquadEmptyButton, isActive); }
    void SetSquadSlotFilled(bool isFilled) { OnPanel(&UITutorialSquadPanel::SetSquadSlotFilled, isFilled); }
    void SetSquadCharacterNode(bool isActive) { OnPanel(&UITutorialSquadPanel::SetSquadCharacterNode, isActive); }
    void SetSquadConfirmButton(bool isActive) { OnPanel(&UITutorialSquadPanel::SetSquadConfirmButton, isActive); }
    void SetSquadDeployButton(bool isActive) { OnPanel(&UITutorialSquadPanel::SetSquadDeployButton, isActive); }
    void SetSquadAutoFormationButton(bool isActive) {
        OnPanel(&UITutorialSquadPanel::SetSquadAutoFormationButton, isActive);
    }
    const Ref<UITutorialSquadPanel>& Panel() const { return mainPanel; }

protected:
    UIPageEnum Page() const override { return UIPageEnum::TutorialSquad; }
    bool OnPanelLoaded(const Ref<SceneObject>& page) override;
    void OnPanelUnloading() override;
    void OnPanelLoadStarted() override;
    bool IsExtraLoadDone() const override { return !genericAtlases.IsLoading(); }
    bool IsLoadUndoneWithoutCanvas() const override { return true; }

private:
    void OnPanel(void (UITutorialSquadPanel::*action)(bool), bool isActive);
    void Subscribe();
    void Unsubscribe();

    std::vector<std::string> genericAtlasNamesToLoad;
    Ref<UITutorialSquadPanel> mainPanel;
    LoadHandle genericAtlases;
    LoadHandle characterAtlases;
    Subscriptions subscriptions;
};

} // namespace pellinor
