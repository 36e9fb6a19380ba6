// The mode texts of the other one-slot branches, placed at joints of the
// mode models: the record texts of modes 15 to 22 (four rows, or three with
// a fixed name text, or two) and the partner screen's one text; all of them
// end by hiding four joints of the menu model.
#include "game/tu/vantor__mn__mncharsel/screen_build_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build {
namespace {

constexpr u32 kFirstAnchor = 4;
constexpr u32 kSecondAnchor = 5;
constexpr u32 kPartnerAnchor = 9;
constexpr u32 kRecordFrame = 3;
constexpr u32 kEndingJoints[4] = {46, 52, 58, 68};
constexpr u32 kNameFormatJp = 0x804D513C;  // small-data strings of the fixed name text
constexpr u32 kNameFormat = 0x804D5140;
constexpr u32 kNameLineY = 0x804DC610;

constexpr u32 kTextFlag = 0x4A;
constexpr u32 kNameFlag = 0x49;

// A record row's first part (the value) and second part (its hundredths).
constexpr ModeTextRow value_row(u32 anchor, u32 global, u32 x, bool flag_before_scale = false) {
  return {anchor, global, x, 0, 0x804DC5F0, 0x804DC5B4, kTextFlag, 2, TextPattern::a, flag_before_scale};
}
constexpr ModeTextRow hundredths_row(u32 global) {
  return {0, global, 0x804DC5FC, 0x804DC5F8, 0x804DC600, 0x804DC604, 0, 0, TextPattern::b};
}

// The two record branches differ only in where row 1 writes its flag byte,
// and in their call sites.
template <bool LateFlag, u32 FindK, u32 PositionK, u32 TextK, u32 LineK, u32 HideK>
u32 record_rows(Build& b) {
  const u32 root = b.global32(cs::at::mnCharSel_804D6CC8);
  place_mode_text<FindK, PositionK, TextK, LineK>(
      b, root, value_row(kFirstAnchor, cs::at::mnCharSel_804D6CDC, 0x804DC5F4, !LateFlag),
      [&](u32) { b.r.gpr[17] = 2; });
  place_mode_text_here<TextK + 1, LineK + 1>(b, hundredths_row(cs::at::mnCharSel_804D6CE0));
  place_mode_text<FindK + 1, PositionK + 1, TextK + 2, LineK + 2>(
      b, root, value_row(kSecondAnchor, cs::at::mnCharSel_804D6CE4, 0x804DC5F4));
  place_mode_text_here<TextK + 3, LineK + 3>(b, hundredths_row(cs::at::mnCharSel_804D6CE8));
  hide_subtree<FindK + 2, HideK>(b, root, kRecordFrame);
  return block::one_slot_ending;
}

}  // namespace

u32 record_texts(Build& b) { return record_rows<false, 18, 5, 5, 12, 4>(b); }
u32 record_texts_late_flag(Build& b) { return record_rows<true, 23, 9, 12, 20, 5>(b); }

u32 name_texts(Build& b) {
  rt::Regs& r = b.r;
  const u32 root = b.global32(cs::at::mnCharSel_804D6CC8);
  place_mode_text<21, 7, 9, 16>(b, root, value_row(kFirstAnchor, cs::at::mnCharSel_804D6CDC, 0x804DC608));
  const ModeTextRow name{0, 0, 0x804DC60C, 0, 0x804DC5F0, 0x804DC5B4, kNameFlag, 1, TextPattern::c};
  place_mode_text_here<10, 0, false>(b, name, [&](u32 t) { r.gpr[17] = t; });
  const bool jp = b.call<at::lbLang_IsSavedLanguageJP, 0>() != 0;
  const u32 format = sda_address(b.cpu, jp ? kNameFormatJp : kNameFormat);
  b.add_line<17>(r.gpr[17], format, b.single(kStartFrame), b.single(kStartFrame));
  b.add_line<18>(r.gpr[17], format, b.single(kStartFrame), b.single(kNameLineY));
  place_mode_text<22, 8, 11, 19>(b, root, value_row(kSecondAnchor, cs::at::mnCharSel_804D6CE4, 0x804DC608));
  return block::one_slot_ending;
}

u32 two_texts(Build& b) {
  const u32 root = b.global32(cs::at::mnCharSel_804D6CC8);
  place_mode_text<26, 11, 16, 24>(b, root, value_row(kFirstAnchor, cs::at::mnCharSel_804D6CDC, 0x804DC614),
                                  [&](u32) { b.r.gpr[17] = 2; });
  place_mode_text<27, 12, 17, 25>(b, root, value_row(kSecondAnchor, cs::at::mnCharSel_804D6CE4, 0x804DC614));
  return block::one_slot_ending;
}

u32 partner_text(Build& b) {
  const ModeTextRow row{kPartnerAnchor, cs::at::mnCharSel_804D6CDC, 0x804DC3F4, 0, 0x804DC618, 0x804DC5B4,
                        kTextFlag, 2, TextPattern::c};
  place_mode_text<28, 13, 18, 26>(b, b.global32(cs::at::mnCharSel_804D6CC4), row);
  return block::one_slot_ending;
}

// Every branch here ends with four joints of the menu model hidden.
u32 one_slot_ending(Build& b) {
  hide_subtree<29, 6>(b, b.menu_root(), kEndingJoints[0]);
  hide_subtree<30, 7>(b, b.menu_root(), kEndingJoints[1]);
  hide_subtree<31, 8>(b, b.menu_root(), kEndingJoints[2]);
  hide_subtree<32, 9>(b, b.menu_root(), kEndingJoints[3]);
  return block::closing;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build
