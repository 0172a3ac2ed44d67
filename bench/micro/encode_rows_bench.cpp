// Pixels per second of the row encoder, per mode and index depth, on the
// rows of pixel indices that a reader would hand it, top row first: mostly
// grey levels, some transparent ones, in a pseudo-random mix so that no
// branch is predictable.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "common/buffer.h"
#include "common/mode_rules.h"
#include "image/pixel_encoder.h"

namespace {

void fill_indices(Buffer* pixels, int depth) {
    std::uint32_t state = 0x2545F491u;
    for (std::size_t i = 0; i < pixels->size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        unsigned hi = (state & 3u) != 0 ? (state >> 8) & 3u : (state >> 8) & 15u;
        unsigned lo = (state & 0x30u) != 0 ? (state >> 16) & 3u : (state >> 16) & 15u;
        pixels->bytes()[i] = static_cast<unsigned char>(depth == 8 ? (state >> 24) % 6 : (hi << 4) | lo);
    }
}

void encode(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    // The icon mode takes only 32 x 32; the others get a sheet.
    const std::int32_t side = mode == 4 ? 32 : 1024;

    const auto width = static_cast<std::size_t>(side);
    const std::size_t row_bytes = width / static_cast<std::size_t>(8 / depth);
    Buffer pixels;
    Buffer data;
    if (buffer_obtain(row_bytes * width, &pixels) != STATUS_OK ||
        buffer_obtain(static_cast<std::size_t>(mode_data_size(static_cast<Mode>(mode), side, side)), &data) != STATUS_OK) {
        state.SkipWithError("no memory");
        return;
    }
    fill_indices(&pixels, depth);

    ConvertOptions options{};
    options.mode = static_cast<Mode>(mode);

    for (auto _ : state) {
        // The encoder expects a zero-filled buffer, as the conversion gives it.
        std::memset(data.bytes(), 0, data.size());
        const RowEncoder encoder = row_encoder(options, width, width, data.bytes());
        for (std::size_t y = 0; y < width; ++y) {
            encode_row(encoder, y, pixels.bytes() + y * row_bytes, static_cast<unsigned>(depth));
        }
        finish_rows(encoder);
        benchmark::DoNotOptimize(data.bytes());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(side) * side);
    state.SetLabel("pixels");
}

}  // namespace

BENCHMARK(encode)
    ->ArgNames({"mode", "depth"})
    ->ArgsProduct({{1, 2, 3, 4, 5}, {4, 8}});
