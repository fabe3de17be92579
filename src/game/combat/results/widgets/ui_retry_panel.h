#pragma once

#include "game/combat/results/models/result_summary_models.h"
#include "game/combat/results/widgets/ui_team_level.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/ui_kit.h"

namespace engine {
class Animator;
}

namespace pellinor {

/// One suggestion after a defeat: the stage's recommended value over a gauge of how far the squad is from it.
class UIDefeatUpgradeCard : public Component {
public:
    Event<> EventCardClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIDefeatUpgradeCardModel& model);
    virtual void Depopulate();

private:
    void OnCardClicked() { EventCardClicked(); }

    Ref<GameButton> gameButton;
    Ref<Image> gaugeImage;
    Ref<Text> recommendLevelText;
    Color defaultGaugeColor;
    Color dangerGaugeColor;
    Ref<SceneObject> criticalCardBorder;
};

/// One recommended element: its icon and name.
class UIDefeatMatchingElementNode : public Component {
public:
    void Describe(Fields& fields) override;
    void Init() { spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>(); }
    void Dispose();
    void Populate(const UIDefeatMatchingElementNodeModel& model);
    void Depopulate();

private:
    Ref<Text> elementText;
    Ref<Image> elementImage;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The elements that the stage recommends.
class UIDefeatMatchingElementCard : public Component {
public:
    static constexpr int NUMBER_ELEMENTS_FOR_SEPARATE_LINE = 2;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIDefeatMatchingElementModel& model);
    void Depopulate();

private:
    std::vector<Ref<UIDefeatMatchingElementNode>> recElementNodes;
    Ref<SceneObject> separateLine;
};

/// The four suggestions of a defeat.
class UIUpgradeListPanel : public Component {
public:
    Event<> EventMemberLevelCardClicked;
    Event<> EventSkillLevelCardClicked;
    Event<> EventEnhancementValueCardClicked;
    Event<> EventMatchingElementCardClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIUpgradeListModel& model);
    void Depopulate();

private:
    Ref<UIDefeatUpgradeCard> memberLevelCard;
    Ref<UIDefeatUpgradeCard> skillLevelCard;
    Ref<UIDefeatUpgradeCard> enhancementValueCard;
    Ref<UIDefeatMatchingElementCard> matchingElementCard;
};

/// The defeat and forfeit panel: the team level, the refund line, the suggestions, and retry, continue and report.
class UIRetryPanel : public Component {
public:
    static constexpr std::string_view SHOW_TRIGGER_KEY = "Show";
    static constexpr std::string_view SHOW_NO_CARD_TRIGGER_KEY = "ShowNoCard";
    static constexpr std::string_view HIDE_TRIGGER_KEY = "Hide";
    static constexpr std::string_view REFUND_TEXT_KEY =
        LocalizationKeys::Gameplay::Result::Defeat::ANIMA_POWER_REFUNDED;

    Event<> EventMemberLevelCardClicked;
    Event<> EventSkillLevelCardClicked;
    Event<> EventEnhancementValueCardClicked;
    Event<> EventMatchingElementCardClicked;
    Event<> EventRetryButtonClicked;
    Event<> EventContinueButtonClicked;
    Event<> EventBattleReportButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetActiveRetryButton(bool isActive) { retryButton->SetActive(isActive); }
    /// Sets the whole panel in one call; its animation does the rest.
    void StartDefeatSequence(const UIRetryPanelModel& defeatModel);
    void SetContinueButtonText(std::string_view localizationKey);
    /// Without a model the team level is hidden; with one it stands still at the current values.
    void SetUITeamLevel(const std::optional<UIPlayerSummaryModel>& playerSummaryModel);
    void SetRefundText(bool isRequireEntryCurrency, const std::array<std::string, 2>* requiredCurrencyParams);
    /// Whether the cards show; false, with its log, when they are asked for without a model to fill them.
    bool SetUpgradeRecommendationCard(bool hasUpgradeCard, const std::optional<UIUpgradeListModel>& upgradeListModel);
    void SetBattleReportButton(bool isActive) { battleReportButton->SetActive(isActive); }
    void Show(bool hasCard);
    void Hide();

    bool HasShownCards() const { return hasShownCards; }

private:
    Ref<GameButton> retryButton;
    Ref<GameButton> continueButton;
    Ref<GameButton> battleReportButton;
    Ref<Text> continueButtonText;
    Ref<Text> refundText;
    Ref<UITeamLevel> teamLevel;
    Ref<UIUpgradeListPanel> upgradeListPanel;
    Ref<Animator> animator;
    bool hasShownCards = false;
};

} // namespace pellinor
