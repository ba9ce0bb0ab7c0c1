/*
 * Collects what a map writes by letting it go to a temporary file and reading that back: the
 * picture through a redirected descriptor 1, the hex file through save_map. Both take their file
 * name from temp_path, which asks for the current test, so they work only while a test is running.
 */
#include "map_test_support.h"

#include "map_model.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <gtest/gtest.h>
#include <unistd.h>

std::string capture_stdout(const std::function<void()> &body)
{
    const std::string path = temp_path("stdout");
    // Text still buffered must reach the old descriptor before the switch, or it would turn up in
    // the capture.
    std::fflush(stdout);
    const int saved_fd = dup(STDOUT_FILENO);
    std::FILE *sink = std::fopen(path.c_str(), "w");
    if (saved_fd < 0 || sink == nullptr) {
        ADD_FAILURE() << "cannot redirect standard output to " << path;
        return {};
    }
    dup2(fileno(sink), STDOUT_FILENO);
    body();
    // Flushed while descriptor 1 is still the sink; after the restore the buffered rest would go
    // to the real output.
    std::fflush(stdout);
    dup2(saved_fd, STDOUT_FILENO);
    close(saved_fd);
    std::fclose(sink);
    std::string text = read_file(path);
    std::remove(path.c_str());
    return text;
}

std::string temp_path(const std::string &name)
{
    const auto *test = testing::UnitTest::GetInstance()->current_test_info();
    std::string tag = std::string(test->test_suite_name()) + "." + test->name() +
                      "." + std::to_string(getpid()) + "." + name;
    std::replace(tag.begin(), tag.end(), '/', '_'); // parameterised names
    return testing::TempDir() + "roomgrid." + tag;
}

std::vector<unsigned char> map_storage(const dungeon_map &map)
{
    const auto size =
        static_cast<std::size_t>(map_model::storage_bytes(map.x, map.y));
    return {map.data, map.data + size};
}

std::string printed(const dungeon_map &map)
{
    return capture_stdout([&] { print_map(&map); });
}

std::string saved(const dungeon_map &map)
{
    const std::string path = temp_path("hex");
    const int ok = save_map(&map, path.c_str());
    std::string text = read_file(path);
    std::remove(path.c_str());
    return ok == 1 ? text : std::string();
}
