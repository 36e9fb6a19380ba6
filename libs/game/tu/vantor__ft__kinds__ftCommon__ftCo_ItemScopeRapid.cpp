// The scope's rapid fire: weakest shots on every fire frame of a looping
// animation, kept going by new presses of A, ending in the scope's end state
// once the loops run out and turning into the out-of-shots variant when the
// item runs dry.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_common_data.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_rate_switch.h"
#include "game/shared/scope_variant.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemScopeRapid {
namespace {

namespace at {
constexpr u32 fn_800D7BDC = 0x800D7BDC;
constexpr u32 fn_800D7C60 = 0x800D7C60;
constexpr u32 fn_800D7CEC = 0x800D7CEC;
constexpr u32 fn_800D7D70 = 0x800D7D70;
constexpr u32 ftCo_ItemScopeRapid_Anim = 0x800D7DFC;
constexpr u32 ftCo_ItemScopeAirRapid_Anim = 0x800D7F10;
constexpr u32 ftCo_ItemScopeRapid_IASA = 0x800D8024;
constexpr u32 ftCo_ItemScopeAirRapid_IASA = 0x800D8044;
constexpr u32 ftCo_ItemScopeRapid_Phys = 0x800D8064;
constexpr u32 ftCo_ItemScopeAirRapid_Phys = 0x800D8084;
constexpr u32 ftCo_ItemScopeRapid_Coll = 0x800D80A4;
constexpr u32 ftCo_ItemScopeAirRapid_Coll = 0x800D80CC;
constexpr u32 fn_800D80F4 = 0x800D80F4;

constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_800841B8 = 0x800841B8;
constexpr u32 ft_800892A0 = 0x800892A0;
constexpr u32 ft_80089824 = 0x80089824;
constexpr u32 ftCo_800CDE54 = 0x800CDE54;
constexpr u32 ftCo_800CDE74 = 0x800CDE74;
constexpr u32 fn_800D8378 = 0x800D8378;
constexpr u32 fn_800D84D4 = 0x800D84D4;
constexpr u32 fn_800D86E0 = 0x800D86E0;
constexpr u32 fn_800D874C = 0x800D874C;
constexpr u32 it_8026B594 = 0x8026B594;
constexpr u32 it_80291DAC = 0x80291DAC;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace ks = keep_frame_rate_switch;
namespace sv = scope_variant;

// Shares its word with the charge of the start states and the level of the fire states. Entry must
// therefore overwrite it: a charge of 30.0 left there would read as 1106247680 loops.
constexpr u32 loops_left = 0x2340;  // s32
constexpr u32 kButtonA = 0x100;
constexpr u32 kGroundRapid = 159;
constexpr u32 kAirRapid = 163;
// The empty variants lie 8 above the normal states: 159 becomes 167 and 163 becomes 171.
constexpr u32 kGroundEmptyRapid = 167;
constexpr u32 kAirEmptyRapid = 171;
constexpr u32 kKeepAnimation = 0x0C4C5080;
// The first hook fires the shots and the second is the interrupt hook that the charged-shot states
// use as well.
constexpr ks::Hooks kHooks{at::fn_800D80F4, at::fn_800D8378};

// The loops a rapid fire lasts, read through the global at its own address.
void restore_loops(Cpu& cpu, u32 fp) {
  const u32 cd = rt::read32(cpu, ft_common_data::p_ftCommonData);
  rt::write32(cpu, fp + loops_left, rt::read32(cpu, cd + ft_common_data::scope_rapid_loops));
}

// The loop count is filled in after the state entry and before the hooks are installed, so the
// count belongs to the new state by the time its callbacks run.
template <u32 Self, u32 State, bool Air>
void enter_rapid(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sv::enter<Self, State, Air, 0x02000000>(cpu, gobj, fp);
  restore_loops(cpu, fp);
  ks::install_hooks<kHooks>(cpu, fp);
}

// At each restart of the looping animation: one loop counted, the end state
// at none left, else the out-of-shots variant once the item has run dry.
template <u32 Self, u32 End>
void rapid_anim(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Together the two tests accept a frame in the range from 0 up to, but not including, one step
  // of the animation rate, which is met once after each wrap. At a rate of 1.5, frame 0.5 passes
  // and the following 2.0 does not.
  if (!fcmp_greater_or_equal(r, f32_at(cpu, fp + f::anim_frame), 0.0)) return;
  if (!fcmp_less(r, f32_at(cpu, fp + f::anim_frame), f32_at(cpu, fp + f::pulse_value))) return;
  sc::call_each<Self, at::ft_800892A0, at::ft_80089824>(cpu, gobj);
  // The count is tested for exactly 0 after the decrement, so it has to start at 1 or more. With 3
  // stored, the third counted restart calls the end entry.
  rt::write32(cpu, fp + loops_left, rt::read32(cpu, fp + loops_left) - 1);
  if (rt::read32(cpu, fp + loops_left) == 0) {
    call_from<Self, End>(cpu, {gobj});
    return;
  }
  if (rt::read32(cpu, fp + f::held_item) == 0) return;
  // A zero answer means the item still has shots; the start entry reads the same call the same
  // way. The present state is not compared, so a fighter already in 167 or 171 is set to it again
  // at the next counted restart.
  if (call_from<Self, at::it_8026B594>(cpu, {rt::read32(cpu, fp + f::held_item)}) == 0) return;
  const u32 now = gobj_user_data(cpu, gobj);
  const u32 state = rt::read32(cpu, now + f::ground_or_air) != 0 ? kAirEmptyRapid : kGroundEmptyRapid;
  // Frame and rate are read before the change and passed back in, so the new variant goes on from
  // the same point of the loop. The loop count is not refilled here.
  const f64 start = f32_at(cpu, now + f::anim_frame);
  const f64 rate = f32_at(cpu, now + f::pulse_value);
  sc::change_motion_state<Self>(cpu, gobj, state, kKeepAnimation, start, rate, 0.0);
  ks::install_hooks<kHooks>(cpu, now);
}

// Serves the ground and the air state. It looks at buttons newly pressed, so holding A does not
// prolong the fire. A press refills the count and does not add to it: with 3 configured and 1
// left, the result is 3.
void ftCo_ItemScopeRapid_IASA(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if ((rt::read32(cpu, fp + f::buttons_pressed) & kButtonA) == 0) return;
  restore_loops(cpu, fp);
}

// The per-frame hook: a shot of the level a charge of 0 allows.
void fn_800D80F4(Cpu& cpu) {
  constexpr u32 self = at::fn_800D80F4;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = rt::read32(cpu, gobj_user_data(cpu, gobj) + f::held_item);
  if (item == 0) return;
  // The level is asked for on each call with an item, before fn_800D84D4 looks at the fire flag. A
  // result of 10 or more, 0xFFFFFFFF included, becomes the empty click there.
  const u32 level = call_from<self, at::it_80291DAC>(cpu, {item, 0});
  call_from<self, at::fn_800D84D4>(cpu, {gobj, level});
}

// Both IASA rows point to one function, while the animation rows differ in their end entry:
// fn_800D86E0 on the ground and fn_800D874C in the air. Keep the rows in ascending address order,
// or the assertion below stops the build.
constexpr game::Port kPorts[] = {
    {at::fn_800D7BDC, enter_rapid<at::fn_800D7BDC, kGroundRapid, false>, rt::return_kind::none},
    {at::fn_800D7C60, enter_rapid<at::fn_800D7C60, kAirRapid, true>, rt::return_kind::none},
    {at::fn_800D7CEC, ks::port<at::fn_800D7CEC, false, kKeepAnimation, kHooks, sv::Of<kGroundRapid>>,
     rt::return_kind::none},
    {at::fn_800D7D70, ks::port<at::fn_800D7D70, true, kKeepAnimation, kHooks, sv::Of<kAirRapid>>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeRapid_Anim, rapid_anim<at::ftCo_ItemScopeRapid_Anim, at::fn_800D86E0>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeAirRapid_Anim, rapid_anim<at::ftCo_ItemScopeAirRapid_Anim, at::fn_800D874C>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeRapid_IASA, ftCo_ItemScopeRapid_IASA, rt::return_kind::none},
    {at::ftCo_ItemScopeAirRapid_IASA, ftCo_ItemScopeRapid_IASA, rt::return_kind::none},
    {at::ftCo_ItemScopeRapid_Phys, sc::forward<at::ftCo_ItemScopeRapid_Phys, at::ftCo_800CDE54>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeAirRapid_Phys, sc::forward<at::ftCo_ItemScopeAirRapid_Phys, at::ftCo_800CDE74>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeRapid_Coll, sc::forward_with<at::ftCo_ItemScopeRapid_Coll, at::ft_800841B8, at::fn_800D7D70>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeAirRapid_Coll,
     sc::forward_with<at::ftCo_ItemScopeAirRapid_Coll, at::ft_80082C74, at::fn_800D7CEC>, rt::return_kind::none},
    {at::fn_800D80F4, fn_800D80F4, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemScopeRapid
