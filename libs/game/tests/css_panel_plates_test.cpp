// The panel plates of a port on the port fixture: posed at the frame the
// character pick hands over and shown or hidden, per layout (the record
// plates and the record panel of the one-panel screen, the second panel's
// joints, the two plates of each port on four panels).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::css_panel_plates {
namespace {

namespace at {
constexpr u32 plates = 0x8025D5AC;
constexpr u32 find_joint = 0x80011E24, foreach_anim = 0x80364C08, anim_all = 0x80370928, set_flags = 0x80371D00,
              clear_flags = 0x80371F00, record_panel = 0x8025C020;
}  // namespace at

constexpr u32 kMenuRoot = 0x80B00000, kSecondRoot = 0x80C00000;
constexpr u32 kPortState = 0x803F0DFC, kData2 = 0x803F0EEC;
constexpr u32 kReq = 0x8036410C, kStop = 0x8036414C;
constexpr u32 kFrame = 144;

struct CssPanelPlates : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    stub_and_plant_copies(f, at::plates,
                          {{at::find_joint, 16}, {at::foreach_anim, 32}, {at::anim_all, 16}, {at::set_flags, 8},
                           {at::clear_flags, 8}, {at::record_panel, 1}});
    f.stub(at::find_joint, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + 0x100 * (c.regs.gpr[5] & 0xFF));
    });
    f.set_u32(0x804D6CC0, kMenuRoot);
    f.set_u32(0x804D6CC4, kSecondRoot);
    for (u32 p = 0; p < 4; ++p) {
      f.set_u8(kPortState + 36 * p + 0x00, 20 + p);
      f.set_u8(kPortState + 36 * p + 0x01, 30 + p);
    }
    for (u32 i = 0; i < 5; ++i) f.set_u8(kData2 + i, 50 + i);
  }
  // "root:index@slot req F / show / hide" in call order
  std::string run(u32 port, u32 frame, u32 hide) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = port;
    f.cpu().regs.gpr[4] = frame;
    f.cpu().regs.gpr[5] = hide;
    f.call(at::plates);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    std::string out;
    u32 looked = 0;
    for (const auto& c : f.calls()) {
      if (c.target == at::find_joint) {
        EXPECT_EQ(c.arg(6), 0xFFFFFFFFu);
        looked = c.arg(3) + 0x100 * c.arg(5);
        out += fmt::format("{}{}@{} ", c.arg(3) == kMenuRoot ? "m" : "s", c.arg(5),
                           c.arg(4) - (testing::kStackTop - kFrame));
      } else if (c.target == at::foreach_anim) {
        EXPECT_EQ(c.arg(3), looked);
        EXPECT_EQ(c.arg(5), 0x400u);
        if (c.arg(6) == kReq) out += fmt::format("{} ", c.farg(1));
        else EXPECT_EQ(c.arg(6), kStop);
      } else if (c.target == at::set_flags || c.target == at::clear_flags) {
        EXPECT_EQ(c.arg(3), looked);
        EXPECT_EQ(c.arg(4), 0x10u);
        out += c.target == at::set_flags ? "hide; " : "show; ";
      } else if (c.target == at::record_panel) {
        out += fmt::format("record({}); ", c.arg(3));
      }
    }
    return out;
  }
};

TEST_F(CssPanelPlates, FourPanelsPoseBothPlatesOfThePort) {
  f.set_u8(0x804D6CF5, 4);
  EXPECT_EQ(run(2, 97, 0), "m32@48 97 show; m22@56 97 show; ");
  EXPECT_EQ(run(0, 3, 1), "m30@48 3 hide; m20@56 3 hide; ");
  EXPECT_EQ(run(3, 0, 7), "m33@48 0 hide; m23@56 0 hide; ");
}

TEST_F(CssPanelPlates, OnePanelPosesTheRecordPlatesAndFillsTheRecord) {
  f.set_u8(0x804D6CF5, 1);
  EXPECT_EQ(run(0, 64, 0),
            "m43@24 64 show; m45@32 64 show; m50@40 64 m51@40 64 m52@40 64 m53@40 64 m54@40 64 record(0); ");
  EXPECT_EQ(run(0, 64, 1),
            "m43@24 64 hide; m45@32 64 hide; m50@40 185 m51@40 185 m52@40 185 m53@40 185 m54@40 185 record(1); ");
  // the partner's panel: joints 4 and 6 of the second model
  EXPECT_EQ(run(1, 33, 0), "s4@8 33 show; s6@16 33 show; ");
  EXPECT_EQ(run(3, 33, 1), "s4@8 33 hide; s6@16 33 hide; ");
}

}  // namespace
}  // namespace korv::game::css_panel_plates
