/*
 * Loads a page, keeps the skill description card found on it, and fills, hides and unloads that
 * card. Init must come first, since it fetches the page loader that loading depends on. hasUIPanel
 * turns true when the card has been found and initialised, and it decides whether a load has work
 * to do and whether there is something to unload.
 */
#include "game/combat/presentation/visualizers/flash_skill_description_visualizer.h"

#include "game/combat/presentation/widgets/ui_combat_action_value.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/text_style_utilities.h"

namespace pellinor {

namespace {

constexpr Logger LOG = Logger("{0}| ", "FlashSkillDescriptionVisualizer").On(LogChannel::All);

} // namespace

void FlashSkillDescriptionVisualizer::Init() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
}

Routine
FlashSkillDescriptionVisualizer::LoadUIFlashSkillDescription(Callback<Ref<UIFlashSkillDescription>> onLoadCompleted) {
    if (!hasUIPanel && uiPageLoader) {
        // The request is sent when no id is held, so a second call during the load waits on the
        // same page instead of asking for another.
        if (worldPosCanvasLoadedId.IsEmpty())
            worldPosCanvasLoadedId = uiPageLoader->LoadUIPage(
                UIPageEnum::WorldPosCanvas, Bind(this, [this](Ref<BaseUIPage> page) {
                    if (const auto canvas = page ? page->GetComponent<UIWorldPosCanvas>() : nullptr)
                        uiFlashSkillDescription = canvas->FlashSkillDescription();
                }));
        const Guid id = worldPosCanvasLoadedId;
        // The wait also ends when there is no id or the loader has gone, so the coroutine cannot
        // hang on a load that will never finish.
        co_await WaitUntil([this, id] { return id.IsEmpty() || !uiPageLoader || uiPageLoader->IsLoadDone(id); });
        // On failure the callback is not called, so callers must not count on it to learn that
        // loading has ended.
        if (!uiFlashSkillDescription) {
            LOG.Error("LoadUIFlashSkillDescription: Loading process is completed but the result is null");
            co_return;
        }
        uiFlashSkillDescription->Init();
        hasUIPanel = true;
    }
    if (onLoadCompleted)
        onLoadCompleted(uiFlashSkillDescription);
}

void FlashSkillDescriptionVisualizer::ShowFlashSkillDescription(
    const UIFlashSkillDescriptionCharacterSlotModel& characterSlotModel,
    const std::optional<FlashSkillDescriptionModel>& skillDescriptionModel) {
    if (!skillDescriptionModel || !uiFlashSkillDescription)
        return;
    // A model without an element falls back to the default style value, which must still resolve
    // to a colour below for the card to be shown.
    const ColorStyleEnum style =
        skillDescriptionModel->ElementType ? skillDescriptionModel->ElementType->ColorStyle : ColorStyleEnum();
    const std::optional<StyleColor> color = TextStyleUtilities::TryGetColorStyle(style);
    if (!color) {
        LOG.Error("{}: can't get color style with {}", "ShowFlashSkillDescription", EnumName(style));
        return;
    }
    uiFlashSkillDescription->ShowDescription(characterSlotModel,
                                             {.SkillIconAtlasName = skillDescriptionModel->SkillIconAtlasName,
                                              .SkillIconName = skillDescriptionModel->SkillIconName,
                                              .SkillBGColor = color->Value,
                                              .SkillDescription = skillDescriptionModel->LocalizedDescription});
}

void FlashSkillDescriptionVisualizer::HideFlashSkillDescription() {
    if (uiFlashSkillDescription)
        uiFlashSkillDescription->HideDescription();
}

void FlashSkillDescriptionVisualizer::UnloadUIFlashSkillDescription() {
    if (!hasUIPanel) {
        LOG.Error("UIFlashSkillDescription reference is null when trying to close UIFlashSkillDescription");
        return;
    }
    // The card is disposed before its page is unloaded, while the object it belongs to is still
    // there.
    if (uiFlashSkillDescription)
        uiFlashSkillDescription->Dispose();
    if (uiPageLoader && !worldPosCanvasLoadedId.IsEmpty())
        uiPageLoader->UnloadUIPage(worldPosCanvasLoadedId);
    // The empty id lets the next load request the page afresh.
    worldPosCanvasLoadedId = Guid();
    uiFlashSkillDescription = nullptr;
    hasUIPanel = false;
}

void FlashSkillDescriptionVisualizer::Dispose() {
    // Unloading needs the page loader, so it comes before the loader is dropped; the check avoids
    // the error logged when no card is held.
    if (hasUIPanel)
        UnloadUIFlashSkillDescription();
    uiPageLoader = nullptr;
    uiFlashSkillDescription = nullptr;
}

} // namespace pellinor
