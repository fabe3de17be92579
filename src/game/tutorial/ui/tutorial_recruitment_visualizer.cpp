#include "game/tutorial/ui/tutorial_recruitment_visualizer.h"

#include "engine/ui/canvas.h"

namespace pellinor {

REGISTER_COMPONENT(UITutorialRecruitmentPanel);

void UITutorialRecruitmentPanel::Describe(Fields& fields) {
    fields("recruitmentShortcutButton", recruitmentShortcutButton);
    fields("recruitmentOneRollButton", recruitmentOneRollButton);
    fields("recruitmentTenRollButton", recruitmentTenRollButton);
    fields("recruitmentConfirmButton", recruitmentConfirmButton);
    fields("recruitmentResultButton", recruitmentResultButton);
    fields("recruitmentRerollResultButton", recruitmentRerollResultButton);
    fields("recruitmentRerollButton", recruitmentRerollButton);
    fields("recruitmentHomeButton", recruitmentHomeButton);
    fields("taskShortcutButton", taskShortcutButton);
    fields("taskHighlightArea", taskHighlightArea);
    fields("taskTabsArea", taskTabsArea);
    fields("specialEventsButton", specialEventsButton);
    fields("beginnerTaskDetailHighlightArea", beginnerTaskDetailHighlightArea);
    fields("beginnerTaskRewardHighlightArea", beginnerTaskRewardHighlightArea);
    fields("changePactMemberButton", changePactMemberButton);
    fields.Optional("pactMemberInfoArea", pactMemberInfoArea);
    fields.Optional("pactMemberChoiceArea", pactMemberChoiceArea);
    fields("refinementTabButton", refinementTabButton);
    fields("fragmentationTabButton", fragmentationTabButton);
    fields("alchemyTypeGroup", alchemyTypeGroup);
    fields("nightbloodObject", nightbloodObject);
}

std::vector<std::pair<Ref<GameButton>, Event<>*>> UITutorialRecruitmentPanel::Copies() {
    return {{recruitmentShortcutButton, &EventRecruitmentShortcutButtonClicked},
            {recruitmentOneRollButton, &EventRecruitmentOneRollButtonClicked},
            {recruitmentTenRollButton, &EventRecruitmentTenRollButtonClicked},
            {recruitmentConfirmButton, &EventRecruitmentConfirmButtonClicked},
            {recruitmentResultButton, &EventRecruitmentResultButtonClicked},
            {recruitmentRerollResultButton, &EventRecruitmentRerollResultButtonClicked},
            {recruitmentRerollButton, &EventRecruitmentRerollButtonClicked},
            {recruitmentHomeButton, &EventRecruitmentHomeButtonClicked},
            {taskShortcutButton, &EventTaskShortcutButtonClicked},
            {specialEventsButton, &EventSpecialEventsButtonClicked},
            {changePactMemberButton, &EventChangePactMemberButtonClicked},
            {refinementTabButton, &EventRefinementTabButtonClicked},
            {fragmentationTabButton, &EventFragmentationTabButtonClicked}};
}

void UITutorialRecruitmentPanel::PlaceRecruitmentResultOver(const RectTransform& button) {
    RectTransform* copy = RectTransform::Of(recruitmentResultButton.Get());
    const Canvas* canvas = copy ? copy->RootCanvas() : nullptr;
    if (!canvas || canvas->ScaleFactor() <= 0)
        return;
    const float scale = canvas->ScaleFactor();
    copy->SetSizeDelta(copy->SizeDelta() + (button.ScreenRect().Size() - copy->ScreenRect().Size()) / scale);
    const Rect to = button.ScreenRect(), from = copy->ScreenRect();
    copy->SetAnchoredPosition(copy->AnchoredPosition() +
                              (to.Min() + to.Size() * 0.5f - from.Min() - from.Size() * 0.5f) / scale);
}

void UITutorialRecruitmentPanel::Init() {
    if (std::exchange(isInitialized, true))
        return;
    for (const auto& [button, event] : Copies()) {
        if (!button)
            continue;
        button->ButtonClicked.Clear();
        button->ButtonClicked.Add(this, [event] {
            if (event->HasListeners())
                (*event)();
        });
    }
}

void UITutorialRecruitmentPanel::Dispose() {
    if (!std::exchange(isInitialized, false))
        return;
    for (const auto& [button, event] : Copies())
        if (button)
            button->ButtonClicked.Clear();
}

TutorialRecruitmentVisualizer::~TutorialRecruitmentVisualizer() = default;

bool TutorialRecruitmentVisualizer::OnPanelLoaded(const Ref<SceneObject>& page) {
    mainPanel = page ? page->GetComponent<UITutorialRecruitmentPanel>() : nullptr;
    if (!mainPanel)
        return false;
    mainPanel->Init();
    UITutorialRecruitmentPanel& panel = *mainPanel;
    const auto relay = [this](Event<>& from, Event<>& to) {
        subscriptions.Add(from, this, [&to] {
            if (to.HasListeners())
                to();
        });
    };
    relay(panel.EventRecruitmentShortcutButtonClicked, EventRecruitmentShortcutButtonClicked);
    relay(panel.EventRecruitmentOneRollButtonClicked, EventRecruitmentOneRollButtonClicked);
    relay(panel.EventRecruitmentTenRollButtonClicked, EventRecruitmentTenRollButtonClicked);
    relay(panel.EventRecruitmentConfirmButtonClicked, EventRecruitmentConfirmButtonClicked);
    relay(panel.EventRecruitmentResultButtonClicked, EventRecruitmentResultButtonClicked);
    relay(panel.EventRecruitmentRerollResultButtonClicked, EventRecruitmentRerollResultButtonClicked);
    relay(panel.EventRecruitmentRerollButtonClicked, EventRecruitmentRerollButtonClicked);
    relay(panel.EventRecruitmentHomeButtonClicked, EventRecruitmentHomeButtonClicked);
    relay(panel.EventTaskShortcutButtonClicked, EventTaskShortcutButtonClicked);
    relay(panel.EventSpecialEventsButtonClicked, EventSpecialEventsButtonClicked);
    relay(panel.EventChangePactMemberButtonClicked, EventChangePactMemberButtonClicked);
    relay(panel.EventRefinementTabButtonClicked, EventRefinementTabButtonClicked);
    relay(panel.EventFragmentationTabButtonClicked, EventFragmentationTabButtonClicked);
    return true;
}

void TutorialRecruitmentVisualizer::OnPanelUnloading() {
    subscriptions.Clear();
    if (mainPanel)
        mainPanel->Dispose();
    mainPanel = nullptr;
}

void TutorialRecruitmentVisualizer::Dispose() {
    if (CurrentState() != TutorialPageState::None) {
        if (const Ref<UITutorialOverlayCanvas> canvas = TutorialCanvas())
            canvas->ResetCanvasSortOrder();
        else
            LogError("ResetCanvasSortingOrder: can't reset canvas sorting order due to missing ref");
    }
    subscriptions.Clear();
    BaseTutorialPageVisualizer::Dispose();
}

void TutorialRecruitmentVisualizer::Show() {
    if (!mainPanel)
        return LogError("Show: can't show recruitment panel due to missing ref");
    mainPanel->GetSceneObject()->SetActive(true);
}

void TutorialRecruitmentVisualizer::Hide() {
    if (!mainPanel)
        return LogError("Hide: can't hide recruitment panel due to missing ref");
    mainPanel->GetSceneObject()->SetActive(false);
}

void TutorialRecruitmentVisualizer::SetCanvasSortingOrder(int order) {
    const Ref<UITutorialOverlayCanvas> canvas = TutorialCanvas();
    if (!canvas)
        return LogError("SetCanvasSortingOrder: can't set canvas sorting order due to missing ref");
    canvas->SetCanvasSortingOrder(order);
}

Vector2 TutorialRecruitmentVisualizer::GetCanvasScale() const {
    const Ref<UITutorialOverlayCanvas> canvas = TutorialCanvas();
    if (!canvas)
        return Vector2(1);
    const Vector3 scale = canvas->GetScale();
    return {scale.x, scale.y};
}

void TutorialRecruitmentVisualizer::OnPanel(void (UITutorialRecruitmentPanel::*action)(bool), bool isActive) {
    if (!mainPanel)
        return LogError("can't change a copy due to missing tutorial recruitment panel");
    ((*mainPanel).*action)(isActive);
}

} // namespace pellinor
