// The target point from a fighter in lockstep against guest code written
// from its steps, with the island end beside a fighter and the live fighter
// of a player slot: airborne and grounded targets over islands near their
// ends, on the own island and a higher one, without floor, with the waypoint
// lock; and the slot search over awake, asleep, ignored and dead fighters.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_target_from_fighter_lockstep();

namespace korv::game::cpu_target_from_fighter_lockstep {
namespace {

constexpr u32 kBeside = 0x800A4768, kSlotFighter = 0x800A5294, kHeadFor = 0x800A75DC;
constexpr u32 kFp = 0x80480000, kTg = 0x80484000, kOut = 0x80488000;
constexpr u32 kIslands = 0x80490000, kGObjs = 0x80492000, kPLinks = 0x80493000;
constexpr u32 kLog = 0x80470000;
constexpr u32 kIgnored = 0x2300, kDead = 0x2304;  // words of the stand-ins' records

struct World {
  u32 floor = 1;           // 0 none, 2 a claimed line
  f32 floor_y = -20.0f;    // the floor under an airborne target
  u32 floor_island = 1;    // the island of that floor
  // The default of 99 gives island(99) = 0x804918C0, which is none of the five islands, so no
  // island is avoided unless a case names one.
  u32 avoided = 99;        // the island the hazard test avoids
};
World g;

u32 island(u32 n) { return kIslands + 0x40 * n; }
void store(rt::Cpu& c, u32 at, f32 v) { rt::write32(c, at, std::bit_cast<u32>(v)); }
// The word at kLog holds the address of the next free word, and the entries follow it. The cursor
// has to be set to kLog + 4 before the first entry, as the target point test does for each case.
void log_words(rt::Cpu& c, std::initializer_list<u32> words) {
  const u32 at = rt::read32(c, kLog);
  u32 n = 0;
  for (const u32 w : words) rt::write32(c, at + 4 * n++, w);
  rt::write32(c, kLog, at + 4 * n);
}
void check_floor(rt::Cpu& c) {
  // Logged before anything is answered, because r3 carries the first argument here and is
  // overwritten with the result at the end.
  log_words(c, {c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6], std::bit_cast<u32>(f32(c.regs.fpr[1].ps0)),
                std::bit_cast<u32>(f32(c.regs.fpr[2].ps0)), std::bit_cast<u32>(f32(c.regs.fpr[4].ps0))});
  if (g.floor != 0) {
    store(c, c.regs.gpr[3], f32(c.regs.fpr[1].ps0));
    store(c, c.regs.gpr[3] + 4, g.floor_y);
    rt::write32(c, c.regs.gpr[4], g.floor == 2 ? 0x77 : 0x20 + g.floor_island);
  }
  c.regs.gpr[3] = g.floor != 0 ? 1 : 0;
}
template <u32 N>
void stage_test(rt::Cpu& c) {
  c.regs.gpr[3] = N == 2 && c.regs.gpr[3] == 0x77 ? 1 : 0;
}
void island_of_line(rt::Cpu& c) {
  const u32 line = c.regs.gpr[3];
  c.regs.gpr[3] = line >= 0x20 && line < 0x25 ? island(line - 0x20) : 0;
}
void hazard(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == island(g.avoided) ? 1 : 0; }
void waypoints(rt::Cpu& c) { log_words(c, {0xEE, c.regs.gpr[3], c.regs.gpr[4]}); }
// The argument is a gobj, whose word at 0x2C points to the fighter's record; the answer is read
// from the spare word of that record.
void ignored(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + kIgnored); }
void dead(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + kDead); }
template <int Value>
void zone(rt::Cpu& c) {
  c.regs.fpr[1] = {f64(Value), f64(Value)};
}

struct Fighter {
  f32 x, y;
  u32 airborne = 0, line = 0;
};

struct CpuTargetFromFighterLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CpuTargetFromFighterLockstep() {
    namespace rk = rt::return_kind;
    bench.load(guest_code_cpu_target_from_fighter_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    bench.register_port(0x8004F008, check_floor, rk::r3);
    bench.register_port(0x801EF844, stage_test<0>, rk::r3);
    bench.register_port(0x801FCAAC, stage_test<1>, rk::r3);
    bench.register_port(0x801E2D90, stage_test<2>, rk::r3);
    bench.register_port(0x80206D10, stage_test<3>, rk::r3);
    bench.register_port(0x8005AB54, island_of_line, rk::r3);
    bench.register_port(0x800A2718, hazard, rk::r3);
    bench.register_port(0x800A1CC4, waypoints, rk::none);
    bench.register_port(0x800A0F00, ignored, rk::r3);
    bench.register_port(0x8008732C, dead, rk::r3);
    bench.register_port(0x80224B50, zone<-220>, rk::f1);
    bench.register_port(0x80224B38, zone<225>, rk::f1);
    bench.register_port(0x80224B80, zone<-120>, rk::f1);
    bench.register_port(0x80224B68, zone<205>, rk::f1);
    rt::Cpu& c = cpu();
    rt::write64(c, 0x804DF000, std::bit_cast<u64>(-1.0));
    rt::write64(c, 0x804DF008, std::bit_cast<u64>(0.0));
    rt::write64(c, 0x804DF010, std::bit_cast<u64>(5.0));
    store(c, 0x804DF018, 5.0f);
    store(c, 0x804DF01C, 10.0f);
    store(c, 0x804DF020, 1000.0f);
    rt::write32(c, 0x8049E750, 6);
    // The offset 24 is 4 * 6, so this fills the table entry that belongs to the 6 written just
    // above. The two have to change together.
    rt::write32(c, 0x803C6594 + 24, 0x80520000);
    struct Ends {
      f32 lx, ly, rx, ry;
    };
    // Gaps and widths matter to the cases: island 2 is only 3 wide, islands 0 and 3 have ends of
    // unequal height, and island 4 lies left of island 0 although it comes last in the list.
    const Ends ends[] = {{-100.0f, -20.0f, -40.0f, -20.5f}, {-30.0f, 0.0f, 30.0f, 0.0f}, {50.0f, 40.0f, 53.0f, 40.0f},
                         {80.0f, 60.0f, 140.0f, 61.0f},     {-215.0f, 10.0f, -180.0f, 10.0f}};
    rt::write32(c, 0x80458E88, island(0));
    for (u32 n = 0; n < std::size(ends); ++n) {
      // The first word of an island links to the next one, and the last holds 0 to end the walk.
      rt::write32(c, island(n), n + 1 < std::size(ends) ? island(n + 1) : 0);
      store(c, island(n) + 0x08, ends[n].lx);
      store(c, island(n) + 0x0C, ends[n].ly);
      store(c, island(n) + 0x10, 0.5f);
      store(c, island(n) + 0x14, ends[n].rx);
      store(c, island(n) + 0x18, ends[n].ry);
      store(c, island(n) + 0x1C, -0.5f);
    }
    for (const u32 f : {kFp, kTg}) {
      store(c, f + 0x1FEC, 2.5f);
      store(c, f + 0x1FF4, 6.75f);
      store(c, f + 0x1FFC, 10.0f);
      store(c, f + 0x2000, 9.0f);
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void place(u32 f, const Fighter& p) {
    rt::Cpu& c = cpu();
    store(c, f + 0xB0, p.x);
    store(c, f + 0xB4, p.y);
    rt::write32(c, f + 0xE0, p.airborne);
    rt::write32(c, f + 0x83C, p.line);
  }
};

TEST_F(CpuTargetFromFighterLockstep, TargetPointFromTheOtherFighter) {
  struct Case {
    Fighter fp, tg;
    World world;
    u32 waypoint_frames;
  };
  const Case cases[] = {
      {{0, 0, 0, 0x21}, {10, 0, 0, 0x21}, {}, 0},            // the same island
      {{0, 0, 0, 0x21}, {100, 61, 0, 0x23}, {}, 0},          // a higher island to the right
      {{90, 0, 0, 0x21}, {100, 61, 0, 0x23}, {}, 0},         // under it already
      {{150, 0, 0, 0x21}, {100, 61, 0, 0x23}, {}, 0},        // beyond its right end
      {{0, 80, 1, 0}, {100, 61, 0, 0x23}, {}, 0},            // the CPU player in the air
      {{0, 0, 0, 0x21}, {100, 61, 0, 0x23}, {1, -20, 1, 3}, 0},  // an avoided island
      {{0, 0, 0, 0x21}, {100, 61, 0, 0x29}, {}, 0},          // no island under it
      {{0, 0, 0, 0x21}, {-42, 30, 1, 0}, {1, -20.5f, 0}, 0},  // in the air near a right end
      {{0, 0, 0, 0x21}, {-97, 30, 1, 0}, {1, -20, 0}, 0},     // near a left end
      {{0, 0, 0, 0x21}, {51.5f, 50, 1, 0}, {1, 40, 2}, 0},    // over a short island
      {{0, 0, 0, 0x21}, {-70, 30, 1, 0}, {1, -20, 0}, 0},     // over the middle
      {{0, 0, 0, 0x21}, {-70, 30, 1, 0}, {1, -20, 0, 0}, 0},  // over an avoided island
      {{0, 0, 0, 0x21}, {-70, 30, 1, 0}, {1, -20, 9}, 0},     // a floor of no island
      {{0, 0, 0, 0x21}, {-160, 30, 1, 0}, {0}, 0},            // no floor: the end beside it
      {{0, 0, 0, 0x21}, {-160, 30, 1, 0}, {2}, 0},            // a claimed floor
      {{0, 0, 0, 0x21}, {-42, 30, 1, 0}, {1, -20.5f, 0}, 3},  // the waypoint lock
      {{0, 0, 0, 0x21}, {100, 61, 0, 0x23}, {}, 3},
  };
  for (const Case& k : cases) {
    // The index is a pointer difference, so k has to stay a reference into the array.
    SCOPED_TRACE(::testing::Message() << "case " << (&k - cases));
    g = k.world;
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, kLog + 4);
    place(kFp, k.fp);
    place(kTg, k.tg);
    // A fixed point goes into the target fields before each case, so a run that stores no target
    // leaves these values and not the result of the case before.
    store(c, kFp + 0x1ADC, -3.0f);
    store(c, kFp + 0x1AE0, 70.0f);
    rt::write32(c, kFp + 0x1AE8, k.waypoint_frames);
    testing::expect_clean_check(bench, checked, "head for", kHeadFor, {kFp, kTg});
  }
  // Keeps the placement and the world of the last case and changes only the target pointer, to
  // null.
  testing::expect_clean_check(bench, checked, "head for no one", kHeadFor, {kFp, 0});
}

TEST_F(CpuTargetFromFighterLockstep, EndBesideFromSeveralPlaces) {
  // The places include one between islands (60 is 7 past the end at 53 and 20 short of the one at
  // 80), one right of all islands (200) and one exactly on an island's right end (-40, -20.5).
  for (const Fighter& p : std::vector<Fighter>{{0, 0}, {-45, 5}, {60, 50}, {-120, -20}, {200, 0}, {-40, -20.5f}}) {
    SCOPED_TRACE(::testing::Message() << "at " << p.x << ", " << p.y);
    place(kTg, p);
    // Preset with a recognisable value, so that a call which leaves the output alone can be told
    // from one which writes it.
    rt::write32(cpu(), kOut, 0x12345678);
    testing::expect_clean_check(bench, checked, "beside", kBeside, {kTg, kOut});
  }
}

TEST_F(CpuTargetFromFighterLockstep, SlotFighterOverTheFighterList) {
  rt::Cpu& c = cpu();
  rt::write32(c, 0x804D782C, kPLinks);
  // The list is reached in two steps: the global word points to a table of heads, and the word at
  // 0x20 of that table is the first gobj.
  rt::write32(c, kPLinks + 0x20, kGObjs);
  struct Other {
    f32 x;
    u8 slot, sleep, status;
    u32 ignored, dead;
  };
  // The second to sixth entries are slot 2 fighters with one thing against each: x = 250 beyond
  // the right zone of 225, the sleep bit, the status bit, ignored, dead. The last two have nothing
  // against them, so the order of the list and the distances both matter.
  const Other others[] = {{0, 1, 0, 0, 0, 0},  {250, 2, 0, 0, 0, 0}, {5, 2, 0x10, 0, 0, 0}, {5, 2, 0, 0x20, 0, 0},
                          {5, 2, 0, 0, 1, 0},  {5, 2, 0, 0, 0, 1},   {7, 2, 0, 0, 0, 0},     {8, 2, 0, 0, 0, 0}};
  for (u32 n = 0; n < std::size(others); ++n) {
    // Records are 0x2400 apart, which leaves room for the answer words at 0x2300 and 0x2304 inside
    // each one.
    const u32 gobj = kGObjs + 0x40 * n, rec = 0x804A0000 + 0x2400 * n;
    rt::write32(c, gobj + 8, n + 1 < std::size(others) ? gobj + 0x40 : 0);
    rt::write32(c, gobj + 0x2C, rec);
    rt::write32(c, rec, gobj);
    store(c, rec + 0xB0, others[n].x);
    store(c, rec + 0xB4, 3.0f);
    rt::write8(c, rec + 0xC, others[n].slot);
    rt::write8(c, rec + 0x221F, others[n].sleep);
    rt::write8(c, rec + 0x2224, others[n].status);
    rt::write32(c, rec + kIgnored, others[n].ignored);
    rt::write32(c, rec + kDead, others[n].dead);
  }
  // The searcher is the first of the list.
  const u32 searcher = 0x804A0000;
  store(c, searcher + 0x1FFC, 10.0f);
  store(c, searcher + 0x2000, 9.0f);
  // Slot 1 is held by the searcher alone and slot 3 by nobody. 0x102 has the low byte of slot 2,
  // which shows how much of the argument takes part in the comparison.
  for (const u32 slot : {1u, 2u, 3u, 0x102u})
    testing::expect_clean_check(bench, checked, "slot fighter", kSlotFighter, {searcher, slot});
  testing::expect_clean_check(bench, checked, "slot fighter of no one", kSlotFighter, {0, 2});
}

}  // namespace
}  // namespace korv::game::cpu_target_from_fighter_lockstep
