// The psychic orb's launch and charging physics in lockstep against guest
// code written from their steps, in both floating-point modes: the launch
// angle's fused step and the velocity from it for both facings; the hold
// test by kind, the stick's dead zone, the steering's fused step and its
// limit, gravity and the fall-speed limit, and the game's constants as the
// references. The stand-ins log their arguments and return addresses in
// guest memory and answer from it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_brisko_zu_flash_motion();

namespace korv::game::item_brisko_zu_flash_motion_lockstep_test {
namespace item_brisko_zu_flash_motion_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A30000, kAttrs = 0x80A40000;
constexpr u32 kFighter = 0x80A50000;
constexpr u32 kStart = 0x802AAA80, kPhys0 = 0x802AAFDC;
constexpr u32 kLog = 0x80B40000, kAnswers = 0x80B3F000;  // hold, stick x
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void spoil(rt::Cpu& c, bool keep_f1) {
  c.regs.gpr[0] = 0x5A5A5A5A;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  // The two halves of each register get different values, f2 for example -79 and 101, so using the
  // wrong half is noticed.
  for (u32 r = 0; r <= 13; ++r)
    if (r != 1 || !keep_f1) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}
// Logs before it spoils, because the arguments are in the registers that get overwritten. With
// Answers set, r3 comes from guest memory; otherwise it holds a filler that no caller should use.
template <u32 Target, u32 Ints, u32 Floats = 0, bool Answers = false>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  spoil(c, false);
  c.regs.gpr[3] = Answers ? rt::read32(c, kAnswers) : 0x5A5A0003;
}
void stick(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x800865D8, 3, 0);
  // Both stores need r4 and r5 as the caller passed them, so they come before the spoiling. The x
  // is copied as a word, which keeps the bits of a value that is not a number.
  rt::write32(c, c.regs.gpr[4], rt::read32(c, kAnswers + 4));
  rt::write32(c, c.regs.gpr[5], 0x3F400000);
  spoil(c, false);
}
template <u32 Target, bool Cos>
void trig(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, 0, 1);
  // The argument is narrowed to single before the host's function is called, and both halves of f1
  // get the result, so every run sees the same value.
  const f32 x = f32(c.regs.fpr[1].ps0);
  const f64 v = f64(Cos ? std::cos(x) : std::sin(x));
  spoil(c, true);
  c.regs.fpr[1] = {v, v};
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_brisko_zu_flash_motion());
    bench.register_unit("vantor/it/kinds/itbriskozuflash");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8026B3A8, logged<0x8026B3A8, 1>, rt::return_kind::none},
        {0x80272940, logged<0x80272940, 1>, rt::return_kind::none},
        {0x80268E5C, logged<0x80268E5C, 3>, rt::return_kind::none},
        {0x80275158, logged<0x80275158, 1, 1>, rt::return_kind::none},
        {0x80326240, trig<0x80326240, true>, rt::return_kind::f1},
        {0x803263D4, trig<0x803263D4, false>, rt::return_kind::f1},
        {0x80225DD8, logged<0x80225DD8, 2>, rt::return_kind::none},
        {0x800FEC78, logged<0x800FEC78, 1, 0, true>, rt::return_kind::r3},
        {0x80116EBC, logged<0x80116EBC, 1, 0, true>, rt::return_kind::r3},
        {0x800865D8, stick, rt::return_kind::none},
    };
    // Each entry states which register carries its result: r3 for the two hold tests, f1 for the
    // cosine and sine, and none where r3 is only filler.
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0x518, kFighter);
    put(c, kSda2Base + 0x700, 0.0f);
    rt::write32(c, kSda2Base + 0x708, 0x3C8EFA35);
    rt::write64(c, kSda2Base + 0x710, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, kSda2Base + 0x718, std::bit_cast<u64>(2.0));
    // These two are the reference the charging cases vary and the stick's dead zone.
    put(c, 0x804DCE70, 0.0f);
    put(c, 0x804DCE80, 0.2f);
    // life, growth max, scale min and max, launch angle and speed, steering, gravity, speed x, fall, release life
    const f32 attrs[11] = {60.0f, 8.0f, 0.5f, 2.25f, 30.0f, 3.1f, 0.375f, 0.0625f, 1.5f, 2.0f, 24.0f};
    for (u32 n = 0; n < 11; ++n) put(c, kAttrs + 4 * n, attrs[n]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(BriskoOrbMotionLockstep, Launch) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 facing, angle, speed;
  };
  const Case cases[] = {
      {"left at 30 degrees", -1.0f, 30.0f, 3.1f}, {"right at 30 degrees", 1.0f, 30.0f, 3.1f},
      {"straight up", 1.0f, 0.0f, 3.1f},          {"tilted past level", -1.0f, 100.0f, 0.7f},
      {"negative angle", 1.0f, -12.5f, 2.0f},     {"angle not a number", 1.0f, kNaN, 2.0f},
      {"facing not a number", kNaN, 30.0f, 2.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kLog, 0);
    put(c, kItem + 0x2C, k.facing);
    put(c, kAttrs + 0x10, k.angle);
    put(c, kAttrs + 0x14, k.speed);
    // Starts with all bits set, so a bit that the launch clears in this word can be seen.
    rt::write32(c, kItem + 0xDC8, 0xFFFFFFFF);
    c.regs.fpscr = 0;
    // f31 and r29 to r31 belong to the caller, so the function has to give back these marked
    // values.
    c.regs.fpr[31] = {-31.5, 2.0};
    for (u32 r = 29; r < 32; ++r) c.regs.gpr[r] = 0x29290000 + r;
    testing::expect_clean_check(b.bench, b.counts, "launch", kStart, {kGObj});
  });
}

TEST(BriskoOrbMotionLockstep, ChargingPhysics) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 kind, hold, reflected, fighter;
    f32 stick, vx, vy;
    f32 reference = 0.0f;
  };
  // With the steering at 0.375, a stick of 0.5 takes 0.25 to 0.4375 and takes 1.3125 to exactly
  // the limit of 1.5, while a full stick from 1.4 would reach 1.775 and is cut to 1.5. Gravity of
  // 0.0625 takes -1.97 past the fall limit of 2. The stick of 0.2 equals the dead zone, which
  // tests the edge of that comparison.
  const Case cases[] = {
      {"steers right", 68, 1, 0, kFighter, 0.5f, 0.25f, 1.0f},
      {"steers left by the copy", 145, 1, 0, kFighter, -0.55f, 0.25f, 1.0f},
      {"dead zone", 68, 1, 0, kFighter, 0.2f, 0.25f, 1.0f},
      {"clamped right", 68, 1, 0, kFighter, 1.0f, 1.4f, 0.0f},
      {"clamped left", 145, 1, 0, kFighter, -1.0f, -1.4f, 0.0f},
      {"at the limit", 68, 1, 0, kFighter, 0.5f, 1.3125f, 0.0f},
      {"stick not a number", 68, 1, 0, kFighter, kNaN, 0.25f, 0.0f},
      {"not held", 68, 0, 0, kFighter, 1.0f, 0.25f, -1.97f},
      {"hold answer 2", 145, 2, 0, kFighter, 1.0f, 0.25f, -1.97f},
      {"reflected", 68, 1, 1, kFighter, 1.0f, 0.25f, -1.97f},
      {"no fighter", 68, 1, 0, 0, 1.0f, 0.25f, 0.3f},
      {"another fighter", 68, 1, 0, kFighter + 4, 1.0f, 0.25f, 0.3f},
      {"fall limited", 68, 1, 0, kFighter, 0.0f, 0.25f, -1.99f},
      {"velocity y not a number", 68, 1, 0, kFighter, 0.0f, 0.25f, kNaN},
      {"another reference", 68, 1, 0, kFighter, 0.1f, -0.3f, 1.0f, 0.125f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kLog, 0);
    rt::write32(c, kItem + 0x10, k.kind);
    rt::write32(c, kItem + 0xDDC, k.reflected);
    // Compared with the owner at 0x518, which stays kFighter; 0 and kFighter + 4 give a missing
    // fighter and a different one.
    rt::write32(c, kItem + 0xDE0, k.fighter);
    rt::write32(c, kAnswers, k.hold);
    put(c, kAnswers + 4, k.stick);
    put(c, kItem + 0x40, k.vx);
    put(c, kItem + 0x44, k.vy);
    put(c, kItem + 0x48, 5.0f);
    // Written for every case, because the last one changes it and the cases run again in the other
    // floating-point mode.
    put(c, 0x804DCE70, k.reference);
    c.regs.fpscr = 0;
    for (u32 r = 29; r < 32; ++r) c.regs.gpr[r] = 0x29290000 + r;
    testing::expect_clean_check(b.bench, b.counts, "charging physics", kPhys0, {kGObj});
  });
}

}  // namespace
}  // namespace item_brisko_zu_flash_motion_lockstep_test
}  // namespace korv::game::item_brisko_zu_flash_motion_lockstep_test
