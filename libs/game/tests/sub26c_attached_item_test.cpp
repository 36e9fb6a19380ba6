// The attached growing item on the port fixture: lengthening it (capped
// after the add) or creating it, its size and offset from the accumulated
// amount, attaching it with its counters, rumble and kind callback,
// detaching it, and the mash check where a button press and a stick
// reversal each take a step off.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub26c_item_fighter.h"

namespace korv::game::sub26_tests {
namespace {

// Runs the ported item functions on a fabricated fighter and checks the order of stores, the
// callees, their arguments and their return addresses. Growing sits at the top: it updates the
// size of an item already held, or creates one, attaches it and then updates its size. Its tests
// stub the attach and size functions, so the store log holds only its own writes. The functions
// share the item word at +0x1980, the count at +0x2018 and the amount at +0x2024.
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007FC7C = 0x8007FC7C;
constexpr u32 ftCommon_8007FDA0 = 0x8007FDA0;
constexpr u32 ftCommon_8007FE84 = 0x8007FE84;
constexpr u32 ftCommon_8007FF74 = 0x8007FF74;
constexpr u32 ftCommon_8007FFD8 = 0x8007FFD8;
constexpr u32 it_8029A748 = 0x8029A748;
constexpr u32 it_8029A89C = 0x8029A89C;
constexpr u32 it_8029A8F4 = 0x8029A8F4;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 Player_8003544C = 0x8003544C;
constexpr u32 lb_80014574 = 0x80014574;
constexpr u32 pl_80040460 = 0x80040460;
constexpr u32 pl_800402D0 = 0x800402D0;
constexpr u32 TUL_PadRumbleRemoveId = 0x80378280;
constexpr u32 ftData_UnkMotionStates1 = 0x803C1BA4;
constexpr u32 kBctrl = 0x4E800421;

constexpr u32 kItem = 0x80580000;
constexpr u32 kKindCallback = 0x80123800;
constexpr u32 kKind = 7;

class Sub26cAttachedItem : public ::testing::Test {
 protected:
  Sub26cAttachedItem() {
    // The 4, 1 and 0x1D given here reappear among the checked call arguments: 4 in the gate call,
    // 1 first in the rumble calls, 0x1D in the creation call.
    set_up_item_fighter(f, kKind, 4, 1, 0x1D);
    f.set_f32(kFighter + 0x2C, -1.0f);
    f.set_f32(kFighter + 0x38, 1.25f);
    f.set_f32(kFighter + 0x24C, 0.5f);
    f.set_f32(kCommonData + 0x308, 0.5f);
    f.set_u32(kCommonData + 0x6F8, 45);
    f.set_u32(kCommonData + 0x700, 100);
    // The count grows by this factor times the amount, truncated: an amount of 1.0 adds 2, and
    // rounding to nearest would show up as 3.
    f.set_f32(kCommonData + 0x704, 2.9f);
    f.set_f32(kCommonData + 0x708, 0.5f);
    f.set_f32(kCommonData + 0x70C, 4.0f);
    f.set_f32(kCommonData + 0x710, 0.25f);
    // The table holds one word per kind. The extra low bit must not show in the call target,
    // because bctrl ignores the low two bits of the count register.
    f.set_u32(ftData_UnkMotionStates1 + 4 * kKind, kKindCallback | 1);
    // The order fixes the return addresses: +4 for the size update of a held item, +8 for
    // creation, +12 and +16 for the attach and the size update after it, +20 for the sound that
    // ends both paths.
    engine_smoke::plant_bl_calls(f, ftCommon_8007FC7C,
                              {ftCommon_8007FDA0, it_8029A748, ftCommon_8007FE84, ftCommon_8007FDA0, ft_PlaySFX});
    engine_smoke::plant_bl_calls(f, ftCommon_8007FDA0, {it_8029A8F4, it_8029A89C});
    engine_smoke::plant_bl_calls(f, ftCommon_8007FE84, {ftCommon_8007EBAC});
    f.set_u32(ftCommon_8007FE84 + 4, kBctrl);
    engine_smoke::plant_bl_calls(f, ftCommon_8007EBAC, {Player_8003544C, lb_80014574});
    engine_smoke::plant_bl_calls(f, ftCommon_8007FF74, {Player_8003544C, TUL_PadRumbleRemoveId, pl_80040460});
    engine_smoke::plant_bl_calls(f, ftCommon_8007FFD8, {pl_800402D0});
    f.stub(it_8029A748, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = created; });
    // The three words are copied during the call because the pointer leads into the caller's stack
    // frame, which is gone once the function returns.
    f.stub(it_8029A8F4, [this](rt::Cpu& cpu) {
      const u32 v = cpu.regs.gpr[4];
      offset = {rt::read32(cpu, v), rt::read32(cpu, v + 4), rt::read32(cpu, v + 8)};
    });
    f.stub(Player_8003544C, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = gate; });
    for (const u32 a : {it_8029A89C, ft_PlaySFX, lb_80014574, pl_80040460, pl_800402D0, TUL_PadRumbleRemoveId,
                        kKindCallback})
      f.stub(a);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Copies the calls logged since before was set, so a test must set before to the log's length
  // ahead of each run it inspects.
  std::vector<testing::StubCall> made() const { return {f.calls().begin() + long(before), f.calls().end()}; }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : made()) out.push_back(c.target);
    return out;
  }
  mem::WriteLog grow(f64 amount) {
    before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.fpr[1] = {amount, amount};
    return f.call(ftCommon_8007FC7C);
  }
  testing::PortFixture f;
  size_t before = 0;
  u32 created = 0;
  u32 gate = 1;
  std::vector<u32> offset;
};

TEST_F(Sub26cAttachedItem, LengtheningCapsAfterTheAdd) {
  f.stub(ftCommon_8007FDA0);
  f.stub(ftCommon_8007FE84);
  struct Case {
    const char* what;
    f64 amount;
    u32 count;
    std::vector<u32> counts;  // the stores of +0x2018 in order
    u32 grown;                // +0x2024 after
  };
  // With the cap at 100, 99 + 2 is stored as 101 and then replaced by 100, while 98 + 2 needs one
  // store. An amount of -1.0 yields -2.9, truncated to -2. The wrapping case ends at 0x80000001,
  // which is negative as a signed value and so lies under the cap. The word at +0x2024 starts at 7
  // and follows the unscaled amount: 8 after 1.0, 6 after -1.0, still 7 after 0.5.
  const Case cases[] = {
      {"2.9 adds 2", 1.0, 10, {12}, 8},
      {"above the cap", 1.0, 99, {101, 100}, 8},
      {"equal to the cap stays", 1.0, 98, {100}, 8},
      {"a negative amount shortens", -1.0, 10, {8}, 6},
      {"half an amount", 0.5, 10, {11}, 7},
      {"the add wraps below the cap", 1.0, 0x7FFFFFFF, {0x80000001}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x1980, kItem);
    f.set_u32(kFighter + 0x2018, c.count);
    f.set_u32(kFighter + 0x2024, 7);
    std::vector<std::string> expected;
    for (const u32 n : c.counts) expected.push_back(store(kFighter + 0x2018, n));
    expected.push_back(store(kFighter + 0x2024, c.grown));
    EXPECT_EQ(fighter_stores(grow(c.amount)), expected);
    ASSERT_EQ(targets(), (std::vector<u32>{ftCommon_8007FDA0, ft_PlaySFX}));
    const auto calls = made();
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].lr, ftCommon_8007FC7C + 4);
    EXPECT_EQ(calls[1].arg(3), kFighter);
    EXPECT_EQ(calls[1].arg(4), 287u);
    EXPECT_EQ(calls[1].arg(5), 127u);
    EXPECT_EQ(calls[1].arg(6), 64u);
    EXPECT_EQ(calls[1].lr, ftCommon_8007FC7C + 20);
  }
}

TEST_F(Sub26cAttachedItem, CreatingTheItem) {
  f.stub(ftCommon_8007FDA0);
  f.stub(ftCommon_8007FE84);
  f.set_u32(kFighter + 0x1980, 0);
  f.set_u32(kFighter + 0x2018, 0x55);
  f.set_u32(kFighter + 0x2024, 0x66);
  // The attach is stubbed, so +0x1980 stays zero and the second round creates again. A creation
  // that returns zero leaves the fighter untouched and skips the attach and size update, yet the
  // sound still plays.
  for (const u32 item : {0u, kItem}) {
    SCOPED_TRACE(item);
    created = item;
    EXPECT_TRUE(fighter_stores(grow(1.0)).empty());
    const auto calls = made();
    ASSERT_EQ(targets(), item == 0 ? (std::vector<u32>{it_8029A748, ft_PlaySFX})
                                   : (std::vector<u32>{it_8029A748, ftCommon_8007FE84, ftCommon_8007FDA0, ft_PlaySFX}));
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), kFighter + 0xB0);
    EXPECT_EQ(calls[0].arg(5), 0x1Du);
    EXPECT_EQ(calls[0].farg(1), -1.0);
    EXPECT_EQ(calls[0].lr, ftCommon_8007FC7C + 8);
    if (item != 0) {
      EXPECT_EQ(calls[1].arg(3), kGObj);
      EXPECT_EQ(calls[1].arg(4), kItem);
      // The attach gets the truncated product of 1.0 and 2.9 as its starting count, and the
      // unscaled amount in f1.
      EXPECT_EQ(calls[1].arg(5), 2u);
      EXPECT_EQ(calls[1].farg(1), 1.0);
      EXPECT_EQ(calls[1].lr, ftCommon_8007FC7C + 12);
      EXPECT_EQ(calls[2].arg(3), kGObj);
      EXPECT_EQ(calls[2].lr, ftCommon_8007FC7C + 16);
    }
    EXPECT_EQ(calls.back().arg(4), 287u);
    EXPECT_EQ(calls.back().lr, ftCommon_8007FC7C + 20);
  }
}

TEST_F(Sub26cAttachedItem, SizeAndOffsetFromTheAmount) {
  struct Case {
    const char* what;
    u32 amount;
    std::vector<u32> offset;
    f64 scale;
  };
  // The size is 0.25 times the amount plus 0.5, limited to 4: amount 6 gives 2, 14 gives exactly
  // 4, and 100 would give 25.5 but is held at 4. The offset is the vector (3, -1, 0.5) divided by
  // the size, so size 2 yields (1.5, -0.5, 0.25). The scale is the size times 1.25 times 0.5, so 2
  // gives 1.25 and 4 gives 2.5.
  const Case cases[] = {
      {"size 2", 6, {bits(1.5f), bits(-0.5f), bits(0.25f)}, 1.25},
      {"size equal to the limit", 14, {bits(0.75f), bits(-0.25f), bits(0.125f)}, 2.5},
      {"size clamped", 100, {bits(0.75f), bits(-0.25f), bits(0.125f)}, 2.5},
  };
  f.set_f32(kFighter + 0x240, 3.0f);
  f.set_f32(kFighter + 0x244, -1.0f);
  f.set_f32(kFighter + 0x248, 0.5f);
  f.set_u32(kFighter + 0x1980, kItem);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x2024, c.amount);
    before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_TRUE(fighter_stores(f.call(ftCommon_8007FDA0)).empty());
    const auto calls = made();
    ASSERT_EQ(targets(), (std::vector<u32>{it_8029A8F4, it_8029A89C}));
    EXPECT_EQ(calls[0].arg(3), kItem);
    // The divided vector must sit in the function's own frame; writing it back to +0x240 would
    // shrink the offset again on each update.
    EXPECT_EQ(calls[0].arg(4), calls[0].sp + 32);
    EXPECT_EQ(offset, c.offset);
    EXPECT_EQ(calls[0].lr, ftCommon_8007FDA0 + 4);
    EXPECT_EQ(calls[1].arg(3), kItem);
    EXPECT_EQ(calls[1].farg(1), c.scale);
    EXPECT_EQ(calls[1].lr, ftCommon_8007FDA0 + 8);
  }
  // The fighter's offset itself is left alone.
  EXPECT_EQ(word(kFighter + 0x240), bits(3.0f));
}

TEST_F(Sub26cAttachedItem, AttachingInitialisesTheCounters) {
  struct Case {
    const char* what;
    u32 worn;
    bool callback;
  };
  // A nonzero word at +0x197C suppresses the kind callback only; the stores and the two earlier
  // calls are the same in both cases.
  const Case cases[] = {{"no worn item: the kind's callback", 0, true}, {"a worn item too: none", 0x80570000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x197C, c.worn);
    // Both remembered stick directions start nonzero and must be cleared, so that the first push
    // after an attach counts as a change.
    f.set_u8(kFighter + 0x2020, 0xFF);
    f.set_u8(kFighter + 0x2021, 0x01);
    before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kItem;
    f.cpu().regs.gpr[5] = 0x1234;
    f.cpu().regs.fpr[1] = {f64(37.9f), f64(37.9f)};
    EXPECT_EQ(fighter_stores(f.call(ftCommon_8007FE84)),
              (std::vector<std::string>{store(kFighter + 0x1980, kItem), store(kFighter + 0x2018, 0x1234),
                                        store(kFighter + 0x201C, 45), store(kFighter + 0x2024, 37),
                                        store8(kFighter + 0x2021, 0), store8(kFighter + 0x2020, 0)}));
    const auto calls = made();
    ASSERT_EQ(targets(), c.callback ? (std::vector<u32>{Player_8003544C, lb_80014574, kKindCallback})
                                    : (std::vector<u32>{Player_8003544C, lb_80014574}));
    EXPECT_EQ(calls[0].arg(3), 4u);
    EXPECT_EQ(calls[0].arg(4), 0u);
    EXPECT_EQ(calls[1].arg(3), 1u);
    EXPECT_EQ(calls[1].arg(4), 4u);
    EXPECT_EQ(calls[1].arg(5), 2u);
    EXPECT_EQ(calls[1].arg(6), 0u);
    if (c.callback) {
      EXPECT_EQ(calls[2].arg(3), kGObj);
      EXPECT_EQ(calls[2].lr, ftCommon_8007FE84 + 8);
    }
  }
}

TEST_F(Sub26cAttachedItem, DetachingStopsTheRumbleWhenTheGateAllows) {
  f.set_u8(kFighter + 0x221F, 0x08);
  // The gate's answer is tested against zero as a full word, so 2 or the sign bit alone allows the
  // removal just as 1 does. Zero skips only that call; the last one keeps its return address of
  // +12.
  for (const u32 allows : {1u, 0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(allows);
    gate = allows;
    f.set_u32(kFighter + 0x1980, kItem);
    before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_EQ(fighter_stores(f.call(ftCommon_8007FF74)), std::vector<std::string>{store(kFighter + 0x1980, 0)});
    const auto calls = made();
    ASSERT_EQ(targets(), allows ? (std::vector<u32>{Player_8003544C, TUL_PadRumbleRemoveId, pl_80040460})
                                : (std::vector<u32>{Player_8003544C, pl_80040460}));
    EXPECT_EQ(calls[0].arg(3), 4u);
    EXPECT_EQ(calls[0].arg(4), 1u);
    EXPECT_EQ(calls[0].lr, ftCommon_8007FF74 + 4);
    if (allows) {
      EXPECT_EQ(calls[1].arg(3), 1u);
      EXPECT_EQ(calls[1].arg(4), 4u);
      EXPECT_EQ(calls[1].lr, ftCommon_8007FF74 + 8);
    }
    EXPECT_EQ(calls.back().arg(3), 4u);
    EXPECT_EQ(calls.back().arg(4), 1u);
    EXPECT_EQ(calls.back().lr, ftCommon_8007FF74 + 12);
  }
}

TEST_F(Sub26cAttachedItem, MashCheck) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    u32 buttons;
    f32 x, y;
    u8 ox, oy;
    std::vector<std::string> stores;
    u32 result;
  };
  const u32 count = kFighter + 0x2018, dx = kFighter + 0x2020, dy = kFighter + 0x2021;
  // Each step takes 2.5 off the count and truncates: from 30 one step stores 27, and a second
  // starts from that 27 and gives 24, not 25. A push counts when its sign differs from the
  // remembered byte, where 0xFF stands for negative; holding right stores 1 again without a step.
  // Both axes reversing together share one step. Readings of exactly 0.5, near the centre or NaN
  // fail the threshold comparison and leave the bytes alone.
  const Case cases[] = {
      {"nothing", 0, 0.0f, 0.0f, 0, 0, {}, 0},
      {"a counted button", 0x00000100, 0.0f, 0.0f, 0, 0, {store(count, 27)}, 1},
      {"the top button bit", 0x80000000, 0.0f, 0.0f, 0, 0, {store(count, 27)}, 1},
      {"buttons outside the mask", 0x7FFFF0FF, 0.0f, 0.0f, 0, 0, {}, 0},
      {"first push left", 0, -0.9f, 0.0f, 0, 0, {store8(dx, 0xFF), store(count, 27)}, 1},
      {"held right", 0, 0.9f, 0.0f, 1, 0, {store8(dx, 1)}, 0},
      {"reversal and a button: two steps", 0x00000200, 0.9f, 0.0f, 0xFF, 0,
       {store(count, 27), store8(dx, 1), store(count, 24)}, 1},
      {"first push up", 0, 0.0f, 0.7f, 0, 0, {store8(dy, 1), store(count, 27)}, 1},
      {"down after up", 0, 0.0f, -0.7f, 0, 1, {store8(dy, 0xFF), store(count, 27)}, 1},
      {"both reversed: one step", 0, 0.9f, -0.7f, 0xFF, 1, {store8(dx, 1), store8(dy, 0xFF), store(count, 27)}, 1},
      {"back at the centre", 0, 0.1f, -0.1f, 0xFF, 1, {}, 0},
      {"exactly the threshold", 0, 0.5f, -0.5f, 0, 0, {}, 0},
      {"NaN sticks", 0, kNaN, kNaN, 0, 0, {}, 0},
  };
  f.set_u8(kFighter + 0x221F, 0x08);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The value 0x7FFFF0FF sets every bit outside 0x80000F00 and must do nothing, while 0x100,
    // 0x200 and the top bit each cause a step.
    f.set_u32(kFighter + 0x668, c.buttons);
    f.set_f32(kFighter + 0x620, c.x);
    f.set_f32(kFighter + 0x624, c.y);
    f.set_u8(dx, c.ox);
    f.set_u8(dy, c.oy);
    f.set_u32(count, 30);
    before = f.calls().size();
    // The Fighter record itself goes in r3 here, where the tests above pass the object.
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.fpr[1] = {2.5, 2.5};
    EXPECT_EQ(fighter_stores(f.call(ftCommon_8007FFD8)), c.stores);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    const auto calls = made();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, pl_800402D0);
    EXPECT_EQ(calls[0].arg(3), 4u);
    EXPECT_EQ(calls[0].arg(4), 1u);
    // The outcome is reported on each run, a 0 included, and equals the value returned in r3.
    EXPECT_EQ(calls[0].arg(5), c.result);
    EXPECT_EQ(calls[0].lr, ftCommon_8007FFD8 + 4);
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
