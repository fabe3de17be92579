#include "game/backend/config/preference_key_encryption.h"

#include "game/backend/config/remote_config_controller.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/encryption.h"

namespace pellinor {

std::string PreferenceKeyEncryption::Encrypt(std::string_view name) {
    const Ref<RemoteConfigController> remoteConfig = SharedContext::Get<RemoteConfigController>();
    const Shared<GameEnvironmentConfig> config = remoteConfig ? remoteConfig->GetGameEnvironmentConfig() : nullptr;
    // The settings refuse a key of a size that AES cannot take, so a key that is there always works.
    if (!config || config->ReceiptEncryptionAESKey.empty())
        return std::string(name);
    return EncryptionHelper::EncryptAesString(config->ReceiptEncryptionAESKey, name);
}

} // namespace pellinor
