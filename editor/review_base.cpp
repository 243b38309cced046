#include "editor/review_base.h"

#include "savedata/checksum.h"
#include "savedata/league_diff.h"
#include "savedata/savedata.h"

namespace editor {

namespace {

// A loaded buffer keeps its checksum field cleared; the image on disk, and
// the one a save writes, carries the checksum of the rest.
std::vector<std::uint8_t> ImageOf(savedata::Bytes buffer) {
    std::vector<std::uint8_t> image(buffer.begin(), buffer.end());
    savedata::FixChecksum(image);
    return image;
}

// A data manager of its own on the two images (which must stay as they are
// while it lives); false when it refuses them.
bool Load(CSaveData& data, const CSaveData& paths, std::vector<std::uint8_t>& edit,
          std::vector<std::uint8_t>& ml) {
    if (data.Init() == 0) {
        return false;
    }
    // A load names the file a save would write; nothing is read from it.
    data.SetEditPath(*paths.GetEditPath());
    data.SetMLPath(*paths.GetMLPath());
    return data.LoadEditInPlace(edit) != 0 && data.LoadMLInPlace(ml) != 0 &&
           data.RebuildIndex() != 0;
}

}  // namespace

void ReviewBase::Take(LeagueFile kind, const CSaveData& data) {
    if (kind == LeagueFile::kEdit) {
        edit_ = ImageOf(data.EditBuffer());
    } else {
        ml_ = ImageOf(data.MLBuffer());
    }
}

std::string ReviewBase::ReviewText(const CSaveData& now) const {
    savedata::LeagueDiff diff;
    if (now.IsEditLoaded() && now.IsMLLoaded() && !edit_.empty() && !ml_.empty()) {
        std::vector<std::uint8_t> baseEdit = edit_, baseML = ml_;
        std::vector<std::uint8_t> nowEdit = ImageOf(now.EditBuffer());
        std::vector<std::uint8_t> nowML = ImageOf(now.MLBuffer());
        CSaveData base, saved;
        if (!Load(base, now, baseEdit, baseML) || !Load(saved, now, nowEdit, nowML)) {
            return "The files as loaded and as a save would write them could not be read "
                   "back to compare them.\n";
        }
        diff = savedata::CompareLeagues(base, saved);
    }
    return savedata::DiffText(diff);
}

}  // namespace editor
