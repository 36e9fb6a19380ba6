/*
 * Builds and tears down a Cpu with its host-side state, and installs the callbacks and devices
 * that the rest of the runtime reaches through cpu.host. Large per-word tables come from zeroed
 * pages, and the Cpu frees them itself. The setters differ in what a second call does: a backend
 * or MMIO is refused fatally, a namer or resolver is ignored, and the others replace the old
 * value.
 */
#include "rt/cpu_host.h"

#include <atomic>
#include <cstddef>

#include <fmt/format.h>

#include "base/payloads.h"
#include "base/zeroed_pages.h"
#include "rt/lockstep.h"

namespace korv::rt {

namespace {
std::atomic<u64> cpus_made{0};
constexpr std::size_t kDirectPortBytes = std::size_t(kDirectPortWords) * sizeof(DirectPort);
constexpr std::size_t kPrologueFrameBytes = std::size_t(kDirectPortWords) * sizeof(u32);
}

// write_gather points into host, so host must be declared before it in Cpu, as members are
// initialized in declaration order. The first Cpu gets serial 1.
Cpu::Cpu()
    : serial(++cpus_made),
      word_flags(static_cast<u8*>(alloc_zeroed_pages(kWordFlagCount))),
      direct_ports(static_cast<DirectPort*>(alloc_zeroed_pages(kDirectPortBytes))),
      host(new CpuHost),
      write_gather(&host->no_write_gather) {
  host->lockstep_call = &start_lockstep_check;
}

Cpu::~Cpu() {
  // These frames exist only if make_prologue_frames ran. Each size passed here must equal the one
  // used for the allocation.
  if (prologue_frames) free_zeroed_pages(prologue_frames, kPrologueFrameBytes);
  delete host;
  free_zeroed_pages(direct_ports, kDirectPortBytes);
  free_zeroed_pages(word_flags, kWordFlagCount);
}

std::unique_ptr<Cpu> new_cpu() { return std::make_unique<Cpu>(); }

void set_backend(Cpu& cpu, std::unique_ptr<Backend> backend) {
  if (cpu.host->backend) {
    // The refused backend is destroyed before the fatal report.
    backend.reset();
    vozaz("backend already set");
  }
  cpu.host->backend = std::move(backend);
}

void set_mmio(Cpu& cpu, std::unique_ptr<Mmio> mmio) {
  if (cpu.host->mmio) {
    mmio.reset();
    vozaz("MMIO already set");
  }
  cpu.host->mmio = std::move(mmio);
  WriteGather* gather = cpu.host->mmio ? cpu.host->mmio->write_gather() : nullptr;
  // write_gather is never left null: without a device gatherer it points to the host's own
  // placeholder.
  cpu.write_gather = gather ? gather : &cpu.host->no_write_gather;
}

u32* make_prologue_frames(Cpu& cpu) {
  if (!cpu.prologue_frames) cpu.prologue_frames = static_cast<u32*>(alloc_zeroed_pages(kPrologueFrameBytes));
  return cpu.prologue_frames;
}

void set_address_namer(Cpu& cpu, AddressNamer namer) {
  if (!cpu.host->address_namer) cpu.host->address_namer = std::move(namer);
}

void set_return_resolver(Cpu& cpu, ReturnResolver resolver) {
  if (!cpu.host->return_resolver) cpu.host->return_resolver = std::move(resolver);
}

void set_loader(Cpu& cpu, Loader loader) { cpu.host->loader = std::move(loader); }

void set_interrupt_handler(Cpu& cpu, std::shared_ptr<CpuCallback> handler) {
  cpu.host->interrupt_handler = std::move(handler);
}

void set_stack_bounds(Cpu& cpu, StackBounds bounds) { cpu.host->stack_bounds = std::move(bounds); }

std::string describe_address(Cpu& cpu, u32 addr) {
  if (cpu.host->address_namer)
    if (auto name = cpu.host->address_namer(addr)) return *std::move(name);
  return fmt::format("0x{:08X}", addr);
}

u32 stack_floor(Cpu& cpu, u32 top, u32 size) {
  // A size larger than top would wrap below zero, so the floor becomes 0.
  const u32 floor = size > top ? 0 : top - size;
  if (cpu.host->stack_bounds) {
    if (auto bounds = cpu.host->stack_bounds(cpu)) {
      const auto [lo, hi] = *bounds;
      // The bounds count only if top lies within them, and they can only raise the floor. With top
      // 0x80010000, size 0x20000 and lo 0x80008000, the floor 0x7FFF0000 becomes 0x80008000.
      if (lo <= top && top <= hi && floor < lo) return lo;
    }
  }
  return floor;
}

u32 other_spr(const Cpu& cpu, u32 spr) { return keyed_spr(cpu.regs, spr); }

void set_other_spr(Cpu& cpu, u32 spr, u32 value) { set_keyed_spr(cpu.regs, spr, value); }

void missing_extension(std::string_view type_name) {
  vozaz(fmt::format("no {} in this context", type_name));
}

}  // namespace korv::rt
