/*
 * Turns lists of words into PatchCode values and back, and works out from the device's three sets
 * what is written where. Codes are checked while decoding, for missing data lines and for writes
 * past guest RAM; the later steps repeat none of these checks. patch_code_entries flattens the
 * enabled codes of the sets, and the range and insert queries build on it, while build_patch_list
 * reads the playback set directly.
 */
#include "replay/patch_codes.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "replay/events.h"

namespace korv::replay {

namespace {

// Clearing bit 0 makes 0xF0 and 0xF1 both end the list; the second test takes first words from
// 0xFE000000 up, kEndFirst among them.
bool is_end(u32 first) { return (first >> 24 & 0xFE) == 0xF0 || first > 0xFDFFFFFF; }

// Data lines of a code of `type`; the other types (conditions and the like)
// are two words alone.
u64 data_lines(u8 type, u32 second) {
  switch (type) {
    // Rounds up to lines of 8 bytes: 3 bytes take one line, 9 take two. In u32 a length of
    // 0xFFFFFFFF would wrap and give 0 lines.
    case code_type::kWriteString: return (u64(second) + 7) / 8;
    case code_type::kSlide: return 1;
    case code_type::kRun:
    case code_type::kInsert: return second;
    default: return 0;
  }
}

// Bytes a code writes at its address (none for the types that write none
// this list can tell).
u64 reach(u8 type, u32 second) {
  switch (type) {
    case code_type::kWrite8: return 1;
    // The upper half is the count less one: a second word of 0x0003ABCD writes four halfwords, 8
    // bytes.
    case code_type::kWrite16: return 2 * (u64(second >> 16) + 1);
    case code_type::kWrite32:
    case code_type::kInsert: return 4;
    case code_type::kWriteString: return second;
    default: return 0;
  }
}

bool writes_guest_memory(u8 type) {
  return type == code_type::kWrite8 || type == code_type::kWrite16 || type == code_type::kWrite32 ||
         type == code_type::kWriteString || type == code_type::kInsert;
}

bool is_lwz_from_stack(u32 word, u32& reg) {
  reg = word >> 21 & 31;
  return word >> 26 == 32 && (word >> 16 & 31) == 1;
}
bool is_addi_to_itself(u32 word, u32 reg) {
  // In addi a base field of 0 means the value zero and not r0, so r0 cannot be added to itself.
  return word >> 26 == 14 && reg != 0 && (word >> 21 & 31) == reg && (word >> 16 & 31) == reg;
}
bool is_mtlr(u32 word, u32 reg) { return (word & 0xFC1FFFFF) == 0x7C0803A6 && (word >> 21 & 31) == reg; }

// Scans the words in order without following branches; other instructions may lie between the
// three. For example 0x81810014 (lwz r12,20(r1)) takes r12 to step 1, 0x398C0008 (addi r12,r12,8)
// to step 2, and 0x7D8803A6 (mtlr r12) then matches.
bool returns_past_caller(std::span<const u32> words) {
  // Per register: 1 once loaded from the stack, 2 once added to after that.
  std::array<u8, 32> step{};
  for (const u32 word : words) {
    u32 reg = 0;
    // The max keeps a register that has reached step 2 there when it is loaded again.
    if (is_lwz_from_stack(word, reg)) step[reg] = std::max<u8>(step[reg], 1);
    for (u32 r = 1; r < 32; ++r) {
      if (step[r] == 1 && is_addi_to_itself(word, r)) step[r] = 2;
      if (step[r] == 2 && is_mtlr(word, r)) return true;
    }
  }
  return false;
}

void append_codes(std::vector<PatchCodeEntry>& out, const CodeSet& set) {
  u32 offset = 0;
  for (const PatchCode& code : set.codes) {
    // A disabled code must not move the offset, because build_patch_list leaves it out of the
    // served list as well.
    if (!code.enabled) continue;
    const u8 kind = code.type();
    if (writes_guest_memory(kind)) {
      PatchCodeEntry entry;
      entry.kind = kind;
      entry.address = code.address();
      entry.value = code.second;
      entry.count = kind == code_type::kWrite16                                     ? code.second >> 16
                    : kind == code_type::kWriteString || kind == code_type::kInsert ? code.second
                                                                                    : 0;
      entry.words = code.data;
      // The 8 skips the code's own two words. With loaded_at 0x80001000, an insert that follows
      // one 8-byte code has its data at 0x80001000 + 8 + 8 = 0x80001010.
      if (set.loaded_at != 0 && !code.data.empty()) entry.data_start = set.loaded_at + offset + 8;
      entry.data_length = u32(code.data.size() * 4);
      out.push_back(std::move(entry));
    }
    // Codes that get no entry still take room in the list, so they count here too.
    offset += code.size();
  }
}

}  // namespace

std::variant<std::vector<PatchCode>, WordsError> decode_code_words(std::span<const u32> words) {
  std::vector<PatchCode> codes;
  std::size_t at = 0;
  while (at < words.size()) {
    // Comes before the end test, so a lone last word is refused even when it looks like an end
    // code.
    if (at + 2 > words.size()) return WordsError{at, fmt::format("code {:08X} cut short", words[at])};
    const u32 first = words[at];
    const u32 second = words[at + 1];
    if (is_end(first)) break;
    const u8 type = u8(first >> 24) & 0xFE;
    const auto where = [&](std::string_view what) {
      return WordsError{at, fmt::format("code {:08X} {:08X}: {}", first, second, what)};
    };
    const u64 lines = data_lines(type, second);
    if (type == code_type::kInsert && lines == 0) return where("an insert of no lines");
    // Has to come before the assign below, which would otherwise read past the end of the words.
    if (lines * 2 > words.size() - at - 2)
      return where(fmt::format("{} data lines, the list ends after {}", lines, (words.size() - at - 2) / 2));
    PatchCode code{first, second, {}, true};
    // The end is exclusive: a 32-bit write at 0x817FFFFC ends at 0x81800000 and passes, one at
    // 0x817FFFFD is refused. A lower bound needs no test, as address() sets the bit of
    // kGuestRamBase.
    if (u64(code.address()) + reach(type, second) > kGuestRamEnd) return where("writes outside guest RAM");
    code.data.assign(words.begin() + std::ptrdiff_t(at + 2), words.begin() + std::ptrdiff_t(at + 2 + lines * 2));
    at += 2 + std::size_t(lines) * 2;
    codes.push_back(std::move(code));
  }
  return codes;
}

std::variant<std::vector<PatchCode>, CodeListError> decode_code_list(std::span<const u8> bytes) {
  if (bytes.size() % 4 != 0) return CodeListError{fmt::format("{} bytes are no whole number of words", bytes.size())};
  std::vector<u32> words(bytes.size() / 4);
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = load_be32(bytes, u32(i * 4));
  auto decoded = decode_code_words(words);
  if (auto* error = std::get_if<WordsError>(&decoded))
    return CodeListError{fmt::format("at byte {}: {}", error->word * 4, error->what)};
  return std::get<std::vector<PatchCode>>(std::move(decoded));
}

// Disabled codes are written too, and the bytes carry no trace of the flag, so a caller that wants
// them left out filters first.
std::vector<u8> encode_code_list(std::span<const PatchCode> codes) {
  std::vector<u8> out;
  for (const PatchCode& code : codes) {
    append_be32(out, code.first);
    append_be32(out, code.second);
    for (const u32 word : code.data) append_be32(out, word);
  }
  return out;
}

u32 written_length(const PatchCodeEntry& entry) { return u32(reach(entry.kind, entry.value)); }

std::vector<PatchCodeEntry> patch_code_entries(const DeviceCodes& codes) {
  std::vector<PatchCodeEntry> entries;
  for (const CodeSet* set : {&codes.bootloader, &codes.playback, &codes.replay}) append_codes(entries, *set);
  return entries;
}

std::vector<std::pair<u32, u32>> patch_code_ranges(const DeviceCodes& codes) {
  std::vector<std::pair<u32, u32>> ranges;
  for (const PatchCodeEntry& entry : patch_code_entries(codes))
    ranges.emplace_back(entry.address, written_length(entry));
  return ranges;
}

std::vector<u32> patch_calling_inserts(const DeviceCodes& codes) {
  std::vector<u32> inserts;
  for (const PatchCodeEntry& entry : patch_code_entries(codes))
    if (entry.kind == code_type::kInsert && returns_past_caller(entry.words)) inserts.push_back(entry.address);
  return inserts;
}

std::vector<u8> build_patch_list(const DeviceCodes& codes) {
  std::vector<u8> list;
  append_be32(list, kListHeader);
  append_be32(list, kListHeader);
  for (const PatchCode& code : codes.playback.codes) {
    if (!code.enabled) continue;
    const std::vector<u8> bytes = encode_code_list(std::span(&code, 1));
    list.insert(list.end(), bytes.begin(), bytes.end());
  }
  append_be32(list, kEndFirst);
  append_be32(list, kEndSecond);
  return list;
}

}  // namespace korv::replay
