// The rules summary line: message 74 rebuilt from the saved game rules and
// the screen mode out of message fragments and numbers.
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

// Rebuilds the rules text in place as message 74. Screen modes 1 and 2 take one ready message
// whole; the other modes assemble a number, a connecting word and a mode word from the game rules.
// The first write, a copied message or a number, starts the line, so the appends have to follow
// it. The number goes straight to the line's buffer, while messages are addressed by index.
constexpr u32 kLine = 74;
constexpr u32 kModeWords[4] = {75, 76, 77, 78};
constexpr u32 kLineMode1 = 79;
constexpr u32 kLineMode2 = 80;
constexpr u32 kNoCount = 81;
constexpr u32 kAfterCount = 83;
constexpr u32 kAfterSecondMany = 84;
constexpr u32 kAfterSecondOne = 85;
constexpr u32 kRulesMode = 2;
constexpr u32 kRulesCount = 3;
constexpr u32 kRulesSecondCount = 4;

template <u32 K>
u8 rules_byte(Cpu& cpu, u32 field) {
  return rt::read8(cpu, call_from<kBody, at::gmMainLib_GetGameRules, K>(cpu) + field);
}

template <u32 K>
void copy_message(Cpu& cpu, u32 message) {
  call_from<kBody, at::TUL_SisLib_803A6530, K>(cpu, {0, kLine, message});
}

template <u32 K>
void append_message(Cpu& cpu, u32 message) {
  call_from<kBody, at::TUL_SisLib_803A660C, K>(cpu, {0, kLine, message});
}

template <u32 K>
void write_number(Cpu& cpu, u32 buffer, u32 value) {
  call_from<kBody, at::mnCharSel_8025BC20, K>(cpu, {buffer, value});
}

// The count of rules byte +3 and its word, or the line start without a count.
template <u32 KRules, u32 KNumber, u32 KAppend, u32 KCopy>
void first_count(Cpu& cpu, u32 buffer, u8 count) {
  if (count == 0) {
    copy_message<KCopy>(cpu, kNoCount);
    return;
  }
  // The caller supplies the count that is tested, but the number shown is read again through a
  // fresh rules call. A count of 3 gives the number 3, then message 83.
  write_number<KNumber>(cpu, buffer, rules_byte<KRules>(cpu, kRulesCount));
  append_message<KAppend>(cpu, kAfterCount);
}

void japanese_line(Cpu& cpu, u32 buffer) {
  const u8 mode = rules_byte<0>(cpu, kRulesMode);
  const u32 rules = call_from<kBody, at::gmMainLib_GetGameRules, 1>(cpu);
  // In mode 1 the mode word follows the number directly, without the message 84 or 85 that the
  // other languages put between them.
  if (mode == 1)
    write_number<0>(cpu, buffer, rt::read8(cpu, rules + kRulesSecondCount));
  else
    first_count<2, 1, 0, 2>(cpu, buffer, rt::read8(cpu, rules + kRulesCount));
  switch (rules_byte<3>(cpu, kRulesMode)) {
    case 0: append_message<1>(cpu, kModeWords[0]); return;
    case 1: append_message<2>(cpu, kModeWords[1]); return;
    case 2: append_message<3>(cpu, kModeWords[2]); return;
    case 3: append_message<4>(cpu, kModeWords[3]); return;
    default: return;
  }
}

void other_line(Cpu& cpu, u32 buffer) {
  const u8 mode = rules_byte<4>(cpu, kRulesMode);
  // A mode above 3 matches neither branch, so nothing is written here, whereas the Japanese line
  // still gets its count.
  if (mode == 0 || mode == 2 || mode == 3) {
    first_count<6, 2, 5, 3>(cpu, buffer, rules_byte<5>(cpu, kRulesCount));
    if (mode == 0)
      append_message<6>(cpu, kModeWords[0]);
    else if (mode == 2)
      append_message<7>(cpu, kModeWords[2]);
    else
      append_message<8>(cpu, kModeWords[3]);
  } else if (mode == 1) {
    write_number<3>(cpu, buffer, rules_byte<7>(cpu, kRulesSecondCount));
    // A second count of 0 or 1 takes message 85, a larger one 84: 5 gives the number 5, then 84,
    // then 76.
    append_message<9>(cpu, rules_byte<8>(cpu, kRulesSecondCount) < 2 ? kAfterSecondOne : kAfterSecondMany);
    append_message<10>(cpu, kModeWords[1]);
  }
}

}  // namespace

void mnCharSel_8025BD30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 table = rt::read32(cpu, at::TUL_SisLib_804D1124);
  // The table holds one 4-byte address per message, so the buffer of message 74 is found at +296.
  const u32 buffer = rt::read32(cpu, table + 4 * kLine);
  const u8 mode = screen_mode(cpu);
  if (mode == 1) {
    copy_message<0>(cpu, kLineMode1);
    return;
  }
  if (mode == 2) {
    copy_message<1>(cpu, kLineMode2);
    return;
  }
  if (call_from<kBody, at::lbLang_IsSavedLanguageJP>(cpu) != 0)
    japanese_line(cpu, buffer);
  else
    other_line(cpu, buffer);
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
