#pragma once

#include "game/backend/enums/stat_enums.h"
#include "game/combat/presentation/element_weakness_indicator_info.h"
#include "game/combat/presentation/widgets/ui_boss_character_bar.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/data/enums/status_effect_enums.h"
#include "game/foundation/logging.h"
#include "game/services/assets/asset_manager.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

class BaseCharacterController;
class ElementalBarrierEffect;
class GameDataManager;
struct StatusEffectReceiveInfo;

/// Keeps the floating bars of a battle: one over every character that can be hit, one boss bar, and one weakness mark
/// per character. It turns the battle's character events, which its battle state hands it, into calls on the bars.
///
/// Bars are pooled: a dead character's bar serves the next character that loads, on either side.
class GameplayCharacterBarVisualizer : public Object {
public:
    /// The colours of the player's bars, or of the opposing side's.
    const CharacterBarColorModel& GetBarColor(bool isPlayerTeam) const;
    static constexpr std::string_view STATUS_EFFECT_ICON_ATLAS = UISpriteAtlasEnum::StatEffectIconAtlas->AtlasName;
    static constexpr std::string_view DEFAULT_STATUS_EFFECT_ICON_NAME = "StatEffect-Buff-Generic_MaxHP_Flat-Icon";
    static constexpr std::string_view MORE_STATUS_ICON_NAME = "StatEffect-Debuff-Generic_MaxHP_Flat-Icon";
    static constexpr std::string_view CHARACTER_BAR_NODE_PATH = "HPBar";
    static constexpr std::string_view BOSS_CHARACTER_BAR_NODE_PATH = "BossHPBar";
    static constexpr std::string_view ELEMENT_WEAKNESS_INDICATOR_PATH = "ElementWeaknessIndicatorGroup";
    static constexpr int MAX_STATUS_ON_STATUS_BAR = 5;
    static constexpr int MAX_STATUS_ON_BOSS_STATUS_BAR = 6;
    static constexpr int HIDE_STATUS_STACK_COUNT_AMOUNT = 0;
    static constexpr float UPDATE_BOSS_BAR_LOGIC_INTERVAL_SECONDS = 0.1f;
    static constexpr std::string_view BOSS_SHIELD_DURATION_FORMAT = "F0";
    /// The types whose boss bar waits hidden until the enemy is introduced.
    static constexpr std::array HIDE_BOSS_BAR_WHEN_SPAWNED{CharacterTypeEnum::MiniBoss};

    /// One active status effect with an icon, on one bar.
    struct StatusEffect {
        std::string ID;
        int Stack = 0;
        int SortOrder = 0;
        std::string StatusIconName;
        bool IsHideStatusStack = false;
        StatusEffectGroupEnum Group;
    };

    GameplayCharacterBarVisualizer();
    ~GameplayCharacterBarVisualizer() override;

    void Init(Shared<CharacterBarColors> colors, Shared<BarrierIndicatorTextObject> barrierTextConfig);
    void Dispose();
    void Restart();
    void Subscribe() {}
    void Unsubscribe() {}
    void UnloadAllCharacterBars();
    void UnloadAllElementWeaknessIndicatorGroup();
    void SetDefaultShowBar(bool isShow) { shouldShowWhenSpawned = isShow; }

    void LoadCharacterBar(BaseCharacterController* character, float health, float maxHealth, Transform* targetPoint,
                          bool isPlayerTeam);
    void LoadElementWeaknessIndicator(BaseCharacterController* character, Transform* targetPoint);
    void OnCharacterDied(BaseCharacterController* character);

    struct CharacterBarResult {
        Ref<UICharacterBar> Bar;
        bool IsBossCharacter = false;
    };
    /// Logs a miss as a warning.
    [[nodiscard]] std::optional<CharacterBarResult> TryGetCharacterBar(const BaseCharacterController* character) const;
    [[nodiscard]] Ref<UIElementWeaknessIndicatorGroup>
    TryGetElementWeaknessIndicatorGroup(const BaseCharacterController* character) const;

    void OnDamageTaken(BaseCharacterController* character, float hpBefore, float hpAfter, float shieldBefore,
                       float shieldAfter);
    void OnHealingReceived(BaseCharacterController* character, float newValue);
    void OnShieldReceived(BaseCharacterController* character, float newValue);
    void OnShieldDepleted(BaseCharacterController* character, float newValue);
    void OnShieldBroken(BaseCharacterController* character);
    void OnBarrierBroken(BaseCharacterController* character, const Shared<ElementalBarrierEffect>& barrierEffect);
    void OnStatusEffectAdded(BaseCharacterController* character, const StatusEffectReceiveInfo& info);
    void OnStatusEffectRemoved(BaseCharacterController* character, const std::string& statusID, int stackCount);
    void OnCharacterMaxHpUpdated(BaseCharacterController* character, CharacterStatTypeEnum statType);
    void UpdateHyperGaugeBar(float currentValue);

    void EnableBlackMasks() { SetBlackMasks(true); }
    void DisableBlackMasks() { SetBlackMasks(false); }
    void DisableElementWeaknessIndicators();
    void UpdateElementWeaknessIndicator(BaseCharacterController* character, const ElementWeaknessIndicatorInfo& info);
    void UpdateCharacterBarBlackMask(BaseCharacterController* character, bool isEnableBlackMask);

    void ShowUIComponents();
    void HideUIComponents();
    void ShowBossCharacterBar();
    void HideBossCharacterBar();
    /// Null until a boss or mini boss has its bar.
    const Ref<UIBossCharacterBar>& BossCharacterBar() const { return bossCharacterBar; }

    void SetCrossSkillPercentActive(Transform* characterTransform, bool isActive);
    void SetCrossSkillPercent(Transform* characterTransform, int percent);

    void UpdateLogic(float deltaTime) { UpdateBossBarLogic(deltaTime); }
    void UpdateBossBarLogic(float deltaTime);

    [[nodiscard]] std::optional<UIBossCharacterBarModel>
    ConvertDataToUIBossCharacterBarModel(const std::string& characterId) const;
    Color GetElementColor(ElementTypeEnum element) const;
    [[nodiscard]] const TextOutlineStyle* GetElementOutlineMaterial(ElementTypeEnum element) const;

    bool IsDisposed() const { return isDisposed; }
    int PooledCharacterBarCount() const { return Count(characterBarPool); }
    int LiveCharacterBarCount() const { return Count(characterBarLookup); }
    int CharacterBarHandleCount() const { return Count(characterBarHandles); }
    int ActiveStatusEffectBarCount() const { return Count(activeStatusEffectBars); }

private:
    Logger Log() const { return {"{0}|", ClassName()}; }
    void LoadBossCharacterBar(BaseCharacterController* character, float health, float maxHealth,
                              Transform* targetPoint);
    void UnloadCharacterBar(BaseCharacterController* character);
    void UnloadElementWeaknessIndicatorGroup(BaseCharacterController* character);
    void OnCharacterBarInstantiated(Ref<Transform> key, Ref<BaseCharacterController> owner, Ref<SceneObject> instance,
                                    float health, float maxHealth, Ref<Transform> targetPoint, bool isPlayerTeam);
    void OnIndicatorInstantiated(Ref<Transform> key, Ref<SceneObject> instance, Ref<Transform> targetPoint);
    void SetupCharacterBar(Ref<UICharacterBar> bar, Ref<Transform> key, float health, float maxHealth,
                           Transform* targetPoint, bool isPlayerTeam);
    void SetupIndicator(Ref<UIElementWeaknessIndicatorGroup> indicator, Ref<Transform> key, Transform* targetPoint);
    /// Whether the bar belongs to the boss bar's own character; a second boss has none.
    bool IsBossBarCharacter(const BaseCharacterController* character) const;
    void RedrawStatusBar(const Ref<UICharacterBar>& bar, bool isBossCharacter);
    /// Nothing until the atlas has been preloaded, or for a sprite that it lacks.
    static Shared<engine::Sprite> TryGetStatusEffectIcon(std::string_view iconName);
    /// Leaves the values as they are without the character's stats.
    static void TakeHealthNow(const BaseCharacterController* character, float& health, float& maxHealth);
    void ShowStatusEffectsCarriedBy(BaseCharacterController* character);
    bool UpdateBossBarShieldDurationText();
    void SetBlackMasks(bool isEnable);
    Routine LoadStatusAtlas();
    void UnloadStatusAtlas();
    static Transform* KeyOf(const BaseCharacterController* character);

    bool isDisposed = false;
    bool shouldShowWhenSpawned = false;
    /// Every bar, or every weakness mark, has been unloaded and none loaded since.
    bool areBarsUnloaded = false, areIndicatorsUnloaded = false;
    Ref<AssetManager> assetManager;
    Ref<GameDataManager> gameDataManager;
    Shared<CharacterBarColors> characterBarColors;
    Shared<BarrierIndicatorTextObject> barrierIndicatorTextConfig;

    std::vector<Ref<UICharacterBar>> characterBarPool;
    Map<Ref<Transform>, Ref<UICharacterBar>> characterBarLookup;
    std::vector<Shared<AssetObjectHandle>> characterBarHandles;
    /// Loads still under way, by character; death and unloading release them, which cancels their callback.
    Map<Ref<Transform>, Shared<AssetObjectHandle>> pendingCharacterBars;
    std::vector<Ref<UIElementWeaknessIndicatorGroup>> elementWeaknessIndicatorPool;
    Map<Ref<Transform>, Ref<UIElementWeaknessIndicatorGroup>> elementWeaknessIndicatorLookup;
    std::vector<Shared<AssetObjectHandle>> elementWeaknessIndicatorHandles;
    Map<Ref<Transform>, Shared<AssetObjectHandle>> pendingIndicators;

    Ref<BaseCharacterController> bossCharacterController;
    Shared<AssetObjectHandle> bossCharacterBarHandle;
    Ref<UIBossCharacterBar> bossCharacterBar;
    Guid statusEffectAtlasLoadId;
    RoutineSlot loadStatusIconAtlasRoutine;
    float updateBossBarLogicTimer = 0;
    Map<Ref<UICharacterBar>, std::vector<StatusEffect>> activeStatusEffectBars;
};

} // namespace pellinor
