// The entry proc of the staff roll: it steps the entry tree, makes an entry's
// two text lines when its anchor joint shows (in the language, scale and
// colour the entry asks for) and frees them when it hides, lists the shown
// entries with their view-space matrices and sorts them nearest first.
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gm__gmstaffroll/ports.h"

namespace korv::game::tu::u_vantor_gm_gmstaffroll {

namespace {

// Rebuilds the staff roll's draw list on each run of the proc. It walks the children of the entry
// tree in step with the entry index, creates or frees each entry's two texts as its anchor appears
// or hides, and appends the visible ones to the sort buffer. After the walk the camera's view
// matrix is refreshed, each listed record gets its view-space matrix, and the records are sorted
// by depth. The scene camera's callback later reads this list from its end, so the count and the
// order must be final when the proc returns.
constexpr u32 self = at::fn_801AAB74;

constexpr u32 kFirstChild = 0x10, kNextSibling = 0x08;
constexpr u32 kScaleX = 0x24, kScaleY = 0x28;
constexpr u32 kSwitchA = 0x4C, kSwitchB = 0x4A, kSwitchC = 0x49;
// Stack offset of the sort's scratch record: 52 + 60 = 112, which stays inside the proc's 168-byte
// frame.
constexpr u32 kSwap = 52;

// The lines' creation arguments and scales (single-precision bits).
constexpr u32 kFirstLineY = 0xC0533333;   // -3.3
constexpr u32 kSecondLineY = 0xC0F9999A;  // -7.8
constexpr u32 kLineDepth = 0x42C80000;    // 100.0
constexpr u32 kWideScale = 0x3E560419;    // 0.209
constexpr u32 kNarrowScale = 0x3E0C154C;  // 0.13679999
constexpr u32 kSecondScale = 0x3DCCCCCD;  // 0.1

constexpr u32 kAlwaysListed = 197;
constexpr u32 kJapaneseOnly = 94;
constexpr u32 kLastWide = 182, kNarrowInJapanese = 176;
constexpr u32 kMessagesPerEntry = 15;

f64 single(u32 bits) { return ppc::single_to_double(bits); }

// C(i): the entry's condition, a new call at each evaluation (site K of the
// proc's calls through a pointer).
template <u32 K>
bool condition_holds(Cpu& cpu, u32 i) {
  const u32 desc = credit_of(i);
  // The flag byte decides here, not the pointer, so an entry with the flag set must have a
  // callable address.
  if (rt::read8(cpu, desc + credit::has_condition) == 0) return true;
  const u32 function = rt::read32(cpu, desc + credit::condition);
  // The halfword is widened with its sign: 0xFFFF reaches the condition as -1, not as 65535.
  cpu.regs.gpr[3] = u32(i32(i16(rt::read16(cpu, desc + credit::argument))));
  call_pointer_from<self, K>(cpu, function);
  return cpu.regs.gpr[3] != 0;
}

// S(i): entry 197 shows whatever its condition says, entry 94 only with the
// Japanese saved language.
template <u32 K, u32 KLanguage>
bool shown(Cpu& cpu, u32 i) {
  // The condition is called even for entry 197; just its answer is overruled.
  if (!condition_holds<K>(cpu, i) && i != kAlwaysListed) return false;
  return i != kJapaneseOnly || call_from<self, at::lbLang_IsSavedLanguageJP, KLanguage>(cpu) != 0;
}

template <u32 K>
bool hidden(Cpu& cpu, u32 joint) {
  return (call_from<self, at::TUL_JObjGetFlags, K>(cpu, {joint}) & kHiddenFlag) != 0;
}

template <u32 K>
u32 new_line(Cpu& cpu, u32 y) {
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, single(y));
  set_fpr(cpu.regs, 3, 0.0);
  set_fpr(cpu.regs, 4, 0.0);
  set_fpr(cpu.regs, 5, single(kLineDepth));
  return call_from<self, at::TUL_SisLib_803A5ACC, K>(cpu, {0, 0});
}

void create_lines(Cpu& cpu, u32 i) {
  const u32 first = new_line<0>(cpu, kFirstLineY);
  rt::write32(cpu, info_of(cpu, i) + info::first_line, first);
  rt::write8(cpu, first + kSwitchA, 1);
  rt::write8(cpu, first + kSwitchB, 1);
  rt::write8(cpu, first + kSwitchC, 1);
  const bool japanese = call_from<self, at::lbLang_IsSavedLanguageJP, 1>(cpu) != 0;
  // In Japanese, entry 100 gets the x scale 0.209, while 176 and 183 get about 0.137, as do all
  // entries in other languages. The y scale is the same for all.
  const bool wide = japanese && i <= kLastWide && i != kNarrowInJapanese;
  rt::write32(cpu, first + kScaleX, wide ? kWideScale : kNarrowScale);
  rt::write32(cpu, first + kScaleY, kWideScale);

  u32 message;
  // Entry 197 can get here with a failed condition, because shown lets it through. It then takes
  // its first line from the locked message number, plus 1 outside Japanese.
  if (condition_holds<1>(cpu, i)) {
    const bool own_setting = i == 183 || i == 193 || i == 195;
    const u32 jp = own_setting ? call_from<self, at::lbLang_IsSettingJP>(cpu)
                               : call_from<self, at::lbLang_IsSavedLanguageJP, 2>(cpu);
    // Entry 183 starts at 15 * 183 = 2745, so its first line is message 2748 in Japanese and 2749
    // otherwise.
    message = kMessagesPerEntry * i + (jp != 0 ? 3 : 4);
  } else {
    const u32 jp = call_from<self, at::lbLang_IsSavedLanguageJP, 3>(cpu);
    message = rt::read32(cpu, credit_of(i) + credit::locked_line) + (jp != 0 ? 0 : 1);
  }
  call_from<self, at::TUL_SisLib_803A6368, 0>(cpu, {first, message});

  const u32 second = new_line<1>(cpu, kSecondLineY);
  rt::write32(cpu, info_of(cpu, i) + info::second_line, second);
  for (const u32 field : {kSwitchA, kSwitchB, kSwitchC})
    rt::write8(cpu, rt::read32(cpu, info_of(cpu, i) + info::second_line) + field, 1);
  rt::write32(cpu, second + kScaleX, kSecondScale);
  rt::write32(cpu, second + kScaleY, kSecondScale);
  // With a failed condition the second text still exists but is given no message.
  if (condition_holds<2>(cpu, i)) call_from<self, at::TUL_SisLib_803A6368, 1>(cpu, {second, kMessagesPerEntry * i + 2});

  // An entry shot before keeps its hit colour on new lines.
  if (i32(rt::read32(cpu, info_of(cpu, i) + info::hits)) > 0) {
    rt::write32(cpu, first + kTextColour, rt::read32(cpu, at::gm_804D42C8));
    rt::write32(cpu, second + kTextColour, rt::read32(cpu, at::gm_804D42C8));
  }
}

void remove_lines(Cpu& cpu, u32 i) {
  // Both texts are handed back before the first word is cleared, as that word alone tells the proc
  // whether an entry has lines.
  call_from<self, at::TUL_SisLib_803A5CC4, 0>(cpu, {rt::read32(cpu, info_of(cpu, i) + info::first_line)});
  call_from<self, at::TUL_SisLib_803A5CC4, 1>(cpu, {rt::read32(cpu, info_of(cpu, i) + info::second_line)});
  // The second word keeps its stale address.
  rt::write32(cpu, info_of(cpu, i) + info::first_line, 0);
}

void list_entry(Cpu& cpu, u32 i, u32 anchor) {
  call_from<self, at::TUL_JObjSetupMatrix, 0>(cpu, {anchor});
  // The count doubles as the index of the next free record and is raised last. There is no bound
  // check, so the buffer must have room for every entry that can show at once.
  const u32 n = rt::read32(cpu, at::gm_804D6800);
  rt::write32(cpu, sorted_of(cpu, n) + sorted::entry, i);
  rt::write32(cpu, sorted_of(cpu, n) + sorted::anchor, anchor);
  rt::write32(cpu, at::gm_804D6800, n + 1);
}

void place_listed(Cpu& cpu) {
  for (u32 k = 0; i32(k) < i32(rt::read32(cpu, at::gm_804D6800)); ++k) {
    const u32 anchor = rt::read32(cpu, sorted_of(cpu, k) + sorted::anchor);
    if (anchor == 0) call_from<self, at::__assert>(cpu, {at::joint_header_file, 1144, at::joint_expression});
    call_from<self, at::TUL_JObjSetupMatrix, 1>(cpu, {anchor});
    // The product of view and joint matrix fills 48 bytes from offset 8. Row 2, column 3 is its
    // twelfth float, at 8 + 44 = 52, which is the depth the sort compares.
    call_from<self, at::PSMTXConcat>(cpu, {rt::read32(cpu, at::gm_804D6830) + kCObjViewMtx, anchor + kJObjMtx,
                                           sorted_of(cpu, k) + sorted::matrix});
  }
}

// Nearest first: the larger depth value leads; equal depths keep their order.
void sort_by_depth(Cpu& cpu, u32 swap) {
  const i32 n = i32(rt::read32(cpu, at::gm_804D6800));
  // Each pass moves the farthest remaining record to position i. Depths -50, -10, -30 become -10,
  // -30, -50 in the first pass. A list of none or one is left alone.
  for (i32 i = n - 1; i >= 1; --i) {
    for (i32 k = 0; k < i; ++k) {
      const u32 a = sorted_of(cpu, u32(k));
      const u32 b = a + sorted::kSize;
      if (!(f32_at(cpu, b + sorted::depth) > f32_at(cpu, a + sorted::depth))) continue;
      copy_words(cpu, swap, a, sorted::kSize);
      copy_words(cpu, a, b, sorted::kSize);
      copy_words(cpu, b, swap, sorted::kSize);
    }
  }
}

}  // namespace

void fn_801AAB74(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 168);
  const u32 swap = cpu.regs.gpr[1] + kSwap;
  const u32 root = rt::read32(cpu, cpu.regs.gpr[3] + kGObjObject);
  // A pause stops just the animation; the walk below still runs and refreshes texts and list.
  if (rt::read32(cpu, at::gm_804D6818) == 0)
    for (i32 k = 0; k < i32(rt::read32(cpu, at::gm_804D681C)); ++k) call_from<self, at::TUL_JObjAnimAll>(cpu, {root});

  u32 child = rt::read32(cpu, root + kFirstChild);
  rt::write32(cpu, at::gm_804D6800, 0);
  // The index follows sibling order, so the tree's children must stand in the same order as the
  // credit and info tables.
  for (u32 i = 0; child != 0; child = rt::read32(cpu, child + kNextSibling), ++i) {
    // The anchor lies two levels below the child, and both levels are read without a null test, so
    // each child needs them.
    const u32 anchor = rt::read32(cpu, rt::read32(cpu, child + kFirstChild) + kFirstChild);
    // The condition is tested last, so it is not called here for an entry that is hidden or
    // already has its lines.
    if (!hidden<0>(cpu, anchor) && rt::read32(cpu, info_of(cpu, i) + info::first_line) == 0 && shown<0, 0>(cpu, i))
      create_lines(cpu, i);
    else if (hidden<1>(cpu, anchor) && rt::read32(cpu, info_of(cpu, i) + info::first_line) != 0)
      remove_lines(cpu, i);
    // Listing follows creation because the camera callback asserts that a listed entry has both
    // texts.
    if (!hidden<2>(cpu, anchor) && shown<3, 4>(cpu, i)) list_entry(cpu, i, anchor);
  }
  // This must precede place_listed, which multiplies by the camera's view matrix.
  call_from<self, at::TUL_CObjSetupViewingMtx>(cpu, {rt::read32(cpu, at::gm_804D6830)});
  place_listed(cpu);
  sort_by_depth(cpu, swap);
}

}  // namespace korv::game::tu::u_vantor_gm_gmstaffroll
