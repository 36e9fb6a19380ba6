// The effects library's three-channel feedback delay on an aux bus: one
// line of whole 160-sample frames per channel, fed back and scaled in
// 1/128 units.
#include "game/port.h"
#include "game/shared/effect_hooks.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_remainder.h"

namespace korv::game::tu::u_vessark_axfx_delay {
namespace {

namespace at {
constexpr u32 AXFXDelayCallback = 0x8035D890;
constexpr u32 AXFXDelaySettings = 0x8035DA60;
constexpr u32 AXFXDelayInit = 0x8035DC64;
constexpr u32 AXFXDelayShutdown = 0x8035DCAC;
}  // namespace at

// AXFXDelayRecord: each field three u32, one per channel.
namespace delay {
constexpr u32 line_frames = 0;
constexpr u32 line_frame = 12;
constexpr u32 feedback_scale = 24;
constexpr u32 output_scale = 36;
constexpr u32 line_buffer = 48;
constexpr u32 delay_ms = 60;
constexpr u32 feedback_pct = 72;
constexpr u32 output_pct = 84;
}  // namespace delay

constexpr u32 kChannels = 3;
constexpr u32 kFrameSamples = 160;
constexpr u32 kFrameBytes = 4 * kFrameSamples;

u32 field(Cpu& cpu, u32 record, u32 offset, u32 c) { return rt::read32(cpu, record + offset + 4 * c); }
void set_field(Cpu& cpu, u32 record, u32 offset, u32 c, u32 value) { rt::write32(cpu, record + offset + 4 * c, value); }

// Each line returns what was written into it lineFrames frames earlier, and
// takes the input plus its delayed output fed back. Nothing saturates.
void AXFXDelayCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 set = cpu.regs.gpr[3];
  const u32 record = cpu.regs.gpr[4];
  u32 samples[kChannels];
  u32 lines[kChannels];
  for (u32 c = 0; c < kChannels; ++c) {
    samples[c] = rt::read32(cpu, set + 4 * c);
    lines[c] = field(cpu, record, delay::line_buffer, c) + field(cpu, record, delay::line_frame, c) * kFrameBytes;
  }
  for (u32 i = 0; i < kFrameSamples; ++i) {
    u32 delayed[kChannels];
    for (u32 c = 0; c < kChannels; ++c) delayed[c] = rt::read32(cpu, lines[c] + 4 * i);
    for (u32 c = 0; c < kChannels; ++c) {
      const i32 fed = i32(delayed[c] * field(cpu, record, delay::feedback_scale, c)) >> 7;
      rt::write32(cpu, lines[c] + 4 * i, rt::read32(cpu, samples[c] + 4 * i) + u32(fed));
    }
    for (u32 c = 0; c < kChannels; ++c)
      rt::write32(cpu, samples[c] + 4 * i, u32(i32(delayed[c] * field(cpu, record, delay::output_scale, c)) >> 7));
  }
  for (u32 c = 0; c < kChannels; ++c)
    set_field(
        cpu, record, delay::line_frame, c,
        remainder_unsigned(field(cpu, record, delay::line_frame, c) + 1, field(cpu, record, delay::line_frames, c)));
}

// New lines from the user fields, cleared to silence, after the old ones
// are released.
void AXFXDelaySettings(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 record = cpu.regs.gpr[3];
  call_from<kBody, at::AXFXDelayShutdown>(cpu, {record});
  const u32 level = disable_interrupts_from<kBody>(cpu);
  for (u32 c = 0; c < kChannels; ++c) {
    set_field(cpu, record, delay::line_frames, c, (field(cpu, record, delay::delay_ms, c) * 32 - 1) / kFrameSamples);
    set_field(cpu, record, delay::line_frame, c, 0);
    set_field(cpu, record, delay::feedback_scale, c, field(cpu, record, delay::feedback_pct, c) * 128 / 100);
    set_field(cpu, record, delay::output_scale, c, field(cpu, record, delay::output_pct, c) * 128 / 100);
  }
  for (u32 c = 0; c < kChannels; ++c)
    set_field(cpu, record, delay::line_buffer, c,
              effect_alloc(cpu, field(cpu, record, delay::line_frames, c) * kFrameBytes));
  for (u32 c = 0; c < kChannels; ++c) {
    const u32 line = field(cpu, record, delay::line_buffer, c);
    for (u32 w = 0; w < field(cpu, record, delay::line_frames, c) * kFrameSamples; ++w)
      rt::write32(cpu, line + 4 * w, 0);
  }
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = 1;
}

// The blocks of AXFXDelayInit: each starts after one of its calls.
enum : u32 {
  kInitEntry = at::AXFXDelayInit,
  kInitClear = 0x8035DC7C,
  kInitSettings = 0x8035DC90,
  kInitExit = 0x8035DC98,
};

// The line pointers cleared (so leftovers are never released), then the
// settings applied; r3 = their result.
void AXFXDelayInit(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  for (u32 pc = kInitEntry;;) {
    switch (pc) {
      case kInitEntry:
        enter_frame(cpu, 24);
        save_gpr(cpu, 31, 20);
        r.gpr[31] = r.gpr[3];
        rt::call_guest(cpu, os_interrupts::OSDisableInterrupts, kInitClear);
        pc = kInitClear;
        break;
      case kInitClear:
        for (u32 c = 0; c < kChannels; ++c) set_field(cpu, r.gpr[31], delay::line_buffer, c, 0);
        rt::call_guest(cpu, os_interrupts::OSRestoreInterrupts, kInitSettings);
        pc = kInitSettings;
        break;
      case kInitSettings:
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, at::AXFXDelaySettings, kInitExit);
        pc = kInitExit;
        break;
      case kInitExit:
        restore_gpr(cpu, 0, 28);
        restore_gpr(cpu, 31, 20);
        r.gpr[1] += 24;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("AXFXDelayInit", pc);
    }
  }
}

// The lines released; their pointers stay in the record.
void AXFXDelayShutdown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  for (u32 c = 0; c < kChannels; ++c) {
    const u32 line = field(cpu, record, delay::line_buffer, c);
    if (line != 0) effect_free(cpu, line);
  }
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = 1;
}

constexpr Port kPorts[] = {
    {at::AXFXDelayCallback, AXFXDelayCallback, rt::return_kind::none},
    {at::AXFXDelaySettings, AXFXDelaySettings, rt::return_kind::r3},
    {at::AXFXDelayInit, AXFXDelayInit, rt::return_kind::r3},
    {at::AXFXDelayShutdown, AXFXDelayShutdown, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_axfx_delay
