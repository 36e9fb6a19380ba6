#version 450
// A colour from the uniform block.
layout(std140, set = 0, binding = 0) uniform Block {
  vec4 color;
} u;
layout(location = 0) out vec4 color;

void main() { color = u.color; }
