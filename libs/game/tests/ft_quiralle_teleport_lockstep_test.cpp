// Quiralle's teleport in lockstep against guest code written from its steps,
// in both floating-point modes: the stick magnitude with its inline square
// root and its clamp, the dead zone's two edges, the floor angle's edge, the
// platform, the small-stick rule of the air start, the speed's fused
// multiply-add with the facing, the travel set-up's stores; the air end's
// slowing rise and limited fall; the end states' saved and scaled
// velocities.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_quiralle_teleport_lockstep();

namespace korv::game::ft_quiralle_teleport_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::from_bits;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kLog;
using fighter_kind_lockstep::logged;
using fighter_kind_lockstep::slot;
using rt::return_kind::none;

constexpr u32 kGroundStart = 0x8013A058, kAirStart = 0x8013A244, kAirEndPhys = 0x8013A50C;
constexpr u32 kGroundEnd = 0x8013A6A8, kAirEnd = 0x8013A764;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Kept as bits because it is written straight into guest constant memory. It is the f32 nearest to
// a right angle, and lies slightly above the true value.
constexpr u32 kHalfPi = 0x3FC90FDB;

// Returns a result as the guest expects a single: rounded to f32 and placed in both halves of the
// paired register.
void set_f1(rt::Cpu& c, f64 v) {
  const f64 s = f32(v);
  c.regs.fpr[1] = {s, s};
}

// Turning stand-ins: the facing becomes answer slot 2 when it is not 0.
template <u32 Target>
void turning(rt::Cpu& c) {
  // The call is logged before the facing changes, so the log keeps the state in which the callee
  // was entered.
  testing::log_guest_registers(c, kLog, Target, 1, 0);
  // Because 0 means "leave the facing alone", a turn to positive zero cannot be expressed. The
  // table needs just 1 and -1.
  if (const u32 facing = slot(c, 2)) rt::write32(c, kFighter + 0x2C, facing);
}
void atan2_stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80022C30, 0, 2);
  set_f1(c, std::atan2(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0)));
}
void cos_stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80326240, 0, 1);
  set_f1(c, std::cos(f32(c.regs.fpr[1].ps0)));
}
void sin_stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x803263D4, 0, 1);
  set_f1(c, std::sin(f32(c.regs.fpr[1].ps0)));
}

struct Teleport : fighter_kind_lockstep::KindBench {
  explicit Teleport(bool air_start_stood_in = false)
      : KindBench(guest_code_ft_quiralle_teleport_lockstep(), {"vantor/ft/kinds/ftQuiralle/ftquirallespecialhi"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x8006F190, logged<0x8006F190, 1, 1>, none);
    port(0x8007B62C, logged<0x8007B62C, 2, 0>, none);
    port(0x8000D790, logged<0x8000D790, 2, 0, -1, 0, 4>, none);
    port(0x8009A134, logged<0x8009A134, 1, 0, 1>, none);
    port(0x8007D9FC, turning<0x8007D9FC>, none);
    port(0x8007DA24, turning<0x8007DA24>, none);
    port(0x8007D60C, logged<0x8007D60C, 1, 0>, none);
    port(0x80022C30, atan2_stand_in, none);
    port(0x80326240, cos_stand_in, none);
    port(0x803263D4, sin_stand_in, none);
    port(0x8007D4B8, logged<0x8007D4B8, 1, 0>, none);
    port(0x8007D440, logged<0x8007D440, 1, 1>, none);
    port(0x8007CEF4, logged<0x8007CEF4, 1, 0>, none);
    // For the ground start, the jump into the air start is just logged, so a difference points at
    // the choice between floor and air. The air start's own test leaves this out, since there the
    // function itself has to run.
    if (air_start_stood_in) port(kAirStart, logged<kAirStart, 1, 0>, none);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    // These bits equal 0.001f, so the "x at a thousandth" case sits exactly on this constant and
    // "small x", at 0.0005, lies below it.
    put_word(fighter_kind_lockstep::kSda2 - 0x5FF8, 0x3A83126F);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FF4, kHalfPi);
    constant(-0x5FF0, 35.0f);
    constant(-0x5FEC, 10.0f);
    // These two are f64 literals and take eight bytes each, while the constants above take four.
    // Writing them as f32 would put the wrong bytes in front of code that loads doubles.
    constant(-0x5FE8, 0.5);
    constant(-0x5FE0, 3.0);
    attr_word(0x48, 0x80000007);
    word(0x168, 0x12345685);
    // In big-endian order this puts 0xF1 at 0x2223, and the next line puts 0x41 at 0x221E. Both
    // lack the bits that the travel set-up turns on (0x08 and 0x80), so its stores change the
    // bytes.
    word(0x2220, 0x00A500F1);
    word(0x221C, 0x00004100);
    field(0x80, 2.5f);
    field(0x84, -1.5f);
    field(0xEC, 0.75f);
  }
  void attr_word(u32 offset, u32 v) { put_word(fighter_kind_lockstep::kAttrs + offset, v); }
};

struct Start {
  const char* what;
  f32 x, y, dead_zone, per_stick, base;
  // Held as bits so that the table can give a minus zero facing exactly; turned_to goes to
  // turning(), where 0 means no turn.
  u32 facing, turned_to;
  f32 floor_angle;
  u32 platform;
};

const f32 kOne = 1.0f;
// Several rows come in pairs around an edge. A magnitude of 0.5 meets a dead zone of 0.5 and then
// the next f32 above it. The floor angle is kHalfPi and then 1.5707963f, which rounds to the f32
// one step below. The gate's corner has a magnitude of about 1.27, which exercises the clamp.
const Start kStarts[] = {
    {"steered forward", 0.6f, 0.3f, 0.2f, 1.7f, 0.9f, bits(kOne), 0, 2.0f, 0},
    {"steered back, turns", -0.7f, -0.2f, 0.2f, 1.7f, 0.9f, bits(kOne), bits(-kOne), 2.0f, 0},
    {"at rest", 0.0f, 0.0f, 0.2f, 1.7f, 0.9f, bits(-kOne), 0, 2.0f, 0},
    {"magnitude at the dead zone", 0.5f, 0.0f, 0.5f, 1.7f, 0.9f, bits(kOne), 0, 2.0f, 0},
    {"just inside the dead zone", 0.5f, 0.0f, 0.50000006f, 1.7f, 0.9f, bits(kOne), 0, 2.0f, 0},
    {"corner of the gate", 0.9f, 0.9f, 0.2f, 1.3f, 0.7f, bits(kOne), 0, 2.0f, 0},
    {"small x", 0.0005f, 0.9f, 0.2f, 1.3f, 0.7f, bits(-kOne), bits(kOne), 2.0f, 0},
    {"x at a thousandth", 0.001f, 0.9f, 0.2f, 1.3f, 0.7f, bits(-kOne), bits(kOne), 2.0f, 0},
    {"upwards on the ground", 0.2f, 0.9f, 0.1f, 1.3f, 0.7f, bits(kOne), 0, 0.5f, 0},
    {"right angle", 0.9f, -0.1f, 0.1f, 1.3f, 0.7f, bits(kOne), 0, from_bits(kHalfPi), 0},
    {"just under a right angle", 0.9f, -0.1f, 0.1f, 1.3f, 0.7f, bits(kOne), 0, 1.5707963f, 0},
    {"platform", 0.9f, -0.5f, 0.1f, 1.3f, 0.7f, bits(kOne), 0, 2.5f, 1},
    {"NaN angle", 0.9f, -0.5f, 0.1f, 1.3f, 0.7f, bits(kOne), 0, kNaN, 0},
    {"NaN stick", kNaN, 0.5f, 0.1f, 1.3f, 0.7f, bits(kOne), 0, 2.0f, 0},
    {"denormal stick", 1e-30f, 1e-25f, 0.0f, 1.3f, 0.7f, bits(kOne), 0, 2.0f, 0},
    {"negative dead zone", 0.0f, 0.0f, -1.0f, 1.3f, 0.7f, bits(kOne), 0, 2.0f, 0},
    {"NaN dead zone", 0.3f, 0.3f, kNaN, 1.3f, 0.7f, bits(kOne), 0, 2.0f, 0},
    {"rounding speed", 0.31f, 0.77f, 0.1f, 1.1f, 0.3f, bits(-kOne), 0, 2.0f, 0},
    {"minus zero facing", -0.4f, 0.4f, 0.1f, 1.1f, 0.3f, 0x80000000, 0, 2.0f, 0},
};

void set_up(Teleport& b, const Start& k) {
  b.field(0x620, k.x);
  b.field(0x624, k.y);
  b.attr(0x50, k.dead_zone);
  b.attr(0x54, k.per_stick);
  b.attr(0x58, k.base);
  // Written as a raw word, unlike the stick and the attributes, because the facing is already a
  // bit pattern.
  b.word(0x2C, k.facing);
  // The slot numbers tie this function to the constructor: slot 2 is the one turning() reads, so
  // changing a number in one place means changing it in the other.
  b.answer(2, k.turned_to);
  b.float_answer(0, k.floor_angle);
  b.answer(1, k.platform);
}

TEST(QuiralleTeleportLockstep, GroundStartChoosesTheFloorOrTheAir) {
  both_fp_modes::for_cases_in_both_fp_modes(kStarts, [](const Start& k) {
    Teleport b(true);
    set_up(b, k);
    b.check("ground start", kGroundStart);
  });
}

TEST(QuiralleTeleportLockstep, AirStartSteersOrRisesStraight) {
  both_fp_modes::for_cases_in_both_fp_modes(kStarts, [](const Start& k) {
    Teleport b;
    set_up(b, k);
    b.check("air start", kAirStart);
  });
}

TEST(QuiralleTeleportLockstep, AirEndSlowsTheRiseThenLimitsTheFall) {
  struct Case {
    const char* what;
    u32 script;
    f32 vy, factor, base;
  };
  // The script values 1, 2 and 0x80000000 are all nonzero, yet they part ways if the word is
  // compared with 1, tested by its low bit or taken as signed. The velocities cover both signs,
  // NaN, a denormal and a value close to the f32 maximum.
  const Case cases[] = {
      {"rising", 0, 3.3f, 0.5f, 1.2f},
      {"falling", 0, -7.1f, 0.5f, 1.2f},
      {"NaN", 0, kNaN, 0.5f, 1.2f},
      {"denormal", 0, 1e-44f, 0.5f, 1.2f},
      {"huge", 0, 3.4e38f, 0.5f, 1.2f},
      {"script set", 1, 3.3f, 0.55f, 1.3f},
      {"script high bit", 0x80000000, 3.3f, kNaN, 1.3f},
      {"rounding limit", 2, 0.0f, 0.31f, 0.77f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Teleport b;
    b.word(0x2200, k.script);
    b.field(0x84, k.vy);
    b.attr(0x5C, k.factor);
    b.field(0x17C, k.base);
    b.check("air end physics", kAirEndPhys);
  });
}

TEST(QuiralleTeleportLockstep, EndsSaveClearAndScaleTheTravelVelocity) {
  struct Case {
    const char* what;
    f32 vx, vy, vg, factor;
    u8 hidden;
  };
  // In the overflow row 3e38 * 4 exceeds the f32 range and becomes infinite. In the minus zero
  // row, -0 * -0 gives +0 while 0 * -0 gives -0, so the sign of a zero is compared too.
  const Case cases[] = {
      {"plain", 2.5f, -1.5f, 0.75f, 0.6f, 0xFF},      {"rounding", 1.1f, 3.3f, -0.7f, 0.3f, 0x80},
      {"NaN factor", 1.0f, 1.0f, 1.0f, kNaN, 0x7F},   {"minus zero", -0.0f, 0.0f, -0.0f, -0.0f, 0x80},
      {"overflow", 3e38f, -3e38f, 3e38f, 4.0f, 0xC1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 end : {kGroundEnd, kAirEnd}) {
      Teleport b;
      b.field(0x80, k.vx);
      b.field(0x84, k.vy);
      b.field(0xEC, k.vg);
      b.attr(0x64, k.factor);
      // The shift places hidden in byte 0x221E, between a 0x41 at 0x221D and a 0 at 0x221F, which
      // would show a store that is too wide. For 0xC1 the word is 0x0041C100.
      b.word(0x221C, u32(k.hidden) << 8 | 0x00410000);
      b.check(end == kGroundEnd ? "ground end" : "air end", end);
    }
  });
}

}  // namespace
}  // namespace korv::game::ft_quiralle_teleport_lockstep_test
