// The save-file glue on the port fixture: the mode decision by card status,
// and a save request that the status refuses is dropped without a card call.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub8_call_sites.h"

namespace korv::game::lb_card_game_smoke_test {
namespace {

constexpr u32 kState = 0x80433318;
constexpr u32 kDecide = 0x8001CE78;
constexpr u32 kSaveService = 0x8001CC84;
constexpr u32 kProbeEx = 0x8001C404;

class CardGame : public ::testing::Test {
 protected:
  CardGame() {
    fixture.register_unit("vantor/lb/lbcardgame");
    fixture.stub(kProbeEx, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    sub8::plant_calls(fixture.cpu(), {0x8001CAF4, {kProbeEx, kProbeEx}});
  }
  testing::PortFixture fixture;
};

TEST_F(CardGame, ModeDecisionByStatus) {
  const std::pair<u32, u32> cases[] = {{0, 45}, {1, 41}, {2, 41}, {3, 41}, {4, 45}, {9, 41}};
  for (const auto& [status, mode] : cases) {
    fixture.set_u32(kState + 4, 0);
    fixture.set_u32(kState + 8, status);
    fixture.call(kDecide);
    EXPECT_EQ(fixture.cpu().regs.gpr[3] & 0xFF, mode) << status;
  }
}

TEST_F(CardGame, SaveRequestWithStatusNotReadyIsDropped) {
  fixture.set_u32(kState + 8, 1);
  fixture.set_u32(kState + 0x0C, 1);
  fixture.set_u32(kState + 0x14, 0);
  fixture.call(kSaveService);
  EXPECT_EQ(rt::read32(fixture.cpu(), kState + 0x0C), 0u);
  EXPECT_EQ(rt::read32(fixture.cpu(), kState + 0x14), 0u);
  EXPECT_TRUE(fixture.calls().empty());
}

}  // namespace
}  // namespace korv::game::lb_card_game_smoke_test
