// The trophy coin on the port fixture, with the values its steps give: the
// creation's descriptor, record words, mode groups and model, the drawing's
// sub-model over the camera threshold, a hit's launch in each branch, the
// destruction counts, the air entry's facing, the stop, the fall steps, the
// straightening asserts, and the small callbacks with their arguments.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_coin_states_test {
namespace item_coin_states_test {
namespace {

// Runs the coin's ported functions on an emulated CPU and compares words, registers and calls
// exactly. The fixture lays out one item with its model, attributes and parameters, and puts stubs
// behind the addresses the coin calls, so a test steers a branch through fixture fields, item
// words and argument registers. Tests then read memory, the recorded calls or the write log. run()
// clears the recorded calls and replaces the log, so checks must come before the next run. Raw bit
// patterns are compared where a float compare would hide negative zero or fail on a NaN.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kParams = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kRoot = 0x80660000, kSubA = 0x80661000, kSubB = 0x80662000;
constexpr u32 kModel = 0x80670000, kOwner = 0x80680000, kPos = 0x80690000, kDeparting = 0x806A0000;

constexpr u32 kEnterState = 0x80268E5C, kCreateItem = 0x80268B18, kDisplayModel = 0x8031C5E4;
constexpr u32 kWorldScale = 0x801C0498, kCamera = 0x80031144, kPauseFlag = 0x801A45E8, kGroundShown = 0x801C1D84;
constexpr u32 kOwnerShown = 0x80219C50, kOwnerCount = 0x80219C34, kTrophyCount = 0x8017E280;
constexpr u32 kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C, kDraw = 0x8026EECC;
constexpr u32 kHitDamage = 0x8027CBFC, kLaunchVector = 0x8027B798, kNormalize = 0x8000D2EC;
constexpr u32 kSetFacingDir = 0x800436D8, kSound = 0x800237A8, kFall = 0x80272860, kAssert = 0x80388220;
constexpr u32 kDirtySub = 0x803732E8, kAttach = 0x80390A70, kRelease = 0x80390B0C, kLogic9 = 0x8027C8B0;

// Entry points of the coin's own functions, called directly by the tests. kLand has a second role:
// the collision steps hand its address on as an argument, as they do with 0x802F1588, so those two
// values also appear among the expected registers.
constexpr u32 kDrawing = 0x802F13B4, kSpawned = 0x802F14E4, kDestroyed = 0x802F1518, kPhys0 = 0x802F15B8,
              kColl0 = 0x802F1604, kLand = 0x802F1630, kColl1 = 0x802F185C, kPickedUp = 0x802F1888,
              kEvtUnk = 0x802F18F0, kDamage = 0x802F1910, kPhys3 = 0x802F1C70, kColl3 = 0x802F1CB4,
              kThrown = 0x802F1CE0, kPhys4 = 0x802F1EEC, kColl4 = 0x802F1F1C, kEnteredAir = 0x802F1F48,
              kColl5 = 0x802F1FE0, kSetWord = 0x802F2014, kTrophy = 0x802F2020, kStop = 0x802F202C,
              kCreate = 0x802F2094;
// These must return 0 although run() puts the GObj address in r3, so a function that left r3 alone
// would fail. The kNothing group is held to the opposite rule: no store and r3 unchanged.
constexpr u32 kReturnZero[] = {0x802F15B0, 0x802F1850, 0x802F18E4, 0x802F1C68, 0x802F1EE4, 0x802F1FD4};
constexpr u32 kNothing[] = {0x802F1858, 0x802F18EC, 0x802F1FDC};

// Holds the emulated machine plus the values the stubs hand back. The stubs capture this and read
// the fields at call time, so a test can change camera, hit or launch between runs without
// installing a stub again.
struct CoinStates : ::testing::Test {
  CoinStates() {
    f.register_unit("vantor/it/kinds/itcoin");
    for (const u32 s :
         {kEnterState,   kCreateItem,  kDisplayModel, kWorldScale, kCamera,     kPauseFlag,  kGroundShown,  kOwnerShown,
          kOwnerCount,   kTrophyCount, kSetFlags,     kClearFlags, kDraw,       kHitDamage,  kLaunchVector, kNormalize,
          kSetFacingDir, kSound,       kFall,         kAssert,     kDirtySub,   kAttach,     kRelease,      kLogic9,
          0x80267454u,   0x8026B390u,  0x8026B3A8u,   0x8026B894u, 0x8026D62Cu, 0x8026E15Cu, 0x8026E414u,   0x8026E8C4u,
          0x8027163Cu,   0x802756D0u,  0x802756E0u,   0x802762BCu, 0x8027CE44u})
      f.stub(s, [this, s](rt::Cpu& c) {
        // Integer results go to r3 and floating ones to both halves of f1. The kLaunchVector stub
        // writes its three floats where r4 points, and the kNormalize stub only records the vector
        // it is given and leaves it unscaled, which keeps the expected velocities plain products.
        // Other callees leave 0x5A5A5A5A in r3, so a coin function that is expected to return 0
        // can't pass by letting a callee's result through.
        if (s == kCreateItem)
          c.regs.gpr[3] = created;
        else if (s == kDisplayModel)
          c.regs.gpr[3] = kModel;
        else if (s == kWorldScale)
          c.regs.fpr[1] = {2.0, 2.0};
        else if (s == kCamera)
          c.regs.fpr[1] = {camera, camera};
        else if (s == kPauseFlag)
          c.regs.gpr[3] = paused;
        else if (s == kOwnerShown || s == kGroundShown)
          c.regs.gpr[3] = shown;
        else if (s == kHitDamage)
          c.regs.fpr[1] = {hit, hit};
        else if (s == kLaunchVector)
          for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, std::bit_cast<u32>(launch[i]));
        else if (s == kNormalize)
          for (u32 i = 0; i < 3; ++i) seen[i] = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 4 * i));
        else
          c.regs.gpr[3] = 0x5A5A5A5A;
      });
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kParams);
    // The drawing reaches its two sub-models through these links: the word at +0x10 of the root
    // gives A, and the word at +0x08 of A gives B.
    f.set_u32(kRoot + 0x10, kSubA);
    f.set_u32(kSubA + 0x08, kSubB);
    f.set_u32(kItem + 0xCC, kAttrs);
    f.set_f32(kAttrs + 0x10, 0.125f);
    f.set_f32(kAttrs + 0x14, 2.5f);
    // Negative zero is 0x80000000 as a word, so a copy of this value can be told from a literal
    // 0.0 in the creation's descriptor. The byte set next comes back as 0x9C in the second
    // argument of kAttach.
    f.set_f32(0x804DD9B8, -0.0f);
    f.set_u8(0x804D7849, 0x9C);
    // Three groups of three floats: fall acceleration, fall limit, and the amount a hit adds to
    // the acceleration. The values differ by group, so a wrong index shows: group 0 is 0.5, 4,
    // 0.25, group 1 is 1.5, 5, 0.5, and group 2 is 2.5, 6, 0.75.
    for (u32 g = 0; g < 3; ++g) {
      f.set_f32(kParams + 12 * g, 0.5f + g);
      f.set_f32(kParams + 12 * g + 4, 4.0f + g);
      f.set_f32(kParams + 12 * g + 8, 0.25f * (g + 1));
    }
    // The hit's scaling words. In the cases below, launch x is multiplied by +0x2C times (+0x24
    // plus the damage sum), or by +0x30 when the coin is turned back, and launch y by +0x38 times
    // (+0x28 plus the sum). +0x3C and +0x40 bound x and y afterwards.
    f.set_f32(kParams + 0x24, 1.0f);
    f.set_f32(kParams + 0x28, 2.0f);
    f.set_f32(kParams + 0x2C, 3.0f);
    f.set_f32(kParams + 0x30, 5.0f);
    f.set_f32(kParams + 0x34, 0.5f);
    f.set_f32(kParams + 0x38, 0.5f);
    f.set_f32(kParams + 0x3C, 100.0f);
    f.set_f32(kParams + 0x40, 100.0f);
    f.set_f32(kParams + 0x44, 1.5f);
    f.set_f32(kParams + 0x48, 10.0f);
  }
  // Calls one function with r3 set and returns its r3. Other argument registers have to be written
  // before the call, and again before each further run, since the called code is free to change
  // them.
  u32 run(u32 fn, u32 r3 = kGObj) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    log = f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u32 u32_at(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Gives the logged stores whose address lies in [lo, hi), as text and in the order they were
  // made, so a comparison checks the sequence as well as the values. It reads the log of the last
  // run() only.
  std::vector<std::string> stores_to(u32 lo, u32 hi) {
    std::vector<std::string> out;
    for (const auto& e : log)
      if (e.addr >= lo && e.addr < hi) out.push_back(testing::store_texts({e}).at(0));
    return out;
  }
  testing::PortFixture f;
  mem::WriteLog log;
  u32 created = kGObj, paused = 0, shown = 1;
  f64 camera = 20.0, hit = 0.0;
  f32 launch[3] = {0.0f, 0.0f, 0.0f};
  f32 seen[3] = {0.0f, 0.0f, 0.0f};
};

TEST_F(CoinStates, CreationFillsTheDescriptorAndRecordsTheCoin) {
  // The position is given as raw words: -12.75, a tiny negative denormal and a NaN with a payload.
  // The descriptor has to hold the same bits at +0x14 and again at +0x20, which a float compare
  // could not prove for the NaN.
  f.set_u32(kPos, 0xC14C0000);
  f.set_u32(kPos + 4, 0x80000001);
  f.set_u32(kPos + 8, 0x7FC00001);
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 0x8001ABCD;
  f.cpu().regs.gpr[6] = 2;
  EXPECT_EQ(run(kCreate, kOwner), kGObj);
  const auto c = f.calls_to(kCreateItem).at(0);
  // The descriptor sits in the creation's own stack frame, 28 bytes above the stack pointer at the
  // call. It is read here after that frame is gone, so running another function before these reads
  // could overwrite it.
  const u32 desc = c.arg(3);
  EXPECT_EQ(desc - c.sp, 28u);
  EXPECT_EQ(u32_at(desc + 0x00), 0u);
  EXPECT_EQ(u32_at(desc + 0x04), 0u);
  EXPECT_EQ(u32_at(desc + 0x08), 159u);
  for (const u32 at : {0x14u, 0x20u}) {
    EXPECT_EQ(u32_at(desc + at), 0xC14C0000u);
    EXPECT_EQ(u32_at(desc + at + 4), 0x80000001u);
    EXPECT_EQ(u32_at(desc + at + 8), 0x7FC00001u);
  }
  // These four words match the negative zero the fixture stores at 0x804DD9B8; a literal zero
  // would read as 0.
  for (const u32 at : {0x2Cu, 0x30u, 0x34u, 0x38u}) EXPECT_EQ(u32_at(desc + at), 0x80000000u);
  EXPECT_EQ(rt::read16(f.cpu(), desc + 0x3C), 0u);
  EXPECT_EQ(u32_at(desc + 0x40), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44) & 0x80, 0x80);
  // Mode 2 picks group 1, so 0x3FC00000 is 1.5 and 0x40A00000 is 5.0. The list is in store order,
  // with the owner at +0xDE8 written before the two fall values.
  EXPECT_EQ(stores_to(kItem + 0xDD4, kItem + 0xDEC),
            (std::vector<std::string>{"80610DD4: 8001ABCD", "80610DD8: 00000002", "80610DE8: 80680000",
                                      "80610DDC: 3FC00000", "80610DE0: 40A00000"}));
  EXPECT_EQ(testing::call_text(f.calls_to(kAttach).at(0)), "80390A70(80600000, 0000009C, 80670000)");
  EXPECT_EQ(f.calls_to(kRelease).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDisplayModel).at(0).arg(3), 0x8001ABCDu);
  // With 2.0 from the kWorldScale stub the scale comes to 3.0, and the same value goes to the
  // three axis words of the root joint. Each axis is set separately, hence three kDirtySub calls.
  EXPECT_EQ(f32_at(kItem + 0x38), 3.0f);
  for (u32 axis = 0; axis < 3; ++axis) EXPECT_EQ(f32_at(kRoot + 0x2C + 4 * axis), 3.0f);
  EXPECT_EQ(f.calls_to(kDirtySub).size(), 3u);
}

TEST_F(CoinStates, CreationLeavesTheLastTestInTheConditionRegister) {
  struct Case {
    u32 made, flags;
    u32 cr0;  // LT GT EQ SO of field 0
  };
  // The last test is the z component's: the dirty flag word's bit, or the
  // test of r3 (0, or 1 for an already dirty joint); a failed creation's is
  // the test of the new GObj.
  for (const Case c : {Case{0, 0, 0x2}, Case{kGObj, 0, 0x2}, Case{kGObj, 0x02000000, 0x4}, Case{kGObj, 0x40, 0x4},
                       Case{kGObj, 0x00800040, 0x2}}) {
    SCOPED_TRACE(fmt::format("made {:#x} flags {:#x}", c.made, c.flags));
    created = c.made;
    f.set_u32(kRoot + 0x14, c.flags);
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[6] = 1;
    // Field 0 starts as 9, LT with SO, which matches no expected value, so a test that was never
    // made can't pass on a stale field. Clearing XER keeps its overflow bit from being copied into
    // the compare results.
    f.cpu().regs.cr = 0x9FFFFFFF;
    f.cpu().regs.xer = 0;
    run(kCreate, kOwner);
    EXPECT_EQ(f.cpu().regs.cr >> 28, c.cr0);
  }
}

TEST_F(CoinStates, CreationByModeGroup) {
  struct Case {
    u32 mode;
    f32 accel, limit;
  };
  // Modes 1, 2 and 3 select groups 0, 1 and 2, and every other nonzero mode tried here falls back
  // to group 0. 0x80000003 guards against masking: looking at the low bits alone would take it for
  // mode 3 and give 2.5 and 6.0.
  for (const Case c : {Case{1, 0.5f, 4.0f}, Case{2, 1.5f, 5.0f}, Case{3, 2.5f, 6.0f}, Case{4, 0.5f, 4.0f},
                       Case{100, 0.5f, 4.0f}, Case{0xFFFFFFFF, 0.5f, 4.0f}, Case{0x80000003, 0.5f, 4.0f}}) {
    SCOPED_TRACE(c.mode);
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[6] = c.mode;
    f.set_u32(kItem + 0xD5C, 0x11);
    run(kCreate, kOwner);
    EXPECT_EQ(f32_at(kItem + 0xDDC), c.accel);
    EXPECT_EQ(f32_at(kItem + 0xDE0), c.limit);
    EXPECT_EQ(u32_at(kItem + 0xD5C), 0x11u);
    EXPECT_EQ(f.calls_to(0x802756E0).size(), 1u);
    EXPECT_EQ(f.calls_to(0x8026B3A8).size(), 1u);
    EXPECT_TRUE(f.calls_to(0x8026B390).empty());
  }
  // Mode 0 takes the other path: the fall values keep their old words, +0xD5C is cleared, and
  // 0x802756D0 and 0x8026B390 are called where a nonzero mode calls 0x802756E0 and 0x8026B3A8. The
  // odd starting words 0x11, 0x22 and 0x33 make both a skipped and an unwanted store visible.
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[6] = 0;
  f.set_u32(kItem + 0xDDC, 0x11);
  f.set_u32(kItem + 0xDE0, 0x22);
  f.set_u32(kItem + 0xD5C, 0x33);
  run(kCreate, 0);
  EXPECT_EQ(u32_at(kItem + 0xDDC), 0x11u);
  EXPECT_EQ(u32_at(kItem + 0xDE0), 0x22u);
  EXPECT_EQ(u32_at(kItem + 0xD5C), 0u);
  EXPECT_EQ(u32_at(kItem + 0xDE8), 0u);
  const std::vector<u32> marks = {0x80267454, 0x802756D0, 0x8026B390, kDisplayModel};
  const std::vector<u32> targets = item_smoke::call_targets(f);
  ASSERT_GE(targets.size(), 5u);
  // Skips the first call, the item's creation, and fixes the order of the next four. The size
  // check above has to stay an ASSERT, because begin() + 5 on a shorter list would run past its
  // end.
  EXPECT_EQ(std::vector<u32>(targets.begin() + 1, targets.begin() + 5), marks);
}

TEST_F(CoinStates, CreationWithoutAModelAsserts) {
  f.set_u32(kGObj + 0x28, 0);
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[6] = 1;
  // The assert stand-in returns, so the stores go to the zero joint's
  // offsets; only the reports are looked at.
  try {
    run(kCreate, kOwner);
  } catch (...) {
  }
  // Only the first report is compared, since execution carries on with a zero joint after it and
  // may end early with an exception. The recorded calls survive that, so they can still be read
  // here.
  const auto asserts = f.calls_to(kAssert);
  ASSERT_FALSE(asserts.empty());
  EXPECT_EQ(testing::call_text(asserts.at(0)), "80388220(804D5758, 00000308, 804D5760)");
}

TEST_F(CoinStates, DrawingShowsASubModelByTheCameraThreshold) {
  struct Case {
    u32 mode, paused, shown;
    f64 camera;
    bool shows_b;
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // For a nonzero mode B shows when the owner is not shown and the game is either paused or the
  // camera value is under 10.0. For mode 0 being paused is enough by itself, even with shown set.
  // The compare is strict: 9.999 selects B and 10.0 selects A, and a NaN also selects A because it
  // is not less than anything. 0x80000000 checks that mode is tested for nonzero and not for being
  // positive.
  for (const Case c : {Case{1, 0, 1, 10.0, false}, Case{1, 0, 0, 10.0, false}, Case{1, 0, 0, 9.999, true},
                       Case{1, 0, 1, 9.999, false}, Case{1, 0, 0, nan, false}, Case{1, 1, 1, 5.0, false},
                       Case{0x80000000, 1, 0, 50.0, true}, Case{0, 0, 0, 10.0, false}, Case{0, 0, 0, 9.5, true},
                       Case{0, 0, 0, nan, false}, Case{0, 1, 1, 5.0, true}, Case{0, 1, 0, 50.0, true}}) {
    SCOPED_TRACE(fmt::format("mode {:#x} paused {} shown {} camera {}", c.mode, c.paused, c.shown, c.camera));
    f.set_u32(kItem + 0xDD8, c.mode);
    f.set_u32(kItem + 0xDE8, kOwner);
    paused = c.paused;
    shown = c.shown;
    camera = c.camera;
    f.cpu().regs.gpr[4] = 0x80000002;
    run(kDrawing);
    EXPECT_EQ(f.calls_to(kPauseFlag).at(0).arg(3), 1u);
    for (const auto& o : f.calls_to(kOwnerShown)) EXPECT_EQ(o.arg(3), kOwner);
    // Flag 0x10 hides a sub-model, so it is set on the one not shown and cleared on the other.
    // Both calls are checked, because the flag persists and a sub-model hidden in an earlier draw
    // would otherwise stay hidden.
    EXPECT_EQ(testing::call_text(f.calls_to(kSetFlags).at(0)),
              fmt::format("80371D9C({:08X}, 00000010)", c.shows_b ? kSubA : kSubB));
    EXPECT_EQ(testing::call_text(f.calls_to(kClearFlags).at(0)),
              fmt::format("80371F9C({:08X}, 00000010)", c.shows_b ? kSubB : kSubA));
    EXPECT_EQ(f.calls_to(kDraw).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kDraw).at(0).arg(4), 0x80000002u);
  }
}

TEST_F(CoinStates, HitLaunchBranches) {
  struct Case {
    const char* what;
    f32 x, dir, lx, ly;
    u32 counter;
    f64 hit;
    u32 mode;
    f32 vx, vy, accel;
    f32 nx, ny;  // what the normalisation is handed
  };
  const f32 tenth = 0.1f;
  // Worked case, "right hit on": counter 3 plus hit 1.0 gives a sum of 4, so x is 2 * 3 * (1 + 4)
  // = 30 and y is 1 * 0.5 * (2 + 4) = 3. Mode 2 adds 0.5 to the acceleration of 0.5, giving 1.0.
  // In "limits" x would be -300 and is held at -100, while y goes from 200 to 100. In "nudged" x
  // is already negative and keeps its sign, giving -0.1 * 5.
  for (const Case c : {
           // (0, 0, z): nudged against the hit; x = 0 takes the second branch.
           Case{"nudged", 0.0f, 1.0f, 0.0f, 0.0f, 0, 0.0, 0, -tenth * 5.0f, tenth * 1.0f, 0.75f, -tenth, tenth},
           // x > 0 hit with -1: negated, then scaled with +0x30.
           Case{"right hit back", 5.0f, -1.0f, 2.0f, 1.0f, 0, 0.0, 1, -2.0f * 5.0f, 1.0f, 0.75f, 2.0f, 1.0f},
           // x > 0 hit with +1: +0x2C, damage counter plus the hit.
           Case{"right hit on", 5.0f, 1.0f, 2.0f, 1.0f, 3, 1.0, 2, 2.0f * (3.0f * 5.0f), 1.0f * (0.5f * 6.0f), 1.0f,
                2.0f, 1.0f},
           // x < 0 hit with +1: negated, then +0x30.
           Case{"left hit on", -5.0f, 1.0f, 2.0f, 1.0f, 0, 0.0, 3, -2.0f * 5.0f, 1.0f, 1.25f, 2.0f, 1.0f},
           // x < 0 hit with -1: +0x2C.
           Case{"left hit back", -5.0f, -1.0f, 2.0f, 1.0f, 0, 0.0, 0, 2.0f * 3.0f, 1.0f, 0.75f, 2.0f, 1.0f},
           // Limits: x from below at -0x3C on the right, y at +0x40 stays.
           Case{"limits", 5.0f, 1.0f, -100.0f, 200.0f, 0, 0.0, 1, -100.0f, 100.0f, 0.75f, -100.0f, 200.0f},
       }) {
    SCOPED_TRACE(c.what);
    f.set_f32(kItem + 0x4C, c.x);
    f.set_f32(kItem + 0xCCC, c.dir);
    f.set_u32(kItem + 0xC9C, c.counter);
    f.set_u32(kItem + 0xDD8, c.mode);
    f.set_f32(kItem + 0xDDC, 0.5f);
    f.set_f32(kItem + 0x48, 9.0f);
    launch[0] = c.lx;
    launch[1] = c.ly;
    launch[2] = 7.0f;
    hit = c.hit;
    EXPECT_EQ(run(kDamage), 0u);
    EXPECT_EQ(f.calls_to(0x802762BC).at(0).arg(3), kItem);
    EXPECT_EQ(testing::call_text(f.calls_to(kLaunchVector).at(0)), "8027B798(80600000, 80610040)");
    // The vector is normalised in place in the item's velocity. The third component is still 7.0
    // at that call and is zeroed only afterwards, so it takes part in the length; clearing it
    // earlier would change the direction's scale in the real routine.
    EXPECT_EQ(f.calls_to(kNormalize).at(0).arg(3), kItem + 0x40);
    EXPECT_EQ(seen[0], c.nx);
    EXPECT_EQ(seen[1], c.ny);
    EXPECT_EQ(seen[2], 7.0f);
    EXPECT_EQ(f32_at(kItem + 0x40), c.vx);
    EXPECT_EQ(f32_at(kItem + 0x44), c.vy);
    EXPECT_EQ(f32_at(kItem + 0x48), 0.0f);
    EXPECT_EQ(u32_at(kItem + 0xC9C), 0u);
    EXPECT_EQ(f32_at(kItem + 0xDDC), c.accel);
    EXPECT_EQ(testing::call_texts(f).back(), "80268E5C(80600000, 00000003, 00000001)");
  }
}

TEST_F(CoinStates, HitDamageCounterConversion) {
  struct Case {
    u32 counter;
    f64 hit;
    u32 sum;
  };
  // Read back before the counter is cleared: the sum scales the launch, so
  // its effect shows in velocity y (+0x38 x (+0x28 + sum)).
  for (const Case c :
       {Case{3, 1.75, 4}, Case{0xFFFFFFFE, 0.5, 0xFFFFFFFF}, Case{0, 3e9, 0x7FFFFFFF}, Case{0, -3e9, 0x80000000}}) {
    SCOPED_TRACE(c.hit);
    f.set_f32(kItem + 0x4C, 5.0f);
    f.set_f32(kItem + 0xCCC, 1.0f);
    f.set_u32(kItem + 0xC9C, c.counter);
    f.set_u32(kItem + 0xDD8, 1);
    // Lifts the y limit far out of the way, as a saturated sum makes y about 1.07e9, which the
    // usual limit of 100 would hide.
    f.set_f32(kParams + 0x40, 1e30f);
    launch[0] = 0.0f;
    launch[1] = 1.0f;
    hit = c.hit;
    run(kDamage);
    EXPECT_EQ(stores_to(kItem + 0xC9C, kItem + 0xCA0).at(0), fmt::format("80610C9C: {:08X}", c.sum));
    EXPECT_EQ(f32_at(kItem + 0x44), 1.0f * (0.5f * (2.0f + f32(i32(c.sum)))));
  }
}

TEST_F(CoinStates, DestructionCounts) {
  struct Case {
    u32 mode, flags;
    std::vector<std::string> calls;
  };
  // A nonzero mode counts for the owner whatever the flags say. In mode 0 the bit 0x1000 alone
  // decides, and 0xFFFFEFFF, with every other bit set, proves that no other bit triggers the
  // count. 0x8027C8B0 is the last call on all paths.
  for (const Case& c : {Case{2, 0x1000, {"80219C34(80680000)", "8027C8B0(80600000)"}},
                        Case{0x80000000, 0, {"80219C34(80680000)", "8027C8B0(80600000)"}},
                        Case{0, 0x1000, {"8017E280(00002345, 00000001)", "8027CE44(80600000)", "8027C8B0(80600000)"}},
                        Case{0, 0xFFFFEFFF, {"8027C8B0(80600000)"}}, Case{0, 0, {"8027C8B0(80600000)"}}}) {
    SCOPED_TRACE(fmt::format("mode {:#x} flags {:#x}", c.mode, c.flags));
    f.set_u32(kItem + 0xDD8, c.mode);
    f.set_u32(kItem + 0xDC8, c.flags);
    f.set_u32(kItem + 0xDD4, 0x00012345);
    f.set_u32(kItem + 0xDE8, kOwner);
    run(kDestroyed);
    EXPECT_EQ(testing::call_texts(f), c.calls);
  }
  f.set_u32(kItem + 0xDD8, 0);
  f.set_u32(kItem + 0xDC8, 0x1000);
  // The count takes the low 16 bits of the word at +0xDD4, zero-extended: 0x8000FFFF gives 0xFFFF,
  // where a signed halfword would give 0xFFFFFFFF.
  f.set_u32(kItem + 0xDD4, 0x8000FFFF);
  run(kDestroyed);
  EXPECT_EQ(f.calls_to(kTrophyCount).at(0).arg(3), 0xFFFFu);
}

TEST_F(CoinStates, AirEntryFacing) {
  struct Case {
    f32 vx, x7c, x88, facing;
    u32 dir;
  };
  // The facing comes from the sum of the three x values and is 1 when that sum is at least zero.
  // Negative zero and 1 + 2 - 3 = 0 therefore face right, the smallest negative denormal faces
  // left, and a NaN sum fails the compare and also gives -1. The direction argument is the same
  // sign as an integer.
  for (const Case c :
       {Case{-0.0f, -0.0f, -0.0f, 1.0f, 1}, Case{-1e-45f, 0.0f, 0.0f, -1.0f, 0xFFFFFFFF},
        Case{1.0f, 2.0f, -3.0f, 1.0f, 1}, Case{1.0f, std::numeric_limits<f32>::quiet_NaN(), 0.0f, -1.0f, 0xFFFFFFFF}}) {
    SCOPED_TRACE(c.vx);
    f.set_f32(kItem + 0x40, c.vx);
    f.set_f32(kItem + 0x7C, c.x7c);
    f.set_f32(kItem + 0x88, c.x88);
    run(kEnteredAir);
    EXPECT_EQ(testing::call_texts(f).at(0), "80268E5C(80600000, 00000005, 00000002)");
    EXPECT_EQ(f32_at(kItem + 0x2C), c.facing);
    EXPECT_EQ(f.calls_to(kSetFacingDir).at(0).arg(3), kItem + 0x378);
    EXPECT_EQ(f.calls_to(kSetFacingDir).at(0).arg(4), c.dir);
  }
}

TEST_F(CoinStates, StopSoundAndFallCap) {
  struct Case {
    f32 vy, after;
  };
  // Only downward speed is capped, at -1.5: -2.0 is raised to it, while -1.4 and an upward 3.0
  // pass through. The x velocity is cleared in every case.
  for (const Case c : {Case{-1.5f, -1.5f}, Case{-2.0f, -1.5f}, Case{-1.4f, -1.4f}, Case{3.0f, 3.0f}}) {
    SCOPED_TRACE(c.vy);
    f.set_f32(kItem + 0x40, 4.0f);
    f.set_f32(kItem + 0x44, c.vy);
    run(kStop);
    EXPECT_EQ(testing::call_texts(f),
              (std::vector<std::string>{"800237A8(000000AA, 0000007F, 00000040)", "802756D0(80600000)"}));
    EXPECT_EQ(f32_at(kItem + 0x40), 0.0f);
    EXPECT_EQ(u32_at(kItem + 0x44), std::bit_cast<u32>(c.after));
  }
}

TEST_F(CoinStates, FallStepsByMode) {
  f.set_f32(kItem + 0xDDC, 0.75f);
  f.set_f32(kItem + 0xDE0, 6.5f);
  f.set_f32(kItem + 0x40, 3.0f);
  struct Case {
    u32 fn, mode;
    const char* call;
  };
  // kPhys0 chooses by mode: nonzero uses the coin's own values at +0xDDC and +0xDE0, zero uses the
  // attributes' 0.125 and 2.5. kPhys4 uses the attributes even in mode 2, and kPhys3 uses the
  // coin's own values even in mode 0.
  for (const Case c :
       {Case{kPhys0, 1, "80272860(80600000, 0.75, 6.5)"}, Case{kPhys0, 0, "80272860(80600000, 0.125, 2.5)"},
        Case{kPhys4, 2, "80272860(80600000, 0.125, 2.5)"}, Case{kPhys3, 0, "80272860(80600000, 0.75, 6.5)"}}) {
    SCOPED_TRACE(fmt::format("{:#x} {}", c.fn, c.mode));
    f.set_u32(kItem + 0xDD8, c.mode);
    run(c.fn);
    EXPECT_EQ(testing::call_texts(f), std::vector<std::string>{c.call});
  }
  // The x velocity is not reset between the four runs, so 3.0 becoming 1.5 is their combined
  // effect. Adding or repeating a case may change this number.
  EXPECT_EQ(f32_at(kItem + 0x40), 1.5f);
}

TEST_F(CoinStates, LandingAndThrowStraightenWithAsserts) {
  // With bit 0x20000 set on the joint, each of the three rotation writes reports an assert. The
  // stub returns, so the zeros are still stored and the three dirty calls still follow. The
  // velocity is cleared from z down to x, which the store list pins.
  f.set_u32(kRoot + 0x14, 0x20000);
  for (const u32 off : {0x1Cu, 0x20u, 0x24u}) f.set_f32(kRoot + off, 1.25f);
  f.set_f32(kItem + 0x40, 1.0f);
  f.set_f32(kItem + 0x44, 2.0f);
  f.set_f32(kItem + 0x48, 3.0f);
  run(kLand);
  EXPECT_EQ(stores_to(kItem + 0x40, kItem + 0x4C),
            (std::vector<std::string>{"80610048: 00000000", "80610044: 00000000", "80610040: 00000000"}));
  EXPECT_EQ(stores_to(kRoot + 0x1C, kRoot + 0x28),
            (std::vector<std::string>{"8066001C: 00000000", "80660020: 00000000", "80660024: 00000000"}));
  std::vector<std::string> lines;
  for (const auto& a : f.calls_to(kAssert)) lines.push_back(testing::call_text(a));
  const std::vector<std::string> quaternion = {"80388220(804D5758, 00000280, 803F9428)",
                                               "80388220(804D5758, 00000295, 803F9428)",
                                               "80388220(804D5758, 000002AA, 803F9428)"};
  EXPECT_EQ(lines, quaternion);
  EXPECT_EQ(f.calls_to(kDirtySub).size(), 3u);
  EXPECT_EQ(testing::call_texts(f).back(), "802756D0(80600000)");
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 1u);

  // Bit 0x40 marks the joint as already dirty, so straightening it makes no further kDirtySub call
  // and entering state 4 is the only call left.
  f.set_u32(kRoot + 0x14, 0x40);
  run(kThrown);
  EXPECT_TRUE(f.calls_to(kDirtySub).empty());
  EXPECT_EQ(testing::call_texts(f), std::vector<std::string>{"80268E5C(80600000, 00000004, 00000001)"});
}

TEST_F(CoinStates, SmallCallbacks) {
  run(kPickedUp);
  EXPECT_EQ(testing::call_texts(f),
            (std::vector<std::string>{"80371F9C(80661000, 00000010)", "80268E5C(80600000, 00000002, 00000001)"}));
  // Without a root joint a zero is passed on as the sub-model instead of being read through. The
  // pointer is put back afterwards because the checks below share this item.
  f.set_u32(kGObj + 0x28, 0);
  run(kPickedUp);
  EXPECT_EQ(testing::call_texts(f).at(0), "80371F9C(00000000, 00000010)");
  f.set_u32(kGObj + 0x28, kRoot);

  run(0x802F1588);
  EXPECT_EQ(testing::call_texts(f), std::vector<std::string>{"80268E5C(80600000, 00000000, 00000001)"});
  run(kSpawned);
  EXPECT_EQ(stores_to(kItem + 0xDD4, kItem + 0xDE8),
            (std::vector<std::string>{"80610DD8: 00000000", "80610DD4: 00000000", "80610DE4: 00000000"}));
  EXPECT_EQ(testing::call_texts(f), std::vector<std::string>{"80268E5C(80600000, 00000000, 00000001)"});

  struct Case {
    u32 fn, callee, r4, r5;
  };
  // The collision steps hand a callback address on in r4, and kColl5 a second one in r5. A zero r5
  // in the table means the register is not checked. r5 is cleared before the run so that an
  // expected value there must have been put in by the function.
  for (const Case c :
       {Case{kColl0, 0x8026E414, kLand, 0}, Case{kColl4, 0x8026E414, kLand, 0}, Case{kColl1, 0x8026D62C, 0x802F1588, 0},
        Case{kColl3, 0x8026E15C, kLand, 0}, Case{kColl5, 0x8026E8C4, kLand, 0x802F1588}}) {
    SCOPED_TRACE(c.fn);
    f.cpu().regs.gpr[5] = 0;
    EXPECT_EQ(run(c.fn), 0u);
    ASSERT_EQ(item_smoke::call_targets(f), std::vector<u32>{c.callee});
    EXPECT_EQ(f.calls().at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls().at(0).arg(4), c.r4);
    if (c.r5) {
      EXPECT_EQ(f.calls().at(0).arg(5), c.r5);
    }
  }
  f.cpu().regs.gpr[4] = kDeparting;
  run(kEvtUnk);
  EXPECT_EQ(testing::call_texts(f), std::vector<std::string>{"8026B894(80600000, 806A0000)"});
  for (const u32 fn : kReturnZero) EXPECT_EQ(run(fn), 0u) << std::hex << fn;
  for (const u32 fn : kNothing) {
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_TRUE(f.call(fn).empty()) << std::hex << fn;
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  }
  f.cpu().regs.gpr[4] = 0x8000ABCD;
  run(kSetWord);
  EXPECT_EQ(u32_at(kItem + 0x3C4), 0x8000ABCDu);
  // The whole 32-bit word comes back unchanged, unlike the count at destruction, which uses only
  // its low half.
  for (const u32 word : {0x80FF0001u, 0x0001FFFFu}) {
    f.set_u32(kItem + 0xDD4, word);
    EXPECT_EQ(run(kTrophy), word);
  }
}

}  // namespace
}  // namespace item_coin_states_test
}  // namespace korv::game::item_coin_states_test
