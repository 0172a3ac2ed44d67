/*
 * Chooses the message for a status, by language, by the console stream it goes to and by the kind
 * of run that failed. status_text_on is the widest entry: it goes to the English lookup, to the
 * plain table, or to the Japanese lookup, which tries the run's texts, then the corrected ones,
 * then the plain table. The texts are constants with static storage, so callers keep the pointers
 * without freeing them, and a status without a text gives null.
 */
#include "common/status_texts.h"

// The texts are Shift_JIS bytes; each readable text stands above its bytes.
// A literal is split where a hexadecimal escape would swallow the next letter.
// The English text beside them, ASCII, is for a person whose locale is not
// Japanese, so it says the rule as it holds: where one status follows
// several rules, the run's mode or -c picks the text (bad_width_2bit for a
// sprite, bad_depth under -c, a sheet's). The Japanese of a stream that does
// not keep the converter's texts says the same.

namespace {

// Found by status, so the order of rows is free. STATUS_OK and the statuses from 16 up have no
// row, and their lookup gives null. When editing the bytes, mind the letters A to F and the digits
// after an escape: "\x83" "C" written as one literal would be read as the single escape 83C, while
// the t in "\x83t" is no hexadecimal digit and needs no split.
constexpr StatusText kMessages[] = {
    // ファイルが指定されていません。\n
    {STATUS_NO_INPUT, "\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x8Ew\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
     "No file name given.\n"},
    // パラメータが不正です。\n
    {STATUS_BAD_OPTION, "\x83p\x83\x89\x83\x81\x81[\x83^\x82\xAA\x95s\x90\xB3\x82\xC5\x82\xB7\x81" "B\n",
     "Invalid parameter: an option grix does not know or cannot take here, or an argument longer than 255 bytes.\n"},
    // パラメータが多すぎます。\n
    {STATUS_TOO_MANY_NAMES, "\x83p\x83\x89\x83\x81\x81[\x83^\x82\xAA\x91\xBD\x82\xB7\x82\xAC\x82\xDC\x82\xB7\x81" "B\n",
     "Too many names: give one input and at most one output.\n"},
    // 入力ファイルにワイルドカードを使用した場合は出力ファイルは指定できません。\n
    {STATUS_WILDCARD_WITH_OUTPUT, "\x93\xFC\x97\xCD\x83t\x83@\x83" "C\x83\x8B\x82\xC9\x83\x8F\x83" "C\x83\x8B\x83h\x83J\x81[\x83h\x82\xF0\x8Eg\x97p\x82\xB5\x82\xBD\x8F\xEA\x8D\x87\x82\xCD\x8Fo\x97\xCD\x83t\x83@\x83" "C\x83\x8B\x82\xCD\x8Ew\x92\xE8\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
     "An output name cannot be given when the input name holds a wildcard.\n"},
    // ファイルがありません。\n
    {STATUS_NO_MATCH, "\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
     "No file found.\n"},
    // 横幅が8ピクセル単位で無いため、1BIT-PGDに変換できません。\n
    {STATUS_BAD_WIDTH_1BIT, "\x89\xA1\x95\x9D\x82\xAA" "8\x83s\x83N\x83Z\x83\x8B\x92P\x88\xCA\x82\xC5\x96\xB3\x82\xA2\x82\xBD\x82\xDF\x81" "A1BIT-PGD\x82\xC9\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
     "Cannot convert to a 1-bit .pgd: the width must be a multiple of 8 pixels.\n"},
    // 横幅が8ピクセル単位で無いため、2BIT-PGDに変換できません。\n
    {STATUS_BAD_WIDTH_2BIT, "\x89\xA1\x95\x9D\x82\xAA" "8\x83s\x83N\x83Z\x83\x8B\x92P\x88\xCA\x82\xC5\x96\xB3\x82\xA2\x82\xBD\x82\xDF\x81" "A2BIT-PGD\x82\xC9\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
     "Cannot convert to a 2-bit .pgd: the width must be a multiple of 4 pixels.\n"},
    // 32*32pixcelのアイコン規格のデータではありません。\n
    {STATUS_NOT_ICON_SIZE, "32*32pixcel\x82\xCC\x83" "A\x83" "C\x83R\x83\x93\x8BK\x8Ai\x82\xCC\x83" "f\x81[\x83^\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
     "Not an icon: an icon is 32 x 32 pixels.\n"},
    // 4,8BIT-BMP 以外のBMPは変換できません。\n
    {STATUS_BAD_DEPTH, "4,8BIT-BMP \x88\xC8\x8AO\x82\xCC" "BMP\x82\xCD\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
     "Cannot convert the picture by its palette indices: only 4-bit and 8-bit palette BMPs, palette PNGs, "
     "GIFs of one palette and indexed Aseprite sprites are; -c converts most others by their colours.\n"},
    // メモリが不足しています。\n
    {STATUS_NO_MEMORY, "\x83\x81\x83\x82\x83\x8A\x82\xAA\x95s\x91\xAB\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81" "B\n",
     "Out of memory.\n"},
    // ファイルが読めません。\n
    {STATUS_CANNOT_READ, "\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
     "Cannot read the file.\n"},
    // ファイルが作成できません。\n
    {STATUS_CANNOT_CREATE, "\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x8D\xEC\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
     "Cannot create the file.\n"},
    // ファイルが保存できません。\n
    {STATUS_CANNOT_WRITE, "\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x95\xDB\x91\xB6\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
     "Cannot save the file.\n"},
    // 画像が大きすぎるため、変換できません。\n
    {STATUS_TOO_LARGE, "\x89\xE6\x91\x9C\x82\xAA\x91\xE5\x82\xAB\x82\xB7\x82\xAC\x82\xE9\x82\xBD\x82\xDF\x81" "A\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
     "The picture is too large to convert.\n"},
};

// The texts of a status that follows other rules in some runs, the first
// that fits the run: in Japanese (Shift_JIS, with a line feed) and English.
enum class RunKind : std::uint8_t { sheet, sprite, by_colour };

// One status may have several rows, told apart by run: STATUS_BAD_WIDTH_2BIT has one for a sheet
// and one for a sprite.
struct TextForRun {
    Status status;
    RunKind run;
    const char* japanese;
    const char* english;
};

// Here the order counts, as a run can be of two kinds at once. A sheet of sprites that fails with
// STATUS_BAD_WIDTH_2BIT fits both rows for it, and the sheet's text must win because the fault may
// lie in the grid rather than the width; so the sheet's row stays above the sprite's.
constexpr TextForRun kTextsForRuns[] = {
    // シートに変換できません。セルが画像をちょうど分けていないか、1BIT-PGDの横幅(8ピクセル単位)ではありません。\n
    {STATUS_BAD_WIDTH_1BIT, RunKind::sheet,
     "\x83V\x81[\x83g\x82\xC9\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\x83Z\x83\x8B\x82\xAA\x89\xE6\x91\x9C\x82\xF0\x82\xBF\x82\xE5\x82\xA4\x82\xC7\x95\xAA\x82\xAF\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x82\xA9\x81" "A1BIT-PGD\x82\xCC\x89\xA1\x95\x9D(8\x83s\x83N\x83Z\x83\x8B\x92P\x88\xCA)\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
     "Cannot convert the sheet: its cells are not a whole grid of the picture, or of no width a 1-bit .pgd takes "
     "(a multiple of 8 pixels).\n"},
    // シートに変換できません。セルが画像をちょうど分けていないか、モードの横幅に合いません。\n
    {STATUS_BAD_WIDTH_2BIT, RunKind::sheet,
     "\x83V\x81[\x83g\x82\xC9\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\x83Z\x83\x8B\x82\xAA\x89\xE6\x91\x9C\x82\xF0\x82\xBF\x82\xE5\x82\xA4\x82\xC7\x95\xAA\x82\xAF\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x82\xA9\x81" "A\x83\x82\x81[\x83h\x82\xCC\x89\xA1\x95\x9D\x82\xC9\x8D\x87\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
     "Cannot convert the sheet: its cells are not a whole grid of the picture, or of no width the mode takes.\n"},
    // シートに変換できません。セルが画像をちょうど分けていないか、アイコンの32×32ピクセルではありません。\n
    {STATUS_NOT_ICON_SIZE, RunKind::sheet,
     "\x83V\x81[\x83g\x82\xC9\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\x83Z\x83\x8B\x82\xAA\x89\xE6\x91\x9C\x82\xF0\x82\xBF\x82\xE5\x82\xA4\x82\xC7\x95\xAA\x82\xAF\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x82\xA9\x81" "A\x83" "A\x83" "C\x83R\x83\x93\x82\xCC" "32\x81~32\x83s\x83N\x83Z\x83\x8B\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
     "Cannot convert the sheet: its cells are not a whole grid of the picture, or not 32 x 32 pixels for icons.\n"},
    // 横幅が8ピクセル単位で無いため、スプライト(.psp)に変換できません。\n
    {STATUS_BAD_WIDTH_2BIT, RunKind::sprite,
     "\x89\xA1\x95\x9D\x82\xAA" "8\x83s\x83N\x83Z\x83\x8B\x92P\x88\xCA\x82\xC5\x96\xB3\x82\xA2\x82\xBD\x82\xDF\x81" "A\x83X\x83v\x83\x89\x83" "C\x83g(.psp)\x82\xC9\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n",
     "Cannot convert to a sprite: the width must be a multiple of 8 pixels.\n"},
    // 色で変換できません。グレーでない色が4色より多いか、輝度の同じ色が2つあるか、読めない種類のBMPです。\n
    {STATUS_BAD_DEPTH, RunKind::by_colour,
     "\x90" "F\x82\xC5\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\x83O\x83\x8C\x81[\x82\xC5\x82\xC8\x82\xA2\x90" "F\x82\xAA" "4\x90" "F\x82\xE6\x82\xE8\x91\xBD\x82\xA2\x82\xA9\x81" "A\x8BP\x93x\x82\xCC\x93\xAF\x82\xB6\x90" "F\x82\xAA" "2\x82\xC2\x82\xA0\x82\xE9\x82\xA9\x81" "A\x93\xC7\x82\xDF\x82\xC8\x82\xA2\x8E\xED\x97\xDE\x82\xCC" "BMP\x82\xC5\x82\xB7\x81" "B\n",
     "Cannot convert the picture by its colours: more than four colours that are not all greys, two of equal "
     "luminance, or a kind of BMP that is not read.\n"},
};

// Where the converter's Japanese text is not true of grix's rule (2-bit
// .pgd widths are multiples of 4, a PNG is read too) or misspelt, the text
// that is, for every stream that does not keep the converter's texts.
struct CorrectedText {
    // Holds no English, since the English in kMessages already states the rule that applies.
    Status status;
    const char* japanese;
};

// Consulted after the texts for runs, so a run by colour that ends in STATUS_BAD_DEPTH does not
// get the advice below to add -c, which it already has.
constexpr CorrectedText kCorrected[] = {
    // 横幅が4ピクセル単位で無いため、2BIT-PGDに変換できません。\n
    {STATUS_BAD_WIDTH_2BIT, "\x89\xA1\x95\x9D\x82\xAA" "4\x83s\x83N\x83Z\x83\x8B\x92P\x88\xCA\x82\xC5\x96\xB3\x82\xA2\x82\xBD\x82\xDF\x81" "A2BIT-PGD\x82\xC9\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\n"},
    // 32×32ピクセルのアイコン規格のデータではありません。\n
    {STATUS_NOT_ICON_SIZE, "32\x81~32\x83s\x83N\x83Z\x83\x8B\x82\xCC\x83" "A\x83" "C\x83R\x83\x93\x8BK\x8Ai\x82\xCC\x83" "f\x81[\x83^\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B\n"},
    // パレットの番号で変換できるのは4・8ビットのパレットBMPとパレットPNGだけです。ほかの多くは-cを付けると色で変換できます。\n
    {STATUS_BAD_DEPTH,
     "\x83p\x83\x8C\x83" "b\x83g\x82\xCC\x94\xD4\x8D\x86\x82\xC5\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xE9\x82\xCC\x82\xCD" "4\x81" "E8\x83r\x83" "b\x83g\x82\xCC\x83p\x83\x8C\x83" "b\x83gBMP\x82\xC6\x83p\x83\x8C\x83" "b\x83gPNG\x82\xBE\x82\xAF\x82\xC5\x82\xB7\x81" "B\x82\xD9\x82\xA9\x82\xCC\x91\xBD\x82\xAD\x82\xCD-c\x82\xF0\x95t\x82\xAF\x82\xE9\x82\xC6\x90" "F\x82\xC5\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB7\x81" "B\n"},
};

// The kinds do not exclude each other: sprite mode with a cell width set answers true for both
// sheet and sprite.
bool run_is(RunKind run, const ConvertOptions& options) {
    switch (run) {
        // A cell width of 0 stands for a picture converted whole, without a grid.
        case RunKind::sheet: return options.sheet.cell_width != 0;
        case RunKind::sprite: return options.mode == Mode::psp_sprite;
        case RunKind::by_colour: return options.by_colour;
    }
    // Reached only by a value outside the enumeration. With no default case, a compiler that
    // checks switches can point out a kind added without its case.
    return false;
}

}  // namespace

// Returns a pointer into the caller's table, valid as long as that table is, or null when no row
// has the status. With two rows for one status the first is taken.
const StatusText* find_status_text(std::span<const StatusText> table, Status status) {
    for (const StatusText& entry : table) {
        if (entry.status == status) return &entry;
    }
    return nullptr;
}

// The plain text, blind to the run and to the corrections: STATUS_BAD_WIDTH_2BIT gives the
// Japanese that speaks of 8 pixels.
const char* status_text(Status status) {
    const StatusText* entry = find_status_text(kMessages, status);
    return entry != nullptr ? entry->bytes : nullptr;
}

namespace {

const TextForRun* text_for_run(Status status, const ConvertOptions* run) {
    // Without options the kind of run is unknown, so callers fall back to the general texts.
    if (run == nullptr) return nullptr;
    for (const TextForRun& entry : kTextsForRuns) {
        // Both must match: STATUS_BAD_WIDTH_1BIT has a row for sheets alone, so a single picture
        // gets null here and the general text from the caller.
        if (entry.status == status && run_is(entry.run, *run)) return &entry;
    }
    return nullptr;
}

}  // namespace

// For STATUS_BAD_WIDTH_2BIT a sprite run gets the text with a multiple of 8, while a null run or a
// single 2-bit .pgd gets the one with a multiple of 4.
const char* status_text_english(Status status, const ConvertOptions* run) {
    if (const TextForRun* entry = text_for_run(status, run)) return entry->english;
    const StatusText* entry = find_status_text(kMessages, status);
    return entry != nullptr ? entry->english : nullptr;
}

// Goes from the most specific text to the least. STATUS_NOT_ICON_SIZE gives the sheet's text in a
// sheet run and the corrected one otherwise; STATUS_CANNOT_READ is in neither table and comes from
// kMessages.
const char* status_text_japanese(Status status, const ConvertOptions* run) {
    if (const TextForRun* entry = text_for_run(status, run)) return entry->japanese;
    for (const CorrectedText& entry : kCorrected) {
        if (entry.status == status) return entry.japanese;
    }
    // What is left has a plain text that needs no correction, or none at all, and then the null
    // passes through.
    return status_text(status);
}

const char* status_text_on(ConsoleStream stream, MessageLanguage language, Status status, const ConvertOptions* run) {
    // English is settled first, so whether the stream keeps the converter's texts matters for
    // Japanese alone.
    if (language == MessageLanguage::english) return status_text_english(status, run);
    // A stream that keeps the converter's texts gets the plain table and run is ignored: even a
    // sprite or sheet run gets the general text there. The result is Shift_JIS in both cases, so
    // the caller must treat it as such, unlike the ASCII of the English branch.
    return console_keeps_converter_texts(stream) ? status_text(status) : status_text_japanese(status, run);
}

// Both conditions must hold: a stream that keeps exact bytes is answered with false even where the
// platform's language is English. This asks console_keeps_exact_bytes, while status_text_on asks
// console_keeps_converter_texts, so a change to one of those settings does not carry over to the
// other function.
bool status_texts_in_english(ConsoleStream stream) {
    return platform_message_language() == MessageLanguage::english && !console_keeps_exact_bytes(stream);
}
