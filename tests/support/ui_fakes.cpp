/*
 * Supports the skin tests with a loader of prepared images keyed by file name and a canvas that
 * records each drawing call as an Op. The canvas turns image references back into names through
 * the loader's nameOf, so it must be given the same loader that handed out the images. The query
 * helpers then search ops for what a test expects.
 */
#include "support/ui_fakes.h"

namespace torvane::test {

std::shared_ptr<const Image> FakeImageLoader::load(std::string_view fileName) {
    // Every request is counted, found or not, so a test can check that a missing picture was asked
    // for.
    ++loads[std::string(fileName)];
    const auto found = m_images.find(fileName);
    // An unknown name yields null.
    return found == m_images.end() ? nullptr : found->second;
}

void FakeImageLoader::add(std::string_view fileName, Image image) {
    // Adding a name again replaces the stored picture; images handed out earlier stay alive
    // through their shared_ptr, but nameOf no longer finds them.
    m_images[std::string(fileName)] = std::make_shared<const Image>(std::move(image));
}

void FakeImageLoader::addFilled(const std::vector<std::string_view>& names, std::int32_t width,
                                std::int32_t height, std::uint32_t pixel) {
    for (std::string_view name : names) add(name, Image::filled(width, height, pixel));
}

void FakeImageLoader::remove(std::string_view fileName) {
    const auto found = m_images.find(fileName);
    // Removing an unknown name does nothing.
    if (found != m_images.end()) m_images.erase(found);
}

std::string FakeImageLoader::nameOf(const Image& image) const {
    // Matches by address, not content, so only the very object load returned gets its name; a copy
    // or a replaced picture gives "?".
    for (const auto& [name, picture] : m_images) {
        if (picture.get() == &image) return name;
    }
    return "?";
}

void RecordingCanvas::copyRect(const Image& source, const Rect& rect) {
    ops.push_back(Op{Kind::Copy, m_images.nameOf(source), rect, {}, {}});
}

void RecordingCanvas::drawTopLeft(const Image& source, std::int32_t x, std::int32_t y,
                                  std::int32_t width, std::int32_t height) {
    ops.push_back(Op{Kind::TopLeft, m_images.nameOf(source), Rect{x, y, width, height}, {}, {}});
}

void RecordingCanvas::fillRect(const Rect& rect, Colour colour) {
    ops.push_back(Op{Kind::Fill, {}, rect, {}, colour});
}

void RecordingCanvas::drawText(std::int32_t x, std::int32_t y, std::u16string_view text,
                               Colour colour) {
    ops.push_back(Op{Kind::Text, {}, Rect{x, y, 0, 0}, std::u16string(text), colour});
}

TextSize RecordingCanvas::measureText(std::u16string_view text) {
    // Every UTF-16 unit is 7 pixels wide whatever the character, so u"abc" measures 21 by 12 and a
    // surrogate pair counts as two units.
    return TextSize{static_cast<std::int32_t>(text.size()) * kUnitWidth, kTextHeight};
}

std::vector<Rect> RecordingCanvas::copiesFrom(std::string_view picture) const {
    std::vector<Rect> rects;
    for (const Op& op : ops) {
        if (op.kind == Kind::Copy && op.picture == picture) rects.push_back(op.rect);
    }
    return rects;
}

std::string RecordingCanvas::lastCopyOf(const Rect& rect) const {
    std::string picture;
    for (const Op& op : ops) {
        // The scan goes on to the end, so the latest matching copy wins; TopLeft draws are not
        // considered.
        if (op.kind == Kind::Copy && op.rect == rect) picture = op.picture;
    }
    return picture;
}

std::vector<RecordingCanvas::Op> RecordingCanvas::texts() const {
    std::vector<Op> result;
    for (const Op& op : ops) {
        if (op.kind == Kind::Text) result.push_back(op);
    }
    return result;
}

const RecordingCanvas::Op* RecordingCanvas::textOp(std::u16string_view text) const {
    for (const Op& op : ops) {
        // Returns the first match in drawing order; the pointer is into ops and is only valid
        // until ops changes.
        if (op.kind == Kind::Text && op.text == text) return &op;
    }
    return nullptr;
}

}  // namespace torvane::test
