#version 450
// An EFB copy kept on the GPU: each texel is what the texture decoder would
// read back from the bytes the CPU encoder writes for the same copy (I4 or
// RGB5A3, from an RGB8 or RGBA6 EFB).
#extension GL_EXT_samplerless_texture_functions : require

layout(set = 0, binding = 0) uniform texture2D efb;
layout(set = 0, binding = 1) uniform Params {
  uint left;
  uint top;
  uint half_scale;
  uint format;  // 0: I4, otherwise RGB5A3
  uint yuv;     // intensity as luma
  uint six;     // RGBA6 EFB: alpha is kept
  uint pad0;
  uint pad1;
} params;

layout(location = 0) out uvec4 color;

const uint kWidth = 640u;
const uint kPixels = 640u * 528u;

// Pixels are numbered along rows of 640, so columns past the right edge run
// on into the next row; numbers past the last pixel read as zeros.
uvec4 pixel(uint i) {
  if (i >= kPixels) return uvec4(0u);
  uvec4 c = uvec4(texelFetch(efb, ivec2(i % kWidth, i / kWidth), 0) * 255.0 + 0.5);
  if (params.six == 0u) c.a = 255u;
  return c;
}

void main() {
  uvec2 st = uvec2(gl_FragCoord.xy);
  uint h = params.half_scale;
  uint i = params.top * kWidth + params.left + (st.y << h) * kWidth + (st.x << h);
  uvec4 c;
  if (h == 0u) {
    c = pixel(i);
  } else {
    uvec4 sum = pixel(i) + pixel(i + 1u) + pixel(i + kWidth) + pixel(i + kWidth + 1u);
    if (params.six != 0u) {
      // Widened back to eight bits; a box of the brightest six-bit values
      // stays at 255 rather than wrapping.
      uvec4 s = sum >> 2;
      c = min(s + (s >> 6), uvec4(255u));
    } else {
      c = uvec4(sum.rgb >> 2, 255u);
    }
  }
  if (params.format == 0u) {
    uint x = params.yuv != 0u ? (66u * c.r + 129u * c.g + 25u * c.b + 4096u) >> 8 : c.r;
    uint v = x >> 4;
    color = uvec4((v << 4 | v) & 0xFFu);
  } else if ((c.a >> 5) == 7u) {
    uvec3 v = c.rgb >> 3;
    color = uvec4(((v << 3) | (v >> 2)) & 0xFFu, 255u);
  } else {
    uint a = c.a >> 5;
    uvec3 v = c.rgb >> 4;
    color = uvec4(((v << 4) | v) & 0xFFu, (a << 5 | a << 2 | a >> 1) & 0xFFu);
  }
}
