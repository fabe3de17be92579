/*
 * Keeps the set of rate-up campaign ids the signed-in player has already seen, and mirrors it to
 * the device preferences under a key made for that player. Signing in fills the set from the
 * stored text, and clearing the user drops it again. In between, AddSeenCampaign adds to the set
 * and writes it back, and GetNewCampaignIds compares it with the campaigns on offer.
 */
#include "game/recruitment/recruitment_seen_campaign_manager.h"

#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/os/preferences.h"
#include "game/app/game_controller.h"
#include "game/backend/config/preference_key_encryption.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/loot_box_data.h"
#include "game/foundation/shared_context.h"
#include "game/recruitment/loot_box_controller.h"

namespace pellinor {

RecruitmentSeenCampaignManager::RecruitmentSeenCampaignManager(GameController& gameController,
                                                               LootBoxController& recruitmentManager,
                                                               UserDataManager& userDataManager)
    : gameController(&gameController), recruitmentManager(&recruitmentManager), userDataManager(&userDataManager) {
    subscriptions.Add(userDataManager.EventUserSignedIn, this, &RecruitmentSeenCampaignManager::OnUserSignedIn);
    subscriptions.Add(userDataManager.EventUserCleared, this, &RecruitmentSeenCampaignManager::OnUserCleared);
}

void RecruitmentSeenCampaignManager::Dispose() {
    subscriptions.Clear();
    gameController = nullptr;
    recruitmentManager = nullptr;
    userDataManager = nullptr;
    // Without a set AddSeenCampaign and GetNewCampaignIds return early, so neither reaches the
    // pointers nulled above.
    seenCampaignIds.reset();
}

// The key is encrypted with a fixed vector, so one player always has the same key.
std::string RecruitmentSeenCampaignManager::PreferenceKey() const {
    return PreferenceKeyEncryption::Encrypt("SeenCampaign_" + userDataManager->GetUserID());
}

void RecruitmentSeenCampaignManager::OnUserSignedIn(Shared<PlayerModel>) {
    // An empty set differs from no set: it means a player with nothing seen yet, for whom each
    // available rate-up campaign is new. It also discards ids left from an earlier player.
    seenCampaignIds.emplace();
    const Preferences& preferences = Service<Preferences>();
    const std::string key = PreferenceKey();
    if (!preferences.HasKey(key))
        return;
    for (std::string& id : Split(preferences.GetString(key), SEEN_CAMPAIGN_DELIMITER))
        seenCampaignIds->insert(std::move(id));
}

void RecruitmentSeenCampaignManager::OnUserCleared(bool) {
    seenCampaignIds.reset();
}

void RecruitmentSeenCampaignManager::AddSeenCampaign(const std::string& campaignId) {
    if (!seenCampaignIds)
        return;
    seenCampaignIds->insert(campaignId);
    std::string joined;
    bool isFirst = true;
    // The whole set is written each time, not just the addition: with A stored, adding B saves the
    // two ids with one comma between them.
    for (const std::string& id : *seenCampaignIds) {
        if (!isFirst)
            joined += SEEN_CAMPAIGN_DELIMITER;
        joined += id;
        isFirst = false;
    }
    Preferences& preferences = Service<Preferences>();
    preferences.SetString(PreferenceKey(), joined);
    preferences.Save();
}

std::vector<std::string> RecruitmentSeenCampaignManager::GetNewCampaignIds() const {
    std::vector<std::string> ids;
    if (!seenCampaignIds || !recruitmentManager)
        return ids;
    for (const Shared<LootBoxCampaignData>& campaign : recruitmentManager->GetAvailableCampaign()) {
        // Banners of other types are passed over here, even when their id was never marked as
        // seen.
        if (campaign->BannerType == LootBoxBannerTypeEnum::RateUp && !seenCampaignIds->contains(campaign->ID))
            ids.push_back(campaign->ID);
    }
    return ids;
}

} // namespace pellinor
