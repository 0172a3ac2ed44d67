#include "input/picture_file.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

struct WholeOrPieces {
    const char* name;
    std::vector<unsigned char> start;  // the file's first bytes, zeros after them
    std::size_t size;
    bool whole;
};

// An animation's file is read in pieces once it is larger than a picture's
// few requests are worth; every other small file is read whole.
TEST(PictureFile, AnimationsOfSomeSizeAreReadInPieces) {
    const std::vector<unsigned char> gif = {'G', 'I', 'F', '8', '9', 'a'};
    const std::vector<unsigned char> aseprite = {0, 0, 0, 0, 0xE0, 0xA5};
    const std::vector<unsigned char> bmp = {'B', 'M'};
    const WholeOrPieces cases[] = {
#if defined(GRIX_HAVE_GIFLIB)
        {"large GIF", gif, 300 << 10, false},
        {"small GIF", gif, 200 << 10, true},
#else
        // Without giflib a GIF is no format grix reads.
        {"large GIF", gif, 300 << 10, true},
#endif
        {"large Aseprite", aseprite, 300 << 10, false},
        {"small Aseprite", aseprite, 4096, true},
        {"BMP of the same size", bmp, 300 << 10, true},
        {"bytes of no format", {1, 2, 3}, 300 << 10, true},
    };
    const ScratchDir scratch;
    for (const WholeOrPieces& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bytes(c.size, 0);
        std::copy(c.start.begin(), c.start.end(), bytes.begin());
        const std::string path = scratch.file("in");
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        PictureFile file;
        ASSERT_EQ(open_picture_file(path.c_str(), &file), Status::ok);
        EXPECT_EQ(file.source.size, c.size);
        EXPECT_EQ(file.source.memory != nullptr, c.whole);
        unsigned char first[6] = {};
        Status status = Status::ok;
        const unsigned char* read = source_bytes(file.source, 0, c.start.size(), first, &status, nullptr);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(std::vector<unsigned char>(read, read + c.start.size()), c.start);
    }
}

}  // namespace
