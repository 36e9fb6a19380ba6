// Lattik's neutral special: foods tossed one per script signal, each a
// random variant other than the last two, looping while the button is held
// or pressed again in the script's window, up to the kind's limit; the
// ground and air states switch into each other at the current frame.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_lattik.h"
#include "game/shared/food_toss_steps.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikspecialn {
namespace {

namespace at {
// Guest addresses of the neutral special's ports, ascending as kPorts requires. CreateSausage is
// also stored in the fighter as a callback, so its address is used as data as well as a key.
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

// Helpers called by address from these ports, with no entries of their own in the table below.
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
}  // namespace at

namespace f = fighter;
namespace ft = food_toss;
namespace lt = ft_lattik;
namespace sc = state_callbacks;

constexpr u32 kSwitchFlags = 0x0C4C509C;
// Tells the shared food-toss steps where this fighter keeps its data. The first four are offsets
// into the fighter; the repeat frame and the throw limit are offsets into the special attributes.
// The release flag and throw count share their words with the down special's release flag and turn
// wait.
constexpr ft::Words kWords{.released = lt::state_word0,
                           .throws = lt::state_word1,
                           .last_variant = lt::food_last,
                           .variant_before = lt::food_before,
                           .repeat_frame = lt::sa::food_loop_frame,
                           .max_throws = lt::sa::food_limit,
                           .item_kind = 122,
                           .throw_callback = at::ftLt_SpecialN_CreateSausage};

template <u32 Self, u32 State>
void food_enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Only the vertical velocity is cleared, so an air use keeps its horizontal drift.
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  // All five words start at zero: no pending script signal, the button counted as held, and no
  // throws yet. The last two variants are left out on purpose, so the rule against repeats carries
  // over from one use to the next.
  for (const u32 word : {f::script_var0, ft::repeat_window, ft::repeat_point, kWords.released, kWords.throws})
    rt::write32(cpu, fp + word, 0);
  // Installed after the state change; this callback is what turns the script's signal into a
  // thrown food.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftLt_SpecialN_CreateSausage);
}

// At the script's loop point the move loops unless the button was let go.
template <u32 Self, u32 Loop, u32 End>
void food_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + ft::repeat_point) != 0) {
    // The signal is cleared before the other tests, so each loop point is used up once, even when
    // the release or the limit prevents a loop.
    rt::write32(cpu, fp + ft::repeat_point, 0);
    // Both conditions are needed: the button not let go since the move began, and the throw count
    // still under the kind's limit.
    if (rt::read32(cpu, fp + kWords.released) == 0 && ft::below_limit<Self, kWords>(cpu, fp))
      ft::repeat_from<Self, kWords, Loop>(cpu, gobj, fp);
  }
  // Checked after a possible loop, so a move that has just been restarted is judged by its new
  // animation and not by the old one.
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, End>(cpu, {gobj});
}

// ToAir picks the helper at compile time and State must match it: the air state with true, the
// ground state with false.
template <u32 State, bool ToAir>
void food_switch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, State, kSwitchFlags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, State, kSwitchFlags);
  // The throw callback is put back after the switch so that foods go on being thrown. The throw
  // count and release flag are not reset, so changing situation does not earn extra throws.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftLt_SpecialN_CreateSausage);
}

namespace rk = rt::return_kind;

// The move can repeat by two routes that end in the same Loop ports: the Anim entries loop while
// the button stays held, and the IASA entries loop on a new press. The ground and air versions
// each use the Loop port of their own state.
constexpr Port kPorts[] = {
    {at::ftLt_SpecialN_CreateSausage, ft::throw_food<at::ftLt_SpecialN_CreateSausage, kWords>, rk::none},
    {at::ftLt_SpecialN_Enter, food_enter<at::ftLt_SpecialN_Enter, lt::kFoodGround>, rk::none},
    {at::ftLt_SpecialAirN_Enter, food_enter<at::ftLt_SpecialAirN_Enter, lt::kFoodAir>, rk::none},
    {at::ftLt_SpecialN_Anim, food_anim<at::ftLt_SpecialN_Anim, at::ftLt_SpecialN_Loop, at::ft_8008A2BC>, rk::none},
    {at::ftLt_SpecialAirN_Anim, food_anim<at::ftLt_SpecialAirN_Anim, at::ftLt_SpecialAirN_Loop, at::ftCo_Fall_Enter>,
     rk::none},
    {at::ftLt_SpecialN_IASA, ft::repeat_on_press<at::ftLt_SpecialN_IASA, kWords, at::ftLt_SpecialN_Loop>, rk::none},
    {at::ftLt_SpecialAirN_IASA, ft::repeat_on_press<at::ftLt_SpecialAirN_IASA, kWords, at::ftLt_SpecialAirN_Loop>,
     rk::none},
    {at::ftLt_SpecialN_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftLt_SpecialAirN_Phys, sc::air_physics, rk::none},
    {at::ftLt_SpecialN_Coll,
     special_move::when_false<at::ftLt_SpecialN_Coll, at::ft_800827A0, at::ftLt_SpecialN_GroundToAir>, rk::none},
    {at::ftLt_SpecialAirN_Coll,
     sc::when_true<at::ftLt_SpecialAirN_Coll, at::ft_80081D0C, at::ftLt_SpecialAirN_AirToGround>, rk::none},
    {at::ftLt_SpecialN_GroundToAir, food_switch<lt::kFoodAir, true>, rk::none},
    {at::ftLt_SpecialAirN_AirToGround, food_switch<lt::kFoodGround, false>, rk::none},
    {at::ftLt_SpecialN_Loop, ft::repeat<at::ftLt_SpecialN_Loop, kWords, lt::kFoodGround, kSwitchFlags>, rk::none},
    {at::ftLt_SpecialAirN_Loop, ft::repeat<at::ftLt_SpecialAirN_Loop, kWords, lt::kFoodAir, kSwitchFlags>, rk::none},
};
// Keeps the table in address order at compile time; an entry added out of place fails the build.
static_assert(ascending(kPorts));

}  // namespace

// Hands the table to the port registry and is the unit's only outside entry point.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikspecialn
