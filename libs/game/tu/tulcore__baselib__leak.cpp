// The engine's leak report: blocks registered in a block table that no word
// of main memory points to any more, found by marking every referenced
// entry and then reporting and clearing the table.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_tulcore_baselib_leak {
namespace {

namespace at {
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSGetPhysicalMemSize = 0x80347BE4;
constexpr u32 OSGetConsoleSimulatedMemSize = 0x80347BF0;
constexpr u32 TUL_Leak_80387DF8 = 0x80387DF8;
constexpr u32 TUL_Leak_80407B58 = 0x80407B58;
constexpr u32 leak_no_table_line = 0x80407C60;
constexpr u32 leak_title_line = 0x80407C84;
constexpr u32 leak_statistics_line = 0x80407CA4;
constexpr u32 leak_block_line = 0x80407CD4;
constexpr u32 leak_entry_line = 0x80407D00;
constexpr u32 leak_count_line = 0x80407D28;
constexpr u32 leak_none_line = 0x80407D48;
constexpr u32 leak_indent = 0x804D6000;
constexpr u32 leak_closing_line = 0x804D6004;
}  // namespace at

// The block-table descriptor TUL_Leak_80407B58.
namespace block_table {
constexpr u32 entries = 0x00;  // 0: no table
constexpr u32 statistic_a = 0x08;
constexpr u32 count = 0x0C;
constexpr u32 statistic_b = 0x18;
}  // namespace block_table

// The header 32 bytes in front of a registered block.
namespace block_header {
constexpr u32 magic = 0x00;
constexpr u32 index = 0x04;  // its entry, kNoIndex for none
constexpr u32 info_a = 0x08;
constexpr u32 info_b = 0x0C;
constexpr u32 kSize = 32;
}  // namespace block_header

constexpr u32 kMagic = 0x01234567;
constexpr u32 kNoIndex = 0xFFFFFFFF;
constexpr u32 kMarked = 1;
constexpr u32 kScanStart = 0x803B9840;  // the words the scan looks at begin here
constexpr u32 kLowestBlock = 0x3B985F;

u32 table_word(Cpu& cpu, u32 field) { return rt::read32(cpu, at::TUL_Leak_80407B58 + field); }
u32 entry_slot(Cpu& cpu, u32 k) { return table_word(cpu, block_table::entries) + 4 * k; }

// The report's lines go through OSReport from several call sites: K is the
// line's (or the indentation loop's) site among the report's calls of it.
template <u32 K>
void report(Cpu& cpu, u32 format, u32 count, u32 a = 0, u32 b = 0, u32 c = 0) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = format;
  r.gpr[4] = a;
  r.gpr[5] = b;
  r.gpr[6] = c;
  r.cr &= ~rt::cr_bit(6);
  call_from<kBody, at::OSReport, K>(cpu);
}

template <u32 K>
void indent(Cpu& cpu, u32 units) {
  for (i32 i = 0; i < i32(units); ++i) report<K>(cpu, at::leak_indent, 0);
}

template <u32 K>
u32 query(Cpu& cpu, u32 target) {
  call_pointer_from<kBody, K>(cpu, target);
  return cpu.regs.gpr[3];
}

// Marks the entry of the block a word of memory points to, when the word
// looks like a pointer to a registered block.
void mark_referenced(Cpu& cpu, u32 v, u32 phys) {
  if ((v & 3) != 0 || ((v >> 28) != 0x8 && (v >> 28) != 0xC)) return;
  const u32 p = v & 0x0FFFFFFC;
  if (!(p > kLowestBlock && p < phys)) return;
  const u32 header = 0x80000000 + p - block_header::kSize;
  if (rt::read32(cpu, header + block_header::magic) != kMagic) return;
  const u32 k = rt::read32(cpu, header + block_header::index);
  if (k == kNoIndex || k >= table_word(cpu, block_table::count)) return;
  const u32 e = rt::read32(cpu, entry_slot(cpu, k));
  if ((e & ~kMarked) != header) return;
  rt::write32(cpu, entry_slot(cpu, k), e | kMarked);
}

// Whether e is a block header registered at its own entry.
bool registered_header(Cpu& cpu, u32 e) {
  if (rt::read32(cpu, e + block_header::magic) != kMagic) return false;
  const u32 k = rt::read32(cpu, e + block_header::index);
  return k != kNoIndex && k < table_word(cpu, block_table::count) && rt::read32(cpu, entry_slot(cpu, k)) == e;
}

// Reports the unmarked entries and clears the marks; r3 = the leaks.
u32 report_leaks(Cpu& cpu, u32 units) {
  const u32 first = table_word(cpu, block_table::entries);
  const u32 end = first + 4 * table_word(cpu, block_table::count);
  u32 leaks = 0;
  for (u32 i = 0; i < table_word(cpu, block_table::count); ++i) {
    const u32 e = rt::read32(cpu, entry_slot(cpu, i));
    if (e & kMarked) {
      rt::write32(cpu, entry_slot(cpu, i), e & ~kMarked);
      continue;
    }
    if (e == 0 || (first <= e && e < end)) continue;  // empty, or a free entry
    // Each kind of line has its own indentation loop.
    if (registered_header(cpu, e)) {
      indent<6>(cpu, units + 2);
      const u32 info_a = rt::read32(cpu, e + block_header::info_a);
      const u32 info_b = rt::read32(cpu, e + block_header::info_b);
      report<7>(cpu, at::leak_block_line, 3, e + block_header::kSize, info_a, info_b);
    } else {
      indent<8>(cpu, units + 2);
      report<9>(cpu, at::leak_entry_line, 1, e + block_header::kSize);
    }
    ++leaks;
  }
  return leaks;
}

void TUL_Leak_80387DF8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 units = cpu.regs.gpr[3];
  const u32 end = 0x80000000 + query<0>(cpu, at::OSGetConsoleSimulatedMemSize);
  const u32 phys = query<1>(cpu, at::OSGetPhysicalMemSize);
  if (table_word(cpu, block_table::entries) == 0) {
    indent<0>(cpu, units);
    report<1>(cpu, at::leak_no_table_line, 0);
    cpu.regs.gpr[3] = 0;
    return;
  }
  indent<2>(cpu, units);
  report<3>(cpu, at::leak_title_line, 0);
  indent<4>(cpu, units + 2);
  report<5>(cpu, at::leak_statistics_line, 3, table_word(cpu, block_table::statistic_a),
            table_word(cpu, block_table::count), table_word(cpu, block_table::statistic_b));
  for (u32 a = kScanStart; a < end; a += 4) mark_referenced(cpu, rt::read32(cpu, a), phys);
  const u32 leaks = report_leaks(cpu, units);
  indent<10>(cpu, units + 2);
  if (i32(leaks) <= 0)
    report<11>(cpu, at::leak_none_line, 0);
  else
    report<12>(cpu, at::leak_count_line, 1, leaks);
  indent<13>(cpu, units);
  report<14>(cpu, at::leak_closing_line, 0);
  cpu.regs.gpr[3] = leaks;
}

constexpr Port kPorts[] = {
    {at::TUL_Leak_80387DF8, TUL_Leak_80387DF8, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_leak
