/*
 * Checks how marked-up text becomes plain text with formatted spans, and how that text is then
 * laid out in lines and drawn. RichText::Parse takes the tags out and asks FindStyle for the named
 * styles, while RichText::Literal leaves the tags in as text. TextLayout takes either result and
 * breaks it at a given width. The wrapping tests measure a piece of text with one layout and use
 * that width as the room of a second, so no pixel width is written down. Offsets into the text are
 * UTF-8 bytes, which matters for Thai letters and sprite marks of three bytes each.
 */
#include "engine/ui/text/text_layout.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

// Stands in for a style sheet: gives Parse the style of that name, or null for an unknown one, in
// which case the tag stays in the text. "Loop" opens with its own tag, so that a style which
// expands into itself is covered; the cases expect such a tag to be left as text too.
const TextStyle* FindStyle(std::string_view name) {
    // Static, because the pointer that is returned has to outlive the call.
    static const TextStyle STYLES[] = {
        {"Red", "<color=#FF0000>", "</color>"},
        {"Half", "<alpha=#80>"},
        {"Quoted", "<b>[", "]</b>"},
        {"Loop", "<style=Loop>"},
    };
    const auto found = std::ranges::find(STYLES, name, &TextStyle::name);
    return found == std::end(STYLES) ? nullptr : found;
}

TEST(RichText, TakesOutTagsAndLeavesBrokenOnesAsText) {
    const std::pair<std::string, std::string> cases[] = {
        {"a<br>b", "a\nb"},
        {"<B>a</B><i>b</i></b>", "ab"},
        {"<style=Quoted>a</style>b", "[a]b"},
        {"<sprite=2><sprite name=\"coin\">", "\uFFFC\uFFFC"},
        {"1 < 2 <b>3", "1 < 2 3"},
        {"<color=nope>a", "<color=nope>a"},
        {"<size=-4><size=x%><alpha=#GG><sprite=x>", "<size=-4><size=x%><alpha=#GG><sprite=x>"},
        {"<style=Unknown>a<>", "<style=Unknown>a<>"},
        {"<style=Loop>a", "<style=Loop>a"},
        {"open <b", "open <b"},
        {"bad \xFF byte", "bad \uFFFD byte"},
    };
    // A sprite tag leaves one U+FFFC in the plain text, so that it has a place among the
    // characters. A closing tag with nothing to close is dropped, while a tag with an unreadable
    // value or an unknown name stays as written.
    for (const auto& [source, plain] : cases)
        EXPECT_EQ(RichText::Parse(source, FindStyle).plain, plain) << source;
    EXPECT_EQ(RichText::Literal("<b>a</b>").plain, "<b>a</b>");
}

TEST(RichText, NestedStylesEndWithTheirOwnClosingTag) {
    // The spans are a, b, c and d. The first </style> ends Half alone, so c has the format of a
    // again, and the second ends Red, so d has the default format. In b the red comes from the
    // outer style, and #80 is 128 of 255, about 0.502.
    const RichText text = RichText::Parse("<style=Red>a<style=Half>b</style>c</style>d", FindStyle);
    ASSERT_EQ(text.spans.size(), 4u);
    EXPECT_EQ(text.spans[1].format.color, Color::RED);
    EXPECT_NEAR(text.spans[1].format.alpha, 0.5f, 0.01f);
    EXPECT_EQ(text.spans[2].format, text.spans[0].format);
    EXPECT_EQ(text.spans[3].format, TextFormat());
}

// A gradient names a style, and only its own tag closes it.
TEST(RichText, AGradientIsAStyleClosedByItsOwnTag) {
    // The </style> is taken out of the text but closes nothing, so a and b stay in one red span
    // and c makes the second.
    const RichText text = RichText::Parse("<gradient=\"Red\">a</style>b</gradient>c", FindStyle);
    ASSERT_EQ(text.plain, "abc");
    ASSERT_EQ(text.spans.size(), 2u);
    EXPECT_EQ(text.spans[0].format.color, Color::RED);
    EXPECT_EQ(text.spans[1].format, TextFormat());
    EXPECT_EQ(RichText::Parse("<gradient=Unknown>a", FindStyle).plain, "<gradient=Unknown>a");
}

TEST(RichText, TagsMayCloseOutOfOrder) {
    // Closing the bold first must not end the size that was opened inside it: b is no longer bold
    // but still at half size.
    const RichText text = RichText::Parse("<b><size=50%>a</b>b</size>");
    ASSERT_EQ(text.spans.size(), 2u);
    EXPECT_FALSE(text.spans[1].format.isBold);
    EXPECT_EQ(text.spans[1].format.sizeScale, 0.5f);
}

TEST(RichText, AThaiLetterAndItsMarksAreOneCharacter) {
    // The boundaries are byte offsets: a takes 1 byte, the letter and its two marks take 3 each
    // and form one character from 1 to 10, and b ends at 11.
    EXPECT_THAT(CharacterBoundaries("aที่b"), ElementsAre(0, 1, 10, 11));
}

TEST(TextLayout, ThaiWrapsBetweenWords) {
    // The room fits the first words and one letter of the next. A layout that broke between
    // letters would keep that letter on the first line; breaking between words moves it down with
    // the rest of its word.
    const float room = TextLayout(RichText::Literal("โรงเรียนของเ"), {}).Size().x;
    const TextLayout layout(RichText::Literal("โรงเรียนของเราน่าอยู่"), {}, room);
    EXPECT_THAT(layout.Lines(), ElementsAre("โรงเรียนของ", "เราน่าอยู่"));
    EXPECT_FALSE(layout.BreaksInsideWord());
    EXPECT_NEAR(layout.Size().y, 2 * TextLayout(RichText::Literal("Latin"), {}).Size().y, 4);
}

/// Lays the text out at every width from the word's own to the text's, and expects some of them to take more than one
/// line and none to end a line inside the word.
void ExpectKeptOnOneLine(const std::string& text, const std::string& word) {
    const size_t begin = text.find(word), end = begin + word.size();
    const float full = TextLayout(RichText::Literal(text), {}).Size().x;
    // The narrowest room still holds the word, since a word wider than its line would have to be
    // split.
    const float least = TextLayout(RichText::Literal(word), {}).Size().x + 1;
    int splitLines = 0;
    std::vector<float> splitWord;
    for (float room = least; room < full; room += 2) {
        const TextLayout layout(RichText::Literal(text), {}, room);
        // Adding up the line lengths gives the byte offset at which each line ends, which holds
        // because the lines keep their trailing spaces. An end strictly between begin and end
        // falls inside the word; one exactly at either edge is allowed.
        size_t start = 0;
        for (const std::string& line : layout.Lines()) {
            start += line.size();
            if (start > begin && start < end)
                splitWord.push_back(room);
        }
        splitLines += layout.LineCount() > 1;
    }
    // Without a width that wraps the text, the check below would pass without having tested a
    // break.
    EXPECT_GT(splitLines, 0) << text;
    EXPECT_THAT(splitWord, testing::IsEmpty()) << "the widths at which \"" << word << "\" is split in " << text;
}

// Compounds that read as one word, names and loanwords are never split between lines, at any width they fit in; a
// repetition mark stays with the word before it.
TEST(TextLayout, ThaiKeepsCompoundsNamesAndTheRepetitionMarkWhole) {
    const std::pair<std::string, std::string> cases[] = {
        {"อยู่ข้างหลังพวกเราไว้ หน่วยของเราสู้เองได้ แต่คุณเป็นคนสั่งการ", "สั่งการ"},
        {"ของขวัญจากเทศกาลสำหรับนักเรียนทุกคน", "ทุกคน"},
        {"พัสดุฟรีทุกวัน", "ทุกวัน"},
        {"สร้างความเสียหายแก่เป้าหมาย", "ความเสียหาย"},
        {"ทำให้เป้าหมายเดิมติดสถานะเปิดจุดอ่อน (15.6%)", "จุดอ่อน"},
        {"ความแรงคริติคอลเพิ่ม", "คริติคอล"},
        {"ท่านหญิงฮินะขวางทาง", "ฮินะ"},
        {"แม็กซ์ ยันแนวหน้าไว้ ลิลี่ แอนน์ กันพวกมันไม่ให้เข้าทางปีก", "ลิลี่"},
        {"ลิลี่สังเกตว่าเวสเปอร์กำลังเฝ้าร่องรอยนั้น", "เวสเปอร์"},
        {"งั้นเราตามมันไปก่อนที่กำแพงตะวันออกทั้งแนวจะมืดลง", "ตะวันออก"},
        {"อาหารร้อน ๆ", " ๆ"},
        {"ค้นหาผู้เล่น", "ผู้เล่น"},
        {"บันทึกความคืบหน้าไม่สำเร็จ", "ความคืบหน้า"},
        {"ซื้อพาสการเติบโต", "เติบโต"},
        {"ทำภารกิจวันนี้ให้เสร็จก่อนรีเซ็ต", "รีเซ็ต"},
        {"ทำภารกิจวันนี้ให้เสร็จก่อนรีเซ็ต", "วันนี้"},
        {"ใช้บัตรอารีน่า", "อารีน่า"},
        {"กัปตัน ตัดสินใจเถอะ เราจะออกเดินตามคำสั่งคุณ", "ตัดสินใจ"},
        {"กัปตัน ตัดสินใจเถอะ เราจะออกเดินตามคำสั่งคุณ", "คำสั่ง"},
        {"ฟื้นฟูต่อเนื่อง", "ต่อเนื่อง"},
        {"เปลี่ยนคู่ต่อสู้", "คู่ต่อสู้"},
        {"ได้ผลค่ะ! อัมบราเซไปแล้ว", "อัมบรา"},
        {"สร้างความเสียหาย 240.0% ของพลังโจมตีแก่เป้าหมาย", "พลังโจมตี"},
        // Names of places, acts, cadets, enemies, items and modes.
        {"เก็บดาว 12 ดวงในลานสถาบัน", "ลานสถาบัน"},
        {"เก็บดาว 12 ดวงในป่ากระซิบ", "ป่ากระซิบ"},
        {"ผ่านการสำรวจ 1-3 ลานน้ำพุ", "ลานน้ำพุ"},
        {"ผ่านการสำรวจ 2-3 สระกระจก", "สระกระจก"},
        {"นอร่า แบล็กเวลล์", "แบล็กเวลล์"},
        {"วาคาบะ โมริโนะ", "โมริโนะ"},
        {"กำจัดเวสเปอร์นักธนู", "เวสเปอร์นักธนู"},
        {"ได้รับชิ้นส่วนแอนน์ ×5", "ชิ้นส่วนแอนน์"},
        {"ซื้อจากร้านอารีน่า", "ร้านอารีน่า"},
    };
    // The repetition mark is listed with the space before it, so a break between that space and
    // the mark counts as a split too.
    for (const auto& [text, word] : cases)
        ExpectKeptOnOneLine(text, word);
}

// A line never ends between a number and the Thai word that counts it, nor between a number and a short English
// unit; other English words after a number keep their breaks.
TEST(TextLayout, ANumberStaysWithItsUnit) {
    // The kept piece stops at the first letter of the unit, which is enough to catch a break after
    // the number's space and leaves the rest of the word to the other rules.
    ExpectKeptOnOneLine("ติดสถานะเผาไหม้นาน 4.0 วินาที", "4.0 ว");
    ExpectKeptOnOneLine("เก็บดาว 12 ดวงในลานสถาบัน", "12 ด");
    ExpectKeptOnOneLine("ใช้ 1,200 เหรียญคราวน์", "1,200 เ");
    ExpectKeptOnOneLine("Gives them Burn for 4.0 s.", "4.0 s");
    ExpectKeptOnOneLine("Cool-down: 12 s. He also gains a shield", "12 s");
    ExpectKeptOnOneLine("Your height is 170 cm", "170 cm");
    ExpectKeptOnOneLine("Come for lunch after 12:00 UTC", "00 UTC");
    for (const auto& [text, kept] : std::vector<std::pair<std::string, std::string>>{
             {"Stacks up to 5 times", "Stacks up to 5 "}, {"Burning for 4 sets", "Burning for 4 "}}) {
        // The room just fits the text up to the space after the number, so the number stays on the
        // first line and the English word alone moves down.
        const float room = TextLayout(RichText::Literal(kept), {}).Size().x + 1;
        EXPECT_THAT(TextLayout(RichText::Literal(text), {}, room).Lines(), ElementsAre(kept, text.substr(kept.size())));
    }
}

// A count such as "(5/30)" moves to the next line whole, in Thai as in English.
TEST(TextLayout, ACountInBracketsStaysOnOneLine) {
    for (const std::string prefix : {"ได้รับรางวัลแล้ว ", "Rewards claimed "}) {
        // There is room for the bracket up to its slash, so a layout that could break after the
        // slash would leave "(5/" behind on the first line.
        const float room = TextLayout(RichText::Literal(prefix + "(5/"), {}).Size().x + 1;
        const TextLayout layout(RichText::Literal(prefix + "(5/30)"), {}, room);
        EXPECT_THAT(layout.Lines(), ElementsAre(prefix, "(5/30)")) << prefix;
    }
}

TEST(TextLayout, SpritesTakeRoomInTheLine) {
    const TextLayout layout(RichText::Parse("x<sprite=1><sprite=1>y"), {});
    const auto sprites = layout.Sprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_GE(sprites[0].area.x, layout.CharacterArea(0).XMax());
    EXPECT_GE(sprites[1].area.x, sprites[0].area.XMax());
    // CharacterArea takes a byte offset: x is 1 byte and each sprite mark 3, so y is at 1 + 3 + 3
    // = 7.
    EXPECT_GE(layout.CharacterArea(7).x, sprites[1].area.XMax());
}

TEST(TextLayout, DrawsTagColoursAndOnlyTheRevealedCharacters) {
    const TextLayout layout(RichText::Parse("<color=#FF0000>H</color>H"), {.size = 60, .weight = 900});
    const auto count = [&](size_t visibleBytes, uint32_t pixel) {
        return std::ranges::count(layout.Rasterize({.visibleBytes = visibleBytes}, 1).texture->Pixels(), pixel);
    };
    // Each H is one byte. With one byte visible the red H is drawn and no white pixel may appear;
    // with two, the white H must be there as well.
    EXPECT_GT(count(1, 0xFFFF0000), 300);
    EXPECT_EQ(count(1, 0xFFFFFFFF), 0);
    EXPECT_GT(count(2, 0xFFFFFFFF), 300);
}

TEST(TextLayout, FindsPictogramsByName) {
    EXPECT_EQ(TryGetGlyph("account"), "\uF004");
    EXPECT_FALSE(TryGetGlyph("no-such-pictogram"));
}

} // namespace
} // namespace engine
