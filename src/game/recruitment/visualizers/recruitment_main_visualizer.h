#pragma once

#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/widgets/ui_recruitment_main_panel.h"
#include "game/services/assets/load_handle.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

/// How far the main page has come.
enum class RecruitmentVisualizerState { None, Loading, Loaded, Failed };

/// The view of the recruitment screen: it loads the main page and the campaigns' art, turns the campaigns into the
/// banner models, and re-raises the page's buttons for the main state.
class RecruitmentMainVisualizer : public Object {
public:
    Event<int> EventRollButtonClicked;
    Event<int> EventBannerButtonClicked;
    Event<> EventDetailButtonClicked;
    Event<> EventChangeCadetButtonClicked;
    Event<int> EventDetailCharacterButtonClicked;

    RecruitmentMainVisualizer();
    ~RecruitmentMainVisualizer() override;
    void Dispose();

    void Load();
    RecruitmentVisualizerState State() const { return state; }
    /// The campaigns' banner and portrait atlases; calls back once they are there, or failed.
    void PreloadAssets(const LootBoxController::CampaignMap& lookup,
                       const LootBoxCampaignAdditionalData& additionalData, Callback<> onReady);
    void UnPreloadAssets() { assets.Release(); }
    /// Refuses an empty set, and logs.
    bool Populate(const LootBoxController::CampaignMap& lookup);
    void SelectAndPopulateCampaign(const LootBoxDataByCampaign& campaign,
                                   const LootBoxCampaignAdditionalData& additionalData, int bannerIndex);
    void Show();
    void Hide();
    const Ref<UIRecruitmentMainPanel> Panel() const { return page.Get(); }

    /// The selected campaign's banner as the page shows it.
    /// The featured cadets that have a node, in the order of the nodes.
    static std::vector<std::string> ShownFeaturedCharacterIds(const LootBoxCampaignData& campaign);
    static UIRecruitmentMainBannerModel CreateBannerModel(const LootBoxDataByCampaign& campaign,
                                                          const LootBoxCampaignAdditionalData& additionalData);

private:
    void OnLoaded();
    void OnFailed();

    PageHandle<UIRecruitmentMainPanel> page;
    LoadHandle assets;
    RecruitmentVisualizerState state = RecruitmentVisualizerState::None;
};

} // namespace pellinor
