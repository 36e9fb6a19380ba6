/*
 * Shared state entries and per-frame steps for creature items, run on guest registers and memory:
 * each callback finds the item's GObj in r3 and reaches the item's data through it, and the tests
 * answer with 1 or 0 in r3. The entries change state first and only then write velocity or
 * variables, so those values hold from the new state's start. A departure takes its launch speed
 * from the kind's attributes, the rise step then adds to the vertical part, and the blast zone
 * test tells when the item has left through the top.
 */
#include "game/shared/creature_callbacks.h"

#include "game/port.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_bits.h"

namespace korv::game::creature {
namespace {

namespace at {
constexpr u32 Item_80268D34 = 0x80268D34;
constexpr u32 it_8026BDB4 = 0x8026BDB4;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80273670 = 0x80273670;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
}  // namespace at

constexpr u32 kSmallFrame = 8;
constexpr u32 kEntryFrame = 24;
constexpr u32 kQuietEntryFrame = 32;
constexpr u32 kFirstVariable = 0xE34;  // the kind's own variables start here
constexpr u32 kAirborne = 1;           // item +0xC0
constexpr u32 kDepartState = 2, kQuietFallEndState = 1;

// Airborne, state 0 with the freeze callbacks, posed from animation 0.
void airborne_posed_steps(rt::Cpu& cpu, u32 gobj, u32 ip) {
  // This call gets the item's data rather than the GObj, and comes before the state change in each
  // airborne entry here.
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  enter_state_pausing_effects_steps(cpu, gobj, ip, 0);
  call_with_floats(cpu, at::it_80273670, {gobj, 0}, {0.0});
}

}  // namespace

// A callback receives nothing but the registers, so the state number has to be a template
// argument.
template <u32 State>
void enter_state_pausing_effects(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3];
  enter_state_pausing_effects_steps(cpu, gobj, gobj_user_data(cpu, gobj), State);
}
// The template's body is in this source file, so a state without a line here, such as 2, fails to
// link when another file uses it.
template void enter_state_pausing_effects<0>(rt::Cpu&);
template void enter_state_pausing_effects<1>(rt::Cpu&);
template void enter_state_pausing_effects<3>(rt::Cpu&);
template void enter_state_pausing_effects<4>(rt::Cpu&);

template <u32 State>
void airborne_enter_state_pausing_effects(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  // Both pointers are taken before the first call, because that call puts its own argument in r3.
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  enter_state_pausing_effects_steps(cpu, gobj, ip, State);
}
template void airborne_enter_state_pausing_effects<1>(rt::Cpu&);
template void airborne_enter_state_pausing_effects<2>(rt::Cpu&);
template void airborne_enter_state_pausing_effects<3>(rt::Cpu&);

void airborne_enter_state0_posed(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3];
  airborne_posed_steps(cpu, gobj, gobj_user_data(cpu, gobj));
}

void airborne_enter_state0_posed_flag_cleared(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3];
  airborne_posed_steps(cpu, gobj, gobj_user_data(cpu, gobj));
  // Runs last, on an item already in state 0 and posed.
  call_from<kBody, at::it_8026BDB4>(cpu, {gobj});
}

void airborne_enter_state0_quiet(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kQuietEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  // Enters the state directly instead of through enter_state_pausing_effects_steps, so the freeze
  // handling has to follow as its own call.
  call_from<kBody, calls::Item_80268E5C>(cpu, {gobj, 0, kRestartAnimation});
  run_effects_while_frozen(cpu, ip);
  // Copied as a raw word, which keeps the bits intact whatever the type, and set again on every
  // entry.
  set_word(cpu, ip + kFirstVariable, word(cpu, item::kind_attrs(cpu, ip) + 0x04));
}

void fall_end_to_state1_quiet(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // A zero result leaves the item in its present state, with nothing written here.
  if (call_from<kBody, calls::it_8027A09C>(cpu, {gobj}) == 0) return;
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  call_from<kBody, calls::Item_80268E5C>(cpu, {gobj, kQuietFallEndState, kRestartAnimation});
  run_effects_while_frozen(cpu, ip);
}

void depart_random_side(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  enter_state_pausing_effects_steps(cpu, gobj, ip, kDepartState);
  // The draw is 0 or 1: with a speed of 1.5 at +0x04, 1 gives an x velocity of 1.5 and 0 gives
  // -1.5. The vertical speed doesn't depend on it.
  const bool keep_side = call_TUL_Randi(cpu, 2) != 0;
  const f64 speed = f32_at(cpu, attrs + 0x04);
  store_f32(cpu, ip + item::vel, keep_side ? speed : ppc::fneg(speed));
  store_f32(cpu, ip + item::vel + 4, f32_at(cpu, attrs + 0x08));
}

void above_blast_zone_top(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  call_from<kBody, at::Stage_GetBlastZoneTopOffset>(cpu);
  // The offset comes back in f1, so it is read before anything else can overwrite that register.
  const f64 top = cpu.regs.fpr[1].ps0;
  // The comparison is strict: with the top at 200, a height of 200 gives 0 and 200.5 gives 1.
  cpu.regs.gpr[3] = fcmp_greater(cpu.regs, f32_at(cpu, ip + item::pos + 4), top) ? 1 : 0;
}

void rise_acceleration(rt::Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const f64 vy = f32_at(cpu, ip + item::vel + 4);
  // Adds once per call with no limit applied here: from 2.0 with 0.25 at +0x0C, two calls give
  // 2.5.
  store_f32(cpu, ip + item::vel + 4, ppc::fadds(vy, f32_at(cpu, attrs + 0x0C)));
}

void gravity_while_airborne(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // Any other mode leaves the velocity as it was.
  if (word(cpu, gobj_user_data(cpu, gobj) + item::coll_mode) == kAirborne) item_shared::fall_by_attributes(cpu, gobj);
}

void restart_animation_until_script_var0(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0)
    call_from<kBody, at::Item_80268D34>(cpu, {gobj, word(cpu, ip + item::anim_entry)});
  // The answer rests on the script's word alone, not on whether the animation restarted, and is
  // read after the restart so that a change made there counts.
  cpu.regs.gpr[3] = word(cpu, ip + item::xDAC) != 0 ? 1 : 0;
}

}  // namespace korv::game::creature
