/*
 * Exercises CFileStore against real files in a temporary directory: loads into buffers the store
 * owns, refusals, the buffer limit, frees, saves and profile integers. The fixture initialises a
 * store with the default limits and writes one 16-byte file, so a test begins with no buffer held.
 * Tests that need other limits, no Init or a settings path build a store of their own.
 */
#include "savedata/filestore.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

using testsupport::WriteBytes;

class FileStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(store.Init(), 1);
        WriteBytes(dir.File("f.bin"), std::vector<std::uint8_t>(16, 0xAB));
    }
    // The caller names the size it expects. The size the store reports is dropped, since callers
    // check only the result, the buffer and the count.
    int Load(std::uint32_t expected, std::uint8_t*& buffer) {
        std::uint32_t size = 0;
        return store.LoadFile(dir.Wide("f.bin"), buffer, size, expected);
    }

    testsupport::TempDir dir;
    CFileStore store{u"", CFileStore::kDefaultMaxBuffers, CFileStore::kDefaultMaxFileSize};
};

TEST_F(FileStoreTest, LoadsTheWholeFileIntoAnOwnedBuffer) {
    std::uint8_t* buffer = nullptr;
    std::uint32_t size = 0;
    ASSERT_EQ(store.LoadFile(dir.Wide("f.bin"), buffer, size, 16), 1);
    EXPECT_EQ(size, 16u);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + size),
              std::vector<std::uint8_t>(16, 0xAB));
    EXPECT_EQ(store.BufferCount(), 1u);
}

TEST_F(FileStoreTest, RefusesWrongSizesMissingFilesAndUninitialisedStores) {
    std::uint8_t* buffer = nullptr;
    EXPECT_EQ(Load(0, buffer), 0) << "expected size 0";
    // 15 and 17 lie one byte either side of the file's 16, so the expected size must match
    // exactly.
    EXPECT_EQ(Load(15, buffer), 0);
    EXPECT_EQ(Load(17, buffer), 0);
    std::uint32_t size = 0;
    EXPECT_EQ(store.LoadFile(dir.Wide("missing.bin"), buffer, size, 16), 0);

    CFileStore small(u"", 10, 16);  // a file must be strictly below the maximum
    ASSERT_EQ(small.Init(), 1);
    EXPECT_EQ(small.LoadFile(dir.Wide("f.bin"), buffer, size, 16), 0);

    CFileStore uninitialised(u"", 10, 1000);
    EXPECT_EQ(uninitialised.LoadFile(dir.Wide("f.bin"), buffer, size, 16), 0);
    // The refused loads must not leave an entry behind, or failures would use up the buffer limit.
    EXPECT_EQ(store.BufferCount(), 0u);
}

TEST_F(FileStoreTest, TenBuffersAtMostUntilOneIsFreed) {
    std::uint8_t* buffers[10] = {};
    for (auto*& b : buffers) {
        ASSERT_EQ(Load(16, b), 1);
    }
    std::uint8_t* eleventh = nullptr;
    EXPECT_EQ(Load(16, eleventh), 0);
    // Freeing one from the middle shows that room comes back wherever the buffer stands in the
    // list.
    EXPECT_EQ(store.FreeBuffer(buffers[4]), 1);
    EXPECT_EQ(Load(16, eleventh), 1);
}

TEST_F(FileStoreTest, FreeBufferResults) {
    std::uint8_t* buffer = nullptr;
    EXPECT_EQ(store.FreeBuffer(buffer), 0) << "none";
    std::uint8_t foreign = 0;
    EXPECT_EQ(store.FreeBuffer(&foreign), 0) << "empty list";
    ASSERT_EQ(Load(16, buffer), 1);
    // A result of 1 does not prove that anything was freed: with one buffer held, an unknown
    // pointer gives 1 too and the count stays at 1.
    EXPECT_EQ(store.FreeBuffer(&foreign), 1) << "a foreign buffer is left alone";
    EXPECT_EQ(store.BufferCount(), 1u);
    EXPECT_EQ(store.FreeBuffer(buffer), 1);
    EXPECT_EQ(store.BufferCount(), 0u);
}

TEST_F(FileStoreTest, SaveWritesTheWholeBuffer) {
    const std::vector<std::uint8_t> data = {5, 6, 7};
    EXPECT_EQ(store.SaveFile(dir.Wide("out.bin"), data.data(), 3), 1);
    EXPECT_EQ(testsupport::ReadBytes(dir.File("out.bin")), data);
    // An empty path, a null buffer and a zero size are each refused with 0.
    EXPECT_EQ(store.SaveFile(u"", data.data(), 3), 0);
    EXPECT_EQ(store.SaveFile(dir.Wide("out.bin"), nullptr, 3), 0);
    EXPECT_EQ(store.SaveFile(dir.Wide("out.bin"), data.data(), 0), 0);
}

TEST_F(FileStoreTest, ProfileIntegersNeedNoInit) {
    const CFileStore settings(dir.Wide("OPTION.ini"), 10, 1000);
    EXPECT_EQ(settings.ReadProfileInt(u"OPTION", u"Language"), 0);
    EXPECT_NE(settings.WriteProfileUInt(u"OPTION", u"Language", 4294967295u), 0);
    // 4294967295 has all 32 bits set, which the signed read gives back as -1.
    EXPECT_EQ(settings.ReadProfileInt(u"OPTION", u"Language"), -1) << "written with %u";
    EXPECT_NE(settings.WriteProfileUInt(u"OPTION", u"Language", 1), 0);
    EXPECT_EQ(settings.ReadProfileInt(u"OPTION", u"Language"), 1);
    EXPECT_EQ(settings.ReadProfileInt(u"", u"Language"), 0);
    EXPECT_EQ(settings.ReadProfileInt(u"OPTION", u""), 0);
    EXPECT_EQ(store.WriteProfileUInt(u"OPTION", u"Language", 1), 0) << "a store without a file";
}

}  // namespace
