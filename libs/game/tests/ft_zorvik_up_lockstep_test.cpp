// Zorvik's up special in lockstep against guest code written from its
// steps: the entries, the velocity hook over signs, zeros and NaNs, the
// start states' hover and switches over the collision answers and facings,
// the air-leg body step (path angle, joint scale over the joint's flag
// bits, the self velocity kept through the clearing call, the root-motion
// fields cleared), the ground-to-air leg switch, and the two ends of a leg;
// floating-point cases in both modes.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_zorvik_up_lockstep();

namespace korv::game::ft_zorvik_up_lockstep_test {
namespace {

using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::logged;
using fighter_kind_lockstep::slot;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kUpdateVel = 0x80125D80, kEnter = 0x80125DE8, kAirEnter = 0x80125E60;
constexpr u32 kStart0Anim = 0x80125ED8, kAirStart0Anim = 0x80125F14, kStart0Iasa = 0x80125F50;
constexpr u32 kAirStart0Iasa = 0x80125F54, kStart0Phys = 0x80125F58, kAirStart0Phys = 0x80125F78;
constexpr u32 kStart0Coll = 0x80125FD8, kAirStart0Coll = 0x80126014, kUnk00 = 0x80126084, kUnk01 = 0x801260E4;
constexpr u32 kStart1Iasa = 0x80126424, kAirStart1Iasa = 0x80126428;
constexpr u32 kAirLeg = 0x8012642C, kStart1Phys = 0x801265D4, kAirStart1Phys = 0x801265F4, kUnk02 = 0x80126A2C;
constexpr u32 kGroundSetUp = 0x80126C0C, kAirSetUp = 0x80126E1C;
constexpr u32 kRedirect = 0x80127064, kEndAnim = 0x80127198, kAirEndAnim = 0x80127228, kEndIasa = 0x801272D8;
constexpr u32 kAirEndIasa = 0x801272DC, kEndPhys = 0x801272E0, kAirEndPhys = 0x80127310, kEndColl = 0x8012738C;
constexpr u32 kAirEndColl = 0x801273D4, kUnk04 = 0x8012744C;
constexpr u32 kLegEnd = 0x801274AC, kAirLegEnd = 0x80127534;
constexpr u32 kParts = 0x80A40000, kJoint = 0x80A60000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kTiny = std::numeric_limits<f32>::denorm_min();

// The log entry is the whole effect, so a test on a caller sees that the call happened and with
// which argument, but none of the callee's writes.
template <u32 Addr>
void own(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, Addr, 1, 0);
}

// Sets every velocity of the fighter to 0.0, as the common helper does.
void clear_velocities(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x8007E2FC, 1, 0);
  // The argument is an object whose word at 0x2C points to the fighter, so the fields are reached
  // through that pointer.
  const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
  for (const u32 off : {0x80u, 0x84u, 0x88u, 0x8Cu, 0x90u, 0x94u, 0xECu, 0xF0u}) rt::write32(c, fp + off, 0);
}

enum class Callees { ported, stand_ins };

// Prepares a fighter whose fields start away from zero where a step may reset them, since clearing
// a field that is already zero cannot be seen.
struct Up : fighter_kind_lockstep::KindBench {
  explicit Up(Callees callees = Callees::stand_ins)
      : KindBench(guest_code_ft_zorvik_up_lockstep(), {"vantor/ft/kinds/ftZorvik/ftzorvikspecialhi"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x80022C30, logged<0x80022C30, 0, 2, -1, 8>, none);
    port(0x8007500C, logged<0x8007500C, 2, 0, 0>, r3);
    port(0x8007592C, logged<0x8007592C, 2, 1>, none);
    port(0x803732E8, logged<0x803732E8, 1, 0>, none);
    port(0x8007E2FC, clear_velocities, none);
    port(0x8006F238, logged<0x8006F238, 1, 0, 1>, r3);
    port(0x80084F3C, logged<0x80084F3C, 1, 0>, none);
    port(0x8007D494, logged<0x8007D494, 1, 2>, none);
    port(0x8007CF58, logged<0x8007CF58, 1, 0>, none);
    port(0x80082708, logged<0x80082708, 1, 0, 5>, r3);
    port(0x800822A4, logged<0x800822A4, 2, 0, 5>, r3);
    port(0x80081298, logged<0x80081298, 1, 0, 3>, r3);
    port(0x8007D60C, logged<0x8007D60C, 1, 0>, none);
    port(0x8007D7FC, logged<0x8007D7FC, 1, 0>, none);
    port(0x8007CB74, logged<0x8007CB74, 1, 0>, none);
    port(0x8008A2BC, logged<0x8008A2BC, 1, 0>, none);
    port(0x80096900, logged<0x80096900, 4, 2>, none);
    port(0x8007CEF4, logged<0x8007CEF4, 1, 0>, none);
    port(0x8007D4B8, logged<0x8007D4B8, 1, 0>, none);
    port(0x8007D440, logged<0x8007D440, 1, 1>, none);
    port(0x80082888, logged<0x80082888, 2, 0, 5>, r3);
    port(0x8008239C, logged<0x8008239C, 3, 0, 5>, r3);
    port(0x800D5CB0, logged<0x800D5CB0, 2, 1>, none);
    // These three are replaced whatever the mode. The redirect's reply comes from slot 6, so the
    // end states can be driven down either branch without a stick position or an angle.
    port(kRedirect, logged<kRedirect, 1, 0, 6>, r3);
    port(kGroundSetUp, own<kGroundSetUp>, none);
    port(kAirSetUp, own<kAirSetUp>, none);
    // Four further functions are replaced only by default; a test that checks one of them directly
    // asks for ported.
    if (callees == Callees::stand_ins) {
      port(kUnk00, own<kUnk00>, none);
      port(kUnk01, own<kUnk01>, none);
      port(kAirLeg, own<kAirLeg>, none);
      port(kUnk04, own<kUnk04>, none);
    }
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    constant(-0x5FF4, 9.0f);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FF8, 0x3FC90FDB);
    word(0x5E8, kParts);
    // Table entry n is 16 bytes long and points to the joint at kJoint + 0x100 * n, so the index
    // in slot 0 decides which joint is read and changed.
    for (u32 i = 0; i < 0x400; i += 16) put_word(kParts + i, kJoint + 0x100 * (i / 16));
    for (u32 i = 0; i < 0x3000; i += 4) put_word(kJoint + i, 0x3F000000 + i);
    for (u32 i = 0x5C; i < 0xB0; i += 4) attr(i, 0.125f * f32(i) - 7.3f);
    // Written after the fill loop, which also covers 0x5C and would otherwise replace this integer
    // with a float.
    put_word(fighter_kind_lockstep::kAttrs + 0x5C, 0x80000003);
    answer(0, 5);
    float_answer(8, 0.785398185253143310546875f);
    field(0x2C, -1.0f);
    field(0x80, 3.75f);
    field(0x84, -1.5f);
    field(0x88, 0.625f);
    field(0xEC, -2.25f);
    field(0x170, 2.8f);
    field(0x894, 9.5f);
    field(0x2350, 0.7f);
    field(0x2354, -0.3f);
    // The root-motion fields get distinct values above zero, 1677 at 0x68C and rising by 4, so
    // each field that is cleared or missed can be told from its neighbours.
    for (u32 off = 0x68C; off < 0x6E4; off += 4) field(off, 1.0f + f32(off));
    word(0x2340, 7);
    word(0x2344, 4);
    word(0x2348, 1);
    word(0x2358, 9);
  }
};

TEST(ZorvikUpLockstep, EntriesResetTheMove) {
  Up b;
  // Both the top and the bottom bit are set, so clearing only part of the word would leave a
  // trace.
  b.word(0x2200, 0x80000001);
  b.check("ground", kEnter);
  EXPECT_EQ(rt::read32(b.cpu(), kFighter + 0x2344), 4u);
  // The ground entry may have changed this word, so it is set again before the air entry runs on
  // the same bench.
  b.word(0x2200, 0x80000001);
  b.check("air", kAirEnter);
}

// The first four inputs of the velocity hook. A facing of 0.5 separates multiplying by the facing
// from copying its sign: a size of 7.0 would become 3.5 in the first case and stay 7.0 in the
// second.
struct Signs {
  std::string what;
  f32 facing, ground, self, direction;
};

TEST(ZorvikUpLockstep, VelocityHookTakesTheFacingsSign) {
  const std::vector<Signs> cases = {
      {"left, positive", -1.0f, 3.0f, 2.5f, 0.7f},
      {"left, negative", -1.0f, -3.0f, -2.5f, -0.7f},
      {"right, mixed", 1.0f, -3.0f, 2.5f, -0.25f},
      {"negative zero", -1.0f, -0.0f, 0.0f, -0.0f},
      {"NaN", 1.0f, kNaN, -kNaN, kNaN},
      {"tiny", -1.0f, kTiny, -kTiny, 3e38f},
      {"odd facing", 0.5f, -7.0f, 7.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Signs& c) {
    Up b;
    b.field(0x2C, c.facing);
    b.field(0xEC, c.ground);
    b.field(0x80, c.self);
    b.field(0x2350, c.direction);
    // The vertical velocity and direction are 4.0 in every case, so a sign carried over to them by
    // mistake would show.
    b.field(0x84, 4.0f);
    b.field(0x2354, 4.0f);
    b.check("hook", kUpdateVel);
  });
}

TEST(ZorvikUpLockstep, StartStatesOverTheirAnswers) {
  for (const u32 answer : {0u, 1u, 2u, 0xFFFFFFFFu}) {
    // The hover counter is tried at zero, just above it and with the sign bit set, where a signed
    // and an unsigned comparison part ways.
    for (const u32 hover : {0u, 1u, 3u, 0x80000000u, 0xFFFFFFFFu}) {
      for (const f32 facing : {1.0f, -1.0f, -0.0f, kNaN}) {
        Up b;
        // One value goes to slots 1, 3 and 5, which serve different callees, so each function
        // checked below gets it from whichever of them it asks.
        b.answer(1, answer);
        b.answer(3, answer);
        b.answer(5, answer);
        b.word(0x2340, hover);
        b.field(0x2C, facing);
        const std::string what = fmt::format("answer {:X} hover {:X} facing {}", answer, hover, facing);
        // The twelve checks share one bench, so a counter or velocity changed by one is the
        // starting value of the next. Reordering them changes which inputs the later functions
        // see.
        b.check("start anim " + what, kStart0Anim);
        b.check("air start anim " + what, kAirStart0Anim);
        b.check("start iasa " + what, kStart0Iasa);
        b.check("air start iasa " + what, kAirStart0Iasa);
        b.check("start phys " + what, kStart0Phys);
        b.check("air start phys " + what, kAirStart0Phys);
        b.check("start coll " + what, kStart0Coll);
        b.check("air start coll " + what, kAirStart0Coll);
        b.check("leg iasa " + what, kStart1Iasa);
        b.check("air leg iasa " + what, kAirStart1Iasa);
        b.check("leg phys " + what, kStart1Phys);
        b.check("air leg phys " + what, kAirStart1Phys);
      }
    }
  }
  // The default bench replaces these two switches with log entries, so they are checked on their
  // own here with the real ports in place.
  Up p(Callees::ported);
  p.check("ground to air", kUnk00);
  p.check("air to ground", kUnk01);
}

struct Path {
  std::string what;
  f32 x, y, facing, angle, offset;
  u32 joint_flags;
};

TEST(ZorvikUpLockstep, AirLegTurnsTheBodyAlongThePath) {
  const std::vector<Path> cases = {
      {"straight up", 0.0f, 5.0f, 1.0f, 0.0f, 0.3f, 0},
      {"forward", 5.0f, 0.0f, 1.0f, 1.57079637050628662109375f, 0.3f, 0},
      {"left", -3.0f, 2.0f, -1.0f, -0.98279374837875366f, 2.1f, 0x40},
      {"matrix dirty", 1.0f, 1.0f, 1.0f, 0.785398185253143310546875f, -0.7f, 0x00800040},
      {"kept", 1.0f, -1.0f, -1.0f, 2.35619449615478515625f, 1.0e-8f, 0x02000000},
      {"all flags", 2.0f, 3.0f, 1.0f, 0.5880026f, 5.5f, 0x02800040},
      {"NaN path", kNaN, 1.0f, 1.0f, kNaN, 0.0f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Path& c) {
    // Two part indices show that the joint is looked up through the table and not taken from a
    // fixed place.
    for (const u32 index : {0u, 2u}) {
      Up b(Callees::ported);
      b.field(0x80, c.x);
      b.field(0x84, c.y);
      b.field(0x2C, c.facing);
      b.float_answer(8, c.angle);
      b.attr(0x78, c.offset);
      b.answer(0, index);
      // The flags must go to the joint that slot 0 selects: index 2 means kJoint + 0x200, and the
      // flag word is 0x14 into it.
      b.put_word(kJoint + 0x100 * index + 0x14, c.joint_flags);
      b.check(fmt::format("index {}", index), kAirLeg);
      // Compared as bits, because a NaN is not equal to itself. The clearing call zeroes this
      // field, so finding the old value proves that it was put back.
      EXPECT_EQ(rt::read32(b.cpu(), kFighter + 0x80), fighter_kind_lockstep::bits(c.x));
      // The ground velocity starts at -2.25 and is not restored, so it must still be zero from the
      // clearing call.
      EXPECT_EQ(rt::read32(b.cpu(), kFighter + 0xEC), 0u);
    }
  });
}

TEST(ZorvikUpLockstep, GroundLegLeavesTheFloor) {
  // The bytes are no bits, bit 0x08 alone and every bit except 0x08, so a change to that bit is
  // seen from both states and a change to its neighbours shows too.
  for (const u8 flags : {u8(0x00), u8(0x08), u8(0xF7)}) {
    Up b(Callees::ported);
    rt::write8(b.cpu(), kFighter + 0x2223, flags);
    b.check(fmt::format("flags {:02X}", flags), kUnk02);
  }
}

// The velocities before a leg ends and the factor in attribute 0xA4. With a product in single
// precision, 3e38 times 7 overflows to infinity and half of the smallest denormal rounds to zero.
struct LegEnd {
  std::string what;
  f32 x, y, ground, factor;
};

TEST(ZorvikUpLockstep, EndsOfALegKeepPartOfTheVelocity) {
  const std::vector<LegEnd> cases = {
      {"plain", 3.75f, -1.5f, -2.25f, 0.6f}, {"zero factor", 1.0f, 2.0f, 3.0f, 0.0f},
      {"NaN", kNaN, 1.0f, -kNaN, 0.5f},      {"tiny", kTiny, -kTiny, kTiny, 0.5f},
      {"huge", 3e38f, -3e38f, 3e38f, 7.0f},  {"negative zero", -0.0f, 0.0f, -0.0f, -1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const LegEnd& c) {
    Up b;
    b.field(0x80, c.x);
    b.field(0x84, c.y);
    b.field(0xEC, c.ground);
    b.attr(0xA4, c.factor);
    b.check("ground", kLegEnd);
    // The ground end has already worked on these fields, so they are written again; otherwise the
    // air end would start from reduced velocities.
    b.field(0x80, c.x);
    b.field(0x84, c.y);
    b.field(0xEC, c.ground);
    b.check("air", kAirLegEnd);
  });
}

TEST(ZorvikUpLockstep, EndStatesWindowPhysicsAndLanding) {
  for (const u32 window : {0u, 1u, 2u, 0x80000001u}) {
    // 0x100 has a zero low byte, so a port that narrowed the redirect's reply to one byte would
    // read it as "no".
    for (const u32 redirect : {0u, 1u, 0x100u}) {
      for (const u32 answer : {0u, 1u, 0xFFFFFFFFu}) {
        Up b;
        b.word(0x2200, window);
        // A marker that is neither 0 nor 1, so the comparison tells a leg number left alone from
        // one written anew.
        b.word(0x2348, 0x5A);
        b.answer(6, redirect);
        b.answer(1, answer);
        b.answer(3, answer);
        b.answer(5, answer);
        const std::string what = fmt::format("window {:X} redirect {:X} answer {:X}", window, redirect, answer);
        b.check("end anim " + what, kEndAnim);
        // The window and the leg number are restored before the air version, because the ground
        // version may have used them up and both should start alike.
        b.word(0x2200, window);
        b.word(0x2348, 0x5A);
        b.check("air end anim " + what, kAirEndAnim);
        b.word(0x2200, window);
        b.check("end iasa " + what, kEndIasa);
        b.check("air end iasa " + what, kAirEndIasa);
        b.check("end phys " + what, kEndPhys);
        b.check("end coll " + what, kEndColl);
      }
    }
  }
  Up p(Callees::ported);
  p.check("ground end to air end", kUnk04);
  // Only the name and y of these rows are used; x, ground and factor are placeholders needed to
  // fill the type.
  const std::vector<LegEnd> glides = {
      {"glide", 0.0f, 4.5f, 0.0f, 1.0f}, {"falling", 0.0f, -2.7f, 0.0f, 0.0f},
      {"NaN", 0.0f, kNaN, 0.0f, 1.0f},   {"tiny", 0.0f, kTiny, 0.0f, -1.0f},
      {"huge", 0.0f, 3e38f, 0.0f, 1.0f}, {"limit", 0.0f, 1.0f / 3.0f, 0.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(glides, [](const LegEnd& c) {
    for (const u32 window : {0u, 1u, 0x80000000u}) {
      Up b;
      b.word(0x2200, window);
      b.field(0x84, c.y);
      b.field(0x17C, 0.85f);
      // The same number serves as the vertical velocity and as attribute 0x9C, so the special
      // floats reach both operands in one run.
      b.attr(0x9C, c.y);
      b.check(fmt::format("air end phys window {:X}", window), kAirEndPhys);
    }
    // Besides the two normal facings, the row's own number and its negative are used, which brings
    // NaN, tiny and huge values into the facing as well as into attribute 0xB0.
    for (const f32 facing : {1.0f, -1.0f, c.y, -c.y}) {
      for (const u32 landed : {0u, 1u}) {
        Up b;
        b.field(0x2C, facing);
        b.answer(5, landed);
        b.attr(0xB0, c.y);
        b.check(fmt::format("air end coll facing {} landed {}", facing, landed), kAirEndColl);
      }
    }
  });
}

}  // namespace
}  // namespace korv::game::ft_zorvik_up_lockstep_test
