// The castle's two weighing platforms: each rises while it carries a load
// for long enough and sinks when left empty, faster under a heavier load;
// the contact callback of their collision joints sums the load of a frame.
#include "game/tu/vantor__gr__grcastle/castle.h"

namespace korv::game::tu::u_vantor_gr_grcastle {

namespace {

// A platform's 16-byte record in the object's Ground record.
namespace platform {
// The two records are 16 bytes apart, so their loads at +0xC are 0xD0 and 0xE0 of the Ground
// record, the two offsets the contact callback writes directly; moving a record here means
// changing them there too.
constexpr u32 kFirst = 0xC4, kSecond = 0xD4;
constexpr u32 joint = 0x0, height = 0x4, state = 0x8, counter = 0xA, load = 0xC;
}  // namespace platform

enum : u16 { kLoadedWaiting = 0, kEmptyWaiting = 1, kRising = 2, kSinking = 3 };

namespace weigh {
constexpr u32 kUpper = 0x10, kLower = 0x14, kStartSelector = 0x18;
constexpr u32 kRisePerLoad = 0x20, kRiseBase = 0x24, kRiseMax = 0x28;
constexpr u32 kSinkPerLoad = 0x2C, kSinkBase = 0x30, kSinkMax = 0x34;
constexpr u32 kLoadedFrames = 0x38, kEmptyFrames = 0x3C;
}  // namespace weigh

f64 start_height(Cpu& cpu) {
  return param_f32(cpu, weigh::kStartSelector) == 0.0 ? param_f32(cpu, weigh::kUpper) : param_f32(cpu, weigh::kLower);
}

// The counter starts at the loaded wait itself, cut to a whole number, so a platform loaded from
// its first frame hardly waits: with a limit of 60.0 it starts at 60, which is not above 60, and
// the second loaded frame finds 61 and starts the rise.
u16 counter_start(Cpu& cpu) { return u16(ppc::bits_of(ppc::fctiwz(param_f32(cpu, weigh::kLoadedFrames)))); }

template <u32 DirtyK, u32 JointK, u32 CollK>
void set_up_platform(Cpu& cpu, u32 object, u32 l, u32 model_joint, u32 coll_joint) {
  constexpr u32 F = at::grCastle_801CDA0C;
  // Joint and height must be in the record before the translation is set, because that step reads
  // both back from it.
  rt::write32(cpu, l + platform::joint, call_from<F, at::Ground_801C3FA4, JointK>(cpu, {object, model_joint}));
  store_f32(cpu, l + platform::height, start_height(cpu));
  rt::write16(cpu, l + platform::state, kLoadedWaiting);
  set_translation_y<F, DirtyK, DirtyK>(cpu, rt::read32(cpu, l + platform::joint), f32_at(cpu, l + platform::height));
  call_from<F, at::mpLib_80057424, CollK>(cpu, {coll_joint});
  rt::write16(cpu, l + platform::counter, counter_start(cpu));
  store_f32(cpu, l + platform::load, 0.0);
}

// One frame of a platform's machine; the load is cleared whatever the state.
template <u32 K>
void step_platform(Cpu& cpu, u32 l) {
  constexpr u32 F = at::grCastle_801CDC44;
  const f64 load = f32_at(cpu, l + platform::load);
  const bool loaded = load > 0.0;
  const auto reset_to = [&](u16 state) {
    rt::write16(cpu, l + platform::counter, 0);
    rt::write16(cpu, l + platform::state, state);
  };
  // Compares the count before the increment, so a wait begun at 0 with a limit of 60 changes state
  // on its 62nd counted frame, when 61 is found; movement starts a frame later, as the switch has
  // already been taken. The count is a signed 16-bit value, so a limit of 32767 or more is not
  // reached.
  const auto count_to = [&](u32 limit, u16 state) {
    const u32 c = s16_at(cpu, l + platform::counter);
    rt::write16(cpu, l + platform::counter, u16(c + 1));
    if (f64(i32(c)) > param_f32(cpu, limit)) rt::write16(cpu, l + platform::state, state);
  };
  switch (rt::read16(cpu, l + platform::state)) {
    case kLoadedWaiting:
      if (!loaded)
        reset_to(kEmptyWaiting);
      else
        count_to(weigh::kLoadedFrames, kRising);
      break;
    case kEmptyWaiting:
      if (loaded)
        reset_to(kLoadedWaiting);
      else
        count_to(weigh::kEmptyFrames, kSinking);
      break;
    case kRising:
      // A platform that loses its load on the way up stays at its height through the whole empty
      // wait before it sinks.
      if (!loaded) {
        reset_to(kEmptyWaiting);
        break;
      } else {
        f64 v = ppc::fmadds(load, param_f32(cpu, weigh::kRisePerLoad), param_f32(cpu, weigh::kRiseBase));
        if (v > param_f32(cpu, weigh::kRiseMax)) v = param_f32(cpu, weigh::kRiseMax);
        const f64 y = f32_at(cpu, l + platform::height);
        const f64 upper = param_f32(cpu, weigh::kUpper);
        // Snaps to the upper height when the step is larger than what is left, so the platform
        // does not overshoot: at 49.7 under an upper height of 50, a step of 0.5 exceeds the
        // remaining 0.3 and 50 is stored. There it stays in this state until the load goes.
        store_f32(cpu, l + platform::height, v > ppc::fsubs(upper, y) ? upper : ppc::fadds(y, v));
        set_translation_y<F, 2 * K, 2 * K>(cpu, rt::read32(cpu, l + platform::joint),
                                           f32_at(cpu, l + platform::height));
      }
      break;
    case kSinking:
      if (loaded) {
        reset_to(kLoadedWaiting);
        break;
      } else {
        f64 v = ppc::fmadds(load, param_f32(cpu, weigh::kSinkPerLoad), param_f32(cpu, weigh::kSinkBase));
        if (v > param_f32(cpu, weigh::kSinkMax)) v = param_f32(cpu, weigh::kSinkMax);
        const f64 y = f32_at(cpu, l + platform::height);
        const f64 lower = param_f32(cpu, weigh::kLower);
        store_f32(cpu, l + platform::height, ppc::fsubs(y, lower) < v ? lower : ppc::fsubs(y, v));
        set_translation_y<F, 2 * K + 1, 2 * K + 1>(cpu, rt::read32(cpu, l + platform::joint),
                                                   f32_at(cpu, l + platform::height));
      }
      break;
    default: break;
  }
  // The callback adds to this sum, so without the clearing old loads would pile up and the
  // platform would not be seen as empty again.
  store_f32(cpu, l + platform::load, 0.0);
}

}  // namespace

void grCastle_801CD9B4(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CD9B4;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = user_data(cpu, object);
  call_from<F, at::mpJointSetCb1, 0>(cpu, {4, record, at::grCastle_801CF750});
  call_from<F, at::mpJointSetCb1, 1>(cpu, {5, record, at::grCastle_801CF750});
}

void grCastle_801CDA0C(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CDA0C;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 record = user_data(cpu, object);
  call_from<F, at::Ground_InitMapColl>(cpu, {root_joint(cpu, object), rt::read32(cpu, record + ground::map_index)});
  set_byte_bits(cpu, record + ground::draw_flags, 0x04);
  set_up_platform<0, 0, 0>(cpu, object, record + platform::kFirst, 1, 4);
  set_up_platform<1, 1, 1>(cpu, object, record + platform::kSecond, 4, 5);
  call_from<F, at::Ground_801C10B8>(cpu, {object, at::grCastle_801CD9B4});
  call_from<F, at::Ground_UpdateMapColl>(cpu, {object});
}

void grCastle_801CDC44(Cpu& cpu) {
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 record = user_data(cpu, object);
  step_platform<0>(cpu, record + platform::kFirst);
  step_platform<1>(cpu, record + platform::kSecond);
  call_from<at::grCastle_801CDC44, at::Ground_UpdateMapColl>(cpu, {object});
}

void grCastle_801CF750(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3], joint = cpu.regs.gpr[4], contact = cpu.regs.gpr[5], amount = cpu.regs.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // Bits 3 to 6 of the contact byte must hold 1: 0x08 and 0x8F pass, 0x10 does not.
  if (((rt::read8(cpu, contact + 0x34) >> 3) & 0x0F) != 1) return;
  // Joint 4 belongs to the first platform; whatever else arrives counts for the second, which
  // holds because the callback is installed here for joints 4 and 5.
  const u32 target = record + (joint == 4 ? 0xD0u : 0xE0u);
  store_f32(cpu, target, ppc::fadds(f32_at(cpu, target), int_to_single(amount)));
}

}  // namespace korv::game::tu::u_vantor_gr_grcastle
