// The tivvery tree's per-frame process in lockstep against guest code written
// from its steps at its guest address, in both floating-point modes: the
// inactive frames, the idle poses and the mode cycle, the blow sequence step
// by step (the loop counts compared as singles, the wind areas of both
// sides, the fighters' side checks), and the apple drop's frame rule and
// the apple's position, with the many call sites of its callees.
#include <gtest/gtest.h>

#include <bit>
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

const korv::testing::GuestCode& guest_code_stage_tivvery_tree_lockstep();

namespace korv::game::stage_tivvery_tree_lockstep_test {
namespace stage_tivvery_tree_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kCompanion = 0x80A30000,
              kCompanionGround = 0x80A31000, kJoint = 0x80A40000;
constexpr u32 kRandfAnswers = 0x80B50000, kDirAnswer = 0x80B50010, kAreaLog = 0x80B60000;
// kParamGlobal holds the address of the parameter block, not the block itself. kKeep and
// kNotStarted are neighbouring bytes, so they must be written as bytes: a word written at kKeep
// would cover both.
constexpr u32 kParamGlobal = 0x804D6AA8, kKeep = 0x804D6AAC, kNotStarted = 0x804D6AAD;
constexpr u32 kTree = 0x80213C10;
constexpr u32 kMapObject = 1, kEnded = 2, kLooped = 3, kDraw = 4;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void randf_answer(rt::Cpu& c) {
  const u32 n = rt::read32(c, kRandfAnswers + 8);
  rt::write32(c, kRandfAnswers + 8, n + 1);
  lk::stand_in<0x80380528, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kRandfAnswers + 4 * (n % 2))));
  c.regs.fpr[1] = {x, x};
}
void opponents_answer(rt::Cpu& c) {
  lk::stand_in<0x800864A8, 2>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kDirAnswer)));
  c.regs.fpr[1] = {x, x};
}
// The wind area's last three floats beside the log's first four.
void wind_area(rt::Cpu& c) {
  const u32 n = rt::read32(c, kAreaLog);
  for (u32 i = 0; i < 3; ++i)
    rt::write32(c, kAreaLog + 4 + 12 * n + 4 * i, std::bit_cast<u32>(f32(c.regs.fpr[5 + i].ps0)));
  rt::write32(c, kAreaLog, n + 1);
  lk::stand_in<0x80011A50, 2, 0, 4>(c);
}

struct TivveryTreeLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TivveryTreeLockstep() {
    bench.load(guest_code_stage_tivvery_tree_lockstep());
    bench.register_unit("vantor/gr/grtivvery");
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kMapObject>, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, kEnded>, rk::r3);
    bench.register_port(0x801C84A4, lk::stand_in<0x801C84A4, 3, kLooped>, rk::r3);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    bench.register_port(0x80380528, randf_answer, rk::f1);
    bench.register_port(0x800864A8, opponents_answer, rk::f1);
    bench.register_port(0x800237A8, lk::stand_in<0x800237A8, 3>, rk::none);
    bench.register_port(0x80011A50, wind_area, rk::r3);
    bench.register_port(0x80030E44, lk::stand_in<0x80030E44, 2>, rk::none);
    bench.register_port(0x802EE200, lk::stand_in<0x802EE200, 2, 0, 2, false, 4>, rk::r3);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGObj + 0x28, kJoint);
    rt::write32(cpu(), kGround + 0x14, 0x87);
    rt::write32(cpu(), kCompanion + 0x2C, kCompanionGround);
    rt::write32(cpu(), kCompanionGround + 0x14, 0x44);
    put(kJoint + 0x38, -7.5f);
    put(kJoint + 0x3C, 12.0f);
    put(kJoint + 0x40, 0.25f);
    // The ten modes run 0, 1, 2, 3, 0, 1, 2, 3, 0, 1. A wrap after cycle 9 lands on mode 0, and
    // leaving cycle 2 leads to mode 3.
    for (u32 i = 0; i < 10; ++i) rt::write32(cpu(), 0x803E7734 + 4 * i, i % 4);
    for (u32 i = 0; i < 8; ++i) {
      rt::write32(cpu(), 0x803E775C + 4 * i, 100 + i);
      rt::write32(cpu(), 0x803E77B4 + 4 * i, 200 + i);
    }
    // Fourteen words are seven steps of two sides, indexed 2 * step + side: step 3 on side 1 is
    // 307 for the tree and 407 for the companion. Distinct numbers let a wrong table or index show
    // in the arguments.
    for (u32 i = 0; i < 14; ++i) {
      rt::write32(cpu(), 0x803E777C + 4 * i, 300 + i);
      rt::write32(cpu(), 0x803E77D4 + 4 * i, 400 + i);
    }
    // An idle length is 20 plus a draw from a range of 30, and the apple word is 2 plus a draw
    // from a range of 6 - 1 - 2 = 3. Apples are due at count 5 and then at intervals of 3.
    const std::pair<u32, u32> words[] = {{0x34, 20}, {0x38, 50}, {0x5C, 6}, {0x60, 2}, {0x64, 5}, {0x68, 3}};
    for (const auto& [off, v] : words) rt::write32(cpu(), kParams + off, v);
    const std::pair<u32, f32> floats[] = {{0x3C, 3.75f}, {0x40, 20.5f}, {0x44, 60.25f}, {0x48, -10.0f},
                                          {0x4C, 50.0f},  {0x50, 2.5f},  {0x54, 5.5f},   {0x58, 2.0f},
                                          {0x6C, 10.1f},  {0x70, 37.3f}, {0x74, 0.125f}, {0x78, -0.75f}};
    for (const auto& [off, v] : floats) put(kParams + off, v);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  // Zeroing both counts makes the first wind area land in row 0 and the first random draw take the
  // first answer, whatever the case before did.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    rt::write32(cpu(), kAreaLog, 0);
    rt::write32(cpu(), kRandfAnswers + 8, 0);
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

// One starting state with its callees' answers. The rows fill it by position, so a new field
// belongs at the end, with a default.
struct Frame {
  std::string what;
  u32 mode, step, counter, entry, side, cycle;
  u32 ended, looped, draw;
  f32 dir = 1.0f;
  u32 apples = 3, apple_side = 1;
  u8 keep = 0, not_started = 0;
};

TEST_F(TivveryTreeLockstep, PerFrameProcess) {
  // Step 2 compares with 2.5: at a loop, count 1 becomes 2 and stays, count 2 becomes 3 and moves
  // on. Step 4 compares with 5.5 and rechecks the side above 2.0, so count 3 becomes 4 and reaches
  // just the side check.
  const std::vector<Frame> cases = {
      {"kept layout", 0, 0, 0, 1, 0, 0, 0, 0, 0, 1.0f, 3, 1, 1, 0},
      {"blocks not started", 1, 4, 0, 0, 1, 0, 1, 1, 0, 1.0f, 3, 1, 0, 1},
      {"mode 3", 3, 0, 0, 1, 0, 0, 1, 1, 0},
      {"idle entry", 0, 0, 0, 1, 0, 0, 0, 0, 5},
      {"idle, no loop", 0, 2, 7, 0, 0, 0, 0, 0, 3},
      {"idle loop, a new pose", 0, 2, 7, 0, 0, 0, 0, 1, 6},
      {"idle loop, next mode", 0, 2, 1, 0, 0, 9, 0, 1, 6},
      {"blow entry, fighters right", 1, 4, 9, 1, 0, 1, 0, 0, 0, 1.0f},
      {"blow entry, fighters left", 1, 4, 9, 1, 1, 1, 0, 0, 0, -1.0f},
      {"blow entry, NaN answer", 1, 4, 9, 1, 1, 1, 0, 0, 0, kNaN},
      {"step 0 ended", 1, 0, 0, 0, 1, 1, 1, 0, 0},
      {"step 0 running", 1, 0, 0, 0, 1, 1, 0, 1, 0},
      {"step 1 ended", 1, 1, 0, 0, 0, 1, 1, 0, 0},
      {"step 2 loop below", 1, 2, 1, 0, 1, 1, 0, 1, 0},
      {"step 2 loop past", 1, 2, 2, 0, 0, 1, 0, 1, 0},
      {"step 2 past without a loop", 1, 2, 3, 0, 1, 1, 0, 0, 0},
      {"step 2 at 2^24", 1, 2, 16777216, 0, 1, 1, 0, 1, 0},
      {"step 3 ended, side 1", 1, 3, 0, 0, 1, 1, 1, 0, 0},
      {"step 3 ended, side 0", 1, 3, 0, 0, 0, 1, 1, 0, 0},
      {"step 4 without a loop", 1, 4, 9, 0, 1, 1, 0, 0, 0},
      {"step 4 blowing on", 1, 4, 0, 0, 1, 1, 0, 1, 0},
      {"step 4 past the blow count", 1, 4, 5, 0, 0, 1, 0, 1, 0},
      {"step 4 side unchanged", 1, 4, 3, 0, 1, 1, 0, 1, 0, 1.0f},
      {"step 4 side changed", 1, 4, 3, 0, 1, 1, 0, 1, 0, -1.0f},
      {"step 5 ended", 1, 5, 0, 0, 0, 1, 1, 0, 0},
      {"step 6 ended", 1, 6, 0, 0, 0, 9, 1, 0, 0},
      {"step 7", 1, 7, 0, 0, 0, 1, 1, 1, 0},
      {"apple entry", 2, 5, 9, 1, 0, 2, 0, 0, 1},
      {"apple frame", 2, 0, 5, 0, 0, 2, 0, 0, 0, 1.0f, 3, 1},
      {"apple frame, side 0", 2, 0, 8, 0, 0, 2, 0, 0, 0, 1.0f, 0, 0},
      {"between apples", 2, 0, 7, 0, 0, 2, 0, 0, 0},
      {"no apples left", 2, 0, 5, 0, 0, 2, 0, 0, 0, 1.0f, u32(-1), 1},
      {"shake again", 2, 0, 5, 0, 0, 2, 1, 0, 0},
      {"apples done", 2, 0, 5, 0, 0, 2, 1, 0, 0, 1.0f, u32(-1), 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Frame& k) {
    rt::write8(cpu(), kKeep, k.keep);
    rt::write8(cpu(), kNotStarted, k.not_started);
    // The wind word starts at 0x55 and the frame count at 41, so a cleared wind or a counted frame
    // is a visible change.
    const std::pair<u32, u32> words[] = {{0xC4, k.cycle}, {0xC8, k.mode},  {0xCC, k.step},       {0xD0, k.counter},
                                         {0xD4, k.entry}, {0xD8, k.side},  {0xDC, 0x55},         {0xE0, 41},
                                         {0xE4, k.apples}, {0xE8, k.apple_side}};
    for (const auto& [off, v] : words) rt::write32(cpu(), kGround + off, v);
    lk::set_answer(cpu(), kMapObject, kCompanion);
    lk::set_answer(cpu(), kEnded, k.ended);
    lk::set_answer(cpu(), kLooped, k.looped);
    lk::set_answer(cpu(), kDraw, k.draw);
    put(kDirAnswer, k.dir);
    put(kRandfAnswers, 0.123457f);
    put(kRandfAnswers + 4, 0.987654f);
    check(k.what, kTree, {kGObj});
  });
}

}  // namespace
}  // namespace stage_tivvery_tree_lockstep_test
}  // namespace korv::game::stage_tivvery_tree_lockstep_test
