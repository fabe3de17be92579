#pragma once

#include "game/combat/presentation/widgets/ui_flash_skill_description.h"
#include "game/data/enums/combat_character_enums.h"

namespace pellinor {

class UIPageLoader;

/// The flash skill being aimed, as the battle tells it: its icon and description, and the aiming cadet's element.
struct FlashSkillDescriptionModel {
    std::string SkillIconAtlasName;
    std::string SkillIconName;
    ElementTypeEnum ElementType;
    std::string LocalizedDescription;
};

/// Loads the flash skill description card of the world-position page and shows it while a flash skill is aimed.
class FlashSkillDescriptionVisualizer : public Object {
public:
    void Init();
    void Dispose();
    /// Hands the card over once it has come, at once when it is held already.
    Routine LoadUIFlashSkillDescription(Callback<Ref<UIFlashSkillDescription>> onLoadCompleted);
    void ShowFlashSkillDescription(const UIFlashSkillDescriptionCharacterSlotModel& characterSlotModel,
                                   const std::optional<FlashSkillDescriptionModel>& skillDescriptionModel);
    void HideFlashSkillDescription();
    void UnloadUIFlashSkillDescription();

    const Ref<UIFlashSkillDescription>& Card() const { return uiFlashSkillDescription; }

private:
    Ref<UIPageLoader> uiPageLoader;
    Ref<UIFlashSkillDescription> uiFlashSkillDescription;
    Guid worldPosCanvasLoadedId;
    bool hasUIPanel = false;
};

} // namespace pellinor
