// The bonus information: the bonuses earned in matches, listed five rows at
// a time in the display order, each with three messages, an information
// line and a model with the two scroll arrows.
#include <bit>

#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/menu_page_steps.h"

namespace korv::game::tu::u_vantor_mn_mninfobonus {
namespace {

namespace at {
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gm_8016F120 = 0x8016F120;
constexpr u32 gm_8016F208 = 0x8016F208;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mnInfoBonus_802528F8 = 0x802528F8;
constexpr u32 mnInfoBonus_802529B4 = 0x802529B4;
constexpr u32 mnInfoBonus_80252ADC = 0x80252ADC;
constexpr u32 fn_80252C50 = 0x80252C50;
constexpr u32 fn_80252E4C = 0x80252E4C;
constexpr u32 mnInfoBonus_80252F8C = 0x80252F8C;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 mnInfoBonus_803EFCE8 = 0x803EFCE8;  // the display order, ending with 256
constexpr u32 joint_symbol = 0x803F00EC;
constexpr u32 joint_anim_symbol = 0x803F0104;
constexpr u32 material_anim_symbol = 0x803F0120;
constexpr u32 shape_anim_symbol = 0x803F0140;
constexpr u32 mnInfoBonus_804A09B0 = 0x804A09B0;  // BonusInfoData
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 mnInfoBonus_804D6C80 = 0x804D6C80;  // the show-all flag
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

namespace rk = rt::return_kind;
namespace ms = main_menu_state;
namespace mi = menu_input;
namespace snd = interface_sound;

// BonusInfoData
constexpr u32 kData = at::mnInfoBonus_804A09B0;
// Counts listed bonuses, not table positions: with only earned bonuses listed, a scroll of 2
// passes over the first two earned ones, however many unearned ones lie between them. Both table
// walks below count it down to exactly zero, so it must not go negative; the Up branch keeps it at
// zero or more.
constexpr u32 kScroll = kData + 0x00;      // s32, listed bonuses above row 0
// Each of the three text groups is five words, one per row, so row i lies at the group plus 4 * i.
// The words are zero until mnInfoBonus_80252ADC fills them.
constexpr u32 kUpperTexts = kData + 0x04;  // five TUL_Text
constexpr u32 kRightTexts = kData + 0x18;
constexpr u32 kLowerTexts = kData + 0x2C;
constexpr u32 kInfoText = kData + 0x40;
// Runs of the input process still to pass before the row texts exist and input is read.
constexpr u32 kBuildWait = kData + 0x44;  // s32
// Runs from 0 through 200 and then starts over, a cycle of 201 steps.
constexpr u32 kAnimFrame = kData + 0x48;  // s32
constexpr u32 kModelGObj = kData + 0x4C;
// Four words, filled in the order of kSectionNames; they end at 0x60, which is the 96 bytes of
// kDataSize.
constexpr u32 kModelSections = kData + 0x50;
constexpr u32 kDataSize = 96;
// Lies outside the kData block, so clearing the block leaves it alone and the page's entry has to
// reset it separately.
constexpr u32 kShowAll = at::mnInfoBonus_804D6C80;  // u8
// TUL_GObj
constexpr u32 kObject = 0x28;
// TUL_JObj
constexpr u32 kChild = 0x10;
constexpr u32 kNext = 0x08;
// TUL_Text
constexpr u32 kTextScaleX = 0x34, kTextScaleY = 0x38;
constexpr u32 kTextLayout = 0x4A;

constexpr u8 kMenuId = 31;
constexpr u32 kEndMark = 256;
constexpr u32 kRows = 5;
// Compared with the count from the top row on, not with the whole list: five rows are on screen,
// so a count of six means one more bonus waits below.
constexpr i32 kMoreThanAPage = 6;
constexpr u32 kBuildFrames = 8;
constexpr i32 kAnimPeriodEnd = 200;
constexpr u32 kFirstRowMessage = 436;  // then 437, 438 for a bonus of index 0
constexpr u32 kInfoMessage = 165;
constexpr u32 kBackMenu = 28, kBackCursor = 1;
constexpr i32 kShowAllLevel = 3;
constexpr u32 kShowAllButtons[] = {0x40, 0x20, 0x100};

// The row texts' boxes: x, the row's base y, z, width, height.
constexpr f32 kRowSpacing = std::bit_cast<f32>(0x403147AEu);  // 2.77
// Only y changes from row to row: the upper texts start at -6.35 and the fifth one sits at -6.35 +
// 4 * 2.77 = 4.73.
constexpr f32 kUpperBox[5] = {-14.0f, std::bit_cast<f32>(0xC0CB3333u), 17.0f, std::bit_cast<f32>(0x410E6666u),
                              1.25f};
constexpr f32 kLowerBox[5] = {-14.0f, -5.0f, 17.0f, std::bit_cast<f32>(0x410E6666u), 1.25f};
constexpr f32 kRightBox[5] = {std::bit_cast<f32>(0xC0980001u), -6.25f, 17.0f, 18.5f, 2.5f};
constexpr f32 kRowScale = std::bit_cast<f32>(0x3D0B4396u);  // 0.034

// The order is fixed by mnInfoBonus_80252F8C, which loads the model from the first word and passes
// the other three as its animations.
constexpr u32 kSectionNames[4] = {at::joint_symbol, at::joint_anim_symbol, at::material_anim_symbol,
                                  at::shape_anim_symbol};

// There is no check of c against the table's length; the loops rely on meeting kEndMark.
u32 bonus_at(Cpu& cpu, u32 c) { return rt::read32(cpu, at::mnInfoBonus_803EFCE8 + 4 * c); }
bool showing_all(Cpu& cpu) { return rt::read8(cpu, kShowAll) != 0; }

// Whether the bonus is listed: everything once the show-all combination was
// pressed (the earned test is then not made), else the earned ones.
template <u32 Self, u32 K>
bool listed(Cpu& cpu, u32 id) {
  // K tells apart the two calls a walk makes, one while skipping rows above the window and one for
  // rows inside it.
  return showing_all(cpu) || call_from<Self, at::gm_8016F120, K>(cpu, {id}) != 0;
}

u32 mnInfoBonus_802528F8(Cpu& cpu) {
  // Counts the listed bonuses from the window's top row to the end of the table, so the result
  // shrinks as the list scrolls: with 9 listed and a scroll of 4 it is 5.
  constexpr u32 self = at::mnInfoBonus_802528F8;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  i32 skip = i32(rt::read32(cpu, kScroll));
  u32 count = 0;
  for (u32 c = 0;; ++c) {
    const u32 id = bonus_at(cpu, c);
    if (id == kEndMark) break;
    // The bonus that brings skip to zero is itself still above the window; counting starts with
    // the next one. With a scroll of 2 and A, B, C listed, A and B are passed over and C is the
    // first counted.
    if (skip != 0) {
      if (listed<self, 0>(cpu, id)) --skip;
    } else if (listed<self, 1>(cpu, id)) {
      ++count;
    }
  }
  return count;
}

// A row's three messages for a listed bonus, its message index asked for
// each of them.
template <u32 K>
void set_row_message(Cpu& cpu, u32 texts, u32 row, u32 id) {
  constexpr u32 self = at::mnInfoBonus_802529B4;
  // Only the low 16 bits of the result are used as the message index.
  const u32 k = call_from<self, at::gm_8016F208, K>(cpu, {id}) & 0xFFFF;
  // Each bonus owns three consecutive messages and K picks among them: index 4 gives 436 + 12 =
  // 448 for the upper text, 449 for the right one and 450 for the lower one.
  call_from<self, at::TUL_SisLib_803A6368, K>(cpu, {rt::read32(cpu, texts + 4 * row), kFirstRowMessage + K + 3 * k});
}

// Rows after the last listed bonus keep the messages they had.
void mnInfoBonus_802529B4(Cpu& cpu) {
  // Walks the table as mnInfoBonus_802528F8 does, so the rows filled here and the count used for
  // scrolling agree. The row texts must already exist, because their addresses are read from the
  // record.
  constexpr u32 self = at::mnInfoBonus_802529B4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  i32 skip = i32(rt::read32(cpu, kScroll));
  // The two move in step and add up to five. Once rows_left is zero the earned test is no longer
  // made, though the walk still goes on to the end mark.
  u32 row = 0, rows_left = kRows;
  for (u32 c = 0;; ++c) {
    const u32 id = bonus_at(cpu, c);
    if (id == kEndMark) break;
    if (skip != 0) {
      if (listed<self, 0>(cpu, id)) --skip;
    } else if (rows_left != 0 && listed<self, 1>(cpu, id)) {
      set_row_message<0>(cpu, kUpperTexts, row, id);
      set_row_message<1>(cpu, kRightTexts, row, id);
      set_row_message<2>(cpu, kLowerTexts, row, id);
      ++row;
      --rows_left;
    }
  }
}

// One of a row's texts in its slot, at the row's y.
template <u32 K>
u32 create_row_text(Cpu& cpu, u32 slot, const f32 (&box)[5], u32 i) {
  constexpr u32 self = at::mnInfoBonus_80252ADC;
  // Worked out in single precision, product first and then the sum, each rounded. Row 3 of the
  // upper texts gets -6.35 + 8.31 = 1.96.
  const f64 y = ppc::fadds(f64(box[1]), ppc::fmuls(f64(kRowSpacing), f64(i32(i))));
  // The box travels in float registers 1 to 5, which the call's argument list does not cover, so
  // they have to be set before the call.
  set_fpr(cpu.regs, 1, f64(box[0]));
  set_fpr(cpu.regs, 2, y);
  for (u32 n = 2; n < 5; ++n) set_fpr(cpu.regs, 1 + n, f64(box[n]));
  const u32 text = call_from<self, at::TUL_SisLib_803A5ACC, K>(cpu, {0, 1});
  // The slot is what later lets the messages be set and the text be freed.
  rt::write32(cpu, slot, text);
  store_f32(cpu, text + kTextScaleX, f64(kRowScale));
  store_f32(cpu, text + kTextScaleY, f64(kRowScale));
  return text;
}

void mnInfoBonus_80252ADC(Cpu& cpu) {
  // Creates the fifteen row texts, three to a row. The upper and lower ones also get their layout
  // byte set to 2; the right one keeps the value it was created with.
  constexpr u32 self = at::mnInfoBonus_80252ADC;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  for (u32 i = 0; i < kRows; ++i) {
    rt::write8(cpu, create_row_text<0>(cpu, kUpperTexts + 4 * i, kUpperBox, i) + kTextLayout, 2);
    rt::write8(cpu, create_row_text<1>(cpu, kLowerTexts + 4 * i, kLowerBox, i) + kTextLayout, 2);
    create_row_text<2>(cpu, kRightTexts + 4 * i, kRightBox, i);
    // The messages wait for the last row, since mnInfoBonus_802529B4 may write to the texts of all
    // five rows.
    if (i == kRows - 1) call_from<self, at::mnInfoBonus_802529B4>(cpu);
  }
}

// The debug combination on controller port 1 that lists every bonus.
bool show_all_pressed(Cpu& cpu) {
  // The level is compared as a signed number; below 3 the buttons are not looked at.
  if (i32(rt::read32(cpu, at::DbLevel)) < kShowAllLevel) return false;
  for (const u32 bit : kShowAllButtons)
    if ((rt::read32(cpu, at::TUL_PadCopyStatus) & bit) == 0) return false;
  return true;
}

void fn_80252C50(Cpu& cpu) {
  // The page's input process. A run does one of three things: it waits for the menu lock, counts
  // down the build wait, or acts on input.
  constexpr u32 self = at::fn_80252C50;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  if (count_down_menu_lock(cpu)) return;
  if (rt::read32(cpu, kBuildWait) != 0) {
    // The texts are built while the count is still 1, so it reaches zero only when they exist.
    // Starting from 8, seven runs just count, the eighth builds, and the ninth is the first that
    // reads input.
    if (rt::read32(cpu, kBuildWait) == 1) call_from<self, at::mnInfoBonus_80252ADC>(cpu);
    rt::write32(cpu, kBuildWait, rt::read32(cpu, kBuildWait) - 1);
    return;
  }
  const u32 m = read_menu_input<self>(cpu);
  // Back returns right after freeing, so the scroll code below never touches texts that are gone.
  // It cannot come before the texts are built, because input is not read until the wait has run
  // out.
  if (m & mi::kBack) {
    call_from<self, at::lbAudioAx_80024030, 0>(cpu, {snd::kBack});
    rt::write8(cpu, ms::kConfirmed, 0);
    call_from<self, at::mn_80229894>(cpu, {kBackMenu, kBackCursor, 3});
    for (u32 i = 0; i < kRows; ++i) {
      call_from<self, at::TUL_SisLib_803A5CC4, 0>(cpu, {rt::read32(cpu, kUpperTexts + 4 * i)});
      call_from<self, at::TUL_SisLib_803A5CC4, 1>(cpu, {rt::read32(cpu, kLowerTexts + 4 * i)});
      call_from<self, at::TUL_SisLib_803A5CC4, 2>(cpu, {rt::read32(cpu, kRightTexts + 4 * i)});
    }
    call_from<self, at::TUL_SisLib_803A5CC4, 3>(cpu, {rt::read32(cpu, kInfoText)});
    call_from<self, at::TUL_GObjFree>(cpu, {rt::read32(cpu, kModelGObj)});
    rt::write32(cpu, kModelGObj, 0);
    return;
  }
  // The list changes from earned bonuses to all of them, so an old scroll would point at a
  // different bonus; it goes back to the top before the rows are filled. Up and Down are still
  // handled in the same run.
  if (show_all_pressed(cpu)) {
    rt::write32(cpu, kScroll, 0);
    rt::write8(cpu, kShowAll, 1);
    call_from<self, at::mnInfoBonus_802529B4, 0>(cpu);
  }
  if (m & mi::kUp) {
    const i32 scroll = i32(rt::read32(cpu, kScroll));
    // At the top nothing moves and no sound is played.
    if (scroll <= 0) return;
    call_from<self, at::lbAudioAx_80024030, 1>(cpu, {snd::kStep});
    rt::write32(cpu, kScroll, u32(scroll - 1));
    call_from<self, at::mnInfoBonus_802529B4, 1>(cpu);
  } else if (m & mi::kDown) {
    // With 12 bonuses listed, Down still works at a scroll of 6, where six remain, and stops at 7,
    // where the last five fill the rows.
    if (i32(call_from<self, at::mnInfoBonus_802528F8>(cpu)) < kMoreThanAPage) return;
    call_from<self, at::lbAudioAx_80024030, 2>(cpu, {snd::kStep});
    // The new scroll is stored before the refill, which reads it from the record.
    rt::write32(cpu, kScroll, rt::read32(cpu, kScroll) + 1);
    call_from<self, at::mnInfoBonus_802529B4, 2>(cpu);
  }
}

// The down arrow is the root's first child, the up arrow that child's next
// sibling; each is 0 where the joint before it is.
u32 down_arrow(Cpu& cpu, u32 joint) { return joint == 0 ? 0 : rt::read32(cpu, joint + kChild); }
u32 up_arrow(Cpu& cpu, u32 joint) {
  const u32 child = down_arrow(cpu, joint);
  return child == 0 ? 0 : rt::read32(cpu, child + kNext);
}

void fn_80252E4C(Cpu& cpu, u32 gobj) {
  // The model's process: it steps the shared frame of the arrow animation and shows each arrow
  // only while scrolling that way is possible.
  constexpr u32 self = at::fn_80252E4C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 joint = rt::read32(cpu, gobj + kObject);
  const i32 anim_frame = i32(rt::read32(cpu, kAnimFrame));
  rt::write32(cpu, kAnimFrame, anim_frame >= kAnimPeriodEnd ? 0 : u32(anim_frame + 1));
  // The same test as in the Up branch, so the up arrow is visible exactly when Up would scroll.
  if (i32(rt::read32(cpu, kScroll)) <= 0)
    call_from<self, at::TUL_JObjSetFlags, 0>(cpu, {up_arrow(cpu, joint), kJointHidden});
  else
    call_from<self, at::TUL_JObjClearFlags, 0>(cpu, {up_arrow(cpu, joint), kJointHidden});
  // The same count and limit as the Down branch uses, which keeps the down arrow and the input in
  // agreement.
  const i32 count = i32(call_from<self, at::mnInfoBonus_802528F8>(cpu));
  if (count < kMoreThanAPage)
    call_from<self, at::TUL_JObjSetFlags, 1>(cpu, {down_arrow(cpu, joint), kJointHidden});
  else
    call_from<self, at::TUL_JObjClearFlags, 1>(cpu, {down_arrow(cpu, joint), kJointHidden});
  // The compiler's signed-word-to-float: the biased double less the bias,
  // rounded to single by fsubs (a frame beyond 2^24 in size rounds).
  constexpr f64 kSignedBias = 4503601774854144.0;  // 2^52 + 2^31
  const f64 biased = f64(i32(rt::read32(cpu, kAnimFrame))) + kSignedBias;
  set_tree_frame<self>(cpu, joint, ppc::fsubs(biased, kSignedBias));
}

void mnInfoBonus_80252F8C(Cpu& cpu) {
  // Sets the page up: record, model with its arrows, the two processes and the information line.
  // The row texts are left to the input process.
  constexpr u32 self = at::mnInfoBonus_80252F8C;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  enter_menu_page(cpu, kMenuId);
  // Has to come before the writes below, as it would wipe the build wait, the section words and
  // the model's address.
  call_from<self, at::memzero>(cpu, {kData, kDataSize});
  rt::write32(cpu, kBuildWait, kBuildFrames);
  rt::write8(cpu, kShowAll, 0);
  load_page_sections<self>(cpu, kModelSections, kSectionNames);
  // The input process gets an object of its own, separate from the one that carries the model.
  const u32 input = call_from<self, at::GObj_Create, 0>(cpu, {0, 1, 128});
  setup_stamped_proc<self, 0>(cpu, input, at::fn_80252C50);
  rt::write32(cpu, kModelGObj, call_from<self, at::GObj_Create, 1>(cpu, {6, 7, 128}));
  const u32 joint = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, kModelSections)});
  call_from<self, at::TUL_GObjObject_80390A70>(
      cpu, {rt::read32(cpu, kModelGObj), rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<self, at::GObj_SetupGXLink>(cpu, {rt::read32(cpu, kModelGObj), at::TUL_GObj_JObjCallback, 4, 128});
  call_from<self, at::TUL_JObjAddAnimAll>(cpu, {joint, rt::read32(cpu, kModelSections + 4),
                                                rt::read32(cpu, kModelSections + 8),
                                                rt::read32(cpu, kModelSections + 12)});
  set_tree_frame<self>(cpu, joint, 0.0);
  // Both arrows hidden until the model proc runs.
  call_from<self, at::TUL_JObjSetFlags, 0>(cpu, {up_arrow(cpu, joint), kJointHidden});
  call_from<self, at::TUL_JObjSetFlags, 1>(cpu, {down_arrow(cpu, joint), kJointHidden});
  // This process must belong to the model's object, because it takes the joint tree from the
  // object it is given.
  setup_stamped_proc<self, 1>(cpu, rt::read32(cpu, kModelGObj), at::fn_80252E4C);
  create_page_text<self>(cpu, kInfoText, kInfoMessage);
}

namespace be = body_entry;
// Pairs each guest address with its function. The wrappers suit the two functions with another
// signature: one returns its result, the other takes its argument as a parameter.
constexpr Port kPorts[] = {
    {at::mnInfoBonus_802528F8, be::to_r3<mnInfoBonus_802528F8>, rk::r3},
    {at::mnInfoBonus_802529B4, mnInfoBonus_802529B4, rk::none},
    {at::mnInfoBonus_80252ADC, mnInfoBonus_80252ADC, rk::none},
    {at::fn_80252C50, fn_80252C50, rk::none},
    {at::fn_80252E4C, be::r3<fn_80252E4C>, rk::none},
    {at::mnInfoBonus_80252F8C, mnInfoBonus_80252F8C, rk::none},
};
// A new entry has to go in by address; out of order, the build fails here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mninfobonus
