#pragma once
// The bench of the joint-chain solver's lockstep tests: its guest code, the
// unit, and stand-ins for every callee that log their argument registers and
// return address to guest memory (so a wrong one shows as a difference),
// with results that are fixed functions of guest state. Callees whose result
// steers a branch answer from queues in guest memory that a case fills.
#include <memory>
#include <vector>

#include "sub12_bench.h"

namespace korv::game::sub16_tests::chain {

// A count, then the return address of each stand-in call in order.
inline constexpr u32 kReturns = 0x80710000;
// Answer queues: the number of answers at +0, the next one's index at +4,
// the answers (words) from +8. An empty or used-up queue leaves the
// stand-in to compute its result.
inline constexpr u32 kAngles = 0x80720000;        // f1 bits of lbVector_Angle
inline constexpr u32 kSphereHits = 0x80720400;    // r3 of lbColl_80005C44
inline constexpr u32 kFloorHits = 0x80720800;     // r3 of lb_800103D8 and mpCheckFloor
inline constexpr u32 kComputed = 0x7FBADBAD;      // an angle answer: compute this one
inline constexpr u32 kWindStrength = 0x80720C00;  // f1 of lb_800101C8 (single)
inline constexpr u32 kFloorY = 0x80720C04;        // the height of the floor point a probe finds (single)

std::unique_ptr<sub12::Bench> make_bench();

// The solver's constants, unusual values so that one built into the port
// shows.
void write_constants(sub12::Bench& bench);
void set_answers(sub12::Bench& bench, u32 queue, const std::vector<u32>& answers);
// The return addresses the stand-ins logged, in order.
std::vector<u32> logged_returns(sub12::Bench& bench);
// m = rows of (a, b, c, t) from twelve host values.
void write_matrix(rt::Cpu& cpu, u32 m, const f32 (&v)[12]);

}  // namespace korv::game::sub16_tests::chain
