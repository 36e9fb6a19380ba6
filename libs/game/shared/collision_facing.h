#pragma once
// The item's stage-collision record told the way the item faces: -1 when
// the facing is exactly -1.0, else 1 (a NaN included). K numbers the call
// among the caller's own calls of mpCollSetFacingDir.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"

namespace korv::game::item_kind {

namespace facing_calls {
constexpr u32 mpCollSetFacingDir = 0x800436D8;
}  // namespace facing_calls

template <u32 K = rt::kSoleSite>
inline void set_collision_facing(rt::Cpu& cpu, u32 ip) {
  const u32 dir = fcmp_equal(cpu.regs, f32_at(cpu, ip + item::facing), -1.0) ? 0xFFFFFFFFu : 1u;
  call_from<kBody, facing_calls::mpCollSetFacingDir, K>(cpu, {ip + item::coll, dir});
}

}  // namespace korv::game::item_kind
