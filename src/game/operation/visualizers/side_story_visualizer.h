#pragma once

#include "engine/core/guid.h"
#include "game/data/game_data_types.h"
#include "game/foundation/prelude.h"
#include "game/services/assets/asset_manager.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

class GameDataManager;
class GameTestingController;
class StorytellingManager;
class UIPageLoader;
class UISideStory;
class UISideStoryChapterNode;
class UISideStoryChapterNodeGroup;
class UISideStoryCharacterNode;
class UIStoryActNode;
class UserDataManager;
struct GameConditionGroupData;
struct UIStoryActNodeModel;

/// The side story's view: it loads the page "SideStory", builds the chapter list in groups of six and the act list of
/// one chapter from the game data and the player's progress (locks, the characters a locked chapter needs and their
/// bond, cleared and "new" marks, rewards), pages the chapter groups and relays the nodes' clicks.
class SideStoryVisualizer : public Object {
public:
    static constexpr std::string_view HARD_CURRENCY_ID = "HardCurrency";
    static constexpr std::string_view ELEMENT_ATLAS_NAME = UISpriteAtlasEnum::ElementAtlas->AtlasName;
    static constexpr int CHAPTER_NODE_PER_GROUP = 6;
    static constexpr int REQUIRED_CHARACTER_AMOUNT = 2;

    Event<std::string> EventChapterSelected;
    Event<std::string> EventActEnterButtonClicked;
    Event<> EventSideStoryChapterPrevButtonClicked;
    Event<> EventSideStoryChapterNextButtonClicked;
    Event<> EventBackButtonClicked;
    Event<> EventMainMenuButtonClicked;

    void Init();
    /// Loads the page once a visit. Afterwards `IsLoaded` tells whether it is there.
    Routine LoadSideStoryUI();
    bool IsLoaded() const;
    Routine PopulateChapterNodes(Rows<StoryModeChapterData> chapters, Callback<> callback = {});
    bool TrySetNextChapterGroupIndex();
    bool TrySetPreviousChapterGroupIndex();
    void SetChapterSelectionNodeParentPosition(float x, float y, float z);
    void CleanupChapterNode();
    void CleanupChapterNodeGroups();
    void ShowChapterSelection();
    void HideChapterSelection();
    void ShowActSelection();
    void HideActSelection();
    void ShowBackground();
    void HideBackground();
    void SetTitle(const std::string& localizationKey);
    Routine PopulateActNodes(Rows<StoryModeActData> acts, Callback<> callback = {});
    Routine PopulateActSelectionRelateCharacters(std::vector<std::string> characterIds);
    void SetActSelectionChapterName(const std::string& localizationKey);
    void UpdateActNodes(const std::string& chapterId);
    /// An act without a node (a locked one, or one of another chapter) selects and moves nothing.
    void SetLatestAct(const std::string& actId);
    void CleanupActNodes();
    void CleanupActSelectionCharacterNodes();
    void UnloadSideStory();
    void Dispose();

    const Ref<UISideStory>& Page() const { return uiSideStory; }
    int ChapterNodeGroupCount() const { return Count(chapterNodeGroups); }
    int CurrentChapterGroupIndex() const { return currentChapterGroupIndex; }
    [[nodiscard]] Ref<UISideStoryChapterNode> TryGetChapterNode(const std::string& chapterId) const;
    int ActSelectionCharacterCount() const { return Count(actSelectioncharacterNodes); }

    /// The amount of hard currency that the act's reward holds; nothing when the act has no reward with items.
    [[nodiscard]] std::optional<int> TryGetHardCurrencyRewardAmount(const StoryModeActData& act) const;
    /// The two characters that the chapter's condition group asks for; nothing when it does not name at least two.
    [[nodiscard]] std::vector<std::string>
    GetRequiredCharacterFromCondition(const Shared<GameConditionGroupData>& group) const;

private:
    Routine SetupChapterNode(Ref<UISideStoryChapterNode> node, Shared<StoryModeChapterData> chapter);
    Routine LoadCharacterBGAtlas();
    Routine LoadCharacterIconAtlas(std::vector<std::string> characterIds);
    Routine LoadRequiredCharacterIconAtlas(Shared<GameConditionGroupData> group);
    Ref<UISideStoryChapterNodeGroup> CreateChapterNodeGroup();
    std::vector<Ref<UISideStoryCharacterNode>> CreateUICharacterNodes(const std::vector<std::string>* characterIds,
                                                                      Transform* parent, bool hasLockIcon);
    Ref<UISideStoryCharacterNode> CreateUICharacterNode(const std::string& characterId, Transform* parent,
                                                        bool hasLockIcon);
    void SetChapterNodeParentPositionByIndex(int index);
    void SetUpActNode(UIStoryActNode& node, const StoryModeActData& act, int index);
    UIStoryActNodeModel CreateActNodeModel(const StoryModeActData& act, int index) const;
    void ApplyActVisibility(UIStoryActNode& node, const StoryModeActData& act, bool isLocked);
    bool GetNodeNotificationStatus(const std::string& chapterId, const std::string& actId, bool isLocked) const;
    bool HasPlayed(const std::string& actId) const;
    bool IsForceUnlocked() const;
    void UnloadCharacterAtlas();
    void OnChapterButtonClicked(std::string chapterId) { EventChapterSelected(chapterId); }
    void OnEnterActButtonClicked(std::string actId) { EventActEnterButtonClicked(actId); }
    void LogError(std::string_view message) const;

    Ref<GameTestingController> gameTestingController;
    Ref<AssetManager> assetManager;
    Ref<UserDataManager> userDataManager;
    Ref<UIPageLoader> pageLoader;
    Ref<GameDataManager> gameDataManager;
    Ref<StorytellingManager> storytellingManager;
    Ref<UISideStory> uiSideStory;
    bool hasUISideStory = false;
    Guid sideStoryPageLoadedId;
    std::vector<Ref<UISideStoryChapterNodeGroup>> chapterNodeGroups;
    std::vector<Ref<UISideStoryCharacterNode>> actSelectioncharacterNodes;
    Map<std::string, Ref<UISideStoryChapterNode>> chapterNodes;
    Map<std::string, Ref<UIStoryActNode>> actNodes;
    Shared<AssetComponentHandle<UISideStoryChapterNode>> uiChapterNodeHandle;
    Shared<AssetComponentHandle<UISideStoryChapterNodeGroup>> uiChapterNodeGroupHandle;
    Shared<AssetComponentHandle<UISideStoryCharacterNode>> uiCharacterNodeHandle;
    Shared<AssetComponentHandle<UIStoryActNode>> uiActNodeHandle;
    float chapterNodeGroupWidth = 0;
    int currentChapterGroupIndex = 0;
    std::string latestUnlockedActId;
    Guid characterBGAtlasLoadId;
    Map<std::string, Guid> characterIconAtlasLoadIdLookup;
};

} // namespace pellinor
