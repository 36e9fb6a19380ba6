// The fighter library's control services: input switches, rumble starts and
// stops (one fighter and the list walks), item release, setters and their
// conversions, reference counts, the metal-box power-up, the respawn request,
// the forwarded requests and the list walks.
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "sub24c_ftlib.h"

namespace korv::game::sub24c_tests {
namespace {

// Runs one library function per case on a port fixture and checks what it leaves behind: flag
// bytes and fields in the fighter record, the calls it made, their arguments and the answer in r3.
// The functions those cases call out to are planted as call sites at the start of the function
// under test and answered by stubs. The site planted n-th (from 0) returns to function + 4 * (n +
// 1), so an lr check tells which site made a call. Calls pile up in the fixture's log, which is
// why table rows mostly build a fresh Lib instead of using the one inherited by the test.
constexpr u32 kResetInput = 0x80068854;
constexpr u32 kSlotMayRumble = 0x8003544C;
constexpr u32 kRumble = 0x80014574;
constexpr u32 kRumbleRemoveId = 0x80378280;
constexpr u32 kGetKind = 0x800872A4;

// The stub samples the flag byte while the reset is running. Seeing 0x41 there proves that bit
// 0x08 goes in only after the reset returns, and 0x41 | 0x08 gives the final 0x49.
TEST_F(FtLib, DisableInputResetsThenSetsTheBit) {
  constexpr u32 kFn = 0x800867E8;
  plant(kFn, {kResetInput});
  const u32 fp = fighter();
  f.set_u8(fp + 0x221D, 0x41);
  u8 at_call = 0;
  f.stub(kResetInput, [&](rt::Cpu& c) { at_call = rt::read8(c, fp + 0x221D); });
  run(kFn, {gobj_at(0)});
  EXPECT_EQ(at_call, 0x41);
  EXPECT_EQ(rt::read8(cpu(), fp + 0x221D), 0x49);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), gobj_at(0));
  EXPECT_EQ(f.calls()[0].lr, kFn + 4);
  // The stack pointer must be back where it started, so a frame opened around the call has been
  // closed again.
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  // And enabling clears only that bit.
  run(0x8008688C, {gobj_at(0)});
  EXPECT_EQ(rt::read8(cpu(), fp + 0x221D), 0x41);
}

TEST_F(FtLib, AllInputWalksTheList) {
  constexpr u32 kDisableAll = 0x80086824, kEnableAll = 0x800868A4;
  plant(kDisableAll, {kResetInput});
  // The list order differs from the index order, so a walk by address instead of by link would
  // give another sequence.
  list({2, 0, 1});
  std::vector<u32> order;
  f.stub(kResetInput, [&](rt::Cpu& c) { order.push_back(c.regs.gpr[3]); });
  // 0xF7 has all bits but 0x08 set. Disabling must give 0xFF and enabling must bring back 0xF7, so
  // a change to another bit would show as well.
  for (u32 i = 0; i < 3; ++i) f.set_u8(fighter_at(i) + 0x221D, 0xF7);
  run(kDisableAll, {});
  EXPECT_EQ(order, (std::vector<u32>{gobj_at(2), gobj_at(0), gobj_at(1)}));
  for (const auto& call : f.calls()) EXPECT_EQ(call.lr, kDisableAll + 4);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read8(cpu(), fighter_at(i) + 0x221D), 0xFF);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  const auto log = run(kEnableAll, {});
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read8(cpu(), fighter_at(i) + 0x221D), 0xF7);
  // Enabling makes no call, and no store of its run may fall in the 0x100 bytes below the stack
  // top, so it must work without a stack frame.
  EXPECT_TRUE(stores_in(log, testing::kStackTop - 0x100, testing::kStackTop).empty());
  // The head is read anew: an empty list changes nothing and calls nothing.
  list({});
  // An empty write log is stronger than unchanged flags: the run may not store anything at all.
  EXPECT_TRUE(run(kEnableAll, {}).empty());
  // The log still holds the three resets from the first walk, so the empty walk is checked by
  // comparing counts, not against zero.
  const std::size_t before = f.calls().size();
  run(kDisableAll, {});
  EXPECT_EQ(f.calls().size(), before);
}

// The successor link has to be loaded after the reset returns. With the links 0, 1, 2 and fighter
// 1 cut out during the first reset, the walk must go 0, 2. A walk that saved the link before the
// call would still reach fighter 1.
TEST_F(FtLib, DisableAllInputReadsTheSuccessorAfterTheReset) {
  constexpr u32 kDisableAll = 0x80086824;
  plant(kDisableAll, {kResetInput});
  list({0, 1, 2});
  // Resetting fighter 0 unlinks fighter 1.
  f.stub(kResetInput, [](rt::Cpu& c) {
    if (c.regs.gpr[3] == gobj_at(0)) rt::write32(c, gobj_at(0) + 0x08, gobj_at(2));
  });
  run(kDisableAll, {});
  std::vector<u32> order;
  for (const auto& call : f.calls()) order.push_back(call.arg(3));
  EXPECT_EQ(order, (std::vector<u32>{gobj_at(0), gobj_at(2)}));
  // Nothing wrote to fighter 1's flags, so bit 0x08 must be absent there too.
  EXPECT_EQ(rt::read8(cpu(), fighter_at(1) + 0x221D), 0);
}

// One fighter's state for the rumble starts: the word the slot check answers, the record bytes at
// 0x221F and 0x2224, and whether the rumble call must follow. The single-fighter test and the list
// test share these rows.
struct RumbleCase {
  const char* name;
  u32 may_rumble;
  u8 b221f, b2224;
  bool rumbles;
};
// Bit 0x10 of the first byte and bit 0x20 of the second each block a rumble. The first row sets
// all the other bits (0xEF and 0xDF) to show that none of them does. Bit 0x08 does not block; it
// only changes the second argument of the slot check. The answer 0x100 has a zero low byte, so the
// whole word must be tested.
const RumbleCase kRumbleCases[] = {
    {"rumbles", 1, 0xEF, 0xDF, true},      {"slot may not", 0, 0, 0, false},  {"sleeping", 1, 0x10, 0, false},
    {"controller off", 1, 0, 0x20, false}, {"sub fighter", 1, 0x08, 0, true}, {"wide answer", 0x100, 0, 0, true},
};

TEST_F(FtLib, StartRumbleForOneFighter) {
  struct Fn {
    const char* name;
    u32 addr, id;
  };
  // The two functions differ only in the id they hand to the rumble call, 0 or 1, so one body
  // covers both.
  for (const Fn fn : {Fn{"StartRumble", 0x80086C18, 0}, Fn{"StartItemRumble", 0x80086D40, 1}}) {
    for (const RumbleCase& rc : kRumbleCases) {
      SCOPED_TRACE(fmt::format("{}: {}", fn.name, rc.name));
      Lib t;
      t.plant(fn.addr, {kSlotMayRumble, kRumble});
      t.f.stub(kSlotMayRumble, [&](rt::Cpu& c) { c.regs.gpr[3] = rc.may_rumble; });
      t.f.stub(kRumble);
      const u32 fp = t.fighter();
      // The byte at 0x0C goes to the slot check and the one at 0x618 to the rumble call. Different
      // values, 2 and 3, make a mix-up visible.
      t.f.set_u8(fp + 0x0C, 2);
      t.f.set_u8(fp + 0x618, 3);
      t.f.set_u8(fp + 0x221F, rc.b221f);
      t.f.set_u8(fp + 0x2224, rc.b2224);
      // The last two arguments are passed on, but move from r4 and r5 to r5 and r6, because the
      // byte from 0x618 and the id take r3 and r4.
      t.run(fn.addr, {gobj_at(0), 0x1F, 0xABCD});
      // The slot check must run even for a sleeping fighter, so at least one call is there in each
      // row. The assertion also guards the indexing below.
      ASSERT_GE(t.f.calls().size(), 1u);
      EXPECT_EQ(t.f.calls()[0].arg(3), 2u);
      EXPECT_EQ(t.f.calls()[0].arg(4), (rc.b221f & 0x08) ? 1u : 0u);
      EXPECT_EQ(t.f.calls()[0].lr, fn.addr + 4);
      ASSERT_EQ(t.f.calls_to(kRumble).size(), rc.rumbles ? 1u : 0u);
      if (rc.rumbles) {
        const auto call = t.f.calls_to(kRumble)[0];
        EXPECT_EQ(call.arg(3), 3u);
        EXPECT_EQ(call.arg(4), fn.id);
        EXPECT_EQ(call.arg(5), 0x1Fu);
        EXPECT_EQ(call.arg(6), 0xABCDu);
        EXPECT_EQ(call.lr, fn.addr + 8);
      }
      EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
    }
  }
}

// A fighter that may not rumble must be passed over without ending the walk. The blocked rows 1 to
// 3 sit between row 0 and rows 4 and 5, so a walk that stopped at the first refusal would lose the
// last two.
TEST_F(FtLib, StartRumbleAllSkipsOnlyTheFightersThatMayNot) {
  struct Fn {
    const char* name;
    u32 addr, id;
  };
  for (const Fn fn : {Fn{"StartRumbleAll", 0x80086C9C, 0}, Fn{"StartItemRumbleAll", 0x80086DC4, 1}}) {
    SCOPED_TRACE(fn.name);
    Lib t;
    t.plant(fn.addr, {kSlotMayRumble, kRumble});
    std::vector<u32> order(std::size(kRumbleCases));
    for (u32 i = 0; i < order.size(); ++i) order[i] = i;
    t.list(order);
    for (u32 i = 0; i < order.size(); ++i) {
      const u32 fp = fighter_at(i);
      // The slot number equals the fighter's index, which lets the slot stub look up the right row
      // from r3 alone.
      t.f.set_u8(fp + 0x0C, u8(i));
      t.f.set_u8(fp + 0x618, u8(0x10 + i));
      t.f.set_u8(fp + 0x221F, kRumbleCases[i].b221f);
      t.f.set_u8(fp + 0x2224, kRumbleCases[i].b2224);
    }
    // r3 is read as the index before it is overwritten with that row's answer.
    t.f.stub(kSlotMayRumble, [&](rt::Cpu& c) { c.regs.gpr[3] = kRumbleCases[c.regs.gpr[3]].may_rumble; });
    t.f.stub(kRumble);
    // There is no GObj argument here, so the two rumble values start at r3 instead of r4.
    t.run(fn.addr, {0x1F, 0xABCD});
    EXPECT_EQ(t.f.calls_to(kSlotMayRumble).size(), order.size());
    std::vector<u32> ports;
    for (const auto& call : t.f.calls_to(kRumble)) {
      ports.push_back(call.arg(3));
      EXPECT_EQ(call.arg(4), fn.id);
      EXPECT_EQ(call.arg(5), 0x1Fu);
      EXPECT_EQ(call.arg(6), 0xABCDu);
      EXPECT_EQ(call.lr, fn.addr + 8);
    }
    // Rows 0, 4 and 5 are the ones that rumble, and the byte at 0x618 is 0x10 + index, which gives
    // 0x10, 0x14 and 0x15 in list order.
    EXPECT_EQ(ports, (std::vector<u32>{0x10, 0x14, 0x15}));
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// Only the slot check decides whether id 1 is removed. The sleep bit that blocks a start must not
// block a stop, or a rumble begun earlier would go on after the fighter falls asleep.
TEST_F(FtLib, StopItemRumbleRemovesIdOne) {
  constexpr u32 kFn = 0x80086E68;
  for (const u32 may : {0u, 1u}) {
    SCOPED_TRACE(may);
    Lib t;
    t.plant(kFn, {kSlotMayRumble, kRumbleRemoveId});
    t.f.stub(kSlotMayRumble, [&](rt::Cpu& c) { c.regs.gpr[3] = may; });
    t.f.stub(kRumbleRemoveId);
    const u32 fp = t.fighter();
    t.f.set_u8(fp + 0x0C, 1);
    t.f.set_u8(fp + 0x221F, 0x18);  // asleep: no matter here
    t.f.set_u8(fp + 0x618, 2);
    t.run(kFn, {gobj_at(0)});
    // With a refusal the slot check is the only call; otherwise the removal follows as the second
    // one.
    ASSERT_EQ(t.f.calls().size(), may ? 2u : 1u);
    EXPECT_EQ(t.f.calls()[0].arg(3), 1u);
    EXPECT_EQ(t.f.calls()[0].arg(4), 1u);
    if (may) {
      EXPECT_EQ(t.f.calls()[1].target, kRumbleRemoveId);
      EXPECT_EQ(t.f.calls()[1].arg(3), 2u);
      EXPECT_EQ(t.f.calls()[1].arg(4), 1u);
      EXPECT_EQ(t.f.calls()[1].lr, kFn + 8);
    }
  }
}

// Both functions call their drop routine only when there is something to drop. The release looks
// at two pointers, 0x1974 and 0x1978, and either is enough; with both set there is still a single
// call. The clear looks at 0x1984 alone.
TEST_F(FtLib, ReleaseItemAndClearSpecialItem) {
  constexpr u32 kRelease = 0x80086724, kDrop = 0x8007E6DC, kClear = 0x80086764, kDropSpecial = 0x8007E82C;
  struct Row {
    u32 held, held2;
    bool calls;
  };
  for (const Row row :
       {Row{0x80710000, 0, true}, Row{0, 0x80710100, true}, Row{0x80710000, 0x80710100, true}, Row{0, 0, false}}) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", row.held, row.held2));
    Lib t;
    t.plant(kRelease, {kDrop});
    t.f.stub(kDrop);
    const u32 fp = t.fighter();
    t.f.set_u32(fp + 0x1974, row.held);
    t.f.set_u32(fp + 0x1978, row.held2);
    t.run(kRelease, {gobj_at(0)});
    ASSERT_EQ(t.f.calls().size(), row.calls ? 1u : 0u);
    if (row.calls) {
      EXPECT_EQ(t.f.calls()[0].arg(3), gobj_at(0));
      EXPECT_EQ(t.f.calls()[0].arg(4), 1u);
      // The drop routine gets the GObj and the record, so the two must belong to the same fighter.
      EXPECT_EQ(t.f.calls()[0].arg(5), fp);
      EXPECT_EQ(t.f.calls()[0].lr, kRelease + 4);
    }
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
  for (const u32 special : {0u, 0x80710200u}) {
    SCOPED_TRACE(special);
    Lib t;
    t.plant(kClear, {kDropSpecial});
    t.f.stub(kDropSpecial);
    t.f.set_u32(t.fighter() + 0x1984, special);
    t.run(kClear, {gobj_at(0)});
    ASSERT_EQ(t.f.calls().size(), special ? 1u : 0u);
    if (special) {
      EXPECT_EQ(t.f.calls()[0].arg(3), gobj_at(0));
      EXPECT_EQ(t.f.calls()[0].lr, kClear + 4);
    }
  }
}

// The percent setter turns a signed integer into a single, the other setter narrows the double in
// f1. Both must round as IEEE 754 does, to the nearest value and to the even one on a tie.
TEST_F(FtLib, SettersConvertToSingle) {
  constexpr u32 kSetPercent = 0x800870F0, kHitlag = 0x80086A4C;
  const u32 fp = fighter();
  struct Int {
    i32 in;
    f32 out;
  };
  // Above 2^24 a single holds only even integers. 16777217 lies halfway between 16777216 and
  // 16777218 and goes down, 16777219 lies halfway between 16777218 and 16777220 and goes up, both
  // to the even mantissa. 0x7FFFFFFF rounds up to 2^31, and 0x80000000 must be taken as negative.
  for (const Int row : {Int{16777217, 16777216.0f}, Int{-5, -5.0f}, Int{0x7FFFFFFF, 2147483648.0f},
                        Int{i32(0x80000000), -2147483648.0f}, Int{0, 0.0f}, Int{16777219, 16777220.0f}}) {
    SCOPED_TRACE(row.in);
    run(kSetPercent, {gobj_at(0), u32(row.in)});
    EXPECT_EQ(rt::read32(cpu(), fp + 0x1830), std::bit_cast<u32>(row.out));
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  }
  // 0.1 needs rounding, -0.0 must keep its sign, 1e300 is too large for a single and becomes
  // infinity, and 3.0 is exact.
  for (const f64 in : {0.1, -0.0, 1e300, 3.0}) {
    SCOPED_TRACE(in);
    cpu().regs.fpr[1].ps0 = in;
    const auto log = run(kHitlag, {gobj_at(0)});
    EXPECT_EQ(rt::read32(cpu(), fp + 0x1958), std::bit_cast<u32>(f32(in)));
    // The full log is compared, so the field must be the only store: no stack frame and no second
    // field.
    EXPECT_EQ(testing::store_texts(log),
              (std::vector<std::string>{fmt::format("{:08X}: {:08X}", fp + 0x1958, std::bit_cast<u32>(f32(in)))}));
  }
}

// The model update reads the record, so the new scale has to be stored before it is called. The
// stub captures the field at that moment; checking it after the run would not reveal a wrong
// order.
TEST_F(FtLib, SetScaleStoresThenUpdatesTheModel) {
  constexpr u32 kFn = 0x800866A4, kUpdateModel = 0x80067BB4, kAfterScale = 0x80080174;
  plant(kFn, {kUpdateModel, kAfterScale});
  const u32 fp = fighter();
  u32 stored_at_call = 0;
  f.stub(kUpdateModel, [&](rt::Cpu& c) { stored_at_call = rt::read32(c, fp + 0x38); });
  f.stub(kAfterScale);
  // f1 carries the double 1.2, which has to be rounded to a single on the way into the record.
  cpu().regs.fpr[1].ps0 = 1.2;
  run(kFn, {gobj_at(0)});
  EXPECT_EQ(stored_at_call, std::bit_cast<u32>(1.2f));
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].arg(3), gobj_at(0));
  EXPECT_EQ(f.calls()[0].lr, kFn + 4);
  EXPECT_EQ(f.calls()[1].target, kAfterScale);
  // The second call takes the record, while the first takes the GObj.
  EXPECT_EQ(f.calls()[1].arg(3), fp);
  EXPECT_EQ(f.calls()[1].lr, kFn + 8);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

// Adding and dropping a reference are the same call with +1 or -1 (0xFFFFFFFF). The kind
// 0xFFFFFF9B has its high bits set, so masking it to a byte would show up as 0x9B.
TEST_F(FtLib, ReferenceCountsPassTheKindUnchanged) {
  constexpr u32 kCount = 0x80085560;
  for (const auto& [addr, delta] : std::vector<std::pair<u32, u32>>{{0x8008702C, 1}, {0x80087050, u32(-1)}}) {
    SCOPED_TRACE(fmt::format("{:#x}", addr));
    Lib t;
    t.plant(addr, {kCount});
    t.f.stub(kCount);
    t.run(addr, {0xFFFFFF9B});
    ASSERT_EQ(t.f.calls().size(), 1u);
    EXPECT_EQ(t.f.calls()[0].arg(3), 0xFFFFFF9Bu);
    EXPECT_EQ(t.f.calls()[0].arg(4), delta);
    EXPECT_EQ(t.f.calls()[0].lr, addr + 4);
  }
}

// The count, the search by the number at 0x08 and the two presence checks all follow the list
// links. The presence checks ask for the kind through a call, which makes visible how far they
// walked: they must stop at the first match.
TEST_F(FtLib, ListWalksCountFindAndCheckPresence) {
  constexpr u32 kCountFighters = 0x800860C4, kFindBySpawn = 0x8008741C, kVastrum = 0x800860E8, kSkarrum = 0x80086140;
  struct Row {
    std::vector<u32> order;
    std::vector<i32> kinds;  // by fighter index
    std::vector<u32> spawns;
  };
  // Kinds and spawns are indexed by fighter, not by list position. In the third row the order 1,
  // 0, 2 turns the kinds into 28, 3, 27, so the check for 28 asks once and the one for 27 asks
  // three times. Spawn 7 belongs to fighters 1 and 2, and fighter 1 must win because it comes
  // first in the list.
  const Row rows[] = {
      {{}, {}, {}},
      {{0}, {27}, {5}},
      {{1, 0, 2}, {3, 28, 27}, {9, 7, 7}},
      {{0, 1}, {26, 29}, {0, 0}},
      {{2, 1, 0}, {28, 28, 1}, {1, 2, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(fmt::format("{} fighters", row.order.size()));
    Lib t;
    t.plant(kVastrum, {kGetKind});
    t.plant(kSkarrum, {kGetKind});
    t.list(row.order);
    for (u32 i = 0; i < row.kinds.size(); ++i) {
      t.f.set_u32(fighter_at(i) + 0x04, u32(row.kinds[i]));
      t.f.set_u32(fighter_at(i) + 0x08, row.spawns[i]);
    }
    t.f.stub(kGetKind, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 4); });
    EXPECT_EQ(t.r3(kCountFighters, {}), row.order.size());
    for (const auto& [fn, kind] : std::vector<std::pair<u32, i32>>{{kVastrum, 27}, {kSkarrum, 28}}) {
      SCOPED_TRACE(kind);
      const std::size_t before = t.f.calls().size();
      // Holds how many fighters should be asked: up to and including the first match, or the whole
      // list when nobody matches.
      std::size_t stop = row.order.size();
      for (std::size_t n = 0; n < row.order.size(); ++n) {
        if (row.kinds[row.order[n]] == kind) {
          stop = n + 1;
          break;
        }
      }
      // The last fighter asked decides the answer: 1 if it has the kind, 0 if the list ran out.
      // The test for stop > 0 keeps an empty list from being indexed at -1.
      EXPECT_EQ(t.r3(fn, {}), stop <= row.order.size() && stop > 0 && row.kinds[row.order[stop - 1]] == kind ? 1u : 0u);
      ASSERT_EQ(t.f.calls().size() - before, stop);
      for (std::size_t n = 0; n < stop; ++n) {
        EXPECT_EQ(t.f.calls()[before + n].arg(3), gobj_at(row.order[n]));
        EXPECT_EQ(t.f.calls()[before + n].lr, fn + 4);
      }
      EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
    }
    for (const u32 n : {0u, 1u, 7u, 9u}) {
      SCOPED_TRACE(fmt::format("spawn {}", n));
      // Zero stands for not found. Spawn 0 is still a valid number to look for: in the fourth row
      // both fighters have it, and the first in the list is expected.
      u32 expected = 0;
      for (const u32 i : row.order) {
        if (row.spawns[i] == n) {
          expected = gobj_at(i);
          break;
        }
      }
      EXPECT_EQ(t.r3(kFindBySpawn, {n}), expected);
    }
  }
}

// The order of the calls is part of what is checked, as are the values carried from one to the
// next: the two item attributes become integers and end up as arguments of the apply call.
TEST_F(FtLib, ApplyMetalBoxSequence) {
  constexpr u32 kFn = 0x800871A8, kItemKind = 0x8026B300, kAttrB = 0x8026B574, kAttrA = 0x8026B560, kApply = 0x800C8348,
                kAfter = 0x800D105C, kScaleFx = 0x80081C88, kCommon = 0x8007EBAC, kQuake = 0x80030E44,
                kSfx = 0x80088148;
  const u32 item = 0x80710000;
  struct Row {
    const char* name;
    u32 kind;
    f64 b, a;
    u32 b_int, a_int;
  };
  // The conversion cuts towards zero, so 45.9 gives 45 and -3.7 gives -3. Out of range it behaves
  // like the PowerPC instruction: 3e10 stops at 0x7FFFFFFF and a NaN gives 0x80000000.
  const Row rows[] = {
      {"metal box", 32, 45.9, -3.7, 45, u32(-3)},
      {"saturating", 32, 3e10, std::numeric_limits<f64>::quiet_NaN(), 0x7FFFFFFF, 0x80000000},
      {"wrong kind", 31, 1.0, 2.0, 1, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Lib t;
    t.plant(kFn, {kItemKind, kAssert, kAttrB, kAttrA, kApply, kAfter, kScaleFx, kCommon, kQuake, kSfx});
    t.f.stub(kItemKind, [&](rt::Cpu& c) { c.regs.gpr[3] = row.kind; });
    // The stub returns, so with a wrong kind the function goes on and the remaining calls are
    // expected as well.
    t.f.stub(kAssert);
    t.f.stub(kAttrB, [&](rt::Cpu& c) { c.regs.fpr[1].ps0 = row.b; });
    t.f.stub(kAttrA, [&](rt::Cpu& c) { c.regs.fpr[1].ps0 = row.a; });
    for (const u32 a : {kApply, kAfter, kScaleFx, kCommon, kQuake, kSfx}) t.f.stub(a);
    const u32 fp = t.fighter();
    // 1.375 is exact in a single, so it can be compared directly with the double found in f1
    // later.
    t.f.set_u32(fp + 0x38, std::bit_cast<u32>(1.375f));
    t.run(kFn, {gobj_at(0), item});
    std::vector<u32> targets;
    for (const auto& call : t.f.calls()) targets.push_back(call.target);
    std::vector<u32> expected = {kItemKind, kAssert, kAttrB, kAttrA, kApply, kAfter, kScaleFx, kCommon, kQuake, kSfx};
    if (row.kind == 32) expected.erase(expected.begin() + 1);
    ASSERT_EQ(targets, expected);
    const auto call = [&](u32 target) { return t.f.calls_to(target).at(0); };
    // Sites are numbered by their place in the planted list, not by the calls made. When the
    // assert is skipped, the calls after it keep their return addresses: the first attribute read
    // returns to kFn + 12 either way.
    const auto site = [&](u32 k) { return kFn + 4 * (k + 1); };
    EXPECT_EQ(call(kItemKind).arg(3), item);
    EXPECT_EQ(call(kItemKind).lr, site(0));
    if (row.kind != 32) {
      EXPECT_EQ(call(kAssert).arg(3), kSourceFile);
      EXPECT_EQ(call(kAssert).arg(4), 1117u);
      EXPECT_EQ(call(kAssert).arg(5), 0x803C5460u);
      EXPECT_EQ(call(kAssert).lr, site(1));
    }
    EXPECT_EQ(call(kAttrB).arg(3), item);
    EXPECT_EQ(call(kAttrB).lr, site(2));
    EXPECT_EQ(call(kAttrA).arg(3), item);
    EXPECT_EQ(call(kAttrA).lr, site(3));
    EXPECT_EQ(call(kApply).arg(3), gobj_at(0));
    // The attribute read second is passed first, in r4, and the one read first goes into r5. The
    // rows use unequal values so that a swap would fail.
    EXPECT_EQ(call(kApply).arg(4), row.a_int);
    EXPECT_EQ(call(kApply).arg(5), row.b_int);
    EXPECT_EQ(call(kApply).lr, site(4));
    EXPECT_EQ(call(kAfter).arg(3), gobj_at(0));
    EXPECT_EQ(call(kAfter).lr, site(5));
    EXPECT_EQ(call(kScaleFx).arg(3), gobj_at(0));
    EXPECT_EQ(call(kScaleFx).farg(1), 1.375);
    EXPECT_EQ(call(kScaleFx).lr, site(6));
    EXPECT_EQ(call(kCommon).arg(3), fp);
    EXPECT_EQ(call(kCommon).arg(4), 12u);
    EXPECT_EQ(call(kCommon).arg(5), 0u);
    EXPECT_EQ(call(kCommon).lr, site(7));
    EXPECT_EQ(call(kQuake).arg(3), 2u);
    // This is the address inside the record, not the value stored there.
    EXPECT_EQ(call(kQuake).arg(4), fp + 0xB0);
    EXPECT_EQ(call(kQuake).lr, site(8));
    EXPECT_EQ(call(kSfx).arg(3), fp);
    EXPECT_EQ(call(kSfx).arg(4), 289u);
    EXPECT_EQ(call(kSfx).arg(5), 127u);
    EXPECT_EQ(call(kSfx).arg(6), 64u);
    EXPECT_EQ(call(kSfx).lr, site(9));
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// Bit 0x10 alone must stop the request. 0xEF has all the other bits set and still goes through.
TEST_F(FtLib, RespawnRequestSkipsASleeper) {
  constexpr u32 kFn = 0x80087140, kStatus = 0x800D4F24, kCommonA = 0x8007ED2C, kSpawn = 0x80068354,
                kCommonB = 0x8007D92C;
  for (const u8 flags : {u8(0xEF), u8(0x10)}) {
    SCOPED_TRACE(flags);
    Lib t;
    t.plant(kFn, {kStatus, kCommonA, kSpawn, kCommonB});
    for (const u32 a : {kStatus, kCommonA, kSpawn, kCommonB}) t.f.stub(a);
    const u32 fp = t.fighter();
    t.f.set_u8(fp + 0x221F, flags);
    const auto log = t.run(kFn, {gobj_at(0)});
    if (flags & 0x10) {
      EXPECT_TRUE(t.f.calls().empty());
      // The range covers the GObj and the record but not the stack, so a sleeper's run may open a
      // frame yet must leave the fighter untouched.
      EXPECT_TRUE(stores_in(log, 0x80600000, 0x80700000).empty());
      continue;
    }
    ASSERT_EQ(t.f.calls().size(), 4u);
    const u32 targets[] = {kStatus, kCommonA, kSpawn, kCommonB};
    // Only the second call takes the record; the others take the GObj.
    const u32 r3s[] = {gobj_at(0), fp, gobj_at(0), gobj_at(0)};
    for (u32 n = 0; n < 4; ++n) {
      EXPECT_EQ(t.f.calls()[n].target, targets[n]);
      EXPECT_EQ(t.f.calls()[n].arg(3), r3s[n]);
      EXPECT_EQ(t.f.calls()[n].lr, kFn + 4 * (n + 1));
    }
    EXPECT_EQ(t.f.calls()[0].arg(4), 1u);
  }
}

// Two functions that do little more than pass a call on: one puts values from the record in front
// of its arguments, the other hands the target's answer back.
TEST_F(FtLib, ForwardedRequests) {
  {
    constexpr u32 kFn = 0x800874CC, kTarget = 0x8003E4A4;
    plant(kFn, {kTarget});
    f.stub(kTarget);
    const u32 fp = fighter();
    f.set_u8(fp + 0x0C, 5);
    // 0xF8 includes 0x08, which becomes the 1 expected in r4, and 0x10, which blocks other
    // requests but must not hold this one back.
    f.set_u8(fp + 0x221F, 0xF8);
    run(kFn, {gobj_at(0), 0x1111, 0x2222});
    ASSERT_EQ(f.calls().size(), 1u);
    const auto& call = f.calls()[0];
    EXPECT_EQ(call.arg(3), 5u);
    // The flag must arrive as 1, not as the masked 0x08.
    EXPECT_EQ(call.arg(4), 1u);
    EXPECT_EQ(call.arg(5), 0x1111u);
    EXPECT_EQ(call.arg(6), 0x2222u);
    EXPECT_EQ(call.lr, kFn + 4);
  }
  {
    constexpr u32 kFn = 0x800876B4, kTarget = 0x8006F238;
    // The inherited fixture already has a call in its log, so this half needs its own to count
    // from zero.
    Lib t;
    t.plant(kFn, {kTarget});
    t.f.stub(kTarget, [](rt::Cpu& c) { c.regs.gpr[3] = 0x77; });
    EXPECT_EQ(t.r3(kFn, {gobj_at(0)}), 0x77u);
    ASSERT_EQ(t.f.calls().size(), 1u);
    EXPECT_EQ(t.f.calls()[0].arg(3), gobj_at(0));
    EXPECT_EQ(t.f.calls()[0].lr, kFn + 4);
  }
}

TEST_F(FtLib, LattikColoursChooseByKind) {
  struct Fn {
    const char* name;
    u32 addr, lattik, other;
  };
  for (const Fn fn :
       {Fn{"colour", 0x8008770C, 0x8014A7F4, 0x800EEB00}, Fn{"outline", 0x80087744, 0x8014A814, 0x800EEB1C}}) {
    // 23 and 25 are the neighbours of 24, and 0x118 has 24 as its low byte. All three must take
    // the other branch, so the kind is compared as a full word.
    for (const i32 kind : {24, 23, 25, 0x118}) {
      SCOPED_TRACE(fmt::format("{} kind {}", fn.name, kind));
      Lib t;
      t.plant(fn.addr, {fn.lattik, fn.other});
      t.f.stub(fn.lattik);
      t.f.stub(fn.other);
      t.f.set_u32(t.fighter() + 0x04, u32(kind));
      t.run(fn.addr, {gobj_at(0), 0x80740000});
      ASSERT_EQ(t.f.calls().size(), 1u);
      const auto& call = t.f.calls()[0];
      EXPECT_EQ(call.target, kind == 24 ? fn.lattik : fn.other);
      EXPECT_EQ(call.arg(3), gobj_at(0));
      EXPECT_EQ(call.arg(4), 0x80740000u);
      // Each branch has a site of its own: kind 24 calls from the first, the rest from the second.
      EXPECT_EQ(call.lr, fn.addr + (kind == 24 ? 4u : 8u));
    }
  }
}

}  // namespace
}  // namespace korv::game::sub24c_tests
