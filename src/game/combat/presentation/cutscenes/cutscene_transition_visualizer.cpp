/*
 * Shows what surrounds a skill cut-scene: the overlay with cut-in panels and enemy encounter
 * alerts, the highlight on the skill user, and the effects left on targets. Assets are requested
 * up front and polled for completion, and most play calls then do nothing or log if their piece is
 * not there. Target effects follow a path of their own: action results are reduced to one effect
 * per target, rented from a loaded template, and tracked in a list until their lifetime ends.
 * Machina cut-ins pass through a queue served by one coroutine. Restart clears what is on screen
 * but keeps the loaded assets, while Dispose gives those up too.
 */
#include "game/combat/presentation/cutscenes/cutscene_transition_visualizer.h"

#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/status/status_effect_params.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/presentation/effects/vfx_container.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/data/enums/status_effect_enums.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

// Filters the one-effect-per-target table by type. The result has the shape
// PlayPostCutsceneTargetVfxs takes, so a caller can play one type at a time.
Map<Ref<BaseCharacterController>, std::string>
VFXTargetCharactersModel::GetTargetCharacterVFXPathsByType(PostCutsceneVFXTypeEnum type) const {
    Map<Ref<BaseCharacterController>, std::string> paths;
    for (const auto& [target, info] : VFXTargetCharacterInfos)
        if (info.VFXType == type)
            paths[target] = info.VFXAssetName;
    return paths;
}

void CutsceneTransitionVisualizer::Init() {
    assetManager = SharedContext::Get<AssetManager>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    skillCutinAssetLookup.clear();
    postCutsceneTargetVfxs.clear();
}

// The queue goes too: a cut-in of the attempt before must not show in the next.
void CutsceneTransitionVisualizer::Restart() {
    ClearLivingVfxs();
    // The routine is stopped before its queue is emptied, and the overlay goes last because the
    // routine shows its panel on it.
    machinaCutinRoutine.Stop();
    machinaCutinModelQueue.clear();
    UnloadOverlay();
}

// Restart comes first so that rented effects are released before the handles holding their
// templates.
void CutsceneTransitionVisualizer::Dispose() {
    Restart();
    if (postCutsceneTargetVfxAssetByAssetName)
        for (const auto& [name, handle] : *postCutsceneTargetVfxAssetByAssetName)
            handle->Release();
    postCutsceneTargetVfxAssetByAssetName.reset();
    for (Shared<AssetComponentHandle<VFXContainer>>* machina :
         {&machinaSkillUserVfxAsset, &machinaSkillTargetVfxAsset}) {
        if (*machina)
            (*machina)->Release();
        *machina = nullptr;
    }
    for (auto& [id, panel] : skillCutinAssetLookup)
        panel.Release();
    skillCutinAssetLookup.clear();
    // The highlight has to be disposed while the handle still holds it; after Release there would
    // be no instance to reach.
    if (const Ref<VFXContainer> highlight = skillUserCharacterVFX.Get())
        highlight->Dispose();
    skillUserCharacterVFX.Release();
    isSkillUserCharacterVFXInitialized = false;
    assetManager = nullptr;
    gameDataManager = nullptr;
    transitionSpeed = 1;
}

void CutsceneTransitionVisualizer::LoadTransitionOverlayCanvas(Callback<> onLoaded, Callback<> onFailed) {
    // A canvas that is held makes this a no-op with a warning: neither callback of the second call
    // runs, so a caller must not wait on them.
    if (transitionOverlayCanvas.IsHeld()) {
        Log().Warning("LoadTransitionOverlayCanvas: Load method is already called.");
        return;
    }
    transitionOverlayCanvas.Load(
        UIPageEnum::TransitionOverlayCanvas,
        Bind(this,
             [this, onLoaded] {
                 transitionOverlayCanvas->Init();
                 // Applies a speed that was set before the canvas existed; SetTransitionSpeed
                 // could only store it then.
                 transitionOverlayCanvas->SetTransitionSpeed(transitionSpeed);
                 if (onLoaded)
                     onLoaded();
             }),
        Bind(this, [this, onFailed] {
            Log().Error("LoadTransitionOverlayCanvas: Loaded page is not of type <UITransitionOverlayCanvas>.");
            if (onFailed)
                onFailed();
        }));
}

// After this the overlay calls fall back to their no-canvas behaviour until
// LoadTransitionOverlayCanvas is called again.
void CutsceneTransitionVisualizer::UnloadOverlay() {
    transitionOverlayCanvas.DisposeAndRelease();
}

// Keyed by asset name, so elements or status effects that share an effect load it once. The lookup
// and the asset manager must exist already; LoadContentAssets sees to both before calling.
void CutsceneTransitionVisualizer::LoadPostCutsceneVfx(std::string_view assetName) {
    if (assetName.empty() || postCutsceneTargetVfxAssetByAssetName->contains(std::string(assetName)))
        return;
    (*postCutsceneTargetVfxAssetByAssetName)[std::string(assetName)] =
        assetManager->LoadComponentAsync<VFXContainer>(std::string(assetName));
}

// Repeated calls load only what is missing, so a restart reuses what the first attempt loaded.
void CutsceneTransitionVisualizer::LoadContentAssets(const Set<std::string>& characterIds) {
    if (!assetManager)
        return;
    if (!postCutsceneTargetVfxAssetByAssetName) {
        // Created before the first LoadPostCutsceneVfx call, which reads it. Its presence also
        // marks the post-cut-scene effects as requested, so later calls skip this block.
        postCutsceneTargetVfxAssetByAssetName.emplace();
        for (const ElementTypeEnum element : ElementTypeEnum::Members())
            LoadPostCutsceneVfx(element->PostCutsceneDamageTargetVFXAssetName);
        for (const StatusEffectTypeEnum type : StatusEffectTypeEnum::Members())
            LoadPostCutsceneVfx(type->PostCutsceneTargetVFXAssetName);
        LoadPostCutsceneVfx(ENEMY_POSTCUTSCENE_DAMAGE_VFX_ASSET_PATH);
    }
    if (!machinaSkillUserVfxAsset)
        machinaSkillUserVfxAsset = assetManager->LoadComponentAsync<VFXContainer>(std::string(MACHINA_USER_VFX_ASSET));
    if (!machinaSkillTargetVfxAsset)
        machinaSkillTargetVfxAsset =
            assetManager->LoadComponentAsync<VFXContainer>(std::string(MACHINA_TARGET_VFX_ASSET));
    // The set of panels is fixed by the call that first fills the lookup; Dispose or Init empties
    // it again. Characters without a panel asset are left out, and ConvertToUISkillCutinPanelModel
    // later reports them when a cut-in is wanted.
    if (!characterIds.empty() && skillCutinAssetLookup.empty() && gameDataManager) {
        for (const std::string& id : characterIds) {
            const Shared<BaseCharacterAssetData> asset = gameDataManager->TryGetCharacterAssetData(id);
            if (!asset || asset->SkillCutinPanelAssetName.empty())
                continue;
            InstanceHandle<UISkillCutinCharacterPanel>& panel = skillCutinAssetLookup[id];
            // The id is captured by value because the callback may run long after this loop. A
            // loaded panel is disabled immediately so that it does not show before its cut-in.
            panel.Load(LoadSource::Instance(asset->SkillCutinPanelAssetName, nullptr), Bind(this, [this, id] {
                           if (const Ref<UISkillCutinCharacterPanel> loaded = skillCutinAssetLookup[id].Get())
                               loaded->Disable();
                       }));
        }
    }
    if (!skillUserCharacterVFX.IsHeld()) {
        skillUserCharacterVFX.Load(LoadSource::Instance(std::string(USER_CHARACTER_VFX_ASSET_PATH), nullptr),
                                   Bind(this,
                                        [this] {
                                            skillUserCharacterVFX->Init();
                                            skillUserCharacterVFX->Stop();
                                            // Set last, after Init and Stop, because
                                            // PlaySkillUserCharacterVFX takes this flag as proof
                                            // that the highlight is ready to play.
                                            isSkillUserCharacterVFXInitialized = true;
                                        }),
                                   Bind(this, [this] {
                                       Log().Error(
                                           "LoadSkillUserCharacterVFX: Fail to get VFX instance with name <{}>.",
                                           USER_CHARACTER_VFX_ASSET_PATH);
                                   }));
    }
}

// False until LoadContentAssets has created the lookup, so polling too early does not pass for
// finished. Panels and the highlight are tested for no longer loading rather than for success, so
// a failed one does not block the battle.
bool CutsceneTransitionVisualizer::IsLoadContentAssetsCompleted() const {
    if (!postCutsceneTargetVfxAssetByAssetName)
        return false;
    for (const auto& [name, handle] : *postCutsceneTargetVfxAssetByAssetName)
        if (!handle->IsDone())
            return false;
    if (!machinaSkillUserVfxAsset || !machinaSkillUserVfxAsset->IsDone() || !machinaSkillTargetVfxAsset ||
        !machinaSkillTargetVfxAsset->IsDone())
        return false;
    for (const auto& [id, panel] : skillCutinAssetLookup)
        if (panel.IsLoading())
            return false;
    return !skillUserCharacterVFX.IsLoading();
}

// Stored even without a canvas, for the load callback and for the timing of machina cut-ins.
void CutsceneTransitionVisualizer::SetTransitionSpeed(float speed) {
    transitionSpeed = speed;
    if (transitionOverlayCanvas)
        transitionOverlayCanvas->SetTransitionSpeed(speed);
}

// Changes the effects now playing, and the stored value is used for those started later by
// PlayVfxOnCharacter and PlaySkillUserCharacterVFX.
void CutsceneTransitionVisualizer::SetVfxSpeed(float speed) {
    vfxSpeed = speed;
    for (const std::vector<Ref<VFXContainer>>* living : {&postCutsceneTargetVfxs, &machinaSkillVfxs})
        for (const Ref<VFXContainer>& vfx : *living)
            if (vfx)
                vfx->SetSpeed(speed);
}

// From the last to the first: an effect whose lifetime ends leaves the list during the call.
void CutsceneTransitionVisualizer::UpdateLogic(float deltaTime) {
    for (std::vector<Ref<VFXContainer>>* living : {&postCutsceneTargetVfxs, &machinaSkillVfxs}) {
        for (std::size_t i = living->size(); i-- > 0;) {
            // One update may remove more than one entry. With three effects, if the call for index
            // 2 leaves a single entry, index 1 is out of range and skipped, and index 0 still gets
            // its update.
            if (i >= living->size())
                continue;
            // A copy, not a reference: the lifetime handler can erase this entry during the call,
            // which would leave a reference dangling.
            const Ref<VFXContainer> vfx = (*living)[i];
            if (vfx)
                vfx->UpdateLogic(deltaTime);
        }
    }
}

void CutsceneTransitionVisualizer::PlayDefaultCutsceneTransition() {
    if (transitionOverlayCanvas)
        transitionOverlayCanvas->PlayDefaultCutin(transitionSpeed);
}

// Finishes at once without an overlay, so a sequence waiting for the transition goes on.
Routine CutsceneTransitionVisualizer::WaitTransitionFinishRoutine() {
    if (const Ref<UITransitionOverlayCanvas> overlay = transitionOverlayCanvas.Get())
        co_await overlay->WaitDefaultCutinFinishRoutine();
}

// The canvas supplies its own timing; the constant here, as in the two getters below, keeps the
// sequence timed when no canvas is loaded.
float CutsceneTransitionVisualizer::GetStartCrossSkillCutinOffset() const {
    return transitionOverlayCanvas ? transitionOverlayCanvas->StartCrossSkillCutinOffset() : 0.75f;
}

float CutsceneTransitionVisualizer::GetPostSkipCutsceneCutinDuration() const {
    return transitionOverlayCanvas ? transitionOverlayCanvas->PostSkipCutsceneCutinDuration() : 0.25f;
}

float CutsceneTransitionVisualizer::GetPostSkipCutsceneCutoutDuration() const {
    return transitionOverlayCanvas ? transitionOverlayCanvas->PostSkipCutsceneCutoutDuration() : 0.67f;
}

// A missing user is logged as an error, while missing skill data or a missing overlay skips the
// cut-in silently. The panel is populated before it is shown, so it does not appear with old
// content.
void CutsceneTransitionVisualizer::PlaySkillCutinTransition(BaseCharacterController* skillUser,
                                                            const Shared<SkillData>& skillData,
                                                            BaseCharacterController* crossSkillUser) {
    if (!skillUser) {
        Log().Error("PlaySkillCutinTransition: Skill user can't be null.");
        return;
    }
    if (!skillData || !transitionOverlayCanvas)
        return;
    const std::optional<UISkillCutinPanelModel> model =
        ConvertToUISkillCutinPanelModel(*skillUser, *skillData, crossSkillUser);
    if (!model)
        return;
    transitionOverlayCanvas->PopulateSkillCutin(*model);
    transitionOverlayCanvas->ShowSkillCutin();
}

// Gathers all the overlay needs for one cut-in, or nothing if the skill is passive or the user's
// panel was not loaded. A missing partner, or missing art, still gives a model.
std::optional<UISkillCutinPanelModel> CutsceneTransitionVisualizer::ConvertToUISkillCutinPanelModel(
    const BaseCharacterController& user, const SkillData& skillData, BaseCharacterController* partner) const {
    if (skillData.SkillType() == CharacterSkillTypeEnum::Passive) {
        Log().Error("{}: Localization name of <{}> is not supported. If this skill type is needed, please update this "
                    "method by using <CharacterSkillLocalizationHelper> instead.",
                    "ConvertToUISkillCutinPanelModel", skillData.SkillType().Value());
        return std::nullopt;
    }
    const std::string id = user.GetGameDataID();
    const auto found = skillCutinAssetLookup.find(id);
    // A panel that is still loading is null here as well and ends in the same error as one never
    // requested.
    const Ref<UISkillCutinCharacterPanel> panel = found != skillCutinAssetLookup.end() ? found->second.Get() : nullptr;
    if (!panel) {
        Log().Error("ConvertToUISkillCutinPanelModel: Fail to find character cut-in panel for character Id <{}>.", id);
        return std::nullopt;
    }
    // The partner's part stays empty for skills without a partner. Flash and cross skills have a
    // label of their own, and any other type gets the general skill label.
    UISkillCutinCharacterPanelModel model{
        .LocalizedSkillNameString = LocalizationHelper::GetLocalizedString(skillData.LocalizationName),
        .IsLeftPanel = user.GameplayFaction() == LEFT_PANEL_FACTION,
        .CrossSkillCutinModel = ConvertToUICrossSkillCutinCharacterPanelModel(partner),
        .CasterElementType = user.GetElement(0),
        .LocalizedSkillTypeString = LocalizationHelper::GetLocalizedString(
            skillData.SkillType() == CharacterSkillTypeEnum::Flash   ? "combat/cutin/flash-skill"
            : skillData.SkillType() == CharacterSkillTypeEnum::Cross ? "combat/cutin/cross-skill"
                                                                     : "combat/cutin/skill")};
    // Cut-in art exists for playable characters, so it is tried first; others fall back to their
    // icon. If neither record is found, the names keep their defaults.
    if (const Shared<PlayableCharacterAssetData> art =
            gameDataManager ? gameDataManager->TryGetPlayableCharacterAssetData(id) : nullptr) {
        model.CasterCutinAtlasName = art->SkillCutinAtlasName;
        model.CasterCutinSpriteName = art->SkillCutinSpriteName;
    } else if (const Shared<BaseCharacterAssetData> asset =
                   gameDataManager ? gameDataManager->TryGetCharacterAssetData(id) : nullptr) {
        model.CasterCutinAtlasName = asset->CharacterIconAtlas;
        model.CasterCutinSpriteName = asset->CharacterIconName;
    }
    return UISkillCutinPanelModel{.CharacterPanel = panel, .CharacterPanelModel = std::move(model)};
}

// A failure here empties just the partner's part: the caster's cut-in is still built and shown. No
// partner is the ordinary case and is not logged.
std::optional<UICrossSkillCutinCharacterPanelModel>
CutsceneTransitionVisualizer::ConvertToUICrossSkillCutinCharacterPanelModel(BaseCharacterController* partner) const {
    if (!partner || !gameDataManager)
        return std::nullopt;
    const std::string id = partner->GetGameDataID();
    const Shared<PlayableCharacterAssetData> asset = gameDataManager->TryGetPlayableCharacterAssetData(id);
    if (!asset) {
        Log().Error("ConvertToUICrossSkillCutinCharacterPanelModel: Fail to find playable character data of character "
                    "with Id <{}>.",
                    id);
        return std::nullopt;
    }
    // The partner's cross skill is the one its controller was built with, at its current quality.
    const auto* player = dynamic_cast<const PlayerCharacterController*>(partner);
    // A partner that is not a player character, or one without a cross skill controller, yields
    // null and ends in the error below.
    const Shared<CrossSkillData> cross =
        player && player->GetCrossSkillController() ? player->GetCrossSkillController()->GetCrossSkillData() : nullptr;
    if (!cross) {
        Log().Error(
            "ConvertToUICrossSkillCutinCharacterPanelModel: Fail to find cross skill data of character with Id <{}>.",
            id);
        return std::nullopt;
    }
    return UICrossSkillCutinCharacterPanelModel{.CutinAtlasName = asset->SkillCutinAtlasName,
                                                .CutinSpriteName = asset->SkillCutinSpriteName,
                                                .ElementType = partner->GetElement(0),
                                                .LocalizedSkillNameString =
                                                    LocalizationHelper::GetLocalizedString(cross->LocalizationName)};
}

// The callback is called with or without a canvas, so the caller can continue its sequence from
// it: immediately when there is nothing to hide, otherwise when the hide has finished.
void CutsceneTransitionVisualizer::HideSkillCutinTransition(Callback<> callback) {
    if (!transitionOverlayCanvas) {
        if (callback)
            callback();
        return;
    }
    // Captured so that the callback clears the canvas that was hidden, even if the handle has
    // since been released or refilled. Clearing waits for the end of the hide because the content
    // is visible until then.
    const Ref<UITransitionOverlayCanvas> overlay = transitionOverlayCanvas.Get();
    transitionOverlayCanvas->HideSkillCutin(Bind(this, [overlay, callback] {
        if (overlay)
            overlay->DepopulateSkillCutin();
        if (callback)
            callback();
    }));
}

void CutsceneTransitionVisualizer::PlaySkillUserCharacterVFX(BaseCharacterController* skillUser) {
    if (!skillUser || !skillUser->VFXController()) {
        Log().Error("PlaySkillUserCharacterVFX: Fail to play VFX due to some component is missing.");
        return;
    }
    const Ref<VFXContainer> highlight = skillUserCharacterVFX.Get();
    if (!highlight || !isSkillUserCharacterVFXInitialized)
        return;
    // There is one highlight instance, moved to whoever uses a skill, so a new call takes it away
    // from the previous user. The speed is set on each play because SetVfxSpeed does not reach the
    // highlight.
    highlight->GetTransform()->SetPosition(skillUser->VFXController()->ModelSmoothCenterPosition());
    highlight->SetSpeed(vfxSpeed);
    highlight->Play();
}

namespace {

// The defaults, no type and no name, mean that a result calls for no effect.
struct VFXChoice {
    PostCutsceneVFXTypeEnum type = PostCutsceneVFXTypeEnum::None;
    std::string assetName;
};

// Picks the effect by the kind of result. Healing gives a type without an asset name. Damage from
// an enemy uses one fixed asset whatever its element; other damage uses the asset of the
// attacker's first element. For example, an enemy's hit gives Damage with the fixed path, while a
// hit with no known attacker gives Damage with whatever the NONE element provides.
VFXChoice GetVFXAssetPathAndVFXType(const Shared<SkillActionResultModel>& result) {
    if (result.As<BaseHealActionResultModel>())
        return {PostCutsceneVFXTypeEnum::Heal, ""};
    if (const auto damage = result.As<BaseSingleTargetDamageResultModel>()) {
        const Ref<ISkillUser> attacker = damage->AttackResultModel ? damage->AttackResultModel->AttackUser : nullptr;
        if (attacker && attacker->GetGameplayFaction() == GameplayFactionEnum::Enemy)
            return {PostCutsceneVFXTypeEnum::Damage,
                    std::string(CutsceneTransitionVisualizer::ENEMY_POSTCUTSCENE_DAMAGE_VFX_ASSET_PATH)};
        const ElementTypeEnum element = attacker ? attacker->GetElement(0) : ElementTypeEnum::NONE;
        return {PostCutsceneVFXTypeEnum::Damage,
                element ? std::string(element->PostCutsceneDamageTargetVFXAssetName) : std::string()};
    }
    if (const auto effect = result.As<ApplyStatusEffectResultModel>()) {
        const Shared<BaseStatusEffectParam>& param = effect->StatusEffectResultModel.StatusEffectParam;
        // A missing parameter is treated as a negative effect. Below, Positive becomes a buff and
        // any other type a debuff.
        const StatusEffectTypeEnum type = param ? param->Type : StatusEffectTypeEnum::Negative;
        return {type == StatusEffectTypeEnum::Positive ? PostCutsceneVFXTypeEnum::Buff
                                                       : PostCutsceneVFXTypeEnum::Debuff,
                type ? std::string(type->PostCutsceneTargetVFXAssetName) : std::string()};
    }
    return {};
}

} // namespace

// Works in two steps: it flattens the results of all skills, extra ones included, into one list
// tagged with owner and priority, then walks that list and keeps one effect per target.
VFXTargetCharactersModel CutsceneTransitionVisualizer::GetVFXTargetCharacters(
    const CharacterSkillCutsceneManager::SkillActionResultLookupMap& results) {
    std::vector<VFXTargetActionResultInfoModel> actionResults;
    for (const auto& [skillType, cutsceneResult] : results) {
        if (!cutsceneResult)
            continue;
        // The priority belongs to the skill type, so all results of one skill carry the same
        // value; a missing type counts as 0.
        const int priority = skillType ? skillType->PostCutsceneVFXPriority : 0;
        for (const Shared<SkillActionResultModel>& result : cutsceneResult->GetAllActionResults(true))
            actionResults.push_back({cutsceneResult->SkillOwnerUId, result, priority});
    }
    VFXTargetCharactersModel model;
    for (const VFXTargetActionResultInfoModel& info : actionResults) {
        const Shared<SkillActionResultModel>& result = info.ActionResult;
        // Results caused by someone other than the skill's owner are left out, as are those
        // without a target.
        if (!result || !result->Target || result->AcionUserUId != info.OwnerId)
            continue;
        VFXChoice choice = GetVFXAssetPathAndVFXType(result);
        if (choice.type == PostCutsceneVFXTypeEnum::None && choice.assetName.empty())
            continue;
        // A later result replaces the held one only if its priority is at least as high and its
        // type ranks strictly higher. Against a held effect of priority 2, a higher type at
        // priority 2 wins, the same type at priority 3 does not, and a higher type at priority 1
        // does not either. On equal type and priority the first one stays.
        const auto held = model.VFXTargetCharacterInfos.find(result->Target);
        if (held != model.VFXTargetCharacterInfos.end() &&
            !(info.DisplayPriority >= held->second.DisplayPriority && choice.type > held->second.VFXType))
            continue;
        model.VFXTargetCharacterInfos[result->Target] = {std::move(choice.assetName), choice.type,
                                                         info.DisplayPriority};
    }
    return model;
}

void CutsceneTransitionVisualizer::PlayPostCutsceneTargetVfxs(
    const Map<Ref<BaseCharacterController>, std::string>& targets) {
    for (const auto& [target, name] : targets) {
        // Without a lookup there is nothing to search, so a default iterator stands in. It must
        // not be compared with end(), which is why the test below checks the lookup before it
        // looks at the iterator.
        const auto found = postCutsceneTargetVfxAssetByAssetName
                               ? postCutsceneTargetVfxAssetByAssetName->find(name)
                               : decltype(postCutsceneTargetVfxAssetByAssetName->end()){};
        if (!target || !postCutsceneTargetVfxAssetByAssetName ||
            found == postCutsceneTargetVfxAssetByAssetName->end()) {
            // Also reached by an empty name, since LoadPostCutsceneVfx never stores one.
            Log().Warning("PlayPostCutsceneTargetVfxs: Missing VFX with path {}", name);
            continue;
        }
        // The template may still be loading although its handle was found; PlayVfxOnCharacter
        // checks that and logs it.
        PlayVfxOnCharacter(*found->second, *target, postCutsceneTargetVfxs);
    }
}

void CutsceneTransitionVisualizer::PlayMachinaCutinSequence(ElementTypeEnum userElement,
                                                            GameplayFactionEnum userFaction,
                                                            const Shared<MachinaSkillData>& skillData) {
    if (!userElement || !skillData) {
        Log().Error("PlayMachinaCutinSequence: Element or skill data can't be null.");
        return;
    }
    // The name is localized when the cut-in is queued, and the panel side is settled here too, so
    // the routine needs nothing more from the skill or its user.
    machinaCutinModelQueue.push_back(UIMachinaCutinPanelModel{
        .CutinAtlasName = skillData->CutinAtlas,
        .CutinIconName = skillData->CutinIconName,
        .ElementType = userElement,
        .LocalizedSkillNameString = LocalizationHelper::GetLocalizedString(skillData->LocalizationName),
        .IsLeftPanel = userFaction == LEFT_PANEL_FACTION});
    // A running routine takes the new entry from the queue by itself. Restarting it would cut off
    // the panel now on screen.
    if (!machinaCutinRoutine.IsRunning())
        machinaCutinRoutine.Restart(MachinaCutinRoutine());
}

// One cut-in at a time: shown for its duration at the transition speed, then slid out before the next comes in.
Routine CutsceneTransitionVisualizer::MachinaCutinRoutine() {
    while (!machinaCutinModelQueue.empty()) {
        const UIMachinaCutinPanelModel model = machinaCutinModelQueue.front();
        // Removed before it is shown, so a cut-in that is dropped because there is no panel cannot
        // be tried again endlessly.
        machinaCutinModelQueue.pop_front();
        // Fetched anew for each cut-in, because the overlay may have been unloaded or replaced
        // while the last one was showing.
        const Ref<UITransitionOverlayCanvas> overlay = transitionOverlayCanvas.Get();
        const Ref<UIMachinaCutinPanel> panel = overlay ? overlay->MachinaCutinPanel() : nullptr;
        if (!panel)
            continue;
        panel->Populate(model);
        panel->Show();
        const float duration = overlay->MachinaCutinShowDuration();
        // A duration of 2 at speed 2 waits 1. A speed of zero or less uses the plain duration,
        // which avoids dividing by zero. The speed is read as the wait begins, so a change during
        // it affects the next cut-in.
        co_await WaitSeconds(transitionSpeed > 0 ? duration / transitionSpeed : duration);
        // The overlay and its panel can disappear during the wait, so the panel is tested again
        // before it is used.
        if (!panel)
            continue;
        // Reset before Hide is called: if the callback ran during that call and the flag were
        // cleared afterwards, the wait below would never end.
        isMachinaCutinHidden = false;
        panel->Hide(Bind(this, [this, panel] {
            if (panel)
                panel->Depopulate();
            isMachinaCutinHidden = true;
        }));
        // A panel destroyed while sliding out may never call back, so its absence ends the wait as
        // well.
        co_await WaitUntil([this, panel] { return isMachinaCutinHidden || !panel; });
    }
}

// The user gets the user effect and is left out of the targets. Each target is played once however
// often it is listed: A, B, A and the user give one target effect on A and one on B. Both kinds
// join machinaSkillVfxs.
void CutsceneTransitionVisualizer::PlayMachinaSkillVfxs(BaseCharacterController* user, const CharacterList& targets) {
    if (!user)
        return;
    if (machinaSkillUserVfxAsset)
        PlayVfxOnCharacter(*machinaSkillUserVfxAsset, *user, machinaSkillVfxs, false);
    if (!machinaSkillTargetVfxAsset)
        return;
    Set<BaseCharacterController*> played;
    for (const Ref<BaseCharacterController>& target : targets)
        if (target && target.Get() != user && played.insert(target.Get()))
            PlayVfxOnCharacter(*machinaSkillTargetVfxAsset, *target, machinaSkillVfxs, false);
}

void CutsceneTransitionVisualizer::PlayVfxOnCharacter(const AssetComponentHandle<VFXContainer>& effect,
                                                      BaseCharacterController& character,
                                                      std::vector<Ref<VFXContainer>>& living, bool isAtModelCenter) {
    // The component is read only from a finished load. A failed load and an unfinished one both
    // end in the warning, and nothing is played later to make up for it.
    const Ref<VFXContainer> effectTemplate = effect.IsDone() ? effect.Component() : nullptr;
    if (!effectTemplate) {
        Log().Warning("PlayVfxOnCharacters: Effect {} is not loaded.", effect.AssetName());
        return;
    }
    const Ref<VFXContainer> vfx = effectTemplate->Rent();
    if (!vfx)
        return;
    // Characters without an effect controller have no smoothed model centre to ask for, so their
    // world position is used instead.
    const Vector3 position = isAtModelCenter && character.VFXController()
                                 ? character.VFXController()->ModelSmoothCenterPosition()
                                 : character.GetWorldPosition();
    // Position, Init and speed all come before Play, so the effect starts in the right place and
    // at the current speed.
    vfx->GetTransform()->SetPosition(position);
    vfx->Init();
    vfx->SetSpeed(vfxSpeed);
    vfx->Play();
    // The address of the list decides which handler is attached, and each handler erases from its
    // own list. The list passed in must therefore be one of the two members; any other would get
    // the post-cut-scene handler and never be pruned.
    vfx->EventLifetimeEnded.Add(this, &living == &machinaSkillVfxs
                                          ? &CutsceneTransitionVisualizer::OnMachinaSkillVfxLifetimeEnded
                                          : &CutsceneTransitionVisualizer::OnPostCutsceneVfxLifetimeEnded);
    living.push_back(vfx);
}

// Unsubscribes and drops the effect from its list. An effect that ended by itself is not released
// here; ClearLivingVfxs does that for those cut short.
void CutsceneTransitionVisualizer::OnMachinaSkillVfxLifetimeEnded(VFXContainer* vfx) {
    if (!vfx)
        return;
    vfx->EventLifetimeEnded.Remove(this);
    std::erase_if(machinaSkillVfxs, [vfx](const Ref<VFXContainer>& living) { return living.Get() == vfx; });
}

void CutsceneTransitionVisualizer::OnPostCutsceneVfxLifetimeEnded(VFXContainer* vfx) {
    if (!vfx)
        return;
    vfx->EventLifetimeEnded.Remove(this);
    std::erase_if(postCutsceneTargetVfxs, [vfx](const Ref<VFXContainer>& living) { return living.Get() == vfx; });
}

void CutsceneTransitionVisualizer::ClearLivingVfxs() {
    for (std::vector<Ref<VFXContainer>>* list : {&postCutsceneTargetVfxs, &machinaSkillVfxs}) {
        // The member list is emptied before any effect is released, so code reached through
        // Release finds an empty list and cannot disturb this loop.
        const std::vector<Ref<VFXContainer>> living = std::move(*list);
        list->clear();
        for (const Ref<VFXContainer>& vfx : living) {
            if (!vfx)
                continue;
            // Unsubscribed first, so releasing the effect cannot call the lifetime handler.
            vfx->EventLifetimeEnded.Remove(this);
            vfx->Release();
        }
    }
}

// Single check for the encounter calls: it logs under the caller's name and returns null if the
// canvas, the encounter panel or its alert panel is missing. A returned panel therefore has an
// alert panel, but its introduction panel must still be tested by the caller.
Ref<UIEnemyEncounterPanel> CutsceneTransitionVisualizer::EncounterPanelOrLog(std::string_view operation) const {
    const Ref<UIEnemyEncounterPanel> panel =
        transitionOverlayCanvas ? transitionOverlayCanvas->EnemyEncounterPanel() : nullptr;
    if (!panel || !panel->AlertPanel()) {
        Log().Error("{} Missing overlay canvas, enemy encounter or alert panel UI", operation);
        return nullptr;
    }
    return panel;
}

void CutsceneTransitionVisualizer::ShowAlert() {
    if (const Ref<UIEnemyEncounterPanel> panel = EncounterPanelOrLog("ShowAlert"))
        panel->AlertPanel()->ShowAlert();
}

void CutsceneTransitionVisualizer::HideAlert() {
    if (const Ref<UIEnemyEncounterPanel> panel = EncounterPanelOrLog("HideAlert"))
        panel->AlertPanel()->HideAlert();
}

// Acts on the current alert panel only; the value is not stored for a canvas loaded later.
void CutsceneTransitionVisualizer::SetAlertSpeed(float speed) {
    if (const Ref<UIEnemyEncounterPanel> panel = EncounterPanelOrLog("SetAlertSpeed"))
        panel->AlertPanel()->SetAnimatorSpeed(speed);
}

// The name shown comes from the character's asset data. A missing introduction panel is passed
// over silently, while an id without asset data is logged.
void CutsceneTransitionVisualizer::ShowEnemyIntro(const std::string& characterId) {
    const Ref<UIEnemyEncounterPanel> panel = EncounterPanelOrLog("ShowEnemyIntro");
    if (!panel || !panel->EnemyIntroductionPanel())
        return;
    const Shared<BaseCharacterAssetData> asset =
        gameDataManager ? gameDataManager->TryGetCharacterAssetData(characterId) : nullptr;
    if (!asset) {
        Log().Error("ShowEnemyIntro: Fail to get asset data of character with Id <{}>.", characterId);
        return;
    }
    panel->EnemyIntroductionPanel()->ShowIntro(LocalizationHelper::GetLocalizedString(asset->LocalizedNameKey));
}

// Needs the alert panel to exist as well, though it plays on the introduction panel, because
// EncounterPanelOrLog demands both the encounter and the alert panel.
void CutsceneTransitionVisualizer::PlayDangerTag() {
    if (const Ref<UIEnemyEncounterPanel> panel = EncounterPanelOrLog("PlayDangerTag"))
        if (panel->EnemyIntroductionPanel())
            panel->EnemyIntroductionPanel()->PlayDangerTag();
}

void CutsceneTransitionVisualizer::HideEnemyIntro() {
    if (const Ref<UIEnemyEncounterPanel> panel = EncounterPanelOrLog("HideEnemyIntro"))
        if (panel->EnemyIntroductionPanel())
            panel->EnemyIntroductionPanel()->HideIntro();
}

} // namespace pellinor
