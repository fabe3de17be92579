/*
 * Reveals recruited cadets one at a time, and sums up a single draw. Display copies the cadets and
 * starts a routine that preloads splash art into a ring of slots, waits for the rarity's opening
 * and then for the art, and fills the info panels. The next button runs that routine again for the
 * following cadet, while a single cadet may get a second routine that waits for its preview
 * animation. The two routines meet in the flag that says the cadet is shown. Init must come before
 * Display, as it hands over the slots, openings and overlays the routine uses.
 */
#include "game/recruitment/widgets/ui_recruitment_result_character.h"

#include "engine/animation/animator.h"
#include "game/foundation/logging.h"
#include "game/recruitment/widgets/ui_recruitment_character_splash_art.h"

namespace pellinor {
namespace {

constexpr Logger LOG("");

} // namespace

REGISTER_COMPONENT(UIRecruitmentResultOpeningCharacter);
REGISTER_COMPONENT(UIRecruitmentResultCharacter);
REGISTER_COMPONENT(UIRecruitmentResultSingleSummary);

// ---- UIRecruitmentResultOpeningCharacter

void UIRecruitmentResultOpeningCharacter::Describe(Fields& fields) {
    fields("animator", animator);
    fields.Optional("skipButton", skipButton);
    fields.Optional("roleImage", roleImage);
}

void UIRecruitmentResultOpeningCharacter::Init() {
    // The flag keeps a second Init from subscribing twice, and Dispose clears it so that the
    // opening can be set up again.
    if (skipButton && !isSubscribed) {
        skipButton->ButtonClicked.Add(this, &UIRecruitmentResultOpeningCharacter::OnSkipClicked);
        isSubscribed = true;
    }
}

void UIRecruitmentResultOpeningCharacter::Dispose() {
    openingRoutine.Stop();
    if (skipButton && isSubscribed)
        skipButton->ButtonClicked.Remove(this);
    isSubscribed = false;
    spriteLoader.Dispose();
}

void UIRecruitmentResultOpeningCharacter::Populate(const std::string& roleAtlas, const std::string& roleSprite) {
    if (!roleImage)
        return;
    // An empty sprite name hides the image, so that a role shown for an earlier cadet does not
    // stay in this one's opening.
    roleImage->GetSceneObject()->SetActive(!roleSprite.empty());
    if (!roleSprite.empty())
        spriteLoader.LoadSprite(roleImage, roleAtlas, roleSprite);
}

void UIRecruitmentResultOpeningCharacter::Show() {
    // Cleared before the routine starts: the reveal polls this flag, and a value left from the
    // last opening would let it go on at once.
    isOpeningFinished = false;
    SetActive(true);
    openingRoutine.Restart(OpeningRoutine());
}

Routine UIRecruitmentResultOpeningCharacter::OpeningRoutine() {
    if (animator) {
        // The state is awaited by name first, because the animator may still be in another state
        // whose time has already passed 1. A normalizedTime of 1 is one full run of the state.
        co_await WaitUntil([this] { return animator->CurrentState().IsName(stateOpening); });
        co_await WaitUntil([this] { return animator->CurrentState().normalizedTime >= 1; });
    }
    Finish();
}

void UIRecruitmentResultOpeningCharacter::Finish() {
    // The end of the routine, a skip and Hide all come through here, so a reveal waiting on the
    // flag is released however the opening ends.
    isOpeningFinished = true;
    SetActive(false);
}

void UIRecruitmentResultOpeningCharacter::Hide() {
    Finish();
}

void UIRecruitmentResultOpeningCharacter::OnSkipClicked() {
    openingRoutine.Stop();
    Finish();
}

// ---- UIRecruitmentResultCharacter

void UIRecruitmentResultCharacter::Describe(Fields& fields) {
    fields("fullShardInfo", fullShardInfo);
    fields("fullCharacterInfo", fullCharacterInfo);
    fields.Optional("skipButton", skipButton);
    fields.Optional("nextButton", nextButton);
    fields("animator", animator);
}

void UIRecruitmentResultCharacter::Init(Ref<SceneObject> container,
                                        std::vector<Ref<UIRecruitmentCharacterSplashArt>> slots,
                                        std::vector<Ref<UIRecruitmentResultOpeningCharacter>> openings,
                                        std::vector<Ref<SceneObject>> overlays) {
    characterContainer = std::move(container);
    splashArts = std::move(slots);
    openingCharacters = std::move(openings);
    backgroundRarityOverlays = std::move(overlays);
    fullShardInfo->Init();
    fullCharacterInfo->Init();
    for (const Ref<UIRecruitmentCharacterSplashArt>& slot : splashArts)
        slot->Init();
    for (const Ref<UIRecruitmentResultOpeningCharacter>& opening : openingCharacters)
        if (opening)
            opening->Init();
    if (skipButton)
        skipButton->ButtonClicked.Add(this, &UIRecruitmentResultCharacter::OnSkipClicked);
    if (nextButton)
        nextButton->ButtonClicked.Add(this, &UIRecruitmentResultCharacter::OnNextClicked);
}

void UIRecruitmentResultCharacter::Display(const UIRecruitmentResultCharacterModel& model, bool isAutoPreview) {
    if (model.RecruitedCharacters.empty()) {
        LOG.Error("[UIRecruitmentResultCharacter].Display : character model is empty");
        return;
    }
    // The reveal works on its own copy, so the caller's model need not outlive this call.
    characters = model.RecruitedCharacters;
    displayIndex = 0;
    preloadIndex = 0;
    isOnlyOneCharacter = characters.size() == 1;
    // Cleared before either routine starts: the preview waits for it, and a value left from an
    // earlier reveal would send it on before this cadet is shown.
    isCharacterShown = false;
    if (skipButton)
        skipButton->SetActive(!isOnlyOneCharacter);
    // A single cadet ends by itself, so it offers no next button either.
    if (nextButton)
        nextButton->SetActive(!isOnlyOneCharacter);
    if (isAutoPreview && isOnlyOneCharacter)
        previewRoutine.Restart(PreviewRoutine());
    HideAllSplashArts();
    displayRoutine.Restart(DisplayRoutine());
}

Ref<UIRecruitmentCharacterSplashArt> UIRecruitmentResultCharacter::SlotOf(int index) const {
    if (splashArts.empty())
        return nullptr;
    // Cadets share the slots in turn: with 3 slots, indices 0, 3 and 6 all use slot 0.
    return splashArts[static_cast<size_t>(index) % splashArts.size()];
}

Routine UIRecruitmentResultCharacter::DisplayRoutine() {
    const int count = Count(characters);
    // Preloading runs ahead by as many cadets as there are slots. With 3 slots and 10 cadets the
    // first pass loads 0, 1 and 2; after one press of next, displayIndex is 1 and only cadet 3 is
    // loaded, into slot 0, which cadet 0 has just left. A wider window would reuse a slot whose
    // cadet has not been shown yet.
    while (preloadIndex < Count(splashArts) + displayIndex && preloadIndex < count) {
        if (const Ref<UIRecruitmentCharacterSplashArt> slot = SlotOf(preloadIndex)) {
            const std::string& id = characters[static_cast<size_t>(preloadIndex)].CharacterId;
            // A cadet without game data has no art to wait for.
            if (!id.empty())
                slot->Preload(id, false);
        }
        ++preloadIndex;
    }
    // A copy, because the routine is suspended below and must not hold a reference into a list
    // that Dispose clears or Display replaces.
    const RecruitedCharacterModel current = characters[static_cast<size_t>(displayIndex)];
    const int rarity = current.CharacterInfo.CharacterRarity;
    // Rarity counts from 1 and the list from 0, so rarity 3 takes entry 2. A rarity outside the
    // list, or an empty entry, goes on without an opening.
    if (rarity >= 1 && rarity <= Count(openingCharacters))
        if (const Ref<UIRecruitmentResultOpeningCharacter> opening =
                openingCharacters[static_cast<size_t>(rarity - 1)]) {
            opening->Populate(current.RoleThumbnailAtlas, current.RoleThumbnailSprite);
            opening->Show();
            co_await WaitUntil([opening] { return opening->IsOpeningFinished(); });
        }
    const Ref<UIRecruitmentCharacterSplashArt> slot = SlotOf(displayIndex);
    if (slot && !current.CharacterId.empty())
        co_await WaitUntil([slot] { return slot->IsPreloadCompleted(); });
    fullCharacterInfo->Display(current.CharacterInfo);
    fullShardInfo->Display(current.ShardInfo);
    // Only the overlay of this rarity is on; a rarity of 0 compares with -1 and switches all of
    // them off.
    for (int index = 0; index < Count(backgroundRarityOverlays); ++index)
        if (const Ref<SceneObject>& overlay = backgroundRarityOverlays[static_cast<size_t>(index)])
            overlay->SetActive(index == rarity - 1);
    if (slot && !current.CharacterId.empty())
        slot->Show();
    isCharacterShown = true;
    SetActive(true);
    if (characterContainer)
        characterContainer->SetActive(true);
    EventDisplayPreviewCharacter();
}

Routine UIRecruitmentResultCharacter::PreviewRoutine() {
    if (!animator) {
        EndReveal();
        co_return;
    }
    // The preview plays once the cadet is shown, and the cadet stays on screen after it.
    co_await WaitUntil([this] { return isCharacterShown; });
    co_await WaitUntil([this] { return animator->CurrentState().IsName(statePreview); });
    co_await WaitUntil([this] { return animator->CurrentState().normalizedTime >= 1; });
    EventDisplayCharacterEnded();
}

void UIRecruitmentResultCharacter::OnNextClicked() {
    if (isOnlyOneCharacter || characters.empty())
        return;
    // The slot is looked up before displayIndex moves on, since afterwards it would be the next
    // cadet's.
    if (const Ref<UIRecruitmentCharacterSplashArt> slot = SlotOf(displayIndex))
        slot->Hide();
    ++displayIndex;
    if (displayIndex >= Count(characters))
        return FinishWithHiding();
    SetActive(false);
    if (characterContainer)
        characterContainer->SetActive(false);
    isCharacterShown = false;
    displayRoutine.Restart(DisplayRoutine());
}

void UIRecruitmentResultCharacter::HideAllSplashArts() {
    for (const Ref<UIRecruitmentCharacterSplashArt>& slot : splashArts)
        slot->Hide();
}

void UIRecruitmentResultCharacter::FinishWithHiding() {
    previewRoutine.Stop();
    EndReveal();
}

void UIRecruitmentResultCharacter::EndReveal() {
    displayRoutine.Stop();
    HideAllSplashArts();
    for (const Ref<UIRecruitmentResultOpeningCharacter>& opening : openingCharacters)
        if (opening)
            opening->Hide();
    Hide();
    // The event comes last, when art, openings and page are already hidden, so a listener can put
    // up the next view at once.
    EventDisplayCharacterEnded();
}

void UIRecruitmentResultCharacter::Hide() {
    SetActive(false);
    if (characterContainer)
        characterContainer->SetActive(false);
}

void UIRecruitmentResultCharacter::Dispose() {
    if (skipButton)
        skipButton->ButtonClicked.Remove(this);
    if (nextButton)
        nextButton->ButtonClicked.Remove(this);
    characters.clear();
    displayIndex = preloadIndex = 0;
    // Stopped before the slots and openings are disposed, because a routine that went on would
    // still use them.
    previewRoutine.Stop();
    displayRoutine.Stop();
    for (const Ref<UIRecruitmentCharacterSplashArt>& slot : splashArts)
        slot->Dispose();
    for (const Ref<UIRecruitmentResultOpeningCharacter>& opening : openingCharacters)
        if (opening)
            opening->Dispose();
    if (fullShardInfo)
        fullShardInfo->Dispose();
    if (fullCharacterInfo)
        fullCharacterInfo->Dispose();
    splashArts.clear();
    openingCharacters.clear();
    backgroundRarityOverlays.clear();
    characterContainer = nullptr;
}

// ---- UIRecruitmentResultSingleSummary

void UIRecruitmentResultSingleSummary::Describe(Fields& fields) {
    fields("fullShardInfo", fullShardInfo);
    fields("fullCharacterInfo", fullCharacterInfo);
    fields("shardNodeGroup", shardNodeGroup);
    fields("forsakenShardAmountText", forsakenShardAmountText);
}

void UIRecruitmentResultSingleSummary::Init(Ref<UIRecruitmentCharacterSplashArt> slot) {
    splashArt = std::move(slot);
    if (splashArt)
        splashArt->Init();
    fullShardInfo->Init();
    fullCharacterInfo->Init();
}

void UIRecruitmentResultSingleSummary::Dispose() {
    if (splashArt)
        splashArt->Dispose();
    splashArt = nullptr;
    if (fullShardInfo)
        fullShardInfo->Dispose();
    if (fullCharacterInfo)
        fullCharacterInfo->Dispose();
}

void UIRecruitmentResultSingleSummary::Display(const UIRecruitmentResultSummaryModel& model) {
    if (model.RecruitedCharacters.empty()) {
        LOG.Error("[UIRecruitmentResultSingleSummary].Display : character model is empty");
        return;
    }
    const RecruitedCharacterModel& character = model.RecruitedCharacters.front();
    // The reveal passes false and calls Show itself once the art is loaded; here true is passed
    // and no Show call follows.
    if (splashArt && !character.CharacterId.empty())
        splashArt->Preload(character.CharacterId, true);
    fullCharacterInfo->Display(character.CharacterInfo);
    fullShardInfo->Display(character.ShardInfo);
    forsakenShardAmountText->SetText(std::to_string(model.TotalForsakenShardAmount));
    // Both conditions must hold: with the flag set and a total of 0 the group stays hidden.
    shardNodeGroup->SetActive(model.IsShardNodeGroupActive && model.TotalForsakenShardAmount > 0);
    SetActive(true);
}

void UIRecruitmentResultSingleSummary::Hide() {
    if (splashArt)
        splashArt->Hide();
    SetActive(false);
}

} // namespace pellinor
