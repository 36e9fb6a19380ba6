#include "game/patched/rows.h"

namespace korv::game::patched {

std::span<const PatchedFunction* const> scene_flow_rows() {
  static constexpr const PatchedFunction* kRows[] = {
      &rows::stub_8000569C,
  };
  return kRows;
}

std::span<const InjectedBlock* const> scene_flow_blocks() { return {}; }

}  // namespace korv::game::patched
