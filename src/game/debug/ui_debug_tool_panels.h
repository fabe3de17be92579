#pragma once

#include "game/debug/ui_debug_tools.h"

namespace pellinor {

// The panel of each tool and of each part of the battle tool. In this build they open nowhere: each answers its type,
// and what they do beyond their base is switched off with their tools.

class UIGeneralDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::General; }
    void Init(std::any) override {}
};

class UIExplorationDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Exploration; }
};

class UILoadStageDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::LoadStage; }
    void Init(std::any) override {}
};

class UISquadDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Squad; }
    void Init(std::any) override {}
};

class UIInventoryDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Inventory; }
    void Init(std::any) override {}
    void Dispose() override {}
};

class UIPlayerDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Player; }
    void Init(std::any) override {}
};

class UICharacterDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Character; }
};

class UITutorialDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Tutorial; }
    void Init(std::any) override {}
    void Dispose() override {}
};

class UISkillTestDebugTool : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::SkillTest; }
    void Init(std::any) override {}
};

class UISplashArtDebugTool : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::SplashArt; }
};

class UISoundDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Sound; }
};

class UIAnalyticsDebugTool : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Analytics; }
};

class UIGameplayConditionDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::GameplayCondition; }
    void Init(std::any) override {}
};

class UIOptionsDebugToolsPanel : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Options; }
    void Init(std::any) override {}
    void Dispose() override {}
};

class UILootBoxDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::LootBox; }
};

class UILocalNotificationDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::LocalNotification; }
    void Init(std::any) override {}
    void Dispose() override {}
};

class UISignInDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::SignIn; }
    void Init(std::any) override {}
};

class UIArenaDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Arena; }
};

/// The battle tool's panel hosts the parts' panels.
class UIGameplayDebugTools : public UIGameplayDebugToolsHost {};

class UICharacterStatsDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::CharacterStats; }
    void Init(std::any) override {}
    void Dispose() override {}
};

class UIStatusEffectDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::StatusEffect; }
    void Init(std::any) override {}
};

class UIMachinaDebugToolPanel : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::Machina; }
    void Init(std::any) override {}
    void Dispose() override {}
    void Open() override {}
    void Subscribe() override {}
    void Unsubscribe() override {}
    void AddListener() override {}
    void RemoveListener() override {}
};

class UIHealingDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::Healing; }
    void Init(std::any) override {}
};

class UIPlayerSightingRangeDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::PlayerSightingRange; }
    void Init(std::any) override {}
};

class UIEnemySightingRangeDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::EnemySightingRange; }
    void Init(std::any) override {}
};

class UICutsceneDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::Cutscene; }
    void Init(std::any) override {}
    void Dispose() override {}
};

class UIGameplayTimeDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::GameplayTime; }
    void Init(std::any) override {}
    void Dispose() override {}
    void Open() override {}
};

class UIStageRecommendationDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::StageRecommendation; }
    void Init(std::any) override {}
    void Dispose() override {}
};

} // namespace pellinor
