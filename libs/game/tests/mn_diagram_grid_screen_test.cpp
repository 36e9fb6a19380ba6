// The records grid's entry and screen on the port fixture: the order of the
// record's stores, the allocation failure, the mode and the arrows by entry
// count, the view bytes handed to the grid, the call sites of each repeated
// callee; the entry's menu state, its archive list in registers and frame
// with the parked words; and the saved registers of the four functions that
// keep them in a store-multiple or fixed slots.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::mn_diagram_grid_screen_test {
namespace {

// Guest code addresses. The tests run kCreateScreen, kInit, kRefresh and kValues for real;
// kCreateScreen and kValues are stubbed in turn when a caller of theirs is under test. kFree,
// kJObjCallback, kOnFrame, kCursorProc and kInputProc are compared as arguments only, so nothing
// is planted for them.
constexpr u32 kClearGrid = 0x80241668, kRefresh = 0x80241730, kValues = 0x8024227C;
constexpr u32 kNameHeaders = 0x802427B4, kFighterHeaders = 0x80242C0C;
constexpr u32 kCreateScreen = 0x80243434, kInit = 0x802437E8;
constexpr u32 kSortFighters = 0x8023FA6C, kSortNames = 0x8023FC28, kCountUnlocked = 0x8023FDD8;
constexpr u32 kInputProc = 0x8023FED4, kOnFrame = 0x80241BF8, kCursorProc = 0x80243038;
constexpr u32 kNameCount = 0x80237594, kRules = 0x8015CC34, kUnlocked = 0x8022E950;
constexpr u32 kLoadJoint = 0x80370E44, kAddAnim = 0x8036FB5C, kReqAnim = 0x8036F8BC, kAnim = 0x80370928;
constexpr u32 kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C, kFindJoint = 0x80011E24;
constexpr u32 kAssert = 0x80388220, kReport = 0x803456A8, kAlloc = 0x8037F1E4, kFree = 0x8037F1B0;
constexpr u32 kCreate = 0x803901F0, kSetupProc = 0x8038FD54, kAttach = 0x80390A70, kLink = 0x8039069C;
constexpr u32 kUserData = 0x80390B68, kLoadSections = 0x80016AF0, kJObjCallback = 0x80391070;

// Guest data that the code under test reads or writes directly. Of kPhase only the low two bits
// matter here: they end up in bits 4 and 5 of byte 13 of a new process.
constexpr u32 kMenuState = 0x804A04F0, kArchive = 0x804D6BB8, kPhase = 0x804D783C, kScreenGObj = 0x804D6C10;
constexpr u32 kJObjKind = 0x804D7849, kIntroAnim = 0x803EE768, kScreenFrame = 0x804DBF84;
constexpr u32 kScreenModel = 0x804A0824, kCursorModel = 0x804A0814;

// Made-up addresses that the stubs return. They are kept far apart, so a wrong pointer in an
// argument shows up as a mismatch instead of matching another object by chance.
constexpr u32 kGObj = 0x80580000, kCursorGObj = 0x80580400, kData = 0x80580100, kJoints = 0x80590000;
constexpr u32 kRoot = 0x805B0000, kCursorJoint = 0x805B1000, kRulesRecord = 0x80581000;
constexpr u32 kProc = 0x80581100, kCursorProcRecord = 0x80581200;
// Gives each joint index its own address, 0x80 bytes apart, so joint(1) is 0x80590080 and an
// argument check also proves which index was looked up.
u32 joint(u32 i) { return kJoints + 0x80 * i; }

// Thrown by the assert stub to leave the guest call at that point, since execution must not go on
// past a failed assertion with a null record.
struct Stopped {};

// A callee's call sites in the order the steps name them, planted callee by
// callee; the return offset of site k of a callee.
struct Sites {
  // Pairs of callee address and number of call sites. The order fixes the offsets, so it has to be
  // the same list that is handed to stub_and_plant_copies.
  std::vector<std::pair<u32, u32>> callees;
  // Sites are one 4-byte instruction each, laid end to end, and the return offset is one
  // instruction past the site. In kScreenSites, site 1 of kLoadJoint follows the two of kCreate: 4
  // * (2 + 1) + 4 = 16. k must be below the callee's count, because a larger one runs into the
  // next callee's sites.
  u32 offset(u32 target, u32 k) const {
    u32 at = 0;
    for (const auto& [callee, n] : callees) {
      if (callee == target) return 4 * (at + k) + 4;
      at += n;
    }
    // An unlisted callee gets an offset that no planted site has, so a comparison with it fails
    // instead of matching site 0.
    return 0xFFFFFFFF;
  }
};

// Counts are call sites in the code, not calls made: kFindJoint has one site but is called 13
// times in a loop, and the three kRules sites are split between two branches that never both run
// in one build.
const Sites kScreenSites{{{kCreate, 2},      {kLoadJoint, 2},    {kAttach, 2},    {kLink, 2},
                          {kAddAnim, 1},     {kReqAnim, 2},      {kAlloc, 1},     {kReport, 1},
                          {kAssert, 1},      {kNameCount, 2},    {kRules, 3},     {kUserData, 1},
                          {kFindJoint, 1},   {kSetupProc, 2},    {kAnim, 1},      {kCountUnlocked, 1},
                          {kClearFlags, 4},  {kSetFlags, 4},     {kClearGrid, 1}, {kValues, 1},
                          {kNameHeaders, 1}, {kFighterHeaders, 1}}};

struct GridScreen : ::testing::Test {
  testing::PortFixture f;
  // Counts the two counting stubs return. The stubs capture the fixture and read these at call
  // time, so a test sets them before build().
  u32 names = 0, fighters = 0;
  u32 setup_calls = 0;
  GridScreen() {
    f.register_unit("vantor/mn/mndiagram");
    stub_and_plant_copies(f, kCreateScreen, kScreenSites.callees);
    // The call being served is already in the call list when the stub runs, so a size of 1 means
    // the first call. This relies on build() clearing the list, or a second build would get the
    // cursor's object for both.
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = f.calls_to(kCreate).size() == 1 ? kGObj : kCursorGObj; });
    f.stub(kLoadJoint, [this](rt::Cpu& c) { c.regs.gpr[3] = f.calls_to(kLoadJoint).size() == 1 ? kRoot : kCursorJoint; });
    f.stub(kAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kData; });
    f.stub(kRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRulesRecord; });
    // Numbered by its own counter, which build() resets: the first process belongs to the screen
    // object, the second to the cursor object.
    f.stub(kSetupProc, [this](rt::Cpu& c) { c.regs.gpr[3] = setup_calls++ == 0 ? kProc : kCursorProcRecord; });
    f.stub(kNameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = names; });
    f.stub(kCountUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = fighters; });
    // Stores the record pointer at +0x2C of the object, the slot that GridSavedRegisters also
    // fills by hand, so code that reaches the record through the object finds kData.
    f.stub(kUserData, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
    // The callee's result goes out through the pointer in r4, so these writes appear in the write
    // log as the record's own joint stores.
    f.stub(kFindJoint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], joint(c.regs.gpr[5])); });
    f.stub(kAssert, [](rt::Cpu&) { throw Stopped{}; });
    // Distinct values to be recognised in the record: 30 must come back as 1E at +00 and 0x8281
    // unchanged at +02.
    f.set_u8(kMenuState, 30);
    f.set_u16(kMenuState + 2, 0x8281);
    // The low two bits are 2, so a process byte of 0xFF becomes 0xEF and one of 0x0F becomes 0x2F.
    f.set_u32(kPhase, 0x12345676);
    // The top bit is set, so a sign-extended load would pass 0xFFFFFF9C instead of the 0x9C the
    // attach calls are checked for.
    f.set_u8(kJObjKind, 0x9C);
    f.set_f32(kIntroAnim + 4, 59.5f);
    f.set_f32(kScreenFrame, 0.37f);
    // Four consecutive words: the first goes to kLoadJoint, and the other three to kAddAnim in r4
    // to r6.
    for (u32 w = 0; w < 4; ++w) f.set_u32(kScreenModel + 4 * w, 0x80720000 + 0x10 * w);
    f.set_u32(kCursorModel, 0x80730000);
  }
  // Reseeds everything the build overwrites, then runs it with the intro argument in r3, and
  // returns the writes of that run. Stubs and the two counts are left as the test set them, so it
  // can be called repeatedly in one test.
  mem::WriteLog build(u32 intro, u8 rules_mode) {
    f.set_u8(kRulesRecord + 13, rules_mode);
    // The allocator's bytes: the fields the record does not set keep them.
    for (u32 i = 0; i < 80; ++i) f.set_u8(kData + i, u8(0x50 + i));
    // These replace the pattern in the two view halfwords with nonzero bytes in both halves, so
    // clearing them one byte at a time shows as two steps: ABCD, 00CD, 0000.
    f.set_u16(kData + 0x3C, 0xABCD);
    f.set_u16(kData + 0x3E, 0x1234);
    // One process byte starts with the pass bits set and the other with them clear, so the pair
    // shows that bits are cleared as well as set and that the neighbouring bits survive.
    f.set_u8(kProc + 13, 0xFF);
    f.set_u8(kCursorProcRecord + 13, 0x0F);
    setup_calls = 0;
    f.cpu().regs.gpr[3] = intro;
    f.clear_calls();
    return f.call(kCreateScreen);
  }
  std::vector<u32> offsets(u32 target) const { return return_offsets(f, kCreateScreen, target); }
  // Expected offsets for the given site numbers, in the order given, for direct comparison with
  // offsets().
  std::vector<u32> sites(u32 target, std::vector<u32> ks) const {
    std::vector<u32> out;
    for (const u32 k : ks) out.push_back(kScreenSites.offset(target, k));
    return out;
  }
};

TEST_F(GridScreen, RecordFilledInOrder) {
  // Here the loop value only sets the name count, one or none. The saved mode passed to build() is
  // 1 in both rounds, so a final mode of 0 can come only from the missing names.
  for (const u8 rules_mode : {1, 0}) {
    names = rules_mode;  // no saved names: the saved mode is forced to 0
    fighters = 3;
    // The intro argument has a zero low byte under a nonzero one, and the record must hold 00 at
    // +04, so only the low byte counts as the flag.
    const auto log = build(0x100, 1);
    std::vector<std::string> stores;
    // Keeps the order of the stores inside the 0x50-byte record together with the one to the saved
    // mode outside it, since that store has to come before the record's own mode at +44.
    for (const auto& w : log) {
      if (w.addr >= kData && w.addr < kData + 0x50) {
        std::string bytes;
        for (const u8 b : w.data) bytes += fmt::format("{:02X}", b);
        stores.push_back(fmt::format("+{:02X}: {}", w.addr - kData, bytes));
      }
      if (w.addr == kRulesRecord + 13) stores.push_back(fmt::format("rules: {:02X}", w.data[0]));
    }
    std::vector<std::string> want = {"+00: 1E", "+02: 8281", "+04: 00", "+3C: 00CD", "+3C: 0000", "+3E: 0034",
                                     "+3E: 0000", "+40: 00000000", "+4C: 00000000", "+48: 00000000"};
    if (names == 0) want.push_back("rules: 00");
    want.push_back(names == 0 ? "+44: 00" : "+44: 01");
    // Thirteen words from +08 to +38, which end right before the first view halfword at +3C.
    for (u32 i = 0; i < 13; ++i) want.push_back(fmt::format("+{:02X}: {:08X}", 8 + 4 * i, joint(i)));
    EXPECT_EQ(stores, want) << u32(names);
    // Bytes +1 and +5..+7 are the allocator's.
    EXPECT_EQ(rt::read8(f.cpu(), kData + 1), 0x51);
    for (u32 i = 5; i < 8; ++i) EXPECT_EQ(rt::read8(f.cpu(), kData + i), 0x50 + i);
    EXPECT_EQ(rt::read32(f.cpu(), kScreenGObj), kGObj);
    // Without names the mode is written through site 1 and read again through site 2; with names
    // it is read once through site 0.
    EXPECT_EQ(offsets(kRules), names == 0 ? sites(kRules, {1, 2}) : sites(kRules, {0}));
  }
}

TEST_F(GridScreen, CallsOfTheBuildWithoutIntro) {
  // Four names with saved mode 1 select the names view, and four is too few for either pair of
  // arrows, so the call tail below has four kSetFlags and no kClearFlags.
  names = 4;
  build(0, 1);
  const auto create = f.calls_to(kCreate);
  ASSERT_EQ(create.size(), 2u);
  for (const auto& c : create) {
    EXPECT_EQ(c.arg(3), 6u);
    EXPECT_EQ(c.arg(4), 7u);
    EXPECT_EQ(c.arg(5), 128u);
  }
  EXPECT_EQ(f.calls_to(kLoadJoint)[0].arg(3), 0x80720000u);
  EXPECT_EQ(f.calls_to(kLoadJoint)[1].arg(3), 0x80730000u);
  const auto attach = f.calls_to(kAttach);
  EXPECT_EQ(attach[0].arg(3), kGObj);
  EXPECT_EQ(attach[0].arg(4), 0x9Cu);
  EXPECT_EQ(attach[0].arg(5), kRoot);
  EXPECT_EQ(attach[1].arg(3), kCursorGObj);
  EXPECT_EQ(attach[1].arg(4), 0x9Cu);
  EXPECT_EQ(attach[1].arg(5), kCursorJoint);
  const auto link = f.calls_to(kLink);
  EXPECT_EQ(link[0].arg(3), kGObj);
  EXPECT_EQ(link[0].arg(4), kJObjCallback);
  EXPECT_EQ(link[0].arg(5), 6u);
  EXPECT_EQ(link[0].arg(6), 128u);
  EXPECT_EQ(link[1].arg(3), kCursorGObj);
  EXPECT_EQ(link[1].arg(5), 4u);
  EXPECT_EQ(link[1].arg(6), 128u);
  const auto anims = f.calls_to(kAddAnim);
  ASSERT_EQ(anims.size(), 1u);
  EXPECT_EQ(anims[0].arg(3), kRoot);
  EXPECT_EQ(anims[0].arg(4), 0x80720010u);
  EXPECT_EQ(anims[0].arg(5), 0x80720020u);
  EXPECT_EQ(anims[0].arg(6), 0x80720030u);
  const auto req = f.calls_to(kReqAnim);
  ASSERT_EQ(req.size(), 2u);
  EXPECT_EQ(req[0].arg(3), kRoot);
  // Float registers hold doubles, so the expected value is the single-precision constant widened;
  // a plain 0.37 would differ from it.
  EXPECT_EQ(req[0].farg(1), f64(0.37f));
  EXPECT_EQ(req[1].arg(3), joint(1));
  EXPECT_EQ(req[1].farg(1), 59.5);
  EXPECT_EQ(f.calls_to(kAnim)[0].arg(3), joint(1));
  EXPECT_EQ(f.calls_to(kAlloc)[0].arg(3), 80u);
  const auto data = f.calls_to(kUserData)[0];
  EXPECT_EQ(data.arg(3), kGObj);
  EXPECT_EQ(data.arg(4), 0u);
  EXPECT_EQ(data.arg(5), kFree);
  EXPECT_EQ(data.arg(6), kData);
  const auto finds = f.calls_to(kFindJoint);
  ASSERT_EQ(finds.size(), 13u);
  for (u32 i = 0; i < 13; ++i) {
    EXPECT_EQ(finds[i].arg(3), kRoot);
    EXPECT_EQ(finds[i].arg(4), kData + 8 + 4 * i);
    EXPECT_EQ(finds[i].arg(5), i);
    // All ones is the -1 that ends the variable argument list after the single index.
    EXPECT_EQ(finds[i].arg(6), 0xFFFFFFFFu);
    EXPECT_FALSE(finds[i].float_args());
  }
  const auto procs = f.calls_to(kSetupProc);
  ASSERT_EQ(procs.size(), 2u);
  EXPECT_EQ(procs[0].arg(3), kGObj);
  EXPECT_EQ(procs[0].arg(4), kOnFrame);
  EXPECT_EQ(procs[0].arg(5), 0u);
  EXPECT_EQ(procs[1].arg(3), kCursorGObj);
  EXPECT_EQ(procs[1].arg(4), kCursorProc);
  EXPECT_EQ(procs[1].arg(5), 0u);
  // Both new processes take the scheduler's pass bits.
  EXPECT_EQ(rt::read8(f.cpu(), kProc + 13), 0xEF);
  EXPECT_EQ(rt::read8(f.cpu(), kCursorProcRecord + 13), 0x2F);
  // Each repeated callee from its own site, in step order.
  for (const u32 callee : {kCreate, kLoadJoint, kAttach, kLink, kReqAnim, kSetupProc, kNameCount})
    EXPECT_EQ(offsets(callee), sites(callee, {0, 1})) << std::hex << callee;
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  // Only the start and the end of the sequence are pinned. The calls between them, such as the
  // joint loop, are checked through their arguments and sites above.
  const std::vector<u32> head = {kCreate, kLoadJoint, kAttach, kLink, kAddAnim, kReqAnim, kAlloc};
  EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + 7), head);
  const std::vector<u32> tail = {kReqAnim, kAnim, kCreate, kLoadJoint, kAttach, kLink, kSetupProc, kNameCount,
                                 kSetFlags,  kSetFlags,  kSetFlags,  kSetFlags,  kClearGrid, kValues, kNameHeaders};
  EXPECT_EQ(std::vector<u32>(order.end() - u32(tail.size()), order.end()), tail);
}

TEST_F(GridScreen, AllocationFailureReportsAndAsserts) {
  f.stub(kAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // On PowerPC a condition register bit tells a variadic callee whether float arguments were
  // passed. Starting with all bits set means the report call has to clear it to pass the
  // float_args check.
  f.cpu().regs.cr = 0xFFFFFFFF;
  f.cpu().regs.gpr[3] = 0;
  f.clear_calls();
  EXPECT_THROW(f.call(kCreateScreen), Stopped);
  // The exception left the guest function before its epilogue, so the stack pointer still points
  // into its frame and is put back by hand.
  f.cpu().regs.gpr[1] = testing::kStackTop;
  const auto report = f.calls_to(kReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803EE798u);
  EXPECT_FALSE(report[0].float_args());
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x803EE7B0u);
  EXPECT_EQ(asserts[0].arg(4), 2318u);
  EXPECT_EQ(asserts[0].arg(5), 0x803EE7BCu);
  EXPECT_EQ(f.calls().back().target, kAssert);
}

// Both modes share the same limits: the column arrows show from 8 entries and the row arrows from
// 11, hence the cases at 7, 8, 10 and 11. The count of the other mode must have no effect, as with
// 7 names and 25 fighters, where everything stays hidden.
TEST_F(GridScreen, ModeArrowsAndViewByEntryCount) {
  struct Case {
    u32 names, fighters;
    u8 rules_mode;
    bool names_mode;
    u32 r6;
    bool columns_shown, rows_shown;
  } cases[] = {
      {0, 7, 1, false, 0, false, false},  {0, 8, 0, false, 0, true, false},  {3, 10, 0, false, 0, true, false},
      {3, 11, 0, false, 0, true, true},   {7, 25, 1, true, 1, false, false}, {8, 2, 1, true, 1, true, false},
      {10, 2, 1, true, 1, true, false},   {11, 2, 1, true, 1, true, true},
      {11, 2, 2, true, 0, true, true},  // a saved mode of 2: names, but not "mode == 1"
  };
  for (const Case& c : cases) {
    names = c.names;
    fighters = c.fighters;
    // The count's stand-in moves the view, so the split into row and column shows.
    f.stub(kNameCount, [this](rt::Cpu& cpu) {
      // The build has zeroed both views by the time it counts, so nonzero values have to be
      // planted from inside the stub. Each view gets different bytes: a build that used the wrong
      // view would pass 4 and 7 where 3 and 5 are expected.
      rt::write16(cpu, kData + 0x3E, 0x0704);
      cpu.regs.gpr[3] = names;
    });
    f.stub(kCountUnlocked, [this](rt::Cpu& cpu) {
      rt::write16(cpu, kData + 0x3C, 0x0503);
      cpu.regs.gpr[3] = fighters;
    });
    build(0, c.rules_mode);
    const std::string what = fmt::format("{} names, {} fighters, saved mode {}", c.names, c.fighters, c.rules_mode);
    EXPECT_EQ(rt::read8(f.cpu(), kData + 0x44), c.names == 0 ? 0 : c.rules_mode) << what;
    // The names mode must not count fighters at all; the fighters mode does so once and uses the
    // result for both arrow pairs.
    EXPECT_EQ(f.calls_to(kCountUnlocked).size(), c.names_mode ? 0u : 1u) << what;
    std::vector<u32> cleared, set;
    for (const auto& s : f.calls_to(kClearFlags)) {
      cleared.push_back(s.arg(3));
      EXPECT_EQ(s.arg(4), 16u);
    }
    for (const auto& s : f.calls_to(kSetFlags)) {
      set.push_back(s.arg(3));
      EXPECT_EQ(s.arg(4), 16u);
    }
    // Clearing flag 16 shows a joint and setting it hides it. Columns are added before rows
    // because the code handles them in that order, so with 11 names the cleared joints are 5, 6,
    // 4, 3 from sites 0 to 3.
    std::vector<u32> want_cleared, want_set, want_cleared_sites, want_set_sites;
    (c.columns_shown ? want_cleared : want_set).insert((c.columns_shown ? want_cleared : want_set).end(),
                                                       {joint(5), joint(6)});
    (c.columns_shown ? want_cleared_sites : want_set_sites).insert(
        (c.columns_shown ? want_cleared_sites : want_set_sites).end(), {0, 1});
    (c.rows_shown ? want_cleared : want_set).insert((c.rows_shown ? want_cleared : want_set).end(),
                                                    {joint(4), joint(3)});
    (c.rows_shown ? want_cleared_sites : want_set_sites).insert(
        (c.rows_shown ? want_cleared_sites : want_set_sites).end(), {2, 3});
    EXPECT_EQ(cleared, want_cleared) << what;
    EXPECT_EQ(set, want_set) << what;
    EXPECT_EQ(offsets(kClearFlags), sites(kClearFlags, want_cleared_sites)) << what;
    EXPECT_EQ(offsets(kSetFlags), sites(kSetFlags, want_set_sites)) << what;
    // The view of the mode: low byte the row start, high byte the column start.
    const u32 row = c.names_mode ? 4 : 3, column = c.names_mode ? 7 : 5;
    ASSERT_EQ(f.calls_to(kClearGrid).size(), 1u);
    EXPECT_EQ(f.calls_to(kClearGrid)[0].arg(3), kGObj);
    const auto values = f.calls_to(kValues);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].arg(3), kGObj);
    EXPECT_EQ(values[0].arg(4), row) << what;
    EXPECT_EQ(values[0].arg(5), column) << what;
    EXPECT_EQ(values[0].arg(6), c.r6) << what;
    const auto headers = f.calls_to(c.names_mode ? kNameHeaders : kFighterHeaders);
    ASSERT_EQ(headers.size(), 1u) << what;
    EXPECT_TRUE(f.calls_to(c.names_mode ? kFighterHeaders : kNameHeaders).empty()) << what;
    EXPECT_EQ(headers[0].arg(3), kGObj);
    EXPECT_EQ(headers[0].arg(4), row);
    EXPECT_EQ(headers[0].arg(5), column);
  }
}

TEST_F(GridScreen, IntroBuildStopsAfterTheFrameProcess) {
  names = 3;
  build(0x201, 1);  // the intro flag's low byte
  EXPECT_EQ(rt::read8(f.cpu(), kData + 4), 1);
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.back(), kSetupProc);
  // One object and one animation request mean that the cursor and the second request, both present
  // in a build without intro, were skipped.
  EXPECT_EQ(f.calls_to(kCreate).size(), 1u);
  EXPECT_EQ(f.calls_to(kReqAnim).size(), 1u);
  EXPECT_TRUE(f.calls_to(kValues).empty());
  EXPECT_EQ(rt::read8(f.cpu(), kProc + 13), 0xEF);
}

// The archive list of the entry: out address and symbol name per pair.
const std::array<std::pair<u32, u32>, 26> kSections = {{
    {0x804A0824, 0x803EE7C8}, {0x804A0828, 0x803EE7E0}, {0x804A082C, 0x803EE7FC}, {0x804A0830, 0x803EE81C},
    {0x804A0814, 0x803EE840}, {0x804A0804, 0x803EE85C}, {0x804A0808, 0x803EE874}, {0x804A080C, 0x803EE890},
    {0x804A0810, 0x803EE8B0}, {0x804A07F4, 0x803EE8D4}, {0x804A07F8, 0x803EE8EC}, {0x804A07FC, 0x803EE908},
    {0x804A0800, 0x803EE928}, {0x804A07E4, 0x803EE948}, {0x804A07E8, 0x803EE960}, {0x804A07EC, 0x803EE97C},
    {0x804A07F0, 0x803EE99C}, {0x804A0834, 0x803EE9C0}, {0x804A0838, 0x803EE9D8}, {0x804A083C, 0x803EE9F4},
    {0x804A0840, 0x803EEA14}, {0x804A0844, 0x803EEA38}, {0x804A0848, 0x803EEA50}, {0x804A084C, 0x803EEA6C},
    {0x804A0850, 0x803EEA8C}, {0x804A0854, 0x803EEAB0},
}};

struct GridEntry : ::testing::Test {
  testing::PortFixture f;
  GridEntry() {
    f.register_unit("vantor/mn/mndiagram");
    stub_and_plant(f, kInit, {kLoadSections, kSortFighters, kSortNames, kCreateScreen, kCreate, kSetupProc});
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kSetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProc; });
    f.set_u32(kArchive, 0x80900000);
    // The low two bits are 1 here, so the process byte seeded with 0xC3 ends as 0xD3.
    f.set_u32(kPhase, 0x12345675);
  }
  // Seeds the menu state with values that all differ from what the entry writes, and r14 to r31
  // with a distinct word each, so a swapped or unsaved register is noticed. For r14 the word is
  // 0x0E0E0E0E.
  mem::WriteLog enter(u32 load, u32 intro) {
    f.set_u8(kMenuState, 0x9B);
    f.set_u8(kMenuState + 1, 0x11);
    f.set_u16(kMenuState + 2, 0x8281);
    f.set_u8(kMenuState + 0x10, 9);
    f.set_u8(kProc + 13, 0xC3);
    for (u32 r = 14; r < 32; ++r) f.cpu().regs.gpr[r] = 0x0E0E0000 + 0x101 * r;
    f.cpu().regs.gpr[3] = load;
    f.cpu().regs.gpr[4] = intro;
    f.clear_calls();
    return f.call(kInit);
  }
};

TEST_F(GridEntry, MenuStateThenArchiveSortsScreenAndInput) {
  const auto log = enter(0x301, 0x201);
  std::vector<std::string> menu;
  for (const auto& w : log)
    if (w.addr >= kMenuState && w.addr < kMenuState + 24) {
      std::string bytes;
      for (const u8 b : w.data) bytes += fmt::format("{:02X}", b);
      menu.push_back(fmt::format("+{:02X}: {}", w.addr - kMenuState, bytes));
    }
  // The old menu byte 9B must be copied to +01 before +00 is overwritten with 1E; in the reverse
  // order both bytes would end as 1E.
  EXPECT_EQ(menu, (std::vector<std::string>{"+01: 9B", "+00: 1E", "+10: 00", "+02: 0000"}));
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kLoadSections, kSortFighters, kSortNames, kCreateScreen, kCreate, kSetupProc}));

  // The list: the archive, seven words in r4..r10, the rest from frame + 8.
  const auto load = f.calls_to(kLoadSections)[0];
  std::vector<u32> list;
  for (const auto& [out, symbol] : kSections) list.insert(list.end(), {out, symbol});
  // The zero ends the list: 26 pairs and this word make 53. Seven travel in registers, and the
  // other 46 fill frame + 8 to frame + 188.
  list.push_back(0);
  EXPECT_EQ(load.arg(3), 0x80900000u);
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(load.arg(4 + i), list[i]) << i;
  // The frame is read after the return. That works because the stubs write nothing there, so its
  // contents are still in memory below the restored stack pointer.
  const u32 frame = testing::kStackTop - 296;
  EXPECT_EQ(load.sp, frame);
  EXPECT_FALSE(load.float_args());
  for (u32 i = 7; i < list.size(); ++i) EXPECT_EQ(rt::read32(f.cpu(), frame + 8 + 4 * (i - 7)), list[i]) << i;
  EXPECT_EQ(rt::read32(f.cpu(), frame + 188), 0u);
  // The four parked words, the intro byte, the saved registers and LR.
  EXPECT_EQ(rt::read32(f.cpu(), frame + 204), 0x803EE99Cu);
  EXPECT_EQ(rt::read32(f.cpu(), frame + 208), 0x804A0834u);
  EXPECT_EQ(rt::read32(f.cpu(), frame + 212), 0x803EE9C0u);
  EXPECT_EQ(rt::read32(f.cpu(), frame + 216), 0x803EE9D8u);
  EXPECT_EQ(rt::read8(f.cpu(), frame + 200), 1);
  // Eighteen registers from frame + 224 take 72 bytes and end exactly at the frame size of 296.
  for (u32 r = 14; r < 32; ++r) {
    EXPECT_EQ(rt::read32(f.cpu(), frame + 224 + 4 * (r - 14)), 0x0E0E0000 + 0x101 * r) << r;
    EXPECT_EQ(f.cpu().regs.gpr[r], 0x0E0E0000 + 0x101 * r) << r;
  }
  EXPECT_EQ(rt::read32(f.cpu(), frame), testing::kStackTop);
  EXPECT_EQ(rt::read32(f.cpu(), testing::kStackTop + 4), testing::kReturnAddress);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);

  EXPECT_EQ(f.calls_to(kCreateScreen)[0].arg(3), 1u);
  const auto create = f.calls_to(kCreate)[0];
  EXPECT_EQ(create.arg(3), 0u);
  EXPECT_EQ(create.arg(4), 1u);
  EXPECT_EQ(create.arg(5), 128u);
  const auto proc = f.calls_to(kSetupProc)[0];
  EXPECT_EQ(proc.arg(3), kGObj);
  EXPECT_EQ(proc.arg(4), kInputProc);
  EXPECT_EQ(proc.arg(5), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kProc + 13), 0xD3);  // pass bits 1 from the scheduler's word
}

TEST_F(GridEntry, NoLoadWhenTheLowByteIsZero) {
  // Both arguments are nonzero as words but zero in the low byte, so the archive load is skipped
  // and the screen is built without intro, while the menu state is still updated.
  enter(0x100, 0x300);
  EXPECT_TRUE(f.calls_to(kLoadSections).empty());
  EXPECT_EQ(f.calls_to(kCreateScreen)[0].arg(3), 0u);
  EXPECT_EQ(f.calls().front().target, kSortFighters);
  EXPECT_EQ(rt::read8(f.cpu(), kMenuState), 30);
  EXPECT_EQ(rt::read8(f.cpu(), kMenuState + 1), 0x9B);
  for (u32 r = 14; r < 32; ++r) EXPECT_EQ(f.cpu().regs.gpr[r], 0x0E0E0000 + 0x101 * r) << r;
}

// The grid functions that save registers: the caller's values in their
// slots and back in the registers at return, LR in the caller's frame.
struct GridSavedRegisters : ::testing::Test {
  testing::PortFixture f;
  GridSavedRegisters() {
    f.register_unit("vantor/mn/mndiagram");
    // Refresh and Walk are called without a build, so the object needs its record pointer
    // beforehand.
    f.set_u32(kGObj + 0x2C, kData);
    for (u32 r = 14; r < 32; ++r) f.cpu().regs.gpr[r] = saved(r);
  }
  static u32 saved(u32 r) { return 0x0E0E0000 + 0x101 * r; }
  void call(u32 fn, std::vector<u32> args) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(fn);
  }
  // Slots run upwards from frame + offset, starting with register first and ending with r31. All
  // of r14 to r31 are compared afterwards, including those without a slot, which the function must
  // then leave untouched. The back chain at the frame's start has to point to the caller's stack
  // pointer.
  void expect_saved(u32 frame, u32 offset, u32 first) {
    for (u32 r = first; r < 32; ++r) EXPECT_EQ(rt::read32(f.cpu(), frame + offset + 4 * (r - first)), saved(r)) << r;
    for (u32 r = 14; r < 32; ++r) EXPECT_EQ(f.cpu().regs.gpr[r], saved(r)) << r;
    EXPECT_EQ(rt::read32(f.cpu(), frame), testing::kStackTop);
    EXPECT_EQ(rt::read32(f.cpu(), testing::kStackTop + 4), testing::kReturnAddress);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
};

TEST_F(GridSavedRegisters, Refresh) {
  stub_and_plant(f, kRefresh, {kClearGrid, kValues, kNameHeaders, kFighterHeaders});
  call(kRefresh, {kGObj, 1, 2});
  // Four registers, r28 to r31, from +24 to the frame's end at 40.
  expect_saved(testing::kStackTop - 40, 24, 28);
}

TEST_F(GridSavedRegisters, Walk) {
  stub_and_plant_copies(f, kValues, {{kUnlocked, 9}, {0x8023754C, 6}, {kNameCount, 3}, {0x8015CC64, 3},
                                     {0x8015CC9C, 3}, {0x80241E78, 3}});
  f.stub(kUnlocked, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });  // no entry: counts only
  call(kValues, {kGObj, 0, 0, 0x100});
  // The full walk of 17 by 25 entries, 425 calls, so the registers are checked after both loops
  // have run to their end.
  EXPECT_EQ(f.calls_to(kUnlocked).size(), 17u * 25);
  // Seventeen registers, r15 to r31: 92 + 17 * 4 = 160, the frame size.
  expect_saved(testing::kStackTop - 160, 92, 15);
}

TEST_F(GridSavedRegisters, Screen) {
  stub_and_plant_copies(f, kCreateScreen, kScreenSites.callees);
  // The record must be nonzero, or the build would take the allocation failure path to the assert
  // and never reach its epilogue.
  f.stub(kAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kData; });
  f.stub(kRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRulesRecord; });
  f.stub(kSetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProc; });
  // Both objects may share one address here, and both processes likewise, because only the
  // registers and the frame are checked.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  f.stub(kUserData, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
  call(kCreateScreen, {0});
  expect_saved(testing::kStackTop - 72, 44, 25);
}

}  // namespace
}  // namespace korv::game::mn_diagram_grid_screen_test
