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

/// What a recruited cadet is: its name, element and role, stars, and whether it is new to the player.
struct UIRecruitmentResultCharacterInfoModel {
    bool IsNew = false;
    std::string CharacterName;
    std::string CharacterRoleAtlas, CharacterRoleSprite;
    std::string CharacterElementAtlas, CharacterElementSprite;
    std::string CharacterRaritySprite;
    /// Stars shown: the cadet's starting quality.
    int CharacterQuality = 0;
    /// 1 for the lowest tier.
    int CharacterRarity = 0;
};

/// What a cadet already owned was turned into; the empty model means no shards.
struct UIRecruitmentResultShardInfoModel {
    bool HaveShard = false;
    std::string CharacterShardAtlas, CharacterShardSprite;
    std::string CharacterShardAmountLocalizationKey;
    std::vector<std::string> CharacterShardAmountLocalizationParams;
    std::string ForsakenShardAmountLocalizationKey;
    std::vector<std::string> ForsakenShardAmountLocalizationParams;
};

/// One cadet of a finished recruitment, as the summaries and the reveal show it.
struct RecruitedCharacterModel {
    std::string CharacterId;
    std::string CharacterAtlas, CharacterSprite;
    std::string BgAtlas, BgSprite;
    /// Only for the top rarity.
    std::string RoleThumbnailAtlas, RoleThumbnailSprite;
    UIRecruitmentResultCharacterInfoModel CharacterInfo;
    UIRecruitmentResultShardInfoModel ShardInfo;
};

/// The cadets a reveal shows one by one, in draw order.
struct UIRecruitmentResultCharacterModel {
    std::vector<RecruitedCharacterModel> RecruitedCharacters;
};

/// The whole of a recruitment: its cadets in draw order and the forsaken shards its duplicates gave.
struct UIRecruitmentResultSummaryModel {
    int TotalForsakenShardAmount = 0;
    std::vector<RecruitedCharacterModel> RecruitedCharacters;
    /// The result waits to be kept or rerolled.
    bool IsRewardPending = false;
    bool IsShardNodeGroupActive = false;
};

/// The texts of the result buttons and which of them the panel offers.
struct UIRecruitmentResultButtonPanelModel {
    std::string RecruitButtonLocalizationKey;
    std::vector<std::string> RecruitButtonLocalizationParams;
    std::string OKButtonLocalizationKey;
    std::vector<std::string> OKButtonLocalizationParams;
    std::string RerollButtonLocalizationKey;
    std::vector<std::string> RerollButtonLocalizationParams;
    std::string DetailsButtonLocalizationKey;
    std::vector<std::string> DetailsButtonLocalizationParams;
    std::string ContinueButtonLocalizationKey;
    std::vector<std::string> ContinueButtonLocalizationParams;
    /// The campaign is still open, so it can be drawn again.
    bool HaveRecruitButton = false;
    bool HaveEnoughCurrency = false;
    /// The result waits to be kept or rerolled.
    bool IsReroll = false;
};

} // namespace pellinor
