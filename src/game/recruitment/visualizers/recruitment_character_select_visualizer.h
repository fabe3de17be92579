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
    /// A close has finished, by the close button or by `ClosePopup`.
    Event<> EventCloseButtonClicked;

    void Dispose();
    /// Loads the page on first use; the marked reward is the one chosen before, if any.
    void ShowPopup(const LootBoxDataByCampaign& campaign, const std::string& selectedRewardId);
    /// The choice of a character box: one card for each character, with a close button. A card's reward id is the
    /// character's id. The box's icon belongs to the box's own screen.
    void ShowPopup(const std::vector<std::string>& characterIds, const std::string& selectedCharacterId,
                   const std::string& boxIconAtlasName, const std::string& boxIconAssetName);
    void SelectCharacter(const std::string& rewardId) { MarkSelected(rewardId); }
    /// Hides the popup for good and raises `EventCloseButtonClicked`.
    void ClosePopup();
    bool HasActivePopup() const { return isShowing || isHidden; }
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
    void Open(std::vector<UIRecruitmentFeatureCharacterModel> cards, const std::string& selectedRewardId);
    static UIRecruitmentFeatureCharacterModel CreateModel(const std::string& rewardId, const std::string& characterId);

    PageHandle<UIRecruitmentCharacterSelectPopup> page;
    std::vector<UIRecruitmentFeatureCharacterModel> models;
    std::string selected;
    bool isShowing = false;
    bool isPopupInitialized = false;
    bool isSelectionBox = false;
    /// Hidden under a screen that lies over it, to be opened again.
    bool isHidden = false;
};

} // namespace pellinor
