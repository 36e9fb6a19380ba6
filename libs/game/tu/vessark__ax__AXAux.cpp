// The voice mixer's two auxiliary effect buses: three rotating blocks per
// bus (the DSP writes one, the effect callback rewrites the next, the DSP
// reads back the third) and the callbacks that run once per audio frame.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_ax_AXAux {
namespace {

namespace at {
constexpr u32 __AXAuxInit = 0x80358F90;
constexpr u32 __AXGetAuxAInput = 0x8035906C;
constexpr u32 __AXGetAuxAOutput = 0x803590A0;
constexpr u32 __AXGetAuxBInput = 0x803590BC;
constexpr u32 __AXGetAuxBOutput = 0x803590F0;
constexpr u32 __AXProcessAux = 0x8035910C;
constexpr u32 AXRegisterAuxACallback = 0x8035929C;
constexpr u32 AXRegisterAuxBCallback = 0x803592A8;
constexpr u32 DCInvalidateRange = 0x803447DC;
constexpr u32 DCFlushRangeNoSync = 0x80344874;
constexpr u32 __AXBufferAuxA = 0x804A8E80;
constexpr u32 __AXBufferAuxB = 0x804AA500;
constexpr u32 __AXCallbackAuxA = 0x804D74F8;
constexpr u32 __AXCallbackAuxB = 0x804D74FC;
constexpr u32 __AXContextAuxA = 0x804D7500;
constexpr u32 __AXContextAuxB = 0x804D7504;
constexpr u32 __AXAuxADspWrite = 0x804D7508;
constexpr u32 __AXAuxADspRead = 0x804D750C;
constexpr u32 __AXAuxBDspWrite = 0x804D7510;
constexpr u32 __AXAuxBDspRead = 0x804D7514;
constexpr u32 __AXAuxDspWritePosition = 0x804D7518;
constexpr u32 __AXAuxDspReadPosition = 0x804D751C;
constexpr u32 __AXAuxCpuReadWritePosition = 0x804D7520;
constexpr u32 __AXClMode = 0x804D7534;
}  // namespace at

// Each bus buffer holds three of these back to back, 5760 bytes, so bus B starts exactly where bus
// A ends.
constexpr u32 kBlockBytes = 1920;  // three channels of 160 s32 samples
constexpr u32 kChannelBytes = 640;
constexpr u32 kBlockWords = kBlockBytes / 4;
constexpr u32 kBlocks = 3;
constexpr u32 kModeWithoutAuxB = 4;

// `position` is the address of the word holding a block index, not the index itself. An index of 2
// gives buffer + 3840.
u32 block(Cpu& cpu, u32 buffer, u32 position) { return buffer + kBlockBytes * word(cpu, position); }

void __AXAuxInit(Cpu& cpu) {
  for (const u32 global : {at::__AXCallbackAuxA, at::__AXCallbackAuxB, at::__AXContextAuxA, at::__AXContextAuxB})
    set_word(cpu, global, 0);
  // The three positions start out different, and since they only ever move together, the DSP and
  // the callback never share a block within a frame.
  set_word(cpu, at::__AXAuxDspWritePosition, 0);
  set_word(cpu, at::__AXAuxDspReadPosition, 1);
  set_word(cpu, at::__AXAuxCpuReadWritePosition, 2);
  for (u32 w = 0; w < kBlockWords; ++w) {
    set_word(cpu, at::__AXBufferAuxA + 4 * w, 0);
    set_word(cpu, at::__AXBufferAuxB + 4 * w, 0);
  }
}

// The block the DSP writes this frame, 0 while the bus has no callback.
void input(Cpu& cpu, u32 callback, u32 buffer) {
  // r3 is the address of the caller's out-parameter. A 0 stored there makes the command list
  // builder leave the bus out of the list.
  const u32 out = cpu.regs.gpr[3];
  set_word(cpu, out, word(cpu, callback) != 0 ? block(cpu, buffer, at::__AXAuxDspWritePosition) : 0);
}
// The block the DSP reads back this frame.
void output(Cpu& cpu, u32 buffer) { set_word(cpu, cpu.regs.gpr[3], block(cpu, buffer, at::__AXAuxDspReadPosition)); }

void __AXGetAuxAInput(Cpu& cpu) { input(cpu, at::__AXCallbackAuxA, at::__AXBufferAuxA); }
void __AXGetAuxAOutput(Cpu& cpu) { output(cpu, at::__AXBufferAuxA); }
void __AXGetAuxBInput(Cpu& cpu) { input(cpu, at::__AXCallbackAuxB, at::__AXBufferAuxB); }
void __AXGetAuxBOutput(Cpu& cpu) { output(cpu, at::__AXBufferAuxB); }

// The bus's callback on the CPU's block, given as its three channel
// pointers in the AuxBufferSet at `set`; bus A's calls are the first of
// their kind, bus B's the second.
void run_bus(Cpu& cpu, u32 set, u32 buffer, u32 callback, u32 context, u32 site) {
  // The count of blocks serves here as the count of channels, both being 3. The pointers land at
  // 0, 640 and 1280 bytes into the block.
  for (u32 c = 0; c < kBlocks; ++c)
    set_word(cpu, set + 4 * c, block(cpu, buffer, at::__AXAuxCpuReadWritePosition) + kChannelBytes * c);
  // Cached copies are dropped before the callback reads, otherwise it could see old samples
  // instead of what the DSP put in main memory. The first channel pointer is the block's start, so
  // the one range covers all three channels.
  call_at_site(cpu, at::DCInvalidateRange, site, {word(cpu, set), kBlockBytes});
  set_args(cpu, {set, word(cpu, context)});
  // The two low bits are cleared because a PowerPC branch to a register address ignores them.
  call_through_pointer(cpu, word(cpu, callback) & ~3u, 0, site);
  // Pushes the rewritten samples out to main memory, where the DSP will read them. The start is
  // read from the set again, so a callback that changes its first pointer also moves this range.
  call_at_site(cpu, at::DCFlushRangeNoSync, site, {word(cpu, set), kBlockBytes});
}

void rotate(Cpu& cpu, u32 position) {
  // Wraps 2 to 0: the word briefly holds 3 before the remainder is stored, so it is a valid index
  // only once both writes are done.
  const u32 next = word(cpu, position) + 1;
  set_word(cpu, position, next);
  set_word(cpu, position, next % kBlocks);
}

void __AXProcessAux(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  // One set in this stack frame serves both buses in turn, so a callback must not keep the pointer
  // after it returns.
  const u32 set = frame.locals();
  // These four addresses are taken before the rotation, so they name the blocks of the frame now
  // being handled, whether or not a bus has a callback.
  set_word(cpu, at::__AXAuxADspWrite, block(cpu, at::__AXBufferAuxA, at::__AXAuxDspWritePosition));
  set_word(cpu, at::__AXAuxADspRead, block(cpu, at::__AXBufferAuxA, at::__AXAuxDspReadPosition));
  set_word(cpu, at::__AXAuxBDspWrite, block(cpu, at::__AXBufferAuxB, at::__AXAuxDspWritePosition));
  set_word(cpu, at::__AXAuxBDspRead, block(cpu, at::__AXBufferAuxB, at::__AXAuxDspReadPosition));
  if (word(cpu, at::__AXCallbackAuxA) != 0)
    run_bus(cpu, set, at::__AXBufferAuxA, at::__AXCallbackAuxA, at::__AXContextAuxA, 0);
  // In mode 4 bus B's callback is skipped even when registered, though its input getter still
  // hands out a block.
  if (word(cpu, at::__AXCallbackAuxB) != 0 && word(cpu, at::__AXClMode) != kModeWithoutAuxB)
    run_bus(cpu, set, at::__AXBufferAuxB, at::__AXCallbackAuxB, at::__AXContextAuxB, 1);
  // Traced for block 0: the DSP writes it at positions 0, 1, 2; after one rotation (1, 2, 0) the
  // callback has it; after the next (2, 0, 1) the DSP reads it back. An effect is therefore heard
  // two frames after its input.
  rotate(cpu, at::__AXAuxDspWritePosition);
  rotate(cpu, at::__AXAuxDspReadPosition);
  rotate(cpu, at::__AXAuxCpuReadWritePosition);
}

// Registering 0 switches the bus off: its input getter then yields 0 and __AXProcessAux skips it,
// while the positions go on rotating.
void AXRegisterAuxACallback(Cpu& cpu) {
  set_word(cpu, at::__AXCallbackAuxA, cpu.regs.gpr[3]);
  set_word(cpu, at::__AXContextAuxA, cpu.regs.gpr[4]);
}

void AXRegisterAuxBCallback(Cpu& cpu) {
  set_word(cpu, at::__AXCallbackAuxB, cpu.regs.gpr[3]);
  set_word(cpu, at::__AXContextAuxB, cpu.regs.gpr[4]);
}

constexpr Port kPorts[] = {
    {at::__AXAuxInit, __AXAuxInit, rt::return_kind::none},
    {at::__AXGetAuxAInput, __AXGetAuxAInput, rt::return_kind::none},
    {at::__AXGetAuxAOutput, __AXGetAuxAOutput, rt::return_kind::none},
    {at::__AXGetAuxBInput, __AXGetAuxBInput, rt::return_kind::none},
    {at::__AXGetAuxBOutput, __AXGetAuxBOutput, rt::return_kind::none},
    {at::__AXProcessAux, __AXProcessAux, rt::return_kind::none},
    {at::AXRegisterAuxACallback, AXRegisterAuxACallback, rt::return_kind::none},
    {at::AXRegisterAuxBCallback, AXRegisterAuxBCallback, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_ax_AXAux
