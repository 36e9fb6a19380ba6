// Lattik's neutral special: foods tossed one per script signal, each a
// random variant other than the last two, looping while the button is held
// or pressed again in the script's window, up to the kind's limit; the
// ground and air states switch into each other at the current frame.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_lattik.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/held_prop_members.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikspecialn {
namespace {

namespace at {
constexpr u32 ftLt_SpecialN_CreateSausage = 0x8014E4F0;
constexpr u32 ftLt_SpecialN_Enter = 0x8014E644;
constexpr u32 ftLt_SpecialAirN_Enter = 0x8014E6C0;
constexpr u32 ftLt_SpecialN_Anim = 0x8014E73C;
constexpr u32 ftLt_SpecialAirN_Anim = 0x8014E7DC;
constexpr u32 ftLt_SpecialN_IASA = 0x8014E87C;
constexpr u32 ftLt_SpecialAirN_IASA = 0x8014E900;
constexpr u32 ftLt_SpecialN_Phys = 0x8014E984;
constexpr u32 ftLt_SpecialAirN_Phys = 0x8014E9A4;
constexpr u32 ftLt_SpecialN_Coll = 0x8014E9C4;
constexpr u32 ftLt_SpecialAirN_Coll = 0x8014EA00;
constexpr u32 ftLt_SpecialN_GroundToAir = 0x8014EA3C;
constexpr u32 ftLt_SpecialAirN_AirToGround = 0x8014EAAC;
constexpr u32 ftLt_SpecialN_Loop = 0x8014EB1C;
constexpr u32 ftLt_SpecialAirN_Loop = 0x8014EB8C;

constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80084EEC = 0x80084EEC;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 it_802C837C = 0x802C837C;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace f = fighter;
namespace lt = ft_lattik;
namespace hp = held_prop;
namespace sc = state_callbacks;

constexpr u32 released = lt::state_word0;  // 1 once the button has been seen released
constexpr u32 throws = lt::state_word1;    // foods thrown in this use
constexpr u32 loop_point = 0x2208;         // s32, the script's third variable
constexpr u32 kSwitchFlags = 0x0C4C509C;
constexpr u32 kSpecialButton = 0x200;
constexpr u32 kFoodBone = 31, kFoodKind = 122, kVariants = 5;
constexpr f64 kOffsetX = 2.5, kOffsetY = 6.5;
// The throw's locals in its frame.
constexpr u32 kCandidates = 0x1C, kOffset = 0x38, kPosition = 0x44;

u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// Whether the kind's limit lies above the throw count (as a single).
template <u32 Self>
bool below_limit(Cpu& cpu, u32 fp) {
  const f64 count = ppc::frsp(int_to_float<Self>(cpu, 0, rt::read32(cpu, fp + throws), true));
  return fcmp_greater(cpu.regs, f32_at(cpu, attrs_of(cpu, fp) + lt::sa::food_limit), count);
}

// One food at the script's signal, while the limit allows.
void ftLt_SpecialN_CreateSausage(Cpu& cpu) {
  constexpr u32 self = at::ftLt_SpecialN_CreateSausage;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  if (rt::read32(cpu, fp + f::script_var0) == 0) return;
  rt::write32(cpu, fp + f::script_var0, 0);
  if (!below_limit<self>(cpu, fp)) {
    rt::write32(cpu, fp + f::cb_coll_pos, 0);
    return;
  }
  rt::write32(cpu, fp + throws, rt::read32(cpu, fp + throws) + 1);
  store_f32(cpu, sp + kOffset, kOffsetX);
  store_f32(cpu, sp + kOffset + 4, kOffsetY);
  store_f32(cpu, sp + kOffset + 8, 0.0);
  hp::joint_position<self>(cpu, ft_part_joint<self>(cpu, fp, kFoodBone), sp + kOffset, sp + kPosition);
  u32 n = 0;
  for (u32 v = 0; v < kVariants; ++v) {
    if (v == rt::read32(cpu, fp + lt::food_last) || v == rt::read32(cpu, fp + lt::food_before)) continue;
    rt::write32(cpu, sp + kCandidates + 4 * n, v);
    ++n;
  }
  const u32 k = call_from<self, at::TUL_Randi>(cpu, {n});
  const u32 variant = rt::read32(cpu, sp + kCandidates + 4 * k);
  rt::write32(cpu, fp + lt::food_before, rt::read32(cpu, fp + lt::food_last));
  rt::write32(cpu, fp + lt::food_last, variant);
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  call_from<self, at::it_802C837C>(cpu, {gobj, sp + kPosition, kFoodKind, variant});
  rt::write32(cpu, fp + f::cb_coll_pos, 0);
}

template <u32 Self, u32 State>
void food_enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  for (const u32 word : {f::script_var0, f::script_var1, loop_point, released, throws}) rt::write32(cpu, fp + word, 0);
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftLt_SpecialN_CreateSausage);
}

template <u32 Self, u32 Loop>
void loop_at_loop_frame(Cpu& cpu, u32 gobj, u32 fp) {
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs_of(cpu, fp) + lt::sa::food_loop_frame));
  call_from<Self, Loop>(cpu, {gobj});
}

// At the script's loop point the move loops unless the button was let go.
template <u32 Self, u32 Loop, u32 End>
void food_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + loop_point) != 0) {
    rt::write32(cpu, fp + loop_point, 0);
    if (rt::read32(cpu, fp + released) == 0 && below_limit<Self>(cpu, fp))
      loop_at_loop_frame<Self, Loop>(cpu, gobj, fp);
  }
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, End>(cpu, {gobj});
}

// A new press inside the script's window loops, released before or not.
template <u32 Self, u32 Loop>
void food_iasa(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if ((rt::read32(cpu, fp + f::buttons) & kSpecialButton) == 0) rt::write32(cpu, fp + released, 1);
  if (rt::read32(cpu, fp + f::script_var1) != 0 && (rt::read32(cpu, fp + f::buttons_pressed) & kSpecialButton) != 0 &&
      below_limit<Self>(cpu, fp))
    loop_at_loop_frame<Self, Loop>(cpu, gobj, fp);
}

// The state again from the loop frame (f1) - 1; the throws and the first
// variable kept.
template <u32 Self, u32 State>
void food_loop(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  sc::change_motion_state<Self>(cpu, gobj, State, kSwitchFlags, ppc::fsubs(cpu.regs.fpr[1].ps0, 1.0));
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::script_var1, 0);
  rt::write32(cpu, fp + loop_point, 0);
  rt::write32(cpu, fp + released, 0);
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftLt_SpecialN_CreateSausage);
}

template <u32 State, bool ToAir>
void food_switch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, State, kSwitchFlags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, State, kSwitchFlags);
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftLt_SpecialN_CreateSausage);
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftLt_SpecialN_CreateSausage, ftLt_SpecialN_CreateSausage, rk::none},
    {at::ftLt_SpecialN_Enter, food_enter<at::ftLt_SpecialN_Enter, lt::kFoodGround>, rk::none},
    {at::ftLt_SpecialAirN_Enter, food_enter<at::ftLt_SpecialAirN_Enter, lt::kFoodAir>, rk::none},
    {at::ftLt_SpecialN_Anim, food_anim<at::ftLt_SpecialN_Anim, at::ftLt_SpecialN_Loop, at::ft_8008A2BC>, rk::none},
    {at::ftLt_SpecialAirN_Anim, food_anim<at::ftLt_SpecialAirN_Anim, at::ftLt_SpecialAirN_Loop, at::ftCo_Fall_Enter>,
     rk::none},
    {at::ftLt_SpecialN_IASA, food_iasa<at::ftLt_SpecialN_IASA, at::ftLt_SpecialN_Loop>, rk::none},
    {at::ftLt_SpecialAirN_IASA, food_iasa<at::ftLt_SpecialAirN_IASA, at::ftLt_SpecialAirN_Loop>, rk::none},
    {at::ftLt_SpecialN_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftLt_SpecialAirN_Phys, sc::forward<kBody, at::ft_80084EEC>, rk::none},
    {at::ftLt_SpecialN_Coll,
     special_move::when_false<at::ftLt_SpecialN_Coll, at::ft_800827A0, at::ftLt_SpecialN_GroundToAir>, rk::none},
    {at::ftLt_SpecialAirN_Coll,
     sc::when_true<at::ftLt_SpecialAirN_Coll, at::ft_80081D0C, at::ftLt_SpecialAirN_AirToGround>, rk::none},
    {at::ftLt_SpecialN_GroundToAir, food_switch<lt::kFoodAir, true>, rk::none},
    {at::ftLt_SpecialAirN_AirToGround, food_switch<lt::kFoodGround, false>, rk::none},
    {at::ftLt_SpecialN_Loop, food_loop<at::ftLt_SpecialN_Loop, lt::kFoodGround>, rk::none},
    {at::ftLt_SpecialAirN_Loop, food_loop<at::ftLt_SpecialAirN_Loop, lt::kFoodAir>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikspecialn
