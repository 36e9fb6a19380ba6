// The battle stage's background on the port fixture: the on-init's stores
// in order, the candidate table in the frame, the signed countdown, the
// root-flag test, the first swap's search and the redraws, the material
// arguments, the four asserts with their sites, the swap's end, and a whole
// cycle run with the ported creator and scenery on-init.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_battle_scenery_cycle_test {
namespace stage_battle_scenery_cycle_test {
namespace {

// Runs the background object's on-init and per-frame process as ported guest functions against
// stubbed engine calls. The fixture's constructor installs the stubs, plants branch words that
// give the ported calls known return addresses, and lays out one background object with its
// ground, joint tree and parameters. A test then sets the four state words with state(), queues
// random draws and stub answers, calls the process once for each frame, and checks the stores,
// arguments and call sites recorded. The creator and the scenery on-inits run as ported code too,
// so a swap passes through the callback table.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoint = 0x80620000, kParams = 0x80640000;
constexpr u32 kObjects = 0x80700000;
constexpr u32 kParamGlobal = 0x804D6ACC, kCallbacks = 0x803E7DA0;
constexpr u32 kFileName = 0x803E7E90, kNoScenery = 0x803E7E9C, kMissingScenery = 0x804D4960;

// Callees.
constexpr u32 kStageGObj = 0x801C14D0, kMapGObj = 0x801C2BA4, kRemove = 0x801C4A08, kAnim = 0x801C8138,
              kAnimEnded = 0x801C83D0, kMaterialSetup = 0x801C94D8, kMaterialAnim = 0x801C9604,
              kMaterialEnded = 0x801C96E8, kOsReport = 0x803456A8, kJointFlags = 0x80371CE8, kHideAll = 0x80371D9C,
              kShowAll = 0x80371F9C, kRandi = 0x80380580, kAssert = 0x80388220, kSetupProc = 0x8038FD54,
              kGxLink = 0x8039069C;

// Functions of the unit.
constexpr u32 kCreate = 0x80219D84, kScenery1Init = 0x8021A20C, kScenery2Init = 0x8021A274,
              kScenery4Init = 0x8021A2DC, kBackInit = 0x8021A344, kBackProc = 0x8021A3BC;

// Objects stand 0x1000 bytes apart, so an address tells which object it belongs to: object(4) is
// 0x80704000, with its ground at 0x80704400 and its joint tree at 0x80704800.
constexpr u32 object(u32 n) { return kObjects + 0x1000 * n; }
constexpr u32 ground_of(u32 n) { return object(n) + 0x400; }

// Thrown by the assert stub to leave the ported code at the failing check, so that nothing after
// it runs with the missing object. The line comes from r4.
struct AssertStop {
  u32 line;
};

// Guest code for a port's call sites: a bl to each target in turn from the
// function's second word on; 0 plants a call through a pointer.
void plant_calls(testing::PortFixture& f, u32 function, std::initializer_list<u32> targets) {
  u32 pc = function + 4;
  for (const u32 t : targets) {
    // A bl holds its distance from its own address, so the word depends on pc as well as the
    // target. For the creator's first call, pc is 0x80219D88 and the target 0x801C14D0: the
    // distance -0x588B8 masks to 0x03FA7748 and the word becomes 0x4BFA7749.
    f.set_u32(pc, t == 0 ? 0x4E800021 : 0x48000001 | ((t - pc) & 0x03FFFFFC));
    pc += 4;
  }
}
// Return offset of planted call n, counted from 0: the call itself is at 4 + 4 * n and returns to
// the word after it. Site 6, the redraw, gives 32.
constexpr u32 site(u32 n) { return 8 + 4 * n; }

// The process's calls in the order of its steps.
enum ProcessSite : u32 {
  // The values are positions in the list planted at kBackProc by the fixture's constructor, so a
  // change here needs the same change there. They tell apart calls to one routine from different
  // steps: kRandi is 6 for the redraw and 18 for the countdown.
  kAnimSite,
  kFlagsSite,
  kShowSite,
  kEndedSite,
  kSearchSite,
  kNoScenerySite,
  kRedrawSite,
  kOutgoingSite,
  kOutgoingAssertSite,
  kOutgoingMaterialSite,
  kCreateSite,
  kIncomingAssertSite,
  kIncomingMaterialSite,
  kSwapOutgoingSite,
  kSwapAssertSite,
  kFadedSite,
  kRemoveSite,
  kHideSite,
  kCountdownSite,
};

struct BattleSceneryCycle : ::testing::Test {
  testing::PortFixture f;
  // Random results handed out front first. A test queues the draws it expects the code to consume.
  std::vector<u32> draws;
  // The map objects that exist, indexed by object number; 0 means absent. The creation stub fills
  // an entry and the removal stub clears it, so a swap changes what later lookups find.
  u32 live[8] = {};
  // Answers of the animation-ended, material-ended and joint-flags stubs, held until a test
  // changes them.
  u32 ended = 0, faded = 0, root_flags = 0;
  bool creates = true;

  BattleSceneryCycle() {
    f.register_unit("vantor/gr/grbattle");
    for (const u32 s : {kAnim, kMaterialSetup, kMaterialAnim, kOsReport, kHideAll, kShowAll, kSetupProc, kGxLink})
      f.stub(s);
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      // An empty queue answers 0, which the process turns into object 1. If object 1 is the
      // outgoing one, the queue must hold a different draw, or the redraw loop would not end.
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    f.stub(kMaterialEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = faded; });
    f.stub(kJointFlags, [this](rt::Cpu& c) { c.regs.gpr[3] = root_flags; });
    f.stub(kMapGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 8 ? live[c.regs.gpr[3]] : 0; });
    // Takes the object's address, not its number, so the entry is found by comparing addresses.
    f.stub(kRemove, [this](rt::Cpu& c) {
      for (u32& l : live)
        if (l == c.regs.gpr[3]) l = 0;
    });
    // Writes the links the ported creator and on-inits follow: the ground at +0x2C, the joint tree
    // at +0x28 and the object number in the ground at +0x14. With creates off it returns null and
    // leaves live unchanged, which leads to the incoming object's assert.
    f.stub(kStageGObj, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      if (!creates) {
        c.regs.gpr[3] = 0;
        return;
      }
      rt::write32(c, object(n) + 0x2C, ground_of(n));
      rt::write32(c, object(n) + 0x28, object(n) + 0x800);
      rt::write32(c, ground_of(n) + 0x14, n);
      live[n] = object(n);
      c.regs.gpr[3] = object(n);
    });
    plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    plant_calls(f, kBackProc,
                {kAnim, kJointFlags, kShowAll, kAnimEnded, kMapGObj, kAssert, kRandi, kMapGObj, kAssert,
                 kMaterialAnim, kCreate, kAssert, kMaterialAnim, kMapGObj, kAssert, kMaterialEnded, kRemove, kHideAll,
                 kRandi});
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, kJoint);
    // The top bit is set so that the tests see whether the index reaches the animation call as a
    // full word.
    f.set_u32(kGround + 0x14, 0x80000003);
    f.set_u32(kParamGlobal, kParams);
    // The word at +0x00 goes to the incoming object's material animation and the one at +0x04 to
    // the outgoing object's. Different values show whether the two were exchanged.
    f.set_u32(kParams + 0x00, 0x80000011);
    f.set_u32(kParams + 0x04, 0x80000022);
    // The scenery objects' on-inits are the unit's own.
    f.set_u32(kCallbacks + 20 * 1, kScenery1Init);
    // A callback entry is 20 bytes with the on-init in its first word, so object 2's on-init is at
    // kCallbacks + 40.
    f.set_u32(kCallbacks + 20 * 2, kScenery2Init);
    f.set_u32(kCallbacks + 20 * 4, kScenery4Init);
  }
  // Places the arguments in r3 upward and returns the stores the guest code made.
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Collects register n, where 3 is the first argument, from the recorded calls in order.
  // Comparing the result with a full vector therefore checks the number of calls as well as their
  // values.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  std::vector<u32> call_order() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Sets the background's words in its ground: 0 waits, 1 animates and 2 swaps; the object numbers
  // follow, then the countdown. An incoming number of 0xFFFFFFFF means that no swap has happened
  // yet.
  void state(u32 s, u32 incoming, u32 outgoing, u32 countdown) {
    f.set_u32(kGround + 0xC4, s);
    f.set_u32(kGround + 0xC8, incoming);
    f.set_u32(kGround + 0xCC, outgoing);
    f.set_u32(kGround + 0xD0, countdown);
  }
  std::vector<u32> sites_of(u32 target) { return testing::return_offsets(f, kBackProc, target); }
};

TEST_F(BattleSceneryCycle, OnInitStoresInOrderAndHidesTheTree) {
  struct Case {
    u8 pass_before, pass_after;
    u32 draw, countdown;
  };
  // The pass occupies the top three bits of its byte and becomes 2, while the low five stay: 0xA5
  // keeps 0x05 and gains 0x40, giving 0x45. The countdown is 2400 plus a draw below 1200, so it
  // runs from 2400 to 3599.
  const Case cases[] = {{0xFF, 0x5F, 0, 2400}, {0x00, 0x40, 1199, 3599}, {0xA5, 0x45, 7, 2407}};
  for (const Case& c : cases) {
    f.set_u8(kGround + 0x11, c.pass_before);
    // Stale values stand in the four words beforehand. The outgoing number at 0xCC is not among
    // the expected stores, so the on-init leaves it as it was.
    state(9, 9, 9, 9);
    draws = {c.draw};
    f.clear_calls();
    const auto log = call(kBackInit, {kGObj});
    std::vector<std::string> ground;
    // Keeps the stores to addresses 0x80610000 to 0x806100FF, which drops the stack traffic from
    // the comparison.
    for (const auto& text : testing::store_texts(log))
      if (text.rfind("806100", 0) == 0) ground.push_back(text);
    char pass[16];
    std::snprintf(pass, sizeof pass, "80610011: %02X", c.pass_after);
    char countdown[32];
    std::snprintf(countdown, sizeof countdown, "806100D0: %08X", c.countdown);
    EXPECT_EQ(ground, (std::vector<std::string>{pass, "806100C4: 00000000", countdown, "806100C8: FFFFFFFF"}));
    EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{1200}));
    EXPECT_EQ(args_of(kHideAll, 3), (std::vector<u32>{kJoint}));
    EXPECT_EQ(args_of(kHideAll, 4), (std::vector<u32>{0x10}));
    EXPECT_EQ(call_order(), (std::vector<u32>{kRandi, kHideAll}));
  }
}

TEST_F(BattleSceneryCycle, CandidateTableIsWrittenIntoTheFrameEveryRun) {
  // A countdown of -1 makes this waiting frame call the animation routine, and that recorded call
  // supplies the stack pointer needed to find the table.
  state(0, 0xFFFFFFFF, 0, 0xFFFFFFFF);
  const auto log = call(kBackProc, {kGObj});
  const u32 sp = f.calls_to(kAnim).at(0).sp;
  std::vector<std::string> frame;
  // The table is three halfwords at sp + 0x20, holding object numbers 1, 2 and 4. It is expected
  // even here, in a frame that makes no draw.
  for (const auto& e : log)
    if (e.addr >= sp + 0x20 && e.addr < sp + 0x26) frame.push_back(testing::store_texts(mem::WriteLog{e}).at(0));
  char texts[3][32];
  for (u32 i = 0; i < 3; ++i) std::snprintf(texts[i], sizeof texts[i], "%08X: %04X", sp + 0x20 + 2 * i, 1u << i);
  EXPECT_EQ(frame, (std::vector<std::string>{texts[0], texts[1], texts[2]}));
}

TEST_F(BattleSceneryCycle, WaitingTestsTheCountBeforeItsDecrement) {
  struct Case {
    u32 countdown, after, state_after;
  };
  // The old count decides, as a signed number: 0 still waits and leaves -1, and the next frame
  // sees -1 and moves on. 0x80000000 moves on although its decrement wraps to a positive value,
  // which a test made after the decrement would miss.
  const Case cases[] = {{5, 4, 0},
                        {0, 0xFFFFFFFF, 0},
                        {0xFFFFFFFF, 0xFFFFFFFE, 1},
                        {0x80000000, 0x7FFFFFFF, 1},
                        {0x7FFFFFFF, 0x7FFFFFFE, 0}};
  for (const Case& c : cases) {
    state(0, 0xFFFFFFFF, 0, c.countdown);
    f.clear_calls();
    call(kBackProc, {kGObj});
    EXPECT_EQ(word(kGround + 0xD0), c.after) << std::hex << c.countdown;
    EXPECT_EQ(word(kGround + 0xC4), c.state_after) << std::hex << c.countdown;
    if (c.state_after == 1) {
      const auto anim = f.calls_to(kAnim);
      ASSERT_EQ(anim.size(), 1u);
      EXPECT_EQ(anim[0].arg(3), kGObj);
      EXPECT_EQ(anim[0].arg(4), 0x80000003u);
      EXPECT_EQ(anim[0].arg(5), 0u);
    } else {
      EXPECT_TRUE(f.calls().empty()) << std::hex << c.countdown;
    }
  }
}

TEST_F(BattleSceneryCycle, OtherStatesDoNothing) {
  // 0x80000001 shares its low bits with state 1, so it shows that the whole word is compared. The
  // countdown must stay at 5 as well.
  for (const u32 s : {3u, 0xFFFFFFFFu, 0x80000001u}) {
    state(s, 1, 2, 5);
    f.clear_calls();
    call(kBackProc, {kGObj});
    EXPECT_TRUE(f.calls().empty()) << s;
    EXPECT_EQ(word(kGround + 0xC4), s);
    EXPECT_EQ(word(kGround + 0xD0), 5u);
  }
}

TEST_F(BattleSceneryCycle, AnimatingShowsTheTreeOnlyWhenTheRootIsHidden) {
  struct Case {
    u32 root;
    bool shown;
  };
  // Bit 0x10 alone decides. 0xFFFFFFEF has the other bits set and must not show the tree, while
  // 0x80000010 must.
  for (const Case& c : {Case{0x10, true}, Case{0xFFFFFFEF, false}, Case{0, false}, Case{0x80000010, true}}) {
    state(1, 2, 0, 0);
    root_flags = c.root;
    ended = 0;
    f.clear_calls();
    call(kBackProc, {kGObj});
    EXPECT_EQ(args_of(kJointFlags, 3), (std::vector<u32>{kJoint}));
    EXPECT_EQ(args_of(kShowAll, 3), c.shown ? std::vector<u32>{kJoint} : std::vector<u32>{}) << std::hex << c.root;
    EXPECT_EQ(args_of(kShowAll, 4), c.shown ? std::vector<u32>{0x10} : std::vector<u32>{}) << std::hex << c.root;
    // Not ended: nothing more.
    const auto asked = f.calls_to(kAnimEnded);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arg(3), kGObj);
    EXPECT_EQ(asked[0].arg(4), 0u);
    EXPECT_EQ(asked[0].arg(5), 7u);
    EXPECT_TRUE(f.calls_to(kMapGObj).empty());
    EXPECT_EQ(word(kGround + 0xC4), 1u);
  }
}

TEST_F(BattleSceneryCycle, FirstSwapFindsTheSceneryAndRedrawsUntilItDiffers) {
  struct Case {
    const char* what;
    std::vector<u32> present;
    std::vector<u32> draws;
    std::vector<u32> searched;
    u32 outgoing, incoming;
  };
  // A draw is a position in the table 1, 2, 4, not an object number. With 2 and 4 present, the
  // search stops at 2; draws 1 and 1 give object 2 again and are refused, and draw 2 gives object
  // 4.
  const Case cases[] = {
      {"object 1 there", {1}, {0, 1}, {1}, 1, 2},
      {"object 2 and 4 there: the first found", {2, 4}, {1, 1, 2}, {1, 2}, 2, 4},
      {"only 4 there", {4}, {2, 2, 2, 0}, {1, 2, 4}, 4, 1},
  };
  for (const Case& c : cases) {
    // Objects created by the previous case would otherwise be found by this case's search.
    for (u32& l : live) l = 0;
    for (const u32 n : c.present) live[n] = object(n);
    state(1, 0xFFFFFFFF, 0, 0xFFFFFFFE);
    ended = 1;
    draws = c.draws;
    f.clear_calls();
    call(kBackProc, {kGObj});
    std::vector<u32> asked = c.searched;
    // After the search, the outgoing object is looked up once more from its own site, so its
    // number ends the list.
    asked.push_back(c.outgoing);
    EXPECT_EQ(args_of(kMapGObj, 3), asked) << c.what;
    EXPECT_EQ(word(kGround + 0xCC), c.outgoing) << c.what;
    EXPECT_EQ(word(kGround + 0xC8), c.incoming) << c.what;
    // One call per queued draw shows that the loop stops at the first differing object, with 3 as
    // the bound for the table's three positions.
    EXPECT_EQ(args_of(kRandi, 3), std::vector<u32>(c.draws.size(), 3)) << c.what;
    EXPECT_EQ(sites_of(kRandi), std::vector<u32>(c.draws.size(), site(kRedrawSite))) << c.what;
    std::vector<u32> search_sites(c.searched.size(), site(kSearchSite));
    search_sites.push_back(site(kOutgoingSite));
    EXPECT_EQ(sites_of(kMapGObj), search_sites) << c.what;
    EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{c.incoming})) << c.what;
    EXPECT_EQ(args_of(kMaterialAnim, 3), (std::vector<u32>{object(c.outgoing), object(c.incoming)})) << c.what;
    EXPECT_EQ(args_of(kMaterialAnim, 4), (std::vector<u32>{0x80000022, 0x80000011})) << c.what;
    EXPECT_EQ(args_of(kMaterialAnim, 5), (std::vector<u32>{0, 0})) << c.what;
    EXPECT_EQ(sites_of(kMaterialAnim), (std::vector<u32>{site(kOutgoingMaterialSite), site(kIncomingMaterialSite)}));
    EXPECT_EQ(word(kGround + 0xC4), 2u) << c.what;
    EXPECT_TRUE(f.calls_to(kAssert).empty()) << c.what;
  }
}

// From the second swap on, the last incoming object goes out; no search.
TEST_F(BattleSceneryCycle, LaterSwapsStartFromTheLastIncoming) {
  live[4] = object(4);
  state(1, 4, 2, 0xFFFFFFFE);
  ended = 1;
  // Draw 2 gives object 4, the outgoing one, and is refused; draw 0 gives object 1.
  draws = {2, 0};
  call(kBackProc, {kGObj});
  EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{4}));
  EXPECT_EQ(sites_of(kMapGObj), (std::vector<u32>{site(kOutgoingSite)}));
  EXPECT_EQ(word(kGround + 0xCC), 4u);
  EXPECT_EQ(word(kGround + 0xC8), 1u);
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{1}));
  // The incoming object's own on-init ran (the unit's scenery on-init).
  EXPECT_EQ(args_of(kMaterialSetup, 3), (std::vector<u32>{object(1) + 0x800}));
}

TEST_F(BattleSceneryCycle, AssertsStopWithTheirLinesAndSites) {
  struct Case {
    const char* what;
    u32 s, incoming, outgoing;
    std::vector<u32> present;
    bool creates;
    u32 line, condition, at;
  };
  // Each case removes one thing the process depends on. For the missing outgoing object in state
  // 1, the stored incoming number 2 becomes the outgoing one before the lookup, so nothing is
  // present under 2 and the outgoing word set here does not matter.
  const Case cases[] = {
      {"no scenery at the first swap", 1, 0xFFFFFFFF, 0, {}, true, 527, kNoScenery, kNoScenerySite},
      {"outgoing missing at the swap", 1, 2, 0, {}, true, 535, kMissingScenery, kOutgoingAssertSite},
      {"incoming not created", 1, 2, 0, {2}, false, 539, kMissingScenery, kIncomingAssertSite},
      {"outgoing missing while swapping", 2, 1, 2, {}, true, 546, kMissingScenery, kSwapAssertSite},
  };
  for (const Case& c : cases) {
    for (u32& l : live) l = 0;
    for (const u32 n : c.present) live[n] = object(n);
    state(c.s, c.incoming, c.outgoing, 0);
    creates = c.creates;
    // State 1 goes on to the swap once the animation has ended; without this the state 1 cases
    // would reach no assert.
    ended = 1;
    draws = {0};
    f.clear_calls();
    EXPECT_THROW(call(kBackProc, {kGObj}), AssertStop) << c.what;
    const auto stop = f.calls_to(kAssert);
    ASSERT_EQ(stop.size(), 1u) << c.what;
    EXPECT_EQ(stop[0].arg(3), kFileName) << c.what;
    EXPECT_EQ(stop[0].arg(4), c.line) << c.what;
    EXPECT_EQ(stop[0].arg(5), c.condition) << c.what;
    EXPECT_EQ(sites_of(kAssert), (std::vector<u32>{site(c.at)})) << c.what;
  }
}

TEST_F(BattleSceneryCycle, SwappingEndsWhenTheOutgoingFadeHasEnded) {
  live[2] = object(2);
  state(2, 4, 2, 0xFFFFFFFE);
  // While the fade is still running, the frame asks about it and changes nothing else: the object
  // stays and so does state 2.
  faded = 0;
  call(kBackProc, {kGObj});
  EXPECT_EQ(args_of(kMaterialEnded, 3), (std::vector<u32>{object(2)}));
  EXPECT_TRUE(f.calls_to(kRemove).empty());
  EXPECT_EQ(word(kGround + 0xC4), 2u);

  faded = 1;
  draws = {1199};
  f.clear_calls();
  call(kBackProc, {kGObj});
  EXPECT_EQ(call_order(), (std::vector<u32>{kMapGObj, kMaterialEnded, kRemove, kHideAll, kRandi}));
  EXPECT_EQ(sites_of(kMapGObj), (std::vector<u32>{site(kSwapOutgoingSite)}));
  EXPECT_EQ(args_of(kRemove, 3), (std::vector<u32>{object(2)}));
  EXPECT_EQ(args_of(kHideAll, 3), (std::vector<u32>{kJoint}));
  EXPECT_EQ(args_of(kHideAll, 4), (std::vector<u32>{0x10}));
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{1200}));
  EXPECT_EQ(sites_of(kRandi), (std::vector<u32>{site(kCountdownSite)}));
  EXPECT_EQ(word(kGround + 0xC4), 0u);
  EXPECT_EQ(word(kGround + 0xD0), 3599u);
  // The incoming number survives the end of the swap, because the next swap takes it as its
  // outgoing object.
  EXPECT_EQ(word(kGround + 0xC8), 4u);
}

// Three whole cycles: the outgoing and incoming objects always differ and
// each cycle's incoming goes out in the next.
TEST_F(BattleSceneryCycle, WholeCyclesSwapTheSceneryInTurn) {
  live[1] = object(1);
  draws = {0};
  call(kBackInit, {kGObj});
  // Each pair begins with a draw that repeats the outgoing object, so each cycle redraws once: 0
  // then 2 is object 1 then 4, 2 then 1 is 4 then 2, and 1 then 0 is 2 then 1.
  const std::vector<std::vector<u32>> swap_draws = {{0, 2}, {2, 1}, {1, 0}};
  const u32 expected_in[] = {4, 2, 1};
  u32 out = 1;
  for (u32 cycle = 0; cycle < 3; ++cycle) {
    // Cuts the wait of at least 2400 frames down to the two frames around zero.
    f.set_u32(kGround + 0xD0, 0);
    ended = 0;
    faded = 0;
    call(kBackProc, {kGObj});  // 0 -> -1: still waiting
    EXPECT_EQ(word(kGround + 0xC4), 0u);
    call(kBackProc, {kGObj});  // -1: to animating
    EXPECT_EQ(word(kGround + 0xC4), 1u);
    ended = 1;
    draws = swap_draws[cycle];
    call(kBackProc, {kGObj});
    EXPECT_EQ(word(kGround + 0xCC), out) << cycle;
    EXPECT_EQ(word(kGround + 0xC8), expected_in[cycle]) << cycle;
    EXPECT_NE(live[expected_in[cycle]], 0u) << cycle;
    faded = 1;
    draws = {3};
    call(kBackProc, {kGObj});
    EXPECT_EQ(live[out], 0u) << cycle;
    EXPECT_EQ(word(kGround + 0xD0), 2403u);
    // The expected outgoing object is carried over by the test, so a process that searched afresh
    // or lost the incoming number would fail in the next cycle.
    out = expected_in[cycle];
  }
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

}  // namespace
}  // namespace stage_battle_scenery_cycle_test
}  // namespace korv::game::stage_battle_scenery_cycle_test
