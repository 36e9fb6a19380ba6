// The match's debug pause input handlers on the port fixture: a newly pressed
// Start (or Z) on any connected controller port answers 1, a held button, a
// disconnected port or another button answers 0; the scene manager's copy of
// the Z handler answers the same.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::vs_flow_debug_pause_input {
namespace {

constexpr u32 kStart = 0x8016BAF4, kZ = 0x8016BBB4, kSceneZ = 0x801A47E4;
constexpr u32 kMaster = 0x804C1FAC, kCopy = 0x804C20BC, kPadSize = 68;

struct Port {
  u32 held, pressed;
  u8 error;
};

struct Case {
  const char* what;
  std::array<Port, 4> ports;
  u32 start, z;  // the answers of the two handlers
};

TEST(VsFlowDebugPauseInput, NewlyPressedButtonOnAConnectedPort) {
  const Port idle{0, 0, 0};
  const Case cases[] = {
      {"nothing pressed", {idle, idle, idle, idle}, 0, 0},
      {"Start on port 0", {Port{0, 0x1000, 0}, idle, idle, idle}, 1, 0},
      {"Z on port 3", {idle, idle, idle, Port{0, 0x0010, 0}}, 0, 1},
      {"Start among other buttons on port 2", {idle, idle, Port{0, 0xFFFF, 0}, idle}, 1, 1},
      {"held only", {Port{0x1010, 0, 0}, idle, idle, idle}, 0, 0},
      {"other buttons", {Port{0, 0xEFEF, 0}, idle, idle, idle}, 0, 0},
      {"disconnected port", {Port{0, 0x1010, 0xFF}, idle, idle, idle}, 0, 0},
      {"error code 1 skips the port, the next counts", {Port{0, 0x1010, 1}, Port{0, 0x1010, 0}, idle, idle}, 1, 1},
      {"a high word bit is no button here", {Port{0, 0x10000000, 0}, idle, idle, idle}, 0, 0},
  };
  testing::PortFixture f;
  f.register_unit("vantor/gm/gmvs");
  f.register_unit("vantor/gm/gmscene");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 p = 0; p < 4; ++p) {
      const u32 pad = kMaster + kPadSize * p;
      f.set_u32(pad, c.ports[p].held);
      f.set_u32(pad + 8, c.ports[p].pressed);
      f.set_u8(pad + 0x41, c.ports[p].error);
      // The other pad record says the opposite, so reading it shows.
      const u32 other = kCopy + kPadSize * p;
      f.set_u32(other + 8, c.ports[p].pressed ^ 0x1010);
      f.set_u8(other + 0x41, 0);
    }
    for (const auto& [fn, want] : std::array<std::pair<u32, u32>, 3>{{{kStart, c.start}, {kZ, c.z}, {kSceneZ, c.z}}}) {
      f.cpu().regs.gpr[3] = 0xDEADBEEF;
      f.call(fn);
      EXPECT_EQ(f.cpu().regs.gpr[3], want) << std::hex << fn;
    }
    EXPECT_TRUE(f.calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::vs_flow_debug_pause_input
