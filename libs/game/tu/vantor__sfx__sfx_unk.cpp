// The crowd sound's set-up at match start: its per-frame process and the
// reset of its state record.
#include "game/port.h"
#include "game/records/crowd_sound.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"

namespace korv::game::tu::u_vantor_sfx_sfx_unk {
namespace {

namespace at {
constexpr u32 sfx_setupCrowdSFX = 0x80321900;
constexpr u32 sfx_initCrowdSFX = 0x80321950;
constexpr u32 fn_803219AC = 0x803219AC;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
}  // namespace at

namespace cs = crowd_sound;

constexpr u32 kClass = 22, kLink = 23, kPriority = 0, kProcPriority = 19;

void sfx_setupCrowdSFX(Cpu& cpu) {
  constexpr u32 self = at::sfx_setupCrowdSFX;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {kClass, kLink, kPriority});
  // The process is handed over as a guest address, not a C++ function, so fn_803219AC has to be
  // registered as a port under that same address.
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_803219AC, kProcPriority});
  // Must be set before the reset below, which gets its record from this pointer, and before the
  // process first runs, since fn_803219AC reaches its state through it.
  rt::write32(cpu, cs::crowdsfx_ptr, cs::crowdsfx);
  call_from<self, at::sfx_initCrowdSFX>(cpu, {rt::read32(cpu, cs::crowdsfx_ptr)});
}

// No chant running, the cooldown elapsed and both channels empty.
void sfx_initCrowdSFX(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  // The configuration pointer must already be valid, because two of the starting values are copied
  // from it.
  const u32 cfg = rt::read32(cpu, cs::gCrowdConfig);
  rt::write32(cpu, c + cs::last_hit_spawn, 0);
  rt::write32(cpu, c + cs::frames_since_hit, cs::kFramesSinceHitStart);
  rt::write32(cpu, c + cs::last_hit_strength, 0);
  rt::write32(cpu, c + cs::chant_spawn, 0);
  // Starting at the full value lets the first strong hit begin a chant; a 0 would make un_80321EBC
  // refuse until the cooldown had counted up.
  rt::write32(cpu, c + cs::cooldown, rt::read32(cpu, cfg + cs::config::chant_cooldown));
  rt::write32(cpu, c + cs::chant_sound, cs::kNoChant);
  // A count equal to chant_repeats means idle. With 0 here, un_80321A00 would take a chant to be
  // in progress and try to play its next repetition.
  rt::write32(cpu, c + cs::chant_count, rt::read32(cpu, cfg + cs::config::chant_repeats));
  rt::write32(cpu, c + cs::chant_stop, 0);
  rt::write32(cpu, c + cs::stop_cheer, 0);
  rt::write32(cpu, c + cs::low_count, 0);
  rt::write32(cpu, c + cs::chant_handle, cs::kNoHandle);
  rt::write32(cpu, c + cs::reaction_handle, cs::kNoHandle);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::sfx_setupCrowdSFX, sfx_setupCrowdSFX, kNone},
    {at::sfx_initCrowdSFX, sfx_initCrowdSFX, kNone},
};
// Rows must stay in ascending order, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_sfx_sfx_unk
