#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "app/scenario_runner.h"

namespace torvane {

class QuitSignals;

// The file descriptor of the standard input, on every platform.
inline constexpr int kStandardInput = 0;

// The lines of a file descriptor (the command line's standard input) as a scenario's input,
// read as they come. A quit request ends them as the end of the input does, and cuts a pause
// short. Reads on the caller's thread.
class FdLines final : public ScenarioInput {
  public:
    FdLines(int fd, QuitSignals& quit) : m_fd(fd), m_quit(quit) {}

    // The next line without its end of line (a last line without one counts too), or nullopt at
    // the end of the input or once a quit has been requested.
    std::optional<std::string> nextLine() override;
    bool pause(std::chrono::milliseconds duration) override;

  private:
    int m_fd;
    QuitSignals& m_quit;
    std::string m_buffer;
    bool m_ended = false;
};

}  // namespace torvane
