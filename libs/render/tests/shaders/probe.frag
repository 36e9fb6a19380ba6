#version 450
#extension GL_EXT_samplerless_texture_functions : require
// A fragment stage for the renderer's tests in place of the ubershader, with
// outputs set straight from the vertices: colour 0 plus the texel each
// texture map holds at its coordinate (s, t, level), colour 1's alpha as the
// second blend source, and the rasterised depth.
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

uvec4 fetch(utexture2D t, vec3 c) { return texelFetch(t, ivec2(c.xy), int(c.z)); }

void main() {
  uvec4 sum = fetch(tex0, v_tex[0]) + fetch(tex1, v_tex[1]) + fetch(tex2, v_tex[2]) + fetch(tex3, v_tex[3]) +
              fetch(tex4, v_tex[4]) + fetch(tex5, v_tex[5]) + fetch(tex6, v_tex[6]) + fetch(tex7, v_tex[7]);
  out_color = (v_color0 + vec4(sum)) / 255.0;
  out_alpha = vec4(v_color1.a / 255.0);
  gl_FragDepth = gl_FragCoord.z;
}
