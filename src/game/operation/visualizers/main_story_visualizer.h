#pragma once

#include "engine/core/guid.h"
#include "game/data/game_data_types.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class GameDataManager;
class GameTestingController;
class StorytellingManager;
class UIChapterNode;
class UIMainStory;
class UIPageLoader;
class UIStoryActNode;
class UserDataManager;
struct UIStoryActNodeModel;

/// The main story's view: it loads the page "MainStory", builds the chapter and act nodes from the game data and the
/// player's progress (locks, required level, cleared and "new" marks, rewards), selects the latest of each and relays
/// the nodes' clicks.
class MainStoryVisualizer : public Object {
public:
    static constexpr std::string_view HARD_CURRENCY_ID = "HardCurrency";

    Event<std::string> EventChapterSelected;
    Event<std::string> EventActEnterButtonClicked;
    Event<> EventBackButtonClicked;
    Event<> EventMainMenuButtonClicked;

    void Init();
    /// Loads the page once a visit; calls back with whether it is there.
    void LoadMainStoryUI(Callback<bool> callback);
    bool IsLoaded() const { return uiMainStory.Get() != nullptr; }
    /// Builds the chapter nodes once the chapters' cover atlases are there, then calls back. A clean-up before then
    /// builds nothing and calls nothing.
    void PopulateChapterNodes(const Rows<StoryModeChapterData>& chapterDataList, Callback<> callback = {});
    void PopulateActNodes(const std::string& chapterId);
    void UpdateActNodes(const std::string& chapterId);
    void SetLatestChapter(const std::string& chapterId);
    void SetLatestAct(const std::string& actId);
    void ShowChapterSelection();
    void ShowActSelection();
    void HideChapterSelection();
    void HideActSelection();
    void ShowBackground();
    void HideBackground();
    void SetTitle(const std::string& localizationKey, const std::vector<std::string>& params = {});
    void SetActSelectionChapterNumber(const std::string& localizationKey, const std::string& param);
    void SetActSelectionChapterName(const std::string& localizationKey);
    void CleanupChapterNode();
    void CleanupActNodes();
    void UnloadMainStory();
    void Dispose();
    /// Holds the distinct cover atlases of these chapters until the next population or `Dispose`.
    Guid PreloadAtlas(const Rows<StoryModeChapterData>& chapterDatas, Callback<> callback);
    void UnPreloadAtlas();
    const Ref<UIMainStory>& Page() const { return uiMainStory; }

    /// The amount of hard currency that the act's reward holds; nothing when the act has no reward with items.
    [[nodiscard]] std::optional<int> TryGetHardCurrencyRewardAmount(const StoryModeActData& actData) const;

private:
    void BuildChapterNodes(const Rows<StoryModeChapterData>& chapterDataList);
    void SetupChapterNode(UIChapterNode& node, const StoryModeChapterData& chapterData, int index);
    UIStoryActNodeModel CreateActNodeModel(const StoryModeActData& actData, int index) const;
    void ApplyVisibility(UIStoryActNode& node, const StoryModeActData& actData, bool isLocked);
    bool GetNodeNotificationStatus(const std::string& chapterId, const std::string& actId, bool isLocked) const;
    bool HasPlayed(const std::string& actId) const;
    bool IsForceUnlocked() const;
    void OnChapterButtonClicked(std::string chapterId) { EventChapterSelected(chapterId); }
    void OnEnterActButtonClicked(std::string actId) { EventActEnterButtonClicked(actId); }
    void LogError(std::string_view message) const;

    Ref<GameTestingController> gameTestingController;
    Ref<UserDataManager> userDataManager;
    Ref<UIPageLoader> pageLoader;
    Ref<GameDataManager> gameDataManager;
    Ref<StorytellingManager> storytellingManager;
    Ref<UIMainStory> uiMainStory;
    Guid mainStoryPageLoadedId;
    Guid preloadedAtlasId;
    /// Counts populations and clean-ups of the chapter list, so that a late preload builds only the current one.
    int chapterPopulation = 0;
    std::string defaultLatestChapterId;
    std::string latestUnlockedActId;
};

} // namespace pellinor
