/*
 * Declares the models and widgets of a popup that shows two squads, each of two pairs with two
 * characters. The models nest in the same shape as the widgets, so each Populate passes its parts
 * to the level below. Their texts arrive already formatted, and the widgets display them
 * unchanged.
 */
#pragma once

#include "game/ui/popups/popup.h"

namespace pellinor {

// Only Ref handles to these two appear here, so a declaration is enough; a source file that calls
// their methods needs the full types.
class UIRarityStarGroup;
class UITitleTextNode;

struct UIBlitzLeaderboardCharacterSlotModel {
    // False by default, so a default model describes an occupied slot with blank names; a vacant
    // slot has to set this.
    bool IsEmpty = false;
    // Atlas and sprite names work in pairs: if either half is blank, the slot requests no sprite
    // for that image.
    std::string CharacterAtlasName, CharacterIconName;
    std::string CharacterRarityBGAtlasName, CharacterRarityBGIconName;
    std::string CharacterRarityFrameAtlasName, CharacterRarityFrameIconName;
    std::string ElementAtlasName, ElementIconName;
    std::string RoleAtlasName, RoleIconName;
    std::string LevelString;
    int Quality = 0;
    std::string RarityIconSpriteName;
    int QualityVFXToShowAmount = 0;
    Color QualityVFXColor{1, 1, 1, 1};
    bool IsFriendCharacter = false;
    bool IsShowBGVFX = false;
    Color BGVFXColor{0, 0, 0, 0};
};

struct UIBlitzLeaderboardPairInfoModel {
    bool IsFriendBondType = false;
    bool IsMVP = false;
    bool IsContainEmpty = false;
    // No model and an empty model differ: without one the slot is left alone, while a model with
    // IsEmpty true draws the vacant look.
    std::optional<UIBlitzLeaderboardCharacterSlotModel> FirstCharacterModel, SecondCharacterModel;
};

struct UIBlitzLeaderboardSquadInfoModel {
    std::string SquadName;
    std::string TimeLeft;
    UIBlitzLeaderboardPairInfoModel FirstPairModel, SecondPairModel;
};

struct UIBlitzLeaderboardPlayerInfoPopupModel {
    std::string PlayerName;
    std::string TotalScoreString;
    std::string PlayerTitle;
    std::optional<UIBlitzLeaderboardSquadInfoModel> FirstSquadModel, SecondSquadModel;
};

/// One character of a recorded run: portrait on its rarity, element, role, level, stars and the pact member's mark.
class UIBlitzLeaderboardCharacterSlot : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIBlitzLeaderboardCharacterSlotModel& model);
    void Depopulate();
    void Dispose();

private:
    void Load(Image* image, const std::string& atlas, const std::string& sprite);

    Ref<Image> characterIcon, characterBG, characterFrame, elementBG, roleIcon;
    Ref<SceneObject> pactGroup, levelGroup, emptyMark;
    Ref<Text> levelText;
    Ref<UIRarityStarGroup> rarityStars;
    Color emptyBGColor{0.11f, 0.15f, 0.28f, 0.6f}, normalBGColor = Color::WHITE;
    Ref<SceneObject> characterBGVFXObject;
    Ref<Image> characterBGVFXImage;
    // Made in Init and reset to null in Dispose; the slot's methods test it before use.
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The squad of one run: its name, the time it had left, and its two pairs with their bonds.
class UIBlitzLeaderboardSquadInfo : public Component {
public:
    /// A pair of the squad, with its bond and the most-valuable mark.
    struct UIBlitzLeaderboardPairInfo {
        // This is a plain struct and not a Component, so this method overrides nothing and the
        // type is not registered.
        void Describe(Fields& fields);

        Ref<Image> bondBG;
        Ref<SceneObject> bondGroup, mvpText;
        Ref<UIBlitzLeaderboardCharacterSlot> firstCharacterSlot, secondCharacterSlot;
    };

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIBlitzLeaderboardSquadInfoModel& model);
    void Depopulate();
    void Dispose();

    // Reads the widget's own active flag, so it reports what the last Populate set. Index 0 means
    // the first pair, and any other value the second.
    bool IsMVPShown(int pairIndex) const { return (pairIndex == 0 ? firstPair : secondPair).mvpText->IsActiveSelf(); }

private:
    void PopulatePair(const UIBlitzLeaderboardPairInfo& pair, const UIBlitzLeaderboardPairInfoModel& model);

    Color bondFriendColor{0.37f, 0.86f, 0.62f, 1}, bondRivalColor{0.95f, 0.38f, 0.42f, 1};
    UIBlitzLeaderboardPairInfo firstPair, secondPair;
    Ref<Text> squadNameText, timeLeftText;
};

/// Another player's blitz squads, opened from their leaderboard row.
class UIBlitzLeaderboardPlayerInfoPopup : public Popup {
public:
    // The button handlers do nothing but raise these two events, so closing the popup is up to the
    // listener.
    Event<> EventCloseButtonClicked;
    Event<> EventDoneButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIBlitzLeaderboardPlayerInfoPopupModel& popupModel);
    void Depopulate();
    void Dispose();

    // Returns a reference to the popup's own member; copy the Ref if it has to outlive the popup.
    const Ref<UIBlitzLeaderboardSquadInfo>& FirstSquadInfo() const { return firstSquadInfo; }
    const Ref<UIBlitzLeaderboardSquadInfo>& SecondSquadInfo() const { return secondSquadInfo; }

private:
    Ref<GameButton> doneButton, closeButton;
    Ref<UIBlitzLeaderboardSquadInfo> firstSquadInfo, secondSquadInfo;
    Ref<Text> playerNameText, playerTotalScoreText;
    Ref<UITitleTextNode> playerTitleText;
};

} // namespace pellinor
