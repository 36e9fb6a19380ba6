#pragma once
// Stand-ins for the engine calls of the joint helper unit's lockstep tests:
// joint flags kept in the joint's flags word, and matrix, vector and
// quaternion results that are fixed functions of their arguments (computed
// on the host, the same for both runs of a check).
#include "sub12_bench.h"

namespace korv::game::sub16_tests {

void add_joint_stand_ins(sub12::Bench& bench);

// The vector at r3 normalised in place (host singles), its length in f1.
void normalize_in_place(rt::Cpu& cpu);

}  // namespace korv::game::sub16_tests
