// The shrine route's light update in lockstep against guest code written
// from its steps, in both floating-point modes: distances by kind, the sort
// with ties and NaNs, the switching, the direction sum, the follow light and
// the specular light's colour fade.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the light update at 0x8020A21C, case by case, on a bench loaded with the guest code
// declared here. The fixture registers host functions for the calls the update makes: getters
// answer out of light records in guest memory, flag and vector functions change memory in place,
// and setters append what they were handed to a record at kSeen. For each case the test writes the
// rig, the player and the starting direction, sets the record's count to zero and then asks for
// the check.
const korv::testing::GuestCode& guest_code_stage_shrine_route_light_update_lockstep();

namespace korv::game::stage_shrine_route_light_update_lockstep_test {
namespace stage_shrine_route_light_update_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGp = 0x80A10000, kLights = 0x80A20000, kLightGObj = 0x80A30000;
// These equal light(24) and light(25), so the record offsets used for listed lights hold for them
// too, and nine listed lights stay clear of them.
constexpr u32 kFollow = kLights + 0x1800, kSpecular = kLights + 0x1900;
constexpr u32 kPlayer = 0x80A40000;  // what ftLib_GetPos writes
constexpr u32 kSeen = 0x80A50000;    // a count, then the vectors and colours handed over
constexpr u32 kDirInit = 0x803B8360;
constexpr u32 kUpdate = 0x8020A21C;

constexpr u32 light(u32 n) { return kLights + 0x100 * n; }
f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put_f32(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// The words at r4 handed to a setter, kept in memory both runs compare.
void seen(rt::Cpu& c, u32 words) {
  // A record takes 16 bytes, the light and then up to three words, so record 1 starts at kSeen +
  // 0x14. A fourth word would run into the next record.
  const u32 n = rt::read32(c, kSeen);
  rt::write32(c, kSeen, n + 1);
  rt::write32(c, kSeen + 4 + 16 * n, c.regs.gpr[3]);
  for (u32 k = 0; k < words; ++k) rt::write32(c, kSeen + 8 + 16 * n + 4 * k, rt::read32(c, c.regs.gpr[4] + 4 * k));
}

template <u32 Target>
void setter_of_vector(rt::Cpu& c) {
  seen(c, 3);
  lk::stand_in<Target, 2>(c);
}
void set_colour(rt::Cpu& c) {
  seen(c, 1);
  lk::stand_in<0x80366CA4, 2>(c);
}
void player(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, out + 4 * k, rt::read32(c, kPlayer + 4 * k));
}
// A light's position at +0x40, the answer at +0x4C, its interest's answer at +0x50.
void get_position(rt::Cpu& c) {
  const u32 l = c.regs.gpr[3], out = c.regs.gpr[4];
  lk::stand_in<0x80366D70, 2>(c);
  // Copies raw words, so a NaN coordinate keeps its bits. The vector is written even when the
  // answer at +0x4C is 0.
  for (u32 k = 0; k < 3; ++k) rt::write32(c, out + 4 * k, rt::read32(c, l + 0x40 + 4 * k));
  c.regs.gpr[3] = rt::read32(c, l + 0x4C);
}
void get_interest(rt::Cpu& c) {
  const u32 l = c.regs.gpr[3], out = c.regs.gpr[4];
  lk::stand_in<0x80366E38, 2>(c);
  for (u32 k = 0; k < 3; ++k) put_f32(c, out + 4 * k, 1.0f + f32(k));
  c.regs.gpr[3] = rt::read32(c, l + 0x50);
}
void get_colour(rt::Cpu& c) {
  const u32 l = c.regs.gpr[3], out = c.regs.gpr[4];
  lk::stand_in<0x80366CB0, 2>(c);
  rt::write32(c, out, rt::read32(c, l + 16));
}
template <u32 Target, bool Set>
void flags(rt::Cpu& c) {
  const u32 l = c.regs.gpr[3], m = c.regs.gpr[4];
  lk::stand_in<Target, 2>(c);
  const u16 v = rt::read16(c, l + 8);
  // The mask is 32 bits wide and the flags are 16, so the result is cut back to the halfword at
  // +8.
  rt::write16(c, l + 8, u16(Set ? v | m : v & ~m));
}
template <u32 Target, int Sign>
void vector_step(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
  lk::stand_in<Target, 2>(c);
  for (u32 k = 0; k < 3; ++k) put_f32(c, a + 4 * k, f32_at(c, a + 4 * k) + f32(Sign) * f32_at(c, b + 4 * k));
}
void normalize(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3];
  lk::stand_in<0x8000D2EC, 1>(c);
  const f32 x = f32_at(c, v), y = f32_at(c, v + 4), z = f32_at(c, v + 8);
  const f32 len = std::sqrt(x * x + y * y + z * z);
  // The negated test also catches a NaN length, so a vector of zero or NaN length stays as it was
  // instead of being divided.
  if (!(len > 0.0f)) return;
  put_f32(c, v, x / len);
  put_f32(c, v + 4, y / len);
  put_f32(c, v + 8, z / len);
}

struct LightUpdateLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  LightUpdateLockstep() {
    bench.load(guest_code_stage_shrine_route_light_update_lockstep());
    bench.register_unit("vantor/gr/grshrineroute");
    // Functions that answer in r3 are registered with rk::r3, those that only write memory with
    // rk::none.
    bench.register_port(0x801C57A4, lk::stand_in<0x801C57A4, 0, 1>, rk::r3);
    bench.register_port(0x80086644, player, rk::none);
    bench.register_port(0x80366D70, get_position, rk::r3);
    bench.register_port(0x80366E38, get_interest, rk::r3);
    bench.register_port(0x80366CB0, get_colour, rk::none);
    bench.register_port(0x803653B4, flags<0x803653B4, true>, rk::none);
    bench.register_port(0x803653CC, flags<0x803653CC, false>, rk::none);
    bench.register_port(0x8000D4C4, vector_step<0x8000D4C4, -1>, rk::none);
    bench.register_port(0x8000D46C, vector_step<0x8000D46C, 1>, rk::none);
    bench.register_port(0x8000D2EC, normalize, rk::none);
    bench.register_port(0x80366CE8, setter_of_vector<0x80366CE8>, rk::none);
    bench.register_port(0x80366DB0, setter_of_vector<0x80366DB0>, rk::none);
    bench.register_port(0x80366CA4, set_colour, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGp);
    rt::write32(cpu(), kGp + 0x16C, kFollow);
    rt::write32(cpu(), kGp + 0x170, kSpecular);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

struct Light {
  u16 flags;
  f32 x, y;
  // Becomes the r3 answer of get_position; 0 means the light has no position.
  u32 has_position = 1;
};

TEST_F(LightUpdateLockstep, Update) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    std::string what;
    std::vector<Light> lights;
    f32 px = 100.0f, py = 50.0f;
    u32 fighter = 0x80A60000, light_gobj = kLightGObj;
    u32 colour = 0xFF80017F;
    // The y part of the vector at kDirInit. In the last case both point lights lie below the
    // player, which leaves 0.005 as the only upward part.
    f32 dir_y = 0.0f;
  };
  // Seen from the player at (100, 50) in the first case, light 5 is 24 and 32 away, so 40. Light 8
  // is 3 and 4 away, which counts as 10 and ties with the ambient light, while lights 2 and 3 tie
  // at 60.
  const std::vector<Case> cases = {
      {"nine lights with ties",
       {{0x0000, 0, 0}, {0x0002, 170, 50}, {0x0002, 40, 50}, {0x0002, 160, 50}, {0x0001, 100, 100},
        {0x0002, 124, 82}, {0xFFFB, 130, 1050}, {0x0002, 120, 50}, {0x0426, 103, 54}}},
      {"lights above the player",
       {{0x0000, 0, 0}, {0x0002, 110, 57}, {0x0002, 93, 71}, {0x0003, 140, 200}, {0x0002, 100, 58}}},
      {"fade by a quarter", {{0x0000, 0, 0}, {0x0002, 120, 50}, {0x0002, 145, 50}}},
      {"no fade", {{0x0000, 0, 0}, {0x0002, 120, 50}, {0x0002, 170, 50}}},
      {"black", {{0x0000, 0, 0}, {0x0002, 120, 50}, {0x0002, 80, 50}}, 100.0f, 50.0f, 0x80A60000, kLightGObj,
       0x0A0B0C0D},
      {"odd distances", {{0x0000, 0, 0}, {0x0002, 117.3f, 61.9f}, {0x0002, 77.7f, 13.1f}, {0x0001, 100.5f, 50.25f}}},
      {"a light without a position",
       {{0x0000, 0, 0}, {0x0002, 120, 60, 0}, {0x0002, 130, 70}, {0x0002, 90, 65}}},
      {"NaN distances", {{0x0000, 0, 0}, {0x0002, nan, 50}, {0x0003, nan, 50}}},
      {"no player", {{0x0000, 0, 0}, {0x0002, 30, 40}, {0x0002, -6, 8}}, 0.0f, 0.0f, 0},
      {"no light object", {{0x0000, 0, 0}, {0x0002, 30, 40}, {0x0002, -6, 8}}, 100.0f, 50.0f, 0x80A60000, 0},
      {"a direction to start from", {{0x0000, 0, 0}, {0x0002, 120, 40}, {0x0002, 100, 30}}, 100.0f, 50.0f,
       0x80A60000, kLightGObj, 0xFF80017F, 0.005f},
  };
  // One bench serves all the cases, so the lambda writes the inputs again each time instead of
  // relying on what the last case left.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kGp + 0xC4, k.light_gobj);
    for (u32 n = 0; n < k.lights.size(); ++n) {
      const Light& l = k.lights[n];
      rt::write32(cpu(), kGp + 0xC8 + 4 * n, light(n));
      rt::write16(cpu(), light(n) + 8, l.flags);
      // Adding n gives each light its own colour, so taking the colour of another light would
      // show.
      rt::write32(cpu(), light(n) + 16, k.colour + n);
      put_f32(cpu(), light(n) + 0x40, l.x);
      put_f32(cpu(), light(n) + 0x44, l.y);
      // Far from the player's z of 0, so a distance that took z into account would come out very
      // different.
      put_f32(cpu(), light(n) + 0x48, 1.0e6f);
      rt::write32(cpu(), light(n) + 0x4C, l.has_position);
      rt::write32(cpu(), light(n) + 0x50, 1);
    }
    // The count bounds the list; entries of a longer earlier case can still follow it.
    rt::write32(cpu(), kGp + 0x168, u32(k.lights.size()));
    rt::write16(cpu(), kFollow + 8, 0x0022);
    // Matches no listed light's flags, so a copy over it can be seen.
    rt::write16(cpu(), kSpecular + 8, 0x1234);
    put_f32(cpu(), kPlayer, k.px);
    put_f32(cpu(), kPlayer + 4, k.py);
    put_f32(cpu(), kPlayer + 8, 0.0f);
    put_f32(cpu(), kDirInit, 0.0f);
    put_f32(cpu(), kDirInit + 4, k.dir_y);
    put_f32(cpu(), kDirInit + 8, 0.0f);
    // Only the count is reset. Older records stay in memory until new ones cover them.
    rt::write32(cpu(), kSeen, 0);
    lk::set_answer(cpu(), 1, k.fighter);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kUpdate, {kGObj});
  });
}

}  // namespace
}  // namespace stage_shrine_route_light_update_lockstep_test
}  // namespace korv::game::stage_shrine_route_light_update_lockstep_test
