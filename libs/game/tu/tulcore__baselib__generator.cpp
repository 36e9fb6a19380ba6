// The engine's particle generators: their pool and active list, creation from a
// data bank's descriptor, joints they follow or are placed by once, the
// per-frame pass and the emission of particles from each generator's shape.
#include "game/port.h"
#include "game/records/particle_generator.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/fpr_value.h"
#include "game/shared/paired_single.h"
#include "game/tu/tulcore__baselib__generator/addresses.h"
#include "game/tu/tulcore__baselib__generator/creation.h"
#include "game/tu/tulcore__baselib__generator/emission.h"
#include "rt/call_indirect.h"

namespace korv::game::tu::u_tulcore_baselib_generator {
namespace {

namespace gen = game::particle_generator;
namespace srt = game::particle_app_srt;
namespace jobj = game::tul_jobj;

// Runs particle generators held as records in guest memory and linked in one list whose head is
// tul_804D78FC. The ports take arguments and leave results in guest registers, and reach one
// another through the runtime by guest address. tul_8039D354 sets up the pool and empties the
// list, so it has to come before tul_8039D9C8, which takes records from that pool and links them.
// The pass tul_8039EE24 first places queued generators, then walks the list to follow joints, emit
// and count down life. Insertion and removal share a cursor, tul_804D78F8, which holds the
// predecessor of the generator being worked on.
u16 half(Cpu& cpu, u32 addr) { return rt::read16(cpu, addr); }
u16 flags16(Cpu& cpu, u32 g) { return half(cpu, g + gen::flags16); }
u32 global(Cpu& cpu, u32 symbol) { return sda_address(cpu, symbol); }

// A call of the structured ports: arguments already in the registers, the
// return address found by the runtime.
void call(Cpu& cpu, u32 target) { rt::call_indirect(cpu, target, {}); }

// ---- The id counter and the unit's start.

// 256 .. 65535 and round again; a value below 256 is never handed out.
u16 next_id(Cpu& cpu) {
  // The counter is 16 bits wide, so 0xFFFF + 1 is stored as 0, which the test lifts to 256. The
  // allocator repeats the same step on the same counter, so ids from both places form one
  // sequence.
  const u32 counter = global(cpu, at::lbl_804D6368);
  rt::write16(cpu, counter, u16(half(cpu, counter) + 1));
  if (half(cpu, counter) < 256) rt::write16(cpu, counter, 256);
  return half(cpu, counter);
}

void tul_8039D1E4(Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + gen::user_word, cpu.regs.gpr[4]); }

void tul_8039D1EC(Cpu& cpu) { cpu.regs.gpr[3] = next_id(cpu); }

// ---- Joints.

void refresh_joint_matrix(Cpu& cpu, u32 j) {
  // A fixed matrix is left alone even when marked dirty; otherwise only a dirty one is rebuilt, so
  // the reads that follow see the joint's current transform.
  const u32 f = word(cpu, j + jobj::flags);
  if ((f & jobj::JObjFlagFixedMtx) == 0 && (f & jobj::JObjFlagMtxDirty) != 0) {
    cpu.regs.gpr[3] = j;
    call(cpu, at::TUL_JObjSetupMatrixSub);
  }
}

// The transform record of g when it is still g's own.
u32 own_app_srt(Cpu& cpu, u32 g) {
  // The record carries a pointer back to its generator. If that names another generator, g must
  // not write to the record, and the result is 0 as if there were none.
  const u32 a = word(cpu, g + gen::app_srt);
  return a != 0 && word(cpu, a + srt::generator) == g ? a : 0;
}

// The joint's translation into the generator and its transform record.
// Returns the joint, or 0 when g follows none.
u32 follow_joint(Cpu& cpu, u32 g) {
  // Both the attached flag and a non-null joint are needed, since create_attached sets the flag
  // bits even when it was given joint 0.
  if ((flags16(cpu, g) & gen::kAttached) == 0 || word(cpu, g + gen::joint) == 0) return 0;
  refresh_joint_matrix(cpu, word(cpu, g + gen::joint));
  if (flags16(cpu, g) & gen::kFollowPosition) {
    const u32 j = word(cpu, g + gen::joint);
    // The matrix is three rows of four floats, so the translation is the last float of each row,
    // at byte offsets 12, 28 and 44.
    for (u32 i = 0; i < 3; ++i) store_f32(cpu, g + gen::position + 4 * i, f32_at(cpu, j + jobj::mtx + 12 + 16 * i));
  }
  if (flags16(cpu, g) & gen::kAppSrtBound) {
    const u32 j = word(cpu, g + gen::joint);
    if (const u32 a = own_app_srt(cpu, g); a != 0)
      for (u32 i = 0; i < 3; ++i) store_f32(cpu, a + srt::translate + 4 * i, f32_at(cpu, j + jobj::mtx + 12 + 16 * i));
  }
  if (flags16(cpu, g) & gen::kFollowScale) {
    const u32 j = word(cpu, g + gen::joint);
    if (const u32 a = own_app_srt(cpu, g); a != 0) {
      // The scale is written straight into the transform record: r3 is the source matrix and r4
      // the destination.
      cpu.regs.gpr[3] = j + jobj::mtx;
      cpu.regs.gpr[4] = a + srt::scale;
      call(cpu, at::TUL_MtxGetScale);
    }
  }
  return word(cpu, g + gen::joint);
}

void tul_8039D214(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  follow_joint(cpu, cpu.regs.gpr[3]);
}

// The velocity turned by the joint's rotation (its columns normalised), and
// for shape type 1 the shape vector by the whole 3x3 part.
void tul_8039D71C(Cpu& cpu) {
  // With a joint turned 90 degrees about z and scaled by 3, a velocity of (2, 0, 0) becomes (0, 2,
  // 0), because normalised columns drop the scale. A shape vector of (2, 0, 0) becomes (0, 6, 0),
  // because it goes through the raw matrix. Each call turns the stored values again, so this suits
  // a single placement and not a per-frame follow.
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 g = cpu.regs.gpr[3];
  const u32 j = follow_joint(cpu, g);
  if (j == 0) return;
  // Scratch vector inside the guest frame just entered, because PSVECNormalize works on guest
  // memory.
  const u32 slot = cpu.regs.gpr[1] + 28;
  f64 c[3][3];
  for (u32 k = 0; k < 3; ++k) {
    // Column k sits at offsets 4k, 4k + 16 and 4k + 32. It is copied out before normalising so the
    // joint's own matrix stays as it was.
    for (u32 i = 0; i < 3; ++i) store_f32(cpu, slot + 4 * i, f32_at(cpu, j + jobj::mtx + 4 * k + 16 * i));
    cpu.regs.gpr[3] = slot;
    cpu.regs.gpr[4] = slot;
    call(cpu, at::PSVECNormalize);
    for (u32 i = 0; i < 3; ++i) c[k][i] = f32_at(cpu, slot + 4 * i);
  }
  f64 v[3];
  // All three components are read before the first store, since the result overwrites the velocity
  // in place.
  for (u32 i = 0; i < 3; ++i) v[i] = f32_at(cpu, g + gen::velocity + 4 * i);
  for (u32 i = 0; i < 3; ++i) {
    // The middle product is rounded to single first, then the first and third are fused onto it.
    // Another order of the terms can change the last bit of the result.
    const f64 t = ppc::fmadds(c[0][i], v[0], ppc::fmuls(c[1][i], v[1]));
    store_f32(cpu, g + gen::velocity + 4 * i, ppc::fmadds(c[2][i], v[2], t));
  }
  if ((flags16(cpu, g) & gen::kShapeType) != 1) return;
  f64 w[3];
  for (u32 i = 0; i < 3; ++i) w[i] = f32_at(cpu, g + gen::shape + 4 * i);
  for (u32 i = 0; i < 3; ++i) {
    const u32 row = j + jobj::mtx + 16 * i;
    const f64 t = ppc::fmadds(f32_at(cpu, row), w[0], ppc::fmuls(f32_at(cpu, row + 4), w[1]));
    store_f32(cpu, g + gen::shape + 4 * i, ppc::fmadds(f32_at(cpu, row + 8), w[2], t));
  }
}

void tul_8039D354(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = at::tul_804D0F90;
  cpu.regs.gpr[4] = gen::kSize;
  cpu.regs.gpr[5] = 4;
  call(cpu, at::TUL_ObjAllocInit);
  // The list head, live count and peak count start at zero, then the pending list, the cursor and
  // the other words. The id counter is not reset here.
  rt::write32(cpu, global(cpu, at::tul_804D78FC), 0);
  rt::write16(cpu, global(cpu, at::tul_804D78E0), 0);
  rt::write16(cpu, global(cpu, at::tul_804D78DA), 0);
  for (const u32 symbol :
       {at::tul_804D78F4, at::psCamera, at::tul_804D78E8, at::tul_804D78EC, at::tul_804D78F8, at::tul_804D7900})
    rt::write32(cpu, global(cpu, symbol), 0);
}

// ---- Removal.

// Whether a kill has to wait: particles still point to g, or its joint feeds
// a transform record that others share.
bool kill_waits(Cpu& cpu, u32 g) {
  // A share count of 1 means g is the record's sole user, so nothing holds the kill back. A record
  // that belongs to another generator does not delay it either.
  if (word(cpu, g + gen::particle_count) != 0) return true;
  const u16 f = flags16(cpu, g);
  if ((f & gen::kAttached) == 0 || word(cpu, g + gen::joint) == 0) return false;
  if ((f & (gen::kAppSrtBound | gen::kFollowScale)) == 0) return false;
  const u32 a = word(cpu, g + gen::app_srt);
  if (a == 0 || word(cpu, a + srt::generator) != g) return false;
  return half(cpu, a + srt::share_count) != 1;
}

// Takes the generator in r3 and its predecessor in r4, 0 for the head. It returns g when the kill
// is put off and the predecessor when g is gone. Either way the result is the last node before the
// rest of the list, so callers that walk on store it in the cursor.
void tul_8039D3AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  const u32 g = r.gpr[3];
  const u32 prev = r.gpr[4];
  // This comes before the wait test because that test looks at the particle count.
  if (flags16(cpu, g) & gen::kKillParticles) {
    r.gpr[3] = g;
    call(cpu, at::tul_8039D0A0);
  }
  if (kill_waits(cpu, g)) {
    // With life 1, the next pass that processes g counts it down to 0 and tries the kill again. A
    // rate of 0 adds nothing to the accumulator in the meantime. g stays on the list and counted.
    rt::write32(cpu, g + gen::rate, 0);
    rt::write16(cpu, g + gen::life, 1);
    r.gpr[3] = g;
    return;
  }
  // The predecessor is not checked: a wrong r4 would cut live generators out of the list or leave
  // g linked after it is freed.
  rt::write32(cpu, prev != 0 ? prev + gen::next : global(cpu, at::tul_804D78FC), word(cpu, g + gen::next));
  if (word(cpu, g + gen::app_srt) != 0) {
    r.gpr[3] = g;
    call(cpu, at::psRemoveGeneratorSRT);
  }
  // Gives back the reference that jobj_ref_step took when the joint was stored.
  if (const u32 j = word(cpu, g + gen::joint); j != 0) {
    r.gpr[3] = j;
    call(cpu, at::TUL_JObjUnref);
    rt::write32(cpu, g + gen::joint, 0);
  }
  r.gpr[3] = at::tul_804D0F90;
  r.gpr[4] = g;
  call(cpu, at::TUL_ObjFree);
  const u32 count = global(cpu, at::tul_804D78E0);
  rt::write16(cpu, count, u16(half(cpu, count) - 1));
  r.gpr[3] = prev;
}

// Finds the predecessor by walking from the head, with the cursor trailing one node behind. If g
// is not on the list nothing is killed, and the cursor is left on the last node.
void tul_8039D4DC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 g = cpu.regs.gpr[3];
  const u32 cursor = global(cpu, at::tul_804D78F8);
  const u32 head = word(cpu, global(cpu, at::tul_804D78FC));
  rt::write32(cpu, cursor, 0);
  u32 e = head;
  for (; e != 0 && e != g; e = word(cpu, e + gen::next)) rt::write32(cpu, cursor, e);
  if (e == 0) return;
  cpu.regs.gpr[3] = g;
  cpu.regs.gpr[4] = word(cpu, cursor);
  call(cpu, at::tul_8039D3AC);
  rt::write32(cpu, cursor, cpu.regs.gpr[3]);
  // Cursor 0 means the head was removed, so the search for the tail restarts from the new head. If
  // the list is now empty the cursor stays 0.
  if (word(cpu, cursor) == 0) {
    const u32 h = word(cpu, global(cpu, at::tul_804D78FC));
    if (h == 0) return;
    rt::write32(cpu, cursor, h);
  }
  // Leaves the cursor on the last node of the list.
  for (u32 c = word(cpu, cursor); word(cpu, c + gen::next) != 0; c = word(cpu, cursor))
    rt::write32(cpu, cursor, word(cpu, c + gen::next));
}

// Every generator on joint j killed through tul_8039D4DC, from the caller's
// `site`-th copy of the walk.
void kill_on_joint(Cpu& cpu, u32 j, u32 site = rt::kSoleSite) {
  for (u32 g = word(cpu, global(cpu, at::tul_804D78FC)); g != 0;) {
    // The successor is read first because the kill may free g.
    const u32 next = word(cpu, g + gen::next);
    if (word(cpu, g + gen::joint) == j) {
      cpu.regs.gpr[3] = g;
      rt::call_indirect(cpu, at::tul_8039D4DC, {}, site);
    }
    g = next;
  }
}

void tul_8039D580(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = cpu.regs.gpr[3];
  // Joint 0 is turned away because it would match each generator that has no joint.
  if (j != 0) kill_on_joint(cpu, j);
}

// Covers j and the tree under it. j and its children are handled here and each grandchild by a
// recursive call: in a chain j, c, d, e, this call does j and c, and the call on d does d and e.
// An instance joint is handled itself, but its children are not entered.
void tul_8039D5DC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = cpu.regs.gpr[3];
  if (j == 0) return;
  kill_on_joint(cpu, j, 0);
  if (word(cpu, j + jobj::flags) & jobj::JObjFlagInstance) return;
  for (u32 c = word(cpu, j + jobj::child); c != 0; c = word(cpu, c + jobj::next)) {
    kill_on_joint(cpu, c, 1);
    if (word(cpu, c + jobj::flags) & jobj::JObjFlagInstance) continue;
    for (u32 d = word(cpu, c + jobj::child); d != 0; d = word(cpu, d + jobj::next)) {
      cpu.regs.gpr[3] = d;
      call(cpu, at::tul_8039D5DC);
    }
  }
}

// Does the work in one walk, keeping the predecessor in the cursor as it goes, so no search from
// the head is needed for each kill.
void tul_8039D688(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = cpu.regs.gpr[3];
  const u32 cursor = global(cpu, at::tul_804D78F8);
  u32 e = word(cpu, global(cpu, at::tul_804D78FC));
  rt::write32(cpu, cursor, 0);
  while (e != 0) {
    const u32 next = word(cpu, e + gen::next);
    if (word(cpu, e + gen::joint) == j) {
      // Asks the removal to kill the generator's particles first, so that they need not hold it
      // back.
      if (word(cpu, e + gen::app_srt) != 0 && (flags16(cpu, e) & gen::kAttached) != 0)
        rt::write16(cpu, e + gen::flags16, u16(flags16(cpu, e) | gen::kKillParticles));
      cpu.regs.gpr[3] = e;
      cpu.regs.gpr[4] = word(cpu, cursor);
      call(cpu, at::tul_8039D3AC);
      // The result is e if its kill was put off, else its predecessor; both are the right
      // predecessor for the next node.
      rt::write32(cpu, cursor, cpu.regs.gpr[3]);
    } else {
      rt::write32(cpu, cursor, e);
    }
    e = next;
  }
}

// ---- The allocator.

constexpr u32 kAllocAfterObjAlloc = 0x8039D9E4;
constexpr u32 kAllocClear = 0x8039D9EC;
constexpr u32 kAllocAfterMemset = 0x8039D9FC;
constexpr u32 kAllocCount = 0x8039DA0C;
constexpr u32 kAllocId = 0x8039DA88;
constexpr u32 kAllocEpilogue = 0x8039DAC0;

// The new record goes in after the cursor's successor, else after the head,
// else it becomes the head.
void insert_generator(Cpu& cpu, u32 g) {
  // With a list A, B, C and the cursor on A, a new N gives A, B, N, C. During the pass the cursor
  // is the predecessor of the current generator, so N lands just behind the current one. The
  // cursor stays a true predecessor, and the pass reaches N in the same frame. Inserting directly
  // after the cursor would break the later removal of B. With cursor 0 the current generator is
  // the head, and N goes behind that.
  rt::Regs& r = cpu.regs;
  const u32 cursor = global(cpu, at::tul_804D78F8);
  const u32 head = global(cpu, at::tul_804D78FC);
  r.gpr[4] = word(cpu, cursor);
  ppc::cmplw(r, 0, r.gpr[4], 0);
  if (r.gpr[4] != 0) {
    r.gpr[5] = word(cpu, r.gpr[4] + gen::next);
    ppc::cmplw(r, 0, r.gpr[5], 0);
    if (r.gpr[5] != 0) {
      r.gpr[0] = word(cpu, r.gpr[5] + gen::next);
      rt::write32(cpu, g + gen::next, r.gpr[0]);
      r.gpr[4] = word(cpu, word(cpu, cursor) + gen::next);
      rt::write32(cpu, r.gpr[4] + gen::next, g);
      return;
    }
  }
  r.gpr[4] = word(cpu, head);
  ppc::cmplw(r, 0, r.gpr[4], 0);
  if (r.gpr[4] != 0) {
    r.gpr[0] = word(cpu, r.gpr[4] + gen::next);
    rt::write32(cpu, g + gen::next, r.gpr[0]);
    rt::write32(cpu, r.gpr[4] + gen::next, g);
    return;
  }
  r.gpr[0] = 0;
  rt::write32(cpu, g + gen::next, 0);
  rt::write32(cpu, head, g);
}

// Returns the new record in r3, cleared, counted, linked and given an id, or 0 when the pool
// yields none; in that case the counts and the list are untouched.
void tul_8039D9C8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // Blocks are named by guest address. Each call passes the address it returns to, which is also
  // the block that runs next.
  for (u32 pc = at::tul_8039D9C8;;) {
    switch (pc) {
      case at::tul_8039D9C8:
        enter_frame(cpu, 24);
        save_gpr(cpu, 31, 20);
        r.gpr[3] = at::tul_804D0F90;
        rt::call_guest(cpu, at::TUL_ObjAlloc, kAllocAfterObjAlloc);
        pc = kAllocAfterObjAlloc;
        break;
      case kAllocAfterObjAlloc:
        // A null record skips the memset, and the next block tests it again to return 0.
        r.gpr[31] = ppc::record(r, r.gpr[3]);
        pc = r.gpr[31] != 0 ? kAllocClear : kAllocAfterMemset;
        break;
      case kAllocClear:
        r.gpr[3] = r.gpr[31];
        r.gpr[4] = 0;
        r.gpr[5] = gen::kSize;
        rt::call_guest(cpu, at::memset, kAllocAfterMemset);
        pc = kAllocAfterMemset;
        break;
      case kAllocAfterMemset:
        ppc::cmplw(r, 0, r.gpr[31], 0);
        if (r.gpr[31] == 0) {
          r.gpr[3] = 0;
          pc = kAllocEpilogue;
        } else {
          pc = kAllocCount;
        }
        break;
      case kAllocCount: {
        const u32 count = global(cpu, at::tul_804D78E0);
        const u32 peak = global(cpu, at::tul_804D78DA);
        r.gpr[3] = half(cpu, count);
        r.gpr[0] = half(cpu, peak);
        r.gpr[3] += 1;
        rt::write16(cpu, count, u16(r.gpr[3]));
        r.gpr[3] = half(cpu, count);
        ppc::cmplw(r, 0, r.gpr[0], r.gpr[3]);
        // The peak only rises: a live count going from 4 to 5 lifts a peak of 4 to 5 but leaves a
        // peak of 9.
        if (r.gpr[0] < r.gpr[3]) rt::write16(cpu, peak, u16(r.gpr[3]));
        insert_generator(cpu, r.gpr[31]);
        pc = kAllocId;
        break;
      }
      case kAllocId: {
        const u32 counter = global(cpu, at::lbl_804D6368);
        r.gpr[3] = half(cpu, counter) + 1;
        rt::write16(cpu, counter, u16(r.gpr[3]));
        r.gpr[0] = half(cpu, counter);
        ppc::cmplw(r, 0, r.gpr[0], 256);
        if (r.gpr[0] < 256) {
          r.gpr[0] = 256;
          rt::write16(cpu, counter, 256);
        }
        r.gpr[4] = half(cpu, counter);
        // The fresh id serves as the generator's key for transform records.
        rt::write16(cpu, r.gpr[31] + gen::srt_key, u16(r.gpr[4]));
        r.gpr[0] = 0;
        rt::write32(cpu, r.gpr[31] + gen::app_srt, 0);
        rt::write32(cpu, r.gpr[31] + gen::user_word, 0);
        r.gpr[3] = r.gpr[31];
        pc = kAllocEpilogue;
        break;
      }
      case kAllocEpilogue:
        // Offset 28 is the saved return address, in the caller's frame just above this 24-byte
        // one. Both loads are relative to r1, so they have to come before r1 moves.
        restore_gpr(cpu, 0, 28);
        restore_gpr(cpu, 31, 20);
        r.gpr[1] += 24;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("tul_8039D9C8", pc);
    }
  }
}

// The result is left in f1, and the pass stores it as the generator's new accumulator.
void tul_8039DAD4(Cpu& cpu) { emission_update(cpu); }

// ---- The per-frame pass.

constexpr u32 kPassPlace = 0x8039EE50;
constexpr u32 kPassAfterPlace = 0x8039EE5C;
constexpr u32 kPassAfterRemove = 0x8039EE64;
constexpr u32 kPassAfterUnref = 0x8039EE78;
constexpr u32 kPassPlaceTest = 0x8039EE7C;
constexpr u32 kPassWalk = 0x8039EE88;
constexpr u32 kPassGroup = 0x8039EEA0;
constexpr u32 kPassAfterFollow = 0x8039EEE4;
constexpr u32 kPassAfterRandf = 0x8039EF04;
constexpr u32 kPassThreshold = 0x8039EF14;
constexpr u32 kPassAfterUpdate = 0x8039EF2C;
constexpr u32 kPassLife = 0x8039EF30;
constexpr u32 kPassAfterKill = 0x8039EF58;
constexpr u32 kPassGoOn = 0x8039EF78;
constexpr u32 kPassTest = 0x8039EF80;
constexpr u32 kPassEpilogue = 0x8039EF88;

// r3 is a mask of generator groups to skip. Generators queued for a single placement are dealt
// with first, so that the walk already finds them in position.
void tul_8039EE24(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  FloatSavedFrame frame{};
  const u32 pending = global(cpu, at::tul_804D78F4);
  const u32 cursor = global(cpu, at::tul_804D78F8);
  for (u32 pc = at::tul_8039EE24;;) {
    switch (pc) {
      case at::tul_8039EE24:
        frame = enter_float_saved_frame(cpu, 48, 30, 40, 32, 0);
        save_gpr(cpu, 31, 28);
        // r31 stays zero through the first stage and is the value that clears the joint field.
        r.gpr[31] = 0;
        save_gpr(cpu, 30, 24);
        save_gpr(cpu, 29, 20);
        r.gpr[29] = r.gpr[3];
        pc = kPassPlaceTest;
        break;
      case kPassPlace:
        // The list node holds the generator at offset 4. It is kept in r30, which survives calls,
        // because the node is removed before the joint is released.
        r.gpr[30] = word(cpu, r.gpr[3] + 4);
        r.gpr[3] = r.gpr[30];
        rt::call_guest(cpu, at::tul_8039D71C, kPassAfterPlace);
        pc = kPassAfterPlace;
        break;
      case kPassAfterPlace:
        r.gpr[3] = word(cpu, pending);
        rt::call_guest(cpu, at::TUL_SListRemove, kPassAfterRemove);
        pc = kPassAfterRemove;
        break;
      case kPassAfterRemove:
        rt::write32(cpu, pending, r.gpr[3]);
        r.gpr[3] = word(cpu, r.gpr[30] + gen::joint);
        ppc::cmplw(r, 0, r.gpr[3], 0);
        if (r.gpr[3] == 0) {
          pc = kPassPlaceTest;
        } else {
          rt::call_guest(cpu, at::TUL_JObjUnref, kPassAfterUnref);
          pc = kPassAfterUnref;
        }
        break;
      case kPassAfterUnref:
        // With the joint cleared, follow_joint finds nothing to follow, so the generator stays
        // where it was placed.
        rt::write32(cpu, r.gpr[30] + gen::joint, r.gpr[31]);
        pc = kPassPlaceTest;
        break;
      case kPassPlaceTest:
        r.gpr[3] = word(cpu, pending);
        ppc::cmplw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] != 0 ? kPassPlace : kPassWalk;
        break;
      case kPassWalk:
        r.gpr[0] = 0;
        r.gpr[30] = word(cpu, global(cpu, at::tul_804D78FC));
        // The head has no predecessor, so the walk starts with cursor 0.
        rt::write32(cpu, cursor, r.gpr[0]);
        // f30 is the bound the rate is compared with and f31 the emission threshold. Both
        // registers keep their values across calls, so one load serves the whole walk.
        lfs(cpu, 30, sda2_address(cpu, kS_E9A8));
        lfs(cpu, 31, sda2_address(cpu, kS_E9AC));
        pc = kPassTest;
        break;
      case kPassGroup: {
        r.gpr[3] = rt::read8(cpu, r.gpr[30] + gen::group);
        r.gpr[4] = 1;
        // Group 2 gives 1 shifted by 18, so mask 0x00040000 skips it. Groups 0 to 15 use mask bits
        // 16 to 31. Groups 16 to 47 give a shift of 32 or more, hence 0, and cannot be masked out.
        const u32 amount = (r.gpr[3] + 16) & 63;
        r.gpr[0] = amount < 32 ? r.gpr[4] << amount : 0;
        // A skipped generator goes straight to the next node: it neither follows, emits nor loses
        // life this frame.
        if (ppc::record(r, r.gpr[29] & r.gpr[0]) != 0) {
          r.gpr[0] = r.gpr[29] & r.gpr[0];
          pc = kPassGoOn;
          break;
        }
        r.gpr[0] = ppc::record(r, word(cpu, r.gpr[30] + gen::flags) & gen::kKindStill);
        if (r.gpr[0] != 0) {
          pc = kPassGoOn;
          break;
        }
        r.gpr[3] = r.gpr[30];
        rt::call_guest(cpu, at::tul_8039D214, kPassAfterFollow);
        pc = kPassAfterFollow;
        break;
      }
      case kPassAfterFollow:
        lfs(cpu, 1, r.gpr[30] + gen::rate);
        // A rate below f30 is subtracted as it stands, so a negative rate adds a fixed amount each
        // frame. Other rates are scaled by a random draw. The first case makes no draw, which
        // matters to the random sequence.
        if (fcmp_less(r, r.fpr[1].ps0, r.fpr[30].ps0)) {
          lfs(cpu, 0, r.gpr[30] + gen::accumulator);
          set_fpr(r, 0, ppc::fsubs(r.fpr[0].ps0, r.fpr[1].ps0));
          stfs(cpu, 0, r.gpr[30] + gen::accumulator);
          pc = kPassThreshold;
        } else {
          rt::call_guest(cpu, at::TUL_Randf, kPassAfterRandf);
          pc = kPassAfterRandf;
        }
        break;
      case kPassAfterRandf:
        // The rate is loaded again because f1 now holds the draw. Rate 2, draw 0.25 and
        // accumulator 0.5 give 1.0.
        lfs(cpu, 2, r.gpr[30] + gen::rate);
        lfs(cpu, 0, r.gpr[30] + gen::accumulator);
        set_fpr(r, 0, ppc::fmadds(r.fpr[2].ps0, r.fpr[1].ps0, r.fpr[0].ps0));
        stfs(cpu, 0, r.gpr[30] + gen::accumulator);
        pc = kPassThreshold;
        break;
      case kPassThreshold:
        lfs(cpu, 0, r.gpr[30] + gen::accumulator);
        if (fcmp_greater_or_equal(r, r.fpr[0].ps0, r.fpr[31].ps0)) {
          r.gpr[3] = r.gpr[30];
          rt::call_guest(cpu, at::tul_8039DAD4, kPassAfterUpdate);
          pc = kPassAfterUpdate;
        } else {
          pc = kPassLife;
        }
        break;
      case kPassAfterUpdate:
        stfs(cpu, 1, r.gpr[30] + gen::accumulator);
        pc = kPassLife;
        break;
      case kPassLife:
        // Life 0 means no limit. Life 3 lasts three processed frames, and as emission comes before
        // this test, the last of them can still emit.
        r.gpr[3] = half(cpu, r.gpr[30] + gen::life);
        ppc::cmplw(r, 0, r.gpr[3], 0);
        if (r.gpr[3] == 0) {
          pc = kPassGoOn;
          break;
        }
        r.gpr[3] -= 1;
        r.gpr[0] = ppc::record(r, r.gpr[3] & 0xFFFF);
        rt::write16(cpu, r.gpr[30] + gen::life, u16(r.gpr[3]));
        if (r.gpr[0] != 0) {
          pc = kPassGoOn;
          break;
        }
        r.gpr[3] = r.gpr[30];
        r.gpr[4] = word(cpu, cursor);
        rt::call_guest(cpu, at::tul_8039D3AC, kPassAfterKill);
        pc = kPassAfterKill;
        break;
      case kPassAfterKill:
        rt::write32(cpu, cursor, r.gpr[3]);
        r.gpr[3] = word(cpu, cursor);
        ppc::cmplw(r, 0, r.gpr[3], 0);
        // If the kill was put off, r3 is the generator itself and the walk goes on behind it. If
        // it was removed, r3 is the predecessor, whose link now leads past it. A result of 0 means
        // the head went, so the walk resumes at the new head.
        r.gpr[30] = r.gpr[3] != 0 ? word(cpu, r.gpr[3] + gen::next) : word(cpu, global(cpu, at::tul_804D78FC));
        pc = kPassTest;
        break;
      case kPassGoOn:
        rt::write32(cpu, cursor, r.gpr[30]);
        // The link is read only now, after emission, so a generator inserted behind this one
        // during the frame is visited next.
        r.gpr[30] = word(cpu, r.gpr[30] + gen::next);
        pc = kPassTest;
        break;
      case kPassTest:
        ppc::cmplw(r, 0, r.gpr[30], 0);
        pc = r.gpr[30] != 0 ? kPassGroup : kPassEpilogue;
        break;
      case kPassEpilogue:
        restore_gpr(cpu, 29, 20);
        restore_gpr(cpu, 30, 24);
        restore_gpr(cpu, 31, 28);
        leave_float_saved_frame(cpu, frame);
        return;
      default: no_block("tul_8039EE24", pc);
    }
  }
}

// ---- Creation.

// The joint's reference count up by one; a count that reaches 0xFFFF is
// reported through the guest's assertion.
void jobj_ref_step(Cpu& cpu, u32 j) {
  // The raised count is stored before the check, so it is already 0xFFFF when the assertion is
  // called.
  rt::write16(cpu, j + jobj::ref_count, u16(half(cpu, j + jobj::ref_count) + 1));
  if (half(cpu, j + jobj::ref_count) != 0xFFFF) return;
  cpu.regs.gpr[3] = kJointAssertFile;
  cpu.regs.gpr[4] = 93;
  cpu.regs.gpr[5] = kJointAssertCondition;
  call(cpu, at::__assert);
}

// Creation, then the joint stored and counted, and the follow bits set: no
// translation follow for a generator with its own transform.
u32 create_attached(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // The joint is taken from r6 before the call, which may change that register. The other
  // arguments pass through to tul_8039F05C untouched.
  const u32 j = r.gpr[6];
  call(cpu, at::tul_8039F05C);
  const u32 g = r.gpr[3];
  // If creation fails the joint is not counted, so there is no reference to give back.
  if (g == 0) return 0;
  rt::write32(cpu, g + gen::joint, j);
  if (j != 0) jobj_ref_step(cpu, j);
  // The two values differ by 0x0200, the translation bit. They are added to whatever flags
  // creation has already set.
  const u16 bits = (word(cpu, g + gen::flags) & gen::kKindAppSrt) ? 0x0500 : 0x0700;
  rt::write16(cpu, g + gen::flags16, u16(flags16(cpu, g) | bits));
  return g;
}

// Creates a generator that stays on its joint: the reference is held until removal, and the pass
// follows the joint each time it processes the generator.
void tul_8039EFAC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = create_attached(cpu);
}

void tul_8039F05C(Cpu& cpu) { create_generator(cpu); }

// Creates a generator that is placed by its joint once. It is queued on the pending list, and the
// next pass places it, turns its velocity and releases the joint. The reference taken at creation
// covers the time in between.
void tul_8039F6CC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 g = create_attached(cpu);
  if (g != 0) {
    const u32 pending = global(cpu, at::tul_804D78F4);
    cpu.regs.gpr[3] = word(cpu, pending);
    cpu.regs.gpr[4] = g;
    call(cpu, at::TUL_SListAllocAndAppend);
    // The append may return a different head, as it does for an empty list, so the result is
    // stored back.
    rt::write32(cpu, pending, cpu.regs.gpr[3]);
  }
  // r3 was used for the list, so the generator is put back as the result, or 0 if creation failed.
  cpu.regs.gpr[3] = g;
}

// Each entry pairs a guest address with its port and the register that carries the result. Entries
// have to stay in ascending address order or the assertion below stops the build.
constexpr game::Port kPorts[] = {
    {at::tul_8039D1E4, tul_8039D1E4, rt::return_kind::none}, {at::tul_8039D1EC, tul_8039D1EC, rt::return_kind::r3_half},
    {at::tul_8039D214, tul_8039D214, rt::return_kind::none}, {at::tul_8039D354, tul_8039D354, rt::return_kind::none},
    {at::tul_8039D3AC, tul_8039D3AC, rt::return_kind::r3},   {at::tul_8039D4DC, tul_8039D4DC, rt::return_kind::none},
    {at::tul_8039D580, tul_8039D580, rt::return_kind::none}, {at::tul_8039D5DC, tul_8039D5DC, rt::return_kind::none},
    {at::tul_8039D688, tul_8039D688, rt::return_kind::none}, {at::tul_8039D71C, tul_8039D71C, rt::return_kind::none},
    {at::tul_8039D9C8, tul_8039D9C8, rt::return_kind::r3},   {at::tul_8039DAD4, tul_8039DAD4, rt::return_kind::f1},
    {at::tul_8039EE24, tul_8039EE24, rt::return_kind::none}, {at::tul_8039EFAC, tul_8039EFAC, rt::return_kind::r3},
    {at::tul_8039F05C, tul_8039F05C, rt::return_kind::r3},   {at::tul_8039F6CC, tul_8039F6CC, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_generator
