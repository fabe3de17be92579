#pragma once

#include "game/backend/enums/currency_id.h"
#include "game/recruitment/widgets/ui_recruitment_gacha_info.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

/// One campaign's button in the banner list.
struct UIRecruitmentBannerModel {
    /// The campaign is an event, and says so on its button.
    bool IsTagEventActive = false;
    std::string NameLocalizedKey;
    /// The list highlights the selected button after it is filled.
    bool IsHighlighted = false;
    std::string IconAtlasName;
    std::string IconSpriteName;
};

/// The banner list, in display order: a banner's index is its campaign's position.
struct UIRecruitmentBannerListModel {
    std::vector<UIRecruitmentBannerModel> BannerModels;
};

/// One roll button of a large banner: the price position it buys and the generic button's look.
struct UIRecruitmentRollButtonModel {
    /// 1 or 2.
    int ButtonPos = 0;
    UIGenericSecondaryButtonModel ButtonModel;
};

/// A featured cadet on a banner: its portrait over its rarity's ground and frame, with its element and role.
struct UIRecruitmentDetailNodeModel {
    std::string AtlasBGIcon, SpriteBGIcon;
    std::string AtlasFrameIcon, SpriteFrameIcon;
    std::string AtlasElementIcon, SpriteElementIcon;
    std::string AtlasRoleIcon, SpriteRoleIcon;
    std::string AtlasCharacterIcon, SpriteCharacterIcon;
};

/// The campaign's name, the time it has left and its featured cadets.
struct UIRecruitmentDetailBlockModel {
    std::string LocalizedDetailNameKey;
    /// An empty key clears the line.
    std::string LocalizedRemainingTimeKey;
    std::vector<std::string> RemainingTimeParams;
    bool IsShowingRemainingTime = false;
    bool IsShowingDetailButtonNoti = false;
    std::vector<UIRecruitmentDetailNodeModel> DetailNodes;
};

/// What both kinds of large banner show: the art, the roll buttons, the detail block and the guarantee.
struct UIBaseRecruitmentBannerModel {
    virtual ~UIBaseRecruitmentBannerModel() = default;

    /// The scene object of the banner's art.
    std::string BannerArtAssetName;
    std::vector<UIRecruitmentRollButtonModel> RollButtons;
    UIRecruitmentGachaInfoModel GachaInfo;
    UIRecruitmentDetailBlockModel DetailBlock;
    /// Recruits counted towards the guarantee so far, of `TotalGuarantee`.
    int GuaranteeCount = 0;
    int TotalGuarantee = 0;
    bool IsGuaranteeActive = false;
};

/// The large banner of every campaign but the beginner's.
struct UIRecruitmentMainBannerModel : UIBaseRecruitmentBannerModel {
    bool IsTagEventActive = false;
    /// The campaign is still locked, and says what unlocks it.
    bool IsUnlockConditionActive = false;
    /// May be empty.
    std::string LocalizedUnlockConditionTextKey;
};

/// The beginner campaign's banner, with the featured cadet the player chose.
struct UIRecruitmentBeginnerBannerModel : UIBaseRecruitmentBannerModel {
    /// Both empty while none is chosen.
    std::string AtlasCharacterIcon;
    std::string SpriteCharacterIcon;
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
