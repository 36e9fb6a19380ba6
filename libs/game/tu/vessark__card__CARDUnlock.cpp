// The unlock handshake of a locked memory card: two special read commands
// whose replies are decoded with two bit generators kept in step with the
// card, a challenge computed by a DSP task, and the answers sent back before
// the mount goes on.
#include "game/port.h"
#include "game/records/card_control_block.h"
#include "game/shared/guest_calls.h"
#include "game/shared/unnamed_callee.h"

namespace korv::game::tu::u_vessark_card_CARDUnlock {
namespace {

namespace at {
constexpr u32 bitrev = 0x8035350C;
constexpr u32 ReadArrayUnlock = 0x80353678;
constexpr u32 DummyLen = 0x803537BC;
constexpr u32 __CARDUnlock = 0x80353850;
constexpr u32 InitCallback = 0x8035438C;
constexpr u32 DoneCallback = 0x803543FC;
constexpr u32 memset = 0x80003100;
constexpr u32 DSPCheckMailToDSP = 0x80335FC8;
constexpr u32 DSPSendMailToDSP = 0x80336000;
constexpr u32 DSPAddTask = 0x803360D4;
constexpr u32 DCInvalidateRange = 0x803447DC;
constexpr u32 DCFlushRange = 0x8034480C;
constexpr u32 EXIImmEx = 0x80345DC0;
constexpr u32 EXIProbe = 0x8034638C;
constexpr u32 EXISelect = 0x80346688;
constexpr u32 EXIDeselect = 0x803467B4;
constexpr u32 EXIUnlock = 0x80346E74;
constexpr u32 OSGetTick = 0x8034C408;
constexpr u32 __CARDReadStatus = 0x80352684;
constexpr u32 __CARDMountCallback = 0x80356580;
constexpr u32 CardData = 0x80403000;
}  // namespace at

namespace ccb = card_control_block;

// The handshake's own constants.
constexpr u32 kTapsA[] = {2, 10, 19, 28};  // generator A's feedback bits
constexpr u32 kTapsB[] = {5, 12, 20, 31};  // generator B's
constexpr u32 kStartForced = 0x7FEC0000;   // bits forced to one in A's start
constexpr u32 kTaskWord04 = 0x00000001;
constexpr u16 kTaskHalf24 = 0x0000;
constexpr u32 kDummyBits = 0x1F;  // low bits of rand() in a dummy length
constexpr u32 kDummyMinimum = 4;
constexpr u32 kDummyRetries = 10;
constexpr u32 kDummyShiftLimit = 16;  // the re-seed shift runs 1 to this, then 1 again

constexpr u32 kCardDataBytes = 352;
constexpr u32 kFrequency = 4;
constexpr u32 kRead = 0;
constexpr u32 kWrite = 1;
constexpr u8 kReadArray = 0x52;
constexpr u32 kUnlocked = 0x40;
// The C library's srand and rand, in the order the handshake's functions
// first call them.
constexpr u32 kSrand = 0;
constexpr u32 kRand = 1;

// DSP task record fields.
namespace task {
constexpr u32 word04 = 0x04;
constexpr u32 program = 0x0C;
constexpr u32 program_bytes = 0x10;
constexpr u32 word14 = 0x14;
constexpr u32 half24 = 0x24;
constexpr u32 init_callback = 0x28;
constexpr u32 word2c = 0x2C;
constexpr u32 done_callback = 0x30;
constexpr u32 word34 = 0x34;
}  // namespace task

// The complement of the exclusive-or of four bits of v.
u32 feedback(u32 v, const u32 (&taps)[4]) {
  u32 x = 0;
  for (u32 t : taps) x ^= (v >> t) & 1;
  return ~x & 1;
}
// Generator A: right by one, the new bit at 30 (31 cleared); its insertion
// puts the next step's bit into 31.
u32 step_a(u32 v, u32 steps) {
  for (u32 i = 0; i < steps; ++i) v = ((v >> 1) & 0x3FFFFFFF) | (feedback(v, kTapsA) << 30);
  return v;
}
u32 insert_a(u32 v) { return (v & 0x7FFFFFFF) | (feedback(v, kTapsA) << 31); }
// Generator B: left by one, the new bit at 1 (0 cleared); its insertion ORs
// the next step's bit into 0.
u32 step_b(u32 v, u32 steps) {
  for (u32 i = 0; i < steps; ++i) v = ((v << 1) & ~3u) | (feedback(v, kTapsB) << 1);
  return v;
}
u32 insert_b(u32 v) { return v | feedback(v, kTapsB); }

// The handshake's scratch parameter block in the system area.
u32 param_block(Cpu& cpu, u32 b) { return (word(cpu, b + ccb::workBuffer) + 47) & ~31u; }

void bitrev(Cpu& cpu) {
  const u32 v = cpu.regs.gpr[3];
  u32 reversed = 0;
  for (u32 i = 0; i < 32; ++i) reversed |= ((v >> i) & 1) << (31 - i);
  cpu.regs.gpr[3] = reversed;
}

// r3 channel, r4 value, r5 buffer, r6 bytes to read, r7 mode: the special
// read command with the value's bits (mode 0: bits 30-12; else the top 16),
// the filler bytes, then the reply; r3 = 0 or -3.
void ReadArrayUnlock(Cpu& cpu) {
  constexpr u32 F = at::ReadArrayUnlock;
  rt::Regs& r = cpu.regs;
  const u32 channel = r.gpr[3];
  const u32 value = r.gpr[4] & ~0xFFFu;
  const u32 buffer = r.gpr[5];
  const u32 length = r.gpr[6];
  const u32 mode = r.gpr[7];
  const SavedFrame frame = enter_saved_frame(cpu, 64, 26, 40);
  const u32 command = r.gpr[1] + 28;
  const u32 b = ccb::of_channel(channel);
  u32 result = card::kNoCard;
  if (call_args<F, at::EXISelect>(cpu, channel, 0, kFrequency) != 0) {
    call_args<F, at::memset>(cpu, command, 0, 5);
    rt::write8(cpu, command, kReadArray);
    if (mode == 0) {
      rt::write8(cpu, command + 1, u8((value >> 29) & 0x03));
      rt::write8(cpu, command + 2, u8((value >> 21) & 0xFF));
      rt::write8(cpu, command + 3, u8((value >> 19) & 0x03));
      rt::write8(cpu, command + 4, u8((value >> 12) & 0x7F));
    } else {
      rt::write8(cpu, command + 1, u8(value >> 24));
      rt::write8(cpu, command + 2, u8((value >> 16) & 0xFF));
    }
    bool ok = call_args<F, at::EXIImmEx, 0>(cpu, channel, command, 5, kWrite) != 0;
    ok &= call_args<F, at::EXIImmEx, 1>(cpu, channel, word(cpu, b + ccb::workBuffer) + 0x200,
                                        word(cpu, b + ccb::readLatency), kWrite) != 0;
    ok &= call_args<F, at::EXIImmEx, 2>(cpu, channel, buffer, length, kRead) != 0;
    ok &= call_args<F, at::EXIDeselect>(cpu, channel) != 0;
    result = ok ? card::kReady : card::kNoCard;
  }
  r.gpr[3] = result;
  leave_saved_frame(cpu, frame);
}

// A random count of extra reply bytes: low bits of rand() plus one, drawn
// again with a reseeding while below the minimum, at most raised to it.
void DummyLen(Cpu& cpu) {
  constexpr u32 F = at::DummyLen;
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  const UnnamedCallees& library = unnamed_callees<F>(cpu);
  cpu.regs.gpr[3] = call_args<F, at::OSGetTick, 0>(cpu);
  call_unnamed(cpu, library, kSrand, 0);
  call_unnamed(cpu, library, kRand, 0);
  u32 length = (cpu.regs.gpr[3] & kDummyBits) + 1;
  u32 shift = 1;
  for (u32 tries = 0; length < kDummyMinimum && tries < kDummyRetries; ++tries) {
    cpu.regs.gpr[3] = call_args<F, at::OSGetTick, 1>(cpu) << shift;
    call_unnamed(cpu, library, kSrand, 1);
    call_unnamed(cpu, library, kRand, 1);
    length = (cpu.regs.gpr[3] & kDummyBits) + 1;
    shift = shift == kDummyShiftLimit ? 1 : shift + 1;
  }
  cpu.regs.gpr[3] = length < kDummyMinimum ? kDummyMinimum : length;
}

// r3 channel, r4 the 12-byte buffer for the card's flash identity: the
// first phase; r3 = 0 when the DSP task was added, -3 when a read failed.
void __CARDUnlock(Cpu& cpu) {
  constexpr u32 F = at::__CARDUnlock;
  rt::Regs& r = cpu.regs;
  const u32 channel = r.gpr[3];
  const u32 flash = r.gpr[4];
  const SavedFrame frame = enter_saved_frame(cpu, 272, 22, 232);
  const u32 reply = r.gpr[1] + 148;
  const u32 b = ccb::of_channel(channel);
  const u32 param = param_block(cpu, b);
  const UnnamedCallees& library = unnamed_callees<F>(cpu);
  u32 result = card::kNoCard;
  r.gpr[3] = call_args<F, at::OSGetTick>(cpu);
  call_unnamed(cpu, library, kSrand, 0);
  call_unnamed(cpu, library, kRand, 0);
  const u32 start = (r.gpr[3] | kStartForced) & ~0xFFFu;
  const u32 d1 = call_args<F, at::DummyLen, 0>(cpu);
  if (call_args<F, at::ReadArrayUnlock, 0>(cpu, channel, start, reply, d1, 0) == card::kReady) {
    set_word(cpu, b + ccb::unlock_state, insert_a(step_a(start, d1 * 8 + 1)));
    set_word(cpu, b + ccb::unlock_state, call_args<F, at::bitrev>(cpu, word(cpu, b + ccb::unlock_state)));
    const u32 s0 = word(cpu, b + ccb::unlock_state);
    const u32 d2 = call_args<F, at::DummyLen, 1>(cpu);
    if (call_args<F, at::ReadArrayUnlock, 1>(cpu, channel, 0, reply, d2 + 20, 1) == card::kReady) {
      u32 w[5];
      for (u32 k = 0; k < 5; ++k) w[k] = word(cpu, reply + 4 * k);
      w[0] ^= s0;
      for (u32 k = 1; k < 5; ++k) {
        set_word(cpu, b + ccb::unlock_state, insert_b(step_b(word(cpu, b + ccb::unlock_state), 32)));
        w[k] ^= word(cpu, b + ccb::unlock_state);
      }
      set_word(cpu, b + ccb::unlock_state, insert_b(step_b(word(cpu, b + ccb::unlock_state), d2 * 8)));
      set_word(cpu, b + ccb::unlock_state, insert_b(step_b(word(cpu, b + ccb::unlock_state), 33)));
      // The challenge and the DSP's request block.
      const u32 area = word(cpu, b + ccb::workBuffer);
      set_word(cpu, param + 0, w[3]);
      set_word(cpu, param + 4, w[4]);
      set_word(cpu, area + 0, param);
      set_word(cpu, area + 4, 8);
      set_word(cpu, area + 8, 0);
      set_word(cpu, area + 12, param + 32);
      call_args<F, at::DCFlushRange, 0>(cpu, param, 8);
      call_args<F, at::DCInvalidateRange>(cpu, param + 32, 4);
      call_args<F, at::DCFlushRange, 1>(cpu, area, 16);
      const u32 t = b + ccb::unlock_task;
      set_word(cpu, t + task::word04, kTaskWord04);
      set_word(cpu, t + task::program, at::CardData - 0x80000000);
      set_word(cpu, t + task::program_bytes, kCardDataBytes);
      set_word(cpu, t + task::word14, 0);
      rt::write16(cpu, t + task::half24, kTaskHalf24);
      set_word(cpu, t + task::init_callback, at::InitCallback);
      set_word(cpu, t + task::word2c, 0);
      set_word(cpu, t + task::done_callback, at::DoneCallback);
      set_word(cpu, t + task::word34, 0);
      call_args<F, at::DSPAddTask>(cpu, t);
      set_word(cpu, flash + 0, w[0]);
      set_word(cpu, flash + 4, w[1]);
      set_word(cpu, flash + 8, w[2]);
      result = card::kReady;
    }
  }
  r.gpr[3] = result;
  leave_saved_frame(cpu, frame);
}

// The channel of a task record: 0 for block 0's, else 1.
u32 task_channel(u32 t) { return t == ccb::of_channel(0) + ccb::unlock_task ? 0 : 1; }

// r3 task: the DSP is mailed its parameters' address.
void InitCallback(Cpu& cpu) {
  constexpr u32 F = at::InitCallback;
  rt::Regs& r = cpu.regs;
  const u32 b = ccb::of_channel(task_channel(r.gpr[3]));
  const SavedFrame frame = enter_saved_frame(cpu, 24, 31, 20);
  r.gpr[31] = b;
  call_args<F, at::DSPSendMailToDSP, 0>(cpu, 0xFF000000);
  while (call_args<F, at::DSPCheckMailToDSP, 0>(cpu) != 0) {
  }
  call_args<F, at::DSPSendMailToDSP, 1>(cpu, word(cpu, b + ccb::workBuffer));
  while (call_args<F, at::DSPCheckMailToDSP, 1>(cpu) != 0) {
  }
  leave_saved_frame(cpu, frame);
}

// r3 task: the DSP's answer sent to the card in two commands, the card's
// status read, and the mount continued with the outcome.
void DoneCallback(Cpu& cpu) {
  constexpr u32 F = at::DoneCallback;
  rt::Regs& r = cpu.regs;
  const u32 channel = task_channel(r.gpr[3]);
  const SavedFrame frame = enter_saved_frame(cpu, 136, 28, 120);
  const u32 sp = r.gpr[1];
  const u32 status = sp + 48;
  const u32 reply = sp + 52;
  const u32 b = ccb::of_channel(channel);
  const u32 answer = word(cpu, param_block(cpu, b) + 32);
  const u32 d3 = call_args<F, at::DummyLen, 0>(cpu);
  if (call_args<F, at::ReadArrayUnlock, 0>(cpu, channel, (word(cpu, b + ccb::unlock_state) ^ answer) & 0xFFFF0000,
                                           reply, d3, 1) != card::kReady) {
    call_args<F, at::EXIUnlock, 0>(cpu, channel);
    call_args<F, at::__CARDMountCallback, 0>(cpu, channel, card::kNoCard);
  } else {
    const u32 steps = d3 * 8 + word(cpu, b + ccb::readLatency) * 8 + 33;
    set_word(cpu, b + ccb::unlock_state, insert_b(step_b(word(cpu, b + ccb::unlock_state), steps)));
    const u32 s7 = word(cpu, b + ccb::unlock_state);
    const u32 d4 = call_args<F, at::DummyLen, 1>(cpu);
    if (call_args<F, at::ReadArrayUnlock, 1>(cpu, channel, ((s7 >> 16) ^ answer) << 16, reply, d4, 1) != card::kReady) {
      call_args<F, at::EXIUnlock, 1>(cpu, channel);
      call_args<F, at::__CARDMountCallback, 1>(cpu, channel, card::kNoCard);
    } else {
      const u32 read = call_args<F, at::__CARDReadStatus>(cpu, channel, status);
      if (call_args<F, at::EXIProbe>(cpu, channel) == 0) {
        call_args<F, at::EXIUnlock, 2>(cpu, channel);
        call_args<F, at::__CARDMountCallback, 2>(cpu, channel, card::kNoCard);
      } else if (read != card::kReady) {
        call_args<F, at::__CARDMountCallback, 3>(cpu, channel, read);
      } else if (rt::read8(cpu, status) & kUnlocked) {
        call_args<F, at::__CARDMountCallback, 4>(cpu, channel, card::kReady);
      } else {
        call_args<F, at::EXIUnlock, 3>(cpu, channel);
        call_args<F, at::__CARDMountCallback, 5>(cpu, channel, card::kIoError);
      }
    }
  }
  leave_saved_frame(cpu, frame);
}

constexpr Port kPorts[] = {
    {at::bitrev, bitrev, rt::return_kind::r3},
    {at::ReadArrayUnlock, ReadArrayUnlock, rt::return_kind::r3},
    {at::DummyLen, DummyLen, rt::return_kind::r3},
    {at::__CARDUnlock, __CARDUnlock, rt::return_kind::r3},
    {at::InitCallback, InitCallback, rt::return_kind::none},
    {at::DoneCallback, DoneCallback, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_card_CARDUnlock
