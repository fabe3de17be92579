#pragma once

#include "game/operation/widgets/ui_operation_character_info_card.h"
#include "game/ui/popups/popup.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/reward_item.h"

namespace pellinor {

struct UIBlitzPreviousSeasonRankPopupModel {
    std::string RankIconAtlasName;
    std::string RankIconSpriteName;
    std::string ScoreNumberText;
    std::string RankNumberText;
    std::optional<UIRewardItemModels> RewardItemModels;
};

/// The result of the previous blitz season: the tier reached, the season's score and final rank, and the tier's
/// rewards with a claim button, or a done button when the tier has none.
class UIBlitzPreviousSeasonRankPopup : public Popup {
public:
    Event<> EventClaimButtonClicked;
    Event<> EventDoneButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIBlitzPreviousSeasonRankPopupModel* model);
    void Depopulate();
    void Dispose();

private:
    void OnClaimButtonClicked() { EventClaimButtonClicked(); }
    void OnDoneButtonClicked() { EventDoneButtonClicked(); }

    Ref<Image> rankIconImage;
    Ref<Text> scoreText;
    Ref<Text> rankText;
    Ref<SceneObject> rewardGroupObject;
    RowList<UIRewardItem> rewardItems;
    Ref<GameButton> claimButton;
    Ref<GameButton> doneButton;
    UISimpleAtlasSpriteLoader spriteLoader;
};

struct UIBlitzEnemyInfoPopupModel : UIEnemyInfoPopupModel {
    UIBlitzEnemyInfoPopupModel(std::optional<UIGenericHeaderTabButtonModel> enemyListTabButtonModel,
                               std::optional<UIGenericHeaderTabButtonModel> elementPropertiesTabButtonModel,
                               std::optional<UIOperationCharacterInfoCardPanelModel> enemyListPanelModel)
        : EnemyListPanelModel(std::move(enemyListPanelModel)) {
        EnemyListTabButtonModel = std::move(enemyListTabButtonModel);
        ElementPropertiesTabButtonModel = std::move(elementPropertiesTabButtonModel);
    }

    std::optional<UIOperationCharacterInfoCardPanelModel> EnemyListPanelModel;
};

/// Every enemy of the chosen blitz campaign and difficulty, stage by stage, beside the element chart.
class UIBlitzEnemyInfoPopup : public BaseUIEnemyInfoPopup {
public:
    void Describe(Fields& fields) override;
    void Init() override;
    void Dispose() override;
    void Populate(const UIBlitzEnemyInfoPopupModel* model);
    void Depopulate() override;

    const Ref<UIOperationCharacterInfoCardPanel>& EnemyListPanel() const { return enemyListPanel; }

protected:
    void OnEnemyListTabButtonClicked(std::string tabId) override;
    void OnElementPropertiesTabButtonClicked(std::string tabId) override;

private:
    Ref<UIOperationCharacterInfoCardPanel> enemyListPanel;
};

} // namespace pellinor
