#version 450
// The frame texture, filtered.
layout(set = 0, binding = 0) uniform texture2D frame;
layout(set = 0, binding = 1) uniform sampler smp;
layout(location = 0) in vec2 v_coord;
layout(location = 0) out vec4 color;

void main() { color = texture(sampler2D(frame, smp), v_coord); }
