#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace vexa::testing {

// The 81-character puzzle lines of a file in tests/data (a .counts file's
// ":count" suffix is dropped); blank and '#' lines are skipped.
inline std::vector<std::string> ReadPuzzleLines(const std::string& fileName) {
    std::ifstream in(std::string(VEXA_TEST_DATA_DIR) + "/" + fileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 81 || line[0] == '#') continue;
        lines.push_back(line.substr(0, 81));
    }
    return lines;
}

}  // namespace vexa::testing
