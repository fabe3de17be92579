#pragma once

#include "engine/core/curve.h"
#include "game/backend/models/battle_report_models.h"
#include "game/ui/ui_kit.h"

namespace engine {
class Animator;
}

namespace pellinor {

/// One character of a report column.
struct UIBattleReportCharacterSlotModel {
    std::string CharacterId;
    /// The localization key of the name.
    std::string CharacterName;
    std::string CharacterIconSpriteName;
    std::string CharacterIconAtlasName;
    std::string RarityFrameIconSpriteName;
    std::string RarityFrameIconAtlasName;
    std::string RarityBGIconSpriteName;
    std::string RarityBGIconAtlasName;
};

/// One side's header of an arena report.
struct UIArenaBattleReportPlayerInfoModel {
    std::string RankNumber;
    std::string Name;
    /// Localized; empty without a title.
    std::string Title;
    std::string StageResult;
};

/// A character's portrait, frame and name at the foot of its bar.
class UICharacterStatSlot : public Component {
public:
    void Describe(Fields& fields) override;
    void Init() { spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>(); }
    void Dispose();
    void SetCharacterStatSlot(const UIBattleReportCharacterSlotModel& model);
    void SetCharacterName(const std::string& name) { characterNameText->SetText(name); }

private:
    void SetIcon(const Ref<Image>& image, const std::string& atlasName, const std::string& spriteName);

    Ref<Image> characterIcon;
    Ref<Text> characterNameText;
    Ref<Image> rarityBGIcon;
    Ref<Image> rarityFrameIcon;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// A character's bar: its height is the character's share, its number the total, the crown the battle's top.
class UICharacterStatBar : public Component {
public:
    void Describe(Fields& fields) override;
    const std::string& CharacterID() const { return characterID; }
    void SetupStatBar(const std::string& id);
    void SetStatAmount(float amount, float ratio);
    void SetCrownActive(bool isActive);
    void SetBarColor(Color color) { barImage->SetColor(color); }
    /// Draws the share `value` (0 to 1) of the target.
    void AnimUI(float value);

    float TargetHeight() const { return targetSizeDelta.y; }
    bool IsCrownShown() const;

private:
    void Draw(float amount, float height);

    std::string characterID;
    float maxHeight = 0;
    bool hasMaxHeight = false;
    Vector2 targetSizeDelta{};
    float targetAmount = 0;
    Ref<Image> barImage;
    Ref<Text> amountText;
    Ref<SceneObject> crownIcon;
};

/// One column of the report: a bar over each character, which grow from zero when the report opens.
class UIBattleReportStat : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void StartAnimate();
    void StopAnimate() { growRoutine.Stop(); }
    void SetCharacterStatSlot(const std::vector<UIBattleReportCharacterSlotModel>& models);
    void SetCharacterStatBar(const BattleReportData* battleReportData);
    void SetStatBarColor(Color color);

    const std::vector<Ref<UICharacterStatBar>>& Bars() const { return characterStatBars; }
    int CharacterAmount() const { return characterAmount; }

private:
    Routine GrowRoutine();

    /// The bar's share when its statistic has no scale; the page may set it.
    float DEFAULT_RATIO = 0;
    std::vector<Ref<UICharacterStatSlot>> characterStatSlots;
    std::vector<Ref<UICharacterStatBar>> characterStatBars;
    float durationTime = 0.5f;
    float startDelay = 0.8f;
    float delayBar = 0.1f;
    Curve animationCurve = Curve::EaseInOut(0, 0, 1, 1);
    RoutineSlot growRoutine;
    int characterAmount = 0;
};

/// The battle report: a column of bars for one statistic, switched by three buttons.
class UIBattleReportPanel : public BaseUIPage {
public:
    Event<> EventCloseButtonClicked;
    Event<> EventDamageDealtStatButtonClicked;
    Event<> EventDamageTakenStatButtonClicked;
    Event<> EventHealingOutputStatButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Show() override;
    void Hide() override;
    virtual void Subscribe();
    virtual void Unsubscribe();
    void SetCharacterStatSlot(const std::vector<UIBattleReportCharacterSlotModel>& models, int index);
    void SetStatReport(BattleReportStatType statType, const std::vector<Shared<BattleReportData>>& battleReportDatas);

    const std::vector<Ref<UIBattleReportStat>>& ReportStats() const { return reportStats; }
    std::optional<BattleReportStatType> ShownStat() const { return shownStat; }

protected:
    static void LogError(std::string_view message);

private:
    Routine StatReportRoutine(BattleReportStatType statType, std::vector<Shared<BattleReportData>> datas);
    void SetHeaderText(BattleReportStatType statType);
    Color StatColor(BattleReportStatType statType) const;
    const std::string& StatSprite(BattleReportStatType statType) const;
    void OnClose() { EventCloseButtonClicked(); }

    Ref<Animator> animator;
    Ref<Text> headerText;
    /// The picture behind the columns, one for each statistic.
    Ref<Text> bgIcon;
    Ref<GameButton> closeButton;
    Ref<GameButton> outerAreaButton;
    Ref<GameButton> damageDealtStatButton;
    Ref<Image> damageDealtStatButtonImage;
    Ref<GameButton> damageTakenStatButton;
    Ref<Image> damageTakenStatButtonImage;
    Ref<GameButton> healingOuputStatButton;
    Ref<Image> healingOutputStatButtonImage;
    std::string defaultSprite = "chart-bar";
    std::string damageDealtSprite = "sword";
    std::string damageTakenSprite = "shield";
    std::string healingOutputSprite = "heart";
    Color damageDealtColor;
    Color damageTakenColor;
    Color healingOutputColor;
    Color defaultColor;
    std::vector<Ref<UIBattleReportStat>> reportStats;
    RoutineSlot statReportRoutine;
    std::optional<BattleReportStatType> shownStat;
};

/// The blitz report: the same column, with a toggle between the two squads of the run.
class UIBlitzBattleReportPanel : public UIBattleReportPanel {
public:
    static constexpr int FIRST_SQUAD_INDEX = 0;
    static constexpr int SECOND_SQUAD_INDEX = 1;

    Event<int> EventSquadSelectionButtonClicked;

    void Describe(Fields& fields) override;
    void Subscribe() override;
    void Unsubscribe() override;
    void SetSquadSelectionButtons(int selectedSquadIndex);

private:
    void OnFirstSquad() { EventSquadSelectionButtonClicked(FIRST_SQUAD_INDEX); }
    void OnSecondSquad() { EventSquadSelectionButtonClicked(SECOND_SQUAD_INDEX); }

    Ref<GameButton> firstSquadToggleButton;
    Ref<GameButton> secondSquadToggleButton;
    Ref<SceneObject> firstSquadSelectedIndicator;
    Ref<SceneObject> secondSquadSelectedIndicator;
};

/// The header of one arena column: rank, name, title and outcome.
class UIArenaBattleReportPlayerInfo : public Component {
public:
    void Describe(Fields& fields) override;
    void SetRankNumber(const std::string& rank) { rankNumberText->SetText(rank); }
    void SetName(const std::string& name) { nameText->SetText(name); }
    void SetTitle(const std::string& title);
    void SetStageResult(const std::string& stageResult) { stageResultText->SetText(stageResult); }

private:
    Ref<Text> rankNumberText;
    Ref<Text> nameText;
    Ref<Text> playerTitle;
    Ref<Text> stageResultText;
};

/// The arena report: the player's column and the opponent's, each under its header, drawn to one scale.
class UIArenaBattleReportPanel : public UIBattleReportPanel {
public:
    static constexpr int ARENA_WINNER_SQUAD_INDEX = 0;
    static constexpr int ARENA_LOSER_SQUAD_INDEX = 1;

    void Describe(Fields& fields) override;
    void SetArenaInfo(const UIArenaBattleReportPlayerInfoModel& first,
                      const UIArenaBattleReportPlayerInfoModel& second);

private:
    std::vector<Ref<UIArenaBattleReportPlayerInfo>> playerInfos;
};

} // namespace pellinor
