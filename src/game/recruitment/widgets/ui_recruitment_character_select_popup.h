#pragma once

#include "game/ui/ui_kit.h"

namespace pellinor {

class GameButton;

/// One featured cadet that the player may choose.
struct UIRecruitmentFeatureCharacterModel {
    std::string RewardId;
    std::string CharacterId;
    std::string NameKey;
    std::string PortraitAtlas;
    std::string PortraitSprite;
};

/// A featured cadet's card in the choice popup; the chosen one is framed.
class UIRecruitmentFeatureCharacterCard : public Component {
public:
    Event<const std::string&> EventClicked;
    /// The reward id of the cadet whose preview is asked for.
    Event<const std::string&> EventDetailClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose() { spriteLoader.Dispose(); }
    void Populate(const UIRecruitmentFeatureCharacterModel& model);
    void Depopulate() { spriteLoader.UnloadAll(); }
    void SetSelected(bool isSelected) { selectedFrame->SetActive(isSelected); }
    const std::string& RewardId() const { return rewardId; }

private:
    void OnClicked() { EventClicked(rewardId); }
    void OnDetailClicked() { EventDetailClicked(rewardId); }

    Ref<GameButton> button;
    Ref<GameButton> detailButton;
    Ref<Image> portraitImage;
    Ref<Text> nameText;
    Ref<SceneObject> selectedFrame;
    UISimpleAtlasSpriteLoader spriteLoader;
    std::string rewardId;
};

/// The featured-cadet choice of a campaign: its cards and the button that confirms the marked one.
class UIRecruitmentCharacterSelectPopup : public BaseUICanvas {
public:
    Event<const std::string&> EventCharacterSelected;
    Event<> EventChooseCharacterButtonClicked;
    Event<const std::string&> EventCharacterDetailButtonClicked;
    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const std::vector<UIRecruitmentFeatureCharacterModel>& models, const std::string& selectedRewardId);
    /// A choice that may be put off shows its close button; a campaign's must be made.
    void SetHeader(const std::string& titleKey, const std::string& descriptionKey, bool isCloseButtonActive);
    void MarkSelected(const std::string& rewardId);
    const RowList<UIRecruitmentFeatureCharacterCard>& Cards() const { return cards; }

private:
    void OnChooseClicked() { EventChooseCharacterButtonClicked(); }
    void OnCloseClicked() { EventCloseButtonClicked(); }

    RowList<UIRecruitmentFeatureCharacterCard> cards;
    Ref<GameButton> chooseButton;
    Ref<Text> titleText;
    Ref<Text> descriptionText;
    Ref<GameButton> closeButton;
};

} // namespace pellinor
