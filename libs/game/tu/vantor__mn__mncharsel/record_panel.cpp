// The one-slot screen's record panel: the saved record of panel 0's
// character in the screen's mode and the mode's total record, as texts, with
// the medal joints of the modes that have them.
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/helper_sequences.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

constexpr u32 kFrameSize = 176;
constexpr u32 kKeptJoint = 124;
// The time bytes the time getters fill.
constexpr u32 kHours = 123;
constexpr u32 kMinutes = 122;
constexpr u32 kSeconds = 121;
constexpr u32 kHundredths = 120;

constexpr u32 kHidden = 0x10;
constexpr u32 kMedalMask = 0x80;
constexpr u32 kCharacterMedal = 66;
constexpr u32 kOverallMedal = 67;
constexpr u32 kTotalTimeJoint = 3;

// Formats of the unit's data.
constexpr u32 kCharacterCount = 0x804D50F0;
constexpr u32 kTotalCount = 0x804D50F8;
constexpr u32 kNumberJp = 0x804D5100;
constexpr u32 kNumber = 0x804D5108;
constexpr u32 kDistance = 0x804D5110;
constexpr u32 kPartnerScore = 0x804D5118;
constexpr u32 kScoreJp = 0x803F0FB4;
constexpr u32 kScore = 0x803F0FC0;
constexpr u32 kMinutesSeconds = 0x803F0F8C;
constexpr u32 kHoursMinutesSeconds = 0x803F0F98;
constexpr u32 kHundredthsFormat = 0x803F0FA0;
constexpr u32 kTimeTooLong = 0x803F0FA8;
constexpr u32 kHundredthsTooLong = 0x804D50EC;
constexpr u32 kMaxHours = 99;
constexpr u32 kFeetBits = 0x41F3D495;  // 30.4788


// The sites of the text calls, in the order of the function's code: the
// two lines emptied on hiding, then the modes in ascending order.
namespace line_site {
constexpr u32 hidden_character = 0;
constexpr u32 hidden_character_b = 1;
constexpr u32 medal_modes = 2;  // two per mode
constexpr u32 kTimeCopy = 6;    // the sites of one copy of the time sequence
constexpr u32 distance = 23;
constexpr u32 scores = 55;      // two per mode, kinds 19 to 22
constexpr u32 partner = 63;
}  // namespace line_site
namespace jp_site {
constexpr u32 distance = 1;
constexpr u32 scores = 5;
}  // namespace jp_site

struct Panel {
  Cpu& cpu;
  u32 sp;
  u32 kind;  // panel 0's character kind
  bool hide;

  u32 text(u32 global) const { return rt::read32(cpu, global); }
  u32 time(u32 offset) const { return sp + offset; }
  u32 time_byte(u32 offset) const { return rt::read8(cpu, sp + offset); }
  u32 get(u32 getter) const { return call_at_site(cpu, getter, rt::kSoleSite, {kind}); }
};

// Line 0 of a text from a format (0 empties it) and word values.
void set_line(Cpu& cpu, u32 site, u32 text, u32 format, std::initializer_list<u32> values = {}) {
  cpu.regs.gpr[3] = text;
  cpu.regs.gpr[4] = 0;
  cpu.regs.gpr[5] = format;
  u32 r = 6;
  for (const u32 v : values) cpu.regs.gpr[r++] = v;
  clear_float_args_flag(cpu);
  call_at_site(cpu, at::TUL_SisLib_803A70A0, site);
}

// A time in line 0 of two texts: hours (or a fixed text past 99 hours) with
// minutes and seconds in A, hundredths in B; `site` is the first of the
// copy's six calls.
void css_format_number_text(Cpu& cpu, u32 site, u32 a, u32 b, u32 n, u32 u, u32 v, u32 w) {
  if (n == 0) {
    set_line(cpu, site, a, kMinutesSeconds, {u, v});
    set_line(cpu, site + 1, b, kHundredthsFormat, {w});
  } else if (n <= kMaxHours) {
    set_line(cpu, site + 2, a, kHoursMinutesSeconds, {n, u, v});
    set_line(cpu, site + 3, b, kHundredthsFormat, {w});
  } else {
    set_line(cpu, site + 4, a, kTimeTooLong);
    set_line(cpu, site + 5, b, kHundredthsTooLong);
  }
}

void show_time(const Panel& x, u32 site, u32 a, u32 b) {
  css_format_number_text(x.cpu, site, x.text(a), x.text(b), x.time_byte(kHours), x.time_byte(kMinutes),
                         x.time_byte(kSeconds), x.time_byte(kHundredths));
}

// A value to tenths: divided by `divisor`, times 10, truncated, over 10,
// every step in single precision.
f64 tenths(f64 x, f64 divisor) {
  const f64 m = ppc::fmuls(ppc::frsp(10.0), ppc::fdivs(x, divisor));
  return ppc::fdivs(ppc::frsp(f64(ppc::truncate_to_i32(m))), ppc::frsp(10.0));
}
f64 css_hundredths_to_tenths(f64 x) { return tenths(x, ppc::frsp(100.0)); }
f64 css_record_feet(f64 x) { return tenths(x, ppc::single_to_double(kFeetBits)); }

// A medal joint of the menu model posed at value + 1 (copy c of the pose).
u32 medal_joint(const Panel& x, u32 copy, u32 index, u32 value, u32 slot) {
  const u32 root = rt::read32(x.cpu, cs::at::mnCharSel_804D6CC0);
  const f64 frame = ppc::fadds(1.0, ppc::frsp(f64(value)));
  const u32 joint = css_joint_anim_frame(x.cpu, copy_sites(copy), root, index, kMedalMask, frame, x.sp + slot);
  rt::write32(x.cpu, x.sp + kKeptJoint, joint);
  return joint;
}

// Kinds 11 to 13: the character's medal and count, the total count and the
// overall medal.
struct MedalMode {
  u32 medal, count, flag, total, overall_flag, overall_medal;
};
constexpr MedalMode kMedalModes[3] = {
    {at::gmMainLib_8015D194, at::gm_80162BD8, at::gmMainLib_8015D0D8, at::gm_80162C48, at::gm_80162D1C, at::gm_80162D6C},
    {at::gmMainLib_8015D2BC, at::gm_80162DD4, at::gmMainLib_8015D200, at::gm_80162E44, at::gm_80162F18, at::gm_80162F68},
    {at::gmMainLib_8015D3E4, at::gm_80162FD0, at::gmMainLib_8015D328, at::gm_80163040, at::gm_80163114, at::gm_80163164},
};

void medal_mode(const Panel& x, u32 m) {
  Cpu& cpu = x.cpu;
  const MedalMode& g = kMedalModes[m];
  const u32 line = line_site::medal_modes + 2 * m;
  const u32 joint = medal_joint(x, 2 * m, kCharacterMedal, rt::read8(cpu, x.get(g.medal)), 8 + 16 * m);
  if (x.hide) {
    call_at_site(cpu, at::TUL_JObjSetFlags, m, {joint, kHidden});
  } else {
    set_line(cpu, line, x.text(cs::at::mnCharSel_804D6CDC), kCharacterCount, {x.get(g.count)});
    if (x.get(g.flag) != 0) call_at_site(cpu, at::TUL_JObjClearFlags, 2 * m, {joint, kHidden});
  }
  set_line(cpu, line + 1, x.text(cs::at::mnCharSel_804D6CE4), kTotalCount,
           {call_at_site(cpu, g.total, rt::kSoleSite)});  // same guest site: each mode calls its own getter once
  if (call_at_site(cpu, g.overall_flag, rt::kSoleSite) == 0) return;
  const u32 overall = call_at_site(cpu, g.overall_medal, rt::kSoleSite) & 0xFF;
  call_at_site(cpu, at::TUL_JObjClearFlags, 2 * m + 1,
               {medal_joint(x, 2 * m + 1, kOverallMedal, overall, 16 + 16 * m), kHidden});
}

// Kinds 15, 17 and 18: the character's number or time, the total time.
struct TimeMode {
  u32 test, number, time, total;
  u32 number_jp, number_other;
  u32 line;  // the number's line site; the two time copies and the emptied lines follow
  u32 jp;
};
constexpr u32 kNumberIsTest = 0;  // kind 15's test is its number, -1 selecting the time
constexpr u32 kNoNumber = 0xFFFFFFFF;
constexpr TimeMode kTimeModes[3] = {
    {at::gm_8016332C, kNumberIsTest, at::gm_80163374, at::gm_801634D4, kNumberJp, kNumber, 8, 0},
    {at::gm_8016365C, at::gm_80163690, at::gm_801636D8, at::gm_80163838, kScoreJp, kScore, 25, 3},
    {at::gm_801639C0, at::gm_801639F4, at::gm_80163A3C, at::gm_80163B9C, kScoreJp, kScore, 40, 4},
};
constexpr u32 kTotalTimeJointSite = 6;  // after the medal modes' six poses

u32 language_jp(Cpu& cpu, u32 site) { return call_at_site(cpu, at::lbLang_IsSavedLanguageJP, site); }

void time_mode(const Panel& x, u32 m) {
  Cpu& cpu = x.cpu;
  const TimeMode& g = kTimeModes[m];
  const u32 character_time = g.line + 1;
  const u32 total_time = character_time + line_site::kTimeCopy;
  const u32 emptied = total_time + line_site::kTimeCopy;
  if (!x.hide) {
    // same guest site: each mode calls its own getter once
    const u32 test = x.get(g.test);
    if (g.number == kNumberIsTest ? test != kNoNumber : test != 0) {
      const bool jp = language_jp(cpu, g.jp) != 0;
      // same guest site: each mode calls its own getter once
      const u32 n = g.number == kNumberIsTest ? test : x.get(g.number);
      set_line(cpu, g.line, x.text(cs::at::mnCharSel_804D6CDC), jp ? g.number_jp : g.number_other, {n});
    } else {
      // same guest site: each mode calls its own getter once
      call_at_site(cpu, g.time, rt::kSoleSite,
                   {x.kind, x.time(kHours), x.time(kMinutes), x.time(kSeconds), x.time(kHundredths)});
      show_time(x, character_time, cs::at::mnCharSel_804D6CDC, cs::at::mnCharSel_804D6CE0);
    }
  }
  css_find_joint(cpu, rt::read32(cpu, cs::at::mnCharSel_804D6CC8), kTotalTimeJoint, x.sp + kKeptJoint,
                 kTotalTimeJointSite + m);
  // same guest site: each mode calls its own getter once
  const u32 found = call_at_site(cpu, g.total, rt::kSoleSite,
                                 {x.time(kHours), x.time(kMinutes), x.time(kSeconds), x.time(kHundredths)});
  if (found != 0) {
    show_time(x, total_time, cs::at::mnCharSel_804D6CE4, cs::at::mnCharSel_804D6CE8);
    call_at_site(cpu, at::TUL_JObjClearFlagsAll, m, {rt::read32(cpu, x.sp + kKeptJoint), kHidden});
  } else {
    set_line(cpu, emptied, x.text(cs::at::mnCharSel_804D6CE4), 0);
    set_line(cpu, emptied + 1, x.text(cs::at::mnCharSel_804D6CE8), 0);
    call_at_site(cpu, at::TUL_JObjSetFlagsAll, m, {rt::read32(cpu, x.sp + kKeptJoint), kHidden});
  }
}

// Kind 16: distances, to tenths of the stored hundredths in Japanese, else
// in tenths of feet; a double argument of the text call.
void distance_mode(const Panel& x) {
  Cpu& cpu = x.cpu;
  const auto line = [&](u32 k, u32 text, u32 getter, bool per_character) {
    const bool jp = language_jp(cpu, jp_site::distance + k) != 0;
    // same guest site: each mode calls its own getter once
    const u32 d = per_character ? x.get(getter) : call_at_site(cpu, getter, rt::kSoleSite);
    const f64 v = ppc::frsp(f64(d));
    set_fpr(cpu.regs, 1, jp ? css_hundredths_to_tenths(v) : css_record_feet(v));
    cpu.regs.gpr[3] = x.text(text);
    cpu.regs.gpr[4] = 0;
    cpu.regs.gpr[5] = kDistance;
    cpu.regs.cr |= rt::cr_bit(6);
    call_at_site(cpu, at::TUL_SisLib_803A70A0, line_site::distance + k);
  };
  if (!x.hide) line(0, cs::at::mnCharSel_804D6CDC, at::gm_801631CC, true);
  line(1, cs::at::mnCharSel_804D6CE4, at::gm_801631F0, false);
}

// Kinds 19 to 22: the character's score and the total score.
struct ScoreMode {
  u32 score, total;
  bool halfword;
};
constexpr ScoreMode kScoreModes[4] = {
    {at::gm_Get3MinMultimanHighscore, at::gm_Get3MinMultimanTotalHighscore, true},
    {at::gm_Get15MinMultimanHighscore, at::gm_Get15MinMultimanTotalHighscore, true},
    {at::gm_GetEndlessHighscore, at::gm_GetEndlessTotalHighscore, false},
    {at::gm_GetCruelHighscore, at::gm_GetCruelTotalHighscore, false},
};

void score_mode(const Panel& x, u32 m) {
  Cpu& cpu = x.cpu;
  const ScoreMode& g = kScoreModes[m];
  const u32 line = line_site::scores + 2 * m;
  const u32 jp = jp_site::scores + 2 * m;
  if (!x.hide) {
    const bool japanese = language_jp(cpu, jp) != 0;
    const u32 score = x.get(g.score);
    set_line(cpu, line, x.text(cs::at::mnCharSel_804D6CDC), japanese ? kScoreJp : kScore,
             {g.halfword ? score & 0xFFFF : score});
  }
  const bool japanese = language_jp(cpu, jp + 1) != 0;
  set_line(cpu, line + 1, x.text(cs::at::mnCharSel_804D6CE4), japanese ? kScoreJp : kScore,
           {call_at_site(cpu, g.total, rt::kSoleSite)});  // same guest site: each mode calls its own getter once
}

constexpr u32 kFirstMode = 11;
constexpr u32 kDistanceMode = 16;
constexpr u32 kFirstScoreMode = 19;
constexpr u32 kPartnerMode = 23;

}  // namespace

void mnCharSel_8025C020(Cpu& cpu) {
  const bool hide = cpu.regs.gpr[3] != 0;
  rt::Frame frame = rt::frame_enter(cpu, kFrameSize);
  const u32 icon = rt::read8(cpu, cs::port_state_of(0) + cs::port_state::icon);
  const Panel x{cpu, cpu.regs.gpr[1], rt::read8(cpu, cs::icon_of(icon) + cs::icon::portrait_base), hide};
  if (hide) {
    if (x.text(cs::at::mnCharSel_804D6CDC) != 0)
      set_line(cpu, line_site::hidden_character, x.text(cs::at::mnCharSel_804D6CDC), 0);
    if (x.text(cs::at::mnCharSel_804D6CE0) != 0)
      set_line(cpu, line_site::hidden_character_b, x.text(cs::at::mnCharSel_804D6CE0), 0);
  }
  const u32 mode = screen_mode(cpu);
  switch (mode) {
    case 11:
    case 12:
    case 13: medal_mode(x, mode - kFirstMode); break;
    case 15: time_mode(x, 0); break;
    case kDistanceMode: distance_mode(x); break;
    case 17: time_mode(x, 1); break;
    case 18: time_mode(x, 2); break;
    case 19:
    case 20:
    case 21:
    case 22: score_mode(x, mode - kFirstScoreMode); break;
    case kPartnerMode:
      if (!hide)
        set_line(cpu, line_site::partner, x.text(cs::at::mnCharSel_804D6CDC), kPartnerScore,
                 {x.get(at::gm_80163274) & 0xFFFF});
      break;
    default: break;
  }
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
