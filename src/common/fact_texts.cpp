/*
 * Turns the codes of a diagnosis into words by walking small constant tables, each keyed by one
 * code and holding an English and a Japanese text per row. fact_format gives the template of a
 * whole line; the other lookups give the pieces its braces name, and some of those pieces hold
 * braces of their own. find_fact_field tells which field a name in braces means, and
 * format_char_length gives the step for scanning a template without cutting a Japanese character
 * in two. Nothing here changes after compilation, so calls need no order, and the returned
 * pointers lead to literals that last as long as the program.
 */
#include "common/fact_texts.h"

#include <cstring>

// The Japanese texts are Shift_JIS bytes; each readable text stands above
// its bytes. A literal is split where a hexadecimal escape would swallow the
// next letter. The English texts are ASCII, so that the C locale can show
// them.

namespace {

// The rows below fill this struct by position. Both texts have the same type, so swapping the two
// members, or the two strings of a row, still compiles and silently shows each language in place
// of the other.
struct FactText {
    // The search key. Rows are compared one by one and the first match is taken, so a second row
    // for the same fact would never be reached.
    Fact fact;
    const char* english;
    // Shift_JIS bytes mixed with ASCII. The fields in braces are ASCII, and so are words such as
    // BMP, but an ASCII-looking character right after a high byte may be the second half of a
    // Japanese character.
    const char* japanese;
};

// A reason is a phrase and not a line: it is put where a fact's text says {R}, mostly behind a
// colon, and so has neither a path nor a full stop.
struct ReasonText {
    SystemReason reason;
    const char* english;
    const char* japanese;
};

struct ModeText {
    Mode mode;
    const char* english;
    const char* japanese;
};

struct CompressionText {
    // Signed and 64 bits wide, so that -1 can stand in the table as the key of the row for unnamed
    // codes, beside the real codes from 0 upwards.
    std::int64_t compression;
    const char* english;
    const char* japanese;
};

// The order of the rows does not matter, for fact_format compares the key. Fields are named and
// not positional, so the languages may order them differently: read_short with values 100 and 400
// says "100 of 400 bytes read" in English, while the Japanese text puts {1} before {0}. {s0}
// stands in English texts only, giving "1 file" but "3 files". Digits continue a hexadecimal
// escape just as A to F do, hence the split before "4" in bad_depth. Warnings carry the word
// "warning" in their own text.
constexpr FactText kFactTexts[] = {
    // {p}: 状態{0}で失敗しました
    {Fact::none, "{p}: failed with status {0}",
     "{p}: \x8F\xF3\x91\xD4{0}\x82\xC5\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD"},
    // {p}: 開けません: {R}
    {Fact::open_failed, "{p}: cannot open: {R}",
     "{p}: \x8AJ\x82\xAF\x82\xDC\x82\xB9\x82\xF1: {R}"},
    // {p}: フォルダです
    {Fact::input_is_folder, "{p}: a folder",
     "{p}: \x83t\x83H\x83\x8B\x83_\x82\xC5\x82\xB7"},
    // {p}: 読み込みに失敗しました: {R}
    {Fact::read_failed, "{p}: reading failed: {R}",
     "{p}: \x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD: {R}"},
    // {p}: 読み込み中にファイルが短くなりました({1}バイト中{0}バイト)
    {Fact::read_short, "{p}: the file shrank while being read ({0} of {1} bytes read)",
     "{p}: \x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x92\x86\x82\xC9\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x92Z\x82\xAD\x82\xC8\x82\xE8\x82\xDC\x82\xB5\x82\xBD({1}\x83o\x83" "C\x83g\x92\x86{0}\x83o\x83" "C\x83g)"},
    // {p}: 作成できません: {R}
    {Fact::create_failed, "{p}: cannot create: {R}",
     "{p}: \x8D\xEC\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1: {R}"},
    // {p}: 書き込みに失敗しました: {R}
    {Fact::write_failed, "{p}: writing failed: {R}",
     "{p}: \x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD: {R}"},
    // {p}: パスが{1}バイトを超えています
    {Fact::input_path_too_long, "{p}: the path is longer than {1} bytes",
     "{p}: \x83p\x83X\x82\xAA{1}\x83o\x83" "C\x83g\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7"},
    // {p}: 出力ファイルのパスが{1}バイトを超えます
    {Fact::output_path_too_long, "{p}: the output path would be longer than {1} bytes",
     "{p}: \x8Fo\x97\xCD\x83t\x83@\x83" "C\x83\x8B\x82\xCC\x83p\x83X\x82\xAA{1}\x83o\x83" "C\x83g\x82\xF0\x92\xB4\x82\xA6\x82\xDC\x82\xB7"},
    // {p}: {0}バイトのメモリが確保できません
    {Fact::no_memory, "{p}: not enough memory for {0} bytes",
     "{p}: {0}\x83o\x83" "C\x83g\x82\xCC\x83\x81\x83\x82\x83\x8A\x82\xAA\x8Am\x95\xDB\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1"},
    // {p}: 空のファイルです
    {Fact::empty_file, "{p}: an empty file",
     "{p}: \x8B\xF3\x82\xCC\x83t\x83@\x83" "C\x83\x8B\x82\xC5\x82\xB7"},
    // {p}: grixが読める画像ではありません(先頭が{x}{a})。読めるのはBMPとPNGです
    {Fact::unknown_format, "{p}: not a picture grix reads (starts with {x}{a}); BMP and PNG are read",
     "{p}: grix\x82\xAA\x93\xC7\x82\xDF\x82\xE9\x89\xE6\x91\x9C\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1(\x90\xE6\x93\xAA\x82\xAA{x}{a})\x81" "B\x93\xC7\x82\xDF\x82\xE9\x82\xCC\x82\xCD" "BMP\x82\xC6PNG\x82\xC5\x82\xB7"},
    // {p}: {0}バイトのファイルはBMPヘッダ({1}バイト)より短いです
    {Fact::header_too_short, "{p}: file of {0} bytes is shorter than a BMP header ({1} bytes)",
     "{p}: {0}\x83o\x83" "C\x83g\x82\xCC\x83t\x83@\x83" "C\x83\x8B\x82\xCD" "BMP\x83w\x83" "b\x83_({1}\x83o\x83" "C\x83g)\x82\xE6\x82\xE8\x92Z\x82\xA2\x82\xC5\x82\xB7"},
    // {p}: {0}バイトの情報ヘッダがファイルの終わり({1}バイト)を越えています
    {Fact::info_header_past_end, "{p}: the information header of {0} bytes runs past the end of the file ({1} bytes)",
     "{p}: {0}\x83o\x83" "C\x83g\x82\xCC\x8F\xEE\x95\xF1\x83w\x83" "b\x83_\x82\xAA\x83t\x83@\x83" "C\x83\x8B\x82\xCC\x8FI\x82\xED\x82\xE8({1}\x83o\x83" "C\x83g)\x82\xF0\x89z\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7"},
    // {p}: 1ピクセル{0}ビットです。変換できるのは4ビットと8ビットだけです
    {Fact::bad_depth, "{p}: {0} bits per pixel; only 4 and 8 are converted",
     "{p}: 1\x83s\x83N\x83Z\x83\x8B{0}\x83r\x83" "b\x83g\x82\xC5\x82\xB7\x81" "B\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xE9\x82\xCC\x82\xCD" "4\x83r\x83" "b\x83g\x82\xC6" "8\x83r\x83" "b\x83g\x82\xBE\x82\xAF\x82\xC5\x82\xB7"},
    // {p}: 圧縮形式{0}({C})、1ピクセル{1}ビットです。読めるのは無圧縮と8ビットのRLE8、4ビットのRLE4だけです
    {Fact::bad_compression, "{p}: compression {0} ({C}) at {1} bits per pixel; only uncompressed rows, RLE8 at 8 bits and RLE4 at 4 bits are read",
     "{p}: \x88\xB3\x8Fk\x8C`\x8E\xAE{0}({C})\x81" "A1\x83s\x83N\x83Z\x83\x8B{1}\x83r\x83" "b\x83g\x82\xC5\x82\xB7\x81" "B\x93\xC7\x82\xDF\x82\xE9\x82\xCC\x82\xCD\x96\xB3\x88\xB3\x8Fk\x82\xC6" "8\x83r\x83" "b\x83g\x82\xCCRLE8\x81" "A4\x83r\x83" "b\x83g\x82\xCCRLE4\x82\xBE\x82\xAF\x82\xC5\x82\xB7"},
    // {p}: 1ピクセル{0}ビットです。インデックスで変換できるのは4ビットと8ビットだけです。-cを付けると色で変換できます
    {Fact::bad_depth_needs_colours, "{p}: {0} bits per pixel; only 4 and 8 are converted by index, and -c converts it by its colours",
     "{p}: 1\x83s\x83N\x83Z\x83\x8B{0}\x83r\x83" "b\x83g\x82\xC5\x82\xB7\x81" "B\x83" "C\x83\x93\x83" "f\x83" "b\x83N\x83X\x82\xC5\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xE9\x82\xCC\x82\xCD" "4\x83r\x83" "b\x83g\x82\xC6" "8\x83r\x83" "b\x83g\x82\xBE\x82\xAF\x82\xC5\x82\xB7\x81" "B-c\x82\xF0\x95t\x82\xAF\x82\xE9\x82\xC6\x90" "F\x82\xC5\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB7"},
    // {p}: 圧縮形式{0}({C})、1ピクセル{1}ビットです。-cで読めるのは1・4・8ビットの無圧縮(と8ビットのRLE8、4ビットのRLE4)、16・32ビットの無圧縮とビットフィールド、24ビットの無圧縮です
    {Fact::bad_colour_bmp, "{p}: compression {0} ({C}) at {1} bits per pixel; -c reads 1, 4 and 8 bits uncompressed (or RLE8 at 8, RLE4 at 4), 16 and 32 bits uncompressed or in bit fields, and 24 bits uncompressed",
     "{p}: \x88\xB3\x8Fk\x8C`\x8E\xAE{0}({C})\x81" "A1\x83s\x83N\x83Z\x83\x8B{1}\x83r\x83" "b\x83g\x82\xC5\x82\xB7\x81" "B-c\x82\xC5\x93\xC7\x82\xDF\x82\xE9\x82\xCC\x82\xCD" "1\x81" "E4\x81" "E8\x83r\x83" "b\x83g\x82\xCC\x96\xB3\x88\xB3\x8Fk(\x82\xC6" "8\x83r\x83" "b\x83g\x82\xCCRLE8\x81" "A4\x83r\x83" "b\x83g\x82\xCCRLE4)\x81" "A16\x81" "E32\x83r\x83" "b\x83g\x82\xCC\x96\xB3\x88\xB3\x8Fk\x82\xC6\x83r\x83" "b\x83g\x83t\x83" "B\x81[\x83\x8B\x83h\x81" "A24\x83r\x83" "b\x83g\x82\xCC\x96\xB3\x88\xB3\x8Fk\x82\xC5\x82\xB7"},
    // {p}: 横幅{0}が{1}の倍数ではありません({M})
    {Fact::width_not_multiple, "{p}: width {0} is not a multiple of {1} ({M})",
     "{p}: \x89\xA1\x95\x9D{0}\x82\xAA{1}\x82\xCC\x94{\x90\x94\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1({M})"},
    // {p}: {0}×{1}ピクセルです。アイコンは{2}×{2}です
    {Fact::not_icon_size, "{p}: {0} x {1} pixels; an icon is {2} x {2}",
     "{p}: {0}\x81~{1}\x83s\x83N\x83Z\x83\x8B\x82\xC5\x82\xB7\x81" "B\x83" "A\x83" "C\x83R\x83\x93\x82\xCD{2}\x81~{2}\x82\xC5\x82\xB7"},
    // {p}: {0}×{1}ピクセルです。.pgdの一辺は{2}までです
    {Fact::side_past_pgd, "{p}: {0} x {1} pixels; a side of a .pgd holds at most {2}",
     "{p}: {0}\x81~{1}\x83s\x83N\x83Z\x83\x8B\x82\xC5\x82\xB7\x81" "B.pgd\x82\xCC\x88\xEA\x95\xD3\x82\xCD{2}\x82\xDC\x82\xC5\x82\xC5\x82\xB7"},
    // {p}: {0}×{1}ピクセルです。一辺は{2}までです
    {Fact::side_too_large, "{p}: {0} x {1} pixels; a side may be at most {2}",
     "{p}: {0}\x81~{1}\x83s\x83N\x83Z\x83\x8B\x82\xC5\x82\xB7\x81" "B\x88\xEA\x95\xD3\x82\xCD{2}\x82\xDC\x82\xC5\x82\xC5\x82\xB7"},
    // {p}: {0}×{1}は{2}ピクセルで、上限の{3}ピクセルを超えています。--max-pixelsで上限を上げられます
    {Fact::pixels_over_budget, "{p}: {0} x {1} is {2} pixels, over the limit of {3}; --max-pixels raises it",
     "{p}: {0}\x81~{1}\x82\xCD{2}\x83s\x83N\x83Z\x83\x8B\x82\xC5\x81" "A\x8F\xE3\x8C\xC0\x82\xCC{3}\x83s\x83N\x83Z\x83\x8B\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81" "B--max-pixels\x82\xC5\x8F\xE3\x8C\xC0\x82\xF0\x8F\xE3\x82\xB0\x82\xE7\x82\xEA\x82\xDC\x82\xB7"},
    // {p}: データが{0}バイトになります。変換できるのは{1}バイトまでです
    {Fact::data_too_large, "{p}: the data would take {0} bytes; at most {1} are converted",
     "{p}: \x83" "f\x81[\x83^\x82\xAA{0}\x83o\x83" "C\x83g\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7\x81" "B\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xE9\x82\xCC\x82\xCD{1}\x83o\x83" "C\x83g\x82\xDC\x82\xC5\x82\xC5\x82\xB7"},
    // {p}: 画素の行がファイルの終わりを越えています({0}バイト必要、{1}バイトしかありません)
    {Fact::rows_past_end, "{p}: the rows run past the end of the file (needs {0} bytes, has {1})",
     "{p}: \x89\xE6\x91" "f\x82\xCC\x8Ds\x82\xAA\x83t\x83@\x83" "C\x83\x8B\x82\xCC\x8FI\x82\xED\x82\xE8\x82\xF0\x89z\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7({0}\x83o\x83" "C\x83g\x95K\x97v\x81" "A{1}\x83o\x83" "C\x83g\x82\xB5\x82\xA9\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1)"},
    // {p}: ランレングスデータが上の行から格納されています(BMPでは許されません)
    {Fact::rle_top_down, "{p}: run-length data stored top row first, which BMP does not allow",
     "{p}: \x83\x89\x83\x93\x83\x8C\x83\x93\x83O\x83X\x83" "f\x81[\x83^\x82\xAA\x8F\xE3\x82\xCC\x8Ds\x82\xA9\x82\xE7\x8Ai\x94[\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7(BMP\x82\xC5\x82\xCD\x8B\x96\x82\xB3\x82\xEA\x82\xDC\x82\xB9\x82\xF1)"},
    // {p}: ランレングスデータの開始位置{0}がファイルの終わり({1}バイト)を越えています
    {Fact::rle_offset_past_end, "{p}: the run-length data starts at byte {0}, past the end of the file ({1} bytes)",
     "{p}: \x83\x89\x83\x93\x83\x8C\x83\x93\x83O\x83X\x83" "f\x81[\x83^\x82\xCC\x8AJ\x8En\x88\xCA\x92u{0}\x82\xAA\x83t\x83@\x83" "C\x83\x8B\x82\xCC\x8FI\x82\xED\x82\xE8({1}\x83o\x83" "C\x83g)\x82\xF0\x89z\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7"},
    // {p}: ランレングスデータが{0}バイト目で壊れています(y={1}の行)
    {Fact::rle_broken, "{p}: run-length data broken at byte {0} (row {1})",
     "{p}: \x83\x89\x83\x93\x83\x8C\x83\x93\x83O\x83X\x83" "f\x81[\x83^\x82\xAA{0}\x83o\x83" "C\x83g\x96\xDA\x82\xC5\x89\xF3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7(y={1}\x82\xCC\x8Ds)"},
    // {p}: ランレングスデータが{0}バイト目で壊れています(一番上の行を越えています)
    {Fact::rle_past_top, "{p}: run-length data broken at byte {0}: it goes on above the top row",
     "{p}: \x83\x89\x83\x93\x83\x8C\x83\x93\x83O\x83X\x83" "f\x81[\x83^\x82\xAA{0}\x83o\x83" "C\x83g\x96\xDA\x82\xC5\x89\xF3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7(\x88\xEA\x94\xD4\x8F\xE3\x82\xCC\x8Ds\x82\xF0\x89z\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7)"},
    // {p}: ランレングスデータが終了コードのないまま{0}バイト目で終わっています(y={1}の行)
    {Fact::rle_unfinished, "{p}: run-length data ends at byte {0} without its end-of-bitmap code (row {1})",
     "{p}: \x83\x89\x83\x93\x83\x8C\x83\x93\x83O\x83X\x83" "f\x81[\x83^\x82\xAA\x8FI\x97\xB9\x83R\x81[\x83h\x82\xCC\x82\xC8\x82\xA2\x82\xDC\x82\xDC{0}\x83o\x83" "C\x83g\x96\xDA\x82\xC5\x8FI\x82\xED\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7(y={1}\x82\xCC\x8Ds)"},
    // {p}: 壊れたPNGです: {t}
    {Fact::png_unreadable, "{p}: a damaged PNG: {t}",
     "{p}: \x89\xF3\x82\xEA\x82\xBDPNG\x82\xC5\x82\xB7: {t}"},
    // {p}: {0}×{1}ピクセルのPNGは大きすぎます。画素が{2}バイトになります。展開できるのは{3}バイトまでです
    {Fact::png_too_large, "{p}: PNG of {0} x {1} pixels is too large: its pixels take {2} bytes, at most {3} are decoded",
     "{p}: {0}\x81~{1}\x83s\x83N\x83Z\x83\x8B\x82\xCCPNG\x82\xCD\x91\xE5\x82\xAB\x82\xB7\x82\xAC\x82\xDC\x82\xB7\x81" "B\x89\xE6\x91" "f\x82\xAA{2}\x83o\x83" "C\x83g\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7\x81" "B\x93W\x8AJ\x82\xC5\x82\xAB\x82\xE9\x82\xCC\x82\xCD{3}\x83o\x83" "C\x83g\x82\xDC\x82\xC5\x82\xC5\x82\xB7"},
    // {p}: {T}のPNGです(カラータイプ{0}、{1}ビット)。-cを付けると色で変換できます
    {Fact::png_needs_colours, "{p}: {T} PNG (colour type {0}, {1} bits); -c converts it by its colours",
     "{p}: {T}\x82\xCCPNG\x82\xC5\x82\xB7(\x83J\x83\x89\x81[\x83^\x83" "C\x83v{0}\x81" "A{1}\x83r\x83" "b\x83g)\x81" "B-c\x82\xF0\x95t\x82\xAF\x82\xE9\x82\xC6\x90" "F\x82\xC5\x95\xCF\x8A\xB7\x82\xC5\x82\xAB\x82\xDC\x82\xB7"},
    // {p}: グレーだけではない{0}色が使われています。色で対応付けできるのは4色までです: {c}
    {Fact::colours_too_many, "{p}: {0} distinct colours that are not all greys; at most 4 are mapped: {c}",
     "{p}: \x83O\x83\x8C\x81[\x82\xBE\x82\xAF\x82\xC5\x82\xCD\x82\xC8\x82\xA2{0}\x90" "F\x82\xAA\x8Eg\x82\xED\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81" "B\x90" "F\x82\xC5\x91\xCE\x89\x9E\x95t\x82\xAF\x82\xC5\x82\xAB\x82\xE9\x82\xCC\x82\xCD" "4\x90" "F\x82\xDC\x82\xC5\x82\xC5\x82\xB7: {c}"},
    // {p}: 輝度の等しい2色があります: {#0}と{#1}。-cでは順位を決められません
    {Fact::colours_equal_luminance, "{p}: two colours of equal luminance: {#0} and {#1}; -c cannot rank them",
     "{p}: \x8BP\x93x\x82\xCC\x93\x99\x82\xB5\x82\xA2" "2\x90" "F\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7: {#0}\x82\xC6{#1}\x81" "B-c\x82\xC5\x82\xCD\x8F\x87\x88\xCA\x82\xF0\x8C\x88\x82\xDF\x82\xE7\x82\xEA\x82\xDC\x82\xB9\x82\xF1"},
    // {S} (パターン {p})
    {Fact::search_failed, "{S} (pattern {p})",
     "{S} (\x83p\x83^\x81[\x83\x93 {p})"},
    // {p}: ここで一括変換を中止しました。それまでに{0}ファイルを書き出しました(-kで続行できます)
    {Fact::batch_stopped, "{p}: the batch stopped here; {0} file{s0} written before it (-k goes on)",
     "{p}: \x82\xB1\x82\xB1\x82\xC5\x88\xEA\x8A\x87\x95\xCF\x8A\xB7\x82\xF0\x92\x86\x8E~\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81" "B\x82\xBB\x82\xEA\x82\xDC\x82\xC5\x82\xC9{0}\x83t\x83@\x83" "C\x83\x8B\x82\xF0\x8F\x91\x82\xAB\x8Fo\x82\xB5\x82\xDC\x82\xB5\x82\xBD(-k\x82\xC5\x91\xB1\x8Ds\x82\xC5\x82\xAB\x82\xDC\x82\xB7)"},
    // {p}: 警告: パレット{E}が白～黒の順に並んでいません(輝度{L})。-rが合います
    {Fact::palette_not_light_to_dark, "{p}: warning: palette entries {E} do not run from light to dark (luminance {L}); -r fits them",
     "{p}: \x8Cx\x8D\x90: \x83p\x83\x8C\x83" "b\x83g{E}\x82\xAA\x94\x92\x81`\x8D\x95\x82\xCC\x8F\x87\x82\xC9\x95\xC0\x82\xF1\x82\xC5\x82\xA2\x82\xDC\x82\xB9\x82\xF1(\x8BP\x93x{L})\x81" "B-r\x82\xAA\x8D\x87\x82\xA2\x82\xDC\x82\xB7"},
    // {p}: 警告: パレット{E}が黒～白の順に並んでいません(輝度{L})。-nが合います
    {Fact::palette_not_dark_to_light, "{p}: warning: palette entries {E} do not run from dark to light (luminance {L}); -n fits them",
     "{p}: \x8Cx\x8D\x90: \x83p\x83\x8C\x83" "b\x83g{E}\x82\xAA\x8D\x95\x81`\x94\x92\x82\xCC\x8F\x87\x82\xC9\x95\xC0\x82\xF1\x82\xC5\x82\xA2\x82\xDC\x82\xB9\x82\xF1(\x8BP\x93x{L})\x81" "B-n\x82\xAA\x8D\x87\x82\xA2\x82\xDC\x82\xB7"},
    // {p}: 警告: パレット{E}が白～黒の順にも黒～白の順にも並んでいません(輝度{L})。パレットを並べ替えてください
    {Fact::palette_out_of_order, "{p}: warning: palette entries {E} run neither from light to dark nor from dark to light (luminance {L}); reorder the palette",
     "{p}: \x8Cx\x8D\x90: \x83p\x83\x8C\x83" "b\x83g{E}\x82\xAA\x94\x92\x81`\x8D\x95\x82\xCC\x8F\x87\x82\xC9\x82\xE0\x8D\x95\x81`\x94\x92\x82\xCC\x8F\x87\x82\xC9\x82\xE0\x95\xC0\x82\xF1\x82\xC5\x82\xA2\x82\xDC\x82\xB9\x82\xF1(\x8BP\x93x{L})\x81" "B\x83p\x83\x8C\x83" "b\x83g\x82\xF0\x95\xC0\x82\xD7\x91\xD6\x82\xA6\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2"},
    // {p}: 警告: インデックス4以上のピクセルが{0}個あります(最初はx={1}, y={2})。{M}には透明色がないため白になります
    {Fact::high_indices, "{p}: warning: {0} pixel{s0} of index 4 or more (the first at x {1}, y {2}); {M} has no transparency, so they become white",
     "{p}: \x8Cx\x8D\x90: \x83" "C\x83\x93\x83" "f\x83" "b\x83N\x83X4\x88\xC8\x8F\xE3\x82\xCC\x83s\x83N\x83Z\x83\x8B\x82\xAA{0}\x8C\xC2\x82\xA0\x82\xE8\x82\xDC\x82\xB7(\x8D\xC5\x8F\x89\x82\xCDx={1}, y={2})\x81" "B{M}\x82\xC9\x82\xCD\x93\xA7\x96\xBE\x90" "F\x82\xAA\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x94\x92\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7"},
    // {p}: 警告: インデックス4以上のピクセルが{0}個あります(最初はx={1}, y={2})。{M}では1のビットになります
    {Fact::high_indices_1bit, "{p}: warning: {0} pixel{s0} of index 4 or more (the first at x {1}, y {2}); in {M} they count as set pixels",
     "{p}: \x8Cx\x8D\x90: \x83" "C\x83\x93\x83" "f\x83" "b\x83N\x83X4\x88\xC8\x8F\xE3\x82\xCC\x83s\x83N\x83Z\x83\x8B\x82\xAA{0}\x8C\xC2\x82\xA0\x82\xE8\x82\xDC\x82\xB7(\x8D\xC5\x8F\x89\x82\xCDx={1}, y={2})\x81" "B{M}\x82\xC5\x82\xCD" "1\x82\xCC\x83r\x83" "b\x83g\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7"},
    // {p}: 警告: 透明なピクセルが{0}個あります(最初はx={1}, y={2})。{M}には透明色がないため白になります
    {Fact::transparent_pixels, "{p}: warning: {0} transparent pixel{s0} (the first at x {1}, y {2}); {M} has no transparency, so they become white",
     "{p}: \x8Cx\x8D\x90: \x93\xA7\x96\xBE\x82\xC8\x83s\x83N\x83Z\x83\x8B\x82\xAA{0}\x8C\xC2\x82\xA0\x82\xE8\x82\xDC\x82\xB7(\x8D\xC5\x8F\x89\x82\xCDx={1}, y={2})\x81" "B{M}\x82\xC9\x82\xCD\x93\xA7\x96\xBE\x90" "F\x82\xAA\x82\xC8\x82\xA2\x82\xBD\x82\xDF\x94\x92\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7"},
    // {p}: 警告: 透明なピクセルが{0}個あります(最初はx={1}, y={2})。{M}では1のビットになります
    {Fact::transparent_pixels_1bit, "{p}: warning: {0} transparent pixel{s0} (the first at x {1}, y {2}); in {M} they count as set pixels",
     "{p}: \x8Cx\x8D\x90: \x93\xA7\x96\xBE\x82\xC8\x83s\x83N\x83Z\x83\x8B\x82\xAA{0}\x8C\xC2\x82\xA0\x82\xE8\x82\xDC\x82\xB7(\x8D\xC5\x8F\x89\x82\xCDx={1}, y={2})\x81" "B{M}\x82\xC5\x82\xCD" "1\x82\xCC\x83r\x83" "b\x83g\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7"},
    // {p}: 警告: 色を輝度の順に対応付けました: {K}
    {Fact::colours_ranked, "{p}: warning: colours mapped by luminance: {K}",
     "{p}: \x8Cx\x8D\x90: \x90" "F\x82\xF0\x8BP\x93x\x82\xCC\x8F\x87\x82\xC9\x91\xCE\x89\x9E\x95t\x82\xAF\x82\xDC\x82\xB5\x82\xBD: {K}"},
};

// The row for unknown must stay first, because system_reason_text falls back on index 0. It is
// also the one row with a field inside, {1}, so a reason has to be expanded like the line around
// it: open_failed with an unknown reason and code 5 becomes "cannot open: system error 5". A row
// that used another number would show a value that belongs to the fact and not to the reason.
constexpr ReasonText kReasonTexts[] = {
    // システムエラー{1}
    {SystemReason::unknown, "system error {1}",
     "\x83V\x83X\x83" "e\x83\x80\x83G\x83\x89\x81[{1}"},
    // ファイルがありません
    {SystemReason::no_such_file, "no such file",
     "\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1"},
    // フォルダがありません
    {SystemReason::no_such_folder, "no such folder",
     "\x83t\x83H\x83\x8B\x83_\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1"},
    // アクセスが拒否されました
    {SystemReason::access_denied, "permission denied",
     "\x83" "A\x83N\x83Z\x83X\x82\xAA\x8B\x91\x94\xDB\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD"},
    // フォルダです
    {SystemReason::is_folder, "a folder",
     "\x83t\x83H\x83\x8B\x83_\x82\xC5\x82\xB7"},
    // 通常のファイルではありません
    {SystemReason::not_regular_file, "not a regular file",
     "\x92\xCA\x8F\xED\x82\xCC\x83t\x83@\x83" "C\x83\x8B\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1"},
    // ディスクの空き容量が不足しています
    {SystemReason::no_space, "no space left on the device",
     "\x83" "f\x83" "B\x83X\x83N\x82\xCC\x8B\xF3\x82\xAB\x97" "e\x97\xCA\x82\xAA\x95s\x91\xAB\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7"},
    // 書き込み禁止です
    {SystemReason::read_only, "read-only file system",
     "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x8B\xD6\x8E~\x82\xC5\x82\xB7"},
    // 名前が長すぎます
    {SystemReason::name_too_long, "name too long",
     "\x96\xBC\x91O\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xDC\x82\xB7"},
    // 開いているファイルが多すぎます
    {SystemReason::too_many_open, "too many open files",
     "\x8AJ\x82\xA2\x82\xC4\x82\xA2\x82\xE9\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x91\xBD\x82\xB7\x82\xAC\x82\xDC\x82\xB7"},
    // メモリが不足しています
    {SystemReason::no_memory, "not enough memory",
     "\x83\x81\x83\x82\x83\x8A\x82\xAA\x95s\x91\xAB\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7"},
    // 入出力エラーです
    {SystemReason::io_error, "input/output error",
     "\x93\xFC\x8Fo\x97\xCD\x83G\x83\x89\x81[\x82\xC5\x82\xB7"},
    // ほかのプログラムが使用中です
    {SystemReason::in_use, "in use by another program",
     "\x82\xD9\x82\xA9\x82\xCC\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xAA\x8Eg\x97p\x92\x86\x82\xC5\x82\xB7"},
};

// These names fill {M} and {M7} in the middle of a sentence, as in "width 12 is not a multiple of
// 8 (1-bit .pgd)", so they need to read well without an article. The Japanese column may be plain
// ASCII, which is valid Shift_JIS as it stands.
constexpr ModeText kModeTexts[] = {
    {Mode::pgd_1bit, "1-bit .pgd", "1BIT-PGD"},
    {Mode::pgd_2bit, "2-bit .pgd", "2BIT-PGD"},
    {Mode::pgd_2bit_mask, "2-bit .pgd with mask", "2BIT+Mask-PGD"},
    // .pidアイコン
    {Mode::pid_icon, ".pid icon",
     ".pid\x83" "A\x83" "C\x83R\x83\x93"},
    // .pspスプライト
    {Mode::psp_sprite, ".psp sprite",
     ".psp\x83X\x83v\x83\x89\x83" "C\x83g"},
};

// The keys are the compression codes of a BMP header, with a gap from 7 to 10. The row for -1 is
// no such code: compression_text looks it up for every code that has no row, so it must not be
// removed. Since rows are found by key, its place among the others is free.
constexpr CompressionText kCompressionTexts[] = {
    // なし
    {0, "none",
     "\x82\xC8\x82\xB5"},
    {1, "RLE8", "RLE8"},
    {2, "RLE4", "RLE4"},
    // ビットフィールド
    {3, "bit fields",
     "\x83r\x83" "b\x83g\x83t\x83" "B\x81[\x83\x8B\x83h"},
    {4, "JPEG", "JPEG"},
    {5, "PNG", "PNG"},
    // アルファ付きビットフィールド
    {6, "alpha bit fields",
     "\x83" "A\x83\x8B\x83t\x83@\x95t\x82\xAB\x83r\x83" "b\x83g\x83t\x83" "B\x81[\x83\x8B\x83h"},
    // 不明
    {-1, "unknown",
     "\x95s\x96\xBE"},
    {11, "CMYK", "CMYK"},
    {12, "CMYK RLE8", "CMYK RLE8"},
    {13, "CMYK RLE4", "CMYK RLE4"},
};

// The name of one grey level, used where a list of ranked colours says which level a colour was
// given.
struct LevelText {
    std::int64_t level;
    const char* english;
    const char* japanese;
};

// The levels run from light to dark, 0 for white to 3 for black, which is the reverse of a
// brightness value. Swapping rows does no harm, but changing a key would name the wrong grey.
constexpr LevelText kLevelTexts[] = {
    // 白
    {0, "white",
     "\x94\x92"},
    // 薄い灰色
    {1, "light grey",
     "\x94\x96\x82\xA2\x8A" "D\x90" "F"},
    // 濃い灰色
    {2, "dark grey",
     "\x94Z\x82\xA2\x8A" "D\x90" "F"},
    // 黒
    {3, "black",
     "\x8D\x95"},
};

// With their article in English, for "an RGB PNG".
struct ColourTypeText {
    // The colour type as the PNG header numbers it. The values in use are 0, 2, 3, 4 and 6, so the
    // table is searched by key and cannot be indexed by it.
    std::int64_t colour_type;
    const char* english;
    const char* japanese;
};

// The English article belongs to the entry because it depends on how the next word sounds: "a
// grey" but "an RGB". The text of png_needs_colours therefore writes {T} with no article in front,
// and a new row must bring its own.
constexpr ColourTypeText kColourTypeTexts[] = {
    // グレー
    {0, "a grey",
     "\x83O\x83\x8C\x81["},
    {2, "an RGB", "RGB"},
    // インデックスカラー
    {3, "an indexed",
     "\x83" "C\x83\x93\x83" "f\x83" "b\x83N\x83X\x83J\x83\x89\x81["},
    // グレー+アルファ
    {4, "a grey-and-alpha",
     "\x83O\x83\x8C\x81[+\x83" "A\x83\x8B\x83t\x83@"},
    {6, "an RGBA", "RGBA"},
};

// The order is separator, place_open, place_close, level_before. English opens a place with " at "
// and needs nothing to close it, so place_close is empty: "#FF0000 at 0,0". A level follows after
// a single space: "#FF0000 white".
constexpr ColourListWords kEnglishListWords = {", ", " at ", "", " "};
// 、  (  )  →
constexpr ColourListWords kJapaneseListWords = {"\x81" "A", "(", ")", "\x81\xA8"};

// The one choice of language for the single texts. Any value other than japanese gives English, so
// a language added to the enumeration would show English until this function knows it.
const char* pick(const char* english, const char* japanese, MessageLanguage language) {
    return language == MessageLanguage::japanese ? japanese : english;
}

}  // namespace

// Gives the template with its braces still in it; filling them is left to the caller, who also has
// to add the line end.
const char* fact_format(Fact fact, MessageLanguage language) {
    for (const FactText& row : kFactTexts) {
        if (row.fact == fact) return pick(row.english, row.japanese, language);
    }
    return nullptr;
}

// Takes the reason alone and no code, so for an unknown reason the result still holds {1}, to be
// filled from value 1 of the diagnosis.
const char* system_reason_text(SystemReason reason, MessageLanguage language) {
    for (const ReasonText& row : kReasonTexts) {
        if (row.reason == reason) return pick(row.english, row.japanese, language);
    }
    // A reason without a row is reported as a system error with its number, which keeps the code
    // visible to the user. This holds only while the row for unknown is the first of the table.
    return pick(kReasonTexts[0].english, kReasonTexts[0].japanese, language);
}

const char* mode_text(Mode mode, MessageLanguage language) {
    for (const ModeText& row : kModeTexts) {
        if (row.mode == mode) return pick(row.english, row.japanese, language);
    }
    // An empty text and not null, so that the result can be put into a line without a test; the
    // field then simply leaves nothing behind.
    return "";
}

const char* compression_text(std::int64_t compression, MessageLanguage language) {
    for (const CompressionText& row : kCompressionTexts) {
        if (row.compression == compression) return pick(row.english, row.japanese, language);
    }
    // Calls itself once, with the key of the "unknown" row: code 7 finds no row, the second call
    // finds -1 and returns. Without a row for -1 the call would repeat itself without end.
    return compression_text(-1, language);
}

// The clause brings its own comma, so that a template can write {x}{a} with nothing between them:
// an empty clause leaves no stray comma, and a text "GIF" gives ", a GIF". Because {t} is still
// unfilled, the clause must be expanded in its turn after it replaces {a}.
const char* known_format_clause(MessageLanguage language) {
    // 、{t}です
    return pick(", a {t}", "\x81" "A{t}\x82\xC5\x82\xB7", language);
}

const char* png_colour_type_text(std::int64_t colour_type, MessageLanguage language) {
    for (const ColourTypeText& row : kColourTypeTexts) {
        if (row.colour_type == colour_type) return pick(row.english, row.japanese, language);
    }
    // English keeps the bare article so that "{T} PNG" still reads "a PNG" for a type such as 5,
    // and the number behind it in the line tells which type it was.
    return pick("a", "", language);
}

const char* level_text(std::int64_t level, MessageLanguage language) {
    for (const LevelText& row : kLevelTexts) {
        if (row.level == level) return pick(row.english, row.japanese, language);
    }
    // Levels outside 0 to 3 get an empty text, so a negative or larger value needs no check before
    // the call.
    return "";
}

// Returns a reference to one of two constants with static lifetime, so a caller may keep it. All
// four pieces come from the same language, which keeps an English separator from landing between
// Japanese brackets.
const ColourListWords& colour_list_words(MessageLanguage language) {
    return language == MessageLanguage::japanese ? kJapaneseListWords : kEnglishListWords;
}

const char* search_reason_text(SearchReason reason) {
    switch (reason) {
        case SearchReason::no_memory: return "Not enough space";
        case SearchReason::other: return "Invalid argument";
        // Takes in every reason but the two above, so a new value of SearchReason would be
        // reported as a missing file until it has a case of its own.
        default: return "No such file or directory";
    }
}

// The name need not end in a zero byte, so a caller can point straight into a template, just
// behind the "{", and pass the distance to the "}".
bool find_fact_field(const char* name, std::size_t length, FactField* field) {
    for (const FactFieldName& row : FACT_FIELDS) {
        // The lengths are compared first, and the order matters: memcmp reads length bytes from
        // both sides, which stays inside row.name only when it is that long. It also keeps "M" and
        // "M7" apart, since neither matches as a prefix of the other. Case counts, for "c" and "C"
        // are different fields.
        if (std::strlen(row.name) == length && std::memcmp(row.name, name, length) == 0) {
            *field = row.field;
            return true;
        }
    }
    // An empty name also ends here, as no row has one. *field is left as it was, so it must not be
    // read after false.
    return false;
}

// The pointer must stand at the start of a character. In the bytes 90 94 82 C5, which are two
// characters, starting at 94 would pair it with 82 and put every later step out of line.
std::size_t format_char_length(const char* at, MessageLanguage language) {
    // Where char is signed, the byte 94 would be -108 and no comparison with 0x81 could succeed;
    // the cast gives 148.
    const auto byte = static_cast<unsigned char>(*at);
    // These two ranges are the first bytes of two-byte characters in Shift_JIS. The bytes from A1
    // to DF between them are half-width katakana, one byte each, so joining the ranges would
    // swallow the character behind such a byte. English is ASCII and is stepped through byte by
    // byte.
    const bool lead = language == MessageLanguage::japanese &&
                      ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC));
    // In width_not_multiple the bytes 94 7B form one character whose second byte equals "{"; the
    // step of 2 passes over it, where a step of 1 would open a field that is not there. A first
    // byte right before the end counts as 1, so that the scan does not jump over the terminator.
    // The terminator itself also gives 1, so the caller must stop on it before asking.
    return lead && at[1] != '\0' ? 2 : 1;
}
