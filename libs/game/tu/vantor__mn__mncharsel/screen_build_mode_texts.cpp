// What a screen shows besides its panels, chosen by slot count and screen
// mode: four-slot screens go on to their labels, one-slot screens branch by
// the guest's mode table; here the branch with the five-line mode text and
// the count marks of the human player's count value.
#include "game/tu/vantor__mn__mncharsel/screen_build_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build {
namespace {

constexpr u32 kModeTable = 0x803F10A0;  // 13 words: the branch of modes 11 to 23
constexpr u32 kTableModes = 13;
constexpr u32 kEntryByte15 = 127;  // from an entry's place in the select record: +0x70 + 15
constexpr u32 kSoloPosition = 0x804DC458;
constexpr u32 kModeTextSlot = 1160;  // data block offset of the one-slot panel's mode text

struct Line {
  u32 colour;       // small-data word
  u32 colour_slot;  // its stack copy
  u32 copy_slot;    // the copy handed to the colouring
  u32 format;       // data block offset of the line's format
};
constexpr Line kLines[5] = {{0x804DC584, 228, 200, 1544},
                            {0x804DC588, 224, 196, 1564},
                            {0x804DC58C, 220, 192, 1576},
                            {0x804DC590, 216, 188, 1592},
                            {0x804DC594, 212, 184, 1604}};

constexpr u32 kScreenModeNoCount = 13;
constexpr u32 kNoCountJoints[4] = {52, 61, 69, 70};
constexpr u32 kCountSlot = 112;
constexpr u32 kCountMarks = 4;
constexpr u32 kCountAnchorX = 0x804DC450;
constexpr u32 kPosedJointSlot = 100;
constexpr u32 kPosedJoint = 67;
constexpr u32 kPoseFrame = 0x804DC420;  // double
constexpr u32 kHiddenJoint = 66;

constexpr ModeTextRow kCountText(u32 anchor, u32 global) {
  return {anchor, global, 0x804DC5EC, 0, 0x804DC5F0, 0x804DC5B4, 0x4A, 2, TextPattern::a};
}

// Line N of the five-line text (r18 points at it), coloured with its own word.
template <u32 N>
void coloured_line(Build& b) {
  rt::Cpu& cpu = b.cpu;
  const u32 text_at = b.r.gpr[18];
  const Line& line = kLines[N];
  b.add_line<5 + N>(rt::read32(cpu, text_at), b.data(line.format), b.single(kStartFrame), b.single(kStartFrame));
  rt::write32(cpu, b.sp(line.copy_slot), rt::read32(cpu, b.sp(line.colour_slot)));
  b.call<at::TUL_SisLib_803A74F0, 2 + N>({rt::read32(cpu, text_at), N, b.sp(line.copy_slot)});
}

void count_marks(Build& b) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  const u32 count = b.data(kCountPanel + cs::count_panel::count);
  r.gpr[0] = b.signed_global8(cs::at::mnCharSel_804D6CF0) * cs::kPlayerEntrySize;
  r.gpr[18] = count;
  const u8 value = rt::read8(cpu, b.record() + r.gpr[0] + cs::kPlayerEntries + match_start::player::stocks);
  rt::write8(cpu, count, value);
  b.find_joint<12>(b.menu_root(), kCountSlot, rt::read8(cpu, b.data(kCountPanel + cs::count_panel::joint_anchor)));
  r.gpr[17] = rt::read32(cpu, b.sp(kCountSlot));
  b.set_translate<4, 3>(r.gpr[17], tul_jobj::translate, b.single(kCountAnchorX), kTranslateXLine);
  r.gpr[19] = b.data(kCountPanel + cs::count_panel::joint_marks);
  for (r.gpr[17] = 1; i32(r.gpr[17]) <= i32(kCountMarks); ++r.gpr[17], ++r.gpr[19]) {
    b.find_joint<13>(b.menu_root(), kCountSlot, rt::read8(cpu, r.gpr[19]));
    const u32 mark = rt::read32(cpu, b.sp(kCountSlot));
    // Mark k shows while k is below the count value.
    if (r.gpr[17] < rt::read8(cpu, count))
      b.call<at::TUL_JObjClearFlags, 1>({mark, tul_jobj::JObjFlagHidden});
    else
      b.call<at::TUL_JObjSetFlags, 3>({mark, tul_jobj::JObjFlagHidden});
  }
  const u32 p = b.signed_global8(cs::at::mnCharSel_804D6CF0);
  rt::write8(cpu, b.entry(p, match_start::player::stocks), value);
}

}  // namespace

u32 mode_dispatch(Build& b) {
  rt::Regs& r = b.r;
  if (b.slots() != 1) return block::labels;
  r.gpr[10] = b.record();
  r.gpr[3] = b.mode();
  r.gpr[0] = r.gpr[3] - cs::kScreenModeSolo;
  if (r.gpr[0] >= kTableModes) return block::closing;
  r.gpr[3] = kModeTable;
  r.gpr[0] = rt::read32(b.cpu, kModeTable + 4 * r.gpr[0]);
  r.ctr = r.gpr[0];
  return r.ctr;
}

u32 five_line_text(Build& b) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  r.gpr[0] = b.global8(cs::at::mnCharSel_804D6CF0);
  r.gpr[4] = r.gpr[24];
  r.gpr[3] = 0;
  r.gpr[0] *= cs::kPlayerEntrySize;
  for (const Line& line : kLines)
    rt::write32(cpu, b.sp(line.colour_slot), rt::read32(cpu, sda_address(cpu, line.colour)));
  r.gpr[5] = r.gpr[0] + r.gpr[10];
  r.gpr[0] = rt::read8(cpu, r.gpr[5] + kEntryByte15);
  const u32 solo = b.data(kSoloPanel);
  rt::write8(cpu, solo + cs::solo_panel::arrow_shown, u8(r.gpr[0]));
  rt::write8(cpu, solo + cs::solo_panel::arrow_value, u8(r.gpr[0]));
  store_f32(cpu, solo + cs::solo_panel::position, b.single(kSoloPosition));
  const u32 text = b.new_text<2>();
  rt::write32(cpu, solo + cs::solo_panel::mode_text, text);
  r.gpr[0] = 1;
  r.gpr[18] = b.data(kModeTextSlot);
  rt::write8(cpu, solo + cs::solo_panel::changed, 1);
  constexpr struct {
    u32 field;
    u32 constant;
  } kFields[] = {{0, 0x804DC5E0},  {4, 0x804DC514},  {8, 0x804DC3E4},  {12, 0x804DC45C},
                 {16, 0x804DC570}, {36, 0x804DC5E4}, {40, 0x804DC5E8}};
  for (const auto& f : kFields) store_f32(cpu, rt::read32(cpu, r.gpr[18]) + f.field, b.single(f.constant));
  for (const u32 flag : {78u, 73u, 74u, 76u}) rt::write8(cpu, rt::read32(cpu, r.gpr[18]) + flag, 1);
  coloured_line<0>(b);
  coloured_line<1>(b);
  coloured_line<2>(b);
  coloured_line<3>(b);
  coloured_line<4>(b);
  return block::five_line_end;
}

u32 five_line_end(Build& b) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  // The text is drawn with the menu model, directly before it.
  const u32 text_gobj = rt::read32(cpu, rt::read32(cpu, r.gpr[18]) + 0x54);
  b.call<at::TUL_GObjGXLink_803909D8, 0>({text_gobj, b.global32(cs::at::mnCharSel_804D6CBC)});
  if (b.mode() == kScreenModeNoCount) {
    hide_subtree<8, 0>(b, b.menu_root(), kNoCountJoints[0]);
    hide_subtree<9, 1>(b, b.menu_root(), kNoCountJoints[1]);
    hide_subtree<10, 2>(b, b.menu_root(), kNoCountJoints[2]);
    hide_subtree<11, 3>(b, b.menu_root(), kNoCountJoints[3]);
  } else {
    count_marks(b);
  }
  place_mode_text<14, 3, 3, 10>(b, b.menu_root(), kCountText(64, cs::at::mnCharSel_804D6CDC),
                                           [&](u32) { r.gpr[17] = 2; });
  b.find_joint<15>(b.menu_root(), kJointSlot, kHiddenJoint);
  b.call<at::TUL_JObjSetFlags, 4>({b.slot_word(), tul_jobj::JObjFlagHidden});
  place_mode_text<16, 4, 4, 11>(b, b.menu_root(), kCountText(65, cs::at::mnCharSel_804D6CE4));
  b.find_joint<17>(b.menu_root(), kPosedJointSlot, kPosedJoint);
  const u32 joint = rt::read32(cpu, b.sp(kPosedJointSlot));
  b.request_anim<11>(joint, 0x400, sda2_f64(cpu, kPoseFrame));
  b.call<at::TUL_JObjAnimAll, 7>({joint});
  b.stop_anim<12>(joint, 0x400);
  rt::write32(cpu, b.sp(kJointSlot), joint);
  b.call<at::TUL_JObjSetFlags, 5>({joint, tul_jobj::JObjFlagHidden});
  return block::closing;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build
