#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class GameController;
class LootBoxController;
class UserDataManager;
struct PlayerModel;

/// Remembers on the device, for each player, which rate-up banners they have looked at, so that the menu can mark the
/// new ones.
class RecruitmentSeenCampaignManager : public Object {
public:
    static constexpr char SEEN_CAMPAIGN_DELIMITER = ',';
    static constexpr char SEEN_CAMPAIGN_PREFIX_KEY[] = "SeenCampaign";

    RecruitmentSeenCampaignManager(GameController& gameController, LootBoxController& recruitmentManager,
                                   UserDataManager& userDataManager);
    void Dispose();

    /// Ignored while no player is signed in.
    void AddSeenCampaign(const std::string& campaignId);
    /// The available rate-up campaigns not yet seen, in table order.
    std::vector<std::string> GetNewCampaignIds() const;

private:
    void OnUserSignedIn(Shared<PlayerModel> player);
    void OnUserCleared(bool isAccountChanged);
    std::string PreferenceKey() const;

    Ref<GameController> gameController;
    Ref<LootBoxController> recruitmentManager;
    Ref<UserDataManager> userDataManager;
    std::optional<Set<std::string>> seenCampaignIds;
    Subscriptions subscriptions;
};

} // namespace pellinor
