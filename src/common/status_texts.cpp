#include "common/status_texts.h"

// The texts are Shift_JIS bytes; each readable text stands above its bytes.
// A literal is split where a hexadecimal escape would swallow the next letter.
// The English text beside them, ASCII, is for a person at a terminal that
// does not read Japanese, so it says the rule as it holds: where one status
// follows several rules, the run's mode or -c picks the text (status 8 for a
// sprite, 10 under -c).

namespace {

struct StatusText {
    Status status;
    const char* bytes;
    const char* english;
};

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
     "Cannot convert the picture by its palette indices: only 4-bit and 8-bit palette BMPs and palette PNGs are; "
     "-c converts most others by their colours.\n"},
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

// The English of a status that follows other rules in some runs.
enum class RunKind : std::uint8_t { sprite, by_colour };

struct EnglishForRun {
    Status status;
    RunKind run;
    const char* english;
};

constexpr EnglishForRun kEnglishForRuns[] = {
    {STATUS_BAD_WIDTH_2BIT, RunKind::sprite, "Cannot convert to a sprite: the width must be a multiple of 8 pixels.\n"},
    {STATUS_BAD_DEPTH, RunKind::by_colour,
     "Cannot convert the picture by its colours: more than four colours that are not all greys, two of equal "
     "luminance, or a kind of BMP that is not read.\n"},
};

bool run_is(RunKind run, Mode mode, bool by_colour) {
    return run == RunKind::sprite ? mode == Mode::psp_sprite : by_colour;
}

}  // namespace

const char* status_text(Status status) {
    for (const StatusText& entry : kMessages) {
        if (entry.status == status) return entry.bytes;
    }
    return nullptr;
}

const char* status_text_english(Status status, Mode mode, bool by_colour) {
    for (const EnglishForRun& entry : kEnglishForRuns) {
        if (entry.status == status && run_is(entry.run, mode, by_colour)) return entry.english;
    }
    for (const StatusText& entry : kMessages) {
        if (entry.status == status) return entry.english;
    }
    return nullptr;
}
