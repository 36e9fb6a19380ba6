// The progressive-scan prompt scene: a yes/no prompt whose yes switches the
// video to progressive scan after a short pause, and which asks to end
// about 300 frames after the answer.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/records/tul_text.h"
#include "game/shared/code_assert.h"
#include "game/shared/scene_objects.h"

namespace korv::game::tu::u_vantor_gm_gmprogressive {
namespace {

namespace at {
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_8015F500 = 0x8015F500;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_801AD088 = 0x801AD088;
constexpr u32 gm_801AD254 = 0x801AD254;
constexpr u32 gm_Scene_ProgScan_OnFrame = 0x801AD620;
constexpr u32 gm_Scene_ProgScan_OnEnter = 0x801AD874;
constexpr u32 gm_Scene_ProgScan_OnExit = 0x801AD8EC;
constexpr u32 OSSetProgressiveMode = 0x803492E8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 gm_803DD408 = 0x803DD408;  // the scene archive's file name
constexpr u32 gm_803DD414 = 0x803DD414;  // its scene-data symbol
constexpr u32 gm_803DD430 = 0x803DD430;  // the text data in US English
constexpr u32 gm_803DD43C = 0x803DD43C;  // the text-data symbol
constexpr u32 gm_803DD44C = 0x803DD44C;  // the text data in any other language
constexpr u32 gmMainLib_8046B0F8 = 0x8046B0F8;
constexpr u32 gm_80480D70 = 0x80480D70;
}  // namespace at

// The scene state.
namespace scene {
constexpr u32 archive = 0x00;
constexpr u32 joint = 0x04;
constexpr u32 text = 0x08;
constexpr u32 canvas = 0x0C;
constexpr u32 mode = 0x10;
constexpr u32 answer = 0x14;
constexpr u32 closing_counter = 0x18;
constexpr u32 step_counter = 0x1C;
constexpr u32 closing = 0x20;  // u8
}  // namespace scene

// Scene state is kept in guest memory at a fixed address, so these helpers go there for each
// access and the host side holds no copy.
constexpr u32 state(u32 field) { return at::gm_80480D70 + field; }
u32 word(Cpu& cpu, u32 field) { return rt::read32(cpu, state(field)); }
void set_word(Cpu& cpu, u32 field, u32 value) { rt::write32(cpu, state(field), value); }

// Prompt modes and answers.
constexpr u32 kMessageOnly = 0;
constexpr u32 kCursorYes = 1;
constexpr u32 kCursorNo = 2;
constexpr u32 kYesConfirmed = 3;
// Modes and display states are separate number ranges that agree for 0 to 2 only. Mode 4 means the
// yes answer is finished, while display state 4 is the picture shown for it, and display state 5
// has no mode of its own.
constexpr u32 kYesDone = 4;
constexpr u32 kNoAnswer = 0;
constexpr u32 kProgressive = 1;
constexpr u32 kInterlaced = 2;

// Display states beyond the modes.
constexpr u32 kShowYes = 4;
constexpr u32 kShowNo = 5;

constexpr u32 kHiddenFlag = 16;

// The derived bits of the pressed word's high half.
constexpr u32 kConfirm = 1u << 0;
// The triggered buttons come back as a 64-bit value, whose high half PowerPC returns in r3. Bit 6
// here is therefore bit 38 of the full value.
constexpr u32 kLeft = 1u << 6;
constexpr u32 kRight = 1u << 7;
constexpr u32 kAllPorts = 4;

// Steps are counted from 1, and the first frame after the confirmation makes it 2. Step 11 is thus
// reached 10 frames after the press and step 110 is reached 109 frames after it.
constexpr u32 kApplyStep = 11;
constexpr u32 kShowYesStep = 110;
constexpr u32 kClosingFrames = 300;
constexpr u32 kMoveSound = 2;
constexpr u32 kConfirmSound = 1;

// Loads the scene archive and builds the camera, text canvas, text and model from it, leaving the
// archive, canvas, text and joint in the scene state. It must run before gm_801AD254, which reads
// the text and joint from there.
void gm_801AD088(Cpu& cpu) {
  constexpr u32 self = at::gm_801AD088;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 data_out = cpu.regs.gpr[1] + 12;
  clear_float_args_flag(cpu);
  set_word(cpu, scene::archive,
           call_from<self, at::lbArchive_80016DBC>(cpu, {at::gm_803DD408, data_out, at::gm_803DD414, 0}));
  const u32 data = rt::read32(cpu, data_out);
  // The second word of the scene data points to a camera entry, and the first word of that entry
  // is the description. The model list further down is reached the same way from the first word.
  const u32 camera_desc = rt::read32(cpu, rt::read32(cpu, data + 4));
  // 0x4801 has bits 0, 11 and 14 set. The canvas call below passes 14 and the model call passes
  // 11.
  scene_objects::make_camera<self, 0, 0>(cpu, 19, 20, camera_desc, 0x4801);

  const u32 canvas = call_from<self, at::TUL_SisLib_803A611C>(cpu, {0, 0, 14, 15, 0, 14, 8, 0});
  set_word(cpu, scene::canvas, canvas);
  if (call_from<self, at::lbLang_IsSavedLanguageUS>(cpu) != 0) {
    call_from<self, at::TUL_SisLib_803A62A0, 0>(cpu, {0, at::gm_803DD430, at::gm_803DD43C});
  } else {
    // r3 is the 0 the language test returned.
    call_from<self, at::TUL_SisLib_803A62A0, 1>(cpu, {cpu.regs.gpr[3], at::gm_803DD44C, at::gm_803DD43C});
  }
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 0.0);
  set_fpr(cpu.regs, 3, 0.0);
  set_fpr(cpu.regs, 4, 640.0);
  set_fpr(cpu.regs, 5, 480.0);
  // The float registers set above carry the text's position at the origin and its 640 by 480 box.
  const u32 text = call_from<self, at::TUL_SisLib_803A5ACC>(cpu, {0, canvas});
  set_word(cpu, scene::text, text);
  store_f32(cpu, text + tul_text::scale_x, 1.0);
  store_f32(cpu, text + tul_text::scale_y, 1.0);

  const u32 model_set = rt::read32(cpu, rt::read32(cpu, data + 0));
  const scene_objects::Model model = scene_objects::make_model<self, 1, 1>(cpu, 14, 15, 11, model_set);
  set_word(cpu, scene::joint, model.joint);
}

struct Display {
  // The string index, the animation frame and the vertical position of the model for one state.
  u32 string;
  f32 frame;
  f32 y;
};

// One display state: its own copy of the steps in the guest's switch.
template <u32 Case>
void show(Cpu& cpu, const Display& d) {
  constexpr u32 self = at::gm_801AD254;
  const u32 joint = word(cpu, scene::joint);
  const u32 text = word(cpu, scene::text);
  // The text and the model are both uncovered here, because confirming yes hides them for the
  // length of the pause.
  rt::write8(cpu, text + tul_text::hidden, 0);
  call_from<self, at::TUL_JObjClearFlagsAll, Case>(cpu, {joint, kHiddenFlag});
  call_from<self, at::TUL_SisLib_803A6368, Case>(cpu, {text, d.string});
  set_fpr(cpu.regs, 1, d.frame);
  call_from<self, at::TUL_JObjReqAnimAll, Case>(cpu, {joint});
  // The height is written between the animation request and the animation step, so the step runs
  // with the new position in place. Only the message-only state moves the model, to -15.
  set_joint_single_checked<self, Case, Case>(cpu, joint, tul_jobj::translate + 4, d.y);
  call_from<self, at::TUL_JObjAnimAll, Case>(cpu, {joint});
}

// The text string and the model pose of a display state.
void gm_801AD254(Cpu& cpu) {
  constexpr u32 self = at::gm_801AD254;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  switch (cpu.regs.gpr[3]) {
    case kMessageOnly: show<0>(cpu, {6, 0.0f, -15.0f}); return;
    case kCursorYes: show<1>(cpu, {2, 1.0f, 0.0f}); return;
    case kCursorNo: show<2>(cpu, {3, 2.0f, 0.0f}); return;
    case kShowYes: show<3>(cpu, {5, 0.0f, 0.0f}); return;
    case kShowNo: show<4>(cpu, {4, 0.0f, 0.0f}); return;
    // A value outside the five states, such as mode 3, changes neither text nor pose and just
    // steps the animation.
    default: call_from<self, at::TUL_JObjAnimAll, 5>(cpu, {word(cpu, scene::joint)}); return;
  }
}

template <u32 K>
void display(Cpu& cpu, u32 state) {
  call_from<at::gm_Scene_ProgScan_OnFrame, at::gm_801AD254, K>(cpu, {state});
}

template <u32 K>
void play(Cpu& cpu, u32 sound) {
  call_from<at::gm_Scene_ProgScan_OnFrame, at::lbAudioAx_80024030, K>(cpu, {sound});
}

template <u32 K>
u32 pressed(Cpu& cpu) {
  call_from<at::gm_Scene_ProgScan_OnFrame, at::gm_GetButtonsTriggered, K>(cpu, {kAllPorts});
  return cpu.regs.gpr[3];  // the derived bits, high half
}

// Runs once a frame as a small state machine over mode and answer: move the cursor, confirm, wait
// out the pause after a yes, then count the closing frames. Input is ignored once an answer is
// stored.
void gm_Scene_ProgScan_OnFrame(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_ProgScan_OnFrame;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The first frame after entry only starts the counter and reads no buttons. OnEnter sets it back
  // to 0.
  if (word(cpu, scene::step_counter) == 0) {
    set_word(cpu, scene::step_counter, 1);
    return;
  }
  if (word(cpu, scene::mode) == kYesConfirmed) {
    // During the pause after a yes the function returns from this branch each frame, so no input
    // is read and the closing count does not start. The switch comes at step 11, but the answer is
    // stored only at step 110, together with the text.
    const u32 step = word(cpu, scene::step_counter) + 1;
    set_word(cpu, scene::step_counter, step);
    if (step == kApplyStep) {
      rt::write32(cpu, at::gmMainLib_8046B0F8, 1);
      call_from<self, at::gmMainLib_8015F500>(cpu);
      call_from<self, at::OSSetProgressiveMode, 0>(cpu, {1});
    } else if (step == kShowYesStep) {
      set_word(cpu, scene::answer, kProgressive);
      display<0>(cpu, kShowYes);
      set_word(cpu, scene::mode, kYesDone);
    }
    return;
  }
  // The buttons are asked for again before each of the three tests, and the mode is read again
  // too. If left and right arrive together with the cursor on no, it moves to yes and then
  // straight back to no.
  if ((pressed<0>(cpu) & kLeft) != 0 && word(cpu, scene::mode) == kCursorNo && word(cpu, scene::answer) == kNoAnswer) {
    play<0>(cpu, kMoveSound);
    set_word(cpu, scene::mode, kCursorYes);
    display<1>(cpu, kCursorYes);
  }
  if ((pressed<1>(cpu) & kRight) != 0 && word(cpu, scene::mode) == kCursorYes &&
      word(cpu, scene::answer) == kNoAnswer) {
    play<1>(cpu, kMoveSound);
    set_word(cpu, scene::mode, kCursorNo);
    display<2>(cpu, kCursorNo);
  }
  if ((pressed<2>(cpu) & kConfirm) != 0 && word(cpu, scene::answer) == kNoAnswer) {
    if (word(cpu, scene::mode) == kCursorYes) {
      play<2>(cpu, kConfirmSound);
      // Yes stores no answer yet; it only hides the prompt and starts the pause. The new mode also
      // keeps the test for no below from matching in the same frame.
      set_word(cpu, scene::mode, kYesConfirmed);
      rt::write8(cpu, word(cpu, scene::text) + tul_text::hidden, 1);
      call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {word(cpu, scene::joint), kHiddenFlag});
    }
    if (word(cpu, scene::mode) == kCursorNo) {
      play<3>(cpu, kConfirmSound);
      // No needs no pause: the answer, its text and the interlaced setting all take effect in this
      // frame, and the closing count starts in it as well.
      set_word(cpu, scene::answer, kInterlaced);
      display<3>(cpu, kShowNo);
      call_from<self, at::OSSetProgressiveMode, 1>(cpu, {0});
    }
  }
  // Message-only mode counts down without an answer from the player. After a yes the count begins
  // on the frame following step 110.
  if (word(cpu, scene::mode) == kMessageOnly || word(cpu, scene::answer) != kNoAnswer) {
    set_word(cpu, scene::closing_counter, word(cpu, scene::closing_counter) + 1);
    rt::write8(cpu, state(scene::closing), 1);
  }
  // The test is at least 300, not exactly 300, so the request to end repeats on each further frame
  // the scene still runs.
  if (rt::read8(cpu, state(scene::closing)) != 0 && word(cpu, scene::closing_counter) >= kClosingFrames)
    call_from<self, at::gm_801A4B60>(cpu);
}

void gm_Scene_ProgScan_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_ProgScan_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The pointer to the entry data is saved before the set-up call reuses r3; its first word is the
  // starting mode.
  const u32 enter = cpu.regs.gpr[3];
  call_from<self, at::gm_801AD088>(cpu);
  call_from<self, at::gm_801AD254>(cpu, {rt::read32(cpu, enter)});
  set_word(cpu, scene::mode, rt::read32(cpu, enter));
  // The cursor on yes is the one starting mode that waits for an answer. With any other start the
  // answer is already interlaced, so the confirm button does nothing and the closing count runs
  // from the second frame.
  set_word(cpu, scene::answer, word(cpu, scene::mode) == kCursorYes ? kNoAnswer : kInterlaced);
  set_word(cpu, scene::closing_counter, 0);
  set_word(cpu, scene::step_counter, 0);
  rt::write8(cpu, state(scene::closing), 0);
}

void gm_Scene_ProgScan_OnExit(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_ProgScan_OnExit;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The answer goes into the first word of the exit data before the archive call reuses r3. When
  // the scene has run to its own end the value is 1 for progressive or 2 for interlaced.
  rt::write32(cpu, cpu.regs.gpr[3], word(cpu, scene::answer));
  call_from<self, at::lbArchive_80016EFC>(cpu, {word(cpu, scene::archive)});
}

constexpr Port kPorts[] = {
    {at::gm_801AD088, gm_801AD088, rt::return_kind::none},
    {at::gm_801AD254, gm_801AD254, rt::return_kind::none},
    {at::gm_Scene_ProgScan_OnFrame, gm_Scene_ProgScan_OnFrame, rt::return_kind::none},
    {at::gm_Scene_ProgScan_OnEnter, gm_Scene_ProgScan_OnEnter, rt::return_kind::none},
    {at::gm_Scene_ProgScan_OnExit, gm_Scene_ProgScan_OnExit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmprogressive
