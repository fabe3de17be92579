#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/data/game_data_types.h"
#include "game/foundation/navigation/save_navigation_data.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/prelude.h"
#include "game/operation/states/base_gameplay_state.h"

#include "engine/core/event.h"
#include "engine/core/guid.h"
#include "game/services/localization/localization_keys.h"
#include "game/services/sound/sound_config_keys.h"

#include <functional>
#include <optional>

namespace pellinor {

class BaseStateControllerWithLoading;
class ConfirmPopupVisualizer;
class GameController;
class GameDataManager;
class GameDataSoundManager;
class GameplayProgressionManager;
class PreloadVisualizer;
class LoadingVisualizer;
class RewardPopupVisualizer;
class SweepManager;
class UserDataManager;
struct AdditionalDataContainer;
struct SweepResponseModel;

/// The work of an operation mode's act step that does not depend on the mode: the way back into it, the round of
/// its chapters, the refusal of a locked act, the act that the mode remembers, and a sweep with its answer.
class OperationActStepCore {
public:
    static constexpr std::string_view LOCKED_ACT_MESSAGE =
        LocalizationKeys::MainMenu::Operation::Expedition::LOCK_ACT_MESSAGE;
    /// Names the condition that keeps an act closed once the act before it has been played.
    static constexpr std::string_view LOCKED_ACT_CONDITION_MESSAGE = "expedition/area/lock-act-popup/condition";
    static constexpr std::string_view PLUS_SOUND = SoundConfigKeys::UISFX::Button::PLUS_BUTTON_CLICK_SFX_SOUND_ID;
    static constexpr std::string_view MINUS_SOUND = SoundConfigKeys::UISFX::Button::MINUS_BUTTON_CLICK_SFX_SOUND_ID;
    /// The currency icons that every act page shows.
    static constexpr std::string_view DEFAULT_ATLAS = "DefaultTextIcon";

    /// What a way back into the act step names; each part may be missing.
    struct SavedNavigation {
        std::optional<GameplayModeEnum> Mode;
        std::optional<std::string> ActID;
    };
    [[nodiscard]] static SavedNavigation ReadSaveNavigationData(const AdditionalDataContainer& additionalData);
    /// A test build may open every act.
    static bool IsForceUnlocked(pellinor::GameController* gameController);
    /// The chapters go round: after the last comes the first, before the first the last.
    static int NextOrder(int current, int min, int max) { return current == max ? min : current + 1; }
    static int PreviousOrder(int current, int min, int max) { return current == min ? max : current - 1; }
    /// Tells the player why the act cannot be entered: the act before it, or else the first of the act's own
    /// conditions that is not met.
    static void ShowLockedActPopup(ConfirmPopupVisualizer* popup, const GameDataManager* gameData,
                                   const std::string& actId, bool isWaitingForPreviousAct);
    /// The mode's menu state `owner` keeps `mode` as its chapter and forgets the act chosen in the last one.
    template <class TOwner>
    static void SetChapter(TOwner* owner, GameplayModeEnum mode) {
        if (!owner)
            return;
        owner->SetCachedCurrentActID({});
        owner->SetSelectedGameplayMode(mode);
    }
    /// The act to open the mode on next time.
    static void SaveCurrentAct(GameplayProgressionManager* progression, GameplayModeEnum mode,
                               const std::string& actId);

    /// The row of `rows` whose chapter key, read by `key`, names `mode`; none when no row does.
    template <class TRows, class TKey>
    [[nodiscard]] static auto FindChapter(const TRows& rows, GameplayModeEnum mode, TKey key) {
        for (const auto& row : rows)
            if (key(*row) == mode.Value())
                return row;
        return typename TRows::value_type{};
    }
    /// The last row of `rows` whose order is `order`; none when no row has it.
    template <class TRows>
    [[nodiscard]] static auto FindByOrder(const TRows& rows, int order) {
        typename TRows::value_type found;
        for (const auto& row : rows)
            if (row->Order == order)
                found = row;
        return found;
    }
    /// The last row of `rows` whose id is `id`; none when no row has it.
    template <class TRows>
    [[nodiscard]] static auto FindById(const TRows& rows, std::string_view id) {
        typename TRows::value_type found;
        for (const auto& row : rows)
            if (row->ID == id)
                found = row;
        return found;
    }

    /// What the act page opens on, of a chapter's `Acts`.
    template <class TAct>
    struct ActChoice {
        const std::vector<Shared<TAct>>& Acts;
        /// The act asked for, if any: it is taken as it is.
        Shared<TAct> Target;
        /// Set when the page comes back to the act that the mode's menu kept: that act, even when it is gone.
        std::optional<Shared<TAct>> Cached;
        /// Set on the page's first filling: the id of the act saved for the mode, empty when none was saved.
        std::optional<std::string> SavedActID;
        std::function<Shared<TAct>(const std::string&)> FindAct;
        std::function<bool(const TAct&)> IsLocked;
        std::function<bool(const TAct&)> IsPlayed;
        /// Set where the saved act must be one of `Acts`: called with a saved id that is not, and the first act is
        /// taken.
        std::function<void(const std::string&)> OnSavedActNotInChapter;
    };
    /// The act asked for; else the one kept; else, on the first filling, the saved act while it is open (the first
    /// act when none was saved); else the last of the leading run of played acts, or the first act.
    template <class TAct>
    [[nodiscard]] static Shared<TAct> ChooseAct(const ActChoice<TAct>& choice) {
        if (choice.Target)
            return choice.Target;
        if (choice.Cached)
            return *choice.Cached;
        Shared<TAct> chosen = choice.Acts.empty() ? nullptr : choice.Acts.front();
        if (choice.SavedActID) {
            if (choice.SavedActID->empty())
                return chosen;
            if (choice.OnSavedActNotInChapter && std::ranges::none_of(choice.Acts, [&](const Shared<TAct>& act) {
                    return act && act->ID == *choice.SavedActID;
                })) {
                choice.OnSavedActNotInChapter(*choice.SavedActID);
                return chosen;
            }
            if (const Shared<TAct> saved = choice.FindAct(*choice.SavedActID); saved && !choice.IsLocked(*saved))
                return saved;
        }
        for (const Shared<TAct>& act : choice.Acts) {
            if (!choice.IsPlayed(*act))
                break;
            chosen = act;
        }
        return chosen;
    }
    /// On the page's first filling, the id of the act saved for `mode` (empty when none was); otherwise none.
    [[nodiscard]] static std::optional<std::string> SavedActID(GameplayProgressionManager* progression,
                                                               GameplayModeEnum mode, bool isInitial);

    /// The atlases of an act page: the currency icons and the icon atlas of every reward item of `rewards`. An item
    /// without asset record is left out, with an error under `logName`.
    template <class TRewardGroups>
    static Set<std::string> RewardAtlases(const GameDataManager* gameData, const TRewardGroups& rewards,
                                          std::string_view logName) {
        Set<std::string> atlases{std::string(DEFAULT_ATLAS)};
        for (const auto& [group, items] : rewards)
            for (const auto& [itemId, reward] : items)
                AddItemAtlas(gameData, itemId, atlases, logName);
        return atlases;
    }
    static void AddItemAtlas(const GameDataManager* gameData, const std::string& itemId, Set<std::string>& atlases,
                             std::string_view logName);

    struct Sweep {
        pellinor::GameController* GameController;
        SweepManager* Sweeps;
        LoadingVisualizer* Loading;
        RewardPopupVisualizer* RewardPopup;
        const GameDataManager* GameData = nullptr;
        const UserDataManager* UserData = nullptr;
        /// The name that the step's errors go under.
        std::string_view LogName;
    };
    /// The player's level by the XP the player has now; 0 without the data to tell it.
    static int PlayerLevel(const Sweep& sweep);
    /// Sends `count` sweeps of an act with the active squad; false when there is no squad to send.
    static bool SendSweep(const Sweep& sweep, const std::string& actId, GameModeEnum mode, int count);
    /// Shows the answer's rewards, with the level-up rewards together in the level-up popup when the answer raised
    /// the player above `playerLevel`; false when there is nothing to show, so that the sweep is over. `isNightmare`
    /// marks an act of the expedition's hardest difficulty in the sweep's analytics event. `isRecordedWithoutRewards`
    /// sends that event for every sweep that the server made, one without rewards too, and logs nothing of it: the
    /// expedition counts its sweeps so; the drills and the harvest count only the sweeps that paid.
    static bool ShowSweepRewards(const Sweep& sweep, const Shared<SweepResponseModel>& response,
                                 const std::string& actId, int count, int playerLevel, bool isNightmare = false,
                                 bool isRecordedWithoutRewards = false);
};

/// The sweep of an act page: the number of runs chosen and the sweep on its way. Each call that answers true has
/// changed what the page's sweep controls show.
class ActSweep {
public:
    static constexpr int MINIMUM_COUNT = 1;

    explicit ActSweep(GameModeEnum mode) : mode(mode) {}

    int Count() const { return count; }
    bool IsSweeping() const { return isSweeping; }
    void ResetCount() { count = MINIMUM_COUNT; }
    void Stop() { isSweeping = false; }
    bool Decrease();
    /// One run more, when `allows` accepts the larger count.
    bool Increase(const std::function<bool(int count)>& allows);
    /// Sends the chosen runs of `actId` when the currency suffices for them, after `beforeSend`; otherwise
    /// `onShortOfCurrency`.
    void Send(const OperationActStepCore::Sweep& services, const std::string& actId,
              const std::function<void()>& onShortOfCurrency, const std::function<void()>& beforeSend);
    /// The answer to the sweep on its way: its rewards are shown, or the sweep is over. `actId` is the page's act,
    /// if it still has one.
    bool OnResponse(const OperationActStepCore::Sweep& services, const Shared<SweepResponseModel>& response,
                    const std::string* actId);
    /// The rewards were seen: the sweep is over.
    bool OnRewardPopupClosed();

private:
    GameModeEnum mode;
    int count = MINIMUM_COUNT;
    /// The player's level when the sweep on its way was sent.
    int playerLevel = 0;
    bool isSweeping = false;
};

/// The act step of an operation mode whose menu is a machine of its own: it shows one chapter's acts on the mode's act
/// page, picks the act to open on, moves round the chapters, refuses a locked act, sweeps a cleared act where the mode
/// has sweeps, checks the entry currency and sets the act up for the squad step. `TBase` is the mode's base sub-state,
/// `TView` its act page, `TChapter` and `TAct` its chapter and act records; the mode answers the hooks below.
template <class TBase, class TView, class TChapter, class TAct>
class OperationActStep : public TBase, public IStateTraversal, public IBacktrackNavigator {
public:
    /// What tells the modes apart and never changes.
    struct Mode {
        GameModeEnum GameMode;
        /// The name that the step's errors go under.
        std::string_view LogName;
        /// Drill and harvest sweep a cleared act, play the counter's sounds and lift the header bar over a reward's
        /// tooltip; the gauntlet does none of these.
        bool HasSweep = false;
        /// The gauntlet opens a chapter whose saved act belongs to another chapter on its first act, and logs it.
        bool IsSavedActOfChapterOnly = false;
        std::string_view SquadRoute;
        std::string_view ActSelectionShowedKey;
        std::string_view EnterButtonClickedKey;
        /// Builds the record that leads back to this step.
        NavigationPathHelper::Model (*BackModel)(const std::string& targetState, const std::string& ownerState,
                                                 const std::any& gameplayMode, const NavigationPathHelper::Id& actId);
    };

    template <class TParam>
    OperationActStep(const TParam& param, const Mode& mode) : TBase(param), mode(mode), sweep(mode.GameMode) {}
    ~OperationActStep() override;

    int Type() const override { return OperationGameplayStateTypeEnum::ActSelection->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::optional<SaveNavigationDataModel> GetNavigationBackData(const std::string& targetStateName) override;
    Routine GetNavigationProcess(std::string route, NavigationCallback callback) override;

    /// The act shown and selected; none before the page is filled.
    Shared<TAct> CurrentActData;
    bool IsLoaded() const { return isLoadUIDone && this->hasSubscribed; }
    GameplayModeEnum CurrentGameplayMode() const { return currentGameplayMode; }
    int CurrentSweepCount() const { return sweep.Count(); }
    bool IsSweeping() const { return sweep.IsSweeping(); }
    void OnActSelected(std::string actID);
    void OnSweepButtonClicked();
    void OnNextModeButtonClicked();
    void OnPreviousModeButtonClicked();
    void OnEnterActButtonClicked();
    /// Drill and harvest: an act opens once the act before it has been played in the mode's progression and its own
    /// conditions are met, as the mode handler asks before it sets the act up.
    virtual bool IsActLocked(const TAct& act) const;

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void ApplySaveNavigationData(const AdditionalDataContainer& additionalData) override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void OnDecreaseSweepButtonClicked() override;
    void OnIncreaseSweepButtonClicked() override;

    // The mode's hooks.
    /// The machine that the mode's steps share.
    virtual BaseStateControllerWithLoading* StepController() const = 0;
    /// The mode's game event module; none when the tutorial has not made one.
    virtual BaseGameEventServiceModule* EventModule() const = 0;
    virtual Rows<TChapter> LoadChapters() const = 0;
    /// The chapter's gameplay mode, as the chapter record spells it.
    virtual const std::string& ChapterKey(const TChapter& chapter) const = 0;
    virtual Rows<TAct> LoadActs(GameplayModeEnum chapter) const = 0;
    virtual Shared<TAct> FindAct(const std::string& actId) const = 0;
    virtual std::string HeaderText(const TChapter& chapter) const = 0;
    virtual std::vector<std::string> HeaderCurrencies() const = 0;
    virtual bool HasEntryCurrency(const TAct& act) const = 0;
    /// The refill popup of the entry currency.
    virtual void ShowEntryCurrencyPurchase() = 0;
    /// Passes the chapter, its acts and the current act to the page; `isInitial` scrolls it to the act.
    virtual void FillPage(const TChapter& chapter, bool isInitial) = 0;
    /// The page's sweep controls for the current act and the chosen count, which `isAvailable` lets the player send.
    virtual void ShowSweepControls(const TAct&, bool /*isAvailable*/) {}
    /// Whether the sweep count may grow to `count`.
    virtual bool CanIncreaseSweep(const TAct&, int /*count*/) const { return false; }
    /// The atlases that the mode's page needs for `act` beyond its rewards' icons.
    virtual void AddModeAtlases(const TAct&, Set<std::string>& /*atlases*/) const {}
    /// The chapter to show when the mode's current chapter has none; it makes the chapter the current one. None
    /// leaves the page empty.
    virtual Shared<TChapter> FallbackChapter() { return nullptr; }
    /// Reads the mode's services and creates its extra visualizers, before the page loads.
    virtual void OnEnterMode() {}
    /// Entered with a gameplay mode of another game mode: the step stays empty.
    virtual void OnWrongGameMode() {}
    /// The page has been shown for the first time since the entry.
    virtual void OnPageShown() {}
    virtual void SubscribeModeEvents() {}
    virtual void UnsubscribeModeEvents() {}
    virtual void ReleaseMode() {}
    /// The selected mode handler refused to set the act up; the player stays on the page.
    virtual void OnStageSetupRefused(const TAct&) {}
    /// Back without a navigation to return to.
    virtual void GoToModeSelection();

    /// Refreshes the page for the current act, keeping the sweep count.
    void RefreshPage() { SetActData(false, false, false, CurrentActData); }
    void OnLanguageChanged();
    void ShowLockedAct(const TAct& act) const;
    /// Refreshes the sweep controls for the current act.
    void RefreshSweepControls();
    void SavePlayerPrefsProgression();

    const Mode mode;
    Owned<TView> visualizer;
    Owned<ConfirmPopupVisualizer> confirmPopupVisualizer;
    Owned<RewardPopupVisualizer> rewardPopupVisualizer;
    Owned<PreloadVisualizer> preloadVisualizer;
    Ref<SweepManager> sweepManager;
    ActSweep sweep;
    Rows<TChapter> modeDataList;
    Rows<TAct> actDataList;
    GameplayModeEnum currentGameplayMode;
    int minModeOrder = 0;
    int maxModeOrder = 0;
    int currentModeOrder = 0;

private:
    Routine EnterStateRoutine();
    Shared<TChapter> FindChapter(GameplayModeEnum chapter) const;
    /// Chooses the act to show in `chapter`: `targetAct` when given, else the kept or saved or latest played one.
    void SetupActData(const TChapter& chapter, bool isInitial, bool isUseCachedAct, const Shared<TAct>& targetAct);
    /// Chooses the act in the current chapter and passes both to the page.
    void SetActData(bool isInitial, bool isUseCachedAct, bool isResetSweepCount, const Shared<TAct>& targetAct);
    void ChangeMode(int order);
    bool IsPlayed(const TAct& act) const;
    void OnHeaderBackButtonClicked();
    void OnMainMenuButtonClicked();
    void OnPlayerProgressionUpdated();
    void OnModuleEnterButtonClicked(const std::any& param);
    void OnSweepRespondCallback(Shared<SweepResponseModel> response);
    void OnRewardPopupClosed();
    void OnRewardTooltipShown();
    void OnHideTooltipButtonClicked();
    OperationActStepCore::Sweep SweepServices();
    void PopulateHeaderBar(const TChapter& chapter);
    /// Preloads the atlases of the current act once per entry.
    void PreloadAtlases();
    GameDataSoundManager* Sounds() const;
    void PlaySound(std::string_view soundId) const;
    void ReleaseVisualizers();

    bool isPreloadAtlasesDone = false;
    bool isLoadUIDone = false;
    bool isSoundLoaded = false;
    Guid sfxLoadId;
    RoutineSlot enterRoutine;
    RoutineSlot loadRoutine;
};

} // namespace pellinor
