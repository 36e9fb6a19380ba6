// The CPU player's moves towards its goal point on the ground: the stick
// ramp by level, the walk along the fighter's own island, the moves towards
// a goal off it (jump, drop, turn, forward ramp), the detour to a reachable
// island end, the grounded movement decision and the movement entry.
#include "game/records/stage_info.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/square_root.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/numbered_pushes.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ground_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;

// This fighter kind ignores the level tables and uses one fixed step and limit.
constexpr u32 kRampKind = 11;
constexpr u32 kRampKindStep = 64, kRampKindLimit = 127;
// Both tables are indexed by CPU level 0 to 9 and must keep ten entries, because the bound is
// tested as a literal 9. Level 4, for example, gives step 2 and limit 87.
constexpr u32 kRampStep[] = {1, 2, 2, 2, 2, 2, 4, 4, 8, 8};
constexpr u32 kRampLimit[] = {67, 72, 77, 82, 87, 92, 97, 107, 117, 127};

// The ground movers below test these two motion states and queue a forward flick in place of their
// usual input.
constexpr u32 kFlickStates[] = {245, 246};
constexpr u32 kPassThroughFloor = 0x100;
constexpr u32 kDropStage = 22;  // no touching jump here; the steep goal jumps at once
constexpr u32 kDetourStage = 7;
constexpr u32 kDetourFrames = 300;
// The word at this address points to the first island, and the first word of each island points to
// the next, with zero ending the list.
constexpr u32 kIslandList = at::mpIsland_80458E88;
constexpr u32 kCollX = fighter::coll_data + 0x4, kCollY = fighter::coll_data + 0x8;

u32 stage_id(Cpu& cpu) { return rt::read32(cpu, at::stage_info + stage_info::stage_id); }
u32 action_state(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::motion_state_id); }
bool in_flick_state(Cpu& cpu, u32 fp) {
  const u32 s = action_state(cpu, fp);
  return s == kFlickStates[0] || s == kFlickStates[1];
}
f64 own_x(Cpu& cpu, u32 fp) { return f32_at(cpu, fp + fighter::cur_pos); }
f64 own_y(Cpu& cpu, u32 fp) { return f32_at(cpu, fp + fighter::cur_pos + 4); }

// The low bytes of the step and limit words the ramp left in two slots.
u32 low_byte_at(Cpu& cpu, u32 slot) { return rt::read32(cpu, slot) & 0xFF; }

// Stick Y neutral, stick X ramped by step towards the facing up to the
// limit, end.
template <u32 Self>
void forward_ramp(const Pushes<Self>& push, u32 pair, u32 triple, u32 end, u32 step_slot, u32 limit_slot) {
  // The push numbers differ per caller because they identify the call sites within Self. The order
  // of the three pushes is the order of the script, so the end byte must come last.
  push.pair(pair, 0x81, 0x00);
  push.triple(triple, 0xC2, low_byte_at(push.cpu, step_slot), low_byte_at(push.cpu, limit_slot));
  push.byte(end, 0x7F);
}

}  // namespace

void ftCo_800AA320(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3], step = cpu.regs.gpr[4], limit = cpu.regs.gpr[5];
  if (rt::read32(cpu, fp + fighter::kind) == kRampKind) {
    rt::write32(cpu, step, kRampKindStep);
    rt::write32(cpu, limit, kRampKindLimit);
    return;
  }
  const u32 level = rt::read32(cpu, fp + fc::level);
  // The level is compared as unsigned, so a negative one is refused as well. In that case neither
  // output word is written.
  if (level > 9) return;
  rt::write32(cpu, step, kRampStep[level]);
  rt::write32(cpu, limit, kRampLimit[level]);
}

// Picks the stick push by distance to the goal: full push when far, a reduced one when close,
// neutral inside the goal radius. It expects the goal to lie on the fighter's own island, which
// ftCo_800AB224 checks before calling.
void ftCo_800AA42C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AA42C;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 step_slot = sp + 0x24, limit_slot = sp + 0x20;
  const Pushes<self> push{cpu, fp};
  call_from<self, at::ftCo_800AA320>(cpu, {fp, step_slot, limit_slot});
  if (in_flick_state(cpu, fp)) return push.forward_flick(0, 0);
  // The distance below has no sign, so a goal behind the fighter must be dealt with first, or the
  // stick would push away from it.
  if (!goal_ahead(cpu, fp)) return push.turn_back(6, 1);

  rt::Regs& r = cpu.regs;
  const f64 dx = ppc::fsubs(f32_at(cpu, fp + fc::target_x), own_x(cpu, fp));
  const f64 dy = ppc::fsubs(f32_at(cpu, fp + fc::target_y), own_y(cpu, fp));
  const f64 d = guest_sqrtf(ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)));
  const f64 r0 = f32_at(cpu, fp + fc::target_radius);
  const f64 r1 = f32_at(cpu, fp + fc::range_3c);
  const u32 step = low_byte_at(cpu, step_slot);
  // Far means further than range_3c outside the goal's radius. With radius 5 and range 25, a
  // distance of 40 is far, while 28 falls into the next band.
  if (fcmp_greater(r, ppc::fsubs(d, r0), r1)) {
    push.pair(14, 0x81, 0x00);
    if (flag(cpu, fp, fc::behaviour_bit)) {
      const u32 s = action_state(cpu, fp);
      // In these three states the stick is simply held over. From other states it is first
      // returned to 0 and then pushed again.
      if (s == 20 || s == 21 || s == 19) {
        push.pair(15, 0x90, 0x7F);
      } else {
        push.pair(16, 0x90, 0x00);
        push.pair(17, 0x8E, 0x02);
        push.pair(18, 0x90, 0x7F);
      }
    } else {
      push.triple(0, 0xC1, step, low_byte_at(cpu, limit_slot));
    }
  } else if (fcmp_greater(r, d, r0)) {
    push.pair(19, 0x81, 0x00);
    const i32 limit_word = i32(rt::read32(cpu, limit_slot));
    const f64 limit = ppc::to_single(f64(limit_word));
    u32 v;
    // The band is wider than the range, so distances between range_3c and radius plus range_3c
    // still get the full limit. With radius 5 and range 25, that is above 25 up to 30.
    if (fcmp_greater(r, d, f32_at(cpu, fp + fc::range_3c))) {
      v = u32(ppc::truncate_to_i32(limit));
    } else {
      const f64 m = ppc::fmuls(127.0, f32_at(cpu, ft_common_data_address(cpu)));
      // The divisor cannot be zero here: the distance is above r0 and not above r1, so r1 exceeds
      // r0 and t lies above 0 and up to 1.
      const f64 t = ppc::fdivs(ppc::fsubs(d, r0), ppc::fsubs(r1, r0));
      f64 lo = fcmp_less(r, limit, m) ? limit : m;
      // The floor of 80 keeps the slow end from dropping too low. With limit 127, radius 5, range
      // 25, distance 15 and m at 60, lo becomes 80, t is 0.5, and 103.5 truncates to 103.
      if (fcmp_greater(r, 80.0, lo)) lo = 80.0;
      const i32 a = ppc::truncate_to_i32(ppc::fmadds(t, ppc::fsubs(limit, lo), lo));
      // The floor can exceed a low level's limit, so the result is capped again. With limit 67 and
      // lo 80, t of 0.5 gives 73, which becomes 67.
      v = fcmp_greater(r, ppc::to_single(f64(a)), limit) ? u32(limit_word) : u32(a);
    }
    push.triple(1, 0xC1, step, v & 0xFF);
  } else {
    // Inside the radius both sticks return to neutral, so the fighter stops pushing.
    push.pair(20, 0x80, 0x00);
    push.pair(21, 0x81, 0x00);
  }
  push.byte(2, 0x7F);
}

// Heads for a goal ahead but off the island at a moderate angle. The tests are ordered: forward
// while floor remains, then at an edge a drop, a jump for a higher or distant goal, or running
// off.
void ftCo_800AA844(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AA844;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 step_slot = sp + 0x38, limit_slot = sp + 0x34;
  const Pushes<self> push{cpu, fp};
  if (in_flick_state(cpu, fp)) return push.forward_flick(0, 0);
  call_from<self, at::ftCo_800AA320>(cpu, {fp, step_slot, limit_slot});
  if (!edge_ahead<self, 0>(cpu, fp)) {
    if (touching(cpu, fp)) {
      call_from<self, at::ftCo_800A0148, 0>(cpu, {fp});
      return;
    }
    return forward_ramp(push, 6, 0, 1, step_slot, limit_slot);
  }
  // The flags are asked only for a real floor line, so kNoLine is not passed to the query.
  if (rt::read32(cpu, fp + fighter::x2168) != 0 && rt::read32(cpu, fp + fighter::coll_floor_line) != kNoLine) {
    const u32 flags = call_from<self, at::mpLineGetFlags>(cpu, {rt::read32(cpu, fp + fighter::coll_floor_line)});
    if ((flags & kPassThroughFloor) != 0) {
      // The probe starts 10 below the fighter so that it does not meet the floor being stood on.
      // At y 30 the segment runs from 20 down to -970.
      const f64 upper = ppc::fsubs(own_y(cpu, fp), 10.0);
      const f64 x0 = own_x(cpu, fp);
      const f64 lower = ppc::fsubs(own_y(cpu, fp), 1000.0);
      const f64 x1 = own_x(cpu, fp);
      if (floor_not_claimed<self, 0>(cpu, sp + 0x28, sp + 0x18, sp + 0x14, sp + 0x1C, x0, upper, x1, lower, 0.0)) {
        call_from<self, at::ftCo_800A08F0>(cpu, {fp});
        return;
      }
    }
  }
  // From here on the goal is level with the fighter or below it, and only the horizontal gap
  // decides. Exactly 40 does not count as distant.
  if (fcmp_greater(cpu.regs, f32_at(cpu, fp + fc::target_y), own_y(cpu, fp))) {
    call_from<self, at::ftCo_800A0148, 1>(cpu, {fp});
    return;
  }
  const f64 d = single_distance(cpu, fp + fc::target_x, fp + fighter::cur_pos);
  if (fcmp_greater(cpu.regs, d, 40.0)) {
    call_from<self, at::ftCo_800A0148, 2>(cpu, {fp});
  } else if (touching(cpu, fp)) {
    call_from<self, at::ftCo_800A0148, 3>(cpu, {fp});
  } else {
    forward_ramp(push, 7, 1, 2, step_slot, limit_slot);
  }
}

// Ramps forward without looking at the goal, the edge or obstacles. The caller must have ruled
// those out.
void ftCo_800AABC8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AABC8;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const Pushes<self> push{cpu, fp};
  if (in_flick_state(cpu, fp)) return push.forward_flick(0, 0);
  call_from<self, at::ftCo_800AA320>(cpu, {fp, sp + 0x10, sp + 0xC});
  forward_ramp(push, 6, 0, 1, sp + 0x10, sp + 0xC);
}

// Handles a goal steeply below: drop through the floor if it allows it, otherwise walk on until
// the island ends.
void ftCo_800AACD0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AACD0;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 fp = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 step_slot = sp + 0x34, limit_slot = sp + 0x30;
  const u32 left = sp + 0x24, right = sp + 0x18;
  const Pushes<self> push{cpu, fp};
  if (in_flick_state(cpu, fp)) return push.forward_flick(0, 0);
  call_from<self, at::ftCo_800AA320>(cpu, {fp, step_slot, limit_slot});
  if (rt::read32(cpu, fp + fighter::coll_floor_line) != kNoLine) {
    const u32 flags = call_from<self, at::mpLineGetFlags>(cpu, {rt::read32(cpu, fp + fighter::coll_floor_line)});
    if ((flags & kPassThroughFloor) != 0) {
      call_from<self, at::ftCo_800A08F0>(cpu, {fp});
      return;
    }
  }
  const u32 island = call_from<self, at::mpIsland_8005AB54>(cpu, {rt::read32(cpu, fp + fighter::coll_floor_line)});
  if (island != 0) {
    call_from<self, at::mpIsland_8005ACE8>(cpu, {island, left, right});
    // Turning back needs both conditions. A goal behind the fighter but between the island's ends
    // lies underneath, so either edge leads to it and the fighter keeps its direction.
    const bool beyond = fcmp_less(cpu.regs, f32_at(cpu, fp + fc::target_x), f32_at(cpu, left)) ||
                        fcmp_greater(cpu.regs, f32_at(cpu, fp + fc::target_x), f32_at(cpu, right));
    if (beyond && !goal_ahead(cpu, fp)) return push.turn_back(6, 1);
  }
  if (stage_id(cpu) != kDropStage && touching(cpu, fp)) {
    call_from<self, at::ftCo_800A0148>(cpu, {fp});
    return;
  }
  forward_ramp(push, 14, 0, 2, step_slot, limit_slot);
}

// Replaces the goal by a reachable island end for a limited time and returns 1 in r3, or returns 0
// and leaves the goal alone. It takes the first island in list order that passes, not the nearest.
void ftCo_800AAF48(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AAF48;
  rt::Frame frame = rt::frame_enter(cpu, 144);
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 sp = r.gpr[1];
  // Set first so that both early exits report no detour.
  r.gpr[3] = 0;
  // A running detour blocks a new one, which would otherwise save the temporary goal over the real
  // one.
  if (rt::read32(cpu, fp + fc::waypoint_frames) != 0) return;
  if (stage_id(cpu) != kDetourStage) return;
  const bool right = fcmp_greater(r, f32_at(cpu, fp + fighter::facing_dir), 0.0);
  // Facing right: left ends at or above the fighter; facing left: right
  // ends at or below it; neither blocked by a ceiling or a wall nor beyond
  // jump reach.
  const u32 point = right ? sp + 0x44 : sp + 0xC;
  // Offset of the 12-byte end point within the island record, x and y being its first two floats.
  const u32 end = right ? 0x8 : 0x14;
  // Facing left mirrors both differences, so one set of tests serves both directions. A fighter at
  // (50, 20) and an end at (30, 5) give dx 20 and dy 15.
  const u32 sign = right ? 0 : 1;
  for (u32 island = rt::read32(cpu, kIslandList); island != 0; island = rt::read32(cpu, island)) {
    copy_words(cpu, point, island + end, 12);
    const f64 px = f32_at(cpu, point), py = f32_at(cpu, point + 4);
    const f64 x = own_x(cpu, fp), y = own_y(cpu, fp);
    const f64 dx = sign == 0 ? ppc::fsubs(px, x) : ppc::fsubs(x, px);
    const f64 dy = sign == 0 ? ppc::fsubs(py, y) : ppc::fsubs(y, py);
    if (fcmp_less(r, dx, 0.0) || fcmp_less(r, dy, 0.0)) continue;
    const std::initializer_list<u32> slots = {sp + 0x38, sp + 0x28, sp + 0x24, sp + 0x2C, kNoLine, kNoLine};
    const std::initializer_list<f64> segment = {own_x(cpu, fp), own_y(cpu, fp), f32_at(cpu, point),
                                                f32_at(cpu, point + 4)};
    // The ceiling is asked first, and a hit skips the wall query. Which wall matters depends on
    // the direction of travel.
    if (right) {
      call_with_singles<self, at::mpCheckCeiling, 0>(cpu, slots, segment);
      if (r.gpr[3] != 0) continue;
      call_with_singles<self, at::mpCheckRightWall>(cpu, slots, segment);
    } else {
      call_with_singles<self, at::mpCheckCeiling, 1>(cpu, slots, segment);
      if (r.gpr[3] != 0) continue;
      call_with_singles<self, at::mpCheckLeftWall>(cpu, slots, segment);
    }
    if (r.gpr[3] != 0) continue;
    const f64 h = ppc::fmadds(2.0, f32_at(cpu, fp + fc::jump_height), f32_at(cpu, fp + fc::body_height));
    // Reach is strict: with jump height 30 and body height 15 the bound is 75, so a dy of 74
    // passes and 75 does not. The next test limits dx to five half widths the same way.
    if (!fcmp_less(r, dy, h)) continue;
    if (!fcmp_less(r, dx, ppc::fmuls(5.0, f32_at(cpu, fp + fc::body_half_width)))) continue;
    rt::write32(cpu, fp + fc::waypoint_frames, kDetourFrames);
    // The old goal must be saved before the stores below overwrite it.
    store_f32(cpu, fp + fc::saved_target_x, f32_at(cpu, fp + fc::target_x));
    store_f32(cpu, fp + fc::saved_target_y, f32_at(cpu, fp + fc::target_y));
    store_f32(cpu, fp + fc::target_x, f32_at(cpu, point));
    store_f32(cpu, fp + fc::target_y, f32_at(cpu, point + 4));
    store_f32(cpu, fp + fc::target_radius, 5.0);
    r.gpr[3] = 1;
    return;
  }
  r.gpr[3] = 0;
}

// Chooses one movement for a grounded fighter. Close-range chasing comes first, then a goal on the
// same island, and last the angle to the goal, which selects between jumping, walking on, turning
// and dropping.
void ftCo_800AB224(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AB224;
  rt::Frame frame = rt::frame_enter(cpu, 176);
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 sp = r.gpr[1];
  const Pushes<self> push{cpu, fp};

  // This flag bypasses the goal entirely: a fighter facing right is turned round, and one facing
  // left is dealt with at an edge or gets a fixed script.
  if (flag(cpu, fp, fc::rise_check_only)) {
    if (fcmp_greater(r, f32_at(cpu, fp + fighter::facing_dir), 0.0)) return push.turn_back(0, 0);
    if (edge_ahead<self, 0>(cpu, fp)) {
      call_from<self, at::ftCo_800A0384>(cpu, {fp});
      return;
    }
    push.pair(8, 0x81, 0x00);
    push.pair(9, 0x80, 0xB0);
    push.pair(10, 0x8E, 0x01);
    push.byte(1, 0x7F);
    return;
  }

  if (flag(cpu, fp, fc::may_chase)) {
    const u32 t = rt::read32(cpu, fp + fc::target_fighter);
    if (t != 0 && target_ahead(cpu, fp) && !airborne(cpu, fp) && !airborne(cpu, t)) {
      const u32 island =
          call_from<self, at::mpIsland_8005AB54, 1>(cpu, {rt::read32(cpu, fp + fighter::coll_floor_line)});
      // The nonzero test matters because two failed lookups would compare equal and look like a
      // shared island.
      if (island != 0 &&
          call_from<self, at::mpIsland_8005AB54, 2>(cpu, {rt::read32(cpu, t + fighter::coll_floor_line)}) == island &&
          fcmp_less(r, single_distance(cpu, t + fighter::cur_pos, fp + fighter::cur_pos), 37.5)) {
        call_from<self, at::ftCo_800A0148, 0>(cpu, {fp});
        return;
      }
    }
    if (flag(cpu, fp, fc::target_in_reach) && rt::read32(cpu, fp + fighter::ground_or_air) == 0) {
      const f64 roll = call_for_float<self, at::TUL_Randf>(cpu);
      const f64 level = ppc::to_single(f64(i32(rt::read32(cpu, fp + fc::level))));
      // The chance grows with level: level 9 wins on a roll below about 0.45, and level 0 has a
      // threshold of 0.
      if (fcmp_less(r, roll, ppc::fmuls(0.05f, level))) {
        // Cleared before the call, so a won roll uses the bit up whatever the call answers. A lost
        // roll leaves it set for another try.
        set_flag(cpu, fp, fc::target_in_reach, false);
        // The target word as read: the close-range bit is only ever set with
        // a target.
        if (call_from<self, at::ftCo_800BA2E8>(cpu, {fp, t}) != 0) return;
      }
    }
  }

  if (!airborne(cpu, fp)) {
    const u32 island =
        call_from<self, at::mpIsland_8005AB54, 3>(cpu, {rt::read32(cpu, fp + fighter::coll_floor_line)});
    if (island != 0) {
      const u32 probe = sp + 0x44;
      store_f32(cpu, probe, f32_at(cpu, fp + fc::target_x));
      // The point is raised by 5, so a goal lying exactly on the floor is looked up from above it.
      // The sum is formed in double and then rounded to single.
      store_f32(cpu, probe + 4, ppc::frsp(ppc::fadd(f32_at(cpu, fp + fc::target_y), 5.0)));
      store_f32(cpu, probe + 8, 0.0);
      call_with_singles<self, at::mpIsland_8005AC14>(cpu, {probe}, {-10.0});
      if (r.gpr[3] == island) {
        call_from<self, at::ftCo_800AA42C>(cpu, {fp});
        return;
      }
    }
  }

  // The horizontal gap carries no sign, so the angle stays between straight down and straight up.
  // Which side the goal is on is asked separately through goal_ahead.
  const f64 dx = single_distance(cpu, fp + fc::target_x, fp + fighter::cur_pos);
  const f64 dy = ppc::fsubs(f32_at(cpu, fp + fc::target_y), own_y(cpu, fp));
  f64 a;
  // A goal almost directly above or below gets its right angle without the call. A dy of exactly 0
  // counts as below.
  if (fcmp_less(r, dx, 9.999999747378752e-6)) {
    const f64 quarter = 3.141592653589793 / 2.0;
    a = ppc::frsp(fcmp_greater(r, dy, 0.0) ? quarter : -quarter);
  } else {
    call_with_singles<self, at::lb_8000D008>(cpu, {}, {dy, dx});
    a = r.fpr[1].ps0;
  }

  // 35 degrees. A goal 30 across and 40 up lies at about 53 degrees and enters this branch.
  if (fcmp_greater(r, a, 0.6108652334660292)) {
    // The segment rises from the collision point straight up to the goal's height, so it tells
    // whether a vertical jump would be stopped.
    call_with_singles<self, at::mpCheckCeiling>(
        cpu, {sp + 0x24, sp + 0x3C, sp + 0x40, sp + 0x30, kNoLine, kNoLine},
        {f32_at(cpu, fp + kCollX), f32_at(cpu, fp + kCollY), f32_at(cpu, fp + kCollX), f32_at(cpu, fp + fc::target_y)});
    if (r.gpr[3] != 0) {
      if (edge_ahead<self, 4>(cpu, fp)) return push.turn_back(11, 2);
      // Asked only after the edge test, because success has already changed the goal. The jump
      // then aims at the island end, and without a detour the fighter walks on to get out from
      // under the ceiling.
      if (call_from<self, at::ftCo_800AAF48>(cpu, {fp}) != 0)
        call_from<self, at::ftCo_800A0148, 1>(cpu, {fp});
      else
        call_from<self, at::ftCo_800AABC8, 0>(cpu, {fp});
      return;
    }
    if (stage_id(cpu) == kDropStage) {
      call_from<self, at::ftCo_800A0148, 2>(cpu, {fp});
      return;
    }
    if (goal_ahead(cpu, fp)) {
      call_from<self, at::ftCo_800A0148, 3>(cpu, {fp});
    } else if (fcmp_less(r, a, 1.3089969288557768)) {
      push.turn_back(19, 3);
    } else {
      call_from<self, at::ftCo_800AABC8, 1>(cpu, {fp});
    }
    return;
  }
  // Between -45 and 35 degrees the goal is roughly level. Anything at or below -45 falls through
  // to the drop handling.
  if (fcmp_greater(r, a, -0.7853981573134661)) {
    if (goal_ahead(cpu, fp))
      call_from<self, at::ftCo_800AA844>(cpu, {fp});
    else
      push.turn_back(27, 4);
    return;
  }
  call_from<self, at::ftCo_800AACD0>(cpu, {fp});
}

// Entry point of movement: scripts tied to the CPU type or fighter kind come first and end the
// decision, then a pending drop, then the air or ground mover.
void ftCo_800ABA34(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800ABA34;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3];
  const auto type_is = [&](u32 type) { return rt::read32(cpu, fp + fc::cpu_type) == type; };
  const auto counter = [&] { return i32(rt::read32(cpu, fp + fc::frame_count)); };
  if (type_is(11)) {
    // With an item in hand this type falls through to ordinary movement.
    if (rt::read32(cpu, fp + fighter::held_item) == 0) {
      call_from<self, at::ftCo_800B4880, 0>(cpu, {fp, 38});
      return;
    }
  } else if (type_is(12)) {
    // Passes at counters 0, 30, 60 and so on. Other frames move normally.
    if (counter() % 30 == 0) {
      call_from<self, at::ftCo_800B4880, 1>(cpu, {fp, 38});
      return;
    }
  } else if (type_is(16)) {
    if (rt::read32(cpu, fp + fighter::ground_or_air) == 0 && counter() % 300 == 0) {
      call_from<self, at::ftCo_800A05F4>(cpu, {fp});
      return;
    }
  }
  const u32 kind = rt::read32(cpu, fp + fighter::kind);
  if ((kind == 19 || kind == 7) && flag(cpu, fp, fc::canned_script_due)) {
    call_from<self, at::ftCo_800B4880, 2>(cpu, {fp, 38});
    // Clearing the bit makes the script run once for each time it is set.
    set_flag(cpu, fp, fc::canned_script_due, false);
    return;
  }
  // The call is made whatever the motion state, since it stands first in the condition. Only a
  // zero answer together with state 13 leads to the drop.
  if (call_from<self, at::ftCo_800A5CE0>(cpu, {fp}) == 0 && action_state(cpu, fp) == 13) {
    call_from<self, at::ftCo_800A08F0>(cpu, {fp});
    return;
  }
  if (airborne(cpu, fp))
    call_from<self, at::ftCo_800A9CB4>(cpu, {fp});
  else
    call_from<self, at::ftCo_800AB224>(cpu, {fp});
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
