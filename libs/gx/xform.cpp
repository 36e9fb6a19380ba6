/*
 * Turns one loaded vertex into a clip position, view-space vectors, two packed colours and up to
 * eight texture coordinates, reading matrices, lights and controls straight from XF words.
 * transform_vertex works in a fixed order: position, then normals, then lighting, which needs
 * both, then texture coordinates, which may use the lit colours, the view-space vectors or an
 * earlier coordinate. The output struct doubles as working state between these steps, so they
 * cannot be reordered freely.
 */
#include "gx/xform.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "gx/vertex.h"

namespace korv::gx {

namespace {

using Vec3 = std::array<f32, 3>;

// (E·z + F) is scaled by 1 - 2^-23.
constexpr u32 kDepthScaleBits = 0x3F7FFFFE;

// The cast reinterprets the raw bits and converts nothing, so the word 0x3F800000 reads as 1.0.
f32 word(const XfWords& xf, u32 address) { return std::bit_cast<f32>(xf[address]); }

Vec3 vec_at(const XfWords& xf, u32 address) { return {word(xf, address), word(xf, address + 1), word(xf, address + 2)}; }

f32 dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// Rows of four floats from `address` applied to (x, y, z, 1).
Vec3 apply_3x4(const XfWords& xf, u32 address, const Vec3& v) {
  Vec3 out;
  for (u32 r = 0; r < 3; ++r) {
    const u32 row = address + 4 * r;
    out[r] = word(xf, row) * v[0] + word(xf, row + 1) * v[1] + word(xf, row + 2) * v[2] + word(xf, row + 3);
  }
  return out;
}

// Rows of three floats from `address` applied to (x, y, z).
Vec3 apply_3x3(const XfWords& xf, u32 address, const Vec3& v) {
  Vec3 out;
  for (u32 r = 0; r < 3; ++r) out[r] = dot(vec_at(xf, address + 3 * r), v);
  return out;
}

// The larger value; a NaN operand gives the other one.
f32 max0(f32 v) { return std::fmax(v, 0.0f); }

f32 clamp_unit(f32 v) { return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v); }

f32 safe_div(f32 a, f32 b) {
  // A zero divisor never reaches the division: a positive numerator gives 1, and anything else,
  // NaN included, gives 0.
  if (b == 0.0f) return a > 0.0f ? 1.0f : 0.0f;
  return a / b;
}

u32 color_byte(u32 rgba, u32 component) { return (rgba >> (8 * component)) & 0xFF; }
// XF colours are 0xRRGGBBAA.
u32 xf_color_byte(u32 word, u32 component) { return (word >> (24 - 8 * component)) & 0xFF; }

u32 lit_byte(f32 sum, u32 material) {
  i32 s = saturating_i32(sum);
  s = s < 0 ? 0 : (s > 255 ? 255 : s);
  // Adding s >> 7 turns 255 into 256, so full light returns the material unchanged: (256 * 200) >>
  // 8 is 200, where 255 * 200 >> 8 would be 199.
  return u32((s + (s >> 7)) * i32(material)) >> 8;
}

// Lights one channel word (the colour word with components 0-2, or the
// alpha word with component 3) and returns its bytes in place.
u32 light_channel(const XfWords& xf, u32 channel, u32 control, u32 vertex_color, const Vec3& view,
                  const Vec3& normal, u32 first, u32 last) {
  const u32 material_word = xf[kXfMaterial + channel];
  const u32 ambient_word = xf[kXfAmbient + channel];
  auto material = [&](u32 c) { return (control & 1) ? color_byte(vertex_color, c) : xf_color_byte(material_word, c); };

  u32 result = 0;
  // With lighting off the channel is its material alone, repacked with red in the lowest byte.
  if (!(control & 2)) {
    for (u32 c = first; c <= last; ++c) result |= material(c) << (8 * c);
    return result;
  }

  // Sums stay unclamped floats until lit_byte, so a negative contribution, possible with diffuse
  // mode 1, can darken what other lights add.
  std::array<f32, 4> sum{};
  for (u32 c = first; c <= last; ++c)
    sum[c] = f32((control & 0x40) ? color_byte(vertex_color, c) : xf_color_byte(ambient_word, c));

  const u32 diffuse = (control >> 7) & 3;
  const u32 attenuation = (control >> 9) & 3;
  // The light mask is split in the control word: bits 2-5 hold lights 0-3 and bits 11-14 hold
  // lights 4-7.
  const u32 lights = ((control >> 2) & 15) | (((control >> 11) & 15) << 4);
  for (u32 l = 0; l < 8; ++l) {
    if (!((lights >> l) & 1)) continue;
    const u32 base = kXfLights + 16 * l;
    const Vec3 a = vec_at(xf, base + 4);
    Vec3 k = vec_at(xf, base + 7);
    const Vec3 v = sub(vec_at(xf, base + 10), view);
    const Vec3 direction = vec_at(xf, base + 13);
    const f32 d2 = dot(v, v);
    const f32 d = std::sqrt(d2);
    const Vec3 u = {v[0] / d, v[1] / d, v[2] / d};
    Vec3 towards = u;

    f32 att;
    if (attenuation == 1) {
      // Attenuation 1 takes its angle from the normal and the light's direction vector; a surface
      // turned away from the light gets h = 0.
      const f32 h = dot(normal, u) >= 0.0f ? max0(dot(normal, direction)) : 0.0f;
      if (diffuse != 0) {
        const f32 length = std::sqrt(dot(k, k));
        k = {k[0] / length, k[1] / length, k[2] / length};
      }
      att = safe_div(max0(a[0] + a[1] * h + a[2] * (h * h)), k[0] + k[1] * h + k[2] * (h * h));
    } else if (attenuation == 3) {
      // Attenuation 3 works as a spotlight: the numerator follows the cosine between u and the
      // light's direction, the denominator the distance.
      const f32 h = max0(dot(u, direction));
      att = safe_div(max0(a[0] + a[1] * h + a[2] * (h * h)), k[0] + k[1] * d + k[2] * d2);
    } else {
      att = 1.0f;
      if (u[0] == 0.0f && u[1] == 0.0f && u[2] == 0.0f) towards = normal;
    }
    if (diffuse != 0) {
      const f32 lambert = dot(towards, normal);
      att *= diffuse == 1 ? lambert : max0(lambert);
    }
    const u32 light_color = xf[base + 3];
    for (u32 c = first; c <= last; ++c) sum[c] += f32(xf_color_byte(light_color, c)) * att;
  }
  for (u32 c = first; c <= last; ++c) result |= lit_byte(sum[c], material(c)) << (8 * c);
  return result;
}

Vec3 texgen_input(const LoadedVertex& vertex, u32 row) {
  Vec3 in;
  // Rows 5 to 12 select texture coordinates 0 to 7 with a third component of 1. Row 2 and rows
  // above 12 give the constant (0, 0, 1).
  if (row == 0) in = vertex.position;
  else if (row == 1) in = vertex.normal;
  else if (row == 3) in = vertex.binormal;
  else if (row == 4) in = vertex.tangent;
  else if (row >= 5 && row <= 12) in = {vertex.tex[row - 5][0], vertex.tex[row - 5][1], 1.0f};
  else return {0.0f, 0.0f, 1.0f};
  for (f32& c : in)
    if (std::isnan(c)) c = 1.0f;
  return in;
}

}  // namespace

i32 saturating_i32(f32 v) {
  if (std::isnan(v)) return 0;
  // 2^31 is the first float past the i32 range, and converting it would be undefined. -2^31 itself
  // fits, so the lower test is strict.
  if (v >= 2147483648.0f) return 2147483647;
  if (v < -2147483648.0f) return -2147483647 - 1;
  return i32(v);
}

void transform_vertex(const XfWords& xf, const BpRegisters& bp, const LoadedVertex& vertex, TransformedVertex& out) {
  const Vec3 p = apply_3x4(xf, 4u * vertex.position_matrix, vertex.position);
  out.view = p;

  const f32 pa = word(xf, kXfProjection), pb = word(xf, kXfProjection + 1), pc = word(xf, kXfProjection + 2);
  const f32 pd = word(xf, kXfProjection + 3), pe = word(xf, kXfProjection + 4), pf = word(xf, kXfProjection + 5);
  // Type 0 is perspective, where w is -z and the depth scale applies; the other case is
  // orthographic, with w fixed at 1.
  if (xf[kXfProjectionType] == 0)
    out.clip = {pa * p[0] + pb * p[2], pc * p[1] + pd * p[2], (pe * p[2] + pf) * std::bit_cast<f32>(kDepthScaleBits),
                -p[2]};
  else
    out.clip = {pa * p[0] + pb, pc * p[1] + pd, pe * p[2] + pf, 1.0f};

  // position_matrix counts rows of four floats, while its low five bits count rows of three here:
  // index 3 means word 12 for the position and 0x400 + 9 for the normal.
  const u32 normal_matrix = kXfNormalMatrices + 3 * (vertex.position_matrix & 31u);
  const Vec3 n = apply_3x3(xf, normal_matrix, vertex.normal);
  const f32 length = std::sqrt(dot(n, n));
  out.normal = {n[0] / length, n[1] / length, n[2] / length};
  out.binormal = apply_3x3(xf, normal_matrix, vertex.binormal);
  out.tangent = apply_3x3(xf, normal_matrix, vertex.tangent);

  for (u32 c = 0; c < 2; ++c) {
    // Colour fills bytes 0-2 and alpha byte 3, each under its own control word, so the two results
    // can be or-ed.
    out.color[c] = light_channel(xf, c, xf[kXfColorControl + c], vertex.color[c], p, out.normal, 0, 2) |
                   light_channel(xf, c, xf[kXfAlphaControl + c], vertex.color[c], p, out.normal, 3, 3);
  }

  out.tex = {};
  // The field can hold up to 15, but tex has eight entries.
  const u32 count = std::min(xf[kXfTexGenCount] & 15, 8u);
  const bool post = xf[kXfPostEnable] & 1;
  for (u32 k = 0; k < count; ++k) {
    const u32 g = xf[kXfTexGen + k];
    const u32 type = (g >> 4) & 7;
    std::array<f32, 3>& t = out.tex[k];
    if (type == 2 || type == 3) {
      const u32 lit = out.color[type - 2];
      t = {f32(color_byte(lit, 0)) / 255.0f, f32(color_byte(lit, 1)) / 255.0f, 1.0f};
    } else if (type == 1) {
      const u32 source = (g >> 12) & 7;
      const u32 light = (g >> 15) & 7;
      const Vec3 v = sub(vec_at(xf, kXfLights + 16 * light + 10), p);
      const f32 d = std::sqrt(dot(v, v));
      const Vec3 u = {v[0] / d, v[1] / d, v[2] / d};
      // Only an earlier coordinate can be the source, since later ones are not computed yet;
      // otherwise the offsets are added to zero.
      const std::array<f32, 3> from = source < k ? out.tex[source] : std::array<f32, 3>{};
      t = {from[0] + dot(u, out.binormal), from[1] + dot(u, out.tangent), from[2]};
    } else {
      Vec3 in = texgen_input(vertex, (g >> 7) & 31);
      if (!((g >> 2) & 1)) in[2] = 1.0f;
      const u32 matrix = 4u * vertex.tex_matrix[k];
      auto row = [&](u32 r) {
        const u32 a = matrix + 4 * r;
        return word(xf, a) * in[0] + word(xf, a + 1) * in[1] + word(xf, a + 2) * in[2] + word(xf, a + 3);
      };
      t = {row(0), row(1), ((g >> 1) & 1) ? row(2) : 1.0f};
      if (post) {
        const u32 control = xf[kXfPostControl + k];
        if ((control >> 8) & 1) {
          const f32 len = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
          t = {t[0] / len, t[1] / len, t[2] / len};
        }
        t = apply_3x4(xf, kXfPostMatrices + 4 * (control & 63), t);
      }
      // When q is 0 the coordinates are halved and clamped: s = 3 becomes 1.5 and ends as 1.
      if (t[2] == 0.0f) {
        t[0] = clamp_unit(t[0] * 0.5f);
        t[1] = clamp_unit(t[1] * 0.5f);
      }
    }
  }
  // Scaling waits until all coordinates exist, because type 1 reads earlier ones unscaled. The low
  // 16 bits hold the factor minus one, so 255 scales by 256.
  for (u32 k = 0; k < count; ++k) {
    out.tex[k][0] *= f32((bp[0x30 + 2 * k] & 0xFFFF) + 1);
    out.tex[k][1] *= f32((bp[0x31 + 2 * k] & 0xFFFF) + 1);
  }
}

}  // namespace korv::gx
