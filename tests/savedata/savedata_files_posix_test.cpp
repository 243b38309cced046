// A file the user may not write is not loaded for editing: made so with
// permission bits, and tried by a child that has given up root's right to
// write anything.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/savedata/savedata_files_fixture.h"
#include "tests/support/unprivileged.h"

namespace {

using savedata::FileKind;
using testsupport::Image;
using testsupport::SaveDataFilesTest;
using testsupport::WriteBytes;

TEST_P(SaveDataFilesTest, AReadOnlyFileIsNotLoaded) {
    WriteBytes(dir.File("ro.bin"), Image(Ops().kind, 18));
    chmod(dir.File("ro.bin").c_str(), 0444);
    chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(testsupport::RunUnprivileged([this] { return LoadFrom("ro.bin"); }), 0);
    chmod(dir.File("ro.bin").c_str(), 0666);
    EXPECT_EQ(testsupport::RunUnprivileged([this] { return LoadFrom("ro.bin"); }), 1)
        << "the same file loads once it may be written";
}

GAFFER_INSTANTIATE_FOR_BOTH_KINDS(SaveDataFilesTest);

}  // namespace
