/*
 * Runs a practice version of the combat screen's machina wheel and flash skill cards. The
 * visualizer loads the overlay canvas and then the panel, relays the panel's hold and return
 * events, and forwards calls to the panel only once loading has finished. Holding the wheel opens
 * it; letting go closes it and reports whether a skill button was selected at that moment. While
 * the drag guide is shown, the panel lays it anew between wheel and skill every frame. Teardown
 * disposes the pages before their handles are released.
 */
#include "game/tutorial/ui/tutorial_combat_machina_skill_visualizer.h"

#include "engine/ui/rect_transform.h"
#include "game/combat/presentation/widgets/ui_main_combat_controls.h"
#include "game/foundation/logging.h"
#include "game/ui/widgets/ui_event_triggers.h"

namespace pellinor {

REGISTER_COMPONENT(UITutorialMachinaSkillButton);
REGISTER_COMPONENT(UITutorialMachinaSkillPanel);
REGISTER_COMPONENT(UITutorialFlashSkillCard);
REGISTER_COMPONENT(UITutorialCombatMachinaSkillPanel);

void UITutorialMachinaSkillButton::Describe(Fields& fields) {
    UIMachinaSkillButton::Describe(fields);
    fields.Optional("tutorialMachinaSkillCost", tutorialMachinaSkillCost);
}

// The base hides a button until battle data fills it; this one never gets any.
void UITutorialMachinaSkillButton::Init() {
    UIMachinaSkillButton::Init();
    // Has to follow the base call, which would otherwise hide the button again.
    SetActive(true);
    // The cost comes from the button's own field, as no battle data will supply one.
    SetSkillCost(tutorialMachinaSkillCost);
}

void UITutorialMachinaSkillPanel::Describe(Fields& fields) {
    UIMachinaSkillPanel::Describe(fields);
    fields("uiHold", uiHold);
    fields("canvasGroup", canvasGroup);
}

void UITutorialMachinaSkillPanel::Initialize() {
    UIMachinaSkillPanel::Initialize();
    uiHold->Initialize();
    uiHold->EventHoldStarted.Add(this, &UITutorialMachinaSkillPanel::OnHoldStarted);
    uiHold->EventHoldEnded.Add(this, &UITutorialMachinaSkillPanel::OnHoldEnded);
}

// The hold's listeners go first, then the hold itself, and the base panel last, the reverse of
// `Initialize`.
void UITutorialMachinaSkillPanel::Dispose() {
    if (uiHold) {
        uiHold->EventHoldStarted.Remove(this);
        uiHold->EventHoldEnded.Remove(this);
        uiHold->Dispose();
    }
    UIMachinaSkillPanel::Dispose();
}

// Remembers the selection for `OnHoldEnded`. Dragging onto a button and letting go there reports
// true; dragging off it again deselects it, and letting go then reports false.
void UITutorialMachinaSkillPanel::OnSkillButtonSelected(int skillCost) {
    isTutorialButtonSelected = true;
    UIMachinaSkillPanel::OnSkillButtonSelected(skillCost);
}

void UITutorialMachinaSkillPanel::OnSkillButtonDeselected() {
    isTutorialButtonSelected = false;
    UIMachinaSkillPanel::OnSkillButtonDeselected();
}

// The flag alone is enough to refuse new holds; the canvas group, where there is one, also keeps
// the pointer from reaching the panel.
void UITutorialMachinaSkillPanel::SetInteractable(bool value) {
    isInteractable = value;
    if (canvasGroup)
        canvasGroup->SetBlocksRaycasts(value);
}

void UITutorialMachinaSkillPanel::OnHoldStarted() {
    if (!isInteractable)
        return;
    // The wheel opens before the event is raised, so listeners find it already open.
    MachinaWheel()->Open();
    EventMachinaWheelHoldStarted();
}

// Only a deselection clears the choice, so a release on the button reports it.
void UITutorialMachinaSkillPanel::OnHoldEnded() {
    // `isInteractable` is not asked here: a hold begun before the panel was locked still closes
    // the wheel and reports its end.
    MachinaWheel()->Close();
    EventMachinaWheelHoldEnded(isTutorialButtonSelected);
}

void UITutorialFlashSkillCard::Describe(Fields& fields) {
    fields("characterUIHold", characterUIHold);
}

// Only the start of a hold is listened to; the card reports nothing when it ends.
void UITutorialFlashSkillCard::Init() {
    characterUIHold->Initialize();
    characterUIHold->EventHoldStarted.Add(this, &UITutorialFlashSkillCard::OnHoldStarted);
}

void UITutorialFlashSkillCard::Dispose() {
    if (!characterUIHold)
        return;
    characterUIHold->EventHoldStarted.Remove(this);
    characterUIHold->Dispose();
}

void UITutorialCombatMachinaSkillPanel::Describe(Fields& fields) {
    fields("stageDataContainer", stageDataContainer);
    fields("stageTimerGroup", stageTimerGroup);
    fields("stageTimer", stageTimer);
    fields("enemyRemainText", enemyRemainText);
    fields("machinaPanel", machinaPanel);
    fields("machinaWheelObject", machinaWheelObject);
    fields("machinaWheelArea", machinaWheelArea);
    fields("machinaWheelFocusObjects", machinaWheelFocusObjects);
    fields("machinaWheelHandGuiding", machinaWheelHandGuiding);
    fields("dragToMachinaGuiding", dragToMachinaGuiding);
    fields("dragFlashSkillCardToEnemyGuiding", dragFlashSkillCardToEnemyGuiding);
    fields("ashfordCharacterFlashSkillCard", ashfordCharacterFlashSkillCard);
    fields("vistamariaCharacterFlashSkillCard", vistamariaCharacterFlashSkillCard);
    fields("returnButtonGroupObject", returnButtonGroupObject);
    fields("returnButton", returnButton);
}

// Both ends of the guide are measured on screen and can move, so it is laid again each frame while
// visible; a hidden guide costs no work.
void UITutorialCombatMachinaSkillPanel::OnLateUpdate() {
    if (dragToMachinaGuiding && dragToMachinaGuiding->IsActiveInHierarchy())
        LayDragToMachinaGuiding();
}

// The guide is an upward arrow: it is put midway between the wheel's and the skill's middles and turned from the
// wheel towards the skill.
void UITutorialCombatMachinaSkillPanel::LayDragToMachinaGuiding() {
    const Ref<UIMachinaWheel>& wheel = machinaPanel ? machinaPanel->MachinaWheel() : nullptr;
    // The first skill button is the one pointed at; further buttons play no part.
    const Ref<UIMachinaSkillButton> skill = machinaPanel && !machinaPanel->MachinaSkillButtons().empty()
                                                ? machinaPanel->MachinaSkillButtons().front()
                                                : nullptr;
    auto* guide = RectTransform::Of(dragToMachinaGuiding.Get());
    const auto* parent = guide ? dynamic_cast<const RectTransform*>(guide->Parent()) : nullptr;
    const auto* from = wheel ? RectTransform::Of(wheel->GetSceneObject()) : nullptr;
    // A hidden skill button does not count as a target.
    const auto* to =
        skill && skill->GetSceneObject()->IsActiveInHierarchy() ? RectTransform::Of(skill->GetSceneObject()) : nullptr;
    // With any piece missing the guide stays as it was last laid. `parent` is null whenever
    // `guide` is, so this test covers the guide too.
    if (!parent || !from || !to)
        return;
    // Wheel and skill can sit under different parents, so they are compared in screen space and
    // only the midpoint is converted for the guide's parent. A wheel at (900, 200) and a skill at
    // (700, 600) give the midpoint (800, 400).
    const Vector2 start = from->ScreenRect().Center(), end = to->ScreenRect().Center();
    const std::optional<Vector2> middle = parent->TryScreenToLocal((start + end) / 2.f);
    if (!middle)
        return;
    // With both anchors at the centre, the anchored position counts from the middle of the
    // parent's rectangle and `SizeDelta` is the guide's full size. The formula below relies on
    // both.
    const Vector2 centre{0.5f, 0.5f};
    if (guide->AnchorMin() != centre || guide->AnchorMax() != centre)
        guide->SetAnchors(centre, centre);
    // The last term moves from the guide's middle to its pivot, which is the point that an
    // anchored position places. For an unturned guide 300 high with its pivot at the bottom edge
    // it is 300 * (0 - 0.5) = -150, so the pivot goes 150 below the midpoint; a central pivot adds
    // nothing.
    const Vector2 position = *middle - parent->GetRect().Center() + guide->SizeDelta() * (guide->Pivot() - centre);
    constexpr float CLOSE = 0.01f;
    // Written only when an axis is off by more than 0.01, so a guide at rest does not have its
    // transform changed every frame.
    if (glm::any(glm::greaterThan(glm::abs(guide->AnchoredPosition() - position), Vector2(CLOSE))))
        guide->SetAnchoredPosition(position);
    const Vector2 towards = end - start;
    // Ends no more than one unit apart give no useful direction; the guide keeps its last turn,
    // although its position has been updated.
    if (glm::length(towards) <= 1)
        return;
    // The angle is measured counter-clockwise from straight up, which is why x is negated and
    // comes first. Straight up gives 0, right gives -90 and left gives 90 degrees; the direction
    // (-200, 400) gives about 26.6.
    const Quaternion turn = AngleAxis(glm::degrees(std::atan2(-towards.x, towards.y)), VECTOR_FORWARD);
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // lets differences below roughly a twentieth of a degree pass without a write.
    if (std::abs(glm::dot(turn, guide->LocalRotation())) < 1 - 1e-7f)
        guide->SetLocalRotation(turn);
}

void UITutorialCombatMachinaSkillPanel::Init() {
    machinaPanel->Initialize();
    vistamariaCharacterFlashSkillCard->Init();
    ashfordCharacterFlashSkillCard->Init();
    machinaPanel->EventMachinaWheelHoldStarted.Add(this, &UITutorialCombatMachinaSkillPanel::OnMachinaWheelHoldStarted);
    machinaPanel->EventMachinaWheelHoldEnded.Add(this, &UITutorialCombatMachinaSkillPanel::OnMachinaWheelHoldEnded);
    for (const Ref<UITutorialFlashSkillCard>& card :
         {ashfordCharacterFlashSkillCard, vistamariaCharacterFlashSkillCard})
        card->EventHoldStarted.Add(this, &UITutorialCombatMachinaSkillPanel::OnFlashSkillCardHoldStarted);
    returnButton->ButtonClicked.Add(this, &UITutorialCombatMachinaSkillPanel::OnReturnButtonClicked);
}

// Children that are null are skipped. The panel's listeners come off the wheel panel and the cards
// before these are disposed, so their teardown raises nothing here.
void UITutorialCombatMachinaSkillPanel::Dispose() {
    if (returnButton)
        returnButton->ButtonClicked.Remove(this);
    for (const Ref<UITutorialFlashSkillCard>& card :
         {ashfordCharacterFlashSkillCard, vistamariaCharacterFlashSkillCard}) {
        if (card)
            card->EventHoldStarted.Remove(this);
    }
    if (machinaPanel) {
        machinaPanel->EventMachinaWheelHoldStarted.Remove(this);
        machinaPanel->EventMachinaWheelHoldEnded.Remove(this);
        machinaPanel->Dispose();
    }
    for (const Ref<UITutorialFlashSkillCard>& card :
         {vistamariaCharacterFlashSkillCard, ashfordCharacterFlashSkillCard}) {
        if (card)
            card->Dispose();
    }
}

// Filling the details also shows them; the texts are written first, so old values do not appear.
void UITutorialCombatMachinaSkillPanel::PopulateStageDetails(float stageTime, int remainingEnemy) {
    stageTimer->SetTimerText(stageTime);
    enemyRemainText->SetText(std::to_string(remainingEnemy));
    SetActiveStageDetails(true);
}

void UITutorialCombatMachinaSkillPanel::SetActiveStageDetails(bool isActive) {
    stageDataContainer->SetActive(isActive);
    stageTimerGroup->SetActive(isActive);
}

// The wheel shows exactly the points handed in; nothing here counts or limits them.
void UITutorialCombatMachinaSkillPanel::PopulateMachinaWheel(bool isEnable, int currentMachinaPoint,
                                                             int maxMachinaPoint) {
    machinaPanel->MachinaWheel()->Populate(UIMachinaWheelModel{
        .IsEnable = isEnable, .CurrentMachinaPoint = currentMachinaPoint, .MaxMachinaPoint = maxMachinaPoint});
}

// The hand needs both flags: true and false light the focus objects without it, while false and
// true hide everything.
void UITutorialCombatMachinaSkillPanel::SetActiveMachinaWheelFocusObjects(bool isActive, bool isShowHandGuiding) {
    for (const Ref<SceneObject>& focus : machinaWheelFocusObjects)
        focus->SetActive(isActive);
    machinaWheelHandGuiding->SetActive(isActive && isShowHandGuiding);
}

void UITutorialCombatMachinaSkillPanel::SetActiveReturnButton(bool isActive) {
    returnButtonGroupObject->SetActive(isActive);
    returnButton->SetActive(isActive);
}

void TutorialCombatMachinaSkillVisualizer::LogError(std::string_view message) const {
    Logger().On(LogChannel::All).Error("TutorialCombatMachinaSkillVisualizer| {}", message);
}

// Accepts a single start: once the flag is set, a further call is logged and leaves the running
// load alone.
void TutorialCombatMachinaSkillVisualizer::Load() {
    if (hasLoadRoutine)
        return LogError("Load: Can't perform loading process due to loadRoutine is not null.");
    hasLoadRoutine = true;
    loadRoutine.Restart(LoadUIProcess());
}

// Loads in two steps, the panel only after the canvas has come. The state goes from None to
// Loading to Loaded.
Routine TutorialCombatMachinaSkillVisualizer::LoadUIProcess() {
    if (currentState != State::None) {
        LogError(fmt::format("LoadUIProcess: Can't perform loading process in {} state.",
                             currentState == State::Loading ? "Loading" : "Loaded"));
        co_return;
    }
    // The flags stand for handles that have been asked for and not yet released, so loading again
    // needs an `Unload` first.
    if (isLoadCanvasCalled || isLoadPanelCalled) {
        LogError("LoadUIProcess: Load process should not be called multiple times without unloading.");
        co_return;
    }
    currentState = State::Loading;
    // Set before the request, so that `Unload` also releases a canvas that is still on its way.
    isLoadCanvasCalled = true;
    tutorialCanvas.Load(UIPageEnum::TutorialOverlayCanvas, Bind(this, [this] { tutorialCanvas->Init(); }),
                        Bind(this, [this] { LogError("LoadUIProcess: Canvas can not be null."); }));
    // The wait ends on success and on failure alike; the test after it tells them apart.
    co_await WaitUntil([this] { return !tutorialCanvas.IsLoading(); });
    // Without a canvas the panel is not requested and the state does not reach Loaded, so `Panel`
    // goes on refusing calls.
    if (!tutorialCanvas)
        co_return;
    isLoadPanelCalled = true;
    tutorialPanel.Load(UIPageEnum::TutorialMachinaSkillPanel,
                       Bind(this,
                            [this] {
                                tutorialPanel->Init();
                                SubscribePanel();
                            }),
                       Bind(this, [this] { LogError("LoadUIProcess: Panel can not be null."); }));
    co_await WaitUntil([this] { return !tutorialPanel.IsLoading(); });
    // Loaded means that both requests have ended, not that the panel came, which is why `Panel`
    // tests the handle as well.
    currentState = State::Loaded;
}

// Passes each panel event on through the visualizer's event of the same name. The relays are
// registered under `this`, the key by which `UnsubscribePanel` removes them.
void TutorialCombatMachinaSkillVisualizer::SubscribePanel() {
    tutorialPanel->EventMachinaWheelHoldStarted.Relay(this, EventMachinaWheelHoldStarted);
    tutorialPanel->EventMachinaWheelHoldEnded.Relay(this, EventMachinaWheelHoldEnded);
    tutorialPanel->EventFlashSkillCardHoldStarted.Relay(this, EventFlashSkillCardHoldStarted);
    tutorialPanel->EventReturnButtonClicked.Relay(this, EventReturnButtonClicked);
}

void TutorialCombatMachinaSkillVisualizer::UnsubscribePanel() {
    if (!tutorialPanel)
        return;
    tutorialPanel->EventMachinaWheelHoldStarted.Remove(this);
    tutorialPanel->EventMachinaWheelHoldEnded.Remove(this);
    tutorialPanel->EventFlashSkillCardHoldStarted.Remove(this);
    tutorialPanel->EventReturnButtonClicked.Remove(this);
}

// The load ids go; the pages' own state is left to `Dispose`.
void TutorialCombatMachinaSkillVisualizer::Unload() {
    // Each handle is released only if it was asked for, and clearing the flag first makes a second
    // call do nothing.
    if (isLoadCanvasCalled) {
        isLoadCanvasCalled = false;
        tutorialCanvas.Release();
    }
    if (isLoadPanelCalled) {
        isLoadPanelCalled = false;
        tutorialPanel.Release();
    }
}

// The pages are disposed while the handles still hold them, and the handles are released
// afterwards. Canvas and panel are tested separately because loading can stop between the two.
void TutorialCombatMachinaSkillVisualizer::Dispose() {
    if (tutorialCanvas)
        tutorialCanvas->Dispose();
    UnsubscribePanel();
    if (tutorialPanel)
        tutorialPanel->Dispose();
    if (currentState != State::None)
        Unload();
    loadRoutine.Stop();
}

// Gate for the forwarding calls: it gives the panel only in the Loaded state and with a page
// present, and otherwise logs the name of the refused operation.
UITutorialCombatMachinaSkillPanel* TutorialCombatMachinaSkillVisualizer::Panel(std::string_view operation) const {
    if (currentState != State::Loaded || !tutorialPanel) {
        LogError(fmt::format("{}: tutorial panel can't be null", operation));
        return nullptr;
    }
    // A borrowed pointer: the handle keeps the page, so callers use it at once and do not store
    // it.
    return tutorialPanel.Get().Get();
}

// This and the other forwarding calls are dropped, not queued, when they come too early; the
// caller has to wait for the load and call again.
void TutorialCombatMachinaSkillVisualizer::PopulateStageDetails(float stageTime, int remainingEnemy) {
    if (auto* panel = Panel("PopulateStageDetails"))
        panel->PopulateStageDetails(stageTime, remainingEnemy);
}

void TutorialCombatMachinaSkillVisualizer::SetActiveStageDetails(bool isActive) {
    if (auto* panel = Panel("SetActiveStageDetails"))
        panel->SetActiveStageDetails(isActive);
}

void TutorialCombatMachinaSkillVisualizer::PopulateMachinaWheel(bool isEnable, int currentMachinaPoint,
                                                                int maxMachinaPoint) {
    if (auto* panel = Panel("PopulateMachinaWheel"))
        panel->PopulateMachinaWheel(isEnable, currentMachinaPoint, maxMachinaPoint);
}

void TutorialCombatMachinaSkillVisualizer::SetActiveMachinaPanel(bool isActive) {
    if (auto* panel = Panel("SetActiveMachinaPanel"))
        panel->SetActiveMachinaPanel(isActive);
}

// Asks the handle directly instead of `Panel`, so a missing page gives null without an error, and
// the area can be had before the state reads Loaded.
Ref<SceneObject> TutorialCombatMachinaSkillVisualizer::MachinaWheelArea() const {
    return tutorialPanel ? tutorialPanel->MachinaWheelArea() : nullptr;
}

void TutorialCombatMachinaSkillVisualizer::SetActiveMachinaWheelObject(bool isActive) {
    if (auto* panel = Panel("SetActiveMachinaWheelObject"))
        panel->SetActiveMachinaWheelObject(isActive);
}

void TutorialCombatMachinaSkillVisualizer::SetActiveMachinaWheelFocusObjects(bool isActive, bool isShowHandGuiding) {
    if (auto* panel = Panel("SetActiveMachinaWheelFocusObjects"))
        panel->SetActiveMachinaWheelFocusObjects(isActive, isShowHandGuiding);
}

void TutorialCombatMachinaSkillVisualizer::SetInteractableMachinaWheel(bool isInteractable) {
    if (auto* panel = Panel("SetInteractableMachinaWheel"))
        panel->SetInteractableMachinaWheel(isInteractable);
}

// Callers give no position: once the guide is active, the panel's late update places and turns it.
void TutorialCombatMachinaSkillVisualizer::SetActiveDragToMachinaGuiding(bool isActive) {
    if (auto* panel = Panel("SetActiveDragToMachinaGuiding"))
        panel->SetActiveDragToMachinaGuiding(isActive);
}

void TutorialCombatMachinaSkillVisualizer::SetActiveDragFlashSkillCardToEnemyGuiding(bool isActive) {
    if (auto* panel = Panel("SetActiveDragFlashSkillCardToEnemyGuiding"))
        panel->SetActiveDragFlashSkillCardToEnemyGuiding(isActive);
}

void TutorialCombatMachinaSkillVisualizer::SetActiveAshfordFlashSKillCard(bool isActive) {
    if (auto* panel = Panel("SetActiveAshfordFlashSKillCard"))
        panel->SetActiveAshfordFlashSKillCard(isActive);
}

void TutorialCombatMachinaSkillVisualizer::SetActiveVistamariaFlashSKillCard(bool isActive) {
    if (auto* panel = Panel("SetActiveVistamariaFlashSKillCard"))
        panel->SetActiveVistamariaFlashSKillCard(isActive);
}

// The panel switches the button and its surrounding group together; presses come back through
// `EventReturnButtonClicked`.
void TutorialCombatMachinaSkillVisualizer::SetActiveReturnButton(bool isActive) {
    if (auto* panel = Panel("SetActiveReturnButton"))
        panel->SetActiveReturnButton(isActive);
}

} // namespace pellinor
