// The memory-card task queue on the port fixture: a check request without a
// card ends at the check task with 15, and later steps keep answering it;
// the card and save-manager result mappings.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub8_call_sites.h"

namespace korv::game::lb_card_tasks_smoke_test {
namespace {

// Runs the card task queue with the card library stubbed and the probe reporting no card. The
// first test starts a check request and steps the queue afterwards; the second feeds raw results
// to the two conversion routines. Both read the outcome from r3 or from the state block at kState,
// where the word at +0x34 holds the overall result.
constexpr u32 kState = 0x80432A68;
constexpr u32 kInit = 0x8001C5BC;
constexpr u32 kCheckRequest = 0x8001B7E0;
constexpr u32 kCompleteNext = 0x8001B6F8;
constexpr u32 kConvert = 0x80019BB8;
constexpr u32 kSaveDone = 0x8001A0B0;
constexpr u32 kProbeEx = 0x80355F94;

class CardTasks : public ::testing::Test {
 protected:
  CardTasks() {
    fixture.register_unit("vantor/lb/lbcardnew");
    for (const u32 stub : {0x803B2374u, 0x803AAA48u, 0x80347364u, 0x8034738Cu, 0x803568C4u}) fixture.stub(stub);
    // 0xFFFFFFFD is -3, the library's code for no card, which the conversion turns into 15.
    fixture.stub(kProbeEx, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFFFFFFFD; });
  }
  u32 field(u32 offset) { return rt::read32(fixture.cpu(), kState + offset); }
  testing::PortFixture fixture;
};

TEST_F(CardTasks, NoCardEndsTheRequestWith15) {
  const u32 get_new_task = 0x80019C38, execute = 0x80019CB0;
  sub8::plant_calls(fixture.cpu(), {kCheckRequest,
                                    {0x80019EF0, get_new_task, get_new_task, 0x8001A4CC, get_new_task, execute,
                                     0x803AAA48, 0x80347364, 0x8034738C, execute}});
  fixture.call(kInit);
  EXPECT_EQ(field(0x34), 16u);
  rt::Regs& r = fixture.cpu().regs;
  r.gpr[3] = 0;
  r.gpr[4] = 0;
  r.gpr[5] = 0;
  r.gpr[6] = 0;
  r.gpr[7] = 0x80300000;
  fixture.set_u32(0x80300000, 0x12345678);
  fixture.call(kCheckRequest);
  EXPECT_EQ(r.gpr[3], 15u);
  EXPECT_EQ(rt::read32(fixture.cpu(), 0x80300000), 0x12345678u);  // no mount, flag untouched
  // The eleven task records lie 84 bytes apart, and each must read 14 once the request has ended.
  for (u32 i = 0; i < 11; ++i) EXPECT_EQ(field(0x510 + 84 * i), 14u);
  EXPECT_TRUE(fixture.calls_to(0x803568C4).empty());
  // Stepping again must not lose the result: both calls still answer 15.
  for (int step = 0; step < 2; ++step) {
    fixture.call(kCompleteNext);
    EXPECT_EQ(r.gpr[3], 15u);
  }
}

TEST_F(CardTasks, ResultMappings) {
  // Several raw codes share an answer: -6 and -13 give 9, -14 and the positive 5 give 13, and -128
  // and -5 give 14.
  const std::pair<u32, u32> card[] = {{0, 0}, {u32(-3), 15}, {u32(-4), 4}, {u32(-6), 9}, {u32(-13), 9},
                                      {u32(-14), 13}, {5, 13}, {u32(-128), 14}, {u32(-5), 14}};
  for (const auto& [raw, code] : card) {
    fixture.cpu().regs.gpr[3] = raw;
    fixture.call(kConvert);
    EXPECT_EQ(fixture.cpu().regs.gpr[3], code) << i32(raw);
  }
  rt::write32(fixture.cpu(), kState + 0x34, 7);
  // The word at +0x8AC starts at 2 and must be 0 after the two completions below.
  rt::write32(fixture.cpu(), kState + 0x8AC, 2);
  fixture.cpu().regs.gpr[3] = 2;
  fixture.cpu().regs.gpr[4] = 1;
  fixture.call(kSaveDone);
  // Results are kept in 8-byte entries from +0x38, so index 2 is at +16. The positive 1 is stored
  // as a code of 0 with the value beside it, and the overall 7 stays.
  EXPECT_EQ(field(0x38 + 16), 0u);
  EXPECT_EQ(field(0x3C + 16), 1u);
  EXPECT_EQ(field(0x34), 7u);
  // The failing result -265 becomes 10, both in entry 3 at +24 and in the overall result.
  fixture.cpu().regs.gpr[3] = 3;
  fixture.cpu().regs.gpr[4] = u32(-265);
  fixture.call(kSaveDone);
  EXPECT_EQ(field(0x38 + 24), 10u);
  EXPECT_EQ(field(0x34), 10u);
  EXPECT_EQ(field(0x8AC), 0u);
}

}  // namespace
}  // namespace korv::game::lb_card_tasks_smoke_test
