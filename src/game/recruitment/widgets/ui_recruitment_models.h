#pragma once

#include "game/backend/enums/currency_id.h"

namespace pellinor {

/// One campaign in the list of banners down the side of the recruitment screen.
struct UIRecruitmentBannerButtonModel {
    std::string CampaignId;
    std::string NameKey;
    std::string IconAtlas;
    std::string IconSprite;
    bool IsEvent = false;
    bool IsNew = false;
};

/// One roll button: the price in its currency and the number of cadets it recruits.
struct UIRecruitmentRollButtonModel {
    int ButtonPos = 0;
    CurrencyId Currency;
    int Price = 0;
    int Amount = 0;
    bool IsAffordable = false;
    /// False while the campaign is locked.
    bool IsEnabled = true;
};

/// One featured cadet of a campaign: its portrait over its rarity's ground and frame.
struct UIRecruitmentDetailNodeModel {
    std::string AtlasBGIcon;
    std::string SpriteBGIcon;
    std::string AtlasFrameIcon;
    std::string SpriteFrameIcon;
    std::string AtlasCharacterIcon;
    std::string SpriteCharacterIcon;
};

/// The selected campaign's banner with its texts, art, guarantee and roll buttons.
struct UIRecruitmentMainBannerModel {
    std::string NameKey;
    std::string DescriptionKey;
    std::string BackgroundAtlas;
    std::string BackgroundSprite;
    std::string CharacterAtlas;
    std::string CharacterSprite;
    /// The remaining-time line, localised by the label so that it follows the language; an empty key hides it.
    std::string RemainingTimeKey;
    std::vector<std::string> RemainingTimeParams;
    /// Draws left before the guarantee; none hides the line.
    std::optional<int> GuaranteeRemaining;
    /// The name key of the chosen featured cadet; empty when none is chosen.
    std::string ChosenFeatureNameKey;
    bool IsChangeCadetShown = false;
    bool IsDetailShown = false;
    /// The campaign is still locked and says what unlocks it; the key may be empty.
    bool IsUnlockConditionActive = false;
    std::string LocalizedUnlockConditionTextKey;
    /// One node per featured cadet, in the campaign's order.
    std::vector<UIRecruitmentDetailNodeModel> DetailNodes;
    std::vector<UIRecruitmentRollButtonModel> RollButtons;
};

/// One cadet of a finished recruitment, as the summary and the reveal show it.
struct UIRecruitmentResultCharacterModel {
    std::string CharacterId;
    std::string NameKey;
    std::string IconAtlas;
    std::string IconSprite;
    int RarityTier = 0;
    std::string RarityStarIcon;
    std::string RarityColour;
    bool IsNew = false;
    /// Shards given instead of a cadet already owned; 0 for a new cadet.
    int ShardAmount = 0;
};

} // namespace pellinor
