// The blaster's laser: its spawn in either of two states, the straight-beam
// flight, the stage test that keeps the position but ends the life, and the
// reflection that turns the model to the reflector's facing.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/angle_wrap.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/straight_beam.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itquentilaser {
namespace {

namespace at {
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026E9A4 = 0x8026E9A4;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_8029C4D4 = 0x8029C4D4;
constexpr u32 it_8029C504 = 0x8029C504;
constexpr u32 it_8029C6A4 = 0x8029C6A4;
constexpr u32 it_8029C6CC = 0x8029C6CC;
constexpr u32 itQuentilaser_UnkMotion1_Anim = 0x8029C6F4;
constexpr u32 itQuentilaser_UnkMotion1_Phys = 0x8029C9CC;
constexpr u32 itQuentilaser_UnkMotion1_Coll = 0x8029C9EC;
constexpr u32 itQuentiLaser_Logic94_Clanked = 0x8029CA78;
constexpr u32 itQuentiLaser_Logic94_Reflected = 0x8029CA80;
constexpr u32 itQuentiLaser_Logic94_Absorbed = 0x8029CC4C;
constexpr u32 itQuentiLaser_Logic94_ShieldBounced = 0x8029CC54;
constexpr u32 itQuentiLaser_Logic94_HitShield = 0x8029CCF0;
constexpr u32 itQuentiLaser_Logic94_EvtUnk = 0x8029CCF8;
}  // namespace at

namespace beam = straight_beam;

// The laser's attribute block (kind data +4).
namespace attr {
constexpr u32 lifetime = 0x0;    // f32
// An offset, not a length: it is handed on in kLaser for the shared beam code to use.
constexpr u32 max_length = 0x4;  // f32
}  // namespace attr

constexpr beam::BeamKind kLaser{{0x804D5360, 0x804D5368, 0x803F67F0}, 11.25, attr::max_length};

// Offsets from r1 once the frame is entered. The angle slot is a single f32 below the descriptor,
// which has the rest of the 0x90 bytes from 0x24 up.
constexpr u32 kSpawnFrame = 0x90, kAngleSlot = 0x8, kDesc = 0x24;
constexpr u32 kCollFrame = 0x30, kSavedPos = 0x18;
constexpr u32 kReflectFrame = 0x28;

// Right for angles in the quarters either side of +X.
f64 facing_of(Cpu& cpu, f64 angle) {
  // Expects an angle already wrapped to between 0 and 2 pi. pi/4 gives 1.0 here, 7 pi/4 gives 1.0
  // by the second test, and pi gives -1.0. Both comparisons are strict, so exactly pi/2 or 3 pi/2
  // gives -1.0.
  if (fcmp_less(cpu.regs, angle, ppc::fdiv(beam::kPi, 2.0))) return 1.0;
  return fcmp_greater(cpu.regs, angle, ppc::fdiv(ppc::fmul(beam::kPi, 3.0), 2.0)) ? 1.0 : -1.0;
}

void it_8029C4D4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Tests the path from the previous position to the present one and leaves the answer in r3 for
  // the caller.
  call_from<kBody, at::it_8026E9A4>(cpu, {gobj, ip + beam::var::prev_pos, ip + item::pos, 0});
}

void it_8029C504(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 owner = cpu.regs.gpr[3], start = cpu.regs.gpr[4], state = cpu.regs.gpr[5], kind = cpu.regs.gpr[6];
  // Taken from f2 at once, since it is not stored until after several calls that may use the float
  // registers.
  const f64 speed = cpu.regs.fpr[2].ps0;
  const u32 slot = cpu.regs.gpr[1] + kAngleSlot, desc = cpu.regs.gpr[1] + kDesc;
  // The wrapping helper works on guest memory, so the angle is put in the frame and read back from
  // there, for the facing and for the laser's record.
  store_f32(cpu, slot, cpu.regs.fpr[1].ps0);
  wrap_angle_slot_positive(cpu, slot);
  projectile_spawn::fill_head(cpu, desc, kind, start, projectile_spawn::StartZ::zeroed, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing_of(cpu, f32_at(cpu, slot)), owner);
  // No item was created, so there is no record to fill in.
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, 2});
  // The life is set after the state change, from the kind's attribute block.
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::lifetime)});
  store_f32(cpu, ip + beam::var::length, 0.0);
  // This is the wrapped angle, not the one that came in f1.
  store_f32(cpu, ip + beam::var::angle, f32_at(cpu, slot));
  store_f32(cpu, ip + beam::var::speed, speed);
  // The previous position starts as the spawn point, so the first stage test has a valid start for
  // its path.
  rt::guest_memmove(cpu, ip + beam::var::prev_pos, desc + item_spawn_desc::x14, 12);
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
}

// The two entries: the item kind moves to r6, the state takes r5.
template <u32 State>
void spawn_in_state(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // r5 must be moved before it is overwritten, or the kind is lost: kind K in r5 with State 1
  // leaves r6 = K and r5 = 1. The other arguments, f1 and f2 included, pass through untouched.
  cpu.regs.gpr[6] = cpu.regs.gpr[5];
  cpu.regs.gpr[5] = State;
  call_from<kBody, at::it_8029C504>(cpu);
}

void itQuentilaser_UnkMotion1_Anim(Cpu& cpu) { beam::animate(cpu, kLaser); }

// A stage hit leaves one frame of life; the laser keeps the position it had
// before the test moved it to the hit point.
void itQuentilaser_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCollFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 saved = cpu.regs.gpr[1] + kSavedPos;
  // Saved before the test because the test writes to the position it is given.
  rt::guest_memmove(cpu, saved, ip + item::pos, 12);
  if (call_from<kBody, at::it_8026E9A4>(cpu, {gobj, ip + beam::var::prev_pos, ip + item::pos, 0}) != 0) {
    // The hit is not reported through r3, which is 0 either way; the laser ends by its life
    // running out.
    call_with_floats(cpu, at::it_80275158, {gobj}, {1.0});
    rt::guest_memmove(cpu, ip + item::pos, saved, 12);
  }
  cpu.regs.gpr[3] = 0;
}

void itQuentiLaser_Logic94_Reflected(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kReflectFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  const f64 side = f32_at(cpu, ip + item::reflect_side);
  // If the laser already faces the reflector's side, the model needs no turn and only the common
  // end of the reflection runs.
  if (!fcmp_equal(cpu.regs, f32_at(cpu, ip + item::facing), side)) {
    store_f32(cpu, ip + item::facing, side);
    // A quarter turn signed by the facing just stored: 1.0 gives pi/2, about 1.571, and -1.0 gives
    // about -1.571, rounded to single precision.
    const f64 turn = ppc::frsp(ppc::fmul(ppc::fdiv(beam::kPi, 2.0), f32_at(cpu, ip + item::facing)));
    jobj_set_rotation_y<kBody, 0, 0>(cpu, kLaser.texts, joint, turn);
  }
  // Runs for both outcomes above, after the facing and the model's rotation are settled.
  beam::end_reflection(cpu, kLaser, ip, joint);
}

namespace rk = rt::return_kind;

// Clanked, absorbed and shield-hit share a port that returns 1, while the physics step and the
// shield bounce go straight to the shared beam code.
constexpr Port kPorts[] = {
    {at::it_8029C4D4, it_8029C4D4, rk::r3},
    {at::it_8029C504, it_8029C504, rk::none},
    {at::it_8029C6A4, spawn_in_state<0>, rk::none},
    {at::it_8029C6CC, spawn_in_state<1>, rk::none},
    {at::itQuentilaser_UnkMotion1_Anim, itQuentilaser_UnkMotion1_Anim, rk::r3},
    {at::itQuentilaser_UnkMotion1_Phys, beam::record_position, rk::none},
    {at::itQuentilaser_UnkMotion1_Coll, itQuentilaser_UnkMotion1_Coll, rk::r3},
    {at::itQuentiLaser_Logic94_Clanked, rt::return_one_port, rk::r3},
    {at::itQuentiLaser_Logic94_Reflected, itQuentiLaser_Logic94_Reflected, rk::r3},
    {at::itQuentiLaser_Logic94_Absorbed, rt::return_one_port, rk::r3},
    {at::itQuentiLaser_Logic94_ShieldBounced, beam::shield_bounced, rk::r3},
    {at::itQuentiLaser_Logic94_HitShield, rt::return_one_port, rk::r3},
    {at::itQuentiLaser_Logic94_EvtUnk, item_shared::evt_unk, rk::none},
};
// Rows must stay in ascending address order, or the build fails here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquentilaser
