// Backups before a save replaces a file: what is copied, when, where to,
// how many are kept, and a save that cannot back up fails untouched.

#include "savedata/backups.h"

#include <gtest/gtest.h>

#include "platform/files_fault.h"
#include "savedata/image_writer.h"
#include "savedata/savedata.h"
#include "tests/support/backup_folder.h"
#include "tests/support/temp_dir.h"

namespace {

using savedata::FileKind;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

std::vector<std::uint8_t> Image(FileKind kind, std::uint32_t seed) {
    savedata::ImageWriter writer(kind);
    writer.FillNoise(seed);
    return writer.Finish();
}

class Backups : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(data.Init(), 1);
        WriteBytes(dir.File("EDIT.bin"), editBefore);
        WriteBytes(dir.File("ML_01.bin"), mlBefore);
        data.SetEditPath(dir.Wide("EDIT.bin"));
        data.SetMLPath(dir.Wide("ML_01.bin"));
        ASSERT_EQ(data.LoadEdit(), 1);
        ASSERT_EQ(data.LoadML(), 1);
    }
    void TearDown() override { platform::SetReplaceSeam({}); }

    // The one backup of stem, read back.
    std::vector<std::uint8_t> OnlyBackupOf(const std::string& stem) const {
        std::vector<std::string> found;
        for (const auto& name : backups.Names())
            if (name.rfind(stem + "-", 0) == 0)
                found.push_back(name);
        EXPECT_EQ(found.size(), 1u) << stem;
        return found.empty() ? std::vector<std::uint8_t>{} : ReadBytes(backups.Path() / found[0]);
    }

    testsupport::TempDir dir;
    testsupport::BackupFolder backups;
    const std::vector<std::uint8_t> editBefore = Image(FileKind::kEdit, 1);
    const std::vector<std::uint8_t> mlBefore = Image(FileKind::kMasterLeague, 2);
    CSaveData data;
};

TEST_F(Backups, TheFirstReplacementKeepsTheOldBytesAndTheSecondMakesNone) {
    data.MLBuffer()[5000] ^= 0x01;
    ASSERT_EQ(data.SaveML(), 1) << data.GetSaveMessage();
    EXPECT_EQ(OnlyBackupOf("ML_01"), mlBefore);
    ASSERT_EQ(data.GetBackupsMade().size(), 1u);

    data.MLBuffer()[5001] ^= 0x01;
    ASSERT_EQ(data.SaveML(), 1);
    EXPECT_TRUE(data.GetBackupsMade().empty());
    EXPECT_EQ(OnlyBackupOf("ML_01"), mlBefore) << "the state the user started from stays";
}

TEST_F(Backups, NoneForIdenticalBytesOrANewFileOrWhenTurnedOff) {
    ASSERT_EQ(data.SaveBoth(), 1) << "unchanged buffers: the same bytes";
    data.SetMLPath(dir.Wide("ML_02.bin"));
    data.MLBuffer()[5000] ^= 0x01;
    ASSERT_EQ(data.SaveML(), 1) << "a file that did not exist";
    data.SetMLPath(dir.Wide("ML_01.bin"));
    data.SetBackups(false);
    ASSERT_EQ(data.SaveML(), 1);
    EXPECT_TRUE(backups.Names().empty());
    EXPECT_NE(ReadBytes(dir.File("ML_01.bin")), mlBefore) << "the save itself was made";
}

TEST_F(Backups, APairSaveMakesBothBackupsBeforeReplacingEither) {
    data.MLBuffer()[5000] ^= 0x01;
    data.EditBuffer()[5000] ^= 0x01;
    // The second backup fails: by then the first backup exists, but no target
    // has been touched.
    platform::SetReplaceSeam([](platform::ReplaceStep step, const std::string& target) {
        return step == platform::ReplaceStep::kWrite &&
                       target.find("/backups/EDIT-") != std::string::npos
                   ? ENOSPC
                   : 0;
    });
    EXPECT_EQ(data.SaveBoth(), 0);
    EXPECT_NE(data.GetSaveMessage().find("EDIT.bin: cannot back it up: "), std::string::npos)
        << data.GetSaveMessage();
    EXPECT_NE(data.GetSaveMessage().find("No space left on device"), std::string::npos);
    EXPECT_NE(data.GetSaveMessage().find("were left as they were."), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.File("ML_01.bin")), mlBefore);
    EXPECT_EQ(ReadBytes(dir.File("EDIT.bin")), editBefore);
    EXPECT_EQ(OnlyBackupOf("ML_01"), mlBefore);

    platform::SetReplaceSeam({});
    ASSERT_EQ(data.SaveBoth(), 1) << data.GetSaveMessage();
    EXPECT_EQ(OnlyBackupOf("EDIT"), editBefore);
    EXPECT_EQ(OnlyBackupOf("ML_01"), mlBefore);
}

TEST_F(Backups, ABackupFolderThatCannotBeMadeFailsTheSaveWithTheTargetIntact) {
    WriteBytes(dir.File("not-a-folder"), {1, 2, 3});
    backups.Redirect(dir.File("not-a-folder").string() + "/backups");
    data.EditBuffer()[5000] ^= 0x01;
    EXPECT_EQ(data.SaveEdit(), 0);
    EXPECT_NE(data.GetSaveMessage().find("EDIT.bin: cannot back it up: "), std::string::npos)
        << data.GetSaveMessage();
    EXPECT_NE(data.GetSaveMessage().find("cannot make the folder"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.File("EDIT.bin")), editBefore);
}

TEST_F(Backups, TheNewestTwentyOfEachNameAreKept) {
    std::filesystem::create_directories(backups.Path());
    // 21 older backups of this file, in no order, and one of another file.
    for (int day = 21; day >= 1; --day) {
        char name[64];
        std::snprintf(name, sizeof name, "ML_01-202001%02dT120000Z.bin", day);
        WriteBytes(backups.Path() / name, {1});
    }
    WriteBytes(backups.Path() / "ML_02-20200101T120000Z.bin", {1});
    WriteBytes(backups.Path() / "notes.txt", {1});
    data.MLBuffer()[5000] ^= 0x01;
    ASSERT_EQ(data.SaveML(), 1) << data.GetSaveMessage();

    const auto names = backups.Names();
    EXPECT_EQ(names.size(), 22u);
    for (const char* gone : {"ML_01-20200101T120000Z.bin", "ML_01-20200102T120000Z.bin"})
        EXPECT_EQ(std::count(names.begin(), names.end(), gone), 0) << gone;
    for (const char* kept : {"ML_01-20200103T120000Z.bin", "ML_01-20200121T120000Z.bin",
                             "ML_02-20200101T120000Z.bin", "notes.txt"})
        EXPECT_EQ(std::count(names.begin(), names.end(), kept), 1) << kept;
}

TEST(BackupNames, AreReadBackFromTheEnd) {
    const struct {
        const char* fileName;
        bool valid;
        const char* stem;
        unsigned counter;
    } cases[] = {
        {"EDIT-20240105T093000Z.bin", true, "EDIT", 0},
        {"EDIT-20240105T093000Z-2.bin", true, "EDIT", 2},
        // Stems with dashes and digits of their own.
        {"ML-2-20240105T093000Z.bin", true, "ML-2", 0},
        {"my-save-20240105T093000Z-12.bin", true, "my-save", 12},
        {"EDIT-20240105T093000Z-02.bin", false, "", 0},
        {"EDIT-20240105T0930Z.bin", false, "", 0},
        {"EDIT-20240105T093000Z.txt", false, "", 0},
        {"-20240105T093000Z.bin", false, "", 0},
        {"EDIT.bin", false, "", 0},
    };
    for (const auto& c : cases) {
        const auto name = savedata::ParseBackupName(c.fileName);
        ASSERT_EQ(name.has_value(), c.valid) << c.fileName;
        if (!name)
            continue;
        EXPECT_EQ(name->stem, c.stem) << c.fileName;
        EXPECT_EQ(name->time, "20240105T093000Z") << c.fileName;
        EXPECT_EQ(name->counter, c.counter) << c.fileName;
        EXPECT_EQ(name->FileName(), c.fileName);
    }
    EXPECT_EQ(savedata::BackupStemOf("ML_01.bin"), "ML_01");
    EXPECT_EQ(savedata::BackupStemOf("save.dat"), "save.dat");
}

TEST(BackupFolder, ComesFromTheEnvironmentInOrder) {
    testsupport::BackupFolder scratch;  // restores GAFFER_BACKUP_DIR afterwards
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> savedData =
        data != nullptr ? std::optional<std::string>(data) : std::nullopt;

    setenv("GAFFER_BACKUP_DIR", "/b/here", 1);
    EXPECT_EQ(savedata::BackupFolder(), u"/b/here");
    unsetenv("GAFFER_BACKUP_DIR");
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(savedata::BackupFolder(), u"/data/gaffer/backups");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(savedata::BackupFolder(), u"/home/u/.local/share/gaffer/backups");

    setenv("HOME", savedHome.c_str(), 1);
    if (savedData)
        setenv("XDG_DATA_HOME", savedData->c_str(), 1);
}

}  // namespace
