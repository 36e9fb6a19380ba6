// The fighter library in lockstep against guest code written from its steps,
// in both floating-point modes: the nearest-opponent searches over fighter
// lists with ties, sleepers, teams, the side filters and odd distances; the
// item release; the screen visibility decision; the environment-box centre, the model-scale product and the
// shake offset with signed zeros, NaNs, infinities and rounding edges.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub24c_ftlib();

namespace korv::game::sub24c_tests {
namespace {

constexpr u32 kLowestPercent = 0x80086198, kOpponentsDir = 0x800864A8, kRandi = 0x80380580, kRandiAnswer = 0x80591000;
constexpr u32 kNearest = 0x8008627C, kNearestInDir = 0x80086368, kReleaseItem = 0x80086724, kECBCenter = 0x80086990,
              kModelScaleProduct = 0x800869F8, kShakeOffset = 0x80087074;
constexpr u32 kCameraBonePos = 0x800866DC, kTeamMode = 0x8016B168, kDropItems = 0x8007E6DC;
constexpr u32 kPLinkHead = 0x804D782C, kHeads = 0x80500000, kPosition = 0x80580000, kDest = 0x80581000;
constexpr u32 kLog = 0x80590000;  // count, then tag, r3, r4, r5 per stand-in call
constexpr u32 kTeamModeByte = 0x8046DB70;
constexpr u32 kBone = 0x2300;  // where the stand-in bone query finds each fighter's bone
// Bench writes these two into the library's constants, and the directed search is also run with
// exactly these values.
constexpr f32 kDirA = -2.0f, kDirB = 3.0f;

u32 gobj_at(u32 i) { return 0x80600000 + 0x100 * i; }
u32 fighter_at(u32 i) { return 0x80610000 + 0x2400 * i; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void log_call(rt::Cpu& c, u32 tag) {
  const u32 n = rt::read32(c, kLog);
  const u32 at = kLog + 4 + 16 * n;
  rt::write32(c, at, tag);
  rt::write32(c, at + 4, c.regs.gpr[3]);
  rt::write32(c, at + 8, c.regs.gpr[4]);
  rt::write32(c, at + 12, c.regs.gpr[5]);
  rt::write32(c, kLog, n + 1);
}
// The position is copied as raw words, not as floats, so that a NaN's bits arrive unchanged.
void bone_pos(rt::Cpu& c) {
  log_call(c, 1);
  const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, fp + kBone + i));
}
void team_mode(rt::Cpu& c) {
  log_call(c, 2);
  // Only the value 1 counts as team mode; another nonzero byte answers 0.
  c.regs.gpr[3] = rt::read8(c, kTeamModeByte) == 1;
}
void drop_items(rt::Cpu& c) { log_call(c, 3); }
void randi(rt::Cpu& c) {
  log_call(c, 4);
  c.regs.gpr[3] = rt::read32(c, kRandiAnswer);
}

// The camera services of the visibility decision: answers from kCamera.
constexpr u32 kCamera = 0x80592000;  // camera GObj, current CObj, projection answer, near-line answer
void camera_gobj(rt::Cpu& c) {
  log_call(c, 5);
  c.regs.gpr[3] = rt::read32(c, kCamera);
}
void current_cobj(rt::Cpu& c) {
  log_call(c, 6);
  c.regs.gpr[3] = rt::read32(c, kCamera + 4);
}
// The two coordinates go through the pointer in r4 whatever the answer is, so the caller's buffer
// is filled in each row.
void project(rt::Cpu& c) {
  log_call(c, 7);
  rt::write32(c, c.regs.gpr[4], bits(-123.5f));
  rt::write32(c, c.regs.gpr[4] + 4, bits(77.25f));
  c.regs.gpr[3] = rt::read32(c, kCamera + 8);
}
void near_line(rt::Cpu& c) {
  log_call(c, 8);
  // The log has only r3 to r5, so the floating-point argument is kept separately, just behind the
  // four answer words. All 64 bits are stored so that a difference in rounding stays visible.
  rt::write64(c, kCamera + 0x10, std::bit_cast<u64>(c.regs.fpr[1].ps0));
  c.regs.gpr[3] = rt::read32(c, kCamera + 12);
}

struct Bench {
  game::testing::LockstepBench b;
  Bench() {
    b.load(guest_code_sub24c_ftlib());
    b.register_unit("vantor/ft/ftlib");
    b.register_port(kCameraBonePos, bone_pos, rt::return_kind::none);
    b.register_port(kTeamMode, team_mode, rt::return_kind::r3);
    b.register_port(kDropItems, drop_items, rt::return_kind::none);
    b.register_port(kRandi, randi, rt::return_kind::r3);
    b.register_port(0x80030A50, camera_gobj, rt::return_kind::r3);
    b.register_port(0x8036A288, current_cobj, rt::return_kind::r3);
    b.register_port(0x80030CD8, project, rt::return_kind::r3);
    b.register_port(0x80030CFC, near_line, rt::return_kind::r3);
    rt::Cpu& c = b.cpu();
    // 2500 is the square of 50, and some scenes put fighters at exactly that squared distance.
    rt::write32(c, 0x804D83C8, bits(2500.0f));
    rt::write32(c, 0x804D83CC, bits(kDirA));
    rt::write32(c, 0x804D83D0, bits(kDirB));
    // The two words form the double 2^52 + 2^31, commonly used on PowerPC to turn a signed integer
    // into a floating-point value.
    rt::write32(c, 0x804D83D8, 0x43300000);
    rt::write32(c, 0x804D83DC, 0x80000000);
  }
  rt::Cpu& cpu() { return b.cpu(); }
  void expect_clean(u32 addr) {
    const auto r = b.check(addr);
    // An empty mismatch list proves something only if a comparison took place, so exactly one is
    // required.
    EXPECT_EQ(r.checks, 1u);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
};

// One fighter of a scene. The x coordinate is also written as its percent, which lets the same
// scenes serve the searches by distance and by percent.
struct Body {
  u8 slot, team;
  bool asleep;
  f32 x, y;
};
struct Scene {
  const char* name;
  std::vector<Body> fighters;
  // The asker is an index into the fighters above; -1 passes a null GObj.
  int asker;  // index or -1
  bool team_mode;
  f32 px, py;
};

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
const f32 kInf = std::numeric_limits<f32>::infinity();

// In "mixed" fighters 2 and 3 tie at a squared distance of 100 and the closer fighter 4 is asleep.
// In the scene at the limit all three opponents are exactly 50 away from (4, 100), for example 40²
// + 30² for (44, 130). 3.0e19 squares to more than a single can hold. Among the percents, 47.8 and
// 47.5 have the same integer part while 46.9 falls below it, and 3.0e9 is beyond a signed 32-bit
// integer.
const Scene kScenes[] = {
    {"mixed",
     {{0, 0, false, 1, 0}, {1, 0, false, 30, 40}, {2, 0, false, -10, 0}, {3, 0, false, 10, 0}, {4, 0, true, 1, 0}},
     0,
     false,
     0,
     0},
    {"teams",
     {{0, 1, false, 1, 0}, {1, 0, false, 3, 4}, {2, 1, false, -1, 0}, {3, 1, false, 2, 2}},
     0,
     true,
     0.5f,
     0.25f},
    {"teams outside team mode",
     {{0, 1, false, 1, 0}, {1, 0, false, 3, 4}, {2, 1, false, -1, 0}},
     0,
     false,
     0.5f,
     0.25f},
    {"no asker in team mode", {{0, 0, false, 1, 0}, {1, 0, false, -1, 0}, {2, 0, true, 0, 0}}, -1, true, 0, 0},
    {"alone", {{0, 0, false, 1, 0}, {1, 0, true, 2, 0}}, 0, false, 0, 0},
    {"ties",
     {{0, 0, false, 9, 9}, {1, 0, false, -5, 0}, {2, 0, false, 5, 0}, {3, 0, false, 0, 5}, {4, 0, false, 0, -5}},
     0,
     false,
     0,
     0},
    {"same slot and odd values",
     {{0, 0, false, 1, 0},
      {0, 0, false, 0, 0},
      {1, 0, false, kNaN, 0},
      {2, 0, false, 0, kInf},
      {3, 0, false, -0.0f, -0.0f},
      {4, 0, false, 3.0e19f, 1}},
     0,
     false,
     0,
     0},
    {"rounding of the squares",
     {{0, 0, false, 0, 0},
      {1, 0, false, 1.1f, 0.3f},
      {2, 0, false, 0.3f, 1.1f},
      {3, 0, false, -1.1f, -0.3f},
      {4, 0, false, 49.99999f, 0.0001f}},
     0,
     false,
     0.1f,
     0.2f},
    {"bone straight above and at the limit",
     {{0, 0, false, 0, 0}, {1, 0, false, 4, 150}, {2, 0, false, 4, 50}, {3, 0, false, 44, 130}},
     0,
     false,
     4,
     100},
    {"empty list", {}, -1, false, 0, 0},
    {"percents by the running integer",
     {{0, 0, false, 0, 0},
      {1, 0, false, 47.8f, 0},
      {2, 0, false, 47.5f, 0},
      {3, 0, false, 46.9f, 0},
      {4, 0, false, 999.0f, 0}},
     0,
     false,
     0,
     0},
    {"saturating percents",
     {{0, 0, false, 0, 0},
      {1, 0, false, 3.0e9f, 0},
      {2, 0, false, 998.5f, 0},
      {3, 0, false, -3.0e9f, 0},
      {4, 0, false, -kInf, 0}},
     0,
     false,
     0,
     0},
    {"one on each side", {{0, 0, false, 0, 0}, {1, 0, false, -0.5f, 0}, {2, 0, false, 0.5f, 0}}, 0, false, 0, 0},
};

void set_scene(rt::Cpu& c, const Scene& s) {
  rt::write32(c, kPLinkHead, kHeads);
  rt::write32(c, kHeads + 0x20, s.fighters.empty() ? 0 : gobj_at(0));
  for (u32 i = 0; i < s.fighters.size(); ++i) {
    const Body& b = s.fighters[i];
    const u32 fp = fighter_at(i);
    rt::write32(c, gobj_at(i) + 0x2C, fp);
    // The list runs in index order, so of two tied fighters the lower index is met first. The last
    // link is 0.
    rt::write32(c, gobj_at(i) + 0x08, i + 1 < s.fighters.size() ? gobj_at(i + 1) : 0);
    rt::write8(c, fp + 0x0C, b.slot);
    rt::write8(c, fp + 0x61B, b.team);
    // An awake fighter has all the other bits set, so only 0x10 may count as asleep.
    rt::write8(c, fp + 0x221F, b.asleep ? 0x10 : 0xEF);
    rt::write32(c, fp + kBone, bits(b.x));
    rt::write32(c, fp + kBone + 4, bits(b.y));
    // The z coordinate is a signalling NaN, and the searching point below has a NaN there too, so
    // a distance that took z into account would come out as NaN.
    rt::write32(c, fp + kBone + 8, 0x7F800001);
    rt::write32(c, fp + 0x1830, bits(b.x));  // the bone's x doubles as the percent
  }
  rt::write8(c, kTeamModeByte, s.team_mode ? 1 : 0);
  rt::write32(c, kPosition, bits(s.px));
  rt::write32(c, kPosition + 4, bits(s.py));
  rt::write32(c, kPosition + 8, bits(kNaN));
}

// Registers 14 to 31 must survive a call under the PowerPC calling convention. Each gets a value
// of its own, so that one left changed, or restored from the wrong place, can be told apart.
// Multiples of 0.25 are exact in floating point.
void saved_registers(rt::Cpu& c) {
  for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x0E000000 + r;
  for (u32 r = 14; r < 32; ++r) c.regs.fpr[r].ps0 = 0.25 * r;
}

TEST(Sub24cFtLibLockstep, NearestOpponentSearches) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Scene& s : kScenes) {
      const u32 asker = s.asker < 0 ? 0 : gobj_at(u32(s.asker));
      {
        SCOPED_TRACE(fmt::format("mode {} {}: nearest", int(mode), s.name));
        Bench t;
        set_scene(t.cpu(), s);
        saved_registers(t.cpu());
        t.cpu().regs.gpr[3] = kPosition;
        t.cpu().regs.gpr[4] = asker;
        t.expect_clean(kNearest);
      }
      // Besides the two directions from the constants, the search gets one that equals neither, a
      // NaN, which compares unequal to everything, and a negative zero.
      for (const f32 dir : {kDirA, kDirB, 0.5f, kNaN, -0.0f}) {
        SCOPED_TRACE(fmt::format("mode {} {}: in dir {}", int(mode), s.name, dir));
        Bench t;
        set_scene(t.cpu(), s);
        saved_registers(t.cpu());
        t.cpu().regs.gpr[3] = kPosition;
        t.cpu().regs.gpr[4] = asker;
        t.cpu().regs.fpr[1].ps0 = dir;
        t.expect_clean(kNearestInDir);
      }
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// The percent search takes the asker in r3. The side count takes the position in r3 and the asker
// in r4, and can also depend on a random answer.
TEST(Sub24cFtLibLockstep, LowestPercentAndSideCount) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Scene& s : kScenes) {
      const u32 asker = s.asker < 0 ? 0 : gobj_at(u32(s.asker));
      {
        SCOPED_TRACE(fmt::format("mode {} {}: lowest percent", int(mode), s.name));
        Bench t;
        set_scene(t.cpu(), s);
        saved_registers(t.cpu());
        t.cpu().regs.gpr[3] = asker;
        t.expect_clean(kLowestPercent);
      }
      // 0x100 is nonzero with a zero low byte, so it separates a test of the whole word from a
      // test of the byte.
      for (const u32 answer : {0u, 1u, 0x100u}) {
        SCOPED_TRACE(fmt::format("mode {} {}: side count, random {}", int(mode), s.name, answer));
        Bench t;
        set_scene(t.cpu(), s);
        saved_registers(t.cpu());
        rt::write32(t.cpu(), kRandiAnswer, answer);
        t.cpu().regs.gpr[3] = kPosition;
        t.cpu().regs.gpr[4] = asker;
        t.expect_clean(kOpponentsDir);
      }
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// Covers the four combinations of the two held pointers, this time with the saved registers filled
// and the drop call going to the log.
TEST(Sub24cFtLibLockstep, ReleaseItem) {
  for (const auto& [held, held2] :
       std::vector<std::pair<u32, u32>>{{0x80710000, 0}, {0, 0x80710100}, {0x80710000, 0x80710100}, {0, 0}}) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", held, held2));
    Bench t;
    rt::Cpu& c = t.cpu();
    rt::write32(c, gobj_at(0) + 0x2C, fighter_at(0));
    rt::write32(c, fighter_at(0) + 0x1974, held);
    rt::write32(c, fighter_at(0) + 0x1978, held2);
    saved_registers(c);
    c.regs.gpr[3] = gobj_at(0);
    t.expect_clean(kReleaseItem);
  }
}

TEST(Sub24cFtLibLockstep, UpdateScreenVisibility) {
  constexpr u32 kFn = 0x80086A8C, kCamGObj = 0x80593000, kCObj = 0x80593100;
  struct Row {
    u8 kind_flags, state_flags;
    u32 camera, current, projected, near;
  };
  // The first six rows change one condition at a time: a flag in either byte, no camera, a current
  // CObj other than the camera's, a nonzero projection answer, a nonzero near-line answer. The
  // fifth also sets all the other flag bits, 0xEF and 0xFE, and its answer has only the top bit.
  // The seventh has nothing set, and the last answers 0x200, whose low byte is zero.
  const Row rows[] = {
      {0x10, 0, kCamGObj, kCObj, 0, 0},
      {0, 0x01, kCamGObj, kCObj, 0, 0},
      {0, 0, 0, kCObj, 0, 0},
      {0, 0, kCamGObj, kCObj + 8, 0, 0},
      {0xEF, 0xFE, kCamGObj, kCObj, 0x80000000, 0},
      {0, 0, kCamGObj, kCObj, 0, 1},
      {0, 0, kCamGObj, kCObj, 0, 0},
      {0, 0, kCamGObj, kCObj, 0, 0x200},
  };
  for (const Row& row : rows) {
    // The byte starts out empty, full, and full except for the top bit, so both setting and
    // clearing are exercised and a changed neighbour bit would be noticed.
    for (const u8 before : {u8(0x00), u8(0xFF), u8(0x7F)}) {
      SCOPED_TRACE(fmt::format("{:#x} {:#x} {:#x} {:#x} {:#x} {:#x} before {:#x}", row.kind_flags, row.state_flags,
                               row.camera, row.current, row.projected, row.near, before));
      Bench t;
      rt::Cpu& c = t.cpu();
      const u32 fp = fighter_at(0);
      rt::write32(c, gobj_at(0) + 0x2C, fp);
      rt::write32(c, fp + 0x890, 0x80594000);
      rt::write8(c, fp + 0x2229, row.kind_flags);
      rt::write8(c, fp + 0x2220, row.state_flags);
      rt::write8(c, fp + 0x221F, before);
      // The camera GObj points to its CObj here; the row that answers kCObj + 8 is the one where
      // the two differ.
      rt::write32(c, kCamGObj + 0x28, kCObj);
      rt::write32(c, kCamera, row.camera);
      rt::write32(c, kCamera + 4, row.current);
      rt::write32(c, kCamera + 8, row.projected);
      rt::write32(c, kCamera + 12, row.near);
      saved_registers(c);
      c.regs.gpr[3] = gobj_at(0);
      t.expect_clean(kFn);
    }
  }
}

TEST(Sub24cFtLibLockstep, PositionArithmetic) {
  const f32 tiny = std::numeric_limits<f32>::denorm_min();
  const f32 big = std::numeric_limits<f32>::max();
  struct Values {
    f32 a, b, c, d, e;  // x, y, z (or shake x, y), then the two ECB offsets (or scales)
  };
  // The rows aim at places where floating-point steps can part: signed zeros, NaNs of both signs,
  // opposite infinities, the smallest denormal, overflow of the largest value, and 2^24, where
  // adding 1 is lost in a single. The values around 1e-38 lie on both sides of the smallest normal
  // single. The last row holds signalling NaNs, written as bit patterns.
  const Values rows[] = {
      {-0.0f, 10.0f, -0.0f, 2.0f, 5.0f},
      {1.25f, 0.0f, -7.0f, 16777216.0f, 1.0f},
      {kNaN, -kNaN, 0.0f, kNaN, 1.0f},
      {0.0f, kInf, -kInf, -kInf, kInf},
      {tiny, -tiny, tiny, tiny, tiny},
      {big, big, -big, big, big},
      {0.1f, 0.2f, 0.3f, 1.1f, 1.3f},
      {-0.0f, 0.0f, 1.0f, -0.0f, -0.0f},
      {3.0e-39f, 1.0e-38f, 0.0f, 1.5e-38f, 1.7e-38f},
      {1.0f, std::bit_cast<f32>(0x7F800001u), 2.0f, 3.0f, std::bit_cast<f32>(0xFF812345u)},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (std::size_t n = 0; n < std::size(rows); ++n) {
      const Values& v = rows[n];
      for (const u32 fn : {kECBCenter, kModelScaleProduct, kShakeOffset}) {
        SCOPED_TRACE(fmt::format("mode {} row {} fn {:#x}", int(mode), n, fn));
        Bench t;
        rt::Cpu& c = t.cpu();
        const u32 fp = fighter_at(0);
        rt::write32(c, gobj_at(0) + 0x2C, fp);
        rt::write32(c, fp + 0xB0, bits(v.a));
        rt::write32(c, fp + 0xB4, bits(v.b));
        rt::write32(c, fp + 0xB8, bits(v.c));
        rt::write32(c, fp + 0x798, bits(v.d));
        rt::write32(c, fp + 0x7A0, bits(v.e));
        // One setup serves all three functions, so the same values are stored at the offsets for
        // the centre, the scales and the shake, though a single run needs only some of them.
        rt::write32(c, fp + 0x34, bits(v.d));
        rt::write32(c, fp + 0x19C, bits(v.e));
        rt::write32(c, fp + 0x18B8, bits(v.a));
        rt::write32(c, fp + 0x18BC, bits(v.b));
        // The destination is filled with a pattern, so a word left unwritten can be told from one
        // that was written as zero.
        for (u32 i = 0; i < 12; i += 4) rt::write32(c, kDest + i, 0xA5A5A5A5);
        c.regs.gpr[3] = gobj_at(0);
        c.regs.gpr[4] = kDest;
        t.expect_clean(fn);
      }
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub24c_tests
