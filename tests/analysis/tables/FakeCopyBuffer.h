#pragma once
// The application's copy list of measurements, installed for one test.
#include "analysis/model/document/CPowerDataList.h"
#include "analysis/tables/ICopyBuffer.h"

namespace vt::tabletest {

class FakeCopyBuffer : public ICopyBuffer {
public:
    FakeCopyBuffer() : m_prev(SetCopyBuffer(this)) {}
    ~FakeCopyBuffer() override { SetCopyBuffer(m_prev); }
    FakeCopyBuffer(const FakeCopyBuffer&) = delete;
    FakeCopyBuffer& operator=(const FakeCopyBuffer&) = delete;

    CPowerDataList& GetCopyList() override { return m_list; }

    CPowerDataList m_list;

private:
    ICopyBuffer* m_prev = nullptr;
};

} // namespace vt::tabletest
