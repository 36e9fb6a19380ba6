// Drawing map objects: the map-object render callback, the joint-tree
// display that decides which fighters' shadows fall on each joint, and the
// render callback of a map object's own camera.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/stage_info.h"
#include "game/records/tul_cobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gr_grdisplay {
namespace {

namespace at {
constexpr u32 lbShadow_8000EEE0 = 0x8000EEE0;
constexpr u32 lbShadow_8000EFEC = 0x8000EFEC;
constexpr u32 Camera_80030A50 = 0x80030A50;
constexpr u32 Camera_80030A78 = 0x80030A78;
constexpr u32 Camera_80030AC4 = 0x80030AC4;
constexpr u32 Camera_80030B24 = 0x80030B24;
constexpr u32 Camera_8003108C = 0x8003108C;
constexpr u32 Camera_800310A0 = 0x800310A0;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_GetShadow = 0x800872B0;
constexpr u32 Ground_801C1E18 = 0x801C1E18;
constexpr u32 Ground_801C1E84 = 0x801C1E84;
constexpr u32 Ground_801C2C8C = 0x801C2C8C;
constexpr u32 grDisplay_801C5B90 = 0x801C5B90;
constexpr u32 grDisplay_801C5DB0 = 0x801C5DB0;
constexpr u32 grDisplay_801C5F60 = 0x801C5F60;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_JObjDisp = 0x803749B0;
constexpr u32 TUL_MtxInverseConcat = 0x80379598;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_80390EB8 = 0x80390EB8;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 lbl_803E0730 = 0x803E0730;  // the unit's file name
constexpr u32 lbl_803E073C = 0x803E073C;  // the report of a camera word that is no pointer
constexpr u32 lbl_804D4540 = 0x804D4540;  // the failed condition
constexpr u32 TUL_GObj_804D7818 = 0x804D7818;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace jobj = tul_jobj;
// Byte offset into the array of list heads: 0x20 over 4-byte pointers is list 8.
constexpr u32 kFighterLink = 0x20;
constexpr u32 kNoCameraLine = 82;
constexpr u32 kCameraPassMask = 8;
constexpr u32 kCameraLinks = 7;
constexpr u8 kShadowFallsBit = 0x08;
// Counted from the top, bit 2 is 0x20, bit 3 is 0x10 and bit 5 is 0x04 of the flags byte; the
// stage files set and clear these flags with such masks.
constexpr u32 no_fog_bit = 2;           // of Ground.draw_flags, from the top
constexpr u32 match_camera_too_bit = 3;
constexpr u32 shadow_display_bit = 5;
constexpr u32 kPosition = 48;  // grDisplay_801C5B90's locals
constexpr u32 kMatrix = 60;

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
bool draw_flag(Cpu& cpu, u32 record, u32 bit) {
  return rt::read_bits(cpu, record, ground::draw_flags, bit, 1, false) != 0;
}
u32 first_fighter(Cpu& cpu) { return word(cpu, word(cpu, at::TUL_GObjPLinkHead) + kFighterLink); }

bool matrix_needs_update(Cpu& cpu, u32 j) {
  const u32 flags = word(cpu, j + jobj::flags);
  return (flags & jobj::JObjFlagMtxDirty) != 0 && (flags & jobj::JObjFlagFixedMtx) == 0;
}

void grDisplay_801C5B90(Cpu& cpu) {
  constexpr u32 F = at::grDisplay_801C5B90;
  rt::Frame frame = rt::frame_enter(cpu, 144);
  rt::Regs& r = cpu.regs;
  // Copied out of the argument registers at once, because the calls below overwrite those.
  const u32 j = r.gpr[3], vmtx = r.gpr[4], mask = r.gpr[5], extra = r.gpr[6];
  if (j == 0) return;
  const u32 local_mtx = r.gpr[1] + kMatrix;
  // An instance joint draws its child's tree at its own place. The inverse of the child's matrix
  // cancels where the child stands, the joint's matrix puts it at the instance, and the camera's
  // view matrix completes the matrix passed down. Both joint matrices must be current first.
  if (word(cpu, j + jobj::flags) & jobj::JObjFlagInstance) {
    if (word(cpu, j + jobj::flags) & jobj::JObjFlagHidden) return;
    if (matrix_needs_update(cpu, j)) call_args<F, at::TUL_JObjSetupMatrixSub, 0>(cpu, j);
    const u32 child = word(cpu, j + jobj::child);
    if (child != 0 && matrix_needs_update(cpu, child)) call_args<F, at::TUL_JObjSetupMatrixSub, 1>(cpu, child);
    call_args<kBody, at::TUL_MtxInverseConcat>(cpu, word(cpu, j + jobj::child) + jobj::mtx, j + jobj::mtx, local_mtx);
    const u32 cam = call_from<kBody, at::TUL_CObjGetCurrent>(cpu);
    if (cam == 0) call_args<kBody, at::__assert>(cpu, at::lbl_803E0730, kNoCameraLine, at::lbl_804D4540);
    call_args<kBody, at::PSMTXConcat>(cpu, cam + tul_cobj::view_mtx, local_mtx, local_mtx);
    call_args<F, at::grDisplay_801C5B90, 0>(cpu, word(cpu, j + jobj::child), local_mtx, mask, extra);
    return;
  }
  // The mask selects the same pass in two groups of flags: mask 1 tests 0x40000 for the joint's
  // own display and 0x10000000 for going down to its children, mask 2 tests 0x80000 and
  // 0x20000000. The two tests are independent, so a joint can have its children drawn without
  // being drawn itself.
  if (word(cpu, j + jobj::flags) & (mask << 18)) {
    const u32 position = r.gpr[1] + kPosition;
    for (u32 h = first_fighter(cpu); h != 0; h = word(cpu, h + tul_gobj::p_next)) {
      const u32 shadow = call_args<kBody, at::ftLib_GetShadow>(cpu, h);
      call_args<kBody, at::ftLib_GetPos>(cpu, h, position);
      bool falls = false;
      if (call_from<kBody, at::Camera_80030B24>(cpu) == 0) {
        // The stage's callback gets the position in r3, all ones in r4 and the joint in r5; a
        // result of 0 lets the shadow fall. When the camera test above is nonzero the callback is
        // not asked, and no shadow falls.
        set_args(cpu, {position, 0xFFFFFFFF, j});
        call_pointer_from<F>(cpu, word(cpu, stage_info::at(stage_info::stage_data_24)));
        falls = r.gpr[3] == 0;
      }
      const u8 byte = rt::read8(cpu, shadow);
      // Rewritten for each fighter at each drawn joint, because the answer depends on the joint;
      // the byte's other bits are kept.
      rt::write8(cpu, shadow, falls ? u8(byte | kShadowFallsBit) : u8(byte & ~kShadowFallsBit));
    }
    call_from<kBody, at::lbShadow_8000EFEC>(cpu);
    call_args<kBody, at::TUL_JObjDisp>(cpu, j, vmtx, mask, extra);
  }
  if (word(cpu, j + jobj::flags) & (mask << 28)) {
    // Siblings are walked here, so a call covers one joint and what hangs below it.
    for (u32 c = word(cpu, j + jobj::child); c != 0; c = word(cpu, c + jobj::next))
      call_args<F, at::grDisplay_801C5B90, 1>(cpu, c, vmtx, mask, extra);
  }
}

// Whether a map object with its own camera is drawn by the running camera.
bool own_camera_allows(Cpu& cpu, u32 record) {
  const u32 camera = word(cpu, record + ground::camera_gobj);
  // Guest pointers have the top bit set, so a word that is not negative as a signed number is
  // reported; the checks go on all the same.
  if (i32(camera) >= 0) print_from<kBody, at::OSReport>(cpu, {at::lbl_803E073C, camera});
  const u32 running = word(cpu, word(cpu, at::TUL_GObj_804D7818) + tul_gobj::object);
  const u32 own = word(cpu, word(cpu, record + ground::camera_gobj) + tul_gobj::object);
  if (running == own) return true;
  // Without the flag only the object's own camera draws it; with it, the camera from
  // Camera_80030A50 may too, provided it is also the current one.
  if (!draw_flag(cpu, record, match_camera_too_bit)) return false;
  const u32 k = call_from<kBody, at::Camera_80030A50>(cpu);
  if (k == 0) return false;
  const u32 object = word(cpu, k + tul_gobj::object);
  return object != 0 && object == call_from<kBody, at::TUL_CObjGetCurrent>(cpu);
}

void grDisplay_801C5DB0(Cpu& cpu) {
  constexpr u32 F = at::grDisplay_801C5DB0;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 g = r3(cpu), pass = cpu.regs.gpr[4];
  const u32 record = word(cpu, g + tul_gobj::user_data);
  const u32 camera_pass = call_from<kBody, at::Camera_8003108C>(cpu);
  // The pass is the byte's top three bits: 0x40 is pass 2.
  if (camera_pass != u32(rt::read8(cpu, record + ground::render_pass) >> 5)) return;
  if (word(cpu, record + ground::camera_gobj) != 0) {
    if (!own_camera_allows(cpu, record)) return;
  } else {
    const u32 running = word(cpu, word(cpu, at::TUL_GObj_804D7818) + tul_gobj::object);
    if (call_args<kBody, at::Ground_801C2C8C>(cpu, running) != 0) return;
  }
  if (call_from<F, at::Camera_80030A78, 0>(cpu) != 0) return;
  if (call_from<kBody, at::Camera_80030AC4>(cpu) == 0) return;
  // With the flag clear the object is drawn with fog 0, and the stage's fog object, if there is
  // one, is set again afterwards; with it set, fog is left alone at both ends.
  if (!draw_flag(cpu, record, no_fog_bit)) call_args<F, at::TUL_FogSet, 0>(cpu, 0);
  call_args<kBody, at::TUL_StateInvalidate>(cpu, 0xFFFFFFFF);
  if (draw_flag(cpu, record, shadow_display_bit)) {
    const u32 mask = call_args<kBody, at::TUL_GObj_80390EB8>(cpu, pass);
    call_args<kBody, at::grDisplay_801C5B90>(cpu, word(cpu, g + tul_gobj::object), 0, mask, 0);
  } else {
    for (u32 h = first_fighter(cpu); h != 0; h = word(cpu, h + tul_gobj::p_next)) {
      const u32 shadow = call_args<kBody, at::ftLib_GetShadow>(cpu, h);
      // The plain path has no test by joint, so the bit is taken from each fighter before the
      // ordinary callback draws the whole tree; otherwise a value from an earlier joint-by-joint
      // display would remain.
      rt::write8(cpu, shadow, u8(rt::read8(cpu, shadow) & ~kShadowFallsBit));
      call_args<kBody, at::lbShadow_8000EEE0>(cpu, h);
    }
    call_args<kBody, at::TUL_GObj_JObjCallback>(cpu, g, pass);
  }
  if (draw_flag(cpu, record, no_fog_bit)) return;
  if (call_from<F, at::Camera_80030A78, 1>(cpu) != 0) return;
  if (call_from<kBody, at::Ground_801C1E18>(cpu) == 0) return;
  const u32 fog = call_from<kBody, at::Ground_801C1E84>(cpu);
  if (fog != 0 && word(cpu, fog + tul_gobj::object) != 0)
    call_args<F, at::TUL_FogSet, 1>(cpu, word(cpu, fog + tul_gobj::object));
}

void grDisplay_801C5F60(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 g = r3(cpu);
  // A camera that cannot be made current draws nothing, and the matching end call is then left out
  // too.
  if (call_args<kBody, at::TUL_CObjSetCurrent>(cpu, word(cpu, g + tul_gobj::object)) == 0) return;
  // The link mask must be in place before the call that draws through it; 8 is bit 3 alone.
  rt::write64(cpu, g + tul_gobj::gx_link_mask, kCameraPassMask);
  call_args<kBody, at::Camera_800310A0>(cpu, 0);
  call_args<kBody, at::TUL_GObj_80390ED0>(cpu, g, kCameraLinks);
  call_from<kBody, at::TUL_CObjEndCurrent>(cpu);
}

constexpr game::Port kPorts[] = {
    {at::grDisplay_801C5B90, grDisplay_801C5B90, rt::return_kind::none},
    {at::grDisplay_801C5DB0, grDisplay_801C5DB0, rt::return_kind::none},
    {at::grDisplay_801C5F60, grDisplay_801C5F60, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grdisplay
