#version 450
// One triangle over the viewport with texture coordinates that put the
// texture's top row at the top.
layout(location = 0) out vec2 v_coord;

void main() {
  vec2 p = vec2((gl_VertexIndex << 1) & 2, gl_VertexIndex & 2);
  gl_Position = vec4(2.0 * p - 1.0, 0.0, 1.0);
  v_coord = vec2(p.x, 1.0 - p.y);
}
