// The queries and changes of the trophy state that the rest of the game
// calls: copies owned, the new and category marks, the category flags and
// sizes, the language-dependent existence and text of a trophy, its sort
// keys, and the completion checks.
#include "game/block.h"
#include "game/guest_data.h"
#include "game/records/toy.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"
#include "game/tu/vantor__ty__toy/state_blocks.h"
#include "game/tu/vantor__ty__toy/trophy_lists.h"
#include "game/tu/vantor__ty__toy/trophy_store.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

constexpr u32 kNewMark = 0x8000;
constexpr u32 kCategoryMark = 0x4000;
constexpr u32 kCopies = 0xFF;
constexpr u32 kDescSize = 12;
constexpr u32 kCategoryLocal = 12;  // r1 + 12: the run's ORed category flags
constexpr u32 kTripleCount = 26;
constexpr u32 kTripleSlots = 8;   // r1 + 8: the halfword ids of a triple check
constexpr u32 kCategoryCases = 9;
constexpr u32 kJapaneseCase = 2;  // the one case whose count depends on the setting
constexpr u32 kMarkFrame = 80;
constexpr u32 kMarkSavedF31 = 72;
constexpr u32 kMarkSavedGprs = 32;  // r22 to r31
constexpr u32 kMarkConversion = 24;  // the int-to-float slot
constexpr u32 kUnmarkedCategory = 8;
constexpr u32 kCategoryParam = 6;

u32 state_of(Cpu& cpu, u32 id, u32 site = rt::kSoleSite) {
  return trophy_flags_address(cpu, site) + 2 * id;
}

// The PowerPC slw of 1 by the low six bits of n.
u32 bit_of(u32 n) { return (n & 0x20) != 0 ? 0 : 1u << (n & 0x1F); }

// Owned trophies among the 26 ids first, first + 3, ... as the guest
// checks them: the ids stored as halfwords in the frame, then read back.
u32 triple_owned(Cpu& cpu, u32 first) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 slots = cpu.regs.gpr[1] + kTripleSlots;
  for (u32 i = 0; i < kTripleCount; ++i) rt::write16(cpu, slots + 2 * i, u16(first + 3 * i));
  u32 all_owned = 1;
  for (u32 i = 0; i < kTripleCount; ++i) {
    const u32 id = u32(i32(i16(rt::read16(cpu, slots + 2 * i))));
    if (call_from<kBody, at::Toy_803048C0>(cpu, {id}) == 0) all_owned = 0;
  }
  return all_owned;
}

}  // namespace

u32 un_80304470(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  i32 sum = 0;
  for (u32 c = 0; c <= 7; ++c) sum += i32(call_from<kBody, at::Toy_80304B94>(cpu, {c}));
  i32 count = 0;
  for (u32 id = 0; id < toy::trophy_count; ++id) {
    if (id == 201 || id == 230) continue;
    if (call_from<kBody, at::Toy_803048C0>(cpu, {id}) != 0) ++count;
  }
  return sum <= count ? 1 : 0;
}

u32 un_80304510(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 sum = 0;
  for (u32 c = 0; c <= 8; ++c) sum += call_from<kBody, at::Toy_80304B94>(cpu, {c});
  u32 count = 0;
  for (u32 id = 0; id < toy::trophy_count; ++id)
    if (call_from<kBody, at::Toy_803048C0>(cpu, {id}) != 0) ++count;
  return sum == count ? 1 : 0;
}

u32 un_803045A0(Cpu& cpu) { return triple_owned(cpu, 0); }
u32 un_80304690(Cpu& cpu) { return triple_owned(cpu, 1); }
u32 un_80304780(Cpu& cpu) { return triple_owned(cpu, 2); }

u32 Toy_803048C0(Cpu& cpu, u32 id) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  return rt::read16(cpu, state_of(cpu, id)) & kCopies;
}

u32 Toy_80304924(Cpu& cpu, u32 id) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  return rt::read16(cpu, state_of(cpu, id)) & kNewMark;
}

void Toy_80304988(Cpu& cpu, u32 id) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 state = state_of(cpu, id);
  rt::write16(cpu, state, u16(rt::read16(cpu, state) ^ kNewMark));
}

u32 Toy_803049F4(Cpu& cpu, u32 id) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  return rt::read16(cpu, state_of(cpu, id)) & kCategoryMark;
}

// The first choice gives the address written, the second the one tested.
void Toy_80304A58(Cpu& cpu, u32 id) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 written = state_of(cpu, id, 0);
  const u32 tested = state_of(cpu, id, 1);
  const u32 value = rt::read16(cpu, tested);
  if ((value & kCategoryMark) != 0) rt::write16(cpu, written, u16(value ^ kCategoryMark));
}

u32 Toy_80304B0C(Cpu& cpu, u32 n) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 flags;
  if (working_copy_chosen(cpu)) {
    const u32 local = cpu.regs.gpr[1] + kCategoryLocal;
    const u32 run = toy::Toy_804A284C;
    rt::write16(cpu, local, u16(rt::read16(cpu, run + toy::state::category_flags) |
                                rt::read16(cpu, run + toy::state::category_flags_2)));
    flags = local;
  } else {
    flags = call_from<kBody, at::gmMainLib_GetTrophyCategoryFlags>(cpu);
  }
  return (bit_of(n) & rt::read16(cpu, flags)) != 0 ? 1 : 0;
}

u32 Toy_80304CC8(Cpu& cpu, u32 id) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 list = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6EB4);
  if (call_from<kBody, at::lbLang_IsSettingUS>(cpu) != 0 && list_position(cpu, list, id) >= 0) return 0;
  return 1;
}

u32 Toy_803063D4(Cpu& cpu, u32 id, u32 base, u32 alt) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  bool differ = false;
  if (call_from<kBody, at::lbLang_IsSettingJP>(cpu) != 0)
    differ = call_from<kBody, at::lbLang_IsSavedLanguageUS>(cpu) != 0;
  if (!differ && call_from<kBody, at::lbLang_IsSettingUS>(cpu) != 0)
    differ = call_from<kBody, at::lbLang_IsSavedLanguageJP>(cpu) != 0;
  if (differ) {
    const i32 k = list_position(cpu, rt::read32(cpu, toy::sbss::_Toy_sbss_804D6EB8), id);
    if (k >= 0) return alt + u32(k) + 1;
  }
  return base + id + 1;
}

u32 _Toy_803064B8(Cpu& cpu, u32 id, u32 kind) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 entry = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6EBC) + kDescSize * u32(i32(i16(u16(id))));
  switch (kind) {
    case 0:
      return rt::read16(cpu, entry + 0x0);
    case 1:
      return rt::read16(cpu, entry + 0x2);
    case 2: {
      const bool agree = call_from<kBody, at::lbLang_IsSettingJP, 0>(cpu) != 0
                             ? call_from<kBody, at::lbLang_IsSavedLanguageJP, 0>(cpu) != 0
                             : call_from<kBody, at::lbLang_IsSavedLanguageUS, 0>(cpu) != 0;
      return rt::read16(cpu, entry + (agree ? 0x4 : 0x8));
    }
    case 3: {
      const bool agree = call_from<kBody, at::lbLang_IsSettingJP, 1>(cpu) != 0
                             ? call_from<kBody, at::lbLang_IsSavedLanguageJP, 1>(cpu) != 0
                             : call_from<kBody, at::lbLang_IsSavedLanguageUS, 1>(cpu) != 0;
      return rt::read16(cpu, entry + (agree ? 0x6 : 0xA));
    }
    default:
      return id;
  }
}

// The size of each category, fixed in the guest's nine cases: the guest
// table picks the case, and every case asks for the Japanese setting with
// a call of its own. The cases lie in the guest code in the order of the
// counts.
void Toy_80304B94(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  static constexpr u32 kCaseCounts[kCategoryCases] = {4, 10, 17, 23, 12, 72, 27, 126, 2};
  rt::write32(cpu, r.gpr[1] + 4, r.lr);
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (r.gpr[3] > 8) return;
  const u32 rank = case_block(cpu, at::category_size_cases, kCategoryCases, r.gpr[3]);
  rt::call_guest(cpu, at::lbLang_IsSettingJP,
                 return_after_bl_number<at::Toy_80304B94, at::lbLang_IsSettingJP, kCategoryCases>(cpu, rank));
  u32 count = kCaseCounts[rank];
  if (rank == kJapaneseCase && r.gpr[3] == 0) count = 16;
  r.gpr[3] = count;
  r.lr = rt::read32(cpu, r.gpr[1] + 12);
}

// Marks (clear = 0) or unmarks every trophy of category c that exists
// under the language setting, then sets or clears bit c of the run's extra
// category flags (extra != 0) or of the chosen store's category flags. The
// guest's frame and registers as its prologue and epilogue keep them.
void Toy_80305918(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame{r.lr, kMarkFrame, 22, kMarkSavedGprs};
  enter_frame(cpu, kMarkFrame);
  save_fpr(cpu, 31, kMarkSavedF31);
  save_gprs(cpu, 22, kMarkSavedGprs);
  r.gpr[31] = r.gpr[3];
  r.gpr[0] = u32(i32(i8(u8(r.gpr[3]))));
  r.gpr[28] = toy::globals_base;
  r.gpr[23] = r.gpr[4];
  r.gpr[24] = r.gpr[5];
  const bool clear = r.gpr[23] != 0;
  const bool extra = r.gpr[24] != 0;
  if (r.gpr[0] != kUnmarkedCategory) {
    r.fpr[31].ps0 = f64_at(cpu, at::int_to_float_bias);
    r.gpr[26] = kWorkingStates;
    r.gpr[29] = r.gpr[0] ^ 0x80000000u;
    r.gpr[30] = 0x43300000;
    r.gpr[25] = 0;
    for (u32& id = r.gpr[25]; id < toy::trophy_count; ++id) {
      r.gpr[27] = 2 * id;
      const u32 list = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6EB4);
      if (call_from<kBody, at::lbLang_IsSettingUS>(cpu) != 0 && list_position(cpu, list, id) >= 0) continue;
      call_from<kBody, at::Toy_803060BC>(cpu, {id, kCategoryParam});
      if (!category_matches(cpu, kMarkConversion, r.gpr[29])) continue;
      if (clear) {
        const u32 written = state_of(cpu, id, 0);
        const u32 value = rt::read16(cpu, state_of(cpu, id, 1));
        if ((value & kCategoryMark) != 0) rt::write16(cpu, written, u16(value ^ kCategoryMark));
      } else {
        const u32 state = state_of(cpu, id, 2);
        rt::write16(cpu, state, u16(rt::read16(cpu, state) | kCategoryMark));
      }
    }
    const u32 mask = ppc::slw(1, r.gpr[31]);
    const u32 flags = extra ? toy::Toy_804A284C + toy::state::category_flags_2
                            : category_flags_address(cpu, clear ? 3 : 4, clear ? 0 : 1);
    const u32 value = rt::read16(cpu, flags);
    if (!clear)
      rt::write16(cpu, flags, u16(value | mask));
    else if ((value & mask) != 0)
      rt::write16(cpu, flags, u16(value ^ mask));
  }
  restore_fpr(cpu, 31, kMarkSavedF31);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ty_toy
