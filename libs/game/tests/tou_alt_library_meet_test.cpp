// The alternate bracket scene run with the tournament library's ports in
// place of stand-ins where the two meet on narrow values: menu order and
// character kinds in the frame's character steps and hand-off, the low word
// of the 64-bit button masks, the icon frame of a character and costume
// byte, the index kept in an element's user data, and the stage rule of the
// entry.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "tournament_alt_fixture.h"

namespace korv::game::tou_alt_library_meet_test {
namespace {

namespace at = tu::u_vantor_gm_gmtou_2::at;
using tournament_alt_testing::AltScene;

constexpr u32 kT = 0x804771C4;  // what the library's gm_GetTournamentData answers
constexpr u32 kPreload = 0x80740000;
constexpr u32 kButtonsTriggered = 0x801A36A0, kButtonsRepeated = 0x801A36C0, kButtonsHeld = 0x801A3680,
              kSavedLanguageUS = 0x8000AE90;

// Entrant records lie 18 bytes apart and slot records 10, so ent(2) is kT + 0x5B and ply(1) is kT
// + 0x4C2. The character and costume bytes sit at +3 and +7 of an entrant, but at +1 and +3 of a
// slot.
u32 ent(u32 e) { return kT + 0x37 + 18 * e; }
u32 ply(u32 i) { return kT + 0x4B8 + 10 * i; }

// The button stubs hold references to the arrays in here and the unlock stub holds this, so a Meet
// has to stay where it was built and must not be copied or moved.
struct Meet {
  testing::PortFixture f;
  std::array<u64, 5> trig{}, rep{}, held{};
  std::vector<u32> kinds_asked;
  std::vector<u32> locked;
  Meet() {
    f.register_unit("vantor/gm/gmtoulib");
    f.register_unit("vantor/gm/gmtou_1");
    f.register_unit("vantor/gm/gmtou_2");
    // The library's button reads and text file name call from their code.
    plant_calls(f, at::fn_8018F640, {kButtonsTriggered});
    plant_calls(f, at::fn_8018F674, {kButtonsRepeated});
    plant_calls(f, at::fn_8018F6A8, {kButtonsHeld});
    plant_calls(f, at::fn_8018F5F0, {kSavedLanguageUS});
    // The masks are looked up at call time, so a test may change them between two frames. The port
    // is the low byte of r3 and must be below 5. The 64-bit answer goes back as its high word in
    // r3 and its low word in r4.
    const auto buttons = [](std::array<u64, 5>& by_port) {
      return [&by_port](rt::Cpu& c) {
        const u64 v = by_port[c.regs.gpr[3] & 0xFF];
        c.regs.gpr[3] = u32(v >> 32);
        c.regs.gpr[4] = u32(v);
      };
    };
    f.stub(kButtonsTriggered, buttons(trig));
    f.stub(kButtonsRepeated, buttons(rep));
    f.stub(kButtonsHeld, buttons(held));
    f.stub(at::gm_IsCKindUnlocked, [this](rt::Cpu& c) {
      // The whole register is recorded, so stray high bits would fail the comparison of kinds,
      // while the lock test below looks at the low byte alone.
      kinds_asked.push_back(c.regs.gpr[3]);
      u32 ok = 1;
      for (const u32 k : locked) ok = (c.regs.gpr[3] & 0xFF) == k ? 0 : ok;
      c.regs.gpr[3] = ok;
    });
    f.stub(at::lbDvd_GetPreloadCacheScene, [](rt::Cpu& c) { c.regs.gpr[3] = kPreload; });
    for (const u32 a : {at::mn_8022F218, at::lbAudioAx_80024030, at::gm_GetNumCostumesForCKind, at::gm_80167858,
                        at::lbDvd_80018254, at::fn_801965C4, at::gm_801A4B60, at::gm_SetNextGameModeStateId})
      f.stub(a, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.set_u8(kT + 0x2E, 4);
    for (u32 e = 0; e < 4; ++e) f.set_u8(ent(e) + 14, u8(e));
    for (u32 p = 0; p < 4; ++p) f.set_u8(at::TUL_PadMasterStatus + 68 * p + 0x41, 0);
  }
  rt::Cpu& cpu() { return f.cpu(); }
};

// The steps move through menu places 0 to 24 and wrap at both ends, but the unlock question is
// asked by kind: the place itself below 19, the place plus one from 19 to 24. From place 21 with
// kinds 21 and 20 locked, place 20 asks 21, place 19 asks 20, and place 18 asks 18, which is free.
TEST(TouAltLibraryMeet, TheCharacterStepsWalkTheLibrarysMenuOrderAndAskByKind) {
  const struct {
    const char* what;
    u64 rep;
    u8 from;
    std::vector<u32> locked;
    u8 to;
    std::vector<u32> asked;
  } cases[] = {
      {"previous from the first", 0x00040000, 0, {}, 24, {25}},
      {"previous across the kinds' gap", 0x00000001, 19, {}, 18, {18}},
      {"previous skipping locked kinds", 0x00000001, 21, {21, 20}, 18, {21, 20, 18}},
      {"next into the gap", 0x00080000, 18, {}, 19, {20}},
      {"next from the last", 0x00000002, 24, {}, 0, {0}},
      {"a high word is not a step", 0xFFFFFFFF00000000ull, 7, {}, 7, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Meet m;
    m.locked = c.locked;
    m.f.set_u8(kT + 0x30, 2);
    m.rep[1] = c.rep;
    m.f.set_u8(ply(1) + 1, c.from);
    m.f.set_u8(ply(1) + 3, 2);
    m.f.clear_calls();
    m.f.call(at::gm_Scene_TouAlt_OnFrame);
    EXPECT_EQ(rt::read8(m.cpu(), ply(1) + 1), c.to);
    // A step also writes the new place into entrant 1's character byte. Without a step that byte
    // keeps its 0, even though the slot stands at 7.
    EXPECT_EQ(rt::read8(m.cpu(), ent(1) + 3), c.asked.empty() ? 0 : c.to);
    EXPECT_EQ(m.kinds_asked, c.asked);
    // The hand-off carries the kinds the library converts to.
    const u32 kind = c.to < 19 ? c.to : c.to == 29 ? 5u : c.to + 1u;
    EXPECT_EQ(rt::read32(m.cpu(), kPreload + 16 + 8), kind);
  }
}

TEST(TouAltLibraryMeet, OnlyTheLowWordOfTheButtonMasksCounts) {
  Meet m;
  m.f.set_u8(kT + 0x30, 2);
  m.f.set_u8(kT + 0x2E, 4);
  m.trig[0] = 0xFFFFFFFF00000000ull;  // no button in the low word
  // Read from the wrong word this would be 0x200, the B button, and the byte at +0x18 would not
  // fall from 7 to 0 below.
  m.held[0] = 0x0000020000000000ull;
  m.f.set_u8(at::lbl_80479A58 + 0x18, 7);
  m.f.set_u8(at::lbl_80479A58 + 0x1D + 3, 0);
  m.f.call(at::gm_Scene_TouAlt_OnFrame);
  EXPECT_EQ(rt::read8(m.cpu(), at::lbl_80479A58 + 0x1D + 3), 0);
  EXPECT_EQ(rt::read8(m.cpu(), at::lbl_80479A58 + 0x18), 0);  // B not held
  // Port 0 keeps its high-word mask during this second frame, so the change that follows comes
  // from port 1.
  m.trig[1] = 0x0000000000001000ull;                             // Start, low word
  m.f.call(at::gm_Scene_TouAlt_OnFrame);
  // The slots' records start at +0x1D and are 6 bytes long with the phase at +3, so this is the
  // phase of slot 1.
  EXPECT_EQ(rt::read8(m.cpu(), at::lbl_80479A58 + 0x1D + 6 + 3), 1);
}

TEST(TouAltLibraryMeet, TheBuilderKeepsIndexesAndIconFramesThatTheProcsReadBack) {
  Meet m;
  u32 made = 0;
  // Elements are numbered in the order the builder makes them, and the checks below rely on it: 2
  // and 8 are the portraits of slots 0 and 1, and 16 to 18 are the markers of entrants 0 to 2.
  m.f.stub(at::fn_8019035C, [&made](rt::Cpu& c) { c.regs.gpr[3] = AltScene::make_gobj(c, made++); });
  m.f.stub(at::TUL_SisLib_803A6754, [](rt::Cpu& c) { c.regs.gpr[3] = 0x807A0000; });
  for (const u32 a : {at::fn_8019044C, at::TUL_MObjRemoveAnimByFlags, at::fn_8018ECA8, at::fn_8019BA08,
                      at::fn_8018FDC4, at::fn_8018F00C, at::TUL_SisLib_803A6B98,
                      at::TUL_SisLib_803A7548, at::TUL_JObjSetMtxDirtySub, at::__assert, at::TUL_JObjSetFlagsAll,
                      at::TUL_JObjClearFlagsAll, at::mn_8022F410, at::TUL_SisLib_803A746C})
    m.f.stub(a);
  m.f.set_u32(at::lbl_804D6694, 0x80710000);
  m.f.set_u32(0x80710000, 0x80711000);
  m.f.set_u8(kT + 0x30, 2);
  m.f.set_u8(kT + 0x31, 0);
  m.f.set_u8(kT + 0x2E, 3);
  m.f.set_u32(kT + 0x52C, 0x807B0000);
  for (u32 i = 0; i < 2; ++i) {
    // Characters and costumes above 0x7F show that the bytes are read unsigned. Slot 0 gives 131 *
    // 30 + 133 = 4063, where a signed read would give a negative frame.
    m.f.set_u8(ply(i) + 1, u8(0x85 + i));
    m.f.set_u8(ply(i) + 2, 0);
    m.f.set_u8(ply(i) + 3, u8(0x83 + i));
  }
  for (u32 e = 0; e < 3; ++e) {
    m.f.set_u8(ent(e) + 3, u8(0x90 + e));
    m.f.set_u8(ent(e) + 5, 0);
    m.f.set_u8(ent(e) + 7, u8(0x81 + e));
  }
  m.f.call(at::fn_8019D1BC);
  // The portraits' and markers' frames come from the library's icon frame.
  std::vector<f64> frames;
  // The builder plays other elements too. The filter keeps the second child of each portrait and
  // the roots from element 16 on, which counts on element addresses rising with their number.
  for (const testing::StubCall& c : m.f.calls_to(at::fn_8019044C))
    if (c.arg(3) == AltScene::element_child(2, 1) || c.arg(3) == AltScene::element_child(8, 1) ||
        c.arg(3) >= AltScene::element_root(16))
      frames.push_back(c.farg(1));
  EXPECT_EQ(frames, (std::vector<f64>{0x83 * 30.0 + 0x85, 0x84 * 30.0 + 0x86, 0x81 * 30.0 + 0x90,
                                      0x82 * 30.0 + 0x91, 0x83 * 30.0 + 0x92}));
  // The portrait proc of slot 1 reads its index back through the library.
  m.f.clear_calls();
  // The proc receives nothing but the object, so slot 1's frame can come out right only if the
  // builder stored index 1 in it.
  m.cpu().regs.gpr[3] = AltScene::element_gobj(8);
  m.f.call(at::fn_8019C570);
  const std::vector<testing::StubCall> plays = m.f.calls_to(at::fn_8019044C);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].arg(3), AltScene::element_child(8, 1));
  EXPECT_EQ(plays[0].farg(1), 0x84 * 30.0 + 0x86);
  // The marker of entrant 2 moves toward its place by its own index.
  m.f.clear_calls();
  // The place differs from the entrant's own index, so using one for the other would pick the text
  // at 0x807C0100 instead of 0x807C0200.
  m.f.set_u8(ent(2) + 14, 1);
  for (u32 e = 0; e < 3; ++e) m.f.set_u32(kT + 1332 + 4 * e, 0x807C0000 + 0x100 * e);
  m.cpu().regs.gpr[3] = AltScene::element_gobj(18);
  m.f.call(at::fn_8019CDBC);
  const std::vector<testing::StubCall> texts = m.f.calls_to(at::TUL_SisLib_803A746C);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].arg(3), 0x807C0200u);
}

// The settled byte matters in state 0 alone. The rows for states 1, 2 and 3 carry the value that
// would choose the other stage under state 0, so a rule that looked at the byte first would fail
// here.
TEST(TouAltLibraryMeet, OnEntersStageFollowsTheLibrarysStageRule) {
  const struct {
    const char* what;
    u32 state;
    u8 settled;
    u32 stage;
  } cases[] = {{"state 1: the picked stage", 1, 1, 0x21},
               {"state 0, not settled: the picked stage", 0, 0, 0x21},
               {"state 0, settled: the kept stage", 0, 1, 0x0C},
               {"state 2: the kept stage", 2, 0, 0x0C},
               {"state 3: the kept stage", 3, 0, 0x0C}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Meet m;
    for (const u32 a :
         {at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168, at::lbAudioAx_80027648,
          at::lbArchive_80016DBC, at::TUL_SisLib_803A62A0, at::fn_8019DD60, at::gmMainLib_8015ECB0,
          at::lbAudioAx_80023F28, at::fn_80196510, at::lbDvd_SetupVsPreloadCache, at::lbAudioAx_80026E84,
          at::lbAudioAx_80026EBC, kSavedLanguageUS})
      m.f.stub(a);
    m.f.set_u32(kT + 0x14, c.state);
    m.f.set_u8(kT + 0x32, c.settled);
    m.f.set_u32(kT + 0x28, 0x0C);
    m.f.set_u32(0x804D4190, 0x21);
    // Slots 2 and 3 get type 3 and must cause no character call, which leaves two kinds in slot
    // order: place 19 gives 20 and place 29 gives 5.
    for (u32 i = 0; i < 4; ++i) m.f.set_u8(ply(i), i < 2 ? 0 : 3);
    m.f.set_u8(ply(0) + 1, 19);
    m.f.set_u8(ply(1) + 1, 29);
    m.f.call(at::gm_Scene_TouAlt_OnEnter);
    const std::vector<testing::StubCall> stage = m.f.calls_to(at::lbAudioAx_80026EBC);
    ASSERT_EQ(stage.size(), 1u);
    EXPECT_EQ(stage[0].arg(3), c.stage);
    std::vector<u32> kinds;
    for (const testing::StubCall& k : m.f.calls_to(at::lbAudioAx_80026E84)) kinds.push_back(k.arg(3));
    EXPECT_EQ(kinds, (std::vector<u32>{20, 5}));
  }
}

}  // namespace
}  // namespace korv::game::tou_alt_library_meet_test
