#version 450
#extension GL_EXT_samplerless_texture_functions : require
// Integer texels without a sampler, a uniform block at a dynamic offset, a
// second output that feeds the blend, coarse derivatives and the depth
// written by the shader.
layout(std140, set = 0, binding = 0) uniform Block {
  uvec4 split;  // x: pixels left of it (and in the upper half) show the texel
  vec4 depth;   // x: the depth per unit of the coordinate's slope
} u;
layout(set = 1, binding = 0) uniform utexture2D tex;

layout(location = 0) in vec3 v_coord;
layout(location = 0, index = 0) out vec4 color;
layout(location = 0, index = 1) out vec4 weight;

void main() {
  float slope = dFdxCoarse(v_coord.x) + dFdyCoarse(v_coord.x);
  uvec4 texel = texelFetch(tex, ivec2(gl_FragCoord.xy) & 1, 0);
  color = vec4(texel) / 255.0;
  bool source = gl_FragCoord.x < float(u.split.x) && v_coord.y > 0.0;
  weight = vec4(source ? 1.0 : 0.0);
  gl_FragDepth = u.depth.x * slope;
}
