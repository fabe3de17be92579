#pragma once

#include "game/combat/presentation/widgets/ui_precombat.h"
#include "game/foundation/logging.h"
#include "game/modes/arena/arena_ui_model_converter.h"
#include "game/modes/tower/widgets/ui_tower_floor_panel.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

class GameDataManager;
struct GameplayModifierData;
struct TowerCampaignData;

/// Builds the models of a tower's floor page from the game data: the favoured characters, the floor column and
/// the information of one floor. Each part is none, logged, when a record that it needs is missing.
class TowerUIModelConverter {
public:
    /// The modifiers behind the featured and the other characters' bonuses, for their tooltips.
    struct CharacterGroupResult {
        UITowerFloorCharacterGroupModel Model;
        Shared<GameplayModifierData> MainModifier;
        Shared<GameplayModifierData> SubModifier;
    };
    struct FloorPanelResult {
        std::optional<UITowerFloorPanelModel> Model;
        Shared<GameplayModifierData> MainModifier;
        Shared<GameplayModifierData> SubModifier;
    };

    void Init();
    void Dispose();

    FloorPanelResult ConvertToUITowerFloorPanelModel(const std::string& campaignId, int highestUnlockedFloorNumber,
                                                     const Map<std::string, Ref<UITowerFloorNode>>& floorNodeAssets,
                                                     Ref<engine::Camera> dragReferenceCamera,
                                                     const std::vector<int>& claimedRewardFloorNumbers,
                                                     bool isSquadSkippable, bool isSettingSkipSquad) const;
    CharacterGroupResult ConvertToUITowerFloorCharacterGroupModel(const TowerCampaignData& campaign) const;
    std::optional<UITowerFloorNodeGroupModel>
    ConvertToUITowerFloorNodeGroupModel(const TowerCampaignData& campaign,
                                        const Map<std::string, Ref<UITowerFloorNode>>& floorNodeAssets,
                                        int highestUnlockedFloorNumber, Ref<engine::Camera> dragReferenceCamera) const;
    std::optional<UITowerFloorInfoGroupModel>
    ConvertToUITowerFloorInfoGroupModel(const std::string& campaignId, int floorNumber, int highestUnlockedFloorNumber,
                                        const std::vector<int>& claimedRewardFloorNumbers, bool isSquadSkippable,
                                        bool isSettingSkipSquad) const;

private:
    /// The arena's slot: the portrait in its rarity frame, without level, stars or role.
    UIArenaCharacterSlotModel CreateCharacterSlotModel(const std::string& characterId) const;

    Ref<GameDataManager> gameDataManager;
    std::optional<ArenaUIModelConverter> arenaUIModelConverter;
};

/// Builds the tower's modifier panel of the battle's pre-combat and pause screens: one slot per modifier that names a
/// character, with that character's portrait and bonus.
class TowerModifierUIModelConverter {
public:
    static constexpr std::string_view MAIN_CHARACTER_TEXT =
        LocalizationKeys::Gameplay::Modifier::TOWER_MODIFIER_MAIN_DAMAGE_UP_30;
    static constexpr std::string_view SUB_CHARACTER_TEXT =
        LocalizationKeys::Gameplay::Modifier::TOWER_MODIFIER_SUB_DAMAGE_UP_20;

    explicit TowerModifierUIModelConverter(Ref<GameDataManager> gameDataManager);
    void Dispose();
    /// Whatever the game data does not have is left out without a word.
    Shared<UIBaseGameplayModifierPanelModel>
    CreateUITowerObjectivePanelModel(const std::string& mainCharacterId,
                                     const std::vector<std::string>& modifierIds) const;

private:
    Ref<GameDataManager> gameDataManager;
};

} // namespace pellinor
