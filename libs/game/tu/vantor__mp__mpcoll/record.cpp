// The record itself: its frame counters, previous position, bounding check,
// floor contact reset and ECB sources.
#include "game/tu/vantor__mp__mpcoll/mpcoll_steps.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// Clears the two globals that carry a driver's floor callback and its argument, together with a
// third that mpCollPrev leaves alone.
void mpColl_80041C78(Cpu& cpu) {
  rt::write32(cpu, at::mpColl_804D64A0, 0);
  rt::write32(cpu, at::mpColl_804D64A4, 0);
  rt::write32(cpu, at::mpColl_804D64A8, 0);
}

// Opens a step. It must run before a driver stores its floor callback, since it zeroes both
// callback globals, and before position moves, since it records where the step began.
void mpCollPrev(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 c = cpu.regs.gpr[3];
  rt::write32(cpu, at::mpColl_804D64A0, 0);
  rt::write32(cpu, at::mpColl_804D64A4, 0);
  if (i32(rt::read32(cpu, at::DbLevel)) >= 3) {
    rt::Regs& r = cpu.regs;
    // Both limits are strict, so a coordinate exactly on the bound counts as outside and is
    // reported. The check runs only at debug level 3 or higher.
    const bool inside = fcmp_less(r, f32_at(cpu, c + cd::position), kPositionBound) &&
                        fcmp_greater(r, f32_at(cpu, c + cd::position), -kPositionBound) &&
                        fcmp_less(r, f32_at(cpu, c + cd::position + 4), kPositionBound) &&
                        fcmp_greater(r, f32_at(cpu, c + cd::position + 4), -kPositionBound);
    if (!inside)
      report_position<kBody>(cpu, c, kPrevReport, {f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::position + 4)});
  }
  copy_vec3(cpu, c + cd::step_start_position, c + cd::position);
}

// Builds one box that covers the whole substep, the current ECB at position joined with the
// earlier ECB at the substep origin, and passes it to mpBoundingCheck. Bit 0x4 of r4 widens the
// box by the ledge snap area.
void mpCollCheckBounding(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 c = cpu.regs.gpr[3];
  const u32 mode = cpu.regs.gpr[4];
  // Four singles sit here in the order left, bottom, right, top, filling bytes 8 to 23 of the
  // 24-byte frame.
  const u32 b = cpu.regs.gpr[1] + 8;
  const u32 cur = c + cd::ecb;
  const u32 prev = c + cd::ecb_before_interp;
  const f64 px = f32_at(cpu, c + cd::position);
  const f64 py = f32_at(cpu, c + cd::position + 4);
  const f64 ox = f32_at(cpu, c + cd::substep_origin);
  const f64 oy = f32_at(cpu, c + cd::substep_origin + 4);
  // Each edge starts from the current box and is then pushed outward by the earlier one. With left
  // at -3, position x 10 and origin x 4, the edge goes from 7 to 1.
  store_f32(cpu, b, ppc::fadds(f32_at(cpu, cur + pt::left + pt::x), px));
  store_min_single(cpu, b, ppc::fadds(f32_at(cpu, prev + pt::left + pt::x), ox));
  store_f32(cpu, b + 8, ppc::fadds(f32_at(cpu, cur + pt::right + pt::x), px));
  store_max_single(cpu, b + 8, ppc::fadds(f32_at(cpu, prev + pt::right + pt::x), ox));
  store_f32(cpu, b + 4, ppc::fadds(f32_at(cpu, cur + pt::bottom + pt::y), py));
  store_min_single(cpu, b + 4, ppc::fadds(f32_at(cpu, prev + pt::bottom + pt::y), oy));
  store_f32(cpu, b + 12, ppc::fadds(f32_at(cpu, cur + pt::top + pt::y), py));
  store_max_single(cpu, b + 12, ppc::fadds(f32_at(cpu, prev + pt::top + pt::y), oy));
  if (mode & 0x4) {
    const u32 snap = c + cd::ledge_snap;
    // The snap values are a sideways reach, a centre height and a full height. For (5, 12, 6) the
    // half height is 3, so each side moves out by 5 and the heights run from 9 to 15 above the
    // record.
    const f64 h = ppc::fmuls(0.5, f32_at(cpu, snap + 8));
    store_f32(cpu, b + 8, ppc::fadds(f32_at(cpu, b + 8), f32_at(cpu, snap)));
    store_f32(cpu, b, ppc::fsubs(f32_at(cpu, b), f32_at(cpu, snap)));
    const f64 low = ppc::fsubs(f32_at(cpu, snap + 4), h);
    // The snap area is taken at both ends of the substep. Taking the minimum means it can lower
    // the bottom edge but never raise it.
    store_min_single(cpu, b + 4, ppc::fadds(py, low));
    store_min_single(cpu, b + 4, ppc::fadds(oy, low));
    const f64 high = ppc::fadds(f32_at(cpu, snap + 4), h);
    store_max_single(cpu, b + 12, ppc::fadds(py, high));
    store_max_single(cpu, b + 12, ppc::fadds(oy, high));
  }
  set_float_args(cpu, {f32_at(cpu, b), f32_at(cpu, b + 4), f32_at(cpu, b + 8), f32_at(cpu, b + 12)});
  call_from<kBody, at::mpBoundingCheck>(cpu);
}

namespace {

// A contact with no line: line id, flags, normal (0, ny, 0).
void clear_contact(Cpu& cpu, u32 contact, f64 ny) {
  rt::write32(cpu, contact + ct::line_id, kNone);
  rt::write32(cpu, contact + ct::flags, 0);
  store_f32(cpu, contact + ct::normal, 0.0);
  store_f32(cpu, contact + ct::normal + 4, ny);
  store_f32(cpu, contact + ct::normal + 8, 0.0);
}

}  // namespace

// Returns a record to its starting state around the position it already holds, which is read and
// not changed. An ECB source must be set after this call, because the source fields are zeroed
// here too.
void mpColl_80041EE4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 c = cpu.regs.gpr[3];
  rt::write32(cpu, c + cd::owner, 0);
  // While this bit is set, either source setter fills the boxes with the default one. The setters
  // test it without clearing it.
  set_bit(cpu, c + cd::state_bits, cd::ecb_unset_bit, 1);
  set_bit(cpu, c + cd::state_bits, cd::saved_ecb_pending_bit, 0);
  set_bit(cpu, c + cd::state_bits, cd::owner_marker_bit, 0);
  set_bit(cpu, c + cd::init_bits, cd::initialised_bit, 1);
  rt::write_bits(cpu, c + cd::state_bits, 0, cd::owner_class_bit, 4, 0);
  rt::write32(cpu, c + cd::env_flags, 0);
  rt::write32(cpu, c + cd::ecb_flags, 0);
  copy_vec3(cpu, c + cd::substep_origin, c + cd::position);
  copy_vec3(cpu, c + cd::last_position, c + cd::position);
  copy_vec3(cpu, c + cd::step_start_position, c + cd::position);
  rt::write32(cpu, c + cd::floor_skip_line, kNone);
  rt::write32(cpu, c + cd::ledge_line_right, kNone);
  rt::write32(cpu, c + cd::ledge_line_left, kNone);
  clear_contact(cpu, c + cd::floor, 1.0);
  clear_contact(cpu, c + cd::ceiling, -1.0);
  clear_contact(cpu, c + cd::right_wall, 1.0);
  clear_contact(cpu, c + cd::left_wall, -1.0);
  // Taking the current stamp lets the next mpColl_80046F78 use the plain check, unless the global
  // changes in between.
  rt::write32(cpu, c + cd::update_stamp, rt::read32(cpu, at::mpColl_804D64AC));
  store_f32(cpu, c + cd::joint_notify_value, 0.0);
  rt::write32(cpu, c + cd::query_joint_a, kNone);
  rt::write32(cpu, c + cd::query_joint_b, kNone);
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, c + cd::ledge_snap + 4 * i, 0.0);
  for (const auto& [field, length] :
       {std::pair{cd::ecb, pt::kSize}, std::pair{cd::ecb_before_interp, pt::kSize}, std::pair{cd::ecb_last, pt::kSize},
        std::pair{cd::ecb_source, cd::source_params_end - cd::ecb_source}, std::pair{cd::ecb_target, pt::kSize},
        std::pair{cd::ecb_saved, pt::kSize}})
    call_args<kBody, at::memzero>(cpu, c + field, length);
}

namespace {

// The box of an object no ECB was loaded for yet, as eight singles.
constexpr f64 kDefaultEcb[8] = {0.0, 8.0, 0.0, 0.0, 4.0, 4.0, -4.0, 4.0};

// The values are x, y pairs: (0, 8), (0, 0), (4, 4) and (-4, 4), a diamond 8 wide and 8 high
// standing on the origin.
void store_default_ecb(Cpu& cpu, u32 c) {
  for (u32 i = 0; i < 8; ++i) store_f32(cpu, c + cd::ecb + 4 * i, kDefaultEcb[i]);
}
// Copies the current box into the others, so it must follow store_default_ecb. Equal boxes mean
// the first step sees no change of shape.
void spread_default_ecb(Cpu& cpu, u32 c) {
  for (const u32 field : {cd::ecb_before_interp, cd::ecb_last, cd::ecb_saved, cd::ecb_target})
    copy_ecb(cpu, c + field, c + cd::ecb);
}

}  // namespace

// Makes joints the source of the box. Six joint arguments arrive in r5 to r10 and the seventh on
// the caller's stack.
void mpColl_SetECBSource_JObj(Cpu& cpu) {
  rt::GuestArgs args;
  args.next_gpr = 11;
  // The stack pointer has to be taken before frame_enter moves r1, or the seventh joint would be
  // read from the wrong place.
  args.caller_sp = cpu.regs.gpr[1];
  const u32 last_joint = u32(rt::next_stack_arg(args, cpu, 1, 1));
  const f64 offset = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  rt::write32(cpu, c + cd::owner, r.gpr[4]);
  rt::write32(cpu, c + cd::ecb_source, cd::ecb_source_joints);
  for (u32 i = 0; i < 6; ++i) rt::write32(cpu, c + cd::source_params + 4 * i, r.gpr[5 + i]);
  // Six words fill bytes 0 to 23 of the parameters, so the seventh joint lands at 24 and the
  // singles follow from 28.
  rt::write32(cpu, c + cd::source_params + 24, last_joint);
  store_f32(cpu, c + cd::source_params + 28, float_argument(offset));
  store_f32(cpu, c + cd::source_params + 32, 10.0);
  store_f32(cpu, c + cd::source_params + 36, 10.0);
  if (bit(cpu, c + cd::state_bits, cd::ecb_unset_bit)) {
    store_default_ecb(cpu, c);
    copy_ecb(cpu, c + cd::ecb, c + cd::ecb);
    spread_default_ecb(cpu, c);
  }
  rt::write16(cpu, c + cd::facing, 0xFFFF);
  store_f32(cpu, c + cd::joint_notify_value, 0.0);
}

// Makes four given singles the source of the box. They share storage with the joint parameters, so
// the source kind must be written with them to tell the loaders how to read it.
void mpColl_SetECBSource_Fixed(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  rt::write32(cpu, c + cd::owner, r.gpr[4]);
  rt::write32(cpu, c + cd::ecb_source, cd::ecb_source_fixed);
  for (u32 i = 0; i < 4; ++i) store_f32(cpu, c + cd::source_params + 4 * i, float_argument(r.fpr[1 + i].ps0));
  store_f32(cpu, c + cd::ecb_angle, 0.0);
  if (bit(cpu, c + cd::state_bits, cd::ecb_unset_bit)) {
    store_default_ecb(cpu, c);
    spread_default_ecb(cpu, c);
  }
  rt::write16(cpu, c + cd::facing, 0xFFFF);
}

// Stores the reach, centre height and full height that mpCollCheckBounding uses when bit 0x4 is
// set. The values are taken without a range check.
void mpColl_SetLedgeSnap(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, r.gpr[3] + cd::ledge_snap + 4 * i, float_argument(r.fpr[1 + i].ps0));
}

namespace {

// The height midway between the target's top and bottom.
f64 target_middle(Cpu& cpu, u32 t) {
  return ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, t + pt::top + pt::y), f32_at(cpu, t + pt::bottom + pt::y)));
}

}  // namespace

// Repairs the target box after a load so that it keeps a minimum size and its side points lie
// between bottom and top. The bottom point never moves; height is gained by raising the top.
void mpColl_80042384(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 t = r.gpr[3] + cd::ecb_target;
  const u32 top = t + pt::top + pt::y;
  const u32 bottom = t + pt::bottom + pt::y;
  const u32 right_y = t + pt::right + pt::y;
  const u32 left_y = t + pt::left + pt::y;
  const auto height = [&] { return ppc::fsubs(f32_at(cpu, top), f32_at(cpu, bottom)); };
  const f64 d = height();
  // Tests whether the height is under 1 in size, whichever point is higher. Top 3.2 over bottom
  // 3.0 gives 0.2, so the top becomes 4.2 and the sides go to 3.6.
  const bool low = fcmp_less(r, d, 0.0) ? fcmp_less(r, ppc::fneg(height()), 1.0) : fcmp_less(r, d, 1.0);
  if (low) {
    store_f32(cpu, top, ppc::fadds(f32_at(cpu, top), 1.0));
    const f64 m = target_middle(cpu, t);
    store_f32(cpu, left_y, m);
    store_f32(cpu, right_y, m);
  }
  if (fcmp_greater(r, 1.0, f32_at(cpu, top))) store_f32(cpu, top, 1.0);
  // The box reaches at least 1 to each side of the record: a left of -0.5 becomes -1, while -3 is
  // kept.
  if (fcmp_less(r, -1.0, f32_at(cpu, t + pt::left + pt::x))) store_f32(cpu, t + pt::left + pt::x, -1.0);
  if (fcmp_greater(r, 1.0, f32_at(cpu, t + pt::right + pt::x))) store_f32(cpu, t + pt::right + pt::x, 1.0);
  // Catches a box upside down by 1 or more, which the height test above lets through. Bottom 5
  // with top 2 gives a top of 6.
  if (fcmp_less(r, f32_at(cpu, top), f32_at(cpu, bottom))) store_f32(cpu, top, ppc::fadds(1.0, f32_at(cpu, bottom)));
  if (fcmp_greater(r, f32_at(cpu, right_y), f32_at(cpu, top)) ||
      fcmp_less(r, f32_at(cpu, right_y), f32_at(cpu, bottom))) {
    const f64 m = target_middle(cpu, t);
    store_f32(cpu, left_y, m);
    store_f32(cpu, right_y, m);
  }
  // A side point closer than the margin to the top or bottom goes to the middle.
  for (const u32 side : {right_y, left_y}) {
    // This runs last because the gaps must be measured against the final top. Each side is tested
    // on its own, and one outside the box has a negative gap, so it is centred as well.
    if (fcmp_less(r, ppc::fsubs(f32_at(cpu, top), f32_at(cpu, side)), kMargin) ||
        fcmp_less(r, ppc::fsubs(f32_at(cpu, side), f32_at(cpu, bottom)), kMargin))
      store_f32(cpu, side, target_middle(cpu, t));
  }
}

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
