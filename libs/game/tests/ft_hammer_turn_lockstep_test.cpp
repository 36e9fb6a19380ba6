// The hammer turn's animation callback in lockstep against guest code
// written from its steps, in both floating-point modes: the swing angle
// through the double multiply and the two conversions of the turn length,
// the joint's dirty marking by its flags, the quaternion assert, the part
// turning switched off, and the flip on the last frame.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_hammer_turn();

namespace korv::game::hammer_turn_lockstep {
namespace {

constexpr u32 kAnim = 0x800C5848;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommonData = 0x80A30000, kParts = 0x80A40000,
              kJoint = 0x80A50000, kAnswer = 0x80980000;
constexpr u32 kStep = 0x800C4F64, kBone = 0x8007500C, kRotY = 0x80075AF0, kAssert = 0x80388220,
              kDirty = 0x803732E8, kWait = 0x800C4ED8;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Logs the call before r3 is overwritten, because on PowerPC r3 carries both the first argument
// and the result. Target is a template argument, so each callee gets a host function of its own,
// and only the bone look-up answers, with the word at kAnswer.
template <u32 Target, u32 Ints, u32 Floats>
void stand_in(rt::Cpu& c) {
  testing::log_damage_call(c, Target, Ints, Floats);
  if (Target == kBone) c.regs.gpr[3] = rt::read32(c, kAnswer);
}

struct HammerTurnLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  HammerTurnLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_hammer_turn());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_HammerTurn");
    using namespace rt::return_kind;
    bench.register_port(kStep, stand_in<kStep, 1, 0>, none);
    bench.register_port(kBone, stand_in<kBone, 2, 0>, r3);
    bench.register_port(kRotY, stand_in<kRotY, 2, 1>, none);
    bench.register_port(kAssert, stand_in<kAssert, 3, 0>, none);
    bench.register_port(kDirty, stand_in<kDirty, 1, 0>, none);
    bench.register_port(kWait, stand_in<kWait, 1, 0>, none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, 0x804DF9E0 - 0x6010, bits(0.0f));
    rt::write32(c, 0x804DF9E0 - 0x600C, bits(1.0f));
    rt::write64(c, 0x804DF9E0 - 0x6008, std::bit_cast<u64>(3.141592653589793));
    // Read as a double this is 2^52 + 2^31, the bias PowerPC code subtracts when it turns a signed
    // 32-bit integer into a double.
    rt::write64(c, 0x804DF9E0 - 0x6000, 0x4330000080000000ull);
    rt::write32(c, 0x804D6554, kCommonData);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kFighter + 0x2C, bits(-1.0f));
    rt::write32(c, kAnswer, 3);
    // The bone look-up answers 3 and the parts entries are 16 bytes apart, so the joint pointer
    // belongs at kParts + 0x34.
    rt::write32(c, kParts + 3 * 16 + 4, kJoint);
  }
};

TEST_P(HammerTurnLockstep, SwingMarkingAndFlip) {
  struct Case {
    f32 left;
    u32 length, joint_flags;
    u8 part_off;
  };
  // Zero comes with both signs, and the lengths include 0 and 0xFFFFFFFD, which is -3 when signed.
  // The last length, 2^24 + 1, has no exact single: it rounds to 16777216, so a conversion that
  // stops at single precision differs from one kept in double.
  const Case cases[] = {
      {5.0f, 7, 0, 0},          {1.0f, 7, 0x40, 0},       {7.0f, 7, 0x00800040, 0}, {3.0f, 11, 0x02000000, 0},
      {2.5f, 3, 0x00020000, 0}, {0.0f, 7, 0, 0},          {-0.0f, 7, 0, 0},         {0.5f, 7, 0, 0},
      {4.0f, 7, 0, 0x02},       {1.0f, 7, 0, 0x02},       {6.0f, 0, 0, 0},          {9.0f, 0xFFFFFFFD, 0, 0},
      {1e8f, 16777217, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("left {} length {} flags {:08X} off {}", k.left, i32(k.length), k.joint_flags,
                             int(k.part_off)));
    rt::Cpu& c = bench.cpu();
    rt::write32(c, testing::kDamageCallLog, 0);
    rt::write32(c, kCommonData + 0x6B0, k.length);
    rt::write32(c, kFighter + 0x2350, bits(k.left));
    // Gives 0x41, or 0x43 with the part off: the neighbouring bits stay set, so a test of the
    // wrong bit or of the whole byte shows.
    rt::write8(c, kFighter + 0x2222, u8(0x41 | k.part_off));
    rt::write32(c, kJoint + 0x14, k.joint_flags);
    // The cases share one guest memory, so this word goes back to -7.0 and cannot carry over what
    // the case before left.
    rt::write32(c, kJoint + 0x20, bits(-7.0f));
    testing::expect_clean_check(bench, checked, "", kAnim, {kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, HammerTurnLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::hammer_turn_lockstep
