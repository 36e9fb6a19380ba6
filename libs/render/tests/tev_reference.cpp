/*
 * Computes one pixel from the register words in State::bp, mostly in integer arithmetic.
 * reference_pixel runs the stages in order over a local copy of the four colour registers, so each
 * stage sees what earlier ones stored. The small helpers turn selector fields into input values,
 * and reference_combine does the arithmetic of the stages that are not comparisons. The registers
 * the last stage wrote then go through alpha test, z texture, fog, pixel format and destination
 * alpha, in that order. The last texel sampled is carried past the stages for the z step.
 */
#include "render/tests/tev_reference.h"

#include <algorithm>
#include <cmath>

#include "render/draw_state.h"

namespace korv::render::testing {
namespace {

// The width must stay below 32, or the shift is undefined; the widest field read here is 24 bits.
u32 field(u32 v, u32 at, u32 width) { return (v >> at) & ((1u << width) - 1); }

// A table spans two words, each holding two 2-bit channel indices in its low four bits. The
// identity is 4 (0, then 1) in the first word and 14 (2, then 3) in the second.
Rgba swapped(const State& s, const Rgba& v, u32 table) {
  const u32 rg = s.bp[0xF6 + 2 * table];
  const u32 ba = s.bp[0xF7 + 2 * table];
  return {v[field(rg, 0, 2)], v[field(rg, 2, 2)], v[field(ba, 0, 2)], v[field(ba, 2, 2)]};
}

// From 16 up, the low two bits pick the constant and the next two its component: 21 gives 5, so
// constant 1, component 1 (green). The selector must be below 32, which the 5-bit fields ensure.
Rgba konst_value(const State& s, u32 sel) {
  static constexpr i32 fixed[8] = {255, 223, 191, 159, 128, 96, 64, 32};
  if (sel < 8) return {fixed[sel], fixed[sel], fixed[sel], fixed[sel]};
  if (sel < 12) return {0, 0, 0, 0};
  if (sel < 16) {
    const auto& k = s.konsts[sel - 12];
    return {k[0], k[1], k[2], 0};
  }
  const i32 v = s.konsts[(sel - 16) & 3][(sel - 16) >> 2];
  return {v, v, v, v};
}

// Red, green, blue of a colour input.
std::array<i32, 3> color_input(u32 sel, const std::array<Rgba, 4>& r, const Rgba& tex, const Rgba& ras,
                               const Rgba& k) {
  const auto rgb = [](const Rgba& v) { return std::array<i32, 3>{v[0], v[1], v[2]}; };
  const auto aaa = [](const Rgba& v) { return std::array<i32, 3>{v[3], v[3], v[3]}; };
  switch (sel) {
    // Even selectors take a register's colour and odd ones its alpha on all three channels, so 5
    // is the alpha of r[2].
    case 0: case 2: case 4: case 6: return rgb(r[sel / 2]);
    case 1: case 3: case 5: case 7: return aaa(r[sel / 2]);
    case 8: return rgb(tex);
    case 9: return aaa(tex);
    case 10: return rgb(ras);
    case 11: return aaa(ras);
    case 12: return {255, 255, 255};
    case 13: return {128, 128, 128};
    case 14: return rgb(k);
    default: return {0, 0, 0};
  }
}

i32 alpha_input(u32 sel, const std::array<Rgba, 4>& r, const Rgba& tex, const Rgba& ras, const Rgba& k) {
  switch (sel) {
    case 0: case 1: case 2: case 3: return r[sel][3];
    case 4: return tex[3];
    case 5: return ras[3];
    case 6: return k[3];
    default: return 0;
  }
}

// Modes 0 to 2 pack colour channels into one number and ignore the component, so all channels
// share one verdict: (1, 2, 0) in mode 1 is 2 * 256 + 1 = 513. Mode 3 compares each component on
// its own.
i32 comparison_value(const std::array<i32, 3>& rgb, i32 alpha, u32 mode, int component) {
  switch (mode) {
    case 0: return rgb[0];
    case 1: return rgb[1] * 256 + rgb[0];
    case 2: return rgb[2] * 65536 + rgb[1] * 256 + rgb[0];
    default: return component == 3 ? alpha : rgb[component];
  }
}

// The top two bits refill the low two, so full scale survives: 255 stays 255, while 0x83 becomes
// 0x80 | 2 = 0x82.
i32 six_bits(i32 c) { return (c & 0xFC) | ((c & 0xFC) >> 6); }

}  // namespace

i32 reference_combine(i32 a, i32 b, i32 c, i32 d, u32 word, bool is_alpha) {
  const u32 scale = field(word, 20, 2);
  const i32 left = scale == 3 ? 0 : i32(scale);
  const i32 right = scale == 3 ? 1 : 0;
  const u32 bias_sel = field(word, 16, 2);
  const i32 bias = bias_sel == 1 ? 128 : bias_sel == 2 ? -128 : 0;
  const bool subtract = field(word, 18, 1);
  // Stretches 0..255 to 0..256, so that c = 255 selects b exactly.
  const i32 c1 = c + (c >> 7);
  i32 t = (a * (256 - c1) + b * c1) * (1 << left);
  // The rounding term is left out when the result is halved.
  if (scale != 3) t += subtract ? 127 : 128;
  // Alpha negates before the shift and colour after it, which rounds differently: t = 127 gives -1
  // for alpha and 0 for colour.
  if (is_alpha) {
    t = subtract ? (-t) >> 8 : t >> 8;
  } else {
    t >>= 8;
    if (subtract) t = -t;
  }
  // The result is not clamped here; the caller does that from the clamp bit.
  return ((d + bias) * (1 << left) + t) >> right;
}

std::optional<PixelOutputs> reference_pixel(const State& s, const PixelInputs& in) {
  const u32 gen = s.bp[0x00];
  const u32 ntex = field(gen, 0, 4);
  const u32 stages = field(gen, 10, 4) + 1;

  std::array<Rgba, 4> r = s.colors;
  Rgba last_texel{};
  for (u32 n = 0; n < stages; ++n) {
    // Two stages share each order word, the odd one 12 bits higher.
    const u32 order = s.bp[0x28 + n / 2] >> (12 * (n & 1));
    const u32 map = field(order, 0, 3);
    const u32 channel = field(order, 7, 3);
    const u32 C = s.bp[0xC0 + 2 * n];
    const u32 A = s.bp[0xC1 + 2 * n];
    // With no indirect stage every lookup is 0, and so is the bump alpha.
    const i32 bump = 0;

    Rgba tex{};
    if (field(order, 6, 1)) {
      const Rgba texel = ntex > 0 ? in.texels[map] : Rgba{};
      // Kept before the swap table is applied, because the z texture step reads the channels in
      // their original order.
      last_texel = texel;
      tex = swapped(s, texel, field(A, 2, 2));
    }
    // These words also hold the swap tables in their low four bits; the selectors start at bit 4,
    // and the odd stage's at bit 14.
    const u32 ksel = s.bp[0xF6 + n / 2] >> (10 * (n & 1));
    const Rgba kc = konst_value(s, field(ksel, 4, 5));
    const Rgba ka = konst_value(s, field(ksel, 9, 5));
    const Rgba k = {kc[0], kc[1], kc[2], ka[3]};
    Rgba ras{};
    if (channel == 0) ras = swapped(s, in.ras0, field(A, 0, 2));
    if (channel == 1) ras = swapped(s, in.ras1, field(A, 0, 2));
    if (channel == 5) ras = {bump, bump, bump, bump};
    if (channel == 6) ras.fill(bump | (bump >> 5));

    std::array<i32, 3> ca = color_input(field(C, 12, 4), r, tex, ras, k);
    std::array<i32, 3> cb = color_input(field(C, 8, 4), r, tex, ras, k);
    std::array<i32, 3> cc = color_input(field(C, 4, 4), r, tex, ras, k);
    const std::array<i32, 3> cd = color_input(field(C, 0, 4), r, tex, ras, k);
    // a, b and c wrap to eight bits while d keeps its sign and range: a register holding -5 is
    // read as 251 through a but as -5 through d.
    for (u32 i = 0; i < 3; ++i) {
      ca[i] &= 255;
      cb[i] &= 255;
      cc[i] &= 255;
    }
    // Alpha inputs are read before the colour result is stored, so both halves of a stage see the
    // same registers.
    const i32 aa = alpha_input(field(A, 13, 3), r, tex, ras, k) & 255;
    const i32 ab = alpha_input(field(A, 10, 3), r, tex, ras, k) & 255;
    const i32 ac = alpha_input(field(A, 7, 3), r, tex, ras, k) & 255;
    const i32 ad = alpha_input(field(A, 4, 3), r, tex, ras, k);

    std::array<i32, 3> color{};
    // A bias field of 3 marks a comparison; the scale bits then hold the mode and the subtract bit
    // chooses greater over equal.
    if (field(C, 16, 2) != 3) {
      for (u32 i = 0; i < 3; ++i) color[i] = reference_combine(ca[i], cb[i], cc[i], cd[i], C, false);
    } else {
      const u32 mode = field(C, 20, 2);
      const bool greater = field(C, 18, 1);
      for (int i = 0; i < 3; ++i) {
        const i32 x = comparison_value(ca, aa, mode, i);
        const i32 y = comparison_value(cb, ab, mode, i);
        color[i] = cd[i] + ((greater ? x > y : x == y) ? cc[i] : 0);
      }
    }
    i32 alpha;
    if (field(A, 16, 2) != 3) {
      alpha = reference_combine(aa, ab, ac, ad, A, true);
    } else {
      const u32 mode = field(A, 20, 2);
      // In modes 0 to 2 the alpha stage compares the colour inputs, not its own.
      const i32 x = comparison_value(ca, aa, mode, 3);
      const i32 y = comparison_value(cb, ab, mode, 3);
      alpha = ad + ((field(A, 18, 1) ? x > y : x == y) ? ac : 0);
    }
    const bool clamp_c = field(C, 19, 1);
    for (i32& v : color) v = clamp_c ? std::clamp(v, 0, 255) : std::clamp(v, -1024, 1023);
    alpha = field(A, 19, 1) ? std::clamp(alpha, 0, 255) : std::clamp(alpha, -1024, 1023);
    Rgba& cdst = r[field(C, 22, 2)];
    cdst[0] = color[0];
    cdst[1] = color[1];
    cdst[2] = color[2];
    r[field(A, 22, 2)][3] = alpha;
  }

  const u32 last = stages - 1;
  // Colour and alpha may come from different registers, as each word names its own destination.
  const Rgba& cres = r[field(s.bp[0xC0 + 2 * last], 22, 2)];
  std::array<i32, 3> rgb = {cres[0] & 255, cres[1] & 255, cres[2] & 255};
  const i32 result_alpha = r[field(s.bp[0xC1 + 2 * last], 22, 2)][3] & 255;

  if (s.mode[0] != kModeDepthOnly && !alpha_test_passes(s.bp[0xF3], result_alpha)) return std::nullopt;

  i32 z = in.raster_z;
  const u32 zenv = s.bp[0xF5];
  if (const u32 op = field(zenv, 2, 2)) {
    i32 zt = i32(field(s.bp[0xF4], 0, 24));
    const Rgba& t = last_texel;
    switch (field(zenv, 0, 2)) {
      case 0: zt += t[3]; break;
      case 1: zt += t[3] * 256 + t[0]; break;
      default: zt += t[0] * 65536 + t[1] * 256 + t[2]; break;
    }
    // Operation 1 adds the rasterised z; other nonzero values replace it. The mask below wraps the
    // sum to 24 bits.
    if (op == 1) zt += z;
    z = zt & 0xFFFFFF;
  }

  // Fog: the linear functions, without range adjustment.
  const u32 fog_fn = field(s.bp[0xF1], 21, 3);
  if (fog_fn != 0) {
    f32 ze;
    if (field(s.bp[0xF1], 20, 1) == 0) {
      // f can be 0. The float division then gives infinity, which clamps to full or no fog by
      // sign, or NaN for 0 / 0, which counts as no fog.
      const i32 f = i32(field(s.bp[0xEF], 0, 24)) - (z >> field(s.bp[0xF0], 0, 5));
      ze = (s.fog[0] * 16777215.0f) / f32(f);
    } else {
      ze = s.fog[0] * (f32(z) / 16777215.0f);
    }
    ze -= s.fog[1];
    f32 fog = std::isnan(ze) ? 0.0f : std::clamp(ze, 0.0f, 1.0f);
    switch (fog_fn) {
      case 4: fog = 1.0f - std::exp2(-8.0f * fog); break;
      case 5: fog = 1.0f - std::exp2(-8.0f * fog * fog); break;
      case 6: fog = std::exp2(-8.0f * (1.0f - fog)); break;
      case 7: fog = std::exp2(-8.0f * (1.0f - fog) * (1.0f - fog)); break;
      default: break;
    }
    // fi runs from 0 to 256, so full fog yields the fog colour exactly.
    const i32 fi = i32(fog * 256.0f);
    const u32 fc = s.bp[0xF2];
    const std::array<i32, 3> fog_color = {i32(field(fc, 16, 8)), i32(field(fc, 8, 8)), i32(field(fc, 0, 8))};
    for (u32 i = 0; i < 3; ++i) rgb[i] = (rgb[i] * (256 - fi) + fi * fog_color[i]) >> 8;
  }

  Rgba out = {rgb[0], rgb[1], rgb[2], result_alpha};
  const bool rgba6 = field(s.bp[0x43], 0, 3) == 1;
  if (rgba6) {
    const u32 blend = s.bp[0x41];
    if (field(blend, 2, 1) && !field(blend, 0, 1)) {
      static constexpr i32 dither[2][2] = {{0, 2}, {3, 1}};  // [row odd][column odd]
      const i32 d = dither[in.y & 1][in.x & 1];
      // Taking off out >> 6 first leaves room for the largest offset: 255 - 3 + 3 = 255, so the
      // sum cannot pass 255. Alpha is not dithered.
      for (u32 i = 0; i < 3; ++i) out[i] = ((out[i] - (out[i] >> 6)) + d) & 0xFC;
    }
    for (i32& v : out) v = six_bits(v);
  }
  // Replaces only the written alpha; o.alpha below still carries the stages' result.
  if (field(s.bp[0x42], 8, 1)) {
    const i32 da = i32(field(s.bp[0x42], 0, 8));
    out[3] = rgba6 ? six_bits(da) : da;
  }

  PixelOutputs o;
  for (u32 i = 0; i < 4; ++i) o.color[i] = u8(out[i]);
  o.alpha = u8(result_alpha);
  // With bit 6 set the rasterised z is written, though fog has already used the z-textured value.
  o.depth = field(s.bp[0x43], 6, 1) ? in.raster_z : z;
  return o;
}

}  // namespace korv::render::testing
