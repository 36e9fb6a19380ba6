// TUL_OSInit under the bootloader code Bootloader/main, which replaces its
// call of OSSetArenaLo with a code list loader: it fetches the playback code
// list from the replay device into a heap of its own at the bottom of the
// arena, writes every code of it into guest memory through the code-list
// walker, and moves the arena bottom past that heap before the game makes
// its heaps. The code writer at +0x18C, which the walker calls through a
// pointer, is an injected-code block of its own.
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"
#include "game/patched/variant.h"
#include "game/shared/os_init.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 memcpy = 0x800031F4;
constexpr u32 stub_800055F0 = 0x800055F0;
constexpr u32 stub_800055FC = 0x800055FC;
constexpr u32 TRK_flush_cache = 0x80328F50;
constexpr u32 OSAllocFromHeap = 0x80343EF0;
constexpr u32 OSCreateHeap = 0x803440E8;
constexpr u32 OSDestroyHeap = 0x80344154;
constexpr u32 OSSetArenaLo = 0x803444E0;
constexpr u32 TUL_OSInit = 0x80375304;
// The guest words reach this global as r13 - 0x503C and the next as r13 - 0x3FE8; the fixed
// addresses match an r13 of 0x804DB6A0.
constexpr u32 lbl_804D6664 = 0x804D6664;
constexpr u32 tul_heap_next_arena_lo = 0x804D76B8;
}  // namespace at

constexpr u32 kSite = kOsInitArenaSite;
// The displacement is -0x30EA0, which leads from 0x80375380 to 0x803444E0.
constexpr u32 kOwnCall = 0x4BFCF161;  // bl OSSetArenaLo
constexpr u32 kWords = 160;
// This is the word right after the blrl at 0x188, so the address that blrl leaves in lr is the
// writer's entry.
constexpr u32 kWriterEntry = 0x18C;
// Where the loader keeps the loaded list's address for the other codes.
constexpr u32 kCodeListPointer = 0x80005600;

constexpr CodeWord kLoaderWords[] = {
    {0x0, 0x3D808034},   {0x4, 0x618C44E0},   {0x8, 0x7D8903A6},   {0xC, 0x4E800421},   {0x10, 0x7C0802A6},
    {0x14, 0x90010004},  {0x18, 0x9421FF20},  {0x1C, 0xBE8100B0},  {0x20, 0x7FE3FB78},  {0x24, 0x389F0040},
    {0x28, 0x3D808034},  {0x2C, 0x618C40E8},  {0x30, 0x7D8903A6},  {0x34, 0x4E800421},  {0x38, 0x7C7A1B78},
    {0x3C, 0x7F43D378},  {0x40, 0x38800020},  {0x44, 0x3D808034},  {0x48, 0x618C3EF0},  {0x4C, 0x7D8903A6},
    {0x50, 0x4E800421},  {0x54, 0x7C791B78},  {0x58, 0x386000D3},  {0x5C, 0x98790000},  {0x60, 0x7F23CB78},
    {0x64, 0x38800001},  {0x68, 0x38A00001},  {0x6C, 0x3D808000},  {0x70, 0x618C55F0},  {0x74, 0x7D8903A6},
    {0x78, 0x4E800421},  {0x7C, 0x7F23CB78},  {0x80, 0x38800004},  {0x84, 0x38A00000},  {0x88, 0x3D808000},
    {0x8C, 0x618C55F0},  {0x90, 0x7D8903A6},  {0x94, 0x4E800421},  {0x98, 0x83990000},  {0x9C, 0x7F43D378},
    {0xA0, 0x3D808034},  {0xA4, 0x618C4154},  {0xA8, 0x7D8903A6},  {0xAC, 0x4E800421},  {0xB0, 0x3B9C001F},
    {0xB4, 0x579C0034},  {0xB8, 0x7FE3FB78},  {0xBC, 0x7FFFE214},  {0xC0, 0x3BFF00C0},  {0xC4, 0x7FE4FB78},
    {0xC8, 0x3D808034},  {0xCC, 0x618C40E8},  {0xD0, 0x7D8903A6},  {0xD4, 0x4E800421},  {0xD8, 0x7C7A1B78},
    {0xDC, 0x7F43D378},  {0xE0, 0x7F84E378},  {0xE4, 0x3D808034},  {0xE8, 0x618C3EF0},  {0xEC, 0x7D8903A6},
    {0xF0, 0x4E800421},  {0xF4, 0x7C791B78},  {0xF8, 0x386000D4},  {0xFC, 0x98790000},  {0x100, 0x93390001},
    {0x104, 0x7F23CB78}, {0x108, 0x38800005}, {0x10C, 0x38A00001}, {0x110, 0x3D808000}, {0x114, 0x618C55F0},
    {0x118, 0x7D8903A6}, {0x11C, 0x4E800421}, {0x120, 0x7F23CB78}, {0x124, 0x7F84E378}, {0x128, 0x38A00000},
    {0x12C, 0x3D808000}, {0x130, 0x618C55F0}, {0x134, 0x7D8903A6}, {0x138, 0x4E800421}, {0x13C, 0x93EDC018},
    {0x140, 0x3C608000}, {0x144, 0x60635600}, {0x148, 0x93230000}, {0x14C, 0x38790008}, {0x150, 0x48000039},
    {0x154, 0x7C8802A6}, {0x158, 0x3D808000}, {0x15C, 0x618C55FC}, {0x160, 0x7D8903A6}, {0x164, 0x4E800421},
    {0x168, 0x7F43D378}, {0x16C, 0x38800080}, {0x170, 0x3D808034}, {0x174, 0x618C3EF0}, {0x178, 0x7D8903A6},
    {0x17C, 0x4E800421}, {0x180, 0x906DAFC4}, {0x184, 0x480000E0}, {0x188, 0x4E800021}, {0x18C, 0x2C050000},
    {0x190, 0x418200D0}, {0x194, 0x7C0802A6}, {0x198, 0x90010004}, {0x19C, 0x9421FF20}, {0x1A0, 0xBE8100B0},
    {0x1A4, 0x7C7F1B78}, {0x1A8, 0x7C9E2378}, {0x1AC, 0x7CBD2B78}, {0x1B0, 0x839E0000}, {0x1B4, 0x579C01FE},
    {0x1B8, 0x679C8000}, {0x1BC, 0x2C1F0006}, {0x1C0, 0x41820014}, {0x1C4, 0x2C1F00C2}, {0x1C8, 0x41820014},
    {0x1CC, 0x3B7E0004}, {0x1D0, 0x48000048}, {0x1D4, 0x3B7E0008}, {0x1D8, 0x48000040}, {0x1DC, 0x387E0008},
    {0x1E0, 0x7C7C1850}, {0x1E4, 0x546301BA}, {0x1E8, 0x64634800}, {0x1EC, 0x90610008}, {0x1F0, 0x3B610008},
    {0x1F4, 0x809E0004}, {0x1F8, 0x54841838}, {0x1FC, 0x7C9E2214}, {0x200, 0x38BC0004}, {0x204, 0x7CA42850},
    {0x208, 0x54A501BA}, {0x20C, 0x64A54800}, {0x210, 0x38A5FFFC}, {0x214, 0x90A40004}, {0x218, 0x7F83E378},
    {0x21C, 0x7F64DB78}, {0x220, 0x7FA5EB78}, {0x224, 0x3D808000}, {0x228, 0x618C31F4}, {0x22C, 0x7D8903A6},
    {0x230, 0x4E800421}, {0x234, 0x7F83E378}, {0x238, 0x7FA4EB78}, {0x23C, 0x3D808032}, {0x240, 0x618C8F50},
    {0x244, 0x7D8903A6}, {0x248, 0x4E800421}, {0x24C, 0xBA8100B0}, {0x250, 0x800100E4}, {0x254, 0x382100E0},
    {0x258, 0x7C0803A6}, {0x25C, 0x60000000}, {0x260, 0x4E800020}, {0x264, 0xBA8100B0}, {0x268, 0x800100E4},
    {0x26C, 0x382100E0}, {0x270, 0x7C0803A6}, {0x274, 0x83EDC018}, {0x278, 0x60000000}};
constexpr PatchSite kSites[] = {insert_site(kSite, kWords, kLoaderWords)};

constexpr VariantForm kOsInit{"TUL_OSInit", at::TUL_OSInit, 256, {{{kSite, kWords}}}, 1};
// Names the same insert as kOsInit, so loader_block can serve both the whole function and the
// writer called on its own.
constexpr VariantForm kWriter{"code_80375380_18C__edf8446a", kSite, 4, {{{kSite, kWords}}}, 1};

constexpr u32 at_code(u32 offset) { return window(0) + offset; }

// One block of Bootloader/main at the variant's pc.
Step loader_block(Variant& v) {
  // Each block leaves the next address in v.pc, and a call names the offset where the code
  // resumes. Values that must outlast a call are kept in r25 to r31, which guest callees preserve.
  Cpu& cpu = v.cpu();
  auto& r = cpu.regs.gpr;
  switch (v.pc) {
    case at_code(0x000):  // the call the branch replaced
      // r3 still holds the argument prepared for the replaced call.
      v.call_absolute(at::OSSetArenaLo, 0, 0x010);
      return Step::next;
    case at_code(0x010):  // a heap for the command
      open_stub_frame(cpu);
      // r31 is the arena bottom. This heap spans only 0x40 bytes from there, for a 0x20-byte
      // buffer, and the list's heap later starts at the same address.
      r[3] = r[31];
      r[4] = r[31] + 0x40;
      v.call_absolute(at::OSCreateHeap, 0, 0x038);
      return Step::next;
    case at_code(0x038):
      r[26] = r[3];
      r[3] = r[26];
      r[4] = 0x20;
      v.call_absolute(at::OSAllocFromHeap, 0, 0x054);
      return Step::next;
    case at_code(0x054):  // the list's length
      r[25] = r[3];
      // The command byte goes out with r5 = 1. The next block fetches four bytes with r5 = 0 into
      // the same buffer, over the command.
      r[3] = 0xD3;
      rt::write8(cpu, r[25], u8(r[3]));
      r[3] = r[25];
      r[4] = 1;
      r[5] = 1;
      v.call_absolute(at::stub_800055F0, 0, 0x07C);
      return Step::next;
    case at_code(0x07C):
      r[3] = r[25];
      r[4] = 4;
      r[5] = 0;
      v.call_absolute(at::stub_800055F0, 0, 0x098);
      return Step::next;
    case at_code(0x098):
      // The length is taken out first, because the buffer lies in the heap destroyed here.
      r[28] = rt::read32(cpu, r[25]);
      r[3] = r[26];
      v.call_absolute(at::OSDestroyHeap, 0, 0x0B0);
      return Step::next;
    case at_code(0x0B0):  // a heap for the list, kept
      // Rounded up to a multiple of 32: 0x1234 becomes 0x1240.
      r[28] = (r[28] + 31) & ~31u;
      // r3 takes the old bottom before r31 moves to the heap's end. The extra 0xC0 covers the
      // 0x80-byte block allocated at 0x168 and leaves 0x40 over. From 0x80500000 with a list of
      // 0x1240 bytes, the end is 0x80501300.
      r[3] = r[31];
      r[31] += r[28];
      r[31] += 0xC0;
      r[4] = r[31];
      v.call_absolute(at::OSCreateHeap, 0, 0x0D8);
      return Step::next;
    case at_code(0x0D8):
      r[26] = r[3];
      r[3] = r[26];
      r[4] = r[28];
      v.call_absolute(at::OSAllocFromHeap, 0, 0x0F4);
      return Step::next;
    case at_code(0x0F4):  // the list
      r[25] = r[3];
      // The command is five bytes, 0xD4 and then the buffer's own address from offset 1: a buffer
      // at 0x80500020 gives D4 80 50 00 20.
      r[3] = 0xD4;
      rt::write8(cpu, r[25], u8(r[3]));
      rt::write32(cpu, r[25] + 1, r[25]);
      r[3] = r[25];
      r[4] = 5;
      r[5] = 1;
      v.call_absolute(at::stub_800055F0, 0, 0x120);
      return Step::next;
    case at_code(0x120):
      r[3] = r[25];
      // The rounded length is requested, the same as was allocated, and the list overwrites the
      // command.
      r[4] = r[28];
      r[5] = 0;
      v.call_absolute(at::stub_800055F0, 0, 0x13C);
      return Step::next;
    case at_code(0x13C):  // every code written by the writer
      // The heap's end goes to memory because closing the frame at 0x264 brings the old r31 back.
      rt::write32(cpu, at::tul_heap_next_arena_lo, r[31]);
      r[3] = kCodeListPointer;
      rt::write32(cpu, r[3], r[25]);
      // The walker is to start 8 bytes into the list. r3 can be set already, since the local call
      // only fetches an address into lr.
      r[3] = r[25] + 8;
      v.local_call(0, 0x154, 0x188);
      return Step::next;
    case at_code(0x154):
      // lr holds the writer's address after the blrl; it becomes the walker's callback.
      r[4] = cpu.regs.lr;
      v.call_absolute(at::stub_800055FC, 0, 0x168);
      return Step::next;
    case at_code(0x168):
      // r26 is still the list's heap, so this block also lies below the new arena bottom.
      r[3] = r[26];
      r[4] = 0x80;
      v.call_absolute(at::OSAllocFromHeap, 0, 0x180);
      return Step::next;
    case at_code(0x180):
      rt::write32(cpu, at::lbl_804D6664, r[3]);
      // The writer's code lies in between and must not be run into from here.
      v.pc = at_code(0x264);
      return Step::next;
    case at_code(0x188):  // blrl: hands out the writer's address
      if (!v.blrl(0, kWriterEntry)) v.pc = at_code(kWriterEntry);
      return Step::next;
    case at_code(0x18C):  // the writer: r3 type, r4 the code, r5 its bytes
      // A code of zero bytes leaves before the frame is opened, so the shared return at 0x260 must
      // not close one.
      ppc::cmpw(cpu.regs, 0, r[5], 0);
      v.pc = r[5] == 0 ? at_code(0x260) : at_code(0x194);
      return Step::next;
    case at_code(0x194):
      open_stub_frame(cpu);
      r[31] = r[3];
      r[30] = r[4];
      r[29] = r[5];
      // The low 25 bits give the target: 0xC2375380 becomes 0x80375380, and an odd top byte such
      // as 0xC3 reaches 0x81000000 and up.
      r[28] = (rt::read32(cpu, r[30]) & 0x01FFFFFF) | 0x80000000;
      ppc::cmpw(cpu.regs, 0, r[31], 0x06);
      v.pc = r[31] == 0x06 ? at_code(0x1D4) : at_code(0x1C4);
      return Step::next;
    case at_code(0x1C4):
      ppc::cmpw(cpu.regs, 0, r[31], 0xC2);
      v.pc = r[31] == 0xC2 ? at_code(0x1DC) : at_code(0x1CC);
      return Step::next;
    case at_code(0x1CC):  // a word: the code's value
      // Types other than 0x06 and 0xC2 end up here, with the source at the code's second word.
      r[27] = r[30] + 4;
      v.pc = at_code(0x218);
      return Step::next;
    case at_code(0x1D4):  // bytes: the code's data lines
      r[27] = r[30] + 8;
      v.pc = at_code(0x218);
      return Step::next;
    case at_code(0x1DC):  // an insert: the branch to it, and its branch back
      // The branch leads from the target to the code's third word. With the code at 0x80400000 and
      // the target 0x80300000, the distance 0x100008 gives 0x48100008. It is built in the stack
      // frame, which stays open until the copy is done.
      r[3] = r[30] + 8 - r[28];
      r[3] = (r[3] & 0x03FFFFFC) | 0x48000000;
      rt::write32(cpu, r[1] + 8, r[3]);
      r[27] = r[1] + 8;
      // The second word counts 8-byte lines, so r4 is the last line and its second word takes the
      // branch back. Two lines from 0x80400000 put that branch at 0x80400014.
      r[4] = r[30] + (rt::read32(cpu, r[30] + 4) << 3);
      r[5] = r[28] + 4 - r[4];
      // The distance was measured from r4, but the branch sits at r4 + 4, hence the - 4 after
      // encoding. In the same example 0x4BEFFFF4 becomes 0x4BEFFFF0, which leads to 0x80300004,
      // the word after the target.
      r[5] = ((r[5] & 0x03FFFFFC) | 0x48000000) - 4;
      rt::write32(cpu, r[4] + 4, r[5]);
      v.pc = at_code(0x218);
      return Step::next;
    case at_code(0x218):
      // The three kinds of code meet here, differing only in the source in r27.
      r[3] = r[28];
      r[4] = r[27];
      r[5] = r[29];
      v.call_absolute(at::memcpy, 0, 0x234);
      return Step::next;
    case at_code(0x234):
      // What was written may be instructions, so the caches over the range are flushed; otherwise
      // the processor could still run the old ones.
      r[3] = r[28];
      r[4] = r[29];
      v.call_absolute(at::TRK_flush_cache, 0, 0x24C);
      return Step::next;
    case at_code(0x24C):
      close_stub_frame(cpu);
      v.pc = at_code(0x260);
      return Step::next;
    // Reached with the frame closed or never opened, so lr is the writer's caller in both cases.
    case at_code(0x260): return v.exit_to(cpu.regs.lr) ? Step::done : Step::next;
    case at_code(0x264):  // back to the game's heaps, from the moved arena bottom
      // The order matters: closing the frame restores the r31 from before the loader, and the load
      // then replaces it with the moved bottom.
      close_stub_frame(cpu);
      r[31] = rt::read32(cpu, at::tul_heap_next_arena_lo);
      v.pc = kSite + 4;
      return Step::next;
    default: return Step::none;
  }
}

void TUL_OSInit(Cpu& cpu) {
  Variant v(cpu, kOsInit);
  // Declared outside the loop because the first block fills it and os_init_heaps needs it after
  // the loader's blocks have run.
  SavedFrame frame{};
  for (;;) {
    switch (v.pc) {
      case at::TUL_OSInit:
        frame = os_init_allocator(cpu);
        v.pc = kSite;
        break;
      case kSite:
        // Without the insert the own call is made and the loader's blocks are passed over; with
        // it, v.pc leads to the default case.
        if (!v.inserted(0, kOwnCall)) {
          rt::call_guest(cpu, at::OSSetArenaLo, kSite + 4);
          v.pc = kSite + 4;
        }
        break;
      case kSite + 4: return os_init_heaps(cpu, frame);
      default:
        if (call_over(v, loader_block(v))) return;
    }
  }
}

// The code writer, as the walker calls it.
void code_80375380_18C__edf8446a(Cpu& cpu) { run_injected_block(cpu, kWriter, kWriterEntry, loader_block); }

}  // namespace

namespace rows {
const PatchedFunction TUL_OSInit{"TUL_OSInit", kSites, patched::TUL_OSInit, at::TUL_OSInit};
// Refers to the same site as the function's row, with the entry offset telling the writer apart
// from the loader's start.
const InjectedBlock code_80375380_18C__edf8446a{kSites[0], patched::code_80375380_18C__edf8446a, kWriterEntry};
}  // namespace rows

}  // namespace korv::game::patched
