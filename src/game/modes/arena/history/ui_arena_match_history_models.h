/*
 * Holds what the match history views put on screen, as plain values without behaviour. The popup
 * model owns one node model per row, and a row nests its opponent and its result. Optional members
 * may be left out, and the views' Populate methods decide what a gap means.
 */
#pragma once

#include "game/modes/arena/arena_match_history_manager.h"
#include "game/modes/arena/widgets/ui_arena_models.h"

namespace pellinor {

/// The look of a rank text in a history row.
enum class RankTextStyleEnum : int32_t { None = 0, Default = 1, Before = 2, AfterUp = 3, AfterDown = 4 };

/// The opponent of a match.
struct UIArenaMatchHistoryNodeProfileModel : UIBaseArenaProfileModel {};

struct UIArenaMatchHistoryNodeResultModel {
    std::string RankBeforeString;
    // The row looks this style up in its own table of configs; with no entry for it there, the
    // text is not changed.
    RankTextStyleEnum RankBeforeTextStyle = RankTextStyleEnum::Default;
    std::string RankAfterString;
    RankTextStyleEnum RankAfterTextStyle = RankTextStyleEnum::Default;
    // Together with the win flag this picks one of four backgrounds: true here and false there
    // give the lost attack.
    bool IsActiveBackgroundAttackType = false;
    bool IsActiveBackgroundWin = false;
};

struct UIArenaMatchHistoryNodeModel {
    /// Exactly two each, one for each pair.
    std::vector<std::optional<UIArenaPairCharacterGroupModel>> SelfSquadPairCharacterModels;
    std::vector<std::optional<UIArenaPairCharacterGroupModel>> OpponentSquadPairCharacterModels;
    // A row without a profile or a result is not drawn at all.
    std::optional<UIArenaMatchHistoryNodeProfileModel> ProfileModel;
    std::optional<UIArenaMatchHistoryNodeResultModel> MatchResultModel;
};

struct UIArenaMatchHistoryPopupModel {
    std::vector<UIArenaMatchHistoryNodeModel> HistoryNodeModels;
    bool IsEnableOnScrollEvent = true;
    ArenaHistoryTypeEnum IsOnButtonType = ArenaHistoryTypeEnum::All;
    std::string LocalizedFooterText;
};

struct UIArenaMatchHistoryDetailProfileNodeModel {
    // Absent and empty both hide the label.
    std::optional<std::string> LocalizedTimeLeftString;
    std::optional<std::string> LocalizedGameplayResultString;
    bool IsWinBackgroundActive = false;
    bool IsPlayerOffense = false;
    std::vector<std::optional<UIArenaPairCharacterGroupModel>> SquadPairCharacterModels;
};

struct UIArenaMatchHistoryDetailPopupModel {
    std::string LocalizedHeaderString;
    std::optional<UIArenaMatchHistoryNodeProfileModel> ProfileModel;
    std::string CurrentRankText;
    std::optional<UIArenaMatchHistoryDetailProfileNodeModel> SelfNodeModel, OpponentNodeModel;
};

} // namespace pellinor
