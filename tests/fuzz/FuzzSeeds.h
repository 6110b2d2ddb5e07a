#pragma once
// Seed inputs of the fuzz targets, written by the programs' own writers: projects,
// member and project files, measurement files, control-program documents and drag-and-
// drop files, settings and job files, instrument replies and decay profiles as the
// simulated instrument gives them. Workbook seeds are the export templates of the build.
#include <QByteArray>
#include <QList>
#include <QString>

namespace vt::fuzz {

struct Seed {
    QString name;
    QByteArray bytes;
};

// The seeds of one target by its name; templatesDir holds the built .xlsx templates.
QList<Seed> SeedsOf(const QString& target, const QString& templatesDir);
// The names of the targets that have seeds.
QStringList SeededTargets();

} // namespace vt::fuzz
