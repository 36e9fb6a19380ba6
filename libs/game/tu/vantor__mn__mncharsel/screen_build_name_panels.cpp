// One name panel per player entry: the name label on the player's panel and
// the list of saved names, placed at joints of the menu model; the entry
// the name entry screen came back for gets the first name added since.
#include "game/tu/vantor__mn__mncharsel/screen_build_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build {
namespace {

constexpr u32 kListColour = 0x804DC580;  // word
constexpr u32 kColourSlot = 232;
// One stack copy of the colour for each of the two coloured list lines, since the colouring call
// takes an address.
constexpr u32 kColourCopies[2] = {208, 204};
constexpr u32 kSoloAnchorSlot = 164;
constexpr u32 kPanelAnchorSlot = 156;
constexpr u32 kAnchorFrame = 0x804DC5C0;  // double: the label anchor's pose
constexpr u32 kAnchorMask = 0x20;
constexpr u32 kSoloLabelLineX = 0x804DC3F8;
constexpr u32 kPanelLabelLineX = 0x804DC438;
constexpr u32 kNameLineX = 0x804DC3F4;
constexpr u32 kNameLine = 0x803F1018;  // format strings of the lines
constexpr u32 kOwnNameLine = 0x803F1024;
constexpr u32 kNewNameLine = 0x803F103C;
// These lines follow the two fixed ones at the top, so a list text holds eleven lines.
constexpr u32 kVisibleNames = 9;
constexpr u32 kLongList = 7;  // a list longer than this shows its more mark
constexpr u32 kShiftedAnchorPanel = 3;

// Text fields besides the place and scale.
constexpr u32 kTextW = 0x0C, kTextH = 0x10;

// The register plan of the loop: its constants loaded once, in the guest's order.
void load_loop_constants(Build& b) {
  // The helpers below read these registers directly, so this must run before the loop. f16 and f17
  // scale the label, f18 to f21 place it on one-slot screens and f22 to f24 on the others, and f25
  // is its height on both. f26 to f31 and f14 shift, size, place and scale the list. r30 walks the
  // port panels and r29 is the panel index.
  rt::Regs& r = b.r;
  rt::Cpu& cpu = b.cpu;
  r.gpr[0] = rt::read32(cpu, sda_address(cpu, kListColour));
  rt::write32(cpu, b.sp(kColourSlot), r.gpr[0]);
  r.gpr[25] = at::TUL_AObjStopAnim;
  r.gpr[26] = at::TUL_AObjReqAnim;
  constexpr struct {
    u32 fpr;
    u32 constant;
  } kSingles[] = {{22, 0x804DC5C8}, {23, 0x804DC460}, {24, 0x804DC5CC}, {25, 0x804DC570}};
  for (const auto& s : kSingles) set_fpr(r, s.fpr, b.single(s.constant));
  r.gpr[30] = b.data(kPortPanels);
  set_fpr(r, 15, b.single(kStartFrame));
  r.gpr[21] = at::TUL_Free;
  set_fpr(r, 16, b.single(0x804DC5B0));
  set_fpr(r, 17, b.single(0x804DC5B4));
  r.gpr[20] = at::fn_802633B0;
  set_fpr(r, 18, b.single(0x804DC5B8));
  r.gpr[22] = b.sp(kColourCopies[0]);
  set_fpr(r, 19, b.single(0x804DC59C));
  set_fpr(r, 20, b.single(0x804DC530));
  r.gpr[23] = b.sp(kColourCopies[1]);
  set_fpr(r, 21, b.single(0x804DC3E0));
  r.gpr[29] = 0;
  constexpr struct {
    u32 fpr;
    u32 constant;
  } kLate[] = {{26, 0x804DC5D0}, {27, 0x804DC5D4}, {28, 0x804DC5D8}, {29, 0x804DC484},
               {30, 0x804DC3F0}, {31, 0x804DC418}, {14, 0x804DC5DC}};
  for (const auto& s : kLate) set_fpr(r, s.fpr, b.single(s.constant));
}

// The label anchor posed at its frame and its world position taken.
template <u32 FindK, u32 PoseK, u32 PositionK>
void posed_anchor(Build& b, u32 index, u32 slot) {
  b.find_joint<FindK>(b.menu_root(), slot, index);
  const u32 joint = rt::read32(b.cpu, b.sp(slot));
  // The call numbers follow from PoseK: 0 gives request 7, evaluation 5 and stop 8, while 1 gives
  // 9, 6 and 10.
  b.request_anim<2 * PoseK + 7>(joint, kAnchorMask, sda2_f64(b.cpu, kAnchorFrame));
  // The joint must be evaluated at the requested frame before its animation stops and its position
  // is read, or the label would be placed from the earlier pose.
  b.call<at::TUL_JObjAnimAll, PoseK + 5>({joint});
  b.stop_anim<2 * PoseK + 8>(joint, kAnchorMask);
  rt::write32(b.cpu, b.sp(kJointSlot), joint);
  b.world_position<PositionK>(joint);
}

void place_label(Build& b, u32 label, u32 i) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  // One-slot screens take y and z from constants, and only panel 0 takes its x from an anchor
  // joint. The other screens take all three coordinates from the panel's own anchor.
  if (b.slots() == 1) {
    if (i != 0) {
      store_f32(cpu, label + kTextX, r.fpr[18].ps0);
    } else {
      posed_anchor<3, 0, 0>(b, rt::read8(cpu, b.data(kSoloPanel + cs::solo_panel::joint_label)), kSoloAnchorSlot);
      store_f32(cpu, label + kTextX, ppc::fsubs(b.position(0), r.fpr[20].ps0));
    }
    store_f32(cpu, label + kTextY, r.fpr[19].ps0);
    store_f32(cpu, label + kTextZ, r.fpr[15].ps0);
    store_f32(cpu, label + kTextW, r.fpr[21].ps0);
    store_f32(cpu, label + kTextH, r.fpr[25].ps0);
    b.add_line<0>(label, kNameLine, b.single(kSoloLabelLineX), r.fpr[15].ps0);
    return;
  }
  posed_anchor<4, 1, 1>(b, rt::read8(cpu, r.gpr[30] + cs::port_panel::joint_label), kPanelAnchorSlot);
  store_f32(cpu, label + kTextX, ppc::fadds(r.fpr[23].ps0, b.position(0)));
  // The joint's y is subtracted because text y runs opposite to the model's y; the list does the
  // same.
  store_f32(cpu, label + kTextY, ppc::fsubs(r.fpr[22].ps0, b.position(1)));
  store_f32(cpu, label + kTextZ, b.position(2));
  store_f32(cpu, label + kTextW, r.fpr[24].ps0);
  store_f32(cpu, label + kTextH, r.fpr[25].ps0);
  b.add_line<1>(label, kNameLine, b.single(kPanelLabelLineX), r.fpr[15].ps0);
}

void make_list(Build& b, u32 panel, u32 i) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  // On a one-slot screen every panel uses the same list anchor.
  const u32 anchor = b.slots() == 1 ? rt::read8(cpu, b.data(kSoloPanel + cs::solo_panel::joint_list))
                                    : rt::read8(cpu, r.gpr[30] + cs::port_panel::joint_list);
  b.find_joint<5>(b.menu_root(), kJointSlot, anchor);
  // Panel 3's anchor is moved in x before its world position is read, so the list moves with it.
  // Swapping the two steps would leave the list at the old place.
  if (b.slots() != 1 && i == kShiftedAnchorPanel) {
    r.gpr[18] = b.slot_word();
    b.set_translate<3, 2>(r.gpr[18], tul_jobj::translate, r.fpr[26].ps0, kTranslateXLine);
  }
  b.world_position<2>(b.slot_word());
  const u32 list = b.new_text<1>();
  rt::write32(cpu, panel + cs::name_panel::list, list);
  rt::write8(cpu, list + 72, 1);
  store_f32(cpu, list + kTextW, r.fpr[27].ps0);
  store_f32(cpu, list + kTextH, r.fpr[28].ps0);
  store_f32(cpu, list + kTextX, ppc::fsubs(b.position(0), r.fpr[31].ps0));
  // Two separate subtractions, each rounded to single precision; folding the constants together
  // could change the last bit.
  store_f32(cpu, list + kTextY, ppc::fsubs(ppc::fsubs(r.fpr[29].ps0, b.position(1)), r.fpr[30].ps0));
  store_f32(cpu, list + kTextZ, b.position(2));
  store_f32(cpu, list + kTextScaleX, r.fpr[14].ps0);
  store_f32(cpu, list + kTextScaleY, r.fpr[14].ps0);
  rt::write8(cpu, list + 78, 1);
  rt::write8(cpu, list + 77, 1);

  const f64 start = b.single(kStartFrame);
  b.add_line<2>(list, kOwnNameLine, start, start);
  rt::write32(cpu, b.sp(kColourCopies[0]), rt::read32(cpu, b.sp(kColourSlot)));
  b.call<at::TUL_SisLib_803A74F0, 0>({list, 0, b.sp(kColourCopies[0])});
  b.add_line<3>(list, kNewNameLine, start, start);
  rt::write32(cpu, b.sp(kColourCopies[1]), rt::read32(cpu, b.sp(kColourSlot)));
  b.call<at::TUL_SisLib_803A74F0, 1>({list, 1, b.sp(kColourCopies[1])});
  for (r.gpr[17] = 0; r.gpr[17] < kVisibleNames; ++r.gpr[17])
    b.add_line<4>(list, kNameLine, b.single(kNameLineX), b.single(kStartFrame));
}

// Counts saved names up to the first empty slot, so a name behind a gap is not counted, and stores
// the count plus one. Three names give a list_length of 4.
void count_names(Build& b, u32 panel) {
  rt::Regs& r = b.r;
  for (r.gpr[17] = 0; r.gpr[17] < cs::kNameSlots; ++r.gpr[17])
    if (b.call<at::GetNameText, 0>({r.gpr[17] & 0xFF}) == 0) break;
  rt::write8(b.cpu, panel + cs::name_panel::list_length, u8(r.gpr[17] + 1));
}

void list_marks(Build& b, u32 panel) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  b.find_joint<6>(b.menu_root(), kJointSlot, rt::read8(cpu, r.gpr[30] + cs::port_panel::joint_hidden));
  b.call<at::TUL_JObjSetFlags, 1>({b.slot_word(), tul_jobj::JObjFlagHidden});
  b.find_joint<7>(b.menu_root(), kJointSlot, rt::read8(cpu, r.gpr[30] + cs::port_panel::joint_more));
  // list_length is one more than the number of names, so the mark first appears at seven names,
  // when the length is 8. The flag is written either way and does not depend on its earlier state.
  if (rt::read8(cpu, panel + cs::name_panel::list_length) <= kLongList)
    b.call<at::TUL_JObjSetFlags, 2>({b.slot_word(), tul_jobj::JObjFlagHidden});
  else
    b.call<at::TUL_JObjClearFlags, 0>({b.slot_word(), tul_jobj::JObjFlagHidden});
}

// Coming back from name entry with more names than before: the entry that
// asked gets the first added name.
void take_new_name(Build& b, u32 panel, u32 e) {
  rt::Cpu& cpu = b.cpu;
  // The global is sign-extended, so a byte of 0xFF cannot equal a non-negative entry index.
  if (e != b.signed_global8(cs::at::mnCharSel_804D6CF9)) return;
  const u8 before = b.global8(cs::at::mnCharSel_804D6CF8);
  // Both values are lengths, meaning names plus one. An equal or shorter list means that nothing
  // was added.
  if (before >= rt::read8(cpu, panel + cs::name_panel::list_length)) return;
  const u8 mode = b.mode();
  // These are the modes that also show port labels; in the others the KO counts are left alone.
  if (mode == 0 || (mode >= 3 && mode < cs::kScreenModeSolo))
    rt::write8(cpu, rt::read32(cpu, b.record() + css_data::ko_counts) + e, 0);
  // The old length less one is the index of the first added name: with three names before, the
  // global holds 4 and the entry gets index 3, the fourth name. If several were added, it still
  // gets the first of them.
  rt::write8(cpu, b.entry(e, match_start::player::name_index), u8(b.global8(cs::at::mnCharSel_804D6CF8) - 1));
  // Storing the new length means that a later call finds no growth, so the name is handed out
  // once.
  b.set_global8(cs::at::mnCharSel_804D6CF8, rt::read8(cpu, panel + cs::name_panel::list_length));
}

void show_name(Build& b, u32 panel, u32 label, u32 e) {
  rt::Cpu& cpu = b.cpu;
  const u8 name = rt::read8(cpu, b.entry(e, match_start::player::name_index));
  // Without a name, name_shown stays 0 and the label keeps the line it was given when placed.
  if (name == cs::kNoName) return;
  rt::write8(cpu, panel + cs::name_panel::name_shown, 1);
  const u32 text = b.call<at::GetNameText, 1>({name});
  // Under the PowerPC calling convention a variadic callee reads a condition bit to learn whether
  // floating-point arguments were passed; here there are none.
  clear_float_args_flag(cpu);
  b.call<at::TUL_SisLib_803A70A0, 0>({label, 0, text});
  rt::write8(cpu, label + 73, 0);
}

}  // namespace

u32 name_panels(Build& b) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  load_loop_constants(b);
  for (; i32(r.gpr[29]) < i32(r.gpr[19]); ++r.gpr[29], r.gpr[30] += cs::port_panel::kSize) {
    const u32 i = r.gpr[29];
    r.gpr[17] = b.call<at::GObj_Create, 10>({4, 5, 128});
    r.gpr[27] = b.call<at::TUL_MemAlloc, 2>({cs::name_panel::kSize});
    // The port panel keeps the pointer as well, while the object receives the memory together with
    // TUL_Free.
    rt::write32(cpu, r.gpr[30] + cs::port_panel::name_panel, r.gpr[27]);
    b.call<at::GObj_InitUserData, 2>({r.gpr[17], 4, r.gpr[21], r.gpr[27]});
    b.call<at::TUL_GObj_SetupProc, 8>({r.gpr[17], r.gpr[20], 4});

    const u32 panel = r.gpr[27];
    rt::write8(cpu, panel + cs::name_panel::name_shown, 0);
    rt::write32(cpu, panel + cs::name_panel::anim_frames, 0);
    rt::write8(cpu, panel + cs::name_panel::state, 0);
    for (const u32 f : {cs::name_panel::scroll, cs::name_panel::scroll_request, cs::name_panel::scroll_step})
      store_f32(cpu, panel + f, r.fpr[15].ps0);
    rt::write8(cpu, panel + cs::name_panel::entry, u8(i));
    const u32 label = b.new_text<0>();
    rt::write32(cpu, panel + cs::name_panel::label, label);
    for (const u32 f : {76u, 72u, 74u}) rt::write8(cpu, label + f, 1);
    store_f32(cpu, label + kTextScaleX, r.fpr[16].ps0);
    store_f32(cpu, label + kTextScaleY, r.fpr[17].ps0);
    place_label(b, label, i);
    make_list(b, panel, i);
    // The count comes before the marks and the new-name check because both read list_length.
    count_names(b, panel);
    list_marks(b, panel);
    u32 e = i;
    // The panel index and the player entry differ on one-slot screens: panel 0 stands for the
    // entry in the first global and panel 1 for the entry in the second. Layout uses i; names are
    // read and written through e.
    if (b.slots() == 1) e = b.signed_global8(i == 0 ? cs::at::mnCharSel_804D6CF0 : cs::at::mnCharSel_804D6CF1);
    // This may change the entry's name index, so it must run before show_name() reads it, or the
    // new name would not appear on the label.
    take_new_name(b, panel, e);
    show_name(b, panel, rt::read32(cpu, panel + cs::name_panel::label), e);
  }
  return block::dispatch;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build
