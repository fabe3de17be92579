#pragma once

#include "engine/ui/scroll_view.h"
#include "game/inventory/material_finder_helper.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

/// One source row: where the item drops, with its shortcut and the act's stars.
class UIMaterialDropArea : public Component {
public:
    Event<const MaterialFinderNavigationObject&> EventButtonClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;

    /// A row without a header is left as it is.
    void Populate(const UIMaterialDropAreaModel& model);
    void Depopulate();
    const MaterialFinderNavigationObject& NavigationObject() const { return navigationObject; }

private:
    void OnButtonClicked() { EventButtonClicked(navigationObject); }

    Ref<Text> headerText;
    Ref<Text> descriptionText;
    Ref<UIGenericSecondaryButton> button;
    Ref<SceneObject> clearStarContainer;
    std::vector<Ref<SceneObject>> clearStars;
    MaterialFinderNavigationObject navigationObject;
};

/// The item's picture, name and description beside its sources.
class UIMaterialFinderItemDetails : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIMaterialFinderItemDetailModel& model);

private:
    Ref<Text> itemName;
    Ref<Text> itemDescription;
    Ref<UIAlchemyItemNode> itemNode;
};

/// The finder box: the sources of one item as rows, each with a shortcut there.
class UIMaterialFinder : public Component {
public:
    Event<const MaterialFinderNavigationObject&> EventDropAreaButtonClicked;
    Event<> EventBackgroundButtonClicked;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;

    void Show() { GetSceneObject()->SetActive(true); }
    void Hide() { GetSceneObject()->SetActive(false); }
    void SetActive(bool isActive) { GetSceneObject()->SetActive(isActive); }
    void ToggleActive() { SetActive(!GetSceneObject()->IsActiveSelf()); }
    /// Moves the box to the reference's place.
    void SetBoxPosition(const RectTransform& reference);
    /// Rows are created as needed and never destroyed; surplus rows are switched off.
    void Populate(const MaterialFinderDropAreaModel* model, bool isResetScrollRectPos);
    void Depopulate();
    const std::vector<Ref<UIMaterialDropArea>>& DropAreas() const { return dropAreas; }

private:
    void OnDropAreaClicked(const MaterialFinderNavigationObject& navigationObject) {
        EventDropAreaButtonClicked(navigationObject);
    }
    void OnBackgroundClicked() { EventBackgroundButtonClicked(); }

    Ref<ScrollView> scrollRect;
    Ref<RectTransform> finderBoxPosition;
    Ref<UIMaterialDropArea> dropAreaTemplate;
    Ref<Transform> dropAreaParent;
    Ref<SceneObject> NoSourceText;
    Ref<ButtonWithEvent> backgroundButton;
    Ref<UIMaterialFinderItemDetails> itemDetails;
    std::vector<Ref<UIMaterialDropArea>> dropAreas;
};

/// The finder boxes of an upgrade panel, one for each of its material buttons.
class UIMaterialFinderGroup : public Component {
public:
    void Describe(Fields& fields) override;
    const std::vector<Ref<UIMaterialFinder>>& MaterialFinders() const { return materialFinders; }

private:
    std::vector<Ref<UIMaterialFinder>> materialFinders;
};

} // namespace pellinor
