// Lattik's jab prop: held through the four states of the jab, its state set
// by the owner's move, on to the third when its animation ends.
#include "game/port.h"
#include "game/shared/held_prop_item_steps.h"
#include "game/shared/item_hitlag_forwarders.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itlattikplumwick {
namespace {

namespace at {
// Ties the guest addresses of one held item's callbacks to C++ functions, so the item's spawn,
// pickup, hitlag, state changes and removal run here. Almost every row of kPorts is a shared
// held-prop, hitlag or state step, shaped by template arguments; only the Motion2 animation step
// has its own body. The fighter is reached through guest addresses alone: one check at pickup,
// another on animation frames, and a flag setter handed to the destroy, remove and keep steps.
// register_tu must hand the table over before any of it takes effect.
constexpr u32 ftLt_Attack11_ItemPlumwickSetFlag = 0x8014BF48;
constexpr u32 ftLt_Attack11_ItemPlumwick_CheckAll = 0x8014C034;
constexpr u32 ftLt_Attack11_ItemPlumwick_CheckAttack11 = 0x8014C05C;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 itLattikPlumwick_Spawn = 0x802C61F4;
constexpr u32 itLattikPlumwick_Destroyed = 0x802C62F8;
constexpr u32 itLattikPlumwick_802C6328 = 0x802C6328;
constexpr u32 itLattikPlumwick_802C6374 = 0x802C6374;
constexpr u32 itLattikPlumwick_802C6394 = 0x802C6394;
constexpr u32 itLattikPlumwick_PickedUp = 0x802C63B4;
constexpr u32 itLattikPlumwick_802C6430 = 0x802C6430;
constexpr u32 itLattikPlumwick_802C6458 = 0x802C6458;
constexpr u32 itLattikPlumwick_802C6480 = 0x802C6480;
constexpr u32 itLattikPlumwick_802C64A8 = 0x802C64A8;
constexpr u32 itLattikPlumwick_Motion3_Anim = 0x802C64D0;
constexpr u32 itLattikPlumwick_Motion2_Anim = 0x802C653C;
constexpr u32 itLattikPlumwick_EvtUnk = 0x802C65C4;
}  // namespace at

namespace hp = held_prop_item;

constexpr u32 kKind = 114;
// Counted from 0, so this is the same state that the enter_state<2, 2> row enters.
constexpr u32 kFollowThrough = 2;

// The third state entered on every frame the model's animation has ended;
// then the keep check.
void itLattikPlumwick_Motion2_Anim(Cpu& cpu) {
  const rt::Frame frame = hp::prop_guest_frame<at::itLattikPlumwick_Motion2_Anim>(cpu);
  // Copied out of r3 at once, because r3 also carries each call's first argument and its result.
  const u32 gobj = cpu.regs.gpr[3];
  // A result of 0 is the ended case. There is no return after the state change, so the keep check
  // still runs on that frame and alone decides r3.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0)
    call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFollowThrough, hp::kStateOptions});
  cpu.regs.gpr[3] =
      hp::keep_or_release<at::ftLt_Attack11_ItemPlumwick_CheckAll, at::ftLt_Attack11_ItemPlumwickSetFlag>(cpu, gobj);
}

namespace rk = rt::return_kind;

// A template that takes its own address repeats the first field of its row, so the two must be
// changed together.
constexpr Port kPorts[] = {
    {at::itLattikPlumwick_Spawn, hp::spawn_held_prop<kKind>, rk::r3},
    {at::itLattikPlumwick_Destroyed,
     hp::held_prop_destroyed<at::itLattikPlumwick_Destroyed, at::ftLt_Attack11_ItemPlumwickSetFlag>, rk::none},
    {at::itLattikPlumwick_802C6328,
     hp::remove_held_prop<at::itLattikPlumwick_802C6328, at::ftLt_Attack11_ItemPlumwickSetFlag>, rk::none},
    {at::itLattikPlumwick_802C6374, item_hitlag::forward_enter, rk::none},
    {at::itLattikPlumwick_802C6394, item_hitlag::forward_exit, rk::none},
    {at::itLattikPlumwick_PickedUp,
     hp::picked_up_by_check<at::itLattikPlumwick_PickedUp, at::ftLt_Attack11_ItemPlumwick_CheckAttack11>, rk::none},
    {at::itLattikPlumwick_802C6430, item_kind::enter_state<0, 2>, rk::none},
    {at::itLattikPlumwick_802C6458, item_kind::enter_state<1, 2>, rk::none},
    {at::itLattikPlumwick_802C6480, item_kind::enter_state<2, 2>, rk::none},
    {at::itLattikPlumwick_802C64A8, item_kind::enter_state<3, 2>, rk::none},
    {at::itLattikPlumwick_Motion3_Anim,
     hp::keep_held_prop_check<at::itLattikPlumwick_Motion3_Anim, at::ftLt_Attack11_ItemPlumwick_CheckAll,
                              at::ftLt_Attack11_ItemPlumwickSetFlag>,
     rk::r3},
    {at::itLattikPlumwick_Motion2_Anim, itLattikPlumwick_Motion2_Anim, rk::r3},
    {at::itLattikPlumwick_EvtUnk, item_shared::evt_unk, rk::none},
};
// Rows must stay in address order or the build stops; a new row goes in at its address, not at the
// end.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlattikplumwick
