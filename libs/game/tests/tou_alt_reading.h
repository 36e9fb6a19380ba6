#pragma once
// What the alternate bracket scene's second-reading tests share: the scene
// fixture with a function's call sites planted in the order its steps make
// the calls, the return offsets of one callee, and the tournament record's
// entrant and player fields by their offsets from each record's start.
#include <vector>

#include "tournament_alt_fixture.h"

namespace korv::game::tou_alt_reading {

namespace at = tu::u_vantor_gm_gmtou_2::at;
using tournament_alt_testing::AltScene;
using tournament_alt_testing::kCanvas;
using tournament_alt_testing::kPreload;
using tournament_alt_testing::kStatics;
using tournament_alt_testing::kTexts;
using tournament_alt_testing::kTour;

// TournamentEntrant e and TournamentPlayer i.
inline u32 ent(u32 e) { return kTour + 0x37 + 18 * e; }
inline u32 ply(u32 i) { return kTour + 0x4B8 + 10 * i; }
namespace ef {
constexpr u32 slot_type = 0, handicap = 2, character = 3, random = 5, costume = 7, tag = 9, position = 14,
              prev_position = 15;
}
namespace pf {
constexpr u32 slot_type = 0, character = 1, random = 2, costume = 3, spare = 4, handicap = 5, tag = 6;
}
// TouAltSlotAnim of slot i.
inline u32 anim_of(u32 i) { return kStatics + 0x1D + 6 * i; }
namespace af {
constexpr u32 loop_start = 0, frame = 1, end = 2, phase = 3, ended = 4, loops = 5;
}
inline u32 pad_error_of(u32 port) { return at::TUL_PadMasterStatus + 68 * port + 0x41; }

struct Reading : AltScene {
  u32 function = 0;
  std::vector<u32> planted;
  // Plants `fn`'s call sites in step order and makes it the function whose
  // call sites `sites` reads.
  void sites_of(u32 fn, const std::vector<u32>& in_order) {
    function = fn;
    planted = in_order;
    plant(fn, in_order);
  }
  // The site number (among `fn`'s sites for `callee`, from 0) each call of
  // `callee` returned to, in order; ~0 for a call returning elsewhere.
  std::vector<u32> sites(u32 callee) const {
    std::vector<u32> out;
    for (const u32 off : testing::return_offsets(f, function, callee)) {
      const u32 index = off / 4 - 1;
      if (off % 4 != 0 || off == 0 || index >= planted.size() || planted[index] != callee) {
        out.push_back(~0u);
        continue;
      }
      u32 k = 0;
      for (u32 n = 0; n < index; ++n) k += planted[n] == callee ? 1 : 0;
      out.push_back(k);
    }
    return out;
  }
  // Addresses of the last run's stores outside the stack (its frames and the
  // caller's LR word).
  std::vector<u32> stores_off_stack() const {
    std::vector<u32> out;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr < testing::kStackTop - 0x4000 || e.addr >= testing::kStackTop + 16) out.push_back(e.addr);
    return out;
  }
  f64 farg_of(u32 callee, u32 n, u32 reg) const { return f.calls_to(callee).at(n).farg(reg); }
  u32 arg_of(u32 callee, u32 n, u32 reg) const { return f.calls_to(callee).at(n).arg(reg); }
};

// The bits of a single as stored.
inline u32 bits(f64 v) { return ppc::stfs_bits(v); }

}  // namespace korv::game::tou_alt_reading
