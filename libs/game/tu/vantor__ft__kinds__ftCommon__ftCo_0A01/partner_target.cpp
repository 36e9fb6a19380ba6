// The CPU fighter's target point on its partner (the other fighter of its
// player slot): the floor below an airborne partner, pulled in from a near
// island end; a grounded partner's position, and the near end of the
// partner's island first when the fighter is off it below the target. The
// function runs block by block; its blocks are found after its calls in the
// guest code.
#include "game/records/coll_island.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/records/gobj.h"
#include "game/shared/call_blocks.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/block_port.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/handoff_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/stage_line_steps.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

// The guest function runs as a loop over return addresses: a block loads the guest registers,
// makes a call and yields the address that selects the next block, until leave() yields kReturned.
// Values that must outlast a call sit in saved registers: r28 the own fighter, r30 its CPU block,
// r31 the partner, r29 a floor or island result. After entry(), an airborne partner leads through
// a floor probe to a hand-off of the hit point, a grounded one through an island test and a probe
// to a hand-off of its position. Hand-offs are skipped while waypoint_frames is nonzero.
constexpr u32 kSelf = at::ftCo_800A7AAC;

// Data of the game.
namespace k {
constexpr u32 zero = 0x804D87D8;           // f32
constexpr u32 rise = 0x804D8828;           // f64
constexpr u32 probe_depth = 0x804D8838;    // f32
constexpr u32 end_inset = 0x804D8840;      // f64
constexpr u32 probe_height = 0x804D8858;   // f32
constexpr u32 probe_half = 0x804D8878;     // f64
}  // namespace k

namespace slot {
// The last slots fill the frame to its end: r26 to r31 take 6 * 4 = 24 bytes from 120 to 144, and
// the 8 bytes of f31 run from there to 152.
constexpr u32 kFrame = 152;
constexpr u32 stack_word = 8;
constexpr u32 partner_pos = 52;
constexpr u32 flags = 88;
constexpr u32 line = 92;
constexpr u32 normal = 96;
constexpr u32 hit = 108;
constexpr u32 saved_gprs = 120;
constexpr u32 saved_f31 = 144;
}  // namespace slot

constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kFighterListHead = 0x20;
constexpr i32 kAirborne = 1;
constexpr i32 kStateA = 253;
constexpr i32 kStateB = 252;
// The CPU block as the code addresses it from Fighter + 0x1A88.
constexpr u32 kBlockTargetX = fighter_cpu::target_x - fighter_cpu::block;
constexpr u32 kBlockTargetY = fighter_cpu::target_y - fighter_cpu::block;
constexpr u32 kBlockReach = fighter_cpu::kind_reach - fighter_cpu::block;


// Has no fields of its own: what passes from one block to the next lives in guest registers and
// the guest frame, so a host local does not survive into the block after a call.
class PartnerTarget : BlockPort<kSelf> {
 public:
  explicit PartnerTarget(Cpu& cpu) : BlockPort(cpu) {}

  void run() {
    for (u32 pc = kSelf; pc != kReturned;) pc = step(pc);
  }

 private:
  u32 own() const { return r.gpr[28]; }
  // Zero until a partner is found; entry() leaves on zero, so the later blocks read through it
  // without a test.
  u32 partner() const { return r.gpr[31]; }

  // The site number tells apart calls of one callee: mpIsland_8005AB54 returns here from five
  // places, 0 for the floor below, 1 and 4 for the partner's line, 2 and 3 for the comparison of
  // both islands.
  u32 step(u32 pc) {
    if (pc == kSelf) return entry();
    if (after<at::mpCheckFloor, 0>(pc)) return after_floor_below();
    if (after<at::mpIsland_8005AB54, 0>(pc)) {
      // The island is kept in r29 because the next call may overwrite r3, which still carries it
      // as that call's argument.
      r.gpr[29] = r.gpr[3];
      return call<at::ftCo_800A2718, 0>();
    }
    if (after<at::ftCo_800A2718, 0>(pc)) return follow_floor_point();
    if (after<at::mpIsland_8005AB54, 1>(pc)) return call<at::ftCo_800A2718, 1>();
    if (after<at::ftCo_800A2718, 1>(pc)) return probe_around_partner();
    if (after<at::mpCheckFloor, 1>(pc)) return follow_grounded_partner();
    if (after<at::mpIsland_8005AB54, 2>(pc)) {
      r.gpr[29] = r.gpr[3];
      ppc::cmpw(r, 0, r.gpr[29], 0);
      // With no island of its own the fighter counts as elsewhere at once; otherwise two zero
      // results would compare as the same island.
      if (r.gpr[29] == 0) return same_island(false);
      r.gpr[3] = word(cpu, partner() + fighter::coll_floor_line);
      return call<at::mpIsland_8005AB54, 3>();
    }
    if (after<at::mpIsland_8005AB54, 3>(pc)) {
      ppc::cmplw(r, 0, r.gpr[3], r.gpr[29]);
      return same_island(r.gpr[3] == r.gpr[29]);
    }
    if (after<at::mpIsland_8005AB54, 4>(pc)) return recover_to_island_end();
    no_block("ftCo_800A7AAC", pc);
  }

  u32 entry() {
    r.gpr[0] = r.lr;
    // The return address goes 4 above the caller's stack pointer, before the frame opens; leave()
    // finds the same word at 152 + 4 = 156.
    save_gpr(cpu, 0, 4);
    open_frame(cpu, slot::kFrame);
    save_fpr(cpu, 31, slot::saved_f31);
    save_gprs(cpu, 26, slot::saved_gprs);
    r.gpr[28] = r.gpr[3];
    ppc::cmpw(r, 0, r.gpr[3], 0);
    // Formed before the null test; for a null fighter it is a bare offset, and the exit below
    // comes before anything reads through it.
    r.gpr[30] = r.gpr[3] + fighter_cpu::block;
    if (r.gpr[3] == 0)
      r.gpr[31] = 0;
    else
      find_partner();
    ppc::cmpw(r, 0, partner(), 0);
    // One exit serves both a null fighter and a search without a result; the target stays as it
    // was.
    if (partner() == 0) return leave();

    const u32 pos = partner() + fighter::cur_pos;
    // The three coordinates move as raw words. Both probes and the hand-off after a floor is found
    // use this frame copy.
    r.gpr[3] = word(cpu, pos);
    r.gpr[0] = word(cpu, pos + 4);
    set_word(cpu, sp(slot::partner_pos), r.gpr[3]);
    set_word(cpu, sp(slot::partner_pos + 4), r.gpr[0]);
    r.gpr[0] = word(cpu, pos + 8);
    set_word(cpu, sp(slot::partner_pos + 8), r.gpr[0]);
    r.gpr[0] = word(cpu, partner() + fighter::ground_or_air);
    ppc::cmpw(r, 0, r.gpr[0], u32(kAirborne));
    if (i32(r.gpr[0]) == kAirborne) return probe_below_partner();
    r.gpr[3] = word(cpu, partner() + fighter::coll_floor_line);
    return call<at::mpIsland_8005AB54, 1>();
  }

  // The first other fighter of the own slot, unless it is asleep.
  void find_partner() {
    r.gpr[3] = word(cpu, sda_address(cpu, at::TUL_GObjPLinkHead));
    r.gpr[4] = word(cpu, r.gpr[3] + kFighterListHead);
    for (;; r.gpr[4] = word(cpu, r.gpr[4] + tul_gobj::p_next)) {
      ppc::cmplw(r, 0, r.gpr[4], 0);
      if (r.gpr[4] == 0) {
        // r31 may still hold a candidate from another slot, since it is written before the slot
        // test, so it must be cleared at the end of the list.
        r.gpr[31] = 0;
        return;
      }
      r.gpr[0] = word(cpu, own() + fighter::gobj);
      ppc::cmplw(r, 0, r.gpr[0], r.gpr[4]);
      // The own object is passed over first, as its slot would match itself.
      if (r.gpr[0] == r.gpr[4]) continue;
      r.gpr[31] = word(cpu, r.gpr[4] + tul_gobj::user_data);
      r.gpr[3] = rt::read8(cpu, own() + fighter::player_slot);
      r.gpr[0] = rt::read8(cpu, partner() + fighter::player_slot);
      ppc::cmplw(r, 0, r.gpr[3], r.gpr[0]);
      if (r.gpr[3] != r.gpr[0]) continue;
      r.gpr[0] = flag(cpu, partner(), fighter::is_sleeping) ? 1 : 0;
      ppc::cmpw(r, 0, r.gpr[0], 0);
      // A sleeping match ends the search with zero; later fighters of the slot are not tried.
      if (r.gpr[0] != 0) r.gpr[31] = 0;
      return;
    }
  }

  // The floor query's outputs and its fixed arguments, after the segment.
  void floor_query_outputs() {
    r.gpr[5] = sp(slot::flags);
    r.gpr[6] = sp(slot::normal);
    r.gpr[7] = r.gpr[8] = r.gpr[9] = kNone;
    r.gpr[10] = 0;
  }

  u32 probe_below_partner() {
    r.gpr[0] = kNone;
    lfs(2, sp(slot::partner_pos + 4));
    set_fpr(r, 1, sda2_f32(cpu, k::probe_depth));
    // Serves twice: as the zero ninth argument in the stack word, and as the flag that
    // after_floor_below() raises when a stage test claims the line.
    r.gpr[27] = 0;
    set_fpr(r, 0, sda2_f32(cpu, k::probe_height));
    r.gpr[3] = sp(slot::hit);
    set_word(cpu, sp(slot::line), r.gpr[0]);
    // The bottom comes first, while f1 holds the depth and f2 the partner's y; both are then
    // overwritten with x and the top. For y 10, height 5 and depth 50 the segment would run from
    // 15 down to -40.
    set_fpr(r, 4, ppc::fsubs(f(2), f(1)));
    set_word(cpu, sp(slot::stack_word), r.gpr[27]);
    r.gpr[4] = sp(slot::line);
    set_fpr(r, 2, ppc::fadds(f(0), f(2)));
    lfs(1, sp(slot::partner_pos));
    set_fpr(r, 5, sda2_f32(cpu, k::zero));
    fmr(3, 1);
    floor_query_outputs();
    return call<at::mpCheckFloor, 0>();
  }

  u32 after_floor_below() {
    r.gpr[29] = r.gpr[3];
    ppc::cmpw(r, 0, r.gpr[29], 0);
    if (r.gpr[29] != 0) {
      r.gpr[26] = word(cpu, sp(slot::line));
      if (stage_line_test_at<kSelf, 0>(cpu, r.gpr[26])) r.gpr[27] = 1;
      ppc::cmpw(r, 0, r.gpr[27], 0);
      // A floor on a claimed line is treated as no floor, so the function leaves without a new
      // target.
      if (r.gpr[27] != 0) r.gpr[29] = 0;
    }
    ppc::cmpw(r, 0, r.gpr[29], 0);
    if (r.gpr[29] == 0) return leave();
    r.gpr[3] = word(cpu, sp(slot::line));
    return call<at::mpIsland_8005AB54, 0>();
  }

  // The waypoint timer word into r0 and its compare; r5 the CPU block.
  bool timer_clear(u32 timer_address) {
    r.gpr[0] = word(cpu, timer_address);
    ppc::cmpw(r, 0, r.gpr[0], 0);
    return r.gpr[0] == 0;
  }
  // The radius: the own reach plus the partner's spacing.
  void radius_into(u32 n) {
    lfs(1, r.gpr[30] + kBlockReach);
    lfs(0, partner() + fighter_cpu::body_half_width);
    set_fpr(r, n, ppc::fadds(f(1), f(0)));
  }

  // The hand-off of the point and radius in registers x, y and radius, the
  // K-th call of the waypoint step in the code.
  template <u32 K>
  void hand_off(u32 x, u32 y, u32 radius) {
    // The address that call() yields is dropped: control goes on in the same block, which is why
    // step() has no branch for these sites.
    hand_off_stores(cpu, own(), f(x), f(y), f(radius));
    call<at::ftCo_800A1CC4, K>();
  }

  // |end x (f2) - target x (f3)| in f1 within the inset in f0.
  bool near_end() {
    set_fpr(r, 0, sda2_f32(cpu, k::zero));
    set_fpr(r, 1, ppc::fsubs(f(2), f(3)));
    if (fcmp_less(r, f(1), f(0))) r.fpr[1].ps0 = ppc::fneg(f(1));
    r.fpr[0].ps0 = sda2_f64(cpu, k::end_inset);
    // Strict: with an inset of 5 and an end at 50, a target at 47 is near and one at 45 is not.
    // The inset stays in f0, where the caller needs it to move the end inward.
    return fcmp_less(r, f(1), f(0));
  }

  u32 follow_floor_point() {
    ppc::cmpw(r, 0, r.gpr[3], 0);
    // A nonzero answer about the island ends the airborne path before any hand-off.
    if (r.gpr[3] != 0) return leave();
    r.gpr[26] = own() + fighter_cpu::waypoint_frames;
    lfs(1, r.gpr[30] + kBlockReach);
    lfs(0, partner() + fighter_cpu::body_half_width);
    r.gpr[5] = own() + fighter_cpu::block;
    r.gpr[0] = word(cpu, own() + fighter_cpu::waypoint_frames);
    set_fpr(r, 2, ppc::fadds(f(1), f(0)));
    lfs(1, sp(slot::hit + 4));
    ppc::cmpw(r, 0, r.gpr[0], 0);
    lfs(0, sp(slot::hit));
    if (r.gpr[0] == 0) hand_off<0>(0, 1, 2);

    ppc::cmpw(r, 0, r.gpr[29], 0);
    if (r.gpr[29] == 0) return leave();
    const u32 island = r.gpr[29];
    lfs(2, island + coll_island::rightPos);
    // Read from the CPU block after the hand-off, so if the timer held that back, the test applies
    // to the target already stored there.
    lfs(3, r.gpr[30] + kBlockTargetX);
    // The right end has precedence: on an island so narrow that both ends are near, the left one
    // is not tried. With an inset of 5, a right end at 50 gives 45 and a left end at -50 gives
    // -45.
    if (near_end()) {
      r.fpr[2].ps0 = ppc::fsub(f(2), f(0));
      inset_hand_off<1>(island + coll_island::rightPos + 4);
      return leave();
    }
    lfs(2, island + coll_island::leftPos);
    if (near_end()) {
      r.fpr[2].ps0 = ppc::fadd(f(0), f(2));
      inset_hand_off<2>(island + coll_island::leftPos + 4);
    }
    return leave();
  }

  // The inset end point in f2 (still in double) and the end's y.
  template <u32 K>
  void inset_hand_off(u32 end_y) {
    // The timer is read again through the address in r26, so a word that became nonzero during the
    // first hand-off holds this one back.
    const bool clear = timer_clear(r.gpr[26]);
    lfs(1, r.gpr[30] + kBlockReach);
    r.gpr[5] = own() + fighter_cpu::block;
    lfs(0, partner() + fighter_cpu::body_half_width);
    set_fpr(r, 1, ppc::fadds(f(1), f(0)));
    set_fpr(r, 2, ppc::frsp(f(2)));
    lfs(0, end_y);
    if (clear) hand_off<K>(2, 0, 1);
  }

  u32 probe_around_partner() {
    ppc::cmpw(r, 0, r.gpr[3], 0);
    if (r.gpr[3] != 0) return leave();
    r.gpr[0] = kNone;
    // The partner's y waits in f31, a saved register, because the hand-off after the probe still
    // needs it.
    lfs(31, sp(slot::partner_pos + 4));
    r.fpr[0].ps0 = sda2_f64(cpu, k::probe_half);
    r.gpr[26] = 0;
    set_word(cpu, sp(slot::line), r.gpr[0]);
    r.gpr[3] = sp(slot::hit);
    // The segment reaches equally far above and below y. The sums are made in double and rounded
    // to single further down.
    r.fpr[4].ps0 = ppc::fsub(f(31), f(0));
    set_word(cpu, sp(slot::stack_word), r.gpr[26]);
    r.fpr[2].ps0 = ppc::fadd(f(0), f(31));
    r.gpr[4] = sp(slot::line);
    lfs(1, sp(slot::partner_pos));
    set_fpr(r, 4, ppc::frsp(f(4)));
    set_fpr(r, 5, sda2_f32(cpu, k::zero));
    set_fpr(r, 2, ppc::frsp(f(2)));
    fmr(3, 1);
    floor_query_outputs();
    return call<at::mpCheckFloor, 1>();
  }

  u32 follow_grounded_partner() {
    r.gpr[29] = r.gpr[3];
    ppc::cmpw(r, 0, r.gpr[29], 0);
    if (r.gpr[29] != 0) {
      r.gpr[27] = word(cpu, sp(slot::line));
      if (stage_line_test_at<kSelf, 1>(cpu, r.gpr[27])) r.gpr[26] = 1;
      ppc::cmpw(r, 0, r.gpr[26], 0);
      if (r.gpr[26] != 0) r.gpr[29] = 0;
    }
    // The same point either way: from the frame's copy after a floor was
    // found, else from the partner's record.
    ppc::cmpw(r, 0, r.gpr[29], 0);
    if (r.gpr[29] != 0) {
      const bool clear = timer_clear(own() + fighter_cpu::waypoint_frames);
      r.gpr[5] = own() + fighter_cpu::block;
      radius_into(1);
      if (clear) {
        lfs(0, sp(slot::partner_pos));
        hand_off<3>(0, 31, 1);
      }
    } else {
      const bool clear = timer_clear(own() + fighter_cpu::waypoint_frames);
      r.gpr[5] = own() + fighter_cpu::block;
      lfs(1, r.gpr[30] + kBlockReach);
      lfs(0, partner() + fighter_cpu::body_half_width);
      lfs(2, partner() + fighter::cur_pos + 4);
      set_fpr(r, 1, ppc::fadds(f(1), f(0)));
      lfs(0, partner() + fighter::cur_pos);
      if (clear) hand_off<4>(0, 2, 1);
    }
    r.gpr[0] = word(cpu, own() + fighter::ground_or_air);
    ppc::cmpw(r, 0, r.gpr[0], u32(kAirborne));
    // Islands are compared only when both fighters are grounded; if either is airborne, the
    // recovery test follows directly.
    if (i32(r.gpr[0]) == kAirborne) return same_island(false);
    r.gpr[0] = word(cpu, partner() + fighter::ground_or_air);
    ppc::cmpw(r, 0, r.gpr[0], u32(kAirborne));
    if (i32(r.gpr[0]) == kAirborne) return same_island(false);
    r.gpr[3] = word(cpu, own() + fighter::coll_floor_line);
    return call<at::mpIsland_8005AB54, 2>();
  }

  u32 same_island(bool same) {
    r.gpr[0] = same ? 1 : 0;
    ppc::cmpw(r, 0, r.gpr[0], 0);
    if (same) return leave();
    r.gpr[0] = word(cpu, own() + fighter::motion_state_id);
    const i32 state = i32(r.gpr[0]);
    ppc::cmpw(r, 0, r.gpr[0], u32(kStateA));
    u32 stop = 0;
    if (state == kStateA) {
      // Only zero or nonzero matters here: 252 gives 1, 253 gives 2, and both leave; 251 or 254
      // gives 0 and goes on.
      stop = 2;
    } else if (state < kStateA) {
      ppc::cmpw(r, 0, r.gpr[0], u32(kStateB));
      if (state == kStateB) stop = 1;
    }
    r.gpr[0] = stop;
    ppc::cmpw(r, 0, r.gpr[0], 0);
    if (stop != 0) return leave();
    r.gpr[3] = word(cpu, partner() + fighter::coll_floor_line);
    return call<at::mpIsland_8005AB54, 4>();
  }

  // Off the partner's island and below the target: its near end first.
  u32 recover_to_island_end() {
    ppc::cmpw(r, 0, r.gpr[3], 0);
    if (r.gpr[3] == 0) return leave();
    const u32 island = r.gpr[3];
    lfs(2, r.gpr[30] + kBlockTargetY);
    lfs(0, own() + fighter::cur_pos + 4);
    r.fpr[1].ps0 = sda2_f64(cpu, k::rise);
    set_fpr(r, 0, ppc::fsubs(f(2), f(0)));
    // The target must be higher than the fighter by more than the threshold in f1; an equal
    // difference leaves.
    if (!fcmp_greater(r, f(0), f(1))) return leave();
    lfs(0, r.gpr[30] + kBlockTargetX);
    lfs(2, own() + fighter::cur_pos);
    set_fpr(r, 0, ppc::fsubs(f(0), f(2)));
    // f1 still holds that threshold and now bounds the horizontal gap too, so it must not be
    // reloaded before this test. A gap that is not greater selects the right end.
    const bool rightward = fcmp_greater(r, f(0), f(1));
    const u32 end = rightward ? island + coll_island::leftPos : island + coll_island::rightPos;
    lfs(1, end);
    // Goes on only when the fighter is outside the chosen end. With a left end at -50, a fighter
    // at -80 continues and, for an inset of 5, gets -45; one at -50 or further in leaves.
    if (rightward ? !fcmp_less(r, f(2), f(1)) : !fcmp_greater(r, f(2), f(1))) return leave();
    r.fpr[0].ps0 = sda2_f64(cpu, k::end_inset);
    r.gpr[5] = own() + fighter_cpu::block;
    const bool clear = timer_clear(own() + fighter_cpu::waypoint_frames);
    r.fpr[2].ps0 = rightward ? ppc::fadd(f(0), f(1)) : ppc::fsub(f(1), f(0));
    lfs(1, r.gpr[30] + kBlockReach);
    lfs(0, partner() + fighter_cpu::body_half_width);
    lfs(3, end + 4);
    set_fpr(r, 0, ppc::fadds(f(1), f(0)));
    set_fpr(r, 2, ppc::frsp(f(2)));
    if (clear) {
      // Both sites pass the same registers; they differ only in the return address that the guest
      // code has for each.
      if (rightward)
        hand_off<5>(2, 3, 0);
      else
        hand_off<6>(2, 3, 0);
    }
    return leave();
  }

  // The way out for all paths. The saved values are read relative to r1, so they must be restored
  // before the frame is closed.
  u32 leave() {
    restore_gprs(cpu, 26, slot::saved_gprs);
    restore_gpr(cpu, 0, slot::kFrame + 4);
    restore_fpr(cpu, 31, slot::saved_f31);
    r.gpr[1] += slot::kFrame;
    r.lr = r.gpr[0];
    leave_block_port(cpu, entry_lr);
    return kReturned;
  }
};

}  // namespace

void ftCo_800A7AAC(Cpu& cpu) { PartnerTarget(cpu).run(); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
