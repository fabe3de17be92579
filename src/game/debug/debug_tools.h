/*
 * Declares the debug tools, one class per area of the game, all derived from BaseDebugTools and
 * told apart by Type(). Their operations come in two kinds: those defined in the source file throw
 * DebugToolsError, while those with an empty body here return without doing anything, so a normal
 * return does not prove that something happened. Where Init and Dispose are overridden with empty
 * bodies, the private handles stay empty; tools that do not override them use the base behaviour.
 * ArenaGameplayDebugTools is the one whose Init fills its handles, and its two Holds methods
 * report the result.
 */
#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/game_mode_enums.h"
#include "game/debug/base_debug_tools.h"
#include "game/services/settings/graphic_quality_enum.h"

namespace pellinor {

class ArenaManager;
class CharacterManager;
class CoroutineHelper;
class DrillsTicketManager;
class GameDataManager;
class GameModeManager;
class GameplayController;
class GameplaySettingManager;
class GraphicSettingsManager;
class InventoryManager;
class LocalNotificationManager;
class SquadManager;
class StaminaManager;
class TimeManager;
class TutorialManager;
class TutorialSequenceHandler;
class UIPageLoader;
class UserDataManager;
struct SquadInfo;
struct InventoryModel;
struct LootBoxGuaranteeModel;
struct LootBoxCampaignInfoModel;
struct SquadTypeInfo;
// An opaque declaration without a stated type fixes the underlying type to int, which lets the
// enum be passed and returned by value here. The definition has to use int as well, or the two
// declarations conflict.
enum class UIConfigurationEnum;

class GeneralDebugTools : public BaseDebugTools {
public:
    static constexpr float RENDER_SCALE_CHANGE_STEP = 0.05f;

    Event<bool> EventEnableWarmUpShaderStatusUpdated;

    // The value differs for each tool in this header, so code that holds only a BaseDebugTools can
    // find out which tool it has before casting. A new tool needs a value of its own.
    DebugToolsType Type() const override { return DebugToolsType::General; }
    void Init() override {}
    void Dispose() override {}
    float RenderScaleValue() const { return renderScaleValue; }
    bool GetSkipSplashScreenValue() const;
    // Drops the value, while the matching getter throws; setting and then reading back therefore
    // ends in DebugToolsError. SetThaiLanguageValue and its getter behave in the same way.
    void SetSkipSplashScreenValue(bool) {}
    bool GetIsThaiLanguageValue() const;
    void SetThaiLanguageValue(bool) {}
    std::string GetRemoteCatalogPath() const;
    UIConfigurationEnum GetCurrentUIConfiguration() const;
    void SetUIConfiguration(UIConfigurationEnum configuration);
    void PlusRenderScaleValue();
    void MinusRenderScaleValue();
    void ApplyRenderScaleValue();
    // Returns normally with the game still running, so code after the call does execute.
    void RestartGame() {}

private:
    Ref<GameController> gameController;
    Ref<GameplaySettingManager> gameplaySettingManager;
    Ref<UIPageLoader> pageLoader;
    float renderScaleValue = 1;
};

class ExplorationDebugTools : public BaseDebugTools {
public:
    DebugToolsType Type() const override { return DebugToolsType::Exploration; }
    void SelectCharacter(const std::string&) {}
};

// The getters report the initial values for the whole life of the object, because the setters
// discard their argument: after SetMinRandomFrame(5), RandomMinFrame() is still 1. Unlike the
// operations of the squad or inventory tools, none of the methods declared here throws.
class LoadStageDebugTools : public BaseDebugTools {
public:
    DebugToolsType Type() const override { return DebugToolsType::LoadStage; }
    void Init() override {}
    void Dispose() override {}
    bool IsEnableCancelLoadStage() const { return isEnableCancelLoadStage; }
    bool IsUseRandomFrame() const { return isUseRandomFrame; }
    int RandomMinFrame() const { return randomMinFrame; }
    int RandomMaxFrame() const { return randomMaxFrame; }
    int FixedFrame() const { return fixedFrame; }
    void SetEnableCancelLoadStage(bool) {}
    void SetMinRandomFrame(int) {}
    void SetMaxRandomFrame(int) {}
    void SetFixFrame(int) {}
    void SetUseRandomFrame(bool) {}

private:
    Ref<GameplayController> gameplayController;
    Ref<GameController> gameController;
    Ref<CoroutineHelper> coroutineHelper;
    // The starting range runs from 1 to 3, with the minimum not above the maximum; keep that order
    // if the defaults change.
    int randomMinFrame = 1, randomMaxFrame = 3, fixedFrame = 1;
    bool isEnableCancelLoadStage = false;
    bool isUseRandomFrame = false;
};

class SquadDebugTools : public BaseDebugTools {
public:
    DebugToolsType Type() const override { return DebugToolsType::Squad; }
    void Init() override {}
    void Dispose() override {}
    std::vector<std::string> GetUserOwnedCharacters() const;
    Shared<SquadTypeInfo> GetSquadTypeInfo(const SquadTypeEnum& squadType) const;
    Shared<SquadInfo> GetActiveSquadInfo(const SquadTypeEnum& squadType) const;
    void SetActiveSquad(const SquadTypeEnum& squadType, int squadIndex);
    bool TryAddCharacterToSquad(const SquadTypeEnum& squadType, int squadIndex, int memberIndex,
                                const std::string& characterId);
    bool TryRemoveCharacterFromSquad(const SquadTypeEnum& squadType, int squadIndex, int memberIndex);
    void UpdateSquad(const SquadTypeEnum& squadType, int squadIndex);
    void UpdateSquadElement(const SquadTypeEnum& squadType, int squadIndex, int bonusElement);

private:
    Ref<GameController> gameController;
    Ref<SquadManager> squadManager;
};

class InventoryDebugTools : public BaseDebugTools {
public:
    static constexpr int EXPIRABLE_ITEM_DEDUCT_AMOUNT = 1;
    // {0} takes the item id and {1} the item detail id; with "potion" and "potion-7" the text
    // starts "WARNING: <potion>" and ends "<potion-7>.". The words "only one item" are fixed text
    // and not filled from EXPIRABLE_ITEM_DEDUCT_AMOUNT, so changing that constant means rewording
    // this too.
    static constexpr char EXPIRABLE_ITEM_DEDUCT_WARNING_MESSAGE[] =
        "WARNING: <{0}> is an expirable item, this tool will deduct only one item with the least remaining time, which "
        "has the item detail id of <{1}>.";

    Event<> EventPlayerInventoryUpdated;

    DebugToolsType Type() const override { return DebugToolsType::Inventory; }
    void Init() override {}
    void Dispose() override {}
    std::vector<std::string> GetAllItemIds() const;
    std::vector<Shared<InventoryModel>> GetPlayerInventoryItems() const;
    // An optional can tell "no warning" from a warning text, and nodiscard makes the compiler
    // complain when the answer is dropped. The current body throws, so neither answer is ever
    // returned.
    [[nodiscard]] std::optional<std::string> HasWarning(const std::string& itemId) const;
    void AddItem(const std::string& itemId, int itemAmount);
    void DeductItem(const std::string& itemId, int itemAmount);

private:
    Ref<UserDataManager> userDataManager;
    std::vector<std::string> allItemIds;
};

class PlayerDebugTools : public BaseDebugTools {
public:
    DebugToolsType Type() const override { return DebugToolsType::Player; }
    void Init() override {}
    void Dispose() override {}
    bool TrySetMockPlayerLevel(int level);
    void DisableMockupPlayerLevel();
    void RefillStamina(int refillCount);
    void RefillDrillsTicket(const DrillsTicketTypeEnum& ticketType, int refillCount);

private:
    Ref<UserDataManager> userDataManager;
    Ref<GameDataManager> gameDataManager;
    Ref<StaminaManager> staminaManager;
    Ref<DrillsTicketManager> drillsTicketManager;
};

class CharacterDebugTools : public BaseDebugTools {
public:
    // None of these events carries an argument: a listener learns that a step started or
    // completed, but has to find out elsewhere which character it concerned.
    Event<> EventUnlockCharacterStarted, EventUnlockCharacterCompleted;
    Event<> EventEnhanceCharacterStarted, EventEnhanceCharacterCompleted;
    Event<> EventUpdateCharacterStarted, EventUpdateCharacterCompleted;

    DebugToolsType Type() const override { return DebugToolsType::Character; }

private:
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<InventoryManager> inventoryManager;
    // Held as the base type, so AddItem and DeductItem are out of reach without a cast to
    // InventoryDebugTools; Type() can confirm the kind first.
    Ref<BaseDebugTools> inventoryDebugTool;
    Ref<CharacterManager> characterManager;
    Ref<CoroutineHelper> coroutineHelper;
};

class TutorialDebugTools : public BaseDebugTools {
public:
    Event<> EventTutorialUpdated;
    Event<bool> EventTutorialSkipped;

    DebugToolsType Type() const override { return DebugToolsType::Tutorial; }
    void Init() override {}
    void Dispose() override {}
    std::vector<std::string> GetCompletedTutorials() const;
    void UpdateTutorial(const std::string& tutorialId, bool isClaimReward, int claimRewardIndex);
    void ShowTutorialSequence(const std::string& tutorialId);
    /// The preset names and the default one.
    std::pair<std::vector<std::string>, std::string> GetSkipPresetNames() const;
    std::string GetSkipIdFromPreset(const std::string& presetName) const;
    void SkipTutorial(const std::string& skipTutorialId);

private:
    Ref<UserDataManager> userDataManager;
    Ref<TutorialManager> tutorialManager;
    Ref<TutorialSequenceHandler> tutorialSequenceHandler;
};

class SkillTestDebugTools : public BaseDebugTools {
public:
    DebugToolsType Type() const override { return DebugToolsType::SkillTest; }

private:
    Ref<GameController> gameController;
};

// Adds nothing to the base except its type value, as do the sound and analytics tools below; their
// Init and Dispose are those of BaseDebugTools.
class SplashArtTestDebugTools : public BaseDebugTools {
public:
    DebugToolsType Type() const override { return DebugToolsType::SplashArt; }
};

class SoundDebugTools : public BaseDebugTools {
public:
    DebugToolsType Type() const override { return DebugToolsType::Sound; }
};

class AnalyticsDebugTools : public BaseDebugTools {
public:
    DebugToolsType Type() const override { return DebugToolsType::Analytics; }
};

class GameplayConditionDebugTools : public BaseDebugTools {
public:
    DebugToolsType Type() const override { return DebugToolsType::GameplayCondition; }
    void Init() override {}
    void Dispose() override {}

private:
    Ref<GameController> gameController;
};

// Both accessors throw, so the graphic setting can be neither read nor changed through this tool.
class OptionDebugTools : public BaseDebugTools {
public:
    DebugToolsType Type() const override { return DebugToolsType::Options; }
    void Init() override {}
    void Dispose() override {}
    GraphicQualityEnum GetCurrentGraphicSetting() const;
    void SetCurrentGraphicSetting(GraphicQualityEnum setting);

private:
    Ref<GraphicSettingsManager> graphicSettingManager;
};

class LootBoxDebugTools : public BaseDebugTools {
public:
    // The map is passed as a const reference, so a handler that needs it after returning has to
    // copy it; copying an entry's Shared keeps that model without copying its contents. The
    // campaign event follows the same rule.
    Event<const Map<std::string, Shared<LootBoxGuaranteeModel>>&> EventGuaranteePoolUpdated;
    Event<const Map<std::string, Shared<LootBoxCampaignInfoModel>>&> EventCampaignPoolUpdated;

    DebugToolsType Type() const override { return DebugToolsType::LootBox; }

private:
    Ref<UserDataManager> userDataManager;
};

class LocalNotificationDebugTools : public BaseDebugTools {
public:
    static constexpr char DEBUG_TITLE[] = "Debug Local Notification";
    // Takes one argument for {0}: formatted with "12:30" it gives "Expected received time :
    // 12:30".
    static constexpr char DEBUG_MESSAGE_FORMAT[] = "Expected received time : {0}";

    DebugToolsType Type() const override { return DebugToolsType::LocalNotification; }
    void Init() override {}
    void Dispose() override {}
    void ScheduleNotification(double delay);

private:
    Ref<TimeManager> timeManager;
    Ref<LocalNotificationManager> localNotificationManager;
};

class SignInDebugTools : public BaseDebugTools {
public:
    DebugToolsType Type() const override { return DebugToolsType::SignIn; }
    void Init() override {}
    void Dispose() override {}

private:
    Ref<GameController> gameController;
};

/// Would start an arena battle against the player's own squads.
class ArenaGameplayDebugTools : public BaseDebugTools {
public:
    static constexpr char DEBUG_ARENA_SESSION[] = "debug-arena-session";
    static constexpr char DEBUG_ENEMY_CODE[] = "debug-arena-enemy-code";
    static constexpr char DEBUG_ENEMY_NAME[] = "debug-enemy-name";
    static constexpr int DEBUG_ENEMY_XP = 0;
    static constexpr int DEBUG_ENEMY_RANK = 1000;
    static constexpr char DEBUG_ARENA_CAMPAIGN[] = "debug-arena-campaign";
    static constexpr int DEBUG_HIGHEST_RANK = 1000;
    static constexpr char DEBUG_ARENA_CHANNEL[] = "debug-arena-channel";

    DebugToolsType Type() const override { return DebugToolsType::Arena; }
    /// Takes the services it needs; it does not mark itself initialised.
    void Init() override;
    void Dispose() override;
    // Ignores the squad type and the number and returns without throwing, whether or not Init has
    // found the services.
    void StartLocalArenaGameplayByPlayerSquads(const SquadTypeEnum&, int) {}

    // True as soon as one handle is set, so false means that all five are empty, the state that
    // Dispose leaves. That makes it the test for a complete release.
    bool HoldsServices() const {
        return arenaManager || userDataManager || squadManager || gameModeManager || gameController;
    }
    // True only when none of the five is missing, which makes it the test for a complete Init; a
    // partly filled tool passes HoldsServices() but not this.
    bool HoldsAllServices() const {
        return arenaManager && userDataManager && squadManager && gameModeManager && gameController;
    }

private:
    // A handle added here also belongs in Init, in Dispose and in both Holds methods, or their
    // answers no longer cover the whole tool.
    Ref<ArenaManager> arenaManager;
    Ref<UserDataManager> userDataManager;
    Ref<SquadManager> squadManager;
    Ref<GameModeManager> gameModeManager;
    Ref<GameController> gameController;
};

} // namespace pellinor
