// The stage library: particle generators for stage use, camera-quake objects,
// small questions about the stage (prepared materials, the first stage
// positions, the walking-enemy value, the stage's movement, points inside
// fighter and item boxes) and forwarded joint-chain calls.
#include <utility>

#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/stage_info.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gr_grlib {
namespace {

namespace at {
constexpr u32 lb_8000FD18 = 0x8000FD18;
constexpr u32 lb_8000FD48 = 0x8000FD48;
constexpr u32 lb_8001044C = 0x8001044C;
constexpr u32 lb_80011710 = 0x80011710;
constexpr u32 Camera_SetQuakeOffset = 0x8002A278;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 grLib_801C96E8 = 0x801C96E8;
constexpr u32 grLib_801C96F8 = 0x801C96F8;
constexpr u32 grLib_801C97DC = 0x801C97DC;
constexpr u32 grLib_801C9808 = 0x801C9808;
constexpr u32 grLib_801C9834 = 0x801C9834;
constexpr u32 grLib_801C9854 = 0x801C9854;
constexpr u32 grLib_801C9874 = 0x801C9874;
constexpr u32 grLib_801C98A0 = 0x801C98A0;
constexpr u32 grLib_801C9908 = 0x801C9908;
constexpr u32 grLib_801C99C0 = 0x801C99C0;
constexpr u32 grLib_801C9A10 = 0x801C9A10;
constexpr u32 grLib_801C9A70 = 0x801C9A70;
constexpr u32 grLib_801C9B20 = 0x801C9B20;
constexpr u32 grLib_801C9B6C = 0x801C9B6C;
constexpr u32 grLib_801C9B8C = 0x801C9B8C;
constexpr u32 grLib_801C9BC8 = 0x801C9BC8;
constexpr u32 grLib_801C9C40 = 0x801C9C40;
constexpr u32 grLib_801C9CEC = 0x801C9CEC;
constexpr u32 grLib_801C9E40 = 0x801C9E40;
constexpr u32 grLib_801C9E50 = 0x801C9E50;
constexpr u32 grLib_801C9E60 = 0x801C9E60;
constexpr u32 grLib_801C9EE8 = 0x801C9EE8;
constexpr u32 Ground_801C2D24 = 0x801C2D24;
constexpr u32 grTremlow_801EF7D8 = 0x801EF7D8;
constexpr u32 grKrossik_801FA728 = 0x801FA728;
constexpr u32 grGildwater_80201918 = 0x80201918;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 TUL_AObjSetFlags = 0x8036401C;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 tul_8039D4DC = 0x8039D4DC;
constexpr u32 tul_8039D5DC = 0x8039D5DC;
constexpr u32 tul_8039EFAC = 0x8039EFAC;
constexpr u32 tul_8039F05C = 0x8039F05C;
constexpr u32 tul_8039F6CC = 0x8039F6CC;
constexpr u32 psAddGeneratorAppSRT_begin = 0x803A4294;
constexpr u32 grLib_8049EF58 = 0x8049EF58;  // the first four stage positions
constexpr u32 lbl_804D4570 = 0x804D4570;    // the unit's file name
constexpr u32 lbl_804D4578 = 0x804D4578;    // the failed condition
constexpr u32 lbl_804D457C = 0x804D457C;    // the joint header's file name
constexpr u32 lbl_804D4584 = 0x804D4584;    // its failed condition
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 tul_804D78FC = 0x804D78FC;    // the live generators
constexpr u32 lbl_804DAD88 = 0x804DAD88;    // the quake animation's first frame
}  // namespace at

namespace si = stage_info;
// Sets both how many slots grLib_801C9A10 hands out and the bound grLib_801C9A70 checks, so the
// two agree. Each slot is 12 bytes, which makes the table 48 bytes long.
constexpr u32 kTablePositions = 4;
constexpr u32 kTableAssertLine = 290;
// Byte offsets into the array of object list heads: 0x20 is word 8 and 0x24 is word 9, counting
// from zero.
constexpr u32 kFighterLink = 0x20;
constexpr u32 kItemLink = 0x24;
// The collision data lies inside the fighter or item record, so these offsets are added to the
// record's address and no further pointer is read.
constexpr u32 kFighterCollData = 0x6F0;
constexpr u32 kItemCollData = 0x378;
constexpr u32 kUnboxedItemKind = 160;
constexpr u32 material_prepared_bit = 4;

// CollData: position and the environment box's points relative to it.
constexpr u32 coll_pos_x = 0x04;
constexpr u32 coll_pos_y = 0x08;
// Of each box point only one coordinate is used: y for the top and bottom points, x for the right
// and left ones.
constexpr u32 ecb_top_y = 0xA8;
constexpr u32 ecb_bottom_y = 0xB0;
constexpr u32 ecb_right_x = 0xB4;
constexpr u32 ecb_left_x = 0xBC;

// Particle generators and their application transform records.
namespace generator {
constexpr u32 next = 0x00;
constexpr u32 bound_to = 0x10;
constexpr u32 flags = 0x16;         // u16
constexpr u32 kDestroyed = 0x80;
constexpr u32 offset = 0x24;        // three f32, cleared for stage use
// Address of the transform record. It may be zero, and grLib_801C96F8 then asks for a new record.
constexpr u32 transform = 0x54;
}  // namespace generator
namespace app_srt {
constexpr u32 position = 0x08;      // three f32
constexpr u32 scale = 0x24;         // three f32
constexpr u32 reused = 0xA2;        // u8
}  // namespace app_srt

// Quake data of the stage file and the quake objects made from it.
namespace quake {
constexpr u32 joint_desc = 0x00;
// This field holds the address of a table, indexed by kind minus one.
constexpr u32 anim_descs = 0x04;    // four addresses, one per kind
constexpr u32 kMapClassifier = 3;
constexpr u32 kProcLink = 18;
constexpr u32 kProcPriority = 1;
constexpr u32 kContinuous = 1;
constexpr u32 kJointAnims = 0x20;
constexpr u32 kSetFlagsArgs = 3;
constexpr u32 kLoopBit = 0x20000000;
constexpr u32 kEndedBit = 0x40000000;
constexpr u32 kYLine = 1006;
constexpr u32 kXLine = 993;
}  // namespace quake
constexpr u32 kJointNoChildren = 0x1000;
constexpr JointHeaderTexts kJointTexts{at::lbl_804D457C, at::lbl_804D4584, 0};

// The register holds both the first argument and the result, so a function that still needs its
// argument after a call or after setting the result must copy it first.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }

// Reads a one-bit field of the object's ground record. Neither the object nor its record is tested
// for null, so the caller must pass an object that has one.
void grLib_801C96E8(Cpu& cpu) {
  const u32 record = rt::read32(cpu, r3(cpu) + tul_gobj::user_data);
  r3(cpu) = u32(rt::read_bits(cpu, record, ground::draw_flags, material_prepared_bit, 1, false));
}

// A generator of the bank at the position, its transform scaled by the stage
// scale.
void grLib_801C96F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 id = r3(cpu), bank = cpu.regs.gpr[4], pos = cpu.regs.gpr[5];
  const u32 g = call_args<kBody, at::tul_8039F05C>(cpu, 0, bank, id);
  // r3 still holds what the create call left there, so no result is set here.
  if (g == 0) return;
  u32 s = rt::read32(cpu, g + generator::transform);
  if (s != 0) {
    rt::write8(cpu, s + app_srt::reused, 0);
  } else {
    s = call_args<kBody, at::psAddGeneratorAppSRT_begin>(cpu, g, 1);
    // Without a transform record the generator cannot be placed, so it is given back at once and
    // the caller gets 0 instead of a half-made generator.
    if (s == 0) {
      call_args<kBody, at::tul_8039D4DC>(cpu, g);
      r3(cpu) = 0;
      return;
    }
  }
  // The three floats are copied as raw bytes, so no float conversion can alter them.
  for (u32 i = 0; i < 12; ++i) rt::write8(cpu, s + app_srt::position + i, rt::read8(cpu, pos + i));
  call_from<kBody, at::Ground_801C0498>(cpu);
  const f64 k = cpu.regs.fpr[1].ps0;
  // The stage scale comes back in f1 and is multiplied into the scale already in the record, not
  // stored over it. With a stage scale of 0.5, a record scale of 1, 2, 1 becomes 0.5, 1, 0.5.
  // Running this loop twice on one record would scale it twice.
  for (u32 i = 0; i < 3; ++i) {
    const u32 a = s + app_srt::scale + 4 * i;
    store_f32(cpu, a, ppc::fmuls(f32_at(cpu, a), k));
  }
  // Runs from the last component to the first: i is 2, 1, 0, so the writes go to 0x2C, 0x28 and
  // 0x24.
  for (u32 i = 3; i-- > 0;) store_f32(cpu, g + generator::offset + 4 * i, 0.0);
  r3(cpu) = g;
}

// A zero goes in front and the first two arguments change places: a call with (A, B, C) becomes
// (0, B, A, C). grLib_801C99C0 reaches the same target without the swap.
void grLib_801C97DC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const rt::Regs& r = cpu.regs;
  call_args<kBody, at::tul_8039F6CC>(cpu, 0, r.gpr[4], r.gpr[3], r.gpr[5]);
}

// Reorders its arguments as grLib_801C97DC does, but its target's r3 is passed back as the result.
void grLib_801C9808(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const rt::Regs& r = cpu.regs;
  call_args<kBody, at::tul_8039EFAC>(cpu, 0, r.gpr[4], r.gpr[3], r.gpr[5]);
}

// Hands the generator on in r3 without setting the destroyed flag, which is the difference from
// grLib_801C9874.
void grLib_801C9834(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::tul_8039D4DC>(cpu);
}

void grLib_801C9854(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::tul_8039D5DC>(cpu);
}

// Caller's K-th call of the destroy step (kBody: its only one).
template <u32 Caller = kBody, u32 K = 0>
void destroy_generator(Cpu& cpu, u32 g) {
  // The flag goes in before the call, so the called code already finds it set. The other flag bits
  // are kept.
  rt::write16(cpu, g + generator::flags, u16(rt::read16(cpu, g + generator::flags) | generator::kDestroyed));
  call_args<Caller, at::tul_8039D4DC, K>(cpu, g);
}

void grLib_801C9874(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  destroy_generator(cpu, r3(cpu));
}

// Every live generator bound to the value; the next link is read before the
// generator goes.
template <u32 Caller = kBody, u32 K = 0>
void destroy_bound_to(Cpu& cpu, u32 value) {
  // Walks the whole list without stopping at a match, since several generators may be bound to one
  // value.
  for (u32 g = rt::read32(cpu, at::tul_804D78FC); g != 0;) {
    const u32 next = rt::read32(cpu, g + generator::next);
    if (rt::read32(cpu, g + generator::bound_to) == value) destroy_generator<Caller, K>(cpu, g);
    g = next;
  }
}

void grLib_801C98A0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Zero must not reach the walk: it would match every generator whose bound_to field is zero and
  // destroy those as well.
  if (r3(cpu) != 0) destroy_bound_to(cpu, r3(cpu));
}

// The joint and its children here, the grandchildren down by guest calls.
void grLib_801C9908(Cpu& cpu) {
  constexpr u32 F = at::grLib_801C9908;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = r3(cpu);
  if (j == 0) return;
  // A joint with this flag still loses its own generators, but its child field is not followed.
  const auto keeps_children = [&](u32 joint) { return (rt::read32(cpu, joint + tul_jobj::flags) & kJointNoChildren) != 0; };
  destroy_bound_to<F, 0>(cpu, j);
  if (keeps_children(j)) return;
  // Each run covers two levels of the tree, and each grandchild starts a new run for the next two.
  // In a chain A, B, C, D, the first run handles A and B and the nested one C and D. Siblings of
  // the starting joint are not visited.
  for (u32 c = rt::read32(cpu, j + tul_jobj::child); c != 0; c = rt::read32(cpu, c + tul_jobj::next)) {
    destroy_bound_to<F, 1>(cpu, c);
    if (keeps_children(c)) continue;
    for (u32 d = rt::read32(cpu, c + tul_jobj::child); d != 0; d = rt::read32(cpu, d + tul_jobj::next))
      call_args<kBody, at::grLib_801C9908>(cpu, d);
  }
}

// A nonzero fourth argument selects tul_8039EFAC, zero selects tul_8039F6CC. The first two
// arguments keep their order here, and the port reports no result for either choice.
void grLib_801C99C0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const rt::Regs& r = cpu.regs;
  const u32 bank = r.gpr[3], id = r.gpr[4], value = r.gpr[5];
  if (r.gpr[6] != 0) call_args<kBody, at::tul_8039EFAC>(cpu, 0, bank, id, value);
  else call_args<kBody, at::tul_8039F6CC>(cpu, 0, bank, id, value);
}

// Calls Ground_801C2D24 once per slot with the index and the slot's address, at table offsets 0,
// 12, 24 and 36. The comma fold runs these strictly in that order. The index is also a template
// argument, which is why a plain loop would not do.
void grLib_801C9A10(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // The i-th call site for position i (the one site where the guest code loops).
  [&]<u32... I>(std::integer_sequence<u32, I...>) {
    (call_args<at::grLib_801C9A10, at::Ground_801C2D24, I>(cpu, I, at::grLib_8049EF58 + 12 * I), ...);
  }
  (std::make_integer_sequence<u32, kTablePositions>{});
  r3(cpu) = at::grLib_8049EF58;
}

// Copies one slot of the table as it stands; nothing is refreshed here. The index is unsigned, so
// a negative value wraps to a large one and is refused just like 4. On refusal the output is left
// unwritten.
void grLib_801C9A70(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 index = r3(cpu), out = cpu.regs.gpr[4];
  if (index >= kTablePositions) {
    call_args<kBody, at::__assert>(cpu, at::lbl_804D4570, kTableAssertLine, at::lbl_804D4578);
    return;
  }
  for (u32 i = 0; i < 12; ++i) rt::write8(cpu, out + i, rt::read8(cpu, at::grLib_8049EF58 + 12 * index + i));
}

void grLib_801C9B20(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  // r30 and r31 belong to the caller, so they are saved in the frame before being used and
  // restored before returning.
  save_gpr(cpu, 31, 28);
  save_gpr(cpu, 30, 24);
  r.gpr[31] = r.gpr[5];
  r.gpr[30] = r.gpr[4];
  call_args<kBody, at::lb_8000FD48>(cpu, r.gpr[3], r.gpr[31], rt::read32(cpu, r.gpr[30] + 4));
  // The arguments are taken from r30 and r31 again, so this relies on the first call having
  // preserved both registers.
  call_args<kBody, at::lb_80011710>(cpu, r.gpr[30], r.gpr[31]);
  restore_gpr(cpu, 30, 24);
  restore_gpr(cpu, 31, 28);
}

void grLib_801C9B6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::lb_8000FD18>(cpu);
}

void grLib_801C9B8C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The target takes a float besides its integer arguments; it is zeroed here, and the six integer
  // arguments after the first are zero too.
  cpu.regs.fpr[1].ps0 = 0.0;
  call_args<kBody, at::lb_8001044C>(cpu, r3(cpu), 0, 0, 0, 0, 0, 0);
}

// Animates the quake joint and hands its translation to the camera; the y
// check's assert is Process's first, the x check's its second.
template <u32 Process>
void shake_camera(Cpu& cpu, u32 j) {
  // The animation must advance first, so that the translation read below is that of the current
  // frame. The z component is not used.
  call_args<kBody, at::TUL_JObjAnimAll>(cpu, j);
  const f64 y = get_joint_single<Process, 0>(cpu, kJointTexts, j, tul_jobj::translate + 4, quake::kYLine);
  const f64 x = get_joint_single<Process, 1>(cpu, kJointTexts, j, tul_jobj::translate, quake::kXLine);
  // Both halves of each paired register are set, with x in f1 and y in f2.
  cpu.regs.fpr[1] = {x, x};
  cpu.regs.fpr[2] = {y, y};
  call_from<kBody, at::Camera_SetQuakeOffset>(cpu);
}

// Per-frame process of a kind 1 quake. It has no end test, so the object stays until other code
// frees it.
void grLib_801C9BC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  shake_camera<at::grLib_801C9BC8>(cpu, rt::read32(cpu, r3(cpu) + tul_gobj::object));
}

// A quake that ends with its animation frees its object in its last frame.
void grLib_801C9C40(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 g = r3(cpu);
  const u32 j = rt::read32(cpu, g + tul_gobj::object);
  // The animation object's address is taken before the step, but its flags are read after it, so
  // an animation that ends during this step is noticed in the same frame. Only the root joint's
  // animation counts, and a joint with none is freed after its first step.
  const u32 a = rt::read32(cpu, j + tul_jobj::aobj);
  shake_camera<at::grLib_801C9C40>(cpu, j);
  if (a == 0 || (rt::read32(cpu, a) & quake::kEndedBit) != 0) call_args<kBody, at::TUL_GObjFree>(cpu, g);
}

// Saves r27-r31 and sets CR0 from its comparisons as the guest code does.
void grLib_801C9CEC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Kept from before the frame is set up, because leave_block_port needs the entry value after the
  // calls below.
  const u32 entry_lr = r.lr;
  constexpr u32 F = at::grLib_801C9CEC;
  enter_frame(cpu, 40);
  save_gprs(cpu, 27, 20);
  const u32 kind = r.gpr[3];
  // Index 4 means no match. Kind 3 is compared with 1, 2 and 3 and gives index 2; kind 0 or 5 runs
  // through all four comparisons, keeps index 4 and ends with the result 0.
  u32 index = 4;
  for (u32 k = 1; k <= 4; ++k) {
    ppc::cmpw(r, 0, kind, k);
    if (kind == k) {
      index = k - 1;
      break;
    }
  }
  r.gpr[3] = 0;
  // The quake data is read only for a valid kind. A stage without it also gives the result 0, and
  // no object is made.
  const u32 q = index < 4 ? rt::read32(cpu, si::at(si::quake_data)) : 0;
  if (index < 4) ppc::cmplw(r, 0, q, 0);
  if (q != 0) {
    // r28 to r31 mirror the host locals so that called guest code sees the expected register
    // contents. Keep both in step when changing either.
    r.gpr[31] = kind;
    r.gpr[30] = index;
    const u32 g = call_args<F, at::GObj_Create>(cpu, quake::kMapClassifier, quake::kProcLink, kind & 0xFF);
    r.gpr[29] = g;
    // The quake data address is read afresh here and again for the animations, rather than reusing
    // q across the guest calls.
    const u32 j = call_args<F, at::TUL_JObjLoadJoint>(cpu, rt::read32(cpu, rt::read32(cpu, si::at(si::quake_data)) +
                                                                                quake::joint_desc));
    r.gpr[28] = j;
    call_args<F, at::TUL_GObjObject_80390A70>(cpu, g, rt::read8(cpu, at::TUL_GObj_JObjKind), j);
    ppc::cmplw(r, 0, kind, quake::kContinuous);
    // Kind 1 gets the process that runs on without end, kinds 2 to 4 the one that frees the
    // object. The process is passed as a guest address, which the port table ties to the host
    // function.
    const u32 process = kind == quake::kContinuous ? at::grLib_801C9BC8 : at::grLib_801C9C40;
    call_args<F, at::TUL_GObj_SetupProc>(cpu, g, process, quake::kProcPriority);
    const u32 descs = rt::read32(cpu, rt::read32(cpu, si::at(si::quake_data)) + quake::anim_descs);
    // Animations are added before the start frame is requested and before any loop flag is set, as
    // both act on what is attached by then. Kind 3 uses the word at offset 8 of the table.
    call_args<F, at::TUL_JObjAddAnimAll>(cpu, j, rt::read32(cpu, descs + 4 * index), 0, 0);
    const f64 start = f32_at(cpu, at::lbl_804DAD88);
    r.fpr[1] = {start, start};
    r.gpr[3] = j;
    call_guest_at_bl_or_last<F, at::TUL_JObjReqAnimAll, 0>(cpu);
    // Sets the loop bit through a callback applied to the joint's animations, so that a kind 1
    // quake repeats. The other kinds must run out, since grLib_801C9C40 waits for the ended bit.
    if (kind == quake::kContinuous) {
      set_args(cpu, {j, 6, quake::kJointAnims, at::TUL_AObjSetFlags, quake::kSetFlagsArgs, quake::kLoopBit});
      clear_float_args_flag(cpu);
      call_guest_at_bl_or_last<F, at::TUL_ForeachAnim, 0>(cpu);
    }
    r.gpr[3] = g;
  }
  restore_gprs(cpu, 27, 20);
  leave_frame(cpu, 40);
  leave_block_port(cpu, entry_lr);
}

// Sign-extends the stored halfword: 0xFFFF is returned as -1.
void grLib_801C9E40(Cpu& cpu) { r3(cpu) = u32(i32(i16(rt::read16(cpu, si::at(si::walker_value))))); }
// Only the low 16 bits are kept, so 0x12345 is stored as 0x2345.
void grLib_801C9E50(Cpu& cpu) { rt::write16(cpu, si::at(si::walker_value), u16(r3(cpu))); }

// The movement of the current stage, for the three stages that move.
void grLib_801C9E60(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 out = r3(cpu);
  const u32 stage = rt::read32(cpu, si::at(si::stage_id));
  u32 mover = 0;
  if (stage == 22) mover = at::grKrossik_801FA728;
  else if (stage == 19) mover = at::grTremlow_801EF7D8;
  else if (stage == 3) mover = at::grGildwater_80201918;
  if (mover == 0) {
    // A stage that does not move yields a zero vector and the result 0, so the output is usable in
    // either case.
    for (const u32 offset : {8u, 4u, 0u}) rt::write32(cpu, out + offset, 0);
    r3(cpu) = 0;
    return;
  }
  // r3 still holds the output address, which is the mover's argument, so nothing may change it
  // before this call. The mover's own result is then replaced by 1.
  call_through(cpu, mover, 1);
  r3(cpu) = 1;
}

// Whether the point is within the collision box, widened by the margin,
// on y first and then on x.
bool ecb_box_contains(Cpu& cpu, u32 c, u32 p, f64 margin) {
  // Tests one axis by comparing the distance from the box centre with half its size plus the
  // margin. With top 10, bottom 2, position 5 and margin 1, half is 4 + 1 = 5 and the centre is 6
  // + 5 = 11, so y from 6 to 16 is within.
  const auto within = [&](u32 hi, u32 lo, u32 centre_of, u32 point, bool hi_first) {
    const f64 a = f32_at(cpu, c + hi), b = f32_at(cpu, c + lo);
    const f64 half = ppc::fmadds(0.5, ppc::fsubs(a, b), margin);
    // The flag only sets the operand order of the addition; for ordinary numbers the sum is the
    // same.
    const f64 sum = hi_first ? ppc::fadds(a, b) : ppc::fadds(b, a);
    const f64 centre = ppc::fmadds(0.5, sum, f32_at(cpu, c + centre_of));
    const f64 d = ppc::fsubs(centre, f32_at(cpu, p + point));
    ppc::fcmp(cpu.regs, 0, ppc::fabs(d), half);
    // A point exactly on the edge is within. The negated form also accepts an unordered
    // comparison, so rewriting it as less-or-equal would change the result for NaN.
    return !(ppc::fabs(d) > half);
  };
  // A miss on y skips the x test, so CR0 then keeps the y comparison.
  if (!within(ecb_top_y, ecb_bottom_y, coll_pos_y, 4, true)) return false;
  return within(ecb_right_x, ecb_left_x, coll_pos_x, 0, false);
}

// Returns 1 at the first box that holds the point, trying fighters before items, and 0 if none
// does. The point's address and the margin are copied at entry because r3 and f1 are reused by
// later calls.
void grLib_801C9EE8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 p = r3(cpu);
  const f64 margin = cpu.regs.fpr[1].ps0;
  for (u32 g = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kFighterLink); g != 0;
       g = rt::read32(cpu, g + tul_gobj::p_next)) {
    if (ecb_box_contains(cpu, rt::read32(cpu, g + tul_gobj::user_data) + kFighterCollData, p, margin)) {
      r3(cpu) = 1;
      return;
    }
  }
  for (u32 g = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kItemLink); g != 0;
       g = rt::read32(cpu, g + tul_gobj::p_next)) {
    // Items of this kind are passed over before their box is read.
    if (call_args<kBody, at::itGetKind>(cpu, g) == kUnboxedItemKind) continue;
    if (ecb_box_contains(cpu, rt::read32(cpu, g + tul_gobj::user_data) + kItemCollData, p, margin)) {
      r3(cpu) = 1;
      return;
    }
  }
  r3(cpu) = 0;
}

// Ties each guest address to its host function and says whether r3 carries a result. Entries must
// stay in ascending address order, so a new port goes in at its place and not at the end.
constexpr game::Port kPorts[] = {
    {at::grLib_801C96E8, grLib_801C96E8, rt::return_kind::r3},
    {at::grLib_801C96F8, grLib_801C96F8, rt::return_kind::r3},
    {at::grLib_801C97DC, grLib_801C97DC, rt::return_kind::none},
    {at::grLib_801C9808, grLib_801C9808, rt::return_kind::r3},
    {at::grLib_801C9834, grLib_801C9834, rt::return_kind::none},
    {at::grLib_801C9854, grLib_801C9854, rt::return_kind::none},
    {at::grLib_801C9874, grLib_801C9874, rt::return_kind::none},
    {at::grLib_801C98A0, grLib_801C98A0, rt::return_kind::none},
    {at::grLib_801C9908, grLib_801C9908, rt::return_kind::none},
    {at::grLib_801C99C0, grLib_801C99C0, rt::return_kind::none},
    {at::grLib_801C9A10, grLib_801C9A10, rt::return_kind::r3},
    {at::grLib_801C9A70, grLib_801C9A70, rt::return_kind::none},
    {at::grLib_801C9B20, grLib_801C9B20, rt::return_kind::none},
    {at::grLib_801C9B6C, grLib_801C9B6C, rt::return_kind::none},
    {at::grLib_801C9B8C, grLib_801C9B8C, rt::return_kind::none},
    {at::grLib_801C9BC8, grLib_801C9BC8, rt::return_kind::none},
    {at::grLib_801C9C40, grLib_801C9C40, rt::return_kind::none},
    {at::grLib_801C9CEC, grLib_801C9CEC, rt::return_kind::r3},
    {at::grLib_801C9E40, grLib_801C9E40, rt::return_kind::r3},
    {at::grLib_801C9E50, grLib_801C9E50, rt::return_kind::none},
    {at::grLib_801C9E60, grLib_801C9E60, rt::return_kind::r3},
    {at::grLib_801C9EE8, grLib_801C9EE8, rt::return_kind::r3},
};
// Stops the build if an entry is out of order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grlib
