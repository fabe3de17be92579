#pragma once

#include "game/data/enums/stage_enums.h"
#include "game/modes/arena/arena_opponent_pool_manager.h"
#include "game/modes/arena/widgets/ui_arena_models.h"

namespace pellinor {

class ArenaManager;
class CharacterManager;
class GameDataManager;
class UserDataManager;
struct ArenaBotData;
struct ArenaLeaderboardItemModel;
struct ArenaMatchHistoryModel;
struct ArenaMatchProfileHistoryModel;
struct ArenaSquadModel;
struct GameplayModifierData;
struct UIArenaMatchHistoryNodeProfileModel;

/// Turns arena game data, opponents' squads and bots into the display models of the arena's squad pictures, modifier
/// blocks, opponent cards and timers.
class ArenaUIModelConverter {
public:
    static constexpr int NONE_RANK_VALUE = 0;
    static constexpr std::string_view NONE_RANK_TEXT = "-";
    static constexpr int MAX_MODIFIER_AMOUNT = 2;
    /// The number formats of a match's time left: two-digit seconds and three-digit milliseconds.
    static constexpr std::string_view TIME_SECOND_FORMAT = "00";
    static constexpr std::string_view TIME_MILLISECOND_F0RMAT = "000";

    ArenaUIModelConverter();
    void Dispose();

    UIArenaCharacterSlotModel ConvertToUIArenaCharacterSlotModel(const std::string& characterId, int characterLevel,
                                                                 int charaterQuality, bool isShowLevel,
                                                                 bool isShowQuality, bool isHidden,
                                                                 bool isShowRole) const;
    /// An odd last id is left out.
    std::vector<UIArenaPairCharacterGroupModel>
    ConvertToUIArenaPairCharacterGroupModels(const std::vector<std::string>& characterIds,
                                             const ArenaSquadModel* squadModel, bool isUsingHidden, int rank,
                                             bool isShowRole) const;
    /// An empty campaign id means the current season. None without the bot's record.
    [[nodiscard]] std::optional<std::vector<UIArenaPairCharacterGroupModel>>
    ConvertToUIArenaBotPairCharacterGroupModels(bool isShowProgression, bool isUsingHidden, int rank,
                                                const std::string& campaignId, bool isShowRole) const;
    [[nodiscard]] Shared<ArenaBotData> TryGetArenaBotData(const std::string& campaignId) const;
    UIArenaStageBonusModel
    ConvertDataToUIArenaStageBonusModel(const std::optional<std::vector<std::string>>& modifierIds) const;
    /// By the sort order of their groups; ids that the game data lacks are left out.
    std::vector<Shared<GameplayModifierData>> GetModifiersData(const std::vector<std::string>& modifierIds) const;
    /// The localized name of what a season modifier's action aims at: an element, a role or a character. Empty when
    /// the action, its target or the group is not one that names a target.
    std::string GetSeasonModifierParam(ModifierGroupEnum modifierGroup, const std::string& modifierActionId) const;
    std::vector<UIArenaOpponentInfoModel>
    ConvertToUIArenaOpponentInfoModels(const std::vector<SelectedOpponentModel>& opponents) const;
    UIArenaAttackPanelModel
    ConvertToUIArenaAttackPanelModel(const std::optional<std::vector<std::string>>& modifierIds, int currentRank,
                                     int currentScore, const std::vector<SelectedOpponentModel>& opponentInfos) const;
    UIArenaSeasonTimerModel ConvertToUIArenaSeasonTimerModel(std::optional<DateTime> endDate,
                                                             const std::string& localizationHeaderKey,
                                                             bool isEnabled) const;
    /// The text of a rank, "-" for no rank.
    static std::string RankText(int rank);
    /// The standard tickets as a number, the prime ones against their limit.
    static void LocalizedTicketInfo(int standardTicketAmount, int primeTicketAmount, int primeTicketLimitAmount,
                                    std::string& standardTicketString, std::string& primeTicketString);

    /// What a player's side of a match carries of them.
    struct OpponentPlayerData {
        std::string AvatarId, TitlePrefixId, TitleSuffixId, LevelString;
    };
    // The pieces of the match-history popups.
    /// The characters of one side: a player's squad, or the custom characters of the campaign's bot.
    [[nodiscard]] std::optional<std::vector<std::string>>
    GetCharacterIdsFromHistory(const std::string& campaignId, const ArenaMatchProfileHistoryModel& profile) const;
    /// The portrait atlases of both sides of every match, each once.
    std::vector<std::string>
    GetCharacterAtlasesNameFromHistory(const std::vector<Shared<ArenaMatchHistoryModel>>& histories) const;
    /// None without a title or an experience.
    [[nodiscard]] std::optional<OpponentPlayerData>
    TryGetOpponentPlayerData(const ArenaMatchProfileHistoryModel* profile) const;
    [[nodiscard]] std::optional<UIArenaMatchHistoryNodeProfileModel>
    ConvertToUIArenaMatchHistoryNodeProfileModel(const ArenaMatchProfileHistoryModel& profile,
                                                 const std::string& campaignId) const;
    [[nodiscard]] std::optional<std::string> GetLocalizedDefenseRewardText() const;
    /// The time that the stage's limit left, as minutes within the hour, seconds and milliseconds.
    std::string GetHistoryMatchTimeLeftString(std::optional<float> gameplayClearTime) const;

private:
    /// Whether the slot at the index is hidden against the given rank.
    bool IsHiddenSlot(size_t slotIndex, int rank) const;
    /// Lights the friend or rival icon of the pair's bond; a failed lookup is logged under the builder that asked.
    void SetBondIcons(UIArenaPairCharacterGroupModel& pair, const std::string& first, const std::string& partner,
                      std::string_view builder) const;

    Ref<GameDataManager> gameDataManager;
    Ref<CharacterManager> characterManager;
    Ref<ArenaManager> arenaManager;
};

/// The model of the popup that shows the top of the season that has ended.
class ArenaTopRankPopupModelConverter {
public:
    ArenaTopRankPopupModelConverter(Ref<GameDataManager> gameDataManager, Ref<UserDataManager> userDataManager);
    void Dispose();

    [[nodiscard]] std::optional<UIArenaSeasonRankPopupModel> GetUIArenaSeasonRankPopupModel(
        int previousSeasonPlayerRank,
        const std::vector<Shared<ArenaLeaderboardItemModel>>* topRankLeaderboardItemModels) const;
    std::vector<std::optional<UIArenaSeasonTopRankNodeModel>>
    GetUIArenaSeasonTopRankNodeModels(const std::string& playerCode,
                                      const std::vector<Shared<ArenaLeaderboardItemModel>>& items) const;

private:
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
};

} // namespace pellinor
