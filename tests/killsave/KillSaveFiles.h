// Files the killed-save tests lay out before a program runs.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QTime>

#include "platform/meastool/CMeasListFile.h"
#include "platform/meastool/CMeasSetup.h"
#include "platform/meastool/QMeasCtrlData.h"

namespace vt::killsave {

inline void putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A Mirelda document of count surface data sets, levels from base on.
inline CMeasListFile::Contents documentOf(int count, double base)
{
    CMeasListFile::Contents contents;
    for (int i = 0; i < count; ++i) {
        QMeasCtrlData d;
        CMeasSetup setup;
        setup.SetMeasurementMode(CMeasSetup::MODE_SURFACE);
        setup.SetActivateChannel(1);
        d.SetMeasSetup(setup);
        QSpectrum s;
        for (int b = 13; b <= 43; ++b)
            s.InsertSpecLine(b, base + 0.01 * i + 0.1 * b, 1, QSpectrum::MS_MEASURED);
        d.SetSpecLeq(s, 1);
        // Each measured at its own time: none is a repetition of another.
        d.SetTime(QDateTime(QDate(2026, 3, 10), QTime(8, 0)).addSecs(i));
        contents.dataSets.append(d);
        contents.slotUsed.append(true);
    }
    return contents;
}

} // namespace vt::killsave
