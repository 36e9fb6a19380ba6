#pragma once
// The visibility test that decides whether a draw is transformed at all, and
// the loading and transform of the vertices of a draw that may touch the EFB.
#include <vector>

#include "gx/state.h"

namespace korv::gx {
struct GxDraw;
struct LoadedVertex;
struct NormalCarry;
struct TransformedVertex;
}  // namespace korv::gx

namespace korv::render {

// Loads the draw's vertices into `loaded`; when the draw can touch the EFB,
// transforms them into `transformed` and answers true. Both lists are
// emptied first.
bool prepare_draw(const gx::GxState& state, const gx::GxDraw& draw, gx::NormalCarry& carry,
                  std::vector<gx::LoadedVertex>& loaded, std::vector<gx::TransformedVertex>& transformed);

}  // namespace korv::render
