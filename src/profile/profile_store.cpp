/*
 * Reads and writes the profile sections of an INI document, and carries out ProfileStore's file
 * operations. Every write goes through change, which runs one IniFile::update under m_fileMutex
 * and then hands the status to told. Reads take the same mutex around IniFile::read. For each file
 * path, told remembers the last failure message it reported, so a repeated failure is reported
 * only once, and a success clears that memory. Loads pass the parsed profile to takeProfile, which
 * also refreshes the applied DPI copies and the DPI element numbers.
 */
#include "profile/profile_store.h"

#include "base/file_error_report.h"
#include "base/ini_file.h"
#include "base/text.h"
#include "profile/profile_keys.h"
#include "profile/profile_state.h"

namespace torvane {

namespace {

// [Init] CurConfig is read as at most this many characters.
constexpr std::size_t kIndexUnits = 4;

constexpr std::string_view kInitSection = "Init";
constexpr std::string_view kCurrentIndexKey = "CurConfig";

// A CurConfig value that is missing reads as 0.
std::int32_t readIndex(const IniFile& file) {
    return parseLeadingInt(file.value(kInitSection, kCurrentIndexKey, kIndexUnits));
}

}  // namespace

std::string profileSectionName(std::int32_t number, bool fromFactory) {
    // For example, (3, false) gives "Config3" and (3, true) gives "CfgReset3".
    return (fromFactory ? "CfgReset" : "Config") + std::to_string(number);
}

MouseConfig readProfile(const IniFile& file, const std::string& section) {
    MouseConfig config;
    for (const ProfileKey& key : profileKeys()) {
        // Every key is set, so a key missing from the section still overwrites its field, with 0.
        setProfileField(config, key,
                        profileValueOf(key, file.value(section, key.name, key.maxUnits)));
    }
    return config;
}

void writeProfile(IniFile& file, const std::string& section, const MouseConfig& config) {
    for (const ProfileKey& key : profileKeys()) {
        file.set(section, key.name, profileValueText(config, key));
    }
}

void ProfileStore::takeProfile(const MouseConfig& config) {
    m_state.config = config;
    for (std::size_t k = 0; k < kDpiStageCount; ++k) {
        // appliedDpiSetting is made to match the newly taken values. The element numbers are
        // recomputed afterwards because they depend on those values.
        m_state.appliedDpiSetting[k] = m_state.config.dpiSetting[k].load();
    }
    updateDpiSettingElements(m_state);
}

FileStatus ProfileStore::change(const std::filesystem::path& file,
                                const std::function<void(IniFile&)>& edit) {
    FileStatus status;
    {
        // The lock is released before told, which must run without m_fileMutex.
        std::lock_guard lock(m_fileMutex);
        status = IniFile::update(file, edit, m_files);
    }
    return told(status, file);
}

FileStatus ProfileStore::told(const FileStatus& status, const std::filesystem::path& file) {
    std::lock_guard lock(m_toldMutex);
    const std::string key = file.string();
    if (status) {
        // Forgetting the failure means the next failure of this file is reported again.
        m_told.erase(key);
        return status;
    }
    std::string& last = m_told[key];
    // The same message as last time stays silent; a different message is reported even without a
    // success in between.
    if (last == status.message()) return status;
    last = status.message();
    if (m_report != nullptr) m_report->fileFailed(status);
    return status;
}

FileStatus ProfileStore::loadProfile(const std::filesystem::path& file, std::int32_t number,
                                     bool fromFactory) {
    FileStatus status;
    {
        std::lock_guard lock(m_fileMutex);
        const IniRead read = IniFile::read(file, m_files);
        status = read.status;
        // Only a successful read replaces the current profile; after a failed read the profile
        // stays as it was.
        if (status) takeProfile(readProfile(read.file, profileSectionName(number, fromFactory)));
    }
    return told(status, file);
}

FileStatus ProfileStore::saveProfile(const std::filesystem::path& file, std::int32_t number) {
    return change(file, [&](IniFile& document) {
        writeProfile(document, profileSectionName(number, false), m_state.config);
    });
}

FileStatus ProfileStore::writeDpiLevel(const std::filesystem::path& file, std::int32_t number) {
    return change(file, [&](IniFile& document) {
        // Only this key is set, so the other keys of the section keep whatever the file holds when
        // the update runs.
        document.set(profileSectionName(number, false), "DPI_LEVEL",
                     std::to_string(m_state.config.currentDpiLevel.load()));
    });
}

FileStatus ProfileStore::writeLedStatus(const std::filesystem::path& file, std::int32_t number) {
    return change(file, [&](IniFile& document) {
        document.set(profileSectionName(number, false), "LED_STATUS",
                     std::to_string(m_state.appliedLedMode.load()));
    });
}

FileStatus ProfileStore::writeCurrentConfigIndex(const std::filesystem::path& file,
                                                 std::int32_t number) {
    return change(file, [&](IniFile& document) {
        document.set(kInitSection, kCurrentIndexKey, std::to_string(number));
    });
}

FileStatus ProfileStore::saveAppliedProfile(const std::filesystem::path& file,
                                            std::int32_t currentNumber, std::int32_t copyNumber) {
    return change(file, [&](IniFile& document) {
        // Both values go into the same edit, which is one save.
        document.set(kInitSection, kCurrentIndexKey, std::to_string(currentNumber));
        writeProfile(document, profileSectionName(copyNumber, false), m_state.config);
    });
}

ProfileStore::IndexRead ProfileStore::readConfigIndex(const std::filesystem::path& file) {
    IndexRead result;
    {
        std::lock_guard lock(m_fileMutex);
        const IniRead read = IniFile::read(file, m_files);
        result.status = read.status;
        // When the read fails, the profile number in use is returned, which is what
        // readCurrentConfigIndex hands back.
        result.index = read.status ? readIndex(read.file) : m_state.currentConfigIndex.load();
    }
    // The returned status is ignored here because result.status already holds it.
    told(result.status, file);
    return result;
}

std::int32_t ProfileStore::readCurrentConfigIndex(const std::filesystem::path& file) {
    return readConfigIndex(file).index;
}

FileStatus ProfileStore::editStoredProfile(const std::filesystem::path& file, std::int32_t number,
                                           const std::function<void(MouseConfig&)>& edit) {
    return change(file, [&](IniFile& document) {
        const std::string section = profileSectionName(number, false);
        // A missing section reads as all zeros and is then written back in full.
        MouseConfig config = readProfile(document, section);
        edit(config);
        writeProfile(document, section, config);
    });
}

void ProfileStore::resetAllProfiles(const std::filesystem::path& file,
                                    const std::filesystem::path& factoryFile,
                                    FactoryResetSteps& steps) {
    // factory starts as a copy of the current profile and is reset. It becomes current before the
    // file is touched, so the current profile is reset even if the save fails.
    MouseConfig factory = m_state.config;
    resetToFactory(factory);
    takeProfile(factory);
    // The shipped file is only read; a missing or unreadable one is no reason to keep the
    // user's profiles: the copies of the factory sections in the user's own file serve then.
    std::optional<IniFile> shipped;
    // In the portable layout nothing is read here; the document inside change serves as the
    // source. A shipped file that does not exist leaves shipped empty.
    if (factoryFile != file) {
        std::lock_guard lock(m_fileMutex);
        IniRead read = IniFile::read(factoryFile, m_files);
        if (read.status && read.exists) shipped = std::move(read.file);
    }
    std::optional<MouseConfig> current;
    const FileStatus status = change(file, [&](IniFile& document) {
        // Without a shipped file, the CfgReset sections are taken from the document read in this
        // same update.
        const IniFile& source = shipped ? *shipped : document;
        writeProfile(document, profileSectionName(1, false), factory);
        for (std::int32_t n = 5; n >= 2; --n) {
            writeProfile(document, profileSectionName(n, false),
                         readProfile(source, profileSectionName(n, true)));
        }
        // This is read back after the writes. For example, with profile 3 in use, the CfgReset3
        // values just written become current.
        current = readProfile(document, profileSectionName(m_state.currentConfigIndex, false));
    });
    // If the save failed, the factory profile taken above stays current.
    if (status && current) takeProfile(*current);
    // The default macros are restored and the configuration applied whether or not the save
    // succeeded.
    steps.restoreDefaultMacros();
    steps.applyConfiguration();
}

}  // namespace torvane
