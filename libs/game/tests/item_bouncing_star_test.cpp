// The bouncing star on the port fixture: the random direction and launch at
// spawn, the order of the bounces in one collision frame (floor launch
// before the wall's reversal, a ceiling that stops only a rise), the one
// sound, and the small callbacks with the arguments they hand on.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_bouncing_star_test {
namespace item_bouncing_star_test {
namespace {

// Checks the star's callbacks down to exact bits, call order, return addresses, stack depth and
// the order of memory writes. The fixture links the item, stubs the callees and plants the call
// sites of each function, and the expected return addresses follow from the order in those lists.
// `run` loads the two arguments, calls one function, checks that the stack pointer came back and
// returns the write log. Tests set the stub answers and item fields first, then compare memory,
// calls and log.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80640000, kDeparting = 0x80650000;

constexpr u32 kSpawned = 0x80284644, kEnterZero = 0x802846D4, kAnim = 0x802846FC, kPhys = 0x80284704;
constexpr u32 kColl = 0x80284734, kDmgDealt = 0x8028482C, kEvtUnk = 0x80284834;

constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kHoldFlag = 0x8026B390, kRandi = 0x80380580;
constexpr u32 kDropReferences = 0x8026B894, kAirStep = 0x8026DA08, kFall = 0x80272860;
constexpr u32 kWall = 0x80276308, kCeiling = 0x802763E0;

constexpr u32 kVx = kItem + 0x40, kVy = kItem + 0x44, kVz = kItem + 0x48, kDir = kItem + 0xDD4;
constexpr u32 kNaNBits = 0x7FC00001;  // a payload a host negation or sign fix would disturb

// Comparing bits keeps apart what float equality would blur: 0.0 equals -0.0 as a float, and a NaN
// does not even equal itself.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct BouncingStar : ::testing::Test {
  BouncingStar() {
    f.register_unit("vantor/it/kinds/itstar");
    item_smoke::link_item(f, kGObj, kItem, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_f32(kAttrs + 0x10, 3.5f);
    f.set_f32(kAttrs + 0x14, 2.25f);
    for (const u32 callee : {kEnterState, kSound, kHoldFlag, kFall, kDropReferences})
      f.stub(callee, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi_answer; });
    f.stub(kAirStep, [this](rt::Cpu& c) { c.regs.gpr[3] = floor; });
    f.stub(kWall, [this](rt::Cpu& c) { c.regs.gpr[3] = wall; });
    f.stub(kCeiling, [this](rt::Cpu& c) { c.regs.gpr[3] = ceiling; });
    // The order in each list matters: sites are one instruction, 4 bytes, apart, and a call
    // returns to the address after its site. In the collision list the floor test returns to +4,
    // the state change to +8, the wall to +12, the ceiling to +16 and the sound to +20. Reordering
    // a list breaks the `lr` checks below.
    item_smoke::plant(f, kSpawned, {kHoldFlag, kRandi, kEnterZero});
    item_smoke::plant(f, kEnterZero, {kEnterState});
    item_smoke::plant(f, kPhys, {kFall});
    item_smoke::plant(f, kColl, {kAirStep, kEnterState, kWall, kCeiling, kSound});
    item_smoke::plant(f, kEvtUnk, {kDropReferences});
  }
  // Clears the recorded calls first, so indices and counts in a test refer to this run alone. r4
  // is set for every function, though just the departing-object callback is expected to hand it
  // on.
  mem::WriteLog run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kDeparting;
    mem::WriteLog log = f.call(function);
    // The stack pointer must be back where it started, or a frame was opened and not closed.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return log;
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  testing::PortFixture f;
  u32 randi_answer = 0, floor = 0, wall = 0, ceiling = 0;
};

TEST_F(BouncingStar, SpawnDrawsTheDirectionLaunchesAndEntersStateZero) {
  struct Case {
    u32 drawn;
    u32 speed_bits;  // attribute +0x10
    f32 dir;
    u32 vx_bits;
  };
  // The speed is the attribute times the direction: 3.5 * -1.0 = -3.5, and -0.0 * -1.0 = 0.0 with
  // the sign bit clear. For the NaN a product and a negation differ: multiplying by -1.0 keeps its
  // bits, flipping the sign would not.
  const Case cases[] = {
      {0, bits(3.5f), -1.0f, bits(-3.5f)},
      {1, bits(3.5f), 1.0f, bits(3.5f)},
      {0x80000000u, bits(3.5f), 1.0f, bits(3.5f)},  // any non-zero draw is +1
      {0, bits(-0.0f), -1.0f, bits(0.0f)},
      {0, kNaNBits, -1.0f, kNaNBits},  // a product keeps the NaN's sign
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.drawn);
    randi_answer = k.drawn;
    // Written as raw bits so that the NaN's payload reaches the port unchanged.
    f.set_u32(kAttrs + 0x10, k.speed_bits);
    f.set_u32(kVz, 0x12345678);
    const mem::WriteLog log = run(kSpawned);
    EXPECT_EQ(word(kDir), bits(k.dir));
    EXPECT_EQ(word(kVx), k.vx_bits);
    EXPECT_EQ(word(kVy), bits(2.25f));
    EXPECT_EQ(word(kVz), 0u);
    const std::vector<testing::StubCall>& calls = f.calls();
    // Asserted rather than expected, because the lines below index three calls.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].target, kHoldFlag);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].lr, kSpawned + 4);
    EXPECT_EQ(calls[0].sp, testing::kStackTop - 32);
    EXPECT_EQ(calls[1].target, kRandi);
    EXPECT_EQ(calls[1].arg(3), 2u);
    EXPECT_EQ(calls[1].lr, kSpawned + 8);
    // The state change comes through the shared entry's own guest call.
    EXPECT_EQ(calls[2].target, kEnterState);
    EXPECT_EQ(calls[2].arg(3), kGObj);
    EXPECT_EQ(calls[2].arg(4), 0u);
    EXPECT_EQ(calls[2].arg(5), 2u);
    EXPECT_EQ(calls[2].lr, kEnterZero + 4);
    // Two frames are open here: 32 bytes for the spawn and 8 more for the state entry it goes
    // through.
    EXPECT_EQ(calls[2].sp, testing::kStackTop - 32 - 8);
    // Direction first, then the launch x, y, z.
    std::vector<u32> order;
    for (const mem::WriteLogEntry& w : log)
      if (w.addr == kDir || w.addr == kVx || w.addr == kVy || w.addr == kVz) order.push_back(w.addr);
    // The exact list also catches a repeated write: a direction stored twice would add a fifth
    // entry even if the final value were right.
    EXPECT_EQ(order, (std::vector<u32>{kDir, kVx, kVy, kVz}));
  }
}

TEST_F(BouncingStar, CollisionAppliesFloorWallAndCeilingInOrderWithOneSound) {
  struct Case {
    const char* what;
    u32 floor, wall, ceiling;
    f32 dir;
    u32 vx_bits, vy_bits;                      // before
    f32 dir_after;
    u32 vx_after, vy_after;
    bool launched, sound;
  };
  const u32 vx0 = bits(-1.75f), vy0 = bits(4.5f);
  // In "all three" the direction starts at -1.0: the floor gives 3.5 * -1.0 = -3.5 and a rise of
  // 2.25, the wall turns these to 3.5 and 1.0, and the ceiling then clears the rise to 0. Testing
  // the ceiling before the launch would leave 2.25. The ceiling acts on a rise strictly above
  // zero, so -0.0 and a NaN keep their bits. The wall's negation flips just the sign bit, even of
  // a NaN.
  const Case cases[] = {
      {"nothing touched", 0, 0, 0, 1.0f, vx0, vy0, 1.0f, vx0, vy0, false, false},
      {"floor", 1, 0, 0, -1.0f, vx0, vy0, -1.0f, bits(-3.5f), bits(2.25f), true, true},
      {"floor then wall", 1, 1, 0, 1.0f, vx0, vy0, -1.0f, bits(-3.5f), bits(2.25f), true, true},
      {"wall", 0, 7, 0, 1.0f, vx0, vy0, -1.0f, bits(1.75f), vy0, false, true},
      {"wall, NaN speed negated exactly", 0, 1, 0, -1.0f, kNaNBits, vy0, 1.0f, kNaNBits | 0x80000000u, vy0, false,
       true},
      {"ceiling while rising", 0, 0, 1, 1.0f, vx0, vy0, 1.0f, vx0, 0u, false, true},
      {"ceiling at rest", 0, 0, 1, 1.0f, vx0, bits(0.0f), 1.0f, vx0, bits(0.0f), false, true},
      {"ceiling at -0", 0, 0, 1, 1.0f, vx0, bits(-0.0f), 1.0f, vx0, bits(-0.0f), false, true},
      {"ceiling while falling", 0, 0, 1, 1.0f, vx0, bits(-3.0f), 1.0f, vx0, bits(-3.0f), false, true},
      {"ceiling with a NaN rise", 0, 0, 1, 1.0f, vx0, kNaNBits, 1.0f, vx0, kNaNBits, false, true},
      {"floor then ceiling stops the launch", 1, 0, 1, 1.0f, vx0, vy0, 1.0f, bits(3.5f), 0u, true, true},
      {"all three", 1, 1, 1, -1.0f, vx0, vy0, 1.0f, bits(3.5f), 0u, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    floor = k.floor;
    wall = k.wall;
    ceiling = k.ceiling;
    f.set_f32(kDir, k.dir);
    f.set_u32(kVx, k.vx_bits);
    f.set_u32(kVy, k.vy_bits);
    // The collision must not touch the third component, so this word has to survive even a
    // relaunch, unlike at spawn, where it is cleared.
    f.set_u32(kVz, 0x0BADF00D);
    run(kColl);
    // When the sound was the last call, r3 held 0x5A5A on return from it, so the 0 has to be set
    // afterwards.
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(word(kDir), bits(k.dir_after));
    EXPECT_EQ(word(kVx), k.vx_after);
    EXPECT_EQ(word(kVy), k.vy_after);
    EXPECT_EQ(word(kVz), 0x0BADF00Du);
    // The three tests run every frame, each at its own site.
    for (const auto& [callee, site] : {std::pair{kAirStep, 0u}, std::pair{kWall, 2u}, std::pair{kCeiling, 3u}}) {
      const std::vector<testing::StubCall> c = f.calls_to(callee);
      ASSERT_EQ(c.size(), 1u);
      EXPECT_EQ(c[0].arg(3), kGObj);
      // Site numbers skip 1 because that one belongs to the state change: the wall at site 2
      // returns to `kColl` + 12.
      EXPECT_EQ(c[0].lr, kColl + 4 * site + 4);
      EXPECT_EQ(c[0].sp, testing::kStackTop - 40);
    }
    const std::vector<testing::StubCall> enter = f.calls_to(kEnterState);
    ASSERT_EQ(enter.size(), k.launched ? 1u : 0u);
    if (k.launched) {
      EXPECT_EQ(enter[0].arg(3), kGObj);
      EXPECT_EQ(enter[0].arg(4), 0u);
      EXPECT_EQ(enter[0].arg(5), 0x11u);
      // The relaunch calls the state change from the collision's own site, not through the shared
      // entry the spawn uses, whose third argument would be 2 instead of 0x11.
      EXPECT_EQ(enter[0].lr, kColl + 8);
    }
    const std::vector<testing::StubCall> sound = f.calls_to(kSound);
    ASSERT_EQ(sound.size(), k.sound ? 1u : 0u);
    if (k.sound) {
      EXPECT_EQ(sound[0].arg(3), kItem);
      EXPECT_EQ(sound[0].arg(4), 250u);
      EXPECT_EQ(sound[0].arg(5), 0x7Fu);
      EXPECT_EQ(sound[0].arg(6), 0x40u);
      EXPECT_EQ(sound[0].lr, kColl + 20);
      // The sound comes after every contact has been handled, so it must be the last call of the
      // frame.
      EXPECT_EQ(f.calls().back().target, kSound);
    }
  }
}

TEST_F(BouncingStar, SmallCallbacksHandOnTheirArgumentsAndGiveTheirResults) {
  struct Case {
    const char* what;
    u32 function;
    u32 callee;  // 0 for none
    u32 frame;
    bool result_checked;
    u32 result;
  };
  // Rows without a checked result end in a stub that leaves 0x5A5A in r3, so their r3 says
  // nothing. The frame size is compared just for rows that have a callee.
  const Case cases[] = {
      {"state entry", kEnterZero, kEnterState, 8, false, 0},
      {"animation", kAnim, 0, 0, true, 0},
      {"physics", kPhys, kFall, 8, false, 0},
      {"damage dealt", kDmgDealt, 0, 0, true, 1},
      {"departing object", kEvtUnk, kDropReferences, 8, false, 0},
  };
  // Both values are exact in binary, so the single read from the attributes equals the double
  // literal it is compared with below.
  f.set_f32(kCommonAttrs + 0x10, -0.0625f);
  f.set_f32(kCommonAttrs + 0x14, 2.75f);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const mem::WriteLog log = run(k.function);
    if (k.result_checked) {
      EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
    }
    if (k.callee == 0) {
      EXPECT_TRUE(f.calls().empty());
      // A callback with no callee must also leave memory alone: a constant result needs no write.
      EXPECT_TRUE(log.empty());
      continue;
    }
    ASSERT_EQ(f.calls().size(), 1u);
    const testing::StubCall& c = f.calls()[0];
    EXPECT_EQ(c.target, k.callee);
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.lr, k.function + 4);
    EXPECT_EQ(c.sp, testing::kStackTop - k.frame);
    if (k.callee == kEnterState) {
      EXPECT_EQ(c.arg(4), 0u);
      EXPECT_EQ(c.arg(5), 2u);
    }
    if (k.callee == kFall) {
      // The two common attributes must arrive in this order, +0x10 first and +0x14 second; their
      // different signs and sizes make a swap show.
      EXPECT_EQ(c.farg(1), -0.0625);
      EXPECT_EQ(c.farg(2), 2.75);
    }
    if (k.callee == kDropReferences) {
      // The second argument has to pass through untouched, since it tells the callee which object
      // is departing.
      EXPECT_EQ(c.arg(4), kDeparting);
    }
  }
}

}  // namespace
}  // namespace item_bouncing_star_test
}  // namespace korv::game::item_bouncing_star_test
