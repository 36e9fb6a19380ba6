// Build-time tool: turns a linked 32-bit big-endian PowerPC ELF file into
// the console's executable format. Allocated sections with contents become
// text sections (executable) or data sections (the rest), in address
// order; sections without contents make up the BSS range; the ELF entry
// point is the executable's entry.
//
//   korv_elf_to_dol input.elf output.dol
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using u8 = std::uint8_t;
using u32 = std::uint32_t;

constexpr u32 kShtNobits = 8;
constexpr u32 kShfAlloc = 2;
constexpr u32 kShfExecinstr = 4;
constexpr u32 kTextSlots = 7;
constexpr u32 kDataSlots = 11;
constexpr u32 kHeaderSize = 0x100;
constexpr u32 kAlignment = 32;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "korv_elf_to_dol: %s\n", message.c_str());
  std::exit(1);
}

// Holds the whole input file. The readers assemble big-endian values by hand, so the host's byte
// order doesn't matter, and a read past the end stops the tool.
struct Elf {
  std::vector<u8> bytes;

  u32 u32_at(std::size_t at) const {
    if (at + 4 > bytes.size()) fail("the ELF file is truncated");
    // Each high byte is widened to u32 first. A plain u8 would promote to signed int, and a byte
    // of 0x80 or more shifted by 24 would reach its sign bit.
    return u32{bytes[at]} << 24 | u32{bytes[at + 1]} << 16 | u32{bytes[at + 2]} << 8 | bytes[at + 3];
  }
  u32 u16_at(std::size_t at) const {
    if (at + 2 > bytes.size()) fail("the ELF file is truncated");
    return u32{bytes[at]} << 8 | bytes[at + 1];
  }
};

struct Section {
  u32 address;
  u32 size;
  u32 file_offset;  // in the ELF file
};

void put32(std::vector<u8>& out, std::size_t at, u32 value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<u8>(value >> (24 - 8 * i));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) fail("usage: korv_elf_to_dol input.elf output.dol");
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) fail(std::string("cannot open ") + argv[1]);
  Elf elf{std::vector<u8>(std::istreambuf_iterator<char>(in), {})};
  const std::vector<u8>& b = elf.bytes;
  // 52 bytes is the size of a 32-bit ELF header, so this test must come first: it keeps the byte
  // tests in range. Class 1 means 32-bit and data encoding 2 means big-endian.
  if (b.size() < 52 || b[0] != 0x7F || b[1] != 'E' || b[2] != 'L' || b[3] != 'F' || b[4] != 1 ||
      b[5] != 2) {
    fail("not a 32-bit big-endian ELF file");
  }
  u32 entry = elf.u32_at(0x18);
  u32 section_table = elf.u32_at(0x20);
  u32 entry_size = elf.u16_at(0x2E);
  u32 count = elf.u16_at(0x30);

  std::vector<Section> text, data;
  // The range starts inverted, so the first min and max replace both ends. With no BSS section it
  // stays inverted, and the header words are left zero below.
  u32 bss_start = 0xFFFFFFFF, bss_end = 0;
  for (u32 i = 0; i < count; ++i) {
    std::size_t at = section_table + std::size_t{i} * entry_size;
    u32 type = elf.u32_at(at + 4);
    u32 flags = elf.u32_at(at + 8);
    Section section{elf.u32_at(at + 12), elf.u32_at(at + 20), elf.u32_at(at + 16)};
    if (!(flags & kShfAlloc) || section.size == 0) continue;
    // The header has room for one BSS range, so it spans from the lowest start to the highest end.
    // Sections at 0x80003000 (0x20 bytes) and 0x80003100 (0x10 bytes) give a size of 0x110.
    if (type == kShtNobits) {
      bss_start = std::min(bss_start, section.address);
      bss_end = std::max(bss_end, section.address + section.size);
    } else {
      // The offset is widened before the addition, so that a large offset plus size does not wrap
      // in 32 bits and pass the test.
      if (std::size_t{section.file_offset} + section.size > b.size()) fail("a section lies outside the ELF file");
      ((flags & kShfExecinstr) ? text : data).push_back(section);
    }
  }
  if (text.size() > kTextSlots || data.size() > kDataSlots) fail("too many sections for the format");
  auto by_address = [](const Section& a, const Section& b) { return a.address < b.address; };
  std::sort(text.begin(), text.end(), by_address);
  std::sort(data.begin(), data.end(), by_address);

  std::vector<u8> dol(kHeaderSize, 0);
  auto place = [&](const Section& section, u32 slot) {
    // Rounds the end of the output up to the next multiple of 32. After a first section of 0x25
    // bytes the size is 0x125, so the next one starts at 0x140.
    std::size_t offset = (dol.size() + kAlignment - 1) / kAlignment * kAlignment;
    dol.resize(offset, 0);
    dol.insert(dol.end(), b.begin() + section.file_offset, b.begin() + section.file_offset + section.size);
    // The header holds three parallel tables of 18 words: file offsets, addresses and sizes. Slots
    // 0 to 6 are text and 7 to 17 data, so the first data section writes its words at 0x1C, 0x64
    // and 0xAC.
    put32(dol, 0x00 + 4 * slot, static_cast<u32>(offset));
    put32(dol, 0x48 + 4 * slot, section.address);
    put32(dol, 0x90 + 4 * slot, section.size);
  };
  for (std::size_t i = 0; i < text.size(); ++i) place(text[i], static_cast<u32>(i));
  for (std::size_t i = 0; i < data.size(); ++i) place(data[i], kTextSlots + static_cast<u32>(i));
  if (bss_end > bss_start) {
    put32(dol, 0xD8, bss_start);
    put32(dol, 0xDC, bss_end - bss_start);
  }
  put32(dol, 0xE0, entry);

  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(dol.data()), static_cast<std::streamsize>(dol.size()));
  if (!out) fail(std::string("cannot write ") + argv[2]);
  return 0;
}
