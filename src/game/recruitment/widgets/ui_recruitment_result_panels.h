#pragma once

#include "game/recruitment/widgets/ui_recruitment_models.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/rarity_stars.h"

namespace pellinor {

class GameButton;

/// The recruitment scene: a sealed letter that glows, breaks open in the colour of the best rarity drawn and fades.
/// The player may tap through it.
class UIRecruitmentAnimationCanvas : public BaseUICanvas {
public:
    Event<> EventSkipButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// 0 intro, 1 loop, 2 stamp, 3 outro; each shows its layer.
    void ShowPhase(int phase, Color rarityColour);
    void Clear() { ShowPhase(-1, Color::WHITE); }

private:
    void OnSkipClicked() { EventSkipButtonClicked(); }

    Ref<SceneObject> introGroup;
    Ref<SceneObject> loopGroup;
    Ref<SceneObject> stampGroup;
    Ref<SceneObject> outroGroup;
    Ref<Image> stampFlash;
    Ref<GameButton> skipButton;
};

/// One cadet of a summary: portrait, name, rarity and whether it is new or came as shards.
class UIRecruitmentResultCard : public Component {
public:
    void Describe(Fields& fields) override;
    void Init() { rarityStars->Init(); }
    void Dispose();
    void Populate(const UIRecruitmentResultCharacterModel& model);
    void Depopulate() { spriteLoader.UnloadAll(); }
    const std::string& CharacterId() const { return characterId; }

private:
    Ref<Image> iconImage;
    Ref<Image> rarityFrame;
    Ref<Text> nameText;
    Ref<UIRarityStarGroup> rarityStars;
    Ref<SceneObject> newBadge;
    Ref<SceneObject> shardGroup;
    Ref<Text> shardText;
    UISimpleAtlasSpriteLoader spriteLoader;
    std::string characterId;
};

/// What the result screen's buttons offer.
struct UIRecruitmentResultButtonPanelModel {
    bool IsRecruitAgainShown = false;
    bool IsOKShown = false;
    bool IsRerollShown = false;
    bool IsContinueShown = false;
    bool IsDetailsShown = false;
    /// A price that the wallet cannot pay shows in red; the button then leads to the not-enough-currency offer.
    bool IsAffordable = true;
    CurrencyId Currency;
    int Price = 0;
    int Amount = 0;
};

/// The end of a recruitment: the cards of a multi-draw, and the buttons to roll again, finish, reroll or keep.
class UIRecruitmentResultSummaryCanvas : public BaseUICanvas {
public:
    Event<> EventRecruitButtonClick;
    Event<> EventOKButtonClick;
    Event<> EventRerollButtonClick;
    Event<> EventContinueButtonClick;
    Event<> EventDetailsButtonClick;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void DisplaySummary(const std::vector<UIRecruitmentResultCharacterModel>& models);
    void DisplayButtonPanel(const UIRecruitmentResultButtonPanelModel& model);
    void Depopulate();
    const RowList<UIRecruitmentResultCard>& Cards() const { return cards; }

private:
    void OnRecruitClicked() { EventRecruitButtonClick(); }
    void OnOKClicked() { EventOKButtonClick(); }
    void OnRerollClicked() { EventRerollButtonClick(); }
    void OnContinueClicked() { EventContinueButtonClick(); }
    void OnDetailsClicked() { EventDetailsButtonClick(); }

    RowList<UIRecruitmentResultCard> cards;
    Ref<SceneObject> summaryGroup;
    Ref<SceneObject> buttonPanel;
    Ref<GameButton> recruitButton;
    Ref<Text> recruitButtonText;
    Ref<GameButton> okButton;
    Ref<GameButton> rerollButton;
    Ref<GameButton> continueButton;
    Ref<GameButton> detailsButton;
};

} // namespace pellinor
