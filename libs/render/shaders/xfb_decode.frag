#version 450
// A copy to the XFB, second step: YUYV rows back to RGBA as the screen shows
// them, output row y showing YUYV row rows[y]. The tables hold the same
// single-precision products as the CPU form, so that one sum or difference
// per channel remains and both forms agree bit for bit.
#extension GL_EXT_samplerless_texture_functions : require

layout(set = 0, binding = 0) uniform utexture2D yuyv;
layout(set = 0, binding = 1) uniform Decode {
  uint width;
  uint pad0;
  uint pad1;
  uint pad2;
  vec4 y[64];
  vec4 rv[64];
  vec4 gv[64];
  vec4 bu[64];
} d;
layout(set = 0, binding = 2) readonly buffer Rows { uint rows[]; };
layout(set = 0, binding = 3) readonly buffer Green { float green[]; };

layout(location = 0) out vec4 color;

float to_byte(float v) { return clamp(trunc(v), 0.0, 255.0); }

void main() {
  uint x = uint(gl_FragCoord.x);
  uint row = rows[uint(gl_FragCoord.y)];
  uint j = x & ~1u;
  uvec2 first = texelFetch(yuyv, ivec2(j, row), 0).xy;
  bool lone = j + 1u >= d.width;
  uvec2 second = lone ? uvec2(first.x, 128u) : texelFetch(yuyv, ivec2(j + 1u, row), 0).xy;
  uint luma = (x & 1u) != 0u ? second.x : first.x;
  uint u = first.y;
  uint v = second.y;
  float yf = d.y[luma >> 2][luma & 3u];
  float r = to_byte(yf + d.rv[v >> 2][v & 3u]);
  float g = to_byte(green[luma * 256u + u] - d.gv[v >> 2][v & 3u]);
  float b = to_byte(yf + d.bu[u >> 2][u & 3u]);
  color = vec4(r, g, b, 255.0) / 255.0;
}
