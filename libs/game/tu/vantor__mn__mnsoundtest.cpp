// The sound test page of the main menu: a music panel of 80 songs and a
// sound-effect panel of 30 banks, songs and sounds played, faded out and
// ducked with the analog triggers, and the page's opening and closing.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/records/pad_status.h"
#include "game/records/tul_text.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_printer.h"
#include "game/shared/joint_by_index.h"
#include "game/shared/menu_page_steps.h"
#include "game/shared/proc_hand_over.h"
#include "game/shared/straight_port_calls.h"

namespace korv::game::tu::u_vantor_mn_mnsoundtest {
namespace {

namespace at {
constexpr u32 lbAudioAx_80023090 = 0x80023090;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80023968 = 0x80023968;
constexpr u32 lbAudioAx_80023A44 = 0x80023A44;
constexpr u32 lbAudioAx_80023B24 = 0x80023B24;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_800245F4 = 0x800245F4;
constexpr u32 lbAudioAx_80024614 = 0x80024614;
constexpr u32 gmMainLib_8015ECB0 = 0x8015ECB0;
constexpr u32 gmMainLib_8015ED68 = 0x8015ED68;
constexpr u32 gmMainLib_8015ED74 = 0x8015ED74;
constexpr u32 gm_801601C4 = 0x801601C4;
constexpr u32 gm_80160244 = 0x80160244;
constexpr u32 gm_801603B0 = 0x801603B0;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022EA08 = 0x8022EA08;
constexpr u32 mn_8022EC18 = 0x8022EC18;
constexpr u32 mn_8022EE84 = 0x8022EE84;
constexpr u32 mn_8022EFD8 = 0x8022EFD8;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 mnSoundTest_8024A790 = 0x8024A790;
constexpr u32 mnSoundTest_8024A958 = 0x8024A958;
constexpr u32 mnSoundTest_8024AA70 = 0x8024AA70;
constexpr u32 mnSoundTest_8024ABF8 = 0x8024ABF8;
constexpr u32 mnSoundTest_8024AD58 = 0x8024AD58;
constexpr u32 fn_8024AED0 = 0x8024AED0;
constexpr u32 fn_8024B2B0 = 0x8024B2B0;
constexpr u32 fn_8024B7E4 = 0x8024B7E4;
constexpr u32 fn_8024B8B4 = 0x8024B8B4;
constexpr u32 fn_8024BAF0 = 0x8024BAF0;
constexpr u32 mnSoundTest_8024BCA0 = 0x8024BCA0;
constexpr u32 mnSoundTest_8024BEE0 = 0x8024BEE0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjReqAnim = 0x8036F934;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 vec_0 = 0x803EF0A8;
constexpr u32 vec_1 = 0x803EF0B4;
constexpr u32 vec_2 = 0x803EF0C0;
constexpr u32 vec_3 = 0x803EF0CC;
constexpr u32 vec_4 = 0x803EF0D8;
constexpr u32 vec_5 = 0x803EF0E4;
constexpr u32 vec_6 = 0x803EF0F0;
constexpr u32 vec_7 = 0x803EF0FC;
constexpr u32 vec_8 = 0x803EF108;
constexpr u32 text_ids = 0x803EF114;
constexpr u32 data_2 = 0x803EF164;
constexpr u32 data_3 = 0x803EF3E4;
constexpr u32 data_4 = 0x803EF404;
constexpr u32 mnSoundTest_803EF4F4 = 0x803EF4F4;
constexpr u32 mnSoundTest_803EF50C = 0x803EF50C;
constexpr u32 mnSoundTest_803EF51C = 0x803EF51C;
constexpr u32 mnSoundTest_803EF528 = 0x803EF528;
constexpr u32 mnSoundTest_803EF540 = 0x803EF540;
constexpr u32 mnSoundTest_803EF55C = 0x803EF55C;
constexpr u32 mnSoundTest_803EF57C = 0x803EF57C;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 mnSoundTest_804A08C8 = 0x804A08C8;
constexpr u32 mnSoundTest_804D6C40 = 0x804D6C40;
constexpr u32 mnSoundTest_804D6C44 = 0x804D6C44;
constexpr u32 mnSoundTest_804D6C48 = 0x804D6C48;
constexpr u32 mnSoundTest_804D6C4C = 0x804D6C4C;
}  // namespace at

namespace ms = main_menu_state;
namespace mi = menu_input;
namespace rk = rt::return_kind;

// SoundTestMenuData, the screen object's user data.
constexpr u32 kMode = 0;          // u8: kMusicColumn, kSoundColumn, kNumberEntry
constexpr u32 kSongIndex = 1;     // u8, 0..79
// kNoSong is 80, one past the last slot, so while nothing plays this byte cannot match kSongIndex,
// and the A button's "same song" test in fn_8024B2B0 fails as it must.
constexpr u32 kPlayingSong = 2;   // u8, kNoSong when none
constexpr u32 kBankIndex = 3;     // u8, 0..29
// Counts sounds within the chosen bank. It has no meaning for another bank, so fn_8024B2B0 puts it
// back to 0 whenever the bank changes.
constexpr u32 kSoundNumber = 4;   // u16
// Both fade factors double as the flag for a running fade. Exactly 1.0 means idle; the Start
// button moves the factor to kFadeStart, and from then on fade_step lowers it because it is below
// 1.0.
constexpr u32 kMusicFade = 8;     // f32, 1.0 when no fade runs
constexpr u32 kSfxFade = 12;      // f32
constexpr u32 kTitleText = 16;    // the texts, 0 when none
constexpr u32 kSongTitleText = 20;
constexpr u32 kSongNumberText = 24;
constexpr u32 kSoundNumberText = 28;
constexpr u32 kDataSize = 32;

constexpr u32 kMusicColumn = 0;
constexpr u32 kSoundColumn = 1;
constexpr u32 kNumberEntry = 2;
constexpr u32 kSongs = 80;
constexpr u32 kNoSong = kSongs;
constexpr u32 kBanks = 30;
// A song slot does not index these entries directly. song_entry first reads the slot's byte in
// text_ids and uses that as the entry number: a byte of 5 gives the entry at data_2 + 40. The
// displayed order can therefore differ from the order of the entries.
constexpr u32 kSongEntrySize = 8;  // SoundTestSongEntry: u16 title message, 2 bytes, u32 music id
constexpr u32 kSongMusicId = 4;

constexpr u32 kSoundTestPage = 27;
constexpr u32 kDataPage = 5;
constexpr u32 kDataPageItem = 2;
constexpr u32 kTitleMessage = 190;
constexpr u32 kAllocLine = 1524;

// Joints of the screen's tree, depth first.
constexpr u32 kFrameJoint = 1;
constexpr u32 kMusicHighlight = 2;
constexpr u32 kPlayingMarker = 4;
constexpr u32 kMusicMarker = 5;
constexpr u32 kSoundHighlight = 11;
constexpr u32 kPlayedFlash = 13;
constexpr u32 kSoundMarker = 14;
constexpr u32 kNumberBox = 19;
constexpr u32 kNumberHighlight = 20;
constexpr u32 kBankLabel = 21;

// Animation-kind masks of the poses.
constexpr u32 kPoseTree = 0x80;
constexpr u32 kPoseLabel = 0xA0;
constexpr u32 kPoseHighlight = 0x420;

constexpr f64 kFadeStep = 0.019999999552965164;
// One step below 1.0, so the fade counts as running at once. At 0.02 a frame it takes about 49
// further frames to get from here to 0.0.
constexpr f64 kFadeStart = 0.9800000190734863;
// Compared with the product of (1 - trigger) over the four pads, not with a trigger itself. A
// single trigger at 0.05 gives 0.95 and is ignored; one at 0.25 gives 0.75 and ducks the sound.
constexpr f64 kTriggerQuiet = 0.8999999761581421;
constexpr f64 kNumberZ = 18.0;
constexpr f64 kNumberScale = 0.03999999910593033;
constexpr f64 kSongTitleScale = 0.03500000014901161;
constexpr f64 kSongTitleBox[3] = {18.0, 350.0, 10.0};  // z, width, height
constexpr u8 kNumberAlign = 1;
constexpr u8 kSongTitleAlign = 2;

constexpr u32 kPadTriggerL = 0x30;  // TUL_PadStatus floats
constexpr u32 kPadTriggerR = 0x34;

u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::user_data); }
u32 root_joint(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::object); }
// The input procs run on an object of their own, made at the end of mnSoundTest_8024BEE0, so they
// cannot find the page's data through their own argument and go through this word instead.
u32 screen(Cpu& cpu) { return rt::read32(cpu, at::mnSoundTest_804D6C40); }
// Offsets count from the guest stack pointer, so a caller must have entered its frame first, and
// the offset with its buffer must fit inside the size it gave to frame_enter.
u32 sp_at(Cpu& cpu, u32 offset) { return cpu.regs.gpr[1] + offset; }

// The music id and title message of song slot s.
u32 song_entry(Cpu& cpu, u32 song) { return at::data_2 + kSongEntrySize * rt::read8(cpu, at::text_ids + song); }
// The chosen position is translated through the byte table at data_3. The result, not the
// position, is what the audio calls take and what indexes the label frames at data_4.
u32 bank_of(Cpu& cpu, u32 data) { return rt::read8(cpu, at::data_3 + rt::read8(cpu, data + kBankIndex)); }

// The single-precision value of an integer, through the guest's
// conversion site K of Self.
template <u32 Self, u32 K>
f64 single_of(Cpu& cpu, u32 value, bool is_signed) {
  return ppc::to_single(int_to_float<Self>(cpu, K, value, is_signed));
}

// A text slot emptied: the text destroyed and the word cleared.
template <u32 Self, u32 K>
void drop_text(Cpu& cpu, u32 slot) {
  // The word is cleared after the destroy, so a second call on the same slot finds 0 and does
  // nothing. The closing paths count on this, since some of the texts may not have been made yet.
  const u32 text = rt::read32(cpu, slot);
  if (text == 0) return;
  call_from<Self, at::TUL_SisLib_803A5CC4, K>(cpu, {text});
  rt::write32(cpu, slot, 0);
}

// The slots live in the user data, which is registered to be freed with the screen object. Both
// closing paths therefore run this when they hand over to fn_8024B7E4, while the record is still
// there to name the texts.
template <u32 Self>
void drop_all_texts(Cpu& cpu, u32 data) {
  drop_text<Self, 0>(cpu, data + kTitleText);
  drop_text<Self, 1>(cpu, data + kSongTitleText);
  drop_text<Self, 2>(cpu, data + kSongNumberText);
  drop_text<Self, 3>(cpu, data + kSoundNumberText);
}

// A number text at the given place, showing the digits that mn_8022EA08
// writes into the caller's buffer; kept in `slot`.
template <u32 Self, u32 K>
void make_number_text(Cpu& cpu, u32 slot, u32 place, u32 buffer, u32 number) {
  // The slot is overwritten without a look at its old value, so the caller must have destroyed the
  // earlier text. K is used for three different callees here because call sites are numbered
  // separately for each callee.
  const u32 text = call_from<Self, at::TUL_SisLib_803A6754, K>(cpu, {0, 0});
  rt::write32(cpu, slot, text);
  // `place` points at two floats, x and then y; the depth and the scale are the same for both
  // number texts of the page.
  store_f32(cpu, text + tul_text::pos_x, f32_at(cpu, place));
  store_f32(cpu, text + tul_text::pos_y, f32_at(cpu, place + 4));
  store_f32(cpu, text + tul_text::pos_z, kNumberZ);
  store_f32(cpu, text + tul_text::scale_x, kNumberScale);
  store_f32(cpu, text + tul_text::scale_y, kNumberScale);
  call_from<Self, at::mn_8022EA08, K>(cpu, {buffer, number});
  rt::write8(cpu, text + tul_text::base_align, kNumberAlign);
  // The text call takes a variable argument list, and the PowerPC convention has the caller tell
  // it through a condition bit whether float registers carry arguments. None do here, so the bit
  // must be cleared right before the call.
  clear_float_args_flag(cpu);
  call_from<Self, at::TUL_SisLib_803A6B98, K>(cpu, {text, buffer});
}

// The sound number text of number entry, made anew (the old one destroyed
// through Self's K-th destroy, its slot left to the new one).
template <u32 Self, u32 DestroyK, u32 K>
void write_sound_number(Cpu& cpu, u32 buffer) {
  // The number is read from the record, not passed in, so a caller has to store the new
  // kSoundNumber before it calls. The record is found through the screen word, whatever object the
  // caller itself runs on.
  const u32 data = user_data(cpu, screen(cpu));
  destroy_text_if_any<Self, DestroyK>(cpu, rt::read32(cpu, data + kSoundNumberText));
  make_number_text<Self, K>(cpu, data + kSoundNumberText, at::vec_8, buffer, rt::read16(cpu, data + kSoundNumber));
}

// The bank label (joint 21) at the frame of the chosen bank.
// K numbers the look-up, the conversion and the mask among Self's, TreeK
// the tree's request and step.
template <u32 Self, u32 K, u32 TreeK>
void pose_bank_label(Cpu& cpu, u32 gobj, u32 slot) {
  const u32 data = user_data(cpu, gobj);
  // The frame comes from the signed word at data_4 + 4 * bank, with the bank already translated by
  // bank_of. A translated value of 7 reads the word at data_4 + 28.
  const u32 bank = bank_of(cpu, data);
  const u32 label = joint_by_index<Self, K>(cpu, root_joint(cpu, gobj), slot, kBankLabel);
  const f64 frame = single_of<Self, K>(cpu, rt::read32(cpu, at::data_4 + 4 * bank), true);
  pose_tree<Self, TreeK, K, TreeK>(cpu, label, frame, kPoseLabel);
}

// The saved sound balance, a signed byte widened as the volume look-ups
// take it.
template <u32 Self, u32 K = rt::kSoleSite>
u32 saved_balance(Cpu& cpu) {
  // The cast through i8 widens the sign: a stored byte of 0xF6 becomes 0xFFFFFFF6, that is -10,
  // where a plain widening would hand on 246.
  return u32(i32(i8(u8(call_from<Self, at::gmMainLib_8015ED74, K>(cpu)))));
}

// The fades go on: a factor below 1.0 falls by a step a frame; when it has
// reached 0.0 it is back at 1.0 and its sound stops.
template <u32 Self, u32 StopSfxK>
void fade_step(Cpu& cpu, u32 data) {
  // A factor of exactly 1.0 skips the block, so an idle channel is not touched. The music and
  // sound-effect halves are independent and may fade at the same time.
  if (fcmp_less(cpu.regs, f32_at(cpu, data + kMusicFade), 1.0)) {
    store_f32(cpu, data + kMusicFade, ppc::fsubs(f32_at(cpu, data + kMusicFade), kFadeStep));
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, data + kMusicFade), 0.0)) {
      // Going back to 1.0 ends the fade and lets apply_volume return to the saved balance's
      // volume. The song is stopped in the same step, and kPlayingSong is cleared so that A on
      // that slot starts it again instead of stopping it.
      store_f32(cpu, data + kMusicFade, 1.0);
      call_from<Self, at::lbAudioAx_800236DC, 0>(cpu);
      rt::write8(cpu, data + kPlayingSong, kNoSong);
    }
  }
  if (fcmp_less(cpu.regs, f32_at(cpu, data + kSfxFade), 1.0)) {
    store_f32(cpu, data + kSfxFade, ppc::fsubs(f32_at(cpu, data + kSfxFade), kFadeStep));
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, data + kSfxFade), 0.0)) {
      // There is no record of a playing sound effect to clear, unlike the music half above.
      // StopSfxK numbers this stop among the caller's own calls of the same function.
      store_f32(cpu, data + kSfxFade, 1.0);
      call_from<Self, at::lbAudioAx_80023694, StopSfxK>(cpu);
    }
  }
}

// The common start of the input procs: nothing but the count-down while the
// menu input is locked, else the frame's menu events (kept for the menus).
template <u32 Self>
bool read_events(Cpu& cpu, u32& events) {
  // Both input procs return at once on false, before fade_step and the volume update. A locked
  // menu therefore holds running fades still as well as ignoring the buttons.
  if (count_down_menu_lock(cpu)) return false;
  events = read_menu_input<Self>(cpu);
  return true;
}

// One volume: the saved balance's when no trigger is pressed past the
// threshold and no fade runs (given only when it changed), else that volume
// scaled by the trigger factor and the fade.
template <u32 Self, u32 Balance, u32 SetVolume, u32 K>
void apply_volume(Cpu& cpu, f64 ducking, u32 fade_field, u32 last) {
  const f64 fade = f32_at(cpu, fade_field);
  // Both conditions must hold for the plain volume. When a trigger is let go, `last` still holds
  // the scaled value, so the comparison below normally finds a difference and the full volume is
  // sent once; after that, equal values send nothing.
  if (!fcmp_less(cpu.regs, ducking, kTriggerQuiet) && !fcmp_less(cpu.regs, fade, 1.0)) {
    const u32 v = call_from<Self, Balance, 0>(cpu, {saved_balance<Self, 2 * K>(cpu)});
    if (v == rt::read32(cpu, last)) return;
    call_from<Self, SetVolume, 0>(cpu, {v});
    rt::write32(cpu, last, v);
    return;
  }
  // While ducked or fading, the volume is sent on every call. A balance volume of 100 with a
  // trigger factor of 0.5 and a fade of 0.5 becomes 25. The saved balance is read through four
  // numbered sites in all, 0 and 1 for music and 2 and 3 for sound effects.
  const u32 w = call_from<Self, Balance, 1>(cpu, {saved_balance<Self, 2 * K + 1>(cpu)});
  const f64 scaled = ppc::fmuls(f32_at(cpu, fade_field), ppc::fmuls(ducking, single_of<Self, K>(cpu, w, true)));
  const u32 v = u32(float_to_int<Self>(cpu, K, scaled));
  call_from<Self, SetVolume, 1>(cpu, {v});
  rt::write32(cpu, last, v);
}

// The volume update that ends an ordinary frame of both input procs. It takes the screen object in
// r3. The left triggers duck the music and the right triggers the sound effects, each channel
// having its own fade and its own last-sent volume.
void mnSoundTest_8024A790(Cpu& cpu) {
  constexpr u32 self = at::mnSoundTest_8024A790;
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 data = user_data(cpu, cpu.regs.gpr[3]);
  f64 l = 1.0;
  f64 r = 1.0;
  // The ports multiply together, so several players add to the ducking: two left triggers at 0.5
  // leave 0.25. A trigger at rest contributes 1.0 and changes nothing, while one reading 1.0
  // brings the product to 0.
  for (u32 port = 0; port < 4; ++port) {
    const u32 pad = at::TUL_PadCopyStatus + tul_pad_status::kSize * port;
    const f64 a = f32_at(cpu, pad + kPadTriggerL);
    const f64 b = f32_at(cpu, pad + kPadTriggerR);
    l = ppc::fmuls(l, ppc::fsubs(1.0, a));
    r = ppc::fmuls(r, ppc::fsubs(1.0, b));
  }
  apply_volume<self, at::gm_801601C4, at::lbAudioAx_80024614, 0>(cpu, l, data + kMusicFade,
                                                                  at::mnSoundTest_804D6C48);
  apply_volume<self, at::gm_80160244, at::lbAudioAx_800245F4, 1>(cpu, r, data + kSfxFade,
                                                                  at::mnSoundTest_804D6C4C);
}

// Rebuilds the title and number of the chosen song. It runs once when the opening animation ends
// and again after each change of kSongIndex, which must be stored before the call.
void mnSoundTest_8024A958(Cpu& cpu) {
  constexpr u32 self = at::mnSoundTest_8024A958;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 data = user_data(cpu, cpu.regs.gpr[3]);
  // These destroys are given the text and not the slot, so the slots keep stale words until the
  // new texts are stored further down. Nothing may use them in between.
  destroy_text_if_any<self, 0>(cpu, rt::read32(cpu, data + kSongTitleText));
  destroy_text_if_any<self, 1>(cpu, rt::read32(cpu, data + kSongNumberText));
  call_with_singles<self, at::TUL_SisLib_803A5ACC>(
      cpu, {0, 0},
      {f32_at(cpu, at::vec_6), f32_at(cpu, at::vec_6 + 4), kSongTitleBox[0], kSongTitleBox[1], kSongTitleBox[2]});
  // The new text comes back in r3, so it has to be picked up before another guest call replaces
  // that register.
  const u32 title = cpu.regs.gpr[3];
  rt::write32(cpu, data + kSongTitleText, title);
  store_f32(cpu, title + tul_text::scale_x, kSongTitleScale);
  store_f32(cpu, title + tul_text::scale_y, kSongTitleScale);
  rt::write8(cpu, title + tul_text::base_align, kSongTitleAlign);
  const u32 song = rt::read8(cpu, data + kSongIndex);
  call_from<self, at::TUL_SisLib_803A6368>(cpu, {title, rt::read16(cpu, song_entry(cpu, song))});
  // The slot number is passed on as it is, without adding 1, so the first song is numbered from 0.
  make_number_text<self, 0>(cpu, data + kSongNumberText, at::vec_7, sp_at(cpu, 16), rt::read8(cpu, data + kSongIndex));
}

// Shows or hides the number entry box to fit the mode in r4. The argument decides, not kMode, but
// the callers in the input procs store the same value in kMode first so that the two agree.
void mnSoundTest_8024AA70(Cpu& cpu) {
  constexpr u32 self = at::mnSoundTest_8024AA70;
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 mode = cpu.regs.gpr[4] & 0xFF;
  const u32 box = joint_by_index<self, 0>(cpu, root_joint(cpu, gobj), sp_at(cpu, 56), kNumberBox);
  const u32 highlight = joint_by_index<self, 1>(cpu, root_joint(cpu, gobj), sp_at(cpu, 52), kNumberHighlight);
  const u32 data = user_data(cpu, gobj);
  if (mode == kNumberEntry) {
    write_sound_number<self, 0, 0>(cpu, sp_at(cpu, 36));
    call_from<self, at::TUL_JObjClearFlagsAll>(cpu, {box, kJointHidden});
  } else {
    // Outside number entry the number text must go as well as the box, since it is a separate text
    // and hiding the joint would not remove it.
    drop_text<self, 1>(cpu, data + kSoundNumberText);
    call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {box, kJointHidden});
  }
  // The highlight frame is 1.0 only for the sound column. During number entry it drops to 0.0, as
  // in the music column, while the box is shown instead.
  pose_tree<self>(cpu, highlight, mode == kSoundColumn ? 1.0 : 0.0, kPoseHighlight);
}

// Poses the music panel as chosen (flag 1) or not (flag 0). Up and down in fn_8024B2B0 call this
// together with mnSoundTest_8024AD58, so that exactly one panel looks chosen.
void mnSoundTest_8024ABF8(Cpu& cpu) {
  constexpr u32 self = at::mnSoundTest_8024ABF8;
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 flag = cpu.regs.gpr[4] & 0xFF;
  const u32 highlight = joint_by_index<self, 0>(cpu, root_joint(cpu, gobj), sp_at(cpu, 24), kMusicHighlight);
  const u32 marker = joint_by_index<self, 1>(cpu, root_joint(cpu, gobj), sp_at(cpu, 28), kMusicMarker);
  const u32 playing = joint_by_index<self, 2>(cpu, root_joint(cpu, gobj), sp_at(cpu, 20), kPlayingMarker);
  // Both frames are read before any pose, because posing the highlight's tree gives the highlight
  // joint itself a new frame. They are put back afterwards so that these two joints carry on from
  // where they were.
  const f64 highlight_frame = call_for_float<self, at::mn_8022F298, 0>(cpu, {highlight});
  const f64 playing_frame = call_for_float<self, at::mn_8022F298, 1>(cpu, {playing});
  pose_tree<self, 0, 0, 0>(cpu, highlight, single_of<self, 0>(cpu, flag, false), kPoseHighlight);
  // The highlight joint itself stays where it was; only its subtree moves.
  set_joint_frame<self>(cpu, highlight, highlight_frame);
  pose_tree<self, 1, 1, 1>(cpu, playing, playing_frame, kPoseTree);
  // The chosen column's marker starts at the beginning of vec_2, the range fn_8024B8B4 then keeps
  // advancing. The other column's marker is parked at the end of vec_3 and is not advanced.
  pose_tree<self, 2, 2, 2>(cpu, marker, f32_at(cpu, flag != 0 ? at::vec_2 + kRangeStart : at::vec_3 + kRangeEnd),
                           kPoseTree);
}

// The sound panel's counterpart of mnSoundTest_8024ABF8. Its flag is also handed on as the mode
// for mnSoundTest_8024AA70, which works because kMusicColumn is 0 and kSoundColumn is 1; callers
// pass one of these two.
void mnSoundTest_8024AD58(Cpu& cpu) {
  constexpr u32 self = at::mnSoundTest_8024AD58;
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 flag = cpu.regs.gpr[4] & 0xFF;
  const u32 highlight = joint_by_index<self, 0>(cpu, root_joint(cpu, gobj), sp_at(cpu, 24), kSoundHighlight);
  const u32 marker = joint_by_index<self, 1>(cpu, root_joint(cpu, gobj), sp_at(cpu, 28), kSoundMarker);
  const u32 flash = joint_by_index<self, 2>(cpu, root_joint(cpu, gobj), sp_at(cpu, 20), kPlayedFlash);
  const f64 highlight_frame = call_for_float<self, at::mn_8022F298>(cpu, {highlight});
  pose_tree<self, 0, 0, 0>(cpu, highlight, flag != 0 ? 1.0 : 0.0, kPoseHighlight);
  request_tree_frame<self, 1>(cpu, highlight, highlight_frame);
  animate_joint<self>(cpu, highlight);
  // The end of vec_5 is the flash's resting place. Playing a sound moves it to the start of that
  // range, and fn_8024B8B4 runs it out from there.
  pose_tree<self, 2, 1, 1>(cpu, flash, f32_at(cpu, at::vec_5 + kRangeEnd), kPoseTree);
  pose_tree<self, 3, 2, 2>(cpu, marker, f32_at(cpu, flag != 0 ? at::vec_2 + kRangeStart : at::vec_3 + kRangeEnd),
                           kPoseTree);
  call_from<self, at::mnSoundTest_8024AA70>(cpu, {gobj, flag});
}

// Input proc for number entry: left and right choose a sound, A plays it, Start fades it out. Back
// returns to fn_8024B2B0, which handed over to this proc. r3 is the input object, needed only for
// that hand-over.
void fn_8024AED0(Cpu& cpu) {
  constexpr u32 self = at::fn_8024AED0;
  const rt::Frame frame = rt::frame_enter(cpu, 176);
  const u32 input = cpu.regs.gpr[3];
  const u32 data = user_data(cpu, screen(cpu));
  u32 events = 0;
  if (!read_events<self>(cpu, events)) return;
  const u32 gobj = screen(cpu);
  if ((events & mi::kBack) != 0) {
    call_from<self, at::lbAudioAx_80023694, 0>(cpu);
    // The mode is stored before the pose and the hand-over, since fn_8024B2B0 reads it on its next
    // run to decide which column the buttons act on.
    rt::write8(cpu, data + kMode, kSoundColumn);
    call_from<self, at::mnSoundTest_8024AA70>(cpu, {gobj, rt::read8(cpu, data + kMode)});
    hand_over_proc<self>(cpu, input, at::fn_8024B2B0);
    return;
  }
  fade_step<self, 1>(cpu, data);
  // This byte is 1 from the page's entry until fn_8024BAF0 finishes the opening. Until then fades
  // may advance, but choices and volume changes are skipped.
  if (rt::read8(cpu, at::mnSoundTest_804D6C44) != 0) return;
  const u32 count = call_from<self, at::lbAudioAx_80023968>(cpu, {bank_of(cpu, data)});
  // A bank without sounds has nothing to play or choose.
  const bool empty = i32(count) <= 0;
  if ((events & mi::kA) != 0) {
    if (!empty) {
      const u32 number = rt::read16(cpu, data + kSoundNumber);
      const u32 bank = bank_of(cpu, data);
      // Playing cancels a running fade. The factor, the actual volume and the remembered volume
      // are reset together; with the factor alone the new sound would begin at the faded level
      // until the next volume update.
      store_f32(cpu, data + kSfxFade, 1.0);
      const u32 v = call_from<self, at::gm_80160244>(cpu, {saved_balance<self>(cpu)});
      call_from<self, at::lbAudioAx_800245F4>(cpu, {v});
      rt::write32(cpu, at::mnSoundTest_804D6C4C, v);
      const u32 id = call_from<self, at::lbAudioAx_80023A44>(cpu, {bank, number});
      // The previous sound is stopped before the new one starts, since stopping afterwards would
      // silence the new one as well.
      call_from<self, at::lbAudioAx_80023694, 2>(cpu);
      call_from<self, at::lbAudioAx_80023B24>(cpu, {id});
      const u32 flash = joint_by_index<self>(cpu, root_joint(cpu, screen(cpu)), sp_at(cpu, 124), kPlayedFlash);
      pose_tree<self>(cpu, flash, f32_at(cpu, at::vec_5 + kRangeStart), kPoseTree);
    }
  } else if ((events & mi::kStart) != 0) {
    // Only an idle channel can start a fade, so pressing Start again does not set a running one
    // back to 0.98. fade_step has already run this frame, so the first further drop comes on the
    // next.
    if (fcmp_equal(cpu.regs, f32_at(cpu, data + kSfxFade), 1.0)) store_f32(cpu, data + kSfxFade, kFadeStart);
  } else if ((events & mi::kLeft) != 0) {
    const u32 number = rt::read16(cpu, data + kSoundNumber);
    // Wraps downwards: in a bank of 12 sounds, 0 goes to 11. An empty bank keeps its number,
    // because count - 1 would not be a valid sound.
    if (!empty) rt::write16(cpu, data + kSoundNumber, u16(number != 0 ? number - 1 : count - 1));
    write_sound_number<self, 0, 0>(cpu, sp_at(cpu, 100));
  } else if ((events & mi::kRight) != 0) {
    // Steps first and wraps afterwards: with 12 sounds, 11 becomes 12 and then 0. With a count of
    // 0 the result is 0 as well, so this branch needs no separate test for an empty bank.
    rt::write16(cpu, data + kSoundNumber, u16(rt::read16(cpu, data + kSoundNumber) + 1));
    if (i32(rt::read16(cpu, data + kSoundNumber)) >= i32(count)) rt::write16(cpu, data + kSoundNumber, 0);
    write_sound_number<self, 1, 1>(cpu, sp_at(cpu, 80));
  }
  call_from<self, at::mnSoundTest_8024A790>(cpu, {screen(cpu)});
}

// Input proc for the two columns. Back and up/down are handled before the opening check, so they
// work while the page is still opening; the other buttons wait until fn_8024BAF0 has cleared
// mnSoundTest_804D6C44.
void fn_8024B2B0(Cpu& cpu) {
  constexpr u32 self = at::fn_8024B2B0;
  const rt::Frame frame = rt::frame_enter(cpu, 168);
  const u32 input = cpu.regs.gpr[3];
  const u32 data = user_data(cpu, screen(cpu));
  u32 events = 0;
  if (!read_events<self>(cpu, events)) return;
  const u32 gobj = screen(cpu);
  if ((events & mi::kBack) != 0) {
    // Nothing of the page is freed here. The screen's own proc compares the current page with
    // kSoundTestPage and starts the closing animation once they differ. The inner call supplies
    // the id of the music to go back to, through the same function that plays a chosen song.
    rt::write8(cpu, ms::kConfirmed, 0);
    call_from<self, at::mn_80229894>(cpu, {kDataPage, kDataPageItem, 3});
    call_from<self, at::lbAudioAx_80023694, 0>(cpu);
    call_from<self, at::gm_801603B0>(cpu);
    call_from<self, at::lbAudioAx_80023F28, 0>(cpu, {call_from<self, at::gmMainLib_8015ECB0>(cpu)});
    return;
  }
  if ((events & (mi::kUp | mi::kDown)) != 0) {
    // With two columns, up and down are the same toggle. The early return means a running fade
    // does not advance on this frame.
    rt::write8(cpu, data + kMode, rt::read8(cpu, data + kMode) == kMusicColumn ? kSoundColumn : kMusicColumn);
    const u32 mode = rt::read8(cpu, data + kMode);
    call_from<self, at::mnSoundTest_8024ABF8>(cpu, {gobj, mode == kMusicColumn ? 1u : 0u});
    call_from<self, at::mnSoundTest_8024AD58>(cpu, {gobj, mode});
    return;
  }
  fade_step<self, 1>(cpu, data);
  if (rt::read8(cpu, at::mnSoundTest_804D6C44) != 0) return;
  if (rt::read8(cpu, data + kMode) != kMusicColumn) {
    if ((events & mi::kA) != 0) {
      rt::write8(cpu, data + kMode, kNumberEntry);
      // The mode is stored, the box shown and the proc replaced in one go, so the next input frame
      // belongs to fn_8024AED0. Returning here keeps the same A press from doing anything else.
      call_from<self, at::mnSoundTest_8024AA70>(cpu, {gobj, kNumberEntry});
      hand_over_proc<self>(cpu, input, at::fn_8024AED0);
      return;
    }
    if ((events & mi::kLeft) != 0) {
      const u32 bank = rt::read8(cpu, data + kBankIndex);
      // The bank wraps both ways, 0 to 29 on the left and 29 to 0 on the right. The sound number
      // restarts at 0 because the new bank may hold fewer sounds than the old number.
      rt::write8(cpu, data + kBankIndex, u8(bank != 0 ? bank - 1 : kBanks - 1));
      rt::write16(cpu, data + kSoundNumber, 0);
      pose_bank_label<self, 0, 0>(cpu, screen(cpu), sp_at(cpu, 72));
    } else if ((events & mi::kRight) != 0) {
      rt::write8(cpu, data + kBankIndex, u8(rt::read8(cpu, data + kBankIndex) + 1));
      if (rt::read8(cpu, data + kBankIndex) > kBanks - 1) rt::write8(cpu, data + kBankIndex, 0);
      rt::write16(cpu, data + kSoundNumber, 0);
      pose_bank_label<self, 1, 1>(cpu, screen(cpu), sp_at(cpu, 60));
    }
  }
  if (rt::read8(cpu, data + kMode) == kMusicColumn) {
    const u32 song = rt::read8(cpu, data + kSongIndex);
    // A on the song that is already playing stops it; A on another slot falls through to the next
    // branch and starts that one.
    if ((events & mi::kA) != 0 && song == rt::read8(cpu, data + kPlayingSong)) {
      call_from<self, at::lbAudioAx_800236DC, 1>(cpu);
      rt::write8(cpu, data + kPlayingSong, kNoSong);
    } else if ((events & mi::kA) != 0) {
      // A new song cancels any fade. Storing the volume in mnSoundTest_804D6C48 as well keeps
      // apply_volume from sending the same value again at the end of the frame.
      store_f32(cpu, data + kMusicFade, 1.0);
      const u32 v = call_from<self, at::gm_801601C4>(cpu, {saved_balance<self>(cpu)});
      call_from<self, at::lbAudioAx_80024614>(cpu, {v});
      rt::write32(cpu, at::mnSoundTest_804D6C48, v);
      call_from<self, at::lbAudioAx_80023F28, 1>(
          cpu, {rt::read32(cpu, song_entry(cpu, rt::read8(cpu, data + kSongIndex)) + kSongMusicId)});
      rt::write8(cpu, data + kPlayingSong, rt::read8(cpu, data + kSongIndex));
      const u32 marker = joint_by_index<self, 2>(cpu, root_joint(cpu, gobj), sp_at(cpu, 84), kPlayingMarker);
      const f64 now = call_for_float<self, at::mn_8022F298>(cpu, {marker});
      pose_tree<self, 2, 2, 2>(cpu, marker, now, kPoseTree);
      const u32 id = rt::read32(cpu, song_entry(cpu, rt::read8(cpu, data + kSongIndex)) + kSongMusicId);
      // The id is passed on to gmMainLib_8015ED68 only when the first call answers non-zero for
      // it.
      if (call_from<self, at::lbAudioAx_80023090>(cpu, {id}) != 0) call_from<self, at::gmMainLib_8015ED68>(cpu, {id});
    } else if ((events & mi::kStart) != 0) {
      if (fcmp_equal(cpu.regs, f32_at(cpu, data + kMusicFade), 1.0)) store_f32(cpu, data + kMusicFade, kFadeStart);
    } else if ((events & mi::kLeft) != 0) {
      // Slots wrap from 0 to 79 and, in the branch below, from 79 to 0. The byte briefly holds 80
      // there before it is reset, ahead of the text rebuild that uses it as an index.
      rt::write8(cpu, data + kSongIndex, u8(song != 0 ? song - 1 : kSongs - 1));
      call_from<self, at::mnSoundTest_8024A958, 0>(cpu, {gobj});
    } else if ((events & mi::kRight) != 0) {
      rt::write8(cpu, data + kSongIndex, u8(song + 1));
      if (rt::read8(cpu, data + kSongIndex) > kSongs - 1) rt::write8(cpu, data + kSongIndex, 0);
      call_from<self, at::mnSoundTest_8024A958, 1>(cpu, {gobj});
    }
  }
  call_from<self, at::mnSoundTest_8024A790>(cpu, {screen(cpu)});
}

// Closing proc: runs three joints through vec_1 and then frees the screen object. All three share
// one range, so the sound panel's answer is enough to tell when the animation is over.
void fn_8024B7E4(Cpu& cpu) {
  constexpr u32 self = at::fn_8024B7E4;
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sound = joint_by_index<self, 0>(cpu, root_joint(cpu, gobj), sp_at(cpu, 32), kSoundHighlight);
  const u32 music = joint_by_index<self, 1>(cpu, root_joint(cpu, gobj), sp_at(cpu, 28), kMusicHighlight);
  const u32 edge = joint_by_index<self, 2>(cpu, root_joint(cpu, gobj), sp_at(cpu, 24), kFrameJoint);
  const f64 reached = call_for_float<self, at::mn_8022EFD8, 0>(cpu, {sound, at::vec_1});
  call_from<self, at::mn_8022EFD8, 1>(cpu, {music, at::vec_1});
  call_from<self, at::mn_8022EFD8, 2>(cpu, {edge, at::vec_1});
  if (fcmp_equal(cpu.regs, reached, f32_at(cpu, at::vec_1 + kRangeEnd))) call_from<self, at::TUL_GObjFree>(cpu, {gobj});
}

// The proc of the open page. While the page is current it advances the chosen column's marker, the
// playing marker when a song is on, and the flash; once another page is current it sets up the
// closing.
void fn_8024B8B4(Cpu& cpu) {
  constexpr u32 self = at::fn_8024B8B4;
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 data = user_data(cpu, gobj);
  if (rt::read8(cpu, ms::kPage) == kSoundTestPage) {
    if (rt::read8(cpu, data + kMode) == kMusicColumn) {
      const u32 marker = joint_by_index<self, 0>(cpu, root_joint(cpu, gobj), sp_at(cpu, 32), kMusicMarker);
      call_from<self, at::mn_8022EC18, 0>(cpu, {marker, at::vec_2, kPoseTree});
    }
    if (rt::read8(cpu, data + kMode) != kMusicColumn) {
      const u32 marker = joint_by_index<self, 1>(cpu, root_joint(cpu, gobj), sp_at(cpu, 32), kSoundMarker);
      call_from<self, at::mn_8022EC18, 1>(cpu, {marker, at::vec_2, kPoseTree});
    }
    if (rt::read8(cpu, data + kPlayingSong) != kNoSong) {
      const u32 playing = joint_by_index<self, 2>(cpu, root_joint(cpu, gobj), sp_at(cpu, 16), kPlayingMarker);
      call_from<self, at::mn_8022EC18, 2>(cpu, {playing, at::vec_4, kPoseTree});
    }
    const u32 flash = joint_by_index<self, 3>(cpu, root_joint(cpu, gobj), sp_at(cpu, 16), kPlayedFlash);
    call_from<self, at::mn_8022EC18, 3>(cpu, {flash, at::vec_5, kPoseTree});
    return;
  }
  hand_over_proc<self>(cpu, gobj, at::fn_8024B7E4);
  drop_all_texts<self>(cpu, data);
  const u32 sound = joint_by_index<self, 4>(cpu, root_joint(cpu, gobj), sp_at(cpu, 28), kSoundHighlight);
  const u32 music = joint_by_index<self, 5>(cpu, root_joint(cpu, gobj), sp_at(cpu, 24), kMusicHighlight);
  const u32 edge = joint_by_index<self, 6>(cpu, root_joint(cpu, gobj), sp_at(cpu, 20), kFrameJoint);
  // The joints are set to the start of vec_1 so that fn_8024B7E4, which frees the object at the
  // end of that range, plays the closing from its beginning.
  set_joint_frame<self, 0, 0>(cpu, sound, f32_at(cpu, at::vec_1 + kRangeStart));
  set_joint_frame<self, 1, 1>(cpu, music, f32_at(cpu, at::vec_1 + kRangeStart));
  set_joint_frame<self, 2, 2>(cpu, edge, f32_at(cpu, at::vec_1 + kRangeStart));
}

// Opening proc: advances the panels and the frame through vec_0 and, at its end, turns the page
// over to fn_8024B8B4. If the page is left before that, it goes straight to closing without ever
// making the song texts.
void fn_8024BAF0(Cpu& cpu) {
  constexpr u32 self = at::fn_8024BAF0;
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sound = joint_by_index<self, 0>(cpu, root_joint(cpu, gobj), sp_at(cpu, 28), kSoundHighlight);
  const u32 music = joint_by_index<self, 1>(cpu, root_joint(cpu, gobj), sp_at(cpu, 24), kMusicHighlight);
  const u32 edge = joint_by_index<self, 2>(cpu, root_joint(cpu, gobj), sp_at(cpu, 20), kFrameJoint);
  if (rt::read8(cpu, ms::kPage) != kSoundTestPage) {
    hand_over_proc<self, 1, 1>(cpu, gobj, at::fn_8024B7E4);
    drop_all_texts<self>(cpu, user_data(cpu, gobj));
    return;
  }
  const f64 reached = call_for_float<self, at::mn_8022EE84, 0>(cpu, {sound, at::vec_0, kPoseTree});
  call_from<self, at::mn_8022EE84, 1>(cpu, {music, at::vec_0, kPoseTree});
  call_from<self, at::mn_8022EFD8>(cpu, {edge, at::vec_0});
  if (!fcmp_equal(cpu.regs, reached, f32_at(cpu, at::vec_0 + kRangeEnd))) return;
  hand_over_proc<self, 0, 0>(cpu, gobj, at::fn_8024B8B4);
  // The song texts appear only now, when the panels have arrived. Clearing mnSoundTest_804D6C44
  // last opens the page to the remaining buttons.
  call_from<self, at::mnSoundTest_8024A958>(cpu, {gobj});
  rt::write8(cpu, at::mnSoundTest_804D6C44, 0);
}

// Builds the screen object, its record and its first poses. The record is filled completely before
// it is attached, with the text slots at 0 so that the destroy and drop helpers find nothing in
// them.
void mnSoundTest_8024BCA0(Cpu& cpu) {
  constexpr u32 self = at::mnSoundTest_8024BCA0;
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const auto [gobj, joint] = make_page_model<self>(cpu, at::mnSoundTest_804D6C40, at::mnSoundTest_804A08C8);
  set_tree_frame<self, 0, 0>(cpu, joint, 0.0);
  setup_stamped_proc<self>(cpu, gobj, at::fn_8024BAF0);
  const u32 data = call_from<self, at::TUL_MemAlloc>(cpu, {kDataSize});
  if (data == 0) {
    print_from<self, at::OSReport>(cpu, {at::mnSoundTest_803EF4F4});
    call_from<self, at::__assert>(cpu, {at::mnSoundTest_803EF50C, kAllocLine, at::mnSoundTest_803EF51C});
    return;
  }
  rt::write8(cpu, data + kSongIndex, 0);
  rt::write8(cpu, data + kPlayingSong, kNoSong);
  rt::write16(cpu, data + kSoundNumber, 0);
  rt::write8(cpu, data + kBankIndex, 0);
  rt::write8(cpu, data + kMode, kMusicColumn);
  store_f32(cpu, data + kMusicFade, 1.0);
  store_f32(cpu, data + kSfxFade, 1.0);
  for (const u32 slot : {kTitleText, kSongTitleText, kSongNumberText, kSoundNumberText}) rt::write32(cpu, data + slot, 0);
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::TUL_Free, data});
  const u32 titled = user_data(cpu, screen(cpu));
  destroy_text_if_any<self>(cpu, rt::read32(cpu, titled + kTitleText));
  create_page_text<self>(cpu, titled + kTitleText, kTitleMessage);
  // The page starts in the music column, so the music panel is posed as chosen with 1 and the
  // sound panel as not chosen with 0, which also hides the number box.
  const u32 mode = rt::read8(cpu, data + kMode);
  call_from<self, at::mnSoundTest_8024ABF8>(cpu, {gobj, mode == kMusicColumn ? 1u : 0u});
  call_from<self, at::mnSoundTest_8024AD58>(cpu, {gobj, rt::read8(cpu, data + kMode)});
  pose_bank_label<self, 0, 1>(cpu, gobj, sp_at(cpu, 36));
}

// Entry to the page. The page number is set first because fn_8024BAF0 closes a screen whose page
// is not current. The volumes are primed with the saved balance's values, so that the first volume
// update sends nothing unless something has changed.
void mnSoundTest_8024BEE0(Cpu& cpu) {
  constexpr u32 self = at::mnSoundTest_8024BEE0;
  const u32 pass_on = cpu.regs.gpr[3];
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  enter_menu_page(cpu, kSoundTestPage);
  rt::write32(cpu, at::mnSoundTest_804D6C48,
              call_from<self, at::gm_801601C4>(cpu, {saved_balance<self, 0>(cpu)}));
  rt::write32(cpu, at::mnSoundTest_804D6C4C,
              call_from<self, at::gm_80160244>(cpu, {saved_balance<self, 1>(cpu)}));
  rt::write8(cpu, at::mnSoundTest_804D6C44, 1);
  load_page_sections<self>(cpu, at::mnSoundTest_804A08C8,
                           {at::mnSoundTest_803EF528, at::mnSoundTest_803EF540, at::mnSoundTest_803EF55C,
                            at::mnSoundTest_803EF57C});
  // The sections must be loaded by now, as the model is built from them. The caller's r3 is passed
  // through unchanged, and the input object made afterwards is what this function returns.
  call_from<self, at::mnSoundTest_8024BCA0>(cpu, {pass_on});
  const u32 input = call_from<self, at::GObj_Create>(cpu, {0, 1, 0x80});
  cpu.regs.gpr[3] = setup_stamped_proc<self>(cpu, input, at::fn_8024B2B0);
}

// The table has to stay in ascending address order, which the static_assert below checks. Only the
// entry function hands a value back in r3.
constexpr Port kPorts[] = {
    {at::mnSoundTest_8024A790, mnSoundTest_8024A790, rk::none},
    {at::mnSoundTest_8024A958, mnSoundTest_8024A958, rk::none},
    {at::mnSoundTest_8024AA70, mnSoundTest_8024AA70, rk::none},
    {at::mnSoundTest_8024ABF8, mnSoundTest_8024ABF8, rk::none},
    {at::mnSoundTest_8024AD58, mnSoundTest_8024AD58, rk::none},
    {at::fn_8024AED0, fn_8024AED0, rk::none},
    {at::fn_8024B2B0, fn_8024B2B0, rk::none},
    {at::fn_8024B7E4, fn_8024B7E4, rk::none},
    {at::fn_8024B8B4, fn_8024B8B4, rk::none},
    {at::fn_8024BAF0, fn_8024BAF0, rk::none},
    {at::mnSoundTest_8024BCA0, mnSoundTest_8024BCA0, rk::none},
    {at::mnSoundTest_8024BEE0, mnSoundTest_8024BEE0, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnsoundtest
