// The aerial special-move test: a new B press picks the up, down, side or
// neutral special from the stick, with the side special's turn-around and
// the neutral special's reversal, and starts the kind's own entry for it.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_SpecialAir {
namespace {

namespace at {
constexpr u32 ftCo_SpecialAir_CheckInput = 0x8009665C;

constexpr u32 ftCommon_UpdateFacing = 0x8007D9FC;
}  // namespace at

// Per-kind entry tables, 33 words each (0: the kind has no such move).
namespace data {
constexpr u32 ftData_SpecialAirHi = 0x803C146C;
constexpr u32 ftData_SpecialAirLw = 0x803C14F0;
constexpr u32 ftData_SpecialAirS = 0x803C1574;
constexpr u32 ftData_SpecialAirN = 0x803C15F8;
}  // namespace data

namespace f = fighter;

constexpr u32 kB = 0x200;
// ftCommonData
constexpr u32 side_threshold = 0x218;
constexpr u32 vertical_threshold = 0x21C;
constexpr u32 turn_threshold = 0x220;
constexpr u32 reversal_window = 0x224;  // s32

void ftCo_SpecialAir_CheckInput(Cpu& cpu) {
  constexpr u32 self = at::ftCo_SpecialAir_CheckInput;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  r.gpr[3] = 0;
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kB) == 0) return;
  const u32 slot = 4 * rt::read32(cpu, fp + f::kind);
  const f64 y = f32_at(cpu, fp + f::lstick_y);
  u32 table;
  if (fcmp_greater_or_equal(r, y, ft_common_f32(cpu, vertical_threshold))) {
    table = data::ftData_SpecialAirHi;
    if (rt::read32(cpu, table + slot) == 0) return;
  } else if (fcmp_less_or_equal(r, y, ppc::fneg(ft_common_f32(cpu, vertical_threshold)))) {
    table = data::ftData_SpecialAirLw;
    if (rt::read32(cpu, table + slot) == 0) return;
  } else {
    const f64 x = f32_at(cpu, fp + f::lstick_x);
    const f64 abs_x = fcmp_less(r, x, 0.0) ? ppc::fneg(x) : x;
    if (fcmp_greater_or_equal(r, abs_x, ft_common_f32(cpu, side_threshold))) {
      table = data::ftData_SpecialAirS;
      if (rt::read32(cpu, table + slot) == 0) return;
      const f64 p = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir));
      if (fcmp_less(r, p, ppc::fneg(ft_common_f32(cpu, turn_threshold))))
        call_from<self, at::ftCommon_UpdateFacing>(cpu, {fp});
    } else {
      table = data::ftData_SpecialAirN;
      if (rt::read32(cpu, table + slot) == 0) return;
      // A neutral special soon after the stick crossed outward against the
      // facing comes out reversed.
      if (i32(rt::read8(cpu, fp + f::lstick_x_entry_age)) < i32(ft_common_word(cpu, reversal_window))) {
        const bool toward_plus = flag(cpu, fp, f::lstick_x_entry_positive);
        const f64 facing = f32_at(cpu, fp + f::facing_dir);
        bool reverse = false;
        if (fcmp_equal(r, facing, -1.0) && toward_plus)
          reverse = true;
        else if (fcmp_equal(r, f32_at(cpu, fp + f::facing_dir), 1.0) && !toward_plus)
          reverse = true;
        if (reverse) store_f32(cpu, fp + f::facing_dir, ppc::fneg(f32_at(cpu, fp + f::facing_dir)));
      }
    }
  }
  r.gpr[3] = gobj;
  call_pointer_from<self>(cpu, rt::read32(cpu, table + slot));
  set_flag(cpu, fp, f::ground_state_flag_e, true);
  r.gpr[3] = 1;
}

constexpr game::Port kPorts[] = {
    {at::ftCo_SpecialAir_CheckInput, ftCo_SpecialAir_CheckInput, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_SpecialAir
