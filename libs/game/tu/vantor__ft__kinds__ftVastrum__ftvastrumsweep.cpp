// The first boss kind's sweep: a wind-up, then strokes toward a point a
// fixed step left of where each stroke starts, until the boss has passed the
// left end of the stage floor; and the drift of its defeat state.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_motion.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_call.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumsweep {
namespace {

namespace at {
// Runs the sweep as a loop of strokes that re-enter one state. The wind-up, state 346, ends by
// calling the stroke entry, which stores a target and starts state 347. Physics then approaches
// that target, and at each animation end the loop either aims a new stroke or leaves for state
// 348. Target point and target distance live in the boss's fighter record, which is how the aiming
// code and the physics share them. The defeat state's callbacks share the table but take no part
// in the loop.
constexpr u32 mpFloorGetLeft = 0x80054158;
constexpr u32 ftVt_Damage_IASA = 0x801517B0;
constexpr u32 ftVt_Damage_Phys = 0x801517F4;
constexpr u32 ftVt_Damage_Coll = 0x80151824;
constexpr u32 ftVt_MS_344_80151828 = 0x80151828;
constexpr u32 ftVt_WaitSweep_Anim = 0x80151874;
constexpr u32 ftVt_WaitSweep_IASA = 0x801518B0;
constexpr u32 ftVt_WaitSweep_Phys = 0x801518F4;
constexpr u32 ftVt_WaitSweep_Coll = 0x80151914;
constexpr u32 ftVt_MS_346_80151918 = 0x80151918;
constexpr u32 ftVt_SweepLoop_Anim = 0x8015198C;
constexpr u32 ftVt_SweepLoop_IASA = 0x80151A44;
constexpr u32 ftVt_SweepLoop_Phys = 0x80151A88;
constexpr u32 ftVt_SweepLoop_Coll = 0x80151AC4;
constexpr u32 ftVt_MS_347_80151AC8 = 0x80151AC8;
constexpr u32 ftBossLib_8015BE40 = 0x8015BE40;
}  // namespace at

// Entered from the wind-up and again by each further stroke, so both paths must set a target
// first.
constexpr u32 kSweepStrokeState = 347;

// Adds a constant acceleration per call to the second and third velocity components; the first is
// left alone. With a height velocity of 1.0 and a defeat_gravity_y of -0.25, successive calls give
// 0.75, 0.5 and so on.
void ftVt_Damage_Phys(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  const u32 vel = fp + fighter::self_vel;
  // fadds keeps the sum in single precision, as the PowerPC instruction of that name does.
  store_f32(cpu, vel + 4,
            ppc::fadds(f32_at(cpu, vel + 4), f32_at(cpu, attributes + vastrum_attributes::defeat_gravity_y)));
  store_f32(cpu, vel + 8,
            ppc::fadds(f32_at(cpu, vel + 8), f32_at(cpu, attributes + vastrum_attributes::defeat_gravity_z)));
}

// Each stroke aims one step left of where it starts, at the sweep's height.
void set_stroke_target(Cpu& cpu, u32 fp, u32 attributes) {
  // Step and height are passed as addresses inside the attribute record, not as loaded values.
  boss_motion::target_step_left(cpu, fp, attributes + vastrum_attributes::sweep_step,
                                attributes + vastrum_attributes::sweep_height);
}

// First stroke of a sweep, called when the wind-up animation ends. It makes no floor check, so a
// sweep has at least one stroke.
void ftVt_MS_346_80151918(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  set_stroke_target(cpu, fp, boss_states::boss_attributes(cpu, fp));
  boss_states::enter_and_prime(cpu, gobj, kSweepStrokeState);
}

// Does nothing until the stroke's animation ends, then decides between another stroke and the end
// of the sweep. The floor is therefore tested only between strokes, and the boss may already be
// well past the edge when the sweep stops.
void ftVt_SweepLoop_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Stack slot for the floor query's result, 20 bytes into the 40-byte frame opened above. It has
  // to be computed after frame_enter, so that r1 belongs to this frame.
  const u32 floor_end = cpu.regs.gpr[1] + 0x14;
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  call_from<kBody, at::mpFloorGetLeft>(cpu, {0, floor_end});
  // Compares the horizontal position with the left end just written to the slot. The test is
  // strict: with the edge at -80, a boss at -80 sweeps once more, while one at -81 stops.
  if (fcmp_less(cpu.regs, f32_at(cpu, fp + fighter::cur_pos), f32_at(cpu, floor_end))) {
    call_from<kBody, at::ftVt_MS_347_80151AC8>(cpu, {gobj});
    return;
  }
  // Aims from the position reached now, so strokes follow on from each other instead of from the
  // sweep's start.
  set_stroke_target(cpu, fp, attributes);
  boss_states::enter_and_prime(cpu, gobj, kSweepStrokeState);
}

// Hands the shared approach routine the addresses of the stored target and distance, with the snap
// radius and approach factor as float arguments in that order.
void ftVt_SweepLoop_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  call_with_floats(cpu, at::ftBossLib_8015BE40,
                   {gobj, fp + boss_fighter::target_point, fp + boss_fighter::target_distance},
                   {f32_at(cpu, attributes + vastrum_attributes::snap_radius),
                    f32_at(cpu, attributes + vastrum_attributes::approach_factor)});
}

constexpr game::Port kPorts[] = {
    {at::ftVt_Damage_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Damage_Phys, ftVt_Damage_Phys, rt::return_kind::none},
    {at::ftVt_Damage_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_344_80151828, boss_states::enter_state<346>, rt::return_kind::none},
    {at::ftVt_WaitSweep_Anim, state_callbacks::on_animation_end<kBody, at::ftVt_MS_346_80151918>,
     rt::return_kind::none},
    {at::ftVt_WaitSweep_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_WaitSweep_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_WaitSweep_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_346_80151918, ftVt_MS_346_80151918, rt::return_kind::none},
    {at::ftVt_SweepLoop_Anim, ftVt_SweepLoop_Anim, rt::return_kind::none},
    {at::ftVt_SweepLoop_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_SweepLoop_Phys, ftVt_SweepLoop_Phys, rt::return_kind::none},
    {at::ftVt_SweepLoop_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_347_80151AC8, boss_states::enter_state<348>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumsweep
