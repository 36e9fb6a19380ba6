// The crowd-sound object's frame process under Recording/FlushFrameBuffer,
// whose code closes a recorded frame in its epilogue: the frame-end event
// goes behind the events the other recording codes collected in the
// recording frame buffer, the whole buffer goes to the replay device in one
// transfer, and the buffer is emptied.
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"
#include "game/patched/variant.h"
#include "game/shared/guest_calls.h"
#include "game/shared/saved_registers.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 stub_800055F0 = 0x800055F0;
constexpr u32 stub_80005604 = 0x80005604;
constexpr u32 fn_803219AC = 0x803219AC;
constexpr u32 un_80321A00 = 0x80321A00;
constexpr u32 un_80321AF4 = 0x80321AF4;
constexpr u32 state_machine = 0x80479D30;
constexpr u32 crowdsfx_ptr = 0x804D7050;
}  // namespace at

// The recording state of the recording codes.
constexpr u32 kRecordingRecord = 0x804D6CEC;  // its word +0: the frame buffer
// Bytes collected so far in this frame; it is also the offset at which the next event goes.
constexpr u32 kFrameBufferLength = 0x804D6CF0;
constexpr u32 kFrameIndex = 0x804D6CF4;
constexpr u32 kFrameBoundRecord = 0x804D6CBC;  // read in the scene 0x208 only
constexpr u32 kFrameEnd = 0x3C;
constexpr u32 kBoundScene = 0x208;

constexpr u32 kSite = 0x803219EC;
constexpr u32 kOwnWord = 0x8001001C;  // lwz r0, 0x1C(r1)
// The listed words run from 0x00 to 0xE0, which makes 57, and the branch back at 0xE4 is the last.
constexpr u32 kWords = 58;
constexpr u32 kMaxFrames = 0x10000;

constexpr CodeWord kFlushWords[] = {
    {0x00, 0x7C0802A6}, {0x04, 0x90010004}, {0x08, 0x9421FF20}, {0x0C, 0xBE8100B0}, {0x10, 0x3D808000},
    {0x14, 0x618C5604}, {0x18, 0x7D8903A6}, {0x1C, 0x4E800421}, {0x20, 0x2C030000}, {0x24, 0x418200A8},
    {0x28, 0x806DB64C}, {0x2C, 0x83C30000}, {0x30, 0x83ADB650}, {0x34, 0x7F9EEA14}, {0x38, 0x2C1D0000},
    {0x3C, 0x41820090}, {0x40, 0x3860003C}, {0x44, 0x987C0000}, {0x48, 0x806DB654}, {0x4C, 0x907C0001},
    {0x50, 0x3C608048}, {0x54, 0x80639D30}, {0x58, 0x5463443E}, {0x5C, 0x2C030208}, {0x60, 0x806DB654},
    {0x64, 0x4082003C}, {0x68, 0x80ADB61C}, {0x6C, 0x88850010}, {0x70, 0x2C040000}, {0x74, 0x4082002C},
    {0x78, 0x8885000F}, {0x7C, 0x2C040000}, {0x80, 0x40820020}, {0x84, 0x80850AC9}, {0x88, 0x3884FF85},
    {0x8C, 0x80E50AD6}, {0x90, 0x7C872050}, {0x94, 0x7C041800}, {0x98, 0x40800008}, {0x9C, 0x7C832378},
    {0xA0, 0x907C0005}, {0xA4, 0x3BBD0009}, {0xA8, 0x7FC3F378}, {0xAC, 0x7FA4EB78}, {0xB0, 0x38A00001},
    {0xB4, 0x3D808000}, {0xB8, 0x618C55F0}, {0xBC, 0x7D8903A6}, {0xC0, 0x4E800421}, {0xC4, 0x38600000},
    {0xC8, 0x906DB650}, {0xCC, 0xBA8100B0}, {0xD0, 0x800100E4}, {0xD4, 0x382100E0}, {0xD8, 0x7C0803A6},
    {0xDC, 0x8001001C}, {0xE0, 0x60000000}};
constexpr PatchSite kSites[] = {insert_site(kSite, kWords, kFlushWords)};
constexpr VariantForm kForm{"fn_803219AC", at::fn_803219AC, 84, {{{kSite, kWords}}}, 1};

constexpr u32 at_code(u32 offset) { return window(0) + offset; }

void fn_803219AC(Cpu& cpu) {
  constexpr u32 self = at::fn_803219AC;
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  // Filled in the first block and used in the last one, so it has to live outside the dispatch
  // loop.
  SavedFrame frame{};
  for (;;) {
    switch (v.pc) {
      case at::fn_803219AC: {
        frame = enter_frame_saving_down(cpu, 0x18, 31, 0x14);
        r[31] = r[3];
        const u32 s = rt::read32(cpu, at::crowdsfx_ptr);
        const u32 frames = rt::read32(cpu, s + 4);
        // The counter stops at 0x10000 instead of growing further; the comparison is signed.
        if (i32(frames) < i32(kMaxFrames)) rt::write32(cpu, s + 4, frames + 1);
        call_from<self, at::un_80321A00>(cpu, {r[31]});
        call_from<self, at::un_80321AF4>(cpu, {r[31]});
        v.pc = kSite;
        break;
      }
      case kSite:
        if (!v.inserted(0, kOwnWord)) {
          r[0] = rt::read32(cpu, r[1] + 0x1C);
          v.pc = kSite + 4;
        }
        break;
      // Both ways here leave the saved LR in r0, read from r1 + 0x1C, which is the 0x18-byte frame
      // plus 4.
      case kSite + 4:  // the epilogue after the reload of LR's slot
        restore_gpr(cpu, 31, 0x14);
        r[1] += 0x18;
        cpu.regs.lr = r[0];
        return leave_block_port(cpu, frame.entry_lr);
      // The inserted words open a frame of 0xE0 bytes and save r20 to r31 in it, so the blocks
      // below may use r28 to r30 across the calls.
      case at_code(0x00):
        open_stub_frame(cpu);
        v.call_absolute(at::stub_80005604, 0, 0x20);
        break;
      // r3 is the answer of the call just made. On 0 the code goes straight to closing its frame,
      // and buffer and length stay as they were.
      case at_code(0x20):  // a scene that records
        ppc::cmpw(cpu.regs, 0, r[3], 0);
        v.pc = r[3] == 0 ? at_code(0xCC) : at_code(0x28);
        break;
      // r28 is the first free byte behind the collected events. A length of 0 skips the flush, so
      // a frame-end event is never sent alone.
      case at_code(0x28):  // a frame with events
        r[3] = rt::read32(cpu, kRecordingRecord);
        r[30] = rt::read32(cpu, r[3]);
        r[29] = rt::read32(cpu, kFrameBufferLength);
        r[28] = r[30] + r[29];
        ppc::cmpw(cpu.regs, 0, r[29], 0);
        v.pc = r[29] == 0 ? at_code(0xCC) : at_code(0x40);
        break;
      // The event takes 9 bytes: the command at +0, the frame index at +1 and the bound frame at
      // +5. With 100 bytes collected it fills 100 to 108, and 109 bytes are sent.
      case at_code(0x40):  // the frame-end event
        r[3] = kFrameEnd;
        rt::write8(cpu, r[28], u8(r[3]));
        r[3] = rt::read32(cpu, kFrameIndex);
        rt::write32(cpu, r[28] + 1, r[3]);
        {
          // Rotating left by 8 and keeping the low half puts the word's last byte above its first
          // one. A word with first byte 0x08 and last byte 0x02 gives 0x0208, whatever the two
          // middle bytes are.
          const u32 scene = ppc::rlwinm(rt::read32(cpu, at::state_machine), 8, 16, 31);
          ppc::cmpw(cpu.regs, 0, scene, kBoundScene);
          // The current frame index is the default for the bound frame. It stays in r3 unless the
          // three blocks below find a smaller value.
          r[3] = rt::read32(cpu, kFrameIndex);
          v.pc = scene != kBoundScene ? at_code(0xA0) : at_code(0x68);
        }
        break;
      // The bytes at +0x10 and +0xF must both be 0 before the record's own frame numbers are used.
      case at_code(0x68):
        r[5] = rt::read32(cpu, kFrameBoundRecord);
        r[4] = rt::read8(cpu, r[5] + 0x10);
        ppc::cmpw(cpu.regs, 0, r[4], 0);
        v.pc = r[4] != 0 ? at_code(0xA0) : at_code(0x78);
        break;
      case at_code(0x78):
        r[4] = rt::read8(cpu, r[5] + 0xF);
        ppc::cmpw(cpu.regs, 0, r[4], 0);
        v.pc = r[4] != 0 ? at_code(0xA0) : at_code(0x84);
        break;
      case at_code(0x84):  // the bound frame: the smaller of the two
        // For example 500 - 0x7B - 10 = 367. At frame index 400 the event gets 367, and at 300 it
        // keeps 300. The comparison is signed, so a negative result also replaces the index.
        r[4] = rt::read32(cpu, r[5] + 0xAC9) - 0x7B;
        r[7] = rt::read32(cpu, r[5] + 0xAD6);
        r[4] = r[4] - r[7];
        ppc::cmpw(cpu.regs, 0, r[4], r[3]);
        v.pc = i32(r[4]) >= i32(r[3]) ? at_code(0xA0) : at_code(0x9C);
        break;
      case at_code(0x9C):
        r[3] = r[4];
        v.pc = at_code(0xA0);
        break;
      case at_code(0xA0):  // the buffer to the device
        rt::write32(cpu, r[28] + 5, r[3]);
        // Only the register grows by the 9 bytes; the length in memory keeps its old value until
        // it is cleared after the transfer.
        r[29] += 9;
        r[3] = r[30];
        r[4] = r[29];
        r[5] = 1;
        v.call_absolute(at::stub_800055F0, 0, 0xC4);
        break;
      // Emptied once the transfer has returned, so that the next frame's events start at the
      // beginning of the buffer again.
      case at_code(0xC4):
        r[3] = 0;
        rt::write32(cpu, kFrameBufferLength, r[3]);
        v.pc = at_code(0xCC);
        break;
      case at_code(0xCC):
        // The stub frame must be closed first: only then does r1 + 0x1C address the LR slot of
        // this function's own frame.
        close_stub_frame(cpu);
        r[0] = rt::read32(cpu, r[1] + 0x1C);  // the replaced instruction
        v.pc = kSite + 4;
        break;
      default: v.no_block();
    }
  }
}

}  // namespace

namespace rows {
const PatchedFunction fn_803219AC{"fn_803219AC", kSites, patched::fn_803219AC, at::fn_803219AC};
}  // namespace rows

}  // namespace korv::game::patched
