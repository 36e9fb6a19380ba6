// Commands that make a child particle from an entry of the particle's bank
// (by index, through the bank's index map, at random, or moving with its
// parent) and run its first frame at once, and those that make a generator
// that inherits the particle's family, joint and transform.
#include <utility>

#include "game/records/particle_generator.h"
#include "game/tu/tulcore__baselib__particle/interpreter.h"

namespace korv::game::tu::u_tulcore_baselib_particle::interp {
namespace {

namespace pt = particle;
namespace desc = particle_desc;
namespace generator = particle_generator;
namespace srt = particle_app_srt;

constexpr u32 kSpawnLists = 8;
constexpr u32 kBanks = 65;

// The index through the bank's entry-index map when it has one.
u32 mapped_index(Cpu& cpu, u32 p, u32 i) {
  const u32 map = rt::read32(cpu, at::tul_804D0948 + 4 * rt::read8(cpu, p + pt::bank));
  return map != 0 ? rt::read32(cpu, map + 4 * i) : i;
}

// A child from entry i of the particle's bank, inserted after the particle;
// 0 when the list, bank, index or entry does not allow one or the pool is
// empty. K names the call site.
template <u32 K>
u32 bank_entry_spawn(Run& run, u32 i) {
  Cpu& cpu = run.cpu;
  rt::Regs& r = cpu.regs;
  const u32 list = rt::read8(cpu, run.p + pt::list_index);
  if (list >= kSpawnLists) return 0;
  const u32 bank = rt::read8(cpu, run.p + pt::bank);
  if (bank >= kBanks) return 0;
  if (i32(i) >= i32(rt::read32(cpu, at::psCmdListArray + 4 * bank))) return 0;
  const u32 e = rt::read32(cpu, rt::read32(cpu, at::ptclref_804D0E5C + 4 * bank) + 4 * i);
  if (e == 0) return 0;
  const u32 tex_group = rt::read16(cpu, e + desc::tex_group);
  const u32 group = rt::read32(cpu, rt::read32(cpu, at::psTexGroupArray + 4 * bank) + 4 * tex_group);
  const u32 palette_flags = group != 0 ? rt::read16(cpu, group + particle_tex_group::palette_flags) : 0;
  set_args(cpu, {run.p, list, bank, rt::read32(cpu, e + desc::kind_flags), tex_group, e + desc::commands,
                 rt::read16(cpu, e + desc::life), palette_flags});
  const u32 singles[] = {desc::velocity, desc::velocity + 4, desc::velocity + 8, desc::size, desc::gravity};
  for (u32 f = 1; f <= 3; ++f) r.fpr[f].ps0 = 0.0;
  for (u32 f = 0; f < 5; ++f) r.fpr[4 + f].ps0 = f32_at(cpu, e + singles[f]);
  rt::write32(cpu, run.sp + 8, rt::read32(cpu, e + desc::friction));
  rt::write32(cpu, run.sp + 12, 0);
  rt::write32(cpu, run.sp + 16, 0);
  call_guest_at_bl_or_last<F, at::psGenerateParticle0, K>(cpu);
  return r.gpr[3];
}

void copy_words(Cpu& cpu, u32 to, u32 from, u32 words) {
  for (u32 i = 0; i < words; ++i) rt::write32(cpu, to + 4 * i, rt::read32(cpu, from + 4 * i));
}

// The child joins its parent's generator (counted there).
void take_generator(Cpu& cpu, u32 child, u32 p) {
  rt::write32(cpu, child + pt::generator, rt::read32(cpu, p + pt::generator));
  if (const u32 g = rt::read32(cpu, p + pt::generator); g != 0)
    rt::write32(cpu, g + generator::particle_count, rt::read32(cpu, g + generator::particle_count) + 1);
}

// 0xA4 and 0xF1: family, generator, transform (attached even when 0) and
// position, then the child's first frame.
template <u32 K>
void child_of(Run& run, u32 i) {
  Cpu& cpu = run.cpu;
  const u32 child = bank_entry_spawn<K>(run, i);
  if (child == 0) return;
  rt::write16(cpu, child + pt::family_id, rt::read16(cpu, run.p + pt::family_id));
  take_generator(cpu, child, run.p);
  call<at::psAttachParticleAppSRT, K>(cpu, {child, rt::read32(cpu, run.p + pt::app_srt)});
  copy_words(cpu, child + pt::position, run.p + pt::position, 3);
  call<at::tul_8039930C, K>(cpu, {child, run.p});
}

// 0xAA, 0xB9 and 0xF2: position (and velocity for a moving child), family
// and generator, the transform when the parent has one, then the child's
// first frame; K names the call sites.
template <u32 K>
void inherit_and_run(Run& run, u32 child, bool moving) {
  Cpu& cpu = run.cpu;
  copy_words(cpu, child + pt::position, run.p + pt::position, 3);
  if (moving) copy_words(cpu, child + pt::velocity, run.p + pt::velocity, 3);
  rt::write16(cpu, child + pt::family_id, rt::read16(cpu, run.p + pt::family_id));
  take_generator(cpu, child, run.p);
  if (const u32 record = rt::read32(cpu, run.p + pt::app_srt); record != 0)
    call<at::psAttachParticleAppSRT, K>(cpu, {child, record});
  call<at::tul_8039930C, K>(cpu, {child, run.p});
}

// The child commands that take an entry index from the stream (through the
// bank's map when `mapped`).
template <u32 K>
Flow child_command(Run& run, bool mapped, bool moving) {
  u32 i = read_index_operand(run);
  if (mapped) i = mapped_index(run.cpu, run.p, i);
  if (!moving) {
    child_of<K>(run, i);
  } else if (const u32 child = bank_entry_spawn<K>(run, i); child != 0) {
    inherit_and_run<K>(run, child, true);
  }
  return Flow::next;
}

// A generator from entry i of the particle's bank, made a member of the
// particle's family and placed where it is; `tag` (0-7) goes to flags bits
// 25-27 when given.
template <u32 K>
void generator_of(Run& run, u32 i, int tag) {
  Cpu& cpu = run.cpu;
  const u32 p = run.p;
  const u32 g = call<at::tul_8039F05C, K>(cpu, {rt::read8(cpu, p + pt::list_index), rt::read8(cpu, p + pt::bank), i});
  if (g == 0) return;
  rt::write16(cpu, g + generator::srt_key, rt::read16(cpu, p + pt::family_id));
  const u32 pg = rt::read32(cpu, p + pt::generator);
  if (pg != 0) {
    const u32 j = rt::read32(cpu, pg + generator::joint);
    rt::write32(cpu, g + generator::joint, j);
    obj_ref_add<F, K>(cpu, j);
  }
  const u32 follow = g + generator::flags16;
  rt::write16(cpu, follow, u16(rt::read16(cpu, follow) | generator::kAttached));
  if (pg != 0) {
    rt::write16(cpu, follow, u16(rt::read16(cpu, follow) | (rt::read16(cpu, pg + generator::flags16) & 0x1E00)));
    if (rt::read32(cpu, g + generator::flags) & 0x00020000)
      rt::write16(cpu, follow, u16(rt::read16(cpu, follow) & 0xFDFF));
  }
  const u32 record = rt::read32(cpu, p + pt::app_srt);
  if (record != 0) call<at::psAttachGeneratorAppSRT, K>(cpu, {g, record});
  if (tag >= 0) {
    const u32 flags = g + generator::flags;
    rt::write32(cpu, flags, rt::read32(cpu, flags) & 0xF1FFFFFF);
    rt::write32(cpu, flags, rt::read32(cpu, flags) | (u32(tag) << 25));
  }
  const u32 s = rt::read32(cpu, g + generator::app_srt);
  if (record != 0) {
    if (s == record)
      copy_words(cpu, g + generator::position, p + pt::position, 3);
    else if (s != 0)
      copy_words(cpu, s + srt::translate, record + srt::translate, 3);
  } else {
    copy_words(cpu, s != 0 ? s + srt::translate : g + generator::position, p + pt::position, 3);
  }
}

// The index and tag operands of 0xEF and 0xF0.
std::pair<u32, u32> read_tagged_operands(Run& run) {
  const u32 c = rt::read32(run.cpu, run.cursor());
  const u32 i = (u32(rt::read8(run.cpu, c)) << 8) | rt::read8(run.cpu, c + 1);
  const u32 tag = rt::read8(run.cpu, c + 2);
  rt::write32(run.cpu, run.cursor(), c + 3);
  return {i, tag};
}

}  // namespace

Flow spawn_child(Run& run, u32) { return child_command<0>(run, false, false); }
Flow spawn_child_mapped(Run& run, u32) { return child_command<3>(run, true, false); }
Flow spawn_moving_child(Run& run, u32) { return child_command<2>(run, false, true); }
Flow spawn_moving_child_mapped(Run& run, u32) { return child_command<4>(run, true, true); }

Flow spawn_child_random(Run& run, u32) {
  const u32 i = mapped_index(run.cpu, run.p, base_plus_random_part<3>(run));
  if (const u32 child = bank_entry_spawn<1>(run, i); child != 0) inherit_and_run<1>(run, child, false);
  return Flow::next;
}

Flow spawn_generator(Run& run, u32) {
  generator_of<0>(run, read_index_operand(run), -1);
  return Flow::next;
}

Flow spawn_generator_tagged(Run& run, u32) {
  const auto [i, tag] = read_tagged_operands(run);
  generator_of<1>(run, i, int(tag & 7));
  return Flow::next;
}

Flow spawn_generator_tagged_mapped(Run& run, u32) {
  const auto [i, tag] = read_tagged_operands(run);
  generator_of<2>(run, mapped_index(run.cpu, run.p, i), int(tag & 7));
  return Flow::next;
}

}  // namespace korv::game::tu::u_tulcore_baselib_particle::interp
