// The random trophy draw: the trophies of one or two categories (or the
// marked ones) that exist under the language setting, split into owned and
// not owned in the guest's frame, and one of them drawn, the not-owned ones
// preferred with the given chance.
#include "game/block.h"
#include "game/guest_data.h"
#include "game/records/toy.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"
#include "game/tu/vantor__ty__toy/state_blocks.h"
#include "game/tu/vantor__ty__toy/trophy_lists.h"
#include "game/tu/vantor__ty__toy/trophy_store.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

constexpr u32 kFrame = 0x9B0;
constexpr u32 kNotOwned = 0x2C;  // u32[293]
constexpr u32 kOwned = 0x4C0;  // u32[293]
constexpr u32 kConversion = 0x958;
constexpr u32 kSavedGprs = 0x964;  // r17 to r31
constexpr u32 kSavedF30 = 0x9A0;
constexpr u32 kSavedF31 = 0x9A8;
constexpr u32 kNoCategory = 99;
constexpr u32 kCategoryParam = 6;
constexpr u32 kCategoryMark = 0x4000;
constexpr u32 kPercent = 100;

// The selection sites of the draw, in the order its guest code makes them.
enum Selection : u32 { kMarkedAny, kMarkedSecond, kMarkedFirst, kMarkedSecondAgain, kOwnedTest };
// Its calls of the category query.
enum CategoryQuery : u32 { kSecondOnly, kFirst, kSecondAfterFirst };

u32 state_at(Cpu& cpu, u32 id, Selection site) { return rt::read16(cpu, trophy_flags_address(cpu, site) + 2 * id); }
bool marked(Cpu& cpu, u32 id, Selection site) { return (state_at(cpu, id, site) & kCategoryMark) != 0; }

// Whether the trophy's category (Toy_803060BC's float) equals the one whose
// flipped value is given, converted as the guest does with the bias in f31.
bool in_category(Cpu& cpu, u32 id, u32 flipped, CategoryQuery site) {
  call_at_site(cpu, at::Toy_803060BC, site, {id, kCategoryParam});
  return category_matches(cpu, kConversion, flipped);
}

// A candidate of a matched category: any, or a marked one only.
bool takes(Cpu& cpu, u32 id, Selection site) { return cpu.regs.gpr[25] == 0 || marked(cpu, id, site); }

}  // namespace

void Toy_80305058(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame{r.lr, kFrame, 17, kSavedGprs};
  enter_frame(cpu, kFrame);
  save_fpr(cpu, 31, kSavedF31);
  save_fpr(cpu, 30, kSavedF30);
  r.fpr[30].ps0 = r.fpr[1].ps0;
  save_gprs(cpu, 17, kSavedGprs);
  r.gpr[21] = r.gpr[3];
  r.gpr[24] = r.gpr[4];
  r.gpr[25] = r.gpr[5];
  r.gpr[27] = kWorkingStates;
  r.gpr[18] = r.gpr[1] + kNotOwned;
  r.gpr[19] = r.gpr[1] + kOwned;
  r.gpr[20] = r.gpr[21] ^ 0x80000000u;
  r.gpr[23] = r.gpr[24] ^ 0x80000000u;
  r.gpr[22] = 0;
  r.gpr[28] = 0;
  r.gpr[29] = 0x43300000;
  r.gpr[30] = 0;
  r.gpr[31] = 0;
  r.fpr[31].ps0 = f64_at(cpu, at::int_to_float_bias);
  const bool first_none = r.gpr[21] == kNoCategory;
  const bool second_none = r.gpr[24] == kNoCategory;
  r.gpr[26] = 0;
  for (u32& id = r.gpr[26]; id < toy::trophy_count; ++id, r.gpr[28] += 2) {
    r.gpr[17] = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6EB4);
    if (call_from<kBody, at::lbLang_IsSettingUS>(cpu) != 0 && list_position(cpu, r.gpr[17], id) >= 0) continue;
    bool candidate;
    if (first_none) {
      candidate = marked(cpu, id, kMarkedAny) ||
                  (!second_none && in_category(cpu, id, r.gpr[23], kSecondOnly) && takes(cpu, id, kMarkedSecond));
    } else if (in_category(cpu, id, r.gpr[20], kFirst)) {
      candidate = takes(cpu, id, kMarkedFirst);
    } else {
      candidate = !second_none && in_category(cpu, id, r.gpr[23], kSecondAfterFirst) &&
                  takes(cpu, id, kMarkedSecondAgain);
    }
    if (!candidate) continue;
    if ((state_at(cpu, id, kOwnedTest) & 0xFF) != 0) {
      rt::write32(cpu, r.gpr[19] + 4 * r.gpr[31], id);
      ++r.gpr[31];
    } else {
      rt::write32(cpu, r.gpr[18] + 4 * r.gpr[30], id);
      ++r.gpr[30];
    }
    ++r.gpr[22];
  }
  if (r.gpr[22] == 0) {
    r.gpr[3] = 0xFFFFFFFFu;
  } else {
    ppc::fcmp(r, 0, r.fpr[30].ps0, f32_at(cpu, at::draw_chance_limit));
    bool not_owned = (r.cr & (rt::cr_bit(1) | rt::cr_bit(2))) != 0 || r.gpr[31] == 0;
    if (!not_owned) {
      call_from<kBody, at::TUL_Randf>(cpu);
      r.fpr[31].ps0 = r.fpr[1].ps0;
      const u32 roll = call_from<kBody, at::TUL_Randi, 0>(cpu, {kPercent});
      r.gpr[3] = roll ^ 0x80000000u;
      const f64 converted = magic_double(cpu, r.gpr[1] + kConversion, r.gpr[3], WordOrder::low_first);
      r.fpr[1].ps0 = f64_at(cpu, at::int_to_float_bias);
      set_fpr(r, 0, ppc::fsubs(converted, r.fpr[1].ps0));
      set_fpr(r, 0, ppc::fadds(r.fpr[0].ps0, r.fpr[31].ps0));
      ppc::fcmp(r, 0, r.fpr[0].ps0, r.fpr[30].ps0);
      not_owned = (r.cr & rt::cr_bit(0)) != 0;
    }
    r.gpr[0] = not_owned ? 1 : 0;
    const bool from_not_owned = not_owned && r.gpr[30] != 0;
    const u32 length = from_not_owned ? r.gpr[30] : r.gpr[31];
    const u32 list = r.gpr[1] + (from_not_owned ? kNotOwned : kOwned);
    u32 pick = from_not_owned ? call_from<kBody, at::TUL_Randi, 1>(cpu, {length})
                              : call_from<kBody, at::TUL_Randi, 2>(cpu, {length});
    if (i32(pick) > i32(length)) pick = 0;
    r.gpr[3] = rt::read32(cpu, list + 4 * pick);
  }
  restore_fpr(cpu, 31, kSavedF31);
  restore_fpr(cpu, 30, kSavedF30);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ty_toy
