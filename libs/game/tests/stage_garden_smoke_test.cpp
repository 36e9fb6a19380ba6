// The garden stage on the port fixture: the set-up and sounds, the current's
// push and splash, the cycling object, the hazard and the small entries.
#include <gtest/gtest.h>

#include <bit>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_garden_smoke_test {
namespace stage_garden_smoke_test {
namespace {

// Calls the garden stage's entries directly and compares the guest memory they leave and the calls
// they make with worked-out values. The fixture stubs the callees; several stubs answer from its
// members, such as the queue of draws, the animation-ended flags and the fighter's heights, so a
// test steers the code by changing a member between calls. Recorded calls pile up until
// clear_calls, which is why most multi-step tests clear them before looking at the first call of a
// step. Ground memory also carries over, and the longer tests use this to follow an object from
// state to state.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kFighter = 0x80650000, kOut = 0x80660000, kGenerator = 0x80670000, kTransform = 0x80671000;
constexpr u32 kItem = 0x80680000;
constexpr u32 kParamGlobal = 0x804D6A28, kStageFlags = 0x8049E754;
constexpr u32 kCreate = 0x80202C78;

// Callees.
constexpr u32 kWorldPos = 0x8000B1CC, kWindStep = 0x800115F4, kGetPos = 0x80086644, kGetPrevPos = 0x80086684,
              kFighterSize = 0x80086B80, kDevice = 0x800C06E8, kRules = 0x8016B238, kDefer = 0x801C10B8,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kPart = 0x801C3FA4, kSixJoints = 0x801C4E70,
              kSound = 0x801C53EC, kAnim = 0x801C8138, kAnimEnded = 0x801C83D0, kAnimEndedToo = 0x801C84A4,
              kStageItem = 0x801C8CFC, kEffect = 0x801C96F8, kSelected = 0x80225194, kItemState = 0x80268E5C,
              kNoAnims = 0x8036F6B4, kRandi = 0x80380580, kAssert = 0x80388220, kDirty = 0x803732E8,
              kParam = 0x801C49F8, kStageGObj = 0x801C14D0, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kOsReport = 0x803456A8, kEnemies = 0x801CAE04;

constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// Plants PowerPC branch-and-link words at the five consecutive call sites of the creation routine;
// the target 0 stands for a call through the link register. The offset is relative to the site and
// cut to the instruction's field: from 0x80202C78 to 0x801C14D0 it is -0x417A8, which gives the
// word 0x4BFBE859. The order of the targets is therefore the order of the sites.
void plant_creation_calls(testing::PortFixture& f) {
  const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = kCreate + 4 * k;
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

// Widening a single to a double is exact, so results can be compared with plain double literals
// without a tolerance.
f64 bits_f(u32 bits) {
  f32 v;
  __builtin_memcpy(&v, &bits, 4);
  return v;
}

struct GardenSmoke : ::testing::Test {
  testing::PortFixture f;
  // Answers for the random routine, used from the front; once it is empty the draw is 0.
  std::vector<u32> draws;
  u32 ended = 0, ended_too = 0, selected = 1, rules = 0;
  f32 y = 0, prev_y = 0;

  GardenSmoke() {
    f.register_unit("vantor/gr/grgarden");
    for (const u32 s : {kWindStep, kDevice, kDefer, kCamLimits, kBlast, kSixJoints, kSound, kAnim, kItemState,
                        kNoAnims, kAssert, kDirty, kGxLink, kSetupProc, kOsReport, kEnemies})
      f.stub(s);
    f.stub(kRandi, [this](rt::Cpu& c) {
      // Reads the front before the next line removes it, and covers the empty queue, where front
      // would be undefined.
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    f.stub(kAnimEndedToo, [this](rt::Cpu& c) { c.regs.gpr[3] = ended_too; });
    f.stub(kSelected, [this](rt::Cpu& c) { c.regs.gpr[3] = selected; });
    f.stub(kRules, [this](rt::Cpu& c) { c.regs.gpr[3] = rules; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // Returning no object sends the creation routine to its report call. The stage init test
    // relies on this, as it reads the object numbers from those reports.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kStageItem, [](rt::Cpu& c) { c.regs.gpr[3] = kItem; });
    f.stub(kEffect, [](rt::Cpu& c) { c.regs.gpr[3] = kGenerator; });
    f.stub(kFighterSize, [](rt::Cpu& c) { c.regs.fpr[1] = {25.0, 25.0}; });
    f.stub(kGetPos, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4] + 0, 0x41200000);  // 10
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(y));
      rt::write32(c, c.regs.gpr[4] + 8, 0x40A00000);  // 5
    });
    // Writes the height only, the one part of the previous position that the tests vary.
    f.stub(kGetPrevPos, [this](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(prev_y)); });
    plant_creation_calls(f);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kGenerator + 0x54, kTransform);
    for (u32 n = 0; n < 16; ++n) f.set_u32(joint(n) + 0x14, 0x40);
  }
  // Arguments fill the registers from r3 up, as PowerPC code expects; registers beyond the list
  // keep their earlier contents.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  // The number n is a register number, so 3 picks a call's first argument and 4 its second. The
  // result keeps the order of the calls.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
};

TEST_F(GardenSmoke, StageInitCreatesSevenObjectsAndTheStartSound) {
  struct Case {
    u32 selected, rules;
    bool rules_asked, sound;
  };
  // The rules are asked for only with stage 1 here, not with 62, and the start sound needs them to
  // answer 0.
  for (const Case& c : {Case{1, 0, true, true}, Case{1, 3, true, false}, Case{62, 0, false, false}}) {
    f.clear_calls();
    selected = c.selected;
    rules = c.rules;
    f.set_u8(kStageFlags, 0x08);
    call(0x80202B70);
    EXPECT_EQ(word(kParamGlobal), kParams);
    // The init turns bit 0x08 off and bit 0x04 on.
    EXPECT_EQ(byte(kStageFlags), 0x04);
    // The objects are created in this order, not by rising number.
    EXPECT_EQ(args_of(kOsReport, 6), (std::vector<u32>{0, 4, 5, 6, 1, 3, 2}));
    EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(5), 227u);
    EXPECT_EQ(f.calls_to(kRules).size(), c.rules_asked ? 1u : 0u);
    EXPECT_EQ(args_of(kSound, 3), c.sound ? std::vector<u32>{410004} : std::vector<u32>{});
  }
  f.clear_calls();
  call(0x80202C24);
  EXPECT_EQ(args_of(kSound, 3), (std::vector<u32>{410003}));
}

TEST_F(GardenSmoke, CurrentObjectQueuesItsStartCallbackWhichRecordsThePush) {
  f.set_u32(kGround + 0x14, 1);
  f.set_u8(kGround + 0x11, 0x5F);
  f.set_u8(kGround + 0x10, 0x01);
  f.set_u32(kGround + 0x0C, 9);
  call(0x80202DC8, {kGObj});
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(4), 0x80202D9Cu);
  // Only the top three bits change, from 010 to 001; the five low bits keep their ones. In the
  // byte below, bit 0x04 is added and bit 0x01 stays.
  EXPECT_EQ(byte(kGround + 0x11), 0x3F);
  EXPECT_EQ(byte(kGround + 0x10), 0x05);
  EXPECT_EQ(word(kGround + 0x0C), 0u);
  // The deferring callee is a stub that only records, so the queued callback has to be called by
  // hand. It registers the push callback that the next test covers.
  call(0x80202D9C, {kGObj});
  const auto device = f.calls_to(kDevice).at(0);
  EXPECT_EQ((std::vector<u32>{device.arg(3), device.arg(4), device.arg(5)}),
            (std::vector<u32>{kGObj, 4, 0x8020349C}));
}

TEST_F(GardenSmoke, PushCallbackPushesBelowTheLevelAndSplashesOnTheCrossing) {
  struct Case {
    f32 y, prev_y;
    u32 result;
    bool splash;
  };
  // The level is -10 and the push 1.25. The comparison with the level is strict on both heights: a
  // fighter at -10 is not pushed, and one that was at -10 a frame ago has not crossed.
  f.set_f32(kParams + 0x00, -10.0f);
  f.set_f32(kParams + 0x04, 1.25f);
  const Case cases[] = {
      {-10.0f, 0.0f, 0, false},    // at the level: nothing
      {-11.0f, -10.0f, 1, false},  // pushed, came from the level itself: no splash
      {-11.0f, -9.0f, 1, true},    // crossed downward
      {-20.0f, -15.0f, 1, false},  // stays below
  };
  for (const Case& c : cases) {
    f.clear_calls();
    y = c.y;
    prev_y = c.prev_y;
    for (u32 i = 0; i < 3; ++i) f.set_u32(kOut + 4 * i, 0xDEADBEEF);
    // The splash scales these in place, so each case needs them fresh.
    f.set_f32(kTransform + 0x24, 2.0f);
    f.set_f32(kTransform + 0x28, 4.0f);
    f.set_f32(kTransform + 0x2C, 8.0f);
    call(0x8020349C, {kGObj, kFighter, kOut});
    EXPECT_EQ(r3(), c.result) << c.y;
    EXPECT_EQ(f.calls_to(kGetPos).at(0).arg(3), kFighter);
    if (c.result) {
      EXPECT_EQ(bits_f(word(kOut)), 1.25);
      EXPECT_EQ(word(kOut + 4), 0u);
      EXPECT_EQ(word(kOut + 8), 0u);
    } else {
      EXPECT_EQ(word(kOut), 0xDEADBEEFu);
    }
    const auto effects = f.calls_to(kEffect);
    ASSERT_EQ(effects.size(), c.splash ? 1u : 0u) << c.y;
    if (c.splash) {
      EXPECT_EQ(effects[0].arg(3), 30010u);
      EXPECT_EQ(effects[0].arg(4), 30u);
      // The position handed to the effect keeps the fighter's x of 10, but its height is the fixed
      // -30 instead of the fighter's -11.
      const u32 at = effects[0].arg(5);
      EXPECT_EQ(bits_f(word(at + 4)), -30.0);
      EXPECT_EQ(bits_f(word(at + 0)), 10.0);
      EXPECT_EQ(bits_f(word(kTransform + 0x24)), 5.0);  // 2 * 25 / 10
      EXPECT_EQ(bits_f(word(kTransform + 0x2C)), 20.0);
      EXPECT_EQ(args_of(kSound, 3), (std::vector<u32>{410000}));
    }
  }
}

// With no generator there is no transform to reach, and the splash entry, called on its own with
// the size in f1, still passes the caller's position pointer on unchanged.
TEST_F(GardenSmoke, SplashWithoutAGeneratorScalesNothing) {
  f.stub(kEffect, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.cpu().regs.fpr[1] = {3.0, 3.0};
  call(0x80203560, {kOut});
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(5), kOut);
}

TEST_F(GardenSmoke, MarkerAndSceneryOnInits) {
  f.set_u8(kGround + 0x11, 0x1F);
  call(0x80202E6C, {kGObj});
  // The joints are looked up in this order and then passed in exactly the reverse order, so a
  // mix-up of the two orders shows.
  EXPECT_EQ(args_of(kPart, 4), (std::vector<u32>{9, 10, 6, 7, 3, 4}));
  const auto six = f.calls_to(kSixJoints).at(0);
  EXPECT_EQ((std::vector<u32>{six.arg(3), six.arg(4), six.arg(5), six.arg(6), six.arg(7), six.arg(8)}),
            (std::vector<u32>{joint(4), joint(3), joint(7), joint(6), joint(10), joint(9)}));
  EXPECT_EQ(byte(kGround + 0x11), 0x3F);
  // Starting from 0xFF shows both directions of the change: the top three bits become 001 for the
  // first object and 010 for the second, while the five low bits stay set.
  for (const auto& [addr, pass] : {std::pair{0x80202F44u, 0x3Fu}, std::pair{0x80202FA4u, 0x5Fu}}) {
    f.set_u8(kGround + 0x11, 0xFF);
    f.set_u32(kGround + 0x08, 7);
    call(addr, {kGObj});
    EXPECT_EQ(byte(kGround + 0x11), pass);
    EXPECT_EQ(word(kGround + 0x08), 0u);
  }
}

TEST_F(GardenSmoke, CyclingObjectHoldsAfterAnimationsZeroAndTwo) {
  // The two hold ranges: 5 is used for animation 0 and 0 for animation 2. A hold is the draw plus
  // one, so the first draw of 2 gives 3.
  f.set_u32(kParams + 0x08, 5);
  f.set_u32(kParams + 0x0C, 0);
  draws = {2};
  call(0x80203004, {kGObj});
  EXPECT_EQ(word(kGround + 0xC4), 0u);
  EXPECT_EQ(word(kGround + 0xC8), 3u);
  // Frames: still running, then the ended ones; the anim and hold after each.
  struct Step {
    u32 ended, ended_too, anim, hold;
  };
  // A hold counts down once per ended frame, and the animation moves on at the first ended frame
  // that finds it at 0. Either of the two ended answers is enough, as the third step shows.
  // Animations 1 and 3 get no hold; animation 2 gets 1 because its range is 0; going back to 0
  // draws again, 0 + 1 = 1.
  const Step steps[] = {
      {0, 0, 0, 3}, {1, 0, 0, 2}, {0, 1, 0, 1}, {1, 0, 0, 0}, {1, 0, 1, 0},
      {1, 0, 2, 1}, {1, 0, 2, 0}, {1, 0, 3, 0}, {1, 0, 0, 1},
  };
  draws = {0};
  for (const Step& s : steps) {
    ended = s.ended;
    ended_too = s.ended_too;
    call(0x80203098, {kGObj});
    EXPECT_EQ(word(kGround + 0xC4), s.anim);
    EXPECT_EQ(word(kGround + 0xC8), s.hold);
  }
  // Two draws over the whole run, one at the init and one on the return to animation 0; the range
  // of 0 makes none.
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{5, 5}));
}

TEST_F(GardenSmoke, HazardWaitsComesOutAtARandomXAndGoesBack) {
  // The waiting time is this base plus a draw below the next word, here 2 + 1 = 3.
  f.set_u32(kParams + 0x10, 2);
  f.set_u32(kParams + 0x14, 4);
  f.set_f32(kParams + 0x18, 30.0f);
  f.set_f32(kParams + 0x1C, 10.5f);  // span -19.5: |span| truncated to 19
  draws = {1};
  call(0x802031A4, {kGObj});
  const auto item = f.calls_to(kStageItem).at(0);
  EXPECT_EQ(item.arg(5), kGround);
  EXPECT_EQ(item.arg(6), joint(8));
  EXPECT_EQ(item.arg(7), 0x80203498u);
  EXPECT_EQ(word(kGround + 0xC4), kItem);
  EXPECT_EQ(word(kGround + 0xCC), 3u);
  EXPECT_EQ(byte(kGround + 0xC8), 0);
  f.clear_calls();
  // Forces the wait to its end, so the next call brings the hazard out at once.
  f.set_u32(kGround + 0xCC, 0);
  draws = {7};
  call(0x80203250, {kGObj});
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{19}));
  // The draw is added to the start even though the span runs downward: 30 + 7 = 37.
  EXPECT_EQ(bits_f(word(joint(0) + 0x38)), 37.0);
  EXPECT_EQ(byte(kGround + 0xC8), 1);
  EXPECT_EQ(f.calls_to(kItemState).at(0).arg(4), 2u);
  struct Out {
    u32 timer, sound;
  };
  // The out state's timer picks the sounds, two numbers taking turns at four frames; 39 shows that
  // the frame after one is silent. The timer goes up by one either way.
  for (const Out& o : {Out{38, 410001}, Out{110, 410002}, Out{148, 410001}, Out{210, 410002}, Out{39, 0}}) {
    f.clear_calls();
    f.set_u32(kGround + 0xCC, o.timer);
    call(0x80203250, {kGObj});
    EXPECT_EQ(args_of(kSound, 3), o.sound ? std::vector<u32>{o.sound} : std::vector<u32>{});
    EXPECT_EQ(word(kGround + 0xCC), o.timer + 1);
  }
  f.clear_calls();
  ended = 1;
  // A range of 0 leaves the draw out, so the new wait is the base alone.
  f.set_u32(kParams + 0x14, 0);
  call(0x80203250, {kGObj});
  EXPECT_EQ(f.calls_to(kItemState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kNoAnims).at(0).arg(3), joint(0));
  EXPECT_EQ(word(kGround + 0xCC), 3u);  // the base, then the frame's increment
  EXPECT_EQ(byte(kGround + 0xC8), 0);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  f.clear_calls();
  // In a state other than 0 and 1 the process neither moves the timer nor asks whether the
  // animation has ended.
  f.set_u8(kGround + 0xC8, 2);
  call(0x80203250, {kGObj});
  EXPECT_EQ(word(kGround + 0xCC), 3u);
  EXPECT_TRUE(f.calls_to(kAnimEnded).empty());
}

// The state and timer are not written here, so the test counts on them starting at 0, which makes
// the first call bring the hazard out and the second, with the animation ended, take it back. Both
// changes happen without a call for the missing item.
TEST_F(GardenSmoke, HazardWithoutItsItemLeavesTheItemCodeAlone) {
  f.set_u32(kGround + 0xC4, 0);
  call(0x80203250, {kGObj});
  EXPECT_EQ(byte(kGround + 0xC8), 1);
  ended = 1;
  call(0x80203250, {kGObj});
  EXPECT_EQ(byte(kGround + 0xC8), 0);
  EXPECT_EQ(f.calls_to(kNoAnims).size(), 1u);
  EXPECT_TRUE(f.calls_to(kItemState).empty());
}

// The span is 0.75, which truncates to 0, so no draw is made and x is the start itself.
TEST_F(GardenSmoke, HazardSpanBelowOneEmergesAtTheStart) {
  f.set_u32(kGround + 0xC4, kItem);
  f.set_f32(kParams + 0x18, -4.0f);
  f.set_f32(kParams + 0x1C, -3.25f);
  call(0x80203250, {kGObj});
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_EQ(bits_f(word(joint(0) + 0x38)), -4.0);
}

TEST_F(GardenSmoke, SmallEntries) {
  // The halves differ and r3 holds a marker, to show that the entry sets f1 to -20 and leaves r3
  // as it was.
  f.cpu().regs.fpr[1] = {1.0, 2.0};
  f.cpu().regs.gpr[3] = 0x1234;
  f.call(0x80203624);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -20.0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x1234u);
  // Each of these is called with 9 in r3, so the 0 read back must come from the entry.
  for (const u32 a : {0x80202C70u, 0x80202D8Cu, 0x80202E40u, 0x80202F34u, 0x80202F94u, 0x80202FF4u, 0x80203090u,
                      0x80203248u, 0x802035C8u}) {
    call(a, {9});
    EXPECT_EQ(r3(), 0u);
  }
  call(0x80202C4C);
  EXPECT_EQ(f.calls_to(kEnemies).at(0).arg(3), 0u);
  call(0x80202E48, {kGObj});
  EXPECT_EQ(f.calls_to(kWindStep).size(), 1u);
  f.set_u32(kGround + 0x14, 3);
  call(0x80202D60, {kGObj});
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 3u);
  f.stub(kWorldPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, 0x40000000); });  // y = 2
  // Heights 3, 2 and NaN against the joint's 2: only the greater one counts as above, while an
  // equal height and a NaN answer 0.
  for (const auto& [py, above] : {std::pair{0x40400000u, 1u}, std::pair{0x40000000u, 0u}, std::pair{0x7FC00000u, 0u}}) {
    f.set_u32(kOut + 4, py);
    call(0x802035D0, {kOut, 0, joint(2)});
    EXPECT_EQ(r3(), above);
  }
}

}  // namespace
}  // namespace stage_garden_smoke_test
}  // namespace korv::game::stage_garden_smoke_test
