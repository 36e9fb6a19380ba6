// The CPU player's test whether the fighter's course ends on nothing that
// holds it: standing on a stage line, or airborne, falling steeply enough,
// with no floor or wall inside the blast zones shrunk by its margins along a
// probe from the bottom of its collision box in the direction it moves. The
// function runs block by block; its blocks are found after its calls in the
// guest code.
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/records/stage_info.h"
#include "game/shared/call_blocks.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/block_port.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/margin_box_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/stage_line_steps.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

// Answers in r3 whether the fighter is heading where nothing holds it: 1 if so, 0 if something
// does or an early check rules the case out. run() moves through guest addresses: entry settles
// the grounded case and filters the airborne one by speed, after_angle filters by steepness and
// stage height, then one segment is probed for floor, left wall and right wall in that order.
// Calls made through call() end a step, so later steps find their values in guest registers and
// frame slots: r31 the fighter, f28 to f31 the segment's ends, and the direction and hit slots.
constexpr u32 kSelf = at::ftCo_800A2C80;

// Data of the game.
namespace k {
constexpr u32 zero = 0x804D87D8;          // f32
constexpr u32 probe_length = 0x804D8838;  // f32
constexpr u32 rising = 0x804D8828;        // f64
constexpr u32 low_height_a = 0x804D8848;  // f32
// Both speed bounds are compared with vx*vx + vy*vy, so they are squares: a bound of 4, for
// instance, would mean a speed of 2.
constexpr u32 speed_high = 0x804D8870;    // f32
constexpr u32 speed_low = 0x804D8874;     // f32
constexpr u32 steep = 0x804D8900;         // f64
constexpr u32 low_height_b = 0x804D8908;  // f32
}  // namespace k

// The frame.
namespace slot {
constexpr u32 kFrame = 136;
// Ninth integer argument of mpCheckFloor; the first eight travel in r3 to r10.
constexpr u32 stack_word = 8;
constexpr u32 flags = 28;
constexpr u32 line = 32;
// Three floats with two uses in turn: the velocity copied by entry, then the unit vector once
// lbVector_Normalize has worked on it in place.
constexpr u32 direction = 36;
constexpr u32 normal = 48;
constexpr u32 hit = 60;
constexpr u32 saved_r28 = 72;
// f26 to f31 take bytes 88 to 135, right up to the end of the 136-byte frame, so saving another
// register needs a larger frame.
constexpr u32 saved_f26 = 88;
}  // namespace slot

constexpr u32 kNone = 0xFFFFFFFF;
constexpr i32 kNoCheckState = 244;
constexpr i32 kLowStageA = 24;
constexpr i32 kLowStageB = 21;
constexpr u32 kCollPos = fighter::coll_data + coll_data::position;
constexpr u32 kEcbBottom = fighter::coll_data + coll_data::ecb + coll_data::ecb_point::bottom;


class DescentTest : BlockPort<kSelf> {
 public:
  explicit DescentTest(Cpu& cpu) : BlockPort(cpu) {}

  void run() {
    // Ends when leave() hands back kReturned; the other steps return the guest address to resume
    // at.
    for (u32 pc = kSelf; pc != kReturned;) pc = step(pc);
  }

 private:
  // Valid once entry has moved r3 to r31, until the grounded branch reuses r31 for the floor line.
  u32 fighter_record() const { return r.gpr[31]; }
  // r3 can be set before leave() because the restores there do not touch it.
  u32 answer(u32 value) {
    r.gpr[3] = value;
    return leave();
  }

  // Apart from the entry address, a step is recognised by the call it resumes after, so a new call
  // needs its own case here or it ends in no_block.
  u32 step(u32 pc) {
    if (pc == kSelf) return entry();
    if (after<at::lb_8000D008>(pc)) return after_angle();
    if (after<at::lbVector_Normalize>(pc)) return probe_floor();
    if (after<at::mpCheckFloor>(pc)) return after_floor();
    if (after<at::mpCheckLeftWall>(pc)) return after_wall(1, [&] { return probe_wall<at::mpCheckRightWall>(); });
    if (after<at::mpCheckRightWall>(pc)) return after_wall(2, [&] { return answer(1); });
    no_block("ftCo_800A2C80", pc);
  }

  u32 entry() {
    r.gpr[0] = r.lr;
    // Stored before the frame opens, so the same word lies at kFrame + 4 when leave() reads it
    // back.
    save_gpr(cpu, 0, 4);
    open_frame(cpu, slot::kFrame);
    for (u32 n = 31; n >= 26; --n) save_fpr(cpu, n, slot::saved_f26 + 8 * (n - 26));
    save_gpr(cpu, 31, slot::saved_r28 + 12);
    r.gpr[31] = r.gpr[3];
    save_gpr(cpu, 30, slot::saved_r28 + 8);
    save_gpr(cpu, 29, slot::saved_r28 + 4);
    save_gpr(cpu, 28, slot::saved_r28);
    r.gpr[28] = r.gpr[31] + fighter_cpu::block;
    const u32 own = fighter_record();
    r.gpr[0] = flag(cpu, own, fighter_cpu::rise_check_only) ? 1 : 0;
    ppc::cmpw(r, 0, r.gpr[0], 0);
    if (r.gpr[0] != 0) return answer(0);
    r.gpr[0] = word(cpu, own + fighter::ground_or_air);
    ppc::cmpw(r, 0, r.gpr[0], 0);
    if (r.gpr[0] == 0) {
      // r31 stops being the fighter here, which is harmless because this path leaves at once and
      // the caller's r31 is restored from the frame.
      r.gpr[3] = r.gpr[31] = word(cpu, own + fighter::coll_floor_line);
      return answer(stage_line_test_at<kSelf, 0>(cpu, r.gpr[31]) ? 1 : 0);
    }
    r.gpr[0] = word(cpu, own + fighter::motion_state_id);
    ppc::cmpw(r, 0, r.gpr[0], u32(kNoCheckState));
    if (i32(r.gpr[0]) == kNoCheckState) return answer(0);

    // The squared speed, from a word copy of the velocity.
    const u32 velocity = own + fighter::pos_delta;
    r.gpr[3] = word(cpu, velocity);
    r.gpr[0] = word(cpu, velocity + 4);
    set_fpr(r, 0, sda2_f32(cpu, k::speed_high));
    set_word(cpu, sp(slot::direction), r.gpr[3]);
    set_word(cpu, sp(slot::direction + 4), r.gpr[0]);
    r.gpr[0] = word(cpu, velocity + 8);
    set_word(cpu, sp(slot::direction + 8), r.gpr[0]);
    set_fpr(r, 2, f32_at(cpu, sp(slot::direction)));
    set_fpr(r, 1, f32_at(cpu, sp(slot::direction + 4)));
    set_fpr(r, 4, ppc::fmuls(f(2), f(2)));
    set_fpr(r, 3, ppc::fmuls(f(1), f(1)));
    set_fpr(r, 3, ppc::fadds(f(4), f(3)));
    bool in_band = false;
    // The band is open at both ends: a squared speed equal to either bound, or a NaN, is outside
    // it and the test goes on. Only speeds strictly between the bounds answer 0 here.
    if (fcmp_less(r, f(3), f(0))) {
      set_fpr(r, 0, sda2_f32(cpu, k::speed_low));
      in_band = fcmp_greater(r, f(3), f(0));
    }
    r.gpr[0] = in_band ? 1 : 0;
    ppc::cmpw(r, 0, r.gpr[0], 0);
    if (in_band) return answer(0);
    r.fpr[0].ps0 = sda2_f64(cpu, k::rising);
    if (fcmp_greater(r, f(1), f(0))) return answer(0);
    set_fpr(r, 0, sda2_f32(cpu, k::zero));
    // The sign of the horizontal speed is dropped so that left and right courses of equal slope
    // get the same angle: (-3, -4) and (3, -4) both pass f1 = -4, f2 = 3.
    if (fcmp_less(r, f(2), f(0))) r.fpr[2].ps0 = ppc::fneg(f(2));
    return call<at::lb_8000D008>();
  }

  u32 after_angle() {
    r.fpr[0].ps0 = sda2_f64(cpu, k::steep);
    // f1 is now the angle returned by lb_8000D008; above the bound the course is too shallow and
    // the answer is 0.
    if (fcmp_greater(r, f(1), f(0))) return answer(0);
    r.gpr[0] = flag(cpu, fighter_record(), fighter_cpu::no_climb_check) ? 1 : 0;
    ppc::cmpw(r, 0, r.gpr[0], 0);
    if (r.gpr[0] != 0) return answer(0);
    r.gpr[3] = at::stage_info;
    r.gpr[0] = word(cpu, r.gpr[3] + stage_info::stage_id);
    ppc::cmpw(r, 0, r.gpr[0], u32(kLowStageA));
    // Holds the address of the height bound, not the height, with 0 for no bound. Stage 21 fails
    // this compare and gets low_height_b below; a stage that is neither 24 nor 21 keeps 0 and goes
    // straight to the probes.
    u32 limit = i32(r.gpr[0]) == kLowStageA ? k::low_height_a : 0;
    if (limit == 0) {
      ppc::cmpw(r, 0, r.gpr[0], u32(kLowStageB));
      if (i32(r.gpr[0]) == kLowStageB) limit = k::low_height_b;
    }
    if (limit != 0) {
      set_fpr(r, 1, f32_at(cpu, fighter_record() + fighter::cur_pos + 4));
      set_fpr(r, 0, sda2_f32(cpu, limit));
      // Below the stage's bound the answer is 1 without probing for floor or walls.
      if (fcmp_less(r, f(1), f(0))) return answer(1);
    }
    r.gpr[3] = sp(slot::direction);
    return call<at::lbVector_Normalize>();
  }

  // From the bottom of the collision box, the probe's length along the
  // direction of motion.
  u32 probe_floor() {
    const u32 own = fighter_record();
    set_fpr(r, 3, f32_at(cpu, own + kCollPos));
    r.gpr[0] = kNone;
    set_fpr(r, 0, f32_at(cpu, own + kEcbBottom));
    // Cleared here because after_floor sets r29 only when the line test succeeds, and otherwise
    // relies on this zero.
    r.gpr[29] = 0;
    set_fpr(r, 2, f32_at(cpu, own + kCollPos + 4));
    set_fpr(r, 1, f32_at(cpu, own + kEcbBottom + 4));
    set_fpr(r, 3, ppc::fadds(f(3), f(0)));
    set_fpr(r, 0, f32_at(cpu, sp(slot::direction + 4)));
    r.gpr[3] = sp(slot::hit);
    set_fpr(r, 4, ppc::fadds(f(2), f(1)));
    set_fpr(r, 2, sda2_f32(cpu, k::probe_length));
    set_fpr(r, 1, f32_at(cpu, sp(slot::direction)));
    // The start goes to f31 and f30, and the end to f29 and f28, since the calling convention
    // preserves these across calls; both wall probes reuse them.
    fmr(31, 3);
    fmr(30, 4);
    set_word(cpu, sp(slot::line), r.gpr[0]);
    // End = length * direction + start. From (10, 20) along (0.6, -0.8) with length L it is (10 +
    // 0.6L, 20 - 0.8L).
    set_fpr(r, 29, ppc::fmadds(f(2), f(1), f(3)));
    set_fpr(r, 28, ppc::fmadds(f(2), f(0), f(4)));
    set_word(cpu, sp(slot::stack_word), r.gpr[29]);
    fmr(1, 31);
    r.gpr[4] = sp(slot::line);
    fmr(2, 30);
    fmr(3, 29);
    set_fpr(r, 5, sda2_f32(cpu, k::zero));
    fmr(4, 28);
    r.gpr[5] = sp(slot::flags);
    r.gpr[6] = sp(slot::normal);
    r.gpr[7] = r.gpr[8] = r.gpr[9] = kNone;
    r.gpr[10] = 0;
    return call<at::mpCheckFloor>();
  }

  u32 after_floor() {
    r.gpr[30] = r.gpr[3];
    ppc::cmpw(r, 0, r.gpr[30], 0);
    if (r.gpr[30] != 0) {
      r.gpr[3] = r.gpr[28] = word(cpu, sp(slot::line));
      // The same line test that makes a grounded fighter answer 1: a floor that passes it does not
      // count as support, so the hit is dropped and the walls are probed.
      if (stage_line_test_at<kSelf, 1>(cpu, r.gpr[28])) r.gpr[29] = 1;
      ppc::cmpw(r, 0, r.gpr[29], 0);
      if (r.gpr[29] != 0) r.gpr[30] = 0;
    }
    ppc::cmpw(r, 0, r.gpr[30], 0);
    if (r.gpr[30] != 0) {
      set_fpr(r, 26, f32_at(cpu, sp(slot::hit + 4)));
      r.gpr[30] = fighter_record() + fighter_cpu::block;
      set_fpr(r, 27, f32_at(cpu, sp(slot::hit)));
      // A floor inside the box settles the answer as 0; one outside it is ignored like a miss and
      // the search moves on to the left wall.
      if (!outside_margin_box(cpu, fighter_record(), f(27), f(26), margin_returns<kSelf, 0>(cpu))) return answer(0);
    }
    return probe_wall<at::mpCheckLeftWall>();
  }

  template <u32 Wall>
  u32 probe_wall() {
    // f1 to f4 are volatile across calls, so they are loaded again from the saved segment before
    // each wall query.
    fmr(1, 31);
    fmr(2, 30);
    fmr(3, 29);
    fmr(4, 28);
    set_args(cpu, {sp(slot::hit), sp(slot::line), sp(slot::flags), sp(slot::normal), kNone, kNone});
    return call<Wall>();
  }

  // A wall hit inside the shrunk blast zones holds the fighter.
  template <class Otherwise>
  u32 after_wall(u32 copy, Otherwise otherwise) {
    ppc::cmpw(r, 0, r.gpr[3], 0);
    if (r.gpr[3] == 0) return otherwise();
    // f27 takes y and f26 takes x here, the reverse of after_floor, and the argument order below
    // follows suit.
    set_fpr(r, 27, f32_at(cpu, sp(slot::hit + 4)));
    r.gpr[30] = fighter_record() + fighter_cpu::block;
    set_fpr(r, 26, f32_at(cpu, sp(slot::hit)));
    // Return addresses differ by call site: set 0 belongs to the floor hit, 1 to the left wall and
    // 2 to the right wall.
    const MarginReturns returns = copy == 1 ? margin_returns<kSelf, 1>(cpu) : margin_returns<kSelf, 2>(cpu);
    if (!outside_margin_box(cpu, fighter_record(), f(26), f(27), returns)) return answer(0);
    return otherwise();
  }

  u32 leave() {
    // The return address waits in r0 while the saved registers are reloaded; those loads are
    // relative to r1, so they must come before the frame is popped.
    restore_gpr(cpu, 0, slot::kFrame + 4);
    for (u32 n = 31; n >= 26; --n) restore_fpr(cpu, n, slot::saved_f26 + 8 * (n - 26));
    for (u32 n = 31; n >= 28; --n) restore_gpr(cpu, n, slot::saved_r28 + 4 * (n - 28));
    r.gpr[1] += slot::kFrame;
    r.lr = r.gpr[0];
    leave_block_port(cpu, entry_lr);
    return kReturned;
  }
};

}  // namespace

void ftCo_800A2C80(Cpu& cpu) { DescentTest(cpu).run(); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
