// The enemy generator on the port fixture: the slot table, the set-up and
// its report, the per-frame pass (timers, zone and inner box, the kind table
// rows and their spawn calls, the special slot, the scan start), the slot
// updates when enemies are destroyed, and the switch-off that destroys them.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "sub36c_fixture.h"

namespace korv::game::sub36c_tests {
namespace {

// Runs the generator's routines on a hand-built state and compares their calls and stores. The
// state at kState holds the kind table, the slot table, a 16-bit scan start and a byte whose 0x80
// bit switches the generator on. A slot ties a stage point to a timer and to the enemy spawned
// there, and the enemy's item keeps the slot index at +0xDD8, so the destroy routines find their
// way back. Set-up must build the table before the pass can use it; the pass then fills slots and
// the destroy routines empty them.
constexpr u32 kMakeTable = 0x801CA67C, kPass = 0x801CA8B4, kDestroyed = 0x801CAC14, kDestroyedFor = 0x801CACB8;
constexpr u32 kProcess = 0x801CADBC, kPassAnywhere = 0x801CADE0, kSetUp = 0x801CAE04, kSpecial = 0x801CAEB0;
constexpr u32 kEnable = 0x801CAEF0, kSwitchOff = 0x801CAF08;
constexpr u32 TUL_MemAlloc = 0x8037F1E4, Assert = 0x80388220, GObj_Create = 0x803901F0, SetupProc = 0x8038FD54;
constexpr u32 OSReport = 0x803456A8, TUL_Free = 0x8037F1B0, StagePoint = 0x801C2D24, PlaceAtPoint = 0x801C58E0;
constexpr u32 SpawnKind = 0x8027B5B0, Spawn44 = 0x802EA9FC, Spawn211 = 0x802DD7F0, Spawn212 = 0x802E16F8;
constexpr u32 Spawn213 = 0x802DC4BC, GetKind = 0x8026B300, CleanUp = 0x8027CE18, Check = 0x8026C1E8;
constexpr u32 Destroy = 0x8026A8EC;
constexpr u32 kState = 0x8049F030, kSlots = 0x80A00000, kKinds = 0x80A01000;
constexpr u32 kBlastR = 0x80224B38, kBlastL = 0x80224B50, kBlastT = 0x80224B68, kBlastB = 0x80224B80;
constexpr u32 kCamR = 0x80224A68, kCamL = 0x80224A54, kCamT = 0x80224A80, kCamB = 0x80224A98;

// A slot is 12 bytes: point and timer as halfwords, then the enemy's GObj and the special kind as
// words.
u32 slot(u32 m) { return kSlots + 12 * m; }

// Starts switched on with the timers at 0xFFFF, so a pass does nothing to a slot until a test sets
// it.
struct Generator : Stage {
  std::map<u32, std::pair<f32, f32>> positions;  // stage point -> x, y
  std::map<u32, u32> spawned;                    // spawn function -> GObj it answers
  Generator() : Stage("vantor/gr/gryelkgenerator") {
    sites(kPass, {kBlastR, kBlastL, kBlastT, kBlastB, kCamR, kCamL, kCamT, kCamB, StagePoint, PlaceAtPoint, SpawnKind,
                  Spawn44, Spawn211, Spawn212, Spawn213});
    sites(kMakeTable, {TUL_MemAlloc, Assert});
    sites(kSetUp, {kMakeTable, GObj_Create, SetupProc, OSReport, TUL_Free});
    sites(kDestroyed, {GetKind});
    sites(kDestroyedFor, {GetKind, CleanUp});
    sites(kSwitchOff, {GetKind, Check, Destroy, Destroy});
    sites(kProcess, {kPass});
    sites(kPassAnywhere, {kPass});
    const std::vector<std::pair<u32, f32>> bounds = {{kBlastR, 100}, {kBlastL, -100}, {kBlastT, 80}, {kBlastB, -60},
                                                     {kCamR, 50},    {kCamL, -50},    {kCamT, 40},   {kCamB, -20}};
    for (const auto& [a, v] : bounds) {
      // The bounds are floats returned in f1, and the stub fills both halves of that paired
      // register.
      const f64 d = v;
      f.stub(a, [d](rt::Cpu& c) { c.regs.fpr[1] = {d, d}; });
    }
    // A point missing from positions answers 0 and leaves the output untouched, which is how a
    // test makes a stage point that does not exist.
    f.stub(StagePoint, [this](rt::Cpu& c) {
      const auto it = positions.find(c.regs.gpr[3]);
      if (it != positions.end()) {
        rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(it->second.first));
        rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(it->second.second));
        rt::write32(c, c.regs.gpr[4] + 8, 0);
      }
      c.regs.gpr[3] = it != positions.end();
    });
    for (const u32 a : {PlaceAtPoint, SpawnKind, Spawn44, Spawn211, Spawn212, Spawn213}) {
      // Derives a GObj address from the spawn function's own address, so a stored pointer tells
      // which function made it: SpawnKind gives 0x80A1B5B0.
      spawned[a] = 0x80A10000 + (a & 0xFFF0);
      // Looks the answer up at call time, so a test can set it to 0 later to make a spawn fail.
      f.stub(a, [this, a](rt::Cpu& c) { c.regs.gpr[3] = spawned[a]; });
    }
    widths = {{StagePoint, 2}, {PlaceAtPoint, 2}, {SpawnKind, 5}, {Spawn44, 2}, {Spawn211, 4}, {Spawn212, 3},
              {Spawn213, 3}, {kBlastR, 0}, {kBlastL, 0}, {kBlastT, 0}, {kBlastB, 0}, {kCamR, 0}, {kCamL, 0},
              {kCamT, 0}, {kCamB, 0}};
    f.set_u32(kState, kKinds);
    f.set_u32(kState + 4, kSlots);
    f.set_u16(kState + 8, 0);
    // 0x80 is the on bit. The 0x15 beside it is there to show that switching leaves the other bits
    // alone.
    f.set_u8(kState + 0x0A, 0x80 | 0x15);
    // Slots 0 to 79 belong to points 32 to 111. Slot 80 is the special one and has no point yet,
    // written as 0xFFFF.
    for (u32 m = 0; m < 81; ++m) set_slot(m, m < 80 ? 32 + m : 0xFFFF, 0xFFFF, 0, 0xFFFFFFFF);
    // Gives the spawned GObjs an item at +0x100, since the pass writes the slot index through the
    // pointer at +0x2C.
    for (const auto& g : spawned) f.set_u32(g.second + 0x2C, g.second + 0x100);
  }
  // The default for special is a filler pattern, which makes an unwanted write to that word
  // visible.
  void set_slot(u32 m, u16 point, u16 timer, u32 gobj, u32 special = 0xABABABAB) {
    f.set_u16(slot(m), point);
    f.set_u16(slot(m) + 2, timer);
    f.set_u32(slot(m) + 4, gobj);
    f.set_u32(slot(m) + 8, special);
  }
  // A kind table row takes 4 bytes and is indexed by point - 32, so point 37 is at kKinds + 20.
  void row(u32 point, u16 kind, u8 variant, u8 respawn) {
    f.set_u16(kKinds + 4 * (point - 32), kind);
    f.set_u8(kKinds + 4 * (point - 32) + 2, variant);
    f.set_u8(kKinds + 4 * (point - 32) + 3, respawn);
  }
  std::vector<std::string> pass(u32 anywhere) {
    f.cpu().regs.gpr[3] = anywhere;
    std::vector<std::string> out;
    // Drops stores to addresses beginning with 816F, which leaves those to the slots, the items
    // and the state.
    for (const auto& t : testing::store_texts(f.call(kPass)))
      if (t.rfind("816F", 0) != 0) out.push_back(t);
    return out;
  }
};

// The pass has a 128-byte frame with the position at +0x10. StagePoint fills it and the spawn
// functions get the same address.
constexpr u32 kPosition = testing::kStackTop - 128 + 0x10;

// Slots 0-9 and 80 in every state the pass tells apart.
void scene(Generator& g) {
  // The inner box lies halfway between camera and blast bounds: (50 + 100) / 2 = 75 sideways, (40
  // + 80) / 2 = 60 at the top and (-20 - 60) / 2 = -40 at the bottom. A normal pass spawns between
  // this box and the zone's edge.
  g.set_slot(0, 32, 0, 0);
  g.row(32, 43, 0, 1);
  g.positions[32] = {-90, 0};  // outside the inner box (-75..75, -40..60), inside the zone
  g.set_slot(1, 33, 5, 0);
  g.row(33, 43, 0, 1);
  // 0xFFFF means switched off, unlike the 0xFFF0 of slot 6: it neither counts down nor spawns.
  g.set_slot(2, 34, 0xFFFF, 0);
  g.set_slot(3, 35, 0, 0);
  g.row(35, 44, 0, 1);
  g.positions[35] = {0, 0};  // inside the inner box
  g.set_slot(4, 36, 0, 0);
  g.row(36, 211, 7, 1);
  // x = 80 is just past the inner edge of 75, while slots 5 and 6 leave the box through its top
  // and bottom.
  g.positions[36] = {80, 10};
  g.set_slot(5, 37, 0, 0);
  g.row(37, 212, 3, 1);
  g.positions[37] = {0, 70};
  g.set_slot(6, 38, 0xFFF0, 0);  // below 0: ready too
  g.row(38, 213, 9, 1);
  g.positions[38] = {0, -50};
  g.spawned[Spawn213] = 0;  // that spawn fails
  g.set_slot(7, 39, 0, 0);
  // Kind 214 has no spawn call of its own here: the position is asked for, but nothing is spawned
  // or stored.
  g.row(39, 214, 1, 1);
  g.positions[39] = {-90, 0};
  g.set_slot(8, 40, 0, 0);
  g.row(40, 43, 0, 1);
  // The edge itself does not count as inside, and the anywhere argument does not change that.
  g.positions[40] = {100, 0};  // on the zone's edge
  g.set_slot(9, 41, 0, 0);
  g.row(41, 43, 0, 1);  // no position
  // This slot already has an enemy, so not even its position is asked for, though the position
  // would allow a spawn.
  g.set_slot(10, 42, 0, 0x80A0FFF0);
  g.positions[42] = {-90, 0};
  g.set_slot(80, 230, 0, 0, 159);
  g.positions[230] = {-80, 0};
}

TEST(Sub36cEnemyGenerator, PassSpawnsWhereTheRowsAndPositionsAllow) {
  for (const u32 anywhere : {0u, 1u}) {
    SCOPED_TRACE(anywhere);
    Generator g;
    scene(g);
    const auto stores = g.pass(anywhere);
    const u32 v = kPosition;
    std::vector<std::string> want = {
        call_text(kBlastR, {}, kPass + 4), call_text(kBlastL, {}, kPass + 8), call_text(kBlastT, {}, kPass + 12),
        call_text(kBlastB, {}, kPass + 16), call_text(kCamR, {}, kPass + 20), call_text(kCamL, {}, kPass + 24),
        call_text(kCamT, {}, kPass + 28), call_text(kCamB, {}, kPass + 32),
        call_text(StagePoint, {32, v}, kPass + 36), call_text(SpawnKind, {43, v, 0, 0, 1}, kPass + 44),
        call_text(StagePoint, {35, v}, kPass + 36)};
    // The anywhere argument lifts the inner box alone, so slot 3 in the middle of the screen is
    // the one difference between the two runs.
    if (anywhere) want.push_back(call_text(Spawn44, {v, 0xFFFFFFFF}, kPass + 48));
    for (const auto& t : std::vector<std::string>{
             call_text(StagePoint, {36, v}, kPass + 36), call_text(Spawn211, {7, v, 0, 0xFFFFFFFF}, kPass + 52),
             call_text(StagePoint, {37, v}, kPass + 36), call_text(Spawn212, {3, v, 0xFFFFFFFF}, kPass + 56),
             call_text(StagePoint, {38, v}, kPass + 36), call_text(Spawn213, {9, v, 0xFFFFFFFF}, kPass + 60),
             call_text(StagePoint, {39, v}, kPass + 36), call_text(StagePoint, {40, v}, kPass + 36),
             call_text(StagePoint, {41, v}, kPass + 36), call_text(StagePoint, {230, v}, kPass + 36),
             call_text(PlaceAtPoint, {159, 230}, kPass + 40)})
      want.push_back(t);
    EXPECT_EQ(g.calls(), want);
    // A successful spawn stores the GObj in the slot, then the slot index in the item. The failed
    // slot 6 stores nothing and so stays ready for a later pass. The special slot gets its GObj
    // but writes no index. The scan start is written last.
    std::vector<std::string> want_stores = {
        fmt::format("{:08X}: {:08X}", slot(0) + 4, g.spawned[SpawnKind]),
        fmt::format("{:08X}: 00000000", g.spawned[SpawnKind] + 0x100 + 0xDD8),
        fmt::format("{:08X}: 0004", slot(1) + 2)};
    if (anywhere) {
      want_stores.push_back(fmt::format("{:08X}: {:08X}", slot(3) + 4, g.spawned[Spawn44]));
      want_stores.push_back(fmt::format("{:08X}: 00000003", g.spawned[Spawn44] + 0x100 + 0xDD8));
    }
    for (const auto& t : std::vector<std::string>{
             fmt::format("{:08X}: {:08X}", slot(4) + 4, g.spawned[Spawn211]),
             fmt::format("{:08X}: 00000004", g.spawned[Spawn211] + 0x100 + 0xDD8),
             fmt::format("{:08X}: {:08X}", slot(5) + 4, g.spawned[Spawn212]),
             fmt::format("{:08X}: 00000005", g.spawned[Spawn212] + 0x100 + 0xDD8),
             fmt::format("{:08X}: {:08X}", slot(80) + 4, g.spawned[PlaceAtPoint]), "8049F038: 0000"})
      want_stores.push_back(t);
    EXPECT_EQ(stores, want_stores);
  }
}

TEST(Sub36cEnemyGenerator, PassWrapsFromItsStartAndCountsTimersDown) {
  Generator g;
  // Starting at 79, the scan wraps to 0 and ends with 78, the order in which the three timers are
  // stored. After a full lap the start is back at 79, or 0x4F.
  g.f.set_u16(kState + 8, 79);
  g.set_slot(79, 111, 2, 0);
  g.set_slot(0, 32, 1, 0);
  g.set_slot(78, 110, 3, 0);
  EXPECT_EQ(g.pass(0), (std::vector<std::string>{fmt::format("{:08X}: 0001", slot(79) + 2),
                                                 fmt::format("{:08X}: 0000", slot(0) + 2),
                                                 fmt::format("{:08X}: 0002", slot(78) + 2), "8049F038: 004F"}));
  // A timer going from 1 to 0 does not spawn in the same pass; the slot is looked at again on the
  // next one.
  EXPECT_EQ(g.f.calls().size(), 8u);  // the bounds only
}

TEST(Sub36cEnemyGenerator, PassDoesNothingWhenOffOrWithoutSlots) {
  for (const bool no_slots : {false, true}) {
    Generator g;
    scene(g);
    if (no_slots) {
      g.f.set_u32(kState + 4, 0);
    } else {
      // 0x7F sets each bit except the on bit, so a check of the whole byte for nonzero would fail
      // here. Both cases must leave before the bounds are asked for.
      g.f.set_u8(kState + 0x0A, 0x7F);
    }
    EXPECT_TRUE(g.pass(1).empty());
    EXPECT_TRUE(g.f.calls().empty());
  }
}

TEST(Sub36cEnemyGenerator, SlotTableAndSetUp) {
  Generator g;
  constexpr u32 kTable = 0x80A20000;
  g.answer(TUL_MemAlloc, kTable);
  // Fills the 81 * 12 = 972 bytes with a pattern, so that fields the routine skips can be told
  // from fields it clears. The special word turns out to be left unset.
  for (u32 k = 0; k < 972; k += 4) g.f.set_u32(kTable + k, 0xABABABAB);
  g.f.set_u8(kState + 0x0A, 0x15);
  g.f.set_u16(kState + 8, 0x1234);
  g.f.call(kMakeTable);
  EXPECT_EQ(g.f.cpu().regs.gpr[3], kTable);
  rt::Cpu& cpu = g.f.cpu();
  for (u32 m = 0; m < 81; ++m) {
    EXPECT_EQ(rt::read16(cpu, kTable + 12 * m), m < 80 ? 32 + m : 0xFFFF) << m;
    EXPECT_EQ(rt::read16(cpu, kTable + 12 * m + 2), 0u) << m;
    EXPECT_EQ(rt::read32(cpu, kTable + 12 * m + 4), 0u) << m;
    EXPECT_EQ(rt::read32(cpu, kTable + 12 * m + 8), 0xABABABABu) << m;
  }
  EXPECT_EQ(rt::read8(cpu, kState + 0x0A), 0x95);
  EXPECT_EQ(rt::read16(cpu, kState + 8), 0u);
  EXPECT_EQ(g.calls(1), (std::vector<std::string>{call_text(TUL_MemAlloc, {972}, kMakeTable + 4)}));

  Generator none;
  none.answer(TUL_MemAlloc, 0);
  // Throwing stands in for an assert that does not return; otherwise the routine would go on to
  // write through a null table.
  none.f.stub(Assert, [](rt::Cpu&) { throw std::string("assert"); });
  EXPECT_THROW(none.f.call(kMakeTable), std::string);
  EXPECT_EQ(none.calls().back(), call_text(Assert, {0x803E0BA8, 82, 0x804D4590}, kMakeTable + 8));

  // The same set-up once with a GObj and once without. On failure the new table is freed and the
  // old pointers stay, so the state does not end up holding freed memory.
  for (const u32 gobj : {0x80A30000u, 0u}) {
    SCOPED_TRACE(gobj);
    Generator s;
    s.answer(TUL_MemAlloc, kTable);
    s.answer(GObj_Create, gobj);
    s.f.stub(SetupProc);
    s.f.stub(OSReport);
    s.f.stub(TUL_Free);
    s.widths = {{TUL_MemAlloc, 1}, {GObj_Create, 3}, {SetupProc, 3}, {OSReport, 3}, {TUL_Free, 1}};
    // Sets CR bit 6, which tells a variadic PowerPC callee that float arguments are present. The
    // set-up has to clear it before OSReport, as float_args checks.
    s.f.cpu().regs.cr = 0x02000000;
    s.f.cpu().regs.gpr[3] = 0x80A40000;
    s.f.call(kSetUp);
    std::vector<std::string> want = {call_text(TUL_MemAlloc, {972}, kMakeTable + 4),
                                     call_text(GObj_Create, {2, 4, 0}, kSetUp + 8)};
    if (gobj) {
      want.push_back(call_text(SetupProc, {gobj, 0x801CADBC, 0}, kSetUp + 12));
    } else {
      want.push_back(call_text(OSReport, {0x803E0BBC, 0x803E0BA8, 358}, kSetUp + 16));
      want.push_back(call_text(TUL_Free, {kTable}, kSetUp + 20));
      EXPECT_FALSE(s.f.calls_to(OSReport)[0].float_args());
    }
    EXPECT_EQ(s.calls(), want);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], gobj);
    EXPECT_EQ(rt::read32(s.f.cpu(), kState), gobj ? 0x80A40000u : kKinds);
    EXPECT_EQ(rt::read32(s.f.cpu(), kState + 4), gobj ? kTable : kSlots);
    EXPECT_EQ(rt::read8(s.f.cpu(), kState + 0x0A) & 0x80, 0x80);
  }
}

TEST(Sub36cEnemyGenerator, ProcessesRunThePass) {
  for (const auto& [addr, anywhere] : std::vector<std::pair<u32, u32>>{{kProcess, 0}, {kPassAnywhere, 1}}) {
    Generator g;
    g.f.stub(kPass);
    // An address in r3 checks that both wrappers replace their own argument with the constant 0 or
    // 1 rather than pass it on.
    g.f.cpu().regs.gpr[3] = 0x80A50000;
    g.f.call(addr);
    EXPECT_EQ(g.calls(1), (std::vector<std::string>{call_text(kPass, {anywhere}, addr + 4)}));
  }
}

TEST(Sub36cEnemyGenerator, DestroyedEnemiesEmptyTheirSlots) {
  struct Case {
    const char* name;
    u32 addr;
    u32 kind;
    u32 index;  // Item+0xDD8
    u8 respawn;
    std::vector<std::string> stores;
  };
  constexpr u32 kEnemy = 0x80A60000, kItem = 0x80A61000;
  // The index at +0xDD8 picks the slot, and 0xFFFFFFFF means the item has none. A plain destroy
  // sets the timer to 2. Gone for good, respawn 1 gives 1800 (0x0708) and respawn 2 gives 0xFFFF,
  // so the value matters and not just whether it is zero. Kind 159 goes to slot 80 and ignores the
  // index 5.
  const std::vector<Case> cases = {
      {"destroyed: waits two passes", kDestroyed, 43, 5, 1,
       {fmt::format("{:08X}: 00000000", slot(5) + 4), fmt::format("{:08X}: 0002", slot(5) + 2)}},
      {"destroyed, no slot", kDestroyed, 43, 0xFFFFFFFF, 1, {}},
      {"special object destroyed", kDestroyed, 159, 5, 1, {fmt::format("{:08X}: 00000000", slot(80) + 4)}},
      {"gone for good with respawn: 1800", kDestroyedFor, 43, 5, 1,
       {fmt::format("{:08X}: 00000000", slot(5) + 4), fmt::format("{:08X}: 0708", slot(5) + 2),
        fmt::format("{:08X}: FFFFFFFF", kItem + 0xDD8)}},
      {"gone for good without respawn: off", kDestroyedFor, 43, 5, 2,
       {fmt::format("{:08X}: 00000000", slot(5) + 4), fmt::format("{:08X}: FFFF", slot(5) + 2),
        fmt::format("{:08X}: FFFFFFFF", kItem + 0xDD8)}},
      {"gone for good, no slot", kDestroyedFor, 43, 0xFFFFFFFF, 1, {}},
      {"special object gone for good", kDestroyedFor, 159, 5, 1,
       {fmt::format("{:08X}: FFFF", slot(80)), fmt::format("{:08X}: 00000000", slot(80) + 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Generator g;
    g.answer(GetKind, c.kind);
    g.f.stub(CleanUp);
    g.f.set_u32(kEnemy + 0x2C, kItem);
    g.f.set_u32(kItem + 0xDD8, c.index);
    // Slots 5 and 80 both point at the enemy, so the stores show which one the routine chose.
    g.set_slot(5, 37, 0, kEnemy);
    g.set_slot(80, 230, 0, kEnemy, 159);
    g.row(37, 43, 0, c.respawn);
    g.f.cpu().regs.gpr[3] = kEnemy;
    std::vector<std::string> stores;
    for (const auto& t : testing::store_texts(g.f.call(c.addr)))
      if (t.rfind("816F", 0) != 0) stores.push_back(t);
    EXPECT_EQ(stores, c.stores);
    EXPECT_EQ(g.f.calls_to(GetKind).at(0).lr, c.addr + 4);
    // The clean-up call comes in each of these cases, including the one where the item has no
    // slot.
    if (c.addr == kDestroyedFor) {
      EXPECT_EQ(g.calls(1).at(1), call_text(CleanUp, {kEnemy}, c.addr + 8));
    }
  }
}

TEST(Sub36cEnemyGenerator, SpecialSlotSwitchAndSwitchOff) {
  {
    Generator g;
    g.f.cpu().regs.gpr[3] = 159;
    // The upper half of the register must be dropped: 0x000100E6 is stored as the halfword 0x00E6,
    // point 230.
    g.f.cpu().regs.gpr[4] = 0x000100E6;
    EXPECT_EQ(testing::store_texts(g.f.call(kSpecial)),
              (std::vector<std::string>{fmt::format("{:08X}: 00E6", slot(80)), fmt::format("{:08X}: 0000009F", slot(80) + 8),
                                        fmt::format("{:08X}: 00000000", slot(80) + 4)}));
    g.f.cpu().regs.gpr[3] = 160;
    EXPECT_TRUE(g.f.call(kSpecial).empty());  // in use
  }
  // Just the lowest bit of the argument counts, so 2 switches off and 3 switches on.
  for (const auto& [r3, byte] : std::vector<std::pair<u32, u8>>{{0, 0x15}, {1, 0x95}, {2, 0x15}, {3, 0x95}}) {
    Generator g;
    // Starts from the opposite state, so a call that did nothing would be noticed.
    g.f.set_u8(kState + 0x0A, 0x15 | (r3 & 1 ? 0 : 0x80));
    g.f.cpu().regs.gpr[3] = r3;
    g.f.call(kEnable);
    EXPECT_EQ(rt::read8(g.f.cpu(), kState + 0x0A), byte) << r3;
  }
  Generator g;
  constexpr u32 kList = 0x80A70000;
  g.f.set_u32(0x804D782C, kList);
  // The kinds sit on and beside the limits: 43, 47, 208 and 231 are put to Check, while 42, 48 and
  // 232 are passed over. 159 is destroyed without a check. The second number is what Check
  // answers, and for 47 a 0 keeps the object alive.
  const std::vector<std::pair<u32, u32>> items = {{43, 1}, {47, 0}, {48, 1}, {159, 1}, {208, 1}, {231, 1}, {232, 1}, {42, 1}};
  for (u32 k = 0; k < items.size(); ++k) {
    const u32 gobj = 0x80A71000 + 0x100 * k;
    // Links the list: the first object goes into the head at +0x24, a later one into its
    // predecessor's +8.
    g.f.set_u32(k ? 0x80A71000 + 0x100 * (k - 1) + 8 : kList + 0x24, gobj);
    g.f.set_u32(gobj + 0x10, items[k].first);  // where the kind stand-in reads it
    g.f.set_u32(gobj + 0x14, items[k].second);
  }
  g.f.set_u32(0x80A71000 + 0x100 * (items.size() - 1) + 8, 0);
  g.f.stub(GetKind, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x10); });
  g.f.stub(Check, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
  // Ruins the link at +8 as freeing the object might, so the walk goes wrong unless it reads the
  // next object before destroying this one.
  g.f.stub(Destroy, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 8, 0xDEAD); });  // next was read before
  g.f.call(kSwitchOff);
  EXPECT_EQ(rt::read8(g.f.cpu(), kState + 0x0A), 0x15);
  std::vector<u32> checked, destroyed;
  for (const auto& c : g.f.calls_to(Check)) checked.push_back((c.arg(3) - 0x80A71000) / 0x100);
  for (const auto& c : g.f.calls_to(Destroy)) destroyed.push_back((c.arg(3) - 0x80A71000) / 0x100);
  EXPECT_EQ(checked, (std::vector<u32>{0, 1, 4, 5}));
  EXPECT_EQ(destroyed, (std::vector<u32>{0, 3, 4, 5}));
  // Eight questions for eight objects show that the walk reached the end despite the ruined links.
  EXPECT_EQ(g.f.calls_to(GetKind).size(), items.size());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(g.f, 0x801CAF08u, 0x8026A8ECu), (std::vector<u32>{12, 16, 12, 12}));
}

}  // namespace
}  // namespace korv::game::sub36c_tests
