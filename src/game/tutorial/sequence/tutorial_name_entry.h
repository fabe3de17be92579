#pragma once

#include <string>

namespace pellinor {

class GameDataManager;
class PelAnalyticsHandler;
class PlayerProfileManager;
class TutorialEditNamePopupVisualizer;
class UserDataManager;

/// The name popup's rules, for the lessons that ask for the player's name. Each change of the text is checked
/// against the naming rules and the popup shows the verdict; a confirmed valid name goes to the profile, or counts as
/// saved at once when it is already the player's name; an invalid one is reported and shown as refused.
struct TutorialNameEntry {
    GameDataManager* gameData = nullptr;
    UserDataManager* userData = nullptr;
    PlayerProfileManager* profile = nullptr;
    PelAnalyticsHandler* analytics = nullptr;
    TutorialEditNamePopupVisualizer* popup = nullptr;

    enum class Confirmed { AlreadyTheName, Sent, Refused };

    void OnTextChanged(const std::string& name) const;
    Confirmed Confirm(const std::string& name) const;
};

} // namespace pellinor
