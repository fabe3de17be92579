/*
 * Checks that the debug tools keep their inert behaviour: some operations raise a DebugToolsError
 * with an exact wording, while others return quietly and leave values and events untouched. Most
 * tests build the tools directly and compare type, initialised flag, messages and default values
 * without any surrounding game. The battle parts are reached through their GameplayDebugTools
 * owner, and two of them do not remember that owner after Init. Only the arena tool needs running
 * services, so its test uses a backend fixture and starts them before Init.
 */
#include "game/debug/debug_tools.h"
#include "game/debug/gameplay_debug_tools.h"

#include "support/backend_test.h"

#include <gtest/gtest.h>

namespace pellinor {
namespace {

/// The message that an inert operation raises.
template <class Call>
std::string Raised(Call call) {
    try {
        // Only a DebugToolsError is turned into text. Any other exception leaves this helper and
        // fails the test on its own, so a wrong exception type cannot pass as a wrong message.
        call();
    } catch (const DebugToolsError& error) {
        return error.what();
    }
    // Reached only when the call returned normally. An operation that stops raising then shows up
    // as a mismatch between its expected message and this word.
    return "nothing";
}

TEST(DebugTools, EachToolAnswersItsTypeAndInitialisesOnlyWhereItKeepsTheBaseStep) {
    const struct {
        // The tools are held through their base class, so Type and Init are called the way code
        // that knows only BaseDebugTools would call them.
        Owned<BaseDebugTools> tool;
        DebugToolsType type;
        bool initialises;
    } cases[] = {
        {MakeOwned<GeneralDebugTools>(), DebugToolsType::General, false},
        {MakeOwned<ExplorationDebugTools>(), DebugToolsType::Exploration, true},
        {MakeOwned<LoadStageDebugTools>(), DebugToolsType::LoadStage, false},
        {MakeOwned<GameplayDebugTools>(), DebugToolsType::Gameplay, false},
        {MakeOwned<SquadDebugTools>(), DebugToolsType::Squad, false},
        {MakeOwned<InventoryDebugTools>(), DebugToolsType::Inventory, false},
        {MakeOwned<PlayerDebugTools>(), DebugToolsType::Player, false},
        {MakeOwned<CharacterDebugTools>(), DebugToolsType::Character, true},
        {MakeOwned<TutorialDebugTools>(), DebugToolsType::Tutorial, false},
        {MakeOwned<SkillTestDebugTools>(), DebugToolsType::SkillTest, true},
        {MakeOwned<SplashArtTestDebugTools>(), DebugToolsType::SplashArt, true},
        {MakeOwned<SoundDebugTools>(), DebugToolsType::Sound, true},
        {MakeOwned<AnalyticsDebugTools>(), DebugToolsType::Analytics, true},
        {MakeOwned<GameplayConditionDebugTools>(), DebugToolsType::GameplayCondition, false},
        {MakeOwned<OptionDebugTools>(), DebugToolsType::Options, false},
        {MakeOwned<LootBoxDebugTools>(), DebugToolsType::LootBox, true},
        {MakeOwned<LocalNotificationDebugTools>(), DebugToolsType::LocalNotification, false},
        {MakeOwned<SignInDebugTools>(), DebugToolsType::SignIn, false},
        {MakeOwned<ArenaGameplayDebugTools>(), DebugToolsType::Arena, false},
    };
    // A new member of DebugToolsType fails here until a row is added for it. The assertion comes
    // first so that an incomplete table is not walked at all.
    ASSERT_EQ(int(std::size(cases)), DebugToolsType::MemberCount());
    for (const auto& [tool, type, initialises] : cases) {
        EXPECT_EQ(tool->Type(), type);
        // The flag has to start out false for every tool, otherwise a true value after Init would
        // not prove that Init set it.
        EXPECT_FALSE(tool->IsInitialized());
        tool->Init();
        // All rows share this line, so the type's value is printed to tell which tool failed.
        EXPECT_EQ(tool->IsInitialized(), initialises) << type.Value();
    }
    EXPECT_EQ(DebugToolsType::LocalNotification->DisplayText, "Local Notification");
    // The lookup takes the stored key, not the display text: "sign_in" leads to "Sign in", with a
    // small second word, unlike "Local Notification" above.
    EXPECT_EQ(DebugToolsType::FromString("sign_in")->DisplayText, "Sign in");
}

TEST(DebugTools, InertOperationsRaiseTheirErrorInTheToolsWording) {
    GeneralDebugTools general;
    InventoryDebugTools inventory;
    PlayerDebugTools player;
    GameplayDebugTools gameplay;
    OptionDebugTools options;
    // The messages are compared letter by letter and are not uniform. Some say "a debug tools
    // method" and others drop the article, and the player tool's name carries its namespace.
    // Making the wording consistent in the tools would break these rows.
    const std::pair<std::string, std::function<void()>> cases[] = {
        {"This is a debug tools method InventoryDebugTools : AddItem, it should not be called in production "
         "environment!",
         [&] { inventory.AddItem("item", 1); }},
        {"This is a debug tools method GeneralDebugTools : PlusRenderScaleValue, it should not be called in production "
         "environment!",
         [&] { general.PlusRenderScaleValue(); }},
        {"This is a debug tools method pellinor::PlayerDebugTools : RefillStamina, it should not be called in "
         "production environment!",
         [&] { player.RefillStamina(5); }},
        {"This is debug tools method GameplayDebugTools : GetCurrentMachinaPoint, it should not be called in "
         "production environment!",
         [&] { (void)gameplay.GetCurrentMachinaPoint(); }},
        {"This is debug tools method GameplayTimeDebugTools : GetCurrentGameSpeed, it should not be called in "
         "production environment!",
         [&] { (void)gameplay.GameplayTime().GetCurrentGameSpeed(); }},
        {"This is a debug tools method OptionDebugTools : SetCurrentGraphicSetting, it should not be called in "
         "production environment!",
         [&] { options.SetCurrentGraphicSetting(GraphicQualityEnum::High); }},
    };
    for (const auto& [message, call] : cases)
        EXPECT_EQ(Raised(call), message);
    EXPECT_EQ(gameplay.Machina().GetCurrentMachinaPoint(), 0) << "the machina part answers where its owner raises";
    // PlusRenderScaleValue was called on this same object in the loop above, so a value of 1 also
    // shows that it raised without changing the scale.
    EXPECT_EQ(general.RenderScaleValue(), 1);
}

TEST(DebugTools, AFreshLoadStageToolHoldsItsFrameDefaults) {
    // Init is not called, so these values come from construction alone.
    const LoadStageDebugTools tool;
    EXPECT_EQ(tool.FixedFrame(), 1);
    EXPECT_EQ(tool.RandomMinFrame(), 1);
    EXPECT_EQ(tool.RandomMaxFrame(), 3);
    EXPECT_FALSE(tool.IsUseRandomFrame());
}

// These operations are inert in this build: they change nothing, raise nothing and announce nothing.
TEST(DebugTools, InertBattleAndLoadingOperationsLeaveEverythingAsItWas) {
    LoadStageDebugTools loading;
    // Each value passed here differs from the default, for example 7 against a minimum of 1 and 9
    // against a maximum of 3. A setter that began to store its argument would therefore be noticed
    // below.
    loading.SetEnableCancelLoadStage(true);
    loading.SetMinRandomFrame(7);
    loading.SetMaxRandomFrame(9);
    loading.SetFixFrame(4);
    loading.SetUseRandomFrame(true);
    EXPECT_FALSE(loading.IsEnableCancelLoadStage());
    EXPECT_FALSE(loading.IsUseRandomFrame());
    EXPECT_EQ(loading.RandomMinFrame(), 1);
    EXPECT_EQ(loading.RandomMaxFrame(), 3);
    EXPECT_EQ(loading.FixedFrame(), 1);

    GameplayDebugTools gameplay;
    // One counter serves all four subscriptions, so a single zero at the end proves that none of
    // them fired.
    int announced = 0;
    const Object listener;
    gameplay.Machina().EventMachinaPointUpdated.Add(&listener, [&](int) { ++announced; });
    gameplay.Machina().EventAutoUseMachinaSkillStatusUpdated.Add(&listener, [&](bool) { ++announced; });
    gameplay.Machina().EventAutoUseMachinaSkillStatusAtIndexUpdated.Add(&listener, [&](int, bool) { ++announced; });
    gameplay.EventMachinaPointUpdated.Add(&listener, [&](int) { ++announced; });
    // The list mixes the On... methods with the plain operations, on both the parts and their
    // owner. All of them must return quietly, unlike GetCurrentMachinaPoint on the owner, which
    // raises and is therefore read only through the machina part below.
    const std::function<void()> calls[] = {
        [&] { gameplay.Machina().OnMachinaPointUpdated(3); },
        [&] { gameplay.Machina().OnAutoUseMachinaSkillStatusUpdated(true); },
        [&] { gameplay.Machina().OnAutoUseMachinaSkillStatusAtIndexUpdated(1, true); },
        [&] { gameplay.Machina().DeductMachinaPoint(2); },
        [&] { gameplay.Machina().EnableAutoUseMachinaSkill(); },
        [&] { gameplay.Machina().DisableAutoUseMachinaSkill(); },
        [&] { gameplay.Machina().ToggleAutoUseMachinaSkillAtIndex(0); },
        [&] { gameplay.DeductMachinaPoint(2); },
        [&] { gameplay.EnableAutoUseMachinaSkill(); },
        [&] { gameplay.DisableAutoUseMachinaSkill(); },
        [&] { gameplay.ToggleAutoUseMachinaSkillAtIndex(0); },
        [&] { gameplay.Healing().HealTarget(1, 50); },
        [&] { gameplay.Healing().DeductTargetHP(1, 50); },
        [&] { gameplay.Healing().ShieldTarget(1, 50, 3); },
        [&] { gameplay.Healing().DamageTarget(1, 50); },
        [&] { gameplay.SightingRange().ShowSightingRange(1, true); },
        [&] { gameplay.SightingRange().HideSightingRange(1, false); },
        [&] { gameplay.StatusEffect().ClearAllStatusEffect(1); },
    };
    for (const auto& call : calls)
        EXPECT_NO_THROW(call());
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(gameplay.Machina().GetCurrentMachinaPoint(), 0);
    EXPECT_FALSE(gameplay.IsTestScene());

    GeneralDebugTools general;
    // These two setters need only return without raising, since an exception here would end the
    // test as a failure.
    general.SetSkipSplashScreenValue(true);
    general.SetThaiLanguageValue(true);
    EXPECT_EQ(general.RenderScaleValue(), 1);
}

TEST(DebugTools, BattlePartsKeepTheirOwnerExceptTheOnesThatSkipIt) {
    GameplayDebugTools owner;
    owner.Healing().Init(owner);
    owner.StatusEffect().Init(owner);
    owner.Cutscene().Init(owner);
    // The address is compared, so the part must refer to this very owner and not to a copy or
    // another instance.
    EXPECT_EQ(owner.Healing().GetGameplayDebugTools().Get(), &owner);
    EXPECT_FALSE(owner.StatusEffect().GetGameplayDebugTools());
    EXPECT_FALSE(owner.Cutscene().GetGameplayDebugTools());
}

class ArenaDebugToolsTest : public BackendTest {};

TEST_F(ArenaDebugToolsTest, TheArenaToolTakesItsServicesAtInitAndDropsThemAtDispose) {
    // The services must be running before Init, because that is when the tool picks them up.
    StartServices();
    ArenaGameplayDebugTools tool;
    tool.Init();
    EXPECT_TRUE(tool.HoldsAllServices());
    // Holding services and being initialised are separate states: Init fills the first and leaves
    // the second false. IsInitialized therefore cannot tell whether this tool still has something
    // to dispose of.
    EXPECT_FALSE(tool.IsInitialized());
    tool.Dispose();
    EXPECT_FALSE(tool.HoldsServices());
    EXPECT_FALSE(tool.IsInitialized());
}

} // namespace
} // namespace pellinor
