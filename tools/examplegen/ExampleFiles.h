#pragma once
// The examples folder: the instrument's files under "measurements", the Mirelda
// document, the job file with the paths of this folder, and the finished project.
#include <QString>

namespace ExampleFiles {

inline const char* const kMeasurementFolder = "measurements";
inline const char* const kMireldaDocument = "pump.mqd";
inline const char* const kJobFile = "pump-job.ini";
inline const char* const kJobOutputFolder = "job-output";
inline const char* const kJobProject = "pump-job.vqa";
inline const char* const kProject = "pump-iso3744.vqa";

// The job file's text for the examples in sFolder (an absolute path).
QString JobText(const QString& sFolder);

// Writes the job file, the Mirelda document and the finished project into sFolder,
// whose measurement files are written already. False with *pError when a file
// cannot be written or a step reported an error.
bool WriteJobFile(const QString& sFolder, QString* pError);
bool WriteMireldaDocument(const QString& sFolder, QString* pError);
bool WriteProject(const QString& sFolder, QString* pError);

} // namespace ExampleFiles
