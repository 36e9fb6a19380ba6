// The CPU player's steering of the object a kind-19 fighter guides through
// the air: up or down toward the opponent nearest to it, or a stop once it
// is past or on that opponent.
#include "game/block.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/cpu_command_sequences.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__ftcpuattack/addresses.h"
#include "game/tu/vantor__ft__ftcpuattack/constants.h"
#include "game/tu/vantor__ft__ftcpuattack/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

namespace {

namespace f = fighter;
namespace ccs = cpu_command_sequences;

constexpr u32 kNear = 0x804D8AE8;   // double
constexpr u32 kAbove = 0x804D8A2C;  // single
constexpr u32 kAssertFile = 0x804D3B74;
constexpr u32 kAssertLine = 979;
constexpr u32 kAssertText = 0x804D3B7C;

constexpr u32 gobj_joint = 0x28;
constexpr u32 joint_translation = 0x38;
constexpr u32 kObjectPosition = 0x14;  // frame slot of the copied translation

constexpr u32 kStickUp = 0x7F;
constexpr u32 kStickDown = 0x81;

// Flips the sign of values below the bound. With a bound of zero this is the absolute value; one
// caller passes another constant, so it can't simply be replaced by fabs.
f64 magnitude(rt::Regs& r, f64 v, f64 bound) { return fcmp_less(r, v, bound) ? ppc::fneg(v) : v; }

}  // namespace

void ftCo_800B9504(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B9504;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const SavedFrame saved = enter_frame_saving_each(cpu, 56, 30);
  // Registers 30 and 31 are overwritten below, so each way out has to go through this to restore
  // them and the stack.
  const auto leave = [&] { leave_saved_frame(cpu, saved); };
  r.gpr[30] = fp;
  const u32 object = word(cpu, fp + f::x222C);
  r.gpr[31] = object;
  if (object == 0) {
    call_from<self, at::ftCo_800A0C8C, 0>(cpu, {fp});
    return leave();
  }
  // The joint is read again after the check, because the assert call may stand between the two
  // reads.
  if (word(cpu, object + gobj_joint) == 0) call_from<self, at::__assert>(cpu, {kAssertFile, kAssertLine, kAssertText});
  const u32 joint = word(cpu, object + gobj_joint);
  const u32 p = r.gpr[1] + kObjectPosition;
  const u32 px_word = word(cpu, joint + joint_translation);
  const u32 py_word = word(cpu, joint + joint_translation + 4);
  // The position is copied as raw words, which keeps its bits unchanged, into a frame slot whose
  // address the target search takes. The search therefore starts from the object and not from the
  // fighter.
  set_word(cpu, p, px_word);
  set_word(cpu, p + 4, py_word);
  set_word(cpu, p + 8, word(cpu, joint + joint_translation + 8));
  const u32 target = call_from<self, at::ftCo_800A4E8C>(cpu, {fp, p});
  if (target == 0) {
    ccs::CallSites sites;
    sites.end_script = 1;
    ccs::cpu_drop_target<self>(cpu, sites, fp);
    return leave();
  }
  const f64 sign = sda2_f32(cpu, k::zero);
  const f64 near = sda2_f64(cpu, kNear);
  const f64 own_x = f32_at(cpu, fp + f::cur_pos);
  const f64 px = f32_at(cpu, p);
  const f64 py = f32_at(cpu, p + 4);
  const f64 tx = f32_at(cpu, target + f::cur_pos);
  const f64 ty = f32_at(cpu, target + f::cur_pos + 4);
  const f64 to_target = magnitude(r, ppc::fsubs(tx, own_x), sign);
  const f64 to_object = magnitude(r, ppc::fsubs(px, own_x), sign);
  // Both distances are horizontal and measured from the fighter without their sign. With the
  // fighter at 0, the target at 50 and the object at 60, the object is past the target and stops.
  bool stop = fcmp_greater(r, to_object, to_target);
  if (!stop && fcmp_less(r, magnitude(r, ppc::fsubs(px, tx), sign), near)) {
    // The height is measured from a point one near distance above the target's y, so the object
    // counts as on the target when its y lies strictly between ty and ty plus twice that distance.
    const f64 height = magnitude(r, ppc::fsub(ppc::fadd(near, ty), py), sda2_f64(cpu, k::facing_threshold));
    stop = fcmp_less(r, height, near);
  }
  if (stop) {
    // Stopping lets go of B, centres both stick axes and waits one step before the end command, so
    // no input from an earlier script stays held.
    call_from<self, at::ftCo_800B463C, 0>(cpu, {fp, ccs::cmd::release_b});
    call_from<self, at::ftCo_800B46B8, 0>(cpu, {fp, ccs::cmd::stick_x, 0});
    call_from<self, at::ftCo_800B46B8, 1>(cpu, {fp, ccs::cmd::stick_y, 0});
    call_from<self, at::ftCo_800B46B8, 2>(cpu, {fp, ccs::cmd::wait, 1});
    call_from<self, at::ftCo_800B463C, 1>(cpu, {fp, ccs::cmd::end});
    return leave();
  }
  // Only the vertical axis is steered. The aim is a fixed height above the target's y, and an
  // object exactly at that height is sent down.
  if (fcmp_greater(r, ppc::fadds(sda2_f32(cpu, kAbove), ty), py))
    call_from<self, at::ftCo_800B46B8, 3>(cpu, {fp, ccs::cmd::stick_y, kStickUp});
  else
    call_from<self, at::ftCo_800B46B8, 4>(cpu, {fp, ccs::cmd::stick_y, kStickDown});
  call_from<self, at::ftCo_800B463C, 2>(cpu, {fp, ccs::cmd::end});
  leave();
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
