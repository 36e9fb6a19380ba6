// The light chain and the scene's light and fog objects in lockstep against
// guest code written from their steps, in both floating-point modes: light
// lists with lights that load or not, with and without animations, the
// flag word given or not, and the scene with and without its fog.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs two light routines through the lockstep bench, one that walks a light list and one that
// sets up the scene, on guest memory written anew for each check. set_world lays out the list, the
// descriptions, the lights and their animations from a case, and the registered handlers answer
// the routines' outside calls from that same memory. Handlers that stand for object creation or
// linking write their arguments to a sink area, so the arguments become guest state too. The
// fixture sets the floating-point mode before the bench is made.
const korv::testing::GuestCode& guest_code_ty_toy_lights_lockstep();

namespace korv::game::ty_toy_lights_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kChain = 0x80306EEC, kSceneLights = 0x80307018;
constexpr u32 kRecord = 0x80B00000, kScene = 0x80B10000, kList = 0x80B20000, kFlag = 0x80B30000;
// Light description d: word d = the light it loads (0: none); light l keeps
// the animation at +0, the requested frame at +4, position +16, interest +28.
constexpr u32 kDesc = 0x80B40000, kLight = 0x80B50000, kAnim = 0x80B60000, kSink = 0x80B70000;

void load_desc(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3]); }
void add_anim(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], c.regs.gpr[4]); }
void req_anim(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 4, ppc::stfs_bits(c.regs.fpr[1].ps0)); }
void copy3(rt::Cpu& c, u32 to, u32 from) {
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, to + i, rt::read32(c, from + i));
}
void get_position(rt::Cpu& c) { copy3(c, c.regs.gpr[4], c.regs.gpr[3] + 16); }
void get_interest(rt::Cpu& c) {
  copy3(c, c.regs.gpr[4], c.regs.gpr[3] + 28);
  c.regs.gpr[3] = 1;
}
// Stand-ins keep no host state: both runs of a check see the same answers.
void gobj_create(rt::Cpu& c) {
  // The returned address carries the first argument in bits 8 to 11, which record_args reads back
  // to pick its slot: for 11 the packed word goes to kSink + 176 and the object is 0x80B80B00.
  rt::write32(c, kSink + 16 * c.regs.gpr[3], c.regs.gpr[3] << 16 | c.regs.gpr[4] << 8 | c.regs.gpr[5]);
  c.regs.gpr[3] = 0x80B80000 + 0x100 * c.regs.gpr[3];
}
// Slot is a byte offset into the sink. The offsets 0x400 and 0x600 keep the two ports that share
// this handler apart, below the fog copy at 0x800.
template <u32 Slot>
void record_args(rt::Cpu& c) {
  const u32 at = kSink + Slot + 16 * ((c.regs.gpr[3] >> 8) & 0xF);
  rt::write32(c, at, c.regs.gpr[3]);
  rt::write32(c, at + 4, c.regs.gpr[4]);
  rt::write32(c, at + 8, c.regs.gpr[5]);
  rt::write32(c, at + 12, c.regs.gpr[6]);
}
void public_address(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x80B90000 ? kList : 0; }
void fog(rt::Cpu& c) {
  copy3(c, kSink + 0x800, c.regs.gpr[3]);
  c.regs.gpr[3] = 0x80BA0000;
}
void nothing(rt::Cpu&) {}

struct Light {
  bool loads;
  u32 anim;  // 0: no animation list; 1: a list whose first word is 0; else the +8 word plus 2
};

struct Case {
  std::string name;
  std::vector<Light> lights;
  bool flag_word;
  u32 archive;  // the scene archive; 0x80B90000 has the light list
  u8 fog;
};

std::vector<Case> cases() {
  return {
      {"two lights, first animated", {{true, 7}, {true, 0}}, true, 0x80B90000, 0},
      {"no flag word", {{true, 7}, {true, 2}}, false, 0x80B90000, 0x80},
      {"an animation list without animation", {{true, 1}, {true, 0}, {true, 2}}, true, 0x80B90000, 1},
      {"a light that fails first", {{false, 7}, {true, 2}, {true, 0}}, true, 0x80B90000, 0},
      {"a light that fails in the middle", {{true, 0}, {false, 0}, {true, 9}, {true, 0}}, true, 0x80B90000, 0},
      {"eight lights", {{true, 3}, {true, 0}, {true, 1}, {true, 2}, {true, 5}, {true, 0}, {true, 4}, {true, 0}}, true,
       0x80B90000, 0xFF},
      {"no light list", {{true, 0}}, true, 0x80BB0000, 1},
  };
}

void set_world(rt::Cpu& c, const Case& k) {
  rt::write32(c, 0x804D6ED4, kRecord);
  rt::write32(c, 0x804D6ED8, kScene);
  rt::write32(c, kScene + 80, k.archive);
  rt::write8(c, 0x804D6E50, k.fog);
  rt::write8(c, 0x804D784A, 0x9A);
  rt::write8(c, 0x804D7848, 0x9B);
  rt::write32(c, 0x804DDCD8, std::bit_cast<u32>(2.5f));
  for (u32 i = 0; i < 20; i += 4) rt::write32(c, 0x803B8844 + i, 0x0F000000 + i);
  // Every word gets its own value, so one left unwritten stays recognizable. Eight lights use the
  // record up to its end: 12-byte positions from +28, 12-byte interests from +124 and one byte
  // each from +220 to +228.
  for (u32 i = 0; i < 228; i += 4) rt::write32(c, kRecord + i, 0xDEAD0000 + i);
  rt::write32(c, kFlag, 0x12345678);
  for (u32 i = 0; i < k.lights.size(); ++i) {
    const Light& l = k.lights[i];
    const u32 entry = kList + 0x100 + 16 * i;
    const u32 light = kLight + 0x100 * i;
    rt::write32(c, kList + 4 * i, entry);
    rt::write32(c, entry, kDesc + 4 * i);
    rt::write32(c, kDesc + 4 * i, l.loads ? light : 0);
    rt::write32(c, entry + 4, l.anim == 0 ? 0 : kAnim + 0x40 * i);
    rt::write32(c, kAnim + 0x40 * i, l.anim == 1 ? 0 : kAnim + 0x40 * i + 0x10);
    // The animation starts 0x10 into the list's block, so its +8 word is at 0x18. An anim of 7
    // stores 5 there, while 2 gives a real animation whose word is 0.
    rt::write32(c, kAnim + 0x40 * i + 0x18, l.anim >= 2 ? l.anim - 2 : 0);
    for (u32 w = 0; w < 3; ++w) {
      // Each component differs: light 2 has the position 2, 2.25, 2.5 and the interest -2, -2.5,
      // -3. Light 0 starts its interest at negative zero.
      rt::write32(c, light + 16 + 4 * w, std::bit_cast<u32>(f32(i) + 0.25f * f32(w)));
      rt::write32(c, light + 28 + 4 * w, std::bit_cast<u32>(-f32(i) - 0.5f * f32(w)));
    }
    // This is the link to the next light, filled so that a link the chain leaves alone differs
    // from one set to 0.
    rt::write32(c, light + 12, 0xBEEF0000 + i);
  }
  // The zero word ends the list. Without it, the one-light case that follows the eight-light case
  // would run on into the old pointers.
  rt::write32(c, kList + 4 * u32(k.lights.size()), 0);
  for (u32 n = 22; n <= 31; ++n) c.regs.gpr[n] = 0x22220000 + n;
}

class LightsLockstep : public ::testing::TestWithParam<u8> {
 protected:
  LightsLockstep() { ppc::set_fp_mode(GetParam()); }
  // The mode outlives the fixture, so it goes back to 0 for whatever test runs next.
  ~LightsLockstep() override { ppc::set_fp_mode(0); }
};

TEST_P(LightsLockstep, ChainAndSceneLights) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_lights_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x803672DC, load_desc, rk::r3);
  bench.register_port(0x803673D8, add_anim, rk::none);
  bench.register_port(0x803656F8, req_anim, rk::none);
  bench.register_port(0x80366D70, get_position, rk::none);
  bench.register_port(0x80366E38, get_interest, rk::r3);
  // The assert and report calls simply return, so a routine that asserts carries on to its end.
  bench.register_port(0x80388220, nothing, rk::none);
  bench.register_port(0x803456A8, nothing, rk::none);
  bench.register_port(0x80380358, public_address, rk::r3);
  bench.register_port(0x803901F0, gobj_create, rk::r3);
  bench.register_port(0x80390A70, record_args<0x400>, rk::none);
  bench.register_port(0x8039069C, record_args<0x600>, rk::none);
  bench.register_port(0x8037DC38, fog, rk::r3);
  rt::Cpu& c = bench.cpu();
  for (const Case& k : cases()) {
    set_world(c, k);
    // The chain takes the list address as an argument, so the case without a light list in its
    // archive still walks one light here. Only the scene's lookup finds nothing.
    testing::expect_clean_check(bench, checked, k.name, kChain, {kList, k.flag_word ? kFlag : 0});
    set_world(c, k);
    testing::expect_clean_check(bench, checked, k.name + " (scene)", kSceneLights, {});
  }
  EXPECT_EQ(checked[kChain], cases().size());
}

INSTANTIATE_TEST_SUITE_P(FpModes, LightsLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ty_toy_lights_lockstep_test
