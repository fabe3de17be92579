/*
 * Shows copies of three characters' flash skill cards over the battle screen, with drag guides and
 * an aim path, and keeps them in step with the real cards. The visualizer loads the overlay canvas
 * first and the panel second, then forwards its calls to the panel. The panel fills each slot with
 * a character's pictures, and FollowBattleCards ties a slot to the battle card with the same
 * character id. From then on the slot mirrors that card on each late update while it is active.
 * Places are compared in screen space and converted into the parent of the piece being moved, so
 * copy and card need not share a parent.
 */
#include "game/tutorial/ui/tutorial_flash_cross_skill_visualizer.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component.h"
#include "game/combat/presentation/widgets/ui_character_flash_skill_panel.h"
#include "game/combat/presentation/widgets/ui_post_combat_panel.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/text_style_utilities.h"

namespace pellinor {

namespace {

std::string_view StateName(TutorialFlashCrossSkillVisualizer::State state) {
    switch (state) {
    case TutorialFlashCrossSkillVisualizer::State::None: return "None";
    case TutorialFlashCrossSkillVisualizer::State::LoadingCanvas: return "LoadingCanvas";
    case TutorialFlashCrossSkillVisualizer::State::LoadingPanel: return "LoadingPanel";
    default: return "Loaded";
    }
}

} // namespace

REGISTER_COMPONENT(UITutorialFlashSkillSlot);
REGISTER_COMPONENT(UITutorialCombatFlashCrossSkill);

void UITutorialFlashSkillSlot::Describe(Fields& fields) {
    fields("portrait", portrait);
    fields("gaugeHolder", gaugeHolder);
    fields("bondBadge", bondBadge);
}

// The same pictures as the battle screen's own card: the flash skill's battle portrait, and its skill icon at the
// skill quality that the character fights with, in the gauge that the battle screen gives the character's element.
void UITutorialFlashSkillSlot::Fill(const GameDataManager& gameData, std::string_view characterId) {
    // Starting from an empty slot keeps a second Fill from leaving two gauges under the holder.
    Dispose();
    const Shared<FlashSkillData> flash = gameData.TryGetFlashSkillDataByCharacterId(
        characterId, CharacterHelper::GetSkillQuality(characterId, CharacterSkillTypeEnum::Flash));
    const Shared<BaseCharacterData> data = gameData.TryGetCharacterData(characterId);
    const Shared<PlayableCharacterAssetData> asset = gameData.TryGetPlayableCharacterAssetData(characterId);
    // Only the first element chooses the gauge's shape; a missing record or an empty list counts
    // as NONE and is refused below.
    const ElementTypeEnum element =
        !data || data->ElementTypes.empty() ? ElementTypeEnum::NONE : data->ElementTypes.front();
    // All three records and an element are needed before anything is drawn. On failure characterID
    // stays empty, as Dispose left it.
    if (!flash || !data || !asset || element == ElementTypeEnum::NONE) {
        Logger().On(LogChannel::All).Error("UITutorialFlashSkillSlot| Fill: no card for character {}", characterId);
        return;
    }
    characterID = std::string(characterId);
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    spriteLoader->LoadSprite(portrait.Get(), flash->CombatAtlasName, flash->CombatIconName);
    const Ref<SceneObject> shape = Instantiate(element->GameplayDiaBgAssetName, gaugeHolder->GetTransform());
    gauge = shape ? shape->GetComponent<UISkillGaugeIcon>() : nullptr;
    if (!gauge)
        return;
    BaseUIGameplayCharacterIconParams params;
    params.FlashSkillAtlasName = asset->SkillIconAtlas;
    params.FlashSKillSpriteName = flash->SkillIconName;
    gauge->Init(params);
    // Until it follows a card, the copy shows the skill as ready, as the lessons show it.
    gauge->UpdateEnergy(1, 1);
}

// Null until Fill has built a gauge, and null again after Dispose.
Ref<Image> UITutorialFlashSkillSlot::SkillIcon() const {
    return gauge ? gauge->SkillIndicatorIcon() : nullptr;
}

// Mirrors at once, so the copy is in place without waiting for the next late update. A null bond
// hides the badge; a null card leaves the copy where it last stood.
void UITutorialFlashSkillSlot::Follow(Ref<UICharacterFlashSkill> battleCard, Ref<UIGameplayBond> pairBond) {
    card = std::move(battleCard);
    bond = std::move(pairBond);
    Mirror();
}

void UITutorialFlashSkillSlot::OnLateUpdate() {
    // The row slides in and the screen may change its shape while the lesson waits: the copy keeps to the card.
    if (GetSceneObject()->IsActiveInHierarchy())
        KeepToCard();
}

// Called from the slot's own late update and from the panel's StandGuideOver, so the guides do not
// depend on which component updates first. A second call in the same frame finds the places
// already right and moves nothing.
void UITutorialFlashSkillSlot::KeepToCard() {
    if (card)
        Mirror();
}

namespace {

/// Sets the piece's place and size, within its parent, to cover this rectangle of the screen.
void PlaceOver(RectTransform& piece, const Rect& screen) {
    const auto* parent = dynamic_cast<const RectTransform*>(piece.Parent());
    const std::optional<Vector2> low = parent ? parent->TryScreenToLocal(screen.Min()) : std::nullopt;
    const std::optional<Vector2> high = parent ? parent->TryScreenToLocal(screen.Max()) : std::nullopt;
    // When either corner cannot be converted, the piece keeps its old place and size.
    if (!low || !high)
        return;
    // With both anchors and the pivot in the middle, the size delta is the full size and the
    // anchored position is the offset between the two centres.
    const Vector2 middle{0.5f, 0.5f};
    if (piece.AnchorMin() != middle || piece.AnchorMax() != middle)
        piece.SetAnchors(middle, middle);
    if (piece.Pivot() != middle)
        piece.SetPivot(middle);
    // Local corners (100, 40) and (300, 140) in a parent centred on (50, 20) give the position
    // (150, 70) and the size (200, 100). The absolute value keeps the size positive should the
    // conversion swap the corners.
    const Vector2 position = (*low + *high) / 2.f - parent->GetRect().Center(), size = glm::abs(*high - *low);
    constexpr float CLOSE = 0.01f;
    // Differences up to 0.01 units are ignored here and below, so a card at rest causes no writes
    // frame after frame.
    if (glm::any(glm::greaterThan(glm::abs(piece.AnchoredPosition() - position), Vector2(CLOSE))))
        piece.SetAnchoredPosition(position);
    if (glm::any(glm::greaterThan(glm::abs(piece.SizeDelta() - size), Vector2(CLOSE))))
        piece.SetSizeDelta(size);
}

/// Sets the piece's place within its parent so that its foot, the middle of its bottom edge, stands `lift` above the
/// middle of this rectangle's top edge on the screen; its size and turn are kept.
void StandAbove(RectTransform& piece, const Rect& screen, float lift) {
    const auto* parent = dynamic_cast<const RectTransform*>(piece.Parent());
    const std::optional<Vector2> top =
        parent ? parent->TryScreenToLocal(Vector2(screen.Center().x, screen.YMax())) : std::nullopt;
    if (!top)
        return;
    const Vector2 middle{0.5f, 0.5f};
    if (piece.AnchorMin() != middle || piece.AnchorMax() != middle)
        piece.SetAnchors(middle, middle);
    const Vector2 size = piece.SizeDelta(), pivot = piece.Pivot();
    // The pivot is placed so that the foot lands right. A piece of 80 by 120 with a central pivot
    // and a lift of 10 has its pivot 70 above the edge (10 + 60), hence its foot 10 above it. With
    // pivot.x at 0 the pivot goes 40 to the left, which still centres the foot.
    const Vector2 position =
        *top + Vector2(size.x * (pivot.x - 0.5f), lift + size.y * pivot.y) - parent->GetRect().Center();
    constexpr float CLOSE = 0.01f;
    if (glm::any(glm::greaterThan(glm::abs(piece.AnchoredPosition() - position), Vector2(CLOSE))))
        piece.SetAnchoredPosition(position);
}

} // namespace

void UITutorialFlashSkillSlot::Mirror() {
    auto* mine = RectTransform::Of(GetSceneObject());
    const auto* real = card ? RectTransform::Of(card->GetSceneObject()) : nullptr;
    if (!mine || !real)
        return;
    const Rect cardRect = real->ScreenRect();
    PlaceOver(*mine, cardRect);
    const auto* realHolder = dynamic_cast<const RectTransform*>(card->FlashSkillParentTransform());
    // The holder is fitted to the real holder's own rectangle, so the gauge matches even where the
    // two cards are laid out differently inside.
    if (auto* holder = RectTransform::Of(gaugeHolder.Get()); holder && realHolder)
        PlaceOver(*holder, realHolder->ScreenRect());
    // Without a gauge under the real holder the copy keeps its last look, which is the ready state
    // from Fill if it has never followed one.
    if (const Ref<UISkillGaugeIcon> realGauge =
            realHolder ? realHolder->GetSceneObject()->GetComponentInChildren<UISkillGaugeIcon>() : nullptr;
        gauge && realGauge)
        gauge->ShowAs(*realGauge);
    // The badge of the pair is copied where it lies on this card.
    const auto* realBadge = bond ? RectTransform::Of(bond->GetSceneObject()) : nullptr;
    // Two neighbouring cards share one bond, so both copies receive it; the overlap decides which
    // of them draws the badge. A hidden badge is drawn on neither.
    const bool isBadgeOnCard =
        realBadge && bond->GetSceneObject()->IsActiveInHierarchy() && realBadge->ScreenRect().Overlaps(cardRect);
    if (!bondBadge)
        return;
    if (bondBadge->GetSceneObject()->IsActiveSelf() != isBadgeOnCard)
        bondBadge->GetSceneObject()->SetActive(isBadgeOnCard);
    if (!isBadgeOnCard)
        return;
    // Both flags are compared because a badge not yet set may be neither. For a rival pair
    // IsFriend would already agree at false, and only the IsRival test makes SetBond run.
    if (const bool isFriend = bond->IsFriend(); bondBadge->IsFriend() != isFriend || bondBadge->IsRival() != !isFriend)
        bondBadge->SetBond(isFriend);
    if (auto* badge = RectTransform::Of(bondBadge->GetSceneObject()))
        PlaceOver(*badge, realBadge->ScreenRect());
}

// Also serves as the reset at the start of Fill, and has no effect on a slot that is already
// empty. The gauge is disposed before the object that carries it is destroyed.
void UITutorialFlashSkillSlot::Dispose() {
    if (gauge) {
        gauge->Dispose();
        Destroy(gauge->GetSceneObject());
    }
    gauge = nullptr;
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    card = nullptr;
    bond = nullptr;
    characterID.clear();
}

// Hiding comes before the data check, so the panel starts hidden even without game data; the slots
// are then left unfilled.
void UITutorialCombatFlashCrossSkill::Init(const GameDataManager* gameData) {
    HideAll();
    if (!gameData)
        return;
    for (const auto& [slot, characterId] : {std::pair{ashfordCharacterSlot, ASHFORD_CHARACTER_ID},
                                            {vistamariaCharacterSlot, VISTAMARIA_CHARACTER_ID},
                                            {rosettaCharacterSlot, ROSETTA_CHARACTER_ID}})
        if (const Ref<UITutorialFlashSkillSlot> copy = CopyIn(slot))
            copy->Fill(*gameData, characterId);
}

// Can be called again to tie the copies to a new row of cards. A slot whose character is not in
// the row keeps what it followed before.
void UITutorialCombatFlashCrossSkill::FollowBattleCards(const UICharacterFlashSkillPanel& cards) {
    const std::vector<Ref<UICharacterFlashSkill>>& row = cards.FlashSkills();
    const std::vector<Ref<UIGameplayBond>>& bonds = cards.Bonds();
    for (const Ref<SceneObject>& slot : {ashfordCharacterSlot, vistamariaCharacterSlot, rosettaCharacterSlot}) {
        const Ref<UITutorialFlashSkillSlot> copy = CopyIn(slot);
        if (!copy)
            continue;
        const auto place = std::ranges::find_if(row, [&](const Ref<UICharacterFlashSkill>& card) {
            return card && card->CharacterID() == copy->CharacterID();
        });
        if (place == row.end())
            continue;
        // Cards are paired in row order: indexes 0 and 1 use bond 0, indexes 2 and 3 use bond 1.
        // Index 4 would ask for bond 2 and gets null when the panel has only two.
        const std::size_t pair = std::size_t(place - row.begin()) / 2;
        copy->Follow(*place, pair < bonds.size() ? bonds[pair] : nullptr);
    }
}

void UITutorialCombatFlashCrossSkill::Dispose() {
    HideAll();
    for (const Ref<SceneObject>& slot : {ashfordCharacterSlot, vistamariaCharacterSlot, rosettaCharacterSlot})
        if (const Ref<UITutorialFlashSkillSlot> copy = CopyIn(slot))
            copy->Dispose();
}

// Gives null both for an unset slot and for an object without the copy component, so callers test
// a single result.
Ref<UITutorialFlashSkillSlot> UITutorialCombatFlashCrossSkill::CopyIn(const Ref<SceneObject>& slot) {
    return slot ? slot->GetComponent<UITutorialFlashSkillSlot>() : nullptr;
}

void UITutorialCombatFlashCrossSkill::Describe(Fields& fields) {
    fields("ashfordCharacterSlot", ashfordCharacterSlot);
    fields("vistamariaCharacterSlot", vistamariaCharacterSlot);
    fields("rosettaCharacterSlot", rosettaCharacterSlot);
    fields("ashfordDragGuide", ashfordDragGuide);
    fields("vistamariaDragGuide", vistamariaDragGuide);
    fields("rosettaDragGuide", rosettaDragGuide);
    fields("rosettaAimTarget", rosettaAimTarget);
    fields("rosettaDragPath", rosettaDragPath);
    fields("fadeBlackBG", fadeBlackBG);
    fields.Optional("guideLift", guideLift);
}

void UITutorialCombatFlashCrossSkill::OnLateUpdate() {
    // The guides are placed before the path and the lean, because the lean is measured from where
    // Rosetta's guide stands on this frame.
    StandGuideOver(ashfordDragGuide, ashfordCharacterSlot);
    StandGuideOver(vistamariaDragGuide, vistamariaCharacterSlot);
    StandGuideOver(rosettaDragGuide, rosettaCharacterSlot);
    // The way from Rosetta's card to the mark, and her guide's lean, follow the card too.
    const auto* target =
        rosettaAimTarget && rosettaAimTarget->IsActiveSelf() ? RectTransform::Of(rosettaAimTarget.Get()) : nullptr;
    // The path is laid out in the space of the mark's parent. While the mark is hidden, neither
    // path nor lean is touched.
    if (const auto* area = target ? dynamic_cast<const RectTransform*>(target->Parent()) : nullptr) {
        SpanRosettaDragPath(*area);
        LeanRosettaDragGuideToTheMark();
    }
}

void UITutorialCombatFlashCrossSkill::StandGuideOver(const Ref<SceneObject>& guide,
                                                     const Ref<SceneObject>& slot) const {
    // A guide that is not active in the hierarchy is skipped, and takes its place on the first
    // late update after it is shown.
    auto* piece = guide && guide->IsActiveInHierarchy() ? RectTransform::Of(guide.Get()) : nullptr;
    const auto* under = slot ? RectTransform::Of(slot.Get()) : nullptr;
    if (!piece || !under)
        return;
    // The copy is brought to its card first, so that the guide keeps to where the card lies on this frame.
    if (const Ref<UITutorialFlashSkillSlot> copy = CopyIn(slot))
        copy->KeepToCard();
    // The lift is in the local units of the guide's parent, not in screen pixels.
    StandAbove(*piece, under->ScreenRect(), guideLift);
}

// Passing no point, or one that cannot be converted, ends the aim: mark and path are hidden and
// the guide stands upright again. With a point, the mark is moved first, since both the path and
// the lean read its screen rectangle.
void UITutorialCombatFlashCrossSkill::AimRosettaDragGuideAt(std::optional<Vector2> screenPoint) {
    auto* guide = RectTransform::Of(rosettaDragGuide.Get());
    auto* target = RectTransform::Of(rosettaAimTarget.Get());
    auto* area = target ? static_cast<RectTransform*>(target->Parent()) : nullptr;
    const std::optional<Vector2> local = screenPoint && area ? area->TryScreenToLocal(*screenPoint) : std::nullopt;
    rosettaAimTarget->SetActive(local.has_value());
    if (rosettaDragPath)
        rosettaDragPath->SetActive(local.has_value());
    if (guide)
        guide->SetLocalRotation(QUATERNION_IDENTITY);
    // A value here also proves that target and area are set, because the conversion ran through
    // them; the lines below rely on that.
    if (!local)
        return;
    target->SetAnchoredPosition(*local);
    StandGuideOver(rosettaDragGuide, rosettaCharacterSlot);
    SpanRosettaDragPath(*area);
    LeanRosettaDragGuideToTheMark();
}

// The guide's arrow leans from the slot towards the mark, turning about its middle.
void UITutorialCombatFlashCrossSkill::LeanRosettaDragGuideToTheMark() {
    auto* guide = RectTransform::Of(rosettaDragGuide.Get());
    const auto* target = RectTransform::Of(rosettaAimTarget.Get());
    if (!guide || !target)
        return;
    const Vector2 towards = target->ScreenRect().Center() - guide->LocalToScreen(guide->GetRect().Center());
    // Within one pixel of the guide's middle the mark gives no usable direction, so the last lean
    // is kept.
    if (glm::length(towards) <= 1)
        return;
    // The angle is counted from straight up. A mark directly above, (0, 100), gives 0 degrees; one
    // directly to the right, (100, 0), gives -90; one up and to the left, (-50, 50), gives 45.
    const Quaternion lean = AngleAxis(glm::degrees(std::atan2(-towards.x, towards.y)), VECTOR_FORWARD);
    // A quaternion and its negative are the same turn, hence the absolute value. Turns smaller
    // than about 0.06 degrees are not written.
    if (std::abs(glm::dot(lean, guide->LocalRotation())) < 1 - 1e-7f)
        guide->SetLocalRotation(lean);
}

// Sizes the path to the box around both the slot and the mark. A slot from (100, 50) to (200, 150)
// and a mark from (400, 300) to (440, 340) span (100, 50) to (440, 340) on the screen, which is
// then converted into the area's space.
void UITutorialCombatFlashCrossSkill::SpanRosettaDragPath(const RectTransform& area) {
    auto* path = RectTransform::Of(rosettaDragPath.Get());
    const auto* slot = RectTransform::Of(rosettaCharacterSlot.Get());
    const auto* target = RectTransform::Of(rosettaAimTarget.Get());
    if (!path || !slot || !target)
        return;
    const Rect from = slot->ScreenRect(), to = target->ScreenRect();
    const Vector2 low{std::min(from.x, to.x), std::min(from.y, to.y)};
    const Vector2 high{std::max(from.XMax(), to.XMax()), std::max(from.YMax(), to.YMax())};
    const std::optional<Vector2> a = area.TryScreenToLocal(low), b = area.TryScreenToLocal(high);
    if (!a || !b)
        return;
    path->SetAnchoredPosition((*a + *b) / 2.f);
    // The corners may come back swapped from the conversion, so the size is taken without its
    // sign.
    path->SetSizeDelta(glm::abs(*b - *a));
}

void UITutorialCombatFlashCrossSkill::HideAll() {
    Hide();
    for (const Ref<SceneObject>& piece :
         {ashfordCharacterSlot, ashfordDragGuide, vistamariaCharacterSlot, vistamariaDragGuide})
        if (piece)
            piece->SetActive(false);
    // The remembered requests are cleared too; otherwise the next SetCardAimed(false) would bring
    // back a guide asked for before the reset.
    isAshfordDragGuideAsked = isVistamariaDragGuideAsked = isCardAimed = false;
}

// The request is stored apart from what is drawn, so a guide asked for during an aim appears once
// the aim ends.
void UITutorialCombatFlashCrossSkill::SetActiveAshfordDragGuide(bool isActive) {
    isAshfordDragGuideAsked = isActive;
    ashfordDragGuide->SetActive(isActive && !isCardAimed);
}

void UITutorialCombatFlashCrossSkill::SetActiveVistamariaDragGuide(bool isActive) {
    isVistamariaDragGuideAsked = isActive;
    vistamariaDragGuide->SetActive(isActive && !isCardAimed);
}

// Hides both guides during an aim and then restores only those still asked for. If just Ashford's
// was requested, aiming hides it and letting go shows it again, while Vistamaria's stays hidden.
// Rosetta's guide is not affected.
void UITutorialCombatFlashCrossSkill::SetCardAimed(bool isAimed) {
    isCardAimed = isAimed;
    ashfordDragGuide->SetActive(isAshfordDragGuideAsked && !isCardAimed);
    vistamariaDragGuide->SetActive(isVistamariaDragGuideAsked && !isCardAimed);
}

void UITutorialCombatFlashCrossSkill::FadeInBlackBG() {
    if (fadeBlackBG)
        fadeBlackBG->FadeInBlackBG();
}

// True only once the background is fully opaque, so it is still false during the fade. A
// background without a canvas group counts as opaque as soon as it is active.
bool UITutorialCombatFlashCrossSkill::IsBlackBGShown() const {
    if (!fadeBlackBG || !fadeBlackBG->GetSceneObject()->IsActiveInHierarchy())
        return false;
    const Ref<CanvasGroup> fade = fadeBlackBG->GetComponent<CanvasGroup>();
    return !fade || fade->Alpha() >= 1;
}

void UITutorialCombatFlashCrossSkill::SetFadeBlackBGActive(bool isActive) {
    if (fadeBlackBG)
        fadeBlackBG->SetActive(isActive);
}

void TutorialFlashCrossSkillVisualizer::LogError(std::string_view message) const {
    Logger().On(LogChannel::All).Error("TutorialFlashCrossSkillVisualizer| {}", message);
}

void TutorialFlashCrossSkillVisualizer::Load() {
    if (currentState != State::None)
        return LogError(fmt::format("Load: Can't perform loading process in {} state.", StateName(currentState)));
    // Neither Unload nor Dispose clears this flag, so one visualizer starts its loading a single
    // time.
    if (hasLoadRoutines)
        return LogError("Load: Can't perform loading process due to loadCanvasRoutine is not null.");
    hasLoadRoutines = true;
    currentState = State::LoadingCanvas;
    // Both routines start together; the order of the pages comes from the panel routine waiting
    // for the canvas to be completed.
    canvasRoutine.Restart(LoadCanvasProcess());
    panelRoutine.Restart(LoadPanelProcess());
}

Routine TutorialFlashCrossSkillVisualizer::LoadCanvasProcess() {
    if (isLoadCanvasPageCalled) {
        LogError("LoadCanvasProcess: Same load process should not be called multiple times without unloading.");
        co_return;
    }
    isLoadCanvasPageCompleted = false;
    isLoadCanvasPageCalled = true;
    currentState = State::LoadingCanvas;
    mainCanvas.Load(UIPageEnum::TutorialOverlayCanvas,
                    Bind(this,
                         [this] {
                             // Init runs before the flag is raised, because the flag is what lets
                             // the panel start loading over this canvas.
                             mainCanvas->Init();
                             isLoadCanvasPageCompleted = true;
                         }),
                    Bind(this, [this] { LogError("LoadCanvasProcess: Canvas can not be null."); }));
    // The wait ends on failure as well as success, so LoadingPanel means only that the canvas
    // request is over.
    co_await WaitUntil([this] { return !mainCanvas.IsLoading(); });
    currentState = State::LoadingPanel;
}

// A canvas that never comes keeps this waiting until the visualizer is disposed.
Routine TutorialFlashCrossSkillVisualizer::LoadPanelProcess() {
    if (isLoadPanelPageCalled) {
        LogError("LoadPanelProcess: Same load process should not be called multiple times without unloading.");
        co_return;
    }
    isLoadPanelPageCalled = true;
    co_await WaitUntil([this] { return isLoadCanvasPageCompleted; });
    // The panel fills its slots from the game data held at this moment; with null it comes up with
    // empty slots.
    mainPanel.Load(UIPageEnum::TutorialFlashCrossSkillPanel, Bind(this, [this] { mainPanel->Init(gameData); }),
                   Bind(this, [this] { LogError("LoadPanelProcess: main panel can not be null."); }));
    co_await WaitUntil([this] { return !mainPanel.IsLoading(); });
    // Reached after a failed panel load too. Code that sees Loaded may still have no panel, which
    // is why the calls below check for it.
    currentState = State::Loaded;
}

void TutorialFlashCrossSkillVisualizer::Unload() {
    isLoadCanvasPageCalled = false;
    if (const Ref<UITutorialOverlayCanvas> canvas = mainCanvas.Get()) {
        // UpdateOverlayTouches may have let touches through, and the canvas is shared with other
        // tutorial pages, so blocking is turned back on before it is let go.
        canvas->SetBlackOverlayBlocksTouches(true);
        canvas->Dispose();
    }
    mainCanvas.Release();
    isLoadPanelPageCalled = false;
    mainPanel.DisposeAndRelease();
    currentState = State::None;
}

void TutorialFlashCrossSkillVisualizer::Dispose() {
    if (currentState != State::None)
        Unload();
    // Stopped whatever the state, because Unload returns to None without stopping the routines and
    // one may still be waiting.
    canvasRoutine.Stop();
    panelRoutine.Stop();
}

bool TutorialFlashCrossSkillVisualizer::HasPanel(std::string_view operation) const {
    if (!mainPanel)
        LogError(fmt::format("{}: missing panel", operation));
    return static_cast<bool>(mainPanel);
}

// Common path for the on/off calls: the panel's method is passed as a member pointer, and without
// a panel the call is dropped with an error under the operation's name.
void TutorialFlashCrossSkillVisualizer::OnPanel(std::string_view operation,
                                                void (UITutorialCombatFlashCrossSkill::*action)(bool), bool isActive) {
    if (HasPanel(operation))
        ((*mainPanel).*action)(isActive);
}

void TutorialFlashCrossSkillVisualizer::ShowPanel() {
    if (HasPanel("ShowPanel"))
        mainPanel->Show();
}

void TutorialFlashCrossSkillVisualizer::HidePanel() {
    if (HasPanel("HidePanel"))
        mainPanel->Hide();
}

// The slot is switched first, because the touch rule reads which slots are shown. Cards are looked
// up anew on each switch, so the copy ties itself to the row as it is now. The two other slot
// setters keep the same order.
void TutorialFlashCrossSkillVisualizer::SetActiveAshfordCharacterSlot(bool isActive) {
    OnPanel("SetActiveAshfordCharacterSlot", &UITutorialCombatFlashCrossSkill::SetActiveAshfordCharacterSlot, isActive);
    FollowBattleCards();
    UpdateOverlayTouches();
}

void TutorialFlashCrossSkillVisualizer::SetActiveAshfordDragGuide(bool isActive) {
    OnPanel("SetActiveAshfordDragGuide", &UITutorialCombatFlashCrossSkill::SetActiveAshfordDragGuide, isActive);
}

void TutorialFlashCrossSkillVisualizer::SetActiveVistamariaCharacterSlot(bool isActive) {
    OnPanel("SetActiveVistamariaCharacterSlot", &UITutorialCombatFlashCrossSkill::SetActiveVistamariaCharacterSlot,
            isActive);
    FollowBattleCards();
    UpdateOverlayTouches();
}

void TutorialFlashCrossSkillVisualizer::SetActiveVistamariaDragGuide(bool isActive) {
    OnPanel("SetActiveVistamariaDragGuide", &UITutorialCombatFlashCrossSkill::SetActiveVistamariaDragGuide, isActive);
}

void TutorialFlashCrossSkillVisualizer::SetActiveRosettaCharacterSlot(bool isActive) {
    OnPanel("SetActiveRosettaCharacterSlot", &UITutorialCombatFlashCrossSkill::SetActiveRosettaCharacterSlot, isActive);
    FollowBattleCards();
    UpdateOverlayTouches();
}

// An aim is the player's, and may come while the page is still loading or already gone.
void TutorialFlashCrossSkillVisualizer::SetCardAimed(bool isAimed) {
    if (mainPanel)
        mainPanel->SetCardAimed(isAimed);
}

void TutorialFlashCrossSkillVisualizer::SetActiveRosettaDragGuide(bool isActive) {
    OnPanel("SetActiveRosettaDragGuide", &UITutorialCombatFlashCrossSkill::SetActiveRosettaDragGuide, isActive);
}

void TutorialFlashCrossSkillVisualizer::AimRosettaDragGuideAt(std::optional<Vector2> screenPoint) {
    if (HasPanel("AimRosettaDragGuideAt"))
        mainPanel->AimRosettaDragGuideAt(screenPoint);
}

// Does nothing, and logs nothing, when there is no finder or it returns no panel; the copies then
// keep the cards they already follow.
void TutorialFlashCrossSkillVisualizer::FollowBattleCards() {
    if (!mainPanel || !findBattleCards)
        return;
    if (const Ref<UICharacterFlashSkillPanel> cards = findBattleCards())
        mainPanel->FollowBattleCards(*cards);
}

// The dark layer lets touches through while at least one character slot is shown, and blocks them
// again when none is. It needs both pages, so it has no effect until the panel has loaded.
void TutorialFlashCrossSkillVisualizer::UpdateOverlayTouches() {
    if (mainCanvas && mainPanel)
        mainCanvas->SetBlackOverlayBlocksTouches(!mainPanel->IsAnyCharacterSlotShown());
}

// Unlike ShowPanel and HidePanel, the two background calls are skipped without an error while
// there is no panel.
void TutorialFlashCrossSkillVisualizer::FadeInBlackBG() {
    if (mainPanel)
        mainPanel->FadeInBlackBG();
}

void TutorialFlashCrossSkillVisualizer::SetFadeBlackBGActive(bool isActive) {
    if (mainPanel)
        mainPanel->SetFadeBlackBGActive(isActive);
}

} // namespace pellinor
