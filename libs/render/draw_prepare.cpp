/*
 * Loads a draw's vertices and transforms them only if its bounds leave a pixel in the EFB.
 */
#include "render/draw_prepare.h"

#include "gx/attributes.h"
#include "gx/vertex.h"
#include "gx/xform.h"
#include "render/draw_bounds.h"
#include "render/uniforms.h"

namespace korv::render {

bool prepare_draw(const gx::GxState& state, const gx::GxDraw& draw, gx::NormalCarry& carry,
                  std::vector<gx::LoadedVertex>& loaded, std::vector<gx::TransformedVertex>& transformed) {
  loaded.clear();
  transformed.clear();
  // Loading comes before the visibility test because it takes the normal carry by reference, so
  // hidden draws also pass through it. On false, `loaded` stays filled and `transformed` empty.
  gx::load_vertices(state.cp, gx::default_matrix_indices(state.xf), draw.format, draw.vertices, draw.count, carry,
                    loaded);
  if (!bounds_visible(draw_bounds(state.bp, read_viewport(state)))) return false;
  transformed.resize(loaded.size());
  for (size_t i = 0; i < loaded.size(); ++i) gx::transform_vertex(state.xf, state.bp, loaded[i], transformed[i]);
  return true;
}

}  // namespace korv::render
