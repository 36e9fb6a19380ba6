// The character select scene's handlers on the port fixture: the entry (human
// port byte, name count, language variants of the data files, what is reset
// for the construction), the frame handler (preload entries per screen, the
// menu-exit input, the countdown and every leave request with its call sites)
// and the exit (archives released, leave request reported, sound-bank mask).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::css_scene_handlers {
namespace {

namespace at {
// The handlers are entered at the three addresses on this line. The other constants are callees
// that the fixtures below replace with stubs, so a test sees a call as its target, its argument
// registers and its return address.
constexpr u32 OnEnter = 0x8026688C, OnFrame = 0x802669F4, OnExit = 0x80266D70;
constexpr u32 build = 0x802640A0;
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550, lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 audio_release = 0x80026F2C, audio_request = 0x8002702C, audio_commit = 0x80027168,
              audio_80027648 = 0x80027648, audio_mask_of = 0x80026E84;
constexpr u32 IsSavedLanguageJP = 0x8000AE58, LoadArchive = 0x80016BE0, GetPublicAddress = 0x80380358;
constexpr u32 text_data_load = 0x803A62A0;
constexpr u32 preload_scene = 0x8001822C, preload_refresh = 0x80018254;
constexpr u32 menu_exit_input = 0x8022F218, sound = 0x80024030, lb_800145F4 = 0x800145F4,
              destroy_classes = 0x8022F138, texts_destroy = 0x803A5E70, mn_8022F268 = 0x8022F268,
              change_major = 0x801A42F8, end_scene = 0x801A4B60, sound_8002411C = 0x8002411C,
              rule_menu = 0x80231804, name_entry = 0x8023E6D0;
constexpr u32 texts_release = 0x803A5FBC, archive_release = 0x80016EFC;
}  // namespace at

// The record, the tokens and the preload block sit where these tests put them: the handlers reach
// them through r3 or g::record, the token table and the answer of preload_scene. kPortState and
// kTokenTable are given to the handlers nowhere, so those two addresses cannot be moved.
constexpr u32 kRecord = 0x80480000;
constexpr u32 kTokens = 0x80490000;
constexpr u32 kPreload = 0x80500000;
constexpr u32 kPortState = 0x803F0DFC;
constexpr u32 kTokenTable = 0x804A0BD0;

namespace g {
// Single-byte globals lie next to each other here, for example human at ..F0, partner at ..F1 and
// countdown at ..F2, so a test must set them with set_u8; a wider write would change the
// neighbours too.
constexpr u32 record = 0x804D6CB0, data_table = 0x804D6CB4, file1 = 0x804D6CD0, file2 = 0x804D6CD4,
              models = 0x804D6CD8, frames = 0x804D6CEC, human = 0x804D6CF0, partner = 0x804D6CF1,
              countdown = 0x804D6CF2, entry_flag = 0x804D6CF4, slots = 0x804D6CF5, leave = 0x804D6CF6,
              name_count = 0x804D6CF8, name_port = 0x804D6CF9;
}

// Player entries are 36 bytes apart and start 0x70 into the record: entry(2) is kRecord + 0x70 +
// 72 = 0x804800B8. Within an entry the tests use +0 for the kind, +1 for the slot type and +3 for
// the costume.
u32 entry(u32 i) { return kRecord + 0x70 + 36 * i; }
u32 token(u32 i) { return kTokens + 0x40 * i; }

// Shared state for the three handlers. g::record is set here because the frame and exit handlers
// are called without an argument and find the record through it; the entry handler takes the
// record in r3 and stores it there itself.
struct CssSceneHandlers : ::testing::Test {
  testing::PortFixture f;
  u8 rd8(u32 a) { return rt::read8(f.cpu(), a); }
  u32 rd32(u32 a) { return rt::read32(f.cpu(), a); }
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    f.set_u32(g::record, kRecord);
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(kTokenTable + 4 * i, token(i));
      // Byte +0x0B set to 0 makes the port count as open. Leave request 1 then goes through as
      // long as token 0 is not held, which the frame tests rely on unless they set other port
      // types.
      f.set_u8(kPortState + 36 * i + 0x0B, 0);
    }
  }
  // Flattens the recorded calls to their targets in call order, so that one comparison checks both
  // which callees ran and their sequence, including any extra call.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

// ---- entry ----

struct CssSceneEntry : CssSceneHandlers {
  u32 names_in_use = 0;  // GetNameText answers non-zero below this index
  bool japanese = false;
  void SetUp() override {
    CssSceneHandlers::SetUp();
    // each call at its guest site: the return addresses the blocks begin at
    const std::pair<u32, u32> sites[] = {
        {0x802668AC, at::lbCardNew_AllocWorkArea}, {0x802668B4, at::lbCardGame_LoadArchive},
        {0x802668D8, at::GetNameText},             {0x80266928, at::audio_release},
        {0x80266938, at::audio_request},           {0x8026693C, at::audio_commit},
        {0x80266940, at::audio_80027648},          {0x80266944, at::IsSavedLanguageJP},
        {0x80266954, at::LoadArchive},             {0x80266960, at::LoadArchive},
        {0x80266970, at::LoadArchive},             {0x8026697C, at::LoadArchive},
        {0x8026698C, at::GetPublicAddress},        {0x802669A0, at::IsSavedLanguageJP},
        {0x802669CC, at::text_data_load},          {0x802669D8, at::build},
    };
    // A call word planted at an address returns four bytes later, which is why the tests expect
    // 0x802668B0 for the first pair. LoadArchive has four sites: the first two are used for
    // Japanese and the last two for the other language.
    for (const auto& [addr, target] : sites) f.set_u32(addr, bl_word(addr, target));
    f.set_u32(0x802669F0, 0x4E800020u);
    for (u32 c : {at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, at::audio_release, at::audio_request,
                  at::audio_commit, at::audio_80027648, at::text_data_load, at::build})
      f.stub(c);
    // The answer depends on the index asked for, so names 0 to names_in_use - 1 exist and the
    // first zero answer comes at index names_in_use. With the default of 0 the name loop ends
    // after a single call.
    f.stub(at::GetNameText, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < names_in_use ? 0x81000000 : 0; });
    f.stub(at::IsSavedLanguageJP, [this](rt::Cpu& c) { c.regs.gpr[3] = japanese ? 1 : 0; });
    // The counter is copied into the mutable lambda and lives on in the stub, so handles keep
    // rising over several enter() calls of one test: the first entry gets 0x80A00000 and
    // 0x80A01000, the second 0x80A02000 and 0x80A03000.
    u32 next_file = 0x80A00000;
    f.stub(at::LoadArchive, [next_file](rt::Cpu& c) mutable {
      c.regs.gpr[3] = next_file;
      next_file += 0x1000;
    });
    f.stub(at::GetPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80B00004; });
  }
  // The handler reads the port from the record's first halfword, which holds the port number plus
  // one, so the halfword has to be written before the call.
  void enter(u16 port_plus_one) {
    f.set_u16(kRecord, port_plus_one);
    f.cpu().regs.gpr[3] = kRecord;
    f.call(at::OnEnter);
  }
};

TEST_F(CssSceneEntry, KeepsTheRecordHumanPortAndResetsForTheConstruction) {
  // The expected port is the low byte of the halfword minus one, with no range check: 0x0000 wraps
  // to 0xFFFF and gives 0xFF, and 0x0102 becomes 0x0101 and gives 1.
  const std::pair<u16, u8> cases[] = {{0x0001, 0}, {0x0004, 3}, {0x0000, 0xFF}, {0xFFFF, 0xFE}, {0x0102, 1}};
  for (const auto& [half, port] : cases) {
    SCOPED_TRACE(half);
    // The old values differ from the expected ones, so a store that the handler skips shows up.
    // This also undoes what the previous case left behind.
    f.set_u32(g::record, 0);
    f.set_u8(g::name_port, 7);
    f.set_u8(g::entry_flag, 1);
    for (u32 i = 0; i < 4; ++i) f.set_u8(kPortState + 36 * i + 9, 0x5A);
    f.set_u8(kPortState + 36 * 4 + 9, 0x5A);  // past the four entries: untouched
    f.clear_calls();
    enter(half);
    EXPECT_EQ(rd32(g::record), kRecord);
    EXPECT_EQ(rd8(g::human), port);
    EXPECT_EQ(rd8(g::name_port), 0xFF);
    EXPECT_EQ(rd8(g::entry_flag), 0);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rd8(kPortState + 36 * i + 9), 0) << i;
    EXPECT_EQ(rd8(kPortState + 36 * 4 + 9), 0x5A);
  }
}

TEST_F(CssSceneEntry, CountsTheSavedNamesUpToTheFirstEmptySlot) {
  // The stored count is one more than the names found and stops at 121. With 57 names the loop
  // asks for 0 to 57, finds slot 57 empty and stores 58; with 120 or 500 names it asks for 0 to
  // 119 and stores 121.
  const std::pair<u32, u8> cases[] = {{0, 1}, {1, 2}, {57, 58}, {119, 120}, {120, 121}, {500, 121}};
  for (const auto& [in_use, count] : cases) {
    SCOPED_TRACE(in_use);
    names_in_use = in_use;
    f.set_u8(g::name_count, 0x33);
    f.clear_calls();
    enter(1);
    EXPECT_EQ(rd8(g::name_count), count);
    const auto asked = f.calls_to(at::GetNameText);
    // asked for 0 .. the first empty slot; never for slot 120
    ASSERT_EQ(asked.size(), std::min<u32>(in_use + 1, 120));
    for (u32 k = 0; k < asked.size(); ++k) {
      EXPECT_EQ(asked[k].arg(3), k);
      EXPECT_EQ(asked[k].lr, 0x802668DCu);
    }
  }
}

TEST_F(CssSceneEntry, LoadsTheFilesOfTheLanguageAndBuildsTheScreenLast) {
  struct Case {
    bool japanese;
    u32 file1, file2, text_file, first_site;
  };
  const Case cases[] = {{true, 0x803F1138, 0x803F1144, 0x803F1188, 0x80266958},
                        {false, 0x803F1154, 0x803F1160, 0x803F11A4, 0x80266974}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.japanese);
    japanese = c.japanese;
    f.clear_calls();
    f.set_u32(g::file1, 0);
    enter(2);
    // The fixed positions used below depend on names_in_use being 0 in this test: a saved name
    // would add a GetNameText call and shift the later indexes.
    EXPECT_EQ(targets(), (std::vector<u32>{at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, at::GetNameText,
                                           at::audio_release, at::audio_request, at::audio_commit,
                                           at::audio_80027648, at::IsSavedLanguageJP, at::LoadArchive, at::LoadArchive,
                                           at::GetPublicAddress, at::IsSavedLanguageJP, at::text_data_load,
                                           at::build}));
    const auto& calls = f.calls();
    EXPECT_EQ(calls[0].lr, 0x802668B0u);
    EXPECT_EQ(calls[1].arg(3), 0u);
    EXPECT_EQ(calls[1].lr, 0x802668B8u);
    EXPECT_EQ(calls[3].arg(3), 18u);
    EXPECT_EQ(calls[3].lr, 0x8026692Cu);
    EXPECT_EQ(calls[4].arg(3), 2u);
    EXPECT_EQ(calls[4].arg(5), 0u);  // the 64-bit 8 in r5:r6
    EXPECT_EQ(calls[4].arg(6), 8u);
    EXPECT_EQ(calls[4].lr, 0x8026693Cu);
    EXPECT_EQ(calls[5].lr, 0x80266940u);
    EXPECT_EQ(calls[6].lr, 0x80266944u);
    EXPECT_EQ(calls[7].lr, 0x80266948u);
    EXPECT_EQ(calls[8].arg(3), c.file1);
    EXPECT_EQ(calls[8].lr, c.first_site);
    EXPECT_EQ(calls[9].arg(3), c.file2);
    // The two load sites of a language are 12 bytes apart, 0x80266954 and 0x80266960 for Japanese,
    // so the second return address follows from the first.
    EXPECT_EQ(calls[9].lr, c.first_site + 12);
    // The second case starts 0x2000 higher because the handle counter goes on from the first case,
    // which took two handles.
    EXPECT_EQ(rd32(g::file1), 0x80A00000u + (c.japanese ? 0u : 0x2000u));
    EXPECT_EQ(rd32(g::file2), 0x80A01000u + (c.japanese ? 0u : 0x2000u));
    EXPECT_EQ(calls[10].arg(3), rd32(g::file1));
    EXPECT_EQ(calls[10].arg(4), 0x803F1170u);
    EXPECT_EQ(calls[10].lr, 0x80266990u);
    EXPECT_EQ(rd32(g::data_table), 0x80B00004u);
    // The model list begins 16 bytes into the data that GetPublicAddress returns: 0x80B00004 +
    // 0x10.
    EXPECT_EQ(rd32(g::models), 0x80B00014u);
    EXPECT_EQ(calls[11].lr, 0x802669A4u);
    EXPECT_EQ(calls[12].arg(3), 0u);
    EXPECT_EQ(calls[12].arg(4), c.text_file);
    EXPECT_EQ(calls[12].arg(5), 0x803F1194u);
    EXPECT_EQ(calls[13].lr, 0x802669DCu);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// The construction reads these globals while it runs, so checking them after the handler returns
// would not catch a store made too late. The replaced stub copies them at the moment of the call.
TEST_F(CssSceneEntry, SetsTheGlobalsBeforeTheConstructionRuns) {
  // what the construction sees when it is called
  u8 seen_flag = 0xEE, seen_count = 0, seen_port = 0;
  u32 seen_models = 0;
  // This replaces the plain stub of SetUp. The locals start at values that fail the checks, so the
  // test also fails if the construction is not called at all.
  f.stub(at::build, [&](rt::Cpu& c) {
    seen_flag = rt::read8(c, g::entry_flag);
    seen_count = rt::read8(c, g::name_count);
    seen_port = rt::read8(c, g::name_port);
    seen_models = rt::read32(c, g::models);
  });
  names_in_use = 3;
  f.set_u8(g::entry_flag, 1);
  enter(1);
  EXPECT_EQ(seen_flag, 0);
  EXPECT_EQ(seen_count, 4);
  EXPECT_EQ(seen_port, 0xFF);
  EXPECT_EQ(seen_models, 0x80B00014u);
}

// ---- frame handler ----

struct CssSceneFrame : CssSceneHandlers {
  u32 menu_exit = 0;
  void SetUp() override {
    CssSceneHandlers::SetUp();
    // The position in this list decides the return address: call k returns to OnFrame + 4 * (k +
    // 1). end_scene stands at 9, 10 and 13 because the menu exit, request 1 and request 2 leave
    // through sites of their own. Inserting or moving an item shifts the indexes the tests pass to
    // site().
    plant_calls(f, at::OnFrame,
                {at::preload_scene, at::preload_refresh, at::menu_exit_input, at::sound, at::lb_800145F4,
                 at::destroy_classes, at::texts_destroy, at::mn_8022F268, at::change_major, at::end_scene,
                 at::end_scene, at::sound_8002411C, at::sound, at::end_scene, at::sound, at::destroy_classes,
                 at::texts_destroy, at::rule_menu, at::sound, at::destroy_classes, at::texts_destroy, at::name_entry,
                 at::sound});
    for (u32 c : {at::preload_refresh, at::sound, at::lb_800145F4, at::destroy_classes, at::texts_destroy,
                  at::mn_8022F268, at::change_major, at::end_scene, at::sound_8002411C, at::rule_menu,
                  at::name_entry})
      f.stub(c);
    f.stub(at::preload_scene, [](rt::Cpu& c) { c.regs.gpr[3] = kPreload; });
    f.stub(at::menu_exit_input, [this](rt::Cpu& c) { c.regs.gpr[3] = menu_exit; });
    for (u32 i = 0; i < 4; ++i) {
      // Preload entries are 8 bytes long from +16 on, with the kind as a word and the costume in
      // the byte after it. The 0xCAFE and 0xC0 markers remain readable wherever the handler leaves
      // an entry alone.
      f.set_u32(kPreload + 16 + 8 * i, 0xCAFE0000 + i);
      f.set_u8(kPreload + 20 + 8 * i, 0xC0 + i);
      f.set_u8(entry(i) + 0, 0x10 + i);  // kind
      // Types 0 and 1 alternate so that both kinds of slot in play are covered by default.
      f.set_u8(entry(i) + 1, i & 1);     // slot type in play
      f.set_u8(entry(i) + 3, 0x20 + i);  // costume
      f.set_u8(token(i) + 5, 0);
    }
    f.set_u8(g::slots, 4);
    f.set_u8(kRecord + 2, 5);
  }
  // site k of the planted order
  u32 site(u32 k) const { return at::OnFrame + 4 * (k + 1); }
  // "kind/costume" of each preload entry
  std::string preload() {
    // Puts the four preload entries into one line of hex, so a failure shows the whole block. The
    // kind is printed as a full word, which makes a sign-extended 0xFF appear as FFFFFFFF.
    std::string out;
    for (u32 i = 0; i < 4; ++i)
      out += fmt::format("{:X}/{:X} ", rd32(kPreload + 16 + 8 * i), rd8(kPreload + 20 + 8 * i));
    return out;
  }
};

TEST_F(CssSceneFrame, PreloadEntriesFollowTheSelections) {
  f.set_u8(g::leave, 0);
  f.set_u8(entry(1) + 1, 2);          // out of play
  f.set_u8(token(2) + 5, 1);          // held: no fighter
  f.set_u8(entry(3) + 0, 0xFF);       // kind -1 stays signed
  // The frame counter is a plain 32-bit increment, so it wraps from 0xFFFFFFFF to 0.
  f.set_u32(g::frames, 0xFFFFFFFF);
  f.call(at::OnFrame);
  EXPECT_EQ(rd32(g::frames), 0u);
  // An entry out of play or with a held token gets kind 0x21 (33) while its costume byte is not
  // written: entries 1 and 2 still show the C1 and C2 markers.
  EXPECT_EQ(preload(), "10/20 21/C1 21/C2 FFFFFFFF/23 ");
  EXPECT_EQ(f.calls_to(at::preload_refresh).size(), 1u);

  // screen mode 1: three entries; the fourth keeps its contents
  f.clear_calls();
  f.set_u32(kPreload + 40, 0xABCD);
  f.set_u8(kRecord + 2, 1);
  f.set_u8(token(2) + 5, 0);
  f.set_u8(entry(1) + 1, 1);
  f.call(at::OnFrame);
  EXPECT_EQ(rd32(kPreload + 40), 0xABCDu);
  // Entry 3 keeps costume 23 from the first call and the kind ABCD written above, since mode 1
  // stops after three entries.
  EXPECT_EQ(preload(), "10/20 11/21 12/22 ABCD/23 ");

  // leave requests 2 and above: no preload refresh at all
  for (u8 state : {2, 3, 5, 9}) {
    SCOPED_TRACE(int(state));
    f.clear_calls();
    f.set_u8(g::leave, state);
    f.call(at::OnFrame);
    EXPECT_TRUE(f.calls_to(at::preload_scene).empty());
    EXPECT_TRUE(f.calls_to(at::preload_refresh).empty());
  }
}

TEST_F(CssSceneFrame, OneSlotScreenPreloadsTheHumanAndThePartnerEntries) {
  struct Case {
    u8 human, partner, human_type, partner_type, token0, token1;
    std::string want;
  };
  // The first preload entry follows the human's player entry and token 0, the second the partner's
  // and token 1, whatever their port numbers. Out of play means different things for the two: the
  // human gets kind 33, while the partner's preload entry is left as it was.
  const Case cases[] = {
      {2, 1, 0, 1, 0, 0, "12/22 11/21 CAFE0002/C2 CAFE0003/C3 "},
      {0xFF, 0, 0, 0, 0, 0, "FFFFFFFF/0 10/20 CAFE0002/C2 CAFE0003/C3 "},  // entry -1: the bytes below entry 0
      {3, 0, 2, 0, 0, 0, "21/C0 10/20 CAFE0002/C2 CAFE0003/C3 "},
      {3, 0, 0, 3, 0, 0, "13/23 CAFE0001/C1 CAFE0002/C2 CAFE0003/C3 "},  // partner out of play: left as it was
      {3, 0, 0, 0, 1, 1, "21/C0 21/C1 CAFE0002/C2 CAFE0003/C3 "},
  };
  f.set_u8(g::slots, 1);
  f.set_u8(g::leave, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(kPreload + 16 + 8 * i, 0xCAFE0000 + i);
      f.set_u8(kPreload + 20 + 8 * i, 0xC0 + i);
    }
    // A human port of 0xFF is read as -1, so the handler reads the 36 bytes below entry 0. They
    // are filled here to give kind -1 and costume 0, the FFFFFFFF/0 of the second case.
    f.set_u8(kRecord + 0x70 - 36 + 0, 0xFF);
    f.set_u8(kRecord + 0x70 - 36 + 1, 0);
    f.set_u8(kRecord + 0x70 - 36 + 3, 0);
    // Cases before this one may have set a type to 2 or 3, so the types go back to 0 before the
    // two under test are written.
    for (u32 i = 0; i < 4; ++i) f.set_u8(entry(i) + 1, 0);
    f.set_u8(g::human, c.human);
    f.set_u8(g::partner, c.partner);
    f.set_u8(entry(c.human == 0xFF ? 0 : c.human) + 1, c.human == 0xFF ? 0 : c.human_type);
    f.set_u8(entry(c.partner) + 1, c.partner_type);
    f.set_u8(token(0) + 5, c.token0);
    f.set_u8(token(1) + 5, c.token1);
    f.set_u8(g::leave, 0);
    f.call(at::OnFrame);
    EXPECT_EQ(preload(), c.want);
  }
}

TEST_F(CssSceneFrame, MenuExitInputLeavesForTheMainMenuBeforeTheCountdown) {
  menu_exit = 1;
  f.set_u8(g::countdown, 7);
  // Request 3 would open the rule menu and change to 5. It stays 3 and no such call appears, which
  // shows that the exit input ends the frame before the countdown and the requests are looked at.
  f.set_u8(g::leave, 3);
  f.call(at::OnFrame);
  EXPECT_EQ(rd8(g::countdown), 7);
  EXPECT_EQ(rd8(g::leave), 3);
  const std::vector<u32> want = {at::menu_exit_input, at::sound,       at::lb_800145F4,
                                 at::destroy_classes, at::texts_destroy, at::mn_8022F268,
                                 at::change_major,    at::end_scene};
  EXPECT_EQ(targets(), want);
  const auto& c = f.calls();
  EXPECT_EQ(c[1].arg(3), 0u);
  EXPECT_EQ(c[1].lr, site(3));
  EXPECT_EQ(c[3].arg(3), 1u);
  EXPECT_EQ(c[3].arg(4), 8u);
  EXPECT_EQ(c[3].lr, site(5));
  EXPECT_EQ(c[4].lr, site(6));
  EXPECT_EQ(c[6].arg(3), 1u);
  EXPECT_EQ(c[7].lr, site(9));

  // with the preload refresh running first when the state allows it, and
  // any nonzero answer taken as the exit input
  f.clear_calls();
  f.set_u8(g::leave, 0);
  // Only the top bit is set, so the exit is missed if the answer is narrowed to a byte or compared
  // as greater than zero.
  menu_exit = 0x80000000;
  f.call(at::OnFrame);
  EXPECT_EQ(f.calls()[0].target, at::preload_scene);
  EXPECT_EQ(f.calls()[1].target, at::preload_refresh);
  const std::vector<u32> after_refresh = targets();
  // The first two calls are the preload pair checked above; what follows must be the same exit
  // sequence as without them.
  EXPECT_EQ(std::vector<u32>(after_refresh.begin() + 2, after_refresh.end()), want);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802669F4u, 0x80024030u), (std::vector<u32>{16}));
  // An offset is 4 * (k + 1) for planted call k: 40 is end_scene at 9, not its later sites at 10
  // and 13. The calls were cleared before the second frame, so one offset is expected per callee.
  EXPECT_EQ(testing::return_offsets(f, 0x802669F4u, 0x801A4B60u), (std::vector<u32>{40}));
  EXPECT_EQ(testing::return_offsets(f, 0x802669F4u, 0x8022F138u), (std::vector<u32>{24}));
  EXPECT_EQ(testing::return_offsets(f, 0x802669F4u, 0x803A5E70u), (std::vector<u32>{28}));
}

TEST_F(CssSceneFrame, CountdownStepsDownToZero) {
  // The byte stops at 0 instead of wrapping to 255, and it is treated as unsigned: 255 becomes
  // 254.
  const std::pair<u8, u8> cases[] = {{0, 0}, {1, 0}, {30, 29}, {255, 254}};
  for (const auto& [before, after] : cases) {
    f.set_u8(g::countdown, before);
    f.set_u8(g::leave, 0);
    f.call(at::OnFrame);
    EXPECT_EQ(rd8(g::countdown), after) << int(before);
  }
}

TEST_F(CssSceneFrame, LeaveRequestsTheirCallsAndSites) {
  struct Case {
    u8 state, slots;
    u8 state_after;
    std::vector<u32> calls;  // after the preload and the menu-exit test
    std::vector<u32> sites;  // planted order index of each call
  };
  // Requests 3 and 4 open another menu and turn into 5, which makes no calls, so the menu is not
  // opened again on the next frame. With one slot, request 1 leaves out sound_8002411C.
  const Case cases[] = {
      {1, 4, 1, {at::end_scene, at::sound_8002411C, at::sound}, {10, 11, 12}},
      {1, 1, 1, {at::end_scene, at::sound}, {10, 12}},
      {2, 4, 2, {at::end_scene, at::sound}, {13, 14}},
      {3, 4, 5, {at::destroy_classes, at::texts_destroy, at::rule_menu, at::sound}, {15, 16, 17, 18}},
      {4, 4, 5, {at::destroy_classes, at::texts_destroy, at::name_entry, at::sound}, {19, 20, 21, 22}},
      {5, 4, 5, {}, {}},
      {0, 4, 0, {}, {}},
      {6, 4, 6, {}, {}},
  };
  f.set_u32(g::file2, 0x80C00000);
  f.set_u8(g::name_port, 0xFE);
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.state));
    f.clear_calls();
    f.set_u8(g::leave, c.state);
    f.set_u8(g::slots, c.slots);
    f.call(at::OnFrame);
    EXPECT_EQ(rd8(g::leave), c.state_after);
    std::vector<testing::StubCall> tail;
    bool past = false;
    for (const auto& call : f.calls()) {
      // The flag is tested before it is set, so the tail starts with the call after
      // menu_exit_input. That drops the preload calls, which requests 0 and 1 make and the higher
      // ones do not.
      if (past) tail.push_back(call);
      if (call.target == at::menu_exit_input) past = true;
    }
    ASSERT_EQ(tail.size(), c.calls.size());
    for (size_t k = 0; k < tail.size(); ++k) {
      EXPECT_EQ(tail[k].target, c.calls[k]) << k;
      EXPECT_EQ(tail[k].lr, site(c.sites[k])) << k;
      if (tail[k].target == at::sound) {
        EXPECT_EQ(tail[k].arg(3), c.state == 2 ? 0u : 1u);
      }
      if (tail[k].target == at::sound_8002411C) {
        EXPECT_EQ(tail[k].arg(3), 327u);
      }
      if (tail[k].target == at::destroy_classes) {
        EXPECT_EQ(tail[k].arg(3), 1u);
        EXPECT_EQ(tail[k].arg(4), 8u);
      }
      if (tail[k].target == at::rule_menu) {
        EXPECT_EQ(tail[k].arg(3), 0x80C00000u);
        EXPECT_EQ(tail[k].arg(4), 1u);
      }
      if (tail[k].target == at::name_entry) {
        EXPECT_EQ(tail[k].arg(3), 0x80C00000u);
        EXPECT_EQ(tail[k].arg(4), 0xFFFFFFFEu);  // the port read signed
      }
    }
  }
}

TEST_F(CssSceneFrame, LeavingForwardWaitsWhileTheFirstTokenGivesNoFighter) {
  struct Case {
    u8 token0, token1;
    std::array<u8, 4> types;
    u8 state_after;
  };
  // Request 1 falls back to 0 if token 0 is held and at least one port type is not 3. Type 2 is
  // not enough to count as closed here: ports 3, 3, 3, 2 still hold the request back.
  const Case cases[] = {
      {1, 0, {0, 3, 3, 3}, 0},  // an open port and token 0 held
      {0, 1, {0, 0, 0, 0}, 1},  // only the first token is tested, for every port
      {1, 1, {3, 3, 3, 3}, 1},  // every port out of play: leaves at once
      {1, 0, {3, 3, 3, 2}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.state_after));
    f.clear_calls();
    for (u32 i = 0; i < 4; ++i) f.set_u8(kPortState + 36 * i + 0x0B, c.types[i]);
    f.set_u8(token(0) + 5, c.token0);
    f.set_u8(token(1) + 5, c.token1);
    f.set_u8(g::leave, 1);
    f.call(at::OnFrame);
    EXPECT_EQ(rd8(g::leave), c.state_after);
    EXPECT_EQ(f.calls_to(at::end_scene).size(), c.state_after == 1 ? 1u : 0u);
  }
}

// ---- exit ----

struct CssSceneExit : CssSceneHandlers {
  void SetUp() override {
    CssSceneHandlers::SetUp();
    // Positions 1 and 2 release the two archives. The mask lookups at 3, 4 and 5 belong to the
    // human, the partner and the loop over the four-slot entries, so a return address tells which
    // path asked.
    plant_calls(f, at::OnExit,
                {at::texts_release, at::archive_release, at::archive_release, at::audio_mask_of, at::audio_mask_of,
                 at::audio_mask_of, at::audio_release, at::audio_request, at::audio_commit});
    for (u32 c : {at::texts_release, at::archive_release, at::audio_release, at::audio_request, at::audio_commit})
      f.stub(c);
    // a bank mask of kind k: bit k of the 64-bit pair, kinds above 32 unsigned none
    f.stub(at::audio_mask_of, [](rt::Cpu& c) {
      // The 64-bit mask goes back in r3 (high word) and r4 (low word). Kind 2 gives bit 10 in r4
      // and kind 24 gives bit 32, the lowest bit of r3, so the tests cover both halves. Kind -1 is
      // 0xFFFFFFFF unsigned and gives 0.
      const u32 k = c.regs.gpr[3];
      const u64 m = k > 32 ? 0 : u64(1) << (k + 8);
      c.regs.gpr[3] = u32(m >> 32);
      c.regs.gpr[4] = u32(m);
    });
    f.set_u32(g::file1, 0x80A00000);
    f.set_u32(g::file2, 0x80A10000);
    for (u32 i = 0; i < 4; ++i) {
      // The kinds become 2, 11, 20 and 29, whose mask bits do not overlap.
      f.set_u8(entry(i) + 0, 2 + 9 * i);
      f.set_u8(entry(i) + 1, 0);
    }
    f.set_u8(g::slots, 4);
    f.set_u8(kRecord + 2, 0);
  }
  u32 site(u32 k) const { return at::OnExit + 4 * (k + 1); }
  // Rebuilds the mask from r5 and r6, the pair in which audio_request takes its 64-bit argument,
  // and checks that the request was made once, with 4 in r3.
  u64 requested_mask() {
    const auto r = f.calls_to(at::audio_request);
    EXPECT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].arg(3), 4u);
    return r.empty() ? 0 : (u64(r[0].arg(5)) << 32) | r[0].arg(6);
  }
};

TEST_F(CssSceneExit, ReleasesTheFilesAndReportsTheLeaveRequest) {
  for (u8 state : {1, 2, 3, 5}) {
    SCOPED_TRACE(int(state));
    f.clear_calls();
    // The handler sets both handles to 0 on the way out, so each case needs them again.
    f.set_u32(g::file1, 0x80A00000);
    f.set_u32(g::file2, 0x80A10000);
    f.set_u8(g::leave, state);
    f.set_u8(kRecord + 3, 0x77);
    f.call(at::OnExit);
    EXPECT_EQ(rd8(kRecord + 3), state);
    EXPECT_EQ(rd32(g::file1), 0u);
    EXPECT_EQ(rd32(g::file2), 0u);
    // The three calls are the text release and the two archive releases. A nonzero request skips
    // the sound banks; the tests below use request 0 to reach them.
    ASSERT_EQ(f.calls().size(), 3u);  // no sound-bank calls at all
    EXPECT_EQ(f.calls()[0].target, at::texts_release);
    EXPECT_EQ(f.calls()[1].arg(3), 0x80A00000u);
    EXPECT_EQ(f.calls()[1].lr, site(1));
    EXPECT_EQ(f.calls()[2].arg(3), 0x80A10000u);
    EXPECT_EQ(f.calls()[2].lr, site(2));
  }
  // a handle already 0 is not released again
  f.clear_calls();
  f.set_u32(g::file1, 0);
  f.set_u32(g::file2, 0x80A20000);
  f.set_u8(g::leave, 2);
  f.call(at::OnExit);
  const auto released = f.calls_to(at::archive_release);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].arg(3), 0x80A20000u);
  // The second file is released from its own site even when the first is skipped.
  EXPECT_EQ(released[0].lr, site(2));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80266D70u, 0x80016EFCu), (std::vector<u32>{12}));
}

TEST_F(CssSceneExit, RequestsTheBanksOfTheChosenFighters) {
  struct Case {
    u8 mode;
    std::array<u8, 4> types;
    std::array<u8, 4> held;
    std::array<u8, 4> kinds;
    u64 mask;
  };
  const auto bit = [](u32 k) { return u64(1) << (k + 8); };
  // An entry adds its bank if its type is 0 or 1 and its token byte is 0; another nonzero value,
  // such as 5, counts as held just like 1. An empty mask is still sent.
  const Case cases[] = {
      {0, {0, 1, 0, 0}, {0, 0, 0, 0}, {2, 11, 20, 29}, bit(2) | bit(11) | bit(20) | bit(29)},
      {0, {2, 3, 2, 3}, {0, 0, 0, 0}, {2, 11, 20, 29}, 0},                      // nobody in play: mask 0
      {1, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 11, 20, 29}, bit(2) | bit(11) | bit(20)},  // mode 1: three entries
      {0, {0, 0, 0, 0}, {1, 0, 0, 5}, {2, 11, 20, 29}, bit(11) | bit(20)},           // held tokens give none
      {0, {0, 0, 0, 0}, {0, 0, 0, 0}, {33, 0xFF, 20, 24}, bit(20) | bit(24)},        // 33 and -1 give none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    f.clear_calls();
    f.set_u8(kRecord + 2, c.mode);
    for (u32 i = 0; i < 4; ++i) {
      f.set_u8(entry(i) + 1, c.types[i]);
      f.set_u8(entry(i) + 0, c.kinds[i]);
      f.set_u8(token(i) + 5, c.held[i]);
    }
    f.set_u8(g::leave, 0);
    f.call(at::OnExit);
    EXPECT_EQ(requested_mask(), c.mask);
    for (const auto& m : f.calls_to(at::audio_mask_of)) {
      EXPECT_EQ(m.lr, site(5));
      // Both 0xFF and 0xFFFFFFFF make the stub answer 0, so the mask alone could not show a
      // missing sign extension. The argument is checked for that reason.
      EXPECT_NE(m.arg(3), 0xFFu);  // kinds sign-extended
    }
    const auto rel = f.calls_to(at::audio_release);
    ASSERT_EQ(rel.size(), 1u);
    EXPECT_EQ(rel[0].arg(3), 20u);
    EXPECT_EQ(f.calls().back().target, at::audio_commit);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80266D70u, 0x80026E84u), (std::vector<u32>{24, 24, 24, 24}));
}

TEST_F(CssSceneExit, OneSlotScreenRequestsTheHumanAndThePartner) {
  f.set_u8(g::slots, 1);
  f.set_u8(g::leave, 0);
  f.set_u8(g::human, 2);
  f.set_u8(g::partner, 0);
  f.set_u8(entry(2) + 0, 7);
  f.set_u8(entry(0) + 0, 30);
  f.set_u8(token(0) + 5, 0);
  f.set_u8(token(1) + 5, 0);
  f.call(at::OnExit);
  // Kind 7 gives bit 7 + 8 = 15 and kind 30 gives bit 38, which lies in the high word of the pair.
  EXPECT_EQ(requested_mask(), (u64(1) << 15) | (u64(1) << 38));
  const auto m = f.calls_to(at::audio_mask_of);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].arg(3), 7u);
  EXPECT_EQ(m[0].lr, site(3));
  EXPECT_EQ(m[1].arg(3), 30u);
  EXPECT_EQ(m[1].lr, site(4));

  // partner out of play and the human's token held: an empty mask, still requested
  f.clear_calls();
  f.set_u8(entry(0) + 1, 2);
  // Token 0 belongs to the human although the human's port is 2: on the one-slot screen tokens go
  // by order, not by port.
  f.set_u8(token(0) + 5, 1);
  f.call(at::OnExit);
  EXPECT_TRUE(f.calls_to(at::audio_mask_of).empty());
  EXPECT_EQ(requested_mask(), 0u);
}

}  // namespace
}  // namespace korv::game::css_scene_handlers
