/*
 * Shows another player's recorded squads by handing one nested model down a tree of widgets, from
 * the popup to two squads, then to their pairs and the character slots. Init has to run before
 * Populate, because it makes the sprite loaders and attaches the button handlers. Depopulate
 * clears shown content so that the widgets can be filled again, while Dispose removes the handlers
 * and ends the loaders. No method stores the model it is given. Clicks travel the other way, as
 * the popup's two events.
 */
#include "game/modes/blitz/leaderboard/ui_blitz_leaderboard_player_info_popup.h"

#include "game/ui/widgets/display_nodes.h"
#include "game/ui/widgets/rarity_stars.h"

namespace pellinor {

REGISTER_COMPONENT(UIBlitzLeaderboardCharacterSlot);
REGISTER_COMPONENT(UIBlitzLeaderboardSquadInfo);
REGISTER_COMPONENT(UIBlitzLeaderboardPlayerInfoPopup);

// ---- Slot

void UIBlitzLeaderboardCharacterSlot::Describe(Fields& fields) {
    fields("characterIcon", characterIcon);
    fields("characterBG", characterBG);
    fields("characterFrame", characterFrame);
    fields("elementBG", elementBG);
    fields("roleIcon", roleIcon);
    fields("pactGroup", pactGroup);
    fields("levelGroup", levelGroup);
    fields("emptyMark", emptyMark);
    fields("levelText", levelText);
    fields("rarityStars", rarityStars);
    // The two colours have defaults in the class and go through Optional; the references have none
    // and are passed directly.
    fields.Optional("emptyBGColor", emptyBGColor);
    fields.Optional("normalBGColor", normalBGColor);
    fields("characterBGVFXObject", characterBGVFXObject);
    fields("characterBGVFXImage", characterBGVFXImage);
}

// Must run before Populate: without the loader made here, Load returns early and no sprite is
// requested.
void UIBlitzLeaderboardCharacterSlot::Init() {
    rarityStars->Init();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

// Requests a sprite only when both names are filled. With an atlas name but a blank sprite name
// nothing is requested, and the image keeps the sprite it already has.
void UIBlitzLeaderboardCharacterSlot::Load(Image* image, const std::string& atlas, const std::string& sprite) {
    if (spriteLoader && image && !atlas.empty() && !sprite.empty())
        spriteLoader->LoadSprite(image, atlas, sprite, 1, 0, {}, true);
}

// With IsEmpty true the background takes emptyBGColor and emptyMark is on, while portrait, frame,
// element, role, level, stars and pact mark are switched off. Sprites are requested in both cases,
// so it is the blank names in an empty model that stop the loads.
void UIBlitzLeaderboardCharacterSlot::Populate(const UIBlitzLeaderboardCharacterSlotModel& model) {
    characterBG->SetColor(model.IsEmpty ? emptyBGColor : normalBGColor);
    characterIcon->SetActive(!model.IsEmpty);
    characterFrame->SetActive(!model.IsEmpty);
    roleIcon->SetActive(!model.IsEmpty);
    emptyMark->SetActive(model.IsEmpty);
    Load(characterIcon.Get(), model.CharacterAtlasName, model.CharacterIconName);
    Load(characterBG.Get(), model.CharacterRarityBGAtlasName, model.CharacterRarityBGIconName);
    Load(characterFrame.Get(), model.CharacterRarityFrameAtlasName, model.CharacterRarityFrameIconName);
    Load(elementBG.Get(), model.ElementAtlasName, model.ElementIconName);
    Load(roleIcon.Get(), model.RoleAtlasName, model.RoleIconName);
    levelText->SetText(model.LevelString);
    // Both conditions count: an empty slot whose IsFriendCharacter is true still shows no mark.
    pactGroup->SetActive(!model.IsEmpty && model.IsFriendCharacter);
    rarityStars->SetRarity(model.Quality, model.RarityIconSpriteName, false, model.QualityVFXToShowAmount,
                           model.QualityVFXColor);
    levelGroup->SetActive(!model.IsEmpty);
    elementBG->SetActive(!model.IsEmpty);
    rarityStars->SetActive(!model.IsEmpty);
    // This follows IsShowBGVFX alone and does not look at IsEmpty, so the model of an empty slot
    // has to leave the flag false to show no effect.
    characterBGVFXObject->SetActive(model.IsShowBGVFX);
    characterBGVFXImage->SetColor(model.BGVFXColor);
}

void UIBlitzLeaderboardCharacterSlot::Depopulate() {
    // The loader is null before Init and after Dispose, and then there is nothing to unload.
    if (spriteLoader)
        for (Image* image : {characterIcon.Get(), elementBG.Get(), roleIcon.Get()})
            spriteLoader->UnloadSprite(image);
    levelText->SetText("");
}

void UIBlitzLeaderboardCharacterSlot::Dispose() {
    if (rarityStars)
        rarityStars->Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
    // With the pointer null, a later Load or Depopulate skips its sprite work instead of calling a
    // disposed loader.
    spriteLoader = nullptr;
}

// ---- Squad

void UIBlitzLeaderboardSquadInfo::UIBlitzLeaderboardPairInfo::Describe(Fields& fields) {
    fields("bondBG", bondBG);
    fields("bondGroup", bondGroup);
    fields("mvpText", mvpText);
    fields("firstCharacterSlot", firstCharacterSlot);
    fields("secondCharacterSlot", secondCharacterSlot);
}

void UIBlitzLeaderboardSquadInfo::Describe(Fields& fields) {
    fields.Optional("bondFriendColor", bondFriendColor);
    fields.Optional("bondRivalColor", bondRivalColor);
    fields("firstPair", firstPair);
    fields("secondPair", secondPair);
    fields("squadNameText", squadNameText);
    fields("timeLeftText", timeLeftText);
}

void UIBlitzLeaderboardSquadInfo::Init() {
    // Looping over pointers avoids copying the pairs. The slots are used without a null test here,
    // so all four must be assigned by now; Dispose is the method that allows for missing ones.
    for (const UIBlitzLeaderboardPairInfo* pair : {&firstPair, &secondPair}) {
        pair->firstCharacterSlot->Init();
        pair->secondCharacterSlot->Init();
    }
}

void UIBlitzLeaderboardSquadInfo::Populate(const UIBlitzLeaderboardSquadInfoModel& model) {
    PopulatePair(firstPair, model.FirstPairModel);
    PopulatePair(secondPair, model.SecondPairModel);
    squadNameText->SetText(model.SquadName);
    timeLeftText->SetText(model.TimeLeft);
}

void UIBlitzLeaderboardSquadInfo::PopulatePair(const UIBlitzLeaderboardPairInfo& pair,
                                               const UIBlitzLeaderboardPairInfoModel& model) {
    // The bond group is shown only when IsContainEmpty is false. The colour is set either way, and
    // anything not flagged as a friend bond gets bondRivalColor, so a model left at its defaults
    // counts as a rival pair.
    pair.bondGroup->SetActive(!model.IsContainEmpty);
    pair.bondBG->SetColor(model.IsFriendBondType ? bondFriendColor : bondRivalColor);
    pair.mvpText->SetActive(model.IsMVP);
    // A slot without a model is not touched. To draw a vacant place, pass a model with IsEmpty set
    // instead of leaving the model out.
    if (model.FirstCharacterModel)
        pair.firstCharacterSlot->Populate(*model.FirstCharacterModel);
    if (model.SecondCharacterModel)
        pair.secondCharacterSlot->Populate(*model.SecondCharacterModel);
}

void UIBlitzLeaderboardSquadInfo::Depopulate() {
    for (const UIBlitzLeaderboardPairInfo* pair : {&firstPair, &secondPair}) {
        pair->firstCharacterSlot->Depopulate();
        pair->secondCharacterSlot->Depopulate();
    }
}

void UIBlitzLeaderboardSquadInfo::Dispose() {
    for (const UIBlitzLeaderboardPairInfo* pair : {&firstPair, &secondPair})
        for (const Ref<UIBlitzLeaderboardCharacterSlot>& slot : {pair->firstCharacterSlot, pair->secondCharacterSlot})
            if (slot)
                slot->Dispose();
}

// ---- Popup

void UIBlitzLeaderboardPlayerInfoPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("doneButton", doneButton);
    fields("closeButton", closeButton);
    fields("firstSquadInfo", firstSquadInfo);
    fields("secondSquadInfo", secondSquadInfo);
    fields("playerNameText", playerNameText);
    fields("playerTitleText", playerTitleText);
    fields("playerTotalScoreText", playerTotalScoreText);
}

void UIBlitzLeaderboardPlayerInfoPopup::Init() {
    firstSquadInfo->Init();
    secondSquadInfo->Init();
    playerTitleText->Init();
    // Both handlers capture this and are registered under it, which is the key Dispose uses to
    // remove them.
    closeButton->ButtonClicked.Add(this, [this] { EventCloseButtonClicked(); });
    doneButton->ButtonClicked.Add(this, [this] { EventDoneButtonClicked(); });
}

void UIBlitzLeaderboardPlayerInfoPopup::Populate(const UIBlitzLeaderboardPlayerInfoPopupModel& popupModel) {
    playerNameText->SetText(popupModel.PlayerName);
    playerTotalScoreText->SetText(popupModel.TotalScoreString);
    // Only Title is named, so the other members of this model keep their defaults.
    playerTitleText->Populate({.Title = popupModel.PlayerTitle});
    // Dereferencing an empty optional is undefined, so each squad is tested first; a squad without
    // a model is skipped.
    if (popupModel.FirstSquadModel)
        firstSquadInfo->Populate(*popupModel.FirstSquadModel);
    if (popupModel.SecondSquadModel)
        secondSquadInfo->Populate(*popupModel.SecondSquadModel);
}

void UIBlitzLeaderboardPlayerInfoPopup::Depopulate() {
    firstSquadInfo->Depopulate();
    secondSquadInfo->Depopulate();
    playerNameText->SetText("");
    playerTotalScoreText->SetText("");
    playerTitleText->Depopulate();
}

void UIBlitzLeaderboardPlayerInfoPopup::Dispose() {
    // The handlers go first, so the popup raises no click events once its squads are disposed.
    for (const Ref<GameButton>& button : {doneButton, closeButton})
        if (button)
            button->ButtonClicked.Remove(this);
    for (const Ref<UIBlitzLeaderboardSquadInfo>& squad : {firstSquadInfo, secondSquadInfo})
        if (squad)
            squad->Dispose();
    if (playerTitleText)
        playerTitleText->Dispose();
}

} // namespace pellinor
