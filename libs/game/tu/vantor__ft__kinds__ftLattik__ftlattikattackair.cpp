// Lattik's neutral, back and up aerials and the landings that follow them:
// the prop each aerial holds (kept through its landing when the script asks
// for it), the decision that routes the aerials, and the states' callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_lattik.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/held_prop_members.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikattackair {
namespace {

namespace at {
// The names starting with ftLt_AttackAirN_Item cover the props of all three aerials, not just the
// neutral one: Follane belongs to the neutral aerial, Whorrel to the back and Zimbet to the up
// aerial.
constexpr u32 ftLt_AttackAirN_ItemFollaneSetup = 0x8014AFC0;
constexpr u32 ftLt_AttackAirN_ItemFollaneOnLand = 0x8014B074;
constexpr u32 ftLt_AttackAirN_ItemFollaneSetFlag = 0x8014B0F0;
constexpr u32 ftLt_AttackAirN_ItemFollaneRemove = 0x8014B12C;
constexpr u32 ftLt_AttackAirN_ItemCheckFollaneRemove = 0x8014B18C;
constexpr u32 ftLt_AttackAirN_ItemWhorrelSetup = 0x8014B1B4;
constexpr u32 ftLt_AttackAirN_ItemWhorrelOnLand = 0x8014B268;
constexpr u32 ftLt_AttackAirN_ItemWhorrelSetFlag = 0x8014B2E4;
constexpr u32 ftLt_AttackAirN_ItemWhorrelRemove = 0x8014B320;
constexpr u32 ftLt_AttackAirN_ItemCheckWhorrelRemove = 0x8014B380;
constexpr u32 ftLt_AttackAirN_ItemZimbetSetup = 0x8014B3A8;
constexpr u32 ftLt_AttackAirN_ItemZimbetOnLand = 0x8014B45C;
constexpr u32 ftLt_AttackAirN_ItemZimbetSetFlag = 0x8014B4D8;
constexpr u32 ftLt_AttackAirN_ItemZimbetRemove = 0x8014B514;
constexpr u32 ftLt_AttackAirN_EnterItemHitlag = 0x8014B574;
constexpr u32 ftLt_AttackAirN_ExitItemHitlag = 0x8014B5CC;
constexpr u32 ftLt_AttackAirN_ItemCheckZimbetRemove = 0x8014B624;
constexpr u32 ftLt_AttackAirN_DecideAction = 0x8014B64C;
constexpr u32 ftLt_AttackAirN_Enter = 0x8014B6E4;
constexpr u32 ftLt_AttackAirN_Anim = 0x8014B720;
constexpr u32 ftLt_AttackAirN_IASA = 0x8014B740;
constexpr u32 ftLt_AttackAirN_Phys = 0x8014B760;
constexpr u32 ftLt_AttackAirN_Coll = 0x8014B780;
constexpr u32 ftLt_LandingAirN_Enter = 0x8014B7A8;
constexpr u32 ftLt_AttackAirB_Enter = 0x8014B840;
constexpr u32 ftLt_AttackAirB_Anim = 0x8014B87C;
constexpr u32 ftLt_AttackAirB_IASA = 0x8014B89C;
constexpr u32 ftLt_AttackAirB_Phys = 0x8014B8BC;
constexpr u32 ftLt_AttackAirB_Coll = 0x8014B8DC;
constexpr u32 ftLt_LandingAirB_Enter = 0x8014B904;
constexpr u32 ftLt_AttackAirHi_Enter = 0x8014B99C;
constexpr u32 ftLt_AttackAirHi_Anim = 0x8014B9D8;
constexpr u32 ftLt_AttackAirHi_IASA = 0x8014B9F8;
constexpr u32 ftLt_AttackAirHi_Phys = 0x8014BA18;
constexpr u32 ftLt_AttackAirHi_Coll = 0x8014BA38;
constexpr u32 ftLt_LandingAirHi_Enter = 0x8014BA60;
constexpr u32 ftLt_LandingAirN_Init = 0x8014BAF8;
constexpr u32 ftLt_LandingAirN_Anim = 0x8014BB24;
constexpr u32 ftLt_LandingAirN_IASA = 0x8014BB70;
constexpr u32 ftLt_LandingAirN_Phys = 0x8014BB74;
constexpr u32 ftLt_LandingAirN_Coll = 0x8014BB94;
constexpr u32 ftLt_LandingAirB_Init = 0x8014BBE0;
constexpr u32 ftLt_LandingAirB_Anim = 0x8014BC0C;
constexpr u32 ftLt_LandingAirB_IASA = 0x8014BC58;
constexpr u32 ftLt_LandingAirB_Phys = 0x8014BC5C;
constexpr u32 ftLt_LandingAirB_Coll = 0x8014BC7C;
constexpr u32 ftLt_LandingAirHi_Init = 0x8014BCC8;
constexpr u32 ftLt_LandingAirHi_Anim = 0x8014BCF4;
constexpr u32 ftLt_LandingAirHi_IASA = 0x8014BD40;
constexpr u32 ftLt_LandingAirHi_Phys = 0x8014BD44;
constexpr u32 ftLt_LandingAirHi_Coll = 0x8014BD64;

// Common functions that supply the physics, the ground check, the aerial start and the landing.
// This unit adds the props around them.
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_80084DB0 = 0x80084DB0;
constexpr u32 ftCo_AttackAir_GetMsidFromCStick = 0x8008CE68;
constexpr u32 ftCo_AttackAir_EnterFromMsid = 0x8008CFAC;
constexpr u32 ftCo_AttackAir_Anim = 0x8008D010;
constexpr u32 ftCo_AttackAirN_IASA = 0x8008D08C;
constexpr u32 ftCo_AttackAirB_IASA = 0x8008D29C;
constexpr u32 ftCo_AttackAirHi_IASA = 0x8008D3A4;
constexpr u32 ftCo_LandingAir_EnterWithMsidLag = 0x8008D708;
constexpr u32 ftCo_Landing_Enter_Basic = 0x800D5BF8;
constexpr u32 ftCo_Landing_Anim = 0x800D5D3C;
constexpr u32 ftCo_Landing_Phys = 0x800D5F18;
constexpr u32 ftCo_Landing_Coll = 0x800D5F38;
// The item functions come in three runs of five, for the neutral, back and up props. Each run
// holds, in order, spawn, removal, hitlag entry, hitlag exit and the landing item state;
// 0x802C6C38 to 0x802C6E50 is the neutral prop's run.
constexpr u32 it_802C6C38 = 0x802C6C38;
constexpr u32 it_802C6D6C = 0x802C6D6C;
constexpr u32 it_802C6DB8 = 0x802C6DB8;
constexpr u32 it_802C6DD8 = 0x802C6DD8;
constexpr u32 it_802C6E50 = 0x802C6E50;
constexpr u32 it_802C6F40 = 0x802C6F40;
constexpr u32 it_802C7074 = 0x802C7074;
constexpr u32 it_802C70C0 = 0x802C70C0;
constexpr u32 it_802C70E0 = 0x802C70E0;
constexpr u32 it_802C7158 = 0x802C7158;
constexpr u32 it_802C720C = 0x802C720C;
constexpr u32 it_802C7340 = 0x802C7340;
constexpr u32 it_802C738C = 0x802C738C;
constexpr u32 it_802C73AC = 0x802C73AC;
constexpr u32 it_802C7424 = 0x802C7424;
}  // namespace at

namespace f = fighter;
namespace lt = ft_lattik;
namespace hp = held_prop;
namespace sc = state_callbacks;

// The model part each aerial's prop is attached to, passed to the shared setup.
constexpr u32 kNeutralPart = 1, kBackPart = 17, kUpPart = 21;
// These are the common state numbers that the C-stick helper returns. The states of the same names
// in lt are different constants: the decision below switches on these, while the entries pass
// lt::kNeutralAir and its fellows to the state change.
constexpr u32 kNeutralAir = 65, kForwardAir = 66, kBackAir = 67, kUpAir = 68, kDownAir = 69;
// Read from the fighter record directly. The neutral landing has its own lag, while the back and
// up landings share the one below.
constexpr u32 landing_lag_neutral = 0x1F8;  // f32, of the fighter's attributes
constexpr u32 landing_lag_other = 0x200;    // f32

// An aerial prop's setup: an existing prop is handed over to its retarget.
template <u32 Self, u32 Word, u32 Part, u32 Spawn, u32 OnLand>
constexpr rt::HostFn aerial_setup =
    hp::setup<Self, Word, Part, Spawn, lt::ftLt_Init_OnDamage, at::ftLt_AttackAirN_EnterItemHitlag,
              at::ftLt_AttackAirN_ExitItemHitlag, hp::Existing::retarget, hp::Hooks::always, false, OnLand>;

// The prop follows the fighter into a landing: the hitlag of every aerial
// prop ended, the prop's landing item state in the neutral aerial's landing
// only, the callbacks installed again.
template <u32 Self, u32 Word, u32 LandingItemFn>
void on_land(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // No prop means nothing to carry over, so neither the hitlag nor the callbacks are touched.
  if (rt::read32(cpu, fp + Word) == 0) return;
  // Hitlag is ended before the item state changes. The call goes through the shared exit function,
  // so it also reaches the other two aerial props if they exist.
  call_from<Self, at::ftLt_AttackAirN_ExitItemHitlag>(cpu, {gobj});
  // The test names the same landing in all three instances. In the back and up landings the prop
  // therefore keeps the item state it had, and just the callbacks are renewed.
  if (rt::read32(cpu, fp + f::motion_state_id) == lt::kNeutralAirLanding)
    call_from<Self, LandingItemFn>(cpu, {rt::read32(cpu, fp + Word)});
  // Entering the landing is a state change that drops the fighter's callbacks. Without these two
  // installs, damage during the landing would not remove the prop and hitlag would not reach it.
  hp::install_removal(cpu, fp, lt::ftLt_Init_OnDamage, hp::Hooks::always);
  hp::install_hitlag_and_finish(cpu, fp, at::ftLt_AttackAirN_EnterItemHitlag, at::ftLt_AttackAirN_ExitItemHitlag);
}

// Wraps the shared detach for an aerial prop, naming the one exit function that serves all three
// props.
template <u32 Self, u32 Word>
constexpr rt::HostFn aerial_detach = hp::detach<Self, Word, at::ftLt_AttackAirN_ExitItemHitlag, true>;
// Like the detach, but Removal names the item function that destroys this particular prop.
template <u32 Self, u32 Word, u32 Removal>
constexpr rt::HostFn aerial_destroy = hp::destroy<Self, Word, Removal, at::ftLt_AttackAirN_ExitItemHitlag, true>;

// Lattik's own neutral, back and up aerials; the forward and down aerials
// stay common.
void ftLt_AttackAirN_DecideAction(Cpu& cpu) {
  constexpr u32 self = at::ftLt_AttackAirN_DecideAction;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // The helper takes the fighter's user data, not the gobj, and answers with a common aerial state
  // number. For example, 67 leads to the back aerial's own entry, while 66 goes on to the common
  // start unchanged.
  switch (call_from<self, at::ftCo_AttackAir_GetMsidFromCStick>(cpu, {gobj_user_data(cpu, gobj)})) {
    case kNeutralAir: call_from<self, at::ftLt_AttackAirN_Enter>(cpu, {gobj}); break;
    // The trailing 0, and the 1 in the down aerial's case, keep the two calls to the same target
    // apart within this one function.
    case kForwardAir: call_from<self, at::ftCo_AttackAir_EnterFromMsid, 0>(cpu, {gobj, kForwardAir}); break;
    case kBackAir: call_from<self, at::ftLt_AttackAirB_Enter>(cpu, {gobj}); break;
    case kUpAir: call_from<self, at::ftLt_AttackAirHi_Enter>(cpu, {gobj}); break;
    case kDownAir: call_from<self, at::ftCo_AttackAir_EnterFromMsid, 1>(cpu, {gobj, kDownAir}); break;
    // An answer outside 65 to 69 starts nothing and leaves the fighter in its present state.
    default: break;
  }
}

// The common aerial start, then the prop's setup (after the state change,
// which clears its slot).
template <u32 Self, u32 State, u32 Setup>
void aerial_enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // State is one of the kind's own aerial states, handed to the common start in place of a common
  // number.
  call_from<Self, at::ftCo_AttackAir_EnterFromMsid>(cpu, {gobj, State});
  // The setup is only stored here; it runs later, when the slot is called. The fighter data is
  // fetched after the common start has returned.
  rt::write32(cpu, gobj_user_data(cpu, gobj) + f::cb_coll_pos, Setup);
}

// On touching ground: every aerial prop out of hitlag; the kind's landing
// with the prop when the script asked for it, else the plain landing
// without any prop.
template <u32 Self, u32 Init, u32 OnLand>
void landing_enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // All three words are checked, not just this aerial's own, and an empty one is skipped. The
  // functions called are the same three that the shared hitlag exit uses.
  if (const u32 prop = rt::read32(cpu, fp + lt::neutral_air_prop); prop != 0)
    call_from<Self, at::it_802C6DD8>(cpu, {prop});
  if (const u32 prop = rt::read32(cpu, fp + lt::back_air_prop); prop != 0)
    call_from<Self, at::it_802C70E0>(cpu, {prop});
  if (const u32 prop = rt::read32(cpu, fp + lt::up_air_prop); prop != 0) call_from<Self, at::it_802C73AC>(cpu, {prop});
  // The script's variable is tested before either landing begins. Any nonzero value chooses the
  // landing that keeps the prop.
  if (rt::read32(cpu, fp + f::script_var0) != 0) {
    call_from<Self, Init>(cpu, {gobj});
    // Stored after Init, since the landing's state change clears the slot. The function then reads
    // the new motion state to decide on the prop's landing item state.
    rt::write32(cpu, fp + f::cb_coll_pos, OnLand);
    return;
  }
  // The plain landing is entered first and the props are removed after it. The early return above
  // keeps the two ways apart, so a prop that follows the fighter is not removed here.
  call_from<Self, at::ftCo_Landing_Enter_Basic>(cpu, {gobj});
  call_from<Self, lt::ftLt_Init_OnDamage>(cpu, {gobj});
}

// The common landing with the lag of the fighter's attribute.
template <u32 Self, u32 State, u32 Lag>
void landing_init(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // The lag travels in f1 beside the integer arguments, so it is loaded immediately before the
  // call. Lag is a byte offset: 0x1F8 for the neutral landing and 0x200 for the back and up ones.
  set_fpr(cpu.regs, 1, f32_at(cpu, gobj_user_data(cpu, gobj) + Lag));
  call_from<Self, at::ftCo_LandingAir_EnterWithMsidLag>(cpu, {gobj, State});
}

// The common landing step; every prop let go of once the state is left.
template <u32 Self, u32 Step, u32 State>
void landing_step(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // Step is the common animation step in one row and the common collision step in another. Either
  // can move the fighter to a new state, so the state is read after it.
  call_from<Self, Step>(cpu, {gobj});
  // While the fighter is still in this landing the props stay. Once Step has led elsewhere, for
  // instance because the landing's animation ended, the removal runs in the same call, so no
  // aerial prop outlasts its landing by this route.
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + f::motion_state_id) != State)
    call_from<Self, lt::ftLt_Init_OnDamage>(cpu, {gobj});
}

namespace rk = rt::return_kind;

// The three aerials share their animation and physics steps, so each shape is one host function
// used in three rows; kBody takes the place of a single port address.
constexpr rt::HostFn kAerialAnim = sc::forward<kBody, at::ftCo_AttackAir_Anim>;
constexpr rt::HostFn kAerialPhys = sc::forward<kBody, at::ft_80084DB0>;
// Unlike the landings' animation and collision steps, the physics step does not check for a
// changed state, so it can be a plain forward.
constexpr rt::HostFn kLandingPhys = sc::forward<kBody, at::ftCo_Landing_Phys>;

// An aerial's path through the rows is its Enter, which stores the prop's setup; its Coll, which
// gives the landing entry to ft_80082C74; and that entry, which goes to the kind's Init or to the
// plain landing. The input step differs for each aerial, while the three kind landings take no
// input. The rows that check for removal return their answer in r3 and cover four states counted
// from the aerial's own.
constexpr Port kPorts[] = {
    {at::ftLt_AttackAirN_ItemFollaneSetup,
     aerial_setup<at::ftLt_AttackAirN_ItemFollaneSetup, lt::neutral_air_prop, kNeutralPart, at::it_802C6C38,
                  at::ftLt_AttackAirN_ItemFollaneOnLand>,
     rk::none},
    {at::ftLt_AttackAirN_ItemFollaneOnLand,
     on_land<at::ftLt_AttackAirN_ItemFollaneOnLand, lt::neutral_air_prop, at::it_802C6E50>, rk::none},
    {at::ftLt_AttackAirN_ItemFollaneSetFlag,
     aerial_detach<at::ftLt_AttackAirN_ItemFollaneSetFlag, lt::neutral_air_prop>, rk::none},
    {at::ftLt_AttackAirN_ItemFollaneRemove,
     aerial_destroy<at::ftLt_AttackAirN_ItemFollaneRemove, lt::neutral_air_prop, at::it_802C6D6C>, rk::none},
    {at::ftLt_AttackAirN_ItemCheckFollaneRemove, hp::outside_states<lt::kNeutralAir, 4>, rk::r3},
    {at::ftLt_AttackAirN_ItemWhorrelSetup,
     aerial_setup<at::ftLt_AttackAirN_ItemWhorrelSetup, lt::back_air_prop, kBackPart, at::it_802C6F40,
                  at::ftLt_AttackAirN_ItemWhorrelOnLand>,
     rk::none},
    {at::ftLt_AttackAirN_ItemWhorrelOnLand,
     on_land<at::ftLt_AttackAirN_ItemWhorrelOnLand, lt::back_air_prop, at::it_802C7158>, rk::none},
    {at::ftLt_AttackAirN_ItemWhorrelSetFlag, aerial_detach<at::ftLt_AttackAirN_ItemWhorrelSetFlag, lt::back_air_prop>,
     rk::none},
    {at::ftLt_AttackAirN_ItemWhorrelRemove,
     aerial_destroy<at::ftLt_AttackAirN_ItemWhorrelRemove, lt::back_air_prop, at::it_802C7074>, rk::none},
    {at::ftLt_AttackAirN_ItemCheckWhorrelRemove, hp::outside_states<lt::kBackAir, 4>, rk::r3},
    {at::ftLt_AttackAirN_ItemZimbetSetup,
     aerial_setup<at::ftLt_AttackAirN_ItemZimbetSetup, lt::up_air_prop, kUpPart, at::it_802C720C,
                  at::ftLt_AttackAirN_ItemZimbetOnLand>,
     rk::none},
    {at::ftLt_AttackAirN_ItemZimbetOnLand,
     on_land<at::ftLt_AttackAirN_ItemZimbetOnLand, lt::up_air_prop, at::it_802C7424>, rk::none},
    {at::ftLt_AttackAirN_ItemZimbetSetFlag, aerial_detach<at::ftLt_AttackAirN_ItemZimbetSetFlag, lt::up_air_prop>,
     rk::none},
    {at::ftLt_AttackAirN_ItemZimbetRemove,
     aerial_destroy<at::ftLt_AttackAirN_ItemZimbetRemove, lt::up_air_prop, at::it_802C7340>, rk::none},
    {at::ftLt_AttackAirN_EnterItemHitlag,
     hp::hitlag_three<at::ftLt_AttackAirN_EnterItemHitlag, lt::neutral_air_prop, at::it_802C6DB8, lt::back_air_prop,
                      at::it_802C70C0, lt::up_air_prop, at::it_802C738C>,
     rk::none},
    {at::ftLt_AttackAirN_ExitItemHitlag,
     hp::hitlag_three<at::ftLt_AttackAirN_ExitItemHitlag, lt::neutral_air_prop, at::it_802C6DD8, lt::back_air_prop,
                      at::it_802C70E0, lt::up_air_prop, at::it_802C73AC>,
     rk::none},
    {at::ftLt_AttackAirN_ItemCheckZimbetRemove, hp::outside_states<lt::kUpAir, 4>, rk::r3},
    {at::ftLt_AttackAirN_DecideAction, ftLt_AttackAirN_DecideAction, rk::none},
    {at::ftLt_AttackAirN_Enter,
     aerial_enter<at::ftLt_AttackAirN_Enter, lt::kNeutralAir, at::ftLt_AttackAirN_ItemFollaneSetup>, rk::none},
    {at::ftLt_AttackAirN_Anim, kAerialAnim, rk::none},
    {at::ftLt_AttackAirN_IASA, sc::forward<at::ftLt_AttackAirN_IASA, at::ftCo_AttackAirN_IASA>, rk::none},
    {at::ftLt_AttackAirN_Phys, kAerialPhys, rk::none},
    {at::ftLt_AttackAirN_Coll, sc::forward_with<at::ftLt_AttackAirN_Coll, at::ft_80082C74, at::ftLt_LandingAirN_Enter>,
     rk::none},
    {at::ftLt_LandingAirN_Enter,
     landing_enter<at::ftLt_LandingAirN_Enter, at::ftLt_LandingAirN_Init, at::ftLt_AttackAirN_ItemFollaneOnLand>,
     rk::none},
    {at::ftLt_AttackAirB_Enter,
     aerial_enter<at::ftLt_AttackAirB_Enter, lt::kBackAir, at::ftLt_AttackAirN_ItemWhorrelSetup>, rk::none},
    {at::ftLt_AttackAirB_Anim, kAerialAnim, rk::none},
    {at::ftLt_AttackAirB_IASA, sc::forward<at::ftLt_AttackAirB_IASA, at::ftCo_AttackAirB_IASA>, rk::none},
    {at::ftLt_AttackAirB_Phys, kAerialPhys, rk::none},
    {at::ftLt_AttackAirB_Coll, sc::forward_with<at::ftLt_AttackAirB_Coll, at::ft_80082C74, at::ftLt_LandingAirB_Enter>,
     rk::none},
    {at::ftLt_LandingAirB_Enter,
     landing_enter<at::ftLt_LandingAirB_Enter, at::ftLt_LandingAirB_Init, at::ftLt_AttackAirN_ItemWhorrelOnLand>,
     rk::none},
    {at::ftLt_AttackAirHi_Enter,
     aerial_enter<at::ftLt_AttackAirHi_Enter, lt::kUpAir, at::ftLt_AttackAirN_ItemZimbetSetup>, rk::none},
    {at::ftLt_AttackAirHi_Anim, kAerialAnim, rk::none},
    {at::ftLt_AttackAirHi_IASA, sc::forward<at::ftLt_AttackAirHi_IASA, at::ftCo_AttackAirHi_IASA>, rk::none},
    {at::ftLt_AttackAirHi_Phys, kAerialPhys, rk::none},
    {at::ftLt_AttackAirHi_Coll,
     sc::forward_with<at::ftLt_AttackAirHi_Coll, at::ft_80082C74, at::ftLt_LandingAirHi_Enter>, rk::none},
    {at::ftLt_LandingAirHi_Enter,
     landing_enter<at::ftLt_LandingAirHi_Enter, at::ftLt_LandingAirHi_Init, at::ftLt_AttackAirN_ItemZimbetOnLand>,
     rk::none},
    {at::ftLt_LandingAirN_Init, landing_init<at::ftLt_LandingAirN_Init, lt::kNeutralAirLanding, landing_lag_neutral>,
     rk::none},
    {at::ftLt_LandingAirN_Anim, landing_step<at::ftLt_LandingAirN_Anim, at::ftCo_Landing_Anim, lt::kNeutralAirLanding>,
     rk::none},
    {at::ftLt_LandingAirN_IASA, rt::empty_port, rk::none},
    {at::ftLt_LandingAirN_Phys, kLandingPhys, rk::none},
    {at::ftLt_LandingAirN_Coll, landing_step<at::ftLt_LandingAirN_Coll, at::ftCo_Landing_Coll, lt::kNeutralAirLanding>,
     rk::none},
    {at::ftLt_LandingAirB_Init, landing_init<at::ftLt_LandingAirB_Init, lt::kBackAirLanding, landing_lag_other>,
     rk::none},
    {at::ftLt_LandingAirB_Anim, landing_step<at::ftLt_LandingAirB_Anim, at::ftCo_Landing_Anim, lt::kBackAirLanding>,
     rk::none},
    {at::ftLt_LandingAirB_IASA, rt::empty_port, rk::none},
    {at::ftLt_LandingAirB_Phys, kLandingPhys, rk::none},
    {at::ftLt_LandingAirB_Coll, landing_step<at::ftLt_LandingAirB_Coll, at::ftCo_Landing_Coll, lt::kBackAirLanding>,
     rk::none},
    {at::ftLt_LandingAirHi_Init, landing_init<at::ftLt_LandingAirHi_Init, lt::kUpAirLanding, landing_lag_other>,
     rk::none},
    {at::ftLt_LandingAirHi_Anim, landing_step<at::ftLt_LandingAirHi_Anim, at::ftCo_Landing_Anim, lt::kUpAirLanding>,
     rk::none},
    {at::ftLt_LandingAirHi_IASA, rt::empty_port, rk::none},
    {at::ftLt_LandingAirHi_Phys, kLandingPhys, rk::none},
    {at::ftLt_LandingAirHi_Coll, landing_step<at::ftLt_LandingAirHi_Coll, at::ftCo_Landing_Coll, lt::kUpAirLanding>,
     rk::none},
};
// The rows follow addresses, not moves, so the shared hitlag pair sits among the up prop's rows; a
// row moved beside its relatives would fail this check.
static_assert(ascending(kPorts));

}  // namespace

// The one name this unit exposes: everything above it has internal linkage and is reached through
// the registered addresses.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikattackair
