// Helpers for the map tests: a map that releases itself, and reading what a
// map writes (its storage, its picture on standard output, its hex file).
#ifndef BITEXACT_MAP_TEST_SUPPORT_H
#define BITEXACT_MAP_TEST_SUPPORT_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "read_file.h"
#include "roomgrid.h"

// ROOMGRID_ASAN is defined in a build with the address sanitizer, whose
// reservations do not fit a test's tight limit on address space.
#if defined(__SANITIZE_ADDRESS__)
#define ROOMGRID_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROOMGRID_ASAN 1
#endif
#endif

// A map made solid on construction and released on destruction.
struct solid_map {
    dungeon_map map{};
    solid_map(std::int32_t x, std::int32_t y) { make_solid_map(&map, x, y); }
    ~solid_map() { clear_map(&map); }
    solid_map(const solid_map &) = delete;
    solid_map &operator=(const solid_map &) = delete;
};

// Runs body with standard output sent to a temporary file and returns what
// it wrote there.
std::string capture_stdout(const std::function<void()> &body);

// A path in the test's temporary directory, unique to this test and process.
std::string temp_path(const std::string &name);

// The storage bytes of a map, ceil(x / 8) * y of them.
std::vector<unsigned char> map_storage(const dungeon_map &map);

// The picture print_map writes.
std::string printed(const dungeon_map &map);

// The hex file save_map writes ("" when it fails).
std::string saved(const dungeon_map &map);

#endif
