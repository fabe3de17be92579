#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class GameDataManager;
struct LoginConfig;

/// Remembers whether the player agreed to the terms, and finds the pages that the terms link to.
class EULAManager : public Object {
public:
    static constexpr char EULA_KEY[] = "eula";

    explicit EULAManager(GameDataManager* gameDataManager) : gameDataManager(gameDataManager) {}
    void Dispose() { gameDataManager = nullptr; }

    bool IsEULAAgreed() const;
    void SetEULAAgreed() { SetEULA(true); }
    void ResetEULAAgreed() { SetEULA(false); }
    void SetEULA(bool isAgree);
    [[nodiscard]] std::optional<std::string> GetWebLink(const std::string& linkId) const;

private:
    Ref<GameDataManager> gameDataManager;
};

/// Which social sign-in buttons the running platform offers.
class LoginHelper {
public:
    [[nodiscard]] static Shared<LoginConfig> TryGetLoginConfig(int platform);
};

} // namespace pellinor
