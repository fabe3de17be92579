#pragma once

#include "sandbox/rules/player.h"

namespace sandbox {

/// The wire's numbers for how two players stand to each other.
enum class FriendStatus { None = 0, Requested = 1, Pending = 2, Accepted = 3 };

/// A new player with the starter kit. The call is refused when the id is taken.
Player CreatePlayer(World& world, const std::string& playerId, const std::string& userId);
/// Also takes the player out of friend lists and ladders.
void DeletePlayer(World& world, const std::string& playerId);
/// Refuses the call when there is no such player.
Player PlayerById(World& world, const std::string& playerId);
/// Finds bots too. Refuses the call when there is no such player.
Player PlayerByCode(World& world, const std::string& code);
bool CodeExists(World& world, const std::string& code);

/// The bots, strongest first.
std::vector<std::string> BotCodes(const World& world);

/// Enters, changes or (with `None`) removes `other` in the player's friend list.
void SetFriendStatus(Player& player, const Player& other, FriendStatus status);
/// Writes each entry of the player's friend list anew from that player as they are now: name, level, avatar, titles
/// and lent character.
void RefreshFriendCards(Player& player);

/// Brings a player up to the present: daily and weekly resets, expiries, seasons and events.
void CatchUp(Player& player);

} // namespace sandbox
