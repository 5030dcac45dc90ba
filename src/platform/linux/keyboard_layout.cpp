/*
 * Finds the session's XKB layout names and where that layout moves the character keys of the key
 * table. Names come from the XKB_DEFAULT_* variables or the first settings file naming a layout;
 * keyPositionsOf compiles a keymap from them, maps each keysym to the lowest key typing it at the
 * first level, and records a key's new position only where its own key no longer types it.
 */
#include "platform/linux/keyboard_layout.h"

#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "base/key_table.h"

namespace torvane {

namespace {

// X keycodes are the Linux key codes + 8.
constexpr xkb_keycode_t kEvdevOffset = 8;
// Keysyms up to here are the Latin-1 characters.
constexpr std::uint32_t kLastLatin1Keysym = 0xFF;

constexpr const char* kSettingsFiles[] = {
    "/etc/default/keyboard",
    "/etc/vconsole.conf",
    "/etc/X11/xorg.conf.d/00-keyboard.conf",
};

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string unquoted(std::string_view value) {
    value = trimmed(value);
    // Only a matching pair of quotes is removed; a value opening with one kind and closing with
    // the other keeps both.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// The quoted words of a line: Option "XkbLayout" "fr" gives XkbLayout and fr.
std::vector<std::string_view> quotedWords(std::string_view line) {
    std::vector<std::string_view> words;
    for (auto open = line.find('"'); open != std::string_view::npos;) {
        const auto close = line.find('"', open + 1);
        // A quote left without its partner ends the search, so its text is not taken as a word.
        if (close == std::string_view::npos) break;
        words.push_back(line.substr(open + 1, close - open - 1));
        open = line.find('"', close + 1);
    }
    return words;
}

void setName(KeyboardLayoutNames& names, std::string_view key, std::string value) {
    // Both spellings fill the same field; any other key is ignored, and a later line for a field
    // replaces an earlier one.
    static const std::map<std::string_view, std::string KeyboardLayoutNames::*> kFields{
        {"XKBMODEL", &KeyboardLayoutNames::model},
        {"XkbModel", &KeyboardLayoutNames::model},
        {"XKBLAYOUT", &KeyboardLayoutNames::layout},
        {"XkbLayout", &KeyboardLayoutNames::layout},
        {"XKBVARIANT", &KeyboardLayoutNames::variant},
        {"XkbVariant", &KeyboardLayoutNames::variant},
        {"XKBOPTIONS", &KeyboardLayoutNames::options},
        {"XkbOptions", &KeyboardLayoutNames::options},
    };
    const auto field = kFields.find(key);
    if (field != kFields.end()) names.*(field->second) = std::move(value);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string{} : std::string(value);
}

const char* nameOrNull(const std::string& name) {
    // An empty name becomes null so that XKB fills in its own default for that part.
    return name.empty() ? nullptr : name.c_str();
}

}  // namespace

KeyboardLayoutNames parseKeyboardSettings(std::string_view text) {
    KeyboardLayoutNames names;
    std::size_t start = 0;
    // The bound includes text.size(), so a last line without a newline is still read; the empty
    // line after a final newline is skipped.
    while (start <= text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        if (line.starts_with("Option")) {
            const auto words = quotedWords(line);
            // Only Option lines with exactly two quoted words count; a line with one or three is
            // skipped.
            if (words.size() == 2) setName(names, words[0], std::string(words[1]));
        } else if (const auto equals = line.find('='); equals != std::string_view::npos) {
            setName(names, trimmed(line.substr(0, equals)), unquoted(line.substr(equals + 1)));
        }
    }
    return names;
}

KeyboardLayoutNames sessionKeyboardLayout() {
    // The environment wins only when it names a layout; a variant or model set there alone is
    // ignored.
    if (const std::string layout = environment("XKB_DEFAULT_LAYOUT"); !layout.empty()) {
        return {environment("XKB_DEFAULT_MODEL"), layout, environment("XKB_DEFAULT_VARIANT"),
                environment("XKB_DEFAULT_OPTIONS")};
    }
    for (const char* path : kSettingsFiles) {
        std::ifstream file(path);
        if (!file) continue;
        std::ostringstream text;
        text << file.rdbuf();
        KeyboardLayoutNames names = parseKeyboardSettings(text.str());
        // A file that exists but names no layout does not stop the search.
        if (!names.layout.empty()) return names;
    }
    return {};
}

KeyPositions keyPositionsOf(const KeyboardLayoutNames& names) {
    KeyPositions positions{};
    const std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
        xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES), &xkb_context_unref);
    // Without a context or keymap every position stays 0, meaning no key moved.
    if (!context) return positions;
    const xkb_rule_names rules{nullptr, nameOrNull(names.model), nameOrNull(names.layout),
                               nameOrNull(names.variant), nameOrNull(names.options)};
    const std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
        xkb_keymap_new_from_names(context.get(), &rules, XKB_KEYMAP_COMPILE_NO_FLAGS),
        &xkb_keymap_unref);
    if (!keymap) return positions;

    // The key each keysym is typed with on the first level of the first layout, lowest first.
    std::map<xkb_keysym_t, std::uint16_t> typedWith;
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap.get());
         code <= xkb_keymap_max_keycode(keymap.get()); ++code) {
        const xkb_keysym_t* symbols = nullptr;
        // Keycodes below 8 have no Linux key code; keys giving other than exactly one keysym at
        // the first level are skipped.
        if (code < kEvdevOffset ||
            xkb_keymap_key_get_syms_by_level(keymap.get(), code, 0, 0, &symbols) != 1) {
            continue;
        }
        // emplace keeps an existing entry, so with codes walked upward the lowest key typing a
        // keysym stays.
        typedWith.emplace(symbols[0], static_cast<std::uint16_t>(code - kEvdevOffset));
    }
    for (const KeyTableEntry& key : keyTable()) {
        // Only the keys of characters move between layouts; function, navigation and modifier
        // keys stay where they are, even where a second key types the same keysym.
        if (key.keysym == 0 || key.keysym > kLastLatin1Keysym || key.linuxKeyCode == 0) continue;
        const auto found = typedWith.find(key.keysym);
        if (found != typedWith.end() && found->second != key.linuxKeyCode) {
            const xkb_keysym_t* own = nullptr;
            // Where the key's own position still types its keysym, no entry is made, even if a
            // lower key types the same keysym.
            const bool ownTypesIt =
                xkb_keymap_key_get_syms_by_level(keymap.get(), key.linuxKeyCode + kEvdevOffset, 0,
                                                 0, &own) == 1 &&
                own[0] == key.keysym;
            // For example, when a layout types a at the position of the US Q key, the entry for A
            // holds that key's Linux code.
            if (!ownTypesIt) positions[key.virtualKey] = found->second;
        }
    }
    return positions;
}

}  // namespace torvane
