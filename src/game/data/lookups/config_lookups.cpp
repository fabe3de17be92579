/*
 * Answers questions about global settings from the tables the manager holds, and decides whether
 * player names and signatures are acceptable. Single-value getters dereference the game config
 * directly, so it has to be loaded before they are called; the shop timing getters and the
 * leaderboard lookup accept its absence and give zero or null. The text checks share one path:
 * input is lower-cased and measured against config limits, then compared with the whitelist and
 * bad-word tables. Nothing here changes the tables.
 */
#include "game/data/game_data_manager.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/data/game_data_tables.h"
#include "game/data/lookups/table_queries.h"
#include "game/data/records/config_data.h"
#include "game/foundation/string_enums.h"

namespace pellinor {

namespace {

/// Lower-cases ASCII, and the accented Latin, Greek and Cyrillic capitals.
std::string Lower(std::string_view text) {
    // Decoding to code points lets the loop test and shift whole characters; in UTF-8 the
    // non-ASCII letters below take two bytes each.
    std::u32string characters = DecodeUtf8(ToLower(text));
    for (char32_t& c : characters) {
        // In each block a capital sits a fixed distance below its small letter: À (0xC0) plus 0x20
        // gives à (0xE0), Greek 0x391 gives 0x3B1, and Cyrillic Ё (0x401) plus 0x50 gives ё
        // (0x451). 0xD7 is the multiplication sign, which lies among the Latin capitals but has no
        // small form, so it is left alone.
        if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB) || (c >= 0x410 && c <= 0x42F))
            c += 0x20;
        else if (c >= 0x400 && c <= 0x40F)
            c += 0x50;
    }
    return EncodeUtf8(characters);
}

// Expects text that has already been through Lower, because capitals are not in the accepted
// ranges. Spaces, punctuation and accented Latin letters are refused.
bool IsNameCharacter(char32_t c) {
    // The whole Thai block is accepted, since Thai vowel signs and tone marks are separate code
    // points that a written name needs.
    const bool isThai = c >= 0x0E00 && c <= 0x0E7F;
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || isThai;
}

// The whitelist must match the entire text, while a bad word need only occur somewhere inside it,
// so the whitelist has to be tried first. With "bad" as a bad word and "Badge" on the whitelist,
// "badge" is accepted by the first test, but "badger" equals no whitelist entry, contains "bad"
// and is refused. The caller must pass text already lowered; the table words are lowered here.
bool PassesWordLists(const GameDataTables& tables, const std::string& lowered) {
    if (std::ranges::any_of(tables.allWhiteListWords,
                            [&](const std::string& word) { return Lower(word) == lowered; })) {
        Log::Info("Whitelist word");
        return true;
    }
    for (const std::string& word : tables.allBadWords) {
        // An empty entry is skipped because an empty string counts as part of any text and would
        // refuse everything.
        if (!word.empty() && ContainsText(lowered, Lower(word))) {
            Log::Info("Contain bad word: {}", word);
            return false;
        }
    }
    Log::Info("Appropriate word");
    return true;
}

} // namespace

// Hands out a reference to the tables' own pointer, so a caller that must keep the config beyond
// the life of the tables needs its own copy.
const Shared<GameConfig>& GameDataManager::GetGameConfig() const {
    return tables->gameConfig;
}

const Shared<CharacterGlobalConfig>& GameDataManager::GetCharacterGlobalConfig() const {
    return tables->characterGlobalConfig;
}

const Shared<StaminaConfig>& GameDataManager::GetStaminaConfig() const {
    return tables->staminaConfig;
}

const Shared<CombatFormulaConfig>& GameDataManager::GetCombatFormulaConfig() const {
    return tables->combatFormulaConfig;
}

const Shared<ForceDisableConfigs>& GameDataManager::TryGetForceDisableConfig() const {
    return tables->forceDisableConfigs;
}

float GameDataManager::GetVerifyLoadingStuckTimeout() const {
    return tables->gameConfig->VerifyLoadingStuckTimeout;
}

float GameDataManager::GetDefaultGameSpeed() const {
    return tables->gameConfig->DefaultGameSpeed;
}

float GameDataManager::GetLevel1GameSpeed() const {
    return tables->gameConfig->FastLevel1GameSpeed;
}

float GameDataManager::GetLevel2GameSpeed() const {
    return tables->gameConfig->FastLevel2GameSpeed;
}

float GameDataManager::GetPauseGameSpeed() const {
    return tables->gameConfig->PauseGameSpeed;
}

float GameDataManager::GetAimingGameSpeed() const {
    return tables->gameConfig->AimingGameSpeed;
}

float GameDataManager::GetCutsceneGameSpeed() const {
    return tables->gameConfig->CutsceneGameSpeed;
}

float GameDataManager::GetCombatEndedGameSpeed() const {
    return tables->gameConfig->CombatEndedGameSpeed;
}

float GameDataManager::GetGameDistanceUnitRatio() const {
    return tables->gameConfig->GameDistanceUnitRatio;
}

float GameDataManager::GetSignalRTimeoutForGetPlayerById() const {
    return tables->gameConfig->SignalRTimeoutForGetPlayerById;
}

float GameDataManager::GetHangoutBondXP() const {
    return tables->gameConfig->HangoutBondXP;
}

int GameDataManager::GetRecruitmentLongRemainingDays() const {
    return tables->gameConfig->RecruitmentLongRemainingDays;
}

int GameDataManager::GetMaxInboxAmount() const {
    return tables->gameConfig->MaxInbox;
}

bool GameDataManager::GetShouldUseSplashArtAnimation() const {
    return tables->gameConfig->ShouldUseSplashArtAnimation;
}

std::vector<std::string> GameDataManager::GetActiveLanguages() const {
    return tables->gameConfig->ActiveLanguages;
}

Table<LeaderboardConfigData> GameDataManager::GetLeaderboardData() const {
    return tables->gameConfig->LeaderboardData;
}

// Zero stands for a missing config as well as for a configured zero, so callers cannot tell the
// two apart.
float GameDataManager::GetShopProcessTimeoutSec() const {
    return tables->gameConfig ? tables->gameConfig->ShopGettingProcessTimeoutSec : 0;
}

float GameDataManager::GetShopSignalRTimeoutSec() const {
    return tables->gameConfig ? tables->gameConfig->ShopGettingSignalRTimeoutSec : 0;
}

float GameDataManager::GetNextShopMaxWaitTimeSec() const {
    return tables->gameConfig ? tables->gameConfig->NextShopMaxWaitTimeSec : 0;
}

float GameDataManager::GetShopProcessEstimateDurationSec() const {
    return tables->gameConfig ? tables->gameConfig->ShopGettingEstimateDurationSec : 0;
}

float GameDataManager::GetNextShopRandomTimeRange() const {
    return tables->gameConfig ? tables->gameConfig->NextShopRandomTimeRange : 0;
}

// The order matters: the weakness multiplier fills the first member of the result and the
// resistance multiplier the second.
GameDataManager::ElementMultipliers GameDataManager::GetElementMultiplier() const {
    return {tables->gameConfig->ElementWeaknessMultiplier, tables->gameConfig->ElementResistanceMultiplier};
}

bool GameDataManager::IsEliteCharacterType(CharacterTypeEnum type) const {
    return tables->gameConfig->EliteCharacterTypes.contains(type);
}

bool GameDataManager::IsDirectDamageType(ActionClassEnum actionClass) const {
    return tables->gameConfig->DirectDamageTypes.contains(actionClass);
}

// Rows are keyed by the text value of the leaderboard type. Null means either that the config is
// absent or that it has no row for this type.
Shared<LeaderboardConfigData> GameDataManager::TryGetLeaderboardConfigData(LeaderboardTypeEnum type) const {
    return tables->gameConfig ? tables->gameConfig->LeaderboardData.GetOr(type.Value()) : nullptr;
}

Shared<LoginConfig> GameDataManager::TryGetLoginConfig(int platform) const {
    return FirstWith(tables->loginConfig, &LoginConfig::Platform, platform);
}

// Each known value returns from inside the switch, so the error log is reached just for values
// without a case, and those yield an empty string. The publisher config is dereferenced first and
// must exist even then.
std::string GameDataManager::GetPublisherUrl(URLEnum url) const {
    const PublisherConfig& publisher = *tables->publisherConfig;
    switch (url) {
    case URLEnum::TermsURLEn: return publisher.TermUrlEN;
    case URLEnum::TermsURLTh: return publisher.TermUrlTH;
    case URLEnum::PrivacyURLEn: return publisher.PrivacyUrlEN;
    case URLEnum::PrivacyURLTh: return publisher.PrivacyUrlTH;
    case URLEnum::FacebookURL: return publisher.FacebookUrl;
    case URLEnum::DiscordURL: return publisher.DiscordUrl;
    case URLEnum::YoutubeURL: return publisher.YoutubeUrl;
    case URLEnum::RedeemCodeURL: return publisher.RedeemCodeUrl;
    }
    Logger().Error("[GameDataManager] GetPublisherUrl : Failed to find url of {}", url);
    return {};
}

std::string GameDataManager::GetSupportEmail() const {
    return tables->publisherConfig->SupportEmail;
}

// The optional separates a currency with no entry from one whose format is an empty string. The
// text is copied, so it does not depend on the table afterwards.
std::optional<std::string> GameDataManager::TryGetCurrencyFormat(std::string_view currency) const {
    const std::string* const format = tables->currencyFormats.TryGet(currency);
    return format ? std::optional(*format) : std::nullopt;
}

bool GameDataManager::IsCurrency(std::string_view id) {
    return static_cast<bool>(CurrencyId::FromString(id));
}

bool GameDataManager::CheckIsCurrency(CurrencyId currencyId, std::string_view value) {
    return currencyId.Value() == value;
}

// Stops at the first failing test, in the order length, characters, word lists, and reports that
// reason in errorType. On success errorType is overwritten with None, so the caller need not reset
// it.
bool GameDataManager::VerifyName(std::string_view name, NameVerificationErrorTypeEnum& errorType) const {
    const std::string lowered = Lower(name);
    // Counts UTF-16 units, not visible letters: a Thai consonant with a vowel sign and a tone mark
    // looks like one letter but counts as 3.
    const int length = Utf16Length(lowered);
    // Both limits are inclusive. An empty name would pass the character test, as all_of is true
    // for an empty range, so it is the minimum length that can turn it away.
    if (length < tables->gameConfig->MinPlayerName || length > tables->gameConfig->MaxPlayerName) {
        Log::Info("Length problem");
        errorType = NameVerificationErrorTypeEnum::InvalidNameLength;
    } else if (!std::ranges::all_of(DecodeUtf8(lowered), IsNameCharacter)) {
        Log::Info("Name contains invalid format");
        errorType = NameVerificationErrorTypeEnum::InvalidFormat;
    } else {
        // Reached after the length and character tests, so a whitelist entry cannot excuse a name
        // from either of them.
        errorType = PassesWordLists(*tables, lowered) ? NameVerificationErrorTypeEnum::None
                                                      : NameVerificationErrorTypeEnum::BadWord;
    }
    return errorType == NameVerificationErrorTypeEnum::None;
}

// Looser than VerifyName: there is no minimum length and no character test, so spaces, punctuation
// and an empty signature can pass. The caller gets no reason for a refusal, just false.
bool GameDataManager::VerifySignature(std::string_view signature) const {
    if (Utf16Length(signature) > tables->gameConfig->MaxSignatureLength) {
        Log::Info("Length problem");
        return false;
    }
    return PassesWordLists(*tables, Lower(signature));
}

} // namespace pellinor
