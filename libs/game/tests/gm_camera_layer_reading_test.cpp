// The camera mode's snapshot layer read from its steps on the port fixture:
// the state machine's table calls (low address bits, the state in r3, a state
// set to itself), the live input's overlay switch on values other than 0 and
// 1, the pause port handed on sign- and zero-extended, the card texts' digit
// clamp and signed block counts, the best slot, and the confirmation's
// cursor moves.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/tests/gm_camera_snapshot_fixture.h"
#include "rt/access.h"

namespace korv::game::gm_camera_layer_reading {
namespace {

using namespace gm_camera_snapshot;  // NOLINT(google-build-using-namespace): the layer's addresses

// The stubbed gmVs_GetSceneController returns kController, so a test can set and read that
// record's bytes 1, 3 and 5 directly. The two digit addresses hold the pointer block and digit
// table that digits_of_set_3 writes.
constexpr u32 kController = 0x8046B6A0, kDigitTable = 0x80700000, kDigitSets = 0x80701000;
// Targets for the table's function words. Both are stubbed wherever used, so a call made through
// an entry is recorded under its own address. The low two bits of kEnterProbe are clear, so
// kEnterProbe | 3 differs from it only in those bits.
constexpr u32 kEnterProbe = 0x80712000, kStepProbe = 0x80713000;

// Reinterprets the stored word instead of converting it, so comparisons against f32 constants are
// exact to the bit.
f32 f32_at(Layer& t, u32 a) { return std::bit_cast<f32>(rt::read32(t.f.cpu(), a)); }

// Table entry s: overlay flag, panel mask, enter and per-frame words.
void entry(Layer& t, u32 s, u8 overlay, u16 mask, u32 enter, u32 step) {
  // Entries are 12 bytes apart, so state 5 sits at kTable + 60. The mask is a halfword at offset
  // 2, and the byte at offset 1 is left as it was.
  const u32 e = kTable + 12 * s;
  t.f.set_u8(e, overlay);
  t.f.set_u16(e + 2, mask);
  t.f.set_u32(e + 4, enter);
  t.f.set_u32(e + 8, step);
}

// The first case stores 0x80712003 as the enter word and expects the call to land on 0x80712000. A
// zero enter word must be skipped, yet the state word is still updated.
TEST(GmCameraLayerReading, SettingAStateCallsItsEnterWithTheLowAddressBitsClearedAndTheStateInR3) {
  struct Case {
    const char* what;
    u32 state, enter;
    bool called;
  };
  const Case cases[] = {
      {"enter word with its low bits set", 8, kEnterProbe | 3, true},
      {"plain enter word", 6, kEnterProbe, true},
      {"no enter function", 3, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Layer t;
    plant_calls(t.f, kSetState, {0});
    t.f.stub(kEnterProbe);
    // Clears all nine entries first, so a wrong index finds zero words rather than a function and
    // the expected enter call goes missing.
    for (u32 s = 0; s < 9; ++s) entry(t, s, 0, 0, 0, 0);
    // The per-frame word is a value that matches neither probe, so setting a state must pick the
    // word at offset 4 and not the one at offset 8.
    entry(t, k.state, 0, 0, k.enter, 0x55555555);
    // A pattern that is none of the states used, so the check after the run proves that the state
    // word was written.
    t.f.set_u32(kState, 0xA5A5A5A5);
    t.run(kSetState, {k.state});
    EXPECT_EQ(rt::read32(t.f.cpu(), kState), k.state);
    const auto enters = t.f.calls_to(kEnterProbe);
    // Asserted rather than expected, because enters[0] below must not be read from an empty list.
    ASSERT_EQ(enters.size(), k.called ? 1u : 0u);
    if (k.called) {
      EXPECT_EQ(enters[0].arg(3), k.state);
    }
  }
}

// The state word already holds 2 before the first set, and 2 is set twice. Two enter calls show
// that there is no early return when the new state equals the current one, so a caller can use
// this to restart a state.
TEST(GmCameraLayerReading, SettingTheCurrentStateAgainRunsItsEnterAgainAndTheFrameHookOnlyThePerFrameWord) {
  Layer t;
  plant_calls(t.f, kSetState, {0});
  plant_calls(t.f, kFrameHook, {0});
  t.f.stub(kEnterProbe);
  t.f.stub(kStepProbe);
  for (u32 s = 0; s < 9; ++s) entry(t, s, 0, 0, 0, 0);
  entry(t, 2, 0, 0, kEnterProbe, kStepProbe);
  // State 4 has an enter word but no per-frame word. If the frame hook fell back to the enter
  // word, the empty call list at the end would catch it.
  entry(t, 4, 0, 0, kEnterProbe, 0);
  t.f.set_u32(kState, 2);
  t.run(kSetState, {2});
  t.run(kSetState, {2});
  EXPECT_EQ(t.f.calls_to(kEnterProbe).size(), 2u);
  // Drops the two enter calls, so the count below belongs to the frame hook alone.
  t.f.clear_calls();
  t.run(kFrameHook);
  ASSERT_EQ(t.f.calls().size(), 1u);
  EXPECT_EQ(t.f.calls()[0].target, kStepProbe);
  // A state without a per-frame word does nothing each frame.
  t.f.set_u32(kState, 4);
  t.f.clear_calls();
  t.run(kFrameHook);
  EXPECT_TRUE(t.f.calls().empty());
}

// The new switch value is the old low bit flipped, with the other bits dropped: 2 has low bit 0
// and becomes 1, while 3 has low bit 1 and becomes 0. A plain logical not would turn 2 into 0.
// When B and Z arrive together only the switch changes and no snapshot starts.
TEST(GmCameraLayerReading, TheOverlaySwitchFlipsOnItsLowBitAndBBeatsZ) {
  struct Case {
    const char* what;
    u32 pressed, overlay_before, overlay_after;
    bool snapshot;
  };
  // The last row's 0xFFFFFDEF is every bit except 0x0200 and 0x0010, so it shows that no other
  // button has an effect. The Z row starts at 7 to show that a snapshot leaves the switch word
  // untouched.
  const Case cases[] = {
      {"B with the switch on", 0x0200, 1, 0, false},
      {"B with the switch off", 0x0200, 0, 1, false},
      {"B with the switch holding 2", 0x0200, 2, 1, false},
      {"B with the switch holding 3", 0x0200, 3, 0, false},
      {"B and Z together", 0x0210, 1, 0, false},
      {"Z alone", 0x0010, 7, 7, true},
      {"buttons of no use here", 0xFFFFFDEF, 1, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Layer t;
    t.plant(kLive, {lbAudioAx_80024030, kSetState});
    t.f.stub(lbAudioAx_80024030);
    // Stubbing the state setter keeps the state table out of this test: the change to state 1 is
    // recorded but no enter function runs.
    t.f.stub(kSetState);
    t.f.set_u32(kPressed, k.pressed);
    t.f.set_u32(kOverlayOn, k.overlay_before);
    t.run(kLive);
    EXPECT_EQ(rt::read32(t.f.cpu(), kOverlayOn), k.overlay_after);
    // Z plays sound 6 and then sets state 1, in that order. Flipping the overlay makes neither
    // call.
    const std::vector<std::string> want =
        k.snapshot ? std::vector<std::string>{"80024030(00000006)", "801A3048(00000001)"} : std::vector<std::string>{};
    EXPECT_EQ(t.calls(), want);
  }
}

// Both directions read the port from byte 1 of the controller record but widen it differently. For
// 0x83 the freeze passes 0xFFFFFF83 and the release passes 0x83. Ports below 0x80 would look the
// same either way.
TEST(GmCameraLayerReading, FreezeAndReleaseHandThePausingPortOnAsTheirStepsWidenIt) {
  // The pausing port is 0x83 so the widening shows.
  for (const bool pause_menu : {true, false}) {
    SCOPED_TRACE(pause_menu ? "pause menu up" : "no pause menu");
    Layer t;
    const std::vector<u32> freeze_callees = {gmVs_GetSceneController, lb_80011E24,    TUL_JObjReqAnimAll,
                                             gm_SetDbPauseFlag,       gm_GetDbPauseFlag, gm_801A10FC,
                                             lbAudioAx_80024E84,      ifAll_802F3394,  TUL_PadRumblePauseAll,
                                             cmSnap_800315C8};
    t.plant(kFreeze, freeze_callees, 2);
    for (const u32 c : freeze_callees) t.f.stub(c);
    t.answer(gmVs_GetSceneController, kController);
    // Answers by the question in r3: only question 1 reports the pause menu, as 2 or 0, and any
    // other question gets 8. Asking about the wrong flag would therefore take the wrong branch
    // when no menu is up.
    t.f.stub(gm_GetDbPauseFlag, [pause_menu](rt::Cpu& c) {
      c.regs.gpr[3] = c.regs.gpr[3] == 1 ? (pause_menu ? 2u : 0u) : 8u;
    });
    // Writes a joint address built from the requested index through the out pointer in r4. Index 2
    // gives 0x80630002, which the animation request below must receive.
    t.f.stub(lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80630000 + c.regs.gpr[5]); });
    t.f.set_u32(kUi + 0x08, kPanel);
    // The capture word and byte 5 start nonzero and byte 3 starts at zero, each the opposite of
    // its expected result, so all three stores are visible.
    t.f.set_u32(kCapture, 0x12345678);
    t.f.set_u8(kController + 1, 0x83);
    t.f.set_u8(kController + 3, 0);
    t.f.set_u8(kController + 5, 0x40);
    t.run(kFreeze);
    EXPECT_EQ(rt::read32(t.f.cpu(), kCapture), 0u);
    EXPECT_EQ(rt::read8(t.f.cpu(), kController + 5), 0u);
    EXPECT_EQ(rt::read8(t.f.cpu(), kController + 3), 1u);
    const auto looks = t.f.calls_to(lb_80011E24);
    ASSERT_EQ(looks.size(), 1u);
    // The joint comes back through a word in the caller's own stack frame, at sp + 8.
    EXPECT_EQ(looks[0].arg(4), looks[0].sp + 8);
    EXPECT_EQ(looks[0].arg(5), 2u);
    EXPECT_EQ(looks[0].arg(6), 0xFFFFFFFFu);
    const auto req = t.f.calls_to(TUL_JObjReqAnimAll);
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].arg(3), 0x80630002u);
    EXPECT_EQ(req[0].farg(1), 0.0);
    // The two branches exclude each other. With the pause menu up only gm_801A10FC is called,
    // while without it the audio, ifAll and rumble calls are made instead.
    if (pause_menu) {
      const auto hide = t.f.calls_to(gm_801A10FC);
      ASSERT_EQ(hide.size(), 1u);
      EXPECT_EQ(hide[0].arg(3), 0xFFFFFF83u);
      EXPECT_TRUE(t.f.calls_to(ifAll_802F3394).empty());
      EXPECT_TRUE(t.f.calls_to(lbAudioAx_80024E84).empty());
      EXPECT_TRUE(t.f.calls_to(TUL_PadRumblePauseAll).empty());
    } else {
      EXPECT_TRUE(t.f.calls_to(gm_801A10FC).empty());
      ASSERT_EQ(t.f.calls_to(lbAudioAx_80024E84).size(), 1u);
      EXPECT_EQ(t.f.calls_to(lbAudioAx_80024E84)[0].arg(3), 1u);
      EXPECT_EQ(t.f.calls_to(ifAll_802F3394).size(), 1u);
      EXPECT_EQ(t.f.calls_to(TUL_PadRumblePauseAll).size(), 1u);
    }
    // The flag is set before the pause menu is looked at, the picture asked last.
    std::vector<u32> order;
    for (const auto& c : t.f.calls()) order.push_back(c.target);
    // Both branches share their first five calls, so the fixed indices below hold whichever branch
    // ran.
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(order[3], gm_SetDbPauseFlag);
    EXPECT_EQ(t.f.calls_to(gm_SetDbPauseFlag)[0].arg(3), 3u);
    EXPECT_EQ(order[4], gm_GetDbPauseFlag);
    EXPECT_EQ(order.back(), cmSnap_800315C8);

    // Releasing from the layer's own freeze.
    Layer r;
    // A second Layer gives the release its own memory and call log, so nothing left by the freeze
    // can satisfy its checks.
    const std::vector<u32> release_callees = {gmVs_GetSceneController, gm_GetDbPauseFlag,  gm_ClearDbPauseFlag,
                                              gm_801A0FEC,             lbAudioAx_80024E84, ifAll_802F33CC,
                                              TUL_PadRumbleUnpauseAll, TUL_SisLib_803A5CC4};
    r.plant(kRelease, release_callees, 3);
    for (const u32 c : release_callees) r.f.stub(c);
    r.answer(gmVs_GetSceneController, kController);
    // Question 3 uses the number the freeze handed to gm_SetDbPauseFlag. The answer 8 makes the
    // release undo the freeze, while the next test answers 0 and expects the controller to stay as
    // it is.
    r.f.stub(gm_GetDbPauseFlag, [pause_menu](rt::Cpu& c) {
      c.regs.gpr[3] = c.regs.gpr[3] == 3 ? 8u : (pause_menu ? 2u : 0u);
    });
    // The same port value as in the freeze. Bytes 3 and 5 again start opposite to their results,
    // since the release sets byte 5 to 1 and clears byte 3.
    r.f.set_u8(kController + 1, 0x83);
    r.f.set_u8(kController + 3, 0x11);
    r.f.set_u8(kController + 5, 0);
    r.run(kRelease);
    EXPECT_EQ(rt::read8(r.f.cpu(), kController + 5), 1u);
    EXPECT_EQ(rt::read8(r.f.cpu(), kController + 3), 0u);
    if (pause_menu) {
      const auto show = r.f.calls_to(gm_801A0FEC);
      ASSERT_EQ(show.size(), 1u);
      EXPECT_EQ(show[0].arg(3), 0x83u);
      EXPECT_EQ(show[0].arg(4), 1u);
      EXPECT_TRUE(r.f.calls_to(ifAll_802F33CC).empty());
    } else {
      EXPECT_TRUE(r.f.calls_to(gm_801A0FEC).empty());
      ASSERT_EQ(r.f.calls_to(lbAudioAx_80024E84).size(), 1u);
      // The release passes 0 to the function that got 1 in the freeze.
      EXPECT_EQ(r.f.calls_to(lbAudioAx_80024E84)[0].arg(3), 0u);
      EXPECT_EQ(r.f.calls_to(ifAll_802F33CC).size(), 1u);
      EXPECT_EQ(r.f.calls_to(TUL_PadRumbleUnpauseAll).size(), 1u);
    }
  }
}

// Slot A's text word decides for all three texts. When it is nonzero they are destroyed in the
// order A, B, blocks and their words are cleared. When it is 0, the other two are neither
// destroyed nor cleared even if they are set, so code that creates slot B's text or the block text
// without slot A's would leave them behind.
TEST(GmCameraLayerReading, ReleasingAMatchTheLayerDidNotFreezeOnlyRemovesTheTextsKeyedOnSlotA) {
  struct Case {
    const char* what;
    u32 a, b, blocks;
    std::vector<std::string> destroyed;
  };
  const Case cases[] = {
      {"all three", 0x80900000, 0x80900100, 0x80900200, {"803A5CC4(80900000)", "803A5CC4(80900100)", "803A5CC4(80900200)"}},
      {"slot A's word 0 keeps the others", 0, 0x80900100, 0x80900200, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Layer t;
    const std::vector<u32> callees = {gmVs_GetSceneController, gm_GetDbPauseFlag, TUL_SisLib_803A5CC4};
    t.plant(kRelease, callees, 3);
    t.answer(gmVs_GetSceneController, kController);
    // Answers 0 to every question, so neither the layer's freeze nor a pause menu is reported.
    t.answer(gm_GetDbPauseFlag, 0);
    t.f.stub(TUL_SisLib_803A5CC4);
    // 0x22 is neither of the values that freezing and releasing write, so any store to this byte
    // would show.
    t.f.set_u8(kController + 5, 0x22);
    t.f.set_u32(kSlotAText, k.a);
    t.f.set_u32(kSlotBText, k.b);
    t.f.set_u32(kBlocksText, k.blocks);
    t.run(kRelease);
    std::vector<std::string> got;
    for (const auto& c : t.f.calls_to(TUL_SisLib_803A5CC4)) got.push_back(fmt::format("803A5CC4({:08X})", c.arg(3)));
    EXPECT_EQ(got, k.destroyed);
    // Not frozen by the layer: the controller is left alone.
    EXPECT_EQ(rt::read8(t.f.cpu(), kController + 5), 0x22u);
    EXPECT_TRUE(t.f.calls_to(gm_ClearDbPauseFlag).empty());
    // Because slot A's word is cleared here too, a second release would skip all three texts
    // instead of destroying them twice.
    if (k.a != 0) {
      EXPECT_EQ(rt::read32(t.f.cpu(), kSlotAText), 0u);
      EXPECT_EQ(rt::read32(t.f.cpu(), kSlotBText), 0u);
      EXPECT_EQ(rt::read32(t.f.cpu(), kBlocksText), 0u);
    } else {
      EXPECT_EQ(rt::read32(t.f.cpu(), kSlotBText), k.b);
      EXPECT_EQ(rt::read32(t.f.cpu(), kBlocksText), k.blocks);
    }
  }
}

// The entry's overlay flag and the switch are both tested for being nonzero, not for being 1: flag
// 0x80 with switch 2 still shows the overlay. If either is zero, the overlay is hidden without the
// pause flag being asked.
TEST(GmCameraLayerReading, VisibilityAsksThePauseFlagOnlyWhenTheStateAndSwitchAllowTheOverlay) {
  struct Case {
    const char* what;
    u8 flag;
    u32 overlay_on, pause;
    bool asked, shown;
  };
  const Case cases[] = {
      {"state without overlay", 0, 1, 0, false, false},
      {"switch off", 0x80, 0, 0, false, false},
      {"switch 2 counts as on", 0x80, 2, 0, true, true},
      {"pause menu up", 1, 1, 2, true, false},
      {"shown", 1, 1, 0, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Layer t;
    const std::vector<u32> callees = {gm_GetDbPauseFlag, TUL_JObjClearFlagsAll, TUL_JObjSetFlagsAll, lb_80011E24};
    t.plant(kVisibility, callees, 18);
    t.answer(gm_GetDbPauseFlag, k.pause);
    t.f.stub(TUL_JObjClearFlagsAll);
    t.f.stub(TUL_JObjSetFlagsAll);
    // Spaces the joints 0x10 apart by index, so the expected calls show exactly which joints were
    // picked.
    t.f.stub(lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80630000 + 0x10 * c.regs.gpr[5]); });
    t.f.set_u32(kUi + 0x04, kOverlay);
    t.f.set_u32(kUi + 0x08, kPanel);
    t.f.set_u32(kState, 5);
    // Mask 0x8005 has bits 0, 2 and 15 set, so those three joints must be shown. Bit 15 checks
    // that the top bit of the halfword is reached.
    entry(t, 5, k.flag, 0x8005, 0, 0);
    t.f.set_u32(kOverlayOn, k.overlay_on);
    t.run(kVisibility);
    const auto asked = t.f.calls_to(gm_GetDbPauseFlag);
    ASSERT_EQ(asked.size(), k.asked ? 1u : 0u);
    if (k.asked) {
      EXPECT_EQ(asked[0].arg(3), 1u);
    }
    std::vector<std::string> want;
    want.push_back(fmt::format("{}(80610000, 00000010)", k.shown ? "80371F9C" : "80371D9C"));
    // The whole panel is hidden first and then the joints in the mask are shown one by one. In the
    // other order, hiding the panel would undo the joints. This part is the same whether or not
    // the overlay is shown.
    want.push_back("80371D9C(80620000, 00000010)");
    for (const u32 i : {0u, 2u, 15u}) want.push_back(fmt::format("80371F9C({:08X}, 00000010)", 0x80630000 + 0x10 * i));
    std::vector<std::string> got;
    for (const auto& c : t.f.calls())
      if (c.target != gm_GetDbPauseFlag && c.target != lb_80011E24)
        got.push_back(fmt::format("{:08X}({:08X}, {:08X})", c.target, c.arg(3), c.arg(4)));
    EXPECT_EQ(got, want);
    for (const auto& c : t.f.calls_to(lb_80011E24)) {
      EXPECT_EQ(c.arg(4), c.sp + 8);
      EXPECT_EQ(c.arg(6), 0xFFFFFFFFu);
    }
  }
}

// Digits of text data set 3: digit d is the byte pair 0xD0 + d, 0xE0 + d.
void digits_of_set_3(Layer& t) {
  // The digits are reached through two pointers: the word at kTextSets leads to a block, and that
  // block's word at offset 8 leads to the table of ten two-byte digits.
  t.f.set_u32(kTextSets, kDigitSets);
  t.f.set_u32(kDigitSets + 8, kDigitTable);
  for (u32 d = 0; d < 10; ++d) {
    // The two bytes of a digit differ, so digit 4 is D4 E4 and a swapped or dropped byte shows up.
    t.f.set_u8(kDigitTable + 2 * d, u8(0xD0 + d));
    t.f.set_u8(kDigitTable + 2 * d + 1, u8(0xE0 + d));
  }
}

// The clamp has to compare unsigned. As a signed number 0x80000000 is negative and would slip
// under the limit, but it must give 9999. Leading zeros are left out, while inner and trailing
// ones are kept, as in 1005 and 100.
TEST(GmCameraLayerReading, DigitsStartAtTheNumbersOwnLeadingDigitAndClampUnsignedTo9999) {
  struct Case {
    u32 n;
    std::string digits;
  };
  const Case cases[] = {{0, "0"},       {7, "7"},          {9, "9"},          {10, "10"},        {99, "99"},
                        {100, "100"},   {999, "999"},      {1000, "1000"},    {1005, "1005"},    {9999, "9999"},
                        {10000, "9999"}, {123456, "9999"}, {0x80000000, "9999"}, {0xFFFFFFFF, "9999"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    Layer t;
    digits_of_set_3(t);
    constexpr u32 kBuffer = 0x80720000;
    // The longest result is four digits, or 8 bytes, plus the ending zero. That leaves filler
    // behind it for the overrun check.
    t.f.set_bytes(kBuffer, std::vector<u8>(12, 0x5A));
    t.run(kDigits, {kBuffer, k.n});
    std::vector<u8> want;
    for (const char c : k.digits) {
      want.push_back(u8(0xD0 + (c - '0')));
      want.push_back(u8(0xE0 + (c - '0')));
    }
    // One zero byte ends the text, and the filler byte after it must survive.
    want.push_back(0);
    want.push_back(0x5A);
    std::vector<u8> got;
    for (u32 i = 0; i < want.size(); ++i) got.push_back(rt::read8(t.f.cpu(), kBuffer + i));
    EXPECT_EQ(got, want);
    // The return value points at the ending zero, not past it, so a caller can go on writing from
    // there. For 1005 that is kBuffer + 8.
    EXPECT_EQ(t.f.cpu().regs.gpr[3], kBuffer + 2 * u32(k.digits.size()));
  }
}

// The display state is 1 for a usable slot A, 0 for a usable slot B, 2 for too few blocks, 3 for
// no free entry, 4 for a failure and 5 for no card. The tail text is chosen separately: with
// blocks 1 and needed 2 the display is 2, yet the tail is still the one for a single block.
TEST(GmCameraLayerReading, ASlotLineComparesBlocksSignedAndAppendsTheCountOnlyWhenBlocksAndEntriesAreFree) {
  struct Case {
    const char* what;
    u32 slot, status, blocks, entries, needed, display, tail;
    bool count;
  };
  // A count of 0xFFFFFFFF is -1 in the signed comparison with 2, so the slot shows too few blocks.
  // It is not zero, however, so the count is still appended. Exactly the needed number of blocks
  // is enough. With no blocks the display is 2 even when entries are free.
  const Case cases[] = {
      {"slot A usable", 0, 0, 5, 1, 2, 1, 11, true},
      {"slot B usable", 1, 0, 5, 1, 2, 0, 11, true},
      {"exactly the blocks needed", 1, 0, 2, 3, 2, 0, 11, true},
      {"one block free, one needed", 0, 0, 1, 1, 1, 1, 10, true},
      {"one block free, two needed", 0, 0, 1, 1, 2, 2, 10, true},
      {"negative block count is fewer than needed", 1, 0, 0xFFFFFFFF, 1, 2, 2, 11, true},
      {"no free block", 0, 0, 0, 4, 2, 2, 12, false},
      {"no free entry with blocks free", 1, 0, 50, 0, 2, 3, 12, false},
      {"damaged card", 0, 9, 5, 1, 2, 4, 13, false},
      {"wrong sector size", 1, 12, 5, 1, 2, 4, 14, false},
      {"no card", 0, 15, 5, 1, 2, 5, 16, false},
      {"another failure", 1, 0xFFFFFFFF, 5, 1, 2, 4, 15, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Layer t;
    digits_of_set_3(t);
    const std::vector<u32> callees = {TUL_SisLib_803A5ACC, TUL_SisLib_803A6530, kDigits, TUL_SisLib_803A660C,
                                      TUL_SisLib_803A6368};
    t.plant(kSlotLine, callees, 2);
    t.answer(TUL_SisLib_803A5ACC, 0x80740000);
    // This is the position after the head text, and the digit writer must receive it as its
    // buffer.
    t.answer(TUL_SisLib_803A6530, 0x80750010);
    t.f.stub(kDigits);
    t.f.stub(TUL_SisLib_803A660C);
    t.f.stub(TUL_SisLib_803A6368);
    t.slot(k.slot, k.status, k.blocks, k.entries);
    t.f.set_u32(kNeeded, k.needed);
    t.f.set_u32(kCanvas, 0x8000002A);
    // Doubles with no exact f32 form. The expected values below are rounded to single precision,
    // which shows that the arguments are narrowed before being passed on or stored.
    t.f.cpu().regs.fpr[1].ps0 = 100.1;
    t.f.cpu().regs.fpr[2].ps0 = 200.3;
    t.f.cpu().regs.fpr[3].ps0 = 0.7;
    t.f.cpu().regs.fpr[4].ps0 = 0.9;
    t.run(kSlotLine, {k.slot});
    EXPECT_EQ(t.display(k.slot), k.display);
    // Each slot has its own text number, 6 for A and 7 for B, and its head text is that number
    // plus 2.
    const u32 m = k.slot == 1 ? 7 : 6;
    const auto make = t.f.calls_to(TUL_SisLib_803A5ACC);
    ASSERT_EQ(make.size(), 1u);
    EXPECT_EQ(make[0].arg(3), 3u);
    EXPECT_EQ(make[0].arg(4), 0x8000002Au);
    EXPECT_EQ(make[0].farg(1), f64(f32(100.1)));
    EXPECT_EQ(make[0].farg(2), f64(f32(200.3)));
    EXPECT_EQ(make[0].farg(3), 0.0);
    EXPECT_EQ(make[0].farg(4), 640.0);
    EXPECT_EQ(make[0].farg(5), 32.0);
    EXPECT_EQ(f32_at(t, 0x80740024), f32(0.7));
    EXPECT_EQ(f32_at(t, 0x80740028), f32(0.9));
    EXPECT_EQ(rt::read8(t.f.cpu(), 0x80740049), 1u);
    const auto head = t.f.calls_to(TUL_SisLib_803A6530);
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0].arg(3), 3u);
    EXPECT_EQ(head[0].arg(4), m);
    EXPECT_EQ(head[0].arg(5), m + 2);
    const auto count = t.f.calls_to(kDigits);
    ASSERT_EQ(count.size(), k.count ? 1u : 0u);
    if (k.count) {
      EXPECT_EQ(count[0].arg(3), 0x80750010u);
      // The block count is passed on raw, even when negative. Limiting it to 9999 is left to the
      // digit writer.
      EXPECT_EQ(count[0].arg(4), k.blocks);
    }
    const auto tail = t.f.calls_to(TUL_SisLib_803A660C);
    ASSERT_EQ(tail.size(), 1u);
    EXPECT_EQ(tail[0].arg(3), 3u);
    EXPECT_EQ(tail[0].arg(4), m);
    EXPECT_EQ(tail[0].arg(5), k.tail);
    const auto show = t.f.calls_to(TUL_SisLib_803A6368);
    ASSERT_EQ(show.size(), 1u);
    EXPECT_EQ(show[0].arg(3), 0x80740000u);
    EXPECT_EQ(show[0].arg(4), m);
    // The new text is returned to the caller in r3.
    EXPECT_EQ(t.f.cpu().regs.gpr[3], 0x80740000u);
  }
}

TEST(GmCameraLayerReading, TheDisplayStateIsStoredBeforeTheCountIsAppended) {
  Layer t;
  digits_of_set_3(t);
  t.plant(kSlotLine, {TUL_SisLib_803A5ACC, TUL_SisLib_803A6530, kDigits, TUL_SisLib_803A660C, TUL_SisLib_803A6368}, 2);
  t.answer(TUL_SisLib_803A5ACC, 0x80740000);
  t.answer(TUL_SisLib_803A6530, 0x80750010);
  u32 seen = 0;
  // Reads slot B's display word at the moment the digit writer is called. Slot records are 16
  // bytes and the display state is at offset 12, so this is kSlots + 28.
  t.f.stub(kDigits, [&seen](rt::Cpu& c) { seen = rt::read32(c, kSlots + 16 + 12); });
  t.f.stub(TUL_SisLib_803A660C);
  t.f.stub(TUL_SisLib_803A6368);
  // Slot B is usable here, so its display state must change from the planted 0x77 to 0.
  t.slot(1, 0, 9, 1, 0x77);
  t.f.set_u32(kNeeded, 2);
  t.run(kSlotLine, {1});
  EXPECT_EQ(seen, 0u);
}

// The best state is the signed minimum, and as 0 and 1 are the usable states, a usable slot beats
// 2 to 5. The count is a signed maximum that starts from 0 and takes in only usable slots. The two
// results can come from different slots: with A at 1 and 40 blocks and B at 0 and 30, the best
// state is B's 0 but the count is A's 40.
TEST(GmCameraLayerReading, TheBestSlotIsTheSignedSmallerStateAndTheUsableCountTheSignedLarger) {
  struct Case {
    const char* what;
    u32 a_display, a_blocks, b_display, b_blocks, best, blocks;
  };
  // State -1 wins as the smallest but is not a usable state, so its 8 blocks do not count. Slot
  // A's 0xFFFFFFF0 blocks are -16 when signed and lose to the starting 0.
  const Case cases[] = {
      {"both usable, A larger", 1, 40, 0, 30, 0, 40},
      {"both usable, B larger", 1, 30, 0, 40, 0, 40},
      {"only A usable", 1, 12, 5, 99, 1, 12},
      {"only B usable", 2, 77, 0, 13, 0, 13},
      {"neither usable", 4, 50, 5, 60, 4, 0},
      {"negative state wins signed", 0xFFFFFFFF, 8, 3, 9, 0xFFFFFFFF, 0},
      {"a negative count loses to 0", 1, 0xFFFFFFF0, 5, 9, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Layer t;
    t.slot(0, 0, k.a_blocks, 1, k.a_display);
    t.slot(1, 0, k.b_blocks, 1, k.b_display);
    constexpr u32 kOut = 0x80760000;
    // Filler in both out words, so even an expected 0 has to be written by the routine.
    t.f.set_u32(kOut, 0x99);
    t.f.set_u32(kOut + 4, 0x99);
    t.run(kBestSlot, {kOut, kOut + 4});
    EXPECT_EQ(rt::read32(t.f.cpu(), kBest), k.best);
    EXPECT_EQ(rt::read32(t.f.cpu(), kOut), k.best);
    EXPECT_EQ(rt::read32(t.f.cpu(), kOut + 4), k.blocks);
    // No out words: only the best state is kept.
    Layer n;
    n.slot(0, 0, k.a_blocks, 1, k.a_display);
    n.slot(1, 0, k.b_blocks, 1, k.b_display);
    // Both out pointers are null. The store log must then hold a single write, the best state, so
    // nothing is written through them.
    n.f.cpu().regs.gpr[3] = 0;
    n.f.cpu().regs.gpr[4] = 0;
    const auto log = n.f.call(kBestSlot);
    EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{fmt::format("80479C0C: {:08X}", k.best)});
  }
}

// Cursor 0 is yes and 1 is no. Left acts only when the cursor is not already 0, and right only
// when it is not already 1, so a move that changes nothing plays no sound and leaves the joint
// alone. Confirm and cancel buttons come before movement: B with left cancels and keeps the
// cursor.
TEST(GmCameraLayerReading, TheConfirmationMovesTheCursorOnlyTowardTheOtherAnswer) {
  struct Case {
    const char* what;
    u32 pressed, cursor_before, cursor_after;
    std::vector<std::string> calls;  // sounds and state changes
    // Zero can mean "not placed" because the two real positions are -5 and 5.
    f32 x;                           // joint 12's x after, 0 when not placed
  };
  // With left and right together on yes, left has nothing to do, so right wins and the cursor goes
  // to no. A cursor of 2 is neither answer, so both directions move it.
  const Case cases[] = {
      {"left and right on yes", 0x00000003, 0, 1, {"80024030(00000002)"}, 5.0f},
      {"stick left on no", 0x00040000, 1, 0, {"80024030(00000002)"}, -5.0f},
      {"left on yes", 0x00000001, 0, 0, {}, 0},
      {"stick right on no", 0x00080000, 1, 1, {}, 0},
      {"cursor 2 moves left", 0x00000001, 2, 0, {"80024030(00000002)"}, -5.0f},
      {"cursor 2 moves right", 0x00000002, 2, 1, {"80024030(00000002)"}, 5.0f},
      {"start on yes saves", 0x1000, 0, 0, {"80024030(00000001)", "801A3048(00000007)"}, 0},
      {"A on no cancels", 0x0100, 1, 1, {"80024030(00000000)", "801A3048(00000000)"}, 0},
      {"B and left", 0x0201, 1, 1, {"80024030(00000000)", "801A3048(00000000)"}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Layer t;
    const std::vector<u32> callees = {lbSnap_8001D338, lbAudioAx_80024030, kSetState, lb_80011E24,
                                      __assert, TUL_JObjSetMtxDirtySub};
    t.plant(kConfirmStep, callees, 6);
    // Reports no card change for either slot. Any other answer would send the step to state 2
    // before it looked at the buttons.
    t.answer(lbSnap_8001D338, 0);
    t.f.stub(lbAudioAx_80024030);
    t.f.stub(kSetState);
    t.f.stub(__assert);
    t.f.stub(TUL_JObjSetMtxDirtySub);
    constexpr u32 kJoint = 0x80770000;
    t.f.stub(lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], kJoint); });
    t.f.set_u32(kUi + 0x08, kPanel);
    t.f.set_u32(kJoint + 0x14, 0);
    // The joint's x starts at 0, so the cases without a placement read back 0.
    t.f.set_u32(kJoint + 0x38, 0);
    t.f.set_u32(kPressed, k.pressed);
    t.f.set_u32(kCursor, k.cursor_before);
    t.run(kConfirmStep);
    EXPECT_EQ(rt::read32(t.f.cpu(), kCursor), k.cursor_after);
    std::vector<std::string> got;
    for (const auto& c : t.f.calls())
      if (c.target == lbAudioAx_80024030 || c.target == kSetState) got.push_back(fmt::format("{:08X}({:08X})", c.target, c.arg(3)));
    EXPECT_EQ(got, k.calls);
    EXPECT_EQ(f32_at(t, kJoint + 0x38), k.x);
    const auto looks = t.f.calls_to(lb_80011E24);
    ASSERT_EQ(looks.size(), k.x != 0 ? 1u : 0u);
    if (k.x != 0) {
      EXPECT_EQ(looks[0].arg(3), kPanel);
      // The two answers use different stack words for the joint lookup: sp + 36 when moving to yes
      // and sp + 32 when moving to no.
      EXPECT_EQ(looks[0].arg(4), looks[0].sp + (k.cursor_after == 0 ? 36u : 32u));
      EXPECT_EQ(looks[0].arg(5), 12u);
      EXPECT_EQ(t.f.calls_to(TUL_JObjSetMtxDirtySub).size(), 1u);
    }
  }
}

// Entering the confirmation looks up joint 9 for the slot picture and then the cursor's joint.
// Only the second lookup fails here, so everything before the cursor placement must already have
// happened when the assert fires.
TEST(GmCameraLayerReading, CursorPlacementOnAMissingJointAssertsWithTheSettersLine) {
  Layer t;
  t.plant(kConfirmEnter, {lb_80011E24, TUL_JObjReqAnimAll, TUL_JObjAnimAll, TUL_ForeachAnim, __assert,
                          TUL_JObjSetMtxDirtySub}, 3);
  t.f.stub(lb_80011E24, [](rt::Cpu& c) {
    // Only index 9 gets a joint. Any other lookup writes a null pointer.
    rt::write32(c, c.regs.gpr[4], c.regs.gpr[5] == 9 ? 0x80780000u : 0u);
  });
  for (const u32 c : {TUL_JObjReqAnimAll, TUL_JObjAnimAll, TUL_ForeachAnim, TUL_JObjSetMtxDirtySub}) t.f.stub(c);
  // Throwing ends the run at the assert. A stub that returned would let the code go on with the
  // null joint.
  t.f.stub(__assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  t.f.set_u32(kUi + 0x08, kPanel);
  t.f.set_u32(kBest, 0);
  t.f.set_u32(kCursor, 1);
  EXPECT_THROW(t.run(kConfirmEnter), std::runtime_error);
  const auto a = t.f.calls_to(__assert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x804D4250u);
  EXPECT_EQ(a[0].arg(4), 932u);
  EXPECT_EQ(a[0].arg(5), 0x804D4258u);
  // Joint 9 showed slot B (frame 2) and the cursor went to yes first.
  const auto req = t.f.calls_to(TUL_JObjReqAnimAll);
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0].arg(3), 0x80780000u);
  EXPECT_EQ(req[0].farg(1), 2.0);
  EXPECT_EQ(rt::read32(t.f.cpu(), kCursor), 0u);
  const auto each = t.f.calls_to(TUL_ForeachAnim);
  ASSERT_EQ(each.size(), 1u);
  EXPECT_EQ(each[0].arg(3), 0x80780000u);
  EXPECT_EQ(each[0].arg(4), 6u);
  EXPECT_EQ(each[0].arg(5), 0x400u);
  EXPECT_EQ(each[0].arg(6), 0x8036414Cu);
  EXPECT_EQ(each[0].arg(7), 6u);
  EXPECT_EQ(each[0].arg(8), 0u);
  EXPECT_EQ(each[0].arg(9), 0u);
}

// Only best state 0 writes to slot 1, which is B. Every other value tried goes to slot 0,
// including 2 and -1, so the save itself does not check that the slot is usable.
TEST(GmCameraLayerReading, SavingWritesToTheSlotTheBestStateNamesAndTheCardTaskEndsIt) {
  struct Save {
    u32 best, slot;
  };
  for (const Save s : {Save{1, 0}, Save{0, 1}, Save{2, 0}, Save{0xFFFFFFFF, 0}}) {
    SCOPED_TRACE(s.best);
    Layer t;
    t.plant(kSaveEnter, {lbSnap_8001DF6C});
    t.f.stub(lbSnap_8001DF6C);
    t.f.set_u32(kBest, s.best);
    t.run(kSaveEnter);
    ASSERT_EQ(t.f.calls_to(lbSnap_8001DF6C).size(), 1u);
    EXPECT_EQ(t.f.calls_to(lbSnap_8001DF6C)[0].arg(3), s.slot);
  }
  struct Task {
    u32 r;
    std::vector<std::string> calls;
  };
  // Result 11 makes no calls, so the state stays and the step runs again next frame. Result 0
  // returns to state 0. The other results, negative or positive, play sound 3 and go to state 8.
  const Task tasks[] = {{11, {}},
                        {0, {"801A3048(00000000)"}},
                        {0xFFFFFFFB, {"80024030(00000003)", "801A3048(00000008)"}},
                        {12, {"80024030(00000003)", "801A3048(00000008)"}}};
  for (const Task& k : tasks) {
    SCOPED_TRACE(k.r);
    Layer t;
    t.plant(kSaveStep, {lbCardNew_CompleteNextTask, lbAudioAx_80024030, kSetState}, 2);
    t.answer(lbCardNew_CompleteNextTask, k.r);
    t.f.stub(lbAudioAx_80024030);
    t.f.stub(kSetState);
    t.run(kSaveStep);
    std::vector<std::string> got;
    for (const auto& c : t.f.calls())
      if (c.target != lbCardNew_CompleteNextTask) got.push_back(fmt::format("{:08X}({:08X})", c.target, c.arg(3)));
    EXPECT_EQ(got, k.calls);
  }
}

// Best states 0 and 1 lead to the confirmation, state 6. States 2 and 3 lead to state 4, 5 leads
// to state 3, and 4 or an unlisted 6 leads to state 5. These refusals play the error sound after
// the confirm sound, not instead of it.
TEST(GmCameraLayerReading, CardStatusAPlaysTheConfirmSoundFirstAndPicksTheMessageFromTheBestState) {
  struct Case {
    u32 pressed, best;
    std::vector<std::string> calls;
  };
  // With A and B together A wins. Start does nothing here, although the confirmation step accepts
  // it.
  const Case cases[] = {
      {0x0100, 0, {"80024030(00000001)", "801A3048(00000006)"}},
      {0x0100, 1, {"80024030(00000001)", "801A3048(00000006)"}},
      {0x0100, 2, {"80024030(00000001)", "80024030(00000003)", "801A3048(00000004)"}},
      {0x0100, 3, {"80024030(00000001)", "80024030(00000003)", "801A3048(00000004)"}},
      {0x0100, 4, {"80024030(00000001)", "80024030(00000003)", "801A3048(00000005)"}},
      {0x0100, 5, {"80024030(00000001)", "80024030(00000003)", "801A3048(00000003)"}},
      {0x0100, 6, {"80024030(00000001)", "80024030(00000003)", "801A3048(00000005)"}},
      {0x0300, 0, {"80024030(00000001)", "801A3048(00000006)"}},
      {0x0200, 0, {"80024030(00000000)", "801A3048(00000000)"}},
      {0x1000, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("buttons {:x}, best {}", k.pressed, k.best));
    Layer t;
    t.plant(kStatusStep, {lbSnap_8001D338, lbAudioAx_80024030, kSetState}, 6);
    t.answer(lbSnap_8001D338, 0);
    t.f.stub(lbAudioAx_80024030);
    t.f.stub(kSetState);
    t.f.set_u32(kPressed, k.pressed);
    t.f.set_u32(kBest, k.best);
    t.run(kStatusStep);
    std::vector<std::string> got;
    for (const auto& c : t.f.calls())
      if (c.target != lbSnap_8001D338) got.push_back(fmt::format("{:08X}({:08X})", c.target, c.arg(3)));
    EXPECT_EQ(got, k.calls);
  }
}

// Both steps check the cards before the buttons. The A button is down, yet the only result is the
// change to state 2, with no sound.
TEST(GmCameraLayerReading, ACardChangeInSlotAIsFoundWithoutAskingSlotB) {
  for (const u32 step : {kStatusStep, kConfirmStep}) {
    SCOPED_TRACE(fmt::format("{:08X}", step));
    Layer t;
    t.plant(step, {lbSnap_8001D338, lbAudioAx_80024030, kSetState, lb_80011E24}, 6);
    // Slot A's answer has only the top bit set, so the steps must test for nonzero and not for a
    // positive number.
    t.f.stub(lbSnap_8001D338, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 0x80000000u : 0u; });
    t.f.stub(lbAudioAx_80024030);
    t.f.stub(kSetState);
    t.f.set_u32(kPressed, 0x0100);
    t.run(step);
    EXPECT_EQ(t.calls(), (std::vector<std::string>{"8001D338(00000000)", "801A3048(00000002)"}));
  }
}

// Three short routines, each in its own block with a fresh Layer: the panel's per-frame animation,
// the canvas getter, and the setup that loads the text data and creates the canvas.
TEST(GmCameraLayerReading, ThePanelProcTheCanvasAndTheTextSetUp) {
  constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0, TUL_SisLib_803A611C = 0x803A611C;
  {
    Layer t;
    t.plant(0x801A31D8, {TUL_JObjAnimAll}, 1);
    t.f.stub(TUL_JObjAnimAll);
    // The routine receives an object and must animate the joint found at its offset 0x28, not the
    // object itself.
    t.f.set_u32(0x80790000 + 0x28, 0x80791000);
    t.run(0x801A31D8, {0x80790000});
    EXPECT_EQ(t.calls(), std::vector<std::string>{"80370928(80791000)"});
  }
  {
    Layer t;
    t.f.set_u32(kCanvas, 0x8000FFFE);
    // Filler in the return register, so the value read afterwards must have been loaded by the
    // getter.
    t.f.cpu().regs.gpr[3] = 0x12345678;
    const auto log = t.f.call(0x801A2640);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], 0x8000FFFEu);
    EXPECT_TRUE(testing::store_texts(log).empty());
  }
  {
    Layer t;
    t.plant(0x801A2650, {TUL_SisLib_803A62A0, TUL_SisLib_803A611C}, 1);
    t.f.stub(TUL_SisLib_803A62A0);
    // A value with its high bits set shows that the canvas number is stored as a full word.
    t.f.stub(TUL_SisLib_803A611C, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFF7; });
    // The needed block count starts wrong, so the 2 below must come from the setup.
    t.f.set_u32(kNeeded, 0x99);
    t.run(0x801A2650);
    EXPECT_EQ(rt::read32(t.f.cpu(), kNeeded), 2u);
    EXPECT_EQ(rt::read32(t.f.cpu(), kCanvas), 0xFFFFFFF7u);
    const auto load = t.f.calls_to(TUL_SisLib_803A62A0).at(0);
    EXPECT_EQ((std::vector<u32>{load.arg(3), load.arg(4), load.arg(5)}), (std::vector<u32>{3, 0x804D4248, 0x803DA6A0}));
    const auto canvas = t.f.calls_to(TUL_SisLib_803A611C).at(0);
    EXPECT_EQ(std::vector<u32>(canvas.r.begin(), canvas.r.end()), (std::vector<u32>{3, 0, 9, 13, 0, 14, 0, 11}));
  }
}

}  // namespace
}  // namespace korv::game::gm_camera_layer_reading
