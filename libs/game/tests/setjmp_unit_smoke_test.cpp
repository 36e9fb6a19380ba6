// The guest's setjmp is the runtime's: it fills the jump buffer, records it
// and returns 0.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/jump.h"

namespace korv::game::setjmp_unit_smoke_test {
namespace {

TEST(SetjmpUnitSmoke, GuestSetjmpRecordsTheBuffer) {
  constexpr u32 kBuf = 0x80200000;
  testing::PortFixture fixture;
  fixture.register_unit("Runtime/setjmp");
  fixture.cpu().regs.gpr[3] = kBuf;
  fixture.call(0x803227CC);
  EXPECT_EQ(fixture.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(rt::read32(fixture.cpu(), kBuf + rt::guest_jmp_buf::kLr), testing::kReturnAddress);
  EXPECT_EQ(rt::read32(fixture.cpu(), kBuf + rt::guest_jmp_buf::kSp), testing::kStackTop);
  EXPECT_TRUE(rt::find_jump_record(fixture.cpu(), kBuf).has_value());
}

}  // namespace
}  // namespace korv::game::setjmp_unit_smoke_test
