/*
 * Reads a whole JSON fixture into a string by its name; a file that does not open records a
 * non-fatal test failure and gives an empty text.
 */
#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

// Reads a reply fixture from tests/fixtures/network/response/<name>.json.
inline std::string ResponseFixture(const std::string& name) {
    const std::string path = std::string(ORNAVEL_TEST_DATA_DIR) + "/network/response/" + name + ".json";
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << "missing fixture " << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
