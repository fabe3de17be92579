#include "game/combat/presentation/widgets/ui_machina_cutin_panel.h"

#include "engine/ui/rect_transform.h"
#include "game/foundation/logging.h"
#include "game/ui/text_style_utilities.h"

namespace pellinor {

REGISTER_COMPONENT(UIMachinaCutinPanel);

void UIMachinaCutinPanel::Describe(Fields& fields) {
    BaseUICutinPanel::Describe(fields);
    fields("contentContainer", contentContainer);
    fields("cutinIcon", cutinIcon);
    fields("backgroundImage", backgroundImage);
    fields("skillNameTextLeft", skillNameTextLeft);
    fields("skillNameTextRight", skillNameTextRight);
    fields.Optional("contentScaleLeft", contentScaleLeft);
    fields.Optional("contentScaleRight", contentScaleRight);
}

void UIMachinaCutinPanel::Init() {
    isInitialized = true;
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void UIMachinaCutinPanel::Dispose() {
    hideRoutine.Stop();
    isInitialized = false;
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void UIMachinaCutinPanel::Populate(const UIMachinaCutinPanelModel& model) {
    if (spriteLoader && !model.CutinAtlasName.empty() && !model.CutinIconName.empty())
        spriteLoader->LoadSprite(cutinIcon.Get(), model.CutinAtlasName, model.CutinIconName, 1, 1, {}, true);
    SetElementColor(model.ElementType);
    if (contentContainer)
        contentContainer->SetLocalScale(model.IsLeftPanel ? contentScaleLeft : contentScaleRight);
    SetText(skillNameTextLeft.Get(), model.IsLeftPanel ? model.LocalizedSkillNameString : "");
    SetText(skillNameTextRight.Get(), model.IsLeftPanel ? "" : model.LocalizedSkillNameString);
}

// The ground takes the element's colour style; an element without one keeps the colour it had.
void UIMachinaCutinPanel::SetElementColor(ElementTypeEnum element) {
    const std::optional<StyleColor> style =
        element ? TextStyleUtilities::TryGetColorStyle(element->ColorStyle) : std::nullopt;
    if (!style || !backgroundImage) {
        DebugLogHelper::LogError(fmt::format("{}| {}: Unable to get background material for element {}", ClassName(),
                                             "SetElementColor", element ? element.Value() : std::string()));
        return;
    }
    backgroundImage->SetColor(TextStyleUtilities::GetColor(element->ColorStyle));
}

void UIMachinaCutinPanel::Depopulate() {
    if (contentContainer)
        contentContainer->SetLocalScale(DEFAULT_CONTENT_SCALE);
    if (spriteLoader)
        spriteLoader->UnloadSprite(cutinIcon.Get());
    if (backgroundImage)
        backgroundImage->SetColor(Color::WHITE);
    SetText(skillNameTextLeft.Get(), "");
    SetText(skillNameTextRight.Get(), "");
}

void UIMachinaCutinPanel::Hide(Callback<> callback) {
    if (!isInitialized)
        return;
    hideRoutine.Restart(HideRoutine(std::move(callback)));
}

Routine UIMachinaCutinPanel::HideRoutine(Callback<> callback) {
    TriggerHideAnimation();
    co_await WaitCutinFinishRoutine(true);
    if (callback)
        callback();
}

std::string UIMachinaCutinPanel::SkillNameText(bool isLeft) const {
    const Ref<Text>& text = isLeft ? skillNameTextLeft : skillNameTextRight;
    return text && text->IsActiveSelf() ? text->GetText() : "";
}

Vector3 UIMachinaCutinPanel::ContentScale() const {
    return contentContainer ? contentContainer->LocalScale() : DEFAULT_CONTENT_SCALE;
}

void UIMachinaCutinPanel::SetText(Text* text, const std::string& value) {
    if (!text)
        return;
    text->SetText(value);
    text->SetActive(!value.empty());
}

} // namespace pellinor
