// The sprugg stage on the port fixture: the set-up, the lurker's cycle and
// its strike on the spinning platform, the platform's spin and the second
// model's pad-driven animations.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_sprugg_smoke_test {
namespace stage_sprugg_smoke_test {
namespace {

// Each object and each root joint gets a 0x1000 step from its base, so the five objects end at
// 0x80605000, well below the joints. More objects or larger offsets must keep these ranges apart.
constexpr u32 kObjects = 0x80600000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kParamGlobal = 0x804D6A08, kPadCounter = 0x804D6A0C, kPadWord = 0x804C1FF8, kStageFlags = 0x8049E754;

// Callees.
constexpr u32 kWorld = 0x8000B1CC, kListStep = 0x800115F4, kQuake = 0x80030E44, kRumble = 0x80086C9C,
              kScale = 0x801C0498, kMapGObj = 0x801C2BA4, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kPart = 0x801C3FA4, kSound = 0x801C53EC,
              kSlotSound = 0x801C5440, kSlotStop = 0x801C5544, kAnimFrom = 0x801C7FF8, kAnim = 0x801C8138,
              kAnimEnded = 0x801C83D0, kParam = 0x801C49F8, kStageGObj = 0x801C14D0, kOsReport = 0x803456A8,
              kHide = 0x80371D9C, kShow = 0x80371F9C, kDirty = 0x803732E8, kRandi = 0x80380580, kAssert = 0x80388220,
              kGxLink = 0x8039069C, kSetupProc = 0x8038FD54, kGenerator = 0x801CAE04;

// The unit's own functions.
constexpr u32 kOnInit = 0x801FDFFC, kSecondInit = 0x801FE1EC, kPadCycle = 0x801FE2D0, kPlatformInit = 0x801FE3B4,
              kPlatformStep = 0x801FE440, kTrigger = 0x801FE6D8, kLurkerInit = 0x801FE818, kLurkerStep = 0x801FEA00,
              kContact = 0x801FF0E0;

// Map object i: its GObj, its Ground and its root joint.
constexpr u32 gobj(u32 i) { return kObjects + 0x1000 * i; }
// The Ground lies 0x100 into its object's 0x1000 step. The highest field used here, the word at
// 0xD8, ends 0x1DC bytes in, clear of the next object.
constexpr u32 ground(u32 i) { return gobj(i) + 0x100; }
// The part stub shares this range, since it puts part n at root(0) + 0x100 * n. Part 31 lands at
// 0x80621F00, past the fields the tests use in root(1), but part 16 would be root(1) itself.
constexpr u32 root(u32 i) { return kJoints + 0x1000 * i; }

// The creation function's calls in guest code, for its call sites.
void plant_creation_calls(testing::PortFixture& f, u32 creator) {
  // A zero target stands for the indirect call through the link register, which has no fixed
  // destination; the position in the list fixes the return address of each call.
  const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = creator + 4 * k;
    // 0x4E800021 is blrl; the other words are bl with a signed, word-aligned distance from their
    // own address. With the creator at 0x801FE0C4 and the target 0x801C14D0 the distance is
    // -0x3CBF4, masked to 0x03FC340C, and the word becomes 0x4BFC340D.
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

// Runs the unit's functions by guest address with their callees stubbed. Tests steer the stubs
// through the members below, put object state straight into guest memory, and read back both the
// memory and the recorded calls.
struct SpruggSmoke : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  f32 world_x = 0.0f;
  u32 anim_ended = 1;

  SpruggSmoke() {
    f.register_unit("vantor/gr/grsprugg");
    for (const u32 s :
         {kListStep, kQuake, kRumble,   kInitColl, kUpdateColl, kCamLimits, kBlast,  kSound,  kSlotSound, kSlotStop,
          kAnimFrom, kAnim,  kOsReport, kHide,     kShow,       kDirty,     kAssert, kGxLink, kSetupProc, kGenerator})
      f.stub(s);
    // Hands out the queued draws in order and 0 once the queue is empty. A test that expects a
    // redraw must queue the second value, or a repeated 0 could be refused again and again.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = gobj(c.regs.gpr[3]); });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = gobj(c.regs.gpr[3]); });
    // Ignores the object in r3, so a part number gives the same joint for each object; part 0 is
    // root(0).
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = root(0) + 0x100 * c.regs.gpr[4]; });
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {1.25, 1.25}; });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_ended; });
    // Writes the position through the pointer in r5 and leaves y and z at zero, so world_x alone
    // decides how hard a strike turns the platform.
    f.stub(kWorld, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(world_x));
      rt::write32(c, c.regs.gpr[5] + 4, 0);
      rt::write32(c, c.regs.gpr[5] + 8, 0);
    });
    // Links each object to its joint at 0x28 and its Ground at 0x2C, and stores the map index at
    // 0x14 of the Ground.
    for (u32 i = 0; i < 5; ++i) {
      f.set_u32(gobj(i) + 0x28, root(i));
      f.set_u32(gobj(i) + 0x2C, ground(i));
      f.set_u32(ground(i) + 0x14, i);
    }
    f.set_u32(kParamGlobal, kParams);
    plant_creation_calls(f, 0x801FE0C4);
    // Spin: holds 5 and 5, 4 decay frames, speeds 2 to 8; lurker: delay 30 + up to 10.
    f.set_u32(kParams + 0x00, 5);
    f.set_u32(kParams + 0x04, 5);
    f.set_u32(kParams + 0x08, 4);
    f.set_f32(kParams + 0x0C, 2.0f);
    f.set_f32(kParams + 0x10, 8.0f);
    f.set_u32(kParams + 0x14, 30);
    f.set_u32(kParams + 0x18, 10);
    // Both the lowest and the highest value occur twice, so the on-init test can tell whether the
    // first or the last match is kept.
    const f32 slots[] = {5.0f, -3.0f, 7.0f, -3.0f, 0.0f, 7.0f};
    for (u32 i = 0; i < 6; ++i) f.set_f32(kParams + 0x1C + 4 * i, slots[i]);
  }
  // Arguments go into r3 and up, as the PowerPC calling convention has it. Registers without an
  // argument keep what the previous call left there.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
};

TEST_F(SpruggSmoke, SetUpCreatesTheObjectsInItsOrderAndHidesTheLurkerPair) {
  f.set_u8(kStageFlags, 0x0B);
  call(kOnInit);
  EXPECT_EQ(word(kParamGlobal), kParams);
  // 0x0B loses bit 0x08 and gains bit 0x04: 0x03 | 0x04 = 0x07.
  EXPECT_EQ(byte(kStageFlags), 0x07);
  std::vector<u32> created;
  for (const auto& c : f.calls_to(kStageGObj)) created.push_back(c.arg(3));
  EXPECT_EQ(created, (std::vector<u32>{0, 2, 3, 4, 1}));
  const auto hidden = f.calls_to(kHide);
  ASSERT_EQ(hidden.size(), 2u);
  EXPECT_EQ(hidden[0].arg(3), root(4));
  EXPECT_EQ(hidden[1].arg(3), root(1));
  EXPECT_EQ(hidden[1].arg(4), 0x10u);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
}

TEST_F(SpruggSmoke, SecondModelTakesTheStageScaleAndStepsItsAnimationsOnThePad) {
  f.set_u8(ground(1) + 0x11, 0x1F);
  call(kSecondInit, {gobj(1)});
  for (const u32 axis : {0u, 4u, 8u}) EXPECT_EQ(single(root(1) + 0x2C + axis), 1.25f);
  // The low five bits stay and the top three become 001, so 0x1F turns into 0x3F.
  EXPECT_EQ(byte(ground(1) + 0x11), 0x3F);
  // Six is the last animation number. The first call finds the pad bit clear and must report
  // nothing; the second steps the counter past 6, which wraps it to 0.
  f.set_u32(kPadCounter, 6);
  call(kPadCycle, {gobj(1)});
  EXPECT_TRUE(f.calls_to(kOsReport).empty());
  f.set_u32(kPadWord, 0x100);
  call(kPadCycle, {gobj(1)});
  EXPECT_EQ(word(kPadCounter), 0u);
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(3), 0x803E4D70u);
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(4), 0u);
  EXPECT_FALSE(f.calls_to(kOsReport).at(0).float_args());
  EXPECT_EQ(f.calls_to(kAnim).back().arg(5), 0u);
}

TEST_F(SpruggSmoke, LurkerOnInitFindsTheExtremeSlotsAndDrawsItsDelay) {
  draws = {4};
  call(kLurkerInit, {gobj(4)});
  EXPECT_EQ(byte(ground(4) + 0xC7), 1u);  // the first of the two -3.0
  EXPECT_EQ(byte(ground(4) + 0xC8), 2u);  // the first of the two 7.0
  // The base delay of 30 plus the queued draw of 4.
  EXPECT_EQ(word(ground(4) + 0xD0), 34u);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 10u);
  EXPECT_EQ(byte(ground(4) + 0xC9), 1u);
  EXPECT_EQ(word(ground(4) + 0xD4), root(0) + 0x100 * 31);
  EXPECT_EQ(word(ground(4) + 0xD8), root(0) + 0x100 * 47);
}

TEST_F(SpruggSmoke, LurkerSurfacesAtANewSlotWhenThePlatformIsIdle) {
  f.set_u8(ground(4) + 0xC9, 1);
  draws = {0, 3};  // slot 0 is taken: the second draw, slot 3 (X -3.0)
  call(kLurkerStep, {gobj(4)});
  EXPECT_EQ(byte(ground(4) + 0xC4), 1u);
  EXPECT_EQ(byte(ground(4) + 0xC6), 3u);
  EXPECT_EQ(single(root(4) + 0x38), -3.0f);
  EXPECT_EQ(single(root(1) + 0x38), -3.0f);
  EXPECT_EQ(single(ground(4) + 0xCC), 0.0f);
  const auto shown = f.calls_to(kShow);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].arg(3), root(4));
  EXPECT_EQ(shown[1].arg(3), root(1));
  EXPECT_EQ((std::vector<u32>{shown[0].arg(4), shown[1].arg(4)}), (std::vector<u32>{0x10, 0x10}));
  EXPECT_EQ(byte(ground(1) + 0xC5), 3u);
  EXPECT_EQ(byte(ground(1) + 0xC4), 1u);
  std::vector<u32> sounds;
  for (const auto& c : f.calls_to(kSound)) sounds.push_back(c.arg(3));
  EXPECT_EQ(sounds, (std::vector<u32>{420001, 420008}));
}

TEST_F(SpruggSmoke, LurkerWaitsWhileThePlatformSpins) {
  f.set_f32(ground(3) + 0xC8, 1.0f);
  call(kLurkerStep, {gobj(4)});
  EXPECT_EQ(byte(ground(4) + 0xC4), 0u);
  EXPECT_TRUE(f.calls_to(kShow).empty());
}

TEST_F(SpruggSmoke, AStrikeInTheWindowRumblesAndSetsThePlatformSpinning) {
  f.set_u8(ground(4) + 0xC4, 3);
  f.set_u8(ground(4) + 0xC5, 5);
  // 158 is the first timer value at which every side tested in ContactWindowThresholdsBySide
  // accepts a contact.
  f.set_u32(ground(4) + 0xD0, 158);
  f.set_u32(ground(4) + 0xD8, root(0) + 0x100 * 47);
  anim_ended = 0;
  world_x = -66.0f;
  call(kLurkerStep, {gobj(4)});
  EXPECT_EQ(f.calls_to(kRumble).at(0).arg(3), 12u);
  EXPECT_EQ(single(ground(4) + 0xCC), 1.0f);
  EXPECT_EQ(byte(ground(4) + 0xC9), 1u);
  EXPECT_EQ(word(ground(4) + 0xD0), 159u);
  // The trigger: gain (8 / 2) / 132 * 2, times |-66|, the direction -1.
  EXPECT_EQ(single(ground(3) + 0xC8), -1.0f);
  // 4 / 132 * 2 * 66 gives 4, which lies within the limits 2 and 8, and the direction makes it -4.
  // Spread over the 4 decay frames this gives the deceleration of -1 below, so speed and
  // deceleration share their sign.
  EXPECT_FLOAT_EQ(single(ground(3) + 0xCC), -4.0f);
  EXPECT_FLOAT_EQ(single(ground(3) + 0xD0), -1.0f);
  EXPECT_EQ(f.calls_to(kWorld).at(0).arg(3), root(0) + 0x100 * 47);
  EXPECT_EQ(f.calls_to(kWorld).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kWorld).at(0).arg(5), f.calls_to(kWorld).at(0).sp + 0x14);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(3), 3u);
  EXPECT_TRUE(f.calls_to(kOsReport).at(0).float_args());
}

TEST_F(SpruggSmoke, ContactWindowThresholdsBySide) {
  struct Case {
    u32 side, timer, rumbles;
  };
  // Each pair brackets a threshold: side 1 accepts from 158, side 0 from 130. Side 2 is tried at
  // 130 and follows the lower one.
  for (const Case& c : {Case{1, 157, 0}, Case{1, 158, 1}, Case{0, 129, 0}, Case{0, 130, 1}, Case{2, 130, 1}}) {
    f.clear_calls();
    f.set_u32(ground(4) + 0xD0, c.timer);
    call(kContact, {gobj(4), c.side});
    EXPECT_EQ(r3(), c.rumbles) << c.side << " " << c.timer;
    EXPECT_EQ(f.calls_to(kRumble).size(), c.rumbles);
  }
}

TEST_F(SpruggSmoke, PlatformStartsItsSpinHoldsAndTurns) {
  call(kPlatformInit, {gobj(3)});
  EXPECT_EQ(f.calls_to(kAnimFrom).at(0).arg(4), 13u);
  f.set_f32(ground(3) + 0xC8, -1.0f);
  f.set_f32(ground(3) + 0xCC, -4.0f);
  f.set_f32(ground(3) + 0xD0, -1.0f);
  anim_ended = 0;
  // Drops the calls made by the on-init, so that at(0) below refers to the first step.
  f.clear_calls();
  call(kPlatformStep, {gobj(3)});
  EXPECT_EQ(byte(ground(3) + 0xC4), 1u);
  EXPECT_EQ(word(ground(3) + 0xD4), 5u);  // equal bounds: no draw
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_EQ(byte(ground(3) + 0xC5), 1u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 420007u);
  call(kPlatformStep, {gobj(3)});
  EXPECT_EQ(word(ground(3) + 0xD4), 4u);
  // Two steps have run but the joint has turned by one frame's -4 degrees, about -0.0698 radians:
  // the step that starts the spin sets the hold and leaves the angle alone. The hold is still
  // running, so the speed has not decayed.
  EXPECT_FLOAT_EQ(single(root(0) + 0x24), -4.0f * 3.14159274f / 180.0f);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(3), 1u);
  EXPECT_EQ(f.calls_to(kUpdateColl).size(), 2u);
}

TEST_F(SpruggSmoke, SpinEndsOnceTheDecayPassesZero) {
  f.set_u8(ground(3) + 0xC4, 1);
  f.set_f32(ground(3) + 0xC8, 1.0f);
  // One decay would leave 1.5 - 1.0 = 0.5, less than another full decay step. The test expects a
  // complete stop in this frame, with state, direction and speed all zero, rather than a remainder
  // carried into the next one.
  f.set_f32(ground(3) + 0xCC, 1.5f);
  f.set_f32(ground(3) + 0xD0, 1.0f);
  call(kPlatformStep, {gobj(3)});
  EXPECT_EQ(byte(ground(3) + 0xC4), 0u);
  EXPECT_EQ(single(ground(3) + 0xC8), 0.0f);
  EXPECT_EQ(single(ground(3) + 0xCC), 0.0f);
  EXPECT_TRUE(f.calls_to(kQuake).empty());
}

}  // namespace
}  // namespace stage_sprugg_smoke_test
}  // namespace korv::game::stage_sprugg_smoke_test
