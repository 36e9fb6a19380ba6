#pragma once
// Patch codes: changes to guest memory kept as big-endian words. A code is
// its first word (the type in the top byte, bit 0 of which is the address's
// bit 24, and the target address in the low 25 bits) and its second word (a
// value, a count or a length), followed by data lines of two words for the
// types that have them. A list of codes ends at an end code or where its
// bytes end.
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/ints.h"

namespace korv::replay {

// Code types: the first word's top byte with bit 0 cleared.
namespace code_type {
inline constexpr u8 kWrite8 = 0x00;
inline constexpr u8 kWrite16 = 0x02;  // (value >> 16) + 1 halfwords
inline constexpr u8 kWrite32 = 0x04;
inline constexpr u8 kWriteString = 0x06;  // value bytes from its data lines
inline constexpr u8 kSlide = 0x08;        // one data line
inline constexpr u8 kRun = 0xC0;          // value data lines of code run in place
inline constexpr u8 kInsert = 0xC2;       // value data lines branched to from the target
}  // namespace code_type

// Guest RAM, where every code writes.
inline constexpr u32 kGuestRamBase = 0x80000000;
inline constexpr u32 kGuestRamEnd = 0x81800000;

struct PatchCode {
  u32 first = 0;
  u32 second = 0;
  std::vector<u32> data;  // the data lines' words, two a line
  bool enabled = true;

  u8 type() const { return u8(first >> 24) & 0xFE; }
  u32 address() const { return kGuestRamBase | (first & 0x01FFFFFF); }
  // Bytes of the code in a list: its two words and its data lines.
  u32 size() const { return 8 + u32(data.size()) * 4; }
};

// The end code that build_patch_list and the device's lists close with.
inline constexpr u32 kEndFirst = 0xFF000000;
inline constexpr u32 kEndSecond = 0x00000000;
// The header words of a list the device serves.
inline constexpr u32 kListHeader = 0x00D0C0DE;

struct CodeListError {
  std::string description;
};

// The codes of a list of big-endian words, up to its end code (a first word
// of type 0xF0, or above 0xFDFFFFFF) or its last word. Refused, with the byte
// offset of the code: a word cut in half, a code whose data lines run past
// the end, an insert of no lines (it would have no word for its branch
// back), a write that reaches past guest RAM. Types other than those above
// are two words without data lines.
std::variant<std::vector<PatchCode>, CodeListError> decode_code_list(std::span<const u8> bytes);

// The same for a list already cut into words; the error names the word
// index of the code.
struct WordsError {
  std::size_t word = 0;
  std::string what;
};
std::variant<std::vector<PatchCode>, WordsError> decode_code_words(std::span<const u32> words);

// The list's bytes: each code's words, without an end code.
std::vector<u8> encode_code_list(std::span<const PatchCode> codes);

// The codes the replay device knows and where the guest holds them: the
// bootloader set (written by apply_bootloader), the playback set (served
// with commands 0xD3 and 0xD4), the codes the replay carries (served with
// command 0x8A), in this order. `*_at` is the guest address of a set's first
// code once it lies in guest memory, 0 before.
struct CodeSet {
  std::vector<PatchCode> codes;
  u32 loaded_at = 0;
};

struct DeviceCodes {
  CodeSet bootloader;
  CodeSet playback;
  CodeSet replay;
};

// What the run and the playback variants see of one enabled code that writes
// guest memory (kinds 0x00, 0x02, 0x04, 0x06 and 0xC2; other codes have no
// entry).
struct PatchCodeEntry {
  u8 kind = 0;
  u32 address = 0;
  u32 value = 0;           // the second word
  u32 count = 0;           // 0x02: halfwords less one; 0x06: bytes; 0xC2: lines; else 0
  std::vector<u32> words;  // its data lines' words (0xC2: the inserted instructions)
  u32 data_start = 0;      // guest address of its data lines once loaded, else 0
  u32 data_length = 0;     // their bytes
};

// Bytes the entry's code writes at its address: 0x00 one, 0x02 two a
// halfword, 0x04 and 0xC2 four (the branch at the site), 0x06 its length.
u32 written_length(const PatchCodeEntry& entry);

// One entry per enabled code of the three sets, in set order, then list
// order.
std::vector<PatchCodeEntry> patch_code_entries(const DeviceCodes& codes);

// (address, written length) of every entry.
std::vector<std::pair<u32, u32>> patch_code_ranges(const DeviceCodes& codes);

// The addresses of the inserts whose injected code loads a word from the
// stack (lwz rD,d(r1)), adds to that same register (addi rD,rD,imm) and
// moves it into LR (mtlr rD), in this order: they return past their caller.
std::vector<u32> patch_calling_inserts(const DeviceCodes& codes);

// The playback set's enabled codes as the device serves them: the header
// words 0x00D0C0DE 0x00D0C0DE, every code's words, the end code.
std::vector<u8> build_patch_list(const DeviceCodes& codes);

}  // namespace korv::replay
