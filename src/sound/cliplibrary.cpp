// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The clips read from the program's resources once, and joined for each play.
#include "sound/cliplibrary.h"
#include <QFile>

namespace sound {

const Clip *ClipLibrary::clip(const QString &path)
{
    auto found = clips_.find(path);
    if (found == clips_.end()) {
        QFile file(path);
        found = clips_.insert(path, file.open(QIODevice::ReadOnly) ? readWav(file.readAll()) : std::nullopt);
    }
    return found->has_value() ? &**found : nullptr;
}

Sound ClipLibrary::join(const QStringList &clips)
{
    Sound sound;
    sound.asked = std::chrono::steady_clock::now();
    for (const QString &path : clips) {
        if (const auto kept = kept_.constFind(path); kept != kept_.cend()) {
            // Unpacked straight into the play: a kept clip's samples are never held for long.
            const PackedClip &packed = **kept;
            if (!packed.length || (sound.rate && packed.rate != sound.rate)) continue;
            if (sound.rate)
                sound.samples.insert(sound.samples.end(), std::size_t(packed.rate) * kGapMilliseconds / 1000, 0);
            sound.rate = packed.rate;
            unpackInto(packed, sound.samples);
            continue;
        }
        const Clip *c = clip(path);
        if (!c || c->samples.empty() || (sound.rate && c->rate != sound.rate)) continue;
        if (sound.rate) sound.samples.insert(sound.samples.end(), std::size_t(c->rate) * kGapMilliseconds / 1000, 0);
        sound.rate = c->rate;
        sound.samples.insert(sound.samples.end(), c->samples.begin(), c->samples.end());
    }
    return sound;
}

}  // namespace sound
