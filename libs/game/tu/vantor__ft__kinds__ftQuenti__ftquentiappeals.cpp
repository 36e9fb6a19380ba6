// The special appeal of Quenti and Pirrow: on the two stages that take part
// in it, and only while no player has used it, a three-step taunt whose
// stage part the action script starts and a hit cancels.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuenti_ftquentiappeals {
namespace {

namespace at {
constexpr u32 ftQn_AppealS_CheckIfUsed = 0x800E5970;
constexpr u32 ftQn_AppealS_CheckInput = 0x800E59BC;
constexpr u32 ftQn_AppealS_Enter = 0x800E5A90;
constexpr u32 ftQn_AppealS_Anim = 0x800E5B18;
constexpr u32 ftQn_AppealS_IASA = 0x800E5C38;
constexpr u32 ftQn_AppealS_Phys = 0x800E5C3C;
constexpr u32 ftQn_AppealS_Coll = 0x800E5C5C;
constexpr u32 ftQn_AppealS_OnTakeDamage = 0x800E5C7C;

constexpr u32 Player_GetActionStats = 0x800361D4;
constexpr u32 pl_800386D8 = 0x800386D8;
constexpr u32 pl_80040120 = 0x80040120;
constexpr u32 ft_8008A324 = 0x8008A324;
constexpr u32 grPelvorn_801E2AF4 = 0x801E2AF4;
constexpr u32 grPelvorn_801E2B80 = 0x801E2B80;
constexpr u32 grPelvorn_801E2C34 = 0x801E2C34;
constexpr u32 grPelvorn_801E2CE8 = 0x801E2CE8;
constexpr u32 grPelvorn_801E2D14 = 0x801E2D14;
constexpr u32 ASID_AppealS = 0x803C7DD0;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;

constexpr u32 appeal_row = 0x2340;   // u32: 0 facing right at entry, else 1
constexpr u32 appeal_step = 0x2344;  // s32, 0 to 2
constexpr u32 kQuenti = 1, kPirrow = 22;
constexpr u32 kAppealCounter = 114;
constexpr u32 kPlayerSlots = 6;
constexpr i32 kSteps = 3;
// One row holds three 4-byte state numbers, one per step, so this must change together with
// kSteps.
constexpr u32 kRowBytes = 12;
constexpr u32 kAppealHeld = 0x04;            // of the held buttons: no appeal
constexpr u8 kAppealInputFrame = 1;          // the input counter the appeal needs
constexpr u32 appeal_input_frames = 0x0682;  // u8
constexpr FlagBit stage_part_signal = f::script_request;

// Goes from the player slot to that player's action stats, then reads counter 114 from them.
template <u32 Self>
u32 appeal_counter(Cpu& cpu, u32 slot) {
  const u32 stats = call_from<Self, at::Player_GetActionStats>(cpu, {slot});
  return call_from<Self, at::pl_800386D8>(cpu, {stats, kAppealCounter});
}

// Looks up the motion state by facing row and step. Row 1 and step 2 give 12 + 8 = 20 bytes, which
// is address 0x803C7DE4. The step must be 0 to 2: step 3 of row 0 would already read the first
// entry of row 1.
u32 appeal_state(Cpu& cpu, u32 fp) {
  const u32 row = rt::read32(cpu, fp + appeal_row);
  const u32 step = rt::read32(cpu, fp + appeal_step);
  return rt::read32(cpu, at::ASID_AppealS + kRowBytes * row + 4 * step);
}

// Expects the fighter record in r3, not a GObj. It answers 1 only if this player's own counter is
// nonzero and the stage call also returns nonzero; with a zero counter the stage is not asked.
void ftQn_AppealS_CheckIfUsed(Cpu& cpu) {
  constexpr u32 self = at::ftQn_AppealS_CheckIfUsed;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = cpu.regs.gpr[3];
  if (appeal_counter<self>(cpu, rt::read8(cpu, fp + f::player_slot)) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = call_from<self, at::grPelvorn_801E2D14>(cpu) != 0 ? 1 : 0;
}

// Each test in turn; the first that fails ends the check.
template <u32 Self>
bool appeal_allowed(Cpu& cpu, u32 fp) {
  const u32 kind = rt::read32(cpu, fp + f::kind);
  if (kind != kPirrow && kind != kQuenti) return false;
  // The stage is asked only after the kind has matched, so other kinds leave without any call.
  if (call_from<Self, at::grPelvorn_801E2CE8>(cpu) == 0) return false;
  if ((rt::read32(cpu, fp + f::buttons) & kAppealHeld) != 0) return false;
  // The counter must be exactly 1, so both 0 and 2 refuse the appeal.
  if (rt::read8(cpu, fp + appeal_input_frames) != kAppealInputFrame) return false;
  // The loop covers all six slots, the fighter's own included, so a single use by one player
  // blocks the appeal for everyone.
  for (u32 slot = 0; slot < kPlayerSlots; ++slot)
    if (appeal_counter<Self>(cpu, slot) != 0) return false;
  return true;
}

// Returns 1 in r3 when the appeal was entered and 0 when it was refused, in which case the
// fighter's state is untouched.
void ftQn_AppealS_CheckInput(Cpu& cpu) {
  constexpr u32 self = at::ftQn_AppealS_CheckInput;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!appeal_allowed<self>(cpu, fp)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftQn_AppealS_Enter>(cpu, {gobj});
  call_from<self, at::pl_80040120>(cpu,
                                   {rt::read8(cpu, fp + f::player_slot), flag(cpu, fp, f::is_sub_fighter) ? 1u : 0u});
  cpu.regs.gpr[3] = 1;
}

// Starts the taunt at step 0. Step and row must be stored before the state change, because
// appeal_state reads both from the record.
void ftQn_AppealS_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftQn_AppealS_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + appeal_step, 0);
  // Only a facing of exactly 1.0 selects row 0; -1.0 selects row 1. Anim does not write the row
  // again, so all three steps keep the side chosen here.
  rt::write32(cpu, fp + appeal_row, fcmp_equal(cpu.regs, f32_at(cpu, fp + f::facing_dir), 1.0) ? 0 : 1);
  rt::write32(cpu, fp + f::x2210, 0);
  sc::change_motion_state<self>(cpu, gobj, appeal_state(cpu, fp), 0);
}

// Handles the script's signal first and the end of the animation second, so a signal that arrives
// in the last frame of a step still counts.
void ftQn_AppealS_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftQn_AppealS_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, stage_part_signal)) {
    // Clearing the flag makes one signal lead to one stage call instead of one in each following
    // frame.
    set_flag(cpu, fp, stage_part_signal, false);
    const u32 kind = rt::read32(cpu, fp + f::kind);
    if (kind == kPirrow) {
      // The damage callback is installed only if the stage call returns nonzero, so a hit has
      // nothing to cancel when the stage part did not start.
      if (call_from<self, at::grPelvorn_801E2C34>(cpu) != 0)
        rt::write32(cpu, fp + f::x21E0, at::ftQn_AppealS_OnTakeDamage);
    } else if (kind == kQuenti) {
      if (call_from<self, at::grPelvorn_801E2B80>(cpu) != 0)
        rt::write32(cpu, fp + f::x21E0, at::ftQn_AppealS_OnTakeDamage);
    }
  }
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  // Step 0 becomes 1 and enters the next state of the row. Step 2 becomes 3, which fails the test
  // below, so the taunt ends through ft_8008A324 and the table is not read with 3.
  const i32 step = i32(rt::read32(cpu, fp + appeal_step)) + 1;
  rt::write32(cpu, fp + appeal_step, u32(step));
  if (step < kSteps)
    sc::change_motion_state<self>(cpu, gobj, appeal_state(cpu, fp), 0);
  else
    call_from<self, at::ft_8008A324>(cpu, {gobj});
}

// Runs when the fighter is hit after the stage part has started: it makes the stage's cancel call,
// then removes itself.
void ftQn_AppealS_OnTakeDamage(Cpu& cpu) {
  constexpr u32 self = at::ftQn_AppealS_OnTakeDamage;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  call_from<self, at::grPelvorn_801E2AF4>(cpu);
  // With the field back at 0, a second hit does not repeat the cancel call.
  rt::write32(cpu, fp + f::x21E0, 0);
}

// The two checks hand their answer back in r3. IASA does nothing, so the taunt takes no input of
// its own there.
constexpr Port kPorts[] = {
    {at::ftQn_AppealS_CheckIfUsed, ftQn_AppealS_CheckIfUsed, rk::r3},
    {at::ftQn_AppealS_CheckInput, ftQn_AppealS_CheckInput, rk::r3},
    {at::ftQn_AppealS_Enter, ftQn_AppealS_Enter, rk::none},
    {at::ftQn_AppealS_Anim, ftQn_AppealS_Anim, rk::none},
    {at::ftQn_AppealS_IASA, rt::empty_port, rk::none},
    {at::ftQn_AppealS_Phys, sc::forward<at::ftQn_AppealS_Phys, c::ft_80084F3C>, rk::none},
    {at::ftQn_AppealS_Coll, sc::forward<at::ftQn_AppealS_Coll, c::ft_80084280>, rk::none},
    {at::ftQn_AppealS_OnTakeDamage, ftQn_AppealS_OnTakeDamage, rk::none},
};
// The build fails if a row is added out of address order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuenti_ftquentiappeals
