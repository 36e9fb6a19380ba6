// The item hitbox toolbox: the strongest base damage in lockstep against
// guest code written from its steps, in both floating-point modes (floor
// constant, ties, NaNs, inactive hitboxes); and on the port fixture the
// received-hit reset, hurt mode, flag families, size and damage scaling,
// hand-placed hitboxes and the any-active test.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/tests/item_core35.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_core35_hitbox();

namespace korv::game::item_core35::hitbox {
namespace {

using item_smoke::plant;

constexpr char kUnit[] = "vantor/it/ithitbox";
// The floor constant is a word in guest memory, which lets each case below replace it.
constexpr u32 kStrongest = 0x802758D4, kFloorConstant = 0x804DC734;

// The parameter is the floating-point mode, so each mode gets its own bench and its own record of
// what was checked.
struct StrongestLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  StrongestLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_core35_hitbox());
    bench.register_unit(kUnit);
    // Links the object to its item by hand, since this bench does not go through link_item.
    rt::write32(bench.cpu(), kGObj + 0x2C, kItem);
  }
};

// The rows hold inputs only. The expected result comes from running the guest code in lockstep, so
// a new row needs no answer worked out for it.
TEST_P(StrongestLockstep, TheLargestActiveBaseDamage) {
  struct Case {
    u32 states[4];
    f32 damage[4];
    f32 floor;
  };
  // Inactive slots carry large damages, such as the 50s beside an active 7, so ignoring a state
  // would change the result. Other rows stay wholly below the floor, tie at 2.5, mix NaN with
  // numbers, or compare signed zeros. The values around 1e-40 are subnormal singles, where a
  // floating-point mode can matter.
  const Case cases[] = {
      {{0, 0, 0, 0}, {9.0f, 9.0f, 9.0f, 9.0f}, 1.5f},
      {{1, 0, 0, 0}, {9.0f, 12.0f, 0.0f, 0.0f}, 1.5f},
      {{0, 0, 0, 3}, {50.0f, 50.0f, 50.0f, 7.0f}, 1.5f},
      {{2, 2, 2, 2}, {0.5f, 0.25f, 1.0f, 0.75f}, 1.5f},
      {{1, 1, 0, 1}, {1.5f, 2.5f, 99.0f, 2.5f}, 1.5f},
      {{1, 1, 1, 1}, {kNaN, 3.0f, kNaN, 2.0f}, 1.5f},
      {{1, 0, 1, 0}, {-0.0f, 0.0f, 0.0f, 0.0f}, 0.0f},
      {{4, 4, 4, 4}, {1e-40f, 2e-40f, 3e-40f, 1e-41f}, 0.0f},
      {{0xFFFFFFFF, 0, 0, 0}, {6.0f, 0.0f, 0.0f, 0.0f}, kNaN},
  };
  rt::Cpu& c = bench.cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.states[0] << k.states[1] << k.states[2] << k.states[3] << " "
                                      << k.damage[0] << " " << k.floor);
    rt::write32(c, kFloorConstant, bits(k.floor));
    for (u32 i = 0; i < 4; ++i) {
      rt::write32(c, capsule(i), k.states[i]);
      rt::write32(c, capsule(i) + 0x0C, bits(k.damage[i]));
    }
    // Starts each case from the same non-zero condition register instead of what the last case
    // left there.
    c.regs.cr = 0x12345678;
    testing::expect_clean_check(bench, checked, "", kStrongest, {kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, StrongestLockstep, ::testing::Values(u8(0), u8(1)));

// The port fixture.

constexpr u32 kClearHurt = 0x802714C0, kStompOffset = 0x80274D04, kStompBounds = 0x80274D6C;
constexpr u32 kToUnsigned = 0x803228C0, kSetDamage = 0x80272460;

struct Rig {
  testing::PortFixture f;
  Rig() {
    f.register_unit(kUnit);
    link_item(f);
    for (const u32 a : {kClearHurt, kStompOffset, kStompBounds, kSetDamage}) f.stub(a);
    // Truncates toward zero and clamps: 4.5 gives 4, negatives give 0, and 2^32 or more gives
    // 0xFFFFFFFF. The clamps come before the cast because converting an out-of-range double to u32
    // is undefined in C++.
    f.stub(kToUnsigned, [](rt::Cpu& c) {
      const f64 v = c.regs.fpr[1].ps0;
      c.regs.gpr[3] = v < 0 ? 0 : v >= 4294967296.0 ? 0xFFFFFFFF : u32(v);
    });
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // Passes the object in r3 and up to three integer arguments. A float argument is not covered:
  // the test must put it in f1 before each call.
  mem::WriteLog run(u32 fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0) {
    cpu().regs.gpr[3] = kGObj;
    cpu().regs.gpr[4] = r4;
    cpu().regs.gpr[5] = r5;
    cpu().regs.gpr[6] = r6;
    return f.call(fn);
  }
};

// Offsets of the stores that fall inside the item, in the order they happened and with repeats
// kept. Stores elsewhere, such as to the stack, are dropped.
std::vector<u32> item_stores(const mem::WriteLog& log) {
  std::vector<u32> out;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= kItem && e.addr < kItem + 0x1000) out.push_back(e.addr - kItem);
  return out;
}

TEST(ItemHitbox, TheReceivedHitResetAndHurtMode) {
  Rig r;
  // Fills the whole block with a marker, so the one word the reset skips, 0xC38, can be shown to
  // survive.
  for (u32 o = 0xC34; o < 0xC54; o += 4) r.f.set_u32(kItem + o, 0x55555555);
  r.f.set_u8(kItem + 0xDCE, 0xFF);
  const mem::WriteLog log = r.run(0x802753DC);
  // The order is part of the check and is not ascending: 0xC3C is written after 0xC40 and 0xC44.
  EXPECT_EQ(item_stores(log), (std::vector<u32>{0xC34, 0xC40, 0xC44, 0xC3C, 0xC48, 0xC4C, 0xC50, 0xDCE}));
  // 0x3F800000 is 1.0f, so these three words reset to one and the other four to zero.
  for (const u32 o : {0xC3Cu, 0xC40u, 0xC44u}) EXPECT_EQ(rt::read32(r.cpu(), kItem + o), 0x3F800000u);
  for (const u32 o : {0xC34u, 0xC48u, 0xC4Cu, 0xC50u}) EXPECT_EQ(rt::read32(r.cpu(), kItem + o), 0u);
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xC38), 0x55555555u);
  // From 0xFF only bit 0x02 is cleared; the other flags in the byte stay.
  EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xDCE), 0xFD);

  r.run(0x802756D0);
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xD0C), 2u);
  plant(r.f, 0x802756E0, {kClearHurt});
  // Hurt mode is still 2 from the call above, so reading 0 afterwards proves a store.
  r.run(0x802756E0);
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xD0C), 0u);
  ASSERT_EQ(r.f.calls_to(kClearHurt).size(), 1u);
  EXPECT_EQ(r.f.calls_to(kClearHurt)[0].arg(3), kGObj);

  plant(r.f, 0x8027574C, {kStompOffset, kStompBounds});
  r.run(0x8027574C);
  // at(0) throws if the call was never made, where plain indexing would be undefined.
  EXPECT_EQ(r.f.calls_to(kStompOffset).at(0).arg(4), kItem + 0xB54);
  EXPECT_EQ(r.f.calls_to(kStompOffset).at(0).lr, site(0x8027574C, 0));
  EXPECT_EQ(r.f.calls_to(kStompBounds).at(0).arg(3), kGObj);
  EXPECT_EQ(r.f.calls_to(kStompBounds).at(0).lr, site(0x8027574C, 1));
}

TEST(ItemHitbox, TheFlagFamilies) {
  struct Case {
    u32 fn, offset;
    // Masks in store order, which is not bit order: 0x04 comes before 0x01 and 0x02.
    std::vector<u8> masks;
    bool set;
  };
  const Case cases[] = {
      {0x80275414, 0xDCD, {0x01}, true},
      {0x8027542C, 0xDCD, {0x01}, false},
      {0x80275444, 0xDCD, {0x04, 0x01, 0x02}, true},
      {0x80275474, 0xDCD, {0x04, 0x01, 0x02}, false},
      {0x802754A4, 0xDCE, {0x20}, true},
      {0x802754BC, 0xDCE, {0x20}, false},
      {0x802754D4, 0xDCE, {0x80, 0x20, 0x40}, true},
      {0x80275504, 0xDCE, {0x80, 0x20, 0x40}, false},
  };
  for (const Case& k : cases) {
    // Clear, full and mixed bytes. A bit that already has the wanted value must still be stored.
    for (const u8 before : {u8(0x00), u8(0xFF), u8(0x96)}) {
      SCOPED_TRACE(::testing::Message() << k.fn << " " << int(before));
      Rig r;
      r.f.set_u8(kItem + 0xDCD, before);
      r.f.set_u8(kItem + 0xDCE, before);
      const mem::WriteLog log = r.run(k.fn);
      // One store per bit, each with the bits before it already changed.
      std::vector<std::string> want;
      // Starting at 0x96 and setting 0x04, 0x01, 0x02 gives the stores 96, 97, 97. The whole log
      // is compared, so an extra or merged store fails.
      u8 v = before;
      for (const u8 m : k.masks) {
        v = k.set ? v | m : v & ~m;
        want.push_back(fmt::format("{:08X}: {:02X}", kItem + k.offset, v));
      }
      EXPECT_EQ(testing::store_texts(log), want);
      // The two flag bytes are neighbours, and the one not addressed must keep its value.
      EXPECT_EQ(rt::read8(r.cpu(), kItem + (k.offset == 0xDCD ? 0xDCE : 0xDCD)), before);
    }
  }
}

TEST(ItemHitbox, SizesOfActiveHitboxes) {
  // Any non-zero state counts as active, including 0xFFFFFFFF. Slot 1 is the inactive one and
  // keeps its starting size of 3.0 throughout.
  const u32 states[] = {1, 0, 4, 0xFFFFFFFF};
  Rig r;
  for (u32 i = 0; i < 4; ++i) {
    r.f.set_u32(capsule(i), states[i]);
    r.f.set_f32(capsule(i) + 0x1C, 2.0f + f32(i));
  }
  r.cpu().regs.fpr[1].ps0 = 1.0000000001;  // rounded when stored
  r.run(0x80275534);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(single_at(r.cpu(), capsule(i) + 0x1C), states[i] ? 1.0f : 2.0f + f32(i));
  r.cpu().regs.fpr[1].ps0 = 3.0;
  r.run(0x802755C0);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(single_at(r.cpu(), capsule(i) + 0x1C), states[i] ? 3.0f : 2.0f + f32(i));
  // Scales one slot at a time. Slots 0 and 3 go from 3.0 to 1.5, slot 1 is inactive and ignores
  // the call, and slot 2 is never named, so it shows that the index is respected.
  for (const u32 index : {0u, 1u, 3u}) {
    // Loaded again on each pass, since f1 is a volatile register that a call may change.
    r.cpu().regs.fpr[1].ps0 = 0.5;
    r.run(0x80275594, index);
  }
  EXPECT_EQ(single_at(r.cpu(), capsule(0) + 0x1C), 1.5f);
  EXPECT_EQ(single_at(r.cpu(), capsule(1) + 0x1C), 3.0f);
  EXPECT_EQ(single_at(r.cpu(), capsule(2) + 0x1C), 3.0f);
  EXPECT_EQ(single_at(r.cpu(), capsule(3) + 0x1C), 1.5f);
}

TEST(ItemHitbox, DamageFromTheBaseDamage) {
  struct Case {
    f64 factor;
    u32 damage[4];
  };
  // Base damages are 10 and 3. A factor of 1.5 gives 15 and 4.5, cut to 4; the other rows reach
  // both clamps of the conversion stub. The entries for slots 1 and 2 are not compared, because
  // those slots are inactive.
  const Case cases[] = {{1.5, {15, 0, 0, 4}}, {-2.0, {0, 0, 0, 0}}, {1e12, {0xFFFFFFFF, 0, 0, 0xFFFFFFFF}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.factor);
    Rig r;
    plant(r.f, 0x80275640, {kToUnsigned, kSetDamage});
    const u32 states[] = {1, 0, 0, 2};
    for (u32 i = 0; i < 4; ++i) {
      r.f.set_u32(capsule(i), states[i]);
      r.f.set_f32(capsule(i) + 0x0C, i == 0 ? 10.0f : 3.0f);
    }
    r.cpu().regs.fpr[1].ps0 = k.factor;
    r.run(0x80275640);
    const auto set = r.f.calls_to(kSetDamage);
    // Two calls for four slots: inactive hitboxes are skipped, and the indexing below relies on
    // this count.
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].arg(3), capsule(0));
    EXPECT_EQ(set[1].arg(3), capsule(3));
    EXPECT_EQ(set[0].arg(4), k.damage[0]);
    EXPECT_EQ(set[1].arg(4), k.damage[3]);
    for (const testing::StubCall& s : set) EXPECT_EQ(s.arg(5), kGObj);
    const auto cvt = r.f.calls_to(kToUnsigned);
    ASSERT_EQ(cvt.size(), 2u);
    // The factor is rounded to single before the multiplication and the product is single too,
    // which shows with 1e12, a value that single precision cannot hold exactly.
    EXPECT_EQ(cvt[0].farg(1), f64(10.0f * f32(k.factor)));
  }
}

TEST(ItemHitbox, HandPlacedHitboxes) {
  Rig r;
  const u32 states[] = {1, 0, 3, 0};
  for (u32 i = 0; i < 4; ++i) {
    r.f.set_u32(capsule(i), states[i]);
    // Slot 1 has every bit but the top one and the others only the top one, so the later calls
    // that clear and set 0x80 each meet a byte they change and one they leave alone.
    r.f.set_u8(capsule(i) + 0x40, i == 1 ? 0x7F : 0x80);
  }
  r.f.set_u8(kItem + 0xDAA, 0x01);
  const mem::WriteLog log = r.run(0x80275788);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read32(r.cpu(), capsule(i)), states[i] ? 4u : 0u);
  // Bit 0x20 is added and the 0x01 already there is kept.
  EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xDAA), 0x21);
  u32 flag_stores = 0;
  for (const u32 o : item_stores(log)) flag_stores += o == 0xDAA;
  // One store for each active hitbox, not a single one after the loop.
  EXPECT_EQ(flag_stores, 2u);
  // With no hitbox activated, the same call must not touch the item, not even the flag byte.
  Rig none;
  const mem::WriteLog quiet = none.run(0x80275788);
  EXPECT_TRUE(item_stores(quiet).empty());

  r.run(0x8027570C, 1);
  EXPECT_EQ(rt::read8(r.cpu(), capsule(1) + 0x40), 0x7F);
  r.run(0x8027570C, 0);
  EXPECT_EQ(rt::read8(r.cpu(), capsule(0) + 0x40), 0x00);
  r.run(0x8027572C, 3);
  EXPECT_EQ(rt::read8(r.cpu(), capsule(3) + 0x40), 0x80);
  r.run(0x8027572C, 1);
  EXPECT_EQ(rt::read8(r.cpu(), capsule(1) + 0x40), 0xFF);

  // Each word differs by source and by component, so a swapped or shifted copy would show.
  constexpr u32 kNow = 0x80A85000, kBefore = 0x80A85100;
  for (u32 i = 0; i < 3; ++i) {
    r.f.set_u32(kNow + 4 * i, 0x41000000 + i);
    r.f.set_u32(kBefore + 4 * i, 0x42000000 + i);
  }
  // Slot 0 is active with state 4 from the earlier call. Slot 1 is still inactive, and placing it
  // must store nothing in the item.
  for (const u32 index : {0u, 1u}) {
    const mem::WriteLog placed = r.run(0x80275820, kNow, kBefore, index);
    if (index == 1) {
      EXPECT_TRUE(item_stores(placed).empty());
      continue;
    }
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(rt::read32(r.cpu(), capsule(0) + 0x4C + 4 * i), 0x41000000 + i);
      EXPECT_EQ(rt::read32(r.cpu(), capsule(0) + 0x58 + 4 * i), 0x42000000 + i);
    }
    const std::vector<u32> stores = item_stores(placed);
    ASSERT_FALSE(stores.empty());
    // 0x5D4 is the offset of slot 0 within the item. The position before, at +0x58, must be stored
    // ahead of the current one at +0x4C.
    EXPECT_EQ(stores.front(), 0x5D4u + 0x58);
  }
}

TEST(ItemHitbox, AnyActiveHitbox) {
  struct Case {
    u32 states[4];
    u32 result;
  };
  // The answer is exactly 0 or 1: state 9 does not come back as 9, and two active hitboxes do not
  // give 2. The single active slot is tried at both ends of the array.
  for (const Case& k : {Case{{0, 0, 0, 0}, 0}, Case{{0, 0, 0, 9}, 1}, Case{{5, 0, 0, 0}, 1}, Case{{0, 0, 1, 1}, 1}}) {
    Rig r;
    for (u32 i = 0; i < 4; ++i) r.f.set_u32(capsule(i), k.states[i]);
    r.run(0x80275870);
    EXPECT_EQ(r.cpu().regs.gpr[3], k.result);
  }
}

}  // namespace
}  // namespace korv::game::item_core35::hitbox
