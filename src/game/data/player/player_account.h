/*
 * Declares the parts of the player's data that concern the account: basics, profile, progression,
 * and the records of single game modes. Data comes in through `SetData` and is read through
 * getters that hand out references or shared records, so a reader sees the contents change with
 * the next fill. Profile and progression have events to listen to; the other parts have to be read
 * again. Each part overrides `Reset` to drop its own contents, without telling listeners.
 */
#pragma once

#include "game/backend/models/profile_models.h"
#include "game/backend/models/progression_models.h"
#include "game/data/player/base_player_data.h"

namespace pellinor {

// Declared without their definitions, since this header just refers to them or holds them through
// `Shared`. Code that reads their fields has to include the models itself.
struct ArenaModel;
struct ArenaSeasonModel;
struct BlitzModel;
struct BlitzSeasonModel;
class GameDataManager;
struct TowerModel;

/// The account's basics.
class PlayerData : public BasePlayerData {
public:
    // Replaces all the basics at once and marks the part filled. There is no event for it.
    void SetData(const PlayerModel& player);

    const std::string& ID() const { return basics.id; }
    /// What other players know this one by.
    const std::string& Code() const { return basics.code; }
    const std::string& Name() const { return basics.name; }
    int MasterLevel() const { return basics.masterLevel; }
    int XP() const { return basics.xp; }
    const std::string& ExplorationCharacterId() const { return basics.explorationCharacterId; }
    /// The ids of the completed ones.
    const std::vector<std::string>& Tutorials() const { return basics.tutorials; }
    // Empty means that no answer is known, which is different from false.
    std::optional<bool> IsReadGuidebook() const { return basics.isReadGuidebook; }
    std::optional<DateTime> LastLogin() const { return basics.lastLogin; }
    std::optional<DateTime> CreatedAt() const { return basics.createdAt; }

    // This setter and those after it change one field on the client. They neither mark the part
    // filled nor raise anything, and the next `SetData` overwrites their values.
    void SetId(std::string id) { basics.id = std::move(id); }
    void SetCode(std::string code) { basics.code = std::move(code); }
    void SetName(std::string name) { basics.name = std::move(name); }
    void SetMasterLevel(int level) { basics.masterLevel = level; }
    void SetXP(int xp) { basics.xp = xp; }
    void SetTutorials(std::vector<std::string> tutorials) { basics.tutorials = std::move(tutorials); }
    void SetExplorationCharacterId(std::string id) { basics.explorationCharacterId = std::move(id); }

private:
    // Grouped so that a fill or a reset is one assignment. The numbers need their initializers,
    // because a reset relies on them to get back to 0.
    struct Basics {
        std::string id;
        std::string code;
        std::string name;
        int masterLevel = 0;
        int xp = 0;
        std::string explorationCharacterId;
        std::vector<std::string> tutorials;
        std::optional<bool> isReadGuidebook;
        std::optional<DateTime> lastLogin;
        std::optional<DateTime> createdAt;
    };

    void Reset() override;

    Basics basics;
};

/// What the player shows to others.
class PlayerProfileData : public BasePlayerData {
public:
    using Layouts = Map<ProfileLayoutType, Shared<PlayerProfileLayoutModel>>;
    using Titles = Map<TitleType, std::string>;

    // Raised at the end of `SetData`, when all the fields are in place.
    Event<> EventPlayerProfileUpdated;

    void SetData(const PlayerModel& player);

    // Empty if the last player model came without an avatar.
    const std::string& AvatarId() const { return avatarId; }
    const std::string& Signature() const { return signature; }
    ProfileLayoutType CurrentLayout() const { return currentLayout; }
    // No value means that the last model had no profile, which is different from a profile with an
    // empty table of layouts.
    const std::optional<Layouts>& PlayerProfileLayouts() const { return layouts; }
    const std::optional<Titles>& PlayerTitles() const { return titles; }
    [[nodiscard]] Shared<PlayerProfileLayoutModel> TryGetProfileByLayoutType(ProfileLayoutType layoutType) const;
    // No value either if no titles have arrived, which is logged, or if there is none of this
    // type, which is not.
    [[nodiscard]] std::optional<std::string> TryGetTitleByType(TitleType titleType) const;

private:
    void Reset() override;

    std::string avatarId;
    std::string signature;
    ProfileLayoutType currentLayout{};
    std::optional<Layouts> layouts;
    std::optional<Titles> titles;
};

/// How far the player has come in every game mode.
class PlayerGameProgression : public BasePlayerData {
public:
    // The chapter id is that of the difficulty asked for, so the two ids belong together and
    // should be passed on as a pair.
    struct PlayableStage {
        std::string ChapterId;
        std::string ActId;
    };

    // Raised by both `SetData` overloads, since the one for a player model goes through the other.
    // The argument is the table held here, not a copy made for the listener.
    Event<const GameProgressionTable&> EventPlayerProgressionUpdated;

    void SetData(const PlayerModel& player);
    /// Does not mark the part filled.
    void SetData(const GameProgressionTable& progressions);

    // Null if the player has no record of the mode. Callers have to check, as the methods here do.
    [[nodiscard]] Shared<GameProgressionModel> TryGetGameProgression(GameProgressionEnum mode) const;
    /// An act has a record once it has been played.
    [[nodiscard]] Shared<ActProgressionModel> TryGetActProgression(GameProgressionEnum mode,
                                                                   std::string_view actId) const;
    /// True for an empty id, so that an act without a previous act is open.
    bool HasPlayed(GameProgressionEnum mode, std::string_view actId, int completedObjectivesAmount = 0) const;
    // Gives 0 if the mode has no record. Note that the id comes first here, unlike in `HasPlayed`.
    int GetPlayedCount(std::string_view actId, GameProgressionEnum mode) const;

    /// The first open mission act of that difficulty that has not been played, or else the last open one.
    [[nodiscard]] std::optional<PlayableStage> TryGetLatestPlayableNormalStage(const GameDataManager& gameData) const;
    // A group counts once the last act of its normal chapter has been played. No value if the very
    // first group is still closed.
    [[nodiscard]] std::optional<PlayableStage> TryGetLatestPlayableHardStage(const GameDataManager& gameData) const;
    [[nodiscard]] std::optional<PlayableStage>
    TryGetLatestPlayableNightmareStage(const GameDataManager& gameData) const;
    // An empty string if no act of the chapter is open.
    std::string GetLatestUnlockedStoryAct(const GameDataManager& gameData, const std::string& chapterId) const;

private:
    void Reset() override;

    GameProgressionTable gameProgressions;
};

/// A part that is one record of a game mode. It raises nothing.
template <class Record>
class PlayerModeRecord : public BasePlayerData {
public:
    // Virtual because `PlayerArena` takes a second value from the same record. Null is accepted
    // and marks the part filled as well, so being filled does not promise a record.
    virtual void SetData(Shared<Record> data) {
        MarkFilled();
        record = std::move(data);
    }

protected:
    void Reset() override { record = nullptr; }

    // Protected, so that each derived part can offer it under a name of its own.
    Shared<Record> record;
};

class PlayerTower : public PlayerModeRecord<TowerModel> {
public:
    // Null before the first fill, after a reset, or when the part was filled with null; the same
    // goes for the getters of the parts below.
    Shared<TowerModel> Tower() const { return record; }
};

class PlayerBlitz : public PlayerModeRecord<BlitzModel> {
public:
    Shared<BlitzModel> Blitz() const { return record; }
};

class PlayerBlitzSeason : public PlayerModeRecord<BlitzSeasonModel> {
public:
    Shared<BlitzSeasonModel> PreviousBlitzSeason() const { return record; }
};

class PlayerArenaSeason : public PlayerModeRecord<ArenaSeasonModel> {
public:
    Shared<ArenaSeasonModel> PreviousArenaSeason() const { return record; }
};

class PlayerArena : public PlayerModeRecord<ArenaModel> {
public:
    // Sets the channel id together with the record, so a channel chosen through `SetChannelId`
    // gives way to the record's.
    void SetData(Shared<ArenaModel> data) override;
    Shared<ArenaModel> Arena() const { return record; }
    const std::string& ChannelId() const { return channelId; }
    /// Holds until the next record arrives.
    void SetChannelId(std::string id) { channelId = std::move(id); }

private:
    // Has to clear the id besides the record, or the old channel would outlive the arena it
    // belongs to.
    void Reset() override;

    std::string channelId;
};

} // namespace pellinor
