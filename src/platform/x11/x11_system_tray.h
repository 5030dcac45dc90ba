#pragma once

namespace torvane {

// Whether an XEmbed notification area (a system tray that owns the _NET_SYSTEM_TRAY_S<screen>
// selection) runs on the X display named by DISPLAY now. False without a display. Asks the
// server afresh on every call (a tray may start or end at any time); any thread.
bool xembedSystemTrayPresent();

}  // namespace torvane
