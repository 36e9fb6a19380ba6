// The controller rumble helpers of the fighter common unit on the port
// fixture: the player-slot gate and the two blocking bits, the id k + 2, the
// removal that only the gate stops, every fighter at once, and the durations
// scaled from an amount with their truncation.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub26_tests {
namespace {

// Checks which rumble requests reach the pad callees, and with what arguments. The queuing
// function at 8007EBAC runs for real between a stubbed gate and a stubbed queue. The all-fighters
// and scaled-duration functions go through it, so their effect is read from the same queue record.
// The fixture must set the common-data pointer and the conversion constants before the scaled
// functions run. Calls pile up within a test, so the cases compare counts taken before and after.
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007EC30 = 0x8007EC30;
constexpr u32 ftCommon_8007ECD4 = 0x8007ECD4;
constexpr u32 ftCommon_8007ED2C = 0x8007ED2C;
constexpr u32 ftCommon_8007ED50 = 0x8007ED50;
constexpr u32 ftCommon_8007EE0C = 0x8007EE0C;
constexpr u32 Player_8003544C = 0x8003544C;
constexpr u32 lb_80014574 = 0x80014574;
constexpr u32 lb_800145C0 = 0x800145C0;
constexpr u32 TUL_PadRumbleRemoveId = 0x80378280;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kCommonData = 0x80520000;
constexpr u32 kLists = 0x80570000;

class Sub26Rumble : public ::testing::Test {
 protected:
  Sub26Rumble() {
    f.register_unit("vantor/ft/ftcommon");
    f.set_u32(0x804D6554, kCommonData);  // p_ftCommonData
    // The two words form one double. An integer n with its sign bit flipped goes into the low word
    // of such a double, and subtracting the bias leaves n: for -5 the low word is 0x7FFFFFFB, and
    // the difference is -5.0.
    f.set_u32(0x804D8340, 0x43300000);   // the integer-to-float bias 2^52 + 2^31
    f.set_u32(0x804D8344, 0x80000000);
    engine_smoke::plant_bl_calls(f, ftCommon_8007EBAC, {Player_8003544C, lb_80014574});
    engine_smoke::plant_bl_calls(f, ftCommon_8007ECD4, {Player_8003544C, TUL_PadRumbleRemoveId});
    engine_smoke::plant_bl_calls(f, ftCommon_8007ED2C, {lb_800145C0});
    // These functions call the real queuing function, so the gate and the blocking bits apply to
    // them as well.
    for (const u32 fn : {ftCommon_8007EC30, ftCommon_8007ED50, ftCommon_8007EE0C})
      engine_smoke::plant_bl_calls(f, fn, {ftCommon_8007EBAC});
    // The member is read when the stub is called, so a test can change the answer between calls.
    f.stub(Player_8003544C, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = slot_allows; });
    f.stub(lb_80014574);
    f.stub(lb_800145C0);
    f.stub(TUL_PadRumbleRemoveId);
    set_fighter(kFighter, 3, 2);
  }
  // The slot goes to the gate and the port to the pad callees. The fixture gives them different
  // values, 3 and 2, so that a mix-up is noticed.
  void set_fighter(u32 fp, u8 slot, u8 port) {
    f.set_u8(fp + 0xC, slot);
    f.set_u8(fp + 0x618, port);
  }
  std::vector<testing::StubCall> queued() const { return f.calls_to(lb_80014574); }
  testing::PortFixture f;
  u32 slot_allows = 1;
};

TEST_F(Sub26Rumble, TheGateAndTheBlockingBits) {
  struct Case {
    const char* what;
    u32 allows;
    u8 flags_221f, flags_2224;
    bool queues, removes;
  };
  // A blocking bit stops queuing but not removal, while a rejecting gate stops both. In the last
  // row 0xDF sets every bit of 2224 except 0x20, so no other bit there may block, and 221F/08 must
  // reach the gate as the argument 1.
  const Case cases[] = {
      {"allowed", 1, 0x00, 0x00, true, true},
      {"slot rejects", 0, 0x00, 0x00, false, false},
      {"bit 221F/10 blocks queuing only", 1, 0x10, 0x00, false, true},
      {"bit 2224/20 blocks queuing only", 1, 0x00, 0x20, false, true},
      {"flag bit handed to the gate", 1, 0x08, 0xDF, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    slot_allows = c.allows;
    f.set_u8(kFighter + 0x221F, c.flags_221f);
    f.set_u8(kFighter + 0x2224, c.flags_2224);
    const size_t queued_before = queued().size();
    auto& r = f.cpu().regs;
    r.gpr[3] = kFighter;
    // Adding 2 gives 0x80000000, so the id must be a plain 32-bit sum without clamping. The
    // unchanged k travels along as the next argument.
    r.gpr[4] = 0x7FFFFFFE;
    r.gpr[5] = 45;
    f.call(ftCommon_8007EBAC);
    const auto gate = f.calls_to(Player_8003544C).back();
    EXPECT_EQ(gate.arg(3), 3u);
    EXPECT_EQ(gate.arg(4), (c.flags_221f & 0x08) ? 1u : 0u);
    // The removal function asks the gate too, so this return address proves that the last gate
    // call came from the queuing function, even in the cases where a bit blocks.
    EXPECT_EQ(gate.lr, ftCommon_8007EBAC + 4);
    ASSERT_EQ(queued().size(), queued_before + (c.queues ? 1 : 0));
    if (c.queues) {
      const auto q = queued().back();
      EXPECT_EQ(q.arg(3), 2u);
      EXPECT_EQ(q.arg(4), 0x80000000u);
      EXPECT_EQ(q.arg(5), 0x7FFFFFFEu);
      EXPECT_EQ(q.arg(6), 45u);
      EXPECT_EQ(q.lr, ftCommon_8007EBAC + 8);
    }

    const size_t removed_before = f.calls_to(TUL_PadRumbleRemoveId).size();
    r.gpr[3] = kFighter;
    r.gpr[4] = 5;
    f.call(ftCommon_8007ECD4);
    const auto removed = f.calls_to(TUL_PadRumbleRemoveId);
    ASSERT_EQ(removed.size(), removed_before + (c.removes ? 1 : 0));
    if (c.removes) {
      EXPECT_EQ(removed.back().arg(3), 2u);
      EXPECT_EQ(removed.back().arg(4), 7u);
      EXPECT_EQ(removed.back().lr, ftCommon_8007ECD4 + 8);
    }
  }

  // With the gate set to reject, this function must still reach its callee with the port, and must
  // not ask the gate at all.
  slot_allows = 0;
  const size_t gates = f.calls_to(Player_8003544C).size();
  f.cpu().regs.gpr[3] = kFighter;
  f.call(ftCommon_8007ED2C);
  ASSERT_EQ(f.calls_to(lb_800145C0).size(), 1u);
  EXPECT_EQ(f.calls_to(lb_800145C0)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(lb_800145C0)[0].lr, ftCommon_8007ED2C + 4);
  EXPECT_EQ(f.calls_to(Player_8003544C).size(), gates);
}

TEST_F(Sub26Rumble, EveryFighterInTheList) {
  f.set_u32(0x804D782C, kLists);
  // A zero list head means no fighters, so neither the gate nor the queue may be called.
  f.set_u32(kLists + 0x20, 0);
  f.cpu().regs.gpr[3] = 10;
  f.cpu().regs.gpr[4] = 20;
  f.call(ftCommon_8007EC30);
  EXPECT_TRUE(f.calls().empty());

  const u32 gobjs[] = {0x80580000, 0x80580100, 0x80580200};
  const u32 fighters[] = {0x80590000, 0x80590100, 0x80590200};
  for (u32 i = 0; i < 3; ++i) {
    f.set_u32(gobjs[i] + 0x2C, fighters[i]);
    // The link at 0x8 leads to the next object, and zero ends the list.
    f.set_u32(gobjs[i] + 0x8, i < 2 ? gobjs[i + 1] : 0);
    set_fighter(fighters[i], u8(i), u8(i + 1));
  }
  f.set_u8(fighters[1] + 0x2224, 0x20);  // this one is blocked
  f.set_u32(kLists + 0x20, gobjs[0]);
  f.cpu().regs.gpr[3] = 10;
  f.cpu().regs.gpr[4] = 20;
  f.call(ftCommon_8007EC30);
  const auto q = queued();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].arg(3), 1u);
  EXPECT_EQ(q[1].arg(3), 3u);
  for (const auto& call : q) {
    EXPECT_EQ(call.arg(4), 12u);
    EXPECT_EQ(call.arg(5), 10u);
    EXPECT_EQ(call.arg(6), 20u);
  }
  // The blocked fighter still costs a gate call, hence three gate calls for two queued requests,
  // on ports 1 and 3.
  EXPECT_EQ(f.calls_to(Player_8003544C).size(), 3u);
}

TEST_F(Sub26Rumble, ScaledDurationsTruncate) {
  struct Case {
    u32 function;
    i32 amount;
    f32 factor, offset;
    u32 duration;  // 0: nothing queued
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The duration is amount times factor plus offset, cut towards zero: 7 * 1.5 + 0.25 = 10.75
  // gives 10, and 0.99 gives 0. -5 * 0.5 + 2.0 = -0.5 also gives 0. 3.0e10 is clamped to
  // 0x7FFFFFFF, and a NaN queues nothing.
  const Case cases[] = {
      {ftCommon_8007ED50, 1, 0.5f, 0.49f, 0},          {ftCommon_8007ED50, 1, 0.5f, 0.5f, 1},
      {ftCommon_8007ED50, 7, 1.5f, 0.25f, 10},         {ftCommon_8007ED50, -5, 0.5f, 2.0f, 0},
      {ftCommon_8007ED50, 3, 1.0e10f, 0.0f, 0x7FFFFFFF}, {ftCommon_8007ED50, 3, nan, 0.0f, 0},
      {ftCommon_8007EE0C, 4, 2.5f, 0.75f, 10},         {ftCommon_8007EE0C, 0, 2.5f, 0.75f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} n {} a {} b {}", c.function, c.amount, c.factor, c.offset));
    // Each function has its own factor and offset in the common data and its own k, 5 or 10, which
    // is queued as id 7 or 12.
    const bool kind5 = c.function == ftCommon_8007ED50;
    f.set_f32(kCommonData + (kind5 ? 0x138 : 0xEC), c.factor);
    f.set_f32(kCommonData + (kind5 ? 0x13C : 0xF0), c.offset);
    const size_t before = queued().size();
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = u32(c.amount);
    f.call(c.function);
    ASSERT_EQ(queued().size(), before + (c.duration != 0 ? 1 : 0));
    // Nothing was queued, so the last record would belong to an earlier case.
    if (c.duration == 0) continue;
    EXPECT_EQ(queued().back().arg(4), kind5 ? 7u : 12u);
    EXPECT_EQ(queued().back().arg(5), kind5 ? 5u : 10u);
    EXPECT_EQ(queued().back().arg(6), c.duration);
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
