// Keyframe tracks: their pool and descriptors, restart and stop of a chain,
// and the per-frame decoding of a packed key stream into the running
// segment, whose value goes to the animated object through its callback.
#include "game/port.h"
#include "game/records/tul_fobj.h"
#include "game/shared/desc_chain.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_call.h"
#include "game/shared/paired_single.h"
#include "game/shared/pool_object.h"

namespace korv::game::tu::u_tulcore_baselib_fobj {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 TUL_FObjGetAllocData = 0x8036A938;
constexpr u32 TUL_FObjInitAllocData = 0x8036A944;
constexpr u32 TUL_FObjRemove = 0x8036A974;
constexpr u32 TUL_FObjRemoveAll = 0x8036A99C;
constexpr u32 TUL_FObjSetState = 0x8036AA44;
constexpr u32 TUL_FObjGetState = 0x8036AA64;
constexpr u32 TUL_FObjReqAnimAll = 0x8036AA80;
constexpr u32 TUL_FObjStopAnim = 0x8036AB24;
constexpr u32 TUL_FObjStopAnimAll = 0x8036AB78;
constexpr u32 parseFloat = 0x8036AC10;
constexpr u32 parsePackInfo = 0x8036ADDC;
constexpr u32 FObjLaunchKeyData = 0x8036AE38;
constexpr u32 FObjUpdateAnim = 0x8036AE70;
constexpr u32 TUL_FObjInterpretAnim = 0x8036B030;
constexpr u32 TUL_FObjInterpretAnimAll = 0x8036B6CC;
constexpr u32 TUL_FObjLoadDesc = 0x8036B73C;
constexpr u32 TUL_FObjAlloc = 0x8036B848;
constexpr u32 TUL_FObjFree = 0x8036B8A4;
constexpr u32 splGetHelmite = 0x80378A34;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 __assert = 0x80388220;
constexpr u32 fobj_state_expression = 0x80406350;  // the base of the unit's assertion texts
constexpr u32 fobj_kind_expression = 0x80406368;
constexpr u32 fobj_alloc_data = 0x804C08D8;
constexpr u32 fobj_file = 0x804D5D58;
constexpr u32 fobj_alloc_expression = 0x804D5D60;
constexpr u32 kReset = 0x804DE4D0;
constexpr u32 kSignedBias = 0x804DE4D8;
constexpr u32 kUnsignedBias = 0x804DE4E0;
constexpr u32 kTimeFloor = 0x804DE4F0;
}  // namespace at

namespace fobj = tul_fobj;
namespace desc = tul_fobj_desc;

constexpr u32 kMagicHigh = 0x43300000;

u8 flags_of(Cpu& cpu, u32 t) { return rt::read8(cpu, t + fobj::flags); }
void set_flags(Cpu& cpu, u32 t, u32 value) { rt::write8(cpu, t + fobj::flags, u8(value)); }
void copy_single(Cpu& cpu, u32 to, u32 from) { store_f32(cpu, to, f32_at(cpu, from)); }

// ---- the pool --------------------------------------------------------------

void TUL_FObjGetAllocData(Cpu& cpu) { cpu.regs.gpr[3] = at::fobj_alloc_data; }

void TUL_FObjInitAllocData(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::TUL_ObjAllocInit>(cpu, {at::fobj_alloc_data, fobj::kSize, 4});
}

void TUL_FObjRemove(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 t = cpu.regs.gpr[3];
  if (t != 0) call_from<kBody, at::TUL_FObjFree>(cpu, {t});
}

// Frees from the last track back to the first, one guest call of itself
// per two tracks.
void TUL_FObjRemoveAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 f = cpu.regs.gpr[3];
  if (f == 0) return;
  const u32 g = word(cpu, f + fobj::next);
  if (g != 0) {
    call_from<kBody, at::TUL_FObjRemoveAll>(cpu, {word(cpu, g + fobj::next)});
    call_from<kBody, at::TUL_FObjRemove, 0>(cpu, {g});
  }
  call_from<kBody, at::TUL_FObjRemove, 1>(cpu, {f});
}

// r3 = r4 whether or not there is a track: the interpreter relies on it.
void TUL_FObjSetState(Cpu& cpu) {
  const u32 t = cpu.regs.gpr[3];
  const u32 state = cpu.regs.gpr[4];
  if (t != 0) set_flags(cpu, t, (flags_of(cpu, t) & 0xF0) | (state & fobj::kStateMask));
  cpu.regs.gpr[3] = state;
}

void TUL_FObjGetState(Cpu& cpu) {
  const u32 t = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = t == 0 ? 0 : flags_of(cpu, t) & fobj::kStateMask;
}

// Every track back to its first key at start frame + f1: the decoding
// position and the segment reset, the start frame converted through the
// stack words.
void TUL_FObjReqAnimAll(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  open_frame(cpu, 24);
  const u32 sp = r.gpr[1];
  if (r.gpr[3] != 0) {
    r.fpr[3].ps0 = f64_at(cpu, sda2_address(cpu, at::kSignedBias));
    r.gpr[5] = kMagicHigh;
    lfs(cpu, 0, sda2_address(cpu, at::kReset));
    for (u32 t = r.gpr[3]; t != 0; t = word(cpu, t + fobj::next)) {
      r.gpr[3] = t;
      set_word(cpu, t + fobj::cursor, word(cpu, t + fobj::stream));
      const u32 start = u32(i32(i16(rt::read16(cpu, t + fobj::start_frame))));
      const f64 s = ppc::fsubs(magic_double(cpu, sp + 16, start ^ 0x80000000, WordOrder::low_first), r.fpr[3].ps0);
      r.fpr[2] = single_result(ppc::fadds(s, r.fpr[1].ps0));
      store_f32(cpu, t + fobj::time, r.fpr[2].ps0);
      rt::write8(cpu, t + fobj::group_op, 0);
      rt::write8(cpu, t + fobj::segment_op, 0);
      set_flags(cpu, t, flags_of(cpu, t) & 0xBF);
      rt::write16(cpu, t + fobj::group_left, 0);
      rt::write16(cpu, t + fobj::segment_frames, 0);
      for (const u32 field : {fobj::start_value, fobj::end_value, fobj::start_slope, fobj::end_slope})
        store_f32(cpu, t + field, r.fpr[0].ps0);
      set_flags(cpu, t, (flags_of(cpu, t) & 0xF0) | fobj::kFirstKey);
    }
    r.gpr[3] = 0;
  }
  r.gpr[1] += 24;
}

// One more step for a running one-shot segment, so that its value is
// delivered when it is due; then idle.
void TUL_FObjStopAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 t = cpu.regs.gpr[3];
  if (t == 0) return;
  if (rt::read8(cpu, t + fobj::segment_op) == fobj::kOneShot)
    call_with_floats(cpu, at::TUL_FObjInterpretAnim, {t, cpu.regs.gpr[4], cpu.regs.gpr[5]}, {cpu.regs.fpr[1].ps0});
  set_flags(cpu, t, flags_of(cpu, t) & 0xF0);
}

// TUL_FObjStopAnimAll and TUL_FObjInterpretAnimAll share their frame: f31
// the rate, LR and r29-r31 saved.
void enter_chain_frame(Cpu& cpu) {
  enter_frame(cpu, 48);
  save_fpr(cpu, 31, 40);
  save_gpr(cpu, 31, 36);
  save_gpr(cpu, 30, 32);
  save_gpr(cpu, 29, 28);
}
void leave_chain_frame(Cpu& cpu, u32 entry_lr) {
  restore_fpr(cpu, 31, 40);
  restore_gpr(cpu, 31, 36);
  restore_gpr(cpu, 30, 32);
  restore_gpr(cpu, 29, 28);
  leave_frame(cpu, 48);
  leave_block_port(cpu, entry_lr);
}

// r29 the track, r30 the object, r31 the callback, f31 the rate.
void TUL_FObjStopAnimAll(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_chain_frame(cpu);
  r.fpr[31].ps0 = r.fpr[1].ps0;
  r.gpr[31] = r.gpr[5];
  r.gpr[30] = r.gpr[4];
  for (r.gpr[29] = r.gpr[3]; r.gpr[29] != 0; r.gpr[29] = word(cpu, r.gpr[29] + fobj::next)) {
    const u32 t = r.gpr[29];
    if (rt::read8(cpu, t + fobj::segment_op) == fobj::kOneShot) {
      set_args(cpu, {t, r.gpr[30], r.gpr[31]});
      r.fpr[1].ps0 = r.fpr[31].ps0;
      call_guest_at_bl<at::TUL_FObjStopAnimAll, at::TUL_FObjInterpretAnim>(cpu);
    }
    set_flags(cpu, t, flags_of(cpu, t) & 0xF0);
  }
  leave_chain_frame(cpu, entry_lr);
}

// ---- stream readers --------------------------------------------------------

// r3 = the address of a track's cursor, r4 = the format byte -> f1: a
// little-endian single, or an integer scaled by 2^-fraction.
void parseFloat(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[3];
  r.gpr[4] &= 0xFF;
  ppc::cmpw(r, 0, r.gpr[4], 0);
  open_frame(cpu, 32);
  const u32 sp = r.gpr[1];
  const u32 format = r.gpr[4];
  if (format == 0) {
    for (u32 i = 0; i < 4; ++i) {
      const u32 p = word(cpu, a);
      if (i >= 1) r.gpr[5] = word(cpu, sp + 16);
      set_word(cpu, a, p + 1);
      const u32 b = rt::read8(cpu, p);
      set_word(cpu, sp + 16, i == 0 ? b : (b << (8 * i)) | r.gpr[5]);
    }
    lfs(cpu, 1, sp + 16);
  } else {
    r.gpr[0] = format & 0xE0;
    r.gpr[4] = format & 0x1F;
    r.gpr[5] = 1;
    r.gpr[7] = ppc::slw(1, r.gpr[4]);
    const u32 type = r.gpr[0];
    if (type == 0x20 || type == 0x40 || type == 0x60) {
      const u32 p = word(cpu, a);
      r.gpr[4] = kMagicHigh;
      r.fpr[1].ps0 = f64_at(cpu, sda2_address(cpu, at::kSignedBias));
      if (type == 0x60) {
        r.gpr[6] = p;
        r.gpr[5] = u32(i32(i8(rt::read8(cpu, p))));
        r.gpr[0] = p + 1;
      } else {
        r.gpr[5] = p;
        r.gpr[6] = rt::read8(cpu, p + 1);
        r.gpr[0] = p + 2;
        if (type == 0x20) {
          r.gpr[6] = u32(i32(i8(r.gpr[6])));
          r.gpr[5] = rt::read8(cpu, p) | (r.gpr[6] << 8);
        } else {
          r.gpr[5] = rt::read8(cpu, p) | ((r.gpr[6] << 8) & 0xFFFF);
        }
      }
      set_word(cpu, a, r.gpr[0]);
      r.gpr[0] = r.gpr[5] ^ 0x80000000;
      r.fpr[2] = single_result(
          ppc::fsubs(magic_double(cpu, sp + 24, r.gpr[0], WordOrder::low_first), r.fpr[1].ps0));
    } else if (type == 0x80) {
      const u32 p = word(cpu, a);
      r.gpr[6] = p;
      r.gpr[4] = kMagicHigh;
      r.fpr[1].ps0 = f64_at(cpu, sda2_address(cpu, at::kUnsignedBias));
      r.gpr[5] = rt::read8(cpu, p);
      r.gpr[0] = p + 1;
      r.fpr[0].ps0 = magic_double(cpu, sp + 24, r.gpr[5], WordOrder::low_first);
      set_word(cpu, a, r.gpr[0]);
      r.fpr[2] = single_result(ppc::fsubs(r.fpr[0].ps0, r.fpr[1].ps0));
    } else {
      lfs(cpu, 1, sda2_address(cpu, at::kReset));
    }
    if (type == 0x20 || type == 0x40 || type == 0x60 || type == 0x80) {
      r.gpr[0] = r.gpr[7] ^ 0x80000000;
      r.fpr[1].ps0 = f64_at(cpu, sda2_address(cpu, at::kSignedBias));
      r.fpr[0] = single_result(ppc::fsubs(magic_double(cpu, sp + 24, r.gpr[0], WordOrder::low_first), r.fpr[1].ps0));
      r.fpr[1] = single_result(ppc::fdivs(r.fpr[2].ps0, r.fpr[0].ps0));
    }
  }
  r.fpr[1].ps1 = r.fpr[1].ps0;
  r.gpr[1] += 32;
}

// r3 = the address of a track's cursor -> r3 = the key count of the group
// header there; the cursor is left after it.
void parsePackInfo(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[3];
  const auto take_byte = [&] {
    const u32 p = word(cpu, a);
    set_word(cpu, a, p + 1);
    return u32(rt::read8(cpu, p));
  };
  u32 b = take_byte();
  r.gpr[4] = (b >> 4) & 7;
  r.gpr[5] = r.gpr[4] + 1;
  r.gpr[6] = 3;
  while (b & 0x80) {
    b = take_byte();
    r.gpr[4] = ppc::slw(b & 0x7F, r.gpr[6]);
    r.gpr[5] += r.gpr[4];
    r.gpr[6] += 7;
  }
  r.gpr[3] = r.gpr[5];
}

// A pending one-shot key takes over the segment.
void launch_key(Cpu& cpu, u32 t) {
  if (!(flags_of(cpu, t) & fobj::kKeyPending)) return;
  rt::write8(cpu, t + fobj::segment_op, rt::read8(cpu, t + fobj::group_op));
  set_flags(cpu, t, flags_of(cpu, t) & 0xBF);
  set_flags(cpu, t, flags_of(cpu, t) | fobj::kKeyReady);
  copy_single(cpu, t + fobj::start_value, t + fobj::end_value);
}

void FObjLaunchKeyData(Cpu& cpu) { launch_key(cpu, cpu.regs.gpr[3]); }

// ---- the value of the running segment ------------------------------------

// The segment length as a float, through the guest's conversion words.
f64 segment_length(Cpu& cpu, u32 t, u32 sp) {
  const u32 frames = rt::read16(cpu, t + fobj::segment_frames);
  set_word(cpu, sp + 36, frames);
  set_word(cpu, sp + 32, kMagicHigh);
  return f64(frames);
}

// r3 track, r4 object, r5 callback: the segment's value at `time` into the
// value slot, then the callback with (object, track type, slot).
void FObjUpdateAnim(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 t = r.gpr[3];
  const u32 object = r.gpr[4];
  const u32 callback = r.gpr[5];
  const u32 sp = r.gpr[1];
  // The words the guest saves of r31, r30 and r29, which hold these at every call.
  set_word(cpu, sp + 52, t);
  set_word(cpu, sp + 48, at::fobj_state_expression);
  set_word(cpu, sp + 44, kMagicHigh);
  if (callback == 0) return;
  const u32 slot = sp + 20;
  const auto value = [&](u32 field) { return f32_at(cpu, t + field); };
  const bool has_frames = rt::read16(cpu, t + fobj::segment_frames) != 0;
  switch (rt::read8(cpu, t + fobj::segment_op)) {
    case fobj::kStep:
      store_f32(cpu, slot, value(fobj::time) >= segment_length(cpu, t, sp) ? value(fobj::end_value)
                                                                            : value(fobj::start_value));
      break;
    case fobj::kLinear:
      if (flags_of(cpu, t) & fobj::kNewSegment) {
        set_flags(cpu, t, flags_of(cpu, t) & 0xDF);
        if (rt::read16(cpu, t + fobj::segment_frames) != 0) {
          const f64 rise = ppc::fsubs(value(fobj::end_value), value(fobj::start_value));
          store_f32(cpu, t + fobj::start_slope, ppc::fdivs(rise, segment_length(cpu, t, sp)));
        } else {
          set_word(cpu, t + fobj::start_slope, 0);
          copy_single(cpu, t + fobj::start_value, t + fobj::end_value);
        }
      }
      store_f32(cpu, slot, ppc::fmadds(value(fobj::start_slope), value(fobj::time), value(fobj::start_value)));
      break;
    case fobj::kSplineValue:
    case fobj::kSplineValueSlope:
    case fobj::kSlopeOnly:
      if (has_frames) {
        const f64 inverse = ppc::to_single(ppc::fdiv(1.0, segment_length(cpu, t, sp)));
        r.fpr[1].ps0 = inverse;
        r.fpr[2].ps0 = value(fobj::time);
        r.fpr[3].ps0 = value(fobj::start_value);
        r.fpr[4].ps0 = value(fobj::end_value);
        r.fpr[5].ps0 = value(fobj::start_slope);
        r.fpr[6].ps0 = value(fobj::end_slope);
        rt::GuestArgs args;
        args.next_fpr = 7;
        rt::call_indirect(cpu, at::splGetHelmite, std::move(args));
        store_f32(cpu, slot, ppc::to_single(r.fpr[1].ps0));
      } else {
        store_f32(cpu, slot, value(fobj::end_value));
      }
      break;
    case fobj::kOneShot:
      if (!(flags_of(cpu, t) & fobj::kKeyReady)) return;
      store_f32(cpu, slot, value(fobj::start_value));
      set_flags(cpu, t, flags_of(cpu, t) & 0x7F);
      break;
    default: break;  // no value: the slot keeps what the stack held
  }
  set_word(cpu, sp + 4, at::FObjUpdateAnim + 0x1A4);  // the address after the callback's call
  set_args(cpu, {object, rt::read8(cpu, t + fobj::track_type), slot});
  rt::GuestArgs args;
  args.next_gpr = 6;
  rt::call_through_pointer(cpu, callback & ~3u, std::move(args));
}

// ---- the per-frame decoding --------------------------------------------------

// One interpretation on the guest's registers: r31 the track, r28 the
// object, r27 the callback, r30 the assertion texts, r29 the conversion's
// high word, f31 the unsigned bias, f30 kReset, f29 the last segment length.
class Interpretation {
 public:
  explicit Interpretation(Cpu& cpu) : cpu_(cpu), r_(cpu.regs), t_(cpu.regs.gpr[31]), sp_(cpu.regs.gpr[1]) {}

  // From state s until a step returns.
  void run(u32 s) {
    for (;;) {
      switch (s) {
        case fobj::kFirstKey:
        case fobj::kNextKey: s = read_key(); break;
        case fobj::kReadWait: s = read_wait(); break;
        case fobj::kInSegment: set_state(fobj::kCheckSegment); [[fallthrough]];
        case fobj::kCheckSegment:
          if (!segment_over()) return;
          s = fobj::kReadWait;
          break;
        case fobj::kStreamEnd: stream_end(); return;
        default: return;  // idle, and the states nothing stores
      }
    }
  }

 private:
  u32 state() const { return flags_of(cpu_, t_) & fobj::kStateMask; }
  void set_state(u32 n) {
    set_flags(cpu_, t_, (flags_of(cpu_, t_) & 0xF0) | (n & fobj::kStateMask));
    r_.gpr[3] = n;
  }
  bool exhausted() const {
    return word(cpu_, t_ + fobj::cursor) - word(cpu_, t_ + fobj::stream) >= word(cpu_, t_ + fobj::stream_size);
  }
  f64 single(u32 field) const { return f32_at(cpu_, t_ + field); }
  void store(u32 field, f64 v) { store_f32(cpu_, t_ + field, v); }
  void shift(u32 to, u32 from) { copy_single(cpu_, t_ + to, t_ + from); }

  template <u32 K>
  void assert_state(u32 line) {
    set_args(cpu_, {sda_address(cpu_, at::fobj_file), line, line == 364 ? r_.gpr[30] : r_.gpr[30] + 0x18});
    call_guest_at_bl_or_last<at::TUL_FObjInterpretAnim, at::__assert, K>(cpu_);
  }
  template <u32 K>
  f64 parse(u32 format_field) {
    set_args(cpu_, {t_ + fobj::cursor, rt::read8(cpu_, t_ + format_field)});
    call_guest_at_bl_or_last<at::TUL_FObjInterpretAnim, at::parseFloat, K>(cpu_);
    return r_.fpr[1].ps0;
  }
  template <u32 K>
  void update() {
    set_args(cpu_, {t_, r_.gpr[28], r_.gpr[27]});
    call_guest_at_bl_or_last<at::TUL_FObjInterpretAnim, at::FObjUpdateAnim, K>(cpu_);
  }
  template <u32 Target, u32 K>
  u32 call_track(std::initializer_list<u32> args) {
    set_args(cpu_, args);
    call_guest_at_bl_or_last<at::TUL_FObjInterpretAnim, Target, K>(cpu_);
    return r_.gpr[3];
  }

  // A key kind's check that the track is reading keys; the state it moves to.
  template <u32 K>
  u32 checked_next_state(u32 line) {
    r_.gpr[26] = state();
    if (r_.gpr[26] - 1 >= 2) assert_state<K>(line);
    return r_.gpr[26] == fobj::kFirstKey ? fobj::kReadWait : fobj::kCheckSegment;
  }

  u32 read_key() {
    if (exhausted()) return fobj::kStreamEnd;
    rt::write8(cpu_, t_ + fobj::segment_op, rt::read8(cpu_, t_ + fobj::group_op));
    if (rt::read16(cpu_, t_ + fobj::group_left) == 0) {
      rt::write8(cpu_, t_ + fobj::group_op, rt::read8(cpu_, word(cpu_, t_ + fobj::cursor)) & 0x0F);
      const u32 count = call_track<at::parsePackInfo, 0>({t_ + fobj::cursor, word(cpu_, t_ + fobj::cursor)});
      rt::write16(cpu_, t_ + fobj::group_left, u16(count));
    }
    rt::write16(cpu_, t_ + fobj::group_left, u16(rt::read16(cpu_, t_ + fobj::group_left) - 1));
    switch (rt::read8(cpu_, t_ + fobj::group_op)) {
      // Both kinds read their value at one call.
      case fobj::kStep: return step_or_linear<0, 0>(383);
      // same guest site: kinds 1 and 2 join after their asserts, at one parse
      case fobj::kLinear: return step_or_linear<1, 0>(403);
      case fobj::kSplineValue: {
        const u32 n = checked_next_state<2>(423);
        shift(fobj::start_value, fobj::end_value);
        shift(fobj::start_slope, fobj::end_slope);
        store(fobj::end_value, parse<1>(fobj::value_format));
        store(fobj::end_slope, r_.fpr[30].ps0);
        return call_track<at::TUL_FObjSetState, 0>({t_, n});
      }
      case fobj::kSplineValueSlope: {
        const u32 n = checked_next_state<3>(441);
        shift(fobj::start_value, fobj::end_value);
        store(fobj::end_value, parse<2>(fobj::value_format));
        shift(fobj::start_slope, fobj::end_slope);
        store(fobj::end_slope, parse<3>(fobj::slope_format));
        return call_track<at::TUL_FObjSetState, 1>({t_, n});
      }
      case fobj::kSlopeOnly:
        r_.gpr[3] = state();
        if (r_.gpr[3] - 1 >= 2) assert_state<4>(460);
        shift(fobj::start_slope, fobj::end_slope);
        store(fobj::end_slope, parse<4>(fobj::slope_format));
        return call_track<at::TUL_FObjGetState, 1>({t_});
      case fobj::kOneShot: {
        const u32 n = checked_next_state<5>(489);
        call_track<at::FObjLaunchKeyData, 0>({t_});
        store(fobj::end_value, parse<5>(fobj::value_format));
        set_flags(cpu_, t_, flags_of(cpu_, t_) | fobj::kKeyPending);
        return call_track<at::TUL_FObjSetState, 2>({t_, n});
      }
      default: return fobj::kIdle;  // counted, nothing stored: one frame per such key
    }
  }

  template <u32 KAssert, u32 KParse>
  u32 step_or_linear(u32 line) {
    const u32 n = checked_next_state<KAssert>(line);
    shift(fobj::start_value, fobj::end_value);
    store(fobj::end_value, parse<KParse>(fobj::value_format));
    if (rt::read8(cpu_, t_ + fobj::segment_op) != fobj::kSlopeOnly) {
      shift(fobj::start_slope, fobj::end_slope);
      store(fobj::end_slope, r_.fpr[30].ps0);
    }
    set_state(n);
    return n;
  }

  u32 read_wait() {
    if (flags_of(cpu_, t_) & fobj::kKeyReady) update<0>();
    if (state() != fobj::kReadWait) assert_state<6>(364);
    if (exhausted()) return fobj::kStreamEnd;
    r_.gpr[4] = 0;
    r_.gpr[5] = 0;
    u32 b;
    do {
      const u32 p = word(cpu_, t_ + fobj::cursor);
      set_word(cpu_, t_ + fobj::cursor, p + 1);
      b = rt::read8(cpu_, p);
      r_.gpr[5] |= ppc::slw(b & 0x7F, r_.gpr[4]);
      r_.gpr[4] += 7;
    } while (b & 0x80);
    rt::write16(cpu_, t_ + fobj::segment_frames, u16(r_.gpr[5]));
    set_flags(cpu_, t_, flags_of(cpu_, t_) | fobj::kNewSegment);
    set_state(fobj::kNextKey);
    return fobj::kNextKey;
  }

  // The segment length through the conversion words at slot.
  f64 length_at(u32 slot) {
    const u32 frames = rt::read16(cpu_, t_ + fobj::segment_frames);
    return ppc::fsubs(magic_double(cpu_, slot, frames, WordOrder::low_first), r_.fpr[31].ps0);
  }

  // Whether the running segment is used up by `time`: then time loses its
  // length, which becomes the last wait.
  bool segment_over() {
    const f64 length = length_at(sp_ + 112);
    const f64 time = single(fobj::time);
    if (!fcmp_less_or_equal(r_, length, time)) {
      update<1>();
      set_state(fobj::kInSegment);
      return false;
    }
    const f64 used = length_at(sp_ + 104);
    length_at(sp_ + 112);
    const f64 left = ppc::fsubs(time, used);
    r_.fpr[1].ps0 = f64_at(cpu_, sp_ + 112);
    r_.fpr[29] = single_result(ppc::fsubs(r_.fpr[1].ps0, r_.fpr[31].ps0));
    store(fobj::time, left);
    set_state(fobj::kReadWait);
    return true;
  }

  // The stream is used up: the last segment keeps being delivered, its
  // length given back to time; the stored state stays.
  void stream_end() {
    store(fobj::time, ppc::fadds(single(fobj::time), r_.fpr[29].ps0));
    launch_key(cpu_, t_);
    update<2>();
  }

  Cpu& cpu_;
  rt::Regs& r_;
  const u32 t_;
  const u32 sp_;
};

// r3 track, r4 object, r5 callback, f1 rate: advances the track's time and
// reads, interpolates and delivers as the elapsed time calls for.
void TUL_FObjInterpretAnim(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 168);
  save_fpr(cpu, 31, 160);
  save_fpr(cpu, 30, 152);
  save_fpr(cpu, 29, 144);
  save_gprs(cpu, 26, 120);
  r.gpr[31] = r.gpr[3];
  r.gpr[28] = r.gpr[4];
  r.gpr[27] = r.gpr[5];
  r.gpr[30] = at::fobj_state_expression;
  r.fpr[30].ps0 = r.fpr[1].ps0;
  lfs(cpu, 29, sda2_address(cpu, at::kReset));
  const u32 t = r.gpr[31];
  u32 s = 0;
  if (t != 0) {
    r.gpr[3] = t;
    call_guest_at_bl_or_last<at::TUL_FObjInterpretAnim, at::TUL_FObjGetState, 0>(cpu);
    s = r.gpr[3];
  }
  if (s != fobj::kIdle) {
    store_f32(cpu, t + fobj::time, ppc::fadds(f32_at(cpu, t + fobj::time), r.fpr[30].ps0));
    lfs(cpu, 0, t + fobj::time);
    if (!fcmp_less(r, r.fpr[0].ps0, f64_at(cpu, sda2_address(cpu, at::kTimeFloor)))) {
      r.fpr[31].ps0 = f64_at(cpu, sda2_address(cpu, at::kUnsignedBias));
      r.gpr[29] = kMagicHigh;
      lfs(cpu, 30, sda2_address(cpu, at::kReset));
      Interpretation(cpu).run(s);
    }
  }
  restore_gprs(cpu, 26, 120);
  restore_fpr(cpu, 31, 160);
  restore_fpr(cpu, 30, 152);
  restore_fpr(cpu, 29, 144);
  leave_frame(cpu, 168);
  leave_block_port(cpu, entry_lr);
}

// r31 the track, r29 the object, r30 the callback, f31 the rate.
void TUL_FObjInterpretAnimAll(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_chain_frame(cpu);
  r.fpr[31].ps0 = r.fpr[1].ps0;
  r.gpr[29] = r.gpr[4];
  r.gpr[30] = r.gpr[5];
  for (r.gpr[31] = r.gpr[3]; r.gpr[31] != 0; r.gpr[31] = word(cpu, r.gpr[31] + fobj::next)) {
    set_args(cpu, {r.gpr[31], r.gpr[29], r.gpr[30]});
    r.fpr[1].ps0 = r.fpr[31].ps0;
    call_guest_at_bl<at::TUL_FObjInterpretAnimAll, at::TUL_FObjInterpretAnim>(cpu);
  }
  leave_chain_frame(cpu, entry_lr);
}

// ---- loading and allocation ------------------------------------------------

void fill_from_desc(Cpu& cpu, u32 t, u32 d) {
  const i32 start = ppc::truncate_to_i32(f32_at(cpu, d + desc::start_frame));
  rt::write16(cpu, t + fobj::start_frame, u16(u32(start)));
  rt::write8(cpu, t + fobj::track_type, rt::read8(cpu, d + desc::track_type));
  rt::write8(cpu, t + fobj::value_format, rt::read8(cpu, d + desc::value_format));
  rt::write8(cpu, t + fobj::slope_format, rt::read8(cpu, d + desc::slope_format));
  set_word(cpu, t + fobj::stream, word(cpu, d + desc::stream));
  set_word(cpu, t + fobj::stream_size, word(cpu, d + desc::stream_size));
  set_flags(cpu, t, 0);
}

// The tracks in descriptor order, still idle.
void TUL_FObjLoadDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  load_chain_two_per_call<at::TUL_FObjAlloc, at::TUL_FObjLoadDesc>(cpu,
                                                                   [&](u32 t, u32 d) { fill_from_desc(cpu, t, d); });
}

// A zeroed idle track; an empty pool asserts.
void TUL_FObjAlloc(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 16);
  save_gpr(cpu, 31, 12);
  alloc_cleared_object(cpu, at::fobj_alloc_data, fobj::kSize,
                       {sda_address(cpu, at::fobj_file), 755, sda_address(cpu, at::fobj_alloc_expression)},
                       [&](u32 target) { call_from_allocation<at::TUL_FObjAlloc, at::TUL_ObjAlloc>(cpu, target); });
  r.gpr[3] = r.gpr[31];
  restore_gpr(cpu, 31, 12);
  leave_frame(cpu, 16);
  leave_block_port(cpu, entry_lr);
}

void TUL_FObjFree(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  r.gpr[0] = r.lr;
  save_gpr(cpu, 0, 4);
  r.gpr[4] = r.gpr[3];
  r.gpr[5] = at::fobj_alloc_data & 0xFFFF0000;
  r.gpr[3] = at::fobj_alloc_data;
  open_frame(cpu, 8);
  call_guest_at_bl<at::TUL_FObjFree, at::TUL_ObjFree>(cpu);
  leave_frame(cpu, 8);
  leave_block_port(cpu, entry_lr);
}

constexpr Port kPorts[] = {
    {at::TUL_FObjGetAllocData, TUL_FObjGetAllocData, rt::return_kind::r3},
    {at::TUL_FObjInitAllocData, TUL_FObjInitAllocData, rt::return_kind::none},
    {at::TUL_FObjRemove, TUL_FObjRemove, rt::return_kind::none},
    {at::TUL_FObjRemoveAll, TUL_FObjRemoveAll, rt::return_kind::none},
    {at::TUL_FObjSetState, TUL_FObjSetState, rt::return_kind::r3},
    {at::TUL_FObjGetState, TUL_FObjGetState, rt::return_kind::r3},
    {at::TUL_FObjReqAnimAll, TUL_FObjReqAnimAll, rt::return_kind::none},
    {at::TUL_FObjStopAnim, TUL_FObjStopAnim, rt::return_kind::none},
    {at::TUL_FObjStopAnimAll, TUL_FObjStopAnimAll, rt::return_kind::none},
    {at::parseFloat, parseFloat, rt::return_kind::f1},
    {at::parsePackInfo, parsePackInfo, rt::return_kind::r3},
    {at::FObjLaunchKeyData, FObjLaunchKeyData, rt::return_kind::none},
    {at::FObjUpdateAnim, FObjUpdateAnim, rt::return_kind::none},
    {at::TUL_FObjInterpretAnim, TUL_FObjInterpretAnim, rt::return_kind::none},
    {at::TUL_FObjInterpretAnimAll, TUL_FObjInterpretAnimAll, rt::return_kind::none},
    {at::TUL_FObjLoadDesc, TUL_FObjLoadDesc, rt::return_kind::r3},
    {at::TUL_FObjAlloc, TUL_FObjAlloc, rt::return_kind::r3},
    {at::TUL_FObjFree, TUL_FObjFree, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_fobj
