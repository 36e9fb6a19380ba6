// The copying kind's copy of Fennow's rolling charge: the curl and charge on
// the spot, the roll on the ground and through the air with its power, time,
// spin and squash, the turns, the wall and hit bounces, the ends, and the
// callbacks the move installs in the fighter.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/friction_stop_physics.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/one_call_state_callbacks.h"
#include "game/shared/rolling_charge_move.h"
#include "game/shared/state_hook_words.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialfennow {
namespace {

namespace at {
// The addresses of this unit's ports, in ascending order. They are used as table keys, as Self
// arguments and, through CopyLayout, as the hook and entry words of the shared move.
constexpr u32 fn_80100E0C = 0x80100E0C;
constexpr u32 fn_80100F60 = 0x80100F60;
constexpr u32 ftPv_SpecialNFw_80100F94 = 0x80100F94;
constexpr u32 ftPv_SpecialNFw_801010D4 = 0x801010D4;
constexpr u32 ftPv_SpecialNFw_8010131C = 0x8010131C;
constexpr u32 ftPv_SpecialNFw_8010140C = 0x8010140C;
constexpr u32 ftPv_SpecialNFw_80101560 = 0x80101560;
constexpr u32 ftPv_SpecialNFw_80101618 = 0x80101618;
// From here the addresses are grouped by callback and not by state: thirteen Anim, then thirteen
// each of IASA, Phys and Coll, with the states in the same order in each group.
constexpr u32 ftPv_FwSpecialNStart_Anim = 0x801016CC;
constexpr u32 ftPv_FwSpecialNLoop_Anim = 0x801017B0;
constexpr u32 ftPv_FwSpecialNFull_Anim = 0x80101960;
// N1 is the roll on the ground: kPorts gives it the ground_roll bodies and the input that starts a
// turn.
constexpr u32 ftPv_FwSpecialN1_Anim = 0x80101AD0;
constexpr u32 ftPv_FwSpecialNTurn_Anim = 0x80101EA0;
constexpr u32 ftPv_FwSpecialNEnd_Anim = 0x80102198;
constexpr u32 ftPv_FwSpecialAirNStart_Anim = 0x80102470;
constexpr u32 ftPv_FwSpecialAirNLoop_Anim = 0x8010254C;
constexpr u32 ftPv_FwSpecialAirNFull_Anim = 0x801026FC;
// AirN is the roll through the air, the counterpart of N1 and not of FwSpecialN, whose name looks
// closer.
constexpr u32 ftPv_FwSpecialAirN_Anim = 0x8010286C;
// Despite a name without Air, FwSpecialN is the turn in the air: its rows use air_turn_anim and
// air_turn_coll. The turn on the ground is FwSpecialNTurn.
constexpr u32 ftPv_FwSpecialN_Anim = 0x80102DD0;
constexpr u32 ftPv_FwSpecialAirNEndR_Anim = 0x80103088;
constexpr u32 ftPv_FwSpecialNHit_Anim = 0x80103374;
constexpr u32 ftPv_FwSpecialNStart_IASA = 0x801035C8;
// The loop and full states share one release_input body, on the ground and in the air, with the
// flag telling the two situations apart. The start states have an empty input port, so letting go
// during the curl is not looked at until the charge itself.
constexpr u32 ftPv_FwSpecialNLoop_IASA = 0x801035CC;
constexpr u32 ftPv_FwSpecialNFull_IASA = 0x80103734;
constexpr u32 ftPv_FwSpecialN1_IASA = 0x8010389C;
constexpr u32 ftPv_FwSpecialNTurn_IASA = 0x80103A24;
constexpr u32 ftPv_FwSpecialNEnd_IASA = 0x80103A28;
constexpr u32 ftPv_FwSpecialAirNStart_IASA = 0x80103A2C;
constexpr u32 ftPv_FwSpecialAirNLoop_IASA = 0x80103A30;
constexpr u32 ftPv_FwSpecialAirNFull_IASA = 0x80103B98;
// Empty for the air roll: the turn input is wired to the ground roll alone.
constexpr u32 ftPv_FwSpecialAirN_IASA = 0x80103D00;
constexpr u32 ftPv_FwSpecialN_IASA = 0x80103D04;
constexpr u32 ftPv_FwSpecialAirNEndR_IASA = 0x80103D08;
constexpr u32 ftPv_FwSpecialNHit_IASA = 0x80103D0C;
// The three charge states on the ground share M::charge_phys, which takes no Self, while each of
// the air ones has its own instance of air_fall_phys.
constexpr u32 ftPv_FwSpecialNStart_Phys = 0x80103D10;
constexpr u32 ftPv_FwSpecialNLoop_Phys = 0x80103D40;
constexpr u32 ftPv_FwSpecialNFull_Phys = 0x80103D70;
constexpr u32 ftPv_FwSpecialN1_Phys = 0x80103DA0;
constexpr u32 ftPv_FwSpecialNTurn_Phys = 0x80103FA8;
// The ground end uses the general friction_stop_physics and not a body of the rolling move.
constexpr u32 ftPv_FwSpecialNEnd_Phys = 0x801042AC;
constexpr u32 ftPv_FwSpecialAirNStart_Phys = 0x801042E8;
constexpr u32 ftPv_FwSpecialAirNLoop_Phys = 0x80104318;
constexpr u32 ftPv_FwSpecialAirNFull_Phys = 0x80104348;
constexpr u32 ftPv_FwSpecialAirN_Phys = 0x80104378;
constexpr u32 ftPv_FwSpecialN_Phys = 0x801044F8;
constexpr u32 ftPv_FwSpecialAirNEndR_Phys = 0x80104610;
constexpr u32 ftPv_FwSpecialNHit_Phys = 0x80104640;
constexpr u32 ftPv_FwSpecialNStart_Coll = 0x801046A4;
// The loop and full collision rows go through charge_collision below, while the start states go
// straight to M::start_collision.
constexpr u32 ftPv_FwSpecialNLoop_Coll = 0x8010475C;
constexpr u32 ftPv_FwSpecialNFull_Coll = 0x80104864;
constexpr u32 ftPv_FwSpecialN1_Coll = 0x8010496C;
constexpr u32 ftPv_FwSpecialNTurn_Coll = 0x80104D14;
constexpr u32 ftPv_FwSpecialNEnd_Coll = 0x80104DF8;
constexpr u32 ftPv_FwSpecialAirNStart_Coll = 0x80104E58;
constexpr u32 ftPv_FwSpecialAirNLoop_Coll = 0x80104F10;
constexpr u32 ftPv_FwSpecialAirNFull_Coll = 0x80105018;
constexpr u32 ftPv_FwSpecialAirN_Coll = 0x80105120;
constexpr u32 ftPv_FwSpecialN_Coll = 0x801056FC;
constexpr u32 ftPv_FwSpecialAirNEndR_Coll = 0x801057BC;
constexpr u32 ftPv_FwSpecialNHit_Coll = 0x8010581C;
// The last port in the table, far from the other hooks because the rows follow the addresses.
// CopyLayout hands it to the shared move as reversal_hook.
constexpr u32 fn_80105978 = 0x80105978;

// Indexed by squash step, 0 to 3, at 4 bytes each: step 2 has its y factor at 0x803CB718 and its z
// factor at 0x803CB728. The two tables lie back to back, so a y index of 4 would read the first z
// factor.
constexpr u32 squash_y = 0x803CB710;            // f32[4], the y factors of the squash steps
constexpr u32 squash_z = 0x803CB720;            // f32[4], the z factors
constexpr u32 rot_y_text = 0x803CB730;          // the joint's quaternion assert
constexpr u32 ftPv_Init_803CB758 = 0x803CB758;  // the roll's collision parameters
constexpr u32 assert_file = 0x804D3DD0;
constexpr u32 null_joint_text = 0x804D3DD8;
constexpr u32 null_vector_text = 0x804D3DE0;
// The turn's constants in the unit's pool: the spin scale, 2pi and the
// floor of the wrap (doubles), the start frame of the end and part 0's turn.
constexpr u32 turn_spin_scale = 0x804D94D0;
// These are addresses of words in the pool, not the numbers themselves; using one directly as a
// value would give a huge integer.
constexpr u32 turn_full_turn = 0x804D94B0;
constexpr u32 turn_floor = 0x804D94A0;
constexpr u32 turn_rot_y = 0x804D94A4;
}  // namespace at

namespace be = body_entry;
namespace rc = rolling_charge;

// The copy's place in the copying kind's records: its attributes lie 0x280
// further into the special-attribute block, its saved scale at +0x22B8, its
// states from 475; the kind's own clean-up hooks go with the move's.
struct CopyLayout {
  // A field at 0x10 of the move's own attributes is thus found at 0x290 of this kind's block.
  static constexpr u32 attrs_base = 0x280;
  static constexpr u32 saved_scale = 0x22B8;
  // The copy of Elbrin's special begins at 492 for the same kind, so the ids from 475 on have room
  // for at most 17 states before the two ranges meet.
  static constexpr u32 first_state = 475;
  // The hooks and entries are given as guest addresses, not C++ pointers. Each has a row in kPorts
  // leading back to its body, here M::hit_hook, so removing a row would leave the shared move with
  // an address that has no port.
  static constexpr u32 hit_hook = at::fn_80100E0C;
  // The row for this address runs one_call::attack_bookkeeping, a general callback and not a
  // method of M.
  static constexpr u32 turn_resume_hook = at::fn_80100F60;
  static constexpr u32 hit_capsule = at::ftPv_SpecialNFw_80100F94;
  // Its row names M::end_roll without a body_entry wrapper, unlike hit_capsule and init beside it,
  // so that body gets the registers as they are.
  static constexpr u32 end_entry = at::ftPv_SpecialNFw_801010D4;
  static constexpr u32 init = at::ftPv_SpecialNFw_8010131C;
  // The one port here with two register arguments: its row wraps M::spin_sound in r3_r4.
  static constexpr u32 sound = at::ftPv_SpecialNFw_8010140C;
  static constexpr u32 reversal_hook = at::fn_80105978;
  // The at:: prefix is needed here and below: inside the class the bare name would mean the member
  // being defined, not the address.
  static constexpr u32 squash_y = at::squash_y;
  static constexpr u32 squash_z = at::squash_z;
  static constexpr u32 roll_box = at::ftPv_Init_803CB758;
  // The order is file, joint text, quaternion text. Elbrin's unit has 0 in the third place, while
  // this move turns joints and supplies the text.
  static constexpr JointHeaderTexts texts{at::assert_file, at::null_joint_text, at::rot_y_text};
  // Kept apart from texts because JointHeaderTexts has no place for it; Elbrin's unit likewise
  // passes its vector text separately.
  static constexpr u32 null_vector_text = at::null_vector_text;
  static constexpr u32 turn_spin_scale = at::turn_spin_scale;
  static constexpr u32 turn_full_turn = at::turn_full_turn;
  static constexpr u32 turn_floor = at::turn_floor;
  static constexpr u32 turn_rot_y = at::turn_rot_y;
  static constexpr u32 roll_squash_scratch = 0x30;
  static constexpr bool ground_wall_right_first = true;
  static constexpr u32 air_landing_turn_site = 1;
  // In each pair the second offset is 4 below the first. The pairs are not unique to a wall: the
  // right wall on the ground and the left wall in the air both use 0x40 and 0x3C.
  static constexpr rc::WallLocals ground_wall_right{0x40, 0x3C}, ground_wall_left{0x30, 0x2C};
  static constexpr rc::WallLocals air_wall_right{0x50, 0x4C}, air_wall_left{0x40, 0x3C};

  // Called with the fighter record, not the game object. The layout supplies it so that the shared
  // move gets this kind's clean-up without testing the kind at run time.
  static void install_clean_up(Cpu& cpu, u32 fp) { state_hooks::install_copy_clean_up_ko_first(cpu, fp); }

  // The landing dust, handed the roll's direction and spin angle words.
  template <u32 Self>
  static void landing_effect(Cpu& cpu, u32 gobj, u32 fp) {
    // The spawn takes a variable argument list, and under the PowerPC convention a condition bit
    // tells such a callee whether floats were passed in registers. None are here, so the bit is
    // cleared, and nothing may come between this and the call that could set it again.
    clear_float_args_flag(cpu);
    // The last three arguments are addresses inside the fighter record, not the values stored
    // there, which is why no float register is needed. Move<CopyLayout> is spelled out because the
    // alias M is not declared until after this class.
    call_from<Self, rc::at::efSync_Spawn, 2>(
        cpu, {rc::kDustEffect, gobj, fp + rc::Move<CopyLayout>::position, fp + rc::Move<CopyLayout>::direction,
              fp + rc::Move<CopyLayout>::spin_angle});
  }
};

using M = rc::Move<CopyLayout>;

// The ground turn, block by block.
void ftPv_FwSpecialNTurn_Anim(Cpu& cpu, u32 gobj) {
  // The address and the text name the same function and have to be changed together. The wrapper
  // also gives body_entry::r3 a plain function of cpu and gobj to bind.
  M::ground_turn_anim<at::ftPv_FwSpecialNTurn_Anim>(cpu, gobj, "ftPv_FwSpecialNTurn_Anim");
}

// The air turn slows to a floor speed and falls, then spins.
void ftPv_FwSpecialN_Phys(Cpu& cpu, u32 gobj) {
  // Passed to both helpers as the calling port, so it must stay the address under which this
  // function is registered.
  constexpr u32 self = at::ftPv_FwSpecialN_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Takes the fighter record, while apply_spin below takes the game object; both are plain u32, so
  // the compiler would not notice a mix-up.
  M::air_turn_slow_and_fall<self>(cpu, gobj_user_data(cpu, gobj));
  M::apply_spin<self>(cpu, gobj);
}

// The charge states switch to their twin, spinning the ball on.
template <u32 Self, bool Ground, rc::State Twin>
void charge_collision(Cpu& cpu, u32 gobj) {
  // Serves four rows. Ground tells where the state is now and Twin where it goes, so the two must
  // be opposites: the ground loop passes true with kAirLoop, the air loop false with kGroundLoop.
  // Loop pairs with loop and full with full, so a full charge stays full across the switch.
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Without a switch the method ends here and leaves the joints alone. The two steps below belong
  // to the frame of the switch.
  if (!M::charge_switch<Self, Ground, Twin>(cpu, gobj, fp)) return;
  M::apply_spin<Self>(cpu, gobj);
  // Follows apply_spin and sets the y rotation to half of pi, about 1.5708 or a quarter turn. It
  // uses the record fetched before the switch, whereas apply_spin starts from the game object.
  M::rot_y<Self>(cpu, fp, rc::kHalfPiSingle);
}

namespace rk = rt::return_kind;

// Bodies that take gobj as a parameter are wrapped in be::r3; those written against the registers,
// such as M::charge_phys, stand bare. The loop and full rows of charge_anim name the same full
// state and differ in the last flag, false for the loop and true once full. As in the other unit,
// Self must repeat the address of its row.
constexpr Port kPorts[] = {
    {at::fn_80100E0C, be::r3<M::hit_hook>, rk::none},
    {at::fn_80100F60, one_call::attack_bookkeeping, rk::none},
    {at::ftPv_SpecialNFw_80100F94, be::r3<M::hit_capsule>, rk::none},
    {at::ftPv_SpecialNFw_801010D4, M::end_roll, rk::none},
    {at::ftPv_SpecialNFw_8010131C, be::r3<M::init>, rk::none},
    {at::ftPv_SpecialNFw_8010140C, be::r3_r4<M::spin_sound>, rk::none},
    {at::ftPv_SpecialNFw_80101560, be::r3<M::enter_rolling_charge<at::ftPv_SpecialNFw_80101560, true>>, rk::none},
    {at::ftPv_SpecialNFw_80101618, be::r3<M::enter_rolling_charge<at::ftPv_SpecialNFw_80101618, false>>, rk::none},
    {at::ftPv_FwSpecialNStart_Anim, be::r3<M::start_anim<at::ftPv_FwSpecialNStart_Anim, true>>, rk::none},
    {at::ftPv_FwSpecialNLoop_Anim, be::r3<M::charge_anim<at::ftPv_FwSpecialNLoop_Anim, rc::kGroundFull, false>>,
     rk::none},
    {at::ftPv_FwSpecialNFull_Anim, be::r3<M::charge_anim<at::ftPv_FwSpecialNFull_Anim, rc::kGroundFull, true>>,
     rk::none},
    {at::ftPv_FwSpecialN1_Anim, be::r3<M::ground_roll_anim<at::ftPv_FwSpecialN1_Anim>>, rk::none},
    {at::ftPv_FwSpecialNTurn_Anim, be::r3<ftPv_FwSpecialNTurn_Anim>, rk::none},
    {at::ftPv_FwSpecialNEnd_Anim, be::r3<M::ground_end_anim<at::ftPv_FwSpecialNEnd_Anim>>, rk::none},
    {at::ftPv_FwSpecialAirNStart_Anim, be::r3<M::start_anim<at::ftPv_FwSpecialAirNStart_Anim, false>>, rk::none},
    {at::ftPv_FwSpecialAirNLoop_Anim, be::r3<M::charge_anim<at::ftPv_FwSpecialAirNLoop_Anim, rc::kAirFull, false>>,
     rk::none},
    {at::ftPv_FwSpecialAirNFull_Anim, be::r3<M::charge_anim<at::ftPv_FwSpecialAirNFull_Anim, rc::kAirFull, true>>,
     rk::none},
    {at::ftPv_FwSpecialAirN_Anim, be::r3<M::air_roll_anim<at::ftPv_FwSpecialAirN_Anim>>, rk::none},
    {at::ftPv_FwSpecialN_Anim, be::r3<M::air_turn_anim<at::ftPv_FwSpecialN_Anim>>, rk::none},
    {at::ftPv_FwSpecialAirNEndR_Anim, be::r3<M::air_end_anim<at::ftPv_FwSpecialAirNEndR_Anim>>, rk::none},
    {at::ftPv_FwSpecialNHit_Anim, be::r3<M::hit_anim<at::ftPv_FwSpecialNHit_Anim>>, rk::none},
    {at::ftPv_FwSpecialNStart_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialNLoop_IASA, be::r3<M::release_input<at::ftPv_FwSpecialNLoop_IASA, true>>, rk::none},
    {at::ftPv_FwSpecialNFull_IASA, be::r3<M::release_input<at::ftPv_FwSpecialNFull_IASA, true>>, rk::none},
    {at::ftPv_FwSpecialN1_IASA, be::r3<M::roll_turn_input<at::ftPv_FwSpecialN1_IASA>>, rk::none},
    {at::ftPv_FwSpecialNTurn_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialNEnd_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialAirNStart_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialAirNLoop_IASA, be::r3<M::release_input<at::ftPv_FwSpecialAirNLoop_IASA, false>>, rk::none},
    {at::ftPv_FwSpecialAirNFull_IASA, be::r3<M::release_input<at::ftPv_FwSpecialAirNFull_IASA, false>>, rk::none},
    {at::ftPv_FwSpecialAirN_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialN_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialAirNEndR_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialNHit_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialNStart_Phys, M::charge_phys, rk::none},
    {at::ftPv_FwSpecialNLoop_Phys, M::charge_phys, rk::none},
    {at::ftPv_FwSpecialNFull_Phys, M::charge_phys, rk::none},
    {at::ftPv_FwSpecialN1_Phys, be::r3<M::ground_roll_phys<at::ftPv_FwSpecialN1_Phys>>, rk::none},
    {at::ftPv_FwSpecialNTurn_Phys, be::r3<M::turn_phys<at::ftPv_FwSpecialNTurn_Phys>>, rk::none},
    {at::ftPv_FwSpecialNEnd_Phys, friction_stop::friction_stop_physics, rk::none},
    {at::ftPv_FwSpecialAirNStart_Phys, be::r3<M::air_fall_phys<at::ftPv_FwSpecialAirNStart_Phys>>, rk::none},
    {at::ftPv_FwSpecialAirNLoop_Phys, be::r3<M::air_fall_phys<at::ftPv_FwSpecialAirNLoop_Phys>>, rk::none},
    {at::ftPv_FwSpecialAirNFull_Phys, be::r3<M::air_fall_phys<at::ftPv_FwSpecialAirNFull_Phys>>, rk::none},
    {at::ftPv_FwSpecialAirN_Phys, be::r3<M::air_roll_phys<at::ftPv_FwSpecialAirN_Phys>>, rk::none},
    {at::ftPv_FwSpecialN_Phys, be::r3<ftPv_FwSpecialN_Phys>, rk::none},
    {at::ftPv_FwSpecialAirNEndR_Phys, be::r3<M::air_fall_phys<at::ftPv_FwSpecialAirNEndR_Phys>>, rk::none},
    {at::ftPv_FwSpecialNHit_Phys, be::r3<M::hit_phys<at::ftPv_FwSpecialNHit_Phys>>, rk::none},
    {at::ftPv_FwSpecialNStart_Coll, be::r3<M::start_collision<at::ftPv_FwSpecialNStart_Coll, true>>, rk::none},
    {at::ftPv_FwSpecialNLoop_Coll, be::r3<charge_collision<at::ftPv_FwSpecialNLoop_Coll, true, rc::kAirLoop>>,
     rk::none},
    {at::ftPv_FwSpecialNFull_Coll, be::r3<charge_collision<at::ftPv_FwSpecialNFull_Coll, true, rc::kAirFull>>,
     rk::none},
    {at::ftPv_FwSpecialN1_Coll, be::r3<M::ground_roll_coll<at::ftPv_FwSpecialN1_Coll>>, rk::none},
    {at::ftPv_FwSpecialNTurn_Coll, be::r3<M::turn_coll<at::ftPv_FwSpecialNTurn_Coll>>, rk::none},
    {at::ftPv_FwSpecialNEnd_Coll, be::r3<M::ground_end_coll<at::ftPv_FwSpecialNEnd_Coll>>, rk::none},
    {at::ftPv_FwSpecialAirNStart_Coll, be::r3<M::start_collision<at::ftPv_FwSpecialAirNStart_Coll, false>>, rk::none},
    {at::ftPv_FwSpecialAirNLoop_Coll, be::r3<charge_collision<at::ftPv_FwSpecialAirNLoop_Coll, false, rc::kGroundLoop>>,
     rk::none},
    {at::ftPv_FwSpecialAirNFull_Coll, be::r3<charge_collision<at::ftPv_FwSpecialAirNFull_Coll, false, rc::kGroundFull>>,
     rk::none},
    {at::ftPv_FwSpecialAirN_Coll, be::r3<M::air_roll_coll<at::ftPv_FwSpecialAirN_Coll>>, rk::none},
    {at::ftPv_FwSpecialN_Coll, be::r3<M::air_turn_coll<at::ftPv_FwSpecialN_Coll>>, rk::none},
    {at::ftPv_FwSpecialAirNEndR_Coll, be::r3<M::air_end_coll<at::ftPv_FwSpecialAirNEndR_Coll>>, rk::none},
    {at::ftPv_FwSpecialNHit_Coll, be::r3<M::hit_coll<at::ftPv_FwSpecialNHit_Coll>>, rk::none},
    {at::fn_80105978, be::r3<M::reversal_hook>, rk::none},
};
// Checked at build time. Since the addresses are grouped by callback, the rows of a new state have
// to be spread over the four groups, not added together.
static_assert(ascending(kPorts));

}  // namespace

// Registration covers the hooks as well as the state callbacks, so the addresses the move writes
// into the fighter can be resolved like any other port.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialfennow
