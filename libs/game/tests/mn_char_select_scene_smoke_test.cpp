// The character select scene on the port fixture: the entry's globals and
// data files, the frame handler's preload cache and leave requests, the exit's
// report and sound banks, the costume change past costumes in use, and the
// looping model processes.
#include <gtest/gtest.h>

#include "game/records/char_select.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_char_select_scene_smoke {
namespace {

namespace cs = char_select;

namespace at {
constexpr u32 lbLang_IsSavedLanguageJP = 0x8000AE58;
constexpr u32 lb_800145F4 = 0x800145F4;
constexpr u32 lbArchive_LoadArchive = 0x80016BE0;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_8002411C = 0x8002411C;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 mn_8022F138 = 0x8022F138;
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 mn_8022F268 = 0x8022F268;
constexpr u32 mn_80231804 = 0x80231804;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 mnNameNew_EnterFromMnCharSel = 0x8023E6D0;
constexpr u32 mnCharSel_8025DB34 = 0x8025DB34;
constexpr u32 fn_8025FAC0 = 0x8025FAC0;
constexpr u32 mnCharSel_CostumeChange = 0x80260094;
constexpr u32 mnCharSel_802640A0 = 0x802640A0;
constexpr u32 mnCharSel_Scene_OnEnter = 0x8026688C;
constexpr u32 mnCharSel_Scene_OnFrame = 0x802669F4;
constexpr u32 mnCharSel_Scene_OnExit = 0x80266D70;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 TUL_SisLib_803A5FBC = 0x803A5FBC;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
}  // namespace at

constexpr u32 kRecord = 0x80500000;
constexpr u32 kTokens = 0x80500200;  // four CssToken records, 0x20 apart
// Entries start 16 bytes in and are 8 bytes apart: a 32-bit kind, then a costume byte.
constexpr u32 kPreload = 0x80500400;
constexpr u32 kGObj = 0x80500600;
constexpr u32 kJoint = 0x80500700;

// The record, the tokens and the preload cache are planted at fixed guest addresses, a scene
// function is run, and the memory it changed is read back together with the recorded calls.
// menu_exit is read when its stub runs, so a test can turn it on between two frames.
struct CharSelectScene : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    for (const u32 a :
         {at::lbLang_IsSavedLanguageJP, at::lb_800145F4, at::lbArchive_80016EFC, at::lbDvd_80018254,
          at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, at::lbAudioAx_80024030, at::lbAudioAx_8002411C,
          at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168, at::lbAudioAx_80027648,
          at::gm_ChangeGameModeAfterCurrentScene, at::gm_801A4B60, at::mn_8022F138, at::mn_8022F268, at::mn_80231804,
          at::mnNameNew_EnterFromMnCharSel, at::mnCharSel_8025DB34, at::mnCharSel_802640A0, at::TUL_JObjReqAnimAll,
          at::TUL_JObjAnimAll, at::TUL_SisLib_803A5E70, at::TUL_SisLib_803A5FBC, at::TUL_SisLib_803A62A0})
      f.stub(a);
    f.stub(at::lbDvd_GetPreloadCacheScene, [](rt::Cpu& c) { c.regs.gpr[3] = kPreload; });
    f.stub(at::mn_8022F218, [this](rt::Cpu& c) { c.regs.gpr[3] = menu_exit; });
    f.set_u32(cs::at::mnCharSel_804D6CB0, kRecord);
    for (u32 i = 0; i < 4; ++i) f.set_u32(cs::at::mnCharSel_804A0BD0 + 4 * i, kTokens + 0x20 * i);
  }
  void entry(u32 i, u8 kind, u8 slot_type, u8 costume) {
    f.set_bytes(cs::player_entry(kRecord, i), {kind, slot_type, 0, costume});
  }
  u32 menu_exit = 0;
};

// Some stubs return results that carry their argument along, so a stored pointer shows which file
// it came from. Bytes left set, as if by an earlier scene, are planted first to see them reset.
TEST_F(CharSelectScene, EntryKeepsTheRecordCountsNamesAndLoadsTheDataFiles) {
  plant_calls(f, at::mnCharSel_Scene_OnEnter,
              {at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, at::GetNameText, at::lbAudioAx_80026F2C,
               at::lbAudioAx_8002702C, at::lbAudioAx_80027168, at::lbAudioAx_80027648, at::lbLang_IsSavedLanguageJP,
               at::lbArchive_LoadArchive, at::lbArchive_LoadArchive, at::lbArchive_LoadArchive,
               at::lbArchive_LoadArchive, at::TUL_ArchiveGetPublicAddress, at::lbLang_IsSavedLanguageJP,
               at::TUL_SisLib_803A62A0, at::mnCharSel_802640A0});
  // Names exist for indices 0, 1 and 2, and index 3 gets null. With three names the byte at
  // mnCharSel_804D6CF8 comes out as 4.
  f.stub(at::GetNameText, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 3 ? 0x80600000 : 0; });
  f.stub(at::lbLang_IsSavedLanguageJP, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  // The result is the file name's address plus 0x100, so mnCharSel_804D6CD0 ending as 0x803F1138 +
  // 0x100 shows which name was passed.
  f.stub(at::lbArchive_LoadArchive, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x100; });
  f.stub(at::TUL_ArchiveGetPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80610000; });
  f.set_u16(kRecord, 0);
  f.set_u8(cs::at::mnCharSel_804D6CF4, 1);
  f.set_u8(cs::port_state_of(2) + cs::port_state::chosen, 1);
  const u32 sp = f.cpu().regs.gpr[1];
  f.cpu().regs.gpr[3] = kRecord;
  f.call(at::mnCharSel_Scene_OnEnter);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(cpu.regs.gpr[1], sp);
  EXPECT_EQ(rt::read32(cpu, cs::at::mnCharSel_804D6CB0), kRecord);
  EXPECT_EQ(rt::read8(cpu, cs::at::mnCharSel_804D6CF0), 0xFFu);
  EXPECT_EQ(rt::read8(cpu, cs::at::mnCharSel_804D6CF8), 4u);
  EXPECT_EQ(rt::read8(cpu, cs::at::mnCharSel_804D6CF9), 0xFFu);
  EXPECT_EQ(rt::read8(cpu, cs::at::mnCharSel_804D6CF4), 0u);
  EXPECT_EQ(rt::read8(cpu, cs::port_state_of(2) + cs::port_state::chosen), 0u);
  EXPECT_EQ(rt::read32(cpu, cs::at::mnCharSel_804D6CD0), 0x803F1138u + 0x100);
  EXPECT_EQ(rt::read32(cpu, cs::at::mnCharSel_804D6CD4), 0x803F1144u + 0x100);
  EXPECT_EQ(rt::read32(cpu, cs::at::css_models), 0x80610010u);
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A62A0)[0].arg(4), 0x803F1188u);
  const auto banks = f.calls_to(at::lbAudioAx_8002702C);
  ASSERT_EQ(banks.size(), 1u);
  EXPECT_EQ(banks[0].arg(3), 2u);
  EXPECT_EQ(banks[0].arg(6), 8u);
  EXPECT_EQ(f.calls_to(at::mnCharSel_802640A0).size(), 1u);
}

// Runs three frames on the same memory: a running scene that feeds the preload cache, a request
// for name entry, and a request to go back. The later frames depend on what the earlier ones left,
// such as the flag at mnCharSel_804D6CF2.
TEST_F(CharSelectScene, FrameFeedsThePreloadCacheAndActsOnTheLeaveRequest) {
  // The order matters: the offsets expected from return_offsets are 4 times a callee's position in
  // this list, so the fourth callee returns at 16. Adding, dropping or moving an entry shifts
  // those numbers.
  plant_calls(f, at::mnCharSel_Scene_OnFrame,
              {at::lbDvd_GetPreloadCacheScene, at::lbDvd_80018254, at::mn_8022F218, at::lbAudioAx_80024030,
               at::lb_800145F4, at::mn_8022F138, at::TUL_SisLib_803A5E70, at::mn_8022F268,
               at::gm_ChangeGameModeAfterCurrentScene, at::gm_801A4B60, at::gm_801A4B60, at::lbAudioAx_8002411C,
               at::lbAudioAx_80024030, at::gm_801A4B60, at::lbAudioAx_80024030, at::mn_8022F138,
               at::TUL_SisLib_803A5E70, at::mn_80231804, at::lbAudioAx_80024030, at::mn_8022F138,
               at::TUL_SisLib_803A5E70, at::mnNameNew_EnterFromMnCharSel, at::lbAudioAx_80024030});
  f.set_u8(cs::at::mnCharSel_804D6CF5, 4);
  f.set_u8(kRecord + 2, 1);  // three entries
  // Three departures from the plain case: kind 0xFF, slot type 2, and slot type 1 with the token's
  // holder set.
  entry(0, 0xFF, 0, 3);
  entry(1, 7, 2, 1);
  entry(2, 9, 1, 2);
  f.set_u8(kTokens + 0x40 + cs::token::holder, 1);
  // This is the fourth cache entry, at 16 + 8 * 3. The mode has three entries, so the value must
  // survive.
  f.set_u32(kPreload + 16 + 24, 0x1234);
  f.set_u8(cs::at::mnCharSel_804D6CF6, cs::leave::kRunning);
  // Asks for the cache to be fed. The first frame clears the flag, and the second frame then makes
  // no cache lookup.
  f.set_u8(cs::at::mnCharSel_804D6CF2, 1);
  f.call(at::mnCharSel_Scene_OnFrame);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(rt::read32(cpu, cs::at::mnCharSel_804D6CEC), 1u);
  // Kind 0xFF is widened to a 32-bit -1 and its costume 3 is kept, while entries 1 and 2 are
  // expected as 33 in place of their kinds 7 and 9.
  EXPECT_EQ(rt::read32(cpu, kPreload + 16), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read8(cpu, kPreload + 20), 3u);
  EXPECT_EQ(rt::read32(cpu, kPreload + 24), 33u);
  EXPECT_EQ(rt::read32(cpu, kPreload + 32), 33u);
  EXPECT_EQ(rt::read32(cpu, kPreload + 40), 0x1234u);
  EXPECT_EQ(rt::read8(cpu, cs::at::mnCharSel_804D6CF2), 0u);
  EXPECT_TRUE(f.calls_to(at::gm_801A4B60).empty());

  f.clear_calls();
  f.set_u8(cs::at::mnCharSel_804D6CF6, cs::leave::kNameEntry);
  // 0xFF is taken as a signed byte, so it arrives as -1, 0xFFFFFFFF, in argument 4.
  f.set_u8(cs::at::mnCharSel_804D6CF9, 0xFF);
  f.set_u32(cs::at::mnCharSel_804D6CD4, 0x80620000);
  f.call(at::mnCharSel_Scene_OnFrame);
  EXPECT_TRUE(f.calls_to(at::lbDvd_GetPreloadCacheScene).empty());
  const auto names = f.calls_to(at::mnNameNew_EnterFromMnCharSel);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].arg(3), 0x80620000u);
  EXPECT_EQ(names[0].arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read8(cpu, cs::at::mnCharSel_804D6CF6), cs::leave::kHandedOver);

  f.clear_calls();
  menu_exit = 1;
  f.set_u8(cs::at::mnCharSel_804D6CF6, cs::leave::kBack);
  f.call(at::mnCharSel_Scene_OnFrame);
  EXPECT_EQ(f.calls_to(at::gm_ChangeGameModeAfterCurrentScene)[0].arg(3), 1u);
  EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80024030)[0].arg(3), 0u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802669F4u, 0x80024030u), (std::vector<u32>{16}));
  EXPECT_EQ(testing::return_offsets(f, 0x802669F4u, 0x801A4B60u), (std::vector<u32>{40}));
  EXPECT_EQ(testing::return_offsets(f, 0x802669F4u, 0x8022F138u), (std::vector<u32>{24}));
  EXPECT_EQ(testing::return_offsets(f, 0x802669F4u, 0x803A5E70u), (std::vector<u32>{28}));
}

// The exit is run twice: first without a leave request, where it marks sound banks for the chosen
// fighters, then with kBack, where it marks none. Byte 3 of the record reports the request in both
// runs.
TEST_F(CharSelectScene, ExitReportsTheRequestAndMarksTheChosenFightersBanks) {
  plant_calls(f, at::mnCharSel_Scene_OnExit,
              {at::TUL_SisLib_803A5FBC, at::lbArchive_80016EFC, at::lbArchive_80016EFC, at::lbAudioAx_80026E84,
               at::lbAudioAx_80026E84, at::lbAudioAx_80026E84, at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C,
               at::lbAudioAx_80027168});
  // Returns a 64-bit mask as the register pair r3:r4, high word in r3. The argument is in r3 as
  // well, so r4 has to be computed before r3 is overwritten.
  f.stub(at::lbAudioAx_80026E84, [](rt::Cpu& c) {
    c.regs.gpr[4] = 1u << (c.regs.gpr[3] & 31);
    c.regs.gpr[3] = 0x100;
  });
  f.set_u8(cs::at::mnCharSel_804D6CF5, 4);
  // Entries 0 and 2 count. Entry 1 has slot type 3, and entry 3 has its token's holder set below,
  // so kinds 5 and 7 stay out of the mask.
  entry(0, 2, 0, 0);
  entry(1, 5, 3, 0);
  entry(2, 6, 1, 0);
  entry(3, 7, 1, 0);
  f.set_u8(kTokens + 0x60 + cs::token::holder, 2);
  // One archive pointer is set and the other is null: a single lbArchive_80016EFC call is
  // expected, and the set pointer ends as 0.
  f.set_u32(cs::at::mnCharSel_804D6CD0, 0x80630000);
  f.set_u32(cs::at::mnCharSel_804D6CD4, 0);
  f.call(at::mnCharSel_Scene_OnExit);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(rt::read32(cpu, cs::at::mnCharSel_804D6CD0), 0u);
  EXPECT_EQ(f.calls_to(at::lbArchive_80016EFC).size(), 1u);
  EXPECT_EQ(rt::read8(cpu, kRecord + 3), 0u);
  const auto marks = f.calls_to(at::lbAudioAx_8002702C);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].arg(3), 4u);
  EXPECT_EQ(marks[0].arg(5), 0x100u);
  // The masks are joined with OR: kind 2 gives 0x04 and kind 6 gives 0x40, so the low word is
  // 0x44. The high word stays 0x100, as both masks share that bit.
  EXPECT_EQ(marks[0].arg(6), (1u << 2) | (1u << 6));
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80026F2C)[0].arg(3), 20u);

  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80266D70u, 0x80016EFCu), (std::vector<u32>{8}));
  // Both calls come from the third of three planted sites, sixth in the list, hence 24 twice.
  EXPECT_EQ(testing::return_offsets(f, 0x80266D70u, 0x80026E84u), (std::vector<u32>{24, 24}));
  f.clear_calls();
  f.set_u8(cs::at::mnCharSel_804D6CF6, cs::leave::kBack);
  f.call(at::mnCharSel_Scene_OnExit);
  EXPECT_EQ(rt::read8(cpu, kRecord + 3), cs::leave::kBack);
  EXPECT_TRUE(f.calls_to(at::lbAudioAx_8002702C).empty());
}

TEST_F(CharSelectScene, CostumeChangeSkipsCostumesInUseAndRefreshesOnChange) {
  plant_calls(f, at::mnCharSel_CostumeChange,
              {at::gm_GetNumCostumesForCKind, at::gm_GetNumCostumesForCKind, at::mnCharSel_8025DB34,
               at::lbAudioAx_80024030});
  f.stub(at::gm_GetNumCostumesForCKind, [](rt::Cpu& c) { c.regs.gpr[3] = 5; });
  f.set_u8(cs::at::mnCharSel_804D6CF5, 4);
  // icon_seen gets the same value as icon, so the port isn't taken for one that just changed
  // character.
  const auto port = [&](u32 p, u8 slot_type, u8 costume, u8 icon) {
    const u32 s = cs::port_state_of(p);
    f.set_u8(s + cs::port_state::slot_type, slot_type);
    f.set_u8(s + cs::port_state::costume, costume);
    f.set_u8(s + cs::port_state::icon, icon);
    f.set_u8(s + cs::port_state::icon_seen, icon);
  };
  // With five costumes, 0 to 4, 0x400 steps up and 0x800 steps down. From 0 with 1 in use, up
  // gives 2; from 4, up wraps to 0; from 0 with 4 in use, down wraps past 4 to 3. With both bits
  // up wins: 3 goes past 4 to 0, where down would give 2. Without a button the costume stays.
  const struct {
    u32 buttons;
    u8 start;
    u8 other;
    u8 expected;
  } cases[] = {{0x400, 0, 1, 2}, {0x400, 4, 1, 0}, {0x800, 0, 4, 3}, {0xC00, 3, 4, 0}, {0, 2, 0, 2}};
  for (const auto& c : cases) {
    f.clear_calls();
    port(0, 0, c.start, 7);
    port(1, 0, c.other, 7);
    port(2, 3, u8(c.expected), 7);  // not in play: never counts as a user
    f.cpu().regs.gpr[3] = 0;
    f.cpu().regs.gpr[4] = c.buttons;
    f.call(at::mnCharSel_CostumeChange);
    EXPECT_EQ(rt::read8(f.cpu(), cs::port_state_of(0) + cs::port_state::costume), c.expected) << c.buttons;
    // A refresh and a sound go with a real change; the case without a button must cause neither.
    const bool changed = c.expected != c.start;
    EXPECT_EQ(f.calls_to(at::mnCharSel_8025DB34).size(), changed ? 1u : 0u) << c.buttons;
    EXPECT_EQ(f.calls_to(at::lbAudioAx_80024030).size(), changed ? 1u : 0u) << c.buttons;
  }
}

TEST_F(CharSelectScene, ModeOneModelRestartsItsFirstChildEveryFortiethFrame) {
  plant_calls(f, at::fn_8025FAC0, {at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll});
  f.set_u32(kGObj + 0x28, kJoint);
  f.set_u32(kJoint + 0x10, 0x80500800);
  // 4294967280 is 40 * 107374182, so it restarts the animation, but as a signed number it would be
  // -16 and leave a remainder. The frame counter must be divided as unsigned.
  for (const u32 frame : {0u, 40u, 41u, 4294967280u}) {
    f.clear_calls();
    f.set_u32(cs::at::mnCharSel_804D6CEC, frame);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_8025FAC0);
    const auto requests = f.calls_to(at::TUL_JObjReqAnimAll);
    ASSERT_EQ(requests.size(), frame % 40 == 0 ? 1u : 0u) << frame;
    if (!requests.empty()) {
      EXPECT_EQ(requests[0].arg(3), 0x80500800u);
      EXPECT_EQ(requests[0].farg(1), 0.0);
    }
    EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll)[0].arg(3), kJoint);
  }
}

}  // namespace
}  // namespace korv::game::mn_char_select_scene_smoke
