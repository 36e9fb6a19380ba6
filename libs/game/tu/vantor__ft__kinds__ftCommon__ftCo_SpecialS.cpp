// The grounded side special: the input test the input update counts with,
// the check of the grounded states, and the entry that cuts the ground speed
// and starts the kind's own side special.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_SpecialS {
namespace {

namespace at {
// Guest addresses of this unit's ports, in the ascending order that kPorts repeats; the two after
// the gap are only called.
constexpr u32 ftCo_SpecialS_HasInput = 0x800964FC;
constexpr u32 ftCo_SpecialS_CheckInput = 0x80096540;
constexpr u32 doEnter = 0x800965DC;

constexpr u32 ftCommon_UpdateFacing = 0x8007D9FC;
constexpr u32 ft_GetGroundFrictionMultiplier = 0x80084A40;
}  // namespace at

namespace data {
constexpr u32 ftData_SpecialS = 0x803C13E8;  // 33 words by kind, 0: none
}  // namespace data

namespace f = fighter;

constexpr u32 kB = 0x200;
constexpr u32 attr_speed_kept = 0x01C8;  // f32, FighterAttributes+0xB8
// ftCommonData
constexpr u32 side_threshold = 0x218;
constexpr u32 turn_threshold = 0x220;

// The tables are indexed by kind in 4-byte words, so kind 2 reads 0x803C13F0. The kind is not
// range-checked and must be below 33.
u32 entry_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, data::ftData_SpecialS + 4 * rt::read32(cpu, fp + f::kind)); }

// Expects the fighter record itself in r3, unlike the check and the entry below, which take the
// GObj.
void ftCo_SpecialS_HasInput(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kB) == 0) {
    r.gpr[3] = 0;
    return;
  }
  const f64 x = f32_at(cpu, fp + f::lstick_x);
  const f64 abs_x = fcmp_less(r, x, 0.0) ? ppc::fneg(x) : x;
  // The threshold itself counts as a side input: with 0.6, a stick at -0.6 passes and one at 0.59
  // does not.
  r.gpr[3] = fcmp_less_or_equal(r, ft_common_f32(cpu, side_threshold), abs_x) ? 1 : 0;
}

// Tests neither button nor stick threshold itself; it relies on special_s_input_age being 0 and on
// the kind having an entry. That second test also guards doEnter, which calls the pointer without
// looking.
void ftCo_SpecialS_CheckInput(Cpu& cpu) {
  constexpr u32 self = at::ftCo_SpecialS_CheckInput;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (entry_of(cpu, fp) == 0 || rt::read8(cpu, fp + f::special_s_input_age) != 0) {
    r.gpr[3] = 0;
    return;
  }
  // The product is negative when the stick points against the facing. With a threshold of 0.3,
  // stick -0.8 and facing 1 give -0.8, which is below -0.3, so the fighter turns; a product of
  // exactly -0.3 does not turn it.
  const f64 p = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir));
  if (fcmp_less(r, p, ppc::fneg(ft_common_f32(cpu, turn_threshold))))
    call_from<self, at::ftCommon_UpdateFacing>(cpu, {fp});
  // Comes after the turn, so the kind's own function starts with the updated facing.
  call_from<self, at::doEnter>(cpu, {gobj});
  r.gpr[3] = 1;
}

void doEnter(Cpu& cpu) {
  constexpr u32 self = at::doEnter;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The share of the speed to lose, before friction scales it. At speed 2 with 0.25 kept, k is
  // 1.5.
  const f64 k = ppc::fmuls(f32_at(cpu, fp + f::ground_vel), ppc::fsubs(1.0, f32_at(cpu, fp + attr_speed_kept)));
  call_from<self, at::ft_GetGroundFrictionMultiplier>(cpu, {fp});
  // The multiplier comes back in f1, so it is taken before another call can overwrite the
  // register.
  const f64 m = r.fpr[1].ps0;
  // Computes speed - k * m. Continuing with speed 2 and k 1.5, a multiplier of 1 leaves 0.5 and a
  // multiplier of 0.5 leaves 1.25.
  store_f32(cpu, fp + f::ground_vel, ppc::fmadds(ppc::fneg(k), m, f32_at(cpu, fp + f::ground_vel)));
  // The pointer call takes no argument list, so r3 has to be loaded by hand, after the friction
  // call that used it for the record.
  r.gpr[3] = gobj;
  call_pointer_from<self>(cpu, entry_of(cpu, fp));
}

constexpr game::Port kPorts[] = {
    {at::ftCo_SpecialS_HasInput, ftCo_SpecialS_HasInput, rt::return_kind::r3},
    {at::ftCo_SpecialS_CheckInput, ftCo_SpecialS_CheckInput, rt::return_kind::r3},
    {at::doEnter, doEnter, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_SpecialS
