#pragma once
// Read access to one measurement file (.qzk, .sdf, .qzr) in the form CRecFileFormat.h
// describes. The constructor reads and checks the whole file; the calls then select a
// channel, a measurement object and a function and load band values from its records.
// Every call returns RecFile::ok (0) or a negative RecFile::Code; no call shows anything.
#include <QList>
#include <QString>
#include <QVector>

#include "platform/recfile/CA_Obj.h"
#include "platform/recfile/CFunction.h"
#include "platform/recfile/CMarker.h"
#include "platform/recfile/CRecFileData.h"
#include "platform/recfile/RecFileCodes.h"
#include "platform/recfile/dur_t.h"
#include "platform/recfile/qel_time_t.h"

class FileInterface_T {
public:
    // Throws CRecFileException (code and a message naming the file) when the file cannot
    // be opened or is not a usable measurement file. hParent and bShowErrors are kept for
    // the callers' sake; this layer shows nothing.
    FileInterface_T(const QString& path, void* hParent = nullptr, bool bShowErrors = false);
    ~FileInterface_T();
    FileInterface_T(const FileInterface_T&) = delete;
    FileInterface_T& operator=(const FileInterface_T&) = delete;

    const QString& GetPathName() const { return m_sPath; }

    int GetInstrumentType(int& nType) const;
    int GetInstrumentVersion(QVector<int>& aVersion) const;

    // Channel 1 to 32; a channel the file does not hold can be selected, later channel
    // calls then return RecFile::noChannel. Clears the object and function selection.
    int SetChannel(int nChannel);
    int GetMeasA_Objs(QVector<CA_Obj>& aObjs) const;
    int GetMeasBandwidth(char& nBandwidth) const;
    int GetMeasMode(int& nMode) const;
    int GetMeasMIM(int& nMim) const;
    int GetMeasSens(float& fSens) const;
    int GetMeasFullscale(float& fFullscale) const;
    int GetMeasDuration(dur_t& duration) const;
    int GetMeasLowerFrq(long& nBand) const;
    int GetMeasUpperFrq(long& nBand) const;
    // The start as the instrument stored it (its local time), whatever bLocal says.
    int GetMeasTrigTime(qel_time_t& time, bool bLocal) const;

    // Selects object nObject of the channel (0 levels, 9 reverberation); RecFile::noObject
    // (-20) when the channel has none. Clears the function selection.
    int SetA_Obj(int nObject, int nSub, bool bReload);
    int GetMeas_nFunctions(int& nFunctions) const;
    int GetMeas_nPrds(long& nRecords) const;
    // The object's evaluation ranges as stored (a -1 entry ends the list).
    int GetMeasBA_RT_Pars(QVector<float>& aPars) const;
    // Descriptor of function nIndex of the object; also sets its m_nIndex.
    int GetMeasFunction(CFunction& function, int nIndex) const;
    // Selects a function: by its position when it came from GetMeasFunction, else the
    // first with the same descriptor.
    int SetFunction(const CFunction& function);
    // True when the object holds a measured function of that descriptor; nIndex its position.
    bool IsFunctionMeasured(const CFunction& function, int& nIndex) const;

    // Band layout of the loads: m_nFirstFrq is the band number of the first value loaded,
    // Set_nFrqs the number of bands (1 to 50).
    int m_nFirstFrq = -1;
    int Set_nFrqs(int nFrqs);

    // nRecords records from nRecord on, m_nFrqs values each, into a buffer of nBytes bytes.
    // A band the object does not hold loads as -999.0 with status word 0.
    int LoadNativeData(long nRecord, int nRecords, float* pValues, int nBytes) const;
    int LoadStatusBits(long nRecord, int nRecords, int* pWords, int nBytes) const;
    // Appends the record's markers of that kind and group, from the nFrom-th such marker
    // on; the caller owns and deletes them.
    int LoadMarker(long nRecord, int nFrom, int nKind, int nGroup, QList<CMarker*>& markers) const;

    const CRecFileData& Data() const { return m_data; }

private:
    const CRecChannel* channel() const { return m_data.FindChannel(m_nChannel); }
    const CRecFunction* selectedFunction() const;
    int checkLoad(long nRecord, int nRecords, int nBytes, const CRecFunction** function) const;

    QString m_sPath;
    CRecFileData m_data;
    int m_nChannel = 1;
    const CRecObject* m_pObject = nullptr;
    int m_nFunction = -1;
    int m_nFrqs = 0;
};
