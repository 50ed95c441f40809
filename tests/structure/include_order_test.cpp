// The folders of src/ form one order: a file includes only its own folder and earlier ones, so no two
// subsystems include each other. The order is the one the README's layout lists.
#include "runtime/data_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Earliest first. The platform layer stands beside the game: it may use the runtime only.
const std::vector<std::string> folder_order = {"runtime", "shared",  "shell",  "player",   "level", "hazards",
                                               "objects", "enemies", "bosses", "frontend", "story"};

int rank_of(const std::string& folder) {
    auto it = std::find(folder_order.begin(), folder_order.end(), folder);
    return it == folder_order.end() ? -1 : static_cast<int>(it - folder_order.begin());
}

// The folders of `#include "folder/file"` lines of a file.
std::vector<std::string> included_folders(const fs::path& file) {
    static const std::regex include_line(R"re(^\s*#\s*include\s*"([A-Za-z_0-9]+)/)re");
    std::vector<std::string> folders;
    std::ifstream in(file);
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, include_line)) folders.push_back(m[1]);
    return folders;
}

// "folder/file includes folder/" for every include of a later folder in `src/`, one a line.
std::string later_includes(const fs::path& src) {
    std::string faults;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), src);
        const std::string own = rel.begin()->string();
        const bool platform = own == "platform";
        const int own_rank = platform ? rank_of("runtime") : rank_of(own);
        if (own_rank < 0) {
            faults += rel.string() + " lies in a folder the order does not list\n";
            continue;
        }
        for (const std::string& f : included_folders(entry.path())) {
            const int r = rank_of(f);
            if (f == own || (r >= 0 && r <= own_rank)) continue;
            faults += rel.string() + " includes " + f + "/\n";
        }
    }
    return faults;
}

TEST(IncludeOrder, NoFileIncludesALaterFolder) {
    const fs::path src = fs::path(rt::data_dir()) / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    EXPECT_EQ(later_includes(src), "");
}

TEST(IncludeOrder, TheReadmeListsTheFoldersInTheSameOrder) {
    std::ifstream in(fs::path(rt::data_dir()) / "README.md");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    std::size_t at = 0;
    for (const std::string& f : folder_order) {
        const std::size_t found = readme.find("src/" + f + "/", at);
        ASSERT_NE(found, std::string::npos) << "src/" << f << "/ is missing from the README or out of order";
        at = found;
    }
}

TEST(IncludeOrder, ALaterIncludeIsFound) {
    // A tiny tree: a level file that includes the objects' folder, and one that keeps to the order.
    const fs::path root = fs::temp_directory_path() / "kibbet_include_order_test";
    fs::remove_all(root);
    fs::create_directories(root / "level");
    fs::create_directories(root / "objects");
    std::ofstream(root / "level" / "bad.cpp") << "#include \"level/bad.h\"\n#include \"objects/crate.h\"\n";
    std::ofstream(root / "objects" / "good.cpp") << "#include \"level/key.h\"\n#include <vector>\n";
    EXPECT_EQ(later_includes(root), "level/bad.cpp includes objects/\n");
    fs::remove_all(root);
}

} // namespace
