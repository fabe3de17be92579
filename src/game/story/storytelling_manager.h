#pragma once

#include "game/backend/models/gameplay_models.h"
#include "game/backend/request_slot.h"
#include "game/data/game_data_types.h"
#include "game/operation/story_mode_handler.h"
#include "game/squad/squad_menu_handler_params.h"
#include "game/story/story_types.h"

namespace pellinor {

class ErrorMessageController;
class GameController;
class GameDataManager;
class UserDataManager;
struct EndStoryResponseModel;
struct PlayerCharacterModel;
struct SquadInfo;
struct StartStoryResponseModel;
struct StoryModeActData;
struct StoryModeChapterData;
template <class T>
struct EventResponseModel;

/// Runs one story act at a time: announces it to the backend, builds the fixed squad of its battle, starts that battle
/// through the story mode handler and reports the act's end. It also remembers, for the story menus, the chapter and
/// act last chosen and, per chapter, the act last entered before it was cleared.
class StorytellingManager : public Object, public IStoryCharacterStats {
public:
    static constexpr int STORY_SQUAD_MAX_CHARACTER = 4;
    static constexpr std::string_view UNCLEAR_ACT_KEY_PREFIX = "UnclearAct_";

    Event<const Shared<StoryModeActData>&> EventStoryActStarted;
    /// The response is empty on failure. Raised before the player data is patched.
    Event<bool, const Shared<StoryModeActData>&, const Shared<EndStoryResponseModel>&> EventStoryActEnded;
    Event<const SquadMenuHandlerParams&> EventOpenStorySquad;
    Event<> EventStoryActCanceled;

    void Init();
    void Dispose();
    void DisposeRequests();

    void SelectStoryChapter(const std::string& chapterId, StoryType storyType);
    void StartStoryAct(const std::string& actId, StoryType storyType, bool isNotRequiredUpdateProgression);
    void CancelStoryAct();
    void Cleanup();
    void CreateStorySquad();
    void OpenStorySquad();
    void StartStoryCombat();
    void EndStoryCombat();
    void SendEndStoryRequestToBackend();
    /// Whether the end request of an act without a battle may go now; such an act waits for its start reply.
    bool IsWaitingForStartReply() const { return isWaitingForStartReply; }

    [[nodiscard]] std::optional<OverrideStatConfig>
    TryGetStoryCharacterOverrideStat(const std::string& id) const override;

    void SaveUnclearActEnteredPlayerPref(const std::string& actId);
    std::string GetCurrentChapterUnclearActEnteredFromPlayerPref() const;
    std::string GetUnclearActEnteredFromPlayerPref(const std::string& chapterId) const;
    void DeleteCurrentChapterUnclearActEnteredFromPlayerPref();
    void CleanupCacheMainStoryChapter();

    bool IsPlayingStory() const { return ActData() != nullptr; }
    bool HasCombat() const { return hasCombat; }
    StoryType CurrentStoryType() const { return currentStoryType; }
    const std::optional<StoryResultModel>& StoryResult() const { return storyResult; }
    const Shared<StoryModeChapterData>& ChapterData() const { return chapterData; }
    const Shared<StoryModeActData>& ActData() const { return actData; }
    bool IsNotRequiredUpdateProgression() const { return isNotRequiredUpdateProgression; }
    const std::string& CacheMainStoryChapterId() const { return cacheMainStoryChapterId; }
    const std::string& CacheMainStoryActId() const { return cacheMainStoryActId; }
    const std::string& CacheSideStoryActId() const { return cacheSideStoryActId; }
    const Shared<SquadInfo>& StorySquad() const { return storySquad; }

private:
    void SendStartStoryRequestToBackend();
    void OnStoryStartRespond(const EventResponseModel<StartStoryResponseModel>& response);
    void OnStoryEndResponed(const EventResponseModel<EndStoryResponseModel>& response);
    void OnStoryStageEnded(const StoryResultModel& result);
    void UnsubscribeStoryModeHandler();
    void CacheStoryCharacters(const std::vector<Shared<PlayerCharacterModel>>* models);
    /// Closes the act as an end request that failed.
    void EndAsFailed();
    void LogError(std::string_view message) const;

    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<GameController> gameController;
    Ref<ErrorMessageController> errorMessageController;
    Ref<StoryModeHandler> storyModeHandler;
    RequestSlot mainStoryEndBackendRequest;
    RequestSlot mainStoryStartBackendRequest;
    Shared<SquadInfo> storySquad;
    std::optional<SquadMenuHandlerParams> squadMenuParams;
    std::map<std::string, Shared<PlayerCharacterModel>> storyCharacters;
    std::vector<Shared<CustomPlayableCharacterData>> storyCustomCharacters;

    bool hasCombat = false;
    StoryType currentStoryType = StoryType::Main;
    std::optional<StoryResultModel> storyResult;
    Shared<StoryModeChapterData> chapterData;
    Shared<StoryModeActData> actData;
    bool isNotRequiredUpdateProgression = false;
    std::string cacheMainStoryChapterId;
    std::string cacheMainStoryActId;
    std::string cacheSideStoryActId;
    bool isWaitingForStartReply = false;
    /// The end of an act without a battle was asked for before its start reply came.
    bool isEndRequestPending = false;
};

} // namespace pellinor
