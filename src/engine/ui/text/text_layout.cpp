/*
 * Lays a parsed text out with Pango, answers questions about the result and paints it with Cairo.
 * The constructor hands Pango the text, font and room, then marks the byte ranges that must stay
 * on one line, adds the attributes of the spans and measures the block. Positions given out or
 * taken in count from the top left of that block, while Pango counts from its room, so the methods
 * convert between the two. The shaped state is shared with the painter of each bitmap. Offsets are
 * bytes of the plain text.
 */
#include "engine/ui/text/text_layout.h"

#include <hb.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace engine {
namespace {

// The side of an inline sprite's square, in sizes of the text around it.
constexpr float SPRITE_SIZE = 1.2f;
// The room a sprite takes along the line, in sizes. At size 20 a sprite of 24 stands in 26, which
// leaves 1 free on either side.
constexpr float SPRITE_ADVANCE = 1.3f;
/// How far an inline sprite's top stands above the baseline, in sizes: centred on the capitals.
constexpr float SPRITE_ASCENT = 0.96f;
// In pixels. Rasterize lowers its scale rather than exceed this.
constexpr int MAX_BITMAP_SIDE = 4096;
// Appended to the label's family to form one list for Pango, hence the leading comma.
constexpr std::string_view FALLBACK_FONTS = ",Noto Sans Thai,Noto Sans";

// A deleter that carries its release function in its type and so holds no state.
template <auto Release>
struct Releaser {
    template <class T>
    void operator()(T* pointer) const {
        Release(pointer);
    }
};
// Owns one reference or object of a C library. The default release suits GObjects; other types
// name their own function.
template <class T, auto Release = g_object_unref>
using Handle = std::unique_ptr<T, Releaser<Release>>;

// Pango counts in 1/1024 of a unit: 1.5 becomes 1536.
int ToPango(float units) {
    return RoundToInt(double(units) * PANGO_SCALE);
}

float FromPango(int units) {
    return float(units) / PANGO_SCALE;
}

/// Unhinted, so that a layout holds at every drawing scale.
PangoContext* SharedContext() {
    // Made on the first call and kept from then on. Every layout and LoadFont use this one
    // context, so a change to its options would reach all of them.
    static PangoContext* const context = [] {
        PangoContext* created = pango_font_map_create_context(pango_cairo_font_map_get_default());
        const Handle<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(created, options.get());
        // Pango rounds glyph positions to whole units by default, which would space small letters
        // unevenly and make widths depend on the size drawn.
        pango_context_set_round_glyph_positions(created, false);
        // Set explicitly because Pango otherwise takes the language from the system's locale, and
        // that can change the choice of fonts and the line breaks.
        pango_context_set_language(created, pango_language_from_string("en"));
        return created;
    }();
    return context;
}

Handle<PangoFont> LoadFont(const std::string& family) {
    const Handle<PangoFontDescription, pango_font_description_free> description(pango_font_description_new());
    pango_font_description_set_family(description.get(), family.c_str());
    // Any size would do: the caller reads character coverage and glyph names, which do not depend
    // on it.
    pango_font_description_set_absolute_size(description.get(), ToPango(32));
    return Handle<PangoFont>(pango_context_load_font(SharedContext(), description.get()));
}

// Maps the glyph names of the glyph font to the UTF-8 text of their characters. The map is empty
// when the font does not load.
std::map<std::string, std::string, std::less<>> ReadGlyphNames() {
    std::map<std::string, std::string, std::less<>> glyphs;
    const Handle<PangoFont> font = LoadFont(std::string(GLYPH_FONT));
    if (!font)
        return glyphs;
    hb_font_t* face = pango_font_get_hb_font(font.get());
    const Handle<hb_set_t, hb_set_destroy> characters(hb_set_create());
    hb_face_collect_unicodes(hb_font_get_face(face), characters.get());
    // HarfBuzz starts from the invalid value and then steps through the set in ascending order
    // until hb_set_next returns false.
    for (hb_codepoint_t character = HB_SET_VALUE_INVALID; hb_set_next(characters.get(), &character);) {
        hb_codepoint_t glyph = 0;
        char name[64], utf8[6];
        // Assigning replaces an earlier entry, so where several characters share a glyph name, the
        // highest one stays.
        if (hb_font_get_nominal_glyph(face, character, &glyph) &&
            hb_font_get_glyph_name(face, glyph, name, sizeof name))
            glyphs[name].assign(utf8, g_unichar_to_utf8(character, utf8));
    }
    return glyphs;
}

void SetSource(cairo_t* cairo, Color color) {
    cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a);
}

/// Glyphs of one font and one span on one line.
struct Run {
    // Borrowed from the layout, as `format` is from the spans of Shaped, so a run must not outlive
    // the Shaped it came from.
    PangoFont* font;
    // Copies, so that hiding some of them leaves the layout as it was.
    std::vector<PangoGlyphInfo> glyphs;
    const TextFormat* format;
    Vector2 origin;
    // The sum over the visible glyphs, which makes an underline grow along with a text that is
    // being revealed.
    float width;
    float size;
};

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

/// The byte ranges of counts such as "5/30" or "(5/30)", which the line breaker would otherwise split after the
/// slash where the text around them has no spaces.
std::vector<std::pair<size_t, size_t>> FindCounts(std::string_view text) {
    std::vector<std::pair<size_t, size_t>> counts;
    for (size_t at = 0; at < text.size();) {
        if (!IsDigit(text[at]) || (at > 0 && IsDigit(text[at - 1]))) {
            ++at;
            continue;
        }
        size_t end = at;
        bool joined = false;
        while (end < text.size() && IsDigit(text[end])) {
            ++end;
            // A slash counts when a digit follows it, so "5/" is not a count, while "1/2/3"
            // becomes one range.
            if (end + 1 < text.size() && text[end] == '/' && IsDigit(text[end + 1])) {
                joined = true;
                ++end;
            }
        }
        if (joined) {
            // Each bracket is taken if it is there, independently of the other. "(5/30)" gives the
            // bytes 0 to 6, and "(5/30 left" gives 0 to 5.
            const size_t begin = at > 0 && text[at - 1] == '(' ? at - 1 : at;
            counts.emplace_back(begin, end < text.size() && text[end] == ')' ? end + 1 : end);
        }
        at = end;
    }
    return counts;
}

/// Thai words that the line breaker's dictionary splits: compounds into parts that read as words of their own
/// ("ทุก" / "คน"), words into syllables that are no words alone ("เติบ" / "โต", "คืบ" / "หน้า"), a prefix from its
/// word ("ผู้" / "เล่น", "ราย" / "วัน"), and names and loanwords it does not know, between their syllables ("ค" /
/// "ริ" / "ติ" / "คอ" / "ล"). A line never breaks inside them. None of them ends where another word of the texts
/// goes on ("คำขอ" is left out: it would join "คำ" to the first syllable of "ขอโทษ"). Names longer than fourteen
/// letters are left to break between their words: kept whole, they would stand out of a narrow box.
constexpr std::string_view WHOLE_THAI_WORDS[] = {
    // Compounds.
    "สั่งการ",
    "ทุกคน",
    "ทุกวัน",
    "ทุกอย่าง",
    "ทุกครั้ง",
    "ความเสียหาย",
    "ได้รับ",
    "สูงสุด",
    "พลังชีวิต",
    "ชิ้นส่วน",
    "ปลดล็อก",
    "ร้านค้า",
    "ขนมปัง",
    "ถัดไป",
    "ขีดจำกัด",
    "วัตถุดิบ",
    "หลบหลีก",
    "จู่โจม",
    "ผู้พิทักษ์",
    "ผู้สนับสนุน",
    "มือสังหาร",
    "แม่นปืน",
    "ทำลายล้าง",
    "โคมไฟ",
    "เปลวไฟ",
    "ป้อมปืน",
    "เลื่อนขั้น",
    "เรืองอำนาจ",
    "ตาเหยี่ยว",
    "ตาบอด",
    "จุดอ่อน",
    "ตะวันออก",
    "คำสั่ง",
    "คำสาป",
    "ตัดสินใจ",
    "เดินหน้า",
    "ความคืบหน้า",
    "เติบโต",
    "ต่อเนื่อง",
    "เชื่อมต่อ",
    "ดำเนินการ",
    "ข้อเสนอ",
    "ตั้งค่า",
    "ปรับแต่ง",
    "ตัวปรับ",
    "หมดอายุ",
    "ต่ออายุ",
    "จนกว่า",
    "ที่นี่",
    "วันนี้",
    "รายวัน",
    "รายสัปดาห์",
    "รายเดือน",
    "ประจำวัน",
    "คู่ต่อสู้",
    "บททดสอบ",
    "เวรยาม",
    "พังทลาย",
    "กวาดล้าง",
    "ผู้เล่น",
    "ผู้เยี่ยมชม",
    "ผู้จู่โจม",
    "นักแม่นปืน",
    "พลทำลายล้าง",
    "พลังโจมตี",
    "พลังป้องกัน",
    "พลังฟื้นฟู",
    "ค่าประสบการณ์",
    "ความเร็ว",
    "ความแม่นยำ",
    "ความเข้มข้น",
    "เลือดไหล",
    "หนาวสั่น",
    "เผาไหม้",
    // Names and loanwords.
    "อนิมา",
    "คริติคอล",
    "ไฮเปอร์เกจ",
    "เกจ",
    "ฮินะ",
    "แอชฟอร์ด",
    "แอชโกรฟ",
    "รูโวโซดา",
    "นารุ",
    "โมมิจิ",
    "มาคินา",
    "วาคาบะ",
    "เซนิธ",
    "เรจิอุส",
    "สตามินา",
    "สุญญตา",
    "รูน",
    "ธอร์น",
    "เอซ",
    "มอส",
    "พาส",
    "แอนิมา",
    "เลเวล",
    "เวสเปอร์",
    "ลิลี่",
    "วิกกี้",
    "มาริน",
    "นอร่า",
    "ซาร่า",
    "คอนราด",
    "ออสวอลด์",
    "โรเซตต้า",
    "ดันทาเลีย",
    "เมกัส",
    "อัมบรา",
    "อารีน่า",
    "รีเซ็ต",
    // Names the game's data gives: places, chapters and acts, cadets, enemies, items, modes and shops.
    "กล่องผลึก",
    "กล้าหาญ",
    "กัปตันคนใหม่",
    "กิ่งซากุระ",
    "ขนนกทมิฬ",
    "ขวดอนิมาเสถียร",
    "ขวานอนิมา",
    "ขอคิดอีกที",
    "ของที่ระลึก",
    "ขอบขนมปังไหม้",
    "ขานชื่อ",
    "ขานชื่อยามเช้า",
    "ข้อเสนอเทศกาล",
    "ข้าวผัดเวรดึก",
    "คนจุดโคม",
    "ควิลล์",
    "คาเงโมริ",
    "คืนแรก",
    "ค่าหัวอารีน่า",
    "ค้อนอนิมา",
    "จดหมายแนะนำตัว",
    "จอมเวทเมกัส",
    "ชมรมโคมไฟ",
    "ชิ้นส่วนคริส",
    "ชิ้นส่วนคอนราด",
    "ชิ้นส่วนซาร่า",
    "ชิ้นส่วนนอร่า",
    "ชิ้นส่วนนารุ",
    "ชิ้นส่วนมาริน",
    "ชิ้นส่วนรอย",
    "ชิ้นส่วนลิลี่",
    "ชิ้นส่วนล็อค",
    "ชิ้นส่วนวาคาบะ",
    "ชิ้นส่วนวิกกี้",
    "ชิ้นส่วนสะท้อน",
    "ชิ้นส่วนหลาน",
    "ชิ้นส่วนเจฟฟ์",
    "ชิ้นส่วนเซนิธ",
    "ชิ้นส่วนแม็กซ์",
    "ชิ้นส่วนแอนน์",
    "ชิ้นส่วนโมมิจิ",
    "ชุดน้องใหม่",
    "ช่อชัยพฤกษ์",
    "ช้อนเงิน",
    "ซุปโคมไฟ",
    "ดอกคามิเลีย",
    "ดอกไม้แห่งไฟ",
    "ดาบอนิมา",
    "ดาบใหญ่อนิมา",
    "ดาราสารท",
    "ตรวจทานผลงาน",
    "ตัดด้าย",
    "ตามรอยด้าย",
    "ตำรานักแม่นปืน",
    "ตำราผู้จู่โจม",
    "ตำราผู้พิทักษ์",
    "ตำรามือสังหาร",
    "ตำราอนิมา",
    "ทางมอส",
    "ทางเดินพุ่มไม้",
    "ท่านหญิงฮินะ",
    "ธนูอนิมา",
    "น้ำตามังกร",
    "น้ำยาขัดเกียร์",
    "บะหมี่ของหลาน",
    "บัตรบททดสอบ",
    "บัตรบลิตซ์",
    "บัตรห้องสมุด",
    "บัตรอารีน่า",
    "บัตรเชิญ",
    "บัตรเชิญใบแรก",
    "บันไดพายุ",
    "บันไดระฆัง",
    "ปรอทเงิน",
    "ประตูโคม",
    "ปริซึมเลือกสรร",
    "ปืนพกอนิมา",
    "ปืนยาวอนิมา",
    "ปืนใหญ่อนิมา",
    "ป่ากระซิบ",
    "ป้ายโนโทเรีย",
    "ผลึกบาป",
    "ผลึกวิญญาณ",
    "ผลึกสุญญตา",
    "ผลึกเขี้ยว",
    "ผลึกเงา",
    "ผลึกโลหิต",
    "ผู้เบิกทาง",
    "ฝันร้าย",
    "ฝึกนักแม่นปืน",
    "ฝึกผู้จู่โจม",
    "ฝึกผู้พิทักษ์",
    "ฝึกผู้สนับสนุน",
    "ฝึกพลทำลายล้าง",
    "ฝึกมือสังหาร",
    "พลังอนิมา",
    "พัสดุยามเช้า",
    "พายของแม็กซ์",
    "พาสการเติบโต",
    "พาสผู้เบิกทาง",
    "พาสพงศาวดาร",
    "พาสเกียรติยศ",
    "ภูตไฟเวสเปอร์",
    "มีดคู่อนิมา",
    "ยอดมงกุฎ",
    "ระเบียงโคมไฟ",
    "ราชันหน้าประตู",
    "ราชันเงา",
    "ร้านของชำ",
    "ร้านบลิตซ์",
    "ร้านหอคอย",
    "ร้านอารีน่า",
    "ลังเสบียง",
    "ลานน้ำพุ",
    "ลานประลอง",
    "ลานพัก",
    "ลานสถาบัน",
    "ล่าเวสเปอร์",
    "วันสิ้นโลก",
    "ศาลกระดาษ",
    "ศิลาสามห่วง",
    "ศิลาสี่กลีบ",
    "ศิลาเกลียว",
    "สนับมืออนิมา",
    "สมุดบทเรียน",
    "สระกระจก",
    "สำนักงานสถาบัน",
    "สู่ป่ากระซิบ",
    "ส่งของยามดึก",
    "หมอผีเวสเปอร์",
    "หมูปิ้งถ่านแดง",
    "หอกอนิมา",
    "หอถ่านเพลิง",
    "หอระฆัง",
    "หอเหมันต์",
    "หีบรายวัน",
    "หีบรายสัปดาห์",
    "หีบรายเดือน",
    "อรุณรุ่ง",
    "ออร์เรอรี",
    "ออเรลล์",
    "อัศวินเวสเปอร์",
    "อากาเนะ",
    "อาหารร้อน",
    "เกรฟส์",
    "เคียวอนิมา",
    "เซเลเน",
    "เดอลาครัวซ์",
    "เทศกาลใบเมเปิล",
    "เปลวไฟที่หายไป",
    "เปิดรับสมัคร",
    "เพมโบรก",
    "เฟนวิก",
    "เวสเปอร์จอมซน",
    "เวสเปอร์นักธนู",
    "เวสเปอร์นักล่า",
    "เหรียญคราวน์",
    "เหรียญบลิตซ์",
    "เหรียญระฆัง",
    "แก้วดารา",
    "แคลโลเวย์",
    "แชมเปียน",
    "แบรนต์",
    "แบล็กเวลล์",
    "แพ็กกะดึก",
    "แพ็กติวเข้ม",
    "แพ็กทูต",
    "แลกของที่ระลึก",
    "แสงดาว",
    "แสงเหมันต์",
    "โจรขโมยดาว",
    "โดมที่พังทลาย",
    "โต๊ะที่หัก",
    "โถงเฝ้ายาม",
    "โมริโนะ",
    "โรงแลกเงิน",
    "โล่อนิมา",
    "ไปเป็นคู่",
    "ไม่ยอมนอน",
    "ไม้เท้าอนิมา",
};
/// The repetition mark, which belongs to the word before it and never starts a line.
constexpr std::string_view THAI_REPETITION = "ๆ";

/// Whether the text holds a letter of the Thai block (U+0E00 to U+0E7F, E0 B8 80 to E0 B9 BF in UTF-8).
bool HasThai(std::string_view text) {
    // The byte E0 also opens letters of other scripts, such as Devanagari with E0 A4, so the
    // second byte has to decide.
    for (size_t at = text.find('\xE0'); at != std::string_view::npos; at = text.find('\xE0', at + 1)) {
        if (at + 1 < text.size() && (text[at + 1] == '\xB8' || text[at + 1] == '\xB9'))
            return true;
    }
    return false;
}

/// The byte ranges that the line breaker must keep on one line in Thai text: the words above, and a repetition
/// mark with the space before it.
std::vector<std::pair<size_t, size_t>> FindWholeThaiWords(std::string_view text) {
    std::vector<std::pair<size_t, size_t>> words;
    // Spares texts without Thai the search for every word of the list.
    if (!HasThai(text))
        return words;
    for (const std::string_view word : WHOLE_THAI_WORDS) {
        // A byte search is enough: in valid UTF-8 a match can start only where a letter starts.
        // The ranges come out grouped by word, not in order of position, and may overlap, since
        // some listed words contain others.
        for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + word.size()))
            words.emplace_back(at, at + word.size());
    }
    for (size_t at = text.find(THAI_REPETITION); at != std::string_view::npos;
         at = text.find(THAI_REPETITION, at + 1)) {
        // The range takes in the space, one byte, and the mark, three bytes, because the break to
        // prevent lies between them.
        if (at > 0 && text[at - 1] == ' ')
            words.emplace_back(at - 1, at + THAI_REPETITION.size());
    }
    return words;
}

/// Whether the text at `at` starts a Thai letter.
bool StartsThai(std::string_view text, size_t at) {
    // Asks for all three bytes of the letter, so a caller may end a range at `at + 3` without
    // passing the end of the text.
    return at + 2 < text.size() && text[at] == '\xE0' && (text[at + 1] == '\xB8' || text[at + 1] == '\xB9');
}

/// The short units that follow a number in the English texts ("4.0 s", "170 cm", "60 FPS", "+50 XP", "12:00 UTC").
constexpr std::string_view SHORT_UNITS[] = {"s", "cm", "FPS", "XP", "UTC"};

/// The length of the short unit that starts at `at` as a word of its own, or 0.
size_t ShortUnitAt(std::string_view text, size_t at) {
    // `at` may equal the length of the text but not exceed it, or `substr` throws. Case matters,
    // and the unit must end there: the "s" of "4 seconds" is refused because a letter follows.
    for (const std::string_view unit : SHORT_UNITS) {
        const size_t end = at + unit.size();
        if (text.substr(at, unit.size()) == unit &&
            (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]))))
            return unit.size();
    }
    return 0;
}

/// The byte ranges of numbers such as "4.0" or "1,200" with the space after them and their unit: the first letter of
/// the Thai word they count ("4.0 วินาที") or a short English unit ("4.0 s"), so that a line never ends between a
/// number and its unit.
std::vector<std::pair<size_t, size_t>> FindNumbersWithUnits(std::string_view text) {
    std::vector<std::pair<size_t, size_t>> numbers;
    const bool thai = HasThai(text);
    for (size_t at = 0; at < text.size();) {
        if (!IsDigit(text[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        // A point or comma belongs to the number only when a digit follows, so the full stop in
        // "Wave 4. Go" ends it.
        while (end < text.size() && (IsDigit(text[end]) || ((text[end] == '.' || text[end] == ',') &&
                                                            end + 1 < text.size() && IsDigit(text[end + 1]))))
            ++end;
        // "4.0 s" ends its number at 3 and gives the range 0 to 5. In "12:00 UTC" the colon ends
        // the first number, so the range covers "00 UTC", bytes 3 to 9.
        if (end < text.size() && text[end] == ' ') {
            // The added 4 is the space and the three bytes of the first Thai letter. The range has
            // to reach into the word, as the break to prevent lies just before that letter.
            if (thai && StartsThai(text, end + 1))
                numbers.emplace_back(at, end + 4);
            else if (const size_t unit = ShortUnitAt(text, end + 1))
                numbers.emplace_back(at, end + 1 + unit);
        }
        at = end;
    }
    return numbers;
}

} // namespace

// What a layout and its painters share. Spans and settings are copies, so the RichText may go away
// once the layout is built.
struct TextLayout::Shaped {
    Handle<PangoLayout> layout;
    std::vector<TextSpan> spans;
    TextSettings settings;
    /// The block inside the room that Pango was given.
    Rect block;

    // An absolute size wins over the scale. With a label size of 20, a format of size 0 and scale
    // 1.5 gives 30.
    float SizeOf(const TextFormat& format) const {
        return format.size > 0 ? format.size : settings.size * format.sizeScale;
    }

    // Finds the first span that ends after the offset, which relies on the spans being in order.
    // With spans 0 to 5 and 5 to 9, offset 5 falls in the second. An offset past the end gets the
    // last format, so there must be at least one span.
    const TextFormat& FormatAt(size_t offset) const {
        const auto span = std::ranges::upper_bound(spans, offset, {}, &TextSpan::end);
        return (span == spans.end() ? spans.back() : *span).format;
    }

    void SetAttributes() {
        const Handle<PangoAttrList, pango_attr_list_unref> list(pango_attr_list_new());
        // Keeps Pango from adding a hyphen where it has to split a word.
        pango_attr_list_insert(list.get(), pango_attr_insert_hyphens_new(false));
        // Read back from the layout, so the text must be set before this runs. The ranges found in
        // it are byte offsets, as the attributes expect.
        const std::string_view text = pango_layout_get_text(layout.get());
        for (const auto& ranges : {FindCounts(text), FindWholeThaiWords(text), FindNumbersWithUnits(text)}) {
            for (const auto [begin, end] : ranges) {
                // The list takes ownership of an attribute when it is inserted, so there is
                // nothing to release here.
                PangoAttribute* whole = pango_attr_allow_breaks_new(false);
                whole->start_index = guint(begin);
                whole->end_index = guint(end);
                pango_attr_list_insert(list.get(), whole);
            }
        }
        if (settings.letterSpacing != 0)
            pango_attr_list_insert(list.get(), pango_attr_letter_spacing_new(ToPango(settings.letterSpacing)));
        // The height for the whole text. Being absolute, it does not vary with the metrics of the
        // fallback font that a letter may come from.
        pango_attr_list_insert(list.get(),
                               pango_attr_line_height_new_absolute(ToPango(settings.size * settings.lineHeight)));
        for (size_t index = 0; index < spans.size(); ++index) {
            const TextSpan& span = spans[index];
            // Limits an attribute to the bytes of this span; without that it would cover the whole
            // text.
            const auto add = [&](PangoAttribute* attribute) {
                attribute->start_index = guint(span.begin);
                attribute->end_index = guint(span.end);
                pango_attr_list_insert(list.get(), attribute);
            };
            const float size = SizeOf(span.format);
            // Never drawn: a colour of its own only makes each span a run of its own.
            add(pango_attr_foreground_new(guint16(index), 0, 0));
            // A span of another size brings its own line height as well. With a line height of
            // 1.2, a label of size 20 has lines of 24, and a span of size 30 asks for 36.
            if (size != settings.size) {
                add(pango_attr_size_new_absolute(ToPango(size)));
                add(pango_attr_line_height_new_absolute(ToPango(size * settings.lineHeight)));
            }
            // Bold is 200 above the label's weight, held between 700 and 900: 400 gives 700, 600
            // gives 800 and 800 gives 900.
            if (span.format.isBold)
                add(pango_attr_weight_new(PangoWeight(Clamp(settings.weight + 200, 700, 900))));
            if (span.format.isItalic)
                add(pango_attr_style_new(PANGO_STYLE_ITALIC));
            // Pango reserves this box in place of a glyph for the replacement character. At size
            // 20 it is 26 wide and 24 high, and its top stands 19.2 above the baseline.
            if (span.format.sprite) {
                const PangoRectangle box{0, -ToPango(size * SPRITE_ASCENT), ToPango(size * SPRITE_ADVANCE),
                                         ToPango(size * SPRITE_SIZE)};
                add(pango_attr_shape_new(&box, &box));
            }
        }
        pango_layout_set_attributes(layout.get(), list.get());
    }

    /// Calls `visit(run, origin)` for each run, the origin being the left end of its baseline.
    template <class Visit>
    void ForEachRun(Visit visit) const {
        const Handle<PangoLayoutIter, pango_layout_iter_free> iterator(pango_layout_get_iter(layout.get()));
        do {
            const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iterator.get());
            // Pango returns a null run at the end of each line. `continue` in a do-while loop
            // still evaluates the condition, so the iterator moves on.
            if (!run)
                continue;
            PangoRectangle box;
            pango_layout_iter_get_run_extents(iterator.get(), nullptr, &box);
            const Vector2 origin(FromPango(box.x), FromPango(pango_layout_iter_get_baseline(iterator.get())));
            // From Pango's room to the block, whose top left is the origin for everything drawn or
            // reported.
            visit(*run, origin - block.Min());
        } while (pango_layout_iter_next_run(iterator.get()));
    }

    // Collects what is to be drawn, with the glyphs from `visibleBytes` on left blank. Sprites
    // take no part here; Sprites() reports them.
    std::vector<Run> VisibleRuns(size_t visibleBytes) const {
        std::vector<Run> runs;
        ForEachRun([&](const PangoLayoutRun& source, Vector2 origin) {
            const TextFormat& format = FormatAt(source.item->offset);
            if (format.sprite || !source.item->analysis.font)
                return;
            Run run{source.item->analysis.font, {}, &format, origin, 0, SizeOf(format)};
            for (int i = 0; i < source.glyphs->num_glyphs; ++i) {
                PangoGlyphInfo glyph = source.glyphs->glyphs[i];
                // `log_clusters` holds the byte at which a glyph's cluster starts, counted from
                // the start of the item. A cluster therefore shows whole as soon as its first byte
                // is within the limit. Hidden glyphs become empty ones but keep their advance, so
                // the letters already shown do not shift as more appear.
                if (size_t(source.item->offset + source.glyphs->log_clusters[i]) < visibleBytes)
                    run.width += FromPango(glyph.geometry.width);
                else
                    glyph.glyph = PANGO_GLYPH_EMPTY;
                run.glyphs.push_back(glyph);
            }
            runs.push_back(std::move(run));
        });
        return runs;
    }
};

namespace {

// Replaces the current path with the outlines of the run. Pango places the glyphs from the current
// point, hence the move to the baseline's left end. The glyph string borrows the run's own array,
// which is why the run is not const.
void TracePath(cairo_t* cairo, Run& run, float dropBy) {
    PangoGlyphString glyphs{int(run.glyphs.size()), run.glyphs.data()};
    cairo_new_path(cairo);
    cairo_move_to(cairo, run.origin.x, run.origin.y + dropBy);
    pango_cairo_glyph_string_path(cairo, run.font, &glyphs);
}

// The alpha of the tags times that of a tag's colour: 0.5 and 0.5 give 0.25.
float AlphaOf(const Run& run) {
    return run.format->alpha * (run.format->color ? run.format->color->a : 1);
}

// Draws what lies behind the letters, a shadow or an outline. The run's alpha scales the colour,
// so faded text has an equally faded backing.
void DrawBacking(cairo_t* cairo, Run& run, Color color, float outlineWidth, float dropBy) {
    TracePath(cairo, run, dropBy);
    SetSource(cairo, color.WithAlpha(color.a * AlphaOf(run)));
    if (outlineWidth > 0) {
        // A stroke is centred on the letter's edge, so half of it falls inside. An outline of 2 is
        // stroked 4 wide to show 2 outside; the face is painted over the inner half later.
        cairo_set_line_width(cairo, outlineWidth * 2);
        cairo_stroke(cairo);
    } else {
        cairo_fill(cairo);
    }
}

void DrawFace(cairo_t* cairo, Run& run, const TextPaint& paint) {
    const Color color = run.format->color.value_or(paint.color).WithAlpha(AlphaOf(run));
    // The gradient replaces the label's colour only; a run with a colour tag keeps its own. It
    // runs from 0.75 sizes above the baseline down to it: at size 20 with the baseline at 40, from
    // 25 to 40. Cairo extends the end colours, so descenders take the bottom one.
    if (paint.gradient && !run.format->color) {
        const Handle<cairo_pattern_t, cairo_pattern_destroy> pattern(
            cairo_pattern_create_linear(0, run.origin.y - run.size * 0.75f, 0, run.origin.y));
        const Color bottom = *paint.gradient;
        cairo_pattern_add_color_stop_rgba(pattern.get(), 0, color.r, color.g, color.b, color.a);
        // Multiplied by the alpha of the face, so that a faded run fades at the bottom too.
        cairo_pattern_add_color_stop_rgba(pattern.get(), 1, bottom.r, bottom.g, bottom.b, bottom.a * color.a);
        // Cairo takes its own reference, so the handle may release the pattern at the end of this
        // block.
        cairo_set_source(cairo, pattern.get());
    } else {
        SetSource(cairo, color);
    }
    // Filled as outlines: Cairo's own glyph drawing rounds each letter to a whole pixel, which spaces small text
    // unevenly.
    TracePath(cairo, run, 0);
    cairo_fill(cairo);

    // The bars use the source set for the letters, so a gradient carries on into them. At size 20
    // they are 1.2 thick; the underline starts 2.4 below the baseline and the strike 6.6 above it.
    const float thickness = run.size * 0.06f;
    if (run.format->isUnderlined)
        cairo_rectangle(cairo, run.origin.x, run.origin.y + run.size * 0.12f, run.width, thickness);
    if (run.format->isStruck)
        cairo_rectangle(cairo, run.origin.x, run.origin.y - run.size * 0.33f, run.width, thickness);
    // The fill above cleared the path, so this one paints the bars alone, or nothing when neither
    // was added.
    cairo_fill(cairo);
}

// Paints in whole passes, shadows, then outlines, then faces. Finishing one run before the next
// would let the outline of a run cover the letters of its neighbour.
void DrawRuns(cairo_t* cairo, std::vector<Run> runs, const TextPaint& paint) {
    // Round joins keep a wide outline from growing spikes at the sharp corners of letters.
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    if (paint.shadowColor.a > 0) {
        for (Run& run : runs)
            DrawBacking(cairo, run, paint.shadowColor, paint.outlineWidth, paint.shadowOffset);
    }
    if (paint.outlineWidth > 0) {
        for (Run& run : runs)
            DrawBacking(cairo, run, paint.outlineColor, paint.outlineWidth, 0);
    }
    for (Run& run : runs)
        DrawFace(cairo, run, paint);
}

} // namespace

// An infinite width leaves lines unwrapped. The height counts only along with a finite width, and
// then text that does not fit ends in an ellipsis.
TextLayout::TextLayout(const RichText& text, const TextSettings& settings, float maxWidth, float maxHeight)
    : shaped(std::make_shared<Shaped>(
          Shaped{Handle<PangoLayout>(pango_layout_new(SharedContext())), text.spans, settings})) {
    PangoLayout* layout = shaped->layout.get();
    const Handle<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
    pango_font_description_set_family(font.get(), (settings.font + std::string(FALLBACK_FONTS)).c_str());
    pango_font_description_set_absolute_size(font.get(), ToPango(std::max(settings.size, 1.0f)));
    pango_font_description_set_weight(font.get(), PangoWeight(settings.weight));
    pango_font_description_set_style(font.get(), settings.isItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, font.get());
    pango_layout_set_text(layout, text.plain.data(), int(text.plain.size()));
    // 0, 0.5 and 1 mean left, centre and right. The limits themselves go to the right: 0.25 is
    // centred and 0.75 is right-aligned.
    pango_layout_set_alignment(layout, settings.alignment < 0.25f   ? PANGO_ALIGN_LEFT
                                       : settings.alignment < 0.75f ? PANGO_ALIGN_CENTER
                                                                    : PANGO_ALIGN_RIGHT);
    if (std::isfinite(maxWidth)) {
        // Breaks between words where it can, and inside a word that is too long for a line of its
        // own.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        // Held at 1 or more because Pango reads a width of -1 as no limit.
        pango_layout_set_width(layout, ToPango(std::max(maxWidth, 1.0f)));
        if (std::isfinite(maxHeight)) {
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
            // Pango reads a negative height as a number of lines, so the height stops at 0, which
            // shows a single line.
            pango_layout_set_height(layout, ToPango(std::max(maxHeight, 0.0f)));
        }
    }
    // Must come after the text is set, which it searches, and before the measuring below, which
    // depends on sizes, breaks and sprites.
    shaped->SetAttributes();

    PangoRectangle box;
    pango_layout_get_extents(layout, nullptr, &box);
    // The logical extents, not the ink. Centred text 60 wide in a room of 100 gives a block that
    // starts at x 20.
    shaped->block = {FromPango(box.x), FromPango(box.y), FromPango(box.width), FromPango(box.height)};
}

Vector2 TextLayout::Size() const {
    return shaped->block.Size();
}

int TextLayout::LineCount() const {
    return pango_layout_get_line_count(shaped->layout.get());
}

std::vector<std::string> TextLayout::Lines() const {
    const char* text = pango_layout_get_text(shaped->layout.get());
    std::vector<std::string> lines;
    for (int i = 0; i < LineCount(); ++i) {
        const PangoLayoutLine* line = pango_layout_get_line_readonly(shaped->layout.get(), i);
        // Cut from the text that was set, so an ellipsis that Pango shows is not part of it.
        lines.emplace_back(text + line->start_index, line->length);
    }
    return lines;
}

bool TextLayout::IsTruncated() const {
    return pango_layout_is_ellipsized(shaped->layout.get());
}

bool TextLayout::BreaksInsideWord() const {
    PangoLayout* layout = shaped->layout.get();
    const char* text = pango_layout_get_text(layout);
    // Starts at the second line, as no break comes before the first.
    for (int i = 1; i < LineCount(); ++i) {
        int count = 0;
        const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout, &count);
        const int start = pango_layout_get_line_readonly(layout, i)->start_index;
        // Line starts are byte offsets while the attributes are indexed by character, hence the
        // conversion. A line that starts where no break is allowed was split for want of room.
        if (!attributes[g_utf8_pointer_to_offset(text, text + start)].is_line_break)
            return true;
    }
    return false;
}

// Gives the first byte of the character under the point, whichever half of it was hit, and nothing
// when the point lies outside the text.
std::optional<size_t> TextLayout::TryGetOffsetAt(Vector2 point) const {
    point += shaped->block.Min();
    int index = 0, trailing = 0;
    if (!pango_layout_xy_to_index(shaped->layout.get(), ToPango(point.x), ToPango(point.y), &index, &trailing))
        return std::nullopt;
    return index;
}

// The result of the hit test is ignored on purpose: outside the text Pango still fills in the
// closest position. `trailing` is the number of characters to step over when the far half was hit,
// so the right half of the "a" in "ab" gives 1.
size_t TextLayout::NearestBoundary(Vector2 point) const {
    point += shaped->block.Min();
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(shaped->layout.get(), ToPango(point.x), ToPango(point.y), &index, &trailing);
    const char* text = pango_layout_get_text(shaped->layout.get());
    return g_utf8_offset_to_pointer(text + index, trailing) - text;
}

// The width is negative for a right-to-left character, whose box Pango starts at its right edge.
Rect TextLayout::CharacterArea(size_t offset) const {
    PangoRectangle box;
    pango_layout_index_to_pos(shaped->layout.get(), int(offset), &box);
    return {FromPango(box.x) - shaped->block.x, FromPango(box.y) - shaped->block.y, FromPango(box.width),
            FromPango(box.height)};
}

std::vector<TextLayout::PlacedSprite> TextLayout::Sprites() const {
    std::vector<PlacedSprite> sprites;
    // Spares the walk over the runs for labels without sprites.
    if (std::ranges::none_of(shaped->spans, [](const TextSpan& span) { return span.format.sprite.has_value(); }))
        return sprites;
    shaped->ForEachRun([&](const PangoLayoutRun& run, Vector2 origin) {
        const TextFormat& format = shaped->FormatAt(run.item->offset);
        // The run of the ellipsis can carry an offset inside a sprite's span, yet it stands for
        // text that was cut.
        if (!format.sprite || (run.item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS))
            return;
        const float size = shaped->SizeOf(format);
        // Centres the square in its advance: at size 20 it starts 1 to the right of the run's
        // origin and 19.2 above the baseline.
        const Rect area{origin.x + size * (SPRITE_ADVANCE - SPRITE_SIZE) / 2, origin.y - size * SPRITE_ASCENT,
                        size * SPRITE_SIZE, size * SPRITE_SIZE};
        sprites.push_back({*format.sprite, area, format.alpha, size_t(run.item->offset)});
    });
    return sprites;
}

// Sizes a bitmap around the text and returns it with the area it covers, in units of the block.
// The drawing itself is left to the painter passed to the texture.
TextBitmap TextLayout::Rasterize(const TextPaint& paint, float pixelsPerUnit) const {
    if (shaped->spans.empty())
        return {};
    PangoRectangle ink;
    pango_layout_get_extents(shaped->layout.get(), &ink, nullptr);
    const Vector2 inkMin = Vector2(FromPango(ink.x), FromPango(ink.y)) - shaped->block.Min();
    const Vector2 inkMax = inkMin + Vector2(FromPango(ink.width), FromPango(ink.height));
    // Room for the outline and for a shadow shifted either way. An outline of 2 and an offset of
    // -3 give 2 + 3 + 2 = 7.
    const float margin = paint.outlineWidth + std::abs(paint.shadowOffset) + 2;
    // Covers the block as well as the ink, since letters may reach outside the block or leave
    // parts of it bare.
    const Vector2 min = glm::min(inkMin, Vector2(0)) - margin;
    const Vector2 max = glm::max(inkMax, Size()) + margin;
    // A text 2000 wide with its margins, at 3 pixels per unit, would need 6000 pixels, so the
    // scale drops to 4094 / 2000 = 2.047. The 2 pixels held back are for the rounding below, which
    // can add one at each end.
    const float scale = std::min(pixelsPerUnit, (MAX_BITMAP_SIDE - 2) / std::max(max.x - min.x, max.y - min.y));

    // Snapped outward to whole pixels, so the area returned matches the bitmap exactly. A left
    // edge of -4.3 at scale 2 is -8.6, becomes pixel -9 and is reported as -4.5.
    const Vector2 firstPixel = glm::floor(min * scale);
    const Vector2 pixelCount = glm::ceil(max * scale) - firstPixel;
    // Holds a share of the shaped text and copies of the rest, so it can still run after the
    // TextLayout is gone.
    const auto painter = [shaped = shaped, paint, firstPixel, scale](Texture& texture) {
        // Cairo draws straight into the texture's pixels, four bytes each with no padding between
        // rows.
        const Handle<cairo_surface_t, cairo_surface_destroy> surface(
            cairo_image_surface_create_for_data(reinterpret_cast<uint8_t*>(texture.Edit().data()), CAIRO_FORMAT_ARGB32,
                                                texture.Width(), texture.Height(), texture.Width() * 4));
        const Handle<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
        // Set before the scale, so the shift is in whole pixels; after it, the same numbers would
        // be taken as units.
        cairo_translate(cairo.get(), -firstPixel.x, -firstPixel.y);
        cairo_scale(cairo.get(), scale, scale);
        DrawRuns(cairo.get(), shaped->VisibleRuns(paint.visibleBytes), paint);
    };
    return {std::make_shared<Texture>(ToInt(pixelCount.x), ToInt(pixelCount.y), painter),
            Rect::FromMinMax(firstPixel / scale, (firstPixel + pixelCount) / scale)};
}

std::optional<std::string> TryGetGlyph(std::string_view name) {
    // The names are read from the font once, on the first call. The map's transparent comparison
    // lets it be searched by a string view without building a string.
    static const auto glyphs = ReadGlyphNames();
    const auto found = glyphs.find(name);
    return found == glyphs.end() ? std::nullopt : std::optional(found->second);
}

bool IsFontInstalled(const std::string& family) {
    return pango_font_map_get_family(pango_cairo_font_map_get_default(), family.c_str()) != nullptr;
}

} // namespace engine
