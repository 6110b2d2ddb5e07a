// A job file of an unattended run: an ini file read as the system's profile functions
// read it, with its numbers, and as the control program's measurement job applies it
// (CMeasJobFile::Apply), whose set-up must fit the live levels and the end timer.
#include <QTemporaryDir>

#include "control/job/CMeasJobFile.h"
#include "platform/framework/profile/CJobFile.h"
#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"
#include "tests/fuzz/FuzzTarget.h"

#include <QFile>

#include <climits>

VT_FUZZ_TARGET(job_file)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("JOB.INI"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const CJobFile job(path);
    if (!job.IsOpen())
        return 0;
    const mirelda::CMeasJobFile measurement(job);
    CMeasSetup meas;
    CMuxSetup mux;
    CBoomSetup boom;
    measurement.Apply(meas, mux, boom);
    // The live levels count the bands of the range; the end timer is (duration + 1) s in ms.
    VT_FUZZ_CHECK(meas.HasValidBandRange(0));
    VT_FUZZ_CHECK(meas.GetApproxMeasDuration() >= 0);
    VT_FUZZ_CHECK((qint64(meas.GetApproxMeasDuration()) + 1) * 1000 <= INT_MAX);
    for (const QString& section : job.Ini().Sections()) {
        for (const QString& key : job.Ini().Keys(section)) {
            (void)job.GetInt(section, key, -1);
            double number = -1.0;
            int whole = -1;
            QString why;
            (void)job.ReadNumber(section, key, &number, &why);
            (void)job.ReadInt(section, key, &whole, &why);
            (void)job.GetString(section, key, QString());
        }
    }
    return 0;
}
