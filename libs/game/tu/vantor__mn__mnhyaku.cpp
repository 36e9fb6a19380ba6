// The multi-man select: one model posed for the highlighted of six modes and
// its description; left and right step with wrap-around, confirm ends the
// menu scene into the mode, back returns to the main menu.
#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/shared/body_entries.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_printer.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/menu_page_steps.h"
#include "game/shared/straight_port_calls.h"

namespace korv::game::tu::u_vantor_mn_mnhyaku {
namespace {

namespace at {
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 gm_801677E8 = 0x801677E8;
constexpr u32 mn_802295AC = 0x802295AC;
constexpr u32 mn_80229860 = 0x80229860;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
constexpr u32 mnHyaku_8024C68C = 0x8024C68C;
constexpr u32 mnHyaku_8024C9F0 = 0x8024C9F0;
constexpr u32 mnHyaku_8024CA50 = 0x8024CA50;
constexpr u32 mnHyaku_8024CAC8 = 0x8024CAC8;
constexpr u32 mnHyaku_8024CB94 = 0x8024CB94;
constexpr u32 mnHyaku_8024CD64 = 0x8024CD64;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 mnHyaku_803EF668 = 0x803EF668;  // the opening range
constexpr u32 mnHyaku_803EF674 = 0x803EF674;  // the closing range
constexpr u32 mnHyaku_803EF680 = 0x803EF680;  // the model frame of each mode
constexpr u32 no_record_report = 0x803EF698;
constexpr u32 source_file = 0x803EF6B0;
constexpr u32 record_expression = 0x803EF6BC;
constexpr u32 joint_symbol = 0x803EF6C8;
constexpr u32 joint_anim_symbol = 0x803EF6E0;
constexpr u32 material_anim_symbol = 0x803EF6FC;
constexpr u32 shape_anim_symbol = 0x803EF71C;
constexpr u32 mnHyaku_804A08E8 = 0x804A08E8;  // the model's archive sections
constexpr u32 vals = 0x804D5020;              // the description message of each mode
constexpr u32 mnHyaku_804D6C58 = 0x804D6C58;  // the model GObj
}  // namespace at

namespace rk = rt::return_kind;
namespace ms = main_menu_state;
namespace mi = menu_input;
namespace snd = interface_sound;

// HyakuMenuData
constexpr u32 kCursor = 0x00;    // u8, the highlighted mode
constexpr u32 kDescText = 0x04;  // the description's TUL_Text
constexpr u32 kDataSize = 8;
// TUL_GObj
constexpr u32 kObject = 0x28;
constexpr u32 kUserData = 0x2C;

constexpr u8 kMenuId = 33;
// Both per-mode tables, the model frames and the description bytes, are indexed by a mode from 0
// to 5, so a changed count has to match them and the wrap in the input step.
constexpr u32 kModes = 6;
constexpr u32 kLastMode = kModes - 1;
constexpr u32 kAllocLine = 360;
constexpr u32 kSoundBank = 18;
constexpr u32 kEntrySound = 30000;
constexpr u32 kBackMenu = 9, kBackCursor = 2;

constexpr u32 kSectionNames[4] = {at::joint_symbol, at::joint_anim_symbol, at::material_anim_symbol,
                                  at::shape_anim_symbol};

u32 model_gobj(Cpu& cpu) { return rt::read32(cpu, at::mnHyaku_804D6C58); }
u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kUserData); }

// The model at the frame of `mode`, then back at the frame its animation was
// at, re-applied with the menu's colour step. K numbers the caller's copy;
// Tree is the number of the caller's tree frame calls before the first copy.
template <u32 Self, u32 K, u32 Tree>
void hyaku_show_mode(Cpu& cpu, u32 joint, u32 mode) {
  // Each copy uses two tree frame numbers. Copies 0 and 1 of the input step take 0, 1 and 2, 3;
  // the creation step passes Tree 1 because it has already used number 0, so it takes 1 and 2.
  constexpr u32 first = Tree + 2 * K;
  // The current frame is read before the pose below moves the tree, since it is the value the
  // animation is put back to. It is rounded to single precision, as a stored float would be.
  const f64 now = ppc::frsp(call_for_float<Self, at::mn_8022F298, K>(cpu, {joint}));
  // The table holds one 4-byte float for each mode, so mode 3 reads its frame at offset 12.
  set_tree_frame<Self, first, first>(cpu, joint, f32_at(cpu, at::mnHyaku_803EF680 + 4 * mode));
  request_tree_frame<Self, first + 1>(cpu, joint, now);
  call_from<Self, at::mn_8022F3D8, K>(cpu, {joint, 0xFF, 0x80});
  animate_tree<Self, first + 1>(cpu, joint);
}

// The highlighted mode's description in place of the one shown (the word is
// overwritten, not cleared between).
template <u32 Self, u32 K>
void hyaku_replace_desc_text(Cpu& cpu, u32 gobj) {
  // The cursor must already hold the new mode, because the message is looked up from the record
  // and not from an argument.
  const u32 data = user_data(cpu, gobj);
  // The old text goes before the new one is made: the word is its handle here, and
  // create_page_text is given that same word to fill.
  destroy_text_if_any<Self, K>(cpu, rt::read32(cpu, data + kDescText));
  // The message table has one byte for each mode, so the cursor indexes it without scaling.
  create_page_text<Self, K>(cpu, data + kDescText, rt::read8(cpu, at::vals + rt::read8(cpu, data + kCursor)));
}

// A left or right step to `mode`: the model posed and the description
// replaced, each caller's K its own copy of the steps.
template <u32 K>
void show_step(Cpu& cpu, u32 data, u32 mode) {
  constexpr u32 self = at::mnHyaku_8024C68C;
  // The cursor is stored first because both steps below read it back from the record.
  rt::write8(cpu, data + kCursor, u8(mode));
  const u32 gobj = model_gobj(cpu);
  hyaku_show_mode<self, K, 0>(cpu, rt::read32(cpu, gobj + kObject), rt::read8(cpu, data + kCursor));
  hyaku_replace_desc_text<self, K>(cpu, model_gobj(cpu));
}

void mnHyaku_8024C68C(Cpu& cpu) {
  constexpr u32 self = at::mnHyaku_8024C68C;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  // This step takes no GObj of its own and reaches the model's record through the global word, so
  // the model has to exist before the input step runs.
  const u32 data = user_data(cpu, model_gobj(cpu));
  // While the menu lock reports itself active, the step ends here and no input is read or acted
  // on.
  if (count_down_menu_lock(cpu)) return;
  const u32 m = read_menu_input<self>(cpu);
  // The tests form one chain, so one call handles one action at most: back wins over confirm,
  // confirm over left, and left over right.
  if (m & mi::kBack) {
    call_from<self, at::lbAudioAx_80024030, 0>(cpu, {snd::kBack});
    rt::write8(cpu, ms::kConfirmed, 0);
    call_from<self, at::mn_80229894>(cpu, {kBackMenu, kBackCursor, 3});
  } else if (m & mi::kConfirm) {
    call_from<self, at::lbAudioAx_80024030, 1>(cpu, {snd::kAccept});
    const u32 port = call_from<self, at::mn_802295AC>(cpu);
    call_from<self, at::gm_801677E8>(cpu, {port});
    const u32 mode = rt::read8(cpu, data + kCursor);
    // The menu ids of the modes run on from kMenuId, so modes 0 to 5 give 33 to 38. A cursor above
    // 5 starts nothing.
    if (mode <= kLastMode) call_from<self, at::mn_80229860>(cpu, {kMenuId + mode});
  } else if (m & mi::kLeft) {
    call_from<self, at::lbAudioAx_80024030, 2>(cpu, {snd::kStep});
    const u32 mode = rt::read8(cpu, data + kCursor);
    // Stepping left from mode 0 wraps to 5; from mode 4 it gives 3. The test comes before the
    // subtraction because the value is unsigned.
    show_step<0>(cpu, data, mode == 0 ? kLastMode : mode - 1);
  } else if (m & mi::kRight) {
    call_from<self, at::lbAudioAx_80024030, 3>(cpu, {snd::kStep});
    const u32 mode = rt::read8(cpu, data + kCursor);
    // Stepping right from mode 5 wraps to 0; from mode 2 it gives 3.
    show_step<1>(cpu, data, mode == kLastMode ? 0 : mode + 1);
  }
}

// Runs the closing range on the model; both the opening step and the idle step name it as their
// successor when the page changes.
void mnHyaku_8024C9F0(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  close_page_model<at::mnHyaku_8024C9F0>(cpu, gobj, rt::read32(cpu, gobj + kObject), at::mnHyaku_803EF674, 0x80);
}

void mnHyaku_8024CA50(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The idle state after opening: nothing happens while this menu is still the current page.
  if (rt::read8(cpu, ms::kPage) == kMenuId) return;
  // The address of the text word is passed, not the text, so the closing step works on the
  // record's own field.
  start_page_closing<at::mnHyaku_8024CA50>(cpu, gobj, at::mnHyaku_8024C9F0, user_data(cpu, gobj) + kDescText);
}

void mnHyaku_8024CAC8(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::mnHyaku_8024CAC8;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // The page is tested before the animation is stepped, so leaving during the opening goes
  // straight to closing without waiting for the opening range to finish.
  if (rt::read8(cpu, ms::kPage) != kMenuId) {
    start_page_closing<self, 1>(cpu, gobj, at::mnHyaku_8024C9F0, user_data(cpu, gobj) + kDescText);
    return;
  }
  const f64 now = step_page_range<self>(cpu, rt::read32(cpu, gobj + kObject), at::mnHyaku_803EF668, 0x80);
  // The opening counts as done when the returned frame equals the range's end value exactly. The
  // idle step then takes over and the opening range is stepped no more.
  if (fcmp_equal(cpu.regs, now, f32_at(cpu, at::mnHyaku_803EF668 + kRangeEnd)))
    hand_over_proc<self, 0, 0>(cpu, gobj, at::mnHyaku_8024CA50);
}

// Builds the model and its record. The mode must be 0 to 5, as it is used to index both tables
// before any input is read.
void mnHyaku_8024CB94(Cpu& cpu, u32 first_mode) {
  constexpr u32 self = at::mnHyaku_8024CB94;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const auto [gobj, joint] = make_page_model<self>(cpu, at::mnHyaku_804D6C58, at::mnHyaku_804A08E8);
  set_tree_frame<self, 0, 0>(cpu, joint, 0.0);
  const u32 data = call_from<self, at::TUL_MemAlloc>(cpu, {kDataSize});
  // A null allocation is reported with the wanted size, then asserted with the source name, line
  // and expression.
  if (data == 0) {
    print_from<self, at::OSReport>(cpu, {at::no_record_report, kDataSize});
    call_from<self, at::__assert>(cpu, {at::source_file, kAllocLine, at::record_expression});
  }
  rt::write8(cpu, data + kCursor, u8(first_mode));
  // Zero marks that there is no text yet. The first hyaku_replace_desc_text tests this word, and
  // without the store it would take leftover memory for a text to destroy.
  rt::write32(cpu, data + kDescText, 0);
  // TUL_Free is registered with the record, which ties its release to the GObj. This has to
  // precede hyaku_replace_desc_text, which finds the record through the GObj's user data.
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::TUL_Free, data});
  hyaku_show_mode<self, 0, 1>(cpu, joint, rt::read8(cpu, data + kCursor));
  setup_stamped_proc<self>(cpu, gobj, at::mnHyaku_8024CAC8);
  hyaku_replace_desc_text<self, 0>(cpu, gobj);
}

void mnHyaku_8024CD64(Cpu& cpu, u32 first_mode) {
  constexpr u32 self = at::mnHyaku_8024CD64;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // The opening and idle steps compare the current page with this same id to decide whether to
  // close.
  enter_menu_page(cpu, kMenuId);
  // The sound banks of the modes; the bank word is a 64-bit 8 in r5:r6.
  call_from<self, at::lbAudioAx_80026F2C>(cpu, {kSoundBank});
  // The registers are set by hand because a 64-bit argument takes an aligned register pair: with 2
  // in r3, the value 8 skips r4 and sits as high word 0 in r5 and low word 8 in r6.
  cpu.regs.gpr[3] = 2;
  cpu.regs.gpr[5] = 0;
  cpu.regs.gpr[6] = 8;
  call_from<self, at::lbAudioAx_8002702C>(cpu);
  call_from<self, at::lbAudioAx_80027168>(cpu);
  call_from<self, at::lbAudioAx_80027648>(cpu);
  load_page_sections<self>(cpu, at::mnHyaku_804A08E8, kSectionNames);
  // The mode is cut to a byte, matching the u8 cursor. The sections are loaded above because the
  // model is built from them.
  call_from<self, at::mnHyaku_8024CB94>(cpu, {first_mode & 0xFF});
  // Input runs on a separate GObj, made after the model because its step reads the model's global
  // word.
  const u32 input = call_from<self, at::GObj_Create>(cpu, {0, 1, 0x80});
  setup_stamped_proc<self>(cpu, input, at::mnHyaku_8024C68C);
  call_from<self, at::lbAudioAx_800237A8>(cpu, {kEntrySound, 127, 64});
}

namespace be = body_entry;
// The table must stay in ascending address order, which the assertion below checks at build time.
// The input step takes only the Cpu and needs no adapter; the others receive their argument from
// r3.
constexpr Port kPorts[] = {
    {at::mnHyaku_8024C68C, mnHyaku_8024C68C, rk::none},
    {at::mnHyaku_8024C9F0, be::r3<mnHyaku_8024C9F0>, rk::none},
    {at::mnHyaku_8024CA50, be::r3<mnHyaku_8024CA50>, rk::none},
    {at::mnHyaku_8024CAC8, be::r3<mnHyaku_8024CAC8>, rk::none},
    {at::mnHyaku_8024CB94, be::r3<mnHyaku_8024CB94>, rk::none},
    {at::mnHyaku_8024CD64, be::r3<mnHyaku_8024CD64>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnhyaku
