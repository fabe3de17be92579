#pragma once

#include "engine/core/guid.h"
#include "game/combat/battle/cutscene_play_mode_enum.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/skill_user.h"
#include "game/combat/presentation/pause/gameplay_pause_state_type_enum.h"
#include "game/combat/presentation/widgets/ui_character_flash_skill_panel.h"
#include "game/combat/presentation/widgets/ui_gameplay_canvas.h"
#include "game/combat/presentation/widgets/ui_main_combat.h"
#include "game/services/assets/asset_manager.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

class AssetManager;
class GameDataManager;
class GameplayController;
class UIPausePopupPanel;
class UIPopupContainer;
struct BaseSquadInfo;
struct MachinaSkillStatusModel;
struct UIMachinaSkillButtonModel;

/// What the combat page needs before the battle's characters exist: the squad's ids in slot order, empty strings for
/// empty places.
struct RequiredComponentDataContainer {
    std::vector<std::string> Characters;
};

/// Drives the main combat screen for the battle states: loads its canvases and page, fills it from the battle, relays
/// its buttons and those of the pause popup, and hides, shows and unloads it.
class MainCombatVisualizer : public Object {
public:
    static constexpr std::string_view GAMEPLAY_SKILL_GUAGE_TYPE = "gameplay";
    static constexpr float HIDE_UI_DELAY = 1;
    static constexpr float HIDE_STAGE_NAME_DELAY = 1;
    static constexpr int SQUAD_MAX_BONDS = 2;

    Event<> EventPauseButtonClicked;
    Event<> EventAutoButtonClicked;
    Event<CombatSpeedLevel> EventCombatSpeedLevelUpdated;
    Event<> EventFlashSkillBlockerClicked;
    Event<> EventSkipCutsceneButtonClicked;
    Event<> EventPopupBackgroundButtonClicked;
    Event<GameplayPauseStateTypeEnum> EventPausePopupTabClicked;
    Event<> EventPausePopupCloseButtonClicked;
    Event<> EventPausePopupResumeButtonClicked;
    Event<> EventPausePopupRestartButtonClicked;
    Event<> EventPausePopupForfeitButtonClicked;

    void Init();
    void Dispose();

    /// `onLoadFailed` comes when a canvas or the page cannot be loaded, after the failure is logged.
    void LoadUIMainCombat(RequiredComponentDataContainer dataContainer, Callback<Ref<UIMainCombat>> onLoadCompleted,
                          Callback<> onLoadFailed = {});
    /// Logs when the page is not there yet.
    Ref<UIMainCombat> GetUIMainCombat() const;
    void UnloadUIMainCombat();
    bool HasUIMainCombat() const { return hasUIMainCombat; }

    void InitFlashSkillPanel(const BaseSquadInfo& activeSquad, const CharacterList& playableCharacters,
                             bool isFlashSkillLocked);
    void InitPopupPanel();
    void InitTimer(float timeLimit);
    void InitSettingGroupPanel(bool isAutoButtonLocked, bool isAutoEnabled, bool isPauseButtonLocked,
                               bool isSpeedButtonLocked, CombatSpeedLevel currentCombatSpeed);
    void InitSkipCutsceneButton(bool isLocked, CutscenePlayModeEnum currentCutscenePlayMode);
    void SetStageName(const std::string& localizationKey, const std::vector<std::string>& localizationParams);
    void SetSongInformation(const std::string& soundId);
    void PopulateMachinaSkill(bool isMachinaWheelEnable, int currentMachinaPoint, int maxMachinaPoint,
                              const std::vector<MachinaSkillStatusModel>& statusModels);

    void SetRemainingEnemyText(const std::string& text);
    void UpdateEnergy(const std::string& characterID, float energy, float cost);
    void SetCharacterDead(const std::string& characterID);
    void UpdateGameSpeed(CombatSpeedLevel level);
    void UpdateAutoButtonEnableStatus(bool isEnableAuto);
    void UpdatePauseButtonEnabled(bool isEnabled);
    void UpdateSkipCutsceneButtonStatus(CutscenePlayModeEnum mode);
    void UpdateMachinaSkill(int currentMachinaPoint, const std::vector<MachinaSkillStatusModel>& statusModels);
    void UpdateMachinaSkillCooldownTimer(const std::string& machinaSkillId, float cooldownLeft);
    void ShowMachinaSkillPanel();
    void HideMachinaSkillPanel();
    void SetMachinaSkillPanelDisableStatus(bool isDisable);
    void ShowCancelSkillButton();
    void HideCancelSkillButton();
    void SetFlashSkillCharacterInputStatus(const std::string& characterId, bool isActive);
    void SetMachinaSkillCharacterInputStatus(Guid characterUId, bool isActive);
    void ShowUIComponents();
    void HideUIComponents();
    void HideStageData();
    void DisableUIMainCombatInteractable();
    void HideUIMainCombatPanel();
    /// Plays only once for each loaded page; the callback comes only after a played sequence.
    Routine StartStageUISequenceRoutine(Callback<> onStartUISequenceFinished);
    /// A start sequence cut short (its routine stopped when combat was left for a pause or a cut-scene) leaves the
    /// screen part shown; this sets it whole at once, without the callback. It does nothing when no sequence was
    /// started for the page or the started one played out.
    void FinishStageUISequenceAtOnce();
    Routine HideUIMainCombatRoutine(Callback<> onHideUICompleted);

    void OpenPausePopup();
    void ClosePausePopup();
    void ShowPausePopupButtonGroup();
    void HidePausePopupButtonGroup();
    void UpdatePausePopupAutoMachinaStatusIcon(bool isOn);
    void ResetPausePopupTabState(GameplayPauseStateTypeEnum tabState);
    void UpdateRestartButtonEnable(bool isEnabled);

    Ref<pellinor::UIPausePopupPanel> UIPausePopupPanel() const { return uiPausePopupPanel; }
    Ref<UIGameplayCanvas> GameplayCanvas() const { return uiGameplayCanvas.Get(); }
    bool HasStartUICombatSequence() const { return hasStartUICombatSequence; }
    /// The gauge loaded for a character, if any.
    [[nodiscard]] Ref<UISkillGaugeIcon> TryGetSkillGauge(const std::string& characterId) const;

private:
    /// Closes the combat screen and its canvases, whether or not it has arrived.
    void ReleaseUIMainCombat();
    Routine LoadMainCombatProcess(RequiredComponentDataContainer dataContainer,
                                  Callback<Ref<UIMainCombat>> onLoadCompleted, Callback<> onLoadFailed);
    Routine LoadCanvasProcess();
    Routine LoadSkillGuages(std::string type, std::vector<std::string> characters,
                            std::vector<Ref<UICharacterFlashSkill>> icons);
    std::vector<std::optional<UICharacterFlashSkillParams>>
    GetUICharacterFlashSkillParams(const std::vector<std::string>& characters) const;
    std::vector<std::optional<bool>> GetBondInfo(const BaseSquadInfo& squad) const;
    std::optional<UIMachinaSkillButtonModel>
    TryCreateMachinaSkillButtonModel(const MachinaSkillStatusModel& status) const;
    void OnCanvasLoadFailed();
    void OnMainCombatPageFailed();
    void Subscribe();
    void Unsubscribe();

    Ref<AssetManager> assetManager;
    Ref<GameDataManager> gameDataManager;
    Ref<GameplayController> gameplayController;
    PageHandle<UIMainCombat> uiMainCombat;
    bool hasUIMainCombat = false;
    bool isLoadingMainCombat = false;
    bool hasLoadFailed = false;
    Ref<UIPopupContainer> popupContainer;
    Ref<pellinor::UIPausePopupPanel> uiPausePopupPanel;
    PageHandle<UIGameplayCanvas> uiGameplayCanvas;
    PageHandle<UIGameplayOverlayCanvas> uiGameplayOverlayCanvas;
    RoutineSlot loadMainCombatRoutine;
    bool hasStartUICombatSequence = false;
    bool hasFinishedUICombatSequence = false;
    /// By gauge type and character id, joined by a colon.
    Map<std::string, Shared<AssetObjectHandle>> skillGuageLookUp;
    Subscriptions subscriptions;
};

} // namespace pellinor
