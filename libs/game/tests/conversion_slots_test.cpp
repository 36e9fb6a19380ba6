// The conversion temporaries found in a function's guest code: the
// integer-to-float idiom's two words land in the slot the code uses, in the
// code's order, and nothing is written when the code holds no such site.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::conversion_slots_test {
namespace {

constexpr u32 kDrawImage = 0x8001271C, kGetWidth = 0x8033EE00, kGetHeight = 0x8033EE10, kBegin = 0x8033D0DC;
constexpr u32 kFrame = 144;

u32 stw(u32 rs, u32 d) { return (36u << 26) | (rs << 21) | (1u << 16) | d; }
u32 lfd(u32 frd, u32 d) { return (50u << 26) | (frd << 21) | (1u << 16) | d; }

void set_up(testing::PortFixture& f) {
  f.register_unit("vantor/lb/lbspdisplay");
  f.stub(kGetWidth, [](rt::Cpu& c) { c.regs.gpr[3] = 0x10080; });  // 128 in the low halfword
  f.stub(kGetHeight, [](rt::Cpu& c) { c.regs.gpr[3] = 64; });
  f.stub(kBegin);
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = 0x80500000;
  for (u32 n = 1; n <= 6; ++n) cpu.regs.fpr[n].ps0 = 1.0;
}

TEST(ConversionSlots, EachConversionUsesItsSiteInCodeOrder) {
  testing::PortFixture f;
  set_up(f);
  // Width: low word first at 0x14/0x10; height: high word first at 0x18/0x1C.
  u32 at = kDrawImage + 0x20;
  for (const u32 word : {stw(0, 0x14), stw(4, 0x10), lfd(0, 0x10), stw(4, 0x18), stw(0, 0x1C), lfd(1, 0x18)}) {
    f.set_u32(at, word);
    at += 4;
  }
  const u32 sp = testing::kStackTop - kFrame;
  const mem::WriteLog log = f.call(kDrawImage);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(rt::read32(cpu, sp + 0x10), 0x43300000u);
  EXPECT_EQ(rt::read32(cpu, sp + 0x14), 128u);
  EXPECT_EQ(rt::read32(cpu, sp + 0x18), 0x43300000u);
  EXPECT_EQ(rt::read32(cpu, sp + 0x1C), 64u);
  const std::vector<std::string> stores = testing::store_texts(log);
  const auto index_of = [&](u32 addr) {
    for (u32 i = 0; i < stores.size(); ++i)
      if (stores[i].rfind(fmt::format("{:08X}:", addr), 0) == 0) return i;
    return u32(stores.size());
  };
  EXPECT_LT(index_of(sp + 0x14), index_of(sp + 0x10));
  EXPECT_LT(index_of(sp + 0x18), index_of(sp + 0x1C));
}

TEST(ConversionSlots, NoSiteInTheCodeWritesNoTemporary) {
  testing::PortFixture f;
  set_up(f);
  const u32 sp = testing::kStackTop - kFrame;
  f.set_u32(sp + 0x10, 0xDEADBEEF);
  f.call(kDrawImage);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 0x10), 0xDEADBEEFu);
}

}  // namespace
}  // namespace korv::game::conversion_slots_test
