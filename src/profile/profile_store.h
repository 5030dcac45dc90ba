#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "base/file_status.h"
#include "base/file_system.h"
#include "profile/mouse_config.h"

namespace torvane {

class FileErrorReport;
class IniFile;
struct ProfileState;

// The factory reset's steps that belong to the macros and the device link.
class FactoryResetSteps {
  public:
    virtual ~FactoryResetSteps() = default;
    // Loads skins/defMacro.dat into the table, refreshes the advanced page when it is shown, and
    // saves the table to Macro.dat.
    virtual void restoreDefaultMacros() = 0;
    // Sends the current profile to the mouse and saves it.
    virtual void applyConfiguration() = 0;
};

// The section names of profile `number`: "Config<n>" or "CfgReset<n>".
std::string profileSectionName(std::int32_t number, bool fromFactory);

// One profile read from / written into a document, with the value rules of the profile file
// (profileKeys(), profileValueOf): values are read as at most 4 characters (9 for DPI_SETn and
// DPI_SET_ENn) with the C decimal conversion; DPI values, LED and pointer speed keep the low 8
// bits; any nonzero enable flag reads as 1. Missing keys read as 0.
MouseConfig readProfile(const IniFile& file, const std::string& section);
void writeProfile(IniFile& file, const std::string& section, const MouseConfig& config);

// The profiles in config.ini (and exported profile files).
//
// Every change of a file is one read-modify-write under the file's lock (IniFile::update), so
// the UI thread, the engine thread (DPI, LED, next profile) and other processes (torvane-ctl)
// never lose each other's updates. A file that exists but cannot be read is never written over:
// the operation changes nothing, returns why, and tells the error report once (again only after
// the file has worked in between). A load that fails keeps the current profile as it is.
class ProfileStore {
  public:
    explicit ProfileStore(ProfileState& state, FileSystem& files = systemFileSystem())
        : m_state(state), m_files(files) {}

    // Where failed reads and saves are told; none by default. Set before other threads use the
    // store.
    void setErrorReport(FileErrorReport* report) { m_report = report; }

    // Reads profile `number` (its factory section when fromFactory) into the current profile,
    // also into appliedDpiSetting, and recomputes the DPI elements. Nothing is sent.
    FileStatus loadProfile(const std::filesystem::path& file, std::int32_t number,
                           bool fromFactory);
    // Writes the current profile into section Config<number>, all 20 keys in order, one save.
    FileStatus saveProfile(const std::filesystem::path& file, std::int32_t number);
    // Writes only DPI_LEVEL = currentDpiLevel.
    FileStatus writeDpiLevel(const std::filesystem::path& file, std::int32_t number);
    // Writes only LED_STATUS = appliedLedMode.
    FileStatus writeLedStatus(const std::filesystem::path& file, std::int32_t number);
    // Writes [Init] CurConfig = number.
    FileStatus writeCurrentConfigIndex(const std::filesystem::path& file, std::int32_t number);
    // Writes [Init] CurConfig = currentNumber and the current profile into Config<copyNumber>,
    // in one save: what an apply records before it sends.
    FileStatus saveAppliedProfile(const std::filesystem::path& file, std::int32_t currentNumber,
                                  std::int32_t copyNumber);
    // [Init] CurConfig as read at start-up: at most 4 characters, 0 when missing; the profile
    // number in use when the file cannot be read.
    std::int32_t readCurrentConfigIndex(const std::filesystem::path& file);
    struct IndexRead {
        std::int32_t index = 0;
        FileStatus status;
    };
    IndexRead readConfigIndex(const std::filesystem::path& file);

    // Changes profile `number` of `file` as stored, without touching the current profile: the
    // section is read, `edit` changes it and it is written back, all under the file's lock.
    FileStatus editStoredProfile(const std::filesystem::path& file, std::int32_t number,
                                 const std::function<void(MouseConfig&)>& edit);

    // Resets profile 1 of `file` to the factory profile and 2..5 to the factory sections of
    // `factoryFile` (one save of `file`), reloads the current profile, then restores the default
    // macros and applies. `factoryFile` is `file` itself in the portable layout and the shipped
    // config.ini otherwise; when that cannot be read, the factory sections of `file` serve.
    void resetAllProfiles(const std::filesystem::path& file,
                          const std::filesystem::path& factoryFile, FactoryResetSteps& steps);

  private:
    // Takes a profile read from the file as the current one.
    void takeProfile(const MouseConfig& config);
    // One read-modify-write of `file` (IniFile::update), told when it fails.
    FileStatus change(const std::filesystem::path& file, const std::function<void(IniFile&)>& edit);
    // Tells the error report about a failure, once; returns `status`. Call without m_fileMutex.
    FileStatus told(const FileStatus& status, const std::filesystem::path& file);

    ProfileState& m_state;
    FileSystem& m_files;
    FileErrorReport* m_report = nullptr;
    std::mutex m_fileMutex;  // serialises this process's reads and writes of the profile files
    std::mutex m_toldMutex;  // guards m_told
    std::map<std::string, std::string> m_told;  // file -> the failure last told for it
};

}  // namespace torvane
