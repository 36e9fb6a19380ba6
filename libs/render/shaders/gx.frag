#version 450
// The fragment stage of the ubershader: the whole GX pixel pipeline from the
// raw BP registers, in integer arithmetic, so that every GPU and the CPU
// agree on every value. Texture coordinates, level of detail and filtering
// are done by hand on the decoded texels; then indirect lookups, up to
// sixteen TEV stages, the alpha test, z textures, fog, the EFB pixel format
// and destination alpha. Blending and the depth compare are fixed-function
// state; this stage supplies their inputs (the second colour output and the
// depth).
//
// Shift counts are taken modulo 32, integer division by zero gives the
// dividend, and float-to-integer conversion saturates with NaN giving 0, so
// that no result depends on what the shading language leaves undefined.
#extension GL_EXT_samplerless_texture_functions : require

layout(set = 0, binding = 0, std140) uniform State {
  uvec4 bp[64];
  ivec4 colors[4];  // prev, c0, c1, c2
  ivec4 konsts[4];
  vec4 depth;       // z_range, far_z
  vec4 fog;         // fog A, fog C, half_width
  uvec4 levels[2];
  uvec4 mode;       // draw mode, clear colour, clear depth
} st;

layout(set = 1, binding = 0) uniform utexture2D tex0;
layout(set = 1, binding = 1) uniform utexture2D tex1;
layout(set = 1, binding = 2) uniform utexture2D tex2;
layout(set = 1, binding = 3) uniform utexture2D tex3;
layout(set = 1, binding = 4) uniform utexture2D tex4;
layout(set = 1, binding = 5) uniform utexture2D tex5;
layout(set = 1, binding = 6) uniform utexture2D tex6;
layout(set = 1, binding = 7) uniform utexture2D tex7;

layout(location = 0) noperspective in vec4 v_color0;
layout(location = 1) noperspective in vec4 v_color1;
layout(location = 2) in vec3 v_tex[8];

layout(location = 0, index = 0) out vec4 out_color;
layout(location = 0, index = 1) out vec4 out_alpha;

const uint MODE_CLEAR = 1u;
const uint MODE_DEPTH_ONLY = 2u;

// ---- guarded integer and float helpers ----

int shr(int v, int n) { return v >> (n & 31); }
int shl(int v, int n) { return v << (n & 31); }
uint ushr(uint v, uint n) { return v >> (n & 31u); }

int idiv(int a, int b) {
  if (b == 0) return a;
  if (a == int(0x80000000) && b == -1) return a;
  return a / b;
}

int to_int(float f) {
  if (isnan(f)) return 0;
  if (f >= 2147483648.0) return 2147483647;
  if (f <= -2147483648.0) return int(0x80000000);
  return int(f);
}

uint BP(uint r) { return st.bp[r >> 2u][r & 3u]; }

uint bits(uint v, uint at, uint width) { return (v >> at) & ((1u << width) - 1u); }

int sext(uint v, uint n) { return int(v << (32u - n)) >> int(32u - n); }

uint tex_reg(uint base, uint m) { return base + (m & 3u) + (m >= 4u ? 0x20u : 0u); }

uint level_count(uint m) { return st.levels[m >> 2u][m & 3u]; }

// ---- textures ----

ivec2 texture_size(uint m, int level) {
  switch (m) {
    case 0u: return textureSize(tex0, level);
    case 1u: return textureSize(tex1, level);
    case 2u: return textureSize(tex2, level);
    case 3u: return textureSize(tex3, level);
    case 4u: return textureSize(tex4, level);
    case 5u: return textureSize(tex5, level);
    case 6u: return textureSize(tex6, level);
    default: return textureSize(tex7, level);
  }
}

int texture_levels(uint m) {
  switch (m) {
    case 0u: return textureQueryLevels(tex0);
    case 1u: return textureQueryLevels(tex1);
    case 2u: return textureQueryLevels(tex2);
    case 3u: return textureQueryLevels(tex3);
    case 4u: return textureQueryLevels(tex4);
    case 5u: return textureQueryLevels(tex5);
    case 6u: return textureQueryLevels(tex6);
    default: return textureQueryLevels(tex7);
  }
}

uvec4 fetch(uint m, ivec2 xy, int level) {
  switch (m) {
    case 0u: return texelFetch(tex0, xy, level);
    case 1u: return texelFetch(tex1, xy, level);
    case 2u: return texelFetch(tex2, xy, level);
    case 3u: return texelFetch(tex3, xy, level);
    case 4u: return texelFetch(tex4, xy, level);
    case 5u: return texelFetch(tex5, xy, level);
    case 6u: return texelFetch(tex6, xy, level);
    default: return texelFetch(tex7, xy, level);
  }
}

int wrap(int c, int size, uint mode) {
  if (mode == 1u) return c & (size - 1);
  if (mode == 2u) {
    if ((c & size) != 0) c = ~c;
    return c & (size - 1);
  }
  return clamp(c, 0, size - 1);
}

ivec4 texel(uint m, int x, int y, int level, int w, int h) {
  uint mode0 = BP(tex_reg(0x80u, m));
  x = wrap(x, w, bits(mode0, 0u, 2u));
  y = wrap(y, h, bits(mode0, 2u, 2u));
  int levels = clamp(int(level_count(m)), 1, texture_levels(m));
  int l = clamp(level, 0, levels - 1);
  ivec2 real = texture_size(m, l);
  x = clamp(x, 0, real.x - 1);
  y = clamp(y, 0, real.y - 1);
  return ivec4(fetch(m, ivec2(x, y), l));
}

ivec4 sample_mip(uint m, int s, int t, int level, bool linear) {
  uint image0 = BP(tex_reg(0x88u, m));
  int w = int(ushr(bits(image0, 0u, 10u), uint(level))) + 1;
  int h = int(ushr(bits(image0, 10u, 10u), uint(level))) + 1;
  s = shr(s, level);
  t = shr(t, level);
  if (linear) {
    s -= 64;
    t -= 64;
    int x = s >> 7, y = t >> 7;
    int fs = s & 127, ft = t & 127;
    ivec4 sum = texel(m, x, y, level, w, h) * ((128 - fs) * (128 - ft)) +
                texel(m, x + 1, y, level, w, h) * (fs * (128 - ft)) +
                texel(m, x, y + 1, level, w, h) * ((128 - fs) * ft) +
                texel(m, x + 1, y + 1, level, w, h) * (fs * ft);
    return sum >> 14;
  }
  return texel(m, s >> 7, t >> 7, level, w, h);
}

ivec4 sample_map(uint m, int s, int t, int lod, bool linear) {
  uint mip = bits(BP(tex_reg(0x80u, m)), 5u, 2u);
  int frac = lod & 15;
  int base = 0;
  bool blend = false;
  if (lod > 0 && mip != 0u) {
    base = lod >> 4;
    blend = frac != 0 && mip == 2u;
    if (mip == 1u && frac >= 8) base += 1;
  }
  ivec4 a = sample_mip(m, s, t, base, linear);
  if (!blend) return a;
  ivec4 b = sample_mip(m, s, t, base + 1, linear);
  return (a * (16 - frac) + b * frac) >> 4;
}

int fixed_log2(float f) {
  uint b = floatBitsToUint(f);
  return int(bits(b, 23u, 8u)) * 16 - 2032 + int(bits(b, 19u, 4u));
}

struct Lod {
  int lod;
  bool linear;
};

Lod lod_of(uint m, vec2 dx, vec2 dy) {
  uint mode0 = BP(tex_reg(0x80u, m));
  uint mode1 = BP(tex_reg(0x84u, m));
  float sd, td;
  if (bits(mode0, 8u, 1u) != 0u) {
    sd = abs(dx.x) + abs(dy.x);
    td = abs(dx.y) + abs(dy.y);
  } else {
    sd = max(abs(dx.x), abs(dy.x));
    td = max(abs(dx.y), abs(dy.y));
  }
  int lod = fixed_log2(max(sd, td));
  lod += sext(bits(mode0, 9u, 8u), 8u) >> 1;
  bool linear = (lod > 0 && bits(mode0, 7u, 1u) != 0u) || (lod <= 0 && bits(mode0, 4u, 1u) != 0u);
  int lo = int(bits(mode1, 0u, 8u));
  int hi = int(bits(mode1, 8u, 8u));
  if (lod > hi) {
    lod = hi;
  } else if (lod < lo) {
    lod = lo;
  }
  return Lod(lod, linear);
}

// ---- TEV ----

ivec4 swap_table(ivec4 v, uint t) {
  uint rg = BP(0xF6u + 2u * t);
  uint ba = BP(0xF7u + 2u * t);
  return ivec4(v[bits(rg, 0u, 2u)], v[bits(rg, 2u, 2u)], v[bits(ba, 0u, 2u)], v[bits(ba, 2u, 2u)]);
}

ivec4 konst(uint sel) {
  if (sel < 8u) {
    const int fixed_values[8] = int[8](255, 223, 191, 159, 128, 96, 64, 32);
    return ivec4(fixed_values[sel]);
  }
  if (sel < 12u) return ivec4(0);
  if (sel < 16u) return ivec4(st.konsts[sel - 12u].rgb, 0);
  return ivec4(st.konsts[(sel - 16u) & 3u][(sel - 16u) >> 2u]);
}

ivec3 color_arg(uint sel, ivec4 r[4], ivec4 tex, ivec4 ras, ivec4 k) {
  switch (sel) {
    case 0u: return r[0].rgb;
    case 1u: return r[0].aaa;
    case 2u: return r[1].rgb;
    case 3u: return r[1].aaa;
    case 4u: return r[2].rgb;
    case 5u: return r[2].aaa;
    case 6u: return r[3].rgb;
    case 7u: return r[3].aaa;
    case 8u: return tex.rgb;
    case 9u: return tex.aaa;
    case 10u: return ras.rgb;
    case 11u: return ras.aaa;
    case 12u: return ivec3(255);
    case 13u: return ivec3(128);
    case 14u: return k.rgb;
    default: return ivec3(0);
  }
}

int alpha_arg(uint sel, ivec4 r[4], ivec4 tex, ivec4 ras, ivec4 k) {
  switch (sel) {
    case 0u: return r[0].a;
    case 1u: return r[1].a;
    case 2u: return r[2].a;
    case 3u: return r[3].a;
    case 4u: return tex.a;
    case 5u: return ras.a;
    case 6u: return k.a;
    default: return 0;
  }
}

int combine(int a, int b, int c, int d, uint word, bool is_alpha) {
  uint scale = bits(word, 20u, 2u);
  int left = scale == 3u ? 0 : int(scale);
  int right = scale == 3u ? 1 : 0;
  uint bias_sel = bits(word, 16u, 2u);
  int bias = bias_sel == 1u ? 128 : (bias_sel == 2u ? -128 : 0);
  bool subtract = bits(word, 18u, 1u) != 0u;
  int cc = c + (c >> 7);
  int t = shl(a * (256 - cc) + b * cc, left);
  t += scale == 3u ? 0 : (subtract ? 127 : 128);
  if (is_alpha) {
    t = subtract ? (-t) >> 8 : t >> 8;
  } else {
    t = t >> 8;
    if (subtract) t = -t;
  }
  return shr(shl(d + bias, left) + t, right);
}

// mode 0 red, 1 green-red, 2 blue-green-red, 3 the component alone.
int compare_value(ivec3 rgb, int alpha, uint mode, int component) {
  if (mode == 0u) return rgb.r;
  if (mode == 1u) return rgb.g * 256 + rgb.r;
  if (mode == 2u) return rgb.b * 65536 + rgb.g * 256 + rgb.r;
  return component == 3 ? alpha : rgb[component];
}

bool compare(uint function, int a, int b) {
  switch (function & 7u) {
    case 0u: return false;
    case 1u: return a < b;
    case 2u: return a == b;
    case 3u: return a <= b;
    case 4u: return a > b;
    case 5u: return a != b;
    case 6u: return a >= b;
    default: return true;
  }
}

bool alpha_test(int alpha) {
  uint at = BP(0xF3u);
  bool c0 = compare(bits(at, 16u, 3u), alpha, int(bits(at, 0u, 8u)));
  bool c1 = compare(bits(at, 19u, 3u), alpha, int(bits(at, 8u, 8u)));
  switch (bits(at, 22u, 2u)) {
    case 0u: return c0 && c1;
    case 1u: return c0 || c1;
    case 2u: return c0 != c1;
    default: return c0 == c1;
  }
}

int wrap_ind(int c, uint mode) {
  if (mode == 0u) return c;
  if (mode >= 6u) return 0;
  return c & ((256 >> int(mode - 1u)) * 128 - 1);
}

int quantise6(int c) { return (c & 0xFC) | ((c & 0xFC) >> 6); }

void main() {
  // Derivatives first, in uniform control flow.
  const float back = 0.5625 - 0.495;
  vec2 uv[8];
  vec2 ddx[8];
  vec2 ddy[8];
  ivec2 fixed_uv[8];
  for (int i = 0; i < 8; ++i) {
    vec3 c = v_tex[i];
    uv[i] = c.z != 0.0 ? c.xy / c.z : c.xy;
    ddx[i] = dFdxCoarse(uv[i]);
    ddy[i] = dFdyCoarse(uv[i]);
    precise vec2 moved = 128.0 * (uv[i] - back * (ddx[i] + ddy[i]));
    fixed_uv[i] = ivec2(to_int(moved.x), to_int(moved.y));
  }
  precise vec4 c0 = v_color0 - back * (dFdxCoarse(v_color0) + dFdyCoarse(v_color0));
  precise vec4 c1 = v_color1 - back * (dFdxCoarse(v_color1) + dFdyCoarse(v_color1));
  ivec4 ras0 = ivec4(to_int(clamp(c0.r, 0.0, 255.0)), to_int(clamp(c0.g, 0.0, 255.0)),
                     to_int(clamp(c0.b, 0.0, 255.0)), to_int(clamp(c0.a, 0.0, 255.0)));
  ivec4 ras1 = ivec4(to_int(clamp(c1.r, 0.0, 255.0)), to_int(clamp(c1.g, 0.0, 255.0)),
                     to_int(clamp(c1.b, 0.0, 255.0)), to_int(clamp(c1.a, 0.0, 255.0)));

  int ex = int(gl_FragCoord.x);
  int ey = int(gl_FragCoord.y);
  precise float screen_z = st.depth.y + st.depth.x * (gl_FragCoord.z - 1.0);
  int z = isnan(screen_z) ? 0 : to_int(clamp(screen_z, 0.0, 16777215.0));
  int raster_z = z;

  uint draw_mode = st.mode.x;
  if (draw_mode == MODE_CLEAR) {
    uint cc = st.mode.y;
    vec4 clear = vec4(float(bits(cc, 24u, 8u)), float(bits(cc, 16u, 8u)), float(bits(cc, 8u, 8u)),
                      float(bits(cc, 0u, 8u))) / 255.0;
    out_color = clear;
    out_alpha = clear;
    gl_FragDepth = float(st.mode.z) / 16777216.0;
    return;
  }

  uint gen = BP(0x00u);
  uint ntex = bits(gen, 0u, 4u);
  uint nstages = bits(gen, 10u, 4u) + 1u;
  uint nind = bits(gen, 16u, 3u);

  // Indirect lookups.
  ivec4 ind[4] = ivec4[4](ivec4(0), ivec4(0), ivec4(0), ivec4(0));
  uint iref = BP(0x27u);
  for (uint i = 0u; i < 4u; ++i) {
    if (i >= nind) break;
    uint m = bits(iref, 6u * i, 3u);
    uint coord = bits(iref, 6u * i + 3u, 3u);
    Lod l = lod_of(m, ddx[coord], ddy[coord]);
    if (coord >= ntex) coord = 0u;
    uint scale = BP(0x25u + i / 2u);
    int s_shift = int(bits(scale, 8u * (i & 1u), 4u));
    int t_shift = int(bits(scale, 8u * (i & 1u) + 4u, 4u));
    ind[i] = sample_map(m, shr(fixed_uv[coord].x, s_shift), shr(fixed_uv[coord].y, t_shift), l.lod, l.linear);
  }

  ivec4 r[4] = ivec4[4](st.colors[0], st.colors[1], st.colors[2], st.colors[3]);
  ivec4 last_texel = ivec4(0);
  ivec2 prev_coord = ivec2(0);
  for (uint n = 0u; n < 16u; ++n) {
    if (n >= nstages) break;
    uint order = BP(0x28u + n / 2u) >> (12u * (n & 1u));
    uint m = bits(order, 0u, 3u);
    uint raw_coord = bits(order, 3u, 3u);
    bool tex_enabled = bits(order, 6u, 1u) != 0u;
    uint channel = bits(order, 7u, 3u);
    uint coord = raw_coord >= ntex ? 0u : raw_coord;
    uint C = BP(0xC0u + 2u * n);
    uint A = BP(0xC1u + 2u * n);
    uint I = BP(0x10u + n);

    // Indirect offset.
    int s = fixed_uv[coord].x;
    int t = fixed_uv[coord].y;
    ivec4 v = ind[bits(I, 0u, 2u)];
    uint bump_sel = bits(I, 7u, 2u);
    int bump = bump_sel == 1u ? v.a : (bump_sel == 2u ? v.b : (bump_sel == 3u ? v.g : 0));
    uint f = bits(I, 2u, 2u);
    int o_shift = f == 0u ? 0 : int(f) + 2;
    ivec3 o = ivec3(shr(v.a, o_shift), shr(v.b, o_shift), shr(v.g, o_shift));
    int o_bias = f == 0u ? -128 : 1;
    if (bits(I, 4u, 1u) != 0u) o.x += o_bias;
    if (bits(I, 5u, 1u) != 0u) o.y += o_bias;
    if (bits(I, 6u, 1u) != 0u) o.z += o_bias;
    if (f == 0u) {
      bump = bump & 0xF8;
    } else {
      bump = shl(bump, 6 - int(f)) & 0xFF;
    }
    ivec2 offset = ivec2(0);
    uint mtx = bits(I, 9u, 2u);
    if (mtx != 0u) {
      uint ma = BP(0x06u + 3u * (mtx - 1u));
      uint mb = BP(0x07u + 3u * (mtx - 1u));
      uint mc = BP(0x08u + 3u * (mtx - 1u));
      int scale = int(bits(ma, 22u, 2u) | (bits(mb, 22u, 2u) << 2u) | (bits(mc, 22u, 1u) << 4u));
      int shift = 17 - scale;
      uint kind = bits(I, 11u, 2u);
      if (kind == 1u) {
        offset = ivec2(idiv(s * o.x, 256), idiv(t * o.x, 256));
      } else if (kind == 2u) {
        offset = ivec2(idiv(s * o.y, 256), idiv(t * o.y, 256));
      } else {
        offset.x = (sext(bits(ma, 0u, 11u), 11u) * o.x + sext(bits(mb, 0u, 11u), 11u) * o.y +
                    sext(bits(mc, 0u, 11u), 11u) * o.z) >> 3;
        offset.y = (sext(bits(ma, 11u, 11u), 11u) * o.x + sext(bits(mb, 11u, 11u), 11u) * o.y +
                    sext(bits(mc, 11u, 11u), 11u) * o.z) >> 3;
      }
      if (shift >= 0) {
        offset = ivec2(shr(offset.x, shift), shr(offset.y, shift));
      } else {
        offset = ivec2(shl(offset.x, -shift), shl(offset.y, -shift));
      }
    }
    ivec2 coord_st = ivec2(wrap_ind(s, bits(I, 13u, 3u)), wrap_ind(t, bits(I, 16u, 3u))) + offset;
    if (bits(I, 20u, 1u) != 0u) coord_st += prev_coord;
    prev_coord = coord_st;

    // Texture.
    ivec4 tex = ivec4(0);
    if (tex_enabled) {
      ivec4 texel_value = ivec4(0);
      if (ntex > 0u) {
        Lod l = lod_of(m, ddx[raw_coord], ddy[raw_coord]);
        texel_value = sample_map(m, coord_st.x, coord_st.y, l.lod, l.linear);
      }
      last_texel = texel_value;
      tex = swap_table(texel_value, bits(A, 2u, 2u));
    }

    // Konstant.
    uint ksel = BP(0xF6u + n / 2u) >> (10u * (n & 1u));
    ivec4 k = ivec4(konst(bits(ksel, 4u, 5u)).rgb, konst(bits(ksel, 9u, 5u)).a);

    // Rasterised colour.
    ivec4 ras = ivec4(0);
    if (channel == 0u) {
      ras = swap_table(ras0, bits(A, 0u, 2u));
    } else if (channel == 1u) {
      ras = swap_table(ras1, bits(A, 0u, 2u));
    } else if (channel == 5u) {
      ras = ivec4(bump);
    } else if (channel == 6u) {
      ras = ivec4(bump | (bump >> 5));
    }

    ivec3 ca = color_arg(bits(C, 12u, 4u), r, tex, ras, k) & 255;
    ivec3 cb = color_arg(bits(C, 8u, 4u), r, tex, ras, k) & 255;
    ivec3 cc = color_arg(bits(C, 4u, 4u), r, tex, ras, k) & 255;
    ivec3 cd = color_arg(bits(C, 0u, 4u), r, tex, ras, k);
    int aa = alpha_arg(bits(A, 13u, 3u), r, tex, ras, k) & 255;
    int ab = alpha_arg(bits(A, 10u, 3u), r, tex, ras, k) & 255;
    int ac = alpha_arg(bits(A, 7u, 3u), r, tex, ras, k) & 255;
    int ad = alpha_arg(bits(A, 4u, 3u), r, tex, ras, k);

    ivec3 color;
    if (bits(C, 16u, 2u) != 3u) {
      color = ivec3(combine(ca.r, cb.r, cc.r, cd.r, C, false), combine(ca.g, cb.g, cc.g, cd.g, C, false),
                    combine(ca.b, cb.b, cc.b, cd.b, C, false));
    } else {
      uint cmode = bits(C, 20u, 2u);
      bool greater = bits(C, 18u, 1u) != 0u;
      for (int i = 0; i < 3; ++i) {
        int x = compare_value(ca, aa, cmode, i);
        int y = compare_value(cb, ab, cmode, i);
        bool pass = greater ? x > y : x == y;
        color[i] = cd[i] + (pass ? cc[i] : 0);
      }
    }
    int alpha;
    if (bits(A, 16u, 2u) != 3u) {
      alpha = combine(aa, ab, ac, ad, A, true);
    } else {
      uint amode = bits(A, 20u, 2u);
      bool greater = bits(A, 18u, 1u) != 0u;
      int x = compare_value(ca, aa, amode, 3);
      int y = compare_value(cb, ab, amode, 3);
      bool pass = greater ? x > y : x == y;
      alpha = ad + (pass ? ac : 0);
    }
    color = bits(C, 19u, 1u) != 0u ? clamp(color, 0, 255) : clamp(color, -1024, 1023);
    alpha = bits(A, 19u, 1u) != 0u ? clamp(alpha, 0, 255) : clamp(alpha, -1024, 1023);
    r[bits(C, 22u, 2u)].rgb = color;
    r[bits(A, 22u, 2u)].a = alpha;
  }

  uint last = nstages - 1u;
  ivec3 rgb = r[bits(BP(0xC0u + 2u * last), 22u, 2u)].rgb & 255;
  int result_alpha = r[bits(BP(0xC1u + 2u * last), 22u, 2u)].a & 255;

  if (draw_mode != MODE_DEPTH_ONLY && !alpha_test(result_alpha)) discard;

  // Z texture.
  uint zenv = BP(0xF5u);
  uint zop = bits(zenv, 2u, 2u);
  if (zop != 0u) {
    uint zfmt = bits(zenv, 0u, 2u);
    int zt = int(bits(BP(0xF4u), 0u, 24u));
    if (zfmt == 0u) {
      zt += last_texel.a;
    } else if (zfmt == 1u) {
      zt += last_texel.a * 256 + last_texel.r;
    } else {
      zt += last_texel.r * 65536 + last_texel.g * 256 + last_texel.b;
    }
    if (zop == 1u) zt += z;
    z = zt & 0xFFFFFF;
  }

  // Fog.
  uint fog_c = BP(0xF1u);
  uint fog_function = bits(fog_c, 21u, 3u);
  if (fog_function != 0u) {
    precise float ze;
    if (bits(fog_c, 20u, 1u) == 0u) {
      int fdiv = int(bits(BP(0xEFu), 0u, 24u)) - shr(z, int(bits(BP(0xF0u), 0u, 5u)));
      ze = (st.fog.x * 16777215.0) / float(fdiv);
    } else {
      ze = st.fog.x * (float(z) / 16777215.0);
    }
    uint range = BP(0xE8u);
    if (bits(range, 10u, 1u) != 0u) {
      precise float off = float(ex - (int(bits(range, 0u, 10u)) - 342)) / st.fog.z;
      precise float index = clamp(9.0 - abs(off) * 9.0, 0.0, 9.0);
      if (isnan(index)) index = 0.0;
      int lower = to_int(index);
      int upper = lower + 1;
      uint wl = BP(0xE9u + uint(lower) / 2u);
      uint wu = BP(0xE9u + uint(upper) / 2u);
      precise float kl = 4.0 * float((lower & 1) == 0 ? bits(wl, 12u, 12u) : bits(wl, 0u, 12u)) / 256.0;
      precise float ku = 4.0 * float((upper & 1) == 0 ? bits(wu, 12u, 12u) : bits(wu, 0u, 12u)) / 256.0;
      precise float factor = float(upper) - index;
      precise float kk = kl * factor + ku * (1.0 - factor);
      ze = ze * sqrt(off * off + kk * kk) / kk;
    }
    ze -= st.fog.y;
    precise float fogv = isnan(ze) ? 0.0 : clamp(ze, 0.0, 1.0);
    if (fog_function == 4u) {
      fogv = 1.0 - exp2(-8.0 * fogv);
    } else if (fog_function == 5u) {
      fogv = 1.0 - exp2(-8.0 * fogv * fogv);
    } else if (fog_function == 6u) {
      fogv = exp2(-8.0 * (1.0 - fogv));
    } else if (fog_function == 7u) {
      fogv = exp2(-8.0 * (1.0 - fogv) * (1.0 - fogv));
    }
    int fi = to_int(fogv * 256.0);
    uint fc = BP(0xF2u);
    ivec3 fog_color = ivec3(int(bits(fc, 16u, 8u)), int(bits(fc, 8u, 8u)), int(bits(fc, 0u, 8u)));
    rgb = (rgb * (256 - fi) + fi * fog_color) >> 8;
  }

  // EFB pixel format.
  ivec4 written = ivec4(rgb, result_alpha);
  bool rgba6 = bits(BP(0x43u), 0u, 3u) == 1u;
  if (rgba6) {
    uint blend = BP(0x41u);
    if (bits(blend, 2u, 1u) != 0u && bits(blend, 0u, 1u) == 0u) {
      const int dither[4] = int[4](0, 2, 3, 1);
      int d = dither[(ey & 1) * 2 + (ex & 1)];
      written.rgb = ((written.rgb - (written.rgb >> 6)) + d) & 0xFC;
    }
    written = ivec4(quantise6(written.r), quantise6(written.g), quantise6(written.b), quantise6(written.a));
  }
  uint dst_alpha = BP(0x42u);
  if (bits(dst_alpha, 8u, 1u) != 0u) {
    int da = int(bits(dst_alpha, 0u, 8u));
    written.a = rgba6 ? quantise6(da) : da;
  }

  out_color = vec4(written) / 255.0;
  out_alpha = vec4(float(result_alpha) / 255.0);
  bool early_z = bits(BP(0x43u), 6u, 1u) != 0u;
  gl_FragDepth = float(early_z ? raster_z : z) / 16777216.0;
}
