// The staff roll's per-frame proc: its frame and saved registers, the order
// of its phases, the cursor that follows the main stick and its scaling to
// the view plane of the entries.
#include "game/shared/data_square_root.h"
#include "game/shared/fpr_value.h"
#include "game/shared/kept_fprs.h"
#include "game/shared/saved_registers.h"
#include "game/tu/vantor__gm__gmstaffroll/roll_steps.h"

namespace korv::game::tu::u_vantor_gm_gmstaffroll {

namespace roll {

namespace {

constexpr u32 kPadSize = 68;
constexpr u32 kStickX = 0x18, kStickY = 0x19;
constexpr i32 kDeadZone = 4;
constexpr u32 kTranslateX = 0x38, kTranslateY = 0x3C;

// Shifts the value toward zero instead of only cutting off the middle, so the result starts from 1
// just outside the zone with no jump: 5 gives 1, 10 gives 6, -10 gives -6, and -4 to 4 give 0.
i32 past_dead_zone(i32 s) {
  if (s > kDeadZone) return s - kDeadZone;
  if (s < -kDeadZone) return s + kDeadZone;
  return 0;
}

// K tells the two calls of the port look-up apart. The port is fetched again for each axis, and
// the stick byte is signed, hence the i8 cast before the dead zone.
template <u32 K>
i32 stick(Roll& r, u32 axis) {
  const u32 port = call_from<self, at::gm_801BF010, K>(r.cpu);
  return past_dead_zone(i8(rt::read8(r.cpu, at::TUL_PadCopyStatus + kPadSize * port + axis)));
}

f64 rooted(Roll& r, f64 q, u32 scratch) {
  return data_sqrtf_to_slot<at::zero, at::sqrt_half, at::sqrt_three>(r.cpu, q, r.sp + scratch);
}

}  // namespace

// Leaves the unscaled position in gm_804D6804 and cursor_y. The joint takes it from there, and
// scale_cursor later overwrites it in place, so the joint has to be moved first.
void cursor(Roll& r) {
  Cpu& cpu = r.cpu;
  find_joint_of<0>(r, r.root, slot::cursor_joint, 7);
  const i32 stick_x = stick<0>(r, kStickX);
  f64 x = signed_single(r, u32(stick_x), double_constant(cpu, at::signed_bias));
  set_fpr(cpu.regs, 29, x);
  const i32 stick_y = stick<1>(r, kStickY);
  f64 y = signed_single(r, u32(stick_y), double_constant(cpu, at::signed_bias));
  // The root of the biased square stands in for the magnitude of x. The sign comes from x itself
  // in the product below, so squaring does not lose the direction.
  const f64 x_length = rooted(r, ppc::fmadds(x, x, constant(cpu, at::square_bias)), slot::root_x);
  const f64 y_square = ppc::fmadds(y, y, constant(cpu, at::square_bias));
  x = ppc::fmuls(x, ppc::fmuls(constant(cpu, at::stick_scale), x_length));
  set_fpr(cpu.regs, 29, x);
  const f64 y_length = rooted(r, y_square, slot::root_y);
  y = ppc::fmuls(y, ppc::fmuls(constant(cpu, at::stick_scale), y_length));
  // Only y is limited; a NaN passes both limits.
  if (y < constant(cpu, at::cursor_y_low)) y = constant(cpu, at::cursor_y_low);
  if (y > constant(cpu, at::cursor_y_high)) y = constant(cpu, at::cursor_y_high);
  store_f32(cpu, at::gm_804D6804, x);
  store_f32(cpu, at::cursor_y, y);
  cpu.regs.gpr[16] = at::cursor_y;

  // The cursor joint follows the unscaled values.
  cpu.regs.gpr[15] = rt::read32(cpu, r.sp + slot::cursor_joint);
  set_fpr(cpu.regs, 25, f32_at(cpu, at::gm_804D6804));
  set_joint_single<self, 0, 0>(cpu, kJointTexts, cpu.regs.gpr[15], kTranslateX, cpu.regs.fpr[25].ps0, 932);
  cpu.regs.gpr[15] = rt::read32(cpu, r.sp + slot::cursor_joint);
  set_fpr(cpu.regs, 25, f32_at(cpu, at::cursor_y));
  set_joint_single<self, 1, 2>(cpu, kJointTexts, cpu.regs.gpr[15], kTranslateY, cpu.regs.fpr[25].ps0, 947);
}

// Multiplies the stored position in place, so it may run only once after each cursor call; a
// second run would scale it again.
void scale_cursor(Roll& r) {
  Cpu& cpu = r.cpu;
  const f64 scale = constant(cpu, at::cursor_scale);
  store_f32(cpu, at::gm_804D6804, ppc::fmuls(f32_at(cpu, at::gm_804D6804), scale));
  store_f32(cpu, at::cursor_y, ppc::fmuls(f32_at(cpu, at::cursor_y), scale));
  call_from<self, at::TUL_CObjGetFov>(cpu, {rt::read32(cpu, at::gm_804D6830)});
  // The field of view comes back in f1, and the scaled angle goes to tanf in the same register, so
  // nothing may touch f1 between these steps.
  set_fpr(cpu.regs, 1, ppc::frsp(ppc::fmul(double_constant(cpu, at::fov_factor), cpu.regs.fpr[1].ps0)));
  call_from<self, at::tanf>(cpu);
  const f64 s = ppc::frsp(ppc::fmul(double_constant(cpu, at::view_scale), cpu.regs.fpr[1].ps0));
  // In the units of the projected corners: divided by the view depth.
  store_f32(cpu, at::gm_804D6804, ppc::fmuls(f32_at(cpu, at::gm_804D6804), s));
  store_f32(cpu, at::cursor_y, ppc::fmuls(f32_at(cpu, at::cursor_y), s));
}

}  // namespace roll

void fn_801AB200(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 336);
  KeptFprs kept_fprs(cpu, 25, 328);
  KeptGprs kept(cpu, 14, 208);
  cpu.regs.gpr[31] = at::gm_803DBFD8;
  cpu.regs.gpr[28] = rt::read32(cpu, cpu.regs.gpr[3] + kGObjObject);
  cpu.regs.gpr[25] = at::gm_80480D58;
  // r1 is read after frame_enter, so every slot offset counts from the new frame. The conversion
  // slot takes bytes 200 to 207, right below the saved general registers at 208.
  roll::Roll r{cpu, cpu.regs.gpr[1], cpu.regs.gpr[28]};
  roll::cursor(r);
  // Mirrors the default of r.target; hit_test replaces both when an entry holds the cursor.
  cpu.regs.gpr[30] = roll::kNone;
  // The reset has to come before hit_test, or it would wipe the hover colour just painted. Scaling
  // also comes first because the projected corners are in view plane units.
  roll::reset_colours(r);
  roll::scale_cursor(r);
  // From kFinishFrame on no test runs, so the target stays kNone for the later phases.
  if (i32(rt::read32(cpu, at::gm_804D6814)) < kFinishFrame) roll::hit_test(r);
  roll::buttons(r);
  roll::advance(r);
  roll::speed_and_pause(r);
}

}  // namespace korv::game::tu::u_vantor_gm_gmstaffroll
