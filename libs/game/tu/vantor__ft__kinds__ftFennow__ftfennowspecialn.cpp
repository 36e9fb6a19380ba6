// Fennow's rolling neutral special: the curl and charge on the ground or in
// the air, the roll off at a speed from the charge, the turns, the wall and
// hit bounces, the ends with their squash, and the hooks the move installs
// (the model restore, the hit bounce, the reversal). The move's shape is the
// one the copying kind's copy shares; this unit gives its layout and the
// callbacks of its own.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/friction_stop_physics.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/one_call_state_callbacks.h"
#include "game/shared/rolling_charge_move.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftFennow_ftfennowspecialn {
namespace {

namespace at {
// Binds a rolling charge move, written once as a template, to one fighter kind. RollLayout
// supplies record offsets, state numbers, stack slots and guest addresses, and M is the template
// filled in with it. The port table then maps each guest address to an M method or to a small
// wrapper here that adds a frame, a record lookup or a follow-up step. Control moves through the
// fighter record: a state's callbacks run by address, and hooks stored in the record lead back to
// rows of the same table. The charge, spin and saved scale live in guest memory, so nothing is
// kept on the host between calls.
constexpr u32 ftFw_SpecialS_8013D658 = 0x8013D658;
constexpr u32 ftFw_SpecialS_8013D764 = 0x8013D764;
constexpr u32 ftFw_SpecialS_8013D8B0 = 0x8013D8B0;
constexpr u32 ftFw_SpecialS_8013D8E4 = 0x8013D8E4;
constexpr u32 ftFw_SpecialS_8013DA24 = 0x8013DA24;
constexpr u32 ftFw_SpecialS_8013DC64 = 0x8013DC64;
constexpr u32 ftFw_SpecialS_8013DD54 = 0x8013DD54;
constexpr u32 ftFw_SpecialN_Enter = 0x8013DEA8;
constexpr u32 ftFw_SpecialAirN_Enter = 0x8013DF60;
constexpr u32 ftFw_SpecialNStart_Anim = 0x8013E014;
// The loop and full animations share M::charge_anim. Both name the full state of their own side,
// ground or air, and the last argument tells a charge still building from one already full.
constexpr u32 ftFw_SpecialNLoop_Anim = 0x8013E0F0;
constexpr u32 ftFw_SpecialNFull_Anim = 0x8013E2A0;
constexpr u32 ftFw_SpecialNRelease_Anim = 0x8013E410;
constexpr u32 ftFw_SpecialNTurn_Anim = 0x8013E7E0;
constexpr u32 ftFw_SpecialNEnd_Anim = 0x8013EAD8;
constexpr u32 ftFw_SpecialAirNStart_Anim = 0x8013EDB0;
constexpr u32 ftFw_SpecialAirNChargeLoop_Anim = 0x8013EE84;
constexpr u32 ftFw_SpecialAirNChargeFull_Anim = 0x8013F034;
constexpr u32 ftFw_SpecialAirNChargeRelease_Anim = 0x8013F1A4;
constexpr u32 ftFw_SpecialAirNStartTurn_Anim = 0x8013F708;
constexpr u32 ftFw_SpecialAirNEnd_Anim = 0x8013F9C0;
constexpr u32 ftFw_SpecialNHit_Anim = 0x8013FCAC;
constexpr u32 ftFw_SpecialNStart_IASA = 0x8013FF00;
constexpr u32 ftFw_SpecialNLoop_IASA = 0x8013FF04;
constexpr u32 ftFw_SpecialNFull_IASA = 0x80140064;
// Of the thirteen input callbacks only five do anything: loop and full on each side read the
// release, and this one reads the turn. The air roll's is an empty port, so no turn is started
// from input there.
constexpr u32 ftFw_SpecialNRelease_IASA = 0x801401C4;
constexpr u32 ftFw_SpecialNTurn_IASA = 0x80140344;
constexpr u32 ftFw_SpecialNEnd_IASA = 0x80140348;
constexpr u32 ftFw_SpecialAirNStart_IASA = 0x8014034C;
constexpr u32 ftFw_SpecialAirNChargeLoop_IASA = 0x80140350;
constexpr u32 ftFw_SpecialAirNChargeFull_IASA = 0x801404B0;
constexpr u32 ftFw_SpecialAirNChargeRelease_IASA = 0x80140610;
constexpr u32 ftFw_SpecialAirNStartTurn_IASA = 0x80140614;
constexpr u32 ftFw_SpecialAirNEnd_IASA = 0x80140618;
constexpr u32 ftFw_SpecialNHit_IASA = 0x8014061C;
// The ground start, loop and full states run one function, M::charge_phys. Their air twins and the
// air end each get their own instance of M::air_fall_phys, because that template takes the port's
// address.
constexpr u32 ftFw_SpecialNStart_Phys = 0x80140620;
constexpr u32 ftFw_SpecialNLoop_Phys = 0x80140650;
constexpr u32 ftFw_SpecialNFull_Phys = 0x80140680;
constexpr u32 ftFw_SpecialNRelease_Phys = 0x801406B0;
constexpr u32 ftFw_SpecialNTurn_Phys = 0x801408B8;
constexpr u32 ftFw_SpecialNEnd_Phys = 0x80140BAC;
constexpr u32 ftFw_SpecialAirNStart_Phys = 0x80140BE8;
constexpr u32 ftFw_SpecialAirNChargeLoop_Phys = 0x80140C18;
constexpr u32 ftFw_SpecialAirNChargeFull_Phys = 0x80140C48;
constexpr u32 ftFw_SpecialAirNChargeRelease_Phys = 0x80140C78;
constexpr u32 ftFw_SpecialAirNStartTurn_Phys = 0x80140DF8;
constexpr u32 ftFw_SpecialAirNEnd_Phys = 0x80140F10;
constexpr u32 ftFw_SpecialNHit_Phys = 0x80140F40;
constexpr u32 ftFw_SpecialNStart_Coll = 0x80140FA4;
constexpr u32 ftFw_SpecialNLoop_Coll = 0x80141054;
constexpr u32 ftFw_SpecialNFull_Coll = 0x80141154;
constexpr u32 ftFw_SpecialNRelease_Coll = 0x80141254;
constexpr u32 ftFw_SpecialNTurn_Coll = 0x801415F4;
constexpr u32 ftFw_SpecialNEnd_Coll = 0x801416D0;
constexpr u32 ftFw_SpecialAirNStart_Coll = 0x80141730;
constexpr u32 ftFw_SpecialAirNChargeLoop_Coll = 0x801417E0;
constexpr u32 ftFw_SpecialAirNChargeFull_Coll = 0x801418E0;
constexpr u32 ftFw_SpecialAirNChargeRelease_Coll = 0x801419E0;
constexpr u32 ftFw_SpecialAirNStartTurn_Coll = 0x80141FB8;
constexpr u32 ftFw_SpecialAirNEnd_Coll = 0x80142070;
constexpr u32 ftFw_SpecialNHit_Coll = 0x801420D0;
constexpr u32 ftFw_SpecialN_8014222C = 0x8014222C;

// Guest data of the kind unit.
constexpr u32 ftFw_Init_803D05C8 = 0x803D05C8;      // f32[4], the squash's y factors
// The two tables lie back to back: four singles take 16 bytes, and 0x803D05C8 + 0x10 is this
// address. An index of 4 into the y factors would therefore read the first z factor without any
// error.
constexpr u32 ftFw_Init_803D05D8 = 0x803D05D8;      // f32[4], its z factors
constexpr u32 ftFw_Init_assert_msg_0 = 0x803D05E8;  // the joint's quaternion assert
constexpr u32 ftFw_Init_803D0610 = 0x803D0610;      // the roll's collision box
constexpr u32 joint_header_file = 0x804D3E98;
constexpr u32 joint_header_null_joint = 0x804D3EA0;
constexpr u32 joint_header_null_vector = 0x804D3EA8;
// The ground turn's constants in the unit's pool: 2pi and the spin scale
// (doubles), the floor of the wrap and part 0's turn (singles).
constexpr u32 turn_floor = 0x804D9C48;
// The floor and this turn are neighbouring singles four bytes apart, while the two constants below
// are doubles. The width of each read matters: a double read at the floor's address would join
// both singles into one wrong number.
constexpr u32 turn_rot_y = 0x804D9C4C;
constexpr u32 turn_full_turn = 0x804D9C58;
constexpr u32 turn_spin_scale = 0x804D9C78;
}  // namespace at

namespace be = body_entry;
namespace rc = rolling_charge;
namespace rk = rt::return_kind;

// The move in Fennow's records: its attributes from the start of the
// special-attribute block, its saved scale at +0x2230, its states from 346,
// and the model restore as its clean-up hook for an interruption or a KO.
struct RollLayout {
  static constexpr u32 attrs_base = 0;
  static constexpr u32 saved_scale = 0x2230;
  // State numbers count up from here and must stay below 363, where the side special's states
  // begin. That leaves 346 to 362, room for 17.
  static constexpr u32 first_state = 346;
  // These hooks and entries are guest addresses, and each has its own row in kPorts. Changing one
  // here without a matching row would point the move at an address this table does not serve.
  static constexpr u32 hit_hook = at::ftFw_SpecialS_8013D764;
  static constexpr u32 turn_resume_hook = at::ftFw_SpecialS_8013D8B0;
  static constexpr u32 hit_capsule = at::ftFw_SpecialS_8013D8E4;
  // Unlike the other methods named in this group, M::end_roll is registered without an adapter, so
  // it takes its arguments from the guest registers itself.
  static constexpr u32 end_entry = at::ftFw_SpecialS_8013DA24;
  static constexpr u32 init = at::ftFw_SpecialS_8013DC64;
  static constexpr u32 sound = at::ftFw_SpecialS_8013DD54;
  static constexpr u32 reversal_hook = at::ftFw_SpecialN_8014222C;
  static constexpr u32 squash_y = at::ftFw_Init_803D05C8;
  static constexpr u32 squash_z = at::ftFw_Init_803D05D8;
  static constexpr u32 roll_box = at::ftFw_Init_803D0610;
  static constexpr JointHeaderTexts texts{at::joint_header_file, at::joint_header_null_joint,
                                          at::ftFw_Init_assert_msg_0};
  static constexpr u32 null_vector_text = at::joint_header_null_vector;
  // The four turn values are addresses into the guest's constant pool, not the numbers themselves,
  // so they have to be loaded from guest memory before use.
  static constexpr u32 turn_spin_scale = at::turn_spin_scale;
  static constexpr u32 turn_full_turn = at::turn_full_turn;
  static constexpr u32 turn_floor = at::turn_floor;
  static constexpr u32 turn_rot_y = at::turn_rot_y;
  static constexpr u32 roll_squash_scratch = 0x28;
  // The ground roll tests the left-hand wall first in its code, the air
  // roll the right-hand one; the air roll's landing turns part 0 before its
  // bounce does.
  static constexpr bool ground_wall_right_first = false;
  static constexpr u32 air_landing_turn_site = 0;
  static constexpr rc::WallLocals ground_wall_right{0x38, 0x34}, ground_wall_left{0x28, 0x24};
  // The slots are not tied to a side: {0x38, 0x34} is the right wall on the ground but the left
  // wall in the air. Merging the two lines would swap the walls for one of the rolls.
  static constexpr rc::WallLocals air_wall_right{0x48, 0x44}, air_wall_left{0x38, 0x34};
  // Offset from the guest stack pointer in the frame of whichever port calls landing_effect.
  static constexpr u32 landing_angle = 0x54;

  // Both hooks get the same guest address, whose row runs the model restore below. Both are
  // needed, since an interruption and a KO leave the move by different hooks, and a missing one
  // would leave the model in its rolled pose on that way out.
  static void install_clean_up(Cpu& cpu, u32 fp) {
    rt::write32(cpu, fp + fighter::x21E4, at::ftFw_SpecialS_8013D658);
    rt::write32(cpu, fp + fighter::x21DC, at::ftFw_SpecialS_8013D658);
  }

  // The landing dust at the position, with the facing and the floor's slope
  // angle (the atan2 result in f1, kept in the frame).
  template <u32 Self>
  static void landing_effect(Cpu& cpu, u32 gobj, u32 fp) {
    // No frame is entered here, so the slot belongs to the caller. Its frame must cover at least
    // 0x58 bytes from r1: 0x54 for the offset plus 4 for the single.
    const u32 angle = cpu.regs.gpr[1] + landing_angle;
    // The angle must be saved before anything else is called, because f1 is a volatile register
    // that carries float arguments and results.
    store_f32(cpu, angle, cpu.regs.fpr[1].ps0);
    // In the PowerPC convention a condition bit tells a callee with a variable argument list
    // whether floats came in float registers. None do here, as the facing and the angle are passed
    // by address.
    clear_float_args_flag(cpu);
    // The last three arguments are addresses: two point into the fighter record and one into the
    // caller's frame. The angle slot must therefore keep its value until the spawn returns.
    call_from<Self, rc::at::efSync_Spawn, 2>(
        cpu, {rc::kDustEffect, gobj, fp + rc::Move<RollLayout>::position, fp + fighter::facing_dir, angle});
  }
};

using M = rc::Move<RollLayout>;

// The model restore, stored as the interruption and KO hooks.
void ftFw_SpecialS_8013D658(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  M::restore_pose<at::ftFw_SpecialS_8013D658, 0, 0>(cpu, gobj);
}

// The wrapper exists to supply the name text, since the be::r3 adapter passes on only the object
// taken from r3.
void ftFw_SpecialNTurn_Anim(Cpu& cpu, u32 gobj) {
  M::ground_turn_anim<at::ftFw_SpecialNTurn_Anim>(cpu, gobj, "ftFw_SpecialNTurn_Anim");
}

// The ground charge states go on in the air keeping the charge, part 0
// turned, the spin shown.
template <u32 Self, rc::State Twin>
void ground_charge_coll(Cpu& cpu, u32 gobj) {
  // Twin is the air state that matches the current one: the loop goes to the air loop and the full
  // charge to the air full charge. Crossing the two would change how charged the move looks and
  // behaves after a ledge.
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The switch reports whether the fighter changed state. On most frames it did not, and returning
  // here keeps the pose from being set again while the charge goes on undisturbed.
  if (!M::charge_switch<Self, true, Twin>(cpu, gobj, fp)) return;
  // The quarter turn (pi/2, about 1.571 radians) follows the switch so that it applies to the
  // state just entered.
  M::rot_y<Self>(cpu, fp, rc::kHalfPiSingle);
  // Only the step into the air shows the spin again at once; the landing version below stops after
  // the turn.
  M::apply_spin<Self>(cpu, gobj);
}

// The air charge states land keeping the charge, part 0 turned.
template <u32 Self, rc::State Twin>
void air_charge_coll(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The false marks the air side, so here the switch is made on landing, and Twin is a ground
  // state.
  if (!M::charge_switch<Self, false, Twin>(cpu, gobj, fp)) return;
  M::rot_y<Self>(cpu, fp, rc::kHalfPiSingle);
}

void ftFw_SpecialAirNStartTurn_Phys(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The shared step works on the fighter record rather than the object, so the record is looked up
  // here first.
  M::air_turn_slow_and_fall<at::ftFw_SpecialAirNStartTurn_Phys>(cpu, gobj_user_data(cpu, gobj));
}

// The be:: adapters turn guest registers into arguments: r3 passes the object, and r3_r4 passes a
// second value as well, as the spin sound needs. Rows without an adapter take the Cpu alone. Where
// a template has a true or false for the side, true is the ground. Each address is given again as
// a template argument, so a copied row needs it changed in both places, or the code would run
// under another port's address.
constexpr game::Port kPorts[] = {
    {at::ftFw_SpecialS_8013D658, be::r3<ftFw_SpecialS_8013D658>, rk::none},
    {at::ftFw_SpecialS_8013D764, be::r3<M::hit_hook>, rk::none},
    {at::ftFw_SpecialS_8013D8B0, one_call::attack_bookkeeping, rk::none},
    {at::ftFw_SpecialS_8013D8E4, be::r3<M::hit_capsule>, rk::none},
    {at::ftFw_SpecialS_8013DA24, M::end_roll, rk::none},
    {at::ftFw_SpecialS_8013DC64, be::r3<M::init>, rk::none},
    {at::ftFw_SpecialS_8013DD54, be::r3_r4<M::spin_sound>, rk::none},
    {at::ftFw_SpecialN_Enter, be::r3<M::enter_rolling_charge<at::ftFw_SpecialN_Enter, true>>, rk::none},
    {at::ftFw_SpecialAirN_Enter, be::r3<M::enter_rolling_charge<at::ftFw_SpecialAirN_Enter, false>>, rk::none},
    {at::ftFw_SpecialNStart_Anim, be::r3<M::start_anim<at::ftFw_SpecialNStart_Anim, true>>, rk::none},
    {at::ftFw_SpecialNLoop_Anim, be::r3<M::charge_anim<at::ftFw_SpecialNLoop_Anim, rc::kGroundFull, false>>, rk::none},
    {at::ftFw_SpecialNFull_Anim, be::r3<M::charge_anim<at::ftFw_SpecialNFull_Anim, rc::kGroundFull, true>>, rk::none},
    {at::ftFw_SpecialNRelease_Anim, be::r3<M::ground_roll_anim<at::ftFw_SpecialNRelease_Anim>>, rk::none},
    {at::ftFw_SpecialNTurn_Anim, be::r3<ftFw_SpecialNTurn_Anim>, rk::none},
    {at::ftFw_SpecialNEnd_Anim, be::r3<M::ground_end_anim<at::ftFw_SpecialNEnd_Anim>>, rk::none},
    {at::ftFw_SpecialAirNStart_Anim, be::r3<M::start_anim<at::ftFw_SpecialAirNStart_Anim, false>>, rk::none},
    {at::ftFw_SpecialAirNChargeLoop_Anim,
     be::r3<M::charge_anim<at::ftFw_SpecialAirNChargeLoop_Anim, rc::kAirFull, false>>, rk::none},
    // The same code as the ground full charge's.
    {at::ftFw_SpecialAirNChargeFull_Anim,
     be::r3<M::charge_anim<at::ftFw_SpecialAirNChargeFull_Anim, rc::kAirFull, true>>, rk::none},
    {at::ftFw_SpecialAirNChargeRelease_Anim, be::r3<M::air_roll_anim<at::ftFw_SpecialAirNChargeRelease_Anim>>,
     rk::none},
    {at::ftFw_SpecialAirNStartTurn_Anim, be::r3<M::air_turn_anim<at::ftFw_SpecialAirNStartTurn_Anim>>, rk::none},
    {at::ftFw_SpecialAirNEnd_Anim, be::r3<M::air_end_anim<at::ftFw_SpecialAirNEnd_Anim>>, rk::none},
    {at::ftFw_SpecialNHit_Anim, be::r3<M::hit_anim<at::ftFw_SpecialNHit_Anim>>, rk::none},
    {at::ftFw_SpecialNStart_IASA, rt::empty_port, rk::none},
    // The charge states' inputs have one code.
    {at::ftFw_SpecialNLoop_IASA, be::r3<M::release_input<at::ftFw_SpecialNLoop_IASA, true>>, rk::none},
    {at::ftFw_SpecialNFull_IASA, be::r3<M::release_input<at::ftFw_SpecialNFull_IASA, true>>, rk::none},
    {at::ftFw_SpecialNRelease_IASA, be::r3<M::roll_turn_input<at::ftFw_SpecialNRelease_IASA>>, rk::none},
    {at::ftFw_SpecialNTurn_IASA, rt::empty_port, rk::none},
    {at::ftFw_SpecialNEnd_IASA, rt::empty_port, rk::none},
    {at::ftFw_SpecialAirNStart_IASA, rt::empty_port, rk::none},
    {at::ftFw_SpecialAirNChargeLoop_IASA, be::r3<M::release_input<at::ftFw_SpecialAirNChargeLoop_IASA, false>>,
     rk::none},
    {at::ftFw_SpecialAirNChargeFull_IASA, be::r3<M::release_input<at::ftFw_SpecialAirNChargeFull_IASA, false>>,
     rk::none},
    {at::ftFw_SpecialAirNChargeRelease_IASA, rt::empty_port, rk::none},
    {at::ftFw_SpecialAirNStartTurn_IASA, rt::empty_port, rk::none},
    {at::ftFw_SpecialAirNEnd_IASA, rt::empty_port, rk::none},
    {at::ftFw_SpecialNHit_IASA, rt::empty_port, rk::none},
    {at::ftFw_SpecialNStart_Phys, M::charge_phys, rk::none},
    {at::ftFw_SpecialNLoop_Phys, M::charge_phys, rk::none},
    {at::ftFw_SpecialNFull_Phys, M::charge_phys, rk::none},
    {at::ftFw_SpecialNRelease_Phys, be::r3<M::ground_roll_phys<at::ftFw_SpecialNRelease_Phys>>, rk::none},
    {at::ftFw_SpecialNTurn_Phys, be::r3<M::turn_phys<at::ftFw_SpecialNTurn_Phys>>, rk::none},
    {at::ftFw_SpecialNEnd_Phys, friction_stop::friction_stop_physics, rk::none},
    // The four air gravity callbacks have one code.
    {at::ftFw_SpecialAirNStart_Phys, be::r3<M::air_fall_phys<at::ftFw_SpecialAirNStart_Phys>>, rk::none},
    {at::ftFw_SpecialAirNChargeLoop_Phys, be::r3<M::air_fall_phys<at::ftFw_SpecialAirNChargeLoop_Phys>>, rk::none},
    {at::ftFw_SpecialAirNChargeFull_Phys, be::r3<M::air_fall_phys<at::ftFw_SpecialAirNChargeFull_Phys>>, rk::none},
    {at::ftFw_SpecialAirNChargeRelease_Phys, be::r3<M::air_roll_phys<at::ftFw_SpecialAirNChargeRelease_Phys>>,
     rk::none},
    {at::ftFw_SpecialAirNStartTurn_Phys, be::r3<ftFw_SpecialAirNStartTurn_Phys>, rk::none},
    {at::ftFw_SpecialAirNEnd_Phys, be::r3<M::air_fall_phys<at::ftFw_SpecialAirNEnd_Phys>>, rk::none},
    {at::ftFw_SpecialNHit_Phys, be::r3<M::hit_phys<at::ftFw_SpecialNHit_Phys>>, rk::none},
    {at::ftFw_SpecialNStart_Coll, be::r3<M::start_collision<at::ftFw_SpecialNStart_Coll, true>>, rk::none},
    {at::ftFw_SpecialNLoop_Coll, be::r3<ground_charge_coll<at::ftFw_SpecialNLoop_Coll, rc::kAirLoop>>, rk::none},
    {at::ftFw_SpecialNFull_Coll, be::r3<ground_charge_coll<at::ftFw_SpecialNFull_Coll, rc::kAirFull>>, rk::none},
    {at::ftFw_SpecialNRelease_Coll, be::r3<M::ground_roll_coll<at::ftFw_SpecialNRelease_Coll>>, rk::none},
    {at::ftFw_SpecialNTurn_Coll, be::r3<M::turn_coll<at::ftFw_SpecialNTurn_Coll>>, rk::none},
    {at::ftFw_SpecialNEnd_Coll, be::r3<M::ground_end_coll<at::ftFw_SpecialNEnd_Coll>>, rk::none},
    {at::ftFw_SpecialAirNStart_Coll, be::r3<M::start_collision<at::ftFw_SpecialAirNStart_Coll, false>>, rk::none},
    {at::ftFw_SpecialAirNChargeLoop_Coll, be::r3<air_charge_coll<at::ftFw_SpecialAirNChargeLoop_Coll, rc::kGroundLoop>>,
     rk::none},
    {at::ftFw_SpecialAirNChargeFull_Coll, be::r3<air_charge_coll<at::ftFw_SpecialAirNChargeFull_Coll, rc::kGroundFull>>,
     rk::none},
    {at::ftFw_SpecialAirNChargeRelease_Coll, be::r3<M::air_roll_coll<at::ftFw_SpecialAirNChargeRelease_Coll>>,
     rk::none},
    {at::ftFw_SpecialAirNStartTurn_Coll, be::r3<M::air_turn_coll<at::ftFw_SpecialAirNStartTurn_Coll>>, rk::none},
    {at::ftFw_SpecialAirNEnd_Coll, be::r3<M::air_end_coll<at::ftFw_SpecialAirNEnd_Coll>>, rk::none},
    {at::ftFw_SpecialNHit_Coll, be::r3<M::hit_coll<at::ftFw_SpecialNHit_Coll>>, rk::none},
    {at::ftFw_SpecialN_8014222C, be::r3<M::reversal_hook>, rk::none},
};
// The check runs at compile time, so a new callback has to be inserted by its address, even when
// that separates it from related rows.
static_assert(game::ascending(kPorts));

}  // namespace

// Each unit defines a function of this name, and the unit's own namespace is what keeps them apart
// at link time. The table and the wrappers stay private to the unit.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftFennow_ftfennowspecialn
