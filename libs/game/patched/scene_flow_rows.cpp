#include "game/patched/rows.h"

namespace korv::game::patched {

std::span<const PatchedFunction* const> scene_flow_rows() {
  static constexpr const PatchedFunction* kRows[] = {
      &rows::gmMainLib_8015D94C, &rows::gmMainLib_8015D984, &rows::gmMainLib_8015EDD4, &rows::gmMainLib_8015EE0C,
      &rows::gmMainLib_8015EE44, &rows::gmMainLib_8015EE90, &rows::gm_IsCKindUnlocked, &rows::stub_8000569C,
  };
  return kRows;
}

std::span<const InjectedBlock* const> scene_flow_blocks() { return {}; }

}  // namespace korv::game::patched
