// The tether air grab on the port fixture: the check and its refusals, the
// AirCatch and AirCatchHit entries, the ledge reach test on a private copy
// of the collision record, the physics and collision callbacks, and the
// animation step's timeline for both tether kinds with each FallSpecial
// entry from its own site, the frame's locals and conversion temporaries.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "ft_tether_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_tether_air_grab_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_tether_test::kHand;
using ft_tether_test::kItem;
using ft_tether_test::kItemGObj;
using ft_tether_test::kSA;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr u32 kSda2 = 0x804DF9E0;

constexpr u32 LedgeReach = 0x800C3A14, Check = 0x800C3B10, Enter = 0x800C3BE8, HitEnter = 0x800C3CC0, Anim = 0x800C3D6C,
              HitAnim = 0x800C4380, Iasa = 0x800C4384, HitIasa = 0x800C4388, Phys = 0x800C438C, HitPhys = 0x800C4438,
              Coll = 0x800C447C;
constexpr u32 GrabImmune = 0x8007E2F4, ClampVelX = 0x8007D440, Airborne = 0x8007D5D4, CheckFallFast = 0x8007D528,
              FallFast = 0x8007D4E4, Fall = 0x8007D494, Drift = 0x8007D268, Touched = 0x80081D0C,
              LandingEnter = 0x800D5AEC, SearchRight = 0x80044164, SearchLeft = 0x800443C4;
constexpr u32 Bone = 0x8007500C, Pos = 0x8000B1CC, Assert = 0x80388220, SetupMatrix = 0x80373078, Remap = 0x800524DC,
              SFX = 0x80088148, FramesLeft = 0x8006F238, FallSpecial = 0x800968C8;
// The same four operations for each tether: the T set serves kinds 20 and 6, the G set kind 13.
constexpr u32 SpawnT = 0x802A2BA4, LaunchT = 0x802A78B8, State4T = 0x802A77DC, RemoveT = 0x802A2B10;
constexpr u32 SpawnG = 0x802B7C18, LaunchG = 0x802BAAE4, State4G = 0x802BAA58, RemoveG = 0x802B7B84;

class TetherAirGrab : public ft_state_test::FighterStateFixture {
 protected:
  TetherAirGrab() { f.register_unit("vantor/ft/kinds/ftCommon/ftCo_AirCatch"); }
  // Lists the stores into the fighter record in the order they were made, as hexadecimal offset
  // and size: a four-byte store at 0x824 reads "824/4". Tests expect it to be empty right after a
  // run that stores nothing, so the log must cover just the latest run.
  std::vector<std::string> record_stores() const {
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= kFighter && e.addr < kFighter + 0x2400)
        out.push_back(fmt::format("{:X}/{}", e.addr - kFighter, e.data.size()));
    return out;
  }
};

TEST_F(TetherAirGrab, CheckEntersOnlyWithTriggerAndAttackAndNoTetherOrItem) {
  // The list names the call sites of the function in their order in the guest code, and
  // site(Check, 0) is then the return address expected in LR for the first.
  plant(Check, {Enter});
  // The entry's state change rewrites the lock bit, which the check then sets.
  stand_in(Enter, [this](rt::Cpu&) { f.set_u8(kFighter + 0x2228, u8(byte(0x2228) & ~0x02)); });
  // slot is the offset of the one slot to fill with slot_value; 0 matches none of the three
  // offsets and leaves them all clear.
  struct Case {
    const char* what;
    u8 lock;
    u32 kind, slot, slot_value, item, held, pressed;
    bool enters;
  };
  // The trigger is bit 0x80000000 of the held word and the attack bit 0x100 of the pressed word.
  // The two refusals set every bit except the one needed, 0x7FFFFFFF and 0xFFFFFEFF, so a test of
  // a wrong or wider mask would let them through.
  const Case cases[] = {
      {"kind 6", 0xF5, 6, 0, 0, 0, 0x80000000, 0x100, true},
      {"kind 20", 0x00, 20, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, true},
      {"kind 13", 0x00, 13, 0, 0, 0, 0x80000000, 0x100, true},
      {"locked", 0x02, 6, 0, 0, 0, 0x80000000, 0x100, false},
      {"another kind", 0x00, 7, 0, 0, 0, 0x80000000, 0x100, false},
      {"accessory slot in use", 0x00, 6, 0x21B4, 1, 0, 0x80000000, 0x100, false},
      {"release slot in use", 0x00, 20, 0x21E0, 1, 0, 0x80000000, 0x100, false},
      {"hit-lag slot in use", 0x00, 13, 0x21B8, 1, 0, 0x80000000, 0x100, false},
      {"item held", 0x00, 6, 0, 0, 0x80700000, 0x80000000, 0x100, false},
      {"no trigger", 0x00, 6, 0, 0, 0, 0x7FFFFFFF, 0x100, false},
      {"no attack", 0x00, 6, 0, 0, 0, 0x80000000, 0xFFFFFEFF, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u8(kFighter + 0x2228, c.lock);
    f.set_u32(kFighter + 0x4, c.kind);
    for (const u32 s : {0x21B4u, 0x21E0u, 0x21B8u}) f.set_u32(kFighter + s, s == c.slot ? c.slot_value : 0);
    f.set_u32(kFighter + 0x1974, c.item);
    f.set_u32(kFighter + 0x65C, c.held);
    f.set_u32(kFighter + 0x668, c.pressed);
    // The call list grows over the cases, so each one counts from its own starting size.
    const std::size_t before = f.calls().size();
    run(Check);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.enters ? 1u : 0u);
    ASSERT_EQ(f.calls().size() - before, c.enters ? 1u : 0u);
    if (!c.enters) {
      // A refusal must leave the fighter record without a single store.
      EXPECT_TRUE(record_stores().empty());
      continue;
    }
    EXPECT_EQ(f.calls()[before].arg(3), kGObj);
    EXPECT_EQ(f.calls()[before].lr, site(Check, 0));
    EXPECT_EQ(byte(0x2228), u8((c.lock & ~0x02) | 0x02));
  }
}

TEST_F(TetherAirGrab, EntryStartsAirCatchOnlyInTheAir) {
  plant(Enter, {kChangeMotionState, GrabImmune});
  struct Case {
    u32 kind, airborne, state;  // state 0: no state change
    bool runs;
  };
  // The airborne word must be exactly 1; 2 is refused just as 0 is. Kind 7 passes that test and
  // gets no state change, yet its timer and velocity are still cleared and the GrabImmune call is
  // still made.
  const Case cases[] = {{6, 1, 360, true}, {20, 1, 360, true}, {13, 1, 357, true},
                        {7, 1, 0, true},   {6, 0, 0, false},   {13, 2, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("kind {} air {}", c.kind, c.airborne));
    f.set_u32(kFighter + 0x4, c.kind);
    f.set_u32(kFighter + 0xE0, c.airborne);
    // Nonzero values go in first, so the zeros expected after the run can only come from the
    // entry.
    set_field(0x2340, 9.0f);
    for (u32 i = 0; i < 3; ++i) set_field(0x74 + 4 * i, 1.5f);
    // The function opens a 40-byte stack frame and keeps a vector 16 bytes into it, so the vector
    // starts 24 bytes below the caller's r1.
    const u32 local = f.cpu().regs.gpr[1] - 40 + 16;
    const std::size_t before = f.calls().size();
    run(Enter);
    // Twelve zero bytes, then a word of 0.0 at the first.
    std::vector<std::string> stack;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= local && e.addr < local + 12) stack.push_back(fmt::format("{}/{}", e.addr - local, e.data.size()));
    std::vector<std::string> want;
    // The stack stores are compared before the refused cases leave the loop, so the vector is
    // cleared even when the fighter is on the ground.
    for (u32 i = 0; i < 12; ++i) want.push_back(fmt::format("{}/1", i));
    want.push_back("0/4");
    EXPECT_EQ(stack, want);
    if (!c.runs) {
      EXPECT_EQ(f.calls().size(), before);
      EXPECT_TRUE(record_stores().empty());
      continue;
    }
    EXPECT_EQ(field(0x2340), 0.0f);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(word(0x74 + 4 * i), 0u);
    }
    // A state change comes before the GrabImmune call, hence the insertion at the front.
    std::vector<u32> calls = {GrabImmune};
    if (c.state) calls.insert(calls.begin(), kChangeMotionState);
    ASSERT_EQ(targets_since(before), calls);
    if (c.state) {
      const auto ch = state_changes().back();
      EXPECT_EQ(ch.state, c.state);
      EXPECT_EQ(ch.flags, 0u);
      EXPECT_EQ(ch.partner, 0u);
      EXPECT_EQ(ch.frame, 0.0);
      EXPECT_EQ(ch.rate, 1.0);
      EXPECT_EQ(ch.blend, 0.0);
      EXPECT_EQ(ch.lr, site(Enter, 0));
    }
    EXPECT_EQ(f.calls().back().arg(3), kFighter);
    EXPECT_EQ(f.calls().back().arg(4), 511u);
    // The site number is the call's place in the function, not its turn in this run: kind 7 skips
    // the first call and still returns to site 1.
    EXPECT_EQ(f.calls().back().lr, site(Enter, 1));
    // The timer first, then the zero velocity.
    const auto stores = record_stores();
    ASSERT_FALSE(stores.empty());
    EXPECT_EQ(stores.front(), "2340/4");
  }
}

TEST_F(TetherAirGrab, HitEntryHoldsTheIntegerTwentyAndGoesAirborneAfterTheChange) {
  plant(HitEnter, {kChangeMotionState, ClampVelX, Airborne});
  set_field(0x17C, 1.875f);
  struct Case {
    u32 kind, airborne, state;
  };
  // Kinds 6 and 20 get state 361 and the other kinds 358, so kind 7 shares the grapple's state
  // here, unlike in the AirCatch entry. The Airborne call is made when the word is 0; both 1 and 2
  // skip it.
  const Case cases[] = {{6, 1, 361}, {20, 0, 361}, {13, 0, 358}, {7, 2, 358}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("kind {} air {}", c.kind, c.airborne));
    f.set_u32(kFighter + 0x4, c.kind);
    f.set_u32(kFighter + 0xE0, c.airborne);
    set_field(0x2344, 3.0f);
    const std::size_t before = f.calls().size();
    run(HitEnter);
    std::vector<u32> calls = {kChangeMotionState, ClampVelX};
    // Airborne has to be the last call, after the state change and the speed clamp.
    if (c.airborne == 0) calls.push_back(Airborne);
    ASSERT_EQ(targets_since(before), calls);
    const auto ch = state_changes().back();
    EXPECT_EQ(ch.gobj, kGObj);
    EXPECT_EQ(ch.state, c.state);
    EXPECT_EQ(ch.flags, 1u);
    EXPECT_EQ(ch.partner, 0u);
    EXPECT_EQ(ch.frame, 0.0);
    EXPECT_EQ(ch.rate, 1.0);
    EXPECT_EQ(ch.blend, 0.0);
    EXPECT_EQ(f.calls()[before + 1].arg(3), kFighter);
    EXPECT_EQ(f.calls()[before + 1].farg(1), 1.875);
    for (std::size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(f.calls()[before + i].lr, site(HitEnter, u32(i)));
    }
    if (c.airborne == 0) {
      EXPECT_EQ(f.calls()[before + 2].arg(3), kFighter);
    }
    // Compared as a raw word: the integer 20 is 0x00000014, while 20.0f would be 0x41A00000. The
    // AirCatch entry and the animation step use the same field as a float.
    EXPECT_EQ(word(0x2340), 20u);
    EXPECT_EQ(word(0x2344), 0u);
  }
}

// The search runs on a copy of the collision record whose two ledge-snap
// words reach 5.0 further; the fighter's record changes only on success.
TEST_F(TetherAirGrab, LedgeReachSearchesAheadOnAPrivateCopy) {
  plant(LedgeReach, {SearchRight, SearchLeft});
  for (u32 i = 0; i < 0x19C; i += 4) f.set_u32(kFighter + 0x6F0 + i, 0xA0000000 + i);
  set_field(0x6F0 + 0x58, 2.2f);
  set_field(0x6F0 + 0x5C, 1e-8f);
  std::vector<u32> seen;  // the copy's words +0x58, +0x5C and two others
  u32 found = 0;
  for (const u32 s : {SearchRight, SearchLeft})
    stand_in(s, [&seen, &found](rt::Cpu& c) {
      // The words are read during the call, while the copy is still live in the caller's stack
      // frame and r3 points at it.
      for (const u32 off : {0x0u, 0x58u, 0x5Cu, 0x198u}) seen.push_back(rt::read32(c, c.regs.gpr[3] + off));
      c.regs.gpr[3] = found;
    });
  struct Case {
    f32 facing;
    u32 found;
    bool right;
  };
  // Only a facing above zero searches to the right; both zeros and NaN go left. The answers 0x100
  // and 7 show that any nonzero result counts as found and is returned as 1.
  const Case cases[] = {{1.0f, 1, true},   {1e-30f, 0x100, true}, {-1.0f, 1, false}, {0.0f, 7, false},
                        {-0.0f, 1, false}, {kNaN, 1, false},      {1.0f, 0, true},   {-1.0f, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("facing {} found {}", c.facing, c.found));
    set_field(0x2C, c.facing);
    // Starts both speeds off zero, so the clearing that follows a successful search is visible.
    set_field(0x80, 3.5f);
    set_field(0x84, -2.5f);
    f.set_u32(kFighter + 0x824, 0x00000810);
    found = c.found;
    seen.clear();
    // The frame is 448 bytes and the copy starts 28 bytes into it, 420 below the caller's r1.
    const u32 copy = f.cpu().regs.gpr[1] - 448 + 28;
    const std::size_t before = f.calls().size();
    run(LedgeReach);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.found ? 1u : 0u);
    ASSERT_EQ(targets_since(before), std::vector<u32>{c.right ? SearchRight : SearchLeft});
    const testing::StubCall& s = f.calls()[before];
    EXPECT_EQ(s.arg(3), copy);
    // The second argument points into the fighter's own record, at +0x44 for the right and +0x40
    // for the left, and not into the copy.
    EXPECT_EQ(s.arg(4), kFighter + (c.right ? 0x734u : 0x730u));
    EXPECT_EQ(s.lr, site(LedgeReach, c.right ? 0 : 1));
    EXPECT_EQ(seen,
              (std::vector<u32>{0xA0000000, bits(f32(f64(2.2f) + 5.0)), bits(f32(f64(1e-8f) + 5.0)), 0xA0000198}));
    if (!c.found) {
      EXPECT_TRUE(record_stores().empty());
      continue;
    }
    // The side's flag is added to the bits already there, so a find on the right turns 0x00000810
    // into 0x01000810.
    EXPECT_EQ(word(0x824), 0x00000810u | (c.right ? 0x01000000u : 0x02000000u));
    // These three stores are the whole effect on the fighter: the widened words at +0x58 and +0x5C
    // are not written back.
    EXPECT_EQ(record_stores(), (std::vector<std::string>{"824/4", "80/4", "84/4"}));
    EXPECT_EQ(field(0x80), 0.0f);
    EXPECT_EQ(field(0x84), 0.0f);
  }
}

TEST_F(TetherAirGrab, PhysicsFallsSlowlyWhileDescendingEarlyInTheGrab) {
  plant(Phys, {CheckFallFast, FallFast, Fall, Drift});
  const f32 g = 0.095f, terminal = 2.3f;
  set_field(0x16C, g);
  set_field(0x170, terminal);
  // The product is formed in double precision and rounded once to single, about 0.019 for a
  // gravity of 0.095. Rounding the factor first could change the last bit, and the comparison
  // below is bit for bit.
  const f32 slow = f32(std::bit_cast<f64>(0x3FC999999999999Aull) * f64(g));
  struct Case {
    const char* what;
    u8 bits_before;
    bool check_sets;
    f32 frames, dy;
    f32 gravity;  // 0: the fast fall
  };
  const Case cases[] = {
      {"early and descending", 0x00, false, 19.0f, -1.0f, slow},
      {"twenty frames", 0x00, false, 20.0f, -1.0f, g},
      {"not moving", 0x00, false, 3.0f, 0.0f, g},
      {"negative zero", 0x00, false, 3.0f, -0.0f, g},
      {"rising", 0x00, false, 3.0f, 0.5f, g},
      {"NaN frames", 0x00, false, kNaN, -1.0f, g},
      {"NaN movement", 0x00, false, 3.0f, kNaN, g},
      {"fast fall starts", 0xF7, true, 3.0f, -1.0f, 0},
      {"fast falling", 0x08, false, 3.0f, -1.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u8(kFighter + 0x221A, c.bits_before);
    stand_in(CheckFallFast, [this, c](rt::Cpu&) {
      if (c.check_sets) f.set_u8(kFighter + 0x221A, byte(0x221A) | 0x08);
    });
    set_field(0x2340, c.frames);
    set_field(0xCC, c.dy);
    const std::size_t before = f.calls().size();
    run(Phys);
    // Drift follows on both paths; the fast-fall bit picks just the call in the middle.
    const std::vector<u32> want = c.gravity == 0 ? std::vector<u32>{CheckFallFast, FallFast, Drift}
                                                 : std::vector<u32>{CheckFallFast, Fall, Drift};
    ASSERT_EQ(targets_since(before), want);
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(f.calls()[before + i].arg(3), kFighter);
      // Turns a target into its place in the planted list. The ordinary path therefore expects
      // sites 0, 2 and 3, and the fast path 0, 1 and 3.
      u32 n = 0;
      while ((std::vector<u32>{CheckFallFast, FallFast, Fall, Drift})[n] != want[i]) ++n;
      EXPECT_EQ(f.calls()[before + i].lr, site(Phys, n));
    }
    if (c.gravity != 0) {
      EXPECT_EQ(bits(f32(f.calls()[before + 1].farg(1))), bits(c.gravity));
      EXPECT_EQ(f.calls()[before + 1].farg(2), f64(terminal));
    }
  }
}

TEST_F(TetherAirGrab, HitPhysicsMovesByTheLastMovementAndFalls) {
  plant(HitPhys, {Fall});
  const f32 delta[] = {0.3f, -1.7f, 0.05f};
  for (u32 i = 0; i < 3; ++i) set_field(0xC8 + 4 * i, delta[i]);
  set_field(0x16C, 0.11f);
  set_field(0x170, 3.1f);
  run(HitPhys);
  // The last movement is copied unchanged into the velocity at 0x80, all three components.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(field(0x80 + 4 * i), delta[i]) << i;
  const auto calls = f.calls_to(Fall);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arg(3), kFighter);
  // The fall gets the full gravity although the fighter is moving down by 1.7: the slow fall of
  // the grab does not apply to the hit state.
  EXPECT_EQ(calls[0].farg(1), f64(0.11f));
  EXPECT_EQ(calls[0].farg(2), f64(3.1f));
  EXPECT_EQ(calls[0].lr, site(HitPhys, 0));
}

TEST_F(TetherAirGrab, TouchingTheGroundLands) {
  plant(Coll, {Touched, LandingEnter});
  // Any nonzero answer lands the fighter, including 0x80000000, which is negative when read as
  // signed.
  for (const u32 touched : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(touched);
    answer(Touched, touched);
    const std::size_t before = f.calls().size();
    run(Coll);
    ASSERT_EQ(f.calls().size() - before, touched ? 2u : 1u);
    EXPECT_EQ(f.calls()[before].arg(3), kGObj);
    if (!touched) continue;
    const testing::StubCall& l = f.calls()[before + 1];
    EXPECT_EQ(l.arg(3), kGObj);
    EXPECT_EQ(l.arg(4), 42u);
    EXPECT_EQ(l.arg(5), 0u);
    EXPECT_EQ(l.arg(6), 0u);
    EXPECT_EQ(l.farg(1), 0.0);
    EXPECT_EQ(l.farg(2), 1.0);
    EXPECT_EQ(l.lr, site(Coll, 1));
  }
  // These three callbacks are empty: they make no call and store nothing, not even a stack frame.
  for (const u32 fn : {HitAnim, Iasa, HitIasa}) {
    const std::size_t before = f.calls().size();
    run(fn);
    EXPECT_EQ(f.calls().size(), before);
    EXPECT_TRUE(log.empty());
  }
}

// The animation step.
constexpr u32 kBoneAnswer = 6;
constexpr f64 kReachT = 14.3, kReachG = 8.9;
// Facing -1 makes the sign matter, since the launch x is speed times facing plus the last
// movement: 2.7 * -1 + 0.3 = -2.4 for the tethrin and 3.1 * -1 + 0.3 = -2.8 for the grapple.
constexpr f32 kFacing = -1.0f, kScale = 1.25f, kCollX = -33.5f, kHandX = 10.5f, kHandY = 20.25f, kDeltaX = 0.3f;
constexpr f32 kSpeedT = 2.7f, kSpeedG = 3.1f;
// The first component is replaced by the computed x at launch, so 5.0 and 6.0 must not appear
// there; the other two are passed on unchanged.
constexpr f32 kTemplateT[] = {5.0f, 0.125f, -0.375f}, kTemplateG[] = {6.0f, -0.625f, 0.875f};

// The sites of the step, in the guest's order: the tether path, the grapple
// path, the end check.
const std::vector<u32> kAnimSites = {Bone,    Pos,         SpawnT,      FallSpecial, Bone,    Assert,      SetupMatrix,
                                     Remap,   RemoveT,     FallSpecial, LaunchT,     SFX,     State4T,     SFX,
                                     RemoveT, Pos,         SpawnG,      FallSpecial, Assert,  SetupMatrix, Remap,
                                     RemoveG, FallSpecial, LaunchG,     State4G,     RemoveG, FramesLeft,  FallSpecial};

using ft_tether_test::Call;

// Adds the animation step's constants, joint and item to the fixture. A test calls arm first,
// which sets the counter and records the stack pointer, and then expect_run, which compares the
// calls and integer conversions of one step.
class TetherAirGrabAnim : public TetherAirGrab {
 protected:
  TetherAirGrabAnim() {
    // In the expected calls, a number counts the sites of one target in this list. FallSpecial 0
    // and 1 are the tethrin's refused spawn and blocked line, 2 and 3 the same for the grapple,
    // and 4 the end check.
    plant(Anim, kAnimSites);
    f.set_f64(kSda2 - 27864, 1.0);
    f.set_f64(kSda2 - 27856, kReachT);
    f.set_f64(kSda2 - 27848, kReachG);
    f.set_u32(kSda2 - 27840, 0x43300000);
    f.set_u32(kSda2 - 27836, 0x80000000);
    for (u32 i = 0; i < 3; ++i) {
      f.set_f32(0x803B74D4 + 4 * i, kTemplateT[i]);
      f.set_f32(0x803B74E0 + 4 * i, kTemplateG[i]);
    }
    ft_tether_test::place_hand_and_item(f.cpu(), kFighter,
                                        {kBoneAnswer, kFacing, kScale, kCollX, kHandX, kHandY, kSpeedT, kSpeedG});
    set_field(0xC8, kDeltaX);
    f.set_u32(kSA + 0xBC, 0xBC0BC);  // the tethrin's spawn word, the grapple's spawn frame
    answer(Bone, kBoneAnswer);
    answer(FramesLeft, 1);
    // The launch vector lives in the step's stack frame, so its words are copied out while the
    // call is running.
    for (const u32 l : {LaunchT, LaunchG})
      stand_in(l, [this](rt::Cpu& c) {
        launched_.clear();
        for (u32 i = 0; i < 3; ++i) launched_.push_back(rt::read32(c, c.regs.gpr[4] + 4 * i));
      });
  }
  // The four event frames are consecutive signed words, from +0xA4 for the tethrin and +0xBC for
  // the grapple.
  void frames(bool grapple, i32 spawn, i32 fire, i32 state4, i32 end) {
    const i32 w[] = {spawn, fire, state4, end};
    for (u32 i = 0; i < 4; ++i) f.set_u32(kSA + (grapple ? 0xBC : 0xA4) + 4 * i, u32(w[i]));
  }
  // The counter is stored one below the wanted value because the step adds 1.0 before comparing.
  // The stack pointer is saved here, so local() gives valid addresses only after arm.
  void arm(u32 kind, f32 counter_after) {
    f.set_u32(kFighter + 0x4, kind);
    set_field(0x2340, counter_after - 1.0f);
    f.set_u32(kFighter + (kind == 13 ? 0x223C : 0x2238), kItemGObj);
    sp_ = f.cpu().regs.gpr[1];
  }
  // The step's frame is 144 bytes, so an offset counts up from 144 below the caller's r1.
  u32 local(u32 offset) const { return sp_ - 144 + offset; }
  // Runs the step; its calls with their sites, and the words converted, in order.
  void expect_run(const std::vector<Call>& want, const std::vector<i32>& converted) {
    const std::size_t before = f.calls().size();
    run(Anim);
    ft_tether_test::expect_calls(f, before, Anim, kAnimSites, want);
    // Each conversion: the low word at r1+116, then the high word at r1+112.
    std::vector<std::string> conv, expected;
    for (const mem::WriteLogEntry& e : log) {
      if (e.addr == local(116) && e.data.size() == 4)
        conv.push_back(
            fmt::format("lo {:08X}", u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3]));
      if (e.addr == local(112) && e.data.size() == 4) conv.push_back("hi");
    }
    // The conversions tell how far the comparisons got, which the calls alone cannot show. A frame
    // of 30 appears as the low word 8000001E.
    for (const i32 w : converted) {
      expected.push_back(fmt::format("lo {:08X}", u32(w) ^ 0x80000000u));
      expected.push_back("hi");
    }
    EXPECT_EQ(conv, expected);
  }
  Call end_check() const { return {FramesLeft, 0, {kGObj}}; }
  std::vector<Call> line_check(bool grapple) const {
    std::vector<Call> out;
    // Only the tethrin looks up the bone again before its line test; the grapple goes straight to
    // the joint.
    if (!grapple) out.push_back({Bone, 1, {kFighter, 49}});
    out.push_back({SetupMatrix, grapple ? 1u : 0u, {kHand}});
    // One fused operation, rounded once to double and then to single: 14.3 * -1 * 1.25 + 10.5 =
    // -7.375 for the tethrin and 8.9 * -1 * 1.25 + 10.5 = -0.625 for the grapple.
    const f32 x = f32(std::fma((grapple ? kReachG : kReachT) * f64(kFacing), f64(kScale), f64(kHandX)));
    // The line tested runs level at the height of the hand, from the collision's x to the reach
    // point.
    out.push_back({Remap, grapple ? 1u : 0u, {0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF}, {kCollX, kHandY, x, kHandY}});
    return out;
  }

  std::vector<u32> launched_;
  u32 sp_ = 0;
};

TEST_F(TetherAirGrabAnim, TetherTimelineForBothKinds) {
  for (const u32 kind : {20u, 6u}) {
    const std::string who = fmt::format("kind {}", kind);
    frames(false, 4, 8, 12, 30);
    {
      SCOPED_TRACE(who + ": before the spawn");
      arm(kind, 2.0f);
      // The spawn frame is converted twice, for the equality test and then for the test that the
      // counter is past it. The second fails at 2, so no later frame is read.
      expect_run({end_check()}, {4, 4});
      EXPECT_EQ(field(0x2340), 2.0f);
    }
    {
      SCOPED_TRACE(who + ": spawn");
      arm(kind, 4.0f);
      // The slot starts empty, so the item found in it afterwards was put there by the spawn.
      f.set_u32(kFighter + 0x2238, 0);
      answer(SpawnT, kItemGObj);
      expect_run({{Bone, 0, {kFighter, 49}},
                  {Pos, 0, {kHand, 0, local(100)}},
                  {SpawnT, 0, {kGObj, local(100), 0xBC0BC}, {kFacing}},
                  end_check()},
                 {4});
      EXPECT_EQ(word(0x2238), kItemGObj);
      // These are the same three slots that must be zero for the check to start a grab, so a
      // tether that is out blocks a second one.
      EXPECT_EQ(word(0x21B4), 0x802A7AF0u);
      EXPECT_EQ(word(0x21E0), 0x802A7AACu);
      EXPECT_EQ(word(0x21B8), 0x802A7B34u);
      std::vector<std::string> cbs;
      for (const std::string& s : record_stores())
        if (s == "21B4/4" || s == "21E0/4" || s == "21B8/4") cbs.push_back(s);
      EXPECT_EQ(cbs, (std::vector<std::string>{"21B4/4", "21E0/4", "21B8/4"}));
    }
    {
      SCOPED_TRACE(who + ": spawn refused, the end check still runs");
      arm(kind, 4.0f);
      answer(SpawnT, 0);
      answer(FramesLeft, 0);
      // With no frames left, a refused spawn reaches FallSpecial twice in one step, first from its
      // own site and then from the end check.
      expect_run({{Bone, 0, {kFighter, 49}},
                  {Pos, 0, {kHand, 0, local(100)}},
                  {SpawnT, 0, {kGObj}},
                  {FallSpecial, 0, {kGObj}},
                  end_check(),
                  {FallSpecial, 4, {kGObj}}},
                 {4});
      // Answers last until they are changed, so the usual one is put back for the blocks that
      // follow.
      answer(FramesLeft, 1);
    }
    {
      SCOPED_TRACE(who + ": fire");
      arm(kind, 8.0f);
      answer(Remap, 0);
      std::vector<Call> want = line_check(false);
      want.push_back({LaunchT, 0, {kItemGObj, local(84)}});
      want.push_back({SFX, 0, {kFighter, kind == 20 ? 70073u : 160073u, 127, 64}});
      want.push_back(end_check());
      // Frame 8 is not the spawn frame, is past it and is not past the end at 30, and then equals
      // the fire frame; each of these comparisons converts one word, in that order.
      expect_run(want, {4, 4, 30, 8});
      EXPECT_EQ(launched_,
                (std::vector<u32>{bits(kSpeedT * kFacing + kDeltaX), bits(kTemplateT[1]), bits(kTemplateT[2])}));
    }
    {
      SCOPED_TRACE(who + ": fire blocked skips the end check");
      arm(kind, 8.0f);
      answer(Remap, 0x20);
      // No end check is listed: a blocked line removes the item, enters FallSpecial and leaves the
      // step, unlike a refused spawn.
      std::vector<Call> want = line_check(false);
      want.push_back({RemoveT, 0, {kItemGObj}});
      want.push_back({FallSpecial, 1, {kGObj}});
      expect_run(want, {4, 4, 30, 8});
      answer(Remap, 0);
    }
    {
      SCOPED_TRACE(who + ": state 4");
      arm(kind, 12.0f);
      expect_run({{State4T, 0, {kItemGObj}}, {SFX, 1, {kFighter, kind == 20 ? 70076u : 160076u, 127, 64}}, end_check()},
                 {4, 4, 30, 8, 12});
    }
    {
      SCOPED_TRACE(who + ": end");
      arm(kind, 30.0f);
      expect_run({{RemoveT, 1, {kItemGObj}}, end_check()}, {4, 4, 30, 8, 12, 30});
    }
    {
      SCOPED_TRACE(who + ": after the end");
      arm(kind, 31.0f);
      // 31 is past the end at 30, so the fire, state 4 and end frames are not compared at all.
      expect_run({end_check()}, {4, 4, 30});
    }
    {
      SCOPED_TRACE(who + ": between two frames");
      arm(kind, 8.5f);
      // 8.5 lies inside the range and equals no event frame, so every comparison is made and none
      // acts.
      expect_run({end_check()}, {4, 4, 30, 8, 12, 30});
    }
  }
}

TEST_F(TetherAirGrabAnim, GrappleTimelineWithoutBoneLookupOrSound) {
  frames(true, 5, 9, 13, 40);
  {
    SCOPED_TRACE("spawn");
    arm(13, 5.0f);
    answer(SpawnG, kItemGObj);
    // The grapple takes the position of the joint without a bone lookup, and its spawn gets two
    // integer arguments where the tethrin's gets a third word.
    expect_run({{Pos, 1, {kHand, 0, local(60)}}, {SpawnG, 0, {kGObj, local(60)}, {kFacing}}, end_check()}, {5});
    EXPECT_EQ(word(0x223C), kItemGObj);
    EXPECT_EQ(word(0x21B4), 0x802BAC80u);
    EXPECT_EQ(word(0x21E0), 0x802BAC3Cu);
    EXPECT_EQ(word(0x21B8), 0x802BACC4u);
  }
  {
    SCOPED_TRACE("spawn refused");
    arm(13, 5.0f);
    answer(SpawnG, 0);
    expect_run({{Pos, 1, {kHand}}, {SpawnG, 0, {kGObj}}, {FallSpecial, 2, {kGObj}}, end_check()}, {5});
  }
  {
    SCOPED_TRACE("fire");
    arm(13, 9.0f);
    answer(Remap, 0);
    std::vector<Call> want = line_check(true);
    want.push_back({LaunchG, 0, {kItemGObj, local(44)}});
    want.push_back(end_check());
    expect_run(want, {5, 5, 40, 9});
    EXPECT_EQ(launched_,
              (std::vector<u32>{bits(kSpeedG * kFacing + kDeltaX), bits(kTemplateG[1]), bits(kTemplateG[2])}));
  }
  {
    SCOPED_TRACE("fire blocked");
    arm(13, 9.0f);
    // 1 blocks the line just as 0x20 does for the tethrin: any nonzero answer counts.
    answer(Remap, 1);
    std::vector<Call> want = line_check(true);
    want.push_back({RemoveG, 0, {kItemGObj}});
    want.push_back({FallSpecial, 3, {kGObj}});
    expect_run(want, {5, 5, 40, 9});
    answer(Remap, 0);
  }
  {
    SCOPED_TRACE("state 4");
    arm(13, 13.0f);
    expect_run({{State4G, 0, {kItemGObj}}, end_check()}, {5, 5, 40, 9, 13});
  }
  {
    SCOPED_TRACE("end");
    arm(13, 40.0f);
    answer(FramesLeft, 0);
    // The item is removed before the end check, whose FallSpecial then comes from the site shared
    // with the tethrin.
    expect_run({{RemoveG, 1, {kItemGObj}}, end_check(), {FallSpecial, 4, {kGObj}}}, {5, 5, 40, 9, 13, 40});
    answer(FramesLeft, 1);
  }
}

TEST_F(TetherAirGrabAnim, EqualFramesAndOtherKinds) {
  {
    SCOPED_TRACE("fire on the spawn frame never fires");
    frames(false, 8, 8, 12, 30);
    arm(20, 8.0f);
    answer(SpawnT, kItemGObj);
    // The spawn branch excludes the later comparisons, so the single conversion is the spawn test.
    // One frame on, the counter is 9 and no longer equals the fire frame.
    expect_run({{Bone, 0, {kFighter, 49}}, {Pos, 0, {kHand}}, {SpawnT, 0, {kGObj}}, end_check()}, {8});
    arm(20, 9.0f);
    expect_run({end_check()}, {8, 8, 30, 8, 12, 30});
  }
  {
    SCOPED_TRACE("state 4 on the fire frame");
    frames(true, 5, 9, 9, 40);
    arm(13, 9.0f);
    // The count is taken before the run and must not change: when both events share a frame, the
    // fire comparison comes first and state 4 is skipped.
    const std::size_t state4 = f.calls_to(State4G).size();
    run(Anim);
    EXPECT_EQ(f.calls_to(LaunchG).size(), 1u);
    EXPECT_EQ(f.calls_to(State4G).size(), state4);
  }
  // Kinds next to the tether kinds 6, 13 and 20 catch a comparison written as a range. For them
  // the counter stays at its armed value of 4.0, and just the end check runs.
  for (const u32 kind : {7u, 12u, 14u, 21u}) {
    SCOPED_TRACE(fmt::format("kind {}", kind));
    arm(kind, 5.0f);
    answer(FramesLeft, 0);
    expect_run({end_check(), {FallSpecial, 4, {kGObj}}}, {});
    EXPECT_EQ(field(0x2340), 4.0f);
    answer(FramesLeft, 1);
  }
}

TEST_F(TetherAirGrabAnim, FrameSavesTheCallersRegistersAndReturnAddress) {
  frames(false, 4, 8, 12, 30);
  arm(6, 2.0f);
  // Five distinct values, so registers saved to or restored from the wrong slot are told apart.
  for (u32 r = 27; r < 32; ++r) f.cpu().regs.gpr[r] = 0x27270000 + r;
  run(Anim);
  // The stack words can still be read after the return: r27 to r31 lie at frame offsets 124 to
  // 140.
  for (u32 r = 27; r < 32; ++r) EXPECT_EQ(rt::read32(f.cpu(), local(124 + 4 * (r - 27))), 0x27270000 + r) << r;
  // Offset 148 is 4 bytes above the 144-byte frame, in the caller's own frame, where the PowerPC
  // convention puts the return address. The word at offset 0 links back to the caller's stack
  // pointer.
  EXPECT_EQ(rt::read32(f.cpu(), local(148)), testing::kReturnAddress);
  EXPECT_EQ(rt::read32(f.cpu(), local(0)), sp_);
  for (u32 r = 27; r < 32; ++r) EXPECT_EQ(f.cpu().regs.gpr[r], 0x27270000 + r) << r;
}

}  // namespace
}  // namespace korv::game::ft_tether_air_grab_test
