// The snapshot layer's state machine on the port fixture: the state set and
// its enter function run through the table, the live state's buttons, the
// freeze and release around a snapshot, the capture wait, the card status
// and confirmation input, and the saving outcome.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/tests/gm_camera_snapshot_fixture.h"
#include "rt/access.h"

namespace korv::game::gm_camera_snapshot {
namespace {

constexpr u32 kEnterFn = 0x80700100, kStepFn = 0x80700200;

// Both helpers spell a call exactly as Layer::calls prints it, eight upper-case hex digits, since
// the lists are compared as plain strings.
std::string set_state(u32 s) { return fmt::format("801A3048({:08X})", s); }
std::string sound(u32 s) { return fmt::format("80024030({:08X})", s); }

TEST(GmCameraSnapshotStates, SettingAStateStoresItAndRunsItsEnterFunctionWithTheState) {
  struct Case {
    u32 state;
    u32 enter;
    bool runs;
  };
  // The enter address with its two low bits set must still reach kEnterFn, because a PowerPC
  // branch through the link register ignores them: 0x80700103 runs 0x80700100. A zero entry is
  // skipped, but the state is stored all the same.
  const Case cases[] = {{2, kEnterFn | 3, true}, {6, kEnterFn, true}, {4, 0, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    Layer t;
    u32 seen_state = 0, seen_r3 = 0;
    // Reading the state inside the stub shows that the word is stored before the enter function
    // runs, not after.
    t.f.stub(kEnterFn, [&](rt::Cpu& c) {
      seen_state = rt::read32(c, kState);
      seen_r3 = c.regs.gpr[3];
    });
    // kSetState calls through a pointer, so there is no fixed callee to plant. The first word is
    // the call through the link register and the second, 0x4E800020, the return; the recorded lr
    // must be the address of the second.
    t.f.set_u32(kSetState, 0x4E800021);  // blrl
    t.f.set_u32(kSetState + 4, 0x4E800020);
    t.f.set_u32(kTable + 12 * k.state + 4, k.enter);
    t.f.set_u32(kState, 0x55);
    t.run(kSetState, {k.state});
    EXPECT_EQ(rt::read32(t.f.cpu(), kState), k.state);
    EXPECT_EQ(t.f.calls_to(kEnterFn).size(), k.runs ? 1u : 0u);
    if (k.runs) {
      EXPECT_EQ(seen_state, k.state);
      EXPECT_EQ(seen_r3, k.state);
      EXPECT_EQ(t.f.calls_to(kEnterFn)[0].lr, kSetState + 4);
    }
  }
}

TEST(GmCameraSnapshotStates, TheFrameHookRunsOnlyTheCurrentStatesPerFrameFunction) {
  Layer t;
  t.f.stub(kStepFn);
  t.f.set_u32(kFrameHook, 0x4E800021);
  t.f.set_u32(kFrameHook + 4, 0x4E800020);
  t.f.set_u32(kTable + 12 * 3 + 8, kStepFn);
  t.f.set_u32(kState, 3);
  t.run(kFrameHook);
  EXPECT_EQ(t.f.calls_to(kStepFn).size(), 1u);
  // The call list keeps growing over both runs, so a count still at 1 means that this second run
  // added nothing.
  t.f.set_u32(kState, 5);  // no per-frame function
  t.run(kFrameHook);
  EXPECT_EQ(t.f.calls_to(kStepFn).size(), 1u);
}

TEST(GmCameraSnapshotStates, LiveStateBTogglesTheOverlayAndZTakesASnapshot) {
  struct Case {
    u32 pressed;
    u32 switch_before;
    u32 switch_after;
    std::vector<std::string> calls;
  };
  // A switch of 2 tells the rule apart from a plain not: its bit 0 is clear, so the result is 1,
  // where a logical not of 2 would give 0. B is tested first and ends the step, which is why
  // 0x0210 makes no sound and changes no state.
  const Case cases[] = {
      {0x0200, 1, 0, {}},
      {0x0200, 2, 1, {}},  // the negation of bit 0
      {0x0210, 0, 1, {}},  // B and Z together: only the toggle
      {0x0010, 1, 1, {sound(6), set_state(1)}},
      {0x0001, 1, 1, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pressed);
    Layer t;
    t.plant(kLive, {lbAudioAx_80024030, kSetState});
    t.f.stub(lbAudioAx_80024030);
    t.f.stub(kSetState);
    t.f.set_u32(kPressed, k.pressed);
    // With Z down here, reading the wrong port would add a sound and a state change to the cases
    // that expect no calls.
    t.f.set_u32(kPressed - 68, 0x0010);  // the third port's Z is not read
    t.f.set_u32(kOverlayOn, k.switch_before);
    t.run(kLive);
    EXPECT_EQ(rt::read32(t.f.cpu(), kOverlayOn), k.switch_after);
    EXPECT_EQ(t.calls(), k.calls);
  }
}

// Stubs the callees of both the freeze and the release, planted in one fixed order that the
// release test's return offsets depend on.
struct Pause : Layer {
  static constexpr u32 kMatch = 0x80640000;
  // The flag stub reads these when it is called, through the captured this, so a test sets them
  // after construction and before run. The object must stay where it was built.
  u32 menu_up = 0, frozen = 1;
  Pause() {
    answer(gmVs_GetSceneController, kMatch);
    // Flag 1 asks for the pause menu; another number, 3 in these tests, asks whether the layer's
    // own freeze is on.
    f.stub(gm_GetDbPauseFlag, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 1 ? menu_up : frozen; });
    for (u32 a : {gm_SetDbPauseFlag, gm_ClearDbPauseFlag, gm_801A0FEC, gm_801A10FC, lbAudioAx_80024E84, ifAll_802F3394,
                  ifAll_802F33CC, TUL_PadRumblePauseAll, TUL_PadRumbleUnpauseAll, cmSnap_800315C8, TUL_JObjReqAnimAll,
                  TUL_SisLib_803A5CC4})
      f.stub(a);
    // Joint n is given the address 0x80650000 + 0x100 * n, written through the pointer in r4;
    // joint 2 becomes 0x80650200.
    f.stub(lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80650000 + 0x100 * c.regs.gpr[5]); });
    const std::vector<u32> callees = {gmVs_GetSceneController, gm_GetDbPauseFlag, gm_SetDbPauseFlag,
                                      gm_ClearDbPauseFlag, gm_801A0FEC, gm_801A10FC, lbAudioAx_80024E84,
                                      ifAll_802F3394, ifAll_802F33CC, TUL_PadRumblePauseAll,
                                      TUL_PadRumbleUnpauseAll, cmSnap_800315C8, TUL_JObjReqAnimAll,
                                      TUL_SisLib_803A5CC4, lb_80011E24};
    // The copy counts must fit the functions. The freeze has 172 bytes up to kCaptureStep: fifteen
    // callees with two sites take 120, three would take 180. The release has 216 bytes up to kLive
    // and its three sites take 180.
    plant(kFreeze, callees, 2);
    plant(kRelease, callees, 3);  // the release destroys three texts
    f.set_u32(kPanel - 0, 0);
    f.set_u32(kUi + 0x08, kPanel);
    f.set_u8(kMatch + 1, 0x83);  // the port that paused, a byte at and above 0x80
    // 0x44 is neither 0 nor 1, so an untouched byte can be told from one that the freeze or the
    // release has written.
    f.set_u8(kMatch + 3, 0x44);
    f.set_u8(kMatch + 5, 0x44);
  }
};

TEST(GmCameraSnapshotStates, TheFreezeHidesThePauseMenuOrElseTheSoundHudAndRumble) {
  for (const u32 menu_up : {0u, 1u}) {
    SCOPED_TRACE(menu_up);
    Pause t;
    t.menu_up = menu_up;
    u32 r3_at_hide = 0;
    // r3 is caught here because calls prints this callee without arguments. The freeze
    // sign-extends the port byte, so 0x83 arrives as 0xFFFFFF83, while the release passes it on as
    // 0x83.
    t.f.stub(gm_801A10FC, [&](rt::Cpu& c) { r3_at_hide = c.regs.gpr[3]; });
    t.f.set_u32(kCapture, 9);
    t.run(kFreeze);
    // The joint lookup writes to a stack word at sp + 8 of the caller's frame, so the expected
    // pointer is taken from the recorded sp.
    std::vector<std::string> expected = {"8016AE38()", fmt::format("80011E24(80620000, {:08X}, 00000002, FFFFFFFF)", t.f.calls_to(lb_80011E24).at(0).sp + 8),
                                         "8036F8BC(80650200)", "801A4634(00000003)", "801A45E8(00000001)"};
    if (menu_up) {
      // A menu on screen is hidden and sound, HUD and rumble are left alone; without a menu these
      // three are handled instead. The call to cmSnap_800315C8 comes last on both paths.
      expected.push_back("801A10FC()");
    } else {
      expected.insert(expected.end(), {"80024E84(00000001)", "802F3394()", "80378330()"});
    }
    expected.push_back("800315C8()");
    EXPECT_EQ(t.calls(), expected);
    if (menu_up) {
      EXPECT_EQ(r3_at_hide, 0xFFFFFF83u);
    }
    EXPECT_EQ(t.f.calls_to(TUL_JObjReqAnimAll).at(0).f[0], 0.0);
    EXPECT_EQ(rt::read32(t.f.cpu(), kCapture), 0u);
    EXPECT_EQ(rt::read8(t.f.cpu(), Pause::kMatch + 5), 0u);
    EXPECT_EQ(rt::read8(t.f.cpu(), Pause::kMatch + 3), 1u);
  }
}

TEST(GmCameraSnapshotStates, TheReleaseGoesOnOnlyFromItsOwnFreezeAndRemovesTheCardTexts) {
  struct Case {
    u32 frozen;
    u32 menu_up;
    u32 slot_a_text;
    std::vector<std::string> calls;
  };
  // Flag 3 is asked first. If it is clear, nothing is cleared, flag 1 is not asked for and the
  // match bytes stay, but the texts are still removed. Once slot A's text is present, the blocks
  // text is passed on even as 0.
  const Case cases[] = {
      {1, 0, 0x80660000,
       {"8016AE38()", "801A45E8(00000003)", "801A4674(00000003)", "801A45E8(00000001)", "80024E84(00000000)",
        "802F33CC()", "803783B0()", "803A5CC4(80660000)", "803A5CC4(80670000)", "803A5CC4(00000000)"}},
      {1, 1, 0,
       {"8016AE38()", "801A45E8(00000003)", "801A4674(00000003)", "801A45E8(00000001)",
        "801A0FEC(00000083, 00000001)"}},
      {0, 1, 0x80660000,
       {"8016AE38()", "801A45E8(00000003)", "803A5CC4(80660000)", "803A5CC4(80670000)", "803A5CC4(00000000)"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} {} {:x}", k.frozen, k.menu_up, k.slot_a_text));
    Pause t;
    t.frozen = k.frozen;
    t.menu_up = k.menu_up;
    t.f.set_u32(kSlotAText, k.slot_a_text);
    t.f.set_u32(kSlotBText, 0x80670000);
    t.f.set_u32(kBlocksText, 0);
    t.run(kRelease);
    EXPECT_EQ(t.calls(), k.calls);
    EXPECT_EQ(rt::read8(t.f.cpu(), Pause::kMatch + 5), k.frozen ? 1u : 0x44u);
    EXPECT_EQ(rt::read8(t.f.cpu(), Pause::kMatch + 3), k.frozen ? 0u : 0x44u);
    // Slot A's text decides: without it the others stay.
    EXPECT_EQ(rt::read32(t.f.cpu(), kSlotBText), k.slot_a_text ? 0u : 0x80670000u);
    // Three bl's planted per callee, callee after callee: the freeze test's
    // site, then the pause test's; the three texts each from its own.
    EXPECT_EQ(testing::return_offsets(t.f, kRelease, gm_GetDbPauseFlag),
              (k.frozen ? std::vector<u32>{16, 20} : std::vector<u32>{16}));
    // TUL_SisLib_803A5CC4 is the fourteenth callee, so its sites start at 13 * 3 * 4 = 156 and
    // return to 160, 164 and 168.
    EXPECT_EQ(testing::return_offsets(t.f, kRelease, TUL_SisLib_803A5CC4),
              (k.slot_a_text ? std::vector<u32>{160, 164, 168} : std::vector<u32>{}));
  }
}

TEST(GmCameraSnapshotStates, TheCaptureAsksForThePictureFromItsThirdFrameAndStoresItsSaveData) {
  struct Case {
    u32 frames_before;
    u32 picture;
    u32 built;
    std::vector<std::string> calls;
    u32 needed;
  };
  // The count is raised first and must then be above 2: 1 becomes 2 and asks for nothing, 2
  // becomes 3 and asks. A missing picture leaves the state alone, so the next frame can ask again;
  // save data that was not built leads to state 0.
  const Case cases[] = {
      {1, 0x80700000, 1, {}, 2},
      {2, 0, 1, {"80031618()"}, 2},
      {2, 0x80700000, 1, {"80031618()", "8001DC0C(80700000)", "8001DF20()", set_state(2)}, 5},
      {7, 0x80700000, 0, {"80031618()", "8001DC0C(80700000)", set_state(0)}, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frames_before);
    Layer t;
    t.plant(kCaptureStep, {cmSnap_80031618, lbSnap_8001DC0C, lbSnap_8001DF20, kSetState});
    t.answer(cmSnap_80031618, k.picture);
    t.answer(lbSnap_8001DC0C, k.built);
    t.answer(lbSnap_8001DF20, 5);
    t.f.stub(kSetState);
    t.f.set_u32(kCapture, k.frames_before);
    t.f.set_u32(kNeeded, 2);
    t.f.set_u32(kPicture, 0x12345678);
    t.run(kCaptureStep);
    EXPECT_EQ(t.calls(), k.calls);
    EXPECT_EQ(rt::read32(t.f.cpu(), kCapture), k.frames_before + 1);
    // The answer is stored even when it is 0; 0x12345678 survives just when nothing was asked.
    EXPECT_EQ(rt::read32(t.f.cpu(), kPicture), k.frames_before + 1 > 2 ? k.picture : 0x12345678u);
    EXPECT_EQ(rt::read32(t.f.cpu(), kNeeded), k.needed);
  }
}

struct Input : Layer {
  u32 changed_a = 0, changed_b = 0;
  Input() {
    f.stub(lbSnap_8001D338, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? changed_a : changed_b; });
    f.stub(lbAudioAx_80024030);
    f.stub(kSetState);
    f.stub(TUL_JObjSetMtxDirtySub);
    f.stub(__assert);
    f.stub(lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80680000); });
    const std::vector<u32> callees = {lbSnap_8001D338, lbAudioAx_80024030, kSetState, lb_80011E24, __assert,
                                      TUL_JObjSetMtxDirtySub};
    plant(kStatusStep, callees, 6);
    plant(kConfirmStep, callees, 8);
    // The message step has 64 bytes up to kConfirmEnter. One site for six callees takes 24, while
    // the 6 copies used for the status step would take 144.
    plant(kMessageStep, callees, 1);
  }
};

TEST(GmCameraSnapshotStates, CardStatusAConfirmsToTheBestSlotOrItsMessageAndBLeaves) {
  struct Case {
    u32 pressed;
    u32 best;
    std::vector<std::string> calls;
  };
  // kBest below 2 leads to the confirmation; 2 and 3 share message state 4, 4 goes to 5 and 5 goes
  // to 3, with sound 3 after sound 1. In 0x0300, A and B are down together and A wins.
  const Case cases[] = {
      {0x0100, 0, {sound(1), set_state(6)}},
      {0x0100, 1, {sound(1), set_state(6)}},
      {0x0100, 2, {sound(1), sound(3), set_state(4)}},
      {0x0100, 3, {sound(1), sound(3), set_state(4)}},
      {0x0100, 4, {sound(1), sound(3), set_state(5)}},
      {0x0100, 5, {sound(1), sound(3), set_state(3)}},
      {0x1000, 0, {}},  // Start does not confirm here
      {0x0200, 0, {sound(0), set_state(0)}},
      {0x0300, 0, {sound(1), set_state(6)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {}", k.pressed, k.best));
    Input t;
    t.f.set_u32(kPressed, k.pressed);
    t.f.set_u32(kBest, k.best);
    t.run(kStatusStep);
    std::vector<std::string> expected = {"8001D338(00000000)", "8001D338(00000001)"};
    expected.insert(expected.end(), k.calls.begin(), k.calls.end());
    EXPECT_EQ(t.calls(), expected);
  }
}

TEST(GmCameraSnapshotStates, ACardChangeSurveysAgainBeforeAnyButton) {
  for (const u32 fn : {kStatusStep, kConfirmStep}) {
    for (const bool slot_a : {true, false}) {
      SCOPED_TRACE(fmt::format("{:x} {}", fn, slot_a));
      Input t;
      t.changed_a = slot_a ? 1 : 0;
      t.changed_b = slot_a ? 0 : 7;
      t.f.set_u32(kPressed, 0x0300);
      t.run(fn);
      std::vector<std::string> expected = {"8001D338(00000000)"};
      // A change in slot A ends the questions, so slot B is asked only when A reports none. No
      // sound is expected although A and B are both down.
      if (!slot_a) expected.push_back("8001D338(00000001)");
      expected.push_back(set_state(2));
      EXPECT_EQ(t.calls(), expected);
    }
  }
}

TEST(GmCameraSnapshotStates, MessageStatesLeaveOnlyWithB) {
  for (const u32 pressed : {0x0200u, 0x0100u, 0x1000u}) {
    Input t;
    t.f.set_u32(kPressed, pressed);
    t.run(kMessageStep);
    // The slot queries are planted and stubbed for this step too, so their absence here shows that
    // a message does not watch for card changes.
    const std::vector<std::string> expected =
        pressed == 0x0200 ? std::vector<std::string>{sound(0), set_state(0)} : std::vector<std::string>{};
    EXPECT_EQ(t.calls(), expected);
  }
}

TEST(GmCameraSnapshotStates, ConfirmationAnswersAndMovesTheCursorBetweenYesAndNo) {
  constexpr u32 kCursorJoint = 0x80680000;
  struct Case {
    u32 pressed;
    u32 cursor;
    std::vector<std::string> calls;
    u32 cursor_after;
    f32 x;
  };
  // Cursor 0 is yes at x -5 and 1 is no at x 5. A or Start on yes goes on to state 7, while A on
  // no does what B does. An x still at 99 means that the joint was not placed, as when the cursor
  // is already at the end it is pushed towards.
  const Case cases[] = {
      {0x0100, 0, {sound(1), set_state(7)}, 0, 99.0f},
      {0x1000, 0, {sound(1), set_state(7)}, 0, 99.0f},
      {0x0100, 1, {sound(0), set_state(0)}, 1, 99.0f},
      {0x0200, 0, {sound(0), set_state(0)}, 0, 99.0f},
      {0x00000003, 0, {sound(2)}, 1, 5.0f},  // left does nothing on yes, right moves
      {0x00040000, 1, {sound(2)}, 0, -5.0f},
      {0x00080000, 0, {sound(2)}, 1, 5.0f},
      {0x00000001, 0, {}, 0, 99.0f},
      {0x00000002, 1, {}, 1, 99.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {}", k.pressed, k.cursor));
    Input t;
    t.f.set_u32(kPressed, k.pressed);
    t.f.set_u32(kCursor, k.cursor);
    t.f.set_u32(kUi + 0x08, kPanel);
    t.f.set_f32(kCursorJoint + 0x38, 99.0f);
    t.f.set_u32(kCursorJoint + 0x14, 0x40);  // already dirty: not marked again
    t.run(kConfirmStep);
    std::vector<std::string> calls;
    for (const std::string& s : t.calls())
      if (s.rfind("8001D338", 0) != 0 && s.rfind("80011E24", 0) != 0) calls.push_back(s);
    EXPECT_EQ(calls, k.calls);
    EXPECT_EQ(rt::read32(t.f.cpu(), kCursor), k.cursor_after);
    EXPECT_EQ(rt::read32(t.f.cpu(), kCursorJoint + 0x38), std::bit_cast<u32>(k.x));
  }
}

TEST(GmCameraSnapshotStates, TheCursorPlacementMarksAJointWithAFixedMatrixInItsOwnSlot) {
  Input t;
  t.f.stub(lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80680000); });
  t.f.set_u32(kPressed, 0x2);
  t.f.set_u32(kCursor, 0);
  // The dirty bit 0x40 is set here as well, but together with 0x00800000 it must not stop the
  // marking; in the test above 0x40 alone does.
  t.f.set_u32(0x80680000 + 0x14, 0x00800040);  // fixed matrix: counts as clean
  t.run(kConfirmStep);
  EXPECT_EQ(t.f.calls_to(TUL_JObjSetMtxDirtySub).size(), 1u);
  const auto slot = t.f.calls_to(lb_80011E24).at(0).r[1];
  EXPECT_EQ(slot, t.f.calls_to(lb_80011E24).at(0).sp + 32);
}

TEST(GmCameraSnapshotStates, SavingGoesToTheBetterSlotAndEndsByTheCardTask) {
  // kBest is a display state, not a slot number: 0 makes the save go to slot 1, and 1 to slot 0.
  for (const auto& [best, slot] : {std::pair{0u, 1u}, {1u, 0u}}) {
    Layer t;
    t.plant(kSaveEnter, {lbSnap_8001DF6C});
    t.f.stub(lbSnap_8001DF6C);
    t.f.set_u32(kBest, best);
    t.run(kSaveEnter);
    EXPECT_EQ(t.calls(), std::vector<std::string>{fmt::format("8001DF6C({:08X})", slot)});
  }
  struct Case {
    u32 result;
    std::vector<std::string> calls;
  };
  // On 11 the step waits and makes no further call. 0 returns to the live state, and the other
  // results tried, 3 and -1, give sound 3 and state 8.
  const Case cases[] = {{11, {}}, {0, {set_state(0)}}, {3, {sound(3), set_state(8)}}, {0xFFFFFFFF, {sound(3), set_state(8)}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.result);
    Layer t;
    t.plant(kSaveStep, {lbCardNew_CompleteNextTask, lbAudioAx_80024030, kSetState});
    t.answer(lbCardNew_CompleteNextTask, k.result);
    t.f.stub(lbAudioAx_80024030);
    t.f.stub(kSetState);
    t.run(kSaveStep);
    std::vector<std::string> expected = {"8001B6F8()"};
    expected.insert(expected.end(), k.calls.begin(), k.calls.end());
    EXPECT_EQ(t.calls(), expected);
  }
}

TEST(GmCameraSnapshotStates, VisibilityShowsTheOverlayByStateSwitchAndPauseAndTheStatesPanelJoints) {
  struct Case {
    u8 flag;
    u32 on;
    u32 pause;
    bool asks_pause;
    bool shown;
  };
  // The pause flag is asked for only when the state's flag byte and the switch are both set;
  // otherwise the overlay is hidden without the question.
  const Case cases[] = {{1, 1, 0, true, true}, {1, 1, 1, true, false}, {0, 1, 0, false, false}, {1, 0, 0, false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} {} {}", k.flag, k.on, k.pause));
    Layer t;
    // The overlay's show or hide, the panel's hide, each joint's show.
    t.plant(kVisibility, {gm_GetDbPauseFlag, TUL_JObjClearFlagsAll, TUL_JObjSetFlagsAll, TUL_JObjSetFlagsAll,
                          lb_80011E24, TUL_JObjClearFlagsAll},
            1);
    t.answer(gm_GetDbPauseFlag, k.pause);
    t.f.stub(TUL_JObjClearFlagsAll);
    t.f.stub(TUL_JObjSetFlagsAll);
    t.f.stub(lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80650000 + c.regs.gpr[5]); });
    t.f.set_u32(kUi + 0x04, kOverlay);
    t.f.set_u32(kUi + 0x08, kPanel);
    t.f.set_u32(kOverlayOn, k.on);
    t.f.set_u32(kState, 6);
    t.f.set_u8(kTable + 12 * 6, k.flag);
    // 0x8201 is 0x8000 + 0x0200 + 0x0001, one bit per joint number, so bit 9 shows joint 9.
    t.f.set_u16(kTable + 12 * 6 + 2, 0x8201);  // joints 0, 9 and 15
    t.run(kVisibility);
    std::vector<std::string> expected;
    std::vector<u32> returns;
    if (k.asks_pause) {
      expected.push_back("801A45E8(00000001)");
      returns.push_back(4);
    }
    // Flag 0x10 hides a joint: clearing it shows the model, setting it hides it. The panel is
    // hidden as a whole first, and then the state's joints are shown one by one.
    expected.push_back(fmt::format("{}(80610000, 00000010)", k.shown ? "80371F9C" : "80371D9C"));
    returns.push_back(k.shown ? 8 : 12);
    expected.push_back("80371D9C(80620000, 00000010)");
    returns.push_back(16);
    for (const u32 j : {0u, 9u, 15u}) {
      expected.push_back(fmt::format("80011E24(80620000, {:08X}, {:08X}, FFFFFFFF)", t.f.calls_to(lb_80011E24).at(0).sp + 8, j));
      expected.push_back(fmt::format("80371F9C({:08X}, 00000010)", 0x80650000 + j));
      returns.insert(returns.end(), {20, 24});
    }
    EXPECT_EQ(t.calls(), expected);
    std::vector<u32> got;
    for (const auto& c : t.f.calls()) got.push_back(c.lr - kVisibility);
    EXPECT_EQ(got, returns);
  }
}

}  // namespace
}  // namespace korv::game::gm_camera_snapshot

namespace korv::game::gm_camera_snapshot {
namespace {

constexpr u32 kSetUp = 0x801A31FC;
constexpr u32 cmSnap_800316B4 = 0x800316B4, lbArchive_LoadArchive = 0x80016BE0,
              TUL_ArchiveGetPublicAddress = 0x80380358, GObj_Create = 0x803901F0, TUL_JObjLoadJoint = 0x80370E44,
              TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C, gm_8016895C = 0x8016895C,
              TUL_GObj_SetupProc = 0x8038FD54, TUL_SisLib_803A62A0 = 0x803A62A0, TUL_SisLib_803A611C = 0x803A611C;

TEST(GmCameraSnapshotStates, TheSetUpStartsLiveWithTheOverlayOnBothModelsAndTheCardTextData) {
  Layer t;
  std::vector<std::string> log;
  const auto note = [&log](const char* what, u32 n) {
    return [&log, what, n](rt::Cpu& c) {
      std::string s = what;
      for (u32 i = 0; i < n; ++i) s += fmt::format(" {:x}", c.regs.gpr[3 + i]);
      log.push_back(s);
    };
  };
  t.f.stub(cmSnap_800316B4, note("prepare", 0));
  // Logged from inside the enter function, so the state and the switch must both be stored before
  // it is called.
  t.f.stub(kEnterFn, [&log](rt::Cpu& c) {
    log.push_back(fmt::format("enter state {} switch {}", rt::read32(c, kState), rt::read32(c, kOverlayOn)));
  });
  t.f.stub(lbArchive_LoadArchive, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80690000; });
  // The answer carries the low byte of the name's address: 0x803DA720 gives 0x806A0020 and
  // 0x803DA73C gives 0x806A003C. These are the two words filled in below.
  t.f.stub(TUL_ArchiveGetPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = 0x806A0000 + (c.regs.gpr[4] & 0xFF); });
  u32 made = 0;
  t.f.stub(GObj_Create, [&](rt::Cpu& c) {
    log.push_back(fmt::format("gobj {} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
    c.regs.gpr[3] = 0x806B0000 + 0x100 * made++;
  });
  t.f.stub(TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x11 ? kOverlay : kPanel; });
  t.f.stub(TUL_GObjObject_80390A70, note("object", 3));
  t.f.stub(GObj_SetupGXLink, note("link", 4));
  t.f.stub(gm_8016895C, note("animations", 3));
  t.f.stub(TUL_JObjReqAnimAll, note("frame", 1));
  t.f.stub(TUL_JObjAnimAll, note("anim", 1));
  t.f.stub(TUL_JObjSetFlagsAll, note("hide", 2));
  t.f.stub(TUL_GObj_SetupProc, note("proc", 3));
  t.f.stub(TUL_SisLib_803A62A0, note("text data", 3));
  t.f.stub(TUL_SisLib_803A611C, [&](rt::Cpu& c) {
    note("canvas", 8)(c);
    c.regs.gpr[3] = 0x2A;
  });
  t.f.set_u32(0x806A0000 + 0x20, 0x11);  // the overlay item's joint descriptor
  t.f.set_u32(0x806A0000 + 0x3C, 0x22);
  t.f.set_u32(kTable + 4, kEnterFn);
  t.f.set_u8(0x804D7849, 0x84);  // the joint kind byte, passed zero-extended
  // The pair with target 0 keeps the place between the preparation and the archive load for the
  // enter function, which is called through the table.
  const std::vector<std::pair<u32, u32>> sites = {
      {cmSnap_800316B4, 1}, {0, 1}, {lbArchive_LoadArchive, 1}, {TUL_ArchiveGetPublicAddress, 2}, {GObj_Create, 2},
      {TUL_JObjLoadJoint, 2}, {TUL_GObjObject_80390A70, 2}, {GObj_SetupGXLink, 2}, {gm_8016895C, 1},
      {TUL_JObjReqAnimAll, 1}, {TUL_JObjAnimAll, 1}, {TUL_JObjSetFlagsAll, 1}, {TUL_GObj_SetupProc, 1},
      {TUL_SisLib_803A62A0, 1}, {TUL_SisLib_803A611C, 1}};
  plant_call_counts(t.f, kSetUp, sites);
  // Nonzero leftovers, so that the zeros read at the end must have been stored by the set-up.
  for (const u32 w : {kSlotAText, kSlotBText, kBlocksText}) t.f.set_u32(w, 0x12345678);
  t.f.set_u32(kOverlayOn, 0);
  t.f.set_u32(kState, 4);
  t.run(kSetUp);
  // The gobj lines print in decimal, so 14 and 16 there are 0xE and 0x10; the arguments in the
  // other call lines are hex. The proc goes on the second object, the panel's.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "prepare", "enter state 0 switch 1", "gobj 14 16 0", "object 806b0000 84 80610000",
                     "link 806b0000 80391070 b 0", "gobj 14 16 0", "object 806b0100 84 80620000",
                     "link 806b0100 80391070 b 0", "animations 80620000 806a003c 0", "frame 80620000",
                     "anim 80620000", "hide 80620000 10", "proc 806b0100 801a31d8 0", "text data 3 804d4248 803da6a0",
                     "canvas 3 0 9 d 0 e 0 b"}));
  EXPECT_EQ(rt::read32(t.f.cpu(), kUi), 0x80690000u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kUi + 4), kOverlay);
  EXPECT_EQ(rt::read32(t.f.cpu(), kUi + 8), kPanel);
  EXPECT_EQ(rt::read32(t.f.cpu(), kNeeded), 2u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kCanvas), 0x2Au);
  for (const u32 w : {kSlotAText, kSlotBText, kBlocksText}) EXPECT_EQ(rt::read32(t.f.cpu(), w), 0u);
  EXPECT_EQ(t.f.calls_to(lbArchive_LoadArchive).at(0).r[0], 0x804D4260u);
  EXPECT_EQ(t.f.calls_to(TUL_ArchiveGetPublicAddress).at(1).r[1], 0x803DA73Cu);
}

TEST(GmCameraSnapshotStates, TheConfirmationShowsTheChosenSlotHeldAndPutsTheCursorOnYes) {
  // Here too kBest 1 means slot 0 and 0 means slot 1, so the requested frame is the slot number
  // plus one.
  for (const auto& [best, frame] : {std::pair{1u, 1.0}, {0u, 2.0}}) {
    SCOPED_TRACE(best);
    Layer t;
    t.f.stub(lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80650000 + 0x100 * c.regs.gpr[5]); });
    for (const u32 a : {TUL_JObjReqAnimAll, TUL_JObjAnimAll, TUL_ForeachAnim, __assert, TUL_JObjSetMtxDirtySub})
      t.f.stub(a);
    t.plant(kConfirmEnter, {lb_80011E24, TUL_JObjReqAnimAll, TUL_JObjAnimAll, TUL_ForeachAnim, __assert,
                            TUL_JObjSetMtxDirtySub},
            2);
    t.f.set_u32(kUi + 0x08, kPanel);
    t.f.set_u32(kBest, best);
    t.f.set_u32(kCursor, 1);
    t.f.set_u32(0x80650C00 + 0x14, 0x02000000);  // keeps its matrix: no marking
    t.run(kConfirmEnter);
    const auto finds = t.f.calls_to(lb_80011E24);
    ASSERT_EQ(finds.size(), 2u);
    EXPECT_EQ((std::vector<u32>{finds[0].r[0], finds[0].r[1] - finds[0].sp, finds[0].r[2]}),
              (std::vector<u32>{kPanel, 16, 9}));
    EXPECT_EQ((std::vector<u32>{finds[1].r[1] - finds[1].sp, finds[1].r[2]}), (std::vector<u32>{12, 12}));
    // Joint 9 from the first site, the cursor's joint from the second.
    EXPECT_EQ(testing::return_offsets(t.f, kConfirmEnter, lb_80011E24), (std::vector<u32>{4, 8}));
    EXPECT_EQ(t.f.calls_to(TUL_JObjReqAnimAll).at(0).f[0], frame);
    // The animation walk starts at joint 9, 0x80650900. It takes its arguments in r3 to r9, and
    // the call has to say that it passes no floats.
    const testing::StubCall stop = t.f.calls_to(TUL_ForeachAnim).at(0);
    EXPECT_EQ((std::vector<u32>(stop.r.begin(), stop.r.begin() + 7)),
              (std::vector<u32>{0x80650900, 6, 0x400, 0x8036414C, 6, 0, 0}));
    EXPECT_FALSE(stop.float_args());
    EXPECT_EQ(rt::read32(t.f.cpu(), kCursor), 0u);
    EXPECT_EQ(rt::read32(t.f.cpu(), 0x80650C00 + 0x38), std::bit_cast<u32>(-5.0f));
    EXPECT_TRUE(t.f.calls_to(TUL_JObjSetMtxDirtySub).empty());
  }
}

}  // namespace
}  // namespace korv::game::gm_camera_snapshot
