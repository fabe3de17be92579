/*
 * Fills reusable tooltip boxes with text and shows one at a time beside a target. Both ShowTooltip
 * overloads go through Place, which has Present pick and fill a box, then positions it, shows it
 * and stores the request in `placed`. OnLateUpdate repeats Place from that request when the screen
 * size changes. Because boxes are reused, ParkCurrent has to clear the old one before another is
 * filled. Initialize must run before a tooltip is shown, as it measures the default box and
 * connects the hide button.
 */
#include "game/ui/widgets/tooltips.h"

#include "engine/core/service.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "game/backend/enums/currency_id.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/stamina_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/item_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/description_localization.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {
namespace {

constexpr Logger PANEL_LOG("{0}| ", "UIOperationTooltipPanel");
constexpr Logger HELPER_LOG("{0}| ", "UITooltipHelper");

/// Whether a point lies inside a rectangle that may have been given a negative size.
bool IsInside(const Rect& rect, Vector2 point) {
    // The edge at `start` is inside and the opposite edge is not. With start 0 and size 100, 0 is
    // inside and 100 is not; with start 100 and size -100, 100 is inside and 0 is not.
    const auto isInside = [](float start, float size, float value) {
        return size >= 0 ? start <= value && value < start + size : start + size < value && value <= start;
    };
    return isInside(rect.x, rect.width, point.x) && isInside(rect.y, rect.height, point.y);
}

/// Moves a box, whose place in `area` is its anchor's `anchor` and its anchored position, along each axis where it
/// reaches past the area and fits in it: a panel inside a scroll keeps what it shows to the scroll's view.
void KeepInside(RectTransform& box, const Rect& area, Vector2 anchor) {
    RebuildLayout(box);
    const Rect own = box.GetRect();
    // The box's own rectangle counts from its pivot, and anchor plus anchored position is where
    // that pivot lies in `area`, so these are edges in the area's coordinates.
    const Vector2 min = anchor + box.AnchoredPosition() + own.Min(), max = anchor + box.AnchoredPosition() + own.Max();
    Vector2 shift(0, 0);
    for (int axis = 0; axis < 2; ++axis) {
        // A box larger than the area is left alone on that axis, since no shift could bring both
        // edges in. Otherwise, in an area from 0 to 100, a box from 90 to 120 is shifted by 100 -
        // 120 = -20 and ends up from 70 to 100.
        if (max[axis] - min[axis] > area.Size()[axis])
            continue;
        if (min[axis] < area.Min()[axis])
            shift[axis] = area.Min()[axis] - min[axis];
        else if (max[axis] > area.Max()[axis])
            shift[axis] = area.Max()[axis] - max[axis];
    }
    box.SetAnchoredPosition(box.AnchoredPosition() + shift);
}

// The first kind that recognises the id decides, and an id that none recognises is taken as an
// inventory item. A ticket type for which the player has no model counts as 0 and does not fall
// through to the inventory.
int OwnedAmount(std::string_view itemId) {
    UserDataModel& user = Require<UserDataManager>().UserData();
    if (const auto drills = DrillsTicketTypeEnum::FromString(itemId)) {
        const auto ticket = user.GetPlayerDrillsTicket().TryGetDrillsTicketModelByType(drills);
        return ticket ? ticket->Current : 0;
    }
    if (const auto arena = ArenaTicketTypeEnum::FromString(itemId)) {
        const auto ticket = user.GetPlayerArenaTicket().TryGetArenaTicketModelByType(arena);
        return ticket ? ticket->Current : 0;
    }
    if (const auto currency = CurrencyId::FromString(itemId)) {
        if (currency == CurrencyId::StaminaCurrency)
            return Require<StaminaManager>().CalculateCurrentStamina().CurrentStamina;
        return user.GetPlayerWallet().GetPlayerCurrency(currency);
    }
    return user.GetPlayerInventory().GetOwnedAmount(itemId);
}

} // namespace

REGISTER_COMPONENT(UIGenericTooltip);
REGISTER_COMPONENT(UIOperationTooltipPanel);

void UIGenericTooltip::Describe(Fields& fields) {
    fields("lineTemplate", lineTemplate);
    fields("tooltipTextContainer", tooltipTextContainer);
    fields("headerText", headerText);
    fields("headerGroup", headerGroup);
    fields("headerLine", headerLine);
    fields("rect", rect);
    fields("placementType", placementType);
    fields("alignmentType", alignmentType);
}

void UIGenericTooltip::SetParent(Transform* parent) {
    rect->SetParent(parent, false);
    rect->SetAnchoredPosition({0, 0});
}

void UIGenericTooltip::Show() {
    isShow = true;
    SetActive(true);
}

void UIGenericTooltip::Hide() {
    isShow = false;
    SetActive(false);
}

void UIGenericTooltip::SetTooltipData(const UITooltipInfoModel& model) {
    SetHeaderText(model.LocalizedHeader, model.HeaderFontSize);
    SetTooltipTexts(model.LocalizedStringList);
}

// An empty text only hides the group; the label keeps its old text and size. Without a given size
// the default is set again, because the label would otherwise keep the size of an earlier call.
void UIGenericTooltip::SetHeaderText(const std::string& text, std::optional<int> fontSize) {
    if (text.empty())
        return headerGroup->SetActive(false);
    headerText->SetText(text);
    headerText->SetFontSize(float(fontSize.value_or(DEFAULT_HEADER_TEXT_FONT_SIZE)));
    headerGroup->SetActive(true);
}

void UIGenericTooltip::SetTooltipTexts(const std::optional<std::vector<std::optional<std::string>>>& texts) {
    headerLine->SetActive(texts.has_value());
    if (!texts)
        return;
    PrepareTooltipTexts(Count(*texts));
    for (int index = 0; index < Count(tooltipTexts); ++index) {
        Text& line = *tooltipTexts[index];
        // Lines are never removed, so a box that once showed three texts and now gets two has to
        // hide its third.
        if (index >= Count(*texts)) {
            line.SetActive(false);
            continue;
        }
        // An absent or empty text leaves its line as it was. The line is hidden because new lines
        // start inactive and ParkCurrent clears a box before Present fills it; code that fills one
        // box twice by itself has to call Clear in between.
        if (const std::optional<std::string>& text = (*texts)[index]; text && !text->empty()) {
            line.SetText(*text);
            line.SetActive(true);
        }
    }
}

void UIGenericTooltip::PrepareTooltipTexts(int count) {
    while (Count(tooltipTexts) < count) {
        const Ref<Text> line = Instantiate(lineTemplate.Get(), tooltipTextContainer);
        line->SetText("");
        line->SetActive(false);
        tooltipTexts.push_back(line);
    }
}

void UIGenericTooltip::Clear() {
    headerText->SetText("");
    headerText->SetFontSize(DEFAULT_HEADER_TEXT_FONT_SIZE);
    headerGroup->SetActive(false);
    ResetTooltipTexts();
}

void UIGenericTooltip::ResetTooltipTexts() {
    for (const Ref<Text>& line : tooltipTexts) {
        line->SetText("");
        line->SetActive(false);
    }
}

void UIOperationTooltipPanel::Describe(Fields& fields) {
    fields("tooltips", tooltips);
    fields("defaultTooltip", defaultTooltip);
    fields("tooltipsContainer", tooltipsContainer);
    fields("hideTooltipButton", hideTooltipButton);
    fields("tooltipArea", tooltipArea);
}

// The default box's size stands for all boxes when GetMostSuitableTooltip probes the room around a
// target. Until this has run both sizes are 0 and the probes fall on the target itself.
void UIOperationTooltipPanel::Initialize() {
    tooltipWidth = defaultTooltip->GetRectTransform().Size().x;
    tooltipHeight = defaultTooltip->GetRectTransform().Size().y;
    hideTooltipButton->ButtonClicked.Add(this, &UIOperationTooltipPanel::OnHideTooltipButtonClicked);
}

// `placed` may stay set: without a current box OnLateUpdate returns before using it.
void UIOperationTooltipPanel::Dispose() {
    if (hideTooltipButton)
        hideTooltipButton->ButtonClicked.Remove(this);
    ParkCurrent();
}

void UIOperationTooltipPanel::ShowTooltip(const UITooltipInfoModel& tooltipInfoModel, Transform* holder,
                                          UITooltipPlacementTypeEnum placementType,
                                          std::optional<UITooltipAlignmentTypeEnum> alignmentType) {
    Place(
        {.model = tooltipInfoModel, .target = holder, .placementType = placementType, .alignmentType = alignmentType});
}

void UIOperationTooltipPanel::ShowTooltip(const UITooltipInfoModel& tooltipInfoModel, Transform* referenceTransform,
                                          Canvas* tooltipParentCanvas, RectTransform* tooltipParentCanvasRectTransform,
                                          Vector2 offset, UITooltipPlacementTypeEnum placementType,
                                          std::optional<UITooltipAlignmentTypeEnum> alignmentType) {
    Place({.model = tooltipInfoModel,
           .target = referenceTransform,
           .canvas = tooltipParentCanvas,
           .canvasRect = tooltipParentCanvasRectTransform,
           .offset = offset,
           .placementType = placementType,
           .alignmentType = alignmentType,
           .isByCanvas = true});
}

// Taken by value because OnLateUpdate passes the contents of `placed`, which the last line
// overwrites. The target must exist, as its position is read unchecked.
void UIOperationTooltipPanel::Place(Placement placement) {
    Transform* target = placement.target.Get();
    // A missing alignment stays missing in the stored placement, so placing again at a new screen
    // size can settle on a different box.
    const Ref<UIGenericTooltip> tooltip =
        Present(placement.model, target->Position(), placement.placementType, placement.alignmentType);
    RectTransform& box = tooltip->GetRectTransform();
    if (placement.isByCanvas) {
        box.SetAnchoredPosition(
            GetTooltipAnchorPosition(placement.canvas.Get(), placement.canvasRect.Get(), target, placement.offset));
    } else if (const auto* parent = dynamic_cast<const RectTransform*>(box.Parent())) {
        // The box stays in this panel, drawn over the page, and only takes the holder's place: a scroll that holds
        // the holder would clip it away.
        const Vector3 local = parent->InverseTransformPoint(target->Position());
        // An anchored position counts from the anchor, so the anchor's own place is subtracted.
        // With an area x of -400, a width of 800 and an AnchorMin x of 0.25, the anchor lies at
        // -200, and a target at local x 100 gives 300.
        const Rect area = parent->GetRect();
        const Vector2 anchor(area.x + area.width * box.AnchorMin().x, area.y + area.height * box.AnchorMin().y);
        box.SetAnchoredPosition(Vector2(local.x, local.y) - anchor);
        tooltip->Show();
        KeepInside(box, area, anchor);
    }
    tooltip->Show();
    hideTooltipButton->SetActive(true);
    placement.screenSize = resizedTo = Service<Screen>().Size();
    placed = std::move(placement);
}

// Places the box again once a new size has held for a second pass. Going from 1920 to 1280 wide,
// the first pass stores 1280 in `resizedTo` and returns; the next finds it unchanged and calls
// Place, which records 1280 as the placed size. A size that keeps changing keeps restarting the
// wait.
void UIOperationTooltipPanel::OnLateUpdate() {
    if (!placed || !currentDisplayTooltip)
        return;
    const Vector2 size = Service<Screen>().Size();
    if (size == placed->screenSize)
        return;
    // The page is laid out for the new size after this hook, so its target has moved only on the next frame.
    if (size != resizedTo) {
        resizedTo = size;
        return;
    }
    // With its target or canvas gone, the box has no place to go and is closed, without raising
    // EventHideTooltipButtonClicked.
    if (!placed->target || (placed->isByCanvas && (!placed->canvas || !placed->canvasRect))) {
        HideTooltip();
        return;
    }
    Place(*placed);
}

Ref<UIGenericTooltip> UIOperationTooltipPanel::Present(const UITooltipInfoModel& model, Vector3 referencePosition,
                                                       UITooltipPlacementTypeEnum placementType,
                                                       std::optional<UITooltipAlignmentTypeEnum> alignmentType) {
    // A box of another shape would otherwise stay on screen with nothing left to close it.
    ParkCurrent();
    currentDisplayTooltip = GetMostSuitableTooltip(referencePosition, placementType, alignmentType);
    currentDisplayTooltip->SetTooltipData(model);
    return currentDisplayTooltip;
}

void UIOperationTooltipPanel::HideTooltip() {
    placed.reset();
    hideTooltipButton->SetActive(false);
    ParkCurrent();
}

void UIOperationTooltipPanel::ParkCurrent() {
    // The member is emptied before the box is touched, and an empty member ends the call, so
    // Dispose, HideTooltip and Present can call this whether or not a box is open.
    const Ref<UIGenericTooltip> current = std::exchange(currentDisplayTooltip, nullptr);
    if (!current)
        return;
    current->Hide();
    current->Clear();
    current->SetParent(tooltipsContainer);
}

// The box is closed before the event goes out, so a tooltip that a listener opens in reply is not
// closed straight away.
void UIOperationTooltipPanel::OnHideTooltipButtonClicked() {
    HideTooltip();
    EventHideTooltipButtonClicked();
}

Ref<UIGenericTooltip>
UIOperationTooltipPanel::GetMostSuitableTooltip(Vector3 referencePosition, UITooltipPlacementTypeEnum placementType,
                                                std::optional<UITooltipAlignmentTypeEnum> alignmentType) {
    // Four points are tested: one default width to the right and left of the target, one default
    // height above and below. In an area from x -400 to 400, a target at x 200 and a width of 300
    // probe 500, which is outside, and -100, which is inside on that axis.
    if (!alignmentType) {
        const Rect area = tooltipArea->GetRect();
        const Vector3 local = tooltipArea->InverseTransformPoint(referencePosition);
        const Vector2 point(local.x, local.y);
        alignmentType = GetSuitableAlignmentType(placementType, !IsInside(area, point + Vector2(tooltipWidth, 0)),
                                                 !IsInside(area, point - Vector2(tooltipWidth, 0)),
                                                 !IsInside(area, point + Vector2(0, tooltipHeight)),
                                                 !IsInside(area, point - Vector2(0, tooltipHeight)));
    }
    for (const Ref<UIGenericTooltip>& tooltip : tooltips) {
        if (tooltip->PlacementType() == placementType && tooltip->AlignmentType() == *alignmentType)
            return tooltip;
    }
    return defaultTooltip;
}

// The exceeded side names the alignment: a Bottom tooltip without room on the right gets Right.
// When both sides are exceeded, right goes before left and top before bottom. A value outside the
// enum is logged and gets Top.
UITooltipAlignmentTypeEnum UIOperationTooltipPanel::GetSuitableAlignmentType(UITooltipPlacementTypeEnum placementType,
                                                                             bool isExceedingRightSide,
                                                                             bool isExceedingLeftSide,
                                                                             bool isExceedingTopSide,
                                                                             bool isExceedingBottomSide) {
    using Alignment = UITooltipAlignmentTypeEnum;
    switch (placementType) {
    case UITooltipPlacementTypeEnum::Bottom:
    case UITooltipPlacementTypeEnum::Top:
        return isExceedingRightSide ? Alignment::Right : isExceedingLeftSide ? Alignment::Left : Alignment::Center;
    case UITooltipPlacementTypeEnum::Left:
    case UITooltipPlacementTypeEnum::Right:
        return isExceedingTopSide ? Alignment::Top : isExceedingBottomSide ? Alignment::Bottom : Alignment::Center;
    }
    PANEL_LOG.Error("{0}: placement type {1} not supported", "GetSuitableAlignmentType", int(placementType));
    return Alignment::Top;
}

// Without an event camera the world position itself serves as the screen point. If that point
// cannot be converted to the rectangle's space, the result is `offset` alone.
Vector2 UIOperationTooltipPanel::GetTooltipAnchorPosition(Canvas* tooltipParentCanvas,
                                                          RectTransform* tooltipParentCanvasRectTransform,
                                                          Transform* referenceTransform, Vector2 offset) {
    const Camera* camera = tooltipParentCanvas->EventCamera();
    const Vector3 world = referenceTransform->Position();
    const Vector2 screen = camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world.x, world.y);
    const Vector2 local = tooltipParentCanvasRectTransform->TryScreenToLocal(screen).value_or(Vector2(0, 0));
    return local + offset;
}

// Characters are looked up first and get a name without a body. An id found nowhere is logged and
// gives an empty model, which shows neither header nor body.
UITooltipInfoModel UITooltipHelper::CreateUIItemUsageTooltipInfoModel(std::string_view itemId) {
    const GameDataManager& gameData = Require<GameDataManager>();
    UITooltipInfoModel model;
    if (const auto character = gameData.TryGetPlayableCharacterAssetData(itemId)) {
        model.LocalizedHeader = LocalizationHelper::GetLocalizedString(character->LocalizedNameKey);
        return model;
    }
    const Shared<AssetDataModel> asset = gameData.TryGetItemAssetData(itemId);
    if (!asset) {
        HELPER_LOG.Error("CreateUIItemUsageTooltipInfoModel: Unable to find item asset data for item id {}.", itemId);
        return model;
    }
    model.LocalizedHeader = LocalizationHelper::GetLocalizedString(asset->LocalizationNameKey);
    const std::string owned = ItemLocalizationHelper::GetLocalizedItemAmountText(OwnedAmount(itemId));
    std::vector<std::optional<std::string>> lines{
        LocalizationHelper::GetLocalizedString(LocalizationKeys::Generic::TOOLTIP_OWNED, {owned})};
    const std::string usage = ItemLocalizationHelper::GetLocalizedUsageString(itemId);
    // Without a usage text the entry stays in the list as an absent one, and SetTooltipTexts does
    // not show its line.
    lines.push_back(usage.empty() ? std::nullopt
                                  : std::optional(LocalizationHelper::GetLocalizedString(
                                        LocalizationKeys::Generic::TOOLTIP_USAGE, {usage})));
    model.LocalizedStringList = std::move(lines);
    return model;
}

} // namespace pellinor
