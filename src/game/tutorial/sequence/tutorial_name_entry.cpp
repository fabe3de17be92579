/*
 * Puts a typed name to the same VerifyName test on every edit and on confirmation, then tells the
 * popup the verdict or hands the name to the profile.
 */
#include "game/tutorial/sequence/tutorial_name_entry.h"

#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/services/analytics/pel_analytics_handler.h"
#include "game/social/player_profile_manager.h"
#include "game/tutorial/ui/tutorial_edit_name_popup_visualizer.h"

namespace pellinor {

void TutorialNameEntry::OnTextChanged(const std::string& name) const {
    NameVerificationErrorTypeEnum errorType = NameVerificationErrorTypeEnum::None;
    // Without game data no name passes, and errorType stays None.
    const bool isPass = gameData && gameData->VerifyName(name, errorType);
    if (popup)
        popup->UpdateNameAdjustmentPopup(name.empty(), isPass, errorType, true);
}

TutorialNameEntry::Confirmed TutorialNameEntry::Confirm(const std::string& name) const {
    NameVerificationErrorTypeEnum errorType = NameVerificationErrorTypeEnum::None;
    if (gameData && gameData->VerifyName(name, errorType)) {
        // Compared only once the name has passed, so a current name that breaks the rules is
        // refused.
        if (userData && name == userData->GetUserName())
            return Confirmed::AlreadyTheName;
        if (profile)
            profile->UpdatePlayerName(name);
        // Nothing here waits for an outcome, so Sent does not mean saved.
        return Confirmed::Sent;
    }
    if (analytics)
        analytics->SendTutorialInvalidName();
    if (popup)
        popup->UpdateNameAdjustmentPopup(name.empty(), false, errorType, false);
    return Confirmed::Refused;
}

} // namespace pellinor
