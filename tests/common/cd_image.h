#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

// Writes a CD image for libcdio into `folder`: a CUE sheet "<name>.cue" with
// one track per given length and its BIN file "<name>.bin". Lengths are in
// frames, as the CD-audio device reports them: the last track's length is
// one frame short of the lead-out, so the BIN file holds one frame more
// than the lengths add up to. The BIN file is sparse: only its size counts.
// Returns the CUE sheet's path, or an empty text when writing failed.
inline QString WriteCueImage(const QString& folder, const QList<int>& trackFrames,
                             const QByteArray& trackMode = "AUDIO",
                             const QString& name = QStringLiteral("disc"),
                             const QByteArray& dataFileName = {})
{
    constexpr int kFrameBytes = 2352;
    QByteArray sheet = "FILE \"" +
                       (dataFileName.isEmpty() ? name.toUtf8() + ".bin" : dataFileName) +
                       "\" BINARY\r\n";
    qint64 position = 0;
    for (int t = 0; t < trackFrames.size(); ++t) {
        sheet += QStringLiteral("  TRACK %1 ").arg(t + 1, 2, 10, QLatin1Char('0')).toUtf8() +
                 trackMode + "\r\n";
        sheet += QStringLiteral("    INDEX 01 %1:%2:%3\r\n")
                     .arg(position / 4500, 2, 10, QLatin1Char('0'))
                     .arg((position / 75) % 60, 2, 10, QLatin1Char('0'))
                     .arg(position % 75, 2, 10, QLatin1Char('0'))
                     .toUtf8();
        position += trackFrames[t];
    }
    const QDir dir(folder);
    QFile cue(dir.filePath(name + QStringLiteral(".cue")));
    QFile bin(dir.filePath(dataFileName.isEmpty() ? name + QStringLiteral(".bin")
                                                  : QString::fromUtf8(dataFileName)));
    if (!cue.open(QIODevice::WriteOnly) || cue.write(sheet) != sheet.size() ||
        !bin.open(QIODevice::WriteOnly) || !bin.resize((position + 1) * kFrameBytes))
        return {};
    return cue.fileName();
}
