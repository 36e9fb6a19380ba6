// Lattik's rapid jab: its start, loop and end states, each of which keeps
// the jab's prop and hands it on to the next.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_lattik.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikattack100 {
namespace {

namespace at {
// The states run from start to loop to end, each with an entry and four callbacks: animation,
// input, physics and collision.
constexpr u32 ftLt_Attack100Start_Enter = 0x8014C1E8;
constexpr u32 ftLt_Attack100Start_Anim = 0x8014C224;
constexpr u32 ftLt_Attack100Start_IASA = 0x8014C260;
constexpr u32 ftLt_Attack100Start_Phys = 0x8014C264;
constexpr u32 ftLt_Attack100Start_Coll = 0x8014C284;
constexpr u32 ftLt_Attack100Loop_Enter = 0x8014C2B8;
constexpr u32 ftLt_Attack100Loop_Anim = 0x8014C308;
constexpr u32 ftLt_Attack100Loop_IASA = 0x8014C330;
constexpr u32 ftLt_Attack100Loop_Phys = 0x8014C350;
constexpr u32 ftLt_Attack100Loop_Coll = 0x8014C370;
constexpr u32 ftLt_Attack100End_Enter = 0x8014C3A4;
constexpr u32 ftLt_Attack100End_Anim = 0x8014C3F4;
constexpr u32 ftLt_Attack100End_IASA = 0x8014C414;
constexpr u32 ftLt_Attack100End_Phys = 0x8014C418;
constexpr u32 ftLt_Attack100End_Coll = 0x8014C438;

// Two of the functions below belong to the jab's unit and one to the kind's hooks; the rapid jab
// has no prop code of its own.
constexpr u32 ft_80084104 = 0x80084104;
constexpr u32 ft_80084FA8 = 0x80084FA8;
constexpr u32 ftCo_800D6B00 = 0x800D6B00;
constexpr u32 ftCo_800D6C60 = 0x800D6C60;
constexpr u32 ftCo_Attack100End_Anim = 0x800D6E34;
constexpr u32 ftCo_Attack100Loop_IASA = 0x800D6E70;
constexpr u32 ftLt_Init_8014A538 = 0x8014A538;
constexpr u32 ftLt_Attack11_ItemPlumwickSetup = 0x8014BDB0;
constexpr u32 ftLt_Attack11_DecideAction = 0x8014BE84;
}  // namespace at

namespace f = fighter;
namespace lt = ft_lattik;
namespace sc = state_callbacks;

// The common start (which may pick up an item instead); the jab prop's
// setup is installed either way.
void ftLt_Attack100Start_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftLt_Attack100Start_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // The common start takes the state to enter as its second argument, so the shared code puts the
  // fighter into this kind's own state.
  call_from<self, at::ftCo_800D6B00>(cpu, {gobj, lt::kRapidJabStart});
  // Written after the common start, because a state change clears the slot. The setup can spawn a
  // prop, and it hands an existing one to ftLt_Attack11_DecideAction instead.
  rt::write32(cpu, gobj_user_data(cpu, gobj) + f::cb_coll_pos, at::ftLt_Attack11_ItemPlumwickSetup);
}

// The loop and the end keep the animation's reset to the state change and
// hand the jab prop on.
template <u32 Self, u32 State>
void enter_keeping_prop(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // The state change comes first, since it clears the slot filled on the next line and since the
  // installed function picks the prop's item state from the fighter's new motion state.
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  // Unlike the setup used by the start, this function never spawns a prop: if the jab's prop word
  // is empty it returns at once, and the loop or end goes on without one.
  rt::write32(cpu, gobj_user_data(cpu, gobj) + f::cb_coll_pos, at::ftLt_Attack11_DecideAction);
}

namespace rk = rt::return_kind;

// The two calls run in this order: the ground step may leave the fighter airborne, and the second
// call then lets go of the props.
constexpr rt::HostFn kGroundAttackColl = sc::forward_each<kBody, at::ft_80084104, at::ftLt_Init_8014A538>;

// The start's animation end leads to the loop. The loop's animation step hands the end state's
// entry to ftCo_800D6C60, which receives it as a callback, and the end state finishes through the
// common code. The start and end states ignore input, while the loop uses the common input step.
constexpr Port kPorts[] = {
    {at::ftLt_Attack100Start_Enter, ftLt_Attack100Start_Enter, rk::none},
    {at::ftLt_Attack100Start_Anim, sc::on_animation_end<at::ftLt_Attack100Start_Anim, at::ftLt_Attack100Loop_Enter>,
     rk::none},
    {at::ftLt_Attack100Start_IASA, rt::empty_port, rk::none},
    {at::ftLt_Attack100Start_Phys, sc::forward<at::ftLt_Attack100Start_Phys, at::ft_80084FA8>, rk::none},
    {at::ftLt_Attack100Start_Coll, kGroundAttackColl, rk::none},
    {at::ftLt_Attack100Loop_Enter, enter_keeping_prop<at::ftLt_Attack100Loop_Enter, lt::kRapidJabLoop>, rk::none},
    {at::ftLt_Attack100Loop_Anim,
     sc::forward_with<at::ftLt_Attack100Loop_Anim, at::ftCo_800D6C60, at::ftLt_Attack100End_Enter>, rk::none},
    {at::ftLt_Attack100Loop_IASA, sc::forward<at::ftLt_Attack100Loop_IASA, at::ftCo_Attack100Loop_IASA>, rk::none},
    {at::ftLt_Attack100Loop_Phys, sc::forward<at::ftLt_Attack100Loop_Phys, at::ft_80084FA8>, rk::none},
    {at::ftLt_Attack100Loop_Coll, kGroundAttackColl, rk::none},
    {at::ftLt_Attack100End_Enter, enter_keeping_prop<at::ftLt_Attack100End_Enter, lt::kRapidJabEnd>, rk::none},
    {at::ftLt_Attack100End_Anim, sc::forward<at::ftLt_Attack100End_Anim, at::ftCo_Attack100End_Anim>, rk::none},
    {at::ftLt_Attack100End_IASA, rt::empty_port, rk::none},
    {at::ftLt_Attack100End_Phys, sc::forward<at::ftLt_Attack100End_Phys, at::ft_80084FA8>, rk::none},
    {at::ftLt_Attack100End_Coll, kGroundAttackColl, rk::none},
};
// Guards the order of the rows: addresses must rise from the start state's entry to the end
// state's collision.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikattack100
