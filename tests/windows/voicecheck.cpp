// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word maker's system voice on Windows (SAPI), checked under Wine: asked on a thread of its own
// with COM not yet started there, and on one whose COM is a single-threaded apartment already (a
// window's), each answer the same; where there is an English voice, a word comes back as a clip at
// the game's rate and of a word's length, and where there is none, no clip and the line that says
// so. Prints each case and exits 1 when one fails.
#include "sound/wavdecode.h"
#include "wordmaker/systemvoice.h"
#include <QCoreApplication>
#include <cstdio>
#include <thread>
#include <windows.h>
// Needs windows.h before it.
#include <objbase.h>

namespace {

int failures = 0;

void expect(bool ok, const char *what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what);
    std::fflush(stdout);
    if (!ok) ++failures;
}

struct Answer {
    bool available = false;
    wordmaker::DecodedSound said;
};

Answer ask()
{
    Answer answer;
    answer.available = wordmaker::systemVoiceAvailable();
    answer.said = wordmaker::systemSpeak(QStringLiteral("cat"), wordmaker::SoundLevel{-20, -1});
    return answer;
}

void checkAnswer(const Answer &answer, const char *where)
{
    std::printf("%s: the system voice is %s\n", where, answer.available ? "there" : "not there");
    if (answer.available) {
        expect(answer.said.clip.has_value(), "an English voice says the word");
        if (answer.said.clip) {
            const double seconds = double(answer.said.clip->samples.size()) / answer.said.clip->rate;
            expect(answer.said.clip->rate == sound::kGameRate, "the word at the game's rate");
            expect(seconds > 0.1 && seconds < 3.0, "the word a word's length");
        }
    } else {
        expect(!answer.said.clip && !answer.said.why.isEmpty(), "no voice: no clip, and a line that says why");
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Answer fresh;
    std::thread([&fresh] { fresh = ask(); }).join();
    checkAnswer(fresh, "a thread without COM");
    Answer apartment;
    std::thread([&apartment] {
        const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        apartment = ask();
        if (SUCCEEDED(started)) CoUninitialize();
    }).join();
    checkAnswer(apartment, "a thread in a single-threaded apartment");
    expect(fresh.available == apartment.available, "the same voice on both threads");
    std::printf(failures ? "%d failed\n" : "all passed\n", failures);
    return failures ? 1 : 0;
}
