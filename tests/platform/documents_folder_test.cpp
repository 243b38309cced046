// Where a file dialog starts: the folder given when it is one.

#include "platform/documents_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Never a file, a folder that is gone, or the folder the program was
// started from: then the system's own folders decide where
// (documents_folder_posix_test.cpp), as long as one of them is there.
TEST(DialogStartFolder, TheFolderGivenOnlyWhenItIsAFolderThatIsThere) {
    const testsupport::TempDir dir;
    fs::create_directories(dir.File("saves"));
    std::ofstream(dir.File("EDIT.bin")) << "not a folder";
    const auto wide = [](const fs::path& path) { return platform::Utf8ToUtf16(path.string()); };
    EXPECT_EQ(platform::DialogStartFolder(wide(dir.File("saves"))), wide(dir.File("saves")));
    for (const fs::path& refused : {dir.File("EDIT.bin"), dir.File("gone"), fs::path()}) {
        SCOPED_TRACE(refused.string());
        const auto found = platform::DialogStartFolder(wide(refused));
        if (!found) {
            continue;  // no folder of the system's is there either
        }
        EXPECT_NE(*found, wide(refused));
        EXPECT_TRUE(fs::is_directory(fs::path(platform::Utf16ToUtf8(*found))));
        EXPECT_NE(fs::path(platform::Utf16ToUtf8(*found)), fs::current_path());
    }
}

}  // namespace
