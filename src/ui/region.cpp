/*
 * Implements the run-list pixel set: building a rectangle, testing a point, counting pixels,
 * toggling a rectangle and converting to banded rectangles. Every operation relies on the runs
 * being sorted by y, then x0. xorRect keeps that order by copying the runs above the rectangle,
 * rebuilding each covered scan line through xorLine, and appending the rest. contains finds a line
 * by binary search. bands walks the lines in order, growing the current band while each next line
 * repeats the runs of the one above.
 */
#include "ui/region.h"

#include <algorithm>
#include <iterator>

namespace torvane {

namespace {

using Run = Region::Run;

// Symmetric difference of the sorted, disjoint intervals of one line with [x0, x1).
void xorLine(std::vector<Run>::const_iterator first, std::vector<Run>::const_iterator last,
             std::int32_t y, std::int32_t x0, std::int32_t x1, std::vector<Run>& out) {
    // Every boundary of either set toggles membership, so the boundaries of the result are the
    // boundaries that occur an odd number of times.
    std::vector<std::int32_t> edges;
    // Two edges for each existing run, plus the two edges of the rectangle.
    edges.reserve(static_cast<std::size_t>(std::distance(first, last)) * 2 + 2);
    for (auto it = first; it != last; ++it) {
        edges.push_back(it->x0);
        edges.push_back(it->x1);
    }
    edges.push_back(x0);
    edges.push_back(x1);
    std::sort(edges.begin(), edges.end());
    std::vector<std::int32_t> toggles;
    for (std::size_t i = 0; i < edges.size();) {
        std::size_t j = i;
        while (j < edges.size() && edges[j] == edges[i]) ++j;
        // An edge that occurs an even number of times cancels out, which is how touching runs
        // merge. For example, run [0,5) xor [5,10) gives edges 0,5,5,10; 5 drops, leaving the
        // single run [0,10).
        if ((j - i) % 2 == 1) toggles.push_back(edges[i]);
        i = j;
    }
    // The total number of edges is even, so the odd-count edges are also even in number and pair
    // up into runs. For example, [2,6) xor [4,8) gives toggles 2,4,6,8, which become the runs
    // [2,4) and [6,8).
    for (std::size_t i = 0; i + 1 < toggles.size(); i += 2) {
        out.push_back(Run{y, toggles[i], toggles[i + 1]});
    }
}

}  // namespace

Region Region::rectangle(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    Region region;
    // A non-positive width or height returns the empty region with no runs.
    if (width <= 0 || height <= 0) return region;
    region.runs.reserve(static_cast<std::size_t>(height));
    for (std::int32_t row = 0; row < height; ++row) {
        region.runs.push_back(Run{y + row, x, x + width});
    }
    return region;
}

bool Region::contains(std::int32_t px, std::int32_t py) const {
    // Binary search for the first run of line py, which relies on the runs being sorted by y; the
    // loop below then scans only that line's runs.
    auto it = std::lower_bound(runs.begin(), runs.end(), py,
                               [](const Run& run, std::int32_t y) { return run.y < y; });
    for (; it != runs.end() && it->y == py; ++it) {
        if (it->x0 <= px && px < it->x1) return true;
    }
    return false;
}

std::int64_t Region::area() const {
    std::int64_t total = 0;
    // Each width is summed in 64 bits, so many rows of wide runs cannot overflow a 32-bit total.
    for (const Run& run : runs) total += std::int64_t{run.x1} - run.x0;
    return total;
}

void Region::xorRect(const Rect& rect) {
    if (rect.width <= 0 || rect.height <= 0) return;
    const std::int32_t top = rect.y;
    const std::int32_t bottom = rect.y + rect.height;
    const std::int32_t x0 = rect.x;
    const std::int32_t x1 = rect.x + rect.width;
    std::vector<Run> out;
    out.reserve(runs.size() + static_cast<std::size_t>(rect.height) * 2);
    auto it = runs.begin();
    while (it != runs.end() && it->y < top) out.push_back(*it++);
    // Every covered line is rebuilt, including lines with no runs, where xorLine adds [x0, x1) by
    // itself.
    for (std::int32_t y = top; y < bottom; ++y) {
        auto lineEnd = it;
        while (lineEnd != runs.end() && lineEnd->y == y) ++lineEnd;
        xorLine(it, lineEnd, y, x0, x1, out);
        it = lineEnd;
    }
    // Lines below the rectangle follow unchanged, so the sorted order holds across the whole
    // vector.
    out.insert(out.end(), it, runs.end());
    runs = std::move(out);
}

std::vector<Rect> Region::bands() const {
    std::vector<Rect> rects;
    std::size_t i = 0;
    // Index in rects of the first rectangle of the band being built.
    std::size_t bandStart = rects.size();
    auto sameLine = [&](std::size_t a, std::size_t aEnd, std::size_t b, std::size_t bEnd) {
        if (aEnd - a != bEnd - b) return false;
        for (std::size_t k = 0; k < aEnd - a; ++k) {
            if (runs[a + k].x0 != runs[b + k].x0 || runs[a + k].x1 != runs[b + k].x1) {
                return false;
            }
        }
        return true;
    };
    std::size_t prevLine = 0, prevLineEnd = 0;
    bool havePrev = false;
    while (i < runs.size()) {
        std::size_t lineEnd = i;
        while (lineEnd < runs.size() && runs[lineEnd].y == runs[i].y) ++lineEnd;
        // A line extends the band only when it lies directly below the previous line and has
        // identical runs. For example, rows 0 and 1 with [0,4) give {0,0,4,2}, but a row 3 with
        // [0,4) starts a new band because of the gap.
        const bool extends = havePrev && runs[prevLineEnd - 1].y + 1 == runs[i].y &&
                             sameLine(prevLine, prevLineEnd, i, lineEnd);
        if (extends) {
            // Every rectangle of the current band grows by one row together, so they all keep an
            // equal top and height.
            for (std::size_t k = bandStart; k < rects.size(); ++k) ++rects[k].height;
        } else {
            bandStart = rects.size();
            for (std::size_t k = i; k < lineEnd; ++k) {
                rects.push_back(Rect{runs[k].x0, runs[k].y, runs[k].x1 - runs[k].x0, 1});
            }
        }
        prevLine = i;
        prevLineEnd = lineEnd;
        havePrev = true;
        i = lineEnd;
    }
    return rects;
}

}  // namespace torvane
