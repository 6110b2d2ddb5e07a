// A job file of an unattended run: an ini file read as the system's profile functions
// read it, with its numbers, and as the control program's measurement job applies it.
#include <QTemporaryDir>

#include "control/job/CMeasJobFile.h"
#include "platform/framework/profile/CJobFile.h"
#include "platform/meastool/CBoomSetup.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/CMuxSetup.h"
#include "tests/fuzz/FuzzTarget.h"

#include <QFile>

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
    const CMeasJobFile measurement(job);
    CMeasSetup meas;
    CMuxSetup mux;
    CBoomSetup boom;
    measurement.Apply(meas, mux, boom);
    for (const QString& section : job.Ini().Sections()) {
        for (const QString& key : job.Ini().Keys(section)) {
            (void)job.GetInt(section, key, -1);
            (void)job.GetDouble(section, key, -1.0);
            (void)job.GetString(section, key, QString());
        }
    }
    return 0;
}
