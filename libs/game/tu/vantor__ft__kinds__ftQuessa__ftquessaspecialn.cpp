// Quessa's neutral special, the counter: the fungle item at her hand, the
// counter area the action script opens, the air counter's one boost per
// airborne spell, the hit states that answer a caught attack with a spore,
// and the hooks by which the item freezes with her in hitlag, asks whether
// she still counters, and is removed.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_quessa.h"
#include "game/shared/body_entries.h"
#include "game/shared/counter_move_states.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_item_pass.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessaspecialn {
namespace {

namespace at {
// Guest addresses serve three ways here: as the key of a row in kPorts, as the Self argument that
// tells a shared template which guest function it stands for, and as plain values in kCounter for
// the hooks. A changed address therefore has to stay in step with all three.
constexpr u32 onAccessory4 = 0x8011E174;
constexpr u32 onHitAccessory4 = 0x8011E230;
constexpr u32 ftQs_SpecialN_DoDeath2 = 0x8011E2AC;
constexpr u32 ftQs_SpecialN_OnDeath2 = 0x8011E2E8;
constexpr u32 onEnterHitlag = 0x8011E348;
constexpr u32 onExitHitlag = 0x8011E378;
constexpr u32 ftQs_SpecialN_IsActive = 0x8011E3A8;
constexpr u32 ftQs_SpecialN_Enter = 0x8011E3D0;
constexpr u32 ftQs_SpecialAirN_Enter = 0x8011E45C;
constexpr u32 ftQs_SpecialN_Anim = 0x8011E4F8;
constexpr u32 ftQs_SpecialAirN_Anim = 0x8011E5B4;
constexpr u32 ftQs_SpecialN_IASA = 0x8011E670;
constexpr u32 ftQs_SpecialAirN_IASA = 0x8011E674;
constexpr u32 ftQs_SpecialN_Phys = 0x8011E678;
constexpr u32 ftQs_SpecialAirN_Phys = 0x8011E6AC;
constexpr u32 ftQs_SpecialN_Coll = 0x8011E75C;
constexpr u32 ftQs_SpecialAirN_Coll = 0x8011E798;
constexpr u32 doColl = 0x8011E7D4;
constexpr u32 doAirColl = 0x8011E8C0;
constexpr u32 ftQs_SpecialNHit_Anim = 0x8011E9A0;
constexpr u32 ftQs_SpecialAirNHit_Anim = 0x8011EA04;
constexpr u32 ftQs_SpecialNHit_IASA = 0x8011EA68;
constexpr u32 ftQs_SpecialAirNHit_IASA = 0x8011EA6C;
constexpr u32 ftQs_SpecialNHit_Phys = 0x8011EA70;
constexpr u32 ftQs_SpecialAirNHit_Phys = 0x8011EA90;
constexpr u32 ftQs_SpecialNHit_Coll = 0x8011EAE0;
constexpr u32 ftQs_SpecialAirNHit_Coll = 0x8011EB1C;
constexpr u32 doHitColl = 0x8011EB58;
constexpr u32 doAirHitColl = 0x8011EBC0;
constexpr u32 setupHitColl = 0x8011EC30;
constexpr u32 onUnkHit = 0x8011EC6C;

// The addresses from here on have no row in kPorts; this unit only calls them or hands them on.
// The up and down specials store the same ftQs_Init_OnDeath2 in their own hook words.
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ftQs_Init_OnDeath2 = 0x8011B704;
constexpr u32 it_802BDF40 = 0x802BDF40;
constexpr u32 it_802BDFA0 = 0x802BDFA0;
constexpr u32 it_802BDFC0 = 0x802BDFC0;
}  // namespace at

namespace f = fighter;
namespace cm = counter_move;
namespace qs = ft_quessa;
namespace sc = state_callbacks;
namespace sm = special_move;

// The first of four consecutive state ids, 365 to 368. ftQs_SpecialN_IsActive relies on them being
// contiguous.
constexpr u32 kCounterState = 365;
constexpr u32 kCounterStates = 4;

// One constant description of the move, passed as a template argument to the counter_move steps,
// so every step works on the same item word, attributes and hooks. The hooks are guest addresses,
// not host function pointers; those defined by this unit need their row in kPorts to reach the
// code below.
constexpr cm::Layout kCounter{
    .air_boost_used = qs::air_lift_used,
    .item = qs::fungle_item,
    .values = qs::sa::counter_air_divisor,
    .area = qs::sa::counter_area,
    .ground_state = kCounterState,
    .item_part = 109,
    .item_kind = 104,
    .spore_kind = 111,
    .ko_hook = at::ftQs_Init_OnDeath2,
    .interrupt_hook = at::ftQs_Init_OnDeath2,
    .item_spawner = at::onAccessory4,
    .spore_spawner = at::onHitAccessory4,
    .enter_hitlag = at::onEnterHitlag,
    .exit_hitlag = at::onExitHitlag,
    .hit_hooks = at::setupHitColl,
    .caught = at::onUnkHit,
    .item_spot = 16,
    .item_is_special = true,
};

// The item is forgotten with the hooks that would remove it.
void forget_item(Cpu& cpu, u32 fp) {
  // A zero in this word means she has no item, which is what makes a later ftQs_SpecialN_OnDeath2
  // return early.
  rt::write32(cpu, fp + qs::fungle_item, 0);
  // Both hook words are cleared whatever they hold. The down special uses the same pair for its
  // pulled item, and the up special shares x21DC.
  rt::write32(cpu, fp + f::x21E4, 0);
  rt::write32(cpu, fp + f::x21DC, 0);
}

// The item's notice that it is gone.
void ftQs_SpecialN_DoDeath2(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // This has to come before forget_item: the hitlag pass is bound to the fungle_item word, which
  // forget_item zeroes.
  call_from<at::ftQs_SpecialN_DoDeath2, at::onExitHitlag>(cpu, {gobj});
  forget_item(cpu, gobj_user_data(cpu, gobj));
}

// The kind's clean-up: the item removed (which tells her through the notice
// above) and forgotten.
void ftQs_SpecialN_OnDeath2(Cpu& cpu, u32 gobj) {
  // call_from takes caller and callee as template arguments to identify the call site. Each callee
  // appears once here, so no index is needed, unlike the two itGetKind calls in the up special's
  // enter_steps.
  constexpr u32 self = at::ftQs_SpecialN_OnDeath2;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 item = rt::read32(cpu, fp + qs::fungle_item);
  // With no item the hook words are left as they are.
  if (item == 0) return;
  // The item comes from the local copy, since the notice can zero the word during this call.
  call_from<self, at::it_802BDF40>(cpu, {item});
  call_from<self, at::onExitHitlag>(cpu, {gobj});
  // Repeats the clearing the notice may already have done. Writing the zeros twice changes
  // nothing, and the words end up cleared even if no notice came.
  forget_item(cpu, fp);
}

// 1 once she is out of the counter's four states, else 0.
void ftQs_SpecialN_IsActive(Cpu& cpu) {
  // Reads the object straight from r3 and leaves its answer there, so its row needs no body_entry
  // adapter, only the r3 return kind.
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // One unsigned comparison covers both ends of the range: 365 gives 0 and 368 gives 3, so the
  // result is 0; 369 gives 4, and 364 wraps to 0xFFFFFFFF, so both give 1. Despite the function's
  // name, 0 is the answer while she is still countering.
  cpu.regs.gpr[3] = rt::read32(cpu, fp + f::motion_state_id) - kCounterState > kCounterStates - 1 ? 1 : 0;
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// Each row joins a guest address, its host body and what it returns. The address must equal the
// Self inside the same row. Ground and air rows mostly share a template and differ in a flag; the
// collision rows name doColl, doAirColl and their hit counterparts as the step to run when the
// ground is lost or met, and those steps have rows of their own.
constexpr Port kPorts[] = {
    {at::onAccessory4, be::r3<cm::spawn_item<at::onAccessory4, kCounter>>, rk::none},
    {at::onHitAccessory4, be::r3<cm::spawn_spore<at::onHitAccessory4, kCounter>>, rk::none},
    {at::ftQs_SpecialN_DoDeath2, be::r3<ftQs_SpecialN_DoDeath2>, rk::none},
    {at::ftQs_SpecialN_OnDeath2, be::r3<ftQs_SpecialN_OnDeath2>, rk::none},
    {at::onEnterHitlag, pass_to_kind_item<at::onEnterHitlag, at::it_802BDFA0, qs::fungle_item>, rk::none},
    {at::onExitHitlag, pass_to_kind_item<at::onExitHitlag, at::it_802BDFC0, qs::fungle_item>, rk::none},
    {at::ftQs_SpecialN_IsActive, ftQs_SpecialN_IsActive, rk::r3},
    {at::ftQs_SpecialN_Enter, be::r3<cm::enter<at::ftQs_SpecialN_Enter, kCounter, false>>, rk::none},
    {at::ftQs_SpecialAirN_Enter, be::r3<cm::enter<at::ftQs_SpecialAirN_Enter, kCounter, true>>, rk::none},
    {at::ftQs_SpecialN_Anim, be::r3<cm::counter_animation<at::ftQs_SpecialN_Anim, kCounter, false>>, rk::none},
    {at::ftQs_SpecialAirN_Anim, be::r3<cm::counter_animation<at::ftQs_SpecialAirN_Anim, kCounter, true>>, rk::none},
    {at::ftQs_SpecialN_IASA, rt::empty_port, rk::none},
    {at::ftQs_SpecialAirN_IASA, rt::empty_port, rk::none},
    {at::ftQs_SpecialN_Phys, sc::forward_each<at::ftQs_SpecialN_Phys, sc::at::ft_80084F3C, sc::at::ftColl_8007AEE0>,
     rk::none},
    {at::ftQs_SpecialAirN_Phys, be::r3<cm::air_counter_phys<at::ftQs_SpecialAirN_Phys, kCounter>>, rk::none},
    {at::ftQs_SpecialN_Coll, sm::when_ground_lost<at::ftQs_SpecialN_Coll, at::ft_800827A0, at::doColl>, rk::none},
    {at::ftQs_SpecialAirN_Coll, sc::when_true<at::ftQs_SpecialAirN_Coll, at::ft_80081D0C, at::doAirColl>, rk::none},
    {at::doColl, be::r3<cm::counter_to_air<at::doColl, kCounter>>, rk::none},
    {at::doAirColl, be::r3<cm::counter_to_ground<at::doAirColl, kCounter>>, rk::none},
    {at::ftQs_SpecialNHit_Anim, be::r3<cm::hit_animation<at::ftQs_SpecialNHit_Anim, kCounter, false>>, rk::none},
    {at::ftQs_SpecialAirNHit_Anim, be::r3<cm::hit_animation<at::ftQs_SpecialAirNHit_Anim, kCounter, true>>, rk::none},
    {at::ftQs_SpecialNHit_IASA, rt::empty_port, rk::none},
    {at::ftQs_SpecialAirNHit_IASA, rt::empty_port, rk::none},
    {at::ftQs_SpecialNHit_Phys, sc::forward<at::ftQs_SpecialNHit_Phys, sc::at::ft_80084F3C>, rk::none},
    {at::ftQs_SpecialAirNHit_Phys, be::r3<cm::air_hit_phys<at::ftQs_SpecialAirNHit_Phys, kCounter>>, rk::none},
    {at::ftQs_SpecialNHit_Coll, sm::when_ground_lost<at::ftQs_SpecialNHit_Coll, at::ft_800827A0, at::doHitColl>,
     rk::none},
    {at::ftQs_SpecialAirNHit_Coll, sc::when_true<at::ftQs_SpecialAirNHit_Coll, at::ft_80081D0C, at::doAirHitColl>,
     rk::none},
    {at::doHitColl, be::r3<cm::hit_to_air<at::doHitColl, kCounter>>, rk::none},
    {at::doAirHitColl, be::r3<cm::hit_to_ground<at::doAirHitColl, kCounter>>, rk::none},
    {at::setupHitColl, cm::hit_hooks<kCounter>, rk::none},
    {at::onUnkHit, be::r3<cm::caught<at::onUnkHit, kCounter>>, rk::none},
};
// A row added out of address order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

// The one function visible outside the unnamed namespace. kPorts has static storage, so the table
// outlives this call.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessaspecialn
