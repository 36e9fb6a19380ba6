// The HUD root on the port fixture: its accessors, the per-count panel
// layout with the squeezed five- and six-player row, the layout model's
// joint positions, the camera callback, and the fixed orders in which the
// HUD is created, hidden, shown and freed.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::hud_root_test {
namespace {

namespace at {
// The functions under test come first, then the callees that are stubbed. The two constants at the
// end are addresses of data bytes, the object kinds that creation reads.
constexpr u32 ifAll_802F3394 = 0x802F3394, ifAll_802F33CC = 0x802F33CC, ifAll_GetHUDGObj = 0x802F3404,
              ifAll_GetTimerPosition = 0x802F3414, ifAll_GetPlayerHUDPosition = 0x802F3424, ifAll_802F343C = 0x802F343C,
              ifAll_GetArchive = 0x802F3690, ifAll_HideHUD = 0x802F3698, ifAll_ShowHUD = 0x802F36A4,
              ifAll_IsHUDHidden = 0x802F36B0, fn_802F36B8 = 0x802F36B8, ifAll_802F370C = 0x802F370C,
              ifAll_802F390C = 0x802F390C, ifAll_802F3A64 = 0x802F3A64;
constexpr u32 lb_80011E24 = 0x80011E24, lb_8000B1CC = 0x8000B1CC, lbArchive_80016F80 = 0x80016F80,
              lbArchive_LoadSections = 0x80016AF0, lb_80013B14 = 0x80013B14, TUL_LObjLoadDesc = 0x803672DC,
              TUL_CObjSetCurrent = 0x80368458, TUL_GObj_80390ED0 = 0x80390ED0, TUL_CObjEndCurrent = 0x80368608,
              GObj_Create = 0x803901F0, TUL_GObjFree = 0x80390228, TUL_JObjLoadJoint = 0x80370E44,
              TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C, GObj_SetupGXLinkMax = 0x8039075C,
              TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B, TUL_GObj_LightKind = 0x804D784A;
}  // namespace at

// As the tests use it, the root holds the camera object at 0x00, the light at 0x04, the layout
// joint at 0x08, the timer position at 0x0C and six player positions from 0x18. Positions are 12
// bytes each. The hidden flag is a single byte and the archive a pointer word.
constexpr u32 kRoot = 0x804A0FD8, kHidden = 0x804D6D58, kArchive = 0x804D6D5C;
constexpr u32 kLayout = 0x80710000;  // the layout model's root joint
// The regular spacing lets the position stub get the index back from the address: joint 9 is
// 0x80720900, and 0x900 / 0x100 = 9.
constexpr u32 joint_of(u32 index) { return 0x80720000 + 0x100 * index; }
// x, y, z of layout joint j: unusual values, a plain single each
f32 joint_x(u32 j) { return 13.37f * f32(j) - 101.3f; }
// Each axis changes with the joint at its own rate, so a value taken from the wrong joint or the
// wrong axis is noticed.
f32 joint_y(u32 j) { return -7.77f * f32(j) + 3.1f; }
f32 joint_z(u32 j) { return 0.5f + f32(j); }

// The parts and free functions the root calls, by name.
const std::map<u32, std::string>& part_names() {
  // This map also decides what parts() prints: a callee that is not in it is left out. The free
  // function is included so that its place between the parts can be checked.
  static const std::map<u32, std::string> names = {
      {0x802F7134, "ifStatus_802F7134"},  {0x802F66A4, "ifStatus_802F66A4"}, {0x802FAEC4, "ifStock_802FAEC4"},
      {0x802F480C, "ifTime_Reset"},       {0x802F7E24, "if_802F7E24"},       {0x802FC870, "ifMagnify_802FC870"},
      {0x802FE260, "un_802FE260"},        {0x802FD704, "un_802FD704"},       {0x802FD4C8, "un_802FD4C8"},
      {0x802FF1B4, "un_802FF1B4"},        {0x802FF498, "un_802FF498"},       {0x802F6898, "ifStatus_802F6898"},
      {0x802F405C, "ifTime_HideTimers"},  {0x802FD450, "un_802FD450"},       {0x802FC8E8, "ifMagnify_802FC8E8"},
      {0x802FD668, "un_802FD668"},        {0x802FD910, "un_802FD910"},       {0x802FF570, "un_802FF570"},
      {0x802F68F0, "ifStatus_802F68F0"},  {0x802F40B8, "ifTime_ShowTimers"}, {0x802FD45C, "un_802FD45C"},
      {0x802FC940, "ifMagnify_802FC940"}, {0x802FD674, "un_802FD674"},       {0x802FD91C, "un_802FD91C"},
      {0x802FF620, "un_802FF620"},        {0x802FE390, "un_802FE390"},       {0x802FB390, "ifStock_802FB390"},
      {0x802FB41C, "ifStock_802FB41C"},   {0x802FB484, "ifStock_802FB484"},  {0x802FC750, "ifMagnify_802FC750"},
      {0x802F7E7C, "if_802F7E7C"},        {0x802F483C, "ifTime_FreeTimers"}, {0x802F6804, "ifStatus_802F6804"},
      {0x802F7220, "ifStatus_802F7220"},  {0x802FD468, "un_802FD468"},       {0x802FD90C, "un_802FD90C"},
      {0x802FF190, "un_802FF190"},        {0x802FF4FC, "un_802FF4FC"},       {at::TUL_GObjFree, "free"},
  };
  return names;
}

struct HudRoot : ::testing::Test {
  testing::PortFixture f;
  // Objects are handed out 0x100 apart, so the order of creation can be read from the address: the
  // first is 0x80800000, the second 0x80800100.
  u32 next_gobj = 0x80800000;
  void SetUp() override {
    f.register_unit("vantor/if/ifall");
    // Every part is stubbed, so the root's own order of calls is all that runs.
    for (const auto& [addr, name] : part_names()) f.stub(addr);
    // the k-th joint found: the joint of the index the list names
    f.stub(at::lb_80011E24, [](rt::Cpu& cpu) {
      // The list of wanted indices ends with -1. Exactly one index is expected per lookup, so the
      // end mark is already in the register after it.
      EXPECT_EQ(cpu.regs.gpr[6], 0xFFFFFFFFu);
      // The joint found is written through the pointer in r4 and not returned, so the caller must
      // read it back from there.
      rt::write32(cpu, cpu.regs.gpr[4], joint_of(cpu.regs.gpr[5]));
    });
    f.stub(at::lb_8000B1CC, [](rt::Cpu& cpu) {
      // The inverse of joint_of. It holds only for joints that the lookup stub handed out.
      const u32 j = (cpu.regs.gpr[3] - 0x80720000) / 0x100;
      EXPECT_EQ(cpu.regs.gpr[4], 0u);
      rt::write32(cpu, cpu.regs.gpr[5] + 0, std::bit_cast<u32>(joint_x(j)));
      rt::write32(cpu, cpu.regs.gpr[5] + 4, std::bit_cast<u32>(joint_y(j)));
      rt::write32(cpu, cpu.regs.gpr[5] + 8, std::bit_cast<u32>(joint_z(j)));
    });
    f.stub(at::GObj_Create, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = next_gobj;
      next_gobj += 0x100;
    });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kLayout; });
    for (u32 a : {at::lbArchive_80016F80, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::GObj_SetupGXLinkMax,
                  at::TUL_GObj_80390ED0, at::TUL_CObjEndCurrent})
      f.stub(a);
    f.stub(at::lb_80013B14, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80730000; });
    f.stub(at::TUL_LObjLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80740000; });
    // Stands for an earlier run of ifAll_802F370C: the panel layout looks its joints up in the
    // tree stored here.
    f.set_u32(kRoot + 0x08, kLayout);
    plant_calls(f, at::ifAll_802F3394,
                {0x802F6898, 0x802F405C, 0x802FD450, 0x802FC8E8, 0x802FD668, 0x802FD910, 0x802FF570});
    plant_calls(f, at::ifAll_802F33CC,
                {0x802F68F0, 0x802F40B8, 0x802FD45C, 0x802FC940, 0x802FD674, 0x802FD91C, 0x802FF620});
    // Sites 0 to 8 are parts, 9 and 10 free the camera and the light, and 11 to 15 are parts
    // again. un_802FE390 is planted twice, at sites 0 and 13, because it is called at both ends.
    plant_calls(
        f, at::ifAll_802F3A64,
        {0x802FE390, 0x802FB390, 0x802FB41C, 0x802FB484, 0x802FC750, 0x802F7E7C, 0x802F483C, 0x802F6804, 0x802F7220,
         at::TUL_GObjFree, at::TUL_GObjFree, 0x802FD468, 0x802FD90C, 0x802FE390, 0x802FF190, 0x802FF4FC});
    // 22 sites: the archive and its section at 0 and 1, the layout at 2, the camera at 3 to 6, the
    // light at 7 to 10, and the parts from 11 on.
    plant_calls(f, at::ifAll_802F390C,
                {at::lbArchive_80016F80,
                 at::lbArchive_LoadSections,
                 at::ifAll_802F370C,
                 at::GObj_Create,
                 at::lb_80013B14,
                 at::TUL_GObjObject_80390A70,
                 at::GObj_SetupGXLinkMax,
                 at::GObj_Create,
                 at::TUL_LObjLoadDesc,
                 at::TUL_GObjObject_80390A70,
                 at::GObj_SetupGXLink,
                 0x802F7134,
                 0x802F66A4,
                 0x802FAEC4,
                 0x802F480C,
                 0x802F7E24,
                 0x802FC870,
                 0x802FE260,
                 0x802FD704,
                 0x802FD4C8,
                 0x802FF1B4,
                 0x802FF498});
    std::vector<u32> layout = {at::GObj_Create, at::TUL_JObjLoadJoint};
    // Twelve positions, each a lookup followed by a read. With the create and load before them and
    // the free after, that makes 2 + 24 + 1 = 27 sites.
    for (int k = 0; k < 12; ++k) layout.insert(layout.end(), {at::lb_80011E24, at::lb_8000B1CC});
    layout.push_back(at::TUL_GObjFree);
    plant_calls(f, at::ifAll_802F370C, layout);
    // n = 1, 2, 3, 4 one site per joint; the squeezed row: joint 6, joint 7, then
    // one site for the four middle entries
    std::vector<u32> counts;
    // 13 pairs make 26 sites: one player uses 0 and 1, two use 2 to 5, three use 6 to 11, four use
    // 12 to 19, and the squeezed row uses 20 to 25.
    for (int k = 0; k < 1 + 2 + 3 + 4 + 3; ++k) counts.insert(counts.end(), {at::lb_80011E24, at::lb_8000B1CC});
    plant_calls(f, at::ifAll_802F343C, counts);
    plant_calls(f, at::fn_802F36B8, {at::TUL_CObjSetCurrent, at::TUL_GObj_80390ED0, at::TUL_CObjEndCurrent});
  }
  // The planted site of each call made from the function at addr, in order.
  std::vector<u32> sites(u32 addr) {
    std::vector<u32> out;
    for (const auto& c : f.calls())
      if (c.lr > addr && c.lr < addr + 0x200) out.push_back((c.lr - addr) / 4 - 1);
    return out;
  }
  // Takes a start and a count, not an end: iota(20, 4) gives 20, 21, 22, 23.
  static std::vector<u32> iota(u32 from, u32 n) {
    std::vector<u32> out;
    for (u32 k = 0; k < n; ++k) out.push_back(from + k);
    return out;
  }
  // The names of the part calls made so far, in order.
  std::string parts() {
    std::string out;
    for (const auto& c : f.calls()) {
      auto it = part_names().find(c.target);
      if (it == part_names().end()) continue;
      out += it->second;
      // Only the free function shows its argument, because one callee serves the camera, the light
      // and the layout's temporary object.
      if (c.target == at::TUL_GObjFree) out += fmt::format("({:X})", c.arg(3));
      out += " ";
    }
    return out;
  }
  // Covers the six player positions, 0x18 up to 0x60. Each word gets its own offset added, so an
  // untouched entry can be told from one copied out of another entry.
  void fill_positions(u32 word) {
    for (u32 off = 0x18; off < 0x60; off += 4) f.set_u32(kRoot + off, word + off);
  }
  u32 r3_of(u32 addr, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(HudRoot, AccessorsAndTheHiddenSwitch) {
  f.set_u32(kRoot, 0x80812340);
  struct Case {
    u32 addr, r3, want;
  };
  // The player position is 0x804A0FF0 + 12 * index with no range check. Index 5 gives 0x804A102C.
  // Index 0xFFFFFFFF wraps to -12 bytes and lands on the timer position, 0x804A0FE4.
  const Case cases[] = {
      {at::ifAll_GetHUDGObj, 0, 0x80812340},
      {at::ifAll_GetTimerPosition, 0, 0x804A0FE4},
      {at::ifAll_GetArchive, 0, kArchive},
      {at::ifAll_GetPlayerHUDPosition, 0, 0x804A0FF0},
      {at::ifAll_GetPlayerHUDPosition, 5, 0x804A102C},
      {at::ifAll_GetPlayerHUDPosition, 6, 0x804A1038},           // three_player_positions[0]: no bound
      {at::ifAll_GetPlayerHUDPosition, 0xFFFFFFFF, 0x804A0FE4},  // wraps
  };
  for (const Case& c : cases) EXPECT_EQ(r3_of(c.addr, c.r3), c.want) << std::hex << c.addr << " " << c.r3;
  // The accessors only compute or load; a logged call here would mean that one of them does more.
  EXPECT_TRUE(f.calls().empty());

  f.set_u8(kHidden, 0);
  auto log = f.call(at::ifAll_HideHUD);
  // Hiding stores one byte and nothing else; the panels themselves are not touched by this switch.
  EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{"804D6D58: 01"});
  EXPECT_EQ(r3_of(at::ifAll_IsHUDHidden, 0x12345678), 1u);
  log = f.call(at::ifAll_ShowHUD);
  EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{"804D6D58: 00"});
  // 0xC3 must come back as 0xC3: neither sign-extended, nor reduced to 0 or 1, nor mixed with the
  // old contents of r3.
  f.set_u8(kHidden, 0xC3);  // zero-extended byte
  EXPECT_EQ(r3_of(at::ifAll_IsHUDHidden, 0x12345678), 0xC3u);
}

// Counts 1 to 4 each have their own joints, 5 and 6 share the squeezed row, and any other count
// leaves the positions alone. A single player takes joint 9, the middle one of the three-player
// row 8, 9, 10.
TEST_F(HudRoot, PanelLayoutForEachPlayerCount) {
  struct Case {
    u32 n;
    std::vector<int> joints;  // joint of entry 0..5, -1 = unchanged
    bool squeezed;
  };
  const Case cases[] = {
      {0, {-1, -1, -1, -1, -1, -1}, false},
      {7, {-1, -1, -1, -1, -1, -1}, false},
      {0xFFFFFFFF, {-1, -1, -1, -1, -1, -1}, false},
      {1, {9, -1, -1, -1, -1, -1}, false},
      {2, {11, 12, -1, -1, -1, -1}, false},
      {3, {8, 9, 10, -1, -1, -1}, false},
      {4, {2, 3, 4, 5, -1, -1}, false},
      {5, {6, 2, 3, 4, 5, 7}, true},
      {6, {6, 2, 3, 4, 5, 7}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // Refilled for each case, so positions written for the previous count cannot pass as results
    // of this one.
    fill_positions(0x0BAD0000);
    f.clear_calls();
    f.cpu().regs.gpr[3] = c.n;
    f.call(at::ifAll_802F343C);
    for (u32 i = 0; i < 6; ++i) {
      const u32 e = kRoot + 0x18 + 12 * i;
      if (c.joints[i] < 0) {
        EXPECT_EQ(rt::read32(f.cpu(), e), 0x0BAD0000 + 0x18 + 12 * i) << i;
        continue;
      }
      const u32 j = u32(c.joints[i]);
      // Only x is squeezed, with a single-precision multiply by the single nearest 0.65. Joint 6
      // has x = 13.37 * 6 - 101.3 = -21.08, which becomes about -13.70. The emulated fmuls is used
      // so that the comparison can be exact to the bit.
      const f64 x = c.squeezed ? ppc::fmuls(f64(joint_x(j)), f64(0.65f)) : f64(joint_x(j));
      EXPECT_EQ(rt::read32(f.cpu(), e + 0), ppc::stfs_bits(x)) << i;
      EXPECT_EQ(rt::read32(f.cpu(), e + 4), std::bit_cast<u32>(joint_y(j))) << i;
      EXPECT_EQ(rt::read32(f.cpu(), e + 8), std::bit_cast<u32>(joint_z(j))) << i;
    }
    // every joint is looked up in the layout tree and read into its entry
    for (const auto& call : f.calls_to(at::lb_80011E24)) EXPECT_EQ(call.arg(3), kLayout);
    const auto reads = f.calls_to(at::lb_8000B1CC);
    std::vector<u32> order;
    // The destination address gives back the entry: kRoot + 0x18 + 60 is entry 5.
    for (const auto& r : reads) order.push_back((r.arg(5) - (kRoot + 0x18)) / 12);
    std::vector<u32> want_order;
    if (c.squeezed)
      want_order = {0, 5, 1, 2, 3, 4};
    else
      for (u32 i = 0; i < 6; ++i)
        if (c.joints[i] >= 0) want_order.push_back(i);
    EXPECT_EQ(order, want_order);
    std::vector<u32> want_sites;
    // First site for each count: the pairs of smaller counts come before it, so three players
    // start at 2 * (1 + 2) = 6 and use 6 sites. Only the values for 1 to 4 are read.
    const u32 first[] = {0, 0, 2, 6, 12, 20, 20, 0, 0};
    if (c.n >= 1 && c.n <= 4) want_sites = iota(first[c.n], 2 * c.n);
    if (c.squeezed) {
      want_sites = iota(20, 4);
      // The four middle entries go through one pair of sites in a loop, so 24 and 25 repeat four
      // times, after 20 to 23 for the outer entries.
      for (int i = 0; i < 4; ++i) want_sites.insert(want_sites.end(), {24, 25});
    }
    EXPECT_EQ(sites(at::ifAll_802F343C), want_sites);
  }
}

// The layout model is loaded only to be measured. A temporary object is created, twelve joint
// positions are copied into the root, and the object is freed, while the joint pointer stays at
// 0x08 for ifAll_802F343C.
TEST_F(HudRoot, LayoutModelRecordsEveryJoint) {
  const u32 desc = 0x80750000;
  // Three loads lead from the argument to the joint descriptor. One too few would pass desc + 0x20
  // to the load call.
  f.set_u32(desc, desc + 0x10);
  f.set_u32(desc + 0x10, desc + 0x20);
  f.set_u32(desc + 0x20, 0x80760000);  // the layout model's joint descriptor
  f.cpu().regs.gpr[3] = desc;
  f.call(at::ifAll_802F370C);
  EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x08), kLayout);
  const auto loads = f.calls_to(at::TUL_JObjLoadJoint);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].arg(3), 0x80760000u);
  const auto creates = f.calls_to(at::GObj_Create);
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(std::vector<u32>({creates[0].arg(3), creates[0].arg(4), creates[0].arg(5)}), std::vector<u32>({14, 15, 0}));
  const auto frees = f.calls_to(at::TUL_GObjFree);
  ASSERT_EQ(frees.size(), 1u);
  EXPECT_EQ(frees[0].arg(3), 0x80800000u);
  // The free must be the last call, since the positions are read from the model before it goes.
  EXPECT_EQ(f.calls().back().target, at::TUL_GObjFree);
  EXPECT_EQ(sites(at::ifAll_802F370C), iota(0, 27));
  // Joint 13 is the timer position at 0x0C. Joints 2 to 7 fill the six player positions from 0x18,
  // joints 8 to 10 the three-player row from 0x60, and 11 and 12 the two-player pair after it.
  const u32 joints[] = {13, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const auto reads = f.calls_to(at::lb_8000B1CC);
  ASSERT_EQ(reads.size(), 12u);
  for (u32 k = 0; k < 12; ++k) {
    EXPECT_EQ(reads[k].arg(3), joint_of(joints[k])) << k;
    EXPECT_EQ(reads[k].arg(5), kRoot + 0x0C + 12 * k) << k;
    EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x0C + 12 * k), std::bit_cast<u32>(joint_x(joints[k])));
  }
}

// Any nonzero hidden byte stops the callback before its first call. If the camera cannot be made
// current, nothing is drawn and the end call is left out too, so begin and end stay paired.
TEST_F(HudRoot, CameraCallbackDrawsUnlessHidden) {
  const u32 g = 0x80812300;
  // The callback takes the camera from the object's word at 0x28.
  f.set_u32(g + 0x28, 0x80730000);
  struct Case {
    u8 hidden;
    u32 current;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {1, 1, {}},
      {0x80, 1, {}},
      {0, 0, {at::TUL_CObjSetCurrent}},
      {0, 7, {at::TUL_CObjSetCurrent, at::TUL_GObj_80390ED0, at::TUL_CObjEndCurrent}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.hidden));
    f.clear_calls();
    f.set_u8(kHidden, c.hidden);
    // The stub refers to the loop's current case, so it is set again in each round, before the
    // call that uses it.
    f.stub(at::TUL_CObjSetCurrent, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.current; });
    f.cpu().regs.gpr[3] = g;
    f.cpu().regs.gpr[4] = 2;
    f.call(at::fn_802F36B8);
    std::vector<u32> made;
    for (const auto& call : f.calls()) made.push_back(call.target);
    EXPECT_EQ(made, c.calls);
    if (c.calls.size() > 1) {
      EXPECT_EQ(f.calls()[0].arg(3), 0x80730000u);
      EXPECT_EQ(f.calls()[1].arg(3), g);
      // The draw call gets 7 as its second argument, not the 2 that the callback received.
      EXPECT_EQ(f.calls()[1].arg(4), 7u);
    }
  }
}

TEST_F(HudRoot, HideShowAndFreeCallThePartsInOrder) {
  f.call(at::ifAll_802F3394);
  EXPECT_EQ(parts(),
            "ifStatus_802F6898 ifTime_HideTimers un_802FD450 ifMagnify_802FC8E8 un_802FD668 un_802FD910 "
            "un_802FF570 ");
  EXPECT_EQ(sites(at::ifAll_802F3394), iota(0, 7));
  // Needed before the site check below: calls from ifAll_802F3394 would otherwise still be in the
  // log.
  f.clear_calls();
  f.call(at::ifAll_802F33CC);
  EXPECT_EQ(parts(),
            "ifStatus_802F68F0 ifTime_ShowTimers un_802FD45C ifMagnify_802FC940 un_802FD674 un_802FD91C "
            "un_802FF620 ");
  EXPECT_EQ(sites(at::ifAll_802F33CC), iota(0, 7));

  const std::string head =
      "un_802FE390 ifStock_802FB390 ifStock_802FB41C ifStock_802FB484 ifMagnify_802FC750 if_802F7E7C "
      "ifTime_FreeTimers ifStatus_802F6804 ifStatus_802F7220 ";
  const std::string tail = "un_802FD468 un_802FD90C un_802FE390 un_802FF190 un_802FF4FC ";
  struct Case {
    u32 camera, light;
    std::string frees;
  };
  // Camera and light are each freed only if present, independently of each other, and the parts
  // around them are called in every case.
  const Case cases[] = {
      {0x80812300, 0x80812400, "free(80812300) free(80812400) "},
      {0, 0x80812400, "free(80812400) "},
      {0x80812300, 0, "free(80812300) "},
      {0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frees);
    f.clear_calls();
    f.set_u32(kRoot + 0, c.camera);
    f.set_u32(kRoot + 4, c.light);
    f.set_u32(kArchive, 0x80999990);
    f.call(at::ifAll_802F3A64);
    EXPECT_EQ(parts(), head + c.frees + tail);
    // A skipped free leaves a gap in the site numbers and does not shift the later ones: without a
    // camera the list runs from 8 straight to 10.
    std::vector<u32> want = iota(0, 9);
    if (c.camera != 0) want.push_back(9);
    if (c.light != 0) want.push_back(10);
    for (u32 k = 11; k < 16; ++k) want.push_back(k);
    EXPECT_EQ(sites(at::ifAll_802F3A64), want);
    // the freed GObjs and the archive stay where they were
    EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0), c.camera);
    EXPECT_EQ(rt::read32(f.cpu(), kRoot + 4), c.light);
    EXPECT_EQ(rt::read32(f.cpu(), kArchive), 0x80999990u);
  }
}

TEST_F(HudRoot, CreationBuildsCameraLightAndPartsInOrder) {
  const u32 archive = 0x80900000, scene = 0x80910000;
  // Starts as hidden, so the check for 0 below shows that creation itself clears the flag.
  f.set_u8(kHidden, 1);
  // Different kinds for camera and light, so the two attach calls cannot be confused.
  f.set_u8(at::TUL_GObj_CameraKind, 0x2B);
  f.set_u8(at::TUL_GObj_LightKind, 0x1D);
  // The archive is delivered through the word at kArchive. The odd return value catches code that
  // would use r3 in its place when loading the sections.
  f.stub(at::lbArchive_80016F80, [&](rt::Cpu& cpu) {
    rt::write32(cpu, kArchive, archive);
    cpu.regs.gpr[3] = 0x5555;
  });
  // The section load writes the scene pointer to the address it is given, as the caller then reads
  // it from its own frame.
  f.stub(at::lbArchive_LoadSections, [&](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], scene); });
  // the scene: models[0] -> set -> joint descriptor, cameras[0], lights[0] -> light set -> descriptor
  f.set_u32(scene + 0x0, scene + 0x40);
  f.set_u32(scene + 0x40, scene + 0x50);
  f.set_u32(scene + 0x50, 0x80920000);
  f.set_u32(scene + 0x4, scene + 0x60);
  f.set_u32(scene + 0x60, 0x80930000);
  f.set_u32(scene + 0x8, scene + 0x70);
  f.set_u32(scene + 0x70, scene + 0x80);
  f.set_u32(scene + 0x80, 0x80940000);
  // One load too many on the light chain would hand 0x80950000 to TUL_LObjLoadDesc and fail the
  // check further down.
  f.set_u32(0x80940000, 0x80950000);  // a deeper word the descriptor is not
  const auto log = f.call(at::ifAll_802F390C);

  EXPECT_EQ(rt::read8(f.cpu(), kHidden), 0u);
  const auto open = f.calls_to(at::lbArchive_80016F80);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].arg(3), kArchive);
  EXPECT_EQ(open[0].arg(4), 0x804D5780u);
  const auto sections = f.calls_to(at::lbArchive_LoadSections);
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].arg(3), archive);
  EXPECT_GT(sections[0].arg(4), sections[0].sp);  // a local word of the frame
  EXPECT_LT(sections[0].arg(4), testing::kStackTop);
  EXPECT_EQ(sections[0].arg(5), 0x803F94D0u);
  EXPECT_EQ(sections[0].arg(6), 0u);
  // scene + 0x0 leads over scene + 0x40 and scene + 0x50 to this descriptor, so the layout
  // function received the first word of the scene.
  EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint).at(0).arg(3), 0x80920000u);  // the layout was measured

  // GObjs: the layout's temporary one, then the camera, then the light
  const u32 camera = 0x80800100, light = 0x80800200;
  const auto creates = f.calls_to(at::GObj_Create);
  ASSERT_EQ(creates.size(), 3u);
  EXPECT_EQ(std::vector<u32>({creates[1].arg(3), creates[1].arg(4), creates[1].arg(5)}), std::vector<u32>({19, 20, 0}));
  EXPECT_EQ(std::vector<u32>({creates[2].arg(3), creates[2].arg(4), creates[2].arg(5)}), std::vector<u32>({14, 3, 0}));
  // The camera chain is one load shorter than the light's: scene + 0x4 leads to scene + 0x60,
  // which holds the descriptor itself.
  EXPECT_EQ(f.calls_to(at::lb_80013B14).at(0).arg(3), 0x80930000u);
  EXPECT_EQ(f.calls_to(at::TUL_LObjLoadDesc).at(0).arg(3), 0x80940000u);
  const auto attach = f.calls_to(at::TUL_GObjObject_80390A70);
  ASSERT_EQ(attach.size(), 2u);
  EXPECT_EQ(std::vector<u32>({attach[0].arg(3), attach[0].arg(4), attach[0].arg(5)}),
            std::vector<u32>({camera, 0x2B, 0x80730000}));
  EXPECT_EQ(std::vector<u32>({attach[1].arg(3), attach[1].arg(4), attach[1].arg(5)}),
            std::vector<u32>({light, 0x1D, 0x80740000}));
  const auto link_max = f.calls_to(at::GObj_SetupGXLinkMax);
  ASSERT_EQ(link_max.size(), 1u);
  // The camera object is linked with fn_802F36B8, the callback that checks the hidden flag.
  EXPECT_EQ(std::vector<u32>({link_max[0].arg(3), link_max[0].arg(4), link_max[0].arg(5)}),
            std::vector<u32>({camera, at::fn_802F36B8, 8}));
  const auto link = f.calls_to(at::GObj_SetupGXLink);
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ(std::vector<u32>({link[0].arg(3), link[0].arg(4), link[0].arg(5), link[0].arg(6)}),
            std::vector<u32>({light, at::TUL_GObj_LObjCallback, 10, 0}));
  EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0), camera);
  EXPECT_EQ(rt::read32(f.cpu(), kRoot + 4), light);
  // 0xD00 = 0x100 + 0x400 + 0x800 sets bits 8, 10 and 11; the light above is linked with 10.
  EXPECT_EQ(rt::read64(f.cpu(), camera + 0x20), 0xD00u);
  // the mask's low word first, then its high word
  const auto texts = testing::store_texts(log);
  // Gives the position of a store in the log, or texts.size() if it is absent. The first
  // comparison alone would pass with the second store missing, so the last check makes sure it is
  // there.
  auto at_text = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
  EXPECT_LT(at_text("80800124: 00000D00"), at_text("80800120: 00000000"));
  EXPECT_LT(at_text("80800120: 00000000"), long(texts.size()));

  // The first free is the layout's temporary object, released before the camera and the light are
  // created.
  EXPECT_EQ(parts(),
            "free(80800000) ifStatus_802F7134 ifStatus_802F66A4 ifStock_802FAEC4 ifTime_Reset if_802F7E24 "
            "ifMagnify_802FC870 un_802FE260 un_802FD704 un_802FD4C8 un_802FF1B4 un_802FF498 ");
  std::vector<u32> want_sites = iota(0, 22);
  want_sites.erase(want_sites.begin() + 2);  // the layout's port is no stand-in
  EXPECT_EQ(sites(at::ifAll_802F390C), want_sites);
  // the parts come after the light is set up
  EXPECT_EQ(f.calls().back().target, 0x802FF498u);
}

}  // namespace
}  // namespace korv::game::hud_root_test
