// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program as Windows' shell does, with no console and no standard handles, waits for it
// and ends with its status: how the checks under Wine start the game as from the Start menu.
//   ondileta-detached.exe PROGRAM [ARGUMENT...]
#include <string>
#include <windows.h>
// Needs windows.h before it.
#include <shellapi.h>

namespace {
// An argument as the C library of the program started reads it back.
std::wstring quoted(const std::wstring &argument)
{
    std::wstring out = L"\"";
    std::size_t slashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        out.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, L'\\');
    return out + L"\"";
}
}  // namespace

int main()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count < 2) return 2;
    std::wstring line;
    for (int i = 1; i < count; ++i) line += (i > 1 ? L" " : L"") + quoted(arguments[i]);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &start,
                        &process))
        return 3;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 4;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}
