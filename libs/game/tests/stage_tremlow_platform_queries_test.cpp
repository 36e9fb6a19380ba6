// The race-track platforms on the port fixture: the platform object's on-init
// and its records, the load callback's missing joint, the near-a-platform
// test, the request words, the item drop's descriptor and the box test,
// always through map object 32 where the functions read it.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_tremlow_platform_queries_test {
namespace stage_tremlow_platform_queries_test {
namespace {

namespace at = tu::u_vantor_gr_grtremlow::at;

// Guest addresses of the mock objects, each in its own 64 KiB block, so a store that strays from
// one object does not land in the next one. kHub and kHubGround stand for map object 32 and its
// data, apart from kGObj and kGround, so a test can tell which of the two a function used.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kHub = 0x80680000, kHubGround = 0x80690000, kColl = 0x806A0000, kPoint = 0x806B0000;
constexpr u32 kParamGlobal = 0x804D69C8;
constexpr u32 kJointFile = 0x804D46A8, kJointText = 0x803E2FD8;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Joints lie 0x100 apart, so the address in a failed comparison gives the joint back: 0x80620600
// is joint(6).
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
// The per-platform records start at +0xE4 and are 84 (0x54) bytes long: record 1 is at +0x138 and
// record 2 at +0x18C. The tests use byte 0 as the platform's index, byte 1 as its state, byte 2 as
// its marker and the last word, +0x50, as its item.
constexpr u32 record(u32 ground, u32 k) { return ground + 0xE4 + 84 * k; }

// Thrown by the assert stub in place of returning, so the guest function goes no further than its
// first failed check. It carries r3 to r5 as they stood at the assert.
struct AssertStop {
  u32 file, line, text;
};

// Shared world of these tests: the called helpers are stubbed, while the functions under test run
// on guest memory that each test fills in first.
struct TremlowPlatformQueries : ::testing::Test {
  testing::PortFixture f;
  // The scale stub reads this through the captured fixture at call time, so a test sets it before
  // the call and needs no new stub.
  f64 scale = 1.0;

  TremlowPlatformQueries() {
    f.register_unit("vantor/gr/grtremlow");
    // These helpers only need to be recorded and return; a test that cares about an answer plants
    // its own stub over the default.
    for (const u32 s : {at::Ground_InitMapColl, at::grAnime_801C8138, at::mpJointSetCb1, at::TUL_JObjSetMtxDirtySub,
                        at::it_8026BE84, at::it_8026D324})
      f.stub(s);
    f.stub(at::__assert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]}; });
    // The look-up answers from the depth index in r4, so each platform slot shows which index it
    // was filled from.
    f.stub(at::Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(at::Ground_801C0498, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    // Only object number 32 is answered. A function that asked for another number would get null,
    // not a usable object.
    f.stub(at::Ground_GetMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 32 ? kHub : 0; });
    // The functions find an object's data through +0x2C and its root joint through +0x28. The
    // hub's root is joint(20), well clear of the platform joints 1, 6 and 11.
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kHub + 0x2C, kHubGround);
    f.set_u32(kHub + 0x28, joint(20));
    f.set_u32(kParamGlobal, kParams);
  }
  // Integer arguments go to r3 upwards and floats to f1 upwards, with both halves of the float
  // register set. Registers without an argument keep what an earlier call left there. The returned
  // log holds the guest stores of this one call.
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}, std::initializer_list<f64> floats = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    n = 1;
    for (const f64 v : floats) f.cpu().regs.fpr[n++] = {v, v};
    return f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Here n is the register number, not the argument's position: 3 means r3, the first argument.
  // The result has one entry per call, in call order, so it checks order and count together.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  // Keeps the stores whose start address lies in [lo, hi), in the order they were made. In each
  // text the address takes the first 8 characters and the value starts at character 10, which is
  // what the substr calls in the tests rely on.
  static std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
    mem::WriteLog picked;
    for (const auto& e : log)
      if (e.addr >= lo && e.addr < hi) picked.push_back(e);
    return testing::store_texts(picked);
  }
};

// The on-init's calls in step order, each scale setter with its two asserts
// (joint, vector) and its mark.
void plant_on_init(testing::PortFixture& f) {
  const u32 a = at::__assert, d = at::TUL_JObjSetMtxDirtySub;
  // The place in this list fixes the return offset that the tests compare: entry n, counted from
  // 0, returns at 4 * (n + 1). The first joint look-up is entry 5, hence 24, and the first mark is
  // entry 3, hence 16. Adding, removing or moving an entry shifts the offsets after it.
  plant_calls(f, at::grTremlow_801E6904,
              {at::Ground_InitMapColl,
               a,
               a,
               d,
               at::grAnime_801C8138,
               at::Ground_801C3FA4,
               at::Ground_801C3FA4,
               at::Ground_801C3FA4,
               at::grTremlow_801E8978,
               at::Ground_801C0498,
               a,
               a,
               d,
               a,
               a,
               d,
               a,
               a,
               d,
               at::mpJointSetCb1,
               at::mpJointSetCb1,
               at::mpJointSetCb1});
}

// ---- on-init ----

TEST_F(TremlowPlatformQueries, OnInitSetsUpJointsRecordsScalesAndCallbacks) {
  scale = 0.1;  // not a single: the scale vector holds its rounding
  // Bit 31 is set so that the checks on r4 below show the whole word being handed on to map
  // collision and to the animation call.
  f.set_u32(kGround + 0x14, 0x80000020);
  // 0x81 must become 0x85: the on-init sets bit 0x04 and keeps the bits already there, so the seed
  // has bits at both ends of the byte.
  f.set_u8(kGround + 0x10, 0x81);
  // The words the on-init must clear start non-zero, as a fresh zero would hide a missing store.
  // The word at +0xE0 of the hub is seeded for the opposite reason: it must come through
  // unchanged.
  f.set_u32(kGround + 0xC4, 0xFFFFFFFF);
  f.set_u32(kHubGround + 0xC8, 0x77777777);
  f.set_u32(kHubGround + 0xE0, 0x66666666);
  for (u32 k = 0; k < 3; ++k) {
    // The fill pattern shows exactly which bytes of a record are written: 0xEEEEEEEE turns into k,
    // 0, 0xEE, 0xEE. The word at +0x24 gets 1.0 and must still hold it afterwards.
    f.set_u32(record(kGround, k), 0xEEEEEEEE);
    f.set_u32(record(kGround, k) + 0x50, 0xEEEEEEEE);
    f.set_u32(record(kGround, k) + 0x24, 0x3F800000);
  }
  plant_on_init(f);
  call(at::grTremlow_801E6904, {kGObj});
  // Each platform joint, mark and callback from its own site.
  EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801E6904, at::Ground_801C3FA4), (std::vector<u32>{24, 28, 32}));
  EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801E6904, at::TUL_JObjSetMtxDirtySub),
            (std::vector<u32>{16, 52, 64, 76}));
  EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801E6904, at::mpJointSetCb1), (std::vector<u32>{80, 84, 88}));
  EXPECT_EQ(byte(kGround + 0x10), 0x85);
  EXPECT_EQ(word(kGround + 0xC4), 0u);
  // The three platform slots are consecutive words from +0xD4, filled from depth indices 1, 6 and
  // 11 in that order. The later queries find platform k's joint at +0xD4 + 4 * k.
  EXPECT_EQ(word(kGround + 0xD4), joint(1));
  EXPECT_EQ(word(kGround + 0xD8), joint(6));
  EXPECT_EQ(word(kGround + 0xDC), joint(11));
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(byte(record(kGround, k)), k);
    EXPECT_EQ(byte(record(kGround, k) + 1), 0);
    EXPECT_EQ(rt::read16(f.cpu(), record(kGround, k) + 2), 0xEEEE);  // the marker and the next byte kept
    EXPECT_EQ(word(record(kGround, k) + 0x50), 0u);
    EXPECT_EQ(word(record(kGround, k) + 0x24), 0x3F800000u);
  }
  // request word 0 of map object 32, not of the object itself
  EXPECT_EQ(word(kHubGround + 0xC8), 0u);
  EXPECT_EQ(word(kHubGround + 0xE0), 0x66666666u);
  // The root gets unit scale whatever the stage scale is, while the platforms get the stage scale
  // on all three axes. 0.1 rounds to the single 0x3DCCCCCD.
  for (const u32 o : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(word(joint(0) + o), 0x3F800000u);
  for (const u32 j : {1u, 6u, 11u})
    for (const u32 o : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(word(joint(j) + o), 0x3DCCCCCDu);
  const auto init = f.calls_to(at::Ground_InitMapColl).at(0);
  EXPECT_EQ(init.arg(3), joint(0));
  EXPECT_EQ(init.arg(4), 0x80000020u);
  const auto anim = f.calls_to(at::grAnime_801C8138).at(0);
  EXPECT_EQ(anim.arg(3), kGObj);
  EXPECT_EQ(anim.arg(4), 0x80000020u);
  EXPECT_EQ(anim.arg(5), 0u);
  EXPECT_EQ(args_of(at::Ground_801C3FA4, 4), (std::vector<u32>{1, 6, 11}));
  EXPECT_EQ(args_of(at::mpJointSetCb1, 3), (std::vector<u32>{0, 1, 2}));
  // The callback is registered with the object's own data block as its context, which is why the
  // load callback test passes kGround as the first argument.
  EXPECT_EQ(args_of(at::mpJointSetCb1, 4), (std::vector<u32>{kGround, kGround, kGround}));
  EXPECT_EQ(args_of(at::mpJointSetCb1, 5), (std::vector<u32>{at::fn_801E8560, at::fn_801E8560, at::fn_801E8560}));
  EXPECT_EQ(args_of(at::TUL_JObjSetMtxDirtySub, 3), (std::vector<u32>{joint(0), joint(1), joint(6), joint(11)}));
  // Map collision, root scale and animation before the joints; callbacks last.
  const auto t = targets();
  EXPECT_EQ(t.front(), at::Ground_InitMapColl);
  EXPECT_EQ(t.back(), at::mpJointSetCb1);
  // One scale query serves all three platforms.
  EXPECT_EQ(f.calls_to(at::Ground_801C0498).size(), 1u);
}

TEST_F(TremlowPlatformQueries, OnInitScalesThroughALocalVector) {
  scale = 3.0;
  const auto log = call(at::grTremlow_801E6904, {kGObj});
  // The local vector is found relative to the stack pointer recorded at the scale query, as its
  // absolute address depends on where the frame starts. Its three words take up sp + 0x20 to sp +
  // 0x2C.
  const u32 sp = f.calls_to(at::Ground_801C0498).at(0).sp;
  const auto local = stores_in(log, sp + 0x20, sp + 0x2C);
  ASSERT_FALSE(local.empty());
  // 0x40400000 is 3.0 as a single, the value that then has to reach the joints.
  EXPECT_EQ(local.back().substr(10), "40400000");
  for (const u32 j : {1u, 6u, 11u}) EXPECT_EQ(single(joint(j) + 0x30), 3.0f);
}

TEST_F(TremlowPlatformQueries, OnInitStopsAtTheScaleSetterOfTheMissingJoint) {
  // The root's unit scale, then the three platforms' in order: a missing
  // joint stops at its own setter's joint report (the vectors are frame
  // locals, so their reports cannot fire).
  struct Case {
    const char* what;
    u32 missing_root;
    u32 missing_joint;  // depth index the look-up answers 0 for (0: none)
    // Return offset of the assert expected to fire, by the rule of plant_on_init: the joint report
    // for joint 1 is entry 10 of the list, so 4 * 11 = 44.
    u32 site;
  };
  const Case cases[] = {{"root", 1, 0, 8}, {"joint 1", 0, 1, 44}, {"joint 6", 0, 6, 56}, {"joint 11", 0, 11, 68}};
  plant_on_init(f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The calls of the previous round must go, or its assert would be counted among this round's
    // return offsets.
    f.clear_calls();
    f.set_u32(kGObj + 0x28, c.missing_root ? 0 : joint(0));
    const u32 missing = c.missing_joint;
    // The stub is planted anew for each case and holds its own copy of the missing index, so one
    // case cannot leak into the next. With 0 no look-up fails, since the on-init asks only for 1,
    // 6 and 11.
    f.stub(at::Ground_801C3FA4,
           [missing](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] == missing ? 0 : joint(cpu.regs.gpr[4]); });
    try {
      call(at::grTremlow_801E6904, {kGObj});
      FAIL() << "no assert";
    } catch (const AssertStop& a) {
      EXPECT_EQ(a.file, kJointFile);
      EXPECT_EQ(a.line, 760u);
      EXPECT_EQ(a.text, kJointText);
    }
    EXPECT_EQ(testing::return_offsets(f, at::grTremlow_801E6904, at::__assert), (std::vector<u32>{c.site}));
  }
}

TEST_F(TremlowPlatformQueries, LoadCallbackOnAMissingPlatformJointAsserts) {
  f.set_u8(kColl + 0x34, 1 << 3);
  // +0xD8 is the slot of platform 1, matching the joint number 1 passed as the second argument.
  f.set_u32(kGround + 0xD8, 0);
  try {
    call(at::fn_801E8560, {kGround, 1, kColl, 10});
    FAIL() << "no assert";
  } catch (const AssertStop& a) {
    EXPECT_EQ(a.file, kJointFile);
    EXPECT_EQ(a.line, 979u);
    // The item drop reports the same line, 979, but with kJointText, so the text word is what
    // tells the two asserts apart.
    EXPECT_EQ(a.text, 0x804D46B0u);
  }
}

// ---- near a platform ----

struct NearCase {
  std::string what;
  // Address of a joint to leave out, or 0 to leave out none.
  u32 skip;
  u8 states[3];
  u8 markers[3];
  // Any non-zero word turns the marker test on; it is not cut down to its low byte, as the 0x100
  // case shows.
  u32 marker_test;
  f32 px, py;
  f64 w, h;
  u32 answer;
};

// A platform counts only in state 3 and only if its joint is not the skipped one. It then answers
// 1 when both distances are strictly below w and h, or when the marker test is on and its marker
// is 255, however far away the point is.
TEST_F(TremlowPlatformQueries, NearAPlatformInState3) {
  // platform joints at x 10, 20, 30; y 5 each
  for (u32 k = 0; k < 3; ++k) {
    f.set_u32(kHubGround + 0xD4 + 4 * k, joint(1 + k));
    f.set_f32(joint(1 + k) + 0x38, 10.0f * f32(k + 1));
    f.set_f32(joint(1 + k) + 0x3C, 5.0f);
  }
  // The first two cases lie on either side of x 20: 21 - 20 = 1 and 19 - 20 = -1, negated to 1,
  // are both below 2. At x 22 the distance equals the half-width and the strict comparison fails.
  // A NaN distance or half-width fails every comparison, so it never counts as near.
  const std::vector<NearCase> cases = {
      {"inside platform 1", 0, {0, 3, 0}, {0, 0, 0}, 0, 21.0f, 6.0f, 2.0, 2.0, 1},
      {"left of platform 1, the difference negated", 0, {0, 3, 0}, {0, 0, 0}, 0, 19.0f, 4.0f, 2.0, 2.0, 1},
      {"far to the right: no sign slip", 0, {0, 3, 0}, {0, 0, 0}, 0, 40.0f, 5.0f, 5.0, 5.0, 0},
      {"exactly at the half-width", 0, {0, 3, 0}, {0, 0, 0}, 0, 22.0f, 5.0f, 2.0, 2.0, 0},
      {"exactly at the half-height", 0, {0, 3, 0}, {0, 0, 0}, 0, 20.0f, 7.0f, 2.0, 2.0, 0},
      {"not in state 3", 0, {2, 4, 0x83}, {255, 255, 255}, 1, 20.0f, 5.0f, 2.0, 2.0, 0},
      {"the skipped joint", joint(2), {0, 3, 0}, {0, 255, 0}, 1, 20.0f, 5.0f, 2.0, 2.0, 0},
      {"marker with the test on", 0, {0, 0, 3}, {0, 0, 255}, 1, 100.0f, 5.0f, 2.0, 2.0, 1},
      {"marker in the upper bits of r5", 0, {0, 0, 3}, {0, 0, 255}, 0x100, 100.0f, 5.0f, 2.0, 2.0, 1},
      {"marker with the test off", 0, {0, 0, 3}, {0, 0, 255}, 0, 100.0f, 5.0f, 2.0, 2.0, 0},
      {"marker 254", 0, {0, 0, 3}, {0, 0, 254}, 1, 100.0f, 5.0f, 2.0, 2.0, 0},
      {"marker of a platform not in state 3", 0, {0, 0, 1}, {0, 0, 255}, 1, 100.0f, 5.0f, 2.0, 2.0, 0},
      {"NaN point", 0, {3, 3, 3}, {0, 0, 0}, 1, kNaN, 5.0f, 100.0, 100.0, 0},
      {"NaN half-width", 0, {3, 3, 3}, {0, 0, 0}, 1, 20.0f, 5.0f, std::nan(""), 100.0, 0},
      // 10 + (2^24 - 1) is no single: the single difference rounds down to
      // within a half-width that the exact difference lies outside of.
      {"single difference", 0, {3, 0, 0}, {0, 0, 0}, 0, -16777215.0f, 5.0f, 16777224.5, 2.0, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    for (u32 i = 0; i < 3; ++i) {
      f.set_u8(record(kHubGround, i) + 1, k.states[i]);
      f.set_u8(record(kHubGround, i) + 2, k.markers[i]);
    }
    f.set_f32(kPoint, k.px);
    f.set_f32(kPoint + 4, k.py);
    call(at::grTremlow_801E8794, {k.skip, kPoint, k.marker_test}, {k.w, k.h});
    EXPECT_EQ(r3(), k.answer);
    // One look-up per query, for number 32; the platform loop does not repeat it.
    EXPECT_EQ(args_of(at::Ground_GetMapGObj, 3), std::vector<u32>{32});
  }
}

TEST_F(TremlowPlatformQueries, NearAPlatformAssertsOnAMissingJointInState3) {
  f.set_u32(kHubGround + 0xD4, 0);
  f.set_u8(record(kHubGround, 0) + 1, 3);
  try {
    // The skip value is non-zero on purpose: a skip value of 0 would equal the null joint and
    // could pass over the platform before the joint is used.
    call(at::grTremlow_801E8794, {0x1234, kPoint, 0}, {1.0, 1.0});
    FAIL() << "no assert";
  } catch (const AssertStop& a) {
    EXPECT_EQ(a.file, kJointFile);
    EXPECT_EQ(a.line, 993u);
    EXPECT_EQ(a.text, kJointText);
  }
}

// ---- request words ----

TEST_F(TremlowPlatformQueries, RequestWordsOfMapObject32) {
  struct Case {
    // The request word goes to +0xC8 + 4 * index. The extra value goes to +0xE0, where 0 means
    // leave the old word alone.
    u32 index, value, extra;
  };
  for (const Case& k : std::vector<Case>{{0, 0x80000001, 0}, {1, 7, 0xFFFFFFFF}, {2, 0, 0x100}}) {
    SCOPED_TRACE(k.index);
    // Each neighbour gets its own pattern, so a store to the wrong index shows up, as does a swap
    // of two words.
    for (u32 n = 0; n < 3; ++n) f.set_u32(kHubGround + 0xC8 + 4 * n, 0xAAAA0000 + n);
    f.set_u32(kHubGround + 0xE0, 0x55555555);
    const auto log = call(at::grTremlow_801E8978, {k.index, k.value, k.extra});
    for (u32 n = 0; n < 3; ++n) EXPECT_EQ(word(kHubGround + 0xC8 + 4 * n), n == k.index ? k.value : 0xAAAA0000 + n);
    EXPECT_EQ(word(kHubGround + 0xE0), k.extra ? k.extra : 0x55555555u);
    // The range reaches past the end of the third record at +0x1E0, so the store count below
    // covers the whole data block and not just the request words.
    const auto stores = stores_in(log, kHubGround, kHubGround + 0x200);
    ASSERT_EQ(stores.size(), k.extra ? 2u : 1u);
    if (k.extra) {
      EXPECT_EQ(stores[0].substr(0, 8), "806900E0");  // the extra value first
    }
    // A new value is put in before reading back, so the getter is tested against memory and not
    // against what the setter left in a register.
    f.set_u32(kHubGround + 0xC8 + 4 * k.index, 0x80000000 | k.index);
    call(at::grTremlow_801E89DC, {k.index});
    EXPECT_EQ(r3(), 0x80000000u | k.index);
  }
  // Three cases with one setter and one getter call each make six look-ups; the list is not
  // cleared between cases.
  EXPECT_EQ(args_of(at::Ground_GetMapGObj, 3), std::vector<u32>(6, 32));
}

// ---- item drop ----

struct DropCase {
  std::string what;
  u32 allowed;  // bit n: kind n of the list allowed
  // Result of the random stub: a position among the allowed kinds only, not in the full list.
  u32 draw;
  u32 kind;  // the kind expected in the descriptor
  // Height added to the joint's y: 8 for kind 4 and 5 for the other two kinds drawn here.
  f32 dy;
};

TEST_F(TremlowPlatformQueries, ItemDropBuildsTheDescriptorAndKeepsTheItem) {
  // Kind 4 is in the list twice, so it can be drawn from two places, and 0x80000007 has its top
  // bit set to show that the kind is carried as a full word.
  const std::vector<u32> kinds = {4, 0x80000007, 12, 4, 0xC8};
  for (u32 n = 0; n < 5; ++n) f.set_u32(at::grTw_803B8120 + 4 * n, kinds[n]);
  for (u32 k = 0; k < 3; ++k) f.set_u32(kHubGround + 0xD4 + 4 * k, joint(1 + k));
  // Platform 2 uses slot 2, which holds joint(3). The coordinates are exact as singles, so the
  // descriptor can be compared without tolerance.
  f.set_f32(joint(3) + 0x38, -12.5f);
  f.set_f32(joint(3) + 0x3C, 40.25f);
  f.set_f32(joint(3) + 0x40, 0.125f);
  // In the third case, mask 0x0C allows places 2 and 3, kinds 12 and 4. Draw 1 picks the second of
  // these, so kind 4 and dy 8 give a height of 40.25 + 8 = 48.25.
  const std::vector<DropCase> cases = {
      {"all allowed, the first drawn", 0x1F, 0, 4, 8.0f},
      {"all allowed, the second drawn", 0x1F, 1, 0x80000007, 5.0f},
      {"two allowed, the later one drawn", 0x0C, 1, 4, 8.0f},
      {"one allowed", 0x10, 0, 0xC8, 5.0f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    u32 asked = 0;
    // The n-th question is answered from bit n, which relies on the kinds being asked in list
    // order; the check against kinds below confirms that. An allowed kind answers 0x100, whose low
    // byte is zero, so the caller has to test the whole word.
    f.stub(at::it_8026D324, [&asked, &k](rt::Cpu& c) { c.regs.gpr[3] = (k.allowed >> asked++) & 1 ? 0x100 : 0; });
    u32 count = 0;
    for (u32 n = 0; n < 5; ++n) count += (k.allowed >> n) & 1;
    f.stub(at::TUL_Randi, [&k](rt::Cpu& c) { c.regs.gpr[3] = k.draw; });
    std::vector<u32> d;
    // The descriptor lies in the caller's stack frame, so its eight words are copied while the
    // spawn call is in progress; after the return that memory may be reused.
    f.stub(at::it_8026BE84, [&d](rt::Cpu& c) {
      for (u32 o = 0; o < 0x20; o += 4) d.push_back(rt::read32(c, c.regs.gpr[3] + o));
      c.regs.gpr[3] = 0x80ABC000;
    });
    f.set_u32(record(kHubGround, 2) + 0x50, 0);
    call(at::grTremlow_801E8A1C, {2});
    EXPECT_EQ(args_of(at::it_8026D324, 3), kinds);
    // The bound of the draw is the number of allowed kinds: 5 for 0x1F, 2 for 0x0C and 1 for 0x10.
    // The draw is made even when only one kind is left.
    EXPECT_EQ(args_of(at::TUL_Randi, 3), std::vector<u32>{count});
    const auto spawn = f.calls_to(at::it_8026BE84).at(0);
    EXPECT_EQ(spawn.arg(3), spawn.sp + 0x38);
    ASSERT_EQ(d.size(), 8u);
    EXPECT_EQ(d[0], 0u);
    EXPECT_EQ(d[1], 0u);
    EXPECT_EQ(std::bit_cast<f32>(d[2]), -12.5f);
    EXPECT_EQ(std::bit_cast<f32>(d[3]), 40.25f + k.dy);
    EXPECT_EQ(std::bit_cast<f32>(d[4]), 0.125f);
    EXPECT_EQ(d[5], k.kind);
    EXPECT_NE(d[7] & 0x80000000, 0u);
    EXPECT_EQ(word(record(kHubGround, 2) + 0x50), 0x80ABC000u);
  }
}

// With an empty choice the function still asks about all five kinds, then leaves before the draw
// and the spawn, so the record keeps its old item.
TEST_F(TremlowPlatformQueries, ItemDropWithNoKindAllowedChangesNothing) {
  for (u32 k = 0; k < 3; ++k) f.set_u32(kHubGround + 0xD4 + 4 * k, joint(1 + k));
  f.stub(at::it_8026D324, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(at::TUL_Randi);
  f.set_u32(record(kHubGround, 0) + 0x50, 0x80DDD000);
  const auto log = call(at::grTremlow_801E8A1C, {0});
  EXPECT_EQ(f.calls_to(at::it_8026D324).size(), 5u);
  EXPECT_TRUE(f.calls_to(at::TUL_Randi).empty());
  EXPECT_TRUE(f.calls_to(at::it_8026BE84).empty());
  EXPECT_EQ(word(record(kHubGround, 0) + 0x50), 0x80DDD000u);
  // The range covers all the mock objects and globals of this fixture, so the check is wider than
  // the item word alone.
  EXPECT_TRUE(stores_in(log, 0x80000000, 0x81000000).empty());
}

TEST_F(TremlowPlatformQueries, ItemDropKeepsANullItemAndAssertsOnAMissingJoint) {
  for (u32 k = 0; k < 3; ++k) f.set_u32(kHubGround + 0xD4 + 4 * k, joint(1 + k));
  f.stub(at::it_8026D324, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(at::TUL_Randi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(at::it_8026BE84, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(record(kHubGround, 1) + 0x50, 0x80DDD000);
  call(at::grTremlow_801E8A1C, {1});
  // The spawn result is stored without a null check, so a failed spawn replaces the old item with
  // 0.
  EXPECT_EQ(word(record(kHubGround, 1) + 0x50), 0u);
  f.set_u32(kHubGround + 0xD8, 0);
  try {
    call(at::grTremlow_801E8A1C, {1});
    FAIL() << "no assert";
  } catch (const AssertStop& a) {
    EXPECT_EQ(a.file, kJointFile);
    EXPECT_EQ(a.line, 979u);
    EXPECT_EQ(a.text, kJointText);
  }
}

// ---- box test ----

struct BoxCase {
  std::string what;
  u8 state, marker;
  // As in the platform test, any non-zero word counts as set: the 0x10000 case has its low half at
  // zero.
  u32 flag;
  f32 px, py;
  f64 w, h;
  u32 answer;
};

// The state must be exactly 2 before anything else counts; states 3 and 0x82 answer 0 even with
// flag and marker set. After that either the box or the flag with marker 0xFF is enough, so a NaN
// x still answers 1 by way of the marker.
TEST_F(TremlowPlatformQueries, BoxTestAgainstMapObject32sRoot) {
  f.set_f32(joint(20) + 0x38, 10.0f);
  f.set_f32(joint(20) + 0x3C, -5.0f);
  // In the last case the exact distance is 10 + 16777215 = 16777225, outside 16777224.5. Singles
  // above 2^24 are 2 apart, so the subtraction rounds to 16777224, which is inside.
  const std::vector<BoxCase> cases = {
      {"inside", 2, 0, 0, 11.0f, -4.0f, 2.0, 2.0, 1},
      {"inside to the left and below", 2, 0, 0, 9.0f, -6.0f, 2.0, 2.0, 1},
      {"far to the right: no sign slip", 2, 0, 0, 30.0f, -5.0f, 5.0, 5.0, 0},
      {"far above: no sign slip", 2, 0, 0, 10.0f, 15.0f, 5.0, 5.0, 0},
      {"exactly w away", 2, 0, 0, 12.0f, -5.0f, 2.0, 2.0, 0},
      {"exactly h away", 2, 0, 0, 10.0f, -3.0f, 2.0, 2.0, 0},
      {"state 3", 3, 0xFF, 1, 10.0f, -5.0f, 2.0, 2.0, 0},
      {"state 0x82", 0x82, 0xFF, 1, 10.0f, -5.0f, 2.0, 2.0, 0},
      {"far, flag and marker", 2, 0xFF, 1, 500.0f, 500.0f, 2.0, 2.0, 1},
      {"far, flag in the upper bits", 2, 0xFF, 0x10000, 500.0f, 500.0f, 2.0, 2.0, 1},
      {"far, marker without flag", 2, 0xFF, 0, 500.0f, 500.0f, 2.0, 2.0, 0},
      {"far, flag and marker 0x7F", 2, 0x7F, 1, 500.0f, 500.0f, 2.0, 2.0, 0},
      {"NaN x", 2, 0, 0, kNaN, -5.0f, 2.0, 2.0, 0},
      {"NaN y", 2, 0, 0, 10.0f, kNaN, 2.0, 2.0, 0},
      {"NaN x, flag and marker", 2, 0xFF, 1, kNaN, -5.0f, 2.0, 2.0, 1},
      {"single difference", 2, 0, 0, -16777215.0f, -5.0f, 16777224.5, 2.0, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u8(kHubGround + 0xC4, k.state);
    f.set_u8(kHubGround + 0xC5, k.marker);
    f.set_f32(kPoint, k.px);
    f.set_f32(kPoint + 4, k.py);
    call(at::grTremlow_801EAB50, {kPoint, k.flag}, {k.w, k.h});
    EXPECT_EQ(r3(), k.answer);
    EXPECT_EQ(args_of(at::Ground_GetMapGObj, 3), std::vector<u32>{32});
  }
}

// The root joint is touched only once the state check has passed: state 1 returns 0 with a null
// root, and state 2 runs into the assert.
TEST_F(TremlowPlatformQueries, BoxTestAssertsOnAMissingRootOnlyInState2) {
  f.set_u32(kHub + 0x28, 0);
  f.set_u8(kHubGround + 0xC4, 1);
  call(at::grTremlow_801EAB50, {kPoint, 1}, {1.0, 1.0});
  EXPECT_EQ(r3(), 0u);
  f.set_u8(kHubGround + 0xC4, 2);
  try {
    call(at::grTremlow_801EAB50, {kPoint, 1}, {1.0, 1.0});
    FAIL() << "no assert";
  } catch (const AssertStop& a) {
    EXPECT_EQ(a.file, kJointFile);
    EXPECT_EQ(a.line, 993u);
    EXPECT_EQ(a.text, kJointText);
  }
}

// The box test's state and marker bytes are the two high bytes of map object
// 32's run counter, a word the on-init clears and the car entry counts up: a
// count the cars reach (2, 0xFF) neither opens the box nor marks it.
TEST_F(TremlowPlatformQueries, BoxTestReadsTheRunCounterHighBytes) {
  f.set_f32(joint(20) + 0x38, 10.0f);
  f.set_f32(joint(20) + 0x3C, -5.0f);
  const auto box = [&](u32 counter, f32 px, f32 py) {
    // The value ~0u means leave the counter as it is, so the box test can be run on what the
    // on-init left behind.
    if (counter != ~0u) f.set_u32(kHubGround + 0xC4, counter);
    f.set_f32(kPoint, px);
    f.set_f32(kPoint + 4, py);
    call(at::grTremlow_801EAB50, {kPoint, 1}, {2.0, 2.0});
    return r3();
  };
  // The marked count has to answer 1 first, or the zeros after the on-init would prove nothing.
  EXPECT_EQ(box(0x02FF0000, 500.0f, 500.0f), 1u);
  // Here the on-init runs on map object 32 itself, so the word it clears is the one the box test
  // reads.
  call(at::grTremlow_801E6904, {kHub});
  EXPECT_EQ(word(kHubGround + 0xC4), 0u);
  EXPECT_EQ(box(~0u, 500.0f, 500.0f), 0u);
  EXPECT_EQ(box(~0u, 10.0f, -5.0f), 0u);
  struct Case {
    u32 counter;
    f32 px, py;
    u32 answer;
  };
  // The counter is big-endian in memory: 0x2FF is the bytes 00 00 02 FF, so state and marker both
  // read 0. Only a value such as 0x02FF0000 puts 2 and 0xFF in the two bytes the test looks at.
  const std::vector<Case> cases = {
      {2, 10.0f, -5.0f, 0},          {0xFF, 500.0f, 500.0f, 0},     {0x2FF, 500.0f, 500.0f, 0},
      {0x02000000, 10.0f, -5.0f, 1}, {0x02FF0000, 500.0f, 500.0f, 1}, {0x02FE0000, 500.0f, 500.0f, 0},
      {0x03FF0000, 10.0f, -5.0f, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.counter);
    EXPECT_EQ(box(k.counter, k.px, k.py), k.answer);
  }
}

}  // namespace
}  // namespace stage_tremlow_platform_queries_test
}  // namespace korv::game::stage_tremlow_platform_queries_test
