// A slot's fighters: match and scene creation with the descriptors they fill,
// removal and forgetting, which fighters exist, effective slot types, kinds
// and the per-kind forwarders.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub23_player_fixture.h"

namespace korv::game::sub23_tests {
namespace {

// Runs the functions that create, remove and describe a slot's fighters, and compares the memory,
// recorded calls and return addresses they leave. A test plants the callees as call sites at the
// function's address, stubs the outer ones, fills the slot record and the character mapping, then
// runs the function with its arguments. The order of planted callees matters: entry n sits at fn +
// 4n, so its call returns to fn + 4n + 4. Where a loop builds a new Sub23Player per case, calls
// and memory from one case cannot reach the next.
struct Sub23SlotFighters : ::testing::Test, Sub23Player {};

constexpr u32 Player_800319C4 = 0x800319C4;
constexpr u32 Player_80031AD0 = 0x80031AD0;
constexpr u32 Player_80031CB0 = 0x80031CB0;
constexpr u32 Player_80031D2C = 0x80031D2C;
constexpr u32 Player_80031DC8 = 0x80031DC8;
constexpr u32 Player_80031EBC = 0x80031EBC;
constexpr u32 Player_80031FB0 = 0x80031FB0;
constexpr u32 Player_8003248C = 0x8003248C;
constexpr u32 Player_800325C8 = 0x800325C8;
constexpr u32 Player_80032610 = 0x80032610;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 Player_80037054 = 0x80037054;
constexpr u32 Fighter_Create = 0x80068E98;
constexpr u32 ftDemo_CreateFighter = 0x800BE7E0;
constexpr u32 ftLib_IsSleeping = 0x8008701C;
constexpr u32 ftCo_800D4F24 = 0x800D4F24;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 ftData_800855C8 = 0x800855C8;
constexpr u32 ftData_8008578C = 0x8008578C;
constexpr u32 ftDemo_SetArchiveData = 0x800BEB60;
// Written by hand at call sites that go through a function pointer, where the target comes from
// the slot or an argument instead of being fixed by the site.
constexpr u32 kBlrl = 0x4E800021;
constexpr u32 kCharacter = 29;
// They lie 0x10000 apart so that a creation stub can hand out kG0 first and reach kG1 by adding
// 0x10000.
constexpr u32 kG0 = 0x80610000, kG1 = 0x80620000;

// A descriptor's first 16 bytes as a stand-in saw them, with its address.
struct Seen {
  u32 at;
  // Copied during the call because the descriptor lives in the stack frame of the function being
  // run, whose contents need not outlast it. The match test copies 8 bytes, the scene test 16.
  std::vector<u8> bytes;
};

// An entry is three bytes, so character 29 starts at kMapping + 87. A sub_kind of 0xFF means the
// character has no second fighter.
void set_mapping(Sub23Player& p, u32 character, u8 kind, u8 sub_kind, u8 sub_sleeps) {
  p.f.set_bytes(kMapping + 3 * character, {kind, sub_kind, sub_sleeps});
}

struct MatchCase {
  const char* what;
  u8 sub_kind, sub_sleeps;
  u32 struct_func;
  // Makes the second creation write 1 into the slot's state word, to show that this 1 survives and
  // also suppresses the slot function.
  bool second_sets_state_one;
  // 0x80 for a second fighter, plus 0x40 when the lowest bit of sub_sleeps is set: a value of 1
  // gives 0xC0, but 2 gives 0x80.
  u8 second_byte6;  // +6 of the second descriptor
  u32 called_at;    // struct_func with its low bits cleared, 0 = not called
};

TEST_F(Sub23SlotFighters, MatchFightersFillTheirDescriptorsAndCallTheSlotFunction) {
  const MatchCase cases[] = {
      {"single", 0xFF, 0x01, 0x80500003, false, 0, 0x80500000},
      {"partner", 0x12, 0x00, 0, false, 0x80, 0},
      {"alternate form", 0x12, 0x01, 0x80500001, false, 0xC0, 0x80500000},
      {"sub_sleeps 2 counts its lowest bit", 0x12, 0x02, 0, false, 0x80, 0},
      {"a 1 left in place", 0x12, 0x00, 0x80500000, true, 0x80, 0},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.what);
    Sub23Player g;
    EXPECT_EQ(g.kind_of(Player_80031AD0), 1);
    const u32 fn = Player_80031AD0;
    // Both Fighter_Create sites are distinct: the first is entry 4 and returns to fn + 20, the
    // second is entry 7 and returns to fn + 32.
    g.plant(fn, {OSReport, __assert, OSReport, __assert, Fighter_Create, OSReport, __assert, Fighter_Create});
    // The indirect call follows the eight planted sites, so it returns to fn + 36.
    g.f.set_u32(fn + 32, kBlrl);
    const u32 s = slot_at(3);
    set_mapping(g, kCharacter, 0xF3, c.sub_kind, c.sub_sleeps);
    g.f.set_u32(s + 0x04, kCharacter);
    g.f.set_u8(s + 0xAC, 0x41);
    // A marker in the second fighter's word. It must still be there when only one fighter is
    // created.
    g.f.set_u32(s + 0xB4, 0xDEADBEEF);
    g.f.set_u32(s + 0xB8, c.struct_func);
    g.f.set_u8(s + 0x0C, 1);  // creation stores entries 0 and 1 directly
    g.f.set_u8(s + 0x0D, 0);
    std::vector<Seen> descs;
    u32 next = kG0;
    // r3 carries the descriptor address on entry and the new fighter's address on return, so the
    // stub has to read it before overwriting it.
    g.f.stub(Fighter_Create, [&](rt::Cpu& cpu) {
      Seen d{cpu.regs.gpr[3], {}};
      for (u32 i = 0; i < 8; ++i) d.bytes.push_back(rt::read8(cpu, d.at + i));
      descs.push_back(d);
      if (descs.size() == 2 && c.second_sets_state_one) rt::write32(cpu, s, 1);
      cpu.regs.gpr[3] = next;
      next += 0x10000;
    });
    u32 state_when_called = 0;
    // Reads the state from inside the call, because the final value alone could not show whether
    // it was stored before or after the slot function ran.
    g.f.stub(0x80500000, [&](rt::Cpu& cpu) { state_when_called = rt::read32(cpu, s); });
    // Taken before the run, since descriptor addresses are worked out from the caller's stack
    // pointer less the 72-byte frame. The first lies at sp - 36, the second at sp - 48.
    const u32 sp = g.cpu().regs.gpr[1];
    g.run(fn, {3});
    const bool two = c.sub_kind != 0xFF;
    // Asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(descs.size(), two ? 2u : 1u);
    EXPECT_EQ(descs[0].at, sp - 72 + 0x24);
    // The kind byte is sign-extended to a big-endian word, so 0xF3 becomes FF FF FF F3. The slot
    // number follows at +4.
    EXPECT_EQ(descs[0].bytes, (std::vector<u8>{0xFF, 0xFF, 0xFF, 0xF3, 3, 0xFF, 0x00, 0x00}));
    const auto creates = g.f.calls_to(Fighter_Create);
    EXPECT_EQ(creates[0].lr, fn + 20);
    EXPECT_EQ(rt::read32(g.cpu(), s + 0xB0), kG0);
    if (two) {
      EXPECT_EQ(descs[1].at, sp - 72 + 0x18);
      EXPECT_EQ(descs[1].bytes, (std::vector<u8>{0, 0, 0, c.sub_kind, 3, 0xFF, c.second_byte6, 0x00}));
      EXPECT_EQ(creates[1].lr, fn + 32);
      EXPECT_EQ(rt::read32(g.cpu(), s + 0xB4), kG1);
      // 0x41 with bit 0x20 added. The bit records that a second fighter was made, and the other
      // flag bits must stay as they were.
      EXPECT_EQ(rt::read8(g.cpu(), s + 0xAC), 0x61u);
    } else {
      EXPECT_EQ(rt::read32(g.cpu(), s + 0xB4), 0xDEADBEEFu);
      EXPECT_EQ(rt::read8(g.cpu(), s + 0xAC), 0x41u);
    }
    // The state normally ends at 2, but a 1 written during creation is not overwritten.
    EXPECT_EQ(rt::read32(g.cpu(), s), c.second_sets_state_one ? 1u : 2u);
    const auto called = g.f.calls_to(0x80500000);
    // A zero pointer is skipped, and so is a valid one when the state is 1: the last case has
    // 0x80500000 in the slot and still expects no call.
    ASSERT_EQ(called.size(), c.called_at ? 1u : 0u);
    if (c.called_at) {
      EXPECT_EQ(called[0].arg(3), 3u);
      EXPECT_EQ(called[0].lr, fn + 36);
      EXPECT_EQ(state_when_called, 2u);
    }
  }
  Sub23Player g;
  g.plant(Player_80031AD0, {OSReport, __assert});
  // Slot 6 is the first index past the valid 0 to 5. The last argument is the same 72-byte frame
  // size used for the descriptor addresses.
  g.expect_bad_slot(Player_80031AD0, 6, {}, 0, 72);
}

TEST_F(Sub23SlotFighters, MatchDescriptorFieldsAreStoredInTheirOrder) {
  const u32 fn = Player_80031AD0;
  plant(fn, {OSReport, __assert, OSReport, __assert, Fighter_Create, OSReport, __assert, Fighter_Create});
  const u32 s = slot_at(2);
  // With no second fighter only one descriptor is built, so the log holds a single sequence of
  // stores to it.
  set_mapping(*this, kCharacter, 0x05, 0xFF, 0);
  f.set_u32(s + 0x04, kCharacter);
  f.stub(Fighter_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kG0; });
  const u32 sp = cpu().regs.gpr[1];
  run(fn, {2});
  const u32 d = sp - 72 + 0x24;
  std::vector<std::string> stores;
  for (const mem::WriteLogEntry& e : log) {
    // Keeps only writes that start within the eight descriptor bytes, so other stack traffic does
    // not enter the comparison.
    if (e.addr < d || e.addr >= d + 8) continue;
    std::string bytes;
    for (const u8 b : e.data) bytes += fmt::format("{:02X}", b);
    stores.push_back(fmt::format("+{}: {}", e.addr - d, bytes));
  }
  // The order differs from the address order: +5 is written last. Byte +6 is stored twice with the
  // same value, so a single combined store would leave equal memory but fail here.
  EXPECT_EQ(stores, (std::vector<std::string>{"+0: 00000005", "+4: 02", "+6: 00", "+6: 00", "+5: FF"}));
}

TEST_F(Sub23SlotFighters, SceneFightersMakeAPartnerButNoAlternateForm) {
  struct Case {
    u32 fn, frame;
    u8 bit0;
    u8 sub_kind, sub_sleeps;
  };
  // Covers a partner from each function, a second form that is skipped because sub_sleeps is 1,
  // and a mapping without any second fighter. The frame size differs by function, 56 or 64 bytes.
  const Case cases[] = {{Player_80036F34, 56, 0x00, 0x12, 0},
                        {Player_80037054, 64, 0x80, 0x12, 0},
                        {Player_80036F34, 56, 0x00, 0x12, 1},
                        {Player_80037054, 64, 0x80, 0xFF, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X} {:02X} {}", c.fn, c.sub_kind, c.sub_sleeps));
    Sub23Player g;
    EXPECT_EQ(g.kind_of(c.fn), 1);
    g.plant(c.fn, {OSReport, __assert, ftDemo_CreateFighter, ftDemo_CreateFighter});
    const u32 s = slot_at(4);
    set_mapping(g, kCharacter, 0x07, c.sub_kind, c.sub_sleeps);
    g.f.set_u32(s + 0x04, kCharacter);
    // An arbitrary state that must survive, since scene creation, unlike match creation, leaves
    // the state word alone.
    g.f.set_u32(s + 0x00, 0x33);
    g.f.set_u8(s + 0x0C, 1);
    g.f.set_u8(s + 0x0D, 0);
    g.f.set_u32(s + 0xB4, 0xDEADBEEF);
    std::vector<Seen> descs;
    std::vector<u32> type_when;
    u32 next = kG0;
    g.f.stub(ftDemo_CreateFighter, [&](rt::Cpu& cpu) {
      Seen d{cpu.regs.gpr[3], {}};
      for (u32 i = 0; i < 16; ++i) d.bytes.push_back(rt::read8(cpu, d.at + i));
      descs.push_back(d);
      // Recorded at the moment of the call to prove that slot type 2 is already stored when the
      // first fighter is created.
      type_when.push_back(rt::read32(cpu, s + 0x08));
      cpu.regs.gpr[3] = next;
      next += 0x10000;
    });
    const u32 sp = g.cpu().regs.gpr[1];
    g.run(c.fn, {4, 0xA1B2C3D4});
    // A second fighter needs both a kind other than 0xFF and sub_sleeps of 0. Match creation makes
    // the second one even when sub_sleeps is 1.
    const bool partner = c.sub_kind != 0xFF && c.sub_sleeps == 0;
    ASSERT_EQ(descs.size(), partner ? 2u : 1u);
    // The second argument lands unchanged at +8 to +11 in big-endian order. Byte +12 carries the
    // bit in which the two functions differ.
    const std::vector<u8> first = {0, 0, 0, 7, 4, 0, 0, 0, 0xA1, 0xB2, 0xC3, 0xD4, c.bit0, 0, 0, 0};
    EXPECT_EQ(descs[0].at, sp - c.frame + 0x14);
    EXPECT_EQ(descs[0].bytes, first);
    EXPECT_EQ(type_when[0], 2u);
    const auto calls = g.f.calls_to(ftDemo_CreateFighter);
    EXPECT_EQ(calls[0].lr, c.fn + 12);
    EXPECT_EQ(rt::read32(g.cpu(), s + 0xB0), kG0);
    if (partner) {
      std::vector<u8> second = first;
      second[3] = c.sub_kind;
      // The second descriptor repeats the first except for its kind and bit 0x40 at +12, so 0x80
      // becomes 0xC0.
      second[12] = u8(c.bit0 | 0x40);
      EXPECT_EQ(descs[1].bytes, second);
      EXPECT_EQ(calls[1].lr, c.fn + 16);
      EXPECT_EQ(rt::read32(g.cpu(), s + 0xB4), kG1);
    } else {
      EXPECT_EQ(rt::read32(g.cpu(), s + 0xB4), 0xDEADBEEFu);
    }
    EXPECT_EQ(rt::read32(g.cpu(), s + 0x00), 0x33u);
    Sub23Player h;
    h.plant(c.fn, {OSReport, __assert});
    h.expect_bad_slot(c.fn, 6, {0}, 0, c.frame);
  }
}

TEST_F(Sub23SlotFighters, RemovalPutsAwakeFightersToSleepAndFreesEach) {
  struct Case {
    const char* what;
    // Index bytes that map position 0 and position 1 to an entity. With 1 and 0 the fighter in the
    // second word is handled first.
    u8 i0, i1;
    u32 g0, g1;
    u32 sleeping;  // GObj that answers asleep
    std::vector<u32> targets;
    std::vector<u32> r3s;
  };
  // An awake fighter gets three calls, a sleeping one skips ftCo_800D4F24 and gets two, and an
  // empty word gets none, not even the sleep query.
  const Case cases[] = {
      {"both awake",
       0,
       1,
       kG0,
       kG1,
       0,
       {ftLib_IsSleeping, ftCo_800D4F24, TUL_GObjFree, ftLib_IsSleeping, ftCo_800D4F24, TUL_GObjFree},
       {kG0, kG0, kG0, kG1, kG1, kG1}},
      {"second asleep, swapped",
       1,
       0,
       kG0,
       kG1,
       kG0,
       {ftLib_IsSleeping, ftCo_800D4F24, TUL_GObjFree, ftLib_IsSleeping, TUL_GObjFree},
       {kG1, kG1, kG1, kG0, kG0}},
      {"none", 0, 1, 0, 0, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sub23Player g;
    EXPECT_EQ(g.kind_of(Player_80031EBC), 1);
    const u32 fn = Player_80031EBC;
    // There is one site for each callee, so both fighters pass through the same sites and show the
    // same return addresses.
    g.plant(fn, {OSReport, __assert, ftLib_IsSleeping, ftCo_800D4F24, TUL_GObjFree});
    const u32 sleeping = c.sleeping;
    g.f.stub(ftLib_IsSleeping, [sleeping](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == sleeping ? 1 : 0; });
    g.f.stub(ftCo_800D4F24);
    g.f.stub(TUL_GObjFree);
    const u32 s = slot_at(0);
    g.f.set_u8(s + 0x0C, c.i0);
    g.f.set_u8(s + 0x0D, c.i1);
    g.f.set_u32(s + 0xB0, c.g0);
    g.f.set_u32(s + 0xB4, c.g1);
    g.run(fn, {0});
    const auto& calls = g.f.calls();
    ASSERT_EQ(calls.size(), c.targets.size());
    for (u32 i = 0; i < calls.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(calls[i].target, c.targets[i]);
      EXPECT_EQ(calls[i].arg(3), c.r3s[i]);
      if (calls[i].target == ftCo_800D4F24) {
        EXPECT_EQ(calls[i].arg(4), 1u);
      }
      // The two assertion sites take up +0 and +4, so the query is at +8, the sleep call at +12
      // and the free at +16.
      const u32 site = calls[i].target == ftLib_IsSleeping ? 8 : calls[i].target == ftCo_800D4F24 ? 12 : 16;
      EXPECT_EQ(calls[i].lr, fn + site + 4);
    }
    EXPECT_EQ(rt::read32(g.cpu(), s + 0xB0), c.g0) << "the unload clears the words, not the removal";
  }
  Sub23Player g;
  g.plant(Player_80031EBC, {OSReport, __assert});
  g.expect_bad_slot(Player_80031EBC, 6, {}, 0, 32);
}

TEST_F(Sub23SlotFighters, WhichFightersExistAndForgettingOne) {
  EXPECT_EQ(kind_of(Player_800319C4), 2);
  EXPECT_EQ(kind_of(Player_80031FB0), 1);
  plant(Player_800319C4, {OSReport, __assert});
  const u32 s = slot_at(1);
  f.set_u8(s + 0x0D, 1);
  struct Case {
    u32 g0, g1, want, answer;
  };
  // Asking for 1 answers 1 only when both words are set, and asking for 0 answers 1 only when both
  // are empty. With kG0 alone, both questions get 0.
  const Case cases[] = {{kG0, kG1, 1, 1}, {kG0, 0, 1, 0}, {0, kG1, 0x100, 0}, {0, 0, 1, 0},
                        {0, 0, 0, 1},     {kG0, 0, 0, 0}, {0, kG1, 0, 0},     {kG0, kG1, 0, 0}};
  for (const Case& c : cases) {
    f.set_u32(s + 0xB0, c.g0);
    f.set_u32(s + 0xB4, c.g1);
    EXPECT_EQ(run(Player_800319C4, {1, c.want}), c.answer) << fmt::format("{:x} {:x} {:#x}", c.g0, c.g1, c.want);
  }
  expect_bad_slot(Player_800319C4, 6, {0}, 0, 32);

  struct Forget {
    const char* what;
    u8 flags;
    // The other word belongs to the entity that is not being forgotten, and which is a position,
    // not an entity number.
    u32 forgotten, other, which;
    u32 state_after;
  };
  // The state drops to 0 unless flag 0x20 is set and the other fighter still exists. In the first
  // case kG1 is still there, but without the flag it does not keep the slot in state 2.
  const Forget forgets[] = {
      {"no second fighter", 0x00, kG0, kG1, 0, 0},
      {"other still there", 0x20, kG0, kG1, 0, 2},
      {"last of two", 0x20, kG1, 0, 1, 0},
  };
  for (const Forget& c : forgets) {
    SCOPED_TRACE(c.what);
    Sub23Player g;
    // Player_800319C4 is planted without a stub, so its real code runs when called from here. It
    // needs call sites of its own, which the next line gives it.
    g.plant(Player_80031FB0, {OSReport, __assert, Player_800319C4});
    g.plant(Player_800319C4, {OSReport, __assert});
    g.f.set_u32(s, 2);
    // swapped positions: position 0 names entity 1, position 1 entity 0
    g.f.set_u8(s + 0x0C, 1);
    g.f.set_u8(s + 0x0D, 0);
    g.f.set_u8(s + 0xAC, c.flags);
    // Because the index bytes are swapped, position 0 leads to entity 1 and so to the word at
    // +0xB4, while position 1 leads to +0xB0.
    const u32 forgotten_at = c.which == 0 ? s + 0xB4 : s + 0xB0;
    const u32 other_at = c.which == 0 ? s + 0xB0 : s + 0xB4;
    g.f.set_u32(forgotten_at, c.forgotten);
    g.f.set_u32(other_at, c.other);
    g.run(Player_80031FB0, {1, c.which});
    EXPECT_EQ(rt::read32(g.cpu(), s), c.state_after);
    EXPECT_EQ(rt::read32(g.cpu(), forgotten_at), 0u);
    EXPECT_EQ(rt::read32(g.cpu(), other_at), c.other);
  }
  Sub23Player g;
  g.plant(Player_80031FB0, {OSReport, __assert});
  g.expect_bad_slot(Player_80031FB0, 6, {0}, 0, 40);
}

TEST_F(Sub23SlotFighters, EffectiveSlotTypeAndKinds) {
  EXPECT_EQ(kind_of(Player_8003248C), 2);
  EXPECT_EQ(kind_of(Player_800325C8), 3);
  EXPECT_EQ(kind_of(Player_80032610), 3);
  plant(Player_8003248C, {OSReport, __assert});
  plant(Player_80032610, {OSReport, __assert});
  const u32 s = slot_at(5);
  f.set_u32(s + 0x04, kCharacter);
  struct Case {
    u8 sub_sleeps;
    u32 type, which, answer;
  };
  // Only type 0 changes: asked for fighter 1 with sub_sleeps 0, it becomes 1. The last case,
  // 0x101, shows that the whole word is compared, since its low byte alone would match 1.
  const Case cases[] = {{0, 0, 1, 1}, {0, 1, 1, 1}, {0, 0, 0, 0}, {0, 2, 1, 2},
                        {0, 3, 1, 3}, {1, 0, 1, 0}, {0, 0, 2, 0}, {0, 0, 0x101, 0}};
  for (const Case& c : cases) {
    set_mapping(*this, kCharacter, 0x04, 0x05, c.sub_sleeps);
    f.set_u32(s + 0x08, c.type);
    EXPECT_EQ(run(Player_8003248C, {5, c.which}), c.answer) << fmt::format("{} {} {}", c.sub_sleeps, c.type, c.which);
  }
  set_mapping(*this, kCharacter, 0x84, 0xFF, 0);
  struct Kind {
    u32 which, kind;
  };
  // Player_800325C8 takes a character and Player_80032610 a slot, whose character it looks up.
  // Both sign-extend the kind, so 0x84 becomes 0xFFFFFF84, and an index other than 0 or 1 gives
  // 0xFFFFFFFF.
  for (const Kind k : {Kind{0, 0xFFFFFF84}, Kind{1, 0xFFFFFFFF}, Kind{2, 0xFFFFFFFF}, Kind{0xFFFFFFFF, 0xFFFFFFFF}}) {
    EXPECT_EQ(run(Player_800325C8, {kCharacter, k.which}), k.kind) << k.which;
    EXPECT_EQ(run(Player_80032610, {5, k.which}), k.kind) << k.which;
  }
  // Above, index 1 gave 0xFFFFFFFF from a 0xFF byte, the same answer as a bad index. Distinct
  // positive kinds show that the second byte is really read.
  set_mapping(*this, kCharacter, 0x11, 0x22, 0);
  const u32 sp = cpu().regs.gpr[1];
  EXPECT_EQ(run(Player_800325C8, {kCharacter, 1}), 0x22u);
  EXPECT_EQ(cpu().regs.gpr[1], sp);
  EXPECT_EQ(run(Player_800325C8, {kCharacter, 0}), 0x11u);
  // Checked before the bad slot run, while the valid runs above should have reached none of the
  // planted sites.
  EXPECT_TRUE(f.calls().empty());
  expect_bad_slot(Player_8003248C, 6, {1}, 0, 40);
  Sub23Player g;
  g.plant(Player_80032610, {OSReport, __assert});
  g.expect_bad_slot(Player_80032610, 6, {0}, 0, 40);
}

TEST_F(Sub23SlotFighters, KindDataForwardersSkipAMissingKind) {
  struct Case {
    u32 fn, callee;
  };
  struct Entry {
    u8 kind, sub_kind;
    std::vector<u32> kinds;
  };
  // A 0xFF kind is dropped on either side: {0xFF, 0x04} yields a single call for kind 4, made from
  // the second site.
  const Entry entries[] = {{0x03, 0x83, {3, 0xFFFFFF83}}, {0x03, 0xFF, {3}}, {0xFF, 0x04, {4}}};
  for (const Case c : {Case{Player_80031CB0, ftData_800855C8}, Case{Player_80031D2C, ftData_8008578C}}) {
    for (const Entry& e : entries) {
      SCOPED_TRACE(fmt::format("{:08X} {:02X} {:02X}", c.fn, e.kind, e.sub_kind));
      Sub23Player g;
      EXPECT_EQ(g.kind_of(c.fn), 1);
      g.plant(c.fn, {c.callee, c.callee});
      g.f.stub(c.callee);
      set_mapping(g, 40, e.kind, e.sub_kind, 1);  // beyond the table: no bound check
      g.run(c.fn, {40, 0x1234});
      const auto calls = g.f.calls();
      ASSERT_EQ(calls.size(), e.kinds.size());
      for (u32 i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].arg(3), e.kinds[i]);
        // Only the low byte of the second argument is passed on, so 0x1234 arrives as 0x34.
        EXPECT_EQ(calls[i].arg(4), 0x34u);
        // Works because 3 is used only as a first kind in the table above. The position i would
        // not do, since a lone call can come from the second site.
        const bool second = e.kinds[i] != 3;
        EXPECT_EQ(calls[i].lr, c.fn + (second ? 8 : 4));
      }
    }
  }
}

TEST_F(Sub23SlotFighters, EachSlotInPlayGetsItsKindsThroughTheFunction) {
  EXPECT_EQ(kind_of(Player_80031DC8), 1);
  plant(Player_80031DC8, {});
  // Two sites, one for the first kind and one for the second. The target in both is the function
  // passed in r3.
  f.set_u32(Player_80031DC8, kBlrl);
  f.set_u32(Player_80031DC8 + 4, kBlrl);
  f.stub(0x80500000);
  const u8 kinds[6][2] = {{1, 0xFF}, {2, 0x82}, {3, 0xFF}, {0xFF, 0xFF}, {5, 6}, {7, 0xFF}};
  // Slots 1 and 5 are in state 0 and must be skipped although they have kinds. States 1 and 2 both
  // count as in play.
  const u32 states[6] = {2, 0, 1, 2, 2, 0};
  for (u32 slot = 0; slot < 6; ++slot) {
    f.set_u32(slot_at(slot), states[slot]);
    f.set_u32(slot_at(slot) + 0x04, 10 + slot);
    set_mapping(*this, 10 + slot, kinds[slot][0], kinds[slot][1], 0);
  }
  // A stale value in r4, so that the 0 seen by each call must have been put there by the function.
  cpu().regs.gpr[4] = 0x77;
  run(Player_80031DC8, {0x80500002});
  // Slot 3 shows that a first kind of 0xFF is still passed on, as 0xFFFFFFFF, whereas a second
  // kind of 0xFF is dropped. Only slot 4 gives two calls, 5 and then 6.
  const std::vector<u32> expected = {1, 3, 0xFFFFFFFF, 5, 6};
  const auto& calls = f.calls();
  ASSERT_EQ(calls.size(), expected.size());
  for (u32 i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].target, 0x80500000u);
    EXPECT_EQ(calls[i].arg(3), expected[i]);
    EXPECT_EQ(calls[i].arg(4), 0u);
    EXPECT_EQ(calls[i].lr, Player_80031DC8 + (i == 4 ? 8 : 4));
  }
}

TEST_F(Sub23SlotFighters, ArchiveDataForTheFirstKindAndAPartner) {
  EXPECT_EQ(kind_of(Player_80036E20), 1);
  struct Entry {
    u8 sub_kind, sub_sleeps;
    std::vector<u32> kinds;
  };
  // The second kind is sent only for a partner, so sub_sleeps of 1 leaves one call, as does a
  // sub_kind of 0xFF.
  for (const Entry& e : {Entry{0x09, 0, {0xFFFFFF88, 9}}, Entry{0x09, 1, {0xFFFFFF88}}, Entry{0xFF, 0, {0xFFFFFF88}}}) {
    SCOPED_TRACE(fmt::format("{:02X} {}", e.sub_kind, e.sub_sleeps));
    Sub23Player g;
    g.plant(Player_80036E20, {ftDemo_SetArchiveData, ftDemo_SetArchiveData});
    g.f.stub(ftDemo_SetArchiveData);
    set_mapping(g, 3, 0x88, e.sub_kind, e.sub_sleeps);
    // The first argument indexes the mapping directly as a character. The other two go to both
    // calls, so they must survive the first one.
    g.run(Player_80036E20, {3, 0xAAAA0001, 0xBBBB0002});
    const auto& calls = g.f.calls();
    ASSERT_EQ(calls.size(), e.kinds.size());
    for (u32 i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].arg(3), e.kinds[i]);
      EXPECT_EQ(calls[i].arg(4), 0xAAAA0001u);
      EXPECT_EQ(calls[i].arg(5), 0xBBBB0002u);
      EXPECT_EQ(calls[i].lr, Player_80036E20 + 4 + 4 * i);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub23_tests
