// Entrant names: a name id drawn into one of the tournament's texts or
// copied into a buffer (a saved name, or a numbered name written into the
// template of the saved language), and the language's text file name.
#include "game/records/tournament.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gm__gmtoulib/addresses.h"
#include "game/tu/vantor__gm__gmtoulib/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtoulib {

namespace td = tournament::data;
namespace nid = tournament::name_id;

namespace {

constexpr u32 kFirstDigit = 7;
constexpr u8 kDigitZero = 0x30;
constexpr u32 kAnyText = 255;

// A template pair as the guest keeps it: {Japanese, US}.
struct Templates {
  u32 japanese;
  u32 us;
};

Templates templates_at(Cpu& cpu, u32 words) { return {rt::read32(cpu, words), rt::read32(cpu, words + 4)}; }

template <u32 Self, u32 K>
u32 template_of_language(Cpu& cpu, Templates t) {
  return call_from<Self, at::lbLang_IsSavedLanguageUS, K>(cpu) != 0 ? t.us : t.japanese;
}

// The characters of a number of one or two digits at byte 7 on, as the
// guest writes them: a quotient above 9 gives a code past the digit 9.
struct Digits {
  u8 first;
  u8 second;  // the terminator after one digit
  bool two;
};

Digits digits_of(u32 n) {
  if (i32(n) <= 9) return {u8(kDigitZero + n), 0, false};
  return {u8(kDigitZero + i32(n) / 10), u8(kDigitZero + i32(n) % 10), true};
}

// The number written into the template of the language, the template looked
// up afresh for each byte and for the result (sites K .. K + 5: one digit,
// two digits, the result).
template <u32 Self, u32 K>
u32 numbered_name(Cpu& cpu, Templates t, u32 n) {
  const Digits d = digits_of(n);
  if (!d.two) {
    rt::write8(cpu, template_of_language<Self, K>(cpu, t) + kFirstDigit, d.first);
    rt::write8(cpu, template_of_language<Self, K + 1>(cpu, t) + kFirstDigit + 1, d.second);
  } else {
    rt::write8(cpu, template_of_language<Self, K + 2>(cpu, t) + kFirstDigit, d.first);
    rt::write8(cpu, template_of_language<Self, K + 3>(cpu, t) + kFirstDigit + 1, d.second);
    rt::write8(cpu, template_of_language<Self, K + 4>(cpu, t) + kFirstDigit + 2, 0);
  }
  return template_of_language<Self, K + 5>(cpu, t);
}

// The number written into a template fetched once.
void write_number(Cpu& cpu, u32 text, u32 n) {
  const Digits d = digits_of(n);
  rt::write8(cpu, text + kFirstDigit, d.first);
  rt::write8(cpu, text + kFirstDigit + 1, d.second);
  if (d.two) rt::write8(cpu, text + kFirstDigit + 2, 0);
}

void draw_name(Cpu& cpu) {
  constexpr u32 self = at::fn_8018ECA8;
  rt::Regs& r = cpu.regs;
  const i32 id = i32(r.gpr[3]);
  const u32 type = r.gpr[4], k0 = r.gpr[5], k1 = r.gpr[6];
  const f64 x = r.fpr[1].ps0, y = r.fpr[2].ps0;
  const u32 data = call_from<self, at::gm_GetTournamentData>(cpu);
  const Templates a = templates_at(cpu, at::templates_804DA6B4);
  const Templates b = templates_at(cpu, at::templates_804DA6B4 + 8);
  u32 text = 0, k = 0;
  if (type == kAnyText) {
    text = call_from<self, at::GetNameText, 0>(cpu, {u32(id) & 0xFF});
    k = k0;
  } else if (id <= i32(nid::last_saved)) {
    if (type == 0) {
      text = call_from<self, at::GetNameText, 1>(cpu, {u32(id) & 0xFF});
      k = k0;
    } else if (type == 1) {
      text = call_from<self, at::GetNameText, 2>(cpu, {u32(id) & 0xFF});
      k = k1;
    } else {
      return;
    }
  } else if (id >= i32(nid::numbered_b) && id < i32(nid::none)) {
    text = numbered_name<self, 0>(cpu, b, u32(id) - nid::numbered_b);
    k = k1;
  } else if (id >= i32(nid::none)) {
    return;
  } else {
    text = numbered_name<self, 6>(cpu, a, u32(id) - nid::numbered_a);
    k = k0;
  }
  set_fpr(r, 1, ppc::frsp(x));
  set_fpr(r, 2, ppc::frsp(y));
  clear_float_args_flag(cpu);
  call_from<self, at::TUL_SisLib_803A6B98>(cpu, {rt::read32(cpu, data + td::texts + 4 * k), text});
}

void copy_name(Cpu& cpu) {
  constexpr u32 self = at::fn_8018F00C;
  const rt::Regs& r = cpu.regs;
  const u32 dest = r.gpr[3];
  const i32 id = i32(r.gpr[4]);
  const u32 a = template_of_language<self, 0>(cpu, templates_at(cpu, at::templates_804DA6C4));
  const u32 b = template_of_language<self, 1>(cpu, templates_at(cpu, at::templates_804DA6C4 + 8));
  u32 text = 0;
  if (id <= i32(nid::last_saved)) {
    text = call_from<self, at::GetNameText>(cpu, {u32(id) & 0xFF});
  } else if (id >= i32(nid::numbered_b)) {
    if (id == i32(nid::none)) return;
    write_number(cpu, b, u32(id) - nid::numbered_b);
    text = b;
  } else {
    write_number(cpu, a, u32(id) - nid::numbered_a);
    text = a;
  }
  call_from<self, at::strcpy>(cpu, {dest, text});
}

}  // namespace

void fn_8018ECA8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  draw_name(cpu);
}

void fn_8018F00C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  copy_name(cpu);
}

void fn_8018F5F0(Cpu& cpu) {
  constexpr u32 self = at::fn_8018F5F0;
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] =
      call_from<self, at::lbLang_IsSavedLanguageUS>(cpu) != 0 ? at::us_text_file_803D9F68 : at::text_file_803D9F74;
}

}  // namespace korv::game::tu::u_vantor_gm_gmtoulib
