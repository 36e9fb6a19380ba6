// The tournament state record: its reset, the user-data and controller
// accessors, the character id conversions, the search of the match to be
// played and the freeing of the tournament screens' process links.
#include "game/records/tournament.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gm__gmtoulib/addresses.h"
#include "game/tu/vantor__gm__gmtoulib/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtoulib {

namespace td = tournament::data;
namespace te = tournament::entrant;

namespace {

// Small accessors over the tournament record, the pad status table and an object's user-data word,
// called by the guest with arguments and results in registers. Other files share two plain
// helpers, current_node and select_id_to_kind, whose guest entries here only wrap them.
// fn_8018FBE0 fills in the record's starting values.
constexpr u32 kPadStatusSize = 68;
constexpr u32 kPadError = 0x41;
constexpr u32 kPads = 4;
constexpr u32 kAllPads = 4;
constexpr u32 kUserData = 0x2C;
constexpr u32 kCostumeStride = 30;

// The button masks of one port (or of all four together above port 3): the
// low word of the 64-bit mask.
template <u32 Self, u32 Target>
void buttons_of(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // The comparison is signed: 2 stays 2 and 7 becomes 4, while a negative port passes on its low
  // byte.
  const u32 port = i32(r.gpr[3]) < i32(kAllPads) ? (r.gpr[3] & 0xFF) : kAllPads;
  call_from<Self, Target>(cpu, {port});
  // A 64-bit result comes back in r3 and r4 with the low word in r4, and the caller expects it in
  // r3.
  r.gpr[3] = r.gpr[4];
}

}  // namespace

// The lowest index wins when several nodes are pending. Callers must check for kCount before using
// the result as an index.
u32 current_node(Cpu& cpu) {
  for (u32 i = 0; i < tournament::node::kCount; ++i)
    if (rt::read8(cpu, tournament::node::at(i) + tournament::node::pending) != 0) return i;
  return tournament::node::kCount;
}

i32 select_id_to_kind(i32 id) {
  if (id < 19) return id;
  // Kind 19 is skipped, so 19 becomes 20 and 24 becomes 25; 29 is a special case that becomes 5.
  if (id == 29) return 5;
  return id + 1;
}

void fn_8018EC48(Cpu& cpu) {
  constexpr u32 self = at::fn_8018EC48;
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // 18 and 21 are also the links that the two camera builders give their objects.
  call_from<self, at::mn_8022F138, 0>(cpu, {25, 28});
  call_from<self, at::mn_8022F138, 1>(cpu, {18, 21});
}

void fn_8018EC7C(Cpu& cpu) {
  constexpr u32 self = at::fn_8018EC7C;
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::mn_8022F0F0, 0>(cpu, {27});
  call_from<self, at::mn_8022F0F0, 1>(cpu, {20});
}

void fn_8018F62C(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, cpu.regs.gpr[3] + kUserData); }

void gm_GetTournamentData(Cpu& cpu) { cpu.regs.gpr[3] = td::address; }

void fn_8018F640(Cpu& cpu) { buttons_of<at::fn_8018F640, at::gm_GetButtonsTriggered>(cpu); }
void fn_8018F674(Cpu& cpu) { buttons_of<at::fn_8018F674, at::gm_801A36C0>(cpu); }
void fn_8018F6A8(Cpu& cpu) { buttons_of<at::fn_8018F6A8, at::gm_GetButtonsPressed>(cpu); }

void fn_8018F6DC(Cpu& cpu) {
  const i32 kind = i32(cpu.regs.gpr[3]);
  // Undoes select_id_to_kind for ids 0 to 24: 20 goes back to 19 and 25 to 24. Kind 29 gives 5
  // here too.
  cpu.regs.gpr[3] = u32(kind < 19 ? kind : kind == 29 ? 5 : kind - 1);
}

void fn_8018F6FC(Cpu& cpu) { cpu.regs.gpr[3] = u32(select_id_to_kind(i32(cpu.regs.gpr[3]))); }

void fn_8018F71C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  // One costume spans 30 frames: r3 = 7 and r4 = 2 give frame 67, returned as a float in f1.
  const i32 n = i32(r.gpr[4] * kCostumeStride + r.gpr[3]);
  set_fpr(r, 1, ppc::to_single(f64(n)));
}

void fn_8018F74C(Cpu& cpu) { cpu.regs.gpr[3] = current_node(cpu); }

void fn_8018F808(Cpu& cpu) {
  u32 connected = 0;
  // A pad counts when its error byte is 0, so the result runs from 0 to 4.
  for (u32 p = 0; p < kPads; ++p)
    if (rt::read8(cpu, at::TUL_PadMasterStatus + kPadStatusSize * p + kPadError) == 0) ++connected;
  cpu.regs.gpr[3] = connected;
}

void fn_8018FBD8(Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + kUserData, cpu.regs.gpr[4]); }

void fn_8018FBE0(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::write32(cpu, td::address + td::state, r.gpr[3]);
  rt::write32(cpu, td::address + td::w1c, r.gpr[4]);
  rt::write32(cpu, td::address + td::w20, r.gpr[5]);
  // Every entrant gets the same values except its index, which is its own position. Values are cut
  // to the field's width, and fields not written here keep their content.
  for (u32 i = 0; i < td::kEntrants; ++i) {
    const u32 e = td::address + td::entrants + te::kSize * i;
    rt::write8(cpu, e + te::handicap, u8(r.gpr[6]));
    rt::write8(cpu, e + te::cpu_level, u8(r.gpr[7]));
    rt::write8(cpu, e + te::index, u8(i));
    rt::write16(cpu, e + te::name_id, u16(r.gpr[8]));
    rt::write8(cpu, e + te::slot_type, u8(r.gpr[9]));
  }
}

}  // namespace korv::game::tu::u_vantor_gm_gmtoulib
