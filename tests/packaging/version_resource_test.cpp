// The version resource of the packed programs as Windows reads it for the
// file's properties (version.dll): the version of the project's CMake, the
// product, the maker and what each file is. Runs in the folder of the
// copies that are packed.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The file name serves twice: it is the file whose resource is read and the OriginalFilename
// expected inside it.
struct Expected {
    const wchar_t* file;
    const wchar_t* description;
};

// Asks for the size first, then fills a buffer of that size. A failure of either call gives an
// empty vector, which the test checks before it queries anything.
std::vector<std::uint8_t> VersionInfo(const wchar_t* file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    std::vector<std::uint8_t> data(size);
    if (size == 0 || !GetFileVersionInfoW(file, 0, size, data.data())) {
        data.clear();
    }
    return data;
}

// Looks in the string table 040904B0 alone, so strings stored under another language and code page
// come back as "(none)". VerQueryValueW returns a pointer into info, and the returned string is a
// copy that no longer depends on that buffer.
std::wstring Text(std::vector<std::uint8_t>& info, const std::wstring& name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\040904B0\\" + name;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0) {
        return L"(none)";
    }
    return static_cast<const wchar_t*>(value);
}

// Cuts each wide character down to a char, which keeps ASCII text intact but not other letters.
// The description and the original file name are compared wide instead.
std::string Narrow(const std::wstring& text) {
    return {text.begin(), text.end()};
}

TEST(VersionResource, EachPackedProgramNamesItsProductVersionAndMaker) {
    const Expected programs[] = {
        {L"gaffer.exe", L"Gaffer, editor for PES2011 Master League saves"},
        {L"gaffer-cli.exe", L"Gaffer's command line for PES2011 Master League saves"},
    };
    for (const Expected& program : programs) {
        SCOPED_TRACE(Narrow(program.file));
        std::vector<std::uint8_t> info = VersionInfo(program.file);
        // An ASSERT leaves the whole test, so when the first program fails here the second is not
        // looked at.
        ASSERT_FALSE(info.empty()) << "no version resource";

        void* fixed = nullptr;
        UINT length = 0;
        // The path of a single backslash asks for the root block, the fixed binary part of the
        // resource, as opposed to its strings.
        ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &fixed, &length));
        ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
        const auto* numbers = static_cast<const VS_FIXEDFILEINFO*>(fixed);
        EXPECT_EQ(numbers->dwSignature, 0xFEEF04BDu);
        const DWORD version[] = {HIWORD(numbers->dwFileVersionMS), LOWORD(numbers->dwFileVersionMS),
                                 HIWORD(numbers->dwFileVersionLS),
                                 LOWORD(numbers->dwFileVersionLS)};
        const DWORD want[] = {GAFFER_VERSION_MAJOR, GAFFER_VERSION_MINOR, GAFFER_VERSION_PATCH, 0};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(version[i], want[i]) << "part " << i << " of the file version";
        }
        EXPECT_EQ(numbers->dwProductVersionMS, numbers->dwFileVersionMS);
        EXPECT_EQ(numbers->dwProductVersionLS, numbers->dwFileVersionLS);
        EXPECT_EQ(numbers->dwFileType, static_cast<DWORD>(VFT_APP));

        EXPECT_EQ(Narrow(Text(info, L"ProductName")), "Gaffer");
        EXPECT_EQ(Narrow(Text(info, L"FileVersion")), GAFFER_VERSION);
        EXPECT_EQ(Narrow(Text(info, L"ProductVersion")), GAFFER_VERSION);
        EXPECT_EQ(Narrow(Text(info, L"CompanyName")), GAFFER_PUBLISHER);
        // The two literals are joined by the compiler, so GAFFER_COPYRIGHT has to be defined as a
        // string literal.
        EXPECT_EQ(Narrow(Text(info, L"LegalCopyright")), "Copyright (C) " GAFFER_COPYRIGHT);
        EXPECT_EQ(Text(info, L"FileDescription"), program.description);
        EXPECT_EQ(Text(info, L"OriginalFilename"), program.file);
    }
}

}  // namespace
