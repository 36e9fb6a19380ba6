#version 450
// A copy to the XFB, first step: the EFB rectangle through the copy filter
// and gamma table into YUYV pixel pairs, one (luma, chroma) texel per pixel.
#extension GL_EXT_samplerless_texture_functions : require

layout(set = 0, binding = 0) uniform texture2D efb;
layout(set = 0, binding = 1) uniform Encode {
  uint left;
  uint top;
  uint first_row;
  uint last_row;
  uint width;
  uint w_prev;
  uint w_mid;
  uint w_next;
  uvec4 lut[64];
} e;

layout(location = 0) out uvec2 yuyv;

uvec3 efb_rgb(uint x, uint row) { return uvec3(texelFetch(efb, ivec2(x, row), 0).rgb * 255.0 + 0.5); }

uint gamma(uint f) { return e.lut[f >> 2][f & 3u]; }

// Rounds half up; arithmetic shifts of the signed sums.
int round_yuv(int v) { return (v >> 8) + ((v >> 7) & 1); }

// Y, U and V of pixel i of the copy row.
ivec3 yuv(uint i, uint row) {
  uint x = e.left + i;
  uint p = uint(max(int(row) - 1, int(e.first_row)));
  uint n = min(row + 1u, e.last_row);
  uvec3 s = e.w_prev * efb_rgb(x, p) + e.w_mid * efb_rgb(x, row) + e.w_next * efb_rgb(x, n);
  uvec3 f = min(s >> 6, uvec3(255u));
  ivec3 c = ivec3(gamma(f.r), gamma(f.g), gamma(f.b));
  return ivec3(round_yuv(66 * c.r + 129 * c.g + 25 * c.b), round_yuv(-38 * c.r - 74 * c.g + 112 * c.b),
               round_yuv(112 * c.r - 94 * c.g - 18 * c.b));
}

void main() {
  uint i = uint(gl_FragCoord.x);
  uint row = e.top + uint(gl_FragCoord.y);
  uint pair = i & ~1u;
  // The row's end pixels stand in for the neighbours beyond them.
  ivec3 a = yuv(pair == 0u ? 0u : pair - 1u, row);
  ivec3 b = yuv(pair, row);
  ivec3 c = yuv(min(pair + 1u, e.width - 1u), row);
  int chroma = (i & 1u) != 0u ? (a.z + 2 * b.z + c.z) >> 2 : (a.y + 2 * b.y + c.y) >> 2;
  int luma = (i & 1u) != 0u ? c.x : b.x;
  yuyv = uvec2(uint(luma + 16) & 0xFFu, uint(128 + chroma) & 0xFFu);
}
