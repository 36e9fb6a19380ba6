// CaptureCut and the grab release in lockstep against guest code written
// from their steps, in both floating-point modes: the roles by the hold
// variant, the release point of a bound joint (and of the kind-4 states that
// keep the fighter's own position), the floor placement over each way it can
// fail and an offset met exactly, the free placement with its collision pass
// over the situations, the root joints' dirty marks, the release hit, and
// CaptureCut's entry, physics and block-form collision.
#include <fmt/format.h>

#include "ft_held_bench.h"

namespace korv::game::held_bench {
namespace {

constexpr u32 kCutEnter = 0x800DC750, kCutAnim = 0x800DC7F0, kCutPhys = 0x800DC830, kCutColl = 0x800DC890;
constexpr u32 fn_800DC8D8 = 0x800DC8D8, fn_800DC8FC = 0x800DC8FC;
constexpr u32 ftCo_800DC920 = 0x800DC920, ftCo_800DCE34 = 0x800DCE34, ftCo_800DCFD4 = 0x800DCFD4;

// The base constructor has already run, so these values complete or replace its defaults. The
// default floor offset, -1.5, lies above the lowest allowed, -3.0 at 0x3BC, so the offset passes
// until a case changes it.
struct HeldReleaseLockstep : HeldBench {
  HeldReleaseLockstep() {
    rt::write32(cpu(), 0x804D90F0, bits(0.25f));
    rt::write32(cpu(), 0x804D90F8, bits(0.5f));
    set_common(0x3BC, -3.0f);
    set_grabber_word(0x83C, 12);
    set_grabber(0x798, 7.3f);
    set_grabber(0x7A0, 1.1f);
    set_float_answer(floor_offset_answer, -1.5f);
    set_answer(floor_line_answer, 31);
    const f32 translation[] = {0.5f, 1.5f, -2.5f};
    for (u32 i = 0; i < 3; ++i) set(0x2174 + 4 * i, translation[i]);
  }
  // A grab pair as the capture leaves it, the victim bound or not.
  void pair(bool bound, u32 airborne) {
    // A release clears links and flag bits, so a test calls this before each one. At 0x83C the
    // victim gets 5 while the holder keeps 12, so a read from the wrong record shows.
    set_word(0x1A58, kGrabberGObj);
    set_word(0x1A5C, kGrabberGObj);
    set_grabber_word(0x1A58, kVictimGObj);
    set_grabber_word(0x1A5C, kVictimGObj);
    rt::write8(cpu(), kGrabber + 0x221B, 0x04);
    rt::write8(cpu(), kVictim + 0x221B, 0x00);
    set_bits(0x2226, 0x20, bound);
    set_word(0xE0, airborne);
    set_word(0x83C, 5);
    for (u32 i = 0; i < 3; ++i) set(0xB0 + 4 * i, 10.1f + 7.7f * f32(i));
  }
};

TEST_P(HeldReleaseLockstep, ReleaseOverRolesBindingAndPlacements) {
  struct Floor {
    const char* what;
    u32 line_ok, line, connected;
    f32 offset;
  };
  // Each later row changes one field of the first, so each way to fail is met alone. -3.0 is
  // exactly the lowest offset and -3.0000002 the next single below it; NaN makes every ordered
  // comparison false.
  const Floor floors[] = {
      {"placed", 1, 31, 1, -1.5f},
      {"offset exactly the lowest", 1, 31, 1, -3.0f},
      {"offset below", 1, 31, 1, -3.0000002f},
      {"NaN offset", 1, 31, 1, kNaN},
      {"line rejected", 0, 31, 1, -1.5f},
      {"no floor", 1, 0xFFFFFFFF, 1, -1.5f},
      {"not connected", 1, 31, 0, -1.5f},
  };
  struct Holder {
    u32 kind, state;
  };
  // The last two rows each miss the first by one thing, a state one lower or another kind, which
  // shows code that tests only the kind or only the state.
  const Holder holders[] = {{4, 356}, {4, 374}, {4, 355}, {5, 356}};
  for (const Floor& fl : floors) {
    for (const Holder& h : holders) {
      for (const bool bound : {false, true}) {
        for (const u32 airborne : {0u, 1u, 2u}) {
          for (const u32 pass : {0u, 1u}) {
            const std::string what = fmt::format("{}, holder kind {} state {}, bound {}, airborne {}, pass {}", fl.what,
                                                 h.kind, h.state, bound, airborne, pass);
            set_answer(line_ok_answer, fl.line_ok);
            set_answer(floor_line_answer, fl.line);
            set_answer(connected_answer, fl.connected);
            set_float_answer(floor_offset_answer, fl.offset);
            set_answer(pass_answer, pass);
            set_grabber_word(0x4, h.kind);
            set_grabber_word(0x10, h.state);
            for (const u32 fn : {ftCo_800DC920, ftCo_800DCE34}) {
              // The first function has already cut the link and cleared the bound bit, so the
              // second needs the pair made again.
              pair(bound, airborne);
              check(what, fn, {kGrabberGObj, kVictimGObj});
              EXPECT_EQ(word(0x1A58), 0u) << what;
              EXPECT_EQ(byte(0x2226) & 0x20, 0) << what;
              EXPECT_EQ(rt::read8(cpu(), kGrabber + 0x221B), 0x00) << what;
            }
          }
        }
      }
    }
  }
}

TEST_P(HeldReleaseLockstep, HoldVariantMakesTheFirstFighterTheHeldOne) {
  for (const bool variant : {false, true}) {
    for (const bool bound : {false, true}) {
      const std::string what = fmt::format("variant {} bound {}", variant, bound);
      pair(false, 0);
      // Has to follow pair(), which writes 0x04 to this byte. The arguments keep their order in
      // both variants, so the roles can only come from the record.
      rt::write8(cpu(), kGrabber + 0x221B, variant ? 0x01 : 0x04);
      // Both fighters get the same bound state, so whichever one is held has it.
      rt::write8(cpu(), kGrabber + 0x2226, bound ? 0x20 : 0x00);
      set_bits(0x2226, 0x20, bound);
      set_grabber_word(0x4, 7);
      check(what, ftCo_800DC920, {kGrabberGObj, kVictimGObj});
      pair(false, 0);
      rt::write8(cpu(), kGrabber + 0x221B, variant ? 0x01 : 0x04);
      check(what, ftCo_800DCE34, {kGrabberGObj, kVictimGObj});
    }
  }
}

TEST_P(HeldReleaseLockstep, RootJointsDirtyMarksOverTheirFlags) {
  // With the line refused the floor placement fails, so these calls go through the free placement.
  set_answer(line_ok_answer, 0);
  for (const u32 flags : {0u, 0x02000000u, 0x40u, 0x00800040u, 0x02800040u}) {
    const std::string what = fmt::format("flags {:#x}", flags);
    rt::write32(cpu(), kVictimRoot + 0x14, flags);
    // The grip joint has 0x40 the other way round from the root: with flags 0 the root is due for
    // marking and the joint, at 0x40, is not, so reading the wrong joint's flags shows.
    rt::write32(cpu(), kVictimJoints + 0x300 + 0x14, flags ^ 0x40);
    pair(true, 1);
    check(what, ftCo_800DC920, {kGrabberGObj, kVictimGObj});
    pair(false, 0);
    check(what, ftCo_800DCE34, {kGrabberGObj, kVictimGObj});
  }
}

TEST_P(HeldReleaseLockstep, ReleaseHitFromTheHoldersCapsule) {
  set_grabber_word(0xF34, 0x1234);
  set_grabber(0xF38, 13.7f);
  set_grabber_word(0xF4C, 0xFFFFFF9Cu);
  set_grabber_word(0xF5C, 0xABCD);
  set_float_answer(knockback_answer, 88.125f);
  for (const u32 hurt : {0u, 5u}) {
    for (const f32 facing : {1.0f, -1.0f}) {
      const std::string what = fmt::format("hurt {} facing {}", hurt, facing);
      pair(false, 1);
      set_word(0x1988, hurt);
      set_grabber(0x2C, facing);
      // Only the victim is passed, so the holder and its facing are reached through the links that
      // pair() has just written.
      check(what, ftCo_800DCFD4, {kVictimGObj});
      EXPECT_EQ(field(0x1844), -facing) << what;
      EXPECT_EQ(word(0x184C), 1u) << what;
      EXPECT_EQ(word(0x1A58), kGrabberGObj) << what;  // the release is left to the callers
    }
  }
}

TEST_P(HeldReleaseLockstep, CaptureCutEntryPhysicsAndCollision) {
  set(0x128, 0.0800001f);
  for (const f32 facing : {1.0f, -1.0f, 0.3000001f}) {
    for (const u32 pass : {0u, 1u}) {
      for (const u32 airborne : {0u, 1u}) {
        const std::string what = fmt::format("facing {} pass {} airborne {}", facing, pass, airborne);
        set_answer(line_ok_answer, 0);
        set_answer(pass_answer, pass);
        pair(true, airborne);
        set(0x2C, facing);
        set(0x80, 9.0f);
        set(0xEC, 9.0f);
        check(what, kCutEnter, {kVictimGObj});
        for (const u32 fn : {kCutPhys, kCutColl, fn_800DC8D8, fn_800DC8FC}) {
          set_word(0xE0, airborne);
          check(what, fn, {kVictimGObj});
        }
      }
    }
  }
  // Kept out of the grid above, as the answer is the only thing varied here: 0 for no frames
  // remaining, 1 for some.
  for (const u32 remaining : {0u, 1u}) {
    set_answer(frames_answer, remaining);
    check(fmt::format("remaining {}", remaining), kCutAnim, {kVictimGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, HeldReleaseLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::held_bench
