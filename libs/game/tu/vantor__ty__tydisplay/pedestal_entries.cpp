// The entry points through which stages and items show a trophy with the
// display's data: the trophies that go with one, the loading of a trophy's
// group archives, and the build of its pedestal model.
#include "game/records/trophy_display.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_blocks.h"
#include "game/shared/fpr_value.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/stack_conversions.h"
#include "game/tu/vantor__ty__tydisplay/addresses.h"
#include "game/tu/vantor__ty__tydisplay/name_tables.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {
namespace {

namespace td = trophy_display;

constexpr u32 kNoTrophy = 0xFFFFFFFF;
constexpr u32 kGroupAttribute = 6;
constexpr u32 kAttributeOfTrophy = 99;
constexpr u32 kPartA = 42;
constexpr u32 kPartB = 41;
constexpr u32 kTable1 = at::_tyDisplay_803B8988;
constexpr u32 kTable2 = at::_tyDisplay_803B8988 + 0xAC;
constexpr u32 kTable3 = at::_tyDisplay_803B8988 + 0x158;
constexpr u32 kTranslateXLine = 932;
constexpr u32 kTranslateZLine = 962;

u32 group_of(Cpu& cpu, u32 entry) { return rt::read8(cpu, entry + td::entry::group); }
u32 group_archive_word(u32 group) { return at::_tyDisplay_804A2DE8 + 4 * group; }

// The group archives are 44 words; a group byte beyond them would read and
// write unrelated data, so such a trophy has no group archive of its own.
constexpr u32 kGroupArchiveWords = 44;
bool has_archive_word(u32 group) { return group < kGroupArchiveWords; }

// tyDisplay_8031C354's frame: the conversion image, r24-r31.
constexpr u32 kMatchFrame = 72;
constexpr u32 kMatchImage = 0x20;
constexpr u32 kMatchSaves = 0x28;

// tyDisplay_8031C454's frame: r28-r31 and the three copies of the file names.
constexpr u32 kLoadFrame = 560;
constexpr u32 kLoadOwnCopy = 0x16C;
constexpr u32 kLoadPartACopy = 0xC0;
constexpr u32 kLoadPartBCopy = 0x10;

// tyDisplay_8031C5E4's frame: f31, r27-r31 and the four table copies.
constexpr u32 kBuildFrame = 752;
constexpr u32 kBuildF31 = 0x2E8;
constexpr u32 kBuildSaves = 0x2D4;
constexpr u32 kBuildJointCopy = 0x218;
constexpr u32 kBuildAnimationCopy = 0x16C;
constexpr u32 kBuildPartACopy = 0xC0;
constexpr u32 kBuildPartBCopy = 0x10;

// lbArchive_LoadSymbols takes its symbols as variable arguments: none here.
template <u32 Self, u32 K>
u32 load_group_archive(Cpu& cpu, u32 name) {
  clear_float_args_flag(cpu);
  return call_blocks::call_then<Self, at::lbArchive_LoadSymbols, K>(cpu, {name, 0});
}

}  // namespace

void tyDisplay_8031C354(Cpu& cpu) {
  constexpr u32 self = at::tyDisplay_8031C354;
  rt::Regs& r = cpu.regs;
  // r24 = t, r25 = the output, r26 = the most, r27 = the wanted value,
  // r28 = t's entry, r29 = i, r30 = the count, r31 = i's entry.
  SavedFrame saved{};
  u32 pc = self;
  bool done = false;
  const auto finish = [&](u32 result) -> u32 {
    r.gpr[3] = result;
    leave_saved_frame(cpu, saved);
    done = true;
    return 0;
  };
  const auto image = [&]() { return r.gpr[1] + kMatchImage; };
  // From candidate i on: the first one not t is asked about, or the end.
  const auto candidate = [&]() -> u32 {
    for (; i32(r.gpr[29]) < i32(td::trophy_count); ++r.gpr[29]) {
      if (r.gpr[29] == r.gpr[24]) continue;
      return call_blocks::call_then<self, at::Toy_80304CC8>(cpu, {r.gpr[29]});
    }
    return finish(r.gpr[30]);
  };
  const auto next = [&]() {
    ++r.gpr[29];
    return candidate();
  };
  while (!done) {
    if (pc == self) {
      saved = enter_saved_frame(cpu, kMatchFrame, 24, kMatchSaves);
      r.gpr[24] = r.gpr[3];
      r.gpr[25] = r.gpr[4];
      r.gpr[26] = r.gpr[5];
      r.gpr[27] = r.gpr[6];
      pc = r.gpr[24] == kNoTrophy ? finish(0)
                                  : call_blocks::call_then<self, at::tyDisplay_8031B9DC, 0>(cpu, {r.gpr[24]});
    } else if (pc == call_blocks::after<self, at::tyDisplay_8031B9DC, 0>(cpu)) {
      r.gpr[28] = r.gpr[3];
      if (r.gpr[27] == kAttributeOfTrophy) {
        pc = call_blocks::call_then<self, at::Toy_803060BC, 0>(cpu, {r.gpr[24], kGroupAttribute});
        continue;
      }
      r.gpr[30] = 0;
      r.gpr[29] = 0;
      pc = candidate();
    } else if (pc == call_blocks::after<self, at::Toy_803060BC, 0>(cpu)) {
      r.gpr[27] = u32(truncate_through(cpu, image(), r.fpr[1].ps0));
      r.gpr[30] = 0;
      r.gpr[29] = 0;
      pc = candidate();
    } else if (pc == call_blocks::after<self, at::Toy_80304CC8>(cpu)) {
      pc = r.gpr[3] == 0 ? next() : call_blocks::call_then<self, at::Toy_803049F4>(cpu, {r.gpr[29]});
    } else if (pc == call_blocks::after<self, at::Toy_803049F4>(cpu)) {
      pc = r.gpr[3] == 0 ? next() : call_blocks::call_then<self, at::tyDisplay_8031B9DC, 1>(cpu, {r.gpr[29]});
    } else if (pc == call_blocks::after<self, at::tyDisplay_8031B9DC, 1>(cpu)) {
      // The attribute is asked before the groups are compared.
      r.gpr[31] = r.gpr[3];
      pc = call_blocks::call_then<self, at::Toy_803060BC, 1>(cpu, {r.gpr[29], kGroupAttribute});
    } else if (pc == call_blocks::after<self, at::Toy_803060BC, 1>(cpu)) {
      const i32 v = truncate_through(cpu, image(), r.fpr[1].ps0);
      if (group_of(cpu, r.gpr[31]) != group_of(cpu, r.gpr[28]) || v != i32(r.gpr[27])) {
        pc = next();
        continue;
      }
      // The count is tested after the write: a most of 0 still gives one.
      ++r.gpr[30];
      rt::write32(cpu, r.gpr[25], r.gpr[29]);
      r.gpr[25] += 4;
      pc = i32(r.gpr[30]) >= i32(r.gpr[26]) ? finish(r.gpr[30]) : next();
    } else {
      no_block("tyDisplay_8031C354", pc);
    }
  }
}

void tyDisplay_8031C454(Cpu& cpu) {
  constexpr u32 self = at::tyDisplay_8031C454;
  rt::Regs& r = cpu.regs;
  // r28 = the result, r29 = the name tables, r30 = the group archives,
  // r31 = t.
  SavedFrame saved{};
  u32 pc = self;
  u32 entry = 0;
  bool done = false;
  const auto finish = [&](u32 result) -> u32 {
    r.gpr[3] = result;
    leave_saved_frame(cpu, saved);
    done = true;
    return 0;
  };
  // The shared parts are loaded whatever the trophy's own group needed.
  const auto part_b = [&]() -> u32 {
    if (rt::read32(cpu, group_archive_word(kPartB)) != 0) return finish(r.gpr[28]);
    return load_group_archive<self, 2>(cpu, name_from_copy(cpu, kTable3, r.gpr[1] + kLoadPartBCopy, kPartB));
  };
  const auto part_a = [&]() -> u32 {
    if (rt::read32(cpu, group_archive_word(kPartA)) != 0) return part_b();
    return load_group_archive<self, 1>(cpu, name_from_copy(cpu, kTable3, r.gpr[1] + kLoadPartACopy, kPartA));
  };
  while (!done) {
    if (pc == self) {
      saved = enter_frame_saving_each(cpu, kLoadFrame, 28);
      r.gpr[31] = r.gpr[3];
      r.gpr[30] = at::_tyDisplay_804A2DE8;
      r.gpr[29] = at::_tyDisplay_803B8988;
      r.gpr[28] = 0;
      pc = call_blocks::call_then<self, at::Toy_803124BC>(cpu, {});
    } else if (pc == call_blocks::after<self, at::Toy_803124BC>(cpu)) {
      pc = r.gpr[31] == kNoTrophy ? finish(kNoTrophy)
                                  : call_blocks::call_then<self, at::tyDisplay_8031B9DC>(cpu, {r.gpr[31]});
    } else if (pc == call_blocks::after<self, at::tyDisplay_8031B9DC>(cpu)) {
      entry = r.gpr[3];
      if (!has_archive_word(group_of(cpu, entry))) {
        pc = part_a();
        continue;
      }
      if (rt::read32(cpu, group_archive_word(group_of(cpu, entry))) != 0) {
        r.gpr[28] = 1;
        pc = part_a();
        continue;
      }
      pc = load_group_archive<self, 0>(cpu, name_from_copy(cpu, kTable3, r.gpr[1] + kLoadOwnCopy, group_of(cpu, entry)));
    } else if (pc == call_blocks::after<self, at::lbArchive_LoadSymbols, 0>(cpu)) {
      // The group byte is read again for the store.
      rt::write32(cpu, group_archive_word(group_of(cpu, entry)), r.gpr[3]);
      pc = part_a();
    } else if (pc == call_blocks::after<self, at::lbArchive_LoadSymbols, 1>(cpu)) {
      rt::write32(cpu, group_archive_word(kPartA), r.gpr[3]);
      pc = part_b();
    } else if (pc == call_blocks::after<self, at::lbArchive_LoadSymbols, 2>(cpu)) {
      rt::write32(cpu, group_archive_word(kPartB), r.gpr[3]);
      pc = finish(r.gpr[28]);
    } else {
      no_block("tyDisplay_8031C454", pc);
    }
  }
}

void tyDisplay_8031C5E4(Cpu& cpu) {
  constexpr u32 self = at::tyDisplay_8031C5E4;
  rt::Regs& r = cpu.regs;
  // r27 = the group joint, r28 = the name tables, r29 = the group archives,
  // r30 = t's entry, r31 = the new root; f31 = the offset being stored.
  SavedFrame saved{};
  u32 pc = self;
  bool done = false;
  const auto finish = [&](u32 result) -> u32 {
    r.gpr[3] = result;
    restore_fpr(cpu, 31, kBuildF31);
    leave_saved_frame(cpu, saved);
    done = true;
    return 0;
  };
  const auto own_archive = [&]() {
    const u32 group = group_of(cpu, r.gpr[30]);
    return has_archive_word(group) ? rt::read32(cpu, group_archive_word(group)) : 0;
  };
  const auto offset_into = [&](u32 field) {
    set_fpr(r, 31, f32_at(cpu, r.gpr[30] + field));
  };
  const auto store_offset = [&](u32 field) {
    rt::write32(cpu, r.gpr[27] + field, ppc::stfs_bits(r.fpr[31].ps0));
  };
  // A shared part's model: its joints from its own archive, under the root.
  const auto part = [&](u32 group, u32 copy) -> u32 {
    const u32 name = name_from_copy(cpu, kTable1, r.gpr[1] + copy, group);
    const u32 archive = rt::read32(cpu, group_archive_word(group));
    return group == kPartA ? call_blocks::call_then<self, at::TUL_ArchiveGetPublicAddress, 1>(cpu, {archive, name})
                           : call_blocks::call_then<self, at::TUL_ArchiveGetPublicAddress, 2>(cpu, {archive, name});
  };
  const auto translate_z = [&]() -> u32 {
    offset_into(td::entry::z);
    if (r.gpr[27] == 0)
      return call_blocks::call_then<self, at::__assert, 1>(cpu, {at::_tyDisplay_804D5AAC, kTranslateZLine,
                                                                 at::_tyDisplay_804D5AB4});
    return call_blocks::after<self, at::__assert, 1>(cpu);
  };
  while (!done) {
    if (pc == self) {
      saved = SavedFrame{r.lr, kBuildFrame, 27, kBuildSaves};
      enter_frame(cpu, kBuildFrame);
      save_fpr(cpu, 31, kBuildF31);
      save_gprs(cpu, 27, kBuildSaves);
      r.gpr[28] = at::_tyDisplay_803B8988;
      r.gpr[29] = at::_tyDisplay_804A2DE8;
      pc = call_blocks::call_then<self, at::tyDisplay_8031B9DC>(cpu, {r.gpr[3]});
    } else if (pc == call_blocks::after<self, at::tyDisplay_8031B9DC>(cpu)) {
      r.gpr[30] = r.gpr[3];
      // Nothing is made for a trophy whose group archive is not loaded.
      pc = own_archive() == 0 ? finish(0) : call_blocks::call_then<self, at::TUL_JObjAlloc>(cpu, {});
    } else if (pc == call_blocks::after<self, at::TUL_JObjAlloc>(cpu)) {
      r.gpr[31] = r.gpr[3];
      const u32 name = name_from_copy(cpu, kTable1, r.gpr[1] + kBuildJointCopy, group_of(cpu, r.gpr[30]));
      pc = call_blocks::call_then<self, at::TUL_ArchiveGetPublicAddress, 0>(cpu, {own_archive(), name});
    } else if (pc == call_blocks::after<self, at::TUL_ArchiveGetPublicAddress, 0>(cpu)) {
      pc = call_blocks::call_then<self, at::TUL_JObjLoadJoint, 0>(cpu, {r.gpr[3]});
    } else if (pc == call_blocks::after<self, at::TUL_JObjLoadJoint, 0>(cpu)) {
      r.gpr[27] = r.gpr[3];
      pc = call_blocks::call_then<self, at::TUL_JObjAddChild, 0>(cpu, {r.gpr[31], r.gpr[27]});
    } else if (pc == call_blocks::after<self, at::TUL_JObjAddChild, 0>(cpu)) {
      const u32 animation = name_from_copy(cpu, kTable2, r.gpr[1] + kBuildAnimationCopy, group_of(cpu, r.gpr[30]));
      pc = call_blocks::call_then<self, at::Toy_80306A48>(
          cpu, {r.gpr[27], 0, animation, 0, own_archive(), rt::read8(cpu, r.gpr[30] + td::entry::frame)});
    } else if (pc == call_blocks::after<self, at::Toy_80306A48>(cpu)) {
      // The pose of the frame stays, the animation goes.
      pc = call_blocks::call_then<self, at::TUL_JObjRemoveAnimAll>(cpu, {r.gpr[27]});
    } else if (pc == call_blocks::after<self, at::TUL_JObjRemoveAnimAll>(cpu)) {
      offset_into(td::entry::x);
      pc = r.gpr[27] == 0 ? call_blocks::call_then<self, at::__assert, 0>(
                                cpu, {at::_tyDisplay_804D5AAC, kTranslateXLine, at::_tyDisplay_804D5AB4})
                          : call_blocks::after<self, at::__assert, 0>(cpu);
    } else if (pc == call_blocks::after<self, at::__assert, 0>(cpu)) {
      store_offset(tul_jobj::translate);
      pc = jobj_marking_calls(cpu, r.gpr[27])
               ? call_blocks::call_then<self, at::TUL_JObjSetMtxDirtySub, 0>(cpu, {r.gpr[27]})
               : translate_z();
    } else if (pc == call_blocks::after<self, at::TUL_JObjSetMtxDirtySub, 0>(cpu)) {
      pc = translate_z();
    } else if (pc == call_blocks::after<self, at::__assert, 1>(cpu)) {
      store_offset(tul_jobj::translate + 8);
      pc = jobj_marking_calls(cpu, r.gpr[27])
               ? call_blocks::call_then<self, at::TUL_JObjSetMtxDirtySub, 1>(cpu, {r.gpr[27]})
               : part(kPartA, kBuildPartACopy);
    } else if (pc == call_blocks::after<self, at::TUL_JObjSetMtxDirtySub, 1>(cpu)) {
      pc = part(kPartA, kBuildPartACopy);
    } else if (pc == call_blocks::after<self, at::TUL_ArchiveGetPublicAddress, 1>(cpu)) {
      pc = call_blocks::call_then<self, at::TUL_JObjLoadJoint, 1>(cpu, {r.gpr[3]});
    } else if (pc == call_blocks::after<self, at::TUL_JObjLoadJoint, 1>(cpu)) {
      pc = call_blocks::call_then<self, at::TUL_JObjAddChild, 1>(cpu, {r.gpr[31], r.gpr[3]});
    } else if (pc == call_blocks::after<self, at::TUL_JObjAddChild, 1>(cpu)) {
      pc = part(kPartB, kBuildPartBCopy);
    } else if (pc == call_blocks::after<self, at::TUL_ArchiveGetPublicAddress, 2>(cpu)) {
      pc = call_blocks::call_then<self, at::TUL_JObjLoadJoint, 2>(cpu, {r.gpr[3]});
    } else if (pc == call_blocks::after<self, at::TUL_JObjLoadJoint, 2>(cpu)) {
      pc = call_blocks::call_then<self, at::TUL_JObjAddChild, 2>(cpu, {r.gpr[31], r.gpr[3]});
    } else if (pc == call_blocks::after<self, at::TUL_JObjAddChild, 2>(cpu)) {
      pc = finish(r.gpr[31]);
    } else {
      no_block("tyDisplay_8031C5E4", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
