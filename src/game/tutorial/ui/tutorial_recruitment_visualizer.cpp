/*
 * Turns clicks on the tutorial page's copied buttons into events, and dresses and places those
 * copies to match the real controls. A click travels from a button to an event of the panel, and
 * from there to the event of the same name on the visualizer. Commands run the other way: the
 * visualizer checks that a page is loaded, then hands the call to the panel, which touches the
 * widgets. `OnPanelLoaded` sets up both links of the click path and `OnPanelUnloading` takes them
 * down. The shared state is `mainPanel`, which is null outside that span, so calls made then
 * change no copy.
 */
#include "game/tutorial/ui/tutorial_recruitment_visualizer.h"

#include "engine/ui/canvas.h"
#include "game/backend/enums/currency_id.h"
#include "game/data/game_data_manager.h"
#include "game/exploration/hangout_models.h"
#include "game/exploration/visualizers/character_hangout_info_ui_model_converter.h"
#include "game/exploration/widgets/ui_hangout_selection.h"
#include "game/foundation/shared_context.h"
#include "game/lobby/widgets/ui_main_menu_parts.h"
#include "game/services/localization/localization_keys.h"
#include "game/tutorial/tutorial_helper.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

REGISTER_COMPONENT(UITutorialRecruitmentPanel);

// The keys are plain strings that equal the field names, so renaming a field in code does not
// carry its key along. Only the two pact member areas are registered through `Optional`; no method
// of the panel dereferences them, and their getters hand the refs on as they are.
void UITutorialRecruitmentPanel::Describe(Fields& fields) {
    fields("recruitmentShortcutButton", recruitmentShortcutButton);
    fields("recruitmentShortcutDot", recruitmentShortcutDot);
    fields("specialEventsDot", specialEventsDot);
    fields("taskShortcutDot", taskShortcutDot);
    fields("recruitmentOneRollButton", recruitmentOneRollButton);
    fields("recruitmentOneRollText", recruitmentOneRollText);
    fields("recruitmentTenRollButton", recruitmentTenRollButton);
    fields("recruitmentTenRollText", recruitmentTenRollText);
    fields("recruitmentConfirmButton", recruitmentConfirmButton);
    fields("recruitmentResultButton", recruitmentResultButton);
    fields("recruitmentRerollResultButton", recruitmentRerollResultButton);
    fields("recruitmentRerollButton", recruitmentRerollButton);
    fields("recruitmentHomeButton", recruitmentHomeButton);
    fields("menuHamburgerButton", menuHamburgerButton);
    fields("taskShortcutButton", taskShortcutButton);
    fields("taskNodeObject", taskNodeObject);
    fields("taskObjectiveShortcutButton", taskObjectiveShortcutButton);
    fields("enterButton", enterButton);
    fields("characterSelectionButton", characterSelectionButton);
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

// Pairs the plain `GameButton` copies with the panel events that they raise, so that `Init` and
// `Dispose` walk the same list. The list is built anew from the fields on each call. The event
// pointers aim at members of this panel and are good only while it lives. The enter and partner
// copies are absent because they have other types and report clicks through `EventButtonClicked`.
std::vector<std::pair<Ref<GameButton>, Event<>*>> UITutorialRecruitmentPanel::Copies() {
    return {{recruitmentShortcutButton, &EventRecruitmentShortcutButtonClicked},
            {recruitmentOneRollButton, &EventRecruitmentOneRollButtonClicked},
            {recruitmentTenRollButton, &EventRecruitmentTenRollButtonClicked},
            {recruitmentConfirmButton, &EventRecruitmentConfirmButtonClicked},
            {recruitmentResultButton, &EventRecruitmentResultButtonClicked},
            {recruitmentRerollResultButton, &EventRecruitmentRerollResultButtonClicked},
            {recruitmentRerollButton, &EventRecruitmentRerollButtonClicked},
            {recruitmentHomeButton, &EventRecruitmentHomeButtonClicked},
            {menuHamburgerButton, &EventMenuHamburgerButtonClicked},
            {taskShortcutButton, &EventTaskShortcutButtonClicked},
            {taskObjectiveShortcutButton, &EventTaskObjectiveShortcutButtonClicked},
            {specialEventsButton, &EventSpecialEventsButtonClicked},
            {changePactMemberButton, &EventChangePactMemberButtonClicked},
            {refinementTabButton, &EventRefinementTabButtonClicked},
            {fragmentationTabButton, &EventFragmentationTabButtonClicked}};
}

void UITutorialRecruitmentPanel::CopyRecruitmentOneRollLabel(const LocalizedText& label) {
    recruitmentOneRollText->CopyFrom(label);
}

void UITutorialRecruitmentPanel::CopyRecruitmentTenRollLabel(const LocalizedText& label) {
    recruitmentTenRollText->CopyFrom(label);
}

void UITutorialRecruitmentPanel::ShowMainMenuDots(bool isRecruitmentDotShown, bool isSpecialEventsDotShown,
                                                  bool isTaskDotShown) {
    recruitmentShortcutDot->SetActive(isRecruitmentDotShown);
    specialEventsDot->SetActive(isSpecialEventsDotShown);
    taskShortcutDot->SetActive(isTaskDotShown);
}

// Matches size first and centre second, both as differences added to the copy's current values, so
// its anchors need not equal those of the real button.
void UITutorialRecruitmentPanel::PlaceRecruitmentResultOver(const RectTransform& button) {
    RectTransform* copy = RectTransform::Of(recruitmentResultButton.Get());
    const Canvas* canvas = copy ? copy->RootCanvas() : nullptr;
    // The scale is a divisor below, so a copy without a canvas, or with a scale of zero or less,
    // stays where it is.
    if (!canvas || canvas->ScaleFactor() <= 0)
        return;
    const float scale = canvas->ScaleFactor();
    // Screen rectangles are measured in scaled units, while the size delta is in canvas units,
    // hence the division. With a scale of 2, a real button 300 wide and a copy 200 wide, the delta
    // grows by (300 - 200) / 2 = 50.
    copy->SetSizeDelta(copy->SizeDelta() + (button.ScreenRect().Size() - copy->ScreenRect().Size()) / scale);
    // The copy's rectangle has to be read again here, because the resize above can have moved its
    // edges and centre.
    const Rect to = button.ScreenRect(), from = copy->ScreenRect();
    // Centres are compared, not corners. With a scale of 2, a target from 100 with width 300 has
    // its centre at 250, and a copy from 150 with the same width has it at 300, so the copy moves
    // by (250 - 300) / 2 = -25.
    copy->SetAnchoredPosition(copy->AnchoredPosition() +
                              (to.Min() + to.Size() * 0.5f - from.Min() - from.Size() * 0.5f) / scale);
}

void UITutorialRecruitmentPanel::Init() {
    // The exchange sets the flag and yields its old value, so a second call does nothing until
    // `Dispose` has lowered the flag again.
    if (std::exchange(isInitialized, true))
        return;
    for (const auto& [button, event] : Copies()) {
        if (!button)
            continue;
        // Drops every listener of the copy, not just this panel's, so afterwards a click reaches
        // the panel's event alone.
        button->ButtonClicked.Clear();
        // The lambda keeps the event's pointer by value, since the list that it came from is gone
        // once the loop ends. A click while nobody listens is ignored.
        button->ButtonClicked.Add(this, [event] {
            if (event->HasListeners())
                (*event)();
        });
    }
    // Of the enter and partner copies only this page's own handlers are taken off and put on.
    if (enterButton) {
        enterButton->EventButtonClicked.Remove(this);
        enterButton->EventButtonClicked.Add(this, &UITutorialRecruitmentPanel::OnEnterButtonClicked);
    }
    if (characterSelectionButton) {
        // Paired with the widget's `Dispose` in this panel's `Dispose`; the flag keeps the two
        // calls in step.
        characterSelectionButton->Init();
        characterSelectionButton->EventButtonClicked.Remove(this);
        characterSelectionButton->EventButtonClicked.Add(
            this, &UITutorialRecruitmentPanel::OnCharacterSelectionButtonClicked);
    }
}

void UITutorialRecruitmentPanel::Dispose() {
    // Does nothing unless `Init` has run, and lowers the flag so that a later `Init` wires the
    // copies again.
    if (!std::exchange(isInitialized, false))
        return;
    for (const auto& [button, event] : Copies())
        if (button)
            button->ButtonClicked.Clear();
    if (enterButton)
        enterButton->EventButtonClicked.Remove(this);
    if (characterSelectionButton) {
        characterSelectionButton->EventButtonClicked.Remove(this);
        characterSelectionButton->Dispose();
    }
}

// Passes the widget's click on to the panel's event, which puts this copy on the same path to the
// visualizer as the plain buttons.
void UITutorialRecruitmentPanel::OnEnterButtonClicked() {
    if (EventEnterButtonClicked.HasListeners())
        EventEnterButtonClicked();
}

void UITutorialRecruitmentPanel::OnCharacterSelectionButtonClicked() {
    if (EventHangoutCharacterSelectionButtonClicked.HasListeners())
        EventHangoutCharacterSelectionButtonClicked();
}

void UITutorialRecruitmentPanel::SetActiveTaskObjectiveShortcut(bool isActive) {
    taskObjectiveShortcutButton->SetActive(isActive);
    taskNodeObject->SetActive(isActive);
}

// Defined here and not inline like most of the other setters, because the header only
// forward-declares the button's type and the call needs its full definition.
void UITutorialRecruitmentPanel::SetActiveEnterButton(bool isActive) {
    enterButton->SetActive(isActive);
}

void UITutorialRecruitmentPanel::SetActiveHangoutCharacterSelectionButton(bool isActive) {
    characterSelectionButton->SetActive(isActive);
}

void UITutorialRecruitmentPanel::SetupEnterActButton(const UIGenericSecondaryButtonModel& model) {
    enterButton->Populate(model);
}

void UITutorialRecruitmentPanel::SetupHangoutCharacterSelectionButton(const UIHangoutSelectedCharacterModel& uiModel) {
    characterSelectionButton->Populate(uiModel);
}

TutorialRecruitmentVisualizer::TutorialRecruitmentVisualizer()
    : BaseTutorialPageVisualizer("TutorialRecruitmentVisualizer"),
      uiModelConverter(
          std::make_unique<CharacterHangoutInfoUIModelConverter>(SharedContext::Get<GameDataManager>().Get())) {}

// Defaulted here, where the converter's type is complete; the `unique_ptr` could not delete a type
// that is only forward-declared in the header.
TutorialRecruitmentVisualizer::~TutorialRecruitmentVisualizer() = default;

// Returns false when there is no page or the page has no panel component; nothing has been wired
// or subscribed by then.
bool TutorialRecruitmentVisualizer::OnPanelLoaded(const Ref<SceneObject>& page) {
    mainPanel = page ? page->GetComponent<UITutorialRecruitmentPanel>() : nullptr;
    if (!mainPanel)
        return false;
    mainPanel->Init();
    UITutorialRecruitmentPanel& panel = *mainPanel;
    // Forwards one panel event to one of the visualizer's. `to` is captured by reference, which
    // outlives this function because the arguments below are members of the visualizer. The
    // subscriptions are collected so that they can be dropped together.
    const auto relay = [this](Event<>& from, Event<>& to) {
        subscriptions.Add(from, this, [&to] {
            if (to.HasListeners())
                to();
        });
    };
    // A new copy needs a line here besides its wiring in the panel and an event on both classes;
    // without it the click stops at the panel.
    relay(panel.EventRecruitmentShortcutButtonClicked, EventRecruitmentShortcutButtonClicked);
    relay(panel.EventRecruitmentOneRollButtonClicked, EventRecruitmentOneRollButtonClicked);
    relay(panel.EventRecruitmentTenRollButtonClicked, EventRecruitmentTenRollButtonClicked);
    relay(panel.EventRecruitmentConfirmButtonClicked, EventRecruitmentConfirmButtonClicked);
    relay(panel.EventRecruitmentResultButtonClicked, EventRecruitmentResultButtonClicked);
    relay(panel.EventRecruitmentRerollResultButtonClicked, EventRecruitmentRerollResultButtonClicked);
    relay(panel.EventRecruitmentRerollButtonClicked, EventRecruitmentRerollButtonClicked);
    relay(panel.EventRecruitmentHomeButtonClicked, EventRecruitmentHomeButtonClicked);
    relay(panel.EventMenuHamburgerButtonClicked, EventMenuHamburgerButtonClicked);
    relay(panel.EventTaskShortcutButtonClicked, EventTaskShortcutButtonClicked);
    relay(panel.EventTaskObjectiveShortcutButtonClicked, EventTaskObjectiveShortcutButtonClicked);
    relay(panel.EventEnterButtonClicked, EventEnterButtonClicked);
    relay(panel.EventSpecialEventsButtonClicked, EventSpecialEventsButtonClicked);
    relay(panel.EventHangoutCharacterSelectionButtonClicked, EventHangoutCharacterSelectionButtonClicked);
    relay(panel.EventRefinementTabButtonClicked, EventRefinementTabButtonClicked);
    relay(panel.EventFragmentationTabButtonClicked, EventFragmentationTabButtonClicked);
    relay(panel.EventChangePactMemberButtonClicked, EventChangePactMemberButtonClicked);
    return true;
}

void TutorialRecruitmentVisualizer::OnPanelUnloading() {
    // The subscriptions go first, while the panel that owns the source events is still held.
    // Clearing `mainPanel` last makes later setters log and return, and the getters answer null.
    subscriptions.Clear();
    if (mainPanel)
        mainPanel->Dispose();
    mainPanel = nullptr;
}

void TutorialRecruitmentVisualizer::Dispose() {
    // The state is read before the base class's `Dispose` runs. In the `None` state the canvas is
    // left alone and a missing one is not reported as an error.
    if (CurrentState() != TutorialPageState::None) {
        if (const Ref<UITutorialOverlayCanvas> canvas = TutorialCanvas())
            canvas->ResetCanvasSortOrder();
        else
            LogError("ResetCanvasSortingOrder: can't reset canvas sorting order due to missing ref");
    }
    subscriptions.Clear();
    BaseTutorialPageVisualizer::Dispose();
    if (uiModelConverter)
        uiModelConverter->Dispose();
    // With the converter gone, a repeated `Dispose` skips it, and
    // `SetupHangoutCharacterSelectionButton` logs instead of using it.
    uiModelConverter.reset();
}

void TutorialRecruitmentVisualizer::SetupEnterActButton(int currencyAmountRequire) {
    if (!mainPanel)
        return LogError("SetupEnterActButton: can't fill the enter copy due to missing tutorial recruitment panel");
    // The order of the two arguments matters to the localized text: first the icon's index, then
    // the amount. An amount of 20 is passed as the text "20", with no check against what the
    // player owns.
    mainPanel->SetupEnterActButton(UIGenericSecondaryButtonModel::FromKey(
        LocalizationKeys::MainMenu::Operation::Expedition::AREA_ENTER_BUTTON,
        {std::to_string(CurrencyId(CurrencyId::StaminaCurrency)->SpriteIconIndex),
         std::to_string(currencyAmountRequire)}));
}

void TutorialRecruitmentVisualizer::SetupHangoutCharacterSelectionButton(
    const HangoutSelectedCharacterInfoModel& infoModel) {
    if (!mainPanel || !uiModelConverter)
        return LogError("SetupHangoutCharacterSelectionButton: can't fill the partner copy due to missing ref");
    if (const std::optional<UIHangoutSelectedCharacterModel> model =
            uiModelConverter->ConvertToUIHangoutSelectedCharacterModel(infoModel))
        mainPanel->SetupHangoutCharacterSelectionButton(*model);
}

UIConfigurationEnum TutorialRecruitmentVisualizer::GetCurrentConfiguration() const {
    const Ref<UIPageLoader> loader = SharedContext::Get<UIPageLoader>();
    return loader ? loader->CurrentUIConfiguration() : UIConfigurationEnum::Desktop16By9;
}

// Switches the whole page object and leaves the switches of the single copies untouched.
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

// The order given here outlasts `Hide` and the unloading of the panel; `Dispose` is what resets
// it.
void TutorialRecruitmentVisualizer::SetCanvasSortingOrder(int order) {
    const Ref<UITutorialOverlayCanvas> canvas = TutorialCanvas();
    if (!canvas)
        return LogError("SetCanvasSortingOrder: can't set canvas sorting order due to missing ref");
    canvas->SetCanvasSortingOrder(order);
}

// Only x and y are kept from the canvas's three-part scale.
Vector2 TutorialRecruitmentVisualizer::GetCanvasScale() const {
    const Ref<UITutorialOverlayCanvas> canvas = TutorialCanvas();
    if (!canvas)
        return Vector2(1);
    const Vector3 scale = canvas->GetScale();
    return {scale.x, scale.y};
}

// Gives the on/off setters one shared null check. `SetActiveEnterButton(true)`, for example,
// arrives as a pointer to the panel's method of that name plus true. The message does not say
// which copy was meant.
void TutorialRecruitmentVisualizer::OnPanel(void (UITutorialRecruitmentPanel::*action)(bool), bool isActive) {
    if (!mainPanel)
        return LogError("can't change a copy due to missing tutorial recruitment panel");
    ((*mainPanel).*action)(isActive);
}

// The dot of a real button reaches past its corner, so a copy without one would cut it in half.
void TutorialRecruitmentVisualizer::ShowMainMenuDots() {
    // Silent, because the setters that call this have just gone through `OnPanel`, which has
    // already logged the missing panel.
    if (!mainPanel)
        return;
    const Ref<UIMainMenuQuickMenuPanel> menu = TutorialHelper::TryGetMainMenuQuickMenu();
    // Takes the getter of one menu button and answers false when the menu or that button is
    // missing, so without a main menu the three dots are switched off.
    const auto isDotShown = [&menu](const Ref<UIMainmenuButton>& (UIMainMenuQuickMenuPanel::*button)() const) {
        return menu && (*menu.*button)() && (*menu.*button)()->IsDotNotificationShown();
    };
    // Refreshes the three dots together, whichever copy was switched. They are a snapshot: a dot
    // that changes on the real menu later shows up here only at the next call.
    mainPanel->ShowMainMenuDots(isDotShown(&UIMainMenuQuickMenuPanel::RecruitmentButton),
                                isDotShown(&UIMainMenuQuickMenuPanel::EventsButton),
                                isDotShown(&UIMainMenuQuickMenuPanel::TasksButton));
}

} // namespace pellinor
