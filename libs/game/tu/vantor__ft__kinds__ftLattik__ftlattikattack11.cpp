// Lattik's jab: the prop it holds through the jab and the rapid jab (sent
// into the item state of each), and the jab's entry and callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_lattik.h"
#include "game/shared/animation_end_calls.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/held_prop_members.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikattack11 {
namespace {

namespace at {
// The prop's functions come first and the jab's own state callbacks last. The rapid jab also uses
// the setup and ftLt_Attack11_DecideAction.
constexpr u32 ftLt_Attack11_ItemPlumwickSetup = 0x8014BDB0;
constexpr u32 ftLt_Attack11_DecideAction = 0x8014BE84;
constexpr u32 ftLt_Attack11_ItemPlumwickSetFlag = 0x8014BF48;
constexpr u32 ftLt_Attack11_ItemPlumwickRemove = 0x8014BF7C;
constexpr u32 ftLt_Attack11_ItemPlumwickEnterHitlag = 0x8014BFD4;
constexpr u32 ftLt_Attack11_ItemPlumwickExitHitlag = 0x8014C004;
constexpr u32 ftLt_Attack11_ItemPlumwick_CheckAll = 0x8014C034;
constexpr u32 ftLt_Attack11_ItemPlumwick_CheckAttack11 = 0x8014C05C;
constexpr u32 ftLt_Attack11_Enter = 0x8014C07C;
constexpr u32 ftLt_Attack11_Anim = 0x8014C138;
constexpr u32 ftLt_Attack11_IASA = 0x8014C174;
constexpr u32 ftLt_Attack11_Phys = 0x8014C194;
constexpr u32 ftLt_Attack11_Coll = 0x8014C1B4;

constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ft_80084104 = 0x80084104;
constexpr u32 ft_80084FA8 = 0x80084FA8;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Attack11_IASA = 0x8008ACD8;
constexpr u32 ftpickupitem_80094790 = 0x80094790;
constexpr u32 ftLt_Init_8014A538 = 0x8014A538;
// The item's side of the prop: spawn, removal, hitlag entry and hitlag exit, then four functions
// that put the item into the state for the jab and for the rapid jab's start, loop and end.
constexpr u32 itLattikPlumwick_Spawn = 0x802C61F4;
constexpr u32 itLattikPlumwick_802C6328 = 0x802C6328;
constexpr u32 itLattikPlumwick_802C6374 = 0x802C6374;
constexpr u32 itLattikPlumwick_802C6394 = 0x802C6394;
constexpr u32 itLattikPlumwick_802C6430 = 0x802C6430;
constexpr u32 itLattikPlumwick_802C6458 = 0x802C6458;
constexpr u32 itLattikPlumwick_802C6480 = 0x802C6480;
constexpr u32 itLattikPlumwick_802C64A8 = 0x802C64A8;
}  // namespace at

namespace f = fighter;
namespace lt = ft_lattik;
namespace hp = held_prop;
namespace sc = state_callbacks;

// The model part given to the shared setup, which attaches the prop there.
constexpr u32 kHandPart = 32;
constexpr u32 jab_value = 0x196C;        // f32
constexpr u32 jab_state = 0x1970;        // u32
// An offset from the fighter record itself, not from the special-attribute block.
constexpr u32 jab_attr = 0x18C;          // f32, of the fighter's attributes
constexpr u32 rapid_jab_count = 0x1A54;  // u32
// Not the state the fighter enters, which is lt::kJab; this number is stored in jab_state for the
// jab.
constexpr u32 kCommonJab = 44;

// The existing prop into the item state of the jab state the fighter is
// in, and its callbacks installed again.
void ftLt_Attack11_DecideAction(Cpu& cpu) {
  constexpr u32 self = at::ftLt_Attack11_DecideAction;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 prop = rt::read32(cpu, fp + lt::jab_prop);
  // With no prop there is nothing to retarget, and none of the callbacks below are installed.
  if (prop == 0) return;
  switch (rt::read32(cpu, fp + f::motion_state_id)) {
    case lt::kJab: call_from<self, at::itLattikPlumwick_802C6430>(cpu, {prop}); break;
    case lt::kRapidJabStart: call_from<self, at::itLattikPlumwick_802C6458>(cpu, {prop}); break;
    case lt::kRapidJabLoop: call_from<self, at::itLattikPlumwick_802C6480>(cpu, {prop}); break;
    case lt::kRapidJabEnd: call_from<self, at::itLattikPlumwick_802C64A8>(cpu, {prop}); break;
    // In any other state the prop keeps its current item state, but the callbacks are still
    // installed again.
    default: break;
  }
  // Needed on each hand-over, because the state change before it drops the fighter's callbacks.
  // The jab uses if_free here and in its setup row, where the aerials use always.
  hp::install_removal(cpu, fp, lt::ftLt_Init_OnDamage, hp::Hooks::if_free);
  hp::install_hitlag_and_finish(cpu, fp, at::ftLt_Attack11_ItemPlumwickEnterHitlag,
                                at::ftLt_Attack11_ItemPlumwickExitHitlag);
}

// The jab, unless the fighter picks up an item instead.
void ftLt_Attack11_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftLt_Attack11_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  // A nonzero result means the item pickup has taken over, so the function leaves before touching
  // a flag, the motion state or the prop.
  if (call_from<self, at::ftpickupitem_80094790>(cpu, {gobj}) != 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  // Both permissions are withdrawn before the state starts, so an earlier jab's leave to interrupt
  // or continue does not carry over.
  set_flag(cpu, fp, f::interrupt_allowed, false);
  set_flag(cpu, fp, f::next_jab_allowed, false);
  sc::change_motion_state<self>(cpu, gobj, lt::kJab, 0);
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  // The attribute is copied as a raw 32-bit word, which keeps the float's bits exactly without
  // passing through a float register.
  rt::write32(cpu, fp + jab_value, rt::read32(cpu, fp + jab_attr));
  rt::write32(cpu, fp + jab_state, kCommonJab);
  set_flag(cpu, fp, f::rapid_jab_allowed, false);
  // This state word and the rapid jab's count start from zero on each new jab.
  rt::write32(cpu, fp + lt::state_word0, 0);
  rt::write32(cpu, fp + rapid_jab_count, 0);
  // Installed last, after the state change that clears the slot. If a prop is already held, the
  // setup hands it to ftLt_Attack11_DecideAction rather than spawning a second.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftLt_Attack11_ItemPlumwickSetup);
}

namespace rk = rt::return_kind;

// The ground step, then every prop let go of once the fighter is airborne:
// one host function for all of the kind's ground attacks.
constexpr rt::HostFn kGroundAttackColl = sc::forward_each<kBody, at::ft_80084104, at::ftLt_Init_8014A538>;

// The two Check rows return their answer in r3, unlike the rest. They share one test and differ in
// range: four states counted from lt::kJab, or that state alone.
constexpr Port kPorts[] = {
    {at::ftLt_Attack11_ItemPlumwickSetup,
     hp::setup<at::ftLt_Attack11_ItemPlumwickSetup, lt::jab_prop, kHandPart, at::itLattikPlumwick_Spawn,
               lt::ftLt_Init_OnDamage, at::ftLt_Attack11_ItemPlumwickEnterHitlag,
               at::ftLt_Attack11_ItemPlumwickExitHitlag, hp::Existing::retarget, hp::Hooks::if_free, false,
               at::ftLt_Attack11_DecideAction>,
     rk::none},
    {at::ftLt_Attack11_DecideAction, ftLt_Attack11_DecideAction, rk::none},
    {at::ftLt_Attack11_ItemPlumwickSetFlag,
     hp::detach<at::ftLt_Attack11_ItemPlumwickSetFlag, lt::jab_prop, at::ftLt_Attack11_ItemPlumwickExitHitlag, false>,
     rk::none},
    {at::ftLt_Attack11_ItemPlumwickRemove,
     hp::destroy<at::ftLt_Attack11_ItemPlumwickRemove, lt::jab_prop, at::itLattikPlumwick_802C6328,
                 at::ftLt_Attack11_ItemPlumwickExitHitlag, false>,
     rk::none},
    {at::ftLt_Attack11_ItemPlumwickEnterHitlag,
     hp::hitlag<at::ftLt_Attack11_ItemPlumwickEnterHitlag, lt::jab_prop, at::itLattikPlumwick_802C6374>, rk::none},
    {at::ftLt_Attack11_ItemPlumwickExitHitlag,
     hp::hitlag<at::ftLt_Attack11_ItemPlumwickExitHitlag, lt::jab_prop, at::itLattikPlumwick_802C6394>, rk::none},
    {at::ftLt_Attack11_ItemPlumwick_CheckAll, hp::outside_states<lt::kJab, 4>, rk::r3},
    {at::ftLt_Attack11_ItemPlumwick_CheckAttack11, hp::outside_states<lt::kJab, 1>, rk::r3},
    {at::ftLt_Attack11_Enter, ftLt_Attack11_Enter, rk::none},
    {at::ftLt_Attack11_Anim, sc::on_animation_end_call_each<at::ftLt_Attack11_Anim, 32, at::ft_8008A2BC>, rk::none},
    {at::ftLt_Attack11_IASA, sc::forward<at::ftLt_Attack11_IASA, at::ftCo_Attack11_IASA>, rk::none},
    {at::ftLt_Attack11_Phys, sc::forward<at::ftLt_Attack11_Phys, at::ft_80084FA8>, rk::none},
    {at::ftLt_Attack11_Coll, kGroundAttackColl, rk::none},
};
// Row order is part of the table's contract, so it is checked while compiling.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikattack11
