// The query over several line kinds and its two fixed-mask entries in
// lockstep with their guest code, in both floating-point modes: masks of
// every shape, hits nearer, farther, tied, beyond the bound and NaN, a
// bounding check in force or not, outputs left out. The single-kind queries
// are stand-ins that log their arguments, the floor's stack word and their
// return address to guest memory and answer from a table in guest memory.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "rt/access.h"
#include "sub12_bench.h"
#include "sub19_walls_lockstep.h"

const korv::testing::GuestCode& guest_code_sub19_walls();

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpCheckMultiple = 0x80051EC8, mpCheckAllRemap = 0x800524DC, mpCheckAll = 0x80052508;
constexpr u32 didCheckBounding = 0x804D64B0, kAnswers = 0x806A0000, kOut = 0x80680000;
// In the order of the mask's columns: plain floor, ceiling, left wall, right
// wall, then the remapping four.
constexpr std::array<u32, 8> kQueries = {0x8004F008, 0x8004F8A4, 0x800501CC, 0x800509B8,
                                         0x8004F400, 0x8004FC2C, 0x8005057C, 0x80050D68};

// One query's answer: its r3 and the hit it writes to the buffers.
struct Answer {
  u32 result;
  f32 x, y;
};

struct Query {
  u32 mask;
  std::array<Answer, 4> answers;  // floor, ceiling, left wall, right wall
  std::array<bool, 4> outputs{true, true, true, true};
  u32 checked = 0;
  std::array<f32, 4> segment{1.5f, -2.0f, 3.0f, 4.0f};
};

void place(sub12::Bench& b, const Query& q) {
  b.wf(0x804D8018, 100.0f);  // the starting best, the bound
  b.wf(0x804D8050, 0.75f);   // the floor's height offset
  b.w32(didCheckBounding, q.checked);
  b.w32(kReturnLog, 0);
  b.callee(0x800588C8, 0, 0, [](rt::Cpu& c) {
    log_return(c);
    c.regs.gpr[3] = rt::read32(c, didCheckBounding);
  });
  b.callee(0x80058970, 0, 4, [](rt::Cpu& c) {
    log_return(c);
    rt::write32(c, didCheckBounding, 1);
  });
  b.callee(0x80058AA0, 0, 0, [](rt::Cpu& c) {
    log_return(c);
    rt::write32(c, didCheckBounding, 0);
  });
  for (u32 k = 0; k < 8; ++k) {
    const Answer& a = q.answers[k % 4];
    const u32 at = kAnswers + 0x40 * k;
    // Both columns answer alike but for the words that tell them apart.
    b.w32(at + 0, a.result);
    b.wf(at + 4, a.x);
    b.wf(at + 8, a.y);
    b.w32(at + 12, 0x3F000000 + k);
    b.w32(at + 16, 10 * k + 1);
    b.w32(at + 20, 0x100 + k);
    for (u32 w = 0; w < 3; ++w) b.w32(at + 24 + 4 * w, 0x40000000 + 0x10 * k + w);
    const bool floor = k % 4 == 0;
    b.callee(kQueries[k], floor ? 8 : 6, floor ? 5 : 4, [at, floor](rt::Cpu& c) {
      log_return(c);
      if (floor) rt::write32(c, kReturnLog + 0x100, rt::read32(c, c.regs.gpr[1] + 8));
      const u32 pos = c.regs.gpr[3], line = c.regs.gpr[4], flags = c.regs.gpr[5], normal = c.regs.gpr[6];
      for (u32 w = 0; w < 3; ++w) rt::write32(c, pos + 4 * w, rt::read32(c, at + 4 + 4 * w));
      rt::write32(c, line, rt::read32(c, at + 16));
      rt::write32(c, flags, rt::read32(c, at + 20));
      for (u32 w = 0; w < 3; ++w) rt::write32(c, normal + 4 * w, rt::read32(c, at + 24 + 4 * w));
      c.regs.gpr[3] = rt::read32(c, at);
    });
  }
  auto& r = b.cpu().regs;
  for (u32 k = 0; k < 4; ++k) {
    r.gpr[3 + k] = q.outputs[k] ? kOut + 0x20 * k : 0;
    for (u32 w = 0; w < 3; ++w) b.w32(kOut + 0x20 * k + 4 * w, 0xEEEEEEEE);
  }
  r.gpr[7] = q.mask;
  r.gpr[8] = 2;
  r.gpr[9] = 0xFFFFFFFF;
  r.gpr[10] = 0x5A5A5A5A;
  for (u32 k = 0; k < 4; ++k) b.f(1 + k, q.segment[k]);
}

std::unique_ptr<sub12::Bench> make_bench() {
  return std::make_unique<sub12::Bench>(guest_code_sub19_walls(), std::vector<std::string_view>{"vantor/mp/mplib"});
}

TEST(MultipleQueryLockstep, MasksAndRankings) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // From (1.5, -2): (3.5, -2) is at 4, (1.5, 1) at 9, (11.5, -2) at 100.
  const Answer miss{0, 0, 0}, at4{1, 3.5f, -2}, at9{1, 1.5f, 1}, at100{1, 11.5f, -2}, at_nan{1, nan, 0};
  struct Case {
    const char* name;
    Query q;
  };
  const Case cases[] = {
      {"all four, the nearest last", {0x0F, {at100, at9, miss, at4}}},
      {"all four remapped", {0x1F, {at9, at4, at100, at4}}},
      {"a tie keeps the earlier kind", {0x0F, {miss, at4, at4, at9}}},
      {"the floor is taken unranked, then beaten", {0x0F, {at100, miss, at9, miss}}},
      {"the floor alone at the bound: nothing", {0x01, {at100, at4, at4, at4}}},
      {"a NaN floor blocks the rest", {0x0F, {at_nan, at4, at4, at4}}},
      {"a NaN ceiling is passed over", {0x1F, {miss, at_nan, at9, miss}}},
      {"wall bits swapped: 0x4 asks the left wall", {0x04, {at4, at4, at9, at4}}},
      {"0x8 asks the right wall", {0x18, {at4, at4, at4, at9}}},
      {"no kind", {0x10, {at4, at4, at4, at4}}},
      {"nothing at all", {0x00, {at4, at4, at4, at4}}},
      {"higher bits ignored", {0xFFFFFFE2, {at4, at9, at4, at4}}},
      {"a check in force", {0x0F, {at9, miss, at4, miss}, {true, true, true, true}, 1}},
      {"outputs left out", {0x0F, {at9, miss, at4, miss}, {false, true, false, true}}},
      {"no outputs", {0x1F, {at9, miss, at4, miss}, {false, false, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(make_bench, mpCheckMultiple, [&](sub12::Bench& b) { place(b, c.q); });
  }
}

TEST(MultipleQueryLockstep, GeneratedHits) {
  for (u32 seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    const auto pick = [&](u32 n) { return u32(rng() % n); };
    Query q;
    q.mask = pick(32);
    for (Answer& a : q.answers) a = {pick(3) != 0, f32(i32(pick(33)) - 16) * 0.75f, f32(i32(pick(33)) - 16) * 0.625f};
    for (bool& o : q.outputs) o = pick(4) != 0;
    q.checked = pick(4) == 0;
    for (f32& v : q.segment) v = f32(i32(pick(17)) - 8) * 0.5f;
    sub12::check_both_modes(make_bench, mpCheckMultiple, [&](sub12::Bench& b) { place(b, q); });
  }
}

TEST(MultipleQueryLockstep, FixedMaskEntries) {
  const Answer at4{1, 3.5f, -2}, at9{1, 1.5f, 1};
  for (u32 entry : {mpCheckAll, mpCheckAllRemap}) {
    SCOPED_TRACE(entry == mpCheckAll ? "plain" : "remapped");
    const Query q{0, {at9, at4, at9, at4}};
    sub12::check_both_modes(make_bench, entry, [&](sub12::Bench& b) {
      place(b, q);
      auto& r = b.cpu().regs;  // the entries take the joints in r7 and r8
      r.gpr[7] = 1;
      r.gpr[8] = 0xFFFFFFFF;
      r.gpr[9] = 0x77777777;
    });
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
