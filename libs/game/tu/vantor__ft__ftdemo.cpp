// Demo fighters for screens and cut-scenes: created with the short common
// state table, the kind's demo motions and the five per-frame procedures.
#include <iterator>

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/records/fighter_spawn_desc.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ft_ftdemo {
namespace {

namespace at {
constexpr u32 ftDemo_CreateFighter = 0x800BE7E0;
constexpr u32 ftDemo_ObjAllocInit = 0x800BEB28;
constexpr u32 ftDemo_SetArchiveData = 0x800BEB60;
constexpr u32 ftDemo_GetMotionFileString = 0x800BEC08;
constexpr u32 ftDemo_SetFacingDirection = 0x800BEC74;
constexpr u32 lbShadow_8000ED54 = 0x8000ED54;
constexpr u32 Camera_80029020 = 0x80029020;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 Fighter_800679B0 = 0x800679B0;
constexpr u32 Fighter_Spawn = 0x80068354;
constexpr u32 Fighter_UnkUpdateCostumeJoint_800686E4 = 0x800686E4;
constexpr u32 Fighter_UnkUpdateVecFromBones_8006876C = 0x8006876C;
constexpr u32 Fighter_UnkInitLoad_80068914 = 0x80068914;
constexpr u32 Fighter_80068E64 = 0x80068E64;
constexpr u32 Fighter_procAnim = 0x8006A360;
constexpr u32 Fighter_procUpdate = 0x8006B82C;
constexpr u32 Fighter_procMap = 0x8006C27C;
constexpr u32 Fighter_procCollPos = 0x8006C80C;
constexpr u32 Fighter_procDynamics = 0x8006D9AC;
constexpr u32 Fighter_Unload_8006DABC = 0x8006DABC;
constexpr u32 ftAnim_8006FE48 = 0x8006FE48;
constexpr u32 ftAnim_80070308 = 0x80070308;
constexpr u32 ftAnim_8007077C = 0x8007077C;
constexpr u32 ftParts_SetupParts = 0x800743E0;
constexpr u32 ftParts_800749CC = 0x800749CC;
constexpr u32 ftParts_80074E58 = 0x80074E58;
constexpr u32 ftPartSetRotY = 0x80075AF0;
constexpr u32 ftColl_8007B320 = 0x8007B320;
constexpr u32 ftDrawCommon_80080E18 = 0x80080E18;
constexpr u32 ftData_8008572C = 0x8008572C;
constexpr u32 ftData_80085820 = 0x80085820;
constexpr u32 ftData_800858E4 = 0x800858E4;
constexpr u32 ftData_80085B98 = 0x80085B98;
constexpr u32 ftLib_DisableInput = 0x800867E8;
constexpr u32 ftCo_8009CF84 = 0x8009CF84;
constexpr u32 ftCo_8009F578 = 0x8009F578;
constexpr u32 ftCo_800C884C = 0x800C884C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_InitUserData = 0x80390B68;
// A table of function pointers indexed by the motion set, read at the end of the creation.
constexpr u32 on_create_fighter = 0x803C6908;
constexpr u32 ints_268 = 0x803C6948;  // ints$268
constexpr u32 fighter_alloc_data = 0x80458FD0;
constexpr u32 fighter_dat_attrs_alloc_data = 0x80458FFC;
constexpr u32 fighter_x59C_alloc_data = 0x804590AC;
constexpr u32 facing_rotation = 0x804D8BF8;  // f64
}  // namespace at

namespace texts {
constexpr u32 kNoNameFunction = 0x803C695C;
constexpr u32 kFile = 0x803C6974;
constexpr u32 kCondition = 0x804D3BF8;
}  // namespace texts

namespace f = fighter;
namespace kd = fighter_kind_data;
namespace kt = fighter_kind_tables;

// DemoFighterDesc, the argument of the creation.
namespace desc {
constexpr u32 kind = 0x0;
constexpr u32 costume = 0x4;
constexpr u32 motion_set = 0x8;  // s32
constexpr u32 flags = 0xC;       // 0x80 second costume loader, 0x40 copied to the spawn flags
}  // namespace desc

// The spawn descriptor's byte +0x4, which the fighter load takes as the costume.
constexpr u32 kSpawnCostume = 0x4;
// Replaces the number of common states that the fighter load leaves, together with the shorter
// table set beside it.
constexpr u32 kDemoCommonStates = 14;
constexpr u32 kFighterClass = 4;
constexpr u32 kFighterLink = 8;
constexpr u32 kFighterGxLink = 5;
constexpr u32 kFighterUserData = 4;
// Equal to the largest demo archive ftData_80085B98 accepts. As a multiple of 32 it also holds
// that archive when the transfer size is rounded up to whole lines.
constexpr u32 kDemoBufferSize = 0xB000;
constexpr u32 kBufferAlign = 32;
// Name indices 0 to 3 come from the kind's own list; higher ones go through
// ftDemo_GetMotionFileString.
constexpr i32 kListedDemoNames = 4;

// A guest function address and the priority it is registered with.
struct Proc {
  u32 proc;
  u32 priority;
};
// The position in this array is also the call site number that setup_proc uses, so reordering the
// entries changes which call site registers which procedure.
constexpr Proc kProcs[] = {{at::Fighter_procAnim, 1},
                           {at::Fighter_procUpdate, 4},
                           {at::Fighter_procMap, 5},
                           {at::Fighter_procCollPos, 9},
                           {at::Fighter_procDynamics, 16}};

// Registers entry K and then calls itself for the next, ending after the last entry. It recurses
// instead of looping because the call site number has to be a compile-time constant.
template <u32 K>
void setup_proc(Cpu& cpu, u32 gobj) {
  call_from<at::ftDemo_CreateFighter, at::TUL_GObj_SetupProc, K>(cpu, {gobj, kProcs[K].proc, kProcs[K].priority});
  if constexpr (K + 1 < std::size(kProcs)) setup_proc<K + 1>(cpu, gobj);
}

// The range of demo motions a motion set makes ready, into the two words.
void demo_range(Cpu& cpu, u32 d, u32 fp, u32 first, u32 last) {
  constexpr u32 self = at::ftDemo_CreateFighter;
  const auto v = [&] { return i32(rt::read32(cpu, d + desc::motion_set)); };
  if (v() > 8) {
    set_args(cpu, {u32(v()), first, last});
    // Above 8 a function of the fighter's kind chooses the range and receives the set and both
    // addresses. The kind is read from the fighter record, so this has to run after the fighter
    // load.
    call_pointer_from<self, 0>(cpu, rt::read32(cpu, kt::ftData_UnkDemoCallbacks0 + 4 * rt::read32(cpu, fp + f::kind)));
  } else if (v() > 7) {
    rt::write32(cpu, last, 13);
    rt::write32(cpu, first, 13);
  } else if (v() == 7) {
    rt::write32(cpu, last, 12);
    rt::write32(cpu, first, 12);
  } else if (v() >= 5) {
    rt::write32(cpu, first, 10);
    rt::write32(cpu, last, 11);
  } else {
    rt::write32(cpu, first, 0);
    rt::write32(cpu, last, 9);
  }
}

// Builds the object and its fighter record, loads data, costume and motions, then registers the
// procedures and spawns the fighter. The new object is returned in r3. Later steps read fields
// that earlier ones fill, so the order of calls matters.
void ftDemo_CreateFighter(Cpu& cpu) {
  constexpr u32 self = at::ftDemo_CreateFighter;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 d = cpu.regs.gpr[3];
  // The spawn descriptor starts at 0xC and the two range words follow at 0x14 and 0x18, all within
  // the 48-byte frame.
  const u32 spawn = cpu.regs.gpr[1] + 0xC;
  const u32 last = cpu.regs.gpr[1] + 0x14;
  const u32 first = cpu.regs.gpr[1] + 0x18;
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {kFighterClass, kFighterLink, 0});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::ftDrawCommon_80080E18, kFighterGxLink, 0});
  const u32 fp = call_from<self, at::TUL_ObjAlloc, 0>(cpu, {at::fighter_alloc_data});
  rt::write32(cpu, fp + f::dat_attrs, call_from<self, at::TUL_ObjAlloc, 1>(cpu, {at::fighter_dat_attrs_alloc_data}));
  // Ties the fighter record to the object and names the function that will unload it; from here on
  // the record can be reached through the object.
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, kFighterUserData, at::Fighter_Unload_8006DABC, fp});
  // The kind's data is brought in before the fighter load, and the demo motion tables are later
  // read through it.
  call_from<self, at::ftData_8008572C>(cpu, {rt::read32(cpu, d + desc::kind)});
  rt::write32(cpu, spawn + fighter_spawn_desc::kind, rt::read32(cpu, d + desc::kind));
  rt::write8(cpu, spawn + kSpawnCostume, rt::read8(cpu, d + desc::costume));
  const u32 flags = spawn + fighter_spawn_desc::flags;
  const bool copied = (rt::read8(cpu, d + desc::flags) & 0x40) != 0;
  // Bit 0x40 of the description becomes bit 0x80 of the spawn flags and the other seven bits are
  // kept: 0x05 turns into 0x85 when the bit is set.
  rt::write8(cpu, flags, u8((rt::read8(cpu, flags) & 0x7F) | (copied ? 0x80 : 0)));
  call_from<self, at::Fighter_UnkInitLoad_80068914>(cpu, {gobj, spawn});
  // These fields are written after the fighter load so that the demo values stand, whatever the
  // load put there.
  rt::write32(cpu, fp + f::common_state_count, kDemoCommonStates);
  rt::write32(cpu, fp + f::common_state_table, kt::ftData_803C52A0);
  rt::write32(cpu, fp + f::kind_state_table,
              rt::read32(cpu, kt::ftData_UnkMotionStates0 + 4 * rt::read32(cpu, fp + f::kind)));
  // Points the fighter at the demo motion entries. ftData_80085FD4 indexes this same field, so
  // later motion requests find demo motions.
  rt::write32(cpu, fp + f::kind_data_0c, rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kd::demo_motion_anims));
  rt::write32(cpu, fp + f::kind_data_10, rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kd::demo_motion_extras));
  call_from<self, at::efAsync_LoadSync>(
      cpu, {rt::read8(cpu, kt::ftData_UnkBytePerCharacter + rt::read32(cpu, fp + f::kind))});
  // Both loaders do the same work and differ only in their call sites. The costume is read from
  // the fighter record rather than from the description.
  if ((rt::read8(cpu, d + desc::flags) & 0x80) != 0)
    call_from<self, at::ftData_800858E4>(cpu, {rt::read32(cpu, fp + f::kind), rt::read8(cpu, fp + f::costume_id)});
  else
    call_from<self, at::ftData_80085820>(cpu, {rt::read32(cpu, fp + f::kind), rt::read8(cpu, fp + f::costume_id)});
  call_from<self, at::Fighter_UnkUpdateCostumeJoint_800686E4>(cpu, {gobj});
  // The range must be written before the next call reads it. That call gives the fighter its
  // buffers and prepares the chosen motions.
  demo_range(cpu, d, fp, first, last);
  call_from<self, at::ftData_80085B98>(cpu, {fp, rt::read32(cpu, first), rt::read32(cpu, last)});
  call_from<self, at::ftParts_80074E58>(cpu, {fp});
  call_from<self, at::ftParts_SetupParts>(cpu, {gobj});
  call_from<self, at::ftAnim_80070308>(cpu, {gobj});
  call_from<self, at::ftCo_800C884C>(cpu, {gobj});
  call_from<self, at::Fighter_80068E64>(cpu, {gobj});
  call_from<self, at::ftParts_800749CC>(cpu, {gobj});
  call_from<self, at::ftAnim_8007077C>(cpu, {gobj});
  call_from<self, at::ftCo_8009CF84>(cpu, {fp});
  call_from<self, at::ftAnim_8006FE48>(cpu, {gobj});
  call_from<self, at::Fighter_UnkUpdateVecFromBones_8006876C>(cpu, {fp});
  call_from<self, at::ftCo_8009F578>(cpu, {fp});
  const u32 on_load = kt::ftData_OnLoad + 4 * rt::read32(cpu, fp + f::kind);
  // A kind without a load function is skipped. The object is put into r3 by hand because a call
  // through a pointer takes the registers as they are.
  if (rt::read32(cpu, on_load) != 0) {
    cpu.regs.gpr[3] = gobj;
    call_pointer_from<self, 1>(cpu, rt::read32(cpu, on_load));
  }
  call_from<self, at::ftColl_8007B320>(cpu, {gobj});
  rt::write32(cpu, fp + f::camera_box, call_from<self, at::Camera_80029020>(cpu));
  call_from<self, at::lbShadow_8000ED54>(cpu, {fp + f::shadow, gobj_object(cpu, gobj)});
  // Starts the chain that registers all the entries of kProcs, before the fighter is spawned.
  setup_proc<0>(cpu, gobj);
  call_from<self, at::Fighter_Spawn>(cpu, {gobj});
  // This second hook depends on the motion set, where the one above depends on the kind, and it
  // runs once the fighter has spawned.
  const u32 on_create = at::on_create_fighter + 4 * rt::read32(cpu, d + desc::motion_set);
  if (rt::read32(cpu, on_create) != 0) {
    cpu.regs.gpr[3] = gobj;
    call_pointer_from<self, 2>(cpu, rt::read32(cpu, on_create));
  }
  call_from<self, at::ftLib_DisableInput>(cpu, {gobj});
  cpu.regs.gpr[3] = gobj;
}

// The animation buffer allocator is set up after the general fighter setup, so the demo block size
// is the one in force on return.
void ftDemo_ObjAllocInit(Cpu& cpu) {
  constexpr u32 self = at::ftDemo_ObjAllocInit;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::Fighter_800679B0>(cpu);
  call_from<self, at::TUL_ObjAllocInit>(cpu, {at::fighter_x59C_alloc_data, kDemoBufferSize, kBufferAlign});
}

// Looks up a demo motion block in an archive and leaves its address for ftData_80085B98. While an
// address is still waiting for this kind, further calls do nothing, so the first one is kept.
void ftDemo_SetArchiveData(Cpu& cpu) {
  constexpr u32 self = at::ftDemo_SetArchiveData;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 kind = cpu.regs.gpr[3];
  const u32 archive = cpu.regs.gpr[4];
  const i32 index = i32(cpu.regs.gpr[5]);
  const u32 pending = kt::ftData_UnkIntPairs + 8 * kind;
  if (rt::read32(cpu, pending) != 0) return;
  // An index of 4 or more is shifted down by 4 to pick a value from ints_268: index 6 reads its
  // third word. That value is then turned into a name by the kind's function.
  const u32 name = index < kListedDemoNames
                       ? rt::read32(cpu, rt::read32(cpu, kt::ftData_803C2468 + 4 * kind) + 4 * u32(index))
                       : call_from<self, at::ftDemo_GetMotionFileString>(
                             cpu, {kind, rt::read32(cpu, at::ints_268 + 4 * u32(index - kListedDemoNames))});
  // ftData_80085B98 adds each entry's archive offset to this address to find the motion's archive.
  rt::write32(cpu, pending, call_from<self, at::TUL_ArchiveGetPublicAddress>(cpu, {archive, name}));
}

// Passes the value to the kind's name function and leaves that function's r3 as the result. A kind
// without one is reported and ends in the assertion.
void ftDemo_GetMotionFileString(Cpu& cpu) {
  constexpr u32 self = at::ftDemo_GetMotionFileString;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 function = kt::ftData_803C24EC + 4 * cpu.regs.gpr[3];
  const u32 value = cpu.regs.gpr[4];
  if (rt::read32(cpu, function) != 0) {
    cpu.regs.gpr[3] = value;
    call_pointer_from<self>(cpu, rt::read32(cpu, function));
    return;
  }
  clear_float_args_flag(cpu);
  call_from<self, at::OSReport>(cpu, {texts::kNoNameFunction, value});
  call_from<self, at::__assert>(cpu, {texts::kFile, 296, texts::kCondition});
}

void ftDemo_SetFacingDirection(Cpu& cpu) {
  constexpr u32 self = at::ftDemo_SetFacingDirection;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  // The direction is stored as a single and read back, so the rotation is worked out from the same
  // rounded value the fighter keeps.
  store_f32(cpu, fp + f::facing_dir, r.fpr[1].ps0);
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  set_fpr(r, 0, facing);
  // The direction scales a fixed rotation, so 1 and -1 turn the model by the same amount in
  // opposite senses. The product is rounded to single precision before it is passed in f1 for part
  // 0.
  set_fpr(r, 1, ppc::frsp(ppc::fmul(f64_at(cpu, at::facing_rotation), facing)));
  call_from<self, at::ftPartSetRotY>(cpu, {fp, 0});
}

// The addresses must ascend, as the assertion below checks. The creation and the name lookup are
// marked r3 because they hand a result back.
constexpr game::Port kPorts[] = {
    {at::ftDemo_CreateFighter, ftDemo_CreateFighter, rt::return_kind::r3},
    {at::ftDemo_ObjAllocInit, ftDemo_ObjAllocInit, rt::return_kind::none},
    {at::ftDemo_SetArchiveData, ftDemo_SetArchiveData, rt::return_kind::none},
    {at::ftDemo_GetMotionFileString, ftDemo_GetMotionFileString, rt::return_kind::r3},
    {at::ftDemo_SetFacingDirection, ftDemo_SetFacingDirection, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftdemo
