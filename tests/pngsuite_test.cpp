// PngSuite: every file of it in every mode, with and without -c, against a
// status derived from the rules and the facts its name gives, and, where a
// file converts, against the bytes of a palette BMP twin made of pixels
// this test decodes itself with libspng (never with grix's reader).
#include <gtest/gtest.h>
#include <spng.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "batch/convert_image.h"
#include "support/bmp_builder.h"
#include "support/corpus.h"
#include "support/grix_e2e.h"
#include "support/image_testing.h"

namespace {

namespace fs = std::filesystem;

// What a file's name says: "x" first for a file corrupt on purpose, three
// letters of the feature, "i" interlaced or "n" not, the colour type, a
// letter, the bit depth. The size tests (s01 to s40) are as wide and high
// as their digits, cdf 8 x 32, cdh 32 x 8, cds 8 x 8, the rest 32 x 32.
struct NameFacts {
    std::string name;
    bool corrupt;
    bool header_corrupt;  // the signature or IHDR: nothing of the file can be read
    std::uint32_t width;
    std::uint32_t height;
    int colour_type;
    int depth;
};

NameFacts facts_of(const std::string& name) {
    NameFacts f{name, name[0] == 'x', false, 32, 32, name[4] - '0', std::stoi(name.substr(6, 2))};
    // Only a missing IDAT and an IDAT of a wrong checksum leave the header
    // whole; the other x files break the signature (xs1, xs2, xs4, xs7, and
    // xcr, xlf as a file sent through a text transfer) or the IHDR (xhd its
    // checksum, xc1 and xc9 the colour type, xd0, xd3, xd9 the depth).
    const std::string feature = name.substr(0, 3);
    f.header_corrupt = f.corrupt && feature != "xdt" && feature != "xcs";
    if (name[0] == 's' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        f.width = f.height = static_cast<std::uint32_t>(std::stoi(name.substr(1, 2)));
    } else if (feature == "cdf") {
        f.width = 8;
    } else if (feature == "cdh") {
        f.height = 8;
    } else if (feature == "cds") {
        f.width = f.height = 8;
    }
    return f;
}

std::vector<std::string> suite_names() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(corpus_dir()) / "pngsuite", error)) {
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

Bytes suite_file(const std::string& name) { return read_file(corpus_dir() + "/pngsuite/" + name); }

// The file as libspng itself gives it: indices for an indexed picture, and
// for every picture RGBA8 with tRNS applied, and the palette.
struct Reference {
    bool ok = false;
    spng_ihdr ihdr{};
    Bytes indices;
    Bytes rgba;
    std::vector<std::array<std::uint8_t, 4>> palette;
};

Reference decode_reference(const Bytes& file, bool whole) {
    Reference r;
    for (int pass = 0; pass < (whole ? 2 : 1); ++pass) {
        spng_ctx* ctx = spng_ctx_new(0);
        spng_set_png_buffer(ctx, file.data(), file.size());
        bool ok = spng_get_ihdr(ctx, &r.ihdr) == 0;
        if (ok && whole) {
            const int format = pass == 0 ? SPNG_FMT_RGBA8 : SPNG_FMT_PNG;
            if (pass == 1 && r.ihdr.color_type != SPNG_COLOR_TYPE_INDEXED) {
                spng_ctx_free(ctx);
                break;
            }
            std::size_t size = 0;
            ok = spng_decoded_image_size(ctx, format, &size) == 0;
            Bytes& out = pass == 0 ? r.rgba : r.indices;
            out.resize(size);
            ok = ok && spng_decode_image(ctx, out.data(), size, format, pass == 0 ? SPNG_DECODE_TRNS : 0) == 0;
            if (ok && pass == 1) {
                spng_plte plte{};
                spng_trns trns{};
                ok = spng_get_plte(ctx, &plte) == 0;
                const bool has_trns = spng_get_trns(ctx, &trns) == 0;
                for (std::uint32_t i = 0; ok && i < plte.n_entries; ++i) {
                    const auto alpha = static_cast<std::uint8_t>(has_trns && i < trns.n_type3_entries ? trns.type3_alpha[i] : 255);
                    r.palette.push_back({plte.entries[i].red, plte.entries[i].green, plte.entries[i].blue, alpha});
                }
                // Packed rows spread to one index a pixel.
                const unsigned depth = r.ihdr.bit_depth;
                if (depth < 8) {
                    const std::size_t stride = (std::size_t{r.ihdr.width} * depth + 7) / 8;
                    Bytes spread;
                    for (std::size_t y = 0; y < r.ihdr.height; ++y) {
                        for (std::size_t x = 0; x < r.ihdr.width; ++x) {
                            const unsigned byte = out[y * stride + x * depth / 8];
                            const unsigned shift = 8 - depth - static_cast<unsigned>(x * depth % 8);
                            spread.push_back(static_cast<std::uint8_t>((byte >> shift) & ((1u << depth) - 1)));
                        }
                    }
                    out = spread;
                }
            }
        }
        spng_ctx_free(ctx);
        if (!ok) return Reference{};
    }
    r.ok = true;
    return r;
}

Status dimension_status(std::uint32_t w, std::uint32_t h, unsigned mode) {
    switch (mode) {
        case 1: return w % 8 == 0 ? STATUS_OK : STATUS_BAD_WIDTH_1BIT;
        case 2:
        case 3: return w % 4 == 0 ? STATUS_OK : STATUS_BAD_WIDTH_2BIT;
        case 4: return w == 32 && h == 32 ? STATUS_OK : STATUS_NOT_ICON_SIZE;
        default: return w % 8 == 0 ? STATUS_OK : STATUS_BAD_WIDTH_2BIT;
    }
}

// The levels the colour rules give, worked out here from libspng's pixels:
// STATUS_BAD_DEPTH where the rules refuse the colours.
Status levels_by_colour(const Reference& r, Bytes* levels) {
    using Colour = std::array<std::uint8_t, 3>;
    const std::size_t pixels = std::size_t{r.ihdr.width} * r.ihdr.height;
    std::set<Colour> palette_colours;
    for (const auto& e : r.palette) {
        if (e[3] >= 128) palette_colours.insert({e[0], e[1], e[2]});
    }
    std::set<Colour> colours;
    if (r.ihdr.color_type == SPNG_COLOR_TYPE_INDEXED && palette_colours.size() <= 4) {
        colours = palette_colours;
    } else {
        for (std::size_t i = 0; i < pixels; ++i) {
            if (r.rgba[4 * i + 3] >= 128) colours.insert({r.rgba[4 * i], r.rgba[4 * i + 1], r.rgba[4 * i + 2]});
        }
    }
    auto luminance = [](const Colour& c) { return 2126 * c[0] + 7152 * c[1] + 722 * c[2]; };
    auto nearest = [](double value) -> std::uint8_t {
        const double greys[4] = {255, 170, 85, 0};
        std::uint8_t best = 0;
        for (std::uint8_t l = 1; l < 4; ++l) {
            if (std::abs(value - greys[l]) < std::abs(value - greys[best])) best = l;
        }
        return best;
    };
    const bool greys = std::all_of(colours.begin(), colours.end(), [](const Colour& c) { return c[0] == c[1] && c[1] == c[2]; });
    std::vector<std::pair<Colour, std::uint8_t>> level_of;
    if (greys) {
        for (const Colour& c : colours) level_of.push_back({c, nearest(c[0])});
    } else {
        if (colours.size() > 4) return STATUS_BAD_DEPTH;
        std::vector<Colour> ranked(colours.begin(), colours.end());
        std::sort(ranked.begin(), ranked.end(), [&](const Colour& a, const Colour& b) { return luminance(a) > luminance(b); });
        for (std::size_t i = 1; i < ranked.size(); ++i) {
            if (luminance(ranked[i]) == luminance(ranked[i - 1])) return STATUS_BAD_DEPTH;
        }
        const double middle = ranked.size() == 3 ? luminance(ranked[1]) / 10000.0 : 0;
        const std::uint8_t by_count[5][4] = {{}, {0}, {0, 3}, {0, static_cast<std::uint8_t>(middle >= 127.5 ? 1 : 2), 3}, {0, 1, 2, 3}};
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            std::uint8_t level = by_count[ranked.size()][i];
            // A single colour: the nearest level, the lighter one on a tie.
            if (ranked.size() == 1) level = nearest(luminance(ranked[0]) / 10000.0 + 1e-9);
            level_of.push_back({ranked[i], level});
        }
    }
    levels->assign(pixels, 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        if (r.rgba[4 * i + 3] < 128) continue;
        const Colour c{r.rgba[4 * i], r.rgba[4 * i + 1], r.rgba[4 * i + 2]};
        for (const auto& [colour, level] : level_of) {
            if (colour == c) (*levels)[i] = level;
        }
    }
    return STATUS_OK;
}

Status expected_status(const NameFacts& f, unsigned mode, bool by_colour, const Reference& r, Bytes* pixels) {
    if (f.header_corrupt) return STATUS_CANNOT_READ;
    const Status dimensions = dimension_status(f.width, f.height, mode);
    if (dimensions != STATUS_OK) return dimensions;
    if (!by_colour && f.colour_type != 3) return STATUS_BAD_DEPTH;
    if (f.corrupt) return STATUS_CANNOT_READ;
    if (!by_colour) {
        *pixels = r.indices;
        return STATUS_OK;
    }
    return levels_by_colour(r, pixels);
}

Bytes twin_output(const NameFacts& f, const Bytes& pixels, unsigned mode) {
    TestBmp twin;
    twin.width = static_cast<std::int32_t>(f.width);
    twin.height = static_cast<std::int32_t>(f.height);
    twin.bit_count = 8;
    twin.indices = pixels;
    const Converted expected = convert_bytes(make_bmp(twin), mode);
    EXPECT_EQ(expected.status, STATUS_OK);
    return expected.bytes;
}

TEST(PngSuite, TheNamesTellTheFactsOfEveryFile) {
    GRIX_REQUIRE_CORPUS("pngsuite");
    const std::vector<std::string> names = suite_names();
    EXPECT_EQ(names.size(), 175u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const NameFacts f = facts_of(name);
        const Reference r = decode_reference(suite_file(name), !f.corrupt);
        if (f.header_corrupt) continue;
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.ihdr.width, f.width);
        EXPECT_EQ(r.ihdr.height, f.height);
        EXPECT_EQ(r.ihdr.color_type, f.colour_type);
        EXPECT_EQ(r.ihdr.bit_depth, f.depth);
        EXPECT_EQ(r.ihdr.interlace_method, name[3] == 'i' ? 1 : 0);
    }
}

const char* const kModeOption[] = {"", "-1", "-2", "-m", "-i", "-s"};
const char* const kExtension[] = {"", ".pgd", ".pgd", ".pgd", ".pid", ".psp"};

// The real program on every file in every mode; each output is the twin's.
TEST(PngSuite, EveryFileConvertsOrFailsAsTheRulesSay) {
    GRIX_REQUIRE_CORPUS("pngsuite");
    int converted = 0;
    for (const std::string& name : suite_names()) {
        const NameFacts f = facts_of(name);
        const Bytes file = suite_file(name);
        const Reference r = decode_reference(file, !f.corrupt);
        const TempFolder folder_folder;
        const fs::path& folder = folder_folder.path;
        ASSERT_TRUE(write_file((folder / "in.png").string(), file));
        for (unsigned mode = 1; mode <= 5; ++mode) {
            SCOPED_TRACE(name + " " + kModeOption[mode]);
            Bytes pixels;
            const Status want = expected_status(f, mode, false, r, &pixels);
            const auto before = snapshot(folder);
            const ProcessResult run = run_grix(folder, {kModeOption[mode], "in.png"});
            EXPECT_EQ(status_of(run), want);
            if (want != STATUS_OK) {
                expect_files(folder, before, {});
                continue;
            }
            const std::string out = std::string("in") + kExtension[mode];
            EXPECT_EQ(read_file((folder / out).string()), twin_output(f, pixels, mode));
            fs::remove(folder / out);
            ++converted;
        }
    }
    EXPECT_GT(converted, 0);
}

// -c in memory on every file in every mode, each output against the twin
// of the levels worked out here.
TEST(PngSuite, EveryFileMapsByColourOrFailsAsTheRulesSay) {
    GRIX_REQUIRE_CORPUS("pngsuite");
    int converted = 0;
    for (const std::string& name : suite_names()) {
        const NameFacts f = facts_of(name);
        const Bytes file = suite_file(name);
        const Reference r = decode_reference(file, !f.corrupt);
        for (unsigned mode = 1; mode <= 5; ++mode) {
            SCOPED_TRACE(name + " -c " + kModeOption[mode]);
            Bytes levels;
            const Status want = expected_status(f, mode, true, r, &levels);
            ConvertOptions options = options_for(mode);
            options.by_colour = true;
            const Converted got = convert_with(file, options);
            EXPECT_EQ(got.status, want);
            if (want == STATUS_OK && got.status == STATUS_OK) {
                EXPECT_EQ(got.bytes, twin_output(f, levels, mode));
                ++converted;
            }
        }
    }
    EXPECT_GT(converted, 0);
}

}  // namespace
