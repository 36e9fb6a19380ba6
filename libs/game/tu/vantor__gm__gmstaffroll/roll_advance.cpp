// The staff roll's advance: the meter and its needle, the overlay's joint
// animations, the roll counter stepped by the speed, the finish (the panel
// removed, the result line with the number of entries hit), the fade of the
// volume, the closing flash, and the marker at the last panel's column.
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gm__gmstaffroll/roll_steps.h"

namespace korv::game::tu::u_vantor_gm_gmstaffroll::roll {

namespace {

constexpr u32 kFirstChild = 0x10;
constexpr u32 kTranslateX = 0x38, kTranslateY = 0x3C;
constexpr u32 kRotateZ = 2;
constexpr u32 kTextShown = 0x49;
constexpr u32 kFlashFrames = 60;

void move_meter(Roll& r) {
  Cpu& cpu = r.cpu;
  store_f32(cpu, at::gm_804D6828, ppc::fsubs(f32_at(cpu, at::gm_804D6828), constant(cpu, at::meter_decay)));
  if (fcmp_less(cpu.regs, f32_at(cpu, at::gm_804D6828), constant(cpu, at::zero)))
    store_f32(cpu, at::gm_804D6828, constant(cpu, at::zero));
  const f64 rising = ppc::fadds(constant(cpu, at::meter_rise), f32_at(cpu, at::gm_804D6824));
  const f64 target = f32_at(cpu, at::gm_804D6828);
  store_f32(cpu, at::gm_804D6824, fcmp_less(cpu.regs, rising, target) ? rising : target);

  r.anchor = overlay_joint<6>(r, slot::joint, 24);
  cpu.regs.gpr[14] = r.anchor;
  const f64 angle =
      ppc::frsp(ppc::fsub(ppc::fneg(f32_at(cpu, at::gm_804D6824)), double_constant(cpu, at::needle_offset)));
  set_fpr(cpu.regs, 25, angle);
  set_joint_euler<self, 2, 4>(cpu, kJointTexts, r.anchor, kRotateZ, angle, 681);
}

void show_result(Roll& r) {
  Cpu& cpu = r.cpu;
  rt::write32(cpu, r.sp + slot::result_colour, rt::read32(cpu, sda2_address(cpu, at::gm_804DAAEC)));
  // The guest walks the slots in r16, counts in r17 and stores the zero of
  // r14; r18 is the hit count to come. Its callees see them.
  cpu.regs.gpr[14] = 0;
  cpu.regs.gpr[18] = 0;
  for (u32 i = 0; i < 6; ++i) {
    cpu.regs.gpr[16] = at::gm_80480D58 + 4 * i;
    cpu.regs.gpr[17] = i;
    // A 0 text is ignored by the callee.
    call_from<self, at::TUL_SisLib_803A5CC4, 1>(cpu, {rt::read32(cpu, at::gm_80480D58 + 4 * i)});
    rt::write32(cpu, at::gm_80480D58 + 4 * i, 0);
  }
  cpu.regs.gpr[16] = at::gm_80480D58 + 24;
  cpu.regs.gpr[17] = 6;
  rt::write32(cpu, at::gm_804D6810, 0);
  const u32 text = call_from<self, at::TUL_SisLib_803A6754>(cpu, {0, 0});
  rt::write32(cpu, at::gm_804D680C, text);
  rt::write8(cpu, text + kTextShown, 1);
  store_f32(cpu, text + 0, constant(cpu, at::result_x));
  store_f32(cpu, text + 4, constant(cpu, at::result_y));
  store_f32(cpu, text + 8, constant(cpu, at::result_z));

  u32 hit = 0;
  const u32 table = rt::read32(cpu, at::staffInfo);
  for (u32 n = 0; n < credit::kCount; ++n)
    if (i32(rt::read32(cpu, table + info::kSize * n + info::hits)) >= 1) ++hit;
  cpu.regs.gpr[18] = hit;
  cpu.regs.gpr[14] = 176;
  set_fpr(cpu.regs, 1, constant(cpu, at::zero));
  set_fpr(cpu.regs, 2, constant(cpu, at::zero));
  set_args(cpu, {text, at::result_format, hit});
  cpu.regs.cr |= rt::cr_bit(6);
  call_guest_at_bl_or_last<self, at::TUL_SisLib_803A6B98>(cpu);
  const u32 line = cpu.regs.gpr[3];
  rt::write32(cpu, r.sp + slot::result_colour_copy, rt::read32(cpu, r.sp + slot::result_colour));
  call_from<self, at::TUL_SisLib_803A74F0>(cpu, {text, line, r.sp + slot::result_colour_copy});
}

void finish(Roll& r) {
  Cpu& cpu = r.cpu;
  show_result(r);
  r.anchor = rt::read32(cpu, rt::read32(cpu, r.sp + slot::joint_28) + kFirstChild);
  cpu.regs.gpr[14] = r.anchor;
  set_joint_single<self, 3, 7>(cpu, kJointTexts, r.anchor, kTranslateY, constant(cpu, at::finish_drop), 947);
  r.anchor = rt::read32(cpu, rt::read32(cpu, r.sp + slot::joint_26) + kFirstChild);
  cpu.regs.gpr[14] = r.anchor;
  set_joint_single<self, 4, 9>(cpu, kJointTexts, r.anchor, kTranslateY, constant(cpu, at::finish_drop), 947);
  rt::write32(cpu, at::gm_804D681C, 1);
}

void step_roll(Roll& r) {
  Cpu& cpu = r.cpu;
  i32 speed = 0;
  for (i32 k = 0;; ++k) {
    speed = i32(rt::read32(cpu, at::gm_804D681C));
    if (k >= speed) break;
    cpu.regs.gpr[14] = u32(k);
    call_from<self, at::TUL_JObjAnimAll, 1>(cpu, {overlay_joint<9>(r, slot::joint, 2)});
    call_from<self, at::TUL_JObjAnimAll, 2>(cpu, {overlay_joint<10>(r, slot::joint, 20)});
  }
  const i32 count = i32(rt::read32(cpu, at::gm_804D6814)) + speed;
  rt::write32(cpu, at::gm_804D6814, u32(count));
  if (count >= kFinishFrame && rt::read32(cpu, at::gm_804D680C) == 0) finish(r);
  if (i32(rt::read32(cpu, at::gm_804D6814)) >= kFadeFrame) call_from<self, at::lbAudioAx_80028B6C>(cpu);
  if (i32(rt::read32(cpu, at::gm_804D6814)) == kFlashFrame) {
    const u32 from = rt::read32(cpu, at::gm_804D6848) != 0 ? at::gm_804D42BC : at::gm_804D42B8;
    call_from<self, at::lbBgFlash_800206D4, 0>(cpu, {from, at::gm_804D42C0, kFlashFrames});
    call_from<self, at::lbAudioAx_80023694>(cpu);
  }
}

// The marker joint at the x offset of the last panel's column; the setter
// keeps its dirty test in r4 and the flags in r5.
void place_marker(Roll& r) {
  Cpu& cpu = r.cpu;
  const f64 x = f32_at(cpu, at::gm_803DBFD8_extra + 4 * rt::read32(cpu, at::gm_804D6810));
  set_fpr(cpu.regs, 25, x);
  if (rt::read32(cpu, r.sp + slot::joint_28) == 0)
    call_from<self, at::__assert, 11>(cpu, {at::joint_header_file, 932, at::joint_expression});
  store_f32(cpu, rt::read32(cpu, r.sp + slot::joint_28) + kTranslateX, x);
  const u32 joint = rt::read32(cpu, r.sp + slot::joint_28);
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty) return;
  const u32 flags = rt::read32(cpu, joint + tul_jobj::flags);
  const bool dirty = !(flags & tul_jobj::JObjFlagFixedMtx) && (flags & tul_jobj::JObjFlagMtxDirty);
  cpu.regs.gpr[5] = flags;
  cpu.regs.gpr[4] = dirty ? 1 : 0;
  if (!dirty) call_from<self, at::TUL_JObjSetMtxDirtySub, 5>(cpu, {joint});
}

}  // namespace

void advance(Roll& r) {
  Cpu& cpu = r.cpu;
  move_meter(r);
  call_from<self, at::TUL_JObjAnimAll, 0>(cpu, {overlay_joint<7>(r, slot::joint, 5)});
  set_args(cpu, {r.root, r.sp + slot::joint_28, 28, 26, kNone});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<self, at::lb_80011E24, 8>(cpu);
  if (rt::read32(cpu, at::gm_804D6818) == 0) step_roll(r);
  place_marker(r);
}

}  // namespace korv::game::tu::u_vantor_gm_gmstaffroll::roll
