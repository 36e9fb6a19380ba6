// Moving the trophy state between the saved store and the working copy, and
// the unlock of category 2 with the trophy data load, block by block as the
// guest runs them.
#include "game/tu/vantor__ty__toy/ports.h"
#include "game/tu/vantor__ty__toy/state_blocks.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

// Toy_803060BC takes a trophy id in r3 and this field number in r4, and its float result in f1 is
// then used as the trophy's category.
constexpr u32 kCategoryField = 6;
constexpr u32 kCategory2 = 2;
// A category's flag is 1 << category, so category 2 gives 1 << 2 = 4, the same bit that
// Toy_8031234C tests with its shift.
constexpr u16 kCategory2Bit = 4;
constexpr u16 kCategoryMark = 0x4000;
// r30 gets kStrings as this high part less (kStringsHigh - kStrings). The u32 arithmetic wraps, so
// the result is exact whichever of the two is larger.
constexpr u32 kStringsHigh = 0x80400000;
constexpr u32 kStrings = at::_Toy_str_TyLight_dat;

// The trophy data load: the language question at `ask`, the file name
// blocks, the argument block and the store of the archive after it.
struct DataLoad {
  // The other block addresses follow from ask. With ask = 0x803124FC the language answer is tested
  // at 0x80312500 and the two file names are set at 0x80312508 and 0x80312510, just before args at
  // 0x80312514.
  u32 ask;
  u32 args;
  u32 after_load;
  u32 after_ask() const { return ask + 4; }
  u32 japanese() const { return ask + 12; }
  u32 other() const { return ask + 20; }
};

// The seven (name, receiving word) pairs, in r4..r10 and then in the stack
// words, ended by 0, each store and set where the guest's scheduled code
// puts it.
void load_symbols(Cpu& cpu, u32 after) {
  // r3 must already hold the file name from the japanese or other block, and r30 the string base.
  // The receiving word comes before the name in each pair: r4 = r13 - 18396 goes with r5 = s +
  // 2524, and r10 = r13 - 18408 with the name at sp + 8. r0, r4, r5 and r6 first carry values
  // bound for the stack and are then reloaded, so moving a store past the next set of its register
  // would pass a wrong argument.
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  const u32 r13 = r.gpr[13];
  const u32 s = r.gpr[30];
  r.gpr[0] = s + 2572;
  // In the PowerPC calling convention for variable arguments, a clear CR bit 6 tells the callee
  // that no floating-point arguments are in registers.
  r.cr &= ~rt::cr_bit(6);
  rt::write32(cpu, sp + 8, r.gpr[0]);
  r.gpr[0] = r13 - 18412;
  r.gpr[4] = s + 2592;
  rt::write32(cpu, sp + 12, r.gpr[0]);
  r.gpr[0] = r13 - 18416;
  r.gpr[5] = s + 2608;
  rt::write32(cpu, sp + 16, r.gpr[4]);
  r.gpr[4] = r13 - 18420;
  r.gpr[6] = s + 2628;
  rt::write32(cpu, sp + 20, r.gpr[0]);
  r.gpr[0] = 0;
  r.gpr[7] = s + 2540;
  rt::write32(cpu, sp + 24, r.gpr[5]);
  r.gpr[5] = s + 2524;
  r.gpr[9] = s + 2556;
  rt::write32(cpu, sp + 28, r.gpr[4]);
  r.gpr[4] = r13 - 18396;
  r.gpr[8] = r13 - 18404;
  rt::write32(cpu, sp + 32, r.gpr[6]);
  r.gpr[6] = r13 - 18400;
  r.gpr[10] = r13 - 18408;
  rt::write32(cpu, sp + 36, r.gpr[0]);
  rt::call_guest(cpu, at::lbArchive_LoadSymbols, after);
}

// Runs one block of the load and moves pc on. For a foreign address it returns false with pc
// untouched, so the caller can offer the same address to another helper.
bool data_load_block(Cpu& cpu, const DataLoad& d, u32& pc) {
  rt::Regs& r = cpu.regs;
  if (pc == d.ask) {
    rt::call_guest(cpu, at::lbLang_IsSavedLanguageJP, d.after_ask());
    pc = d.after_ask();
  } else if (pc == d.after_ask()) {
    ppc::cmpw(r, 0, r.gpr[3], 0);
    pc = r.gpr[3] != 0 ? d.japanese() : d.other();
  } else if (pc == d.japanese()) {
    r.gpr[3] = r.gpr[30] + 1544;
    pc = d.args;
  } else if (pc == d.other()) {
    r.gpr[3] = r.gpr[30] + 1556;
    pc = d.args;
  } else if (pc == d.args) {
    load_symbols(cpu, d.after_load);
    pc = d.after_load;
  } else if (pc == d.after_load) {
    // This word is what data_loaded_test reads, so a nonzero result here makes later runs skip the
    // load. The block then goes on at after_load + 4, which is the caller's start block:
    // 0x80312578 + 4 = 0x8031257C.
    rt::write32(cpu, toy::sbss::_Toy_sbss_804D6ED0, r.gpr[3]);
    pc = d.after_load + 4;
  } else {
    return false;
  }
  return true;
}

// The test of whether the data archive is loaded, after the category-flags
// accessor: r31 = its address.
u32 data_loaded_test(Cpu& cpu, const DataLoad& d, u32 loaded) {
  // r3 still holds the category-flags address from the accessor. It has to be kept in r31 on both
  // paths, because unlock_category_2_flags writes through r31 after the whole trophy loop.
  rt::Regs& r = cpu.regs;
  r.gpr[0] = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6ED0);
  r.gpr[31] = r.gpr[3];
  ppc::cmplw(r, 0, r.gpr[0], 0);
  return r.gpr[0] != 0 ? loaded : d.ask;
}

// A category-2 trophy's state halfword at `halfword` marked unlocked.
void mark_if_category_2(Cpu& cpu, u32 slot, u32 halfword) {
  // The float in f1 is truncated toward zero before the compare, so 2.0 and 2.7 would both count
  // as category 2. This differs from category_matches, which takes exact equality. A trophy of
  // another category gets no write at all.
  rt::Regs& r = cpu.regs;
  r.gpr[0] = category_from_f1(cpu, slot);
  ppc::cmpw(r, 0, r.gpr[0], kCategory2);
  if (r.gpr[0] == kCategory2) {
    r.gpr[0] = rt::read16(cpu, halfword) | kCategoryMark;
    rt::write16(cpu, halfword, u16(r.gpr[0]));
  }
}

// Bit 2 set in the saved category flags at r31 and in the working copy's.
void unlock_category_2_flags(Cpu& cpu) {
  // The bit is ORed in, so other categories stay as they were: 0x0001 becomes 0x0005. In the
  // working copy just category_flags changes, not category_flags_2.
  rt::Regs& r = cpu.regs;
  r.gpr[3] = toy::Toy_804A284C;
  r.gpr[0] = rt::read16(cpu, r.gpr[31]) | kCategory2Bit;
  rt::write16(cpu, r.gpr[31], u16(r.gpr[0]));
  r.gpr[0] = rt::read16(cpu, r.gpr[3] + toy::state::category_flags) | kCategory2Bit;
  rt::write16(cpu, r.gpr[3] + toy::state::category_flags, u16(r.gpr[0]));
}

// The frame of the two category-2 unlocks: 64 bytes, r28-r31 at its top.
constexpr u32 kUnlockFrame = 64;
// The 8-byte conversion image takes bytes 40 to 47 of the frame, right below the saved r28-r31 at
// 48 to 63.
constexpr u32 kUnlockConversion = 40;

// Toy_8031234C's blocks.
namespace commit {
constexpr u32 self = at::Toy_8031234C;
// From the bottom up, the conversion double lies at 16, r24-r31 at 24 to 55 and f31 at 56, which
// fills the 64 bytes.
constexpr u32 kFrame = 64;
constexpr u32 kConversion = 16;
constexpr u32 after_flags = 0x80312370, direction = 0x80312378, copy_back = 0x80312384,
              category_flags = 0x803123D0, category_head = 0x803123E4, not_8 = 0x803123EC, not_3 = 0x803123F4,
              unlocked_test = 0x803123FC, mark_start = 0x80312410, ask_category = 0x8031241C,
              after_category = 0x80312428, mark = 0x80312440, next_id = 0x8031244C, next_category = 0x8031245C,
              count = 0x80312468, after_count = 0x80312470, fill = 0x80312478, after_copy = 0x80312498,
              after_fill_count = 0x8031249C, epilogue = 0x803124A4;
}  // namespace commit

}  // namespace

// r3 = 0 fills the working copy from the saved store; else commits it: the
// saved halfwords keep bits 8-14, gain the working bit 15 and take its copy
// count; the flags and count are replaced and the trophies of the unlocked
// categories other than 0, 1, 3 and 8 marked.
void Toy_8031234C(Cpu& cpu) {
  namespace b = commit;
  rt::Regs& r = cpu.regs;
  // The guest code overwrites LR at every call, so the value on entry is kept on the host side for
  // leave_block_port at the end.
  const u32 entry_lr = r.lr;
  u32 pc = b::self;
  for (;;) {
    switch (pc) {
      case b::self:
        r.gpr[0] = r.lr;
        r.gpr[4] = 0x804A0000;
        // LR goes to r1 + 4 before the frame is opened, in the caller's frame. Once r1 has dropped
        // by 64 the same word is at r1 + 68, where the epilogue reads it.
        save_gpr(cpu, 0, 4);
        open_frame(cpu, b::kFrame);
        save_fpr(cpu, 31, 56);
        save_gprs(cpu, 24, 24);
        // The direction argument has to survive two accessor calls that return in r3, so it waits
        // in r24. After the direction test r24 is free and becomes the category counter.
        r.gpr[24] = r.gpr[3];
        // r30 stands for globals_base; kCategoryFlags, kStates and kOwnedCount are all offsets
        // from it.
        r.gpr[30] = r.gpr[4] + 0x26B8;
        rt::call_guest(cpu, at::gmMainLib_GetTrophyFlags, b::after_flags);
        pc = b::after_flags;
        break;
      case b::after_flags:
        r.gpr[29] = r.gpr[3];
        rt::call_guest(cpu, at::gmMainLib_GetTrophyCategoryFlags, b::direction);
        pc = b::direction;
        break;
      case b::direction:
        ppc::cmpw(r, 0, r.gpr[24], 0);
        r.gpr[31] = r.gpr[3];
        pc = r.gpr[24] == 0 ? b::fill : b::copy_back;
        break;
      case b::copy_back: {
        r.gpr[0] = toy::trophy_count;
        r.ctr = toy::trophy_count;
        r.gpr[4] = r.gpr[30] + (toy::Toy_804A284C - toy::globals_base);
        r.gpr[5] = r.gpr[29];
        do {
          // Bit 15 is carried over one way: a set working bit sets the saved one, a clear working
          // bit leaves the saved one alone. Working 0x8003 over saved 0x4001 gives 0xC001 here and
          // 0xC003 once the low byte is replaced; working 0x0003 over saved 0x8001 ends as 0x8003.
          r.gpr[0] = ppc::record(r, rt::read16(cpu, r.gpr[4] + toy::state::trophy_states) & 0x8000);
          if (r.gpr[0] != 0) {
            r.gpr[0] = rt::read16(cpu, r.gpr[5]) | 0x8000;
            rt::write16(cpu, r.gpr[5], u16(r.gpr[0]));
          }
          r.gpr[3] = rt::read16(cpu, r.gpr[4] + toy::state::trophy_states);
          r.gpr[4] += 2;
          r.gpr[0] = rt::read16(cpu, r.gpr[5]);
          r.gpr[3] &= 0xFF;
          r.gpr[0] = (r.gpr[0] & 0xFF00) | r.gpr[3];
          rt::write16(cpu, r.gpr[5], u16(r.gpr[0]));
          r.gpr[5] += 2;
        } while (--r.ctr != 0);
        pc = b::category_flags;
        break;
      }
      case b::category_flags:
        r.gpr[0] = rt::read16(cpu, r.gpr[30] + kCategoryFlags);
        r.gpr[24] = 0;
        r.gpr[28] = 0x43300000;
        // The saved flags are overwritten, not ORed, so a category set just in the saved store is
        // lost. category_flags_2 is not carried over. This store must precede the category loop,
        // which reads the flags back through r31.
        rt::write16(cpu, r.gpr[31], u16(r.gpr[0]));
        r.fpr[31].ps0 = f64_at(cpu, at::int_to_float_bias);
        pc = b::category_head;
        break;
      case b::category_head:
        // The unsigned compare drops 0 and 1 in one test; the next two blocks drop 8 and 3. Of the
        // counter's range 0 to 8, that leaves 2, 4, 5, 6 and 7 to be tested.
        ppc::cmplw(r, 0, r.gpr[24], 1);
        pc = r.gpr[24] > 1 ? b::not_8 : b::next_category;
        break;
      case b::not_8:
        ppc::cmpw(r, 0, r.gpr[24], 8);
        pc = r.gpr[24] == 8 ? b::next_category : b::not_3;
        break;
      case b::not_3:
        ppc::cmpw(r, 0, r.gpr[24], 3);
        pc = r.gpr[24] == 3 ? b::next_category : b::unlocked_test;
        break;
      case b::unlocked_test:
        r.gpr[0] = 1;
        r.gpr[3] = rt::read16(cpu, r.gpr[31]);
        // For category 4 the mask is 1 << 4 = 0x10. A clear bit skips the trophy scan for that
        // category.
        r.gpr[0] = ppc::record(r, ppc::slw(r.gpr[0], r.gpr[24]) & r.gpr[3]);
        pc = r.gpr[0] == 0 ? b::next_category : b::mark_start;
        break;
      case b::mark_start:
        // Every unlocked category scans the trophies again from id 0, so the halfword cursor r26
        // is reset from r29 along with the id in r25.
        r.gpr[26] = r.gpr[29];
        // Flipping the sign bit prepares the integer-to-double conversion. Category 2 becomes
        // 0x80000002, which under the high word 0x43300000 reads as 2^52 + 2^31 + 2; taking off
        // the bias leaves 2.0 to compare with f1.
        r.gpr[27] = r.gpr[24] ^ 0x80000000;
        r.gpr[25] = 0;
        pc = b::ask_category;
        break;
      case b::ask_category:
        r.gpr[3] = r.gpr[25];
        r.gpr[4] = kCategoryField;
        rt::call_guest(cpu, at::Toy_803060BC, b::after_category);
        pc = b::after_category;
        break;
      case b::after_category:
        pc = category_matches(cpu, b::kConversion, r.gpr[27]) ? b::mark : b::next_id;
        break;
      case b::mark:
        // The mark is added and never removed in this function, so a trophy keeps it even if its
        // category is no longer unlocked.
        r.gpr[0] = rt::read16(cpu, r.gpr[26]) | kCategoryMark;
        rt::write16(cpu, r.gpr[26], u16(r.gpr[0]));
        pc = b::next_id;
        break;
      case b::next_id:
        r.gpr[25] += 1;
        r.gpr[26] += 2;
        ppc::cmpw(r, 0, r.gpr[25], toy::trophy_count);
        pc = i32(r.gpr[25]) < i32(toy::trophy_count) ? b::ask_category : b::next_category;
        break;
      case b::next_category:
        r.gpr[24] += 1;
        ppc::cmpw(r, 0, r.gpr[24], 9);
        pc = i32(r.gpr[24]) < 9 ? b::category_head : b::count;
        break;
      case b::count:
        // r29 gives up the saved states' address here, which is possible because the marking is
        // finished. The count is sign-extended and later cut back to 16 bits, so its halfword
        // arrives unchanged.
        r.gpr[29] = u32(i32(i16(rt::read16(cpu, r.gpr[30] + kOwnedCount))));
        rt::call_guest(cpu, at::gmMainLib_GetTrophyCount, b::after_count);
        pc = b::after_count;
        break;
      case b::after_count:
        rt::write16(cpu, r.gpr[3], u16(r.gpr[29]));
        pc = b::epilogue;
        break;
      case b::fill:
        // The fill replaces the working flags, states and count, so uncommitted changes to them
        // are gone. Zeroing category_flags_2 matters because working_category_flags ORs both
        // halfwords: after a fill the result equals the saved flags.
        r.gpr[3] = rt::read16(cpu, r.gpr[31]);
        r.gpr[0] = 0;
        r.gpr[4] = r.gpr[29];
        rt::write16(cpu, r.gpr[30] + kCategoryFlags, u16(r.gpr[3]));
        r.gpr[3] = r.gpr[30] + kStates;
        r.gpr[5] = 2 * toy::trophy_count;
        rt::write16(cpu, r.gpr[30] + kCategoryFlags2, 0);
        rt::call_guest(cpu, at::memcpy, b::after_copy);
        pc = b::after_copy;
        break;
      case b::after_copy:
        rt::call_guest(cpu, at::gmMainLib_GetTrophyCount, b::after_fill_count);
        pc = b::after_fill_count;
        break;
      case b::after_fill_count:
        r.gpr[0] = u32(i32(i16(rt::read16(cpu, r.gpr[3]))));
        rt::write16(cpu, r.gpr[30] + kOwnedCount, u16(r.gpr[0]));
        pc = b::epilogue;
        break;
      case b::epilogue:
        restore_gprs(cpu, 24, 24);
        // This must read the saved LR before r1 is raised, since the offset kFrame + 4 counts from
        // the lowered r1.
        restore_gpr(cpu, 0, b::kFrame + 4);
        restore_fpr(cpu, 31, 56);
        r.gpr[1] += b::kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default:
        no_block("Toy_8031234C", pc);
    }
  }
}

namespace {

namespace unlock_saved {
constexpr u32 self = at::Toy_803124BC;
constexpr u32 after_flags = 0x803124E4, loaded_test = 0x803124EC, start = 0x8031257C, ask_category = 0x803125C0,
              after_category = 0x803125CC, next_id = 0x803125EC, finish = 0x803125FC;
constexpr DataLoad kLoad{0x803124FC, 0x80312514, 0x80312578};
// r30 serves as the list cursor here, after being the string base for the data load; the load is
// over before the first exclusion block runs. An allowed trophy goes on at join + 8 = 0x803125C0,
// which is ask_category.
constexpr ExclusionTest kExclusion{0x80312580, 30, 28, 0x80312594, 0x8031259C, 0x803125A4,
                                   0x803125A8, 0x803125B4, 0x803125B8, next_id};
}  // namespace unlock_saved

}  // namespace

// Loads the trophy data when it is not loaded yet, marks every allowed
// category-2 trophy of the saved store and sets category 2 in both stores.
void Toy_803124BC(Cpu& cpu) {
  namespace b = unlock_saved;
  rt::Regs& r = cpu.regs;
  // Filled in the first block and used in the last, so it has to live outside the block loop.
  SavedFrame frame{};
  u32 pc = b::self;
  for (;;) {
    switch (pc) {
      case b::self:
        r.gpr[3] = kStringsHigh;
        frame = enter_frame_saving_each(cpu, kUnlockFrame, 28);
        r.gpr[30] = r.gpr[3] - (kStringsHigh - kStrings);
        rt::call_guest(cpu, at::gmMainLib_GetTrophyFlags, b::after_flags);
        pc = b::after_flags;
        break;
      case b::after_flags:
        r.gpr[29] = r.gpr[3];
        rt::call_guest(cpu, at::gmMainLib_GetTrophyCategoryFlags, b::loaded_test);
        pc = b::loaded_test;
        break;
      case b::loaded_test:
        pc = data_loaded_test(cpu, b::kLoad, b::start);
        break;
      case b::start:
        r.gpr[28] = 0;
        pc = b::kExclusion.e;
        break;
      case b::ask_category:
        r.gpr[3] = r.gpr[28];
        r.gpr[4] = kCategoryField;
        rt::call_guest(cpu, at::Toy_803060BC, b::after_category);
        pc = b::after_category;
        break;
      case b::after_category:
        mark_if_category_2(cpu, kUnlockConversion, r.gpr[29]);
        pc = b::next_id;
        break;
      case b::next_id:
        // Listed trophies come straight here as well, so the id in r28 and the halfword address in
        // r29 advance together and r29 stays at the states' start + 2 * id.
        r.gpr[28] += 1;
        r.gpr[29] += 2;
        ppc::cmpw(r, 0, r.gpr[28], toy::trophy_count);
        pc = i32(r.gpr[28]) < i32(toy::trophy_count) ? b::kExclusion.e : b::finish;
        break;
      case b::finish:
        unlock_category_2_flags(cpu);
        leave_saved_frame(cpu, frame);
        return;
      default:
        // A helper that knows the address has already moved pc, and the break leaves just the
        // switch, so the loop goes on at the new block.
        if (data_load_block(cpu, b::kLoad, pc) || exclusion_block(cpu, b::kExclusion, pc)) break;
        no_block("Toy_803124BC", pc);
    }
  }
}

namespace {

namespace enter_scene {
constexpr u32 self = at::Toy_8031263C;
constexpr u32 after_flags = 0x80312674, loaded_test = 0x8031267C, start = 0x8031270C, ask_excluded = 0x80312710,
              after_excluded = 0x80312718, ask_category = 0x80312720, after_category = 0x8031272C,
              next_id = 0x8031274C, finish = 0x8031275C, load_files = 0x80312788, after_files = 0x803127A8,
              fill = 0x803127AC, epilogue = 0x803127B4;
// The load ends at 0x80312708 + 4 = 0x8031270C, the start block of this function.
constexpr DataLoad kLoad{0x8031268C, 0x803126A4, 0x80312708};
}  // namespace enter_scene

}  // namespace

// On entering a trophy scene: the data load and category-2 unlock as
// Toy_803124BC makes them (the exclusion test through Toy_80304CC8), the
// trophy file tables when they are not loaded yet, then the fill of the
// working copy.
void Toy_8031263C(Cpu& cpu) {
  namespace b = enter_scene;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = b::self;
  for (;;) {
    switch (pc) {
      case b::self:
        frame = enter_frame_saving_each(cpu, kUnlockFrame, 28);
        r.gpr[3] = toy::Toy_804A284C;
        r.gpr[0] = 0;
        r.gpr[4] = kStringsHigh;
        r.gpr[30] = r.gpr[4] - (kStringsHigh - kStrings);
        // Toy_Scene_OnFrame leaves the scene whenever this byte is nonzero and does not reset it,
        // so a request left from an earlier visit would end the new one on its first frame.
        rt::write8(cpu, r.gpr[3] + toy::state::exit_request, 0);
        rt::call_guest(cpu, at::gmMainLib_GetTrophyFlags, b::after_flags);
        pc = b::after_flags;
        break;
      case b::after_flags:
        // The roles are swapped against Toy_803124BC: here r28 walks the state halfwords and r29
        // counts the ids.
        r.gpr[28] = r.gpr[3];
        rt::call_guest(cpu, at::gmMainLib_GetTrophyCategoryFlags, b::loaded_test);
        pc = b::loaded_test;
        break;
      case b::loaded_test:
        pc = data_loaded_test(cpu, b::kLoad, b::start);
        break;
      case b::start:
        r.gpr[29] = 0;
        pc = b::ask_excluded;
        break;
      case b::ask_excluded:
        r.gpr[3] = r.gpr[29];
        rt::call_guest(cpu, at::Toy_80304CC8, b::after_excluded);
        pc = b::after_excluded;
        break;
      case b::after_excluded:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        // A result of 0 from Toy_80304CC8 means the trophy is passed over without asking for its
        // category.
        pc = r.gpr[3] == 0 ? b::next_id : b::ask_category;
        break;
      case b::ask_category:
        r.gpr[3] = r.gpr[29];
        r.gpr[4] = kCategoryField;
        rt::call_guest(cpu, at::Toy_803060BC, b::after_category);
        pc = b::after_category;
        break;
      case b::after_category:
        mark_if_category_2(cpu, kUnlockConversion, r.gpr[28]);
        pc = b::next_id;
        break;
      case b::next_id:
        r.gpr[28] += 2;
        r.gpr[29] += 1;
        ppc::cmpw(r, 0, r.gpr[29], toy::trophy_count);
        pc = i32(r.gpr[29]) < i32(toy::trophy_count) ? b::ask_excluded : b::finish;
        break;
      case b::finish:
        unlock_category_2_flags(cpu);
        // The file tables have their own loaded word, separate from the data archive's.
        // Toy_803102D0 tests and sets the same one, so a load there makes this one unnecessary.
        r.gpr[0] = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6ECC);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? b::fill : b::load_files;
        break;
      case b::load_files: {
        const u32 r13 = r.gpr[13];
        // r30 is still the string base, as this function uses no list cursor. Two word and name
        // pairs follow the file name in r4 to r7, and the 0 in r8 ends them.
        r.gpr[3] = r.gpr[30] + 2648;
        r.cr &= ~rt::cr_bit(6);
        r.gpr[5] = r.gpr[30] + 2660;
        r.gpr[7] = r.gpr[30] + 2676;
        r.gpr[4] = r13 - 18424;
        r.gpr[6] = r13 - 18428;
        r.gpr[8] = 0;
        rt::call_guest(cpu, at::lbArchive_LoadSymbols, b::after_files);
        pc = b::after_files;
        break;
      }
      case b::after_files:
        rt::write32(cpu, toy::sbss::_Toy_sbss_804D6ECC, r.gpr[3]);
        pc = b::fill;
        break;
      case b::fill:
        // The argument 0 selects the fill. It comes after the marks and flags were written to the
        // saved store, so the working copy takes them over.
        r.gpr[3] = 0;
        rt::call_guest(cpu, at::Toy_8031234C, b::epilogue);
        pc = b::epilogue;
        break;
      case b::epilogue:
        leave_saved_frame(cpu, frame);
        return;
      default:
        if (data_load_block(cpu, b::kLoad, pc)) break;
        no_block("Toy_8031263C", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy
