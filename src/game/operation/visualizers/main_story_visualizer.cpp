/*
 * Loads the main story page, fills its chapter and act lists from game data and the player's
 * progress, and passes clicks on as events. Init fetches the shared managers and LoadMainStoryUI
 * the page; until both are done, the calls that need the page return early. Chapters are built in
 * two steps, an atlas preload and then the nodes, and chapterPopulation ties the second step to
 * its own call. Acts are built at once, in sorted order. Both builds record the last open id,
 * which SetLatestChapter and SetLatestAct fall back to, so populating comes before selecting.
 */
#include "game/operation/visualizers/main_story_visualizer.h"

#include "engine/core/format.h"

#include "game/app/game_controller.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/reward_data.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/operation/widgets/ui_main_story.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/story/storytelling_manager.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {
namespace {

constexpr std::string_view CHAPTER_HEADER_TEXT =
    LocalizationKeys::MainMenu::Operation::Story::MAIN_STORY_CURRENT_CHAPTER_TEXT;
constexpr std::string_view REWARD_AMOUNT_TEXT = LocalizationKeys::MainMenu::Operation::Story::REWARD_AMOUNT;

std::string Localized(std::string_view key, const std::vector<std::string>& parameters = {}) {
    return LocalizationHelper::GetLocalizedString(key, parameters);
}

} // namespace

// Has to run before LoadMainStoryUI, which reports failure while pageLoader is null. The other
// managers may be missing, since their uses are guarded: without them the lists are empty or
// progress counts as not played.
void MainStoryVisualizer::Init() {
    if (const Ref<GameController> game = SharedContext::Get<GameController>())
        gameTestingController = game->GetGameTestingController().Get();
    userDataManager = SharedContext::Get<UserDataManager>();
    pageLoader = SharedContext::Get<UIPageLoader>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    storytellingManager = SharedContext::Get<StorytellingManager>();
}

void MainStoryVisualizer::LoadMainStoryUI(Callback<bool> callback) {
    // A page that is already held counts as success and is not wired again, so the relays and
    // creation hooks below are added once per loaded page.
    if (uiMainStory) {
        if (callback)
            callback(true);
        return;
    }
    // Shared by the three ways to fail: no page loader, a loaded page that is not a UIMainStory,
    // and an empty id from the loader. It holds its own copy of the callback because the page may
    // arrive after this method has returned.
    const auto fail = [this, callback] {
        LogError("LoadMainStoryUI: the main story page doesn't load properly");
        if (callback)
            callback(false);
    };
    if (!pageLoader)
        return fail();
    mainStoryPageLoadedId = pageLoader->LoadUIPage(
        UIPageEnum::MainStory, Bind(this, [this, callback, fail](Ref<BaseUIPage> loaded) {
            // The cast gives null both for a null page and for a page of another type. In that
            // case mainStoryPageLoadedId is kept, so UnloadMainStory can still hand the page back
            // to the loader.
            uiMainStory = dynamic_cast<UIMainStory*>(loaded.Get());
            if (!uiMainStory)
                return fail();
            uiMainStory->Init();
            uiMainStory->EventBackButtonClicked.Relay(this, EventBackButtonClicked);
            uiMainStory->EventMainMenuButtonClicked.Relay(this, EventMainMenuButtonClicked);
            // Click handlers are added when a node is created and not in SetupChapterNode, which
            // runs for every node on each population and would add the handler again to a node
            // that is kept.
            uiMainStory->ChapterNodes().OnCreated(Bind(this, [this](UIChapterNode& node) {
                node.Init();
                node.EventChapterButtonClicked.Add(this, &MainStoryVisualizer::OnChapterButtonClicked);
            }));
            uiMainStory->ActNodes().OnCreated(Bind(this, [this](UIStoryActNode& node) {
                node.Init();
                node.EventEnterButtonClicked.Add(this, &MainStoryVisualizer::OnEnterActButtonClicked);
            }));
            if (callback)
                callback(true);
        }));
    if (mainStoryPageLoadedId.IsEmpty())
        fail();
}

void MainStoryVisualizer::PopulateChapterNodes(const Rows<StoryModeChapterData>& chapterDataList, Callback<> callback) {
    if (!uiMainStory) {
        LogError("PopulateChapterNodes when UIMainStory is not ready should not happen");
        return;
    }
    if (!uiMainStory->GetChapterNodeParent())
        return;
    // The previous atlases are released first, because the assignment below overwrites the only id
    // by which they can be released.
    UnPreloadAtlas();
    // The number of this call is captured by the preload callback. If this call gets 1 and a
    // clean-up or another population then raises the counter to 2, the callback of call 1 finds 1
    // != 2 and returns without building or calling back.
    const int population = ++chapterPopulation;
    // The chapter list is captured by value, since the caller's list may be gone by the time the
    // atlases are ready.
    preloadedAtlasId = PreloadAtlas(chapterDataList, Bind(this, [this, chapterDataList, callback, population] {
                                        // The page is tested as well as the number, because
                                        // UnloadMainStory drops the page without raising the
                                        // counter.
                                        if (population != chapterPopulation || !uiMainStory)
                                            return;
                                        BuildChapterNodes(chapterDataList);
                                        if (callback)
                                            callback();
                                    }));
}

// Collects each atlas name once, in order of first appearance, and skips null chapters and empty
// names: "A", "B", "", "A" becomes "A", "B". The returned id is not stored here; the caller has to
// keep it to release the atlases later.
Guid MainStoryVisualizer::PreloadAtlas(const Rows<StoryModeChapterData>& chapterDatas, Callback<> callback) {
    std::vector<std::string> atlases;
    for (const Shared<StoryModeChapterData>& chapter : chapterDatas)
        if (chapter && !chapter->ImageAtlasName.empty() &&
            std::ranges::find(atlases, chapter->ImageAtlasName) == atlases.end())
            atlases.push_back(chapter->ImageAtlasName);
    return UISimpleAtlasSpriteHelper::PreloadAtlases(atlases, std::move(callback));
}

void MainStoryVisualizer::UnPreloadAtlas() {
    if (preloadedAtlasId.IsEmpty())
        return;
    UISimpleAtlasSpriteHelper::UnPreloadAtlases(preloadedAtlasId);
    // Clearing the id turns a second call into a no-op, so both a new population and Dispose can
    // call this without knowing whether anything is held.
    preloadedAtlasId = {};
}

// Expects uiMainStory to be set; the preload callback checks that just before. The default id is
// cleared first so that a list in which every chapter is locked leaves it empty instead of keeping
// the choice of an earlier list.
void MainStoryVisualizer::BuildChapterNodes(const Rows<StoryModeChapterData>& chapterDataList) {
    defaultLatestChapterId.clear();
    RowList<UIChapterNode>& nodes = uiMainStory->ChapterNodes();
    // One node per row, so the running index pairs each node with its chapter and stays inside the
    // list.
    nodes.Resize(Count(chapterDataList));
    int index = 0;
    for (const Ref<UIChapterNode>& node : nodes) {
        SetupChapterNode(*node, *chapterDataList[index], index);
        ++index;
    }
}

void MainStoryVisualizer::SetupChapterNode(UIChapterNode& node, const StoryModeChapterData& chapterData, int index) {
    bool isLocked = false;
    std::string requiredLevel;
    // The condition group is looked up by the chapter's own ID. A chapter without a group is open,
    // which is logged as information and not as an error.
    if (const Shared<GameConditionGroupData> group =
            gameDataManager ? gameDataManager->TryGetGameConditionGroupByID(chapterData.ChapterID) : nullptr) {
        Rows<GameConditionData> unmet;
        const bool isPassed = GameConditionHelper::IsPassGameCondition(group, &unmet);
        // Forced unlocking changes only the lock. The loop below still looks for a required level
        // among the unmet conditions, so the model can carry a level while IsLocked is false.
        isLocked = !isPassed && !IsForceUnlocked();
        // The first unmet level condition that has a parameter supplies the level to show. Other
        // kinds of condition can keep the chapter locked too, but they leave requiredLevel empty.
        for (const Shared<GameConditionData>& condition : unmet)
            if (condition->UnlockCondition == GameConditionEnum::IsPlayerReachLevel &&
                !condition->UnlockConditionParams.empty()) {
                requiredLevel = condition->UnlockConditionParams.front();
                break;
            }
    } else {
        Logger("MainStoryVisualizer| ").Info("No condition data for chapter ID:{}", chapterData.ChapterID);
    }
    // A chapter without acts is never counted as cleared.
    const Rows<StoryModeActData> acts = gameDataManager
                                            ? gameDataManager->GetSortedStoryActDataByChapterID(chapterData.ChapterID)
                                            : Rows<StoryModeActData>();
    // The last act in sorted order stands for the whole chapter: with acts A1, A2 and A3, the
    // chapter is cleared once A3 has been played, and A1 and A2 are not looked at.
    const bool isCleared = !acts.empty() && HasPlayed(acts.back()->ID);
    const std::string latestAct =
        userDataManager && gameDataManager
            ? userDataManager->UserData().GetPlayerGameProgression().GetLatestUnlockedStoryAct(*gameDataManager,
                                                                                               chapterData.ChapterID)
            : std::string();
    UIChapterNodeModel model;
    model.Index = index;
    model.ChapterId = chapterData.ChapterID;
    model.ChapterName = Localized(chapterData.LocalizationName);
    model.ChapterNameKey = chapterData.LocalizationName;
    // A chapter without a number, such as the prologue, is not headed "Chapter" with nothing after it: its name
    // stands alone, as it does over its acts.
    if (chapterData.ChapterNumber) {
        model.ChapterNumber = std::to_string(*chapterData.ChapterNumber);
        model.ChapterHeader = Localized(CHAPTER_HEADER_TEXT, {model.ChapterNumber});
        model.ChapterHeaderKey = std::string(CHAPTER_HEADER_TEXT);
    }
    model.RequiredLevel = requiredLevel;
    model.ChapterAtlasName = chapterData.ImageAtlasName;
    model.ChapterAssetName = chapterData.ImageAssetName;
    model.IsLocked = isLocked;
    model.IsCleared = isCleared;
    model.HasNotification = GetNodeNotificationStatus(chapterData.ChapterID, latestAct, isLocked);
    node.SetData(model);
    // Each open chapter overwrites the one before it, so the last open one in list order wins.
    // With chapters 1 and 2 open and 3 locked, the default ends up as chapter 2.
    if (!isLocked)
        defaultLatestChapterId = chapterData.ChapterID;
}

// Used for chapters, with their latest unlocked act, and for single acts. The mark needs an open
// node and an act that has not been played, and it goes away once the storytelling manager returns
// that same act as the one entered for the chapter. Without a storytelling manager the mark stays
// until the act is played.
bool MainStoryVisualizer::GetNodeNotificationStatus(const std::string& chapterId, const std::string& actId,
                                                    bool isLocked) const {
    if (isLocked || actId.empty() || HasPlayed(actId))
        return false;
    return !storytellingManager || actId != storytellingManager->GetUnclearActEnteredFromPlayerPref(chapterId);
}

// Builds the nodes within the call, with no preload to wait for. Without game data the act list is
// empty, so the existing nodes are removed.
void MainStoryVisualizer::PopulateActNodes(const std::string& chapterId) {
    if (chapterId.empty()) {
        LogError("UIMainStory | PopulateActNodes: Chapter ID is null or empty cannot perform populate act nodes");
        return;
    }
    if (!uiMainStory) {
        LogError("PopulateActNodes when UIMainStory is not ready should not happen");
        return;
    }
    if (!uiMainStory->GetActNodeParent())
        return;
    const Rows<StoryModeActData> acts =
        gameDataManager ? gameDataManager->GetSortedStoryActDataByChapterID(chapterId) : Rows<StoryModeActData>();
    RowList<UIStoryActNode>& nodes = uiMainStory->ActNodes();
    nodes.Resize(Count(acts));
    int index = 0;
    for (const Ref<UIStoryActNode>& node : nodes) {
        const UIStoryActNodeModel model = CreateActNodeModel(*acts[index], index);
        node->SetData(model);
        // Has to run in sorted act order, because each call depends on the open act that an
        // earlier call recorded.
        ApplyVisibility(*node, *acts[index], model.IsLocked);
        ++index;
    }
}

// Refreshes the nodes that exist without adding or removing any, for example after progress has
// changed. Nodes are matched by act id and not by position, and an act without a node is skipped.
void MainStoryVisualizer::UpdateActNodes(const std::string& chapterId) {
    if (!uiMainStory || !gameDataManager)
        return;
    int index = 0;
    for (const Shared<StoryModeActData>& act : gameDataManager->GetSortedStoryActDataByChapterID(chapterId))
        for (const Ref<UIStoryActNode>& node : uiMainStory->ActNodes())
            if (node->ActId() == act->ID) {
                // The index advances only when a node is found, so it numbers the matched nodes
                // without gaps: if only A2 and A3 of three acts have nodes, they get 0 and 1.
                const UIStoryActNodeModel model = CreateActNodeModel(*act, index++);
                node->SetData(model);
                ApplyVisibility(*node, *act, model.IsLocked);
                break;
            }
}

// The list shows every open act and, after them, the one locked act that opens next.
void MainStoryVisualizer::ApplyVisibility(UIStoryActNode& node, const StoryModeActData& actData, bool isLocked) {
    // Suppose only A1 has been played and each act names the one before it. A1 and A2 are open,
    // which leaves latestUnlockedActId at A2. A3 is locked but follows A2, so it is shown; A4
    // follows A3 and is hidden.
    if (isLocked) {
        if (actData.PreviousActID == latestUnlockedActId)
            node.Show();
        else
            node.Hide();
        return;
    }
    latestUnlockedActId = actData.ID;
    node.Show();
}

UIStoryActNodeModel MainStoryVisualizer::CreateActNodeModel(const StoryModeActData& actData, int index) const {
    const std::optional<int> amount = TryGetHardCurrencyRewardAmount(actData);
    UIStoryActNodeModel model;
    model.Index = index;
    model.ActId = actData.ID;
    model.ActName = Localized(actData.LocalizationName);
    model.ActNameKey = actData.LocalizationName;
    // An act without a predecessor is open from the start. Any other act opens when the act before
    // it has been played, or at once under forced unlocking.
    model.IsLocked = !IsForceUnlocked() && !actData.PreviousActID.empty() && !HasPlayed(actData.PreviousActID);
    model.HasNotification = GetNodeNotificationStatus(actData.ChapterID, actData.ID, model.IsLocked);
    model.IsBattleAct = !actData.StageID.empty();
    // Tells whether there is a reward with items, not whether it holds hard currency. An act whose
    // reward has only other items has IsContainReward true and an amount of 0.
    model.IsContainReward = amount.has_value();
    // There is no separate record of the claim here: having played the act is what marks its
    // reward as claimed.
    model.IsRewardClaimed = HasPlayed(actData.ID);
    model.RewardAmountStr = Localized(REWARD_AMOUNT_TEXT, {ToText(amount.value_or(0), "N0")});
    return model;
}

std::optional<int> MainStoryVisualizer::TryGetHardCurrencyRewardAmount(const StoryModeActData& actData) const {
    const Shared<RewardGameDataModel> reward = actData.RewardID.empty() || !gameDataManager
                                                   ? nullptr
                                                   : gameDataManager->TryGetRewardDataByRewardID(actData.RewardID);
    if (!reward)
        return std::nullopt;
    if (reward->Items.empty()) {
        LogError(fmt::format("No items in reward:{}", reward->ID));
        return std::nullopt;
    }
    // The first matching item decides and amounts are not summed: entries of 50 and 30 hard
    // currency give 50.
    for (const Shared<RewardItemData>& item : reward->Items)
        if (item && item->ItemID == HARD_CURRENCY_ID)
            return item->Amount;
    // Zero and not nullopt, because CreateActNodeModel reads a missing value as "no reward".
    return 0;
}

// An id without a node (every chapter locked, or an act of another chapter) selects and moves nothing.
void MainStoryVisualizer::SetLatestChapter(const std::string& chapterId) {
    if (!uiMainStory)
        return;
    // A chapter without a card in the list, such as the prologue that the story lesson opens, leaves the last open
    // chapter chosen, as an empty id does.
    const auto hasNode = [this](const std::string& id) {
        for (const Ref<UIChapterNode>& node : uiMainStory->ChapterNodes())
            if (node->ChapterId() == id)
                return true;
        return false;
    };
    const std::string& wanted = chapterId.empty() || !hasNode(chapterId) ? defaultLatestChapterId : chapterId;
    // Every node is updated, which also clears an earlier selection. Scrolling has its own loop
    // because that one stops at the first match.
    for (const Ref<UIChapterNode>& node : uiMainStory->ChapterNodes())
        node->SetSelectedStatus(node->ChapterId() == wanted);
    for (const Ref<UIChapterNode>& node : uiMainStory->ChapterNodes())
        if (node->ChapterId() == wanted)
            return uiMainStory->MoveToLatestChapter(node->Index());
}

void MainStoryVisualizer::SetLatestAct(const std::string& actId) {
    if (!uiMainStory)
        return;
    // An act that the player has already entered but not cleared is not selected by its own id;
    // the latest open act is taken instead. If actId and the stored act are both A2 while A3 is
    // the latest open act, A3 is selected.
    const bool isEntered =
        storytellingManager && actId == storytellingManager->GetCurrentChapterUnclearActEnteredFromPlayerPref();
    const std::string& wanted = actId.empty() || isEntered ? latestUnlockedActId : actId;
    for (const Ref<UIStoryActNode>& node : uiMainStory->ActNodes()) {
        // A hidden node is never selected or scrolled to, even when its id matches. An unknown id
        // has no fallback here, unlike in SetLatestChapter, and clears the selection on every
        // node.
        const bool isSelected = node->ActId() == wanted && node->IsShown();
        node->SetSelectedStatus(isSelected);
        if (isSelected)
            uiMainStory->MoveToLatestAct(node->Index());
    }
}

// This and the following forwarding methods do nothing while no page is loaded, and the request is
// not remembered for a page that loads later.
void MainStoryVisualizer::ShowChapterSelection() {
    if (uiMainStory)
        uiMainStory->ShowChapterSelectionArea();
}

void MainStoryVisualizer::ShowActSelection() {
    if (uiMainStory)
        uiMainStory->ShowActSelectionArea();
}

void MainStoryVisualizer::HideChapterSelection() {
    if (uiMainStory)
        uiMainStory->HideChapterSelectionArea();
}

void MainStoryVisualizer::HideActSelection() {
    if (uiMainStory)
        uiMainStory->HideActSelectionArea();
}

void MainStoryVisualizer::ShowBackground() {
    if (uiMainStory)
        uiMainStory->ShowBackground();
}

void MainStoryVisualizer::HideBackground() {
    if (uiMainStory)
        uiMainStory->HideBackground();
}

void MainStoryVisualizer::SetTitle(const std::string& localizationKey, const std::vector<std::string>& params) {
    if (uiMainStory)
        uiMainStory->SetTitle(localizationKey, params);
}

void MainStoryVisualizer::SetActSelectionChapterNumber(const std::string& localizationKey, const std::string& param) {
    if (uiMainStory)
        uiMainStory->SetActSelectionChapterNumberText(localizationKey, param);
}

void MainStoryVisualizer::SetActSelectionChapterName(const std::string& localizationKey) {
    if (uiMainStory)
        uiMainStory->SetActSelectionChapterNameText(localizationKey);
}

void MainStoryVisualizer::CleanupChapterNode() {
    // Raised before the page is tested, so a pending preload is dropped even when no page is
    // loaded. The atlases themselves stay held until the next population or Dispose.
    ++chapterPopulation;
    if (uiMainStory)
        uiMainStory->ChapterNodes().Resize(0);
}

void MainStoryVisualizer::CleanupActNodes() {
    if (uiMainStory)
        uiMainStory->ActNodes().Resize(0);
}

// Takes the page down in the reverse of its set-up: nodes first, then the relays, then the page,
// and last the loader's hold on it. Afterwards LoadMainStoryUI can load a new page. The atlases
// are not released here.
void MainStoryVisualizer::UnloadMainStory() {
    defaultLatestChapterId.clear();
    latestUnlockedActId.clear();
    if (uiMainStory) {
        for (const Ref<UIChapterNode>& node : uiMainStory->ChapterNodes())
            node->Dispose();
        for (const Ref<UIStoryActNode>& node : uiMainStory->ActNodes())
            node->Dispose();
        uiMainStory->EventBackButtonClicked.Remove(this);
        uiMainStory->EventMainMenuButtonClicked.Remove(this);
        uiMainStory->Dispose();
    }
    uiMainStory = nullptr;
    // Tested apart from uiMainStory, because an id can be held without a page, such as after a
    // load that returned another type of page.
    if (pageLoader && !mainStoryPageLoadedId.IsEmpty())
        pageLoader->UnloadUIPage(mainStoryPageLoadedId);
    mainStoryPageLoadedId = {};
}

void MainStoryVisualizer::Dispose() {
    // Has to come before the managers are dropped, since unloading the page needs pageLoader. Init
    // must run again before the object can load another page.
    UnloadMainStory();
    UnPreloadAtlas();
    gameTestingController = nullptr;
    userDataManager = nullptr;
    pageLoader = nullptr;
    gameDataManager = nullptr;
    storytellingManager = nullptr;
}

// Without user data nothing counts as played, so acts with a predecessor stay locked and no
// chapter is cleared.
bool MainStoryVisualizer::HasPlayed(const std::string& actId) const {
    return userDataManager &&
           userDataManager->UserData().GetPlayerGameProgression().HasPlayed(GameProgressionEnum::Story, actId, 0);
}

bool MainStoryVisualizer::IsForceUnlocked() const {
    return gameTestingController && gameTestingController->IsForceUnlockGameplay();
}

void MainStoryVisualizer::LogError(std::string_view message) const {
    // The message is passed as an argument and not as the format string, so braces inside an id
    // are printed as they are.
    Logger("MainStoryVisualizer| ").Error("{}", message);
}

} // namespace pellinor
