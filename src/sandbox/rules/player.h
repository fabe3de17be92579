#pragma once

#include "sandbox/world.h"

namespace sandbox {

/// The wire's numbers for the kinds of reward.
enum class RewardType {
    None = 0,
    Currency = 1,
    Character = 6,
    Consumable = 8,
    Material = 9,
    CharacterShard = 10,
    Reward = 11,
    Title = 12,
    ProfileAvatar = 13,
    ProfileShowcase = 14,
    ProfileBackground = 15,
    ProfileMemory = 16,
    DrillsTicket = 17,
    ArenaTicket = 18,
};

inline constexpr std::string_view STAMINA = "AnimaPower";

/// A family of tickets: its game-data table and its member of the player record.
struct TicketFamily {
    std::string_view table;
    std::string_view member;
};
inline constexpr TicketFamily DRILLS_TICKETS{"drills_ticket", "DrillsTickets"};
inline constexpr TicketFamily ARENA_TICKETS{"arena_ticket", "ArenaTickets"};

/// What kind of thing an id names in the game data.
RewardType TypeOf(const World& world, const std::string& id);

/// A stored player during one transaction. The document has the wire's shape, plus "Private" for what the client is
/// never sent. Stamina, tickets, currencies and items are all counted, charged and given by their id.
class Player {
public:
    Player(World& world, Node document) : world(world), document(std::move(document)) {}

    World& world;
    /// What this call has handed out so far, as reward records.
    Array granted;

    Node operator[](std::string_view member) const { return document[member]; }
    Node Private(std::string_view member) const { return document["Private"][member]; }
    Node Document() const { return document; }
    std::string Id() const { return document["Id"].Text(); }
    std::string Code() const { return document["Code"].Text(); }
    bool IsBot() const { return Private("IsBot").Flag(); }
    std::int64_t Level() const;
    /// An id that this player has not used before.
    std::string NewId(std::string_view prefix) const;

    std::int64_t Count(const std::string& id) const;
    /// Refuses the call when the player has too little.
    void RequireAmount(const std::string& id, std::int64_t amount) const;
    void Charge(const std::string& id, std::int64_t amount);
    /// A character who is already owned turns into shards. `source` is the reward group that the gift comes from.
    void Give(const std::string& id, std::int64_t amount, const std::string& source = "");
    /// Gives what a reward record describes, which may be an action.
    void Give(View reward);
    /// Rolls a reward group `times` times and gives the outcome. An empty or unknown group gives nothing.
    void Grant(const std::string& groupId, std::int64_t times = 1);
    /// The reward records of one roll of a group.
    Array Roll(const std::string& groupId) const;
    /// What a character who is already owned turns into, by item id.
    Object DuplicateExchange(const std::string& characterId) const;
    /// A full inbox makes room by its oldest mail that holds nothing left to claim, an expired one first: mail whose
    /// rewards still wait is never pushed out unseen, so the inbox may then hold more than its limit.
    void SendMail(const std::string& inboxId, const Array& attachments);

    bool Owns(const std::string& characterId) const;
    /// Refuses the call when the character is not owned.
    Node Character(const std::string& characterId) const;
    std::int64_t CharacterLevel(View character) const;
    /// The most experience that the character's limit break allows.
    std::int64_t CharacterXpCap(View character) const;
    /// Sets a character's quality and opens the skills that come with it.
    void SetQuality(Node character, std::int64_t quality) const;
    /// Does nothing for two characters who have no bond.
    void AddBond(const std::string& characterId, const std::string& partnerId, double xp) const;
    /// Refuses a squad with a character who is neither owned nor a pact member lent to the player, or who stands in it
    /// twice.
    void CheckSquad(View squad) const;
    /// A squad as the sandbox stores it, where other players may see it: checked as `CheckSquad` does, with the members
    /// that the client writes alone, each of its type (the call is refused otherwise), and the pact member as
    /// `PactMember` gives it.
    Json KeptSquad(View squad) const;
    /// Whether a pact member is the character that its lender lends now, or one that a stored preset of this player
    /// already holds: a standing squad stays valid once its lender lends another.
    bool IsLentToMe(View rented) const;
    /// A pact member as the sandbox knows it, whatever the client says of it: the lender's own character while it is
    /// lent, else the record of a stored preset that holds it, with the lender's code.
    Json PactMember(View rented) const;
    View ActiveSquad(std::string_view type) const;

    /// The record that the client is sent.
    Object Record();
    /// A reply made of whole tables of the player, each under one of the names that the wire has for it, plus `extra`.
    /// "Rewards" lists what was granted, and "Reward" is the claim record.
    Object Report(std::initializer_list<std::string_view> names, Object extra = {});
    /// What was granted, with every table that a grant can change.
    Object Claim();
    /// What other players see in their lists.
    Object Card() const;

private:
    void Change(const std::string& id, std::int64_t amount);
    void ChangeItem(const std::string& id, std::int64_t amount);
    void AddCharacter(const std::string& characterId);
    void DoAction(View reward);
    Object StaminaNow() const;
    std::optional<Node> Ticket(const std::string& id) const;

    Node document;
};

/// A character as it is lent or fielded against others.
Object ProgressionOf(View character);

} // namespace sandbox
