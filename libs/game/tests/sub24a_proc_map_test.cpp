// The fighter's map process: the environment-box lock countdown, the root
// joint moved before and after the state's map callback, the slot's ground
// report and the debug report of a NaN position.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "sub24_fighter.h"

namespace korv::game::sub24 {
namespace {

// Runs the map process on a prepared fighter and checks the root joint around the state callback.
// The lock timer is counted first, the joint is set to the fighter's position, the callback may
// move the fighter, and the joint is set again at the end. Between the callback and the last move
// come the ground report and, at a high debug level, the NaN check. The map callback stub shifts
// the fighter on purpose, so that the two moves can be told apart.
constexpr u32 kProcMap = 0x8006C27C;
constexpr u32 kUnlockEcb = 0x8007D5BC, kSpecialN = 0x800F1D24, kSlotGround = 0x80041280, kSetMtxDirty = 0x803732E8,
              kMapCallback = 0x80123500, kDbLevel = 0x804D4A08;
// The routine's stack pointer while it runs, 56 bytes under the top; the NaN test uses it to find
// the position words stored in the frame.
constexpr u32 kFrame = testing::kStackTop - 56;

// Carries control out of the process from the kAssert stub, so nothing after a failed check is
// executed.
struct GuestAssert {};

struct MapBench : FighterFixture {
  MapBench() {
    plant_sites(kProcMap,
                {kUnlockEcb, kSetMtxDirty, kPointerCall, kSpecialN, kSlotGround, kOSReport, kAssert, kSetMtxDirty});
    stub_all({kUnlockEcb, kSpecialN, kSlotGround, kSetMtxDirty, kOSReport});
    f.stub(kMapCallback, [this](rt::Cpu& c) {
      // Records the joint's x before changing the fighter's, which shows whether the first move
      // had already happened. It must read 3.0, while the final joint x must be 8.5.
      root_at_callback = f32_at(kRoot + 0x38);
      f.set_f32(kFighter + fighter::cur_pos, 8.5f);  // the callback moves the fighter
    });
    f.stub(kAssert, [](rt::Cpu&) { throw GuestAssert{}; });
    set_field(fighter::cur_pos, 3.0f);
    set_field(fighter::cur_pos + 4, -2.5f);
    set_field(fighter::cur_pos + 8, 0.75f);
    f.set_u32(kDbLevel, 0);
    f.set_u32(kRoot + 0x14, 0);
  }
  mem::WriteLog run() {
    cpu().regs.gpr[3] = kGObj;
    return f.call(kProcMap);
  }
  f32 root_at_callback = 0;
};

struct ProcMap : MapBench, ::testing::Test {};

TEST_F(ProcMap, ASleepingFighterIsNotTouched) {
  set_byte(0x221F, 0x10);
  set_byte(0x2223, 0xFF);
  set_word(fighter::ecb_lock_timer, 1);
  set_word(fighter::cb_map, kMapCallback);
  const mem::WriteLog log = run();
  EXPECT_TRUE(f.calls().empty());
  for (const std::string& s : testing::store_texts(log)) {
    const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    // Stack stores are allowed even on this early exit, so the log is filtered by address instead
    // of being required to be empty.
    EXPECT_FALSE(addr >= kFighter && addr < kCommon) << s;  // the record, its GObj and root joint
  }
  EXPECT_EQ(byte(0x2223), 0xFF);
  EXPECT_EQ(word(fighter::ecb_lock_timer), 1u);
  EXPECT_EQ(f32_at(kRoot + 0x38), 0.0f);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(ProcMap, MainPathCallsInOrderAndMovesTheRootTwice) {
  struct Case {
    u32 timer, after, callback, air, flags;
    u8 flags_221f;
    std::vector<u32> calls;
  };
  // The timer is counted down whenever it is not 0, even from -1 to -2, and the unlock is called
  // only on the step from 1 to 0. Low bits of the callback are ignored, and kSpecialN follows only
  // if there is a callback. The ground report needs the word at 0xE0 to be 0; both 1 and 2
  // suppress it. The joint flags decide about the dirty calls: 0x02000000 or a lone 0x40
  // suppresses them, while 0x00800000 beside 0x40 brings them back.
  const std::vector<Case> cases{
      {1, 0, kMapCallback | 3, 0, 0, 0x08, {kUnlockEcb, kSetMtxDirty, kMapCallback, kSpecialN, kSlotGround, kSetMtxDirty}},
      {0, 0, 0, 0, 0, 0x00, {kSetMtxDirty, kSlotGround, kSetMtxDirty}},
      {5, 4, kMapCallback, 1, 0x02000000, 0x00, {kMapCallback, kSpecialN}},
      {-1u, -2u, 0, 2, 0x40, 0x00, {}},
      {2, 1, 0, 1, 0x00800040, 0x00, {kSetMtxDirty, kSetMtxDirty}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.timer << " " << c.callback << " " << c.air << " " << c.flags);
    MapBench t;
    t.set_word(fighter::ecb_lock_timer, c.timer);
    t.set_word(fighter::cb_map, c.callback);
    t.set_word(0xE0, c.air);
    t.set_byte(0x221F, c.flags_221f);
    t.set_byte(0x2223, 0xFF);
    t.set_byte(fighter::player_slot, 2);
    t.f.set_u32(kRoot + 0x14, c.flags);
    t.run();
    EXPECT_EQ(t.order(), c.calls);
    EXPECT_EQ(t.word(fighter::ecb_lock_timer), c.after);
    // Bit 0x04 is cleared and the other seven keep their value, which is why the byte starts as
    // 0xFF.
    EXPECT_EQ(t.byte(0x2223), 0xFB);
    EXPECT_EQ(t.f32_at(kRoot + 0x3C), -2.5f);
    EXPECT_EQ(t.f32_at(kRoot + 0x40), 0.75f);
    // Without a callback the second move repeats the first position.
    EXPECT_EQ(t.f32_at(kRoot + 0x38), c.callback ? 8.5f : 3.0f);
    if (c.callback) {
      EXPECT_EQ(t.root_at_callback, 3.0f);
    }
    EXPECT_EQ(t.f.calls().size(), c.calls.size());
    u32 dirty = 0;
    for (const auto& call : t.f.calls()) {
      switch (call.target) {
        case kUnlockEcb:
          EXPECT_EQ(call.arg(3), kFighter);
          EXPECT_EQ(call.lr, site(kProcMap, 0));
          break;
        case kSetMtxDirty:
          EXPECT_EQ(call.arg(3), kRoot);
          // The two moves mark the joint from different places: the first call must return to
          // entry 1 and the second to entry 7. The stub leaves the joint's flags alone, so both
          // moves come to the same decision.
          EXPECT_EQ(call.lr, site(kProcMap, dirty++ == 0 ? 1 : 7));
          break;
        case kMapCallback:
          EXPECT_EQ(call.arg(3), kGObj);
          EXPECT_EQ(call.lr, site(kProcMap, 2));
          break;
        case kSpecialN:
          EXPECT_EQ(call.arg(3), kGObj);
          EXPECT_EQ(call.lr, site(kProcMap, 3));
          break;
        case kSlotGround:
          EXPECT_EQ(call.arg(3), 2u);
          // The second argument reflects bit 0x08 of the byte at 0x221F as 0 or 1, not as the raw
          // bit.
          EXPECT_EQ(call.arg(4), c.flags_221f ? 1u : 0u);
          EXPECT_EQ(call.lr, site(kProcMap, 4));
          break;
      }
    }
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(ProcMap, NaNPositionIsReportedAboveDebugLevelTwo) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  struct Case {
    i32 level;
    f32 x, y, z;
    u32 words;  // stack words written at +0x08, +0x10, +0x18
    bool report;
  };
  // The level is compared as a signed number and must exceed 2, so -5 disables the check. The
  // coordinates are stored and tested one at a time and the first NaN stops the sequence: a NaN in
  // y leaves two words written. Infinities pass all three tests.
  for (const Case& c : {Case{2, nan, nan, nan, 0, false}, Case{3, nan, 1.0f, 1.0f, 1, true},
                        Case{3, 1.0f, nan, 1.0f, 2, true}, Case{7, 1.0f, 2.0f, nan, 3, true},
                        Case{3, inf, -inf, 0.0f, 3, false}, Case{-5, nan, 0.0f, 0.0f, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << c.level << " " << c.x << " " << c.y << " " << c.z);
    MapBench t;
    // Anything but 0 here keeps the ground report out of these runs.
    t.set_word(0xE0, 1);
    t.f.set_u32(kDbLevel, u32(c.level));
    t.set_field(fighter::cur_pos, c.x);
    t.set_field(fighter::cur_pos + 4, c.y);
    t.set_field(fighter::cur_pos + 8, c.z);
    mem::WriteLog log;
    if (c.report) {
      // The throw means no write log is returned, so the reporting cases read the stack words from
      // memory further down instead.
      EXPECT_THROW(t.run(), GuestAssert);
    } else {
      log = t.run();
    }
    if (!c.report) {
      std::vector<std::string> stack;
      for (const std::string& s : testing::store_texts(log)) {
        for (const u32 o : {8u, 0x10u, 0x18u}) {
          if (s.rfind(fmt::format("{:08X}:", kFrame + o), 0) == 0) stack.push_back(s);
        }
      }
      std::vector<std::string> want;
      const f32 v[3] = {c.x, c.y, c.z};
      for (u32 i = 0; i < c.words; ++i)
        want.push_back(fmt::format("{:08X}: {:08X}", kFrame + 8 + 8 * i, std::bit_cast<u32>(v[i])));
      EXPECT_EQ(stack, want);
      EXPECT_TRUE(t.f.calls_to(kOSReport).empty());
      continue;
    }
    const f32 v[3] = {c.x, c.y, c.z};
    // Bit patterns are compared because a NaN is never equal to itself.
    for (u32 i = 0; i < c.words; ++i) EXPECT_EQ(rt::read32(t.cpu(), kFrame + 8 + 8 * i), std::bit_cast<u32>(v[i]));
    const auto reports = t.f.calls_to(kOSReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), 0x803C05E0u);
    EXPECT_EQ(std::bit_cast<u64>(reports[0].farg(1)), std::bit_cast<u64>(f64(c.x)));
    EXPECT_EQ(std::bit_cast<u64>(reports[0].farg(2)), std::bit_cast<u64>(f64(c.y)));
    // The report passes floating-point arguments to a variadic function, which a PowerPC caller
    // has to signal.
    EXPECT_TRUE(reports[0].float_args());
    EXPECT_EQ(reports[0].lr, site(kProcMap, 5));
    const auto asserts = t.f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), 0x803C057Cu);
    EXPECT_EQ(asserts[0].arg(4), 2590u);
    EXPECT_EQ(asserts[0].arg(5), 0x804D3A10u);
    EXPECT_EQ(asserts[0].lr, site(kProcMap, 6));
  }
}

TEST_F(ProcMap, NoRootJointAssertsAtTheFirstMove) {
  // The first move needs the joint, so the process stops there: one assert is recorded and the
  // second move is never reached.
  f.set_u32(kGObj + 0x28, 0);
  EXPECT_THROW(run(), GuestAssert);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D3A00u);
  EXPECT_EQ(asserts[0].arg(4), 916u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D3A08u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8006C27Cu, 0x80388220u), (std::vector<u32>{28}));
}

}  // namespace
}  // namespace korv::game::sub24
