// The garden stage on the port fixture: the order of the set-up's calls and
// of the on-inits' stores, the current's push with its re-read parameter
// block and its splash, the cycling object's signed wrap and draw sites, and
// the hazard's emerging x at the edges of the conversion, its joint step and
// its sites.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_garden_behaviour_test {
namespace stage_garden_behaviour_test {
namespace {

constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kOtherParams = 0x80644000, kFighter = 0x80650000, kOut = 0x80660000, kGenerator = 0x80670000,
              kTransform = 0x80671000, kItem = 0x80680000;
constexpr u32 kParamGlobal = 0x804D6A28, kStageFlags = 0x8049E754, kTable = 0x803E5248;

// The unit's functions.
constexpr u32 kStageInit = 0x80202B70, kCreate = 0x80202C78, kCurrentInit = 0x80202DC8, kMarkerInit = 0x80202E6C,
              kCycleInit = 0x80203004, kCycleFrame = 0x80203098, kHazardInit = 0x802031A4,
              kHazardFrame = 0x80203250, kPush = 0x8020349C, kSplash = 0x80203560, kShadow = 0x802035D0,
              kCameraFloor = 0x80203624;

// Callees.
constexpr u32 kWorldPos = 0x8000B1CC, kGetPos = 0x80086644, kGetPrevPos = 0x80086684, kFighterSize = 0x80086B80,
              kDefer = 0x801C10B8, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kPart = 0x801C3FA4,
              kSixJoints = 0x801C4E70, kSound = 0x801C53EC, kAnim = 0x801C8138, kAnimEnded = 0x801C83D0,
              kAnimEndedToo = 0x801C84A4, kStageItem = 0x801C8CFC, kEffect = 0x801C96F8, kSelected = 0x80225194,
              kRules = 0x8016B238, kItemState = 0x80268E5C, kNoAnims = 0x8036F6B4, kRandi = 0x80380580,
              kAssert = 0x80388220, kDirty = 0x803732E8, kParam = 0x801C49F8, kStageGObj = 0x801C14D0,
              kGxLink = 0x8039069C, kSetupProc = 0x8038FD54, kOsReport = 0x803456A8;

constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

struct AssertStop {
  u32 line;
};

// Guest code for a port's call sites: a bl to each target in turn from the
// function's second word on; 0 plants a call through a pointer.
void plant_calls(testing::PortFixture& f, u32 function, std::initializer_list<u32> targets) {
  u32 pc = function + 4;
  for (const u32 t : targets) {
    f.set_u32(pc, t == 0 ? 0x4E800021 : 0x48000001 | ((t - pc) & 0x03FFFFFC));
    pc += 4;
  }
}
// The offset from the function of the return address of the n-th planted call.
constexpr u32 site(u32 n) { return 8 + 4 * n; }

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// A word store as store_texts shows it.
std::string word_store(u32 addr, u32 value) {
  char text[32];
  std::snprintf(text, sizeof text, "%08X: %08X", addr, value);
  return text;
}

// The stores of a log that land in [lo, lo + 0x1000).
std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo) {
  mem::WriteLog kept;
  for (const auto& e : log)
    if (e.addr >= lo && e.addr < lo + 0x1000) kept.push_back(e);
  return testing::store_texts(kept);
}

struct GardenBehaviour : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  u32 ended = 0, ended_too = 0, selected = 1, rules = 0, stage_gobj = 0;
  f32 y = 0, prev_y = 0;
  f64 fighter_size = 25.0;

  GardenBehaviour() {
    f.register_unit("vantor/gr/grgarden");
    for (const u32 s : {kDefer, kCamLimits, kBlast, kSixJoints, kSound, kAnim, kItemState, kNoAnims, kDirty,
                        kGxLink, kSetupProc, kOsReport})
      f.stub(s);
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    f.stub(kAnimEndedToo, [this](rt::Cpu& c) { c.regs.gpr[3] = ended_too; });
    f.stub(kSelected, [this](rt::Cpu& c) { c.regs.gpr[3] = selected; });
    f.stub(kRules, [this](rt::Cpu& c) { c.regs.gpr[3] = rules; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kStageGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = stage_gobj; });
    f.stub(kStageItem, [](rt::Cpu& c) { c.regs.gpr[3] = kItem; });
    f.stub(kEffect, [](rt::Cpu& c) { c.regs.gpr[3] = kGenerator; });
    f.stub(kFighterSize, [this](rt::Cpu& c) { c.regs.fpr[1] = {fighter_size, fighter_size}; });
    f.stub(kGetPos, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4] + 0, 0x41200000);  // 10
      rt::write32(c, c.regs.gpr[4] + 4, bits(y));
      rt::write32(c, c.regs.gpr[4] + 8, 0xC0A00000);  // -5
    });
    f.stub(kGetPrevPos, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4] + 0, 0x7FC00000);
      rt::write32(c, c.regs.gpr[4] + 4, bits(prev_y));
      rt::write32(c, c.regs.gpr[4] + 8, 0x7FC00000);
    });
    plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kGenerator + 0x54, kTransform);
    for (u32 n = 0; n < 16; ++n) f.set_u32(joint(n) + 0x14, 0x40);
  }
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  std::vector<u32> targets_among(std::initializer_list<u32> wanted) {
    std::vector<u32> out;
    for (const auto& c : f.calls())
      for (const u32 w : wanted)
        if (c.target == w) out.push_back(c.target);
    return out;
  }
};

TEST_F(GardenBehaviour, StageInitCreatesFromSevenSitesThenAsksForTheStartSound) {
  plant_calls(f, kStageInit, {kParam, kCreate, kCreate, kCreate, kCreate, kCreate, kCreate, kCreate, kCamLimits,
                              kBlast, kSelected, kRules, kSound});
  for (const auto& [before, after] : {std::pair{u8(0xFF), u8(0xF7)}, std::pair{u8(0x08), u8(0x04)}}) {
    f.clear_calls();
    f.set_u32(kParamGlobal, 0);
    f.set_u8(kStageFlags, before);
    const auto log = call(kStageInit);
    EXPECT_EQ(byte(kStageFlags), after);
    std::vector<std::string> outside_stack;
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("81", 0) != 0) outside_stack.push_back(s);
    ASSERT_FALSE(outside_stack.empty());
    EXPECT_EQ(outside_stack[0], "804D6A28: 80640000");
  }
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{0, 4, 5, 6, 1, 3, 2}));
  EXPECT_EQ(targets_among({kCamLimits, kBlast, kSelected, kRules, kSound}),
            (std::vector<u32>{kCamLimits, kBlast, kSelected, kRules, kSound}));
  EXPECT_EQ(args_of(kSound, 3), (std::vector<u32>{410004}));
}

TEST_F(GardenBehaviour, StageInitNumbersItsSevenCreationSites) {
  // The creation as a stand-in, so its return addresses show.
  plant_calls(f, kStageInit, {kParam, kCreate, kCreate, kCreate, kCreate, kCreate, kCreate, kCreate});
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  call(kStageInit);
  EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{0, 4, 5, 6, 1, 3, 2}));
  EXPECT_EQ(testing::return_offsets(f, kStageInit, kCreate),
            (std::vector<u32>{site(1), site(2), site(3), site(4), site(5), site(6), site(7)}));
}

TEST_F(GardenBehaviour, CreationCallsTheOnInitWithoutItsLowBits) {
  stage_gobj = kGObj;
  f.stub(0x80700000);
  const u32 entry = kTable + 20 * 6;
  f.set_u32(entry + 0x00, 0x80700003);
  f.set_u32(entry + 0x08, 0x80710000);
  f.set_u32(entry + 0x0C, 0x80720001);
  call(kCreate, {6});
  EXPECT_EQ(r3(), kGObj);
  EXPECT_EQ(args_of(0x80700000, 3), (std::vector<u32>{kGObj}));
  EXPECT_EQ(word(kGround + 0x1C), 0x80720001u);
  const auto proc = f.calls_to(kSetupProc).at(0);
  EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}), (std::vector<u32>{kGObj, 0x80710000, 4}));
  EXPECT_EQ(targets_among({kGxLink, 0x80700000, kSetupProc}), (std::vector<u32>{kGxLink, 0x80700000, kSetupProc}));
  // A missing GObj: reported with the unit's line, no float arguments.
  stage_gobj = 0;
  f.clear_calls();
  f.cpu().regs.cr = 0x02000000;
  call(kCreate, {6});
  EXPECT_EQ(r3(), 0u);
  const auto report = f.calls_to(kOsReport).at(0);
  EXPECT_EQ((std::vector<u32>{report.arg(3), report.arg(4), report.arg(5), report.arg(6)}),
            (std::vector<u32>{0x803E5314, 0x803E5338, 227, 6}));
  EXPECT_FALSE(report.float_args());
}

TEST_F(GardenBehaviour, CurrentObjectOnInitStoresInOrder) {
  f.set_u32(kGround + 0x14, 1);
  f.set_u8(kGround + 0x10, 0xFB);
  f.set_u8(kGround + 0x11, 0xFF);
  const auto log = call(kCurrentInit, {kGObj});
  EXPECT_EQ(stores_in(log, kGround), (std::vector<std::string>{"80610008: 00000000", "8061000C: 00000000",
                                                               "80610011: 3F", "80610010: FF"}));
  EXPECT_EQ(targets_among({kAnim, kDefer}), (std::vector<u32>{kAnim, kDefer}));
  const auto defer = f.calls_to(kDefer).at(0);
  EXPECT_EQ((std::vector<u32>{defer.arg(3), defer.arg(4)}), (std::vector<u32>{kGObj, 0x80202D9C}));
}

TEST_F(GardenBehaviour, PushReadsTheBlockAgainForItsXAndSplashesAtTheCurrentPosition) {
  f.set_f32(kParams + 0x00, 0.0f);
  f.set_f32(kParams + 0x04, 111.0f);
  f.set_f32(kOtherParams + 0x00, 1e9f);
  f.set_f32(kOtherParams + 0x04, -2.5f);
  // The block changes under the fighter code's calls: the level was read before.
  f.stub(kGetPos, [this](rt::Cpu& c) {
    rt::write32(c, kParamGlobal, kOtherParams);
    rt::write32(c, c.regs.gpr[4] + 0, 0x41200000);
    rt::write32(c, c.regs.gpr[4] + 4, bits(y));
    rt::write32(c, c.regs.gpr[4] + 8, 0xC0A00000);
  });
  y = -1.0f;
  prev_y = 1.0f;
  fighter_size = 1.0;
  f.set_f32(kTransform + 0x24, 3.0f);
  f.set_f32(kTransform + 0x28, -0.7f);
  f.set_f32(kTransform + 0x2C, 0.0f);
  std::vector<u32> at_effect;
  f.stub(kEffect, [&at_effect](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) at_effect.push_back(rt::read32(c, c.regs.gpr[5] + 4 * i));
    c.regs.gpr[3] = kGenerator;
  });
  for (u32 i = 0; i < 3; ++i) f.set_u32(kOut + 4 * i, 0xDEADBEEF);
  call(kPush, {0x12345678, kFighter, kOut});
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(word(kOut), bits(-2.5f));
  EXPECT_EQ(word(kOut + 4), 0u);
  EXPECT_EQ(word(kOut + 8), 0u);
  const auto pos = f.calls_to(kGetPos).at(0), prev = f.calls_to(kGetPrevPos).at(0);
  EXPECT_EQ((std::vector<u32>{pos.arg(3), pos.arg(4), prev.arg(3), prev.arg(4)}),
            (std::vector<u32>{kFighter, pos.sp + 0x20, kFighter, pos.sp + 0x14}));
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ((std::vector<u32>{effect.arg(3), effect.arg(4), effect.arg(5)}),
            (std::vector<u32>{30010, 30, pos.sp + 0x20}));
  EXPECT_EQ(at_effect, (std::vector<u32>{0x41200000, bits(-30.0f), 0xC0A00000}));
  const f32 s = f32(1.0 / 10.0);
  EXPECT_EQ(word(kTransform + 0x24), bits(f32(3.0 * f64(s))));
  EXPECT_EQ(word(kTransform + 0x28), bits(f32(f64(-0.7f) * f64(s))));
  EXPECT_EQ(word(kTransform + 0x2C), 0u);
  EXPECT_EQ(f.calls_to(kFighterSize).at(0).arg(3), kFighter);
  EXPECT_EQ(targets_among({kFighterSize, kEffect, kSound}), (std::vector<u32>{kFighterSize, kEffect, kSound}));
  EXPECT_EQ(args_of(kSound, 3), (std::vector<u32>{410000}));
}

TEST_F(GardenBehaviour, PushIsOrderedAgainstNaNs) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 level, y, prev_y;
    u32 result;
    bool splash;
  };
  const Case cases[] = {
      {0.0f, nan, 1.0f, 0, false},  {nan, -1.0f, 1.0f, 0, false}, {0.0f, -1.0f, nan, 1, false},
      {0.0f, -0.0f, 1.0f, 0, false}, {-0.0f, -1e-30f, 0.0f, 1, false}, {5.0f, 4.0f, 5.5f, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    f.clear_calls();
    f.set_f32(kParams + 0x00, c.level);
    f.set_f32(kParams + 0x04, 1.0f);
    y = c.y;
    prev_y = c.prev_y;
    for (u32 i = 0; i < 3; ++i) f.set_u32(kOut + 4 * i, 0xDEADBEEF);
    call(kPush, {0, kFighter, kOut});
    EXPECT_EQ(r3(), c.result);
    EXPECT_EQ(word(kOut), c.result ? 0x3F800000u : 0xDEADBEEFu);
    EXPECT_EQ(f.calls_to(kEffect).size(), c.splash ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kSound).size(), c.splash ? 1u : 0u);
  }
}

TEST_F(GardenBehaviour, SplashScalesEachAxisByItsArgument) {
  for (const f64 scale : {2.5, 0.0, -1.0, f64(0.1f)}) {
    f.clear_calls();
    f.set_f32(kTransform + 0x24, 0.1f);
    f.set_f32(kTransform + 0x28, 3.0f);
    f.set_f32(kTransform + 0x2C, -7.0f);
    f.cpu().regs.fpr[1] = {scale, scale};
    const auto log = call(kSplash, {kOut});
    const auto effect = f.calls_to(kEffect).at(0);
    EXPECT_EQ((std::vector<u32>{effect.arg(3), effect.arg(4), effect.arg(5)}), (std::vector<u32>{30010, 30, kOut}));
    const auto product = [scale](f32 v) { return bits(f32(f64(v) * scale)); };
    EXPECT_EQ(stores_in(log, kTransform),
              (std::vector<std::string>{word_store(kTransform + 0x24, product(0.1f)),
                                        word_store(kTransform + 0x28, product(3.0f)),
                                        word_store(kTransform + 0x2C, product(-7.0f))}))
        << scale;
  }
}

TEST_F(GardenBehaviour, MarkerHandsItsSixJointsFromSixSites) {
  plant_calls(f, kMarkerInit, {kAnim, kPart, kPart, kPart, kPart, kPart, kPart, kSixJoints});
  f.set_u32(kGround + 0x14, 2);
  f.set_u8(kGround + 0x11, 0xA5);
  const auto log = call(kMarkerInit, {kGObj});
  EXPECT_EQ(testing::return_offsets(f, kMarkerInit, kPart),
            (std::vector<u32>{site(1), site(2), site(3), site(4), site(5), site(6)}));
  EXPECT_EQ(args_of(kPart, 3), (std::vector<u32>(6, kGObj)));
  EXPECT_EQ(stores_in(log, kGround),
            (std::vector<std::string>{"80610008: 00000000", "8061000C: 00000000", "80610011: 25"}));
  const auto anim = f.calls_to(kAnim).at(0);
  EXPECT_EQ((std::vector<u32>{anim.arg(3), anim.arg(4), anim.arg(5)}), (std::vector<u32>{kGObj, 2, 0}));
}

TEST_F(GardenBehaviour, CyclingObjectOnInitDrawsItsFirstHold) {
  struct Case {
    u32 range, draw, hold;
    std::vector<u32> randi;
  };
  for (const Case& c : {Case{0, 9, 1, {}}, Case{0xFFFFFFF0, 0xFFFFFFFF, 0, {0xFFFFFFF0}}, Case{6, 5, 6, {6}}}) {
    f.clear_calls();
    f.set_u32(kParams + 0x08, c.range);
    f.set_u32(kGround + 0xC4, 0x77);
    f.set_u32(kGround + 0x14, 5);
    f.set_u8(kGround + 0x11, 0x00);
    draws = {c.draw};
    const auto log = call(kCycleInit, {kGObj});
    EXPECT_EQ(args_of(kRandi, 3), c.randi);
    EXPECT_EQ(stores_in(log, kGround),
              (std::vector<std::string>{"806100C4: 00000000", word_store(kGround + 0xC8, c.hold), "80610008: 00000000", "8061000C: 00000000",
                                        "80610011: 20"}));
    const auto anim = f.calls_to(kAnim).at(0);
    EXPECT_EQ((std::vector<u32>{anim.arg(3), anim.arg(4), anim.arg(5)}), (std::vector<u32>{kGObj, 5, 0}));
  }
}

TEST_F(GardenBehaviour, CyclingObjectWrapsSignedAndDrawsFromTwoSites) {
  plant_calls(f, kCycleFrame, {kAnimEnded, kAnimEndedToo, kRandi, kRandi, kAnim});
  f.set_u32(kParams + 0x08, 0x80000000);
  f.set_u32(kParams + 0x0C, 0xFFFFFFFE);
  f.set_u32(kGround + 0x14, 5);
  struct Case {
    u32 anim, hold, ended, ended_too;
    u32 anim_after, hold_after;
    std::vector<u32> randi, randi_sites;
    bool started;
  };
  const Case cases[] = {
      {1, 0, 1, 0, 2, 4, {0xFFFFFFFE}, {site(2)}, true},       // to animation 2: its hold
      {3, 0, 0, 1, 0, 4, {0x80000000}, {site(3)}, true},       // 3 wraps to 0: animation 0's hold
      {7, 0, 1, 1, 0, 4, {0x80000000}, {site(3)}, true},       // above 3: to 0
      {0xFFFFFFFB, 0, 1, 0, 0xFFFFFFFC, 0, {}, {}, true},      // negative: no wrap, no hold
      {0, 0, 1, 0, 1, 0, {}, {}, true},                        // to animation 1: no hold
      {2, 5, 1, 0, 2, 4, {}, {}, false},                       // holding
      {2, 0x80000000, 0, 1, 2, 0x7FFFFFFF, {}, {}, false},     // holding, the count wraps
      {2, 0, 0, 0, 2, 0, {}, {}, false},                       // still running
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anim);
    f.clear_calls();
    f.set_u32(kGround + 0xC4, c.anim);
    f.set_u32(kGround + 0xC8, c.hold);
    ended = c.ended;
    ended_too = c.ended_too;
    draws = {3};
    call(kCycleFrame, {kGObj});
    EXPECT_EQ(word(kGround + 0xC4), c.anim_after);
    EXPECT_EQ(word(kGround + 0xC8), c.hold_after);
    EXPECT_EQ(args_of(kRandi, 3), c.randi);
    EXPECT_EQ(testing::return_offsets(f, kCycleFrame, kRandi), c.randi_sites);
    EXPECT_EQ(args_of(kAnim, 5), c.started ? std::vector<u32>{c.anim_after} : std::vector<u32>{});
    const auto first = f.calls_to(kAnimEnded).at(0);
    EXPECT_EQ((std::vector<u32>{first.arg(3), first.arg(4), first.arg(5)}), (std::vector<u32>{kGObj, 0, 7}));
    EXPECT_EQ(f.calls_to(kAnimEndedToo).size(), c.ended ? 0u : 1u);
  }
}

TEST_F(GardenBehaviour, HazardOnInitSpawnsItsItemAndStoresInOrder) {
  f.set_u32(kParams + 0x10, 0xFFFFFFFE);
  f.set_u32(kParams + 0x14, 0x80000000);
  f.set_u8(kGround + 0xC8, 0x77);
  f.set_u8(kGround + 0x11, 0x1F);
  draws = {5};
  const auto log = call(kHazardInit, {kGObj});
  const auto item = f.calls_to(kStageItem).at(0);
  EXPECT_EQ((std::vector<u32>{item.arg(3), item.arg(4), item.arg(5), item.arg(6), item.arg(7), item.arg(8),
                              item.arg(9)}),
            (std::vector<u32>{0, 0, kGround, joint(8), 0x80203498, 0, 0}));
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{0x80000000}));
  EXPECT_EQ(stores_in(log, kGround),
            (std::vector<std::string>{"806100C4: 80680000", "806100CC: 00000003", "806100C8: 00",
                                      "80610008: 00000000", "8061000C: 00000000", "80610011: 3F"}));
}

TEST_F(GardenBehaviour, HazardEmergesAtTheStartPlusATruncatedDraw) {
  plant_calls(f, kHazardFrame, {kPart, kSound, kSound, kAnimEnded, kItemState, kNoAnims, kRandi, kItemState, kAnim,
                                kRandi, kAssert, kDirty, kDirty});
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 start, end;
    std::vector<u32> randi;
    u32 draw;
    f32 x;
  };
  const Case cases[] = {
      {30.0f, 10.5f, {19}, 7, 37.0f},
      {0.1f, -5.0f, {5}, 3, f32(f64(0.1f) + 3.0)},
      {1.0f, 1.75f, {}, 0, 1.0f},
      {-4.0f, -3.0f, {1}, 0, -4.0f},
      {0.0f, nan, {0x80000000}, 0xFFFFFFFF, -1.0f},
      {0.0f, 3e9f, {0x7FFFFFFF}, 16777217, 16777216.0f},
      {0.0f, -3e9f, {0x7FFFFFFF}, 0x80000000, -2147483648.0f},
  };
  f.set_u32(kGround + 0xC4, kItem);
  f.set_u32(kGround + 0x14, 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    f.clear_calls();
    f.set_f32(kParams + 0x18, c.start);
    f.set_f32(kParams + 0x1C, c.end);
    f.set_u8(kGround + 0xC8, 0);
    f.set_u32(kGround + 0xCC, 0);
    f.set_f32(joint(0) + 0x3C, 8.0f);
    draws = {c.draw};
    const auto log = call(kHazardFrame, {kGObj});
    EXPECT_EQ(args_of(kRandi, 3), c.randi);
    if (!c.randi.empty()) {
      EXPECT_EQ(testing::return_offsets(f, kHazardFrame, kRandi), (std::vector<u32>{site(9)}));
    }
    EXPECT_EQ(word(joint(0) + 0x38), bits(c.x));
    EXPECT_EQ(word(joint(0) + 0x3C), bits(8.0f));
    EXPECT_EQ(stores_in(log, kGround), (std::vector<std::string>{"806100CC: 00000000", "806100C8: 01"}));
    const auto item = f.calls_to(kItemState).at(0);
    EXPECT_EQ((std::vector<u32>{item.arg(3), item.arg(4), item.arg(5)}), (std::vector<u32>{kItem, 2, 2}));
    EXPECT_EQ(testing::return_offsets(f, kHazardFrame, kItemState), (std::vector<u32>{site(7)}));
    const auto anim = f.calls_to(kAnim).at(0);
    EXPECT_EQ((std::vector<u32>{anim.arg(3), anim.arg(4), anim.arg(5)}), (std::vector<u32>{kGObj, 6, 0}));
    EXPECT_TRUE(f.calls_to(kAnimEnded).empty());
  }
}

// One marking call for both of the rule's branches (as the other units'
// joint steps have it).
TEST_F(GardenBehaviour, HazardJointStepMarksTheMatrixUnlessKeptOrAlreadyMarked) {
  plant_calls(f, kHazardFrame, {kPart, kSound, kSound, kAnimEnded, kItemState, kNoAnims, kRandi, kItemState, kAnim,
                                kRandi, kAssert, kDirty});
  struct Case {
    u32 flags;
    std::vector<u32> sites;
  };
  const Case cases[] = {{0x00000000, {site(11)}}, {0x00000040, {}},  {0x00800040, {site(11)}},
                        {0x00800000, {site(11)}}, {0x02000000, {}}, {0x02800000, {}}};
  f.set_u32(kGround + 0xC4, kItem);
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(joint(0) + 0x14, c.flags);
    f.set_u8(kGround + 0xC8, 0);
    f.set_u32(kGround + 0xCC, 0);
    call(kHazardFrame, {kGObj});
    EXPECT_EQ(testing::return_offsets(f, kHazardFrame, kDirty), c.sites) << std::hex << c.flags;
    EXPECT_EQ(args_of(kDirty, 3), std::vector<u32>(c.sites.size(), joint(0)));
  }
}

TEST_F(GardenBehaviour, HazardWithoutItsRootJointStopsInTheEmergingFrame) {
  f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0 ? 0 : joint(c.regs.gpr[4]); });
  f.set_u32(kGround + 0xC4, kItem);
  f.set_u8(kGround + 0xC8, 0);
  f.set_u32(kGround + 0xCC, 0);
  try {
    call(kHazardFrame, {kGObj});
    ADD_FAILURE() << "no assertion";
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 932u);
  }
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ((std::vector<u32>{a.arg(3), a.arg(5)}), (std::vector<u32>{0x804D47A8, 0x804D47B0}));
  EXPECT_EQ(byte(kGround + 0xC8), 0);
}

TEST_F(GardenBehaviour, HazardOutPlaysItsSoundsFromTwoSitesBeforeTheEndedTest) {
  plant_calls(f, kHazardFrame, {kPart, kSound, kSound, kAnimEnded, kItemState, kNoAnims, kRandi, kItemState, kAnim,
                                kRandi, kAssert, kDirty, kDirty});
  f.set_u32(kGround + 0xC4, kItem);
  f.set_u32(kParams + 0x10, 100);
  f.set_u32(kParams + 0x14, 0xFFFFFFF0);
  struct Case {
    u32 timer, ended;
    std::vector<u32> sound_sites;
    u32 timer_after;
    u8 state_after;
  };
  const Case cases[] = {
      {38, 1, {site(1)}, 100 + 4 + 1, 0}, {110, 0, {site(2)}, 111, 1}, {148, 0, {site(1)}, 149, 1},
      {210, 1, {site(2)}, 105, 0},        {0, 0, {}, 1, 1},           {0xFFFFFFFF, 0, {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    f.clear_calls();
    f.set_u8(kGround + 0xC8, 1);
    f.set_u32(kGround + 0xCC, c.timer);
    ended = c.ended;
    draws = {4};
    call(kHazardFrame, {kGObj});
    EXPECT_EQ(testing::return_offsets(f, kHazardFrame, kSound), c.sound_sites);
    EXPECT_EQ(word(kGround + 0xCC), c.timer_after);
    EXPECT_EQ(byte(kGround + 0xC8), c.state_after);
    const auto ended_call = f.calls_to(kAnimEnded).at(0);
    EXPECT_EQ((std::vector<u32>{ended_call.arg(3), ended_call.arg(4), ended_call.arg(5)}),
              (std::vector<u32>{kGObj, 0, 7}));
    if (c.ended) {
      EXPECT_EQ(targets_among({kSound, kAnimEnded, kItemState, kNoAnims, kRandi}),
                (std::vector<u32>{kSound, kAnimEnded, kItemState, kNoAnims, kRandi}));
      const auto item = f.calls_to(kItemState).at(0);
      EXPECT_EQ((std::vector<u32>{item.arg(3), item.arg(4), item.arg(5)}), (std::vector<u32>{kItem, 0, 2}));
      EXPECT_EQ(testing::return_offsets(f, kHazardFrame, kItemState), (std::vector<u32>{site(4)}));
      EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{0xFFFFFFF0}));
      EXPECT_EQ(testing::return_offsets(f, kHazardFrame, kRandi), (std::vector<u32>{site(6)}));
      EXPECT_EQ(args_of(kNoAnims, 3), (std::vector<u32>{joint(0)}));
    } else {
      EXPECT_TRUE(f.calls_to(kItemState).empty());
    }
  }
}

TEST_F(GardenBehaviour, HazardInAnyOtherStateIsFrozen) {
  for (const u8 state : {u8(2), u8(0x80), u8(0xFF)}) {
    f.clear_calls();
    f.set_u8(kGround + 0xC8, state);
    f.set_u32(kGround + 0xCC, 0);
    const auto log = call(kHazardFrame, {kGObj});
    EXPECT_TRUE(stores_in(log, kGround).empty());
    EXPECT_EQ(targets_among({kPart, kSound, kAnimEnded, kItemState, kAnim}), (std::vector<u32>{kPart}));
  }
}

TEST_F(GardenBehaviour, CameraFloorSetsOnlyF1) {
  f.cpu().regs.fpr[2] = {5.0, 6.0};
  f.cpu().regs.gpr[3] = 0x1234;
  f.cpu().regs.gpr[4] = 0x5678;
  const auto log = f.call(kCameraFloor);
  EXPECT_EQ(std::bit_cast<u64>(f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(-20.0));
  EXPECT_EQ(f.cpu().regs.fpr[2].ps0, 5.0);
  EXPECT_EQ(f.cpu().regs.fpr[2].ps1, 6.0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x1234u);
  EXPECT_EQ(f.cpu().regs.gpr[4], 0x5678u);
  EXPECT_TRUE(log.empty());
}

TEST_F(GardenBehaviour, ShadowCheckComparesTheJointsWorldY) {
  constexpr u32 kPoint = 0x80690000;
  f32 joint_y = 0.0f;
  f.stub(kWorldPos, [&joint_y](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5] + 0, 0x7FC00000);
    rt::write32(c, c.regs.gpr[5] + 4, bits(joint_y));
    rt::write32(c, c.regs.gpr[5] + 8, 0x7FC00000);
  });
  struct Case {
    f32 point_y, joint_y;
    u32 above;
  };
  const Case cases[] = {{-0.0f, 0.0f, 0}, {1e-45f, 0.0f, 1}, {0.0f, 1e-45f, 0}, {1.0f, -1e30f, 1}};
  for (const Case& c : cases) {
    f.clear_calls();
    joint_y = c.joint_y;
    f.set_u32(kPoint + 0, 0x7FC00000);
    f.set_f32(kPoint + 4, c.point_y);
    call(kShadow, {kPoint, 0xDEAD0000, joint(3)});
    EXPECT_EQ(r3(), c.above) << c.point_y;
    const auto world = f.calls_to(kWorldPos).at(0);
    EXPECT_EQ((std::vector<u32>{world.arg(3), world.arg(4), world.arg(5)}),
              (std::vector<u32>{joint(3), 0, world.sp + 0x14}));
  }
}

TEST_F(GardenBehaviour, EmptyFunctionsTouchNothing) {
  for (const u32 a : {0x80202B6Cu, 0x80202D94u, 0x80202D98u, 0x80202E68u, 0x80202F3Cu, 0x80202F40u, 0x80202F9Cu, 0x80202FA0u, 0x80202FFCu, 0x80203000u, 0x802031A0u, 0x80203494u, 0x80203498u}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x12345678;
    f.cpu().regs.gpr[4] = 0x9ABCDEF0;
    f.cpu().regs.fpr[1] = {1.5, -2.5};
    const u32 sp = f.cpu().regs.gpr[1];
    const auto log = f.call(a);
    EXPECT_TRUE(log.empty()) << std::hex << a;
    EXPECT_TRUE(f.calls().empty()) << std::hex << a;
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x12345678u) << std::hex << a;
    EXPECT_EQ(f.cpu().regs.gpr[4], 0x9ABCDEF0u) << std::hex << a;
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 1.5) << std::hex << a;
    EXPECT_EQ(f.cpu().regs.fpr[1].ps1, -2.5) << std::hex << a;
    EXPECT_EQ(f.cpu().regs.gpr[1], sp) << std::hex << a;
  }
}

}  // namespace
}  // namespace stage_garden_behaviour_test
}  // namespace korv::game::stage_garden_behaviour_test
