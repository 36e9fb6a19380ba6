// Application transforms of the particle system: pooled scale, rotation and
// translation records shared by a generator and its particles, counted by
// their holders and destroyed when the last one lets go.
#include "game/port.h"
#include "game/records/particle.h"
#include "game/records/particle_generator.h"
#include "game/shared/guest_calls.h"
#include "game/shared/live_count.h"

namespace korv::game::tu::u_tulcore_baselib_psappsrt {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 psInitAppSRT = 0x803A4138;
constexpr u32 psAddGeneratorAppSRT = 0x803A4178;
constexpr u32 psAddParticleAppSRT_begin = 0x803A425C;
constexpr u32 psAddGeneratorAppSRT_begin = 0x803A4294;
constexpr u32 psAttachParticleAppSRT = 0x803A42CC;
constexpr u32 psAttachGeneratorAppSRT = 0x803A4308;
constexpr u32 psRemoveParticleAppSRT = 0x803A4344;
constexpr u32 psRemoveGeneratorSRT = 0x803A43E8;
constexpr u32 TUL_PSAppSrt_804D10B0 = 0x804D10B0;
constexpr u32 tul_804D78D8 = 0x804D78D8;
constexpr u32 tul_804D78DE = 0x804D78DE;
constexpr u32 TUL_PSAppSrt_804D7958 = 0x804D7958;
}  // namespace at

// The read-only singles a new record's translation and rotation, and its
// scale, start from.
constexpr u32 kZeroSingle = 0x804DEA68;
constexpr u32 kOneSingle = 0x804DEA6C;

constexpr u32 kNoRecord = 0xFFFFFFFF;

void psInitAppSRT(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 size = cpu.regs.gpr[4];
  rt::write16(cpu, at::tul_804D78DE, 0);
  rt::write16(cpu, at::tul_804D78D8, 0);
  rt::write16(cpu, at::TUL_PSAppSrt_804D7958, u16(size));
  call_args<at::psInitAppSRT, at::TUL_ObjAllocInit>(cpu, at::TUL_PSAppSrt_804D10B0, size, 4);
  cpu.regs.gpr[3] = 0;
}

void psAddGeneratorAppSRT(Cpu& cpu) {
  constexpr u32 F = at::psAddGeneratorAppSRT;
  namespace srt = particle_app_srt;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 kind = cpu.regs.gpr[3];
  const u32 family = cpu.regs.gpr[4];
  const u32 r = call_args<F, at::TUL_ObjAlloc>(cpu, at::TUL_PSAppSrt_804D10B0);
  if (r == 0) return;  // r3 = 0
  call_args<F, at::memset>(cpu, r, 0, rt::read16(cpu, at::TUL_PSAppSrt_804D7958));
  rt::write32(cpu, r + 0x00, 0);
  rt::write16(cpu, r + srt::share_count, 1);
  rt::write8(cpu, r + srt::key, 0);
  rt::write8(cpu, r + srt::flag, u8(kind));
  const u32 zero = rt::read32(cpu, kZeroSingle);
  for (const u32 field : {srt::translate, srt::rotate})
    for (u32 i = 3; i-- > 0;) rt::write32(cpu, r + field + 4 * i, zero);
  const u32 one = rt::read32(cpu, kOneSingle);
  for (u32 i = 3; i-- > 0;) rt::write32(cpu, r + srt::scale + 4 * i, one);
  rt::write32(cpu, r + srt::destroy_callback, 0);
  rt::write8(cpu, r + srt::camera_facing, 0);
  rt::write32(cpu, r + srt::generator, 0);
  rt::write16(cpu, r + srt::family_id, u16(family));
  count_up_with_peak(cpu, at::tul_804D78DE, at::tul_804D78D8);
  cpu.regs.gpr[3] = r;
}

// A new record for the holder whose family number is at `family` and whose
// record word is at `slot`, stored there even when none was made.
template <u32 F>
void add_for_holder(Cpu& cpu, u32 family, u32 slot) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 r = call_args<F, at::psAddGeneratorAppSRT>(cpu, cpu.regs.gpr[4], rt::read16(cpu, family));
  rt::write32(cpu, slot, r);
  cpu.regs.gpr[3] = r;
}

void psAddParticleAppSRT_begin(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[3];
  add_for_holder<at::psAddParticleAppSRT_begin>(cpu, p + particle::family_id, p + particle::app_srt);
}

void psAddGeneratorAppSRT_begin(Cpu& cpu) {
  const u32 g = cpu.regs.gpr[3];
  add_for_holder<at::psAddGeneratorAppSRT_begin>(cpu, g + particle_generator::srt_key, g + particle_generator::app_srt);
}

// Attaches the record in r4 to the holder in r3 whose record word is at
// `offset`, unless either is 0 or the holder has one already.
void attach_to_holder(Cpu& cpu, u32 offset) {
  rt::Regs& r = cpu.regs;
  const u32 holder = r.gpr[3];
  const u32 record = r.gpr[4];
  if (holder == 0 || record == 0 || rt::read32(cpu, holder + offset) != 0) {
    r.gpr[3] = kNoRecord;
    return;
  }
  rt::write32(cpu, holder + offset, record);
  const u32 count = record + particle_app_srt::share_count;
  rt::write16(cpu, count, u16(rt::read16(cpu, count) + 1));
  r.gpr[3] = rt::read16(cpu, count);
}

void psAttachParticleAppSRT(Cpu& cpu) { attach_to_holder(cpu, particle::app_srt); }

void psAttachGeneratorAppSRT(Cpu& cpu) { attach_to_holder(cpu, particle_generator::app_srt); }

// Drops the holder's share of the record held at `slot` (not 0); the last
// share runs the record's destroy function and frees it. The slot is cleared;
// the result is the shares left.
template <u32 F>
void release_from_holder(Cpu& cpu, u32 slot) {
  namespace srt = particle_app_srt;
  const u32 count = rt::read32(cpu, slot) + srt::share_count;
  const u16 left = u16(rt::read16(cpu, count) - 1);
  rt::write16(cpu, count, left);
  if (left == 0) {
    const u32 r = rt::read32(cpu, slot);
    if (const u32 destroy = rt::read32(cpu, r + srt::destroy_callback); destroy != 0) {
      cpu.regs.gpr[3] = r;
      call_pointer_from<F>(cpu, destroy);
    }
    call_args<F, at::TUL_ObjFree>(cpu, at::TUL_PSAppSrt_804D10B0, r);
    count_down(cpu, at::tul_804D78DE);
  }
  rt::write32(cpu, slot, 0);
  cpu.regs.gpr[3] = left;
}

void psRemoveParticleAppSRT(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[3] + particle::app_srt;
  if (rt::read32(cpu, slot) == 0) {
    cpu.regs.gpr[3] = kNoRecord;
    return;
  }
  release_from_holder<at::psRemoveParticleAppSRT>(cpu, slot);
}

void psRemoveGeneratorSRT(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 g = cpu.regs.gpr[3];
  const u32 slot = g + particle_generator::app_srt;
  const u32 r = rt::read32(cpu, slot);
  if (r == 0) {
    cpu.regs.gpr[3] = kNoRecord;
    return;
  }
  if (rt::read32(cpu, r + particle_app_srt::generator) == g) rt::write32(cpu, r + particle_app_srt::generator, 0);
  release_from_holder<at::psRemoveGeneratorSRT>(cpu, slot);
}

constexpr game::Port kPorts[] = {
    {at::psInitAppSRT, psInitAppSRT, rt::return_kind::r3},
    {at::psAddGeneratorAppSRT, psAddGeneratorAppSRT, rt::return_kind::r3},
    {at::psAddParticleAppSRT_begin, psAddParticleAppSRT_begin, rt::return_kind::r3},
    {at::psAddGeneratorAppSRT_begin, psAddGeneratorAppSRT_begin, rt::return_kind::r3},
    {at::psAttachParticleAppSRT, psAttachParticleAppSRT, rt::return_kind::r3},
    {at::psAttachGeneratorAppSRT, psAttachGeneratorAppSRT, rt::return_kind::r3},
    {at::psRemoveParticleAppSRT, psRemoveParticleAppSRT, rt::return_kind::r3},
    {at::psRemoveGeneratorSRT, psRemoveGeneratorSRT, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_psappsrt
