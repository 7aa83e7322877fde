// The program's resources, linked into this executable, read back through the
// system: the version block, the icon group and the manifest.

#include <windows.h>

#include <string>
#include <vector>

#include "checks.h"
#include "platform/windows/wide_text.h"

namespace quirewell::windows_checks {

namespace {

using platform::windows::utf8ToWide;
using platform::windows::wideToUtf8;

// Reads the whole version resource of the running executable, which GetModuleFileNameW with a null
// module names. Returns an empty vector when there is none or it cannot be read.
std::vector<char> ownVersionBlock() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<char> block(size);
    // If the size is 0 or the read fails, the block is cleared, so callers need only test empty().
    // That test also stops the queries from running on a buffer of size 0.
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, block.data())) block.clear();
    return block;
}

void versionBlock(Checks& checks) {
    std::vector<char> block = ownVersionBlock();
    checks.expect(!block.empty(), "the executable has a version block");
    if (block.empty()) return;

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The query "\\" returns the root VS_FIXEDFILEINFO. A pointer is also checked for null,
    // because the call can succeed without giving one.
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed) {
        checks.expect(false, "the version block has fixed file info");
        return;
    }
    // The MS dword holds major<<16 | minor and the LS dword holds build<<16 | revision, so
    // 0x00030000 and 0x00000002 together read as 3.0.0.2.
    checks.expectEqual(static_cast<unsigned long>(fixed->dwFileVersionMS), 0x00030000ul, "file version 3.0");
    checks.expectEqual(static_cast<unsigned long>(fixed->dwFileVersionLS), 0x00000002ul, "file version .0.2");
    checks.expectEqual(static_cast<unsigned long>(fixed->dwProductVersionMS), 0x00030000ul, "product version 3.0");
    checks.expectEqual(static_cast<unsigned long>(fixed->dwProductVersionLS), 0x00000002ul, "product version .0.2");
    checks.expectEqual(static_cast<unsigned long>(fixed->dwFileType), static_cast<unsigned long>(VFT_APP),
                       "file type application");

    WORD* translation = nullptr;
    // length is in bytes here, and one language and code page pair takes two WORDs, or 4 bytes.
    if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                       &length) && length >= 4) {
        checks.expectEqual(static_cast<int>(translation[0]), 1033, "language 1033");
        checks.expectEqual(static_cast<int>(translation[1]), 1200, "Unicode strings");
    } else {
        checks.expect(false, "the version block has a translation");
    }

    // Each key is looked up under the string table that the translation above names. An empty
    // expected value, as for InternalName, still requires the key to exist.
    const struct {
        const char* key;
        const char* value;
    } strings[] = {
        {"FileVersion", "3.0.0.2"},      {"ProductVersion", "3.0.0"},  {"FileDescription", "Quirewell"},
        {"ProductName", "Quirewell"},    {"OriginalFilename", "Quirewell.exe"},
        {"InternalName", ""},            {"CompanyName", "norvane"},   {"LongVersion", "norvane"},
        {"PackageInfo", "Quirewell"},    {"Release", "Final"},
    };
    for (const auto& s : strings) {
        // 040904B0 is the hex of language 1033 (0x0409) followed by code page 1200 (0x04B0),
        // matching the translation checked above.
        const std::wstring query = L"\\StringFileInfo\\040904B0\\" + utf8ToWide(s.key);
        wchar_t* text = nullptr;
        UINT chars = 0;
        const bool found = VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&text), &chars);
        std::string value;
        // chars may count the terminating null. Subtracting 1 only when the last character is 0
        // turns a count of 10 for "Quirewell" plus its null into 9 characters.
        if (found && text && chars > 0) value = wideToUtf8(std::wstring_view(text, chars - (text[chars - 1] == 0)));
        checks.expect(found, std::string("version string ") + s.key + " is present");
        checks.expectEqual(value, std::string(s.value), std::string("version string ") + s.key);
    }
}

#pragma pack(push, 2)
// Packing to 2 gives the layout that group-icon resources use: 14 bytes per entry and 6 bytes of
// header, with no padding before the DWORD or after the header.
struct IconGroupEntry {
    BYTE width, height, colourCount, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
struct IconGroupHeader {
    WORD reserved, type, count;
};
#pragma pack(pop)

void iconGroup(Checks& checks) {
    HMODULE self = GetModuleHandleW(nullptr);
    // Qt's Windows platform plugin gives every window the icon of this name.
    HRSRC found = FindResourceW(self, L"IDI_ICON1", MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    checks.expect(found != nullptr, "the icon group is present");
    if (!found) return;
    // The group resource begins with the header, and its entries follow right after it, which is
    // why header + 1 points at the first entry.
    const auto* header = static_cast<const IconGroupHeader*>(LockResource(LoadResource(self, found)));
    const auto* entries = reinterpret_cast<const IconGroupEntry*>(header + 1);
    std::string images;
    // Walks exactly count entries and builds the "size/bits" text in resource order, so the
    // expected string also fixes the order of the images.
    for (WORD i = 0; i < header->count; ++i) {
        // A width byte of 0 means 256 pixels in an icon directory, since a BYTE cannot hold 256.
        const int size = entries[i].width == 0 ? 256 : entries[i].width;
        images += (i ? " " : "") + std::to_string(size) + "/" + std::to_string(entries[i].bitCount);
    }
    checks.expectEqual(images, std::string("48/8 32/8 16/8 256/32 48/32 32/32 16/32"),
                       "seven icon images: 48, 32, 16 in 256 colours; 256, 48, 32, 16 in 32-bit");
    // LoadIconW makes the system itself parse the group and pick an image, which the raw byte walk
    // above does not do.
    HICON icon = LoadIconW(self, L"IDI_ICON1");
    checks.expect(icon != nullptr, "the system loads the icon");
}

void manifest(Checks& checks) {
    HMODULE self = GetModuleHandleW(nullptr);
    // Resource ID 1 is the manifest that Windows applies to the process of an executable.
    HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    checks.expect(found != nullptr, "the manifest is present");
    if (!found) return;
    // Resource data carries no terminating null, so its length comes from SizeofResource.
    const std::string text(static_cast<const char*>(LockResource(LoadResource(self, found))),
                           SizeofResource(self, found));
    // Each piece is a plain substring search, so a change in attribute order, quoting or spacing
    // in the manifest fails its check even when the XML means the same.
    for (const char* piece : {"name=\"Quirewell.exe\" version=\"3.0.0.2\"", "level=\"asInvoker\" uiAccess=\"false\"",
                              "Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                              "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", ">True/pm</dpiAware>",
                              ">permonitorv2,permonitor</dpiAwareness>", ">true</longPathAware>"})
        checks.expect(text.find(piece) != std::string::npos, std::string("the manifest says ") + piece);

    // The system parses it into an activation context.
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    ACTCTXW context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = path;
    context.lpResourceName = MAKEINTRESOURCEW(1);
    // CreateActCtxW parses the manifest the way the loader would. On failure it returns
    // INVALID_HANDLE_VALUE, and GetLastError's code goes into the detail.
    HANDLE activation = CreateActCtxW(&context);
    checks.expect(activation != INVALID_HANDLE_VALUE, "the system accepts the manifest",
                  "error " + std::to_string(GetLastError()));
    if (activation != INVALID_HANDLE_VALUE) ReleaseActCtx(activation);
}

}  // namespace

// The three groups do not depend on one another, and each returns early on a missing resource
// without stopping the others.
void runResourceChecks(Checks& checks) {
    versionBlock(checks);
    iconGroup(checks);
    manifest(checks);
}

}  // namespace quirewell::windows_checks
