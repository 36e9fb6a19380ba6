// The tivvery block grid's joins in lockstep against guest code written from
// their steps at their guest addresses: the four corner steps around removed
// cells over grids of resting and moving blocks (the edges and the fourth
// step's test of the block left of the cell), the join pass over landed and
// removed cells, and the touch callback.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_tivvery_joins_lockstep();

namespace korv::game::stage_tivvery_joins_lockstep_test {
namespace stage_tivvery_joins_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kBlocks = 0x80A40000;
constexpr u32 kRejoin = 0x802150C4, kJoinPass = 0x80216C20, kTouch = 0x80216DE4;

struct TivveryJoinsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TivveryJoinsLockstep() {
    bench.load(guest_code_stage_tivvery_joins_lockstep());
    bench.register_unit("vantor/gr/grtivvery");
    bench.register_port(0x800581DC, lk::stand_in<0x800581DC, 2>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGround + 0xCC, kBlocks);
    // The word before the array holds no resting block.
    rt::write32(cpu(), kBlocks - 32, 0x10000000);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
  // Cell states from a 30-character row-major picture ('.' 0, '1'..'3'),
  // flags byte from a second picture ('L' landed, 'R' removed, 'B' both).
  void set_grid(const std::string& states, const std::string& flags) {
    for (u32 i = 0; i < 30; ++i) {
      const u32 b = kBlocks + 32 * i;
      const u8 s = states[i] == '.' ? 0 : u8(states[i] - '0');
      rt::write8(cpu(), b, u8(s << 4 | (i & 0x0F)));
      const char k = flags[i];
      rt::write8(cpu(), b + 1, u8(0x81 | (k == 'L' || k == 'B' ? 0x04 : 0) | (k == 'R' || k == 'B' ? 0x02 : 0)));
      rt::write32(cpu(), b + 0x18, 0x200 + i);
    }
  }
};

TEST_F(TivveryJoinsLockstep, CornerSteps) {
  struct Case {
    std::string what, states;
    u32 col, row;
  };
  const std::vector<Case> cases = {
      {"all resting, middle", "333333333333333333333333333333", 2, 2},
      {"first partners moving", "33..3333.3333331333333..3333..", 2, 2},
      {"left block moving", "333333313333333333333333333333", 2, 2},
      {"corner 4's left-block test", "......3...3.3.3.....3.3..3....", 2, 2},
      {"row 0", "333333333333333333333333333333", 3, 0},
      {"row 4", "333333333333333333333333333333", 1, 4},
      {"column 0, the row below's last block", "...........3.......3..........", 0, 2},
      {"column 5", "333333333333333333333333333333", 5, 3},
      {"cell (0, 0)", ".3.....3......................", 0, 0},
      {"nothing resting", "121212121212121212121212121212", 2, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_grid(k.states, std::string(30, '.'));
    check(k.what, kRejoin, {kGObj, k.col, k.row});
  }
}

TEST_F(TivveryJoinsLockstep, JoinPass) {
  struct Case {
    std::string what, states, flags;
  };
  const std::vector<Case> cases = {
      {"one landed block", "333333333333333333333333333333", "..............L..............."},
      {"landed at the corners", "333333333333333333333333333333", "L....L...................L...L"},
      {"landed and removed", "3331..3.33..3...2.............", "..L...R.B.......L............."},
      {"only removals", "333333333333333333333333333333", "R.R.R.R.R.R.R.R.R.R.R.R.R.R.R."},
      {"nothing asked", "333333333333333333333333333333", ".............................."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_grid(k.states, k.flags);
    check(k.what, kJoinPass, {kGObj});
  }
}

TEST_F(TivveryJoinsLockstep, Touch) {
  set_grid("..3.1....2......3.............", std::string(30, '.'));
  for (const u32 i : {2u, 4u, 9u, 16u, 20u}) rt::write32(cpu(), kBlocks + 32 * i + 0x18, 0x77);
  check("several holders", kTouch, {kGround, 0x77});
  check("an empty holder only", kTouch, {kGround, 0x200 + 20});
  check("no holder", kTouch, {kGround, 0x80000077});
}

}  // namespace
}  // namespace stage_tivvery_joins_lockstep_test
}  // namespace korv::game::stage_tivvery_joins_lockstep_test
