// Return addresses of the wall candidate detection on the port fixture (in
// lockstep the port's callees do not see them): every query returns to the
// block after its call site, the plain or the remapped one, and every join
// test of a candidate-add step to its step's block at +0x24.
#include <gtest/gtest.h>

#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {
namespace {

using testing::PortFixture;

constexpr u32 kRecord = 0x80400000;
constexpr u32 kLinesConnected = 0x80054F68;

struct Side {
  const char* name;
  u32 fn, plain, remap, edge;
  u32 plain_ret[7], remap_ret[3], add[7];
};
const Side kSides[] = {
    {"left",
     0x80045B74,
     0x800501CC,
     0x8005057C,
     0x800515A0,
     {0x80045C48, 0x80045D4C, 0x80045E44, 0x80045F04, 0x80045FDC, 0x8004609C, 0x80046164},
     {0x80045C20, 0x80045D2C, 0x80045E24},
     {0x80045C50, 0x80045D54, 0x80045E4C, 0x80045F0C, 0x80045FE4, 0x800460A4, 0x8004616C}},
    {"right",
     0x80044E10,
     0x800509B8,
     0x80050D68,
     0x800511A4,
     {0x80044EE4, 0x80044FE4, 0x800450D8, 0x80045194, 0x80045268, 0x80045324, 0x800453E8},
     {0x80044EBC, 0x80044FC4, 0x800450B8},
     {0x80044EEC, 0x80044FEC, 0x800450E0, 0x8004519C, 0x80045270, 0x8004532C, 0x800453F0}},
};

TEST(Sub21LockWallReturn, EveryCallReturnsToTheNextBlock) {
  for (const Side& s : kSides) {
    for (const bool moved : {false, true}) {
      SCOPED_TRACE(fmt::format("{} side, stage moved {}", s.name, moved));
      PortFixture f;
      f.register_unit("vantor/mp/mpcoll");
      f.set_u32(kRecord + 0x38, 5);
      f.set_u32(0x804D64AC, moved ? 6 : 5);
      f.set_u32(0x804D649C, 0);
      u32 next_line = 0x31;
      // Each query meets a new line: segment queries through r4, edge moves through r3.
      f.stub(s.plain, [&](rt::Cpu& cpu) {
        rt::write32(cpu, cpu.regs.gpr[4], next_line++);
        cpu.regs.gpr[3] = 1;
      });
      f.stub(s.remap, [&](rt::Cpu& cpu) {
        rt::write32(cpu, cpu.regs.gpr[4], next_line++);
        cpu.regs.gpr[3] = 1;
      });
      f.stub(s.edge, [&](rt::Cpu& cpu) {
        rt::write32(cpu, cpu.regs.gpr[3], next_line++);
        cpu.regs.gpr[3] = 1;
      });
      f.stub(kLinesConnected, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
      f.cpu().regs.gpr[3] = kRecord;
      f.call(s.fn);
      std::vector<u32> expected;
      for (u32 t = 0; t < 7; ++t) {
        expected.push_back(moved && t < 3 ? s.remap_ret[t] : s.plain_ret[t]);
        for (u32 entry = 0; entry < t; ++entry) expected.push_back(s.add[t] + 0x24);
      }
      std::vector<u32> lrs;
      for (const auto& call : f.calls()) lrs.push_back(call.lr);
      EXPECT_EQ(lrs, expected);
      EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub21_tests
