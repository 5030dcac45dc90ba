/*
 * Builds the fixed skin layout for each window of the settings program and turns it into the
 * sectioned INI-style text that the skin files hold. The anonymous-namespace builders fill a
 * Design with positioned Element records for the main, colour, advanced and warning windows, plus
 * edit and list rectangles, window outlines and the function-name table. design() builds this once
 * and keeps it in a function-local static. The public *LayoutText functions read a Design and
 * write it out as a header, a [BUTTONPOS] section and, for some windows, extra sections, all with
 * CRLF line endings.
 */
#include "skin_design.h"

#include <cstdio>

#include "ui/main_window/elements.h"

namespace torvane::skin {
namespace {

using namespace main_element;

// Wraps Element aggregate initialisation so that most rows fit on one line; pictureText defaults
// to empty because only the DPI stage choices set it.
Element el(int index, const char* label, int x, int y, int w, int h, const char* caption, Kind kind,
           const char* pictureText = "") {
    return Element{index, label, x, y, w, h, caption, kind, pictureText};
}

// Adds the elements that every main-window page shares: the bottom action bar, the tab strip, the
// title-bar icons and the left profile column.
void addFrame(std::vector<Element>& m) {
    m.push_back(el(kSaveProfile, "save", 624, 586, 68, 36, "保存", Kind::PrimaryButton));
    m.push_back(el(kStatusLine, "status", 164, 588, 352, 32, "驱动运行中...", Kind::StatusLine));
    m.push_back(el(kSaveDpiAndHide, "run_in_tray", 528, 586, 88, 36, "后台运行", Kind::Button));
    m.push_back(el(kApply, "apply", 700, 586, 72, 36, "应用", Kind::PrimaryButton));
    // Each of the five profile selectors sits 52 px below the previous one, at y = 116, 168, 220,
    // 272 and 324. The last one ends at 364, above the import button at 396.
    for (int i = 0; i < 5; ++i) {
        const std::string caption = "配置" + std::to_string(i + 1);
        const std::string label = "profile" + std::to_string(i + 1);
        m.push_back(Element{kFirstProfileSelector + i, label, 28, 116 + 52 * i, 108, 40, caption,
                            Kind::Button, ""});
    }
    m.push_back(el(kMainTab, "tab_main", 364, 26, 104, 40, "基本设置", Kind::Tab));
    m.push_back(el(kAdvancedTab, "tab_macro", 472, 26, 104, 40, "宏设置", Kind::Tab));
    m.push_back(el(kColourTab, "tab_light", 580, 26, 104, 40, "灯光设置", Kind::Tab));
    m.push_back(el(kMinimise, "minimise", 708, 24, 32, 26, "", Kind::MinimiseIcon));
    m.push_back(el(kHideToTray, "hide", 744, 24, 32, 26, "", Kind::HideIcon));
    m.push_back(el(kImportProfile, "import", 28, 396, 108, 34, "导入配置", Kind::Button));
    m.push_back(el(kExportProfile, "export", 28, 438, 108, 34, "导出配置", Kind::Button));
    m.push_back(el(kRestoreDefaults, "restore", 28, 480, 108, 34, "恢复默认", Kind::Button));
}

// Starts from the shared frame and appends the button-function slots, the DPI stage table and the
// wheel choices. Each Element carries its own index, so the vector order only sets the order of
// the written records.
std::vector<Element> mainLayout() {
    std::vector<Element> m;
    addFrame(m);
    // Box and press indicator for slot i share a row: the box is 36 high at the slot top, and the
    // indicator is 28 high at +4. Both centres fall 18 px below kSlotTop + kSlotPitch * i.
    for (int i = 0; i < kButtonSlotCount; ++i) {
        m.push_back(Element{kFirstFunctionBox + i, "function" + std::to_string(i + 1), 240,
                            kSlotTop + kSlotPitch * i, 160, 36, "", Kind::FunctionBox, ""});
    }
    // Literal indices 24–26, 31 and 34–36 fill the gaps between the named index ranges. A change
    // to those ranges must keep these numbers distinct.
    m.push_back(el(24, "title_buttons", 172, 90, 120, 26, "按键功能", Kind::Header));
    m.push_back(el(25, "title_dpi", 476, 90, 120, 26, "DPI设置", Kind::Header));
    m.push_back(el(26, "column_enable", 474, 120, 40, 22, "启用", Kind::Label));
    for (int k = 0; k < kDpiStageCount; ++k) {
        // Row offsets are chosen so that the 26 px checkbox (+9), the 34 px stage choice (+5) and
        // the 16 px LED (+14) share a vertical centre 22 px below the row top.
        m.push_back(Element{kFirstDpiStageSwitch + k, "dpi_enable" + std::to_string(k + 1), 481,
                            kStageTop + kStagePitch * k + 9, 26, 26, "", Kind::Checkbox, ""});
    }
    m.push_back(el(31, "title_wheel", 476, 490, 84, 34, "滚轮方向", Kind::Label));
    m.push_back(el(kFirstWheelChoice, "wheel_normal", 568, 490, 96, 34, "正向", Kind::Button));
    m.push_back(el(kLastWheelChoice, "wheel_reverse", 672, 490, 96, 34, "反向", Kind::Button));
    m.push_back(el(34, "column_stage", 516, 120, 66, 22, "档位", Kind::Label));
    m.push_back(el(35, "column_active", 582, 120, 32, 22, "当前", Kind::Label));
    m.push_back(el(36, "column_dpi", kStopLeft, 120, 5 * kStopWidth, 22, "灵敏度", Kind::Label));
    // Indices 37–40 get zero-sized Kind::Unused records, so they are still written as [BUTTONPOS]
    // lines.
    for (int i = 37; i <= 40; ++i) m.push_back(el(i, "unused", 0, 0, 0, 0, "", Kind::Unused));
    for (int k = 0; k < kDpiStageCount; ++k) {
        m.push_back(Element{kFirstDpiStageChoice + k, "dpi_stage" + std::to_string(k + 1), 516,
                            kStageTop + kStagePitch * k + 5, 64, 34, "", Kind::StageChoice,
                            "档位" + std::to_string(k + 1)});
    }
    for (int k = 0; k < kDpiStageCount; ++k) {
        for (int v = 0; v < kDpiValueCount; ++v) {
            // The stop's column comes from stopPosition, not from v. Value 0 ("3200") maps to
            // (0+4)%5 = 4, the rightmost column, and value 1 ("1200") maps to column 0. The stops
            // therefore read 1200, 1600, 2000, 2400, 3200 from left to right. The label suffix is
            // the DPI text, e.g. "dpi2_1600".
            m.push_back(Element{dpiSettingElementOf(k, static_cast<std::uint8_t>(v)),
                                "dpi" + std::to_string(k + 1) + "_" + dpiText(v),
                                kStopLeft + kStopWidth * stopPosition(v),
                                kStageTop + kStagePitch * k + 7, kStopWidth, kStopHeight, "",
                                Kind::DpiStop, ""});
        }
    }
    for (int k = 0; k < kDpiStageCount; ++k) {
        m.push_back(Element{kFirstDpiStageIndicator + k, "dpi_active" + std::to_string(k + 1), 590,
                            kStageTop + kStagePitch * k + 14, 16, 16, "", Kind::StageLed, ""});
    }
    for (int i = 0; i < kButtonSlotCount; ++i) {
        m.push_back(Element{kFirstConfirmIndicator + i, "press" + std::to_string(i + 1), 408,
                            kSlotTop + kSlotPitch * i + 4, 32, 28, "", Kind::PressIndicator, ""});
    }
    // Indices 76–79 are padded the same way as 37–40.
    for (int i = 76; i <= 79; ++i) m.push_back(el(i, "unused", 0, 0, 0, 0, "", Kind::Unused));
    return m;
}

// Mixes named colour_element constants with literal indices 1–3 and 5–10. The literals assume that
// the constants fill the remaining slots 0, 4, 9 and 11.
std::vector<Element> colourLayout() {
    return {
        el(colour_element::kFirstLedModeChoice, "led_breathe", 548, 126, 220, 40, "呼吸循环",
           Kind::ModeChoice),
        el(1, "led_fast", 548, 176, 220, 40, "快速循环", Kind::ModeChoice),
        el(2, "led_steady", 548, 226, 220, 40, "常亮", Kind::ModeChoice),
        el(3, "led_off", 548, 276, 220, 40, "关闭", Kind::ModeChoice),
        el(colour_element::kHoverOnly, "dpi_tile", 548, 336, 220, 88, "", Kind::HoverTile),
        el(5, "title_effect", 172, 90, 120, 26, "灯光效果", Kind::Header),
        el(6, "title_mode", 536, 90, 120, 26, "灯光模式", Kind::Header),
        el(7, "dpi_caption", 560, 344, 196, 26, "当前DPI", Kind::Label),
        el(8, "preview_caption", 180, 496, 320, 28, "灯光颜色随DPI档位变化", Kind::Label),
        el(colour_element::kDpiValueText, "dpi_value", 560, 376, 196, 36, "1200", Kind::Label),
        el(10, "hint", 548, 440, 220, 28, "设置在点击应用后生效", Kind::Label),
        el(colour_element::kLedSwatch, "swatch", 180, 124, 320, 360, "", Kind::Swatch),
    };
}

// As in colourLayout, the literals 9, 12–13 and 16–19 slot between the named advanced_element
// indices.
std::vector<Element> advancedLayout() {
    return {
        el(advanced_element::kImportMacros, "macro_import", 176, 462, 102, 34, "导入宏",
           Kind::Button),
        el(advanced_element::kExportMacros, "macro_export", 286, 462, 102, 34, "导出宏",
           Kind::Button),
        el(advanced_element::kAddMacro, "macro_add", 176, 420, 102, 34, "添加宏", Kind::Button),
        el(advanced_element::kDeleteMacro, "macro_delete", 286, 420, 102, 34, "删除宏",
           Kind::Button),
        el(advanced_element::kRecord, "record", 420, 490, 192, 44, "录制", Kind::RecordButton),
        el(advanced_element::kSaveRepeatCount, "repeat_apply", 726, 192, 46, 30, "确定",
           Kind::Button),
        el(advanced_element::kRepeatSwitch, "repeat", 644, 122, 128, 34, "循环播放", Kind::Toggle),
        el(advanced_element::kRepeatWhileHeld, "repeat_held", 644, 232, 128, 34, "按住循环",
           Kind::Toggle),
        el(advanced_element::kFirstPointerSpeedChoice, "speed_slow", 644, 316, 128, 32, "低速",
           Kind::SpeedChoice),
        el(9, "speed_medium", 644, 354, 128, 32, "中速", Kind::SpeedChoice),
        el(advanced_element::kLastPointerSpeedChoice, "speed_fast", 644, 392, 128, 32, "高速",
           Kind::SpeedChoice),
        el(advanced_element::kHoverOnly, "mouse_tile", 644, 440, 128, 94, "", Kind::HoverTile),
        el(12, "title_macros", 172, 90, 120, 26, "宏列表", Kind::Header),
        el(13, "title_steps", 420, 90, 120, 26, "宏步骤", Kind::Header),
        el(advanced_element::kPressLineCount, "press_count", 420, 456, 92, 26, "↓0",
           Kind::ValueDisplay),
        el(advanced_element::kReleaseLineCount, "release_count", 520, 456, 92, 26, "↑0",
           Kind::ValueDisplay),
        el(16, "name_caption", 176, 380, 60, 30, "宏名称", Kind::Label),
        el(17, "count_caption", 644, 164, 128, 24, "循环次数", Kind::Label),
        el(18, "title_speed", 640, 284, 120, 26, "指针速度", Kind::Header),
        el(19, "title_repeat", 640, 90, 120, 26, "循环设置", Kind::Header),
    };
}

std::vector<Element> warningLayout() {
    return {
        el(0, "confirm", 52, 118, 108, 36, "确定", Kind::Button),
        el(1, "cancel", 180, 118, 108, 36, "取消", Kind::Button),
        el(2, "message", 20, 44, 300, 56, "没有其他按键为左键，确定要修改吗？", Kind::Label),
    };
}

// Builds a 55-entry table indexed by function code. Entry 0 stays empty. Codes 1–40 come from the
// named list, 41–52 are macro slots numbered 1–12, and 53–54 are fixed placeholders.
std::vector<std::string> functionNames() {
    std::vector<std::string> n(55);
    const char* named[] = {
        "",          "左键",     "右键",     "中键",     "后退",       "前进",     "DPI循环",
        "鼠标功能",  "多媒体",   "宏命令",   "快捷功能", "双击",       "三连击",   "狙击键",
        "左键连发",  "滚轮向上", "滚轮向下", "DPI+",     "DPI-",       "灯光开关", "未定义",
        "播放/暂停", "下一曲",   "上一曲",   "音量+",    "音量-",      "静音",     "未定义",
        "未定义",    "未定义",   "未定义",   "复制",     "粘贴",       "全选",     "撤销",
        "关闭窗口",  "我的电脑", "锁定屏幕", "计算器",   "命令提示符", "切换配置",
    };
    // Reads named[0..40], which needs exactly 41 initialisers; there are five rows of seven plus a
    // final row of six.
    for (int c = 0; c <= 40; ++c) n[c] = named[c];
    // Macro m lands at code 40 + m, so macro 1 is code 41 and macro 12 is code 52.
    for (int m = 1; m <= 12; ++m) n[40 + m] = "宏" + std::to_string(m);
    n[53] = "未定义";
    n[54] = "未定义";
    return n;
}

Design makeDesign() {
    Design d;
    d.main = mainLayout();
    d.colour = colourLayout();
    d.advanced = advancedLayout();
    d.warning = warningLayout();
    d.countEdit = {644, 192, 76, 30};
    d.nameEdit = {240, 380, 148, 30};
    d.macroList = {176, 120, 212, 250};
    d.eventList = {420, 120, 192, 330};
    d.functionNames = functionNames();
    // The main window outline is a polygon listed clockwise from the top-left. It spans 800×640
    // with cut corners, and the top edge steps down to y = 12 between x = 340 and x = 356.
    d.outline = {{0, 24},   {24, 0},    {340, 0},   {356, 12}, {776, 12},
                 {800, 36}, {800, 604}, {764, 640}, {36, 640}, {0, 604}};
    // The warning outline is a 340×176 rectangle with every corner cut by 14 px.
    d.warningOutline = {{0, 14},    {14, 0},    {326, 0},  {340, 14},
                        {340, 162}, {326, 176}, {14, 176}, {0, 162}};
    return d;
}

// Lines starting with ';' are comments in this format. The second line documents the record field
// order that record() writes.
const char kHeader[] =
    "; Torvane GMouse skin layout, written by tools/skin_builder.\r\n"
    "; Record: label,x,y,width,height,caption,\r\n";

// Joins the fields with commas and adds a trailing comma after the caption. Label and caption are
// copied verbatim with no quoting.
std::string record(const std::string& label, int x, int y, int w, int h,
                   const std::string& caption) {
    return label + "," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) +
           "," + std::to_string(h) + "," + caption + ",";
}

// Writes one "index=record" line per element in vector order, so an element's key is its index,
// not its position.
std::string buttonSection(const std::vector<Element>& elements) {
    std::string s = "[BUTTONPOS]\r\n";
    for (const Element& e : elements) {
        s += std::to_string(e.index) + "=" +
             record(e.label, e.x, e.y, e.width, e.height, e.caption) + "\r\n";
    }
    return s;
}

// Produces a caption-less record under an explicit key for the [EDIT] and [MACRODISPLAY]
// rectangles.
std::string rectLine(int key, const char* label, const Rect& r) {
    return std::to_string(key) + "=" + record(label, r.x, r.y, r.width, r.height, "") + "\r\n";
}

}  // namespace

// The Design is built on the first call only; static local initialisation in C++11 runs once even
// with concurrent callers. The returned reference stays valid for the rest of the program.
const Design& design() {
    static const Design d = makeDesign();
    return d;
}

const char* dpiText(int valueIndex) {
    // Index order is not ascending: "3200" comes first. stopPosition puts it in the rightmost
    // column.
    static const char* const texts[] = {"3200", "1200", "1600", "2000", "2400"};
    // Any out-of-range index, including a negative one, falls back to "1200".
    return valueIndex >= 0 && valueIndex < 5 ? texts[valueIndex] : "1200";
}

int stopPosition(int valueIndex) {
    // Rotates indices so that 1→0, 2→1, 3→2, 4→3 and 0→4. This gives values 0–4 the on-screen
    // order 1,2,3,4,0.
    return (valueIndex + 4) % 5;
}

std::string mainLayoutText(const Design& d) {
    std::string s = kHeader;
    s += buttonSection(d.main);
    s += "\r\n[FUN_STRING]\r\n";
    // Starts at 1 to skip the empty code-0 entry, so the default table yields 54 lines, codes 1 to
    // 54.
    for (int c = 1; c < static_cast<int>(d.functionNames.size()); ++c) {
        s += std::to_string(c) + "=" + d.functionNames[c] + "\r\n";
    }
    return s;
}

std::string colourLayoutText(const Design& d) {
    return kHeader + buttonSection(d.colour);
}

std::string advancedLayoutText(const Design& d) {
    std::string s = kHeader + buttonSection(d.advanced);
    s += "\r\n[EDIT]\r\n";
    // The edit rectangles use keys 3 and 4, and the macro display lists use keys 1 and 2, each key
    // numbered within its own section.
    s += rectLine(3, "repeat_count", d.countEdit);
    s += rectLine(4, "macro_name", d.nameEdit);
    s += "\r\n[MACRODISPLAY]\r\n";
    s += rectLine(1, "macro_list", d.macroList);
    s += rectLine(2, "event_list", d.eventList);
    return s;
}

std::string warningLayoutText(const Design& d) {
    return kHeader + buttonSection(d.warning);
}

}  // namespace torvane::skin
