// The trophy scene's ports read call by call: the entry's controller scans
// (each reading the ports afresh), the list switch and the owned-count
// store; the set-up's calls in order; the ring's nodes, window and load;
// the developer list's poll sites and row moves; the view transition's
// edges; the teardown, mode start, erase, forget, file-table load and exit
// clean-up in their store orders. Every callee is a stand-in.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_scene_sites_and_order_test {
namespace ty_toy_scene_sites_and_order {
namespace {

using testing::PortFixture;
using testing::StubCall;

// Guest addresses of the two routines called first; the groups that follow are mostly callees to
// be replaced. Later tests add their own constants next to where they are used, and reuse these.
constexpr u32 kOnEnter = 0x80311AB0, kTransition = 0x80308F04;
constexpr u32 kMemzero = 0x8000C160, kSavedJP = 0x8000AE58, kSavedCount = 0x8015CC90, kMusic = 0x8015ED5C;
constexpr u32 kPlay = 0x80023F28, kPort = 0x801677E8, kOnePlayer = 0x8016B498, kGameMode = 0x801A4310;
constexpr u32 kMemAlloc = 0x8037F1E4, kTextArchive = 0x803A62A0, kInfoWindow = 0x80311788;
constexpr u32 kEnterScene = 0x8031263C, kListWindow = 0x803114E8, kSetUp = 0x80310324;

// The remembered position, the trophy shown last and the owned count are neighbouring halfwords at
// +0x254, +0x256 and +0x258 of the working record.
constexpr u32 kWorking = 0x804A284C, kRemembered = kWorking + 0x254, kWorkingCount = kWorking + 0x258;
constexpr u32 kSavedCountWord = 0x80600310, kHeap = 0x80700000;
constexpr u32 kDbLevel = 0x804D4A08, kPads = 0x804C20BC;
constexpr u32 kFlagL = 0x804D6E50, kFlagZ = 0x804D6EA2, kFlagEA1 = 0x804D6EA1, kListSwitch = 0x804D6EA0;

// Each port's record is 68 bytes, with the held buttons at +0, the pressed ones at +8 and a stick
// value at +36. Port 3 starts at kPads + 204.
u32 pad(u32 port) { return kPads + 68 * port; }

struct EntryWorld {
  PortFixture f;
  u32 game_mode = 0;
  bool one_player = false;
  u32 heap = kHeap;
  std::function<void(rt::Cpu&, size_t)> on_port;  // sees the call's index

  EntryWorld() {
    f.register_unit("vantor/ty/toy");
    f.stub(kOnePlayer, [this](rt::Cpu& c) { c.regs.gpr[3] = one_player ? 1 : 0; });
    f.stub(kGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = game_mode; });
    f.stub(kSavedCount, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCountWord; });
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    // Blocks are 0x800 apart whatever size is asked for, so two allocations never share an
    // address.
    f.stub(kMemAlloc, [this](rt::Cpu& c) {
      c.regs.gpr[3] = heap;
      heap += 0x800;
    });
    f.stub(kMusic, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
    f.stub(kPort, [this](rt::Cpu& c) {
      if (on_port) on_port(c, f.calls_to(kPort).size() - 1);
    });
    for (const u32 a : {kSavedJP, kPlay, kTextArchive, kInfoWindow, kEnterScene, kListWindow, kSetUp}) f.stub(a);
    // Three is the lowest level at which the controller scans run; tests that want no scans set it
    // back to 0.
    f.set_u32(kDbLevel, 3);
  }
  std::vector<u32> port_args() {
    std::vector<u32> out;
    for (const StubCall& c : f.calls_to(kPort)) out.push_back(c.arg(3));
    return out;
  }
  // The link register holds the address after the call instruction, so it names the call site. Two
  // sites that call the same routine with the same argument can still be told apart.
  std::vector<u32> port_returns() {
    std::vector<u32> out;
    for (const StubCall& c : f.calls_to(kPort)) out.push_back(c.lr);
    return out;
  }
};

// The controllers change under the scans: a port that held nothing for an
// earlier scan is found by a later one, so no scan reuses another's word.
TEST(TyToySceneSitesAndOrder, EachScanReadsThePortsAfresh) {
  EntryWorld w;
  w.f.set_u8(kListSwitch, 5);
  w.f.set_u32(pad(0), 0x40);  // l, for scan 1 only
  w.on_port = [](rt::Cpu& c, size_t call) {
    if (call == 0) {
      rt::write32(c, pad(0), 0);
      rt::write32(c, pad(3), 0x10);  // z, for scan 2
    } else if (call == 1) {
      rt::write32(c, pad(3), 0);
      rt::write32(c, pad(1), 0x1000);  // start, for scan 3
    } else if (call == 2) {
      rt::write32(c, pad(1), 0);  // nothing for scan 4
    }
  };
  w.f.call(kOnEnter);
  EXPECT_EQ(w.port_args(), (std::vector<u32>{0, 3, 1}));
  // A scan has a separate call site for each port: scan 1 returns to 0x80311B18 for port 0 here,
  // but to 0x80311B84 for port 3 in the next test.
  EXPECT_EQ(w.port_returns(), (std::vector<u32>{0x80311B18, 0x80311C34, 0x80311C9C}));
  EXPECT_EQ(rt::read8(w.f.cpu(), kFlagL), 1);
  EXPECT_EQ(rt::read8(w.f.cpu(), kFlagZ), 1);
  EXPECT_EQ(rt::read8(w.f.cpu(), kListSwitch), 0);  // start cleared it, so no increment
  ASSERT_EQ(w.f.calls_to(kInfoWindow).size(), 1u);
  EXPECT_EQ(w.f.calls_to(kInfoWindow)[0].lr, 0x80311F14u);
  EXPECT_TRUE(w.f.calls_to(kListWindow).empty());
  ASSERT_EQ(w.f.calls_to(kSetUp).size(), 1u);
}

// The list switch through the third and fourth tests, with the path the
// entry then takes.
TEST(TyToySceneSitesAndOrder, ListSwitchSequence) {
  struct Case {
    u8 before;
    u32 held;  // port 3 only, so every scan reads all four ports
    u8 after;
  };
  // Start (0x1000) clears the switch, a nonzero switch without start goes up by one, and 0x20 then
  // sets it to 1. So 1 with nothing held becomes 2, 1 with 0x20 goes through 2 back to 1, and 2
  // with both buttons goes through 0 to 1. Zero with nothing held stays 0.
  for (const Case& c : {Case{1, 0x1000, 0}, Case{0, 0, 0}, Case{1, 0, 2}, Case{254, 0, 255}, Case{1, 0x20, 1},
                        Case{2, 0x1020, 1}, Case{0, 0x20, 1}, Case{0x80, 0x1000, 0}}) {
    EntryWorld w;
    w.f.set_u8(kListSwitch, c.before);
    w.f.set_u32(pad(3), c.held);
    w.f.call(kOnEnter);
    EXPECT_EQ(rt::read8(w.f.cpu(), kListSwitch), c.after) << int(c.before) << " " << c.held;
    // A final value of exactly 1 opens the list window instead of the music and the scene set-up;
    // 0, 2 and 255 all take the other path.
    const bool list = c.after == 1;
    EXPECT_EQ(w.f.calls_to(kListWindow).size(), list ? 1u : 0u) << int(c.before);
    EXPECT_EQ(w.f.calls_to(kSetUp).size(), list ? 0u : 1u) << int(c.before);
    EXPECT_EQ(w.f.calls_to(kMusic).size(), list ? 0u : 1u) << int(c.before);
    if (list) {
      EXPECT_EQ(w.f.calls_to(kListWindow)[0].lr, 0x80311F24u);
    }
    // A held port is reported in each of the four scans, whichever button it holds, so four calls
    // with port 3 are expected, or none when nothing is held.
    const std::vector<u32> threes(c.held ? 4 : 0, 3u);
    EXPECT_EQ(w.port_args(), threes) << int(c.before);
    if (c.held) {
      EXPECT_EQ(w.port_returns(), (std::vector<u32>{0x80311B84, 0x80311C34, 0x80311CE4, 0x80311D9C}));
    }
  }
}

// The three flag bytes cleared first, in their order, before anything else.
TEST(TyToySceneSitesAndOrder, FlagsClearedFirstInOrder) {
  EntryWorld w;
  // Level 0 keeps the scans from running, so the switch must keep 0x84 and no port is asked.
  w.f.set_u32(kDbLevel, 0);
  w.f.set_u8(kFlagZ, 0x81);
  w.f.set_u8(kFlagL, 0x82);
  w.f.set_u8(kFlagEA1, 0x83);
  w.f.set_u8(kListSwitch, 0x84);
  const auto stores = testing::store_texts(w.f.call(kOnEnter));
  std::vector<std::string> outside_frame;
  // The prefix keeps the stores to 0x804D6E00 up to 0x804D6EFF, where the flags lie. Later stores
  // may fall in the same range, so at least three are required and the first three are compared.
  for (const std::string& s : stores)
    if (s.rfind("804D6E", 0) == 0) outside_frame.push_back(s);
  ASSERT_GE(outside_frame.size(), 3u);
  EXPECT_EQ(outside_frame[0], "804D6EA2: 00");
  EXPECT_EQ(outside_frame[1], "804D6E50: 00");
  EXPECT_EQ(outside_frame[2], "804D6EA1: 00");
  EXPECT_EQ(rt::read8(w.f.cpu(), kListSwitch), 0x84);
  EXPECT_TRUE(w.f.calls_to(kPort).empty());
}

// The owned count comes from the run copy in a single-player mode or game
// mode 12 (low byte only), else from the saved count, read as signed.
TEST(TyToySceneSitesAndOrder, RememberedPositionAgainstTheChosenCount) {
  struct Case {
    const char* what;
    bool one_player;
    u32 mode;
    u16 working, saved;
    u16 position, after;
    std::vector<u32> queries;  // return addresses of the count queries
  };
  // A position above the count goes back to 0 and one equal to it is kept: 6 against 5 gives 0,
  // and 6 against 6 stays. The saved count 0x8003 is -32765 as a signed halfword, so even 3 is
  // above it. A negative position is reset without asking for any count.
  const Case cases[] = {
      {"mode 12 by its low byte", false, 0x0000010C, 5, 100, 6, 0, {0x80311E6C, 0x80311E78}},
      {"mode 12 equal", false, 0x0C, 6, 0, 6, 6, {0x80311E6C, 0x80311E78}},
      {"other mode, saved", false, 0x0C00, 0, 6, 6, 6, {0x80311E6C, 0x80311E78, 0x80311E90}},
      {"saved count negative", false, 3, 9, 0x8003, 3, 0, {0x80311E6C, 0x80311E78, 0x80311E90}},
      {"one player", true, 0x0C00, 0x7FFF, 0, 0x7FFF, 0x7FFF, {0x80311E6C}},
      {"position negative", false, 3, 9, 9, 0x8000, 0, {}},
  };
  for (const Case& c : cases) {
    EntryWorld w;
    w.f.set_u32(kDbLevel, 0);
    w.one_player = c.one_player;
    w.game_mode = c.mode;
    w.f.set_u16(kWorkingCount, c.working);
    w.f.set_u16(kSavedCountWord, c.saved);
    w.f.set_u16(kRemembered, c.position);
    w.f.call(kOnEnter);
    EXPECT_EQ(rt::read16(w.f.cpu(), kRemembered), c.after) << c.what;
    std::vector<u32> queries;
    for (const StubCall& s : w.f.calls())
      if (s.target == kOnePlayer || s.target == kGameMode || s.target == kSavedCount) queries.push_back(s.lr);
    EXPECT_EQ(queries, c.queries) << c.what;
  }
}

// The view transition's edges: top, bottom and right held at their targets,
// left given as computed, in both directions; the end values exact.
constexpr u32 kGetTop = 0x80369C50, kGetBottom = 0x80369D18, kGetRight = 0x80369EB8, kGetLeft = 0x80369DE4;
constexpr u32 kSetTop = 0x80369CE4, kSetBottom = 0x80369DB0, kSetRight = 0x80369F54, kSetLeft = 0x80369E84;
constexpr u32 kPadRenew = 0x80377CE8, kInterestGet = 0x803686AC, kInterestSet = 0x80368718, kBaseChoice = 0x80308DC8;
constexpr u32 kAssert = 0x80388220, kMarkerFlag = 0x803102C4, kReset = 0x80307828;
constexpr u32 kViewerWord = 0x804D6E68, kSceneWord = 0x804D6ED8, kViewer = 0x80710000, kScene = 0x80720000;
constexpr u32 kCurrent = 0x804D6E80;  // top, bottom, right, left
// Each step is a tenth of the way between the two end views. For the top edge, (0.049584 -
// 0.036397) / 10 is 0.0013187, and for the left one, (0.044307 - 0.026839) / 10 is 0.0017468.
constexpr f32 kSteps[4] = {0.0013187003f, 0.00008119978f, 0.0032531999f, 0.0017468001f};

// A viewer in the middle of a transition: the camera getters answer with the start edges, and the
// running edges in guest memory start from the same four numbers. The getters capture this object,
// so it must not be moved.
struct EdgeWorld {
  PortFixture f;
  f32 camera[4];
  EdgeWorld(const f32 (&start)[4], u8 state) : camera{start[0], start[1], start[2], start[3]} {
    f.register_unit("vantor/ty/toy");
    const u32 getters[] = {kGetTop, kGetBottom, kGetRight, kGetLeft};
    for (u32 i = 0; i < 4; ++i) f.stub(getters[i], [this, i](rt::Cpu& c) { c.regs.fpr[1] = {camera[i], camera[i]}; });
    for (const u32 a : {kSetTop, kSetBottom, kSetRight, kSetLeft, kPadRenew, kInterestGet, kInterestSet, kBaseChoice,
                        kAssert, kReset, kMarkerFlag})
      f.stub(a);
    // The numbers do not say how often a run makes the call: each setter has 4 here, and the tests
    // expect one call to each.
    plant_call_counts(f, kTransition,
                      {{kGetTop, 1},
                       {kGetBottom, 1},
                       {kGetRight, 1},
                       {kGetLeft, 1},
                       {kAssert, 1},
                       {kSetTop, 4},
                       {kSetBottom, 4},
                       {kSetRight, 4},
                       {kSetLeft, 4},
                       {kPadRenew, 2},
                       {kReset, 1},
                       {kMarkerFlag, 1},
                       {kInterestGet, 1},
                       {kInterestSet, 1},
                       {kBaseChoice, 1}});
    f.set_u32(kViewerWord, kViewer);
    // The byte at +0x61 picks the direction: 1 closes in and the other values tried go back. The
    // word at +0x5C counts the steps made.
    f.set_u8(kViewer + 0x61, state);
    f.set_u32(0x804A2AA8, 0x80730000);
    f.set_u32(0x80730028, 0x80731000);
    f.set_u32(kSceneWord, kScene);
    f.set_u32(kScene + 0x0C, 0x80732000);  // overlay sprites: none attached
    f.set_u32(0x804D6E6C, 0x80735000);
    for (u32 i = 0; i < 4; ++i) f.set_f32(kCurrent + 4 * i, start[i]);
  }
  // The value handed to each setter, or none.
  std::vector<std::vector<f32>> given() {
    std::vector<std::vector<f32>> out;
    for (const u32 s : {kSetTop, kSetBottom, kSetRight, kSetLeft}) {
      std::vector<f32> v;
      for (const StubCall& c : f.calls_to(s)) v.push_back(f32(c.farg(1)));
      out.push_back(v);
    }
    return out;
  }
};

// The step is made with the guest's single-precision add or subtract, so the expected value has
// the same rounding and can be compared bit for bit.
f32 moved(f32 current, f32 step, bool closing) {
  return f32(closing ? ppc::fsubs(f64(current), f64(step)) : ppc::fadds(f64(current), f64(step)));
}

TEST(TyToySceneSitesAndOrder, TransitionStepHoldsThreeEdgesNotTheLeft) {
  struct Case {
    const char* what;
    u8 state;
    f32 start[4];
    f32 want[4];  // 0 = computed
  };
  // Each edge one step from passing its target (left included, which passes).
  const Case cases[] = {
      {"closing", 1, {0.0370f, -0.03632f, 0.0450f, -0.0440f}, {0.036397f, -0.036397f, 0.044307f, 0}},
      {"going back from close-up", 2, {0.0490f, -0.03563f, 0.0760f, -0.0270f}, {0.049584f, -0.035585f, 0.076839f, 0}},
      {"going back from normal", 0, {0.0490f, -0.03563f, 0.0760f, -0.0270f}, {0.049584f, -0.035585f, 0.076839f, 0}},
  };
  for (const Case& c : cases) {
    EdgeWorld w(c.start, c.state);
    w.f.cpu().regs.gpr[3] = 0x80740000;
    w.f.call(kTransition);
    const auto given = w.given();
    for (u32 i = 0; i < 4; ++i) {
      const f32 x = moved(c.start[i], kSteps[i], c.state == 1);
      ASSERT_EQ(given[i].size(), 1u) << c.what << " edge " << i;
      // No target is 0, so 0 can mark the edge that is expected as computed.
      EXPECT_EQ(given[i][0], c.want[i] != 0 ? c.want[i] : x) << c.what << " edge " << i;
      // The running edge keeps the unheld sum even where the setter was given the target, so the
      // hold affects the camera and not the stored value.
      EXPECT_EQ(rt::read32(w.f.cpu(), kCurrent + 4 * i), ppc::stfs_bits(f64(x))) << c.what << " edge " << i;
    }
    EXPECT_EQ(rt::read32(w.f.cpu(), kViewer + 0x5C), 1u) << c.what;
    EXPECT_EQ(rt::read8(w.f.cpu(), kViewer + 0x61), c.state) << c.what;
    EXPECT_TRUE(w.f.calls_to(kPadRenew).empty()) << c.what;
  }
}

// The call after the last step writes the exact end values whatever the
// running edges hold.
TEST(TyToySceneSitesAndOrder, TransitionEndsExactly) {
  // These lie far from both end views, so a running edge used in place of an end value could not
  // pass unnoticed.
  const f32 off[4] = {0.5f, -0.5f, 0.5f, -0.5f};
  for (const u8 state : {u8(1), u8(0x80)}) {
    EdgeWorld w(off, state);
    // The tenth step ends the transition, and a counter far above ten must end it as well. State
    // 0x80 shows that a value other than 1 goes back.
    w.f.set_u32(kViewer + 0x5C, state == 1 ? 10 : 0x7FFFFFFF);
    w.f.set_u8(kViewer + 0x60, 0x99);
    w.f.cpu().regs.gpr[3] = 0x80740000;
    w.f.call(kTransition);
    const auto given = w.given();
    const bool closing = state == 1;
    const std::vector<std::vector<f32>> want =
        closing ? std::vector<std::vector<f32>>{{0.036397f}, {-0.036397f}, {0.044307f}, {-0.044307f}}
                : std::vector<std::vector<f32>>{{0.049584f}, {-0.035585f}, {0.076839f}, {-0.026839f}};
    EXPECT_EQ(given, want) << int(state);
    // Closing ends in state 2 and going back ends in state 0, and the counter restarts from 0. The
    // viewer reset and the marker call belong to the way back alone.
    EXPECT_EQ(rt::read8(w.f.cpu(), kViewer + 0x61), closing ? 2 : 0);
    EXPECT_EQ(rt::read32(w.f.cpu(), kViewer + 0x5C), 0u);
    EXPECT_EQ(rt::read8(w.f.cpu(), kViewer + 0x60), 4);
    EXPECT_EQ(w.f.calls_to(kPadRenew).size(), 1u);
    EXPECT_EQ(w.f.calls_to(kReset).size(), closing ? 0u : 1u);
    EXPECT_EQ(w.f.calls_to(kMarkerFlag).size(), closing ? 0u : 1u);
    // The running edges are not brought to the end values.
    EXPECT_EQ(rt::read32(w.f.cpu(), kCurrent), ppc::stfs_bits(0.5));
  }
}

// The developer list proc: every poll's call returns after its own block,
// and a raise and a lower in one frame both happen.
constexpr u32 kListProc = 0x80310B48, kTotal = 0x80304B94, kSound = 0x80024030, kListRow = 0x803109A0;
constexpr u32 kDevErase = 0x80302BB0, kDevCursor = 0x80302A3C, kList = 0x80750000, kListGObj = 0x80770000;

// One frame of the developer list, with its constants planted so that a test can choose the row
// step. The number for each row is a halfword from kList + 6 on, the selected row is the byte at
// +4, and the byte at +5 is set after a change.
struct ListWorld {
  PortFixture f;
  u32 total = 4;
  explicit ListWorld(f32 row_step = 1.0f) {
    f.register_unit("vantor/ty/toy");
    f.stub(kTotal, [this](rt::Cpu& c) { c.regs.gpr[3] = total; });
    for (const u32 a : {kSound, kPort, kListRow, kDevErase, kDevCursor}) f.stub(a);
    f.set_u32(0x804D6E5C, kList);
    f.set_u32(0x804D6E98, 0x80760000);
    f.set_u32(kList, kListGObj);
    f.set_f32(0x804DDCD8, 0.0f);        // rest
    f.set_f32(0x804DDCDC, 0.25f);       // dead zone
    f.set_f32(0x804DDCE0, -row_step);   // step A
    f.set_f32(0x804DDDF4, row_step);    // step B
    f.set_f32(0x804DDE04, -0.5f);       // low threshold
    f.set_f32(0x804DDE08, 0.5f);        // high threshold
    // The value is 2^52 + 2^31, the usual bias subtracted in PowerPC code when a signed 32-bit
    // integer is turned into a double.
    f.set_f64(0x804DDCD0, 4503601774854144.0);
  }
  void run() {
    f.cpu().regs.gpr[3] = kListGObj;
    f.call(kListProc);
  }
  std::vector<u32> returns(u32 target) {
    std::vector<u32> out;
    for (const StubCall& c : f.calls_to(target)) out.push_back(c.lr);
    return out;
  }
};

TEST(TyToySceneSitesAndOrder, ListPollsReturnAfterTheirBlocks) {
  struct Case {
    const char* what;
    u32 held, pressed;  // port 3's words
    u16 number, after;
    std::vector<u32> polls, sounds, totals;
  };
  const Case cases[] = {
      {"left pressed, x held: raise then lower", 0x400, 0x1, 2, 2,
       {0x80310E28, 0x80310EF0, 0x8031111C, 0x803111B8, 0x803112D8}, {0x803111C8, 0x80311384}, {0x803111F0}},
      {"right pressed: lower only", 0, 0x2, 2, 1, {0x80310E28, 0x80310EF0, 0x803111B8, 0x80311374}, {0x80311384}, {}},
      {"y held at the total: raise kept", 0x800, 0x10, 4, 4,
       {0x80310E28, 0x80310EF0, 0x8031111C, 0x803112D8, 0x80311374},
       {0x803111C8}, {0x803111F0, 0x80311214}},
      {"y held, lowered from 0 is 0", 0xC00, 0x10, 0x8000, 0, {0x80310E28, 0x80310EF0, 0x8031111C, 0x803112D8},
       {0x803111C8, 0x80311384}, {0x803111F0}},
  };
  for (const Case& c : cases) {
    ListWorld w;
    w.f.set_u8(kList + 4, 6);
    // Row 6 has its halfword at 6 + 2 * 6 = +18. The total is asked for with the same row number,
    // which the check on argument 3 confirms.
    w.f.set_u16(kList + 6 + 12, c.number);
    w.f.set_u32(kPads + 68 * 3 + 0, c.held);
    w.f.set_u32(kPads + 68 * 3 + 8, c.pressed);
    w.run();
    EXPECT_EQ(w.returns(kPort), c.polls) << c.what;
    for (const StubCall& p : w.f.calls_to(kPort)) EXPECT_EQ(p.arg(3), 3u) << c.what;
    EXPECT_EQ(w.returns(kSound), c.sounds) << c.what;
    for (const StubCall& p : w.f.calls_to(kSound)) EXPECT_EQ(p.arg(3), 2u) << c.what;
    EXPECT_EQ(w.returns(kTotal), c.totals) << c.what;
    for (const StubCall& p : w.f.calls_to(kTotal)) EXPECT_EQ(p.arg(3), 6u) << c.what;
    EXPECT_EQ(rt::read16(w.f.cpu(), kList + 6 + 12), c.after) << c.what;
    // A changed number leaves 4 in this byte, and a moved row leaves 8 in the next test.
    EXPECT_EQ(rt::read8(w.f.cpu(), kList + 5), 4) << c.what;
    EXPECT_EQ(w.returns(kDevErase), (std::vector<u32>{0x8031146C})) << c.what;
    EXPECT_EQ(w.returns(kDevCursor), (std::vector<u32>{0x8031147C})) << c.what;
  }
}

// A row step with a fraction: the sum truncated toward zero, then the byte
// read as signed is clamped to 0 and the rest to 8.
TEST(TyToySceneSitesAndOrder, ListRowMoveTruncatesThenClamps) {
  struct Case {
    f32 y;
    u8 before, after;
  };
  // With a step of 1.75, 3 goes up to 4.75 and becomes 4, or down to 1.25 and becomes 1. From 0x7F
  // the sum 128.75 becomes the byte 0x80, which is -128 when read as signed, so it ends at 0 and
  // not at 8; going down, 125 is still positive and ends at 8.
  for (const Case& c : {Case{0.9f, 3, 4}, Case{-0.9f, 3, 1}, Case{-0.9f, 1, 0}, Case{-0.9f, 0, 0}, Case{0.9f, 7, 8},
                        Case{0.9f, 8, 8}, Case{0.9f, 0x7F, 0}, Case{0.9f, 0xF0, 0}, Case{-0.9f, 0x7F, 8}, Case{-0.9f, 0x87, 0}}) {
    ListWorld w(1.75f);
    // A stick value of 0.9 either way is beyond both the dead zone and the thresholds planted
    // above. Port 1 is used, so its own poll site must appear.
    w.f.set_f32(kPads + 68 * 1 + 36, c.y);
    w.f.set_u8(kList + 4, c.before);
    w.run();
    EXPECT_EQ(rt::read8(w.f.cpu(), kList + 4), c.after) << int(c.before) << " " << c.y;
    EXPECT_EQ(rt::read8(w.f.cpu(), kList + 5), 8) << int(c.before);
    EXPECT_EQ(w.returns(kSound), (std::vector<u32>{0x803113EC})) << int(c.before);
    EXPECT_EQ(w.returns(kPort), (std::vector<u32>{0x80310CA4})) << int(c.before);
    const auto rows = w.f.calls_to(kListRow);
    // All nine rows, 0 to 8, are drawn in order. The selected one has a call site of its own, so
    // the return address at index c.after shows that the new row was marked and not the old one.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[c.after].lr, 0x803114A8u);
  }
}

// The ring around the trophy shown last: every owned trophy gets a node up
// to three, else a window of three in a ring of 13; only the current node's
// archive is loaded; each count query and file lookup from its own site.
constexpr u32 kRingPrep = 0x8030FE48, kFileRecord = 0x8030813C, kLoadSymbols = 0x80016C64;
constexpr u32 kRing = 0x80710000, kTable = 0x80720000, kIds = 0x80730000, kShownLast = kWorking + 0x256;

// One ring situation and what must come out of it. The nodes are given by index and turned into
// addresses by node(), and the two address lists hold the call sites in call order.
struct RingCase {
  const char* what;
  u16 count;
  u8 column;
  int shown_row;  // row of the column holding the trophy shown last, -1 none
  u16 remembered;
  std::vector<std::pair<u32, u16>> filled;  // node, list position
  int loaded;                               // node, -1 none
  u32 first, last, current;                 // nodes at +312, +316, +320
  u16 position;                             // +340 and the remembered position after
  std::vector<u32> lookups;                 // return addresses of the file lookups
  std::vector<u32> queries;                 // return addresses of the count queries
};

// A node is 24 bytes: previous at +0, next at +4, two file pointers at +8 and +12, the id at +16
// and the archive at +20. Thirteen nodes take 312 bytes, which is why the ring's own words start
// at +312.
u32 node(u32 i) { return kRing + 24 * i; }
// The ids differ from the positions, as position 2 has id 0x0107, so mixing the two gives a wrong
// file record.
u16 id_at(u32 position) { return u16(0x0101 + 3 * position); }

TEST(TyToySceneSitesAndOrder, RingNodesWindowAndLoads) {
  const RingCase cases[] = {
      {"one trophy", 1, 0, 0, 5, {{0, 0}}, 0, 0, 0, 0, 0, {0x80310038}, {0x8030FEC0, 0x8030FEF4}},
      {"two, shown last at row 1", 2, 1, 1, 0, {{0, 0}, {1, 1}}, 1, 0, 1, 1, 1, {0x8031009C, 0x80310038},
       {0x8030FEC0, 0x8030FEC0, 0x8030FEF4}},
      {"three, column 2", 3, 2, 2, 0, {{0, 0}, {1, 1}, {2, 2}}, 2, 0, 2, 2, 2, {0x8031009C, 0x8031009C, 0x80310038},
       {0x8030FEC0, 0x8030FEC0, 0x8030FEC0, 0x8030FEF4}},
      {"ten at position 0", 10, 0, 0, 7, {{12, 9}, {0, 0}, {1, 1}}, 0, 12, 1, 0, 0, {0x80310250, 0x803101E8, 0x80310250},
       {0x8030FEC0, 0x8030FEF4, 0x8031012C, 0x80310194, 0x80310194, 0x80310194}},
      {"ten at position 9", 10, 0, 9, 0, {{12, 8}, {0, 9}, {1, 0}}, 0, 12, 1, 0, 9, {0x80310250, 0x803101E8, 0x80310250},
       {0x8030FEC0, 0x8030FEC0, 0x8030FEC0, 0x8030FEC0, 0x8030FEC0, 0x8030FEC0, 0x8030FEC0, 0x8030FEC0, 0x8030FEC0,
        0x8030FEC0, 0x8030FEF4, 0x80310194, 0x80310194, 0x80310194}},
      {"four, not in the column, remembered at the count", 4, 1, -1, 4, {{12, 3}, {0, 0}, {1, 1}}, -1, 12, 1, 0, 4,
       {0x80310250, 0x80310250, 0x80310250},
       {0x8030FEC0, 0x8030FEC0, 0x8030FEC0, 0x8030FEC0, 0x8030FEC0, 0x8030FEF4, 0x80310194, 0x80310194, 0x80310194}},
  };
  for (const RingCase& c : cases) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    // A one-player answer makes the working count decide, so the game mode and the saved count are
    // never needed; the end of the loop checks the former.
    f.stub(kOnePlayer, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    f.stub(kFileRecord, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80800000 + 0x40 * (cpu.regs.gpr[3] & 0xFFFF); });
    f.stub(kLoadSymbols, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80900000 | (cpu.regs.gpr[3] & 0xFFFF); });
    for (const u32 a : {kGameMode, kSavedCount}) f.stub(a);
    f.set_u32(0x804D6E64, kTable);
    f.set_u32(0x804D6EDC, kIds);
    f.set_u8(kWorking + 1, c.column);
    f.set_u16(kWorkingCount, c.count);
    f.set_u16(kRemembered, c.remembered);
    // No table entry has this value, so without a shown row the search must fail.
    f.set_u16(kShownLast, 0x8E8E);
    for (u32 row = 0; row < 16; ++row) {
      f.set_u16(kIds + 2 * row, id_at(row));
      // Each table cell is unique: row 9, column 0 is 0x7090. A search down the wrong column
      // therefore finds nothing.
      for (u32 col = 0; col < 3; ++col) f.set_u16(kTable + 6 * row + 2 * col, u16(0x7000 + 16 * row + col));
    }
    if (c.shown_row >= 0) f.set_u16(kShownLast, u16(0x7000 + 16 * c.shown_row + c.column));
    // All thirteen archive words start as rubbish and are checked below, even with one trophy. The
    // ring must clear the words of nodes it does not use, since later code could take them for
    // loaded archives.
    for (u32 i = 0; i < 13; ++i) f.set_u32(node(i) + 20, 0xDEAD0000 + i);
    f.cpu().regs.gpr[3] = kRing;
    f.cpu().regs.gpr[4] = 0;
    f.call(kRingPrep);
    rt::Cpu& cpu = f.cpu();
    const u32 nodes = c.count > 3 ? 13 : c.count;
    for (u32 i = 0; i < nodes; ++i) {
      // The links are checked around the nodes in use: with 13 nodes, node 0 comes after node 12,
      // and with one node both links point back to itself.
      EXPECT_EQ(rt::read32(cpu, node(i)), node((i + nodes - 1) % nodes)) << c.what << " node " << i;
      EXPECT_EQ(rt::read32(cpu, node(i) + 4), node((i + 1) % nodes)) << c.what << " node " << i;
    }
    for (const auto& [n, position] : c.filled) {
      const u16 id = id_at(position);
      EXPECT_EQ(rt::read32(cpu, node(n) + 8), 0x80800004 + 0x40 * id) << c.what << " node " << n;
      EXPECT_EQ(rt::read32(cpu, node(n) + 12), 0x80800024 + 0x40 * id) << c.what << " node " << n;
      EXPECT_EQ(rt::read16(cpu, node(n) + 16), id) << c.what << " node " << n;
    }
    for (u32 i = 0; i < 13; ++i) {
      const u32 want = int(i) == c.loaded ? (0x80900000 | ((0x80800004 + 0x40 * rt::read16(cpu, node(i) + 16)) & 0xFFFF)) : 0;
      EXPECT_EQ(rt::read32(cpu, node(i) + 20), want) << c.what << " node " << i;
    }
    const auto loads = f.calls_to(kLoadSymbols);
    ASSERT_EQ(loads.size(), c.loaded >= 0 ? 1u : 0u) << c.what;
    if (!loads.empty()) {
      const u32 n = node(u32(c.loaded));
      EXPECT_EQ(loads[0].arg(3), rt::read32(cpu, n + 8)) << c.what;
      // The short ring and the windowed ring load from different sites with the result slot at
      // different offsets in the frame, so the count decides which pair is expected.
      EXPECT_EQ(loads[0].arg(4), loads[0].sp + (c.count > 3 ? 24 : 32)) << c.what;
      EXPECT_EQ(loads[0].arg(5), rt::read32(cpu, n + 12)) << c.what;
      EXPECT_EQ(loads[0].arg(6), 0u) << c.what;
      EXPECT_EQ(loads[0].lr, c.count > 3 ? 0x80310234u : 0x80310084u) << c.what;
      EXPECT_FALSE(loads[0].float_args()) << c.what;
    }
    EXPECT_EQ(rt::read32(cpu, kRing + 312), node(c.first)) << c.what;
    EXPECT_EQ(rt::read32(cpu, kRing + 316), node(c.last)) << c.what;
    EXPECT_EQ(rt::read32(cpu, kRing + 320), node(c.current)) << c.what;
    EXPECT_EQ(rt::read16(cpu, kRing + 340), c.position) << c.what;
    // The remembered position is written when the trophy shown last was found; otherwise it keeps
    // the value it had.
    EXPECT_EQ(rt::read16(cpu, kRemembered), c.shown_row >= 0 ? c.position : c.remembered) << c.what;
    EXPECT_EQ(rt::read8(cpu, kRing + 343), c.count > 3 ? 3 : c.count) << c.what;
    std::vector<u32> lookups, queries;
    for (const StubCall& s : f.calls_to(kFileRecord)) lookups.push_back(s.lr);
    for (const StubCall& s : f.calls_to(kOnePlayer)) queries.push_back(s.lr);
    EXPECT_EQ(lookups, c.lookups) << c.what;
    EXPECT_EQ(queries, c.queries) << c.what;
    EXPECT_TRUE(f.calls_to(kGameMode).empty()) << c.what;
  }
}

// The scene set-up's calls in their order, each from its own site, with the
// trophy's display built only when one is owned.
constexpr u32 kSetUpCalls[] = {0x8030663C, 0x803067BC, 0x8030FA50, 0x80306D70, 0x80307018, 0x803075E8, 0x80307470,
                               0x803078E4, kRingPrep,  0x803087F4, 0x803084A0, 0x803083D8, 0x80307828, 0x8030715C,
                               0x80377CE8, 0x8039069C, 0x803A477C, kLoadSymbols, kSavedJP};
constexpr u32 kGObjCreate = 0x803901F0;

// The expected calls as pairs of target and return address. The middle part is put in when a
// trophy is owned; the tail is the same in both cases. The three equal entries for 0x803A477C come
// from a loop with one call site.
std::vector<std::pair<u32, u32>> set_up_calls(u16 count) {
  std::vector<std::pair<u32, u32>> head = {
      {0x8030663C, 0x80310350}, {0x803067BC, 0x80310364}, {kSavedJP, 0x80310374},   {kLoadSymbols, 0x8031039C},
      {kMemzero, 0x803103AC},   {0x8030FA50, 0x803103B0}, {kMemzero, 0x803103BC},   {0x80306D70, 0x803103C4},
      {0x80307018, 0x803103C8}, {kLoadSymbols, 0x80310400}, {kGObjCreate, 0x80310414}, {0x8039069C, 0x80310430},
      {0x803A477C, 0x80310464}, {0x803A477C, 0x80310464}, {0x803A477C, 0x80310464}, {0x803075E8, 0x80310488},
      {0x80307470, 0x80310490}, {0x803078E4, 0x80310494}, {kOnePlayer, 0x803104BC}};
  const std::vector<std::pair<u32, u32>> trophy = {
      {kMemzero, 0x803104F8},   {kRingPrep, 0x80310504},  {0x803087F4, 0x80310510},  {kOnePlayer, 0x80310528},
      {kOnePlayer, 0x80310574}, {0x803084A0, 0x803105BC}, {0x803083D8, 0x803105D0},  {kGObjCreate, 0x803105E4},
      {0x8039069C, 0x80310600}};
  const std::vector<std::pair<u32, u32>> tail = {{0x80307828, 0x80310610}, {0x8030715C, 0x80310628},
                                                 {0x80306D70, 0x8031063C}, {0x803075E8, 0x80310644},
                                                 {0x80377CE8, 0x80310648}};
  if (count != 0) head.insert(head.end(), trophy.begin(), trophy.end());
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST(TyToySceneSitesAndOrder, SetUpCallsInOrder) {
  constexpr u32 kScene = 0x80720000, kRingRec = 0x80721000, kViewer = 0x80723000, kLights = 0x80724000,
                kMarker = 0x80725000;
  for (const u16 count : {u16(0), u16(3)}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    for (const u32 a : kSetUpCalls) f.stub(a);
    f.stub(kOnePlayer, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kSavedJP, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    // The object's address is made from the first argument, so the checks below can read it back:
    // 0x80800400 was made with 4 and 0x80800600 with 6.
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80800000 + 0x100 * c.regs.gpr[3]; });
    f.stub(0x803A477C, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80810000; });
    f.stub(kLoadSymbols, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80900000 + (c.regs.gpr[3] & 0xFFF); });
    f.set_u32(0x804D6ED8, kScene);
    f.set_u32(0x804D6EE0, kRingRec);
    f.set_u32(0x804D6EDC, kIds);
    f.set_u32(0x804D6E68, kViewer);
    f.set_u32(0x804D6ED4, kLights);
    f.set_u32(0x804D6E6C, kMarker);
    f.set_u32(kScene + 12, 0x80726000);
    f.set_u32(kScene + 48, 0x80729ABC);
    f.set_u32(0x803FDEA0, 0x803FDF00);
    f.set_u32(0x803FE038, 0x803FE100);
    f.set_u32(0x803FE03C, 0x803FE200);
    f.set_u32(0x803FE040, 0x803FE300);
    // The first sort byte has its top bit set and must reach the callee extended to 0xFFFFFF81;
    // the second, 0x7F, stays as it is.
    f.set_u8(kWorking + 1, 0x81);
    f.set_u8(kWorking + 2, 0x7F);
    f.set_u16(kWorkingCount, count);
    f.set_u16(kRingRec + 340, 2);
    // Position 2 of the id list gives 0x00C3, while the current node gives 0x80C3. The mark is
    // cleared through the first and the display is built from the second.
    f.set_u16(kIds + 4, 0x00C3);
    f.set_u32(kRingRec + 320, kRingRec + 48);
    f.set_u16(kRingRec + 48 + 16, 0x80C3);
    f.set_u16(kWorking + 0xA + 2 * 0xC3, 0x8123);
    f.set_u32(0x804A2AA8, 0xAAAAAAAA);
    f.set_u32(kLights + 16, 0x5555);
    f.call(kSetUp);
    rt::Cpu& cpu = f.cpu();
    std::vector<std::pair<u32, u32>> calls;
    for (const StubCall& c : f.calls()) calls.emplace_back(c.target, c.lr);
    EXPECT_EQ(calls, set_up_calls(count)) << count;
    const StubCall order = f.calls_to(0x803067BC).at(0);
    EXPECT_EQ(order.arg(3), 0xFFFFFF81u);
    EXPECT_EQ(order.arg(4), 0x7Fu);
    const auto loads = f.calls_to(kLoadSymbols);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ((std::vector<u32>{loads[0].arg(3), loads[0].arg(4) - loads[0].sp, loads[0].arg(5), loads[0].arg(6)}),
              (std::vector<u32>{0x803FE310, 36, 0x803FDF00, 0}));
    // Three pairs and the closing null fill all eight argument registers. The result slots are
    // compared relative to the stack pointer, so the test does not depend on where the stack lies.
    EXPECT_EQ((std::vector<u32>{loads[1].arg(3), loads[1].arg(4) - loads[1].sp, loads[1].arg(5),
                                loads[1].arg(6) - loads[1].sp, loads[1].arg(7), loads[1].arg(8) - loads[1].sp,
                                loads[1].arg(9), loads[1].arg(10)}),
              (std::vector<u32>{0x803FE358, 24, 0x803FE100, 28, 0x803FE200, 32, 0x803FE300, 0}));
    for (const StubCall& l : loads) EXPECT_FALSE(l.float_args());
    EXPECT_EQ(rt::read32(cpu, kScene + 80), 0x80900310u);
    EXPECT_EQ(rt::read32(cpu, kScene + 84), 0x80900358u);
    EXPECT_EQ(rt::read32(cpu, kScene + 8), 0x80800400u);
    const auto links = f.calls_to(0x8039069C);
    EXPECT_EQ((std::vector<u32>{links[0].arg(3), links[0].arg(4), links[0].arg(5), links[0].arg(6)}),
              (std::vector<u32>{0x80800400, 0x803A49E0, 50, 0}));
    for (const StubCall& c : f.calls_to(0x80306D70)) EXPECT_EQ(c.arg(3), 0u);
    EXPECT_EQ(rt::read32(cpu, kLights + 16), 0u);
    EXPECT_EQ(rt::read32(cpu, kViewer + 88), 2398u);
    if (count == 0) {
      // With nothing owned, the display words and the first-unlock mark must be left alone.
      EXPECT_EQ(rt::read32(cpu, 0x804A2AA8), 0xAAAAAAAAu);
      EXPECT_EQ(rt::read16(cpu, kWorking + 0xA + 2 * 0xC3), 0x8123);
      // The checks below index calls that are made only with a trophy owned, so the empty case
      // must stop here.
      continue;
    }
    EXPECT_EQ(rt::read32(cpu, 0x804A2AA8), 0u);
    EXPECT_EQ(f.calls_to(kRingPrep)[0].arg(3), kRingRec);
    EXPECT_EQ(f.calls_to(kRingPrep)[0].arg(4), 0u);
    EXPECT_EQ(f.calls_to(0x803087F4)[0].arg(3), kRingRec + 48);
    EXPECT_EQ(rt::read16(cpu, kWorking + 0xA + 2 * 0xC3), 0x0123);  // the id list's id, not the node's
    EXPECT_EQ(f.calls_to(0x803084A0)[0].arg(3), 0xFFFF80C3u);
    EXPECT_EQ(f.calls_to(0x803083D8)[0].arg(3), 0x80729ABCu);
    // The upper half of this argument is not compared; the call before it does check the sign
    // extension of the same halfword.
    EXPECT_EQ(f.calls_to(0x803083D8)[0].arg(4) & 0xFFFF, 0x80C3u);
    EXPECT_EQ((std::vector<u32>{links[1].arg(3), links[1].arg(4), links[1].arg(5), links[1].arg(6)}),
              (std::vector<u32>{0x80800600, 0x80312050, 57, 0}));
    EXPECT_EQ(rt::read32(cpu, kMarker), 0x80800600u);
    EXPECT_EQ(rt::read8(cpu, kMarker + 4), 1);
  }
}

// The teardown: the hand-over first, then every object and archive freed
// in its order, each word cleared after its call, words that are 0 skipped.
constexpr u32 kHandOver = 0x80310660, kFreeArchive = 0x80016EFC, kGObjFree = 0x80390228, kRemoveProcs = 0x8038FED4;
constexpr u32 kFogSet = 0x8037D970, kTextsDown = 0x803A5E70;

TEST(TyToySceneSitesAndOrder, TeardownOrder) {
  constexpr u32 kT = 0x80710000, kD = 0x80711000, kP = 0x80712000, kI = 0x80713000, kS = 0x80714000;
  struct Case {
    u16 count;
    u32 overlay_archive;  // S + 0x58
  };
  // The two cases differ in both the count and the overlay archive, so each one covers a different
  // place where the overlay object at S + 0x0C is freed.
  for (const Case& c : {Case{2, 0x8A580000}, Case{0, 0}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.stub(kOnePlayer, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    for (const u32 a : {kGameMode, kSavedCount, 0x8015CC78u, kTextsDown, kFreeArchive, kGObjFree, kRemoveProcs, kFogSet})
      f.stub(a);
    // The 13 for kGObjFree fits six viewer words, five single objects and two places for the
    // object at S + 0x0C, of which a run uses one. The 4 for kFreeArchive is one for the ring's
    // loop and three for single archives.
    plant_call_counts(f, kHandOver,
                      {{kOnePlayer, 4},
                       {kGameMode, 4},
                       {kSavedCount, 2},
                       {0x8015CC78, 2},
                       {kTextsDown, 1},
                       {kFreeArchive, 4},
                       {kGObjFree, 13},
                       {kRemoveProcs, 1},
                       {kFogSet, 1}});
    f.set_u32(0x804D6E68, kT);
    f.set_u32(0x804D6ED4, kD);
    f.set_u32(0x804D6E6C, kP);
    f.set_u32(0x804D6EE0, kI);
    f.set_u32(0x804D6ED8, kS);
    f.set_u32(0x804D6EDC, kIds);
    f.set_u16(kWorkingCount, c.count);
    f.set_u16(kI + 0x154, 1);
    // Position 1 gives id 0x0105, whose halfword loses its top bit, 0x8042 becoming 0x0042. The
    // current node carries 0x9105, and that is what must end up as the trophy shown last.
    f.set_u16(kIds + 2, 0x0105);
    f.set_u16(kWorking + 0xA + 2 * 0x105, 0x8042);
    f.set_u32(kI + 0x140, 0x80715000);
    f.set_u16(0x80715010, 0x9105);
    // Node 4 has no archive, so the loop must skip it and still go on to the nodes after it.
    for (u32 k = 0; k < 13; ++k) f.set_u32(kI + 24 * k + 0x14, k == 4 ? 0 : 0x81000000 + k);
    for (u32 w = 0x144; w <= 0x150; w += 4) f.set_u32(kI + w, 0xEEEE0000 + w);
    f.set_u32(0x804D6EC8, 0x82000000);
    f.set_u32(kD + 0x0C, 0x83000000);
    f.set_u32(kS + 0x58, c.overlay_archive);
    f.set_u32(kS + 0x0C, 0x84000000);
    f.set_u32(0x804A2AA8, 0x85000000);
    f.set_u32(0x804A2AAC, 0x85AC0000);
    f.set_u32(0x804A2AB0, 0x85B00000);
    f.set_u32(kP, 0x86000000);
    f.set_u32(kD + 0x00, 0x87000000);
    f.set_u32(kD + 0x10, 5);
    f.set_u32(kD + 0x04, 0x88000000);
    f.set_u32(kD + 0x08, 0x89000000);
    for (u32 k = 0; k < 6; ++k) f.set_u32(kT + 4 * k, 0x8B000000 + k);
    f.cpu().regs.gpr[3] = 1;
    const auto log = testing::store_texts(f.call(kHandOver));
    std::vector<std::pair<u32, u32>> calls;
    for (const StubCall& s : f.calls())
      if (s.target != kOnePlayer) calls.emplace_back(s.target, s.target == kTextsDown ? 0 : s.arg(3));
    std::vector<std::pair<u32, u32>> want = {{kTextsDown, 0}};
    if (c.count)
      for (u32 k = 0; k < 13; ++k)
        if (k != 4) want.emplace_back(kFreeArchive, 0x81000000 + k);
    want.insert(want.end(), {{kFreeArchive, 0x82000000}, {kFreeArchive, 0x83000000}});
    // With an overlay archive the object is freed right after it. Without one the object is still
    // freed, but after the fog call and before the six viewer objects.
    if (c.overlay_archive) want.insert(want.end(), {{kFreeArchive, c.overlay_archive}, {kGObjFree, 0x84000000}});
    want.insert(want.end(), {{kGObjFree, 0x85000000},
                             {kGObjFree, 0x86000000},
                             {kGObjFree, 0x87000000},
                             {kRemoveProcs, 0x88000000},
                             {kGObjFree, 0x88000000},
                             {kGObjFree, 0x89000000},
                             {kFogSet, 0}});
    if (!c.overlay_archive) want.emplace_back(kGObjFree, 0x84000000);
    for (u32 k = 0; k < 6; ++k) want.emplace_back(kGObjFree, 0x8B000000 + k);
    EXPECT_EQ(calls, want) << c.count;
    rt::Cpu& cpu = f.cpu();
    EXPECT_EQ(f.calls_to(kOnePlayer).size(), c.count ? 4u : 2u) << c.count;  // count, flags, mark, count
    if (c.count) {
      EXPECT_EQ(rt::read16(cpu, kWorking + 0xA + 2 * 0x105), 0x0042);
      EXPECT_EQ(rt::read16(cpu, kRemembered), 1);
      EXPECT_EQ(rt::read16(cpu, kShownLast), 0x9105);
    } else {
      EXPECT_EQ(rt::read16(cpu, kWorking + 0xA + 2 * 0x105), 0x8042);
    }
    for (u32 w = 0x144; w <= 0x150; w += 4) EXPECT_EQ(rt::read32(cpu, kI + w), 0u);
    EXPECT_EQ(rt::read32(cpu, kI + 24 * 3 + 0x14), c.count ? 0u : 0x81000003u);  // slots kept with nothing owned
    for (u32 a : {0x804D6EC8u, kD + 0x0C, kS + 0x58, kS + 0x0C, 0x804A2AA8u, 0x804A2AACu, 0x804A2AB0u, kP, kD, kD + 4,
                  kD + 8, kD + 0x10, kT, kT + 0x14})
      EXPECT_EQ(rt::read32(cpu, a), 0u) << std::hex << a;
    // The word stores in their order.
    auto at = [&](const std::string& prefix) {
      for (size_t i = 0; i < log.size(); ++i)
        if (log[i].rfind(prefix, 0) == 0) return int(i);
      return -1;
    };
    // These four words are cleared from the highest address down.
    EXPECT_LT(at("80713150"), at("8071314C"));
    EXPECT_LT(at("8071314C"), at("80713148"));
    EXPECT_LT(at("80713148"), at("80713144"));
    // The order is first, third, second, so it follows neither rising nor falling addresses.
    EXPECT_LT(at("804A2AA8"), at("804A2AB0"));
    EXPECT_LT(at("804A2AB0"), at("804A2AAC"));
    EXPECT_LT(at("80711000"), at("80711010"));
  }
}

// The mode's start, the erase, the forget and the file table load: their
// stores in order and the store each picks.
constexpr u32 kModeInit = 0x803122D0, kErase = 0x80311960, kForget = 0x803127D4, kLoadFiles = 0x803102D0;
constexpr u32 kExitCleanUp = 0x80311F5C, kSavedFlags = 0x8015CC78, kSavedCategories = 0x8015CC84;
constexpr u32 kDevRemove = 0x803020FC, kFree = 0x8037F1B0;

// Leaves out stores to addresses that begin with 816, where the frame's saves land. A test record
// placed in that range would vanish from the comparison.
std::vector<std::string> stores_outside_stack(const mem::WriteLog& log) {
  std::vector<std::string> out;
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("816", 0) != 0) out.push_back(s);
  return out;
}

TEST(TyToySceneSitesAndOrder, ModeStartPicksTheCategoryStore) {
  struct Case {
    bool one_player;
    u32 mode;
    bool run_copy;
  };
  // 0x30C has 12 in its low byte and picks the run copy; 0x0C01 has 1 there and picks the saved
  // store, although 12 is in the byte above.
  for (const Case& c : {Case{true, 0, true}, Case{false, 0x30C, true}, Case{false, 0x0C01, false}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.stub(kMemzero, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < cpu.regs.gpr[4]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, 0);
    });
    f.stub(kOnePlayer, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.one_player; });
    f.stub(kGameMode, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.mode; });
    f.stub(kSavedCategories, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80600300; });
    plant_calls(f, kModeInit, {kMemzero, kOnePlayer, kGameMode, kSavedCategories});
    f.set_u16(0x80600300, 0x8001);
    f.set_u8(kFlagEA1, 0x99);
    f.set_u8(kWorking + 0x259, 0x77);  // past the cleared part
    f.call(kModeInit);
    const StubCall clear = f.calls_to(kMemzero).at(0);
    EXPECT_EQ(clear.arg(3), kWorking);
    // The clear has to come before the other stores, since it would wipe out the 1 in the first
    // byte and the category bit at +6.
    EXPECT_EQ(clear.arg(4), 602u);
    EXPECT_EQ(rt::read8(f.cpu(), kFlagEA1), 0);
    EXPECT_EQ(rt::read8(f.cpu(), kWorking), 1);
    EXPECT_EQ(rt::read16(f.cpu(), 0x804A2852), c.run_copy ? 4 : 0);
    // The bit with value 4 is added to what is there: 0x8001 becomes 0x8005, with the other bits
    // kept.
    EXPECT_EQ(rt::read16(f.cpu(), 0x80600300), c.run_copy ? 0x8001 : 0x8005);
    EXPECT_EQ(f.calls_to(kSavedCategories).size(), c.run_copy ? 0u : 1u);
  }
}

TEST(TyToySceneSitesAndOrder, EraseForgetAndLoadStoreOrder) {
  {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.stub(kSavedFlags, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80600000; });
    f.stub(kSavedCategories, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80600300; });
    f.stub(kSavedCount, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80600310; });
    plant_calls(f, kErase, {kSavedFlags, kSavedCategories, kSavedCount});
    const auto stores = stores_outside_stack(f.call(kErase));
    // There are 293 ids with one halfword in each store, then eight single stores. The last id,
    // 292, is at 2 * 292 = 0x248 in the saved store.
    ASSERT_EQ(stores.size(), 2 * 293 + 8u);
    // The two stores are cleared side by side, the saved halfword first and the run copy second
    // for each id.
    EXPECT_EQ((std::vector<std::string>(stores.begin(), stores.begin() + 4)),
              (std::vector<std::string>{"80600000: 0000", "804A2856: 0000", "80600002: 0000", "804A2858: 0000"}));
    EXPECT_EQ(stores[2 * 292], "80600248: 0000");
    EXPECT_EQ(stores[2 * 292 + 1], "804A2A9E: 0000");
    EXPECT_EQ((std::vector<std::string>(stores.end() - 8, stores.end())),
              (std::vector<std::string>{"80600300: 0000", "804A2854: 0000", "804A2852: 0000", "804A2AA0: 0000",
                                        "804A2AA2: 0000", "804A284F: 00", "80600310: 0000", "804A2AA4: 0000"}));
    std::vector<u32> order;
    for (const StubCall& c : f.calls()) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{kSavedFlags, kSavedCategories, kSavedCount}));
  }
  {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    // The clear is recorded without being done, so its 20 bytes do not show up among the stores
    // compared below.
    f.stub(kMemzero);
    plant_calls(f, kForget, {kMemzero});
    for (u32 a = 0x804D6EA4; a <= 0x804D6ED0; a += 4) f.set_u32(a, 0x12340000 + a);
    const auto stores = stores_outside_stack(f.call(kForget));
    std::vector<std::string> want;
    // All twelve words from 0x804D6EA4 to 0x804D6ED0 are here, in the order they are cleared. They
    // were filled beforehand, and the order is not that of their addresses.
    for (const u32 a : {0x804D6ED0u, 0x804D6EC4u, 0x804D6EC0u, 0x804D6EBCu, 0x804D6EB8u, 0x804D6EB4u, 0x804D6EB0u,
                        0x804D6EACu, 0x804D6ECCu, 0x804D6EA8u, 0x804D6EA4u, 0x804D6EC8u})
      want.push_back(fmt::format("{:08X}: 00000000", a));
    EXPECT_EQ(stores, want);
    const StubCall clear = f.calls_to(kMemzero).at(0);
    EXPECT_EQ(clear.arg(3), 0x804A2AA8u);
    EXPECT_EQ(clear.arg(4), 20u);
  }
  {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.stub(kLoadSymbols, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80A0C000; });
    plant_calls(f, kLoadFiles, {kLoadSymbols});
    // The condition bit is set before the call, so a load without floating-point arguments shows
    // that the routine cleared it itself.
    f.cpu().regs.cr |= 0x02000000;
    f.call(kLoadFiles);
    const StubCall load = f.calls_to(kLoadSymbols).at(0);
    EXPECT_EQ((std::vector<u32>{load.arg(3), load.arg(4), load.arg(5), load.arg(6), load.arg(7), load.arg(8)}),
              (std::vector<u32>{0x803FE770, 0x804D6EA8, 0x803FE77C, 0x804D6EA4, 0x803FE78C, 0}));
    EXPECT_FALSE(load.float_args());
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D6ECC), 0x80A0C000u);
    f.clear_calls();
    // The archive word now holds a value, so a second call must neither load nor store anything.
    EXPECT_TRUE(stores_outside_stack(f.call(kLoadFiles)).empty());
    EXPECT_TRUE(f.calls().empty());
  }
}

// The exit clean-up clears the words left and removes the developer
// windows and the list record that exist; the tuner's only with its flag.
TEST(TyToySceneSitesAndOrder, ExitCleanUpCases) {
  constexpr u32 kS = 0x80714000, kT = 0x80710000;
  struct Case {
    u8 flag;
    u32 tuner, list_window, list_record;
    std::vector<std::pair<u32, u32>> calls;
  };
  const Case cases[] = {
      {1, 0x80A1, 0x80A2, 0x80A3, {{kDevRemove, 0x804D6E9C}, {kDevRemove, 0x804D6E98}, {kFree, 0x80A3}}},
      {0, 0x80A1, 0x80A2, 0, {{kDevRemove, 0x804D6E98}}},
      {0x80, 0, 0, 0x80A3, {{kFree, 0x80A3}}},
  };
  for (const Case& c : cases) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.stub(kDevRemove);
    f.stub(kFree);
    plant_calls(f, kExitCleanUp, {kDevRemove, kDevRemove, kFree});
    f.set_u32(0x804D6ED8, kS);
    f.set_u32(0x804D6E68, kT);
    f.set_u32(kS + 0x50, 0x8C000000);
    f.set_u32(kS + 0x00, 0x8D000000);
    f.set_u32(kT + 0x00, 0x8E000000);
    f.set_u32(kT + 0x08, 0x8F000000);
    f.set_u8(kFlagZ, c.flag);
    f.set_u32(0x804D6E9C, c.tuner);
    f.set_u32(0x804D6E98, c.list_window);
    f.set_u32(0x804D6E5C, c.list_record);
    f.call(kExitCleanUp);
    std::vector<std::pair<u32, u32>> calls;
    for (const StubCall& s : f.calls()) calls.emplace_back(s.target, s.arg(3));
    EXPECT_EQ(calls, c.calls) << int(c.flag);
    rt::Cpu& cpu = f.cpu();
    for (const u32 a : {kS + 0x50, kS, kT, 0x804D6E98u, 0x804D6E5Cu}) EXPECT_EQ(rt::read32(cpu, a), 0u) << std::hex << a;
    // This neighbour of the cleared word must survive, so the clean-up is shown to touch single
    // words and not the whole record.
    EXPECT_EQ(rt::read32(cpu, kT + 8), 0x8F000000u);
    // Without the flag the tuner's word keeps its value, even though the window exists.
    EXPECT_EQ(rt::read32(cpu, 0x804D6E9C), c.flag ? 0u : c.tuner) << int(c.flag);
  }
}

// The viewer proc chosen from the buttons held at entry and the developer
// level: the entry sets the flags, the viewer set-up reads them.
constexpr u32 kViewerSetUp = 0x8030FA50, kPublic = 0x80380358, kSpriteCamera = 0x803A55DC, kCameraObject = 0x80013B14,
              kAttach = 0x80390A70, kLink = 0x8039075C, kFrustum = 0x8036A170, kSetXY = 0x80302B1C,
              kSetupProc = 0x8038FD54, kProcOn = 0x80390CD4, kCanvas = 0x803A611C, kEyeGet = 0x80368784,
              kEyeDistance = 0x80368A08, kRotate = 0x80342418, kMultiply = 0x80342AFC, kEyeSet = 0x803687F0;

TEST(TyToySceneSitesAndOrder, ViewerProcPerHeldButtonAndLevel) {
  struct Case {
    u32 level, held;
    u32 proc;
    bool tuner_placed;
    u64 main_mask;
  };
  const Case cases[] = {
      {3, 0x10, 0x8030B530, true, 0x0E80000000000000}, {3, 0x40, 0x8030E110, false, 0x02A0000000000000},
      {3, 0x50, 0x8030B530, true, 0x02A0000000000000}, {3, 0x1120, 0x80309404, false, 0x0E80000000000000},
      {2, 0x50, 0x80309404, false, 0x0E80000000000000}, {0x7FFFFFFF, 0x40, 0x8030E110, false, 0x02A0000000000000},
      {0x80000003, 0x10, 0x80309404, false, 0x0E80000000000000},
  };
  for (const Case& c : cases) {
    // The flags are carried by hand from the entry's world to a fresh one, so the viewer set-up is
    // tested on exactly what the entry stored.
    u8 l = 0, z = 0;
    {
      EntryWorld w;
      w.f.set_u32(kDbLevel, c.level);
      w.f.set_u32(pad(1), c.held);
      w.f.call(kOnEnter);
      l = rt::read8(w.f.cpu(), kFlagL);
      z = rt::read8(w.f.cpu(), kFlagZ);
    }
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    u32 next_gobj = 0x80800000;
    f.stub(kPublic, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80900000; });
    // Objects are 0x100 apart, so the mask read at +0x20 of the main object cannot belong to
    // another one.
    f.stub(kGObjCreate, [&next_gobj](rt::Cpu& cpu) { cpu.regs.gpr[3] = next_gobj, next_gobj += 0x100; });
    f.stub(kCameraObject, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] + 0x10; });
    f.stub(kEyeDistance, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {40.0, 40.0}; });
    for (const u32 a : {kSpriteCamera, kAttach, kLink, kFrustum, kSetXY, kSetupProc, kProcOn, kReset, kCanvas, kEyeGet,
                        kRotate, kMultiply, kEyeSet})
      f.stub(a);
    plant_call_counts(f, kViewerSetUp,
                      {{kPublic, 1},   {kGObjCreate, 6}, {kSpriteCamera, 2}, {kCameraObject, 4}, {kAttach, 4},
                       {kLink, 4},     {kFrustum, 1},    {kSetXY, 1},        {kSetupProc, 1},    {kProcOn, 1},
                       {kReset, 1},    {kCanvas, 4},     {kEyeGet, 1},       {kEyeDistance, 1},  {kRotate, 1},
                       {kMultiply, 1}, {kEyeSet, 1}});
    f.set_u32(kViewerWord, kViewer);
    f.set_u32(kSceneWord, kScene);
    f.set_u32(kScene + 0x50, 0x80910000);
    f.set_u8(kFlagZ, z);
    f.set_u8(kFlagL, l);
    f.set_u32(0x804D6E9C, 0x80920000);
    // The word starts as all ones and goes to 0 when the tuner is placed, so both outcomes can be
    // seen.
    f.set_u32(0x804D6E60, 0xFFFFFFFF);
    f.call(kViewerSetUp);
    const u32 main = rt::read32(f.cpu(), kViewer + 8);
    const StubCall proc = f.calls_to(kSetupProc).at(0);
    EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}), (std::vector<u32>{main, c.proc, 0}))
        << std::hex << c.level << " " << c.held;
    EXPECT_EQ(f.calls_to(kProcOn).at(0).arg(3), main);
    const auto placed = f.calls_to(kSetXY);
    EXPECT_EQ(placed.size(), c.tuner_placed ? 1u : 0u) << std::hex << c.held;
    if (!placed.empty()) {
      EXPECT_EQ((std::vector<u32>{placed[0].arg(3), placed[0].arg(4), placed[0].arg(5)}),
                (std::vector<u32>{0x80920000, 540, 130}));
    }
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D6E60), c.tuner_placed ? 0u : 0xFFFFFFFFu);
    EXPECT_EQ(rt::read64(f.cpu(), main + 0x20), c.main_mask) << std::hex << c.held;
  }
}

}  // namespace
}  // namespace ty_toy_scene_sites_and_order
}  // namespace korv::game::ty_toy_scene_sites_and_order_test
