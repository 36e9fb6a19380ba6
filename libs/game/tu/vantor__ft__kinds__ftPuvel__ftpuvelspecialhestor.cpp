// The copying kind's copy of the bow neutral special of two kinds: the bow
// taken out on entry, the arrow nocked and drawn in the start state, the
// draw held while the special button is, the arrow shot in the release
// state, on the ground and in the air; with the queries and the forget and
// remove routines that the bow, the arrow and the kind's clean-up call.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/puvel.h"
#include "game/shared/copied_ability.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/register_level_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"
#include "ppc/fp.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialhestor {
namespace {

namespace at {
// Entry addresses of this unit's routines. They key the port table, and in the routines written as
// block loops they also label the first block.
constexpr u32 ftPv_SpecialNHt800FB394 = 0x800FB394;
constexpr u32 ftPv_SpecialNHt800FB418 = 0x800FB418;
constexpr u32 ftPv_SpecialNHt800FB444 = 0x800FB444;
constexpr u32 ftPv_SpecialNHt800FB470 = 0x800FB470;
constexpr u32 ftPv_SpecialNHt800FB500 = 0x800FB500;
constexpr u32 ftPv_SpecialNHt800FB5F4 = 0x800FB5F4;
constexpr u32 ftPv_SpecialNHt800FB6DC = 0x800FB6DC;
constexpr u32 ftPv_SpecialNHt800FB800 = 0x800FB800;
constexpr u32 ftPv_SpecialNHt800FB840 = 0x800FB840;
constexpr u32 ftPv_SpecialNHt800FB880 = 0x800FB880;
constexpr u32 ftPv_SpecialNHt800FBA00 = 0x800FBA00;
constexpr u32 ftPv_HtSpecialNStart_Anim = 0x800FBBC4;
constexpr u32 ftPv_HtSpecialNLoop_Anim = 0x800FBDFC;
constexpr u32 ftPv_HtSpecialNEnd_Anim = 0x800FBED0;
constexpr u32 ftPv_HtSpecialAirNStart_Anim = 0x800FBF34;
constexpr u32 ftPv_HtSpecialAirNLoop_Anim = 0x800FC1A0;
constexpr u32 ftPv_HtSpecialAirNEnd_Anim = 0x800FC274;
constexpr u32 ftPv_HtSpecialNStart_IASA = 0x800FC374;
constexpr u32 ftPv_HtSpecialNLoop_IASA = 0x800FC46C;
constexpr u32 ftPv_HtSpecialNEnd_IASA = 0x800FC53C;
constexpr u32 ftPv_HtSpecialAirNStart_IASA = 0x800FC540;
constexpr u32 ftPv_HtSpecialAirNLoop_IASA = 0x800FC638;
constexpr u32 ftPv_HtSpecialAirNEnd_IASA = 0x800FC708;
constexpr u32 ftPv_HtSpecialNStart_Phys = 0x800FC70C;
constexpr u32 ftPv_HtSpecialNLoop_Phys = 0x800FC72C;
constexpr u32 ftPv_HtSpecialNEnd_Phys = 0x800FC74C;
constexpr u32 ftPv_HtSpecialAirNStart_Phys = 0x800FC76C;
constexpr u32 ftPv_HtSpecialAirNLoop_Phys = 0x800FC78C;
constexpr u32 ftPv_HtSpecialAirNEnd_Phys = 0x800FC7AC;
constexpr u32 ftPv_HtSpecialNStart_Coll = 0x800FC7CC;
constexpr u32 ftPv_HtSpecialNLoop_Coll = 0x800FC880;
constexpr u32 ftPv_HtSpecialNEnd_Coll = 0x800FC934;
constexpr u32 ftPv_HtSpecialAirNStart_Coll = 0x800FC9F0;
constexpr u32 ftPv_HtSpecialAirNLoop_Coll = 0x800FCAA4;
constexpr u32 ftPv_HtSpecialAirNEnd_Coll = 0x800FCB58;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ftpickupitem_80094818 = 0x80094818;
constexpr u32 ftCo_80096900 = 0x80096900;
constexpr u32 it_802A8398 = 0x802A8398;
constexpr u32 it_802A83E0 = 0x802A83E0;
constexpr u32 itHestorArrow_802A850C = 0x802A850C;
constexpr u32 it_802A8A7C = 0x802A8A7C;
constexpr u32 it_802AF1A4 = 0x802AF1A4;
constexpr u32 it_802AF304 = 0x802AF304;
// This is the address of data, not of a routine: nine floats, read as three vectors of 12 bytes by
// aim_from_vectors and loop_anim.
constexpr u32 ftPv_Init_803B7548 = 0x803B7548;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace ca = copied_ability;
namespace rl = register_level;
namespace rk = rt::return_kind;
using rl::KindBranch;
using rl::leave_registers;
using rl::save_registers;
using rl::Saves;

// The unit's small-data singles: the cleared value, the shot's speed
// argument and the unit rate.
constexpr u32 kZero = 0x804D9408;
// Goes to the shot in f1, ahead of the draw value in f2 and the full draw in f3.
constexpr u32 kShotArgument = 0x804D940C;
// Besides serving as the rate in state changes, this is the amount the draw grows by in one step
// and the value the charge marker is raised to.
constexpr u32 kOne = 0x804D9410;

// Kind words of this move.
constexpr u32 arrow = 0x22A0;  // ptr GObj, 0 for none
// Both words hold a guest pointer. keep_made_item fills them, the forget routines zero them and
// leave the item alone, and the remove routines call the item's own remove routine first.
constexpr u32 bow = 0x22A4;    // ptr GObj, 0 for none
// The three request words are consumed by writing 0 once they have been acted on, so one request
// gives one arrow, one shot or one start of the charge.
constexpr u32 arrow_request = 0x2200;
constexpr u32 shot_request = 0x2204;
constexpr u32 draw_flag = 0x2208;
// Motion words.
constexpr u32 charge_marker = 0x2340;  // f32
// Grows in start_interrupt, is set to the full draw in loop_interrupt, and is read when the arrow
// is shot.
constexpr u32 draw_value = 0x2344;     // f32
constexpr u32 aim_angle = 0x2348;      // f32
// Difference of the second and third fixed vectors in x and y, with z stored as zero.
constexpr u32 aim_offset = 0x234C;     // 3 x f32
constexpr u32 x2358 = 0x2358;
// The flag the bow and the arrow ask for: mask 0x02 of the byte at +0x2071.
constexpr u32 query_flag_byte = 0x2071;
constexpr u32 query_flag_mask = 0x02;
// Joints of the parts table: part 39 holds the arrow, part 44 the bow.
constexpr u32 kArrowJoint = 39 * 16;
// Parts entries are 16 bytes apart and start with the joint pointer, so part 44 is found at byte
// 704 of the table.
constexpr u32 kBowJoint = 44 * 16;
// The same part numbers without the scaling, because item creation takes the number in r5 and not
// an offset.
constexpr u32 kArrowPart = 39, kBowPart = 44;

// The copier's attributes of this move for the two kinds.
constexpr u32 kSecondKind = 20, kFirstKind = 6;
// The fields are byte offsets into the fighter's special attribute block, not the values
// themselves. A member pointer to one of them lets a routine name an attribute without knowing the
// kind.
struct Attrs {
  u32 full_draw, start_rate, air_fall, arrow_kind, bow_kind;
};
constexpr Attrs kFirstAttrs{0x268, 0x26C, 0x270, 0x274, 0x278};
// The second kind's five words follow the first kind's directly, so each offset is 0x14 further
// on.
constexpr Attrs kSecondAttrs{0x27C, 0x280, 0x284, 0x288, 0x28C};

// State ids: the six states by index, first the kind 6 (and any other) ids.
enum Index : u32 { kStart, kLoop, kEnd, kAirStart, kAirLoop, kAirEnd, kNotInMove };
constexpr u32 kFirstBase = 401, kSecondBase = 514;
// Base plus index: kind 20 with kAirLoop gives 514 + 4 = 518 and kind 6 gives 405. A kind that is
// neither falls back to the first base, whereas the queries below turn it away.
constexpr u32 state_id(u32 kind, Index index) { return (kind == kSecondKind ? kSecondBase : kFirstBase) + index; }
constexpr u32 kKeepMotion = 0x0C4C5090;
// The flags for moving on to the next state of the move. change_to_next builds the same value from
// 0x40000 and 0x10.
constexpr u32 kNextState = 0x40010;

constexpr u32 kCollFrame = 40;

u32 attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
u32 copied_kind(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + puvel::copied_kind); }
// The attribute set of the two kinds, none for another.
const Attrs* attrs_of(u32 kind) {
  // The null result matters to loop_interrupt, which then leaves the draw value as it is.
  if (kind == kSecondKind) return &kSecondAttrs;
  if (kind == kFirstKind) return &kFirstAttrs;
  return nullptr;
}
u32 branch_attr(KindBranch b, u32 Attrs::*field) {
  // Anything but the high branch gives the first kind's offset, so the caller has to rule out
  // KindBranch::none before using the result.
  return b == KindBranch::high ? kSecondAttrs.*field : kFirstAttrs.*field;
}

// --- Queries, forget and remove ---

// The index of the move's state the fighter is in, 6 when none (or no bow).
u32 state_index(Cpu& cpu, u32 gobj) {
  if (gobj == 0) return kNotInMove;
  const u32 fp = gobj_user_data(cpu, gobj);
  // Without a bow the fighter counts as outside the move, even if its state id is one of the six.
  if (fp == 0 || rt::read32(cpu, fp + bow) == 0) return kNotInMove;
  const u32 kind = copied_kind(cpu, fp);
  if (kind != kSecondKind && kind != kFirstKind) return kNotInMove;
  const u32 base = kind == kSecondKind ? kSecondBase : kFirstBase;
  // The subtraction is unsigned, so one compare covers both ends of the range. For kind 6, state
  // 403 gives 2, while state 400 wraps round to 0xFFFFFFFF and is rejected.
  if (rt::read32(cpu, fp + f::motion_state_id) - base >= kNotInMove) return kNotInMove;
  return rt::read32(cpu, fp + f::motion_state_id) - base;
}

// 1 outside the move's states; inside them the record's query flag.
u32 flag_query(Cpu& cpu, u32 gobj) {
  if (gobj == 0) return 1;
  const u32 fp = gobj_user_data(cpu, gobj);
  if (fp == 0) return 1;
  const u32 kind = copied_kind(cpu, fp);
  if (kind != kSecondKind && kind != kFirstKind) return 1;
  const u32 base = kind == kSecondKind ? kSecondBase : kFirstBase;
  // The same unsigned range test as in state_index, but here the bow word plays no part.
  if (rt::read32(cpu, fp + f::motion_state_id) - base >= kNotInMove) return 1;
  return (rt::read8(cpu, fp + query_flag_byte) & query_flag_mask) != 0 ? 1 : 0;
}

// The item word cleared when there is one; the item itself stays.
template <u32 Word>
void forget(Cpu& cpu, u32 gobj) {
  if (gobj == 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  // A word that is already 0 is not written again.
  if (fp == 0 || rt::read32(cpu, fp + Word) == 0) return;
  rt::write32(cpu, fp + Word, 0);
}

// The item removed and its word cleared; neither pointer checked.
template <u32 Self, u32 Word, u32 Remove>
void remove(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // With no item there is no call, so repeating the removal is harmless to the word.
  if (rt::read32(cpu, fp + Word) == 0) return;
  // The pointer is read for the call before the word is zeroed; the other order would hand over 0.
  call_from<Self, Remove>(cpu, {rt::read32(cpu, fp + Word)});
  rt::write32(cpu, fp + Word, 0);
}

// The entry adaptors take the GObj from r3 and, for the two queries, put the answer back into r3,
// where the guest caller expects it.
void state_index_entry(Cpu& cpu) { cpu.regs.gpr[3] = state_index(cpu, cpu.regs.gpr[3]); }
void flag_query_entry(Cpu& cpu) { cpu.regs.gpr[3] = flag_query(cpu, cpu.regs.gpr[3]); }
template <u32 Word>
void forget_entry(Cpu& cpu) {
  forget<Word>(cpu, cpu.regs.gpr[3]);
}
template <u32 Self, u32 Word, u32 Remove>
void remove_entry(Cpu& cpu) {
  remove<Self, Word, Remove>(cpu, cpu.regs.gpr[3]);
}

// --- The register-level routines of the items ---

constexpr Saves kCreateSaves{56, 28, 52, -1};

// The item of the copied kind's attribute `field` made at the part's joint
// position (the frame's vector at +24): r29 the kind, read through
// check_unset_register for another copied kind; the call returns to `ret`.
void make_item(Cpu& cpu, u32 Attrs::*field, u32 part, u32 create, u32 ret) {
  // The caller must have the GObj in r28, the attribute block in r30, the fighter in r31 and the
  // joint position already written at +24 of its frame.
  auto& r = cpu.regs;
  r.gpr[0] = copied_kind(cpu, r.gpr[31]);
  // switch_kind answers high for kind 20, the first of the two passed, and none when the kind
  // matches neither.
  const KindBranch b = rl::switch_kind(r, r.gpr[0], kSecondKind, kFirstKind);
  // For another kind r29 keeps whatever it held on entry, which is why that branch runs
  // check_unset_register before r29 is used.
  if (b != KindBranch::none) r.gpr[29] = rt::read32(cpu, r.gpr[30] + branch_attr(b, field));
  rl::load_single(cpu, 1, r.gpr[31] + f::facing_dir);
  r.gpr[3] = r.gpr[28];
  if (b == KindBranch::none) rt::check_unset_register(cpu);
  // Arguments are now complete: the GObj in r3, the position in r4, the part number in r5, the
  // item kind in r6 and the facing in f1.
  r.gpr[6] = r.gpr[29];
  r.gpr[4] = r.gpr[1] + 24;
  r.gpr[5] = part;
  rt::call_guest(cpu, create, ret);
}

// The item made (or 0) kept in its word; the copy bookkeeping for an item,
// r3 = 1 for none.
void keep_made_item(Cpu& cpu, u32 word) {
  auto& r = cpu.regs;
  // The compare keeps the guest condition register up to date, while the C++ test below does the
  // actual branching. The two have to ask the same question.
  ppc::cmplw(r, 0, r.gpr[3], 0);
  // The result is stored before it is tested, so after a failed creation the word holds 0 and
  // reads as no item.
  rt::write32(cpu, r.gpr[31] + word, r.gpr[3]);
  if (r.gpr[3] == 0) {
    r.gpr[3] = 1;
    return;
  }
  // The 28 is a register number: r28 holds the GObj that gets the clean-up hooks. The other rl
  // helpers that take a bare number work the same way.
  rl::install_copy_clean_up(cpu, 28);
  r.gpr[3] = 0;
}

// The arrow nocked at part 39 when the script asks for it and none is held:
// r3 = 1 when the creation gave no item, else 0.
void ftPv_SpecialNHt800FB500(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNHt800FB500;
  constexpr u32 kPlaced = 0x800FB55C, kCreated = 0x800FB59C;
  auto& r = cpu.regs;
  // The link register is read before any guest call can change it, and leave_registers needs this
  // value on every way out.
  const u32 entry_lr = r.lr;
  u32 pc = self;
  // Each case is a block labelled by its guest address. A call gets the address it returns to, and
  // pc is then set to that same address, so the loop carries on with the block after the call. An
  // address without a case ends in no_block.
  for (;;) {
    switch (pc) {
      case self:
        enter_frame(cpu, kCreateSaves.size);
        // These saves cover r28 to r31, with r31 at +52 and the lower ones below it, in a frame of
        // 56 bytes. leave_registers undoes them from the same constant.
        save_registers(cpu, kCreateSaves);
        r.gpr[28] = r.gpr[3];
        r.gpr[31] = gobj_user_data(cpu, r.gpr[3]);
        r.gpr[0] = rt::read32(cpu, r.gpr[31] + arrow_request);
        r.gpr[30] = attributes(cpu, r.gpr[31]);
        ppc::cmpw(r, 0, r.gpr[0], 1);
        // A value other than 1 counts as no request. The answer is 0 because the start states read
        // nonzero as a failed creation and drop the move.
        if (r.gpr[0] != 1) {
          r.gpr[3] = 0;
          leave_registers(cpu, kCreateSaves, entry_lr);
          return;
        }
        r.gpr[0] = rt::read32(cpu, r.gpr[31] + arrow);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        // An arrow already held is also answered with 0, and the request word is left as it was.
        if (r.gpr[0] != 0) {
          r.gpr[3] = 0;
          leave_registers(cpu, kCreateSaves, entry_lr);
          return;
        }
        r.gpr[0] = 0;
        // The request is cleared before the creation is tried, so a creation that gives nothing is
        // not repeated on the same request.
        rt::write32(cpu, r.gpr[31] + arrow_request, 0);
        // The joint's position is written at +24 of the frame, the address make_item later passes
        // to the creation.
        r.gpr[5] = r.gpr[1] + 24;
        r.gpr[4] = 0;
        r.gpr[3] = rt::read32(cpu, r.gpr[31] + f::parts);
        r.gpr[3] = rt::read32(cpu, r.gpr[3] + kArrowJoint);
        rt::call_guest(cpu, at::lb_8000B1CC, kPlaced);
        pc = kPlaced;
        break;
      case kPlaced:
        // The arrow and the bow share make_item and differ in the attribute field, the part number
        // and the creating routine.
        make_item(cpu, &Attrs::arrow_kind, kArrowPart, at::it_802A83E0, kCreated);
        pc = kCreated;
        break;
      case kCreated:
        keep_made_item(cpu, arrow);
        leave_registers(cpu, kCreateSaves, entry_lr);
        return;
      default: no_block("ftPv_SpecialNHt800FB500", pc);
    }
  }
}

// The bow taken out at part 44 unless one is held: r3 = 0 when a bow was
// made, 1 when one was there or the creation gave none.
void ftPv_SpecialNHt800FB5F4(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNHt800FB5F4;
  constexpr u32 kPlaced = 0x800FB63C, kCreated = 0x800FB67C;
  auto& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = self;
  for (;;) {
    switch (pc) {
      case self:
        enter_frame(cpu, kCreateSaves.size);
        save_registers(cpu, kCreateSaves);
        r.gpr[28] = r.gpr[3];
        r.gpr[31] = gobj_user_data(cpu, r.gpr[3]);
        r.gpr[0] = rt::read32(cpu, r.gpr[31] + bow);
        r.gpr[30] = attributes(cpu, r.gpr[31]);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        // A bow that is already there gives 1, the same answer as a failed creation, and the two
        // entry routines end the move on 1. The bow word therefore has to be 0 when the move
        // starts.
        if (r.gpr[0] != 0) {
          r.gpr[3] = 1;
          leave_registers(cpu, kCreateSaves, entry_lr);
          return;
        }
        r.gpr[3] = rt::read32(cpu, r.gpr[31] + f::parts);
        r.gpr[5] = r.gpr[1] + 24;
        r.gpr[4] = 0;
        r.gpr[3] = rt::read32(cpu, r.gpr[3] + kBowJoint);
        rt::call_guest(cpu, at::lb_8000B1CC, kPlaced);
        pc = kPlaced;
        break;
      case kPlaced:
        make_item(cpu, &Attrs::bow_kind, kBowPart, at::it_802AF1A4, kCreated);
        pc = kCreated;
        break;
      case kCreated:
        keep_made_item(cpu, bow);
        leave_registers(cpu, kCreateSaves, entry_lr);
        return;
      default: no_block("ftPv_SpecialNHt800FB5F4", pc);
    }
  }
}

// The arrow shot from the bow's and the arrow's positions (in the plane of
// the cleared z) on the script's request, the held item kept as it was.
void ftPv_SpecialNHt800FB6DC(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNHt800FB6DC;
  constexpr u32 kBowPlaced = 0x800FB73C, kArrowPlaced = 0x800FB750, kShot = 0x800FB7A4, kPickedUp = 0x800FB7DC;
  constexpr Saves kSaves{104, 28, 92, 96};
  auto& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // Records whether f31 was loaded during this call. For a kind that is neither of the two it
  // would still hold the caller's value, and check_unset_register is run first.
  bool f31_set = false;
  u32 pc = self;
  for (;;) {
    switch (pc) {
      case self:
        enter_frame(cpu, kSaves.size);
        save_registers(cpu, kSaves);
        r.gpr[28] = r.gpr[3];
        r.gpr[31] = gobj_user_data(cpu, r.gpr[3]);
        r.gpr[0] = rt::read32(cpu, r.gpr[31] + shot_request);
        r.gpr[30] = attributes(cpu, r.gpr[31]);
        ppc::cmpw(r, 0, r.gpr[0], 1);
        // kPickedUp is both the return point of the last call and the shared exit, so the cases
        // with nothing to shoot jump there.
        if (r.gpr[0] != 1) {
          pc = kPickedUp;
          break;
        }
        r.gpr[0] = rt::read32(cpu, r.gpr[31] + arrow);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        if (r.gpr[0] == 0) {
          pc = kPickedUp;
          break;
        }
        r.gpr[0] = 0;
        // Cleared once an arrow is known to be held, so a request fires a single shot although
        // this runs on each collision step.
        rt::write32(cpu, r.gpr[31] + shot_request, 0);
        // The bow's position takes +44 to +52 of the frame and the arrow's +32 to +40. The shot
        // receives both by address.
        r.gpr[5] = r.gpr[1] + 44;
        r.gpr[4] = 0;
        r.gpr[3] = rt::read32(cpu, rt::read32(cpu, r.gpr[31] + f::parts) + kBowJoint);
        rt::call_guest(cpu, at::lb_8000B1CC, kBowPlaced);
        pc = kBowPlaced;
        break;
      case kBowPlaced:
        r.gpr[5] = r.gpr[1] + 32;
        r.gpr[4] = 0;
        r.gpr[3] = rt::read32(cpu, rt::read32(cpu, r.gpr[31] + f::parts) + kArrowJoint);
        rt::call_guest(cpu, at::lb_8000B1CC, kArrowPlaced);
        pc = kArrowPlaced;
        break;
      case kArrowPlaced: {
        rl::load_sda2_single(cpu, 0, kZero);
        // Offsets +40 and +52 are the z parts of the two positions. With both at zero the shot's
        // direction has no depth.
        store_f32(cpu, r.gpr[1] + 40, r.fpr[0].ps0);
        store_f32(cpu, r.gpr[1] + 52, r.fpr[0].ps0);
        r.gpr[0] = copied_kind(cpu, r.gpr[31]);
        // The held item is kept in r29, which survives the call, so that it can be written back
        // after the shot.
        r.gpr[29] = rt::read32(cpu, r.gpr[31] + f::held_item);
        const KindBranch b = rl::switch_kind(r, r.gpr[0], kSecondKind, kFirstKind);
        if (b != KindBranch::none) {
          rl::load_single(cpu, 31, r.gpr[30] + branch_attr(b, &Attrs::full_draw));
          f31_set = true;
        }
        if (!f31_set) rt::check_unset_register(cpu);
        // The full draw goes in f3 next to the draw value in f2, so the shot gets both the draw
        // reached and its limit.
        rl::move_fpr(cpu, 3, 31);
        r.gpr[3] = rt::read32(cpu, r.gpr[31] + arrow);
        rl::load_sda2_single(cpu, 1, kShotArgument);
        r.gpr[4] = r.gpr[1] + 44;
        rl::load_single(cpu, 2, r.gpr[31] + draw_value);
        r.gpr[5] = r.gpr[1] + 32;
        rt::call_guest(cpu, at::itHestorArrow_802A850C, kShot);
        pc = kShot;
        break;
      }
      case kShot:
        // The arrow word is cleared once the arrow is away, so placing and removal no longer reach
        // it through the fighter.
        rl::forget_word(cpu, 28, arrow);
        rt::write32(cpu, r.gpr[31] + f::held_item, r.gpr[29]);
        r.gpr[3] = r.gpr[28];
        r.gpr[4] = 0;
        rt::call_guest(cpu, at::ftpickupitem_80094818, kPickedUp);
        pc = kPickedUp;
        break;
      case kPickedUp: leave_registers(cpu, kSaves, entry_lr); return;
      default: no_block("ftPv_SpecialNHt800FB6DC", pc);
    }
  }
}

// --- Enter ---

constexpr Saves kEnterSaves{80, 29, 68, 72};

// The air fall value of the copied kind into f31 (none for another kind),
// compared with the cleared value: the plain fall when equal, else the
// special fall with it; the call returns to FallReturn or SpecialReturn.
void fall_or_special_fall(Cpu& cpu, u32 gobj_reg, u32 fp_reg, u32 attrs_reg, bool& f31_set, u32 fall_return,
                          u32 special_return) {
  // The register parameters are numbers, not contents, since the callers keep the GObj, fighter
  // and attributes in different registers.
  auto& r = cpu.regs;
  r.gpr[0] = copied_kind(cpu, r.gpr[fp_reg]);
  const KindBranch b = rl::switch_kind(r, r.gpr[0], kSecondKind, kFirstKind);
  if (b != KindBranch::none) {
    rl::load_single(cpu, 31, r.gpr[attrs_reg] + branch_attr(b, &Attrs::air_fall));
    f31_set = true;
  }
  rl::load_sda2_single(cpu, 0, kZero);
  if (!f31_set) rt::check_unset_register(cpu);
  ppc::fcmp(r, 0, r.fpr[0].ps0, r.fpr[31].ps0);
  // Bit 2 of the condition register is the equal bit of the float compare, so a fall value equal
  // to zero takes the plain fall.
  if ((r.cr & rt::cr_bit(2)) != 0) {
    r.gpr[3] = r.gpr[gobj_reg];
    rt::call_guest(cpu, c::ftCo_Fall_Enter, fall_return);
    return;
  }
  // The special fall gets the kind's value in f2 and the unit rate in f1, with 1, 0 and 1 in r4 to
  // r6.
  rl::move_fpr(cpu, 2, 31);
  rl::load_sda2_single(cpu, 1, kOne);
  r.gpr[3] = r.gpr[gobj_reg];
  r.gpr[4] = 1;
  r.gpr[5] = 0;
  r.gpr[6] = 1;
  rt::call_guest(cpu, at::ftCo_80096900, special_return);
}

// The move's words reset through the fighter in fp_reg (r0 = 0 and f0 the
// cleared value already loaded).
void reset_move_words(Cpu& cpu, u32 fp_reg) {
  auto& r = cpu.regs;
  const u32 fp = r.gpr[fp_reg];
  store_f32(cpu, fp + draw_value, r.fpr[0].ps0);
  store_f32(cpu, fp + charge_marker, r.fpr[0].ps0);
  rt::write32(cpu, fp + x2358, r.gpr[0]);
  // These four are the script variables, among them the arrow, shot and draw requests. Clearing
  // them stops a request left from before from acting on this use.
  for (const u32 var : {0x220Cu, 0x2208u, 0x2204u, 0x2200u}) rt::write32(cpu, fp + var, r.gpr[0]);
}

// The Start state entered (r4 holding its id) from the GObj in gobj_reg:
// f1 and f3 the cleared value, f2 the unit rate.
void change_to_start(Cpu& cpu, u32 gobj_reg, u32 ret) {
  auto& r = cpu.regs;
  // The zero in f1 starts the animation at its beginning. change_to_next does the same, whereas
  // end_collision passes the current frame there.
  rl::load_sda2_single(cpu, 1, kZero);
  r.gpr[3] = r.gpr[gobj_reg];
  rl::load_sda2_single(cpu, 2, kOne);
  r.gpr[5] = 0;
  r.gpr[6] = 0;
  rl::move_fpr(cpu, 3, 1);
  rt::call_guest(cpu, c::Fighter_ChangeMotionState, ret);
}

// The start animation's rate of the copied kind into f31, then handed on.
void set_start_rate(Cpu& cpu, u32 gobj_reg, u32 fp_reg, u32 attrs_reg, bool& f31_set, u32 ret) {
  auto& r = cpu.regs;
  r.gpr[0] = copied_kind(cpu, r.gpr[fp_reg]);
  const KindBranch b = rl::switch_kind(r, r.gpr[0], kSecondKind, kFirstKind);
  // Only the two known kinds load a rate. For another kind f31_set stays as the caller passed it
  // and the unset check runs before f31 is used.
  if (b != KindBranch::none) {
    rl::load_single(cpu, 31, r.gpr[attrs_reg] + branch_attr(b, &Attrs::start_rate));
    f31_set = true;
  }
  r.gpr[3] = r.gpr[gobj_reg];
  if (!f31_set) rt::check_unset_register(cpu);
  rl::move_fpr(cpu, 1, 31);
  rt::call_guest(cpu, at::ftAnim_SetAnimRate, ret);
}

// Ground entry: words reset, vertical speed zeroed, Start entered, hooks and animation rate set,
// animation applied, then the bow made. An answer of 1 from the bow routine ends the move at once
// through ft_8008A2BC.
void ftPv_SpecialNHt800FB880(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNHt800FB880;
  constexpr u32 kLanded = 0x800FB8D4, kChanged = 0x800FB920, kRated = 0x800FB970, kApplied = 0x800FB978;
  constexpr u32 kBowMade = 0x800FB980, kExit = 0x800FB9E0;
  auto& r = cpu.regs;
  const u32 entry_lr = r.lr;
  bool f31_set = false;
  u32 pc = self;
  for (;;) {
    switch (pc) {
      case self:
        // The return address goes into the caller's frame at +4, so this save has to come before
        // open_frame moves the stack pointer.
        r.gpr[0] = r.lr;
        save_gpr(cpu, 0, 4);
        // r0 is zeroed early because reset_move_words stores it, and the saves in between don't
        // change it.
        r.gpr[0] = 0;
        open_frame(cpu, kEnterSaves.size);
        save_fpr(cpu, 31, 72);
        save_gpr(cpu, 31, 68);
        r.gpr[31] = r.gpr[3];
        save_gpr(cpu, 30, 64);
        save_gpr(cpu, 29, 60);
        r.gpr[30] = gobj_user_data(cpu, r.gpr[3]);
        rl::load_sda2_single(cpu, 0, kZero);
        r.gpr[29] = attributes(cpu, r.gpr[30]);
        r.gpr[3] = r.gpr[30];
        reset_move_words(cpu, 30);
        rt::call_guest(cpu, at::ftCommon_8007D7FC, kLanded);
        pc = kLanded;
        break;
      case kLanded:
        rl::load_sda2_single(cpu, 0, kZero);
        // The first kind's id is the default and is replaced for kind 20, so a third kind would
        // enter state 401.
        r.gpr[4] = kFirstBase + kStart;
        store_f32(cpu, r.gpr[30] + f::self_vel + 4, r.fpr[0].ps0);
        r.gpr[3] = gobj_user_data(cpu, r.gpr[31]);
        r.gpr[0] = copied_kind(cpu, r.gpr[3]);
        ppc::cmpw(r, 0, r.gpr[0], kSecondKind);
        if (r.gpr[0] == kSecondKind) r.gpr[4] = kSecondBase + kStart;
        change_to_start(cpu, 31, kChanged);
        pc = kChanged;
        break;
      case kChanged:
        // The hooks go in after the state change, since a change clears them.
        rl::install_copy_clean_up(cpu, 31);
        set_start_rate(cpu, 31, 30, 29, f31_set, kRated);
        pc = kRated;
        break;
      case kRated:
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, c::ftAnim_8006EBA4, kApplied);
        pc = kApplied;
        break;
      case kApplied:
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, at::ftPv_SpecialNHt800FB5F4, kBowMade);
        pc = kBowMade;
        break;
      case kBowMade:
        ppc::cmpw(r, 0, r.gpr[3], 1);
        // The bow routine answers 1 for failure, so here anything else means that the move goes
        // on.
        if (r.gpr[3] != 1) {
          pc = kExit;
          break;
        }
        // With both words at 0, state_index reports that the fighter is outside the move.
        rl::forget_word(cpu, 31, arrow);
        rl::forget_word(cpu, 31, bow);
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, c::ft_8008A2BC, kExit);
        pc = kExit;
        break;
      case kExit: leave_registers(cpu, kEnterSaves, entry_lr); return;
      default: no_block("ftPv_SpecialNHt800FB880", pc);
    }
  }
}

// Air entry: the same path as on the ground without the landing call and without touching vertical
// speed, so momentum is kept. If no bow is made, the fighter falls with the kind's own fall value.
// The GObj is in r29 here, the fighter in r31 and the attributes in r30.
void ftPv_SpecialNHt800FBA00(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNHt800FBA00;
  constexpr u32 kChanged = 0x800FBA90, kRated = 0x800FBAE0, kApplied = 0x800FBAE8, kBowMade = 0x800FBAF0;
  constexpr u32 kFell = 0x800FBB84, kExit = 0x800FBBA4;
  auto& r = cpu.regs;
  const u32 entry_lr = r.lr;
  bool f31_set = false;
  u32 pc = self;
  for (;;) {
    switch (pc) {
      case self:
        r.gpr[0] = r.lr;
        // The state id is put in r4 before the words are reset and stays there until
        // change_to_start, as the steps between use other registers.
        r.gpr[4] = kFirstBase + kAirStart;
        save_gpr(cpu, 0, 4);
        r.gpr[0] = 0;
        open_frame(cpu, kEnterSaves.size);
        save_fpr(cpu, 31, 72);
        save_gpr(cpu, 31, 68);
        save_gpr(cpu, 30, 64);
        save_gpr(cpu, 29, 60);
        r.gpr[29] = r.gpr[3];
        r.gpr[31] = gobj_user_data(cpu, r.gpr[3]);
        rl::load_sda2_single(cpu, 0, kZero);
        r.gpr[30] = attributes(cpu, r.gpr[31]);
        reset_move_words(cpu, 31);
        r.gpr[3] = gobj_user_data(cpu, r.gpr[3]);
        r.gpr[0] = copied_kind(cpu, r.gpr[3]);
        ppc::cmpw(r, 0, r.gpr[0], kSecondKind);
        if (r.gpr[0] == kSecondKind) r.gpr[4] = kSecondBase + kAirStart;
        change_to_start(cpu, 29, kChanged);
        pc = kChanged;
        break;
      case kChanged:
        rl::install_copy_clean_up(cpu, 29);
        // The numbers name the GObj, fighter and attribute registers in that order; the ground
        // entry passes 31, 30 and 29 instead.
        set_start_rate(cpu, 29, 31, 30, f31_set, kRated);
        pc = kRated;
        break;
      case kRated:
        r.gpr[3] = r.gpr[29];
        rt::call_guest(cpu, c::ftAnim_8006EBA4, kApplied);
        pc = kApplied;
        break;
      case kApplied:
        r.gpr[3] = r.gpr[29];
        rt::call_guest(cpu, at::ftPv_SpecialNHt800FB5F4, kBowMade);
        pc = kBowMade;
        break;
      case kBowMade:
        ppc::cmpw(r, 0, r.gpr[3], 1);
        if (r.gpr[3] != 1) {
          pc = kExit;
          break;
        }
        rl::forget_word(cpu, 29, arrow);
        rl::forget_word(cpu, 29, bow);
        // Whichever fall is chosen, control goes on to the exit. kFell and kExit are the return
        // addresses the two calls are given.
        fall_or_special_fall(cpu, 29, 31, 30, f31_set, kFell, kExit);
        pc = kExit;
        break;
      case kExit: leave_registers(cpu, kEnterSaves, entry_lr); return;
      default: no_block("ftPv_SpecialNHt800FBA00", pc);
    }
  }
}

// --- Start (draw) states ---

// The draw flag consumed once the charge starts: the marker from the
// cleared value to the unit rate (the compare in fN).
void take_draw_flag(Cpu& cpu, u32 fp, u32 n) {
  auto& r = cpu.regs;
  r.gpr[0] = rt::read32(cpu, fp + draw_flag);
  ppc::cmpw(r, 0, r.gpr[0], 0);
  // Without a flag from the script the marker stays at zero, and start_interrupt then neither
  // draws nor looks at the button.
  if (r.gpr[0] == 0) return;
  rl::load_sda2_single(cpu, n, kZero);
  rl::load_single(cpu, 0, fp + charge_marker);
  ppc::fcmp(r, 0, r.fpr[n].ps0, r.fpr[0].ps0);
  // A marker that has already been raised is left alone, and in that case the flag is not consumed
  // either.
  if ((r.cr & rt::cr_bit(2)) == 0) return;
  rl::load_sda2_single(cpu, 0, kOne);
  r.gpr[0] = 0;
  store_f32(cpu, fp + charge_marker, r.fpr[0].ps0);
  rt::write32(cpu, fp + draw_flag, 0);
}

// The fixed vectors copied to the frame (+60, +72, +84), the aim fields
// written from them into the fighter re-read into r29, then atan2f.
void aim_from_vectors(Cpu& cpu, u32 ret) {
  auto& r = cpu.regs;
  const u32 sp = r.gpr[1];
  // r30 must already hold the address of the fixed vectors, which both callers set in their first
  // block.
  const u32 v = r.gpr[30];
  r.gpr[29] = gobj_user_data(cpu, r.gpr[31]);
  const u32 fp = r.gpr[29];
  auto word = [&](u32 i) { return rt::read32(cpu, v + 4 * i); };
  // The vectors are copied as raw words, so their bits reach the frame unchanged, and then read
  // back as floats for the sums.
  r.gpr[3] = word(0);
  r.gpr[0] = word(1);
  rt::write32(cpu, sp + 60, r.gpr[3]);
  rt::write32(cpu, sp + 64, r.gpr[0]);
  r.gpr[0] = word(2);
  rt::write32(cpu, sp + 68, r.gpr[0]);
  r.gpr[3] = word(3);
  r.gpr[0] = word(4);
  rt::write32(cpu, sp + 72, r.gpr[3]);
  rt::write32(cpu, sp + 76, r.gpr[0]);
  r.gpr[0] = word(5);
  rt::write32(cpu, sp + 80, r.gpr[0]);
  r.gpr[3] = word(6);
  r.gpr[0] = word(7);
  rl::load_single(cpu, 1, sp + 72);
  rt::write32(cpu, sp + 84, r.gpr[3]);
  rt::write32(cpu, sp + 88, r.gpr[0]);
  r.gpr[0] = word(8);
  rt::write32(cpu, sp + 92, r.gpr[0]);
  rl::load_single(cpu, 0, sp + 84);
  // The offset is the second vector minus the third, x here and y below. A second vector of (5, 3)
  // and a third of (1, 1) give (4, 2).
  r.fpr[0].ps0 = ppc::fsubs(r.fpr[1].ps0, r.fpr[0].ps0);
  store_f32(cpu, fp + aim_offset, r.fpr[0].ps0);
  rl::load_single(cpu, 1, sp + 76);
  rl::load_single(cpu, 0, sp + 88);
  r.fpr[0].ps0 = ppc::fsubs(r.fpr[1].ps0, r.fpr[0].ps0);
  store_f32(cpu, fp + aim_offset + 4, r.fpr[0].ps0);
  rl::load_sda2_single(cpu, 0, kZero);
  store_f32(cpu, fp + aim_offset + 8, r.fpr[0].ps0);
  rl::load_single(cpu, 3, sp + 76);
  rl::load_single(cpu, 1, sp + 64);
  rl::load_single(cpu, 2, sp + 72);
  rl::load_single(cpu, 0, sp + 60);
  // The angle runs from the first vector to the second, with the y difference in f1 and the x
  // difference in f2, the order atan2f expects. From (0, 0) to (1, 1) it comes to about 0.785.
  r.fpr[1].ps0 = ppc::fsubs(r.fpr[3].ps0, r.fpr[1].ps0);
  r.fpr[2].ps0 = ppc::fsubs(r.fpr[2].ps0, r.fpr[0].ps0);
  rt::call_guest(cpu, at::atan2f, ret);
}

// The angle stored, then the arrow placed along the vectors when one is
// held; true when the call was made (it returns to `ret`).
bool place_arrow(Cpu& cpu, u32 ret) {
  auto& r = cpu.regs;
  // f1 still holds the result of atan2f and r29 the fighter from aim_from_vectors, so this has to
  // be the next step after that call.
  store_f32(cpu, r.gpr[29] + aim_angle, r.fpr[1].ps0);
  r.gpr[3] = rt::read32(cpu, r.gpr[29] + arrow);
  ppc::cmplw(r, 0, r.gpr[3], 0);
  if (r.gpr[3] == 0) return false;
  // These are the copies of the second and first vector that aim_from_vectors left in the caller's
  // frame, which must still be open.
  r.gpr[4] = r.gpr[1] + 72;
  r.gpr[5] = r.gpr[1] + 60;
  rt::call_guest(cpu, at::it_802A8398, ret);
  return true;
}

// The next state (Index of the copied kind's column) entered from the GObj
// in r31 at frame 0 with the unit rate; the call returns to `ret`.
void change_to_next(Cpu& cpu, Index index, u32 ret) {
  auto& r = cpu.regs;
  r.gpr[3] = gobj_user_data(cpu, r.gpr[31]);
  // As in the entries, the first kind's id is the default and the high branch replaces it. kLoop
  // gives 402, or 515 for kind 20.
  r.gpr[4] = kFirstBase + index;
  r.gpr[0] = copied_kind(cpu, r.gpr[3]);
  if (rl::switch_kind(r, r.gpr[0], kSecondKind, kFirstKind) == KindBranch::high) r.gpr[4] = kSecondBase + index;
  rl::load_sda2_single(cpu, 1, kZero);
  // The flags are built in two steps, 0x40000 here and 0x10 below, and come to the value of
  // kNextState.
  r.gpr[5] = 0x40000;
  rl::load_sda2_single(cpu, 2, kOne);
  r.gpr[3] = r.gpr[31];
  rl::move_fpr(cpu, 3, 1);
  r.gpr[5] += 0x10;
  r.gpr[6] = 0;
  rt::call_guest(cpu, c::Fighter_ChangeMotionState, ret);
}

// One step of the ground draw: take the draw flag, hand on the animation rate, nock the arrow if
// asked, aim, and place the arrow. When the animation has no frames left the Loop state follows; a
// failed arrow creation ends the move through ft_8008A2BC.
void ftPv_HtSpecialNStart_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftPv_HtSpecialNStart_Anim;
  constexpr u32 kRated = 0x800FBC4C, kNocked = 0x800FBC54, kAimed = 0x800FBCEC, kPlaced = 0x800FBD08;
  constexpr u32 kFramesLeft = 0x800FBD10, kChanged = 0x800FBD60, kApplied = 0x800FBD84, kFailed = 0x800FBD88;
  constexpr u32 kStood = 0x800FBDE0;
  constexpr Saves kSaves{112, 29, 108, -1};
  auto& r = cpu.regs;
  const u32 entry_lr = r.lr;
  bool f1_set = false;
  u32 pc = self;
  for (;;) {
    switch (pc) {
      case self: {
        enter_frame(cpu, kSaves.size);
        save_gpr(cpu, 31, 108);
        r.gpr[31] = r.gpr[3];
        save_gpr(cpu, 30, 104);
        save_gpr(cpu, 29, 100);
        r.gpr[4] = gobj_user_data(cpu, r.gpr[3]);
        // Set here for aim_from_vectors, which runs two calls later and finds the vectors through
        // r30.
        r.gpr[30] = at::ftPv_Init_803B7548;
        r.gpr[3] = attributes(cpu, r.gpr[4]);
        take_draw_flag(cpu, r.gpr[4], 2);
        r.gpr[0] = copied_kind(cpu, r.gpr[4]);
        const KindBranch b = rl::switch_kind(r, r.gpr[0], kSecondKind, kFirstKind);
        if (b != KindBranch::none) {
          // The ground step passes the start rate again on each run; the air step doesn't set it
          // and relies on the rate already in place.
          rl::load_single(cpu, 1, r.gpr[3] + branch_attr(b, &Attrs::start_rate));
          f1_set = true;
        }
        r.gpr[3] = r.gpr[31];
        if (!f1_set) rt::check_unset_register(cpu);
        rt::call_guest(cpu, at::ftAnim_SetAnimRate, kRated);
        pc = kRated;
        break;
      }
      case kRated:
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, at::ftPv_SpecialNHt800FB500, kNocked);
        pc = kNocked;
        break;
      case kNocked:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        // Nonzero means the arrow was asked for but not made. No request, or an arrow already
        // held, gives 0 and the step goes on.
        if (r.gpr[3] != 0) {
          pc = kFailed;
          break;
        }
        aim_from_vectors(cpu, kAimed);
        pc = kAimed;
        break;
      case kAimed:
        // The returned flag is not needed, because the next block is the same whether or not an
        // arrow was placed.
        place_arrow(cpu, kPlaced);
        pc = kPlaced;
        break;
      case kPlaced:
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, c::ftAnim_IsFramesRemaining, kFramesLeft);
        pc = kFramesLeft;
        break;
      case kFramesLeft:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        // While frames remain, the fighter stays in the Start state and this step runs again.
        if (r.gpr[3] != 0) {
          pc = kStood;
          break;
        }
        change_to_next(cpu, kLoop, kChanged);
        pc = kChanged;
        break;
      case kChanged:
        rl::install_copy_clean_up(cpu, 31);
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, c::ftAnim_8006EBA4, kApplied);
        pc = kApplied;
        break;
      case kApplied: pc = kStood; break;
      case kFailed:
        // Both words are emptied before the ending, so neither item is reached through the fighter
        // afterwards.
        rl::forget_word(cpu, 31, arrow);
        rl::forget_word(cpu, 31, bow);
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, c::ft_8008A2BC, kStood);
        pc = kStood;
        break;
      case kStood: leave_registers(cpu, kSaves, entry_lr); return;
      default: no_block("ftPv_HtSpecialNStart_Anim", pc);
    }
  }
}

// The air draw follows the ground one except in two places: it leaves the animation rate alone,
// and a failed arrow creation leads to the plain or special fall instead of standing.
void ftPv_HtSpecialAirNStart_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftPv_HtSpecialAirNStart_Anim;
  constexpr u32 kNocked = 0x800FBF9C, kAimed = 0x800FC034, kPlaced = 0x800FC050, kFramesLeft = 0x800FC058;
  constexpr u32 kChanged = 0x800FC0A8, kApplied = 0x800FC0CC, kFailed = 0x800FC0D0, kFell = 0x800FC15C;
  constexpr u32 kExit = 0x800FC17C;
  constexpr Saves kSaves{120, 28, 108, 112};
  auto& r = cpu.regs;
  const u32 entry_lr = r.lr;
  bool f31_set = false;
  u32 pc = self;
  for (;;) {
    switch (pc) {
      case self:
        enter_frame(cpu, kSaves.size);
        // f31 is saved at the start because the failing path loads the kind's fall value into it,
        // and the guest caller expects it unchanged.
        save_fpr(cpu, 31, 112);
        save_gpr(cpu, 31, 108);
        r.gpr[31] = r.gpr[3];
        save_gpr(cpu, 30, 104);
        save_gpr(cpu, 29, 100);
        save_gpr(cpu, 28, 96);
        r.gpr[29] = gobj_user_data(cpu, r.gpr[3]);
        r.gpr[30] = at::ftPv_Init_803B7548;
        r.gpr[28] = attributes(cpu, r.gpr[29]);
        take_draw_flag(cpu, r.gpr[29], 1);
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, at::ftPv_SpecialNHt800FB500, kNocked);
        pc = kNocked;
        break;
      case kNocked:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        // The failure path uses the fighter in r29 and the attributes in r28, both set in the
        // first block.
        if (r.gpr[3] != 0) {
          pc = kFailed;
          break;
        }
        aim_from_vectors(cpu, kAimed);
        pc = kAimed;
        break;
      case kAimed:
        place_arrow(cpu, kPlaced);
        pc = kPlaced;
        break;
      case kPlaced:
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, c::ftAnim_IsFramesRemaining, kFramesLeft);
        pc = kFramesLeft;
        break;
      case kFramesLeft:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        if (r.gpr[3] != 0) {
          pc = kExit;
          break;
        }
        change_to_next(cpu, kAirLoop, kChanged);
        pc = kChanged;
        break;
      case kChanged:
        rl::install_copy_clean_up(cpu, 31);
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, c::ftAnim_8006EBA4, kApplied);
        pc = kApplied;
        break;
      case kApplied:
      case kFell: pc = kExit; break;
      case kFailed:
        rl::forget_word(cpu, 31, arrow);
        rl::forget_word(cpu, 31, bow);
        fall_or_special_fall(cpu, 31, 29, 28, f31_set, kFell, kExit);
        pc = kExit;
        break;
      case kExit: leave_registers(cpu, kSaves, entry_lr); return;
      default: no_block("ftPv_HtSpecialAirNStart_Anim", pc);
    }
  }
}

// The draw advanced by the unit rate up to the kind's full draw once the
// charge has started; the release state (End) entered when the special
// button is let go. The air version is the same code 0x1CC further on.
template <u32 Self, Index End>
void start_interrupt(Cpu& cpu) {
  // Zero for the ground entry and 0x1CC for the air one, so one list of labels serves both. The
  // exit at 0x800FC458 becomes 0x800FC624 in the air.
  constexpr u32 kOffset = Self - at::ftPv_HtSpecialNStart_IASA;
  constexpr u32 kAdvance = 0x800FC3A0 + kOffset, kCap = 0x800FC3D8 + kOffset, kButton = 0x800FC3E8 + kOffset;
  constexpr u32 kRelease = 0x800FC3F4 + kOffset, kChanged = 0x800FC43C + kOffset, kExit = 0x800FC458 + kOffset;
  constexpr Saves kSaves{40, 31, 36, -1};
  auto& r = cpu.regs;
  const u32 entry_lr = r.lr;
  bool f2_set = false;
  u32 pc = Self;
  for (;;) {
    switch (pc) {
      case Self:
        enter_frame(cpu, kSaves.size);
        save_gpr(cpu, 31, 36);
        r.gpr[31] = r.gpr[3];
        r.gpr[3] = gobj_user_data(cpu, r.gpr[3]);
        rl::load_sda2_single(cpu, 1, kZero);
        rl::load_single(cpu, 0, r.gpr[3] + charge_marker);
        r.gpr[4] = attributes(cpu, r.gpr[3]);
        ppc::fcmp(r, 0, r.fpr[1].ps0, r.fpr[0].ps0);
        // While the marker is zero the step ends here, so letting go of the button before the
        // charge has started doesn't release yet. The release comes on the first step after the
        // marker is raised on which the button is up.
        pc = (r.cr & rt::cr_bit(2)) != 0 ? kExit : kAdvance;
        break;
      case kAdvance: {
        rl::load_single(cpu, 1, r.gpr[3] + draw_value);
        rl::load_sda2_single(cpu, 0, kOne);
        // With a step of 1.0, a full draw of 60 and a value of 59.5, this stores 60.5 and the cap
        // block brings it back to 60.
        r.fpr[0].ps0 = ppc::fadds(r.fpr[1].ps0, r.fpr[0].ps0);
        store_f32(cpu, r.gpr[3] + draw_value, r.fpr[0].ps0);
        r.gpr[0] = copied_kind(cpu, r.gpr[3]);
        const KindBranch b = rl::switch_kind(r, r.gpr[0], kSecondKind, kFirstKind);
        if (b != KindBranch::none) {
          rl::load_single(cpu, 2, r.gpr[4] + branch_attr(b, &Attrs::full_draw));
          f2_set = true;
        }
        pc = kCap;
        break;
      }
      case kCap:
        if (!f2_set) rt::check_unset_register(cpu);
        rl::load_single(cpu, 0, r.gpr[3] + draw_value);
        ppc::fcmp(r, 0, r.fpr[0].ps0, r.fpr[2].ps0);
        // Bit 1 is the greater-than bit, so a value equal to the full draw is left alone.
        if ((r.cr & rt::cr_bit(1)) != 0) store_f32(cpu, r.gpr[3] + draw_value, r.fpr[2].ps0);
        pc = kButton;
        break;
      case kButton:
        // The word of held buttons is tested here, not the presses, so the draw lasts as long as
        // the button is down.
        r.gpr[0] = ppc::record(r, rt::read32(cpu, r.gpr[3] + f::buttons) & 0x200);
        pc = r.gpr[0] != 0 ? kExit : kRelease;
        break;
      case kRelease:
        // The draw value is not changed on release, so the shot in the End state uses the draw
        // reached here.
        change_to_next(cpu, End, kChanged);
        pc = kChanged;
        break;
      case kChanged:
        rl::install_copy_clean_up(cpu, 31);
        pc = kExit;
        break;
      case kExit: leave_registers(cpu, kSaves, entry_lr); return;
      default:
        no_block(Self == at::ftPv_HtSpecialNStart_IASA ? "ftPv_HtSpecialNStart_IASA" : "ftPv_HtSpecialAirNStart_IASA",
                 pc);
    }
  }
}

// --- Ground/air switches (Start and Loop) ---

// The same state of the other situation at the frame reached, the copy
// bookkeeping again, the new state's animation applied. The air step
// switches only on exactly 1.
template <u32 Self, bool ToAir, Index Target>
void switch_on_collision(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kCollFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 step = call_from < Self, ToAir ? at::ft_80082708 : at::ft_80081D0C > (cpu, {gobj});
  // Leaving the ground is signalled by 0, so any nonzero answer keeps a ground state as it is.
  if (ToAir ? step != 0 : step != 1) return;
  // The target pairs kind 20 with its id and gives the other id for the rest. For kAirLoop that is
  // 518, or 405 for the first kind.
  const ca::SwitchTarget target{kSecondKind, kSecondBase + Target, kFirstBase + Target};
  ca::switch_keep_frame<ToAir>(cpu, gobj, fp, target, kKeepMotion);
  // The switch is a state change, so the hooks are stored again. Draw value, marker and items are
  // not touched, and the draw continues where it was.
  state_hooks::install_copy_clean_up_ko_first(cpu, gobj_user_data(cpu, gobj));
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// --- Loop (hold) states ---

// The aim fields from the fixed vectors every frame, the arrow placed along
// them when one is held.
void loop_anim(Cpu& cpu) {
  // Registered for both the ground and the air Loop, since nothing here depends on the situation.
  rt::Frame frame = rt::frame_enter(cpu, 64);
  auto& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The three copies lie 12 bytes apart at +8, +20 and +32 of the frame just opened, so they need
  // r1 as it is after frame_enter.
  const u32 v0 = r.gpr[1] + 8, v1 = r.gpr[1] + 20, v2 = r.gpr[1] + 32;
  rt::guest_memmove(cpu, v0, at::ftPv_Init_803B7548, 12);
  rt::guest_memmove(cpu, v1, at::ftPv_Init_803B7548 + 12, 12);
  rt::guest_memmove(cpu, v2, at::ftPv_Init_803B7548 + 24, 12);
  // The same sums as in aim_from_vectors: second minus third vector for the offset, and second
  // minus first for the angle.
  store_f32(cpu, fp + aim_offset, ppc::fsubs(f32_at(cpu, v1), f32_at(cpu, v2)));
  store_f32(cpu, fp + aim_offset + 4, ppc::fsubs(f32_at(cpu, v1 + 4), f32_at(cpu, v2 + 4)));
  store_f32(cpu, fp + aim_offset + 8, 0.0);
  // atan2f takes y in f1 and x in f2. They are set by hand because call_from is given no argument
  // list here.
  set_fpr(r, 1, ppc::fsubs(f32_at(cpu, v1 + 4), f32_at(cpu, v0 + 4)));
  set_fpr(r, 2, ppc::fsubs(f32_at(cpu, v1), f32_at(cpu, v0)));
  call_from<kBody, at::atan2f>(cpu);
  store_f32(cpu, fp + aim_angle, r.fpr[1].ps0);
  // The second vector goes before the first, the same order as in place_arrow.
  if (rt::read32(cpu, fp + arrow) != 0) call_from<kBody, at::it_802A8398>(cpu, {rt::read32(cpu, fp + arrow), v1, v0});
}

// The full draw every frame; the release state once the button is let go.
template <u32 Self, Index End>
void loop_interrupt(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // Being in the Loop means the draw animation has finished, so the value is set to the full draw
  // even if the steps in Start fell short of it. Another copied kind keeps the value it has.
  if (const Attrs* a = attrs_of(copied_kind(cpu, fp)); a != nullptr)
    store_f32(cpu, fp + draw_value, f32_at(cpu, sa + a->full_draw));
  if ((rt::read32(cpu, fp + f::buttons) & 0x200) != 0) return;
  // For kind 6 the ground release is 401 + 2 = 403 and the air one 406; for kind 20 they are 516
  // and 519.
  sc::change_motion_state<Self>(cpu, gobj, state_id(ca::copied_kind_of(cpu, gobj), End), kNextState);
  state_hooks::install_copy_clean_up_ko_first(cpu, gobj_user_data(cpu, gobj));
}

// --- End (release) states ---

void ftPv_HtSpecialNEnd_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftPv_HtSpecialNEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Nothing is done until the release animation is over; the shot itself happens in the collision
  // step.
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  forget<bow>(cpu, gobj);
  call_from<self, c::ft_8008A2BC>(cpu, {gobj});
}

// Air ending: once no frames are left, both item words are cleared and the fighter goes into the
// plain or special fall, depending on the copied kind's fall value.
void ftPv_HtSpecialAirNEnd_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftPv_HtSpecialAirNEnd_Anim;
  constexpr u32 kFramesLeft = 0x800FC2A0, kFell = 0x800FC334, kExit = 0x800FC354;
  constexpr Saves kSaves{72, 29, 60, 64};
  auto& r = cpu.regs;
  const u32 entry_lr = r.lr;
  bool f31_set = false;
  u32 pc = self;
  for (;;) {
    switch (pc) {
      case self:
        enter_frame(cpu, kSaves.size);
        save_registers(cpu, kSaves);
        r.gpr[29] = r.gpr[3];
        r.gpr[31] = gobj_user_data(cpu, r.gpr[3]);
        r.gpr[30] = attributes(cpu, r.gpr[31]);
        // r3 still holds the GObj from the entry, as the lines above only copy it, so the call
        // needs no setup.
        rt::call_guest(cpu, c::ftAnim_IsFramesRemaining, kFramesLeft);
        pc = kFramesLeft;
        break;
      case kFramesLeft:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        if (r.gpr[3] != 0) {
          pc = kExit;
          break;
        }
        rl::forget_word(cpu, 29, arrow);
        rl::forget_word(cpu, 29, bow);
        fall_or_special_fall(cpu, 29, 31, 30, f31_set, kFell, kExit);
        pc = kExit;
        break;
      case kFell: pc = kExit; break;
      case kExit: leave_registers(cpu, kSaves, entry_lr); return;
      default: no_block("ftPv_HtSpecialAirNEnd_Anim", pc);
    }
  }
}

// The arrow shot (on its request), then the switch to the other
// situation's release state at the frame reached.
template <u32 Self, bool ToAir>
void end_collision(Cpu& cpu) {
  // The ground and air routines have the same layout, so the labels are written as distances from
  // the entry. The ground exit is 0x800FC934 + 0xA4 = 0x800FC9D8.
  constexpr u32 kShot = Self + 0x20, kStepped = Self + 0x28, kMoved = Self + 0x38, kChanged = Self + 0x80;
  constexpr u32 kExit = Self + 0xA4;
  constexpr Saves kSaves{40, 30, 36, -1};
  auto& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = Self;
  for (;;) {
    switch (pc) {
      case Self:
        enter_frame(cpu, kSaves.size);
        save_registers(cpu, kSaves);
        r.gpr[30] = r.gpr[3];
        r.gpr[31] = gobj_user_data(cpu, r.gpr[3]);
        // The shot comes before the collision test, so on a frame that has both, the arrow leaves
        // before the state changes.
        rt::call_guest(cpu, at::ftPv_SpecialNHt800FB6DC, kShot);
        pc = kShot;
        break;
      case kShot:
        r.gpr[3] = r.gpr[30];
        // The ground version runs the test for losing the floor, the air version the one for
        // landing, and the next block reads their answers differently.
        rt::call_guest(cpu, ToAir ? at::ft_80082708 : at::ft_80081D0C, kStepped);
        pc = kStepped;
        break;
      case kStepped:
        if constexpr (ToAir) {
          ppc::cmpw(r, 0, r.gpr[3], 0);
          if (r.gpr[3] != 0) {
            pc = kExit;
            break;
          }
        } else {
          ppc::cmpw(r, 0, r.gpr[3], 1);
          if (r.gpr[3] != 1) {
            pc = kExit;
            break;
          }
        }
        r.gpr[3] = r.gpr[31];
        // This call takes the fighter and not the GObj, and it runs before the state change.
        rt::call_guest(cpu, ToAir ? at::ftCommon_8007D5D4 : at::ftCommon_8007D7FC, kMoved);
        pc = kMoved;
        break;
      case kMoved: {
        constexpr Index target = ToAir ? kAirEnd : kEnd;
        r.gpr[3] = gobj_user_data(cpu, r.gpr[30]);
        r.gpr[4] = kFirstBase + target;
        // The frame reached goes in f1, so the other situation's release animation carries on from
        // there instead of starting over.
        rl::load_single(cpu, 1, r.gpr[31] + f::anim_frame);
        r.gpr[0] = copied_kind(cpu, r.gpr[3]);
        ppc::cmpw(r, 0, r.gpr[0], kSecondKind);
        // Kind 20 takes its own id here. Going to the air that is 519, and 406 for the rest.
        if (r.gpr[0] == kSecondKind) r.gpr[4] = kSecondBase + target;
        r.gpr[5] = 0x0C4C0000;
        rl::load_sda2_single(cpu, 2, kOne);
        rl::load_sda2_single(cpu, 3, kZero);
        r.gpr[3] = r.gpr[30];
        // Added to the upper half set above, this gives 0x0C4C5090, the flags of kKeepMotion that
        // the Start and Loop switches use.
        r.gpr[5] += 0x5090;
        r.gpr[6] = 0;
        rt::call_guest(cpu, c::Fighter_ChangeMotionState, kChanged);
        pc = kChanged;
        break;
      }
      case kChanged:
        // r30 holds the GObj in this routine, so its number is passed, and the hooks go in after
        // the change that cleared them.
        rl::install_copy_clean_up(cpu, 30);
        r.gpr[3] = r.gpr[30];
        rt::call_guest(cpu, c::ftAnim_8006EBA4, kExit);
        pc = kExit;
        break;
      case kExit: leave_registers(cpu, kSaves, entry_lr); return;
      default: no_block(ToAir ? "ftPv_HtSpecialNEnd_Coll" : "ftPv_HtSpecialAirNEnd_Coll", pc);
    }
  }
}

// One host function for the three ground physics entries, which is possible because it is built on
// kBody and not on an entry's own address.
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, c::ft_80084F3C>;

// Binds the entry addresses to their bodies. The templates appear once per situation with the
// state they lead to, and the End states have empty input steps, so a release can't be changed by
// a button.
constexpr game::Port kPorts[] = {
    {at::ftPv_SpecialNHt800FB394, state_index_entry, rk::r3},
    {at::ftPv_SpecialNHt800FB418, forget_entry<arrow>, rk::none},
    {at::ftPv_SpecialNHt800FB444, forget_entry<bow>, rk::none},
    {at::ftPv_SpecialNHt800FB470, flag_query_entry, rk::r3},
    {at::ftPv_SpecialNHt800FB500, ftPv_SpecialNHt800FB500, rk::r3},
    {at::ftPv_SpecialNHt800FB5F4, ftPv_SpecialNHt800FB5F4, rk::r3},
    {at::ftPv_SpecialNHt800FB6DC, ftPv_SpecialNHt800FB6DC, rk::none},
    {at::ftPv_SpecialNHt800FB800, remove_entry<at::ftPv_SpecialNHt800FB800, arrow, at::it_802A8A7C>, rk::none},
    {at::ftPv_SpecialNHt800FB840, remove_entry<at::ftPv_SpecialNHt800FB840, bow, at::it_802AF304>, rk::none},
    {at::ftPv_SpecialNHt800FB880, ftPv_SpecialNHt800FB880, rk::none},
    {at::ftPv_SpecialNHt800FBA00, ftPv_SpecialNHt800FBA00, rk::none},
    {at::ftPv_HtSpecialNStart_Anim, ftPv_HtSpecialNStart_Anim, rk::none},
    {at::ftPv_HtSpecialNLoop_Anim, loop_anim, rk::none},
    {at::ftPv_HtSpecialNEnd_Anim, ftPv_HtSpecialNEnd_Anim, rk::none},
    {at::ftPv_HtSpecialAirNStart_Anim, ftPv_HtSpecialAirNStart_Anim, rk::none},
    {at::ftPv_HtSpecialAirNLoop_Anim, loop_anim, rk::none},
    {at::ftPv_HtSpecialAirNEnd_Anim, ftPv_HtSpecialAirNEnd_Anim, rk::none},
    {at::ftPv_HtSpecialNStart_IASA, start_interrupt<at::ftPv_HtSpecialNStart_IASA, kEnd>, rk::none},
    {at::ftPv_HtSpecialNLoop_IASA, loop_interrupt<at::ftPv_HtSpecialNLoop_IASA, kEnd>, rk::none},
    {at::ftPv_HtSpecialNEnd_IASA, rt::empty_port, rk::none},
    {at::ftPv_HtSpecialAirNStart_IASA, start_interrupt<at::ftPv_HtSpecialAirNStart_IASA, kAirEnd>, rk::none},
    {at::ftPv_HtSpecialAirNLoop_IASA, loop_interrupt<at::ftPv_HtSpecialAirNLoop_IASA, kAirEnd>, rk::none},
    {at::ftPv_HtSpecialAirNEnd_IASA, rt::empty_port, rk::none},
    {at::ftPv_HtSpecialNStart_Phys, kGroundPhys, rk::none},
    {at::ftPv_HtSpecialNLoop_Phys, kGroundPhys, rk::none},
    {at::ftPv_HtSpecialNEnd_Phys, kGroundPhys, rk::none},
    {at::ftPv_HtSpecialAirNStart_Phys, sc::air_physics, rk::none},
    {at::ftPv_HtSpecialAirNLoop_Phys, sc::air_physics, rk::none},
    {at::ftPv_HtSpecialAirNEnd_Phys, sc::air_physics, rk::none},
    {at::ftPv_HtSpecialNStart_Coll, switch_on_collision<at::ftPv_HtSpecialNStart_Coll, true, kAirStart>, rk::none},
    {at::ftPv_HtSpecialNLoop_Coll, switch_on_collision<at::ftPv_HtSpecialNLoop_Coll, true, kAirLoop>, rk::none},
    {at::ftPv_HtSpecialNEnd_Coll, end_collision<at::ftPv_HtSpecialNEnd_Coll, true>, rk::none},
    {at::ftPv_HtSpecialAirNStart_Coll, switch_on_collision<at::ftPv_HtSpecialAirNStart_Coll, false, kStart>, rk::none},
    {at::ftPv_HtSpecialAirNLoop_Coll, switch_on_collision<at::ftPv_HtSpecialAirNLoop_Coll, false, kLoop>, rk::none},
    {at::ftPv_HtSpecialAirNEnd_Coll, end_collision<at::ftPv_HtSpecialAirNEnd_Coll, false>, rk::none},
};
// Fails the build when an entry is out of address order, so additions go where their address puts
// them.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialhestor
