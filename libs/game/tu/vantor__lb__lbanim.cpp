// Keyframe animation of one joint: the track list built from the joint's
// track descriptors, wrapped in a new animation object that replaces the old.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"

namespace korv::game::tu::u_vantor_lb_lbanim {
namespace {

namespace at {
constexpr u32 lbAnim_InitFrames = 0x8001E560;
constexpr u32 fn_8001E60C = 0x8001E60C;
constexpr u32 lbAnim_8001E6D8 = 0x8001E6D8;
constexpr u32 lbAnim_8001E7E8 = 0x8001E7E8;
constexpr u32 lbAnim_8001E8F8 = 0x8001E8F8;
constexpr u32 TUL_AObjSetFlags = 0x8036401C;
constexpr u32 TUL_AObjSetFObj = 0x80364054;
constexpr u32 TUL_AObjRemove = 0x803644CC;
constexpr u32 TUL_AObjAlloc = 0x8036453C;
constexpr u32 TUL_AObjSetRewindFrame = 0x8036531C;
constexpr u32 TUL_AObjSetEndFrame = 0x8036532C;
constexpr u32 TUL_FObjAlloc = 0x8036B848;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 lbAnim_804D7CC0 = 0x804D7CC0;  // f32 rewind frame of the full-track animations
}  // namespace at

// JointTreeAnim
constexpr u32 anim_flags = 0x00;
constexpr u32 anim_aobj_flags = 0x04;
constexpr u32 anim_end_frame = 0x08;
constexpr u32 kAnimScaleMode = 1;
// AnimTrackDesc
constexpr u32 track_desc_length = 0x00;
constexpr u32 track_desc_start = 0x02;
constexpr u32 track_desc_type = 0x04;
constexpr u32 track_desc_format = 0x05;
constexpr u32 track_desc_format2 = 0x06;
constexpr u32 track_desc_data = 0x08;
constexpr u32 kTrackDescSize = 12;
// TUL_FObj
constexpr u32 fobj_next = 0x00;
constexpr u32 fobj_data = 0x08;
constexpr u32 fobj_length = 0x0C;
constexpr u32 fobj_state = 0x10;
constexpr u32 fobj_type = 0x13;
constexpr u32 fobj_format = 0x14;
constexpr u32 fobj_format2 = 0x15;
constexpr u32 fobj_start = 0x18;
// move_first_track_ahead brings the first track of this type to the head of the list.
constexpr u32 kTrackTypeFirst = 12;
// TUL_AObj
constexpr u32 aobj_fobj = 0x14;

// Both frames save r27 to r31, five words, at their top: 0x14 + 0x14 = 0x28 here and 0x2C + 0x14 =
// 0x40 for the joint functions.
constexpr u32 kBuilderFrame = 0x28;
constexpr u32 kJointFrame = 0x40;

// The track gets the address of the key data, not a copy, so the descriptor's data must stay in
// memory as long as the track is in use. The 16-bit length is widened to a word. The link to the
// next track is left to build_tracks.
void fill_track(Cpu& cpu, u32 track, u32 desc) {
  rt::write16(cpu, track + fobj_start, rt::read16(cpu, desc + track_desc_start));
  rt::write8(cpu, track + fobj_type, rt::read8(cpu, desc + track_desc_type));
  rt::write8(cpu, track + fobj_format, rt::read8(cpu, desc + track_desc_format));
  rt::write8(cpu, track + fobj_format2, rt::read8(cpu, desc + track_desc_format2));
  rt::write32(cpu, track + fobj_data, rt::read32(cpu, desc + track_desc_data));
  rt::write32(cpu, track + fobj_length, rt::read16(cpu, desc + track_desc_length));
  rt::write8(cpu, track + fobj_state, 0);
}

// Types 6 and 7 become 0 and 1 after the subtraction. Type 5 wraps to 255 and so needs its own
// test.
bool skipped_type(u32 type) { return type == 5 || u8(type - 6) <= 1; }

// The track list of `count` descriptors (the low byte of r4, signed); the
// variant without types 5 to 7 stops creating tracks at the first of them.
// With no track created the end word goes to the descriptor array itself,
// and the full builder answers what r29 held, as the guest does.
template <bool SkipTypes5To7>
void build_tracks(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, kBuilderFrame, 27, 0x14);
  u32 desc = r.gpr[3];
  // The count is a signed byte, so 127 is the largest usable value: 200 becomes -56 and the loop
  // does not run.
  const i32 count = i32(i8(u8(r.gpr[4])));
  u32 first = SkipTypes5To7 ? 0 : r.gpr[29];
  u32 last = desc;
  u32 prev = 0;
  for (i32 i = 0; i < count; ++i) {
    // desc moves on at the bottom of the loop, so this `continue` leaves it on the skipped
    // descriptor and the remaining rounds meet the same one again. Types 8, 6, 9 therefore give a
    // single track.
    if (SkipTypes5To7 && skipped_type(rt::read8(cpu, desc + track_desc_type))) continue;
    const u32 track = call_from<kBody, at::TUL_FObjAlloc>(cpu);
    if (SkipTypes5To7 ? first == 0 : i == 0) first = track;
    // The previous track is linked as soon as the new one exists; the last link is closed after
    // the loop.
    if (prev != 0) rt::write32(cpu, prev + fobj_next, track);
    prev = track;
    last = track;
    fill_track(cpu, track, desc);
    desc += kTrackDescSize;
  }
  rt::write32(cpu, last + fobj_next, 0);
  r.gpr[3] = first;
  leave_saved_frame(cpu, frame);
}

void lbAnim_InitFrames(Cpu& cpu) { build_tracks<false>(cpu); }
void fn_8001E60C(Cpu& cpu) { build_tracks<true>(cpu); }

// The first track of the type that must run first goes to the head of the list.
void move_first_track_ahead(Cpu& cpu, u32 aobj) {
  // An animation without tracks has nothing to reorder.
  if (aobj == 0 || rt::read32(cpu, aobj + aobj_fobj) == 0) return;
  // slot is the address of the link that leads to cur, either the list head or the previous
  // track's next field, so unlinking takes one write and no special case for the head.
  for (u32 slot = aobj + aobj_fobj;;) {
    const u32 cur = rt::read32(cpu, slot);
    if (cur == 0) return;
    if (rt::read8(cpu, cur + fobj_type) == kTrackTypeFirst) {
      // For A, B, C with B of the wanted type: A's link is set to C, B's to A, and the head to B,
      // giving B, A, C. The head is read after the unlinking, so a track that already stands first
      // ends up where it was instead of pointing to itself.
      rt::write32(cpu, slot, rt::read32(cpu, cur + fobj_next));
      rt::write32(cpu, cur + fobj_next, rt::read32(cpu, aobj + aobj_fobj));
      rt::write32(cpu, aobj + aobj_fobj, cur);
      return;
    }
    slot = cur + fobj_next;
  }
}

template <bool SkipTypes5To7>
void animate_joint(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, kJointFrame, 27, 0x2C);
  const u32 jobj = r.gpr[3];
  const u32 anim = r.gpr[4];
  const u32 descs = r.gpr[5];
  const u32 count = r.gpr[6];
  // A null joint or a zero count changes nothing, and an animation already on the joint keeps
  // running.
  if (jobj != 0 && u8(count) != 0) {
    const u32 old = rt::read32(cpu, jobj + tul_jobj::aobj);
    // The old animation is removed before the new one is allocated; the joint's pointer to it is
    // overwritten further down.
    if (old != 0) call_args<kBody, at::TUL_AObjRemove>(cpu, old);
    const u32 aobj = call_from<kBody, at::TUL_AObjAlloc>(cpu);
    call_args<kBody, at::TUL_AObjSetFlags>(cpu, aobj, rt::read32(cpu, anim + anim_aobj_flags));
    const f64 rewind = SkipTypes5To7 ? 0.0 : f32_at(cpu, sda2_address(cpu, at::lbAnim_804D7CC0));
    call_with_floats(cpu, at::TUL_AObjSetRewindFrame, {aobj}, {rewind});
    call_with_floats(cpu, at::TUL_AObjSetEndFrame, {aobj}, {f32_at(cpu, anim + anim_end_frame)});
    // One variant passes the count sign-extended and the other as it came. The builder reads the
    // low byte in both cases, so they agree on the number of descriptors.
    const u32 tracks = SkipTypes5To7 ? call_args<kBody, at::fn_8001E60C>(cpu, descs, u32(i32(i8(u8(count)))))
                                     : call_args<kBody, at::lbAnim_InitFrames>(cpu, descs, count);
    call_args<kBody, at::TUL_AObjSetFObj>(cpu, aobj, tracks);
    rt::write32(cpu, jobj + tul_jobj::aobj, aobj);
    // Reordering works on the finished list, so it has to follow the TUL_AObjSetFObj call.
    move_first_track_ahead(cpu, rt::read32(cpu, jobj + tul_jobj::aobj));
    // The flag is set or cleared in either case, so the joint does not keep the scale mode of its
    // previous animation.
    if (rt::read32(cpu, anim + anim_flags) & kAnimScaleMode)
      call_args<kBody, at::TUL_JObjSetFlags>(cpu, jobj, tul_jobj::JObjFlagScaleMode);
    else
      call_args<kBody, at::TUL_JObjClearFlags>(cpu, jobj, tul_jobj::JObjFlagScaleMode);
  }
  leave_saved_frame(cpu, frame);
}

void lbAnim_8001E6D8(Cpu& cpu) { animate_joint<false>(cpu); }
void lbAnim_8001E7E8(Cpu& cpu) { animate_joint<true>(cpu); }

// Answers the end frame in f1, or 0.0 for a null animation.
void lbAnim_8001E8F8(Cpu& cpu) {
  const u32 anim = cpu.regs.gpr[3];
  cpu.regs.fpr[1].ps0 = anim == 0 ? 0.0 : f32_at(cpu, anim + anim_end_frame);
}

constexpr Port kPorts[] = {
    {at::lbAnim_InitFrames, lbAnim_InitFrames, rt::return_kind::r3},
    {at::fn_8001E60C, fn_8001E60C, rt::return_kind::r3},
    {at::lbAnim_8001E6D8, lbAnim_8001E6D8, rt::return_kind::none},
    {at::lbAnim_8001E7E8, lbAnim_8001E7E8, rt::return_kind::none},
    {at::lbAnim_8001E8F8, lbAnim_8001E8F8, rt::return_kind::f1},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbanim
