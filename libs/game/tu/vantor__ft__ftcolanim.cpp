// Fighter colour animations: which of the three slots an id runs in, its
// priority-tested start, clearing and stopping a slot with the re-arm of the
// fighter's standing colour animations, copying a slot, the per-frame step
// of the slots with the fighter's own script commands, and the sleep entry.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"

namespace korv::game::tu::u_vantor_ft_ftcolanim {
namespace {

namespace at {
constexpr u32 ftCo_800BFD04 = 0x800BFD04;
constexpr u32 ftCo_800BFD9C = 0x800BFD9C;
constexpr u32 ftCo_Sleep_Anim = 0x800BFE6C;
constexpr u32 ftCo_Sleep_IASA = 0x800BFE70;
constexpr u32 ftCo_800BFE74 = 0x800BFE74;
constexpr u32 ftCo_800BFE94 = 0x800BFE94;
constexpr u32 ftCo_800BFEB4 = 0x800BFEB4;
constexpr u32 ftCo_800BFED4 = 0x800BFED4;
constexpr u32 ftCo_800BFEF4 = 0x800BFEF4;
constexpr u32 ftCo_800BFF14 = 0x800BFF14;
constexpr u32 ft_800BFF34 = 0x800BFF34;
constexpr u32 ft_800BFF70 = 0x800BFF70;
constexpr u32 ftCo_800BFFAC = 0x800BFFAC;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftCo_800C0074 = 0x800C0074;
constexpr u32 ft_800C0098 = 0x800C0098;
constexpr u32 ftCo_800C0134 = 0x800C0134;
constexpr u32 ftCo_800C0200 = 0x800C0200;
constexpr u32 ftCo_800C0358 = 0x800C0358;
constexpr u32 ftCo_800C0408 = 0x800C0408;

constexpr u32 lb_80014258 = 0x80014258;
constexpr u32 lb_80014498 = 0x80014498;
constexpr u32 lb_800144C8 = 0x800144C8;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAction_80071028 = 0x80071028;
constexpr u32 ftAction_800711DC = 0x800711DC;
constexpr u32 ftAction_80071B50 = 0x80071B50;
constexpr u32 ftAction_80071CA4 = 0x80071CA4;
constexpr u32 ftAction_800730B8 = 0x800730B8;
constexpr u32 ftAction_80073108 = 0x80073108;
constexpr u32 ftCo_800C53E4 = 0x800C53E4;
constexpr u32 ftCo_800D4F24 = 0x800D4F24;
constexpr u32 gm_80167320 = 0x80167320;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;

constexpr u32 ftData_UnkMotionStates4 = 0x803C1E38;
constexpr u32 ftCo_803C6AD0 = 0x803C6AD0;
constexpr u32 ftCo_803C6ADC = 0x803C6ADC;
constexpr u32 Fighter_804D6538 = 0x804D6538;
constexpr u32 Fighter_804D653C = 0x804D653C;
}  // namespace at

namespace f = fighter;

// Guest texts of the out-of-range checks.
namespace text {
constexpr u32 kIdOutOfRange = 0x803C6AE8;
constexpr u32 kSourceFile = 0x803C6B08;
constexpr u32 kCondition = 0x804D3C10;
}  // namespace text

// The three slots lie back to back in the fighter, 0x80 bytes each.
constexpr u32 kSlotSize = 0x80;
constexpr u32 kSlot0 = f::col_anim_slots;
constexpr u32 kSlot1 = f::col_anim_slots + kSlotSize;
constexpr u32 kSlot2 = f::col_anim_slots + 2 * kSlotSize;
constexpr u32 kSlot0Running = kSlot0 + 0x28;
constexpr u32 kDescSize = 8;
constexpr u32 kDescSlot1 = 5;  // u8 of a table-1 entry: the id runs in slot 1
// Ids from here on belong to the second table and are rebased before indexing it: id 128 becomes
// entry 5.
constexpr i32 kFirstTable2Id = 123;

// The conditions of the standing colour animations.
constexpr FlagBit kTimedState = f::item_effect_active;
constexpr FlagBit kUntimedBodyState = f::body_state_2_hold;
constexpr FlagBit kCloak = f::damage_immune;
constexpr FlagBit kColourStepped = f::load_flag_f;  // read and cleared by the light set-up
constexpr u32 kHealTimer = f::heal_timer;
constexpr u32 kBodyState1Timer = f::body_state_1_timer;
constexpr u32 kBodyState2Timer = f::body_state_2_timer;
constexpr u32 kLedgeOffAnim = 122;
constexpr u32 kHealAnim = 8;
constexpr u32 kTimedStateAnim = 107;
constexpr u32 kBodyStateAnim = 9;
constexpr u32 kSlot1StandingAnim = 106;
constexpr u32 kCloakAnim = 128;
// Needed where the cloak is started straight from the second table, without the id translation in
// ftCo_800BFFD0.
constexpr u32 kCloakAnimIndex = kCloakAnim - kFirstTable2Id;

constexpr u32 kSleepState = 11;
constexpr FlagBit kSleepFlags[] = {f::is_hidden, f::hide_shadow, f::no_magnifier, f::coll_interactions_off};
constexpr u32 kCameraBoxSleep = 0x8;
constexpr FlagBit kPassSleepOn = f::load_flag_j;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
// The global holds the table's address, so it is read again at each use and not cached on the
// host.
u32 table1(Cpu& cpu) { return rt::read32(cpu, sda_address(cpu, at::Fighter_804D653C)); }
u32 table2(Cpu& cpu) { return rt::read32(cpu, sda_address(cpu, at::Fighter_804D6538)); }
// Valid for ids of the first table. For id 106 the byte read lies at 106 * 8 + 5 = 853 from the
// table's start.
bool runs_in_slot1(Cpu& cpu, u32 table, u32 id) { return rt::read8(cpu, table + kDescSize * id + kDescSlot1) != 0; }

// A start by call, its result ignored: the K-th call of ftCo_800BFFD0 in Self.
template <u32 Self, u32 K>
void start(Cpu& cpu, u32 fp, u32 id) {
  // The last argument is the duration, passed as 0 for these starts.
  call_from<Self, at::ftCo_800BFFD0, K>(cpu, {fp, id, 0});
}

// The standing colour animations of slot 0, from the K-th start of Self on.
template <u32 Self, u32 K>
void rearm_slot0(Cpu& cpu, u32 fp) {
  // The conditions are tried independently, so several starts may follow one another in this
  // order. Call sites K to K + 3 are taken whether or not a start happens, and a caller's other
  // start sites must avoid that range.
  if (flag(cpu, fp, f::controller_off)) start<Self, K>(cpu, fp, kLedgeOffAnim);
  if (rt::read32(cpu, fp + kHealTimer) != 0) start<Self, K + 1>(cpu, fp, kHealAnim);
  if (flag(cpu, fp, kTimedState)) start<Self, K + 2>(cpu, fp, kTimedStateAnim);
  // Three separate conditions share one animation, so it is started at most once here.
  if (rt::read32(cpu, fp + kBodyState1Timer) != 0 || rt::read32(cpu, fp + kBodyState2Timer) != 0 ||
      flag(cpu, fp, kUntimedBodyState))
    start<Self, K + 3>(cpu, fp, kBodyStateAnim);
}

// The kind's hook, then whether slot 1's standing colour animation applies.
template <u32 Self>
bool slot1_hook_and_test(Cpu& cpu, u32 fp) {
  // The hook table is indexed by fighter kind; a zero entry means the kind has no hook.
  const u32 hook = rt::read32(cpu, at::ftData_UnkMotionStates4 + 4 * rt::read32(cpu, fp + f::kind));
  if (hook != 0) {
    set_args(cpu, {rt::read32(cpu, fp + f::gobj)});
    call_pointer_from<Self>(cpu, hook);
  }
  // Asked after the hook has run, so the answer reflects whatever the hook changed.
  return call_from<Self, at::ftCo_800C53E4>(cpu, {fp}) != 0;
}

template <u32 Self, u32 K>
void rearm_slot1(Cpu& cpu, u32 fp) {
  // The hook runs even when the test then turns the start down.
  if (slot1_hook_and_test<Self>(cpu, fp)) start<Self, K>(cpu, fp, kSlot1StandingAnim);
}

template <u32 Self, u32 K = 0>
void clear_slot(Cpu& cpu, u32 slot) {
  call_from<Self, at::lb_80014498, K>(cpu, {slot});
}

template <u32 Self>
void report_out_of_range(Cpu& cpu, u32 line) {
  // Prints and asserts, then comes back; the callers return straight after it without touching a
  // slot.
  print_from<Self, at::OSReport>(cpu, {text::kIdOutOfRange});
  call_from<Self, at::__assert>(cpu, {text::kSourceFile, line, text::kCondition});
}

// Starts colour animation id on the fighter and leaves 1 in r3 if it was accepted, else 0. The id
// alone decides the place: 123 and above go to slot 2 from the second table, lower ones to slot 1
// or slot 0 by their table entry. Id 128 thus runs in slot 2 as entry 5.
void ftCo_800BFFD0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BFFD0;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const i32 id = i32(r.gpr[4]);
  const u32 duration = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  u32 started = 0;
  if (id >= kFirstTable2Id) {
    started = call_from<self, at::lb_800144C8, 0>(cpu, {fp + kSlot2, table2(cpu), u32(id - kFirstTable2Id), duration});
  } else {
    const u32 table = table1(cpu);
    if (runs_in_slot1(cpu, table, u32(id)))
      started = call_from<self, at::lb_800144C8, 1>(cpu, {fp + kSlot1, table, u32(id), duration});
    else
      started = call_from<self, at::lb_800144C8, 2>(cpu, {fp + kSlot0, table, u32(id), duration});
  }
  r.gpr[3] = started != 0 ? 1 : 0;
}

template <u32 Self, u32 Slot>
void clear_entry(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Clears without re-arming, so the standing colour animations are not restarted by this path,
  // unlike in ftCo_800C0200.
  clear_slot<Self>(cpu, fp + Slot);
}

void ftCo_800BFFAC(Cpu& cpu) { clear_entry<at::ftCo_800BFFAC, kSlot1>(cpu); }
void ftCo_800C0074(Cpu& cpu) { clear_entry<at::ftCo_800C0074, kSlot0>(cpu); }

// Empties slot 2 and, while the cloak condition holds, starts the cloak again. Clearing must come
// first, since the start goes into the same slot and would be wiped.
void ft_800C0098(Cpu& cpu) {
  constexpr u32 self = at::ft_800C0098;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  clear_slot<self>(cpu, fp + kSlot2);
  if (flag(cpu, fp, kCloak)) call_from<self, at::lb_800144C8>(cpu, {fp + kSlot2, table2(cpu), kCloakAnimIndex, 0});
}

void ftCo_800C0134(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C0134;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  clear_slot<self>(cpu, fp + kSlot1);
  // The kind's hook runs here even if slot 1 ends up staying empty.
  if (!slot1_hook_and_test<self>(cpu, fp)) return;
  const u32 table = table1(cpu);
  // The standing animation's own table entry names its slot, so the restart may land in slot 0
  // although slot 1 was the one cleared.
  const u32 slot = runs_in_slot1(cpu, table, kSlot1StandingAnim) ? kSlot1 : kSlot0;
  call_from<self, at::lb_800144C8>(cpu, {fp + slot, table, kSlot1StandingAnim, 0});
}

// Stops colour animation id by clearing the slot it would run in, then restarts what the fighter's
// state still calls for. It does not check that id is what the slot holds, so another animation
// running there is cleared too.
void ftCo_800C0200(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C0200;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const i32 id = i32(r.gpr[4]);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The second table's ids are refused here; slot 2 has its own function, ft_800C0098.
  if (id >= kFirstTable2Id) {
    report_out_of_range<self>(cpu, 193);
    return;
  }
  if (runs_in_slot1(cpu, table1(cpu), u32(id))) {
    // Clear before re-arm: in the other order the animation just started would be cleared.
    clear_slot<self, 0>(cpu, fp + kSlot1);
    rearm_slot1<self, 0>(cpu, fp);
  } else {
    clear_slot<self, 1>(cpu, fp + kSlot0);
    rearm_slot0<self, 1>(cpu, fp);
  }
}

// Copies a slot from the fighter in r3 to the one in r4; the id in r5 merely selects slot 1 or
// slot 0. The whole slot is taken, 32 words, whatever it holds.
void ftCo_800C0358(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C0358;
  rt::Regs& r = cpu.regs;
  const u32 src = r.gpr[3];
  const u32 dst = r.gpr[4];
  const i32 id = i32(r.gpr[5]);
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (id >= kFirstTable2Id) {
    report_out_of_range<self>(cpu, 222);
    return;
  }
  const u32 slot = runs_in_slot1(cpu, table1(cpu), u32(id)) ? kSlot1 : kSlot0;
  // A structure copy: the whole source is read before the first store.
  u32 words[kSlotSize / 4];
  for (u32 i = 0; i < kSlotSize / 4; ++i) words[i] = rt::read32(cpu, src + slot + 4 * i);
  for (u32 i = 0; i < kSlotSize / 4; ++i) rt::write32(cpu, dst + slot + 4 * i, words[i]);
}

// ---- Frame update and script commands ----

template <u32 Table>
void run_command(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 state = r.gpr[4];
  const u32 opcode = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Opcodes for these tables begin at 21, which reads the first entry. The tables lie 12 bytes
  // apart, so in the first one opcodes 21 to 23 are its own and 24 would read the second table's
  // first entry.
  const u32 handler = rt::read32(cpu, Table - 21 * 4 + 4 * opcode);
  set_args(cpu, {gobj, state});
  // The caller identity follows from the table, since each table is used by one of the two ports
  // below.
  call_pointer_from<Table == at::ftCo_803C6AD0 ? at::ft_800BFF34 : at::ft_800BFF70>(cpu, handler);
}

// ftCo_800C0408 hands the stepper this function's guest address as its command callback, so it
// must remain in the port table.
void ft_800BFF34(Cpu& cpu) { run_command<at::ftCo_803C6AD0>(cpu); }
void ft_800BFF70(Cpu& cpu) { run_command<at::ftCo_803C6ADC>(cpu); }

// One frame's steps of a slot: stepped again after every end, cleared and
// re-armed, until a step does not end it. K numbers the slot among the three.
template <u32 K>
bool step_slot(Cpu& cpu, u32 gobj, u32 slot, u32 commands) {
  constexpr u32 self = at::ftCo_800C0408;
  // A zero result means the step did not end the animation, which stops the caller's loop.
  if (call_from<self, at::lb_80014258, K>(cpu, {gobj, slot, commands}) == 0) return false;
  clear_slot<self, K>(cpu, slot);
  return true;
}

// Steps slot 2, then slot 0, then slot 1. Slot 1 must come after slot 0, because its command table
// depends on whether slot 0 is running once that slot's own ends and re-arms are done. The choice
// is made once and holds for the rest of slot 1's loop.
void ftCo_800C0408(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C0408;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = fp_of(cpu, gobj);
  // An animation restarted after an end is stepped within the same call, so it takes effect this
  // frame. The starts use site 0 here, 1 to 4 for slot 0 and 5 for slot 1, which keeps them
  // distinct.
  while (step_slot<0>(cpu, gobj, fp + kSlot2, at::ft_800BFF34))
    if (flag(cpu, fp, kCloak)) start<self, 0>(cpu, fp, kCloakAnim);
  while (step_slot<1>(cpu, gobj, fp + kSlot0, at::ft_800BFF34)) rearm_slot0<self, 1>(cpu, fp);
  // Slot 1's commands take the other table while slot 0 runs a colour animation.
  const u32 commands = rt::read32(cpu, fp + kSlot0Running) == 0 ? at::ft_800BFF34 : at::ft_800BFF70;
  while (step_slot<2>(cpu, gobj, fp + kSlot1, commands)) rearm_slot1<self, 5>(cpu, fp);
  // Set on every update, whether or not a slot was running.
  set_flag(cpu, fp, kColourStepped, true);
  cpu.regs.gpr[3] = 1;
}

// The action-script handlers reached through the colour scripts' commands.
template <u32 Self, u32 Handler>
void forward_command(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Passes the object and the script state through unchanged; the separate ports give the handlers
  // addresses that a command table can hold.
  call_from<Self, Handler>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
}

void ftCo_800BFE74(Cpu& cpu) { forward_command<at::ftCo_800BFE74, at::ftAction_80071028>(cpu); }
void ftCo_800BFE94(Cpu& cpu) { forward_command<at::ftCo_800BFE94, at::ftAction_800711DC>(cpu); }
void ftCo_800BFEB4(Cpu& cpu) { forward_command<at::ftCo_800BFEB4, at::ftAction_80071B50>(cpu); }
void ftCo_800BFED4(Cpu& cpu) { forward_command<at::ftCo_800BFED4, at::ftAction_80071CA4>(cpu); }
void ftCo_800BFEF4(Cpu& cpu) { forward_command<at::ftCo_800BFEF4, at::ftAction_800730B8>(cpu); }
void ftCo_800BFF14(Cpu& cpu) { forward_command<at::ftCo_800BFF14, at::ftAction_80073108>(cpu); }

// ---- Sleep entry ----

template <u32 Self>
void enter_sleep(Cpu& cpu, u32 gobj) {
  // The fighter is looked up before the state change, and the same pointer is used for the writes
  // after it.
  const u32 fp = fp_of(cpu, gobj);
  rt::Regs& r = cpu.regs;
  // Float arguments of the state change, set in registers because the call's list holds just the
  // integers.
  set_fpr(r, 1, 0.0);
  set_fpr(r, 2, 1.0);
  set_fpr(r, 3, 0.0);
  call_from<Self, at::Fighter_ChangeMotionState>(cpu, {gobj, kSleepState, 0, 0});
  // These flags and the camera box word are written after the state change, so nothing that call
  // does can overwrite them.
  for (const FlagBit b : kSleepFlags) set_flag(cpu, fp, b, true);
  rt::write32(cpu, rt::read32(cpu, fp + f::camera_box) + kCameraBoxSleep, 1);
  set_flag(cpu, fp, f::is_sleeping, true);
  set_flag(cpu, fp, f::state_flag_a, true);
}

// Puts this fighter alone to sleep; ftCo_800BFD9C does the same and also tells others.
void ftCo_800BFD04(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  enter_sleep<at::ftCo_800BFD04>(cpu, gobj);
}

// Enters sleep first, then may pass it to the player's second fighter, and last reports the slot
// and sub-fighter bit to gm_80167320.
void ftCo_800BFD9C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BFD9C;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  enter_sleep<self>(cpu, gobj);
  const u32 fp = fp_of(cpu, gobj);
  if (flag(cpu, fp, kPassSleepOn)) {
    // Index 1 is the second entity of the same player slot. A zero result means there is none, and
    // the call is skipped.
    const u32 other = call_from<self, at::Player_GetEntityAtIndex>(cpu, {rt::read8(cpu, fp + f::player_slot), 1});
    if (other != 0) call_from<self, at::ftCo_800D4F24>(cpu, {other, 1});
  }
  const u32 slot = rt::read8(cpu, fp + f::player_slot);
  call_from<self, at::gm_80167320>(cpu, {slot, flag(cpu, fp, f::is_sub_fighter) ? 1u : 0u});
}

// The two sleep callbacks are empty ports, so neither the animation nor the input step does
// anything in that state.
constexpr game::Port kPorts[] = {
    {at::ftCo_800BFD04, ftCo_800BFD04, rt::return_kind::none},
    {at::ftCo_800BFD9C, ftCo_800BFD9C, rt::return_kind::none},
    {at::ftCo_Sleep_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_Sleep_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_800BFE74, ftCo_800BFE74, rt::return_kind::none},
    {at::ftCo_800BFE94, ftCo_800BFE94, rt::return_kind::none},
    {at::ftCo_800BFEB4, ftCo_800BFEB4, rt::return_kind::none},
    {at::ftCo_800BFED4, ftCo_800BFED4, rt::return_kind::none},
    {at::ftCo_800BFEF4, ftCo_800BFEF4, rt::return_kind::none},
    {at::ftCo_800BFF14, ftCo_800BFF14, rt::return_kind::none},
    {at::ft_800BFF34, ft_800BFF34, rt::return_kind::none},
    {at::ft_800BFF70, ft_800BFF70, rt::return_kind::none},
    {at::ftCo_800BFFAC, ftCo_800BFFAC, rt::return_kind::none},
    {at::ftCo_800BFFD0, ftCo_800BFFD0, rt::return_kind::r3},
    {at::ftCo_800C0074, ftCo_800C0074, rt::return_kind::none},
    {at::ft_800C0098, ft_800C0098, rt::return_kind::none},
    {at::ftCo_800C0134, ftCo_800C0134, rt::return_kind::none},
    {at::ftCo_800C0200, ftCo_800C0200, rt::return_kind::none},
    {at::ftCo_800C0358, ftCo_800C0358, rt::return_kind::none},
    {at::ftCo_800C0408, ftCo_800C0408, rt::return_kind::none},
};
// Sorted order by guest address is checked at build time, so a new port has to go in at its place.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftcolanim
