#pragma once
// A level or octave table on a project built in the test, held by the recording host
// of TableFixture.h, with the keyboard and mouse that drive it.
#include "TableFixture.h"

#include "analysis/tables/CLevelTabGrid.h"
#include "analysis/tables/COctLevelTabGrid.h"
#include "analysis/tables/COctReverbTabGrid.h"

namespace vt::tabletest {

class LevelTableTest : public vt::doctest::DocTest {
protected:
    void TearDown() override
    {
        m_host.reset();
        DocTest::TearDown();
    }

    // A project (1/3 octave or octave) whose list holds the data sets, and the table of
    // that list, built as the view builds it.
    template <class TGrid>
    TGrid& table(int nList, const QList<QPowerData>& sets, int nFilter = 0, int lower = -1, int upper = -1)
    {
        CVantoraDoc& doc = newProject(1, nFilter);
        if (lower >= 0)
            doc.m_ReportInfo.m_nLowerFreq = lower;
        if (upper >= 0)
            doc.m_ReportInfo.m_nUpperFreq = upper;
        for (const QPowerData& d : sets)
            EXPECT_EQ(doc.AddMeasurement(d, false), 0);
        doc.Average(doc.GetList(nList));
        m_doc = &doc;
        m_host = std::make_unique<RecordingHost>();
        m_host->m_pDoc = &doc;
        m_host->m_nList = nList;
        m_host->resize(1400, 1000);
        auto* grid = new TGrid;
        grid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(0, 0, 1400, 1000), m_host.get(), UINT(nList));
        m_host->show();
        build(*grid);
        m_grid = grid;
        grid->setFocus();
        QApplication::processEvents();
        return *grid;
    }
    // The groups of the list, as the view rebuilds them.
    static void build(CTabGrid& grid)
    {
        CPowerDataList* list = dynamic_cast<ITabGridHost*>(grid.parentWidget())->GetList();
        const int w = grid.GetGroupWidth();
        grid.ClearGroups();
        for (qsizetype g = 0; g + 1 < list->GetCount(); ++g) {
            grid.SetNumberCols(CTabGrid::FIXED_COLS + w * int(g + 1) + 1, 0);
            grid.AddMeasurementColumns(list->GetAt(list->FindIndex(g + 1)).m_Spectrum.GetTitle());
        }
        grid.SetNumberCols(CTabGrid::FIXED_COLS + w * grid.m_nGroups + 1, 0);
        grid.UpdateLastNavCol();
        grid.FillTable(list);
    }
    CLevelTabGrid& levelTable(const QList<QPowerData>& sets, int lower = -1, int upper = -1)
    {
        return table<CLevelTabGrid>(CVantoraDoc::LIST_SURFACE, sets, 0, lower, upper);
    }
    COctLevelTabGrid& octLevelTable(const QList<QPowerData>& sets, int lower = -1, int upper = -1)
    {
        return table<COctLevelTabGrid>(CVantoraDoc::LIST_SURFACE, sets, 1, lower, upper);
    }

    // Surface measurements (mode 7) on the project's band scale.
    static QPowerData surface(double dLevel, const QMap<int, double>& bands = {}, int nFilter = 0)
    {
        return vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, dLevel, bands, nFilter);
    }

    CPowerDataList& list() { return *m_doc->GetList(m_host->m_nList); }
    QPowerData& element(int n) { return list().GetAt(list().FindIndex(n)); }
    // A write-back the table made, with its manual flag.
    QList<RecordingHost::Value>& values() { return m_host->m_values; }

    void key(int qtKey, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = m_grid->IsEditing() ? static_cast<QWidget*>(m_grid->GetEditCtrl()) : m_grid;
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
        QApplication::sendEvent(target, &release);
    }
    void type(const QString& text)
    {
        for (QChar c : text) {
            const int k = c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                : c == QLatin1Char(',') ? Qt::Key_Comma
                : c == QLatin1Char('-') ? Qt::Key_Minus
                : c == QLatin1Char('.') ? Qt::Key_Period
                                        : Qt::Key_A + (c.toUpper().unicode() - 'A');
            key(k, QString(c));
        }
    }
    void click(int col, long row, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QRect rect;
        ASSERT_EQ(m_grid->GetCellRect(col, row, &rect), UG_SUCCESS);
        const QPointF pos = QPointF(rect.center());
        QWidget* vp = m_grid->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, pos, vp->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, mods);
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, vp->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton, mods);
        QApplication::sendEvent(vp, &release);
    }
    QString text(int col, long row) const { return m_grid->QuickGetText(col, row); }
    QString editText() const { return m_grid->GetEditCtrl()->GetWindowText(); }

    CVantoraDoc* m_doc = nullptr;
    std::unique_ptr<RecordingHost> m_host;
    CTabGrid* m_grid = nullptr;
};

} // namespace vt::tabletest
