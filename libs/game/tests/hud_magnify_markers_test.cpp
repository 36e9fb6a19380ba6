// The magnifier's side markers on the port fixture: the draw switch,
// registering and unregistering players, the marker proc's stacking (fused
// single products), rotation, colours, hiding and interface sound, and the
// creation and freeing of the four markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/hud_call_trace.h"
#include "ppc/fp_fused.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::hud_magnify_markers_test {
namespace {

namespace at {
// These are addresses inside the emulated memory, not host functions: f.call enters the unit under
// test at them. fn_802FDA4C and fn_802FDA78 also appear as plain values, because the creation
// routine passes them on as the render callback and the marker proc.
constexpr u32 un_802FD910 = 0x802FD910, un_802FD91C = 0x802FD91C, un_802FD928 = 0x802FD928, un_802FD9D8 = 0x802FD9D8,
              fn_802FDA4C = 0x802FDA4C, fn_802FDA78 = 0x802FDA78, un_802FE260 = 0x802FE260, un_802FE390 = 0x802FE390;
// The tests stub these callees and judge the unit by the arguments that reach them.
// TUL_GObj_JObjKind is the exception: it is the address of a byte in memory, which the creation
// test fills and then expects as the kind argument of the attach call.
constexpr u32 GObj_Create = 0x803901F0, TUL_GObjFree = 0x80390228, TUL_JObjLoadJoint = 0x80370E44,
              TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C, gm_8016895C = 0x8016895C,
              TUL_GObj_SetupProc = 0x8038FD54, TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAnimAll = 0x80370928,
              TUL_JObjSetMtxDirtySub = 0x803732E8, assert_ = 0x80388220, lbArchive_LoadSections = 0x80016AF0,
              ifAll_GetArchive = 0x802F3690, TUL_GObj_JObjCallback = 0x80391070, lbAudioAx_80024030 = 0x80024030,
              gm_8016B124 = 0x8016B124, Player_GetPlayerSlotType = 0x8003241C, TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

// kHidden is a word outside the marker state. kM is the base of that state, and its first word
// receives the loaded section.
constexpr u32 kHidden = 0x804D6D90, kM = 0x804A1F10;
// Four GObj words, four colour words, then byte arrays of four, then single bytes. The index
// differs between them: GObjs, colours, sides and slots go by marker entry, while kUsed goes by
// player slot. Slot 2 held by entry 0 therefore has its used byte at kUsed + 2 and its side at
// kSides + 0.
constexpr u32 kGobjs = kM + 0x04, kColors = kM + 0x14, kUsed = kM + 0x24, kSides = kM + 0x28, kSlots = kM + 0x2C,
              kMuted = kM + 0x30, kOwner = kM + 0x31, kTimer = kM + 0x32;
constexpr u32 kJoint = 0x80920000;

// Short names for this unit's own callees in the call trace. Each traced call reads "name@site",
// where the site is the callee's position, from 0, in the list given to plant.
const std::map<u32, std::string>& names() {
  static const std::map<u32, std::string> n = {
      {at::lbAudioAx_80024030, "sound"},
      {at::gm_8016B124, "rules"},
      {at::Player_GetPlayerSlotType, "type"},
  };
  return n;
}

struct HudSideMarkers : ::testing::Test {
  testing::PortFixture f;
  // Answers of the slot type stub, keyed by player slot. The stub reads it with operator[], so a
  // slot that is not listed answers type 0.
  std::map<u32, u32> slot_types;
  // The create stub hands out this address and steps it by 0x100, so the four markers get distinct
  // objects, 0x80800000 up to 0x80800300, and room for their fields.
  u32 next_gobj = 0x80800000;
  void SetUp() override {
    f.register_unit("vantor/if/if_2FD9");
    using hud_call_trace::plant;
    const u32 as = at::assert_, dirty = at::TUL_JObjSetMtxDirtySub;
    // The order of each planted list matters, because the expected traces refer to positions in
    // it. Inserting or moving a callee changes the "@" numbers and the return offsets: site k
    // returns to the function's start plus 4 * (k + 1).
    plant(f, at::un_802FD928, {at::Player_GetPlayerSlotType});
    plant(f, at::fn_802FDA4C, {at::TUL_GObj_JObjCallback});
    // Sites 0 and 1 belong to the z setter, 2 is the sound, 3 to 5 set the rotation, 6 and 7 the
    // y, 8 and 9 the x, 10 and 11 move a free marker away, and 12 runs the animation. The rotation
    // has two asserts, of which site 4 is the one for quaternion joints.
    plant(f, at::fn_802FDA78,
          {as, dirty, at::lbAudioAx_80024030, as, as, dirty, as, dirty, as, dirty, as, dirty, at::TUL_JObjAnimAll});
    // Sites 2 to 9 are inside the loop over the four markers, so they repeat in the trace. Sites
    // 0, 1 and 10 run once, before and after it.
    plant(f, at::un_802FE260,
          {at::ifAll_GetArchive, at::lbArchive_LoadSections, at::GObj_Create, at::TUL_JObjLoadJoint,
           at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::gm_8016895C, at::TUL_GObj_SetupProc,
           at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::gm_8016B124});
    plant(f, at::un_802FE390, {at::TUL_GObjFree});
    // The right-hand side reads r3 as the slot before the assignment overwrites it with the type.
    f.stub(at::Player_GetPlayerSlotType, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = slot_types[cpu.regs.gpr[3]]; });
    f.stub(at::GObj_Create, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = next_gobj;
      next_gobj += 0x100;
    });
    // The low byte of the description address is carried into the joint address, so 0x809100AB
    // gives 0x80A000AB. A wrong description would then show up in the later calls that take the
    // joint.
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80A00000 + (cpu.regs.gpr[3] & 0xFF); });
    // The answer is the address of a variable holding the archive, not the archive itself. The
    // unit has to load the word at 0x804D6D5C before it can pass the archive on.
    f.stub(at::ifAll_GetArchive, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x804D6D5C; });
    // r4 is where the section pointer goes. The unit passes kM, so the first word of the marker
    // state becomes 0x80900000.
    f.stub(at::lbArchive_LoadSections, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], 0x80900000); });
    // The upper byte is set on purpose: the muted flag is stored as one byte, so 0x1203 must end
    // up as 0x03.
    f.stub(at::gm_8016B124, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x1203; });
    // These only need to be recorded. Their results play no part in the tests, except that some
    // tests replace the assert stub with one that throws.
    for (u32 a : {at::TUL_GObjFree, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::gm_8016895C,
                  at::TUL_GObj_SetupProc, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_JObjSetMtxDirtySub,
                  at::assert_, at::TUL_GObj_JObjCallback, at::lbAudioAx_80024030})
      f.stub(a);
  }
  std::string trace(u32 addr) { return hud_call_trace::trace(f, addr, names()); }
  // The vector must hold four values, one for each entry; the index is not checked. 0 is a free
  // entry, and 1 and 2 are the two sides.
  void set_sides(const std::vector<u8>& sides) {
    for (u32 i = 0; i < 4; ++i) f.set_u8(kSides + i, sides[i]);
  }
  std::vector<u8> bytes(u32 addr, u32 n) {
    std::vector<u8> out;
    for (u32 i = 0; i < n; ++i) out.push_back(rt::read8(f.cpu(), addr + i));
    return out;
  }
};

// The two switch functions store a full word, 1 to hide and 0 to draw. The callback draws only
// while that word is 0, and passes its object and pass number on unchanged.
TEST_F(HudSideMarkers, SwitchAndRenderCallback) {
  EXPECT_EQ(testing::store_texts(f.call(at::un_802FD910)), std::vector<std::string>{"804D6D90: 00000001"});
  EXPECT_EQ(testing::store_texts(f.call(at::un_802FD91C)), std::vector<std::string>{"804D6D90: 00000000"});
  // 0x100 has a zero low byte, so a callback that looked at one byte would draw. The whole word
  // has to be compared.
  for (const u32 hidden : {0u, 1u, 0x100u}) {
    f.clear_calls();
    f.set_u32(kHidden, hidden);
    f.cpu().regs.gpr[3] = 0x80940000;
    f.cpu().regs.gpr[4] = 2;
    f.call(at::fn_802FDA4C);
    EXPECT_EQ(trace(at::fn_802FDA4C), hidden == 0 ? "draw@0 " : "") << hidden;
    if (hidden == 0) {
      EXPECT_EQ(f.calls()[0].arg(3), 0x80940000u);
      EXPECT_EQ(f.calls()[0].arg(4), 2u);
    }
  }
}

TEST_F(HudSideMarkers, RegisteringFillsTheFirstFreeEntry) {
  struct Case {
    const char* what;
    // Both are passed as full registers but count by their low byte: 0x102 registers slot 2 and
    // 0x301 gives side 1, while 0x104 is refused just as slot 4 is.
    u32 slot, side;
    std::vector<u8> sides_before, used_before;
    u32 type;
    std::vector<u8> sides_after;
    int entry;  // the entry filled, -1 none
    // The slot type is asked again for each entry visited. Filling entry 0 takes one query and
    // filling entry 2 takes three. A refusal by type, by an existing registration or for want of a
    // free entry goes through all four, while a slot of 4 or more returns before the first query.
    u32 type_calls;
  };
  const Case cases[] = {
      {"first", 0x102, 0x301, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, {1, 0, 0, 0}, 0, 1},
      {"third entry", 3, 2, {1, 2, 0, 0}, {1, 1, 0, 0}, 2, {1, 2, 2, 0}, 2, 3},
      {"slot 4", 4, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, {0, 0, 0, 0}, -1, 0},
      {"slot 0x104", 0x104, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, {0, 0, 0, 0}, -1, 0},
      {"slot type 1", 1, 1, {0, 0, 0, 0}, {0, 0, 0, 0}, 1, {0, 0, 0, 0}, -1, 4},
      {"registered already", 1, 1, {1, 0, 0, 0}, {0, 1, 0, 0}, 0, {1, 0, 0, 0}, -1, 4},
      {"all entries used", 1, 2, {1, 2, 1, 1}, {1, 0, 1, 1}, 0, {1, 2, 1, 1}, -1, 4},
  };
  const u32 colour = 0x80950000;
  f.set_u32(colour, 0x11223344);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_sides(c.sides_before);
    // The entry fields get values that differ by index, so a store to the wrong entry is noticed
    // as well as a missing one.
    for (u32 i = 0; i < 4; ++i) {
      f.set_u8(kUsed + i, c.used_before[i]);
      f.set_u8(kSlots + i, 0x70 + i);
      f.set_u32(kColors + 4 * i, 0xA0A0A0A0 + i);
    }
    slot_types = {{c.slot & 0xFF, c.type}};
    f.clear_calls();
    f.cpu().regs.gpr[3] = c.slot;
    f.cpu().regs.gpr[4] = c.side;
    // The colour goes in by address. The unit copies the word behind it into the entry, which is
    // why 0x11223344 is expected below and not the address.
    f.cpu().regs.gpr[5] = colour;
    f.call(at::un_802FD928);
    const auto types = f.calls_to(at::Player_GetPlayerSlotType);
    EXPECT_EQ(types.size(), c.type_calls);
    for (const auto& t : types) EXPECT_EQ(t.arg(3), c.slot & 0xFF);
    EXPECT_EQ(bytes(kSides, 4), c.sides_after);
    for (u32 i = 0; i < 4; ++i) {
      // With entry -1 no index matches, so the refused cases demand that all four slots and
      // colours keep their earlier values.
      const bool filled = int(i) == c.entry;
      EXPECT_EQ(rt::read8(f.cpu(), kSlots + i), filled ? c.slot & 0xFF : 0x70 + i) << i;
      EXPECT_EQ(rt::read32(f.cpu(), kColors + 4 * i), filled ? 0x11223344 : 0xA0A0A0A0 + i) << i;
      // The used byte is found by slot, not by entry. In the "third entry" case entry 2 is filled
      // but kUsed + 3 is the byte that becomes 1.
      const u8 used = c.entry >= 0 && i == (c.slot & 0xFF) ? 1 : c.used_before[i];
      EXPECT_EQ(rt::read8(f.cpu(), kUsed + i), used) << i;
    }
  }
}

TEST_F(HudSideMarkers, UnregisteringClearsEveryEntryOfTheSlot) {
  // entries 0 and 3 hold slot 2 (entry 3 already free), entry 1 slot 1, entry 2 never used (slot 0)
  set_sides({1, 2, 0, 0});
  const u8 slots[] = {2, 1, 0, 2};
  for (u32 i = 0; i < 4; ++i) {
    f.set_u8(kSlots + i, slots[i]);
    f.set_u8(kUsed + i, 1);
  }
  // Only the low byte counts here as well, so 0x302 unregisters slot 2.
  f.cpu().regs.gpr[3] = 0x302;
  const auto log = f.call(at::un_802FD9D8);
  // The sides of entries 0 and 3 are freed and the used byte of slot 2 is cleared, while the slot
  // numbers stay behind. A freed entry thus still matches its old slot, which is why the store
  // list below contains a write to the side of entry 3.
  EXPECT_EQ(bytes(kSides, 4), std::vector<u8>({0, 2, 0, 0}));
  EXPECT_EQ(bytes(kUsed, 4), std::vector<u8>({1, 1, 0, 1}));
  EXPECT_EQ(bytes(kSlots, 4), std::vector<u8>({2, 1, 0, 2}));
  // both matching entries are written, the free one too
  EXPECT_EQ(testing::store_texts(log),
            std::vector<std::string>({"804A1F36: 00", "804A1F38: 00", "804A1F36: 00", "804A1F3B: 00"}));
  // slot 0 also matches the never-used entry
  f.cpu().regs.gpr[3] = 0;
  // Entry 2 is given a side while its slot byte is 0, so unregistering slot 0 has something
  // visible to clear there.
  f.set_u8(kSides + 2, 2);
  f.call(at::un_802FD9D8);
  EXPECT_EQ(bytes(kSides, 4), std::vector<u8>({0, 2, 0, 0}));
  EXPECT_TRUE(f.calls().empty());
}

// The marker proc: joint j of the marker GObj, display objects with their
// material colour records.
struct HudSideMarkerProc : HudSideMarkers {
  static constexpr u32 g = 0x80940000;
  // The three colour records lie 0x100 apart, one for each display object; the colour itself is
  // the word at offset 4.
  static constexpr u32 rec(u32 k) { return 0x80960000 + 0x100 * k; }
  // Builds the chain the proc follows: GObj + 0x28 to the joint, joint + 0x10 to its child, child
  // + 0x18 to the first display object, then + 4 from one display object to the next. From each of
  // them + 8 leads to the material and + 0x0C to the colour record.
  void SetUp() override {
    HudSideMarkers::SetUp();
    f.set_u32(g + 0x28, kJoint);
    f.set_u32(kJoint + 0x10, 0x80930000);  // first child
    const u32 d[] = {0x80931000, 0x80932000, 0x80933000};
    f.set_u32(0x80930000 + 0x18, d[0]);
    for (u32 k = 0; k < 3; ++k) {
      if (k < 2) f.set_u32(d[k] + 4, d[k + 1]);
      f.set_u32(d[k] + 8, 0x80934000 + 0x100 * k);       // material
      f.set_u32(0x80934000 + 0x100 * k + 0x0C, rec(k));  // colour record
      f.set_u32(rec(k) + 4, 0);
    }
    // The bytes at 0x804DDBA8 hold the entry numbers 0 to 3. A marker's user data points at one of
    // them, and the proc learns from it which entry it draws.
    for (u32 i = 0; i < 4; ++i) {
      f.set_u8(0x804DDBA8 + i, u8(i));
      f.set_u32(kColors + 4 * i, 0x10203040 + 0x01010101 * i);
    }
  }
  // Runs the proc once as the given entry. The joint flags are reset first, so each setter marks
  // the matrix dirty and no run depends on the one before. Tests that need other flags set up the
  // call themselves.
  void run(u32 entry) {
    f.set_u32(g + 0x2C, 0x804DDBA8 + entry);
    f.set_u32(kJoint + 0x14, 0);
    for (u32 off : {0x24u, 0x38u, 0x3Cu, 0x40u}) f.set_u32(kJoint + off, 0xDEADBEEF);
    f.clear_calls();
    f.cpu().regs.gpr[3] = g;
    log = f.call(at::fn_802FDA78);
  }
  // Holds the stores of the latest run only, since run replaces it each time.
  mem::WriteLog log;
  // the joint's stores in order, "+OFF=BITS"
  std::string joint_stores() {
    std::string out;
    // Only four-byte stores inside the joint are listed, in the order they were made, so the
    // expected strings fix the order of the setters as well as their values.
    for (const auto& e : log)
      if (e.addr >= kJoint && e.addr < kJoint + 0x80 && e.data.size() == 4)
        out += fmt::format("+{:02X}={:02X}{:02X}{:02X}{:02X} ", e.addr - kJoint, e.data[0], e.data[1], e.data[2],
                           e.data[3]);
    return out;
  }
};

// Rounds to the 32 bits a single-precision store would leave in memory, so the comparison is exact
// to the last bit.
std::string bits(f64 x) { return fmt::format("{:08X}", ppc::stfs_bits(x)); }

TEST_F(HudSideMarkerProc, MarkersStackByEntryOnTheirSide) {
  // The height of the lowest marker for one to four markers on a side. Each step is half the
  // spacing of 2.6, which keeps a stack centred on 0.
  const f64 base[] = {0.0, f64(-1.3f), f64(-2.6f), f64(-3.9f)};
  struct Case {
    std::vector<u8> sides;
    u32 entry;
    // How many entries below this one share its side, and how many share it in all. For sides 1,
    // 2, 1, 0 entry 2 has one before it out of two.
    u32 before, total;
  };
  const Case cases[] = {
      {{1, 2, 1, 0}, 0, 0, 2}, {{1, 2, 1, 0}, 2, 1, 2}, {{1, 2, 1, 0}, 1, 0, 1}, {{2, 2, 2, 2}, 3, 3, 4},
      {{2, 2, 2, 2}, 1, 1, 4}, {{1, 1, 1, 0}, 1, 1, 3}, {{0, 0, 0, 1}, 3, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("sides {}{}{}{} entry {}", c.sides[0], c.sides[1], c.sides[2], c.sides[3], c.entry));
    set_sides(c.sides);
    f.set_u8(kOwner, 3);  // a leader of the other side or a free one: no sound
    f.set_u8(kSides + 3, c.sides[3]);
    run(c.entry);
    const u8 v = c.sides[c.entry];
    // The product and the sum are rounded once, together; rounding them separately could differ in
    // the last bit. Entry 2 of sides 1, 2, 1, 0 gets 2.6 * 1 - 1.3 = 1.3, and entry 0 of the same
    // pair gets -1.3.
    const f64 y = ppc::fmadds(f64(2.6f), f64(c.before), base[c.total - 1]);
    // Side 2 is the mirror of side 1: half a turn, and x at 25 instead of -25.
    const std::string rot = v == 2 ? bits(f64(3.1415927f)) : "00000000";
    const std::string x = v == 2 ? bits(25.0) : bits(-25.0);
    EXPECT_EQ(joint_stores(), "+40=00000000 +24=" + rot + " +3C=" + bits(y) + " +38=" + x + " ");
    const u32 colour = 0x10203040 + 0x01010101 * c.entry;
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(rt::read32(f.cpu(), rec(k) + 4), colour) << k;
    EXPECT_EQ(f.calls().back().target, at::TUL_JObjAnimAll);
    EXPECT_EQ(f.calls().back().arg(3), kJoint);
  }
  // the spacing table is written on every run, in the frame
  std::vector<std::string> table;
  // The log is that of the last case. Words stored in the 0x100 bytes below the stack top are
  // taken as the frame, and the four values sought there are the bits of the base heights above.
  for (const auto& e : log)
    if (e.addr < testing::kStackTop && e.addr > testing::kStackTop - 0x100 && e.data.size() == 4)
      table.push_back(fmt::format("{:02X}{:02X}{:02X}{:02X}", e.data[0], e.data[1], e.data[2], e.data[3]));
  for (const char* w : {"00000000", "BFA66666", "C0266666", "C079999A"})
    EXPECT_NE(std::find(table.begin(), table.end(), w), table.end()) << w;
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FDA78u, 0x803732E8u), (std::vector<u32>{8, 24, 32, 40}));
}

// The z is first set to 0 like that of any marker and then to 10000, so a free marker's joint gets
// two stores to +40 and two dirty marks, from sites 1 and 11. Rotation, x and y are left alone.
TEST_F(HudSideMarkerProc, FreeEntryIsMovedAway) {
  set_sides({0, 1, 0, 0});
  run(0);
  EXPECT_EQ(joint_stores(), "+40=00000000 +40=" + bits(10000.0) + " ");
  EXPECT_EQ(trace(at::fn_802FDA78), "dirty@1 dirty@11 anim@12 ");
  // any other side value: only the z and the colours
  set_sides({7, 1, 0, 0});
  run(0);
  EXPECT_EQ(joint_stores(), "+40=00000000 ");
  EXPECT_EQ(trace(at::fn_802FDA78), "dirty@1 anim@12 ");
}

TEST_F(HudSideMarkerProc, SetterSitesAndDirtyMarking) {
  // Entry 0 is its own leader with the timer at 0 and sound not muted, so this run passes through
  // the sound site and the setters in one trace.
  set_sides({2, 0, 0, 0});
  f.set_u8(kOwner, 0);
  f.set_u8(kTimer, 0);
  f.set_u8(kMuted, 0);
  run(0);
  EXPECT_EQ(trace(at::fn_802FDA78), "dirty@1 sound@2 dirty@5 dirty@7 dirty@9 anim@12 ");
  // a zero joint asserts at every setter, with its own line and text
  f.set_u32(g + 0x28, 0);
  // The stub has to throw, because one that returned would let the proc go on and use the zero
  // joint.
  f.stub(at::assert_, [](rt::Cpu&) { throw 1; });
  f.clear_calls();
  f.cpu().regs.gpr[3] = g;
  EXPECT_ANY_THROW(f.call(at::fn_802FDA78));
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(std::vector<u32>({f.calls()[0].arg(3), f.calls()[0].arg(4), f.calls()[0].arg(5)}),
            std::vector<u32>({0x804D5820, 962, 0x804D5828}));
  // The return address tells the asserts apart: start + 4 is site 0, the z setter, which is the
  // first to meet the joint.
  EXPECT_EQ(f.calls()[0].lr, at::fn_802FDA78 + 4);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FDA78u, 0x80388220u), (std::vector<u32>{4}));
}

TEST_F(HudSideMarkerProc, RotationAssertsOnQuaternionJoints) {
  set_sides({2, 0, 0, 0});
  f.set_u8(kOwner, 0);
  // A running timer keeps the sound out of this call.
  f.set_u8(kTimer, 5);
  f.set_u32(g + 0x2C, 0x804DDBA8);
  f.stub(at::assert_, [](rt::Cpu&) { throw 1; });
  f.clear_calls();
  // Bit 0x00020000 of the joint flags marks a quaternion rotation. The call is made by hand
  // because run would clear the flags again.
  f.set_u32(kJoint + 0x14, 0x00020000);
  f.cpu().regs.gpr[3] = g;
  EXPECT_ANY_THROW(f.call(at::fn_802FDA78));
  const auto asserts = f.calls_to(at::assert_);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(std::vector<u32>({asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
            std::vector<u32>({0x804D5820, 682, 0x803F99C8}));
  // Site 4, the second assert of the rotation setter. The first one did not fire because the joint
  // is not zero.
  EXPECT_EQ(asserts[0].lr, at::fn_802FDA78 + 4 * 5);
}

// The leader is an entry number, 255 meaning none. A marker on the leader's side advances the
// shared timer by one on each run, and the sound plays when the timer is 0 before that step. A
// leader that is freed keeps the post while another entry is in use; only when all four are free
// does the proc go back to 255 and 0.
TEST_F(HudSideMarkerProc, InterfaceSoundFollowsTheLeader) {
  struct Case {
    const char* what;
    std::vector<u8> sides;
    u32 entry;
    u8 owner, timer, muted;
    bool sound;
    u8 owner_after, timer_after;
  };
  // Three cases show the limits of the timer: 50 goes back to 0 rather than to 51, muting stops
  // the sound but not the count, and taking the lead leaves the timer as it was, here 9.
  const Case cases[] = {
      {"takes the lead", {1, 1, 0, 0}, 1, 255, 9, 0, false, 1, 9},
      {"timer at 0", {1, 1, 0, 0}, 1, 0, 0, 0, true, 0, 1},
      {"timer runs", {1, 1, 0, 0}, 1, 0, 7, 0, false, 0, 8},
      {"timer wraps", {1, 1, 0, 0}, 0, 0, 50, 0, false, 0, 0},
      {"muted", {1, 1, 0, 0}, 1, 0, 0, 1, false, 0, 1},
      {"leader on the other side", {2, 1, 0, 0}, 1, 0, 0, 0, false, 0, 0},
      {"leader freed", {0, 1, 0, 0}, 1, 0, 3, 0, false, 0, 3},
      {"all free: reset", {0, 0, 0, 0}, 1, 2, 30, 0, false, 255, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_sides(c.sides);
    f.set_u8(kOwner, c.owner);
    f.set_u8(kTimer, c.timer);
    f.set_u8(kMuted, c.muted);
    run(c.entry);
    const auto sounds = f.calls_to(at::lbAudioAx_80024030);
    ASSERT_EQ(sounds.size(), c.sound ? 1u : 0u);
    if (c.sound) {
      EXPECT_EQ(sounds[0].arg(3), 4u);
    }
    EXPECT_EQ(rt::read8(f.cpu(), kOwner), c.owner_after);
    EXPECT_EQ(rt::read8(f.cpu(), kTimer), c.timer_after);
  }
}

TEST_F(HudSideMarkers, CreatesAndFreesTheFourMarkers) {
  // The markers start out switched on, so an earlier hide must be undone by the creation.
  f.set_u32(kHidden, 1);
  f.set_u32(0x804D6D5C, 0x80980000);
  f.set_u32(0x80900000, 0x80910000);  // section: the model set
  f.set_u32(0x80910000, 0x809100AB);  // its joint description
  f.set_u8(at::TUL_GObj_JObjKind, 0x3A);
  // The 9s make sure that the zeros found afterwards were written by the creation.
  for (u32 i = 0; i < 4; ++i) {
    f.set_u8(kUsed + i, 9);
    f.set_u8(kSides + i, 9);
  }
  f.set_u8(kOwner, 3);
  f.set_u8(kTimer, 3);
  const auto log = f.call(at::un_802FE260);
  const auto stores = testing::store_texts(log);
  EXPECT_EQ(stores.at(1), "804D6D90: 00000000");  // first after the back chain
  std::string want = "archive@0 sections@1 ";
  for (int i = 0; i < 4; ++i) want += "create@2 load@3 attach@4 link@5 anims@6 proc@7 req@8 anim@9 ";
  // The rules query comes after the loop; its low byte becomes the muted flag checked below.
  want += "rules@10 ";
  EXPECT_EQ(trace(at::un_802FE260), want);
  const auto& calls = f.calls();
  EXPECT_EQ(std::vector<u32>({calls[1].arg(3), calls[1].arg(4), calls[1].arg(5), calls[1].arg(6)}),
            std::vector<u32>({0x80980000, kM, 0x803F99F0, 0}));
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The four objects differ but the joint address is the same for all, because the load stub
    // derives it from the one description they share.
    const u32 g = 0x80800000 + 0x100 * i, j = 0x80A000AB;
    // Two calls come before the loop and each marker makes eight, so marker 2 starts at call 18.
    const auto* c = &calls[2 + 8 * i];
    EXPECT_EQ(std::vector<u32>({c[0].arg(3), c[0].arg(4), c[0].arg(5)}), std::vector<u32>({14, 15, 0}));
    EXPECT_EQ(c[1].arg(3), 0x809100ABu);
    EXPECT_EQ(std::vector<u32>({c[2].arg(3), c[2].arg(4), c[2].arg(5)}), std::vector<u32>({g, 0x3A, j}));
    EXPECT_EQ(std::vector<u32>({c[3].arg(3), c[3].arg(4), c[3].arg(5), c[3].arg(6)}),
              std::vector<u32>({g, at::fn_802FDA4C, 11, 0}));
    EXPECT_EQ(std::vector<u32>({c[4].arg(3), c[4].arg(4), c[4].arg(5)}), std::vector<u32>({j, 0x80910000, 0}));
    EXPECT_EQ(std::vector<u32>({c[5].arg(3), c[5].arg(4), c[5].arg(5)}), std::vector<u32>({g, at::fn_802FDA78, 17}));
    EXPECT_EQ(c[6].arg(3), j);
    EXPECT_EQ(c[6].farg(1), 0.0);
    EXPECT_EQ(c[7].arg(3), j);
    // This is the link to the proc: each marker's user data points at the byte holding its own
    // entry number.
    EXPECT_EQ(rt::read32(f.cpu(), g + 0x2C), 0x804DDBA8 + i);
    EXPECT_EQ(rt::read32(f.cpu(), kGobjs + 4 * i), g);
    EXPECT_EQ(rt::read8(f.cpu(), kUsed + i), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kSides + i), 0u);
  }
  EXPECT_EQ(rt::read8(f.cpu(), kOwner), 255u);
  EXPECT_EQ(rt::read8(f.cpu(), kTimer), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kMuted), 0x03u);

  // With the second marker missing, the freeing has to skip the zero word and still reach the two
  // after it.
  f.set_u32(kGobjs + 4, 0);
  f.clear_calls();
  f.call(at::un_802FE390);
  EXPECT_EQ(trace(at::un_802FE390), "free@0 free@0 free@0 ");
  std::vector<u32> freed;
  for (const auto& c : f.calls()) freed.push_back(c.arg(3));
  EXPECT_EQ(freed, std::vector<u32>({0x80800000, 0x80800200, 0x80800300}));
  // The words are cleared too, so no freed object stays reachable through the state.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read32(f.cpu(), kGobjs + 4 * i), 0u);
}

}  // namespace
}  // namespace korv::game::hud_magnify_markers_test
