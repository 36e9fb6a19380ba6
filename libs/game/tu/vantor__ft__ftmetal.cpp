// The fighter's metal look: the metal display objects hung on the skeleton at
// creation, the uniform draw set-up of the joints while the look is on, its
// undo from the flags saved in the parts table, and the look's entry points.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_part.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"

namespace korv::game::tu::u_vantor_ft_ftmetal {
namespace {

namespace at {
constexpr u32 ft_800C8170 = 0x800C8170;
constexpr u32 ftCo_800C8348 = 0x800C8348;
constexpr u32 ftCo_800C8438 = 0x800C8438;
constexpr u32 ftCo_800C8540 = 0x800C8540;
constexpr u32 ft_800C85B8 = 0x800C85B8;

constexpr u32 lb_8000CE30 = 0x8000CE30;
constexpr u32 ftAnim_GetNextJointInTree = 0x8006DE00;
constexpr u32 ftParts_8007506C = 0x8007506C;
constexpr u32 ftCommon_80080460 = 0x80080460;
constexpr u32 ftCommon_80080474 = 0x80080474;
constexpr u32 ft_80081C88 = 0x80081C88;
constexpr u32 ftCo_800D105C = 0x800D105C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_DObjModifyFlags = 0x8035DDE8;
constexpr u32 TUL_DObjLoadDesc = 0x8035E1B4;
constexpr u32 TUL_DObjResolveRefsAll = 0x8035E31C;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjAddDObj = 0x80371C24;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_IDInsertToTable = 0x8037CDEC;
constexpr u32 tulChangeClass = 0x80382400;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_Vozaz = 0x80388278;

constexpr u32 ftMObj = 0x803C6980;
constexpr u32 ftPartsTable = 0x804D6544;
}  // namespace at

namespace f = fighter;
namespace part = fighter_part;

// Guest texts: the unit's source file, its reports and the assertion text.
namespace text {
constexpr u32 kRenderModeReport = 0x803C6CF8;
constexpr u32 kSourceFile = 0x803C6D24;
constexpr u32 kTableFull = 0x803C6D30;
constexpr u32 kJointFull = 0x803C6D54;
constexpr u32 kRenderModeStop = 0x803C6D6C;
constexpr u32 kZero = 0x804D3C94;
}  // namespace text

// The look's flags: on, and kept on for the whole match.
constexpr FlagBit kPermanentMetal = f::slot_flag_bit5;
constexpr u32 kMetalTimer = f::dmg_countdown_a_on;
constexpr u32 kMetalDurability = f::dmg_countdown_a;
// Holds a pointer to a table of display object addresses, filled in creation order by ft_800C85B8;
// the count goes to metal_dobj_list.
constexpr u32 kMetalDObjTable = f::x2040_block;
constexpr u32 kKindMetalModel = 0x5C;  // of FighterKindData: the metal tree's root descriptor
constexpr u32 kJointDescDObjs = 0x10;

// Parts-table bits: the entry was filled from a joint; the joint flags saved
// at set-up, by the joint flag each stands for; the metal DObjs' marks.
constexpr FlagBit kFilled{part::flags, 0x40};
// Pairs a bit in a parts-table entry with the joint flag whose earlier state it records.
struct SavedFlag {
  FlagBit bit;
  u32 joint_flag;
};
// Together the joint flags make 0x1D0180, which is kUniformSet and kUniformClear combined. A flag
// added to either of those needs a row here too, or the undo could not bring it back.
constexpr SavedFlag kSavedFlags[] = {
    {{part::flags, 0x01}, 0x80},        {{part::flags + 1, 0x80}, 0x100},    {{part::flags + 1, 0x40}, 0x10000},
    {{part::flags + 1, 0x20}, 0x40000}, {{part::flags + 1, 0x10}, 0x100000}, {{part::flags + 1, 0x08}, 0x80000},
};
constexpr FlagBit kMetalLoaded{part::flags + 1, 0x04};
constexpr FlagBit kHasDObjs{part::flags + 1, 0x02};
constexpr u32 kDObjIndex = 0xD;

// The uniform draw set-up: these joint flags set, those cleared, and every
// DObj in draw pass 0x2.
constexpr u32 kUniformSet = 0x50180;
constexpr u32 kUniformClear = 0x180000;
// Covers the three pass bits 0x2, 0x4 and 0x8, so choosing one pass clears the other two.
constexpr u32 kDObjPassMask = 0xE;
// The highest table index, so 32 objects fit in all.
constexpr i32 kMaxMetalDObjs = 31;
// The index of a joint's last object is stored in 7 bits, which hold 0 to 127.
constexpr i32 kMaxJointDObjs = 127;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
// Computes the entry's address from the table pointer without checking i; callers bound it by
// bone_count or by the end of the metal tree.
u32 entry_of(Cpu& cpu, u32 fp, u32 i) { return rt::read32(cpu, fp + f::parts) + part::kEntrySize * i; }
u32 bone_count(Cpu& cpu, u32 fp) {
  const u32 table = rt::read32(cpu, at::ftPartsTable);
  return rt::read32(cpu, rt::read32(cpu, table + 4 * rt::read32(cpu, fp + f::kind)) + 0x8);
}

// Gives the joints of all filled entries the same draw set-up. It overwrites flags and passes
// without saving anything: ft_800C8170 relies on the flag bits already in the parts table and on
// the materials' render modes.
template <u32 Self>
void metal_joint_step(Cpu& cpu, u32 fp) {
  for (u32 i = 0; i < bone_count(cpu, fp); ++i) {
    if (!flag(cpu, entry_of(cpu, fp, i), kFilled)) continue;
    const u32 joint = rt::read32(cpu, entry_of(cpu, fp, i) + part::joint);
    u32 d = call_from<Self, at::TUL_JObjGetDObj>(cpu, {joint});
    call_from<Self, at::TUL_JObjSetFlags>(cpu, {joint, kUniformSet});
    call_from<Self, at::TUL_JObjClearFlags>(cpu, {joint, kUniformClear});
    for (; d != 0; d = rt::read32(cpu, d + 0x4)) call_from<Self, at::TUL_DObjModifyFlags>(cpu, {d, 0x2, kDObjPassMask});
  }
  call_from<Self, at::ftCommon_80080460>(cpu, {fp});
}

// Undoes metal_joint_step joint by joint. Unlike the other entry points it takes the fighter
// record itself in r3, not the object.
void ft_800C8170(Cpu& cpu) {
  constexpr u32 self = at::ft_800C8170;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  for (u32 i = 0; i < bone_count(cpu, fp); ++i) {
    if (!flag(cpu, entry_of(cpu, fp, i), kFilled)) continue;
    const u32 entry = entry_of(cpu, fp, i);
    const u32 joint = rt::read32(cpu, entry + part::joint);
    u32 d = call_from<self, at::TUL_JObjGetDObj>(cpu, {joint});
    u32 saved = 0;
    for (const SavedFlag& s : kSavedFlags)
      if (flag(cpu, entry, s.bit)) saved |= s.joint_flag;
    // Clearing comes first, or flags the joint did not have before would survive. If 0x100 and
    // 0x80000 were saved, 0x50180 is cleared and 0x80100 set, which leaves 0x80, 0x10000 and
    // 0x40000 off.
    call_from<self, at::TUL_JObjClearFlags>(cpu, {joint, kUniformSet});
    call_from<self, at::TUL_JObjSetFlags>(cpu, {joint, saved});
    // Each DObj's draw pass back from its material's render mode.
    for (; d != 0; d = rt::read32(cpu, d + 0x4)) {
      // Bits 29 and 30 of the render mode pick the pass: neither gives 0x2, 0x40000000 gives 0x8,
      // and 0x60000000 gives 0x4. Bit 29 alone, 0x20000000, has no pass and goes to the report.
      switch ((rt::read32(cpu, rt::read32(cpu, d + 0x8) + 0x4) >> 29) & 3) {
        case 0:
          call_from<self, at::TUL_DObjModifyFlags, 0>(cpu, {d, 0x2, kDObjPassMask});
          break;
        case 2:
          call_from<self, at::TUL_DObjModifyFlags, 1>(cpu, {d, 0x8, kDObjPassMask});
          break;
        case 3:
          call_from<self, at::TUL_DObjModifyFlags, 2>(cpu, {d, 0x4, kDObjPassMask});
          break;
        default:
          print_from<self, at::OSReport>(cpu, {text::kRenderModeReport,
                                               rt::read32(cpu, rt::read32(cpu, d + 0x8) + 0x4)});
          call_from<self, at::TUL_Vozaz>(cpu, {text::kSourceFile, 115, text::kRenderModeStop});
          break;
      }
    }
  }
}

// Turns the look on. Timer and durability are replaced on each call, so a repeat restarts them,
// but the joints are set up just on the change from off to on.
void ftCo_800C8348(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 timer = r.gpr[4];
  const u32 durability = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = fp_of(cpu, gobj);
  rt::write32(cpu, fp + kMetalTimer, timer);
  rt::write32(cpu, fp + kMetalDurability, durability);
  if (flag(cpu, fp, f::dmg_countdown_a_active)) return;
  set_flag(cpu, fp, f::dmg_countdown_a_active, true);
  metal_joint_step<at::ftCo_800C8348>(cpu, fp);
}

// The attributes and collision sizes recomputed for the look's change.
template <u32 Self>
void recompute_attributes(Cpu& cpu, u32 gobj, u32 fp) {
  call_from<Self, at::ftCo_800D105C>(cpu, {gobj});
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::scale));
  call_from<Self, at::ft_80081C88>(cpu, {gobj});
}

// Resets the countdowns and makes the active flag follow the permanent one. The joints are set up
// again, and the attributes recomputed, just for a fighter whose look is permanent.
void ftCo_800C8438(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C8438;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = fp_of(cpu, gobj);
  set_flag(cpu, fp, f::dmg_countdown_a_active, flag(cpu, fp, kPermanentMetal));
  rt::write32(cpu, fp + kMetalTimer, 0);
  rt::write32(cpu, fp + kMetalDurability, 0);
  if (!flag(cpu, fp, f::dmg_countdown_a_active)) return;
  metal_joint_step<self>(cpu, fp);
  recompute_attributes<self>(cpu, gobj, fp);
}

// Ends the look. The countdowns are zeroed in either case, but a permanent look returns before its
// flag or joints are touched. Otherwise the flag is cleared before the attributes are recomputed
// and the joints restored.
void ftCo_800C8540(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C8540;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = fp_of(cpu, gobj);
  rt::write32(cpu, fp + kMetalTimer, 0);
  rt::write32(cpu, fp + kMetalDurability, 0);
  if (flag(cpu, fp, kPermanentMetal)) return;
  set_flag(cpu, fp, f::dmg_countdown_a_active, false);
  recompute_attributes<self>(cpu, gobj, fp);
  call_from<self, at::ft_800C8170>(cpu, {fp});
  call_from<self, at::ftCommon_80080474>(cpu, {fp});
}

// Loads the metal display objects in two walks over the same tree. The first records which joint
// each descriptor stands for; the second creates the objects and resolves their references. The
// first walk has to finish beforehand, because an object may refer to a joint that comes later in
// the tree.
void ft_800C85B8(Cpu& cpu) {
  constexpr u32 self = at::ft_800C85B8;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 88);
  // The cursor and depth live in the guest frame because ftAnim_GetNextJointInTree takes their
  // addresses and moves them on.
  const u32 cursor = r.gpr[1] + 0x20;
  const u32 depth = r.gpr[1] + 0x1C;
  const u32 fp = fp_of(cpu, gobj);
  const u32 root = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kKindMetalModel);
  rt::write32(cpu, cursor, root);
  rt::write32(cpu, depth, 0);
  // The metal tree meets one descriptor per bone that is no extra part.
  for (u32 i = 0; rt::read32(cpu, cursor) != 0; ++i) {
    // An extra part uses up a bone index but no descriptor, so the cursor stays put. If bone 2 is
    // extra, the descriptors 0, 1 and 2 belong to bones 0, 1 and 3.
    if (call_from<self, at::ftParts_8007506C, 0>(cpu, {rt::read32(cpu, fp + f::kind), i}) != 0) continue;
    call_from<self, at::TUL_IDInsertToTable>(
        cpu, {0, rt::read32(cpu, cursor), rt::read32(cpu, entry_of(cpu, fp, i) + part::joint)});
    call_from<self, at::ftAnim_GetNextJointInTree, 0>(cpu, {cursor, depth});
  }
  rt::write32(cpu, cursor, root);
  rt::write32(cpu, depth, 0);
  i32 n = 0;
  // The second walk must skip the same bones as the first, or objects would be hung on the wrong
  // joints. n runs on across all joints, while k counts one joint's objects.
  for (u32 i = 0; rt::read32(cpu, cursor) != 0; ++i) {
    if (call_from<self, at::ftParts_8007506C, 1>(cpu, {rt::read32(cpu, fp + f::kind), i}) != 0) continue;
    const u32 joint = rt::read32(cpu, entry_of(cpu, fp, i) + part::joint);
    const u32 added = call_from<self, at::TUL_DObjLoadDesc>(
        cpu, {rt::read32(cpu, rt::read32(cpu, cursor) + kJointDescDObjs)});
    // A descriptor without display objects leaves its entry unmarked, but the cursor still has to
    // move on before the next bone.
    if (added == 0) {
      call_from<self, at::ftAnim_GetNextJointInTree, 1>(cpu, {cursor, depth});
      continue;
    }
    // The joint's existing list is fetched before the new objects are attached, so that they can
    // be linked behind its last one.
    const u32 first = call_from<self, at::TUL_JObjGetDObj>(cpu, {joint});
    set_flag(cpu, entry_of(cpu, fp, i), kMetalLoaded, true);
    call_from<self, at::TUL_DObjResolveRefsAll>(cpu, {added, rt::read32(cpu, rt::read32(cpu, cursor) + kJointDescDObjs)});
    if (first != 0) {
      u32 last = first;
      while (rt::read32(cpu, last + 0x4) != 0) last = rt::read32(cpu, last + 0x4);
      call_from<self, at::lb_8000CE30>(cpu, {last, added});
    } else {
      call_from<self, at::TUL_JObjAddDObj>(cpu, {joint, added});
    }
    i32 k = 0;
    for (u32 d = added; d != 0; d = rt::read32(cpu, d + 0x4), ++n, ++k) {
      // The check comes before the store, so index 31 is the last one written and an object
      // numbered 32 ends in the report.
      if (n > kMaxMetalDObjs) {
        print_from<self, at::OSReport, 0>(cpu, {text::kTableFull});
        call_from<self, at::__assert, 0>(cpu, {text::kSourceFile, 248, text::kZero});
      }
      rt::write32(cpu, rt::read32(cpu, fp + kMetalDObjTable) + 4 * u32(n), d);
      const u32 material = rt::read32(cpu, d + 0x8);
      // Changing the class to ftMObj sends these materials through the fighter's own set-up
      // function, which applies the looks and tints.
      if (material != 0) call_from<self, at::tulChangeClass>(cpu, {material, at::ftMObj});
    }
    if (k > kMaxJointDObjs) {
      print_from<self, at::OSReport, 1>(cpu, {text::kJointFull});
      call_from<self, at::__assert, 1>(cpu, {text::kSourceFile, 262, text::kZero});
    }
    const u32 index_byte = entry_of(cpu, fp, i) + kDObjIndex;
    // n has already moved past this joint's objects, so n - 1 is the index of its last one. With 2
    // objects loaded before and 3 here, n is 5 and 4 is stored as 4 << 1 = 8; the lowest bit of
    // the byte is kept.
    rt::write8(cpu, index_byte, u8((rt::read8(cpu, index_byte) & 0x01) | (((u32(n) - 1) & 0x7F) << 1)));
    set_flag(cpu, entry_of(cpu, fp, i), kHasDObjs, true);
    call_from<self, at::ftAnim_GetNextJointInTree, 2>(cpu, {cursor, depth});
  }
  // The total number of objects loaded, 0 if the tree has none.
  rt::write32(cpu, fp + f::metal_dobj_list, u32(n));
}

constexpr game::Port kPorts[] = {
    {at::ft_800C8170, ft_800C8170, rt::return_kind::none},
    {at::ftCo_800C8348, ftCo_800C8348, rt::return_kind::none},
    {at::ftCo_800C8438, ftCo_800C8438, rt::return_kind::none},
    {at::ftCo_800C8540, ftCo_800C8540, rt::return_kind::none},
    {at::ft_800C85B8, ft_800C85B8, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftmetal
