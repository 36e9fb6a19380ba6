/*
 * Tells by name whether a guest function's calls are left out of the comparison. The names sit in
 * a constant table with a reason beside each, and the lookup is a binary search over it. The
 * search depends on the table's order, which is checked at compile time.
 */
#include "game/testing/unsettled_calls.h"

#include <algorithm>
#include <iterator>

namespace korv::game::testing {

namespace {

struct Unsettled {
  std::string_view name;
  const char* why;
};

constexpr const char* kBodyBehindBranch = "its test's guest code is a C body behind a branch at the function's address, so its calls stand at none of the function's sites";

// Sorted by name. Take an entry out once its tests pass the comparison.
constexpr Unsettled kUnsettled[] = {
    {"TUL_SynthSFXUpdateMix", kBodyBehindBranch},
    {"TUL_SynthSFXVolumeEnvelope", kBodyBehindBranch},
    {"lbVector_Angle", kBodyBehindBranch},
    {"lbVector_AngleXY", kBodyBehindBranch},
    {"lbVector_EulerAnglesFromONB", kBodyBehindBranch},
    {"lbVector_EulerAnglesFromPartialONB", kBodyBehindBranch},
    {"powf", kBodyBehindBranch},
};

// Order is by character code, so capitals come before lowercase: "TUL_" stands ahead of "lb".
static_assert(std::is_sorted(std::begin(kUnsettled), std::end(kUnsettled),
                             [](const Unsettled& a, const Unsettled& b) { return a.name < b.name; }));

}  // namespace

// Matches the whole name exactly. The probe's null reason is never read, as the comparison looks
// at names alone.
bool calls_unsettled(std::string_view function) {
  return std::binary_search(std::begin(kUnsettled), std::end(kUnsettled), Unsettled{function, nullptr},
                            [](const Unsettled& a, const Unsettled& b) { return a.name < b.name; });
}

}  // namespace korv::game::testing
