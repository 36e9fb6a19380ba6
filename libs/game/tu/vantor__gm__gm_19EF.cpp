// The game-over scene of the single-player modes (the continue prompt, the
// coin counter and the score count-down, then the ending) and the
// coming-soon scene.
#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/pad_status.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/scene_objects.h"

namespace korv::game::tu::u_vantor_gm_gm_19EF {
namespace {

namespace at {
constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 lb_8000C290 = 0x8000C290;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gm_80160474 = 0x80160474;
constexpr u32 gm_801604DC = 0x801604DC;
constexpr u32 gm_80160564 = 0x80160564;
constexpr u32 gm_80167858 = 0x80167858;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 fn_80168F2C = 0x80168F2C;
constexpr u32 fn_80168F7C = 0x80168F7C;
constexpr u32 fn_8019EFC4 = 0x8019EFC4;
constexpr u32 fn_8019F1D0 = 0x8019F1D0;
constexpr u32 fn_8019F2D4 = 0x8019F2D4;
constexpr u32 fn_8019F6EC = 0x8019F6EC;
constexpr u32 fn_8019F810 = 0x8019F810;
constexpr u32 fn_8019F9C4 = 0x8019F9C4;
constexpr u32 gm_Scene_GOver_OnEnter = 0x801A0A10;
constexpr u32 gm_Scene_GOver_OnExit = 0x801A0B18;
constexpr u32 fn_801A0B60 = 0x801A0B60;
constexpr u32 gm_Scene_ComingSoon_OnEnter = 0x801A0C6C;
constexpr u32 gm_Scene_ComingSoon_OnExit = 0x801A0E0C;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 Toy_803060BC = 0x803060BC;
constexpr u32 Toy_803102D0 = 0x803102D0;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 TUL_MObjReqAnim = 0x80362E98;
constexpr u32 TUL_MObjAnim = 0x803630FC;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A7664 = 0x803A7664;
constexpr u32 lbl_80479A98 = 0x80479A98;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
// From `lbl_804D66B0` to `lbl_804D66E8` the addresses are 8 bytes apart, room for a joint and its
// frame. The words before them hold archives and symbols.
constexpr u32 lbl_804D6698 = 0x804D6698;
constexpr u32 lbl_804D669C = 0x804D669C;
constexpr u32 lbl_804D66A0 = 0x804D66A0;
constexpr u32 lbl_804D66A4 = 0x804D66A4;
constexpr u32 lbl_804D66A8 = 0x804D66A8;
constexpr u32 lbl_804D66AC = 0x804D66AC;
constexpr u32 lbl_804D66B0 = 0x804D66B0;
constexpr u32 lbl_804D66B8 = 0x804D66B8;
constexpr u32 lbl_804D66C0 = 0x804D66C0;
constexpr u32 lbl_804D66C8 = 0x804D66C8;
constexpr u32 lbl_804D66D0 = 0x804D66D0;
constexpr u32 lbl_804D66D8 = 0x804D66D8;
constexpr u32 lbl_804D66E0 = 0x804D66E0;
constexpr u32 lbl_804D66E8 = 0x804D66E8;
constexpr u32 lbl_804D66F0 = 0x804D66F0;
constexpr u32 lbl_804D66F4 = 0x804D66F4;
constexpr u32 lbl_804D66F8 = 0x804D66F8;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// GameOverData: the mode's enter and exit record of the scene.
namespace data {
// The score comes in here and goes out in the next word, so the caller still has the value from
// before the count-down.
constexpr u32 score = 0x00;
constexpr u32 score_out = 0x04;
constexpr u32 mode_kind = 0x08;
constexpr u32 continued = 0x0C;
constexpr u32 fighter_kind = 0x10;
constexpr u32 port = 0x14;        // u8
constexpr u32 name_index = 0x15;  // u8
// In units of ten coins, whereas the next field counts single coins.
constexpr u32 cost = 0x16;        // u16
constexpr u32 coins = 0x18;       // u16
}  // namespace data

// GameOverState (`lbl_80479A98`), the scene's own record.
namespace state {
// The main model's proc and the third model's proc both change this byte, each in different
// phases, and through it hand control to one another.
constexpr u32 phase = 0x00;  // u8
constexpr u32 mode_kind = 0x04;
constexpr u32 score = 0x08;
constexpr u32 score_target = 0x0C;
constexpr u32 score_step = 0x10;
// 1 selects the option that pays, 0 the one that gives up.
constexpr u32 cursor = 0x14;      // u8
constexpr u32 port = 0x15;        // u8
constexpr u32 name_index = 0x16;  // u8
constexpr u32 continued = 0x18;
constexpr u32 cost = 0x1C;        // u16
// What the counter's wheels show at the start and what the cost is compared with; limited to 999.
constexpr u32 coin_tens = 0x1E;   // u16
// Decided on entry. It hides the prompt and sends the intro straight to the ending.
constexpr u32 cannot_pay = 0x20;  // u8
constexpr u32 coins = 0x22;       // u16
constexpr u32 score_text = 0x24;
constexpr u32 counter_gobj = 0x28;
constexpr u32 lamp = 0x2C;         // u32 x 10
constexpr u32 digit_jobj = 0x54;   // u32 x 3: units, tens, hundreds
// Set when the price is accepted; until then the counter's step returns early.
constexpr u32 paying = 0x60;       // u8
// Each wheel has 50 frames, five to a digit, and turns backwards through the digits: frame 0 is 0,
// frame 5 is 9, frame 45 is 1.
constexpr u32 digit_frame = 0x64;  // s32 x 3
// Units still to be counted off, which also decides how many lamps are lit.
constexpr u32 count = 0x70;        // s32
}  // namespace state

// The offset helpers are constant expressions, so the addresses of the scene's record are worked
// out when compiling.
constexpr u32 field(u32 offset) { return at::lbl_80479A98 + offset; }
constexpr u32 lamp(u32 i) { return field(state::lamp) + 4 * i; }
constexpr u32 digit_jobj(u32 k) { return field(state::digit_jobj) + 4 * k; }
constexpr u32 digit_frame(u32 k) { return field(state::digit_frame) + 4 * k; }

// The phases of the scene.
constexpr u32 kIntro = 0, kPrompt = 1, kOptionTaken = 8, kPaying = 9, kGameOver = 10;

// A pair: a joint, then its signed frame.
constexpr u32 kPairFrame = 4;
// `pair` is the address of the pair, whose first word is the joint.
u32 joint_of(Cpu& cpu, u32 pair) { return rt::read32(cpu, pair); }
// Read as signed, since the clocks are compared with signed limits.
i32 frame_of(Cpu& cpu, u32 pair) { return i32(rt::read32(cpu, pair + kPairFrame)); }
void set_frame(Cpu& cpu, u32 pair, i32 frame) { rt::write32(cpu, pair + kPairFrame, u32(frame)); }

constexpr u32 kTimer = at::lbl_804D66E0 + kPairFrame;  // the third model's clock

// The scene's fixed values.
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
constexpr u32 kLamps = 10;
constexpr u32 kTakeButtons = 0x1100;  // A or START
// These two bits lie in the upper half of the pressed word, above the button bits.
constexpr u32 kCursorUp = 0x40000, kCursorDown = 0x80000;
constexpr u32 kRumbleKind = 13;
// The tree plays from 0 once and then repeats frames 400 to 799.
constexpr i32 kLoopEnd = 800, kLoopBack = 400;
// The intro's option clock runs to 80, while the third model's own clock stops at 50. The payment
// uses frames 60 to 80 of that same clock.
constexpr i32 kIntroEnd = 80, kIntroTimerEnd = 50, kPayTimerStart = 60, kPayTimerEnd = 80;
constexpr i32 kEndingStart = 590, kEndingEnd = 690;
// The two results of the prompt play separate stretches of the same animation: 90 to 100 for
// paying, 110 to 120 for giving up.
constexpr i32 kFirstTaken = 90, kFirstBound = 100, kSecondTaken = 110, kSecondBound = 120;
constexpr u32 kLastMode = 2;  // the modes that continue once the score has come down
// The score's fall is divided by this, so a large score takes about 120 runs whatever its size.
constexpr u32 kScoreSteps = 120;
constexpr u32 kMostCoinTens = 999;
constexpr u32 kGameOverMusic = 32, kPromptMusic = 5;
constexpr u32 kGameOverSound = 40003, kPromptSound = 40002, kSoundVolume = 127, kSoundPan = 64;
constexpr u32 kMaterial = 0x08;  // of the joint's first TUL_DObj

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }

// A signed frame as the single the animation calls take.
f64 frame_single(i32 frame) { return ppc::frsp(f64(frame)); }

// Follows the joint to its first display object and on to the material without checking either
// step, so it may be used only on joints that carry geometry.
u32 material_of(Cpu& cpu, u32 joint) { return rt::read32(cpu, rt::read32(cpu, joint + tul_jobj::payload) + kMaterial); }

template <u32 Self, u32 ReqK, u32 AnimK>
void set_material_frame(Cpu& cpu, u32 material, f64 frame) {
  // The request chooses the frame and the second call applies it. The two site numbers are
  // separate because the caller's sites need not be numbered alike.
  set_fpr(cpu.regs, 1, frame);
  call_from<Self, at::TUL_MObjReqAnim, ReqK>(cpu, {material});
  call_from<Self, at::TUL_MObjAnim, AnimK>(cpu, {material});
}

template <u32 Self, u32 K>
void play_sound(Cpu& cpu, u32 id) {
  call_from<Self, at::lbAudioAx_800237A8, K>(cpu, {id, kSoundVolume, kSoundPan});
}

// Lamp i (from 1) lit while `count` >= i, from the tenth down; `count` read
// again each pass. The calls are numbered as unrolled sites, which a loop's
// one site also serves.
template <u32 Self>
void show_lit_lamps(Cpu& cpu) {
  // With a count of 3, lamps 10 to 4 are hidden and 3 to 1 are shown. A count above ten lights
  // them all, and 0 hides them all.
  for (u32 i = kLamps; i >= 1; --i) {
    const u32 joint = rt::read32(cpu, lamp(i - 1));
    set_args(cpu, {joint, kHidden});
    if (i32(rt::read32(cpu, field(state::count))) < i32(i))
      rt::call_guest(cpu, at::TUL_JObjSetFlags,
                     return_after_bl_number<Self, at::TUL_JObjSetFlags, kLamps>(cpu, kLamps - i));
    else
      rt::call_guest(cpu, at::TUL_JObjClearFlags,
                     return_after_bl_number<Self, at::TUL_JObjClearFlags, kLamps>(cpu, kLamps - i));
  }
}

// ---- Game-over scene: the coin counter, the score text, the prompt ----

void fn_8019EFC4(Cpu& cpu) {
  constexpr u32 self = at::fn_8019EFC4;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The counter's object is created by the builder, so this must not run before it.
  const u32 root = gobj_object(cpu, rt::read32(cpu, field(state::counter_gobj)));
  if (rt::read8(cpu, field(state::paying)) == 0) return;
  // Finds the parent of the digit wheels as the builder does: the sibling of the root's first
  // child. It stays 0 if a link is missing.
  u32 wheel = 0;
  if (root != 0) {
    const u32 child = rt::read32(cpu, root + tul_jobj::child);
    if (child != 0) wheel = rt::read32(cpu, child + tul_jobj::next);
  }
  // At zero the frames stand still, but the wheels and lamps are still refreshed below.
  if (rt::read32(cpu, field(state::count)) != 0) {
    const i32 units = i32(rt::read32(cpu, digit_frame(0))) + 1;
    rt::write32(cpu, digit_frame(0), u32(units));
    // Wheels start on a multiple of five, so one unit is counted off for each five runs, just as
    // the next digit comes into place. From frame 35, a 3, the count falls when 40, a 2, is
    // reached.
    if (units % 5 == 0) rt::write32(cpu, field(state::count), rt::read32(cpu, field(state::count)) - 1);
    // Frames 1 to 5 lead from 0 to 9, the moment when the next place must borrow.
    if (units >= 1 && units <= 5) {
      // Counting down: the tens roll one step with the units' turn from 0 to 9.
      const i32 tens = i32(rt::read32(cpu, digit_frame(1))) / 5 * 5 + units;
      // Rounding down to a multiple of five removes the part already moved, so adding the units
      // gives 41, 42 up to 45 from a start of 40, without adding up twice.
      rt::write32(cpu, digit_frame(1), u32(tens));
      // The hundreds borrow from the tens in the same way. A counter at 100 starts with frames 45,
      // 0 and 0, and five runs later the tens and units both stand at 5, their nine.
      if (tens >= 1 && tens <= 5)
        rt::write32(cpu, digit_frame(2), u32(i32(rt::read32(cpu, digit_frame(2))) / 5 * 5 + tens));
    } else if (units == 50) {
      // Frame 50 is the 0 again, so the units go back to the start of the wheel.
      rt::write32(cpu, digit_frame(0), 0);
    }
  }
  // The frames are requested for the three wheels one by one, and the single step of their parent
  // at the end applies them together.
  request_tree_frame<self, 0>(cpu, rt::read32(cpu, digit_jobj(0)), frame_single(i32(rt::read32(cpu, digit_frame(0)))));
  request_tree_frame<self, 1>(cpu, rt::read32(cpu, digit_jobj(1)), frame_single(i32(rt::read32(cpu, digit_frame(1)))));
  request_tree_frame<self, 2>(cpu, rt::read32(cpu, digit_jobj(2)), frame_single(i32(rt::read32(cpu, digit_frame(2)))));
  show_lit_lamps<self>(cpu);
  animate_tree<self>(cpu, wheel);
}

void fn_8019F1D0(Cpu& cpu) {
  constexpr u32 self = at::fn_8019F1D0;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  call_from<self, at::TUL_SisLib_803A7664>(cpu, {rt::read32(cpu, field(state::score_text))});
  // The frame leaves room for the ten digits of the largest unsigned score and the closing zero.
  const u32 buffer = cpu.regs.gpr[1] + 8;
  const u32 score = rt::read32(cpu, field(state::score));
  if (score == 0) {
    rt::write8(cpu, buffer, '0');
    rt::write8(cpu, buffer + 1, 0);
  } else {
    u32 digits = 1;
    // Counts the places first, so that the digits can be written from the right. For 1234 this
    // gives 4.
    for (u32 v = score; v >= 10; v /= 10) ++digits;
    // The end mark goes in before the digits, at the place after the last one; the loop then
    // writes 4, 3, 2 and 1 towards the front.
    rt::write8(cpu, buffer + digits, 0);
    u32 v = score;
    for (u32 i = digits; i != 0; --i, v /= 10) rt::write8(cpu, buffer + i - 1, u8('0' + v % 10));
  }
  // The digits are the format: printed as they are, no arguments.
  set_fpr(cpu.regs, 1, 240.0);
  set_fpr(cpu.regs, 2, 176.0);
  clear_float_args_flag(cpu);
  call_from<self, at::TUL_SisLib_803A6B98>(cpu, {rt::read32(cpu, field(state::score_text)), buffer});
}

void fn_8019F2D4(Cpu& cpu) {
  constexpr u32 self = at::fn_8019F2D4;
  // The caller passes the pressed buttons in r3; they are saved before a call can overwrite it.
  const u32 buttons = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // `a` is the option that pays and `b` the one that gives up. The frame of `b` is the clock of
  // both; the frame of `a` follows it or, once an option is taken, holds the frame to stop at.
  constexpr u32 a = at::lbl_804D66C0, b = at::lbl_804D66C8;
  const u32 port = u32(i32(i8(rt::read8(cpu, field(state::port)))));
  // The clock passes 10 and 25 once, during the intro, and later jumps from 80 to 90 or 110, so
  // each of these two calls is made on a single run.
  if (frame_of(cpu, b) == 10)
    call_from<self, at::gm_80167858, 0>(cpu, {port, rt::read8(cpu, field(state::name_index)), kRumbleKind, 10});
  else if (frame_of(cpu, b) == 25)
    call_from<self, at::gm_80167858, 1>(cpu, {port, rt::read8(cpu, field(state::name_index)), kRumbleKind, 20});
  switch (rt::read8(cpu, field(state::phase))) {
    case kIntro: {
      // When the price cannot be paid, the third model's proc changes the phase at its frame 50,
      // before this clock gets to 80, so the prompt is not entered.
      if (frame_of(cpu, b) >= kIntroEnd)
        rt::write8(cpu, field(state::phase), kPrompt);
      else
        set_frame(cpu, b, frame_of(cpu, b) + 1);
      set_frame(cpu, a, frame_of(cpu, b));
      set_tree_frame<self, 0, 0>(cpu, joint_of(cpu, b), frame_single(frame_of(cpu, b)));
      set_tree_frame<self, 1, 1>(cpu, joint_of(cpu, a), frame_single(frame_of(cpu, a)));
      // The material frame shows the state of an option: 0 for idle, 1 for selected, 2 for taken.
      // These two match the cursor's starting value of 1.
      set_material_frame<self, 0, 0>(cpu, material_of(cpu, joint_of(cpu, b)), 0.0);
      set_material_frame<self, 1, 1>(cpu, material_of(cpu, joint_of(cpu, a)), 1.0);
      break;
    }
    case kPrompt: {
      // The materials are set again on each run, so a cursor move made below becomes visible on
      // the next one.
      if (rt::read8(cpu, field(state::cursor)) != 0) {
        set_material_frame<self, 2, 2>(cpu, material_of(cpu, joint_of(cpu, b)), 0.0);
        set_material_frame<self, 3, 3>(cpu, material_of(cpu, joint_of(cpu, a)), 1.0);
      } else {
        set_material_frame<self, 4, 4>(cpu, material_of(cpu, joint_of(cpu, b)), 1.0);
        set_material_frame<self, 5, 5>(cpu, material_of(cpu, joint_of(cpu, a)), 0.0);
      }
      // Taking an option comes before moving: if both are pressed in one run, the cursor stays
      // where it is.
      if (buttons & kTakeButtons) {
        if (rt::read8(cpu, field(state::cursor)) != 0) {
          const u32 cost = rt::read16(cpu, field(state::cost));
          // An amount equal to the cost is enough.
          if (rt::read16(cpu, field(state::coin_tens)) >= cost) {
            rt::write8(cpu, field(state::phase), kOptionTaken);
            call_from<self, at::lbAudioAx_80024030, 0>(cpu, {interface_sound::kAccept});
            // Starts the counter in `fn_8019EFC4`, which counts off as many units as the cost.
            rt::write8(cpu, field(state::paying), 1);
            // Single coins fall by ten for each unit of the cost. With 57 coins and a cost of 3,
            // 27 coins and 2 tens remain. The coins are reduced from their full number, not from
            // the limited tens.
            rt::write16(cpu, field(state::coins),
                        u16(rt::read16(cpu, field(state::coins)) - 10 * rt::read16(cpu, field(state::cost))));
            rt::write16(cpu, field(state::coin_tens),
                        u16(rt::read16(cpu, field(state::coin_tens)) - rt::read16(cpu, field(state::cost))));
            set_frame(cpu, b, kFirstTaken);
            // From here the frame of `a` is not a position but the end that `b` runs towards.
            set_frame(cpu, a, kFirstBound);
          } else {
            // The phase is unchanged, so the player can still move to the other option.
            call_from<self, at::lbAudioAx_80024030, 1>(cpu, {interface_sound::kRefused});
          }
        } else {
          rt::write8(cpu, field(state::phase), kOptionTaken);
          call_from<self, at::lbAudioAx_80024030, 2>(cpu, {interface_sound::kAccept});
          // Giving up changes the music right away, while the option's own animation still has to
          // finish.
          call_from<self, at::lbAudioAx_80023F28>(cpu, {kGameOverMusic});
          play_sound<self, rt::kSoleSite>(cpu, kGameOverSound);
          set_frame(cpu, b, kSecondTaken);
          set_frame(cpu, a, kSecondBound);
        }
      } else {
        // There is no wrap: up leads to the paying option and down to the other, and a press
        // towards the option already selected is silent.
        if ((buttons & kCursorUp) && rt::read8(cpu, field(state::cursor)) == 0) {
          call_from<self, at::lbAudioAx_80024030, 3>(cpu, {interface_sound::kStep});
          rt::write8(cpu, field(state::cursor), 1);
        }
        if ((buttons & kCursorDown) && rt::read8(cpu, field(state::cursor)) == 1) {
          call_from<self, at::lbAudioAx_80024030, 4>(cpu, {interface_sound::kStep});
          rt::write8(cpu, field(state::cursor), 0);
        }
      }
      break;
    }
    case kOptionTaken: {
      // Both trees follow the one clock.
      set_tree_frame<self, 2, 2>(cpu, joint_of(cpu, a), frame_single(frame_of(cpu, b)));
      set_tree_frame<self, 3, 3>(cpu, joint_of(cpu, b), frame_single(frame_of(cpu, b)));
      // `a` holds the bound, 100 or 120, so one test serves both options.
      if (frame_of(cpu, b) >= frame_of(cpu, a)) {
        if (rt::read8(cpu, field(state::cursor)) != 0) {
          rt::write8(cpu, field(state::phase), kPaying);
          // The third model's clock was waiting at the end of its intro; it is moved to the
          // stretch for the payment in the same step as the phase.
          rt::write32(cpu, kTimer, u32(kPayTimerStart));
        } else {
          rt::write8(cpu, field(state::phase), kGameOver);
        }
      } else {
        set_frame(cpu, b, frame_of(cpu, b) + 1);
      }
      const u32 taken = rt::read8(cpu, field(state::cursor)) != 0 ? joint_of(cpu, a) : joint_of(cpu, b);
      set_material_frame<self, 6, 6>(cpu, material_of(cpu, taken), 2.0);
      break;
    }
    default: break;
  }
}

// The third model's proc: its clock runs the intro without a prompt and
// the payment, which ends the scene.
void fn_8019F6EC(Cpu& cpu) {
  constexpr u32 self = at::fn_8019F6EC;
  const u32 gobj = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 joint = gobj_object(cpu, gobj);
  // The frame is requested before the clock moves on, so the model shows the value from the
  // previous run; the step that applies it comes at the end.
  request_tree_frame<self>(cpu, joint, frame_single(i32(rt::read32(cpu, kTimer))));
  const u32 phase = rt::read8(cpu, field(state::phase));
  if (phase == kIntro) {
    // With a price that can be paid the clock waits here at 50, until the prompt moves it to 60.
    if (i32(rt::read32(cpu, kTimer)) >= kIntroTimerEnd) {
      if (rt::read8(cpu, field(state::cannot_pay)) != 0) {
        play_sound<self, rt::kSoleSite>(cpu, kGameOverSound);
        call_from<self, at::lbAudioAx_80023F28>(cpu, {kGameOverMusic});
        // Changing the phase also keeps the sound and the music from being started again on the
        // next run.
        rt::write8(cpu, field(state::phase), kGameOver);
      }
    } else {
      rt::write32(cpu, kTimer, rt::read32(cpu, kTimer) + 1);
    }
  } else if (phase == kPaying) {
    // Reaching frame 80 is not enough. The scene waits until the score has come down to its target
    // and the counter has run out, whichever takes longer.
    if (i32(rt::read32(cpu, kTimer)) >= kPayTimerEnd) {
      if (rt::read32(cpu, field(state::score)) == rt::read32(cpu, field(state::score_target)) &&
          rt::read32(cpu, field(state::count)) == 0) {
        call_from<self, at::gm_801A4B60>(cpu);
        // Read by the scene's exit, which passes it to the mode.
        rt::write32(cpu, field(state::continued), 1);
      }
    } else {
      rt::write32(cpu, kTimer, rt::read32(cpu, kTimer) + 1);
    }
  }
  // The trophy and the fourth model have no proc of their own, so they are stepped here with the
  // third.
  animate_tree<self, 0>(cpu, joint);
  animate_tree<self, 1>(cpu, rt::read32(cpu, at::lbl_804D66B8));
  animate_tree<self, 2>(cpu, rt::read32(cpu, at::lbl_804D66E8));
}

// The main model's proc: the controller, the looping tree, the score
// count-down and the ending.
void fn_8019F810(Cpu& cpu) {
  constexpr u32 self = at::fn_8019F810;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // The port selects one controller record, so the other controllers have no effect on the prompt.
  const u32 pad = at::TUL_PadCopyStatus + tul_pad_status::kSize * rt::read8(cpu, field(state::port));
  const u32 buttons = rt::read32(cpu, pad + tul_pad_status::pressed);
  // The counter comes first and returns at once unless a payment is under way.
  call_from<self, at::fn_8019EFC4>(cpu);
  constexpr u32 loop = at::lbl_804D66B0, ending = at::lbl_804D66D0;
  // Relies on the order of the phase numbers: the intro and the prompt lie below `kOptionTaken`,
  // the payment and the ending above it.
  if (rt::read8(cpu, field(state::phase)) >= kOptionTaken) {
    call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {joint_of(cpu, loop), kHidden});
  } else {
    set_frame(cpu, loop, frame_of(cpu, loop) + 1);
    // Frame 799 is followed by 400; the first 400 frames are a lead-in that is not repeated.
    if (frame_of(cpu, loop) >= kLoopEnd) set_frame(cpu, loop, kLoopBack);
    set_tree_frame<self, 0, 0>(cpu, joint_of(cpu, loop), frame_single(frame_of(cpu, loop)));
  }
  if (rt::read8(cpu, field(state::phase)) == kPaying) {
    const u32 score = rt::read32(cpu, field(state::score));
    const u32 target = rt::read32(cpu, field(state::score_target));
    // Once the target is reached, the modes up to `kLastMode` are marked as continued from here as
    // well, without waiting for the third model's proc.
    if (score == target) {
      if (rt::read32(cpu, field(state::mode_kind)) <= kLastMode) rt::write32(cpu, field(state::continued), 1);
    } else {
      call_from<self, at::fn_80168F2C>(cpu);
      // For a score of 1001 the target is 500 and the step 4. After 125 runs the score is 501, and
      // the next step would give 497, so it is set to 500.
      const u32 step = rt::read32(cpu, field(state::score_step));
      const u32 now = rt::read32(cpu, field(state::score));
      // Unsigned, so a step past the target (or below zero) lands on it.
      if (now - step < rt::read32(cpu, field(state::score_target)))
        rt::write32(cpu, field(state::score), rt::read32(cpu, field(state::score_target)));
      else
        rt::write32(cpu, field(state::score), now - step);
    }
  }
  if (rt::read8(cpu, field(state::phase)) == kGameOver) {
    set_tree_frame<self, 1, 1>(cpu, joint_of(cpu, ending), frame_single(frame_of(cpu, ending)));
    // The ending starts at frame 590 and is stepped in this phase alone, so it takes a hundred
    // runs before the scene is asked to end.
    if (frame_of(cpu, ending) >= kEndingEnd) {
      call_from<self, at::gm_801A4B60>(cpu);
      rt::write32(cpu, field(state::continued), 0);
    } else {
      set_frame(cpu, ending, frame_of(cpu, ending) + 1);
    }
  }
  // Comes after the phase work above, so a phase changed by the prompt takes effect in this proc
  // on the next run. The buttons were read at the top, before the calls that overwrite registers.
  call_from<self, at::fn_8019F2D4>(cpu, {buttons});
  // Printed last, so the text shows the score as this run left it.
  call_from<self, at::fn_8019F1D0>(cpu);
}

// ---- Game-over scene: the builder ----

// The unit's data passed by address.
constexpr u32 kMainFile = 0x803DA3E0;
constexpr u32 kSceneSymbol = 0x803DA3EC;  // of the main, counter and third files
constexpr u32 kCounterFile = 0x803DA408;
constexpr u32 kThirdFile = 0x803DA418;
constexpr u32 kFourthFile = 0x803DA428;
constexpr u32 kFourthSymbol = 0x803DA438;
constexpr u32 kTextFile = 0x803DA444;
constexpr u32 kTextSymbol = 0x803DA450;
constexpr u32 kTextFormat = 0x804D41F0;
// Texts for the null and quaternion asserts of the joint setters, handed to each setter call in
// the builder.
constexpr JointHeaderTexts kJointTexts{0x804D41F4, 0x804D41FC, 0x803DA460};
constexpr u32 kConversionBias = 0x804DA950;  // double
constexpr u32 kTextX = 0x804DA958, kTextY = 0x804DA95C;
constexpr u32 kFirstFrame = 0x804DA960;
constexpr u32 kModelScale = 0x804DA968;
constexpr u32 kTextScale = 0x804DA96C;
constexpr u32 kTurnFactor = 0x804DA970;

// Scene description and TUL_Text fields.
constexpr u32 kDescModels = 0x00, kDescCameras = 0x04, kDescLights = 0x08;
constexpr u32 kTextScaleX = 0x24, kTextScaleY = 0x28, kTextByte4A = 0x4A;
constexpr u32 kCameraLinks = 0x801;  // render links 0 and 11
constexpr u32 kGObjPassesHigh = 0x20, kGObjPassesLow = 0x24;
// The models' render link. Its bit, 0x800, is part of `kCameraLinks`; a model on a link without a
// bit there would not be drawn by this camera.
constexpr u32 kSceneLink = 11;
constexpr u32 kNoTrophyKind = 8;
// Closes the variadic list of joint numbers in a look-up.
constexpr u32 kEndMark = u32(-1);

// The builder's frame: LR, f31 and r20-r31 as its prologue keeps them, and
// the scratch doubles of its three conversions.
constexpr u32 kBuildFrame = 0x70;
// The slots fit together without a gap: twelve registers from 0x38 take 48 bytes and end at 0x68,
// where f31 is kept, and that ends at the frame size of 0x70.
constexpr u32 kBuildSavedFirst = 20, kBuildSavedSlot = 0x38, kBuildF31Slot = 0x68;
// Three doubles just below the saved registers; the first, at 0x30, ends where those begin.
constexpr u32 kConversionSlots[] = {0x30, 0x28, 0x20};

// The joint-setter sites of the builder: the marking's call of each setter,
// and its null assert, which the code follows with the marking's own (never
// reached) assert; the rotation setter's quaternion assert comes between.
constexpr u32 kMarkFreeScaleX = 0;
constexpr u32 kMarkFreeScaleY = 1;
constexpr u32 kMarkFreeScaleZ = 2;
constexpr u32 kMarkPartX = 3;
constexpr u32 kMarkPartY = 4;
constexpr u32 kMarkPartZ = 5;
constexpr u32 kMarkPartTurn = 6;
constexpr u32 kMarkPartScaleX = 7;
constexpr u32 kMarkPartScaleY = 8;
constexpr u32 kMarkPartScaleZ = 9;
constexpr u32 kMarkRootScaleX = 10;
constexpr u32 kMarkRootScaleY = 11;
constexpr u32 kMarkRootScaleZ = 12;
// The numbers go up by two, as each null assert is followed by the marking's own. The site numbers
// must follow the order of the calls in the builder.
constexpr u32 kAssertFreeScaleX = 0;
constexpr u32 kAssertFreeScaleY = 2;
constexpr u32 kAssertFreeScaleZ = 4;
constexpr u32 kAssertPartX = 6;
constexpr u32 kAssertPartY = 8;
constexpr u32 kAssertPartZ = 10;
constexpr u32 kAssertPartTurn = 12;  // and 13, the quaternion
// Three on from the turn and not two, because of the quaternion assert in between.
constexpr u32 kAssertPartScaleX = 15;
constexpr u32 kAssertPartScaleY = 17;
constexpr u32 kAssertPartScaleZ = 19;
constexpr u32 kAssertRootScaleX = 21;
constexpr u32 kAssertRootScaleY = 23;
constexpr u32 kAssertRootScaleZ = 25;

namespace line {
// Line numbers reported by the asserts, one for each component.
constexpr u32 scale_x = 776, scale_y = 791, scale_z = 806;
constexpr u32 translate_x = 932, translate_y = 947, translate_z = 962;
constexpr u32 rotate_y = 660;
}  // namespace line

// Trophy table for the mode: 3 and 4 have their own, every other mode the third.
u32 trophy_selector(u32 mode) {
  // Modes 0 to 2 and those above 4 give 5.
  if (mode == 4) return 4;
  if (mode > 4) return 5;
  return mode == 3 ? 3 : 5;
}

// Scale x, y and z of the joint to v: the markings at sites X, Y, Z, the
// null asserts at AX, AY, AZ.
template <u32 X, u32 Y, u32 Z, u32 AX, u32 AY, u32 AZ>
void set_scale(Cpu& cpu, u32 joint, f64 v) {
  // The components are neighbouring singles, so y and z lie 4 and 8 bytes after x, and the scale
  // is uniform.
  constexpr u32 self = at::fn_8019F9C4;
  set_joint_single<self, X, AX>(cpu, kJointTexts, joint, tul_jobj::scale, v, line::scale_x);
  set_joint_single<self, Y, AY>(cpu, kJointTexts, joint, tul_jobj::scale + 4, v, line::scale_y);
  set_joint_single<self, Z, AZ>(cpu, kJointTexts, joint, tul_jobj::scale + 8, v, line::scale_z);
}

// The first child of the first child of the first child, each step 0 for 0.
u32 third_child(Cpu& cpu, u32 joint) {
  // A missing joint at any level gives 0 and the remaining steps pass it on.
  return jobj_child_or_null(cpu, jobj_child_or_null(cpu, jobj_child_or_null(cpu, joint)));
}

// The first frame of a digit joint showing d.
i32 digit_start(u32 d) { return (50 - 5 * i32(d)) % 50; }

// Digit joint k put at its first frame, converted through the frame's
// scratch double at `slot` as the builder's code does.
template <u32 ReqK>
void request_digit_start(Cpu& cpu, u32 k, u32 slot) {
  // The usual PowerPC conversion from integer to double: the sign bit is flipped, the word becomes
  // the low half of a double with 0x43300000 on top, and the bias is subtracted. Frame 35 has the
  // low word 0x80000023.
  const u32 at_slot = cpu.regs.gpr[1] + slot;
  magic_double(cpu, at_slot, rt::read32(cpu, digit_frame(k)) ^ 0x80000000u, WordOrder::low_first);
  // The register is left with the same high word as the guest's code leaves there.
  cpu.regs.gpr[20] = 0x43300000;
  const f64 frame = ppc::fsubs(f64_at(cpu, at_slot), f64_at(cpu, kConversionBias));
  request_tree_frame<at::fn_8019F9C4, ReqK>(cpu, rt::read32(cpu, digit_jobj(k)), frame);
}

// Trophy parameter n of the trophy id the builder holds in r30.
template <u32 K>
f64 trophy_parameter(Cpu& cpu, u32 n) {
  // r30 must hold the trophy id by now; earlier in the builder it holds the fighter kind. The
  // result comes back in f1.
  call_from<at::fn_8019F9C4, at::Toy_803060BC, K>(cpu, {cpu.regs.gpr[30], n});
  return cpu.regs.fpr[1].ps0;
}

void fn_8019F9C4(Cpu& cpu) {
  constexpr u32 self = at::fn_8019F9C4;
  auto& gpr = cpu.regs.gpr;
  // The calls below change the link register, and the last step of the port needs the value from
  // the entry.
  const u32 entry_lr = cpu.regs.lr;
  enter_frame(cpu, kBuildFrame);
  save_fpr(cpu, 31, kBuildF31Slot);
  // These registers are written to below, directly in the guest's register file, so the caller's
  // values have to be on the stack first.
  save_gprs(cpu, kBuildSavedFirst, kBuildSavedSlot);
  gpr[29] = kMainFile;
  // The fighter kind. It stays in this saved register until it is replaced by the trophy id
  // further down.
  gpr[30] = gpr[3];
  gpr[31] = at::lbl_80479A98;

  // A kind without a trophy for the mode shows kind 8's.
  u32 mode = call_from<self, at::gm_GetCurrentGameMode, 0>(cpu) & 0xFF;
  // The look-up returns -1 for a kind that has no trophy. The replacement has to happen before the
  // file and symbol names are fetched, as those depend on the kind.
  if (call_from<self, at::gm_80160474, 0>(cpu, {gpr[30], trophy_selector(mode)}) == u32(-1)) gpr[30] = kNoTrophyKind;
  call_from<self, at::fn_80168F7C>(cpu);

  clear_float_args_flag(cpu);
  // This archive's handle is stored because the scene's exit passes it on; the results of the
  // other loads are not kept.
  rt::write32(cpu, at::lbl_804D6698,
              call_from<self, at::lbArchive_80016DBC, 0>(cpu, {kMainFile, at::lbl_804D669C, kSceneSymbol, 0}));
  clear_float_args_flag(cpu);
  call_from<self, at::lbArchive_80016DBC, 1>(cpu, {kCounterFile, at::lbl_804D66A0, kSceneSymbol, 0});
  call_from<self, at::Toy_803124BC>(cpu);
  call_from<self, at::Toy_803102D0>(cpu);
  gpr[21] = call_from<self, at::gm_GetCurrentGameMode, 1>(cpu) & 0xFF;
  // Names the trophy's symbol and its file from the kind and the mode; the loaded symbol goes to
  // `lbl_804D66AC`.
  const u32 name = call_from<self, at::gm_80160564>(cpu, {gpr[30], gpr[21]});
  const u32 file = call_from<self, at::gm_801604DC>(cpu, {gpr[30], gpr[21]});
  clear_float_args_flag(cpu);
  call_from<self, at::lbArchive_LoadSymbols, 0>(cpu, {file, at::lbl_804D66AC, name, 0});
  clear_float_args_flag(cpu);
  call_from<self, at::lbArchive_LoadSymbols, 1>(cpu, {kThirdFile, at::lbl_804D66A4, kSceneSymbol, 0});
  clear_float_args_flag(cpu);
  call_from<self, at::lbArchive_LoadSymbols, 2>(cpu, {kFourthFile, at::lbl_804D66A8, kFourthSymbol, 0});

  // The camera draws the links of the lights and the models.
  const u32 main_desc = rt::read32(cpu, at::lbl_804D669C);
  // The description holds a list of cameras, its entry leads to the camera's data, hence the
  // nested reads.
  const u32 camera =
      call_from<self, at::TUL_CObjLoadDesc>(cpu, {rt::read32(cpu, rt::read32(cpu, main_desc + kDescCameras))});
  // Kept in a saved register because the text set-up near the end also takes the camera's object.
  gpr[28] = call_from<self, at::GObj_Create, 0>(cpu, {19, 20, 0});
  call_from<self, at::TUL_GObjObject_80390A70, 0>(cpu, {gpr[28], rt::read8(cpu, at::TUL_GObj_CameraKind), camera});
  call_from<self, at::GObj_SetupGXLinkMax>(cpu, {gpr[28], at::TUL_GObj_803910D8, 0});
  // Bits 0 and 11 select the links given to the lights and the models below.
  rt::write32(cpu, gpr[28] + kGObjPassesLow, kCameraLinks);
  rt::write32(cpu, gpr[28] + kGObjPassesHigh, 0);

  const u32 lights = call_from<self, at::GObj_Create, 1>(cpu, {11, 15, 0});
  // The lights are made from the main file's description and serve the models of the other files
  // too.
  const u32 light = call_from<self, at::lb_80011AC4>(cpu, {rt::read32(cpu, main_desc + kDescLights)});
  call_from<self, at::TUL_GObjObject_80390A70, 1>(cpu, {lights, rt::read8(cpu, at::TUL_GObj_LightKind), light});
  call_from<self, at::GObj_SetupGXLink, 0>(cpu, {lights, at::TUL_GObj_LObjCallback, 0, 0});

  // The main model: the looping tree, the options, the ending.
  const u32 main_gobj = call_from<self, at::GObj_Create, 2>(cpu, {14, 15, 0});
  // The first model set of the scene. Its first word is the description of the root joint, and the
  // set itself is passed on for the animations.
  const u32 main_set = rt::read32(cpu, rt::read32(cpu, main_desc + kDescModels));
  const u32 root = call_from<self, at::TUL_JObjLoadJoint, 0>(cpu, {rt::read32(cpu, main_set)});
  call_from<self, at::TUL_GObjObject_80390A70, 2>(cpu, {main_gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<self, at::GObj_SetupGXLink, 1>(cpu, {main_gobj, at::TUL_GObj_JObjCallback, kSceneLink, 0});
  call_from<self, at::TUL_GObj_SetupProc, 0>(cpu, {main_gobj, at::fn_8019F810, 0});
  call_from<self, at::gm_8016895C, 0>(cpu, {root, main_set, 0});
  set_tree_frame<self, 0, 0>(cpu, root, f32_at(cpu, kFirstFrame));

  // The paying option is selected at the start.
  rt::write8(cpu, field(state::cursor), 1);
  rt::write8(cpu, field(state::phase), kIntro);
  // The clocks start before the procs run for the first time. The ending's clock does not start at
  // 0, because its stretch lies late in the animation.
  set_frame(cpu, at::lbl_804D66B0, 0);
  set_frame(cpu, at::lbl_804D66C0, 0);
  set_frame(cpu, at::lbl_804D66C8, 0);
  set_frame(cpu, at::lbl_804D66E0, 0);
  set_frame(cpu, at::lbl_804D66D0, kEndingStart);
  // What the stores above leave in the registers the joint look-ups pass over.
  gpr[7] = at::lbl_804D66D0;
  gpr[8] = at::lbl_804D66E0;
  gpr[0] = u32(kEndingStart);
  clear_float_args_flag(cpu);
  // The address of a pair is passed as the place for the joint, as the joint is its first word.
  // The frames stored above lie in the second word and are kept.
  call_from<self, at::lb_80011E24, 0>(cpu, {root, at::lbl_804D66B0, 56, kEndMark});
  clear_float_args_flag(cpu);
  call_from<self, at::lb_80011E24, 1>(cpu, {root, at::lbl_804D66D8, 1, kEndMark});
  clear_float_args_flag(cpu);
  // Joint 2 is the ending's tree, which the main proc moves once the phase is `kGameOver`.
  call_from<self, at::lb_80011E24, 2>(cpu, {root, at::lbl_804D66D0, 2, kEndMark});
  clear_float_args_flag(cpu);
  call_from<self, at::lb_80011E24, 3>(cpu, {root, at::lbl_804D66C8, 53, kEndMark});
  clear_float_args_flag(cpu);
  call_from<self, at::lb_80011E24, 4>(cpu, {root, at::lbl_804D66C0, 55, kEndMark});

  // Without enough coins, the looping tree and both options are hidden and the scene goes from the
  // intro to the ending.
  if (rt::read8(cpu, field(state::cannot_pay)) != 0) {
    hide_tree<self, 0>(cpu, joint_of(cpu, at::lbl_804D66B0));
    hide_tree<self, 1>(cpu, joint_of(cpu, at::lbl_804D66C8));
    hide_tree<self, 2>(cpu, joint_of(cpu, at::lbl_804D66C0));
  }

  // The coin counter: ten lamps, then three digit wheels.
  const u32 counter_gobj = call_from<self, at::GObj_Create, 3>(cpu, {14, 15, 0});
  // Same path as for the main model: symbol, list of models, first set.
  const u32 counter_set = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, at::lbl_804D66A0) + kDescModels));
  const u32 counter = call_from<self, at::TUL_JObjLoadJoint, 1>(cpu, {rt::read32(cpu, counter_set)});
  call_from<self, at::TUL_GObjObject_80390A70, 3>(cpu, {counter_gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), counter});
  call_from<self, at::GObj_SetupGXLink, 2>(cpu, {counter_gobj, at::TUL_GObj_JObjCallback, kSceneLink, 0});
  call_from<self, at::gm_8016895C, 1>(cpu, {counter, counter_set, 0});
  // The counter's step reaches the wheels through this object, so it is stored before the first
  // run.
  rt::write32(cpu, field(state::counter_gobj), counter_gobj);
  // A short sibling chain repeats its last lamp; a missing one stays 0
  // rather than being read through.
  u32 g = jobj_child_or_null(cpu, jobj_child_or_null(cpu, counter));
  // The lamps are siblings; the first is the first child of the counter's first child.
  rt::write32(cpu, lamp(0), g);
  for (u32 k = 1; k < kLamps; ++k) {
    const u32 next = next_or_null(cpu, g);
    // `g` moves on only if there is a next sibling, so the later slots keep the last joint that
    // was found.
    if (next != 0) g = next;
    rt::write32(cpu, lamp(k), g);
  }
  // One lamp is lit for each unit of the cost, up to ten. The same count is what the wheels turn
  // back when the price is paid.
  rt::write32(cpu, field(state::count), rt::read16(cpu, field(state::cost)));
  const u32 wheels = next_or_null(cpu, jobj_child_or_null(cpu, counter));
  // The digits are siblings in the order units, tens, hundreds, as for the slots they are stored
  // in.
  rt::write32(cpu, digit_jobj(0), jobj_child_or_null(cpu, wheels));
  rt::write32(cpu, digit_jobj(1), next_or_null(cpu, rt::read32(cpu, digit_jobj(0))));
  rt::write32(cpu, digit_jobj(2), next_or_null(cpu, rt::read32(cpu, digit_jobj(1))));
  const i32 tens = i32(rt::read16(cpu, field(state::coin_tens)));
  // The start frame is (50 - 5 * digit) mod 50. For 305 the hundreds start at 35, the tens at 0
  // and the units at 25, all multiples of five as the count-down needs.
  rt::write32(cpu, digit_frame(2), u32(digit_start(u32(tens / 100 % 10))));
  rt::write32(cpu, digit_frame(1), u32(digit_start(u32(tens / 10 % 10))));
  rt::write32(cpu, digit_frame(0), u32(digit_start(u32(tens % 10))));
  // The site numbers start at 1 because the main model's request above has used 0.
  request_digit_start<1>(cpu, 2, kConversionSlots[0]);
  request_digit_start<2>(cpu, 1, kConversionSlots[1]);
  request_digit_start<3>(cpu, 0, kConversionSlots[2]);
  show_lit_lamps<self>(cpu);
  // Steps the whole counter once, so the requested digits show before a payment sets the wheels
  // moving.
  animate_tree<self, 1>(cpu, counter);

  // The third model carries the trophy and runs the scene's clock.
  const u32 third_gobj = call_from<self, at::GObj_Create, 4>(cpu, {14, 15, 0});
  const u32 third_set = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, at::lbl_804D66A4) + kDescModels));
  const u32 third = call_from<self, at::TUL_JObjLoadJoint, 2>(cpu, {rt::read32(cpu, third_set)});
  // First word of the pair whose second word is `kTimer`; the clock was set to 0 above.
  rt::write32(cpu, at::lbl_804D66E0, third);
  call_from<self, at::TUL_GObjObject_80390A70, 4>(cpu, {third_gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), third});
  call_from<self, at::GObj_SetupGXLink, 3>(cpu, {third_gobj, at::TUL_GObj_JObjCallback, kSceneLink, 0});
  // Both procs are created with priority 0; the state they share is complete only when this
  // builder returns.
  call_from<self, at::TUL_GObj_SetupProc, 1>(cpu, {third_gobj, at::fn_8019F6EC, 0});
  call_from<self, at::gm_8016895C, 2>(cpu, {third, third_set, 0});
  set_tree_frame<self, 4, 2>(cpu, third, f32_at(cpu, kFirstFrame));

  // The fourth model follows the third's inner joint.
  const u32 fourth_gobj = call_from<self, at::GObj_Create, 5>(cpu, {14, 15, 0});
  const u32 fourth_set = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, at::lbl_804D66A8) + kDescModels));
  const u32 fourth = call_from<self, at::TUL_JObjLoadJoint, 3>(cpu, {rt::read32(cpu, fourth_set)});
  rt::write32(cpu, at::lbl_804D66E8, fourth);
  call_from<self, at::TUL_GObjObject_80390A70, 5>(cpu, {fourth_gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), fourth});
  call_from<self, at::GObj_SetupGXLink, 4>(cpu, {fourth_gobj, at::TUL_GObj_JObjCallback, kSceneLink, 0});
  {
    // Scaled before it is attached, by the same factor that the trophy's root gets later.
    set_scale<kMarkFreeScaleX, kMarkFreeScaleY, kMarkFreeScaleZ, kAssertFreeScaleX, kAssertFreeScaleY,
              kAssertFreeScaleZ>(cpu, fourth, f32_at(cpu, kModelScale));
  }
  // The joint followed is the third child level of the third model, which is why that model has to
  // be loaded first.
  call_from<self, at::lb_8000C1C0, 0>(cpu, {fourth, third_child(cpu, rt::read32(cpu, at::lbl_804D66E0))});
  call_from<self, at::lb_8000C290, 0>(cpu, {fourth, third_child(cpu, rt::read32(cpu, at::lbl_804D66E0))});

  // The trophy, placed and scaled by its parameters.
  const u32 trophy_gobj = call_from<self, at::GObj_Create, 6>(cpu, {14, 15, 0});
  // Here the symbol is itself the joint description, without the list and the set that the other
  // models have in between.
  const u32 trophy = call_from<self, at::TUL_JObjLoadJoint, 4>(cpu, {rt::read32(cpu, at::lbl_804D66AC)});
  rt::write32(cpu, at::lbl_804D66B8, trophy);
  call_from<self, at::TUL_GObjObject_80390A70, 6>(cpu, {trophy_gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), trophy});
  call_from<self, at::GObj_SetupGXLink, 5>(cpu, {trophy_gobj, at::TUL_GObj_JObjCallback, kSceneLink, 0});
  mode = call_from<self, at::gm_GetCurrentGameMode, 2>(cpu) & 0xFF;
  // From here r30 is the trophy id, no longer the fighter kind. The parameter calls below depend
  // on this.
  gpr[30] = call_from<self, at::gm_80160474, 1>(cpu, {gpr[30], trophy_selector(mode)});
  // The trophy's placement goes to this child, while the root keeps its own transform for
  // following the fourth model.
  const u32 part = jobj_child_or_null(cpu, trophy);
  {
    // Parameters 0 to 2 are the place, 5 the turn, 3 and 4 the scale. They are fetched in the
    // order of the guest's call sites, which the template numbers follow.
    f64 v = trophy_parameter<0>(cpu, 0);
    set_joint_single<self, kMarkPartX, kAssertPartX>(cpu, kJointTexts, part, tul_jobj::translate, v, line::translate_x);
    v = trophy_parameter<1>(cpu, 1);
    set_joint_single<self, kMarkPartY, kAssertPartY>(cpu, kJointTexts, part, tul_jobj::translate + 4, v,
                                                     line::translate_y);
    v = trophy_parameter<2>(cpu, 2);
    set_joint_single<self, kMarkPartZ, kAssertPartZ>(cpu, kJointTexts, part, tul_jobj::translate + 8, v,
                                                     line::translate_z);
    const f64 turn = trophy_parameter<3>(cpu, 5);
    // The parameter is multiplied by the turn factor before it is set as an angle about the y
    // axis.
    v = ppc::fmuls(f32_at(cpu, kTurnFactor), turn);
    set_joint_euler<self, kMarkPartTurn, kAssertPartTurn>(cpu, kJointTexts, part, 1, v, line::rotate_y);
    const f64 p4 = trophy_parameter<4>(cpu, 4);
    const f64 p3 = trophy_parameter<5>(cpu, 3);
    // The size is parameter 3 divided by parameter 4, so 3 and 2 would give 1.5.
    set_scale<kMarkPartScaleX, kMarkPartScaleY, kMarkPartScaleZ, kAssertPartScaleX, kAssertPartScaleY,
              kAssertPartScaleZ>(cpu, part, ppc::fdivs(p3, p4));
    set_scale<kMarkRootScaleX, kMarkRootScaleY, kMarkRootScaleZ, kAssertRootScaleX, kAssertRootScaleY,
              kAssertRootScaleZ>(cpu, trophy, f32_at(cpu, kModelScale));
  }
  // Completes a chain: the trophy follows the fourth model, which follows the third, so moving the
  // third model moves them both.
  call_from<self, at::lb_8000C1C0, 1>(cpu, {trophy, rt::read32(cpu, at::lbl_804D66E8)});
  call_from<self, at::lb_8000C290, 1>(cpu, {trophy, rt::read32(cpu, at::lbl_804D66E8)});

  // The score text.
  call_from<self, at::TUL_SisLib_803A611C>(cpu, {0, gpr[28], 9, 18, 0, kSceneLink, 0, 19});
  // The text's file is set up before the text object is made in the next step.
  call_from<self, at::TUL_SisLib_803A62A0>(cpu, {0, kTextFile, kTextSymbol});
  rt::write32(cpu, field(state::score_text), call_from<self, at::TUL_SisLib_803A6754>(cpu, {0, 0}));
  cpu.regs.cr |= rt::cr_bit(6);
  gpr[0] = 2;
  // The scale is copied as a raw word, without a trip through a floating-point register. The
  // text's address is read again for each field.
  rt::write32(cpu, rt::read32(cpu, field(state::score_text)) + kTextScaleX, rt::read32(cpu, kTextScale));
  rt::write32(cpu, rt::read32(cpu, field(state::score_text)) + kTextScaleY, rt::read32(cpu, kTextScale));
  rt::write8(cpu, rt::read32(cpu, field(state::score_text)) + kTextByte4A, 2);
  set_fpr(cpu.regs, 1, f32_at(cpu, kTextX));
  set_fpr(cpu.regs, 2, f32_at(cpu, kTextY));
  call_from<self, at::TUL_SisLib_803A6B98>(cpu, {rt::read32(cpu, field(state::score_text)), kTextFormat});

  // The prompt's sound and music belong to the case where the prompt appears. Otherwise the
  // game-over sound and music follow from the third model's proc.
  if (rt::read8(cpu, field(state::cannot_pay)) == 0) {
    play_sound<self, rt::kSoleSite>(cpu, kPromptSound);
    call_from<self, at::lbAudioAx_80023F28>(cpu, {kPromptMusic});
  }

  // The saved registers are restored before the frame is left, because their slots are found
  // relative to the stack pointer.
  restore_fpr(cpu, 31, kBuildF31Slot);
  restore_gprs(cpu, kBuildSavedFirst, kBuildSavedSlot);
  leave_frame(cpu, kBuildFrame);
  leave_block_port(cpu, entry_lr);
}

// ---- Game-over scene: entry and exit ----

void gm_Scene_GOver_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_GOver_OnEnter;
  const u32 d = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Cleared first, so that the counter does not move before a payment in this scene.
  rt::write8(cpu, field(state::paying), 0);
  rt::write16(cpu, field(state::coins), rt::read16(cpu, d + data::coins));
  // 57 coins make 5 units; the remainder stays in `coins` and is given back on exit.
  rt::write16(cpu, field(state::coin_tens), u16(rt::read16(cpu, d + data::coins) / 10));
  // The counter has three wheels, so it stops at 999. The full number of coins is kept beside it.
  if (rt::read16(cpu, field(state::coin_tens)) >= 1000) rt::write16(cpu, field(state::coin_tens), kMostCoinTens);
  rt::write16(cpu, field(state::cost), rt::read16(cpu, d + data::cost));
  // Uses the limited number of units, so it has to come after the limit above.
  rt::write8(cpu, field(state::cannot_pay),
             rt::read16(cpu, field(state::coin_tens)) < rt::read16(cpu, field(state::cost)) ? 1 : 0);
  rt::write8(cpu, field(state::name_index), rt::read8(cpu, d + data::name_index));
  rt::write32(cpu, field(state::mode_kind), rt::read32(cpu, d + data::mode_kind));
  rt::write32(cpu, field(state::score), rt::read32(cpu, d + data::score));
  // Continuing costs half the score, rounded towards zero: 1001 becomes 500.
  rt::write32(cpu, field(state::score_target), u32(i32(rt::read32(cpu, d + data::score)) / 2));
  const u32 remaining = rt::read32(cpu, field(state::score)) - rt::read32(cpu, field(state::score_target));
  // For 1001 the remaining 501 gives a step of 4.
  rt::write32(cpu, field(state::score_step), remaining / kScoreSteps);
  // A small score would give a step of 0 and the count-down would not end. From 100 to 50 the step
  // is 1 and takes 50 runs.
  if (rt::read32(cpu, field(state::score_step)) == 0) rt::write32(cpu, field(state::score_step), 1);
  rt::write8(cpu, field(state::port), rt::read8(cpu, d + data::port));
  // The record must be complete here: the builder reads the coins, the cost and whether it can be
  // paid.
  call_from<self, at::fn_8019F9C4>(cpu, {rt::read32(cpu, d + data::fighter_kind)});
}

void gm_Scene_GOver_OnExit(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_GOver_OnExit;
  const u32 d = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The score as the count-down left it: lowered after a payment, unchanged after giving up.
  rt::write32(cpu, d + data::score_out, rt::read32(cpu, field(state::score)));
  rt::write32(cpu, d + data::continued, rt::read32(cpu, field(state::continued)));
  // Includes the payment, which was subtracted when the option was taken.
  rt::write16(cpu, d + data::coins, rt::read16(cpu, field(state::coins)));
  call_from<self, at::lbAudioAx_800236DC>(cpu);
  // The handle that the builder stored for the main file.
  call_from<self, at::lbArchive_80016EFC>(cpu, {rt::read32(cpu, at::lbl_804D6698)});
}

// ---- Coming-soon scene ----

constexpr u32 kSoonFile = 0x803DA488, kSoonSymbol = 0x803DA494;
constexpr u32 kSoonAssertFile = 0x804D4204, kSoonAssertText = 0x804D420C;
// Other frames pass by themselves. This one is shown until a button is pressed.
constexpr u32 kHoldFrame = 189;  // the clock waits here for a press
constexpr u32 kHoldButtonsHigh = 0x1000, kHoldButtonsLow = 0x100;
constexpr u32 kAllPads = 4;
// Offsets in the animation object: the present frame and the last one, both singles.
constexpr u32 kAObjFrame = 0x04, kAObjEndFrame = 0x0C;
constexpr u32 kEndFrameLine = 170, kFrameLine = 146;
constexpr u32 kSoonDescSlot = 16;

// The joint's animation object, asserted present.
template <u32 K>
u32 checked_aobj(Cpu& cpu, u32 assert_line) {
  // The joint comes from the look-up at the end of the scene's entry. `K` keeps the two assert
  // sites of the caller apart.
  const u32 aobj = rt::read32(cpu, rt::read32(cpu, at::lbl_804D66F4) + tul_jobj::aobj);
  if (aobj == 0) call_from<at::fn_801A0B60, at::__assert, K>(cpu, {kSoonAssertFile, assert_line, kSoonAssertText});
  return aobj;
}

void fn_801A0B60(Cpu& cpu) {
  constexpr u32 self = at::fn_801A0B60;
  // The object is passed in r3 and saved before the calls.
  const u32 gobj = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 joint = gobj_object(cpu, gobj);
  // The model is put at the clock's frame before the clock moves, so frame 0 is shown as well.
  set_tree_frame<self>(cpu, joint, ppc::frsp(f64(rt::read32(cpu, at::lbl_804D66F8))));
  const u32 timer = rt::read32(cpu, at::lbl_804D66F8);
  if (timer == kHoldFrame) {
    // The two buttons are asked for separately, and the second query is made only if the first one
    // fails. Either adds a single frame, which takes the clock past the hold.
    if (call_from<self, at::gm_GetButtonsTriggered, 0>(cpu, {kAllPads}) & kHoldButtonsHigh)
      rt::write32(cpu, at::lbl_804D66F8, rt::read32(cpu, at::lbl_804D66F8) + 1);
    else if (call_from<self, at::gm_GetButtonsTriggered, 1>(cpu, {kAllPads}) & kHoldButtonsLow)
      rt::write32(cpu, at::lbl_804D66F8, rt::read32(cpu, at::lbl_804D66F8) + 1);
  } else {
    rt::write32(cpu, at::lbl_804D66F8, timer + 1);
  }
  // Both frames are cut to whole numbers, so the end is found even if the animation stops at a
  // fraction of its last frame.
  const i32 end = ppc::truncate_to_i32(f32_at(cpu, checked_aobj<0>(cpu, kEndFrameLine) + kAObjEndFrame));
  const i32 now = ppc::truncate_to_i32(f32_at(cpu, checked_aobj<1>(cpu, kFrameLine) + kAObjFrame));
  // The end is read from the animation itself, so its length is not repeated here as a constant.
  if (now >= end) call_from<self, at::gm_801A4B60>(cpu);
}

void gm_Scene_ComingSoon_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_ComingSoon_OnEnter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The address of the scene description is returned on the stack, since it is needed only while
  // this function runs.
  const u32 desc_slot = cpu.regs.gpr[1] + kSoonDescSlot;
  // The clock is reset at each entry, as it lives in guest memory and would still hold the last
  // value.
  rt::write32(cpu, at::lbl_804D66F8, 0);
  clear_float_args_flag(cpu);
  rt::write32(cpu, at::lbl_804D66F0,
              call_from<self, at::lbArchive_80016DBC>(cpu, {kSoonFile, desc_slot, kSoonSymbol, 0}));
  // Valid only after the load above has filled the slot.
  const u32 desc = rt::read32(cpu, desc_slot);
  // Uses the same links as the game-over scene, 0 for the lights and 11 for the model.
  scene_objects::make_camera<self, 0, 0>(cpu, 19, 20, rt::read32(cpu, rt::read32(cpu, desc + kDescCameras)),
                                         kCameraLinks);
  const u32 lights = call_from<self, at::GObj_Create, 1>(cpu, {11, 15, 0});
  const u32 light = call_from<self, at::lb_80011AC4>(cpu, {rt::read32(cpu, desc + kDescLights)});
  call_from<self, at::TUL_GObjObject_80390A70, 1>(cpu, {lights, rt::read8(cpu, at::TUL_GObj_LightKind), light});
  call_from<self, at::GObj_SetupGXLink, 0>(cpu, {lights, at::TUL_GObj_LObjCallback, 0, 0});
  const u32 model = call_from<self, at::GObj_Create, 2>(cpu, {14, 15, 0});
  const u32 set = rt::read32(cpu, rt::read32(cpu, desc + kDescModels));
  const u32 joint = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, set)});
  call_from<self, at::TUL_GObjObject_80390A70, 2>(cpu, {model, rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<self, at::GObj_SetupGXLink, 1>(cpu, {model, at::TUL_GObj_JObjCallback, kSceneLink, 0});
  // The proc reads the joint stored in the last step of this function, so it must not run before
  // that.
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {model, at::fn_801A0B60, 0});
  call_from<self, at::gm_8016895C>(cpu, {joint, set, 0});
  set_tree_frame<self>(cpu, joint, 0.0);
  clear_float_args_flag(cpu);
  // Stores joint 1 of the model, whose animation object tells the proc when the scene is over.
  call_from<self, at::lb_80011E24>(cpu, {joint, at::lbl_804D66F4, 1, kEndMark});
}

void gm_Scene_ComingSoon_OnExit(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_ComingSoon_OnExit;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The handle stored at entry; nothing of the model may be used after the scene has left.
  call_from<self, at::lbArchive_80016EFC>(cpu, {rt::read32(cpu, at::lbl_804D66F0)});
  call_from<self, at::lbAudioAx_800236DC>(cpu);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

// The functions listed here are entered by the guest or as procs through their addresses, and
// return no value in a register.
constexpr Port kPorts[] = {
    {at::fn_8019EFC4, fn_8019EFC4, kNone},
    {at::fn_8019F1D0, fn_8019F1D0, kNone},
    {at::fn_8019F2D4, fn_8019F2D4, kNone},
    {at::fn_8019F6EC, fn_8019F6EC, kNone},
    {at::fn_8019F810, fn_8019F810, kNone},
    {at::fn_8019F9C4, fn_8019F9C4, kNone},
    {at::gm_Scene_GOver_OnEnter, gm_Scene_GOver_OnEnter, kNone},
    {at::gm_Scene_GOver_OnExit, gm_Scene_GOver_OnExit, kNone},
    {at::fn_801A0B60, fn_801A0B60, kNone},
    {at::gm_Scene_ComingSoon_OnEnter, gm_Scene_ComingSoon_OnEnter, kNone},
    {at::gm_Scene_ComingSoon_OnExit, gm_Scene_ComingSoon_OnExit, kNone},
};
// Fails the build if an entry is added out of address order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_19EF
