#pragma once
// The death hook of Hestor and of its clone kind, as a whole port: the three
// model-part groups back to state 0, then every item reference forgotten (the
// items themselves are left alone), the tether's twice as the guest does.
#include "game/records/ft_hestor.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

namespace hestor_reset_calls {
inline constexpr u32 ftParts_80074A4C = 0x80074A4C;
}  // namespace hestor_reset_calls

template <u32 Self>
void hestor_on_death(rt::Cpu& cpu) {
  namespace h = ft_hestor;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<Self, hestor_reset_calls::ftParts_80074A4C, 0>(cpu, {gobj, 0, 0});
  call_from<Self, hestor_reset_calls::ftParts_80074A4C, 1>(cpu, {gobj, 1, 0});
  call_from<Self, hestor_reset_calls::ftParts_80074A4C, 2>(cpu, {gobj, 2, 0});
  for (const u32 reference : {h::boomerang_out, h::boomerang, h::tether, h::arrow, h::bow, h::tether, h::drink})
    rt::write32(cpu, fp + reference, 0);
}

}  // namespace korv::game
