// On the port fixture: the victim recorded in every live hitbox of an item
// that shares the attack's hit id (and the pass's flag bytes of those that
// took it as new), the victim tables a hitbox starts with when it is
// switched on (shared from a live hitbox of its hit group, or emptied), and
// the shape of one hurtbox written and read.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/item_smoke.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::item_core34_tests {
namespace {

using item_smoke::plant;
using sub26_tests::bits;

// Lays out item records by hand in guest memory and runs four guest routines on them, with the
// victim-table helpers stubbed so that the choice of hitbox is what gets tested. Scene links three
// objects in the list order A, item, B, each pointing to its record at +0x2C. The victim routines
// take the item's record in r3, while the hurtbox routines take the object and reach the record
// through that pointer.
constexpr u32 kRecordVictim = 0x8026FA2C, kStartTables = 0x8026FCF8, kWriteHurtbox = 0x80271534, kReadHurtbox = 0x80271590;
constexpr u32 kAddVictim = 0x80008688, kEmptyTables = 0x80008440, kCopyTables = 0x800084FC;
constexpr u32 kFlags = 0x804D6D1C, kHeads = 0x80A8F000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kAG = 0x80B00000, kA = 0x80B10000, kBG = 0x80C00000, kB = 0x80C10000;
constexpr u32 kOtherHit = 0x80A9A000, kData = 0x80A9B000, kDesc = 0x80A9C000, kOut = 0x80A9D000;

// Four hitboxes of 0x13C bytes fill the record from 0x5D4 up to the hit group word at 0xAC4, so i
// must stay within 0 to 3. Hitbox 3 is at 0x5D4 + 0x3B4 = 0x988.
u32 h(u32 item, u32 i) { return item + 0x5D4 + 0x13C * i; }

struct Scene {
  testing::PortFixture f;
  std::set<u32> fresh;  // hitboxes for which the victim is new

  Scene() {
    f.register_unit("vantor/it/itcoll");
    plant(f, kRecordVictim, {kAddVictim});
    // The emptying is planted at two sites, so its return offset, 4 or 12, tells whether it ran
    // before the list walk or after it. The copy between them returns at 8.
    plant(f, kStartTables, {kEmptyTables, kCopyTables, kEmptyTables});
    f.stub(kAddVictim, [this](rt::Cpu& c) { c.regs.gpr[3] = fresh.count(c.regs.gpr[3]) ? 1 : 0; });
    f.stub(kEmptyTables);
    f.stub(kCopyTables);
    f.set_u32(0x804D782C, kHeads);
    f.set_u32(kHeads + 0x24, kAG);
    f.set_u32(kAG + 0x08, kGObj);
    f.set_u32(kGObj + 0x08, kBG);
    f.set_u32(kBG + 0x08, 0);
    f.set_u32(kAG + 0x2C, kA);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kBG + 0x2C, kB);
    f.set_u32(kFlags, 0x11223344);
  }
  void hitbox(u32 item, u32 i, u32 state, u32 id) {
    f.set_u32(h(item, i), state);
    f.set_u32(h(item, i) + 4, id);
  }
};

TEST(ItemCore34Victims, EveryLiveHitboxOfTheAttackTakesTheVictim) {
  struct Case {
    const char* what;
    u32 flag;
    std::set<u32> fresh;
    u32 flags_after;
  };
  // Byte i of the flag word, counted from the most significant, belongs to hitbox i. With hitboxes
  // 0 and 3 new, 0x11223344 becomes 0x00223300. A byte is cleared only if the flag in r7 is set
  // and the helper reports the victim as new.
  const Case cases[] = {
      {"without the flag", 0, {h(kItem, 0), h(kItem, 3)}, 0x11223344},
      {"new victims clear their bytes", 1, {h(kItem, 0), h(kItem, 3)}, 0x00223300},
      {"an old victim leaves its byte", 1, {}, 0x11223344},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.fresh = k.fresh;
    s.hitbox(kItem, 0, 2, 0x55);
    s.hitbox(kItem, 1, 0, 0x55);  // inactive: never written
    s.hitbox(kItem, 2, 3, 0x56);  // another attack
    s.hitbox(kItem, 3, 1, 0x55);
    s.f.set_u32(kOtherHit + 4, 0x55);
    rt::Cpu& c = s.f.cpu();
    c.regs.gpr[3] = kItem;
    c.regs.gpr[4] = kOtherHit;
    c.regs.gpr[5] = 4;
    c.regs.gpr[6] = 0x80BEEF00;
    c.regs.gpr[7] = k.flag;
    s.f.call(kRecordVictim);
    const auto added = s.f.calls_to(kAddVictim);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].arg(3), h(kItem, 0));
    EXPECT_EQ(added[1].arg(3), h(kItem, 3));
    for (const auto& a : added) {
      EXPECT_EQ(a.arg(4), 4u);
      EXPECT_EQ(a.arg(5), 0x80BEEF00u);
      // Both calls come from one site inside a loop, so they return to the same address.
      EXPECT_EQ(a.lr, kRecordVictim + 4);
    }
    EXPECT_EQ(rt::read32(c, kFlags), k.flags_after);
  }
}

TEST(ItemCore34Victims, ASwitchedOnHitboxSharesOrEmptiesItsTables) {
  struct Case {
    const char* what;
    u32 group, a_group, b_group;
    u32 copy_from;   // 0: emptied
    u32 empty_site;  // the return offset of the emptying: before the walk 4, after it 12
  };
  // Group 0 means no sharing: in the first row A and B also have group 0 and live hitboxes with
  // the same id, yet nothing is copied. In the last row the hitbox being switched on is itself
  // live with the right id and group, so the walk has to leave it out or it would find itself.
  const Case cases[] = {
      {"alone: emptied without a walk", 0, 0, 0, 0, 4},
      {"the first match in list order", 7, 7, 7, h(kA, 2), 0},
      {"another group is passed over", 7, 8, 7, h(kItem, 1), 0},
      {"no match in the group", 7, 8, 9, 0, 12},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.f.set_u32(kItem + 0xAC4, k.group);
    s.f.set_u32(kA + 0xAC4, k.a_group);
    s.f.set_u32(kB + 0xAC4, k.b_group);
    // The hitbox switched on is the item's hitbox 3 (id 0x70); its own
    // hitbox 1 and A's hitbox 2 share the id, A's hitbox 0 shares it but is off.
    s.hitbox(kItem, 3, 1, 0x70);
    s.hitbox(kItem, 0, 3, 0x71);
    // The item's own hitbox 1 is live in the two rows that copy and off in the two that empty. In
    // the first copying row A comes earlier in the list and wins; in the second A's group 8 rules
    // it out, and the item comes before B.
    s.hitbox(kItem, 1, (k.a_group == 7 || k.copy_from) ? 2 : 0, 0x70);
    s.hitbox(kA, 0, 0, 0x70);
    s.hitbox(kA, 2, 3, 0x70);
    s.hitbox(kB, 1, 3, 0x70);
    if (k.b_group == 9) s.hitbox(kItem, 1, 0, 0x70);
    rt::Cpu& c = s.f.cpu();
    c.regs.gpr[3] = kItem;
    c.regs.gpr[4] = h(kItem, 3);
    s.f.call(kStartTables);
    const auto copy = s.f.calls_to(kCopyTables);
    const auto empty = s.f.calls_to(kEmptyTables);
    if (k.copy_from) {
      ASSERT_EQ(copy.size(), 1u);
      EXPECT_EQ(copy[0].arg(3), k.copy_from);
      EXPECT_EQ(copy[0].arg(4), h(kItem, 3));
      EXPECT_TRUE(empty.empty());
    } else {
      EXPECT_TRUE(copy.empty());
      ASSERT_EQ(empty.size(), 1u);
      EXPECT_EQ(empty[0].arg(3), h(kItem, 3));
      EXPECT_EQ(empty[0].lr, kStartTables + k.empty_site);
    }
  }
}

TEST(ItemCore34Hurtboxes, OneHurtboxsShapeWrittenAndRead) {
  for (const u32 index : {0u, 1u}) {
    SCOPED_TRACE(index);
    Scene s;
    s.f.set_u32(kItem + 0xC4, kData);
    // A nonzero pointer here is what makes the hurtbox routines work on the record; the last test
    // clears it.
    s.f.set_u32(kData + 0x08, 0x80A9E000);
    const u32 e = kItem + 0xACC + 0x44 * index;
    // Record and description get different patterns that carry their own offsets, so a word taken
    // from the wrong place shows.
    for (u32 o = 0; o < 0x44; o += 4) s.f.set_u32(e + o, 0xE0000000 + o);
    for (u32 o = 0; o < 0x20; o += 4) s.f.set_u32(kDesc + o, 0xD0000000 + o);
    rt::Cpu& c = s.f.cpu();
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = index;
    c.regs.gpr[5] = kDesc;
    const auto log = sub27_tests::runs(s.f.call(kWriteHurtbox));
    // The two ends and the radius, nothing else of the record.
    for (u32 o = 0; o < 0x44; o += 4) {
      const bool shape = o >= 0x04 && o < 0x20;
      EXPECT_EQ(rt::read32(c, e + o), shape ? 0xD0000000 + o : 0xE0000000 + o) << o;
    }
    EXPECT_EQ(log, (std::vector<std::string>{fmt::format("{:08X}: D0000004D0000008D000000CD0000010D0000014D0000018D000001C",
                                                         e + 4)}));
    for (u32 o = 0; o < 0x20; o += 4) s.f.set_u32(kOut + o, 0x0B000000 + o);
    // The description still holds 0xD000001C at this offset, so reading back 2.5 proves that the
    // radius comes from the record.
    s.f.set_u32(e + 0x1C, bits(2.5f));
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = index;
    c.regs.gpr[5] = kOut;
    s.f.call(kReadHurtbox);
    EXPECT_EQ(rt::read32(c, kOut), 0x0B000000u);
    for (u32 o = 4; o < 0x1C; o += 4) EXPECT_EQ(rt::read32(c, kOut + o), 0xD0000000 + o) << o;
    EXPECT_EQ(rt::read32(c, kOut + 0x1C), bits(2.5f));
  }
}

TEST(ItemCore34Hurtboxes, AKindWithoutHurtboxes) {
  Scene s;
  s.f.set_u32(kItem + 0xC4, kData);
  s.f.set_u32(kData + 0x08, 0);
  for (u32 o = 0; o < 0x44; o += 4) s.f.set_u32(kItem + 0xACC + o, 0xE0000000 + o);
  for (u32 o = 0; o < 0x20; o += 4) s.f.set_u32(kDesc + o, 0xD0000000 + o);
  rt::Cpu& c = s.f.cpu();
  c.regs.gpr[3] = kGObj;
  c.regs.gpr[4] = 0;
  c.regs.gpr[5] = kDesc;
  EXPECT_TRUE(sub27_tests::runs(s.f.call(kWriteHurtbox)).empty());
  for (u32 o = 0; o < 0x20; o += 4) s.f.set_u32(kOut + o, 0x0B000000 + o);
  // The read routine's stack frame starts 48 bytes below the caller's r1. Three of its words are
  // filled beforehand, so the zeros found there after the call must have been stored by the
  // routine.
  const u32 frame = c.regs.gpr[1] - 48;
  for (const u32 o : {0x18u, 0x1Cu, 0x20u}) s.f.set_u32(frame + o, 0x77777777);
  c.regs.gpr[3] = kGObj;
  c.regs.gpr[4] = 0;
  c.regs.gpr[5] = kOut;
  s.f.call(kReadHurtbox);
  EXPECT_EQ(rt::read32(c, kOut), 0x0B000000u);
  for (u32 o = 4; o < 0x20; o += 4) EXPECT_EQ(rt::read32(c, kOut + o), 0u) << o;
  for (const u32 o : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(rt::read32(c, frame + o), 0u) << o;
}

}  // namespace
}  // namespace korv::game::item_core34_tests
