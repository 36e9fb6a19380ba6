// Lattik's up special: the rise on the prop spawned below the fighter, the
// one sideways aim, and the end in a plain or a helpless fall; the ground and
// air states share every callback but the entry.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_lattik.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/held_prop_members.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikspecialhi {
namespace {

namespace at {
// Runs a fighter's up special, from either the ground or the air, as a rise on a prop placed below
// the body. Both entries come from one template that puts the fighter in the air, changes the
// state and leaves the prop setup in cb_coll_pos. From then on the ground state's callbacks
// forward to the air ones, so a change to an air callback changes both. The word up_special_prop
// tells the setup, the removal and the hitlag functions whether a prop exists, and script_var0
// records that the single aim has been used.
constexpr u32 ftLt_SpecialHi_ItemRescueSetup = 0x8014DEF0;
constexpr u32 ftLt_SpecialHi_ItemCheckRescueRemove = 0x8014DFB8;
constexpr u32 ftLt_SpecialHi_ItemRescueSetNULL = 0x8014DFE4;
constexpr u32 ftLt_SpecialHi_ItemRescueRemove = 0x8014DFFC;
constexpr u32 ftLt_SpecialHi_ItemRescueEnterHitlag = 0x8014E04C;
constexpr u32 ftLt_SpecialHi_ItemRescueExitHitlag = 0x8014E07C;
constexpr u32 ftLt_SpecialHi_Enter = 0x8014E0AC;
constexpr u32 ftLt_SpecialAirHi_Enter = 0x8014E158;
constexpr u32 ftLt_SpecialHi_Anim = 0x8014E1F8;
constexpr u32 ftLt_SpecialAirHi_Anim = 0x8014E218;
constexpr u32 ftLt_SpecialHi_IASA = 0x8014E290;
constexpr u32 ftLt_SpecialAirHi_IASA = 0x8014E2B0;
constexpr u32 ftLt_SpecialHi_Phys = 0x8014E374;
constexpr u32 ftLt_SpecialAirHi_Phys = 0x8014E394;
constexpr u32 ftLt_SpecialHi_Coll = 0x8014E3B4;
constexpr u32 ftLt_SpecialAirHi_Coll = 0x8014E3D4;

constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_GetModelScale = 0x8007F694;
constexpr u32 ftCliffCommon_80081298 = 0x80081298;
constexpr u32 ftCliffCommon_80081370 = 0x80081370;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_CheckGroundAndLedge = 0x800822A4;
constexpr u32 ft_80085154 = 0x80085154;
constexpr u32 ft_80088510 = 0x80088510;
constexpr u32 it_802C8038 = 0x802C8038;
constexpr u32 it_802C8158 = 0x802C8158;
constexpr u32 it_802C81C8 = 0x802C81C8;
constexpr u32 it_802C81E8 = 0x802C81E8;
}  // namespace at

namespace f = fighter;
namespace lt = ft_lattik;
namespace hp = held_prop;
namespace sc = state_callbacks;

constexpr u32 kPosition = 0x10;  // of the setup's frame
constexpr f64 kBelow = 2.5;      // model scales under part 0
constexpr f64 kNoCollisionFrames = 4.0;
constexpr u32 motion_x78 = 0x78;  // f32
constexpr u32 kSound = 290066, kSoundVolume = 127, kSoundPan = 64;

// The fighter holds a pointer to its attribute block, and the lt::sa offsets count from that
// block, not from the fighter.
u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }

// The prop below part 0, once: nothing while it exists, so the setup stays
// installed.
void ftLt_SpecialHi_ItemRescueSetup(Cpu& cpu) {
  constexpr u32 self = at::ftLt_SpecialHi_ItemRescueSetup;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // This leaves before the hook steps too, unlike the down tilt's setup, which still runs them
  // when its prop exists.
  if (rt::read32(cpu, fp + lt::up_special_prop) != 0) return;
  const u32 position = cpu.regs.gpr[1] + kPosition;
  hp::joint_position<self>(cpu, ft_part_entry_joint(cpu, fp, 0), 0, position);
  call_from<self, at::ftCommon_GetModelScale>(cpu, {fp});
  // The scale comes back in f1, so it is read before the next call or set_fpr replaces it.
  const f64 scale = cpu.regs.fpr[1].ps0;
  // fnmsubs gives y - 2.5 * scale with a single rounding. With y = 10 and a scale of 2, the prop's
  // height is 5. Splitting it into a multiply and a subtract could change the last bit.
  store_f32(cpu, position + 4, ppc::fnmsubs(kBelow, scale, f32_at(cpu, position + 4)));
  // The list in call_from carries integer arguments only, so the two floats are placed in f1 and
  // f2 by hand. This has to follow the scale call, which returns through f1.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  set_fpr(cpu.regs, 2, kBelow);
  // The subtraction gives 0 in the ground state and 1 in the air state. It relies on the two state
  // numbers being adjacent and on the setup running in one of them.
  const u32 airborne = rt::read32(cpu, fp + f::motion_state_id) - lt::kRiseGround;
  rt::write32(cpu, fp + lt::up_special_prop, call_from<self, at::it_802C8038>(cpu, {gobj, position, 0, airborne}));
  // If the spawn returned 0, no removal is installed, but the hitlag step below still runs.
  if (rt::read32(cpu, fp + lt::up_special_prop) != 0)
    hp::install_removal(cpu, fp, lt::ftLt_Init_OnDamage, hp::Hooks::always);
  hp::install_hitlag_and_finish(cpu, fp, at::ftLt_SpecialHi_ItemRescueEnterHitlag,
                                at::ftLt_SpecialHi_ItemRescueExitHitlag);
}

// A leaf: the prop and both removal slots forgotten.
void ftLt_SpecialHi_ItemRescueSetNULL(Cpu& cpu) {
  // Only the fighter's own words change; the prop itself is not told, in contrast to remove_prop.
  hp::forget<true>(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]), lt::up_special_prop);
}

// The prop removed through the item, then forgotten with both slots.
template <u32 Self>
void remove_prop(Cpu& cpu, u32 fp) {
  const u32 prop = rt::read32(cpu, fp + lt::up_special_prop);
  // An empty word ends the function with the removal slots untouched, and a second call after a
  // removal does nothing.
  if (prop == 0) return;
  call_from<Self, at::it_802C8158>(cpu, {prop});
  hp::forget<true>(cpu, fp, lt::up_special_prop);
}

void ftLt_SpecialHi_ItemRescueRemove(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  remove_prop<at::ftLt_SpecialHi_ItemRescueRemove>(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
}

// Both entries put the fighter in the air at once; the ground one stills
// the motion first.
template <u32 Self, u32 State, u32 Frame, bool Ground>
void rise_enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The vertical speed is cleared before ftCommon_8007D60C, so the change to the air starts from
  // rest. The air entry keeps the speed it came with.
  if constexpr (Ground) {
    store_f32(cpu, fp + motion_x78, 0.0);
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
  }
  call_from<Self, at::ftCommon_8007D60C>(cpu, {fp});
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  // Four neighboring words, 0x2200 to 0x220C, are zeroed after the state change so the rise starts
  // with them clear.
  for (const u32 word : {0x220Cu, 0x2208u, 0x2204u, 0x2200u}) rt::write32(cpu, fp + word, 0);
  // The prop is spawned by this callback later, not during entry.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftLt_SpecialHi_ItemRescueSetup);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<Self, at::ft_80088510>(cpu, {fp, kSound, kSoundVolume, kSoundPan});
}

void ftLt_SpecialAirHi_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftLt_SpecialAirHi_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Nothing happens until the animation is over. The fall is then given rise_landing, the same
  // attribute that both landings in the collision callback use.
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  fall_or_special_fall<self>(cpu, gobj, f32_at(cpu, attrs_of(cpu, gobj_user_data(cpu, gobj)) + lt::sa::rise_landing));
}

// The one sideways aim: past the dead zone the fighter turns to the stick
// and leans by how far the stick goes beyond it.
void ftLt_SpecialAirHi_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftLt_SpecialAirHi_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Any nonzero value means the aim has been spent, and the stick is ignored for the rest of the
  // rise.
  if (rt::read32(cpu, fp + f::script_var0) != 0) return;
  const u32 sa = attrs_of(cpu, fp);
  const f64 x = f32_at(cpu, fp + f::lstick_x);
  const f64 a = ppc::fabs(x);
  // The test is strict: a stick exactly at the dead zone does nothing and leaves the aim unused
  // for a later frame.
  if (!fcmp_greater(cpu.regs, a, f32_at(cpu, sa + lt::sa::rise_dead_zone))) return;
  f64 t = ppc::fsubs(a, f32_at(cpu, sa + lt::sa::rise_dead_zone));
  // The sign of the stick is put back after working with its size. With a dead zone of 0.25, a
  // tilt of 0.5 and the stick at -0.75, t goes 0.5, -0.5, -0.25, and the value stored below is
  // 0.25.
  t = ppc::fmuls(t, fcmp_greater(cpu.regs, x, 0.0) ? 1.0 : -1.0);
  t = ppc::fmuls(t, f32_at(cpu, sa + lt::sa::rise_tilt));
  special_move::turn_by_stick<self>(cpu, fp);
  store_f32(cpu, fp + f::part_rot_x_value, ppc::fneg(t));
  // This is set only after a stick push got past the dead zone, so waiting with a neutral stick
  // does not use up the aim.
  rt::write32(cpu, fp + f::script_var0, 1);
}

// From frame 4 on: a landing while rising takes the prop away with it; one
// while falling keeps it; else the ledge.
void ftLt_SpecialAirHi_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftLt_SpecialAirHi_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The comparison is strict, so frame 4.0 itself still skips collision and the first value above
  // it does not.
  if (!fcmp_greater(cpu.regs, f32_at(cpu, fp + f::anim_frame), kNoCollisionFrames)) return;
  // A vertical speed of exactly 0 counts as rising. This branch returns on every path, so a ledge
  // can be caught only while the fighter moves down.
  if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0)) {
    if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
    // The prop goes first, while the fighter is still in the rise, and the landing state follows.
    remove_prop<self>(cpu, fp);
    call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
    special_move::special_landing<self, 0>(cpu, gobj, f32_at(cpu, attrs_of(cpu, fp) + lt::sa::rise_landing));
    // These are cleared directly because remove_prop returns early on an empty prop word and then
    // clears no slot.
    rt::write32(cpu, fp + hp::ko_hook, 0);
    rt::write32(cpu, fp + hp::interrupt_hook, 0);
    return;
  }
  // The side is 1 when facing_dir is 1.0 and otherwise 0xFFFFFFFF, which is -1 as a signed word.
  const u32 side = fcmp_equal(cpu.regs, f32_at(cpu, fp + f::facing_dir), 1.0) ? 1 : 0xFFFFFFFF;
  if (call_from<self, at::ft_CheckGroundAndLedge>(cpu, {gobj, side}) != 0) {
    // Nothing here touches the prop word or the hooks, which is how the prop outlasts a landing
    // made while falling.
    special_move::special_landing<self, 1>(cpu, gobj, f32_at(cpu, attrs_of(cpu, fp) + lt::sa::rise_landing));
    return;
  }
  // The ledge is tried only when no ground was found; the second call runs only if the first one
  // returns nonzero.
  if (call_from<self, at::ftCliffCommon_80081298>(cpu, {gobj}) != 0)
    call_from<self, at::ftCliffCommon_80081370>(cpu, {gobj});
}

namespace rk = rt::return_kind;

// Physics takes two hops from the ground state: its port forwards to the air port, which forwards
// to ft_80085154. The removal check spans two states from kRiseGround, so it covers the ground and
// the air rise alike.
constexpr Port kPorts[] = {
    {at::ftLt_SpecialHi_ItemRescueSetup, ftLt_SpecialHi_ItemRescueSetup, rk::none},
    {at::ftLt_SpecialHi_ItemCheckRescueRemove, hp::outside_states<lt::kRiseGround, 2>, rk::r3},
    {at::ftLt_SpecialHi_ItemRescueSetNULL, ftLt_SpecialHi_ItemRescueSetNULL, rk::none},
    {at::ftLt_SpecialHi_ItemRescueRemove, ftLt_SpecialHi_ItemRescueRemove, rk::none},
    {at::ftLt_SpecialHi_ItemRescueEnterHitlag,
     hp::hitlag<at::ftLt_SpecialHi_ItemRescueEnterHitlag, lt::up_special_prop, at::it_802C81C8>, rk::none},
    {at::ftLt_SpecialHi_ItemRescueExitHitlag,
     hp::hitlag<at::ftLt_SpecialHi_ItemRescueExitHitlag, lt::up_special_prop, at::it_802C81E8>, rk::none},
    {at::ftLt_SpecialHi_Enter, rise_enter<at::ftLt_SpecialHi_Enter, lt::kRiseGround, 48, true>, rk::none},
    {at::ftLt_SpecialAirHi_Enter, rise_enter<at::ftLt_SpecialAirHi_Enter, lt::kRiseAir, 56, false>, rk::none},
    {at::ftLt_SpecialHi_Anim, sc::forward<at::ftLt_SpecialHi_Anim, at::ftLt_SpecialAirHi_Anim>, rk::none},
    {at::ftLt_SpecialAirHi_Anim, ftLt_SpecialAirHi_Anim, rk::none},
    {at::ftLt_SpecialHi_IASA, sc::forward<at::ftLt_SpecialHi_IASA, at::ftLt_SpecialAirHi_IASA>, rk::none},
    {at::ftLt_SpecialAirHi_IASA, ftLt_SpecialAirHi_IASA, rk::none},
    {at::ftLt_SpecialHi_Phys, sc::forward<at::ftLt_SpecialHi_Phys, at::ftLt_SpecialAirHi_Phys>, rk::none},
    {at::ftLt_SpecialAirHi_Phys, sc::forward<at::ftLt_SpecialAirHi_Phys, at::ft_80085154>, rk::none},
    {at::ftLt_SpecialHi_Coll, sc::forward<at::ftLt_SpecialHi_Coll, at::ftLt_SpecialAirHi_Coll>, rk::none},
    {at::ftLt_SpecialAirHi_Coll, ftLt_SpecialAirHi_Coll, rk::none},
};
// A port added out of address order fails here at compile time.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikspecialhi
