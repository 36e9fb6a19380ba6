// The first boss kind's entrance (state 343): the boss at its home point,
// its entrance sound, and a per-frame camera script that moves the match
// camera through its phases while the entrance animation plays.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_entrance_camera.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_call.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumentry {
namespace {

namespace at {
// These are guest addresses, not host pointers: the code calls through them, stores them as
// callbacks, or uses them as keys of the port table below.
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 ftVt_MS_343_801510B0 = 0x801510B0;
constexpr u32 ftVt_Entry_Anim = 0x80151168;
constexpr u32 ftVt_Entry_IASA = 0x801511B0;
constexpr u32 ftVt_Entry_Phys = 0x801511F4;
constexpr u32 ftVt_Entry_Coll = 0x801511F8;
constexpr u32 ftVt_MS_343_801511FC = 0x801511FC;
constexpr u32 ftVt_MS_343_80151428 = 0x80151428;
constexpr u32 ftVt_MS_389_80151018 = 0x80151018;
constexpr u32 ftBossLib_8015C09C = 0x8015C09C;
}  // namespace at

constexpr u32 kEntranceState = 343;
constexpr u32 kEntranceSound = 320001;

// Enters the entrance state with the object in r3. The state change comes first because it clears
// the per-state callback slot, so the camera callback has to be stored after it.
void ftVt_MS_343_801510B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, kEntranceState);
  // The home point is two adjacent floats, x at +0 and y at +4. Depth has no attribute and is set
  // to 0.0.
  store_f32(cpu, fp + fighter::cur_pos, f32_at(cpu, attributes + vastrum_attributes::home_point));
  store_f32(cpu, fp + fighter::cur_pos + 4, f32_at(cpu, attributes + vastrum_attributes::home_point + 4));
  store_f32(cpu, fp + fighter::cur_pos + 8, 0.0);
  // The slot takes a guest address, so it must stay equal to the key under which kPorts registers
  // the camera script.
  set_word(cpu, fp + fighter::cb_coll_pos, at::ftVt_MS_343_801511FC);
  set_word(cpu, fp + boss_fighter::state_var0, 0);
  call_from<kBody, at::ft_800881D8>(cpu, {fp, kEntranceSound, 127, 64});
  call_with_floats(cpu, at::ftBossLib_8015C09C, {gobj}, {-1.0});
}

// Does nothing until the entrance animation is over. It then stores 341 before the call, so the
// called function already finds the new word in place.
void ftVt_Entry_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  set_word(cpu, gobj_user_data(cpu, gobj) + boss_fighter::state_word, 341);
  call_from<kBody, at::ftVt_MS_389_80151018>(cpu, {gobj});
}

// The camera values of the script, in the executable's read-only small
// data below r2.
constexpr u32 value_at(u32 below_r2) { return kSda2Base - below_r2; }

// The braces hold addresses of floats, not their values. A larger argument means a lower address:
// 0x5B34 down to 0x5B0C are eleven neighbouring words 4 bytes apart, while 0x5B40 lies 12 bytes
// before the first of them. The address after the braces is the tracking-point query that the
// defeat code registers.
constexpr boss_entrance_camera::Script kCameraScript{
    at::ftVt_MS_343_801511FC,
    {value_at(0x5B40), value_at(0x5B34), value_at(0x5B30), value_at(0x5B2C), value_at(0x5B28), value_at(0x5B24),
     value_at(0x5B20), value_at(0x5B1C), value_at(0x5B18), value_at(0x5B14), value_at(0x5B10), value_at(0x5B0C)},
    at::ftVt_MS_343_80151428,
    0,
    {}};

// A port takes only the Cpu, so this wrapper binds the shared camera runner to this boss's script.
void ftVt_MS_343_801511FC(Cpu& cpu) { boss_entrance_camera::run_camera_script(cpu, kCameraScript); }

constexpr game::Port kPorts[] = {
    {at::ftVt_MS_343_801510B0, ftVt_MS_343_801510B0, rt::return_kind::none},
    {at::ftVt_Entry_Anim, ftVt_Entry_Anim, rt::return_kind::none},
    {at::ftVt_Entry_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Entry_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftVt_Entry_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_343_801511FC, ftVt_MS_343_801511FC, rt::return_kind::none},
};
// The build fails if a row is out of address order, so a new port goes in by its address, not by
// its role.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumentry
