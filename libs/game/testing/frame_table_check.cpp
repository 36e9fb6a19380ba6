/*
 * Probes the ports of the given units whose manifest row says something about a frame, and sorts
 * out those that disagree with it. Rows and probe targets are pushed in pairs, so one index means
 * the same port in both lists and in the probe's results.
 */
#include "game/testing/frame_table_check.h"

#include <fmt/format.h>

#include "game/testing/frame_probe.h"
#include "rt/cpu_host.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"

namespace korv::game::testing {

std::string FrameDifference::text() const {
  return fmt::format("{} (0x{:08X}, {}): the port opens {}, the data gives {} (refs {})", name, addr, unit, port, data,
                     refs.empty() ? "none" : refs);
}

FrameTableCheck check_frame_table(const Manifest& manifest, std::span<const Unit> units) {
  struct Probed {
    std::string_view unit;
    u32 addr;
    const ManifestFunction* row;
  };
  std::vector<Probed> rows;
  std::vector<ProbeTarget> targets;
  for (const Unit& unit : units) {
    const std::unique_ptr<rt::Cpu> registry = rt::new_cpu();
    unit.register_tu(*registry);
    for (const u32 addr : rt::registered_addresses(*registry)) {
      const auto row = manifest.functions.find(addr);
      if (row == manifest.functions.end() || (!row->second.frame && !row->second.no_frame)) continue;
      rows.push_back({unit.name, addr, &row->second});
      // The host function is taken out here because the registry goes away with its unit, while
      // the probing starts only after the last unit.
      targets.push_back({addr, rt::lookup_fn(*registry, addr)->host});
    }
  }
  const std::vector<ProbedFrame> probed = probe_frames(targets);
  FrameTableCheck check;
  check.compared = rows.size();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ManifestFunction& f = *rows[i].row;
    const ProbedFrame& frame = probed[i];
    FrameDifference difference{std::string(rows[i].unit),
                               rows[i].addr,
                               f.name,
                               frame.size ? fmt::format("{} bytes", *frame.size) : "no frame before " + frame.before,
                               f.frame ? fmt::format("{} bytes", *f.frame) : "none",
                               f.refs};
    // With 24 bytes probed, a row of 32 or of no frame goes to differences, since an empty
    // optional equals no size. With nothing opened, only a row that gives a size is listed.
    if (frame.size && frame.size != f.frame)
      check.differences.push_back(std::move(difference));
    else if (!frame.size && f.frame)
      check.unopened.push_back(std::move(difference));
  }
  return check;
}

}  // namespace korv::game::testing
