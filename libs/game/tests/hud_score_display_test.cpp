// The score display on the port fixture: set-up, (re)creating a player's
// number with its limit and offsets, the proc printing only on change and
// the blank text while paused, blanking and unblanking, release, and the
// light, camera and developer-window creators.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/hud_call_trace.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::hud_score_display_test {
namespace {

namespace at {
// Entry points of the routines under test. un_802FF364 is stubbed in the unblanking test, and
// fn_802FF218 and fn_802FF360 are also compared as pointers, being installed as the proc and as
// the texts' callback.
constexpr u32 fn_802FF218 = 0x802FF218, fn_802FF360 = 0x802FF360, un_802FF364 = 0x802FF364, un_802FF498 = 0x802FF498,
              un_802FF4FC = 0x802FF4FC, un_802FF570 = 0x802FF570, un_802FF620 = 0x802FF620, un_802FF6A0 = 0x802FF6A0,
              un_802FF710 = 0x802FF710, un_802FF78C = 0x802FF78C;
constexpr u32 GObj_Create = 0x803901F0, TUL_GObjFree = 0x80390228, TUL_GObj_SetupProc = 0x8038FD54,
              TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C, GObj_SetupGXLinkMax = 0x8039075C,
              memzero = 0x8000C160, ifAll_GetHUDGObj = 0x802F3404, ifAll_GetPlayerHUDPosition = 0x802F3424,
              gm_8016B774 = 0x8016B774, gm_GetMatchEndPlayerScore = 0x8016C658, DevText_Setup = 0x80302708,
              un_80304138 = 0x80304138, TUL_LObjLoadDesc = 0x803672DC, TUL_CObjLoadDesc = 0x8036A590,
              TUL_GObj_803910D8 = 0x803910D8, TUL_GObj_LObjCallback = 0x80391044, Sis_611C = 0x803A611C,
              Sis_5CC4 = 0x803A5CC4, Sis_6754 = 0x803A6754, Sis_6B98 = 0x803A6B98, Sis_7548 = 0x803A7548,
              Sis_70A0 = 0x803A70A0;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B, TUL_GObj_LightKind = 0x804D784A;
}  // namespace at

// Start of the block that set-up clears. Its first word holds the canvas that new texts are
// created on, and the entries begin 8 bytes in.
constexpr u32 kD = 0x804A1F58;
// Six entries of 20 bytes: +0 object, +4 text, +8 the value the print call returned, +12 the
// number last shown, +16 the blanked byte. entry(4) is 0x804A1F60 + 80 = 0x804A1FB0.
constexpr u32 entry(u32 i) { return 0x804A1F60 + 20 * i; }
constexpr u32 kPos = 0x80930000;

const std::map<u32, std::string>& names() {
  static const std::map<u32, std::string> n = {
      {at::ifAll_GetHUDGObj, "hud"},    {at::ifAll_GetPlayerHUDPosition, "pos"},
      {at::gm_8016B774, "rules"},       {at::gm_GetMatchEndPlayerScore, "score"},
      {at::Sis_611C, "canvas"},         {at::Sis_5CC4, "free_text"},
      {at::Sis_6754, "text"},           {at::Sis_6B98, "print"},
      {at::Sis_7548, "scale"},          {at::Sis_70A0, "reprint"},
      {at::un_802FF364, "rebuild"},     {at::DevText_Setup, "window"},
      {at::un_80304138, "window_on"},   {at::TUL_LObjLoadDesc, "light"},
      {at::TUL_CObjLoadDesc, "camera"},
  };
  return n;
}

struct HudScore : ::testing::Test {
  testing::PortFixture f;
  std::map<u32, u32> scores;
  u32 next = 0x80800000;
  void SetUp() override {
    f.register_unit("vantor/if/if_2FF2");
    using hud_call_trace::plant;
    // The list follows the order of the code, not of one run: site 0 is the blank reprint and site
    // 3 the reprint of a changed number, so a trace tells the two apart by the digit after @.
    plant(f, at::fn_802FF218, {at::Sis_70A0, at::gm_8016B774, at::gm_GetMatchEndPlayerScore, at::Sis_70A0});
    plant(f, at::un_802FF364,
          {at::ifAll_GetPlayerHUDPosition, at::TUL_GObjFree, at::Sis_5CC4, at::Sis_6754, at::gm_8016B774,
           at::gm_GetMatchEndPlayerScore, at::Sis_6B98, at::Sis_7548, at::GObj_Create, at::TUL_GObj_SetupProc});
    plant(f, at::un_802FF498, {at::memzero, at::ifAll_GetHUDGObj, at::Sis_611C});
    plant(f, at::un_802FF4FC, {at::TUL_GObjFree, at::Sis_5CC4});
    plant(f, at::un_802FF620, {at::un_802FF364});
    plant(f, at::un_802FF6A0,
          {at::GObj_Create, at::TUL_LObjLoadDesc, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink});
    plant(f, at::un_802FF710,
          {at::GObj_Create, at::TUL_CObjLoadDesc, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLinkMax});
    plant(f, at::un_802FF78C, {at::DevText_Setup, at::un_80304138});
    // Texts and objects draw from one counter, so their addresses reveal which was created first.
    auto fresh = [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = next;
      next += 0x100;
    };
    f.stub(at::GObj_Create, fresh);
    f.stub(at::Sis_6754, fresh);
    f.stub(at::Sis_611C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80770000; });
    f.stub(at::Sis_6B98, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x17; });
    f.stub(at::ifAll_GetHUDGObj, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80760000; });
    // Returns the address of a 12-byte position per slot, with x at +0 and y at +4. Slot 2 gives
    // kPos + 24.
    f.stub(at::ifAll_GetPlayerHUDPosition, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kPos + 12 * cpu.regs.gpr[3]; });
    // The result lands in r3, where the score call expects its slot. A routine that failed to
    // reload r3 would ask for slot 0x5A5A and miss the expected argument.
    f.stub(at::gm_8016B774, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x5A5A; });
    // Looks the score up when called, so a test can change the map without stubbing again. A slot
    // that is not in the map reads as 0.
    f.stub(at::gm_GetMatchEndPlayerScore, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = scores[cpu.regs.gpr[3]]; });
    for (u32 a : {at::TUL_GObjFree, at::TUL_GObj_SetupProc, at::memzero, at::Sis_5CC4, at::Sis_7548, at::Sis_70A0,
                  at::TUL_LObjLoadDesc, at::TUL_CObjLoadDesc, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
                  at::GObj_SetupGXLinkMax})
      f.stub(a);
    f.stub(at::un_80304138, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xDEAD; });
    // Stands in for the set-up routine, so the other tests can create texts without running it
    // first.
    f.set_u32(kD, 0x80770000);
  }
  std::string trace(u32 addr) { return hud_call_trace::trace(f, addr, names()); }
  // Leaves only the calls of this one routine to inspect. It discards the store log, so tests that
  // check stores use f.call themselves.
  void run(u32 addr, u32 r3 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
  }
};

TEST_F(HudScore, SetUpClearsAndMakesTheCanvas) {
  run(at::un_802FF498);
  EXPECT_EQ(trace(at::un_802FF498), "memzero@0 hud@1 canvas@2 ");
  EXPECT_EQ(f.calls()[0].arg(3), kD);
  // 128 is the 8 bytes before the entries plus 6 * 20 for the entries. The size has to follow any
  // change to the entry layout or count.
  EXPECT_EQ(f.calls()[0].arg(4), 128u);
  const auto& c = f.calls()[2];
  // All eight register arguments, r3 to r10. The second one is the object that the hud call
  // returned, which is why that call comes first.
  EXPECT_EQ(std::vector<u32>(c.r.begin(), c.r.end()), std::vector<u32>({2, 0x80760000, 14, 15, 0, 11, 0, 19}));
  EXPECT_EQ(rt::read32(f.cpu(), kD), 0x80770000u);
}

TEST_F(HudScore, NumberIsCreatedAtThePanel) {
  struct Case {
    u32 slot;
    u32 score, shown;
    u32 old_gobj, old_text;
    std::string release;
  };
  // The slots cover each mix of old object and old text, since either is released only if nonzero.
  // The limit of 9999 is a signed comparison: 10000 is cut to 9999, while 0xFFFFFFF6 is -10 and
  // passes unchanged.
  const Case cases[] = {
      {2, 12345, 9999, 0, 0, ""},
      {0, 0xFFFFFFF6, 0xFFFFFFF6, 0x80990000, 0, "free@1 "},
      {5, 9999, 9999, 0, 0x80980000, "free_text@2 "},
      {3, 10000, 9999, 0x80990000, 0x80980000, "free@1 free_text@2 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    // Restarted for every case so that the addresses expected below stay fixed.
    next = 0x80800000;
    const f32 x = 117.25f, y = -43.7f;
    f.set_u32(kPos + 12 * c.slot, std::bit_cast<u32>(x));
    f.set_u32(kPos + 12 * c.slot + 4, std::bit_cast<u32>(y));
    f.set_u32(entry(c.slot), c.old_gobj);
    f.set_u32(entry(c.slot) + 4, c.old_text);
    f.set_u32(entry(c.slot) + 12, 0x4444);
    scores = {{c.slot, c.score}};
    f.clear_calls();
    f.cpu().regs.gpr[3] = c.slot;
    const auto log = f.call(at::un_802FF364);
    EXPECT_EQ(trace(at::un_802FF364), "pos@0 " + c.release + "text@3 rules@4 score@5 print@6 scale@7 create@8 proc@9 ");
    // The text is created at site 3 and the object at site 8, so the text gets the first address
    // and the object the second.
    const u32 text = 0x80800000, gobj = 0x80800100;
    auto one = [&](u32 target) { return f.calls_to(target).at(0); };
    EXPECT_EQ(one(at::ifAll_GetPlayerHUDPosition).arg(3), c.slot);
    if (c.old_gobj) {
      EXPECT_EQ(one(at::TUL_GObjFree).arg(3), c.old_gobj);
    }
    if (c.old_text) {
      EXPECT_EQ(one(at::Sis_5CC4).arg(3), c.old_text);
    }
    EXPECT_EQ(one(at::Sis_6754).arg(3), 2u);
    EXPECT_EQ(one(at::Sis_6754).arg(4), 0x80770000u);
    EXPECT_EQ(one(at::gm_GetMatchEndPlayerScore).arg(3), c.slot);
    const auto p = one(at::Sis_6B98);
    // The text, the number format and the limited score. The same format address is used by the
    // proc when it reprints.
    EXPECT_EQ(std::vector<u32>({p.arg(3), p.arg(4), p.arg(5)}), std::vector<u32>({text, 0x804D584C, c.shown}));
    EXPECT_EQ(p.farg(1), f64(x));
    // The text sits 3.2 below or above the panel's y by sign alone: here -43.7 + 3.2 is about
    // -40.5, rounded once to single precision.
    EXPECT_EQ(p.farg(2), ppc::fadds(f64(3.2f), f64(y)));
    // The flag is expected to be false even though f1 and f2 carry the position.
    EXPECT_FALSE(p.float_args());
    const auto s = one(at::Sis_7548);
    // The scale applies to what the print call returned, 0x17, so printing has to come before
    // scaling. The same value is kept at +8 for later reprints.
    EXPECT_EQ(std::vector<u32>({s.arg(3), s.arg(4)}), std::vector<u32>({text, 0x17}));
    EXPECT_EQ(s.farg(1), f64(0.06f));
    EXPECT_EQ(s.farg(2), f64(0.06f));
    const auto g = one(at::GObj_Create);
    EXPECT_EQ(std::vector<u32>({g.arg(3), g.arg(4), g.arg(5)}), std::vector<u32>({14, 15, 0}));
    const auto pr = one(at::TUL_GObj_SetupProc);
    EXPECT_EQ(std::vector<u32>({pr.arg(3), pr.arg(4), pr.arg(5)}), std::vector<u32>({gobj, at::fn_802FF218, 17}));
    EXPECT_EQ(rt::read32(f.cpu(), entry(c.slot)), gobj);
    EXPECT_EQ(rt::read32(f.cpu(), entry(c.slot) + 4), text);
    EXPECT_EQ(rt::read32(f.cpu(), entry(c.slot) + 8), 0x17u);
    EXPECT_EQ(rt::read32(f.cpu(), entry(c.slot) + 12), 0x4444u);  // not written here
    EXPECT_EQ(rt::read32(f.cpu(), text + 0x58), at::fn_802FF360);
    // 0x4A before 0x49
    std::vector<std::string> bytes;
    // The prefix matches stores to 0x80800040 through 0x8080004F, which keeps the two flag bytes
    // of the new text and leaves out the callback at +0x58.
    for (const auto& t : testing::store_texts(log))
      if (t.rfind("8080004", 0) == 0) bytes.push_back(t);
    EXPECT_EQ(bytes, std::vector<std::string>({"8080004A: 01", "80800049: 01"}));
  }
}

TEST_F(HudScore, ProcPrintsOnlyOnChange) {
  constexpr u32 g = 0x80940000;
  struct Case {
    const char* what;
    u8 blanked;
    u32 shown, score;
    std::string calls;
    u32 shown_after;
  };
  // The score is limited before it is compared with the shown number. 123456 becomes 9999, so it
  // reprints over 250 but not over 9999. While blanked, the score is not read and the shown number
  // stays at 250. A blanked byte of 2 does not blank, so being nonzero is not enough.
  const Case cases[] = {
      {"unchanged", 0, 250, 250, "rules@1 score@2 ", 250},
      {"changed", 0, 250, 260, "rules@1 score@2 reprint@3 ", 260},
      {"limited", 0, 250, 123456, "rules@1 score@2 reprint@3 ", 9999},
      {"limited, shown", 0, 9999, 123456, "rules@1 score@2 ", 9999},
      {"negative", 0, 0, 0xFFFFFF00, "rules@1 score@2 reprint@3 ", 0xFFFFFF00},
      {"blanked", 1, 250, 260, "reprint@0 ", 250},
      {"blanked byte 2", 2, 250, 260, "rules@1 score@2 reprint@3 ", 260},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Entries 4 and 5 both hold the object. The proc has to stop at the first match, which the
    // slot 4 expected in the score call confirms.
    for (u32 i = 0; i < 6; ++i) f.set_u32(entry(i), i == 4 || i == 5 ? g : 0x80990000 + i);
    f.set_u32(entry(4) + 4, 0x80980000);
    f.set_u32(entry(4) + 8, 0x33);
    f.set_u32(entry(4) + 12, c.shown);
    f.set_u8(entry(4) + 16, c.blanked);
    scores = {{4, c.score}};
    run(at::fn_802FF218, g);
    EXPECT_EQ(trace(at::fn_802FF218), c.calls);
    for (const auto& s : f.calls_to(at::gm_GetMatchEndPlayerScore)) EXPECT_EQ(s.arg(3), 4u);
    for (const auto& r : f.calls_to(at::Sis_70A0)) {
      EXPECT_EQ(r.arg(3), 0x80980000u);
      EXPECT_EQ(r.arg(4), 0x33u);
      // The blank text and the number use different formats. The blank one is checked without a
      // value, so r6 is compared only for numbers.
      EXPECT_EQ(r.arg(5), c.blanked == 1 ? 0x804D5848u : 0x804D584Cu);
      if (c.blanked != 1) {
        EXPECT_EQ(r.arg(6), c.shown_after);
      }
      EXPECT_FALSE(r.float_args());
    }
    EXPECT_EQ(rt::read32(f.cpu(), entry(4) + 12), c.shown_after);
  }
  // in no entry: nothing
  run(at::fn_802FF218, 0x80950000);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(HudScore, BlankUnblankAndRelease) {
  // Entries 1, 3 and 4 have no text, and entry 1 has no object either, so the loops must test each
  // pointer separately.
  const u32 texts[] = {0x80980000, 0, 0x80980200, 0, 0, 0x80980500};
  for (u32 i = 0; i < 6; ++i) {
    f.set_u32(entry(i), i == 1 ? 0 : 0x80990000 + 0x100 * i);
    f.set_u32(entry(i) + 4, texts[i]);
    // 7 and 9 are neither 0 nor 1, so a byte that a routine skips stays recognisable.
    f.set_u8(entry(i) + 16, 7);
    if (texts[i]) f.set_u8(texts[i] + 0x4D, 9);
  }
  run(at::un_802FF570);
  for (u32 i = 0; i < 6; ++i) {
    // The entry's byte is set even where there is no text; only the write to the text at +0x4D
    // depends on the pointer.
    EXPECT_EQ(rt::read8(f.cpu(), entry(i) + 16), 1u) << i;
    if (texts[i]) {
      EXPECT_EQ(rt::read8(f.cpu(), texts[i] + 0x4D), 1u) << i;
    }
  }
  EXPECT_TRUE(f.calls().empty());

  // unblanking rebuilds each entry with a text, then clears the new text's byte
  f.stub(at::un_802FF364, [](rt::Cpu& cpu) {
    const u32 i = cpu.regs.gpr[3];
    // A blanked byte still set at this point would fail here, so clearing it after the rebuild is
    // not equivalent.
    EXPECT_EQ(rt::read8(cpu, entry(i) + 16), 0u);  // cleared first
    // The rebuild changes the entry's text pointer. The caller has to read it again afterwards, or
    // it would clear the byte in the old text instead of the 5 written here.
    rt::write32(cpu, entry(i) + 4, 0x80A00000 + 0x100 * i);
    rt::write8(cpu, 0x80A00000 + 0x100 * i + 0x4D, 5);
  });
  run(at::un_802FF620);
  // One call site inside a loop, hence three times @0. Entries 1, 3 and 4 are skipped because
  // their text is zero, though their blanked bytes are cleared as well.
  EXPECT_EQ(trace(at::un_802FF620), "rebuild@0 rebuild@0 rebuild@0 ");
  std::vector<u32> rebuilt;
  for (const auto& c : f.calls()) rebuilt.push_back(c.arg(3));
  EXPECT_EQ(rebuilt, std::vector<u32>({0, 2, 5}));
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(rt::read8(f.cpu(), entry(i) + 16), 0u) << i;
    if (texts[i]) {
      EXPECT_EQ(rt::read8(f.cpu(), 0x80A00000 + 0x100 * i + 0x4D), 0u) << i;
      EXPECT_EQ(rt::read8(f.cpu(), texts[i] + 0x4D), 1u) << i;  // the old text is left alone
    }
  }

  // Restores the original pointers, since the unblanking stub replaced the texts of entries 0, 2
  // and 5.
  for (u32 i = 0; i < 6; ++i) {
    f.set_u32(entry(i), i == 1 ? 0 : 0x80990000 + 0x100 * i);
    f.set_u32(entry(i) + 4, texts[i]);
  }
  run(at::un_802FF4FC);
  std::string want;
  // Builds the expected order entry by entry, object before text. Entries 0, 2 and 5 give both
  // calls, 3 and 4 only the first, and entry 1 none.
  for (u32 i = 0; i < 6; ++i) {
    if (i != 1) want += "free@0 ";
    if (texts[i]) want += "free_text@1 ";
  }
  EXPECT_EQ(trace(at::un_802FF4FC), want);
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(rt::read32(f.cpu(), entry(i)), i == 1 ? 0 : 0x80990000 + 0x100 * i);  // not cleared
    EXPECT_EQ(rt::read32(f.cpu(), entry(i) + 4), texts[i]);
  }
}

TEST_F(HudScore, LightCameraAndDeveloperWindow) {
  f.set_u8(at::TUL_GObj_CameraKind, 0x2B);
  f.set_u8(at::TUL_GObj_LightKind, 0x1D);
  f.stub(at::TUL_LObjLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80740000; });
  f.stub(at::TUL_CObjLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80730000; });
  auto args = [](const testing::StubCall& s, u32 n) {
    std::vector<u32> out;
    for (u32 r = 3; r < 3 + n; ++r) out.push_back(s.arg(r));
    return out;
  };
  run(at::un_802FF6A0);
  EXPECT_EQ(trace(at::un_802FF6A0), "create@0 light@1 attach@2 link@3 ");
  const auto& l = f.calls();
  EXPECT_EQ(args(l[0], 3), std::vector<u32>({11, 3, 0}));
  EXPECT_EQ(l[1].arg(3), 0x803F9ED4u);
  // The creation stub advances next after handing out an address, so next - 0x100 is the object
  // just created.
  EXPECT_EQ(args(l[2], 3), std::vector<u32>({next - 0x100, 0x1D, 0x80740000}));
  EXPECT_EQ(args(l[3], 4), std::vector<u32>({next - 0x100, at::TUL_GObj_LObjCallback, 0, 0}));

  run(at::un_802FF710);
  const u32 c = next - 0x100;
  EXPECT_EQ(trace(at::un_802FF710), "create@0 camera@1 attach@2 link_max@3 ");
  // Checked before the next run, which clears the recorded calls.
  const auto& k = f.calls();
  EXPECT_EQ(args(k[0], 3), std::vector<u32>({19, 20, 0}));
  EXPECT_EQ(k[1].arg(3), 0x803F9E60u);
  EXPECT_EQ(args(k[2], 3), std::vector<u32>({c, 0x2B, 0x80730000}));
  EXPECT_EQ(args(k[3], 3), std::vector<u32>({c, at::TUL_GObj_803910D8, 11}));
  EXPECT_EQ(rt::read64(f.cpu(), c + 0x20), 0x20000u);
  // A zero object makes the camera creator stop at once: no description is loaded and nothing is
  // attached or linked.
  f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  run(at::un_802FF710);
  EXPECT_EQ(trace(at::un_802FF710), "create@0 ");

  for (const u32 window : {0x80780000u, 0u}) {
    f.stub(at::DevText_Setup, [window](rt::Cpu& cpu) { cpu.regs.gpr[3] = window; });
    run(at::un_802FF78C);
    EXPECT_EQ(trace(at::un_802FF78C), window ? "window@0 window_on@1 " : "window@0 ");
    EXPECT_EQ(args(f.calls()[0], 6), std::vector<u32>({21, 24, 0, 17, 0, 11}));
    // The routine returns the window itself. The un_80304138 stub leaves 0xDEAD in r3, so passing
    // on that result would fail, and with a zero window the call is skipped and 0 comes back.
    EXPECT_EQ(f.cpu().regs.gpr[3], window);
  }
  // the texts' callback does nothing
  const auto log = f.call(at::fn_802FF360);
  EXPECT_TRUE(testing::store_texts(log).empty());
}

}  // namespace
}  // namespace korv::game::hud_score_display_test
