#pragma once

#include "game/ui/ui_kit.h"
#include "game/ui/widgets/display_nodes.h"

namespace engine {
class Animator;
}

namespace pellinor {

class GameButton;

/// One character that the player may choose.
struct UIRecruitmentCharacterSelectNodeModel {
    std::string AtlasElementIcon, SpriteElementIcon;
    std::string AtlasRoleIcon, SpriteRoleIcon;
    std::string AtlasCharacterIcon, SpriteCharacterIcon;
    std::string CharacterNameKey;
    /// The featured reward of a campaign, or the character of a selection box.
    std::string RewardId;
};

/// The choice: its title, the characters, the one marked at first, and whether it may be put off.
struct UIRecruitmentCharacterSelectModel {
    std::string TitleLocalizationKey;
    /// Empty while nothing is chosen.
    std::string SelectedRewardId;
    bool IsCloseButtonActive = false;
    std::vector<UIRecruitmentCharacterSelectNodeModel> CharacterSelectNodes;
    /// Only for a selection box: the choose button's text beside the box's icon.
    std::optional<UITextWithSpriteGroupModel> SelectionBoxButtonModel;
};

/// A character of the choice: its portrait, element, role and name; the marked one lights up.
class UIRecruitmentCharacterSelectNode : public Component {
public:
    static constexpr char SHOW_ANIMATION_KEY[] = "Show";
    static constexpr char HIDE_ANIMATION_KEY[] = "Hide";

    Event<const std::string&> EventNodeButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIRecruitmentCharacterSelectNodeModel& model);
    void DePopulate();
    void SetSelect();
    void SetDeselect();
    bool IsSelected() const { return isSelected; }
    const std::string& RewardId() const { return rewardId; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnClicked() { EventNodeButtonClicked(rewardId); }
    void EnsureLoaders();

    Ref<Image> elementIcon;
    Ref<Image> roleIcon;
    Ref<Image> characterIcon;
    Ref<Text> nameText;
    Ref<GameButton> button;
    Ref<Animator> animator;
    std::vector<Owned<UISimpleAtlasSpriteLoader>> loaders;
    bool isSelected = false;
    std::string rewardId;
};

/// Lists characters to choose one from: the featured cadet of a campaign, or the cadet a selection box gives. The
/// popup does not mark a pressed node itself; its owner answers with `SelectCharacter`.
class UIRecruitmentCharacterSelectPopup : public BaseUICanvas {
public:
    Event<const std::string&> EventSelectCharacterButtonClicked;
    Event<> EventCharacterDetailButtonClicked;
    Event<> EventChooseCharacterButtonClicked;
    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIRecruitmentCharacterSelectModel& model);
    void SelectCharacter(const std::string& rewardId);
    void DePopulate();
    void Dispose();
    void Show() override;
    void Hide() override;
    /// Every node made so far, shown or not.
    const std::vector<Ref<UIRecruitmentCharacterSelectNode>>& Cards() const { return nodes; }

private:
    void SetChosenLook(bool isChosen);
    void OnNodeClicked(const std::string& id) { EventSelectCharacterButtonClicked(id); }
    void OnDetailClicked() { EventCharacterDetailButtonClicked(); }
    void OnChooseClicked() { EventChooseCharacterButtonClicked(); }
    void OnCloseClicked() { EventCloseButtonClicked(); }

    Ref<CanvasGroup> canvasGroup;
    Ref<Text> titleText;
    Ref<UIRecruitmentCharacterSelectNode> nodeTemplate;
    Ref<Transform> contentParent;
    Ref<GameButton> characterDetailButton;
    Ref<GameButton> chooseButton;
    Ref<GameButton> closeButton;
    Ref<Text> detailText;
    Ref<Text> detailDisabledText;
    Ref<Text> chooseText;
    Ref<Text> chooseDisabledText;
    Ref<UITextWithSpriteGroup> selectionBoxText;
    Ref<UITextWithSpriteGroup> selectionBoxDisabledText;
    std::vector<Ref<UIRecruitmentCharacterSelectNode>> nodes;
    bool isPopulated = false;
    bool isRecruitmentMode = true;
};

} // namespace pellinor
