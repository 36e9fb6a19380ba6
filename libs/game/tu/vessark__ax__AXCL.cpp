// The voice mixer's command lists: two 768-byte lists that alternate from
// frame to frame, one frame's list written for the DSP mixer, and the
// estimate of the DSP cycles its fixed stages cost.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_ax_AXCL {
namespace {

namespace at {
constexpr u32 __AXGetAuxAInput = 0x8035906C;
constexpr u32 __AXGetAuxAOutput = 0x803590A0;
constexpr u32 __AXGetAuxBInput = 0x803590BC;
constexpr u32 __AXGetAuxBOutput = 0x803590F0;
constexpr u32 __AXGetCommandListCycles = 0x803592B4;
constexpr u32 __AXGetCommandListAddress = 0x803592BC;
constexpr u32 __AXNextFrame = 0x803592F8;
constexpr u32 __AXClInit = 0x80359708;
constexpr u32 __AXGetStudio = 0x80359D8C;
constexpr u32 __AXGetPBs = 0x8035AB7C;
constexpr u32 DCFlushRange = 0x8034480C;
constexpr u32 __AXCommandList = 0x804ABB80;
constexpr u32 __AXCommandListPosition = 0x804D7528;
constexpr u32 __AXClWrite = 0x804D752C;
constexpr u32 __AXCommandListCycles = 0x804D7530;
constexpr u32 __AXClMode = 0x804D7534;
}  // namespace at

constexpr u32 kListBytes = 768;

// Commands of the list and what each adds to the cycle estimate.
enum : u32 {
  kStudio = 0,
  kVoices = 2,
  kMixVoices = 3,
  kAuxA = 4,
  kAuxB = 5,
  kSurround = 7,
  kOutput = 14,
  kEnd = 15,
  kAuxBFourChannel = 16,
  kSurroundInverted = 17,
};
constexpr u32 kBaseCycles = 425;
constexpr u32 kStudioCycles = 11844;
constexpr u32 kSurroundCycles = 1350;
constexpr u32 kSurroundInvertedCycles = 1510;
constexpr u32 kAuxCycles = 3565;
constexpr u32 kOutputCycles = 10000;
constexpr u32 kEndCycles = 2;
constexpr u32 kModeFourChannel = 4;

// W(x): one command word at the write pointer.
void emit(Cpu& cpu, u32 x) {
  const u32 at_word = word(cpu, at::__AXClWrite);
  rt::write16(cpu, at_word, u16(x));
  set_word(cpu, at::__AXClWrite, at_word + 2);
}
void emit_address(Cpu& cpu, u32 a) {
  emit(cpu, a >> 16);
  emit(cpu, a);
}
void add_cycles(Cpu& cpu, u32 cycles) {
  set_word(cpu, at::__AXCommandListCycles, word(cpu, at::__AXCommandListCycles) + cycles);
}

void __AXGetCommandListCycles(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, at::__AXCommandListCycles); }

// Hands out the list the last frame wrote and moves the write pointer to
// the other one.
void __AXGetCommandListAddress(Cpu& cpu) {
  const u32 p = word(cpu, at::__AXCommandListPosition);
  set_word(cpu, at::__AXCommandListPosition, p + 1);
  set_word(cpu, at::__AXCommandListPosition, (p + 1) & 1);
  set_word(cpu, at::__AXClWrite, at::__AXCommandList + kListBytes * word(cpu, at::__AXCommandListPosition));
  cpu.regs.gpr[3] = at::__AXCommandList + kListBytes * p;
}

// One frame's list: studio, surround, the voices, the aux buses that have a
// callback, the output and the end; the local word at r1 + 40 carries the
// addresses and is the aux getters' out-parameter.
void __AXNextFrame(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 surround = cpu.regs.gpr[3];
  const u32 output = cpu.regs.gpr[4];
  const u32 local = frame.locals() + 32;
  set_word(cpu, at::__AXCommandListCycles, kBaseCycles);
  const u32 start = word(cpu, at::__AXClWrite);
  set_word(cpu, local, call_from<kBody, at::__AXGetStudio>(cpu));
  emit(cpu, kStudio);
  emit_address(cpu, word(cpu, local));
  add_cycles(cpu, kStudioCycles);
  const u32 mode = word(cpu, at::__AXClMode);
  if (mode == 0) {
    emit(cpu, kSurround);
    emit_address(cpu, surround);
    add_cycles(cpu, kSurroundCycles);
  } else if (mode == 1 || mode == kModeFourChannel) {
    emit(cpu, kSurroundInverted);
    emit_address(cpu, surround);
    add_cycles(cpu, kSurroundInvertedCycles);
  }
  set_word(cpu, local, call_from<kBody, at::__AXGetPBs>(cpu));
  emit(cpu, kVoices);
  emit_address(cpu, word(cpu, local));
  emit(cpu, kMixVoices);
  call_from<kBody, at::__AXGetAuxAInput>(cpu, {local});
  if (word(cpu, local) != 0) {
    emit(cpu, kAuxA);
    emit_address(cpu, word(cpu, local));
    call_from<kBody, at::__AXGetAuxAOutput>(cpu, {local});
    emit_address(cpu, word(cpu, local));
    add_cycles(cpu, kAuxCycles);
  }
  call_from<kBody, at::__AXGetAuxBInput>(cpu, {local});
  if (word(cpu, local) != 0) {
    emit(cpu, word(cpu, at::__AXClMode) == kModeFourChannel ? kAuxBFourChannel : kAuxB);
    add_cycles(cpu, kAuxCycles);
    emit_address(cpu, word(cpu, local));
    call_from<kBody, at::__AXGetAuxBOutput>(cpu, {local});
    emit_address(cpu, word(cpu, local));
  }
  emit(cpu, kOutput);
  emit_address(cpu, surround);
  emit_address(cpu, output);
  add_cycles(cpu, kOutputCycles);
  emit(cpu, kEnd);
  add_cycles(cpu, kEndCycles);
  call_from<kBody, at::DCFlushRange>(cpu, {start, kListBytes});
}

void __AXClInit(Cpu& cpu) {
  set_word(cpu, at::__AXClMode, 0);
  set_word(cpu, at::__AXCommandListPosition, 0);
  set_word(cpu, at::__AXClWrite, at::__AXCommandList);
}

constexpr Port kPorts[] = {
    {at::__AXGetCommandListCycles, __AXGetCommandListCycles, rt::return_kind::r3},
    {at::__AXGetCommandListAddress, __AXGetCommandListAddress, rt::return_kind::r3},
    {at::__AXNextFrame, __AXNextFrame, rt::return_kind::none},
    {at::__AXClInit, __AXClInit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_ax_AXCL
