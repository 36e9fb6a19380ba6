#version 450
// Red and green of a filtered texture into a two-channel integer target.
layout(set = 0, binding = 0) uniform texture2D image;
layout(set = 0, binding = 1) uniform sampler smp;
layout(location = 0) out uvec2 rg;

void main() {
  vec4 c = texture(sampler2D(image, smp), gl_FragCoord.xy / vec2(textureSize(sampler2D(image, smp), 0)));
  rg = uvec2(round(c.rg * 255.0));
}
