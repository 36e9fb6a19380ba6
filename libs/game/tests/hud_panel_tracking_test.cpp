// The damage panel's value tracking, switches and knock-out notices on the
// port fixture: the sampled value with its clamp and its shake and heal cues
// in percent and hit-point panels, the removal timer, the controller bit
// that knocks out a hit-point panel at 0, the render callbacks and the hide
// and show switch, the build conditions and the stock display's mode, the
// index-th child, the four notices with their rules, and the model loading
// that zeroes the records only when the incoming r30 says so.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::hud_panel_tracking {
namespace {

namespace at {
// Many functions of the unit itself appear here both as entry points and as stubs:
// ifStatus_802F6508, for one, is run by the build tests but stubbed where the match start is
// tested.
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetDamage = 0x800342B4;
constexpr u32 Player_GetRemainingHP = 0x800345A4;
constexpr u32 Player_GetMoreFlagsBit2 = 0x80034634;
constexpr u32 gmVs_GetSceneController = 0x8016AE38;
constexpr u32 gmVs_GetSceneState = 0x8016AE44;
constexpr u32 gm_GetStartVantorRules = 0x8016AE50;
constexpr u32 gm_8016B238 = 0x8016B238;
constexpr u32 gm_8016B8D4 = 0x8016B8D4;
constexpr u32 ifAll_802F343C = 0x802F343C;
constexpr u32 ifAll_GetArchive = 0x802F3690;
constexpr u32 ifStatus_802F5B48 = 0x802F5B48;
constexpr u32 ifStatus_802F5DE0 = 0x802F5DE0;
constexpr u32 ifStatus_802F5E50 = 0x802F5E50;
constexpr u32 ifStatus_802F5EC0 = 0x802F5EC0;
constexpr u32 ifStatus_802F6194 = 0x802F6194;
constexpr u32 ifStatus_802F61FC = 0x802F61FC;
constexpr u32 ifStatus_802F6508 = 0x802F6508;
constexpr u32 ifStatus_802F665C = 0x802F665C;
constexpr u32 ifStatus_802F66A4 = 0x802F66A4;
constexpr u32 ifStatus_802F6788 = 0x802F6788;
constexpr u32 ifStatus_802F6898 = 0x802F6898;
constexpr u32 ifStatus_802F68F0 = 0x802F68F0;
constexpr u32 ifStatus_802F6948 = 0x802F6948;
constexpr u32 ifStatus_802F69C0 = 0x802F69C0;
constexpr u32 ifStatus_802F6AF8 = 0x802F6AF8;
constexpr u32 ifStatus_802F6C04 = 0x802F6C04;
constexpr u32 ifStatus_802F6D10 = 0x802F6D10;
constexpr u32 ifStatus_802F6E1C = 0x802F6E1C;
constexpr u32 if_802F7AF8 = 0x802F7AF8;
constexpr u32 if_802F7BB4 = 0x802F7BB4;
constexpr u32 if_802F7C30 = 0x802F7C30;
constexpr u32 if_802F7D08 = 0x802F7D08;
constexpr u32 ifStock_802F98E8 = 0x802F98E8;
constexpr u32 un_802FF364 = 0x802FF364;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
}  // namespace at

// kPanels is a single byte holding the number of panels. The rules lie inside the controller's
// block at 0x24C8, so both are reached from one base address.
constexpr u32 kInfo = 0x804A10C8, kPanels = 0x804D6D60, kController = 0x8046B6A0;
constexpr u32 kRules = kController + 0x24C8;
constexpr u32 kGObj = 0x80500000, kIconGObj = 0x80500400;

// Address of the record of slot s. The records are 100 bytes apart, so slot 3 lies at kInfo + 300.
constexpr u32 rec(u32 s) { return kInfo + 100 * s; }

// Holds the answers of the player queries as members that the stubs read at call time, so a test
// sets hp, value, entity, slot_type or stocks and then calls the port. Slot 3 is the fully
// prepared one, with a panel object, an icon object and its own slot number.
struct HudPanelTracking : ::testing::Test {
  testing::PortFixture f;
  u32 hp = 0, value = 0, entity = 0x80E00000, slot_type = 0, stocks = 0;
  HudPanelTracking() {
    f.register_unit("vantor/if/ifstatus");
    for (const u32 a : {at::memzero, at::lbArchive_LoadSections, at::gm_8016B8D4, at::ifAll_802F343C,
                        at::ifStatus_802F5EC0, at::ifStatus_802F61FC, at::ifStatus_802F6788, at::ifStatus_802F6948,
                        at::if_802F7AF8, at::if_802F7BB4, at::if_802F7C30, at::if_802F7D08, at::ifStock_802F98E8,
                        at::un_802FF364, at::TUL_GObj_JObjCallback, at::ifAll_GetArchive})
      f.stub(a);
    f.stub(at::Player_GetEntity, [this](rt::Cpu& c) { c.regs.gpr[3] = entity; });
    f.stub(at::Player_GetMoreFlagsBit2, [this](rt::Cpu& c) { c.regs.gpr[3] = hp; });
    // Damage and remaining hit points both return the same member. The test's hp flag decides
    // which of the two queries the port makes, and the case's value serves either.
    f.stub(at::Player_GetDamage, [this](rt::Cpu& c) { c.regs.gpr[3] = value; });
    f.stub(at::Player_GetRemainingHP, [this](rt::Cpu& c) { c.regs.gpr[3] = value; });
    f.stub(at::Player_GetPlayerSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = slot_type; });
    f.stub(at::Player_GetStocks, [this](rt::Cpu& c) { c.regs.gpr[3] = stocks; });
    f.stub(at::gmVs_GetSceneState, [](rt::Cpu& c) { c.regs.gpr[3] = kController; });
    f.stub(at::gmVs_GetSceneController, [](rt::Cpu& c) { c.regs.gpr[3] = kController; });
    f.stub(at::gm_GetStartVantorRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    f.stub(at::gm_8016B238, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Call sites (return addresses are not checked here).
    plant_call_counts(f, at::ifStatus_802F5B48,
                      {{at::ifStatus_802F6788, 2},
                       {at::Player_GetEntity, 2},
                       {at::Player_GetMoreFlagsBit2, 2},
                       {at::Player_GetRemainingHP, 2},
                       {at::Player_GetDamage, 2},
                       {at::gmVs_GetSceneState, 2},
                       {at::ifStatus_802F6948, 2}});
    for (const u32 fn : {at::ifStatus_802F5DE0, at::ifStatus_802F5E50})
      plant_call_counts(f, fn, {{at::TUL_GObj_JObjCallback, 2}});
    plant_call_counts(f, at::ifStatus_802F6508,
                      {{at::Player_GetPlayerSlotType, 2},
                       {at::gm_GetStartVantorRules, 2},
                       {at::ifStatus_802F61FC, 2},
                       {at::ifStatus_802F5EC0, 2},
                       {at::gm_8016B238, 2},
                       {at::un_802FF364, 2},
                       {at::ifStock_802F98E8, 3}});
    plant_call_counts(f, at::ifStatus_802F665C, {{at::ifAll_802F343C, 2}, {at::ifStatus_802F6508, 2}});
    plant_call_counts(f, at::ifStatus_802F6E1C, {{at::ifStatus_802F6508, 2}});
    plant_call_counts(f, at::ifStatus_802F66A4,
                      {{at::ifAll_GetArchive, 2}, {at::lbArchive_LoadSections, 2}, {at::memzero, 2}});
    // The five functions get the same plan of call sites, so one formula decodes the offsets of
    // them all. The controller's sites return at 4, 8 and 12, two sites of the rules follow, and
    // the slot type's first three return at 24, 28 and 32.
    for (const u32 fn : {at::ifStatus_802F6948, at::ifStatus_802F69C0, at::ifStatus_802F6AF8, at::ifStatus_802F6C04,
                         at::ifStatus_802F6D10})
      plant_call_counts(f, fn,
                        {{at::gmVs_GetSceneController, 3},
                         {at::gm_GetStartVantorRules, 2},
                         {at::Player_GetPlayerSlotType, 4},
                         {at::Player_GetStocks, 2},
                         {at::gm_8016B8D4, 2},
                         {at::if_802F7AF8, 2},
                         {at::if_802F7BB4, 2},
                         {at::if_802F7C30, 3},
                         {at::if_802F7D08, 2}});
    // Each record gets an object of its own, because the refresh and the render callbacks are
    // handed only an object and have to find the record that belongs to it. Slot 3 is then
    // overwritten with the object the tests pass.
    for (u32 s = 0; s < 6; ++s) f.set_u32(rec(s), 0x80509000 + 0x10 * s);
    f.set_u32(rec(3), kGObj);
    f.set_u32(rec(3) + 4, kIconGObj);
    f.set_u8(rec(3) + 8, 3);
  }
  void sample(u32 gobj = kGObj) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = gobj;
    f.call(at::ifStatus_802F5B48);
  }
};

// One refresh of the panel: the value before it, the query's answer and what the record must hold
// afterwards. A strength of 0x5A is the preset byte and means that the refresh must not write it.
struct SampleCase {
  const char* what;
  u32 hp;
  i16 prev;  // damage before the refresh
  u32 value;
  i16 damage;
  bool shake, heal;
  u8 strength;
};

TEST_F(HudPanelTracking, SampledValueAndItsCues) {
  // Both kinds of panel shake on harm and heal on recovery, so the direction flips: a rising
  // percentage shakes, and so do falling hit points. The change is taken after clamping, which is
  // why 999 to 1234 gives no cue. The strength is the change cut to a byte: 310 - 10 = 300 = 0x12C
  // leaves 0x2C, which is 44. A previous value of -1 suppresses both cues.
  const SampleCase cases[] = {
      {"percent 0 to 12: shake", 0, 0, 12, 12, true, false, 12},
      {"percent 12 to 12: neither", 0, 12, 12, 12, false, false, 0x5A},
      {"percent 12 to 5: heal", 0, 12, 5, 5, false, true, 0x5A},
      {"percent 1234 shown as 999", 0, 999, 1234, 999, false, false, 0x5A},
      {"percent -5 shown as 0", 0, 3, u32(-5), 0, false, true, 0x5A},
      {"percent first refresh: no cue", 0, -1, 40, 40, false, false, 0x5A},
      {"percent jump of 300 keeps the low byte", 0, 10, 310, 310, true, false, 44},
      {"low 16 bits of the query", 0, 5, 0x00010007, 7, true, false, 2},
      {"hit points 150 to 140: shake", 1, 150, 140, 140, true, false, 10},
      {"hit points 140 to 150: heal", 1, 140, 150, 150, false, true, 0x5A},
      {"hit points first refresh", 1, -1, 150, 150, false, false, 0x5A},
      {"hit points 2000 shown as 999", 1, 999, 2000, 999, false, false, 0x5A},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    hp = k.hp;
    value = k.value;
    // The case's old value goes into the current field at offset 10. The refresh must move it to
    // 12 before it stores the new one, or the previous value would be lost, and the 0x7777 placed
    // there shows whether the move took place.
    f.set_u16(rec(3) + 10, u16(k.prev));
    f.set_u16(rec(3) + 12, 0x7777);
    f.set_u8(rec(3) + 14, 0x5A);
    f.set_u8(rec(3) + 16, 0x30 | 0x0F);  // both cues set before, the other bits too
    sample();
    EXPECT_EQ(i16(rt::read16(f.cpu(), rec(3) + 12)), k.prev);
    EXPECT_EQ(i16(rt::read16(f.cpu(), rec(3) + 10)), k.damage);
    const u8 flags = rt::read8(f.cpu(), rec(3) + 16);
    EXPECT_EQ((flags & 0x20) != 0, k.shake);
    EXPECT_EQ((flags & 0x10) != 0, k.heal);
    // The mask 0xCF leaves out the two cue bits 0x20 and 0x10. The low four bits were set and the
    // top two clear, and the refresh must keep them so.
    EXPECT_EQ(flags & 0xCF, 0x0F);
    EXPECT_EQ(rt::read8(f.cpu(), rec(3) + 14), k.strength);
    // Each recorded call other than the scene state query must name slot 3, which shows that the
    // slot was found from the object alone.
    for (const auto& c : f.calls())
      if (c.target != at::gmVs_GetSceneState) {
        EXPECT_EQ(c.arg(3), 3u);
      }
    // None of these cases may knock out the player, not even the one that ends at 0, since that is
    // a percent panel.
    EXPECT_TRUE(f.calls_to(at::ifStatus_802F6948).empty());
  }
}

// The byte at offset 9 is a timer that counts up once it is not 0. The four steps run on the same
// record and build on each other, so the values expected later depend on the earlier samples.
TEST_F(HudPanelTracking, RemovalTimerAndMissingEntity) {
  f.set_u16(rec(3) + 10, 20);
  value = 30;
  // At 200 the timer still advances, but the refresh then makes the removal call alone and returns
  // without asking for the value, so the 20 stays although the query would give 30.
  f.set_u8(rec(3) + 9, 200);
  sample();
  EXPECT_EQ(rt::read8(f.cpu(), rec(3) + 9), 201u);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, at::ifStatus_802F6788);
  EXPECT_EQ(f.calls()[0].arg(3), 3u);
  EXPECT_EQ(rt::read16(f.cpu(), rec(3) + 10), 20u);

  // 255 + 1 wraps to 0 in the byte. The panel is then no longer being removed, and the same call
  // samples the value again.
  f.set_u8(rec(3) + 9, 255);
  sample();
  EXPECT_EQ(rt::read8(f.cpu(), rec(3) + 9), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), rec(3) + 10), 30u);

  // A small count advances and the value is still sampled, so the timer running does not by itself
  // stop the refresh.
  f.set_u8(rec(3) + 9, 7);
  value = 55;
  sample();
  EXPECT_EQ(rt::read8(f.cpu(), rec(3) + 9), 8u);
  EXPECT_EQ(rt::read16(f.cpu(), rec(3) + 10), 55u);

  // Without an entity the refresh must leave both fields alone. The current value stays 55 and the
  // previous one 30, as the step before left them; moving the current value first would have made
  // the previous one 55.
  entity = 0;
  f.set_u8(rec(3) + 9, 0);
  value = 77;
  sample();
  EXPECT_EQ(rt::read16(f.cpu(), rec(3) + 10), 55u);
  EXPECT_EQ(rt::read16(f.cpu(), rec(3) + 12), 30u);
}

TEST_F(HudPanelTracking, HitPointPanelAtZeroTestsTheControllerBit) {
  hp = 1;
  // 0x04 has just the tested bit set and 0xFB all the others, so the pair shows that this bit
  // alone decides.
  for (const auto& [bit, knocked] : {std::pair{u8(0x04), true}, std::pair{u8(0xFB), false}}) {
    SCOPED_TRACE(int(bit));
    // The controller keeps 14 bytes per slot from offset 60, which puts the byte for slot 3 at 60
    // + 42 = 102.
    f.set_u8(kController + 60 + 14 * 3, bit);
    // Old and new value are both 0, so the knock-out must follow from standing at 0 with the bit
    // set and not from a change of the value.
    f.set_u16(rec(3) + 10, 0);
    value = 0;
    sample();
    const auto ko = f.calls_to(at::ifStatus_802F6948);
    ASSERT_EQ(ko.size(), knocked ? 1u : 0u);
    if (knocked) {
      EXPECT_EQ(ko[0].arg(3), 3u);
    }
  }
}

TEST_F(HudPanelTracking, RenderCallbacksDrawUnlessHidden) {
  // 0xF7 is every flag except the hidden bit 0x08, and 0x08 is that bit alone, so no other flag
  // may influence the drawing.
  for (const u8 flags : {u8(0xF7), u8(0x08)}) {
    // Each callback is given the object it draws: the panel's stands at offset 0 of the record,
    // the icon's at offset 4. Both must lead to the same record and its one hidden bit.
    for (const auto& [fn, gobj] :
         {std::pair{at::ifStatus_802F5DE0, kGObj}, std::pair{at::ifStatus_802F5E50, kIconGObj}}) {
      SCOPED_TRACE(int(flags));
      f.set_u8(rec(3) + 16, flags);
      f.clear_calls();
      f.cpu().regs.gpr[3] = gobj;
      // The second argument must reach the drawing function unchanged, and 0x2A makes it
      // recognisable.
      f.cpu().regs.gpr[4] = 0x2A;
      f.call(fn);
      const auto draw = f.calls_to(at::TUL_GObj_JObjCallback);
      ASSERT_EQ(draw.size(), flags & 0x08 ? 0u : 1u);
      if (!draw.empty()) {
        EXPECT_EQ(draw[0].arg(3), gobj);
        EXPECT_EQ(draw[0].arg(4), 0x2Au);
      }
    }
  }
}

TEST_F(HudPanelTracking, HideAndShowAllPanels) {
  // The bytes mix hidden and visible records with other flags set and clear. Setting or clearing
  // 0x08 must leave the rest alone, as with 0x37, which becomes 0x3F and then 0x37 again.
  const u8 before[6] = {0x00, 0xFF, 0x37, 0x80, 0x08, 0xF7};
  for (u32 s = 0; s < 6; ++s) f.set_u8(rec(s) + 16, before[s]);
  const auto hide = f.call(at::ifStatus_802F6898);
  for (u32 s = 0; s < 6; ++s) EXPECT_EQ(rt::read8(f.cpu(), rec(s) + 16), before[s] | 0x08);
  std::vector<u32> order;
  // f.call returns the memory writes it saw. Comparing their addresses shows one write per record,
  // in rising slot order, and no write elsewhere.
  for (const auto& e : hide) order.push_back(e.addr);
  EXPECT_EQ(order, (std::vector<u32>{rec(0) + 16, rec(1) + 16, rec(2) + 16, rec(3) + 16, rec(4) + 16, rec(5) + 16}));
  f.call(at::ifStatus_802F68F0);
  // Showing clears the bit for every panel, including those that were hidden before the hide call:
  // 0xFF ends as 0xF7 and 0x08 as 0. The earlier state is not remembered.
  for (u32 s = 0; s < 6; ++s) EXPECT_EQ(rt::read8(f.cpu(), rec(s) + 16), before[s] & 0xF7);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(HudPanelTracking, BuildConditionsAndStockDisplayMode) {
  struct Case {
    const char* what;
    u32 slot, type;
    // Rules bits are numbered from the top bit of byte 0. Bit 22 is therefore 0x02 in byte 2, and
    // bit 34 is 0x20 in byte 4. The mode stands in the upper bits of byte 0, counted from 0x20, so
    // 0x40 is mode 2.
    u8 count, rules0, rules2, rules4;
    bool built;
    u32 stock_mode;
  };
  // The first three cases each break one build condition and keep the others. The remaining five
  // are built and differ in the mode handed to the stock display. The 0x1F in the mode 0 case
  // shows that the lower five bits do not count, and bit 34 turns mode 2 from coins into one icon.
  const Case cases[] = {
      {"slot type 3", 2, 3, 6, 0x00, 0x02, 0, false, 0},
      {"slot not below the count", 2, 0, 2, 0x00, 0x02, 0, false, 0},
      {"rules bit 22 clear", 2, 0, 6, 0x00, 0xFD, 0, false, 0},
      {"mode 0: stocks", 2, 0, 6, 0x1F, 0x02, 0, true, 1},
      {"mode 1: one icon", 2, 0, 6, 0x20, 0x02, 0, true, 0},
      {"mode 2: coins", 2, 0, 6, 0x40, 0x02, 0, true, 2},
      {"mode 3", 2, 0, 6, 0x60, 0x02, 0, true, 1},
      {"mode 2 with bit 34: one icon", 2, 0, 6, 0x40, 0x02, 0x20, true, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    slot_type = k.type;
    f.set_u8(kPanels, k.count);
    f.set_u8(kRules + 0, k.rules0);
    f.set_u8(kRules + 2, k.rules2);
    // Byte 3 stays 0 so that bit 24 is clear and the marker plays no part here.
    f.set_u8(kRules + 3, 0x00);
    f.set_u8(kRules + 4, k.rules4);
    const u32 r = rec(k.slot);
    // The record is filled with recognisable values first, so the checks can tell a field that was
    // reset from one that was left alone.
    f.set_u16(r + 10, 0x1111);
    f.set_u8(r + 14, 0x66);
    f.set_u8(r + 16, 0xFF);
    f.set_u8(r + 9, 9);
    f.cpu().regs.gpr[3] = k.slot;
    f.call(at::ifStatus_802F6508);
    const auto stock = f.calls_to(at::ifStock_802F98E8);
    if (!k.built) {
      EXPECT_TRUE(stock.empty());
      // A refused build must return before it touches the record.
      EXPECT_EQ(rt::read16(f.cpu(), r + 10), 0x1111u);
      continue;
    }
    // Both values start at 0xFFFF, which is -1 as a signed number. The refresh takes that as its
    // first run and gives no cue, where a start at 0 would shake a panel that begins with damage.
    EXPECT_EQ(rt::read16(f.cpu(), r + 10), 0xFFFFu);
    EXPECT_EQ(rt::read16(f.cpu(), r + 12), 0xFFFFu);
    EXPECT_EQ(rt::read8(f.cpu(), r + 15), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), r + 16), 0x0Fu);  // bits 0-3 cleared, hidden and index kept
    EXPECT_EQ(rt::read8(f.cpu(), r + 14), 0x66u);
    EXPECT_EQ(rt::read8(f.cpu(), r + 8), k.slot);
    EXPECT_EQ(rt::read8(f.cpu(), r + 9), 0u);
    std::vector<u32> order;
    for (const auto& c : f.calls())
      if (c.target == at::ifStatus_802F61FC || c.target == at::ifStatus_802F5EC0) {
        order.push_back(c.target);
        EXPECT_EQ(c.arg(3), r);
        EXPECT_EQ(c.arg(4), k.slot);
      }
    // The icon is built before the panel, and both receive the record in r3 and the slot in r4.
    EXPECT_EQ(order, (std::vector<u32>{at::ifStatus_802F61FC, at::ifStatus_802F5EC0}));
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(stock[0].arg(3), k.slot);
    EXPECT_EQ(stock[0].arg(4), k.stock_mode);
  }
}

TEST_F(HudPanelTracking, RulesBit24AddsTheMarkerOnlyWhenItemsAreNotHeldBack) {
  // The query's whole 32-bit answer counts. 2 and 0x80000000 have a clear lowest bit, and the
  // latter a clear low byte as well, so a test of just that bit or byte would wrongly add the
  // marker.
  for (const u32 held_back : {0u, 1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(held_back);
    f.clear_calls();
    f.stub(at::gm_8016B238, [held_back](rt::Cpu& c) { c.regs.gpr[3] = held_back; });
    slot_type = 0;
    f.set_u8(kPanels, 6);
    f.set_u8(kRules + 0, 0x1F);
    f.set_u8(kRules + 2, 0x02);
    // Bit 24 is the top bit of byte 3.
    f.set_u8(kRules + 3, 0x80);
    f.set_u8(kRules + 4, 0);
    f.cpu().regs.gpr[3] = 2;
    f.call(at::ifStatus_802F6508);
    ASSERT_EQ(f.calls_to(at::gm_8016B238).size(), 1u);
    const auto marker = f.calls_to(at::un_802FF364);
    ASSERT_EQ(marker.size(), held_back == 0 ? 1u : 0u);
    if (held_back == 0) {
      EXPECT_EQ(marker[0].arg(3), 2u);
    }
    // Holding the marker back must not stop the rest of the build, so the stock display is made in
    // all four cases.
    EXPECT_EQ(f.calls_to(at::ifStock_802F98E8).size(), 1u);
  }
  f.set_u8(kRules + 3, 0x00);
}

TEST_F(HudPanelTracking, MatchStartBuildsOnlyTheCountedSlots) {
  f.set_u8(kRules + 2, 0x02);
  f.stub(at::ifStatus_802F6508);
  // The count is the low byte of the argument: 0x302 is stored as 2, while ifAll_802F343C still
  // receives the full word.
  f.cpu().regs.gpr[3] = 0x302;
  f.call(at::ifStatus_802F665C);
  EXPECT_EQ(rt::read8(f.cpu(), kPanels), 2u);
  EXPECT_EQ(f.calls_to(at::ifAll_802F343C)[0].arg(3), 0x302u);
  std::vector<u32> slots;
  for (const auto& c : f.calls_to(at::ifStatus_802F6508)) slots.push_back(c.arg(3));
  // The match start asks for all six slots although the count is 2. The comparison with the count
  // takes place inside ifStatus_802F6508, which is stubbed here, so the loop has to run after the
  // count has been stored.
  EXPECT_EQ(slots, (std::vector<u32>{0, 1, 2, 3, 4, 5}));
  f.clear_calls();
  // The single-slot entry hands its argument on whole. Cutting it to a byte would turn 0xFFFFFF04
  // into 4.
  f.cpu().regs.gpr[3] = 0xFFFFFF04;
  f.call(at::ifStatus_802F6E1C);
  ASSERT_EQ(f.calls_to(at::ifStatus_802F6508).size(), 1u);
  EXPECT_EQ(f.calls_to(at::ifStatus_802F6508)[0].arg(3), 0xFFFFFF04u);
}

TEST_F(HudPanelTracking, IndexthChild) {
  const u32 J = 0x80580000;
  // Three children hang from J: the first through offset 0x10 and the others through the sibling
  // link at offset 8, ending with 0.
  f.set_u32(J + 0x10, J + 0x100);
  f.set_u32(J + 0x100 + 8, J + 0x200);
  f.set_u32(J + 0x200 + 8, J + 0x300);
  f.set_u32(J + 0x300 + 8, 0);
  struct Case {
    u32 jobj, index, result;
  };
  // Index 2 gives the last child, while 3, one past the end, and 7, far past it, both give 0. An
  // index of -1 gives 0 for either joint it is tried with, and a null joint gives 0 as well.
  for (const Case k : {Case{J, 0, J + 0x100}, Case{J, 2, J + 0x300}, Case{J, 3, 0}, Case{J, 7, 0}, Case{J, u32(-1), 0},
                       Case{0, 1, 0}, Case{0x10, u32(-1), 0}}) {
    SCOPED_TRACE(k.index);
    f.cpu().regs.gpr[3] = k.jobj;
    f.cpu().regs.gpr[4] = k.index;
    f.call(at::ifStatus_802F6194);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
  }
}

// One notice with the rules, flags and player state it starts from. The field eliminated says
// whether gm_8016B8D4 must be called, which takes rules bit 16, no stocks and slot type 0 or 1.
struct NoticeCase {
  const char* what;
  u32 fn;
  u8 rules0, rules2;
  u8 flags;
  u32 type, stocks;
  bool eliminated;
  u32 popup;  // the last call, or 0
};

TEST_F(HudPanelTracking, KnockOutNotices) {
  // In byte 2 of the rules, bit 16 is 0x80, bit 21 is 0x04 and bit 23 is 0x01. The case with 0x05
  // joins a pop-up and a timer on a record that is already marked: the pop-up still appears, but
  // the timer must not start a second time.
  const NoticeCase cases[] = {
      {"by another player, pop-ups on", at::ifStatus_802F6AF8, 0x00, 0x04, 0x00, 0, 2, false, at::if_802F7AF8},
      {"self-destruct", at::ifStatus_802F6C04, 0x40, 0x04, 0x00, 0, 2, false, at::if_802F7C30},
      {"same slot", at::ifStatus_802F6D10, 0x40, 0x04, 0x00, 0, 2, false, at::if_802F7D08},
      {"two of a team", at::ifStatus_802F69C0, 0x40, 0x04, 0x00, 0, 2, false, at::if_802F7BB4},
      {"mode 1: no pop-up", at::ifStatus_802F6AF8, 0x20, 0x04, 0x00, 0, 2, false, 0},
      {"bit 21 clear: no pop-up", at::ifStatus_802F6AF8, 0x00, 0xFB, 0x00, 0, 2, false, 0},
      {"bit 23 starts the removal timer", at::ifStatus_802F6AF8, 0x00, 0x01, 0x00, 0, 2, false, 0},
      {"already marked: the record is left alone", at::ifStatus_802F6AF8, 0x00, 0x05, 0x80, 0, 2, false,
       at::if_802F7AF8},
      {"bit 16, slot type 0 without stocks", at::ifStatus_802F6D10, 0x00, 0x80, 0x00, 0, 0, true, 0},
      {"bit 16, slot type 1 without stocks", at::ifStatus_802F6D10, 0x00, 0x80, 0x00, 1, 0, true, 0},
      {"bit 16, slot type 2 without stocks", at::ifStatus_802F6D10, 0x00, 0x80, 0x00, 2, 0, false, 0},
      {"bit 16, stocks left", at::ifStatus_802F6D10, 0x00, 0x80, 0x00, 0, 1, false, 0},
      {"self-destruct, bit 16, slot type 1 without stocks", at::ifStatus_802F6C04, 0x00, 0x80, 0x00, 1, 0, true, 0},
      {"two of a team, bit 16, slot type 1 without stocks", at::ifStatus_802F69C0, 0x00, 0x80, 0x00, 1, 0, true, 0},
      {"by another player, bit 16, slot type 1 without stocks", at::ifStatus_802F6AF8, 0x00, 0x80, 0x00, 1, 0, true,
       0},
      {"the plain mark", at::ifStatus_802F6948, 0x00, 0x01, 0x00, 0, 0, false, 0},
  };
  f.register_unit("vantor/if/ifstatus");  // the mark's port again in place of the sampling's stand-in
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u8(kRules + 0, k.rules0);
    f.set_u8(kRules + 2, k.rules2);
    // 0xEE is no slot number, so it shows whether the notice stored the slot in the controller.
    f.set_u8(kController + 13, 0xEE);
    f.set_u8(rec(3) + 16, k.flags | 0x0F);
    f.set_u8(rec(3) + 9, 0);
    slot_type = k.type;
    stocks = k.stocks;
    f.cpu().regs.gpr[3] = 3;
    // r4 names a second slot, 5, which matters only to the team notice. For the others it must not
    // turn up in any pop-up.
    f.cpu().regs.gpr[4] = 5;
    f.call(k.fn);
    const bool already = k.flags & 0x80;
    // Marking sets 0x80 and 0x40 together, so 0x0F becomes 0xCF. A record that already has 0x80
    // keeps 0x8F, which shows that the mark returns before it writes 0x40.
    EXPECT_EQ(rt::read8(f.cpu(), rec(3) + 16), already ? u8(0x8F) : u8(0xCF));
    EXPECT_EQ(rt::read8(f.cpu(), rec(3) + 9), !already && (k.rules2 & 0x01) ? 1u : 0u);
    // The plain mark changes the record alone. It leaves the controller's byte untouched and has
    // no further steps to check.
    if (k.fn == at::ifStatus_802F6948) {
      EXPECT_EQ(rt::read8(f.cpu(), kController + 13), 0xEEu);
      continue;
    }
    EXPECT_EQ(rt::read8(f.cpu(), kController + 13), 3u);
    // The slot type's three questions of step 3 from their own sites: the
    // first, the second when the first is not 0, the third before the
    // controller's handling.
    if (k.rules2 & 0x80) {
      // For slot type 1 without stocks the sites 0, 1 and 2 are asked, returning at 24, 28 and 32.
      // Type 0 skips the second question and gives 24 and 32, and type 2 stops after 24 and 28.
      std::vector<u32> asked{0};
      if (k.type != 0) asked.push_back(1);
      if (k.eliminated) asked.push_back(2);
      std::vector<u32> want_returns;
      for (const u32 site : asked) want_returns.push_back(24 + 4 * site);
      EXPECT_EQ(testing::return_offsets(f, k.fn, at::Player_GetPlayerSlotType), want_returns);
    }
    const auto out = f.calls_to(at::gm_8016B8D4);
    ASSERT_EQ(out.size(), k.eliminated ? 1u : 0u);
    if (k.eliminated) {
      EXPECT_EQ(out[0].arg(3), 3u);
      // The slot type is passed on as it was returned, so the call gets 0 or 1 along with the
      // slot.
      EXPECT_EQ(out[0].arg(4), k.type);
    }
    std::vector<std::pair<u32, u32>> popups;
    for (const auto& c : f.calls())
      if (c.target == at::if_802F7AF8 || c.target == at::if_802F7BB4 || c.target == at::if_802F7C30 ||
          c.target == at::if_802F7D08)
        popups.emplace_back(c.target, c.arg(3));
    std::vector<std::pair<u32, u32>> want;
    // The partner, slot 5, gets the self-destruct pop-up before slot 3 gets the team one. The
    // comparison covers order, function and slot together.
    if (k.fn == at::ifStatus_802F69C0 && k.popup) want.emplace_back(at::if_802F7C30, 5u);  // the partner first
    if (k.popup) want.emplace_back(k.popup, 3u);
    EXPECT_EQ(popups, want);
    // The scene controller (the team notice's own first step before the
    // common one) and the slot type's three questions, each from its own
    // site; the slot types are planted after five sites of the controller
    // and the rules.
    std::vector<u32> controllers, types;
    // Turns return offsets back into site numbers. The controller's sites come first, so a return
    // at 4 is site 0; five sites precede the slot type's, so a return at 24 is 24 / 4 - 6 = 0.
    for (const u32 o : testing::return_offsets(f, k.fn, at::gmVs_GetSceneController)) controllers.push_back(o / 4 - 1);
    for (const u32 o : testing::return_offsets(f, k.fn, at::Player_GetPlayerSlotType)) types.push_back(o / 4 - 6);
    EXPECT_EQ(controllers, k.fn == at::ifStatus_802F69C0 ? (std::vector<u32>{0, 1}) : std::vector<u32>{0});
    std::vector<u32> want_types;
    if (k.rules2 & 0x80) {
      want_types.push_back(0);
      if (k.type != 0) want_types.push_back(1);
      // The third question is derived here from type and stocks instead of the table's eliminated
      // flag, so a case whose flag disagrees with its inputs also fails.
      if ((k.type == 0 || k.type == 1) && k.stocks == 0) want_types.push_back(2);
    }
    EXPECT_EQ(types, want_types);
  }
}

TEST_F(HudPanelTracking, ModelLoadingZeroesTheRecordsOnlyWhenR30IsSet) {
  const u32 kSets = 0x80590000;
  f.stub(at::ifAll_GetArchive, [](rt::Cpu& c) { c.regs.gpr[3] = 0x804D6D5C; });
  // ifAll_GetArchive returns the address of a word, and that word holds the archive. The port has
  // to load it before the call, which is why 0x80591000 and not 0x804D6D5C is expected in r3.
  f.set_u32(0x804D6D5C, 0x80591000);
  // Like the real loader, the stub returns its results through the addresses in r4 and r6. If it
  // wrote nothing, the port would copy its model pointers from whatever those two words held
  // before.
  f.stub(at::lbArchive_LoadSections, [kSets](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], kSets);
    rt::write32(c, c.regs.gpr[6], kSets + 0x10);
  });
  // Each section pointer leads to another pointer, and only that one leads to the four model
  // words, so the port has to follow two levels before it copies.
  f.set_u32(kSets, kSets + 0x100);
  f.set_u32(kSets + 0x10, kSets + 0x200);
  for (u32 i = 0; i < 4; ++i) {
    f.set_u32(kSets + 0x100 + 4 * i, 0xA0000000 + i);
    f.set_u32(kSets + 0x200 + 4 * i, 0xB0000000 + i);
  }
  for (const u32 r30 : {0u, 1u}) {
    SCOPED_TRACE(r30);
    f.clear_calls();
    f.set_u8(kPanels, 4);
    // r30 is a register the callee must preserve, so the function sees whatever its caller left
    // there. The test sets it by hand to choose between the two behaviours.
    f.cpu().regs.gpr[30] = r30;
    f.call(at::ifStatus_802F66A4);
    EXPECT_EQ(f.cpu().regs.gpr[30], r30);
    for (u32 i = 0; i < 4; ++i) {
      // The first set lands at 600 to 612 and the second at 616 to 628, directly behind the six
      // records. The icon and panel builds read their models from these words.
      EXPECT_EQ(rt::read32(f.cpu(), kInfo + 600 + 4 * i), 0xA0000000 + i);
      EXPECT_EQ(rt::read32(f.cpu(), kInfo + 616 + 4 * i), 0xB0000000 + i);
    }
    const auto load = f.calls_to(at::lbArchive_LoadSections);
    ASSERT_EQ(load.size(), 1u);
    EXPECT_EQ(load[0].arg(3), 0x80591000u);
    EXPECT_EQ(load[0].arg(5), 0x803F9598u);
    EXPECT_EQ(load[0].arg(7), 0x803F95ACu);
    // The 0 in r8 ends the variable argument list, and no floating-point argument may be announced
    // with it.
    EXPECT_EQ(load[0].arg(8), 0u);
    EXPECT_FALSE(load[0].float_args());
    const auto zero = f.calls_to(at::memzero);
    // The panel count is reset together with the records. When r30 is 0 both must survive, so the
    // 4 set above is still there.
    EXPECT_EQ(rt::read8(f.cpu(), kPanels), r30 ? 0u : 4u);
    ASSERT_EQ(zero.size(), r30 ? 1u : 0u);
    if (r30) {
      EXPECT_EQ(zero[0].arg(3), kInfo);
      // 600 bytes are exactly the six records of 100. A larger size would reach the model pointers
      // that start at offset 600.
      EXPECT_EQ(zero[0].arg(4), 600u);
    }
  }
}

}  // namespace
}  // namespace korv::game::hud_panel_tracking
