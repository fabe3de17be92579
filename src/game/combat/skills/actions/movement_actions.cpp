// The actions whose effect is a position or a new object: displacement, teleports, summons and projectiles.

#include "engine/navigation/navigation.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_movement_controller.h"
#include "game/combat/characters/character_projectile_controller.h"
#include "game/combat/characters/normal_attack_events_handler.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/skills/actions/combat_logic_sequence_helper.h"
#include "game/combat/skills/actions/skill_action_handlers.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/summons/summon_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

#include <cmath>

namespace pellinor {

namespace {

constexpr Logger DISPLACE_LOG("{0}| ", "DisplaceAction");
constexpr Logger TELEPORT_SELF_LOG("{0}| ", "TeleportSelfAction");
constexpr Logger TELEPORT_TOWARD_LOG("{0}| ", "TeleportTowardAction");
constexpr Logger PROJECTILE_LOG("{0}| ", "SpawnProjectileAction");
// Shorter vectors count as having no direction. The limit itself is included, so a length of
// exactly 0.00001 also gives zero.
constexpr float MIN_DIRECTION_LENGTH = 0.00001f;

/// The unit vector, or zero for a vector too short to have a direction.
Vector3 DirectionOf(Vector3 vector) {
    // Testing the length first keeps a zero vector from being divided by 0. For example, (3, 0, 4)
    // has length 5 and becomes (0.6, 0, 0.8), while (0, 0, 0) stays as it is, and callers that
    // scale the result then add no offset.
    const float length = glm::length(vector);
    return length <= MIN_DIRECTION_LENGTH ? Vector3(0, 0, 0) : vector / length;
}

// Answers null both for a missing user and for a user that is no character, so callers need only
// one test before they use character features.
BaseCharacterController* CharacterOf(ISkillUser* skillUser) {
    return skillUser && skillUser->IsCharacter() ? skillUser->GetCharacterController().Get() : nullptr;
}

// Null when the user is no character, and also when a character has no stats controller.
const CharacterStatsController* StatsControllerOf(ISkillUser* skillUser) {
    BaseCharacterController* const character = CharacterOf(skillUser);
    return character ? character->StatsController().Get() : nullptr;
}

// World position of the middle of the target's navigation obstacle. The teleports measure from
// here together with `ObstacleRadius`, so that the user ends up outside the space the target
// occupies.
Vector3 ObstacleCentre(BaseCharacterController* target) {
    const auto& movement = target->MovementController();
    const Ref<NavigationObstacle> obstacle = movement ? movement->Obstacle() : nullptr;
    // Without an obstacle the character's own position stands in, and `ObstacleRadius` then
    // answers 0, so the two helpers stay consistent with each other.
    if (!obstacle)
        return target->GetTransform()->Position();
    // The centre is stored relative to the obstacle's transform and has to be converted before it
    // can be mixed with world positions.
    return obstacle->GetTransform()->TransformPoint(obstacle->Center());
}

// A radius of 0 means there is no obstacle or no movement controller; the teleport distance then
// counts from the target's position alone.
float ObstacleRadius(BaseCharacterController* target) {
    const auto& movement = target->MovementController();
    const Ref<NavigationObstacle> obstacle = movement ? movement->Obstacle() : nullptr;
    return obstacle ? obstacle->Radius() : 0;
}

// Moves the user through its movement controller and reports where it stood before and after.
// Callers should take the positions from this result and not from the destination they asked for.
TeleportResult Teleport(BaseCharacterController* user, Vector3 destination) {
    // A user that cannot move gives a failed result whose two positions are equal, so a reader of
    // the record sees no movement.
    if (!user || !user->MovementController()) {
        const Vector3 position = user ? user->GetTransform()->Position() : Vector3(0, 0, 0);
        return {false, position, position};
    }
    return user->MovementController()->TryTeleportToPosition(destination);
}

std::string Format(Vector3 point) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", point.x, point.y, point.z);
}

} // namespace

// ---- displacement

SkillTargetingTypeEnum DisplaceAction::TryGetDisplacementTargetingType(const SkillActionData& actionData) {
    // Reads the targeting type from the action's parameters, which must be a string naming one.
    // Missing parameters, another JSON type and an unknown name are each logged and give an empty
    // type, which `HandleAction` turns into a failed result.
    if (actionData.ActionParams.IsNull()) {
        DISPLACE_LOG.Error("TryGetDisplacementTargetingType: actionParams of skill action {} is missing.",
                           actionData.ActionID);
        return {};
    }
    if (!actionData.ActionParams.IsString()) {
        DISPLACE_LOG.Error(
            "TryGetDisplacementTargetingType: Fail to convert actionParams of skill action {} to string.",
            actionData.ActionID);
        return {};
    }
    const std::string text = actionData.ActionParams.Text();
    const SkillTargetingTypeEnum type = SkillTargetingTypeEnum::FromString(text);
    if (!type)
        DISPLACE_LOG.Error("TryGetDisplacementTargetingType: Fail to convert action param {} of skill action {} to "
                           "SkillTargetingTypeEnum",
                           text, actionData.ActionID);
    return type;
}

// Chooses the point that the displacement is measured from. The circle, line and fan cases read
// `indicatorPosition`, and the last two also read `target`, so both must be set before the call;
// `HandleAction` checks the first.
std::optional<Vector3> DisplaceAction::TryGetSourcePosition(SkillTargetingTypeEnum targetingType,
                                                            const SkillActionCall& call) {
    const Vector3 userPosition = call.skillUser ? call.skillUser->GetWorldPosition() : Vector3(0, 0, 0);
    if (targetingType == SkillTargetingTypeEnum::NONE || targetingType == SkillTargetingTypeEnum::SingleTarget ||
        targetingType == SkillTargetingTypeEnum::All)
        return userPosition;
    if (targetingType == SkillTargetingTypeEnum::Circle)
        return *call.indicatorPosition;
    if (targetingType == SkillTargetingTypeEnum::Line || targetingType == SkillTargetingTypeEnum::FanShaped) {
        // The point of the aim line nearest to the target, so that the push goes sideways off the line.
        const Vector3 direction = DirectionOf(*call.indicatorPosition - userPosition);
        // With the user at (0, 0, 0), the indicator at (0, 0, 10) and the target at (2, 0, 5), the
        // direction is (0, 0, 1), the dot product 5 and the source (0, 0, 5), directly beside the
        // target. The product is not clamped, so a target behind the user gives a point behind the
        // user. An indicator on top of the user gives a zero direction, and the source is then the
        // user's position.
        return userPosition + direction * glm::dot(direction, call.target->GetWorldPosition() - userPosition);
    }
    DISPLACE_LOG.Error("{0}: Invalid {1} - {2}", "TryGetSourcePosition", "targetingType",
                       targetingType ? targetingType.Value() : std::string());
    return std::nullopt;
}

ISkillActionHandler::Result DisplaceAction::HandleAction(const SkillActionCall& call) const {
    // A failure is still a full result object carrying the user and the target, with its last
    // field false, so the caller does not receive null.
    const auto failed = [&] {
        return MakeShared<DisplaceActionResultModel>(DisplaceResultModel{nullptr, call.skillUser, call.target, false},
                                                     call.skillUser, call.target);
    };
    // This comes before the targeting type is known, so an action that would only use the user's
    // position also fails without an indicator.
    if (!call.indicatorPosition)
        return failed();
    const SkillTargetingTypeEnum targetingType = TryGetDisplacementTargetingType(call.actionData);
    if (!targetingType)
        return failed();
    const std::optional<Vector3> source = TryGetSourcePosition(targetingType, call);
    if (!source)
        return failed();
    // `actionSkillValue` is dereferenced here, so the caller must have filled it in.
    const DisplaceResultModel record = CombatLogicSequenceHelper::DoDisplaceActionSequence(
        call.skillUser, call.target, call.actionData, *call.actionSkillValue, call.isHitGuaranteed, *source);
    return MakeShared<DisplaceActionResultModel>(record, call.skillUser, call.target);
}

// ---- teleports

ISkillActionHandler::Result TeleportSelfAction::HandleAction(const SkillActionCall& call) const {
    BaseCharacterController* const user = CharacterOf(call.skillUser);
    if (!call.indicatorPosition || !user) {
        TELEPORT_SELF_LOG.Error("HandleAction: Fail to teleport because indicatorPosition is missing.");
        const Vector3 position = call.skillUser ? call.skillUser->GetWorldPosition() : Vector3(0, 0, 0);
        return MakeShared<TeleportSelfActionResultModel>(
            TeleportSelfResultModel{{call.skillUser, position, position, false}}, call.skillUser, call.target);
    }
    // Only an action aimed at exactly one opponent gets the fallback position and the turn towards
    // the target below. Other teleports use the indicator point as it is computed.
    const bool isSingleOpposing =
        call.actionData.TargetGroupFilter == TargetGroupFilterEnum::Opposing && call.actionData.MaxTargets == 1;
    const float distance = SkillActionHelper::GetDistanceActionValue(StatsControllerOf(call.skillUser), call.actionData,
                                                                     *call.actionSkillValue);
    // The sign of `distance` matters here: a negative value moves the destination from the
    // indicator against the toward-side vector.
    Vector3 destination = *call.indicatorPosition + distance * user->GetNormalizedTowardSideVector();
    if (isSingleOpposing && call.target && user->MovementController() &&
        !user->MovementController()->IsTeleportPositionReachable(destination)) {
        // Just in front of the target, on the user's side.
        destination = ObstacleCentre(call.target) +
                      (std::abs(distance) + ObstacleRadius(call.target)) * user->GetNormalizedStartSideVector();
    }
    const TeleportResult teleport = Teleport(user, destination);
    if (isSingleOpposing && teleport.IsSuccess && call.target) {
        // `LookAtTarget` is given no target of its own, so the new one is set first. A failed
        // teleport leaves the user's current target and facing alone.
        user->SetTarget(call.target);
        if (user->MovementController())
            user->MovementController()->LookAtTarget();
    }
    return MakeShared<TeleportSelfActionResultModel>(
        TeleportSelfResultModel{{call.skillUser, teleport.PositionBefore, teleport.PositionAfter, teleport.IsSuccess}},
        call.skillUser, call.target);
}

// Sends the user past the target along the line between them. Unlike `TeleportSelfAction`, it
// needs a target, and it requires the indicator without using its position in the calculation.
ISkillActionHandler::Result TeleportTowardAction::HandleAction(const SkillActionCall& call) const {
    BaseCharacterController* const user = CharacterOf(call.skillUser);
    if (!call.indicatorPosition || !user || !call.target) {
        TELEPORT_TOWARD_LOG.Error("HandleAction: Fail to teleport because indicatorPosition is missing.");
        const Vector3 position = call.skillUser ? call.skillUser->GetWorldPosition() : Vector3(0, 0, 0);
        return MakeShared<TeleportTowardActionResultModel>(
            TeleportTowardResultModel{{call.skillUser, position, position, false}}, call.skillUser, call.target);
    }
    const float distance = SkillActionHelper::GetDistanceActionValue(StatsControllerOf(call.skillUser), call.actionData,
                                                                     *call.actionSkillValue);
    // The radius is added so that the distance counts from the obstacle's edge and not from its
    // centre.
    const float offset = std::abs(distance) + ObstacleRadius(call.target);
    const Vector3 userPosition = user->GetTransform()->Position();
    const Vector3 targetPosition = ObstacleCentre(call.target);
    const Vector3 direction = DirectionOf(targetPosition - userPosition);
    // The flattened direction is normalised again, since a height difference would otherwise
    // shorten the offset. With the user at (0, 1, 0), the target at (3, 2, 4) and an offset of
    // 2.5, this gives (0.6, 0, 0.8) and a destination of (4.5, 1, 6). A target straight above or
    // below gives zero, and the destination is then the target's x and z.
    const Vector3 xzDirection = DirectionOf(Vector3(direction.x, 0, direction.z));
    // Beyond the target as seen from where the user stood, at the user's own height.
    const Vector3 destination(targetPosition.x + offset * xzDirection.x, userPosition.y,
                              targetPosition.z + offset * xzDirection.z);
    TELEPORT_TOWARD_LOG.Info("TeleportToTarget \nUser <{}> Faction <{}>\n-- User Pos: <{}>\n-- Offset: <{}>\n-- Target "
                             "Pos: <{}>\n-- Direction: <{}>\n-- xzDirection: <{}>\n-- Teleport To Pos: <{}>",
                             user->GetGameDataID(),
                             user->GetGameplayFaction() == GameplayFactionEnum::Player ? "Player" : "Enemy",
                             Format(userPosition), offset, Format(targetPosition), Format(direction),
                             Format(xzDirection), Format(destination));
    const TeleportResult teleport = Teleport(user, destination);
    return MakeShared<TeleportTowardActionResultModel>(
        TeleportTowardResultModel{
            {call.skillUser, teleport.PositionBefore, teleport.PositionAfter, teleport.IsSuccess}},
        call.skillUser, call.target);
}

// ---- summons

ISkillActionHandler::Result SummonAction::HandleAction(const SkillActionCall& call) const {
    // The indicator wins over the target, and the world origin is used when neither is given.
    const Vector3 position = call.indicatorPosition
                                 ? *call.indicatorPosition
                                 : (call.target ? call.target->ReferencePositionAsTarget() : Vector3(0, 0, 0));
    // The base duration, not the level-scaled one; without it the summon manager uses its own.
    const std::optional<float> duration = call.actionData.Duration;
    const Ref<GameplayController> gameplay = SharedContext::Get<GameplayController>();
    if (gameplay && gameplay->GetSummonManager())
        gameplay->GetSummonManager()->Summon(call.actionData.SummonObjectId, duration, position, call.skillUser, true);
    // A summon action always reports success; callers go on because of it.
    return MakeShared<SummonActionResultModel>(SummonResultModel{call.skillUser, position, true}, call.skillUser,
                                               call.target);
}

// ---- projectiles

ISkillActionHandler::Result SpawnProjectileAction::HandleAction(const SkillActionCall& call) const {
    // The level is needed again when the projectile lands, to work out the values of the on-hit
    // actions. Without it the answer is null, whereas a launch that fails later still gives a
    // result object with `isLaunched` false.
    if (!call.skillLevel) {
        PROJECTILE_LOG.Error("HandleAction: this action require skill level!!");
        return nullptr;
    }
    const bool isLaunched = SpawnProjectile(call);
    return MakeShared<SpawnProjectileActionResultModel>(
        SpawnProjectileResultModel{call.skillUser, call.target, isLaunched}, call.skillUser, call.target);
}

// Checks all the data before anything is spawned, so a refusal leaves no projectile behind. True
// means only that the projectile was handed over; its on-hit actions run later through
// `DoOnHitActions`.
bool SpawnProjectileAction::SpawnProjectile(const SkillActionCall& call) {
    const SkillActionData& action = call.actionData;
    const std::string text = action.ActionParams.IsNull() ? std::string() : action.ActionParams.Text();
    if (text.empty()) {
        PROJECTILE_LOG.Error("SpawnProjectile: action_params is null or empty, please fill data in this field");
        return false;
    }
    // The data may hold the array itself or its text; anything but a non-empty array of texts is refused.
    std::vector<std::string> actionIds;
    try {
        // Malformed text makes the parser throw, and the catch below treats that like any other
        // unusable list.
        const JsonValue array = action.ActionParams.IsArray() ? action.ActionParams : JsonValue::Parse(text);
        if (array.IsArray()) {
            for (const JsonValue& element : array.Elements()) {
                if (!element.IsString()) {
                    // Ids already collected are dropped too, so a list is taken whole or not at
                    // all: ["a", 1] first stores "a", then clears it at the number and is refused.
                    actionIds.clear();
                    break;
                }
                actionIds.push_back(element.Text());
            }
        }
    } catch (const std::exception&) {
        actionIds.clear();
    }
    if (actionIds.empty()) {
        PROJECTILE_LOG.Error("SpawnProjectile: cannot deserialize {} into string[]", text);
        return false;
    }
    if (action.SummonObjectId.empty()) {
        PROJECTILE_LOG.Error("SpawnProjectile: summon_object_id is null or empty, please fill data in this field");
        return false;
    }
    BaseCharacterController* const user = CharacterOf(call.skillUser);
    if (!user || !user->ProjectileController()) {
        PROJECTILE_LOG.Error("SpawnProjectile: projectileController is null");
        return false;
    }
    CharacterProjectileController::SpawnProjectileModel model;
    model.ProjectilePath = action.SummonObjectId;
    // The shot starts where the user's normal attack projectiles do, or at the user's position if
    // it has no handler for those events.
    model.SpawnPosition = user->GetNormalAttackEventsHandler()
                              ? user->GetNormalAttackEventsHandler()->GetNormalAttackProjectileSpawnPosition()
                              : user->GetTransform()->Position();
    model.ActionId = action.ActionID;
    model.ActionValue = call.actionSkillValue;
    model.TargetCharacter = call.target;
    // The shot lands later: the user may have died, or come back from its pool as someone else.
    const Ref<BaseCharacterController> userRef = user;
    const Guid userId = user->GetUId();
    const Ref<BaseCharacterController> target = call.target;
    // Of the formula parameters only the skill type is kept for the landing; `DoOnHitActions`
    // starts from fresh ones.
    const CharacterSkillTypeEnum skillType = call.additionalFormulaParams.SkillType;
    const int level = *call.skillLevel;
    // Everything is captured by value, because `call` is only a reference and may be gone when the
    // projectile lands. The unique id is compared as well as the reference, since a pooled object
    // can still exist under a new identity.
    model.OnHitAction = Bind(user, [userRef, userId, target, skillType, level, actionIds] {
        if (userRef && userRef->GetUId() == userId)
            DoOnHitActions(userRef, skillType, target, level, actionIds);
    });
    user->ProjectileController()->SpawnProjectile(std::move(model));
    return true;
}

// Runs the on-hit actions in the order of the list, for the user and level stored at launch.
// Values, allies and opponents are looked up at landing, and again for each action, so a later
// action works with the lists as they are by then.
void SpawnProjectileAction::DoOnHitActions(ISkillUser* skillUser, CharacterSkillTypeEnum skillType,
                                           BaseCharacterController* target, int skillLevel,
                                           const std::vector<std::string>& actionIds) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (!gameData || !skillUser)
        return;
    AdditionalFormulaParams formula;
    formula.SkillType = skillType;
    const Shared<CharacterGlobalConfig> config = gameData->GetCharacterGlobalConfig();
    // Without a config the level extras are empty and the extra value is 0, and the actions still
    // run.
    const std::vector<int> extras = config ? config->SkillLevelExtras : std::vector<int>();
    const float extraValue = config ? config->SkillLevelExtraValue : 0;
    for (const std::string& actionId : actionIds) {
        if (!gameData->TryGetSkillActionDataById(actionId)) {
            PROJECTILE_LOG.Error("DoOnHitActions: actionId {} has no action data", actionId);
            // One unknown id is logged and skipped; the remaining actions still take place.
            continue;
        }
        // Built anew for each action, and left empty when the target no longer exists.
        CharacterList baseTargets;
        if (target)
            baseTargets.push_back(target);
        const auto results = SkillActionHelper::DoSkillActionByActionId(
            skillUser, actionId, actionId,
            SkillActionHelper::TryGetSkillActionValue(actionId, skillLevel, extras, extraValue), baseTargets, {},
            skillUser->GetAllies(), skillUser->GetOpponents(), formula, skillLevel);
        SkillActionHelper::DisplayActionResults(actionId, results);
    }
}

} // namespace pellinor
