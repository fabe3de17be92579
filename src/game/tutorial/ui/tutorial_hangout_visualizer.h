#pragma once

#include "game/tutorial/ui/base_tutorial_page_visualizer.h"

namespace pellinor {

class CharacterHangoutInfoUIModelConverter;
class UIHangoutCharacterSelectionButton;
struct HangoutSelectedCharacterInfoModel;

/// The copy of the hangout menu's partner button, standing where the real one stands and showing the same partner.
class UITutorialHangoutPanel : public BaseUIPage {
public:
    Event<> EventHangoutCharacterSelectionButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetActiveHangoutCharacterSelectionButton(bool isActive);
    const Ref<UIHangoutCharacterSelectionButton>& CharacterSelectionButton() const { return characterSelectionButton; }
    /// The copy and the place of the list it opens, which the lines keep clear of.
    std::vector<Ref<SceneObject>> PointedAreas() const;

private:
    void OnCharacterSelectionButtonClicked();

    Ref<UIHangoutCharacterSelectionButton> characterSelectionButton;
    Ref<SceneObject> candidateListArea;
    /// The partner panel's title, label and button, where the real menu shows them.
    Ref<SceneObject> partnerArea;
};

/// The hangout tutorial's page over the shared tutorial canvas, loaded in whichever screen shape the caller names.
class TutorialHangoutVisualizer : public BaseTutorialPageVisualizer {
public:
    Event<> EventHangoutCharacterSelectionButtonClicked;

    TutorialHangoutVisualizer();
    ~TutorialHangoutVisualizer() override;
    void Init();
    void Dispose() override;

    void Show();
    void Hide();
    /// Nothing without the page.
    void SetActiveHangoutCharacterSelectionButton(bool isActive);
    /// Shows the partner and the bond that the menu published; a record that cannot be shown leaves the copy as it was.
    void SetupHangoutCharacterSelectionButton(const HangoutSelectedCharacterInfoModel& infoModel);
    const Ref<UITutorialHangoutPanel>& Panel() const { return mainPanel; }
    /// None without the page.
    std::vector<Ref<SceneObject>> PointedAreas() const {
        return mainPanel ? mainPanel->PointedAreas() : std::vector<Ref<SceneObject>>();
    }

protected:
    UIPageEnum Page() const override { return UIPageEnum::TutorialHangout; }
    bool OnPanelLoaded(const Ref<SceneObject>& page) override;
    void OnPanelUnloading() override;

private:
    std::unique_ptr<CharacterHangoutInfoUIModelConverter> uiModelConverter;
    Ref<UITutorialHangoutPanel> mainPanel;
    Subscriptions subscriptions;
    /// The partner shown, written again in a new language.
    std::function<void()> partnerFill;
};

} // namespace pellinor
