/*
 * Lists the kinds of popup as a string enum in which each entry carries its text value and the
 * columns for its icon and layout. An entry gives its name, its text and then the columns in the
 * order of `PopupTypeColumns`; columns left out take their defaults.
 */
#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

struct PopupTypeColumns {
    // The entries fill these fields by position, so reordering them changes the meaning of the
    // bare `true` and `false` values: the three flags of `SkipTutorial` read as not shop,
    // secondary confirm button, background disabled.
    std::string_view PopupIconName;
    bool IsShopPopup = false;
    bool IsUseSecondaryConfirmButton = false;
    bool IsDisableBackground = false;
    // Has to stay declared after `PopupIconName`, because members are initialized in declaration
    // order and this default reads it.
    std::string_view PopupIconAtlas = PopupIconName.empty() ? "" : "PopupIcon_Atlas";
};

/// The kinds of popup, with the icon and the layout of each.
// clang-format off
STRING_ENUM_WITH(PopupTypeEnum, PopupTypeColumns,
    (None, "NONE", ""),
    (Confirm, "Confirm", "Confirm_Popup_Icon"),
    (Refresh, "Refresh", "Refresh_Popup_Icon"),
    (Warning, "Warning", "Warning_Popup_Icon"),
    (Unlock, "Unlock", "Unlock_Popup_Icon"),
    (SkipTutorial, "SkipTutorial", "Forward_Popup_Icon", false, true, true),
    (StaminaRefill, "StaminaRefill", "RechargeAnima_Popup_Icon"),
    (DrillsTicket, "DrillsTicket", "BuyTicket_Popup_Icon"),
    (ArenaTicket, "ArenaTicket", "BuyTicket_Popup_Icon"),
    (SoftCurrency, "SoftCurrency", "button_icon_shop"),
    (HardCurrency, "HardCurrency", "ShopRezozada_Popup_Icon"),
    (CharacterShardConvert, "CharacterShardConvert", "BuyTicket_Popup_Icon"),
    (ShopMaterial, "ShopMaterial", "button_icon_shop", true),
    (ShopCharacterShard, "ShopCharacterShard", "button_icon_shop", true),
    (ShopStamina, "ShopStamina", "button_icon_shop", true),
    (ProfileImage, "ProfileImage", "ProfileImage_Popup_Icon"),
    (ProfileRepresentative, "ProfileRepresentative", "ProfileCustom_Popup_Icon"),
    (ProfileCustomize, "ProfileCustomize", "ProfileCustom_Popup_Icon"),
    (HangoutBondXp, "HangoutBondXp", "HangoutBondXp_Popup_Icon"),
    (ExplorationCharacterSelect, "CharacterSelect", "ProfileImage_Popup_Icon"),
    (WebView, "WebView", "Inbox_Popup_Icon"));
// clang-format on

} // namespace pellinor
