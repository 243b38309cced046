// gaffer-cli.exe started as Windows starts a program: its arguments are
// read from the wide command line, as the system holds it, and not through
// the code page, so a file is opened under the very name given: one that
// a legacy code page has no letters for (Windows before 10 1903 ignores the
// manifest's UTF-8 code page; Wine honours it), and one that no code page
// can write (an unpaired surrogate, which NTFS allows and Wine's mapping
// onto the host's UTF-8 names cannot keep).

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/files.h"
#include "savedata/league_builder.h"
#include "tests/support/temp_dir.h"

namespace {

// The program is built beside the tests.
std::wstring CliProgram() {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring path(self, length);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"gaffer-cli.exe";
}

struct Ran {
    DWORD status = 0xFFFFFFFF;  // not started
    std::string output;         // standard output and error
};

Ran RunProgram(std::wstring line) {
    Ran ran;
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0)) {
        return ran;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    CloseHandle(writeEnd);
    if (started) {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            ran.output.append(buffer, got);
        }
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &ran.status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(readEnd);
    return ran;
}

class WideCommandLine : public ::testing::Test {
  protected:
    // Writes a save under name in the test's folder; its path.
    std::u16string WriteSave(const std::u16string& name) {
        savedata::LeagueBuilder league(77u);
        league.SetTitle(u"Names").SetClubId(10);
        league.SetGroupSizes({1}).SetGroupOrder({0}).PutSlot(0, 10, 1);
        league.PutTeamRecord(0, 1, "Caskerry Town");
        league.PutPlayer(0, 100, 10);
        const std::u16string path = dir.Path().u16string() + u"\\" + name;
        EXPECT_TRUE(platform::ReplaceFileAtomically(path, league.FinishML(), nullptr));
        return path;
    }

    // gaffer-cli verify PATH; what it wrote, once it has said the file is ok
    // under the name shown.
    void ExpectVerified(const std::u16string& path, const std::string& shownName) {
        const Ran ran = RunProgram(L"\"" + CliProgram() + L"\" verify \"" +
                                   std::wstring(path.begin(), path.end()) + L"\"");
        EXPECT_EQ(ran.status, 0u) << ran.output;
        EXPECT_NE(ran.output.find(shownName + ": ok (Master League save"), std::string::npos)
            << ran.output;
    }

    testsupport::TempDir dir;
};

TEST_F(WideCommandLine, ANameOutsideTheCodePageOpens) {
    ExpectVerified(WriteSave(u"ML_\u5F20\u4E09_\u03A9.bin"),
                   "ML_\xE5\xBC\xA0\xE4\xB8\x89_\xCE\xA9.bin");
}

TEST_F(WideCommandLine, ANameWithALoneSurrogateOpens) {
    const std::u16string path = WriteSave(std::u16string(u"ML_") + char16_t(0xD800) + u".bin");
    if (!platform::FileExists(path)) {
        GTEST_SKIP() << "this file system cannot hold the name (Wine keeps names as UTF-8)";
    }
    ExpectVerified(path, "ML_\xEF\xBF\xBD.bin");  // shown with U+FFFD, as every message shows it
}

}  // namespace
