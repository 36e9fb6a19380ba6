// The CPU state initialisation in lockstep against guest code written from
// its steps: every field and flag bit of the block, the floor probe's single
// sums and its fall-backs, the truncated draw, the history ring by kind and
// the jump height from the attributes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the routine at 0x800A101C on the lockstep bench, one table row at a time, with five of
// its callees replaced by stubs. The fixture loads the guest code, registers the unit and the
// stubs, writes constants below r2, fills the fighter's block with a pattern and places a partner.
// A row then sets the global World, which the floor, line and draw stubs answer from, and the
// fighter's inputs; both must be in place before the check starts.
const korv::testing::GuestCode& guest_code_cpu_spawn_state_lockstep();

namespace korv::game::cpu_spawn_state_lockstep {
namespace {

constexpr u32 kSpawn = 0x800A101C;
constexpr u32 kFighter = 0x80720000, kPartner = 0x80730000;

struct World {
  u32 floor = 0, line = 0x21, special = 0;
  f32 hit_x = 0, hit_y = 0;
  f64 random = 0.5;
};
// Global because the stubs are plain functions that capture nothing. The constructor and each row
// assign it whole, so no answer leaks from one row into the next.
World g;

// Writes the hit point through r3 and the line through r4 only when a floor is set; without one
// the caller's outputs keep what they held.
void check_floor(rt::Cpu& c) {
  if (g.floor) {
    rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(g.hit_x));
    rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(g.hit_y));
    rt::write32(c, c.regs.gpr[4], g.line);
  }
  // Must come last: r3 is the output pointer until here and the result afterwards.
  c.regs.gpr[3] = g.floor;
}
// Answers with `special` only for the line that check_floor handed out, so asking about a
// different line gives 0 even in the special line row.
void special_line(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == g.line ? g.special : 0; }
void randf(rt::Cpu& c) { c.regs.fpr[1] = {g.random, g.random}; }
void partner(rt::Cpu& c) { c.regs.gpr[3] = kPartner; }
// The word at 0x1ABC lies inside the block the fixture fills with 0xABABABAB, so this callee
// changes the memory under test.
void level_timer(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x1ABC, 77); }

struct CpuSitSpawnLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CpuSitSpawnLockstep() {
    bench.load(guest_code_cpu_spawn_state_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    namespace rk = rt::return_kind;
    bench.register_port(0x8004F008, check_floor, rk::r3);
    bench.register_port(0x800A1B38, special_line, rk::r3);
    bench.register_port(0x80380528, randf, rk::f1);
    bench.register_port(0x800A589C, partner, rk::r3);
    bench.register_port(0x800B9704, level_timer, rk::none);
    const u32 r2 = 0x804DF9E0;
    const std::pair<u32, f32> singles[] = {{0x100, 0.0f}, {0xFC, 1.0f},    {0xF8, 0.5f},  {0xF4, 2.0f},
                                           {0xF0, 5.0f},  {0xEC, 10.0f},   {0xE8, 15.0f}, {0xE4, 40.0f},
                                           {0xE0, 50.0f}, {0xDC, 1000.0f}, {0xD8, 8.5f},  {0xD4, 3.5f},
                                           {0xD0, 17.0f}};
    for (const auto& [offset, v] : singles) put(r2 - offset, v);
    // The single nearest to 1e-5, written as bits; the "on the threshold" row uses the same bits
    // for its fall.
    word(r2 - 0xCC, 0x3727C5AC);
    rt::write64(bench.cpu(), r2 - 0xC8, std::bit_cast<u64>(10.0));
    rt::write64(bench.cpu(), r2 - 0xC0, std::bit_cast<u64>(2.0));
    g = World{};
    // Every field of the block at a value the spawn must overwrite.
    for (u32 a = kFighter + 0x1A88; a < kFighter + 0x2004; a += 4) word(a, 0xABABABAB);
    // The partner's values differ from the fighter's (-1 against 1 at 0x2C, 0.75 against -3 at
    // 0xB8), so a read from the wrong one gives a different number.
    put(kPartner + 0xB0, -8.5f);
    put(kPartner + 0xB4, 6.25f);
    put(kPartner + 0xB8, 0.75f);
    put(kPartner + 0x2C, -1.0f);
  }
  void put(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, std::bit_cast<u32>(v)); }
  void word(u32 addr, u32 v) { rt::write32(bench.cpu(), addr, v); }
};

TEST_F(CpuSitSpawnLockstep, EveryPath) {
  struct Case {
    const char* name = "";
    u32 kind = 2, type = 3, level = 5;
    u8 flags_f8 = 0xFF, flags_fa = 0xFF, flags_fb = 0xFF;
    f32 x = 12.3f, y = 40.7f, jump = 2.1f, factor = 1.3f, fall = 0.3f;
    World w{};
  };
  // A row names only what departs from the defaults. Flag bytes start at 0xFF so that cleared bits
  // show, and the type 25 row starts two of them at 0 so that set bits show. 0.99999994f is the
  // largest single below 1.
  const Case cases[] = {
      {.name = "no floor"},
      {.name = "a floor", .w = {.floor = 1, .hit_x = 11.75f, .hit_y = -3.2f}},
      {.name = "a special line", .w = {.floor = 0x100, .special = 1, .hit_x = 11.75f, .hit_y = -3.2f}},
      {.name = "type 1", .type = 1},
      {.name = "type 25", .type = 25, .flags_f8 = 0x00, .flags_fa = 0x10, .flags_fb = 0x00},
      {.name = "type 15", .type = 15, .flags_f8 = 0x18, .flags_fa = 0x80},
      {.name = "type 7", .type = 7, .level = 0xFFFFFFFF},
      {.name = "kind 11 with its partner", .kind = 11, .type = 1},
      {.name = "kind 3", .kind = 3},
      {.name = "kind 5", .kind = 5},
      {.name = "kind 31", .kind = 31},
      {.name = "no fall acceleration", .fall = 0.0f},
      {.name = "a tiny negative fall", .fall = -9.9e-6f},
      {.name = "a negative fall", .fall = -0.17f},
      {.name = "on the threshold", .fall = std::bit_cast<f32>(0x3727C5ACu)},
      {.name = "inexact probe ends", .x = 0.1f, .y = -999.99f},
      {.name = "a large draw", .w = {.random = f64(0.99999994f)}},
      {.name = "a small draw", .w = {.random = 0.0999999}},
  };
  for (const Case& c : cases) {
    g = c.w;
    word(kFighter + 0x4, c.kind);
    rt::write8(bench.cpu(), kFighter + 0x1B80, c.flags_f8);
    rt::write8(bench.cpu(), kFighter + 0x1B82, c.flags_fa);
    rt::write8(bench.cpu(), kFighter + 0x1B83, c.flags_fb);
    put(kFighter + 0xB0, c.x);
    put(kFighter + 0xB4, c.y);
    put(kFighter + 0xB8, -3.0f);
    put(kFighter + 0x2C, 1.0f);
    put(kFighter + 0x150, c.jump);
    put(kFighter + 0x160, c.factor);
    put(kFighter + 0x16C, c.fall);
    testing::expect_clean_check(bench, checked, c.name, kSpawn, {kFighter, c.type, c.level, 0});
  }
}

}  // namespace
}  // namespace korv::game::cpu_spawn_state_lockstep
