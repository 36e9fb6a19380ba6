#version 450
// Position and a coordinate from a vertex buffer, passed on unchanged.
layout(location = 0) in vec4 position;
layout(location = 1) in vec3 coord;
layout(location = 0) out vec3 v_coord;

void main() {
  gl_Position = position;
  v_coord = coord;
}
