// Common/EXITransferBuffer/EXITransferBuffer: the routine at 0x800055F0 that
// moves one buffer to or from the replay device on EXI channel 1, device 0.
// Where the replay device serves that address itself, its pinned routine
// keeps this one from being installed.
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"
#include "game/patched/variant.h"

namespace korv::game::patched {

namespace {

namespace at {
// Moves one buffer by DMA over EXI channel 1 with interrupts off, resuming block by block after
// each call. The buffer, length and direction arrive in r3, r4 and r5 and are kept in r30, r29 and
// r31, because the calls in between reuse the argument registers. The channel is attached, locked
// and selected before the transfer, and released in the reverse order after it. A zero direction
// means receive, and a nonzero one means send. The two cache loops sit on opposite sides of the
// transfer, and one run takes just one of them.
constexpr u32 stub_800055F0 = 0x800055F0;
constexpr u32 EXIDma = 0x80345E60;
constexpr u32 EXISync = 0x80345F4C;
constexpr u32 EXIAttach = 0x803464C0;
constexpr u32 EXIDetach = 0x803465CC;
constexpr u32 EXISelect = 0x80346688;
constexpr u32 EXIDeselect = 0x803467B4;
constexpr u32 EXILock = 0x80346D80;
constexpr u32 EXIUnlock = 0x80346E74;
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
}  // namespace at

constexpr CodeWord kWords[] = {
    {0x0, 0x7C0802A6},   {0x4, 0x90010004},   {0x8, 0x9421FF20},   {0xC, 0xBE8100B0},   {0x10, 0x7C7E1B78},
    {0x14, 0x7C9D2378},  {0x18, 0x7CBF2B78},  {0x1C, 0x3D808034},  {0x20, 0x618C7364},  {0x24, 0x7D8903A6},
    {0x28, 0x4E800421},  {0x2C, 0x7C7C1B78},  {0x30, 0x2C1F0000},  {0x34, 0x41820020},  {0x38, 0x38600000},
    {0x3C, 0x7C1E18AC},  {0x40, 0x38630020},  {0x44, 0x7C03E800},  {0x48, 0x4180FFF4},  {0x4C, 0x7C0004AC},
    {0x50, 0x4C00012C},  {0x54, 0x38600001},  {0x58, 0x38800000},  {0x5C, 0x3D808034},  {0x60, 0x618C64C0},
    {0x64, 0x7D8903A6},  {0x68, 0x4E800421},  {0x6C, 0x38600001},  {0x70, 0x3D808034},  {0x74, 0x618C6D80},
    {0x78, 0x7D8903A6},  {0x7C, 0x4E800421},  {0x80, 0x38600001},  {0x84, 0x38800000},  {0x88, 0x38A00005},
    {0x8C, 0x3D808034},  {0x90, 0x618C6688},  {0x94, 0x7D8903A6},  {0x98, 0x4E800421},  {0x9C, 0x38600001},
    {0xA0, 0x7FC4F378},  {0xA4, 0x7FA5EB78},  {0xA8, 0x7FE6FB78},  {0xAC, 0x38E00000},  {0xB0, 0x3D808034},
    {0xB4, 0x618C5E60},  {0xB8, 0x7D8903A6},  {0xBC, 0x4E800421},  {0xC0, 0x38600001},  {0xC4, 0x3D808034},
    {0xC8, 0x618C5F4C},  {0xCC, 0x7D8903A6},  {0xD0, 0x4E800421},  {0xD4, 0x38600001},  {0xD8, 0x3D808034},
    {0xDC, 0x618C67B4},  {0xE0, 0x7D8903A6},  {0xE4, 0x4E800421},  {0xE8, 0x38600001},  {0xEC, 0x3D808034},
    {0xF0, 0x618C6E74},  {0xF4, 0x7D8903A6},  {0xF8, 0x4E800421},  {0xFC, 0x38600001},  {0x100, 0x3D808034},
    {0x104, 0x618C65CC}, {0x108, 0x7D8903A6}, {0x10C, 0x4E800421}, {0x110, 0x2C1F0000}, {0x114, 0x40820020},
    {0x118, 0x38600000}, {0x11C, 0x7C1E1BAC}, {0x120, 0x38630020}, {0x124, 0x7C03E800}, {0x128, 0x4180FFF4},
    {0x12C, 0x7C0004AC}, {0x130, 0x4C00012C}, {0x134, 0x7F83E378}, {0x138, 0x3D808034}, {0x13C, 0x618C738C},
    {0x140, 0x7D8903A6}, {0x144, 0x4E800421}, {0x148, 0xBA8100B0}, {0x14C, 0x800100E4}, {0x150, 0x382100E0},
    {0x154, 0x7C0803A6}, {0x158, 0x4E800020}};
constexpr PatchSite kSites[] = {insert_site(at::stub_800055F0, 88, kWords)};
// The site is the routine's own entry address, so the whole routine lives in the window, and the
// entry case does no more than step into it.
constexpr VariantForm kForm{"stub_800055F0", at::stub_800055F0, 4, {{{at::stub_800055F0, 88}}}, 1};

// Must stay constexpr, since its results are case labels; the offsets are those of kWords.
constexpr u32 at_code(u32 offset) { return window(0) + offset; }

constexpr u32 kChannel = 1;
constexpr u32 kClock = 5;
constexpr u32 kCacheLine = 0x20;

// The cache loops (dcbf before a send, dcbi after a receive) change nothing
// but their counter and CR0; the body runs at least once.
void cache_lines(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  r[3] = 0;
  // A length of 0x50 takes three rounds and leaves r3 at 0x60; a length of 0 takes one and leaves
  // 0x20. The compare is signed, as in the guest code.
  do {
    r[3] += kCacheLine;
    ppc::cmpw(cpu.regs, 0, r[3], r[29]);
  } while (i32(r[3]) < i32(r[29]));
}

void stub_800055F0(Cpu& cpu) {
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  for (;;) {
    switch (v.pc) {
      case at::stub_800055F0: v.enter_code(0); break;
      case at_code(0x0):
        open_stub_frame(cpu);
        r[30] = r[3];
        r[29] = r[4];
        r[31] = r[5];
        v.call_absolute(at::OSDisableInterrupts, 0, 0x2C);
        break;
      case at_code(0x2C):
        // The previous interrupt state, handed back at the end, so a caller that already had
        // interrupts off keeps them off.
        r[28] = r[3];
        ppc::cmpw(cpu.regs, 0, r[31], 0);
        // A send has its cache loop here, so that memory holds the data before the DMA reads it; a
        // receive skips to the attach.
        v.pc = r[31] == 0 ? at_code(0x54) : at_code(0x38);
        break;
      case at_code(0x38):
        cache_lines(cpu);
        v.pc = at_code(0x54);
        break;
      case at_code(0x54):
        r[3] = kChannel;
        // No callback is given for the attach. The results of the EXI calls are not tested, so
        // each step runs whatever the one before it returned.
        r[4] = 0;
        v.call_absolute(at::EXIAttach, 0, 0x6C);
        break;
      case at_code(0x6C):
        r[3] = kChannel;
        v.call_absolute(at::EXILock, 0, 0x80);
        break;
      case at_code(0x80):
        r[3] = kChannel;
        r[4] = 0;
        r[5] = kClock;
        v.call_absolute(at::EXISelect, 0, 0x9C);
        break;
      case at_code(0x9C):
        r[3] = kChannel;
        r[4] = r[30];
        r[5] = r[29];
        // The direction flag is passed on unchanged as the transfer type.
        r[6] = r[31];
        // With no completion callback, the end of the transfer is known only through the EXISync
        // that follows.
        r[7] = 0;
        v.call_absolute(at::EXIDma, 0, 0xC0);
        break;
      case at_code(0xC0):
        r[3] = kChannel;
        // Waits for the DMA to finish; the device must stay selected and the buffer untouched
        // until then.
        v.call_absolute(at::EXISync, 0, 0xD4);
        break;
      case at_code(0xD4):
        r[3] = kChannel;
        v.call_absolute(at::EXIDeselect, 0, 0xE8);
        break;
      case at_code(0xE8):
        r[3] = kChannel;
        v.call_absolute(at::EXIUnlock, 0, 0xFC);
        break;
      case at_code(0xFC):
        r[3] = kChannel;
        v.call_absolute(at::EXIDetach, 0, 0x110);
        break;
      case at_code(0x110):
        ppc::cmpw(cpu.regs, 0, r[31], 0);
        // The mirror of the first test: only a receive runs the loop here, after the transfer, so
        // that stale cache lines do not hide the data that arrived.
        v.pc = r[31] != 0 ? at_code(0x134) : at_code(0x118);
        break;
      case at_code(0x118):
        cache_lines(cpu);
        v.pc = at_code(0x134);
        break;
      case at_code(0x134):
        r[3] = r[28];
        v.call_absolute(at::OSRestoreInterrupts, 0, 0x148);
        break;
      case at_code(0x148):
        // Restores the caller's registers and link register, so it has to come before lr is used
        // as the way out.
        close_stub_frame(cpu);
        if (v.exit_to(cpu.regs.lr)) return;
        break;
      default: v.no_block();
    }
  }
}

}  // namespace

namespace rows {
const PatchedFunction stub_800055F0{"stub_800055F0", kSites, patched::stub_800055F0, at::stub_800055F0};
}  // namespace rows

}  // namespace korv::game::patched
