// The engine's ready-made render callbacks of scheduler entities (camera,
// joint tree, light set, fog), the release of a reference-counted engine
// object through its class, and the numbering of object kinds in the kind
// list.
#include "game/port.h"
#include "game/records/gobj_lib.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/obj_reference.h"

namespace korv::game::tu::u_tulcore_baselib_tul_3910 {
namespace {

namespace at {
// These guest addresses serve as the caller and target of each guest call below and as the keys of
// the port table; the last four are single bytes in guest memory that hold kind numbers.
constexpr u32 TUL_LObjSetupInit = 0x80365F28;
constexpr u32 TUL_LObj_803668EC = 0x803668EC;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_JObjDispAll = 0x803709DC;
constexpr u32 TUL_FogSet = 0x8037D970;
constexpr u32 TUL_GObj_80390EB8 = 0x80390EB8;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_FogCallback = 0x803910B4;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 TUL_GObj_80391120 = 0x80391120;
constexpr u32 TUL_GObj_803911C0 = 0x803911C0;
constexpr u32 TUL_GObj_80391260 = 0x80391260;
constexpr u32 TUL_GObj_803912A8 = 0x803912A8;
constexpr u32 TUL_GObj_80408610 = 0x80408610;
constexpr u32 TUL_GObj_FogKind = 0x804D7848;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 TUL_GObj_LightKind = 0x804D784A;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// The camera callback draws passes 0, 1 and 2.
constexpr u32 kCameraPasses = 7;

// Nothing reloads r3 between the calls, so whatever TUL_CObjGetCurrent leaves there becomes the
// argument of TUL_LObjSetupInit. The lights' own call has to come first, while r3 still holds the
// entity's object.
void TUL_GObj_LObjCallback(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = gobj_object(cpu, cpu.regs.gpr[3]);
  call_guest_at_bl_or_last<at::TUL_GObj_LObjCallback, at::TUL_LObj_803668EC>(cpu);
  call_guest_at_bl_or_last<at::TUL_GObj_LObjCallback, at::TUL_CObjGetCurrent>(cpu);
  call_guest_at_bl_or_last<at::TUL_GObj_LObjCallback, at::TUL_LObjSetupInit>(cpu);
}

void TUL_GObj_JObjCallback(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  // Read before r3 is reused, and kept in a local because the next call replaces r3 with its
  // result.
  const u32 joint = gobj_object(cpu, r.gpr[3]);
  // The callback's second argument goes through TUL_GObj_80390EB8, and the result becomes the
  // third argument (r5) of the joint tree's draw call.
  r.gpr[3] = r.gpr[4];
  call_guest_at_bl_or_last<at::TUL_GObj_JObjCallback, at::TUL_GObj_80390EB8>(cpu);
  r.gpr[5] = r.gpr[3];
  r.gpr[3] = joint;
  r.gpr[4] = 0;
  r.gpr[6] = 0;
  call_guest_at_bl_or_last<at::TUL_GObj_JObjCallback, at::TUL_JObjDispAll>(cpu);
}

void TUL_GObj_FogCallback(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = gobj_object(cpu, cpu.regs.gpr[3]);
  call_guest_at_bl_or_last<at::TUL_GObj_FogCallback, at::TUL_FogSet>(cpu);
}

void TUL_GObj_803910D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  const u32 entity = r.gpr[3];
  r.gpr[3] = gobj_object(cpu, entity);
  call_guest_at_bl_or_last<at::TUL_GObj_803910D8, at::TUL_CObjSetCurrent>(cpu);
  // A zero result skips the drawing and also TUL_CObjEndCurrent, which is thus called only after a
  // set that succeeded.
  if (r.gpr[3] == 0) return;
  r.gpr[3] = entity;
  // One bit per pass: 1 + 2 + 4 = 7.
  r.gpr[4] = kCameraPasses;
  call_guest_at_bl_or_last<at::TUL_GObj_803910D8, at::TUL_GObj_80390ED0>(cpu);
  call_guest_at_bl_or_last<at::TUL_GObj_803910D8, at::TUL_CObjEndCurrent>(cpu);
}

// The release function of TUL_GObj_80391120 and TUL_GObj_803911C0, which
// have the same guest code.
void release_object(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  obj_unref(cpu, cpu.regs.gpr[3]);
}

// The engine's own kinds follow those of the nodes already in the list.
void TUL_GObj_80391260(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // r3 is left as the caller passed it, since it already holds the record whose list gets the
  // node.
  cpu.regs.gpr[4] = at::TUL_GObj_80408610;
  call_guest_at_bl_or_last<at::TUL_GObj_80391260, at::TUL_GObj_803912A8>(cpu);
  const u32 base = cpu.regs.gpr[3];
  // Camera, light, joint and fog take four numbers in a row. With counts 3 and 2 already in the
  // list, base is 5 and they become 5, 6, 7 and 8. The bytes lie in the opposite order, fog at the
  // lowest address.
  rt::write8(cpu, at::TUL_GObj_CameraKind, u8(base));
  rt::write8(cpu, at::TUL_GObj_LightKind, u8(base + 1));
  rt::write8(cpu, at::TUL_GObj_JObjKind, u8(base + 2));
  rt::write8(cpu, at::TUL_GObj_FogKind, u8(base + 3));
}

// Appends the node to the record's kind list; r3 = its first kind number.
void TUL_GObj_803912A8(Cpu& cpu) {
  const u32 node = cpu.regs.gpr[4];
  u32 sum = 0;
  // link is the address of the pointer to follow, first the list head and then each node's next
  // field, so an empty list needs no special case: the node goes into the head and the result is
  // 0.
  u32 link = cpu.regs.gpr[3] + tul_gobj_lib_init_data::obj_kind_list;
  for (u32 m = rt::read32(cpu, link); m != 0; m = rt::read32(cpu, link)) {
    // The sum wraps as a byte, so 250 + 10 gives 4. The new node's own count is not included, as
    // it is linked only after the walk.
    sum = (sum + rt::read8(cpu, m + tul_gobj_kind_node::count)) & 0xFF;
    link = m + tul_gobj_kind_node::next;
  }
  rt::write32(cpu, link, node);
  // Ends the list for the next walk. The node must not be in the list already, or any nodes behind
  // it would be cut off here.
  rt::write32(cpu, node + tul_gobj_kind_node::next, 0);
  cpu.regs.gpr[3] = sum;
}

// A new row belongs at the place its guest address gives it, not at the end, or the assertion
// below stops the build.
constexpr Port kPorts[] = {
    {at::TUL_GObj_LObjCallback, TUL_GObj_LObjCallback, rt::return_kind::none},
    {at::TUL_GObj_JObjCallback, TUL_GObj_JObjCallback, rt::return_kind::none},
    {at::TUL_GObj_FogCallback, TUL_GObj_FogCallback, rt::return_kind::none},
    {at::TUL_GObj_803910D8, TUL_GObj_803910D8, rt::return_kind::none},
    {at::TUL_GObj_80391120, release_object, rt::return_kind::none},
    {at::TUL_GObj_803911C0, release_object, rt::return_kind::none},
    {at::TUL_GObj_80391260, TUL_GObj_80391260, rt::return_kind::none},
    {at::TUL_GObj_803912A8, TUL_GObj_803912A8, rt::return_kind::r3_byte},
};
static_assert(ascending(kPorts));

}  // namespace

// The only function here visible outside the file; the callbacks are reached through the table it
// registers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_tul_3910
