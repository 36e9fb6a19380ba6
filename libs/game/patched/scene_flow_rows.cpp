/*
 * Gathers the addresses of rows defined elsewhere into two constant tables and hands each out as a
 * span, one for patched functions and one for injected blocks. Both tables are function-local
 * static constexpr arrays, so the spans stay valid for the whole run and a caller owns and copies
 * nothing. They hold pointers, so a row's contents stay with its definition, as with gm_801A4BD4
 * in scene_start.cpp.
 */
#include "game/patched/rows.h"

namespace korv::game::patched {

// The pointers stand in byte order of their names, so TUL_PadRenewRawStatus precedes Toy_803048C0,
// and __EXIProbe follows both.
std::span<const PatchedFunction* const> scene_flow_rows() {
  // One row a line.
  // clang-format off
  static constexpr const PatchedFunction* kRows[] = {
      &rows::TUL_AudioSFXStartParam,
      &rows::TUL_OSInit,
      &rows::TUL_PadRenewMasterStatus,
      &rows::TUL_PadRenewRawStatus,
      &rows::Toy_803048C0,
      &rows::__EXIProbe,
      &rows::db_RunEveryFrame,
      &rows::fn_8016B918,
      &rows::fn_8016CFE0,
      &rows::fn_8016DCC0,
      &rows::fn_8016E2BC,
      &rows::fn_8016E730,
      &rows::fn_802FCC44,
      &rows::fn_803219AC,
      &rows::gmMainLib_8015D94C,
      &rows::gmMainLib_8015D984,
      &rows::gmMainLib_8015EDD4,
      &rows::gmMainLib_8015EE0C,
      &rows::gmMainLib_8015EE44,
      &rows::gmMainLib_8015EE90,
      &rows::gm_80164430,
      &rows::gm_80164600,
      &rows::gm_80164ABC,
      &rows::gm_801721EC,
      &rows::gm_80173754,
      &rows::gm_801A4510,
      &rows::gm_801A4BD4,
      &rows::gm_801A4D34,
      &rows::gm_IsCKindUnlocked,
      &rows::gm_Scene_DebugMenu_OnEnter,
      &rows::gm_Scene_Vs_OnEnter,
      &rows::gm_Scene_Vs_OnExit,
      &rows::gm_Scene_Vs_OnFrame,
      &rows::lbFile_80016580,
      &rows::main,
      &rows::stub_800055F0,
      &rows::stub_800055F8,
      &rows::stub_800055FC,
      &rows::stub_80005604,
      &rows::stub_8000569C,
      &rows::stub_800056A0,
      &rows::stub_800056A8,
      &rows::un_80304470,
  };
  // clang-format on
  return kRows;
}

// The span takes its length from the array, so adding a row needs no count changed.
std::span<const InjectedBlock* const> scene_flow_blocks() {
  // One block a line, in the table's order.
  // clang-format off
  static constexpr const InjectedBlock* kBlocks[] = {
      &rows::code_8016E748_318__3396e165,
      &rows::code_8016E748_33C__3396e165,
      &rows::code_8016E748_4B0__3396e165,
      &rows::code_8016E74C_6E0__74470719,
      &rows::code_8016E74C_788__74470719,
      &rows::code_8016E9B4_40__62e7ed03,
      &rows::code_801A45A0_1C__294b817c,
      &rows::code_801A6348_54__cc482dda,
      &rows::code_80375380_18C__edf8446a,
  };
  // clang-format on
  return kBlocks;
}

}  // namespace korv::game::patched
