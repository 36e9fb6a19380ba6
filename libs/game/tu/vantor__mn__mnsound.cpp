// The sound options: the output option (two values, handed to the audio
// library at once) and the volume balance slider (-100 to 100 in steps of 5,
// kept in the game data and saved on back), with a row marker and a
// description of the highlighted row.
#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/shared/body_entries.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_printer.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/menu_page_steps.h"
#include "game/shared/straight_port_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_mn_mnsound {
namespace {

namespace at {
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80024BD0 = 0x80024BD0;
constexpr u32 lbAudioAx_80024C08 = 0x80024C08;
constexpr u32 gmMainLib_8015ED74 = 0x8015ED74;
constexpr u32 gmMainLib_8015ED80 = 0x8015ED80;
constexpr u32 gm_801602C0 = 0x801602C0;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022EC18 = 0x8022EC18;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
// The entries up to mnSound_8024A09C are this unit's own ports; each address also serves as the
// Self argument that names the calling function at its call sites.
constexpr u32 mnSound_802492CC = 0x802492CC;
constexpr u32 fn_80249A1C = 0x80249A1C;
constexpr u32 mnSound_80249C08 = 0x80249C08;
constexpr u32 mnSound_8024A09C = 0x8024A09C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 mnSound_803EEED8 = 0x803EEED8;  // the option highlight, then the marker's and joint 11's ranges
// Sits right behind the two option ranges: 0x803EEED8 + 0x24 + 2 * 12 = 0x803EEF14, and
// volume_right follows 12 bytes later.
constexpr u32 volume_left = 0x803EEF14;
constexpr u32 volume_right = 0x803EEF20;
constexpr u32 no_record_report = 0x803EEF2C;
constexpr u32 source_file = 0x803EEF44;
constexpr u32 record_expression = 0x803EEF50;
constexpr u32 joint_symbol = 0x803EEF5C;
constexpr u32 joint_anim_symbol = 0x803EEF74;
constexpr u32 material_anim_symbol = 0x803EEF90;
constexpr u32 shape_anim_symbol = 0x803EEFB0;
constexpr u32 mnSound_804A08A8 = 0x804A08A8;  // the model's archive sections
constexpr u32 joint_header_file = 0x804D5008;
constexpr u32 null_joint_expression = 0x804D5010;
constexpr u32 mnSound_804D6C30 = 0x804D6C30;  // the model GObj
}  // namespace at

namespace rk = rt::return_kind;
namespace ms = main_menu_state;
namespace mi = menu_input;
namespace snd = interface_sound;

// SoundMenuData
constexpr u32 kShowTimer = 0x00;    // u8, frames left before the model shows
constexpr u32 kSoundOption = 0x01;  // u8, 0 or 1
constexpr u32 kCursor = 0x02;       // u8, 0 the output option, 1 the balance
// Stored as the low byte and widened again by balance_of, so -5 is kept as 0xFB; a plain read8
// would give 251.
constexpr u32 kBalance = 0x03;      // s8
// Zero means no text is shown.
constexpr u32 kDescText = 0x04;     // the description's TUL_Text
constexpr u32 kDataSize = 8;
// TUL_GObj
constexpr u32 kObject = 0x28;
constexpr u32 kUserData = 0x2C;
// TUL_JObj
constexpr u32 kTranslate = 0x38;

constexpr u8 kMenuId = 20;
// Counted down once per run of fn_80249A1C: 19 runs keep the model hidden and the 20th shows it.
constexpr u8 kShowDelay = 20;
constexpr u32 kAllocLine = 556;
constexpr u32 kGetTranslationLine = 979, kSetTranslateXLine = 932;
constexpr u32 kRowMessage = 187;  // 188 for the balance row
constexpr u32 kBackMenu = 4, kBackCursor = 1;
// The limits test the value before the step and rely on multiples of 5: -95 passes and lands on
// -100, which is then refused, and likewise 95 and 100.
constexpr i32 kBalanceStep = 5, kLowestStep = -99, kHighestStep = 99;
constexpr u32 kSliderTrack = 200;

// Joints of the model by depth-first index.
constexpr u32 kTrackStart = 3, kTrackEnd = 4, kSlider = 6, kOptionIndicator = 8;
// Option 1 comes before option 0 in the tree, so the joint index can't be computed as a base plus
// the option.
constexpr u32 kOption1 = 9, kOption0 = 10, kOptionJoint = 11, kRowMarker = 14;

// mnSound_803EEED8
constexpr u32 kHighlightRange = at::mnSound_803EEED8;
// Two ranges of kRangeSize bytes, picked by the cursor: row 1 uses 0x0C + 12 = 0x18.
constexpr u32 kMarkerRanges = at::mnSound_803EEED8 + 0x0C;
// Two ranges, picked by the output option: option 1 uses 0x24 + 12 = 0x30.
constexpr u32 kOptionRanges = at::mnSound_803EEED8 + 0x24;
constexpr u32 kRangeSize = 12;

constexpr u32 kSectionNames[4] = {at::joint_symbol, at::joint_anim_symbol, at::material_anim_symbol,
                                  at::shape_anim_symbol};

u32 model_gobj(Cpu& cpu) { return rt::read32(cpu, at::mnSound_804D6C30); }
// Goes through the model GObj's user data, so it is usable only once mnSound_80249C08 has attached
// the record.
u32 menu_data(Cpu& cpu) { return rt::read32(cpu, model_gobj(cpu) + kUserData); }
u32 model_joint(Cpu& cpu) { return rt::read32(cpu, model_gobj(cpu) + kObject); }
i32 balance_of(Cpu& cpu, u32 data) { return i32(i8(rt::read8(cpu, data + kBalance))); }

// The description of the highlighted row in place of the one shown.
template <u32 Self, u32 K>
void replace_row_text(Cpu& cpu) {
  const u32 data = menu_data(cpu);
  // The old text has to go first, because the creation below is handed the address of the field
  // that holds its handle.
  destroy_text_if_any<Self, K>(cpu, rt::read32(cpu, data + kDescText));
  create_page_text<Self, K>(cpu, data + kDescText, kRowMessage + (rt::read8(cpu, data + kCursor) != 0 ? 1 : 0));
}

// The frame words of the caller that receive the slider's joints and the
// copies of the two track ends' translations (offsets from its r1).
struct SliderSlots {
  // The offsets differ between callers and even between the left and right steps of one caller;
  // each vector needs 12 bytes, as in 148 to 160.
  u32 slider, start, end, start_vec, end_vec;
};
// The caller's first site of each callee the slider steps call.
struct SliderSites {
  // find and check each use three consecutive sites from the number given, the others one. The
  // right step therefore starts at find 6 and check 3: the left step took finds 0 to 2 and the
  // left option change 3 to 5.
  u32 find, check, request, mark, volumes;
};

// The slider placed between the track's ends for balance b (-100 on the
// start, 100 on the end), its animation started toward the side of a step,
// and the audio library's volumes set from the balance.
template <u32 Self, SliderSites K>
void sound_place_slider(Cpu& cpu, u32 joint, i32 balance, i32 step, const SliderSlots& slots) {
  // No frame is entered here, so r1 is still the caller's and the slots must lie inside the frame
  // that caller opened.
  const u32 sp = cpu.regs.gpr[1];
  find_page_joint<Self, K.find>(cpu, joint, sp + slots.slider, kSlider);
  find_page_joint<Self, K.find + 1>(cpu, joint, sp + slots.start, kTrackStart);
  find_page_joint<Self, K.find + 2>(cpu, joint, sp + slots.end, kTrackEnd);
  const u32 start = rt::read32(cpu, sp + slots.start);
  if (start == 0)
    call_from<Self, at::__assert, K.check>(cpu, {at::joint_header_file, kGetTranslationLine, at::null_joint_expression});
  // Copies all three translation floats, though only x is used below.
  rt::guest_memmove(cpu, sp + slots.start_vec, start + kTranslate, 12);
  const u32 end = rt::read32(cpu, sp + slots.end);
  if (end == 0)
    call_from<Self, at::__assert, K.check + 1>(cpu,
                                               {at::joint_header_file, kGetTranslationLine, at::null_joint_expression});
  rt::guest_memmove(cpu, sp + slots.end_vec, end + kTranslate, 12);
  // Maps -100..100 onto 0..1: balance 0 gives 100 / 200 = 0.5 and balance 50 gives 150 / 200 =
  // 0.75.
  const f64 t = ppc::fdivs(f64(balance + 100), f64(kSliderTrack));
  const f64 from = f32_at(cpu, sp + slots.start_vec);
  // Computes t * (end - start) + start in single precision with a fused multiply-add. With t =
  // 0.75, start -4 and end 4, x is 0.75 * 8 - 4 = 2.
  const f64 x = ppc::fmadds(t, ppc::fsubs(f32_at(cpu, sp + slots.end_vec), from), from);
  const u32 slider = rt::read32(cpu, sp + slots.slider);
  if (slider == 0)
    call_from<Self, at::__assert, K.check + 2>(cpu, {at::joint_header_file, kSetTranslateXLine, at::null_joint_expression});
  // Writes x alone; the slider keeps its own y and z.
  store_f32(cpu, slider + kTranslate, x);
  // The translation was written straight to memory, so the joint's matrix must be marked or it
  // would stay at the old position.
  jobj_mark_mtx_dirty_if_clean<Self, K.mark>(cpu, slider);
  // A step of 0 places the slider without starting an animation, which is what page creation
  // wants. Otherwise the first float of the left or right range is the frame requested, and
  // fn_80249A1C carries the animation on from there.
  if (step != 0)
    request_tree_frame<Self, K.request>(cpu, rt::read32(cpu, sp + slots.slider),
                                        f32_at(cpu, step < 0 ? at::volume_left : at::volume_right));
  // A negative balance is passed as a sign-extended word: -5 goes out as 0xFFFFFFFB.
  call_from<Self, at::gm_801602C0, K.volumes>(cpu, {u32(balance)});
}

struct OptionSlots {
  u32 indicator, option0, option1;
};
struct OptionSites {
  // find, request and animate each use three consecutive sites, frame and colour two.
  u32 find, frame, request, colour, animate;
};

// The output option shown: the indicator at frame o, the two option joints
// re-applied at the frames they were at with the menu's colour step.
template <u32 Self, OptionSites K>
void sound_show_mode(Cpu& cpu, u32 joint, u32 option, const OptionSlots& slots) {
  const u32 sp = cpu.regs.gpr[1];
  const u32 indicator = sp + slots.indicator, option0 = sp + slots.option0, option1 = sp + slots.option1;
  find_page_joint<Self, K.find>(cpu, joint, indicator, kOptionIndicator);
  find_page_joint<Self, K.find + 1>(cpu, joint, option0, kOption0);
  find_page_joint<Self, K.find + 2>(cpu, joint, option1, kOption1);
  // Both current frames are read before either joint is touched, so the requests below put each
  // joint back where it was instead of restarting its animation.
  const f64 at0 = ppc::frsp(call_for_float<Self, at::mn_8022F298, K.frame>(cpu, {rt::read32(cpu, option0)}));
  const f64 at1 = ppc::frsp(call_for_float<Self, at::mn_8022F298, K.frame + 1>(cpu, {rt::read32(cpu, option1)}));
  // The option number is itself the frame, 0 or 1.
  set_tree_frame<Self, K.request, K.animate>(cpu, rt::read32(cpu, indicator), f64(option));
  request_tree_frame<Self, K.request + 1>(cpu, rt::read32(cpu, option0), at0);
  call_from<Self, at::mn_8022F3D8, K.colour>(cpu, {rt::read32(cpu, option0), 0xFF, 0x80});
  animate_tree<Self, K.animate + 1>(cpu, rt::read32(cpu, option0));
  request_tree_frame<Self, K.request + 2>(cpu, rt::read32(cpu, option1), at1);
  call_from<Self, at::mn_8022F3D8, K.colour + 1>(cpu, {rt::read32(cpu, option1), 0xFF, 0x80});
  animate_tree<Self, K.animate + 2>(cpu, rt::read32(cpu, option1));
}

// The balance stepped by 5 toward `step`, the slider and the volumes moved
// with it and the new value kept in the game data.
template <SliderSites K, u32 SaveK>
void step_balance(Cpu& cpu, i32 step, const SliderSlots& slots) {
  constexpr u32 self = at::mnSound_802492CC;
  const u32 data = menu_data(cpu);
  // The caller has already checked the limit, so the sum stays within -100..100 and fits the
  // signed byte: -95 - 5 = -100 is stored as 0x9C.
  rt::write8(cpu, data + kBalance, u8(balance_of(cpu, data) + step * kBalanceStep));
  sound_place_slider<self, K>(cpu, model_joint(cpu), balance_of(cpu, menu_data(cpu)), step, slots);
  // Updates the game data on each step; the save to the card waits until the page is left with
  // back.
  call_from<self, at::gmMainLib_8015ED80, SaveK>(cpu, {u32(balance_of(cpu, menu_data(cpu)))});
}

// The output option set to `option`, shown and handed to the audio library.
template <OptionSites K, u32 AudioK>
void set_option(Cpu& cpu, u32 option, const OptionSlots& slots) {
  constexpr u32 self = at::mnSound_802492CC;
  // The handler calls this only when the value really changes, so the sound, the redraw and the
  // audio call don't repeat for the option already set.
  rt::write8(cpu, menu_data(cpu) + kSoundOption, u8(option));
  sound_show_mode<self, K>(cpu, model_joint(cpu), option, slots);
  call_from<self, at::lbAudioAx_80024C08, AudioK>(cpu, {option});
}

// Runs as the proc of its own input GObj. One action is handled per run, in the order back, up or
// down, left, right, so back wins when several bits are set together.
void mnSound_802492CC(Cpu& cpu) {
  constexpr u32 self = at::mnSound_802492CC;
  rt::Frame frame = rt::frame_enter(cpu, 256);
  // While the menu lock counts down, no input is read at all.
  if (count_down_menu_lock(cpu)) return;
  const u32 m = read_menu_input<self>(cpu);
  const u32 data = menu_data(cpu);
  // Taken before the cursor can change, so the branches below act on the row that was highlighted
  // when the input came in.
  const bool balance_row = rt::read8(cpu, data + kCursor) != 0;
  if (m & mi::kBack) {
    call_from<self, at::lbAudioAx_80024030, 0>(cpu, {snd::kBack});
    rt::write8(cpu, ms::kConfirmed, 0);
    // The balance goes into the game data before the save call, so that what is saved includes it.
    call_from<self, at::gmMainLib_8015ED80, 0>(cpu, {u32(balance_of(cpu, menu_data(cpu)))});
    call_from<self, at::lbCardGame_SaveChanges>(cpu);
    call_from<self, at::mn_80229894>(cpu, {kBackMenu, kBackCursor, 3});
  } else if (m & (mi::kUp | mi::kDown)) {
    // Two rows: up and down both move to the other one.
    call_from<self, at::lbAudioAx_80024030, 1>(cpu, {snd::kStep});
    rt::write8(cpu, data + kCursor, balance_row ? 0 : 1);
    replace_row_text<self, 0>(cpu);
  } else if (m & mi::kLeft) {
    if (balance_row) {
      // At -100 the press is dropped before the sound, so nothing is heard and nothing moves; 100
      // is treated the same way on the right.
      if (balance_of(cpu, data) < kLowestStep) return;
      call_from<self, at::lbAudioAx_80024030, 2>(cpu, {snd::kStep});
      step_balance<SliderSites{0, 0, 0, 0, 0}, 1>(cpu, -1, {136, 140, 144, 148, 160});
    } else if (rt::read8(cpu, data + kSoundOption) == 1) {
      call_from<self, at::lbAudioAx_80024030, 3>(cpu, {snd::kStep});
      set_option<OptionSites{3, 0, 1, 0, 0}, 0>(cpu, 0, {180, 184, 188});
    }
  } else if (m & mi::kRight) {
    if (balance_row) {
      if (balance_of(cpu, data) > kHighestStep) return;
      call_from<self, at::lbAudioAx_80024030, 4>(cpu, {snd::kStep});
      step_balance<SliderSites{6, 3, 4, 1, 1}, 2>(cpu, 1, {72, 76, 80, 84, 96});
    } else if (rt::read8(cpu, data + kSoundOption) == 0) {
      call_from<self, at::lbAudioAx_80024030, 5>(cpu, {snd::kStep});
      set_option<OptionSites{9, 2, 5, 2, 3}, 1>(cpu, 1, {116, 120, 124});
    }
  }
}

// The model's proc, with three stages: removal once another page is current, the countdown before
// the model shows, then the running animations. The first two return early, so the animations
// start on the run after the model appears.
void fn_80249A1C(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_80249A1C;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  if (rt::read8(cpu, ms::kPage) != kMenuId) {
    // The GObj is only marked here and goes, with its record, after this proc.
    call_from<self, at::TUL_GObjFree>(cpu, {gobj});
    // Freeing the record releases only its 8 bytes, not the text it points to, so the text is
    // destroyed separately.
    call_from<self, at::TUL_SisLib_803A5CC4>(cpu, {rt::read32(cpu, rt::read32(cpu, gobj + kUserData) + kDescText)});
    return;
  }
  const u32 timer_data = rt::read32(cpu, gobj + kUserData);
  if (const u32 timer = rt::read8(cpu, timer_data + kShowTimer); timer != 0) {
    rt::write8(cpu, timer_data + kShowTimer, u8(timer - 1));
    // Tests the value just written: going from 1 to 0 shows the model in this same run.
    if (rt::read8(cpu, timer_data + kShowTimer) != 0)
      hide_tree<self>(cpu, rt::read32(cpu, gobj + kObject));
    else
      show_tree<self>(cpu, rt::read32(cpu, gobj + kObject));
    return;
  }
  const u32 data = rt::read32(cpu, gobj + kUserData);
  const u32 joint = rt::read32(cpu, gobj + kObject);
  // The chosen option's highlight advances only while the output row is selected.
  if (rt::read8(cpu, data + kCursor) == 0) {
    const u32 chosen = rt::read8(cpu, data + kSoundOption) != 0 ? kOption1 : kOption0;
    const u32 option = find_page_joint<self, 0>(cpu, joint, sp + 52, chosen);
    call_from<self, at::mn_8022EC18>(cpu, {option, kHighlightRange, 0x80});
  }
  const u32 slider = find_page_joint<self, 1>(cpu, joint, sp + 32, kSlider);
  const f64 x = call_for_float<self, at::mn_8022F298>(cpu, {slider});
  // The slider's present frame tells which animation it is in, since a step starts it at the left
  // or the right range. A frame outside the left range counts as right, and so would a NaN, which
  // fails both comparisons.
  const bool left = fcmp_greater_or_equal(cpu.regs, x, f32_at(cpu, at::volume_left + kRangeStart)) &&
                    fcmp_less_or_equal(cpu.regs, x, f32_at(cpu, at::volume_left + kRangeEnd));
  rt::guest_memmove(cpu, sp + 40, left ? at::volume_left : at::volume_right, kRangeSize);
  call_from<self, at::mn_8022ED6C, 0>(cpu, {rt::read32(cpu, sp + 32), sp + 40});
  const u32 marker = find_page_joint<self, 2>(cpu, joint, sp + 64, kRowMarker);
  call_from<self, at::mn_8022ED6C, 1>(cpu, {marker, kMarkerRanges + kRangeSize * rt::read8(cpu, data + kCursor)});
  const u32 option_joint = find_page_joint<self, 3>(cpu, joint, sp + 60, kOptionJoint);
  call_from<self, at::mn_8022ED6C, 2>(cpu,
                                      {option_joint, kOptionRanges + kRangeSize * rt::read8(cpu, data + kSoundOption)});
}

// Builds the model and its record. The order matters: the record is filled and attached before the
// helpers that reach it through menu_data run, and the model is hidden last.
void mnSound_80249C08(Cpu& cpu) {
  constexpr u32 self = at::mnSound_80249C08;
  rt::Frame frame = rt::frame_enter(cpu, 160);
  const u32 sp = cpu.regs.gpr[1];
  const auto [gobj, joint] = make_page_model<self>(cpu, at::mnSound_804D6C30, at::mnSound_804A08A8);
  request_tree_frame<self, 0>(cpu, joint, 0.0);
  const u32 data = call_from<self, at::TUL_MemAlloc>(cpu, {kDataSize});
  if (data == 0) {
    print_from<self, at::OSReport>(cpu, {at::no_record_report, kDataSize});
    call_from<self, at::__assert, 0>(cpu, {at::source_file, kAllocLine, at::record_expression});
  }
  rt::write8(cpu, data + kShowTimer, kShowDelay);
  // The option comes from the audio library, while the balance below comes from the game data.
  rt::write8(cpu, data + kSoundOption, u8(call_from<self, at::lbAudioAx_80024BD0>(cpu)));
  rt::write8(cpu, data + kCursor, 0);
  rt::write8(cpu, data + kBalance, u8(call_from<self, at::gmMainLib_8015ED74>(cpu)));
  // Must be cleared before replace_row_text, which would otherwise take whatever the new block
  // held for a text to destroy.
  rt::write32(cpu, data + kDescText, 0);
  // Registers TUL_Free as the record's destructor, so the record goes when the GObj does.
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::TUL_Free, data});
  setup_stamped_proc<self>(cpu, gobj, at::fn_80249A1C);
  replace_row_text<self, 0>(cpu);
  sound_show_mode<self, OptionSites{0, 0, 1, 0, 0}>(cpu, joint, rt::read8(cpu, data + kSoundOption), {76, 80, 84});
  const u32 slider = find_page_joint<self, 3>(cpu, joint, sp + 92, kSlider);
  // Leaves the slider at the end of its left animation; the step of 0 in the next call requests no
  // other frame.
  set_tree_frame<self, 4, 3>(cpu, slider, f32_at(cpu, at::volume_left + kRangeEnd));
  // Besides placing the slider, this sends the stored balance to the audio library as the page
  // opens.
  sound_place_slider<self, SliderSites{4, 1, 0, 0, 0}>(cpu, joint, balance_of(cpu, data), 0, {36, 40, 44, 48, 60});
  const u32 marker = find_page_joint<self, 7>(cpu, joint, sp + 100, kRowMarker);
  call_from<self, at::mn_8022ED6C>(cpu, {marker, kMarkerRanges + kRangeSize * rt::read8(cpu, data + kCursor)});
  const u32 option_joint = find_page_joint<self, 8>(cpu, joint, sp + 96, kOptionJoint);
  // Starts at the end of the range for the current option, so the option appears settled rather
  // than playing its change when the page opens.
  set_tree_frame<self, 5, 4>(
      cpu, option_joint, f32_at(cpu, kOptionRanges + kRangeSize * rt::read8(cpu, data + kSoundOption) + kRangeEnd));
  hide_tree<self>(cpu, joint);
}

// Opens the page: the sections are loaded before the model that is built from them, and the input
// proc is added last, when the record it reads exists.
void mnSound_8024A09C(Cpu& cpu, u32 r3) {
  constexpr u32 self = at::mnSound_8024A09C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  enter_menu_page(cpu, kMenuId);
  load_page_sections<self>(cpu, at::mnSound_804A08A8, kSectionNames);
  call_from<self, at::mnSound_80249C08>(cpu, {r3});
  const u32 input = call_from<self, at::GObj_Create>(cpu, {0, 1, 0x80});
  setup_stamped_proc<self>(cpu, input, at::mnSound_802492CC);
}

namespace be = body_entry;
// Functions that take an argument are wrapped in be::r3, which supplies it from the guest
// register; the others read what they need from cpu.
constexpr Port kPorts[] = {
    {at::mnSound_802492CC, mnSound_802492CC, rk::none},
    {at::fn_80249A1C, be::r3<fn_80249A1C>, rk::none},
    {at::mnSound_80249C08, mnSound_80249C08, rk::none},
    {at::mnSound_8024A09C, be::r3<mnSound_8024A09C>, rk::none},
};
// A new port has to be inserted in address order, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnsound
