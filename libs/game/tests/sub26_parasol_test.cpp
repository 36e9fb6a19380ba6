// The parasol status of the fighter common unit on the port fixture: the two
// parasol kinds and their motion ids, the second kind query for a kind-13
// parasol outside its range, and no query at all without a held item.
#include <gtest/gtest.h>

#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub26_tests {
namespace {

constexpr u32 ftGetParasolStatus = 0x8007E994;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 itGetMotionId = 0x8026B7A4;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kItem = 0x80560000;

TEST(Sub26Parasol, StatusFromTheHeldParasolsMotion) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftcommon");
  f.set_u32(kGObj + 0x2C, kFighter);
  engine_smoke::plant_bl_calls(f, ftGetParasolStatus, {itGetKind, itGetMotionId, itGetKind, itGetMotionId});
  u32 kind = 0, motion = 0;
  f.stub(itGetKind, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = kind; });
  f.stub(itGetMotionId, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = motion; });
  struct Case {
    u32 item, kind, motion;
    u32 status;
    std::vector<u32> calls;  // return addresses as offsets into the function
  };
  const u32 none = 0xFFFFFFFF;
  const std::vector<u32> kind13 = {4, 8};
  const std::vector<u32> kind103 = {4, 12, 16};
  const std::vector<u32> kind13_out = {4, 8, 12};
  const Case cases[] = {
      {0, 0, 0, none, {}},
      {kItem, 13, 4, 6, kind13},       {kItem, 13, 5, 4, kind13},          {kItem, 13, 6, 5, kind13},
      {kItem, 13, 7, 0, kind13},       {kItem, 13, 8, 1, kind13},          {kItem, 13, 9, 2, kind13},
      {kItem, 13, 10, 3, kind13},      {kItem, 13, 3, none, kind13_out},   {kItem, 13, 11, none, kind13_out},
      {kItem, 13, none, none, kind13_out},
      {kItem, 103, 0, 6, kind103},     {kItem, 103, 1, 4, kind103},        {kItem, 103, 2, 6, kind103},
      {kItem, 103, 3, none, kind103},  {kItem, 103, none, none, kind103},  {kItem, 12, 4, none, {4, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("item {:#x} kind {} motion {}", c.item, c.kind, int(c.motion)));
    f.set_u32(kFighter + 0x1974, c.item);
    kind = c.kind;
    motion = c.motion;
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(ftGetParasolStatus);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.status);
    ASSERT_EQ(f.calls().size(), before + c.calls.size());
    for (size_t i = 0; i < c.calls.size(); ++i) {
      EXPECT_EQ(f.calls()[before + i].arg(3), kItem);
      EXPECT_EQ(f.calls()[before + i].lr, ftGetParasolStatus + c.calls[i]);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
