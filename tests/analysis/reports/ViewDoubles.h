/*
 * Stands in for the program around a view under test. FakeMainFrame keeps the menu checks and
 * recalculation hints sent to it, and FakeShell gives fixed answers except for the tree focus,
 * which a test sets through m_bTreeFocus. MenuRecorder derives from the view itself and overrides
 * its popup call, so a context menu is copied into m_menu and the call returns without waiting for
 * a choice.
 */
#pragma once
// Test forms of what a view asks of the program: a main frame and a shell that record,
// and a view whose context menu is recorded instead of run.
#include <QAction>
#include <QMap>
#include <QMenu>
#include <QStringList>

#include "analysis/model/document/IProjectShell.h"
#include "analysis/reports/IMainFrame.h"
#include "platform/framework/docview/CCmdUI.h"

namespace vt::viewtest {

class FakeMainFrame : public IMainFrame {
public:
    void CheckMenuItem(UINT nID, bool bChecked) override { m_checks[nID] = bChecked; }
    void RecalcAllDocuments(int nHint) override { m_recalcs.append(nHint); }
    QWidget* GetMenuOwner() const override { return nullptr; }

    QMap<UINT, bool> m_checks;
    QList<int> m_recalcs;
};

class FakeShell : public IProjectShell {
public:
    QList<CVantoraDoc*> GetProjects() const override { return {}; }
    void OnFileSave() override {}
    void OnFileSaveAs() override {}
    bool RunFreqRangeDlg(int*, int*, BandScale::Code) override { return false; }
    bool TreeHasFocus() const override { return m_bTreeFocus; }
    bool RouteToTree(UINT, int, CCmdUI*) override { return false; }

    bool m_bTreeFocus = false;
};

template <class TView>
class MenuRecorder : public TView {
public:
    struct Item {
        QString text; // "-" for a separator
        bool enabled;
        bool checked;
    };
    QList<Item> m_menu;
    QPoint m_menuPoint;
    int m_nMenus = 0;

    QStringList MenuTexts() const
    {
        QStringList texts;
        for (const Item& item : m_menu)
            texts.append(item.text);
        return texts;
    }
    // The text must match in full, with '&' and any shortcut after a tab. No match gives an item
    // with empty text and both flags false.
    Item MenuItem(const QString& text) const
    {
        for (const Item& item : m_menu)
            if (item.text == text)
                return item;
        return {};
    }

protected:
    void TrackPopupMenu(QMenu* pMenu, QPoint point) override
    {
        // m_nMenus counts on over all calls, while m_menu holds the entries of the last menu only.
        ++m_nMenus;
        m_menuPoint = point;
        m_menu.clear();
        for (QAction* a : pMenu->actions())
            m_menu.append({a->isSeparator() ? QStringLiteral("-") : a->text(), a->isEnabled(), a->isChecked()});
    }
};

} // namespace vt::viewtest
