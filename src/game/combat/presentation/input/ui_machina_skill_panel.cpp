/*
 * Draws the machina points and the skill buttons round them, and turns the choice of a button into
 * a preview of its cost. Initialize subscribes the panel to the wheel and the buttons, Populate
 * fills both and indexes the buttons by skill id, and later updates find their button through that
 * index. A selected button raises an event with its cost, and the panel has the wheel mark that
 * many of the current points. Initialize must come before Populate, since it clears the index and
 * hides the buttons; Dispose removes the subscriptions.
 */
#include "game/combat/presentation/input/ui_machina_skill_panel.h"

#include "engine/animation/animator.h"
#include "engine/core/enum_names.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/ui/text_style_utilities.h"

#include "game/foundation/logging.h"

namespace pellinor {

REGISTER_COMPONENT(UIMachinaWheel);
REGISTER_COMPONENT(UIMachinaSkillButton);
REGISTER_COMPONENT(UIMachinaSkillPanel);

namespace {

constexpr Logger LOG = Logger("{0}| ", "UIMachinaSkillPanel").On(LogChannel::All);
constexpr Logger BUTTON_LOG = Logger("{0}| ", "UIMachinaSkillButton").On(LogChannel::All);

// Shows the first objects up to the count and hides the rest: with 10 objects and a count of 3,
// indices 0 to 2 are on and 3 to 9 off. A count of 0 hides them all, a count past the end shows
// them all, and empty slots are skipped.
void SetActiveBelow(const std::vector<Ref<SceneObject>>& objects, int count) {
    for (int i = 0; i < Count(objects); i++)
        if (objects[i])
            objects[i]->SetActive(i < count);
}

// Reads the number back from the objects' own active flags, so it tells what was really switched
// on and not what was asked for. An empty slot counts as 0.
int CountShown(const std::vector<Ref<SceneObject>>& objects) {
    int shown = 0;
    for (const Ref<SceneObject>& object : objects)
        shown += object && object->IsActiveSelf();
    return shown;
}

} // namespace

void UIMachinaWheel::Describe(Fields& fields) {
    fields("powerDefaultObjects", powerDefaultObjects);
    fields("powerDepleteObjects", powerDepleteObjects);
    fields("powerWarningObjects", powerWarningObjects);
    fields("currentPowerText", currentPowerText);
    fields("maxPowerText", maxPowerText);
}

void UIMachinaWheel::Populate(const UIMachinaWheelModel& model) {
    // A disabled wheel is hidden before its points are touched, so the texts and the stored count
    // keep their former values.
    if (!model.IsEnable) {
        SetActive(false);
        return;
    }
    SetCurrentMachinaPoint(model.CurrentMachinaPoint);
    SetMaxMachinaPoint(model.MaxMachinaPoint);
}

// The stored count is what SetDepletedMachinaPoint measures from, so it has to be up to date
// before a cost is previewed.
void UIMachinaWheel::SetCurrentMachinaPoint(int point) {
    currentMachinaPoint = point;
    currentPowerText->SetText(std::to_string(point));
    SetActiveBelow(powerDefaultObjects, point);
}

void UIMachinaWheel::SetMaxMachinaPoint(int point) {
    maxPowerText->SetText(Format(MAX_POWER_FORMAT, point));
}

// Indexed by the owned points, so the page holds one object for every point up to the maximum.
void UIMachinaWheel::SetDepletedMachinaPoint(int depleted) {
    // With 7 points and a cost of 3, indices 6 to 4 light up and 3 to 0 go dark. Walking on below
    // the cost is what clears the marks of a dearer skill chosen before. A cost of 5 against 2
    // points gives a bound of -3, so both owned points are marked.
    for (int i = currentMachinaPoint - 1; i >= 0; i--)
        if (i < Count(powerDepleteObjects) && powerDepleteObjects[i])
            powerDepleteObjects[i]->SetActive(i >= currentMachinaPoint - depleted);
}

// Warnings fill from index 0 upwards, unlike the depleted marks, which start at the top of the
// owned points.
void UIMachinaWheel::SetWarningMachinaPoint(int depletedAmount) {
    SetActiveBelow(powerWarningObjects, depletedAmount);
}

void UIMachinaWheel::ResetDefaultPowerObjectsStatus() {
    SetActiveBelow(powerDefaultObjects, 0);
}

void UIMachinaWheel::ResetDepletedPowerObjectsStatus() {
    SetActiveBelow(powerDepleteObjects, 0);
}

void UIMachinaWheel::ResetWarningPowerObjectsStatus() {
    SetActiveBelow(powerWarningObjects, 0);
}

// Switches off all three sets of objects but leaves the stored count and the texts alone; Dispose
// also sets the count to 0.
void UIMachinaWheel::Reset() {
    ResetDefaultPowerObjectsStatus();
    ResetDepletedPowerObjectsStatus();
    ResetWarningPowerObjectsStatus();
}

void UIMachinaWheel::Dispose() {
    Reset();
    currentMachinaPoint = 0;
}

int UIMachinaWheel::ShownDepletedCount() const {
    return CountShown(powerDepleteObjects);
}

int UIMachinaWheel::ShownWarningCount() const {
    return CountShown(powerWarningObjects);
}

void UIMachinaSkillButton::Describe(Fields& fields) {
    fields("skillIcon", skillIcon);
    fields("skillBG", skillBG);
    fields("skillNameBG", skillNameBG);
    fields("skillNameText", skillNameText);
    fields("skillCostText", skillCostText);
    fields("skillCooldownText", skillCooldownText);
    // Both colours have a default in the class, so a page may leave them out.
    fields.Optional("activeSkillBackgroundColor", activeSkillBackgroundColor);
    fields.Optional("inactiveSkillBackgroundColor", inactiveSkillBackgroundColor);
    fields("disableInputObject", disableInputObject);
    fields("cooldownMask", cooldownMask);
    fields("inactiveButtonObject", inactiveButtonObject);
    fields("machinaSkillIconAnim", machinaSkillIconAnim);
}

void UIMachinaSkillButton::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    // Select, Deselect and Dispose all scale from this value, so it must be taken while the button
    // still has its resting size.
    defaultScale = GetTransform()->LocalScale();
    // Pairs each style with the member it fills, so that one loop can look up and store all four
    // colours.
    const std::pair<ColorStyleEnum, Color*> styles[] = {
        {ColorStyleEnum::ColorBlack, &inactiveNameTextColor},
        {ColorStyleEnum::ColorWhite, &activeNameTextColor},
        {ColorStyleEnum::ColorActiveMachinaSkillCost, &activeCostTextColor},
        {ColorStyleEnum::ColorInactiveMachinaSkillCost, &inactiveCostTextColor},
    };
    for (const auto& [style, color] : styles) {
        const std::optional<StyleColor> found = TextStyleUtilities::TryGetColorStyle(style);
        // The first style that can't be found ends the loop: it and the styles after it in the
        // table keep the colours given in the class.
        if (!found) {
            BUTTON_LOG.Error("SetupColors: can't get color {}", EnumName(style));
            break;
        }
        *color = found->Value;
    }
    // A button stays hidden until the panel's Populate finds a model for it.
    SetActive(false);
}

void UIMachinaSkillButton::Populate(const UIMachinaSkillButtonModel& model) {
    skillId = model.SkillId;
    skillUserUId = model.SkillUserUId;
    SetSkillIcon(model.SkillIconAtlasName, model.SkillIconName);
    SetSkillCost(model.MachinaPointRequire);
    SetSkillName(model.LocalizedSkillName);
    SetButtonStatus(model.IsActive);
    SetSkillBackgroundColor(model.SkillBGColor);
}

void UIMachinaSkillButton::SetSkillIcon(const std::string& atlasName, const std::string& spriteName) {
    if (spriteLoader)
        spriteLoader->LoadSprite(skillIcon.Get(), atlasName, spriteName);
}

void UIMachinaSkillButton::SetSkillCost(int cost) {
    // Kept as a number beside the text because Select sends it to the wheel as the points to mark.
    SkillCost = cost;
    skillCostText->SetText(std::to_string(cost));
}

// Switches the whole look between usable and greyed. SetUnavailable, SetLocked and SetDead all
// come here with false, so the three cases look the same.
void UIMachinaSkillButton::SetButtonStatus(bool isActive) {
    skillNameText->SetColor(isActive ? activeNameTextColor : inactiveNameTextColor);
    skillIcon->SetGreyscale(!isActive);
    skillBG->SetGreyscale(!isActive);
    skillNameBG->SetColor(isActive ? activeSkillBackgroundColor : inactiveSkillBackgroundColor);
    skillCostText->SetColor(isActive ? activeCostTextColor : inactiveCostTextColor);
    inactiveButtonObject->SetActive(!isActive);
}

void UIMachinaSkillButton::SetCooldownTimer(const std::string& cooldownLeftString, bool isSkillReady) {
    // The mask and the timer text are shown together, and just while the skill is cooling down.
    cooldownMask->SetActive(!isSkillReady);
    skillCooldownText->GetSceneObject()->SetActive(!isSkillReady);
    // Clears the grey of the background alone; the icon and the text colours keep what
    // SetButtonStatus last gave them.
    skillBG->SetGreyscale(false);
    skillCooldownText->SetText(cooldownLeftString);
    if (isSkillReady)
        ResetAndSetTrigger(machinaSkillIconAnim.Get(), READY_TRIGGER);
}

void UIMachinaSkillButton::Select() {
    // Scales from the resting size and not from the current one, so selecting twice still gives
    // 1.25 times and not 1.5625.
    GetTransform()->SetLocalScale(defaultScale * SELECTED_SKILL_BUTTON_SCALE_MULTIPLIER);
    EventSkillButtonSelected(SkillCost);
}

void UIMachinaSkillButton::Deselect() {
    GetTransform()->SetLocalScale(defaultScale);
    EventSkillButtonDeselected();
}

bool UIMachinaSkillButton::IsSelectedShown() const {
    // The bound of 1.1 lies between the resting scale and the selected 1.25, which leaves room for
    // rounding: from a resting x of 1, a selected button has 1.25 and passes.
    return GetTransform()->LocalScale().x > defaultScale.x * 1.1f;
}

void UIMachinaSkillButton::Dispose() {
    if (spriteLoader)
        spriteLoader->Dispose();
    // Puts the size back directly, without Deselect, so no deselected event is raised during the
    // teardown.
    GetTransform()->SetLocalScale(defaultScale);
    skillId.clear();
    skillUserUId = Guid();
    SkillCost = 0;
}

void UIMachinaSkillPanel::Describe(Fields& fields) {
    fields("machinaWheel", machinaWheel);
    fields("machinaSkillButtons", machinaSkillButtons);
    fields("machinaSkillContainer", machinaSkillContainer);
    // A copy of the wheel over a page that dims the screen itself has no dim of its own.
    fields.Optional("machinaDimBG", machinaDimBG);
}

void UIMachinaSkillPanel::Initialize() {
    buttonLookup.clear();
    machinaWheel->Init();
    for (const Ref<UIMachinaSkillButton>& button : machinaSkillButtons) {
        button->Init();
        button->EventSkillButtonSelected.Add(this, &UIMachinaSkillPanel::OnSkillButtonSelected);
        button->EventSkillButtonDeselected.Add(this, &UIMachinaSkillPanel::OnSkillButtonDeselected);
    }
    machinaWheel->EventSkillPanelOpened.Add(this, &UIMachinaSkillPanel::OnWheelOpened);
    machinaWheel->EventSkillPanelClosed.Add(this, &UIMachinaSkillPanel::OnWheelClosed);
    // Nothing has raised a closed event yet, so the handler is called by hand to start with the
    // buttons and the dim hidden.
    OnWheelClosed();
}

void UIMachinaSkillPanel::OnWheelOpened() {
    machinaSkillContainer->SetActive(true);
    if (machinaDimBG)
        machinaDimBG->SetActive(true);
}

void UIMachinaSkillPanel::OnWheelClosed() {
    machinaSkillContainer->SetActive(false);
    if (machinaDimBG)
        machinaDimBG->SetActive(false);
}

void UIMachinaSkillPanel::Populate(const UIMachinaSkillPanelModel& model) {
    machinaWheel->Populate(model.MachinaWheelModel);
    const std::vector<UIMachinaSkillButtonModel>& buttons = model.MachinaSkillButtonModels;
    // Buttons and models are matched by position. With 5 buttons and 3 models, buttons 0 to 2 are
    // filled and 3 and 4 hidden; models beyond the last button are not shown.
    for (int i = 0; i < Count(machinaSkillButtons); i++) {
        const Ref<UIMachinaSkillButton>& button = machinaSkillButtons[i];
        button->SetActive(i < Count(buttons));
        if (i >= Count(buttons))
            continue;
        button->Populate(buttons[i]);
        // Later status and cooldown updates name a skill, not a position, and reach the button
        // through this entry.
        buttonLookup[buttons[i].SkillId] = button;
    }
}

// Previews the cost on the wheel; no points are taken from the stored count here.
void UIMachinaSkillPanel::OnSkillButtonSelected(int skillCost) {
    machinaWheel->SetDepletedMachinaPoint(skillCost);
}

void UIMachinaSkillPanel::OnSkillButtonDeselected() {
    machinaWheel->ResetDepletedPowerObjectsStatus();
}

Ref<UIMachinaSkillButton> UIMachinaSkillPanel::TryGetButton(const std::string& skillId) const {
    // An unknown id gives null, which callers must check before using the button.
    const Ref<UIMachinaSkillButton>* found = buttonLookup.TryGet(skillId);
    return found ? *found : nullptr;
}

void UIMachinaSkillPanel::UpdateCurrentMachinaSkillButtonStatus(const UIMachinaSkillPanelUpdateModel& model) {
    machinaWheel->SetCurrentMachinaPoint(model.CurrentMachinaPoint);
    for (const auto& [skillId, isAvailable] : model.MachinaSkillButtonsStatus) {
        const Ref<UIMachinaSkillButton> button = TryGetButton(skillId);
        // A skill without a button is logged and passed over, so that the buttons after it stay current.
        if (!button) {
            LOG.Error("UpdateCurrentMachinaSkillButtonStatus: can't find skill button with skill id {}", skillId);
            continue;
        }
        button->SetButtonStatus(isAvailable);
    }
}

void UIMachinaSkillPanel::UpdateCurrentMachinaSkillButtonCooldownTimer(const std::string& skillId,
                                                                       const std::string& cooldownLeft,
                                                                       bool isSkillReady) {
    const Ref<UIMachinaSkillButton> button = TryGetButton(skillId);
    if (!button) {
        LOG.Error("UpdateCurrentMachinaSkillButtonCooldownTimer: can't find skill button with skill id {}", skillId);
        return;
    }
    button->SetCooldownTimer(cooldownLeft, isSkillReady);
}

void UIMachinaSkillPanel::SetCharacterInputStatus(Guid characterUId, bool isActive) {
    // The lookup is keyed by skill, so the user is found by walking it. The walk ends at the first
    // match, so one button at most changes for each call.
    for (const auto& [skillId, button] : buttonLookup) {
        if (button && button->GetSkillUserUId() == characterUId) {
            button->SetInputStatus(isActive);
            return;
        }
    }
}

void UIMachinaSkillPanel::Dispose() {
    if (machinaWheel) {
        // The panel stops listening before the wheel and the buttons are reset, so their teardown
        // can't call back into it.
        machinaWheel->EventSkillPanelOpened.Remove(this);
        machinaWheel->EventSkillPanelClosed.Remove(this);
        machinaWheel->Dispose();
    }
    for (const Ref<UIMachinaSkillButton>& button : machinaSkillButtons) {
        if (!button)
            continue;
        button->EventSkillButtonSelected.Remove(this);
        button->EventSkillButtonDeselected.Remove(this);
        button->Dispose();
    }
    buttonLookup.clear();
}

} // namespace pellinor
