// The CPU surroundings checks in lockstep against guest code written from
// their steps: the periodic draws at remainders 0 and not, signed frame
// counts, the floor and its margins, the still count with and without the
// root, the hold countdown, the goal lock, the goal's ride on a line or the
// stage's drift, and the ceiling latch.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_surroundings_lockstep();

namespace korv::game::cpu_surroundings_lockstep {
namespace {

constexpr u32 kSurroundings = 0x800B33B0;
constexpr u32 kFp = 0x80480000;

// What the stand-ins answer, set per case.
struct World {
  f32 roll = 0.37f;
  u32 floor_found = 1;
  f32 floor_x = 12.5f, floor_y = -3.25f;
  u32 special_line = 0;
  // The number is compared with the template index of stage_test, which runs from 0 to 3, so 4
  // matches none of them.
  u32 claiming_test = 4;  // of the goal's four stage tests; 4 none
  u32 drift = 0;
  u32 ceiling = 0;
  u32 latch_line = 0;
};
World g;

void store(rt::Cpu& c, u32 at, f32 v) { rt::write32(c, at, std::bit_cast<u32>(v)); }
// The argument registers of a call, `floats` of them from f1, kept where the
// check compares them.
constexpr u32 kArgLog = 0x80470000;
// An entry has a fixed size of 72 bytes: eight words for r3 to r10, then room for five doubles
// from f1. More than five floats would run into the next entry. With fewer, the remaining slots
// are left unwritten.
void log_args(rt::Cpu& c, u32 floats) {
  const u32 at = rt::read32(c, kArgLog);
  for (u32 n = 0; n < 8; ++n) rt::write32(c, at + 4 * n, c.regs.gpr[3 + n]);
  for (u32 n = 0; n < floats; ++n) rt::write64(c, at + 32 + 8 * n, std::bit_cast<u64>(c.regs.fpr[1 + n].ps0));
  rt::write32(c, kArgLog, at + 72);
}
void randf(rt::Cpu& c) { c.regs.fpr[1] = {g.roll, g.roll}; }
void check_floor(rt::Cpu& c) {
  log_args(c, 5);
  // On a miss the outputs stay untouched, so whatever the caller put there beforehand remains
  // visible to it.
  if (g.floor_found != 0) {
    store(c, c.regs.gpr[3], g.floor_x);
    store(c, c.regs.gpr[3] + 4, g.floor_y);
    rt::write32(c, c.regs.gpr[4], 0x33);
  }
  c.regs.gpr[3] = g.floor_found;
}
void special_line(rt::Cpu& c) { c.regs.gpr[3] = g.special_line; }
template <u32 N>
void stage_test(rt::Cpu& c) {
  c.regs.gpr[3] = N == g.claiming_test ? 1 : 0;
}
void speed(rt::Cpu& c) {
  log_args(c, 0);
  store(c, c.regs.gpr[5], 0.75f);
  store(c, c.regs.gpr[5] + 4, -1.5f);
}
void drift(rt::Cpu& c) {
  log_args(c, 0);
  // The offset is stored through r3 before r3 becomes the answer. When the answer is 0, nothing is
  // stored.
  if (g.drift != 0) {
    store(c, c.regs.gpr[3], -0.125f);
    store(c, c.regs.gpr[3] + 4, 2.5f);
  }
  c.regs.gpr[3] = g.drift;
}
void ceiling(rt::Cpu& c) {
  log_args(c, 4);
  c.regs.gpr[3] = g.ceiling;
}
void latch_line(rt::Cpu& c) { c.regs.gpr[3] = g.latch_line; }
// The integer template argument gives each zone its own function. The four distances differ, so
// two zones that are mixed up give different limits.
template <int Value>
void zone(rt::Cpu& c) {
  c.regs.fpr[1] = {f64(Value), f64(Value)};
}
void nothing(rt::Cpu&) {}

struct CpuSurroundingsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CpuSurroundingsLockstep() {
    namespace rk = rt::return_kind;
    bench.load(guest_code_cpu_surroundings_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    bench.register_port(0x80380528, randf, rk::f1);
    bench.register_port(0x8004F008, check_floor, rk::r3);
    bench.register_port(0x800A1B38, special_line, rk::r3);
    bench.register_port(0x801EF844, stage_test<0>, rk::r3);
    bench.register_port(0x801FCAAC, stage_test<1>, rk::r3);
    bench.register_port(0x801E2D90, stage_test<2>, rk::r3);
    bench.register_port(0x80206D10, stage_test<3>, rk::r3);
    bench.register_port(0x800567C0, speed, rk::r3);
    bench.register_port(0x801C9E60, drift, rk::r3);
    bench.register_port(0x8004F8A4, ceiling, rk::r3);
    bench.register_port(0x801E2E50, latch_line, rk::r3);
    bench.register_port(0x800A0CB0, nothing, rk::none);
    bench.register_port(0x80224B50, zone<-180>, rk::f1);
    bench.register_port(0x80224B38, zone<170>, rk::f1);
    bench.register_port(0x80224B80, zone<-110>, rk::f1);
    bench.register_port(0x80224B68, zone<190>, rk::f1);
    // The constants, unusual values so that a folded one shows.
    set_f32(0x804D89C4, 0.1f);
    set_f32(0x804D89C0, 0.05f);
    set_f64(0x804D8860, 7.5);
    set_f64(0x804D88D0, 11.25);
    set_f32(0x804D87D8, 0.0f);
    set_f64(0x804D8830, 0.5);
    set_f64(0x804D88C0, 3.0);
    set_f64(0x804D88F8, 0.3);
    set_f32(0x804D8868, 7.0f);
    set_f32(0x804D8914, 1.75f);
    set_f64(0x804D8878, 6.5);
    set_f64(0x804D87F8, 0.0625);
    set_f32(0x804D8838, 33.0f);
    set_f64(0x804D8800, 4503601774854144.0);
    // The log position is set here and not for each case, so entries from successive cases follow
    // one another.
    rt::write32(cpu(), kArgLog, kArgLog + 4);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set_f32(u32 at, f32 v) { store(cpu(), at, v); }
  // A double takes eight bytes and a single takes four, so each constant has to be set with the
  // width at which the code loads it.
  void set_f64(u32 at, f64 v) { rt::write64(cpu(), at, std::bit_cast<u64>(v)); }
};

TEST_F(CpuSurroundingsLockstep, EveryStepOnItsPaths) {
  struct Case {
    u32 frame;
    i32 level;
    World world;
    f32 move_x, move_y;  // collision position less its earlier one
    u8 f9, fa;
    u32 hold, lock, airborne;
  };
  const World w{};
  // Starts from the default world and applies one change to a copy, so a case states only what
  // differs and w itself stays as it is.
  const auto with = [&](auto change) {
    World v = w;
    change(v);
    return v;
  };
  // The floor cases sit around the zone limits: x = -170 is 10 inside the left zone at -180, and
  // -170.5 is half a unit closer to it. y = 180 is 10 inside the top at 190, y = -100.5 is 9.5
  // inside the bottom at -110, and x = 161 is 9 inside the right at 170. The roll of 0.04 lies
  // below both 0.05 and 0.1, while the default 0.37 lies above both. Frame -300 divides evenly by
  // 30, but its unsigned reading leaves a remainder of 16.
  const std::vector<Case> cases = {
      {0, 9, w, 0.0f, 0.0f, 0x00, 0x00, 0, 0, 0},
      {300, 3, w, 0.1f, 0.2f, 0x80, 0x1F, 4, 1, 0},
      {600, 0, with([](World& v) { v.roll = 0.04f; }), 3.0f, -4.0f, 0x80, 0x00, 0, 2, 0},
      {0xFFFFFED4, 2, w, 0.25f, 0.125f, 0x00, 0x02, 0, 0, 1},  // -300
      {7, 5, with([](World& v) { v.floor_found = 0; }), 1.0f, 1.0f, 0x00, 0x02, 0, 0, 0},
      {30, 1, with([](World& v) { v.special_line = 1; }), 0.0f, 0.3f, 0x80, 0x00, 1, 0, 0},
      {31, 4, with([](World& v) { v.floor_x = -170.0f; }), 0.0f, 0.0f, 0x00, 0x00, 0, 0, 0},  // on the left margin
      {31, 4, with([](World& v) { v.floor_x = -170.5f; }), 0.0f, 0.0f, 0x00, 0x00, 0, 0, 0},
      {31, 4, with([](World& v) { v.floor_y = 180.0f; }), 0.0f, 0.0f, 0x00, 0x00, 0, 0, 0},
      {31, 4, with([](World& v) { v.floor_y = -100.5f; }), 0.0f, 0.0f, 0x00, 0x00, 0, 0, 0},
      {31, 4, with([](World& v) { v.floor_x = 161.0f; }), 0.0f, 0.0f, 0x00, 0x00, 0, 0, 0},
      {90, 8, with([](World& v) { v.claiming_test = 2; }), 0.0f, 0.0f, 0x00, 0x00, 0, 0, 0},
      {90, 8, with([](World& v) { v.claiming_test = 0; v.drift = 1; }), 0.0f, 0.0f, 0x00, 0x00, 0, 0, 0},
      {91, 8, with([](World& v) { v.floor_found = 0; v.drift = 1; }), 0.0f, 0.0f, 0x00, 0x02, 0, 0, 0},
      {91, 8, with([](World& v) { v.ceiling = 1; }), 0.0f, 0.0f, 0x00, 0x02, 0, 0, 0},
      {92, 8, with([](World& v) { v.latch_line = 1; }), 0.0f, 0.0f, 0x00, 0x00, 0, 0, 0},
      {92, 8, with([](World& v) { v.latch_line = 1; }), 0.0f, 0.0f, 0x00, 0x00, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases.data()));
    g = c.world;
    rt::Cpu& k = cpu();
    set_f32(kFp + 0xB0, 4.5f);
    set_f32(kFp + 0xB4, 20.25f);
    rt::write32(k, kFp + 0xE0, c.airborne);
    // The earlier position is (10, -2), so the difference is the case's move up to float rounding.
    // A move of (3, -4) gives (13, -6) and a length of exactly 5.
    set_f32(kFp + 0x6F4, 10.0f + c.move_x);
    set_f32(kFp + 0x6F8, -2.0f + c.move_y);
    set_f32(kFp + 0x70C, 10.0f);
    set_f32(kFp + 0x710, -2.0f);
    rt::write32(k, kFp + 0x83C, 0x44);
    rt::write32(k, kFp + 0x1A98, u32(c.level));
    rt::write32(k, kFp + 0x1AB8, c.hold);
    set_f32(kFp + 0x1ADC, 30.5f);
    set_f32(kFp + 0x1AE0, -8.0f);
    rt::write32(k, kFp + 0x1AE8, c.lock);
    set_f32(kFp + 0x1AEC, 61.0f);
    set_f32(kFp + 0x1AF0, 14.0f);
    rt::write32(k, kFp + 0x1B04, c.frame);
    rt::write32(k, kFp + 0x1B0C, 9);
    // The fixed bits surround those of the case, so a store that disturbs its neighbours shows:
    // 0x80 becomes 0xB5 here, and 0x02 becomes 0xC2 in the next byte.
    rt::write8(k, kFp + 0x1B81, c.f9 | 0x35);
    rt::write8(k, kFp + 0x1B82, c.fa | 0xC0);
    set_f32(kFp + 0x1FF8, 1.0f);
    set_f32(kFp + 0x1FFC, 10.0f);
    set_f32(kFp + 0x2000, 10.5f);
    testing::expect_clean_check(bench, checked, "surroundings", kSurroundings, {kFp});
  }
}

}  // namespace
}  // namespace korv::game::cpu_surroundings_lockstep
