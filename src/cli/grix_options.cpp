#include "cli/grix_options.h"

#include <cstdint>
#include <cstring>

#include "output/c_names.h"

// The Japanese texts are Shift_JIS bytes; each readable text stands above
// its bytes. A literal is split where a hexadecimal escape would swallow the
// next letter.

namespace {

template <Mode mode>
bool set_mode(ConvertOptions* options, const char*) {
    options->mode = mode;
    return true;
}

template <PaletteOrder order>
bool set_order(ConvertOptions* options, const char*) {
    options->palette_order = order;
    return true;
}

template <OutputForm form>
bool set_form(ConvertOptions* options, const char*) {
    options->output_form = form;
    return true;
}

template <bool ConvertOptions::*flag>
bool set_flag(ConvertOptions* options, const char*) {
    options->*flag = true;
    return true;
}

// A count in decimal digits, at most 2^63 - 1; nothing else.
bool set_max_pixels(ConvertOptions* options, const char* value) {
    if (value == nullptr || *value == '\0') return false;
    std::uint64_t count = 0;
    for (const char* p = value; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        const unsigned digit = static_cast<unsigned>(*p - '0');
        if (count > (std::uint64_t{INT64_MAX} - digit) / 10) return false;
        count = count * 10 + digit;
    }
    options->max_pixels = count;
    return true;
}

// An identifier, copied whole; the argument's own limit keeps it inside the
// field.
bool set_array_name(ConvertOptions* options, const char* value) {
    if (value == nullptr || !is_array_name(value) || std::strlen(value) >= sizeof options->array_name) return false;
    std::memcpy(options->array_name, value, std::strlen(value) + 1);
    return true;
}

// Any folder name but none at all.
bool set_output_dir(ConvertOptions* options, const char* value) {
    if (value == nullptr || *value == '\0' || std::strlen(value) >= sizeof options->output_dir) return false;
    std::memcpy(options->output_dir, value, std::strlen(value) + 1);
    return true;
}

constexpr GrixOption kOptions[] = {
    {.letter = '1',
     // 1pixel=1BITに変換
     .usage = {"1pixel=1BIT\x82\xC9\x95\xCF\x8A\xB7", "1 bit per pixel (.pgd)"},
     .set = set_mode<Mode::pgd_1bit>},
    {.letter = '2',
     .or_previous = true,
     // 1pixel=2BITに変換
     .usage = {"1pixel=2BIT\x82\xC9\x95\xCF\x8A\xB7", "2 bits per pixel (.pgd)"},
     .set = set_mode<Mode::pgd_2bit>},
    {.letter = 'm',
     .or_previous = true,
     // 1pixel=2BIT+Maskに変換(default)
     .usage = {"1pixel=2BIT+Mask\x82\xC9\x95\xCF\x8A\xB7(default)",
               "2 bits per pixel and a transparency mask (.pgd, default)"},
     .set = set_mode<Mode::pgd_2bit_mask>},
    {.letter = 'i',
     .or_previous = true,
     // 1pixel=2BITのアイコンに変換
     .usage = {"1pixel=2BIT\x82\xCC\x83" "A\x83" "C\x83R\x83\x93\x82\xC9\x95\xCF\x8A\xB7",
               "2-bit icon of 32 x 32 pixels (.pid)"},
     .set = set_mode<Mode::pid_icon>},
    {.letter = 's',
     .or_previous = true,
     // スプライト形式で出力(拡張子=.psp)
     .usage = {"\x83X\x83v\x83\x89\x83" "C\x83g\x8C`\x8E\xAE\x82\xC5\x8Fo\x97\xCD(\x8Ag\x92\xA3\x8Eq=.psp)",
               "2-bit sprite with a mask (.psp)"},
     .set = set_mode<Mode::psp_sprite>},
    {.letter = 'n',
     // パレット０～３を、白～黒で出力(default)
     .usage = {"\x83p\x83\x8C\x83" "b\x83g\x82O\x81`\x82R\x82\xF0\x81" "A\x94\x92\x81`\x8D\x95\x82\xC5\x8Fo\x97\xCD(default)",
               "palette entries 0-3 are white to black (default)"},
     .set = set_order<PaletteOrder::normal>},
    {.letter = 'r',
     .or_previous = true,
     // パレット０～３を、黒～白で出力
     .usage = {"\x83p\x83\x8C\x83" "b\x83g\x82O\x81`\x82R\x82\xF0\x81" "A\x8D\x95\x81`\x94\x92\x82\xC5\x8Fo\x97\xCD",
               "palette entries 0-3 are black to white"},
     .set = set_order<PaletteOrder::reversed>},
    {.letter = 'c',
     // 色の明るさで白～黒に変換(PNG,フルカラー可)
     .usage = {"\x90" "F\x82\xCC\x96\xBE\x82\xE9\x82\xB3\x82\xC5\x94\x92\x81`\x8D\x95\x82\xC9\x95\xCF\x8A\xB7(PNG,\x83t\x83\x8B\x83J\x83\x89\x81[\x89\xC2)",
               "by colour: brightness decides white to black (PNG, true colour)"},
     .set = set_flag<&ConvertOptions::by_colour>},
    {.letter = 'b',
     // バイナリ形式で出力(default)
     .usage = {"\x83o\x83" "C\x83i\x83\x8A\x8C`\x8E\xAE\x82\xC5\x8Fo\x97\xCD(default)", "binary file (default)"},
     .set = set_form<OutputForm::binary>},
    {.letter = 'd',
     .or_previous = true,
     // C言語ソース形式(10進数)で出力(拡張子=.c)
     .usage = {"C\x8C\xBE\x8C\xEA\x83\x5C\x81[\x83X\x8C`\x8E\xAE(10\x90i\x90\x94)\x82\xC5\x8Fo\x97\xCD(\x8Ag\x92\xA3\x8Eq=.c)",
               "C source, decimal (.c)"},
     .set = set_form<OutputForm::source_decimal>},
    {.letter = 'h',
     .or_previous = true,
     // C言語ソース形式(16進数)で出力(拡張子=.c)
     .usage = {"C\x8C\xBE\x8C\xEA\x83\x5C\x81[\x83X\x8C`\x8E\xAE(16\x90i\x90\x94)\x82\xC5\x8Fo\x97\xCD(\x8Ag\x92\xA3\x8Eq=.c)",
               "C source, hexadecimal (.c)"},
     .set = set_form<OutputForm::source_hexadecimal>},
    {.letter = 'k',
     // 変換できないファイルがあっても続行
     .usage = {"\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xC8\x82\xA2\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x82\xA0\x82\xC1\x82\xC4\x82\xE0\x91\xB1\x8Ds",
               "keep going past a file that cannot be converted"},
     .set = set_flag<&ConvertOptions::keep_going>},
    {.letter = 'q',
     // バナーと警告を表示しない
     .usage = {"\x83o\x83i\x81[\x82\xC6\x8Cx\x8D\x90\x82\xF0\x95\x5C\x8E\xA6\x82\xB5\x82\xC8\x82\xA2",
               "quiet: no banner, no warnings"},
     .set = set_flag<&ConvertOptions::quiet>},
    {.long_name = "max-pixels",
     .value = {"N", "N"},
     // 画像の画素数の上限(既定268435456、0で無制限)
     .usage = {"\x89\xE6\x91\x9C\x82\xCC\x89\xE6\x91" "f\x90\x94\x82\xCC\x8F\xE3\x8C\xC0(\x8A\xF9\x92\xE8" "268435456\x81" "A0\x82\xC5\x96\xB3\x90\xA7\x8C\xC0)",
               "the most pixels a picture may have (default 268435456; 0: no limit)"},
     .set = set_max_pixels},
    {.long_name = "header",
     // Cソースと一緒にヘッダ(.h)を出力(-d,-hと併用)
     .usage = {"C\x83\x5C\x81[\x83X\x82\xC6\x88\xEA\x8F\x8F\x82\xC9\x83w\x83" "b\x83_(.h)\x82\xF0\x8Fo\x97\xCD(-d,-h\x82\xC6\x95\xB9\x97p)",
               "also write a C header (.h) beside the C source (with -d or -h)"},
     .set = set_flag<&ConvertOptions::header>},
    {.long_name = "name",
     .value = {"NAME", "NAME"},
     // C配列の名前(Cの識別子)
     .usage = {"C\x94z\x97\xF1\x82\xCC\x96\xBC\x91O(C\x82\xCC\x8E\xAF\x95\xCA\x8Eq)",
               "the name of the C array (a C identifier)"},
     .set = set_array_name},
    {.long_name = "output-dir",
     .value = {"DIR", "DIR"},
     // 出力をすべてフォルダDIRに書き出す(なければ作成)
     .usage = {"\x8Fo\x97\xCD\x82\xF0\x82\xB7\x82\xD7\x82\xC4\x83t\x83H\x83\x8B\x83_DIR\x82\xC9\x8F\x91\x82\xAB\x8Fo\x82\xB7(\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x8D\xEC\x90\xAC)",
               "write every output into the folder DIR (made when missing)"},
     .completion = "folder",
     .set = set_output_dir},
    {// これより後の引数はすべてファイル名
     .usage = {"\x82\xB1\x82\xEA\x82\xE6\x82\xE8\x8C\xE3\x82\xCC\x88\xF8\x90\x94\x82\xCD\x82\xB7\x82\xD7\x82\xC4\x83t\x83@\x83" "C\x83\x8B\x96\xBC",
               "every argument after this is a file name"},
     .action = OptionAction::end_of_options},
    {.long_name = "help",
     // この説明を表示
     .usage = {"\x82\xB1\x82\xCC\x90\xE0\x96\xBE\x82\xF0\x95\x5C\x8E\xA6", "show this text"},
     .action = OptionAction::help},
    {.long_name = "version",
     // 版とライセンスを表示
     .usage = {"\x94\xC5\x82\xC6\x83\x89\x83" "C\x83Z\x83\x93\x83X\x82\xF0\x95\x5C\x8E\xA6",
               "show the version and the licence"},
     .action = OptionAction::version},
};

// grix reads its letters as clusters of switches (-1r, -sc), capitals as
// small letters; a letter with a value would need a rule for where its value
// ends inside a cluster, so values are for long options.
constexpr bool letters_are_small_switches() {
    for (const GrixOption& option : kOptions) {
        if (option.letter >= 'A' && option.letter <= 'Z') return false;
        if (option.letter != '\0' && (takes_value(option) || option.set == nullptr)) return false;
    }
    return true;
}
static_assert(letters_are_small_switches(), "grix's letters are small letters that set a switch");

}  // namespace

std::span<const GrixOption> grix_options() { return kOptions; }
