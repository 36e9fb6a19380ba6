// Item drops: a random kind from the drop table, the creation of a dropped
// item with its random launch, the drops of a breaking container, the
// chance drops of the kinds 43..46 and of a counted item.
#include "base/fatal.h"
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_itdrop {
namespace {

namespace at {
constexpr u32 it_8026F3AC = 0x8026F3AC;
constexpr u32 it_8026F3D4 = 0x8026F3D4;
constexpr u32 it_8026F53C = 0x8026F53C;
constexpr u32 it_8026F5C8 = 0x8026F5C8;
constexpr u32 it_8026F6BC = 0x8026F6BC;
constexpr u32 it_8026F7C8 = 0x8026F7C8;
constexpr u32 it_8026F8B4 = 0x8026F8B4;

constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_800874CC = 0x800874CC;
constexpr u32 gm_8016B0B4 = 0x8016B0B4;
constexpr u32 gm_8016B238 = 0x8016B238;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 it_8026B684 = 0x8026B684;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_8026C65C = 0x8026C65C;
constexpr u32 it_8026C704 = 0x8026C704;
constexpr u32 it_8026C75C = 0x8026C75C;
constexpr u32 it_80274658 = 0x80274658;
constexpr u32 it_80274ED8 = 0x80274ED8;
constexpr u32 it_802E5F00 = 0x802E5F00;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;

constexpr u32 Item_804A0C64 = 0x804A0C64;
constexpr u32 it_804A0E50 = 0x804A0E50;
constexpr u32 it_804A0E60 = 0x804A0E60;
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

namespace it = item;
namespace desc = item_spawn_desc;
namespace rk = rt::return_kind;

namespace data {
constexpr u32 kZero = 0x804DC6B8;
constexpr u32 kTwo = 0x804DC6BC;
constexpr u32 kHalf = 0x804DC6C0;
}  // namespace data

// it_8026F6BC compares these two words and creates nothing once the count has reached the limit.
constexpr u32 kClass6Count = at::Item_804A0C64 + 0x2C;
constexpr u32 kClass6Limit = at::Item_804A0C64 + 0x30;
// The list in it_8026F3D4's frame starts at 48, and 20 words of 4 bytes end at 128, just where its
// count word lies. A 21st kind would overwrite the count.
constexpr u32 kListSlots = 20;

// it_804D6D28 holds the address of the common data, not the data itself. The pointer is read again
// at each use.
u32 common_data(Cpu& cpu) { return word(cpu, sda_address(cpu, at::it_804D6D28)); }
f64 zero_init(Cpu& cpu) { return sda2_f32(cpu, data::kZero); }

// The random horizontal part of a launch from the draw r: common +0x54 *
// 2 * (r - 0.5).
f64 launch_x_of(Cpu& cpu, f64 r) {
  // The result is symmetric around 0. With +0x54 at 2.0, a draw of 0.75 gives 2.0 * (2 * 0.25) =
  // 1.0, a draw of 0.5 gives 0 and a draw of 0 gives -2.0. The single-precision operations round
  // after each step, so their order matters for exact results.
  return ppc::fmuls(f32_at(cpu, common_data(cpu) + 0x54),
                    ppc::fmuls(sda2_f32(cpu, data::kTwo), ppc::fsubs(r, sda2_f32(cpu, data::kHalf))));
}
// Advances the random sequence by one draw and takes the result from f1. K tells apart several
// call sites in one function.
template <u32 Self, u32 K = rt::kSoleSite>
f64 launch_x(Cpu& cpu) {
  call_from<Self, at::TUL_Randf, K>(cpu);
  return launch_x_of(cpu, cpu.regs.fpr[1].ps0);
}

// The launch velocity of the dropped item g into v.
template <u32 Self>
void launch_into(Cpu& cpu, u32 g, u32 v) {
  // Writes only to v, and the callers copy v into the item. Just x is random: y is the word at
  // +0x18 of the item's attributes, moved as raw bits, and z is 0. The item must therefore exist
  // before its launch can be made.
  store_f32(cpu, v, launch_x<Self>(cpu));
  set_word(cpu, v + 4, word(cpu, word(cpu, gobj_user_data(cpu, g) + it::attrs) + 0x18));
  store_f32(cpu, v + 8, zero_init(cpu));
}

void it_8026F3AC(Cpu& cpu) {
  constexpr u32 self = at::it_8026F3AC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::it_8026C75C>(cpu, {at::it_804A0E50});
}

// r5 is a keep flag. When it is 0, the caller's v is overwritten with a random launch, otherwise v
// is used as given. Either way the item's velocity becomes v, and the caller can read the launch
// back from v.
void it_8026F53C(Cpu& cpu) {
  constexpr u32 self = at::it_8026F53C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 g = cpu.regs.gpr[3];
  const u32 v = cpu.regs.gpr[4];
  const u32 item = gobj_user_data(cpu, g);
  if (cpu.regs.gpr[5] == 0) launch_into<self>(cpu, g, v);
  copy_words(cpu, item + it::vel, v, 12);
}

// Creates one item of kind r4 at the point r5 and returns its GObj, or 0 when the creation fails.
// r3 is the dropper and may be 0. The item starts with zero velocity, so a caller that wants a
// launch sets it afterwards.
void it_8026F5C8(Cpu& cpu) {
  constexpr u32 self = at::it_8026F5C8;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 dropper = cpu.regs.gpr[3];
  const u32 kind = cpu.regs.gpr[4];
  const u32 point = cpu.regs.gpr[5];
  const u32 d = cpu.regs.gpr[1] + 32;
  set_word(cpu, d + desc::kind, kind);
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, d + desc::vel + off, zero_init(cpu));
  rt::write16(cpu, d + desc::spawn_arg, 0);
  rt::write8(cpu, d + desc::x44, u8(rt::read8(cpu, d + desc::x44) | 0x80));
  copy_words(cpu, d + desc::pos, point, 12);
  // The z of the point is dropped, and this must come after the copy. The calls and copies below
  // that use the position then see z = 0.
  store_f32(cpu, d + desc::pos + 8, zero_init(cpu));
  set_word(cpu, d + desc::hit_group, 0);
  // This call reads the finished position and returns the facing in f1, so it cannot move above
  // the position writes.
  call_from<self, at::it_8026B684>(cpu, {d + desc::pos});
  store_f32(cpu, d + desc::facing, cpu.regs.fpr[1].ps0);
  // With a dropper, x14 is filled by it_8026BB88 and x04 names the dropper. Without one, x14
  // repeats the spawn position and x04 is 0. The owner is 0 in both cases.
  if (dropper != 0) {
    call_from<self, at::it_8026BB88>(cpu, {dropper, d + desc::x14});
    set_word(cpu, d + desc::owner, 0);
    set_word(cpu, d + desc::x04, dropper);
  } else {
    copy_words(cpu, d + desc::x14, d + desc::pos, 12);
    set_word(cpu, d + desc::owner, 0);
    set_word(cpu, d + desc::x04, word(cpu, d + desc::owner));
  }
  const u32 g = call_from<self, at::Item_80268B18>(cpu, {d});
  if (g != 0) {
    // The call takes a float in f1 beside r3, so its registers are loaded by hand.
    cpu.regs.gpr[3] = g;
    set_fpr(cpu.regs, 1, f32_at(cpu, common_data(cpu) + 0x70));
    call_from<self, at::it_80274658>(cpu);
  }
  // r3 is loaded again because the calls above may have changed it. On failure this returns 0,
  // which the callers test.
  cpu.regs.gpr[3] = g;
}

// it_8026F3D4's blocks: r21 the kind list in the frame, r22 the drop
// table, r23 the pass, r24 the last item, r25 the GObj, r26 the result
// record, r27 the pass count, r28 the same-kind bit, r29 the item, r30 the
// stop flag, r31 the last kind; the list's count is a frame word.
namespace drops_blocks {
// The labels are guest addresses of block starts. A call ends its block and the next block starts
// at the return address: kDraw at 0x8026F438 holds two instructions, so kDrawn is 0x8026F440.
// Results of a call are thus read in the block after it.
constexpr u32 kEntry = 0x8026F3D4;  // prologue, the start values
constexpr u32 kPass = 0x8026F428;
constexpr u32 kKeptKindTest = 0x8026F430;
constexpr u32 kDraw = 0x8026F438;
constexpr u32 kDrawn = 0x8026F440;
constexpr u32 kNoKindTest = 0x8026F444;
constexpr u32 kRangeTest = 0x8026F44C;
constexpr u32 kKind34Test = 0x8026F454;
constexpr u32 kKind34Query = 0x8026F45C;
constexpr u32 kKind34Result = 0x8026F460;
constexpr u32 kLeave = 0x8026F468;
constexpr u32 kStopOne = 0x8026F478;
constexpr u32 kStopMerge = 0x8026F47C;
constexpr u32 kCreate = 0x8026F484;
constexpr u32 kCreatedTest = 0x8026F494;
constexpr u32 kLaunch = 0x8026F49C;
constexpr u32 kAppear = 0x8026F4B8;
constexpr u32 kListed = 0x8026F4C0;
constexpr u32 kNext = 0x8026F4D8;
constexpr u32 kPassTest = 0x8026F4DC;
constexpr u32 kOwnerQuery = 0x8026F4E4;
constexpr u32 kOwnerTest = 0x8026F4EC;
constexpr u32 kCountTest = 0x8026F4F4;
constexpr u32 kTell = 0x8026F500;
constexpr u32 kResultTest = 0x8026F50C;
constexpr u32 kResult = 0x8026F514;
constexpr u32 kExit = 0x8026F520;
// The eleven saved registers r21 to r31 take 44 bytes from 220 up to the frame's end at 264. The
// velocity takes 36 to 47, right below the list at 48.
constexpr u32 kFrame = 264;
constexpr u32 kSaved = 220;
constexpr u32 kVelocity = 36;
constexpr u32 kList = 48;
constexpr u32 kCount = 128;
}  // namespace drops_blocks

// r3 is the container's GObj, r4 an optional result record, r5 the number of passes and r6 the
// same-kind flag. Each pass tries one drop. The return value is 1 when a drawn kind of 35 or more
// ended the loop, otherwise 0.
void it_8026F3D4(Cpu& cpu) {
  namespace b = drops_blocks;
  constexpr u32 self = at::it_8026F3D4;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_saved_frame(cpu, b::kFrame, 21, b::kSaved);
        r.gpr[25] = r.gpr[3];
        r.gpr[26] = r.gpr[4];
        r.gpr[27] = r.gpr[5];
        r.gpr[28] = r.gpr[6] & 1;
        r.gpr[29] = gobj_user_data(cpu, r.gpr[25]);
        r.gpr[30] = 0;
        // -1 stands for no kind, both before the first draw and as the draw's answer that nothing
        // drops.
        r.gpr[31] = 0xFFFFFFFF;
        r.gpr[24] = 0;
        r.gpr[0] = 0;
        set_word(cpu, r.gpr[1] + b::kCount, r.gpr[0]);
        r.gpr[23] = 0;
        r.gpr[21] = r.gpr[1] + b::kList;
        r.gpr[22] = at::it_804A0E50;
        pc = b::kPassTest;
        break;
      case b::kPass:
        // With the same-kind bit clear, each pass draws a new kind. With it set, the first drawn
        // kind is kept for all later passes, and the table is not asked again.
        ppc::cmpw(r, 0, r.gpr[28], 0);
        pc = r.gpr[28] == 0 ? b::kDraw : b::kKeptKindTest;
        break;
      case b::kKeptKindTest:
        ppc::cmpw(r, 0, r.gpr[31], -1);
        pc = r.gpr[31] != 0xFFFFFFFF ? b::kNoKindTest : b::kDraw;
        break;
      case b::kDraw:
        r.gpr[3] = r.gpr[22];
        call_guest_at_bl<self, at::it_8026C75C>(cpu);
        pc = b::kDrawn;
        break;
      case b::kDrawn:
        r.gpr[31] = r.gpr[3];
        pc = b::kNoKindTest;
        break;
      case b::kNoKindTest:
        ppc::cmpw(r, 0, r.gpr[31], -1);
        pc = r.gpr[31] == 0xFFFFFFFF ? b::kLeave : b::kRangeTest;
        break;
      case b::kRangeTest:
        // Kinds of 35 and above are not created here. They end the loop and are reported through
        // the stop flag and the last kind.
        ppc::cmpw(r, 0, r.gpr[31], 35);
        pc = i32(r.gpr[31]) >= 35 ? b::kLeave : b::kKind34Test;
        break;
      case b::kKind34Test:
        ppc::cmpw(r, 0, r.gpr[31], 34);
        pc = r.gpr[31] != 34 ? b::kCreate : b::kKind34Query;
        break;
      case b::kKind34Query:
        call_guest_at_bl<self, at::it_8026C704>(cpu);
        pc = b::kKind34Result;
        break;
      case b::kKind34Result:
        // Kind 34 is created only if the query answers 0. Any other answer ends the whole loop,
        // not just this pass.
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? b::kCreate : b::kLeave;
        break;
      case b::kLeave:
        r.gpr[0] = 35;
        r.gpr[3] = 0;
        ppc::cmpw(r, 0, r.gpr[31], r.gpr[0]);
        // The kind tells the reasons for leaving apart: -1 and a refused 34 are below 35 and add 0
        // to the stop flag, while 35 adds 1.
        pc = i32(r.gpr[31]) < 35 ? b::kStopMerge : b::kStopOne;
        break;
      case b::kStopOne:
        r.gpr[3] = 1;
        pc = b::kStopMerge;
        break;
      case b::kStopMerge:
        r.gpr[30] |= r.gpr[3];
        // Leaving skips the remaining passes but not the report, so kinds dropped in earlier
        // passes still reach the owner.
        pc = b::kOwnerQuery;
        break;
      case b::kCreate:
        r.gpr[3] = r.gpr[25];
        r.gpr[4] = r.gpr[31];
        r.gpr[5] = r.gpr[29] + it::pos;
        call_guest_at_bl<self, at::it_8026F5C8>(cpu);
        pc = b::kCreatedTest;
        break;
      // A failed creation uses up its pass and is not listed. r24 is then 0, so the result record
      // holds no item if this was the last attempt.
      case b::kCreatedTest:
        r.gpr[24] = r.gpr[3];
        ppc::record(r, r.gpr[24]);
        pc = r.gpr[24] == 0 ? b::kNext : b::kLaunch;
        break;
      case b::kLaunch:
        set_fpr(r, 0, zero_init(cpu));
        for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, r.gpr[1] + b::kVelocity + off, r.fpr[0].ps0);
        // r3 still holds the new GObj from kCreatedTest. The 0 in r5 makes it_8026F53C replace the
        // zeroed velocity with a random launch.
        r.gpr[4] = r.gpr[1] + b::kVelocity;
        r.gpr[5] = 0;
        call_guest_at_bl<self, at::it_8026F53C>(cpu);
        pc = b::kAppear;
        break;
      case b::kAppear:
        r.gpr[30] = 0;
        call_guest_at_bl<self, at::it_80274ED8>(cpu);
        pc = b::kListed;
        break;
      case b::kListed:
        r.gpr[3] = word(cpu, r.gpr[1] + b::kCount);
        // The list holds 20 kinds; more drops than that stop rather than
        // overwrite the frame.
        if (r.gpr[3] == kListSlots) vozaz("it_8026F3D4: more than 20 drops for one list");
        r.gpr[0] = r.gpr[3] << 2;
        set_word(cpu, r.gpr[21] + r.gpr[0], r.gpr[31]);
        r.gpr[3] = word(cpu, r.gpr[1] + b::kCount);
        r.gpr[0] = r.gpr[3] + 1;
        set_word(cpu, r.gpr[1] + b::kCount, r.gpr[0]);
        pc = b::kNext;
        break;
      case b::kNext:
        r.gpr[23] += 1;
        pc = b::kPassTest;
        break;
      case b::kPassTest:
        // The comparison is signed and comes before the first pass, so a count of 0 or less
        // creates nothing and goes straight to the owner query.
        ppc::cmpw(r, 0, r.gpr[23], r.gpr[27]);
        pc = i32(r.gpr[23]) < i32(r.gpr[27]) ? b::kPass : b::kOwnerQuery;
        break;
      case b::kOwnerQuery:
        r.gpr[3] = word(cpu, r.gpr[29] + it::owner);
        call_guest_at_bl<self, at::ftLib_IsFighter>(cpu);
        pc = b::kOwnerTest;
        break;
      case b::kOwnerTest:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? b::kResultTest : b::kCountTest;
        break;
      case b::kCountTest:
        // r5 is loaded for this test and stays in place as the third argument of the call in
        // kTell. Do not reuse it in between.
        r.gpr[5] = word(cpu, r.gpr[1] + b::kCount);
        ppc::cmpw(r, 0, r.gpr[5], 0);
        pc = r.gpr[5] == 0 ? b::kResultTest : b::kTell;
        break;
      case b::kTell:
        // The owner is read again because r3 now holds the answer of ftLib_IsFighter. The call
        // gets the owner, the list and its count.
        r.gpr[3] = word(cpu, r.gpr[29] + it::owner);
        r.gpr[4] = r.gpr[21];
        call_guest_at_bl<self, at::ftLib_800874CC>(cpu);
        pc = b::kResultTest;
        break;
      case b::kResultTest:
        ppc::cmplw(r, 0, r.gpr[26], 0);
        pc = r.gpr[26] == 0 ? b::kExit : b::kResult;
        break;
      case b::kResult:
        // The record takes three words: the stop flag, the last kind and the last item's GObj. The
        // last kind is written even if nothing was created from it.
        set_word(cpu, r.gpr[26], r.gpr[30]);
        set_word(cpu, r.gpr[26] + 4, r.gpr[31]);
        set_word(cpu, r.gpr[26] + 8, r.gpr[24]);
        pc = b::kExit;
        break;
      case b::kExit:
        r.gpr[3] = r.gpr[30];
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("it_8026F3D4", pc);
    }
  }
}

// Chance drop: r3 is the dropper, r4 the point, r5 the velocity and r6 the keep flag. Returns the
// new GObj, or 0 if the limit, the chance or the creation stops it.
void it_8026F6BC(Cpu& cpu) {
  constexpr u32 self = at::it_8026F6BC;
  rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 dropper = cpu.regs.gpr[3];
  const u32 point = cpu.regs.gpr[4];
  const u32 v = cpu.regs.gpr[5];
  const u32 keep = cpu.regs.gpr[6];
  cpu.regs.gpr[3] = 0;
  if (i32(word(cpu, kClass6Count)) >= i32(word(cpu, kClass6Limit))) return;
  // Only a draw of exactly 0 lets the drop happen, so a larger word at common +0x124 makes it
  // rarer. The limit is tested first, and a full class uses no random draw.
  if (call_from<self, at::TUL_Randi>(cpu, {word(cpu, common_data(cpu) + 0x124)}) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // This path picks from its own table at it_804A0E60, while the other random kinds in these
  // functions come from it_804A0E50.
  const u32 k = call_from<self, at::it_8026C65C>(cpu, {at::it_804A0E60});
  const u32 g = call_from<self, at::it_8026F5C8>(cpu, {dropper, k, point});
  if (g == 0) return;
  if (keep == 0) launch_into<self>(cpu, g, v);
  copy_words(cpu, gobj_user_data(cpu, g) + it::vel, v, 12);
  // r3 is set again because the random draw for the launch may have replaced the GObj.
  cpu.regs.gpr[3] = g;
}

// it_8026F7C8's blocks: r29 the point, then the new item's GObj; r30 the
// velocity; r31 the keep flag, then the item.
namespace one_drop_blocks {
constexpr u32 kEntry = 0x8026F7C8;  // prologue, the no-items test
constexpr u32 kItemsTest = 0x8026F7F0;
constexpr u32 kNoItems = 0x8026F7F8;
constexpr u32 kPick = 0x8026F800;
constexpr u32 kKindTest = 0x8026F80C;
constexpr u32 kNoKind = 0x8026F814;
constexpr u32 kCreate = 0x8026F81C;
constexpr u32 kCreatedTest = 0x8026F82C;
constexpr u32 kKeepTest = 0x8026F834;
constexpr u32 kDraw = 0x8026F840;
constexpr u32 kLaunch = 0x8026F844;
constexpr u32 kVelocity = 0x8026F878;
constexpr u32 kResult = 0x8026F894;
constexpr u32 kExit = 0x8026F898;
constexpr u32 kFrame = 120;
}  // namespace one_drop_blocks

// Creates one random item without a dropper: r3 is the point, r4 the velocity, r5 the keep flag.
// Returns the GObj, or 0 if items are ruled out, no kind is drawn or the creation fails.
void it_8026F7C8(Cpu& cpu) {
  namespace b = one_drop_blocks;
  constexpr u32 self = at::it_8026F7C8;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_frame_saving_each(cpu, b::kFrame, 29);
        r.gpr[29] = r.gpr[3];
        r.gpr[30] = r.gpr[4];
        r.gpr[31] = r.gpr[5];
        call_guest_at_bl<self, at::gm_8016B238>(cpu);
        pc = b::kItemsTest;
        break;
      case b::kItemsTest:
        // A nonzero answer from gm_8016B238 means no drop. It is asked before the table, so no
        // kind is drawn in that case.
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? b::kPick : b::kNoItems;
        break;
      case b::kNoItems:
      case b::kNoKind:
        r.gpr[3] = 0;
        pc = b::kExit;
        break;
      case b::kPick:
        r.gpr[3] = at::it_804A0E50;
        call_guest_at_bl<self, at::it_8026C75C>(cpu);
        pc = b::kKindTest;
        break;
      case b::kKindTest:
        ppc::cmpw(r, 0, r.gpr[3], -1);
        pc = r.gpr[3] != 0xFFFFFFFF ? b::kCreate : b::kNoKind;
        break;
      case b::kCreate:
        // The drawn kind must leave r3 before r3 is cleared to say that there is no dropper.
        r.gpr[4] = r.gpr[3];
        r.gpr[3] = 0;
        r.gpr[5] = r.gpr[29];
        call_guest_at_bl<self, at::it_8026F5C8>(cpu);
        pc = b::kCreatedTest;
        break;
      case b::kCreatedTest:
        r.gpr[29] = r.gpr[3];
        ppc::record(r, r.gpr[29]);
        // On failure r3 is already 0, so the exit can be taken directly.
        pc = r.gpr[29] == 0 ? b::kExit : b::kKeepTest;
        break;
      case b::kKeepTest: {
        ppc::cmpw(r, 0, r.gpr[31], 0);
        // The flag is saved first because r31 is reused for the item in the next statement.
        const bool keep = r.gpr[31] != 0;
        r.gpr[31] = gobj_user_data(cpu, r.gpr[29]);
        pc = keep ? b::kVelocity : b::kDraw;
        break;
      }
      case b::kDraw:
        call_guest_at_bl<self, at::TUL_Randf>(cpu);
        pc = b::kLaunch;
        break;
      case b::kLaunch:
        // Same launch as launch_into, written into the caller's v: random x, y from the attributes
        // at +0x18, z 0.
        r.gpr[3] = common_data(cpu);
        set_fpr(r, 0, launch_x_of(cpu, r.fpr[1].ps0));
        store_f32(cpu, r.gpr[30], r.fpr[0].ps0);
        r.gpr[3] = word(cpu, r.gpr[31] + it::attrs);
        set_fpr(r, 0, f32_at(cpu, r.gpr[3] + 0x18));
        store_f32(cpu, r.gpr[30] + 4, r.fpr[0].ps0);
        set_fpr(r, 0, zero_init(cpu));
        store_f32(cpu, r.gpr[30] + 8, r.fpr[0].ps0);
        pc = b::kVelocity;
        break;
      case b::kVelocity:
        // Both paths meet here, so a kept velocity and a random one are copied the same way. The
        // item has its velocity before it_80274ED8 runs.
        r.gpr[3] = word(cpu, r.gpr[30]);
        r.gpr[0] = word(cpu, r.gpr[30] + 4);
        set_word(cpu, r.gpr[31] + it::vel, r.gpr[3]);
        set_word(cpu, r.gpr[31] + it::vel + 4, r.gpr[0]);
        r.gpr[0] = word(cpu, r.gpr[30] + 8);
        set_word(cpu, r.gpr[31] + it::vel + 8, r.gpr[0]);
        call_guest_at_bl<self, at::it_80274ED8>(cpu);
        pc = b::kResult;
        break;
      case b::kResult:
        r.gpr[3] = r.gpr[29];
        pc = b::kExit;
        break;
      case b::kExit:
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("it_8026F7C8", pc);
    }
  }
}

// Takes the same arguments as it_8026F6BC but returns 1 or 0, not a GObj. It hands a velocity and
// a count to it_802E5F00 and does not create an item through it_8026F5C8.
void it_8026F8B4(Cpu& cpu) {
  constexpr u32 self = at::it_8026F8B4;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 dropper = cpu.regs.gpr[3];
  const u32 point = cpu.regs.gpr[4];
  const u32 v = cpu.regs.gpr[5];
  const u32 keep = cpu.regs.gpr[6];
  // The order matters for the random sequence: when gm_8016B0B4 answers 0, the chance is not drawn
  // at all. After that, only a draw of 0 goes on.
  if (call_from<self, at::gm_8016B0B4>(cpu) == 0 ||
      call_from<self, at::TUL_Randi, 0>(cpu, {word(cpu, common_data(cpu) + 0x138)}) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 drawn = call_from<self, at::TUL_Randi, 1>(cpu, {word(cpu, common_data(cpu) + 0x13C)});
  // The word at +0x140 is the base and the draw comes on top. With +0x140 at 2 and a draw of 1,
  // the count is 3.
  const u32 count = drawn + word(cpu, common_data(cpu) + 0x140);
  if (keep == 0) {
    store_f32(cpu, v, launch_x<self>(cpu));
    // There is no item yet whose attributes could give the upward speed, so y comes from the
    // common data. A set keep flag leaves the caller's v untouched.
    set_word(cpu, v + 4, word(cpu, common_data(cpu) + 0x144));
    store_f32(cpu, v + 8, zero_init(cpu));
  }
  call_from<self, at::it_802E5F00>(cpu, {dropper, point, v, count});
  cpu.regs.gpr[3] = 1;
}

// All of these return a value in r3 except it_8026F53C, whose result is the item's velocity and v.
// The return kind must match what the function leaves in r3.
constexpr game::Port kPorts[] = {
    {at::it_8026F3AC, it_8026F3AC, rk::r3}, {at::it_8026F3D4, it_8026F3D4, rk::r3},
    {at::it_8026F53C, it_8026F53C, rk::none}, {at::it_8026F5C8, it_8026F5C8, rk::r3},
    {at::it_8026F6BC, it_8026F6BC, rk::r3}, {at::it_8026F7C8, it_8026F7C8, rk::r3},
    {at::it_8026F8B4, it_8026F8B4, rk::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_itdrop
