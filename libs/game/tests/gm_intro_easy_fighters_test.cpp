// The easy intro's fighters, labels and message on the port fixture: the
// data requests with kind 29 rewritten and loop bounds read anew, each
// team's slot set-up in call order with the proc tables read from the
// frame's copies, team B's entries skipped by team B's own kind, the label
// texts' fields in store order and their single sums, and the message text
// by index and language.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_intro_easy_fighters {
namespace {

namespace at {
// These addresses serve as call targets, as stub targets and as keys for return_offsets. The
// expected call lists spell them out as eight hex digits, so a changed constant here needs the
// strings below changed as well.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_SetModelScale = 0x80033B3C;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_SetFlagsBit5 = 0x800359A8;
constexpr u32 Player_80036CF0 = 0x80036CF0;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 ftDemo_ObjAllocInit = 0x800BEB28;
// The five routines under test, entered through f.call; the other addresses are functions they
// call.
constexpr u32 fn_80185D64 = 0x80185D64;
constexpr u32 fn_80185E34 = 0x80185E34;
constexpr u32 fn_80185F5C = 0x80185F5C;
constexpr u32 fn_80186080 = 0x80186080;
constexpr u32 fn_801861B8 = 0x801861B8;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
}  // namespace at

// A team has three one-byte entries per table, and the tables lie back to back: kinds at +0x0D and
// +0x10, costumes at +0x13 and +0x16, flags at +0x19 and +0x1C. Six bytes written at kKindsA
// therefore fill both teams' kinds, and two at kCountA both counts.
constexpr u32 kWork = 0x804735A8, kCopy = 0x8047368C, kCountA = kCopy + 0x0B, kCountB = kCopy + 0x0C;
constexpr u32 kKindsA = kCopy + 0x0D, kKindsB = kCopy + 0x10, kArchive1 = 0x804D65F4, kParams = 0x804D6604;
// Six words each, so team A's table ends at 0x803B7C40, where team B's begins.
constexpr u32 kProcsA = 0x803B7C28, kProcsB = 0x803B7C40;
constexpr u32 kD = 0x80B00000;

// A call as "TARGET(r3, ..., f1, ...)" with the counts given here: the
// player-slot setters have none in the guest tables.
std::string line(const testing::StubCall& c, u32 ints, u32 floats = 0) {
  std::string args;
  for (u32 k = 0; k < ints; ++k) args += fmt::format("{}{:X}", k ? ", " : "", c.r[k]);
  for (u32 k = 0; k < floats; ++k) args += fmt::format("{}{}", ints + k ? ", " : "", c.f[k]);
  return fmt::format("{:08X}({})", c.target, args);
}
std::vector<std::string> lines(const testing::PortFixture& f) {
  // Integer and float argument counts by target. A target left out falls back to call_text, which
  // pads to eight digits, so the expected strings below mix "80033208(0, A0)" with
  // "800323A0(00000000, 00000081)".
  const std::map<u32, std::pair<u32, u32>> counts = {
      {at::Player_SetPadPort, {2, 0}},        {at::Player_SetCostumeId, {2, 0}},
      {at::Player_SetFacingDirection, {1, 1}}, {at::Player_SetModelScale, {1, 1}},
      {at::Player_SetFlagsBit5, {2, 0}},      {at::TUL_SisLib_803A6B98, {2, 2}},
      {at::TUL_SisLib_803A7548, {2, 2}},      {at::TUL_SisLib_803A5ACC, {2, 5}}};
  std::vector<std::string> out;
  for (const auto& c : f.calls()) {
    const auto it = counts.find(c.target);
    out.push_back(it != counts.end() ? line(c, it->second.first, it->second.second) : testing::call_text(c));
  }
  return out;
}

struct GmIntroEasyFighters : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/gm/gm_1832");
    // The number beside a callee is how many call sites it gets, and sites are laid out in list
    // order, 4 bytes apart. A return offset is thus 4 times the site's place, counted from 1, so
    // reordering this list or one like it shifts the offsets the tests expect.
    const std::vector<std::pair<u32, u32>> slots = {
        {at::Player_80036CF0, 1}, {at::Player_SetPlayerCharacter, 1}, {at::Player_SetCostumeId, 1},
        {at::Player_SetPadPort, 1}, {at::Player_SetSlottype, 1}, {at::Player_SetFacingDirection, 1},
        {at::Player_SetModelScale, 1}, {at::Player_SetFlagsBit5, 1}, {at::Player_80036F34, 1},
        {at::Player_GetEntity, 1}, {at::TUL_GObj_SetupProc, 1}};
    stub_and_plant_copies(f, at::fn_80185E34, slots);
    stub_and_plant_copies(f, at::fn_80185F5C, slots);
    stub_and_plant_copies(f, at::fn_80185D64,
                          {{at::ftDemo_ObjAllocInit, 1}, {at::Player_InitAllPlayers, 1}, {at::Player_80036E20, 2}});
    // The answer carries the slot number, slot 2 giving 0x80B10200, so the first argument of the
    // later proc call tells whose entity it was.
    f.stub(at::Player_GetEntity, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80B10000 + 0x100 * c.regs.gpr[3]; });
    for (u32 k = 0; k < 6; ++k) {
      // The entries are 0x24 apart, so a proc address seen in a call gives back its table index:
      // 0x801849E0 + 0x48 is entry 2.
      f.set_u32(kProcsA + 4 * k, 0x801849E0 + 0x24 * k);
      f.set_u32(kProcsB + 4 * k, 0x80C00000 + 0x24 * k);
    }
    f.set_u32(kArchive1, 0x80B20000);
    f.set_u32(kParams, kD);
  }
};

TEST_F(GmIntroEasyFighters, DataRequestsRewriteKind29AndReadTheBoundsAnew) {
  // Two bytes fill both counts, 1 for team A and 3 for team B, and the next line fills both teams'
  // kinds. Kind 33 marks an empty entry. Team A ends up requesting 0xA0 and an unchanged 29
  // (0x1D), team B 5 in place of its 29, and then 0x80.
  f.set_bytes(kCountA, {1, 3});
  f.set_bytes(kKindsA, {0xA0, 33, 0x1D, 29, 33, 0x80});
  // The first request grows team A by one: the bound is read on every pass.
  f.stub(at::Player_80036E20, [](rt::Cpu& c) {
    // Writing the count on the first kind alone keeps this to one store in the log. Had the bound
    // been read once before the loop, team A would stop after 0xA0 and its 29 would never be
    // requested.
    if (c.regs.gpr[3] == 0xA0) rt::write8(c, kCountA, 3);
  });
  mem::WriteLog log = f.call(at::fn_80185D64);
  std::vector<std::string> expected = {"800BEB28()", "80036D58()"};
  for (const u32 kind : {0xA0u, 0x1Du, 5u, 0x80u})
    expected.push_back(fmt::format("80036E20({:08X}, 80B20000, 00000001)", kind));
  EXPECT_EQ(testing::call_texts(f), expected);
  EXPECT_EQ(testing::return_offsets(f, at::fn_80185D64, at::Player_80036E20), (std::vector<u32>{12, 12, 16, 16}))
      << "team A's requests from the first site, team B's from the second";
  // Stores to the routine's own stack frame are dropped, leaving those to global data.
  std::erase_if(log, [](const mem::WriteLogEntry& e) { return e.addr >= testing::kStackTop - 0x100 && e.addr < testing::kStackTop; });
  EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{"80473697: 03", "8047369C: 05"}))
      << "the stand-in's count, then only team B's 29 rewritten";
}

TEST_F(GmIntroEasyFighters, TeamASlotsInCallOrderWithTheProcsOfTheFramesCopy) {
  f.set_bytes(kCountA, {3});
  // The empty entry is in the middle, so entry and slot numbers part after it: entry 2 is made in
  // slot 1.
  f.set_bytes(kKindsA, {0x81, 33, 0x0C});
  f.set_bytes(kCopy + 0x13, {0xA0, 0xA1, 0xA2});
  f.set_bytes(kCopy + 0x19, {0xC0, 0xC1, 0xC2});
  // Changing the guest table once the call has begun shows no effect.
  f.stub(at::Player_80036CF0, [](rt::Cpu& c) {
    // The call that spoils the table comes first for a slot, so a proc read straight from the
    // guest table would come out as 0xBAD00000 or above.
    for (u32 k = 0; k < 6; ++k) rt::write32(c, kProcsA + 4 * k, 0xBAD00000 + k);
  });
  f.call(at::fn_80185E34);
  EXPECT_EQ(f.cpu().regs.gpr[3], 2u) << "the fighters made, the skipped entry not counted";
  // Builds the eleven calls of one slot in order. Kind, costume, flag and proc are passed apart
  // from the slot number because they follow the entry's index.
  const auto slot = [](u32 s, u32 kind, u32 costume, u32 flag, u32 proc) {
    const u32 g = 0x80B10000 + 0x100 * s;
    return std::vector<std::string>{
        fmt::format("80036CF0({:08X})", s), fmt::format("800323A0({:08X}, {:08X})", s, kind),
        fmt::format("80033208({:X}, {:X})", s, costume), fmt::format("800334CC({:X}, 0)", s),
        fmt::format("8003254C({:08X}, 00000002)", s), fmt::format("80033094({:X}, 0)", s),
        fmt::format("80033B3C({:X}, 1)", s), fmt::format("800359A8({:X}, {:X})", s, flag),
        fmt::format("80036F34({:08X}, 00000005)", s), fmt::format("80034110({:08X})", s),
        fmt::format("8038FD54({:08X}, {:08X}, 00000016)", g, proc)};
  };
  std::vector<std::string> expected = slot(0, 0x81, 0xA0, 0xC0, 0x801849E0);
  // Slot 1 takes its costume 0xA2, flag 0xC2 and proc 0x801849E0 + 2 * 0x24 from entry 2.
  const auto second = slot(1, 0x0C, 0xA2, 0xC2, 0x801849E0 + 0x48);
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(lines(f), expected);
}

// Team B is skipped by its own kind byte: team A's 33 in entry 0 does not
// skip team B's entry 0, and team B's 33 is never made.
TEST_F(GmIntroEasyFighters, TeamBSlotsFollowFromTheFirstFreeSlotSkippingItsOwnEmptyEntries) {
  f.set_bytes(kCopy + 0x16, {0xB0, 0xB1, 0xB2});
  f.set_bytes(kCopy + 0x1C, {0xD0, 0xD1, 0xD2});
  // The procs come from the frame's copy of the table: a change to the guest
  // table once the call has begun shows no effect.
  f.stub(at::Player_80036CF0, [](rt::Cpu& c) {
    for (u32 k = 0; k < 6; ++k) rt::write32(c, kProcsB + 4 * k, 0xBAD00000 + k);
  });
  // first goes in as r3, the slot of team B's first fighter. The rows put the empty entry in team
  // A alone, in team B alone and in all of team B, and the last has a zero count with kinds that
  // would otherwise be made.
  const struct {
    std::string what;
    std::vector<u8> kinds_a, kinds_b;
    u8 count_b;
    u32 first;
    std::vector<u32> made;  // team B entries made, in order
  } cases[] = {
      {"team A empty first, team B full", {33, 2, 3}, {4, 5, 6}, 2, 2, {0, 1}},
      {"team B empty first", {1, 2, 3}, {33, 7, 0x90}, 3, 1, {1, 2}},
      {"team B all empty", {1, 2, 3}, {33, 33, 33}, 3, 4, {}},
      {"no team B", {1, 2, 3}, {4, 5, 6}, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_bytes(kKindsA, c.kinds_a);
    f.set_bytes(kKindsB, c.kinds_b);
    f.set_u8(kCountB, c.count_b);
    // The stub overwrote this table in an earlier case that made a fighter, so it is planted anew
    // for each case.
    for (u32 k = 0; k < 6; ++k) f.set_u32(kProcsB + 4 * k, 0x80C00000 + 0x24 * k);
    f.cpu().regs.gpr[3] = c.first;
    f.call(at::fn_80185F5C);
    const auto kinds = f.calls_to(at::Player_SetPlayerCharacter);
    // The loop below indexes the recorded calls by n, so a wrong number has to end the test here.
    ASSERT_EQ(kinds.size(), c.made.size());
    for (u32 n = 0; n < c.made.size(); ++n) {
      // i is the entry in team B's tables and s the slot. With entry 0 empty and first at 1, entry
      // 1 goes to slot 1 and entry 2 to slot 2.
      const u32 i = c.made[n], s = c.first + n;
      EXPECT_EQ(kinds[n].arg(3), s);
      EXPECT_EQ(kinds[n].arg(4), c.kinds_b[i]);
      EXPECT_EQ(f.calls_to(at::Player_80036CF0)[n].arg(3), s);
      EXPECT_EQ(f.calls_to(at::Player_SetCostumeId)[n].arg(4), 0xB0u + i);
      EXPECT_EQ(f.calls_to(at::Player_SetFlagsBit5)[n].arg(4), 0xD0u + i);
      // Team B passes 6 here, where team A's calls pass 5.
      EXPECT_EQ(f.calls_to(at::Player_80036F34)[n].arg(4), 6u);
      EXPECT_EQ(f.calls_to(at::Player_SetSlottype)[n].arg(4), 2u);
      EXPECT_EQ(f.calls_to(at::Player_SetPadPort)[n].arg(4), 0u);
      const testing::StubCall proc = f.calls_to(at::TUL_GObj_SetupProc)[n];
      EXPECT_EQ(proc.arg(3), 0x80B10000 + 0x100 * s);
      // Team B uses the upper half of its six-word table: entry 1 takes word 4, 0x80C00090.
      EXPECT_EQ(proc.arg(4), 0x80C00000 + 0x24 * (3 + i)) << "entry 3 + i of team B's table";
      EXPECT_EQ(proc.arg(5), 22u);
    }
  }
}

struct GmIntroEasyLabels : GmIntroEasyFighters {
  void SetUp() override {
    // The base comes first, as it registers the unit and points kParams at kD, where the floats
    // below are read from.
    GmIntroEasyFighters::SetUp();
    stub_and_plant_copies(f, at::fn_801861B8,
                          {{at::TUL_SisLib_803A611C, 1}, {at::TUL_SisLib_803A62A0, 1}, {at::TUL_SisLib_803A6754, 2},
                           {at::TUL_SisLib_803A6B98, 3}, {at::TUL_SisLib_803A7548, 3}});
    // The counter lives in guest memory at 0x80B30000, so its own store lands in the write log and
    // has to be filtered out there. Texts are 0x100 apart, the second one being 0x80B40100.
    f.stub(at::TUL_SisLib_803A6754, [](rt::Cpu& c) {
      const u32 n = rt::read32(c, 0x80B30000);
      rt::write32(c, 0x80B30000, n + 1);
      c.regs.gpr[3] = 0x80B40000 + 0x100 * n;
    });
    // A float holds its own offset as its value, so 0x57C reads 1404 and a coordinate in a call
    // tells which word it was loaded from.
    for (u32 o = 0x57C; o < 0x700; o += 4) f.set_f32(kD + o, f32(o));
  }
};

TEST_F(GmIntroEasyLabels, EachLabelsFieldsInStoreOrderAndItsPlace) {
  f.set_u32(kCopy, 1);
  f.set_u8(kCountA, 1);
  f.set_u8(kCountB, 2);
  // 340 + 1e-6 in single precision is 340: the sum is rounded.
  f.set_f32(kD + 0x57C + 96, 1e-6f);
  // This word is the last label's value position: 340 is added to it for team B, so the sum is
  // exactly 0 and calls[10] prints a bare 0.
  f.set_f32(kD + 0x594 + 96 + 4, -340.0f);
  mem::WriteLog log = f.call(at::fn_801861B8);
  std::erase_if(log, [](const mem::WriteLogEntry& e) {
    return (e.addr >= testing::kStackTop - 0x100 && e.addr < testing::kStackTop) || e.addr == 0x80B30000;
  });
  const std::vector<std::string> stores = testing::store_texts(log);
  std::vector<std::string> expected;
  for (u32 n = 0; n < 3; ++n) {
    // Team A's text pointer goes to kWork + 0x20, team B's to consecutive words from kWork + 0x2C.
    // The pointer is stored before the text's own fields, and the list below keeps that order.
    const u32 t = 0x80B40000 + 0x100 * n, word = n == 0 ? kWork + 0x20 : kWork + 0x2C + 4 * (n - 1);
    for (const std::string& s : {fmt::format("{:08X}: {:08X}", word, t), fmt::format("{:08X}: 01", t + 0x49),
                                 fmt::format("{:08X}: 3F800000", t + 0x24), fmt::format("{:08X}: 3F800000", t + 0x28),
                                 fmt::format("{:08X}: 01", t + 0x4A)})
      expected.push_back(s);
  }
  EXPECT_EQ(stores, expected);
  const auto calls = lines(f);
  // Two set-up calls, then three per label, so label n begins at calls[2 + 3 * n].
  ASSERT_EQ(calls.size(), 2u + 3 * 3);
  EXPECT_EQ(calls[0], "803A611C(00000000, 00000000, 00000009, 00000014, 00000000, 0000000E, 00000000, 00000012)");
  EXPECT_EQ(calls[1], "803A62A0(00000000, 803D945C, 803D9468)");
  EXPECT_EQ(calls[2], "803A6754(00000000, 00000000)");
  // A coordinate comes from its table's base plus 48 * count plus 4 * index. Team A with one
  // fighter reads base + 48, team B with two reads base + 96 and base + 100, and team B's x values
  // have 340 added.
  EXPECT_EQ(calls[3], fmt::format("803A6B98(80B40000, 804D40B8, {}, {})", 0x57C + 48, 0x588 + 48));
  EXPECT_EQ(calls[4], fmt::format("803A7548(80B40000, 0, {}, {})", 0x594 + 48, 0x5A0 + 48));
  EXPECT_EQ(calls[6], fmt::format("803A6B98(80B40100, 804D40B8, 340, {})", 0x588 + 96));
  EXPECT_EQ(calls[7], fmt::format("803A7548(80B40100, 0, {}, {})", 340 + 0x594 + 96, 0x5A0 + 96));
  // The sum is 340 + 1404 + 96 + 4 = 1844.
  EXPECT_EQ(calls[9], fmt::format("803A6B98(80B40200, 804D40B8, {}, {})", 340 + 0x57C + 96 + 4, 0x588 + 96 + 4));
  EXPECT_EQ(calls[10], fmt::format("803A7548(80B40200, 0, 0, {})", 0x5A0 + 96 + 4));
  for (const auto& c : f.calls_to(at::TUL_SisLib_803A6B98)) EXPECT_FALSE(c.float_args());
  // Team A's label from the first sites, team B's from the second.
  EXPECT_EQ(testing::return_offsets(f, at::fn_801861B8, at::TUL_SisLib_803A6754), (std::vector<u32>{12, 16, 16}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_801861B8, at::TUL_SisLib_803A6B98), (std::vector<u32>{20, 24, 24}));
  EXPECT_EQ(testing::return_offsets(f, at::fn_801861B8, at::TUL_SisLib_803A7548), (std::vector<u32>{32, 36, 36}));
}

TEST_F(GmIntroEasyLabels, TheCopiesGetOneLabelAtTheOneFighterPlace) {
  // With 4 here team B gets a single label however many it counts, and none when the count is 0,
  // while team A keeps one label per fighter.
  f.set_u32(kCopy, 4);
  f.set_u8(kCountA, 2);
  for (const u8 count : {0, 1, 3}) {
    SCOPED_TRACE(int(count));
    f.clear_calls();
    // Setting the counter back makes the texts start again at 0x80B40000 for each count.
    f.set_u32(0x80B30000, 0);
    f.set_u8(kCountB, count);
    f.call(at::fn_801861B8);
    ASSERT_EQ(f.calls_to(at::TUL_SisLib_803A6754).size(), 2u + (count ? 1 : 0));
    const auto places = f.calls_to(at::TUL_SisLib_803A6B98);
    ASSERT_EQ(places.size(), 2u + (count ? 1 : 0));
    // The copies' one label: the second site of the text, the third of the place and value.
    EXPECT_EQ(testing::return_offsets(f, at::fn_801861B8, at::TUL_SisLib_803A6754),
              (count ? std::vector<u32>{12, 12, 16} : std::vector<u32>{12, 12}));
    EXPECT_EQ(testing::return_offsets(f, at::fn_801861B8, at::TUL_SisLib_803A6B98),
              (count ? std::vector<u32>{20, 20, 28} : std::vector<u32>{20, 20}));
    EXPECT_EQ(testing::return_offsets(f, at::fn_801861B8, at::TUL_SisLib_803A7548),
              (count ? std::vector<u32>{32, 32, 40} : std::vector<u32>{32, 32}));
    if (count == 0) continue;
    // 0x5AC is 0x57C + 48, the place for one fighter, so x is 340 + 1452 = 1792 even when the
    // count is 3.
    EXPECT_EQ(places[2].farg(1), 340.0 + 0x5AC);
    EXPECT_EQ(places[2].farg(2), f64(0x5B8));
    const auto values = f.calls_to(at::TUL_SisLib_803A7548);
    EXPECT_EQ(values[2].farg(1), 340.0 + 0x5C4);
    EXPECT_EQ(values[2].farg(2), f64(0x5D0));
  }
}

TEST_F(GmIntroEasyFighters, MessageTextByIndexAndLanguage) {
  stub_and_plant_copies(f, at::fn_80186080,
                        {{at::TUL_SisLib_803A611C, 1}, {at::TUL_SisLib_803A62A0, 1}, {at::TUL_SisLib_803A5ACC, 1},
                         {at::lbLang_IsSavedLanguageUS, 3}, {at::TUL_SisLib_803A6368, 1}});
  // The two answers differ, so the calls show where each one goes: the first becomes the second
  // argument of 803A5ACC, the second is stored at kWork + 0x1C and passed to 803A6368.
  f.stub(at::TUL_SisLib_803A611C, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80B50000; });
  f.stub(at::TUL_SisLib_803A5ACC, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80B60000; });
  const struct {
    u32 index, us, id;  // id 0: no text
  } cases[] = {{1, 1, 5}, {1, 0, 2}, {3, 0x100, 6}, {3, 0, 3}, {2, 1, 7}, {2, 0, 4},
               {0, 1, 0}, {4, 1, 0}, {0x00010001, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.index, c.us));
    f.clear_calls();
    f.stub(at::lbLang_IsSavedLanguageUS, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.us; });
    f.set_u32(kCopy + 4, c.index);
    // Cleared for each case, so the pointer checked at the end was stored by this call and not by
    // the one before.
    f.set_u32(kWork + 0x1C, 0);
    f.call(at::fn_80186080);
    std::vector<std::string> expected = {
        "803A611C(00000000, 00000000, 00000009, 00000014, 00000000, 0000000E, 00000000, 00000012)",
        "803A62A0(00000000, 803D945C, 803D9468)", "803A5ACC(0, 80B50000, 0, 0, 0, 640, 480)"};
    if (c.id != 0) {
      expected.push_back("8000AE90()");
      expected.push_back(fmt::format("803A6368(80B60000, {:08X})", c.id));
    }
    EXPECT_EQ(lines(f), expected);
    EXPECT_EQ(rt::read32(f.cpu(), kWork + 0x1C), 0x80B60000u);
    // The language is asked from the site of the index's test: 1, then 3, then 2.
    const u32 site = c.index == 1 ? 16 : c.index == 3 ? 20 : 24;
    // Without a text to show, the language is not asked for at all, so the list of return offsets
    // is empty.
    EXPECT_EQ(testing::return_offsets(f, at::fn_80186080, at::lbLang_IsSavedLanguageUS),
              c.id != 0 ? std::vector<u32>{site} : std::vector<u32>{});
  }
}

}  // namespace
}  // namespace korv::game::gm_intro_easy_fighters
