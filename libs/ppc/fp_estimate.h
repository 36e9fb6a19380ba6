#pragma once
// The reciprocal and reciprocal-square-root estimates (fres, frsqrte and the
// paired-single forms), looked up in the processor's tables of 32 rows of
// (base, step). They are not the exact results: games see these bits.
#include "base/inline.h"
#include "ppc/fp_bits.h"

namespace korv::ppc {

struct EstimateRow {
  i32 base;
  i32 step;
};

// The step is subtracted (halved, rounded) from the base.
inline constexpr EstimateRow kFresTable[32] = {
    {8386560, 993}, {7878656, 935}, {7399936, 881}, {6948864, 832}, {6522880, 787}, {6119936, 746},
    {5738496, 708}, {5376000, 672}, {5031936, 639}, {4704768, 609}, {4392960, 581}, {4096000, 554},
    {3812352, 530}, {3540992, 507}, {3281920, 485}, {3033600, 465}, {2795520, 446}, {2567168, 428},
    {2348544, 411}, {2137600, 395}, {1935360, 380}, {1740800, 366}, {1551872, 347}, {1374208, 347},
    {1197056, 323}, {1031680, 323}, {866304, 301},  {712192, 301},  {558080, 282},  {413696, 282},
    {269312, 264},  {134144, 262},
};

// The step is negative and added; rows 16-31 serve odd exponents.
inline constexpr EstimateRow kFrsqrteTable[32] = {
    {27781120, -1384}, {24950784, -1267}, {22358016, -1165}, {19972096, -1077}, {17768448, -999},
    {15724544, -930},  {13819904, -869},  {12042240, -814},  {10375168, -764},  {8810496, -720},
    {7335936, -680},   {5945344, -643},   {4628480, -609},   {3381248, -579},   {2197504, -550},
    {1071104, -523},   {67084288, -1956}, {63082496, -1792}, {59416576, -1648}, {56041472, -1522},
    {52924416, -1412}, {50032640, -1316}, {47341568, -1228}, {44826624, -1150}, {42471424, -1082},
    {40259584, -1018}, {38174720, -962},  {36204544, -910},  {34344960, -862},  {32579584, -818},
    {30904320, -778},  {29310976, -742},
};

// The reciprocal estimate; always a normal single for finite non-zero input
// in range, a signed infinity for zero, a signed zero for infinity, the
// largest single for inputs too small to invert, a quieted NaN for a NaN.
KORV_ALWAYS_INLINE f64 fres_estimate(f64 x) {
  const u64 bits = bits_of(x);
  const u64 sign = bits & kSignBit;
  const u32 e = exponent_field(bits);
  const u64 f = bits & kFractionMask;
  if ((bits << 1) == 0) return double_of(sign | kExponentMask);
  if (e == 0x7FF) return f == 0 ? double_of(sign) : quiet(x);
  if (e < 895) return double_of(sign | 0x47EFFFFFE0000000ull);
  if (e > 1148) return double_of(sign);
  const EstimateRow row = kFresTable[(f >> 47) & 0x1F];
  const i64 t = i64((f >> 37) & 0x3FF);
  const i64 m = row.base - ((t * row.step + 1) >> 1);
  return double_of(sign | (u64(0x7FD - e) << 52) | (u64(m) << 29));
}

// The reciprocal square root estimate; negative inputs other than -0 give
// the console's default NaN in both modes.
KORV_ALWAYS_INLINE f64 frsqrte_estimate(f64 x) {
  const u64 bits = bits_of(x);
  const u64 sign = bits & kSignBit;
  i64 e = exponent_field(bits);
  u64 f = bits & kFractionMask;
  if ((bits << 1) == 0) return double_of(sign | kExponentMask);
  if (e == 0x7FF && f != 0) return quiet(x);
  if (bits == kExponentMask) return 0.0;
  if (sign) return double_of(kConsoleDefaultNan);
  if (e == 0) {
    // Subnormal: normalise so that the leading one becomes the implicit bit.
    const int k = std::countl_zero(f) - 12;  // shifts until bit 51 is set
    e = -k;
    f = (f << (k + 1)) & kFractionMask;
  }
  const EstimateRow row = kFrsqrteTable[(f >> 48) + 16 * (e & 1)];
  const i64 t = i64((f >> 37) & 0x7FF);
  const u64 exponent = u64((0xBFC - e) >> 1) & 0x7FF;
  return double_of((exponent << 52) | (u64(row.base + row.step * t) << 26));
}

// fres writes the estimate to both halves; frsqrte writes it to ps0 only.
// Neither rounds it to single.
KORV_ALWAYS_INLINE f64 fres(f64 b) { return fres_estimate(b); }
KORV_ALWAYS_INLINE f64 frsqrte(f64 b) { return frsqrte_estimate(b); }

}  // namespace korv::ppc
