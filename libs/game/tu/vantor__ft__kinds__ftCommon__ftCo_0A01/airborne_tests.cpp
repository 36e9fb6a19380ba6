// Judgements of an airborne CPU player that is not rising, against its target
// point: whether it may go on approaching it, and whether it may climb to it.
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_compare.h"
#include "game/shared/straight_port_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/cpu_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/stage_line_filter.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace f = fighter;
namespace cpu_f = fighter_cpu;

constexpr u32 kAirborne = 1;
constexpr u32 vertical_speed = f::pos_delta + 4;  // f32, positive upwards
constexpr u32 coll_position = f::coll_data + coll_data::position;
constexpr u32 coll_last_position = f::coll_data + coll_data::last_position;
constexpr u32 coll_box_offset = f::coll_data + coll_data::ecb + 8;  // x, y of the box's bottom point
// Two groups of six bits, one for each facing; kAnyContact is both together.
constexpr u32 kFacingRightContacts = 0x3F, kFacingLeftContacts = 0xFC0, kAnyContact = 0xFFF;
constexpr u32 kLineOut = 16, kHitOut = 44, kOutC = 12, kOutD = 32;

}  // namespace

// Answers 1 or 0 in r3, and ftCo_800A9CB4 drifts on 0. The order matters: a contact on the facing
// side says yes before the floor crossing can say no.
void ftCo_800A3234(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const auto answer = [&](bool yes) { r.gpr[3] = yes ? 1 : 0; };
  const f64 vy = f32_at(cpu, fp + vertical_speed);
  // With this flag the speed alone decides: anything below 0.1 is a yes, even on the ground, and
  // none of the later tests run.
  if (flag(cpu, fp, cpu_f::rise_check_only)) return answer(fcmp_less(r, vy, ppc::single_to_double(0x3DCCCCCD)));
  // Zero vertical speed still passes; just a positive one counts as rising.
  if (rt::read32(cpu, fp + f::ground_or_air) != kAirborne || fcmp_greater(r, vy, 0.0) ||
      rt::read32(cpu, fp + f::motion_state_id) == 244)
    return answer(false);
  // A fighter of kind 14 larger than normal is refused until its frame count reaches 900.
  if (rt::read32(cpu, fp + f::kind) == 14 && fcmp_greater(r, f32_at(cpu, fp + f::scale), 1.0) &&
      i32(rt::read32(cpu, fp + cpu_f::frame_count)) < 900)
    return answer(false);
  // No approach while the target lies steeply below (beyond 75 degrees).
  const f64 dy = ppc::fsubs(f32_at(cpu, fp + cpu_f::target_y), f32_at(cpu, fp + f::cur_pos + 4));
  f64 dx = ppc::fsubs(f32_at(cpu, fp + cpu_f::target_x), f32_at(cpu, fp + f::cur_pos));
  // Dropping the sign makes the angle depend on steepness and not on the side the target is on.
  // With dx = 10, a dy of -40 is about -76 degrees and is refused, while -30 is about -72 and goes
  // on.
  if (fcmp_less(r, dx, 0.0)) dx = ppc::fneg(dx);
  call_with_singles<at::ftCo_800A3234, at::lb_8000D008>(cpu, {}, {dy, dx});
  if (fcmp_less(r, r.fpr[1].ps0, ppc::single_to_double(0xBFA78D36))) return answer(false);
  const bool faces_right = fcmp_greater(r, f32_at(cpu, fp + f::facing_dir), 0.0);
  const u32 contacts = rt::read32(cpu, fp + f::coll_contact_flags);
  if ((contacts & (faces_right ? kFacingRightContacts : kFacingLeftContacts)) != 0) return answer(true);
  // The last movement, as the collision box's bottom point made it.
  const f64 ox = f32_at(cpu, fp + coll_box_offset), oy = f32_at(cpu, fp + coll_box_offset + 4);
  const f64 x0 = ppc::fadds(f32_at(cpu, fp + coll_last_position), ox);
  const f64 y0 = ppc::fadds(f32_at(cpu, fp + coll_last_position + 4), oy);
  const f64 x1 = ppc::fadds(f32_at(cpu, fp + coll_position), ox);
  const f64 y1 = ppc::fadds(f32_at(cpu, fp + coll_position + 4), oy);
  const u32 sp = r.gpr[1];
  // Gives the slot a known value before the call; it is read back when the floor check reports a
  // hit.
  rt::write32(cpu, sp + kLineOut, 0xFFFFFFFF);
  const bool crossed =
      call_mpCheckFloor(cpu, x0, y0, x1, y1, sp + kHitOut, sp + kLineOut, sp + kOutC, sp + kOutD) != 0 &&
      !is_stage_line(cpu, rt::read32(cpu, sp + kLineOut));
  // A floor crossed during the last movement refuses the approach, unless is_stage_line accepts
  // its line.
  if (crossed) return answer(false);
  // Compares the bottom point's height before the last movement, not the current one.
  answer(fcmp_less(r, y0, f32_at(cpu, fp + cpu_f::target_y)));
}

// Answers in r3 like the test above, but looks at height alone and ignores the horizontal distance
// to the target.
void ftCo_800A3498(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const auto answer = [&](bool yes) { r.gpr[3] = yes ? 1 : 0; };
  const f64 vy = f32_at(cpu, fp + vertical_speed);
  if (flag(cpu, fp, cpu_f::no_climb_check) || rt::read32(cpu, fp + f::ground_or_air) != kAirborne ||
      fcmp_greater(r, vy, 0.0))
    return answer(false);
  // A contact on either side is enough here, whatever the facing.
  if ((rt::read32(cpu, fp + f::coll_contact_flags) & kAnyContact) != 0) return answer(true);
  // Kind 17 skips the height comparison and needs a truly negative speed; hovering at zero gives
  // no.
  if (rt::read32(cpu, fp + f::kind) == 17) return answer(fcmp_less(r, vy, 0.0));
  const f64 box_bottom = ppc::fadds(f32_at(cpu, fp + coll_position + 4), f32_at(cpu, fp + coll_box_offset + 4));
  // The target must lie more than a body height above the box's bottom: with the bottom at 10 and
  // a height of 12, it has to be above 22.
  answer(fcmp_greater(r, f32_at(cpu, fp + cpu_f::target_y), ppc::fadds(f32_at(cpu, fp + cpu_f::body_height), box_bottom)));
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
