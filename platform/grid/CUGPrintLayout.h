#pragma once
// Page layout of a printed cell range: laid out from the left and top margins at
// 0.25 mm per grid pixel, cut into pages at cell boundaries (down, then across),
// hidden rows and columns left out; with the fit option shrunk onto one page.
#include <QPainter>
#include <QPoint>
#include <vector>

class CUGGridModel;

class CUGPrintLayout {
public:
    // Lays out the range for a device of that size (device pixels) and resolution;
    // returns the number of pages (0 for an empty or invalid range).
    int Init(const CUGGridModel& grid, int deviceWidth, int deviceHeight, double dpiX, double dpiY, int startCol,
             long startRow, int endCol, long endRow);
    int GetPageCount() const { return int(m_pages.size()); }
    double GetScale() const { return m_scale; }
    // Draws page 1..count; UG_ERROR for another number.
    int DrawPage(const CUGGridModel& grid, QPainter* dc, int page) const;

    struct Page {
        int startCol, endCol;
        long startRow, endRow;
    };
    const std::vector<Page>& GetPages() const { return m_pages; }

private:
    // Splits visible indices into runs whose summed size fits the length.
    template <typename Size>
    static std::vector<std::pair<long, long>> Split(const std::vector<long>& indices, Size size, double length,
                                                    double scale);

    std::vector<Page> m_pages;
    double m_scale = 1.0;
    QPoint m_origin;
    bool m_topHeading = false;
    bool m_sideHeading = false;
    bool m_frame = true;
};
