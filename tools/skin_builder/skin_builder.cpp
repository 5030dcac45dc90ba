// skin_builder: draws the shipped skin (every picture and the four layout files).
//
//   skin_builder OUTPUT_DIR                 writes the skin into OUTPUT_DIR
//   skin_builder --compare BUILT SHIPPED    checks that a fresh build matches the committed skin
//   skin_builder --previews SKIN_DIR OUT    renders composited page previews (PNG) from a skin
//   skin_builder --icons OUTPUT_DIR N...     draws the program's icon in the sizes N (pixels) into
//                                            an icon theme folder: OUTPUT_DIR/hicolor/<N>x<N>/
//                                            apps/torvane-gmouse.png, hicolor/scalable/apps/
//                                            torvane-gmouse.svg
//
// It runs without a display (the offscreen platform is chosen when none is set).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app_icon.h"
#include "base/ini_file.h"
#include "base/text.h"
#include "skin_art.h"
#include "skin_design.h"
#include "ui/main_window/elements.h"
#include "ui/skin/skin_layout.h"

namespace torvane::skin {
namespace {

// Files in the skin folder that the builder does not make.
const std::set<QString> kForeignFiles = {QStringLiteral("defMacro.dat")};

// A pixel counts as kept (part of the window) unless all three channels are above 100. For
// example, (120, 90, 200) is kept because green is not above 100, while (101, 101, 101) is cut
// away. The mask checks, compare and shaped all use this one test, so they agree on which pixels
// belong to the window.
bool keptPixel(QRgb c) {
    return !(qRed(c) > 100 && qGreen(c) > 100 && qBlue(c) > 100);
}

// Prints the message with the tool's prefix and returns 1, so callers can end with `return
// fail(...)` and hand the exit status straight back to main.
int fail(const std::string& message) {
    std::fprintf(stderr, "skin_builder: %s\n", message.c_str());
    return 1;
}

// Elements with zero or negative width or height never overlap anything. The rectangles are
// half-open, so two elements that only share an edge pass. For example, a at x 0 width 10 and b at
// x 10: 10 < 10 is false, so there is no overlap.
bool overlaps(const Element& a, const Element& b) {
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0) return false;
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Wraps a bare rectangle as an Element with index -1 and no caption. The edit boxes and lists can
// then go through the same overlap and inside-shape tests as the page elements.
Element asElement(const Rect& r, const char* label) {
    return Element{-1, label, r.x, r.y, r.width, r.height, "", Kind::Label, ""};
}

// Selects by the element's index field, not by its position in the vector, with both ends
// inclusive. The input order is kept.
std::vector<Element> range(const std::vector<Element>& all, int first, int last) {
    std::vector<Element> out;
    for (const Element& e : all) {
        if (e.index >= first && e.index <= last) out.push_back(e);
    }
    return out;
}

// The layout mistakes that would break the window: elements out of order, hit areas that
// overlap (the lower number would steal the other's clicks), captions wider than their place.
std::vector<std::string> checkDesign(const Design& d) {
    std::vector<std::string> problems;
    // Later code indexes the lists by constant positions, so a list must have exactly `count`
    // entries and entry i must carry index i. A comma in a label or caption would split the
    // comma-separated layout record and shift every later field.
    auto checkOrder = [&](const std::vector<Element>& list, int count, const char* name) {
        if (static_cast<int>(list.size()) != count) {
            problems.push_back(std::string(name) + ": wrong element count");
            return;
        }
        for (int i = 0; i < count; ++i) {
            if (list[i].index != i)
                problems.push_back(std::string(name) + ": element out of order");
            if (list[i].label.find(',') != std::string::npos ||
                list[i].caption.find(',') != std::string::npos)
                problems.push_back(std::string(name) + ": comma in a record field");
        }
    };
    checkOrder(d.main, 80, "main");
    checkOrder(d.colour, 12, "colour");
    checkOrder(d.advanced, 20, "advanced");
    checkOrder(d.warning, 3, "warning");
    // Stops here when the counts or order are wrong, because the checks below read fixed positions
    // such as d.main[kStatusLine] that may not exist in a short list.
    if (!problems.empty()) return problems;

    // Reports every overlapping pair between the two lists and names both labels in the message.
    auto disjoint = [&](const std::vector<Element>& a, const std::vector<Element>& b,
                        const char* what) {
        for (const Element& x : a) {
            for (const Element& y : b) {
                // When both arguments are the same list, only pairs with x.index < y.index are
                // tested. Each pair is then reported once and no element is compared with itself;
                // elements 3 and 5, for example, are tested only as (3, 5).
                if (&a == &b && x.index >= y.index) continue;
                if (overlaps(x, y)) {
                    problems.push_back(std::string(what) + ": " + x.label + " overlaps " + y.label);
                }
            }
        }
    };
    // Main-page elements after the last confirm indicator take no part in the main page's overlap
    // test.
    const auto mainAll = range(d.main, 0, main_element::kLastConfirmIndicator);
    // The frame elements (0 to kLastFrameElement) are the ones the previews draw on every page.
    // They are therefore tested against the advanced and colour page elements as well.
    const auto frame = range(d.main, 0, main_element::kLastFrameElement);
    const auto colourHit = range(d.colour, 0, colour_element::kLastHoverElement);
    const auto colourCaptions =
        range(d.colour, colour_element::kLastHoverElement + 1, colour_element::kLedSwatch);
    // The edit boxes and both lists are added to the advanced page, so no button can be placed
    // over them.
    std::vector<Element> advancedAll = d.advanced;
    advancedAll.push_back(asElement(d.countEdit, "count_edit"));
    advancedAll.push_back(asElement(d.nameEdit, "name_edit"));
    advancedAll.push_back(asElement(d.macroList, "macro_list"));
    advancedAll.push_back(asElement(d.eventList, "event_list"));
    disjoint(mainAll, mainAll, "main page");
    disjoint(frame, advancedAll, "advanced page");
    disjoint(advancedAll, advancedAll, "advanced page");
    disjoint(frame, d.colour, "colour page");
    disjoint(colourHit, colourHit, "colour page");
    // The LED mode choices must stay clear of the caption elements that follow the hover elements,
    // up to the swatch.
    disjoint(
        range(d.colour, colour_element::kFirstLedModeChoice, colour_element::kLastLedModeChoice),
        colourCaptions, "colour page");
    disjoint(d.warning, d.warning, "warning");

    // Width is measured with the caption font, which build has already confirmed resolves to the
    // expected family.
    const QFontMetrics metrics(captionFont());
    auto fits = [&](const std::string& text, int width, const std::string& where) {
        const int w = metrics.horizontalAdvance(QString::fromUtf8(text.c_str()));
        if (w > width) problems.push_back(where + ": \"" + text + "\" does not fit");
    };
    for (const auto* list : {&d.main, &d.colour, &d.advanced, &d.warning}) {
        for (const Element& e : *list) {
            // Elements without a caption are skipped. The 4 px taken off the width leaves 2 px on
            // each side of a centred caption.
            if (!e.caption.empty()) fits(e.caption, e.width - 4, e.label);
        }
    }
    // Captions the program writes itself: the status line, the step counters, the DPI value.
    fits("配置完成，请点击鼠标第[7]键运行驱动", d.main[main_element::kStatusLine].width - 40,
         "status line");
    fits("↓9999", d.advanced[advanced_element::kPressLineCount].width - 4, "press counter");
    fits("↑9999", d.advanced[advanced_element::kReleaseLineCount].width - 4, "release counter");
    // The record button keeps 48 px of its width free beside the caption, against 4 px for the
    // counters and the DPI value.
    fits("停止", d.advanced[advanced_element::kRecord].width - 48, "record button");
    fits("3200", d.colour[colour_element::kDpiValueText].width - 4, "DPI value");
    // Function names: in the boxes they start 5 px in and must clear the drop-down arrow; in the
    // pickers they are centred in the row.
    for (int c = 1; c < static_cast<int>(d.functionNames.size()); ++c) {
        // Name 0 is never checked. Every later name must fit both the function box and the
        // narrower of the two picker widths, whichever picker it is shown in.
        fits(d.functionNames[c], d.main[main_element::kFirstFunctionBox].width - 5 - 30,
             "function box");
        fits(d.functionNames[c], std::min(d.menuWidth, d.subMenuWidth) - 36, "picker row");
    }
    return problems;
}

// Every element must lie where the window is, or part of it would be cut away.
std::vector<std::string> checkInsideShape(const Design& d, const QImage& mask) {
    std::vector<std::string> problems;
    // Every pixel of the rectangle must lie inside the mask image and be kept. One pixel outside
    // the image or cut away fails the element. An element with no area passes, because its loops
    // never run.
    auto inside = [&](const Element& e) {
        for (int y = e.y; y < e.y + e.height; ++y) {
            for (int x = e.x; x < e.x + e.width; ++x) {
                if (x < 0 || y < 0 || x >= mask.width() || y >= mask.height() ||
                    !keptPixel(mask.pixel(x, y)))
                    return false;
            }
        }
        return true;
    };
    // The warning elements are not tested here. They belong to the warning picture, which
    // warningMask shapes separately.
    for (const auto* list : {&d.main, &d.colour, &d.advanced}) {
        for (const Element& e : *list) {
            if (!inside(e)) problems.push_back(e.label + " lies outside the window shape");
        }
    }
    for (const Rect& r : {d.countEdit, d.nameEdit, d.macroList, d.eventList}) {
        if (!inside(asElement(r, "control")))
            problems.push_back("a control lies outside the window shape");
    }
    return problems;
}

// Truncates any existing file and returns true only when every byte was written.
bool writeText(const QString& path, const std::string& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(text.data(), static_cast<qint64>(text.size())) ==
           static_cast<qint64>(text.size());
}

bool writeJpeg(const QString& path, const QImage& image, int quality = 95) {
    return image.save(path, "JPG", quality);
}

// The decoded mask must keep exactly the pixels the drawn mask keeps: compression noise must
// never cross the threshold.
bool maskSurvives(const QString& path, const QImage& drawn) {
    // The file is read back from disk, so the test covers the real encoder and decoder. Only the
    // kept/cut classification must match, not the colours. A file that does not load has a
    // different size from a drawn mask and fails.
    const QImage decoded(path);
    if (decoded.size() != drawn.size()) return false;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (keptPixel(decoded.pixel(x, y)) != keptPixel(drawn.pixel(x, y))) return false;
        }
    }
    return true;
}

// Fields 0..6 of a layout value: fields 0..5 end at the next comma, field 6 is the rest.
std::vector<std::u16string> splitRecord(const std::u16string& value, int* commas) {
    // Always returns seven fields. The count covers every comma in the value, including any inside
    // field 6. For example, "a,1,2,3,4,Cap," gives fields a, 1, 2, 3, 4, Cap and an empty field 6,
    // with 6 commas.
    std::vector<std::u16string> fields(7);
    *commas = 0;
    for (char16_t ch : value) *commas += ch == u',';
    std::size_t start = 0;
    for (int k = 0; k < 6; ++k) {
        const std::size_t comma = value.find(u',', start);
        // With fewer than six commas the loop stops early and the text after the last comma is not
        // stored. Callers reject such values through their comma count anyway.
        if (comma == std::u16string::npos) {
            // A value without any comma becomes field 0 whole. checkFunctionNames relies on this
            // for names.
            if (k == 0) fields[0] = value;
            return fields;
        }
        fields[k] = value.substr(start, comma - start);
        start = comma + 1;
    }
    fields[6] = value.substr(start);
    return fields;
}

// Reads a written layout file back with the program's own INI reader and checks that every
// record gives the intended rectangle and caption.
std::vector<std::string> checkLayoutFile(const QString& path, const char* section,
                                         const std::vector<Element>& elements) {
    std::vector<std::string> problems;
    const IniFile ini = IniFile::load(path.toStdString());
    for (const Element& e : elements) {
        const std::string key = std::to_string(e.index);
        // raw is the string exactly as stored. value is what the program's accessor returns for
        // the same key. Requiring them to be equal means the accessor hands back the stored text
        // unchanged.
        const std::optional<std::u16string> raw =
            ini.find(asciiToUtf16(section), asciiToUtf16(key));
        const std::u16string value = ini.value(section, key, 259);
        int commas = 0;
        const auto f = splitRecord(value, &commas);
        // A good record has exactly six commas and ends with a comma, so field 6 is empty. Its
        // label and caption must match byte for byte, and its four numbers must parse to the
        // rectangle. For example, label "ok" at 10,20 with size 80x24 and no caption must read
        // "ok,10,20,80,24,,".
        const bool ok = raw && *raw == value && commas == 6 && f[6].empty() &&
                        utf8FromUtf16(f[0]) == e.label && parseLeadingInt(f[1]) == e.x &&
                        parseLeadingInt(f[2]) == e.y && parseLeadingInt(f[3]) == e.width &&
                        parseLeadingInt(f[4]) == e.height && utf8FromUtf16(f[5]) == e.caption;
        if (!ok)
            problems.push_back(path.toStdString() + ": [" + section + "] " + key +
                               " reads back wrong");
    }
    return problems;
}

// Each [FUN_STRING] key c must hold function name c as the whole value, with no comma at all.
std::vector<std::string> checkFunctionNames(const QString& path, const Design& d) {
    std::vector<std::string> problems;
    const IniFile ini = IniFile::load(path.toStdString());
    for (int c = 1; c < static_cast<int>(d.functionNames.size()); ++c) {
        const std::u16string value = ini.value("FUN_STRING", std::to_string(c), 259);
        int commas = 0;
        const auto f = splitRecord(value, &commas);
        if (commas != 0 || utf8FromUtf16(f[0]) != d.functionNames[c]) {
            problems.push_back("[FUN_STRING] " + std::to_string(c) + " reads back wrong");
        }
    }
    return problems;
}

// Like asElement, but with a real key, so checkLayoutFile can look up the EDIT and MACRODISPLAY
// records by number.
Element rectElement(int key, const char* label, const Rect& r) {
    return Element{key, label, r.x, r.y, r.width, r.height, "", Kind::Label, ""};
}

// The steps run in order: font, design, output folder, window shape, pictures, masks with
// read-back, layout files, then layout read-back. The first failure returns 1, and files already
// written stay in the folder.
int build(const QString& outDir) {
    const Design& d = design();
    // The pictures' text and the caption checks are made for this font; another one would give
    // a different skin.
    if (!QFontInfo(captionFont()).family().contains(QStringLiteral("WenQuanYi"))) {
        return fail("the font \"WenQuanYi Micro Hei\" is missing (Debian: fonts-wqy-microhei)");
    }
    // The design is checked before the output folder is created, so a bad design writes nothing.
    if (auto problems = checkDesign(d); !problems.empty()) {
        for (const auto& p : problems) std::fprintf(stderr, "skin_builder: %s\n", p.c_str());
        return 1;
    }
    if (!QDir().mkpath(outDir)) return fail("cannot create " + outDir.toStdString());
    const QDir dir(outDir);
    auto at = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };

    // The mask is drawn first so that an element outside the window shape stops the build before
    // any picture is written.
    const QImage mask = mainMask(d);
    if (auto problems = checkInsideShape(d, mask); !problems.empty()) {
        for (const auto& p : problems) std::fprintf(stderr, "skin_builder: %s\n", p.c_str());
        return 1;
    }

    struct Picture {
        const char* name;
        QImage image;
    };
    const std::vector<Picture> pictures = {
        {"main_normal.jpg", mainPage(d, State::Normal)},
        {"main_over.jpg", mainPage(d, State::Over)},
        {"main_down.jpg", mainPage(d, State::Down)},
        {"advanced_normal.jpg", advancedPage(d, State::Normal)},
        {"advanced_over.jpg", advancedPage(d, State::Over)},
        {"advanced_down.jpg", advancedPage(d, State::Down)},
        {"color_normal_pink.jpg", colourPage(d, State::Normal, LedColour::Pink)},
        {"color_over_red.jpg", colourPage(d, State::Over, LedColour::Red)},
        {"color_down_purple.jpg", colourPage(d, State::Down, LedColour::Purple)},
        {"color_over_blue.jpg", colourPage(d, State::Normal, LedColour::Blue)},
        {"color_normal_gray.jpg", colourPage(d, State::Normal, LedColour::Dark)},
        {"dpi_slider.jpg", dpiSlider(d)},
        {"menu_normal.jpg", menuPicture(d, false, State::Normal)},
        {"menu_over.jpg", menuPicture(d, false, State::Over)},
        {"menu_down.jpg", menuPicture(d, false, State::Down)},
        {"menu_mask.jpg", menuMask(d, false)},
        {"advanced menu_normal.jpg", menuPicture(d, true, State::Normal)},
        {"advanced menu_over.jpg", menuPicture(d, true, State::Over)},
        {"advanced menu_down.jpg", menuPicture(d, true, State::Down)},
        {"advanced menu_mask.jpg", menuMask(d, true)},
        {"warning_normal.jpg", warningPicture(d, State::Normal)},
        {"warning_over.jpg", warningPicture(d, State::Over)},
    };
    for (const Picture& p : pictures) {
        if (!writeJpeg(at(p.name), p.image)) return fail(std::string("cannot write ") + p.name);
    }
    // The mask is saved at full quality and then decoded again. JPEG noise must not move any pixel
    // across the kept threshold, or the window outline would change.
    if (!writeJpeg(at("main_mask.jpg"), mask, 100)) return fail("cannot write main_mask.jpg");
    if (!maskSurvives(at("main_mask.jpg"), mask))
        return fail("main_mask.jpg loses its outline when decoded");
    const QImage wmask = warningMask(d);
    // BMP is lossless, but the read-back still confirms the file exists and keeps the same pixels.
    if (!wmask.save(at("warning_mask.bmp"), "BMP")) return fail("cannot write warning_mask.bmp");
    if (!maskSurvives(at("warning_mask.bmp"), wmask))
        return fail("warning_mask.bmp does not read back");

    const std::pair<const char*, std::string> layouts[] = {
        {"skin_main.ini", mainLayoutText(d)},
        {"skin_color.ini", colourLayoutText(d)},
        {"skin_advance.ini", advancedLayoutText(d)},
        {"LBWarning.ini", warningLayoutText(d)},
    };
    // The layout files are written before they are checked, so the checks read the actual bytes on
    // disk through the INI reader.
    for (const auto& [name, text] : layouts) {
        if (!writeText(at(name), text)) return fail(std::string("cannot write ") + name);
    }
    // Problems from all layout files are collected before failing, so one run lists every bad
    // record.
    std::vector<std::string> problems;
    auto add = [&](std::vector<std::string> more) {
        problems.insert(problems.end(), more.begin(), more.end());
    };
    add(checkLayoutFile(at("skin_main.ini"), "BUTTONPOS", d.main));
    add(checkFunctionNames(at("skin_main.ini"), d));
    add(checkLayoutFile(at("skin_color.ini"), "BUTTONPOS", d.colour));
    add(checkLayoutFile(at("skin_advance.ini"), "BUTTONPOS", d.advanced));
    // The edit boxes are stored under EDIT keys 3 and 4, and the lists under MACRODISPLAY keys 1
    // and 2. Each uses the same seven-field record with an empty caption.
    add(checkLayoutFile(
        at("skin_advance.ini"), "EDIT",
        {rectElement(3, "repeat_count", d.countEdit), rectElement(4, "macro_name", d.nameEdit)}));
    add(checkLayoutFile(
        at("skin_advance.ini"), "MACRODISPLAY",
        {rectElement(1, "macro_list", d.macroList), rectElement(2, "event_list", d.eventList)}));
    add(checkLayoutFile(at("LBWarning.ini"), "BUTTONPOS", d.warning));
    if (!problems.empty()) {
        for (const auto& p : problems) std::fprintf(stderr, "skin_builder: %s\n", p.c_str());
        return 1;
    }
    std::printf("skin written to %s\n", qPrintable(outDir));
    return 0;
}

// Collects plain file names only, ignoring subfolders. With dropForeign, files listed in
// kForeignFiles are left out.
std::set<QString> skinFiles(const QString& path, bool dropForeign) {
    std::set<QString> names;
    for (const QFileInfo& info : QDir(path).entryInfoList(QDir::Files)) {
        if (dropForeign && kForeignFiles.count(info.fileName())) continue;
        names.insert(info.fileName());
    }
    return names;
}

// A fresh build against the committed skin: the same files, identical layout files, pictures of
// the same size that differ by no more than compression noise, masks that keep the same pixels.
int compare(const QString& built, const QString& shipped) {
    // Foreign files are dropped only on the committed side. A committed defMacro.dat is therefore
    // never reported as not made by the builder.
    const auto a = skinFiles(built, false);
    const auto b = skinFiles(shipped, true);
    int errors = 0;
    for (const QString& n : a) {
        if (!b.count(n)) {
            std::fprintf(stderr, "missing from the committed skin: %s\n", qPrintable(n));
            ++errors;
        }
    }
    for (const QString& n : b) {
        if (!a.count(n)) {
            std::fprintf(stderr, "not made by the builder: %s\n", qPrintable(n));
            ++errors;
        }
    }
    // Only files present in both folders are compared. Names found on one side only were already
    // counted above.
    for (const QString& n : a) {
        if (!b.count(n)) continue;
        const QString pa = QDir(built).filePath(n);
        const QString pb = QDir(shipped).filePath(n);
        // Layout files must match byte for byte; a file that cannot be opened also counts as
        // different.
        if (n.endsWith(QStringLiteral(".ini"))) {
            QFile fa(pa), fb(pb);
            if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) ||
                fa.readAll() != fb.readAll()) {
                std::fprintf(stderr, "layout file differs: %s\n", qPrintable(n));
                ++errors;
            }
            continue;
        }
        // Both pictures are converted to RGB32, so JPEG and BMP files compare pixel for pixel, and
        // each scan line can be read as QRgb values below.
        const QImage ia = QImage(pa).convertToFormat(QImage::Format_RGB32);
        const QImage ib = QImage(pb).convertToFormat(QImage::Format_RGB32);
        if (ia.isNull() || ib.isNull() || ia.size() != ib.size()) {
            std::fprintf(stderr, "picture unreadable or of another size: %s\n", qPrintable(n));
            ++errors;
            continue;
        }
        // A file counts as a mask by its name alone. Any name containing "mask" also gets the
        // kept-pixel test.
        const bool isMask = n.contains(QStringLiteral("mask"));
        double sum = 0;
        long keptDiffer = 0;
        long strong = 0;
        for (int y = 0; y < ia.height(); ++y) {
            const auto* rowA = reinterpret_cast<const QRgb*>(ia.constScanLine(y));
            const auto* rowB = reinterpret_cast<const QRgb*>(ib.constScanLine(y));
            for (int x = 0; x < ia.width(); ++x) {
                const QRgb ca = rowA[x];
                const QRgb cb = rowB[x];
                sum += std::abs(qRed(ca) - qRed(cb)) + std::abs(qGreen(ca) - qGreen(cb)) +
                       std::abs(qBlue(ca) - qBlue(cb));
                if (keptPixel(ca) != keptPixel(cb)) ++keptDiffer;
                if (std::max({std::abs(qRed(ca) - qRed(cb)), std::abs(qGreen(ca) - qGreen(cb)),
                              std::abs(qBlue(ca) - qBlue(cb))}) > 48)
                    ++strong;
            }
        }
        const double pixels = double(ia.width()) * ia.height();
        // mean is the average absolute difference per channel. For example, a 100x100 picture with
        // a summed difference of 90000 gives 90000 / 30000 = 3.0, which fails the 2.0 limit.
        // strong / pixels above 0.02 means more than 200 of those 10000 pixels differ by more than
        // 48 in some channel.
        const double mean = sum / (3.0 * pixels);
        // Another JPEG library or font renderer moves a few edge pixels; a changed drawing
        // changes whole areas.
        if (mean > 2.0 || strong / pixels > 0.02 || (isMask && keptDiffer != 0)) {
            std::fprintf(stderr,
                         "picture differs: %s (mean %.2f, strongly %.2f%%, mask pixels %ld)\n",
                         qPrintable(n), mean, 100.0 * strong / pixels, keptDiffer);
            ++errors;
        }
    }
    // Errors from all files are counted before the verdict, so every stale file is listed.
    if (errors) {
        std::fprintf(stderr, "the committed skin is out of date: run skin_builder skins\n");
        return 1;
    }
    std::printf("committed skin matches the builder (%zu files)\n", a.size());
    return 0;
}

// --- previews: the pages composed the way the program paints them, for the documentation ---

struct Composer {
    // canvas starts as the normal-state page and receives the result. over and down are whole
    // pages in the other states, from which element rectangles are taken.
    QImage canvas, over, down;
    // Copies the element's rectangle to the same position, so the source must be drawn at the
    // canvas's own coordinates. Elements with no area are skipped.
    void copy(const Element& e, const QImage& from) {
        if (e.width <= 0 || e.height <= 0) return;
        QPainter p(&canvas);
        p.drawImage(QPoint(e.x, e.y), from, QRect(e.x, e.y, e.width, e.height));
    }
};

// Centres the text in the element using the painter's current font. drawText expects a baseline,
// hence the added ascent. Text wider than the element starts left of it: width 60 and text 70 give
// x = e.x - 5.
void caption(QPainter& p, const Element& e, const QString& text, const QColor& colour) {
    const QFontMetrics m(p.font());
    const int x = e.x + (e.width - m.horizontalAdvance(text)) / 2;
    const int y = e.y + (e.height - m.height()) / 2;
    p.setPen(colour);
    p.drawText(x, y + m.ascent(), text);
}

// Every pixel the mask cuts away becomes fully transparent. Pixels beyond the mask's size stay
// opaque.
QImage shaped(const QImage& page, const QImage& mask) {
    QImage out = page.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height() && y < mask.height(); ++y) {
        for (int x = 0; x < out.width() && x < mask.width(); ++x) {
            if (!keptPixel(mask.pixel(x, y))) out.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    return out;
}

// The status line is drawn in yellow with the given status text. Every other frame element shows
// its stored caption in white.
void frameCaptions(QPainter& p, const Design& d, int tab, const QString& status) {
    for (int i = 0; i <= main_element::kLastFrameElement; ++i) {
        const bool statusLine = i == main_element::kStatusLine;
        caption(p, d.main[i], statusLine ? status : QString::fromUtf8(d.main[i].caption.c_str()),
                statusLine ? QColor(255, 255, 0) : Qt::white);
    }
    (void)tab;
}

// Profile selector 1 is always shown pressed, ahead of hover and tab. After it, hover takes
// precedence over the current tab.
void frameStates(Composer& c, const Design& d, int tab, int hover) {
    for (int i = 0; i <= main_element::kLastFrameElement; ++i) {
        if (i == main_element::kFirstProfileSelector)
            c.copy(d.main[i], c.down);  // profile 1 in use
        else if (i == hover)
            c.copy(d.main[i], c.over);
        else if (i == tab)
            c.copy(d.main[i], c.down);
    }
}

int previews(const QString& skinDir, const QString& outDir) {
    using namespace main_element;
    const Design& d = design();
    const QDir skin(skinDir);
    auto load = [&](const char* name) {
        return QImage(skin.filePath(QString::fromUtf8(name))).convertToFormat(QImage::Format_RGB32);
    };
    // Only main_mask.jpg is checked for being readable; the other pictures are loaded as they are.
    const QImage mask = load("main_mask.jpg");
    if (mask.isNull()) return fail("no main_mask.jpg in " + skinDir.toStdString());
    QDir().mkpath(outDir);
    const QDir out(outDir);
    const QString pending = QStringLiteral("配置完成，请点击鼠标第[1]键运行驱动");
    const QString running = QStringLiteral("驱动运行中...");

    {  // Main page: profile 1, factory functions, slot 2's box hovered, awaiting button 1.
        Composer c{load("main_normal.jpg"), load("main_over.jpg"), load("main_down.jpg")};
        // The function box of slot 2. Its picture is taken from the over page and its name is
        // drawn in red below.
        const int hoveredBox = kFunctionBoxOffset + 2;
        c.copy(d.main[hoveredBox], c.over);
        c.copy(d.main[kFirstDpiStageIndicator], c.down);
        const QImage knob = load("dpi_slider.jpg");
        // The setting chosen for each DPI stage. Stage k's knob is drawn on element
        // dpiSettingElementOf(k, setting[k]), and that stage's switch is shown pressed.
        const std::uint8_t setting[kDpiStageCount] = {1, 2, 4, 0};
        for (int k = 0; k < kDpiStageCount; ++k) {
            const Element& e = d.main[dpiSettingElementOf(k, setting[k])];
            QPainter p(&c.canvas);
            // Only the knob picture's top-left part, clipped to the element's size, is drawn.
            p.drawImage(QPoint(e.x, e.y), knob, QRect(0, 0, e.width, e.height));
            p.end();
            c.copy(d.main[kFirstDpiStageSwitch + k], c.down);
        }
        c.copy(d.main[kFirstWheelChoice], c.down);
        c.copy(d.main[kConfirmIndicatorOffset + 1], c.over);
        frameStates(c, d, kMainTab, kNoElement);
        QPainter p(&c.canvas);
        p.setFont(captionFont());
        frameCaptions(p, d, kMainTab, pending);
        // The function shown in each button slot, as an index into functionNames. For example,
        // slot 3 shows name 5.
        const int functions[kButtonSlotCount] = {1, 2, 3, 5, 4, 6, 13};
        // Captions of the caption-only elements from kFirstCaptionOnly through element 36 are
        // drawn in white.
        for (int i = kFirstCaptionOnly; i <= 36; ++i)
            caption(p, d.main[i], QString::fromUtf8(d.main[i].caption.c_str()), Qt::white);
        for (int s = 0; s < kButtonSlotCount; ++s) {
            const Element& e = d.main[kFirstFunctionBox + s];
            const QFontMetrics m(p.font());
            p.setPen(kFirstFunctionBox + s == hoveredBox ? QColor(255, 0, 0) : QColor(Qt::white));
            // Names start 5 px inside the box, the same inset checkDesign assumes when it tests
            // that they fit.
            p.drawText(e.x + 5, e.y + (e.height - m.height()) / 2 + m.ascent(),
                       QString::fromUtf8(d.functionNames[functions[s]].c_str()));
        }
        p.end();
        shaped(c.canvas, mask).save(out.filePath(QStringLiteral("skin_main.png")));

        // The same page with the function picker open on slot 2 and its shortcut list.
        QImage withMenu = c.canvas;
        QPainter q(&withMenu);
        q.setFont(captionFont());
        const QFontMetrics m(q.font());
        const int mx = d.main[hoveredBox].x;
        // The picker opens directly below the hovered box, aligned with its left edge.
        const int my = d.main[hoveredBox].y + d.main[hoveredBox].height;
        const int r1 = d.menuRowHeight;
        QImage menu = load("menu_normal.jpg");
        {
            QPainter mp(&menu);
            // Row 10 (offset r1 * 9) is taken from the over picture to show it hovered, and its
            // name is drawn in red.
            mp.drawImage(QPoint(0, r1 * 9), load("menu_over.jpg"),
                         QRect(0, r1 * 9, d.menuWidth, r1));
        }
        q.drawImage(QPoint(mx, my), menu);
        for (int r = 1; r <= 10; ++r) {
            const QString t = QString::fromUtf8(d.functionNames[r].c_str());
            q.setPen(r == 10 ? QColor(255, 0, 0) : QColor(Qt::white));
            q.drawText(mx + (d.menuWidth - m.horizontalAdvance(t)) / 2,
                       my + r1 * (r - 1) + (r1 - m.height()) / 2 + m.ascent(), t);
        }
        const int sx = mx + d.menuWidth;
        const int sy = my + r1 * 9;  // row 10 opens its list level with itself
        const int r2 = d.subMenuRowHeight;
        // Only the top ten rows of the second-level picture, plus one pixel, are used.
        QImage sub = load("advanced menu_normal.jpg").copy(0, 0, d.subMenuWidth, 10 * r2 + 1);
        {
            QPainter sp(&sub);
            sp.drawImage(QPoint(0, r2 * 2), load("advanced menu_down.jpg"),
                         QRect(0, r2 * 2, d.subMenuWidth, r2));
        }
        // The list's top is 9 rows above sy, so its tenth row starts at sy. For example, with r2 =
        // 20 and sy = 300, the top is 120 and row 10 starts at 300.
        q.drawImage(QPoint(sx, sy - 9 * r2), sub);
        for (int a = 1; a <= 10; ++a) {
            // The second-level list shows function names 31 to 40. Entry 3 is drawn red to match
            // the pressed row taken from the down picture.
            const QString t = QString::fromUtf8(d.functionNames[30 + a].c_str());
            q.setPen(a == 3 ? QColor(255, 0, 0) : QColor(Qt::white));
            q.drawText(sx + (d.subMenuWidth - m.horizontalAdvance(t)) / 2,
                       sy - 9 * r2 + r2 * (a - 1) + (r2 - m.height()) / 2 + m.ascent(), t);
        }
        q.end();
        shaped(withMenu, mask).save(out.filePath(QStringLiteral("skin_pickers.png")));
        // The warning dialog where it opens: below slot 1's box, the only left click.
        QImage withWarning = c.canvas;
        QImage warning = load("warning_normal.jpg");
        {
            QPainter wp(&warning);
            // The first warning element is shown hovered. All warning captions are drawn in red.
            const Element& ok = d.warning[0];
            wp.drawImage(QPoint(ok.x, ok.y), load("warning_over.jpg"),
                         QRect(ok.x, ok.y, ok.width, ok.height));
            wp.setFont(captionFont());
            for (const Element& e : d.warning)
                caption(wp, e, QString::fromUtf8(e.caption.c_str()), QColor(255, 0, 0));
        }
        const QImage wmask = QImage(skin.filePath(QStringLiteral("warning_mask.bmp")));
        {
            QPainter wq(&withWarning);
            const Element& box = d.main[kFirstFunctionBox];
            wq.drawImage(QPoint(box.x, box.y + box.height), shaped(warning, wmask));
        }
        shaped(withWarning, mask).save(out.filePath(QStringLiteral("skin_warning.png")));
    }
    {  // Advanced page: pointer speed 10, repeat on, the add button hovered.
        Composer c{load("advanced_normal.jpg"), load("advanced_over.jpg"),
                   load("advanced_down.jpg")};
        c.copy(d.advanced[advanced_element::kAddMacro], c.over);
        // The last pointer-speed choice is shown pressed, along with the repeat switch.
        c.copy(d.advanced[advanced_element::kLastPointerSpeedChoice], c.down);
        c.copy(d.advanced[advanced_element::kRepeatSwitch], c.down);
        frameStates(c, d, kAdvancedTab, kNoElement);
        QPainter p(&c.canvas);
        p.setFont(captionFont());
        frameCaptions(p, d, kAdvancedTab, running);
        // Captions are drawn for all 20 advanced elements. The two step counters show sample
        // counts instead of their stored captions.
        for (int k = 0; k <= 19; ++k) {
            QString t = QString::fromUtf8(d.advanced[k].caption.c_str());
            if (k == advanced_element::kPressLineCount) t = QStringLiteral("↓3");
            if (k == advanced_element::kReleaseLineCount) t = QStringLiteral("↑3");
            const bool hovered = k == advanced_element::kAddMacro;
            caption(p, d.advanced[k], t, hovered ? QColor(255, 0, 0) : QColor(Qt::white));
        }
        p.end();
        shaped(c.canvas, mask).save(out.filePath(QStringLiteral("skin_advanced.png")));
    }
    {  // Colour page: breathing mode, the blue stage lit, the steady mode hovered.
        Composer c{load("color_normal_pink.jpg"), load("color_over_red.jpg"),
                   load("color_down_purple.jpg")};
        // The third LED mode choice is hovered and the first one is pressed. Only the swatch's
        // rectangle is taken from the blue picture.
        c.copy(d.colour[colour_element::kFirstLedModeChoice + 2], c.over);
        c.copy(d.colour[colour_element::kFirstLedModeChoice], c.down);
        c.copy(d.colour[colour_element::kLedSwatch], load("color_over_blue.jpg"));
        frameStates(c, d, kColourTab, kNoElement);
        QPainter p(&c.canvas);
        p.setFont(captionFont());
        frameCaptions(p, d, kColourTab, running);
        // Captions are drawn for colour elements 0 through 10.
        for (int k = 0; k <= 10; ++k) {
            caption(p, d.colour[k], QString::fromUtf8(d.colour[k].caption.c_str()), Qt::white);
        }
        p.end();
        shaped(c.canvas, mask).save(out.filePath(QStringLiteral("skin_color.png")));
    }
    std::printf("previews written to %s\n", qPrintable(outDir));
    return 0;
}

}  // namespace
}  // namespace torvane::skin

int main(int argc, char** argv) {
    // The platform must be set before QGuiApplication is constructed. Without it the tool would
    // need a display; a platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QStringLiteral("--compare")) {
        return torvane::skin::compare(args[2], args[3]);
    }
    if (args.size() == 4 && args[1] == QStringLiteral("--previews")) {
        return torvane::skin::previews(args[2], args[3]);
    }
    // Every size must be an integer from 16 to 1024. A bad size gives exit status 2, like a usage
    // error, while a failed write gives 1.
    if (args.size() >= 4 && args[1] == QStringLiteral("--icons")) {
        std::vector<int> sizes;
        for (qsizetype i = 3; i < args.size(); ++i) {
            bool ok = false;
            const int size = args[i].toInt(&ok);
            if (!ok || size < 16 || size > 1024) {
                std::fprintf(stderr, "skin_builder: not an icon size: %s\n", qPrintable(args[i]));
                return 2;
            }
            sizes.push_back(size);
        }
        std::string error;
        if (!torvane::skin::writeAppIcons(args[2], QStringLiteral("torvane-gmouse"), sizes,
                                          &error)) {
            std::fprintf(stderr, "skin_builder: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    // A single argument that does not start with "--" is taken as the output folder. An unknown
    // option therefore falls through to the usage text.
    if (args.size() == 2 && !args[1].startsWith(QStringLiteral("--"))) {
        return torvane::skin::build(args[1]);
    }
    std::fprintf(stderr,
                 "usage: skin_builder OUTPUT_DIR\n"
                 "       skin_builder --compare BUILT_DIR SHIPPED_DIR\n"
                 "       skin_builder --previews SKIN_DIR OUTPUT_DIR\n"
                 "       skin_builder --icons OUTPUT_DIR SIZE...\n");
    // Status 2 marks a usage error, apart from the 1 used for build and compare failures.
    return 2;
}
