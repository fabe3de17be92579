#pragma once

#include "game/combat/presentation/widgets/ui_skill_cutin_panels.h"

namespace pellinor {

/// What one machina cut-in shows: the skill's art and name, on the side of the caster's faction.
struct UIMachinaCutinPanelModel {
    std::string CutinAtlasName;
    std::string CutinIconName;
    ElementTypeEnum ElementType;
    std::string LocalizedSkillNameString;
    bool IsLeftPanel = true;
};

/// The short cut-in of a machina skill: its art and name over a ground in the caster's element, on the left for the
/// player's squad and mirrored on the right for the enemy.
class UIMachinaCutinPanel : public BaseUICutinPanel {
public:
    inline static const Vector3 DEFAULT_CONTENT_SCALE{1, 1, 1};

    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Populate(const UIMachinaCutinPanelModel& model);
    void Depopulate();
    void Show() { TriggerShowAnimation(); }
    /// Slides the cut-in out and then calls back; a second hide restarts it, and only the latest callback runs. Before
    /// `Init` it does nothing.
    void Hide(Callback<> callback);

    bool IsHiding() const { return hideRoutine.IsRunning(); }
    std::string SkillNameText(bool isLeft) const;
    Vector3 ContentScale() const;

private:
    Routine HideRoutine(Callback<> callback);
    void SetElementColor(ElementTypeEnum element);
    static void SetText(Text* text, const std::string& value);

    Ref<RectTransform> contentContainer;
    Ref<Image> cutinIcon;
    Ref<Image> backgroundImage;
    Ref<Text> skillNameTextLeft;
    Ref<Text> skillNameTextRight;
    Vector3 contentScaleLeft{1, 1, 1};
    Vector3 contentScaleRight{-1, 1, 1};
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    bool isInitialized = false;
    RoutineSlot hideRoutine;
};

} // namespace pellinor
