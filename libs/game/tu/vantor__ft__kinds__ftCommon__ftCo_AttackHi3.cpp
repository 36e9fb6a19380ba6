// The up tilt: its stick test, the upward item throw in its place, and its
// entry.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackHi3 {
namespace {

namespace at {
// Each address serves twice: as the key under which kPorts registers a function, and as the Self
// argument that names the caller in call_from.
constexpr u32 ftCo_AttackHi3_CheckInput = 0x8008B980;
constexpr u32 doEnter = 0x8008BA38;
constexpr u32 ftCo_AttackHi3_Anim = 0x8008BA98;
constexpr u32 ftCo_AttackHi3_IASA = 0x8008BAD4;
constexpr u32 ftCo_AttackHi3_Phys = 0x8008BB04;
constexpr u32 ftCo_AttackHi3_Coll = 0x8008BB24;

constexpr u32 ftCo_GetLStickAngle = 0x8007D964;
constexpr u32 ftCo_80094E54 = 0x80094E54;
constexpr u32 ftCo_800957F4 = 0x800957F4;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kA = 0x100;
constexpr u32 kUpTilt = 56;
constexpr u32 kThrowState = 96;
// ftCommonData
constexpr u32 angle_limit = 0x20;
// An offset, not a limit: ft_common_f32 reads the value behind it at each check.
constexpr u32 min_stick_y = 0xAC;

void ftCo_AttackHi3_CheckInput(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AttackHi3_CheckInput;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // With gobj already copied out, r3 is set to 0 here so that the two early returns below report
  // no attack.
  r.gpr[3] = 0;
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kA) == 0) return;
  // The bound is inclusive: a stick exactly at the minimum goes on to the angle test.
  if (!fcmp_greater_or_equal(r, f32_at(cpu, fp + f::lstick_y), ft_common_f32(cpu, min_stick_y))) return;
  call_from<self, at::ftCo_GetLStickAngle>(cpu, {fp});
  // The angle comes back in f1 and must exceed the limit strictly, so with a limit of 0.8 an angle
  // of 0.8 is refused. r3 is cleared again because the angle call reuses it.
  if (!fcmp_greater(r, r.fpr[1].ps0, ft_common_f32(cpu, angle_limit))) {
    r.gpr[3] = 0;
    return;
  }
  // ftCo_80094E54 is asked only while an item is held. If it answers 0, the item stays in hand and
  // the tilt starts as usual.
  if (rt::read32(cpu, fp + f::held_item) != 0 && call_from<self, at::ftCo_80094E54>(cpu, {fp}) != 0)
    call_from<self, at::ftCo_800957F4>(cpu, {gobj, kThrowState});
  else
    call_from<self, at::doEnter>(cpu, {gobj});
  // Both outcomes report 1, whatever the called entry did.
  r.gpr[3] = 1;
}

// Only the input check hands a result back in r3; the other entries are registered as returning
// nothing.
constexpr game::Port kPorts[] = {
    {at::ftCo_AttackHi3_CheckInput, ftCo_AttackHi3_CheckInput, rt::return_kind::r3},
    {at::doEnter, sc::enter_attack<at::doEnter, kUpTilt, 32>, rt::return_kind::none},
    {at::ftCo_AttackHi3_Anim, sc::on_animation_end<at::ftCo_AttackHi3_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_AttackHi3_IASA, sc::when_interruptible<at::ftCo_AttackHi3_IASA>, rt::return_kind::none},
    {at::ftCo_AttackHi3_Phys, sc::forward<at::ftCo_AttackHi3_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_AttackHi3_Coll, sc::forward<at::ftCo_AttackHi3_Coll, c::ft_80084104>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AttackHi3
