// Putting a fighter into play: the spawn's steps in order with their
// arguments and return addresses, the root joint moved to the fighter and
// scaled, the ground-or-air choice, the kind's spawn hook and the slot's CPU
// settings.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "sub24d_fighter.h"
#include "testing/fatal_text.h"

namespace korv::game::sub24 {
namespace {

constexpr u32 kSpawn = 0x80068354;
constexpr u32 kReset = 0x80067C98, kSetMtxDirty = 0x803732E8, kCo105C = 0x800D105C, kCo09B4 = 0x800C09B4,
              kCommon2FC = 0x8007E2FC, kFt8A50 = 0x80088A50, kFt90BC = 0x800890BC, kFt92D4 = 0x800892D4,
              kFt1B38 = 0x80081B38, kFt1938 = 0x80081938, kFloorTest = 0x80082A68, kAir = 0x8007D6A4,
              kGround = 0x8007D5D4, kCamera = 0x80076064, kStageMatrix = 0x8006C0F0, kModelScale = 0x8007F694,
              kCoFFAC = 0x800BFFAC, kCo0074 = 0x800C0074, kCo8438 = 0x800C8438, kCo89A0 = 0x800C89A0,
              kCo8FC4 = 0x800C8FC4, kCollAFF8 = 0x8007AFF8, kCollB0C0 = 0x8007B0C0, kCpuLevel = 0x80033548,
              kCpuType = 0x80033670, kCpuSetup = 0x800A101C, kQueueClear = 0x80067688, kPushSetup = 0x8007C17C,
              kCoinSetup = 0x8007C630;
constexpr u32 kOnDeathTable = 0x803C11D8, kOnDeath = 0x80123400;
// The kind picks the hook's table entry: 4 * 9 = 36 bytes into kOnDeathTable.
constexpr u32 kKind = 9;
constexpr u8 kSlot = 4;

struct Spawn : FighterFixture {
  u32 floor = 1;
  double model_scale = 1.1;  // a double no single holds

  Spawn() {
    // The order of this list gives each site its number, which at(n) uses: kReset is 0, kAir 13,
    // kGround 14 and the hook's pointer call 31. Inserting or moving an entry shifts every number
    // after it in the tests below.
    plant_sites(kSpawn, {kReset,     kAssert,   kAssert,   kSetMtxDirty, kCo105C,    kCo09B4,    kCommon2FC,
                         kFt8A50,    kFt90BC,   kFt92D4,   kFt1B38,      kFt1938,    kFloorTest, kAir,
                         kGround,    kCamera,   kAssert,   kAssert,      kSetMtxDirty, kStageMatrix, kModelScale,
                         kAssert,    kAssert,   kSetMtxDirty, kCoFFAC,   kCo0074,    kCo8438,    kCo89A0,
                         kCo8FC4,    kCollAFF8, kCollB0C0, kPointerCall, kCpuLevel,  kCpuType,   kCpuSetup,
                         kQueueClear, kPushSetup, kCoinSetup});
    stub_all({kSetMtxDirty, kCo105C, kCo09B4, kCommon2FC, kFt8A50, kFt90BC, kFt92D4, kFt1B38, kFt1938, kAir,
              kGround, kStageMatrix, kCoFFAC, kCo0074, kCo8438, kCo89A0, kCo8FC4, kCollAFF8, kCollB0C0, kCpuSetup,
              kQueueClear, kPushSetup, kCoinSetup, kOnDeath});
    stub_assert_stop(f);
    // The reset puts the fighter at the slot's position.
    f.stub(kReset, [this](rt::Cpu&) { set_position(12.5f, -3.25f, 0.5f); });
    // The camera step moves it again: the second move takes the new place.
    f.stub(kCamera, [this](rt::Cpu&) { set_position(-7.0f, 40.0f, 1.5f); });
    f.stub(kFloorTest, [this](rt::Cpu& c) { c.regs.gpr[3] = floor; });
    // The scale goes back as a double in f1, while the tests expect f32(1.1) in the joint, so the
    // rounding has to happen in the spawn itself.
    f.stub(kModelScale, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = model_scale; });
    f.stub(kCpuLevel, [](rt::Cpu& c) { c.regs.gpr[3] = 7; });
    f.stub(kCpuType, [](rt::Cpu& c) { c.regs.gpr[3] = 0x15; });
    set_word(fighter::kind, kKind);
    set_byte(fighter::player_slot, kSlot);
    // 255 is the value that leads to the floor test; with 254 or 0 the test is not made.
    set_byte(fighter::x2135, 255);
    // Exactly 1.0 lets the model scale stand for the x axis too, so by default all three axes come
    // out equal.
    set_field(fighter::stage_x_scale, 1.0f);
    f.set_u32(kOnDeathTable + 4 * kKind, kOnDeath | 2);  // low bits ignored
    f.set_u32(kRoot + 0x14, 0);
  }
  void set_position(f32 x, f32 y, f32 z) {
    set_field(fighter::cur_pos, x);
    set_field(fighter::cur_pos + 4, y);
    set_field(fighter::cur_pos + 8, z);
  }
  // Passes the GObj, not the fighter record, and returns the log of the stores made during the
  // call.
  mem::WriteLog run() {
    cpu().regs.gpr[3] = kGObj;
    return f.call(kSpawn);
  }
  static u32 at(u32 n) { return site(kSpawn, n); }
};

TEST(FighterSpawn, RunsItsStepsInOrder) {
  Spawn t;
  const mem::WriteLog log = t.run();
  EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  const std::vector<u32> want{kReset,   kSetMtxDirty, kCo105C,   kCo09B4,   kCommon2FC, kFt8A50,    kFt90BC,
                              kFt92D4,  kFt1B38,      kFt1938,   kFloorTest, kAir,      kCamera,    kSetMtxDirty,
                              kStageMatrix, kModelScale, kSetMtxDirty, kCoFFAC, kCo0074, kCo8438,   kCo89A0,
                              kCo8FC4,  kCollAFF8,    kCollB0C0, kOnDeath,  kCpuLevel,  kCpuType,   kCpuSetup,
                              kQueueClear, kPushSetup, kCoinSetup};
  ASSERT_EQ(t.order(), want);
  // Site numbers of the calls made, in the same order as want. The assertion sites 1, 2, 16, 17,
  // 21 and 22 are left out because the joints exist, and 14 because the default setup takes 13
  // instead.
  const u32 sites[] = {0,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 18, 19, 20,
                       23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37};
  // The spawn's frame is 64 bytes, and every callee must see the same stack pointer.
  const u32 sp = testing::kStackTop - 64;
  const auto& c = t.f.calls();
  for (u32 n = 0; n < c.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(c[n].lr, Spawn::at(sites[n]));
    EXPECT_EQ(c[n].sp, sp);
  }
  // r3 of each call: the record or the GObj as the steps name them.
  const u32 fp_calls[] = {0, 5, 6, 7, 11, 12, 15, 17, 18, 27};
  // From here on the numbers count calls made, not sites: call 12 is kCamera, which sits at site
  // 15.
  for (const u32 n : fp_calls) EXPECT_EQ(c[n].arg(3), kFighter) << n;
  for (const u32 n : {2u, 3u, 4u, 8u, 9u, 10u, 14u, 19u, 20u, 21u, 22u, 23u, 24u, 29u, 30u})
    EXPECT_EQ(c[n].arg(3), kGObj) << n;
  for (const u32 n : {1u, 13u, 16u}) EXPECT_EQ(c[n].arg(3), kRoot) << n;
  EXPECT_EQ(c[23].arg(4), 0u);  // ftColl_8007B0C0(gobj, 0)
  EXPECT_EQ(c[25].arg(3), u32(kSlot));
  EXPECT_EQ(c[26].arg(3), u32(kSlot));
  // The level (7) is asked for before the type (0x15), but the set-up takes them the other way
  // round, type in r4 and level in r5.
  EXPECT_EQ(c[27].arg(4), 0x15u);  // type, then level
  EXPECT_EQ(c[27].arg(5), 7u);
  EXPECT_EQ(c[27].arg(6), 0u);
  EXPECT_EQ(c[28].arg(3), kFighter + 0x60C);

  // The root joint: the position the camera step left, and the scale.
  EXPECT_EQ(t.f32_at(kRoot + 0x38), -7.0f);
  EXPECT_EQ(t.f32_at(kRoot + 0x3C), 40.0f);
  EXPECT_EQ(t.f32_at(kRoot + 0x40), 1.5f);
  for (const u32 o : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(t.f32_at(kRoot + o), f32(1.1)) << o;
  // The scale passes through the frame's scratch at r1+8.
  std::vector<u32> scratch;
  // Keeps the stores that fall into the twelve bytes from r1+8, in the order they were made, so
  // that three word stores give 8, 12, 16 and a missing, repeated or reordered one shows.
  for (const auto& e : log) {
    if (e.addr >= sp + 8 && e.addr < sp + 20) scratch.push_back(e.addr - sp);
  }
  EXPECT_EQ(scratch, (std::vector<u32>{8, 12, 16}));
  // The first move happened before the camera step: the root had the
  // reset's position then (x shows it).
  std::vector<std::string> root_moves;
  // Each text starts with the store's address, and 80820038 is kRoot + 0x38, the joint's x. Only
  // the log can show the first move, since the second overwrites it in memory.
  for (const std::string& s : testing::store_texts(log)) {
    if (s.rfind("80820038", 0) == 0) root_moves.push_back(s);
  }
  EXPECT_EQ(root_moves, (std::vector<std::string>{fmt::format("80820038: {:08X}", std::bit_cast<u32>(12.5f)),
                                                  fmt::format("80820038: {:08X}", std::bit_cast<u32>(-7.0f))}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(t.f, 0x80068354u, 0x803732E8u), (std::vector<u32>{16, 76, 96}));
}

// The column air stands for a call to kAir, which is expected when the floor test answers non-zero
// and airborne is not forced; every other row expects kGround. Exactly one of the two is called in
// each case.
TEST(FighterSpawn, StartsOnTheGroundOrInTheAir) {
  struct Case {
    const char* what;
    u8 x2135;
    u32 floor;
    bool forced;
    bool tested, air;
  };
  const Case cases[] = {
      {"floor found", 255, 1, false, true, true},
      {"any non-zero answer", 255, 0x80000000, false, true, true},
      {"no floor", 255, 0, false, true, false},
      {"floor found, airborne forced", 255, 1, true, true, false},
      {"no floor, airborne forced", 255, 0, true, true, false},
      {"byte not 255", 254, 1, false, false, false},
      {"byte 0", 0, 1, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Spawn t;
    t.set_byte(fighter::x2135, k.x2135);
    // The bit 0x02 alone decides. The unforced case sets all the other bits (0xFD), so a test of a
    // wrong bit would take it for forced.
    t.set_byte(0x2229, k.forced ? 0x02 : 0xFD);
    t.floor = k.floor;
    t.run();
    // A byte other than 255 skips the floor test altogether, even though the floor would have been
    // found.
    const auto tests = t.f.calls_to(kFloorTest);
    EXPECT_EQ(tests.size(), k.tested ? 1u : 0u);
    if (k.tested) {
      EXPECT_EQ(tests[0].arg(3), kGObj);
    }
    const auto air = t.f.calls_to(kAir), ground = t.f.calls_to(kGround);
    ASSERT_EQ(air.size(), k.air ? 1u : 0u);
    ASSERT_EQ(ground.size(), k.air ? 0u : 1u);
    const auto& chosen = k.air ? air[0] : ground[0];
    EXPECT_EQ(chosen.arg(3), kFighter);
    EXPECT_EQ(chosen.lr, Spawn::at(k.air ? 13 : 14));
  }
}

TEST(FighterSpawn, TheRootScaleTakesTheStageXScaleUnlessItIsExactlyOne) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The neighbours of the rule: the next single above 1.0 must already count as different, and
  // NaN, which equals nothing, must be taken over as the x scale.
  for (const f32 stage_x : {1.0f, 0.75f, nan, std::nextafter(1.0f, 2.0f), -1.0f}) {
    SCOPED_TRACE(stage_x);
    Spawn t;
    t.set_field(fighter::stage_x_scale, stage_x);
    t.model_scale = 0.6;
    t.run();
    // 0.6 has no exact double or single form, so the expected value is rounded to single just as
    // the stored one is.
    const f32 s = f32(0.6);
    const f32 x = t.f32_at(kRoot + 0x2C);
    if (std::isnan(stage_x)) {
      EXPECT_TRUE(std::isnan(x));
    } else {
      EXPECT_EQ(x, stage_x == 1.0f ? s : stage_x);
    }
    EXPECT_EQ(t.f32_at(kRoot + 0x30), s);
    EXPECT_EQ(t.f32_at(kRoot + 0x34), s);
  }
}

TEST(FighterSpawn, TheJointFlagsDecideTheDirtyMarking) {
  struct Case {
    u32 flags, marks;
  };
  // The joint is marked at both moves and at the scale, hence 3 or 0. 0x02000000 stops the
  // marking, and so does 0x40 unless 0x00800000 is set beside it.
  for (const Case k : {Case{0, 3}, Case{0x40, 0}, Case{0x00800040, 3}, Case{0x02000000, 0}, Case{0x00800000, 3}}) {
    SCOPED_TRACE(k.flags);
    Spawn t;
    t.f.set_u32(kRoot + 0x14, k.flags);
    t.run();
    EXPECT_EQ(t.f.calls_to(kSetMtxDirty).size(), k.marks);
    EXPECT_EQ(rt::read32(t.cpu(), kRoot + 0x14), k.flags);
  }
}

TEST(FighterSpawn, TheKindsSpawnHookRunsWhenThere) {
  for (const bool hook : {true, false}) {
    SCOPED_TRACE(hook);
    Spawn t;
    // An empty entry means that the kind has no hook, and the spawn must go on without a call.
    if (!hook) t.f.set_u32(kOnDeathTable + 4 * kKind, 0);
    // Another kind's hook is not the fighter's.
    t.f.set_u32(kOnDeathTable + 4 * (kKind + 1), 0x80123500);
    t.run();
    const auto calls = t.f.calls_to(kOnDeath);
    ASSERT_EQ(calls.size(), hook ? 1u : 0u);
    if (hook) {
      EXPECT_EQ(calls[0].arg(3), kGObj);
      EXPECT_EQ(calls[0].lr, Spawn::at(31));
    }
    // With or without the hook, the steps after it still run.
    EXPECT_EQ(t.f.calls_to(kCpuLevel).size(), 1u);
  }
}

TEST(FighterSpawn, TheRootJointIsFetchedAfreshForEachMove) {
  // The camera step gives the GObj another root joint: the second move and
  // the scale go to it.
  constexpr u32 kOtherRoot = 0x808E0000;
  Spawn t;
  t.f.stub(kCamera, [&t](rt::Cpu&) {
    t.set_position(-7.0f, 40.0f, 1.5f);
    t.f.set_u32(kGObj + 0x28, kOtherRoot);
  });
  t.run();
  // The old joint keeps the first move's x, 12.5, and the scale does not reach it: its y scale
  // still reads 0.
  EXPECT_EQ(t.f32_at(kRoot + 0x38), 12.5f);
  EXPECT_EQ(t.f32_at(kOtherRoot + 0x38), -7.0f);
  EXPECT_EQ(t.f32_at(kOtherRoot + 0x30), f32(1.1));
  EXPECT_EQ(rt::read32(t.cpu(), kRoot + 0x30), 0u);
  std::vector<u32> marked;
  for (const auto& c : t.f.calls_to(kSetMtxDirty)) marked.push_back(c.arg(3));
  // One mark for the first move on the old joint, then one for the second move and one for the
  // scale, both on the new joint.
  EXPECT_EQ(marked, (std::vector<u32>{kRoot, kOtherRoot, kOtherRoot}));
}

TEST(FighterSpawn, AMissingRootJointStopsAtTheFirstMove) {
  Spawn t;
  t.f.set_u32(kGObj + 0x28, 0);
  // The stop comes out as a fatal error whose text is compared, since the call does not return.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { t.run(); }), assert_text(0x804D3A00, 916, 0x804D3A08));
  // The reset has run by then, but nothing after the failed check has.
  EXPECT_EQ(t.order(), (std::vector<u32>{kReset, kAssert}));
  EXPECT_EQ(t.f.calls().back().lr, Spawn::at(1));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(t.f, 0x80068354u, 0x80388220u), (std::vector<u32>{8}));
}

}  // namespace
}  // namespace korv::game::sub24
