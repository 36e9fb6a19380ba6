// The results panels' frame update on the port fixture, frame after frame:
// the start at the model's frame 50 with its exit delay by the presence of
// humans, the first rebuild and the computers made ready, the humans' page
// input and ready toggle (with the exact order of the ready and unready
// steps), the status byte that confirms at once, the skip of a screen
// without humans, the arrow joints by flag, and the leaving step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::results_panels_frame_test {
namespace {

constexpr u32 fn_80178050 = 0x80178050;
constexpr u32 fn_80174274 = 0x80174274, lbGetJObjCurrFrame = 0x8000BDB4, lb_8000BA0C = 0x8000BA0C,
              fn_80175D34 = 0x80175D34, fn_80174B4C = 0x80174B4C, fn_80177DD0 = 0x80177DD0,
              fn_80177B7C = 0x80177B7C, fn_80174338 = 0x80174338, fn_8017435C = 0x8017435C,
              TUL_JObjClearFlagsAll = 0x80371F9C, TUL_JObjSetFlagsAll = 0x80371D9C, TUL_JObjGetDObj = 0x80371BEC,
              lbDObjSetRateAll = 0x8000BA44, lbDObjReqAnimAll = 0x8000BB24, TUL_AObjSetRate = 0x8036530C,
              TUL_AObjReqAnim = 0x8036410C, TUL_JObjAnimAll = 0x80370928, fn_80174920 = 0x80174920;
constexpr u32 kState = 0x8046DBE8, kMatch = 0x80A00000, kGObj = 0x80B00000, kRoot = 0x80B00100,
              kNoHuman = 0x804D3FC8, kPads = 0x804C20BC;

u32 panel(u32 i) { return 0x8046DC80 + 216 * i; }
// Joint at panel offset o of slot i, and the D/AObjs behind them.
u32 joint(u32 i, u32 o) { return 0x80B10000 + 0x1000 * i + 0x10 * o; }
u32 dobj(u32 i) { return 0x80B20000 + 0x100 * i; }
u32 aobj(u32 i) { return 0x80B30000 + 0x100 * i; }

class ResultsPanelsFrame : public ::testing::Test {
 protected:
  ResultsPanelsFrame() {
    f.register_unit("vantor/gm/gmresultplayer");
    f.stub(fn_80174274, [](rt::Cpu& c) { c.regs.gpr[3] = kMatch; });
    f.stub(lbGetJObjCurrFrame, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(frame), f64(frame)}; });
    f.stub(TUL_JObjGetDObj, [](rt::Cpu& c) { c.regs.gpr[3] = dobj((c.regs.gpr[3] >> 12) & 0xF); });
    f.stub(fn_80177DD0, [this](rt::Cpu& c) { c.regs.gpr[3] = turned[c.regs.gpr[3] & 3]; });
    f.stub(fn_80177B7C, [this](rt::Cpu& c) { c.regs.gpr[3] = turned[c.regs.gpr[3] & 3]; });
    for (const u32 a : {lb_8000BA0C, fn_80175D34, fn_80174B4C, fn_80174338, fn_8017435C, TUL_JObjClearFlagsAll,
                        TUL_JObjSetFlagsAll, lbDObjSetRateAll, lbDObjReqAnimAll, TUL_AObjSetRate, TUL_AObjReqAnim,
                        TUL_JObjAnimAll, fn_80174920})
      f.stub(a);
    f.set_u32(kGObj + 0x28, kRoot);
    for (u32 i = 0; i < 4; ++i) {
      for (u32 o = 0x90; o <= 0xC8; o += 4) f.set_u32(panel(i) + o, joint(i, o));
      f.set_u32(joint(i, 0x94) + 0x7C, aobj(i));
    }
  }
  void players(std::array<u8, 4> types) {
    for (u32 i = 0; i < 4; ++i) f.set_u8(kMatch + 0x58 + 168 * i, types[i]);
  }
  void press(std::array<u32, 4> buttons, std::array<u8, 4> status = {0, 0, 0, 0}) {
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(kPads + 68 * i + 0x08, buttons[i]);
      f.set_u8(kPads + 68 * i + 0x41, status[i]);
    }
  }
  // One frame; the calls it made, named, with the arguments that matter.
  std::vector<std::string> run() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(fn_80178050);
    std::vector<std::string> out;
    for (const auto& c : f.calls()) {
      const u32 a = c.arg(3);
      switch (c.target) {
        case lb_8000BA0C: out.push_back(fmt::format("restart {:x} {}", a, c.farg(1))); break;
        case fn_80174B4C: out.push_back(fmt::format("rebuild {}", c.arg(4))); break;
        case fn_80177DD0: out.push_back(fmt::format("auto {}", a)); break;
        case fn_80177B7C: out.push_back(fmt::format("manual {}", a)); break;
        case fn_80174338: out.push_back("ready sound"); break;
        case fn_8017435C: out.push_back("unready sound"); break;
        case fn_80174920: out.push_back(fmt::format("clear rows {:x}", a)); break;
        case lbDObjSetRateAll: out.push_back(fmt::format("dobj rate {:x} {}", a, c.farg(1))); break;
        case lbDObjReqAnimAll: out.push_back(fmt::format("dobj frame {:x} {}", a, c.farg(1))); break;
        case TUL_AObjSetRate: out.push_back(fmt::format("aobj rate {:x} {}", a, c.farg(1))); break;
        case TUL_AObjReqAnim: out.push_back(fmt::format("aobj frame {:x} {}", a, c.farg(1))); break;
        case TUL_JObjAnimAll: out.push_back(fmt::format("animate {:x}", a)); break;
        case TUL_JObjGetDObj: out.push_back(fmt::format("dobj of {:x}", a)); break;
        case TUL_JObjSetFlagsAll: out.push_back(fmt::format("hide {:x} {:x}", a, c.arg(4))); break;
        case TUL_JObjClearFlagsAll: out.push_back(fmt::format("show {:x} {:x}", a, c.arg(4))); break;
        default: break;
      }
    }
    return out;
  }
  u8 flags(u32 i) { return rt::read8(f.cpu(), panel(i)); }
  std::vector<std::string> ready_steps(u32 i) {
    return {fmt::format("clear rows {:x}", panel(i)),
            fmt::format("dobj of {:x}", joint(i, 0xA8)),
            fmt::format("dobj rate {:x} 1", dobj(i)),
            fmt::format("dobj of {:x}", joint(i, 0xA8)),
            fmt::format("dobj frame {:x} 50", dobj(i)),
            fmt::format("aobj rate {:x} 1", aobj(i)),
            fmt::format("aobj frame {:x} 50", aobj(i)),
            fmt::format("animate {:x}", joint(i, 0xA8)),
            fmt::format("animate {:x}", joint(i, 0x94)),
            fmt::format("hide {:x} 10", joint(i, 0x90)),
            fmt::format("hide {:x} 10", joint(i, 0xA0)),
            "ready sound"};
  }
  std::vector<std::string> unready_steps(u32 i) {
    return {fmt::format("clear rows {:x}", panel(i)),
            fmt::format("rebuild {}", i),
            fmt::format("dobj of {:x}", joint(i, 0xA8)),
            fmt::format("dobj rate {:x} 0", dobj(i)),
            fmt::format("dobj of {:x}", joint(i, 0xA8)),
            fmt::format("dobj frame {:x} 50", dobj(i)),
            fmt::format("aobj rate {:x} 0", aobj(i)),
            fmt::format("aobj frame {:x} 50", aobj(i)),
            fmt::format("animate {:x}", joint(i, 0xA8)),
            fmt::format("animate {:x}", joint(i, 0x94)),
            fmt::format("show {:x} 10", joint(i, 0x90)),
            fmt::format("show {:x} 10", joint(i, 0xA0)),
            "unready sound"};
  }
  // The arrow calls of slot i for its flags byte.
  std::vector<std::string> arrows(u32 i, u8 bits) {
    std::vector<std::string> out;
    for (u32 b = 1; b <= 4; ++b)
      out.push_back(fmt::format("{} {:x} 10", (bits >> (7 - b) & 1) ? "show" : "hide", joint(i, 0xAC + 4 * b)));
    return out;
  }
  static std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }

  testing::PortFixture f;
  f32 frame = 0.0f;
  std::array<u32, 4> turned{};
};

TEST_F(ResultsPanelsFrame, TwoHumansAndTwoComputers) {
  players({0, 1, 0, 1});
  press({0, 0, 0, 0});
  frame = 49.75f;
  EXPECT_EQ(run(), (std::vector<std::string>{}));
  EXPECT_EQ(rt::read8(f.cpu(), kState) & 0x30, 0);
  // A NaN frame is not at the start either.
  frame = std::numeric_limits<f32>::quiet_NaN();
  EXPECT_EQ(run(), (std::vector<std::string>{}));
  EXPECT_EQ(rt::read8(f.cpu(), kState) & 0x30, 0);

  // The start: the computers' panels rebuilt and made ready; the first
  // human confirms with the button, the other one turns a page.
  frame = 50.0f;
  for (u32 i = 0; i < 4; ++i) f.set_u8(panel(i), 0x1E);
  press({0x1000, 0x1000, 0, 0x1000});
  turned = {0, 1, 1, 1};
  const auto first = run();
  EXPECT_EQ(rt::read8(f.cpu(), kState) & 0x30, 0x20);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 3), 10);
  EXPECT_EQ(rt::read32(f.cpu(), kNoHuman), 0u);
  EXPECT_EQ(first, join({{fmt::format("restart {:x} 0", kRoot), "rebuild 0", "rebuild 1", "rebuild 2", "rebuild 3",
                          "manual 0"},
                         ready_steps(0),
                         {"auto 1", "rebuild 1", "manual 2", "rebuild 2", "auto 3", "rebuild 3"},
                         arrows(0, 0x80),
                         arrows(1, 0x9E),
                         arrows(2, 0x1E),
                         arrows(3, 0x9E)}));
  EXPECT_EQ(flags(0), 0x86);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 0);

  // The second human confirms: every panel is ready and the screen leaves.
  press({0, 0, 0x1000, 0});
  turned = {0, 0, 0, 0};
  EXPECT_EQ(run(), join({{"auto 1", "manual 2"},
                         ready_steps(2),
                         {"auto 3"},
                         arrows(0, 0x80),
                         arrows(1, 0x9E),
                         arrows(2, 0x80),
                         arrows(3, 0x9E)}));
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 4);
}

TEST_F(ResultsPanelsFrame, ReadyHumanTakesItBack) {
  players({3, 0, 3, 3});
  rt::write8(f.cpu(), kState, 0x20);  // panels running
  f.set_u32(kNoHuman, 0);
  f.set_u8(panel(1), 0x80);
  press({0x1000, 0x1000, 0x1000, 0x1000});
  frame = 10.0f;
  const auto calls = run();
  EXPECT_EQ(calls, join({unready_steps(1), arrows(1, 0x00)}));
  EXPECT_EQ(flags(1), 0x00);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 0);
  // A ready player's page input is not read.
  press({0, 0, 0, 0});
  f.set_u8(panel(1), 0x80);
  turned = {1, 1, 1, 1};
  EXPECT_EQ(run(), arrows(1, 0x80));
}

TEST_F(ResultsPanelsFrame, StatusByteConfirmsAtOnce) {
  players({0, 3, 3, 3});
  rt::write8(f.cpu(), kState, 0x20);
  f.set_u8(panel(0), 0x18);
  for (u32 i = 1; i < 4; ++i) f.set_u8(panel(i), 0x80);
  press({0, 0, 0, 0}, {1, 0, 0, 0});
  EXPECT_EQ(run(), join({{"manual 0"}, ready_steps(0), arrows(0, 0x80)}));
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 4);
}

TEST_F(ResultsPanelsFrame, NoHumans) {
  players({1, 3, 1, 1});
  frame = 51.0f;
  press({0, 0, 0, 0});
  const auto start = run();
  EXPECT_EQ(rt::read8(f.cpu(), kState + 3), 20);
  EXPECT_EQ(rt::read32(f.cpu(), kNoHuman), 1u);
  // Made ready at the start, the computers are unready again at once.
  for (const u32 i : {0u, 2u, 3u}) EXPECT_EQ(flags(i) & 0x80, 0) << i;
  EXPECT_EQ(flags(1) & 0x80, 0x80);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 0);
  EXPECT_EQ(start.front(), fmt::format("restart {:x} 0", kRoot));
  // A press on a port whose status byte is set is ignored.
  press({0x1000, 0, 0, 0}, {1, 0, 0, 0});
  run();
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 0);
  // A press on the empty slot's port skips.
  press({0, 0x1000, 0, 0});
  const auto skip = run();
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 4);
  EXPECT_EQ(std::count(skip.begin(), skip.end(), "ready sound"), 1);
  // The arrows of the empty slot are never touched.
  for (const auto& s : skip) EXPECT_EQ(s.find(fmt::format("{:x}", joint(1, 0xB0))), std::string::npos) << s;
}

}  // namespace
}  // namespace korv::game::results_panels_frame_test
