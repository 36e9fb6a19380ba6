// The tivvery block driver in lockstep against guest code written from its
// steps at its guest address: the timer's frame, the column weights from the
// parameter words' low bytes, the stack groups and their draws from their
// own sites, the new block's row and variety, the timer's redraw in either
// order, the blocks' frames, and the removal scan starting over after each
// removal.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_tivvery_driver_lockstep();

namespace korv::game::stage_tivvery_driver_lockstep_test {
namespace stage_tivvery_driver_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kBlocks = 0x80A40000;
constexpr u32 kParamGlobal = 0x804D6AA8, kDriver = 0x802166C4;
constexpr u32 kDraw = 1;

// The compaction of the test asks for one more removal the first time.
void compaction(rt::Cpu& c) {
  const u32 once = rt::read32(c, 0x80B50000);
  if (once != 0) {
    rt::write8(c, once, u8(rt::read8(c, once) | 0x10));
    rt::write32(c, 0x80B50000, 0);
  }
  const u32 g = c.regs.gpr[3];
  lk::stand_in<0x80215D54, 3>(c);
  c.regs.gpr[3] = g;
}

struct TivveryDriverLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TivveryDriverLockstep() {
    bench.load(guest_code_stage_tivvery_driver_lockstep());
    bench.register_unit("vantor/gr/grtivvery");
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    bench.register_port(0x80215358, lk::stand_in<0x80215358, 5>, rk::none);
    bench.register_port(0x80215ED8, lk::stand_in<0x80215ED8, 3>, rk::none);
    bench.register_port(0x801C4A08, lk::stand_in<0x801C4A08, 1>, rk::none);
    bench.register_port(0x801C8CDC, lk::stand_in<0x801C8CDC, 1>, rk::none);
    bench.register_port(0x80371D00, lk::stand_in<0x80371D00, 2>, rk::none);
    bench.register_port(0x80215D54, compaction, rk::r3);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0xCC, kBlocks);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(TivveryDriverLockstep, DriverFrames) {
  struct Case {
    std::string what;
    u32 timer;
    std::vector<int> tops;     // highest occupied row per column, -1 for none
    std::vector<u32> weights;  // the words at +0x08 .. +0x1C
    u32 chance, draw;
    i32 a, b;
    std::vector<u32> removals;  // cells asking for removal
    u32 extra;                  // a cell the first compaction asks to remove, 30 for none
  };
  const std::vector<u32> plain = {0xAB000001, 0x00000102, 0x12345603, 0xFFFFFF04, 0x00000005, 0x77777706};
  const std::vector<u32> full4 = {0, 2, 3, 4, 5, 6};
  const std::vector<Case> cases = {
      {"timer running", 5, {-1, -1, -1, -1, -1, -1}, plain, 4, 0, 30, 10, {}, 30},
      {"timer at zero", 0, {-1, -1, -1, -1, -1, -1}, plain, 4, 0, 30, 10, {}, 30},
      {"spawn, all six", u32(-1), {4, 3, 2, 1, 0, -1}, plain, 4, 13, 30, 10, {}, 30},
      {"spawn, right only", u32(-1), {4, 3, 2, 1, 0, -1}, full4, 0, 9, 10, 30, {}, 30},
      {"spawn, left only", 0x80000000, {-1, 0, 1, 2, 3, 4}, full4, 1, 9, 12, 12, {}, 30},
      {"both stacks full", u32(-1), {4, -1, -1, -1, -1, 4}, full4, 4, 3, -4, 6, {}, 30},
      {"heavy weights", u32(-1), {4, 3, 2, 1, 0, -1}, {0xC8, 0xC8, 0xC8, 0xC8, 0xC8, 0xFF}, 4, 250, 6, -4, {}, 30},
      {"row 4 alone", u32(-1), {-1, -1, -1, -1, -1, -1}, plain, 4, 14, 1, 2, {}, 30},
      {"two removals and one more", 7, {2, 2, 2, 2, 2, 2}, plain, 4, 0, 1, 2, {10, 3}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (u32 i = 0; i < 960; i += 4) rt::write32(cpu(), kBlocks + i, 0);
    for (u32 c = 0; c < 6; ++c)
      for (int r = 0; r <= k.tops[c]; ++r) rt::write8(cpu(), kBlocks + 192 * u32(r) + 32 * c, 0x31);
    if (k.what == "row 4 alone") rt::write8(cpu(), kBlocks + 192 * 4 + 32 * 2, 0x21);
    for (u32 i = 0; i < 6; ++i) rt::write32(cpu(), kParams + 0x08 + 4 * i, k.weights[i]);
    rt::write32(cpu(), kParams + 0x20, k.chance);
    rt::write32(cpu(), kParams + 0x00, u32(k.a));
    rt::write32(cpu(), kParams + 0x04, u32(k.b));
    for (const u32 cell : k.removals) {
      rt::write8(cpu(), kBlocks + 32 * cell + 1, 0xFD);
      for (u32 off = 0x0C; off <= 0x14; off += 4) rt::write32(cpu(), kBlocks + 32 * cell + off, 0x80A50000 + 0x100 * cell + off);
    }
    rt::write32(cpu(), 0x80B50000, k.extra < 30 ? kBlocks + 32 * k.extra + 1 : 0);
    rt::write32(cpu(), kGround + 0xD0, k.timer);
    lk::set_answer(cpu(), kDraw, k.draw);
    check(k.what, kDriver, {kGObj});
  }
}

}  // namespace
}  // namespace stage_tivvery_driver_lockstep_test
}  // namespace korv::game::stage_tivvery_driver_lockstep_test
