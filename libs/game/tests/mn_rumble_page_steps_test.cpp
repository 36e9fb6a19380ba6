// The rumble settings page's entry and screen build on the port fixture:
// the entry's menu state, its 28 section words in registers and the
// outgoing argument area, the input proc's process group; the screen
// record's stores in their order, its user data and the title text.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_rumble_page_steps {
namespace {

constexpr u32 kInit = 0x80249174, kCreateScreen = 0x80248ED4, kCreatePanels = 0x8024829C, kHandleInput = 0x80247510,
              kIntroProc = 0x80248A78;
// Each pad entry in kPads is 68 bytes long, and the tests below drive its byte 0x41: zero turns a
// port's flag on in the screen record, a nonzero value leaves it off.
constexpr u32 kMenu = 0x804A04F0, kInputWait = 0x804D6BC8, kArchive = 0x804D6BB8, kPads = 0x804C20BC;
constexpr u32 lbArchive_LoadSections = 0x80016AF0, GObj_Create = 0x803901F0, TUL_GObj_SetupProc = 0x8038FD54,
              TUL_JObjLoadJoint = 0x80370E44, TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C,
              TUL_JObjAddAnimAll = 0x8036FB5C, TUL_JObjReqAnimAll = 0x8036F8BC, TUL_MemAlloc = 0x8037F1E4,
              OSReport = 0x803456A8, __assert = 0x80388220, GObj_InitUserData = 0x80390B68, lb_80011E24 = 0x80011E24,
              TUL_JObjSetFlagsAll = 0x80371D9C, TUL_SisLib_803A5ACC = 0x803A5ACC, TUL_SisLib_803A6368 = 0x803A6368;
// Made-up objects that the stubs hand back. They lie 0x10000 apart, so an address in a call text
// or a store shows at once which stub it came from.
constexpr u32 kGObj = 0x80900000, kJoint = 0x80910000, kData = 0x80920000, kText = 0x80930000, kProc = 0x80940000;

TEST(MnRumblePageSteps, TheEntrySetsTheMenuLoadsItsSectionsAndStartsTheInputProc) {
  // Two values because just the low two bits may reach the process: 0x01 gives 1, while 0xFE gives
  // 2 and shows that the upper bits are dropped.
  for (const u8 group : {u8(0x01), u8(0xFE)}) {
    SCOPED_TRACE(group);
    testing::PortFixture f;
    f.register_unit("vantor/mn/mnvibration");
    plant_calls(f, kInit, {lbArchive_LoadSections, kCreateScreen, GObj_Create, TUL_GObj_SetupProc});
    std::vector<u32> words;
    // The arguments have to be taken while the call is running, since r1 still points at the
    // caller's frame then. The PowerPC convention puts the first eight words in r3 to r10 and the
    // rest from r1 + 8 on, so 8 + 20 gives the 28 words compared below.
    f.stub(lbArchive_LoadSections, [&words](rt::Cpu& c) {
      for (u32 i = 3; i <= 10; ++i) words.push_back(c.regs.gpr[i]);
      for (u32 k = 0; k < 20; ++k) words.push_back(rt::read32(c, c.regs.gpr[1] + 8 + 4 * k));
    });
    f.stub(kCreateScreen);
    f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(TUL_GObj_SetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProc; });
    f.set_u32(kArchive, 0x80950000);
    // The start values differ from the results, so each store shows: 4 has to move to the next
    // byte as the previous menu, replacing 0x77, and the halfword 0x8123 has to become 0.
    f.set_u8(kMenu + 0, 4);
    f.set_u8(kMenu + 1, 0x77);
    f.set_u16(kMenu + 2, 0x8123);
    f.set_u16(kInputWait, 0);
    f.set_u8(0x804D783F, group);
    // 0xCF has bits 0x30 clear and the other six set, so a store that overwrote the byte instead
    // of inserting two bits would be seen.
    f.set_u8(kProc + 0x0D, 0xCF);
    f.cpu().regs.gpr[3] = 1;
    f.call(kInit);
    EXPECT_EQ(rt::read16(f.cpu(), kInputWait), 5u);
    EXPECT_EQ(rt::read8(f.cpu(), kMenu + 0), 19u);
    EXPECT_EQ(rt::read8(f.cpu(), kMenu + 1), 4u);
    EXPECT_EQ(rt::read16(f.cpu(), kMenu + 2), 0u);
    const u32 names[13] = {0x803EED44, 0x803EED5C, 0x803EED78, 0x803EED98, 0x803EEDBC, 0x803EEDD4, 0x803EEDF0,
                           0x803EEE10, 0x803EEE34, 0x803EEE50, 0x803EEE70, 0x803EEE94, 0x803EEEB8};
    // The destinations don't run upwards: four from 0x804A0898, then eight from 0x804A0878, then
    // 0x804A0868. Entry k belongs to names[k], so the two tables must be changed together.
    const u32 destinations[13] = {0x804A0898, 0x804A089C, 0x804A08A0, 0x804A08A4, 0x804A0878, 0x804A087C, 0x804A0880,
                                  0x804A0884, 0x804A0888, 0x804A088C, 0x804A0890, 0x804A0894, 0x804A0868};
    std::vector<u32> expected = {0x80950000};
    for (u32 k = 0; k < 13; ++k) {
      expected.push_back(destinations[k]);
      expected.push_back(names[k]);
    }
    // One archive word, 13 pairs and this closing zero make 1 + 26 + 1 = 28 words.
    expected.push_back(0);
    EXPECT_EQ(words, expected);
    const auto load = f.calls_to(lbArchive_LoadSections);
    ASSERT_EQ(load.size(), 1u);
    // A variadic PowerPC caller has to say whether floating-point registers carry arguments; this
    // list is plain words.
    EXPECT_FALSE(load[0].float_args());
    // The frame has to hold the outgoing area: 8 bytes of header and 20 words need 88 of the 128
    // bytes.
    EXPECT_EQ(load[0].sp, testing::kStackTop - 128);
    // The text shows two of the loader's 28 arguments, which is why they are captured separately
    // above. The comparison also fixes the order: sections first, then the screen, then the input
    // process.
    EXPECT_EQ(testing::call_texts(f), (std::vector<std::string>{"80016AF0(80950000, 804A0898)", "80248ED4()",
                                                                "803901F0(00000000, 00000001, 00000080)",
                                                                "8038FD54(80900000, 80247510, 00000000)"}));
    // The group lands in bits 4 and 5: 0x01 gives 0xCF | 0x10 = 0xDF, and 0xFE gives 0xCF | 0x20 =
    // 0xEF.
    EXPECT_EQ(rt::read8(f.cpu(), kProc + 0x0D), (0xCF & ~0x30) | (group & 3) << 4);
  }
}

TEST(MnRumblePageSteps, TheScreenRecordIsWrittenInItsOrderAndTheTitleLastly) {
  testing::PortFixture f;
  f.register_unit("vantor/mn/mnvibration");
  // These counts don't limit how often a function runs: lb_80011E24 is listed once here, yet 25
  // calls to it are expected further down.
  plant_call_counts(f, kCreateScreen,
                    {{GObj_Create, 1},
                     {TUL_JObjLoadJoint, 1},
                     {TUL_GObjObject_80390A70, 1},
                     {GObj_SetupGXLink, 1},
                     {TUL_JObjAddAnimAll, 1},
                     {TUL_JObjReqAnimAll, 1},
                     {TUL_MemAlloc, 1},
                     {OSReport, 1},
                     {__assert, 1},
                     {GObj_InitUserData, 1},
                     {lb_80011E24, 1},
                     {TUL_JObjSetFlagsAll, 4},
                     {TUL_GObj_SetupProc, 1},
                     {kCreatePanels, 1},
                     {TUL_SisLib_803A5ACC, 1},
                     {TUL_SisLib_803A6368, 1}});
  // These stubs write nothing. For lb_80011E24 this matters, because the joint words filled in
  // below then survive the call and identify the joints that get hidden.
  for (const u32 c :
       {TUL_GObjObject_80390A70, GObj_SetupGXLink, TUL_JObjAddAnimAll, TUL_JObjReqAnimAll, GObj_InitUserData,
        lb_80011E24, TUL_JObjSetFlagsAll, TUL_GObj_SetupProc, kCreatePanels, TUL_SisLib_803A6368})
    f.stub(c);
  f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  f.stub(TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint; });
  f.stub(TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kData; });
  f.stub(TUL_SisLib_803A5ACC, [](rt::Cpu& c) { c.regs.gpr[3] = kText; });
  for (u32 i = 0; i < 4; ++i) f.set_u8(kPads + 68 * i + 0x41, i == 2 ? 0x80 : 0);
  // The 0xA5 pattern makes a stored zero differ from a byte that was left alone.
  for (u32 i = 0; i < 152; i += 4) f.set_u32(kData + i, 0xA5A5A5A5);
  // The 25 joint words cover 0x0C to 0x6F, right up to the row texts at 0x70. Joint 22 reads
  // 0x80961600, since 22 is 0x16.
  for (u32 i = 0; i < 25; ++i) f.set_u32(kData + 0x0C + 4 * i, 0x80960000 + 0x100 * i);
  // The top bit is set so that a sign-extended load would show: the attach call below must receive
  // 0000008A, not FFFFFF8A.
  f.set_u8(0x804D7849, 0x8A);
  const mem::WriteLog log = f.call(kCreateScreen);
  std::vector<std::string> record;
  for (const std::string& s : testing::store_texts(log)) {
    const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    // Keeps stores to the 152-byte record, to the text object and to the screen global, and drops
    // the others, such as those to the stack.
    if ((a >= kData && a < kData + 152) || (a >= kText && a < kText + 0x100) || a == 0x804D6C28) record.push_back(s);
  }
  // The number of digits gives the width of the store, so "00" is a byte and "80900000" a word; a
  // wider clear of the first two bytes would fail.
  std::vector<std::string> expected = {"804D6C28: 80900000", "80920000: 00", "80920001: 00"};
  // The two per-port bytes are written in turn, not as two separate loops: 80920002, 80920006,
  // 80920003, 80920007 and so on.
  for (u32 i = 0; i < 4; ++i) {
    expected.push_back(fmt::format("{:08X}: 00", kData + 2 + i));
    expected.push_back(fmt::format("{:08X}: {:02X}", kData + 6 + i, i == 2 ? 0 : 1));
  }
  expected.push_back("8092000A: 00");
  for (u32 r = 0; r < 8; ++r) expected.push_back(fmt::format("{:08X}: 00000000", kData + 0x70 + 4 * r));
  const u32 scale = std::bit_cast<u32>(f32(0.05209999904036522));
  for (const std::string& s : {std::string("80920090: 80930000"), fmt::format("80930024: {:08X}", scale),
                               fmt::format("80930028: {:08X}", scale)})
    expected.push_back(s);
  EXPECT_EQ(record, expected);
  EXPECT_EQ(rt::read8(f.cpu(), kData + 0x0B), 0xA5u);  // not used
  const std::vector<std::string> calls = testing::call_texts(f);
  // Looks for a call anywhere in the list, so the checks using it say nothing about order.
  auto has = [&calls](const std::string& c) { return std::find(calls.begin(), calls.end(), c) != calls.end(); };
  EXPECT_TRUE(has("80390A70(80900000, 0000008A, 80910000)"));
  EXPECT_TRUE(has("8039069C(80900000, 80391070, 00000004, 00000080)"));
  EXPECT_TRUE(has("80390B68(80900000, 00000000, 8037F1B0, 80920000)"));
  EXPECT_TRUE(has("8038FD54(80900000, 80248A78, 00000000)"));
  EXPECT_TRUE(has("803A5ACC(00000000, 00000001, -9.5, 9.100000381469727, 17, 364.6833190917969, 38.387718200683594)"))
      << fmt::format("{}", fmt::join(calls, "\n"));
  EXPECT_TRUE(has("803A6368(80930000, 000000A7)"));
  // The markers of ports 3, 2, 1 and 0 start hidden, in the order 22 to 19.
  std::vector<u32> hidden;
  // arg takes a register number, so arg(3) is the first integer argument.
  for (const auto& c : f.calls_to(TUL_JObjSetFlagsAll)) hidden.push_back(c.arg(3));
  EXPECT_EQ(hidden, (std::vector<u32>{0x80961600, 0x80961500, 0x80961400, 0x80961300}));
  EXPECT_EQ(f.calls_to(OSReport).size(), 0u);
  // Every joint index found into its own word of the record.
  const auto found = f.calls_to(lb_80011E24);
  // Has to stop the test on a wrong count, as the loop below indexes 25 entries.
  ASSERT_EQ(found.size(), 25u);
  for (u32 i = 0; i < 25; ++i) {
    EXPECT_EQ(found[i].arg(3), kJoint);
    EXPECT_EQ(found[i].arg(4), kData + 0x0C + 4 * i);
    EXPECT_EQ(found[i].arg(5), i);
    EXPECT_EQ(found[i].arg(6), 0xFFFFFFFFu);
  }
}

}  // namespace
}  // namespace korv::game::mn_rumble_page_steps
