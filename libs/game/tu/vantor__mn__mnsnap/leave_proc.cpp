// The album's second proc: it waits out the menu's input lock, leaves the
// album on back from the slot choice or the browsing, and otherwise counts
// the frame.
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/tu/vantor__mn__mnsnap/ports.h"
#include "game/tu/vantor__mn__mnsnap/joint_steps.h"

namespace korv::game::tu::u_vantor_mn_mnsnap {

namespace {

namespace ms = main_menu_state;

// Back leads to this menu of the main menu.
constexpr u32 kNextMenu = 5, kNextCursor = 0, kNextArgument = 3;

// addr is the address of the record field, not of the object; a field holding 0 is skipped.
template <u32 K>
void free_gobj(Cpu& cpu, u32 addr) {
  if (field(cpu, addr) != 0) call_from<kBody, at::TUL_GObjFree, K>(cpu, {field(cpu, addr)});
}

template <u32 K>
void free_text(Cpu& cpu, u32 addr) {
  if (field(cpu, addr) != 0) call_from<kBody, at::TUL_SisLib_803A5CC4, K>(cpu, {field(cpu, addr)});
}

// The next menu is requested before the album's objects and texts are freed. It covers four
// objects and nine texts, so one added to the record needs its own line here.
void leave_album(Cpu& cpu) {
  call_from<kBody, at::lbAudioAx_80024030>(cpu, {interface_sound::kBack});
  rt::write8(cpu, ms::kConfirmed, 0);
  call_from<kBody, at::mn_80229894>(cpu, {kNextMenu, kNextCursor, kNextArgument});
  // The fields keep the freed addresses.
  free_gobj<0>(cpu, album::view_gobj);
  free_gobj<1>(cpu, album::slot_gobj);
  free_gobj<2>(cpu, album::options_gobj);
  free_gobj<3>(cpu, album::message_gobj);
  free_text<0>(cpu, album::word_at(album::number_texts, 0));
  free_text<1>(cpu, album::word_at(album::number_texts, 1));
  free_text<2>(cpu, album::word_at(album::number_texts, 2));
  free_text<3>(cpu, album::word_at(album::number_texts, 3));
  free_text<4>(cpu, album::word_at(album::count_texts, 0));
  free_text<5>(cpu, album::word_at(album::count_texts, 1));
  free_text<6>(cpu, album::page_text);
  free_text<7>(cpu, album::page_count_text);
  free_text<8>(cpu, album::message_text);
}

}  // namespace

void fn_80257D7C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u16 lock = rt::read16(cpu, ms::kInputLock);
  // A lock of 3 costs three frames: each lowers it by one, clears the words behind it and returns
  // before the input is read or the frame counted.
  if (lock != 0) {
    rt::write16(cpu, ms::kInputLock, u16(lock - 1));
    rt::write16(cpu, ms::kInputLock + 2, 0);
    rt::write32(cpu, ms::kInputLock + 4, 0);
    return;
  }
  const u32 input = call_from<kBody, at::mn_80229624>(cpu, {menu_input::kAllPorts});
  rt::write32(cpu, ms::kEvents, 0);
  rt::write32(cpu, ms::kEvents + 4, input);
  const i32 state = signed_field(cpu, album::screen_state);
  // Back leaves the album only from these two states; in the others the input is merely stored.
  // The return after leaving skips the frame count.
  if ((input & menu_input::kBack) && (state == album::state::browse || state == album::state::slot_select)) {
    leave_album(cpu);
    return;
  }
  set_field(cpu, album::frame_count, field(cpu, album::frame_count) + 1);
}

}  // namespace korv::game::tu::u_vantor_mn_mnsnap
