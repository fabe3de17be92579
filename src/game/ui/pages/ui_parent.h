#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

/// The places that pages are put under. Those named a holder are in "UIRoot"; the others belong to pages.
enum class UIParentTypeEnum {
    MainmenuCanvas,
    MainCombatCanvas,
    PlayerCharacterStatInfoCanvas,
    CadetFullBodyArtCanvas,
    ExplorationMenuHolder,
    ExplorationGenericUIHolder,
    StaticCanvasHolder,
    SquadCanvas,
    PlayerCharacterSkillInfoCanvas,
    PlayerCharacterAnimaGearInfoCanvas,
    CharacterBarPanel,
    RecruitmentResultOverlayCanvas,
    CadetCharacterCanvas,
    RecruitmentCanvas,
    PreviewCharacterStatInfoCanvas,
    PreviewCharacterSkillInfoCanvas,
    PreviewCharacterAnimaGearInfoCanvas,
    OverlayPopupHolder,
    PopupCanvas,
    WorldPosCanvas,
    GameplayCanvasHolder,
    CombatActionValuePanel,
    FlashSkillDescriptionPanel,
    PlayerCharacterProfileInfoCanvas,
    PlayerCharacterBondInfoCanvas,
    OperationMenuCanvas,
    TutorialCanvas,
    TutorialOverlayCanvas,
    /// In the tutorial canvas below its dialog, for copies that the dialog talks over.
    TutorialOverlayUnderDialog,
    BossCharacterBarPanel,
    ElementWeaknessIndicatorPanel,
    DialogueCanvas,
    CharacterEnhancementCanvas,
    CadetBgCanvas,
    RecruitmentResultCameraCanvas,
    MainCombatOverlayCanvas,
};

/// Makes its object the anchor of one type, from its creation to its destruction.
class UIParentIdentifier : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnDestroyed() override;

    UIParentTypeEnum type = UIParentTypeEnum::MainmenuCanvas;
    bool dontDestroyOnLoaded = false;
};

/// Names the anchor that its object, usually a page's root, belongs under.
class UIChildIdentifier : public Component {
public:
    void Describe(Fields& fields) override { fields("parentType", parentType); }
    UIParentTypeEnum ParentType() const { return parentType; }

private:
    UIParentTypeEnum parentType = UIParentTypeEnum::StaticCanvasHolder;
};

/// The anchors by their type.
class UIParentHelper {
public:
    /// The latest registration wins.
    static void Register(UIParentTypeEnum type, Transform* parent);
    static bool Unregister(UIParentTypeEnum type);
    [[nodiscard]] static Ref<Transform> TryGetParent(UIParentTypeEnum type);
    /// Makes the identifier's object the last child of its anchor, keeping its local pose.
    static bool TrySetUIParent(UIChildIdentifier* identifier);
    static void Cleanup();
};

} // namespace pellinor
