#pragma once

#include "game/backend/enums/reward_enums.h"
#include "game/backend/models/profile_models.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

struct GetPlayerProfilesResponseModel;
enum class NameVerificationErrorTypeEnum;
struct UINameAdjustmentPopupModel;

struct AvatarInfoModel {
    void SetAvatar(std::string id) { AvatarId = std::move(id); }

    std::string AvatarId;
};

/// One layout of a profile. A solo layout shows one showcase, a duo two (left, right); a memory layout shows its
/// picture and ignores the showcases and the background.
struct ProfileLayoutInfoModel {
    void SetIsShowData(bool value) { IsShowData = value; }
    void SetBackgroundId(std::string id) { BackgroundId = std::move(id); }
    void SetMemoryId(std::string id) { MemoryId = std::move(id); }

    ProfileLayoutType Layout = ProfileLayoutType::Solo;
    /// The layout editor writes its choices into it.
    std::vector<std::string> ShowcaseIds;
    std::string BackgroundId;
    std::string MemoryId;
    bool IsShowData = false;
};

struct ProfileInfoModel {
    ProfileLayoutType CurrentLayout = ProfileLayoutType::Solo;
    Map<ProfileLayoutType, ProfileLayoutInfoModel> Layouts;
};

struct TitleInfoModel {
    void SetTitles(Map<TitleType, std::string> titles) { TitleIdByType = std::move(titles); }

    Map<TitleType, std::string> TitleIdByType;
};

/// 0 means unranked.
struct RankInfoModel {
    int BlitzRank = 0;
    int ArenaRank = 0;
};

struct TaskInfoModel {
    int GoldCount = 0;
    int SilverCount = 0;
    int BronzeCount = 0;
};

struct CharacterInfoModel {
    std::string CharacterId;
    int XP = 0;
    int Quality = 0;
    int LimitBreak = 0;
    bool IsLocked = false;
};

/// One player's profile as the profile screens show it; they never see the wire records.
struct PlayerProfileInfoModel {
    void SetName(std::string name) { Name = std::move(name); }
    void SetSignature(std::string text) { SignatureText = std::move(text); }

    std::string Code;
    int XP = 0;
    std::string Name;
    std::optional<DateTime> CreatedAt;
    int FriendCount = 0;
    std::string SignatureText;
    AvatarInfoModel AvatarInfo;
    ProfileInfoModel ProfileInfo;
    TitleInfoModel TitleInfo;
    RankInfoModel RankInfo;
    RankInfoModel PreviousRankInfo;
    TaskInfoModel TaskInfo;
    CharacterInfoModel RentalCharacter;
    /// By character id.
    Map<std::string, CharacterInfoModel> CharacterInfos;
};

namespace PlayerProfileHelper {

inline constexpr std::string_view EDIT_NAME_INPUTFIELD_DEFAULT_BG_NAME = "InputFieldBox_Default";
inline constexpr std::string_view EDIT_NAME_INPUTFIELD_WARNING_BG_NAME = "InputFieldBox_Warning";
inline constexpr std::string_view EDIT_NAME_INPUTFIELD_ERROR_BG_NAME = "InputFieldBox_Error";
inline constexpr std::string_view VALIDATE_PASS_ICON_NAME = "ValidatePass";
inline constexpr std::string_view VALIDATE_WARNING_ICON_NAME = "ValidateWarning";
inline constexpr std::string_view VALIDATE_ERROR_ICON_NAME = "ValidateError";
inline constexpr std::string_view CHARACTER_PROFILE_ATLAS_NAME = UISpriteAtlasEnum::CharacterProfileAtlas->AtlasName;

PlayerProfileInfoModel ConvertGetPlayerProfilesResponseModelToPlayerProfileInfoModel(
    const GetPlayerProfilesResponseModel& getPlayerProfilesResponseModel);
UINameAdjustmentPopupModel
ConvertDataToUINameAdjustmentPopupModel(bool isNameEmpty, bool isPassNameVerification,
                                        NameVerificationErrorTypeEnum nameValidationErrorType, bool isShowPassIcon);
/// What the rename popup says of a name: a text key, its parameters and the style around it. No key when it passes.
struct EditNameDescription {
    std::string Key;
    std::vector<std::string> Parameters;
    std::string Style;
};
EditNameDescription GetEditNameDescription(bool isPass, bool isNameEmpty,
                                           NameVerificationErrorTypeEnum nameValidationErrorType);
/// Styled for the popup; empty when the name passes.
std::string GetEditNameLocalizationDescription(bool isPass, bool isNameEmpty,
                                               NameVerificationErrorTypeEnum nameValidationErrorType);
/// The ids of the signed-in player's items of a kind that are held at least once, in the inventory's order; none
/// before the inventory has arrived.
std::optional<std::vector<std::string>> TryGetOwnedIds(RewardTypeEnum type);

} // namespace PlayerProfileHelper

} // namespace pellinor
