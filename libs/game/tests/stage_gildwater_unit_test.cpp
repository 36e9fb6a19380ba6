// The gildwater stage's set-up, map-object creation, start routine, trivial
// callbacks, the path object's render callback and on-init, and the plain,
// layered, copy and chain objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_gildwater_fixture.h"

namespace korv::game::stage_gildwater_fixture {
namespace stage_gildwater_unit_test {
namespace {

using stage_stores::byte_store;
using stage_stores::outside_stack;
using stage_stores::word_store;

// Runs the stage's set-up, object creation and small callbacks by guest address and compares
// return values, stores outside the stack and recorded calls with their arguments. Switches in the
// fixture, such as creation_fails, missing_parts, archive and pauses, steer what the called
// routines answer. Where a target is called from several places, a planted list of call sites lets
// a test name the site by its return address. Loops clear the recorded calls before each case, so
// checks after a loop see the last run.
const std::vector<u32> kSetUpCalls = {kParam,     kCreate, kHide,    kCreate,   kCreate,   kCreate,   kCreate,
                                      kCreate,    kCreate, kCreate,  kCamLimits, kBlast,   kPathStep, kUpdateColl,
                                      kCollKeep,  kUpdateColl, kCollKeep, kUpdateColl, kCollKeep, kJointOff};
// Nine call sites produce fifteen calls, because the last kPart and kSlot form a loop over four
// joints.
const std::vector<u32> kChainCalls = {kInitColl, kAnim, kAnimWalk, kArchive, kPublic, kPart, kChainSet, kPart, kSlot};
// The first kPart is the loop over joints 4 to 7. The next three fetch joints 3, 2 and 1, each
// followed by its own null assert; the first assert after those is a second check of joint 1.
const std::vector<u32> kPathInitCalls = {kPart,   kPart,   kAssert, kPart, kAssert,
                                         kPart,   kAssert, kAssert, kAssert, kAnim, kAnimWalk};

using GildwaterUnit = GildwaterStage;

// A failed creation returns null and reports it instead of stopping, with no further calls after
// the report.
TEST_F(GildwaterUnit, CreationReportsAMissingObjectWithFileLineAndIndex) {
  creation_fails = true;
  run(kCreate, {6});
  EXPECT_EQ(r3(), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kOsReport}));
  EXPECT_EQ(f.calls_to(kStageGObj).at(0).arg(3), 6u);
  const auto r = f.calls_to(kOsReport).at(0);
  EXPECT_EQ(r.arg(3), kCreateReport);
  EXPECT_EQ(r.arg(4), kUnitFile);
  EXPECT_EQ(r.arg(5), 290u);
  EXPECT_EQ(r.arg(6), 6u);
  // The report takes variable arguments, and on PowerPC the caller of such a function also tells
  // it whether float registers carry any. Here none do.
  EXPECT_FALSE(r.float_args());
}

TEST_F(GildwaterUnit, CreationWithAnEmptyEntryOnlyClearsAndLinks) {
  // The three patterns tell a cleared word from an untouched one: 0x08 and 0x0C must become zero,
  // and 0x1C must keep its value because the entry offers none.
  f.set_u32(ground(10) + 0x08, 0x11111111);
  f.set_u32(ground(10) + 0x0C, 0x22222222);
  f.set_u32(ground(10) + 0x1C, 0x33333333);
  const auto stores = outside_stack(run(kCreate, {2}));
  EXPECT_EQ(r3(), gobj(10));
  EXPECT_EQ(stores, (std::vector<std::string>{word_store(ground(10) + 0x08, 0), word_store(ground(10) + 0x0C, 0)}));
  EXPECT_EQ(word(ground(10) + 0x1C), 0x33333333u);
  EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kGxLink}));
  const auto link = f.calls_to(kGxLink).at(0);
  EXPECT_EQ(link.arg(3), gobj(10));
  EXPECT_EQ(link.arg(4), kDisplay);
  EXPECT_EQ(link.arg(5), 3u);
  EXPECT_EQ(link.arg(6), 0u);
}

TEST_F(GildwaterUnit, CreationRunsTheEntrysCallbacksAsItReadsThem) {
  constexpr u32 kInitFn = 0x80680100;
  // Entries are five words, 20 bytes each, so index 6 starts 120 bytes into the table.
  const u32 entry = kCallbacks + 20 * 6;
  // The low two bits of a branch target are ignored on this CPU, so 0x80680102 still has to arrive
  // at 0x80680100.
  f.set_u32(entry + 0x00, kInitFn | 2);
  f.set_u32(entry + 0x04, 0x80690004);
  f.set_u32(entry + 0x08, 0x80690000);
  f.set_u32(entry + 0x0C, 0x806A1000);
  f.set_u32(entry + 0x10, 0x806A2000);
  // The on-init callback changes the entry's word at 0x08 while creation is under way. The process
  // must be set up with the new 0x806C0000, which shows that creation reads that word after the
  // callback returns, not before.
  f.stub(kInitFn, [entry](rt::Cpu& c) { rt::write32(c, entry + 0x08, 0x806C0000); });
  run(kCreate, {6});
  EXPECT_EQ(r3(), gobj(10));
  EXPECT_EQ(word(ground(10) + 0x1C), 0x806A1000u);
  // The words at 0x04 and 0x10 also hold nonzero values, yet creation calls neither of them.
  EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kGxLink, kInitFn, kSetupProc}));
  EXPECT_EQ(f.calls_to(kInitFn).at(0).arg(3), gobj(10));
  EXPECT_EQ(f.calls_to(kInitFn).at(0).lr, kCreate + 16);
  const auto proc = f.calls_to(kSetupProc).at(0);
  EXPECT_EQ(proc.arg(3), gobj(10));
  EXPECT_EQ(proc.arg(4), 0x806C0000u);
  EXPECT_EQ(proc.arg(5), 4u);
}

TEST_F(GildwaterUnit, SetUpCreatesGuideAndFollowerFirstAndRunsTheFollowersStepOnce) {
  // Objects are numbered by order of creation: the first is gobj(10), the second gobj(11). With
  // the indices 3, 3, 0, 2, 5, 1, 6, 4 this makes gobj(15), gobj(16) and gobj(17) the objects for
  // 1, 6 and 4.
  f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = gobj(10 + created++); });
  f.stub(kPathStep);
  plant_calls(f, kSetUp, kSetUpCalls);
  f.set_u8(ground(10) + 0xC4, 0x35);
  f.set_u8(ground(11) + 0xC4, 0x35);
  // The values cover both bits set and clear: 0x07 gives 0x0B and 0x00 gives 0x08, so bit 0x08
  // goes on, bit 0x04 goes off and the rest stays.
  for (const u8 before : {u8(0x07), u8(0xFF), u8(0x00), u8(0xF3)}) {
    f.clear_calls();
    created = 0;
    f.set_u8(kStageFlags, before);
    // Cleared before each run, so the parameter address found later must have been stored by the
    // last run.
    f.set_u32(kParamGlobal, 0);
    run(kSetUp);
    EXPECT_EQ(byte(kStageFlags), u8((before | 0x08) & ~0x04)) << int(before);
  }
  EXPECT_EQ(word(kParamGlobal), kParams);
  // Set-up has no loop or skipped call here, so the calls of one run match the list of sites
  // exactly.
  EXPECT_EQ(targets(), kSetUpCalls);
  EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{3, 3, 0, 2, 5, 1, 6, 4}));
  std::vector<u32> create_sites;
  for (u32 k = 0; k < 8; ++k) create_sites.push_back(site(kSetUpCalls, kCreate, k));
  EXPECT_EQ(offsets(kSetUp, kCreate), create_sites);
  // Both objects start with 0x35. The first gets the top bit, 0xB5, while the second keeps its
  // byte and receives the first one's address at 0xEC instead.
  EXPECT_EQ(byte(ground(10) + 0xC4), 0xB5);
  EXPECT_EQ(byte(ground(11) + 0xC4), 0x35);
  EXPECT_EQ(word(ground(11) + 0xEC), gobj(10));
  EXPECT_EQ(args_of(kHide, 3), (std::vector<u32>{root(10)}));
  EXPECT_EQ(args_of(kHide, 4), (std::vector<u32>{0x10}));
  EXPECT_EQ(args_of(kPathStep, 3), (std::vector<u32>{gobj(11)}));
  // Each of the last three objects is updated and then kept before the next one is handled, and
  // the arguments are the object for one call and its index for the other.
  EXPECT_EQ(args_of(kUpdateColl, 3), (std::vector<u32>{gobj(15), gobj(16), gobj(17)}));
  EXPECT_EQ(args_of(kCollKeep, 3), (std::vector<u32>{1, 6, 4}));
  EXPECT_EQ(offsets(kSetUp, kUpdateColl),
            (std::vector<u32>{site(kSetUpCalls, kUpdateColl, 0), site(kSetUpCalls, kUpdateColl, 1),
                              site(kSetUpCalls, kUpdateColl, 2)}));
  EXPECT_EQ(args_of(kJointOff, 3), (std::vector<u32>{11}));
}

TEST_F(GildwaterUnit, StartRunsTheEnemyGeneratorWithZero) {
  // A stale value in r3 proves that the routine sets the zero argument itself.
  f.cpu().regs.gpr[3] = 0x55;
  run(kStart);
  EXPECT_EQ(args_of(kGenerator, 3), (std::vector<u32>{0}));
}

TEST_F(GildwaterUnit, TrivialCallbacksTouchOnlyTheirResult) {
  struct Case {
    u32 addr;
    int result;  // -1: none
  };
  const Case cases[] = {{0x801FF164, -1}, {0x801FF298, -1}, {0x801FF3E8, -1}, {0x801FF3EC, -1}, {0x801FF43C, -1},
                        {0x801FF440, -1}, {0x801FF738, -1}, {0x801FF79C, -1}, {0x801FF7A0, -1}, {0x801FF920, -1},
                        {0x80200070, -1}, {0x8020045C, -1}, {0x801FF2C0, 0},  {0x801FF3E0, 0},  {0x801FF434, 0},
                        {0x801FF6CC, 0},  {0x801FF794, 0},  {0x801FF8DC, 0},  {0x801FFAD4, 0},  {0x8020014C, 0},
                        {0x80201C50, 0},  {0x80201C58, 1}};
  for (const Case& c : cases) {
    rt::Cpu& cpu = f.cpu();
    // Every register gets its own value, so a routine that returns nothing must leave even r3
    // alone, and a move between registers would show up too.
    for (u32 r = 3; r <= 12; ++r) cpu.regs.gpr[r] = 0xB0000000 + r;
    const u32 sp = cpu.regs.gpr[1];
    EXPECT_TRUE(run(c.addr).empty()) << std::hex << c.addr;
    EXPECT_EQ(cpu.regs.gpr[3], c.result < 0 ? 0xB0000003u : u32(c.result)) << std::hex << c.addr;
    for (u32 r = 4; r <= 12; ++r) EXPECT_EQ(cpu.regs.gpr[r], 0xB0000000 + r) << std::hex << c.addr;
    EXPECT_EQ(cpu.regs.gpr[1], sp);
  }
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(GildwaterUnit, RenderCallbackAsksEveryPauseAndDrawsOnlyWhenNoneHolds) {
  struct Case {
    u32 p1, p2, cam;
  };
  // Each question is answered yes on its own and then all together. 0x100 has an empty low byte
  // and 0x80000000 is negative, so the answers have to be tested as whole words against zero.
  const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {0x100, 0, 0}, {0, 0, 0x80000000}};
  for (const Case& c : cases) {
    f.clear_calls();
    pauses[0] = c.p1;
    pauses[1] = c.p2;
    pauses[2] = c.cam;
    run(kRender, {gobj(3), 0x80000002});
    SCOPED_TRACE(::testing::PrintToString(c.p1) + " " + ::testing::PrintToString(c.p2) + " " +
                 ::testing::PrintToString(c.cam));
    const bool draws = c.p1 == 0 && c.p2 == 0 && c.cam == 0;
    // All three questions are asked even when the first one already says paused, so the callback
    // must not stop early. The pass number goes on to the display call unchanged.
    std::vector<u32> expected{kPause, kPause, kCamMode};
    if (draws) expected.push_back(kDisplay);
    EXPECT_EQ(targets(), expected);
    EXPECT_EQ(args_of(kPause, 3), (std::vector<u32>{1, 2}));
    if (draws) {
      EXPECT_EQ(f.calls_to(kDisplay)[0].arg(3), gobj(3));
      EXPECT_EQ(f.calls_to(kDisplay)[0].arg(4), 0x80000002u);
    }
  }
}

TEST_F(GildwaterUnit, PlainAndLayeredObjectsStartAnimationZero) {
  run(kPlainInit, {gobj(0)});
  EXPECT_EQ(targets(), (std::vector<u32>{kAnim}));
  auto a = f.calls_to(kAnim).at(0);
  EXPECT_EQ(a.arg(3), gobj(0));
  EXPECT_EQ(a.arg(4), map_index(0));
  EXPECT_EQ(a.arg(5), 0u);
  struct Case {
    u8 before, after;
  };
  // The top three bits become 010 and the low five are kept: 0xA5 is 101 00101 and turns into 010
  // 00101, which is 0x45.
  for (const Case& c : {Case{0xFF, 0x5F}, Case{0x00, 0x40}, Case{0x1F, 0x5F}, Case{0xA5, 0x45}}) {
    f.clear_calls();
    f.set_u8(ground(2) + 0x11, c.before);
    run(kLayerInit, {gobj(2)});
    EXPECT_EQ(byte(ground(2) + 0x11), c.after) << int(c.before);
    a = f.calls_to(kAnim).at(0);
    EXPECT_EQ(a.arg(3), gobj(2));
    EXPECT_EQ(a.arg(4), map_index(2));
    EXPECT_EQ(a.arg(5), 0u);
  }
}

TEST_F(GildwaterUnit, CopyObjectHidesItsModelButJoint31) {
  // The missing joint stays missing once inserted, so the normal case has to come first.
  for (const bool missing : {false, true}) {
    f.clear_calls();
    if (missing) missing_parts.insert({5, 31});
    run(kCopyInit, {gobj(5)});
    // The whole model is hidden before joint 31 is shown again; the other order would hide that
    // joint too. A missing joint is handed on as null without a check.
    EXPECT_EQ(targets(), (std::vector<u32>{kAnim, kHide, kPart, kShow}));
    EXPECT_EQ(f.calls_to(kAnim)[0].arg(4), map_index(5));
    EXPECT_EQ(f.calls_to(kHide)[0].arg(3), root(5));
    EXPECT_EQ(f.calls_to(kHide)[0].arg(4), 0x10u);
    EXPECT_EQ(f.calls_to(kPart)[0].arg(3), gobj(5));
    EXPECT_EQ(f.calls_to(kPart)[0].arg(4), 31u);
    EXPECT_EQ(f.calls_to(kShow)[0].arg(3), missing ? 0u : part(5, 31));
    EXPECT_EQ(f.calls_to(kShow)[0].arg(4), 0x10u);
  }
}

struct GildwaterChain : GildwaterStage {
  GildwaterChain() { plant_calls(f, kChainInit, kChainCalls); }
};

TEST_F(GildwaterChain, OnInitSetsUpTheChainFromTheNamedDataAndHandsFourJoints) {
  // The word at the archive address is what the lookup of the named data receives, so the routine
  // has to load through the pointer.
  f.set_u32(archive, 0x80675000);
  f.set_u32(ground(4) + 0xC4, 0x12345678);
  run(kChainInit, {gobj(4)});
  EXPECT_EQ(targets(), (std::vector<u32>{kInitColl, kAnim, kAnimWalk, kArchive, kPublic, kPart, kChainSet, kPart,
                                         kSlot, kPart, kSlot, kPart, kSlot, kPart, kSlot}));
  EXPECT_EQ(f.calls_to(kInitColl)[0].arg(3), root(4));
  EXPECT_EQ(f.calls_to(kInitColl)[0].arg(4), map_index(4));
  const auto walk = f.calls_to(kAnimWalk).at(0);
  EXPECT_EQ(walk.arg(3), root(4));
  EXPECT_EQ(walk.arg(4), 1u);
  EXPECT_EQ(walk.arg(5), 0x77A4u);
  EXPECT_EQ(walk.arg(6), kAObjSetFlags);
  EXPECT_EQ(walk.arg(7), 3u);
  EXPECT_EQ(walk.arg(8), 0x20000000u);
  EXPECT_FALSE(walk.float_args());
  EXPECT_EQ(f.calls_to(kPublic)[0].arg(3), 0x80675000u);
  EXPECT_EQ(f.calls_to(kPublic)[0].arg(4), kChainName);
  EXPECT_EQ(args_of(kPart, 4), (std::vector<u32>{23, 10, 11, 12, 13}));
  const auto set = f.calls_to(kChainSet).at(0);
  EXPECT_EQ(set.arg(3), part(4, 23));
  EXPECT_EQ(set.arg(4), chain_data);
  EXPECT_EQ(set.arg(5), ground(4) + 0xC4);
  // The chain is filled by the called set-up routine, which is handed the address. With that call
  // recorded, on-init itself must leave the word as it was.
  EXPECT_EQ(word(ground(4) + 0xC4), 0x12345678u);
  EXPECT_EQ(args_of(kSlot, 3), (std::vector<u32>{0, 1, 2, 3}));
  EXPECT_EQ(args_of(kSlot, 4), (std::vector<u32>{part(4, 10), part(4, 11), part(4, 12), part(4, 13)}));
  // The four joints from one call site.
  const u32 loop = site(kChainCalls, kPart, 1);
  EXPECT_EQ(offsets(kChainInit, kPart), (std::vector<u32>{site(kChainCalls, kPart, 0), loop, loop, loop, loop}));
}

TEST_F(GildwaterChain, OnInitWithoutChainDataClearsTheChainsFirstWord) {
  struct Case {
    u32 archive, data;
  };
  // The first case has no archive, so the name is not looked up; the second finds an archive but
  // no data. Both leave a zero first word and skip joint 23, and both still hand over joints 10 to
  // 13.
  for (const Case& c : {Case{0, 0x80674000}, Case{0x80673000, 0}}) {
    f.clear_calls();
    archive = c.archive;
    chain_data = c.data;
    f.set_u32(ground(4) + 0xC4, 0x12345678);
    run(kChainInit, {gobj(4)});
    EXPECT_EQ(word(ground(4) + 0xC4), 0u) << c.archive;
    EXPECT_TRUE(f.calls_to(kChainSet).empty());
    EXPECT_EQ(f.calls_to(kPublic).size(), c.archive ? 1u : 0u);
    EXPECT_EQ(args_of(kPart, 4), (std::vector<u32>{10, 11, 12, 13}));
  }
}

TEST_F(GildwaterChain, OnInitSkipsTheMissingJointsOf10To13) {
  missing_parts = {{4, 11}, {4, 13}};
  run(kChainInit, {gobj(4)});
  // A slot number follows the joint, not the count of joints found: with 11 missing, joint 12
  // still goes to slot 2.
  EXPECT_EQ(args_of(kSlot, 3), (std::vector<u32>{0, 2}));
  EXPECT_EQ(args_of(kSlot, 4), (std::vector<u32>{part(4, 10), part(4, 12)}));
}

TEST_F(GildwaterChain, PerFrameStepsTheChainAndTheCollision) {
  // The chain step is called even when the first word is zero, so the per-frame routine leaves the
  // case of an empty chain to it.
  for (const u32 first : {0u, 0x80676000u}) {
    f.clear_calls();
    f.set_u32(ground(4) + 0xC4, first);
    run(kChainFrame, {gobj(4)});
    EXPECT_EQ(targets(), (std::vector<u32>{kChainStep, kUpdateColl}));
    EXPECT_EQ(f.calls_to(kChainStep)[0].arg(3), ground(4) + 0xC4);
    EXPECT_EQ(f.calls_to(kUpdateColl)[0].arg(3), gobj(4));
  }
}

struct GildwaterPathInit : GildwaterStage {
  GildwaterPathInit() {
    plant_calls(f, kPathInit, kPathInitCalls);
    // Distinct values in joint 1's translation make a swapped or skipped component visible in the
    // copy at 0xC8.
    f.set_f32(part(3, 1) + 0x38, 1.5f);
    f.set_f32(part(3, 1) + 0x3C, -2.5f);
    f.set_f32(part(3, 1) + 0x40, 0.125f);
  }
};

TEST_F(GildwaterPathInit, OnInitKeepsItsJointsAndRestTranslationAndInstallsTheRenderCallback) {
  const u32 gp = ground(3);
  // On-init clears the top bit, 0xFF to 0x7F. Set-up sets it on the first path object after
  // creating it, so doing that earlier would lose the bit.
  f.set_u8(gp + 0xC4, 0xFF);
  const auto stores = outside_stack(run(kPathInit, {gobj(3)}));
  EXPECT_EQ(args_of(kPart, 4), (std::vector<u32>{4, 5, 6, 7, 3, 2, 1}));
  const u32 loop = site(kPathInitCalls, kPart, 0);
  EXPECT_EQ(offsets(kPathInit, kPart), (std::vector<u32>{loop, loop, loop, loop, site(kPathInitCalls, kPart, 1),
                                                        site(kPathInitCalls, kPart, 2), site(kPathInitCalls, kPart, 3)}));
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(word(gp + 0xFC + 4 * i), part(3, 4 + i));
  EXPECT_EQ(word(gp + 0xF0), part(3, 3));
  EXPECT_EQ(word(gp + 0xF4), part(3, 2));
  EXPECT_EQ(word(gp + 0xF8), part(3, 1));
  EXPECT_EQ(single(gp + 0xC8), 1.5f);
  EXPECT_EQ(single(gp + 0xCC), -2.5f);
  EXPECT_EQ(single(gp + 0xD0), 0.125f);
  // The next check takes the last eight stores, and with fewer than eight the iterator would point
  // before the start.
  ASSERT_GE(stores.size(), 8u);
  // Both vectors are zeroed from their last component to their first, then the flag byte is
  // written. The render callback goes last, into the object itself rather than its ground data.
  EXPECT_EQ((std::vector<std::string>(stores.end() - 8, stores.end())),
            (std::vector<std::string>{word_store(gp + 0xDC, 0), word_store(gp + 0xD8, 0), word_store(gp + 0xD4, 0),
                                      word_store(gp + 0xE8, 0), word_store(gp + 0xE4, 0), word_store(gp + 0xE0, 0),
                                      byte_store(gp + 0xC4, 0x7F), word_store(gobj(3) + 0x1C, kRender)}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), map_index(3));
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), 0u);
  const auto walk = f.calls_to(kAnimWalk).at(0);
  EXPECT_EQ(walk.arg(3), root(3));
  EXPECT_EQ(walk.arg(4), 1u);
  EXPECT_EQ(walk.arg(5), 0x77A4u);
  EXPECT_EQ(walk.arg(6), kAObjSetFlags);
  EXPECT_EQ(walk.arg(7), 3u);
  EXPECT_EQ(walk.arg(8), 0x20000000u);
  EXPECT_FALSE(walk.float_args());
}

TEST_F(GildwaterPathInit, OnInitAssertsOnAMissingJoint) {
  struct Case {
    u32 joint, line, text, file, assert_site;
  };
  const Case cases[] = {{3, 688, 0x803E4F5C, kUnitFile, 0},
                        {2, 690, 0x803E4F74, kUnitFile, 1},
                        {1, 692, 0x803E4F8C, kUnitFile, 2}};
  // An assert normally throws, so the first one recorded belongs to the joint made missing in this
  // case. Replacing the whole set keeps earlier joints from failing too.
  for (const Case& c : cases) {
    f.clear_calls();
    missing_parts = {{3, c.joint}};
    EXPECT_THROW(run(kPathInit, {gobj(3)}), AssertStop);
    const auto a = f.calls_to(kAssert).at(0);
    EXPECT_EQ(a.arg(3), c.file) << c.joint;
    EXPECT_EQ(a.arg(4), c.line);
    EXPECT_EQ(a.arg(5), c.text);
    EXPECT_EQ(a.lr - kPathInit, site(kPathInitCalls, kAssert, c.assert_site));
  }
  // An assert that returns: joint 1 is asserted again before its translation is copied.
  f.clear_calls();
  asserts_stop = false;
  stop_line = 979;
  missing_parts = {{3, 1}};
  EXPECT_THROW(run(kPathInit, {gobj(3)}), AssertStop);
  EXPECT_EQ(args_of(kAssert, 4), (std::vector<u32>{692, 979}));
  const auto again = f.calls_to(kAssert).at(1);
  EXPECT_EQ(again.arg(3), kJointFile);
  EXPECT_EQ(again.arg(5), kNullJoint);
  EXPECT_EQ(again.lr - kPathInit, site(kPathInitCalls, kAssert, 3));
}

}  // namespace
}  // namespace stage_gildwater_unit_test
}  // namespace korv::game::stage_gildwater_fixture
