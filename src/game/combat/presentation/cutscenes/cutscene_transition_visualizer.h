#pragma once

#include <deque>

#include "game/backend/enums/character_enums.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/widgets/ui_machina_cutin_panel.h"
#include "game/combat/presentation/widgets/ui_transition_overlay_canvas.h"
#include "game/foundation/logging.h"
#include "game/services/assets/asset_manager.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

class BaseCharacterController;
class GameDataManager;
class VFXContainer;
struct SkillData;
struct MachinaSkillData;

/// The effect that lands on a target after a cut-scene; a greater value wins when one target gets several.
enum class PostCutsceneVFXTypeEnum { None = -1, Debuff = 0, Buff = 1, Damage = 2, Heal = 3 };

struct VFXTargetCharacterInfoModel {
    std::string VFXAssetName;
    PostCutsceneVFXTypeEnum VFXType = PostCutsceneVFXTypeEnum::None;
    int DisplayPriority = 0;
};

/// The one effect chosen for each target of a cut-scene.
struct VFXTargetCharactersModel {
    Map<Ref<BaseCharacterController>, VFXTargetCharacterInfoModel> VFXTargetCharacterInfos;

    Map<Ref<BaseCharacterController>, std::string> GetTargetCharacterVFXPathsByType(PostCutsceneVFXTypeEnum type) const;
};

/// Everything shown around a skill cut-scene except the cut-scene itself: the overlay with its default transition,
/// the caster's cut-in with a cross-skill partner, the highlight on the caster, the effects that land on the targets
/// afterwards, and the enemy alert and introduction.
///
///     visualizer->PlaySkillCutinTransition(caster, skillData, partner);
///     visualizer->HideSkillCutinTransition(Bind(this, &State::OnCutinHidden));
class CutsceneTransitionVisualizer : public Object {
public:
    static constexpr GameplayFactionEnum LEFT_PANEL_FACTION = GameplayFactionEnum::Player;
    static constexpr std::string_view ENEMY_POSTCUTSCENE_DAMAGE_VFX_ASSET_PATH =
        "PostCutscene_SkillTarget_Damage_Enemy";
    static constexpr std::string_view USER_CHARACTER_VFX_ASSET_PATH = "Vfx_Skip_Cutscene_Character";
    static constexpr std::string_view MACHINA_USER_VFX_ASSET = "MachinaSkillUserVFX";
    static constexpr std::string_view MACHINA_TARGET_VFX_ASSET = "MachinaSkillTargetVFX";

    /// One result of a cut-scene, with the owner of the skill it belongs to and that skill's display priority.
    struct VFXTargetActionResultInfoModel {
        Guid OwnerId;
        Shared<SkillActionResultModel> ActionResult;
        int DisplayPriority = 0;
    };

    void Init();
    void Dispose();
    void Restart();

    /// Once per battle; `onFailed` when the page cannot come.
    void LoadTransitionOverlayCanvas(Callback<> onLoaded, Callback<> onFailed = {});
    void LoadContentAssets(const Set<std::string>& characterIds);
    bool IsLoadContentAssetsCompleted() const;

    void SetTransitionSpeed(float speed);
    void SetVfxSpeed(float speed);
    void UpdateLogic(float deltaTime);

    void PlayDefaultCutsceneTransition();
    Routine WaitTransitionFinishRoutine();
    float GetStartCrossSkillCutinOffset() const;
    float GetPostSkipCutsceneCutinDuration() const;
    float GetPostSkipCutsceneCutoutDuration() const;

    void PlaySkillCutinTransition(BaseCharacterController* skillUser, const Shared<SkillData>& skillData,
                                  BaseCharacterController* crossSkillUser);
    void HideSkillCutinTransition(Callback<> callback);
    void PlaySkillUserCharacterVFX(BaseCharacterController* skillUser);

    static VFXTargetCharactersModel
    GetVFXTargetCharacters(const CharacterSkillCutsceneManager::SkillActionResultLookupMap& results);
    void PlayPostCutsceneTargetVfxs(const Map<Ref<BaseCharacterController>, std::string>& targets);

    /// Queues the skill's cut-in; the queue shows one after another, each once the one before has slid out.
    void PlayMachinaCutinSequence(ElementTypeEnum userElement, GameplayFactionEnum userFaction,
                                  const Shared<MachinaSkillData>& skillData);
    void PlayMachinaSkillVfxs(BaseCharacterController* user, const CharacterList& targets);

    void ShowAlert();
    void HideAlert();
    void SetAlertSpeed(float speed);
    void ShowEnemyIntro(const std::string& characterId);
    void PlayDangerTag();
    void HideEnemyIntro();

    Ref<UITransitionOverlayCanvas> Overlay() const { return transitionOverlayCanvas.Get(); }
    int LivingMachinaVfxCount() const { return static_cast<int>(machinaSkillVfxs.size()); }
    int QueuedMachinaCutinCount() const { return static_cast<int>(machinaCutinModelQueue.size()); }
    bool IsPlayingMachinaCutins() const { return machinaCutinRoutine.IsRunning(); }

private:
    Logger Log() const { return {"{0}: ", ClassName()}; }
    std::optional<UISkillCutinPanelModel> ConvertToUISkillCutinPanelModel(const BaseCharacterController& user,
                                                                          const SkillData& skillData,
                                                                          BaseCharacterController* partner) const;
    std::optional<UICrossSkillCutinCharacterPanelModel>
    ConvertToUICrossSkillCutinCharacterPanelModel(BaseCharacterController* partner) const;
    void LoadPostCutsceneVfx(std::string_view assetName);
    void PlayVfxOnCharacter(const AssetComponentHandle<VFXContainer>& effect, BaseCharacterController& character,
                            std::vector<Ref<VFXContainer>>& living, bool isAtModelCenter = true);
    void OnPostCutsceneVfxLifetimeEnded(VFXContainer* vfx);
    void OnMachinaSkillVfxLifetimeEnded(VFXContainer* vfx);
    Routine MachinaCutinRoutine();
    void ClearLivingVfxs();
    void UnloadOverlay();
    Ref<UIEnemyEncounterPanel> EncounterPanelOrLog(std::string_view operation) const;

    Ref<AssetManager> assetManager;
    Ref<GameDataManager> gameDataManager;
    PageHandle<UITransitionOverlayCanvas> transitionOverlayCanvas;
    float transitionSpeed = 1;
    float vfxSpeed = 1;
    InstanceHandle<VFXContainer> skillUserCharacterVFX;
    bool isSkillUserCharacterVFXInitialized = false;
    Map<std::string, InstanceHandle<UISkillCutinCharacterPanel>> skillCutinAssetLookup;
    std::optional<Map<std::string, Shared<AssetComponentHandle<VFXContainer>>>> postCutsceneTargetVfxAssetByAssetName;
    std::vector<Ref<VFXContainer>> postCutsceneTargetVfxs;
    Shared<AssetComponentHandle<VFXContainer>> machinaSkillUserVfxAsset;
    Shared<AssetComponentHandle<VFXContainer>> machinaSkillTargetVfxAsset;
    std::vector<Ref<VFXContainer>> machinaSkillVfxs;
    std::deque<UIMachinaCutinPanelModel> machinaCutinModelQueue;
    RoutineSlot machinaCutinRoutine;
    bool isMachinaCutinHidden = false;
};

} // namespace pellinor
