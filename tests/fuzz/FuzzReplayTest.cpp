// Every seed and every past finding of the fuzz targets, run through its target in the
// ordinary build; with the seeds cut short at a few points as well.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/fuzz/FuzzSeeds.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// The directory macros are string literals that the build supplies, joined here at compile time;
// findings come from the source tree, templates from the build tree.
const QString kFindings = QStringLiteral(VT_SOURCE_DIR "/tests/fuzz/findings");
const QString kTemplates = QStringLiteral(VT_BINARY_DIR "/templates");

// An empty array still gives a valid pointer, so a target can be run with size 0.
int run(vt::fuzz::TargetFn fn, const QByteArray& bytes)
{
    return fn(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

QStringList registered()
{
    int count = 0;
    const vt::fuzz::Target* targets = vt::fuzz::Targets(&count);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QString::fromLatin1(targets[i].name));
    return names;
}

TEST(FuzzReplay, EveryTargetHasSeedsWrittenByTheProgramsWriters)
{
    // Both lists are sorted, so only the names count and not their order; a target without seeds,
    // or seeds without a target, makes them differ.
    QStringList names = registered();
    names.sort();
    QStringList seeded = vt::fuzz::SeededTargets();
    seeded.sort();
    EXPECT_EQ(names, seeded);
    qsizetype total = 0;
    for (const QString& name : names) {
        const QList<vt::fuzz::Seed> seeds = vt::fuzz::SeedsOf(name, kTemplates);
        EXPECT_FALSE(seeds.isEmpty()) << name.toStdString();
        for (const vt::fuzz::Seed& seed : seeds) {
            EXPECT_FALSE(seed.bytes.isEmpty()) << name.toStdString() << "/" << seed.name.toStdString();
            total += seed.bytes.size();
        }
    }
    // The corpora stay small.
    EXPECT_LT(total, 512 * 1024);
}

TEST(FuzzReplay, SeedsAndTheirTruncationsRunThroughTheirTargets)
{
    int count = 0;
    const vt::fuzz::Target* targets = vt::fuzz::Targets(&count);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromLatin1(targets[i].name);
        for (const vt::fuzz::Seed& seed : vt::fuzz::SeedsOf(name, kTemplates)) {
            SCOPED_TRACE(name.toStdString() + "/" + seed.name.toStdString());
            EXPECT_EQ(run(targets[i].fn, seed.bytes), 0);
            // At least 1, or a seed under 16 bytes would loop forever. A 100-byte seed has step 6
            // and is cut at 0, 6, up to 96, 17 runs; a 10-byte seed is cut at each length from 0
            // to 9.
            const qsizetype step = std::max<qsizetype>(1, seed.bytes.size() / 16);
            for (qsizetype n = 0; n < seed.bytes.size(); n += step)
                EXPECT_EQ(run(targets[i].fn, seed.bytes.left(n)), 0);
        }
    }
}

TEST(FuzzReplay, PastFindingsRunThroughTheirTargets)
{
    int count = 0;
    const vt::fuzz::Target* targets = vt::fuzz::Targets(&count);
    const QStringList names = registered();
    const QDir findings(kFindings);
    ASSERT_TRUE(findings.exists());
    // Every folder of findings belongs to a target.
    for (const QString& folder : findings.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(names.contains(folder)) << folder.toStdString();
    int replayed = 0;
    for (int i = 0; i < count; ++i) {
        const QDir dir(findings.filePath(QString::fromLatin1(targets[i].name)));
        // A target without a folder of findings gives an empty list here and is passed over.
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files)) {
            SCOPED_TRACE(info.filePath().toStdString());
            QFile file(info.filePath());
            // Ends the whole test at a file that cannot be opened, rather than replaying empty
            // bytes in its place.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(run(targets[i].fn, file.readAll()), 0);
            ++replayed;
        }
    }
    // Keeps the test from passing when no finding was run at all.
    EXPECT_GT(replayed, 0);
}

} // namespace
