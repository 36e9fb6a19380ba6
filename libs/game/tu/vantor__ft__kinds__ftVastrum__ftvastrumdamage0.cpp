// The first boss kind's defeat: the entry that stops its items, sounds and
// hold and launches it (state 344), the defeat animation callback that plays
// the script's event sounds, loops the animation (state 345) and ends in the
// KO, and the query of the point the entrance camera follows.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_defeat.h"
#include "game/shared/boss_tracking_point.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumdamage0 {
namespace {

namespace at {
constexpr u32 ftVt_MS_343_80151428 = 0x80151428;
constexpr u32 ftVt_MS_343_80151484 = 0x80151484;
constexpr u32 ftVt_Damage_Anim = 0x801515B8;
constexpr u32 ftVt_MS_345_Anim = 0x801516B4;
constexpr u32 ftVt_CaptureWaitVastrum_80155D1C = 0x80155D1C;
}  // namespace at

constexpr u32 kVastrumKind = 27;

struct VastrumDefeat {
  static constexpr u32 items = boss_fighter::vastrum_items;
  static constexpr u32 sounds = boss_fighter::vastrum_sounds;
  static constexpr u32 release_held = at::ftVt_CaptureWaitVastrum_80155D1C;
  static constexpr u32 velocity_y = vastrum_attributes::defeat_velocity_y;
  static constexpr u32 velocity_z = vastrum_attributes::defeat_velocity_z;
  static constexpr u32 frames = vastrum_attributes::defeat_frames;
  static constexpr u32 first_events = vastrum_attributes::defeat_first_events;
  static constexpr u32 second_events_limit = vastrum_attributes::defeat_second_events;
  static constexpr u32 events = boss_fighter::vastrum_defeat_events;
  static constexpr u32 second_events = boss_fighter::vastrum_defeat_second_events;
  static constexpr u32 first_state = 344;
  static constexpr u32 loop_state = 345;
  static constexpr u32 voice = 320024;
};

constexpr game::Port kPorts[] = {
    {at::ftVt_MS_343_80151428, boss_states::tracking_point<kVastrumKind>, rt::return_kind::r3},
    {at::ftVt_MS_343_80151484, boss_defeat::enter_defeat<VastrumDefeat>, rt::return_kind::none},
    {at::ftVt_Damage_Anim, boss_defeat::defeat_animation<VastrumDefeat>, rt::return_kind::none},
    {at::ftVt_MS_345_Anim, boss_defeat::defeat_animation<VastrumDefeat>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumdamage0
