// Record values as text for the records screens: plain numbers, minutes
// and seconds, fixed-point numbers, and distances in the units of the saved
// language.
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__mn__mndiagram/addresses.h"
#include "game/tu/vantor__mn__mndiagram/ports.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

namespace {

// The ASCII codes of the digit zero, the colon and the full stop.
constexpr u8 kDigitZero = 0x30, kColon = 0x3A, kPoint = 0x2E;
// The last distances, in centimetres, shown in the small unit: 99999 gives 999 metres and 100000
// gives 1 kilometre; 160933 gives 5280 feet and 160934 gives 1 mile.
constexpr u32 kMetresUpTo = 99999, kFeetUpTo = 160933;
constexpr u32 kCentimetresPerMetre = 100, kCentimetresPerKilometre = 100000, kCentimetresPerMile = 160934;
constexpr f64 kCentimetresPerFoot = 30.4788;

void terminate(Cpu& cpu, u32 at_byte) { rt::write8(cpu, at_byte, rt::read8(cpu, at::mnDiagram_StringTerminator)); }

// Place counts from the lowest digit, so place 0 of 345 is 5. DigitK tells apart the digit call
// sites of one function.
template <u32 DigitK = 0>
void write_digit(Cpu& cpu, u32 to, u32 value, u32 place) {
  const u32 d = call_from<kBody, at::mn_GetDigitAt, DigitK>(cpu, {value, place});
  rt::write8(cpu, to, u8(u8(d) + kDigitZero));
}

// The digits of v from the most significant at buffer + p; their count.
u32 write_digits(Cpu& cpu, u32 buffer, u32 p, u32 v) {
  const u32 n = call_from<kBody, at::mn_GetDigitCount>(cpu, {v});
  // The place runs down while the position runs up: for 345, i = 0 takes place 2 and writes the 3
  // first.
  for (u32 i = 0; i < n; ++i) write_digit(cpu, buffer + p + i, v, n - 1 - i);
  return n;
}

bool imperial(Cpu& cpu) { return call_from<kBody, at::lbLang_IsSavedLanguageUS>(cpu) != 0; }

// A zero divisor gives 0 here, where the plain C++ division would be undefined.
u32 divwu(u32 a, u32 b) { return b == 0 ? 0 : a / b; }

void int_to_str(Cpu& cpu, u32 buffer, u32 value) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  terminate(cpu, buffer + write_digits(cpu, buffer, 0, value));
}

// Minutes are unpadded and seconds take two digits: 125 becomes 2:05. The buffer needs room for
// the minutes and four more bytes.
void format_time(Cpu& cpu, u32 buffer, u32 value) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const i32 t = i32(value);
  const u32 n = write_digits(cpu, buffer, 0, u32(t / 60));
  rt::write8(cpu, buffer + n, kColon);
  const i32 s = t - (t / 60) * 60;
  rt::write8(cpu, buffer + n + 1, u8(s / 10 + kDigitZero));
  rt::write8(cpu, buffer + n + 2, u8(s % 10 + kDigitZero));
  terminate(cpu, buffer + n + 3);
}

// The value is a whole number scaled by a power of ten: 1205 with two decimals splits into 12 and
// 5 and is written as 12.05.
void format_decimal_number(Cpu& cpu, u32 buffer, u32 value, u32 decimals) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 p = call_from<kBody, at::powi, 0>(cpu, {10, decimals});
  const u32 n = write_digits(cpu, buffer, 0, divwu(value, p));
  // Without decimals the text ends after the whole part, with no point.
  if (decimals == 0) {
    terminate(cpu, buffer + n);
    return;
  }
  rt::write8(cpu, buffer + n, kPoint);
  const u32 q = call_from<kBody, at::powi, 1>(cpu, {10, decimals});
  const u32 fraction = value - divwu(value, q) * q;
  // Counting places down from decimals - 1 keeps the leading zeros of the fraction, so 5 is
  // written as 05.
  for (u32 j = 0; j < decimals; ++j) write_digit<1>(cpu, buffer + n + 1 + j, fraction, decimals - 1 - j);
  terminate(cpu, buffer + n + 1 + decimals);
}

// The result is truncated and carries no unit; mnDiagram_IsDistanceOverflow tests the same limits
// and tells which unit applies.
u32 convert_distance_for_display(Cpu& cpu, u32 a) {
  constexpr u32 self = at::mnDiagram_ConvertDistanceForDisplay;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (!imperial(cpu)) return a <= kMetresUpTo ? a / kCentimetresPerMetre : a / kCentimetresPerKilometre;
  if (a > kFeetUpTo) return a / kCentimetresPerMile;
  const f64 d = int_to_float<self>(cpu, 0, a, true);
  // The quotient is passed in floating-point register 1, and the conversion drops its fraction:
  // 160933 / 30.4788 is about 5280.2, giving 5280.
  set_fpr(cpu.regs, 1, ppc::fdiv(d, kCentimetresPerFoot));
  return call_from<kBody, at::__cvt_fp2unsigned>(cpu);
}

}  // namespace

void mnDiagram_IsDistanceOverflow(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The distance is saved first because the language call returns its answer in the same register.
  const u32 d = cpu.regs.gpr[3];
  const u32 limit = imperial(cpu) ? kFeetUpTo : kMetresUpTo;
  cpu.regs.gpr[3] = d > limit ? 1 : 0;
}

void mnDiagram_ConvertDistanceForDisplay(Cpu& cpu) {
  cpu.regs.gpr[3] = convert_distance_for_display(cpu, cpu.regs.gpr[3]);
}

void mnDiagram_FormatDecimalNumber(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  format_decimal_number(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
}
void mnDiagram_FormatTime(Cpu& cpu) { format_time(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }
void mnDiagram_IntToStr(Cpu& cpu) { int_to_str(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

}  // namespace korv::game::tu::u_vantor_mn_mndiagram
