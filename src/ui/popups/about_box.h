#pragma once

#include <cstdint>

namespace torvane {

// The window menu's About entry and the About box it opens.
inline constexpr std::int32_t kAboutCommand = 16;
inline constexpr char16_t kAboutMenuText[] = u"&About QVR_GMouse...";
inline constexpr char16_t kAboutTitle[] = u"About QVR_GMouse";
inline constexpr char16_t kAboutVersionLine[] = u"QVR_GMouse Version 1.0";
inline constexpr char16_t kAboutOkText[] = u"OK";

// Shows the About box (CAboutDlg) modally and returns when the user has closed it with "OK",
// Enter, Escape or the window's close button. UI thread only.
class AboutBox {
  public:
    virtual ~AboutBox() = default;
    virtual void run() = 0;
};

}  // namespace torvane
