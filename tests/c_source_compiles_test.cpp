// The C source that grix writes is real C: a strict C99 compiler takes it
// without a warning, and a program linked with it finds in the array exactly
// the bytes of the binary file of the same output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "batch/convert_image.h"
#include "common/buffer.h"
#include "common/whole_file.h"
#include "output/source_writer.h"
#include "support/bmp_builder.h"
#include "support/grix_e2e.h"
#include "support/native_names.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const char* const kStrict = "cc -std=c99 -Wall -Wextra -Werror -pedantic";
// An empty initializer list is GNU C, not C99.
const char* const kGnu = "cc -std=gnu99 -Wall -Wextra -Werror";

const char* const kChecker =
    "#include <stdio.h>\n"
    "extern const unsigned char pic[COUNT];\n"
    "int main(int argc, char** argv) {\n"
    "    unsigned char bytes[COUNT + 1];\n"
    "    FILE* f;\n"
    "    size_t got;\n"
    "    size_t i;\n"
    "    if (argc != 2 || (f = fopen(argv[1], \"rb\")) == NULL) return 2;\n"
    "    got = fread(bytes, 1, sizeof bytes, f);\n"
    "    fclose(f);\n"
    "    if (got != COUNT) { printf(\"binary file holds %lu bytes\\n\", (unsigned long)got); return 1; }\n"
    "    for (i = 0; i < COUNT; ++i) {\n"
    "        if (pic[i] != bytes[i]) { printf(\"byte %lu differs\\n\", (unsigned long)i); return 1; }\n"
    "    }\n"
    "    return 0;\n"
    "}\n";

// Compiled alone: the array declared in the source holds COUNT elements.
const char* const kSizeCheck =
    "#include \"pic.c\"\n"
    "typedef char count_matches[(sizeof pic == COUNT) ? 1 : -1];\n";

struct Scratch {
    fs::path dir;
    Scratch() {
        std::random_device seed;
        dir = fs::temp_directory_path() / ("grix-csource-" + std::to_string(seed()));
        fs::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs a command in the scratch folder; on failure the test shows its output.
bool run(const Scratch& s, const std::string& command, const std::string& what) {
    const fs::path log = s.dir / "log.txt";
    const std::string line = "cd '" + s.dir.string() + "' && " + command + " >'" + log.string() + "' 2>&1";
    if (std::system(line.c_str()) == 0) return true;
    std::ifstream in(log);
    ADD_FAILURE() << what << ": " << command << "\n" << std::string(std::istreambuf_iterator<char>(in), {});
    return false;
}

// Writes the output both ways and checks the C text against the binary file.
void check_output(const std::string& what, const Bytes& bytes, OutputForm form) {
    SCOPED_TRACE(what + (form == OutputForm::source_decimal ? ", decimal" : ", hexadecimal"));
    Scratch s;
    const std::string path = (s.dir / "pic.pgd").string();
    const auto count = static_cast<std::int32_t>(bytes.size());
    ConvertOptions options{};
    options.mode = Mode::pgd_2bit;
    options.output_form = form;
    ASSERT_EQ(write_whole_file(path.c_str(), bytes), STATUS_OK);
    ASSERT_EQ(write_source_file(path.c_str(), bytes.data(), count, options), STATUS_OK);
    ASSERT_TRUE(fs::exists(s.dir / "pic.c"));
    write_text(s.dir / "check.c", kChecker);
    write_text(s.dir / "size_check.c", kSizeCheck);
    const std::string defines = " -DCOUNT=" + std::to_string(count);
    if (count == 0) {
        run(s, std::string(kGnu) + " -c pic.c -o pic.o", "the empty array compiles as GNU C");
        run(s, std::string(kGnu) + defines + " -fsyntax-only size_check.c", "the empty array has no element");
        return;
    }
    if (!run(s, std::string(kStrict) + " -c pic.c -o pic.o", "the source compiles as strict C99")) return;
    run(s, std::string(kStrict) + defines + " -fsyntax-only size_check.c", "the array has count elements");
    if (!run(s, std::string(kStrict) + defines + " check.c pic.o -o check", "the checker links with it")) return;
    run(s, "./check pic.pgd", "the array holds the bytes of the binary file");
}

Bytes convert(std::uint8_t mode, const TestBmp& bmp) {
    const Bytes file = make_bmp(bmp);
    Buffer in;
    EXPECT_EQ(buffer_copy(file, &in), STATUS_OK);
    ConvertOptions options{};
    options.mode = static_cast<Mode>(mode);
    ConvertedImage out;
    EXPECT_EQ(convert_image(options, std::move(in), &out), STATUS_OK) << "mode " << int(mode);
    return Bytes(out.bytes.bytes(), out.bytes.bytes() + out.bytes.size());
}

TEST(CSource, ArraysOfEveryLineShapeCompileAndHoldTheirBytes) {
    if (!have_tool("cc")) GTEST_SKIP() << "no system C compiler";
    // 1 byte, one full line, a full line and one more, sixteen full lines;
    // values spread over 0 to 255 so that 128 and above appear.
    for (std::size_t count : {1u, 16u, 17u, 256u}) {
        Bytes bytes(count);
        for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 151 + 255);
        for (OutputForm form : {OutputForm::source_decimal, OutputForm::source_hexadecimal}) check_output(std::to_string(count) + " bytes", bytes, form);
    }
}

TEST(CSource, EveryModesOutputCompilesAndHoldsItsBytes) {
    if (!have_tool("cc")) GTEST_SKIP() << "no system C compiler";
    std::mt19937 random(4);
    auto picture = [&](std::int32_t w, std::int32_t h, std::uint16_t depth) {
        TestBmp bmp;
        bmp.width = w;
        bmp.height = h;
        bmp.bit_count = depth;
        bmp.indices.resize(static_cast<std::size_t>(w * h));
        for (auto& v : bmp.indices) v = static_cast<std::uint8_t>(random() % 6);
        return bmp;
    };
    const struct {
        std::uint8_t mode;
        TestBmp bmp;
    } cases[] = {
        {1, picture(16, 2, 8)}, {2, picture(8, 1, 4)},   {3, picture(12, 2, 4)},
        {4, picture(32, 32, 8)}, {5, picture(16, 16, 8)}, {5, picture(16, 0, 8)},
    };
    for (const auto& c : cases) {
        const Bytes bytes = convert(c.mode, c.bmp);
        const std::string what = "mode " + std::to_string(c.mode) + ", " + std::to_string(c.bmp.width) + " x " +
                                 std::to_string(c.bmp.height);
        for (OutputForm form : {OutputForm::source_decimal, OutputForm::source_hexadecimal}) check_output(what, bytes, form);
    }
}

// A file name that is no C identifier still gives C source that compiles:
// the array takes an identifier, the comment keeps the name. The real grix
// writes each one.
TEST(CSource, FileNamesThatAreNoIdentifierStillCompile) {
    if (!have_tool("cc")) GTEST_SKIP() << "no system C compiler";
    struct Case {
        std::string file;   // the picture, without ".bmp"
        std::string array;  // the array's name in the source
        std::string shown = "";  // the name in the comment, when not the file's
    };
    std::vector<Case> cases = {
        {"sprite", "sprite"},       {"_Hero2", "Hero2"},        {"my-sprite", "my_sprite"},
        {"1up", "img_1up"},         {"my hero", "my_hero"},     {"v1.2", "v1_2"},
        {"int", "int_"},            {"a+b=c", "a_b_c"},         {"42", "img_42"},
    };
    // A UTF-8 name, where names are bytes (POSIX): its bytes stay, and C
    // compilers take them as the characters they are.
    if (names_code_page() == 0) cases.push_back({"\xE3\x83\x92\xE3\x83\xBC\xE3\x83\xAD-1", "\xE3\x83\x92\xE3\x83\xBC\xE3\x83\xAD_1"});
    // Control bytes, which POSIX names may hold: a line feed would end the
    // comment and leave the rest of the name as code.
    if (names_code_page() == 0) {
        cases.push_back({"two\nlines", "two_lines", "two\\nlines"});
        cases.push_back({"cr\r\tx", "cr_x", "cr\\r\\tx"});
        cases.push_back({"\x1b[1mbold\x7f", "img_1mbold_", "\\x1b[1mbold\\x7f"});
    }
    const TempFolder root_folder;
    const std::filesystem::path& root = root_folder.path;
    std::vector<Entry> pictures;
    for (const Case& c : cases) pictures.push_back(bmp_file(c.file + ".bmp", 16, 16));
    lay_out(root, pictures);
    Scratch s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ProcessResult converted = run_grix(root, {"-h", c.file + ".bmp"});
        ASSERT_EQ(status_of(converted), Status::ok);
        std::ifstream in(path_from_bytes(generic_bytes(root) + "/" + c.file + ".c"), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("[" + (c.shown.empty() ? c.file : c.shown) + ".pgd]\r\n"), std::string::npos)
            << text.substr(0, 80);
        EXPECT_NE(text.find("\r\nconst unsigned char " + c.array + "[] = {\r\n"), std::string::npos)
            << text.substr(0, 120);
        write_text(s.dir / "pic.c", text);
        run(s, std::string(kStrict) + " -c pic.c -o pic.o", "the source compiles as strict C99");
    }
}

// The program's text for the case: @FILE@, @ARRAY@, @PREFIX@, @W@ and @H@ replaced.
std::string checker(std::string text, const std::string& file, const std::string& array, const std::string& prefix,
                    int width, int height) {
    const std::pair<std::string, std::string> stand_ins[] = {
        {"@FILE@", file}, {"@ARRAY@", array}, {"@PREFIX@", prefix}, {"@W@", std::to_string(width)}, {"@H@", std::to_string(height)}};
    for (const auto& [key, value] : stand_ins) {
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
            text.replace(at, key.size(), value);
        }
    }
    return text;
}

const char* const kHeaderCheckerC =
    "#include <stdio.h>\n"
    "#include \"@FILE@.h\"\n"
    "_Static_assert(sizeof @ARRAY@ == @PREFIX@_SIZE, \"the array holds @PREFIX@_SIZE bytes\");\n"
    "_Static_assert(@PREFIX@_WIDTH == @W@ && @PREFIX@_HEIGHT == @H@, \"the picture's sides\");\n"
    "int main(int argc, char** argv) {\n"
    "    unsigned char bytes[@PREFIX@_SIZE + 1];\n"
    "    FILE* f;\n"
    "    size_t got;\n"
    "    size_t i;\n"
    "    if (argc != 2 || (f = fopen(argv[1], \"rb\")) == NULL) return 2;\n"
    "    got = fread(bytes, 1, sizeof bytes, f);\n"
    "    fclose(f);\n"
    "    if (got != @PREFIX@_SIZE) return 3;\n"
    "    for (i = 0; i < got; ++i) {\n"
    "        if (@ARRAY@[i] != bytes[i]) return 4;\n"
    "    }\n"
    "    return 0;\n"
    "}\n";

const char* const kHeaderCheckerCxx =
    "#include <cstdio>\n"
    "#include <fstream>\n"
    "#include <iterator>\n"
    "#include <string>\n"
    "#include \"@FILE@.h\"\n"
    "static_assert(sizeof @ARRAY@ == @PREFIX@_SIZE, \"the array holds @PREFIX@_SIZE bytes\");\n"
    "static_assert(@PREFIX@_WIDTH == @W@ && @PREFIX@_HEIGHT == @H@, \"the picture's sides\");\n"
    "int main(int argc, char** argv) {\n"
    "    if (argc != 2) return 2;\n"
    "    std::ifstream in(argv[1], std::ios::binary);\n"
    "    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());\n"
    "    if (bytes.size() != sizeof @ARRAY@) return 3;\n"
    "    for (std::size_t i = 0; i < bytes.size(); ++i) {\n"
    "        if (@ARRAY@[i] != static_cast<unsigned char>(bytes[i])) return 4;\n"
    "    }\n"
    "    return 0;\n"
    "}\n";

// The header and its C source, as grix writes them with --header, are real
// C and C++: strict C99 and C++17 compilers take both without a warning, and
// so does clang with every warning it has (which tells reserved names, and
// an array defined with no declaration before it). A C and a C++ program use
// the defines where the compiler checks them, link against the C object and
// find in the array the bytes of the binary file.
TEST(CHeaders, HeadersAndSourcesCompileAsCAndCxxAndLink) {
    if (!have_tool("cc")) GTEST_SKIP() << "no system C compiler";
    const bool clang = have_tool("clang") && have_tool("clang++");
    if (!clang) std::printf("clang is not installed: the -Weverything builds are left out\n");
    struct Case {
        std::string file;                  // the picture, without ".bmp"
        std::vector<std::string> options;  // the mode and the form, and more
        int width;
        int height;
        std::string array;   // the array's name
        std::string prefix;  // the defines' start
    };
    const Case cases[] = {
        {"sprite", {"-s", "-h"}, 16, 16, "sprite", "SPRITE"},
        {"int", {"-2", "-d"}, 16, 4, "int_", "INT"},
        {"1up", {"-m", "-h"}, 12, 2, "img_1up", "IMG_1UP"},
        {"_hero", {"-1", "-d"}, 16, 2, "hero", "HERO"},
        {"class", {"-i", "-h"}, 32, 32, "class_", "CLASS"},
        {"my--sprite", {"-s", "-d"}, 8, 24, "my_sprite", "MY_SPRITE"},
        {"main", {"-2", "-h"}, 4, 1, "main_", "MAIN"},
        {"x", {"-s", "-h", "--name=Player_1"}, 8, 8, "Player_1", "PLAYER_1"},
        {"tall", {"-s", "-h"}, 16, 12, "tall", "TALL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.options[0]);
        Scratch s;
        lay_out(s.dir, {bmp_file(c.file + ".bmp", c.width, c.height, 8)});
        std::vector<std::string> source = c.options;
        source.insert(source.end(), {"--header", c.file + ".bmp"});
        ASSERT_EQ(status_of(run_grix(s.dir, {c.options[0], c.file + ".bmp"})), Status::ok);
        ASSERT_EQ(status_of(run_grix(s.dir, source)), Status::ok);
        const std::string bin = c.file + (c.options[0] == "-i" ? ".pid" : c.options[0] == "-s" ? ".psp" : ".pgd");
        const std::string src = "'" + c.file + ".c'";
        ASSERT_TRUE(fs::exists(s.dir / (c.file + ".c")) && fs::exists(s.dir / (c.file + ".h")) &&
                    fs::exists(s.dir / bin));

        write_text(s.dir / "check.c", checker(kHeaderCheckerC, c.file, c.array, c.prefix, c.width, c.height));
        write_text(s.dir / "check.cpp", checker(kHeaderCheckerCxx, c.file, c.array, c.prefix, c.width, c.height));
        write_text(s.dir / "include.cpp", "#include \"" + c.file + ".h\"\n");
        if (!run(s, std::string(kStrict) + " -c " + src + " -o pic.o", "the source compiles as strict C99")) continue;
        run(s, "c++ -std=c++17 -Wall -Wextra -Werror -x c++ -c " + src + " -o pic_cxx.o", "the source compiles as C++17");
        if (run(s, "cc -std=c11 -pedantic -Wall -Wextra -Werror check.c pic.o -o check_c", "a C program links")) {
            run(s, "./check_c '" + bin + "'", "the C program finds the binary file's bytes");
        }
        if (run(s, "c++ -std=c++17 -Wall -Wextra -Werror check.cpp pic.o -o check_cxx", "a C++ program links")) {
            run(s, "./check_cxx '" + bin + "'", "the C++ program finds the binary file's bytes");
        }
        if (!clang) continue;
        run(s, "clang -std=c99 -Weverything -Werror -c " + src + " -o /dev/null", "clang -Weverything takes the C source");
        run(s, "clang++ -std=c++17 -Weverything -Werror -Wno-c++98-compat -x c++ -c " + src + " -o /dev/null",
            "clang++ -Weverything takes the C source as C++");
        run(s, "clang++ -std=c++17 -Weverything -Werror -Wno-c++98-compat -fsyntax-only include.cpp",
            "clang++ -Weverything takes the header");
    }
}

// A sprite's file holds whole 8-row tiles: its header says the height
// they make beside the picture's, and NAME_SIZE counts the padded rows. The
// modes that pad nothing have no such define.
TEST(CHeaders, ASpriteStatesItsPaddedHeight) {
    if (!have_tool("cc")) GTEST_SKIP() << "no system C compiler";
    Scratch s;
    lay_out(s.dir, {bmp_file("tall.bmp", 16, 12, 8), bmp_file("whole.bmp", 16, 16, 8), bmp_file("line.bmp", 8, 1, 8),
                    bmp_file("plain.bmp", 16, 12, 8)});
    for (const char* file : {"tall.bmp", "whole.bmp", "line.bmp"}) {
        ASSERT_EQ(status_of(run_grix(s.dir, {"-s", "-h", "--header", file})), Status::ok) << file;
    }
    ASSERT_EQ(status_of(run_grix(s.dir, {"-m", "-h", "--header", "plain.bmp"})), Status::ok);
    write_text(s.dir / "check.c",
               "#include \"tall.h\"\n"
               "#include \"whole.h\"\n"
               "#include \"line.h\"\n"
               "#include \"plain.h\"\n"
               "_Static_assert(TALL_HEIGHT == 12 && TALL_PADDED_HEIGHT == 16, \"16 x 12 pads to two tile rows\");\n"
               "_Static_assert(TALL_SIZE == TALL_WIDTH / 8 * 3 * TALL_PADDED_HEIGHT, \"the size counts the padding\");\n"
               "_Static_assert(WHOLE_HEIGHT == 16 && WHOLE_PADDED_HEIGHT == 16, \"whole tiles pad nothing\");\n"
               "_Static_assert(LINE_HEIGHT == 1 && LINE_PADDED_HEIGHT == 8, \"one row is a tile\");\n"
               "#ifdef PLAIN_PADDED_HEIGHT\n"
               "#error a .pgd pads nothing\n"
               "#endif\n"
               "int main(void) { return 0; }\n");
    run(s, "cc -std=c11 -pedantic -Wall -Wextra -Werror -fsyntax-only check.c", "the defines hold the sizes");
}

}  // namespace

namespace {

// A sheet of two cells of 8 x 8 at 4 bits: each cell listed is all index 7
// (transparent), the others grey.
void write_two_cells(const fs::path& path, std::initializer_list<int> transparent) {
    TestBmp bmp;
    bmp.width = 16;
    bmp.height = 8;
    bmp.bit_count = 4;
    bmp.indices.assign(16 * 8, 1);
    for (int cell : transparent) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) bmp.indices[static_cast<std::size_t>(y * 16 + cell * 8 + x)] = 7;
        }
    }
    ASSERT_TRUE(write_file(path.string(), make_bmp(bmp)));
}

}  // namespace

// --skip-empty never makes an array of no element, which C11 and C++17
// refuse: a sheet with a cell kept compiles under -pedantic-errors, and one
// whose every cell is left out writes no C file at all, and says so.
TEST(CSheets, SkippedCellsLeaveNoArrayOfSizeZero) {
    if (!have_tool("gcc") || !have_tool("g++")) GTEST_SKIP() << "no gcc and g++";
    struct Form {
        const char* letters;
        bool header;
    };
    const Form forms[] = {{"-sh", true}, {"-sd", true}, {"-sh", false}};
    for (const Form& form : forms) {
        SCOPED_TRACE(std::string(form.letters) + (form.header ? " --header" : ""));
        Scratch s;
        write_two_cells(s.dir / "half.bmp", {0});
        write_two_cells(s.dir / "void.bmp", {0, 1});
        for (const char* name : {"half", "void"}) {
            std::vector<std::string> args = {form.letters, "--sheet=8x8", "--skip-empty"};
            if (form.header) args.push_back("--header");
            args.push_back(std::string(name) + ".bmp");
            const ProcessResult result = run_grix(s.dir, args);
            EXPECT_EQ(status_of(result), STATUS_OK) << result.err;
            if (std::string(name) == "void") {
                EXPECT_FALSE(fs::exists(s.dir / "void.c"));
                EXPECT_FALSE(fs::exists(s.dir / "void.h"));
                expect_stderr(result.err,
                              "void.bmp: warning: no file written: every one of the sheet's 2 cells is transparent, "
                              "and --skip-empty leaves out transparent cells\n");
                continue;
            }
            ASSERT_TRUE(fs::exists(s.dir / "half.c"));
            // The strict compilers do refuse an array of no element.
            write_text(s.dir / "zero.c", "const unsigned char zero[0][24] = {0};\n");
            EXPECT_NE(std::system(("cd '" + s.dir.string() + "' && gcc -std=c11 -pedantic-errors -c zero.c -o zero.o "
                                   ">/dev/null 2>&1").c_str()),
                      0);
            run(s, "gcc -std=c11 -pedantic-errors -Wall -Wextra -Werror -c half.c -o half.o",
                "the C source compiles as C11");
            run(s, "g++ -std=c++17 -pedantic-errors -Wall -Wextra -Werror -x c++ -c half.c -o half_cxx.o",
                "the C source compiles as C++17");
            if (form.header) {
                write_text(s.dir / "use.c", "#include \"half.h\"\nint main(void) { return half_cells[0] == 1 ? 0 : 1; }\n");
                run(s, "gcc -std=c11 -pedantic-errors -Wall -Wextra -Werror -c use.c -o use.o", "the header as C11");
                run(s, "g++ -std=c++17 -pedantic-errors -Wall -Wextra -Werror -x c++ -c use.c -o use_cxx.o",
                    "the header as C++17");
            }
        }
    }
}
