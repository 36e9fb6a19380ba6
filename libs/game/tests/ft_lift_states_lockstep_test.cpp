// The lift states in lockstep against guest code written from their steps, in
// both floating-point modes: the wait's order of throw, turn and walk checks
// at, beside and between the stick thresholds and with a NaN stick; the walk
// toggle and the walk's end; the turn, frame by frame from its entry, for
// several turn lengths, with and without the per-frame part turn, with the
// joint's matrix marked or not; and the no-ground handler with and without
// an item.
#include "ft_item_use_bench.h"
#include "state_change_lockstep.h"

// This has to stand outside the namespaces: declared inside one, it would name a different
// function.
const korv::testing::GuestCode& guest_code_ft_lift_states();

namespace korv::game::item_use_bench {
namespace {

constexpr u32 kWaitEntry = 0x80096D9C, kWaitIASA = 0x80096DF8, kWaitPhys = 0x80096E48, kNoGround = 0x80096E68,
              kWaitColl = 0x80096ED0, kWalkCheck = 0x80096EF8, kWalkEntry = 0x80096F48, kWalkAnim = 0x80096FD0,
              kWalkIASA = 0x80097074, kWalkPhys = 0x80097098, kWalkColl = 0x800970B8, kTurnCheck = 0x800970E0,
              kTurnEntry = 0x80097130, kTurnAnim = 0x800971B0;
constexpr u32 kParts = 0x80AA0000, kPartJoint = 0x80AB0000;
enum : u32 { kThrow, kRemaining, kBone, kRotZ };


struct LiftBench : Bench {
  explicit LiftBench(u8 mode)
      : Bench(mode, {&guest_code_ft_lift_states()}, "vantor/ft/kinds/ftCommon/ftCo_Lift",
              {{0x800693AC, state_change_lockstep::changes_fighter_state<does_nothing>, rt::return_kind::none},
               {0x8006EBA4, does_nothing, rt::return_kind::none},
               {0x80094EA4, answer_r3<kThrow>, rt::return_kind::r3},
               {0x80084F3C, does_nothing, rt::return_kind::none},
               {0x8026ABD8, does_nothing, rt::return_kind::none},
               {0x80090780, does_nothing, rt::return_kind::none},
               {0x800CC730, does_nothing, rt::return_kind::none},
               {0x8008403C, does_nothing, rt::return_kind::none},
               {0x8006F238, answer_r3<kRemaining>, rt::return_kind::r3},
               {0x80085088, does_nothing, rt::return_kind::none},
               {0x8007500C, answer_r3<kBone>, rt::return_kind::r3},
               {0x80075F48, answer_f1<kRotZ>, rt::return_kind::f1},
               {0x80075AF0, does_nothing, rt::return_kind::none},
               {0x80388220, failed_assertion, rt::return_kind::none},
               {0x803732E8, does_nothing, rt::return_kind::none}}) {
    common(0x228, 0.5f);
    common(0x22C, -0.3f);
    common(0x230, 8.0f);
    word(0x5E8, kParts);
    answer(kBone, 3u);
    // Bone index 3 and 16-byte entries with the joint at +4 put the pointer at kParts + 52.
    rt::write32(cpu(), kParts + 16 * 3 + 4, kPartJoint);
    rt::write32(cpu(), kPartJoint + 0x14, 0x40);
    answer(kRotZ, 0.37f);
    fighter(0xEC, 1.75f);
    word(0x2340, 0);
  }
};

using LiftStates = FpModes;

TEST_P(LiftStates, WaitChecksThrowTurnWalk) {
  struct Case {
    const char* what;
    u32 thrown;
    f32 x, walk, turn;
  };
  // The stick here is relative to the facing. In the overlap case 0.2 is past the walk threshold
  // of 0.1 and also under the turn threshold of 0.3, so only the order of the checks decides.
  const Case cases[] = {
      {"throw wins", 1, 0.9f, 0.5f, -0.3f},
      {"walk", 0, 0.7f, 0.5f, -0.3f},
      {"walk at the threshold", 0, 0.5f, 0.5f, -0.3f},
      {"turn at the threshold", 0, -0.3f, 0.5f, -0.3f},
      {"between", 0, 0.1f, 0.5f, -0.3f},
      {"overlapping thresholds: turn wins", 0, 0.2f, 0.1f, 0.3f},
      {"NaN stick", 0, kNaN, 0.5f, -0.3f},
  };
  for (const Case& k : cases) {
    for (const f32 facing : {1.0f, -1.0f}) {
      const std::string what = fmt::format("{} facing {}", k.what, facing);
      SCOPED_TRACE(what);
      LiftBench b(GetParam());
      b.answer(kThrow, k.thrown);
      // Multiplying by the facing keeps the case the same on both sides: 0.7 becomes -0.7 when
      // facing left, and a value at a threshold stays exactly on it, as only the sign changes.
      b.fighter(0x620, k.x * facing);
      b.fighter(0x2C, facing);
      b.common(0x228, k.walk);
      b.common(0x22C, k.turn);
      b.check(what, kWaitIASA);
      // The checks also run alone, as the wait does not reach them once a throw is taken.
      b.check(what, kWalkCheck);
      b.check(what, kTurnCheck);
    }
  }
}

TEST_P(LiftStates, WalkToggleAndWalkEnd) {
  LiftBench b(GetParam());
  b.fighter(0x620, 0.6f);
  // With 0 and 1 alone, several ways of toggling agree. 0xFFFFFFFE separates them: flipping the
  // low bit gives 0xFFFFFFFF, a logical not gives 0, and one minus the value gives 3.
  for (const u32 toggle : {0u, 1u, 0xFFFFFFFEu, 0x80000001u}) {
    b.word(0x2340, toggle);
    b.check(fmt::format("toggle {:#x}", toggle), kWalkEntry);
    b.check("the pick-up's wait", kWaitEntry);
  }
  // Walk cycles alternate while the stick stays; a NaN or a weak stick ends
  // in the wait, keeping the toggle.
  for (const f32 x : {0.6f, 0.5f, 0.49f, kNaN}) {
    for (const u32 remaining : {0u, 1u}) {
      b.fighter(0x620, x);
      b.answer(kRemaining, remaining);
      b.word(0x2340, 1);
      b.check(fmt::format("stick {} remaining {}", x, remaining), kWalkAnim);
    }
  }
  b.check("physics", kWaitPhys);
  b.check("walk physics", kWalkPhys);
  b.check("collision", kWaitColl);
  b.check("walk collision", kWalkColl);
  b.answer(kThrow, 1u);
  b.check("walk input", kWalkIASA);
}

TEST_P(LiftStates, TurnFrameByFrame) {
  struct Case {
    const char* what;
    f32 length;
    u8 flags;
    u32 joint_flags;
    f32 facing, rot;
  };
  // A flag byte of 0x02 turns the part turn off, and 0xFD sets the other seven bits, so it shows
  // that only this one counts.
  const Case cases[] = {
      {"eight frames", 8.0f, 0x00, 0x40, 1.0f, 0.37f},
      {"odd length, facing left", 7.0f, 0x00, 0x00800040, -1.0f, -1.2f},
      {"without the part turn", 6.0f, 0x02, 0x00, 1.0f, 0.37f},
      {"matrix not marked", 5.0f, 0xFD, 0x02000000, 1.0f, 0.1f},
      {"a frame of turn", 1.0f, 0x00, 0x40, 1.0f, 0.37f},
      {"shorter than a frame", 0.5f, 0x00, 0x00, -1.0f, 3.0f},
      {"zero length", 0.0f, 0x00, 0x40, 1.0f, 0.37f},
      {"NaN length", kNaN, 0x00, 0x40, 1.0f, 0.37f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LiftBench b(GetParam());
    b.common(0x230, k.length);
    b.byte(0x2222, k.flags);
    b.fighter(0x2C, k.facing);
    b.answer(kRotZ, k.rot);
    rt::write32(b.cpu(), kPartJoint + 0x14, k.joint_flags);
    b.word(0x2348, 0x55);
    b.check(k.what, kTurnEntry);
    // Frames build on each other: each check goes on from the state the last one left. Nine calls
    // carry even the longest turn, 8.0 frames, past its length.
    for (u32 frame = 1; frame < 10; ++frame) b.check(fmt::format("{} frame {}", k.what, frame), kTurnAnim);
  }
}

TEST_P(LiftStates, NoGroundWithAndWithoutAnItem) {
  for (const u32 item : {kItem, 0u}) {
    LiftBench b(GetParam());
    b.word(0x1974, item);
    b.check(fmt::format("item {:#x}", item), kNoGround);
  }
}

// Both modes run every case, and the mode reaches the bench through GetParam().
INSTANTIATE_TEST_SUITE_P(FpModes, LiftStates, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::item_use_bench
