/*
 * Turns the command line into a running application, or into an error with usage on stderr and
 * exit code 2.
 */
#include <cstdio>
#include <span>
#include <string>
#include <variant>

#include "engine/app/Application.h"

int main(int argc, char** argv) {
  // Drops the program name; an argc of 0 gives a count of 0, not -1 wrapped to a huge size.
  const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
  auto parsed = engine::ParseCommandLine(arguments);
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "ironcourse: %s\n\n%s", problem->c_str(), engine::Usage().c_str());
    return 2;
  }
  return engine::Application(std::get<engine::CommandLine>(std::move(parsed))).Run();
}
