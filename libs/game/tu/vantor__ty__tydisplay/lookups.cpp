// The display groups' name-table accessors, the search of a trophy's
// display entry and the trophy a stage shows in the one-player modes.
#include "game/records/toy.h"
#include "game/records/trophy_display.h"
#include "game/shared/body_entries.h"
#include "game/shared/call_blocks.h"
#include "game/shared/float_call.h"
#include "game/tu/vantor__ty__tydisplay/addresses.h"
#include "game/tu/vantor__ty__tydisplay/name_tables.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {
namespace {

namespace td = trophy_display;

constexpr u32 kAccessorFrame = 184;
constexpr u32 kTableCopy = 0x0C;
constexpr u32 kEndKey = 0xFFFFFFFF;

// The whole table goes into the frame before the one word is read from the
// copy.
template <u32 Table>
u32 group_name(Cpu& cpu, u32 group) {
  const rt::Frame frame = rt::frame_enter(cpu, kAccessorFrame);
  const u32 copy = cpu.regs.gpr[1] + kTableCopy;
  rt::guest_memmove(cpu, copy, Table, kNameTableBytes);
  return rt::read32(cpu, copy + u32(4 * name_index(group)));
}

// The first entry keyed `trophy` from `entry` on, or the table's end entry.
u32 find_entry(Cpu& cpu, u32 entry, u32 trophy, bool* found) {
  for (;; entry += td::entry::size) {
    const u32 key = rt::read32(cpu, entry + td::entry::trophy);
    if (key == kEndKey) return entry;
    if (key == trophy) {
      *found = true;
      return entry;
    }
  }
}

u32 one_player_stage_trophy(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // Call A: the usual odds; call B, with the category flag and a coin toss,
  // the second selection.
  bool second = false;
  if (call_args<kBody, at::Toy_80304B0C>(cpu, 5) != 0) second = call_args<kBody, at::TUL_Randi>(cpu, 2) == 0;
  if (second)
    call_with_floats(cpu, at::Toy_80305058, {2, 5, 1}, {65.0}, 1);
  else
    call_with_floats(cpu, at::Toy_80305058, {2, 0, 1}, {60.0}, 0);
  return cpu.regs.gpr[3];
}

}  // namespace

void tyDisplay_8031B9DC(Cpu& cpu) {
  constexpr u32 self = at::tyDisplay_8031B9DC;
  rt::Regs& r = cpu.regs;
  SavedFrame saved{};
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      // r29 = the trophy, r30 = found in the US table, r31 = the entry.
      saved = enter_frame_saving_each(cpu, 32, 29);
      r.gpr[30] = 0;
      r.gpr[29] = r.gpr[3];
      pc = call_blocks::call_then<self, at::lbLang_IsSettingUS>(cpu, {});
    } else if (pc == call_blocks::after<self, at::lbLang_IsSettingUS>(cpu)) {
      bool found = false;
      if (r.gpr[3] != 0) r.gpr[31] = find_entry(cpu, rt::read32(cpu, toy::sbss::Toy_sbss_804D6EAC), r.gpr[29], &found);
      if (found) r.gpr[30] = 1;
      if (r.gpr[30] == 0) r.gpr[31] = find_entry(cpu, rt::read32(cpu, toy::sbss::Toy_sbss_804D6EB0), r.gpr[29], &found);
      r.gpr[3] = r.gpr[31];
      leave_saved_frame(cpu, saved);
      return;
    } else {
      no_block("tyDisplay_8031B9DC", pc);
    }
  }
}

void tyDisplay_8031BB34(Cpu& cpu) { body_entry::r3_to_r3<group_name<at::_tyDisplay_803B8988>>(cpu); }
void tyDisplay_8031BB94(Cpu& cpu) { body_entry::r3_to_r3<group_name<at::_tyDisplay_803B8A34>>(cpu); }
void _tyDisplay_8031BBF4(Cpu& cpu) { body_entry::r3_to_r3<group_name<at::_tyDisplay_803B8AE0>>(cpu); }

void tyDisplay_8031C2EC(Cpu& cpu) { cpu.regs.gpr[3] = one_player_stage_trophy(cpu); }

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
