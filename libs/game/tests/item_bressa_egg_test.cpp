// The bressa's egg on the port fixture: the spawn's guards, facing and
// clears, the state entries with their stores in order, the collision
// steps, the gravity shared with other kinds, and the hit handler of all
// six addresses over broken, thrown and rolling eggs and the break draw.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_bressa_egg_test {
namespace item_bressa_egg_test {
namespace {

// Each block starts on its own 64 KiB page, so the upper half of an address tells which block a
// store hit. item_stores depends on this: kItem is the block whose addresses print as 8061.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kParams = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kRoot = 0x80660000, kCommon = 0x80670000, kCreature = 0x80680000;
constexpr u32 kPos = 0x80690000, kDeparting = 0x806A0000;

constexpr u32 kEnterState = 0x80268E5C, kCreate = 0x8027B5B0, kSetFacingDir = 0x800436D8;
constexpr u32 kRandi = 0x80380580, kEffect = 0x8005FDDC, kSound = 0x8026AE84, kRelease = 0x8026F3D4;
constexpr u32 kGroundTouch = 0x8026DAA8, kAirTouch = 0x8026DA08, kBounceStep = 0x8026DFB0;
constexpr u32 kFall = 0x80272860, kFallLimit = 0x80274658, kShieldBounce = 0x80273078;
// Listed in the order in which a breaking egg must call them, ahead of kEnterState. The test
// compares sequences, so the list must not be sorted.
constexpr u32 kBreakSteps[] = {0x8026BB44, 0x80272C08, 0x802756D0, 0x8026B3A8, 0x8026BD24, 0x8027518C};

constexpr u32 kSpawn = 0x802EFA44, kRoll = 0x802EFB0C, kColl0 = 0x802EFB80, kPickedUp = 0x802EFBC0,
              kDropped = 0x802EFBE8, kThrown = 0x802EFC08, kPhys3 = 0x802EFC30, kColl3 = 0x802EFC7C,
              kBounce = 0x802EFCC0, kPhys1 = 0x802EFD18, kColl1 = 0x802EFD64, kBreak = 0x802EFD84, kAnim4 = 0x802EFE08,
              kShieldBounced = 0x802F01F8, kForget = 0x802F0320;
// These five entries must give identical results for the same seven cases. kColl3 reaches the same
// decisions through a contact and is tested separately.
constexpr u32 kHits[] = {0x802EFE28, 0x802EFF1C, 0x802F0010, 0x802F0104, 0x802F022C};

// Runs one guest entry at a time with its callees stubbed. The stubs read created, drawn and touch
// at the moment they are called, so a test steers its next run by assigning those fields, which
// keep their values until assigned again.
struct EggTest : ::testing::Test {
  EggTest() {
    f.register_unit("vantor/it/kinds/itbressaegg");
    for (const u32 s :
         {kEnterState, kCreate,     kSetFacingDir, kRandi,     kEffect,       kSound,     kRelease,   kGroundTouch,
          kAirTouch,   kBounceStep, kFall,         kFallLimit, kShieldBounce, 0x80279BBC, 0x802756E0, 0x8026B390,
          0x802751D8,  0x8026B894,  0x8026BB44,    0x80272C08, 0x802756D0,    0x8026B3A8, 0x8026BD24, 0x8027518C})
      f.stub(s, [this, s](rt::Cpu& c) {
        // Callees whose result matters answer from the fixture; the remaining ones return the junk
        // word 0x5A5A5A5A, so code that passes on a leftover r3 gives an odd result. The
        // 0x80000001 answers show whether a word is handed back whole rather than reduced to 0 or
        // 1.
        if (s == kCreate)
          c.regs.gpr[3] = created;
        else if (s == kRandi)
          c.regs.gpr[3] = drawn;
        else if (s == kGroundTouch || s == kAirTouch)
          c.regs.gpr[3] = touch;
        else if (s == kBounceStep || s == 0x802751D8)
          c.regs.gpr[3] = 0x80000001;
        else
          c.regs.gpr[3] = 0x5A5A5A5A;
      });
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kParams);
    // The item reaches its attributes through the pointer at 0xCC. The floats at 16 and 20 are
    // what both physics steps hand to kFall.
    f.set_u32(kItem + 0xCC, kAttrs);
    f.set_f32(kAttrs + 16, 0.125f);
    f.set_f32(kAttrs + 20, 2.75f);
    // This address is a guest global that holds a pointer, so the 9.5 given to kFallLimit is found
    // by loading the global and then offset 104.
    f.set_u32(0x804D6D28, kCommon);
    f.set_f32(kCommon + 104, 9.5f);
    // Facing times 1.75 gives the rolling speed, and 6.5 is what a bounce stores at 0x44. The last
    // two words go to kRelease and kRandi; their top bits are set so that a narrowed copy would
    // fail the argument checks.
    f.set_f32(kParams + 4, 1.75f);
    f.set_f32(kParams + 8, 6.5f);
    f.set_u32(kParams + 12, 0x8000002A);
    f.set_u32(kParams + 16, 0x80000005);
  }
  // Sets r3 alone, so a test that needs r4 or f1 must write it beforehand. Earlier calls are
  // cleared and log is replaced, so calls() and item_stores() describe just the latest run.
  u32 run(u32 fn, u32 r3 = kGObj) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    log = f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  f32 f32_at(u32 offset) { return std::bit_cast<f32>(rt::read32(f.cpu(), kItem + offset)); }
  u32 u32_at(u32 offset) { return rt::read32(f.cpu(), kItem + offset); }
  std::vector<std::string> item_stores() {
    std::vector<std::string> out;
    for (const auto& s : testing::store_texts(log))
      if (s.starts_with("8061")) out.push_back(s);
    return out;
  }
  std::vector<std::string> calls() { return testing::call_texts(f); }
  testing::PortFixture f;
  mem::WriteLog log;
  // By default creation succeeds, the draw is nonzero, which releases an egg rather than breaking
  // it, and nothing is touched.
  u32 created = kGObj, drawn = 1, touch = 0;
};

TEST_F(EggTest, SpawnNeedsACreatureAndACreatedItem) {
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  run(kSpawn, 0);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(item_stores().empty());

  // The create call still happens, but its null result must end the spawn. The 0.25 at 0x2C would
  // be overwritten if the facing were stored anyway.
  created = 0;
  f.set_f32(kItem + 0x2C, 0.25f);
  f.cpu().regs.gpr[4] = kPos;
  run(kSpawn, kCreature);
  EXPECT_EQ(calls(), std::vector<std::string>{"8027B5B0(000000EC, 80690000, 00000000, 00000000, 00000001)"});
  EXPECT_EQ(f32_at(0x2C), 0.25f);
}

TEST_F(EggTest, SpawnFacesClearsAndRolls) {
  struct Case {
    f64 facing;
    u32 dir;
    u8 flags;
    bool marks;
  };
  // -1.0000000001 rounds to -1.0 in single precision and so gets direction -1, while 0.0 and NaN
  // get 1. marks follows the low bit of the flag byte: 0xFE and 0x00 expect the extra call, 0x81
  // does not.
  for (const Case c :
       {Case{-1.0, 0xFFFFFFFF, 0xFF, false}, Case{1.0, 1, 0xFE, true}, Case{0.0, 1, 0x02, true},
        Case{std::numeric_limits<f64>::quiet_NaN(), 1, 0x81, false}, Case{-1.0000000001, 0xFFFFFFFF, 0x00, true}}) {
    SCOPED_TRACE(c.facing);
    f.set_u8(kItem + 0xDD0, c.flags);
    f.set_u32(kItem + 0xD40, 0x11111111);
    f.set_u32(kItem + 0xDF4, 0x22222222);
    f.cpu().regs.gpr[4] = kPos;
    // The second half of the register holds 7.0, so reading the wrong half would show in the
    // stored facing.
    f.cpu().regs.fpr[1] = {c.facing, 7.0};
    run(kSpawn, kCreature);
    const auto facing_dir = f.calls_to(kSetFacingDir).at(0);
    EXPECT_EQ(facing_dir.arg(3), kItem + 0x378);
    EXPECT_EQ(facing_dir.arg(4), c.dir);
    // Compared as bits because a NaN does not equal itself as a float.
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0x2C), std::bit_cast<u32>(f32(c.facing)));
    // Bit 0x02 is cleared and the other seven must survive: 0xFF becomes 0xFD, and 0x81 stays as
    // it is.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD0), u8(c.flags & ~0x02));
    EXPECT_EQ(u32_at(0xD40), 0u);
    EXPECT_EQ(u32_at(0xDF4), 0u);
    EXPECT_EQ(f.calls_to(0x80279BBC).at(0).arg(3), kItem);
    EXPECT_EQ(f.calls_to(0x802756E0).size(), c.marks ? 1u : 0u);
    if (c.marks) {
      EXPECT_EQ(f.calls_to(0x802756E0).at(0).arg(3), kGObj);
    }
    // The roll follows last.
    EXPECT_EQ(f.calls().back().target, kEnterState);
    EXPECT_EQ(f.calls().back().arg(4), 0u);
    EXPECT_EQ(f.calls().back().arg(5), 2u);
  }
}

TEST_F(EggTest, RollingBouncingAndBreakingStoreInOrder) {
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_f32(kItem + 0x40, 9.0f);
  run(kRoll);
  // Facing -1.0 times speed 1.75 is -1.75, or BFE00000, which replaces the old 9.0. The order
  // 0x40, 0x48, 0x44 is part of the check.
  EXPECT_EQ(item_stores(),
            (std::vector<std::string>{"80610040: BFE00000", "80610048: 00000000", "80610044: 00000000"}));
  EXPECT_EQ(calls(), (std::vector<std::string>{"8026B390(80600000)", "80268E5C(80600000, 00000000, 00000002)"}));

  f.set_f32(kItem + 0x40, -2.5f);
  run(kBounce);
  EXPECT_EQ(calls(), std::vector<std::string>{"80268E5C(80600000, 00000001, 00000002)"});
  // The bounce turns -2.5 into 2.5 (40200000) and sets 0x44 to the parameter 6.5 (40D00000).
  EXPECT_EQ(item_stores(), (std::vector<std::string>{"80610040: 40200000", "80610044: 40D00000"}));
  // A NaN keeps its payload when its sign flips.
  f.set_u32(kItem + 0x40, 0x7FC12345);
  run(kBounce);
  EXPECT_EQ(u32_at(0x40), 0xFFC12345u);

  // Cleared first so that the 1 found afterwards must come from the break itself. The hit handler
  // reads this word to ignore eggs that are already broken.
  f.set_u32(kItem + 0xDF4, 0);
  run(kBreak);
  std::vector<u32> targets = item_smoke::call_targets(f);
  std::vector<u32> expected(std::begin(kBreakSteps), std::end(kBreakSteps));
  expected.push_back(kEnterState);
  EXPECT_EQ(targets, expected);
  for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  EXPECT_EQ(f.calls().back().arg(4), 4u);
  EXPECT_EQ(item_stores(),
            (std::vector<std::string>{"80610040: 00000000", "80610044: 00000000", "80610DF4: 00000001"}));
}

TEST_F(EggTest, StateEntriesOfHoldingAndThrowing) {
  struct Case {
    u32 fn, state, flags;
  };
  // A dropped egg enters state 3 just as a thrown one does, so the hit handler's state test treats
  // both alike.
  for (const Case c : {Case{kPickedUp, 2, 2}, Case{kDropped, 3, 6}, Case{kThrown, 3, 6}}) {
    SCOPED_TRACE(c.fn);
    run(c.fn);
    EXPECT_EQ(calls(), std::vector<std::string>{fmt::format("80268E5C(80600000, {:08X}, {:08X})", c.state, c.flags)});
  }
}

TEST_F(EggTest, CollisionStepsAndGravity) {
  // Rolling: any of the low four contact bits bounces.
  for (const u32 t : {0x0u, 0x1u, 0x8u, 0x10u, 0xFFFFFFF0u, 0x80000004u}) {
    SCOPED_TRACE(t);
    // One answer serves both the ground and the air stub. 0xFFFFFFF0 has none of the low four bits
    // and must not bounce; 0x80000004 has one and must.
    touch = t;
    EXPECT_EQ(run(kColl0), 0u);
    EXPECT_EQ(f.calls_to(kEnterState).size(), (t & 0xF) ? 1u : 0u);
  }
  // Flying: a contact runs the hit handler, whose answer is the result.
  f.set_u32(kItem + 0x24, 3);
  f.set_u32(kItem + 0xDF4, 0);
  touch = 0;
  EXPECT_EQ(run(kColl3), 0u);
  EXPECT_TRUE(f.calls_to(kEffect).empty());
  // 0x100 lies outside the four bits that matter to a rolling egg, yet it counts as a contact in
  // flight.
  touch = 0x100;
  drawn = 2;
  EXPECT_EQ(run(kColl3), 1u);
  EXPECT_EQ(f.calls_to(kRelease).size(), 1u);
  // A zero draw breaks the egg: the answer becomes 0 and 0xDF4 is set.
  drawn = 0;
  EXPECT_EQ(run(kColl3), 0u);
  EXPECT_EQ(u32_at(0xDF4), 1u);

  EXPECT_EQ(run(kColl1), 0x80000001u);
  EXPECT_EQ(run(kAnim4), 0x80000001u);
  for (const u32 fn : {kPhys1, kPhys3}) {
    SCOPED_TRACE(fn);
    run(fn);
    EXPECT_EQ(calls(), (std::vector<std::string>{"80272860(80600000, 0.125, 2.75)", "80274658(80600000, 9.5)"}));
  }
  f.cpu().regs.gpr[4] = kDeparting;
  run(kForget);
  EXPECT_EQ(calls(), std::vector<std::string>{"8026B894(80600000, 806A0000)"});
}

TEST_F(EggTest, EveryHitAddressBouncesReleasesOrBreaks) {
  struct Case {
    u32 broken, state, draw;
    u32 answer;
    const char* outcome;
  };
  // The broken word is tested whole and before the state, so 0x80000000 is ignored even in state
  // 0. The state must equal 3 exactly: 0x103 has the same low byte but bounces. A draw of
  // 0x80000000 is nonzero and therefore releases.
  for (const u32 fn : kHits)
    for (const Case c : {Case{1, 3, 1, 0, "ignored"}, Case{0x80000000, 0, 1, 0, "ignored"},
                         Case{0, 3, 0x80000000, 1, "released"}, Case{0, 3, 0, 0, "broken"}, Case{0, 0, 1, 0, "bounced"},
                         Case{0, 4, 1, 0, "bounced"}, Case{0, 0x103, 1, 0, "bounced"}}) {
      SCOPED_TRACE(fmt::format("{:#x} {}", fn, c.outcome));
      f.set_u32(kItem + 0xDF4, c.broken);
      f.set_u32(kItem + 0x24, c.state);
      f.set_f32(kItem + 0x40, 2.0f);
      f.set_f32(kItem + 0x44, -1.0f);
      drawn = c.draw;
      EXPECT_EQ(run(fn), c.answer);
      const std::string outcome = c.outcome;
      if (outcome == "ignored") {
        EXPECT_TRUE(f.calls().empty());
        EXPECT_TRUE(item_stores().empty());
        continue;
      }
      if (outcome == "bounced") {
        EXPECT_EQ(calls(), std::vector<std::string>{"80268E5C(80600000, 00000001, 00000002)"});
        EXPECT_EQ(f32_at(0x40), -2.0f);
        EXPECT_EQ(f32_at(0x44), 6.5f);
        continue;
      }
      // Release and break share the effect, the sound and the draw, and part on the draw's result.
      const auto effect = f.calls_to(kEffect).at(0);
      EXPECT_EQ(effect.arg(3), 1232u);
      EXPECT_EQ(effect.arg(4), kGObj);
      EXPECT_EQ(effect.arg(5), kItem + 0x4C);
      EXPECT_FALSE(effect.float_args());
      // The sound call takes the item record, whereas the effect and release calls take the
      // object.
      EXPECT_EQ(testing::call_text(f.calls_to(kSound).at(0)), "8026AE84(80610000, 000000F4, 0000007F, 00000040)");
      EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 0x80000005u);
      if (outcome == "released") {
        EXPECT_EQ(testing::call_text(f.calls_to(kRelease).at(0)), "8026F3D4(80600000, 00000000, 8000002A, 00000000)");
        EXPECT_TRUE(f.calls_to(kEnterState).empty());
        EXPECT_EQ(u32_at(0xDF4), 0u);
      } else {
        EXPECT_TRUE(f.calls_to(kRelease).empty());
        EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 4u);
        EXPECT_EQ(u32_at(0xDF4), 1u);
      }
    }
}

TEST_F(EggTest, ShieldBounceOnlyWhenThrown) {
  // The match is exact here too, with 0x80000003 ruling out a test of the low bits. The stub
  // returns 0x5A5A5A5A, so the zero must be the handler's own answer.
  for (const u32 state : {3u, 0u, 2u, 0x80000003u}) {
    SCOPED_TRACE(state);
    f.set_u32(kItem + 0x24, state);
    EXPECT_EQ(run(kShieldBounced), 0u);
    EXPECT_EQ(f.calls_to(kShieldBounce).size(), state == 3 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace item_bressa_egg_test
}  // namespace korv::game::item_bressa_egg_test
