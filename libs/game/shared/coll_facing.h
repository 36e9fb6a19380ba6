#pragma once
// The collision record's facing set from the item's own, as the walking
// enemies do after a turn: -1 for a facing of exactly -1.0, +1 for any other
// value (0.0 and a NaN too). Caller and K name the call site as for
// call_from.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"

namespace korv::game::item_kind {

namespace coll_facing_calls {
constexpr u32 mpCollSetFacingDir = 0x800436D8;
}  // namespace coll_facing_calls

template <u32 Caller = kBody, u32 K = rt::kSoleSite>
inline void set_coll_facing(rt::Cpu& cpu, u32 ip) {
  const u32 dir = fcmp_equal(cpu.regs, f32_at(cpu, ip + item::facing), -1.0) ? u32(-1) : 1u;
  call_from<Caller, coll_facing_calls::mpCollSetFacingDir, K>(cpu, {ip + item::coll, dir});
}

}  // namespace korv::game::item_kind
