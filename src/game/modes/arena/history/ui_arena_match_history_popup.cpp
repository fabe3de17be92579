/*
 * Draws the arena match history: a popup with a recycling list of matches, and a second popup that
 * shows one match from both sides. Data flows down through Populate, from popup to list to row,
 * while clicks travel up as events, a row's button reporting its index through the list to the
 * popup. Init has to run before Populate, since it builds the lookups and sets up the child
 * widgets that Populate relies on. Depopulate blanks what is shown, and Dispose then detaches
 * listeners and releases the children. Rows and detail views refuse incomplete models and keep
 * what they already show.
 */
#include "game/modes/arena/history/ui_arena_match_history_popup.h"

#include "game/foundation/logging.h"
#include "game/modes/arena/widgets/ui_arena_character_slot.h"
#include "game/social/widgets/ui_player_title.h"
#include "game/ui/widgets/ui_small_widgets.h"

namespace pellinor {

REGISTER_COMPONENT(UIArenaMatchHistoryNode);
REGISTER_COMPONENT(UIArenaMatchHistoryNodeScrollRect);
REGISTER_COMPONENT(UIArenaMatchHistoryPopup);
REGISTER_COMPONENT(UIArenaMatchHistoryDetailProfileNode);
REGISTER_COMPONENT(UIArenaMatchHistoryDetailPopup);

namespace {

constexpr Logger NODE_LOG = Logger("{0}| ", "pellinor::UIArenaMatchHistoryNode").On(LogChannel::All);
constexpr Logger LIST_LOG = Logger("{0}| ", "pellinor::UIArenaMatchHistoryNodeScrollRect").On(LogChannel::All);
constexpr Logger DETAIL_LOG = Logger("{0}| ", "pellinor::UIArenaMatchHistoryDetailProfileNode").On(LogChannel::All);

// Gives the log a readable name for a style; it plays no part in the lookup of configs.
constexpr std::string_view StyleName(RankTextStyleEnum style) {
    switch (style) {
    case RankTextStyleEnum::None: return "None";
    case RankTextStyleEnum::Default: return "Default";
    case RankTextStyleEnum::Before: return "Before";
    case RankTextStyleEnum::AfterUp: return "AfterUp";
    case RankTextStyleEnum::AfterDown: return "AfterDown";
    }
    // Reached only by a value outside the enum, such as a number cast to it.
    return "";
}

// An empty model is handed on unchanged, so how a missing pair looks is left to the group.
template <class Group>
void PopulatePair(const Ref<Group>& group, const std::optional<UIArenaPairCharacterGroupModel>& model) {
    group->Populate(model);
}

} // namespace

void UIArenaMatchHistoryNodeRankTextConfig::Describe(Fields& fields) {
    fields("style", style);
    fields("color", color);
    // Optional because a style may change the colour alone; SetRankText tests for the preset
    // before applying it.
    fields.Optional("MaterialPreset", MaterialPreset);
}

// ---- Row

void UIArenaMatchHistoryNode::Describe(Fields& fields) {
    // The base describes its own fields first; leaving this out would drop them from the
    // description.
    PoolObject::Describe(fields);
    fields("selfSquadPairCharacter1", selfSquadPairCharacter1);
    fields("selfSquadPairCharacter2", selfSquadPairCharacter2);
    fields("opponentSquadPairCharacter1", opponentSquadPairCharacter1);
    fields("opponentSquadPairCharacter2", opponentSquadPairCharacter2);
    fields("profileAvatarImage", profileAvatarImage);
    fields("profileNameText", profileNameText);
    fields("profileLevelText", profileLevelText);
    fields("profileTitle", profileTitle);
    fields("rankBeforeText", rankBeforeText);
    fields("rankAfterText", rankAfterText);
    fields("rankTextConfigArrays", rankTextConfigArrays);
    fields("defendLoseBackgroundObject", defendLoseBackgroundObject);
    fields("defendWinBackgroundObject", defendWinBackgroundObject);
    fields("attackLoseBackgroundObject", attackLoseBackgroundObject);
    fields("attackWinBackgroundObject", attackWinBackgroundObject);
    fields("moreInfoButton", moreInfoButton);
}

// Prepares the row for one stay in the list. The list calls this on each rent and Dispose on each
// return, so what is built or registered here must be undone there, or a reused row would gather a
// second click listener.
void UIArenaMatchHistoryNode::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    for (const auto& group :
         {selfSquadPairCharacter1, selfSquadPairCharacter2, opponentSquadPairCharacter1, opponentSquadPairCharacter2})
        group->Init();
    // The lookup holds copies keyed by style, so later changes to the array have no effect until
    // the next Init. If two configs share a style, the later one wins.
    rankTextConfigLookup.clear();
    for (const UIArenaMatchHistoryNodeRankTextConfig& config : rankTextConfigArrays)
        rankTextConfigLookup[config.Style()] = config;
    moreInfoButton->ButtonClicked.Add(this, &UIArenaMatchHistoryNode::OnMoreInfoClicked);
}

// Fills the row from one match. The checks come before the first change, so a refused model leaves
// texts, backgrounds and the index as they were; a row fresh from Init then still has index -1.
void UIArenaMatchHistoryNode::Populate(const UIArenaMatchHistoryNodeModel& model, int index) {
    if (!model.ProfileModel || !model.MatchResultModel)
        return;
    // The fixed indices 0 and 1 are read below without a further bounds check, so both lists must
    // hold exactly two entries. An entry may itself be empty, but it has to be there.
    if (Count(model.SelfSquadPairCharacterModels) != SQUAD_PAIR_LENGTH ||
        Count(model.OpponentSquadPairCharacterModels) != SQUAD_PAIR_LENGTH) {
        NODE_LOG.Error("{0}: Squad pair models must have length of <{1}>.", "Populate", SQUAD_PAIR_LENGTH);
        return;
    }
    // This is the position in the list's models, and it is what a click on the info button sends
    // up.
    nodeIndex = index;
    PopulatePair(selfSquadPairCharacter1, model.SelfSquadPairCharacterModels[SQUAD_PAIR_FIRST_INDEX]);
    PopulatePair(selfSquadPairCharacter2, model.SelfSquadPairCharacterModels[SQUAD_PAIR_SECOND_INDEX]);
    PopulatePair(opponentSquadPairCharacter1, model.OpponentSquadPairCharacterModels[SQUAD_PAIR_FIRST_INDEX]);
    PopulatePair(opponentSquadPairCharacter2, model.OpponentSquadPairCharacterModels[SQUAD_PAIR_SECOND_INDEX]);
    const UIArenaMatchHistoryNodeProfileModel& profile = *model.ProfileModel;
    profileTitle->Populate(profile.Title);
    // Both names are needed to find a sprite. When one is empty nothing is loaded and the image is
    // not cleared here; clearing it is the work of Depopulate.
    if (!profile.ProfileIconAtlasName.empty() && !profile.ProfileIconAssetName.empty())
        spriteLoader->LoadSprite(profileAvatarImage.Get(), profile.ProfileIconAtlasName, profile.ProfileIconAssetName,
                                 1, 1, {}, true);
    profileNameText->SetText(profile.NameString);
    profileLevelText->SetText(profile.LevelString);
    const UIArenaMatchHistoryNodeResultModel& result = *model.MatchResultModel;
    SetRankText(rankBeforeText.Get(), result.RankBeforeString, result.RankBeforeTextStyle);
    SetRankText(rankAfterText.Get(), result.RankAfterString, result.RankAfterTextStyle);
    // The two flags select exactly one of the four backgrounds. An attack that was lost gives true
    // and false, so only attackLoseBackgroundObject turns on and the other three turn off, which
    // also clears the choice of an earlier match.
    const bool isAttack = result.IsActiveBackgroundAttackType, isWin = result.IsActiveBackgroundWin;
    attackWinBackgroundObject->SetActive(isAttack && isWin);
    attackLoseBackgroundObject->SetActive(isAttack && !isWin);
    defendWinBackgroundObject->SetActive(!isAttack && isWin);
    defendLoseBackgroundObject->SetActive(!isAttack && !isWin);
}

// Sets text and look together from the config of the style. A style without a config is logged and
// the text keeps its old value as well as its old colour, so the array needs an entry for each
// style in use, including None, which Depopulate uses to blank the ranks.
void UIArenaMatchHistoryNode::SetRankText(Text* text, const std::string& value, RankTextStyleEnum style) {
    const auto config = rankTextConfigLookup.find(style);
    if (config == rankTextConfigLookup.end()) {
        NODE_LOG.Error("{0}: Fail to find rank text config of type <{1}>.", "SetRankText", StyleName(style));
        return;
    }
    text->SetText(value);
    text->SetColor(config->second.GetColor());
    if (config->second.MaterialPreset)
        config->second.MaterialPreset->ApplyTo(*text);
}

// Reads the answer from the scene objects and not from the model, so it reports what is really
// switched on. The result is empty after Depopulate, when all four are off.
std::string UIArenaMatchHistoryNode::ShownBackground() const {
    if (attackWinBackgroundObject->IsActiveSelf())
        return "attack-win";
    if (attackLoseBackgroundObject->IsActiveSelf())
        return "attack-lose";
    if (defendWinBackgroundObject->IsActiveSelf())
        return "defend-win";
    if (defendLoseBackgroundObject->IsActiveSelf())
        return "defend-lose";
    return "";
}

// Blanks the row but keeps its loader, lookup and listener, so it can be populated again without
// another Init. It must run before Dispose, because the rank texts are blanked through the lookup
// and the avatar through the loader.
void UIArenaMatchHistoryNode::Depopulate() {
    nodeIndex = -1;
    for (const auto& group :
         {selfSquadPairCharacter1, selfSquadPairCharacter2, opponentSquadPairCharacter1, opponentSquadPairCharacter2})
        group->Depopulate();
    profileTitle->Depopulate();
    // The loader exists only between Init and Dispose, while this may also be called outside that
    // span.
    if (spriteLoader)
        spriteLoader->UnloadSprite(profileAvatarImage.Get());
    profileNameText->SetText("");
    profileLevelText->SetText("");
    // Goes through the None style, so the colour of the last match is replaced along with its
    // text.
    SetRankText(rankBeforeText.Get(), "", RankTextStyleEnum::None);
    SetRankText(rankAfterText.Get(), "", RankTextStyleEnum::None);
    for (const auto& background :
         {attackWinBackgroundObject, attackLoseBackgroundObject, defendWinBackgroundObject, defendLoseBackgroundObject})
        background->SetActive(false);
}

// Undoes Init. The null checks let it run on a row whose references are not all set, and a second
// call finds the loader already null.
void UIArenaMatchHistoryNode::Dispose() {
    if (moreInfoButton)
        moreInfoButton->ButtonClicked.Remove(this);
    for (const auto& group :
         {selfSquadPairCharacter1, selfSquadPairCharacter2, opponentSquadPairCharacter1, opponentSquadPairCharacter2})
        if (group)
            group->Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    rankTextConfigLookup.clear();
    nodeIndex = -1;
}

// ---- List

void UIArenaMatchHistoryNodeScrollRect::Init() {
    // The base is set up first; the models then start as an empty list, so OnRented can tell an
    // initialised list from a disposed one, which holds no value.
    BaseUIPoolingScrollRect::Init();
    historyNodeModels.emplace();
}

// Takes its own copy of the models, since rows are bound while the list scrolls, long after the
// caller's vector may be gone.
void UIArenaMatchHistoryNodeScrollRect::Populate(const std::vector<UIArenaMatchHistoryNodeModel>& models,
                                                 bool isEnableOnScrollEvent) {
    // OnRented reads from this copy, so it has to be in place before the base is told the new
    // count and can ask for rows.
    historyNodeModels = models;
    BaseUIPoolingScrollRect::Populate(isEnableOnScrollEvent, Count(models));
}

void UIArenaMatchHistoryNodeScrollRect::Depopulate() {
    BaseUIPoolingScrollRect::Depopulate();
}

// Blanks the rows where they are, without returning them or dropping the models. Empty slots among
// the items are skipped.
void UIArenaMatchHistoryNodeScrollRect::DepopulateItems() {
    for (const Ref<UIArenaMatchHistoryNode>& item : GetItems())
        if (item)
            item->Depopulate();
}

// Binds a row to the match at the given index. With 10 models the indices 0 to 9 pass, while -1
// and 10 are logged and the row is left without Init, data or relay.
void UIArenaMatchHistoryNodeScrollRect::OnRented(int index, const Ref<UIArenaMatchHistoryNode>& item) {
    if (index < 0 || !historyNodeModels || index >= Count(*historyNodeModels)) {
        LIST_LOG.Error("OnRented: History node model or node index is invalid.");
        return;
    }
    // A reused row may carry the scale and position of its earlier place, so both are reset.
    item->GetTransform()->SetLocalScale({1, 1, 1});
    item->GetTransform()->SetLocalPosition({0, 0, 0});
    // Init comes before Populate because the sprite loader and the style lookup were released when
    // the row was last returned.
    item->Init();
    item->Populate((*historyNodeModels)[index], index);
    // Forwards the row's index as the list's own event. The relay is registered under this list,
    // which is the key OnReturned removes it by.
    item->EventMoreInfoButtonClicked.Relay(this, EventNodeMoreInfoButtonClicked);
}

// Reverses OnRented. The relay goes first, so a pooled row no longer reports to the list, and
// Depopulate precedes Dispose because it still needs the loader and the lookup.
void UIArenaMatchHistoryNodeScrollRect::OnReturned(int, const Ref<UIArenaMatchHistoryNode>& item) {
    item->EventMoreInfoButtonClicked.Remove(this);
    item->Depopulate();
    item->Dispose();
}

void UIArenaMatchHistoryNodeScrollRect::Dispose() {
    // OnReturned does not read the models, so they can be dropped before the base is disposed.
    historyNodeModels.reset();
    BaseUIPoolingScrollRect::Dispose();
}

// ---- History popup

void UIArenaMatchHistoryPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("backgroundButton", backgroundButton);
    fields("closeButton", closeButton);
    fields("typeAllButton", typeAllButton);
    fields("typeAttackButton", typeAttackButton);
    fields("typeDefendButton", typeDefendButton);
    fields("footerText", footerText);
    fields("nodeScrollRect", nodeScrollRect);
    fields("emptyContentObject", emptyContentObject);
}

// Sets up the list, then wires the buttons. The popup only passes clicks on as events; it neither
// closes itself nor changes the filter.
void UIArenaMatchHistoryPopup::Init() {
    nodeScrollRect->Init();
    // Must be filled before the loop below, which adds listeners only to buttons found here.
    // Populate, Depopulate and Dispose walk the same lookup.
    typeButtonLookup = {{ArenaHistoryTypeEnum::All, typeAllButton},
                        {ArenaHistoryTypeEnum::Attack, typeAttackButton},
                        {ArenaHistoryTypeEnum::Defend, typeDefendButton}};
    backgroundButton->ButtonClicked.Add(this, [this] { EventBackgroundButtonClicked(); });
    closeButton->ButtonClicked.Add(this, [this] { EventCloseButtonClicked(); });
    // The type is copied into the listener, which runs long after the loop variable is gone.
    for (const auto& [type, button] : typeButtonLookup)
        button->AddListener(Bind(this, [this, type = type] { EventTypeButtonClicked(type); }));
    nodeScrollRect->EventNodeMoreInfoButtonClicked.Relay(this, EventNodeMoreInfoButtonClicked);
}

void UIArenaMatchHistoryPopup::Populate(const UIArenaMatchHistoryPopupModel& model) {
    footerText->SetText(model.LocalizedFooterText);
    // Exactly one type button ends up on: for Attack, the attack button is set on and the other
    // two off.
    for (const auto& [type, button] : typeButtonLookup)
        button->SetIsOn(type == model.IsOnButtonType);
    // The list and the empty notice exclude each other. With no matches the list is hidden and not
    // populated, so it keeps its former rows out of sight until the next filled model or
    // Depopulate.
    const bool hasRows = !model.HistoryNodeModels.empty();
    emptyContentObject->SetActive(!hasRows);
    nodeScrollRect->SetActive(hasRows);
    if (hasRows)
        nodeScrollRect->Populate(model.HistoryNodeModels, model.IsEnableOnScrollEvent);
}

void UIArenaMatchHistoryPopup::Depopulate() {
    if (nodeScrollRect)
        nodeScrollRect->Depopulate();
    for (const auto& [type, button] : typeButtonLookup)
        button->SetIsOn(false);
    footerText->SetText("");
}

// Takes off the listeners that Init added. The type buttons use ClearListener, as they were wired
// through AddListener and not through ButtonClicked.
void UIArenaMatchHistoryPopup::Dispose() {
    for (const Ref<GameButton>& button : {backgroundButton, closeButton})
        if (button)
            button->ButtonClicked.Remove(this);
    for (const auto& [type, button] : typeButtonLookup)
        if (button)
            button->ClearListener();
    if (nodeScrollRect) {
        // The relay is removed while the list still exists, before its own Dispose.
        nodeScrollRect->EventNodeMoreInfoButtonClicked.Remove(this);
        nodeScrollRect->Dispose();
    }
    typeButtonLookup.clear();
}

// ---- Detail

void UIArenaMatchHistoryDetailProfileNode::Describe(Fields& fields) {
    fields("timeLeftText", timeLeftText);
    fields("gameplayResultText", gameplayResultText);
    fields("offenseWinBackgroundObject", offenseWinBackgroundObject);
    fields("defenseWinBackgroundObject", defenseWinBackgroundObject);
    fields("loseBackgroundObject", loseBackgroundObject);
    fields("squadPairCharacter1", squadPairCharacter1);
    fields("squadPairCharacter2", squadPairCharacter2);
}

void UIArenaMatchHistoryDetailProfileNode::Init() {
    squadPairCharacter1->Init();
    squadPairCharacter2->Init();
}

// Shows a label only when there is something to read: a missing value, an empty one and nullopt
// from Depopulate all hide it and blank its text. A node without this label is accepted.
void UIArenaMatchHistoryDetailProfileNode::SetText(Text* text, const std::optional<std::string>& value) {
    if (!text)
        return;
    const bool isShown = value && !value->empty();
    text->SetActive(isShown);
    text->SetText(isShown ? *value : std::string());
}

void UIArenaMatchHistoryDetailProfileNode::Populate(const UIArenaMatchHistoryDetailProfileNodeModel& model) {
    // Checked before the first change, so a wrong count leaves this side as it was. The popup is
    // not told, and goes on to fill the other side.
    if (Count(model.SquadPairCharacterModels) != SQUAD_PAIR_LENGTH) {
        DETAIL_LOG.Error("{0}: Squad pair models must have length of <{1}>.", "Populate", SQUAD_PAIR_LENGTH);
        return;
    }
    SetText(timeLeftText.Get(), model.LocalizedTimeLeftString);
    SetText(gameplayResultText.Get(), model.LocalizedGameplayResultString);
    // A win shows the offence or the defence background by the player's role, a loss shows the
    // same one for both. Won as defender gives only defenseWinBackgroundObject; lost as attacker
    // gives only loseBackgroundObject.
    offenseWinBackgroundObject->SetActive(model.IsWinBackgroundActive && model.IsPlayerOffense);
    defenseWinBackgroundObject->SetActive(model.IsWinBackgroundActive && !model.IsPlayerOffense);
    loseBackgroundObject->SetActive(!model.IsWinBackgroundActive);
    PopulatePair(squadPairCharacter1, model.SquadPairCharacterModels[SQUAD_PAIR_FIRST_INDEX]);
    PopulatePair(squadPairCharacter2, model.SquadPairCharacterModels[SQUAD_PAIR_SECOND_INDEX]);
}

// Hides both labels and all three backgrounds, a state that Populate itself does not produce,
// since it turns one background on.
void UIArenaMatchHistoryDetailProfileNode::Depopulate() {
    SetText(timeLeftText.Get(), std::nullopt);
    SetText(gameplayResultText.Get(), std::nullopt);
    for (const auto& background : {offenseWinBackgroundObject, defenseWinBackgroundObject, loseBackgroundObject})
        background->SetActive(false);
    squadPairCharacter1->Depopulate();
    squadPairCharacter2->Depopulate();
}

void UIArenaMatchHistoryDetailProfileNode::Dispose() {
    for (const auto& group : {squadPairCharacter1, squadPairCharacter2})
        if (group)
            group->Dispose();
}

void UIArenaMatchHistoryDetailPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("headerText", headerText);
    fields("backgroundButton", backgroundButton);
    fields("closeButton", closeButton);
    fields("confirmButton", confirmButton);
    fields("profileNameText", profileNameText);
    fields("profileTitleText", profileTitleText);
    fields("currentSeasonRankText", currentSeasonRankText);
    fields("selfProfileNode", selfProfileNode);
    fields("opponentProfileNode", opponentProfileNode);
}

// Both sides are initialised before a model can reach them; the three buttons are then passed on
// as separate events, so the owner decides what each one does.
void UIArenaMatchHistoryDetailPopup::Init() {
    selfProfileNode->Init();
    opponentProfileNode->Init();
    backgroundButton->ButtonClicked.Add(this, [this] { EventBackgroundButtonClicked(); });
    closeButton->ButtonClicked.Add(this, [this] { EventCloseButtonClicked(); });
    confirmButton->ButtonClicked.Add(this, [this] { EventConfirmButtonClicked(); });
}

// Needs the opponent and both sides; if one is missing the whole popup keeps its former content,
// so half of a match is not mixed with another.
void UIArenaMatchHistoryDetailPopup::Populate(const UIArenaMatchHistoryDetailPopupModel& model) {
    if (!model.ProfileModel || !model.SelfNodeModel || !model.OpponentNodeModel)
        return;
    headerText->SetText(model.LocalizedHeaderString);
    profileNameText->SetText(model.ProfileModel->NameString);
    // Only the title's text is used here, while a history row hands the whole title to its title
    // widget.
    profileTitleText->SetText(model.ProfileModel->Title.TitleString);
    currentSeasonRankText->SetText(model.CurrentRankText);
    selfProfileNode->Populate(*model.SelfNodeModel);
    opponentProfileNode->Populate(*model.OpponentNodeModel);
}

void UIArenaMatchHistoryDetailPopup::Depopulate() {
    for (Text* text : {headerText.Get(), profileNameText.Get(), profileTitleText.Get(), currentSeasonRankText.Get()})
        text->SetText("");
    selfProfileNode->Depopulate();
    opponentProfileNode->Depopulate();
}

// Removes the three click listeners and disposes both sides; references that were not set are
// skipped.
void UIArenaMatchHistoryDetailPopup::Dispose() {
    for (const Ref<GameButton>& button : {backgroundButton, closeButton, confirmButton})
        if (button)
            button->ButtonClicked.Remove(this);
    for (const auto& node : {selfProfileNode, opponentProfileNode})
        if (node)
            node->Dispose();
}

} // namespace pellinor
