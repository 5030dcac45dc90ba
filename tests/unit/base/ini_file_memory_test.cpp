// The memory an INI document costs, measured by counting the heap in use: this test program
// replaces the global allocation functions with counting ones.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "base/ini_file.h"
#include "support/fakes.h"

namespace {

// The size the allocator really gave a block.
std::size_t blockSize(void* block) {
#if defined(_WIN32)
    return _msize(block);
#else
    return malloc_usable_size(block);
#endif
}

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* countedAllocation(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    const std::size_t live = liveBytes += blockSize(block);
    std::size_t peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return block;
}

void countedRelease(void* block) {
    if (block == nullptr) return;
    liveBytes -= blockSize(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    return countedAllocation(size);
}
void* operator new[](std::size_t size) {
    return countedAllocation(size);
}
void operator delete(void* block) noexcept {
    countedRelease(block);
}
void operator delete[](void* block) noexcept {
    countedRelease(block);
}
void operator delete(void* block, std::size_t) noexcept {
    countedRelease(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    countedRelease(block);
}

namespace torvane {
namespace {

// 10 MB of bare CR line endings: reading, looking up, changing and writing it back costs a few
// times its size, not a hundred.
TEST(IniFileMemoryTest, ManyShortLinesCostASmallMultipleOfTheFile) {
    test::TempDir dir;
    const auto path = dir / "config.ini";
    constexpr std::size_t kSize = 10 * 1024 * 1024;
    {
        std::string bytes = "[Config1]\rK1=5\r";
        bytes.resize(kSize, '\r');
        test::writeFile(path, bytes);
    }

    const std::size_t before = liveBytes.load();
    peakBytes = before;
    {
        IniRead read = IniFile::read(path);
        ASSERT_TRUE(read.status);
        EXPECT_EQ(read.file.value("Config1", "K1", 4), u"5");
        EXPECT_EQ(read.file.value("Config2", "K1", 4), u"");
        read.file.set("Config2", "K1", "7");
        read.file.set("Config1", "K2", "8");
        ASSERT_TRUE(read.file.save(path));
    }
    const std::size_t used = peakBytes.load() - before;
    EXPECT_LT(used, 5 * kSize) << "peak " << used << " bytes for a file of " << kSize;
    EXPECT_EQ(IniFile::load(path).value("Config1", "K2", 4), u"8");
}

TEST(IniFileMemoryTest, FileOverTheLimitIsRefused) {
    test::TempDir dir;
    const auto path = dir / "config.ini";
    test::writeFile(path, std::string(kMaxDataFileBytes + 1, '\r'));
    const IniRead read = IniFile::read(path);
    EXPECT_FALSE(read.status);
    EXPECT_EQ(read.status.reason(), "larger than the limit of 16 MB");
    EXPECT_FALSE(IniFile::update(path, [](IniFile& file) { file.set("A", "k", "1"); }));
    EXPECT_EQ(std::filesystem::file_size(path), kMaxDataFileBytes + 1);
}

}  // namespace
}  // namespace torvane
