/*
 * Gives debug panels their shared lifecycle and fills the small widgets shown in them. Init
 * supplies a panel with the game controller and its tool; Subscribe and Unsubscribe reach the
 * sign-in event through that controller, so Dispose, which drops it, has to come last. The
 * gameplay host passes open and close requests to sub-panels stored by type. The widgets copy
 * prepared values into the text and image components named in Describe, and several entry points
 * only raise a debug tools error.
 */
#include "game/debug/ui_debug_tools.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/app/game_controller.h"
#include "game/backend/models/holding_models.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/shared_context.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

REGISTER_COMPONENT(UIDebugToolsController);
REGISTER_COMPONENT(UIOptionsDebugGraphicQualityButton);
REGISTER_COMPONENT(UIInventorySlotDebugTools);
REGISTER_COMPONENT(UIDebugCharacterLevelInfo);
REGISTER_COMPONENT(UIDebugRecommendSummaryInfo);

void UIBaseDebugTools::Describe(Fields& fields) {
    fields.Optional("ButtonContainer", ButtonContainer);
    fields.Optional("SupportedScenes", SupportedScenes);
}

std::string UIBaseDebugTools::Name() const {
    return GetSceneObject()->Name();
}

// Must run before Subscribe, which finds the sign-in event through gameController. The panel keeps
// the tool until Dispose resets it.
void UIBaseDebugTools::Init(std::any newTools) {
    gameController = SharedContext::Get<pellinor::GameController>();
    tools = std::move(newTools);
}

void UIBaseDebugTools::Dispose() {
    gameController = nullptr;
    tools.reset();
}

void UIBaseDebugTools::Subscribe() {
    // Set even when no controller or user data manager is found, so IsSubscribed does not prove
    // that a handler is attached. UIGameplayDebugToolsHost, whose Init is empty, is such a case.
    isSubscribed = true;
    if (gameController && gameController->GetUserDataManager())
        gameController->GetUserDataManager()->EventUserSignedIn.Add(this, &UIBaseDebugTools::OnSignedIn);
}

// Call this before Dispose: with gameController already null the flag is still cleared but the
// handler is not removed, and a repeated call returns early.
void UIBaseDebugTools::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (gameController && gameController->GetUserDataManager())
        gameController->GetUserDataManager()->EventUserSignedIn.Remove(this);
}

std::vector<std::string> UIBaseDebugTools::GetSupportedScenes() const {
    RaiseDebugToolsError("UIBaseDebugTools", "GetSupportedScenes", false);
}

void UIGameplayDebugToolsHost::SetupPanel() {
    RaiseDebugToolsError("UIDebugToolsHelper", "GetComponetsByEnumType", false);
}

void UIGameplayDebugToolsHost::HideAllSubPanel() {
    for (const auto& [type, panel] : panelByType) {
        if (panel)
            panel->Close();
    }
}

// A type with no entry, or with an empty reference, is ignored. Panels already open stay open, so
// call HideAllSubPanel first to show just one.
void UIGameplayDebugToolsHost::OpenPanel(GameplayDebugToolsTypeEnum type) {
    if (const Ref<UIBaseDebugTools>* panel = panelByType.TryGet(type); panel && *panel)
        (*panel)->Open();
}

void UIDebugToolsController::Describe(Fields& fields) {
    fields.Optional("debugIcon", debugIcon);
    fields.Optional("debugButton", debugButton);
    fields.Optional("minimizeButton", minimizeButton);
    fields.Optional("backButton", backButton);
    fields.Optional("closeButton", closeButton);
    fields.Optional("debugMain", debugMain);
    fields.Optional("buttonContainer", buttonContainer);
    fields.Optional("playerIDText", playerIDText);
    fields.Optional("playerIDButton", playerIDButton);
    fields.Optional("SupportedScenes", SupportedScenes);
}

void UIDebugToolsController::Close() {
    pellinor::Destroy(GetSceneObject());
}

void UIOptionsDebugGraphicQualityButton::Describe(Fields& fields) {
    fields("button", button);
    fields("image", image);
    fields("text", text);
    fields.Optional("deselectedColor", deselectedColor);
}

void UIOptionsDebugGraphicQualityButton::Init(GraphicQualityEnum setting, bool isSelected) {
    graphicSetting = setting;
    // Read before SetButtonStatus, which may overwrite the colour. With a white image, the default
    // deselectedColor and isSelected false, white is stored and the image turns 0.5 grey; in the
    // reverse order grey would be stored and selecting would change nothing. The image must
    // therefore show its selected colour on entry.
    defaultColor = image->GetColor();
    SetButtonStatus(isSelected);
    SetButtonText(std::string(EnumName(setting)));
    button->ButtonClicked.Add(this, &UIOptionsDebugGraphicQualityButton::OnClicked);
}

void UIOptionsDebugGraphicQualityButton::SetButtonStatus(bool isSelected) {
    image->SetColor(isSelected ? defaultColor : deselectedColor);
}

void UIOptionsDebugGraphicQualityButton::SetButtonText(const std::string& value) {
    text->SetText(value);
}

void UIOptionsDebugGraphicQualityButton::Dispose() {
    // Drops all handlers of the button's click event, not just the one added by Init.
    button->ButtonClicked.Clear();
    text->SetText("");
    graphicSetting = GraphicQualityEnum::VeryLow;
}

void UIInventorySlotDebugTools::Describe(Fields& fields) {
    fields("itemIdText", itemIdText);
    fields("amountText", amountText);
}

void UIInventorySlotDebugTools::Populate(Shared<InventoryModel> model) {
    inventoryModel = std::move(model);
    // Goes through the member because the parameter has just been moved from. The model must not
    // be null.
    itemIdText->SetText(inventoryModel->ItemId);
    amountText->SetText(std::to_string(inventoryModel->Amount));
    isPopulated = true;
}

void UIInventorySlotDebugTools::Depopulate() {
    inventoryModel = nullptr;
    itemIdText->SetText("");
    amountText->SetText("");
    isPopulated = false;
}

void UIInventorySlotDebugTools::UpdateTextColor(Color color) {
    itemIdText->SetColor(color);
    amountText->SetColor(color);
}

void UIDebugCharacterLevelInfo::Describe(Fields& fields) {
    fields("characterNameText", characterNameText);
    fields("levelText", levelText);
    fields("skillLevelText", skillLevelText);
    fields("enhancementValueText", enhancementValueText);
}

void UIDebugCharacterLevelInfo::Populate(const UIDebugCharacterLevelInfoModel& model) {
    characterNameText->SetText(model.CharacterName);
    levelText->SetText(model.LevelText);
    skillLevelText->SetText(model.SkillLevelText);
    enhancementValueText->SetText(model.EnhancementValueText);
}

void UIDebugCharacterLevelInfo::Destroy() {
    // The qualifier is needed: a plain Destroy would find this member function, which takes no
    // argument.
    pellinor::Destroy(GetSceneObject());
}

void UIDebugRecommendSummaryInfo::Describe(Fields& fields) {
    fields("StageText", StageText);
    fields("RecMemberLevelText", RecMemberLevelText);
    fields("RecSkillLevelText", RecSkillLevelText);
    fields("RecEnhancementValueText", RecEnhancementValueText);
    fields("RecElementsText", RecElementsText);
    fields("TotalMemberLevelText", TotalMemberLevelText);
    fields("TotalSkillLevelText", TotalSkillLevelText);
    fields("TotalEnhancementValueText", TotalEnhancementValueText);
}

void UIDebugRecommendSummaryInfo::Populate(const UIDebugRecommendSummaryInfoModel& model) {
    // The pairs hold references, so no label or string is copied. A new summary line needs a row
    // here and an entry in Describe, since the loop dereferences each label unchecked.
    const std::pair<const Ref<Text>&, const std::string&> rows[] = {
        {StageText, model.StageText},
        {RecMemberLevelText, model.RecMemberLevelText},
        {RecSkillLevelText, model.RecSkillLevelText},
        {RecEnhancementValueText, model.RecEnhancementValueText},
        {RecElementsText, model.RecElementsText},
        {TotalMemberLevelText, model.TotalMemberLevelText},
        {TotalSkillLevelText, model.TotalSkillLevelText},
        {TotalEnhancementValueText, model.TotalEnhancementValueText},
    };
    for (const auto& [text, value] : rows)
        text->SetText(value);
}

void UIDebugRecommendSummaryInfo::Destroy() {
    pellinor::Destroy(GetSceneObject());
}

void UIDebugToolsHelper::CreateGameButtonWithText(const std::string&, Transform&, const UIGameButtonProperty&) {
    RaiseDebugToolsError("UIDebugToolsHelper", "CreateGameButtonWithText", false);
}

// The typed template of the same name relies on this call never returning, as it has no return
// statement of its own.
void UIDebugToolsHelper::GetValueOfComponentProperty(const std::any&, const std::string&) {
    RaiseDebugToolsError("UIDebugToolsHelper", "GetValueOfComponentProperty", false);
}

} // namespace pellinor
