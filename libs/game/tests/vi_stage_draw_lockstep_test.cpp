// The stage cut-scenes' layered render callbacks and the map objects' scale
// proc in lockstep against guest code written from their steps, in both
// floating-point modes: the draws' masks and stage layers call by call (each
// callee from several sites), erase colours with their high bits, a camera
// that cannot be made current; and the scale over rounding, tiny, huge and
// NaN values with every flag combination of the dirty test.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_vi_stage_draw_lockstep();

namespace korv::game::vi_stage_draw_lockstep {
namespace {

constexpr u32 k0601Render = 0x8031E710, kShrink = 0x8031E800, k0801Render = 0x8031ED70;
constexpr u32 kSetCurrent = 0x80368458, kDrawLinks = 0x80390ED0, kLayer = 0x800310A0, kDirtySub = 0x803732E8;
constexpr u32 kGObj = 0x80600000, kRoot = 0x80610000, kChild = 0x80620000, kCamera = 0x80630000;
// What the camera stand-in answers, and the logs the stand-ins keep (a
// count word, then one entry per call), compared between the two runs.
constexpr u32 kCurrentAnswer = 0x80640000, kDrawLog = 0x80650000, kLayerLog = 0x80660000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void append(rt::Cpu& c, u32 log, std::initializer_list<u32> words) {
  const u32 n = rt::read32(c, log);
  u32 at = log + 4 + 12 * n;
  for (const u32 w : words) {
    rt::write32(c, at, w);
    at += 4;
  }
  rt::write32(c, log, n + 1);
}

void set_current(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kCurrentAnswer); }
void draw_links(rt::Cpu& c) {
  const u32 g = c.regs.gpr[3];
  append(c, kDrawLog, {rt::read32(c, g + 0x20), rt::read32(c, g + 0x24), c.regs.gpr[4]});
}
void set_layer(rt::Cpu& c) { append(c, kLayerLog, {c.regs.gpr[3], 0, 0}); }
// Marks the matrix dirty, so that the next setter's test sees it.
void mark_dirty(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40); }
void nothing(rt::Cpu&) {}

struct StageDrawLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  StageDrawLockstep() {
    bench.load(guest_code_vi_stage_draw_lockstep());
    bench.register_unit("vantor/vi/vi0601");
    bench.register_unit("vantor/vi/vi0801");
    bench.register_port(kSetCurrent, set_current, rt::return_kind::r3);
    bench.register_port(kDrawLinks, draw_links, rt::return_kind::none);
    bench.register_port(kLayer, set_layer, rt::return_kind::none);
    for (const u32 callee : {0x80374A88u, 0x803676F8u, 0x80368608u})
      bench.register_port(callee, nothing, rt::return_kind::none);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(StageDrawLockstep, LayeredRenderCallbacks) {
  struct Case {
    const char* what;
    u32 fn, colour_at;
    u32 colour;
    u32 current;
    u64 mask_before;
  };
  const std::vector<Case> cases = {
      {"vi0601", k0601Render, 0x804D6FB4, 0x80FF7F01, 1, 0},
      {"vi0801", k0801Render, 0x804D6FBC, 0xFEDCBA98, 0x80000000, ~u64{0}},
      {"vi0601 not current", k0601Render, 0x804D6FB4, 0x11223344, 0, 0x123456789ABCDEF0},
      {"vi0801 not current", k0801Render, 0x804D6FBC, 0x11223344, 0, 0x123456789ABCDEF0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::write32(cpu(), kGObj + 0x28, kCamera);
    rt::write64(cpu(), kGObj + 0x20, c.mask_before);
    rt::write32(cpu(), c.colour_at, c.colour);
    rt::write32(cpu(), kCurrentAnswer, c.current);
    rt::write32(cpu(), kDrawLog, 0);
    rt::write32(cpu(), kLayerLog, 0);
    testing::expect_clean_check(bench, checked, c.what, c.fn, {kGObj, 0x5A});
    EXPECT_EQ(rt::read32(cpu(), kDrawLog), c.current ? 4u : 0u);
  });
}

TEST_F(StageDrawLockstep, MapObjectScale) {
  struct Case {
    const char* what;
    f32 x;
    u32 flags;
    bool dirty_marks;  // the dirty routine sets bit 0x40
  };
  const std::vector<Case> cases = {
      {"clean", 1.7777778f, 0, false},
      {"clean, marked by the first call", 1.7777778f, 0, true},
      {"dirty", -3.25f, 0x40, false},
      {"fixed matrix counts as clean", 0x1.fffffep-1f, 0x00800040, false},
      {"keeps its matrix", 2.5f, 0x02000000, false},
      {"tiny", 1.4e-45f, 0, false},
      {"denormal product", 1.0e-38f, 0x00800000, false},
      {"huge", 3.4e38f, 0, false},
      {"negative zero", -0.0f, 0, false},
      {"NaN", kNaN, 0, false},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    bench.register_port(kDirtySub, c.dirty_marks ? mark_dirty : nothing, rt::return_kind::none);
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kRoot + 0x10, kChild);
    rt::write32(cpu(), kChild + 0x14, c.flags);
    put(kChild + 0x2C, c.x);
    put(kChild + 0x30, 5.0f);
    put(kChild + 0x34, -6.0f);
    cpu().regs.fpr[31] = {-7.0, 9.0};
    testing::expect_clean_check(bench, checked, c.what, kShrink, {kGObj});
  });
}

}  // namespace
}  // namespace korv::game::vi_stage_draw_lockstep
