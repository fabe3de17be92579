/*
 * Fills login-reward panels with one node per rewarded day and keeps those nodes in step with the
 * claim state. A panel's Populate sets the countdown and slider, then instantiates a node from a
 * template for each usable model, calls Init and SetData on it, and stores it by group id. Refresh
 * later reaches the same nodes through that lookup, and Depopulate detaches, disposes and destroys
 * them. Clicks travel the other way: a node's info button raises the node's event, which the panel
 * raises again as its own. Node subclasses vary how a claimed day looks, and the seasonal classes
 * add two-reward days and a claim section.
 */
#include "game/tasks/widgets/ui_special_event_login_panels.h"

#include "engine/core/format.h"

#include "engine/ui/slider.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/display_nodes.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {
namespace {

constexpr std::string_view ITEM_AMOUNT_KEY = LocalizationKeys::Generic::ITEM_AMOUNT;
constexpr Logger NODE_LOG("{0}| ", "UISpecialEventLoginRewardNode");
constexpr Logger PANEL_LOG("UISpecialEventLoginPanel| ");
constexpr Logger SEASONAL_LOG("UISeasonalLoginEventPanel| ");

// The three Show helpers accept null references, so a prefab may leave out a widget without the
// callers having to check for it.
void ShowObject(const Ref<SceneObject>& object, bool isActive) {
    if (object)
        object->SetActive(isActive);
}

template <class T>
void ShowComponent(const Ref<T>& component, bool isActive) {
    if (component)
        component->GetSceneObject()->SetActive(isActive);
}

void ShowContent(const Ref<UISpecialEventLoginRewardContentNode>& content, bool isActive) {
    if (content)
        content->SetActiveContent(isActive);
}

// Pads on the left up to DAY_PADDING_AMOUNT characters and leaves longer numbers whole. If the
// amount were 2 and the character '0', day 7 would give "07" and day 12 would stay "12". The
// length test also keeps the subtraction below from going negative.
std::string PaddedDay(int day, bool isNotRequireDayPadding) {
    std::string text = std::to_string(day);
    if (!isNotRequireDayPadding && Count(text) < UISpecialEventLoginRewardContentNode::DAY_PADDING_AMOUNT)
        text.insert(0, UISpecialEventLoginRewardContentNode::DAY_PADDING_AMOUNT - Count(text),
                    UISpecialEventLoginRewardContentNode::DAY_PADDING_CHARACTER);
    return text;
}

} // namespace

REGISTER_COMPONENT(UISpecialEventLoginRewardContentNode);
REGISTER_COMPONENT(UISpecialEventLoginRewardNode);
REGISTER_COMPONENT(UISpecialEventDailyLoginRewardNode);
REGISTER_COMPONENT(UISpecialEventDailyLoginRewardCharacterNode);
REGISTER_COMPONENT(UISpecialEventMonthlyLoginRewardNode);
REGISTER_COMPONENT(UISeasonalLoginRewardNode);
REGISTER_COMPONENT(UISpecialEventLoginPanel);
REGISTER_COMPONENT(UISeasonalLoginEventPanel);

// ---- Content node

void UISpecialEventLoginRewardContentNode::Describe(Fields& fields) {
    fields("backgroundImage", backgroundImage);
    fields("bannerRewardIcon", bannerRewardIcon);
    fields("bannerRewardAmount", bannerRewardAmount);
    fields("bannerDayText", bannerDayText);
}

void UISpecialEventLoginRewardContentNode::Init() {
    // Sprites load through this object, so before Init or after Dispose SetData still writes the
    // texts but skips both images.
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void UISpecialEventLoginRewardContentNode::Dispose() {
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void UISpecialEventLoginRewardContentNode::SetData(const UISpecialEventLoginRewardContentNodeModel& model) {
    // An empty atlas or sprite name means no load at all: the image keeps whatever it showed
    // before and is not cleared.
    const auto load = [this](const Ref<Image>& image, const std::string& atlas, const std::string& sprite) {
        if (image && spriteLoader && !atlas.empty() && !sprite.empty())
            spriteLoader->LoadSprite(image.Get(), atlas, sprite, 1, 1, {}, true);
    };
    load(backgroundImage, model.BgAtlasName, model.BgIconName);
    load(bannerRewardIcon, model.RewardAtlasName, model.RewardIconName);
    if (bannerDayText)
        bannerDayText->SetText(PaddedDay(model.Day, model.IsNotRequireDayPadding));
    if (bannerRewardAmount)
        LocalizationHelper::SetLocalizedText(bannerRewardAmount.Get(), ITEM_AMOUNT_KEY, {ToText(model.Amount, "N0")});
}

// ---- Day node

void UISpecialEventLoginRewardNode::Describe(Fields& fields) {
    fields("BannerContent", BannerContent);
    fields("TodayTag", TodayTag);
    fields("NextTag", NextTag);
    fields("FocusTag", FocusTag);
    fields("infoButton", infoButton);
    fields("tooltipReferencePoint", tooltipReferencePoint);
}

// Must run before SetData, which needs the sprite loaders created here and in BannerContent. The
// item id is emptied before the button is hooked up, so a click that arrives before SetData is
// rejected in OnInfoButtonClicked.
void UISpecialEventLoginRewardNode::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    if (BannerContent)
        BannerContent->Init();
    itemId.clear();
    Subscribe();
}

void UISpecialEventLoginRewardNode::Dispose() {
    // Clicks are cut off first, so no handler can run while the tags, content and item id are
    // being torn down.
    Unsubscribe();
    for (const Ref<UIBannerTagBar>& tag : {TodayTag, NextTag})
        if (tag)
            tag->Depopulate();
    if (BannerContent)
        BannerContent->Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    itemId.clear();
}

void UISpecialEventLoginRewardNode::Subscribe() {
    // The flag keeps a second call from adding a second handler, which would raise the info event
    // twice for one click.
    if (isSubscribed || !infoButton)
        return;
    isSubscribed = true;
    // The handler reads itemId at the time of the click, not when it is added, so SetData can
    // change the item without subscribing again.
    infoButton->ButtonClicked.Add(this, [this] { OnInfoButtonClicked(tooltipReferencePoint, itemId); });
}

void UISpecialEventLoginRewardNode::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (infoButton)
        infoButton->ButtonClicked.Remove(this);
}

// Shared by the info buttons of this node and its subclasses; each passes its own anchor point and
// item id. An empty id is logged and the event is not raised, so listeners on
// EventInfoButtonClicked receive a non-empty id.
void UISpecialEventLoginRewardNode::OnInfoButtonClicked(const Ref<Transform>& referencePoint, const std::string& id) {
    if (id.empty()) {
        LogError("OnInfoButtonClicked: Item Id is null or empty.");
        return;
    }
    EventInfoButtonClicked(referencePoint, id);
}

// Each tag is switched both on and off here, so a node given a new model doesn't keep a tag from
// the previous one. The today and next texts are filled in even when the tag is hidden.
void UISpecialEventLoginRewardNode::SetTags(const UISpecialEventLoginRewardNodeModel& model) {
    if (TodayTag) {
        TodayTag->GetSceneObject()->SetActive(model.IsTodayReward);
        TodayTag->Populate({model.TodayTagText});
    }
    if (NextTag) {
        NextTag->GetSceneObject()->SetActive(model.IsNextReward);
        NextTag->Populate({model.NextTagText});
    }
    ShowObject(FocusTag, model.IsFocusReward);
}

void UISpecialEventLoginRewardNode::SetData(const UISpecialEventLoginRewardNodeModel& model) {
    itemId = model.ContentModel.ItemId;
    if (BannerContent)
        BannerContent->SetData(model.ContentModel);
    SetTags(model);
    // Subclasses put their own claimed look in at this call. It comes after the content is filled
    // and before Show, so the node appears in its final state.
    SetClaimed(model.IsClaimed);
    Show();
}

// In the base node a claimed day simply hides its banner content; subclasses add to this or
// replace it.
void UISpecialEventLoginRewardNode::SetClaimed(bool isClaimed) {
    ShowContent(BannerContent, !isClaimed);
}

void UISpecialEventLoginRewardNode::LogError(std::string_view message) const {
    NODE_LOG.Error("{0}", message);
}

// Gives subclasses the node's own loader for their extra images, with the same rule as the content
// node: a missing image, loader or name leaves the picture unchanged.
void UISpecialEventLoginRewardNode::LoadSprite(const Ref<Image>& image, const std::string& atlasName,
                                               const std::string& spriteName) {
    if (image && spriteLoader && !atlasName.empty() && !spriteName.empty())
        spriteLoader->LoadSprite(image.Get(), atlasName, spriteName, 1, 1, {}, true);
}

void UISpecialEventDailyLoginRewardNode::Describe(Fields& fields) {
    // Each subclass passes its fields on to the parent first; without that call the inherited
    // widgets would not be described.
    UISpecialEventLoginRewardNode::Describe(fields);
    fields("claimedContent", claimedContent);
}

void UISpecialEventDailyLoginRewardNode::Init() {
    UISpecialEventLoginRewardNode::Init();
    if (claimedContent)
        claimedContent->Init();
}

void UISpecialEventDailyLoginRewardNode::Dispose() {
    // Teardown runs in the reverse order of Init: the content added by this class goes before the
    // base parts.
    if (claimedContent)
        claimedContent->Dispose();
    UISpecialEventLoginRewardNode::Dispose();
}

void UISpecialEventDailyLoginRewardNode::SetData(const UISpecialEventLoginRewardNodeModel& model) {
    // Both contents receive the same model, so a later SetClaimed from a panel refresh can swap
    // them without needing the data again. This one is filled first because the base call ends by
    // applying the claimed state and showing the node.
    if (claimedContent)
        claimedContent->SetData(model.ContentModel);
    UISpecialEventLoginRewardNode::SetData(model);
}

// The two contents are opposites: a claimed day shows claimedContent and hides BannerContent, and
// an unclaimed day does the reverse.
void UISpecialEventDailyLoginRewardNode::SetClaimed(bool isClaimed) {
    ShowContent(claimedContent, isClaimed);
    UISpecialEventLoginRewardNode::SetClaimed(isClaimed);
}

void UISpecialEventDailyLoginRewardCharacterNode::Describe(Fields& fields) {
    UISpecialEventDailyLoginRewardNode::Describe(fields);
    fields("characterNameText", characterNameText);
    fields("characterElementBg", characterElementBg);
    fields("characterElementAura", characterElementAura);
    fields("characterRoleIcon", characterRoleIcon);
}

void UISpecialEventDailyLoginRewardCharacterNode::SetData(const UISpecialEventLoginRewardNodeModel& model) {
    // The character details need the derived model. With a plain reward model this block is
    // skipped and the node is filled like an ordinary daily one.
    if (const auto* character = dynamic_cast<const UISpecialEventLoginRewardCharacterNodeModel*>(&model)) {
        if (characterNameText && !character->CharacterLocalizedName.empty())
            LocalizationHelper::SetLocalizedText(characterNameText.Get(), character->CharacterLocalizedName);
        LoadSprite(characterElementBg, character->ElementAtlasName, character->ElementIconName);
        LoadSprite(characterRoleIcon, character->RoleAtlasName, character->RoleIconName);
        if (characterElementAura) {
            // A style that can't be found is logged and the aura keeps its current color; the rest
            // of the node is still filled.
            if (const std::optional<StyleColor> color = TextStyleUtilities::TryGetColorStyle(character->ElementColor))
                characterElementAura->SetColor(color->Value);
            else
                LogError(fmt::format("{0}: can't get color {1}", "SetColor", int(character->ElementColor)));
        }
    }
    UISpecialEventDailyLoginRewardNode::SetData(model);
}

void UISpecialEventMonthlyLoginRewardNode::Describe(Fields& fields) {
    UISpecialEventLoginRewardNode::Describe(fields);
    fields("claimedObject", claimedObject);
    fields("headerImage", headerImage);
    fields("headerTexts", headerTexts);
}

// Falls back to a color with all four components zero when the style is missing, so callers get a
// usable value and the log tells which style failed.
Color UISpecialEventMonthlyLoginRewardNode::GetColor(ColorStyleEnum style) const {
    if (const std::optional<StyleColor> color = TextStyleUtilities::TryGetColorStyle(style))
        return color->Value;
    LogError(
        fmt::format("{0}| {1}: can't get color {2}", "UISpecialEventMonthlyLoginRewardNode", "GetColor", int(style)));
    return Color{0, 0, 0, 0};
}

// Looks up the six header colors once, at Init. SetData then picks from the stored values, so a
// missing style is logged when the node is initialised and not again each time data is set.
void UISpecialEventMonthlyLoginRewardNode::ReadColors() {
    claimedRewardHeaderColor = GetColor(ColorStyleEnum::ColorClaimedMonthlyLoginRewardNodeHeader);
    unclaimedRewardHeaderColor = GetColor(ColorStyleEnum::ColorUnclaimedMonthlyLoginRewardNodeHeader);
    nextRewardHeaderColor = GetColor(ColorStyleEnum::ColorNextMonthlyLoginRewardNodeHeader);
    claimedRewardHeaderTextColor = GetColor(ColorStyleEnum::ColorClaimedMonthlyLoginRewardNodeHeaderText);
    unclaimedRewardHeaderTextColor = GetColor(ColorStyleEnum::ColorUnclaimedMonthlyLoginRewardNodeHeaderText);
    nextRewardHeaderTextColor = GetColor(ColorStyleEnum::ColorNextMonthlyLoginRewardNodeHeaderText);
}

void UISpecialEventMonthlyLoginRewardNode::Init() {
    UISpecialEventLoginRewardNode::Init();
    ReadColors();
}

// Returns the header color first and the text color second. Claimed takes priority over next: a
// day flagged as both gets the claimed pair, and a day with neither flag gets the unclaimed pair.
std::pair<Color, Color> UISpecialEventMonthlyLoginRewardNode::GetHeaderComponentsColor(bool isClaimed,
                                                                                       bool isNextReward) const {
    if (isClaimed)
        return {claimedRewardHeaderColor, claimedRewardHeaderTextColor};
    if (isNextReward)
        return {nextRewardHeaderColor, nextRewardHeaderTextColor};
    return {unclaimedRewardHeaderColor, unclaimedRewardHeaderTextColor};
}

void UISpecialEventMonthlyLoginRewardNode::SetHeaderComponentsColor(bool isClaimed, bool isNextReward) {
    const auto [headerColor, textColor] = GetHeaderComponentsColor(isClaimed, isNextReward);
    if (headerImage)
        headerImage->SetColor(headerColor);
    for (const Ref<Text>& text : headerTexts)
        if (text)
            text->SetColor(textColor);
}

void UISpecialEventMonthlyLoginRewardNode::SetData(const UISpecialEventLoginRewardNodeModel& model) {
    SetHeaderComponentsColor(model.IsClaimed, model.IsNextReward);
    UISpecialEventLoginRewardNode::SetData(model);
}

// Doesn't call the base version, so the banner content stays visible alongside claimedObject. The
// seasonal node depends on this: on an unclaimed two-reward day the base version would switch
// BannerContent back on after SetData had hidden it.
void UISpecialEventMonthlyLoginRewardNode::SetClaimed(bool isClaimed) {
    ShowObject(claimedObject, isClaimed);
}

void UISeasonalLoginRewardNode::Describe(Fields& fields) {
    UISpecialEventMonthlyLoginRewardNode::Describe(fields);
    fields("soloInfoButton", soloInfoButton);
    fields("soloRewardBackgroundGroup", soloRewardBackgroundGroup);
    fields("topRewardInfoButton", topRewardInfoButton);
    fields("bottomInfoButton", bottomInfoButton);
    fields("topRewardTooltipReferencePoint", topRewardTooltipReferencePoint);
    fields("bottomRewardTooltipReferencePoint", bottomRewardTooltipReferencePoint);
    fields("topRewardBackgroundGroup", topRewardBackgroundGroup);
    fields("bottomRewardBackgroundGroup", bottomRewardBackgroundGroup);
    fields("topRewardContent", topRewardContent);
    fields("bottomRewardContent", bottomRewardContent);
}

void UISeasonalLoginRewardNode::Init() {
    // Goes straight to the base node's Init and then reads the colors, which is the same work as
    // the monthly Init. The base call also runs Subscribe, so the top and bottom buttons are
    // hooked up there too.
    UISpecialEventLoginRewardNode::Init();
    ReadColors();
    for (const Ref<UISpecialEventLoginRewardContentNode>& content : {topRewardContent, bottomRewardContent})
        if (content)
            content->Init();
}

void UISeasonalLoginRewardNode::Subscribe() {
    // The flag has to be read before the base call, because that call sets it. Read afterwards, a
    // first subscription would look like a repeat and the top and bottom buttons would get no
    // handlers.
    const bool wasSubscribed = isSubscribed;
    UISpecialEventLoginRewardNode::Subscribe();
    if (wasSubscribed)
        return;
    if (topRewardInfoButton)
        topRewardInfoButton->ButtonClicked.Add(
            this, [this] { OnInfoButtonClicked(topRewardTooltipReferencePoint, topRewardItemId); });
    if (bottomInfoButton)
        bottomInfoButton->ButtonClicked.Add(
            this, [this] { OnInfoButtonClicked(bottomRewardTooltipReferencePoint, bottomRewardItemId); });
}

void UISeasonalLoginRewardNode::Unsubscribe() {
    UISpecialEventLoginRewardNode::Unsubscribe();
    if (topRewardInfoButton)
        topRewardInfoButton->ButtonClicked.Remove(this);
    if (bottomInfoButton)
        bottomInfoButton->ButtonClicked.Remove(this);
}

void UISeasonalLoginRewardNode::Dispose() {
    for (const Ref<UISpecialEventLoginRewardContentNode>& content : {topRewardContent, bottomRewardContent})
        if (content)
            content->Dispose();
    // The base Dispose clears only its own item id, so the two ids added by this class are emptied
    // here.
    topRewardItemId.clear();
    bottomRewardItemId.clear();
    UISpecialEventLoginRewardNode::Dispose();
}

// Switches between two layouts according to whether the model carries additional content. With one
// reward the solo widgets are shown and the monthly path does the filling. With two, ContentModel
// goes to the top half and AdditionalContentModel to the bottom half.
void UISeasonalLoginRewardNode::SetData(const UISpecialEventLoginRewardNodeModel& model) {
    const bool hasTwoRewards = model.AdditionalContentModel.has_value();
    // Every widget of both layouts is set explicitly, so a node that showed two rewards can later
    // show one, and the other way round, without leftovers.
    ShowContent(BannerContent, !hasTwoRewards);
    ShowObject(soloInfoButton, !hasTwoRewards);
    ShowObject(soloRewardBackgroundGroup, !hasTwoRewards);
    ShowContent(topRewardContent, hasTwoRewards);
    ShowComponent(topRewardInfoButton, hasTwoRewards);
    ShowObject(topRewardBackgroundGroup, hasTwoRewards);
    ShowContent(bottomRewardContent, hasTwoRewards);
    ShowComponent(bottomInfoButton, hasTwoRewards);
    ShowObject(bottomRewardBackgroundGroup, hasTwoRewards);
    if (!hasTwoRewards) {
        UISpecialEventMonthlyLoginRewardNode::SetData(model);
        return;
    }
    // The two-reward path repeats the steps of the inherited SetData itself, since that one would
    // fill BannerContent, which is hidden here. A step added to the inherited path has to be added
    // here as well if it should apply to two-reward days.
    SetHeaderComponentsColor(model.IsClaimed, model.IsNextReward);
    SetTags(model);
    SetClaimed(model.IsClaimed);
    topRewardItemId = model.ContentModel.ItemId;
    // Dereferencing the optional is valid from here on because the single-reward case has already
    // returned.
    bottomRewardItemId = model.AdditionalContentModel->ItemId;
    if (topRewardContent)
        topRewardContent->SetData(model.ContentModel);
    if (bottomRewardContent)
        bottomRewardContent->SetData(*model.AdditionalContentModel);
    Show();
}

// ---- Login panel

void UISpecialEventLoginPanel::Describe(Fields& fields) {
    UIBaseSpecialEventContentPanel::Describe(fields);
    fields("smoothScroll", smoothScroll);
    fields("autoScrollingMode", autoScrollingMode);
    fields("timeRemainText", timeRemainText);
    fields("timeRemainContainer", timeRemainContainer);
    fields("progressionSlider", progressionSlider);
    fields("rewardContainer", rewardContainer);
    fields("itemRewardNodeTemplate", itemRewardNodeTemplate);
    fields("characterRewardNodeTemplate", characterRewardNodeTemplate);
}

void UISpecialEventLoginPanel::Init() {
    UIBaseSpecialEventContentPanel::Init();
    if (smoothScroll)
        smoothScroll->Init();
}

void UISpecialEventLoginPanel::Dispose() {
    if (smoothScroll)
        smoothScroll->Dispose();
    scrollRoutine.Stop();
    UIBaseSpecialEventContentPanel::Dispose();
}

void UISpecialEventLoginPanel::LogError(std::string_view message) const {
    PANEL_LOG.Error("{0}", message);
}

void UISpecialEventLoginPanel::Populate(const UIBaseSpecialEventContentPanelModel& model) {
    UIBaseSpecialEventContentPanel::Populate(model);
    // The base panel accepts a general model, but the timer, slider and rewards need the login
    // one. A model of another type is logged and leaves those three untouched, although the base
    // part has already been populated.
    const auto* loginModel = dynamic_cast<const UISpecialEventLoginPanelModel*>(&model);
    if (!loginModel) {
        LogError(fmt::format("[{0}] {1} : Population model didn't valid", "UISpecialEventLoginPanel", "Populate"));
        return;
    }
    SetTimer(loginModel->TimeRemain);
    SetProgression(loginModel->CurrentProgression, Count(loginModel->RewardLookup));
    PopulateReward(loginModel->RewardLookup);
}

// An empty string means there is no countdown and hides the container, which is how Depopulate
// clears it. Without a container the text isn't written either, even if timeRemainText is set.
void UISpecialEventLoginPanel::SetTimer(const std::string& timeRemain) {
    if (!timeRemainContainer)
        return;
    // A pooled panel comes back with the countdown it hid when it was last emptied: a countdown shows it again.
    timeRemainContainer->SetActive(!timeRemain.empty());
    if (timeRemain.empty())
        return;
    if (timeRemainText)
        LocalizationHelper::SetLocalizedText(timeRemainText.Get(),
                                             LocalizationKeys::MainMenu::SpecialEvent::TIME_REMAIN, {timeRemain});
}

// Moves the slider back by a share of STATIC_PROGRESSION_VISUAL_VALUE that shrinks as the number
// of rewards grows, and stops at zero. If that constant were 0.5, a progression of 0.4 over 5
// rewards would show 0.4 - 0.5 / 5 = 0.3, and 0.05 would show 0. A progression exactly equal to
// the maximum skips the offset, so a finished event fills the bar. Counting at least one reward
// avoids dividing by zero for an empty lookup.
void UISpecialEventLoginPanel::SetProgression(float currentProgression, int rewardCount) {
    if (!progressionSlider)
        return;
    const float value =
        currentProgression == MAX_PROGRESSION_VISUAL_VALUE
            ? MAX_PROGRESSION_VISUAL_VALUE
            : std::max(0.0f, currentProgression - STATIC_PROGRESSION_VISUAL_VALUE / float(std::max(rewardCount, 1)));
    progressionSlider->SetValueWithoutNotify(value);
}

float UISpecialEventLoginPanel::ProgressionValue() const {
    return progressionSlider ? progressionSlider->Value() : 0;
}

// Returns the template itself, not a new node; PopulateReward makes the copy. Any type other than
// Character uses the item template.
Ref<UISpecialEventLoginRewardNode> UISpecialEventLoginPanel::GetRewardNode(EventLoginRewardType rewardType) const {
    return rewardType == EventLoginRewardType::Character ? characterRewardNodeTemplate : itemRewardNodeTemplate;
}

void UISpecialEventLoginPanel::PopulateReward(const UISpecialEventLoginRewardLookup& rewards) {
    // Counts the nodes created, not the entries read. For a null entry followed by two usable
    // ones, the second of them marked as today, todayRewardIndex becomes 1 and not 2, which
    // matches its place among the nodes made here.
    int index = 0;
    for (const auto& [groupId, model] : rewards) {
        if (!model)
            continue;
        const Ref<UISpecialEventLoginRewardNode> nodeTemplate = GetRewardNode(model->RewardType);
        if (!nodeTemplate) {
            LogError(fmt::format("PopulateReward: can't populate the reward node since the panel's template reference "
                                 "is missing, {0}",
                                 GetSceneObject()->Name()));
            // One missing template costs only the rewards that need it; the loop carries on with
            // the others.
            continue;
        }
        const Ref<UISpecialEventLoginRewardNode> node = Instantiate(nodeTemplate, rewardContainer);
        // Init has to come before SetData: it creates the sprite loaders, and it clears the item
        // id that SetData stores.
        node->Init();
        node->SetData(*model);
        // Passes the node's click on as the panel's own event, so listeners don't have to know
        // about single nodes. The handler is added under this panel, and Depopulate removes it the
        // same way.
        node->EventInfoButtonClicked.Add(this, [this](Ref<Transform> point, const std::string& itemId) {
            EventItemInfoButtonClicked(point, itemId);
        });
        rewardNodeLookup.TryAdd(groupId, node);
        if (model->IsTodayReward)
            todayRewardIndex = index;
        ++index;
    }
}

// Scrolling starts when the panel becomes selected, not when it is populated; deselecting starts
// no scroll.
void UISpecialEventLoginPanel::SetSelectedContent(bool isSelected) {
    UIBaseSpecialEventContentPanel::SetSelectedContent(isSelected);
    if (isSelected)
        scrollRoutine.Restart(ScrollToTodayReward(todayRewardIndex));
}

Routine UISpecialEventLoginPanel::ScrollToTodayReward(int index) {
    if (!smoothScroll)
        co_return;
    // The layout is brought up to date before the jump, because the nodes may have just been
    // instantiated and the target is given as an index among them.
    co_await smoothScroll->ForceUpdateCanvasAndLayout();
    smoothScroll->SetPositionTo(index, autoScrollingMode);
}

// Updates an already populated panel in place, without creating or removing nodes. A null model is
// ignored.
void UISpecialEventLoginPanel::Refresh(const UISpecialEventLoginRefreshPanelModel* model) {
    if (!model)
        return;
    // The size of the claimed lookup stands in for the reward count, so it should hold one entry
    // per reward. With 2 entries for 7 rewards the slider offset would be a half of the constant
    // and not a seventh.
    SetProgression(model->Progression, Count(model->ClaimedStatusLookup));
    for (const auto& [groupId, node] : rewardNodeLookup)
        if (const bool* isClaimed = model->ClaimedStatusLookup.TryGet(groupId); isClaimed && node)
            node->SetClaimed(*isClaimed);
}

// Returns the panel to an empty state: countdown hidden, slider reset and nodes gone.
// PopulateReward only adds nodes, so this is the step that clears the old ones before the panel is
// filled again.
void UISpecialEventLoginPanel::Depopulate() {
    SetTimer("");
    SetProgression(0, 1);
    for (const auto& [groupId, node] : rewardNodeLookup) {
        // A node whose object is already gone is passed over, since the calls below would go
        // through a dead reference.
        if (!node.IsLive())
            continue;
        node->EventInfoButtonClicked.Remove(this);
        // Dispose must come before Destroy, while the node's buttons, tags and loaders can still
        // be reached.
        node->Dispose();
        Destroy(node->GetSceneObject());
    }
    // Cleared after the loop, because removing entries during it would disturb the iteration.
    rewardNodeLookup.clear();
}

// ---- Seasonal login panel

void UISeasonalLoginEventPanel::Describe(Fields& fields) {
    UISpecialEventLoginPanel::Describe(fields);
    // The claim section's fields are described through the same Fields object as the panel's own.
    claim.Describe(fields);
}

void UISeasonalLoginEventPanel::LogError(std::string_view message) const {
    SEASONAL_LOG.Error("{0}", message);
}

void UISeasonalLoginEventPanel::Init() {
    UISpecialEventLoginPanel::Init();
    claim.Init();
}

void UISeasonalLoginEventPanel::Dispose() {
    // The claim section is disposed before the panel beneath it, the reverse of Init.
    claim.Dispose();
    UISpecialEventLoginPanel::Dispose();
}

void UISeasonalLoginEventPanel::OnSubscribe() {
    // Hands the panel's own event to the claim section. The panel is passed as the owner, and
    // OnUnsubscribe uses the same owner to detach.
    claim.Subscribe(this, EventClaimRewardButtonClicked);
}

void UISeasonalLoginEventPanel::OnUnsubscribe() {
    claim.Unsubscribe(this);
}

void UISeasonalLoginEventPanel::Populate(const UISeasonalLoginEventPanelModel* model) {
    // A null model is reported here, while Refresh passes over one silently. Returning early
    // leaves both the rewards and the claim section as they were.
    if (!model) {
        LogError("Populate: Populate model is null.");
        return;
    }
    UISpecialEventLoginPanel::Populate(*model);
    claim.Populate(model->DescriptionLocalizationKey, model->EnabledClaimButtonTextModel,
                   model->DisabledClaimButtonTextModel, model->IsEnableClaimButton, model->TooltipInfoModel);
}

void UISeasonalLoginEventPanel::Refresh(const UISeasonalLoginEventRefreshPanelModel* model) {
    if (!model)
        return;
    UISpecialEventLoginPanel::Refresh(model);
    // A refresh changes only whether the reward can be claimed; the description, button texts and
    // tooltip stay as Populate set them.
    claim.SetClaimable(model->IsEnableClaimButton);
}

void UISeasonalLoginEventPanel::Depopulate() {
    UISpecialEventLoginPanel::Depopulate();
    claim.Depopulate();
}

} // namespace pellinor
