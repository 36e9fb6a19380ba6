// A fighter hit by a spinning launcher: thrown upward into the screw spin,
// then into the special fall when the spin's animation ends.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/forced_state_clean_up.h"
#include "game/shared/framed_animation_end.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DamageScrew {
namespace {

namespace at {
constexpr u32 ftCo_800D2FA4 = 0x800D2FA4;
constexpr u32 ftCo_800D3004 = 0x800D3004;
constexpr u32 ftCo_DamageScrew_Anim = 0x800D30C0;
constexpr u32 ftCo_DamageScrew_IASA = 0x800D30FC;
constexpr u32 ftCo_DamageScrew_Phys = 0x800D3100;
constexpr u32 ftCo_DamageScrew_Coll = 0x800D3120;

constexpr u32 ftCo_AirCatchHit_Coll = 0x80082B78;
constexpr u32 ft_80083B68 = 0x80083B68;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCo_800968C8 = 0x800968C8;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// An exact match on this value in the hit attribute is needed for the launch; every other
// attribute leaves the fighter's state untouched.
constexpr u32 kScrewElement = 14;
constexpr u32 kScrewFromGround = 156;
constexpr u32 kScrewInAir = 157;

// Takes the object in r3 and answers in r3: 1 when the fighter was thrown into the spin through
// ftCo_800D3004, 0 when the hit does not qualify.
void ftCo_800D2FA4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D2FA4;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The object was copied out of r3 above, so r3 can already hold the refusal that both early
  // returns below hand back.
  cpu.regs.gpr[3] = 0;
  if (rt::read32(cpu, fp + f::hit_attribute) != kScrewElement) return;
  // Only the upper four bits of the byte count: 0xB7 gives 11 and refuses, 0xA7 gives 10 and goes
  // on.
  const u32 nibble = rt::read8(cpu, fp + f::status_nibble_byte) >> 4;
  if (nibble == 11 || nibble == 12) return;
  call_from<self, at::ftCo_800D3004>(cpu, {gobj});
  // Set after the call, because r3 carries the object into ftCo_800D3004 and must hold the answer
  // on return.
  cpu.regs.gpr[3] = 1;
}

void ftCo_800D3004(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D3004;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  clean_up_for_forced_state<self>(cpu, gobj);
  // ftCo_DamageScrew_Coll chooses its collision handler by this variable, so a value left over
  // from an earlier state would pick the wrong one from the first frame.
  rt::write32(cpu, fp + f::script_var0, 0);
  u32 state = kScrewInAir;
  // Zero means the fighter stands on the ground. It then goes through ftCommon_8007D5D4 before the
  // state change and gets state 156; a fighter already in the air skips that call and gets 157.
  if (rt::read32(cpu, fp + f::ground_or_air) == 0) {
    call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
    state = kScrewFromGround;
  }
  sc::change_motion_state<self>(cpu, gobj, state, 0);
  // Written last, so these values replace whatever velocity the cleanup and the state change left.
  // Sideways and depth speed become zero and only the vertical part, at +4, carries the fighter's
  // own rise speed.
  store_f32(cpu, fp + f::self_vel, 0.0);
  store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, fp + f::attr_screw_rise));
  store_f32(cpu, fp + f::self_vel + 8, 0.0);
}

// The script variable starts at zero on entry, which selects ft_80083B68; once it is nonzero the
// collision goes to ftCo_AirCatchHit_Coll instead.
void ftCo_DamageScrew_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageScrew_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + f::script_var0) != 0)
    call_from<self, at::ftCo_AirCatchHit_Coll>(cpu, {gobj});
  else
    call_from<self, at::ft_80083B68>(cpu, {gobj});
}

// Rows must stay in ascending guest address order, which the assertion below enforces. Only the
// test at the top returns a value in r3.
constexpr game::Port kPorts[] = {
    {at::ftCo_800D2FA4, ftCo_800D2FA4, rt::return_kind::r3},
    {at::ftCo_800D3004, ftCo_800D3004, rt::return_kind::none},
    {at::ftCo_DamageScrew_Anim, sc::on_animation_end_framed<at::ftCo_DamageScrew_Anim, at::ftCo_800968C8, 32>,
     rt::return_kind::none},
    {at::ftCo_DamageScrew_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_DamageScrew_Phys, sc::forward<at::ftCo_DamageScrew_Phys, c::ft_80084DB0>, rt::return_kind::none},
    {at::ftCo_DamageScrew_Coll, ftCo_DamageScrew_Coll, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DamageScrew
