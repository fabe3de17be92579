/*
 * Builds the row of flash skill portraits inside a running mission battle and checks what each
 * portrait shows. The battle's own player characters and the game data supply the parameters, and
 * a gauge is created under each portrait before the row is initialised. After that the row is
 * driven by character id alone, while the checks read the portraits by index, so ids and portraits
 * must stay in the same order. The mission has to field at least four characters.
 */
#include "battle_screen.h"

#include "engine/ui/slider.h"
#include "game/combat/presentation/widgets/ui_character_flash_skill_panel.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"

namespace pellinor {

TEST_F(BattleScreen, ThePortraitsFillTheirGaugesAndGreyTheFallen) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01", 7);
    ShowBattle();
    const Ref<UICharacterFlashSkillPanel> row =
        Build(R"(<canvas order="40"><use template="CharacterFlashSkillPanel"/></canvas>)")
            ->GetComponentInChildren<UICharacterFlashSkillPanel>();
    const GameDataManager& data = *Game().GetGameDataManager();
    std::vector<std::optional<UICharacterFlashSkillParams>> params;
    std::vector<std::string> ids;
    for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters()) {
        const std::string id = character->GetGameDataID();
        const auto asset = data.TryGetPlayableCharacterAssetData(id);
        const auto flash = data.TryGetFlashSkillDataByCharacterId(id, CharacterSkillQualityEnum::Basic);
        ASSERT_TRUE(asset && flash) << id;
        const ElementTypeEnum element = character->GetElement();
        UICharacterFlashSkillParams entry;
        entry.CharacterID = id;
        entry.SkillID = flash->Id;
        entry.IconAtlasName = asset->CharacterIconAtlas;
        entry.IconSpriteName = asset->CharacterIconName;
        entry.FlashSkillAtlasName = "SkillIcon_Atlas";
        entry.FlashSKillSpriteName = flash->SkillIconName;
        entry.ElementType = element;
        // Taken before entry is pushed, so it is the index this entry will have: the first
        // character gets slot 0 and its gauge hangs under portrait 0.
        const int slot = Count(params);
        entry.GaugeIndicator = Instantiate(std::string(element->GameplayDiaBgAssetName),
                                           row->FlashSkills()[slot]->FlashSkillParentTransform())
                                   ->GetComponent<UISkillGaugeIcon>();
        params.push_back(entry);
        ids.push_back(id);
    }
    // The two flags choose the bond effects checked further down: true shows the friend effect on
    // bond1, false the rival effect on bond2.
    row->Initialize(params, {true, false}, false);

    // The slider holds the share still missing: 30 of 100 leaves 0.7, and a full gauge leaves 0.
    row->UpdateEnergy(ids[0], 30, 100);
    const Ref<UISkillGaugeIcon> gauge = row->FlashSkills()[0]->GaugeIndicator();
    EXPECT_NEAR(gauge->EnergySliderValue(), 0.7f, 1e-5f);
    EXPECT_NEAR(gauge->LineEffectWidth(), 0.74f, 1e-5f);
    EXPECT_FALSE(gauge->IsReady());
    row->UpdateEnergy(ids[1], 100, 100);
    EXPECT_TRUE(row->FlashSkills()[1]->GaugeIndicator()->IsReady());
    EXPECT_FLOAT_EQ(row->FlashSkills()[1]->GaugeIndicator()->EnergySliderValue(), 0);
    row->UpdateEnergy(ids[2], 5, 0);
    EXPECT_TRUE(row->FlashSkills()[2]->GaugeIndicator()->IsReady()) << "a skill that costs nothing is ready";
    row->UpdateEnergy(ids[3], 60, 100);
    row->SetCharacterInputStatus(ids[3], false);
    EXPECT_TRUE(row->FlashSkills()[3]->IsInputBlocked());
    // The fallen one's portrait goes grey and dark under its mask.
    const auto lightOfFallen = [&] {
        // Lets the row run for a moment so that the picture shows its latest state.
        Seconds(0.1);
        const TexturePtr picture = Shot();
        // Slot names count from one, so slot3 is the portrait at index 2. The 8 pixel inset keeps
        // the border out of the average.
        const Rect portrait = RectOf("slot3/plate");
        float light = 0;
        int count = 0;
        for (int y = int(portrait.y) + 8; y < int(portrait.YMax()) - 8; y += 4)
            for (int x = int(portrait.x) + 8; x < int(portrait.XMax()) - 8; x += 4, ++count) {
                const Color pixel = picture->GetPixel(x, y);
                light += (pixel.r + pixel.g + pixel.b) / 3;
            }
        return count ? light / float(count) : 0.0f;
    };
    // Has to be measured before the death, as it is the reference for the darkened portrait.
    const float alive = lightOfFallen();
    row->SetCharacterDead(ids[2]);
    EXPECT_TRUE(row->FlashSkills()[2]->IsDeadShown());
    EXPECT_LT(lightOfFallen(), alive * 0.5f) << "the mask darkens the portrait";
    // This gauge was ready a moment ago through its zero cost, so death must withdraw the
    // readiness.
    EXPECT_FALSE(row->FlashSkills()[2]->GaugeIndicator()->IsReady());
    EXPECT_TRUE(IsVisible("bond1/friendEffect"));
    EXPECT_TRUE(IsVisible("bond2/rivalEffect"));

    ExpectError("UICharacterFlashSkillPanel| No flash skill UI that match character id:nobody");
    row->UpdateEnergy("nobody", 1, 1);
    Seconds(0.5);
    Picture("battle-portraits");
    row->Dispose();
}

} // namespace pellinor
