// Quessa's forward strong attack: one of three variants drawn at random,
// never the one used the time before, then the common attack state's
// callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_quessa.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/body_entries.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessaattacks4 {
namespace {

namespace at {
constexpr u32 ftQs_AttackS4_Enter = 0x8011C1C0;
constexpr u32 ftQs_AttackS4_Anim = 0x8011C248;
constexpr u32 ftQs_AttackS4_IASA = 0x8011C284;
constexpr u32 ftQs_AttackS4_Phys = 0x8011C2B4;
constexpr u32 ftQs_AttackS4_Coll = 0x8011C2D4;

constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace f = fighter;
namespace qs = ft_quessa;
namespace sc = state_callbacks;

// The states are consecutive, so a draw of 0, 1 or 2 gives 349, 350 or 351.
constexpr u32 kFirstVariant = 349;
constexpr u32 kVariants = 3;

void ftQs_AttackS4_Enter(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_AttackS4_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Cleared on entry so that a flag left set by the previous state cannot make this attack
  // interruptible from its first frame.
  set_flag(cpu, fp, f::interrupt_allowed, false);
  rt::write32(cpu, fp + f::script_var0, 0);
  u32 state = 0;
  // Draws again while the result equals the stored state: after 350, a draw of 1 is rejected and a
  // draw of 2 gives 351. The first attack after a spawn accepts any draw, since the stored word is
  // then 0xFFFFFFFF. With fewer than two variants the loop could never end.
  do {
    state = call_from<self, at::TUL_Randi>(cpu, {kVariants}) + kFirstVariant;
  } while (state == rt::read32(cpu, fp + qs::last_attack_s4_state));
  // Stored only once the loop is done, because the loop compares against the previous attack's
  // value.
  rt::write32(cpu, fp + qs::last_attack_s4_state, state);
  sc::change_motion_state<self>(cpu, gobj, state, 0);
  call_from<self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftQs_AttackS4_Enter, be::r3<ftQs_AttackS4_Enter>, rk::none},
    {at::ftQs_AttackS4_Anim, sc::on_animation_end<at::ftQs_AttackS4_Anim, sc::at::ft_8008A2BC>, rk::none},
    {at::ftQs_AttackS4_IASA, sc::when_interruptible<at::ftQs_AttackS4_IASA>, rk::none},
    {at::ftQs_AttackS4_Phys, sc::forward<at::ftQs_AttackS4_Phys, sc::at::ft_80084FA8>, rk::none},
    {at::ftQs_AttackS4_Coll, sc::forward<at::ftQs_AttackS4_Coll, sc::at::ft_80084104>, rk::none},
};
// Entries must stay sorted by address or the build fails.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessaattacks4
