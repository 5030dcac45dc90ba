#pragma once

#include <chrono>
#include <optional>

namespace torvane {

// Turns SIGINT, SIGTERM and SIGHUP into a quit request that the program takes where it chooses,
// so that ending it from a terminal still runs its close sequence (the mouse leaves driver
// mode). The handler only writes to a pipe, which stays readable from the first request on: an
// event loop watches fd(), a blocking wait includes it (waitForQuit, waitForInput).
// requestQuit() makes the same request from any thread (say, when the mouse has gone).
//
// One instance per process, made on the main thread before the worker threads; the destructor
// restores the default handlers.
class QuitSignals {
  public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Any thread; also safe inside a signal handler.
    void requestQuit();
    bool quitRequested() const;

    // Readable once a quit has been requested; -1 when the pipe could not be made (then only
    // quitRequested() tells).
    int fd() const { return m_pipe[0]; }

    // Blocks until a quit is requested or `timeout` has passed (nullopt: no limit). True when a
    // quit is requested.
    bool waitForQuit(std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    // Blocks until `inputFd` can be read (data or its end) or a quit is requested. True for
    // input; false for a quit.
    bool waitForInput(int inputFd);

  private:
    // Polls `inputFd` (none when negative) and the pipe for at most `timeoutMs` (-1: no limit).
    // True when `inputFd` is readable and no quit has been requested.
    bool poll(int inputFd, int timeoutMs);

    int m_pipe[2] = {-1, -1};
};

}  // namespace torvane
