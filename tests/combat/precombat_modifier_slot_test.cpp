/*
 * Checks what the modifier slots, the pause's stage overview and the pre-combat page show for
 * given models, inside a battle that the fixture enters and shows before each test. The slot tests
 * build a template, call Populate with a model, then read back the icon's sprite name, the label
 * or the drawn pixels. One test calls the objective converter alone, and the last two load the
 * page and follow its objective card over time. Slots, panels and pages are disposed by the test
 * that made them.
 */
#include "battle_screen.h"
#include "engine/ui/image.h"
#include "game/backend/models/battle_report_models.h"
#include "game/combat/battle/modes/gameplay_stage_info.h"
#include "game/combat/presentation/pause/ui_pause_overview_panel.h"
#include "game/combat/presentation/visualizers/gameplay_objective_model_converter.h"
#include "game/combat/presentation/widgets/ui_precombat.h"
#include "game/modes/tower/widgets/ui_tower_mode_panel.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

class PrecombatModifierSlots : public BattleScreen {
protected:
    void SetUp() override {
        BattleScreen::SetUp();
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
        ShowBattle();
    }
    // Wraps the named template in a canvas and finds the T inside it. Init has already run on the
    // returned slot, so a test may call Populate straight away, but it must call Dispose itself.
    template <class T>
    Ref<T> Slot(const std::string& templateName) {
        const Ref<T> slot =
            Build("<canvas><use template=\"" + templateName + "\"/></canvas>")->GetComponentInChildren<T>();
        slot->Init();
        return slot;
    }
    // Goes by the object name "modifierIcon", because a slot may hold other images such as a
    // ground or frame. Gives null when no image has that name.
    static Ref<Image> IconOf(const UIBaseModifierSlot& slot) {
        for (const Ref<Image>& image : slot.GetSceneObject()->GetComponentsInChildren<Image>(true))
            if (image->GetSceneObject()->Name() == "modifierIcon")
                return image;
        return nullptr;
    }
    // Answers "none" both when the icon is missing and when it has no sprite yet, so it can be
    // polled right after Populate.
    static std::string SpriteOf(const UIBaseModifierSlot& slot) {
        const Ref<Image> icon = IconOf(slot);
        return icon && icon->GetSprite() ? icon->GetSprite()->Name() : std::string("none");
    }
    // Takes the first Text under the slot, unchecked, so the template must have one and the label
    // must come before other texts.
    static std::string LabelOf(const UIBaseModifierSlot& slot) {
        return slot.GetSceneObject()->GetComponentInChildren<Text>()->GetText();
    }
};

// A season modifier shows its own icon in white, or the default season icon when it names none; the intensity line
// always shows the intensity icon.
TEST_F(PrecombatModifierSlots, ABlitzSlotShowsTheIconOfItsKind) {
    struct Case {
        bool isSeason;
        std::string atlas, sprite, expected;
    };
    // The second case leaves only the atlas empty while the sprite is still named, so one missing
    // name is enough for the default icon. The third gives both names, yet expects the intensity
    // icon: the names must not count once IsSeasonModifier is false.
    for (const Case& test : std::vector<Case>{
             {true, "StatusEffectIcon_Atlas", "status_damage_up", "status_damage_up"},
             {true, "", "status_damage_up", "SeasonModifierIcon"},
             {false, "StatusEffectIcon_Atlas", "status_damage_up", "ApocalypseModifierIcon-On"},
         }) {
        SCOPED_TRACE(test.expected);
        const Ref<UIBlitzModifierSlot> slot = Slot<UIBlitzModifierSlot>("BlitzModifierSlot");
        UIBlitzModifierSlotModel model;
        model.LocalizedText = "Enemies hit harder";
        model.IsSeasonModifier = test.isSeason;
        model.SeasonModifierIconAtlasName = test.atlas;
        model.SeasonModifierIconAssetName = test.sprite;
        slot->Populate(model);
        ASSERT_TRUE(RunUntil([&] { return SpriteOf(*slot) == test.expected; }, 10)) << SpriteOf(*slot);
        EXPECT_EQ(LabelOf(*slot), "Enemies hit harder");
        slot->Dispose();
    }
}

TEST_F(PrecombatModifierSlots, AnArenaSlotWithoutIconNamesHidesTheIconsPlace) {
    const Ref<UIArenaModifierSlot> slot = Slot<UIArenaModifierSlot>("ArenaModifierSlot");
    UIArenaModifierSlotModel model;
    model.LocalizedText = "After 60 s everyone deals +50% damage.";
    model.ModifierAtlasName = "StatusEffectIcon_Atlas";
    model.ModifierSpriteName = "status_damage_up";
    slot->Populate(model);
    const Ref<SceneObject> icon = IconOf(*slot)->GetSceneObject();
    ASSERT_TRUE(RunUntil([&] { return SpriteOf(*slot) == "status_damage_up"; }, 10));
    EXPECT_TRUE(icon->IsActiveInHierarchy());

    // Only the sprite name goes, the atlas name stays: half a pair already counts as no icon. The
    // check follows the second Populate with no wait, so that call itself has to hide the object.
    model.ModifierSpriteName.clear();
    slot->Populate(model);
    EXPECT_FALSE(icon->IsActiveInHierarchy());
    slot->Depopulate();
    EXPECT_FALSE(slot->GetSceneObject()->IsActiveSelf());
    slot->Dispose();
}

// A tower slot's cadet lies within the rounded corners of its ground and frame: where the rounding leaves the box,
// the slot looks the same with or without the portrait, which shows in the middle.
TEST_F(PrecombatModifierSlots, ATowerSlotsPortraitKeepsWithinTheSlotsRoundedCorners) {
    const Ref<UITowerModifierSlot> slot = Slot<UITowerModifierSlot>("TowerModifierSlot");
    UITowerModifierSlotModel model;
    model.LocalizedText = "Lily deals 20% more damage.";
    model.ModifierAtlasName = "Portrait_Atlas";
    model.ModifierSpriteName = "lily";
    model.BgAtlasName = model.FrameAtlasName = "Character_Icon_Diamond_Atlas";
    model.BgSpriteName = "CharacterSlotBG-Tier_1";
    model.FrameSpriteName = "Character_Frame_Tier3";
    slot->Populate(model);
    ASSERT_TRUE(RunUntil([&] { return SpriteOf(*slot) == "lily"; }, 10)) << SpriteOf(*slot);
    Frame();
    const TexturePtr with = Shot();
    // Only the icon's object goes off; ground and frame stay, so a pixel that differs between the
    // two pictures was changed by the portrait.
    IconOf(*slot)->GetSceneObject()->SetActive(false);
    Frame();
    const TexturePtr without = Shot();

    const Rect box = slot->GetSceneObject()->FindById("iconContainer")->GetComponent<RectTransform>()->ScreenRect();
    const auto same = [&](Vector2 point) {
        return with->GetPixel(ToInt(point.x), ToInt(point.y)) == without->GetPixel(ToInt(point.x), ToInt(point.y));
    };
    // Without this the corner checks would prove little: two pictures that both lack the portrait
    // would match there as well.
    EXPECT_FALSE(same(box.Center())) << "the portrait shows";
    // Distance of the samples from the box's edges on both axes: for a box from x = 10 to 110 they
    // fall at 11.5 and 108.5, before ToInt picks the pixel.
    const float in = 1.5f;
    for (const Vector2& corner : {Vector2(box.x + in, box.y + in), Vector2(box.XMax() - in, box.y + in),
                                  Vector2(box.x + in, box.YMax() - in), Vector2(box.XMax() - in, box.YMax() - in)})
        EXPECT_TRUE(same(corner)) << "the portrait shows beyond the rounding at " << corner.x << ", " << corner.y;
    slot->Dispose();
}

// The pause's stage overview keeps one slot per modifier line, each on its own line: a line that no slot can show
// leaves its place empty, a shorter list fills the first slots again and leaves the rest, and depopulating hides all.
TEST_F(PrecombatModifierSlots, ThePauseOverviewKeepsEachModifierLineOnItsOwnSlot) {
    const Ref<UIPausePopupOverviewObjectivePanel> panel =
        Build(R"(<canvas><use template="PauseOverviewPanel"/></canvas>)")
            ->GetComponentInChildren<UIPausePopupOverviewObjectivePanel>();
    ASSERT_TRUE(panel);
    const auto arena = [](const std::string& text) {
        const Shared<UIArenaModifierSlotModel> slot = MakeShared<UIArenaModifierSlotModel>();
        slot->LocalizedText = text;
        return Shared<UIBaseModifierSlotModel>(slot);
    };
    // The base model on its own is not null, yet has no kind to choose a slot by, which makes it a
    // separate case from the nullptr in the list below.
    const Shared<UIBaseModifierSlotModel> unknown = MakeShared<UIBaseModifierSlotModel>();
    unknown->LocalizedText = "a line of no known kind";
    // One string per place, in order: "-" where there is no slot, the plain label where the slot
    // is visible, and the label after "(hidden) " where it exists but is inactive. Keeping the
    // empty places makes a shifted line show up.
    const auto shown = [&] {
        std::vector<std::string> lines;
        for (const Ref<UIBaseModifierSlot>& slot : *panel->ModifierSlots())
            lines.push_back(!slot                                           ? "-"
                            : slot->GetSceneObject()->IsActiveInHierarchy() ? LabelOf(*slot)
                                                                            : "(hidden) " + LabelOf(*slot));
        return lines;
    };

    UIBaseGameplayModifierPanelModel model{{unknown, arena("Faster ultimates"), nullptr, arena("Hard hits")}};
    panel->Populate({}, &model, "arena/pause/variant/title");
    EXPECT_EQ(shown(), (std::vector<std::string>{"-", "Faster ultimates", "-", "Hard hits"}));

    // Lines go to slots by index. "Slow start" falls on place 0, which has no slot, so it is not
    // shown; "Quick end" replaces "Faster ultimates" on place 1; places 2 and 3 lie beyond the
    // list and stay untouched.
    UIBaseGameplayModifierPanelModel shorter{{arena("Slow start"), arena("Quick end")}};
    panel->Populate({}, &shorter, "arena/pause/variant/title");
    EXPECT_EQ(shown(), (std::vector<std::string>{"-", "Quick end", "-", "Hard hits"}))
        << "the first place has still no slot, the second is filled again and the last keeps its line";

    panel->Depopulate();
    EXPECT_EQ(shown(), (std::vector<std::string>{"-", "(hidden) Quick end", "-", "(hidden) Hard hits"}));
    panel->Dispose();
}

// A special act's start first brings in the act's other objective over its own and starts the fight only once that
// has played; a tap meanwhile starts nothing more. The page shows itself hidden before any panel was chosen.
// A story act gives one line, its objective, with the special one to replace it when the act is special; the modes
// without objectives of their own give none, and an act that the game data lacks is logged and gives none.
TEST_F(PrecombatModifierSlots, AStoryActsObjectiveLineCarriesItsSpecialObjectiveAndOtherModesHaveNone) {
    const GameplayObjectiveModelConverter converter;
    // Only the act's id is set in the stage and the report keeps its defaults, so differences
    // between the results come from the mode and the id.
    const auto panelOf = [&](GameModeEnum mode, const std::string& actId) {
        GameplayStageInfo stage;
        stage.ActID = actId;
        return converter.CreateUIObjectivePanelModel(mode, stage, GameplayReportModel{}, false);
    };
    const UIObjectivePanelModel special = panelOf(GameModeEnum::Story, "main-story_02_02");
    EXPECT_TRUE(special.IsSpecialAct);
    EXPECT_EQ(special.LocalizedTitleKey, GameplayObjectiveModelConverter::STORY_TITLE_KEY);
    ASSERT_TRUE(special.ObjectiveInfoModel);
    ASSERT_EQ(special.ObjectiveInfoModel->ObjectiveModels.size(), 1u);
    const UIObjectivePairSlotModel& line = special.ObjectiveInfoModel->ObjectiveModels.front();
    EXPECT_FALSE(line.IsShowIcon);
    EXPECT_FALSE(line.IsFailed);
    ASSERT_TRUE(line.ObjectiveModel && line.OverrideObjectiveModel);
    EXPECT_EQ(line.ObjectiveModel->LocalizationDesc, "Defeat every enemy");
    EXPECT_EQ(line.OverrideObjectiveModel->LocalizationDesc, "Bring Lady Hina down to 30% HP");
    EXPECT_FALSE(line.OverrideObjectiveModel->IsCompleted);

    const UIObjectivePanelModel plain = panelOf(GameModeEnum::Story, "main-story_01_02");
    EXPECT_FALSE(plain.IsSpecialAct);
    ASSERT_TRUE(plain.ObjectiveInfoModel);
    EXPECT_FALSE(plain.ObjectiveInfoModel->ObjectiveModels.at(0).OverrideObjectiveModel);

    // The id passed is that of the special story act, so a mode that looked up story data would
    // give a line or set IsSpecialAct and fail here.
    for (const GameModeEnum mode : {GameModeEnum::Blitz, GameModeEnum::Arena, GameModeEnum::Tower}) {
        const UIObjectivePanelModel none = panelOf(mode, "main-story_02_02");
        EXPECT_FALSE(none.ObjectiveInfoModel) << mode.Value();
        EXPECT_FALSE(none.IsSpecialAct) << mode.Value();
        EXPECT_EQ(none.LocalizedTitleKey, GameplayObjectiveModelConverter::MISSION_TITLE_KEY) << mode.Value();
    }

    ExpectError("[GameplayObjectiveModelConverter] | CreateUIObjectiveInfoModelFromStory : storyActData[no-such-act] "
                "not found");
    EXPECT_FALSE(panelOf(GameModeEnum::Story, "no-such-act").ObjectiveInfoModel);
}

// Counted from the first press of start: at about 1 s the other objective is in and nothing has
// started, at 2 s still nothing despite the extra taps, and at 2.6 s there is exactly one start. A
// change to the length of the animation has to keep the start between those last two checks, or
// the waits must change with it.
TEST_F(PrecombatModifierSlots, ASpecialActsStartBringsInItsOtherObjectiveAndStartsOnceItHasPlayed) {
    PageHandle<UIPrecombat> page;
    page.Load(UIPageEnum::PreCombat);
    WaitUntil([&] { return !page.IsLoading(); }, "the pre-combat page");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->IsObjectivePanelHidden()) << "no panel is chosen before the page is filled";

    UIPrecombatModel model;
    // One line holds both the act's own objective and its replacement, the same shape the
    // converter gives for a special act.
    model.ObjectivePanelModel = {
        .GameMode = GameModeEnum::Story,
        .IsSpecialAct = true,
        .LocalizedTitleKey = std::string(GameplayObjectiveModelConverter::STORY_TITLE_KEY),
        .ObjectiveInfoModel = UIObjectiveInfoModel{
            .ObjectiveModels = {
                {.ObjectiveModel = UIGenericActObjectiveModel{.LocalizationDesc = "Defeat every enemy"},
                 .OverrideObjectiveModel = UIGenericActObjectiveModel{.LocalizationDesc = "Free Hina"}}}}};
    page->Initialize(model);
    page->Show();
    page->ShowUIObjectivePanel();
    int starts = 0;
    page->EventStartButtonClicked.Add(&listener, [&] { ++starts; });
    const Ref<SceneObject> panel = page->DefaultObjectivePanel()->GetSceneObject();
    const Ref<SceneObject> line = panel->FindById("storyGroup")->FindById("normal");
    const Ref<SceneObject> otherLine = panel->FindById("storyGroup")->FindById("override");
    // A part without a CanvasGroup counts as fully opaque, so a missing group fails the check for
    // 0 instead of passing it.
    const auto alphaOf = [](const Ref<SceneObject>& part) {
        const Ref<CanvasGroup> group = part->GetComponent<CanvasGroup>();
        return group ? group->Alpha() : 1.0f;
    };
    GameButton& start = *panel->FindById("startButton")->GetComponent<GameButton>();
    Seconds(1);
    EXPECT_FALSE(otherLine->IsActiveInHierarchy());

    start.RaiseButtonClicked();
    Seconds(1);
    EXPECT_TRUE(otherLine->IsActiveInHierarchy()) << "the other objective comes in";
    EXPECT_EQ(otherLine->GetComponentInChildren<Text>()->GetText(), "Free Hina");
    EXPECT_FLOAT_EQ(alphaOf(otherLine), 1);
    EXPECT_FLOAT_EQ(alphaOf(line), 0) << "it takes the place of the act's own, which is not drawn under it";
    EXPECT_EQ(starts, 0) << "the fight waits for the other objective";
    Picture("precombat-special-act");
    // Both buttons are pressed while the first start is still pending, so neither may cut the wait
    // short or queue a second start.
    panel->FindById("bgButton")->GetComponent<GameButton>()->RaiseButtonClicked();
    start.RaiseButtonClicked();
    Seconds(1);
    EXPECT_EQ(starts, 0) << "a tap meanwhile starts nothing";
    Seconds(0.6);
    EXPECT_EQ(starts, 1) << "the fight starts once the other objective has played";
    // The long wait leaves time for a second start raised by the extra taps to turn up.
    Seconds(3);
    EXPECT_EQ(starts, 1);
    page->Dispose();
    page.Release();
}

// A fight started without its objective card, as a lesson starts its own, hides a card that never came in: it stays
// out of sight instead of playing its fade-out from full strength.
TEST_F(PrecombatModifierSlots, AnObjectiveCardThatNeverCameInIsHiddenWithoutShowing) {
    PageHandle<UIPrecombat> page;
    page.Load(UIPageEnum::PreCombat);
    WaitUntil([&] { return !page.IsLoading(); }, "the pre-combat page");
    ASSERT_TRUE(page);
    UIPrecombatModel model;
    model.ObjectivePanelModel = {.GameMode = GameModeEnum::Mission,
                                 .LocalizedTitleKey = std::string(GameplayObjectiveModelConverter::STORY_TITLE_KEY)};
    page->Initialize(model);
    // ShowUIObjectivePanel is not called after this, so the card has been filled but not brought
    // in when it is told to hide.
    page->Show();
    Frame();
    const Ref<CanvasGroup> card = page->DefaultObjectivePanel()->GetSceneObject()->GetComponent<CanvasGroup>();
    ASSERT_TRUE(card);
    page->HideUIObjectivePanel();
    // The peak over 30 frames is kept because the end value tells nothing: a fade from 1 to 0 also
    // ends at 0, but would leave a peak well above it.
    float brightest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        brightest = std::max(brightest, card->Alpha());
    }
    EXPECT_FLOAT_EQ(brightest, 0) << "the card came up on its way out";
    EXPECT_TRUE(page->IsObjectivePanelHidden());
    page->Dispose();
    page.Release();
}

} // namespace pellinor
