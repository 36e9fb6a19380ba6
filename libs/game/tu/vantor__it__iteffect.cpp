// The item data file and the item effect spawner: loading the file and
// publishing its sections, and spawning an effect at one of an item's joints,
// at once or through the deferred spawner, placed by the effect id.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/item.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_it_iteffect {
namespace {

namespace at {
constexpr u32 lbLang_IsSettingUS = 0x8000ADD4;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbArchive_80017040 = 0x80017040;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 it_80272CC0 = 0x80272CC0;
constexpr u32 it_8027870C = 0x8027870C;
constexpr u32 it_802787B4 = 0x802787B4;
constexpr u32 it_80278800 = 0x80278800;
constexpr u32 it_80278F2C = 0x80278F2C;  // the next function: the spawner's end
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 it_804D6D04 = 0x804D6D04;
constexpr u32 it_804D6D20 = 0x804D6D20;
constexpr u32 it_804D6D24 = 0x804D6D24;
constexpr u32 it_804D6D28 = 0x804D6D28;
constexpr u32 it_804D6D30 = 0x804D6D30;
constexpr u32 it_804D6D38 = 0x804D6D38;
constexpr u32 it_804D6D40 = 0x804D6D40;
}  // namespace at

namespace it = item;

// The data file's names and its root symbol, guest strings.
constexpr u32 kFileNameUs = 0x803F1EE4;
constexpr u32 kFileName = 0x803F1ED8;
constexpr u32 kRootSymbol = 0x803F1EF0;

// The root's six section words, in the order the loader copies them.
constexpr u32 kSectionGlobals[] = {at::it_804D6D28, at::it_804D6D24, at::it_804D6D38,
                                   at::it_804D6D30, at::it_804D6D40, at::it_804D6D04};

// Asks for the language first, since the answer picks the file name, and loads the archive before
// any section word is read through the root pointer in it_804D6D20.
void it_8027870C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 us = call_from<kBody, at::lbLang_IsSettingUS>(cpu);
  // Under the PowerPC EABI a variadic callee tests this condition bit to learn whether float
  // registers carry arguments; none do here.
  clear_float_args_flag(cpu);
  call_from<kBody, at::lbArchive_80017040>(cpu, {0, us != 0 ? kFileNameUs : kFileName, at::it_804D6D20, kRootSymbol, 0});
  // Word k of the root goes to kSectionGlobals[k], so k = 2 copies the word at root + 8 into
  // it_804D6D38. The two orders must stay in step, or a section is published under another's
  // global.
  for (u32 k = 0; k < 6; ++k)
    rt::write32(cpu, kSectionGlobals[k], rt::read32(cpu, rt::read32(cpu, at::it_804D6D20) + 4 * k));
}

// A plain spawn on joint 0 in mode 1. The GObj and the id are passed on from r3 and r4 as they
// came in.
void it_802787B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sp = cpu.regs.gpr[1];
  // The words at 28 to 36 are a zero offset and those at 16 to 24 a zero spread, the two vectors
  // whose addresses are passed below. With a zero spread the random draws of the default path move
  // nothing.
  for (const u32 offset : {36u, 32u, 28u, 24u, 20u, 16u}) rt::write32(cpu, sp + offset, 0);
  set_fpr(cpu.regs, 1, 0.0);
  call_from<kBody, at::it_80278800>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4], 0, sp + 28, sp + 16, 1});
}

// ---- The spawner, block by block ----

constexpr u32 kFirstTableId = 1026;
// The highest index, not a count: ids 1026 to 1139 have an entry, as 1139 - 1026 = 113.
constexpr u32 kLastTableCase = 113;
constexpr u32 kJumpTable = 0x803F20E0;
constexpr u32 kFrameSize = 176;
// Seven registers, r25 to r31, take 28 bytes, so the save area runs from 148 to the frame's end at
// 176.
constexpr u32 kSavedRegisters = 148;

// Singles and doubles of the game's data.
constexpr u32 kFacingThreshold = 0x804DC770;
constexpr u32 kFixedValue = 0x804DC774;
constexpr u32 kSpreadScale = 0x804DC778;
constexpr u32 kRandomCentre = 0x804DC77C;
// This and the next constant are doubles, eight bytes apart, and are rounded to single when used;
// the ones above are read as singles.
constexpr u32 kFacingBelow = 0x804DC780;
constexpr u32 kFacingNotBelow = 0x804DC788;
constexpr u32 kFixedColour = 0x00F25959;

// Frame slots.
constexpr u32 kGroupE = 92, kGroupD = 96, kGroupC = 100, kWorld = 104, kOffset = 116;
// Each of these slots holds one word. kWorld and kOffset are three-word vectors, so kWorld ends at
// 116 where kOffset starts, and kOffset ends at 128 where these begin.
constexpr u32 kCaseJ6 = 128, kCaseJ5 = 132, kCaseJ4 = 136;

namespace block {
// Guest addresses that the words of the jump table are matched against. A word that lies inside
// the spawner but equals none of them ends in no_block.
constexpr u32 j1 = 0x80278850;
constexpr u32 j2 = 0x802788AC;
constexpr u32 j3 = 0x80278910;
constexpr u32 j4 = 0x8027893C;
constexpr u32 j5 = 0x802789A8;
constexpr u32 j6 = 0x802789DC;
constexpr u32 default_path = 0x80278A18;
}  // namespace block

enum class Group : u8 { none, a, b, c, d, e, f };

struct IdRange {
  i32 first, last;
  Group group;
};

// The placement groups of the ids that reach the default path; an id in
// none of them spawns nothing.
constexpr IdRange kGroups[] = {
    {1001, 1004, Group::a}, {1005, 1005, Group::b}, {1006, 1006, Group::a}, {1007, 1010, Group::b},
    {1011, 1012, Group::a}, {1013, 1013, Group::b}, {1014, 1014, Group::a}, {1015, 1017, Group::c},
    {1018, 1020, Group::a}, {1021, 1021, Group::c}, {1022, 1022, Group::b}, {1023, 1023, Group::c},
    {1024, 1025, Group::b}, {1028, 1028, Group::e}, {1029, 1029, Group::a}, {1030, 1030, Group::e},
    {1031, 1031, Group::a}, {1032, 1032, Group::e}, {1036, 1041, Group::a}, {1046, 1046, Group::a},
    {1052, 1053, Group::a}, {1055, 1057, Group::a}, {1061, 1063, Group::a}, {1069, 1069, Group::a},
    {1070, 1073, Group::b}, {1076, 1076, Group::a}, {1077, 1079, Group::d}, {1082, 1084, Group::b},
    {1088, 1088, Group::d}, {1089, 1090, Group::a}, {1091, 1091, Group::b}, {1092, 1093, Group::a},
    {1098, 1100, Group::a}, {1232, 1232, Group::a}, {1299, 1301, Group::f},
};
constexpr i32 kGroupAUpTo = 592;  // every id below it is of group A
constexpr i32 kFirstGroupFId = 1299;
// Ids 1299, 1300 and 1301 go out as 2, 3 and 4.
constexpr u32 kGroupFFirstSubId = 2;

// The compare is signed, so a negative id also falls in group A. The ranges do not overlap, so
// their order cannot change the answer. Ids 592 to 1000 and gaps such as 1026 to 1027 give none.
Group group_of(i32 id) {
  if (id < kGroupAUpTo) return Group::a;
  for (const IdRange& range : kGroups)
    if (id >= range.first && id <= range.last) return range.group;
  return Group::none;
}

// The spawner's registers: r25 joint index, r26 offset, r27 spread, r28
// mode, r29 the item, r30 the GObj, r31 the id. Calls return after their bl.
struct Spawner {
  Cpu& cpu;
  rt::Regs& r;

  u32 sp() const { return r.gpr[1]; }
  u32 slot() const { return rt::read32(cpu, r.gpr[30] + tul_gobj::user_data) + it::effect_queue; }
  // Sets cr0 as well as returning the answer, so the condition register holds what the guest's own
  // compare would leave.
  bool immediate() {
    ppc::cmpw(r, 0, r.gpr[28], 1);
    return r.gpr[28] == 1;
  }
  // K is the number of the call site among this function's calls to the same callee and settles
  // the return address the guest sees, so sites must not share or swap numbers. The joint also
  // stays in r3, where async picks it up.
  template <u32 K>
  u32 joint() {
    set_args(cpu, {r.gpr[30], r.gpr[25]});
    call_guest_at_bl<at::it_80278800, at::it_80272CC0, K>(cpu);
    return r.gpr[3];
  }
  // The braced list is evaluated before the body runs, so joint<K>() may use r3 and r4 freely
  // before the id and the GObj are put there. The extra arguments start at r5.
  template <u32 K>
  void sync(std::initializer_list<u32> rest) {
    r.gpr[3] = r.gpr[31];
    r.gpr[4] = r.gpr[30];
    u32 n = 5;
    for (const u32 a : rest) r.gpr[n++] = a;
    clear_float_args_flag(cpu);
    call_guest_at_bl<at::it_80278800, at::efSync_Spawn, K>(cpu);
  }
  template <u32 K>
  void async(u32 kind, u32 id, std::initializer_list<u32> rest) {
    // The joint must still be in r3 from a joint<K>() call just before, and is saved here because
    // r3 is about to take the GObj. It goes out in r7, with the extras from r8 on.
    const u32 joint_word = r.gpr[3];
    r.gpr[3] = r.gpr[30];
    r.gpr[4] = slot();
    r.gpr[5] = kind;
    r.gpr[6] = id;
    r.gpr[7] = joint_word;
    u32 n = 8;
    for (const u32 a : rest) r.gpr[n++] = a;
    clear_float_args_flag(cpu);
    call_guest_at_bl<at::it_80278800, at::efAsync_Spawn, K>(cpu);
  }
  // The spawners are given the address of this value, so it needs a slot in the frame.
  void store_single(u32 slot_offset, u32 constant) {
    set_fpr(r, 0, f32_at(cpu, sda2_address(cpu, constant)));
    store_f32(cpu, sp() + slot_offset, r.fpr[0].ps0);
  }

  void j1() {
    if (immediate()) {
      sync<0>({joint<0>()});
    } else {
      joint<1>();
      async<0>(0, r.gpr[31], {});
    }
  }
  void j2() {
    if (immediate()) {
      sync<1>({joint<2>(), r.gpr[26]});
    } else {
      joint<3>();
      async<1>(7, r.gpr[31], {r.gpr[26]});
    }
  }
  // Spawns at once whatever the mode, and passes the colour by value rather than by address.
  void j3() { sync<2>({joint<4>(), kFixedColour}); }
  void j4() {
    store_single(kCaseJ4, kFixedValue);
    if (immediate()) {
      sync<3>({joint<5>(), sp() + kCaseJ4});
    } else {
      joint<6>();
      async<2>(3, r.gpr[31], {sp() + kCaseJ4});
    }
  }
  void j5() {
    store_single(kCaseJ5, kFixedValue);
    sync<4>({joint<7>(), r.gpr[29] + it::facing, sp() + kCaseJ5});
  }
  // Goes through the deferred spawner even in mode 1, the opposite of j5, which never defers.
  void j6() {
    store_single(kCaseJ6, kFacingThreshold);
    joint<8>();
    async<3>(3, r.gpr[31], {sp() + kCaseJ6});
  }

  // Adds spread[k] * scale * (random - centre) to one axis of the offset copy in the frame. A draw
  // equal to the centre leaves the axis where it was.
  template <u32 K>
  void spread_axis(u32 k) {
    const u32 v = sp() + kOffset + 4 * k;
    // The third draw is entered with the GObj and the joint index already in r3 and r4, so the
    // registers at that call match the guest's.
    if (k == 2) {
      r.gpr[3] = r.gpr[30];
      r.gpr[4] = r.gpr[25];
    }
    call_guest_at_bl<at::it_80278800, at::TUL_Randf, K>(cpu);
    set_fpr(r, 0, f32_at(cpu, sda2_address(cpu, kRandomCentre)));
    set_fpr(r, 3, f32_at(cpu, sda2_address(cpu, kSpreadScale)));
    set_fpr(r, 2, f32_at(cpu, r.gpr[27] + 4 * k));
    // The draw arrives in fpr1, so it has to be consumed before fpr1 is written.
    set_fpr(r, 1, ppc::fsubs(r.fpr[1].ps0, r.fpr[0].ps0));
    set_fpr(r, 0, f32_at(cpu, v));
    set_fpr(r, 2, ppc::fmuls(r.fpr[3].ps0, r.fpr[2].ps0));
    // A fused multiply-add rounds once; a separate multiply and add could differ in the last bit.
    set_fpr(r, 0, ppc::fmadds(r.fpr[2].ps0, r.fpr[1].ps0, r.fpr[0].ps0));
    store_f32(cpu, v, r.fpr[0].ps0);
  }

  // Works on a copy, so the caller's offset stays unchanged. The three draws and the joint
  // transform come before the group lookup, so even an id of no group makes its draws. Immediate
  // spawns receive the world position, deferred ones the joint and the local offset.
  void default_path() {
    const u32 from = r.gpr[26];
    const u32 x = rt::read32(cpu, from), y = rt::read32(cpu, from + 4);
    rt::write32(cpu, sp() + kOffset, x);
    rt::write32(cpu, sp() + kOffset + 4, y);
    rt::write32(cpu, sp() + kOffset + 8, rt::read32(cpu, from + 8));
    spread_axis<0>(0);
    spread_axis<1>(1);
    spread_axis<2>(2);
    const u32 j = joint<9>();
    set_args(cpu, {j, sp() + kOffset, sp() + kWorld});
    call_guest_at_bl<at::it_80278800, at::lb_8000B1CC>(cpu);
    const i32 id = i32(r.gpr[31]);
    const u32 world = sp() + kWorld, offset = sp() + kOffset, facing = r.gpr[29] + it::facing;
    switch (group_of(id)) {
      case Group::a:
        if (immediate()) {
          sync<5>({world});
        } else {
          joint<10>();
          async<4>(2, r.gpr[31], {offset});
        }
        return;
      case Group::b:
        if (immediate()) {
          sync<6>({world, facing});
        } else {
          joint<11>();
          async<5>(5, r.gpr[31], {offset, facing});
        }
        return;
      case Group::c:
        store_single(kGroupC, kFacingThreshold);
        joint<12>();
        async<6>(6, r.gpr[31], {offset, facing, sp() + kGroupC});
        return;
      case Group::d: {
        set_fpr(r, 1, f32_at(cpu, facing));
        set_fpr(r, 0, f32_at(cpu, sda2_address(cpu, kFacingThreshold)));
        ppc::fcmp(r, 0, r.fpr[1].ps0, r.fpr[0].ps0);
        // Bit 0 is the less-than bit. An equal or unordered compare leaves it clear and so selects
        // kFacingNotBelow.
        const bool below = (r.cr & rt::cr_bit(0)) != 0;
        r.fpr[0].ps0 = f64_at(cpu, sda2_address(cpu, below ? kFacingBelow : kFacingNotBelow));
        set_fpr(r, 0, ppc::frsp(r.fpr[0].ps0));
        store_f32(cpu, sp() + kGroupD, r.fpr[0].ps0);
        if (immediate()) {
          sync<7>({world, sp() + kGroupD});
        } else {
          joint<13>();
          async<7>(5, r.gpr[31], {offset, sp() + kGroupD});
        }
        return;
      }
      case Group::e:
        store_single(kGroupE, kFacingThreshold);
        if (immediate()) {
          sync<8>({world, sp() + kGroupE});
        } else {
          joint<14>();
          async<8>(5, r.gpr[31], {offset, sp() + kGroupE});
        }
        return;
      case Group::f:
        joint<15>();
        async<9>(8, u32(id - kFirstGroupFId) + kGroupFFirstSubId, {offset});
        return;
      case Group::none:
        return;
    }
  }
};

void it_80278800(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, kFrameSize, 25, kSavedRegisters);
  r.gpr[31] = r.gpr[4];
  r.gpr[0] = r.gpr[4] - kFirstTableId;
  // The compare is unsigned, so ids below 1026 wrap past 113: 1025 gives 0xFFFFFFFF and takes the
  // default path without touching the table.
  ppc::cmplw(r, 0, r.gpr[0], kLastTableCase);
  r.gpr[30] = r.gpr[3];
  r.gpr[25] = r.gpr[5];
  r.gpr[26] = r.gpr[6];
  r.gpr[27] = r.gpr[7];
  r.gpr[28] = r.gpr[8];
  r.gpr[29] = rt::read32(cpu, r.gpr[3] + tul_gobj::user_data);
  Spawner s{cpu, r};
  u32 pc = block::default_path;
  if (r.gpr[0] <= kLastTableCase) {
    // The table is read from guest memory, so the guest's own words decide which block an id
    // reaches.
    r.gpr[3] = kJumpTable;
    r.gpr[0] = rt::read32(cpu, kJumpTable + 4 * r.gpr[0]);
    r.ctr = r.gpr[0];
    pc = r.ctr;
    if (pc < at::it_80278800 || pc >= at::it_80278F2C) {
      // The frame is closed first because the target runs in place of this function and must find
      // the caller's stack and saved registers.
      close_saved_frame(cpu, frame);
      rt::tail_call_guest(cpu, pc);
      return;
    }
  }
  switch (pc) {
    case block::j1: s.j1(); break;
    case block::j2: s.j2(); break;
    case block::j3: s.j3(); break;
    case block::j4: s.j4(); break;
    case block::j5: s.j5(); break;
    case block::j6: s.j6(); break;
    case block::default_path: s.default_path(); break;
    default: no_block("it_80278800", pc);
  }
  leave_saved_frame(cpu, frame);
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_8027870C, it_8027870C, rk::none},
    {at::it_802787B4, it_802787B4, rk::none},
    {at::it_80278800, it_80278800, rk::none},
};
// Entries must stay in guest address order; a new port put in the wrong place stops the build
// here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_iteffect
