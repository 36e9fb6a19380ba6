/*
 * Brings a guest console from nothing to the point where a game can start. Registers and low
 * memory are filled first, because the disc's own loader then runs as guest code on top of them.
 * That loader hands back three functions through guest memory: one is run once, one is called
 * repeatedly to name a piece for the host to copy from disc, and the last returns the game's entry
 * point in r3. Each step uses what the one before left in registers or memory.
 */
#include "sdk/boot.h"

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/cpu_host.h"
#include "rt/dispatch.h"
#include "rt/fn_table.h"
#include "rt/sprs.h"
#include "sdk/events.h"
#include "sdk/hw_disc.h"
#include "sdk/os.h"
#include "sdk/printf.h"
#include "sdk/sdk.h"

namespace korv::sdk {

namespace {

constexpr u32 kBootMsr = 0x00002032;
constexpr u32 kSprHid0 = 1008;
constexpr u32 kSprHid2 = 920;

struct SprValue {
  u32 spr;
  u32 value;
};
// IBAT0U/L, DBAT0U/L, DBAT1U/L.
constexpr SprValue kBootBats[] = {{528, 0x80001FFF}, {529, 0x00000002}, {536, 0x80001FFF},
                                  {537, 0x00000002}, {538, 0xC0001FFF}, {539, 0x0000002A}};

struct WordValue {
  u32 addr;
  u32 value;
};
constexpr WordValue kLowMemory[] = {
    {0x80000020, 0x0D15EA5E},  // boot marker
    {0x80000028, 0x01800000},  // main memory size
    {0x8000002C, 0x10000006},  // console type
    {0x800000CC, 0},           // video standard: NTSC
    {0x800000D0, 0x01000000},  // ARAM size
    {0x800000F8, 0x09A7EC80},  // bus clock, 162 MHz
    {0x800000FC, 0x1CF7C580},  // processor clock, 486 MHz
};
// The rfi instruction, stored alone at each vector below, makes an exception return straight to
// the interrupted code.
constexpr u32 kRfi = 0x4C000064;
constexpr u32 kExceptionVectors[] = {0x80000300, 0x80000800, 0x80000C00};

constexpr u32 kDiscHeaderBytes = 32;
constexpr u64 kApploaderHeader = 0x2440;
constexpr u64 kApploaderCode = 0x2460;
constexpr u32 kApploaderBase = 0x81200000;
// Loaded at 0x81200000, this many bytes end at 0x81800000, the end of the 0x01800000 bytes of main
// memory.
constexpr u64 kApploaderLimit = 0x600000;

constexpr u32 kApploaderFunctions = 0x80003100;  // init, main, close
constexpr u32 kReportFunction = 0x81300000;
constexpr u32 kPiece = 0x81300004;  // destination, length, disc offset
constexpr u32 kBlr = 0x4E800020;

constexpr u32 kBootR1 = 0x81566550;
constexpr u32 kBootR2 = 0x81465CC0;
constexpr u32 kBootR13 = 0x81465320;

void copy_to_memory(Cpu& cpu, u32 addr, std::span<const u8> bytes) {
  if (rt::try_write_bytes(cpu, addr, bytes)) unmapped_access(addr, u32(bytes.size()), true);
}

// The apploader's report function: its text goes to the console as it is,
// each report carrying its own newline.
void apploader_report(Cpu& cpu) {
  VaCursor args = variadic_cursor(cpu, 4);
  const std::string text = guest_printf(cpu, cpu.regs.gpr[3], args);
  const std::shared_ptr<Sdk> sdk = get_sdk(cpu);
  (*sdk->console_sink.borrow())(fmt::format("apploader: {}", text));
}

// r3 carries both the first argument and the result, so a repeated call needs its arguments loaded
// again, as happens here each time.
u32 interpret_with(Cpu& cpu, u32 function, u32 r3, u32 r4, u32 r5) {
  cpu.regs.gpr[3] = r3;
  cpu.regs.gpr[4] = r4;
  cpu.regs.gpr[5] = r5;
  rt::interpret(cpu, function);
  return cpu.regs.gpr[3];
}

}  // namespace

u32 boot_game(Cpu& cpu, u64 seconds) {
  const std::shared_ptr<Sdk> sdk = get_sdk(cpu);

  rt::set_msr(cpu, kBootMsr);
  rt::set_other_spr(cpu, kSprHid0, 0x0011C464);
  rt::set_other_spr(cpu, kSprHid2, 0xE0000000);
  for (const SprValue& bat : kBootBats) rt::set_other_spr(cpu, bat.spr, bat.value);

  for (const WordValue& word : kLowMemory) rt::write32(cpu, word.addr, word.value);
  for (const u32 vector : kExceptionVectors) rt::write32(cpu, vector, kRfi);
  rt::write64(cpu, kSystemTimeBias, seconds * kTicksPerSecond);

  // The header fills 0x80000000 to 0x8000001F and so stops just short of the boot marker already
  // written at 0x80000020.
  copy_to_memory(cpu, 0x80000000, read_disc(*sdk, 0, kDiscHeaderBytes));
  cpu.regs.gpr[1] = kBootR1;
  cpu.regs.gpr[2] = kBootR2;
  cpu.regs.gpr[13] = kBootR13;

  const std::vector<u8> header = read_disc(*sdk, kApploaderHeader, 32);
  const u32 entry = mem::load_be32(&header[0x10]);
  // Widened before adding: as u32, 0xFFFFFFFF + 1 would wrap to 0 and pass the limit check.
  const u64 size = u64(mem::load_be32(&header[0x14])) + mem::load_be32(&header[0x18]);
  // Past this the apploader would run over the memory it loads into.
  if (size > kApploaderLimit)
    vozaz(fmt::format("the apploader of {} bytes does not fit in the 0x{:X} bytes it runs in", size,
                          kApploaderLimit));
  copy_to_memory(cpu, kApploaderBase, read_disc(*sdk, kApploaderCode, u32(size)));

  interpret_with(cpu, entry, kApploaderFunctions, kApploaderFunctions + 4, kApploaderFunctions + 8);
  const u32 init = rt::read32(cpu, kApploaderFunctions);
  const u32 next_piece = rt::read32(cpu, kApploaderFunctions + 4);
  const u32 close = rt::read32(cpu, kApploaderFunctions + 8);

  // The guest word is a bare return; the override sends calls of this address to apploader_report
  // until it is unregistered below.
  rt::write32(cpu, kReportFunction, kBlr);
  rt::override_fn(cpu, kReportFunction, apploader_report);
  cpu.regs.gpr[3] = kReportFunction;
  rt::interpret(cpu, init);
  while (interpret_with(cpu, next_piece, kPiece, kPiece + 4, kPiece + 8) != 0) {
    const u32 destination = rt::read32(cpu, kPiece);
    const u32 length = rt::read32(cpu, kPiece + 4);
    const u32 offset = rt::read32(cpu, kPiece + 8);
    // Drops the segment bits: 0x80003100 and 0xC0003100 both give 0x3100, which is then written
    // through 0x80000000. The u64 sum below keeps a huge length from wrapping past the check.
    const u32 at = destination & 0x01FFFFFF;
    // A piece that would end past main memory is skipped, unread.
    if (u64(at) + length > mem::kRamSize) continue;
    copy_to_memory(cpu, 0x80000000 | at, read_disc(*sdk, offset, length));
  }
  rt::interpret(cpu, close);
  const u32 game_entry = cpu.regs.gpr[3];
  rt::unregister_fn(cpu, kReportFunction);
  return game_entry;
}

}  // namespace korv::sdk
