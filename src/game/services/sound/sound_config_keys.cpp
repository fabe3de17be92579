/*
 * Maps menu states, buttons and popups to the sound ids they play. Each table is a function-local
 * static behind a getter, and the lookups beside it pass that table to a shared helper: the music
 * tables go to the two BGM functions, the enum tables to FindSoundId. The tables are const, so
 * control runs one way, from key to row to optional result. A key without a row gives an empty
 * optional, and the caller decides what follows.
 */
#include "game/services/sound/sound_config_keys.h"

namespace pellinor::SoundConfigKeys {
namespace {

template <class Type>
std::optional<std::string> FindSoundId(const Map<Type, std::string>& table, Type type) {
    // TryGet gives a null pointer for a key without a row, which becomes std::nullopt below. A
    // found id is copied into the optional, so the result does not point into the table.
    const std::string* const soundId = table.TryGet(type);
    return soundId ? std::optional(*soundId) : std::nullopt;
}

} // namespace

namespace BGM {

std::optional<std::string> TryGetBGMSoundId(const BGMSoundIdMap& dict, const std::string& type) {
    const BGMSoundIdModel* const music = dict.TryGet(type);
    return music ? std::optional(music->SoundId) : std::nullopt;
}

// The result has three states: true, false, and nullopt for a type without a row. Testing the
// optional itself only tells whether the row exists; the setting is its contained value.
std::optional<bool> TryGetBGMAutoAdvanceSetting(const BGMSoundIdMap& dict, const std::string& type) {
    const BGMSoundIdModel* const music = dict.TryGet(type);
    return music ? std::optional(music->IsAutoAdvance) : std::nullopt;
}

} // namespace BGM

namespace BGM::MainMenu {

const BGMSoundIdMap& MenuPageBGMSoundIdMap() {
    // Built on the first call, which C++ makes thread-safe, so it does not depend on the
    // initialization order of other globals. A row with the id alone leaves IsAutoAdvance false.
    static const BGMSoundIdMap MUSIC = {
        {"MainMenuState", {LOBBY_BGM_SOUND_ID, true}},
        {"ShopMenuState", {SHOP_BGM_SOUND_ID}},
        {"CadetMenuState", {CADET_BGM_SOUND_ID}},
        {"SquadMenuState", {SQUAD_BGM_SOUND_ID}},
        {"InventoryMenuState", {INVENTORY_BGM_SOUND_ID}},
        {"AlchemyMenuState", {ALCHEMY_BGM_SOUND_ID}},
        {"RecruitmentMenuState", {RECRUITMENT_BGM_SOUND_ID}},
        {"FriendMenuState", {FRIENDS_BGM_SOUND_ID}},
        {"SpecialEventMenuState", {EVENT_BGM_SOUND_ID}},
        {"TasksMenuState", {TASKS_BGM_SOUND_ID}},
    };
    return MUSIC;
}

std::optional<std::string> TryGetMenuPageBGMSoundId(const std::string& type) {
    return TryGetBGMSoundId(MenuPageBGMSoundIdMap(), type);
}

// "MainMenuState" gives true, "ShopMenuState" gives false from the default, and
// "OperationTowerState" gives nullopt because its row is in the operation table.
std::optional<bool> TryGetMenuPageBGMAutoAdvanceSetting(const std::string& type) {
    return TryGetBGMAutoAdvanceSetting(MenuPageBGMSoundIdMap(), type);
}

} // namespace BGM::MainMenu

namespace BGM::MainMenu::Operation {

const BGMSoundIdMap& OperationPageBGMSoundIdMap() {
    // Several states may share an id: the chapter and act selection of the main story use the same
    // music with the same flag, so a change to one row usually concerns its partner too.
    static const BGMSoundIdMap MUSIC = {
        {"OperationSelectionState", {OPERATION_BGM_SOUND_ID}},
        {"MainStoryChapterSelectionState", {STORY_BGM_SOUND_ID, true}},
        {"MainStoryActSelectionState", {STORY_BGM_SOUND_ID, true}},
        {"MainStorySquadState", {SQUAD_SETUP_BGM_SOUND_ID}},
        {"SideStoryChapterSelectionState", {SIDE_STORY_BGM_SOUND_ID}},
        {"SideStoryActSelectionState", {SIDE_STORY_BGM_SOUND_ID}},
        {"SideStorySquadState", {SQUAD_SETUP_BGM_SOUND_ID}},
        {"TacticalDrillModeSelectionState", {TACTICAL_DRILL_BGM_SOUND_ID}},
        {"TacticalDrillActSelectionState", {TACTICAL_DRILL_BGM_SOUND_ID}},
        {"TacticalDrillSquadState", {SQUAD_SETUP_BGM_SOUND_ID}},
        {"AnimaHarvestModeSelectionState", {HUNT_BGM_SOUND_ID}},
        {"AnimaHarvestActSelectionState", {HUNT_BGM_SOUND_ID}},
        {"AnimaHarvestSquadState", {SQUAD_SETUP_BGM_SOUND_ID}},
        {"OperationBlitzState", {BLITZ_BGM_SOUND_ID}},
        {"OperationExpeditionState", {EXPEDITION_BGM_SOUND_ID}},
        {"OperationTowerState", {TOWER_BGM_SOUND_ID}},
    };
    return MUSIC;
}

std::optional<std::string> TryGetOperationPageBGMSoundId(const std::string& type) {
    return TryGetBGMSoundId(OperationPageBGMSoundIdMap(), type);
}

std::optional<bool> TryGetOperationPageBGMAutoAdvanceSetting(const std::string& type) {
    return TryGetBGMAutoAdvanceSetting(OperationPageBGMSoundIdMap(), type);
}

} // namespace BGM::MainMenu::Operation

namespace UISFX::Button {

const Map<GameButtonSFXTypeEnum, std::string>& GameButtonSFXSoundIdMap() {
    using enum GameButtonSFXTypeEnum;
    // None has no row, so looking it up gives nullopt. MAIN_PAGE_FLIP_SFX_SOUND_ID comes from the
    // enclosing UISFX namespace, the other ids from UISFX::Button.
    static const Map<GameButtonSFXTypeEnum, std::string> SOUNDS = {
        {GenericButtonClick, GENERIC_BUTTON_CLICK_SFX_SOUND_ID},
        {MainButtonClick, MAIN_BUTTON_CLICK_SFX_SOUND_ID},
        {SubButtonClick, SUB_BUTTON_CLICK_SFX_SOUND_ID},
        {SideButtonClick, SIDE_BUTTON_CLICK_SFX_SOUND_ID},
        {MenuButtonClick, MENU_BUTTON_CLICK_SFX_SOUND_ID},
        {GameStartButtonClick, GAME_START_BUTTON_CLICK_SFX_SOUND_ID},
        {MailBoxButtonClick, MAILBOX_BUTTON_CLICK_SFX_SOUND_ID},
        {MainPageFlipButtonClick, MAIN_PAGE_FLIP_SFX_SOUND_ID},
        {ConfirmButtonClick, CONFIRM_BUTTON_CLICK_SFX_SOUND_ID},
        {BackButtonClick, BACK_BUTTON_CLICK_SFX_SOUND_ID},
        {PlusButtonClick, PLUS_BUTTON_CLICK_SFX_SOUND_ID},
        {MinusButtonClick, MINUS_BUTTON_CLICK_SFX_SOUND_ID},
        {RecruitmentButtonClick, RECRUITMENT_BUTTON_CLICK_SFX_SOUND_ID},
    };
    return SOUNDS;
}

std::optional<std::string> TryGetSFXButtonByType(GameButtonSFXTypeEnum clickedSoundSFXType) {
    return FindSoundId(GameButtonSFXSoundIdMap(), clickedSoundSFXType);
}

} // namespace UISFX::Button

namespace UISFX::Popup {

const Map<PopupSFXTypeEnum, std::string>& GamePopupSFXSoundIdMap() {
    static const Map<PopupSFXTypeEnum, std::string> SOUNDS = {
        {PopupSFXTypeEnum::RewardNormal, ITEM_ACQUIRE_NORMAL_SFX_SOUND_ID},
        {PopupSFXTypeEnum::RewardRare, ITEM_ACQUIRE_IMPORTANT_SFX_SOUND_ID},
    };
    return SOUNDS;
}

// RewardRare gives "s-progress-uisfx-item-acquire-important-001"; None gives nullopt.
std::optional<std::string> TryGetSFXPopupByType(PopupSFXTypeEnum popupSFXType) {
    return FindSoundId(GamePopupSFXSoundIdMap(), popupSFXType);
}

} // namespace UISFX::Popup
} // namespace pellinor::SoundConfigKeys
