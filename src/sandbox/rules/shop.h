#pragma once

#include "sandbox/rules/player.h"

namespace sandbox {

/// The shop as this player sees it, with the one that follows the next daily reset.
Object Catalogue(const Player& player);
/// Restocks what the calendar has renewed, and offers the popup packages that the player has become due for.
void CatchUpShop(Player& player);
/// Starts the time in which the player may buy from a popup package, and pushes it.
void OfferPackage(Player& player, const std::string& campaignId);

/// Charges and grants, or refuses the call. A purchase from outside the shop has no campaign. Returns the product.
View Purchase(Player& player, const std::string& campaignId, const std::string& productId, const std::string& currency,
              std::int64_t quantity);
/// Restocks a campaign for the price of its next refresh. Returns the campaign.
Json RefreshCampaign(Player& player, const std::string& campaignId);

} // namespace sandbox
