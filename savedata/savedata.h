#pragma once
// The data manager: both loaded files and everything derived from them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/replacement.h"
#include "savedata/backups.h"
#include "savedata/bytes.h"
#include "savedata/filestore.h"
#include "savedata/load_refusal.h"
#include "savedata/name_lookup.h"
#include "savedata/playerview.h"
#include "savedata/roster.h"

class CSaveData {
  public:
    CSaveData();
    virtual ~CSaveData();
    CSaveData(const CSaveData&) = delete;
    CSaveData& operator=(const CSaveData&) = delete;

    int Init();

    // ---- Files ------------------------------------------------------------
    // A path is set before the matching load or save.
    void SetEditPath(std::u16string path) { edit_.path = std::move(path); }
    void SetMLPath(std::u16string path) { ml_.path = std::move(path); }
    // Moves the default folder to the folder of a chosen file path: 1, or 0
    // when the path holds no separator; an empty path changes nothing.
    int SetDefaultFolder(const std::u16string& path);
    const std::u16string& GetDefaultFolder() const { return defaultFolder_; }
    // The open (open = 1) or save (0) dialog of each file kind. A confirmed
    // dialog replaces that kind's path before anything is loaded or saved;
    // the EDIT.bin dialog also moves the default folder. 1 when confirmed.
    int ChooseEditFile(int open);
    int ChooseMLFile(int open);
    // The open dialog of that kind, then its load. A refused file gives the
    // path back as it was before the dialog (GetLoadRefusal says why it was
    // refused), so that no save dialog starts on it; the EDIT.bin dialog's
    // move of the default folder stays.
    enum class OpenOutcome { kCancelled, kLoaded, kRefused };
    OpenOutcome OpenEditFile();
    OpenOutcome OpenMLFile();

    int LoadEdit();
    int LoadML();
    // The same loads, checks and refusals for an image already in memory,
    // which the path then names (it must be set first, as for every load: a
    // save writes to it). LoadEditFrom copies the image into a buffer of
    // the store; LoadEditInPlace checks and edits the caller's image itself,
    // which must stay alive and in place until the next load of that kind or
    // the end of the data manager, and is left as it was when refused.
    int LoadEditFrom(savedata::ConstBytes image);
    int LoadMLFrom(savedata::ConstBytes image);
    int LoadEditInPlace(savedata::Bytes image);
    int LoadMLInPlace(savedata::Bytes image);
    int SaveEdit();
    int SaveML();
    // Both files as one unit: both new files are prepared completely before
    // either is replaced, and the save is put back when EDIT.bin cannot be
    // replaced after it, so the pair is either both old or both new.
    int SaveBoth();
    // Why the last save failed and which files were left as they were, or a
    // warning about a save that succeeded; empty otherwise.
    const std::string& GetSaveMessage() const { return saveMessage_; }
    // Whether a save first backs up the files it replaces (savedata/backups.h);
    // on unless a command is told otherwise.
    void SetBackups(bool backUp) { backUp_ = backUp; }
    // The backups the last save made, by path.
    const std::vector<std::u16string>& GetBackupsMade() const { return backupsMade_; }
    // The targets of the last save that another program had changed since
    // this run read or wrote them, each with the backup that keeps that
    // version.
    using OutsideChange = savedata::OutsideChange;
    const std::vector<OutsideChange>& GetOutsideChanges() const { return outsideChanges_; }
    // A backup that no pruning after this data manager's saves removes: the
    // one a restore puts back.
    void KeepBackup(std::u16string path) { keptBackups_.push_back(std::move(path)); }
    // For the commands that only read: loads open files for reading only, so
    // a read-only file loads too. The editor never sets it.
    void SetLoadForReadingOnly(bool readingOnly) { loadForReadingOnly_ = readingOnly; }

    // The path when that file kind is loaded, else none.
    const std::u16string* GetEditPath() const;
    const std::u16string* GetMLPath() const;
    std::optional<std::u16string> GetMLTitle() const;

    // The checksum of each loaded file: the value its load computed (and
    // found stored), or what the last save stamped; none when not loaded.
    std::optional<std::uint32_t> GetEditChecksum() const;
    std::optional<std::uint32_t> GetMLChecksum() const;
    // The values the last load compared, when it got that far (refused or
    // not), so a refusal can be explained without computing them again.
    struct ChecksumCheck {
        std::uint32_t stored = 0;
        std::uint32_t computed = 0;
    };
    const std::optional<ChecksumCheck>& GetLastChecksumCheck() const { return lastCheck_; }
    // Why the last load refused its file, and which file; reason kNone after
    // a load that succeeded. savedata::DescribeLoadRefusal says it in words.
    const savedata::LoadRefusal& GetLoadRefusal() const { return lastRefusal_; }

    bool IsEditLoaded() const;
    bool IsMLLoaded() const;
    // The loaded image of each kind; empty when not loaded.
    savedata::Bytes EditBuffer() const;
    savedata::Bytes MLBuffer() const;

    // ---- Roster index ------------------------------------------------------
    // Rebuilt whole after every successful load once both files are loaded.
    int RebuildIndex();
    int BuildGroups();
    int BuildPlayerViews();
    int LinkTraining();

    std::uint16_t GetGroupCount() const;
    const TeamGroup* GetGroup(std::uint16_t index) const;
    const TeamEntry* FindTeamEntry(std::uint16_t teamId) const;
    std::uint16_t GetMyClubTeamId() const;
    std::uint16_t GetViewCount() const { return viewCount_; }
    CPlayerView* GetPlayerView(std::uint16_t index);
    const CPlayerView* GetPlayerView(std::uint16_t index) const;
    CPlayerView* GetPlayerViews();

    // ---- Names ---------------------------------------------------------------
    // Of the indexed players and teams, how many EDIT.bin has no name for
    // (a player borrowing the first name record, a team without a record).
    struct NameCoverage {
        std::size_t players = 0;
        std::size_t unnamedPlayers = 0;
        std::size_t teams = 0;
        std::size_t unnamedTeams = 0;
        // More than half of the players or of the teams: a mismatched pair.
        bool MostUnnamed() const;
    };
    NameCoverage GetNameCoverage() const;
    // The EditPlayerRecord that names the player; empty unless both files
    // are loaded.
    savedata::Bytes FindEditPlayer(std::uint32_t playerId);

  private:
    struct LoadedFile {
        std::u16string path;
        std::uint32_t size = 0;
        std::uint8_t* buffer = nullptr;
        std::uint32_t checksum = 0;
        bool IsLoaded() const { return buffer != nullptr && size != 0 && !path.empty(); }
    };
    bool StartLoad(const LoadedFile& file, const CFileStore* store, std::uint32_t expectedSize);
    int Load(LoadedFile& file, CFileStore* store, std::uint32_t expectedSize);
    OpenOutcome OpenFile(std::u16string& path, int (CSaveData::*choose)(int),
                         int (CSaveData::*load)());
    int LoadFrom(LoadedFile& file, CFileStore* store, savedata::ConstBytes image,
                 std::uint32_t expectedSize);
    int LoadInPlace(LoadedFile& file, CFileStore* store, savedata::Bytes image,
                    std::uint32_t expectedSize);
    int Adopt(LoadedFile& file, CFileStore& store, savedata::Bytes fresh, bool storeOwnsIt);
    int Save(LoadedFile& file, CFileStore* store, std::uint32_t expectedSize);
    int SaveTargets(std::span<const platform::ReplaceTarget> targets);
    bool StampChecksum(LoadedFile& file, std::uint32_t expectedSize);
    void ReleaseFiles();
    void ForgetNames();
    void FillTeamNames();
    void FileViewsUnderTeams();
    TeamEntry* FindTeamEntryToFill(std::uint16_t teamId);

    LoadedFile ml_;
    LoadedFile edit_;
    std::u16string defaultFolder_;
    std::unique_ptr<CFileStore> mlStore_;
    std::unique_ptr<CFileStore> editStore_;
    std::string saveMessage_;
    bool loadForReadingOnly_ = false;
    std::optional<ChecksumCheck> lastCheck_;
    savedata::LoadRefusal lastRefusal_;
    bool backUp_ = true;
    std::vector<std::u16string> backupsMade_;
    std::vector<OutsideChange> outsideChanges_;
    std::vector<std::u16string> keptBackups_;

    std::vector<CPlayerView> views_;  // made at the first build, reused after
    std::uint16_t viewCount_ = 0;
    std::vector<TeamGroup> groups_;
    std::unordered_map<std::uint16_t, TeamEntry*> firstEntryByTeamId_;
    bool viewsBuilt_ = false;
    std::uint16_t myClubTeamId_ = 0;
    std::uint8_t playerNameSlot_ = savedata::edit::kPlayerNameSlot;
    std::uint8_t teamNameSlot_ = savedata::edit::kTeamNameSlot;
    savedata::NameLookup names_;
};
