/*
 * Dithers a picture to at most four target luminances, one row per call. make_dither_targets sorts
 * the targets, start_dither stores them and obtains the rows of shares that error diffusion needs,
 * and dither_row then hands each row to its method and advances y. That y picks the matrix row,
 * the scan direction and the share rows in use, so rows must come in order and none may be
 * skipped. Share rows are a ring: each is reused once its picture row is done.
 */
#include "input/dither.h"

#include <cstdint>
#include <cstring>

#include "common/grey_levels.h"

namespace {

// Indexed by row, then column. A matrix smaller than 8 x 8 fills the top left corner and leaves
// the rest 0, so indices must be taken modulo its own size.
struct Bayer {
    std::uint8_t m[8][8];
};

// The classic recursive matrix: M(2n) = [4 M(n), 4 M(n) + 2; 4 M(n) + 3,
// 4 M(n) + 1], from M(1) = 0.
constexpr Bayer make_bayer(unsigned n) {
    Bayer b{};
    // Each round doubles the filled square, so n must be a power of two, at most 8. From 0 come
    // the rows 0 2 / 3 1, and from those a top row of 0 8 2 10.
    for (unsigned size = 1; size < n; size *= 2) {
        for (unsigned y = 0; y < size; ++y) {
            for (unsigned x = 0; x < size; ++x) {
                // Read before the cell is overwritten, as all four quadrants build on the old
                // value.
                const std::uint8_t v = static_cast<std::uint8_t>(4 * b.m[y][x]);
                b.m[y][x] = v;
                b.m[y][x + size] = static_cast<std::uint8_t>(v + 2);
                b.m[y + size][x] = static_cast<std::uint8_t>(v + 3);
                b.m[y + size][x + size] = static_cast<std::uint8_t>(v + 1);
            }
        }
    }
    return b;
}

constexpr Bayer kBayer4 = make_bayer(4);
constexpr Bayer kBayer8 = make_bayer(8);
static_assert(kBayer4.m[0][1] == 8 && kBayer4.m[1][0] == 12 && kBayer4.m[3][3] == 5, "the 4 x 4 Bayer matrix");

// Cells of margin on each side of a row of shares: Atkinson's reach.
constexpr std::size_t kMargin = 2;

// The pointer is to pixel 0, past the left margin, so indices from -2 to width + 1 are valid. With
// three rows, picture row 4 uses slot 1 and rows 5 and 6 use slots 2 and 0; slot 0 was row 3's,
// which is finished by then.
std::int32_t* share_row(Ditherer* d, std::uint32_t y, unsigned rows) {
    const std::size_t stride = std::size_t{d->width} + 2 * kMargin;
    return reinterpret_cast<std::int32_t*>(d->errors.bytes()) + (y % rows) * stride + kMargin;
}

void clear_share_row(Ditherer* d, std::int32_t* row) {
    std::memset(row - kMargin, 0, (std::size_t{d->width} + 2 * kMargin) * sizeof(std::int32_t));
}

struct Range {
    std::int32_t low;   // the darkest target
    std::int32_t high;  // the lightest
};

// Relies on the targets being in ascending order and on there being at least one; dither_row
// returns early when there are none.
Range range_of(const DitherTargets& t) { return {t.luminance[0], t.luminance[t.count - 1]}; }

std::int32_t held(std::int32_t v, std::int32_t low, std::int32_t high) { return v < low ? low : (v > high ? high : v); }

void ordered_row(const Ditherer& d, const std::int32_t* lum, unsigned char* out, const Bayer& bayer, unsigned n) {
    const DitherTargets& t = d.targets;
    const Range r = range_of(t);
    const std::int64_t cells = std::int64_t{n} * n;
    const std::uint8_t* thresholds = bayer.m[d.y % n];
    for (std::uint32_t x = 0; x < d.width; ++x) {
        if (lum[x] == DITHER_TRANSPARENT) {
            out[x] = LEVEL_TRANSPARENT;
            continue;
        }
        const std::int32_t v = held(lum[x], r.low, r.high);
        // k becomes the last target not above v. The matrix then decides between it and the next
        // one up; at the lightest target there is none, and k stays.
        unsigned k = 0;
        while (k + 1 < t.count && v >= t.luminance[k + 1]) ++k;
        if (k + 1 < t.count) {
            const std::int64_t m = thresholds[x % n];
            const std::int64_t gap = t.luminance[k + 1] - t.luminance[k];
            // The share of cells taking the upper target grows with the distance from the lower.
            // With targets 0 and 65535, n = 4 and v = 32767, 32 * 32767 = 1048544 exceeds 15 *
            // 65535 but not 17 * 65535, so cells 0 to 7 go up, half of the sixteen. A v equal to a
            // target gives 0 on the left and never goes up.
            if (2 * cells * (v - t.luminance[k]) > (2 * m + 1) * gap) ++k;
        }
        out[x] = t.value[k];
    }
}

// What error diffusion asks of the targets for every pixel, worked out
// once a row: the bounds, and the nearest target as a sum of comparisons
// with the doubled midpoints (ascending; past the last target none is met).
struct Quantiser {
    std::int32_t low, high;              // a luminance is held within these
    std::int32_t value_low, value_high;  // a value with its shares within these
    std::int32_t twice_midpoint[MAX_DITHER_TARGETS - 1];
    // Borrowed, so the targets must outlive the Quantiser; the row functions point it at the
    // Ditherer's own.
    const DitherTargets* targets;
};

Quantiser quantiser_of(const DitherTargets& t) {
    Quantiser q{};
    const Range r = range_of(t);
    const std::int32_t span = r.high - r.low;
    q.low = r.low;
    q.high = r.high;
    // One span beyond the range on either side. This keeps every error within one span, so shares
    // cannot build up without limit over a long run of pixels.
    q.value_low = r.low - span;
    q.value_high = r.high + span;
    for (unsigned k = 0; k + 1 < MAX_DITHER_TARGETS; ++k) {
        // Sums are kept undivided because a midpoint may end in a half: 5953 and 26344 give 32297,
        // standing for 16148.5. INT32_MAX fills the unused places, which no doubled value reaches.
        q.twice_midpoint[k] = k + 1 < t.count ? t.luminance[k] + t.luminance[k + 1] : INT32_MAX;
    }
    q.targets = &t;
    return q;
}

// The target nearest a value, halfway between two the lighter one.
unsigned nearest_of(const Quantiser& q, std::int32_t v) {
    // Counting the midpoints reached gives the index, as they ascend. Against 5953, 32297 and
    // 91879, a value of 16148 doubles to 32296 and gives 1, while 16149 gives 32298 and so 2.
    const std::int32_t twice = 2 * v;
    return static_cast<unsigned>(twice >= q.twice_midpoint[0]) + static_cast<unsigned>(twice >= q.twice_midpoint[1]) +
           static_cast<unsigned>(twice >= q.twice_midpoint[2]);
}

void nearest_row(const Ditherer& d, const std::int32_t* lum, unsigned char* out) {
    const Quantiser q = quantiser_of(d.targets);
    for (std::uint32_t x = 0; x < d.width; ++x) {
        out[x] = lum[x] == DITHER_TRANSPARENT ? LEVEL_TRANSPARENT
                                              : d.targets.value[nearest_of(q, held(lum[x], q.low, q.high))];
    }
}

// One pixel: its target's value goes out, its error comes back. Shares are
// in units of 1/2^Shift.
template <int Shift>
std::int32_t quantise(const Quantiser& q, std::int32_t luminance, std::int32_t shares, unsigned char* out) {
    // Adding half a unit before the shift rounds to the nearest, halves upward: with Shift 4,
    // shares of 8 add 1, -8 add 0 and -9 add -1.
    std::int32_t v = held(luminance, q.low, q.high) + ((shares + (1 << (Shift - 1))) >> Shift);
    v = held(v, q.value_low, q.value_high);
    const unsigned k = nearest_of(q, v);
    *out = q.targets->value[k];
    // Measured from the held value, so whatever the bounds cut off is not passed on.
    return v - q.targets->luminance[k];
}

// A row in one direction: Step is +1 left to right, -1 right to left, so
// that every offset is a constant.
template <std::ptrdiff_t Step>
void floyd_steinberg_pass(const Quantiser& q, const std::int32_t* lum, unsigned char* out, std::int32_t* here,
                          std::int32_t* below, std::ptrdiff_t w) {
    for (std::ptrdiff_t i = 0; i < w; ++i) {
        const std::ptrdiff_t x = Step > 0 ? i : w - 1 - i;
        // The shares a transparent pixel was given stay where they fell and
        // are never read; the margins catch those that fall outside.
        if (lum[x] == DITHER_TRANSPARENT) {
            out[x] = LEVEL_TRANSPARENT;
            continue;
        }
        // here[x] is complete by now: the row above and the pixel before have both added to it.
        // The weights 7, 3, 5 and 1 sum to 16, which matches the Shift of 4.
        const std::int32_t e = quantise<4>(q, lum[x], here[x], out + x);
        here[x + Step] += 7 * e;
        below[x - Step] += 3 * e;
        below[x] += 5 * e;
        below[x + Step] += e;
    }
}

template <std::ptrdiff_t Step>
void atkinson_pass(const Quantiser& q, const std::int32_t* lum, unsigned char* out, std::int32_t* here,
                   std::int32_t* below, std::int32_t* two_below, std::ptrdiff_t w) {
    for (std::ptrdiff_t i = 0; i < w; ++i) {
        const std::ptrdiff_t x = Step > 0 ? i : w - 1 - i;
        if (lum[x] == DITHER_TRANSPARENT) {
            out[x] = LEVEL_TRANSPARENT;
            continue;
        }
        // Each share is one eighth of the error, hence the Shift of 3. An error of 800 hands 100
        // to each of six pixels, and 200 is lost.
        const std::int32_t e = quantise<3>(q, lum[x], here[x], out + x);
        here[x + Step] += e;
        // At the last pixel of a row this lands two cells outside, on the outermost cell of the
        // margin.
        here[x + 2 * Step] += e;
        below[x - Step] += e;
        below[x] += e;
        below[x + Step] += e;
        two_below[x] += e;
    }
}

// Even rows run left to right, odd ones right to left.
void floyd_steinberg_row(Ditherer* d, const std::int32_t* lum, unsigned char* out) {
    std::int32_t* here = share_row(d, d->y, 2);
    std::int32_t* below = share_row(d, d->y + 1, 2);
    // This slot still holds the shares of the row before, already used up. It must be cleared
    // before the pass adds to it, or they would count again two rows further down.
    clear_share_row(d, below);
    const Quantiser q = quantiser_of(d->targets);
    if (d->y % 2 == 0) {
        floyd_steinberg_pass<1>(q, lum, out, here, below, static_cast<std::ptrdiff_t>(d->width));
    } else {
        floyd_steinberg_pass<-1>(q, lum, out, here, below, static_cast<std::ptrdiff_t>(d->width));
    }
}

void atkinson_row(Ditherer* d, const std::int32_t* lum, unsigned char* out) {
    std::int32_t* here = share_row(d, d->y, 3);
    std::int32_t* below = share_row(d, d->y + 1, 3);
    std::int32_t* two_below = share_row(d, d->y + 2, 3);
    // Only the farthest row is cleared. The other two already carry shares from the rows above,
    // and clearing them would lose that error.
    clear_share_row(d, two_below);
    const Quantiser q = quantiser_of(d->targets);
    if (d->y % 2 == 0) {
        atkinson_pass<1>(q, lum, out, here, below, two_below, static_cast<std::ptrdiff_t>(d->width));
    } else {
        atkinson_pass<-1>(q, lum, out, here, below, two_below, static_cast<std::ptrdiff_t>(d->width));
    }
}

}  // namespace

DitherTargets make_dither_targets(const std::int32_t* luminance, const std::uint8_t* value, unsigned count) {
    DitherTargets t;
    // The bound is on the entries read, so duplicates use up places too: a fifth entry is ignored
    // even if two of the first four were equal.
    for (unsigned i = 0; i < count && i < MAX_DITHER_TARGETS; ++i) {
        bool known = false;
        for (unsigned k = 0; k < t.count; ++k) known = known || t.luminance[k] == luminance[i];
        if (known) continue;
        // Insertion, darkest first.
        unsigned at = t.count;
        while (at > 0 && t.luminance[at - 1] > luminance[i]) {
            t.luminance[at] = t.luminance[at - 1];
            t.value[at] = t.value[at - 1];
            --at;
        }
        t.luminance[at] = luminance[i];
        t.value[at] = value[i];
        ++t.count;
    }
    return t;
}

Status start_dither(Ditherer* d, DitherMethod method, const DitherTargets& targets, std::uint32_t width,
                    Diagnosis* diagnosis) {
    d->method = method;
    d->targets = targets;
    d->width = width;
    d->y = 0;
    // Errors of an earlier picture are let go, so a Ditherer can be started again. band is not
    // touched here and keeps the value the caller gave it.
    d->errors.reset();
    unsigned rows = 0;
    if (method == DitherMethod::floyd_steinberg) rows = 2;
    if (method == DitherMethod::atkinson) rows = 3;
    if (rows == 0) return STATUS_OK;
    // For a width of 160, Floyd-Steinberg asks for 2 * 164 * 4 = 1312 bytes. If they cannot be
    // had, the method and targets are already set but there are no share rows, so dither_row may
    // only follow STATUS_OK.
    const std::size_t bytes = rows * (std::size_t{width} + 2 * kMargin) * sizeof(std::int32_t);
    const Status status = buffer_obtain(bytes, &d->errors);
    if (status != STATUS_OK) diagnose(diagnosis, Fact::no_memory, static_cast<std::int64_t>(bytes));
    return status;
}

void dither_row(Ditherer* d, const std::int32_t* luminance, unsigned char* out) {
    // Without targets, out is left unwritten and y does not advance.
    if (d->targets.count == 0) return;
    switch (d->method) {
        case DitherMethod::none:
        case DitherMethod::nearest: nearest_row(*d, luminance, out); break;
        case DitherMethod::ordered: ordered_row(*d, luminance, out, kBayer4, 4); break;
        case DitherMethod::ordered8: ordered_row(*d, luminance, out, kBayer8, 8); break;
        case DitherMethod::floyd_steinberg: floyd_steinberg_row(d, luminance, out); break;
        case DitherMethod::atkinson: atkinson_row(d, luminance, out); break;
    }
    ++d->y;
    if (d->band != 0 && d->y == d->band) {
        // No error crosses into the next picture.
        d->y = 0;
        // Needed because the ring runs on: with a band of 10 and two share rows, row 9 leaves its
        // shares in slot 0, which the new row 0 reads as its own. Methods without share rows have
        // nothing to clear.
        if (d->errors.size() != 0) std::memset(d->errors.bytes(), 0, d->errors.size());
    }
}
