#pragma once
// String ids of the unattended analysis job and the function that registers their texts.
#include "platform/framework/archive/WinTypes.h"

struct JobStrings {
    static constexpr UINT IDS_JOB_NOT_RUN = 0xEF30;      // "The unattended analysis was not run."
    static constexpr UINT IDS_JOB_NO_SAVE_FILE = 0xEF31; // a job file that names no project file (its path first)
    static constexpr UINT IDS_JOB_NOT_SAVED = 0xEF32;    // the project file or a member was not written
    static constexpr UINT IDS_JOB_VALUE_REFUSED = 0xEF33; // a value a project cannot hold (job file, key and why)
    static constexpr UINT IDS_JOB_NOT_EXPORTED = 0xEF34;  // no export beside another program's project file
    static constexpr UINT IDS_JOB_NO_WORKBOOK = 0xEF38;   // a comparison project: no workbook (project file)

    // Registers the texts above; repeatable.
    static void Register();
};
