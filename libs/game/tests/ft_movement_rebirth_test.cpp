// Bringing a fighter back: the target point from the slot's platform or the
// stage's respawn point, the state change and its marks, the platform joint
// scaled and placed under the fighter, and the callback that keeps it there.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_movement_rebirth_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kBringBack = 0x800D4FF4, kKeep = 0x800D54A4, kSubKeep = 0x800D55B4;
constexpr u32 kSpawn = 0x80068354, kPoint = 0x80032F30, kPlatform = 0x80032CF0, kOffset = 0x800804EC;
constexpr u32 kStagePoint = 0x80224E38, kSomePos = 0x80032E10, kAirborne = 0x8007D5D4, kColour = 0x800BFFD0;
constexpr u32 kAccessory = 0x8007E620, kDirty = 0x803732E8, kPlatformAnim = 0x8007E690, kFaceOff = 0x8007EFC0;
constexpr u32 kEntityAt = 0x8003418C, kPlatformData = 0x80690000, kJoint = 0x806A0000;

// The product of two singles fits a double exactly, so the expected value is rounded once by the
// double add and once by the narrowing to single. Writing a * c + b in f32 would round the product
// first and could differ from the fused result in the last bit.
f32 fused(f32 a, f32 c, f32 b) { return f32(std::fma(f64(a), f64(c), f64(b))); }
void put3(rt::Cpu& cpu, u32 at, f32 x, f32 y, f32 z) {
  rt::write32(cpu, at, std::bit_cast<u32>(x));
  rt::write32(cpu, at + 4, std::bit_cast<u32>(y));
  rt::write32(cpu, at + 8, std::bit_cast<u32>(z));
}

class Rebirth : public ft_state_test::FighterStateFixture {
 protected:
  Rebirth() {
    f.register_unit("vantor/ft/ft_0D4D");
    // The tests repeat this value as d when they work out expected positions, so the copies have
    // to change together. Multiplied by a facing of -1 it moves x by about -0.333.
    stand_in(kOffset, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f64(0.3333333432674408f); });
  }
};

// The position in this list is the call site number: the cases name their expected calls by index,
// and site() turns the same index into a return address. A callee used more than once keeps one
// entry per site, such as kOffset at 3, 6 and 13, so inserting or moving an entry means
// renumbering the cases.
const std::vector<u32> kBringBackSites = {
    kSpawn,  kPoint,     kPlatform, kOffset,       kStagePoint, kSomePos, kOffset, kAirborne, kChangeMotionState,
    kColour, kAccessory, kDirty,    kPlatformAnim, kOffset,     kDirty,   kFaceOff};

TEST_F(Rebirth, BringBackAimsAtThePointAndPlacesThePlatform) {
  u32 point = 0;
  stand_in(kPoint, [&point](rt::Cpu& cpu) { cpu.regs.gpr[3] = point; });
  stand_in(kPlatform, [](rt::Cpu& cpu) { put3(cpu, cpu.regs.gpr[4], 41.3f, 17.1f, 5.0f); });
  stand_in(kStagePoint, [](rt::Cpu& cpu) { put3(cpu, cpu.regs.gpr[3], -12.7f, 30.9f, 2.0f); });
  stand_in(kSomePos, [](rt::Cpu& cpu) { put3(cpu, cpu.regs.gpr[4], 0.45f, 1.7f, 3.0f); });
  stand_in(kAccessory, [this](rt::Cpu&) { f.set_u32(kFighter + 0x20A0, kJoint); });
  plant(kBringBack, kBringBackSites);
  // The change clears the callback words: the keep callback comes after it.
  stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  f.set_u32(0x804D6534, kPlatformData);
  f.set_u32(kPlatformData, 0x806B0000);
  f.set_u32(kPlatformData + 4, 0x806C0000);
  f.set_u32(kCommonData + 0x5D0, 45);
  struct Case {
    const char* name;
    u32 point;
    u8 sub;
    f32 facing;
    std::vector<u32> calls;
  };
  // The point answers carry a bit above the low byte on purpose: 0x1FF has to be stored as 0xFF
  // and select the platform, and 0x103 has to be stored as 3 and select the stage point. The
  // sub-fighter row has no entries 10 to 14, the accessory and joint calls.
  const Case cases[] = {
      {"slot platform", 0x1FF, 0, -1.0f, {0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"stage point", 0x103, 0, 1.0f, {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"sub-fighter", 0x1FF, 0x08, 1.0f, {0, 1, 2, 3, 7, 8, 9, 15}},
  };
  const f32 d = 0.3333333432674408f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    point = c.point;
    f.set_u8(kFighter + 0xC, 2);
    f.set_u8(kFighter + 0x221F, c.sub);
    // The store log checked below holds whole byte values, not single bits. Starting these bytes
    // at zero makes each logged value show exactly the bits set so far.
    for (const u32 o : {0x2219u, 0x221Du, 0x221Eu, 0x2222u}) f.set_u8(kFighter + o, 0);
    f.set_u32(kFighter + 0x20A0, 0);
    f.set_u32(kJoint + 0x14, 0);
    for (u32 o = 0x2C; o < 0x44; o += 4) f.set_u32(kJoint + o, 0);
    set_field(0x2C, c.facing);
    set_field(0x38, 1.1f);
    set_field(0x270, 0.7f);
    set_field(0xB0, 8.9f);
    set_field(0xB4, -3.5f);
    set_field(0xB8, 0.25f);
    set_field(0x234C, 7.0f);
    // Taken before the run, this is the stack pointer inside the routine's 88-byte frame. The
    // recorded calls must all show it, and the buffers handed to the callees are checked as
    // offsets from it.
    const u32 sp = f.cpu().regs.gpr[1] - 88;
    const std::size_t before = f.calls().size();
    run(kBringBack);
    std::vector<std::pair<u32, u32>> got, want;
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      got.emplace_back(f.calls()[i].target, f.calls()[i].lr);
      EXPECT_EQ(f.calls()[i].sp, sp) << std::hex << f.calls()[i].target;
    }
    // Target and return address are compared as pairs, since a matching target alone would not
    // tell which of the three kOffset sites made the call.
    for (const u32 n : c.calls) want.emplace_back(kBringBackSites[n], site(kBringBack, n));
    EXPECT_EQ(got, want);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2135), c.point & 0xFF);
    if ((c.point & 0xFF) == 0xFF) {
      EXPECT_EQ(f.calls_to(kPlatform).back().arg(3), 2u);
      EXPECT_EQ(f.calls_to(kPlatform).back().arg(4), sp + 0x3C);
      // With facing -1 the offset is subtracted from the platform's x: 41.3 - 0.333 gives about
      // 40.967. The platform's y is taken over unchanged.
      EXPECT_EQ(bits(field(0x2344)), bits(fused(c.facing, d, 41.3f)));
      EXPECT_EQ(field(0x2348), 17.1f);
    } else {
      EXPECT_EQ(f.calls_to(kStagePoint).back().arg(3), sp + 0x0C);
      EXPECT_EQ(f.calls_to(kStagePoint).back().arg(4), 3u);
      EXPECT_EQ(f.calls_to(kSomePos).back().arg(3), 2u);
      EXPECT_EQ(f.calls_to(kSomePos).back().arg(4), sp + 0x18);
      // The two x values are added and rounded to single before the fused step: -12.7 + 0.45 is
      // -12.25, and facing 1 brings it to about -11.917. The heights add up to 32.6 with no
      // offset.
      EXPECT_EQ(bits(field(0x2344)), bits(fused(c.facing, d, -12.7f + 0.45f)));
      EXPECT_EQ(bits(field(0x2348)), bits(30.9f + 1.7f));
    }
    EXPECT_EQ(field(0x234C), 0.0f);
    EXPECT_EQ(word(0x2340), 45u);
    const auto change = state_changes().back();
    EXPECT_EQ(change.state, 12u);
    EXPECT_EQ(change.flags, 0x1002u);
    EXPECT_EQ(change.partner, 0u);
    EXPECT_EQ(change.frame, 0.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, -1.0);
    // Stores to these four bytes are kept in the order they happened. 0x221E goes to 0x20 and then
    // 0x60, with 0x2219 written between the two, so merging the two updates of 0x221E would fail
    // although the final bytes agree.
    std::vector<std::string> marks;
    for (const std::string& t : fighter_stores())
      for (const char* b : {"80612219:", "8061221D:", "8061221E:", "80612222:"})
        if (t.rfind(b, 0) == 0) marks.push_back(t);
    EXPECT_EQ(marks, (std::vector<std::string>{"8061221E: 20", "80612219: 40", "8061221E: 60", "80612222: 01",
                                               "8061221D: 04"}));
    EXPECT_EQ(f.calls_to(kColour).back().arg(4), 10u);
    EXPECT_EQ(f.calls_to(kFaceOff).back().arg(4), 1u);
    EXPECT_EQ(word(0x21B0), c.sub ? kSubKeep : kKeep);
    if (!c.sub) {
      EXPECT_EQ(f.calls_to(kAccessory).back().arg(4), 0x806B0000u);
      EXPECT_EQ(f.calls_to(kPlatformAnim).back().arg(4), 0x806C0000u);
      const f32 s = 1.1f * 0.7f;
      for (u32 o = 0x2C; o < 0x38; o += 4) {
        EXPECT_EQ(bits(single(kJoint + o)), bits(s)) << o;
      }
      // The joint's offset has the opposite sign to the target's. For facing -1 it is 8.9 + 0.333,
      // about 9.233, while the target above moved toward smaller x.
      EXPECT_EQ(bits(single(kJoint + 0x38)), bits(fused(-c.facing, d, 8.9f)));
      EXPECT_EQ(single(kJoint + 0x3C), -3.5f);
      EXPECT_EQ(single(kJoint + 0x40), 0.25f);
      for (const auto& dirty : f.calls_to(kDirty)) {
        EXPECT_EQ(dirty.arg(3), kJoint);
      }
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800D4FF4u, 0x803732E8u), (std::vector<u32>{48, 60, 48, 60}));
}

TEST_F(Rebirth, BringBackWithoutAPlatformJointStopsAtTheScaleAssertion) {
  constexpr u32 kStop = 0x80388220;  // __assert
  // The bring-back with the inline joint updates' assertions at their sites:
  // the scale's two, then the translation's two.
  const std::vector<u32> sites = {kSpawn,  kPoint,    kPlatform,          kOffset, kStagePoint, kSomePos,
                                  kOffset, kAirborne, kChangeMotionState, kColour, kAccessory,  kStop,
                                  kStop,   kDirty,    kPlatformAnim,      kOffset, kStop,       kStop,
                                  kDirty,  kFaceOff};
  // The four assertion sites shift the numbering away from kBringBackSites: the stops sit at 11,
  // 12, 16 and 17, and the first dirty call moves from 11 to 13. Indexes passed to site() in this
  // test refer to this list.
  plant(kBringBack, sites);
  stand_in(kPoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x1FF; });
  stand_in(kStop, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  f.set_u8(kFighter + 0xC, 2);
  f.set_u8(kFighter + 0x221F, 0);
  f.set_u32(kFighter + 0x20A0, 0);  // the accessory leaves no joint
  f.set_u32(0x804D6534, kPlatformData);
  EXPECT_THROW(run(kBringBack), std::runtime_error);
  const auto stops = f.calls_to(kStop);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].arg(4), 760u);
  EXPECT_EQ(stops[0].lr, site(kBringBack, 11));
}

TEST_F(Rebirth, PlatformFollowsTheFighterAndItsHigherPartner) {
  constexpr u32 kPartnerGObj = 0x80AE0000, kPartner = 0x80AF0000;
  u32 partner = 0;
  stand_in(kEntityAt, [&partner](rt::Cpu& cpu) { cpu.regs.gpr[3] = partner; });
  const std::vector<u32> sites = {kEntityAt, kOffset, kDirty};
  plant(kKeep, sites);
  f.set_u32(kPartnerGObj + 0x2C, kPartner);
  f.set_u32(kFighter + 0x20A0, kJoint);
  set_field(0x2C, -1.0f);
  set_field(0xB0, 8.9f);
  set_field(0xB8, 0.25f);
  struct Case {
    const char* name;
    u32 partner;
    u8 out;
    f32 partner_y, y_after;
    u32 flags;
    bool dirty;
  };
  // The flag word at joint + 0x14 decides whether the dirty call follows. In these rows 0 and
  // 0x00800040 lead to the call, while 0x40 alone and 0x02000000 alone suppress it. The last
  // partner is higher, at 6.5, but its 0x10 bit at 0x221F makes the fighter keep 2.0.
  const Case cases[] = {
      {"no partner", 0, 0, 0.0f, 2.0f, 0, true},
      {"higher partner lifts", kPartnerGObj, 0, 6.5f, 6.5f, 0x40, false},
      {"lower partner", kPartnerGObj, 0, 1.5f, 2.0f, 0x00800040, true},
      {"out of play partner", kPartnerGObj, 0x10, 6.5f, 2.0f, 0x02000000, false},
  };
  const f32 d = 0.3333333432674408f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    partner = c.partner;
    f.set_u8(kPartner + 0x221F, c.out);
    f.set_f32(kPartner + 0xB4, c.partner_y);
    // The routine writes a lifted height back to the fighter, so the 6.5 from the second row would
    // carry over if the own height were not reset to 2.0 for each case.
    set_field(0xB4, 2.0f);
    f.set_u32(kJoint + 0x14, c.flags);
    f.set_u8(kFighter + 0xC, 4);
    const std::size_t before = f.calls().size();
    const u32 sp = f.cpu().regs.gpr[1] - 40;
    run(kKeep);
    std::vector<u32> want = {kEntityAt, kOffset};
    if (c.dirty) want.push_back(kDirty);
    EXPECT_EQ(targets_since(before), want);
    EXPECT_EQ(f.calls_to(kEntityAt).back().arg(3), 4u);
    EXPECT_EQ(f.calls_to(kEntityAt).back().arg(4), 1u);
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      EXPECT_EQ(f.calls()[i].sp, sp);
    }
    EXPECT_EQ(field(0xB4), c.y_after);
    EXPECT_EQ(bits(single(kJoint + 0x38)), bits(fused(1.0f, d, 8.9f)));
    EXPECT_EQ(single(kJoint + 0x3C), c.y_after);
    EXPECT_EQ(single(kJoint + 0x40), 0.25f);
  }
}

TEST_F(Rebirth, GlideCoversTheRemainingDistanceInTheRemainingFrames) {
  constexpr u32 kPhys = 0x800D535C, kWaitPhys = 0x800D58F4, kWhere = 0x8007F8B4;
  constexpr u32 kLeadGObj = 0x80AE0000, kLead = 0x80AF0000;
  const std::vector<u32> sites = {kEntityAt, kStagePoint, kSomePos, kOffset, kWhere};
  stand_in(kEntityAt, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kLeadGObj; });
  stand_in(kStagePoint, [](rt::Cpu& cpu) { put3(cpu, cpu.regs.gpr[3], -12.7f, 30.9f, 2.0f); });
  stand_in(kSomePos, [](rt::Cpu& cpu) { put3(cpu, cpu.regs.gpr[4], 0.45f, 1.7f, 3.0f); });
  stand_in(kWhere, [](rt::Cpu& cpu) { put3(cpu, cpu.regs.gpr[4], 3.3f, -7.9f, 1.0f); });
  f.set_u32(kLeadGObj + 0x2C, kLead);
  f.set_f32(kLead + 0x80, 0.625f);
  f.set_f32(kLead + 0x84, -1.375f);
  const f32 d = 0.3333333432674408f;
  struct Case {
    const char* name;
    u32 function;
    u8 point, sub;
    std::vector<u32> calls;
  };
  // The fixed row makes only the position call and uses the stored target as it is. The moving row
  // works the target out again from the stage point on each run. The sub-fighter row asks for
  // entity 0 and takes its two velocities, without touching the target.
  const Case cases[] = {
      {"fixed target", kPhys, 0xFF, 0, {4}},
      {"moving target", kWaitPhys, 3, 0, {1, 2, 3, 4}},
      {"sub-fighter copies the lead", kPhys, 3, 0x08, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plant(c.function, sites);
    f.set_u8(kFighter + 0xC, 1);
    f.set_u8(kFighter + 0x2135, c.point);
    f.set_u8(kFighter + 0x221F, c.sub);
    f.set_u32(kFighter + 0x2340, 3);
    set_field(0x2C, -1.0f);
    set_field(0x2344, 20.1f);
    set_field(0x2348, 9.7f);
    set_field(0x234C, 4.0f);
    const u32 sp = f.cpu().regs.gpr[1] - 80;
    const std::size_t before = f.calls().size();
    run(c.function);
    std::vector<std::pair<u32, u32>> got, want;
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      got.emplace_back(f.calls()[i].target, f.calls()[i].lr);
      EXPECT_EQ(f.calls()[i].sp, sp);
    }
    for (const u32 n : c.calls) want.emplace_back(sites[n], site(c.function, n));
    EXPECT_EQ(got, want);
    if (c.sub) {
      EXPECT_EQ(f.calls_to(kEntityAt).back().arg(3), 1u);
      EXPECT_EQ(f.calls_to(kEntityAt).back().arg(4), 0u);
      EXPECT_EQ(field(0x80), 0.625f);
      EXPECT_EQ(field(0x84), -1.375f);
      EXPECT_EQ(field(0x234C), 4.0f);
      continue;
    }
    // For the moving target, facing -1 gives -12.25 - 0.333, about -12.583. These expected
    // coordinates also feed the velocity checks, so a wrong target shows up in both places.
    const f32 tx = c.point == 0xFF ? 20.1f : fused(-1.0f, d, -12.7f + 0.45f);
    const f32 ty = c.point == 0xFF ? 9.7f : 30.9f + 1.7f;
    EXPECT_EQ(bits(field(0x2344)), bits(tx));
    EXPECT_EQ(bits(field(0x2348)), bits(ty));
    EXPECT_EQ(field(0x234C), c.point == 0xFF ? 4.0f : 0.0f);
    EXPECT_EQ(f.calls_to(kWhere).back().arg(4), sp + 0x28);
    // The guest multiplies by a rounded reciprocal, and dividing the distance by 3 could differ in
    // the last bit. With the fixed target the velocities come to about (20.1 - 3.3) / 3 = 5.6 and
    // (9.7 + 7.9) / 3 = 5.867.
    const f32 k = 1.0f / 3.0f;
    EXPECT_EQ(bits(field(0x80)), bits(k * (tx - 3.3f)));
    EXPECT_EQ(bits(field(0x84)), bits(k * (ty - -7.9f)));
  }
}

TEST_F(Rebirth, CameraBoxAimsAtTheTargetPoint) {
  constexpr u32 kCam = 0x800D5A6C, kValues = 0x80076018, kBonePos = 0x800866DC;
  constexpr u32 kKindData = 0x80640000, kBox = 0x806D0000;
  stand_in(kValues, [](rt::Cpu& cpu) { put3(cpu, cpu.regs.gpr[4], 2.3f, 0.0f, 0.0f); });
  plant(kCam, {kValues, kBonePos});
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x3C, 0x806E0000);
  f.set_u32(kFighter + 0x890, kBox);
  // A nonzero start value makes the zero expected at box + 0x18 visible as a store of the routine.
  f.set_f32(kBox + 0x18, 5.0f);
  set_field(0x38, 1.75f);
  set_field(0x2344, -4.1f);
  set_field(0x2348, 11.3f);
  const u32 sp = f.cpu().regs.gpr[1] - 56;
  run(kCam);
  const auto values = f.calls_to(kValues).back();
  EXPECT_EQ(values.arg(3), 0x806E0000u);
  EXPECT_EQ(values.arg(4), sp + 0x08);
  EXPECT_EQ(values.farg(1), 1.75);
  EXPECT_EQ(values.lr, site(kCam, 0));
  EXPECT_EQ(single(kBox + 0x10), -4.1f);
  // Only the first of the three values from kValues is used, and it is added to the target's
  // height: 11.3 + 2.3 is 13.6. The target's x reaches the box unchanged.
  EXPECT_EQ(bits(single(kBox + 0x14)), bits(11.3f + 2.3f));
  EXPECT_EQ(single(kBox + 0x18), 0.0f);
  const auto bone = f.calls_to(kBonePos).back();
  EXPECT_EQ(bone.arg(3), kGObj);
  EXPECT_EQ(bone.arg(4), kBox + 0x1C);
  EXPECT_EQ(bone.lr, site(kCam, 1));
}

}  // namespace
}  // namespace korv::game::ft_movement_rebirth_test
