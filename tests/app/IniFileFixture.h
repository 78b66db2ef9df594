/*
 * Gives each test an empty folder under the system's temporary folder, named after the process id.
 * Its path member names a settings file in that folder, which put writes and get reads back as raw
 * bytes.
 */
#pragma once

// A settings file in a fresh folder of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

class IniFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("qm_ini_" + std::to_string(::getpid()));
        // This clears a folder that an earlier run with the same process id left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "varnholdstd.conf").string();
    }
    void TearDown() override
    {
        // A test may leave the folder read-only, and remove_all could not delete its contents
        // then, so owner rights come back first.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    void put(const std::string& s) { std::ofstream(path, std::ios::binary) << s; }
    std::string get()
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
    std::string path;
};
