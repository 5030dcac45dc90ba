// Replays fuzz inputs without libFuzzer: each argument is a file or a folder of files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// Runs the fuzz target's entry point once on each file named on the command line, or on every
// regular file found by walking a named folder recursively, and then prints how many inputs it
// ran. An error while listing a folder stops the run with exit code 1.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file as raw bytes. The extra parentheses stop the line from being parsed as
    // a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        std::error_code error;
        // A path that does not exist, or that cannot be checked, counts as a file here and goes to
        // replay.
        if (std::filesystem::is_directory(path, error)) {
            std::filesystem::recursive_directory_iterator entries(path, error);
            for (; !error && entries != std::filesystem::recursive_directory_iterator();
                 entries.increment(error)) {
                // This check can also set `error`, which ends the loop and is reported below as a
                // listing failure.
                if (entries->is_regular_file(error)) {
                    replay(entries->path());
                    ++count;
                }
            }
            if (error) {
                std::fprintf(stderr, "cannot list %s: %s\n", argv[i], error.message().c_str());
                return 1;
            }
        } else {
            replay(path);
            ++count;
        }
    }
    std::printf("replayed %d inputs\n", count);
    return 0;
}
