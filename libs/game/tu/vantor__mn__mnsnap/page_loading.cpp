// A page of four thumbnails: placeholders in the occupied positions, the
// reads queued one at a time on the card library, and each finished read
// checked and shown as its position's picture (or the position marked
// unreadable).
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__mn__mnsnap/ports.h"
#include "game/tu/vantor__mn__mnsnap/thumbnail_path.h"

namespace korv::game::tu::u_vantor_mn_mnsnap {

namespace {

constexpr u32 kDObjHidden = 1;
constexpr u16 kPlaceholderWidth = 64, kPlaceholderHeight = 48;
constexpr u16 kPictureWidth = 640, kPictureHeight = 480;
constexpr u32 kReadDone = 0, kReadFailed = 2, kReadRejected = 3;
constexpr i32 kPositions = 4;

// One pass of the queue step, at Caller's K-th read and reset calls:
// whether the next position is to be queued.
template <u32 Caller, u32 K>
bool queue_pass(Cpu& cpu) {
  const u32 index = 4 * field(cpu, album::shown_page) + field(cpu, album::thumb_loading);
  const u32 status = call_from<kBody, at::lbSnap_8001E058, K>(cpu, {field(cpu, album::slot), index});
  set_field(cpu, album::read_status, status);
  if (field(cpu, album::read_status) == album::kCardUnusable) {
    // r3 still holds the status.
    call_from<kBody, at::mnSnap_80254298, K>(cpu);
    return false;
  }
  if (field(cpu, album::read_status) == album::kTaskRunning) return false;
  // Marked at the unreduced position, as the loop counts it.
  set_field(cpu, album::word_at(album::unreadable, field(cpu, album::thumb_loading)), 1);
  set_field(cpu, album::thumb_loading, field(cpu, album::thumb_loading) + 1);
  set_field(cpu, album::thumbs_left, field(cpu, album::thumbs_left) - 1);
  return field(cpu, album::thumbs_left) != 0;
}

// The queue step inline once, going on through mnSnap_80253184.
template <u32 Caller>
void queue_next(Cpu& cpu) {
  if (queue_pass<Caller, rt::kSoleSite>(cpu)) call_from<kBody, at::mnSnap_80253184>(cpu);
}

}  // namespace

void mnSnap_80253184(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  if (!queue_pass<kBody, 0>(cpu)) return;
  if (!queue_pass<kBody, 1>(cpu)) return;
  if (!queue_pass<kBody, 2>(cpu)) return;
  if (!queue_pass<kBody, 3>(cpu)) return;
  call_from<kBody, at::mnSnap_80253184>(cpu);
}

void mnSnap_8025329C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 r = call_from<kBody, at::lbCardNew_CompleteNextTask>(cpu);
  if (r == album::kTaskRunning) return;
  if (r == kReadDone) {
    const i32 loading = signed_field(cpu, album::thumb_loading);
    const u32 buffer = album::word_at(album::kImageBuffers, u32(position_of(loading)));
    if (call_from<kBody, at::lbSnap_8001DE8C>(cpu, {field(cpu, buffer)}) == 1) {
      const u32 joint = joint_of(cpu, album::thumb_joints, u32(loading));
      show_thumbnail_picture<kBody>(cpu, joint, field(cpu, buffer), kPictureWidth, kPictureHeight);
    } else {
      set_field(cpu, album::word_at(album::unreadable, u32(position_of(loading))), 1);
    }
  } else if (r == kReadFailed || r == kReadRejected) {
    const i32 loading = signed_field(cpu, album::thumb_loading);
    set_field(cpu, album::word_at(album::unreadable, u32(position_of(loading))), 1);
  } else {
    // r3 still holds the card error.
    call_from<kBody, at::mnSnap_80254298, 1>(cpu);
    return;
  }
  set_field(cpu, album::thumb_loading, field(cpu, album::thumb_loading) + 1);
  set_field(cpu, album::thumbs_left, field(cpu, album::thumbs_left) - 1);
  if (field(cpu, album::thumbs_left) == 0) return;
  if (queue_pass<kBody, 0>(cpu)) call_from<kBody, at::mnSnap_80253184>(cpu);
}

void mnSnap_80253640(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const i32 page = i32(cpu.regs.gpr[3]);
  set_field(cpu, album::shown_page, u32(page));
  i32 n = snap_count_of(cpu, field(cpu, album::slot)) - 4 * page;
  if (n >= kPositions) n = kPositions;
  set_field(cpu, album::thumbs_left, u32(n));
  set_field(cpu, album::thumb_loading, 0);
  for (u32 p = 0; p < 4; ++p) set_field(cpu, album::word_at(album::unreadable, p), 0);
  i32 i = 0;
  for (; i < n; ++i) {
    const u32 joint = joint_of(cpu, album::thumb_joints, u32(i));
    call_from<kBody, at::TUL_DObjClearFlags>(cpu, {thumbnail_dobj(cpu, joint), kDObjHidden});
    show_thumbnail_picture<kBody>(cpu, joint, field(cpu, album::placeholder_image), kPlaceholderWidth,
                                 kPlaceholderHeight);
  }
  for (; i < kPositions; ++i)
    call_from<kBody, at::TUL_DObjSetFlags>(cpu, {thumbnail_dobj(cpu, joint_of(cpu, album::thumb_joints, u32(i))),
                                                kDObjHidden});
  queue_next<kBody>(cpu);
  set_fpr(cpu.regs, 1, field(cpu, album::slot) != 0 ? 50.0 : 0.0);
  call_from<kBody, at::TUL_JObjReqAnimAll>(cpu, {field(cpu, album::slot_label_joint)});
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {field(cpu, album::slot_label_joint)});
  if (snap_count_of(cpu, field(cpu, album::slot)) > kPositions)
    call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {field(cpu, album::multi_page_joint), album::kHidden});
  else
    call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {field(cpu, album::multi_page_joint), album::kHidden});
}

}  // namespace korv::game::tu::u_vantor_mn_mnsnap
