#pragma once
// The main frame with the workspace's Copy and Paste installed on its tree, and helpers
// to find the nodes of lists and measurements and to count what a project holds.
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "analysis/app/workspace/CWorkspaceTransfer.h"
#include "analysis/reports/ViewCommands.h"
#include "platform/recfile/CRecFileWriter.h"
#include "tests/analysis/app/MainFrameFixture.h"

namespace vt::frametest {

class TransferTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pTransfer = std::make_unique<CWorkspaceTransfer>(m_app->Workspace(), *m_app);
        bar().SetTransfer(m_pTransfer.get());
        QApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        bar().SetTransfer(nullptr);
        m_pTransfer.reset();
        FrameTest::TearDown();
    }

    // Edit > Copy and Edit > Paste on the node, as the menu runs them.
    void copyNode(QTreeWidgetItem* pItem)
    {
        select(pItem);
        EXPECT_TRUE(m_pFrame->ExecuteCommand(ID_EDIT_COPY)) << pItem->text(0).toStdString();
    }
    void paste(QTreeWidgetItem* pItem)
    {
        select(pItem);
        EXPECT_TRUE(m_pFrame->ExecuteCommand(ID_EDIT_PASTE)) << pItem->text(0).toStdString();
    }

    static QTreeWidgetItem* table(const CVantoraDoc& doc, const char* pszName)
    {
        return at(doc, {QStringLiteral("Measurement data"), QString::fromLatin1(pszName)});
    }
    // The node of the list's element at nIndex (0 the "Average").
    static QTreeWidgetItem* measurementNode(CVantoraDoc& doc, int nListId, int nIndex)
    {
        QTreeWidgetItem* parent = node(*doc.GetListItem(nListId));
        const CPowerDataList::POSITION pos = doc.GetList(nListId)->FindIndex(nIndex);
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (CMultiTree::ValueOf(parent->child(i)) == pos)
                return parent->child(i);
        return nullptr;
    }
    // Measurements of a list, without its "Average" head.
    static QList<QPowerData> measurements(const CVantoraDoc& doc, int nListId)
    {
        QList<QPowerData> out;
        bool head = nListId != CVantoraDoc::LIST_MULTIPLOT;
        for (const QPowerData& d : *doc.GetList(nListId)) {
            if (head) {
                head = false;
                continue;
            }
            out.append(d);
        }
        return out;
    }
    static int count(const CVantoraDoc& doc, int nListId) { return int(measurements(doc, nListId).size()); }

    QString saveRec(const CRecFileWriter& w, const QString& name)
    {
        const QString path = Path(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString error;
        EXPECT_TRUE(w.Save(path, &error)) << error.toStdString();
        return path;
    }
    // A free-field project with a hemisphere of 2 m and ten surface and ten background
    // measurements: it has an A-weighted total.
    CVantoraDoc& freeFieldProject()
    {
        m_app->ReportInfo().m_nShape = SurfaceShape::Hemisphere1;
        m_app->ReportInfo().m_dRadius = 2.0;
        m_app->ReportInfo().CalcSurfaceArea();
        CVantoraDoc& doc = newProject(1, 2);
        for (int i = 0; i < 10; ++i) {
            doc.AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_SURFACE, 80.0 + i * 0.001), false);
            doc.AddMeasurement(vt::doctest::levelSet(CMeasSetup::MODE_BACKGROUND, 40.0 + i * 0.001), false);
        }
        doc.Recalc(CVantoraDoc::HINT_ALL);
        return doc;
    }
    // The point in the tree's area at the middle of the node, scrolled into view.
    QPoint pointOf(QTreeWidgetItem* pItem)
    {
        tree().scrollToItem(pItem);
        return tree().visualItemRect(pItem).center();
    }
    // Offers the data to the tree's area over pItem as a file manager would; the drop's
    // acceptance, or false when the drag was refused before.
    bool dropOn(QTreeWidgetItem* pItem, QMimeData& data, bool* pOverAccepted = nullptr)
    {
        QWidget* area = tree().viewport();
        const QPoint point = pointOf(pItem);
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &move);
        if (pOverAccepted)
            *pOverAccepted = move.isAccepted();
        // A refused position gets no drop.
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(area, &leave);
            return false;
        }
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &drop);
        return drop.isAccepted();
    }

    CWorkspaceTransfer& transfer() { return *m_pTransfer; }

    std::unique_ptr<CWorkspaceTransfer> m_pTransfer;
};

} // namespace vt::frametest
