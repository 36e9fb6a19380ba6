// The thirty race cars' traffic: their start state, and once a frame the
// race order, which cars block, follow closely, lead or trail, and from
// that every car's speed and lane.
#include "game/shared/byte_bit_fields.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gr__grellacross/addresses.h"
#include "game/tu/vantor__gr__grellacross/fields.h"
#include "game/tu/vantor__gr__grellacross/ports.h"

namespace korv::game::tu::u_vantor_gr_grellacross {

namespace {

namespace tc = track_car;
namespace sp = stage_param;

f64 single(u32 bits) { return ppc::single_to_double(bits); }

constexpr f64 kGapLimit = 0.002;  // a double: the nearest single above it does not block
constexpr f64 kNearSquared = 900.0;
constexpr u32 kCoastLowBits = 0x3F53B646, kCoastHighBits = 0x3F69FBE7;       // 0.827, 0.914
constexpr u32 kCoastMinimumBits = 0x3A83126F;                                // 0.001
constexpr u32 kCoastDecayBits = 0x3F733333;                                  // 0.95
constexpr u32 kStopBits = 0x3727C5AC;                                        // 0.00001
constexpr u32 kCentreHighBits = 0x3F333333, kCentreLowBits = 0x3E99999A;     // 0.7, 0.3
constexpr f64 kDodgeCeiling = 0.9, kDodgeFloor = 0.1;                        // tested as doubles
constexpr u32 kDodgeCeilingBits = 0x3F666666, kDodgeFloorBits = 0x3DCCCCCD;  // stored as singles
constexpr u32 kFirstFive = 5;

u32 car(u32 index) { return at::grEc_8049F4B8 + tc::kSize * index; }
u32 order_entry(u32 position) { return at::grEc_8049F440 + 4 * position; }
// Goes from a place in the race to a car record. The order holds car indices, so a position and a
// car index must not be mixed up.
u32 car_at(Cpu& cpu, u32 position) { return car(rt::read32(cpu, order_entry(position))); }

bool is_wrecked(Cpu& cpu, u32 r) { return (rt::read8(cpu, r + tc::state) & tc::kWrecked) != 0; }
// Adds to what is already set, so a car gathers marks from several neighbours within one frame.
void add_flags(Cpu& cpu, u32 r, u16 bits) {
  rt::write16(cpu, r + tc::traffic, u16(rt::read16(cpu, r + tc::traffic) | bits));
}

f64 param(Cpu& cpu, u32 field) { return f32_at(cpu, rt::read32(cpu, at::yakumono_param) + field); }

// Insertion by progress, greatest first; an entry that reaches the front is
// also compared with the word before the order, as the guest's loop does.
void sort_race_order(Cpu& cpu) {
  // The order is kept from frame to frame, so few swaps are needed once it is sorted. The strict
  // comparison leaves cars of equal progress in their places.
  for (i32 i = 1; i < i32(tc::kCars); ++i) {
    for (i32 j = i; j >= 0; --j) {
      const u32 here = at::grEc_8049F440 + u32(4 * j), before = at::grEc_8049F43C + u32(4 * j);
      const u32 a = rt::read32(cpu, here), b = rt::read32(cpu, before);
      if (!(f32_at(cpu, car(a) + tc::progress) > f32_at(cpu, car(b) + tc::progress))) break;
      rt::write32(cpu, here, b);
      rt::write32(cpu, before, a);
    }
  }
}

f64 difference(Cpu& cpu, u32 a, u32 b, u32 field) { return ppc::fsubs(f32_at(cpu, a + field), f32_at(cpu, b + field)); }

// Car a and the cars behind it in the order while they keep within the gap
// limit: each is blocked, and near ones steer apart.
void mark_followers(Cpu& cpu, u32 i) {
  const u32 a = car_at(cpu, i);
  if (is_wrecked(cpu, a)) return;
  for (u32 k = 1; k < tc::kCars; ++k) {
    // Wraps from the last place to the first: with thirty cars, i = 28 and k = 3 give position 1.
    const u32 position = i + k < tc::kCars ? i + k : i + k - tc::kCars;
    const u32 b = car_at(cpu, position);
    // A wreck is passed over without ending the scan, so the car behind it can still be blocked by
    // a.
    if (is_wrecked(cpu, b)) continue;
    const f64 ta = f32_at(cpu, a + tc::parameter), tb = f32_at(cpu, b + tc::parameter);
    // The parameter runs from 0 to 1 round the course, so a car behind may have the greater value:
    // ta = 0.001 and tb = 0.9995 give 1 - 0.9985 = 0.0015, within the limit. Equal parameters give
    // a gap of 1, which ends the scan.
    const f64 gap = ta > tb ? ppc::fsubs(ta, tb) : ppc::fadds(1.0, ppc::fsubs(ta, tb));
    if (gap > kGapLimit) return;
    add_flags(cpu, b, tc::kBlocked);
    const auto square = [&](u32 field) {
      const f64 d = difference(cpu, a, b, tc::position + field);
      return ppc::fmuls(d, difference(cpu, a, b, tc::position + field));
    };
    const f64 z2 = square(8), x2 = square(0), y2 = square(4);
    const f64 d2 = ppc::fadds(z2, ppc::fadds(x2, y2));
    // The limit is a squared distance, so near means less than 30 units apart. A car farther off
    // stays blocked but gets no steering mark from this pair.
    if (!(d2 < kNearSquared)) continue;
    add_flags(cpu, a, tc::kNear);
    add_flags(cpu, b, tc::kNear);
    // The car with the higher lane goes up and the other down; on a tie a goes down. A car between
    // two others can collect both marks, and the speed and lane step then lets up win.
    if (f32_at(cpu, a + tc::lane) > f32_at(cpu, b + tc::lane)) {
      add_flags(cpu, a, tc::kSteerUp);
      add_flags(cpu, b, tc::kSteerDown);
    } else {
      add_flags(cpu, a, tc::kSteerDown);
      add_flags(cpu, b, tc::kSteerUp);
    }
  }
}

void set_lane(Cpu& cpu, u32 r, f64 lane) { store_f32(cpu, r + tc::lane, lane); }
f64 lane_of(Cpu& cpu, u32 r) { return f32_at(cpu, r + tc::lane); }

}  // namespace

// Each start entry is a pair of floats, the place on the course and the lane. One correction
// brings the place into range: 1.25 becomes 0.25 and -0.1 becomes 0.9.
void grEllacross_801F0F4C(Cpu& cpu) {
  for (u32 i = 0; i < tc::kCars; ++i) {
    const u32 start = at::grEc_803E3B7C + 8 * i, r = car(i);
    f64 s = f32_at(cpu, start);
    if (s > 1.0)
      s = ppc::fsubs(s, 1.0);
    else if (s < 0.0)
      s = ppc::fadds(s, 1.0);
    store_f32(cpu, r + tc::progress, s);
    store_f32(cpu, r + tc::parameter, s);
    store_f32(cpu, r + tc::lane, f32_at(cpu, start + 4));
    store_f32(cpu, r + tc::speed, 0.0);
    store_f32(cpu, r + tc::damage, 0.0);
    rt::write16(cpu, r + tc::traffic, 0);
    write_byte_bits(cpu, r + tc::state, tc::kWrecked, 0);
    write_byte_bits(cpu, r + tc::state, tc::kInQuakeBox, 0);
    rt::write32(cpu, r + tc::hazard_item, 0);
    rt::write32(cpu, r + tc::effect, 0);
    // Every car index must appear once in the order, since sorting only swaps entries.
    rt::write32(cpu, order_entry(i), i);
  }
}

// Takes a car index, not a race position, and turns the marks set this frame into a new speed and
// lane. Position on the course is not advanced here.
void grEllacross_801F106C(Cpu& cpu) {
  constexpr u32 self = at::grEllacross_801F106C;
  const u32 r = car(cpu.regs.gpr[3]);
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u16 flags = rt::read16(cpu, r + tc::traffic);
  const u32 speed = r + tc::speed;
  if (is_wrecked(cpu, r)) {
    const f64 t = f32_at(cpu, r + tc::parameter);
    // Inside this stretch a wreck keeps at least the minimum speed, so it does not come to rest
    // there. Elsewhere it loses 5% a call and stops below 0.00001: from 0.001 that takes 90 calls.
    if (t > single(kCoastLowBits) && t < single(kCoastHighBits)) {
      if (f32_at(cpu, speed) < single(kCoastMinimumBits)) store_f32(cpu, speed, single(kCoastMinimumBits));
    } else {
      store_f32(cpu, speed, ppc::fmuls(f32_at(cpu, speed), single(kCoastDecayBits)));
      if (f32_at(cpu, speed) < single(kStopBits)) store_f32(cpu, speed, 0.0);
    }
    return;
  }
  if ((flags & tc::kBlocked) == 0) {
    store_f32(cpu, speed, ppc::fadds(f32_at(cpu, speed), param(cpu, sp::acceleration)));
    const f64 lane = lane_of(cpu, r);
    // The margin of one step keeps a car from hopping over the edge of the middle band. With a
    // step of 0.01, lane 0.75 comes down call by call and rests near 0.71.
    if (lane > ppc::fadds(single(kCentreHighBits), param(cpu, sp::recentring)))
      set_lane(cpu, r, ppc::fsubs(lane_of(cpu, r), param(cpu, sp::recentring)));
    else if (lane_of(cpu, r) < ppc::fsubs(single(kCentreLowBits), param(cpu, sp::recentring)))
      set_lane(cpu, r, ppc::fadds(lane_of(cpu, r), param(cpu, sp::recentring)));
  } else if (flags & tc::kNear) {
    store_f32(cpu, speed, ppc::fsubs(f32_at(cpu, speed), param(cpu, sp::braking)));
  } else {
    // Of the four equally likely draws, 1 and 2 change lane, 0 brakes and 3 leaves the car as it
    // is.
    const u32 reaction = call_args<self, at::TUL_Randi>(cpu, 4);
    if (reaction == 1 || reaction == 2) {
      if (flags & tc::kSteerUp) {
        set_lane(cpu, r, ppc::fadds(lane_of(cpu, r), param(cpu, sp::steering)));
        if (lane_of(cpu, r) > kDodgeCeiling) set_lane(cpu, r, single(kDodgeCeilingBits));
      } else {
        set_lane(cpu, r, ppc::fsubs(lane_of(cpu, r), param(cpu, sp::steering)));
        if (lane_of(cpu, r) < kDodgeFloor) set_lane(cpu, r, single(kDodgeFloorBits));
      }
    } else if (reaction == 0) {
      store_f32(cpu, speed, ppc::fsubs(f32_at(cpu, speed), param(cpu, sp::braking)));
    }
  }
  // Near cars may use the full lane range from 0 to 1, wider than the 0.1 to 0.9 allowed to a
  // dodge.
  if (flags & tc::kNear) {
    if (flags & tc::kSteerUp) {
      set_lane(cpu, r, ppc::fadds(lane_of(cpu, r), param(cpu, sp::steering)));
      if (lane_of(cpu, r) > 1.0) set_lane(cpu, r, 1.0);
    } else {
      set_lane(cpu, r, ppc::fsubs(lane_of(cpu, r), param(cpu, sp::steering)));
      if (lane_of(cpu, r) < 0.0) set_lane(cpu, r, 0.0);
    }
  }
  const u32 top_field = (flags & tc::kLeader)    ? sp::leader_top_speed
                        : (flags & tc::kTrailer) ? sp::trailer_top_speed
                                                 : sp::top_speed;
  const f64 top = param(cpu, top_field);
  // Comes last so that it bounds both acceleration and braking; braking below zero ends at a
  // standstill.
  if (f32_at(cpu, speed) > top)
    store_f32(cpu, speed, top);
  else if (f32_at(cpu, speed) < 0.0)
    store_f32(cpu, speed, 0.0);
}

// The order of steps matters. Sorting comes first because the scan walks the race order, and the
// marks are cleared before it because marking only adds. All pairs are marked before any car
// moves, as the scan compares lanes that the car step changes.
void grEllacross_801F1328(Cpu& cpu) {
  constexpr u32 self = at::grEllacross_801F1328;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  sort_race_order(cpu);
  for (u32 j = 0; j < tc::kCars; ++j) rt::write16(cpu, car_at(cpu, j) + tc::traffic, 0);
  for (u32 i = 0; i < tc::kCars; ++i) mark_followers(cpu, i);
  for (u32 j = 0; j < kFirstFive; ++j) add_flags(cpu, car_at(cpu, j), tc::kLeader);
  for (u32 j = tc::kCars - kFirstFive; j < tc::kCars; ++j) add_flags(cpu, car_at(cpu, j), tc::kTrailer);
  for (u32 c = 0; c < tc::kCars; ++c) call_args<self, at::grEllacross_801F106C>(cpu, c);
}

}  // namespace korv::game::tu::u_vantor_gr_grellacross
