#pragma once

#include "game/backend/models/inbox_models.h"
#include "game/services/assets/load_handle.h"
#include "game/social/widgets/ui_popup_mail_panel.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

class GameDataManager;

struct UIInboxSpriteColumns {
    std::string_view NodeIconSprite;
    std::string_view DetailIconSprite;
};

// clang-format off
STRING_ENUM_WITH(UIInboxSpriteEnum, UIInboxSpriteColumns,
    (Item, "Item", "Inbox_GiftClose_Icon", "Inbox_Gift_Icon"),
    (Message, "Message", "Inbox_ReadOnlyClose_Icon", "Inbox_ReadOnly_Icon"));
// clang-format on

/// Loads the inbox popup and turns the inbox state's messages, the ids read during the visit and the selection
/// into what the popup shows; the popup's presses go back to the state.
class InboxVisualizer : public Object {
public:
    static constexpr std::string_view DATE_FORMAT = "yyyy-MM-dd";
    static constexpr std::string_view TIME_FORMAT = "HH:mm";
    static constexpr std::string_view INBOX_ATLAS = UISpriteAtlasEnum::InboxAtlas->AtlasName;

    Event<> EventBackButtonClicked;
    Event<> EventClaimButtonClicked;
    Event<> EventClaimAllButtonClicked;
    Event<> EventDeleteReadMailsButtonClicked;
    Event<int> EventMailNodeClicked;

    void Init();
    /// The callback runs once the popup is there; it does not run when the page could not be loaded.
    Routine LoadUIPopupComponents(Callback<> callback);
    void Populate(const InboxList& inboxList, const Set<std::string>& cacheReadInboxIds,
                  const Shared<InboxItemModel>& selectedInbox);
    void ShowInboxPopup();
    void HideInboxPopup();
    void EnableInboxPopup();
    void DisableInboxPopup();
    void Dispose();
    Ref<UIPopupMailPanel> Panel() const { return uiPopup.Get(); }

    UIPopupMailPanelModel ConvertToPanelModel(const InboxList& inboxList, const Set<std::string>& cacheReadInboxIds,
                                              const std::string& selectedId) const;
    std::optional<UIPopupMailNodeModel> ConvertToNodeModel(const Shared<InboxItemModel>& inbox,
                                                           const Set<std::string>& cacheReadInboxIds,
                                                           const std::string& selectedId) const;
    std::optional<UIPopupMailDetailModel> ConvertToUIPopupMailDetailModel(const Shared<InboxItemModel>& inbox) const;

private:
    void Subscribe();

    Ref<GameDataManager> gameDataManager;
    InstanceHandle<UIPopupMailPanel> uiPopup;
    bool isLoadRequested = false;
};

} // namespace pellinor
