/*
 * Stores the agreement to the terms as an integer under one preferences key, turns link ids into
 * publisher addresses, and fetches the login config of a platform. Both lookups report a failure
 * with an empty result and an error log.
 */
#include "game/app/eula_manager.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/data/game_data_manager.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/string_enums.h"

namespace pellinor {

bool EULAManager::IsEULAAgreed() const {
    const Preferences& preferences = Service<Preferences>();
    // A player who never answered has no key, and one whose agreement was reset has 0. Both count
    // as not agreed.
    return preferences.HasKey(EULA_KEY) && preferences.GetInt(EULA_KEY) == 1;
}

void EULAManager::SetEULA(bool isAgree) {
    Service<Preferences>().SetInt(EULA_KEY, isAgree ? 1 : 0);
}

std::optional<std::string> EULAManager::GetWebLink(const std::string& linkId) const {
    const URLEnum url = URLEnum::FromString(linkId);
    // An id that gives a false enum value, a data manager cleared by Dispose and an empty address
    // all take the error path below.
    const std::string address = url && gameDataManager ? gameDataManager->GetPublisherUrl(url) : "";
    if (!address.empty())
        return address;
    DebugLogHelper::LogError("[pellinor::EULAManager] GetWebLink : Unable to get web link of id '" + linkId + "'");
    return std::nullopt;
}

Shared<LoginConfig> LoginHelper::TryGetLoginConfig(int platform) {
    const auto gameDataManager = SharedContext::Get<GameDataManager>();
    if (!gameDataManager) {
        DebugLogHelper::LogError("pellinor::LoginHelper: TryGetLoginConfig - GameDataManager is null");
        return nullptr;
    }
    Shared<LoginConfig> config = gameDataManager->TryGetLoginConfig(platform);
    if (!config)
        DebugLogHelper::LogError(fmt::format(
            "pellinor::LoginHelper: TryGetLoginConfig - There's no login config for platform {}", platform));
    return config;
}

} // namespace pellinor
