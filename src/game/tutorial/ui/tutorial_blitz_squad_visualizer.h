#pragma once

#include "game/tutorial/ui/base_tutorial_page_visualizer.h"

namespace pellinor {

struct BaseFriendModel;
class UIBlitzSquadButton;
class UISquadPactMemberPanel;

/// Copies of the blitz squad screen's two squad selectors and its pact member button, each where the real one stands
/// on that screen shape. The selectors are shown and marked only; the pact member button is pressed.
class UITutorialBlitzSquadPanel : public BaseUIPage {
public:
    Event<> EventPactMemberButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

    void SetSelectedSquadButtons(int index);
    void SetActiveSquadButtons(bool isActive);
    void SetActivePactMemberButton(bool isActive) { pactMemberButton->SetActive(isActive); }
    void SetInteractable(bool isInteractable);

private:
    void OnPactMemberButtonClicked();

    std::vector<Ref<UIBlitzSquadButton>> squadButtons;
    Ref<GameButton> pactMemberButton;
    Ref<CanvasGroup> canvasGroup;
    bool isInitialized = false;
};

/// The blitz tutorial's squad page and a copy of the pact member list over the shared tutorial canvas. The list shows
/// the friends' lent cadets, highest level first, with the first one chosen on the card.
class TutorialBlitzSquadVisualizer : public BaseTutorialPageVisualizer {
public:
    Event<> EventPactMemberButtonClicked;

    TutorialBlitzSquadVisualizer();
    ~TutorialBlitzSquadVisualizer() override;
    void Dispose() override;

    /// Marks the squad selector at this index, and no other; an index outside the selectors marks none.
    void SetSelectedSquadButtons(int index);
    void SetActiveSquadButtons(bool isActive);
    void SetActivePactMemberButton(bool isActive);
    /// Whether the squad page takes presses at all.
    void SetInteractablePactMemberButton(bool isInteractable);
    void SetActivePactMemberPanel(bool isActive);
    /// One row for each friend whose lent cadet can be shown, sorted by level from the highest; none when no friend
    /// has one, which leaves the list as it was.
    void SetPactMemberPanel(const std::vector<Shared<BaseFriendModel>>& friends);
    /// The card of the chosen lender's cadet on the pact member list's copy; null while the page is not loaded.
    Ref<SceneObject> PactMemberCard() const;

    const Ref<UITutorialBlitzSquadPanel>& Panel() const { return mainPanel; }

protected:
    UIPageEnum Page() const override { return UIPageEnum::TutorialBlitzSquadPanel; }
    bool OnPanelLoaded(const Ref<SceneObject>& page) override;
    void OnPanelUnloading() override;
    void OnPanelLoadStarted() override;
    bool IsExtraLoadDone() const override;
    bool IsLoadUndoneWithoutCanvas() const override { return true; }

private:
    struct Rows;

    Ref<UITutorialBlitzSquadPanel> mainPanel;
    std::unique_ptr<PageHandle<UISquadPactMemberPanel>> pactMemberPanel;
    std::unique_ptr<Rows> rows;
    Subscriptions subscriptions;
};

} // namespace pellinor
