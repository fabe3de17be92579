/*
 * Declares the sound ids as string constants grouped by where they are used, and the lookups that
 * pick one from a state name or an enum value. Music lookups take a state's class name and read a
 * BGMSoundIdModel, which pairs the id with an auto-advance flag; button and popup lookups take an
 * enum value and read a plain id. Each group has a getter for its whole table and TryGet functions
 * that return an empty optional when the key has no row. Constants outside those tables are meant
 * to be named directly by the code that needs them.
 */
#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

// These values are keys of the table behind GameButtonSFXSoundIdMap. A value added here also needs
// a row there, or TryGetSFXButtonByType returns nullopt for it.
enum class GameButtonSFXTypeEnum {
    // Starting at -1 makes GenericButtonClick 0 and RecruitmentButtonClick 12. Inserting a value
    // in the middle shifts the numbers after it, which matters wherever the number rather than the
    // name is stored.
    None = -1,
    GenericButtonClick,
    MainButtonClick,
    SubButtonClick,
    SideButtonClick,
    MenuButtonClick,
    GameStartButtonClick,
    MailBoxButtonClick,
    MainPageFlipButtonClick,
    ConfirmButtonClick,
    BackButtonClick,
    PlusButtonClick,
    MinusButtonClick,
    RecruitmentButtonClick,
};

// The numbers are explicit and skip 1, so they do not form a contiguous range: a loop from None to
// RewardRare would pass through a value with no name and no row.
enum class PopupSFXTypeEnum { None = 0, RewardNormal = 2, RewardRare = 3 };

struct BGMSoundIdModel {
    std::string SoundId;
    // The default lets a table row give the id alone: {SHOP_BGM_SOUND_ID} means false, while
    // {LOBBY_BGM_SOUND_ID, true} turns the flag on.
    bool IsAutoAdvance = false;
};

/// Music by the class name of a state.
using BGMSoundIdMap = Map<std::string, BGMSoundIdModel>;

/// The sound ids that code plays by name.
namespace SoundConfigKeys {

namespace BGM {
/// A key of the sound configuration table, whose row names the music.
inline constexpr auto WELCOME_BGM = "welcome-bgm";

// Takes the table as a parameter, so the menu and operation lookups share one implementation. The
// match is on the exact string, so renaming a state class means changing its key as well.
[[nodiscard]] std::optional<std::string> TryGetBGMSoundId(const BGMSoundIdMap& dict, const std::string& type);
// Returns nullopt for an unknown type, which differs from a row whose flag is false. Use
// value_or(false) where the two should count as the same.
[[nodiscard]] std::optional<bool> TryGetBGMAutoAdvanceSetting(const BGMSoundIdMap& dict, const std::string& type);
} // namespace BGM

namespace BGM::MainMenu {
// These constants have the type const char*, so == between two of them compares addresses, not
// text; make one side a std::string or std::string_view to compare ids.
inline constexpr auto LOBBY_BGM_SOUND_ID = "s-lobby-bgm-001";
inline constexpr auto SHOP_BGM_SOUND_ID = "s-shop-bgm-001";
inline constexpr auto CADET_BGM_SOUND_ID = "s-cadet-bgm-001";
inline constexpr auto SQUAD_BGM_SOUND_ID = "s-squad-bgm-001";
inline constexpr auto INVENTORY_BGM_SOUND_ID = "s-inventory-bgm-001";
inline constexpr auto ALCHEMY_BGM_SOUND_ID = "s-alchemy-bgm-001";
inline constexpr auto RECRUITMENT_BGM_SOUND_ID = "s-recruitment-bgm-001";
inline constexpr auto FRIENDS_BGM_SOUND_ID = "s-friends-bgm-001";
inline constexpr auto EVENT_BGM_SOUND_ID = "s-event-bgm-001";
inline constexpr auto TASKS_BGM_SOUND_ID = "s-tasks-bgm-001";
// Has no row in the menu page table, so TryGetMenuPageBGMSoundId does not return it; code that
// wants this music has to name the constant.
inline constexpr auto CREDITS_BGM_SOUND_ID = "s-credit-bgm-001";

// The reference is to a static table that lives until program exit, so it may be kept without
// copying.
const BGMSoundIdMap& MenuPageBGMSoundIdMap();
[[nodiscard]] std::optional<std::string> TryGetMenuPageBGMSoundId(const std::string& type);
[[nodiscard]] std::optional<bool> TryGetMenuPageBGMAutoAdvanceSetting(const std::string& type);
} // namespace BGM::MainMenu

namespace BGM::MainMenu::Operation {
inline constexpr auto OPERATION_BGM_SOUND_ID = "s-operation-bgm-001";
inline constexpr auto STORY_BGM_SOUND_ID = "s-story-bgm-001";
// Shared by the squad states of the main story, side story, tactical drill and anima harvest, so
// changing this id changes the music of all four.
inline constexpr auto SQUAD_SETUP_BGM_SOUND_ID = "s-squad-setup-bgm-001";
inline constexpr auto SIDE_STORY_BGM_SOUND_ID = "s-side-story-bgm-001";
inline constexpr auto TACTICAL_DRILL_BGM_SOUND_ID = "s-tactical-drill-bgm-001";
inline constexpr auto HUNT_BGM_SOUND_ID = "s-hunt-bgm-001";
inline constexpr auto BLITZ_BGM_SOUND_ID = "s-blitz-bgm-001";
inline constexpr auto EXPEDITION_BGM_SOUND_ID = "s-expedition-bgm-001";
inline constexpr auto TOWER_BGM_SOUND_ID = "s-tower-bgm-001";

// Separate from the menu page table, with no key in common. A caller that does not know which kind
// of state it holds has to ask both.
const BGMSoundIdMap& OperationPageBGMSoundIdMap();
[[nodiscard]] std::optional<std::string> TryGetOperationPageBGMSoundId(const std::string& type);
[[nodiscard]] std::optional<bool> TryGetOperationPageBGMAutoAdvanceSetting(const std::string& type);
} // namespace BGM::MainMenu::Operation

namespace BGM::Exploration {
inline constexpr auto EXPLORATION_BGM_SOUND_ID = "s-explo-bgm-001";
}

namespace BGM::Opening {
// Holds the same id as EXPEDITION_BGM_SOUND_ID but as its own literal, so changing one does not
// change the other.
inline constexpr auto OPENING_MOCK_BGM_SOUND_ID = "s-expedition-bgm-001";
}

namespace SFX::Opening {
// The same text as SFX::Combat::GENERIC_GAMEPLAY_BREAK_SFX_SOUND_ID, again written out separately.
inline constexpr auto OPENING_MOCK_SFX_SOUND_ID = "generic-gameplay-break-sfx";
}

namespace SFX::Combat {
// Ids do not share one format: this one and the next have no "s-" prefix, so code must not rely on
// the prefix to recognize an id.
inline constexpr auto GENERIC_GAMEPLAY_MISS_SFX_SOUND_ID = "generic-gameplay-miss-sfx";
inline constexpr auto GENERIC_GAMEPLAY_BREAK_SFX_SOUND_ID = "generic-gameplay-break-sfx";
inline constexpr auto FLASH_SKILL_CUT_IN_SFX_SOUND_ID = "s-combat-sfx-flash-skill-cut-in-001";
inline constexpr auto CROSS_SKILL_CUT_IN_SFX_SOUND_ID = "s-combat-sfx-cross-skill-cut-in-001";
inline constexpr auto SKIP_FLASH_SKILL_CUT_IN_SFX_SOUND_ID = "s-combat-sfx-flash-skill-skip-cut-in-001";
inline constexpr auto SKIP_CROSS_SKILL_CUT_IN_SFX_SOUND_ID = "s-combat-sfx-cross-skill-skip-cut-in-001";
inline constexpr auto MACHINA_SKILL_CUT_IN_SFX_SOUND_ID = "s-combat-sfx-machina-skill-cut-in-001";
inline constexpr auto CUTSCENE_SKILL_HIT_DAMAGE_SFX_SOUND_ID = "s-combat-sfx-flash-attack-class-hit";
inline constexpr auto CUTSCENE_SKILL_HIT_SUPPORT_SFX_SOUND_ID = "s-combat-sfx-flash-support-class-hit";
inline constexpr auto VICTORY_SFX_SOUND_ID = "s-generic-gameplay-victory-001";
inline constexpr auto DEFEAT_SFX_SOUND_ID = "s-generic-gameplay-defeat-001";
// Victory and defeat each have two ids, a short effect above and music here, although this
// namespace is otherwise for effects.
inline constexpr auto VICTORY_BGM_SOUND_ID = "s-victory-bgm-001";
inline constexpr auto DEFEAT_BGM_SOUND_ID = "s-defeat-bgm-001";
inline constexpr auto GENERIC_GAMEPLAY_GAIN_BUFF_SOUND_ID = "s-combat-sfx-gain-buff-001";
inline constexpr auto GENERIC_GAMEPLAY_GAIN_DEBUFF_SOUND_ID = "s-combat-sfx-gain-debuff-001";
inline constexpr auto GENERIC_GAMEPLAY_GAIN_HEAL_SOUND_ID = "s-combat-sfx-gain-heal-001";
inline constexpr auto GENERIC_GAMEPLAY_BARRIER_BREAK_SOUND_ID = "s-combat-sfx-barrier-break-001";
} // namespace SFX::Combat

namespace SFX::Recruitment {
// The music and effect ids run in parallel stages: intro, loop, an outro with a separate rare
// variant, and a result.
inline constexpr auto GACHA_BGM_INTRO_SOUND_ID = "s-gacha-bgm-intro-001";
inline constexpr auto GACHA_BGM_LOOP_SOUND_ID = "s-gacha-bgm-loop-001";
inline constexpr auto GACHA_BGM_OUTRO_RARE_SOUND_ID = "s-gacha-bgm-outro-rare-001";
inline constexpr auto GACHA_BGM_OUTRO_SOUND_ID = "s-gacha-bgm-outro-001";
inline constexpr auto GACHA_BGM_RESULT_LOOP_SOUND_ID = "s-gacha-bgm-result-loop-001";
inline constexpr auto GACHA_SFX_INTRO_SOUND_ID = "s-gacha-sfx-intro-001";
inline constexpr auto GACHA_SFX_LOOP_SOUND_ID = "s-gacha-sfx-loop-001";
inline constexpr auto GACHA_SFX_OUTRO_RARE_SOUND_ID = "s-gacha-sfx-outro-rare-001";
inline constexpr auto GACHA_SFX_OUTRO_SOUND_ID = "s-gacha-sfx-outro-001";
inline constexpr auto GACHA_SFX_RESULT_LOOP_SOUND_ID = "s-gacha-sfx-result-001";
inline constexpr auto GACHA_SFX_CHARACTER_PREVIEW_SOUND_ID = "s-gacha-sfx-character-preview-001";
inline constexpr auto GACHA_SFX_SUMMARY_SOUND_ID = "s-gacha-sfx-summary-001";
} // namespace SFX::Recruitment

namespace UISFX {
// Declared in the outer namespace, so UISFX::Button can use it unqualified for the
// MainPageFlipButtonClick row while other UISFX code can reach it too.
inline constexpr auto MAIN_PAGE_FLIP_SFX_SOUND_ID = "s-generic-uisfx-main-page-flip-button-001";
}

namespace UISFX::Button {
inline constexpr auto GENERIC_BUTTON_CLICK_SFX_SOUND_ID = "s-generic-uisfx-button-001";
inline constexpr auto MAIN_BUTTON_CLICK_SFX_SOUND_ID = "s-generic-uisfx-main-button-001";
inline constexpr auto SUB_BUTTON_CLICK_SFX_SOUND_ID = "s-generic-uisfx-sub-button-001";
inline constexpr auto SIDE_BUTTON_CLICK_SFX_SOUND_ID = "s-generic-uisfx-side-button-001";
inline constexpr auto MENU_BUTTON_CLICK_SFX_SOUND_ID = "s-generic-uisfx-menu-button-001";
inline constexpr auto GAME_START_BUTTON_CLICK_SFX_SOUND_ID = "s-generic-uisfx-game-start-button-001";
inline constexpr auto MAILBOX_BUTTON_CLICK_SFX_SOUND_ID = "s-generic-uisfx-mailbox-button-001";
inline constexpr auto CONFIRM_BUTTON_CLICK_SFX_SOUND_ID = "s-generic-uisfx-confirm-button-001";
inline constexpr auto BACK_BUTTON_CLICK_SFX_SOUND_ID = "s-generic-uisfx-back-button-001";
inline constexpr auto PLUS_BUTTON_CLICK_SFX_SOUND_ID = "s-generic-uisfx-plus-button-001";
inline constexpr auto MINUS_BUTTON_CLICK_SFX_SOUND_ID = "s-generic-uisfx-minus-button-001";
// Its ending has two digits where the other click ids have three, so ids have to be copied exactly
// rather than built from a pattern.
inline constexpr auto RECRUITMENT_BUTTON_CLICK_SFX_SOUND_ID = "s-recruitment-uisfx-confirm-button-01";

const Map<GameButtonSFXTypeEnum, std::string>& GameButtonSFXSoundIdMap();
[[nodiscard]] std::optional<std::string> TryGetSFXButtonByType(GameButtonSFXTypeEnum clickedSoundSFXType);
} // namespace UISFX::Button

namespace UISFX::Popup {
inline constexpr auto ITEM_ACQUIRE_NORMAL_SFX_SOUND_ID = "s-progress-uisfx-item-acquire-normal-001";
inline constexpr auto ITEM_ACQUIRE_IMPORTANT_SFX_SOUND_ID = "s-progress-uisfx-item-acquire-important-001";

const Map<PopupSFXTypeEnum, std::string>& GamePopupSFXSoundIdMap();
// Of the three enum values only None has no row, so nullopt here means that no popup sound
// applies.
[[nodiscard]] std::optional<std::string> TryGetSFXPopupByType(PopupSFXTypeEnum popupSFXType);
} // namespace UISFX::Popup

namespace UISFX::Gameplay {
inline constexpr auto OBJECTIVE_COMPLETE_SFX_SOUND_ID = "s-objective-cleared-001";
}

namespace UISFX::Progress {
inline constexpr auto LEVEL_UP_SFX_SOUND_ID = "s-progress-uisfx-level-up-001";
inline constexpr auto GAUGE_FILL_SFX_SOUND_ID = "s-progress-uisfx-gauge-fill-001";
inline constexpr auto GAUGE_MAX_SFX_SOUND_ID = "s-progress-uisfx-gauge-max-001";
inline constexpr auto LIMIT_BREAK_SFX_SOUND_ID = "s-progress-uisfx-limit-break-001";
inline constexpr auto CHARACTER_UPGRADE_SFX_SOUND_ID = "s-progress-uisfx-character-upgrade-001";
inline constexpr auto ADVANCE_SFX_SOUND_ID = "s-progress-uisfx-advance-001";
inline constexpr auto ENHANCE_SFX_SOUND_ID = "s-progress-uisfx-enhance-001";
} // namespace UISFX::Progress

namespace UISFX::Alchemy {
inline constexpr auto CRAFTING_SFX_SOUND_ID = "s-alchemy-uisfx-craft-001";
}

namespace UISFX::Interaction {
inline constexpr auto BOND_MENU_SFX_SOUND_ID = "s-interaction-uisfx-bond-menu-001";
inline constexpr auto BOND_ACTIVATED_SFX_SOUND_ID = "s-interaction-uisfx-bond-activated-001";
inline constexpr auto BOND_LEVEL_UP_SFX_SOUND_ID = "s-interaction-uisfx-bond-level-up-001";
} // namespace UISFX::Interaction

} // namespace SoundConfigKeys
} // namespace pellinor
