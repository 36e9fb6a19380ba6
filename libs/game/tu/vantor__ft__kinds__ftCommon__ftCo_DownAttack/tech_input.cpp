// The tech input: L or R pressed within the window before the contact, and
// not right after an earlier press; never while holding the hammer.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_DownAttack/tech_input.h"

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DownAttack {

namespace {

namespace at {
constexpr u32 ftCo_800986B0 = 0x800986B0;
constexpr u32 ftCo_8009872C = 0x8009872C;

constexpr u32 ftCo_800987D0 = 0x800987D0;
constexpr u32 ftCo_800C5240 = 0x800C5240;
}  // namespace at

namespace f = fighter;

// ftCommonData
constexpr u32 least_press_gap = 0x1C;  // s32
// An f32, unlike the gap above, which is read as a whole word.
constexpr u32 tech_window = 0x250;

// The test shared by both ports. Self is the address of the port that runs it, so the calls and
// the conversion inside are made on that port's behalf.
template <u32 Self>
bool tech_input(Cpu& cpu, u32 gobj) {
  // Asked first: a nonzero answer refuses the tech before any press is looked at.
  if (call_from<Self, at::ftCo_800C5240>(cpu, {gobj}) != 0) return false;
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 since = ppc::frsp(int_to_float<Self>(cpu, 0, rt::read8(cpu, fp + f::lr_press_age), false));
  // Strictly inside the window: with a window of 20, ages 0 to 19 pass and 20 fails.
  if (!fcmp_greater(cpu.regs, ft_common_f32(cpu, tech_window), since)) return false;
  // The interval is a byte from 0 to 255, compared as a signed number with the setting. An
  // interval equal to the setting is long enough.
  return i32(rt::read8(cpu, fp + f::lr_press_interval)) >= i32(ft_common_word(cpu, least_press_gap));
}

}  // namespace

// Answers the question alone and leaves the fighter's state to the caller.
void ftCo_800986B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = tech_input<at::ftCo_800986B0>(cpu, cpu.regs.gpr[3]) ? 1 : 0;
}

// Does the test and acts on it: on success it calls the tech entry and then reports 1. The result
// is written last because the call uses r3 for its own argument.
void ftCo_8009872C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009872C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  if (!tech_input<self>(cpu, gobj)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_800987D0>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_DownAttack
