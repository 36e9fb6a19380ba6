// The rapid jab (its tap count, start, loop and end), the per-kind dispatch
// of the grounded and airborne specials, and the catch of an item in reach.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Attack100 {
namespace {

namespace at {
// Guest addresses of the functions ported here. They serve as keys in kPorts and as the Self
// argument that names the calling function in call_from.
constexpr u32 ftCo_800D6824 = 0x800D6824;
constexpr u32 ftCo_800D688C = 0x800D688C;
constexpr u32 ftCo_800D68C0 = 0x800D68C0;
constexpr u32 ftCo_800D6928 = 0x800D6928;
constexpr u32 ftCo_Attack100_CheckInput = 0x800D695C;
constexpr u32 ftCo_800D69C4 = 0x800D69C4;
constexpr u32 ftCo_Attack_800D6A50 = 0x800D6A50;
constexpr u32 fn_800D6AC4 = 0x800D6AC4;
constexpr u32 ftCo_800D6B00 = 0x800D6B00;
constexpr u32 fn_800D6B8C = 0x800D6B8C;
constexpr u32 ftCo_Attack100Start_Anim = 0x800D6C0C;
constexpr u32 ftCo_800D6C60 = 0x800D6C60;
constexpr u32 ftCo_Attack100Loop_Anim = 0x800D6D48;
constexpr u32 ftCo_Attack100End_Anim = 0x800D6E34;
constexpr u32 ftCo_Attack100Loop_IASA = 0x800D6E70;
constexpr u32 ftCo_Attack100Start_Phys = 0x800D6E98;
constexpr u32 ftCo_Attack100Loop_Phys = 0x800D6EB8;
constexpr u32 ftCo_Attack100End_Phys = 0x800D6ED8;
constexpr u32 ftCo_Attack100Start_Coll = 0x800D6EF8;
constexpr u32 ftCo_Attack100Loop_Coll = 0x800D6F18;
constexpr u32 ftCo_Attack100End_Coll = 0x800D6F38;
constexpr u32 fn_800D6F58 = 0x800D6F58;
constexpr u32 ftCo_800D705C = 0x800D705C;
constexpr u32 ftCo_800D7100 = 0x800D7100;
constexpr u32 ftCo_800D71D8 = 0x800D71D8;
constexpr u32 ftCo_800D7268 = 0x800D7268;

// Guest functions called from here by address, with gobj, fp or an item as their first argument in
// gpr 3.
constexpr u32 pl_8003E854 = 0x8003E854;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftpickupitem_800942A0 = 0x800942A0;
constexpr u32 ftpickupitem_8009447C = 0x8009447C;
constexpr u32 ftpickupitem_80094790 = 0x80094790;
constexpr u32 ftpickupitem_80094818 = 0x80094818;
constexpr u32 ftPv_SpecialN_800F1CD8 = 0x800F1CD8;
constexpr u32 ftLt_Attack100Start_Enter = 0x8014C1E8;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 itGetKind = 0x8026B300;
}  // namespace at

// Per-kind entry tables, 33 words each (0: the kind has no such move).
namespace data {
// A kind must lie in 0 to 32, because table_word does no range check. The three tables below are
// adjacent: 0x803C167C + 33 * 4 = 0x803C1700, so kind 33 would read the next table's first word.
constexpr u32 ftData_SpecialAirHi = 0x803C146C;
constexpr u32 ftData_SpecialN = 0x803C167C;
constexpr u32 ftData_SpecialLw = 0x803C1700;
constexpr u32 ftData_SpecialHi = 0x803C1784;
}  // namespace data

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Set to 1 by rapid_loop when a cycle begins and zeroed only by enter_start. The dash attack uses
// the same offset for its grab window, so the word has this meaning only during the rapid jab.
constexpr u32 cycle_started = 0x2340;  // u32
// Set by ftCo_Attack100Loop_IASA on a press or release of A, and cleared by rapid_loop at a
// decision point that lets the loop go on.
constexpr u32 pressed_since = 0x2344;  // u32
// The attributes therefore begin at 0x1A8 - 0x98 = 0x110 in the fighter.
constexpr u32 attr_rapid_jab_taps = 0x01A8;  // s32, FighterAttributes+0x98
// Opened by ftCo_800D705C and counted down by ftCo_800D71D8; 0 means that no window is open.
constexpr u32 catch_window = f::x209C;  // u16, frames left
constexpr u32 kA = 0x100;
constexpr u32 kB = 0x200;
constexpr u32 kRapidStart = 47;
constexpr u32 kRapidLoop = 48;
constexpr u32 kRapidEnd = 49;
constexpr u32 kLoopFlags = 0x02000000;
constexpr u32 kCatchEffect = 1058;
// An item of this kind is attached at part 0 instead of the part named by the fighter's kind data.
constexpr u32 kNoHoldPartKind = 29;
// ftCommonData
constexpr u32 min_press_gap = 0x1C;  // s32
// Read as an f32 and used for both directions: as it stands for up, negated for down.
constexpr u32 special_threshold = 0x21C;
// Stored through a u16 cast, so the value has to fit in 16 bits to survive.
constexpr u32 catch_frames = 0x414;  // s32

// Both edges count, so one full tap gives two events when press and release fall on different
// frames. Both on the same frame give one.
bool a_pressed_or_released(Cpu& cpu, u32 fp) {
  return (rt::read32(cpu, fp + f::buttons_pressed) & kA) != 0 || (rt::read32(cpu, fp + f::buttons_released) & kA) != 0;
}
// Entries are 4-byte guest addresses indexed by kind: kind 4 reads the word at table + 16.
u32 table_word(Cpu& cpu, u32 table, u32 fp) { return rt::read32(cpu, table + 4 * rt::read32(cpu, fp + f::kind)); }

// A grounded special: the kind's entry, on the frame of the input only.
template <u32 Self, u32 Table, u32 Timer>
void special_dispatch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Gpr 3 carries the first argument in and the result out, so gobj is saved before a call can
  // overwrite it.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Timer is the offset of a byte that must be 0. A missing table entry or an older input gives
  // the result 0 without calling anything.
  if (table_word(cpu, Table, fp) == 0 || rt::read8(cpu, fp + Timer) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // call_pointer_from takes no argument list, so the callee's argument has to be put in gpr 3 by
  // hand.
  cpu.regs.gpr[3] = gobj;
  call_pointer_from<Self>(cpu, table_word(cpu, Table, fp));
  // The result is 1 whatever the move's entry left in gpr 3.
  cpu.regs.gpr[3] = 1;
}

// The up special with an extra press-gap test. The grounded table decides whether the kind has the
// move, but the airborne table supplies the call, so a kind with an entry in the first needs one
// in the second too.
void ftCo_800D69C4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D69C4;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The interval is an unsigned byte and the gap a signed word. With a gap of 10, an interval of 9
  // is refused and 10 passes.
  if (table_word(cpu, data::ftData_SpecialHi, fp) == 0 || rt::read8(cpu, fp + f::special_hi_input_age) != 0 ||
      i32(rt::read8(cpu, fp + f::special_hi_input_interval)) < i32(ft_common_word(cpu, min_press_gap))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  cpu.regs.gpr[3] = gobj;
  call_pointer_from<self>(cpu, table_word(cpu, data::ftData_SpecialAirHi, fp));
  cpu.regs.gpr[3] = 1;
}

void ftCo_800D688C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  r.gpr[3] = (rt::read32(cpu, fp + f::buttons_pressed) & kB) != 0 &&
                     fcmp_less(r, f32_at(cpu, fp + f::lstick_y), ppc::fneg(ft_common_f32(cpu, special_threshold)))
                 ? 1
                 : 0;
}

// The upward counterpart of ftCo_800D688C, also taking the fighter pointer. Here the limit itself
// counts: with a threshold of 0.5, a stick y of 0.5 passes.
void ftCo_800D6928(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  r.gpr[3] = (rt::read32(cpu, fp + f::buttons_pressed) & kB) != 0 &&
                     fcmp_greater_or_equal(r, f32_at(cpu, fp + f::lstick_y), ft_common_f32(cpu, special_threshold))
                 ? 1
                 : 0;
}

// Counts the A events of a jab and starts the rapid jab once there are enough. The count is raised
// before the test, so the current event is included: with a limit of 5, a count of 4 plus one
// press starts it now.
void ftCo_Attack_800D6A50(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Attack_800D6A50;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (a_pressed_or_released(cpu, fp))
    rt::write32(cpu, fp + f::rapid_jab_presses, rt::read32(cpu, fp + f::rapid_jab_presses) + 1);
  // Reaching the count is not enough on its own. If rapid_jab_allowed is still clear the count
  // stays, and a later call can start the jab without a new press.
  if (i32(rt::read32(cpu, fp + f::rapid_jab_presses)) >= i32(rt::read32(cpu, fp + attr_rapid_jab_taps)) &&
      flag(cpu, fp, f::rapid_jab_allowed)) {
    call_from<self, at::fn_800D6AC4>(cpu, {gobj});
    // Returns 1 even if enter_start backs out because ftpickupitem_80094790 returned nonzero.
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = 0;
}

// Kind 24 has its own entry; the other kinds take the shared start in state 47.
void fn_800D6AC4(Cpu& cpu) {
  constexpr u32 self = at::fn_800D6AC4;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + f::kind) == 24)
    call_from<self, at::ftLt_Attack100Start_Enter>(cpu, {gobj});
  else
    call_from<self, at::fn_800D6B8C>(cpu, {gobj});
}

// The rapid jab's start (a kind's own start state for ftCo_800D6B00).
template <u32 Self>
void enter_start(Cpu& cpu, u32 gobj, u32 state) {
  const u32 fp = gobj_user_data(cpu, gobj);
  // A nonzero result abandons the start: the motion state and the two loop words are left as they
  // were.
  if (call_from<Self, at::ftpickupitem_80094790>(cpu, {gobj}) != 0) return;
  rt::write32(cpu, fp + f::x2210, 0);
  sc::change_motion_state<Self>(cpu, gobj, state, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // With cycle_started at 0, rapid_loop cannot end the jab before a first cycle has begun, even if
  // no press has come.
  rt::write32(cpu, fp + cycle_started, 0);
  rt::write32(cpu, fp + pressed_since, 0);
}

// The state number comes from the caller in gpr 4, so a kind can use its own start state with the
// same setup.
void ftCo_800D6B00(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  enter_start<at::ftCo_800D6B00>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

void fn_800D6B8C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  enter_start<at::fn_800D6B8C>(cpu, cpu.regs.gpr[3], kRapidStart);
}

// Moves to the loop once the start animation is over. The loop words are not reset here, since
// enter_start has already cleared them.
void ftCo_Attack100Start_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Attack100Start_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (sc::animation_ended<self>(cpu, gobj)) sc::change_motion_state<self>(cpu, gobj, kRapidLoop, kLoopFlags);
}

// Each new cycle of the loop is a new attack; at the script's decision point
// the loop ends (End (gobj, end_fn)) when a cycle has begun and no press or
// release came since the last one.
template <u32 Self, u32 Frame, void (*End)(Cpu&, u32, u32)>
void rapid_loop(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = r.gpr[3];
  // Only end_through uses this guest address. With end_rapid_jab, gpr 4 is read but its value does
  // not matter.
  const u32 end_fn = r.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 at_frame = f32_at(cpu, fp + f::anim_frame);
  // Detects the beginning of a cycle by a half-open range. With a pulse_value of 1.0, frames 0.0
  // and 0.5 count as a new cycle and 1.0 does not.
  if (fcmp_greater_or_equal(r, at_frame, 0.0) && fcmp_less(r, at_frame, f32_at(cpu, fp + f::pulse_value))) {
    rt::write32(cpu, fp + cycle_started, 1);
    sc::call_each<Self, sc::ft_800892A0, sc::ft_80089824>(cpu, gobj);
  }
  if (!flag(cpu, fp, f::script_request)) return;
  // The request is consumed at once, so each one raised by the script leads to a single decision.
  set_flag(cpu, fp, f::script_request, false);
  // Without a cycle begun, the loop goes on even with no press. After one, a pressed_since of 1
  // keeps it going and 0 ends it.
  if (rt::read32(cpu, fp + cycle_started) != 0 && rt::read32(cpu, fp + pressed_since) == 0) {
    End(cpu, gobj, end_fn);
    return;
  }
  // Clearing the mark makes the player press or release A again before the next decision.
  // cycle_started stays 1, so from now on only the presses decide.
  if (call_from<Self, at::ftpickupitem_80094790>(cpu, {gobj}) == 0) rt::write32(cpu, fp + pressed_since, 0);
}

// Matches the End signature of rapid_loop, and ignores the end function because the shared jab has
// a fixed end state.
void end_rapid_jab(Cpu& cpu, u32 gobj, u32) {
  sc::change_motion_state<at::ftCo_Attack100Loop_Anim>(cpu, gobj, kRapidEnd, 0);
}
// Ends the loop through the guest function that the caller of ftCo_800D6C60 supplied, with gobj as
// its argument.
void end_through(Cpu& cpu, u32 gobj, u32 end_fn) {
  cpu.regs.gpr[3] = gobj;
  call_pointer_from<at::ftCo_800D6C60>(cpu, end_fn);
}

// Stores a mark, not a count: one event or several before the decision point have the same effect
// in rapid_loop.
void ftCo_Attack100Loop_IASA(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (a_pressed_or_released(cpu, fp)) rt::write32(cpu, fp + pressed_since, 1);
}

// The catch: into the free hand, attached at the kind's hold part, with its
// effect; no further catch window until other code clears the flag.
void fn_800D6F58(Cpu& cpu) {
  constexpr u32 self = at::fn_800D6F58;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The second slot is used when the first is taken. ftCo_800D71D8 does not test for an empty hand
  // again, so that can happen when a window opened earlier. The store comes first because
  // held_item is read back below.
  rt::write32(cpu, fp + (rt::read32(cpu, fp + f::held_item) != 0 ? f::held_item_2 : f::held_item), item);
  call_from<self, at::ftpickupitem_80094818>(cpu, {gobj, 1});
  // Follows kind_data to the pointer at +8 and takes the byte at +16 there. It is read anew at
  // each use, with guest calls in between.
  const auto hold_part = [&] { return u32(rt::read8(cpu, rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + 8) + 16)); };
  const u32 part =
      call_from<self, at::itGetKind>(cpu, {rt::read32(cpu, fp + f::held_item)}) == kNoHoldPartKind ? 0 : hold_part();
  call_from<self, at::pl_8003E854>(cpu, {rt::read8(cpu, fp + f::player_slot), flag(cpu, fp, f::is_sub_fighter) ? 1u : 0u,
                                         item});
  call_from<self, at::Item_8026AB54>(cpu, {item, gobj, part});
  call_from<self, at::ftpickupitem_8009447C>(cpu, {gobj, item});
  // Part entries are 16 bytes with the joint in the first word, so part 3 is read at offset 48.
  // The effect uses the hold part even for the kind that is attached at part 0.
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * hold_part());
  // A variadic PowerPC callee looks at a condition bit to learn whether floating-point arguments
  // were passed. Only integers go to the effect call, so the bit is cleared right before it.
  clear_float_args_flag(cpu);
  call_from<self, at::efAsync_Spawn>(cpu, {gobj, fp + f::effect_queue, 0, kCatchEffect, joint});
  // From here on catch_input fails, which blocks both an immediate catch and a new window.
  set_flag(cpu, fp, f::ground_state_flag_c, true);
}

// Empty hands, the catch button held, A new, the catch not used up, and A
// not pressed again too soon.
bool catch_input(Cpu& cpu, u32 fp) {
  // The signed comparison tests the top bit, so 0x80000000 in buttons counts as held. The press
  // gap is inclusive: an interval equal to the minimum passes.
  return rt::read32(cpu, fp + f::held_item) == 0 && i32(rt::read32(cpu, fp + f::buttons)) < 0 &&
         (rt::read32(cpu, fp + f::buttons_pressed) & kA) != 0 && !flag(cpu, fp, f::ground_state_flag_c) &&
         i32(rt::read8(cpu, fp + f::a_press_interval)) >= i32(ft_common_word(cpu, min_press_gap));
}

// Opens the catch window without looking for an item; ftCo_800D71D8 does the searching while the
// window lasts.
void ftCo_800D705C(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (!catch_input(cpu, fp)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  rt::write16(cpu, fp + catch_window, u16(ft_common_word(cpu, catch_frames)));
  cpu.regs.gpr[3] = 1;
}

// The immediate catch: it searches once, on the frame of the input. Finding nothing returns 0 and
// leaves the flag clear, so the press can still be used for something else.
void ftCo_800D7100(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D7100;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (!catch_input(cpu, gobj_user_data(cpu, gobj))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 item = call_from<self, at::ftpickupitem_800942A0>(cpu, {gobj, 1});
  if (item == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::fn_800D6F58>(cpu, {gobj, item});
  cpu.regs.gpr[3] = 1;
}

void ftCo_800D71D8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D71D8;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read16(cpu, fp + catch_window) == 0) return;
  // The search comes before the countdown, so the last frame is still tried. A window of 3
  // searches at 3, 2 and 1, then closes.
  const u32 item = call_from<self, at::ftpickupitem_800942A0>(cpu, {gobj, 1});
  const u16 left = u16(rt::read16(cpu, fp + catch_window) - 1);
  rt::write16(cpu, fp + catch_window, left);
  // A window that runs out uses up the catch just as a successful one does.
  if (left == 0) set_flag(cpu, fp, f::ground_state_flag_c, true);
  if (item == 0) return;
  call_from<self, at::fn_800D6F58>(cpu, {gobj, item});
  // A catch closes the window early, so the remaining frames cannot take a second item.
  rt::write16(cpu, fp + catch_window, 0);
}

// Only kind 4 does anything here. The argument is the fighter pointer, and the word at its offset
// 0 is passed on to the callee.
void ftCo_800D7268(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D7268;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = cpu.regs.gpr[3];
  if (rt::read32(cpu, fp + f::kind) != 4) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Gpr 3 is not set after this call, so the callee's result becomes the result of this function.
  call_from<self, at::ftPv_SpecialN_800F1CD8>(cpu, {rt::read32(cpu, fp)});
}

// Pairs each guest address with its host function and says whether gpr 3 holds a result. The Self
// argument of a template has to match the address in its row.
constexpr game::Port kPorts[] = {
    {at::ftCo_800D6824, special_dispatch<at::ftCo_800D6824, data::ftData_SpecialN, f::special_n_input_age>,
     rt::return_kind::r3},
    {at::ftCo_800D688C, ftCo_800D688C, rt::return_kind::r3},
    {at::ftCo_800D68C0, special_dispatch<at::ftCo_800D68C0, data::ftData_SpecialLw, f::special_lw_input_age>,
     rt::return_kind::r3},
    {at::ftCo_800D6928, ftCo_800D6928, rt::return_kind::r3},
    {at::ftCo_Attack100_CheckInput,
     special_dispatch<at::ftCo_Attack100_CheckInput, data::ftData_SpecialHi, f::special_hi_input_age>,
     rt::return_kind::r3},
    {at::ftCo_800D69C4, ftCo_800D69C4, rt::return_kind::r3},
    {at::ftCo_Attack_800D6A50, ftCo_Attack_800D6A50, rt::return_kind::r3},
    {at::fn_800D6AC4, fn_800D6AC4, rt::return_kind::none},
    {at::ftCo_800D6B00, ftCo_800D6B00, rt::return_kind::none},
    {at::fn_800D6B8C, fn_800D6B8C, rt::return_kind::none},
    {at::ftCo_Attack100Start_Anim, ftCo_Attack100Start_Anim, rt::return_kind::none},
    {at::ftCo_800D6C60, rapid_loop<at::ftCo_800D6C60, 40, end_through>, rt::return_kind::none},
    {at::ftCo_Attack100Loop_Anim, rapid_loop<at::ftCo_Attack100Loop_Anim, 32, end_rapid_jab>, rt::return_kind::none},
    {at::ftCo_Attack100End_Anim, sc::on_animation_end<at::ftCo_Attack100End_Anim, c::ft_8008A2BC>,
     rt::return_kind::none},
    {at::ftCo_Attack100Loop_IASA, ftCo_Attack100Loop_IASA, rt::return_kind::none},
    {at::ftCo_Attack100Start_Phys, sc::forward<at::ftCo_Attack100Start_Phys, c::ft_80084FA8>, rt::return_kind::none},
    {at::ftCo_Attack100Loop_Phys, sc::forward<at::ftCo_Attack100Loop_Phys, c::ft_80084FA8>, rt::return_kind::none},
    {at::ftCo_Attack100End_Phys, sc::forward<at::ftCo_Attack100End_Phys, c::ft_80084FA8>, rt::return_kind::none},
    {at::ftCo_Attack100Start_Coll, sc::forward<at::ftCo_Attack100Start_Coll, c::ft_80084104>, rt::return_kind::none},
    {at::ftCo_Attack100Loop_Coll, sc::forward<at::ftCo_Attack100Loop_Coll, c::ft_80084104>, rt::return_kind::none},
    {at::ftCo_Attack100End_Coll, sc::forward<at::ftCo_Attack100End_Coll, c::ft_80084104>, rt::return_kind::none},
    {at::fn_800D6F58, fn_800D6F58, rt::return_kind::none},
    {at::ftCo_800D705C, ftCo_800D705C, rt::return_kind::r3},
    {at::ftCo_800D7100, ftCo_800D7100, rt::return_kind::r3},
    {at::ftCo_800D71D8, ftCo_800D71D8, rt::return_kind::none},
    {at::ftCo_800D7268, ftCo_800D7268, rt::return_kind::r3},
};
// A new row must go in at its place by address, or the build stops here.
static_assert(game::ascending(kPorts));

}  // namespace

// The one name visible outside, as everything above sits in an unnamed namespace.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Attack100
