// Umvari's ground-roll animation callback, which runs block by block on the
// guest registers and its own guest frame, in lockstep against guest code
// written from its steps, in both floating-point modes: the squash steps and
// the base scale with the joint's dirty marking made and skipped on both
// paths, the re-hit cadence below, at and above its period with and without
// a capsule, damage that rounds, saturates and falls below 1, angles that
// wrap from below 0 and from above 2 pi (signed zero and not-a-number
// included), and roll times that end and do not. The same cases on the port
// fixture check what lockstep leaves out: the saved registers' stack slots
// and the frame's locals, the registers a caller keeps and CR0 at return.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_ft_umvari_ground_roll_anim_lockstep();
const korv::testing::GuestCode& guest_code_ft_umvari_ground_roll_anim_each_lockstep();

namespace korv::game::ft_umvari_ground_roll_anim_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::from_bits;
using fighter_kind_lockstep::kAttrs;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kGObj;
using fighter_kind_lockstep::kLog;
using fighter_kind_lockstep::logged;
using rt::return_kind::none;

constexpr char kUnit[] = "vantor/ft/kinds/ftUmvari/ftumvarispecials";
constexpr u32 kRollAnim = 0x8012F750, kSequence = 0x8012EB48, kEndSwitch = 0x8012F0DC;
constexpr u32 kAssert = 0x80388220, kMtxDirty = 0x803732E8, kCapsuleDamage = 0x8007ABD0, kSetRotX = 0x8007592C;
constexpr u32 kJoint = 0x80A40000;
constexpr u32 kSquashY = 0x803CED84, kSquashZ = 0x803CED94;
constexpr u32 kFrame = 112;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// The registers a caller keeps, as the callback is entered.
constexpr u32 saved_gpr(u32 n) { return 0xC0DE0000 + n; }
constexpr f64 kSavedF31 = -1234.0625;

struct Case {
  const char* what;
  u32 step;                     // +0x2348
  u32 joint_flags;              // joint +0x14
  u32 capsule;                  // +0x914
  u32 count, period;            // +0x234C, attrs +0xDC
  u32 toggle;                   // +0x918
  u32 air;                      // +0xE0
  f32 speed;                    // +0x80 in the air, +0xEC on the ground
  f32 offset, factor;           // attrs +0xC0, +0xC4
  f32 angle, roll_speed, spin;  // +0x2354, +0x235C, attrs +0xD8
  u32 time;                     // +0x2340
};

constexpr u32 kCapsule = 0x80B00000;

// Squash steps -1, 0, 3, 4 and 0x80000000 (and 1 and 2); joint flags that
// make the marking's call (0, 0x00800000, 0x00800040) and skip it
// (0x02000000, 0x40, 0x02800040); re-hit counts below, at and above the
// period; damage that rounds (8.525 to 8), saturates, is not a number or
// falls below 1; angles that wrap up, down and several turns.
const Case kCases[] = {
    {"step 0, marked", 0, 0, kCapsule, 2, 5, 0, 0, 12.5f, 3.0f, 0.55f, 1.0f, 12.5f, 0.03f, 30},
    {"step 3, user matrix, roll ends", 3, 0x02000000, 0, 9, 5, 1, 0, 4.0f, 1.0f, 1.0f, 2.5f, 3.0f, 0.2f, 1},
    {"step 4 restores, 0x40 skips", 4, 0x40, kCapsule, 4, 5, 0, 1, -7.25f, 0.5f, 1.25f, 6.0f, 9.0f, 0.11f, 2},
    {"step -1, 0x00800040 marks", 0xFFFFFFFF, 0x00800040, kCapsule, 5, 5, 0xFFFFFFFF, 0, 1e9f, 2.0f, 1e10f, -0.5f, 0.0f,
     0.3f, 0},
    {"step 0x80000000, 0x02800040 skips", 0x80000000, 0x02800040, kCapsule, 7, 5, 0x80, 0, 0.0f, 0.0f, 2.0f, 7.0f, 0.0f,
     0.3f, 0x80000000},
    {"step 1, 0x00800000 marks, negative damage", 1, 0x00800000, kCapsule, 0, 1, 2, 1, 3.0f, -20.0f, 0.55f, -13.0f,
     0.5f, 0.25f, 5},
    {"step 2 skips, several turns down", 2, 0x40, kCapsule, 0xFFFFFFF0, 0, 0, 0, -1e-3f, -0.2f, 3.0f, -20.0f, 0.0f,
     0.0f, 3},
    {"restore marked, several turns up", 5, 0, kCapsule, 0x7FFFFFFF, 0, 0, 0, 33.3f, 0.25f, 0.24f, 20.0f, 1.5f, 0.15f,
     0xFFFFFFFF},
    {"squash below zero time", 0, 0x00800040, 0, 0, 0, 0, 1, 2.0f, 1.0f, 1.0f, 6.28f, 40.0f, 0.9f, 0x7FFFFFFF},
    {"infinite times zero", 1, 0, kCapsule, 1, 2, 0, 0, 0.0f, kInf, 0.0f, 3.0f, -3.5f, 0.7f, 8},
    {"not-a-number speed", 4, 0x02000000, kCapsule, 1, 2, 1, 1, kNaN, 1.0f, 2.0f, kNaN, kNaN, 0.5f, 9},
    {"negative zeros", 3, 0, kCapsule, 3, 2, 0, 0, -0.0f, -0.0f, 1.0f, -0.0f, -0.0f, 1.0f, 10},
    {"truncation, just below 1", 0xFFFFFFFF, 0x40, kCapsule, 3, 9, 0, 0, 0.999f, 0.0f, 1.0f, 6.2831855f, 0.0f, 0.5f,
     11},
    {"exactly 2 pi kept", 2, 0x00800040, kCapsule, 3, 9, 0, 0, 7.999f, 0.0f, 1.0f, 0.0f, 2.0f, 0.0f, 12},
};

// Writes a case's inputs through `put` (address, word).
template <typename Put>
void apply(const Case& k, Put put) {
  put(kGObj + 0x28, kJoint);
  put(kJoint + 0x14, k.joint_flags);
  for (u32 i = 0; i < 3; ++i) put(kJoint + 0x2C + 4 * i, 0xDEAD0000 + i);
  const f32 base[3] = {1.3f, 0.77f, 2.1f};
  const f32 ys[4] = {0.61f, 0.83f, 1.17f, 0.94f}, zs[4] = {1.4f, 1.09f, 0.88f, 1.0000001f};
  for (u32 i = 0; i < 3; ++i) put(kFighter + 0x222C + 4 * i, bits(base[i]));
  for (u32 i = 0; i < 4; ++i) {
    put(kSquashY + 4 * i, bits(ys[i]));
    put(kSquashZ + 4 * i, bits(zs[i]));
  }
  put(0x804D9A70, bits(0.0f));
  put(0x804D9A88, 0x401921FB);
  put(0x804D9A8C, 0x54442D18);
  const u64 step = std::bit_cast<u64>(2.0 * 3.141592653589793 / 25.0);
  put(0x804D9A98, u32(step >> 32));
  put(0x804D9A9C, u32(step));
  put(kFighter + 0x2364, 0x3F800000);
  put(kFighter + 0x2348, k.step);
  put(kFighter + 0x914, k.capsule);
  put(kFighter + 0x234C, k.count);
  put(kAttrs + 0xDC, k.period);
  put(kFighter + 0x918, k.toggle);
  put(kFighter + 0xE0, k.air);
  put(kFighter + 0x80, bits(k.air == 1 ? k.speed : 111.0f));
  put(kFighter + 0xEC, bits(k.air == 1 ? -222.0f : k.speed));
  put(kAttrs + 0xC0, bits(k.offset));
  put(kAttrs + 0xC4, bits(k.factor));
  put(kFighter + 0x2354, bits(k.angle));
  put(kFighter + 0x235C, bits(k.roll_speed));
  put(kAttrs + 0xD8, bits(k.spin));
  put(kFighter + 0x2340, k.time);
}

bool squashing(const Case& k) { return i32(k.step) >= 0 && i32(k.step) < 4; }
bool marks(const Case& k) {
  const u32 w = k.joint_flags;
  return (w & 0x02000000) == 0 && ((w & 0x00800000) != 0 || (w & 0x40) == 0);
}

struct RollBench : fighter_kind_lockstep::KindBench {
  explicit RollBench(const korv::testing::GuestCode& code = guest_code_ft_umvari_ground_roll_anim_lockstep())
      : KindBench(code, {kUnit}) {
    port(kSequence, logged<kSequence, 1, 0>, none);
    port(kAssert, logged<kAssert, 3, 0>, none);
    port(kMtxDirty, logged<kMtxDirty, 1, 0>, none);
    port(kCapsuleDamage, logged<kCapsuleDamage, 3, 0>, none);
    port(kSetRotX, logged<kSetRotX, 2, 1>, none);
    port(kEndSwitch, logged<kEndSwitch, 3, 1>, none);
    for (u32 n = 28; n < 32; ++n) cpu().regs.gpr[n] = saved_gpr(n);
    cpu().regs.fpr[31] = {kSavedF31, 0.75};
  }
  u32 calls_to(u32 target) {
    u32 n = 0;
    for (u32 k = 0; k < rt::read32(cpu(), kLog); ++k) n += log_word(k, 0) == target;
    return n;
  }
  u32 log_word(u32 k, u32 offset) { return rt::read32(cpu(), kLog + 4 + testing::kWideCallLogEntry * k + offset); }
};

TEST(UmvariGroundRollAnimLockstep, MatchesTheGuestCodeInBothModes) {
  both_fp_modes::for_cases_in_both_fp_modes(kCases, [](const Case& k) {
    RollBench b;
    apply(k, [&](u32 addr, u32 v) { b.put_word(addr, v); });
    b.check(k.what, kRollAnim);
    rt::Cpu& c = b.cpu();
    // The paths the case was made for were taken.
    EXPECT_EQ(b.calls_to(kSequence), 1u);
    EXPECT_EQ(b.calls_to(kAssert), 0u);
    EXPECT_EQ(b.calls_to(kMtxDirty), marks(k) ? 1u : 0u);
    EXPECT_EQ(b.calls_to(kCapsuleDamage), k.capsule != 0 ? 1u : 0u);
    EXPECT_EQ(b.calls_to(kSetRotX), 1u);
    EXPECT_EQ(b.calls_to(kEndSwitch), i32(k.time - 1) < 1 ? 1u : 0u);
    EXPECT_EQ(rt::read32(c, kFighter + 0x2348), squashing(k) ? k.step + 1 : k.step);
    const f32 angle = from_bits(rt::read32(c, kFighter + 0x2354));
    if (!std::isnan(k.angle)) {
      EXPECT_TRUE(angle >= 0.0f && f64(angle) <= 2.0 * 3.141592653589793) << angle;
    }
    for (u32 n = 28; n < 32; ++n) EXPECT_EQ(c.regs.gpr[n], saved_gpr(n)) << "r" << n;
    EXPECT_EQ(c.regs.fpr[31].ps0, kSavedF31);
  });
}

// What the callback leaves in its guest frame and registers on the port
// fixture, against the guest code's run of the same case.
struct Frame {
  std::vector<u32> words;  // the frame's words, from the new r1 up, then the LR slot
  u32 r1 = 0, cr0 = 0;
  std::vector<u32> gprs;
  f64 f31 = 0;
};

Frame frame_of(rt::Cpu& c, u32 entry_r1) {
  Frame f;
  for (u32 at = entry_r1 - kFrame; at < entry_r1 + 8; at += 4) f.words.push_back(rt::read32(c, at));
  f.r1 = c.regs.gpr[1];
  f.cr0 = c.regs.cr >> 28;
  for (u32 n = 14; n < 32; ++n) f.gprs.push_back(c.regs.gpr[n]);
  f.f31 = c.regs.fpr[31].ps0;
  return f;
}

// The frame words a path writes: the back chain, the scale vector (squash),
// the conversion image (damage), the saved r28 to r31 and f31, the LR slot.
std::vector<u32> written_offsets(const Case& k) {
  std::vector<u32> offsets{0x00};
  if (squashing(k)) offsets.insert(offsets.end(), {0x40, 0x44, 0x48});
  if (k.capsule != 0) offsets.insert(offsets.end(), {0x50, 0x54});
  offsets.insert(offsets.end(), {0x58, 0x5C, 0x60, 0x64, 0x68, 0x6C, kFrame + 4});
  return offsets;
}

void frame_cases(const korv::testing::GuestCode& code) {
  both_fp_modes::for_cases_in_both_fp_modes(kCases, [&](const Case& k) {
    RollBench b(code);
    apply(k, [&](u32 addr, u32 v) { b.put_word(addr, v); });
    for (u32 n = 14; n < 28; ++n) b.cpu().regs.gpr[n] = saved_gpr(n);
    const u32 bench_r1 = b.cpu().regs.gpr[1];
    b.check(k.what, kRollAnim);
    const Frame guest = frame_of(b.cpu(), bench_r1);

    testing::PortFixture f;
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
    f.register_unit(kUnit);
    for (const u32 callee : {kSequence, kAssert, kMtxDirty, kCapsuleDamage, kSetRotX, kEndSwitch}) f.stub(callee);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter, kGObj);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    apply(k, [&](u32 addr, u32 v) { f.set_u32(addr, v); });
    rt::Cpu& c = f.cpu();
    for (u32 n = 14; n < 32; ++n) c.regs.gpr[n] = saved_gpr(n);
    c.regs.fpr[31] = {kSavedF31, 0.75};
    c.regs.gpr[3] = kGObj;
    const u32 entry_r1 = c.regs.gpr[1];
    f.call(kRollAnim);
    const Frame port = frame_of(c, entry_r1);

    // The callees see the stack pointer of the callback's frame.
    for (const testing::StubCall& call : f.calls()) EXPECT_EQ(call.sp, entry_r1 - kFrame);
    for (const u32 offset : written_offsets(k)) {
      const u32 i = offset / 4;
      if (offset == 0) {
        EXPECT_EQ(port.words[i], entry_r1) << "back chain";
      } else if (offset == kFrame + 4) {
        EXPECT_EQ(port.words[i], testing::kReturnAddress) << "LR slot";
      } else {
        EXPECT_EQ(port.words[i], guest.words[i]) << "frame +0x" << std::hex << offset;
      }
    }
    EXPECT_EQ(port.words[0x58 / 4], saved_gpr(28));
    EXPECT_EQ(port.words[0x64 / 4], saved_gpr(31));
    EXPECT_EQ(port.r1, entry_r1);
    EXPECT_EQ(guest.r1, bench_r1);
    EXPECT_EQ(port.gprs, guest.gprs);
    EXPECT_EQ(port.f31, kSavedF31);
    EXPECT_EQ(port.cr0, guest.cr0) << "CR0";
    EXPECT_EQ(c.regs.lr, testing::kReturnAddress);
  });
}

// Both prologue forms: one stmw, and single stores from the top down.
const korv::testing::GuestCode* const kPrologues[] = {&guest_code_ft_umvari_ground_roll_anim_lockstep(),
                                                      &guest_code_ft_umvari_ground_roll_anim_each_lockstep()};

TEST(UmvariGroundRollAnimFrame, SavedSlotsLocalsAndRegistersMatchTheGuestCode) {
  for (const korv::testing::GuestCode* code : kPrologues) {
    SCOPED_TRACE(code == kPrologues[0] ? "stmw" : "single stores");
    frame_cases(*code);
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_ground_roll_anim_lockstep_test

namespace korv::game::ft_umvari_ground_roll_anim_lockstep_test {
namespace {

// The joint accessor's assertion: reports and stops the game.
void failed_assertion(rt::Cpu& c) {
  logged<kAssert, 3, 0>(c);
  vozaz("assertion failed");
}

// A null root joint raises the assertion of line 760 on either path, and
// the callback goes no further; the vector's and the dirty marking's
// assertions stay silent.
TEST(UmvariGroundRollAnimLockstep, ANullJointAssertsOnBothPaths) {
  const Case cases[] = {
      {"squash", 1, 0, kCapsule, 0, 5, 0, 0, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.1f, 4},
      {"restore", 4, 0, kCapsule, 0, 5, 0, 0, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.1f, 4},
      {"restore from a negative step", 0x80000000, 0, 0, 0, 5, 0, 0, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.1f, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    RollBench b;
    b.port(kAssert, failed_assertion, none);
    apply(k, [&](u32 addr, u32 v) { b.put_word(addr, v); });
    b.put_word(kGObj + 0x28, 0);
    const std::string text = korv::testing::fatal_text_of([&] { b.check(k.what, kRollAnim); });
    EXPECT_EQ(text, "assertion failed");
    ASSERT_EQ(rt::read32(b.cpu(), kLog), 2u);
    EXPECT_EQ(b.log_word(0, 0), kSequence);
    EXPECT_EQ(b.log_word(1, 0), kAssert);
    EXPECT_EQ(b.log_word(1, 4), 0x804D3E68u);
    EXPECT_EQ(b.log_word(1, 8), 760u);
    EXPECT_EQ(b.log_word(1, 12), 0x804D3E70u);
    EXPECT_EQ(rt::read32(b.cpu(), kFighter + 0x2348), k.step);
  });
}

}  // namespace
}  // namespace korv::game::ft_umvari_ground_roll_anim_lockstep_test

namespace korv::game::ft_umvari_ground_roll_anim_lockstep_test {
namespace {

// A callee that leaves by a jump into the callback where none of its blocks
// starts stops the run with a text that names the callback and the address.
TEST(UmvariGroundRollAnimBlocks, AJumpToAnAddressThatStartsNoBlockStops) {
  for (const u32 callee : {kSequence, kCapsuleDamage, kSetRotX}) {
    SCOPED_TRACE(callee);
    testing::PortFixture f;
    const korv::testing::GuestCode& code = guest_code_ft_umvari_ground_roll_anim_lockstep();
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
    f.register_unit(kUnit);
    for (const u32 other : {kSequence, kAssert, kMtxDirty, kCapsuleDamage, kSetRotX, kEndSwitch}) f.stub(other);
    f.stub(callee, [](rt::Cpu& c) { rt::set_pending_jump(c, kRollAnim + 8); });
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    apply(kCases[0], [&](u32 addr, u32 v) { f.set_u32(addr, v); });
    f.cpu().regs.gpr[3] = kGObj;
    const std::string text = korv::testing::fatal_text_of([&] { f.call(kRollAnim); });
    EXPECT_NE(text.find("ftUv_SpecialAirSLoop_0_Anim+0x8"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_ground_roll_anim_lockstep_test

namespace korv::game::ft_umvari_ground_roll_anim_lockstep_test {
namespace {

constexpr u32 kOtherJoint = 0x80A48000;

// The sequence driver hands the GObj another root joint.
void sequence_moving_the_joint(rt::Cpu& c) {
  logged<kSequence, 1, 0>(c);
  rt::write32(c, kGObj + 0x28, kOtherJoint);
}

// The root joint is read after the sequence driver's call: its scale and
// its marking are the joint the GObj holds then.
TEST(UmvariGroundRollAnimLockstep, TheJointIsReadAfterTheSequenceCall) {
  both_fp_modes::for_cases_in_both_fp_modes(kCases, [](const Case& k) {
    RollBench b;
    b.port(kSequence, sequence_moving_the_joint, none);
    apply(k, [&](u32 addr, u32 v) { b.put_word(addr, v); });
    b.put_word(kOtherJoint + 0x14, k.joint_flags);
    b.check(k.what, kRollAnim);
    EXPECT_EQ(rt::read32(b.cpu(), kJoint + 0x2C), 0xDEAD0000u);
    EXPECT_NE(rt::read32(b.cpu(), kOtherJoint + 0x2C), 0u);
  });
}

}  // namespace
}  // namespace korv::game::ft_umvari_ground_roll_anim_lockstep_test
