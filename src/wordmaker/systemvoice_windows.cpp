// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system's voice on Windows: SAPI's American English voice, its word spoken into memory rather
// than to the speakers, then shaped and levelled as festival's words are.
#include "language/text.h"
#include "loudness.h"
#include "shaping.h"
#include "sound/loudness.h"
#include "sound/wavdecode.h"
#include "wavfile.h"
#include "wordmaker/systemvoice.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <windows.h>
// Needs windows.h before it.
#include <objbase.h>
#include <sapi.h>

namespace wordmaker {

namespace {

// SAPI says a word in well under a second; a voice that takes this long is stuck.
constexpr ULONG kSpeakMilliseconds = 30'000;
// The rate and form the voice is asked to speak in; the game's rate is reached by resampling.
constexpr DWORD kRate = 22050;
// The samples of a word past this are no word (the set's limit is ten seconds).
constexpr std::size_t kMostBytes = std::size_t(kRate) * 2 * 30;

// SAPI's format id for samples described by a WAVEFORMATEX, which MinGW's libraries do not define.
constexpr GUID kWaveFormatEx = {0xc31adbae, 0x527f, 0x4ff5, {0xa2, 0x30, 0xf6, 0x2b, 0xb6, 0x1f, 0xf7, 0x0c}};

// The voices' registry keys name their language as a hexadecimal LANGID: American English, else British.
constexpr const wchar_t *kEnglish[] = {L"Language=409", L"Language=809"};

QString unsaid(const QString &word)
{
    return language::tr("message", "%1: la voz del ordenador no ha podido decir la palabra").arg(word);
}

QString noVoice() { return language::tr("message", "No hay voz del ordenador: las palabras sin sonido siguen sin él"); }

// A COM object released when it goes.
template <typename T> class Held {
public:
    Held() = default;
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;
    ~Held()
    {
        if (object_) object_->Release();
    }
    T **out() { return &object_; }
    void **outVoid() { return reinterpret_cast<void **>(&object_); }
    T *operator->() const { return object_; }
    T *get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T *object_ = nullptr;
};

// COM on the calling thread for as long as it lives. A thread that has it already, in either
// apartment, keeps it as it is: SAPI's voice works in both.
class ComOnThisThread {
public:
    ComOnThisThread() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ComOnThisThread(const ComOnThisThread &) = delete;
    ComOnThisThread &operator=(const ComOnThisThread &) = delete;
    ~ComOnThisThread()
    {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    bool ready() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

// The first English voice installed for SAPI, or none.
bool englishVoice(ISpObjectToken **token)
{
    Held<ISpObjectTokenCategory> category;
    if (FAILED(CoCreateInstance(__uuidof(SpObjectTokenCategory), nullptr, CLSCTX_ALL, __uuidof(ISpObjectTokenCategory),
                                category.outVoid())) ||
        FAILED(category->SetId(SPCAT_VOICES, FALSE)))
        return false;
    for (const wchar_t *language : kEnglish) {
        Held<IEnumSpObjectTokens> tokens;
        if (FAILED(category->EnumTokens(language, nullptr, tokens.out())) || !tokens) continue;
        ULONG fetched = 0;
        if (tokens->Next(1, token, &fetched) == S_OK && fetched == 1 && *token) return true;
    }
    return false;
}

sound::Clip clipOf(const Sound &sound)
{
    sound::Clip clip{sound.rate, std::vector<std::int16_t>(sound.samples.size())};
    std::transform(sound.samples.begin(), sound.samples.end(), clip.samples.begin(),
                   [](float s) { return std::int16_t(std::clamp(std::lround(s * 32768.0f), -32768L, 32767L)); });
    return clip;
}

// The 16-bit samples the voice wrote into the memory stream, as a sound.
Sound spokenSound(IStream *memory)
{
    STATSTG about{};
    HGLOBAL global = nullptr;
    if (FAILED(memory->Stat(&about, STATFLAG_NONAME)) || FAILED(GetHGlobalFromStream(memory, &global))) return {};
    const std::size_t bytes = std::size_t(std::min<ULONGLONG>(about.cbSize.QuadPart, kMostBytes));
    const void *data = GlobalLock(global);
    if (!data) return {};
    std::vector<std::int16_t> samples(bytes / 2);
    std::memcpy(samples.data(), data, samples.size() * 2);
    GlobalUnlock(global);
    Sound sound;
    sound.rate = int(kRate);
    sound.samples.resize(samples.size());
    std::transform(samples.begin(), samples.end(), sound.samples.begin(), [](std::int16_t s) { return s / 32768.0f; });
    return sound;
}

// The English voice made ready to speak into a memory stream of 16-bit samples at kRate, one
// channel. Every step is asked of SAPI, for a system may have a voice's registry keys and not
// what speaks with them (Wine's SAPI, for one, cannot choose a voice or write to a stream).
struct ReadyVoice {
    Held<ISpVoice> voice;
    Held<IStream> memory;
    Held<ISpStream> stream;
};

bool makeReady(ReadyVoice &ready)
{
    Held<ISpObjectToken> token;
    if (!englishVoice(token.out())) return false;
    if (FAILED(CoCreateInstance(__uuidof(SpVoice), nullptr, CLSCTX_ALL, __uuidof(ISpVoice), ready.voice.outVoid())) ||
        FAILED(ready.voice->SetVoice(token.get())) ||
        FAILED(CreateStreamOnHGlobal(nullptr, TRUE, ready.memory.out())) ||
        FAILED(CoCreateInstance(__uuidof(SpStream), nullptr, CLSCTX_ALL, __uuidof(ISpStream), ready.stream.outVoid())))
        return false;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = kRate * 2;
    return SUCCEEDED(ready.stream->SetBaseStream(ready.memory.get(), kWaveFormatEx, &format)) &&
           SUCCEEDED(ready.voice->SetOutput(ready.stream.get(), FALSE));
}

}  // namespace

bool systemVoiceAvailable()
{
    const ComOnThisThread com;
    ReadyVoice ready;
    return com.ready() && makeReady(ready);
}

DecodedSound systemSpeak(const QString &word, SoundLevel level)
{
    if (word.trimmed().isEmpty()) return {std::nullopt, unsaid(word)};
    const ComOnThisThread com;
    ReadyVoice ready;
    if (!com.ready() || !makeReady(ready)) return {std::nullopt, noVoice()};
    ISpVoice *voice = ready.voice.get();

    // The word as plain text, never read as SAPI's XML, and spoken on the voice's own thread so that
    // a voice that hangs is given up on.
    const std::wstring text = word.trimmed().toStdWString();
    if (FAILED(voice->Speak(text.c_str(), SPF_ASYNC | SPF_IS_NOT_XML | SPF_PURGEBEFORESPEAK, nullptr)))
        return {std::nullopt, unsaid(word)};
    const bool done = voice->WaitUntilDone(kSpeakMilliseconds) == S_OK;
    if (!done) voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
    ready.stream->Close();
    if (!done) return {std::nullopt, unsaid(word)};

    const Sound spoken = spokenSound(ready.memory.get());
    if (spoken.samples.empty()) return {std::nullopt, unsaid(word)};
    const Sound shaped = shapedSpeech(spoken);
    if (gatedLoudness(shaped) < kSilentSpeechBelowLufs) return {std::nullopt, unsaid(word)};
    return {sound::levelled(sound::resampled(clipOf(shaped), sound::kGameRate), level.loudness, level.ceiling), {}};
}

}  // namespace wordmaker
