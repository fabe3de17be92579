/*
 * Turns tower game data into the models that the tower's UI shows. The floor panel is assembled
 * from three parts, the featured characters, the floor nodes and the details of one floor, read
 * from the game data manager by id. The character part also finds the main and sub modifiers,
 * which travel beside the model in the result. Missing data is logged and leaves out the piece
 * concerned, or the whole result when the campaign is unknown. A second converter builds modifier
 * slots on its own and skips unusable entries without logging.
 */
#include "game/modes/tower/tower_ui_model_converter.h"

#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/reward_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/shared_context.h"
#include "game/modes/tower/widgets/ui_tower_mode_panel.h"
#include "game/operation/convert_to_ui_operation_helper.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/widgets/reward_item_helper.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "TowerUIModelConverter");
constexpr std::string_view FLOOR_NUMBER_TEXT = LocalizationKeys::MainMenu::Operation::Tower::FLOOR_NUMBER_FORMAT;

std::string Localized(std::string_view key, const std::vector<std::string>& parameters = {}) {
    return LocalizationHelper::GetLocalizedString(key, parameters);
}

} // namespace

void TowerUIModelConverter::Init() {
    gameDataManager = SharedContext::Get<GameDataManager>();
    arenaUIModelConverter.emplace();
}

void TowerUIModelConverter::Dispose() {
    gameDataManager = nullptr;
    // The optional is empty after an earlier Dispose, so only a live converter is disposed, and
    // that before it is destroyed.
    if (arenaUIModelConverter)
        arenaUIModelConverter->Dispose();
    arenaUIModelConverter.reset();
}

TowerUIModelConverter::FloorPanelResult TowerUIModelConverter::ConvertToUITowerFloorPanelModel(
    const std::string& campaignId, int highestUnlockedFloorNumber,
    const Map<std::string, Ref<UITowerFloorNode>>& floorNodeAssets, Ref<engine::Camera> dragReferenceCamera,
    const std::vector<int>& claimedRewardFloorNumbers, bool isSquadSkippable, bool isSettingSkipSquad) const {
    const Shared<TowerCampaignData> campaign =
        gameDataManager ? gameDataManager->TryGetTowerCampaignDataById(campaignId) : nullptr;
    if (!campaign) {
        LOG.Error("{}", "ConvertToUITowerFloorPanelModel: Failed to get campaign data for id <" + campaignId + ">.");
        return {};
    }
    CharacterGroupResult characters = ConvertToUITowerFloorCharacterGroupModel(*campaign);
    FloorPanelResult result;
    result.MainModifier = characters.MainModifier;
    result.SubModifier = characters.SubModifier;
    // The highest unlocked floor is passed both as the floor to describe and as the limit, so the
    // panel starts on that floor with its enter button active: with 7 unlocked, floor 7 is
    // described and 7 <= 7 holds. The node and info parts may each be nullopt without stopping the
    // other parts.
    result.Model = UITowerFloorPanelModel{
        std::move(characters.Model),
        ConvertToUITowerFloorNodeGroupModel(*campaign, floorNodeAssets, highestUnlockedFloorNumber,
                                            std::move(dragReferenceCamera)),
        ConvertToUITowerFloorInfoGroupModel(campaignId, highestUnlockedFloorNumber, highestUnlockedFloorNumber,
                                            claimedRewardFloorNumbers, isSquadSkippable, isSettingSkipSquad)};
    return result;
}

UIArenaCharacterSlotModel TowerUIModelConverter::CreateCharacterSlotModel(const std::string& characterId) const {
    if (!arenaUIModelConverter)
        return {};
    return arenaUIModelConverter->ConvertToUIArenaCharacterSlotModel(characterId, 0, 0, false, false, false, false);
}

TowerUIModelConverter::CharacterGroupResult
TowerUIModelConverter::ConvertToUITowerFloorCharacterGroupModel(const TowerCampaignData& campaign) const {
    // Ties a modifier to its first action, because the target character is stored on the action
    // while the bonus text comes from the modifier.
    struct Pair {
        Shared<GameplayModifierData> Modifier;
        Shared<SkillActionData> Action;
    };
    std::vector<Pair> pairs;
    // One bad id drops only its own modifier. The order of the campaign's list is kept and decides
    // below which modifier supplies each bonus text.
    for (const std::string& modifierId : campaign.ModifierIds) {
        const Shared<GameplayModifierData> modifier =
            gameDataManager ? gameDataManager->TryGetGameplayModifierData(modifierId) : nullptr;
        if (!modifier) {
            LOG.Error("{}", "ConvertToUITowerFloorCharacterGroupModel: Failed to get modifier data for id <" +
                                modifierId + ">.");
            continue;
        }
        // Only the first action is looked at. A modifier without actions searches with an empty id
        // and is left out if that finds nothing.
        const std::string actionId = modifier->ActionIds.empty() ? std::string() : modifier->ActionIds.front();
        const Shared<SkillActionData> action = gameDataManager->TryGetSkillActionDataById(actionId);
        if (!action) {
            LOG.Error("{}",
                      "ConvertToUITowerFloorCharacterGroupModel: Failed to get action data for id <" + actionId + ">.");
            continue;
        }
        pairs.push_back({modifier, action});
    }
    const std::string& mainCharacterId = campaign.FeaturedCharacterId;
    CharacterGroupResult result;
    std::vector<UIArenaCharacterSlotModel> subSlots;
    // The first match on each side becomes the main or sub modifier, but a slot is added for each
    // target other than the featured character. With featured character a and modifiers aimed at
    // a, b, c and b, the sub modifier is the first one for b and the slots are b, c, b, as
    // duplicates are kept.
    for (const Pair& pair : pairs) {
        if (pair.Action->TargetCondition != TargetConditionEnum::CharacterId)
            continue;
        if (pair.Action->TargetConditionValue == mainCharacterId) {
            if (!result.MainModifier)
                result.MainModifier = pair.Modifier;
            continue;
        }
        if (!result.SubModifier)
            result.SubModifier = pair.Modifier;
        subSlots.push_back(CreateCharacterSlotModel(pair.Action->TargetConditionValue));
    }
    // Falls back to an empty text when no modifier matched or the modifier has no group, so a
    // campaign without character bonuses still gets a model.
    const auto bonusText = [](const Shared<GameplayModifierData>& modifier) {
        return modifier && modifier->ModifierGroup ? Localized(modifier->ModifierGroup->GroupLocalizationKey)
                                                   : std::string();
    };
    result.Model.MainCharacterSlotModel = CreateCharacterSlotModel(mainCharacterId);
    result.Model.MainCharacterBonusText = bonusText(result.MainModifier);
    result.Model.SubCharacterSlotModels = std::move(subSlots);
    result.Model.SubCharacterBonusText = bonusText(result.SubModifier);
    return result;
}

std::optional<UITowerFloorNodeGroupModel> TowerUIModelConverter::ConvertToUITowerFloorNodeGroupModel(
    const TowerCampaignData& campaign, const Map<std::string, Ref<UITowerFloorNode>>& floorNodeAssets,
    int highestUnlockedFloorNumber, Ref<engine::Camera> dragReferenceCamera) const {
    Rows<TowerFloorData> floors = gameDataManager
                                      ? gameDataManager->TryGetTowerFloorDatasByFloorGroupId(campaign.FloorGroupId)
                                      : Rows<TowerFloorData>{};
    if (floors.empty()) {
        LOG.Error("{}", "ConvertToUITowerFloorNodeGroupModel: Failed to get floor data list with floor group id <" +
                            campaign.FloorGroupId + ">.");
        return std::nullopt;
    }
    // Indexes below follow the floor number, lowest first; floors sharing a number stay in the
    // order the data gave them.
    std::stable_sort(floors.begin(), floors.end(),
                     [](const auto& left, const auto& right) { return left->FloorNumber < right->FloorNumber; });
    UITowerFloorNodeGroupModel model;
    // Both lists are sized up front and filled by index, so an index means the same floor in each.
    // A floor without an asset leaves a default entry instead of closing the gap: with floors 1, 2
    // and 3 and no asset for 2, floor 3 still sits at index 2.
    model.FloorNodeAssets.resize(floors.size());
    model.FloorNodeModels.resize(floors.size());
    for (size_t index = 0; index < floors.size(); ++index) {
        const TowerFloorData& floor = *floors[index];
        if (floor.FloorAssetName.empty()) {
            LOG.Error("{}", "ConvertToUITowerFloorNodeGroupModel: Floor data with id <" + floor.Id +
                                "> has empty prefab name.");
            continue;
        }
        const auto asset = floorNodeAssets.find(floor.FloorAssetName);
        if (asset == floorNodeAssets.end() || !asset->second) {
            LOG.Error("{}", "ConvertToUITowerFloorNodeGroupModel: Failed to get floor node asset for prefab name <" +
                                floor.FloorAssetName + ">.");
            continue;
        }
        model.FloorNodeAssets[index] = asset->second;
        // The two flags are opposites: with 5 unlocked, floor 5 becomes {5, true, false} and floor
        // 6 becomes {6, false, true}.
        model.FloorNodeModels[index] = {floor.FloorNumber, floor.FloorNumber <= highestUnlockedFloorNumber,
                                        floor.FloorNumber > highestUnlockedFloorNumber};
    }
    model.DragReferenceCamera = std::move(dragReferenceCamera);
    model.HighestSelectableFloorNumber = highestUnlockedFloorNumber;
    return model;
}

// Also describes locked floors, which keep their names, enemies and rewards but get inactive
// buttons. A missing campaign, floor or reward group gives nullopt, not a half-filled model.
std::optional<UITowerFloorInfoGroupModel> TowerUIModelConverter::ConvertToUITowerFloorInfoGroupModel(
    const std::string& campaignId, int floorNumber, int highestUnlockedFloorNumber,
    const std::vector<int>& claimedRewardFloorNumbers, bool isSquadSkippable, bool isSettingSkipSquad) const {
    const Shared<TowerCampaignData> campaign =
        gameDataManager ? gameDataManager->TryGetTowerCampaignDataById(campaignId) : nullptr;
    if (!campaign) {
        LOG.Error("{}", "ConvertToUITowerFloorInfoGroupModel: Fail to find tower campaign data with Id <" + campaignId +
                            ">.");
        return std::nullopt;
    }
    const Shared<TowerFloorData> floor =
        gameDataManager->TryGetTowerFloorDataByCampaignIdAndFloorNumber(campaignId, floorNumber);
    if (!floor) {
        LOG.Error("{}", fmt::format("{0}: Tower campaign with Id <{1}> doesn't contains floor with number <{2}>.",
                                    "ConvertToUITowerFloorInfoGroupModel", campaignId, floorNumber));
        return std::nullopt;
    }
    const bool isClaimed = std::find(claimedRewardFloorNumbers.begin(), claimedRewardFloorNumbers.end(), floorNumber) !=
                           claimedRewardFloorNumbers.end();
    // The group is looked up before it is converted, and a conversion that itself yields nothing
    // falls into the same error below.
    std::optional<UIRewardItemModels> rewards =
        gameDataManager->TryGetRewardGroupItemsData(floor->RewardGroupId)
            ? RewardItemHelper::ConvertToRewardItemModelList(floor->RewardGroupId, true, isClaimed)
            : std::nullopt;
    if (!rewards) {
        LOG.Error("{}", "ConvertToUITowerFloorInfoGroupModel: Fail to find reward group data with Id <" +
                            floor->RewardGroupId + "> from tower floor with Id <" + floor->Id + ">.");
        return std::nullopt;
    }
    UITowerFloorInfoGroupModel model;
    // The campaign name is localized first and then handed to the floor's text, which therefore
    // receives a finished string and not a key.
    model.FloorNameText = Localized(floor->LocalizationName, {Localized(campaign->LocalizationName)});
    model.FloorNumberText = Localized(FLOOR_NUMBER_TEXT, {std::to_string(floorNumber)});
    model.EnemyCardGroupModel = ConvertToUIOperationHelper::ConvertToUIOperationCharacterInfoCardGroupModel(
        GameModeEnum::Tower, floor->StageId, true);
    model.RewardItemModels = std::move(*rewards);
    // The button's state and whether it can be pressed are independent, so it can be on yet
    // inactive. With 7 unlocked and skipping not allowed, floor 7 can be entered but its skip
    // button is inactive; for floor 8 both buttons are.
    model.IsSkipSquadButtonOn = isSettingSkipSquad;
    model.IsSkipSquadButtonInteractable = isSquadSkippable && floorNumber <= highestUnlockedFloorNumber;
    model.IsEnterButtonInteractable = floorNumber <= highestUnlockedFloorNumber;
    return model;
}

TowerModifierUIModelConverter::TowerModifierUIModelConverter(Ref<GameDataManager> gameDataManager)
    : gameDataManager(std::move(gameDataManager)) {}

void TowerModifierUIModelConverter::Dispose() {
    gameDataManager = nullptr;
}

Shared<UIBaseGameplayModifierPanelModel>
TowerModifierUIModelConverter::CreateUITowerObjectivePanelModel(const std::string& mainCharacterId,
                                                                const std::vector<std::string>& modifierIds) const {
    auto panel = MakeShared<UIBaseGameplayModifierPanelModel>();
    // Without a data manager the caller gets an empty panel, not null.
    if (!gameDataManager)
        return panel;
    for (const std::string& modifierId : modifierIds) {
        const Shared<GameplayModifierData> modifier = gameDataManager->TryGetGameplayModifierData(modifierId);
        // The order of the tests matters: front() on an empty list is undefined, so emptiness is
        // checked first.
        if (!modifier || modifier->ActionIds.empty() || modifier->ActionIds.front().empty())
            continue;
        const Shared<SkillActionData> action = gameDataManager->TryGetSkillActionDataById(modifier->ActionIds.front());
        if (!action || action->TargetConditionValue.empty())
            continue;
        const std::string& characterId = action->TargetConditionValue;
        // The target value is used as a character id, so one without icon data yields no slot.
        const std::optional<CharacterIconAssetData> icon = CharacterHelper::TryGetCharacterIconAssetData(characterId);
        if (!icon)
            continue;
        // Slots are made per modifier, not per character, so a character targeted by two modifiers
        // is listed twice, in the order of modifierIds.
        auto slot = MakeShared<UITowerModifierSlotModel>();
        slot->LocalizedText = Localized(characterId == mainCharacterId ? MAIN_CHARACTER_TEXT : SUB_CHARACTER_TEXT,
                                        {Localized(icon->NameLocalizationKey)});
        slot->ModifierAtlasName = icon->IconAtlasName;
        slot->ModifierSpriteName = icon->IconSpriteName;
        slot->BgAtlasName = icon->RarityBackgroundAtlasName;
        slot->BgSpriteName = icon->RarityBackgroundSpriteName;
        slot->FrameAtlasName = icon->RarityBackgroundAtlasName;
        slot->FrameSpriteName = icon->RarityFrameSpriteName;
        panel->ModifierSlotModels.push_back(std::move(slot));
    }
    return panel;
}

} // namespace pellinor
