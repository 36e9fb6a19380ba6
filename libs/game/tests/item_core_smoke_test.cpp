// The item core on the port fixture: the class of each kind and the class
// limit behind the guest's switch, the damage ceiling, the second serial's
// wrap, the sound slots, the blast-zone top, the hit-pause countdown, the
// hit-state reset, the state change's hooks and callbacks, and a held
// item's destruction in its order.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "testing/fatal_text.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_core_smoke_test {
namespace {

namespace it = item;

constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kJoint = 0x80620000;
constexpr u32 kLogic = 0x80630000;
constexpr u32 kStates = 0x80631000;
constexpr u32 kItemData = 0x80632000;
constexpr u32 kAnims = 0x80633000;
constexpr u32 kAttrs = 0x80634000;
constexpr u32 kFighter = 0x80640000;
constexpr u32 kCallback = 0x80700000;  // a stand-in the item's callbacks point at

constexpr u32 kCounters = 0x804A0C64;


// Each test gets a new PortFixture, but within one test the call record keeps growing, which is
// why the loops compare call counts before and after or check a running total.
struct ItemCoreSmoke : ::testing::Test {
  ItemCoreSmoke() {
    f.register_unit("vantor/it/item");
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + it::logic, kLogic);
  }
  void plant(u32 function, std::initializer_list<u32> callees) { item_smoke::plant(f, function, callees); }
  // Only r3 is set here; a function that takes more reads r4 to r6 as the test left them, so set
  // those just before the call.
  u32 call_r3(u32 function, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  testing::PortFixture f;
};

TEST_F(ItemCoreSmoke, EachKindGetsItsClass) {
  constexpr u32 kDesc = 0x80650000;
  struct Case {
    i32 kind;
    u32 item_class;
  };
  // The kinds sit on the edges between classes, so moving a boundary by one fails a case: 42 is
  // still class 1 and 43 is class 6, 157 is class 8 and 158 class 12. A negative kind falls into
  // class 0.
  for (const Case c : {Case{-5, 0}, Case{0, 0}, Case{18, 2}, Case{34, 0}, Case{35, 1}, Case{42, 1}, Case{43, 6},
                       Case{46, 6}, Case{47, 7}, Case{48, 8}, Case{157, 8}, Case{158, 12}, Case{159, 11},
                       Case{160, 3}, Case{161, 9}, Case{190, 9}, Case{191, 10}, Case{207, 10}, Case{208, 4},
                       Case{233, 4}, Case{234, 5}, Case{237, 5}}) {
    f.set_u32(kDesc + 0x08, u32(c.kind));
    call_r3(0x802674AC, kDesc);
    EXPECT_EQ(w(kDesc + 0x0C), c.item_class) << "kind " << c.kind;
  }
}

TEST_F(ItemCoreSmoke, ClassLimitFollowsTheBlockTheSwitchReaches) {
  // Two blocks inside the function: a plain limit test on +0x00/+0x04 and
  // the growing one on +0x1C/+0x20, each loading its counter and limit
  // relative to r5 (0x84 below the counters).
  constexpr u32 kPlain = 0x8026784C + 0x40;
  constexpr u32 kGrowing = 0x8026784C + 0x80;
  constexpr u32 kTable = 0x803F124C;
  // Encodes the PowerPC load lwz rd, d(r5): opcode 32 in the top six bits, then rd, the base
  // register 5 and the offset. lwz(3, 0x84) gives 0x80650084, which loads r3 from the first
  // counter.
  const auto lwz = [](u32 rd, u32 d) { return (32u << 26) | (rd << 21) | (5u << 16) | d; };
  f.set_u32(kPlain, lwz(3, 0x84));
  f.set_u32(kPlain + 4, lwz(0, 0x88));
  f.set_u32(kGrowing, lwz(3, 0xA0));
  f.set_u32(kGrowing + 4, lwz(0, 0xA4));
  f.set_u32(kTable + 4 * 0, kPlain);
  f.set_u32(kTable + 4 * 9, kGrowing);
  struct Case {
    u32 item_class, counter, limit, result, counter_after;
  };
  // The plain test answers 1 from the limit up: 3 against 3 is full. The growing one allows one
  // more, so 3 against 3 passes and 4 does not. A counter of -1 is below limit 0, so the compare
  // is signed. Class 13 answers 0 even with 9 against 0, so no limit applies to it.
  for (const Case c : {Case{0, 2, 3, 0, 2}, Case{0, 3, 3, 1, 3}, Case{0, u32(-1), 0, 0, u32(-1)},
                       Case{9, 3, 3, 0, 3}, Case{9, 4, 3, 1, 3}, Case{13, 9, 0, 0, 9}}) {
    const u32 at = c.item_class == 9 ? 0x1C : 0x00;
    f.set_u32(kCounters + at, c.counter);
    f.set_u32(kCounters + at + 4, c.limit);
    f.cpu().regs.gpr[4] = 77;
    EXPECT_EQ(call_r3(0x8026784C, c.item_class), c.result) << c.item_class << " " << c.counter;
    EXPECT_EQ(w(kCounters + at), c.counter_after);
  }
}

TEST_F(ItemCoreSmoke, ClassCountersInAndOut) {
  constexpr u32 kMode = 0x8018841C, kClass2 = 0x80274EE8;
  u32 mode = 1;
  f.stub(kMode, [&mode](rt::Cpu& c) { c.regs.gpr[3] = mode; });
  f.stub(kClass2);
  plant(0x802676F4, {kClass2, kMode});
  plant(0x802675A8, {kMode});
  // Counting in and out do not mirror each other. Class 0 with kind 34 raises both its class
  // counter and +0x1C to 11, but only the class counter goes back to 10. Class 9 with kind 170 is
  // not counted in, yet counting out takes it from 10 to 9.
  struct Case {
    u32 item_class, kind, spawn_flag;
    i32 in_class, in_1c, in_extra, out_class, out_1c, out_extra;
  };
  // Counters start at 10; the class counter, +0x1C and +0x60 after count in, then after count out.
  // The mode answer is tested for nonzero: 0 leaves +0x60 alone.
  for (const u32 m : {1u, 2u, 0x80000000u, 0u})
    for (Case c : {Case{0, 34, 0, 11, 11, 10, 10, 11, 10}, Case{9, 170, 0, 10, 10, 10, 9, 9, 10},
                   Case{4, 210, 1, 11, 10, 11, 10, 10, 10}, Case{13, 0, 0, 10, 10, 10, 10, 10, 10}}) {
      SCOPED_TRACE(m);
      mode = m;
      // Mode 0 overrides the table: the class 4 case then expects 10 at +0x60 both times instead
      // of 11 and 10.
      if (m == 0) c.in_extra = c.out_extra = 10;
      // Class 13 is outside the range looked up in kCounter; the word at +0x3C is watched instead
      // and must stay at 10.
      const u32 counter =
          c.item_class < 13 ? kCounters + item_class_counters::kCounter[c.item_class] : kCounters + 0x3C;
      for (const u32 off : {counter - kCounters, 0x1Cu, 0x60u}) f.set_u32(kCounters + off, 10);
      f.set_u32(kItem + it::item_class, c.item_class);
      f.set_u32(kItem + it::kind, c.kind);
      f.set_u32(kItem + it::spawn_flag, c.spawn_flag);
      call_r3(0x802676F4, kGObj);
      EXPECT_EQ(i32(w(counter)), c.in_class) << c.item_class;
      EXPECT_EQ(i32(w(kCounters + 0x1C)), c.in_1c) << c.item_class;
      EXPECT_EQ(i32(w(kCounters + 0x60)), c.in_extra) << c.item_class;
      call_r3(0x802675A8, kGObj);
      EXPECT_EQ(i32(w(counter)), c.out_class) << c.item_class;
      EXPECT_EQ(i32(w(kCounters + 0x1C)), c.out_1c) << c.item_class;
      EXPECT_EQ(i32(w(kCounters + 0x60)), c.out_extra) << c.item_class;
    }
}

TEST_F(ItemCoreSmoke, JointCapsulesBeyondTheRecordStop) {
  constexpr u32 kSetUp = 0x8000FD48, kCopy = 0x80011710, kList = 0x80650000, kEntries = 0x80651000;
  constexpr u32 kTable = 0x80652000;
  f.stub(kSetUp);
  f.stub(kCopy);
  plant(0x80268560, {kSetUp, kCopy});
  f.set_u32(kItem + it::item_data, kItemData);
  // The capsule list hangs off the item data at +0x14: its first word is the entry count and its
  // second points to the entries.
  f.set_u32(kItemData + 0x14, kList);
  f.set_u32(kList + 4, kEntries);
  f.set_u32(kItem + it::joint_table, kTable);
  // 24 entries fill the slots; a 25th stops instead of writing past them.
  f.set_u32(kList, 24);
  call_r3(0x80268560, kGObj);
  EXPECT_EQ(f.calls_to(kSetUp).size(), 24u);
  EXPECT_EQ(w(kItem + it::joint_capsule_count), 24u);
  f.set_u32(kList, 25);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { call_r3(0x80268560, kGObj); }),
            "Item_80268560: the kind has more than 24 joint capsules");
  // The total covers both runs, 24 + 24: the second run sets up its first 24 entries and stops on
  // reaching the 25th, so the count is not rejected up front.
  EXPECT_EQ(f.calls_to(kSetUp).size(), 48u);
}

TEST_F(ItemCoreSmoke, DamageTotalStopsAt999FromAboveOnly) {
  struct Case {
    i32 total, amount, after;
  };
  // 990 + 20 = 1010 is cut to 999, while 990 - 2000 = -1010 is stored as it is, since there is no
  // matching lower limit.
  for (const Case c : {Case{990, 20, 999}, Case{990, 9, 999}, Case{990, -2000, -1010}, Case{5, 3, 8}}) {
    f.set_u32(kItem + it::damage_total, u32(c.total));
    f.cpu().regs.gpr[4] = u32(c.amount);
    call_r3(0x80269CA0, kItem);
    EXPECT_EQ(i32(w(kItem + it::damage_total)), c.after);
  }
}

TEST_F(ItemCoreSmoke, SecondSerialSkipsZero) {
  constexpr u32 kSerial = 0x804D6D14;
  for (const u32 start : {5u, 0xFFFFFFFFu}) {
    f.set_u32(kSerial, start);
    // The call returns the serial from before the step. 0xFFFFFFFF + 1 wraps to 0, so 1 is stored
    // instead and the next caller does not get 0.
    EXPECT_EQ(call_r3(0x8026AE60, 0), start);
    EXPECT_EQ(w(kSerial), start == 0xFFFFFFFF ? 1u : start + 1);
  }
}

TEST_F(ItemCoreSmoke, SoundSlotsKeepTheirSpecialIds) {
  constexpr u32 kPrepare = 0x800233EC, kStop = 0x800236B8, kPlay = 0x800237A8;
  // Adding 1000 makes a prepared id recognisable: 12 reaches the play call as 1012, while 540000
  // arriving unchanged shows that it was not prepared.
  f.stub(kPrepare, [](rt::Cpu& c) { c.regs.gpr[3] += 1000; });
  f.stub(kPlay, [](rt::Cpu& c) { c.regs.gpr[3] = 0x55; });
  f.stub(kStop);
  plant(0x8026AE84, {kPrepare, kPlay});
  plant(0x8026AF0C, {0x8026B034, kStop, kPrepare, kPlay});
  plant(0x8026B034, {kStop});
  // 540001 into slot 0 plays 540000 without preparing it; volume and pan by their low bytes.
  f.set_u32(kItem + it::sfx_slot0, 0xFFFFFFFF);
  f.cpu().regs.gpr[4] = 540001;
  f.cpu().regs.gpr[5] = 0x17F;
  f.cpu().regs.gpr[6] = 0x240;
  call_r3(0x8026AE84, kItem);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, kPlay);
  EXPECT_EQ(f.calls()[0].arg(3), 540000u);
  EXPECT_EQ(f.calls()[0].arg(4), 0x7Fu);
  EXPECT_EQ(f.calls()[0].arg(5), 0x40u);
  EXPECT_EQ(w(kItem + it::sfx_slot0), 0x55u);
  // 540000 changes nothing in any slot.
  f.set_u32(kItem + it::sfx_slot1, 7);
  f.cpu().regs.gpr[4] = 540000;
  call_r3(0x8026AF0C, kItem);
  EXPECT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(w(kItem + it::sfx_slot1), 7u);
  // 540001 into slot 1 stops its sound and leaves it empty.
  f.cpu().regs.gpr[4] = 540001;
  call_r3(0x8026AF0C, kItem);
  EXPECT_EQ(targets().back(), kStop);
  EXPECT_EQ(f.calls().back().arg(3), 7u);
  EXPECT_EQ(w(kItem + it::sfx_slot1), 0xFFFFFFFFu);
  // Another id stops the old sound, then plays the prepared one.
  f.set_u32(kItem + it::sfx_slot1, 9);
  f.cpu().regs.gpr[4] = 12;
  call_r3(0x8026AF0C, kItem);
  const std::vector<u32> all = targets();
  const std::vector<u32> tail(all.end() - 3, all.end());
  EXPECT_EQ(tail, (std::vector<u32>{kStop, kPrepare, kPlay}));
  EXPECT_EQ(f.calls().back().arg(3), 1012u);
  EXPECT_EQ(w(kItem + it::sfx_slot1), 0x55u);
}

TEST_F(ItemCoreSmoke, ReleasingAllSoundsEmptiesEverySlot) {
  constexpr u32 kList = 0x80026510, kRelease = 0x800265C4, kStop = 0x800236B8;
  f.stub(kList);
  f.stub(kRelease, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kStop);
  // The list names call sites, not calls made: of three release and four stop sites, two and one
  // are reached here, as slot 2 is already empty.
  plant(0x8026B0B4, {kList, kRelease, kRelease, kRelease, kStop, kStop, kStop, kStop});
  f.set_u32(kItem + it::sfx_slot0, 1);
  f.set_u32(kItem + it::sfx_slot1, 2);
  f.set_u32(kItem + it::sfx_slot2, 0xFFFFFFFF);
  call_r3(0x8026B0B4, kGObj);
  for (const u32 slot : {it::sfx_slot0, it::sfx_slot1, it::sfx_slot2}) EXPECT_EQ(w(kItem + slot), 0xFFFFFFFFu);
  // Slot 1's release answered 0, so only the unconditional stop ran for it.
  EXPECT_EQ(f.calls_to(kStop).size(), 1u);
  EXPECT_EQ(f.calls_to(kStop)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(kRelease).size(), 2u);
}

TEST_F(ItemCoreSmoke, BlastZoneTopIsFixedAt10000) {
  constexpr u32 kDestroy = 0x8026A8EC;
  f.stub(kDestroy);
  plant(0x802696CC, {0x80224B38, 0x80224B50, 0x80224B80, kDestroy});
  struct Case {
    f32 y;
    u32 destroyed;
  };
  // A height of exactly 10000 stays; only a greater one destroys.
  for (const Case c : {Case{10000.0f, 0}, Case{10000.5f, 1}}) {
    f.set_u8(kItem + 0xDCC, 0x11);
    f.set_f32(kItem + it::pos + 4, c.y);
    f.set_u32(kItem + it::destroy_reason, 4);
    EXPECT_EQ(call_r3(0x802696CC, kGObj), c.destroyed);
    // The destroy stub writes nothing, so the 3 comes from the function under test.
    EXPECT_EQ(w(kItem + it::destroy_reason), c.destroyed ? 3u : 4u);
  }
  EXPECT_EQ(f.calls_to(kDestroy).size(), 1u);
}

TEST_F(ItemCoreSmoke, HitPauseEndsInTheSamePassAndRespectsTheHolds) {
  constexpr u32 kEnd = 0x8026A1E8;
  f.stub(kEnd);
  plant(0x802693E4, {0x8026A0A0, 0x8026A0FC, kEnd});
  struct Case {
    f32 frames;
    u8 dc8, dc9;
    f32 after;
    u32 ends;
  };
  // 0.5 and 1.0 both end at 0 and call the end function in the same pass; 0.5 is clamped rather
  // than left at -0.5. Bit 0x01 of 0xDC8 or bit 0x80 of 0xDC9 holds back that call, though not the
  // countdown. A pause already at 0 does not end again.
  for (const Case c : {Case{0.5f, 0, 0x30, 0.0f, 1}, Case{1.0f, 0, 0x30, 0.0f, 1}, Case{1.0f, 0x01, 0x30, 0.0f, 0},
                       Case{1.0f, 0, 0xB0, 0.0f, 0}, Case{3.0f, 0, 0x30, 2.0f, 0}, Case{0.0f, 0, 0x30, 0.0f, 0}}) {
    const std::size_t before = f.calls_to(kEnd).size();
    f.set_f32(kItem + it::hit_pause_frames, c.frames);
    f.set_u8(kItem + 0xDC8, c.dc8);
    f.set_u8(kItem + 0xDC9, c.dc9);
    call_r3(0x802693E4, kGObj);
    EXPECT_EQ(single(kItem + it::hit_pause_frames), c.after) << c.frames;
    EXPECT_EQ(f.calls_to(kEnd).size() - before, c.ends) << c.frames;
    // Bits 0x30 are dropped as soon as the countdown reaches 0, also in the two held cases where
    // the end function is not called.
    if (c.frames > 0.0f && c.after == 0.0f) {
      EXPECT_EQ(byte(kItem + 0xDC9) & 0x30, 0);
    }
  }
}

TEST_F(ItemCoreSmoke, HitResetLeavesTheStartValues) {
  // The fill differs from each start value checked below, so a field the reset skips shows up as
  // 0x12345678, and 0xC9C can prove that it was left alone.
  for (u32 off = 0xC30; off < 0xD00; off += 4) f.set_u32(kItem + off, 0x12345678);
  f.set_u8(kItem + 0xDCE, 0xFF);
  f.set_u8(kItem + 0xDCC, 0xFF);
  call_r3(0x80269CC4, kGObj);
  EXPECT_EQ(single(kItem + it::damage_scale), 1.0f);
  EXPECT_EQ(single(kItem + it::xC70), 1.0f);
  EXPECT_EQ(w(kItem + it::xCB4), 0xFFFFFFFFu);
  EXPECT_EQ(w(kItem + it::clank_kind), 0xFFFFFFFFu);
  for (const u32 off : {it::hit_damage_sum, it::last_attacker, it::hit_pending, it::hit_pause_damage, 0xCE8u, 0xCD4u})
    EXPECT_EQ(w(kItem + off), 0u) << std::hex << off;
  EXPECT_EQ(byte(kItem + 0xDCE), 0xF1);  // 0x08, 0x04 and 0x02 cleared
  EXPECT_EQ(byte(kItem + 0xDCC), 0x9F);  // 0x40 and 0x20 cleared
  EXPECT_EQ(w(kItem + 0xC9C), 0x12345678u);  // the damage total outlives the reset
}

TEST_F(ItemCoreSmoke, StateChangeCopiesTheStateAndClearsTheHooks) {
  constexpr u32 kFlush = 0x80067624, kRemove = 0x8036F6B4, kAnimAll = 0x80370928;
  constexpr u32 kColorStep = 0x80279BE0, kCmdStep = 0x802799E4, kCapsules = 0x802714C0;
  constexpr u32 kColorTable = 0x80660000;
  for (const u32 s : {kFlush, kRemove, kAnimAll, kColorStep, kCmdStep, kCapsules}) f.stub(s);
  plant(0x80268E5C, {kFlush, 0x8026B074, kRemove, kAnimAll, kColorStep, kCmdStep, kCapsules});
  f.set_u32(0x804D6D04, kColorTable);
  f.set_u32(kJoint + 0x14, 0x40);  // already dirty: no marking call
  f.set_u32(kItem + it::state_table, kStates);
  f.set_u32(kItem + it::item_data, kItemData);
  f.set_u32(kItemData + 0xC, kAnims);
  f.set_u32(kItem + it::sfx_slot2, 0xFFFFFFFF);
  f.set_f32(kItem + it::pos, 3.0f);
  // A state entry is 16 bytes: the animation id, then the animation, physics and collision
  // callbacks. State 2 uses animation 1; state 3 has -1, meaning no animation.
  f.set_u32(kStates + 16 * 2, 1);
  for (u32 i = 1; i < 4; ++i) f.set_u32(kStates + 16 * 2 + 4 * i, 0x80800000 + i);
  f.set_u32(kStates + 16 * 3, 0xFFFFFFFF);
  for (u32 i = 0; i < 5; ++i) f.set_u32(kItem + it::state_hooks + 4 * i, 0x1111);
  f.set_u32(kItem + it::anim_cmds, 0xABCD);
  f.set_f32(kItem + it::xC40, 7.0f);
  f.set_u8(kItem + 0xDD0, 0x04);

  f.cpu().regs.gpr[4] = 2;
  f.cpu().regs.gpr[5] = 0;
  call_r3(0x80268E5C, kGObj);
  EXPECT_EQ(w(kItem + it::state), 2u);
  EXPECT_EQ(w(kItem + it::anim_id), 1u);
  EXPECT_EQ(w(kItem + it::anim_entry), kAnims + 16);
  EXPECT_EQ(w(kItem + it::anim_cmds), 0xABCDu);  // the running list stays without 0x02 or 0x100
  EXPECT_EQ(w(kItem + it::anim_cb), 0x80800001u);
  EXPECT_EQ(w(kItem + it::phys_cb), 0x80800002u);
  EXPECT_EQ(w(kItem + it::coll_cb), 0x80800003u);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(w(kItem + it::state_hooks + 4 * i), 0u);
  EXPECT_EQ(single(kItem + it::xC40), 1.0f);
  EXPECT_EQ(byte(kItem + 0xDD0) & 0x04, 0);
  EXPECT_EQ(single(kJoint + 0x38), 3.0f);
  EXPECT_EQ(targets(), (std::vector<u32>{kFlush, kAnimAll, kColorStep, kCmdStep, kCapsules}));
  EXPECT_EQ(f.calls_to(kFlush)[0].arg(4), kItem + it::effect_queue);

  // A state without animation removes the animations and the list, whatever 0x100 says.
  f.cpu().regs.gpr[4] = 3;
  f.cpu().regs.gpr[5] = 0x100;
  call_r3(0x80268E5C, kGObj);
  EXPECT_EQ(w(kItem + it::anim_cmds), 0u);
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
  // The record spans both changes, so the single kAnimAll is from state 2 and the state without
  // animation makes none.
  EXPECT_EQ(f.calls_to(kAnimAll).size(), 1u);
}

TEST_F(ItemCoreSmoke, HeldItemIsReleasedAfterItsTeardownWithoutDestroyEffect) {
  constexpr u32 kIsItem = 0x80272D1C, kHitboxesOff = 0x802725D4, kMode = 0x8018841C, kEffects = 0x8005B880;
  constexpr u32 kDestroyFx = 0x8027327C, kIsFighter = 0x80086960, kHolding = 0x800867A0, kRelease = 0x80086724;
  constexpr u32 kCapsuleFree = 0x8000FD18, kSoundList = 0x80026510, kQueueClear = 0x80067688, kFree = 0x80390228;
  f.stub(kIsItem, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kMode, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kIsFighter, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kHolding, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  for (const u32 s : {kHitboxesOff, kEffects, kDestroyFx, kRelease, kCapsuleFree, kSoundList, kQueueClear, kFree,
                      kCallback})
    f.stub(s);
  // 0x802675A8 and 0x8026B0B4 are not stubbed, so kMode and kSoundList appear in the record
  // through them. kDestroyFx has two sites here, but neither is expected to be reached.
  plant(0x8026A8EC, {kIsItem, 0x803456A8, 0x80388220, kHitboxesOff, 0x802675A8, kEffects, kDestroyFx, kDestroyFx, item_smoke::kCallback,
                     kIsFighter, kHolding, kRelease, kCapsuleFree, 0x8026B0B4, kQueueClear, kFree});
  plant(0x802675A8, {kMode});
  plant(0x8026B0B4, {kSoundList});
  f.set_u32(kLogic + 0x08, kCallback);
  f.set_u32(kItem + it::item_class, 1);
  // The owner passes as a fighter that is holding the item, since both stubs answer 1, so the
  // release path is taken.
  f.set_u32(kItem + it::owner, kFighter);
  f.set_u8(kItem + 0xDCA, 0x10);
  f.set_u32(kItem + it::destroy_reason, 0);
  f.set_u32(kItem + it::attrs, kAttrs);
  f.set_u32(kItem + it::joint_capsule_count, 2);
  // Empty slots reduce the sound teardown to the kSoundList call alone, with no release or stop to
  // stub.
  for (const u32 slot : {it::sfx_slot0, it::sfx_slot1, it::sfx_slot2}) f.set_u32(kItem + slot, 0xFFFFFFFF);
  f.set_u32(kCounters + 0x08, 3);
  call_r3(0x8026A8EC, kGObj);
  // The logic's callback comes before the fighter's release, and kFree comes last, after calls
  // that still take the item's memory, such as the capsule frees.
  EXPECT_EQ(targets(), (std::vector<u32>{kIsItem, kHitboxesOff, kMode, kEffects, kCallback, kIsFighter, kHolding,
                                         kRelease, kCapsuleFree, kCapsuleFree, kSoundList, kQueueClear, kFree}));
  EXPECT_EQ(f.calls_to(kRelease)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kRelease)[0].arg(4), kGObj);
  // Capsule records are 28 bytes apart from 0xDC on, so the second of the two lies one record
  // further.
  EXPECT_EQ(f.calls_to(kCapsuleFree)[1].arg(3), kItem + 0xDC + 28);
  EXPECT_EQ(w(kItem + it::owner), 0u);
  // Class 1 counts at +0x08, so the teardown's counting out takes it from 3 to 2.
  EXPECT_EQ(w(kCounters + 0x08), 2u);
  // The stack pointer is back at its start, so each guest frame opened on the way was closed.
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace korv::game::item_core_smoke_test
