/*
 * Declares the two halves of the leaderboard's player popup: a converter that turns a blitz record
 * into models, and a visualizer that loads, fills and hides the popup. The visualizer creates the
 * converter in Init and drops it in Dispose, and ShowPopup relies on it once the popup has loaded.
 */
#pragma once

#include "game/modes/blitz/leaderboard/ui_blitz_leaderboard_player_info_popup.h"
#include "game/ui/popups/base_popup_visualizer.h"

namespace pellinor {

class CharacterManager;
class GameDataManager;
struct BlitzLeaderboardRecordModel;
struct BlitzRecordModel;
struct BlitzSquadCharacterDataModel;

/// Builds the player-information popup's models from another player's blitz record.
class BlitzLeaderboardSquadInfoUIModelConverter {
public:
    static constexpr int FIRST_CHARACTER_INDEX = 0;
    static constexpr int SECOND_CHARACTER_INDEX = 1;
    static constexpr int THIRD_CHARACTER_INDEX = 2;
    static constexpr int FOURTH_CHARACTER_INDEX = 3;
    // A pair index stands for two neighbouring characters, 2 * index and 2 * index + 1, and is
    // compared with the record's MvpPairIndex.
    static constexpr int FIRST_PAIR_INDEX = 0;
    static constexpr int SECOND_PAIR_INDEX = 1;
    // Patterns for the seconds and milliseconds of the time left; the minutes are written without
    // one.
    static constexpr const char* SECOND_FORMAT = "00";
    static constexpr const char* MILLISECOND_F0RMAT = "000";

    BlitzLeaderboardSquadInfoUIModelConverter(GameDataManager* gameDataManager, CharacterManager* characterManager);

    /// None without a room record.
    [[nodiscard]] std::optional<UIBlitzLeaderboardPlayerInfoPopupModel>
    GetUIBlitzLeaderboardPlayerInfoPopupModel(const std::string& playerNameText, const std::string& playerTitleText,
                                              const std::string& totalScoreText,
                                              const BlitzLeaderboardRecordModel& recordModel) const;
    /// None when a full pair has no bond in the game data.
    [[nodiscard]] std::optional<UIBlitzLeaderboardSquadInfoModel>
    GetUIBlitzLeaderboardSquadInfoModel(const BlitzRecordModel& recordModel, bool isContainMVP,
                                        const std::string& squadName) const;
    // A null or id-less character gives a model marked empty; none is returned when the game data
    // lacks the character or its assets.
    [[nodiscard]] std::optional<UIBlitzLeaderboardCharacterSlotModel>
    GetUIBlitzLeaderboardCharacterSlotModel(const BlitzSquadCharacterDataModel* characterDataModel,
                                            const std::string& rentedCharacterId) const;
    // Takes seconds and returns the localized text of minutes, seconds and milliseconds.
    static std::string GetTimeLeftString(float timeLeft);
    void Dispose();

private:
    Ref<GameDataManager> gameDataManager;
    Ref<CharacterManager> characterManager;
};

/// Loads another player's blitz squads into the player-information popup, and hides it on close or done.
class BlitzLeaderboardSquadInfoVisualizer : public BasePopupVisualizer<UIBlitzLeaderboardPlayerInfoPopup> {
public:
    void Init() override;
    void Dispose() override;

    // Without a usable record the popup is released again and no success event is raised.
    void ShowPopup(std::string playerNameText, std::string playerTitleText, std::string totalScoreText,
                   Shared<BlitzLeaderboardRecordModel> recordModel);
    // Does nothing without a current popup or while a hide is already running.
    void HideSquadInfoPopup();
    void DepopulateBlitzLeaderboardPopup();

private:
    void SubscribePopupEvents(UIBlitzLeaderboardPlayerInfoPopup& popup) override;

    // Holds a value from Init to Dispose; the load callback checks it before use.
    std::optional<BlitzLeaderboardSquadInfoUIModelConverter> modelConverter;
    // Runs the hide, and its running state is what keeps further clicks from starting it again.
    RoutineSlot hideRoutine;
};

} // namespace pellinor
