// Pixels per second of dither_row per method, to the four greys, on rows of
// a photograph's luminance: smooth light with grain, so that the nearest
// target changes often and no branch is predictable.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "common/grey_levels.h"
#include "input/dither.h"
#include "input/linear_light.h"

namespace {

void dither(benchmark::State& state) {
    const auto method = static_cast<DitherMethod>(state.range(0));
    constexpr std::uint32_t width = 1024, rows = 64;
    std::vector<std::int32_t> luminance(std::size_t{width} * rows);
    std::uint32_t seed = 0x2545F491u;
    for (std::size_t i = 0; i < luminance.size(); ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        const std::uint32_t value = static_cast<std::uint32_t>(i % width) * 255 / width + (seed & 15);
        luminance[i] = LINEAR_LIGHT[value > 255 ? 255 : value];
    }
    const std::int32_t targets[] = {LINEAR_LIGHT[255], LINEAR_LIGHT[170], LINEAR_LIGHT[85], 0};
    const std::uint8_t values[] = {LEVEL_WHITE, LEVEL_LIGHT_GREY, LEVEL_DARK_GREY, LEVEL_BLACK};
    const DitherTargets greys = make_dither_targets(targets, values, 4);
    std::vector<unsigned char> out(luminance.size());
    for (auto _ : state) {
        Ditherer ditherer;
        if (start_dither(&ditherer, method, greys, width) != STATUS_OK) {
            state.SkipWithError("no memory");
            return;
        }
        for (std::uint32_t y = 0; y < rows; ++y) {
            dither_row(&ditherer, luminance.data() + std::size_t{y} * width, out.data() + std::size_t{y} * width);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(luminance.size()));
    state.SetLabel("pixels");
}

}  // namespace

// nearest, ordered, ordered8, floyd-steinberg, atkinson
BENCHMARK(dither)->ArgName("method")->DenseRange(static_cast<int>(DitherMethod::nearest),
                                                 static_cast<int>(DitherMethod::atkinson));
