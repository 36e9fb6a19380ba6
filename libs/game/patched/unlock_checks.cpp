// The saved-progress checks that the general codes change with single word
// writes: under the codes every kind and flag reads as unlocked, and the
// special and trophy messages return at once.
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/records/save_block.h"
#include "game/shared/guest_calls.h"
#include "game/shared/saved_registers.h"
#include "game/tu/vantor__gm__gm_1601/unlock_tables.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 lbTime_GetTimeInSeconds = 0x8000AFBC;
constexpr u32 gmMainLib_8015D94C = 0x8015D94C;
constexpr u32 gmMainLib_8015D984 = 0x8015D984;
constexpr u32 gmMainLib_8015D9F4 = 0x8015D9F4;
constexpr u32 gmMainLib_8015DA40 = 0x8015DA40;
constexpr u32 gmMainLib_8015DA90 = 0x8015DA90;
constexpr u32 gmMainLib_8015EDD4 = 0x8015EDD4;
constexpr u32 gmMainLib_8015EE0C = 0x8015EE0C;
constexpr u32 gmMainLib_8015EE44 = 0x8015EE44;
constexpr u32 gmMainLib_8015EE90 = 0x8015EE90;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gmMainLib_804D3EE0 = 0x804D3EE0;
}  // namespace at

namespace sb = save_block;
namespace unlocks = tu::u_vantor_gm_gm_1601;

// Written over a function's first instruction, it returns to the caller with r3 still holding the
// argument.
constexpr u32 kBlr = 0x4E800020;
constexpr u32 kLi3_0 = 0x38600000;
constexpr u32 kLi3_1 = 0x38600001;

// The two instructions a write site can hold, and the result `li r3, 1` gives.
struct Site {
  u32 address;
  // The word at the address without the code; v.written gets both words and tells which result
  // applies.
  u32 own;
  // The word the code writes, which kWritten also puts into the site that the lookup compares.
  u32 code;
};

// Word writes add no injected code, so the form has no windows and a count of 0. The size is in
// bytes and spans the site addresses: 36 from 0x8015D94C ends at 0x8015D970, past the site at
// 0x8015D968.
constexpr VariantForm form(const char* name, u32 start, u32 size) { return {name, start, size, {}, 0}; }

u32 save_block_address(Cpu& cpu) { return rt::read32(cpu, at::gmMainLib_804D3EE0); }

// Special messages: bit n of the done-event bits, or at once the argument.
constexpr Site kSpecialEntry{0x8015D94C, 0x808D8840, kBlr};
constexpr Site kSpecialTest{0x8015D968, 0x7C830038, kLi3_1};
constexpr VariantForm kSpecial = form("gmMainLib_8015D94C", at::gmMainLib_8015D94C, 36);
void gmMainLib_8015D94C(Cpu& cpu) {
  Variant v(cpu, kSpecial);
  auto& r = cpu.regs.gpr;
  // Leaves before the save block is read. r3 is still the message number, so a caller testing for
  // nonzero sees message 0 as not done and any other as done.
  if (v.written(kSpecialEntry.address, kSpecialEntry.own, kSpecialEntry.code)) return v.own_return();
  r[4] = save_block_address(cpu);
  // Kept apart because r3 is overwritten before the bit is formed.
  const u32 n = r[3];
  // 32 events share a word: event 40 is in the second word, at byte 4, under mask 0x100. The
  // unpatched answer is that masked bit, not 1.
  r[4] = rt::read32(cpu, r[4] + 4 * (n >> 5) + sb::done_event_bits);
  r[3] = 1;
  r[0] = 1u << (n & 31);
  r[3] = v.written(kSpecialTest.address, kSpecialTest.own, kSpecialTest.code) ? 1 : r[4] & r[0];
  v.own_return();
}

// Trophy messages: records message n once (1) or finds it recorded (0).
constexpr Site kTrophyEntry{0x8015D984, 0x7C0802A6, kBlr};
constexpr Site kTrophyRecorded{0x8015D9D8, kLi3_0, kLi3_1};
constexpr VariantForm kTrophy = form("gmMainLib_8015D984", at::gmMainLib_8015D984, 112);
void gmMainLib_8015D984(Cpu& cpu) {
  constexpr u32 self = at::gmMainLib_8015D984;
  Variant v(cpu, kTrophy);
  auto& r = cpu.regs.gpr;
  // Comes before the frame is opened, so nothing has to be undone, and no time or message is
  // recorded.
  if (v.written(kTrophyEntry.address, kTrophyEntry.own, kTrophyEntry.code)) return v.own_return();
  const SavedFrame frame = enter_frame_saving_down(cpu, 40, 30, 32);
  r[30] = r[3];
  // A nonzero answer means the message was recorded before. That branch changes nothing in the
  // save block, and only its answer depends on the second site.
  if (call_from<self, at::gmMainLib_8015DA90>(cpu, {r[30]}) != 0) {
    r[3] = v.written(kTrophyRecorded.address, kTrophyRecorded.own, kTrophyRecorded.code) ? 1 : 0;
  } else {
    // One four-byte time for each message: message 3 is 12 bytes into prize_times. The address is
    // kept in r31, a register that calls preserve, while the time is fetched.
    r[31] = save_block_address(cpu) + sb::prize_times + 4 * r[30];
    rt::write32(cpu, r[31], call_from<self, at::lbTime_GetTimeInSeconds>(cpu));
    call_from<self, at::gmMainLib_8015D9F4>(cpu, {r[30]});
    call_from<self, at::gmMainLib_8015DA40>(cpu, {r[30]});
    r[3] = 1;
  }
  // Both branches meet here, so the frame and the saved registers are restored whichever answer
  // was given.
  leave_saved_frame(cpu, frame);
}

// The option flags of the card data, one bit each.
template <u32 Mask>
void option_check(Variant& v, const Site& site) {
  Cpu& cpu = v.cpu();
  auto& r = cpu.regs.gpr;
  // The pointer and the flag byte are read even under the code, as only the instruction after them
  // is replaced; r0 therefore holds the byte either way.
  r[3] = save_block_address(cpu);
  r[0] = rt::read8(cpu, r[3] + sb::option_flags);
  // The unpatched answer is the masked bit in place: flags 0x06 under mask 0x04 give 4, where the
  // code gives 1. Callers can rely on zero or nonzero, not on the number.
  r[3] = v.written(site.address, site.own, site.code) ? 1 : r[0] & Mask;
  v.own_return();
}
// Each of the four sites is 8 bytes into its function, on the masking instruction that follows the
// two loads. The bits do not follow address order, so each site must stay paired with its own
// mask.
constexpr Site kOption04{0x8015EDDC, 0x5403077A, kLi3_1};
constexpr Site kOption01{0x8015EE14, 0x540307FE, kLi3_1};
constexpr Site kOption02{0x8015EE4C, 0x540307BC, kLi3_1};
constexpr Site kOption08{0x8015EE98, 0x54030738, kLi3_1};
constexpr VariantForm kOptionEDD4 = form("gmMainLib_8015EDD4", at::gmMainLib_8015EDD4, 16);
constexpr VariantForm kOptionEE0C = form("gmMainLib_8015EE0C", at::gmMainLib_8015EE0C, 16);
constexpr VariantForm kOptionEE44 = form("gmMainLib_8015EE44", at::gmMainLib_8015EE44, 16);
constexpr VariantForm kOptionEE90 = form("gmMainLib_8015EE90", at::gmMainLib_8015EE90, 16);
void gmMainLib_8015EDD4(Cpu& cpu) {
  Variant v(cpu, kOptionEDD4);
  option_check<0x04>(v, kOption04);
}
void gmMainLib_8015EE0C(Cpu& cpu) {
  Variant v(cpu, kOptionEE0C);
  option_check<0x01>(v, kOption01);
}
void gmMainLib_8015EE44(Cpu& cpu) {
  Variant v(cpu, kOptionEE44);
  option_check<0x02>(v, kOption02);
}
void gmMainLib_8015EE90(Cpu& cpu) {
  Variant v(cpu, kOptionEE90);
  option_check<0x08>(v, kOption08);
}

// A fighter kind is unlocked when it has no unlock bit or its bit is set;
// under the code always.
constexpr Site kKindLocked{0x801648F4, kLi3_0, kLi3_1};
constexpr VariantForm kKindUnlocked = form("gm_IsCKindUnlocked", at::gm_IsCKindUnlocked, 208);
// The mask and the index are worked out under the code as well, because the site is only the
// instruction that answers "locked".
void gm_IsCKindUnlocked(Cpu& cpu) {
  constexpr u32 self = at::gm_IsCKindUnlocked;
  Variant v(cpu, kKindUnlocked);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ckind = cpu.regs.gpr[3];
  const u32 mask = unlocks::characters_mask<self>(cpu);
  const u32 u = unlocks::unlock_index_of_ckind(cpu, ckind);
  // kNoUnlock is tested first, so that it is not passed to mask_has as a bit index.
  if (u == unlocks::kNoUnlock || unlocks::mask_has<self>(cpu, mask, u) != 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  // Reached only for a kind whose bit is clear, the one case in which the code changes the answer.
  cpu.regs.gpr[3] = v.written(kKindLocked.address, kKindLocked.own, kKindLocked.code) ? 1 : 0;
}

// Makes one constant array for each list of sites, which the rows can point to for the whole run.
// The sites must be named in ascending address order, as PatchedFunction requires; nothing here
// sorts them.
template <const Site&... S>
constexpr PatchSite kWritten[] = {write_site(S.address, S.code)...};

}  // namespace

namespace rows {
// With two sites, the lookup takes this row only when exactly two codes are given and both sites
// are matched. Either write alone does not select it.
const PatchedFunction gmMainLib_8015D94C{"gmMainLib_8015D94C", kWritten<kSpecialEntry, kSpecialTest>,
                                         patched::gmMainLib_8015D94C, at::gmMainLib_8015D94C};
const PatchedFunction gmMainLib_8015D984{"gmMainLib_8015D984", kWritten<kTrophyEntry, kTrophyRecorded>,
                                         patched::gmMainLib_8015D984, at::gmMainLib_8015D984};
const PatchedFunction gmMainLib_8015EDD4{"gmMainLib_8015EDD4", kWritten<kOption04>, patched::gmMainLib_8015EDD4,
                                         at::gmMainLib_8015EDD4};
const PatchedFunction gmMainLib_8015EE0C{"gmMainLib_8015EE0C", kWritten<kOption01>, patched::gmMainLib_8015EE0C,
                                         at::gmMainLib_8015EE0C};
const PatchedFunction gmMainLib_8015EE44{"gmMainLib_8015EE44", kWritten<kOption02>, patched::gmMainLib_8015EE44,
                                         at::gmMainLib_8015EE44};
const PatchedFunction gmMainLib_8015EE90{"gmMainLib_8015EE90", kWritten<kOption08>, patched::gmMainLib_8015EE90,
                                         at::gmMainLib_8015EE90};
// The patched:: prefix picks the host function, since the plain name inside rows is the row
// itself.
const PatchedFunction gm_IsCKindUnlocked{"gm_IsCKindUnlocked", kWritten<kKindLocked>, patched::gm_IsCKindUnlocked,
                                         at::gm_IsCKindUnlocked};
}  // namespace rows

}  // namespace korv::game::patched
