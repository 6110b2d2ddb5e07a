// The instruments' measurement files (.qzk, .qzr, .sdf).
#include "platform/recfile/CRecFileException.h"
#include "platform/recfile/CRecFileFormat.h"
#include "tests/fuzz/FuzzTarget.h"

VT_FUZZ_TARGET(measurement_file)
{
    try {
        const CRecFileData parsed = CRecFileFormat::Decode(vt::fuzz::Bytes(data, size), QStringLiteral("fuzz.qzk"));
        // What Decode accepts passes its own checks.
        VT_FUZZ_CHECK(CRecFileFormat::Check(parsed) == RecFile::ok);
    } catch (const CRecFileException&) {
    }
    return 0;
}
