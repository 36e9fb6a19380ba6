// The stage's conversations: the runner that walks a conversation's lines,
// the developer selector that starts one, the line display (portrait,
// subtitle and voice of one line) and the starts and stops that a fighter's
// special taunt asks for on this stage and on the drennic stage.
#include "game/tu/vantor__gr__grpelvorn/pelvorn_steps.h"

namespace korv::game::tu::u_vantor_gr_grpelvorn {

namespace {

// Plays conversations through two map objects: a runner that steps through the lines and a line
// display that shows one of them. A start creates the runner and sets its conversation; the runner
// then creates a display for each line and waits until that display has removed itself. Whether
// these objects exist is the shared state: a living runner blocks a new start, and a living
// display holds the runner. Both keep their own data from +0xC4 of their user data, but with
// different layouts. The stops remove the display alone, which moves on to the next line, or the
// runner as well.
constexpr u32 kConversations = 0x803E2204;   // 20 x 5 lines of {speaker, message, sound}
constexpr u32 kPortraitJoints = 0x803E21F0;  // per speaker: two s16 joint indices
constexpr u32 kSubtitleColour = 0x804DB24C;
constexpr u32 kMessageArchiveSymbol = 0x803E26DC;
constexpr u32 kLayerOneMessages = 0x804D1128;
constexpr u32 kSelectorReport = 0x803E26B4;
constexpr u32 kPort2Buttons = 0x804C1FF8;
constexpr u32 kNoRunnerText = 0x804D4670;

constexpr i32 kThisStage = 14, kDrennicStage = 15;
constexpr u32 kRunner = 12, kLineDisplay = 5, kDrennicRunner = 8;
constexpr u32 kFrameJoint = 5;
constexpr u32 kAllKinds = 7;
constexpr u32 kOpeningSound = 178;

u32 line_entry(u32 conversation, u32 line) { return kConversations + 60 * conversation + 12 * line; }

i32 stage(Cpu& cpu) { return i32(rt::read32(cpu, at::stage_id)); }

// The sign extension matters to the countdowns: a stored 0xFFFF has to read as -1 for the tests
// against 0 to work.
i32 s16_at(Cpu& cpu, u32 addr) { return i16(rt::read16(cpu, addr)); }

// Animation n of the kinds in mask 7 on the three portrait joints of the
// line record (indexes at +0x18, +0x1A, +0x1C), from frame 0 at rate 1.
template <u32 K>
void animate_portrait(Cpu& cpu, u32 gobj, u32 line, u32 anim) {
  // K numbers the first of three call sites in the calling function. grPelvorn_801E277C animates
  // in two places, so it passes 0 for sites 0 to 2 and 3 for sites 3 to 5.
  for (u32 i = 0; i < 3; ++i)
    call_with_floats(cpu, at::grAnime_801C8098, {gobj, u32(s16_at(cpu, line + 0x18 + 2 * i)), kAllKinds, anim},
                     {0.0, 1.0}, K + i);
}

template <u32 Target>
void portrait_flags(Cpu& cpu, u32 gobj, u32 line) {
  for (u32 i = 0; i < 3; ++i) call_at_site(cpu, Target, i, {gobj, u32(s16_at(cpu, line + 0x18 + 2 * i)), kAllKinds});
}

// The subtitle of the line in text layer 1, its colour from the stage's
// colour word, and the line's voice in sound slot 0.
void show_subtitle(Cpu& cpu, u32 rec, u32 line) {
  // The colour goes through a scratch word at r1 + 24, inside the 48-byte frame that
  // grPelvorn_801E277C has entered; a caller with a smaller frame would have other data
  // overwritten.
  const u32 archive = call_from<kBody, at::grDatFiles_GetArchive>(cpu);
  const u32 colour = cpu.regs.gpr[1] + 24;
  rt::guest_memmove(cpu, colour, kSubtitleColour, 4);
  call_args<kBody, at::TUL_SisLib_803A611C>(cpu, 1, 0, 9, 13, 0, 1, 0, 7);
  rt::write32(cpu, kLayerOneMessages,
              call_args<kBody, at::TUL_ArchiveGetPublicAddress>(cpu, rt::read32(cpu, archive), kMessageArchiveSymbol));
  const u32 text = call_floats<at::TUL_SisLib_803A5ACC>(cpu, {1, 0}, {140.0, 380.0, 0.0, 288.0, 96.0});
  rt::guest_memmove(cpu, text + 0x30, colour, 4);
  call_args<kBody, at::TUL_SisLib_803A6368>(cpu, text, u32(s16_at(cpu, line + 0x06)));
  // Kept in the line record so that the render callback can hide and show the text together with
  // the portrait.
  rt::write32(cpu, line + 0x20, text);
  call_args<kBody, at::Ground_801C5440>(cpu, rec, 0, rt::read32(cpu, line + 0x08));
}

// This stage's line display and its voice removed (the runner too when
// asked), the subtitle cleared; the drennic stage's counterpart with `code`.
template <bool RemoveRunner>
void stop_conversation(Cpu& cpu, u32 code) {
  // Without a runner nothing is touched, not even the subtitle. With RemoveRunner false the runner
  // lives on, finds its display gone and goes to the next line; with true the conversation ends.
  // The display's removal is call site 1 only when the runner's removal has already used site 0.
  const i32 id = stage(cpu);
  if (id == kThisStage) {
    const u32 runner = call_args<kBody, at::Ground_GetMapGObj, 0>(cpu, kRunner);
    if (runner == 0) return;
    if constexpr (RemoveRunner) call_args<kBody, at::Ground_801C4A08, 0>(cpu, runner);
    const u32 display = call_args<kBody, at::Ground_GetMapGObj, 1>(cpu, kLineDisplay);
    if (display != 0) {
      call_args<kBody, at::Ground_801C5544>(cpu, user_data(cpu, display), 0);
      call_args<kBody, at::Ground_801C4A08, RemoveRunner ? 1 : 0>(cpu, display);
    }
    call_args<kBody, at::TUL_SisLib_803A5F50>(cpu, 1);
  } else if (id == kDrennicStage) {
    call_args<kBody, at::grDrennic_80206CB0>(cpu, code);
  }
}

// A conversation of the group from `base` (one of five at random) on this
// stage, the drennic stage's start with `code` there; r3 = 0 when one runs.
u32 start_conversation(Cpu& cpu, u32 base, u32 code) {
  // On a stage that is neither of the two the answer is 1 with nothing started, so 1 alone does
  // not tell that a conversation runs.
  const i32 id = stage(cpu);
  if (id == kThisStage) {
    if (call_args<kBody, at::Ground_GetMapGObj>(cpu, kRunner) != 0) return 0;
    const u32 pick = call_args<kBody, at::TUL_Randi>(cpu, 5);
    const u32 runner = call_args<kBody, at::grPelvorn_801DD534>(cpu, kRunner);
    if (runner == 0) call_args<kBody, at::__assert>(cpu, data::kFileName, 3598, kNoRunnerText);
    call_args<kBody, at::grPelvorn_801E0F34>(cpu, runner, base + pick);
    return 1;
  }
  if (id == kDrennicStage) return call_args<kBody, at::grDrennic_80206BF0>(cpu, code);
  return 1;
}

}  // namespace

void grPelvorn_801E0DE4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The display's line record begins at +0xC4 of its user data; the setup, the step and the render
  // callback all rely on that offset.
  const u32 gobj = cpu.regs.gpr[3];
  call_args<kBody, at::vorshTaunt_801E2550>(cpu, gobj, user_data(cpu, gobj) + 0xC4);
}

void grPelvorn_801E0E14(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  call_args<kBody, at::grPelvorn_801E277C>(cpu, gobj, user_data(cpu, gobj) + 0xC4);
}

void grPelvorn_801E0E40(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // One of the two camera queries must answer non-zero, and no runner may be alive, before a
  // button changes the selection.
  if (call_from<kBody, at::Camera_80030178>(cpu) == 0 && call_from<kBody, at::Camera_80030154>(cpu) == 0) return;
  const u32 buttons = rt::read32(cpu, kPort2Buttons);
  if ((buttons & 0x60) == 0) return;
  if (call_args<kBody, at::Ground_GetMapGObj>(cpu, kRunner) != 0) return;
  const u32 n = rt::read32(cpu, at::grPn_804D466C);
  // Bit 0x40 steps back and wins when both bits are set; 0x20 alone steps forward. From 0 a step
  // back gives 0xFFFFFFFF, which reads as -1 and is set to 0 again; from 19 a step forward gives
  // 20 and is cut to 19.
  rt::write32(cpu, at::grPn_804D466C, (buttons & 0x40) != 0 ? n - 1 : n + 1);
  if (i32(rt::read32(cpu, at::grPn_804D466C)) < 0) rt::write32(cpu, at::grPn_804D466C, 0);
  if (i32(rt::read32(cpu, at::grPn_804D466C)) > 19) rt::write32(cpu, at::grPn_804D466C, 19);
  // OSReport takes variable arguments, and the PowerPC calling convention tells such a function
  // through a condition register bit whether floats were passed; here there are none.
  clear_float_args_flag(cpu);
  call_from<kBody, at::OSReport>(cpu, {kSelectorReport, rt::read32(cpu, at::grPn_804D466C)});
  const u32 runner = call_args<kBody, at::grPelvorn_801DD534>(cpu, kRunner);
  if (runner == 0) call_args<kBody, at::__assert>(cpu, data::kFileName, 172, kNoRunnerText);
  call_args<kBody, at::grPelvorn_801E0F34>(cpu, runner, rt::read32(cpu, at::grPn_804D466C));
}

// Rewinds a runner to the first line of conversation r4, held to 0..19 so that 25 becomes 19. The
// runner's words are the conversation at +0xC4, the next line at +0xC8 and the countdown at +0xCC.
void grPelvorn_801E0F34(Cpu& cpu) {
  const u32 rec = user_data(cpu, cpu.regs.gpr[3]);
  const i32 n = i32(cpu.regs.gpr[4]);
  rt::write32(cpu, rec + 0xCC, 0);
  rt::write32(cpu, rec + 0xC8, 0);
  rt::write32(cpu, rec + 0xC4, u32(n < 1 ? 0 : n > 19 ? 19 : n));
}

void grPelvorn_801E0F6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 rec = user_data(cpu, gobj);
  call_from<kBody, at::ifStatus_802F6898>(cpu);
  call_from<kBody, at::un_802FF570>(cpu);
  // While a display is alive the countdown stands still, so the pause between lines starts only
  // once the display has gone.
  if (call_args<kBody, at::Ground_GetMapGObj>(cpu, kLineDisplay) != 0) return;
  // Gives the value from before the decrement. From 0 the first call gives 0 and the runner waits;
  // the second gives -1 and it acts, so each line, and the runner's own removal at the end, comes
  // one step late.
  const auto count_down = [&] {
    const u32 old = rt::read32(cpu, rec + 0xCC);
    rt::write32(cpu, rec + 0xCC, rt::read32(cpu, rec + 0xCC) - 1);
    return i32(old);
  };
  if (call_args<kBody, at::grPelvorn_801E2598>(cpu, rt::read32(cpu, rec + 0xC4), rt::read32(cpu, rec + 0xC8)) != 0) {
    if (count_down() >= 0) return;
    const u32 display = call_args<kBody, at::grPelvorn_801DD534>(cpu, kLineDisplay);
    call_args<kBody, at::grPelvorn_801E2738>(cpu, display, user_data(cpu, display) + 0xC4, rt::read32(cpu, rec + 0xC4),
                                             rt::read32(cpu, rec + 0xC8));
    // Moved on only after the display has been filled, because the call above reads the current
    // line number.
    rt::write32(cpu, rec + 0xC8, rt::read32(cpu, rec + 0xC8) + 1);
    rt::write32(cpu, rec + 0xCC, 0);
  } else if (count_down() < 0) {
    call_args<kBody, at::Ground_801C4A08>(cpu, gobj);
  }
}

void vorshTaunt_801E24AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  const u32 rec = user_data(cpu, gobj);
  const bool hidden = call_args<kBody, at::gm_GetDbPauseFlag, 0>(cpu, 1) != 0 ||
                      call_args<kBody, at::gm_GetDbPauseFlag, 1>(cpu, 2) != 0 ||
                      call_from<kBody, at::Camera_8003010C>(cpu) != 0;
  // 0xE4 is the line record's text word, 0xC4 + 0x20. It is 0 until the subtitle has been made,
  // and its flag is written on each draw so that the text comes back when the hiding condition
  // ends.
  const u32 text = rt::read32(cpu, rec + 0xE4);
  if (text != 0) rt::write8(cpu, text + 0x4D, hidden ? 1 : 0);
  if (!hidden) call_args<kBody, at::grDisplay_801C5DB0>(cpu, gobj, pass);
}

void vorshTaunt_801E2550(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], line = cpu.regs.gpr[4];
  // Cleared before the render callback is installed, since the callback follows this word whenever
  // it is not 0.
  rt::write32(cpu, line + 0x20, 0);
  call_args<kBody, at::Ground_801C11AC>(cpu, gobj);
  call_from<kBody, at::ifStatus_802F6898>(cpu);
  call_from<kBody, at::un_802FF570>(cpu);
  rt::write32(cpu, gobj + tul_gobj::render_cb, at::vorshTaunt_801E24AC);
}

// A record whose speaker word is 0 ends the conversation, so the runner never displays speaker 0
// from the table.
void grPelvorn_801E2598(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read32(cpu, line_entry(cpu.regs.gpr[3], cpu.regs.gpr[4])) != 0 ? 1 : 0;
}

void grPelvorn_801E25C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], line = cpu.regs.gpr[4];
  // The arguments are taken out of their registers first, because the guest calls below reuse r3
  // to r7.
  const u32 w0 = cpu.regs.gpr[5], w1 = cpu.regs.gpr[6], w2 = cpu.regs.gpr[7];
  rt::write16(cpu, line + 0x04, u16(w0));
  rt::write16(cpu, line + 0x06, u16(w1));
  rt::write32(cpu, line + 0x08, w2);
  // Each speaker has 4 bytes, so speaker 2's joint indices are at 0x803E21F8 and 0x803E21FA.
  const i32 a = s16_at(cpu, kPortraitJoints + 4 * u32(s16_at(cpu, line + 0x04)));
  const i32 b = s16_at(cpu, kPortraitJoints + 4 * u32(s16_at(cpu, line + 0x04)) + 2);
  // The other speakers' portraits are hidden; speaker 0's never are.
  for (u32 speaker = 1; speaker <= 4; ++speaker) {
    if (i32(speaker) == s16_at(cpu, line + 0x04)) continue;
    for (u32 k = 0; k < 2; ++k) {
      const i32 index = s16_at(cpu, kPortraitJoints + 4 * speaker + 2 * k);
      const u32 joint = call_at_site(cpu, at::Ground_801C3FA4, k, {gobj, u32(index)});
      if (joint != 0) call_at_site(cpu, at::TUL_JObjSetFlagsAll, k, {joint, 0x10});
    }
  }
  // Both forms are kept: the joint addresses for the material call of each step, the indices below
  // for the animation calls, which take the object and an index. An address may be 0, and the step
  // skips it.
  rt::write32(cpu, line + 0x0C, call_args<kBody, at::Ground_801C3FA4, 2>(cpu, gobj, a));
  rt::write32(cpu, line + 0x10, call_args<kBody, at::Ground_801C3FA4, 3>(cpu, gobj, b));
  rt::write32(cpu, line + 0x14, call_args<kBody, at::Ground_801C3FA4, 4>(cpu, gobj, kFrameJoint));
  rt::write16(cpu, line + 0x18, u16(a));
  rt::write16(cpu, line + 0x1A, u16(b));
  rt::write16(cpu, line + 0x1C, kFrameJoint);
  // The display starts in state 0 with a countdown of 10 for its opening sound.
  rt::write16(cpu, line + 0x00, 0);
  rt::write16(cpu, line + 0x02, 10);
  animate_portrait<0>(cpu, gobj, line, 0);
  call_args<kBody, at::TUL_JObjAnimAll>(cpu, root_joint(cpu, gobj));
}

void grPelvorn_801E2738(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 e = line_entry(cpu.regs.gpr[5], cpu.regs.gpr[6]);
  call_args<kBody, at::grPelvorn_801E25C4>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], rt::read32(cpu, e),
                                           rt::read32(cpu, e + 4), rt::read32(cpu, e + 8));
}

// Moves a display through its states: 0 while the portrait opens, 1 while the line is shown, 2
// while it closes. The display removes itself at the end of state 2, which is what releases the
// runner.
void grPelvorn_801E277C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], line = cpu.regs.gpr[4];
  const u32 rec = user_data(cpu, gobj);
  for (u32 i = 0; i < 3; ++i)
    if (const u32 joint = rt::read32(cpu, line + 0x0C + 4 * i); joint != 0)
      call_at_site(cpu, at::grMaterial_801C87D0, i, {joint, 0x08000000});
  switch (s16_at(cpu, line + 0x00)) {
    case 2:
      if (call_args<kBody, at::grAnime_801C83D0, 0>(cpu, gobj, u32(s16_at(cpu, line + 0x18)), 2) != 0)
        call_args<kBody, at::Ground_801C4A08>(cpu, gobj);
      break;
    case 1: {
      const i32 t = s16_at(cpu, line + 0x02) - 1;
      rt::write16(cpu, line + 0x02, u16(t));
      // Set to 60 on entry, the countdown reaches -1 on the 61st step, so a line with a short
      // voice still stays up that long. After that, a non-zero answer for sound slot 0 keeps the
      // line open.
      if (s16_at(cpu, line + 0x02) >= 0) break;
      if (call_args<kBody, at::Ground_801C54DC>(cpu, rec, 0) != 0) break;
      rt::write16(cpu, line + 0x00, 2);
      animate_portrait<0>(cpu, gobj, line, 2);
      portrait_flags<at::grAnime_801C7980>(cpu, gobj, line);
      call_args<kBody, at::TUL_SisLib_803A5F50>(cpu, 1);
      break;
    }
    case 0: {
      const i32 t = s16_at(cpu, line + 0x02);
      rt::write16(cpu, line + 0x02, u16(t - 1));
      // The old value is tested, so the sound starts on the 11th step, when 10 has run down to 0.
      // If the opening animation ends sooner, the state changes and the sound is not played.
      if (t == 0) call_args<kBody, at::Ground_801C53EC>(cpu, kOpeningSound);
      if (call_args<kBody, at::grAnime_801C83D0, 1>(cpu, gobj, u32(s16_at(cpu, line + 0x18)), 2) == 0) break;
      rt::write16(cpu, line + 0x00, 1);
      rt::write16(cpu, line + 0x02, 60);
      animate_portrait<3>(cpu, gobj, line, 1);
      portrait_flags<at::grAnime_801C787C>(cpu, gobj, line);
      show_subtitle(cpu, rec, line);
      break;
    }
    default: break;
  }
}

void grPelvorn_801E2A6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  stop_conversation<false>(cpu, 0);
}

void grPelvorn_801E2AF4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  stop_conversation<true>(cpu, 1);
}

void grPelvorn_801E2B80(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // Picks one of conversations 8 to 12; the start below picks from 13 to 17. Both ranges lie
  // inside the 0..19 limit, so the chosen number is used unchanged.
  cpu.regs.gpr[3] = start_conversation(cpu, 8, 2);
}

void grPelvorn_801E2C34(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  cpu.regs.gpr[3] = start_conversation(cpu, 13, 20);
}

void grPelvorn_801E2CE8(Cpu& cpu) {
  const i32 id = stage(cpu);
  cpu.regs.gpr[3] = id == kThisStage || id == kDrennicStage ? 1 : 0;
}

void grPelvorn_801E2D14(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const i32 id = stage(cpu);
  if (id != kThisStage && id != kDrennicStage) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // A living runner object means a conversation is running; the drennic stage keeps its runner
  // under a different map object number.
  cpu.regs.gpr[3] =
      call_args<kBody, at::Ground_GetMapGObj>(cpu, id == kThisStage ? kRunner : kDrennicRunner) != 0 ? 1 : 0;
}

}  // namespace korv::game::tu::u_vantor_gr_grpelvorn
