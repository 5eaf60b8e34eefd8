/*
 * Assembles the JSON a run reports at its end and asks the operating system for the process's
 * memory peak.
 */
#include "engine/app/RunReport.h"

#include <sys/resource.h>

#include <cmath>

namespace engine {

Json RunReport::ToJson() const {
  Json report = members_;
  // Set last, so it replaces a member of the same name.
  report["stateHash"] = hash_.Hex();
  return report;
}

double PeakResidentMegabytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
  // Linux counts ru_maxrss in kilobytes (KiB).
  return std::round(static_cast<double>(usage.ru_maxrss) / 1024.0 * 10.0) / 10.0;
}

}  // namespace engine
