// The random drop's kind, picked by the spawner's weighted pick and read by
// the drop, both ported and nothing standing in between: the pick gives the
// word -1 for "no kind" and a kind byte zero-extended otherwise, so kind
// bytes 0x80 and 0xFF reach the item creation as they are, and only an empty
// table or one that holds nothing but a left-out kind 34 drops nothing.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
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
  u32 draw;       // what the generator answers
  bool created;   // the item creation is asked
  u32 kind;       // for that kind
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

TEST(DropKindContract, OnlyThePicksMinusOneDropsNothing) {
  for (const Table& t : kTables) {
    SCOPED_TRACE(::testing::Message() << "first kind " << int(t.kinds[0]) << ", total " << t.total);
    testing::PortFixture f;
    f.register_unit("vantor/it/itspawn");
    f.register_unit("vantor/it/itdrop");
    item_smoke::plant(f, kDropOne, {kNoItems, kPick, kCreate});
    item_smoke::plant(f, kPick, {kSwitchedOn, kRandi, kBisect});
    item_smoke::plant(f, kBisect, {kBisect});
    f.stub(kNoItems, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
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
    f.cpu().regs.gpr[3] = kDropper;
    f.cpu().regs.gpr[4] = 0;
    f.cpu().regs.gpr[5] = 0;
    f.call(kDropOne);
    const auto created = f.calls_to(kCreate);
    ASSERT_EQ(created.size(), t.created ? 1u : 0u);
    if (t.created) EXPECT_EQ(created[0].arg(4), t.kind);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    // The pick leaves the table as it found it.
    EXPECT_EQ(rt::read8(f.cpu(), kDropTable), t.kinds.size());
    EXPECT_EQ(rt::read16(f.cpu(), kDropTable + 8), t.total);
  }
}

}  // namespace
}  // namespace korv::game::item_drop_kind_contract
