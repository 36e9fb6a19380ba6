#pragma once
// The steps the option and data pages of the main menu share: entering the
// page (input lock-out, page ids, cursor), the four archive sections of its
// model, the lock-out countdown of its input proc, the frame's menu input,
// the closing of the page's model, and the information line at the top of
// a page. Caller and K name the guest call sites as for call_from.
#include "game/guest_data.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/shared/description_text.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/proc_hand_over.h"

namespace korv::game {

namespace menu_page_calls {
inline constexpr u32 lb_80011E24 = 0x80011E24;
inline constexpr u32 lbArchive_LoadSections = 0x80016AF0;
inline constexpr u32 mn_80229624 = 0x80229624;
inline constexpr u32 mn_8022EC18 = 0x8022EC18;
inline constexpr u32 TUL_GObjFree = 0x80390228;
inline constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
inline constexpr u32 mn_804D6BB8 = 0x804D6BB8;                  // the menu archive
inline constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
inline constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
inline constexpr u32 GObj_Create = 0x803901F0;
inline constexpr u32 GObj_SetupGXLink = 0x8039069C;
inline constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
inline constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
inline constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace menu_page_calls

inline constexpr u16 kMenuLockFrames = 5;

// The page becomes the current one: input ignored for five frames, the
// page it came from kept, the cursor on the first item.
inline void enter_menu_page(rt::Cpu& cpu, u8 page) {
  namespace ms = main_menu_state;
  rt::write16(cpu, ms::kInputLock, kMenuLockFrames);
  rt::write8(cpu, ms::kPrevPage, rt::read8(cpu, ms::kPage));
  rt::write8(cpu, ms::kPage, page);
  rt::write16(cpu, ms::kCursor, 0);
}

// lbArchive_LoadSections (archive, sections + 0, names[0], ... sections + 12,
// names[3], 0): the last name and the closing 0 in the caller's parameter
// words at r1 + 8 and r1 + 12.
template <u32 Caller, u32 K = rt::kSoleSite>
void load_page_sections(rt::Cpu& cpu, u32 sections, const u32 (&names)[4]) {
  namespace c = menu_page_calls;
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + 8, names[3]);
  rt::write32(cpu, sp + 12, 0);
  clear_float_args_flag(cpu);
  call_from<Caller, c::lbArchive_LoadSections, K>(cpu, {rt::read32(cpu, c::mn_804D6BB8), sections, names[0],
                                                        sections + 4, names[1], sections + 8, names[2], sections + 12});
}

// The page's model: a GObj (class 6, link 7, priority 128) kept in the word
// `global`, holding the joint tree of the model set at `set` (the joint, then
// its three animation words) and drawn in link 4. K numbers the sites of the
// joint load and the animation add.
struct PageModel {
  u32 gobj;
  u32 joint;
};
template <u32 Caller, u32 K = rt::kSoleSite>
PageModel make_page_model(rt::Cpu& cpu, u32 global, u32 set) {
  namespace c = menu_page_calls;
  const u32 gobj = call_from<Caller, c::GObj_Create>(cpu, {6, 7, 128});
  rt::write32(cpu, global, gobj);
  const u32 joint = call_from<Caller, c::TUL_JObjLoadJoint, K>(cpu, {rt::read32(cpu, set)});
  call_from<Caller, c::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, c::TUL_GObj_JObjKind), joint});
  call_from<Caller, c::GObj_SetupGXLink>(cpu, {gobj, c::TUL_GObj_JObjCallback, 4, 128});
  call_from<Caller, c::TUL_JObjAddAnimAll, K>(
      cpu, {joint, rt::read32(cpu, set + 4), rt::read32(cpu, set + 8), rt::read32(cpu, set + 12)});
  return {gobj, joint};
}

// True on a frame the lock-out swallows: it counts down and the six bytes
// after it are cleared.
inline bool count_down_menu_lock(rt::Cpu& cpu) {
  namespace ms = main_menu_state;
  const u32 lock = rt::read16(cpu, ms::kInputLock);
  if (lock == 0) return false;
  rt::write16(cpu, ms::kInputLock, u16(lock - 1));
  rt::write16(cpu, ms::kInputLock + 2, 0);
  rt::write32(cpu, ms::kInputLock + 4, 0);
  return true;
}

// The menu input of all four ports, kept as the frame's 64-bit events word.
template <u32 Caller, u32 K = rt::kSoleSite>
u32 read_menu_input(rt::Cpu& cpu) {
  namespace ms = main_menu_state;
  const u32 m = call_from<Caller, menu_page_calls::mn_80229624, K>(cpu, {menu_input::kAllPorts});
  rt::write32(cpu, ms::kEvents, 0);
  rt::write32(cpu, ms::kEvents + 4, m);
  return m;
}

// The text destroyed when there is one; the word is left as it is.
template <u32 Caller, u32 K = rt::kSoleSite>
void destroy_text_if_any(rt::Cpu& cpu, u32 text) {
  if (text != 0) call_from<Caller, menu_page_calls::TUL_SisLib_803A5CC4, K>(cpu, {text});
}

// One step of the model's animation range {first, last, loop} with the
// menu stepper: the frame reached.
template <u32 Caller, u32 K = rt::kSoleSite>
f64 step_page_range(rt::Cpu& cpu, u32 joint, u32 range, u32 flags) {
  call_from<Caller, menu_page_calls::mn_8022EC18, K>(cpu, {joint, range, flags});
  return cpu.regs.fpr[1].ps0;
}

// The closing proc's step: the GObj (and its record with it) goes once
// the frame reached is at least the range's last (a NaN never is).
template <u32 Caller>
void close_page_model(rt::Cpu& cpu, u32 gobj, u32 joint, u32 range, u32 flags) {
  const f64 now = step_page_range<Caller>(cpu, joint, range, flags);
  if (fcmp_greater_or_equal(cpu.regs, now, f32_at(cpu, range + 4)))
    call_from<Caller, menu_page_calls::TUL_GObjFree>(cpu, {gobj});
}

// The menu left the page: the closing proc takes over and the page's text
// goes (the word holds a text by then, and keeps it).
template <u32 Caller, u32 K = rt::kSoleSite>
void start_page_closing(rt::Cpu& cpu, u32 gobj, u32 closing, u32 text_slot) {
  hand_over_proc<Caller, K, K>(cpu, gobj, closing);
  call_from<Caller, menu_page_calls::TUL_SisLib_803A5CC4>(cpu, {rt::read32(cpu, text_slot)});
}

// lb_80011E24 (root, slot, index, -1), a variadic call: the joint of the
// model at depth-first `index` stored in the frame word `slot`, read back.
template <u32 Caller, u32 K = rt::kSoleSite>
u32 find_page_joint(rt::Cpu& cpu, u32 root, u32 slot, u32 index) {
  clear_float_args_flag(cpu);
  call_from<Caller, menu_page_calls::lb_80011E24, K>(cpu, {root, slot, index, 0xFFFFFFFFu});
  return rt::read32(cpu, slot);
}

// The information line of a page: its box on canvas 1 and its scale.
inline constexpr f32 kPageTextBox[5] = {-9.5f, 9.1f, 17.0f, 364.68332f, 38.387718f};
inline constexpr f32 kPageTextScale = 0.0521f;

// A new information line showing `message`, kept in `slot`.
template <u32 Caller, u32 K = rt::kSoleSite>
void create_page_text(rt::Cpu& cpu, u32 slot, u32 message) {
  f64 box[5];
  for (u32 i = 0; i < 5; ++i) box[i] = f64(kPageTextBox[i]);
  create_description<Caller, K>(cpu, slot, message, box, f64(kPageTextScale));
}

}  // namespace korv::game
