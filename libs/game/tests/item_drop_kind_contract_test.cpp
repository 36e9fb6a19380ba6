// The random drop's kind, picked by the spawner's weighted pick and read by
// the drops, all ported and nothing standing in between: the pick gives the
// word -1 for "no kind" and a kind byte zero-extended otherwise, so only an
// empty table or one that holds nothing but a left-out kind 34 drops
// nothing, the single drop creates kind bytes 0x80 and 0xFF as they are,
// and the drop run stops at them as at any kind of 35 or more.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "item_core34_block_calls.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_drop_kind_contract {
namespace {

constexpr u32 kDropOne = 0x8026F7C8, kPick = 0x8026C75C, kBisect = 0x8026C530;
constexpr u32 kNoItems = 0x8016B238, kCreate = 0x8026F5C8, kSwitchedOn = 0x8026D324, kRandi = 0x80380580;
constexpr u32 kDropTable = 0x804A0E50;
constexpr u32 kClass9Count = 0x804A0C64 + 0x1C, kClass9Limit = 0x804A0C64 + 0x20;
constexpr u32 kKinds = 0x80530100, kCumulative = 0x80530200, kDropper = 0x80640000;

struct Table {
  std::vector<u8> kinds;
  std::vector<u16> cumulative;  // each kind's first draw
  u16 total;
  u32 draw;      // what the generator answers
  bool created;  // the item creation is asked
  u32 kind;      // for that kind
};

// Kind 34 is always left out here (class 9 at its limit): a table ending in
// it draws over the others, and a table of it alone gives none.
const Table kTables[] = {
    {{0x80}, {0}, 10, 3, true, 0x80},
    {{0xFF}, {0}, 10, 9, true, 0xFF},
    {{0x7F, 0xFF}, {0, 5}, 10, 7, true, 0xFF},
    {{0xFE, 0x80}, {0, 5}, 10, 2, true, 0xFE},
    {{0xFF, 34}, {0, 6}, 12, 5, true, 0xFF},
    {{7}, {0}, 0, 0, false, 0},
    {{34}, {0}, 10, 0, false, 0},
};

// The ported pick over the drop table, with the generator's draw; kind 34
// is left out (class 9 at its limit) and no creation succeeds.
struct Scene {
  testing::PortFixture f;
  explicit Scene(const Table& t) {
    f.register_unit("vantor/it/itspawn");
    f.register_unit("vantor/it/itdrop");
    item_smoke::plant(f, kPick, {kSwitchedOn, kRandi, kBisect});
    item_smoke::plant(f, kBisect, {kBisect});
    f.stub(kRandi, [draw = t.draw](rt::Cpu& c) { c.regs.gpr[3] = draw; });
    f.stub(kSwitchedOn, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.set_u32(kClass9Count, 2);
    f.set_u32(kClass9Limit, 2);
    f.set_u8(kDropTable, u8(t.kinds.size()));
    f.set_u32(kDropTable + 4, kKinds);
    f.set_u16(kDropTable + 8, t.total);
    f.set_u32(kDropTable + 0xC, kCumulative);
    for (u32 i = 0; i < t.kinds.size(); ++i) {
      f.set_u8(kKinds + i, t.kinds[i]);
      f.set_u16(kCumulative + 2 * i, t.cumulative[i]);
    }
    f.set_u16(kCumulative + 2 * t.kinds.size(), t.total);
  }
  // The pick leaves the table as it found it.
  void expect_table_kept(const Table& t) {
    EXPECT_EQ(rt::read8(f.cpu(), kDropTable), t.kinds.size());
    EXPECT_EQ(rt::read16(f.cpu(), kDropTable + 8), t.total);
  }
};

TEST(DropKindContract, OnlyThePicksMinusOneDropsNothing) {
  for (const Table& t : kTables) {
    SCOPED_TRACE(::testing::Message() << "first kind " << int(t.kinds[0]) << ", total " << t.total);
    Scene s(t);
    item_smoke::plant(s.f, kDropOne, {kNoItems, kPick, kCreate});
    s.f.stub(kNoItems, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    s.f.cpu().regs.gpr[3] = kDropper;
    s.f.cpu().regs.gpr[4] = 0;
    s.f.cpu().regs.gpr[5] = 0;
    s.f.call(kDropOne);
    const auto created = s.f.calls_to(kCreate);
    ASSERT_EQ(created.size(), t.created ? 1u : 0u);
    if (t.created) {
      EXPECT_EQ(created[0].arg(4), t.kind);
    }
    EXPECT_EQ(s.f.cpu().regs.gpr[3], 0u);
    s.expect_table_kept(t);
  }
}

// A drop run of one item: the kind the pick gives is kept in the run's
// result record (stop flag, last kind, last item). Kinds from 35 up, bytes
// 0x80 and 0xFF among them, stop the run with flag 1 before any creation;
// -1 ends it with flag 0.
TEST(DropKindContract, TheDropRunStopsAtKindBytesFrom0x80AsAtAnyKindOf35OrMore) {
  constexpr u32 kRun = 0x8026F3D4, kKind34Refused = 0x8026C704, kLaunch = 0x8026F53C, kDropped = 0x80274ED8,
                kIsFighter = 0x80086960, kOwnerTold = 0x800874CC;
  constexpr u32 kGObj = 0x80640000, kItem = 0x80540000, kOwner = 0x80650000, kResult = 0x805A0200;
  constexpr u32 none = 0xFFFFFFFF;
  struct Run {
    Table table;
    u32 stop, kind;
  };
  const Run runs[] = {
      {{{0x80}, {0}, 10, 3, false, 0}, 1, 0x80},
      {{{0xFF}, {0}, 10, 9, false, 0}, 1, 0xFF},
      {{{0x7F, 0xFE}, {0, 5}, 10, 7, false, 0}, 1, 0xFE},
      {{{35}, {0}, 10, 0, false, 0}, 1, 35},
      {{{5}, {0}, 10, 4, true, 5}, 0, 5},
      {{{7}, {0}, 0, 0, false, 0}, 0, none},
      {{{34}, {0}, 10, 0, false, 0}, 0, none},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(::testing::Message() << "first kind " << int(r.table.kinds[0]) << ", total " << r.table.total);
    Scene s(r.table);
    item_core34_tests::plant_block_calls(s.f, {{0x8026F440, kPick},
                                               {0x8026F460, kKind34Refused},
                                               {0x8026F494, kCreate},
                                               {0x8026F4B8, kLaunch},
                                               {0x8026F4C0, kDropped},
                                               {0x8026F4EC, kIsFighter},
                                               {0x8026F50C, kOwnerTold}});
    for (const u32 callee : {kKind34Refused, kLaunch, kDropped, kIsFighter, kOwnerTold}) s.f.stub(callee);
    s.f.set_u32(kGObj + 0x2C, kItem);
    s.f.set_u32(kItem + 0x518, kOwner);
    rt::Cpu& c = s.f.cpu();
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = kResult;
    c.regs.gpr[5] = 1;
    c.regs.gpr[6] = 0;
    s.f.call(kRun);
    EXPECT_EQ(s.f.calls_to(kCreate).size(), r.table.created ? 1u : 0u);
    EXPECT_EQ(rt::read32(c, kResult), r.stop);
    EXPECT_EQ(rt::read32(c, kResult + 4), r.kind);
    s.expect_table_kept(r.table);
  }
}

}  // namespace
}  // namespace korv::game::item_drop_kind_contract
