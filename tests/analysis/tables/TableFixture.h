#pragma once
// A measurement table on a project built in the test, held by a host that records
// what the table writes back, and the mouse and keyboard that drive it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <memory>

#include "analysis/tables/CReverbTabGrid.h"
#include "analysis/tables/ITabGridHost.h"
#include "platform/grid/CUGEdit.h"
#include "tests/analysis/model/VantoraDocFixture.h"

namespace vt::tabletest {

// The table's parent: the project list by the table's id, and a record of the writes.
class RecordingHost : public QWidget, public ITabGridHost {
public:
    struct Value {
        int col;
        double value;
        int band;
        bool manual;
        bool recalc;
    };

    CVantoraDoc* GetDocument() const override { return m_pDoc; }
    CPowerDataList* GetList() const override { return m_pDoc ? m_pDoc->GetList(m_nList) : nullptr; }
    void SetMeasValue(int nCol, double dValue, int nBand, bool bManual, bool bRecalc) override
    {
        m_values.append({nCol, dValue, nBand, bManual, bRecalc});
    }
    void SetMeasTitle(int nCol, const QString& sTitle) override { m_titles.append({nCol, sTitle}); }
    void SetMeasStatus(int nCol, BYTE nStatus) override { m_statuses.append({nCol, int(nStatus)}); }

    CVantoraDoc* m_pDoc = nullptr;
    int m_nList = CVantoraDoc::LIST_REVERB;
    QList<Value> m_values;
    QList<QPair<int, QString>> m_titles;
    QList<QPair<int, int>> m_statuses;
};

class TableTest : public vt::doctest::DocTest {
protected:
    void TearDown() override
    {
        m_host.reset();
        DocTest::TearDown();
    }

    // A project of standard 1 whose reverberation list holds the given data sets, and
    // its table, built as the view builds it.
    CReverbTabGrid& reverbTable(const QList<QPowerData>& sets, int lower = 20, int upper = 40)
    {
        CVantoraDoc& doc = newProject();
        doc.m_ReportInfo.m_nLowerFreq = lower;
        doc.m_ReportInfo.m_nUpperFreq = upper;
        for (const QPowerData& d : sets)
            doc.AddMeasurement(d, false);
        doc.Average(doc.GetList(CVantoraDoc::LIST_REVERB));
        m_doc = &doc;
        m_host = std::make_unique<RecordingHost>();
        m_host->m_pDoc = &doc;
        m_host->resize(1200, 1000);
        auto* grid = new CReverbTabGrid;
        grid->CreateGrid(WS_CHILD | WS_VISIBLE, QRect(0, 0, 1200, 1000), m_host.get(), CVantoraDoc::LIST_REVERB);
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

    void key(int qtKey, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = m_grid->IsEditing() ? static_cast<QWidget*>(m_grid->GetEditCtrl()) : m_grid;
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
        QApplication::sendEvent(target, &release);
    }
    // Types the characters one by one.
    void type(const QString& text)
    {
        for (QChar c : text)
            key(c.isDigit() ? Qt::Key_0 + (c.unicode() - '0') : c == QLatin1Char(',') ? Qt::Key_Comma : Qt::Key_Period,
                QString(c));
    }

    // A left click on a cell (row -1: its top heading; col -1: its side heading).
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

    CVantoraDoc* m_doc = nullptr;
    std::unique_ptr<RecordingHost> m_host;
    CReverbTabGrid* m_grid = nullptr;
};

} // namespace vt::tabletest
