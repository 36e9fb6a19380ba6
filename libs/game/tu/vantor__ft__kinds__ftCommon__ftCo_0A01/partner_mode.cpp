// The partner mode of a fighter that shares its player slot: the follower
// records its leader's input into a ring and replays it five frames late
// while in step, checks whether the two may move in step, and otherwise
// plays its own behaviour step (block by block, a block after each of its
// calls) until it can fall in again.
#include "game/shared/stack_conversions.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/behaviour_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;
namespace bh = behaviour;
namespace mb = mode_blocks;

// The ring: 30 entries of 28 bytes from +0x1B84; the word after it is the
// write pointer.
constexpr u32 kEntrySize = 28;
// One past the last entry: 30 entries of 28 bytes are 840 bytes. A pointer that reaches this
// address has to wrap before it is used, since an entry stored here would run over the words
// behind the ring.
constexpr u32 kRingEnd = fc::history + 30 * kEntrySize;
// The recorder writes the entry under the first pointer word (five entries
// ahead at set-up); the replayer reads the one under the second.
constexpr u32 kWrittenLast = fc::history_read;
// The two field names run the other way from their use here: the recorder stores through
// history_read and the replayer loads through history_write.
constexpr u32 kReplayed = fc::history_write;
namespace entry {
// The buttons are a word, the bytes from 0x04 to 0x09 hold the triggers and sticks, the position
// takes three words, and facing is the last float, ending at 0x1C, the entry size.
constexpr u32 buttons = 0x00, trigger = 0x04, trigger_again = 0x05, stick_x = 0x06, stick_y = 0x07;
constexpr u32 cstick_x = 0x08, cstick_y = 0x09, position = 0x0C, facing = 0x18;
}  // namespace entry
constexpr u32 kStickScale = 0x804D888C, kStickScaleBelow = 0x804D89A8;

// 25 units squared, so distances are compared without a square root.
constexpr f64 kStepDistanceSquared = 625.0;
constexpr f64 kPullKeep = 0.95, kPullShare = 0.05;
constexpr i32 kLeaderSpecialState = 357;

bool airborne(Cpu& cpu, u32 fighter) { return bh::sfield(cpu, fighter, fighter::ground_or_air) == 1; }
i32 state_of(Cpu& cpu, u32 fighter) { return bh::sfield(cpu, fighter, fighter::motion_state_id); }
// Both bounds are exclusive: states 361 to 366.
bool separation_states(i32 s) { return s > 360 && s < 367; }

// The pointer word at `pointer` moves on one entry and wraps at the ring's end.
void advance(Cpu& cpu, u32 follower, u32 pointer) {
  // Only the wrap happens here; the caller has already added the entry size. The test is for
  // equality, so a pointer must stay on an entry boundary: from entry 29 at history + 812 it steps
  // to history + 840 and is put back to history.
  if (bh::field(cpu, follower, pointer) == follower + kRingEnd)
    rt::write32(cpu, follower + pointer, follower + fc::history);
}

// The leader's state rules the copy out: the states and ranges in the
// guest's order of tests.
bool leader_state_excludes(i32 s) {
  if (s == 253 || s == 252) return true;
  if (s == 224 || s == 227 || (s >= 266 && s <= 270)) return true;
  // The unsigned difference makes one test of two states, 245 and 246; a state below 245 wraps to
  // a huge value and fails.
  if (u32(s - 245) <= 1) return true;
  const std::pair<i32, i32> ranges[] = {{288, 289}, {12, 13}, {305, 306}, {145, 147}};
  for (const auto& [low, high] : ranges)
    if (s >= low && s <= high) return true;
  return false;
}

}  // namespace

// One block: the check makes no call.
void ftCo_800B0CA8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // The follower comes in r3 and the leader in r4, and r3 carries the answer back, 1 when the
  // leader may be copied. The refusals are tested first, so neither the flag nor the state list
  // below can override them.
  const u32 follower = r.gpr[3], leader = r.gpr[4];
  const auto answer = [&](u32 value) { r.gpr[3] = value; };
  if (leader_state_excludes(state_of(cpu, leader))) return answer(0);
  const u32 held = bh::field(cpu, follower, fighter::held_item);
  if (held != 0) {
    const i32 kind = i32(rt::read32(cpu, rt::read32(cpu, held + 0x2C) + 0x10));
    // Kinds 1, 2, 4 and 5 refuse; kind 3 and those outside 1 to 5 go on to the next test.
    if (kind != 3 && ((kind < 3 && kind >= 1) || (kind > 3 && kind < 6))) return answer(0);
  }
  // A follower falling beneath a grounded leader.
  if (bh::sfield(cpu, leader, fighter::ground_or_air) == 0 && airborne(cpu, follower) &&
      fcmp_greater(r, f32_at(cpu, leader + fighter::cur_pos + 4), f32_at(cpu, follower + fighter::cur_pos + 4)) &&
      fcmp_less(r, f32_at(cpu, follower + fighter::pos_delta + 4), bh::zero_of(cpu)))
    return answer(0);
  // With this flag set the follower's state no longer matters; without it, only the states listed
  // below are accepted.
  if (flag(cpu, follower, fighter::motion_state_flag_80)) return answer(1);
  const i32 t = state_of(cpu, follower);
  answer(t == 39 || t == 40 || t == 42 || t == 43 || (t >= 70 && t <= 74) ? 1 : 0);
}

// Decides whether a follower out of step may fall in again: the shared check must pass, both
// fighters must be off the air, and the follower must be neither separated nor in a separation
// state. After that come the mode, the likeness of movement and the distance.
void ftCo_800B0E98(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B0E98;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 follower = r.gpr[3], leader = r.gpr[4];
  const auto answer = [&](u32 value) { r.gpr[3] = value; };
  if (call_from<self, at::ftCo_800B0CA8>(cpu, {follower, leader}) == 0) return answer(0);
  if (airborne(cpu, leader) || airborne(cpu, follower)) return answer(0);
  if (flag(cpu, follower, fc::separated)) return answer(0);
  if (separation_states(state_of(cpu, follower))) return answer(0);
  // From here on the call changes the follower even if the answer turns out to be 0: the detour is
  // reset before the mode, movement and distance tests have been made.
  bh::reset_detour(cpu, follower);
  // In this mode only state 14 may go on, and the edge search flag is left as it is; any other
  // mode clears it.
  if (bh::sfield(cpu, follower, fc::mode) == bh::kSuppressMovement) {
    if (state_of(cpu, follower) != 14) return answer(0);
  } else {
    set_flag(cpu, follower, fc::edge_search_done, false);
  }
  // Moving alike: the two last-frame movements differ by at most the
  // follower's own attribute.
  const f64 dx = ppc::fsubs(f32_at(cpu, follower + fighter::pos_delta), f32_at(cpu, leader + fighter::pos_delta));
  const f64 dy = ppc::fsubs(f32_at(cpu, follower + fighter::pos_delta + 4), f32_at(cpu, leader + fighter::pos_delta + 4));
  const f64 d2 = ppc::fmadds(dx, dx, ppc::fmuls(dy, dy));
  const f64 m = f32_at(cpu, follower + fighter::attrs + 0x10);
  // Both sides are squares, and equality passes. With an attribute of 2, movements that differ by
  // 1.5 and 1 give 3.25 against 4 and are accepted.
  if (fcmp_greater(r, d2, ppc::fmuls(m, m))) return answer(0);
  const f64 ex = ppc::fsubs(f32_at(cpu, follower + fighter::cur_pos), f32_at(cpu, leader + fighter::cur_pos));
  const f64 ey = ppc::fsubs(f32_at(cpu, leader + fighter::cur_pos + 4), f32_at(cpu, follower + fighter::cur_pos + 4));
  const f64 e2 = ppc::fmadds(ex, ex, ppc::fmuls(ey, ey));
  // Strictly less: 15 across and 20 up give 225 + 400 = 625, which is refused here, while a
  // follower already in step is kept at exactly that distance.
  answer(fcmp_less(r, e2, kStepDistanceSquared) ? 1 : 0);
}

// One block: the recorder makes no call.
void ftCo_800B0918(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // The leader comes first here, the reverse of the two checks' order.
  const u32 leader = r.gpr[3], follower = r.gpr[4];
  open_frame(cpu, 32);
  const u32 sp = r.gpr[1];
  // Both pointers move before anything is stored, so the stores below fill the new entry and the
  // gap between the pointers stays the same. From entries 29 and 24 they go to 0 and 25, and what
  // is written now is replayed once the second pointer gets there.
  for (const u32 pointer : {kWrittenLast, kReplayed})
    rt::write32(cpu, follower + pointer, bh::field(cpu, follower, pointer) + kEntrySize);
  advance(cpu, follower, kWrittenLast);
  advance(cpu, follower, kReplayed);
  const auto written = [&] { return bh::field(cpu, follower, kWrittenLast); };
  // The sticks scaled by the factor of their side of zero, cut to a byte.
  const std::pair<u32, u32> axes[] = {{fighter::lstick_x, entry::stick_x},
                                      {fighter::lstick_y, entry::stick_y},
                                      {fighter::cstick_x, entry::cstick_x},
                                      {fighter::cstick_y, entry::cstick_y}};
  for (const auto& [axis, byte] : axes) {
    const f64 v = f32_at(cpu, leader + axis);
    // Zero counts as the upper side, so only negative values take the other scale.
    const bool above = fcmp_greater_or_equal(r, v, bh::zero_of(cpu));
    const f64 scale = sda2_f32(cpu, above ? kStickScale : kStickScaleBelow);
    const i32 n = truncate_through(cpu, sp + 0x18, ppc::fmuls(scale, v));
    // The cast keeps the low eight bits, so a negative value is stored in two's complement: -80
    // becomes 0xB0.
    rt::write8(cpu, written() + byte, u8(n));
  }
  const i32 trigger = truncate_through(cpu, sp + 0x18, f32_at(cpu, leader + fighter::trigger));
  rt::write8(cpu, written() + entry::trigger, u8(trigger));
  // Converted a second time from the same leader field; the replayer gives the first byte to
  // trigger_l and this one to trigger_r.
  const i32 trigger_again = truncate_through(cpu, sp + 0x10, f32_at(cpu, leader + fighter::trigger));
  rt::write8(cpu, written() + entry::trigger_again, u8(trigger_again));
  rt::write32(cpu, written() + entry::buttons, bh::field(cpu, leader, fighter::buttons));
  const u32 x = bh::field(cpu, leader, fighter::cur_pos), y = bh::field(cpu, leader, fighter::cur_pos + 4);
  rt::write32(cpu, written() + entry::position, x);
  rt::write32(cpu, written() + entry::position + 4, y);
  rt::write32(cpu, written() + entry::position + 8, bh::field(cpu, leader, fighter::cur_pos + 8));
  store_f32(cpu, written() + entry::facing, f32_at(cpu, leader + fighter::facing_dir));
  r.gpr[1] += 32;
}

// Feeds the follower's CPU input from the ring entry under the replay pointer, which the recorder
// alone moves on. Without a leader, or out of step, the follower's input is left untouched.
void ftCo_800B0AF4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B0AF4;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 follower = cpu.regs.gpr[3];
  const u32 leader = call_from<self, at::ftCo_800A589C>(cpu, {follower});
  if (leader == 0 || !flag(cpu, follower, fc::in_step)) return;
  const i32 s = state_of(cpu, follower);
  // A leader in state 357 is answered directly: the follower turns to face the opposite way,
  // enters the move through its own object, and nothing is replayed in this call. A follower in
  // state 152, 153 or from 341 up takes the normal replay instead.
  if (s != 152 && s != 153 && state_of(cpu, leader) == kLeaderSpecialState && state_of(cpu, follower) < 341) {
    store_f32(cpu, follower + fighter::facing_dir, ppc::fneg(f32_at(cpu, leader + fighter::facing_dir)));
    call_from<self, at::ftTk_SpecialLw_Enter>(cpu, {bh::field(cpu, follower, fighter::gobj)});
    return;
  }
  const auto replayed = [&] { return bh::field(cpu, follower, kReplayed); };
  const std::pair<u32, u32> bytes[] = {{entry::stick_x, fc::stick_x}, {entry::stick_y, fc::stick_y},
                                       {entry::cstick_x, fc::cstick_x}, {entry::cstick_y, fc::cstick_y}};
  for (const auto& [from, to] : bytes) rt::write8(cpu, follower + to, rt::read8(cpu, replayed() + from));
  rt::write32(cpu, follower + fc::buttons, rt::read32(cpu, replayed() + entry::buttons));
  rt::write8(cpu, follower + fc::trigger_l, rt::read8(cpu, replayed() + entry::trigger));
  rt::write8(cpu, follower + fc::trigger_r, rt::read8(cpu, replayed() + entry::trigger_again));
  // Input is replayed either way; position and facing are corrected only while this flag is set.
  if (!flag(cpu, follower, fighter::motion_state_flag_80)) return;
  // Five per cent of the way to the recorded position, every frame.
  for (const u32 axis : {0u, 4u}) {
    const f64 own = f32_at(cpu, follower + fighter::cur_pos + axis);
    const f64 recorded = f32_at(cpu, replayed() + entry::position + axis);
    // The weights add up to 1: an own coordinate of 10 and a recorded 30 give 9.5 + 1.5 = 11. The
    // sum is formed in double precision and rounded to single just before the store.
    const f64 pulled = ppc::fmadd(kPullKeep, own, ppc::fmul(kPullShare, recorded));
    store_f32(cpu, follower + fighter::cur_pos + axis, ppc::frsp(pulled));
  }
  const i32 now = state_of(cpu, follower);
  // In these two states the follower keeps its own facing, which may be opposite to the leader's.
  if (now != 357 && now != 358)
    store_f32(cpu, follower + fighter::facing_dir, f32_at(cpu, replayed() + entry::facing));
}

void ftCo_800B0760(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B0760;
  constexpr u32 rFollower = 30;
  // Maps each guest call to the block that runs on its return. Both movement routines come back to
  // the same block, so the step after them is written once.
  static constexpr mb::Block kOwnBlocks[] = {
      mb::after<self, at::ftCo_800A8DE4>(mb::kMoved),
      mb::after<self, at::ftCo_800A7AAC>(mb::kMoved),
      mb::after<self, at::ftCo_800ADE48>(mb::kDone),
  };
  static constexpr auto kBlocks =
      mb::join(bh::entry_block<self>, bh::search_blocks<self, at::ftCo_800A5F4C>, kOwnBlocks);
  rt::Regs& r = cpu.regs;
  const mb::Run<self> run{cpu, kBlocks};
  // Supplies the blocks particular to this mode; the handler returns the number of the block to
  // run next.
  const auto own = [&](u32 block, u32 follower) -> u32 {
    switch (block) {
      case mb::kEntry:
        r.gpr[31] = r.gpr[3] + fc::block;
        r.gpr[29] = 0;
        r.gpr[28] = 1;
        set_flag(cpu, r.gpr[rFollower], fc::behaviour_bit, true);
        bh::write_permissions(cpu, r.gpr[rFollower], {true, true, false, false, false, false, false});
        return run.call<at::ftCo_800A4BEC>(mb::kTarget, {r.gpr[rFollower]});
      case mb::kSecond:
        // If movement stays closed after the search, the core step runs at once. Otherwise the
        // separated flag picks one of two movement routines, and the core step follows through the
        // default case.
        if (!bh::movement_opens_after_search(cpu, follower)) return bh::core_step<rt::kSoleSite>(run, follower);
        if (flag(cpu, follower, fc::separated)) return run.call<at::ftCo_800A8DE4>(mb::kMoved, {follower});
        return run.call<at::ftCo_800A7AAC>(mb::kMoved, {follower});
      default:  // after the movement step
        return bh::core_step<rt::kSoleSite>(run, follower);
    }
  };
  bh::run_mode_in_frame<self, at::ftCo_800A5F4C>(run, {56, 28, 0, true}, rFollower, 0, own);
}

void ftCo_800B101C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B101C;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 follower = cpu.regs.gpr[3];
  const auto permission = [&](u8 mask, bool on) { set_flag(cpu, follower, FlagBit{fc::flags_f9, mask}, on); };
  // Both bits are set again at the start of each call, and cleared only in the call in which the
  // follower falls in.
  permission(0x20, true);
  permission(0x08, true);
  const u32 leader = call_from<self, at::ftCo_800A589C>(cpu, {follower});
  if (leader == 0) {
    call_from<self, at::ftCo_800AEFB8>(cpu, {follower});
    return;
  }
  // Recorded in step or not, so the ring already holds the leader's recent input when the follower
  // falls in.
  call_from<self, at::ftCo_800B0918>(cpu, {leader, follower});
  // One level per 20 % of the leader's damage, at most 9.
  const i32 level = ppc::truncate_to_i32(ppc::fdivs(f32_at(cpu, leader + fighter::percent), 20.0));
  // The quotient is truncated before the cap: 50 % gives level 2, and 200 % gives 10, stored as 9.
  rt::write32(cpu, follower + fc::level, u32(level > 9 ? 9 : level));
  if (flag(cpu, follower, fc::in_step)) {
    call_from<self, at::ftCo_800A7AAC>(cpu, {follower});
    bool stays = false;
    if (separation_states(state_of(cpu, follower))) {
      set_flag(cpu, follower, fc::separated, true);
    } else {
      const f64 dx = ppc::fsubs(f32_at(cpu, follower + fighter::cur_pos), f32_at(cpu, leader + fighter::cur_pos));
      const f64 dy =
          ppc::fsubs(f32_at(cpu, leader + fighter::cur_pos + 4), f32_at(cpu, follower + fighter::cur_pos + 4));
      const f64 d2 = ppc::fmadds(dx, dx, ppc::fmuls(dy, dy));
      // The distance is tested first, so the state check is called only for a follower within 25
      // units.
      stays = !fcmp_greater(cpu.regs, d2, kStepDistanceSquared) &&
              call_from<self, at::ftCo_800B0CA8>(cpu, {follower, leader}) != 0;
    }
    if (!stays) {
      // Out of step: the replayed input is let go.
      set_flag(cpu, follower, fc::in_step, false);
      rt::write32(cpu, follower + fc::mode, bh::field(cpu, follower, fc::resume_mode));
      // Zeroed so that the last replayed stick, button and trigger values are not held on after
      // replay stops.
      rt::write8(cpu, follower + fc::stick_x, 0);
      rt::write8(cpu, follower + fc::stick_y, 0);
      rt::write32(cpu, follower + fc::buttons, 0);
      rt::write8(cpu, follower + fc::trigger_l, 0);
      rt::write8(cpu, follower + fc::trigger_r, 0);
    }
  } else {
    call_from<self, at::ftCo_800B0760>(cpu, {follower});
    // Asked after the behaviour step, so the check sees the follower as that step left it.
    if (call_from<self, at::ftCo_800B0E98>(cpu, {follower, leader}) != 0) {
      rt::write32(cpu, follower + fc::mode, 0);
      set_flag(cpu, follower, fc::in_step, true);
      permission(0x20, false);
      permission(0x08, false);
    }
  }
  // Done last, so a separated follower that has landed is still refused in this call and can fall
  // in from the next one. It also drops a flag set above if the follower is on the ground.
  if (bh::sfield(cpu, follower, fighter::ground_or_air) == 0) set_flag(cpu, follower, fc::separated, false);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
