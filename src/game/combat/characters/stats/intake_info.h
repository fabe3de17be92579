#pragma once

#include "engine/core/guid.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/data/enums/skill_enums.h"

namespace pellinor {

class AdjustFinalStatEffect;

/// What one hit did to a character.
struct DamageTakenInfo {
    void OverrideTargetTransform(Transform* transform) { DefenderTransform = transform; }
    DamageTakenInfo Copy() const { return *this; }

    Guid AttackerUId;
    Guid DefenderUId;
    /// Where the value is shown.
    Ref<Transform> DefenderTransform;
    bool IsDefenderPlayerCharacter = false;
    ElementTypeEnum AttackerElement;
    ActionClassEnum ActionClass;
    /// After the defender's passive skill, before its shields.
    float DamageValue = 0;
    bool IsHit = false;
    bool IsCrit = false;
    bool IsResist = false;
    bool IsWeak = false;
    bool IsBreakBarrier = false;
    bool IsDirectDamageType = false;
    float HPBefore = 0;
    float HPAfter = 0;
    float ShieldBefore = 0;
    float ShieldAfter = 0;
};

struct HealingReceivedInfo {
    void OverrideTransformForCutscene(Transform* transform) { ReceiverTransform = transform; }
    HealingReceivedInfo Copy() const { return *this; }

    Guid HealerUId;
    /// As asked for, also when less was missing.
    float HealingAmount = 0;
    ActionClassEnum ActionClass;
    Ref<Transform> ReceiverTransform;
    float HPBefore = 0;
    float HPAfter = 0;
};

struct ShieldReceiveInfo {
    Guid GiverUId;
    std::string ShieldId;
    float ShieldAmount = 0;
    float TotalShieldBefore = 0;
    float TotalShieldAfter = 0;
};

struct ShieldDepleteInfo {
    std::string ShieldId;
    /// What the shield still held.
    float ShieldAmount = 0;
    float TotalShieldBefore = 0;
    float TotalShieldAfter = 0;
};

/// An attempt to add a final-stat effect.
struct FinalStatEffectinfo {
    std::string FinalStatEffectID;
    Shared<AdjustFinalStatEffect> FinalStatEffect;
    Ref<Transform> EffectTargetTransform;
    bool IsAddSuccess = false;
};

} // namespace pellinor
