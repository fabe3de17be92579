/*
 * Builds and runs the side-story page: a paged chapter selection and, for one chapter, its list of
 * acts. LoadSideStoryUI must finish before the populate routines, which log and stop when IsLoaded
 * is false; they load node templates, rent nodes from them and fill them from game data and player
 * progress. These routines can suspend, so page or nodes are tested again after waiting.
 * latestUnlockedActId links act visibility to the later choice of a selected act. UnloadSideStory
 * returns the nodes and the page, and Dispose also gives up atlases, shared templates and
 * managers.
 */
#include "game/operation/visualizers/side_story_visualizer.h"

#include "engine/core/format.h"

#include "engine/scene/scene_object.h"
#include "game/app/game_controller.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/condition_data.h"
#include "game/data/records/reward_data.h"
#include "game/debug/game_testing_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/operation/widgets/ui_side_story.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/story/storytelling_manager.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {
namespace {

constexpr std::string_view REWARD_AMOUNT_TEXT = LocalizationKeys::MainMenu::Operation::Story::REWARD_AMOUNT;

std::string Localized(std::string_view key, const std::vector<std::string>& parameters = {}) {
    return LocalizationHelper::GetLocalizedString(key, parameters);
}

template <class T>
void PlaceUnder(T& node, Transform* parent) {
    node.GetTransform()->SetParent(parent, false);
    node.GetTransform()->SetLocalPosition({0, 0, 0});
    node.GetTransform()->SetLocalRotation(Quaternion{1, 0, 0, 0});
}

// Wait condition for a template load. A null handle counts as finished, so without an asset
// manager the wait ends at once and the missing template is caught by the caller's check. An
// invalid handle ends the wait too.
template <class T>
bool IsDoneOrGone(const Shared<AssetComponentHandle<T>>& handle) {
    return !handle || handle->IsDone() || !handle->IsValid();
}

template <class T>
void Release(Shared<AssetComponentHandle<T>>& handle) {
    if (handle)
        handle->Release();
    handle = nullptr;
}

} // namespace

void SideStoryVisualizer::Init() {
    if (const Ref<GameController> game = SharedContext::Get<GameController>())
        gameTestingController = game->GetGameTestingController().Get();
    assetManager = SharedContext::Get<AssetManager>();
    userDataManager = SharedContext::Get<UserDataManager>();
    pageLoader = SharedContext::Get<UIPageLoader>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    storytellingManager = SharedContext::Get<StorytellingManager>();
    chapterNodeGroups.clear();
    actSelectioncharacterNodes.clear();
    chapterNodes = {};
    actNodes = {};
}

bool SideStoryVisualizer::IsLoaded() const {
    return hasUISideStory && uiSideStory;
}

// A loader that refuses at once, or a page that is not a side-story page, counts as a load that ended without a page.
Routine SideStoryVisualizer::LoadSideStoryUI() {
    if (hasUISideStory)
        co_return;
    if (sideStoryPageLoadedId.IsEmpty()) {
        if (pageLoader)
            sideStoryPageLoadedId =
                pageLoader->LoadUIPage(UIPageEnum::SideStory, Bind(this, [this](Ref<BaseUIPage> page) {
                                           // The cast yields null for another kind of page; the
                                           // flag is set regardless, so that the wait below ends
                                           // and the failure is logged.
                                           uiSideStory = dynamic_cast<UISideStory*>(page.Get());
                                           hasUISideStory = true;
                                       }));
        if (sideStoryPageLoadedId.IsEmpty())
            hasUISideStory = true;
    }
    co_await WaitUntil([this] { return hasUISideStory; });
    if (!uiSideStory) {
        LogError("UISideStory wasn't loaded properly");
        co_return;
    }
    uiSideStory->Init();
    uiSideStory->EventSideStoryChapterPrevButtonClicked.Relay(this, EventSideStoryChapterPrevButtonClicked);
    uiSideStory->EventSideStoryChapterNextButtonClicked.Relay(this, EventSideStoryChapterNextButtonClicked);
    uiSideStory->EventBackButtonClicked.Relay(this, EventBackButtonClicked);
    uiSideStory->EventMainMenuButtonClicked.Relay(this, EventMainMenuButtonClicked);
}

// Loads the three templates, fills groups with chapter nodes and ends on the first group. callback
// runs after the nodes are shown; the early exits for an unloaded page, missing templates or a
// vanished node return without calling it.
Routine SideStoryVisualizer::PopulateChapterNodes(Rows<StoryModeChapterData> chapters, Callback<> callback) {
    if (!IsLoaded()) {
        LogError("PopulateChapterNodes when UISideStory is not ready should not happen");
        co_return;
    }
    // Handles that are already set are reused. The group and character templates survive a visit,
    // while the chapter template is released in CleanupChapterNode and loaded again.
    if (assetManager) {
        if (!uiChapterNodeGroupHandle)
            uiChapterNodeGroupHandle = assetManager->LoadComponentAsync<UISideStoryChapterNodeGroup>(
                uiSideStory->GetChapterNodeGroupAssetName());
        if (!uiChapterNodeHandle)
            uiChapterNodeHandle =
                assetManager->LoadComponentAsync<UISideStoryChapterNode>(uiSideStory->GetChapterNodeAssetName());
        if (!uiCharacterNodeHandle)
            uiCharacterNodeHandle =
                assetManager->LoadComponentAsync<UISideStoryCharacterNode>(uiSideStory->GetCharacterNodeAssetName());
    }
    co_await WaitUntil([this] {
        return IsDoneOrGone(uiChapterNodeGroupHandle) && IsDoneOrGone(uiChapterNodeHandle) &&
               IsDoneOrGone(uiCharacterNodeHandle);
    });
    const Ref<UISideStoryChapterNode> nodeTemplate = uiChapterNodeHandle ? uiChapterNodeHandle->Component() : nullptr;
    Ref<UISideStoryChapterNodeGroup> group = CreateChapterNodeGroup();
    if (!nodeTemplate || !group) {
        LogError("PopulateChapterNodes: the chapter templates did not load");
        co_return;
    }
    int countInGroup = 0;
    std::vector<Ref<UISideStoryChapterNode>> created;
    for (const Shared<StoryModeChapterData>& chapter : chapters) {
        // A new group is made when a further chapter needs it, not when the last one fills up.
        // With a group size of 4, say, eight chapters give two groups and a ninth opens a third,
        // so no empty group trails behind.
        if (countInGroup == CHAPTER_NODE_PER_GROUP) {
            group = CreateChapterNodeGroup();
            countInGroup = 0;
            if (!group)
                break;
        }
        const Ref<UISideStoryChapterNode> node = nodeTemplate->Rent(group->NodeParent());
        PlaceUnder(*node, group->NodeParent());
        // Kept inactive until the loop is done, because the setup of each node may wait on atlases
        // and the chapters would otherwise appear one after another.
        node->GetSceneObject()->SetActive(false);
        co_await SetupChapterNode(node, chapter);
        if (!node)
            co_return;
        chapterNodes[chapter->ChapterID] = node;
        created.push_back(node);
        ++countInGroup;
    }
    // Runs after the loop because the state of the next button depends on the final number of
    // groups.
    SetChapterNodeParentPositionByIndex(0);
    currentChapterGroupIndex = 0;
    for (const Ref<UISideStoryChapterNode>& node : created)
        if (node)
            node->GetSceneObject()->SetActive(true);
    if (callback)
        callback();
}

// Returns null when the template or the page's parent is missing, without logging;
// PopulateChapterNodes decides what that means. The group is recorded in chapterNodeGroups, whose
// size drives paging and whose entries CleanupChapterNodeGroups returns.
Ref<UISideStoryChapterNodeGroup> SideStoryVisualizer::CreateChapterNodeGroup() {
    const Ref<UISideStoryChapterNodeGroup> groupTemplate =
        uiChapterNodeGroupHandle ? uiChapterNodeGroupHandle->Component() : nullptr;
    Transform* parent = uiSideStory ? uiSideStory->GetChapterNodeGroupParent() : nullptr;
    if (!groupTemplate || !parent)
        return nullptr;
    const Ref<UISideStoryChapterNodeGroup> group = groupTemplate->Rent(parent);
    PlaceUnder(*group, parent);
    group->Init();
    chapterNodeGroups.push_back(group);
    chapterNodeGroupWidth = group->GetWidth();
    return group;
}

// Turns one chapter record into a filled node. Atlases come first because CreateUICharacterNode
// reads sprites from preloaded atlases and gives no node when the icon is absent. The node is
// tested again after waiting, since it can go away meanwhile.
Routine SideStoryVisualizer::SetupChapterNode(Ref<UISideStoryChapterNode> node, Shared<StoryModeChapterData> chapter) {
    co_await LoadCharacterBGAtlas();
    co_await LoadCharacterIconAtlas(chapter->RelatedCharacters);
    if (!node)
        co_return;
    UISideStoryChapterNodeModel model;
    model.ChapterId = chapter->ChapterID;
    model.ChapterNameLocalizedKey = chapter->LocalizationName;
    model.UIRelatedCharacters =
        CreateUICharacterNodes(&chapter->RelatedCharacters, node->RelatedCharacterParent(), false);
    const Shared<GameConditionGroupData> group =
        gameDataManager ? gameDataManager->TryGetGameConditionGroupByID(chapter->ChapterID) : nullptr;
    if (group) {
        // A chapter is locked when its condition group fails and the testing override is off. A
        // chapter without a group skips this block and keeps the model's default lock state.
        model.IsLocked = !GameConditionHelper::IsPassGameCondition(group) && !IsForceUnlocked();
        model.IsRequireHangout = GameConditionHelper::HasCondition(group, GameConditionEnum::HasHangoutHistory);
    } else {
        Logger("SideStoryVisualizer| ").Info("No condition data for chapter ID:{}", chapter->ChapterID);
    }
    if (model.IsLocked) {
        co_await LoadRequiredCharacterIconAtlas(group);
        if (!node)
            co_return;
        const std::vector<std::string> required = GetRequiredCharacterFromCondition(group);
        // The count must match exactly before entries 0 and 1 are read; an empty list, the result
        // of a failed lookup, leaves the chapter locked without a required pair.
        if (Count(required) == REQUIRED_CHARACTER_AMOUNT) {
            model.UIFirstRequiredCharacter = CreateUICharacterNode(required[0], node->RequiredCharacterParent(), true);
            model.UISecondRequiredCharacter = CreateUICharacterNode(required[1], node->RequiredCharacterParent(), true);
            if (gameDataManager)
                if (const BondTypeEnum bond = gameDataManager->TryGetCharacterBond(required[0], required[1]))
                    if (const std::optional<Color> colour = bond->TryGetIconColor())
                        model.RequiredCharactersRelationColor = *colour;
        }
    }
    const std::string latestAct =
        userDataManager && gameDataManager
            ? userDataManager->UserData().GetPlayerGameProgression().GetLatestUnlockedStoryAct(*gameDataManager,
                                                                                               chapter->ChapterID)
            : std::string();
    model.HasNotification = GetNodeNotificationStatus(chapter->ChapterID, latestAct, model.IsLocked);
    // A chapter without acts is never counted as cleared.
    const Rows<StoryModeActData> acts = gameDataManager
                                            ? gameDataManager->GetSortedStoryActDataByChapterID(chapter->ChapterID)
                                            : Rows<StoryModeActData>();
    // Acts are sorted, so having played the last one stands for the whole chapter; earlier acts
    // are not checked.
    model.IsCleared = !acts.empty() && HasPlayed(acts.back()->ID);
    node->Init(model);
    node->EventChapterButtonClicked.Add(this, &SideStoryVisualizer::OnChapterButtonClicked);
}

Routine SideStoryVisualizer::LoadCharacterBGAtlas() {
    if (characterBGAtlasLoadId.IsEmpty())
        characterBGAtlasLoadId = UISimpleAtlasSpriteHelper::PreloadAtlases({std::string(ELEMENT_ATLAS_NAME)});
    co_await WaitUntil([this] { return UISimpleAtlasSpriteHelper::IsPreloadedDone(characterBGAtlasLoadId); });
}

// Preloads the icon atlases of the given characters and waits for them. Characters sharing an
// atlas need it once: three characters on atlases X, X and Y give a total of 2. If X was requested
// before, it is counted straight away and the wait is for Y alone. With no known character the
// total is 0 and the wait ends at once.
Routine SideStoryVisualizer::LoadCharacterIconAtlas(std::vector<std::string> characterIds) {
    std::vector<std::string> atlases;
    for (const std::string& id : characterIds) {
        const Shared<PlayableCharacterAssetData> asset =
            gameDataManager ? gameDataManager->TryGetPlayableCharacterAssetData(id) : nullptr;
        if (!asset) {
            LogError(fmt::format("Failed to get {} character data", id));
            continue;
        }
        if (std::ranges::find(atlases, asset->CharacterIconAtlas) == atlases.end())
            atlases.push_back(asset->CharacterIconAtlas);
    }
    // Shared ownership keeps the counter alive for the preload callbacks even if this routine ends
    // first.
    auto loaded = MakeShared<int>(0);
    for (const std::string& atlas : atlases) {
        if (characterIconAtlasLoadIdLookup.contains(atlas)) {
            ++*loaded;
            continue;
        }
        characterIconAtlasLoadIdLookup[atlas] =
            UISimpleAtlasSpriteHelper::PreloadAtlases({atlas}, Bind(this, [loaded] { ++*loaded; }));
    }
    const int total = Count(atlases);
    co_await WaitUntil([loaded, total] { return *loaded >= total; });
}

Routine SideStoryVisualizer::LoadRequiredCharacterIconAtlas(Shared<GameConditionGroupData> group) {
    const std::vector<std::string> required = GetRequiredCharacterFromCondition(group);
    if (!required.empty())
        co_await LoadCharacterIconAtlas(required);
}

// Gives the parameters of the first RequireCharacters condition. A gap in the data, such as no
// group, no condition or too few parameters, yields an empty list, which the callers take as
// nothing to load or draw; apart from a null group, each case is logged.
std::vector<std::string>
SideStoryVisualizer::GetRequiredCharacterFromCondition(const Shared<GameConditionGroupData>& group) const {
    if (!group)
        return {};
    const Rows<GameConditionData> conditions =
        GameConditionHelper::TryGetConditions(group, GameConditionEnum::RequireCharacters);
    if (conditions.empty()) {
        LogError(fmt::format("Missing RequiredCharacter condition in condition group:{}", group->ID));
        return {};
    }
    const Shared<GameConditionData>& condition = conditions.front();
    if (!condition) {
        LogError(fmt::format("No RequiredCharacter condition in condition group:{}", group->ID));
        return {};
    }
    if (Count(condition->UnlockConditionParams) < REQUIRED_CHARACTER_AMOUNT) {
        LogError(fmt::format("Incorrect parameters in RequiredCharacter condition:{}", condition->GameplayID));
        return {};
    }
    return condition->UnlockConditionParams;
}

// Characters whose node could not be made are left out, so the result can be shorter than the id
// list. A missing template is reported once here rather than once per character.
std::vector<Ref<UISideStoryCharacterNode>>
SideStoryVisualizer::CreateUICharacterNodes(const std::vector<std::string>* characterIds, Transform* parent,
                                            bool hasLockIcon) {
    if (!uiCharacterNodeHandle || !uiCharacterNodeHandle->Component()) {
        LogError("SideStoryVisualizer.CreateUICharacterNodes: the character node template is not loaded");
        return {};
    }
    if (!characterIds) {
        LogError("SideStoryVisualizer.CreateUICharacterNodes: Related character is null");
        return {};
    }
    std::vector<Ref<UISideStoryCharacterNode>> nodes;
    for (const std::string& id : *characterIds)
        if (const Ref<UISideStoryCharacterNode> node = CreateUICharacterNode(id, parent, hasLockIcon))
            nodes.push_back(node);
    return nodes;
}

// Needs the icon atlas to be preloaded. Template, asset record and icon sprite are required and
// their absence gives null; the element background is not, so a character without usable element
// data still gets a node.
Ref<UISideStoryCharacterNode> SideStoryVisualizer::CreateUICharacterNode(const std::string& characterId,
                                                                         Transform* parent, bool hasLockIcon) {
    const Ref<UISideStoryCharacterNode> nodeTemplate =
        uiCharacterNodeHandle ? uiCharacterNodeHandle->Component() : nullptr;
    const Shared<PlayableCharacterAssetData> asset =
        gameDataManager ? gameDataManager->TryGetPlayableCharacterAssetData(characterId) : nullptr;
    if (!nodeTemplate || !asset) {
        LogError(fmt::format("Failed to get {} character asset data", characterId));
        return nullptr;
    }
    UISideStoryCharacterNodeModel model;
    model.CharacterSprite =
        UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(asset->CharacterIconAtlas, asset->CharacterIconName);
    if (!model.CharacterSprite) {
        LogError(fmt::format("Failed to get {} character icon", characterId));
        return nullptr;
    }
    const Shared<PlayableCharacterData> character = gameDataManager->TryGetPlayableCharacterData(characterId);
    if (!character)
        LogError(fmt::format("Failed to get {} character asset data", characterId));
    else if (character->ElementTypes.empty())
        LogError(fmt::format("CharacterID:{}, Incorrect character data", characterId));
    else
        model.BGSprite = UISimpleAtlasSpriteHelper::TryGetSpriteFromPreloadedAtlas(
            ELEMENT_ATLAS_NAME, character->ElementTypes.front()->BgName);
    // The lock needs three things: the caller asked for it, player data is present and the player
    // has not unlocked the character. Related characters are created with hasLockIcon false, so
    // they carry no lock even when not unlocked.
    model.IsLocked = hasLockIcon && userDataManager &&
                     !userDataManager->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(characterId);
    const Ref<UISideStoryCharacterNode> node = nodeTemplate->Rent(parent);
    PlaceUnder(*node, parent);
    node->Init(model);
    return node;
}

// Marks an open, unplayed act as new unless it equals the act id the storytelling manager holds
// for the chapter. Without that manager the last test is skipped and the act is marked.
bool SideStoryVisualizer::GetNodeNotificationStatus(const std::string& chapterId, const std::string& actId,
                                                    bool isLocked) const {
    if (isLocked || actId.empty() || HasPlayed(actId))
        return false;
    return !storytellingManager || actId != storytellingManager->GetUnclearActEnteredFromPlayerPref(chapterId);
}

bool SideStoryVisualizer::TrySetNextChapterGroupIndex() {
    const int index = currentChapterGroupIndex + 1;
    if (index >= Count(chapterNodeGroups))
        return false;
    SetChapterNodeParentPositionByIndex(index);
    currentChapterGroupIndex = index;
    return true;
}

bool SideStoryVisualizer::TrySetPreviousChapterGroupIndex() {
    const int index = currentChapterGroupIndex - 1;
    if (index < 0)
        return false;
    SetChapterNodeParentPositionByIndex(index);
    currentChapterGroupIndex = index;
    return true;
}

// Pages by shifting the shared parent towards negative x by whole group widths: with a width of
// 1200, index 2 gives an x of -2400. With three groups, index 0 enables just the next button,
// index 1 both and index 2 just the previous one; a single group enables neither. The caller
// stores the new index.
void SideStoryVisualizer::SetChapterNodeParentPositionByIndex(int index) {
    if (!uiSideStory)
        return;
    uiSideStory->SetChapterSelectionNodeParentPosition(static_cast<float>(index) * -chapterNodeGroupWidth, 0, 0);
    uiSideStory->SetChapterSelectionPrevButtonActive(index > 0);
    uiSideStory->SetChapterSelectionNextButtonActive(index < Count(chapterNodeGroups) - 1);
}

void SideStoryVisualizer::SetChapterSelectionNodeParentPosition(float x, float y, float z) {
    if (uiSideStory)
        uiSideStory->SetChapterSelectionNodeParentPosition(x, y, z);
}

// Creates a node per act in list order. The order matters twice: it gives the index used for
// scrolling, and ApplyActVisibility expects an act's predecessor to have been handled before it.
// callback runs after the last node; the early exits return without calling it.
Routine SideStoryVisualizer::PopulateActNodes(Rows<StoryModeActData> acts, Callback<> callback) {
    if (!IsLoaded()) {
        LogError("PopulateActNodes when UISideStory is not ready should not happen");
        co_return;
    }
    Transform* parent = uiSideStory->GetActNodeParent();
    if (!uiActNodeHandle && assetManager)
        uiActNodeHandle = assetManager->LoadComponentAsync<UIStoryActNode>(uiSideStory->GetActNodeAssetName());
    co_await WaitUntil([this] { return IsDoneOrGone(uiActNodeHandle); });
    const Ref<UIStoryActNode> nodeTemplate = uiActNodeHandle ? uiActNodeHandle->Component() : nullptr;
    if (!nodeTemplate || !uiSideStory) {
        LogError("PopulateActNodes: the act node template did not load");
        co_return;
    }
    int index = 0;
    for (const Shared<StoryModeActData>& act : acts) {
        const Ref<UIStoryActNode> node = nodeTemplate->Rent(parent);
        PlaceUnder(*node, parent);
        node->Init();
        SetUpActNode(*node, *act, index++);
        actNodes[act->ID] = node;
    }
    if (callback)
        callback();
}

// The listener is added here, once per node; UpdateActNodes refreshes data without coming through
// here, so the enter button does not end up with a second listener.
void SideStoryVisualizer::SetUpActNode(UIStoryActNode& node, const StoryModeActData& act, int index) {
    const UIStoryActNodeModel model = CreateActNodeModel(act, index);
    node.SetData(model);
    node.EventEnterButtonClicked.Add(this, &SideStoryVisualizer::OnEnterActButtonClicked);
    ApplyActVisibility(node, act, model.IsLocked);
}

UIStoryActNodeModel SideStoryVisualizer::CreateActNodeModel(const StoryModeActData& act, int index) const {
    const std::optional<int> amount = TryGetHardCurrencyRewardAmount(act);
    UIStoryActNodeModel model;
    model.Index = index;
    model.ActId = act.ID;
    model.ActName = Localized(act.LocalizationName);
    model.ActNameKey = act.LocalizationName;
    // An act with no predecessor is open from the start; others open once the predecessor has been
    // played or the testing override is on.
    model.IsLocked = !act.PreviousActID.empty() && !HasPlayed(act.PreviousActID) && !IsForceUnlocked();
    model.HasNotification = GetNodeNotificationStatus(act.ChapterID, act.ID, model.IsLocked);
    model.IsBattleAct = !act.StageID.empty();
    // Follows from whether a reward record with items was found, not from the amount, so a reward
    // without hard currency still counts and is given the amount 0.
    model.IsContainReward = amount.has_value();
    model.IsRewardClaimed = HasPlayed(act.ID);
    model.RewardAmountStr = Localized(REWARD_AMOUNT_TEXT, {ToText(amount.value_or(0), "N0")});
    return model;
}

// The list shows every open act and, after them, the one locked act that opens next.
void SideStoryVisualizer::ApplyActVisibility(UIStoryActNode& node, const StoryModeActData& act, bool isLocked) {
    // Works through state left by earlier calls, so acts must arrive in sorted order. Take A open,
    // then B after A and C after B, both locked: A sets latestUnlockedActId, B matches it and is
    // shown, C names B and is hidden.
    if (!isLocked) {
        node.Show();
        latestUnlockedActId = act.ID;
        return;
    }
    if (act.PreviousActID == latestUnlockedActId)
        node.Show();
    else
        node.Hide();
}

// No value means no usable reward; 0 means a reward whose items do not include HARD_CURRENCY_ID.
// The first matching item decides, and amounts are not added up.
std::optional<int> SideStoryVisualizer::TryGetHardCurrencyRewardAmount(const StoryModeActData& act) const {
    const Shared<RewardGameDataModel> reward =
        act.RewardID.empty() || !gameDataManager ? nullptr : gameDataManager->TryGetRewardDataByRewardID(act.RewardID);
    if (!reward)
        return std::nullopt;
    if (reward->Items.empty()) {
        LogError(fmt::format("No items in reward:{}", reward->ID));
        return std::nullopt;
    }
    for (const Shared<RewardItemData>& item : reward->Items)
        if (item && item->ItemID == HARD_CURRENCY_ID)
            return item->Amount;
    return 0;
}

void SideStoryVisualizer::UpdateActNodes(const std::string& chapterId) {
    if (!gameDataManager)
        return;
    int index = 0;
    for (const Shared<StoryModeActData>& act : gameDataManager->GetSortedStoryActDataByChapterID(chapterId)) {
        const Ref<UIStoryActNode>* node = actNodes.TryGet(act->ID);
        // Acts without a node are skipped before the index is raised, so the shown indices stay
        // contiguous: with nodes for the first and third act they become 0 and 1.
        if (!node || !*node)
            continue;
        const UIStoryActNodeModel model = CreateActNodeModel(*act, index++);
        (*node)->SetData(model);
        ApplyActVisibility(**node, *act, model.IsLocked);
    }
}

// Selects an act and scrolls to it. An empty id, or the act the storytelling manager holds for the
// current chapter, falls back to latestUnlockedActId, so the nodes must have been populated or
// updated first. Nothing happens if the target has no node or is hidden.
void SideStoryVisualizer::SetLatestAct(const std::string& actId) {
    if (!uiSideStory)
        return;
    const bool isEntered =
        storytellingManager && actId == storytellingManager->GetCurrentChapterUnclearActEnteredFromPlayerPref();
    const std::string wanted = actId.empty() || isEntered ? latestUnlockedActId : actId;
    const Ref<UIStoryActNode>* node = actNodes.TryGet(wanted);
    if (!node || !*node || !(*node)->IsShown())
        return;
    (*node)->SetSelectedStatus(true);
    uiSideStory->MoveToLatestAct((*node)->Index());
}

// Loads no atlases itself, so the icons must already be preloaded, as SetupChapterNode does for a
// chapter's related characters; a character whose icon is missing gets no node. The nodes are
// recorded so that CleanupActSelectionCharacterNodes can return them.
Routine SideStoryVisualizer::PopulateActSelectionRelateCharacters(std::vector<std::string> characterIds) {
    if (!IsLoaded()) {
        LogError("UI side story doesn't load properly");
        co_return;
    }
    for (const Ref<UISideStoryCharacterNode>& node :
         CreateUICharacterNodes(&characterIds, uiSideStory->GetActSelectionCharacterNodeParent(), false))
        actSelectioncharacterNodes.push_back(node);
}

void SideStoryVisualizer::SetActSelectionChapterName(const std::string& localizationKey) {
    if (uiSideStory)
        uiSideStory->SetActSelectionAreaChapterLocalizedText(localizationKey);
}

void SideStoryVisualizer::SetTitle(const std::string& localizationKey) {
    if (uiSideStory)
        uiSideStory->SetTitle(localizationKey);
}

Ref<UISideStoryChapterNode> SideStoryVisualizer::TryGetChapterNode(const std::string& chapterId) const {
    return chapterNodes.GetOr(chapterId);
}

void SideStoryVisualizer::ShowChapterSelection() {
    if (uiSideStory)
        uiSideStory->ShowChapterSelectionArea();
}

void SideStoryVisualizer::HideChapterSelection() {
    if (uiSideStory)
        uiSideStory->HideChapterSelectionArea();
}

void SideStoryVisualizer::ShowActSelection() {
    if (uiSideStory)
        uiSideStory->ShowActSelectionArea();
}

void SideStoryVisualizer::HideActSelection() {
    if (uiSideStory)
        uiSideStory->HideActSelectionArea();
}

void SideStoryVisualizer::ShowBackground() {
    if (uiSideStory)
        uiSideStory->ShowBackground();
}

void SideStoryVisualizer::HideBackground() {
    if (uiSideStory)
        uiSideStory->HideBackground();
}

// Detaches the listener before returning each node, so that a reused node does not report clicks
// here. The template handle is released after its nodes have been returned.
void SideStoryVisualizer::CleanupChapterNode() {
    for (const Ref<UISideStoryChapterNode>& node : chapterNodes.Values())
        if (node) {
            node->EventChapterButtonClicked.Remove(this);
            node->Dispose();
            node->Return();
        }
    chapterNodes = {};
    Release(uiChapterNodeHandle);
}

void SideStoryVisualizer::CleanupChapterNodeGroups() {
    for (const Ref<UISideStoryChapterNodeGroup>& group : std::exchange(chapterNodeGroups, {}))
        if (group) {
            group->Dispose();
            group->Return();
        }
}

void SideStoryVisualizer::CleanupActNodes() {
    for (const Ref<UIStoryActNode>& node : actNodes.Values())
        if (node) {
            node->EventEnterButtonClicked.Remove(this);
            node->Dispose();
            node->Return();
        }
    actNodes = {};
    Release(uiActNodeHandle);
}

void SideStoryVisualizer::CleanupActSelectionCharacterNodes() {
    for (const Ref<UISideStoryCharacterNode>& node : std::exchange(actSelectioncharacterNodes, {}))
        if (node) {
            node->Dispose();
            node->Return();
        }
}

void SideStoryVisualizer::UnloadSideStory() {
    if (!hasUISideStory)
        return;
    // Resetting the flag lets a later LoadSideStoryUI request the page again; without it that call
    // would return at once.
    hasUISideStory = false;
    // Keeps a later visit from starting with the last open act of this one.
    latestUnlockedActId.clear();
    // Nodes go back first, because they sit under transforms that belong to the page disposed
    // below.
    CleanupChapterNode();
    CleanupChapterNodeGroups();
    CleanupActNodes();
    CleanupActSelectionCharacterNodes();
    if (uiSideStory) {
        uiSideStory->EventSideStoryChapterPrevButtonClicked.Remove(this);
        uiSideStory->EventSideStoryChapterNextButtonClicked.Remove(this);
        uiSideStory->EventBackButtonClicked.Remove(this);
        uiSideStory->EventMainMenuButtonClicked.Remove(this);
        uiSideStory->Dispose();
    }
    uiSideStory = nullptr;
    // Depends on the id rather than on uiSideStory, so a page that turned out to be of another
    // kind is unloaded too.
    if (pageLoader && !sideStoryPageLoadedId.IsEmpty())
        pageLoader->UnloadUIPage(sideStoryPageLoadedId);
    sideStoryPageLoadedId = {};
}

// Clearing the ids as well as the atlases makes the next load request them again rather than wait
// on released ones.
void SideStoryVisualizer::UnloadCharacterAtlas() {
    if (!characterBGAtlasLoadId.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(characterBGAtlasLoadId);
    characterBGAtlasLoadId = {};
    for (const Guid& id : characterIconAtlasLoadIdLookup.Values())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(id);
    characterIconAtlasLoadIdLookup = {};
}

// The group and character templates outlive their nodes within a visit; they go with the visualizer.
void SideStoryVisualizer::Dispose() {
    // The managers are cleared after the teardown, because UnloadSideStory still needs pageLoader.
    // Init has to run again before further use.
    UnloadSideStory();
    UnloadCharacterAtlas();
    Release(uiChapterNodeGroupHandle);
    Release(uiCharacterNodeHandle);
    gameTestingController = nullptr;
    assetManager = nullptr;
    userDataManager = nullptr;
    pageLoader = nullptr;
    gameDataManager = nullptr;
    storytellingManager = nullptr;
    chapterNodeGroupWidth = 0;
    currentChapterGroupIndex = 0;
}

// Without player data nothing counts as played, so acts with a predecessor stay locked unless the
// testing override is on.
bool SideStoryVisualizer::HasPlayed(const std::string& actId) const {
    return userDataManager &&
           userDataManager->UserData().GetPlayerGameProgression().HasPlayed(GameProgressionEnum::Story, actId, 0);
}

bool SideStoryVisualizer::IsForceUnlocked() const {
    return gameTestingController && gameTestingController->IsForceUnlockGameplay();
}

void SideStoryVisualizer::LogError(std::string_view message) const {
    Logger("SideStoryVisualizer| ").Error("{}", message);
}

} // namespace pellinor
