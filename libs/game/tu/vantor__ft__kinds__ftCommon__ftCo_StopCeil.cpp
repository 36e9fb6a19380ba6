// The ceiling bump: the test after an aerial collision, the entry that stops
// the vertical motion and corrects the height once, and the end in the fall.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_StopCeil {
namespace {

namespace at {
// Stops a fighter that touches a ceiling. The test reads the contact bit in the fighter's
// collision flags and, if it is set, runs the entry and answers 1 in r3. The entry switches to
// motion state 250, corrects the height once and zeroes two velocity words. After that the
// animation callback decides when the state gives way to the fall. Arguments and results travel in
// guest registers, and the fighter's record is reached through the gobj.
constexpr u32 ftCo_8009EF68 = 0x8009EF68;
constexpr u32 ftCo_8009EFA4 = 0x8009EFA4;
constexpr u32 ftCo_StopCeil_Anim = 0x8009F048;
constexpr u32 ftCo_StopCeil_IASA = 0x8009F0B8;
constexpr u32 ftCo_StopCeil_Phys = 0x8009F0BC;
constexpr u32 ftCo_StopCeil_Coll = 0x8009F0C0;

constexpr u32 ft_80082D40 = 0x80082D40;
constexpr u32 ftPv_SpecialN_800F1F1C = 0x800F1F1C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 coll_flags = f::coll_data + coll_data::env_flags;
constexpr u32 kCeilingContact = 0x4000;
constexpr u32 box_top = f::coll_data + 0xA8;  // f32
constexpr u32 anim_offset_y = f::anim_motion_a_origin + 4;
constexpr u32 script_bits = 0x2210;
constexpr FlagBit kEndBump{0x2210, 0x10};
constexpr u32 kStopCeilState = 250;

void ftCo_8009EF68(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if ((rt::read32(cpu, gobj_user_data(cpu, gobj) + coll_flags) & kCeilingContact) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<at::ftCo_8009EF68, at::ftCo_8009EFA4>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

void ftCo_8009EFA4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009EFA4;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Three floats in this function's own guest frame, bytes 0x10 to 0x1B of the 40, so r1 has to be
  // read after the frame is entered.
  const u32 offset = r.gpr[1] + 0x10;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Zeroes the whole word that holds kEndBump, so a bit left from an earlier state cannot end this
  // one on its first animation step.
  rt::write32(cpu, fp + script_bits, 0);
  store_f32(cpu, offset, 0.0);
  store_f32(cpu, offset + 4, f32_at(cpu, fp + box_top));
  store_f32(cpu, offset + 8, 0.0);
  call_from<self, at::ftPv_SpecialN_800F1F1C>(cpu, {gobj, offset});
  sc::change_motion_state<self>(cpu, gobj, kStopCeilState, 0);
  const f64 y = f32_at(cpu, fp + f::cur_pos + 4);
  const f64 o = f32_at(cpu, fp + anim_offset_y);
  const f64 v = f32_at(cpu, offset + 4);
  // Each sum rounds to single precision, so the grouping matters. With y = 10, v = 12 and o = -11
  // the height becomes 22, then 11.
  store_f32(cpu, fp + f::cur_pos + 4, ppc::fadds(o, ppc::fadds(y, v)));
  // The callee gets the height from before the correction in f1, not the one just stored.
  set_fpr(r, 1, y);
  call_from<self, at::ft_80082D40>(cpu, {gobj});
  store_f32(cpu, fp + f::self_vel + 8, 0.0);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
}

void ftCo_StopCeil_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_StopCeil_Anim;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The flag is consumed here and skips the animation test; without it the state lasts until the
  // animation ends.
  if (flag(cpu, fp, kEndBump))
    set_flag(cpu, fp, kEndBump, false);
  else if (!sc::animation_ended<self>(cpu, gobj))
    return;
  call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_8009EF68, ftCo_8009EF68, rt::return_kind::r3},
    {at::ftCo_8009EFA4, ftCo_8009EFA4, rt::return_kind::none},
    {at::ftCo_StopCeil_Anim, ftCo_StopCeil_Anim, rt::return_kind::none},
    {at::ftCo_StopCeil_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_StopCeil_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_StopCeil_Coll, sc::forward_with<at::ftCo_StopCeil_Coll, c::ft_80083464, c::ftCo_80096CC8, c::ft_80082B1C>,
     rt::return_kind::none},
};
// A row added out of address order stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_StopCeil
