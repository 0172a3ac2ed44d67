// Bytes per second of the C-source formatter, decimal and hexadecimal, with
// a sink that only copies the text, so that no file system is measured.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "common/buffer.h"
#include "output/source_text.h"

namespace {

// The text buffer is reused from its start once full, so used is only the write position, while
// total keeps counting every byte handed over.
struct CopySink {
    unsigned char* bytes;
    std::size_t capacity;
    std::size_t used;
    std::size_t total;
};

bool copy_text(void* context, const char* bytes, std::size_t count) {
    CopySink* sink = static_cast<CopySink*>(context);
    // A piece is never split: with 65536 bytes of room and 65000 used, a piece of 1000 goes to
    // offset 0. One larger than the whole buffer is counted but not copied.
    if (sink->used + count > sink->capacity) sink->used = 0;
    if (count <= sink->capacity) {
        std::memcpy(sink->bytes + sink->used, bytes, count);
        sink->used += count;
    }
    sink->total += count;
    return true;
}

void format(benchmark::State& state) {
    const OutputForm form = static_cast<OutputForm>(state.range(0));
    const std::int32_t count = 1 << 20;
    Buffer input;
    Buffer text;
    if (buffer_obtain(static_cast<std::size_t>(count), &input) != STATUS_OK ||
        buffer_obtain(std::size_t{1} << 16, &text) != STATUS_OK) {
        state.SkipWithError("no memory");
        return;
    }
    for (std::size_t i = 0; i < input.size(); ++i) {
        // Keeps bits 24 to 31 of the product, so neighbouring bytes differ widely but repeat on
        // each run: i = 1 gives 158, i = 2 gives 60.
        input.bytes()[i] = static_cast<unsigned char>((i * 2654435761u) >> 24);
    }
    // Set up once outside the timed loop, so total spans all iterations and must be divided by
    // their number below.
    CopySink sink{text.bytes(), text.size(), 0, 0};
    for (auto _ : state) {
        bool ok = format_source_text("picture", ".pgd", input.bytes(), count, form, copy_text, &sink);
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * count);
    state.counters["text_bytes_per_input_byte"] =
        state.iterations() > 0 ? static_cast<double>(sink.total) /
                                     (static_cast<double>(state.iterations()) * count)
                               : 0.0;
}

}  // namespace

// The arguments are cast straight to OutputForm, so they must follow its numbering.
BENCHMARK(format)->Name("format_source_text")->ArgName("form")->Arg(1)->Arg(2);
