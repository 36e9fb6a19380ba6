/*
 * Collects the stage walls that one side of the box may have met during a substep. wall_detection
 * empties the side's list in guest memory and runs seven probes: the moves of the side, bottom and
 * top points, the two present edges that meet at the side point, and the sweeps of those edges,
 * which a tiny box skips. A hit goes through add_candidate, which drops a line that is listed
 * already or joined to a listed one. List and count stay in memory for the push-out that follows.
 * A DetectSide constant, passed as template argument, supplies the wall kind, registers and frame
 * layout.
 */
#pragma once
// Wall candidate detection, in its first-stage and second-stage forms, and
// the box points it probes.
#include "game/tu/vantor__mp__mpcoll/mpcoll_steps.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// A box point: C(k) of the current substep or P(k) of the previous one.
struct BoxPoint {
  f64 x, y;
};

// k is the byte offset of a point's x inside the ECB and k + 4 that of its y. The ECB holds
// offsets from the position, so position x 10 with offset 3 gives 13, rounded to single by fadds.
inline BoxPoint current_point(Cpu& cpu, u32 c, u32 k) {
  return {ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::ecb + k)),
          ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::ecb + k + 4))};
}
// Both operands are the older ones, the substep's origin and the box before interpolation, so a
// segment from here to current_point covers the object's move and the change of the box's shape
// together.
inline BoxPoint previous_point(Cpu& cpu, u32 c, u32 k) {
  return {ppc::fadds(f32_at(cpu, c + cd::substep_origin), f32_at(cpu, c + cd::ecb_before_interp + k)),
          ppc::fadds(f32_at(cpu, c + cd::substep_origin + 4), f32_at(cpu, c + cd::ecb_before_interp + k + 4))};
}

constexpr u32 kWallLists = 0x80458810;  // mpColl_80458810: right list, left list, best normal

constexpr u32 kUnitData = 0x803BD270;  // the unit's data, kept in r29

// Nine words take 0x24 bytes, which is the distance from the right list to the left one and from
// the left list to the best normal at + 0x48. A tenth entry would overwrite what follows, so this
// cannot grow without moving the lists.
constexpr u32 kWallListCapacity = 9;

// A test's call: where the stage-moved and the plain query return, and the
// first block of its candidate-add step.
struct DetectCall {
  // Zero for tests 3 to 6, which do not ask for the stage-moved check.
  u32 remap_return;
  // Tests 4 and 6 make no plain check and use this address for their edge_move call.
  u32 plain_return;
  // add_candidate derives two return addresses from this block, + 0x24 for mpLinesConnected and +
  // 0x58 for __assert: 0x80045C50 gives 0x80045C74 and 0x80045CA8.
  u32 add;
};

// One side of the wall detection. The second-stage form (beside a floor)
// also ignores the floor's adjoining walls in the probes of its bottom
// point, keeps other registers and finds its call sites in its guest code.
struct DetectSide {
  u32 fn;
  u32 side;  // ECB side point
  u32 check;
  u32 check_remap;
  u32 edge_move;
  u32 list;
  u32 count;
  // Set in env_flags when probe 0, the move of the side point itself, hits; result_flag is set
  // after a hit of any probe that was not ignored.
  u32 first_flag;
  u32 result_flag;
  u32 assert_line;
  u32 frame;
  // Frame offset of the word where a probe leaves the line it found. The second stage also stores
  // the floor walk's answer there before the probes start.
  u32 slot;
  u32 gprs;
  u32 first_gpr;
  // f26 to f31 lie upwards from here, eight bytes apart, so f31 is at fprs + 40.
  u32 fprs;  // f26's slot
  bool left_wall;
  bool second_stage;
  u32 adjoining_wall;  // second stage: the wall beside a floor line
  u32 floor_walk;      // second stage: the floor line whose wall is the second one
  DetectCall calls[7];
};

// Left walls are met by the box's right point, hence pt::right here. The offsets fit without a
// gap: r26 to r31 fill 0x18 to 0x30 and the six doubles fill 0x30 to the frame's end at 0x60, so
// first_gpr, gprs, fprs and frame must change together.
constexpr DetectSide kDetectLeft{at::mpColl_80045B74_LeftWall,
                                 pt::right,
                                 at::mpCheckLeftWall,
                                 at::mpCheckLeftWallRemap,
                                 at::mpLib_800515A0_LeftWall,
                                 kWallLists + 0x24,
                                 at::mpColl_804D648C,
                                 0x20,
                                 0x1,
                                 345,
                                 0x60,
                                 0x14,
                                 0x18,
                                 26,
                                 0x30,
                                 true,
                                 false,
                                 0,
                                 0,
                                 {{0x80045C20, 0x80045C48, 0x80045C50},
                                  {0x80045D2C, 0x80045D4C, 0x80045D54},
                                  {0x80045E24, 0x80045E44, 0x80045E4C},
                                  {0, 0x80045F04, 0x80045F0C},
                                  {0, 0x80045FDC, 0x80045FE4},
                                  {0, 0x8004609C, 0x800460A4},
                                  {0, 0x80046164, 0x8004616C}}};

// The mirror of kDetectLeft: right walls against the box's left point, with the list at the start
// of kWallLists. The registers fill 0x28 to 0x40 and the doubles 0x40 to 0x70.
constexpr DetectSide kDetectRight{at::mpColl_80044E10_RightWall,
                                  pt::left,
                                  at::mpCheckRightWall,
                                  at::mpCheckRightWallRemap,
                                  at::mpLib_800511A4_RightWall,
                                  kWallLists,
                                  at::mpColl_804D6488,
                                  0x800,
                                  0x40,
                                  330,
                                  0x70,
                                  0x20,
                                  0x28,
                                  26,
                                  0x40,
                                  false,
                                  false,
                                  0,
                                  0,
                                  {{0x80044EBC, 0x80044EE4, 0x80044EEC},
                                   {0x80044FC4, 0x80044FE4, 0x80044FEC},
                                   {0x800450B8, 0x800450D8, 0x800450E0},
                                   {0, 0x80045194, 0x8004519C},
                                   {0, 0x80045268, 0x80045270},
                                   {0, 0x80045324, 0x8004532C},
                                   {0, 0x800453E8, 0x800453F0}}};

// The call table is empty because this form passes site indices to detect_call. Saving starts at
// r23 since r23 to r28 are all in use here; nine registers from 20 end at 56, and the doubles from
// there end at 104.
constexpr DetectSide kSecondDetectRight{at::mpColl_80048AB0_RightWall,
                                        pt::left,
                                        at::mpCheckRightWall,
                                        at::mpCheckRightWallRemap,
                                        at::mpLib_800511A4_RightWall,
                                        kWallLists,
                                        at::mpColl_804D6488,
                                        0x800,
                                        0x40,
                                        330,
                                        104,
                                        12,
                                        20,
                                        23,
                                        56,
                                        false,
                                        true,
                                        at::mpLib_80053394_Floor,
                                        at::mpLib_800536CC_Floor,
                                        {}};

// Uses the same list, count and env bits as kDetectLeft, so running one replaces the candidates
// the other left.
constexpr DetectSide kSecondDetectLeft{at::mpColl_80049778_LeftWall,
                                       pt::right,
                                       at::mpCheckLeftWall,
                                       at::mpCheckLeftWallRemap,
                                       at::mpLib_800515A0_LeftWall,
                                       kWallLists + 0x24,
                                       at::mpColl_804D648C,
                                       0x20,
                                       0x1,
                                       345,
                                       104,
                                       12,
                                       20,
                                       23,
                                       56,
                                       true,
                                       true,
                                       at::mpLib_80053448_Floor,
                                       at::mpLib_800534FC_Floor,
                                       {}};

// A call of probe `test` (0 to 6): at the block the table gives, or, in the
// second-stage form, at the k-th call site of the target (`site`).
template <const DetectSide& D, u32 Target, u32 N>
void detect_call(Cpu& cpu, u32 given_return, u32 site) {
  // The second stage ignores given_return, which is computed from an empty table, and the first
  // stage ignores site. Both still have to be passed correctly, as one caller serves both forms.
  if constexpr (D.second_stage)
    call_guest_at_bl_or_last_at<D.fn, Target, N>(cpu, site);
  else
    rt::call_guest(cpu, Target, given_return);
}

// The registers of a candidate-add step: the list index, the line, the
// cursor; the result register.
struct AddRegs {
  u32 index, line;
};

// Which register holds the index and which the line differs from test to test, because the guest
// has a separate copy of the add step for each probe. In the second stage r27 and r28 are never
// handed out: they keep the floor's walls across the probes.
template <const DetectSide& D>
AddRegs add_regs(u32 test) {
  if (!D.second_stage) return test == 0 ? AddRegs{28, 27} : AddRegs{27, 28};
  if (test == 0) return {26, 25};
  if (test == 2 || test == 5 || test == 6) return {25, 26};
  return {25, 23};
}

// Adds the line found by test `test` to the side's list unless it or a line
// joined to it is there; the result becomes 1 (test 0 also sets its flag).
template <const DetectSide& D>
void add_candidate(Cpu& cpu, u32 test, u32 line) {
  rt::Regs& r = cpu.regs;
  const u32 b = D.calls[test].add;
  const AddRegs regs = add_regs<D>(test);
  const u32 cursor = D.second_stage ? 24 : 26;
  // The result register is also the index or line register of some tests (r28 is the index in
  // first-stage test 0), so the step destroys its earlier value. Nothing is lost, because the step
  // ends by setting it to 1.
  const u32 result = D.second_stage ? 26 : 28;
  r.gpr[regs.line] = line;
  r.gpr[regs.index] = 0;
  r.gpr[cursor] = D.list;
  bool listed = false;
  // The count is read again from guest memory on each round and compared as signed. For test 0 it
  // is still zero, so the loop is passed over and the line becomes entry 0.
  while (i32(r.gpr[regs.index]) < i32(rt::read32(cpu, D.count))) {
    const u32 e = rt::read32(cpu, r.gpr[cursor]);
    if (e == line) {
      listed = true;
      break;
    }
    // A line joined to a listed one is dropped because the push-out walks along the neighbours of
    // a listed line by itself.
    set_args(cpu, {e, line});
    detect_call<D, at::mpLinesConnected, 7>(cpu, b + 0x24, test);
    if (r.gpr[3] != 0) {
      listed = true;
      break;
    }
    r.gpr[cursor] += 4;
    ++r.gpr[regs.index];
  }
  if (!listed) {
    // Without a match the loop stops with the index equal to the count, so it names the first free
    // entry. With nine lines listed it is 9, and __assert is called before the store.
    const u32 index = r.gpr[regs.index];
    if (!(i32(index) < i32(kWallListCapacity))) {
      set_args(cpu, {at::mpColl_file_name, D.assert_line, at::mpColl_list_expression});
      detect_call<D, at::__assert, 7>(cpu, b + 0x58, test);
    }
    rt::write32(cpu, D.list + 4 * index, line);
    rt::write32(cpu, D.count, rt::read32(cpu, D.count) + 1);
  }
  // r31 must still hold the collision record that wall_detection put there; this function does not
  // receive it as an argument.
  if (test == 0) set_flags(cpu, r.gpr[31] + cd::env_flags, D.first_flag);
  r.gpr[result] = 1;
}

// The second stage's adjoining walls of the floor stood on, in r27 and r28.
template <const DetectSide& D>
void adjoining_walls(Cpu& cpu, u32 c, u32 slot) {
  // Leaves kNone in a register whose wall does not exist, so later comparisons with a found line
  // have a defined value. r27 is the wall beside the floor line itself, r28 the wall beside the
  // line that floor_walk reaches.
  rt::Regs& r = cpu.regs;
  const u32 floor_line = c + cd::floor + ct::line_id;
  set_args(cpu, {rt::read32(cpu, floor_line)});
  call_guest_at_bl<D.fn, at::mpLib_80054ED8>(cpu);
  if (r.gpr[3] == 0) {
    r.gpr[27] = kNone;
    r.gpr[28] = kNone;
    return;
  }
  set_args(cpu, {rt::read32(cpu, floor_line)});
  call_guest_at_bl_or_last<D.fn, D.adjoining_wall, 0>(cpu);
  r.gpr[27] = r.gpr[3];
  set_args(cpu, {rt::read32(cpu, floor_line)});
  call_guest_at_bl<D.fn, D.floor_walk>(cpu);
  rt::write32(cpu, slot, r.gpr[3]);
  // adjoining_wall is not asked about kNone; the second wall is then simply absent.
  if (r.gpr[3] == kNone) {
    r.gpr[28] = kNone;
    return;
  }
  set_args(cpu, {rt::read32(cpu, slot)});
  call_guest_at_bl_or_last<D.fn, D.adjoining_wall, 1>(cpu);
  r.gpr[28] = r.gpr[3];
}

template <const DetectSide& D>
void wall_detection(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, D.frame);
  for (u32 n = 31; n >= 26; --n) save_fpr(cpu, n, D.fprs + 8 * (n - 26));
  save_gprs(cpu, D.first_gpr, D.gprs);
  r.gpr[31] = r.gpr[3];
  r.gpr[30] = kWallLists;
  r.gpr[29] = kUnitData;
  const u32 c = r.gpr[31];
  // Relative to r1 after enter_frame, so this cannot move above the frame's entry.
  const u32 slot = r.gpr[1] + D.slot;
  const u32 result = D.second_stage ? 26 : 28;
  r.gpr[result] = 0;
  // Emptying the list means clearing its count; old entries stay in memory but are not read. This
  // has to precede the first probe.
  rt::write32(cpu, D.count, 0);
  if constexpr (D.second_stage) adjoining_walls<D>(cpu, c, slot);
  const BoxPoint s = current_point(cpu, c, D.side);
  set_fpr(r, 31, s.x);
  set_fpr(r, 30, s.y);
  // Probes 2, 4 and 5 of the second stage pass over the floor's own walls.
  const auto ignored = [&](u32 test, u32 line) {
    // Tests count from 0 here: 1, 3 and 4 are the probes that involve the bottom point. The
    // second_stage check must come first, since in the first stage r27 and r28 are scratch
    // registers of the add step.
    return D.second_stage && (test == 1 || test == 3 || test == 4) && (line == r.gpr[27] || line == r.gpr[28]);
  };
  const auto found = [&](u32 test) {
    // On a miss the slot may still hold an earlier probe's line, so it is not read.
    if (r.gpr[3] == 0) return;
    const u32 line = rt::read32(cpu, slot);
    if (!ignored(test, line)) add_candidate<D>(cpu, test, line);
  };
  u32 plain_site = 0;
  const auto segment = [&](u32 test, BoxPoint a, BoxPoint b, bool stamp_chosen) {
    set_float_args(cpu, {a.x, a.y, b.x, b.y});
    set_args(cpu, {0, slot, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)});
    // Tests 3 and 5 join two points of the present box, so they pass false and take the plain
    // check even when the stage has moved.
    if (stamp_chosen && stage_moved(cpu, c))
      detect_call<D, D.check_remap, 3>(cpu, D.calls[test].remap_return, test);
    else
      detect_call<D, D.check, 5>(cpu, D.calls[test].plain_return, plain_site);
    // Counts places in the guest code, not calls made: it advances when the stage-moved check was
    // taken too. Tests 0, 1, 2, 3 and 5 thus get plain sites 0 to 4.
    ++plain_site;
    found(test);
  };
  u32 edge_site = 0;
  // Takes the old edge p0 to p1 and the new edge c0 to c1. This can find a wall corner that slips
  // between the paths of the two end points.
  const auto edge_move = [&](u32 test, BoxPoint p0, BoxPoint p1, BoxPoint c0, BoxPoint c1) {
    set_float_args(cpu, {p0.x, p0.y, p1.x, p1.y, c0.x, c0.y, c1.x, c1.y});
    set_args(cpu, {slot, query_joint_a(cpu, c), query_joint_b(cpu, c)});
    detect_call<D, D.edge_move, 2>(cpu, D.calls[test].plain_return, edge_site++);
    found(test);
  };
  const auto tiny = [&] { return rt::read32(cpu, sda_address(cpu, at::mpColl_IsEcbTiny)) != 0; };
  const auto side_now = [&] { return BoxPoint{r.fpr[31].ps0, r.fpr[30].ps0}; };
  segment(0, previous_point(cpu, c, D.side), side_now(), true);
  segment(1, previous_point(cpu, c, pt::bottom), current_point(cpu, c, pt::bottom), true);
  segment(2, previous_point(cpu, c, pt::top), current_point(cpu, c, pt::top), true);
  const BoxPoint bottom = current_point(cpu, c, pt::bottom);
  // f27 and f26 hold the bottom point until test 4 has used it; the top point takes the same
  // registers afterwards, so the two halves cannot be swapped.
  set_fpr(r, 27, bottom.x);
  set_fpr(r, 26, bottom.y);
  segment(3, bottom, side_now(), false);
  bool side_before_set = false;
  if (!tiny()) {
    const BoxPoint ps = previous_point(cpu, c, D.side);
    set_fpr(r, 29, ps.x);
    set_fpr(r, 28, ps.y);
    side_before_set = true;
    const BoxPoint pb = previous_point(cpu, c, pt::bottom);
    const BoxPoint cb{r.fpr[27].ps0, r.fpr[26].ps0};
    // The end points are ordered so that both sides go round the box clockwise with y upwards:
    // top, right, bottom for left walls and bottom, left, top for right walls.
    if (D.left_wall)
      edge_move(4, ps, pb, side_now(), cb);
    else
      edge_move(4, pb, ps, cb, side_now());
  }
  const BoxPoint top = current_point(cpu, c, pt::top);
  set_fpr(r, 27, top.x);
  set_fpr(r, 26, top.y);
  segment(5, top, side_now(), false);
  if (!tiny()) {
    // f29 and f28 are loaded in the first tiny() block alone. The flag is read again here, so the
    // case where that block was skipped goes to check_unset_register.
    if (!side_before_set) rt::check_unset_register(cpu);
    const BoxPoint ps{r.fpr[29].ps0, r.fpr[28].ps0};
    const BoxPoint pt_top = previous_point(cpu, c, pt::top);
    const BoxPoint ct_top{r.fpr[27].ps0, r.fpr[26].ps0};
    if (D.left_wall)
      edge_move(6, pt_top, ps, ct_top, side_now());
    else
      edge_move(6, ps, pt_top, side_now(), ct_top);
  }
  if (r.gpr[result] != 0) set_flags(cpu, c + cd::env_flags, D.result_flag);
  // The result has to reach r3 before restore_gprs reloads the register that holds it.
  r.gpr[3] = r.gpr[result];
  for (u32 n = 31; n >= 26; --n) restore_fpr(cpu, n, D.fprs + 8 * (n - 26));
  restore_gprs(cpu, D.first_gpr, D.gprs);
  leave_frame(cpu, D.frame);
  leave_block_port(cpu, entry_lr);
}

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
