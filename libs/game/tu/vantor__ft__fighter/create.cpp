// Fighter creation: the scheduler entity with its render link, the pooled
// record, the kind's model and parts, the fifteen per-frame processes and
// the first action state.
#include <iterator>

#include "game/records/fighter_spawn_desc.h"
#include "game/tu/vantor__ft__fighter/life_cycle.h"

namespace korv::game::tu::u_vantor_ft_fighter {
namespace {

namespace at {
constexpr u32 Fighter_Create = 0x80068E98;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 ftDrawCommon_80080E18 = 0x80080E18;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 fighter_alloc_data = 0x80458FD0;
constexpr u32 fighter_dat_attrs_alloc_data = 0x80458FFC;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 Fighter_Unload_8006DABC = 0x8006DABC;
constexpr u32 ftData_8008572C = 0x8008572C;
constexpr u32 Fighter_UnkInitLoad_80068914 = 0x80068914;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 ftData_UnkBytePerCharacter = 0x803C26FC;
constexpr u32 ftData_80085820 = 0x80085820;
constexpr u32 ftData_80085B10 = 0x80085B10;
constexpr u32 ftParts_80074E58 = 0x80074E58;
constexpr u32 ftParts_SetupParts = 0x800743E0;
constexpr u32 ftAnim_80070308 = 0x80070308;
constexpr u32 ftCo_800C884C = 0x800C884C;
constexpr u32 stage_info = 0x8049E6C8;
constexpr u32 ftParts_800749CC = 0x800749CC;
constexpr u32 ftAnim_8007077C = 0x8007077C;
constexpr u32 ftCo_8009CF84 = 0x8009CF84;
constexpr u32 ftAnim_8006FE48 = 0x8006FE48;
constexpr u32 ftCo_8009F578 = 0x8009F578;
constexpr u32 ftData_OnLoad = 0x803C1154;
constexpr u32 ftData_80085E50 = 0x80085E50;
constexpr u32 lbAnim_8001E8F8 = 0x8001E8F8;
constexpr u32 ftColl_8007B320 = 0x8007B320;
constexpr u32 Camera_80029020 = 0x80029020;
constexpr u32 lbShadow_8000ED54 = 0x8000ED54;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 Fighter_Spawn = 0x80068354;
constexpr u32 ftVt_MS_341_8014FE10 = 0x8014FE10;
constexpr u32 ftSr_Init_80155FCC = 0x80155FCC;
constexpr u32 ftCo_800BFD04 = 0x800BFD04;
constexpr u32 Player_GetFlagsBit3 = 0x800357C8;
constexpr u32 ftCo_800C61B0 = 0x800C61B0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ftLib_DisableInput = 0x800867E8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

namespace f = fighter;
namespace desc = fighter_spawn_desc;

// The callback is a guest address kept as a plain number: Fighter_Create passes it on with the
// priority and does not call it here.
struct Process {
  u32 callback;
  u8 priority;
};
// The per-frame processes in the order they are installed.
constexpr Process kProcesses[] = {
    {0x8006A1BC, 0},  {0x8006A360, 1},  {0x8006ABA0, 2},  {0x8006AD10, 3},  {0x8006B82C, 4},
    {0x8006C27C, 6},  {0x8006C5F4, 7},  {0x8006C624, 8},  {0x8006C80C, 9},  {0x8006CA5C, 12},
    {0x8006CB94, 13}, {0x8006D1EC, 14}, {0x8006D9AC, 16}, {0x8006D9EC, 18}, {0x8006DA4C, 22},
};
// Serves both as the loop bound and as the call-site count given to return_after_bl_number, so the
// table must keep one row per guest call.
constexpr u32 kProcessCount = u32(std::size(kProcesses));

constexpr u32 kFirstScratch = 8;
// The two scratch Vec3s abut: three singles take 12 bytes, so the first covers +8 to +20 and the
// second +20 to +32, inside the 72-byte frame.
constexpr u32 kSecondScratch = 20;
constexpr u32 kBossReport = 0x803C0588;
constexpr u32 kStage27 = 27;
constexpr u32 kBossKindA = 27;
constexpr u32 kBossKindB = 28;

// The length of animation `number` into `field`: the K-th of the five.
template <u32 K>
void store_anim_frames(Cpu& cpu, u32 fp, u32 number, u32 field) {
  const u32 anim = call_from<at::Fighter_Create, at::ftData_80085E50, K>(cpu, {fp, number});
  call_from<at::Fighter_Create, at::lbAnim_8001E8F8, K>(cpu, {anim});
  // The length comes back in f1, not r3, so it is stored at once, before another call can
  // overwrite the register.
  store_f32(cpu, fp + field, cpu.regs.fpr[1].ps0);
}

}  // namespace

void Fighter_Create(Cpu& cpu) {
  constexpr u32 self = at::Fighter_Create;
  // The frame is entered before r1 is read, so both scratch addresses lie in the new frame; the
  // spawn description is taken from r3 before the first call reuses it.
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 spawn = cpu.regs.gpr[3];
  const u32 first = cpu.regs.gpr[1] + kFirstScratch;
  const u32 second = cpu.regs.gpr[1] + kSecondScratch;
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {4, 8, 0});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::ftDrawCommon_80080E18, 5, 0});
  const u32 fp = call_from<self, at::TUL_ObjAlloc, 0>(cpu, {at::fighter_alloc_data});
  // The attribute block is a second pool allocation; the numbers 0 and 1 tell the two TUL_ObjAlloc
  // call sites apart.
  rt::write32(cpu, fp + f::dat_attrs, call_from<self, at::TUL_ObjAlloc, 1>(cpu, {at::fighter_dat_attrs_alloc_data}));
  // This has to come before the steps that get only the entity, because they have no other
  // argument that leads to the record.
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 4, at::Fighter_Unload_8006DABC, fp});
  // The kind comes from the spawn description here; later steps read it from the record, after
  // Fighter_UnkInitLoad_80068914 has been given both.
  call_from<self, at::ftData_8008572C>(cpu, {rt::read32(cpu, spawn + desc::kind)});
  call_from<self, at::Fighter_UnkInitLoad_80068914>(cpu, {gobj, spawn});
  // Reads guest memory again at each use, so a callee that changes the kind is noticed.
  const auto kind = [&] { return rt::read32(cpu, fp + f::kind); };
  call_from<self, at::efAsync_LoadSync>(cpu, {rt::read8(cpu, at::ftData_UnkBytePerCharacter + kind())});
  call_from<self, at::ftData_80085820>(cpu, {kind(), rt::read8(cpu, fp + f::costume_id)});
  // Needs kind and costume in the record: kind 2 with costume 3 takes the list pointer at table
  // +16 and the model description at list +72.
  load_costume_model<self>(cpu, gobj, fp);
  call_from<self, at::ftData_80085B10>(cpu, {fp});
  call_from<self, at::ftParts_80074E58>(cpu, {fp});
  call_from<self, at::ftParts_SetupParts>(cpu, {gobj});
  call_from<self, at::ftAnim_80070308>(cpu, {gobj});
  call_from<self, at::ftCo_800C884C>(cpu, {gobj});
  // The field holds the bits of a single. 1.0 means no stage override, since apply_model_scale
  // then uses the model scale for x as well.
  if (rt::read32(cpu, at::stage_info + 0x88) == kStage27)
    rt::write32(cpu, fp + f::stage_x_scale, ft_common_word(cpu, ft_common_data::stage27_x_scale));
  else
    rt::write32(cpu, fp + f::stage_x_scale, kOne);
  call_from<self, at::ftParts_800749CC>(cpu, {gobj});
  call_from<self, at::ftAnim_8007077C>(cpu, {gobj});
  call_from<self, at::ftCo_8009CF84>(cpu, {fp});
  call_from<self, at::ftAnim_8006FE48>(cpu, {gobj});

  // Bone 2 goes to the first scratch and bone 1 to the second. The part table must be in place by
  // now, and a bone 2 height of 17.1 gives a ratio of 17.1 / 8.55 = 2.
  measure_part_bones<self, true, 0>(cpu, fp, first, second);
  call_from<self, at::ftCo_8009F578>(cpu, {fp});
  const u32 on_load = rt::read32(cpu, at::ftData_OnLoad + 4 * kind());
  // A zero word in the per-kind table means that the kind has no load hook.
  if (on_load != 0) {
    set_args(cpu, {gobj});
    call_pointer_from<self>(cpu, on_load);
  }
  // A boss kind stores no lengths, a fighter with the second flag set only the first, and the rest
  // all five.
  if (!flag(cpu, fp, f::boss_kind)) {
    store_anim_frames<0>(cpu, fp, 35, f::anim_frames_35);
    if (!flag(cpu, fp, f::padrow_kb_decel)) {
      store_anim_frames<1>(cpu, fp, 7, f::anim_frames_7);
      store_anim_frames<2>(cpu, fp, 8, f::anim_frames_8);
      store_anim_frames<3>(cpu, fp, 9, f::anim_frames_9);
      store_anim_frames<4>(cpu, fp, 37, f::anim_frames_37);
    }
  }
  call_from<self, at::ftColl_8007B320>(cpu, {gobj});
  rt::write32(cpu, fp + f::camera_box, call_from<self, at::Camera_80029020>(cpu));
  // Passes the address of the shadow field, not its contents, and the entity's object, which
  // load_costume_model attached.
  call_from<self, at::lbShadow_8000ED54>(cpu, {fp + f::shadow, gobj_object(cpu, gobj)});
  // One call site per process: the guest code installs them one by one.
  for (u32 k = 0; k < kProcessCount; ++k) {
    // The arguments are set anew in each round because a guest call may overwrite the argument
    // registers.
    set_args(cpu, {gobj, kProcesses[k].callback, kProcesses[k].priority});
    rt::call_guest(cpu, at::TUL_GObj_SetupProc,
                   return_after_bl_number<self, at::TUL_GObj_SetupProc, kProcessCount>(cpu, k));
  }
  call_from<self, at::Fighter_Spawn>(cpu, {gobj});
  // The first match wins, so kinds 27 and 28 ignore the skip flag, and the player flag is queried
  // only when the earlier tests fail.
  if (kind() == kBossKindA) {
    call_from<self, at::ftVt_MS_341_8014FE10>(cpu, {gobj});
  } else if (kind() == kBossKindB) {
    call_from<self, at::ftSr_Init_80155FCC>(cpu, {gobj});
  } else if (flag(cpu, spawn, desc::skip_entry)) {
    call_from<self, at::ftCo_800BFD04>(cpu, {gobj});
  } else if (call_from<self, at::Player_GetFlagsBit3>(cpu, {rt::read8(cpu, fp + f::player_slot)}) != 0) {
    call_from<self, at::ftCo_800C61B0>(cpu, {gobj});
  } else if (flag(cpu, fp, f::boss_kind)) {
    // Reached by a boss kind other than 27 or 28. The PowerPC convention has a variadic callee
    // check this flag for float arguments, and none are passed.
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport>(cpu, {kBossReport});
    // Site number 2, because the two asserts of the bone copy in measure_part_bones take 0 and 1.
    call_from<self, at::__assert, 2>(cpu, {texts::kSourceFile, 1065, texts::kZero});
  } else {
    call_from<self, at::ftCommon_8007D92C>(cpu, {gobj});
  }
  call_from<self, at::ftLib_DisableInput>(cpu, {gobj});
  // The calls above reuse r3, so the entity is put back as the return value.
  cpu.regs.gpr[3] = gobj;
}

}  // namespace korv::game::tu::u_vantor_ft_fighter
