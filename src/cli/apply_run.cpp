/*
 * Runs one apply outside the window and records what it did. runApply builds a short-lived
 * AppState and ProfileStore around the given file, takes the profile index from the file unless
 * one is given, loads that profile, and finds the mouse through a RecordingBackend. ProfileApplier
 * then sends the configuration. The recorder copies each feature report before passing it on,
 * FirstFileError keeps the first file failure raised during the apply, and ReportedPointerSpeed
 * captures the speed instead of changing the session. parseApplyOptions and checkProfileFile check
 * the command's words and file beforehand.
 */
#include "cli/apply_run.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>

#include "app/app_state.h"
#include "app/null_ports.h"
#include "app/pointer_speed.h"
#include "app/profile_applier.h"
#include "base/app_window.h"
#include "base/atomic_file.h"
#include "base/file_error_report.h"
#include "cli/command_line.h"
#include "device/config_sender.h"
#include "device/hid_backend.h"
#include "device/mouse_discovery.h"
#include "device/report_hex.h"
#include "profile/profile_store.h"
#include "ui/animation/confirm_blink.h"

namespace torvane::cli {

namespace {

// Passes everything on to the real backend and keeps each feature report sent.
class RecordingBackend : public HidBackend {
  public:
    explicit RecordingBackend(HidBackend& inner) : m_inner(inner) {}

    // Enumeration passes straight through; only opened devices are wrapped, so their sends are
    // seen.
    std::vector<HidInterface> enumerate() override { return m_inner.enumerate(); }
    std::unique_ptr<HidDevice> open(const std::string& path, HidAccess access) override {
        return wrap(m_inner.open(path, access));
    }
    std::unique_ptr<HidDevice> openInterface(const HidInterface& entry, HidAccess access) override {
        return wrap(m_inner.openInterface(entry, access));
    }

    // Returns a copy taken under the lock, so the caller gets a snapshot even while opened devices
    // may still append.
    std::vector<std::vector<std::uint8_t>> reports() const {
        std::lock_guard lock(m_mutex);
        return m_reports;
    }

  private:
    class Device : public HidDevice {
      public:
        Device(RecordingBackend& owner, std::unique_ptr<HidDevice> inner)
            : m_owner(owner), m_inner(std::move(inner)) {}
        // The report is recorded before the send and whatever its result, so reports the device
        // refuses still appear in the output.
        bool sendFeatureReport(std::span<const std::uint8_t> report) override {
            {
                std::lock_guard lock(m_owner.m_mutex);
                m_owner.m_reports.emplace_back(report.begin(), report.end());
            }
            return m_inner->sendFeatureReport(report);
        }
        HidReadResult readInputReport(std::span<std::uint8_t> buffer) override {
            return m_inner->readInputReport(buffer);
        }
        void cancelRead() override { m_inner->cancelRead(); }

      private:
        RecordingBackend& m_owner;
        std::unique_ptr<HidDevice> m_inner;
    };

    // A failed open stays null, so callers see the same failure they would get from the real
    // backend.
    std::unique_ptr<HidDevice> wrap(std::unique_ptr<HidDevice> device) {
        if (!device) return nullptr;
        return std::make_unique<Device>(*this, std::move(device));
    }

    HidBackend& m_inner;
    mutable std::mutex m_mutex;  // guards m_reports
    std::vector<std::vector<std::uint8_t>> m_reports;
};

// Keeps the first failed read or save of the profile file.
class FirstFileError : public FileErrorReport {
  public:
    void fileFailed(const FileStatus& status) override {
        std::lock_guard lock(m_mutex);
        // Only the first failure sticks: a later one is stored only while m_first is still ok.
        if (m_first.ok()) m_first = status;
    }
    FileStatus first() {
        std::lock_guard lock(m_mutex);
        return m_first;
    }

  private:
    std::mutex m_mutex;  // guards m_first
    FileStatus m_first;
};

// The command line has no session pointer speed of its own: it reports the value instead.
class ReportedPointerSpeed : public PointerSpeed {
  public:
    // get reports a fixed 10, and set only stores the value the apply asks for, leaving the
    // session's speed untouched.
    std::optional<int> get() override { return 10; }
    void set(int speed) override { value = speed; }
    std::optional<int> value;
};

}  // namespace

ApplyRun runApply(HidBackend& backend, const std::filesystem::path& configFile,
                  std::optional<std::int32_t> profile) {
    AppState state;
    setProgramDirectory(state, configFile.parent_path());
    state.configFilePath = configFile;
    ProfileStore store(state);
    FirstFileError fileErrors;
    store.setErrorReport(&fileErrors);
    ApplyRun run;
    if (profile) {
        // An explicit profile skips reading the index, so fileStatus keeps its default until
        // loadProfile sets it below.
        state.currentConfigIndex = *profile;
    } else {
        const ProfileStore::IndexRead index = store.readConfigIndex(configFile);
        run.fileStatus = index.status;
        state.currentConfigIndex = index.index;
    }
    // The profile loads only when the index read succeeded or was skipped; on any failure the run
    // returns before a device is opened, so nothing is sent.
    if (run.fileStatus)
        run.fileStatus = store.loadProfile(configFile, state.currentConfigIndex, false);
    if (!run.fileStatus) return run;

    // Discovery opens the mouse's devices through the recorder, so every feature report later sent
    // on them is recorded.
    RecordingBackend recorder(backend);
    run.mousePresent = discoverMouse(state.deviceLink, recorder);
    if (!run.mousePresent) return run;

    ReportedPointerSpeed pointerSpeed;
    NoWindow window;
    NoBlink blink;
    ConfigSender sender(state.deviceLink);
    ProfileApplier applier(state, store, sender, pointerSpeed, window, blink);
    applier.applyConfiguration();

    // Taken after applyConfiguration, so a save failure raised during the apply replaces the ok
    // status of the earlier load.
    run.fileStatus = fileErrors.first();
    run.reports = recorder.reports();
    run.pointerSpeed = pointerSpeed.value;
    // With no acknowledgement counted, the apply is left waiting for a press of the pending
    // confirm button, and that slot is reported.
    if (state.ackReceived == 0) run.confirmSlot = state.pendingConfirmButton;
    return run;
}

void printApplyRun(const ApplyRun& run) {
    for (const auto& report : run.reports) std::cout << reportHeaderHex(report) << '\n';
    if (run.pointerSpeed) std::cout << "pointer-speed: " << *run.pointerSpeed << '\n';
    if (run.confirmSlot) std::cout << "confirm: slot " << *run.confirmSlot << '\n';
}

// integer() turns a non-numeric --profile into the line's error, so a single ok() check covers
// both parsing and numbers. The range and file checks follow, and each sets exitCode before
// returning nullopt.
std::optional<ApplyOptions> parseApplyOptions(const std::vector<std::string>& args, int& exitCode) {
    CommandLine line(args, {"--config", "--profile"}, {});
    const auto number = line.integer("--profile");
    if (!line.ok()) {
        printError(line.error());
        exitCode = kExitUsage;
        return std::nullopt;
    }
    // Example: --profile 6 parses as 6 and fails here with exit code 2, while --profile x already
    // failed inside integer().
    if (number && (*number < 1 || *number > 5)) {
        printError("option --profile needs a profile number 1..5, not " + std::to_string(*number));
        exitCode = kExitUsage;
        return std::nullopt;
    }
    ApplyOptions options;
    if (const auto file = line.value("--config")) options.configFile = *file;
    if (number) options.profile = static_cast<std::int32_t>(*number);
    // Only an explicit config file is checked here; the layout's default is left to the caller,
    // which may first have to prepare the files.
    if (options.configFile && !checkProfileFile(*options.configFile)) {
        exitCode = kExitMissingFile;
        return std::nullopt;
    }
    return options;
}

bool checkProfileFile(const std::filesystem::path& file) {
    // A read error and an absent file are told apart: an absent file comes back with an ok status
    // and exists false, so an ENOENT status is built to word the message.
    const FileContent content = readWholeFile(file);
    if (!content.status) {
        printError(content.status.message());
        return false;
    }
    if (!content.exists) {
        printError(FileStatus::fromErrorNumber(FileAction::Read, file, ENOENT).message());
        return false;
    }
    return true;
}

}  // namespace torvane::cli
