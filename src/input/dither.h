// Dithering rows of luminance in linear light to a few target levels, in
// integers alone, so that every platform and compiler gives the same
// levels. Rows come top row first; each method's arithmetic, scan order and
// rounding are written down here and in the manual page, and are the
// contract.
//
// Every pixel's luminance is first held within the targets' range (a pixel
// darker than the darkest target counts as that target). Then:
// - nearest: the target nearest to it; halfway between two, the lighter.
// - ordered, ordered8: with the Bayer matrix M of n x n (n = 4 or 8, values
//   0 to n^2 - 1) at (x mod n, y mod n), and the two targets t_k <= Y <
//   t_k+1 around the luminance Y, the upper one when
//   2 n^2 (Y - t_k) > (2 M + 1) (t_k+1 - t_k), the lower one otherwise.
// - floyd-steinberg: rows top to bottom in a serpentine, even rows (0, 2,
//   ...) left to right and odd rows right to left. A pixel's value is its
//   luminance plus (A + 8) >> 4, A being the sum of the shares it was given
//   (an arithmetic shift: the division by 16 rounded to the nearest, halves
//   upward), held within [t_min - D, t_max + D] where D = t_max - t_min; it
//   takes the target nearest to that value (halfway: the lighter), and the
//   error e = value - target goes on as shares of 7 e to the next pixel in
//   the row's direction, and 3 e, 5 e and 1 e to the pixels below behind,
//   below, and below ahead.
// - atkinson: the same serpentine and bounds, with (A + 4) >> 3 and shares
//   of e each to the next pixel and the one after it, to the three below
//   (behind, below, ahead) and to the one two rows below: six eighths of
//   the error go on, the rest is dropped, as Atkinson's method does.
// A share that falls outside the picture is dropped. A transparent pixel
// takes no share and passes none on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/buffer.h"
#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/status.h"

// A pixel of a luminance row with no colour.
inline constexpr std::int32_t DITHER_TRANSPARENT = -1;

inline constexpr unsigned MAX_DITHER_TARGETS = 4;

// What a picture is dithered to: luminances ascending (darkest first) and
// distinct, and what a pixel that takes each one becomes.
struct DitherTargets {
    unsigned count = 0;  // 1 to MAX_DITHER_TARGETS
    std::int32_t luminance[MAX_DITHER_TARGETS] = {};
    std::uint8_t value[MAX_DITHER_TARGETS] = {};
};

// The targets of count (1 to 4) luminances (0 to LINEAR_ONE) and their
// values, listed in any order: sorted, and of targets of equal luminance
// the one listed first kept.
DitherTargets make_dither_targets(const std::int32_t* luminance, const std::uint8_t* value, unsigned count);

// One picture's dithering: its method, targets and the errors that rows
// pass on to the rows below.
struct Ditherer {
    DitherMethod method = DitherMethod::nearest;
    DitherTargets targets;
    std::uint32_t width = 0;
    std::uint32_t y = 0;  // the next row
    // Rows after which the pattern and the errors start again, as on a
    // picture of its own; 0 for none.
    std::uint32_t band = 0;
    Buffer errors;        // error diffusion: rows of shares, two cells of margin each side
};

// STATUS_OK, or STATUS_NO_MEMORY when the rows of errors cannot be had,
// with the bytes asked for in *diagnosis when given. The method is not
// DitherMethod::none.
Status start_dither(Ditherer* ditherer, DitherMethod method, const DitherTargets& targets, std::uint32_t width,
                    Diagnosis* diagnosis = nullptr);

// The next row: width luminances (0 to LINEAR_ONE, or DITHER_TRANSPARENT)
// to width bytes, each the value of the target its pixel takes, or
// LEVEL_TRANSPARENT. out may not overlap luminance.
void dither_row(Ditherer* ditherer, const std::int32_t* luminance, unsigned char* out);
