// Lattik's forward strong attack: the torch prop it holds while the state
// lasts, and the state's entry and callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_lattik.h"
#include "game/shared/animation_end_calls.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/held_prop_members.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikattacks4 {
namespace {

namespace at {
// Runs a fighter's forward strong attack, with a torch prop that is spawned by a callback after
// entry. Entry resets the script values, changes the state and leaves the setup in cb_coll_pos.
// The later prop functions all work through one fighter word, torch_prop, and are built from
// shared held-prop templates, so the table holds most of this state's behavior as template
// arguments. No item in hand is set aside here, in contrast to the down tilt.
constexpr u32 ftLt_ItemTorchSetup = 0x8014A848;
constexpr u32 ftLt_AttackS4_ItemTorchSetFlag = 0x8014A904;
constexpr u32 ftLt_AttackS4_ItemTorchOnDamage = 0x8014A938;
constexpr u32 ftLt_AttackS4_ItemTorchEnterHitlag = 0x8014A990;
constexpr u32 ftLt_AttackS4_ItemTorchExitHitlag = 0x8014A9C0;
constexpr u32 ftLt_AttackS4_ItemCheckTorchRemove = 0x8014A9F0;
constexpr u32 ftLt_AttackS4_Enter = 0x8014AA10;
constexpr u32 ftLt_AttackS4_Anim = 0x8014AA88;
constexpr u32 ftLt_AttackS4_IASA = 0x8014AAC4;
constexpr u32 ftLt_AttackS4_Phys = 0x8014AAF4;
constexpr u32 ftLt_AttackS4_Coll = 0x8014AB14;

constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ft_80084104 = 0x80084104;
constexpr u32 ft_80084FA8 = 0x80084FA8;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftLt_Init_8014A538 = 0x8014A538;
constexpr u32 itLattikZerrow_Spawn = 0x802C68F8;
constexpr u32 itLattikZerrow_802C6A2C = 0x802C6A2C;
constexpr u32 itLattikZerrow_802C6A78 = 0x802C6A78;
constexpr u32 itLattikZerrow_802C6A98 = 0x802C6A98;
}  // namespace at

namespace f = fighter;
namespace lt = ft_lattik;
namespace hp = held_prop;
namespace sc = state_callbacks;

// The setup template takes this as the part of the fighter that the torch is spawned at.
constexpr u32 kHandPart = 32;

void ftLt_AttackS4_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftLt_AttackS4_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Both values are reset before the state change, so the new state does not start with an
  // interrupt permission or a script value left by the last one.
  set_flag(cpu, fp, f::interrupt_allowed, false);
  rt::write32(cpu, fp + f::script_var0, 0);
  sc::change_motion_state<self>(cpu, gobj, lt::kForwardStrong, 0);
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  // Only the address is stored here; the torch does not exist until this callback has run.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftLt_ItemTorchSetup);
}

namespace rk = rt::return_kind;

// The ground step, then every prop let go of once the fighter is airborne:
// one host function for all of the kind's ground attacks.
constexpr rt::HostFn kGroundAttackColl = sc::forward_each<kBody, at::ft_80084104, at::ftLt_Init_8014A538>;

// The setup is given Existing::overwrite, while the down tilt's setup keeps a prop that is already
// there. Detach and destroy both name the exit-hitlag port, but only destroy also names an item
// function, itLattikZerrow_802C6A2C. To change how the torch behaves, change these arguments; the
// addresses must stay matched to their own functions.
constexpr Port kPorts[] = {
    {at::ftLt_ItemTorchSetup,
     hp::setup<at::ftLt_ItemTorchSetup, lt::torch_prop, kHandPart, at::itLattikZerrow_Spawn, lt::ftLt_Init_OnDamage,
               at::ftLt_AttackS4_ItemTorchEnterHitlag, at::ftLt_AttackS4_ItemTorchExitHitlag, hp::Existing::overwrite,
               hp::Hooks::if_free, true>,
     rk::none},
    {at::ftLt_AttackS4_ItemTorchSetFlag,
     hp::detach<at::ftLt_AttackS4_ItemTorchSetFlag, lt::torch_prop, at::ftLt_AttackS4_ItemTorchExitHitlag, false>,
     rk::none},
    {at::ftLt_AttackS4_ItemTorchOnDamage,
     hp::destroy<at::ftLt_AttackS4_ItemTorchOnDamage, lt::torch_prop, at::itLattikZerrow_802C6A2C,
                 at::ftLt_AttackS4_ItemTorchExitHitlag, false>,
     rk::none},
    {at::ftLt_AttackS4_ItemTorchEnterHitlag,
     hp::hitlag<at::ftLt_AttackS4_ItemTorchEnterHitlag, lt::torch_prop, at::itLattikZerrow_802C6A78>, rk::none},
    {at::ftLt_AttackS4_ItemTorchExitHitlag,
     hp::hitlag<at::ftLt_AttackS4_ItemTorchExitHitlag, lt::torch_prop, at::itLattikZerrow_802C6A98>, rk::none},
    {at::ftLt_AttackS4_ItemCheckTorchRemove, hp::outside_states<lt::kForwardStrong, 1>, rk::r3},
    {at::ftLt_AttackS4_Enter, ftLt_AttackS4_Enter, rk::none},
    {at::ftLt_AttackS4_Anim, sc::on_animation_end_call_each<at::ftLt_AttackS4_Anim, 24, at::ft_8008A2BC>, rk::none},
    {at::ftLt_AttackS4_IASA, sc::when_interruptible<at::ftLt_AttackS4_IASA>, rk::none},
    {at::ftLt_AttackS4_Phys, sc::forward<at::ftLt_AttackS4_Phys, at::ft_80084FA8>, rk::none},
    {at::ftLt_AttackS4_Coll, kGroundAttackColl, rk::none},
};
// Entries must rise by guest address, as from 0x8014A848 to 0x8014A904, or the file does not
// compile.
static_assert(ascending(kPorts));

}  // namespace

// This is the one function outside the unnamed namespace, so the ports above are reached only
// through the table it registers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikattacks4
