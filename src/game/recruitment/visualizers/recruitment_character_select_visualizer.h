#pragma once

#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/widgets/ui_recruitment_character_select_popup.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

struct PlayableCharacterAssetData;
struct PlayableCharacterData;

/// The one popup in which the player picks a character: the featured cadet of a recruitment campaign, or the cadet a
/// selection box gives. It builds the popup's model, shows, hides, reopens and closes it, and passes the player's
/// picks on as reward ids; its owner decides what a pick means and answers with `SelectCharacter`.
class RecruitmentCharacterSelectVisualizer : public Object {
public:
    Event<const std::string&> EventCharacterSelected;
    Event<> EventChooseCharacterButtonClicked;
    Event<> EventCharacterDetailButtonClicked;
    /// A close has finished, by the close button or by `ClosePopup`.
    Event<> EventCloseButtonClicked;
    /// The popup is filled and shown.
    Event<> EventShowPopupSuccessed;
    /// The popup's page could not be loaded; nothing is shown.
    Event<> EventShowPopupFailed;

    void Init();
    void Dispose();
    /// The featured rewards of a campaign; the one the player chose before is marked. Nothing while a popup exists.
    void ShowPopup(const LootBoxDataByCampaign& campaign, const LootBoxCampaignAdditionalData& additionalData);
    /// The characters of a selection box; a node's reward id is the character's id.
    void ShowPopup(const std::vector<std::string>& characterIds, const std::string& selectedCharacterId,
                   const std::string& boxIconAtlasName, const std::string& boxIconAssetName);
    /// Keeps the popup loaded and as it was.
    void HidePopup();
    void ReOpenPopup();
    void SelectCharacter(const std::string& rewardId);
    /// Hides the popup, lets it go and raises `EventCloseButtonClicked`.
    void ClosePopup();
    bool HasActivePopup() const { return page.IsHeld(); }
    bool IsShowing() const;
    const Ref<UIRecruitmentCharacterSelectPopup> Popup() const { return page.Get(); }

    UIRecruitmentCharacterSelectModel ConvertToModel(const LootBoxDataByCampaign& campaign,
                                                     const LootBoxCampaignAdditionalData& additionalData) const;
    UIRecruitmentCharacterSelectModel ConvertToModel(const std::vector<std::string>& characterIds,
                                                     const std::string& selectedCharacterId,
                                                     const std::string& boxIconAtlasName,
                                                     const std::string& boxIconAssetName) const;

private:
    void Open(UIRecruitmentCharacterSelectModel model);
    void OnLoaded();
    void SubscribePopupEvents(UIRecruitmentCharacterSelectPopup* popup);
    void UnsubscribePopupEvents(UIRecruitmentCharacterSelectPopup* popup);
    [[nodiscard]] std::optional<UIRecruitmentCharacterSelectNodeModel> TryCreateNode(const std::string& characterId,
                                                                                     const std::string& rewardId) const;

    PageHandle<UIRecruitmentCharacterSelectPopup> page;
    std::optional<UIRecruitmentCharacterSelectModel> waitingModel;
    bool isPopupInitialized = false;
};

} // namespace pellinor
