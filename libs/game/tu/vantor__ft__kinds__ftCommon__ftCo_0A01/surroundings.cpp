// The CPU player's surroundings checks and timers, first in every CPU frame:
// the level roll every 300 frames, safe floor below the fighter, the frames
// without movement, the hold countdown, the delayed goal switch and the
// goal's ride on the ground under it, the level factor every 30 frames, the
// 600-frame draw and the ceiling latch of one stage's special line.
#include "game/records/coll_data.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/square_root.h"
#include "game/shared/stack_conversions.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/planner_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace ft = fighter;
namespace cpu_ = fighter_cpu;
constexpr u32 kSelf = at::ftCo_800B33B0;
constexpr u32 kFrame = 0xB8;
constexpr u32 kSavedGprs = 0x90;  // r26-r31
constexpr u32 kSavedF30 = 0xA8, kSavedF31 = 0xB0;
// Registers the function keeps: the fighter, the CPU block, the frame
// counter's address; f31 and f30 the floor hit during the safety test.
constexpr u32 rFighter = 29, rBlock = 30, rFrameCount = 31;
// Both are saved on entry and restored on exit, because the caller expects them unchanged.
constexpr u32 fHitX = 31, fHitY = 30;

// The frame's locals.
constexpr u32 kRoot = 0x14;
constexpr u32 kCeilingHit = 0x18, kCeilingNormal = 0x24, kCeilingLine = 0x30, kCeilingFlags = 0x34;
// The fighter's probe and the goal's probe have separate slots, so neither overwrites the other's
// hit or line.
constexpr ProbeSlots kOwnProbe{0x38, 0x50, 0x54, 0x44};
constexpr ProbeSlots kGoalProbe{0x70, 0x60, 0x5C, 0x64};
constexpr u32 kGroundSpeed = 0x7C;
// Scratch shared by the number conversions of level_roll, hold_timer and level_factor. Each is
// done with it before the next begins, so nothing may be kept here between steps.
constexpr u32 kConversion = 0x88;

// The constants of the game's data (read-only small data).
namespace constant {
constexpr u32 probe_extra = 0x804D87D8;      // f32, also the bound below which no root is taken
constexpr u32 level_factor_scale = 0x804D87F8;  // f64
constexpr u32 int_bias = 0x804D8800;         // f64
constexpr u32 root_half = 0x804D8830;        // f64
constexpr u32 ceiling_height = 0x804D8838;   // f32
constexpr u32 own_probe_up = 0x804D8860;     // f64
constexpr u32 hold_factor_a = 0x804D8868;    // f32
constexpr u32 goal_probe_half = 0x804D8878;  // f64
constexpr u32 root_three = 0x804D88C0;       // f64
constexpr u32 own_probe_down = 0x804D88D0;   // f64
constexpr u32 still_threshold = 0x804D88F8;  // f64
constexpr u32 hold_factor_b = 0x804D8914;    // f32
constexpr u32 level_roll_add = 0x804D89C0;   // f32
constexpr u32 level_roll_scale = 0x804D89C4;  // f32
}  // namespace constant

constexpr i32 kLevelRollPeriod = 300, kLevelFactorPeriod = 30;
constexpr u8 kLevelRoll = 0x18;                  // of flags_fa, a two-bit value
// This bit and the next carry other names in the fighter's CPU block; state_init.cpp clears both
// at spawn.
constexpr FlagBit kFloorSafe = cpu_::no_climb_check;
constexpr FlagBit kCeilingLatch = cpu_::rise_check_only;
constexpr FlagBit kHoldActive{cpu_::flags_f9, 0x80};

// The steps of one run, with no state of their own. Fighter, frame and counter addresses come from
// r29, r1 and r31, so those must be set before any method runs and must survive the calls made
// here.
struct Surroundings {
  Cpu& cpu;
  rt::Regs& r;

  u32 fp() const { return r.gpr[rFighter]; }
  u32 sp() const { return r.gpr[1]; }
  f64 single(u32 addr) const { return sda2_f32(cpu, addr); }
  f64 dbl(u32 addr) const { return sda2_f64(cpu, addr); }
  template <u32 Target, u32 K = rt::kSoleSite>
  u32 call(std::initializer_list<u32> args) {
    return call_from<kSelf, Target, K>(cpu, args);
  }
  // K tells the three call sites apart: 0 for the level roll, 1 for the hold timer, 2 for the
  // level factor. The result comes back in f1 and must be read before another call replaces it.
  template <u32 K>
  f64 draw() {
    call<at::TUL_Randf, K>({});
    return r.fpr[1].ps0;
  }
  // The count is taken as signed. A count of 600 leaves 0 for both periods, so the level roll and
  // the level factor then happen in the same frame; 330 triggers only the factor.
  i32 frame_remainder(i32 period) const { return i32(rt::read32(cpu, r.gpr[rFrameCount])) % period; }

  void level_roll() {
    if (frame_remainder(kLevelRollPeriod) != 0) return;
    const f64 roll = draw<0>();
    const i32 level = i32(rt::read32(cpu, fp() + cpu_::level));
    const f64 l = signed_to_single_through(cpu, sp() + kConversion, level, sda2_address(cpu, constant::int_bias));
    // The threshold is scale * level + add. If scale were 0.1 and add 0.2, level 5 would give 0.7,
    // and a roll of 0.6 would write 1.
    const f64 t = ppc::fmadds(single(constant::level_roll_scale), l, single(constant::level_roll_add));
    // Both outcomes are written, so a failed roll wipes out an earlier success, and the result
    // stands until the next roll.
    write_byte_bits(cpu, fp() + cpu_::flags_fa, kLevelRoll, roll < t ? 1 : 0);
  }

  void floor_safety() {
    const f64 x = f32_at(cpu, fp() + ft::cur_pos), y = f32_at(cpu, fp() + ft::cur_pos + 4);
    const bool candidate = floor_outside_special_lines<kSelf, 0>(
        cpu, kOwnProbe, x, ppc::frsp(ppc::fadd(dbl(constant::own_probe_up), y)),
        ppc::frsp(ppc::fsub(y, dbl(constant::own_probe_down))), single(constant::probe_extra));
    // Without a candidate floor the answer stays false and the blast zone test is skipped, since
    // the hit slot would then hold no usable point.
    bool safe = false;
    if (candidate) {
      // The hit is kept in f31 and f30 and tested in place of the fighter's position: what counts
      // is whether the landing point is clear of the blast zone.
      set_fpr(r, fHitX, f32_at(cpu, sp() + kOwnProbe.hit));
      set_fpr(r, fHitY, f32_at(cpu, sp() + kOwnProbe.hit + 4));
      safe = !near_blast_zone<kSelf, 0>(cpu, fp(), r.fpr[fHitX].ps0, r.fpr[fHitY].ps0);
    }
    set_flag(cpu, fp(), kFloorSafe, safe);
  }

  void still_count() {
    const u32 coll = fp() + ft::coll_data;
    const f64 dy = ppc::fsubs(f32_at(cpu, coll + coll_data::position + 4), f32_at(cpu, coll + coll_data::last_position + 4));
    const f64 dx = ppc::fsubs(f32_at(cpu, coll + coll_data::position), f32_at(cpu, coll + coll_data::last_position));
    const f64 q = fused_square_distance(dx, dy);
    f64 d = q;
    // At or below the bound the squared distance stands in for the distance, so the root is not
    // refined from a zero or tiny value. A fighter that has not moved gets d = 0 this way.
    if (q > single(constant::probe_extra)) {
      // Storing and reloading rounds the root to single before it is compared with the double
      // threshold.
      store_f32(cpu, sp() + kRoot, refine_sqrtf(q, 3, dbl(constant::root_half), dbl(constant::root_three)));
      d = f32_at(cpu, sp() + kRoot);
    }
    const u32 still = fp() + cpu_::words_84;
    // One frame of movement at or above the threshold drops the count to 0; otherwise 7 becomes 8.
    rt::write32(cpu, still, d < dbl(constant::still_threshold) ? rt::read32(cpu, still) + 1 : 0);
  }

  // While the hold is active the timer runs down, and the flag clears on the run after it reaches
  // 0: a timer of 2 goes to 1, then 0, then the flag drops. While inactive, a fresh random length
  // is stored on every run, so the hold lasts as long as the latest draw when the flag is next
  // set.
  void hold_timer() {
    const u32 timer = fp() + cpu_::word_30;
    if (flag(cpu, fp(), kHoldActive)) {
      if (rt::read32(cpu, timer) != 0)
        rt::write32(cpu, timer, rt::read32(cpu, timer) - 1);
      else
        set_flag(cpu, fp(), kHoldActive, false);
      return;
    }
    const f64 roll = draw<1>();
    const f64 a = single(constant::hold_factor_a);
    // The product is b * a * a * roll, rounded to single at each step and then truncated to whole
    // frames, so a result below 1 gives a timer of 0.
    const f64 v = ppc::fmuls(single(constant::hold_factor_b), ppc::fmuls(a, ppc::fmuls(a, roll)));
    rt::write32(cpu, timer, u32(truncate_through(cpu, sp() + kConversion, v)));
  }

  // The pending goal takes over when the detour's countdown runs out.
  void goal_lock() {
    const u32 lock = fp() + cpu_::waypoint_frames;
    // Zero means no switch is pending. Returning here also keeps the unsigned count from wrapping
    // to 0xFFFFFFFF.
    if (rt::read32(cpu, lock) == 0) return;
    rt::write32(cpu, lock, rt::read32(cpu, lock) - 1);
    // A count of 1 reaches 0 and switches in this same run; a count of 2 only drops to 1.
    if (rt::read32(cpu, lock) != 0) return;
    rt::write32(cpu, fp() + cpu_::target_x, rt::read32(cpu, fp() + cpu_::saved_target_x));
    rt::write32(cpu, fp() + cpu_::target_y, rt::read32(cpu, fp() + cpu_::saved_target_y));
  }

  // The goal rides the ground under it, or the stage's drift off it.
  void goal_ride() {
    const f64 gx = f32_at(cpu, fp() + cpu_::target_x), gy = f32_at(cpu, fp() + cpu_::target_y);
    const f64 half = dbl(constant::goal_probe_half);
    u32 ground = check_floor<kSelf, 1>(cpu, kGoalProbe, gx, ppc::frsp(ppc::fadd(half, gy)),
                                       ppc::frsp(ppc::fsub(gy, half)), single(constant::probe_extra));
    // A floor on one of the stages' special lines counts as no ground, so the goal falls through
    // to the stage's drift below and does not take that line's speed.
    if (ground != 0 && stage_claims_line<kSelf, 0>(cpu, rt::read32(cpu, sp() + kGoalProbe.line))) ground = 0;
    if (ground != 0) {
      call<at::mpGetSpeed>({rt::read32(cpu, sp() + kGoalProbe.line), sp() + kGoalProbe.hit, sp() + kGroundSpeed});
    } else if (call<at::grLib_801C9E60>({sp() + kGroundSpeed}) == 0) {
      // Neither ground nor drift: the speed slot must not be used, and the goal stays where it is.
      return;
    }
    // The speed is added once per run, so a goal at x = 20 over ground moving 0.5 a frame goes to
    // 20.5 and keeps its place on that ground.
    store_f32(cpu, fp() + cpu_::target_x,
              ppc::fadds(f32_at(cpu, fp() + cpu_::target_x), f32_at(cpu, sp() + kGroundSpeed)));
    store_f32(cpu, fp() + cpu_::target_y,
              ppc::fadds(f32_at(cpu, fp() + cpu_::target_y), f32_at(cpu, sp() + kGroundSpeed + 4)));
  }

  void level_factor() {
    if (frame_remainder(kLevelFactorPeriod) != 0) return;
    const f64 roll = draw<2>();
    const f64 scale = dbl(constant::level_factor_scale);
    const u32 n = rt::read32(cpu, fp() + cpu_::level) + 1;
    // Flipping the sign bit and then subtracting the bias is the usual PowerPC way to turn a
    // signed integer into a double; the two must stay paired.
    const f64 level = ppc::fsub(magic_double(cpu, sp() + kConversion, n ^ 0x80000000u, WordOrder::high_first),
                                dbl(constant::int_bias));
    // Works out to scale * (level + 1 + roll): level 4 with a roll of 0.5 gives 5.5 times the
    // scale. It replaces the 1.0 stored at spawn.
    store_f32(cpu, fp() + cpu_::float_570, ppc::frsp(ppc::fmadd(scale, level, ppc::fmul(scale, roll))));
  }

  // Kept while a ceiling lies within reach above; set on the ground on the
  // stage's special line.
  void ceiling_latch() {
    const f64 x = f32_at(cpu, fp() + ft::cur_pos), y = f32_at(cpu, fp() + ft::cur_pos + 4);
    if (flag(cpu, fp(), kCeilingLatch)) {
      // The probe's line goes straight up from the fighter by ceiling_height. mpCheckCeiling takes
      // its coordinates in f1 to f4, so no other call may come between these lines and it.
      set_fpr(r, 1, x);
      set_fpr(r, 2, y);
      set_fpr(r, 3, x);
      set_fpr(r, 4, ppc::fadds(single(constant::ceiling_height), y));
      const u32 sp_ = sp();
      if (call<at::mpCheckCeiling>({sp_ + kCeilingHit, sp_ + kCeilingLine, sp_ + kCeilingFlags, sp_ + kCeilingNormal,
                                    kNoLine, kNoLine}) == 0)
        set_flag(cpu, fp(), kCeilingLatch, false);
      // A run that starts with the latch set never reaches the ground test, so a latch dropped
      // here can be set again on the next run at the earliest.
      return;
    }
    // Zero means on the ground; in the air the floor line is not asked about.
    if (rt::read32(cpu, fp() + ft::ground_or_air) != 0) return;
    if (call<at::grPelvorn_801E2E50>({rt::read32(cpu, fp() + ft::coll_floor_line)}) != 0)
      set_flag(cpu, fp(), kCeilingLatch, true);
  }
};

}  // namespace

// The order of the steps matters. Three of them draw random numbers, so moving one changes which
// draw the others get, and goal_lock precedes goal_ride so that a goal just switched in moves with
// its ground in the same run.
void ftCo_800B33B0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  u32 pc = kSelf;
  for (;;) {
    switch (pc) {
      case kSelf: {
        // Taken before the first call, because calls overwrite the link register; leave_block_port
        // needs the entry value to return to the caller.
        const u32 entry_lr = r.lr;
        enter_frame(cpu, kFrame);
        save_fpr(cpu, 31, kSavedF31);
        save_fpr(cpu, 30, kSavedF30);
        save_gprs(cpu, 26, kSavedGprs);
        r.gpr[rFighter] = r.gpr[3];
        r.gpr[rBlock] = r.gpr[3] + cpu_::block;
        r.gpr[rFrameCount] = r.gpr[3] + cpu_::frame_count;
        Surroundings s{cpu, r};
        s.level_roll();
        s.floor_safety();
        s.still_count();
        s.hold_timer();
        s.goal_lock();
        s.goal_ride();
        s.level_factor();
        s.call<at::ftCo_800A0CB0>({s.fp()});
        s.ceiling_latch();
        // The saved registers lie at offsets from r1, so they must be restored before leave_frame
        // moves it back.
        restore_gprs(cpu, 26, kSavedGprs);
        restore_fpr(cpu, 30, kSavedF30);
        restore_fpr(cpu, 31, kSavedF31);
        leave_frame(cpu, kFrame);
        leave_block_port(cpu, entry_lr);
        return;
      }
      default: no_block("ftCo_800B33B0", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
