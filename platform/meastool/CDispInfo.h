#pragma once
// Display setting of a data set's graphs: cursor band (1/3-octave band number), and
// full scale and range of graph 1 and graph 2.
class CArchive;

struct CDispInfo {
    int m_nCursor = 30;
    int m_nFullScale1 = 120;
    int m_nRange1 = 80;
    int m_nFullScale2 = 120;
    int m_nRange2 = 80;

    void Serialize(CArchive& ar);
    bool operator==(const CDispInfo&) const = default;
};
