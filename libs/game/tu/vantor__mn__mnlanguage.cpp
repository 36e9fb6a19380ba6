// The language options: a choice between the game's two languages marked by
// joint 1 of the page's model; confirming a new one saves it, switches the
// sound data and ends the menu scene, back leaves it as it was.
#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/shared/body_entries.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_printer.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/menu_page_steps.h"

namespace korv::game::tu::u_vantor_mn_mnlanguage {
namespace {

namespace at {
constexpr u32 lbLang_GetSavedLanguage = 0x8000ADF4;
constexpr u32 lbLang_SetSavedLanguage = 0x8000AE18;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80027AB0 = 0x80027AB0;
constexpr u32 mn_80229860 = 0x80229860;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022F1A8 = 0x8022F1A8;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
constexpr u32 mnLanguage_8024BFE0 = 0x8024BFE0;
constexpr u32 fn_8024C210 = 0x8024C210;
constexpr u32 fn_8024C270 = 0x8024C270;
constexpr u32 fn_8024C2E8 = 0x8024C2E8;
constexpr u32 mnLanguage_8024C3C4 = 0x8024C3C4;
constexpr u32 mnLanguage_8024C5C0 = 0x8024C5C0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 mnLanguage_803EF5A0 = 0x803EF5A0;  // the opening range
constexpr u32 mnLanguage_803EF5AC = 0x803EF5AC;  // the closing range
constexpr u32 no_record_report = 0x803EF5B8;
constexpr u32 source_file = 0x803EF5D0;
constexpr u32 record_expression = 0x803EF5E0;
constexpr u32 joint_symbol = 0x803EF5EC;
constexpr u32 joint_anim_symbol = 0x803EF604;
constexpr u32 material_anim_symbol = 0x803EF620;
constexpr u32 shape_anim_symbol = 0x803EF640;
constexpr u32 mnLanguage_804A08D8 = 0x804A08D8;  // the model's archive sections
// Read as an array of f32 indexed by the choice: choice 0 uses the word at 0x804D5018, choice 1
// the one at 0x804D501C.
constexpr u32 lang_jobj_frames = 0x804D5018;
constexpr u32 mn_gobj = 0x804D6C50;
}  // namespace at

namespace rk = rt::return_kind;
namespace ms = main_menu_state;
namespace mi = menu_input;
namespace snd = interface_sound;

// LanguageMenuData
constexpr u32 kSelected = 0x00;       // u8, the highlighted choice
// Written once when the page is built and then only compared with kSelected, so it tells a changed
// choice from an unchanged one.
constexpr u32 kSavedLanguage = 0x01;  // u8, the saved one at creation
// Gates left and right only; back and confirm are taken even while this is still 0.
constexpr u32 kReady = 0x02;          // u8, 1 once the opening has ended
constexpr u32 kLangText = 0x04;       // the information line's TUL_Text
constexpr u32 kDataSize = 8;
// TUL_GObj
constexpr u32 kObject = 0x28;
constexpr u32 kUserData = 0x2C;

// The model's procedures compare the current page with this number; any other value there makes
// them start closing.
constexpr u8 kMenuId = 23;
constexpr u32 kAllocLine = 355;
constexpr u32 kChoiceJoint = 1;
constexpr u32 kChoiceColour = 32, kModelColour = 128;
constexpr u32 kInfoMessage = 191;
constexpr u32 kLanguageSounds = 173;
constexpr u32 kBackMenu = 4, kBackCursor = 4;
constexpr u8 kNewLanguageMenu = 4;
constexpr u16 kNewLanguageCursor = 4;
constexpr u32 kSceneExit = 1;

constexpr u32 kSectionNames[4] = {at::joint_symbol, at::joint_anim_symbol, at::material_anim_symbol,
                                  at::shape_anim_symbol};

u32 model_gobj(Cpu& cpu) { return rt::read32(cpu, at::mn_gobj); }
u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kUserData); }

// Joint 1 at the frame of the selected choice, through the frame word `slot`.
// Find, Tree and Colour number the caller's sites of the look-up, of the
// frame request and step, and of the colour step.
template <u32 Self, u32 Find, u32 Tree, u32 Colour>
void show_choice(Cpu& cpu, u32 root, u32 slot, u32 selected) {
  // The slot is an address in the caller's guest stack frame, so the caller must have entered its
  // frame first. The colour step and the final animation read the joint back from that word rather
  // than from the local.
  const u32 joint = find_page_joint<Self, Find>(cpu, root, slot, kChoiceJoint);
  // The frame has to be requested before animate_tree below, which applies it. With selected = 1
  // the value comes from lang_jobj_frames + 4.
  request_tree_frame<Self, Tree>(cpu, joint, f32_at(cpu, at::lang_jobj_frames + 4 * selected));
  call_from<Self, at::mn_8022F3D8, Colour>(cpu, {rt::read32(cpu, slot), 0xFF, kChoiceColour});
  animate_tree<Self, Tree>(cpu, rt::read32(cpu, slot));
}

// Left or right: two choices, so either toggles.
template <u32 K>
void toggle_choice(Cpu& cpu, u32 data, u32 slot_offset) {
  // K is 0 for left and 1 for right and numbers the call sites. The sound uses K + 1 because site
  // 0 of that call in this function belongs to the back branch.
  constexpr u32 self = at::mnLanguage_8024BFE0;
  call_from<self, at::lbAudioAx_80024030, K + 1>(cpu, {snd::kStep});
  // Any non-zero value turns into 0, so after a toggle the byte is 0 or 1 and stays inside the
  // two-entry frame table.
  rt::write8(cpu, data + kSelected, rt::read8(cpu, data + kSelected) == 0 ? 1 : 0);
  show_choice<self, K, K, K>(cpu, rt::read32(cpu, model_gobj(cpu) + kObject), cpu.regs.gpr[1] + slot_offset,
                          rt::read8(cpu, data + kSelected));
}

// Input procedure of the page. One run acts on at most one input, tested in the order back,
// confirm, left, right, and a run in which the menu lock is still counting does nothing at all.
void mnLanguage_8024BFE0(Cpu& cpu) {
  constexpr u32 self = at::mnLanguage_8024BFE0;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 data = user_data(cpu, model_gobj(cpu));
  if (count_down_menu_lock(cpu)) return;
  const u32 m = read_menu_input<self>(cpu);
  // Back never calls the language setter, so a highlight that was moved but not confirmed is
  // simply dropped.
  if (m & mi::kBack) {
    call_from<self, at::lbAudioAx_80024030, 0>(cpu, {snd::kBack});
    rt::write8(cpu, ms::kConfirmed, 0);
    call_from<self, at::mn_80229894>(cpu, {kBackMenu, kBackCursor, 3});
  } else if (m & mi::kA) {
    const u32 now = user_data(cpu, model_gobj(cpu));
    // Confirming the language that is already saved ends here: no save, no sound change, no scene
    // exit, and the page stays open.
    if (rt::read8(cpu, now + kSavedLanguage) == rt::read8(cpu, now + kSelected)) return;
    // The setter comes before the save request, so that the choice is already in place when the
    // changes are saved.
    call_from<self, at::lbLang_SetSavedLanguage>(cpu, {rt::read8(cpu, now + kSelected)});
    call_from<self, at::lbCardGame_SaveChanges>(cpu);
    call_from<self, at::lbAudioAx_80027AB0>(cpu, {kLanguageSounds});
    call_from<self, at::mn_80229860>(cpu, {kSceneExit});
    call_from<self, at::mn_8022F1A8>(cpu, {1, 9});
    // Page 4 differs from kMenuId, which is the condition the model's procedures test before they
    // start closing.
    rt::write8(cpu, ms::kPage, kNewLanguageMenu);
    rt::write16(cpu, ms::kCursor, kNewLanguageCursor);
  } else if (rt::read8(cpu, data + kReady) != 0) {
    // Left wins if both bits are set. Each direction has its own scratch word, at 44 or 36 bytes
    // into the 72-byte frame entered above.
    if (m & mi::kLeft)
      toggle_choice<0>(cpu, data, 44);
    else if (m & mi::kRight)
      toggle_choice<1>(cpu, data, 36);
  }
}

// Last of the model's three procedures, installed by start_page_closing; it plays the closing
// range on the model's root joint.
void fn_8024C210(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  close_page_model<at::fn_8024C210>(cpu, gobj, rt::read32(cpu, gobj + kObject), at::mnLanguage_803EF5AC, 128);
}

// Idle procedure once the opening has ended: it waits while the page is still kMenuId, then starts
// the closing and passes along the address of the text word in the record.
void fn_8024C270(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 data = user_data(cpu, gobj);
  if (rt::read8(cpu, ms::kPage) == kMenuId) return;
  start_page_closing<at::fn_8024C270>(cpu, gobj, at::fn_8024C210, data + kLangText);
}

// First procedure of the model. The page is checked before the animation is stepped, so leaving
// during the opening goes straight to closing, and kReady then stays 0.
void fn_8024C2E8(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_8024C2E8;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 data = user_data(cpu, gobj);
  const u32 root = rt::read32(cpu, gobj + kObject);
  if (rt::read8(cpu, ms::kPage) != kMenuId) {
    start_page_closing<self, 1>(cpu, gobj, at::fn_8024C210, data + kLangText);
    return;
  }
  const f64 now = step_page_range<self>(cpu, root, at::mnLanguage_803EF5A0, 128);
  // The opening counts as over only when the stepped frame equals the range's end value; until
  // then this procedure stays installed and left and right stay ignored.
  if (!fcmp_equal(cpu.regs, now, f32_at(cpu, at::mnLanguage_803EF5A0 + kRangeEnd))) return;
  hand_over_proc<self, 0, 0>(cpu, gobj, at::fn_8024C270);
  rt::write8(cpu, data + kReady, 1);
}

// Builds the model object and its 8-byte record. The sections at mnLanguage_804A08D8 must already
// be loaded, because the model is made from them.
void mnLanguage_8024C3C4(Cpu& cpu) {
  constexpr u32 self = at::mnLanguage_8024C3C4;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const auto [gobj, root] = make_page_model<self>(cpu, at::mn_gobj, at::mnLanguage_804A08D8);
  set_tree_frame<self, 0, 0>(cpu, root, 0.0);
  const u32 data = call_from<self, at::TUL_MemAlloc>(cpu, {kDataSize});
  if (data == 0) {
    print_from<self, at::OSReport>(cpu, {at::no_record_report});
    call_from<self, at::__assert>(cpu, {at::source_file, kAllocLine, at::record_expression});
  }
  const u8 language = u8(call_from<self, at::lbLang_GetSavedLanguage>(cpu));
  // Both bytes start with the same value, so pressing confirm without moving the highlight changes
  // nothing.
  rt::write8(cpu, data + kSelected, language);
  rt::write8(cpu, data + kSavedLanguage, language);
  // The text word starts at zero and is filled only by create_page_text at the end of this
  // function.
  rt::write32(cpu, data + kLangText, 0);
  rt::write8(cpu, data + kReady, 0);
  // The record is attached together with TUL_Free as its release function, so the object owns it
  // from here on. The procedures find it through the object's user data, hence it is attached
  // before one is set up.
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::TUL_Free, data});
  setup_stamped_proc<self>(cpu, gobj, at::fn_8024C2E8);
  show_choice<self, rt::kSoleSite, 1, 0>(cpu, root, cpu.regs.gpr[1] + 28, rt::read8(cpu, data + kSelected));
  request_tree_frame<self, 2>(cpu, root, 0.0);
  call_from<self, at::mn_8022F3D8, 1>(cpu, {root, 0xFF, kModelColour});
  animate_tree<self, 2>(cpu, root);
  // The record is reached again through mn_gobj, so this works only after the model object is
  // stored there and its user data is attached.
  create_page_text<self>(cpu, user_data(cpu, model_gobj(cpu)) + kLangText, kInfoMessage);
}

// Entry to the page. The order matters: sections are loaded before the model that uses them, and
// the model exists before the input procedure, whose first step reads the record through mn_gobj.
void mnLanguage_8024C5C0(Cpu& cpu) {
  constexpr u32 self = at::mnLanguage_8024C5C0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  enter_menu_page(cpu, kMenuId);
  load_page_sections<self>(cpu, at::mnLanguage_804A08D8, kSectionNames);
  call_from<self, at::mnLanguage_8024C3C4>(cpu);
  // Input runs on an object of its own, separate from the model, so the model's change of
  // procedures from opening to idle to closing does not touch it.
  const u32 input = call_from<self, at::GObj_Create>(cpu, {0, 1, 128});
  setup_stamped_proc<self>(cpu, input, at::mnLanguage_8024BFE0);
}

namespace be = body_entry;
// Entries taking an object go through be::r3, which supplies the argument from guest register r3;
// the others take only the Cpu and are listed directly.
constexpr Port kPorts[] = {
    {at::mnLanguage_8024BFE0, mnLanguage_8024BFE0, rk::none},
    {at::fn_8024C210, be::r3<fn_8024C210>, rk::none},
    {at::fn_8024C270, be::r3<fn_8024C270>, rk::none},
    {at::fn_8024C2E8, be::r3<fn_8024C2E8>, rk::none},
    {at::mnLanguage_8024C3C4, mnLanguage_8024C3C4, rk::none},
    {at::mnLanguage_8024C5C0, mnLanguage_8024C5C0, rk::none},
};
// A new entry must be placed by its guest address, not appended, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnlanguage
