// Wall detection beside a touched ceiling and the wall and ceiling resolver.
#include "game/tu/vantor__mp__mpcoll/end_clamp.h"
#include "game/tu/vantor__mp__mpcoll/situation_driver.h"
#include "game/tu/vantor__mp__mpcoll/wall_detection.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// ---- Wall detection beside a touched ceiling ---------------------------------------

namespace {

// One side of the detectors beside a ceiling.
struct CeilingSideWalls {
  u32 side;  // ECB side point
  u32 check, check_remap;
  // Guest addresses of the first word of this side's wall array and of the word that counts its
  // entries.
  u32 list, count;
  u32 assert_line;
  u32 corner, joined;  // the wall at the ceiling's end; the joined ceiling
  // first_flag enters env_flags only when the side point's own sweep hits. result_flag enters when
  // any query counts as a hit, so first_flag never ends up set without it.
  u32 first_flag, result_flag;
};
// Walls and box points pair crosswise: a right wall is met by the left point of the box, a left
// wall by the right point. The second list starts 0x24 bytes, nine words, after the first.
constexpr CeilingSideWalls kCeilingRight{
    pt::left, at::mpCheckRightWall,       at::mpCheckRightWallRemap,  kWallLists, at::mpColl_804D6488,
    330,      at::mpLib_8005389C_Ceiling, at::mpLib_80053BD4_Ceiling, 0x800,      0x40};
constexpr CeilingSideWalls kCeilingLeft{pt::right,
                                        at::mpCheckLeftWall,
                                        at::mpCheckLeftWallRemap,
                                        kWallLists + 0x24,
                                        at::mpColl_804D648C,
                                        345,
                                        at::mpLib_80053950_Ceiling,
                                        at::mpLib_80053A04_Ceiling,
                                        0x20,
                                        0x1};

// Offers a met wall to the side's list (straight-line form); each offer of
// the caller has calls of its own, `site` its number among them.
void offer_wall(Cpu& cpu, const CeilingSideWalls& w, u32 line, u32 site) {
  u32 i = 0;
  // A wall that is already listed, or connected to a listed one, is dropped, so a chain of joined
  // lines takes one entry however many of the five queries meet it.
  for (; i32(i) < i32(rt::read32(cpu, w.count)); ++i) {
    const u32 e = rt::read32(cpu, w.list + 4 * i);
    if (e == line || call_at_site(cpu, at::mpLinesConnected, site, {rt::read32(cpu, w.list + 4 * i), line}) != 0)
      return;
  }
  // After a full scan i equals the count, so it serves both as the capacity test and as the index
  // to append at.
  if (!(i32(i) < i32(kWallListCapacity)))
    call_at_site(cpu, at::__assert, site, {at::mpColl_file_name, w.assert_line, at::mpColl_list_expression});
  rt::write32(cpu, w.list + 4 * i, line);
  rt::write32(cpu, w.count, rt::read32(cpu, w.count) + 1);
}

// Collects the walls met by the box while it is beside its ceiling: three sweeps from the previous
// to the current points, then two probes along the current box edges. Returns 1 when a met wall
// counts, with the walls left in the side's list for the caller's next step.
u32 walls_beside_ceiling(Cpu& cpu, const CeilingSideWalls& w) {
  const u32 c = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  // One stack word serves twice: it holds the joined ceiling first, and after that the line that
  // each query reports.
  const u32 slot = cpu.regs.gpr[1] + 0xC;
  // Cleared before anything else, so the list holds only the walls of this call, even when nothing
  // is hit.
  rt::write32(cpu, w.count, 0);
  u32 first = kNone, second = kNone;
  // Only a ceiling line that passes this test has its end walls looked up. Otherwise first and
  // second stay kNone.
  if (call_args<kBody, at::mpLib_80054ED8>(cpu, rt::read32(cpu, c + cd::ceiling)) != 0) {
    first = call_at_site(cpu, w.corner, 0, {rt::read32(cpu, c + cd::ceiling)});
    rt::write32(cpu, slot, call_at(cpu, w.joined, {rt::read32(cpu, c + cd::ceiling)}));
    // The second end wall must be fetched now, because the first sweep may overwrite the slot that
    // holds the joined ceiling.
    if (rt::read32(cpu, slot) != kNone) second = call_at_site(cpu, w.corner, 1, {rt::read32(cpu, slot)});
  }
  // The three sweeps are the first three calls of either query, the two edge
  // probes the last two of the plain one.
  const auto query = [&](u32 target, u32 site, BoxPoint a, BoxPoint b) {
    return segment_query(cpu, target, a.x, a.y, b.x, b.y, {0, slot, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)},
                         site);
  };
  const auto sweep = [&](u32 site, BoxPoint a, BoxPoint b) {
    // When the stage has moved, the sweeps use the remap form of the check. The edge probes below
    // join two current points and so use the plain form in either case.
    return query(stage_moved(cpu, c) ? w.check_remap : w.check, site, a, b);
  };
  // True when the line just reported is a wall at the ceiling's own end. It reads the slot, so it
  // means something only straight after a query that hit.
  const auto corner = [&] { return rt::read32(cpu, slot) == first || rt::read32(cpu, slot) == second; };
  const BoxPoint side = current_point(cpu, c, w.side);
  bool hit = false;
  // The side point's sweep accepts end walls too, and it is the only query that sets first_flag.
  if (sweep(0, previous_point(cpu, c, w.side), side) != 0) {
    offer_wall(cpu, w, rt::read32(cpu, slot), 0);
    hit = true;
    set_flags(cpu, c + cd::env_flags, w.first_flag);
  }
  if (sweep(1, previous_point(cpu, c, pt::bottom), current_point(cpu, c, pt::bottom)) != 0) {
    hit = true;
    offer_wall(cpu, w, rt::read32(cpu, slot), 1);
  }
  // The order of the two tests matters: the sweep fills the slot that corner() reads. From the top
  // point, which lies at the ceiling, an end wall is ignored and does not count as a hit.
  if (sweep(2, previous_point(cpu, c, pt::top), current_point(cpu, c, pt::top)) != 0 && !corner()) {
    hit = true;
    offer_wall(cpu, w, rt::read32(cpu, slot), 2);
  }
  // The lower box edge, from bottom to side point, catches a wall corner that passes between the
  // swept points. End walls count here, unlike on the upper edge below.
  if (query(w.check, 3, current_point(cpu, c, pt::bottom), side) != 0) {
    hit = true;
    offer_wall(cpu, w, rt::read32(cpu, slot), 3);
  }
  if (query(w.check, 4, current_point(cpu, c, pt::top), side) != 0 && !corner()) {
    offer_wall(cpu, w, rt::read32(cpu, slot), 4);
    hit = true;
  }
  if (!hit) return 0;
  set_flags(cpu, c + cd::env_flags, w.result_flag);
  return 1;
}

}  // namespace

void mpColl_8004B894_RightWall(Cpu& cpu) { cpu.regs.gpr[3] = walls_beside_ceiling(cpu, kCeilingRight); }
void mpColl_8004BDD4_LeftWall(Cpu& cpu) { cpu.regs.gpr[3] = walls_beside_ceiling(cpu, kCeilingLeft); }

void mpColl_8004C328_Ceiling(Cpu& cpu) { end_clamp<kCeilingClamp>(cpu); }
// ---- Wall and ceiling resolver ---------------------------------------------------------

namespace {

// The step-stop bit as the guest sets it: the byte, r3 = 1 inserted at 0x04.
void insert_stop_substeps(Cpu& cpu, u32 c) {
  rt::Regs& r = cpu.regs;
  // Goes through r0 and r3 as the guest does, so r3 is 1 afterwards. Callers must load the record
  // into r3 again before their next call.
  r.gpr[0] = rt::read8(cpu, c + cd::state_bits);
  r.gpr[3] = 1;
  // OR leaves the other state bits of the byte as they were. The stepper's loop ends once this bit
  // is set.
  r.gpr[0] |= 0x04;
  rt::write8(cpu, c + cd::state_bits, u8(r.gpr[0]));
}

// A corner check of the ceiling resolver: a wall other than the ceiling
// run's own corner line across the edge from the ECB top to a side point.
void ceiling_edge_check(Cpu& cpu, u32 c, u32 neighbour, u32 neighbour_return, u32 side, u32 word, u32 check,
                        u32 check_return, u32 push, u32 push_return) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = rt::read32(cpu, c + cd::ceiling);
  rt::call_guest(cpu, neighbour, neighbour_return);
  // The position is read after the neighbour call and anew in each check, so the second check sees
  // any move made by the first one's push.
  const f64 px = f32_at(cpu, c + cd::position), py = f32_at(cpu, c + cd::position + 4);
  // r30 keeps the neighbour line across the query. This overwrites the result that the resolver
  // holds in r30, which is why the resolver sets it to 1 only after both checks.
  r.gpr[30] = r.gpr[3];
  set_fpr(r, 1, ppc::fadds(px, f32_at(cpu, c + cd::ecb + pt::top + pt::x)));
  set_fpr(r, 3, ppc::fadds(px, f32_at(cpu, c + cd::ecb + side + pt::x)));
  set_fpr(r, 2, ppc::fadds(py, f32_at(cpu, c + cd::ecb + pt::top + pt::y)));
  set_fpr(r, 0, f32_at(cpu, c + cd::ecb + side + pt::y));
  set_fpr(r, 4, ppc::fadds(py, r.fpr[0].ps0));
  // The query writes the met line to the stack word at r1 + word, and each of the two checks has a
  // word of its own.
  set_args(cpu, {0, r.gpr[1] + word, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)});
  rt::call_guest(cpu, check, check_return);
  // The stack word is compared only after a hit, since a miss need not have written it. A hit on
  // the neighbour line itself is no reason to push.
  r.gpr[0] = r.gpr[3] != 0 && rt::read32(cpu, r.gpr[1] + word) != r.gpr[30] ? 1 : 0;
  if (r.gpr[0] != 0) {
    r.gpr[3] = c;
    rt::call_guest(cpu, push, push_return);
  }
}

}  // namespace

// Resolves the left walls, then the right walls, then the ceiling, so the ceiling tests work on a
// position already corrected for walls. Takes the record in r3 and option bits in r4, and returns
// 1 in r3 when the ceiling counts as touched.
void mpColl_8004C534(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 40);
  save_gpr(cpu, 31, 36);
  r.gpr[31] = r.gpr[3];
  save_gpr(cpu, 30, 32);
  // r30 is the result and stays 0 unless the ceiling is touched or the end clamp succeeds.
  r.gpr[30] = 0;
  save_gpr(cpu, 29, 28);
  r.gpr[29] = r.gpr[4];
  const u32 c = r.gpr[31];
  rt::call_guest(cpu, at::mpColl_8004BDD4_LeftWall, 0x8004C55C);
  // A nonzero result means the left wall list has been filled. The next call works on it before
  // the right-wall pass begins.
  if (r.gpr[3] != 0) {
    r.gpr[3] = c;
    rt::call_guest(cpu, at::mpColl_80049EAC_LeftWall, 0x8004C56C);
    insert_stop_substeps(cpu, c);
  }
  // Needed because r3 holds a call result or the 1 left by insert_stop_substeps.
  r.gpr[3] = c;
  rt::call_guest(cpu, at::mpColl_8004B894_RightWall, 0x8004C584);
  if (r.gpr[3] != 0) {
    r.gpr[3] = c;
    rt::call_guest(cpu, at::mpColl_800491C8_RightWall, 0x8004C594);
    insert_stop_substeps(cpu, c);
  }
  r.gpr[3] = c;
  rt::call_guest(cpu, at::mpColl_8004B6D8, 0x8004C5AC);
  if (r.gpr[3] != 0) {
    // With the ceiling touched, the edges from the top to the right point and then to the left
    // point are tested. A foreign wall there makes ceiling_corner move the box off the wall and
    // fit it to the ceiling line again.
    ceiling_edge_check(cpu, c, at::mpLineNextNonCeiling, 0x8004C5BC, pt::right, 20, at::mpCheckLeftWall, 0x8004C604,
                       at::mpColl_800439FC, 0x8004C634);
    ceiling_edge_check(cpu, c, at::mpLinePrevNonCeiling, 0x8004C63C, pt::left, 16, at::mpCheckRightWall, 0x8004C684,
                       at::mpColl_80043ADC, 0x8004C6B4);
    r.gpr[30] = 1;
  } else {
    // Without a new touch, the ceiling line stored in the record decides whether the box has just
    // left a ceiling it was following.
    r.gpr[3] = rt::read32(cpu, c + cd::ceiling);
    rt::call_guest(cpu, at::mpLib_80054ED8, 0x8004C6C4);
    if (r.gpr[3] != 0) {
      r.gpr[0] = r.gpr[29] & 1;
      ppc::record(r, r.gpr[0]);
      r.gpr[4] = rt::read32(cpu, c + cd::ceiling);
      // Bit 1 is tested first and wins: options 1 and 3 both let the box leave with no stop and no
      // clamp. Option 2 tries the clamp, and option 0 just stops the substeps.
      if (r.gpr[0] == 0) {
        r.gpr[0] = r.gpr[29] & 2;
        ppc::record(r, r.gpr[0]);
        if (r.gpr[0] == 0) {
          insert_stop_substeps(cpu, c);
        } else {
          r.gpr[3] = c;
          rt::call_guest(cpu, at::mpColl_8004C328_Ceiling, 0x8004C6E8);
          // A successful clamp at the ceiling's end counts as a touch. A failed one stops the
          // substeps.
          if (r.gpr[3] != 0)
            r.gpr[30] = 1;
          else
            insert_stop_substeps(cpu, c);
        }
      }
    }
  }
  if (r.gpr[30] != 0) {
    r.gpr[0] = rt::read32(cpu, c + cd::env_flags) | kEnvCeiling;
    rt::write32(cpu, c + cd::env_flags, r.gpr[0]);
  }
  r.gpr[3] = r.gpr[30];
  restore_gpr(cpu, 31, 36);
  restore_gpr(cpu, 30, 32);
  restore_gpr(cpu, 29, 28);
  leave_frame(cpu, 40);
  leave_block_port(cpu, entry_lr);
}

void mpColl_8004C750(Cpu& cpu) { source_driver<at::mpColl_8004C750, 5, 2, kCeilingSide, 0, false>(cpu); }

namespace {

// Saves the unsqueezed box the first time and marks the box squeezed.
void save_unsqueezed(Cpu& cpu, u32 c) {
  // Only the first squeeze saves, so a horizontal and a vertical squeeze in a row still keep the
  // original box. mpCollInterpolateECB puts it back and clears the bit.
  if (!bit(cpu, c + cd::state_bits, cd::saved_ecb_pending_bit)) copy_ecb(cpu, c + cd::ecb_saved, c + cd::ecb);
  set_bit(cpu, c + cd::state_bits, cd::saved_ecb_pending_bit, 1);
}

}  // namespace

// Fits the box between two limits given as positions: f1 where its left side touches, f2 where its
// right side touches. With sides at -3 and 3, f1 = 5 and f2 = 3, the gap runs from 2 to 6, so half
// is 2 and the position becomes 4.
void mpCollSqueezeHorizontal(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  const f64 f1 = r.fpr[1].ps0;
  const f64 f2 = r.fpr[2].ps0;
  const u32 right_x = c + cd::ecb + pt::right + pt::x;
  const u32 left_x = c + cd::ecb + pt::left + pt::x;
  const f64 reach = ppc::fadds(f32_at(cpu, right_x), ppc::fsubs(f2, f1));
  const f64 half = ppc::fmuls(0.5, ppc::fsubs(reach, f32_at(cpu, left_x)));
  // Must come before the box is written, or the squeezed width would be saved as the original.
  save_unsqueezed(cpu, c);
  // Uses the old right side, so it must precede the store to right_x.
  store_f32(cpu, c + cd::position, ppc::fsubs(ppc::fadds(f2, f32_at(cpu, right_x)), half));
  store_f32(cpu, right_x, half);
  store_f32(cpu, left_x, ppc::fneg(half));
  // The target gets the same width, so that the next interpolation does not widen the box back
  // toward the old target.
  copy_single(cpu, c + cd::ecb_target + pt::right + pt::x, right_x);
  copy_single(cpu, c + cd::ecb_target + pt::left + pt::x, left_x);
  // Lets the remaining substeps run, since the squeeze has settled the contact that asked for the
  // stop.
  set_bit(cpu, c + cd::state_bits, cd::stop_substeps_bit, 0);
}

// The vertical counterpart: f1 is the position where the top touches, f2 the one where the bottom
// touches, and room is the height between. With top 10, bottom 0, f1 = 4 and f2 = 6, room is 8. A
// nonzero r4 shares the squeeze between both ends.
void mpCollSqueezeVertical(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  const bool centre = r.gpr[4] != 0;
  const f64 f1 = r.fpr[1].ps0;
  const f64 f2 = r.fpr[2].ps0;
  const u32 top = c + cd::ecb + pt::top + pt::y;
  const u32 bottom = c + cd::ecb + pt::bottom + pt::y;
  const u32 position_y = c + cd::position + 4;
  const f64 u = ppc::fadds(f32_at(cpu, top), ppc::fsubs(f1, f2));
  const f64 room = ppc::fsubs(u, f32_at(cpu, bottom));
  save_unsqueezed(cpu, c);
  // With less than 3.0 of room the box stands at f2 with its bottom at 0, and its top is the
  // smaller of the old height and the space left above f2.
  if (fcmp_less(r, room, 3.0)) {
    const f64 h = ppc::fsubs(f32_at(cpu, top), f32_at(cpu, bottom));
    const f64 s = ppc::fsubs(ppc::fadds(f32_at(cpu, top), f1), f2);
    store_f32(cpu, top, fcmp_less(r, h, s) ? h : s);
    store_f32(cpu, bottom, 0.0);
    store_f32(cpu, position_y, f2);
  } else if (centre) {
    // In the example the position becomes 5, the top 9 and the bottom 1, which spans the same 6 to
    // 14 as the other branch.
    store_f32(cpu, position_y, ppc::fmuls(0.5, ppc::fadds(f1, f2)));
    store_f32(cpu, top, ppc::fmuls(0.5, ppc::fadds(room, ppc::fadds(f32_at(cpu, top), f32_at(cpu, bottom)))));
    // Derived from the top just stored, so the height comes out as room.
    store_f32(cpu, bottom, ppc::fsubs(f32_at(cpu, top), room));
  } else {
    // Here the bottom keeps its offset and the top alone gives way: position 6 and top 8 in the
    // example.
    store_f32(cpu, position_y, f2);
    store_f32(cpu, top, ppc::fadds(room, f32_at(cpu, bottom)));
  }
  // The side points go back to half height, since both ends may have moved.
  const f64 mid = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, top), f32_at(cpu, bottom)));
  store_f32(cpu, c + cd::ecb + pt::right + pt::y, mid);
  store_f32(cpu, c + cd::ecb + pt::left + pt::y, mid);
  for (const u32 p : {pt::top, pt::bottom, pt::left, pt::right})
    copy_single(cpu, c + cd::ecb_target + p + pt::y, c + cd::ecb + p + pt::y);
  set_bit(cpu, c + cd::state_bits, cd::stop_substeps_bit, 0);
}

// The surface value of the floor stood on (its friction), 1.0 without one.
void mpColl_8004CA6C(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (rt::read32(cpu, c + cd::floor + ct::line_id) == kNone) {
    // Without a floor the result is set directly and no surface is looked up.
    cpu.regs.fpr[1].ps0 = 1.0;
    return;
  }
  call_args<kBody, at::mpLib_800569EC>(cpu, rt::read32(cpu, c + cd::floor + ct::flags));
}

namespace {

// The speed of the surface of one contact at the ECB top point (z = 0).
template <u32 Contact>
void surface_speed(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 c = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  // Must follow frame_enter, because the point lives in the new stack frame.
  const u32 point = cpu.regs.gpr[1] + 0x10;
  const u32 line = rt::read32(cpu, c + Contact + ct::line_id);
  copy_single(cpu, point, c + cd::ecb + pt::top + pt::x);
  copy_single(cpu, point + 4, c + cd::ecb + pt::top + pt::y);
  store_f32(cpu, point + 8, 0.0);
  call_args<kBody, at::mpGetSpeed>(cpu, line, point, out);
}

}  // namespace

void mpCollGetSpeedCeiling(Cpu& cpu) { surface_speed<cd::ceiling>(cpu); }
void mpCollGetSpeedLeftWall(Cpu& cpu) { surface_speed<cd::left_wall>(cpu); }
void mpCollGetSpeedRightWall(Cpu& cpu) { surface_speed<cd::right_wall>(cpu); }
void mpCollGetSpeedFloor(Cpu& cpu) { surface_speed<cd::floor>(cpu); }

namespace {

// The platform flag of the floor line's surface flags.
constexpr u32 kPlatform = 0x100;

}  // namespace

void mpColl_IsOnPlatform(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 flags = call_args<kBody, at::mpLineGetFlags>(cpu, rt::read32(cpu, cpu.regs.gpr[3] + cd::floor));
  // The result is 0 or 0x100, not 0 or 1, so callers must test it for nonzero.
  cpu.regs.gpr[3] = flags & kPlatform;
}

void mpUpdateFloorSkip(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  // floor_corner hands this line to its floor query as the one to skip.
  rt::write32(cpu, c + cd::floor_skip_line, rt::read32(cpu, c + cd::floor + ct::line_id));
}

void mpClearFloorSkip(Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + cd::floor_skip_line, kNone); }

namespace {

void copy_bits(Cpu& cpu, u32 dest, u32 src, u32 offset, u32 count) {
  rt::write_bits(cpu, dest, 0, offset, count, rt::read_bits(cpu, src, 0, offset, count, false));
}
void copy_ecbs(Cpu& cpu, u32 dest, u32 src) {
  for (const u32 field : {cd::ecb_saved, cd::ecb_target, cd::ecb, cd::ecb_before_interp, cd::ecb_last})
    copy_ecb(cpu, dest + field, src + field);
}

}  // namespace

// Copies a record's collision state; owner, source, ledge reach, the joint
// selector b, the start snapshot and the owner's own bits stay.
void mpCopyCollData(Cpu& cpu) {
  const u32 src = cpu.regs.gpr[3];
  const u32 dest = cpu.regs.gpr[4];
  if (cpu.regs.gpr[5] == 1) copy_ecbs(cpu, dest, src);
  for (const u32 field : {cd::position, cd::substep_origin, cd::last_position})
    copy_vec3(cpu, dest + field, src + field);
  // The state bits are copied in groups rather than as a byte, so that bits outside these groups
  // keep the destination's values.
  copy_bits(cpu, dest + cd::state_bits, src + cd::state_bits, cd::ecb_unset_bit, 1);
  copy_bits(cpu, dest + cd::state_bits, src + cd::state_bits, cd::owner_class_bit, 4);
  copy_bits(cpu, dest + cd::state_bits, src + cd::state_bits, cd::stop_substeps_bit, 1);
  copy_bits(cpu, dest + cd::state_bits, src + cd::state_bits, cd::saved_ecb_pending_bit, 1);
  rt::write16(cpu, dest + cd::facing, rt::read16(cpu, src + cd::facing));
  for (const u32 field :
       {cd::update_stamp, cd::floor_skip_line, cd::ledge_line_left, cd::ledge_line_right, cd::query_joint_a})
    copy_word(cpu, dest + field, src + field);
  copy_single(cpu, dest + cd::owner_input, src + cd::owner_input);
  copy_ecbs(cpu, dest, src);
  for (const u32 field : {cd::ecb_flags, cd::env_flags, cd::env_flags_last, cd::extra_word})
    copy_word(cpu, dest + field, src + field);
  copy_vec3(cpu, dest + cd::contact_point, src + cd::contact_point);
  for (const u32 contact : {cd::floor, cd::left_wall, cd::right_wall, cd::ceiling}) {
    copy_word(cpu, dest + contact + ct::line_id, src + contact + ct::line_id);
    copy_word(cpu, dest + contact + ct::flags, src + contact + ct::flags);
    copy_vec3(cpu, dest + contact + ct::normal, src + contact + ct::normal);
  }
}

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
