#pragma once
// The facing an item hands its collision record after a turn: -1 for a
// facing of exactly -1.0, +1 for any other value (0.0 and NaN included), read
// from the item as it stands; `site` numbers the call among the caller's
// calls of mpCollSetFacingDir, as call_from's K does.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"

namespace korv::game::item {

namespace coll_facing_calls {
constexpr u32 mpCollSetFacingDir = 0x800436D8;
}  // namespace coll_facing_calls

inline void set_coll_facing(rt::Cpu& cpu, u32 ip, u32 site = rt::kSoleSite) {
  const u32 dir = fcmp_equal(cpu.regs, f32_at(cpu, ip + facing), -1.0) ? u32(-1) : 1u;
  call_at_site(cpu, coll_facing_calls::mpCollSetFacingDir, site, {ip + coll, dir});
}

}  // namespace korv::game::item
