// Teetering at a floor edge: the check that the ground collision runs when
// the floor ends, the teeter and its looping wait with the kind's sound, and
// the way back to the standing wait once the fighter is clear of the edge.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Ottotto {
namespace {

namespace at {
constexpr u32 ftCo_8009A3C8 = 0x8009A3C8;
constexpr u32 ftCo_8009A410 = 0x8009A410;
constexpr u32 ftCo_Ottotto_Anim = 0x8009A468;
constexpr u32 ftCo_Ottotto_IASA = 0x8009A4A4;
constexpr u32 ftCo_Ottotto_Phys = 0x8009A5F4;
constexpr u32 ftCo_Ottotto_Coll = 0x8009A5F8;
constexpr u32 ftCo_8009A6B8 = 0x8009A6B8;
constexpr u32 ftCo_OttottoWait_Anim = 0x8009A728;
constexpr u32 ftCo_OttottoWait_IASA = 0x8009A72C;
constexpr u32 ftCo_OttottoWait_Phys = 0x8009A74C;
constexpr u32 ftCo_OttottoWait_Coll = 0x8009A750;

constexpr u32 mpFloorGetRight = 0x80053FF4;
constexpr u32 mpFloorGetLeft = 0x80054158;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80088328 = 0x80088328;
constexpr u32 ft_80088770 = 0x80088770;
constexpr u32 ft_800887CC = 0x800887CC;
constexpr u32 ftCo_Walk_CheckInput_Ottotto = 0x800C94B4;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// The collision record is embedded in the fighter, so its field offsets are added to coll_data and
// no pointer is followed.
constexpr u32 edge_flags = f::coll_data + coll_data::env_flags;
constexpr u32 kAtEdge = 0x00800000;
// While this bit is set on the fighter, the edge check refuses the teeter even at an edge.
constexpr FlagBit kNoTeeter{0x2228, 0x20};
constexpr u32 floor_line = f::coll_data + coll_data::floor;
constexpr u32 kTeeterState = 245;
constexpr u32 kTeeterWaitState = 246;
constexpr u32 kind_sounds = 0x4C;   // of the kind data: the record of its sounds
constexpr u32 teeter_sound = 0x18;  // of that record
constexpr u32 kSoundVolume = 127, kSoundPan = 64;
// ftCommonData: the two terms of the distance that ends a teeter.
constexpr u32 edge_clearance_a = 0x478;
constexpr u32 edge_clearance_b = 0x47C;

// Answers in r3: 1 when the teeter was entered, 0 when the fighter is not at an edge or the teeter
// is barred, which leaves the choice of another state to the caller.
void ftCo_8009A3C8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if ((rt::read32(cpu, fp + edge_flags) & kAtEdge) == 0 || flag(cpu, fp, kNoTeeter)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<at::ftCo_8009A3C8, at::ftCo_8009A410>(cpu, {gobj});
  // Written after the entry, which returns nothing and may have changed r3.
  cpu.regs.gpr[3] = 1;
}

// Enters the teeter and stops the fighter completely.
void ftCo_8009A410(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009A410;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kTeeterState, 0);
  // All three velocity components and the ground speed are cleared. The Phys callbacks of both
  // teeter states are empty, so nothing there would slow down a speed left over from the run to
  // the edge.
  store_f32(cpu, fp + f::self_vel + 8, 0.0);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  store_f32(cpu, fp + f::self_vel, 0.0);
  store_f32(cpu, fp + f::ground_vel, 0.0);
}

// Runs when the teeter's animation has ended. The wait's own Anim callback is empty, so the state
// lasts until an input or the collision callback leaves it.
void ftCo_8009A6B8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009A6B8;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kTeeterWaitState, 0);
  call_from<self, at::ft_80088770>(cpu, {fp});
  call_from<self, at::ft_800887CC>(cpu, {fp});
  // Two pointers are followed: the kind data leads to the record of sounds, and that record holds
  // the teeter sound, so each kind can have its own.
  const u32 sounds = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kind_sounds);
  call_from<self, at::ft_80088328>(cpu, {fp, rt::read32(cpu, sounds + teeter_sound), kSoundVolume, kSoundPan});
}

// Back to the standing wait once the fighter is clear of the edge it faces;
// the fall when the floor is gone. SignTest: the absolute distance by a test
// of its sign rather than fabs.
template <u32 Self, u32 Frame, u32 EndPoint, bool SignTest>
void leave_edge_when_clear(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  // EndPoint is an offset into this function's own frame, so Frame and EndPoint must be changed
  // together: 0x10 lies within 40 bytes and 0x20 within 56.
  const u32 end = r.gpr[1] + EndPoint;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The floor test has to come first. A zero result means there is no floor, and then the line
  // number read below would have no use.
  if (call_from<Self, at::ft_800827A0>(cpu, {gobj}) == 0) {
    call_from<Self, c::ftCo_Fall_Enter>(cpu, {gobj});
    return;
  }
  const u32 line = rt::read32(cpu, fp + floor_line);
  // A positive facing looks at the right end of the floor line; a negative one, and also zero,
  // looks at the left end.
  if (fcmp_greater(r, f32_at(cpu, fp + f::facing_dir), 0.0))
    call_from<Self, at::mpFloorGetRight>(cpu, {line, end});
  else
    call_from<Self, at::mpFloorGetLeft>(cpu, {line, end});
  // The first component alone is compared, so height plays no part. A fighter at 10 with the edge
  // at 14 gives -4, a distance of 4.
  const f64 d = ppc::fsubs(f32_at(cpu, fp + f::cur_pos), f32_at(cpu, end));
  f64 distance = ppc::fabs(d);
  // Both forms give the same distance for ordinary values; the template flag selects the one that
  // matches the callback.
  if constexpr (SignTest) distance = fcmp_less(r, d, 0.0) ? ppc::fneg(d) : d;
  const f64 clearance = ppc::fadds(ft_common_f32(cpu, edge_clearance_a), ft_common_f32(cpu, edge_clearance_b));
  // The comparison is strict. With terms of 3 and 2 the clearance is 5: a distance of 5 keeps the
  // teeter and 6 ends it.
  if (fcmp_less(r, clearance, distance)) call_from<Self, c::ft_8008A2BC>(cpu, {gobj});
}

// The wait forwards its IASA to the teeter's, so a check added to that chain works in both states.
// The order of the chain is the order in which inputs are tried, from the special attack down to
// the walk.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009A3C8, ftCo_8009A3C8, rt::return_kind::r3},
    {at::ftCo_8009A410, ftCo_8009A410, rt::return_kind::none},
    {at::ftCo_Ottotto_Anim, sc::on_animation_end<at::ftCo_Ottotto_Anim, at::ftCo_8009A6B8>, rt::return_kind::none},
    {at::ftCo_Ottotto_IASA,
     sc::check_chain<at::ftCo_Ottotto_IASA, c::ftCo_SpecialS_CheckInput, c::ftCo_Attack100_CheckInput, c::ftCo_800D6824,
                     c::ftCo_800D68C0, c::ftCo_Catch_CheckInput, c::ftCo_AttackS4_CheckInput,
                     c::ftCo_AttackHi4_CheckInput, c::ftCo_AttackLw4_CheckInput, c::ftCo_AttackS3_CheckInput,
                     c::ftCo_AttackHi3_CheckInput, c::ftCo_AttackLw3_CheckInput, c::ftCo_Attack1_CheckInput,
                     c::ftCo_80091A4C, c::ftCo_800DE9D8, c::ftCo_Jump_CheckInput, c::ftCo_Dash_CheckInput,
                     c::ftCo_800D5FB0, c::ftCo_Turn_CheckInput, at::ftCo_Walk_CheckInput_Ottotto>,
     rt::return_kind::none},
    {at::ftCo_Ottotto_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_Ottotto_Coll, leave_edge_when_clear<at::ftCo_Ottotto_Coll, 40, 0x10, false>, rt::return_kind::none},
    {at::ftCo_8009A6B8, ftCo_8009A6B8, rt::return_kind::none},
    {at::ftCo_OttottoWait_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_OttottoWait_IASA, sc::forward<at::ftCo_OttottoWait_IASA, at::ftCo_Ottotto_IASA>, rt::return_kind::none},
    {at::ftCo_OttottoWait_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_OttottoWait_Coll, leave_edge_when_clear<at::ftCo_OttottoWait_Coll, 56, 0x20, true>,
     rt::return_kind::none},
};
// Sorted order is by address, so the wait's callbacks follow ftCo_8009A6B8.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Ottotto
