// The opponent searches on the port fixture: who counts as an opponent (same
// player, asleep, teammate in team mode, no asker), the strict nearest and
// lowest-percent tests with their first-in-list ties, the side filters, the
// side count with its random tie-break, the calls each fighter costs and the
// saved registers.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "sub24c_ftlib.h"

namespace korv::game::sub24c_tests {
namespace {

constexpr u32 kLowestPercent = 0x80086198, kNearest = 0x8008627C, kNearestInDir = 0x80086368,
              kOpponentsDir = 0x800864A8;
// The callees replaced by stubs. Some searches never reach some of them, so each search is planted
// with its own list.
constexpr u32 kIsSamePlayer = 0x80086FD4, kCameraBonePos = 0x800866DC, kTeamMode = 0x8016B168, kRandi = 0x80380580;
// Addresses of the float constants the searches load. The fixture fills them in, so the expected
// results depend on the values planted in World.
constexpr u32 kStartBest = 0x804D83C8, kDirA = 0x804D83CC, kDirB = 0x804D83D0;
constexpr u32 kPosition = 0x80580000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kLeft = -2.0f, kRight = 3.0f;  // [kDirA] skips bones right of P, [kDirB] left of it

// One fighter as a scene describes it; World writes these values into the record and the bone
// table.
struct Body {
  u8 slot = 0, team = 0;
  bool asleep = false;
  f32 x = 0, y = 0, percent = 0;
};

struct Scene {
  const char* name;
  std::vector<Body> fighters;  // in list order
  int asker;                   // index, or -1 for none
  bool team_mode;
  f32 px, py;
  // What the random stub returns. It matters only in scenes where the side count ends in a tie.
  u32 randi;
  // "left" and "right" are the results of the directional search for kLeft and kRight.
  int nearest, left, right, lowest;  // expected indices, -1 for 0
  // The side count's result, 1.0 for right and -1.0 for left.
  f64 dir;
  bool draws;
};

// Builds a scene in emulated memory and stubs the callees of the searches. Two of the stubs
// capture this, so a World must stay where it was constructed and not be copied or moved.
struct World : Lib {
  // Camera bone positions keyed by game object address, which is what the bone stub receives in
  // r3.
  std::map<u32, std::pair<f32, f32>> bones;
  std::function<void(rt::Cpu&)> on_same_player;  // runs first in the same-player stand-in
  explicit World(const Scene& s) {
    std::vector<u32> order;
    for (u32 i = 0; i < s.fighters.size(); ++i) order.push_back(i);
    list(order);
    for (u32 i = 0; i < s.fighters.size(); ++i) {
      const Body& b = s.fighters[i];
      const u32 fp = fighter_at(i);
      f.set_u8(fp + 0x0C, b.slot);
      f.set_u8(fp + 0x61B, b.team);
      // Bit 0x10 marks a sleeping fighter. An awake one gets every other bit, so a test with too
      // wide a mask would skip it.
      f.set_u8(fp + 0x221F, b.asleep ? 0x10 : 0xEF);
      f.set_f32(fp + 0x1830, b.percent);
      bones[gobj_at(i)] = {b.x, b.y};
    }
    f.set_f32(kStartBest, 2500.0f);
    f.set_f32(kDirA, kLeft);
    f.set_f32(kDirB, kRight);
    f.set_f32(kPosition, s.px);
    f.set_f32(kPosition + 4, s.py);
    f.set_u32(kPosition + 8, 0x7F800001);  // z is never read
    f.stub(kIsSamePlayer, [this](rt::Cpu& c) {
      if (on_same_player) on_same_player(c);
      // With no asker the first argument is 0 and the answer is false for everyone. Otherwise the
      // same object or an equal slot byte means the same player.
      const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
      c.regs.gpr[3] = (a && b) && (a == b || rt::read8(c, rt::read32(c, a + 0x2C) + 0x0C) ==
                                                 rt::read8(c, rt::read32(c, b + 0x2C) + 0x0C));
    });
    f.stub(kTeamMode, [team = s.team_mode](rt::Cpu& c) { c.regs.gpr[3] = team; });
    f.stub(kCameraBonePos, [this](rt::Cpu& c) {
      // at() throws for an object that is not in the scene, so a stray lookup cannot pass as a
      // position of zero.
      const auto [x, y] = bones.at(c.regs.gpr[3]);
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(x));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(y));
      rt::write32(c, c.regs.gpr[4] + 8, 0x7F800001);
    });
    f.stub(kRandi, [n = s.randi](rt::Cpu& c) { c.regs.gpr[3] = n; });
    plant(kLowestPercent, {kIsSamePlayer, kTeamMode});
    plant(kNearest, {kIsSamePlayer, kTeamMode, kCameraBonePos});
    plant(kNearestInDir, {kIsSamePlayer, kTeamMode, kCameraBonePos});
    // The order of each list fixes the return addresses checked later; the random call is fourth
    // here and returns to kOpponentsDir + 16.
    plant(kOpponentsDir, {kIsSamePlayer, kTeamMode, kCameraBonePos, kRandi});
  }
};

// Turns an expected index into the value a search returns, with -1 becoming the null result 0.
u32 gobj_or_0(int i) { return i < 0 ? 0 : gobj_at(u32(i)); }

// In "mixed", fighters 2 and 3 are both 10 away and the first in the list wins; two opponents on
// the right against one on the left give 1.0 without a draw. In the NaN scene fighter 2 fails
// every nearest test but counts as right, which ties with fighter 3 on the left and forces a draw.
// In "straight above" the equal x passes both side filters and counts as right. A percent of 999
// or more is never the lowest.
const Scene kScenes[] = {
    {"mixed",
     {{0, 0, false, 1, 0, 0},
      {1, 0, false, 30, 40, 47.8f},
      {2, 0, false, -10, 0, 47.5f},
      {3, 0, false, 10, 0, 46.9f},
      {4, 0, true, 1, 0, 1}},
     0,
     false,
     0,
     0,
     0,
     2,
     2,
     3,
     3,
     1.0,
     false},
    {"team mode skips a teammate",
     {{0, 1, false, 1, 0, 0},
      {1, 0, false, 30, 40, 47.8f},
      {2, 1, false, -10, 0, 1.0f},
      {3, 0, false, 10, 0, 46.9f},
      {4, 0, true, 1, 0, 1}},
     0,
     true,
     0,
     0,
     0,
     3,
     -1,
     3,
     3,
     1.0,
     false},
    {"equal teams outside team mode",
     {{0, 1, false, 1, 0, 0}, {1, 1, false, 30, 40, 47.8f}, {2, 1, false, -10, 0, 1.0f}, {3, 1, false, 10, 0, 46.9f}},
     0,
     false,
     0,
     0,
     0,
     2,
     2,
     3,
     2,
     1.0,
     false},
    {"no asker",
     {{0, 0, false, 1, 0, 0},
      {1, 0, false, 30, 40, 47.8f},
      {2, 0, false, -10, 0, 47.5f},
      {3, 0, false, 10, 0, 46.9f},
      {4, 0, true, 1, 0, 1}},
     -1,
     true,
     0,
     0,
     0,
     0,
     2,
     0,
     0,
     1.0,
     false},
    {"alone", {{0, 0, false, 1, 0, 0}, {1, 0, true, 2, 0, 0}}, 0, false, 0, 0, 0, -1, -1, -1, -1, -1.0, true},
    {"balanced sides, percent at 999 and above",
     {{0, 0, false, 1, 0, 0}, {1, 0, false, -5, 0, 999.0f}, {2, 0, false, 5, 0, 1000.0f}},
     0,
     false,
     0,
     0,
     1,
     1,
     1,
     2,
     -1,
     1.0,
     true},
    {"same slot, NaN bone and percent",
     {{0, 0, false, 1, 0, 0}, {0, 0, false, 1, 0, 0}, {1, 0, false, kNaN, 0, kNaN}, {2, 0, false, -2, 0, 998.9f}},
     0,
     false,
     0,
     0,
     7,
     3,
     3,
     -1,
     3,
     1.0,
     true},
    {"straight above",
     {{0, 0, false, 1, 0, 0}, {1, 0, false, 4, 90, 5.0f}},
     0,
     false,
     4,
     100,
     0,
     1,
     1,
     1,
     1,
     1.0,
     false},
    {"a tie on both sides, random says left",
     {{0, 0, false, 1, 0, 0}, {1, 0, false, -20, 5, 5.0f}, {2, 0, false, 20, -5, 5.0f}},
     0,
     false,
     0,
     0,
     0,
     1,
     1,
     2,
     1,
     -1.0,
     true},
};

TEST(FtLibSearch, ResultsPerScene) {
  for (const Scene& s : kScenes) {
    SCOPED_TRACE(s.name);
    // All the searches of a scene share one World, so its recorded calls pile up from one query to
    // the next.
    World w(s);
    const u32 asker = gobj_or_0(s.asker);
    EXPECT_EQ(w.r3(kNearest, {kPosition, asker}), gobj_or_0(s.nearest));
    // Only the two planted direction values switch a side filter on. 0.5 and NaN equal neither, so
    // they must give the same answer as the plain nearest search.
    for (const auto& [dir, expected] :
         std::vector<std::pair<f32, int>>{{kLeft, s.left}, {kRight, s.right}, {0.5f, s.nearest}, {kNaN, s.nearest}}) {
      SCOPED_TRACE(fmt::format("dir {}", dir));
      // The argument list fills integer registers only, so the direction is placed in f1 by hand
      // before the call.
      w.cpu().regs.fpr[1].ps0 = dir;
      EXPECT_EQ(w.r3(kNearestInDir, {kPosition, asker}), gobj_or_0(expected));
    }
    EXPECT_EQ(w.r3(kLowestPercent, {asker}), gobj_or_0(s.lowest));
    // The random calls are counted before and after, so the check covers this query alone.
    const std::size_t draws_before = w.f.calls_to(kRandi).size();
    EXPECT_EQ(w.f1(kOpponentsDir, {kPosition, asker}), std::bit_cast<u64>(s.dir));
    const auto draws = w.f.calls_to(kRandi);
    ASSERT_EQ(draws.size() - draws_before, s.draws ? 1u : 0u);
    if (s.draws) {
      // The draw asks for a number below 2. In the scenes 0 gives left, while 1 and 7 give right.
      EXPECT_EQ(draws.back().arg(3), 2u);
      EXPECT_EQ(draws.back().lr, kOpponentsDir + 16);
    }
  }
}

TEST(FtLibSearch, CallsPerFighterAndSavedRegisters) {
  struct Fn {
    const char* name;
    // frame is the size of the stack frame, and scratch is the offset in it of the buffer for a
    // bone position. The lowest-percent search reads no bones, so its scratch is unused.
    u32 addr, frame, scratch;
    bool position;
  };
  for (const Fn fn :
       {Fn{"nearest", kNearest, 0x50, 0x20, true}, Fn{"nearest in dir", kNearestInDir, 0x68, 0x24, true},
        Fn{"lowest percent", kLowestPercent, 0x50, 0, false}, Fn{"opponents dir", kOpponentsDir, 0x50, 0x20, true}}) {
    for (const bool team_mode : {false, true}) {
      SCOPED_TRACE(fmt::format("{} team mode {}", fn.name, team_mode));
      Scene s = kScenes[0];
      s.team_mode = team_mode;
      World w(s);
      rt::Cpu& c = w.cpu();
      // Each register that a callee must preserve gets its own marker, so a register restored from
      // the wrong slot is noticed as well as one that was never saved.
      for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x0E000000 + r;
      for (u32 r = 14; r < 32; ++r) c.regs.fpr[r].ps0 = 100.0 + r;
      c.regs.fpr[1].ps0 = kRight;
      if (fn.position) {
        w.run(fn.addr, {kPosition, gobj_at(0)});
      } else {
        w.run(fn.addr, {gobj_at(0)});
      }
      for (u32 r = 14; r < 32; ++r) EXPECT_EQ(c.regs.gpr[r], 0x0E000000 + r) << "r" << r;
      for (u32 r = 14; r < 32; ++r) EXPECT_EQ(c.regs.fpr[r].ps0, 100.0 + r) << "f" << r;
      EXPECT_EQ(c.regs.gpr[1], testing::kStackTop);
      // Same player for fighter 0, asleep for 4: only 1 to 3 reach the team
      // test.
      std::vector<std::pair<u32, u32>> expected;
      for (u32 i = 0; i < 5; ++i) {
        // The same-player question comes first and is asked about every fighter, the asker and the
        // sleeper included.
        expected.push_back({kIsSamePlayer, gobj_at(i)});
        if (i == 0 || i == 4) continue;
        expected.push_back({kTeamMode, 0});
        // In team mode every one of them shares the asker's team byte 0.
        if (fn.position && !team_mode) expected.push_back({kCameraBonePos, gobj_at(i)});
      }
      // No opponent is left in team mode: the side count draws.
      if (fn.addr == kOpponentsDir && team_mode) expected.push_back({kRandi, 2});
      std::vector<std::pair<u32, u32>> got;
      for (const auto& call : w.f.calls()) {
        // Each call is reduced to its target and the argument that tells the fighters apart: r4
        // for the same-player test and r3 for the bone lookup. The team mode query takes none, so
        // it is entered as 0.
        got.push_back({call.target, call.target == kTeamMode       ? 0
                                    : call.target == kIsSamePlayer ? call.arg(4)
                                                                   : call.arg(3)});
        // The index of the target in the planted list, from which the expected return address
        // follows.
        const u32 site = call.target == kIsSamePlayer ? 0
                         : call.target == kTeamMode   ? 1
                         : call.target == kRandi      ? 3
                                                      : 2;
        EXPECT_EQ(call.lr, fn.addr + 4 * (site + 1));
        if (call.target == kIsSamePlayer) {
          EXPECT_EQ(call.arg(3), gobj_at(0));
        }
        if (call.target == kCameraBonePos) {
          // The bone position goes into the search's own frame; for the nearest search that is
          // kStackTop - 0x50 + 0x20.
          EXPECT_EQ(call.arg(4), testing::kStackTop - fn.frame + fn.scratch);
        }
      }
      EXPECT_EQ(got, expected);
    }
  }
}

TEST(FtLibSearch, TheNextLinkIsReadAfterTheFighterIsHandled) {
  for (const u32 fn : {kNearest, kNearestInDir, kOpponentsDir, kLowestPercent}) {
    SCOPED_TRACE(fmt::format("{:#x}", fn));
    World w(kScenes[0]);
    // Asking about fighter 1 unlinks fighter 2, the nearest: fighter 3 is
    // then the nearest and the lowest.
    w.on_same_player = [](rt::Cpu& c) {
      // The word at +0x08 of a game object is its link to the next one. It changes while fighter 1
      // is being handled, so a search that had fetched the link earlier would still visit fighter
      // 2.
      if (c.regs.gpr[4] == gobj_at(1)) rt::write32(c, gobj_at(1) + 0x08, gobj_at(3));
    };
    w.cpu().regs.fpr[1].ps0 = 0.5;
    const bool position = fn != kLowestPercent;
    if (position) {
      w.run(fn, {kPosition, gobj_at(0)});
    } else {
      w.run(fn, {gobj_at(0)});
    }
    std::vector<u32> asked;
    for (const auto& call : w.f.calls_to(kIsSamePlayer)) asked.push_back(call.arg(4));
    EXPECT_EQ(asked, (std::vector<u32>{gobj_at(0), gobj_at(1), gobj_at(3), gobj_at(4)}));
    // The side count returns its answer in f1, so r3 means nothing for it.
    if (fn != kOpponentsDir) {
      EXPECT_EQ(w.cpu().regs.gpr[3], gobj_at(3));
    }
  }
}

TEST(FtLibSearch, NearestSearchFramesHoldTheSavedRegisters) {
  struct Fn {
    const char* name;
    u32 addr, frame;
    // Entry n is stored at +0x48 + 8 * n. The directional search keeps f28 at +0x48 and f31 at
    // +0x60, which ends exactly at its frame size of 0x68.
    std::vector<u32> fprs;  // saved, from f31 down, at frame +0x48 upwards from the lowest
  };
  for (const Fn& fn :
       {Fn{"nearest", kNearest, 0x50, {31}}, Fn{"nearest in dir", kNearestInDir, 0x68, {28, 29, 30, 31}}}) {
    SCOPED_TRACE(fn.name);
    World w(kScenes[0]);
    rt::Cpu& c = w.cpu();
    for (u32 r = 26; r < 32; ++r) c.regs.gpr[r] = 0x0E000000 + r;
    for (u32 r = 28; r < 32; ++r) c.regs.fpr[r].ps0 = 100.0 + r;
    const auto log = w.run(fn.addr, {kPosition, gobj_at(0)});
    const u32 sp = testing::kStackTop - fn.frame;
    // The window reaches 8 bytes past the old stack top because the return address is saved there,
    // at kStackTop + 4, outside the new frame.
    const auto frame = stores_in(log, sp, testing::kStackTop + 8);
    const auto has = [&](const std::string& text) {
      return std::find(frame.begin(), frame.end(), text) != frame.end();
    };
    EXPECT_TRUE(has(fmt::format("{:08X}: {:08X}", sp, testing::kStackTop)));
    EXPECT_TRUE(has(fmt::format("{:08X}: {:08X}", testing::kStackTop + 4, testing::kReturnAddress)));
    // r26 to r31 fill +0x30 to +0x47, directly below the saved floating-point registers.
    for (u32 r = 26; r < 32; ++r)
      EXPECT_TRUE(has(fmt::format("{:08X}: {:08X}", sp + 0x30 + 4 * (r - 26), 0x0E000000 + r))) << r;
    for (std::size_t n = 0; n < fn.fprs.size(); ++n) {
      const u32 r = fn.fprs[n];
      EXPECT_TRUE(has(fmt::format("{:08X}: {:016X}", sp + 0x48 + 8 * u32(n), std::bit_cast<u64>(100.0 + r))))
          << "f" << r;
    }
  }
}

TEST(FtLibSearch, ReleaseItemFrame) {
  Lib t;
  t.plant(0x80086724, {0x8007E6DC});
  t.f.stub(0x8007E6DC);
  t.f.set_u32(t.fighter() + 0x1974, 0x80710000);
  const auto log = t.run(0x80086724, {gobj_at(0)});
  // The frame is only 8 bytes: its lowest word holds the old stack pointer, and the return address
  // again goes to kStackTop + 4.
  const auto frame = stores_in(log, testing::kStackTop - 8, testing::kStackTop + 8);
  EXPECT_NE(
      std::find(frame.begin(), frame.end(), fmt::format("{:08X}: {:08X}", testing::kStackTop - 8, testing::kStackTop)),
      frame.end());
  EXPECT_NE(std::find(frame.begin(), frame.end(),
                      fmt::format("{:08X}: {:08X}", testing::kStackTop + 4, testing::kReturnAddress)),
            frame.end());
  EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace korv::game::sub24c_tests
