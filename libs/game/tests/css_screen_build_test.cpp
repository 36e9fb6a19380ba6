// The character select screen's construction on the port fixture, every
// callee a stand-in: the screen globals and the player-entry reset per mode,
// the opening sound, the icon trade and unlock states, the partner's random
// fighter (and the stop when no icon can be chosen), the cursor and token
// records, the name panels' list length and new name, the one-slot dispatch
// through the mode table, the player entries left for the next scene, the
// result and the registers kept across the call, and the asserts on a missing
// first light or traded icon joint.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::css_screen_build {
namespace {

namespace at {
constexpr u32 build = 0x802640A0;
// Callees of the construction. A new one has to be added to kCallees as well, since stubbing and
// planting go through that list.
constexpr u32 GObj_Create = 0x803901F0, GObj_InitUserData = 0x80390B68, GObj_SetupGXLink = 0x8039069C,
              GObj_SetupGXLinkMax = 0x8039075C, GetNameText = 0x8023754C, CObjLoadDesc = 0x8036A590,
              FogLoadDesc = 0x8037DC38, ForeachAnim = 0x80364C08, GObjGXLink = 0x803909D8, GObjObject = 0x80390A70,
              SetupProc = 0x8038FD54, AddAnimAll = 0x8036FB5C, AnimAll = 0x80370928, ClearFlags = 0x80371F00,
              LoadJoint = 0x80370E44, ReqAnimAll = 0x8036F8BC, SetFlags = 0x80371D00, SetFlagsAll = 0x80371D9C,
              MtxDirty = 0x803732E8, LObjLoadDesc = 0x803672DC, MemAlloc = 0x8037F1E4, Randi = 0x80380580,
              Sis5ACC = 0x803A5ACC, Sis611C = 0x803A611C, Sis6368 = 0x803A6368, Sis6754 = 0x803A6754,
              Sis6B98 = 0x803A6B98, Sis70A0 = 0x803A70A0, Sis74F0 = 0x803A74F0, assert_ = 0x80388220,
              rules_music = 0x8015ECB0, GetGameRules = 0x8015CC34, saved_setting = 0x801685D4, NumCostumes = 0x80169238,
              IsCKindUnlocked = 0x80164840, sound = 0x800237A8, music = 0x80023F28, IsJP = 0x8000AE58,
              world_pos = 0x8000B1CC, find_joint = 0x80011E24, rules_line = 0x8025BD30, record_panel = 0x8025C020,
              count_display = 0x8025D1C4, mode_title = 0x8025EE8C, IsUS = 0x8000AE90;
}  // namespace at

// The order matters: site() works out a return address from a callee's position in this list, so
// its order has to match the one in which the calls are planted. Adding to the end leaves the
// earlier addresses as they are.
const std::vector<u32> kCallees = {at::GObj_Create,
                                   at::GObj_InitUserData,
                                   at::GObj_SetupGXLink,
                                   at::GObj_SetupGXLinkMax,
                                   at::GetNameText,
                                   at::CObjLoadDesc,
                                   at::FogLoadDesc,
                                   at::ForeachAnim,
                                   at::GObjGXLink,
                                   at::GObjObject,
                                   at::SetupProc,
                                   at::AddAnimAll,
                                   at::AnimAll,
                                   at::ClearFlags,
                                   at::LoadJoint,
                                   at::ReqAnimAll,
                                   at::SetFlags,
                                   at::SetFlagsAll,
                                   at::MtxDirty,
                                   at::LObjLoadDesc,
                                   at::MemAlloc,
                                   at::Randi,
                                   at::Sis5ACC,
                                   at::Sis611C,
                                   at::Sis6368,
                                   at::Sis6754,
                                   at::Sis6B98,
                                   at::Sis70A0,
                                   at::Sis74F0,
                                   at::assert_,
                                   at::rules_music,
                                   at::GetGameRules,
                                   at::saved_setting,
                                   at::NumCostumes,
                                   at::IsCKindUnlocked,
                                   at::sound,
                                   at::music,
                                   at::IsJP,
                                   at::world_pos,
                                   at::find_joint,
                                   at::rules_line,
                                   at::record_panel,
                                   at::count_display,
                                   at::mode_title,
                                   at::IsUS};
// Number of call words planted per callee. It limits the k that site() can take, since k = 40
// would already name the next callee's first word.
constexpr u32 kCopies = 40;

constexpr u32 kBlock = 0x803F0A48;
// These tables lie back to back. The 26 icons of 28 bytes end at 0x803F0DFC, where the port states
// start, and the 13 words of the mode table end at 0x803F10D4, where the icon table starts. An
// index one too high therefore reads or changes the next table without a fault.
constexpr u32 kIcons = 0x803F0B24, kPortState = 0x803F0DFC, kIconTable = 0x803F10D4, kModeTable = 0x803F10A0;
constexpr u32 kRecord = 0x80480000, kCounts = 0x80481000, kRules = 0x80482000, kDesc = 0x80483000, kModels = 0x80484000;
constexpr u32 kJoints = 0x80900000;   // joint of index i at kJoints + 0x100 i
constexpr u32 kOutside = 0x80005000;  // a mode table target outside the function
// Blocks inside the construction that the jump tables may name. SetUp fills the icon table with
// kOrdinary and the mode table with kFiveLines, and single tests swap entries.
constexpr u32 kOrdinary = 0x802648D0, kHiddenWhileLocked = 0x80264868, kFiveLines = 0x802655B4;

namespace g {
constexpr u32 record = 0x804D6CB0, data_table = 0x804D6CB4, models = 0x804D6CD8, camera = 0x804D6CB8,
              menu_gobj = 0x804D6CBC, root = 0x804D6CC0, texts = 0x804D6CDC, human = 0x804D6CF0, partner = 0x804D6CF1,
              countdown = 0x804D6CF2, armed = 0x804D6CF3, entry_flag = 0x804D6CF4, slots = 0x804D6CF5,
              leave = 0x804D6CF6, banner = 0x804D6CF7, name_count = 0x804D6CF8, name_port = 0x804D6CF9,
              cursors = 0x804A0BC0, tokens = 0x804A0BD0;
}

u32 entry(u32 i) { return kRecord + 0x70 + 36 * i; }
u32 icon(u32 k) { return kIcons + 28 * k; }
u32 port_state(u32 p) { return kPortState + 36 * p; }
u32 joint(u32 index) { return kJoints + 0x100 * index; }

// Holds what the stubs answer. The lambdas read these members at call time, so a test can change
// unlocked, names or draws between two builds without stubbing again.
struct CssScreenBuild : ::testing::Test {
  testing::PortFixture f;
  u32 next = 0x81000000;
  std::array<bool, 256> unlocked{};
  u32 names = 0;
  std::vector<u32> draws;  // answers of TUL_Randi in turn, then 0
  size_t drawn = 0;
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    stub_and_plant_copies(f, at::build, kCallees, kCopies);
    // By default a callee answers with an unused address, so created objects are non-null and
    // distinct. The stubs further down replace this for callees whose answer or output matters,
    // which is why this loop has to come first.
    for (u32 c : kCallees) f.stub(c, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = fresh(); });
    f.stub(kOutside);
    // The callee returns its result through the pointer in r4. The address encodes the index asked
    // for, so index 102 gives 0x80906600 and a test can find a joint without following the calls.
    f.stub(at::find_joint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], joint(c.regs.gpr[5] & 0xFF)); });
    f.stub(at::world_pos, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(11.0f));
      rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(22.0f));
      rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(33.0f));
    });
    f.stub(at::IsCKindUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = unlocked[c.regs.gpr[3] & 0xFF] ? 1 : 0; });
    // The answer carries the name's index in its low bits, so a text argument of 0x81F00002 later
    // identifies name 2.
    f.stub(at::GetNameText,
           [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < names ? 0x81F00000 + c.regs.gpr[3] : 0; });
    f.stub(at::Randi, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn < draws.size() ? draws[drawn++] : 0; });
    // The value is above one byte on purpose: the construction uses the low byte, so the costume
    // draw must be asked for 4.
    f.stub(at::NumCostumes, [](rt::Cpu& c) { c.regs.gpr[3] = 0x104; });
    f.stub(at::GetGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    f.stub(at::saved_setting, [](rt::Cpu& c) { c.regs.gpr[3] = 3; });
    f.stub(at::rules_music, [](rt::Cpu& c) { c.regs.gpr[3] = 0x55; });
    f.stub(at::music, [](rt::Cpu& c) { c.regs.gpr[3] = 0xABCD0001; });
    f.stub(at::IsJP, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(at::IsUS, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });

    f.set_u32(g::record, kRecord);
    f.set_u32(kRecord + 4, kCounts);
    f.set_u32(g::data_table, kDesc);
    f.set_u32(g::models, kModels);
    for (u32 w = 0; w < 4; ++w) f.set_u32(kDesc + 4 * w, 0x80485000 + 0x100 * w);
    for (u32 w = 0; w < 36; ++w) f.set_u32(kModels + 4 * w, 0x80486000 + 0x10 * w);
    // The word for mode m lies 8 * m bytes into the table and holds 0x1000 + m, so the sound
    // played names the mode it was looked up for.
    for (u32 m = 0; m < 24; ++m) f.set_u32(kBlock + 32 + 8 * m, 0x1000 + m);  // opening sounds
    for (u32 k = 0; k < 26; ++k) {
      // Kind and icon index are the same number here, which lets the tests use one for the other.
      // The joint bytes 100 + k and 150 + k show whether the four-slot or the one-slot joint was
      // used.
      f.set_u8(icon(k) + 1, k);        // icon k carries kind k
      f.set_u8(icon(k) + 4, 100 + k);  // four-slot joint
      f.set_u8(icon(k) + 5, 150 + k);  // one-slot joint
      f.set_f32(icon(k) + 12, 100.0f + k);
      f.set_f32(icon(k) + 20, 200.0f + k);
      // Bytes +2 and +3 start at a value the construction does not store, so an icon that was not
      // walked still shows 0x77.
      f.set_u8(icon(k) + 2, 0x77);
      f.set_u8(icon(k) + 3, 0x77);
    }
    for (u32 k = 0; k < 25; ++k) f.set_u32(kIconTable + 4 * k, kOrdinary);
    for (u32 m = 0; m < 13; ++m) f.set_u32(kModeTable + 4 * m, kFiveLines);
    // Constants the construction reads. Nearly every one has a value of its own, so a result such
    // as 7.5 or -2.5 shows which constant it came from.
    const std::pair<u32, f32> singles[] = {
        {0x804DC598, 7.5f},  {0x804DC59C, 9.25f},  {0x804DC4A8, -1.5f}, {0x804DC4AC, -2.5f},   {0x804DC434, -3.5f},
        {0x804DC5A0, -4.5f}, {0x804DC478, 13.75f}, {0x804DC454, 21.5f}, {0x804DC47C, -8.125f}, {0x804DC464, 3.375f},
        {0x804DC468, -3.0f}, {0x804DC43C, 0.5f},   {0x804DC3E4, 0.0f}};
    for (const auto& [addr, v] : singles) f.set_f32(addr, v);
    f.set_f64(0x804DC3E8, std::bit_cast<f64>(u64(0x4330000080000000)));
    f.set_f64(0x804DC578, 4.0);
    f.set_f64(0x804DC5A8, 6.0);
    for (u32 i = 0; i < 4; ++i) {
      f.set_u8(entry(i) + 0, 20 + i);
      f.set_u8(entry(i) + 1, 0);
      // The entry reset replaces this with 9, so 0x44 afterwards means that the entry was not
      // reset.
      f.set_u8(entry(i) + 8, 0x44);
      f.set_u8(entry(i) + 10, 120);
      f.set_u8(entry(i) + 15, 2);
      f.set_u8(port_state(i) + 7, 60 + i);
      f.set_u8(port_state(i) + 8, 70 + i);
    }
    for (u32 k = 0; k < 26; ++k) unlocked[k] = true;
    // 0xFF means that no entry is waiting for a new name; another port here makes the construction
    // assign one.
    f.set_u8(g::name_port, 0xFF);
    f.set_u8(g::name_count, 1);
  }
  // Addresses rise by 0x200 and are not given out twice, not even over several builds, so
  // comparing two of them tells which object was made first.
  u32 fresh() {
    const u32 a = next;
    next += 0x200;
    return a;
  }
  // Clears the recorded calls just before the run, so the checks that follow see this build alone.
  void build(u8 mode, u8 human = 0) {
    f.set_u8(kRecord + 2, mode);
    f.set_u8(g::human, human);
    f.clear_calls();
    f.call(at::build);
  }
  u8 rd8(u32 a) { return rt::read8(f.cpu(), a); }
  u32 rd32(u32 a) { return rt::read32(f.cpu(), a); }
  f32 rdf(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  // Selects allocations by size, which is how the tests tell the records apart: 20 bytes for a
  // cursor, 24 for a token and 28 for a name panel.
  std::vector<testing::StubCall> allocs(u32 size) const {
    std::vector<testing::StubCall> out;
    for (const auto& c : f.calls_to(at::MemAlloc))
      if (c.arg(3) == size) out.push_back(c);
    return out;
  }
  u32 site(u32 callee, u32 k) const {
    u32 i = 0;
    while (kCallees[i] != callee) ++i;
    // Each callee owns kCopies words in a row and a call returns to the word after its own. The
    // opening sound is at position 35, so its copy 1 returns to build + 4 * (35 * 40 + 1 + 1) =
    // 0x80265688.
    return at::build + 4 * (i * kCopies + k + 1);
  }
};

TEST_F(CssScreenBuild, ScreenGlobalsAndPlayerEntriesPerMode) {
  struct Case {
    u8 mode, human, flag;
    u8 slots, entries, human_after, partner;
  };
  // Modes 11 to 24 in this list have one slot. A negative human port becomes 0 there but is kept
  // with four slots. The partner is 1 when the resulting human port is 0, otherwise 0. Mode 23 has
  // one slot but two entries.
  const Case cases[] = {
      {0, 2, 1, 4, 4, 2, 0},     {5, 0xFF, 1, 4, 4, 0xFF, 0},  // four slots: a negative human port stays
      {11, 0xFF, 1, 1, 1, 0, 1}, {23, 0, 1, 1, 2, 0, 1},      {23, 2, 1, 1, 2, 2, 0},
      {24, 3, 0, 1, 1, 3, 0},    {10, 0, 0, 4, 4, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " human " << int(c.human));
    for (u32 w = 0; w < 4; ++w) f.set_u32(g::texts + 4 * w, 0x12345678);
    f.set_u8(g::countdown, 3);
    f.set_u8(g::armed, 0x0F);
    f.set_u8(g::leave, 2);
    f.set_u8(g::banner, 9);
    f.set_u8(g::entry_flag, c.flag);
    for (u32 i = 0; i < 4; ++i) f.set_u8(entry(i) + 8, 0x44);
    build(c.mode, c.human);
    EXPECT_EQ(rd8(g::slots), c.slots);
    EXPECT_EQ(rd8(g::human), c.human_after);
    EXPECT_EQ(rd8(g::partner), c.partner);
    EXPECT_EQ(rd8(g::countdown), 30);
    EXPECT_EQ(rd8(g::armed), 0);
    EXPECT_EQ(rd8(g::leave), 0);
    EXPECT_EQ(rd8(g::banner), 0);
    EXPECT_EQ(rd8(g::entry_flag), 0);
    // the one-slot mode branches make the mode texts again
    const bool mode_branch = c.mode >= 11 && c.mode <= 23;
    for (u32 w = 0; w < 4 && !mode_branch; ++w) EXPECT_EQ(rd32(g::texts + 4 * w), 0u) << w;
    // the entry reset: byte +8 of the entries the screen sets up, only when asked
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rd8(entry(i) + 8), c.flag && i < c.entries ? 9 : 0x44) << i;
    // one cursor per slot, one token and one name panel per entry
    EXPECT_EQ(allocs(20).size(), c.slots);
    // The counts part ways in mode 23, where one cursor moves two tokens and two name panels are
    // made.
    EXPECT_EQ(allocs(24).size(), c.entries);
    EXPECT_EQ(allocs(28).size(), c.entries);
    EXPECT_EQ(rd32(g::menu_gobj) != 0, true);
    EXPECT_TRUE(f.calls_to(at::assert_).empty());
  }
}

TEST_F(CssScreenBuild, ANullFirstLightAssertsBeforeTheLightsAreChained) {
  u32 loads = 0;
  // The first load answers null and later ones are normal, so the null check on the first light is
  // the one that fires.
  f.stub(at::LObjLoadDesc, [this, &loads](rt::Cpu& c) { c.regs.gpr[3] = loads++ == 0 ? 0 : fresh(); });
  // The throw ends the construction at the assert. The default stub would return, and the run
  // would go on with the null light.
  f.stub(at::assert_, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  f.set_u8(kRecord + 2, 0);
  f.clear_calls();
  // Chaining the second light into a null first one would stop on an unmapped
  // store instead of the assert.
  EXPECT_THROW(f.call(at::build), std::runtime_error);
  const auto& calls = f.calls();
  ASSERT_GE(calls.size(), 3u);
  // Both lights are loaded before the check, so the last three calls are load, load, assert. The
  // descriptor words are 0x100 apart because SetUp numbers them that way.
  EXPECT_EQ(calls[calls.size() - 3].target, at::LObjLoadDesc);
  EXPECT_EQ(calls[calls.size() - 3].arg(3), 0x80485100u);  // descriptor word +4
  EXPECT_EQ(calls[calls.size() - 2].target, at::LObjLoadDesc);
  EXPECT_EQ(calls[calls.size() - 2].arg(3), 0x80485200u);  // descriptor word +8
  const auto& assert_call = calls.back();
  EXPECT_EQ(assert_call.target, at::assert_);
  EXPECT_EQ((std::vector<u32>{assert_call.arg(3), assert_call.arg(4), assert_call.arg(5)}),
            (std::vector<u32>{0x804D512C, 310, 0x804D5134}));
}

TEST_F(CssScreenBuild, AMissingTradedIconJointAssertsAtItsTranslateStep) {
  for (const bool kind7 : {true, false}) {
    SCOPED_TRACE(kind7);
    unlocked.fill(true);
    unlocked[7] = kind7;
    // Icon 19's joint is missing: the first trade with kind 7 unlocked, the
    // second without.
    f.stub(at::find_joint, [](rt::Cpu& c) {
      const u32 index = c.regs.gpr[5] & 0xFF;
      // Index 119 is icon 19's four-slot joint, 100 + 19. Writing 0 through the pointer is how the
      // callee reports a joint it did not find.
      rt::write32(c, c.regs.gpr[4], index == 119 ? 0 : joint(index));
    });
    f.stub(at::assert_, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    // The marker shows whether icon 2 was placed before the assert stopped the run.
    f.set_f32(joint(102) + 0x3C, -1.0f);
    f.set_u8(kRecord + 2, 0);
    f.clear_calls();
    EXPECT_THROW(f.call(at::build), std::runtime_error);
    const auto& last = f.calls().back();
    EXPECT_EQ(last.target, at::assert_);
    // The arguments are the same in both rounds, so they do not tell which placement failed; the
    // check on icon 2 below does.
    EXPECT_EQ((std::vector<u32>{last.arg(3), last.arg(4), last.arg(5)}),
              (std::vector<u32>{0x804D511C, 947, 0x804D5124}));
    EXPECT_EQ(f.calls_to(at::assert_).size(), 1u);
    // Without kind 7 icon 2 is placed first and keeps what it was given.
    EXPECT_EQ(rdf(joint(102) + 0x3C), kind7 ? -1.0f : 7.5f);
  }
}

TEST_F(CssScreenBuild, OpeningSoundByModeOrByTheVersusRules) {
  struct Case {
    u8 mode, rule;
    u32 sound, site;  // 0 for no sound
  };
  // Mode 0 picks the sound by the rule byte: rules 0 to 3 give 30005, 30008, 30007 and 30006, and
  // a higher value plays nothing. Other modes ignore the rule and use the table, so mode 23 plays
  // 0x1000 + 23 = 0x1017.
  const Case cases[] = {{0, 0, 30005, 1}, {0, 1, 30008, 1},  {0, 2, 30007, 1},   {0, 3, 30006, 1}, {0, 4, 0, 0},
                        {0, 200, 0, 0},   {5, 0, 0x1005, 0}, {23, 7, 0x1017, 0}, {1, 9, 0x1001, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " rule " << int(c.rule));
    f.set_u8(kRules + 2, c.rule);
    build(c.mode);
    const auto s = f.calls_to(at::sound);
    if (c.sound == 0) {
      EXPECT_TRUE(s.empty());
      continue;
    }
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].arg(3), c.sound);
    EXPECT_EQ(s[0].arg(4), 127u);
    EXPECT_EQ(s[0].arg(5), 64u);
    EXPECT_EQ(s[0].lr, site(at::sound, c.site));
    // The sound comes before any object is created. In mode 0 the rules have to be fetched first,
    // since the choice depends on them.
    EXPECT_EQ(f.calls()[0].target, c.mode == 0 ? at::GetGameRules : at::sound);
  }
}

TEST_F(CssScreenBuild, IconsTradePlacesAndRecordTheirUnlockStates) {
  for (const bool kind7 : {true, false}) {
    SCOPED_TRACE(kind7);
    unlocked.fill(true);
    unlocked[7] = kind7;
    unlocked[4] = false;  // ordinary handling, locked: the locked look
    unlocked[5] = false;  // hidden while locked
    // Icon 5 is hidden while locked and is locked; icon 6 has the same handling but is unlocked.
    // Together they cover both outcomes of that block.
    f.set_u32(kIconTable + 4 * 5, kHiddenWhileLocked);
    f.set_u32(kIconTable + 4 * 6, kHiddenWhileLocked);
    f.set_u32(joint(106) + 0x0C, 0x80955000);  // icon 6's parent
    build(0);
    // Kind 7 decides which of icons 2 and 19 gets the first position and which gets the second.
    // The checks below follow the same pair of constants to the joint and to the icon's own
    // coordinates.
    const u32 placed = kind7 ? 19 : 2, other = kind7 ? 2 : 19;
    EXPECT_EQ(rdf(joint(100 + placed) + 0x3C), 7.5f);
    EXPECT_EQ(rdf(icon(placed) + 20), -1.5f);
    EXPECT_EQ(rdf(icon(placed) + 24), -2.5f);
    EXPECT_EQ(rdf(joint(100 + other) + 0x3C), 9.25f);
    EXPECT_EQ(rdf(icon(other) + 20), -3.5f);
    EXPECT_EQ(rdf(icon(other) + 24), -4.5f);
    for (u32 k = 0; k < 25; ++k) {
      // Byte +2 records the unlock state as 2 or 0, not as 1 or 0. Kind 7 itself reads 0 in the
      // second round.
      EXPECT_EQ(rd8(icon(k) + 2), unlocked[k] ? 2 : 0) << k;
      EXPECT_EQ(rd8(icon(k) + 3), 0) << k;
    }
    EXPECT_EQ(rd8(icon(25) + 2), 0x77);  // the no-icon entry is not walked
    const auto hidden = f.calls_to(at::SetFlags);
    bool icon5_hidden = false;
    for (const auto& c : hidden) icon5_hidden |= c.arg(3) == joint(105) && c.arg(4) == 0x10;
    EXPECT_TRUE(icon5_hidden);
    bool locked_look = false, parent_frame = false;
    for (const auto& c : f.calls_to(at::ForeachAnim)) {
      // The frame tells the two looks apart: 6.0 goes to a locked ordinary icon's own joint and
      // 4.0 to the parent of an icon with the hidden-while-locked handling.
      locked_look |= c.arg(3) == joint(104) && c.farg(1) == 6.0 && c.arg(5) == 0xFFFF && c.float_args();
      parent_frame |= c.arg(3) == 0x80955000 && c.farg(1) == 4.0 && c.arg(5) == 0xFFFF;
      EXPECT_FALSE(c.arg(3) == joint(105) || c.arg(3) == joint(106))
          << "hidden-while-locked icons animate their parent";
    }
    EXPECT_TRUE(locked_look);
    EXPECT_TRUE(parent_frame);
    EXPECT_TRUE(f.calls_to(at::assert_).empty());
  }
}

TEST_F(CssScreenBuild, CursorsAndTokensAsCreated) {
  // Entries 1 and 2 are computer slots without a usable kind, one locked and one out of range.
  // Both end as type 3, kind 26 and icon 25, the no-icon entry. Entry 3 keeps its type 2 and its
  // kind.
  unlocked[21] = false;       // entry 1's kind locked
  f.set_u8(entry(1) + 1, 1);  // a computer slot: out of play then
  f.set_u8(entry(2) + 0, 0x85);
  f.set_u8(entry(2) + 1, 1);
  f.set_u8(entry(3) + 1, 2);
  build(0);
  const auto cursors = allocs(20);
  ASSERT_EQ(cursors.size(), 4u);
  std::vector<u32> ports;
  for (u32 p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    const u32 c = rd32(g::cursors + 4 * p);
    EXPECT_EQ(rd8(c + 4), p);
    ports.push_back(c);
    EXPECT_EQ(rd8(c + 5), 2);
    EXPECT_EQ(rd8(c + 6), 0);
    EXPECT_EQ(rd8(c + 7), 0);
    EXPECT_EQ(rt::read16(f.cpu(), c + 8), 0);
    EXPECT_EQ(rt::read16(f.cpu(), c + 10), 0);
    // The expected x is computed with a single rounding, as a fused multiply-add does it: port 2
    // gives 13.75 * 2 - 21.5 = 6.
    EXPECT_EQ(rdf(c + 12), std::fma(13.75f, f32(p), -21.5f));
    EXPECT_EQ(rdf(c + 16), -8.125f);
    EXPECT_NE(rd32(c + 0), 0u);
  }
  // made from port 3 down to 0
  EXPECT_GT(ports[0], ports[3]);
  const u8 want_icon[] = {20, 25, 25, 23};
  const u8 want_kind[] = {20, 26, 26, 23};
  const u8 want_type[] = {0, 3, 3, 2};
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const u32 t = rd32(g::tokens + 4 * i);
    EXPECT_EQ(rd8(t + 4), i);
    EXPECT_EQ(rd8(t + 5), 0);
    EXPECT_EQ(rd8(t + 6), 255);
    EXPECT_EQ(rd8(t + 7), 0);
    const u32 k = want_icon[i];
    EXPECT_EQ(rd8(port_state(i) + 14), k);
    // A token starts at its icon's coordinates plus an offset. Entry 0 on icon 20 gets x = 3.375 +
    // 120 = 123.375 and y = -3 + 220 = 217, and the same pair is stored again at +16 and +20.
    EXPECT_EQ(rdf(t + 8), 3.375f + (100.0f + k));
    EXPECT_EQ(rdf(t + 12), -3.0f + (200.0f + k));
    EXPECT_EQ(rd32(t + 16), rd32(t + 8));
    EXPECT_EQ(rd32(t + 20), rd32(t + 12));
    EXPECT_EQ(rd8(entry(i) + 0), want_kind[i]);
    EXPECT_EQ(rd8(entry(i) + 1), want_type[i]);
  }
  // the kind 0x85 is never compared as 133 against an icon
  for (const auto& c : f.calls_to(at::IsCKindUnlocked)) EXPECT_NE(c.arg(3), 0x85u);
}

TEST_F(CssScreenBuild, PartnerGetsARandomChoosableFighter) {
  // mode 23, human port 0: the partner is entry 1
  f.set_u8(entry(1) + 0, 30);
  unlocked.fill(false);
  unlocked[9] = true;
  unlocked[20] = true;  // the human's kind
  // Icons 3 and 14 are locked, so they are drawn and rejected. Icon 9 is accepted, and the fourth
  // answer, 2, becomes the costume.
  draws = {3, 14, 9, 2};
  build(23, 0);
  const auto r = f.calls_to(at::Randi);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].arg(3), 25u);
  EXPECT_EQ(r[1].arg(3), 25u);
  EXPECT_EQ(r[2].arg(3), 25u);
  EXPECT_EQ(r[3].arg(3), 4u);  // costumes of kind 9, low byte
  EXPECT_EQ(rd8(entry(1) + 0), 9);
  EXPECT_EQ(rd8(entry(1) + 3), 2);
  EXPECT_EQ(f.calls_to(at::NumCostumes)[0].arg(3), 9u);
  // two tokens for one cursor: the human's and the partner's fighters
  EXPECT_EQ(rd8(rd32(g::tokens) + 4), 0);
  EXPECT_EQ(rd8(rd32(g::tokens + 4) + 4), 1);
  EXPECT_EQ(rd8(port_state(0) + 14), 20);
  EXPECT_EQ(rd8(port_state(1) + 14), 9);

  // an unlocked kind below 26 is kept and nothing is drawn
  draws.clear();
  // Rewinding matters as well as clearing, because the position in draws carries over between
  // builds.
  drawn = 0;
  unlocked[12] = true;
  f.set_u8(entry(1) + 0, 12);
  build(23, 0);
  EXPECT_TRUE(f.calls_to(at::Randi).empty());
  EXPECT_EQ(rd8(entry(1) + 0), 12);

  // a kind byte of 0x80 or more is asked about as the unsigned byte
  f.set_u8(entry(1) + 0, 0x90);
  // Read as signed, 0x90 is below 26, so the kind passes the range test and the unlock answer
  // decides. The lookup gets 0x90 without sign extension.
  unlocked[0x90] = true;
  build(23, 0);
  EXPECT_TRUE(f.calls_to(at::Randi).empty());
  bool asked = false;
  for (const auto& c : f.calls_to(at::IsCKindUnlocked)) asked |= c.arg(3) == 0x90u;
  EXPECT_TRUE(asked);
}

TEST_F(CssScreenBuild, PartnerDrawStopsWhenNoIconCanBeChosen) {
  // With no kind unlocked a redraw could not end, since the stub answers 0 once draws is used up
  // and icon 0 is locked. The port therefore stops with a message instead of drawing.
  unlocked.fill(false);
  f.set_u8(entry(1) + 0, 30);
  f.set_u8(kRecord + 2, 23);
  f.set_u8(g::human, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(at::build); }),
            "mnCharSel_802640A0: no character icon can be chosen for the partner");
}

TEST_F(CssScreenBuild, NamePanelsCountNamesAndTakeTheNewName) {
  struct Case {
    u32 names;
    u8 length;
    bool more_shown;
  };
  const Case cases[] = {{0, 1, false}, {6, 7, false}, {7, 8, true}, {120, 121, true}, {300, 121, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names);
    names = c.names;
    f.set_u8(g::name_count, c.length);
    build(0);
    for (u32 i = 0; i < 4; ++i) {
      // Panel pointers sit in a table with 12 bytes per entry. The panel holds the list length at
      // +24 and its entry number at +25.
      const u32 panel = rd32(0x803F0E8C + 12 * i);
      EXPECT_EQ(rd8(panel + 24), c.length);
      EXPECT_EQ(rd8(panel + 25), i);
      EXPECT_EQ(rd8(panel + 26), 0);
      EXPECT_EQ(rd8(panel + 27), 0);
    }
    EXPECT_LE(f.calls_to(at::GetNameText).size(), 4u * 121u);
  }
  // back from name entry: entry 2 asked for a name, three names were counted, four now
  names = 3;
  f.set_u8(g::name_port, 2);
  // The count includes the empty slot, so 3 stands for two earlier names. The new name takes index
  // 3 - 1 = 2 and the count rises to 4.
  f.set_u8(g::name_count, 3);
  // One byte per player entry: byte 2 belongs to the entry that asked and is cleared, while byte 1
  // has to stay 9.
  f.set_u8(kCounts + 2, 9);
  f.set_u8(kCounts + 1, 9);
  build(0);
  EXPECT_EQ(rd8(entry(2) + 10), 2);
  EXPECT_EQ(rd8(g::name_count), 4);
  EXPECT_EQ(rd8(kCounts + 2), 0);
  EXPECT_EQ(rd8(kCounts + 1), 9);
  const u32 panel = rd32(0x803F0E8C + 24);
  EXPECT_EQ(rd8(panel + 27), 1);
  bool shown = false;
  for (const auto& c : f.calls_to(at::Sis70A0))
    shown |= c.arg(3) == rd32(panel) && c.arg(4) == 0 && c.arg(5) == 0x81F00002u;
  EXPECT_TRUE(shown);

  // mode 2 leaves the counts alone
  f.set_u8(g::name_count, 3);
  f.set_u8(entry(2) + 10, 120);
  f.set_u8(kCounts + 2, 9);
  build(2);
  EXPECT_EQ(rd8(entry(2) + 10), 2);
  EXPECT_EQ(rd8(kCounts + 2), 9);
}

TEST_F(CssScreenBuild, OneSlotModesDispatchThroughTheModeTable) {
  // a target outside the function is entered as a tail call: the frame
  // popped and the caller's return address handed on (r17-r31 and f14-f31
  // back, which the fixture's call checks); no closing phase follows
  f.set_u32(kModeTable + 4 * 1, kOutside);
  build(12);
  ASSERT_EQ(f.calls_to(kOutside).size(), 1u);
  EXPECT_EQ(f.calls_to(kOutside)[0].sp, testing::kStackTop);
  EXPECT_EQ(f.calls_to(kOutside)[0].lr, testing::kReturnAddress);
  EXPECT_TRUE(f.calls_to(at::mode_title).empty());
  EXPECT_TRUE(f.calls_to(at::music).empty());

  // no table entry past mode 23 (the word after the table is the icon table's): straight to the closing phase
  for (u32 m = 0; m < 13; ++m) f.set_u32(kModeTable + 4 * m, kOutside);
  build(24, 1);
  EXPECT_TRUE(f.calls_to(kOutside).empty());
  ASSERT_EQ(f.calls_to(at::mode_title).size(), 1u);
  EXPECT_EQ(f.calls_to(at::mode_title)[0].arg(3), 24u);

  // four slots never read the table
  build(3);
  EXPECT_TRUE(f.calls_to(kOutside).empty());

  // a target inside the function that starts no block
  f.set_u32(kModeTable + 4 * 2, 0x80265000);
  f.set_u8(kRecord + 2, 13);
  const std::string text = korv::testing::fatal_text_of([&] { f.call(at::build); });
  EXPECT_NE(text.find("mnCharSel_802640A0: no block at "), std::string::npos) << text;
  EXPECT_NE(text.find("80265000"), std::string::npos) << text;
}

TEST_F(CssScreenBuild, ClosingPhaseLeavesThePlayerEntriesForTheNextScene) {
  // one slot, mode 23, human port 2: partner 0
  for (u32 i = 0; i < 4; ++i) {
    f.set_u8(entry(i) + 1, 0);
    f.set_u8(entry(i) + 3, 5 + i);
  }
  build(23, 2);
  // The human's entry gets type 0, the partner's type 1 and the unused ones 3, whatever they held
  // before.
  const u8 types[] = {1, 3, 0, 3};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rd8(entry(i) + 1), types[i]) << i;
  EXPECT_EQ(rd8(port_state(0) + 11), 0);
  // Port state 0 takes its costume from the human, entry 2, which was given 5 + 2 = 7. Port state
  // 1 takes it from the partner, entry 0, which has 5. The first two port states thus follow the
  // roles and not the port numbers.
  EXPECT_EQ(rd8(port_state(0) + 13), 7);
  EXPECT_EQ(rd8(port_state(0) + 15), rd8(port_state(0) + 14));
  EXPECT_EQ(rd8(port_state(1) + 11), 1);
  EXPECT_EQ(rd8(port_state(1) + 13), 5);
  EXPECT_EQ(rd8(port_state(1) + 15), rd8(port_state(1) + 14));

  // four slots: the port states copy the entries; the setting joints by rules mode
  struct Case {
    u8 rules_mode;
    f32 first, second;  // translate x of the joints of +7 and +8; NaN for not set
  };
  const f32 unset = std::nanf("");
  // A setting joint moves by 0.5 * (value - 1). Rules mode 1 uses the saved setting, 0.5 * (3 - 1)
  // = 1.0, and mode 2 the entry's byte +8, 0.5 * (1 - 1) = 0. Mode 0 has no such value, so the +7
  // joint shows the entry's byte +15 instead.
  const Case cases[] = {{0, 0.5f, unset}, {1, 1.0f, 0.5f}, {2, 0.0f, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.rules_mode));
    f.set_u8(kRules + 5, c.rules_mode);
    for (u32 i = 0; i < 4; ++i) {
      f.set_u8(entry(i) + 1, i == 3 ? 3 : i % 2);
      f.set_u8(entry(i) + 8, 1);   // a handicap of 1: the constant times 0
      f.set_u8(entry(i) + 15, 0);  // written back as 1
      // NaN marks a translate that was not written; no expected position can be mistaken for it.
      f.set_f32(joint(60 + i) + 0x38, unset);
      f.set_f32(joint(70 + i) + 0x38, unset);
      f.set_u8(port_state(i) + 12, 0x77);
    }
    f.set_u8(entry(1) + 15, 2);
    // With the flag set, the entry reset would change byte +8 from 1 to 9 and move the first joint
    // in rules mode 2 to 0.5 * (9 - 1) = 4.
    f.set_u8(g::entry_flag, 0);
    build(0);
    for (u32 i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(rd8(port_state(i) + 11), rd8(entry(i) + 1));
      EXPECT_EQ(rd8(port_state(i) + 13), rd8(entry(i) + 3));
      // This 3 is not the stubbed saved setting, which happens to have the same value: it is
      // expected in the rules modes that do not ask for the setting too.
      EXPECT_EQ(rd8(port_state(i) + 12), 3);
      EXPECT_EQ(rd8(entry(i) + 15), i == 1 ? 2 : 1);
      const f32 value = i == 1 ? 0.5f : 0.0f;  // E +15 - 1 times 0.5
      if (c.rules_mode == 0) {
        EXPECT_EQ(rdf(joint(60 + i) + 0x38), value);
        EXPECT_TRUE(std::isnan(rdf(joint(70 + i) + 0x38)));
      } else {
        // rules mode 1: the saved setting 3 gives 1.0; other modes the entry's +8 (1) gives 0
        EXPECT_EQ(rdf(joint(60 + i) + 0x38), c.first);
        EXPECT_EQ(rdf(joint(70 + i) + 0x38), value);
      }
    }
    EXPECT_EQ(f.calls_to(at::saved_setting).empty(), c.rules_mode != 1);
  }
}

TEST_F(CssScreenBuild, ReturnsTheMusicResultWithTheCallersRegistersKept) {
  auto& r = f.cpu().regs;
  // Distinct values per register reveal a register restored from another one's save slot, not just
  // one that was lost.
  for (u32 n = 14; n < 32; ++n) r.fpr[n].ps0 = 1000.0 + n;
  for (u32 n = 17; n < 32; ++n) r.gpr[n] = 0x5000 + n;
  build(0);
  EXPECT_EQ(r.gpr[3], 0xABCD0001u);
  EXPECT_EQ(r.gpr[1], testing::kStackTop);
  for (u32 n = 17; n < 32; ++n) EXPECT_EQ(r.gpr[n], 0x5000 + n) << n;
  for (u32 n = 14; n < 32; ++n) EXPECT_EQ(r.fpr[n].ps0, 1000.0 + n) << n;
  // The return address is saved in the caller's frame, in the word above the stack pointer at
  // entry, as the PowerPC calling convention has it.
  EXPECT_EQ(rd32(testing::kStackTop + 4), testing::kReturnAddress);
  const auto m = f.calls_to(at::music);
  ASSERT_EQ(m.size(), 1u);
  // The music id comes from rules_music, which the stub answers with 0x55, and the call's own
  // result is what the construction returns. Music therefore has to be the last call, or r3 would
  // be overwritten.
  EXPECT_EQ(m[0].arg(3), 0x55u);
  EXPECT_EQ(f.calls().back().target, at::music);
  ASSERT_EQ(f.calls_to(at::mode_title).size(), 1u);
  EXPECT_EQ(f.calls_to(at::mode_title)[0].arg(3), 0u);
  EXPECT_EQ(rd32(g::camera) != 0 && rd32(g::root) != 0, true);
}

}  // namespace
}  // namespace korv::game::css_screen_build
