// The Wembel on the port fixture where the order of its stores and calls
// matters: the velocity words of the walk entries and of the pause's and
// the recoil's walk on, the release's clearing of the held fighter, the
// rise's assertion on a missing root joint, the block-dispatched collision
// callbacks without their guest code, and the fall's search with the
// ported search and air catch, whose signed side decides the catch state.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::item_wembel_store_order_test {
namespace item_wembel_store_order_test {
namespace {

// Runs the item's ported functions on a fake guest memory and checks the order of their stores,
// their call arguments and the words they leave behind. The fixture constructor stubs the callees
// and seeds the item. Its run helper then plants a list of callees, loads the argument registers,
// calls one function and keeps the write log, which stores_among reduces to the item offsets of
// interest. Log and call record describe the latest run, so each check has to come before the next
// run.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
// The blocks lie at least 0x8000 apart, and the highest offset used here is 0xE24, so a seed in
// one block cannot land in another.
constexpr u32 kStats = 0x80638000, kCommon = 0x80640000, kJoint = 0x80650000, kFighter = 0x80660000;

constexpr u32 kEnter = 0x80268E5C, k56E0 = 0x802756E0, kAnimRuns = 0x80272C6C, kMoreFighters = 0x8026B684,
              kStop = 0x80273454, kRelease = 0x802DBAF0, kAirborne = 0x802762BC, kSetBox = 0x80275D5C,
              kUpright = 0x8027C56C, kModelJoint = 0x80272CC0, kJointPos = 0x8000B1CC, kFtRelease = 0x800C7B0C,
              kSound = 0x8026AE84, kAssert = 0x80388220, kDirty = 0x803732E8, kNearest = 0x8008627C,
              kGetPos = 0x80086644, kCaught = 0x8027CA7C, kHalt = 0x80275258, kOpenWindow = 0x80274F28,
              kFallGravity = 0x80272860;
// The tests enter these directly, except kSearch and kAirCatch, which are reached through
// kFallPhys.
constexpr u32 kFloorWalk = 0x802DA104, kCeilingWalk = 0x802DA4C0, kPauseAnim = 0x802DAEA8, kRecoilPhys = 0x802DC11C,
              kRise = 0x802DAD18, kSearch = 0x802D9A2C, kAirCatch = 0x802DB398, kFallPhys = 0x802DAAD8,
              kCeilingColl = 0x802DA730, kPauseColl = 0x802DAFCC;

struct WembelStoreOrder : ::testing::Test {
  testing::PortFixture f;
  mem::WriteLog log;

  WembelStoreOrder() {
    f.register_unit("vantor/it/kinds/itwembel");
    // kRelease is left out because one test runs the ported release itself. Tests that need it out
    // of the way stub it on their own.
    for (const u32 s : {kEnter, k56E0, kStop, kAirborne, kSetBox, kUpright, kModelJoint, kJointPos, kFtRelease, kSound,
                        kDirty, kCaught, kHalt, kOpenWindow, kFallGravity})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kAnimRuns, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // The -1.0 in f1 decides the facing in the pause test: 1.5 from kStats + 4 times -1.0 gives
    // the -1.5 expected at 0x40.
    f.stub(kMoreFighters, [](rt::Cpu& c) { c.regs.fpr[1] = {-1.0, -1.0}; });
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_u32(kAttrs + 0x00, kStats);
    f.set_f32(kStats + 4, 1.5f);
    f.set_u32(kAttrs + 0x18, 0x80000007);
    f.set_f32(kItem + 0x2C, 1.0f);
    // The velocity words start at 9.0, so a stale word cannot pass for the -1.5 that the pause
    // test expects.
    f.set_f32(kItem + 0x40, 9.0f);
    f.set_f32(kItem + 0x44, 9.0f);
    f.set_f32(kItem + 0x48, 9.0f);
  }
  // The list in code names the callees of both sides of a branch, in order, so an entry may go
  // uncalled. Calls are cleared after planting and before the call, so counts cover this run
  // alone.
  void run(u32 fn, std::initializer_list<u32> code, u32 r4 = 0, u32 r5 = 0) {
    item_smoke::plant(f, fn, code);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.cpu().regs.gpr[5] = r5;
    log = f.call(fn);
  }
  // The item offsets stored in the given set, in order.
  std::vector<u32> stores_among(std::initializer_list<u32> offsets) const {
    std::vector<u32> out;
    // The log is the outer loop, so the result follows the order of the stores and not that of the
    // offsets passed in. A word stored twice appears twice, and only a store starting exactly at
    // the offset matches.
    for (const mem::WriteLogEntry& e : log)
      for (const u32 o : offsets)
        if (e.addr == kItem + o) out.push_back(o);
    return out;
  }
};

TEST_F(WembelStoreOrder, WalkEntriesStoreTheVelocityInTheirOwnOrder) {
  const std::initializer_list<u32> fields = {0x40, 0x44, 0x48, 0xE20, 0xE18, 0xE1C};
  run(kFloorWalk, {k56E0, kEnter});
  // The floor walk stores 0x48 before 0x44, while the ceiling walk below goes straight up. The
  // final memory could be the same either way, so only the log can tell them apart.
  EXPECT_EQ(stores_among(fields), (std::vector<u32>{0x40, 0x48, 0x44, 0xE20, 0xE18, 0xE1C}));
  run(kCeilingWalk, {k56E0, kEnter});
  EXPECT_EQ(stores_among(fields), (std::vector<u32>{0x40, 0x44, 0x48, 0xE20, 0xE18, 0xE1C}));
  // The number given to arg is the register number: r3 holds the first argument, so arg(4) is the
  // second, here the state entered.
  EXPECT_EQ(f.calls_to(kEnter).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kEnter).at(0).arg(5), 1u);
}

TEST_F(WembelStoreOrder, PauseEndAndRecoilWalkOnInTheEntriesOrder) {
  const std::initializer_list<u32> fields = {0x2C, 0x40, 0x44, 0x48, 0xE20, 0xE18, 0xE1C};
  struct Case {
    u32 mode;
    std::vector<u32> want;
    u32 state;
  };
  // The word at 0xE0C picks the branch: 1 walks on in state 2 with the ceiling's order, 0 in state
  // 1 with the floor's.
  const Case cases[] = {{1, {0x2C, 0x40, 0x44, 0x48, 0xE20, 0xE18, 0xE1C}, 2},
                        {0, {0x2C, 0x40, 0x48, 0x44, 0xE20, 0xE18, 0xE1C}, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    f.set_u32(kItem + 0xE0C, k.mode);
    run(kPauseAnim, {kAnimRuns, kMoreFighters, k56E0, kEnter, k56E0, kEnter});
    EXPECT_EQ(stores_among(fields), k.want);
    // The loop does not put 0x2C back to 1.0 between cases, yet both expect -1.5. The facing
    // therefore comes from the stubbed -1.0; flipping the old sign would give +1.5 the second
    // time.
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kItem + 0x40)), -1.5f);
    // kEnter is listed twice for the two branches, but one pass takes just one of them.
    ASSERT_EQ(f.calls_to(kEnter).size(), 1u);
    EXPECT_EQ(f.calls_to(kEnter)[0].arg(4), k.state);
  }
  f.set_u32(kItem + 0xE0C, 0);
  // The pause runs above stored to 0xE20, so it is set back to 0 before the recoil starts.
  f.set_u32(kItem + 0xE20, 0);
  f.stub(kRelease);
  run(kRecoilPhys, {kRelease, kAirborne, kSetBox, kUpright, kStop, kEnter, k56E0, kEnter});
  EXPECT_EQ(stores_among({0x40, 0x44, 0x48, 0xE20, 0xE18, 0xE1C}),
            (std::vector<u32>{0x40, 0x48, 0x44, 0xE20, 0xE18, 0xE1C}));
}

TEST_F(WembelStoreOrder, ReleaseClearsTheTargetThenTheItemCoreWords) {
  f.set_u32(kItem + 0x24, 13);
  // All three words start non-zero and hold the same fighter.
  f.set_u32(kItem + 0xD00, kFighter);
  f.set_u32(kItem + 0xD04, kFighter);
  f.set_u32(kItem + 0xE24, kFighter);
  run(kRelease, {kModelJoint, kJointPos, kFtRelease, kSound}, 1, 0);
  EXPECT_EQ(stores_among({0xE24, 0xD04, 0xD00}), (std::vector<u32>{0xE24, 0xD04, 0xD00}));
  const auto sound = f.calls_to(kSound);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_EQ(sound[0].arg(3), kItem);
  EXPECT_EQ(sound[0].arg(4), 314u);
  EXPECT_EQ(sound[0].arg(5), 127u);
  EXPECT_EQ(sound[0].arg(6), 64u);
  EXPECT_EQ(f.calls_to(kFtRelease).at(0).arg(6), kAttrs + 0x40);
}

TEST_F(WembelStoreOrder, RiseAssertsOnAMissingRootJointThenStops) {
  f.set_u32(kGObj + 0x28, 0);
  f.stub(kAssert);
  // This bypasses run because the call ends in a fatal error and hands back no write log.
  item_smoke::plant(f, kRise, {kAssert, kAssert, kDirty, kEnter});
  f.cpu().regs.gpr[3] = kGObj;
  const std::string text = korv::testing::fatal_text_of([&] { f.call(kRise); });
  const auto asserts = f.calls_to(kAssert);
  // The stubbed assert returns, so the rise goes on with the null joint until a memory access
  // stops it as unmapped. Only the first assert is pinned down.
  ASSERT_GE(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D5650u);
  EXPECT_EQ(asserts[0].arg(4), 681u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D5658u);
  EXPECT_NE(text.find("unmapped"), std::string::npos) << text;
}

TEST_F(WembelStoreOrder, RiseAssertsOnAJointWithTheFlagAndMarksItDirty) {
  f.set_u32(kJoint + 0x14, 0x00020000);
  f.stub(kAssert);
  run(kRise, {kAssert, kAssert, kDirty, kEnter});
  const auto asserts = f.calls_to(kAssert);
  // With a joint present the check at 681 passes and just the flag check at 682 fires. Its stub
  // returns, so the steps after it can be checked too.
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(4), 682u);
  EXPECT_EQ(asserts[0].arg(5), 0x803F85C8u);
  // These are the bits of pi as a 32-bit float, about 3.1415927.
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x24), 0x40490FDBu);
  EXPECT_EQ(f.calls_to(kDirty).size(), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE) & 1, 1);
}

// The search's -1 for a fighter on the left is a "found" for the fall and
// makes the catch from the air face left: state 12.
TEST_F(WembelStoreOrder, FallCatchesWithThePortedSearchAndAirCatch) {
  f.stub(kNearest, [](rt::Cpu& c) { c.regs.gpr[3] = kFighter; });
  f.stub(kGetPos, [](rt::Cpu& c) {
    // The fighter stands at 95 against the item's 100, an offset of -5, with both heights at 50.
    // The negative side is what gives -1 at 0xE10 and -1.0 at 0x2C.
    rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(95.0f));
    rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(50.0f));
  });
  f.set_u32(kItem + 0x24, 5);
  f.set_f32(kItem + 0x4C, 100.0f);
  f.set_f32(kItem + 0x50, 50.0f);
  f.set_f32(kAttrs + 0x1C, 30.0f);
  f.set_f32(kAttrs + 0x24, 10.0f);
  // The search and the air catch are not stubbed, so each gets its own callee list. Both must be
  // planted before run, which makes the call at once.
  item_smoke::plant(f, kSearch, {kNearest, kCaught, kGetPos});
  item_smoke::plant(f, kAirCatch, {kSound, kHalt, kEnter, kEnter, kOpenWindow});
  run(kFallPhys, {kSearch, kAirCatch, kFallGravity});
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE10), 0xFFFFFFFFu);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kItem + 0x2C)), -1.0f);
  const auto states = f.calls_to(kEnter);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0].arg(4), 12u);
  // A catch ends the fall's step early, so gravity is not applied in the same frame.
  EXPECT_TRUE(f.calls_to(kFallGravity).empty());
}

// Without their guest code the block-dispatched collision callbacks have no
// block map: they stop with an error naming themselves, not a wrong run.
TEST_F(WembelStoreOrder, BlockDispatchedCollisionsStopWithoutTheirGuestCode) {
  const std::pair<u32, const char*> cases[] = {{kCeilingColl, "itWembel_UnkMotion2_Coll"},
                                               {kPauseColl, "itWembel_UnkMotion16_Coll"}};
  for (const auto& [fn, name] : cases) {
    SCOPED_TRACE(name);
    f.set_u32(kItem + 0xE0C, 1);
    f.cpu().regs.gpr[3] = kGObj;
    const std::string text = korv::testing::fatal_text_of([&] { f.call(fn); });
    // rfind with position 0 matches only at the start, so the message has to begin with the name.
    EXPECT_EQ(text.rfind(name, 0), 0u) << text;
    EXPECT_TRUE(f.calls().empty());
  }
}

// Every way off a ceiling hands the item's box turned over, all 16 bytes:
// the second float first, then the first, the last two unchanged.
TEST_F(WembelStoreOrder, SurfaceLeavingStepsHandTheWholeTurnedBox) {
  std::vector<u32> seen;
  f.stub(kSetBox, [&seen](rt::Cpu& c) {
    // The box is copied during the call, while r4 still points at what the callee receives. If a
    // step called twice, the last box would count.
    seen.clear();
    for (u32 k = 0; k < 16; k += 4) seen.push_back(rt::read32(c, c.regs.gpr[4] + k));
  });
  f.stub(kRelease);
  f.stub(0x802762B0);
  f.stub(0x8027CBA4);
  f.stub(0x8027B5B0, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  // As floats these are 1.5, -2.5, 3.25 and a signalling NaN. The expected result starts -2.5,
  // 1.5: swapped, not negated. Words are compared as integers because a NaN never equals itself
  // and a float conversion could change its bits.
  const u32 box[] = {0x3FC00000, 0xC0200000, 0x40500000, 0x7F800001};
  struct Case {
    const char* name;
    u32 fn;
    std::initializer_list<u32> code;
    u32 mode_after;
  };
  const Case cases[] = {
      {"clings", 0x802DA8D8, {0x802762B0, kSetBox, kEnter}, 1},
      {"falls", 0x802DA960, {kAirborne, kSetBox, kUpright, kStop, kEnter}, 0},
      {"drops", 0x802DAA10, {kRelease, kAirborne, kSetBox, kUpright, kStop, kEnter}, 0},
      {"dropped", 0x802DBF30, {0x8027CBA4, kAirborne, kSetBox, kUpright, kStop, kEnter}, 0},
      {"recoil ends", kRecoilPhys, {kRelease, kAirborne, kSetBox, kUpright, kStop, kEnter, k56E0, kEnter}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The mode starts at 1 for each step, so an expected 0 shows that the step itself cleared it.
    f.set_u32(kItem + 0xE0C, 1);
    f.set_u32(kItem + 0xE20, 0);
    for (u32 i = 0; i < 4; ++i) f.set_u32(kItem + 0xC1C + 4 * i, box[i]);
    // Without this, a step that skipped kSetBox would be judged by the previous step's box.
    seen.clear();
    run(k.fn, k.code);
    EXPECT_EQ(seen, (std::vector<u32>{box[1], box[0], box[2], box[3]}));
    EXPECT_EQ(f.calls_to(kSetBox).at(0).arg(3), kGObj);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE0C), k.mode_after);
  }
}

}  // namespace
}  // namespace item_wembel_store_order_test
}  // namespace korv::game::item_wembel_store_order_test
