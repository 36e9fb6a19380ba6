// The battle stage unit on the port fixture: the demo flag as one byte, the
// set-up's choice of object set with its call order and the flag's clearing
// after map object 0's on-init, the creator, the demo fight's four joint
// moves with their sites, assert and dirty rule, the scenery and collision
// on-inits, and the small shared callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_battle_unit_test {
namespace stage_battle_unit_test {
namespace {

// Checks the battle unit's functions one at a time against exact stores, arguments, call order and
// return offsets. The fixture plants call words for the creator, the set-up and object 0's
// on-init, and stubs the engine routines they reach. Most tests then change one input, such as a
// flag word, a callback entry or a stub's answer, and run a single function. The set-up tests join
// the pieces: the set-up calls the ported creator, which runs an on-init from the callback table,
// and that on-init reads the demo flag before the set-up clears it.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoint = 0x80620000, kParams = 0x80640000;
constexpr u32 kObjects = 0x80700000, kPoints = 0x80690000;
constexpr u32 kParamGlobal = 0x804D6ACC, kDemoFight = 0x804D6AC8, kStageFlags = 0x8049E754, kCallbacks = 0x803E7DA0;
constexpr u32 kReportFormat = 0x803E7E6C, kFileName = 0x803E7E90, kJointFile = 0x804D4950, kNullJoint = 0x804D4958;
constexpr u32 kOnInitStub = 0x80500000, kProcessStub = 0x80500100, kCallback3Stub = 0x80500200;

// Callees.
constexpr u32 kListStep = 0x800115F4, kModeCheck = 0x8016B3D8, kStageGObj = 0x801C14D0, kPoint = 0x801C2CF4,
              kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4,
              kParam = 0x801C49F8, kAnim = 0x801C8138, kMaterialSetup = 0x801C94D8, kSavePoints = 0x801C9A10,
              kSavedPoint = 0x801C9A70, kSelected = 0x80225194, kOsReport = 0x803456A8, kDirty = 0x803732E8,
              kAssert = 0x80388220, kSetupProc = 0x8038FD54, kGxLink = 0x8039069C, kDisplay = 0x801C5DB0,
              kYelk = 0x801CAE04;

// Functions of the unit.
constexpr u32 kDemoInit = 0x80219C98, kInit = 0x80219CA4, kCreate = 0x80219D84, kObject0Init = 0x80219E6C,
              kObject6Init = 0x8021A11C, kObject6Proc = 0x8021A174, kObject5Init = 0x8021A19C,
              kObject1Init = 0x8021A20C, kObject2Init = 0x8021A274, kObject4Init = 0x8021A2DC;

// One object takes 0x1000 bytes, with its ground at +0x400; object(6) is 0x80706000 and
// ground_of(6) is 0x80706400.
constexpr u32 object(u32 n) { return kObjects + 0x1000 * n; }
constexpr u32 ground_of(u32 n) { return object(n) + 0x400; }
constexpr u32 point(u32 i) { return kPoints + 0x100 * i; }

// Carries the assert's line out of the ported code as an exception, so a failed check ends the run
// at that point.
struct AssertStop {
  u32 line;
};

// Guest code for a port's call sites: a bl to each target in turn from the
// function's second word on; 0 plants a call through a pointer.
void plant_calls(testing::PortFixture& f, u32 function, std::initializer_list<u32> targets) {
  u32 pc = function + 4;
  for (const u32 t : targets) {
    // The low bit of the word makes the branch store its return address, and the mask keeps the
    // signed distance within the instruction's field. The planted order must follow the ported
    // function's call order, since the tests identify calls by it.
    f.set_u32(pc, t == 0 ? 0x4E800021 : 0x48000001 | ((t - pc) & 0x03FFFFFC));
    pc += 4;
  }
}
// The offset a call returns to, counted from the function's start. Call 0 is planted at +4 and
// returns to +8; call 16, the last in object 0's on-init, returns to +72.
constexpr u32 site(u32 n) { return 8 + 4 * n; }

struct BattleStageUnit : ::testing::Test {
  testing::PortFixture f;
  u32 mode_check = 0;
  std::vector<u32> selected;
  // When false, the creation stub returns null, which sends the creator down its report path.
  bool creates = true;

  BattleStageUnit() {
    f.register_unit("vantor/gr/grbattle");
    for (const u32 s : {kListStep, kCamLimits, kBlast, kAnim, kMaterialSetup, kSavePoints, kOsReport, kDirty,
                        kGxLink, kYelk, kUpdateColl, kInitColl})
      f.stub(s);
    // These leave a junk value in r3, as a called function may. The creator has to keep the new
    // object elsewhere and put it back in r3 before returning.
    for (const u32 s : {kSetupProc, kOnInitStub}) f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0xDEADBEEF; });
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kModeCheck, [this](rt::Cpu& c) { c.regs.gpr[3] = mode_check; });
    f.stub(kSelected, [this](rt::Cpu& c) {
      c.regs.gpr[3] = selected.empty() ? 0 : selected.front();
      if (!selected.empty()) selected.erase(selected.begin());
    });
    f.stub(kPoint, [](rt::Cpu& c) { c.regs.gpr[3] = point(c.regs.gpr[3]); });
    // Values differ by point and by component, so a mix-up shows: point 2, component 1 is
    // 0x41000021.
    f.stub(kSavedPoint, [](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, 0x41000000 + 0x10 * c.regs.gpr[3] + k);
    });
    f.stub(kStageGObj, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      if (!creates) {
        c.regs.gpr[3] = 0;
        return;
      }
      rt::write32(c, object(n) + 0x2C, ground_of(n));
      rt::write32(c, ground_of(n) + 0x14, n);
      c.regs.gpr[3] = object(n);
    });
    plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    // The set-up's creations in turn: object 0; 3 and 1; or 5; then 6.
    plant_calls(f, kInit,
                {kParam, kCreate, kModeCheck, kSelected, kSelected, kCreate, kCreate, kCreate, kCreate, kCamLimits,
                 kBlast, kSavePoints});
    // After the animation call, each point takes four places: saved position, point, assert,
    // dirty. Point i therefore starts at call 1 + 4 * i.
    plant_calls(f, kObject0Init,
                {kAnim, kSavedPoint, kPoint, kAssert, kDirty, kSavedPoint, kPoint, kAssert, kDirty, kSavedPoint, kPoint,
                 kAssert, kDirty, kSavedPoint, kPoint, kAssert, kDirty});
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, kJoint);
    // The index has its top bit set, so a narrowed load or argument would fail the animation
    // checks.
    f.set_u32(kGround + 0x14, 0x80000003);
    for (u32 i = 0; i < 4; ++i) f.set_u32(point(i) + 0x14, 0);
  }
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  // Lists the recorded targets in order. The set-up's calls to the ported creator do not appear in
  // it, but the stubs the creator reaches do.
  std::vector<u32> call_order() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(BattleStageUnit, DemoInitStoresOneByte) {
  // Guest memory is big-endian, so the flag is the top byte of this word. The AA bytes behind it
  // must come through unchanged, which a word store would break.
  f.set_u32(kDemoFight, 0x00AAAAAA);
  const auto log = call(kDemoInit);
  EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{"804D6AC8: 01"}));
  EXPECT_EQ(word(kDemoFight), 0x01AAAAAAu);
}

TEST_F(BattleStageUnit, SetUpChoosesTheObjectSet) {
  struct Case {
    const char* what;
    u32 mode_check;
    std::vector<u32> selected;
    std::vector<u32> created;
    u32 selected_calls;
  };
  // The first question compares with 273 and the second with 245, so 245 followed by 273 matches
  // neither and gives the ordinary set. The values with 0x10000 added show that the whole word is
  // compared, and the mode answer 0x100 that a nonzero value counts even with an empty low byte.
  const Case cases[] = {
      {"ordinary", 0, {1, 1}, {0, 3, 1, 6}, 2},
      {"single-player mode", 1, {}, {0, 5, 6}, 0},
      {"mode check's other nonzero", 0x100, {}, {0, 5, 6}, 0},
      {"stage 273", 0, {273}, {0, 5, 6}, 1},
      {"stage 245 on the second ask", 0, {1, 245}, {0, 5, 6}, 2},
      {"245 then 273: both asks differ", 0, {245, 273}, {0, 3, 1, 6}, 2},
      {"273 in the upper half only", 0, {273 + 0x10000, 245 + 0x10000}, {0, 3, 1, 6}, 2},
  };
  // Each object is created from its own site.
  const auto creator_site = [](u32 object) {
    // The numbers follow the list planted at kInit: 1 for object 0, 5 and 6 for objects 3 and 1, 7
    // for object 5, and 8 for object 6 in both sets.
    switch (object) {
      case 0: return site(1);
      case 3: return site(5);
      case 1: return site(6);
      case 5: return site(7);
      default: return site(8);
    }
  };
  // Replaces the ported creator, so that the calls to it are recorded with their object numbers
  // and return offsets.
  f.stub(kCreate);
  for (const Case& c : cases) {
    mode_check = c.mode_check;
    selected = c.selected;
    f.clear_calls();
    call(kInit);
    EXPECT_EQ(args_of(kCreate, 3), c.created) << c.what;
    std::vector<u32> sites;
    for (const u32 object : c.created) sites.push_back(creator_site(object));
    EXPECT_EQ(testing::return_offsets(f, kInit, kCreate), sites) << c.what;
    EXPECT_EQ(f.calls_to(kSelected).size(), c.selected_calls) << c.what;
    // The questions have separate sites, 3 and 4, and a match on the first leaves the second
    // unasked. The expected list is cut to the number of questions made.
    const std::vector<u32> asks = {site(3), site(4)};
    EXPECT_EQ(testing::return_offsets(f, kInit, kSelected),
              std::vector<u32>(asks.begin(), asks.begin() + c.selected_calls))
        << c.what;
  }
}

TEST_F(BattleStageUnit, SetUpOrderBitsAndDemoFlag) {
  struct Case {
    u8 before, after;
  };
  // Bits 0x0C are added whatever the byte held: 0xF3 fills up to 0xFF and 0x08 gains 0x04.
  const Case cases[] = {{0x00, 0x0C}, {0xF3, 0xFF}, {0x08, 0x0C}, {0xFF, 0xFF}};
  for (const Case& c : cases) {
    f.set_u8(kStageFlags, c.before);
    f.set_u32(kParamGlobal, 0);
    f.set_u32(kDemoFight, 0x01AAAAAA);
    selected = {1, 1};
    f.clear_calls();
    const auto log = call(kInit);
    EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), c.after) << int(c.before);
    EXPECT_EQ(word(kParamGlobal), kParams);
    EXPECT_EQ(word(kDemoFight), 0x00AAAAAAu);
    // The creator runs as ported code here, so each object appears as a creation followed by a
    // display link: one pair before the mode check for object 0, then pairs for 3, 1 and 6.
    EXPECT_EQ(call_order(),
              (std::vector<u32>{kParam, kStageGObj, kGxLink, kModeCheck, kSelected, kSelected, kStageGObj, kGxLink,
                                kStageGObj, kGxLink, kStageGObj, kGxLink, kCamLimits, kBlast, kSavePoints}));
    ASSERT_FALSE(log.empty());
    // The flag's clearing must be the last store, because object 0's on-init still reads the flag
    // while the set-up runs.
    EXPECT_EQ(testing::store_texts(log).back(), "804D6AC8: 00");
  }
}

// Map object 0's on-init runs inside the set-up of a demo fight, before the
// saved points are filled again, and the flag is cleared after it.
TEST_F(BattleStageUnit, DemoFightMovesThePointsDuringTheSetUp) {
  // Puts the real on-init in entry 0 of the callback table, so the creator runs it when the set-up
  // makes object 0.
  f.set_u32(kCallbacks + 0, kObject0Init);
  selected = {1, 1};
  call(kDemoInit);
  call(kInit);
  EXPECT_EQ(args_of(kSavedPoint, 3), (std::vector<u32>{0, 1, 2, 3}));
  const auto order = call_order();
  const auto first_point = std::find(order.begin(), order.end(), kSavedPoint);
  const auto refill = std::find(order.begin(), order.end(), kSavePoints);
  // The moves must read the saved positions before kSavePoints is called, so their first read has
  // to come earlier in the order.
  EXPECT_LT(first_point - order.begin(), refill - order.begin());
  EXPECT_EQ(rt::read8(f.cpu(), kDemoFight), 0u);
  // A second set-up without a new demo set-up leaves the points.
  f.clear_calls();
  // The first run used up the answers, so they are queued again to get the same object set.
  selected = {1, 1};
  call(kInit);
  EXPECT_TRUE(f.calls_to(kSavedPoint).empty());
}

TEST_F(BattleStageUnit, CreatorReportsAndInstalls) {
  creates = false;
  call(kCreate, {5});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  const auto report = f.calls_to(kOsReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), kReportFormat);
  EXPECT_EQ(report[0].arg(4), kFileName);
  EXPECT_EQ(report[0].arg(5), 232u);
  EXPECT_EQ(report[0].arg(6), 5u);
  EXPECT_TRUE(f.calls_to(kGxLink).empty());

  creates = true;
  struct Case {
    const char* what;
    u32 on_init, callback1, process, callback3;
  };
  // The on-init address may carry low bits: the call ignores the lowest two, as PowerPC branches
  // through a register do, so the stub is still reached. The first case fills the second word of
  // the entry and expects it to lead to no on-init, process or callback 3.
  const Case cases[] = {
      {"all null", 0, 0x80500300, 0, 0},
      {"on-init with both low bits, process, callback 3", kOnInitStub | 3, 0, kProcessStub, kCallback3Stub},
      {"on-init with bit 1", kOnInitStub | 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Entries are 20 bytes, so object 6's starts at +120. Its words are the on-init, a second
    // callback, the process and callback 3.
    const u32 entry = kCallbacks + 20 * 6;
    f.set_u32(entry + 0, c.on_init);
    f.set_u32(entry + 4, c.callback1);
    f.set_u32(entry + 8, c.process);
    f.set_u32(entry + 12, c.callback3);
    // The marks show which ground words are written: +0x08 and +0x0C are cleared in each case,
    // while +0x1C takes callback 3 or keeps its mark when that is null.
    f.set_u32(ground_of(6) + 0x08, 0xAAAAAAAA);
    f.set_u32(ground_of(6) + 0x0C, 0xAAAAAAAA);
    f.set_u32(ground_of(6) + 0x1C, 0x55555555);
    f.clear_calls();
    call(kCreate, {6});
    EXPECT_EQ(f.cpu().regs.gpr[3], object(6)) << c.what;
    EXPECT_EQ(word(ground_of(6) + 0x08), 0u) << c.what;
    EXPECT_EQ(word(ground_of(6) + 0x0C), 0u) << c.what;
    EXPECT_EQ(word(ground_of(6) + 0x1C), c.callback3 ? c.callback3 : 0x55555555u) << c.what;
    const auto link = f.calls_to(kGxLink).at(0);
    EXPECT_EQ(link.arg(3), object(6));
    EXPECT_EQ(link.arg(4), kDisplay);
    EXPECT_EQ(link.arg(5), 3u);
    EXPECT_EQ(link.arg(6), 0u);
    EXPECT_EQ(args_of(kOnInitStub, 3), c.on_init ? std::vector<u32>{object(6)} : std::vector<u32>{}) << c.what;
    // The process is set up with 4 as its last checked argument, and a null process makes no call
    // at all.
    EXPECT_EQ(args_of(kSetupProc, 4), c.process ? std::vector<u32>{c.process} : std::vector<u32>{}) << c.what;
    EXPECT_EQ(args_of(kSetupProc, 5), c.process ? std::vector<u32>{4} : std::vector<u32>{}) << c.what;
  }
}

TEST_F(BattleStageUnit, DemoPointMovesFollowTheDirtyRule) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  // Flag 0x02000000 rules the dirty call out. Without it, the call is made if 0x00800000 is set or
  // 0x40 is clear: 0x00800040 is dirtied although 0x40 is set, 0x02800000 is not, and 0xFDFFFFBF
  // has both 0x02000000 and 0x40 clear.
  const Case cases[] = {{0x00000000, true},  {0x00000040, false}, {0x00800040, true}, {0x00800000, true},
                        {0x02000000, false}, {0x02800000, false}, {0x02000040, false}, {0xFDFFFFBF, true}};
  for (const Case& c : cases) {
    f.set_u8(kDemoFight, 1);
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(point(i) + 0x14, c.flags);
      // Fills the positions with a mark first, so the values checked below must come from this
      // run. They are written whether or not the point is dirtied.
      for (u32 k = 0; k < 3; ++k) f.set_u32(point(i) + 0x38 + 4 * k, 0xEEEEEEEE);
    }
    f.clear_calls();
    call(kObject0Init, {kGObj});
    for (u32 i = 0; i < 4; ++i)
      for (u32 k = 0; k < 3; ++k)
        EXPECT_EQ(word(point(i) + 0x38 + 4 * k), 0x41000000 + 0x10 * i + k) << std::hex << c.flags << " " << i;
    const std::vector<u32> dirtied =
        c.dirty ? std::vector<u32>{point(0), point(1), point(2), point(3)} : std::vector<u32>{};
    EXPECT_EQ(args_of(kDirty, 3), dirtied) << std::hex << c.flags;
  }
}

TEST_F(BattleStageUnit, DemoPointMovesCallFromTheirOwnSites) {
  f.set_u8(kDemoFight, 1);
  call(kObject0Init, {kGObj});
  const auto anim = f.calls_to(kAnim).at(0);
  EXPECT_EQ(anim.arg(3), kGObj);
  EXPECT_EQ(anim.arg(4), 0x80000003u);
  EXPECT_EQ(anim.arg(5), 0u);
  const auto saved = f.calls_to(kSavedPoint);
  ASSERT_EQ(saved.size(), 4u);
  // The saved position goes through a buffer in the caller's own frame at sp + 8 before it is
  // copied to the point.
  for (const auto& s : saved) EXPECT_EQ(s.arg(4), s.sp + 0x08);
  EXPECT_EQ(args_of(kPoint, 3), (std::vector<u32>{0, 1, 2, 3}));
  EXPECT_EQ(testing::return_offsets(f, kObject0Init, kSavedPoint),
            (std::vector<u32>{site(1), site(5), site(9), site(13)}));
  EXPECT_EQ(testing::return_offsets(f, kObject0Init, kPoint), (std::vector<u32>{site(2), site(6), site(10), site(14)}));
  EXPECT_EQ(testing::return_offsets(f, kObject0Init, kDirty), (std::vector<u32>{site(4), site(8), site(12), site(16)}));
  EXPECT_EQ(call_order(), (std::vector<u32>{kAnim, kSavedPoint, kPoint, kDirty, kSavedPoint, kPoint, kDirty,
                                            kSavedPoint, kPoint, kDirty, kSavedPoint, kPoint, kDirty}));
}

TEST_F(BattleStageUnit, DemoFlagIsOneByte) {
  // The flag byte is 0 while the rest of the word is not, so a word-sized read would wrongly start
  // the moves. The later value 0x80000000 has 0x80 in the flag byte and shows that a nonzero value
  // other than 1 counts.
  f.set_u32(kDemoFight, 0x00FFFFFF);
  call(kObject0Init, {kGObj});
  EXPECT_TRUE(f.calls_to(kSavedPoint).empty());
  f.set_u32(kDemoFight, 0x80000000);
  call(kObject0Init, {kGObj});
  EXPECT_EQ(f.calls_to(kSavedPoint).size(), 4u);
}

TEST_F(BattleStageUnit, MissingDemoPointStopsAtItsAssert) {
  for (u32 missing = 0; missing < 4; ++missing) {
    f.set_u8(kDemoFight, 1);
    // Replaces the fixture's point stub for this pass, so that one chosen point comes back null
    // and the earlier ones stay valid.
    f.stub(kPoint, [missing](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == missing ? 0 : point(c.regs.gpr[3]); });
    f.clear_calls();
    EXPECT_THROW(call(kObject0Init, {kGObj}), AssertStop) << missing;
    const auto stop = f.calls_to(kAssert);
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].arg(3), kJointFile);
    EXPECT_EQ(stop[0].arg(4), 916u);
    EXPECT_EQ(stop[0].arg(5), kNullJoint);
    EXPECT_EQ(testing::return_offsets(f, kObject0Init, kAssert), (std::vector<u32>{site(3 + 4 * missing)})) << missing;
    // The saved position is fetched before the point is checked, so the missing point's own fetch
    // counts too. With point 2 missing there are three fetches, and the assert returns to
    // site(11), offset 52.
    EXPECT_EQ(f.calls_to(kSavedPoint).size(), missing + 1);
  }
}

TEST_F(BattleStageUnit, SceneryOnInitsReadTheJointFirstAndSetPassTwo) {
  for (const u32 init : {kObject1Init, kObject2Init, kObject4Init}) {
    // The low five bits are kept and the top three become 2: 0xBF keeps 0x1F and ends as 0x5F.
    for (const auto& [before, after] : {std::pair<u8, u8>{0xFF, 0x5F}, {0x00, 0x40}, {0xBF, 0x5F}}) {
      // Restored on each pass, because the animation stub below overwrites it.
      f.set_u32(kGObj + 0x28, kJoint);
      f.set_u8(kGround + 0x11, before);
      // The animation call replaces the joint tree: the material set-up
      // still gets the one read before.
      f.stub(kAnim, [](rt::Cpu& c) { rt::write32(c, kGObj + 0x28, kJoint + 0x1000); });
      f.clear_calls();
      call(init, {kGObj});
      EXPECT_EQ(call_order(), (std::vector<u32>{kAnim, kMaterialSetup})) << std::hex << init;
      const auto anim = f.calls_to(kAnim).at(0);
      EXPECT_EQ(anim.arg(3), kGObj);
      EXPECT_EQ(anim.arg(4), 0x80000003u);
      EXPECT_EQ(anim.arg(5), 0u);
      EXPECT_EQ(args_of(kMaterialSetup, 3), (std::vector<u32>{kJoint})) << std::hex << init;
      EXPECT_EQ(rt::read8(f.cpu(), kGround + 0x11), after) << std::hex << init << " " << int(before);
    }
  }
}

TEST_F(BattleStageUnit, CollisionOnInitsAndProcess) {
  struct Case {
    u32 init;
    u8 pass_after;  // of 0x9F before
  };
  // Object 5's on-init sets the pass, turning 0x9F into 0x5F; object 6's leaves the byte alone.
  for (const Case& c : {Case{kObject5Init, 0x5F}, Case{kObject6Init, 0x9F}}) {
    f.set_u32(kGround + 0x14, 5);
    f.set_u8(kGround + 0x11, 0x9F);
    // The collision set-up changes the index: the animation reads it again.
    f.stub(kInitColl, [](rt::Cpu& c) { rt::write32(c, kGround + 0x14, 0x85); });
    f.clear_calls();
    call(c.init, {kGObj});
    EXPECT_EQ(call_order(), (std::vector<u32>{kInitColl, kAnim})) << std::hex << c.init;
    EXPECT_EQ(args_of(kInitColl, 3), (std::vector<u32>{kJoint}));
    EXPECT_EQ(args_of(kInitColl, 4), (std::vector<u32>{5}));
    EXPECT_EQ(args_of(kAnim, 3), (std::vector<u32>{kGObj}));
    // The new index 0x85 shows that the value was loaded again after the collision call and not
    // kept from before it.
    EXPECT_EQ(args_of(kAnim, 4), (std::vector<u32>{0x85}));
    EXPECT_EQ(args_of(kAnim, 5), (std::vector<u32>{0}));
    EXPECT_EQ(rt::read8(f.cpu(), kGround + 0x11), c.pass_after) << std::hex << c.init;
  }
  f.clear_calls();
  call(kObject6Proc, {kGObj});
  // The collision is updated before the list step, and the object is passed to the update.
  EXPECT_EQ(call_order(), (std::vector<u32>{kUpdateColl, kListStep}));
  EXPECT_EQ(args_of(kUpdateColl, 3), (std::vector<u32>{kGObj}));
}

TEST_F(BattleStageUnit, SmallCallbacks) {
  f.clear_calls();
  call(0x80219D58);
  EXPECT_EQ(args_of(kYelk, 3), (std::vector<u32>{0}));
  struct Case {
    u32 addr, r3;
  };
  const Case results[] = {{0x80219D7C, 0}, {0x8021A10C, 0}, {0x8021A16C, 0}, {0x8021A1FC, 0}, {0x8021A264, 0},
                          {0x8021A2CC, 0}, {0x8021A334, 0}, {0x8021A3B4, 0}, {0x8021A610, 0}, {0x8021A618, 1}};
  for (const Case& c : results) {
    // A nonzero mark in r3 shows that the callback sets its result itself, even when that result
    // is 0.
    f.cpu().regs.gpr[3] = 0x12345678;
    call(c.addr);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.r3) << std::hex << c.addr;
  }
  f.clear_calls();
  // These callbacks must do nothing: no stores, no calls, and r3 still holding the object passed
  // in.
  for (const u32 addr : {0x80219D54u, 0x8021A114u, 0x8021A118u, 0x8021A198u, 0x8021A204u, 0x8021A208u, 0x8021A26Cu,
                         0x8021A270u, 0x8021A2D4u, 0x8021A2D8u, 0x8021A33Cu, 0x8021A340u, 0x8021A60Cu}) {
    f.cpu().regs.gpr[3] = kGObj;
    const auto log = f.call(addr);
    EXPECT_TRUE(log.empty()) << std::hex << addr;
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj) << std::hex << addr;
  }
  // Covers the loop above as a whole, since the call record was cleared just before it.
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace stage_battle_unit_test
}  // namespace korv::game::stage_battle_unit_test
