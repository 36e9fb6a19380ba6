// Bodies still to be written: the API builds against these.
#include "base/fatal.h"
#include "run/bench.h"

namespace korv::run {
std::shared_ptr<Bench> setup_bench(rt::Cpu&, sdk::Sdk&) { return nullptr; }
void apply_bench_codes(Bench&, rt::Cpu&) { vozaz("the bench is not written yet"); }
void write_replay_file(Bench&) { vozaz("the bench is not written yet"); }
}  // namespace korv::run
