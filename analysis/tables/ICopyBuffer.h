#pragma once
// The application's copy list of measurements: filled by a table's Copy of whole
// measurement groups (and by the workspace tree's Copy), read unchanged by a table's
// Paste of copied measurements. The program installs its buffer at start-up; tests
// install a fake. Without one, Copy puts only text on the clipboard.
class CPowerDataList;

class ICopyBuffer {
public:
    virtual ~ICopyBuffer() = default;

    virtual CPowerDataList& GetCopyList() = 0;
};

ICopyBuffer* GetCopyBuffer();
// Installs buffer (nullptr removes it) and returns the one installed before.
ICopyBuffer* SetCopyBuffer(ICopyBuffer* buffer);
