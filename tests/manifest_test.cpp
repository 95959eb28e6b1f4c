// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The asset tool run on faulty picture manifests: each fault is named with its row, the tool
// fails, and no picture is written, not even those of the good rows before the bad one. And the
// program file's icon it draws for Windows, one image a size.
#include "printers.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr char kGoodRow[] = "dot.svg good.gif animal 10 8 1 0 0";

struct BadManifest {
    const char *what;
    const char *row;      // comes after a comment, a blank line and a good row: line 4
    const char *message;  // what the tool must say about line 4
};

const BadManifest kCases[] = {
    {"canvas narrower than the frame", "dot.svg a.gif animal 68 50 3 60 50",
     "canvas 60 x 50 is smaller than the frame 68 x 50"},
    {"canvas one short, the step would divide by zero", "dot.svg a.gif animal 68 50 3 67 50",
     "canvas 67 x 50 is smaller than the frame 68 x 50"},
    {"canvas lower than the frame", "dot.svg a.gif animal 20 20 2 20 10",
     "canvas 20 x 10 is smaller than the frame 20 x 20"},
    {"negative canvas", "dot.svg a.gif animal 20 20 2 -5 20", "canvas -5 x 20 is negative"},
    {"zero width", "dot.svg a.gif animal 0 20 1 0 0", "frame size 0 x 20 is not positive"},
    {"negative height", "dot.svg a.gif animal 20 -1 1 0 0", "frame size 20 x -1 is not positive"},
    {"no frames", "dot.svg a.gif animal 20 20 0 0 0", "frame count 0 is not positive"},
    {"unknown kind", "dot.svg a.gif cursor 20 20 1 0 0", "unknown kind \"cursor\""},
    {"missing source", "nothere.svg a.gif animal 20 20 1 0 0", "source \"nothere.svg\" is missing"},
    {"too few fields", "dot.svg a.gif animal 20 20 1", "6 fields, not 8"},
    {"too many fields", "dot.svg a.gif animal 20 20 1 0 0 0", "9 fields, not 8"},
    {"a size that is not a number", "dot.svg a.gif animal 20 2O 1 0 0", "h \"2O\" is not a whole number"},
    {"a background of several frames", "dot.svg a.gif background 20 20 3 0 0", "a background has one frame, not 3"},
    {"an icon with a canvas", "dot.svg a.ico hand256 32 32 1 40 40", "a hand256 has no canvas of its own"},
    {"an icon too big for its format", "dot.svg a.ico hand256 200 200 1 0 0",
     "an icon is at most 256 pixels a side, not 400 x 400"},
    {"an icon written as a GIF", "dot.svg a.gif icon16 32 32 1 0 0",
     "output \"a.gif\" is not a plain file name ending in .ico"},
    {"two rows writing one file", "dot.svg good.gif animal 20 20 1 0 0",
     "output \"good.gif\" is written by an earlier row"},
};

class ManifestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile svg(dir.filePath("dot.svg"));
        ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
        svg.write(
            "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='8'><circle cx='5' cy='4' r='3' "
            "fill='#3060c0'/></svg>");
    }
    // Runs "assetgen build" at scale 2 on the rows; returns the exit code and fills `errors`.
    int build(const QByteArray &rows)
    {
        QFile manifest(dir.filePath("m.tsv"));
        EXPECT_TRUE(manifest.open(QIODevice::WriteOnly | QIODevice::Truncate));
        manifest.write(rows);
        manifest.close();
        QProcess tool;
        tool.start(ONDILETA_ASSETGEN, {"build", manifest.fileName(), dir.path(), out(), "2"});
        EXPECT_TRUE(tool.waitForFinished(60000));
        errors = QString::fromLocal8Bit(tool.readAllStandardError());
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        return tool.exitCode();
    }
    QString out() const { return dir.filePath("out"); }

    QTemporaryDir dir;
    QString errors;
};

TEST_F(ManifestTest, AGoodManifestIsBuilt)
{
    ASSERT_EQ(build(QByteArray("# pictures\n\n") + kGoodRow + "\ndot.svg b.gif animal 10 8 3 14 8\n"), 0)
        << errors.toStdString();
    EXPECT_TRUE(QFile::exists(out() + "/good@2x.gif"));
    EXPECT_TRUE(QFile::exists(out() + "/b@2x.gif"));
}

TEST_F(ManifestTest, EachBadRowIsNamedAndNothingIsWritten)
{
    for (const BadManifest &bad : kCases) {
        SCOPED_TRACE(bad.what);
        const QByteArray rows = QByteArray("# pictures\n\n") + kGoodRow + '\n' + bad.row + '\n';
        EXPECT_EQ(build(rows), 1);
        const QString line = QDir(dir.path()).filePath("m.tsv") + ":4: " + bad.message;
        EXPECT_TRUE(errors.contains(line)) << errors.toStdString();
        EXPECT_FALSE(errors.contains(":3:")) << "the good row is blamed: " << errors.toStdString();
        EXPECT_TRUE(errors.contains("nothing written")) << errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out())) << "the tool wrote into " << out().toStdString();
    }
}

TEST_F(ManifestTest, EveryFaultyRowIsReportedInOneRun)
{
    EXPECT_EQ(
        build("dot.svg a.gif animal 68 50 3 60 50\ndot.svg b.gif animal 1 1 1 0 0\ndot.svg c.gif fish 1 1 1 0 0\n"), 1);
    EXPECT_TRUE(errors.contains("m.tsv:1: canvas 60 x 50")) << errors.toStdString();
    EXPECT_FALSE(errors.contains("m.tsv:2:")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("m.tsv:3: unknown kind \"fish\"")) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out()));
}

// The icon Windows shows of the program file: each size asked for, in the order asked, stored
// as PNG with the drawing's soft edges, and read back by an icon reader at that size.
TEST_F(ManifestTest, TheProgramsIconHoldsEverySizeAsked)
{
    const QList<int> sizes{16, 32, 48, 256};
    const QString icon = dir.filePath("program.ico");
    QProcess tool;
    QStringList args{"ico", dir.filePath("dot.svg"), icon};
    for (int size : sizes) args << QString::number(size);
    tool.start(ONDILETA_ASSETGEN, args);
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    QFile file(icon);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Byte by byte: GCC's bounds check, in the checked build, takes a wide read of a QByteArray's
    // data for one of its empty one.
    auto little = [&](qsizetype at, int count) {
        quint32 value = 0;
        for (int i = count - 1; i >= 0; --i) value = value << 8 | quint8(bytes.at(at + i));
        return value;
    };
    auto u16 = [&](qsizetype at) { return quint16(little(at, 2)); };
    auto u32 = [&](qsizetype at) { return little(at, 4); };
    ASSERT_GE(bytes.size(), 6 + 16 * sizes.size());
    EXPECT_EQ(u16(2), 1);  // an icon, not a cursor
    ASSERT_EQ(u16(4), sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(sizes[i]);
        const qsizetype entry = 6 + 16 * i;
        // A side of 256 is written as 0.
        EXPECT_EQ(quint8(bytes[entry]), sizes[i] & 0xFF);
        EXPECT_EQ(quint8(bytes[entry + 1]), sizes[i] & 0xFF);
        const quint32 size = u32(entry + 8), offset = u32(entry + 12);
        ASSERT_LE(qsizetype(offset) + qsizetype(size), bytes.size());
        const QByteArray png = bytes.mid(offset, size);
        EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage image = QImage::fromData(png, "PNG");
        ASSERT_EQ(image.size(), QSize(sizes[i], sizes[i]));
        // The circle's edge is partly covered: its soft edge is kept, not cut to a mask.
        bool soft = false;
        for (int y = 0; y < image.height() && !soft; ++y)
            for (int x = 0; x < image.width() && !soft; ++x) soft = qAlpha(image.pixel(x, y)) % 255 != 0;
        EXPECT_TRUE(soft);
    }
    // Qt's own icon reader, as the window's icon is read, finds each size.
    QImageReader reader(icon);
    EXPECT_EQ(reader.imageCount(), sizes.size());

    QProcess wrong;
    wrong.start(ONDILETA_ASSETGEN, {"ico", dir.filePath("dot.svg"), dir.filePath("wrong.ico"), "16", "300"});
    ASSERT_TRUE(wrong.waitForFinished(60000));
    EXPECT_EQ(wrong.exitCode(), 1);
    EXPECT_TRUE(wrong.readAllStandardError().contains("icon size 300 is not 1 to 256"));
    EXPECT_FALSE(QFile::exists(dir.filePath("wrong.ico")));
}

}  // namespace
