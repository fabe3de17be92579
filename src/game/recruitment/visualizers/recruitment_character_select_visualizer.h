#pragma once

#include "game/recruitment/widgets/ui_recruitment_character_select_popup.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

struct LootBoxDataByCampaign;

/// The featured-cadet choice popup: it loads the page, builds a card for each featured reward of the campaign and
/// re-raises the player's picks.
class RecruitmentCharacterSelectVisualizer : public Object {
public:
    Event<const std::string&> EventCharacterSelected;
    Event<> EventChooseCharacterButtonClicked;
    Event<const std::string&> EventCharacterDetailButtonClicked;

    void Dispose();
    /// Loads the page on first use; the marked reward is the one chosen before, if any.
    void ShowPopup(const LootBoxDataByCampaign& campaign, const std::string& selectedRewardId);
    void HidePopup();
    /// Hides an open popup while a screen lies over it; `ReOpenPopup` brings it back as it was.
    void HideOverlaidPopup();
    void ReOpenPopup();
    void MarkSelected(const std::string& rewardId);
    bool IsShowing() const { return isShowing; }
    const Ref<UIRecruitmentCharacterSelectPopup> Popup() const { return page.Get(); }

    static std::vector<UIRecruitmentFeatureCharacterModel> CreateModels(const LootBoxDataByCampaign& campaign);

private:
    void OnLoaded();

    PageHandle<UIRecruitmentCharacterSelectPopup> page;
    std::vector<UIRecruitmentFeatureCharacterModel> models;
    std::string selected;
    bool isShowing = false;
    bool isPopupInitialized = false;
};

} // namespace pellinor
