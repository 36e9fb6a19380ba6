// The partner-following target in lockstep against guest code written from
// its steps: the partner search, the airborne partner's floor with its
// island-end insets, the grounded partner with the same-island and
// action-state tests and the recovery to the near end, a waypoint step that
// starts the timer between two hand-offs, and a running timer.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Kept outside the unnamed namespace so that it has external linkage and links to the guest code's
// definition.
const korv::testing::GuestCode& guest_code_cpu_partner_target_lockstep();

namespace korv::game::cpu_partner_target_lockstep {
namespace {

constexpr u32 kPartnerTarget = 0x800A7AAC;
constexpr u32 kHeads = 0x80700000, kObjects = 0x80701000;
constexpr u32 kOwn = 0x80710000, kPartner = 0x80713000, kThird = 0x80716000;
constexpr u32 kIslandA = 0x80740000, kIslandB = 0x80740100;
// Three different line numbers let island_of() tell whose line it is asked about.
constexpr u32 kOwnLine = 0x11, kPartnerLine = 0x22, kFloorLine = 0x33;

// What the stubbed stage queries answer. By default a floor is found, and the fighter stands on
// another island than the partner and that floor. Zero in avoided or special_line switches that
// answer off.
struct World {
  u32 floor = 1;
  f32 floor_x = 0, floor_y = 0;
  u32 own_island = kIslandA, partner_island = kIslandB, floor_island = kIslandB;
  u32 avoided = 0;
  u32 special_line = 0;
  u32 waypoint_starts_timer = 0;
};
// The stubs are plain functions with no captures, so they read the current case's answers from
// here. The loop has to assign it before the check runs.
World g;

void put(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, std::bit_cast<u32>(v)); }
// r3 points to the place for the coordinates and r4 to the place for the line. Without a floor
// both are left untouched, so a caller that used them anyway would read what was there before.
void floor_query(rt::Cpu& c) {
  if (g.floor) {
    put(c, c.regs.gpr[3], g.floor_x);
    put(c, c.regs.gpr[3] + 4, g.floor_y);
    rt::write32(c, c.regs.gpr[4], kFloorLine);
  }
  // r3 is both the output pointer and the result, so it may be overwritten only after the
  // coordinates are stored.
  c.regs.gpr[3] = g.floor;
}
void island_of(rt::Cpu& c) {
  const u32 line = c.regs.gpr[3];
  c.regs.gpr[3] = line == kOwnLine ? g.own_island : line == kPartnerLine ? g.partner_island : g.floor_island;
}
// The test against zero matters: without it, a question about island 0 would match the default and
// be answered with yes.
void avoid(rt::Cpu& c) { c.regs.gpr[3] = g.avoided != 0 && c.regs.gpr[3] == g.avoided ? 1 : 0; }
void stage_test(rt::Cpu& c) { c.regs.gpr[3] = g.special_line != 0 && c.regs.gpr[3] == g.special_line ? 1 : 0; }
// Writes 300 to the timer at 0x1AE8 while the routine under test is still running, so a timer
// value read before this call is out of date after it.
void waypoint_step(rt::Cpu& c) {
  if (g.waypoint_starts_timer) rt::write32(c, c.regs.gpr[3] + 0x1AE8, 300);
}

struct Fighter {
  f32 x, y;
  u32 airborne;
  u32 state = 30;
};

struct PartnerTargetLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  PartnerTargetLockstep() {
    bench.load(guest_code_cpu_partner_target_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    namespace rk = rt::return_kind;
    bench.register_port(0x8004F008, floor_query, rk::r3);
    bench.register_port(0x8005AB54, island_of, rk::r3);
    bench.register_port(0x800A2718, avoid, rk::r3);
    bench.register_port(0x800A1CC4, waypoint_step, rk::none);
    for (const u32 t : {0x801EF844u, 0x801FCAACu, 0x801E2D90u, 0x80206D10u}) bench.register_port(t, stage_test, rk::r3);
    rt::Cpu& c = bench.cpu();
    put(c, 0x804D87D8, 0.0f);
    // This constant is a double and takes eight bytes; the ones written with put() are singles. A
    // mix-up of the two widths would read other bits.
    rt::write64(c, 0x804D8828, std::bit_cast<u64>(4.0));
    put(c, 0x804D8838, 80.5f);
    rt::write64(c, 0x804D8840, std::bit_cast<u64>(6.3));
    put(c, 0x804D8858, 3.25f);
    rt::write64(c, 0x804D8878, std::bit_cast<u64>(2.1));
    // Index 7 times four bytes per word gives 28, the offset of the table entry filled in next.
    rt::write32(c, 0x8049E750, 7);
    rt::write32(c, 0x803C6594 + 28, 0x80123450);
    // The fighter list: the own fighter, a fighter of another slot, the partner.
    rt::write32(c, 0x804D782C, kHeads);
    rt::write32(c, kHeads + 0x20, kObjects);
    const u32 records[] = {kOwn, kThird, kPartner};
    // Objects lie 0x40 bytes apart. Each links to the next at +8, with 0 after the third, and to
    // its fighter record at +0x2C; the record's first word points back to its object.
    for (u32 n = 0; n < 3; ++n) {
      rt::write32(c, kObjects + 0x40 * n + 8, n < 2 ? kObjects + 0x40 * (n + 1) : 0);
      rt::write32(c, kObjects + 0x40 * n + 0x2C, records[n]);
      rt::write32(c, records[n], kObjects + 0x40 * n);
    }
    // The partner shares slot 1 with the fighter, and slot 2 stands between them in the list. A
    // search that took the next fighter, or the first one with slot 1, would end at the wrong
    // record.
    rt::write8(c, kOwn + 0xC, 1);
    rt::write8(c, kThird + 0xC, 2);
    rt::write8(c, kPartner + 0xC, 1);
    rt::write32(c, kOwn + 0x83C, kOwnLine);
    rt::write32(c, kPartner + 0x83C, kPartnerLine);
    put(c, kOwn + 0x1FF4, 6.5f);
    put(c, kPartner + 0x1FEC, 1.7f);
    // The bits of the single just above 1.0, so a copy that loses the last bit shows.
    rt::write32(c, kPartner + 0xB8, 0x3F800001);
    // Each island is 60 wide: A runs from -120.5 to -60.5 and B from 30.25 to 90.25. The ends
    // differ in height, 10.5 on the left and 11.75 on the right, so taking the wrong end also
    // shows in the height.
    for (const auto& [island, left] : {std::pair{kIslandA, -120.5f}, std::pair{kIslandB, 30.25f}}) {
      put(c, island + 0x08, left);
      put(c, island + 0x0C, 10.5f);
      put(c, island + 0x14, left + 60.0f);
      put(c, island + 0x18, 11.75f);
    }
  }
  // A record's other fields keep the values from the constructor, so the slots, lines and list
  // links hold for all cases.
  void set(u32 record, const Fighter& f) {
    rt::Cpu& c = bench.cpu();
    put(c, record + 0xB0, f.x);
    put(c, record + 0xB4, f.y);
    rt::write32(c, record + 0xE0, f.airborne);
    rt::write32(c, record + 0x10, f.state);
  }
};

TEST_F(PartnerTargetLockstep, EveryWayToTheTarget) {
  // Most cases play on island B. A floor at 88 is 2.25 from its right end, 33 is 2.75 from its
  // left end, and 60 is far from both. Fighters at 10 and 130 lie beyond the left and right ends.
  // The two timer cases reuse the position at 88, so they differ from the plain case there by the
  // timer alone. In the last case a height of 10.5 is exactly 4 above the fighter's 6.5.
  struct Case {
    const char* name = "";
    Fighter own{0, 0, 0}, partner{0, 0, 0};
    World w{};
    f32 target_x = 0, target_y = 0;
    u32 timer = 0;
    u8 partner_flags = 0;
    u32 self = kOwn;
  } cases[] = {
      {.name = "no fighter", .self = 0},
      {.name = "the partner asleep", .partner_flags = 0x10},
      {.name = "airborne partner, no floor", .partner = {40, 50, 1}, .w = {.floor = 0}},
      {.name = "airborne partner over a stage line", .partner = {40, 50, 1},
       .w = {.floor_x = 40, .floor_y = 11, .special_line = kFloorLine}},
      {.name = "airborne partner over an avoided island", .partner = {40, 50, 1},
       .w = {.floor_x = 40, .floor_y = 11, .avoided = kIslandB}},
      {.name = "airborne partner mid-island", .partner = {60, 50, 1}, .w = {.floor_x = 60, .floor_y = 11}},
      {.name = "near the right end", .partner = {88, 50, 1}, .w = {.floor_x = 88, .floor_y = 11}},
      {.name = "near the left end", .partner = {33, 50, 1}, .w = {.floor_x = 33, .floor_y = 11}},
      {.name = "the waypoint step starts the timer", .partner = {88, 50, 1},
       .w = {.floor_x = 88, .floor_y = 11, .waypoint_starts_timer = 1}},
      {.name = "a running timer", .partner = {88, 50, 1}, .w = {.floor_x = 88, .floor_y = 11}, .timer = 9},
      {.name = "grounded partner, same island", .partner = {50, 10.5f, 0},
       .w = {.floor = 0, .own_island = kIslandB}},
      {.name = "grounded partner over a floor, fighter apart", .partner = {50, 10.5f, 0},
       .w = {.floor_x = 50, .floor_y = 10.5f}},
      {.name = "recovery to the left end", .own = {10, -30, 1}, .partner = {50, 10.5f, 0}, .w = {.floor = 0}},
      {.name = "no recovery in state 252", .own = {10, -30, 1, 252}, .partner = {50, 10.5f, 0},
       .w = {.floor = 0}},
      {.name = "no recovery in state 253", .own = {10, -30, 1, 253}, .partner = {50, 10.5f, 0},
       .w = {.floor = 0}},
      {.name = "recovery to the right end", .own = {130, -30, 1}, .partner = {50, 10.5f, 0},
       .w = {.floor = 0}},
      {.name = "target only just above", .own = {10, 6.5f, 1}, .partner = {50, 10.5f, 0}, .w = {.floor = 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comes before the check, since the stubs look at g during the run.
    g = c.w;
    rt::Cpu& cpu = bench.cpu();
    set(kOwn, c.own);
    set(kPartner, c.partner);
    rt::write8(cpu, kPartner + 0x221F, c.partner_flags);
    rt::write32(cpu, kOwn + 0x1AE8, c.timer);
    put(cpu, kOwn + 0x1ADC, c.target_x);
    put(cpu, kOwn + 0x1AE0, c.target_y);
    // The label is the same for all cases; the trace above names the failing one. A self of 0
    // passes a null fighter.
    testing::expect_clean_check(bench, checked, "partner target", kPartnerTarget, {c.self});
  }
}

}  // namespace
}  // namespace korv::game::cpu_partner_target_lockstep
