/*
 * Runs the recruitment page: a list of banner rows and, for the current one, a large banner with
 * roll buttons, guarantee progress and art. Models flow down from `UIRecruitMainPanel`, which
 * hands the list model to `UIRecruitmentBannerList` and chooses the main or the beginner banner by
 * the model's type. Presses flow up to the panel through events. Art is loaded by name in
 * `UIBannerArtHolder`, and a fill that comes before its art is ready waits there. Rows and art are
 * reused, so a new fill first clears the old one.
 */
#include "game/recruitment/widgets/ui_recruitment_main_panel.h"

#include "engine/core/clock.h"
#include "engine/ui/slider.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

REGISTER_COMPONENT(UIRecruitmentBanner);
REGISTER_COMPONENT(UIRecruitmentBannerList);
REGISTER_COMPONENT(UIBannerArtInfo);
REGISTER_COMPONENT(UIBannerArtHolder);
REGISTER_COMPONENT(UIRecruitmentMainBanner);
REGISTER_COMPONENT(UIRecruitmentBeginnerBanner);
REGISTER_COMPONENT(UIRecruitMainPanel);
REGISTER_COMPONENT(UIRecruitmentCanvas);

namespace {

constexpr LogChannel HOLDER_CHANNEL = LogChannel::StagingAndDevelopment;

} // namespace

// ---- UIRecruitmentBanner

void UIRecruitmentBanner::Describe(Fields& fields) {
    fields("eventTagBar", eventTagBar);
    fields("nameText", nameText);
    fields("highlightImage", highlightImage);
    fields("iconImage", iconImage);
    fields("button", button);
    fields("dimImage", dimImage);
    fields.Optional("expandCurve", expandCurve);
    fields.Optional("shrinkCurve", shrinkCurve);
    fields.Optional("sizeScale", sizeScale);
    fields.Optional("textScale", textScale);
}

void UIRecruitmentBanner::OnCreated() {
    button->ButtonClicked.Add(this, &UIRecruitmentBanner::OnClicked);
}

void UIRecruitmentBanner::OnDestroyed() {
    if (button)
        button->ButtonClicked.Remove(this);
    spriteLoader.Dispose();
    // The size routine works on this object's rect and curves, so it is stopped before they go
    // away.
    sizeAnimation.Stop();
}

void UIRecruitmentBanner::Populate(const UIRecruitmentBannerModel& model, int index) {
    // A refill goes through the full clearing first, which also gives back the previous icon
    // before the next one is loaded.
    if (isPopulated)
        DePopulate();
    isPopulated = true;
    populatedIndex = index;
    SetTagEventActive(model.IsTagEventActive);
    LocalizationHelper::SetLocalizedText(nameText, model.NameLocalizedKey);
    spriteLoader.LoadSprite(iconImage.Get(), model.IconAtlasName, model.IconSpriteName, 1, 1, {}, true);
    SetSelectedBanner(model.IsHighlighted);
}

void UIRecruitmentBanner::DePopulate() {
    if (!isPopulated)
        return;
    // From here until the next fill the row has no position; the list refuses a press that arrives
    // without an index.
    populatedIndex.reset();
    SetSelectedBanner(false);
    SetTagEventActive(false);
    spriteLoader.UnloadSprite(iconImage.Get());
    isPopulated = false;
}

// Sets highlight, dimming and text size at once, while the row's size moves over several frames. A
// transition still running is stopped first, so that two routines do not write the same size.
void UIRecruitmentBanner::SetSelectedBanner(bool selected) {
    isSelected = selected;
    highlightImage->SetActive(selected);
    dimImage->SetActive(!selected);
    const SizeSetting& setting = selected ? SELECTED_BANNER_SETTING : UNSELECTED_BANNER_SETTING;
    nameText->SetFontSize(setting.textSize * textScale);
    sizeAnimation.Stop();
    sizeAnimation.Restart(SizeAnimation(selected));
}

Routine UIRecruitmentBanner::SizeAnimation(bool selected) {
    const SizeSetting& setting = selected ? SELECTED_BANNER_SETTING : UNSELECTED_BANNER_SETTING;
    const Ref<RectTransform> buttonRect = RectTransform::Of(this);
    // Starting from the present size lets a transition that was cut short go on from where it
    // stood, without a jump.
    const Vector2 start = buttonRect->SizeDelta();
    const Vector2 target = Vector2{setting.width, setting.height} * sizeScale;
    const Vector2 difference = target - start;
    // Compares the squared distance, so 1e-10 stands for a distance of 0.00001. A row already at
    // its target ends here and waits no frames.
    if (difference.x * difference.x + difference.y * difference.y < 1e-10f)
        co_return;
    const Curve& curve = selected ? expandCurve : shrinkCurve;
    float elapsed = 0;
    while (elapsed < SIZE_TRANSITION_DURATION) {
        elapsed += Clock::DeltaTime();
        // The curve's value is kept between 0 and 1, so the size stays between start and target.
        // With a width of 200 going to 300, a value of 0.25 gives 225.
        const float value = Clamp(curve.Evaluate(elapsed / SIZE_TRANSITION_DURATION), 0, 1);
        buttonRect->SetSizeDelta(start + difference * value);
        co_await NextFrame();
    }
    // The loop's last step can end short of the target, depending on the curve, so the exact size
    // is set here.
    buttonRect->SetSizeDelta(target);
}

// ---- UIRecruitmentBannerList

void UIRecruitmentBannerList::Describe(Fields& fields) {
    fields("contentParent", contentParent);
    fields("templateBanner", templateBanner);
}

void UIRecruitmentBannerList::OnCreated() {
    templateBanner->SetActive(false);
}

void UIRecruitmentBannerList::OnDestroyed() {
    // The list is emptied before the rows are unhooked, and rows that are already gone are
    // skipped.
    for (const Ref<UIRecruitmentBanner>& banner : std::exchange(banners, {})) {
        if (!banner)
            continue;
        banner->DePopulate();
        banner->EventBannerClicked.Remove(this);
    }
}

void UIRecruitmentBannerList::Populate(const UIRecruitmentBannerListModel& model) {
    if (isPopulated)
        DePopulate();
    isPopulated = true;
    PopulateBanners(model);
}

void UIRecruitmentBannerList::DePopulate() {
    DePopulateBanners();
    isPopulated = false;
}

void UIRecruitmentBannerList::PopulateBanners(const UIRecruitmentBannerListModel& model) {
    // The optional count is set even when it is 0, so an empty list counts as populated too and
    // has to be cleared before the next fill.
    if (populatedCount) {
        DebugLogHelper::LogError("Cannot populate banners when they are already populated.");
        return;
    }
    const int count = Count(model.BannerModels);
    // Rows are added but not removed. After 4 banners and then 2, the last two rows stay inactive
    // and wait for a longer list.
    while (Count(banners) < count) {
        const Ref<UIRecruitmentBanner> banner = Instantiate(templateBanner.Get(), contentParent.Get());
        banner->EventBannerClicked.Add(this, &UIRecruitmentBannerList::OnBannerClicked);
        banners.push_back(banner);
        banner->SetActive(false);
    }
    for (int index = 0; index < count; ++index) {
        banners[index]->SetActive(true);
        banners[index]->Populate(model.BannerModels[index], index);
    }
    // Only the rows of this fill are passed, not the spare ones behind them. The looks saved by
    // the last clearing are used once and then dropped.
    RowLook::HoldBackClicksWhereChanged(std::span(banners.data(), count), std::exchange(shownLooks, {}));
    populatedCount = count;
}

void UIRecruitmentBannerList::DePopulateBanners() {
    if (!populatedCount) {
        DebugLogHelper::LogError("Cannot DePopulate banners when they are not populated.");
        return;
    }
    const int count = *std::exchange(populatedCount, std::nullopt);
    // The looks are taken while the rows still show their content; after the loop below they would
    // describe cleared rows.
    shownLooks = RowLook::OfEach(std::span(banners.data(), std::min(count, Count(banners))));
    for (int index = 0; index < count && index < Count(banners); ++index) {
        banners[index]->DePopulate();
        banners[index]->SetActive(false);
    }
    // Without this, the next `ShowHighlightBanner` would deselect a row by an index of the old
    // list.
    highlightIndex.reset();
}

void UIRecruitmentBannerList::ShowHighlightBanner(int index) {
    if (index < 0 || index >= Count(banners)) {
        DebugLogHelper::LogError(
            fmt::format("Cannot ShowHighlightBanner() because the index {0} is out of range.", index));
        return;
    }
    // Turning the old row off before the new one on also covers a repeated index: the row goes
    // off, then on again, and ends up selected.
    if (highlightIndex && *highlightIndex < Count(banners))
        banners[*highlightIndex]->SetSelectedBanner(false);
    banners[index]->SetSelectedBanner(true);
    highlightIndex = index;
}

void UIRecruitmentBannerList::OnBannerClicked(std::optional<int> index) {
    if (!index) {
        DebugLogHelper::LogError("Cannot click on a banner that is not populated.");
        return;
    }
    EventBannerClicked(*index);
}

// ---- UIBannerArtInfo

void UIBannerArtInfo::Describe(Fields& fields) {
    fields("gachaInfos", gachaInfos);
}

void UIBannerArtInfo::OnCreated() {
    // Each box needs `Init` before its first fill, since that creates its sprite loader;
    // `OnDestroyed` pairs it with `Dispose`.
    for (const Ref<UIRecruitmentGachaInfo>& info : gachaInfos) {
        info->Init();
        info->EventInfoButtonClicked.Add(this, &UIBannerArtInfo::OnInfoClicked);
    }
}

void UIBannerArtInfo::OnDestroyed() {
    for (const Ref<UIRecruitmentGachaInfo>& info : gachaInfos) {
        if (!info)
            continue;
        info->EventInfoButtonClicked.Remove(this);
        info->Dispose();
    }
}

// Shows at most the box at `index` and hides the rest. With two boxes and index 1, box 0 is hidden
// and box 1 shows if the model has gacha info; an index beyond the boxes hides them all.
void UIBannerArtInfo::Populate(const UIRecruitmentGachaInfoModel& model, int index) {
    for (int slot = 0; slot < Count(gachaInfos); ++slot) {
        if (slot != index) {
            gachaInfos[slot]->SetActive(false);
            continue;
        }
        gachaInfos[slot]->SetActive(model.HasGachaInfo);
        gachaInfos[slot]->Populate(model);
    }
}

void UIBannerArtInfo::DePopulate() {
    for (const Ref<UIRecruitmentGachaInfo>& info : gachaInfos)
        info->DePopulate();
}

// ---- UIBannerArtHolder

void UIBannerArtHolder::OnCreated() {
    loader.Init(GetTransform());
}

void UIBannerArtHolder::OnDestroyed() {
    // `ClearAll` releases through the loader, so it has to come before the loader's own disposal.
    ClearAll();
    loader.Dispose();
}

// Returns true when a new load was started. For a name the loader already knows it returns false
// and does not call `callback`, so a caller must not wait for it then.
bool UIBannerArtHolder::LoadAsset(const std::string& bannerArtName, Callback<> callback) {
    if (loader.IsAssetInstanceReferenceExist(bannerArtName))
        return false;
    loadIds.push_back(loader.LoadAssetInstance(
        bannerArtName, Bind(this, [this, bannerArtName, callback] { OnArtLoaded(bannerArtName, callback); })));
    return true;
}

void UIBannerArtHolder::OnArtLoaded(const std::string& bannerArtName, const Callback<>& callback) {
    if (const Ref<UIBannerArtInfo> info = loader.TryGetComponentByName<UIBannerArtInfo>(bannerArtName)) {
        // Loaded art stays hidden until a fill asks for it.
        info->SetActive(false);
        info->EventInfoButtonClicked.Add(this, &UIBannerArtHolder::OnInfoClicked);
        artInfos[bannerArtName] = info;
    }
    if (const PopulateRequest* request = waitingRequests.TryGet(bannerArtName)) {
        // The request is copied because erasing the entry would leave the pointer dangling. It is
        // erased before the fill, so it is not applied a second time.
        const PopulateRequest waiting = *request;
        waitingRequests.erase(bannerArtName);
        Populate(bannerArtName, waiting.infoIndex, waiting.model);
    }
    // Runs last, when the art is registered and a waiting fill has been applied.
    callback();
}

// True only between the start of a load and its end. A name that was not requested is not loading,
// so `Populate` reports an error for it instead of waiting.
bool UIBannerArtHolder::IsLoading(const std::string& bannerArtName) const {
    return loader.IsAssetInstanceReferenceExist(bannerArtName) && !loader.IsAssetInstanceLoadDone(bannerArtName);
}

void UIBannerArtHolder::Populate(const std::string& bannerArtName, int infoIndex,
                                 const UIRecruitmentGachaInfoModel& model) {
    if (IsLoading(bannerArtName)) {
        // One request is kept per art name, so the latest fill replaces an earlier one that still
        // waits.
        waitingRequests[bannerArtName] = {infoIndex, model};
        return;
    }
    const Ref<UIBannerArtInfo>* info = artInfos.TryGet(bannerArtName);
    if (!info || !*info) {
        DebugLogHelper::LogError("Fail to get component even if the asset instance is fully loaded.", HOLDER_CHANNEL);
        return;
    }
    (*info)->SetActive(true);
    (*info)->Populate(model, infoIndex);
}

void UIBannerArtHolder::DePopulate(const std::string& bannerArtName) {
    if (bannerArtName.empty() || !loader.IsAssetInstanceReferenceExist(bannerArtName))
        return;
    if (IsLoading(bannerArtName)) {
        // Dropping the request is enough, as the art is hidden when it arrives and no fill is left
        // to show it.
        waitingRequests.erase(bannerArtName);
        return;
    }
    const Ref<UIBannerArtInfo>* info = artInfos.TryGet(bannerArtName);
    if (!info || !*info) {
        DebugLogHelper::LogError("Fail to get component even if the asset instance is fully loaded.", HOLDER_CHANNEL);
        return;
    }
    (*info)->DePopulate();
    (*info)->SetActive(false);
}

void UIBannerArtHolder::ClearAll() {
    waitingRequests.clear();
    // Presses are unhooked while the instances are still held, before the loop below releases
    // them.
    for (const auto& [name, info] : artInfos)
        if (info)
            info->EventInfoButtonClicked.Remove(this);
    artInfos.clear();
    for (const Guid& id : std::exchange(loadIds, {}))
        loader.ReleaseAssetInstance(id);
}

// ---- UIBaseRecruitmentBanner

void UIBaseRecruitmentBanner::Describe(Fields& fields) {
    fields("bannerArtHolder", bannerArtHolder);
    fields("rollButtons", rollButtons);
    fields("guaranteePrefixText", guaranteePrefixText);
    fields("guaranteeCountDownText", guaranteeCountDownText);
    fields("guaranteeSuffixText", guaranteeSuffixText);
    fields("guaranteeCountText", guaranteeCountText);
    fields("guaranteeSlider", guaranteeSlider);
    fields("guaranteeParent", guaranteeParent);
}

void UIBaseRecruitmentBanner::Subscribe() {
    bannerArtHolder->EventInfoButtonClicked.Add(this, &UIBaseRecruitmentBanner::OnGachaInfoClicked);
    for (const Ref<UIRecruitmentRollButton>& button : rollButtons)
        button->EventRollButtonClicked.Add(this, &UIBaseRecruitmentBanner::OnRollClicked);
}

void UIBaseRecruitmentBanner::Unsubscribe() {
    if (bannerArtHolder)
        bannerArtHolder->EventInfoButtonClicked.Remove(this);
    for (const Ref<UIRecruitmentRollButton>& button : rollButtons)
        if (button)
            button->EventRollButtonClicked.Remove(this);
}

void UIBaseRecruitmentBanner::Populate(const UIBaseRecruitmentBannerModel& model) {
    if (isPopulated)
        DePopulate();
    isPopulated = true;
    // Buttons start hidden, so one without a model in this fill does not remain visible from the
    // last one.
    for (const Ref<UIRecruitmentRollButton>& button : rollButtons)
        button->SetActive(false);
    for (const UIRecruitmentRollButtonModel& buttonModel : model.RollButtons) {
        // Position 1 goes to slot 1 and position 2 to slot 0; another position is logged and also
        // takes slot 0.
        int slot = 0;
        if (buttonModel.ButtonPos == 1)
            slot = 1;
        else if (buttonModel.ButtonPos != 2)
            DebugLogHelper::LogError(
                fmt::format("Invalid button position: {0}. Returning first button.", buttonModel.ButtonPos));
        // With a single button both positions land in slot 0, and the later model is filled over
        // the earlier. With no buttons the slot becomes -1 and the loop ends.
        slot = std::min(slot, Count(rollButtons) - 1);
        if (slot < 0)
            break;
        rollButtons[slot]->SetActive(true);
        rollButtons[slot]->Populate(buttonModel);
    }
    // The name is remembered because `DePopulate` gets no model and needs it to find the art.
    populatedArtName = model.BannerArtAssetName;
    // More featured nodes than the limit move the box to the right slot; a count equal to the
    // limit still uses the left.
    const int infoIndex = Count(model.DetailBlock.DetailNodes) > DISPLAY_LEFT_GACHA_INFO_COUNT ? GACHA_INFO_RIGHT_INDEX
                                                                                               : GACHA_INFO_LEFT_INDEX;
    bannerArtHolder->Populate(populatedArtName, infoIndex, model.GachaInfo);
    LocalizationHelper::SetLocalizedText(guaranteePrefixText,
                                         LocalizationKeys::Recruitment::Banner::GUARANTEE_IN_PREFIX);
    LocalizationHelper::SetLocalizedText(guaranteeSuffixText,
                                         LocalizationKeys::Recruitment::Banner::GUARANTEE_IN_SUFFIX);
    guaranteeParent->SetActive(model.IsGuaranteeActive);
    if (model.IsGuaranteeActive) {
        // With 30 of 80, the texts read "30/80" and "50", and the slider stands at 0.375. The
        // casts below keep the division from dropping the fraction.
        guaranteeCountText->SetText(fmt::format("{0}/{1}", model.GuaranteeCount, model.TotalGuarantee));
        guaranteeCountDownText->SetText(std::to_string(model.TotalGuarantee - model.GuaranteeCount));
        guaranteeSlider->SetValueWithoutNotify(float(model.GuaranteeCount) / float(model.TotalGuarantee));
    }
    SetActive(true);
}

void UIBaseRecruitmentBanner::DePopulate() {
    if (!isPopulated)
        return;
    SetActive(false);
    for (const Ref<UIRecruitmentRollButton>& button : rollButtons)
        button->DePopulate();
    // If the art is still loading, this cancels the waiting fill instead of hiding the art.
    bannerArtHolder->DePopulate(populatedArtName);
    populatedArtName.clear();
    isPopulated = false;
}

// ---- UIRecruitmentMainBanner

void UIRecruitmentMainBanner::Describe(Fields& fields) {
    UIBaseRecruitmentBanner::Describe(fields);
    fields("detailBlock", detailBlock);
    fields("eventTag", eventTag);
    fields("lightBar", lightBar);
    fields("unlockConditionParent", unlockConditionParent);
    fields("unlockConditionText", unlockConditionText);
}

void UIRecruitmentMainBanner::Subscribe() {
    UIBaseRecruitmentBanner::Subscribe();
    detailBlock->EventCharacterInfoButtonClicked.Add(this, &UIRecruitmentMainBanner::OnDetailCharacterClicked);
    detailBlock->EventDetailButtonClicked.Add(this, &UIRecruitmentMainBanner::OnDetailClicked);
}

void UIRecruitmentMainBanner::Unsubscribe() {
    if (detailBlock) {
        detailBlock->EventCharacterInfoButtonClicked.Remove(this);
        detailBlock->EventDetailButtonClicked.Remove(this);
    }
    UIBaseRecruitmentBanner::Unsubscribe();
}

void UIRecruitmentMainBanner::Populate(const UIBaseRecruitmentBannerModel& model) {
    UIBaseRecruitmentBanner::Populate(model);
    // The cast is unchecked and relies on the caller; `UIRecruitMainPanel::PopulateBanner` tests
    // the type before it calls.
    const auto& banner = static_cast<const UIRecruitmentMainBannerModel&>(model);
    detailBlock->Populate(banner.DetailBlock);
    eventTag->SetActive(banner.IsTagEventActive);
    lightBar->SetActive(banner.IsTagEventActive);
    unlockConditionParent->SetActive(banner.IsUnlockConditionActive);
    if (!banner.LocalizedUnlockConditionTextKey.empty())
        LocalizationHelper::SetLocalizedText(unlockConditionText, banner.LocalizedUnlockConditionTextKey);
}

void UIRecruitmentMainBanner::DePopulate() {
    if (!IsPopulated())
        return;
    detailBlock->DePopulate();
    eventTag->SetActive(false);
    lightBar->SetActive(false);
    // The base call comes last, since it hides the whole banner and ends the populated state that
    // guards this method.
    UIBaseRecruitmentBanner::DePopulate();
}

// ---- UIRecruitmentBeginnerBanner

void UIRecruitmentBeginnerBanner::Describe(Fields& fields) {
    UIBaseRecruitmentBanner::Describe(fields);
    fields("detailBlock", detailBlock);
    fields("changeCadetButton", changeCadetButton);
    fields("changeCadetButtonText", changeCadetButtonText);
    fields("selectedCharacterIcon", selectedCharacterIcon);
}

void UIRecruitmentBeginnerBanner::OnCreated() {
    EnsureIconLoader();
    UIBaseRecruitmentBanner::OnCreated();
}

// The banner may be filled before it was first switched on, which is when it is created.
void UIRecruitmentBeginnerBanner::EnsureIconLoader() {
    if (!iconLoader)
        iconLoader = MakeOwned<UISimpleAtlasSpriteLoader>(selectedCharacterIcon->GetSprite());
}

void UIRecruitmentBeginnerBanner::OnDestroyed() {
    UIBaseRecruitmentBanner::OnDestroyed();
    if (iconLoader)
        iconLoader->Dispose();
}

void UIRecruitmentBeginnerBanner::Subscribe() {
    UIBaseRecruitmentBanner::Subscribe();
    changeCadetButton->ButtonClicked.Add(this, &UIRecruitmentBeginnerBanner::OnChangeCadetClicked);
    detailBlock->EventDetailButtonClicked.Add(this, &UIRecruitmentBeginnerBanner::OnDetailClicked);
}

void UIRecruitmentBeginnerBanner::Unsubscribe() {
    if (changeCadetButton)
        changeCadetButton->ButtonClicked.Remove(this);
    if (detailBlock)
        detailBlock->EventDetailButtonClicked.Remove(this);
    UIBaseRecruitmentBanner::Unsubscribe();
}

void UIRecruitmentBeginnerBanner::Populate(const UIBaseRecruitmentBannerModel& model) {
    UIBaseRecruitmentBanner::Populate(model);
    const auto& banner = static_cast<const UIRecruitmentBeginnerBannerModel&>(model);
    detailBlock->Populate(banner.DetailBlock);
    LocalizationHelper::SetLocalizedText(changeCadetButtonText,
                                         LocalizationKeys::Recruitment::Banner::CHANGE_CADET_BUTTON);
    EnsureIconLoader();
    // Both names are needed for a load; if either is empty, nothing is loaded here.
    if (!banner.AtlasCharacterIcon.empty() && !banner.SpriteCharacterIcon.empty())
        iconLoader->LoadSprite(selectedCharacterIcon.Get(), banner.AtlasCharacterIcon, banner.SpriteCharacterIcon);
}

void UIRecruitmentBeginnerBanner::DePopulate() {
    if (!IsPopulated())
        return;
    detailBlock->DePopulate();
    EnsureIconLoader();
    iconLoader->UnloadAll();
    UIBaseRecruitmentBanner::DePopulate();
}

// ---- UIRecruitMainPanel

void UIRecruitMainPanel::Describe(Fields& fields) {
    fields("bannerList", bannerList);
    fields("mainBanner", mainBanner);
    fields("beginnerBanner", beginnerBanner);
    fields("bannerArtHolder", bannerArtHolder);
}

void UIRecruitMainPanel::OnCreated() {
    bannerList->EventBannerClicked.Add(this, &UIRecruitMainPanel::OnBannerClicked);
    // Both banners share the roll and detail handlers, while the cadet change is wired to the
    // beginner banner alone.
    mainBanner->EventRollButtonClicked.Add(this, &UIRecruitMainPanel::OnRollClicked);
    mainBanner->EventDetailCharacterButtonClicked.Add(this, &UIRecruitMainPanel::OnDetailCharacterClicked);
    mainBanner->EventGachaInfoButtonClicked.Add(this, &UIRecruitMainPanel::OnGachaInfoClicked);
    mainBanner->EventDetailButtonClicked.Add(this, &UIRecruitMainPanel::OnDetailClicked);
    beginnerBanner->EventChangeCadetButtonClicked.Add(this, &UIRecruitMainPanel::OnChangeCadetClicked);
    beginnerBanner->EventRollButtonClicked.Add(this, &UIRecruitMainPanel::OnRollClicked);
    beginnerBanner->EventDetailButtonClicked.Add(this, &UIRecruitMainPanel::OnDetailClicked);
}

void UIRecruitMainPanel::OnDestroyed() {
    if (bannerList)
        bannerList->EventBannerClicked.Remove(this);
    if (mainBanner) {
        mainBanner->EventRollButtonClicked.Remove(this);
        mainBanner->EventDetailCharacterButtonClicked.Remove(this);
        mainBanner->EventGachaInfoButtonClicked.Remove(this);
        mainBanner->EventDetailButtonClicked.Remove(this);
    }
    if (beginnerBanner) {
        beginnerBanner->EventChangeCadetButtonClicked.Remove(this);
        beginnerBanner->EventRollButtonClicked.Remove(this);
        beginnerBanner->EventDetailButtonClicked.Remove(this);
    }
}

void UIRecruitMainPanel::PopulateBannerList(const UIRecruitmentBannerListModel& model) {
    if (isBannerListPopulated)
        DePopulateBannerList();
    isBannerListPopulated = true;
    bannerList->Populate(model);
}

void UIRecruitMainPanel::DePopulateBannerList() {
    if (!isBannerListPopulated)
        return;
    // The list logs an error when it is cleared while empty, so its own state is asked first.
    if (bannerList->IsPopulated())
        bannerList->DePopulate();
    isBannerListPopulated = false;
}

void UIRecruitMainPanel::ShowHighlightBanner(int index) {
    // Without a filled list the request is dropped silently and does not reach the list's range
    // check.
    if (bannerList->IsPopulated())
        bannerList->ShowHighlightBanner(index);
}

void UIRecruitMainPanel::PopulateBanner(const UIBaseRecruitmentBannerModel& model) {
    if (isBannerPopulated)
        DePopulateBanner();
    isBannerPopulated = true;
    // The model's dynamic type picks the banner. An unknown type is logged and fills neither, yet
    // the panel still counts as populated; the next clearing then finds both banners empty and
    // just resets the flag.
    if (dynamic_cast<const UIRecruitmentMainBannerModel*>(&model))
        mainBanner->Populate(model);
    else if (dynamic_cast<const UIRecruitmentBeginnerBannerModel*>(&model))
        beginnerBanner->Populate(model);
    else
        DebugLogHelper::LogError(
            fmt::format("[UIRecruitMainPanel] Unknown model type: {0} to populate banner.", typeid(model).name()));
}

void UIRecruitMainPanel::DePopulateBanner() {
    if (!isBannerPopulated)
        return;
    // The panel does not record which banner it filled, so it clears both; the one that holds
    // nothing returns at once.
    mainBanner->DePopulate();
    beginnerBanner->DePopulate();
    isBannerPopulated = false;
}

// ---- UIRecruitmentCanvas

void UIRecruitmentCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("recruitMainPanel", recruitMainPanel);
}

} // namespace pellinor
