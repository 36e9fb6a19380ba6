// The joint-chain solver in lockstep with its guest code, in both
// floating-point modes, for chains that end at the first solved record: the
// early exits, the skipped records, the parent's matrix (none, stale, up to
// date, user-defined) and the last record's position from the matrix chain.
// The stand-ins also log their return addresses, so a wrong one shows.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "rt/access.h"
#include "sub12_bench.h"
#include "sub16_fixture.h"
#include "sub16_joint_stand_ins.h"

const korv::testing::GuestCode& guest_code_sub16_chain_solver();

namespace korv::game::sub16_tests {
namespace {

constexpr u32 lb_8001044C = 0x8001044C;
constexpr u32 kFreeze = 0x804D63B8, kChain = 0x80610000, kRecords = 0x80620000, kJoints = 0x80640000;
constexpr u32 kReturns = 0x80710000;  // count, then the return address of each stand-in call

namespace callee {
constexpr u32 PSMTXIdentity = 0x803421A4, PSMTXCopy = 0x803421D0, PSMTXConcat = 0x80342204;
constexpr u32 PSMTXTrans = 0x80342634, PSMTXScale = 0x80342668, lbVector_CreateEulerMatrix = 0x8000E530;
}  // namespace callee

f32 rf(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void wf(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void log_return(rt::Cpu& c) {
  const u32 n = rt::read32(c, kReturns);
  rt::write32(c, kReturns, n + 1);
  rt::write32(c, kReturns + 4 + 4 * n, c.regs.lr);
}

// m = rows of (a, b, c, t) from twelve host values.
void write_matrix(rt::Cpu& c, u32 m, const f32 (&v)[12]) {
  for (u32 i = 0; i < 12; ++i) wf(c, m + 4 * i, v[i]);
}

void concat(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
  f32 out[12];
  for (u32 r = 0; r < 3; ++r)
    for (u32 k = 0; k < 4; ++k) {
      f64 s = k == 3 ? rf(c, a + 16 * r + 12) : 0.0;
      for (u32 i = 0; i < 3; ++i) s += f64(rf(c, a + 16 * r + 4 * i)) * rf(c, b + 16 * i + 4 * k);
      out[4 * r + k] = f32(s);
    }
  write_matrix(c, o, out);
}

std::unique_ptr<sub12::Bench> make_bench() {
  auto b = std::make_unique<sub12::Bench>(guest_code_sub16_chain_solver(),
                                          std::vector<std::string_view>{"vantor/lb/lb_00F9"});
  add_joint_stand_ins(*b);
  const auto logged = [](sub12::Bench::Effect effect) {
    return [effect](rt::Cpu& c) {
      log_return(c);
      if (effect) effect(c);
    };
  };
  b->callee(guest::TUL_JObjSetMtxDirtySub, 1, 0, logged([](rt::Cpu& c) {
              rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40);
            }));
  b->callee(guest::TUL_JObjSetupMatrixSub, 1, 0, logged([](rt::Cpu& c) {
              const u32 j = c.regs.gpr[3];
              rt::write32(c, j + 0x14, rt::read32(c, j + 0x14) & ~0x40u);
              write_matrix(c, j + 0x44, {0.0f, -1.0f, 0.0f, 5.5f, 1.0f, 0.0f, 0.0f, -2.25f, 0.0f, 0.0f, 2.0f, 0.125f});
            }));
  b->callee(callee::PSMTXIdentity, 1, 0, logged([](rt::Cpu& c) {
              write_matrix(c, c.regs.gpr[3], {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
            }));
  b->callee(callee::PSMTXCopy, 2, 0, logged([](rt::Cpu& c) {
              for (u32 i = 0; i < 48; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, c.regs.gpr[3] + i));
            }));
  b->callee(callee::PSMTXConcat, 3, 0, logged(concat));
  b->callee(callee::PSMTXTrans, 1, 3, logged([](rt::Cpu& c) {
              const f32 x = f32(c.regs.fpr[1].ps0), y = f32(c.regs.fpr[2].ps0), z = f32(c.regs.fpr[3].ps0);
              write_matrix(c, c.regs.gpr[3], {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z});
            }));
  b->callee(callee::PSMTXScale, 1, 3, logged([](rt::Cpu& c) {
              const f32 x = f32(c.regs.fpr[1].ps0), y = f32(c.regs.fpr[2].ps0), z = f32(c.regs.fpr[3].ps0);
              write_matrix(c, c.regs.gpr[3], {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0});
            }));
  // Not a true rotation: a fixed function of the three angles is enough.
  b->callee(callee::lbVector_CreateEulerMatrix, 2, 0, logged([](rt::Cpu& c) {
              const u32 e = c.regs.gpr[4];
              const f32 x = rf(c, e), y = rf(c, e + 4), z = rf(c, e + 8);
              write_matrix(c, c.regs.gpr[3], {1, x, 0, 0, y, 1, 0, 0, 0, z, 1, 0});
            }));
  return b;
}

struct Case {
  const char* name;
  u8 freeze = 0;
  bool no_chain = false;
  u32 records = 1;  // 0: chain.first is 0
  i32 skip = 0;
  bool parent = false;
  u32 parent_flags = 0;
  std::vector<u32> returns;  // the stand-ins' return addresses, in order
};

const std::vector<u32> kLastRecord{0x80011548, 0x80011558, 0x80011564, 0x80011574, 0x80011588, 0x80011598};

std::vector<u32> with_last(std::vector<u32> head) {
  head.insert(head.end(), kLastRecord.begin(), kLastRecord.end());
  return head;
}

void set_up(sub12::Bench& b, const Case& c) {
  b.w8(kFreeze, c.freeze);
  // Unusual constants, so that one built into the port shows.
  const u32 k = 0x804D7BA0;
  b.wf(k + 0x04, 0.0625f);
  b.wd(k + 0x08, 0.4375);
  b.wd(k + 0x10, 2.75);
  b.wd(k + 0x18, 1.125);
  b.wd(k + 0x38, 0.015625);
  b.wd(k + 0x48, 0.3);
  b.wf(k + 0x54, 0.01f);
  b.wf(k + 0x58, -0.01f);
  b.wf(k + 0x5C, 0.96875f);
  const u32 n = c.records;
  b.w32(kChain, n ? kRecords : 0);
  b.wf(kChain + 8, 0.5f);
  for (u32 i = 0; i < n; ++i) {
    const u32 rec = kRecords + 152 * i, j = kJoints + 0xC0 * i;
    b.w32(rec, j);
    b.w32(rec + 144, i + 1 < n ? rec + 152 : 0);
    b.vec(rec + 44, 9.0f, 9.0f, 9.0f);  // last frame's position, overwritten
    b.w32(j + 0x10, i + 1 < n ? j + 0xC0 : 0);
    b.w32(j + 0x0C, i ? j - 0xC0 : 0);
    b.vec(j + 0x1C, 0.25f * f32(i), -0.5f, 0.1f);
    b.vec(j + 0x2C, 1.5f, 0.75f, 1.0f + 1.0f / 3.0f);
    b.vec(j + 0x38, 1.0f + f32(i), 0.3f, -2.7f);
  }
  // The first joint's parent: a joint of its own outside the chain.
  const u32 first_joint = kJoints + 0xC0 * u32(std::max(c.skip, 0));
  if (n && c.parent) {
    const u32 p = kJoints - 0x100;
    b.w32(first_joint + 0x0C, p);
    b.w32(p + 0x14, c.parent_flags);
    write_matrix(b.cpu(), p + 0x44, {0.5f, 0, 0, -1.0f, 0, 0.5f, 0, 3.0f, 0, 0, 0.5f, 0.7f});
  } else if (n) {
    b.w32(first_joint + 0x0C, 0);
  }
  rt::Cpu& cpu = b.cpu();
  cpu.regs.gpr[3] = c.no_chain ? 0 : kChain;
  cpu.regs.gpr[4] = 0x80660000;
  cpu.regs.gpr[5] = 2;
  cpu.regs.gpr[6] = 1;
  cpu.regs.gpr[7] = u32(c.skip);
  cpu.regs.gpr[8] = 0;
  cpu.regs.gpr[9] = 1;
  b.f(1, -0.5);
  // What the caller left in the saved registers comes back.
  for (u32 r = 18; r < 32; ++r) cpu.regs.gpr[r] = 0x1000 * r + 7;
  for (u32 r = 20; r < 32; ++r) b.f(r, 1.0 / f64(r));
}

TEST(ChainSolverLockstep, ExitsSkipsParentsAndTheLastRecordMatchTheGuestCode) {
  const u32 identity = 0x80010610, copy = 0x80010604, dirty = 0x800105B0, setup = 0x800105F8;
  const Case cases[] = {
      {.name = "frozen", .freeze = 1, .parent = true, .returns = {}},
      {.name = "no chain", .no_chain = true, .returns = {}},
      {.name = "no first record", .records = 0, .returns = {}},
      {.name = "skip 256", .records = 300, .skip = 256, .returns = {}},
      {.name = "one record without parent", .returns = with_last({identity})},
      {.name = "skip 255 reaches the last of 256", .records = 256, .skip = 255, .returns = with_last({identity})},
      {.name = "negative skip", .skip = -3, .returns = with_last({identity})},
      {.name = "an up-to-date parent",
       .records = 3,
       .skip = 2,
       .parent = true,
       .returns = with_last({dirty, setup, copy})},
      {.name = "a stale parent", .parent = true, .parent_flags = 0x40, .returns = with_last({setup, copy})},
      {.name = "a parent with its own matrix",
       .records = 2,
       .skip = 1,
       .parent = true,
       .parent_flags = 0x800040,
       .returns = with_last({dirty, copy})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(
        make_bench, lb_8001044C, [&](sub12::Bench& b) { set_up(b, c); },
        [&](sub12::Bench& b) {
          std::vector<u32> returns;
          for (u32 i = 0; i < b.r32(kReturns); ++i) returns.push_back(b.r32(kReturns + 4 + 4 * i));
          EXPECT_EQ(returns, c.returns);
          if (!c.returns.empty()) {
            const u32 last = kRecords + 152 * u32(std::max(c.skip, 0));
            EXPECT_NE(b.rf(last + 44), 9.0f) << "the last record's position is rewritten";
          }
        });
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
