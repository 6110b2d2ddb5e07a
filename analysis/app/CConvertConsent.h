#pragma once
// The user's consent to convert 1/3-octave data for an octave project: asked once per
// open project and forgotten when the project is closed. The consent is a mark among
// the project's views, so it ends with the document and never passes to a later
// project that happens to live at the same address.
class CVantoraDoc;

class CConvertConsent {
public:
    static bool IsGiven(const CVantoraDoc& doc);
    static void Give(CVantoraDoc& doc);
};
