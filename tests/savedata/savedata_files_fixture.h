/*
 * Runs one set of save-file tests against both kinds of file without branching on the kind. A
 * KindOps row holds the CSaveData member functions of one kind, the fixture takes its row from
 * GetParam, and the load and save helpers first set the path and then call through the row. The
 * tests pair these with Image, which builds a complete image to write to disk or hand over in
 * memory. The path has to be set before a load or save, since both take it from the manager.
 */
#pragma once
// The data manager's file tests' fixture: either kind of file loaded and
// saved through the same calls, one test suite instantiated for both.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "savedata/image_writer.h"
#include "savedata/ml_layout.h"
#include "savedata/savedata.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

using savedata::FileKind;

// The title goes in after the noise, which would otherwise overwrite it, and Finish comes last.
// Only the Master League image is given one; a test reads it back as "Season 3".
inline std::vector<std::uint8_t> Image(FileKind kind, std::uint32_t seed) {
    savedata::ImageWriter writer(kind);
    writer.FillNoise(seed);
    if (kind == FileKind::kMasterLeague) {
        writer.PutUtf16(savedata::ml::kTitleOffset, u"Season 3");
    }
    return writer.Finish();
}

// Loads and saves either kind through the same calls.
struct KindOps {
    FileKind kind;
    void (CSaveData::*setPath)(std::u16string);
    int (CSaveData::*load)();
    int (CSaveData::*save)();
    savedata::Bytes (CSaveData::*buffer)() const;
    int (CSaveData::*loadFrom)(savedata::ConstBytes);
    int (CSaveData::*loadInPlace)(savedata::Bytes);
    std::optional<std::uint32_t> (CSaveData::*checksum)() const;
};

// Test names and failure messages say the kind, not the struct's bytes.
inline void PrintTo(const KindOps& ops, std::ostream* os) {
    *os << (ops.kind == FileKind::kEdit ? "EDIT.bin" : "Master League save");
}

// The initialisers go by position, so they must keep the order of KindOps' fields. load and save
// have the same type: swapped, they would still compile.
inline const KindOps kEditOps{FileKind::kEdit,
                              &CSaveData::SetEditPath,
                              &CSaveData::LoadEdit,
                              &CSaveData::SaveEdit,
                              &CSaveData::EditBuffer,
                              &CSaveData::LoadEditFrom,
                              &CSaveData::LoadEditInPlace,
                              &CSaveData::GetEditChecksum};
inline const KindOps kMLOps{FileKind::kMasterLeague,   &CSaveData::SetMLPath,
                            &CSaveData::LoadML,        &CSaveData::SaveML,
                            &CSaveData::MLBuffer,      &CSaveData::LoadMLFrom,
                            &CSaveData::LoadMLInPlace, &CSaveData::GetMLChecksum};

class SaveDataFilesTest : public ::testing::TestWithParam<KindOps> {
  protected:
    // A failed ASSERT in SetUp keeps the test body from running on a manager that did not
    // initialise.
    void SetUp() override { ASSERT_EQ(data.Init(), 1); }
    const KindOps& Ops() const { return GetParam(); }
    int LoadFrom(const std::string& name) {
        (data.*Ops().setPath)(dir.Wide(name));
        return (data.*Ops().load)();
    }
    int SaveTo(const std::string& name) {
        (data.*Ops().setPath)(dir.Wide(name));
        return (data.*Ops().save)();
    }
    savedata::Bytes Buffer() const { return (data.*Ops().buffer)(); }
    // The three ways in, each under the path of `name`.
    int LoadFromMemory(const std::string& name, savedata::ConstBytes image) {
        (data.*Ops().setPath)(dir.Wide(name));
        return (data.*Ops().loadFrom)(image);
    }
    int LoadInPlace(const std::string& name, savedata::Bytes image) {
        (data.*Ops().setPath)(dir.Wide(name));
        return (data.*Ops().loadInPlace)(image);
    }
    std::optional<std::uint32_t> Checksum() const { return (data.*Ops().checksum)(); }

    // Declared before data, so the folder outlives the manager when the members are destroyed in
    // reverse order.
    testsupport::TempDir dir;
    CSaveData data;
};

// Both kinds, named in the tests' names.
#define GAFFER_INSTANTIATE_FOR_BOTH_KINDS(suite)                                           \
    INSTANTIATE_TEST_SUITE_P(                                                              \
        BothKinds, suite, ::testing::Values(testsupport::kEditOps, testsupport::kMLOps),   \
        [](const auto& kind) {                                                             \
            return kind.param.kind == savedata::FileKind::kEdit ? "Edit" : "MasterLeague"; \
        })

}  // namespace testsupport
