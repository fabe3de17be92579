/*
 * Stages and plays skill cut-scenes with models rented from a pool. A set-up routine rents the
 * caster and the visible targets side by side, waits for them all, puts the targets in their slots
 * and fills two tables, one of visible models and one of transforms for unseen targets. Playing
 * then starts the timeline and binds the caster and its weapons to named tracks. The expected
 * order is Initialize, SetupCutscene, a wait for the set-up, then play. The end of the timeline
 * returns the models and disposes the controller, so the next use has to begin with Initialize
 * again.
 */
#include "game/combat/presentation/cutscenes/character_cutscene_controller.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/special_weapon_model_controller.h"
#include "game/combat/presentation/cutscenes/cutscene_character.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("CharacterCutsceneController| ");
constexpr Logger TEMPLATE_LOG("CutsceneTargetTemplate| ");

// A null type is ranked as an enemy, so it can be sorted without a check at the callers.
int TargetOrder(CharacterTypeEnum type) {
    return type ? type->CutsceneTargetOrder : CharacterTypeEnum(CharacterTypeEnum::Enemy)->CutsceneTargetOrder;
}

template <class T>
void SortByTargetOrder(std::vector<T>& list) {
    // Stability matters because several targets often share an order: for A, B and C with orders
    // 2, 1 and 2 the result is B, A, C, with A still ahead of C.
    std::ranges::stable_sort(list, {}, [](const T& entry) { return TargetOrder(entry.CharacterType); });
}

// Zeroes the local position and rotation, so the child takes the exact pose of its parent. The
// local scale is not written here.
void PlaceUnder(Transform& child, Transform* parent) {
    child.SetParent(parent, false);
    child.SetLocalPosition(VECTOR_ZERO);
    child.SetLocalRotation(QUATERNION_IDENTITY);
}

} // namespace

REGISTER_COMPONENT(CutscenePlayer);
REGISTER_COMPONENT(CharacterCutsceneController);
REGISTER_COMPONENT(CutsceneTargetTemplate);
REGISTER_COMPONENT(CutsceneTargetSlot);

// ---- plain player

void CutscenePlayer::Describe(Fields& fields) {
    fields("timelinePlayer", timelinePlayer);
    fields("cutsceneAssets", cutsceneAssets);
}

void CutscenePlayer::Init() {
    // The timeline is initialized before its events are hooked up. Subscribe is virtual, so a
    // controller also connects its signal receiver from here.
    if (timelinePlayer)
        timelinePlayer->Initialize();
    Subscribe();
}

void CutscenePlayer::Subscribe() {
    if (!timelinePlayer)
        return;
    // Both handlers are virtual, so the calls reach a subclass's override; this is how
    // CharacterCutsceneController gets to clean up when the timeline stops.
    timelinePlayer->TimelinePlayed.Add(this, &CutscenePlayer::OnCutsceneStarted);
    timelinePlayer->TimelineStopped.Add(this, &CutscenePlayer::OnCutsceneEnded);
}

void CutscenePlayer::Unsubscribe() {
    if (!timelinePlayer)
        return;
    timelinePlayer->TimelinePlayed.Remove(this);
    timelinePlayer->TimelineStopped.Remove(this);
}

void CutscenePlayer::Dispose() {
    // Listeners are removed first, so nothing the timeline reports while it is disposed comes back
    // to this object.
    Unsubscribe();
    if (timelinePlayer)
        timelinePlayer->Dispose();
}

// Needs a timeline player, as do the other playback controls below; the null checks are in the
// set-up and tear-down methods.
void CutscenePlayer::StartCutscene(float speed) {
    timelinePlayer->Play(cutsceneAssets, speed);
}

void CutscenePlayer::StopCutscene() {
    timelinePlayer->Stop();
}

void CutscenePlayer::PauseCutscene() {
    timelinePlayer->Pause();
}

void CutscenePlayer::ResumeCutscene() {
    // Passes neither asset nor speed, unlike StartCutscene, so it carries on with what the player
    // already holds.
    timelinePlayer->Play();
}

void CutscenePlayer::SkipCutsceneToTime(float timeSec) {
    timelinePlayer->SkipToTime(timeSec);
}

void CutscenePlayer::BindTrackReference(std::string_view trackName, SceneElement* referenceObject) {
    timelinePlayer->BindTrackReferenceObjectByName(trackName, referenceObject);
}

// ---- target slots

void CutsceneTargetSlot::Describe(Fields& fields) {
    fields.Optional("targetTransform", targetTransform);
    fields.Optional("gizmoColor", gizmoColor);
}

void CutsceneTargetTemplate::Describe(Fields& fields) {
    fields.Optional("visibleTargetSlots", visibleTargetSlots);
    fields.Optional("invisibleTargetSlots", invisibleTargetSlots);
}

// Splits the targets by rank: the first ones, up to the number of visible slots, get a model and
// the rest only a location. With two visible slots and three targets, the third in order becomes
// invisible; with no visible slots all of them do. Earlier contents of both output lists are
// dropped.
void CutsceneTargetTemplate::CategorizeCharacterParams(
    const std::vector<CharacterCutsceneSetupParam>& parameters,
    std::vector<CharacterCutsceneSetupParam>& visibleTargetParams,
    std::vector<CharacterCutsceneSetupParam>& invisibleTargetParams) const {
    std::vector<CharacterCutsceneSetupParam> sorted = parameters;
    SortByTargetOrder(sorted);
    visibleTargetParams.clear();
    invisibleTargetParams.clear();
    for (const CharacterCutsceneSetupParam& param : sorted) {
        if (Count(visibleTargetParams) < Count(visibleTargetSlots))
            visibleTargetParams.push_back(param);
        else
            invisibleTargetParams.push_back(param);
    }
}

// Pairs the sorted targets with the slots by index. A null model or a null slot uses up its index,
// so the targets after it do not move up.
void CutsceneTargetTemplate::SetCutsceneVisibleTargets(std::vector<CutsceneTargetParam> parameters) const {
    SortByTargetOrder(parameters);
    if (Count(parameters) > Count(visibleTargetSlots))
        TEMPLATE_LOG.Warning("SetCutsceneVisibleTargets: Visible targets in Cutscene are more than target slot in "
                             "template.");
    // Targets beyond the last slot are not placed. Their parent stays as it was, which the set-up
    // routine later uses to keep them hidden.
    const size_t placed = std::min(parameters.size(), visibleTargetSlots.size());
    for (size_t i = 0; i < placed; ++i) {
        if (parameters[i].CutsceneCharacter && visibleTargetSlots[i])
            PlaceUnder(*parameters[i].CutsceneCharacter->GetTransform(), visibleTargetSlots[i]->TargetTransform());
    }
}

Map<Guid, Ref<CutsceneTargetSlot>>
CutsceneTargetTemplate::GetCutsceneInvisibleTargetsMapper(std::vector<CharacterCutsceneSetupParam> parameters) const {
    // Sorted again here, so the method does not depend on the order its caller passes in.
    SortByTargetOrder(parameters);
    if (Count(parameters) > Count(invisibleTargetSlots))
        TEMPLATE_LOG.Warning("GetCutsceneInvisibleTargetsMapper: Invisible targets in Cutscene are more than target "
                             "slot in template.");
    Map<Guid, Ref<CutsceneTargetSlot>> mapper;
    // With three targets and two slots, the third gets no entry, and a later lookup of its id
    // yields null. A null slot can still be mapped, so the caller has to check for it.
    const size_t mapped = std::min(parameters.size(), invisibleTargetSlots.size());
    for (size_t i = 0; i < mapped; ++i)
        mapper.TryAdd(parameters[i].CharacterUID, invisibleTargetSlots[i]);
    return mapper;
}

// ---- character cut-scene

void CharacterCutsceneController::Describe(Fields& fields) {
    CutscenePlayer::Describe(fields);
    fields("characterPos", characterPos);
    fields.Optional("weaponHolder", weaponHolder);
    fields.Optional("targetTemplate", targetTemplate);
    fields.Optional("shouldExcludeSelfIfTarget", shouldExcludeSelfIfTarget);
    fields.Optional("signalReceiver", signalReceiver);
    fields.Optional("characterSizeScalingLookup", characterSizeScalingLookup);
}

void CharacterCutsceneController::Initialize(CutsceneCharacterPool* pool) {
    // Init reaches this class's own Subscribe. The flag set last is what lets Dispose do its full
    // work.
    Init();
    cutsceneCharacterPool = pool;
    gameDataManager = SharedContext::Get<GameDataManager>();
    isInitialized = true;
}

void CharacterCutsceneController::Subscribe() {
    CutscenePlayer::Subscribe();
    if (signalReceiver)
        signalReceiver->EventSignalReceived.Add(this, &CharacterCutsceneController::OnSignalReceived);
    haveSubscribed = true;
}

// The flag makes repeated calls harmless, and also a call on a controller that was never
// subscribed.
void CharacterCutsceneController::Unsubscribe() {
    if (!haveSubscribed)
        return;
    haveSubscribed = false;
    CutscenePlayer::Unsubscribe();
    if (signalReceiver)
        signalReceiver->EventSignalReceived.Remove(this);
}

void CharacterCutsceneController::Dispose() {
    // A cut-scene set up and never played must not keep its models for the next set-up.
    ReturnCutsceneCharacters();
    // Dispose runs at the end of the cut-scene and again on destruction; the second time it stops
    // here.
    if (!isInitialized)
        return;
    StopSetupRoutines();
    gameDataManager = nullptr;
    isInitialized = false;
    ownerCharacterReference = nullptr;
    // The base class calls the virtual Unsubscribe, so the signal receiver is disconnected here as
    // well.
    CutscenePlayer::Dispose();
}

void CharacterCutsceneController::OnDestroyed() {
    Dispose();
    CutscenePlayer::OnDestroyed();
}

// Gives back models from any stage of a set-up. During the renting the targets are in
// rentedTargets, and afterwards in the visible table, so both are walked. Calling it again finds
// everything empty and does nothing.
void CharacterCutsceneController::ReturnCutsceneCharacters() {
    // Stopped first, so that no routine goes on filling the lists while they are emptied.
    StopSetupRoutines();
    if (ownerCutsceneCharacter)
        ownerCutsceneCharacter->Return();
    ownerCutsceneCharacter = nullptr;
    for (const auto& [uid, character] : visibleCutsceneCharacterDict) {
        if (character)
            character->Return();
    }
    for (const auto& [character, param] : rentedTargets) {
        if (character)
            character->Return();
    }
    rentedTargets.clear();
    visibleCutsceneCharacterDict.clear();
    invisibleCutsceneCharacterDict.clear();
}

void CharacterCutsceneController::OnCutsceneEnded() {
    if (ownerCutsceneCharacter)
        ownerCutsceneCharacter->Return();
    // Cleared at once, or ReturnCutsceneCharacters below would return the same model a second
    // time.
    ownerCutsceneCharacter = nullptr;
    SetActive(false);
    ReturnCutsceneCharacters();
    ownerCharacterReference = nullptr;
    Dispose();
    // The end event comes last, so its listeners find the models returned and the controller no
    // longer initialized.
    CutscenePlayer::OnCutsceneEnded();
}

void CharacterCutsceneController::StopSetupRoutines() {
    // The set-up routine and its rents run separately, so stopping one does not stop the others;
    // each handle has to be stopped here.
    setupRoutine.Stop();
    for (const RoutineHandle& rent : rentRoutines)
        rent.Stop();
    rentRoutines.clear();
}

void CharacterCutsceneController::SetupCutscene(BaseCharacterController* ownerCharacter,
                                                const Map<Guid, CharacterCutsceneSetupParam>& characterSetupParam,
                                                Vector3 initialPosition) {
    ownerCharacterReference = ownerCharacter;
    if (!ownerCharacter) {
        LOG.Error("ownerCharacterReference is null");
        return;
    }
    // Copied out of the map, because the routine goes on after this call and cannot rely on the
    // caller's map still being there.
    std::vector<CharacterCutsceneSetupParam> params;
    for (const auto& [uid, param] : characterSetupParam)
        params.push_back(param);
    setupRoutine.Restart(SetupCutsceneRoutine(std::move(params), initialPosition));
}

// Completes at once when no set-up is running, so a caller can wait on it without asking first.
Routine CharacterCutsceneController::WaitForSetupRoutine() {
    if (setupRoutine.IsRunning())
        co_await setupRoutine.Handle();
}

Routine CharacterCutsceneController::RentCutsceneCharacter(std::string cutsceneCharacterPath, Vector3 initialPosition,
                                                           Callback<Ref<CutsceneCharacter>> callback) {
    // Hands on the pool's own routine and needs the pool to be set; SetupCutsceneRoutine checks
    // that before it rents.
    return cutsceneCharacterPool->Rent(std::move(cutsceneCharacterPath), initialPosition, std::move(callback));
}

// Rents the models in parallel, waits until each rent has reported, then places the targets and
// fills the lookup tables. It gives up early without a pool, an owner or the owner's asset data,
// and then nothing has been rented by this run.
Routine CharacterCutsceneController::SetupCutsceneRoutine(std::vector<CharacterCutsceneSetupParam> characterSetupParam,
                                                          Vector3 initialPosition) {
    if (!cutsceneCharacterPool) {
        LOG.Error("SetupCutsceneRoutine: Cutscene character pool can't be null");
        co_return;
    }
    if (!ownerCharacterReference)
        co_return;
    for (const RoutineHandle& rent : rentRoutines)
        rent.Stop();
    // Has to be empty at this point, since its size later tells how many rents to wait for.
    rentRoutines.clear();
    rentedTargets.clear();
    const Ref<BaseCharacterController> owner = ownerCharacterReference;
    const std::string ownerId = owner->CharacterData() ? owner->CharacterData()->ID : std::string();
    const Shared<BaseCharacterAssetData> ownerAsset =
        gameDataManager ? gameDataManager->TryGetCharacterAssetData(ownerId) : nullptr;
    if (!ownerAsset) {
        LOG.Error("SetupCutsceneRoutine: Can't find asset data of the cutscene's owner character <{}>", ownerId);
        co_return;
    }

    // Started on no host: the cut-scene's own object stays inactive until it plays, and would refuse them.
    auto rentedAll = MakeShared<int>(0);
    rentRoutines.push_back(
        engine::StartRoutine(RentCutsceneCharacter(ownerAsset->CutsceneCharacterModelPath, initialPosition,
                                                   Bind(this, [this, rentedAll](Ref<CutsceneCharacter> model) {
                                                       // A rented model stands where it was rented; it waits
                                                       // hidden, or it would show in the cut-scene playing now.
                                                       if (model)
                                                           model->SetActive(false);
                                                       ownerCutsceneCharacter = model;
                                                       // Counted even when the model is null, or one failed
                                                       // rent would keep the wait below from ending.
                                                       ++*rentedAll;
                                                   }))));

    std::vector<CharacterCutsceneSetupParam> visible;
    std::vector<CharacterCutsceneSetupParam> invisible;
    if (targetTemplate)
        targetTemplate->CategorizeCharacterParams(characterSetupParam, visible, invisible);
    const Guid ownerUId = owner->CharacterUId();
    for (const CharacterCutsceneSetupParam& param : visible) {
        // When the caster is among its own targets and the template excludes it, no second model
        // is rented for it.
        if (shouldExcludeSelfIfTarget && param.CharacterUID == ownerUId)
            continue;
        rentRoutines.push_back(engine::StartRoutine(
            RentCutsceneCharacter(param.CutsceneCharacterPath, initialPosition,
                                  Bind(this, [this, rentedAll, param](Ref<CutsceneCharacter> model) {
                                      if (model) {
                                          // Hidden until its slot holds it, as the owner is.
                                          model->SetActive(false);
                                          // Targets keep their weapon and runtime animator
                                          // controller, the reverse of what PlaceCaster does with
                                          // the caster.
                                          model->SetWeaponActive(true);
                                          model->SetRuntimeAnimationController();
                                          model->ScaleSize(GetCharacterScaling(param.CharacterSize));
                                          rentedTargets.emplace_back(model, param);
                                      }
                                      ++*rentedAll;
                                  }))));
    }
    // The caster and two targets make three rents, so the routine resumes once the counter reaches
    // 3. The comparison also holds if callbacks had already run before this line.
    const int started = Count(rentRoutines);
    co_await WaitUntil([&] { return *rentedAll >= started; });

    rentRoutines.clear();
    std::vector<CutsceneTargetParam> targetParams;
    // Moves the models from the temporary list to the visible table. There is no suspension before
    // the list is cleared, so ReturnCutsceneCharacters cannot run in between and find a model in
    // both.
    for (const auto& [model, param] : rentedTargets) {
        targetParams.push_back({param.CharacterType, model});
        if (!visibleCutsceneCharacterDict.TryAdd(param.CharacterUID, model))
            LOG.Error("{0}: Fail to add character with UID <{1}> to visible character dictionary.",
                      "SetupCutsceneRoutine", param.CharacterUID.ToString());
    }
    rentedTargets.clear();
    // Without a template both target lists are empty, and the caster is the one model rented.
    if (!targetTemplate)
        co_return;
    targetTemplate->SetCutsceneVisibleTargets(targetParams);
    // Under their slots they show only with the cut-scene itself; one left without a slot stays hidden.
    for (const CutsceneTargetParam& target : targetParams)
        if (target.CutsceneCharacter && target.CutsceneCharacter->GetTransform()->IsChildOf(GetTransform()))
            target.CutsceneCharacter->SetActive(true);
    // Unseen targets get no model, just the transform of their slot, so that effects on them have
    // a place to appear.
    for (const auto& [uid, slot] : targetTemplate->GetCutsceneInvisibleTargetsMapper(std::move(invisible))) {
        if (!slot || !invisibleCutsceneCharacterDict.TryAdd(uid, slot->TargetTransform()))
            LOG.Error("{0}: Fail to add character with UID <{1}> to invisible character dictionary",
                      "SetupCutsceneRoutine", uid.ToString());
    }
}

// Shows the caster on its mark and binds its object and its animator to separate tracks. Its own
// weapon display is switched off and its runtime controller removed, after which BindWeapons deals
// with the weapon models.
void CharacterCutsceneController::PlaceCaster(CutsceneCharacter& caster) {
    caster.SetActive(true);
    PlaceUnder(*caster.GetTransform(), characterPos.Get());
    BindTrackReference(CHARACTER_OBJECT_TRACK, caster.GetSceneObject());
    BindTrackReference(CHARACTER_ANIMATOR_TRACK, caster.GetAnimator().Get());
    caster.SetWeaponActive(false);
    caster.RemoveRuntimeAnimatorController();
}

void CharacterCutsceneController::BindWeapons(CutsceneCharacter& caster) {
    // Pairs each hand's weapon with its object track and its animator track. A hand without a
    // weapon is skipped, and its tracks are left as they were.
    const std::pair<Ref<CharacterWeaponModel>, std::pair<std::string_view, std::string_view>> weapons[] = {
        {caster.GetLeftHandWeapon(), {LEFT_WEAPON_OBJECT_TRACK, LEFT_WEAPON_ANIMATOR_TRACK}},
        {caster.GetRightHandWeapon(), {RIGHT_WEAPON_OBJECT_TRACK, RIGHT_WEAPON_ANIMATOR_TRACK}}};
    for (const auto& [weapon, tracks] : weapons) {
        if (!weapon)
            continue;
        // The weapon leaves the hand for the weapon holder, or for the caster's mark if no holder
        // is set. Unlike PlaceUnder, this does not reset its local pose.
        weapon->GetTransform()->SetParent(weaponHolder ? weaponHolder.Get() : characterPos.Get(), false);
        BindTrackReference(tracks.first, weapon->GetSceneObject());
        BindTrackReference(tracks.second, weapon->GetAnimator().Get());
    }
}

// Meant to be called once the set-up has finished, since the caster's model arrives through it.
// Without that model the timeline still plays, but nothing is bound for the caster.
void CharacterCutsceneController::TriggerCharacterCutscene(float speed) {
    StartCutscene(speed);
    if (!ownerCutsceneCharacter)
        return;
    PlaceCaster(*ownerCutsceneCharacter);
    BindWeapons(*ownerCutsceneCharacter);
}

Ref<CutsceneCharacter> CharacterCutsceneController::TryGetVisibleCutsceneCharacter(Guid characterUID) const {
    // An excluded caster is answered with null before the table is consulted.
    if (shouldExcludeSelfIfTarget && ownerCharacterReference && characterUID == ownerCharacterReference->CharacterUId())
        return nullptr;
    const Ref<CutsceneCharacter>* found = visibleCutsceneCharacterDict.TryGet(characterUID);
    return found ? *found : nullptr;
}

Ref<Transform> CharacterCutsceneController::TryGetInvisibleCharacterTransform(Guid characterUID) const {
    // The caster is handled apart from the table: its location is the target point on its own
    // model, even if it holds no invisible slot. It is null if the caster is excluded as a target
    // or has no model.
    if (ownerCharacterReference && characterUID == ownerCharacterReference->CharacterUId()) {
        if (shouldExcludeSelfIfTarget || !ownerCutsceneCharacter)
            return nullptr;
        return ownerCutsceneCharacter->GetTargetPointTransform();
    }
    const Ref<Transform>* found = invisibleCutsceneCharacterDict.TryGet(characterUID);
    return found ? *found : nullptr;
}

// The first entry for the size wins. A size that is not listed gets 1, so an empty lookup leaves
// the multiplier neutral.
float CharacterCutsceneController::GetCharacterScaling(CharacterSizeEnum size) const {
    for (const CharacterSizeScaling& scaling : characterSizeScalingLookup) {
        if (scaling.CharacterSize == size)
            return scaling.ScaleMultiplier;
    }
    return 1.0f;
}

void CharacterCutsceneController::SetShowcaseSpecialWeapon(bool isEnableSpecialMode) {
    // Does nothing until the caster's model has been rented, or when that model has no special
    // weapon controller.
    if (ownerCutsceneCharacter && ownerCutsceneCharacter->GetSpecialWeaponModelController())
        ownerCutsceneCharacter->GetSpecialWeaponModelController()->SetAllWeaponSpecialStatus(isEnableSpecialMode);
}

void CharacterCutsceneController::BindingFadeOutScreen(Animator* fadeOutScreenAnimator) {
    BindTrackReference(FADE_OUT_SCREEN_TRACK, fadeOutScreenAnimator);
}

// Stages a character supplied by the caller instead of one from the pool. It is not stored as the
// owner's model, so ReturnCutsceneCharacters will not return it and it stays with the caller.
void CharacterCutsceneController::SetCutsceneCharacterForVisualBenchmark(CutsceneCharacter* cutsceneCharacter) {
    if (!cutsceneCharacter)
        return;
    cutsceneCharacter->GetTransform()->SetParent(characterPos.Get(), false);
    // Sets position and rotation together after parenting: the model stands at the mark's
    // position, with identity rotation rather than a pose taken from the mark.
    cutsceneCharacter->GetTransform()->SetPositionAndRotation(characterPos->Position(), QUATERNION_IDENTITY);
    BindTrackReference(CHARACTER_OBJECT_TRACK, cutsceneCharacter->GetSceneObject());
    BindTrackReference(CHARACTER_ANIMATOR_TRACK, cutsceneCharacter->GetAnimator().Get());
    cutsceneCharacter->SetWeaponActive(false);
    cutsceneCharacter->RemoveRuntimeAnimatorController();
    BindWeapons(*cutsceneCharacter);
}

void CharacterCutsceneController::PlayCutsceneVisualBenchmark() {
    // Subscribes by itself, so the start and end events also work on this path without Initialize.
    Subscribe();
    if (timelinePlayer) {
        // The asset goes straight to the director, and no speed is passed, unlike in
        // StartCutscene.
        timelinePlayer->Director()->SetTimeline(cutsceneAssets);
        timelinePlayer->VisualBenchmarkPlayTimeline();
    }
}

} // namespace pellinor
