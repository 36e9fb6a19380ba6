// The developer trophy viewer's edits of the shown model: with X held the
// second joint turns and the camera zooms; with A held the second joint
// moves in the plane the camera's pitch chooses; with B held the joints
// are scaled. Each edit is reported to the trophy's developer parameters.
#include "game/tu/vantor__ty__toy/second_viewer_blocks.h"

namespace korv::game::tu::u_vantor_ty_toy::second_viewer {
namespace {

constexpr u32 kLeft = 0x0001, kRight = 0x0002, kDown = 0x0004, kUp = 0x0008;
constexpr u32 kA = 0x0100, kB = 0x0200, kX = 0x0400;

// Joint assertion lines, by operation.
constexpr u32 kLineTurnCheck = 1041, kLineTurnRead = 730;
constexpr u32 kLineScaleX = 1065, kLineScaleY = 1077, kLineScaleZ = 1089, kLineReadScaleX = 875;
constexpr u32 kLineMoveX = 1102, kLineMoveY = 1114, kLineMoveZ = 1126;
constexpr u32 kLineReadX = 993, kLineReadY = 1006, kLineReadZ = 1019;

// Developer parameter indices.
constexpr u32 kParamX = 0, kParamY = 1, kParamZ = 2, kParamScale = 3, kParamThirdScale = 4, kParamTurn = 5;

// Frame words in which a stick value loses its sign.
constexpr u32 kFlatXScratch = 480, kFlatZScratch = 476, kUprightXScratch = 472, kUprightYScratch = 468;

// |value| as the guest takes it, through a frame word with its sign bit
// cleared, against the edits' stick threshold: strictly greater passes.
bool magnitude_passes(Blocks& b, u32 value, u32 slot) {
  Cpu& cpu = b.cpu;
  const u32 word_at = b.g(1) + slot;
  b.stfs(value, word_at);
  b.lfs_k(0, at::dead_scale);
  b.g(0) = rt::read32(cpu, word_at) & 0x7FFFFFFF;
  rt::write32(cpu, word_at, b.g(0));
  b.lfs(1, word_at);
  return b.greater(b.F(1), b.F(0));
}

// A D-pad step of the A-held phase: the poll of the held word, and the
// fixed value in place of the stick's.
void dpad_step(Blocks& b, u32 second_port_block, u32 mask, u32 reg, u32 constant) {
  b.poll(kPadHeld, second_port_block);
  if (b.polled(mask)) {
    b.lfs_k(reg, constant);
    b.hold_off_input();
  }
}

// After a scale step, the poll for the step's D-pad direction: held, it
// holds input off.
u32 hold_if_held(Blocks& b, u32 second_port_block, u32 mask) {
  b.poll(kPadHeld, second_port_block);
  if (b.polled(mask)) b.hold_off_input();
  return kTail;
}

// The first and third joints' scale x and z by one step (the right and
// left steps), from the first set check at `check`.
u32 scale_outer_joints(Blocks& b, u32 check, u32 constant, u32 report_check) {
  u32 pc = b.check_joint(23, kLineScaleX, check + 0x18);
  pc = b.step_by_constant(23, kScaleX, constant, pc);
  pc = b.check_joint(23, kLineScaleZ, pc + 0x18);
  pc = b.step_by_constant(23, kScaleZ, constant, pc);
  b.g(31) = rt::read32(b.cpu, b.g(22) + kJointNext);
  pc = b.check_joint(31, kLineScaleX, pc + 0x1C);
  pc = b.step_by_constant(31, kScaleX, constant, pc);
  pc = b.check_joint(31, kLineScaleZ, pc + 0x18);
  pc = b.step_by_constant(31, kScaleZ, constant, pc);
  return b.report(31, kScaleX, kParamThirdScale, report_check, kLineReadScaleX);
}

// The second joint's scale x, y and z by one step (the up and down steps).
u32 scale_second_joint(Blocks& b, u32 check, u32 constant, u32 report_check) {
  u32 pc = b.check_joint(22, kLineScaleX, check + 0x18);
  pc = b.step_by_constant(22, kScaleX, constant, pc);
  pc = b.check_joint(22, kLineScaleY, pc + 0x18);
  pc = b.step_by_constant(22, kScaleY, constant, pc);
  pc = b.check_joint(22, kLineScaleZ, pc + 0x18);
  pc = b.step_by_constant(22, kScaleZ, constant, pc);
  return b.report(22, kScaleX, kParamScale, report_check, kLineReadScaleX);
}

// A move step's value: the move length times the result of the call just
// made, then the check of the second joint.
u32 move_value(Blocks& b, u32 reg, u32 line, u32 step_block) {
  b.lfs_k(0, at::spin_step);
  ppc::cmplw(b.r, 0, b.g(22), 0);
  b.set(reg, ppc::fmuls(b.F(0), b.F(1)));
  return b.g(22) == 0 ? b.assert_line(line, step_block) : step_block;
}

}  // namespace

u32 edit_blocks(Blocks& b, u32 pc) {
  Cpu& cpu = b.cpu;
  auto& g = b.r.gpr;
  switch (pc) {
    // X held: D-pad right or left turn by a fixed step, else the stick.
    case 0x8030BDD8:
      b.poll(kPadHeld, 0x8030BE04);
      if (!b.polled(kX)) return 0x8030C0D4;
      b.poll(kPadHeld, 0x8030BEA0);
      if (b.polled(kRight)) {
        b.lfs_k(30, at::spin_step);
        b.hold_off_input();
      }
      b.poll(kPadHeld, 0x8030BF48);
      if (b.polled(kLeft)) {
        b.lfs_k(30, at::edit_step_down);
        b.hold_off_input();
      }
      return b.check_joint(22, kLineTurnCheck, 0x8030BFDC);
    case 0x8030BFDC:
      b.lfs_k(1, at::turn_rate);
      b.lfs(0, g[22] + kRotateY);
      b.set(0, ppc::fmadds(b.F(1), b.F(30), b.F(0)));
      b.stfs(0, g[22] + kRotateY);
      b.mark_joint(22, 0x8030BFDC, 0x1C);
      return b.check_joint(22, kLineTurnRead, 0x8030C058);
    case 0x8030C058:
      b.lfs(1, g[22] + kRotateY);
      g[4] = kParamTurn;
      b.lfs_k(0, at::turn_report_scale);
      g[3] = u32(i32(i16(rt::read16(cpu, g[24] + kShownTrophy))));
      b.set(1, ppc::fmuls(b.F(0), b.F(1)));
      return b.call(at::_Toy_803062EC, 0x8030C070);

    // The zoom: the distance scaled by the main stick's y past the
    // threshold, then held within its limits.
    case 0x8030C070:
      b.lfs_k(0, at::zero_ref);
      if (b.less(b.F(29), b.F(0)))
        b.fneg(1, 29);
      else
        b.fmr(1, 29);
      b.lfs_k(0, at::dead_scale);
      if (!b.greater(b.F(1), b.F(0))) return kTail;
      b.lfs_k(0, at::zoom_rate);
      b.lfs(1, g[27] + kDistance);
      b.set(0, ppc::fmuls(b.F(0), b.F(29)));
      b.set(0, ppc::fnmsubs(b.F(1), b.F(0), b.F(1)));
      b.stfs(0, g[27] + kDistance);
      b.lfs(1, g[27] + kDistance);
      b.lfs_k(0, at::distance_min);
      if (b.less(b.F(1), b.F(0))) b.stfs(0, g[27] + kDistance);
      b.lfs(1, g[27] + kDistance);
      b.lfs_k(0, at::distance_max);
      if (b.greater(b.F(1), b.F(0))) b.stfs(0, g[27] + kDistance);
      return kTail;

    // A held: the move direction, the D-pad in place of the stick.
    case 0x8030C0D4:
      b.poll(kPadHeld, 0x8030C100);
      if (!b.polled(kA)) return 0x8030C77C;
      dpad_step(b, 0x8030C19C, kRight, 30, at::flag_set);
      dpad_step(b, 0x8030C244, kLeft, 30, at::move_step_down);
      dpad_step(b, 0x8030C2EC, kUp, 29, at::flag_set);
      dpad_step(b, 0x8030C394, kDown, 29, at::move_step_down);
      b.fmr(1, 29);
      b.fmr(2, 30);
      return b.call(at::lb_8000D008, 0x8030C41C);
    case 0x8030C41C:
      b.lfs(2, g[27] + kPitch);
      b.fmr(27, 1);
      b.lfs_k(0, at::flat_move_limit);
      if (!b.less(b.F(2), b.F(0))) return 0x8030C5D8;
      if (!magnitude_passes(b, 30, kFlatXScratch)) return 0x8030C500;
      b.fmr(1, 27);
      return b.call(at::cosf, 0x8030C458);

    // The horizontal plane: x by the cosine, z by the negated sine.
    case 0x8030C458:
      pc = move_value(b, 30, kLineMoveX, 0x8030C478);
      pc = b.step_by_register(22, kTranslateX, 30, pc);
      return b.report(22, kTranslateX, kParamX, pc, kLineReadX);
    case 0x8030C500:
      if (!magnitude_passes(b, 29, kFlatZScratch)) return kTail;
      b.fmr(1, 27);
      return b.call(at::sinf, 0x8030C528);
    case 0x8030C528:
      b.fneg(0, 1);
      b.lfs_k(1, at::spin_step);
      b.set(27, ppc::fmuls(b.F(1), b.F(0)));
      pc = b.check_joint(22, kLineMoveZ, 0x8030C54C);
      pc = b.step_by_register(22, kTranslateZ, 27, pc);
      b.report(22, kTranslateZ, kParamZ, pc, kLineReadZ);
      return kTail;

    // The vertical plane: x by the cosine, y by the sine.
    case 0x8030C5D8:
      if (!magnitude_passes(b, 30, kUprightXScratch)) return 0x8030C6A8;
      b.fmr(1, 27);
      return b.call(at::cosf, 0x8030C600);
    case 0x8030C600:
      pc = move_value(b, 30, kLineMoveX, 0x8030C620);
      pc = b.step_by_register(22, kTranslateX, 30, pc);
      return b.report(22, kTranslateX, kParamX, pc, kLineReadX);
    case 0x8030C6A8:
      if (!magnitude_passes(b, 29, kUprightYScratch)) return kTail;
      b.fmr(1, 27);
      return b.call(at::sinf, 0x8030C6D0);
    case 0x8030C6D0:
      pc = move_value(b, 27, kLineMoveY, 0x8030C6F0);
      pc = b.step_by_register(22, kTranslateY, 27, pc);
      b.report(22, kTranslateY, kParamY, pc, kLineReadY);
      return kTail;

    // B held: one scale step a frame, up, down, right or left by the
    // stick past its threshold or by the D-pad.
    case 0x8030C77C:
      b.poll(kPadHeld, 0x8030C7A8);
      if (!b.polled(kB)) return kOrbit;
      b.lfs_k(0, at::dead_scale);
      if (!b.greater(b.F(29), b.F(0))) {
        b.poll(kPadHeld, 0x8030C850);
        if (!b.polled(kUp)) return 0x8030CB04;
      }
      scale_second_joint(b, 0x8030C8C0, at::spin_step, 0x8030CA34);
      return hold_if_held(b, 0x8030CA88, kUp);
    case 0x8030CB04:
      b.lfs_k(0, at::stick_low_threshold);
      if (!b.less(b.F(29), b.F(0))) {
        b.poll(kPadHeld, 0x8030CB3C);
        if (!b.polled(kDown)) return 0x8030CDF0;
      }
      scale_second_joint(b, 0x8030CBAC, at::edit_step_down, 0x8030CD20);
      return hold_if_held(b, 0x8030CD74, kDown);
    case 0x8030CDF0:
      b.lfs_k(0, at::dead_scale);
      if (!b.greater(b.F(30), b.F(0))) {
        b.poll(kPadHeld, 0x8030CE28);
        if (!b.polled(kRight)) return 0x8030D15C;
      }
      scale_outer_joints(b, 0x8030CE98, at::spin_step, 0x8030D08C);
      return hold_if_held(b, 0x8030D0E0, kRight);
    case 0x8030D15C:
      b.lfs_k(0, at::stick_low_threshold);
      if (!b.less(b.F(30), b.F(0))) {
        b.poll(kPadHeld, 0x8030D194);
        if (!b.polled(kLeft)) return kTail;
      }
      scale_outer_joints(b, 0x8030D204, at::edit_step_down, 0x8030D3F8);
      return hold_if_held(b, 0x8030D44C, kLeft);

    default:
      return kNotMine;
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy::second_viewer
