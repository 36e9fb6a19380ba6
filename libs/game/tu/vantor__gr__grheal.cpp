// The rest area between all-star matches: the healing items still to be
// taken, a trophy every few visits, the figures of the beaten characters on
// their pedestals and in a row, and the exit spot that ends the stay.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_remainder.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/straight_port_calls.h"
#include "rt/bytes.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grheal {
namespace {

namespace at {
// Guest addresses of code and data alike: the ones given to call_from or listed in kPorts are
// functions, the ones handed to rt::read8, read16 and read32 are tables and variables in guest
// memory.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 mpJointSetCb1 = 0x800580C8;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_801C2D24 = 0x801C2D24;
constexpr u32 Ground_801C3980 = 0x801C3980;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3D44 = 0x801C3D44;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 Ground_801C5840 = 0x801C5840;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grHeal_8021EF38 = 0x8021EF38;
constexpr u32 grHeal_8021EF3C = 0x8021EF3C;
constexpr u32 grHeal_8021EFBC = 0x8021EFBC;
constexpr u32 grHeal_8021EFC0 = 0x8021EFC0;
constexpr u32 grHeal_8021EFE4 = 0x8021EFE4;
constexpr u32 grHeal_8021EFEC = 0x8021EFEC;
constexpr u32 stageGObj0_OnInit = 0x8021F0D8;
constexpr u32 stageGObj0_Callback1 = 0x8021F170;
constexpr u32 stageGObj0_GObjProc = 0x8021F178;
constexpr u32 stageGObj0_Callback3 = 0x8021F17C;
constexpr u32 stageGObj1_OnInit = 0x8021F180;
constexpr u32 stageGObj1_Callback1 = 0x8021F41C;
constexpr u32 fn_8021F424 = 0x8021F424;
constexpr u32 stageGObj1_GObjProc = 0x8021F474;
constexpr u32 stageGObj1_Callback3 = 0x8021F4BC;
constexpr u32 onJointCollision = 0x8021F4C0;
constexpr u32 grHeal_8021F4E8 = 0x8021F4E8;
constexpr u32 stageGObj2_OnInit = 0x8021F5C8;
constexpr u32 stageGObj2_Callback1 = 0x8021F5CC;
constexpr u32 stageGObj2_GObjProc = 0x8021F5D4;
constexpr u32 stageGObj2_Callback3 = 0x8021F5D8;
constexpr u32 stageGObj3_OnInit = 0x8021F5DC;
constexpr u32 stageGObj3_Callback1 = 0x8021F618;
constexpr u32 stageGObj3_GObjProc = 0x8021F620;
constexpr u32 stageGObj3_Callback3 = 0x8021F624;
constexpr u32 grHeal_8021F628 = 0x8021F628;
constexpr u32 stageGObj4_OnInit = 0x8021F6F8;
constexpr u32 stageGObj4_Callback1 = 0x8021F6FC;
constexpr u32 stageGObj4_GObjProc = 0x8021F704;
constexpr u32 stageGObj4_Callback3 = 0x8021F708;
constexpr u32 grHeal_8021F70C = 0x8021F70C;
constexpr u32 grHeal_8021F79C = 0x8021F79C;
constexpr u32 grHeal_8021F830 = 0x8021F830;
constexpr u32 grHeal_8021F838 = 0x8021F838;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 it_8026BE84 = 0x8026BE84;
constexpr u32 it_802F2094 = 0x802F2094;
constexpr u32 Toy_80304A58 = 0x80304A58;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjReparent = 0x803718F4;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 __assert = 0x80388220;
constexpr u32 grHeal_803B84A8 = 0x803B84A8;
// Signed halfwords, the joint index of each pedestal: 26 of them take 0x34 bytes, which ends
// exactly at frame_to_character_id.
constexpr u32 grHeal_803E83B8 = 0x803E83B8;
// Words searched by grHeal_8021F70C, where an entry's position is the animation frame. The search
// stops at 0xFFFFFFFF, and there is room for 26 words, terminator included, before
// stage_callbacks.
constexpr u32 frame_to_character_id = 0x803E83EC;
constexpr u32 stage_callbacks = 0x803E8454;
constexpr u32 lbl_803E84F8 = 0x803E84F8;  // the failed-creation report
constexpr u32 lbl_803E851C = 0x803E851C;  // the unit's file name
constexpr u32 lbl_803E8528 = 0x803E8528;  // the report of an unknown character
constexpr u32 gm_80473A18 = 0x80473A18;
// Signed halfwords, the joint index of each item spot, in the same order as the flags at
// item_spots; four fit before the next address.
constexpr u32 grHeal_804D49D8 = 0x804D49D8;
constexpr u32 lbl_804D49E0 = 0x804D49E0;  // the missing figure model's expression
// Holds a pointer to the parameter block, not the block itself, so parameter() reads twice.
constexpr u32 grHeal_804D6AF0 = 0x804D6AF0;
}  // namespace at

// The all-star mode's record, read here only.
namespace all_star {
// One byte per pedestal in pedestal order: 0x76 + 26 = 0x90, where the item flags begin.
constexpr u32 pedestal_ids = 0x76;  // 26 character ids, kEmptyPedestal = none
constexpr u32 item_spots = 0x90;    // 4 bytes: non-zero = the item is still to be placed
constexpr u32 visits = 0x94;
constexpr u32 row_count = 0x95;
constexpr u32 row_ids = 0x96;
}  // namespace all_star

// The stage's parameter block.
namespace param {
// Read as a signed number. The flags at item_spots have room for four, so four is the highest
// count that stays clear of the visits byte at 0x94.
constexpr u32 spot_count = 0x0;
constexpr u32 trophy_interval = 0x4;
}  // namespace param

constexpr u32 exit_contact = 0xC4;  // map object 1's Ground: a fighter touched the exit spot

constexpr u32 kReportLine = 273;
// The two uses of place_figure assert with different line numbers, so a report tells a row figure
// from a pedestal figure.
constexpr u32 kRowAssertLine = 440, kPedestalAssertLine = 513;
constexpr u32 kHealingItemKind = 8;
constexpr u32 kTrophyPoint = 220;
constexpr u32 kNoTrophy = 0xFFFFFFFF;
// The row takes joints 58, 59 and 60.
constexpr u32 kPedestals = 26, kRowJoints = 3, kFirstRowJoint = 58;
constexpr u32 kEmptyPedestal = 33;
constexpr u32 kFighterOwner = 1;
constexpr u32 kNoCharacter = 0xFFFFFFFF;
constexpr u32 kRowFigureObject = 4, kPedestalFigureObject = 2;
constexpr u32 kAllAnimations = 7;  // joint, material and shape

constexpr MapObjectTable kMapObjects{at::stage_callbacks, at::lbl_803E84F8, at::lbl_803E851C, kReportLine, 4};

// The joint tables hold signed halfwords, so 0xFFFF comes out as 0xFFFFFFFF (-1) and not as 65535.
u32 sign_extended_half(Cpu& cpu, u32 addr) { return u32(i32(i16(rt::read16(cpu, addr)))); }
// Needs the pointer that grHeal_8021EF3C has stored; it is read afresh at each call.
u32 parameter(Cpu& cpu, u32 offset) { return rt::read32(cpu, rt::read32(cpu, at::grHeal_804D6AF0) + offset); }

void grHeal_8021EF3C(Cpu& cpu) {
  constexpr u32 F = at::grHeal_8021EF3C;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Comes before the objects, because the on-inits of objects 0 and 1 read the item count and the
  // trophy interval through this pointer.
  keep_parameter_block<F>(cpu, at::grHeal_804D6AF0);
  mark_stage_with_own_objects(cpu);
  // Objects 2 and 4 are the figure model, made only while a figure is placed.
  call_from<F, at::grHeal_8021EFEC, 0>(cpu, {0});
  // The last template argument numbers the calls to one target within the same function, in code
  // order: 0, 1 and 2 here.
  call_from<F, at::grHeal_8021EFEC, 1>(cpu, {1});
  call_from<F, at::grHeal_8021EFEC, 2>(cpu, {3});
  call_from<F, at::Ground_801C39C0>(cpu);
  call_from<F, at::Ground_801C3BB4>(cpu);
  const f64 top = call_for_float<F, at::Stage_GetBlastZoneTopOffset>(cpu);
  // Twice the top offset is passed on, rounded to single precision: an offset of 150 gives 300.
  call_with_singles<F, at::Ground_801C3980>(cpu, {}, {ppc::fmuls(2.0, top)});
}

// Takes the map object's index in r3 and leaves the new object in r3, which place_figure tests for
// zero.
void grHeal_8021EFEC(Cpu& cpu) { create_map_object<at::grHeal_8021EFEC, 32>(cpu, kMapObjects); }

void stageGObj0_OnInit(Cpu& cpu) {
  constexpr u32 F = at::stageGObj0_OnInit;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  call_from<F, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  // The signed comparison means a count of zero or less places nothing. The spot number i picks
  // the flag and the joint and is also passed on as the item's value: spot 2 reads the flag at
  // 0x92 and the joint index 4 bytes into the table.
  for (u32 i = 0; i32(i) < i32(parameter(cpu, param::spot_count)); ++i)
    if (rt::read8(cpu, at::gm_80473A18 + all_star::item_spots + i) != 0)
      call_from<F, at::grHeal_8021F79C>(cpu,
                                        {kHealingItemKind, sign_extended_half(cpu, at::grHeal_804D49D8 + 2 * i), i});
}

// The figure model made as map object `Object`, frozen at the frame of its
// character, its joint tree moved under `parent` and the model dropped again.
template <u32 F, u32 Object, u32 AssertLine, bool Shown>
void place_figure(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Both arguments are taken out of r3 and r4 before the first call, since calls reuse these
  // registers.
  const u32 figure_frame = cpu.regs.gpr[3], parent = cpu.regs.gpr[4];
  const u32 g = call_from<F, at::grHeal_8021EFEC>(cpu, {Object});
  if (g == 0) call_from<F, at::__assert>(cpu, {at::lbl_803E851C, AssertLine, at::lbl_804D49E0});
  call_from<F, at::grAnime_801C8138>(cpu, {g, Object, 0});
  // The figure is chosen by frame number alone: table position 5 becomes frame 5.0. This has to
  // happen while the joints still belong to the model's object.
  call_with_singles<F, at::grAnime_801C7FF8>(cpu, {g, 0, kAllAnimations, 0}, {ppc::frsp(f64(i32(figure_frame))), 0.0});
  // The child of the root is moved, not the root, so the root stays behind with the object that is
  // about to go.
  const u32 subtree = jobj_child_or_null(cpu, gobj_object(cpu, g));
  call_from<F, at::TUL_JObjReparent>(cpu, {subtree, parent});
  // Row figures have the hidden flag cleared through this call; pedestal figures keep whatever the
  // model came with.
  if constexpr (Shown) call_from<F, at::TUL_JObjClearFlagsAll>(cpu, {subtree, tul_jobj::JObjFlagHidden});
  // Must follow the reparenting: dropped earlier, the model would take the figure's joints with
  // it.
  call_from<F, at::Ground_801C4A08>(cpu, {g});
}

// Runs in the order trophy, row, pedestals, collision callback. The figures hang from joints of
// this object, so it has to exist with its joint tree before any figure is placed.
void stageGObj1_OnInit(Cpu& cpu) {
  constexpr u32 F = at::stageGObj1_OnInit;
  rt::Frame frame = rt::frame_enter(cpu, 192);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  // Stack buffers: 26 joint words from 0x18 to 0x80, three joint words from 0x84 to 0x90, four id
  // bytes up to 0x94, then the 12 bytes of the trophy's position. Raising a count means moving the
  // offsets and perhaps the frame size.
  const u32 pedestal_joints = sp + 0x18, row_joints = sp + 0x84, row_ids = sp + 0x90, trophy_at = sp + 0x94;
  const u32 gp = gobj_user_data(cpu, gobj);
  call_from<F, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});

  const u32 visits = rt::read8(cpu, at::gm_80473A18 + all_star::visits);
  // With an interval of 3, visits 0, 3 and 6 pass and visits 1 and 2 do not; a visit count of zero
  // passes too.
  if (remainder_signed(visits, parameter(cpu, param::trophy_interval)) == 0) {
    // The position buffer gets its starting x, y and z from a constant before Ground_801C2D24 is
    // handed its address.
    rt::guest_memmove(cpu, trophy_at, at::grHeal_803B84A8, 12);
    call_from<F, at::Ground_801C2D24>(cpu, {kTrophyPoint, trophy_at});
    const u32 trophy = call_from<F, at::Ground_801C5840>(cpu);
    // With no trophy to give, neither of the two calls that take its number is made.
    if (trophy != kNoTrophy) {
      call_from<F, at::it_802F2094>(cpu, {0, trophy_at, trophy, 0});
      call_from<F, at::Toy_80304A58>(cpu, {trophy});
    }
  }

  u32 row = 0;
  // Afterwards row holds the number of ids copied and bounds the placing loop below. It must not
  // exceed kRowJoints, as there are three joints to stand on.
  for (; row < rt::read8(cpu, at::gm_80473A18 + all_star::row_count); ++row)
    rt::write8(cpu, row_ids + row, rt::read8(cpu, at::gm_80473A18 + all_star::row_ids + row));
  // The three joints are looked up whatever the count.
  for (u32 j = 0; j < kRowJoints; ++j)
    rt::write32(cpu, row_joints + 4 * j, call_from<F, at::Ground_801C3FA4, 0>(cpu, {gobj, kFirstRowJoint + j}));
  // Figure m stands on joint 58 + m, so a count of 2 fills 58 and 59 and leaves 60 bare.
  for (u32 m = 0; m < row; ++m) {
    const u32 f = call_from<F, at::grHeal_8021F70C, 0>(cpu, {rt::read8(cpu, row_ids + m)});
    call_from<F, at::grHeal_8021F4E8>(cpu, {f, rt::read32(cpu, row_joints + 4 * m)});
  }

  // Joints are fetched for empty pedestals too, so that entry p of this array always matches byte
  // p of the record.
  for (u32 p = 0; p < kPedestals; ++p)
    rt::write32(
        cpu, pedestal_joints + 4 * p,
        call_from<F, at::Ground_801C3FA4, 1>(cpu, {gobj, sign_extended_half(cpu, at::grHeal_803E83B8 + 2 * p)}));
  for (u32 p = 0; p < kPedestals; ++p) {
    const u32 id = rt::read8(cpu, at::gm_80473A18 + all_star::pedestal_ids + p);
    // An empty pedestal is skipped before the frame lookup, so no model is created for it.
    if (id == kEmptyPedestal) continue;
    const u32 f = call_from<F, at::grHeal_8021F70C, 1>(cpu, {id});
    call_from<F, at::grHeal_8021F628>(cpu, {f, rt::read32(cpu, pedestal_joints + 4 * p)});
  }

  // The Ground record is registered along with the callback and reaches onJointCollision in r3.
  call_from<F, at::mpJointSetCb1>(cpu, {0, gp, at::onJointCollision});
  rt::write32(cpu, gp + exit_contact, 0);
}

// The exit condition, handed by address to Ground_801C3D44: leaves 1 in r3 if the exit spot is
// touched, else 0. It finds map object 1 by itself, and a missing object or record counts as no
// touch.
void fn_8021F424(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 g = call_from<at::fn_8021F424, at::Ground_GetMapGObj>(cpu, {1});
  const u32 gp = g == 0 ? 0 : gobj_user_data(cpu, g);
  cpu.regs.gpr[3] = gp != 0 && rt::read32(cpu, gp + exit_contact) != 0 ? 1 : 0;
}

void stageGObj1_GObjProc(Cpu& cpu) {
  constexpr u32 F = at::stageGObj1_GObjProc;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  call_with_singles<F, at::Ground_801C3D44>(cpu, {at::fn_8021F424}, {10.0, 20.0});
  call_from<F, at::lb_800115F4>(cpu);
  // Cleared after the exit condition has been handed over, so a touch does not carry on into later
  // runs: a fighter who has left the spot stops counting unless onJointCollision sets the flag
  // again.
  rt::write32(cpu, gp + exit_contact, 0);
}

// Collision joint 0 of map object 1: a fighter's contact of kind 1 or 2.
void onJointCollision(Cpu& cpu) {
  const u32 gp = cpu.regs.gpr[3], coll = cpu.regs.gpr[5], contact = cpu.regs.gpr[7];
  // The owner kind is the four-bit field in bits 3 to 6 of the byte: 0x8F masked with 0x78 is
  // 0x08, which reads as 1, a fighter.
  const u32 owner = read_byte_bits(cpu, coll + 0x34, 0x78);
  // Other owners and contacts leave the flag as it is, so one of them cannot undo a fighter's
  // touch from the same frame.
  if (owner == kFighterOwner && (contact == 1 || contact == 2)) rt::write32(cpu, gp + exit_contact, 1);
}

void grHeal_8021F4E8(Cpu& cpu) { place_figure<at::grHeal_8021F4E8, kRowFigureObject, kRowAssertLine, true>(cpu); }

void stageGObj3_OnInit(Cpu& cpu) {
  constexpr u32 F = at::stageGObj3_OnInit;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  // Clears one bit and keeps the others in the byte.
  clear_byte_bits(cpu, gp + ground::draw_flags, 0x20);
  call_from<F, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
}

void grHeal_8021F628(Cpu& cpu) {
  place_figure<at::grHeal_8021F628, kPedestalFigureObject, kPedestalAssertLine, false>(cpu);
}

// The figure model's frame that shows a character; 19 shares 18's.
void grHeal_8021F70C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Mapped before the search, so id 19 finds the entry of 18, and a report would name 18 as well.
  const u32 id = cpu.regs.gpr[3] == 19 ? 18 : cpu.regs.gpr[3];
  for (u32 i = 0;; ++i) {
    const u32 entry = rt::read32(cpu, at::frame_to_character_id + 4 * i);
    if (entry == kNoCharacter) break;
    if (entry == id) {
      // The position is the result: a match in the third entry returns frame 2.
      cpu.regs.gpr[3] = i;
      return;
    }
  }
  set_args(cpu, {at::lbl_803E8528, id});
  // OSReport takes variable arguments, and the PowerPC calling convention has the caller signal
  // whether any are in floating-point registers; here there are none.
  clear_float_args_flag(cpu);
  call_from<at::grHeal_8021F70C, at::OSReport>(cpu);
  // An unknown character falls back to frame 0, the figure of the table's first entry, so the
  // caller still gets a usable frame.
  cpu.regs.gpr[3] = 0;
}

// One stage item at a joint of map object 0, made from a request on the stack.
void grHeal_8021F79C(Cpu& cpu) {
  constexpr u32 F = at::grHeal_8021F79C;
  // Taken from the registers before the lookups below overwrite them.
  const u32 kind = cpu.regs.gpr[3], joint_index = cpu.regs.gpr[4], value = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 request = cpu.regs.gpr[1] + 0x18;
  const u32 map0 = call_from<F, at::Ground_GetMapGObj>(cpu, {0});
  const u32 joint = call_from<F, at::Ground_801C3FA4>(cpu, {map0, joint_index});
  rt::write32(cpu, request + 0x00, map0);
  rt::write32(cpu, request + 0x04, 0);
  rt::write32(cpu, request + 0x14, kind);
  rt::write32(cpu, request + 0x18, value);
  set_byte_bits(cpu, request + 0x1C, 0x80);
  // Writes the joint's position into the 12 bytes at 0x08, between the zero word at 0x04 and the
  // kind at 0x14, so it has to come before the request is passed on.
  call_from<F, at::lb_8000B1CC>(cpu, {joint, 0, request + 0x08});
  call_from<F, at::it_8026BE84>(cpu, {request});
}

namespace rk = rt::return_kind;

// Pairs each guest address with the function that stands for it and the register its result is in.
// A new entry goes in at its place by address, and its return kind must be r3 if callers read a
// result.
constexpr Port kPorts[] = {
    {at::grHeal_8021EF38, rt::empty_port, rk::none},
    {at::grHeal_8021EF3C, grHeal_8021EF3C, rk::none},
    {at::grHeal_8021EFBC, rt::empty_port, rk::none},
    {at::grHeal_8021EFC0, start_enemy_generator, rk::none},
    {at::grHeal_8021EFE4, rt::return_zero_port, rk::r3},
    {at::grHeal_8021EFEC, grHeal_8021EFEC, rk::r3},
    {at::stageGObj0_OnInit, stageGObj0_OnInit, rk::none},
    {at::stageGObj0_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj0_GObjProc, rt::empty_port, rk::none},
    {at::stageGObj0_Callback3, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, stageGObj1_OnInit, rk::none},
    {at::stageGObj1_Callback1, rt::return_zero_port, rk::r3},
    {at::fn_8021F424, fn_8021F424, rk::r3},
    {at::stageGObj1_GObjProc, stageGObj1_GObjProc, rk::none},
    {at::stageGObj1_Callback3, rt::empty_port, rk::none},
    {at::onJointCollision, onJointCollision, rk::none},
    {at::grHeal_8021F4E8, grHeal_8021F4E8, rk::none},
    {at::stageGObj2_OnInit, rt::empty_port, rk::none},
    {at::stageGObj2_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, rt::empty_port, rk::none},
    {at::stageGObj2_Callback3, rt::empty_port, rk::none},
    {at::stageGObj3_OnInit, stageGObj3_OnInit, rk::none},
    {at::stageGObj3_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj3_GObjProc, rt::empty_port, rk::none},
    {at::stageGObj3_Callback3, rt::empty_port, rk::none},
    {at::grHeal_8021F628, grHeal_8021F628, rk::none},
    {at::stageGObj4_OnInit, rt::empty_port, rk::none},
    {at::stageGObj4_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj4_GObjProc, rt::empty_port, rk::none},
    {at::stageGObj4_Callback3, rt::empty_port, rk::none},
    {at::grHeal_8021F70C, grHeal_8021F70C, rk::r3},
    {at::grHeal_8021F79C, grHeal_8021F79C, rk::none},
    {at::grHeal_8021F830, rt::return_zero_port, rk::r3},
    {at::grHeal_8021F838, rt::return_one_port, rk::r3},
};
// Stops the build if an entry is out of address order.
static_assert(game::ascending(kPorts));

}  // namespace

// The one name visible outside this unit; the ported functions are reached by address through the
// table.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grheal
