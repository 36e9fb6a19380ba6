// The random item spawner: the weighted kind tables and their picks, the
// match set-up, the per-frame step that drops an item on a free point, the
// item switch queries and the direct spawn.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_itspawn {
namespace {

namespace at {
constexpr u32 it_8026C47C = 0x8026C47C;
constexpr u32 bisectValue = 0x8026C530;
constexpr u32 it_8026C65C = 0x8026C65C;
constexpr u32 it_8026C704 = 0x8026C704;
constexpr u32 it_8026C75C = 0x8026C75C;
constexpr u32 fn_8026C88C = 0x8026C88C;
constexpr u32 it_8026CA4C = 0x8026CA4C;
constexpr u32 it_8026CB3C = 0x8026CB3C;
constexpr u32 it_8026CB9C = 0x8026CB9C;
constexpr u32 it_8026CD50 = 0x8026CD50;
constexpr u32 it_8026CF04 = 0x8026CF04;
constexpr u32 it_8026D018 = 0x8026D018;
constexpr u32 it_8026D258 = 0x8026D258;
constexpr u32 it_8026D324 = 0x8026D324;
constexpr u32 it_8026D3CC = 0x8026D3CC;

constexpr u32 mpColl_8004D024 = 0x8004D024;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 gm_8016AE80 = 0x8016AE80;
constexpr u32 gm_8016AE94 = 0x8016AE94;
constexpr u32 gm_8016AEA4 = 0x8016AEA4;
constexpr u32 gm_8016B238 = 0x8016B238;
constexpr u32 Ground_801C2AD8 = 0x801C2AD8;
constexpr u32 Ground_801C2AE8 = 0x801C2AE8;
constexpr u32 Stage_80224FDC = 0x80224FDC;
constexpr u32 Stage_80225194 = 0x80225194;
constexpr u32 db_AreItemSpawnsEnabled = 0x80225D54;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268B9C = 0x80268B9C;
constexpr u32 it_8026B684 = 0x8026B684;
constexpr u32 it_80272828 = 0x80272828;
constexpr u32 it_80274ED8 = 0x80274ED8;
constexpr u32 __shr2u = 0x80322D54;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;

constexpr u32 Item_804A0C64 = 0x804A0C64;
constexpr u32 it_804A0E30 = 0x804A0E30;
constexpr u32 it_804A0E50 = 0x804A0E50;
constexpr u32 it_804A0E60 = 0x804A0E60;
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

namespace rk = rt::return_kind;
namespace desc = item_spawn_desc;

// The spawner state at it_804A0E30 and the layout of ItemWeightTable.
constexpr u32 kSpawnTimer = at::it_804A0E30;
// The state is packed: this 16-byte table ends at 0x804A0E44, the 64-bit switch mask takes
// 0x804A0E48 to 0x804A0E4F with its high word first, and the drop and chest tables follow at
// 0x804A0E50 and 0x804A0E60.
constexpr u32 kSpawnTable = at::it_804A0E30 + 0x04;
constexpr u32 kItemSwitches = at::it_804A0E30 + 0x18;
constexpr u32 kDropTable = at::it_804A0E50;
constexpr u32 kChestTable = at::it_804A0E60;
namespace wt {
// Each cumulative entry is the sum of the weights before its kind, so the first is 0. Weights of
// 10, 20 and 5 give 0, 10, 30 and a total of 35; a draw of 12 then falls to the second kind.
constexpr u32 count = 0x0;       // u8
constexpr u32 kinds = 0x4;       // ptr u8[]
constexpr u32 total = 0x8;       // u16
constexpr u32 cumulative = 0xC;  // ptr u16[]
}  // namespace wt

constexpr u32 kClass9Count = at::Item_804A0C64 + 0x1C;
constexpr u32 kClass9Limit = at::Item_804A0C64 + 0x20;
constexpr u32 kExtraCount = at::Item_804A0C64 + item_class_counters::extra_counter;
constexpr u32 kExtraLimit = at::Item_804A0C64 + item_class_counters::extra_limit;
constexpr u32 kSpawnKinds = 35;
constexpr u32 kFirstDropKind = 6;
// Kinds 0 to 237, which need 238 bits and so eight words in the set that it_8026C47C fills.
constexpr u32 kKindCount = 238;
constexpr u32 kAppearEffect = 1056;
constexpr f64 kRoundUp = 0.9900000095367432;  // the single 0x3F7D70A4

u32 common_data(Cpu& cpu) { return word(cpu, sda_address(cpu, at::it_804D6D28)); }
f64 to_single_of(i32 x) { return ppc::to_single(f64(x)); }
i32 truncated(f64 x) { return ppc::truncate_to_i32(x); }

struct Mask {
  // A 64-bit switch mask in two guest words, in which bit n belongs to kind n until it is shifted.
  u32 hi, lo;
  bool any() const { return (hi | lo) != 0; }
};

// __shr2u(mask, n) through the guest runtime.
template <u32 Self, u32 K = rt::kSoleSite>
Mask shifted(Cpu& cpu, Mask m, u32 n) {
  call_from<Self, at::__shr2u, K>(cpu, {m.hi, m.lo, n});
  return {cpu.regs.gpr[3], cpu.regs.gpr[4]};
}

// acc plus one taken kind's weight scaled, rounded as the guest sums it.
i32 accumulate(i32 acc, f64 scale, i32 weight) {
  // The constant just below 1 rounds a fraction up but leaves a whole number alone: a weight of 5
  // at scale 0.5 adds 2.5 + 0.99 = 3.49, cut to 3, while 10 at scale 1 adds 10. Totals and lists
  // must both use this function, or the draws would not fit the cumulative entries.
  return truncated(ppc::fadds(to_single_of(acc), ppc::fmadds(scale, to_single_of(weight), kRoundUp)));
}

// ---- Bisection and picks ----

struct Halving {
  // With done set, result is the index found; otherwise lo and hi are the narrowed range to go on
  // with.
  bool done;
  u32 result, lo, hi;
};

// One step of the search for the last entry not above value, with lo included and hi excluded; hi
// must be greater than lo. For entries 0, 10, 30 and a value of 12 the range 0 to 3 gives mid = 1,
// and 10 <= 12 < 30 settles it at once.
Halving halve(Cpu& cpu, u32 value, u32 table, u32 lo, u32 hi) {
  if (hi == lo + 1) return {true, lo, lo, hi};
  const u32 mid = u32((i32(lo) + i32(hi)) / 2);
  const u32 c = word(cpu, table + wt::cumulative);
  if (i32(value) < i32(rt::read16(cpu, c + 2 * mid))) return {false, 0, lo, mid};
  // When mid + 1 equals hi this reads the entry after the range, yet both outcomes lead to mid:
  // either it is returned now, or the range shrinks to a single index and the next step returns
  // it.
  if (value < rt::read16(cpu, c + 2 * (mid + 1))) return {true, mid, lo, hi};
  return {false, 0, mid, hi};
}

// Runs up to two halvings and then calls itself through the guest address with the narrowed range.
// The arguments are the value in r3, the table in r4 and the range in r5 and r6, and all four are
// read before the nested call replaces them.
void bisectValue(Cpu& cpu) {
  constexpr u32 self = at::bisectValue;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 value = cpu.regs.gpr[3];
  const u32 table = cpu.regs.gpr[4];
  Halving h = halve(cpu, value, table, cpu.regs.gpr[5], cpu.regs.gpr[6]);
  if (!h.done) h = halve(cpu, value, table, h.lo, h.hi);
  if (!h.done) h.result = call_from<self, at::bisectValue>(cpu, {value, table, h.lo, h.hi});
  cpu.regs.gpr[3] = h.result;
}

// A plain weighted pick: a draw below the total, one halving here, the rest in bisectValue, and
// the index turned into a kind. The table must hold at least one kind with a non-zero total. Kind
// 34 gets no special treatment, unlike in it_8026C75C.
void it_8026C65C(Cpu& cpu) {
  constexpr u32 self = at::it_8026C65C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 table = cpu.regs.gpr[3];
  const u32 r = call_from<self, at::TUL_Randi>(cpu, {rt::read16(cpu, table + wt::total)});
  Halving h = halve(cpu, r, table, 0, rt::read8(cpu, table + wt::count));
  if (!h.done) h.result = call_from<self, at::bisectValue>(cpu, {r, table, h.lo, h.hi});
  cpu.regs.gpr[3] = rt::read8(cpu, word(cpu, table + wt::kinds) + h.result);
}

// Kind 34 must not be spawned now: class 9 at its limit, or switched off.
template <u32 Self>
bool leave_out_kind34(Cpu& cpu) {
  // The comparison is signed, and at the limit the switch query and its guest calls are skipped
  // altogether.
  if (i32(word(cpu, kClass9Count)) >= i32(word(cpu, kClass9Limit))) return true;
  return call_from<Self, at::it_8026D324>(cpu, {34}) == 0;
}

void it_8026C704(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] = leave_out_kind34<at::it_8026C704>(cpu) ? 1 : 0;
}

// it_8026C75C's blocks: r28 the table, r29 whether kind 34 was taken off
// its end, r30 the total it had then, r31 whether kind 34 is left out.
namespace pick_blocks {
constexpr u32 kEntry = 0x8026C75C;  // prologue, the class limit
constexpr u32 kSwitchCall = 0x8026C798;
constexpr u32 kSwitchTest = 0x8026C7A0;
constexpr u32 kSwitchedOn = 0x8026C7A8;
constexpr u32 kTotalTest = 0x8026C7AC;
constexpr u32 kEmpty = 0x8026C7BC;
constexpr u32 kLeaveOutTest = 0x8026C7C4;
constexpr u32 kLastKindTest = 0x8026C7CC;
constexpr u32 kCountTest = 0x8026C7E4;
constexpr u32 kOnlyKind34 = 0x8026C7F0;
constexpr u32 kShrink = 0x8026C7F8;
constexpr u32 kDraw = 0x8026C81C;
constexpr u32 kBisect = 0x8026C824;
constexpr u32 kKind = 0x8026C834;
constexpr u32 kShrunkTest = 0x8026C848;
constexpr u32 kRestore = 0x8026C850;
constexpr u32 kDrewKind34 = 0x8026C868;
constexpr u32 kExit = 0x8026C86C;
constexpr u32 kFrame = 48;
}  // namespace pick_blocks

// Picks a kind from the table in r3, or returns -1 when nothing may be spawned. If kind 34 must be
// left out, it is cut off the end of the table for the length of the draw and put back afterwards,
// so the table is the same before and after. The variable pc names the block to run next.
void it_8026C75C(Cpu& cpu) {
  namespace b = pick_blocks;
  constexpr u32 self = at::it_8026C75C;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_saved_frame(cpu, b::kFrame, 28, 32);
        r.gpr[28] = r.gpr[3];
        r.gpr[3] = at::Item_804A0C64;
        r.gpr[4] = word(cpu, kClass9Count);
        r.gpr[0] = word(cpu, kClass9Limit);
        // Leaving kind 34 out is the starting assumption; only the switched-on block clears r31,
        // so both the class limit and a switched-off kind keep it at 1.
        r.gpr[31] = 1;
        // The compare call merely records the condition register for the guest state. The branch
        // is decided by the C++ test on the next line, so the two must be changed together.
        ppc::cmpw(r, 0, r.gpr[4], r.gpr[0]);
        pc = i32(r.gpr[4]) >= i32(r.gpr[0]) ? b::kTotalTest : b::kSwitchCall;
        break;
      case b::kSwitchCall:
        r.gpr[3] = 34;
        call_guest_at_bl<self, at::it_8026D324>(cpu);
        pc = b::kSwitchTest;
        break;
      case b::kSwitchTest:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? b::kTotalTest : b::kSwitchedOn;
        break;
      case b::kSwitchedOn:
        r.gpr[31] = 0;
        pc = b::kTotalTest;
        break;
      case b::kTotalTest:
        // An empty table has a total of 0 and must be turned away before the draw.
        r.gpr[0] = rt::read16(cpu, r.gpr[28] + wt::total);
        r.gpr[29] = 0;
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? b::kLeaveOutTest : b::kEmpty;
        break;
      case b::kEmpty:
      case b::kOnlyKind34:
      case b::kDrewKind34:
        r.gpr[3] = 0xFFFFFFFF;
        pc = b::kExit;
        break;
      case b::kLeaveOutTest:
        ppc::cmpw(r, 0, r.gpr[31], 0);
        pc = r.gpr[31] == 0 ? b::kDraw : b::kLastKindTest;
        break;
      case b::kLastKindTest:
        // The builder adds kinds in rising order and 34 is the highest it takes, so looking at the
        // last entry is enough to know whether kind 34 is in the table.
        r.gpr[3] = rt::read8(cpu, r.gpr[28] + wt::count);
        r.gpr[4] = word(cpu, r.gpr[28] + wt::kinds) + r.gpr[3];
        r.gpr[0] = rt::read8(cpu, r.gpr[4] - 1);
        ppc::cmplw(r, 0, r.gpr[0], 34);
        pc = r.gpr[0] != 34 ? b::kDraw : b::kCountTest;
        break;
      case b::kCountTest:
        // If kind 34 is the sole entry, nothing would be left to draw from, so the pick fails
        // before the table is touched.
        r.gpr[5] = r.gpr[3] - 1;
        ppc::cmpw(r, 0, r.gpr[5], 0);
        pc = i32(r.gpr[5]) > 0 ? b::kShrink : b::kOnlyKind34;
        break;
      case b::kShrink:
        // The last entry's cumulative value is the total without that entry. With entries 0, 10,
        // 30, a total of 35 and kind 34 last, the total becomes 30 and the count 2, so draws run
        // below 30. The old total waits in r30 for the restore.
        r.gpr[30] = rt::read16(cpu, r.gpr[28] + wt::total);
        r.gpr[4] = word(cpu, r.gpr[28] + wt::cumulative);
        r.gpr[0] = r.gpr[5] << 1;
        r.gpr[0] = rt::read16(cpu, r.gpr[4] + r.gpr[0]);
        rt::write16(cpu, r.gpr[28] + wt::total, u16(r.gpr[0]));
        rt::write8(cpu, r.gpr[28] + wt::count, u8(r.gpr[5]));
        r.gpr[29] = 1;
        pc = b::kDraw;
        break;
      case b::kDraw:
        r.gpr[3] = rt::read16(cpu, r.gpr[28] + wt::total);
        call_guest_at_bl<self, at::TUL_Randi>(cpu);
        pc = b::kBisect;
        break;
      case b::kBisect:
        r.gpr[4] = r.gpr[28];
        r.gpr[5] = 0;
        r.gpr[6] = rt::read8(cpu, r.gpr[28] + wt::count);
        call_guest_at_bl<self, at::bisectValue>(cpu);
        pc = b::kKind;
        break;
      case b::kKind:
        r.gpr[4] = word(cpu, r.gpr[28] + wt::kinds);
        r.gpr[3] = rt::read8(cpu, r.gpr[4] + r.gpr[3]);
        ppc::cmpw(r, 0, r.gpr[31], 0);
        pc = r.gpr[31] == 0 ? b::kExit : b::kShrunkTest;
        break;
      // Only a table that was really shortened may be restored; otherwise r30 holds no total and
      // the count would grow by one.
      case b::kShrunkTest:
        ppc::cmpw(r, 0, r.gpr[29], 0);
        pc = r.gpr[29] == 0 ? b::kExit : b::kRestore;
        break;
      case b::kRestore:
        // Both fields must be put back before the exit, or kind 34 would be lost to later picks as
        // well.
        rt::write16(cpu, r.gpr[28] + wt::total, u16(r.gpr[30]));
        r.gpr[4] = rt::read8(cpu, r.gpr[28] + wt::count) + 1;
        rt::write8(cpu, r.gpr[28] + wt::count, u8(r.gpr[4]));
        ppc::cmplw(r, 0, r.gpr[3], 34);
        pc = r.gpr[3] != 34 ? b::kExit : b::kDrewKind34;
        break;
      case b::kExit:
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("it_8026C75C", pc);
    }
  }
}

// ---- Builders ----

void it_8026CA4C(Cpu& cpu) {
  // Adds up the weights of the switched-on kinds from r7 to 34 and stores just the total. Bit 0 of
  // the mask belongs to the first kind, so the caller shifts the mask beforehand, while the
  // weights are indexed by the full kind number. A kind of weight 0 changes nothing, as 30 + 0.99
  // is cut back to 30, and so the total fits the lists, which skip such kinds.
  constexpr u32 self = at::it_8026CA4C;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 table = cpu.regs.gpr[3];
  const u32 weights = cpu.regs.gpr[4];
  Mask m{cpu.regs.gpr[5], cpu.regs.gpr[6]};
  const f64 scale = cpu.regs.fpr[1].ps0;
  i32 acc = 0;
  for (i32 i = i32(cpu.regs.gpr[7]); i < i32(kSpawnKinds); ++i) {
    if (m.lo & 1) acc = accumulate(acc, scale, i32(word(cpu, weights + 4 * u32(i))));
    m = shifted<self>(cpu, m, 1);
  }
  rt::write16(cpu, table + wt::total, u16(acc));
}

// The counting and filling passes over kinds first..34 into `table`.
template <u32 Self>
void build_lists(Cpu& cpu, u32 table, u32 first) {
  // The arguments are taken from the registers before the first guest call overwrites them. The
  // mask must already be shifted so that bit 0 stands for the kind in first. The table's total is
  // not written here; it comes from it_8026CA4C.
  const u32 weights = cpu.regs.gpr[3];
  const Mask mask{cpu.regs.gpr[5], cpu.regs.gpr[6]};
  const f64 scale = cpu.regs.fpr[1].ps0;
  u32 n = 0;
  Mask m = mask;
  for (u32 i = first; i < kSpawnKinds; ++i) {
    // This test has to match the one in the filling pass, since the count found here sizes both
    // lists.
    if ((m.lo & 1) && word(cpu, weights + 4 * i) != 0) ++n;
    m = shifted<Self, 0>(cpu, m, 1);
  }
  rt::write8(cpu, table + wt::count, u8(n));
  // Both lists get four bytes per entry, although a kind takes one byte and a cumulative weight
  // two.
  set_word(cpu, table + wt::kinds, call_from<Self, at::TUL_MemAlloc, 0>(cpu, {n * 4}));
  set_word(cpu, table + wt::cumulative, call_from<Self, at::TUL_MemAlloc, 1>(cpu, {n * 4}));
  i32 acc = 0;
  u32 j = 0;
  // The counting pass has shifted its copy away, so the filling pass starts again from the mask as
  // passed in.
  m = mask;
  for (u32 i = first; i < kSpawnKinds; ++i) {
    const i32 w = i32(word(cpu, weights + 4 * i));
    if ((m.lo & 1) && w != 0) {
      rt::write8(cpu, word(cpu, table + wt::kinds) + j, u8(i));
      // Stored before the kind's own weight is added, which makes the entry the lower bound of its
      // share of the draw.
      rt::write16(cpu, word(cpu, table + wt::cumulative) + 2 * j, u16(acc));
      acc = accumulate(acc, scale, w);
      ++j;
    }
    m = shifted<Self, 1>(cpu, m, 1);
  }
}

void it_8026CB9C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 120);
  build_lists<at::it_8026CB9C>(cpu, kSpawnTable, 0);
}

void it_8026CD50(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 120);
  // The list starts at kind 6, so the mask in r5 and r6 must have been shifted right by six
  // already, as it_8026D018 does.
  build_lists<at::it_8026CD50>(cpu, kDropTable, kFirstDropKind);
}

// Fills the chest table from four weights in the common data, for kinds 43 to 46. Weights of 5, 5,
// 10 and 20 give the cumulative entries 0, 5, 10, 20 and a total of 40. If they add up to 0, the
// function returns and leaves the table as it was.
void it_8026CF04(Cpu& cpu) {
  constexpr u32 self = at::it_8026CF04;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 d = common_data(cpu);
  const u32 sum = word(cpu, d + 0x128) + word(cpu, d + 0x12C) + word(cpu, d + 0x130) + word(cpu, d + 0x134);
  if (sum == 0) return;
  rt::write16(cpu, kChestTable + wt::total, u16(sum));
  // The count must be stored before the allocations, because they read it back to work out their
  // size of 16 bytes.
  rt::write8(cpu, kChestTable + wt::count, 4);
  set_word(cpu, kChestTable + wt::kinds, call_from<self, at::TUL_MemAlloc, 0>(cpu, {rt::read8(cpu, kChestTable) * 4u}));
  set_word(cpu, kChestTable + wt::cumulative,
           call_from<self, at::TUL_MemAlloc, 1>(cpu, {rt::read8(cpu, kChestTable) * 4u}));
  d = common_data(cpu);
  u32 acc = 0;
  for (u32 i = 0; i < 4; ++i) {
    rt::write8(cpu, word(cpu, kChestTable + wt::kinds) + i, u8(43 + i));
    rt::write16(cpu, word(cpu, kChestTable + wt::cumulative) + 2 * i, u16(acc));
    acc = (acc + word(cpu, d + 0x128 + 4 * i)) & 0xFFFF;
  }
}

// ---- The spawner ----

// The next interval: a draw between the frequency's minimum and maximum,
// scaled by the stage. FreqK: the site of the frequency call in Self.
template <u32 Self, u32 FreqK>
void arm_timer(Cpu& cpu) {
  // Each frequency has a pair of words, minimum and maximum, from 0xFC in the common data, so
  // frequency 2 reads 0x10C and 0x110. A frequency of -1 has no pair and must be ruled out by the
  // caller, as it_8026D018 does.
  const u32 common = common_data(cpu);
  const u32 f = call_from<Self, at::gm_8016AE80, FreqK>(cpu);
  const u32 p = common + 0xFC + 8 * f;
  call_from<Self, at::TUL_Randf>(cpu);
  const f64 r = cpu.regs.fpr[1].ps0;
  const u32 min = word(cpu, p);
  const u32 span = word(cpu, p + 4) - min;  // wraps as the guest's subtraction does
  const auto truncate = [](f64 x) { return i32(u32(ppc::bits_of(ppc::fctiwz(x)))); };
  // The value is cut to a whole number here and again after scaling: a minimum of 600, a maximum
  // of 1200 and a draw of 0.5 give 900, and a stage factor of 1.5 makes that 1350.
  const i32 first = truncate(ppc::fmadds(to_single_of(i32(span)), r, to_single_of(i32(min))));
  set_word(cpu, kSpawnTimer, u32(first));
  const u32 stage = call_from<Self, at::Stage_80225194>(cpu);
  call_from<Self, at::Ground_801C2AE8>(cpu, {stage});
  const f64 k = cpu.regs.fpr[1].ps0;
  set_word(cpu, kSpawnTimer, u32(truncate(ppc::fmuls(to_single_of(i32(word(cpu, kSpawnTimer))), k))));
}

// it_8026CB3C's blocks.
namespace spawn_point_blocks {
constexpr u32 kEntry = 0x8026CB3C;  // prologue, the stage's random point
constexpr u32 kPointTest = 0x8026CB54;
constexpr u32 kNoPoint = 0x8026CB5C;
constexpr u32 kCollisionTest = 0x8026CB64;
constexpr u32 kContactTest = 0x8026CB74;
constexpr u32 kTouches = 0x8026CB7C;
constexpr u32 kFree = 0x8026CB84;
constexpr u32 kExit = 0x8026CB88;
constexpr u32 kFrame = 24;
constexpr u32 kZero = 0x804DC6A0;
}  // namespace spawn_point_blocks

// Takes the address of a three-float position in r3, has the stage fill it, and returns 1 if the
// point can be used. No point from the stage and a contact found by the collision test both give
// 0. The position may have been written even then, so callers must go by the result.
void it_8026CB3C(Cpu& cpu) {
  namespace b = spawn_point_blocks;
  constexpr u32 self = at::it_8026CB3C;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_saved_frame(cpu, b::kFrame, 31, 20);
        r.gpr[31] = r.gpr[3];
        call_guest_at_bl<self, at::Stage_80224FDC>(cpu);
        pc = b::kPointTest;
        break;
      case b::kPointTest:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] != 0 ? b::kCollisionTest : b::kNoPoint;
        break;
      case b::kNoPoint:
      case b::kTouches:
        r.gpr[3] = 0;
        pc = b::kExit;
        break;
      case b::kCollisionTest: {
        // The third coordinate is overwritten with a constant before the collision test, so the
        // tested point is the one the caller gets.
        const f64 zero = sda2_f32(cpu, b::kZero);
        r.fpr[0] = {zero, zero};
        store_f32(cpu, r.gpr[31] + 8, r.fpr[0].ps0);
        r.gpr[3] = r.gpr[31];
        call_guest_at_bl<self, at::mpColl_8004D024>(cpu);
        pc = b::kContactTest;
        break;
      }
      case b::kContactTest:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? b::kFree : b::kTouches;
        break;
      case b::kFree:
        r.gpr[3] = 1;
        pc = b::kExit;
        break;
      case b::kExit:
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("it_8026CB3C", pc);
    }
  }
}

// fn_8026C88C's blocks: r31 the spawner's globals, r30 the spawn
// descriptor in the frame, r29 the new item, then the interval entry.
namespace spawner_blocks {
constexpr u32 kEntry = 0x8026C88C;  // prologue, the debug switch
constexpr u32 kEnabledTest = 0x8026C8B0;
constexpr u32 kCountDown = 0x8026C8B8;
constexpr u32 kPick = 0x8026C8D0;
constexpr u32 kKindTest = 0x8026C8D8;
constexpr u32 kPoint = 0x8026C8E8;
constexpr u32 kPointTest = 0x8026C8F4;
constexpr u32 kFacing = 0x8026C8FC;
constexpr u32 kDescTail = 0x8026C91C;
constexpr u32 kCreate = 0x8026C95C;
constexpr u32 kCreatedTest = 0x8026C960;
constexpr u32 kEffectArgs = 0x8026C968;
constexpr u32 kEffectPoint = 0x8026C970;
constexpr u32 kEffect = 0x8026C978;
constexpr u32 kAppear = 0x8026C98C;
constexpr u32 kRearm = 0x8026C990;
constexpr u32 kDraw = 0x8026C994;
constexpr u32 kInterval = 0x8026C9A8;
constexpr u32 kStageFactor = 0x8026C9FC;
constexpr u32 kScaled = 0x8026CA00;
constexpr u32 kExit = 0x8026CA30;
constexpr u32 kFrame = 152;
constexpr u32 kDesc = 12;
constexpr u32 kZero = 0x804DC6A0;
constexpr u32 kBias = 0x804DC698;
constexpr u32 kHigh = 0x43300000;
}  // namespace spawner_blocks

// The per-frame step that it_8026D018 installs. While spawning is enabled it counts the timer
// down, and at zero picks a kind, finds a point, creates the item and plays the effect. A failure
// at any of those steps goes straight to the rearming blocks, so a missed spawn waits a full new
// interval instead of being tried again in the next frame.
void fn_8026C88C(Cpu& cpu) {
  namespace b = spawner_blocks;
  constexpr u32 self = at::fn_8026C88C;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_frame_saving_each(cpu, b::kFrame, 29);
        r.gpr[31] = at::it_804A0E30;
        call_guest_at_bl<self, at::db_AreItemSpawnsEnabled>(cpu);
        pc = b::kEnabledTest;
        break;
      case b::kEnabledTest:
        // With spawning switched off the step ends before the countdown, so the timer stands still
        // and goes on from the same value later.
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? b::kExit : b::kCountDown;
        break;
      case b::kCountDown:
        r.gpr[3] = word(cpu, kSpawnTimer);
        r.gpr[0] = r.gpr[3] - 1;
        set_word(cpu, kSpawnTimer, r.gpr[0]);
        r.gpr[0] = word(cpu, kSpawnTimer);
        ppc::cmpw(r, 0, r.gpr[0], 0);
        // The test is for exactly zero, not for zero or less. A timer of 3 goes to 2, then 1, then
        // 0, and the spawn happens in the third step.
        pc = r.gpr[0] != 0 ? b::kExit : b::kPick;
        break;
      case b::kPick:
        r.gpr[3] = kSpawnTable;
        call_guest_at_bl<self, at::it_8026C75C>(cpu);
        pc = b::kKindTest;
        break;
      case b::kKindTest:
        // The pick goes straight into the descriptor's kind field, and -1, the sign that nothing
        // was picked, is tested from there.
        set_word(cpu, r.gpr[1] + b::kDesc + desc::kind, r.gpr[3]);
        r.gpr[0] = word(cpu, r.gpr[1] + b::kDesc + desc::kind);
        ppc::cmpw(r, 0, r.gpr[0], -1);
        pc = r.gpr[0] == 0xFFFFFFFF ? b::kRearm : b::kPoint;
        break;
      case b::kPoint:
        r.gpr[30] = r.gpr[1] + b::kDesc;
        r.gpr[3] = r.gpr[30] + desc::pos;
        call_guest_at_bl<self, at::it_8026CB3C>(cpu);
        pc = b::kPointTest;
        break;
      case b::kPointTest:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? b::kRearm : b::kFacing;
        break;
      case b::kFacing:
        r.gpr[3] = word(cpu, r.gpr[30] + desc::pos);
        r.gpr[0] = word(cpu, r.gpr[30] + desc::pos + 4);
        // The position is copied into the second vector before the next call, which receives the
        // address of the first one.
        set_word(cpu, r.gpr[30] + desc::x14, r.gpr[3]);
        set_word(cpu, r.gpr[30] + desc::x14 + 4, r.gpr[0]);
        r.gpr[0] = word(cpu, r.gpr[30] + desc::pos + 8);
        set_word(cpu, r.gpr[30] + desc::x14 + 8, r.gpr[0]);
        r.gpr[3] = r.gpr[30] + desc::pos;
        call_guest_at_bl<self, at::it_8026B684>(cpu);
        pc = b::kDescTail;
        break;
      case b::kDescTail:
        set_fpr(r, 0, sda2_f32(cpu, b::kZero));
        // The value in f1 is what it_8026B684 has just returned, so no guest call may come between
        // that call and this line.
        fill_spawn_desc_tail(cpu, r.gpr[30], r.fpr[1].ps0, r.fpr[0].ps0);
        r.gpr[0] = 0;
        r.gpr[3] = r.gpr[30];
        pc = b::kCreate;
        break;
      case b::kCreate:
        call_guest_at_bl<self, at::Item_80268B18>(cpu);
        pc = b::kCreatedTest;
        break;
      case b::kCreatedTest:
        r.gpr[29] = r.gpr[3];
        ppc::record(r, r.gpr[29]);
        // If no item was created, the effect and the call after it are skipped, since they belong
        // to a new item.
        pc = r.gpr[29] == 0 ? b::kRearm : b::kEffectArgs;
        break;
      case b::kEffectArgs:
        r.gpr[3] = kAppearEffect;
        r.gpr[4] = r.gpr[29];
        pc = b::kEffectPoint;
        break;
      case b::kEffectPoint:
        r.gpr[5] = r.gpr[30] + desc::pos;
        pc = b::kEffect;
        break;
      case b::kEffect:
        // As with any variadic call under the PowerPC convention, the caller states that no
        // floating-point arguments are passed.
        clear_float_args_flag(cpu);
        call_guest_at_bl<self, at::efSync_Spawn>(cpu);
        pc = b::kAppear;
        break;
      case b::kAppear:
        call_guest_at_bl<self, at::it_80274ED8>(cpu);
        pc = b::kRearm;
        break;
      case b::kRearm:
        call_guest_at_bl<self, at::gm_8016AE80>(cpu);
        pc = b::kDraw;
        break;
      case b::kDraw:
        // The same pair of interval words as in arm_timer. Its address is kept in r29, which
        // survives the draw; the item held there before is no longer needed.
        r.gpr[4] = common_data(cpu);
        r.gpr[0] = r.gpr[3] << 3;
        r.gpr[4] += r.gpr[0];
        r.gpr[29] = r.gpr[4] + 0xFC;
        call_guest_at_bl<self, at::TUL_Randf>(cpu);
        pc = b::kInterval;
        break;
      case b::kInterval:
        r.gpr[3] = word(cpu, r.gpr[29]);
        r.gpr[0] = word(cpu, r.gpr[29] + 4);
        r.gpr[0] -= r.gpr[3];
        // PowerPC code turns an integer into a double by building one in memory: with the high
        // word 0x43300000 and the low word x ^ 0x80000000 its value is 2^52 + 2^31 + x. For 600
        // the low word is 0x80000258. Subtracting the constant at kBias then takes the offset off
        // again.
        r.gpr[3] ^= 0x80000000u;
        r.gpr[0] ^= 0x80000000u;
        r.gpr[4] = b::kHigh;
        rt::write32(cpu, r.gpr[1] + 120, r.gpr[4]);
        rt::write32(cpu, r.gpr[1] + 124, r.gpr[3]);
        rt::write32(cpu, r.gpr[1] + 128, r.gpr[4]);
        rt::write32(cpu, r.gpr[1] + 132, r.gpr[0]);
        r.fpr[3].ps0 = sda2_f64(cpu, b::kBias);
        r.fpr[2].ps0 = f64_at(cpu, r.gpr[1] + 120);
        r.fpr[0].ps0 = f64_at(cpu, r.gpr[1] + 128);
        set_fpr(r, 2, ppc::fsubs(r.fpr[2].ps0, r.fpr[3].ps0));
        set_fpr(r, 0, ppc::fsubs(r.fpr[0].ps0, r.fpr[3].ps0));
        // f0 holds the span, f1 the random draw and f2 the minimum, so this is span * draw +
        // minimum, rounded once.
        set_fpr(r, 0, ppc::fmadds(r.fpr[0].ps0, r.fpr[1].ps0, r.fpr[2].ps0));
        r.fpr[0].ps0 = ppc::fctiwz(r.fpr[0].ps0);
        // The conversion leaves the integer in the low half of the register, so the double is
        // stored at 112 and its low word read from 116.
        store_f64(cpu, r.gpr[1] + 112, r.fpr[0].ps0);
        r.gpr[30] = rt::read32(cpu, r.gpr[1] + 116);
        // r30 keeps the unscaled interval across the two stage calls, and the last block scales
        // that register's value without reading the timer again.
        set_word(cpu, kSpawnTimer, r.gpr[30]);
        call_guest_at_bl<self, at::Stage_80225194>(cpu);
        pc = b::kStageFactor;
        break;
      case b::kStageFactor:
        call_guest_at_bl<self, at::Ground_801C2AE8>(cpu);
        pc = b::kScaled;
        break;
      case b::kScaled:
        // The timer converted as just stored, from r30.
        r.gpr[3] = b::kHigh;
        r.gpr[0] = r.gpr[30] ^ 0x80000000u;
        rt::write32(cpu, r.gpr[1] + 104, r.gpr[3]);
        rt::write32(cpu, r.gpr[1] + 108, r.gpr[0]);
        r.fpr[2].ps0 = sda2_f64(cpu, b::kBias);
        r.fpr[0].ps0 = f64_at(cpu, r.gpr[1] + 104);
        set_fpr(r, 0, ppc::fsubs(r.fpr[0].ps0, r.fpr[2].ps0));
        set_fpr(r, 0, ppc::fmuls(r.fpr[0].ps0, r.fpr[1].ps0));
        r.fpr[0].ps0 = ppc::fctiwz(r.fpr[0].ps0);
        store_f64(cpu, r.gpr[1] + 96, r.fpr[0].ps0);
        r.gpr[0] = rt::read32(cpu, r.gpr[1] + 100);
        set_word(cpu, kSpawnTimer, r.gpr[0]);
        pc = b::kExit;
        break;
      case b::kExit:
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("fn_8026C88C", pc);
    }
  }
}

// The set-up for a match. The order matters: switches are stored first because later steps read
// them back, each total is worked out before its lists, and the per-frame object and its timer
// come last, when the tables are ready. An early return leaves the match without the per-frame
// step.
void it_8026D018(Cpu& cpu) {
  constexpr u32 self = at::it_8026D018;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  if (call_from<self, at::gm_8016B238>(cpu) != 0) return;
  // A frequency of -1 means no random items; it has to be caught here, before arm_timer would use
  // it as an index.
  if (call_from<self, at::gm_8016AE80, 0>(cpu) == 0xFFFFFFFF) return;
  call_from<self, at::gm_8016AEA4>(cpu);
  set_word(cpu, kItemSwitches, cpu.regs.gpr[3]);
  set_word(cpu, kItemSwitches + 4, cpu.regs.gpr[4]);
  const Mask m{word(cpu, kItemSwitches), word(cpu, kItemSwitches + 4)};
  const u32 w = call_from<self, at::Ground_801C2AD8, 0>(cpu);
  const u32 f = call_from<self, at::gm_8016AE80, 1>(cpu);
  call_from<self, at::gm_8016AE94, 0>(cpu);
  const f64 s = cpu.regs.fpr[1].ps0;
  if (!m.any() || w == 0 || f == 0xFFFFFFFF) return;
  // The last parameter carries a number in its type, so each use of the lambda passes its own
  // call-site number to call_from as a compile-time constant.
  const auto total = [&](u32 table, u32 weights, Mask mask, u32 first, f64 scale, auto site) {
    set_args(cpu, {table, weights, mask.hi, mask.lo, first});
    set_fpr(cpu.regs, 1, scale);
    call_from<self, at::it_8026CA4C, decltype(site)::value>(cpu);
  };
  // The list builders do not read r4.
  const auto lists_args = [&](u32 weights, Mask mask, f64 scale) {
    cpu.regs.gpr[3] = weights;
    cpu.regs.gpr[5] = mask.hi;
    cpu.regs.gpr[6] = mask.lo;
    set_fpr(cpu.regs, 1, scale);
  };
  total(kSpawnTable, w, m, 0, s, std::integral_constant<u32, 0>{});
  // With a total of 0 no kind can be drawn, so the lists, the other tables and the spawner object
  // are all left out.
  if (rt::read16(cpu, kSpawnTable + wt::total) == 0) return;
  lists_args(w, m, s);
  call_from<self, at::it_8026CB9C>(cpu);
  const Mask m2{word(cpu, kItemSwitches), word(cpu, kItemSwitches + 4)};
  const u32 w2 = call_from<self, at::Ground_801C2AD8, 1>(cpu);
  call_from<self, at::gm_8016AE94, 1>(cpu);
  const f64 s2 = cpu.regs.fpr[1].ps0;
  if (m2.any() && w2 != 0) {
    // After the shift bit 0 stands for kind 6, the first kind of the drop table, which is what
    // both builders expect.
    const Mask m6 = shifted<self>(cpu, m2, 6);
    total(kDropTable, w2, m6, kFirstDropKind, s2, std::integral_constant<u32, 1>{});
    // An empty drop table only skips its lists; the chest table and the spawner are still set up.
    if (rt::read16(cpu, kDropTable + wt::total) != 0) {
      lists_args(w2, m6, s2);
      call_from<self, at::it_8026CD50>(cpu);
    }
  }
  call_from<self, at::it_8026CF04>(cpu);
  const u32 g = call_from<self, at::GObj_Create>(cpu, {5, 7, 0});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {g, at::fn_8026C88C, 0});
  // The set-up's frequency call for the timer is its third.
  arm_timer<self, 2>(cpu);
}

// ---- Switch queries and direct spawn ----

// The switch query's steps; Self makes the calls, K numbers the copy.
template <u32 Self, u32 K>
u32 switched_on(Cpu& cpu, u32 kind) {
  const Mask m{word(cpu, kItemSwitches), word(cpu, kItemSwitches + 4)};
  const u32 w = call_from<Self, at::Ground_801C2AD8, K>(cpu);
  const u32 f = call_from<Self, at::gm_8016AE80, K>(cpu);
  // The bit counts only if random items are possible at all, so a missing weight list or a
  // frequency of -1 makes each kind count as switched off.
  if (!m.any() || w == 0 || f == 0xFFFFFFFF) return 0;
  // Shifting by the kind brings its bit to the bottom: for kind 34 that is bit 2 of the high word.
  return shifted<Self, K>(cpu, m, kind).lo & 1;
}

void it_8026D324(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  cpu.regs.gpr[3] = switched_on<at::it_8026D324, rt::kSoleSite>(cpu, cpu.regs.gpr[3]);
}

void it_8026D3CC(Cpu& cpu) {
  constexpr u32 self = at::it_8026D3CC;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // All three queries run before the results are combined, so their guest calls are made even when
  // the first already says yes.
  const u32 a = switched_on<self, 0>(cpu, 8);
  const u32 b = switched_on<self, 1>(cpu, 9);
  const u32 c = switched_on<self, 2>(cpu, 18);
  cpu.regs.gpr[3] = a | b | c;
}

void it_8026C47C(Cpu& cpu) {
  constexpr u32 self = at::it_8026C47C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 set = cpu.regs.gpr[3];
  // The words are cleared first because the loop below only sets bits.
  for (u32 i = 0; i < 8; ++i) set_word(cpu, set + 4 * i, 0);
  for (u32 i = 0; i < kKindCount; ++i) {
    if (call_from<self, at::it_80272828>(cpu, {i}) == 0) continue;
    // Kind 37, for example, goes to word 1 as bit 5.
    const u32 at_word = set + 4 * (i / 32);
    set_word(cpu, at_word, word(cpu, at_word) | (1u << (i % 32)));
  }
}

// Spawns one item of the kind in r4 at the point in r3. It returns 0 when the extra counter has
// reached its limit and 1 otherwise; the 1 does not depend on what the creation call gives back.
void it_8026D258(Cpu& cpu) {
  constexpr u32 self = at::it_8026D258;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 point = cpu.regs.gpr[3];
  const u32 kind = cpu.regs.gpr[4];
  if (i32(word(cpu, kExtraCount)) >= i32(word(cpu, kExtraLimit))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 d = cpu.regs.gpr[1] + 16;
  set_word(cpu, d + desc::kind, kind);
  // The point is copied into the descriptor in this frame, so clearing the third coordinate leaves
  // the caller's vector alone. It is cleared before the second copy, so both vectors in the
  // descriptor agree.
  copy_words(cpu, d + desc::pos, point, 12);
  store_f32(cpu, d + desc::pos + 8, 0.0);
  copy_words(cpu, d + desc::x14, d + desc::pos, 12);
  call_from<self, at::it_8026B684>(cpu, {d + desc::pos});
  fill_spawn_desc_tail(cpu, d, cpu.regs.fpr[1].ps0, 0.0);
  call_from<self, at::Item_80268B9C>(cpu, {d});
  cpu.regs.gpr[3] = 1;
}

// Sorted by guest address, as the assertion below demands. The return kind must be r3 for each
// function whose callers read a result, such as the picks and the switch queries.
constexpr game::Port kPorts[] = {
    {at::it_8026C47C, it_8026C47C, rk::none},  {at::bisectValue, bisectValue, rk::r3},
    {at::it_8026C65C, it_8026C65C, rk::r3},    {at::it_8026C704, it_8026C704, rk::r3},
    {at::it_8026C75C, it_8026C75C, rk::r3},    {at::fn_8026C88C, fn_8026C88C, rk::none},
    {at::it_8026CA4C, it_8026CA4C, rk::none},  {at::it_8026CB3C, it_8026CB3C, rk::r3},
    {at::it_8026CB9C, it_8026CB9C, rk::none},  {at::it_8026CD50, it_8026CD50, rk::none},
    {at::it_8026CF04, it_8026CF04, rk::none},  {at::it_8026D018, it_8026D018, rk::none},
    {at::it_8026D258, it_8026D258, rk::r3},    {at::it_8026D324, it_8026D324, rk::r3},
    {at::it_8026D3CC, it_8026D3CC, rk::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_itspawn
