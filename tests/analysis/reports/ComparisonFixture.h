#pragma once
// A comparison project (standard code 20) built in the test with three compared
// measurements, its table view in a test window, and the helpers to drive the table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include <memory>

#include "analysis/reports/comparison/CMultiplotTabGrid.h"
#include "analysis/reports/comparison/CMultiplotTabView.h"
#include "tests/analysis/reports/TabViewFixture.h"
#include "tests/analysis/tables/FakeCopyBuffer.h"

namespace vt::cmptest {

// A view whose context menu is recorded instead of run.
class TestMultiplotTabView : public CMultiplotTabView {
public:
    QStringList m_menu;
    QList<bool> m_enabled;

protected:
    void TrackPopupMenu(QMenu* pMenu, QPoint) override
    {
        m_menu.clear();
        m_enabled.clear();
        for (QAction* a : pMenu->actions()) {
            m_menu.append(a->isSeparator() ? QStringLiteral("-") : a->text());
            m_enabled.append(a->isEnabled());
        }
    }
};

class ComparisonTest : public vt::doctest::DocTest {
protected:
    // Curve settings the application gives the measurements of positions 0, 1, 2 ...
    static constexpr int kColors[3] = {12, 2, 9};
    static constexpr int kWidths[3] = {0, 2, 4};
    static constexpr int kStyles[3] = {1, 3, 0};

    void SetUp() override
    {
        DocTest::SetUp();
        m_prevFrame = SetMainFrame(&m_mainFrame);
        m_prevShell = SetProjectShell(&m_shell);
        for (int k = 0; k < 3; ++k) {
            m_app.m_settings.m_aLineColor[k] = kColors[k];
            m_app.m_settings.m_aLineSize[k] = kWidths[k];
            m_app.m_settings.m_aLineStyle[k] = kStyles[k];
        }
        m_frame = std::make_unique<QWidget>();
        m_frame->resize(900, 900);
    }
    void TearDown() override
    {
        m_frame.reset(); // the view, before its project
        SetProjectShell(m_prevShell);
        SetMainFrame(m_prevFrame);
        DocTest::TearDown();
    }

    // A data set of one value in every 1/3-octave band, with per-band overrides (a
    // value below -499.5 leaves the band empty) and a correction in every band.
    static QPowerData curve(const QString& title, double dValue, const QMap<int, double>& bands = {},
                            double dCorrection = 0.0)
    {
        QPowerData d;
        for (int b = 13; b <= 43; ++b) {
            const double v = bands.value(b, dValue);
            if (HasValue(v))
                d.m_Spectrum.InsertSpecLine(b, v, 1, QSpectrum::MS_MEASURED);
            if (dCorrection != 0.0)
                d.m_CorrSpectrum.InsertSpecLine(b, dCorrection, 1, QSpectrum::MS_MEASURED);
        }
        d.m_Spectrum.SetTitle(title);
        return d;
    }

    // The comparison project: "Pump A" 62.34 dB (band 30: 71.26 dB), "Pump B" 55.0 dB
    // with a correction of 1.25 dB, "Fan C" 48.5 dB without band 20.
    CVantoraDoc& newComparison(int nGraphType = 0)
    {
        CVantoraDoc& doc = newProject(CVantoraDoc::STANDARD_MULTIPLOT);
        doc.m_sProjectName = QStringLiteral("Hall 3");
        doc.m_nGraphType = nGraphType;
        doc.AddMeasurement(curve(QStringLiteral("Pump A"), 62.34, {{30, 71.26}}), false);
        doc.AddMeasurement(curve(QStringLiteral("Pump B"), 55.0, {}, 1.25), false);
        doc.AddMeasurement(curve(QStringLiteral("Fan C"), 48.5, {{20, NO_VALUE}}), false);
        m_doc = &doc;
        return doc;
    }

    TestMultiplotTabView& open()
    {
        m_doc->m_nViewId = CVantoraDoc::LIST_MULTIPLOT;
        auto* view = new TestMultiplotTabView;
        m_doc->AddView(view);
        EXPECT_EQ(view->Create(m_frame.get()), 0);
        view->resize(m_frame->size());
        m_frame->show();
        view->OnInitialUpdate();
        m_view = view;
        m_grid = view->GetGrid();
        m_grid->setFocus();
        QApplication::processEvents();
        return *view;
    }

    CPowerDataList& list() { return *m_doc->GetList(CVantoraDoc::LIST_MULTIPLOT); }
    QPowerData& element(int k) { return list().GetAt(list().FindIndex(k)); }
    QString text(int col, long row) const { return m_grid->QuickGetText(col, row); }
    static long rowOf(int band) { return band - CMultiplotTabGrid::kBandOffset; }

    CCmdUI state(UINT nID)
    {
        CCmdUI ui(nID);
        ui.DoUpdate(m_view, true);
        return ui;
    }

    void key(int qtKey, const QString& txt = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = m_grid->IsEditing() ? static_cast<QWidget*>(m_grid->GetEditCtrl()) : m_grid;
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, txt);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, txt);
        QApplication::sendEvent(target, &release);
    }
    void type(const QString& txt)
    {
        for (QChar c : txt) {
            const int k = c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                : c == QLatin1Char(',') ? Qt::Key_Comma
                : c == QLatin1Char('-') ? Qt::Key_Minus
                : c.isLetter()          ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                : c == QLatin1Char(' ') ? Qt::Key_Space
                                        : Qt::Key_Period;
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
        QMouseEvent release(QEvent::MouseButtonRelease, pos, vp->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton,
                            mods);
        QApplication::sendEvent(vp, &release);
    }
    void setClipboard(const QString& txt) { QGuiApplication::clipboard()->setText(txt); }
    QString clipboardText() const { return QGuiApplication::clipboard()->text(); }

    vt::viewtest::FakeMainFrame m_mainFrame;
    vt::viewtest::FakeShell m_shell;
    vt::tabletest::FakeCopyBuffer m_copyBuffer;
    std::unique_ptr<QWidget> m_frame;
    CVantoraDoc* m_doc = nullptr;
    TestMultiplotTabView* m_view = nullptr;
    CMultiplotTabGrid* m_grid = nullptr;

private:
    IMainFrame* m_prevFrame = nullptr;
    IProjectShell* m_prevShell = nullptr;
};

} // namespace vt::cmptest
