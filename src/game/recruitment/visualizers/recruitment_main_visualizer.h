#pragma once

#include "game/recruitment/loot_box_controller.h"
#include "game/recruitment/widgets/ui_recruitment_main_panel.h"
#include "game/services/assets/load_handle.h"
#include "game/ui/pages/page_handle.h"

namespace pellinor {

struct PlayableCharacterAssetData;
struct PlayableCharacterData;

/// The view of the recruitment home screen: it loads the page, turns the campaigns into the banner list and banner
/// models, preloads their atlases and banner art, and re-raises the panel's buttons for the main state.
class RecruitmentMainVisualizer : public Object {
public:
    enum class State { None = 0, Loading = 1, Loaded = 2, Populating = 3, Populated = 4 };

    /// The rarity group whose guarantee count the banner shows.
    static constexpr char GUARANTEE_COUNT_RATE[] = "legen_rate";

    /// The banner art and icon of the featured cadet chosen for a campaign; all empty when none is.
    struct SelectedCharacterAssetModel {
        std::string BannerPrefabName;
        std::string IconAtlasName;
        std::string IconSpriteName;
    };

    Event<int> EventBannerButtonClicked;
    Event<int> EventRollButtonClicked;
    Event<> EventGachaInfoButtonClicked;
    Event<int> EventDetailCharacterButtonClicked;
    Event<> EventDetailButtonClicked;
    Event<> EventChangeCadetButtonClicked;

    RecruitmentMainVisualizer();
    ~RecruitmentMainVisualizer() override;
    void Dispose();

    void Load();
    State CurrentState() const { return currentState; }
    void Show();
    void Hide();
    /// What every listed campaign's banner needs; calls back once, when all of it is there.
    void PreloadAssets(const LootBoxController::CampaignMap& availableCampaigns,
                       const LootBoxCampaignAdditionalData& additionalData, Callback<> callback);
    void UnPreloadAssets();
    void Populate(const LootBoxController::CampaignMap& availableCampaigns);
    void SelectAndPopulateCampaign(const LootBoxDataByCampaign& campaign,
                                   const LootBoxCampaignAdditionalData& additionalData, int highlightIndex);
    void DePopulateBannerList();
    void DePopulateMainBannerPanel();
    const Ref<UIRecruitMainPanel>& Panel() const { return panel; }

    static UIRecruitmentBannerListModel CreateBannerListModel(const LootBoxController::CampaignMap& campaigns);
    /// The large banner of a campaign; `remainingTime` is none for a campaign without an end, or before it is known.
    std::unique_ptr<UIBaseRecruitmentBannerModel> CreateBannerModel(const LootBoxDataByCampaign& campaign,
                                                                    const LootBoxCampaignAdditionalData& additionalData,
                                                                    std::optional<TimeSpan> remainingTime) const;

private:
    void OnPageLoaded();
    void OnPageFailed();
    void OnAssetLoaded();
    [[nodiscard]] std::optional<std::pair<Shared<PlayableCharacterAssetData>, Shared<PlayableCharacterData>>>
    TryGetCharacterAssetAndData(const std::string& characterId) const;
    UIRecruitmentDetailNodeModel CreateDetailNodeModel(const std::string& characterId) const;
    UIRecruitmentGachaInfoModel CreateGachaInfoModel(const std::string& characterId) const;
    SelectedCharacterAssetModel ConvertToSelectedCharacterModel(const LootBoxDataByCampaign& campaign,
                                                                const LootBoxCampaignAdditionalData& data) const;
    static std::vector<std::string> NeededAtlases(const UIBaseRecruitmentBannerModel& model,
                                                  const UIBaseRecruitmentBannerModel* beginner);

    PageHandle<UIRecruitmentCanvas> page;
    Ref<UIRecruitmentCanvas> canvas;
    Ref<UIRecruitMainPanel> panel;
    LoadHandle preloadedAtlases;
    int preloadCounter = 0;
    Callback<> preloadCallback;
    State currentState = State::None;
};

} // namespace pellinor
