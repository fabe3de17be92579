/*
 * Declares the visualizers for the match list and for a single match. Loading atlases and showing
 * the popup are separate calls that do not wait for each other, so a caller who wants the
 * portraits ready must show the popup from the LoadAtlases callback. The list holds one preload
 * per history type and can be refilled while open; the detail holds a single preload for one
 * match. Both need Init before use and Dispose at the end.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/modes/arena/arena_ui_model_converter.h"
#include "game/modes/arena/history/ui_arena_match_history_popup.h"
#include "game/ui/popups/base_popup_visualizer.h"

namespace pellinor {

struct ArenaMatchHistoryModel;

/// Shows the list of the player's arena matches, preloads the portraits of its rows, maps each row to its match and
/// re-raises the popup's buttons.
class ArenaMatchHistoryVisualizer : public BasePopupVisualizer<UIArenaMatchHistoryPopup> {
public:
    // Upper limit on the matches whose portraits are preloaded for one type; the list itself may
    // be longer.
    static constexpr int PRELOAD_HISTORY_COUNT = 10;
    static constexpr int UNRANKED_PROFILE_NUMBER = 0;
    // Used only in comparisons, in place of 0, so that unranked counts as worse than any real
    // rank; it is not meant to be displayed.
    static constexpr int UNRANKED_COMPARING_NUMBER = std::numeric_limits<int>::max();
    static constexpr const char* UNRANKED_TEXT = "-";
    using Histories = std::vector<Shared<ArenaMatchHistoryModel>>;

    Event<> EventBackgroundButtonClicked;
    Event<ArenaHistoryTypeEnum> EventTypeButtonClicked;
    // Carries the match id, already translated from the row index.
    Event<const std::string&> EventNodeMoreInfoButtonClicked;

    void Init() override;
    void Dispose() override;

    void LoadAtlases(const Histories& histories, ArenaHistoryTypeEnum historyType, Callback<> callback);
    void UnloadAtlas(ArenaHistoryTypeEnum historyType);
    void UnloadAtlases();
    void ShowPopup(const std::string& playerCode, const Histories& histories, ArenaHistoryTypeEnum historyType,
                   Callback<bool> showPopupCompleteCallback);
    void UpdatePopup(const std::string& playerCode, const Histories& histories, ArenaHistoryTypeEnum historyType);
    void HideMatchHistoryPopup();

    // The map is filled by the call and should arrive empty, since indexes already present cause
    // rows to be skipped. The member map is not touched; ShowPopup and UpdatePopup move the result
    // into it.
    UIArenaMatchHistoryPopupModel ConvertToUIArenaMatchHistoryPopup(const std::string& playerCode,
                                                                    const Histories& histories,
                                                                    ArenaHistoryTypeEnum historyType,
                                                                    Map<int, std::string>& nodeIndexMapper) const;
    UIArenaMatchHistoryNodeModel ConvertToUIArenaMatchHistoryNodeModel(const std::string& playerCode,
                                                                       const ArenaMatchHistoryModel& history) const;
    static UIArenaMatchHistoryNodeResultModel
    ConvertToUIArenaMatchHistoryNodeResultModel(const std::string& playerCode, const ArenaMatchHistoryModel& history);
    const Map<int, std::string>& NodeIndexToHistoryIdMapper() const { return nodeIndexToHistoryIdMapper; }
    // Tells that a preload was requested and not yet released, not that its atlases have finished
    // loading.
    bool HasAtlasPreload(ArenaHistoryTypeEnum type) const { return atlasesLoadIdLookup.contains(type); }

private:
    void SubscribePopupEvents(UIArenaMatchHistoryPopup& popup) override;
    void OnNodeMoreInfo(int nodeIndex);

    // Empty before Init and after Dispose; loading atlases and building rows dereference it
    // without a check.
    std::optional<ArenaUIModelConverter> arenaUIModelConverter;
    RoutineSlot hideRoutine;
    // Belongs to the rows last put into the popup and is replaced as a whole with each new list.
    Map<int, std::string> nodeIndexToHistoryIdMapper;
    // An entry stands for a preload that still has to be given back, so erase one only together
    // with its release.
    Map<ArenaHistoryTypeEnum, Guid> atlasesLoadIdLookup;
};

/// Shows one match in full, with the opponent's rank now, after preloading its portraits.
class ArenaMatchHistoryDetailVisualizer : public BasePopupVisualizer<UIArenaMatchHistoryDetailPopup> {
public:
    static constexpr int UNRANKED_PROFILE_NUMBER = 0;
    static constexpr const char* UNRANKED_TEXT = "-";

    Event<> EventBackgroundButtonClicked;

    ArenaMatchHistoryDetailVisualizer();
    void Init() override;
    void Dispose() override;

    void LoadAtlases(const ArenaMatchHistoryModel& history, Callback<> callback);
    void UnloadAtlases();
    void ShowPopup(Shared<ArenaMatchHistoryModel> historyModel, bool isOffense, int opponentRank,
                   Callback<bool> showPopupCompleteCallback);
    void HideMatchHistoryDetailPopup();

    [[nodiscard]] std::optional<UIArenaMatchHistoryDetailPopupModel>
    ConvertToUIArenaMatchHistoryDetailPopupModel(const ArenaMatchHistoryModel* history, bool isPlayerOffense,
                                                 int opponentRank) const;
    // isOffense selects the side whose squad and result the node shows; isPlayerOffense says which
    // side the player was on and is the same for both nodes of a match.
    UIArenaMatchHistoryDetailProfileNodeModel
    ConvertToUIArenaMatchHistoryDetailProfileNodeModel(const ArenaMatchHistoryModel& history, bool isOffense,
                                                       bool isPlayerOffense, bool isShowTimeLeft,
                                                       bool isShowGameplayResult) const;

private:
    void SubscribePopupEvents(UIArenaMatchHistoryDetailPopup& popup) override;

    const std::vector<std::string> DEFAULT_ATLASES_NAME_TO_LOAD;
    std::optional<ArenaUIModelConverter> arenaUIModelConverter;
    RoutineSlot hideRoutine;
    // Guid::Empty() means no preload is held.
    Guid atlasesLoadId;
};

} // namespace pellinor
