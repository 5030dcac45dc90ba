/*
 * Paints the main window into a canvas. paintMainWindow either blacks out the client area and
 * centres the icon while minimised, or runs a PagePainter once. PagePainter::paint loads the
 * current page's normal, over and down pictures. It lays the normal picture down as the
 * background, then copies element rectangles from the over or down picture wherever the hover,
 * press or saved state marks them, and finally draws text. Each later step paints over the earlier
 * ones. The captions in the skin layout are rewritten on every paint before they are drawn.
 */
#include "ui/main_window/main_window_painter.h"

#include <memory>
#include <span>

#include "base/text.h"
#include "profile/button_function.h"
#include "ui/canvas.h"
#include "ui/main_window/elements.h"
#include "ui/skin/image_loader.h"
#include "ui/window_state.h"

namespace torvane {

namespace {

using namespace main_element;

// Function box text is left-aligned this many pixels inside its box rather than centred.
constexpr int kFunctionTextIndent = 5;
// Codes at or above this one name macros: code minus this value is the macro's index, so the
// Macro1 code plus 2 selects macros[2].
constexpr std::int32_t kFirstMacroFunction = codeOf(ButtonFunction::Macro1);

// The three skin pictures of one page. Overlays copy an element's rectangle from over or down onto
// the normal picture.
struct PagePictures {
    std::string_view normal;
    std::string_view over;
    std::string_view down;
};

// Indexed by static_cast<int>(page), so the rows must stay in the order of the Page values. The
// colour page's swatch also uses the gray and blue pictures, which are loaded apart from these.
constexpr PagePictures kPictures[] = {
    {skin_file::kMainNormal, skin_file::kMainOver, skin_file::kMainDown},
    {skin_file::kAdvancedNormal, skin_file::kAdvancedOver, skin_file::kAdvancedDown},
    {skin_file::kColourNormalPink, skin_file::kColourOverRed, skin_file::kColourDownPurple},
};

// A page number that is none of the three (it cannot be set through the input) paints the main
// page.
Page shownPage(Page page) {
    switch (page) {
        case Page::Main:
        case Page::Advanced:
        case Page::Colour:
            return page;
    }
    return Page::Main;
}

// Takes a 64-bit index so that a sum such as an offset plus a stored level cannot overflow. A
// negative or too large index gives null, and a null rect makes copy() skip the element.
const SkinRect* elementRect(std::span<const SkinRect> rects, std::int64_t element) {
    if (element < 0 || element >= static_cast<std::int64_t>(rects.size())) return nullptr;
    return &rects[static_cast<std::size_t>(element)];
}

// The same bounds check as elementRect for any span, used on the macro table and the function
// names.
template <typename T>
const T* entry(std::span<const T> items, std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(index)];
}

// Built for one paint and dropped afterwards. paint() sets m_page and the three pictures before
// any helper runs, and every helper depends on them.
class PagePainter {
  public:
    PagePainter(WindowState& state, ImageLoader& images, Canvas& canvas)
        : m_state(state), m_skin(state.skinLayout), m_images(images), m_canvas(canvas) {}

    void paint() {
        // shownPage keeps the kPictures index within 0..2.
        m_page = shownPage(m_state.currentPage);
        const PagePictures& pictures = kPictures[static_cast<int>(m_page)];
        // A picture that cannot be loaded stays null. Its copies are then skipped by copy().
        m_normal = loadSkinImage(m_images, pictures.normal);
        m_over = loadSkinImage(m_images, pictures.over);
        m_down = loadSkinImage(m_images, pictures.down);

        // The order is background, hovered element, page overlays, frame, captions, so text ends
        // up above every picture.
        drawBackground();
        drawHoveredPageElement();
        switch (m_page) {
            case Page::Main:
                drawMainOverlays();
                break;
            case Page::Advanced:
                drawAdvancedOverlays();
                break;
            case Page::Colour:
                drawColourOverlays();
                break;
        }
        drawFrame(tabElementOf(m_page));
        drawCaptions(captionSlotsOf(m_page));
    }

  private:
    // The rectangles that the current page's hover index refers to. The main page and any
    // unmatched value use mainRects.
    std::span<const SkinRect> pageRects() const {
        switch (m_page) {
            case Page::Advanced:
                return m_skin.advancedRects;
            case Page::Colour:
                return m_skin.colourRects;
            case Page::Main:
                break;
        }
        return m_skin.mainRects;
    }

    void copy(const std::shared_ptr<const Image>& picture, std::span<const SkinRect> rects,
              std::int64_t element) {
        const SkinRect* rect = elementRect(rects, element);
        if (picture && rect) m_canvas.copyRect(*picture, *rect);
    }
    void copyMain(const std::shared_ptr<const Image>& picture, std::int64_t element) {
        copy(picture, m_skin.mainRects, element);
    }

    // The canvas is filled black only when the normal picture is missing or smaller than the mask.
    // For a 400 x 300 mask and a 380 x 300 picture, the fill leaves a 20-pixel black strip that
    // the copy does not cover.
    void drawBackground() {
        const Rect whole{0, 0, m_skin.maskWidth, m_skin.maskHeight};
        if (!m_normal || m_normal->width < whole.width || m_normal->height < whole.height) {
            m_canvas.fillRect(whole, kBlack);
        }
        if (m_normal) m_canvas.copyRect(*m_normal, Rect{0, 0, m_normal->width, m_normal->height});
    }

    void drawHoveredPageElement() {
        // All three hover values are kept up to date. Only the current page's value picks the
        // element here; the frame's main hover is redrawn later in drawFrame.
        std::int32_t hovered = m_state.hoverMainElement;
        if (m_page == Page::Advanced) hovered = m_state.hoverAdvancedElement;
        if (m_page == Page::Colour) hovered = m_state.hoverColourElement;
        if (hovered == kNoElement) return;
        copy(m_state.elementPressed ? m_down : m_over, pageRects(), hovered);
    }

    void drawMainOverlays() {
        const MouseConfig& config = m_state.config;
        // The indicator of the current DPI level: level 2 lights kFirstDpiStageIndicator + 2, and
        // a level out of range lights nothing.
        copyMain(m_down, kFirstDpiStageIndicator + std::int64_t{config.currentDpiLevel.load()});

        // The slider picture is drawn at each stage's chosen stop, found through
        // dpiSettingElement, at the top left of that stop's rectangle.
        const std::shared_ptr<const Image> slider = loadSkinImage(m_images, skin_file::kDpiSlider);
        for (int k = 0; k < kDpiStageCount; ++k) {
            const auto stage = static_cast<std::size_t>(k);
            const SkinRect* stop = elementRect(m_skin.mainRects, m_state.dpiSettingElement[stage]);
            if (slider && stop) {
                m_canvas.drawTopLeft(*slider, stop->x, stop->y, stop->width, stop->height);
            }
            // Only the value 1 counts as enabled. Any other value leaves the switch as the
            // background shows it.
            if (config.dpiLevelEnabled[stage] == 1) copyMain(m_down, kFirstDpiStageSwitch + k);
        }

        // A wheel mode of 0 picks the first choice, and any other value picks the last.
        copyMain(m_down, config.wheelMode == 0 ? kFirstWheelChoice : kLastWheelChoice);

        // Until the mouse acknowledges, the pending button's indicator swaps between the over and
        // down pictures as confirmBlinkOn toggles.
        if (m_state.ackReceived == 0) {
            copyMain(m_state.confirmBlinkOn ? m_over : m_down,
                     kConfirmIndicatorOffset + std::int64_t{m_state.pendingConfirmButton.load()});
        }
    }

    void drawAdvancedOverlays() {
        const std::span<const SkinRect> rects = m_skin.advancedRects;
        if (m_state.recording) copy(m_down, rects, advanced_element::kRecord);
        // The pointer speed value is used directly as the advanced element to show pressed.
        copy(m_down, rects, m_state.config.pointerSpeed.load());
        if (m_state.config.macroRepeatWhileHeld != 0) {
            copy(m_down, rects, advanced_element::kRepeatWhileHeld);
        }
        const std::int32_t index = m_state.currentMacroIndex;
        // The macro table is read through its read() accessor. An index outside the table counts
        // as repeat off.
        const bool repeatOn = m_state.macroTable.read([index](const MacroTable& table) {
            const Macro* macro = entry<Macro>(table.macros, index);
            return macro != nullptr && macro->repeatEnabled == 1;
        });
        if (repeatOn) copy(m_down, rects, advanced_element::kRepeatSwitch);
    }

    void drawColourOverlays() {
        const std::span<const SkinRect> rects = m_skin.colourRects;
        // The LED mode value is itself the colour element shown pressed.
        copy(m_down, rects, m_state.config.ledMode.load());
        constexpr std::int32_t kSwatch = colour_element::kLedSwatch;
        // The dark preview shows the gray picture's swatch whatever the preview stage is.
        if (m_state.ledPreviewDark) {
            copy(loadSkinImage(m_images, skin_file::kColourNormalGray), rects, kSwatch);
            return;
        }
        // Stage 0 takes the swatch from the blue picture, stage 2 from over and stage 3 from down.
        // Stage 1 and any other value keep the swatch of the background.
        switch (m_state.ledPreviewStage.load()) {
            case 0:
                copy(loadSkinImage(m_images, skin_file::kColourOverBlue), rects, kSwatch);
                break;
            case 2:
                copy(m_over, rects, kSwatch);
                break;
            case 3:
                copy(m_down, rects, kSwatch);
                break;
            default:
                break;  // stage 1 shows the swatch of the normal picture
        }
    }

    // Each frame element is copied at most once, in priority order: the selected profile selector,
    // then the hovered element, then the current page's tab. A hovered selected profile therefore
    // stays pressed. currentConfigIndex 1 selects element kProfileSelectorOffset + 1.
    void drawFrame(std::int32_t tabElement) {
        const std::int64_t selectedProfile =
            std::int64_t{m_state.currentConfigIndex.load()} + kProfileSelectorOffset;
        for (int i = 0; i <= kLastFrameElement; ++i) {
            if (i == selectedProfile) {
                copyMain(m_down, i);
            } else if (i == m_state.hoverMainElement) {
                copyMain(m_state.elementPressed ? m_down : m_over, i);
            } else if (i == tabElement) {
                copyMain(m_down, i);
            }
        }
    }

    // Centres the text with its measured size and integer division. A 40-pixel text in a rect with
    // x 10 and width 60 starts at x 30. Text wider than the rect starts left of it. Empty text or
    // a null rect draws nothing.
    void drawCentred(std::u16string_view text, const SkinRect* rect, Colour colour) {
        if (text.empty() || rect == nullptr) return;
        const TextSize size = m_canvas.measureText(text);
        m_canvas.drawText(rect->x + (rect->width - size.width) / 2,
                          rect->y + (rect->height - size.height) / 2, text, colour);
    }

    // Macro codes give the macro's name and other codes index functionNames. A code that matches
    // no entry, including a negative one, gives empty text, and the box is then left blank.
    std::u16string functionBoxText(int slot) const {
        const std::int32_t code = m_state.config.buttonFunction[static_cast<std::size_t>(slot)];
        if (code >= kFirstMacroFunction) {
            return m_state.macroTable.read([code](const MacroTable& table) {
                const Macro* macro = entry<Macro>(table.macros, code - kFirstMacroFunction);
                if (macro == nullptr) return std::u16string();
                std::u16string_view name(macro->name.data(), macro->name.size());
                // The name is a fixed char16_t array cut at its first NUL. Without a NUL, find
                // gives npos and substr keeps the whole array.
                return std::u16string(name.substr(0, name.find(u'\0')));
            });
        }
        const std::u16string* name = entry<std::u16string>(m_skin.functionNames, code);
        return name ? *name : std::u16string();
    }

    void drawFunctionBox(int element) {
        // Function box elements map to button slots by subtracting kFunctionBoxOffset.
        const std::u16string text = functionBoxText(element - kFunctionBoxOffset);
        const SkinRect& rect = m_skin.mainRects[static_cast<std::size_t>(element)];
        if (text.empty()) return;
        const TextSize size = m_canvas.measureText(text);
        m_canvas.drawText(rect.x + kFunctionTextIndent, rect.y + (rect.height - size.height) / 2,
                          text, m_state.hoverMainElement == element ? kRed : kWhite);
    }

    // The captions in the skin layout are rewritten first. The status line is rewritten on every
    // page; the record label and event counts only on the advanced page. Then slots
    // 0..captionSlots-1 are routed. Frame slots, and main slots after the function boxes, centre
    // their main caption. Main function boxes get drawFunctionBox. Slots on the other pages map to
    // page element i - kFirstPageCaptionSlot.
    void drawCaptions(int captionSlots) {
        m_skin.mainCaptions[kStatusLine] = statusLineText(m_state);
        if (m_page == Page::Advanced) {
            auto& captions = m_skin.advancedCaptions;
            // The record button is labelled "stop" while recording and "record" otherwise.
            captions[advanced_element::kRecord] = m_state.recording ? u"停止" : u"录制";
            // The press and release line counts are shown behind a down and an up arrow.
            captions[advanced_element::kPressLineCount] = u"↓" + decimal16(m_state.pressLineCount);
            captions[advanced_element::kReleaseLineCount] =
                u"↑" + decimal16(m_state.releaseLineCount);
        }
        for (int i = 0; i < captionSlots; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            if (i <= kLastFrameElement || (m_page == Page::Main && i > kLastFunctionBox)) {
                // Only the status line is yellow.
                drawCentred(m_skin.mainCaptions[slot], &m_skin.mainRects[slot],
                            i == kStatusLine ? kYellow : kWhite);
            } else if (m_page == Page::Main) {
                drawFunctionBox(i);
            } else if (m_page == Page::Advanced) {
                const int k = i - kFirstPageCaptionSlot;
                drawCentred(m_skin.advancedCaptions[static_cast<std::size_t>(k)],
                            elementRect(m_skin.advancedRects, k),
                            k == m_state.hoverAdvancedElement ? kRed : kWhite);
            } else {
                const int k = i - kFirstPageCaptionSlot;
                const SkinRect* rect = elementRect(m_skin.colourRects, k);
                // The colour page's DPI text follows the setting applied to the current level, not
                // a stored caption, and turns red while hovered.
                if (k == colour_element::kDpiValueText) {
                    drawCentred(dpiValueText(appliedDpiIndex()), rect,
                                m_state.hoverColourElement == k ? kRed : kWhite);
                } else {
                    drawCentred(m_skin.colourCaptions[static_cast<std::size_t>(k)], rect, kWhite);
                }
            }
        }
    }

    // Returns -1 for a level outside 0..kDpiStageCount-1; dpiValueText then falls to its default.
    // If level 1 has applied setting 3, the text is "2000".
    std::int32_t appliedDpiIndex() const {
        const std::int32_t level = m_state.config.currentDpiLevel;
        if (level < 0 || level >= kDpiStageCount) return -1;
        return m_state.appliedDpiSetting[static_cast<std::size_t>(level)];
    }

    WindowState& m_state;
    // A non-const reference, because drawCaptions writes captions into the layout.
    SkinLayout& m_skin;
    ImageLoader& m_images;
    Canvas& m_canvas;
    Page m_page = Page::Main;
    std::shared_ptr<const Image> m_normal;
    std::shared_ptr<const Image> m_over;
    std::shared_ptr<const Image> m_down;
};

}  // namespace

// Index 1 and every index outside 0..4 share the default text.
std::u16string_view dpiValueText(std::int32_t dpiValueIndex) {
    switch (dpiValueIndex) {
        case 0:
            return u"3200";
        case 2:
            return u"1600";
        case 3:
            return u"2000";
        case 4:
            return u"2400";
        default:
            return u"1200";
    }
}

// Only the bracketed button number changes with confirmBlinkOn. A space takes its place while the
// blink is off, so the number flashes.
std::u16string statusLineText(const WindowState& state) {
    if (state.ackReceived != 0) return u"驱动运行中...";
    std::u16string text = u"配置完成，请点击鼠标第[";
    text += state.confirmBlinkOn ? decimal16(state.pendingConfirmButton.load()) : u" ";
    text += u"]键运行驱动";
    return text;
}

PaintResult paintMainWindow(WindowState& state, ImageLoader& images, Canvas& canvas,
                            const PaintView& view) {
    PaintResult result;
    // The flag is cleared here, so only one paint asks the caller to close the picker.
    if (state.closePickerOnPaint) {
        state.closePickerOnPaint = false;
        result.closePicker = true;
    }
    // The +1 rounds the centring up when the spare space is odd: a 33-pixel client area and a
    // 32-pixel icon give an offset of 1.
    if (view.minimised) {
        canvas.fillRect(Rect{0, 0, view.clientWidth, view.clientHeight}, kBlack);
        if (view.icon != nullptr) {
            canvas.drawTopLeft(*view.icon, (view.clientWidth - view.icon->width + 1) / 2,
                               (view.clientHeight - view.icon->height + 1) / 2, view.icon->width,
                               view.icon->height);
        }
        return result;
    }
    PagePainter(state, images, canvas).paint();
    return result;
}

}  // namespace torvane
