/*
 * Declares the pack purchase popup, its reward row component and the plain models that fill them.
 * The owner builds a UIPackPurchasePopupModel with texts already localized, calls Init and then
 * Populate, and listens to the three events, each of which carries the popup itself. The popup
 * does no purchasing of its own; it only reports the click.
 */
#pragma once

#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/popups/popup.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

/// One reward line of a pack: an icon and its text.
struct UITextWithIconNodeModel {
    std::string IconAtlas;
    std::string IconName;
    std::string Text;
};

/// A reward line, kept between fillings.
class UITextWithIconNode : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const UITextWithIconNodeModel& model, UISimpleAtlasSpriteLoader& loader);
    void Depopulate(UISimpleAtlasSpriteLoader& loader);

private:
    Ref<Image> icon;
    Ref<Text> label;
};

struct UIPackPurchasePopupModel {
    std::string IconAtlas;
    std::string IconName;
    std::string BGAtlas;
    std::string BGSprite;
    std::string LocalizedNameText;
    std::string LocalizedDescriptionText;
    std::string LocalizedPurchaseLimitText;
    std::string LocalizedConfirmButtonText;
    // Without a value the rows keep their last content; an empty vector clears and hides them.
    std::optional<std::vector<UITextWithIconNodeModel>> RewardNodeModels;
};

/// The popup that buys a whole pack: its picture, name, limit and every reward it holds.
class UIPackPurchasePopup : public Popup {
public:
    Event<Ref<UIPackPurchasePopup>> EventConfirmButtonClicked, EventCancelButtonClicked, EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIPackPurchasePopupModel& model);
    void Dispose();
    // Includes hidden rows left from a longer list, so its size can exceed the number of rewards
    // on show.
    const std::vector<Ref<UITextWithIconNode>>& RewardInfoNodes() const { return rewardInfoNodes; }

private:
    Ref<Image> packIcon;
    Ref<Image> packBG;
    Ref<Text> packNameText;
    Ref<Text> packDescriptionText;
    Ref<Text> purchaseLimitText;
    Ref<Text> confirmButtonText;
    Ref<GameButton> confirmButton;
    Ref<GameButton> cancelButton;
    Ref<GameButton> closeButton;
    Ref<GameButton> outerAreaButton;
    Ref<UITextWithIconNode> rewardNodeTemplate;
    Ref<Transform> rewardInfoContainer;
    std::vector<Ref<UITextWithIconNode>> rewardInfoNodes;
    // Exists from Init to Dispose, and Populate uses it without a null check.
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

} // namespace pellinor
